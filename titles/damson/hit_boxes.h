// The boxes of a work's animation frame and their overlap tests: the
// attack box against another work's box, the choice among the three body
// boxes, and what the last test found (the collision result the hit code
// and the debris of struck objects read), with the points of an attack.
#pragma once

#include <cstdint>

#include "titles/damson/standins/work_record.h"

struct PlayerWork;

// The frame bytes that index a work's box tables (0: no box).
enum class BoxKind : uint8_t { kUpper, kMiddle, kLower, kWeak, kAttack, kPush };
inline constexpr int kFrameBoxIndexes = 8;
inline constexpr int kBodyBoxBytes = 4;    // x (signed), y (signed), half-width, half-height
inline constexpr int kAttackBoxBytes = 12;
// Attack box bytes.
inline constexpr int kBoxStrength = 4;
inline constexpr int kBoxHitId = 5;
inline constexpr int kBoxSound = 6;
inline constexpr int kBoxGuardClass = 7;
inline constexpr int kBoxHitLevel = 8;

struct HitResult {
  int16_t centre_x[3], centre_y[3];  // of each body box hit
  int16_t depth[3];                  // each one's vertical overlap, absolute
  uint8_t chosen;                    // the body box chosen, 0-2
  int16_t overlap_x;                 // of the last test, signed
  int16_t mid_x, mid_y;              // half-way between the last two boxes' centres
};
extern HitResult hit_result;

// The work's box of `kind` in its current frame (null: none).
const uint8_t* work_box(const WorkRecord* work, BoxKind kind);
// Whether box `a` of work `wa` overlaps box `b` of work `wb` (both in the
// body-box form: x, y, half-width, half-height); the overlaps and the
// centres recorded.
bool box_overlap(const WorkRecord* wa, const uint8_t* a, const WorkRecord* wb, const uint8_t* b);
// The body boxes of `defender` the attack box overlaps (bit 0 upper, 1
// middle, 2 lower; 0 none); the deepest of them is chosen.
uint32_t body_boxes_hit(const WorkRecord* attacker, const uint8_t* attack, const WorkRecord* defender);
// The read of an attack box's hit id (bit 7 set reads as 1).
inline uint8_t box_hit_id(const uint8_t* attack) {
  return (attack[kBoxHitId] & 0x80) != 0 ? 1 : attack[kBoxHitId];
}
// The score kind of an attack's strength byte for the attacker's version
// (knock-out column when `knock_out`).
int32_t attack_points(const PlayerWork& attacker, uint8_t strength, bool knock_out);
