// Helpers of DAMSON's screens outside the fights: the brightness ramp of the
// still pictures, the layout of background layer 2 behind the option and
// card screens, and the auxiliary works that animate palettes.
#pragma once

#include <cstdint>
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"


struct Brightness {
  int16_t level;  // 0 dark, 128 normal, 255 full
  int16_t goal;
  int16_t step;
  int8_t last_target;
};
extern Brightness brightness;

// Moves the brightness toward -1 dark, 0 normal, 1 full at `speed` (0 stops
// the ramp); the low byte of the step taken.
uint8_t screen_bright_ramp(int32_t target, int32_t speed);

// Wraps layer 2's y scroll and places its 192 tiles.
void bg_layer2_layout_wrap_at(int32_t height);

// The palette-cycle definitions and the colour-set scripts.
struct PaletteCycle {
  uint8_t loop_mode;  // 255 play once, 0 loop
  uint8_t bank;       // a unit of 512 colours
  uint8_t frame_time;
  uint8_t slot;       // 16-colour palette within the bank
  const uint8_t* script;  // source palette numbers, ended by a byte with bit 7
};
inline constexpr int kPaletteCycleCount = 29;
extern const PaletteCycle kPaletteCycles[kPaletteCycleCount];

struct ColourSetRecord {
  uint16_t frames;  // 0: a jump to `list`'s record
  uint16_t pad;
  pf::Ptr32<const void> list;
};
static_assert(sizeof(ColourSetRecord) == 8);
inline constexpr int kColourSetScripts = 7;
const ColourSetRecord* colour_set_script(int32_t index);

// Runs every active auxiliary work through its routine.
void aux_works_run();
// Takes a free auxiliary work for routine `routine` of animation `type`
// (null when all are busy).
AuxWork* aux_work_spawn(uint8_t routine, uint8_t type);
