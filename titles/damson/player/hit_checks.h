// The fight's hit and push checks: each frame both fighters' attack boxes
// against the other's body, the shots against the other side's shot or
// fighter, and the push that keeps the two bodies apart. A hit runs the
// damage (strength, random addition, defence, handicap, low vitality,
// guard), writes the defender's reaction, sparks, sounds and the score.
#pragma once

#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"
#include <cstdint>

#include "titles/damson/work/work_record.h"

// What the last overlap test found, kept between the steps of one check.
struct CollisionResult {
  int16_t centre_x[3], centre_y[3];  // per body box hit: half-way between the centres
  int16_t depth[3];                  // per body box hit: the vertical overlap's depth
  uint8_t chosen;                    // 0 upper, 1 middle, 2 lower
  uint8_t counter_hit;               // the weak point was struck too
  int16_t overlap_x;                 // signed horizontal overlap of the last test
  int16_t overlap_y;
  int16_t mid_x, mid_y;
};
extern CollisionResult collision_result;
// Set while the hit being tested is a chip hit (its damage a quarter, at
// least 1); a match's start clears it.
extern uint8_t hit_reduced;

// Box records: a body, weak-point or push box (4 bytes: x signed, y, half
// width, half height) and an attack box (12 bytes).
enum : int { kAtkX, kAtkY, kAtkHalfW, kAtkHalfH, kAtkStrength, kAtkHitId, kAtkSound, kAtkGuardClass, kAtkHitLevel,
             kAtkRandomHigh, kAtkRandomLow, kAtkKind };
// The box of a kind (0-2 body, 3 weak point, 4 attack, 5 push) the work's
// current frame names; null when it names none.
const uint8_t* work_box(const WorkRecord& w, int32_t kind);
// Box a of work wa (an attack or push box) against box b of work wb;
// writes the overlaps and the centres' midpoint into collision_result.
bool box_overlap(const WorkRecord& wa, const uint8_t* a, const WorkRecord& wb, const uint8_t* b);
// The attack box against the body boxes of the work: the chosen box
// (deepest vertical overlap, ties to the upper box), -1 for none.
int32_t body_box_choose(const WorkRecord& attacker, const uint8_t* attack, const WorkRecord& body);

// A hit's spark effect (routine 32, or 35 for the second) at the midpoint
// of the last overlap; null when the pool is full.
WorkRecord* hit_spark(uint8_t routine, uint8_t type, uint8_t facing, uint8_t layer);

// In game mode 1, value x 16 / the defender's side's handicap factor.
int32_t handicap_scale(const PlayerWork& defender, int32_t value);

void plr_attack_check_both();
void plr_attack_check(PlayerWork& attacker, PlayerWork& defender);
// A shot work (owner: its side's PlayerWork) against the other side's shot
// or, on the other frames, its fighter.
void shot_collide(WorkRecord* shot);
void shot_vs_shot(WorkRecord* shot);
void shot_hit_opponent(WorkRecord* shot);
void plr_push_check();
