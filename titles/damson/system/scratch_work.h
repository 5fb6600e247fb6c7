// The game's fixed scratch work block: 768 bytes at offset 0x2000 of the
// console's scratchpad, where the hot code reaches its cursors and current
// works with one load. The fields named here are the frame's (draw cursors,
// screen origin, flow start); the round flow and the player control keep
// their current-work pointers and routine slots in the rest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/memory_map.h"
#include "platform/ptr32.h"

struct WorkRecord;

struct ScratchWork {
  pf::Ptr32<uint8_t> draw_area;          // base of the current DrawArea
  pf::Ptr32<uint8_t> prim_cursor;        // general primitives
  pf::Ptr32<uint8_t> obj_mode_cursor;    // draw-mode packets of the object sprites
  pf::Ptr32<uint8_t> obj_sprite_cursor;  // object sprite packets
  pf::Ptr32<uint8_t> obj_mode_limit;     // the object emitter stops past these
  pf::Ptr32<uint8_t> obj_sprite_limit;
  pf::Ptr32<uint8_t> chain_start;        // first packet of the chain being built
  pf::Ptr32<uint8_t> data_arena;
  int32_t scr_origin_x;  // added to every emitted primitive
  int32_t scr_origin_y;
  int32_t scr_y_extra;
  uint8_t chain_depth;  // the 13-entry table's entry the chain goes into
  uint8_t reserved0[3];
  pf::Ptr32<uint8_t> shadow_pattern;  // the fighters' shadow pattern
  int16_t shake_y;  // the view shake's vertical offset of the background
  uint8_t reserved_shake[2];
  pf::Ptr32<WorkRecord> stage_work;  // the stage object being run
  uint8_t reserved1[0x23C - 60];
  int32_t flow_started;  // bit 0: the flow entry has run once
  uint8_t reserved2[0x270 - 0x240];
  // Set (nothing of the game sets it yet): ASPEN's game loop leaves after
  // the game tasks' frame and starts again from the game's initialisation.
  int32_t reset_request;
  uint8_t reserved3[768 - 0x274];
};
static_assert(sizeof(ScratchWork) == 768);
static_assert(offsetof(ScratchWork, flow_started) == 0x23C && offsetof(ScratchWork, reset_request) == 0x270);

inline constexpr uint32_t kScratchWorkOffset = 0x2000;
inline ScratchWork& Scratch() {
  return *reinterpret_cast<ScratchWork*>(pf::Scratchpad() + kScratchWorkOffset);
}
