// The game's fixed scratch work block: 768 bytes at offset 0x2000 of the
// console's scratchpad, where the hot code reaches its cursors and current
// works with one load: the draw registers, the current works, the flow's
// start; the player control keeps its routine slots in the rest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/memory_map.h"
#include "platform/ptr32.h"
#include "titles/damson/player/routine_slots.h"

struct WorkRecord;
struct PlayerWork;

// The draw registers (every drawing routine's shared state) come first,
// then the current works and the frame's other values.
struct ScratchWork {
  pf::Ptr32<uint8_t> area;            // base of the current DrawArea
  pf::Ptr32<uint8_t> prim_cursor;     // next free byte of the general packet space
  pf::Ptr32<uint8_t> head_cursor;     // next free texture-page packet of the sprite runs
  pf::Ptr32<uint8_t> sprite_cursor;   // next free 16 x 16 sprite packet
  pf::Ptr32<uint8_t> head_limit;      // the last texture-page packet
  pf::Ptr32<uint8_t> sprite_limit;    // the last sprite packet
  pf::Ptr32<uint8_t> chain_head;      // first packet of the chain being built
  pf::Ptr32<uint8_t> data_arena;
  int32_t ofs_x;   // screen offsets added to every position
  int32_t ofs_y;
  int32_t ofs_y2;
  uint8_t ot_depth;  // the sprite ordering table's entry for what is drawn next
  int8_t attr;       // draw attribute: bit 0 horizontal flip, bit 1 vertical flip
  uint8_t rotate;    // 1 while the work is drawn turned
  uint8_t cell_cols; // cells per row of the frame being drawn
  uint8_t decode_mode;  // the pattern decoder's: bit 0 mirrored
  pf::Ptr32<uint8_t> shadow_pattern;  // the fighters' shadow pattern
  int16_t shake_y;  // the view shake's vertical offset of the background
  int16_t cell_code;  // video-memory cell of the current pattern
  pf::Ptr32<WorkRecord> stage_work;  // the stage object being run
  pf::Ptr32<WorkRecord> cur_work;    // the fighter being run
  pf::Ptr32<WorkRecord> cur_shot;    // the shot being run
  pf::Ptr32<WorkRecord> cur_effect;  // the effect, screen work or object being run
  pf::Ptr32<WorkRecord> draw_work;   // the work being drawn
  pf::Ptr32<const uint8_t> cur_frame;     // its frame record
  pf::Ptr32<const uint8_t> mask_cursor;   // the next cell-mask word
  pf::Ptr32<const uint8_t> bank;          // the current frame bank
  pf::Ptr32<uint8_t> pattern_cursor;      // next free byte of the pattern buffer
  pf::Ptr32<const uint8_t> mosaic_table;  // the fighters' tile-mosaic table
  int16_t pen_x, pen_y;  // position of the next cell
  int16_t scr_x, scr_y;  // screen position of the work
  int16_t rot_x, rot_y;  // turned position of the current cell
  SideRoutineSlots side_slots[2];  // each side's routine and data slots
  // The shot routines by a shot work's routine_no, installed by the
  // characters' inits.
  pf::Ptr32<const void> shot_routines[16];
  uint8_t reserved1[0x23C - 464];
  int32_t flow_started;  // bit 0: the flow entry has run once
  uint8_t reserved2[0x270 - 0x240];
  // Set (nothing of the game sets it yet): ASPEN's game loop leaves after
  // the game tasks' frame and starts again from the game's initialisation.
  int32_t reset_request;
  uint8_t reserved3[768 - 0x274];
};
static_assert(sizeof(ScratchWork) == 768);
static_assert(offsetof(ScratchWork, cur_work) == 64 && offsetof(ScratchWork, rot_y) == 110);
static_assert(offsetof(ScratchWork, side_slots) == 112 && offsetof(ScratchWork, shot_routines) == 400);
static_assert(offsetof(ScratchWork, flow_started) == 0x23C && offsetof(ScratchWork, reset_request) == 0x270);

inline constexpr uint32_t kScratchWorkOffset = 0x2000;
inline ScratchWork& Scratch() {
  return *reinterpret_cast<ScratchWork*>(pf::Scratchpad() + kScratchWorkOffset);
}

// Both sides' routine slots.
inline SideRoutineSlots* side_routine_slots() { return Scratch().side_slots; }
