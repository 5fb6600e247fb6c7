// Bonus items (list F): the items destroyed enemies leave, the items a lost
// ship scatters, weapon capsules carried by enemies and special-weapon
// capsules. Picking them up gives points, a weapon level, a weapon or a
// special weapon; the point items also fill the shared item gauge, whose
// every fill brings a bonus object.
#include <cstring>

#include "titles/alder/players/players.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"

// Runs the sixteen slots of list F once per frame: alder_list_f_update points cpu.a6 at a slot,
// the dispatcher calls a handler by kind and state, and a slot that is still visible is then drawn
// and tested for pick-up. Handlers take no arguments; they work on the object in cpu.a6, and new
// objects arrive in cpu.a4, so cpu.a6 is saved around calls that may move it. Start handlers set
// state 2, state 4 selects the pick-up handlers, and the removal state gets the slot freed at a
// later dispatch. Both players fill the one gauge kept here, while weapon levels live in each
// ship's own record.
uint8_t alder_item_gauge[6];

namespace {

constexpr uint32_t kSlots = 16;
// List F fields.
constexpr uint32_t kPhase = 0x06, kMotion = 0x07, kLife = 0x20, kFrameTimer = 0x21, kRise = 0x28, kGravity = 0x2c;
// Offsets are reused between kinds: the bonus item's bob speed takes 0x50 to 0x53, while capsules
// keep their timer at 0x51 and their speed at 0x52 to 0x55. Code for one kind must not touch the
// other kind's fields.
constexpr uint32_t kXStep = 0x2e, kCarrier = 0x36, kCollector = 0x38, kSelector = 0x3d, kBobSpeed = 0x50;
constexpr uint32_t kCapsuleBobTimer = 0x51, kCapsuleBobSpeed = 0x52, kBobTimer = 0x54, kBlinkMask = 0x55;
constexpr uint32_t kGaugeValue = 0x56, kScatterFrames = 0x57, kNoScroll = 0x58;
enum : uint32_t { kGauge = 0, kLevel = 2, kLimit = 4 };

struct ItemValue {
  uint32_t points, gauge;
};
// Indexed by sub-kind. Points are BCD, so 0x500 is 500 points; sub-kind 6 pays 10000 and adds
// nothing to the gauge.
constexpr ItemValue kValues[7] = {{0x100, 1}, {0x100, 1},   {0x200, 2},  {0x500, 5},
                                  {0x500, 5}, {0x1000, 10}, {0x10000, 0}};

// Scatter tables, eight entries each.
constexpr uint16_t kRiseSpeeds[8] = {768, 832, 896, 960, 1024, 1088, 1152, 1216};
constexpr uint16_t kGravities[8] = {32, 36, 40, 44, 48, 52, 56, 60};
constexpr int16_t kXStepsRight[8] = {0, 0, -1, -1, -1, -1, -2, -2};  // x at 256 or more
constexpr int16_t kXStepsLeft[8] = {0, 0, 1, 1, 1, 1, 2, 2};

// Death drop: the set by difficulty level (row) and frame (column), and
// the sets: a count, then the sub-kinds.
constexpr uint8_t kDropRows[7][16] = {
    {0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7}, {0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7},
    {0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 4, 5, 6, 7}, {0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 5, 6, 7},
    {0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 6, 7}, {0, 1, 2, 3, 3, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 7},
    {0, 1, 2, 3, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7}};
// Harder levels lean towards the later, poorer sets. The gauge worth of sets 0 to 7 falls as 20,
// 18, 16, 14, 12, 10, 8, 4: set 1, for example, is three items of 5 and three of 1.
constexpr uint8_t kRowOfLevel[16] = {0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 6, 6};
constexpr uint8_t kDropSets[8][8] = {{4, 3, 3, 3, 3}, {6, 3, 3, 3, 0, 0, 0}, {5, 3, 3, 2, 2, 2},
                                     {6, 3, 2, 2, 2, 2, 0}, {4, 3, 3, 0, 0}, {5, 2, 2, 2, 2, 2},
                                     {6, 2, 2, 0, 0, 0, 0}, {4, 0, 0, 0, 0}};

uint32_t Collector() { return alder_object_at(rd16(cpu.a6 + kCollector)); }
uint32_t CollectorPlayer() { return rd8(Collector() + kObjOwner) != 0 ? 1 : 0; }

bool RunsOut(uint32_t field) { return alder_timer_runs_out(field); }
void RunScript(uint32_t script) { alder_start_script(script); }

void Free() { alder_obj_free_f(); }

// A sound of the collector's player (pan 0 or 0x2000).
void CollectorSound(uint32_t first, uint32_t second) {
  const uint32_t p = CollectorPlayer();
  alder_player_sound(p ? second : first, p ? 0x2000 : 0);
}

// Points for the collector (the item carries its player byte).
void Points(uint32_t bcd) {
  const uint32_t item = cpu.a6;
  cpu.d1 = bcd;
  alder_add_score();
  cpu.a6 = item;
}

// The pick-up mark: list A kind 71 at the collector, linked to it.
void Mark() {
  const uint32_t who = Collector();
  if (alder_place_a(71, rd16(who + kObjXInt), rd16(who + kObjYInt))) wr16(cpu.a4 + kObjLink, rd16(cpu.a6 + kCollector));
}

void ShowWeaponLevel(uint32_t player) {
  const uint32_t a6 = cpu.a6;
  player ? alder_weapon_level_show_p2() : alder_weapon_level_show_p1();
  cpu.a6 = a6;
}

// Two digits, two cells tall; a leading zero is blank.
void Number(uint32_t column, uint32_t value, uint32_t attribute) {
  // Hundreds are dropped: 105 has tens 0, which is drawn blank, and ones 5.
  const uint32_t tens = value / 10 % 10, ones = value % 10;
  PutTextCell(TextCell(column, 27), tens ? 192 + tens : 0xc68, attribute);
  PutTextCell(TextCell(column, 28), tens ? 208 + tens : 0xc78, attribute);
  PutTextCell(TextCell(column + 1, 27), 192 + ones, attribute);
  PutTextCell(TextCell(column + 1, 28), 208 + ones, attribute);
}

void Gauge(uint32_t message, uint32_t attribute) {
  cpu.d0 = message;
  alder_print_message_b();
  Number(24, alder_item_gauge[kGauge], attribute);
  PutTextCell(TextCell(26, 27), 175, attribute);
  PutTextCell(TextCell(26, 28), 191, attribute);
  Number(27, alder_item_gauge[kLimit], attribute);
}

// A live item of a kind at the current object's place; false when list F
// is full.
bool Spawn(uint32_t kind, uint32_t sub_kind, uint32_t motion) {
  // The place is read from cpu.a6, the spawning object; the new slot is filled through cpu.a4,
  // which counts only when cpu.result is not 0.
  const uint32_t x = rd16(cpu.a6 + kObjXInt), y = rd16(cpu.a6 + kObjYInt);
  alder_obj_alloc_f();
  if (cpu.result == 0) return false;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  // Clears four bytes, not just the state, so the motion is written after it.
  wr32(cpu.a4 + kObjState, 0);
  wr8(cpu.a4 + kMotion, motion);
  wr16(cpu.a4 + kObjXInt, x);
  wr16(cpu.a4 + kObjYInt, y);
  return true;
}
bool Drop(uint32_t sub_kind, uint32_t motion) { return Spawn(3, sub_kind, motion); }

// ---- Kind 3: bonus item ----------------------------------------------------------------

void ItemStart() {
  wr8(cpu.a6 + kObjVisible, 1);
  wr8(cpu.a6 + kObjPriority, 59);
  wr16(cpu.a6 + kLife, 240);
  wr8(cpu.a6 + kBobTimer, 10);
  wr32(cpu.a6 + kBobSpeed, 0);
  wr8(cpu.a6 + kNoScroll, 0);
  // Scattered items last 240 to 495 frames, so a group does not vanish all at once. The no-scroll
  // flag outlives the motion: Scatter later sets motion 0, yet ItemRun goes on skipping the
  // scroll.
  if (rd8(cpu.a6 + kMotion) == 2) {
    wr8(cpu.a6 + kNoScroll, 1);
    alder_random();
    wr16(cpu.a6 + kLife, 240 + (cpu.d0 & 0xff));
  }
  const uint32_t sub_kind = rd8(cpu.a6 + kObjSubKind);
  if (sub_kind == 6) {
    const uint32_t item = cpu.a6;
    alder_spawn_a83_group();
    cpu.a6 = item;
    // Has to follow the motion 2 branch, whose random lifetime it replaces.
    wr16(cpu.a6 + kLife, 1200);
  }
  wr8(cpu.a6 + kGaugeValue, kValues[sub_kind < 7 ? sub_kind : 6].gauge);
  RunScript(alder_script_item(3, sub_kind));
  wr8(cpu.a6 + kObjState, 2);
}

void Bob() {
  alder_obj_cull_32();
  if (rd8(cpu.a6 + kObjState) == kRemovalState) return;
  const uint32_t phase = rd8(cpu.a6 + kPhase);
  const uint32_t speed = rd32(cpu.a6 + kBobSpeed);
  wr32(cpu.a6 + kObjY, rd32(cpu.a6 + kObjY) + speed);
  // Phases 0, 2, 4 and 6 last 10 frames each. From phase 0 the speed climbs to 0xa000, falls
  // through 0 to -0xa000 and returns to 0, which moves the item 6.25 pixels one way and back. The
  // unsigned sums wrap, so negative speeds work.
  wr32(cpu.a6 + kBobSpeed, phase == 0 || phase == 6 ? speed + 0x1000 : speed - 0x1000);
  if (RunsOut(kBobTimer)) {
    wr8(cpu.a6 + kBobTimer, 10);
    wr8(cpu.a6 + kPhase, (phase + 2) & 7);
    // An item coming from Scatter enters in phase 2 at speed 0 and still has -0xa000 when phase 6
    // ends. Without this reset that speed would carry over into every later round.
    if (phase == 6) wr32(cpu.a6 + kBobSpeed, 0);
  }
}

void Scatter() {
  // Phase 0 means not launched yet: this call only draws the flight values, and movement starts on
  // the next one.
  if (rd8(cpu.a6 + kPhase) == 0) {
    wr8(cpu.a6 + kPhase, 2);
    alder_random();
    const uint32_t k = rd8(cpu.a5 + kFrameCounter);
    // One random byte serves four draws by adding the frame counter before each. With byte 37 and
    // counter 5 the sums are 42, 47, 52 and 57: rise index 5 (1088), gravity index 7 (60), step
    // index 2 (one pixel) and 31 frames.
    uint32_t s = (cpu.d0 & 0xff) + k;
    wr16(cpu.a6 + kRise, kRiseSpeeds[(s & 14) / 2]);
    s += k;
    wr16(cpu.a6 + kGravity, kGravities[(s & 14) / 2]);
    s += k;
    const int16_t* steps = rd16(cpu.a6 + kObjXInt) >= 256 ? kXStepsRight : kXStepsLeft;
    wr16(cpu.a6 + kXStep, uint32_t(steps[(s & 14) / 2]));
    s += k;
    wr8(cpu.a6 + kScatterFrames, 30 + (s & 7));
    // The full-power item goes straight up and down, without a sideways step.
    if (rd8(cpu.a6 + kObjSubKind) == 6) {
      wr16(cpu.a6 + kXStep, 0);
      wr8(cpu.a6 + kObjPriority, 60);
    }
    return;
  }
  wr16(cpu.a6 + kObjXInt, rd16(cpu.a6 + kObjXInt) + rd16(cpu.a6 + kXStep));
  alder_obj_accel_y_sub();
  // Signed, so an item above the top edge counts as less than 48. Below 224 the flight ends at
  // once; otherwise the 30 to 37 frames must pass and y must have reached 48, so a high item keeps
  // flying until it has come down.
  const int32_t y = sx16(rd16(cpu.a6 + kObjYInt));
  if (y > 224) {
    wr8(cpu.a6 + kMotion, 0);
  } else if (rd8(cpu.a6 + kScatterFrames) != 0) {
    wr8(cpu.a6 + kScatterFrames, rd8(cpu.a6 + kScatterFrames) - 1);
  } else if (y >= 48) {
    wr8(cpu.a6 + kMotion, 0);
  }
}

// The lifetime, then a blink of 99 frames whose mask halves every 33.
void Life() {
  if (rd8(cpu.a6 + kObjSubState) == 0) {
    const uint32_t life = (rd16(cpu.a6 + kLife) - 1) & 0xffff;
    wr16(cpu.a6 + kLife, life);
    if (life != 0) return;
    wr8(cpu.a6 + kObjSubState, 2);
    // The lifetime word at 0x20 also covers 0x21. Once it reaches 0 its two bytes become separate
    // timers, 99 for the whole blink and 33 for each mask, which is why the sub-state must change
    // in the same step.
    wr8(cpu.a6 + kFrameTimer, 99);
    wr8(cpu.a6 + kLife, 33);
    wr8(cpu.a6 + kBlinkMask, 7);
    return;
  }
  if (RunsOut(kFrameTimer)) {
    wr8(cpu.a6 + kObjState, kRemovalState);
    return;
  }
  // Hidden when the masked timer is 0: one frame in 8 with mask 7, one in 4 with mask 3, every
  // other frame with mask 1. On hidden frames the update loop also skips the pick-up check.
  wr8(cpu.a6 + kObjVisible, (rd8(cpu.a6 + kFrameTimer) & rd8(cpu.a6 + kBlinkMask)) != 0 ? 1 : 0);
  if (RunsOut(kLife)) {
    wr8(cpu.a6 + kLife, 33);
    wr8(cpu.a6 + kBlinkMask, rd8(cpu.a6 + kBlinkMask) >> 1);
  }
}

void ItemRun() {
  rd8(cpu.a6 + kMotion) == 2 ? Scatter() : Bob();
  if (rd8(cpu.a6 + kObjState) == kRemovalState) return;
  Life();
  if (rd8(cpu.a6 + kNoScroll) == 0) alder_obj_scroll_xy();
  alder_anim_tick();
}

void ItemTaken() {
  if (rd8(cpu.a6 + kObjSubState) != 0) {
    // The gauge display flashes for 8 frames.
    const bool odd = rd8(cpu.a6 + kFrameTimer) & 1;
    const uint32_t item = cpu.a6;
    Gauge(odd ? 17 : 16, odd ? 17 : 1);
    cpu.a6 = item;
    if (RunsOut(kFrameTimer)) wr8(cpu.a6 + kObjState, kRemovalState);
    return;
  }
  // Invisible items are not tested for pick-up, so the award cannot repeat, while the non-zero
  // active byte keeps the slot dispatched for the flash.
  wr8(cpu.a6 + kObjActive, 2);
  wr8(cpu.a6 + kObjVisible, 0);
  wr32(cpu.a6 + kObjX, 0);
  wr32(cpu.a6 + kObjY, 0);
  const uint32_t sub_kind = rd8(cpu.a6 + kObjSubKind);
  Points(kValues[sub_kind < 7 ? sub_kind : 6].points);
  CollectorSound(36, 36);
  wr8(cpu.a6 + kFrameTimer, 8);
  wr8(cpu.a6 + kObjSubState, 2);
  const uint32_t item = cpu.a6, player = CollectorPlayer();
  // Full power sets level 5 outright and leaves the weapon type alone; it returns before the gauge
  // is touched.
  if (sub_kind == 6) {
    wr8(Collector() + kRecPod + 0x50, 5);
    CollectorSound(269, 333);
    Mark();
    ShowWeaponLevel(player);
    return;
  }
  uint8_t* g = alder_item_gauge;
  g[kGauge] = uint8_t(g[kGauge] + rd8(cpu.a6 + kGaugeValue));
  alder_item_gauge_show();
  cpu.a6 = item;
  if (g[kGauge] < g[kLimit]) return;
  // The excess carries over: with a limit of 50, 48 plus an item of 5 leaves 3. At most one fill
  // is taken per item.
  g[kGauge] = uint8_t(g[kGauge] - g[kLimit]);
  alder_item_gauge_show();
  // The level is not counted up: whatever it was, except 0xff, it becomes 4, so fills after the
  // first ask for the limit of level 4 again.
  g[kLevel] = g[kLevel] == 0xff ? 0 : 4;
  g[kLimit] = alder_item_limit_of(g[kLevel]);
  alder_item_gauge_show();
  const uint32_t weapon = rd8(Collector() + kPlWeapon);
  cpu.a6 = item;
  // The gauge has already been reduced here, so a fill that finds no room for the object is spent.
  if (!alder_place_a(40, 448, 128)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjSubKind, weapon);
}

// ---- Kinds 2 and 5: capsules ----------------------------------------------------------------

void CapsuleBob() {
  const uint32_t phase = rd8(cpu.a6 + kPhase);
  // The speed is stored low word first, so it must be joined and split by hand; the 32-bit write
  // in CapsuleStart works only because it writes 0.
  const uint32_t speed = rd16(cpu.a6 + kCapsuleBobSpeed) | uint32_t(rd16(cpu.a6 + kCapsuleBobSpeed + 2)) << 16;
  wr32(cpu.a6 + kObjY, rd32(cpu.a6 + kObjY) + speed);
  // Signs are opposite to Bob's and phases last 20 frames, giving a swing of 25 pixels that starts
  // the other way.
  uint32_t next = phase == 0 || phase == 6 ? speed - 0x1000 : speed + 0x1000;
  if (RunsOut(kCapsuleBobTimer)) {
    wr8(cpu.a6 + kCapsuleBobTimer, 20);
    wr8(cpu.a6 + kPhase, (phase + 2) & 7);
    if (phase == 6) next = 0;
  }
  wr16(cpu.a6 + kCapsuleBobSpeed, next & 0xffff);
  wr16(cpu.a6 + kCapsuleBobSpeed + 2, next >> 16);
}

// Sub-kinds 1 to `last` in turn; the palette flashes in the last 15 frames.
void CapsuleCycle(uint32_t last) {
  if (RunsOut(kFrameTimer)) {
    wr8(cpu.a6 + kFrameTimer, 70);
    // With `last` 4 the order is 1, 2, 3, 4, 1. The script is restarted with each change so that
    // the picture matches what a pick-up would give.
    const uint32_t sub_kind = rd8(cpu.a6 + kObjSubKind) >= last ? 1 : rd8(cpu.a6 + kObjSubKind) + 1;
    wr8(cpu.a6 + kObjSubKind, sub_kind);
    RunScript(alder_script_item(rd8(cpu.a6 + kObjKind), sub_kind));
  }
  const uint32_t t = rd8(cpu.a6 + kFrameTimer);
  // Bit 1 of the timer gives two frames on and two off: 15 and 14 flash, 13 and 12 do not.
  wr8(cpu.a6 + kObjPalette, t <= 15 && (t & 2) ? 8 : 0);
}

void CapsuleFree(uint32_t last) {
  CapsuleBob();
  wr32(cpu.a6 + kObjX, rd32(cpu.a6 + kObjX) - 0x8000);
  CapsuleCycle(last);
  alder_obj_cull_32();
  if (rd8(cpu.a6 + kObjState) == kRemovalState) return;
  alder_anim_tick();
}

void CapsuleStart() {
  wr8(cpu.a6 + kObjVisible, 1);
  wr8(cpu.a6 + kCapsuleBobTimer, 20);
  wr32(cpu.a6 + kCapsuleBobSpeed, 0);
  wr8(cpu.a6 + kObjState, 2);
  // Kind 5 floats free from the start and begins at sub-kind 1. Kind 2 keeps the sub-kind it was
  // created with and its 120 frames, which do not run while it is carried.
  if (rd8(cpu.a6 + kObjKind) == 5) {
    wr8(cpu.a6 + kObjActive, 0x81);
    wr8(cpu.a6 + kObjSubKind, 1);
    wr8(cpu.a6 + kFrameTimer, 80);
    wr8(cpu.a6 + kObjSubState, 2);
  } else {
    wr8(cpu.a6 + kFrameTimer, 120);
  }
  RunScript(alder_script_item(rd8(cpu.a6 + kObjKind), rd8(cpu.a6 + kObjSubKind)));
}

void WeaponCapsuleRun() {
  if (rd8(cpu.a6 + kObjSubState) == 0) {
    const uint32_t carrier = alder_object_at(rd16(cpu.a6 + kCarrier));
    wr32(cpu.a6 + kObjX, rd32(carrier + kObjX));
    wr32(cpu.a6 + kObjY, rd32(carrier + kObjY));
    // The carrier's byte 0x50 releases the capsule when it is not 0. The position is copied before
    // this test, so the capsule sets off from where the carrier is.
    if (rd8(carrier + 0x50) == 0) return;
    wr8(cpu.a6 + kObjSubState, 2);
    wr8(cpu.a6 + kObjActive, 0x81);
    CapsuleBob();
    return;
  }
  CapsuleFree(4);
}

// The collector's weapon level up by one (at most 5), then its weapon.
void WeaponCapsuleTaken() {
  Points(0x1000);
  Mark();
  CollectorSound(36, 36);
  const uint32_t ship = Collector(), pod = ship + kRecPod;
  // Going from 2 to 3 plays 266 or 330 and calls alder_rank_up_1; from 4 to 5 plays 269 or 333 and
  // calls alder_rank_up_2. At 5 already, the level stays, no rank call is made and the current
  // weapon's sound plays.
  const uint32_t level = rd8(pod + 0x50) + 1;
  const uint32_t item = cpu.a6;
  if (level == 5) {
    wr8(pod + 0x50, 5);
    CollectorSound(269, 333);
    alder_rank_up_2();
  } else if (level < 5) {
    wr8(pod + 0x50, level);
    CollectorSound(263 + level, 327 + level);
    alder_rank_up_1();
  } else {
    wr8(pod + 0x50, 5);
    cpu.a6 = item;
    CollectorSound(255 + rd8(ship + kPlWeapon), 319 + rd8(ship + kPlWeapon));
  }
  cpu.a6 = item;
  const uint32_t sub_kind = rd8(cpu.a6 + kObjSubKind);
  // Catching the weapon already carried changes only the level. For a new one, kPlWeaponTaken is
  // cleared along with the change.
  if (sub_kind != rd8(ship + kPlWeapon)) {
    wr8(ship + kPlWeaponTaken, 0);
    wr8(ship + kPlWeapon, sub_kind);
    CollectorSound(255 + sub_kind, 319 + sub_kind);
  }
  ShowWeaponLevel(CollectorPlayer());
  wr8(cpu.a6 + kObjState, kRemovalState);
}

void SpecialCapsuleTaken() {
  Points(0x500);
  Mark();
  CollectorSound(36, 36);
  const uint32_t sub_kind = rd8(cpu.a6 + kObjSubKind);
  wr8(Collector() + kPlSpecial, sub_kind);
  CollectorSound(259 + sub_kind, 323 + sub_kind);
  wr8(cpu.a6 + kObjState, kRemovalState);
}

void SpecialCapsuleRun() { CapsuleFree(3); }

// ---- Kinds 0, 1 and 4 (no part of the program creates kinds 1 and 4) ---------------------
// A picture shows for this many frames (the length of its script).
constexpr uint32_t kPictureFrames = 60;

void PictureStart() {
  wr8(cpu.a6 + kObjVisible, 1);
  wr8(cpu.a6 + kFrameTimer, kPictureFrames);
  RunScript(alder_script_weapon_picture(rd8(cpu.a6 + kSelector)));
  wr8(cpu.a6 + kObjState, 2);
}

void PictureRun() {
  wr32(cpu.a6 + kObjX, rd32(cpu.a6 + kObjX) - 0x10000);
  alder_anim_tick();
  if (!RunsOut(kFrameTimer)) return;
  // Selectors up to 3 are stored as the special weapon; from 4 on they become weapons, 4 giving
  // weapon 1 and 7 giving weapon 4.
  const uint32_t selector = rd8(cpu.a6 + kSelector), ship = Collector();
  if (selector <= 3) {
    wr8(ship + kPlSpecial, selector);
  } else {
    wr8(ship + kPlWeapon, selector - 3);
    wr8(ship + kPlWeaponTaken, 0);
  }
  wr8(cpu.a6 + kObjState, kRemovalState);
}

void ScriptRun() {
  alder_anim_tick();
  if (!RunsOut(kFrameTimer)) return;
  // Kind 1 turns into kind 0 in its start state, so the next dispatch runs PictureStart on the
  // same slot.
  wr8(cpu.a6 + kObjKind, 0);
  wr8(cpu.a6 + kObjState, 0);
}

void WeaponItemStart() {
  wr8(cpu.a6 + kObjVisible, 1);
  RunScript(alder_script_item(4, rd8(cpu.a6 + kObjSubKind)));
  wr8(cpu.a6 + kObjState, 2);
}

void WeaponItemRun() {
  alder_obj_scroll_xy();
  alder_obj_cull_32();
  if (rd8(cpu.a6 + kObjState) != kRemovalState) alder_anim_tick();
}

void WeaponItemTaken() {
  // Sub-kinds 0 to 3 give weapons 1 to 4; 4 to 7 look up the special here, with 6 and 7 both
  // giving 3. The mask with 7 keeps the index inside the table.
  constexpr uint8_t kSpecials[4] = {1, 2, 3, 3};
  const uint32_t sub_kind = rd8(cpu.a6 + kObjSubKind) & 7, ship = Collector();
  CollectorSound(36, 36);
  if (sub_kind < 4) {
    wr8(ship + kPlWeapon, sub_kind + 1);
    wr8(ship + kPlWeaponTaken, 0);
  } else {
    wr8(ship + kPlSpecial, kSpecials[sub_kind - 4]);
  }
  wr8(cpu.a6 + kObjState, kRemovalState);
}

// Each kind by its state (0 start, 2 run, 4 picked up, 6 end).
struct KindStates {
  Routine states[3];
};
constexpr KindStates kKinds[6] = {
    {{PictureStart, PictureRun, PictureRun}},
    {{PictureStart, ScriptRun, ScriptRun}},
    {{CapsuleStart, WeaponCapsuleRun, WeaponCapsuleTaken}},
    {{ItemStart, ItemRun, ItemTaken}},
    {{WeaponItemStart, WeaponItemRun, WeaponItemTaken}},
    {{CapsuleStart, SpecialCapsuleRun, SpecialCapsuleTaken}},
};

}  // namespace

void alder_list_f_dispatch() {
  // States go in steps of two, so 0, 2 and 4 select entries 0, 1 and 2; 6 or more frees the slot,
  // as does a kind outside the table.
  const uint32_t kind = rd8(cpu.a6 + kObjKind), state = rd8(cpu.a6 + kObjState) >> 1;
  if (kind >= 6 || state >= 3) return Free();
  kKinds[kind].states[state]();
}

void alder_list_f_update() {
  if (alder_lists_stop_flag != 0 || sx16(rd16(cpu.a5 + kGameState)) == 4 || alder_game_frozen) return;
  for (uint32_t i = 0; i < kSlots; ++i) {
    cpu.a6 = cpu.a5 + kListF.first_slot + i * kListF.slot_bytes;
    if (rd8(cpu.a6 + kObjActive) == 0) continue;
    if (rd8(cpu.a5 + kListPurge) != 0) {
      Free();
      continue;
    }
    alder_list_f_dispatch();
    // Handlers may leave cpu.a6 elsewhere, so the slot address is worked out again before drawing.
    cpu.a6 = cpu.a5 + kListF.first_slot + i * kListF.slot_bytes;
    if (rd8(cpu.a6 + kObjVisible) == 0) continue;
    alder_obj_draw_f();
    alder_item_pickup_check();
  }
}

void alder_drop_item() { Drop(cpu.d0 & 0xff, 0); }

void alder_spawn_f5_here() { Spawn(5, 0, 0); }

// The last ship (or a stock past 0x80) always leaves the full-power item.
void alder_death_drop() {
  const uint32_t stock = rd8(cpu.a5 + kStock + (rd8(cpu.a6 + kObjOwner) != 0 ? 1 : 0));
  if ((stock == 0 || stock >= 0x81) && !Drop(6, 2)) return;
  const uint32_t level = rd16(cpu.a5 + kDifficulty) & 0xff;
  // At level 7 with frame byte 0x2a, row 4 and column 10 choose set 4: two items of sub-kind 3 and
  // two of sub-kind 0.
  const uint8_t* set = kDropSets[kDropRows[kRowOfLevel[level < 16 ? level : 15]][rd8(cpu.a5 + kFrameByte) & 15]];
  // Stops at the first failed drop, since a full list would refuse the rest too. The full-power
  // item was placed earlier and so has first claim on a slot.
  for (uint32_t i = 0; i < set[0]; ++i)
    if (!Drop(set[1 + i], 2)) return;
}

namespace {

void WeaponLevel(uint32_t player, bool show) {
  const uint32_t from = player ? 31 : 9;
  // The ten cells are blanked first, so a shorter text leaves no remains of a longer one; with
  // `show` false this is the whole job.
  for (uint32_t c = 0; c < 10; ++c) PutTextCell(TextCell(from + c, 28), 0xc68, 1);
  if (!show) return;
  cpu.d0 = player ? 111 : 110;
  alder_print_message();
  const uint32_t level = rd8(cpu.a5 + (player ? kPlayer2 : kPlayer1) + kRecPod + 0x50);
  // Levels 0 to 4 appear as a digit, 48 being the character 0; from 5 on a message takes its
  // place.
  if (level < 5) {
    PutTextCell(TextCell(player ? 38 : 16, 28), 48 + level, 30);
  } else {
    cpu.d0 = player ? 113 : 112;
    alder_print_message();
  }
}

}  // namespace

void alder_weapon_level_show_p1() { WeaponLevel(0, true); }
void alder_weapon_level_show_p2() { WeaponLevel(1, true); }
void alder_weapon_level_blank_p1() { WeaponLevel(0, false); }
void alder_weapon_level_blank_p2() { WeaponLevel(1, false); }

void alder_item_gauge_show() { Gauge(16, 1); }

// This leaves the limit at 0, with which each gauge item would count as a fill;
// alder_item_chain_reset sets a real limit before play.
void alder_item_state_clear() { std::memset(alder_item_gauge, 0, sizeof alder_item_gauge); }

void alder_item_chain_reset() {
  alder_item_gauge[kGauge] = 0;
  alder_item_gauge[kLevel] = 0;
  alder_item_gauge[kLimit] = alder_item_limit_of(0);
}
