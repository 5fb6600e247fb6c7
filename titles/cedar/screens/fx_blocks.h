// The effect work blocks the scenes animate their actors in: 48 records of
// 64 bytes at work RAM +0x1a72..+0x2671 (over pool A's first 24 objects),
// each run by the routine its type byte selects. 32-bit fields are stored
// low half first.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

inline constexpr uint32_t kWrFxBlocks = 0x1a72, kFxBlockBytes = 64, kFxBlockCount = 48;
inline constexpr uint8_t kFxTypes = 22;

enum : uint32_t {
  kFxActive = 0,      // 0 free; 1, 128 or 129 (bits 7 and 0 the frame's form)
  kFxVisible = 1,     // set by the draw step inside the type's window
  kFxState = 2,       // 0 set-up, 2 run, 4 or 6 end
  kFxSub = 3,         // the run state's sub-state
  kFxPhase = 4,
  kFxX = 6,           // 16.16, the integer word at +8
  kFxY = 10,          // 16.16, the integer word at +12; y grows upward
  kFxAnim = 14,       // 32-bit: the next frame record
  kFxFrame = 18,      // 32-bit: the current frame record
  kFxTimer = 22,      // word: frames until the next record
  kFxPairs = 24,      // 32-bit: the table of (dx, dy) word pairs
  kFxPair = 29,       // pair number, also the block's own animation number
  kFxVariant = 30,
  kFxType = 31,
  kFxPalette = 32,    // low 5 bits: the palette while +34 is not 0
  kFxPaletteOn = 34,
  kFxList = 35,       // draw list: 0-1 list 1, 2-3 list 2, 4-5 list 3, 6-7 list 4
};

// A type's visibility window: inside when x - scroll x + x offset is at
// most the x span, and so for y, both unsigned 16-bit.
struct CedarFxWindow {
  uint16_t x_offset, x_span, y_offset, y_span;
};
const CedarFxWindow& cedar_fx_window(uint8_t type);

// A frame record of ours: its duration word, then the 32-bit address of
// its tile list; a word with bit 15 set instead is a jump by that signed
// word from its own address.
inline constexpr uint32_t kFxRecordBytes = 6;

// The blocks on draw list k (0-3) since the last cedar_blocks_init or
// sprite build, in the order they were added; the builder empties them.
uint32_t cedar_fx_list_count(int k);
uint32_t cedar_fx_list_block(int k, uint32_t i);
void cedar_fx_lists_clear();

// The routines of the block types, by type (6, 7 and 8 one routine); each
// is called with a5 = its block, d0 = its type and a0 = its own address,
// and leaves a5 and d7 as they were.
void cedar_fx_leader_jump();
void cedar_fx_hop_then_task();
void cedar_fx_follower_bob();
void cedar_fx_follower_flip();
void cedar_fx_stepper_rumble();
void cedar_fx_stage_marker();
void cedar_fx_countdown();
void cedar_fx_still_pair();
void cedar_fx_countdown_digit();
void cedar_fx_path_trio();
void cedar_fx_oneshot();
void cedar_fx_walk_then_wait();
void cedar_fx_sway_rise();
void cedar_fx_runner_exit();
void cedar_fx_launch_orbit();
void cedar_fx_drift_left();
void cedar_fx_waiter_wake();
void cedar_fx_companion();
void cedar_fx_script_walker();
void cedar_fx_still();
extern const CedarRoutine cedar_fx_routines[kFxTypes];
// One pass over the 48 blocks in address order (a5 the block, d7.w the
// blocks still to come): an active block's routine by its type from
// `routines` (cedar_fx_run_all: cedar_fx_routines); a type past the table
// is not run, said once for the block.
void cedar_fx_run_table(const CedarRoutine* routines);

// What the types share: animation n of `table` started
// (cedar_fx_anim_set); the animation at `anim` started directly (+14/+16,
// the frame timer 1, a tick); a block taken for a spawn with +0 `active`,
// its type and place (the block, a5 kept; 0 when none is free, and the
// spawner goes on as if it had spawned).
void cedar_fx_start(uint32_t table, uint8_t n);
void cedar_fx_start_at(uint32_t anim);
uint32_t cedar_fx_spawn(uint8_t active, uint8_t type, int32_t x, int32_t y);
// The integer words of a block's place.
inline int16_t cedar_fx_x(uint32_t b) { return int16_t(rd16(b + kFxX + 2)); }
inline int16_t cedar_fx_y(uint32_t b) { return int16_t(rd16(b + kFxY + 2)); }
inline void cedar_fx_set_x(uint32_t b, int32_t x) { wr16(b + kFxX + 2, uint16_t(x)); }
inline void cedar_fx_set_y(uint32_t b, int32_t y) { wr16(b + kFxY + 2, uint16_t(y)); }
// A byte timer's step: true when it has run out.
inline bool cedar_fx_count_down(uint32_t at) {
  wr8(at, rd8(at) - 1u);
  return rd8(at) == 0;
}
inline bool cedar_fx_count_down16(uint32_t at) {
  wr16(at, uint16_t(rd16(at) - 1u));
  return rd16(at) == 0;
}

// The shape every type's routine shares, by the state byte +2: 0-1 the
// set-up step, 2-3 the run step, 4-7 the end (the block freed), other
// values nothing.
void cedar_fx_by_state(CedarRoutine setup, CedarRoutine run);
