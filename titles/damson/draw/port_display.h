// The port's display bytes and the screen's kind, which the screens, the
// fades and the frame end read, and the frame's update of the UI overlay
// images (none in this port).
#pragma once

#include <cstdint>

struct PortFlags {
  uint8_t display_keep;  // 1: a finished fade-out leaves the display on
  uint8_t border_off;    // 1: the frame end links no border rectangles
  uint8_t fading_wait;   // a task waits for a fade-out to end
};

extern PortFlags port_flags;

struct DisplayLayers {
  uint16_t screen_mode;  // the screen's kind (8 while a screen changes)
  int16_t screen_offsets[2];  // the two screen offset words (the attract's start: 0 and 256)
};
extern DisplayLayers display_layers;

// The UI overlay images' frame: none here.
void ui_overlay_update();
