// The fighters' bodies against the bonus objects: put on top of the large
// target or pushed out of it, pushed out of a stacked object or put on it,
// bumped from below, the gap to the nearest object, and the latches that
// hold a fighter on an object or keep it from jumping for the next frame.
#include <cstdlib>

#include "titles/damson/effects/bonus_objects.h"
#include "titles/damson/work/object_pools.h"

namespace {

constexpr int16_t kTargetReach = 72, kTargetTop = 48, kTargetStep = 32;
constexpr int16_t kStackReach = 29, kLevel = 72, kFloor = 40, kBumpOverlap = 24;
constexpr int16_t kArenaLeft = 256, kArenaRight = 640;

int16_t Abs16(int16_t v) { return int16_t(v < 0 ? -v : v); }

void MarkBehind(PlayerWork& p, const WorkRecord& o) {
  if (o.y_int() < p.work.y_int()) p.behind_object = 1;
}

// Under the object; true when that is below the floor (the fighter then
// stands on the floor and is pushed aside instead).
bool PutBelow(PlayerWork& p, const WorkRecord& o) {
  const int16_t y = int16_t(o.y_int() - kLevel);
  if (y >= kFloor) {
    p.work.set_y_int(y);
    return false;
  }
  p.work.set_y_int(kFloor);
  return true;
}

}  // namespace

int32_t target_contact(PlayerWork& p) {
  const WorkRecord& t = *cur_effect();
  p.push_side = 0;
  const int16_t w = int16_t(p.half_width + kTargetReach);
  const int16_t d = int16_t(t.x_int() - p.work.x_int());
  const int16_t reach = int16_t(d + w);
  if (reach < 1 || reach > 2 * w - 1) {
    p.land_hold = 0;
    return 0;
  }
  p.behind_object = 1;
  const int16_t f = int16_t(d >= 0 ? d - w : d + w);
  const int16_t h = int16_t(t.y_int() + kTargetTop - p.work.y_int());
  if (h < 0) {
    p.land_hold = 0;
    return 0;
  }
  if (Abs16(f) >= h && h <= kTargetStep && p.moved_y <= 0) {
    p.work.set_y_int(t.y_int() + kTargetTop);
    p.land_hold = 1;
    return 1;
  }
  p.work.set_x_int(p.work.x_int() + f);
  p.behind_object = 0;
  if (f > 0) p.push_side = 1;
  if (f < 0) p.push_side = 2;
  p.land_hold = 0;
  return 0;
}

void stage_obj_player_hit(PlayerWork& p) {
  if (p.work.active == 0) return;
  WorkRecord& o = *cur_effect();
  const int side = p.side & 1;
  p.push_side = 0;
  contact_side(&o, side) = 0;
  const int16_t w = int16_t(p.half_width + kStackReach);
  const int16_t dx = int16_t(p.work.x_int() - o.x_int());
  if (uint16_t(dx + w) > uint16_t(2 * w)) return;
  const int16_t dy = int16_t(p.work.y_int() - o.y_int());
  if (dy < -kLevel || dy > kLevel) {
    MarkBehind(p, o);
    return;
  }
  const int16_t a = int16_t(w - Abs16(dx)), e = int16_t(kLevel - Abs16(dy));
  if (e < a) {
    if (dy >= 0) {
      p.work.set_y_int(o.y_int() + kLevel);
      p.on_object = 1;
      MarkBehind(p, o);
      return;
    }
    if (a > kBumpOverlap) {
      p.head_bumped = 1;
      p.work.vy = 0;
      if (!PutBelow(p, o)) return;
    } else if (p.air_state == 0) {
      if (!PutBelow(p, o)) return;
    }
  }
  const int16_t was = p.work.x_int();
  const uint8_t way = dx < 0 ? 2 : 1;
  p.work.set_x_int(dx < 0 ? o.x_int() - w : o.x_int() + w);
  if (p.work.x_int() != was) contact_side(&o, side) = way;
  if (p.work.x_int() < kArenaLeft || p.work.x_int() > kArenaRight) p.work.set_y_int(p.work.y_int() + kLevel);
}

void stack_contact_both() {
  stage_obj_player_hit(player_works[0]);
  stage_obj_player_hit(player_works[1]);
}

void stage_obj_near_check(PlayerWork& p) {
  if (p.work.active == 0) return;
  const WorkRecord& o = *cur_effect();
  const int16_t g = int16_t(Abs16(int16_t(o.x_int() - p.work.x_int())) - p.half_width - kStackReach);
  if (g < 0) {
    p.opp_distance = 0;
  } else if (uint16_t(g) < uint16_t(p.opp_distance)) {
    p.opp_distance = g;
  }
}

void near_check_both() {
  stage_obj_near_check(player_works[0]);
  stage_obj_near_check(player_works[1]);
}

void plr_object_latches(PlayerWork& p) {
  if (p.head_bumped != 0) {
    p.jump_locked = 1;
    p.head_bumped = 0;
  } else {
    p.jump_locked = 0;
  }
  if (p.on_object != 0) {
    p.land_hold = 1;
    p.on_object = 0;
  } else {
    p.land_hold = 0;
  }
}
