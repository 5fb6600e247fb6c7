/*
 * Carries one dynamite from throw to blast across several records. The throw fills a small record
 * and picks its flight; landing copies it to a scripted record, where counter_a is the fuse that
 * each later tick lowers. It ends when the ship reaches it or the fuse hits zero. Landing without
 * a scripted record explodes at once, and explosion without a free group puts the ticking back for
 * a retry.
 */
#include "titles/larch/enemies/dynamite.h"

#include <cstdlib>

#include "titles/larch/data/programs.h"
#include "titles/larch/objects/motion.h"

const uint8_t kLarchThrowerThresholds[13][2] = {
    {48, 64}, {80, 112}, {80, 112}, {96, 128}, {96, 128}, {96, 144}, {96, 144},
    {96, 144}, {96, 128}, {96, 128}, {80, 112}, {80, 112}, {48, 64},
};

namespace {

LarchWork& W() { return larch_work; }
const MotionProgram& Program(uint32_t n) { return kLarchPrograms[kProgDynamite + n]; }

// Aims 10-22 by the flights they share: 10, 11-12, 13-14, 15-17, 18-19,
// 20-21, 22.
constexpr uint8_t kFlightOf[13] = {0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 6};

}  // namespace

LarchObject* larch_dynamite_throw(const LarchObject& thrower, uint8_t x, uint8_t e, const uint8_t (&thresholds)[13][2]) {
  LarchObject* d = larch_find_free_small();
  if (d == nullptr) return nullptr;
  larch_copy_object(kLarchTemplates[kTplDynamite], *d);
  d->x = x;
  d->y = thrower.y;
  const int32_t aim = thrower.aim_dir < 10 ? 10 : thrower.aim_dir > 22 ? 22 : thrower.aim_dir;
  const int32_t k = aim - 10;
  const uint32_t row = e < thresholds[k][0] ? 0 : e < thresholds[k][1] ? 1 : 2;
  // With kLarchThrowerThresholds, aim 16 gives k 6 and the pair {96, 144}; a distance of 100 is
  // row 1, so the flight is 7 * 1 + 3 = 10.
  d->program = &Program(kDynamiteFlight + 7 * row + kFlightOf[k]);
  d->step = nullptr;
  larch_register_object(*d);
  return d;
}

int32_t larch_dynamite_land(LarchObject& dynamite) {
  LarchObject* s = larch_find_free_scripted();
  if (s == nullptr) {
    larch_dynamite_explode(dynamite);
    return kLarchRoutineGoto;
  }
  larch_copy_object(dynamite, *s);
  s->step_timer = 1;
  s->program = &Program(kDynamiteFirstTick);
  s->step = nullptr;
  dynamite.state = 0;
  dynamite.x = 0;
  return kLarchRoutineReturned;
}

int32_t larch_dynamite_tick(LarchObject& dynamite) {
  const LarchObject& ship = W().objects[kShip];
  // Tested before the fuse is touched, so a ship arriving on the last tick still defuses it.
  if (std::abs(int32_t(dynamite.x) - (ship.x + 8)) <= 5 && std::abs(int32_t(dynamite.y) - (ship.y - 16)) <= 5) {
    larch_sound_play(19);
    return larch_small_goto(dynamite, &kLarchPrograms[kProgEnd]);
  }
  if (dynamite.program == &Program(kDynamiteFirstTick)) {
    dynamite.counter_a = 200;
    dynamite.flags = uint8_t(dynamite.flags | 0x20);
    return larch_small_goto(dynamite, &Program(kDynamiteTick));
  }
  dynamite.counter_a = uint8_t(dynamite.counter_a - 1);
  if (dynamite.counter_a == 0) {
    larch_dynamite_explode(dynamite);
    return kLarchRoutineGoto;
  }
  return larch_small_goto(dynamite, &Program(dynamite.counter_a < 5 ? kDynamiteFlash : kDynamiteTick));
}

bool larch_dynamite_explode(LarchObject& dynamite) {
  LarchWork& w = W();
  LarchObject* g = larch_find_free_group();
  if (g == nullptr) {
    // Ticks then bring the fuse to 2, 1 and 0, so the third one tries again.
    dynamite.counter_a = 3;
    larch_small_goto(dynamite, &Program(kDynamiteTick));
    return false;
  }
  larch_clear_object_records(int32_t(g - w.objects), 4);
  larch_copy_object(kLarchTemplates[kTplDynamiteBlast], *g);
  // State 0 keeps the blast out of the scan below. Its own centre lies 0 across and 8 up from the
  // dynamite, within the 19 allowed, so it would otherwise flag itself.
  g->state = 0;
  g->x = uint8_t(dynamite.x - 8);
  g->y = uint8_t(dynamite.y + 16);
  for (int32_t k = 1; k < 4; ++k) g[k].state = 1;
  larch_register_group(*g);
  larch_sound_play(16);
  for (int32_t i = kGroupFirst; i < kBossGroup; i += 4) {
    LarchObject& o = w.objects[i];
    if (o.state == 0) continue;
    if (std::abs(o.x + 8 - int32_t(dynamite.x)) <= 19 && std::abs(o.y - 8 - int32_t(dynamite.y)) <= 19) {
      o.flags = uint8_t(o.flags | 0x40);
    }
  }
  g->state = kStateActive;
  larch_small_goto(dynamite, &kLarchPrograms[kProgEnd]);
  return true;
}
