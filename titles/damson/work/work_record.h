// The works: the fixed-layout record of everything that moves in the fight
// (effects, general works, shots, stage objects), the two fighters' larger
// records that begin with the same head, and the short records of the small
// and auxiliary works, which hold the head alone and a few private fields.
//
// Positions are 16.16 fixed point with y growing upward; velocities and
// accelerations 8.8 pixels a frame. Pointers are 32-bit (the records are laid
// out byte for byte, as the drawing and the fighters' code read them).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

struct WorkRecord;

// The head every work begins with, up to and including `owner` (104 bytes).
// `x_int` and `y_int` are the whole-pixel halves of `x` and `y`; `timer` the
// upper byte of `timer16` (a routine uses one or the other).
#define DAMSON_WORK_HEAD                                                                      \
  uint32_t reserved;                                                                          \
  uint16_t pattern;       /* the current frame's pattern number */                            \
  uint8_t frame_changed;  /* 1 when a new frame was loaded: the drawing uploads it */         \
  uint8_t sprite_bank;    /* bits 0-6 the bank, bit 7 drawn with its attached parts */        \
  /* per-character tables of a fighter, a stage object's box tables: body boxes 1-3, */       \
  /* the weak point, the attack and the push box */                                           \
  pf::Ptr32<const uint8_t> char_tables[6];                                                    \
  uint8_t flag20;                                                                             \
  uint8_t spare21[3];                                                                         \
  pf::Ptr32<WorkRecord> attached[4]; /* two drawn before a fighter, two after it */           \
  int16_t scale;          /* drawn at (16 + scale) / 16 when non-zero */                      \
  int16_t angle;          /* low byte: 256 steps a turn */                                    \
  uint8_t active;         /* the pool takes a slot whose active is 0 */                       \
  uint8_t visible;        /* put on a draw list this frame */                                 \
  uint8_t routine0, routine1, routine2, routine3;                                             \
  uint8_t spare3e[2];                                                                         \
  int32_t x, y;                                                                               \
  int16_t depth;          /* non-zero: the line whose line-scrolled x places the work */      \
  uint8_t layer;          /* draw list: 0-7 effects, 0-1 general works, 0 shots */            \
  uint8_t sub_index;                                                                          \
  uint8_t facing;         /* 1 mirrors the sprite and the facing-relative pad bits */         \
  uint8_t palette_override;                                                                   \
  int16_t frame_attr;     /* negative: the next frame is reached by a jump */                 \
  int16_t palette;                                                                            \
  uint16_t frame_timer;                                                                       \
  pf::Ptr32<const uint8_t> frame_ptr;                                                         \
  uint16_t timer16;                                                                           \
  uint8_t routine_no;     /* an effect's row of the routine table */                          \
  uint8_t kind;                                                                               \
  int8_t variant;                                                                             \
  uint8_t draw_kind;      /* fixed per pool */                                                \
  uint8_t spare5e;                                                                            \
  uint8_t spare5f;                                                                            \
  uint8_t camera;         /* 255 fixed to the screen, 0-2 a background layer */               \
  uint8_t line_scroll;                                                                        \
  uint8_t spare62[2];                                                                         \
  pf::Ptr32<WorkRecord> owner;                                                                \
                                                                                              \
  int16_t x_int() const { return int16_t(uint32_t(x) >> 16); }                               \
  int16_t y_int() const { return int16_t(uint32_t(y) >> 16); }                               \
  void set_x_int(int32_t v) { x = int32_t(uint32_t(v) << 16 | (uint32_t(x) & 0xFFFF)); }      \
  void set_y_int(int32_t v) { y = int32_t(uint32_t(v) << 16 | (uint32_t(y) & 0xFFFF)); }      \
  uint8_t timer() const { return uint8_t(timer16 >> 8); }                                     \
  void set_timer(uint32_t v) { timer16 = uint16_t((timer16 & 0xFF) | (v & 0xFF) << 8); }

// Offsets of the head's fields that the drawing and the fighters' code read.
#define DAMSON_WORK_HEAD_CHECKS(T)                                                           \
  static_assert(offsetof(T, pattern) == 4 && offsetof(T, sprite_bank) == 7);                 \
  static_assert(offsetof(T, char_tables) == 8 && offsetof(T, flag20) == 32);                 \
  static_assert(offsetof(T, attached) == 36 && offsetof(T, scale) == 52);                    \
  static_assert(offsetof(T, active) == 56 && offsetof(T, routine0) == 58);                   \
  static_assert(offsetof(T, x) == 64 && offsetof(T, depth) == 72 && offsetof(T, layer) == 74); \
  static_assert(offsetof(T, facing) == 76 && offsetof(T, palette) == 80);                    \
  static_assert(offsetof(T, frame_ptr) == 84 && offsetof(T, timer16) == 88);                 \
  static_assert(offsetof(T, routine_no) == 90 && offsetof(T, draw_kind) == 93);              \
  static_assert(offsetof(T, spare5f) == 0x5F && offsetof(T, camera) == 96);                  \
  static_assert(offsetof(T, owner) == 100)

// Which of a stage object's or fighter's char_tables is which box table.
enum : int { kBoxBody1, kBoxBody2, kBoxBody3, kBoxWeak, kBoxAttack, kBoxPush };

inline constexpr uint32_t kWorkRecordBytes = 232;
inline constexpr uint32_t kWorkHeadBytes = 104;

struct WorkRecord {
  DAMSON_WORK_HEAD
  // Fields of the routines that own them. A fighter's head and the stage
  // objects: vitality, the hit they took and their reaction; a stage
  // object's vitality per body box, last hit ids per side (of the fighters,
  // of their shots), struck flag, break count and debris sub-routine.
  int16_t vitality;
  uint8_t hit_level;
  uint8_t reaction;
  uint8_t guard;
  uint8_t reaction_facing;
  uint8_t hit_stop;         // hit-stop frames
  uint8_t struck;
  int16_t box_vitality[3];
  uint8_t last_hit_id[2];
  uint8_t shot_last_hit_id[2];
  uint8_t break_count;        // 0-14
  int8_t sub_routine;         // a stage object's debris sub-routine (1-14)
  uint8_t timer_a, timer_b;
  uint8_t side;
  uint8_t direction;
  uint8_t done_flag;          // the round flow's byte
  uint8_t runs;               // how many times a runner ran the work (a count for the tests)
  uint8_t params[2];          // bytes a spawner leaves (stage numbers)
  pf::Ptr32<const int16_t> offset_table;  // (dx, dy) pairs of obj_add_offset
  int16_t vx, vy;             // 8.8
  int16_t ax, ay;             // 8.8, taken off vx and vy by each accelerated move
  uint8_t threat;             // a shot the computer opponent reacts to
  uint8_t spare91[2];
  int8_t version;             // FighterVersion: a fighter's own; an effect's stamped each frame
  int16_t spare94;            // an x draw adjustment
  uint8_t free_flags[2];      // the first: the drawing's ground-offset flag
  pf::Ptr32<const uint8_t> sprite_data;  // the sprite-slot frame's tile block
  // The per-routine area.
  uint32_t words[3];          // private words (character, 0, colour)
  uint8_t private_words[32];
  uint8_t routine_area[32];
};
static_assert(sizeof(WorkRecord) == kWorkRecordBytes);
DAMSON_WORK_HEAD_CHECKS(WorkRecord);
static_assert(offsetof(WorkRecord, vitality) == kWorkHeadBytes);
static_assert(offsetof(WorkRecord, offset_table) == 132 && offsetof(WorkRecord, vx) == 136);
static_assert(offsetof(WorkRecord, version) == 0x93 && offsetof(WorkRecord, spare94) == 0x94);
static_assert(offsetof(WorkRecord, free_flags) == 150 && offsetof(WorkRecord, sprite_data) == 152);

// A small work: the head alone.
struct SmallWork {
  DAMSON_WORK_HEAD
};
static_assert(sizeof(SmallWork) == kWorkHeadBytes);
DAMSON_WORK_HEAD_CHECKS(SmallWork);

// An auxiliary work (128 bytes): the head and the private fields of the
// auxiliary routines (a palette animation's frame time, countdown, loop mode,
// bank, slot, script position and frame; its script, destination and source).
struct AuxWork {
  DAMSON_WORK_HEAD
  uint8_t frame_time;
  uint8_t countdown;
  uint8_t loop_mode;
  uint8_t bank;
  uint8_t slot;
  uint8_t position;
  uint8_t frame;
  uint8_t reserved1;
  int16_t countdown16;
  uint8_t reserved2[2];
  pf::Ptr32<const uint8_t> script;  // frame script, or colour-set script
  pf::Ptr32<uint16_t> destination;
  pf::Ptr32<const uint16_t> source;
};
static_assert(sizeof(AuxWork) == 128);
DAMSON_WORK_HEAD_CHECKS(AuxWork);

// A side's fighter set.
enum FighterVersion : uint32_t { kVersionNormal = 0, kVersionAspen = 1, kVersionDamson = 2 };
