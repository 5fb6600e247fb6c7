// The version selection's panels: three labelled items on turning panels
// that slide in, the chosen item's label highlighted with a blinking
// override, then slid back or taken away when the choice is made. The
// screen's flow owns the cursor and the steps (flow_state.step0, the cursor
// handed over in flow_state.timer1); this runs the step of each frame.
#pragma once

#include <cstdint>

// Screen steps (flow_state.step0).
enum ModeStep : uint16_t {
  kModeSetup = 0,
  kModeArrive = 1,
  kModeChoosing = 2,
  kModeChosen = 3,
  kModeLeave = 4,
  kModeSlideOut = 5,
  kModeIdle = 6,
};

struct ModePanels {
  uint8_t mode_cursor;  // the flow's cursor as hud_state_save last took it
  uint8_t blink;        // shared by the highlighted item
  uint8_t blink_cursor;  // the cursor the blink last followed
};
extern ModePanels mode_panels;

inline constexpr uint8_t kModeRoutine = 151;
inline constexpr int kModeLabelEntries = 50;  // text entries a kind's label may use
inline constexpr uint8_t kModeLabelPlain = 19, kModeLabelHighlight = 3;

// The step routine of flow_state.step0: 0 set-up, 1-5 a frame, 6 nothing.
void mode_screen_run();
void hud_state_save();
void eff_run_routine151();
void mode_panels_setup();
void mode_panels_frame();
void eff_routine151_run();
// Writes the label's bytes (up to a 255) as glyphs 8 pixels apart from
// entry slot x 50 on, at most 50 of them; the texture-page word.
uint16_t mode_label_put(int32_t x, int32_t y, int32_t slot, uint8_t palette, const uint8_t* label);
