/*
 * Runs the ground troops of kinds 0x40-0x43 through approach, halt, fire and leave, and adds the
 * separate routines of kinds 0x44 and 0x26. The four kinds share one set of routines: the kind
 * number gives an index k that selects the block of programs, the bullet template and the row of
 * kKinds. Each routine ends by sending its object to another program, and counter_a, counter_b and
 * mode carry the state from one call to the next.
 */
#include "titles/larch/enemies/troops.h"

#include "titles/larch/data/programs.h"
#include "titles/larch/enemies/riders.h"
#include "titles/larch/enemies/spawners.h"
#include "titles/larch/objects/motion.h"

namespace {

LarchWork& W() { return larch_work; }

struct TroopKind {
  uint8_t halt_distance;  // the top-comers'
  int8_t offsets[5][2];   // the bullets' start by aim group
};
// 0x40's and 0x41's last start offset is (2, -15), not (-2, -15), as the
// game has it.
constexpr TroopKind kKinds[4] = {
    {112, {{10, -15}, {8, -15}, {3, -15}, {0, -15}, {2, -15}}},
    {0, {{10, -15}, {8, -15}, {3, -15}, {0, -15}, {2, -15}}},
    {0, {{10, -15}, {8, -15}, {3, -15}, {0, -15}, {-2, -15}}},
    {128, {{8, -12}, {4, -12}, {0, -12}, {-8, -12}, {-12, -12}}},
};

// Kinds 0x40-0x43 become 0-3, the index used for programs, templates and kKinds alike.
int32_t Index(const LarchObject& troop) { return (troop.kind - 0x40) & 3; }
uint32_t Base(int32_t k) { return kProgTroop40 + uint32_t(k) * kTroopPrograms; }
const MotionProgram& Program(int32_t k, uint32_t n) { return kLarchPrograms[Base(k) + n]; }

// The kind whose programs hold this bullet's.
int32_t BulletKind(const LarchObject& bullet) {
  // A bullet is matched by the block its program pointer lies in, kTroopPrograms entries for each
  // kind, with 0 as the answer when no block holds it.
  const MotionProgram* p = bullet.program;
  for (int32_t k = 0; k < 4; ++k) {
    if (p >= &Program(k, 0) && p < &Program(k, kTroopPrograms)) return k;
  }
  return 0;
}

int32_t Leave(LarchObject& troop, int32_t k) {
  // The walkers turn back to the side they came from. The others go by counter_b, the number of
  // bullets fired: up after at least one shot, down after none.
  if (troop.mode == 'M') return larch_group_goto(troop, &Program(k, kTroopAwayLeft));
  if (troop.mode == 'N') return larch_group_goto(troop, &Program(k, kTroopAwayRight));
  return larch_group_goto(troop, &Program(k, troop.counter_b != 0 ? kTroopLeaveUp : kTroopLeaveDown));
}

bool Fire(LarchObject& troop, int32_t k, int32_t group) {
  // The result is true only when a bullet was really placed: an aim outside the sector, the bullet
  // cap or a lack of free records each give false, and larch_troop_halt picks its pose by that.
  if (group < 0 || !larch_bullets_below_cap()) return false;
  LarchObject* b = larch_find_free_small();
  if (b == nullptr) return false;
  larch_copy_object(kLarchTemplates[kTplTroopBullet40 + uint32_t(k)], *b);
  // Kind index 3 keeps its template's program, and larch_troop_bullet_loop later sends it on by
  // the group kept in mode.
  if (k != 3) b->program = &Program(k, kTroopBullet + uint32_t(group));
  b->step = nullptr;
  // The shell's rest leads to its flight: the aim group is kept in mode.
  b->mode = uint8_t(group);
  b->x = uint8_t(troop.x + kKinds[k].offsets[group][0]);
  b->y = uint8_t(troop.y + kKinds[k].offsets[group][1]);
  // Registered last, when the program, mode and position are all filled in.
  larch_register_object(*b);
  troop.counter_b = uint8_t(troop.counter_b + 1);
  if (k == 2) larch_sound_play(5);
  return true;
}

}  // namespace

int32_t larch_troop_aim_group(uint8_t aim) {
  if (aim < 11 || aim > 21) return -1;
  return aim <= 12 ? 0 : aim <= 14 ? 1 : aim <= 17 ? 2 : aim <= 19 ? 3 : 4;
}

int32_t larch_troop_check(LarchObject& troop) {
  const int32_t k = Index(troop);
  const LarchObject& ship = W().objects[kShip];
  // Besides sending off a troop the ship has passed, this test keeps the difference below
  // positive. Kind 0x40 then halts at a gap under 112 and 0x43 under 128.
  if (ship.y >= troop.y) return larch_group_goto(troop, &Program(k, kTroopLeaveDown));
  if (troop.y - ship.y < kKinds[k].halt_distance) return larch_troop_halt(troop);
  return larch_group_goto(troop, &Program(k, kTroopEntry));
}

int32_t larch_troop_walk_check(LarchObject& troop) {
  const int32_t k = Index(troop);
  const uint8_t ship_x = W().objects[kShip].x;
  // 'M' halts at x 96 or once it is past the ship, 'N' below x 144 or once level with it. An 'M'
  // at 60 with the ship at 50 halts at once.
  const bool halt = troop.mode == 'M' ? troop.x >= 96 || ship_x < troop.x : troop.x < 144 || ship_x >= troop.x;
  if (halt) return larch_troop_halt(troop);
  return larch_group_goto(troop, &Program(k, troop.mode == 'M' ? kTroopWalkRight : kTroopWalkLeft));
}

int32_t larch_troop_halt(LarchObject& troop) {
  const int32_t k = Index(troop);
  // Bit 5 is cleared first so that a troop that leaves no longer rides with the ground; it is set
  // again only for one that stays.
  troop.flags = uint8_t(troop.flags & ~0x20);
  // The count drops before the test, so a counter_a of 3 gives two halts with a chance to fire and
  // leaves on the third.
  troop.counter_a = uint8_t(troop.counter_a - 1);
  if (troop.counter_a == 0) return Leave(troop, k);
  // Standing on the ground, riding with it.
  troop.flags = uint8_t(troop.flags | 0x20);
  const uint8_t aim = larch_aim_at_player(troop);
  const int32_t group = larch_troop_aim_group(aim);
  const bool fired = Fire(troop, k, group);
  if (k == 3) return larch_group_goto(troop, &Program(k, fired ? kTroopStandShot : kTroopStand));
  // Aims up to 10 take pose 0 and those above 21 pose 2. Between them a troop that did not fire
  // takes pose 1, and one that did goes by aim: 14 gives 0, 16 gives 1, 18 gives 2.
  const uint32_t pose = aim <= 10 ? 0 : aim > 21 ? 2 : !fired ? 1 : aim < 15 ? 0 : aim <= 17 ? 1 : 2;
  return larch_group_goto(troop, &Program(k, kTroopPose + pose));
}

int32_t larch_troop_bullet_loop(LarchObject& bullet) {
  const int32_t k = BulletKind(bullet);
  // mode also indexes the programs, so a value outside the five aim groups falls back to 0.
  const uint32_t group = bullet.mode < 5 ? bullet.mode : 0;
  // The shell's rest counts no loop.
  if (bullet.program == &Program(k, kTroopShellRest)) return larch_small_goto(bullet, &Program(k, kTroopBullet + group));
  const uint8_t loops = bullet.counter_a;
  bullet.counter_a = uint8_t(loops - 1);
  // The count from before the decrement decides: 3 gives two more passes and then the burst. A
  // start of 0 wraps to 255 and goes on.
  if (loops == 1) return larch_small_goto(bullet, &Program(k, kTroopBurst));
  return larch_small_goto(bullet, &Program(k, kTroopBulletOn + group));
}

int32_t larch_troop_wreck(LarchObject& troop) {
  larch_sound_play(13);
  troop.flags = uint8_t(troop.flags | 0x20);
  return larch_group_goto(troop, &Program(Index(troop), kTroopWreck));
}

namespace {

void Spawn(int32_t k, uint16_t position, uint8_t mode) {
  LarchObject* g = larch_place_group(kLarchTemplates[kTplTroop40 + uint32_t(k)], position);
  // Mode 0 leaves the template as it is, for the kinds that come from the top.
  if (g == nullptr || mode == 0) return;
  g->mode = mode;
  // Only 'N' is restarted on another program; 'M' keeps the one its template gives.
  if (mode == 'N') larch_group_start(*g, Program(k, kTroopWalkLeft));
}

}  // namespace

void larch_spawn_kind40(uint16_t position) { Spawn(0, position, 0); }
void larch_spawn_kind41_m(uint16_t position) { Spawn(1, position, 'M'); }
void larch_spawn_kind41_n(uint16_t position) { Spawn(1, position, 'N'); }
void larch_spawn_kind42_m(uint16_t position) { Spawn(2, position, 'M'); }
void larch_spawn_kind42_n(uint16_t position) { Spawn(2, position, 'N'); }
void larch_spawn_kind43(uint16_t position) { Spawn(3, position, 0); }

// ---- Kinds 0x44 and 0x26 ----------------------------------------------------------

namespace {

const MotionProgram& Program44(uint32_t n) { return kLarchPrograms[kProgTroop44 + n]; }
const MotionProgram& Program26(uint32_t n) { return kLarchPrograms[kProgTroop26 + n]; }

}  // namespace

int32_t larch_kind44_decide(LarchObject& troop) {
  LarchWork& w = W();
  troop.wall_mark = 0;
  const uint8_t aim = larch_aim_at_player(troop);
  // The kind-0x20 rider's fire test and bullet, without the difficulty.
  w.random[6] = uint8_t(w.random[6] + 100);
  // After adding 100 modulo 256 the value is below 100 just when the sum wrapped, that is for old
  // values 156-255.
  if (w.random[6] < 100 && troop.y >= 16 && troop.y <= 223 && larch_bullets_below_cap()) {
    if (LarchObject* b = larch_find_free_small()) {
      // Two neighbouring aims share an entry: 12 and 13 both give 6.
      const LarchRiderBulletDir& d = kLarchRiderBullets[0][(aim / 2) & 15];
      larch_copy_object(kLarchTemplates[kTplRiderBullet20], *b);
      b->program = &kLarchPrograms[kProgRider20 + kRiderBullet + d.program];
      b->step = nullptr;
      b->x = uint8_t(troop.x + d.dx);
      b->y = uint8_t(troop.y + d.dy);
      larch_register_object(*b);
    }
  }
  bool down = true;
  // From y 192 on the course is always down. At 128-191 an r of 81-200 means down and any other
  // up; below 128 it is the reverse, so r 100 sends a troop at y 60 up.
  if (troop.y < 192) {
    const uint8_t r = w.random[0];
    w.random[0] = uint8_t(r + 55);
    const bool high = troop.y >= 128;
    down = (r > 80 && r <= 200) ? high : !high;
  }
  // The aim in steps of four picks one of eight courses in the chosen direction: aim 17 gives 4.
  return larch_group_goto(troop, &Program44((down ? kTroop44Down : kTroop44Up) + ((aim / 4) & 7u)));
}

int32_t larch_kind44_destroyed(LarchObject& troop) {
  larch_sound_play(14);
  troop.wall_mark = 0;
  troop.flags = uint8_t(troop.flags | 4);
  const bool right = troop.x >= 128;
  if (right) troop.flags = uint8_t(troop.flags | 0x10);
  // Toward the middle of the field.
  return larch_group_goto(troop, &Program44(right ? kTroop44TumbleLeft : kTroop44TumbleRight));
}

int32_t larch_kind44_ground(LarchObject& troop) {
  // Bit 5 makes the wreck ride with the ground, as it does for a halted troop.
  troop.flags = uint8_t(troop.flags | 0x20);
  return larch_group_goto(troop, &Program44(kTroop44Blink));
}

int32_t larch_kind26_check(LarchObject& troop) {
  const LarchObject& ship = W().objects[kShip];
  // As in larch_troop_check, a ship level with the troop or past it ends the approach, and the gap
  // below cannot be negative.
  if (ship.y >= troop.y) return larch_group_goto(troop, &Program26(kTroop26LeaveDown));
  if (troop.y - ship.y < 160) return larch_kind26_throw(troop);
  return larch_group_goto(troop, &Program26(kTroop26More));
}

int32_t larch_kind26_throw(LarchObject& troop) {
  const uint8_t aim = larch_aim_at_player(troop);
  if (aim >= 12 && aim <= 20) {
    if (LarchObject* g = larch_find_free_small()) {
      const bool mirrored = (troop.flags & 0x10) != 0;
      larch_copy_object(kLarchTemplates[kTplGrenade], *g);
      // Aims 12-20 give five arcs for each facing: aim 17 gives arc 2, or 7 when mirrored.
      g->program = &Program26(kTroop26Arc + (mirrored ? 5u : 0u) + uint32_t((aim - 12) / 2));
      g->step = nullptr;
      g->x = uint8_t(troop.x + (mirrored ? 16 : 0));
      g->y = troop.y;
      larch_register_object(*g);
    }
  }
  // The turn and the count happen even when no grenade was thrown, so a ship outside the sector
  // cannot keep the troop here. Calls 1 and 3 pause, 2 pauses longer and 4 leaves.
  troop.flags = uint8_t(troop.flags ^ 0x10);
  troop.counter_b = uint8_t(troop.counter_b + 1);
  switch (troop.counter_b) {
    case 2: return larch_group_goto(troop, &Program26(kTroop26LongPause));
    case 4: return larch_group_goto(troop, &Program26(kTroop26LeaveUp));
    default: return larch_group_goto(troop, &Program26(kTroop26Pause));
  }
}

int32_t larch_kind26_wreck(LarchObject& troop) {
  larch_sound_play(12);
  return larch_group_goto(troop, &Program26(kTroop26Wreck));
}

void larch_spawn_kind44(uint16_t position) { larch_place_group(kLarchTemplates[kTplTroop44], position); }
void larch_spawn_kind26(uint16_t position) { larch_place_group(kLarchTemplates[kTplTroop26], position); }
