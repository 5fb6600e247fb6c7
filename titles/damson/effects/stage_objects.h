// Stage objects the fighters strike (a car to wreck, barrels and crates to
// break) or that strike the fighters: the attacks and shots tested against
// an object, its vitality and breaking counted and scored, and an object's
// own attack on a fighter.
#pragma once

#include <array>
#include <cstdint>

#include "titles/damson/work/work_record.h"

// The object's class by its routine byte (16 entries; -1 none).
inline constexpr int kObjectClasses = 16;
int32_t stage_obj_class(uint8_t routine);
// The bonus kinds of the 1st to the 15th broken box.
extern const std::array<uint8_t, 15> kBreakBonus;

// Once a frame for the current stage work (the scratch work's pointer).
void stage_obj_run();
// A flying object's meeting with the fighters, by its routine's reaction;
// 0 when it has none.
int32_t stage_obj_react(WorkRecord* work);

// The hit and the broken effect of a class-2 object (a stacked object of
// bonus stage 14, which notices its hits itself): nothing beyond counting
// the calls, so no second sound and no second hit point.
struct ObjectEffects {
  int32_t hits;
  int32_t broken;
};
extern ObjectEffects object_effects;
void obj_hit_effect(WorkRecord* work);
void obj_broken_effect(WorkRecord* work);
