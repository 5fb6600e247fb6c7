// Stand-in until DAMSON's round flow, objects and effects replace it (the
// object and animation core): the work record (232 bytes) that every effect,
// general and stage-object work is, and the head of each side's PlayerWork,
// with the fields the hit and push checks, the stage-object collisions and the
// effect routines read and write.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

struct WorkRecord {
  uint8_t active;      // 1 active, 2 destroyed
  uint8_t routine;     // index into the routine table
  uint8_t runs;        // how many times a routine ran it
  uint8_t type;
  uint8_t anim_index;  // the animation number
  uint8_t step;
  uint16_t timer;
  uint8_t layer;
  int8_t priority;
  int16_t depth;
  int32_t x, y;        // 16.16
  uint8_t version;     // stamped before each run
  uint8_t visible;
  uint8_t params[2];   // parameter bytes a spawner leaves (stage numbers)
  uint32_t words[3];   // private words (character, 0, colour)
  pf::Ptr32<void> owner;
  uint8_t done_flag;   // the round flow's byte
  uint8_t facing;      // 0 faces left, 1 faces right
  uint8_t direction;
  uint8_t sprite_bank;
  uint8_t state, sub_state, state3;  // the routine-number bytes 1-3
  int8_t sub_type;
  int16_t vitality;
  uint8_t hit_level;
  uint8_t reaction;
  uint8_t guard;
  uint8_t reaction_facing;
  uint8_t hit_pause;   // hit-stop frames
  uint8_t draw_kind;   // 8 for effect works
  uint8_t palette_override;
  int8_t sub_routine;  // a stage object's debris sub-routine (1-14)
  int16_t palette;
  int16_t frame_timer, frame_attr;
  // The current animation frame record (24 bytes: bytes 8-13 the box
  // indexes, 17 the guard type, 18 crouching, 21 the damage-factor class).
  pf::Ptr32<const uint8_t> frame;
  uint8_t timer_a, timer_b;
  uint8_t side;
  uint8_t struck;      // a stage object's struck flag
  int16_t speed_x, speed_y, accel_x, accel_y;  // 8.8
  // The box tables the frame's indexes select from (index 0: no box):
  // body boxes 1-3 and the weak-point box (4 bytes a record), the attack
  // box (12 bytes) and the push box (4 bytes).
  pf::Ptr32<const uint8_t> body_boxes[3];
  pf::Ptr32<const uint8_t> weak_boxes;
  pf::Ptr32<const uint8_t> attack_boxes;
  pf::Ptr32<const uint8_t> push_boxes;
  // A stage object's vitality per body box.
  int16_t box_vitality[3];
  // A stage object's last hit id per side: of the fighters, of their shots.
  uint8_t last_hit_id[2];
  uint8_t shot_last_hit_id[2];
  uint8_t break_count;  // 0-14
  uint8_t spare0;
  uint8_t private_words[32];
  uint8_t reserved[232 - 148];
};
static_assert(sizeof(WorkRecord) == 232);
static_assert(offsetof(WorkRecord, x) == 12);
static_assert(offsetof(WorkRecord, done_flag) == 40);
static_assert(offsetof(WorkRecord, frame) == 64);
static_assert(offsetof(WorkRecord, body_boxes) == 80);
static_assert(offsetof(WorkRecord, private_words) == 116);
