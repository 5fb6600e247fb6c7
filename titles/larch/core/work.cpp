/*
 * Holds the game's shared work area and the routines that keep its object table, sound ring,
 * digits, aim and new-game state. A finder returns a free slot, one whose state is 0, without
 * reserving it, so a second search before that state changes returns the same slot. Registering
 * counts the object under its kind, which must be set by then. Sounds go through the ring's write
 * index, and the aim and distance routines measure from an object to the ship's slot.
 */
#include "titles/larch/core/work.h"

#include <cstdlib>
#include <cstring>

#include "shell/title/title_settings.h"
#include "titles/larch/port/port_state.h"

LarchWork larch_work;
LarchFlags larch_flags;

namespace {

LarchWork& W() { return larch_work; }

bool Free(int32_t i) { return W().objects[i].state == 0; }

}  // namespace

// Indices outside the table are skipped. The memset stops at `unused`, and the four pointers are
// set to null by name, so they end null wherever they lie in the record.
void larch_clear_object_records(int32_t first, int32_t n) {
  for (int32_t i = first; i < first + n && i < kLarchObjects; ++i) {
    if (i < 0) continue;
    LarchObject& o = W().objects[i];
    std::memset(static_cast<void*>(&o), 0, offsetof(LarchObject, unused));
    o.template_link = nullptr;
    o.death_program = nullptr;
    o.program = nullptr;
    o.step = nullptr;
  }
}

void larch_clear_objects() { larch_clear_object_records(0, kLarchObjects); }

void larch_copy_object(const LarchObject& src, LarchObject& dst) { std::memcpy(static_cast<void*>(&dst), &src, sizeof dst); }

void larch_copy_player_record(const LarchPlayerRecord& src, LarchPlayerRecord& dst) { dst = src; }

void larch_clear_live_counts() { std::memset(W().live_counts, 0, sizeof W().live_counts); }

// The lowest free index wins. The range is not clipped here, so first + n must stay within the
// table.
LarchObject* larch_find_free(int32_t first, int32_t n) {
  for (int32_t i = first; i < first + n; ++i) {
    if (Free(i)) return &W().objects[i];
  }
  return nullptr;
}

LarchObject* larch_find_free_small() { return larch_find_free(kSmallFirst, kSmallCount); }
LarchObject* larch_find_free_scripted() { return larch_find_free(kScriptedFirst, kScriptedCount); }

// Pairs start on even slots only: with just 1 and 2 free the result is null.
LarchObject* larch_find_free_pair() {
  for (int32_t i = 0; i < kSmallCount; i += 2) {
    if (Free(i) && Free(i + 1)) return &W().objects[i];
  }
  return nullptr;
}

// Starts run 0, 2 ... 12, so the last triple ends at slot 14.
LarchObject* larch_find_free_triple() {
  for (int32_t i = 0; i <= 12; i += 2) {
    if (Free(i) && Free(i + 1) && Free(i + 2)) return &W().objects[i];
  }
  return nullptr;
}

// All five slots 11-15 must be free; one in use refuses the whole fan.
LarchObject* larch_find_free_fan() {
  for (int32_t i = 11; i < 16; ++i) {
    if (!Free(i)) return nullptr;
  }
  return &W().objects[11];
}

LarchObject* larch_find_free_group() {
  for (int32_t g = 0; g < kGroupCount; ++g) {
    const int32_t i = kGroupFirst + 4 * g;
    if (Free(i) && Free(i + 1) && Free(i + 2) && Free(i + 3)) return &W().objects[i];
  }
  return nullptr;
}

LarchObject* larch_find_free_shot_pair() {
  for (int32_t p = 0; p < kShotPairs; ++p) {
    const int32_t i = kShotFirst + 2 * p;
    if (Free(i) && Free(i + 1)) return &W().objects[i];
  }
  return nullptr;
}

// A bank request n puts n - 1 into the latch's low three bits and keeps the rest: request 3 turns
// 0x40 into 0x42. Request 0 leaves the latch alone.
void larch_register_object(LarchObject& obj) {
  ++W().live_counts[obj.kind];
  if (obj.bank_request != 0) {
    W().bank_latch = uint8_t((W().bank_latch & ~7u) | ((obj.bank_request - 1u) & 7u));
  }
  W().spawn_count = uint8_t((W().spawn_count + 1) & 15);
}

// The three slots after the head get state 1 so that the finders pass over them; only the head is
// counted.
void larch_register_group(LarchObject& obj) {
  const ptrdiff_t i = &obj - W().objects;
  for (ptrdiff_t k = i + 1; k <= i + 3 && k < kLarchObjects; ++k) W().objects[k].state = 1;
  larch_register_object(obj);
}

// ---- The sound ring and the bank latch ---------------------------------------------

// The ring has no full check: a sixteenth unread command overwrites the
// oldest.
void larch_sound_push(uint8_t code) {
  SoundRing& r = W().ring;
  r.slots[r.write & 15] = code;
  r.write = uint8_t((r.write + 1) & 15);
}

// Dropped while the ship explodes; a direct push, as in the silence routine, still goes through.
void larch_sound_play(uint8_t code) {
  if (W().objects[kShip].state != kStateExploding) larch_sound_push(code);
}

void larch_sound_silence() {
  larch_sound_push(0);
  larch_sound_push(63);
}

void larch_sound_ring_reset() {
  SoundRing& r = W().ring;
  r.read = r.write = 0;
  std::memset(r.slots, 255, sizeof r.slots);
  // Comes last, since the reset above would wipe the two commands it queues.
  larch_sound_silence();
}

void larch_bank_latch_set(uint8_t bits) { W().bank_latch = uint8_t(W().bank_latch | bits); }
void larch_bank_latch_clear(uint8_t bits) { W().bank_latch = uint8_t(W().bank_latch & ~bits); }

// ---- Bytes and decimal digits --------------------------------------------------------

void larch_copy_bytes(const uint8_t* src, uint8_t* dst, uint16_t n) {
  for (uint32_t i = 0; i < n; ++i) dst[i] = src[i];
}

void larch_fill_bytes(uint8_t* dst, uint16_t n, uint8_t value) {
  for (uint32_t i = 0; i < n; ++i) dst[i] = value;
}

// Both pointers name the last of eight digits and walk backwards: 7 + 5 leaves 2 and carries 1. A
// carry out of the first digit is lost, so 99999999 + 1 gives 0.
void larch_bcd_add8(uint8_t* sum_last, const uint8_t* add_last) {
  uint32_t carry = 0;
  for (int32_t k = 0; k < 8; ++k) {
    uint32_t d = uint32_t(sum_last[-k]) + add_last[-k] + carry;
    carry = d >= 10 ? 1 : 0;
    if (carry != 0) d -= 10;
    sum_last[-k] = uint8_t(d);
  }
}

// The first differing digit decides: 0 when a is larger, 2 when b is, 1 when all n are equal.
int32_t larch_bcd_compare(const uint8_t* a, const uint8_t* b, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    if (b[k] < a[k]) return 0;
    if (b[k] > a[k]) return 2;
  }
  return 1;
}

// ---- Aim and distance --------------------------------------------------------------

uint8_t larch_aim_at_player(LarchObject& obj) {
  // Directions count 32 to the circle: 0 is +y, 8 +x, 16 -y, 24 -x. Each row runs from an axis to
  // the diagonal of its octant.
  static constexpr uint8_t kDirections[8][5] = {
      {0, 1, 2, 3, 4},      {8, 7, 6, 5, 4},      {8, 9, 10, 11, 12},   {16, 15, 14, 13, 12},
      {0, 31, 30, 29, 28},  {24, 25, 26, 27, 28}, {24, 23, 22, 21, 20}, {16, 17, 18, 19, 20},
  };
  const LarchObject& ship = W().objects[kShip];
  int32_t e = 0;
  if (ship.x < obj.x) e = 4;
  if (ship.y < obj.y) e += 2;
  const int32_t dx = std::abs(int32_t(ship.x) - int32_t(obj.x));
  const int32_t dy = std::abs(int32_t(ship.y) - int32_t(obj.y));
  int32_t big = dy, small = dx;
  if (dy < dx) {
    big = dx, small = dy;
    if (e == 0 || e == 4) ++e;
  } else if (e == 2 || e == 6) {
    ++e;
  }
  // The smaller distance is cut at 1/8, 3/8, 5/8 and 7/8 of the larger. With dx 30 and dy 80, s is
  // 10 and 30 <= 3 * 10 picks column 1, so row 0 gives direction 1.
  const int32_t s = big / 8;
  int32_t fine = 4;
  if (small <= s) {
    fine = 0;
  } else if (small <= 3 * s) {
    fine = 1;
  } else if (small <= 5 * s) {
    fine = 2;
  } else if (small <= 7 * s) {
    fine = 3;
  }
  obj.aim_dir = kDirections[e][fine];
  return obj.aim_dir;
}

// 0 within a square of 40, 1 within one of 96, else 2: dx 50 with dy 10 gives 1.
int32_t larch_distance_class(const LarchObject& obj) {
  const LarchObject& ship = W().objects[kShip];
  const int32_t dx = std::abs(int32_t(ship.x) - int32_t(obj.x));
  const int32_t dy = std::abs(int32_t(ship.y) - int32_t(obj.y));
  if (dx < 40 && dy < 40) return 0;
  if (dy >= 96) return 2;
  return dx < 96 ? 1 : 2;
}

bool larch_bullets_below_cap() { return W().live_counts[112] < W().bullet_cap; }

// ---- Game state ---------------------------------------------------------------------

void larch_random_step() {
  static constexpr uint8_t kAdd[8] = {1, 3, 5, 7, 11, 13, 17, 19};
  uint8_t* r = W().random;
  // Each byte adds its neighbour's new value, so the controls affect all eight in one step: from
  // zeros with no input the first three become 1, 4 and 9.
  r[0] = uint8_t(r[0] + W().controls_now + kAdd[0]);
  for (int32_t k = 1; k < 8; ++k) r[k] = uint8_t(r[k] + r[k - 1] + kAdd[k]);
}

void larch_new_game_reset() {
  LarchWork& w = W();
  w.frame_phase = w.frame_late = 0;
  std::memset(w.random, 0, sizeof w.random);
  w.in_play = w.game_cleared = w.text_quiet = w.restart_banner_off = 0;
  w.bullet_cap = w.spawn_count = w.spawn_index = w.variant_count = 0;
  w.clear_scroll = 0;
  w.schedule_phase = w.current_player = w.start_lives = w.invulnerable = 0;
  w.ship_lean = w.ship_anim = w.control_lock = w.shield = 0;
  w.first_extend = nullptr;
  LarchPlayerRecord& p = w.player;
  p = LarchPlayerRecord{};
  if (IsUnlockableOn(11) && larch_port.run_state != 0) p.power_speed = p.power_a = p.power_b = 5;
  p.stage = 1;
  // Copied after the stage and power-ups are set, so both saved records start equal to the live
  // one.
  w.saved[0] = p;
  w.saved[1] = p;
  w.script_mode = w.fast_forward = 0;
  w.script_wait = 0;
  w.scroll_step = 0;
  w.scroll_pos = w.scroll_x = 0;
}

void ResetLarchWorkForTests() {
  std::memset(static_cast<void*>(&larch_work), 0, sizeof larch_work);
  larch_flags = LarchFlags{};
}
