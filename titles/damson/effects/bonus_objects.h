// The bonus stages' objects: the lists stages 12-14 spawn, the large target
// of stage 12 (a main work and four linked parts, worn down through sixteen
// damage pictures), the rolling objects of stage 13, the stacked objects
// and their flames of stage 14 with the stage's frame hook, and the
// fighters' bodily contact with them (standing on, pushed aside, bumping
// their heads).
//
// Every bonus object keeps the stage objects' common fields for what the
// hit code reads and writes (effects/stage_objects.h): the hit memory is
// `last_hit_id` and `shot_last_hit_id`, the target's zone counters are
// `box_vitality[0]` (zone A) and `[1]` (zone B), the hit points `vitality`,
// `hit_from` the `reaction_facing`, `hit_stop` its own, a stacked
// object's `falling` the `struck` byte; each kind's own fields lie in its
// per-routine area (the structs below).
#pragma once

#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/work_record.h"

// The stage routines of the bonus stages; the last work spawned, or null
// when a pool ran out before the list's end.
void* bonus12_spawn();
void* bonus13_spawn();
void* bonus14_spawn();
struct SpawnRecord;
// Stage 12, 13 or 14's list (null for any other stage).
const SpawnRecord* bonus_spawn_list(int32_t stage);

// General-work rows 4 (flame), 5 (stacked object), 6 (the large target and
// its parts), 9 (rolling object); row 8 is obj_routine_none.
void bonus_flame_run();
void bonus_stack_run();
void bonus_target_run();
void bonus_rolling_run();
// Effect row 167: the stage-14 frame hook.
void eff_bonus14_hook();
// A broken rolling object's debris: up to seven pieces of routine 61 at
// the current work, which then moves on to its re-arm.
void eff_spawn_burst();

// The large target's own fields.
struct TargetArea {
  int16_t hits_a_seen, hits_b_seen;
  uint8_t riders;       // bit 0 side 0 stands on it, bit 1 side 1
  uint8_t damage_step;  // 0-15
  uint8_t damage_base;  // 0, or 3 from zone B's first break until phase 1
};
TargetArea& target_area(WorkRecord* w);
// The hit-count table the zones are filled from.
extern const int8_t kTargetHitCounts[16];

// A rolling object's own fields (its `released` flag is the half-word the
// stage manager sets at the start of its private words; its gaps to the
// fighters are the stage state's distances that the fighters' frame reads,
// a row per object).
struct RollingArea {
  int16_t vitality_shown;
  int16_t spare;
  int32_t fall_speed, fall_accel, roll_speed;  // 16.16, up and right positive
};
RollingArea& rolling_area(WorkRecord* w);
uint16_t rolling_released(const WorkRecord* w);
int16_t& rolling_gap(const WorkRecord* w, int side);

// A stacked object's own fields (its contact bytes, one a side, are the
// first two of its private words, which the stage manager hands to the
// fighters' push).
struct StackArea {
  int16_t vitality_shown;
  uint8_t bounces_left;
  uint8_t ready;
  uint8_t has_flame;
  uint8_t flame_step;  // a flame's place in its size sequence
  uint8_t spare[2];
  pf::Ptr32<WorkRecord> support_a, support_b, flame;
};
StackArea& stack_area(WorkRecord* w);
inline uint8_t& contact_side(WorkRecord* w, int side) { return w->private_words[side & 1]; }

// The stage's globals, on the effect family's fields that serve them.
uint8_t& target_wrecked();   // set at damage step 15: new shakes end at once
int8_t& objects_left();      // stage 14's objects still standing
uint8_t& bounce_signal();    // a rolling object's first bounce restarts the sign

// The fighters' contact with the object in cur_effect.
int32_t target_contact(PlayerWork& p);
void stage_obj_player_hit(PlayerWork& p);
void stack_contact_both();
void stage_obj_near_check(PlayerWork& p);
void near_check_both();
void plr_object_latches(PlayerWork& p);

// The objects' 24-byte frame records: the target's picture i (0-15) for
// the main work (part 0) and parts 1-4; the rolling object's entries 0-3;
// the stacked object's damage pictures (its record steps through them);
// the flame's sizes 0-3 (0 none).
const uint8_t* target_frame(int32_t part, int32_t picture);
const uint8_t* rolling_frame(int32_t entry);
const uint8_t* stack_frame();
const uint8_t* flame_frame(int32_t size);
// The box tables of the objects' graphics descriptors.
extern const uint8_t kTargetZoneA[2][4], kTargetZoneB[2][4];
extern const uint8_t kRollingBody[2][4], kStackBody[2][4], kFlameBody[2][4];
extern const uint8_t kFlameAttack[2][12], kStackAttack[2][12], kRollingAttack[2][12];
