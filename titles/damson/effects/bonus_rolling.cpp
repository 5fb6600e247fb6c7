// Bonus stage 13's rolling objects: released one at a time by the stage's
// manager, they roll along the ledge, drop off it, bounce twice and roll
// away along the floor; a hit knocks one back into a bounce, a break bursts
// it into debris, and each one finished counts the stage's objects down.
#include <cstdlib>

#include "titles/damson/effects/bonus_objects.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/effects/stage_objects.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/random.h"

// Takes one object through a cycle that keeps reusing its pool slot: routine0 goes from set-up (0)
// to running (1), the burst (2) and re-arming (3), then back to 1. While it runs, routine1 holds
// the phase from waiting to rolling away, and damage, found by comparing vitality with
// vitality_shown, is dealt with before any movement. Distances to the fighters go into the stage
// state, in the row this accessor takes from the work's index in general_works, so only works of
// that pool may be passed.
int16_t& rolling_gap(const WorkRecord* w, int side) {
  const ptrdiff_t slot = w - general_works;
  return stage_state.rolling_distance[size_t(slot) & 7][side & 1];
}

namespace {

constexpr int16_t kRollingHitPoints[16] = {0, 1, 2, 0, 1, 2, 0, 3, 0, 1, 2, 0, 1, 2, 0, 0};
// In 16.16 pixels a frame. Motion adds a random bit to (kind & 1) * 2, so an object from the right
// (kind 0) gets -1.5 or -0.5 and one from the left 0.5 or 1.5.
constexpr int32_t kBounceSpeeds[4] = {-0x18000, -0x8000, 0x8000, 0x18000};
constexpr int32_t kGravity = -0x4000, kFirstBounce = 0x4C000, kSecondBounce = 0x28000;
constexpr int32_t kKnockHigh = 0x40000, kKnockLow = 0x30000, kRollAway = 0x20000;
constexpr int16_t kLedgeY = 214, kRightStart = 640, kLeftStart = 256, kDropFrom = 416, kDropTo = 480;
constexpr int16_t kBounceLine = 160, kFloor = 40, kWaitY = 256, kGapFar = 256, kGapNear = 24;
constexpr uint8_t kBurstPieces = 7;

int16_t Whole(int32_t v) { return int16_t(v >> 16); }
// Replaces the whole part and keeps the fraction bits: a speed of -0.5 (0xFFFF8000) set to 2
// becomes 2.5, and set to -2 becomes -1.5.
void SetWhole(int32_t& v, int32_t whole) { v = int32_t(uint32_t(whole) << 16 | (uint32_t(v) & 0xFFFF)); }

// Both copies must start equal, since Run takes a difference for a hit. 0 is still alive; only a
// value below 0 breaks the object.
void NewHitPoints(WorkRecord* w) {
  w->vitality = rolling_area(w).vitality_shown = kRollingHitPoints[rand8() & 15];
}

// Moves by the present speed, then returns the accelerated one, so a result below 0 means the top
// is passed: from 4.75 at -0.25 a frame, on the 20th call.
int32_t VerticalStep(WorkRecord* w) {
  RollingArea& a = rolling_area(w);
  w->y += a.fall_speed;
  a.fall_speed += a.fall_accel;
  return a.fall_speed;
}

void ClearHitMemory(WorkRecord* w) {
  w->last_hit_id[0] = w->last_hit_id[1] = w->shot_last_hit_id[0] = w->shot_last_hit_id[1] = 0;
}

void SetUp(WorkRecord* w) {
  w->routine0 = 1;
  w->struck = 0;
  ClearHitMemory(w);
  // Clears vitality_shown too, so it has to come before NewHitPoints.
  rolling_area(w) = RollingArea{};
  rolling_gap(w, 0) = rolling_gap(w, 1) = kGapFar;
  stage_state.rolling_live = 1;
  w->char_tables[kBoxBody1] = &kRollingBody[0][0];
  w->char_tables[kBoxBody2] = &kRollingBody[0][0];
  w->char_tables[kBoxAttack] = &kRollingAttack[0][0];
  w->layer = 1;
  w->facing = 0;
  w->sprite_bank = 2;
  NewHitPoints(w);
}

void StepDraw(WorkRecord* w) {
  anim_step_at(w);
  obj_cull_draw(w);
}

// The break's changes to the fields (also when it rolled off the screen).
void Broken(WorkRecord* w) {
  ++w->routine0;
  w->vitality = rolling_area(w).vitality_shown = 0;
  w->facing = w->sub_index = w->reaction_facing;
  obj_cull_draw(w);
}

void Knock(WorkRecord* w) {
  RollingArea& a = rolling_area(w);
  a.vitality_shown = w->vitality;
  a.fall_accel = kGravity;
  const bool right = w->reaction_facing != 0;
  SetWhole(a.roll_speed, right ? 2 : -2);
  w->facing = right ? 0 : 1;
  // Phases 4 and 5 go back to 4 with a lower hop. Earlier ones enter phase 3 with routine2 at 1,
  // which skips the first bounce's rise.
  if (w->routine1 > 3) {
    w->routine1 = 4;
    a.fall_speed = kKnockLow;
  } else {
    w->routine1 = 3;
    w->routine2 = 1;
    a.fall_speed = kKnockHigh;
  }
  StepDraw(w);
}

void Gaps(WorkRecord* w) {
  for (int side = 0; side < 2; ++side) {
    const PlayerWork& p = player_works[side];
    // A re-armed object stays at active 2, and so counts as far away, until its first bounce
    // passes the top. After that, 100 pixels apart gives a gap of 76.
    if (w->active == 2) {
      rolling_gap(w, side) = kGapFar;
    } else if (p.work.active != 0) {
      const int32_t d = std::abs(p.work.x_int() - w->x_int()) - kGapNear;
      rolling_gap(w, side) = int16_t(d < 0 ? 0 : d);
    }
  }
}

void Waiting(WorkRecord* w) {
  if (rolling_released(w) == 0) return;
  RollingArea& a = rolling_area(w);
  const bool from_right = (effect_state.reveal_counter & 1) != 0;
  w->kind = from_right ? 0 : 1;
  w->set_x_int(from_right ? kRightStart : kLeftStart);
  SetWhole(a.roll_speed, from_right ? -2 : 2);
  w->facing = from_right ? 1 : 0;
  w->set_y_int(kLedgeY);
  w->routine1 = 1;
  NewHitPoints(w);
  w->layer = 1;
  anim_set_at(w, rolling_frame(0));
  obj_cull_draw(w);
}

void Motion(WorkRecord* w) {
  RollingArea& a = rolling_area(w);
  switch (w->routine1) {
    case 0:
      Waiting(w);
      return;
    case 1:
      w->set_x_int(w->x_int() + Whole(a.roll_speed));
      // At 2 pixels a frame the drop starts at 416 when coming from 256, and at 478 when coming
      // from 640, as 480 itself is outside.
      if (w->x_int() >= kDropFrom && w->x_int() < kDropTo) {
        w->routine1 = 2;
        a.fall_speed = 0;
        a.fall_accel = kGravity;
      }
      break;
    case 2:
      w->set_x_int(w->x_int() + Whole(a.roll_speed));
      VerticalStep(w);
      if (w->y_int() < kBounceLine) {
        w->routine1 = 3;
        w->routine3 = 0;
        bounce_signal() = 1;
        a.fall_speed = kFirstBounce;
        a.roll_speed = kBounceSpeeds[(w->kind & 1) * 2 + (rand8() & 1)];
      }
      break;
    case 3:
      w->x += a.roll_speed;
      if (w->routine2 == 0) {
        if (w->routine3 == 2) w->layer = 0;
        else ++w->routine3;
        if (VerticalStep(w) < 0) {
          ++w->routine2;
          w->active = 1;
        }
      } else if (VerticalStep(w) < 0) {
        ++w->routine2;
        if (w->y_int() < kFloor) {
          w->routine1 = 4;
          w->routine2 = 0;
          const bool right = (rand8() & 4) != 0;
          w->facing = right ? 0 : 1;
          a.roll_speed = right ? kRollAway : -kRollAway;
          a.fall_speed = kSecondBounce;
        }
      }
      break;
    case 4:
      w->x += a.roll_speed;
      if (VerticalStep(w) < 0 && w->y_int() < kFloor) {
        w->routine1 = 5;
        anim_set_at(w, rolling_frame(3));
      }
      break;
    case 5:
      if (w->visible == 0) {
        // Rolled off the screen: back to waiting with no burst and no points.
        Broken(w);
        // Broken has moved routine0 to 2; one more makes it 3, past the burst.
        ++w->routine0;
        return;
      }
      w->set_x_int(w->x_int() + Whole(a.roll_speed));
      break;
    default:
      eff::BadRoutine(w, "rolling step", w->routine1, obj16_free);
      return;
  }
  StepDraw(w);
}

void Run(WorkRecord* w) {
  stage_obj_react(w);
  Scratch().stage_work = w;
  stage_obj_run();
  // The break is tested first because a negative vitality also differs from the shown one. A
  // knocked object takes no Motion step that frame.
  if (w->vitality < 0) {
    Broken(w);
  } else if (w->vitality != rolling_area(w).vitality_shown) {
    Knock(w);
  } else {
    Gaps(w);
    Motion(w);
  }
}

void ReArm(WorkRecord* w) {
  bonus_count_down();
  w->routine0 = 1;
  w->routine1 = w->routine2 = 0;
  // Clears the released flag, so phase 0 waits until it is set again.
  w->private_words[0] = w->private_words[1] = 0;
  w->set_y_int(kWaitY);
  w->set_x_int(0);
  w->active = 2;
  w->struck = 0;
  ClearHitMemory(w);
}

WorkRecord* Piece(const WorkRecord* o, int8_t variant) {
  WorkRecord* d = eff::Spawn(kEffFlyingPiece);
  if (d == nullptr) return nullptr;
  d->set_x_int(o->x_int());
  d->set_y_int(o->y_int());
  d->kind = 1;
  d->variant = variant;
  d->sub_index = d->facing = o->facing;
  return d;
}

}  // namespace

void eff_spawn_burst() {
  WorkRecord* w = eff::Current();
  if (Piece(w, 0) != nullptr) {
    // The first failed spawn ends the burst; the state moves on however many pieces were made.
    for (int i = 1; i < kBurstPieces && Piece(w, 1) != nullptr; ++i) {
    }
  }
  ++w->routine0;
}

void bonus_rolling_run() {
  WorkRecord* w = eff::Current();
  switch (w->routine0) {
    case 0: SetUp(w); return;
    case 1: Run(w); return;
    case 2: eff_spawn_burst(); return;
    case 3: ReArm(w); return;
    default: eff::BadRoutine(w, "rolling state", w->routine0, obj16_free); return;
  }
}
