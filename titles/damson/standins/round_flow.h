// Stand-in until DAMSON's round flow, objects and effects replace it and
// round_flow.cpp: the game record and the round and screen
// flags the screens and loaders read, the effect and auxiliary works, the
// random generator and the game's sound calls, keeping the contracts the
// rest of the program relies on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "portlayer/prim.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

// ---- The port's bytes ------------------------------------------------------------------

struct PortFlags {
  uint8_t display_keep;  // 1: a finished fade-out leaves the display on
  uint8_t border_off;    // 1: the frame end links no border rectangles
  uint8_t fading_wait;   // a task waits for a fade-out to end
};

extern PortFlags port_flags;

// ---- The screen's kind ------------------------------------------------------------------------

struct DisplayLayers {
  uint16_t screen_mode;  // the screen's kind (8 while a screen changes)
  int16_t screen_offsets[2];  // the two screen offset words (the attract's start: 0 and 256)
};
extern DisplayLayers display_layers;

// ---- The game world and its screens ------------------------------------------------------------


// The UI overlay images' frame: none here.
void ui_overlay_update();

