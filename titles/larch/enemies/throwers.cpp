/*
 * Steers the dynamite thrower from one move to the next. larch_thrower_decide picks a move by
 * position and a pseudo-random step, an attack, or the exit once counter_a has run out. An attack
 * with the ship in its sector runs the throwing program, and larch_thrower_throw then launches the
 * dynamite and picks a follow-up move.
 */
#include "titles/larch/enemies/throwers.h"

#include "titles/larch/data/programs.h"
#include "titles/larch/enemies/dynamite.h"
#include "titles/larch/enemies/spawners.h"
#include "titles/larch/objects/motion.h"

namespace {

LarchWork& W() { return larch_work; }
const MotionProgram& Program(uint32_t n) { return kLarchPrograms[kProgThrower + n]; }

// The moves by height, 8 the attack.
constexpr uint8_t kLists[3][16] = {
    {3, 5, 0, 0, 1, 1, 7, 7, 3, 5, 0, 0, 1, 1, 7, 7},
    {1, 8, 1, 8, 7, 8, 7, 8, 3, 8, 3, 8, 5, 8, 5, 8},
    {1, 8, 7, 8, 3, 8, 3, 8, 3, 8, 5, 8, 5, 8, 5, 8},
};

int32_t Leave(LarchObject& t) {
  LarchWork& w = W();
  if (t.bounce_mark != 0 || t.wall_mark != 0) {
    t.bounce_mark = t.wall_mark = 0;
    // The low two bits of random[2] pick one of four exits; the value is read here without being
    // stepped.
    const uint32_t exit = w.random[2] & 3;
    return larch_group_goto(t, &Program(kThrowerExit + exit));
  }
  return larch_group_goto(t, &Program(kThrowerExitPlain));
}

int32_t Attack(LarchObject& t) {
  // Every attack uses up one count, even when the aim allows no throw, so the thrower does leave
  // in the end.
  t.counter_a = uint8_t(t.counter_a - 1);
  const uint8_t aim = larch_aim_at_player(t);
  if (aim >= 10 && aim <= 22) return larch_group_goto(t, &Program(kThrowerThrowing));
  return larch_group_goto(t, &Program(kThrowerMove + (t.x >= 112 ? 6u : 2u)));
}

}  // namespace

int32_t larch_thrower_decide(LarchObject& t) {
  LarchWork& w = W();
  if (t.counter_a == 0) return Leave(t);
  t.bounce_mark = t.wall_mark = 0;
  const int32_t right = t.x + 16;
  uint32_t entry = 0;
  // The edges come before the lists: x below 16 forces entry 2 and x above 207 forces entry 6.
  if (right < 32) {
    entry = 2;
  } else if (right > 223) {
    entry = 6;
  } else if (t.y > 223) {
    entry = 4;
  } else {
    const uint8_t r0 = w.random[0];
    w.random[0] = uint8_t(r0 + 33);
    // At y 150 with r0 at 4, row 1 index 5 gives 8, an attack. Row 0 holds no 8, so there is no
    // attack above y 144.
    entry = kLists[t.y < 144 ? 0 : t.y < 192 ? 1 : 2][(r0 + 1) & 15];
  }
  if (entry == 8) return Attack(t);
  return larch_group_goto(t, &Program(kThrowerMove + entry));
}

int32_t larch_thrower_throw(LarchObject& t) {
  LarchWork& w = W();
  if (larch_bullets_below_cap()) {
    larch_aim_at_player(t);
    // The aim is taken afresh here and may have left the sector Attack tested, so it is held to
    // the same 10-22.
    if (t.aim_dir < 10) t.aim_dir = 10;
    if (t.aim_dir > 22) t.aim_dir = 22;
    larch_dynamite_throw(t, t.x, uint8_t(t.y - w.objects[kShip].y), kLarchThrowerThresholds);
  }
  const uint8_t r1 = w.random[1];
  w.random[1] = uint8_t(r1 + 77);
  return larch_group_goto(t, &Program(kThrowerFollow + (r1 & 3u)));
}

int32_t larch_thrower_fall(LarchObject& t) {
  larch_sound_play(13);
  t.flags = uint8_t(t.flags | 0x20);
  return larch_group_goto(t, &Program(kThrowerFallen));
}

void larch_spawn_kind23(uint16_t position) { larch_place_group(kLarchTemplates[kTplThrower], position); }
