// The title's and the attract screens' works, which the game's manager
// leaves still (their rows are empty) and the screens' own runners run
// (system/resets.h): the logo pieces (18) turning or shrinking into place,
// the flashing label (41), the logo's build-up (47), the animated strip
// pieces (48), the zooming logo (85), the flashing attract logo (86) and the
// letter strip (112), with the title state they and the screens share.
#pragma once

#include <cstdint>

// The title state the works and the screens share (the stage state's
// effects_signal is the title's step flag; the letter phase is the game
// state's title_effect_state: 0 waiting, 1 the letters slide, 2 they end).
struct TitleWorksState {
  int8_t logo_phase;  // routine 47 type 0's: 0, 1, then -1
  uint16_t logo_counter;
  uint8_t sparkle_mode;  // 0 none, 1 shown at the position, 2 ended
  int16_t sparkle_x, sparkle_y;
  uint8_t stop_flag;     // 1 on the attract screens or a skipped title: the letters stop
  uint8_t op_step_done;  // ends the routine-47 works (set with op_follow_go by the title)
  uint8_t op_follow_go;  // ends the routine-48 works
  uint8_t label_off;     // routine 41 writes no label text
};
extern TitleWorksState title_works;

void eff_routine18_run();
void eff_routine41_run();
// Routine 41's state 0 (the module record's entry): DAMSON's start, and
// ASPEN's (the label only for a kind other than 0, the run step at once).
void eff_routine41_start();
void eff_routine41_start_aspen();
void screen_obj_run_b();        // 47
void screen_obj_state_run_c();  // 48
void screen_obj_state_run_d();  // 85
void eff_routine86_run();
void eff_state_run_c();  // 112

// The label text, unless the label-off flag is set.
void eff_label_draw();
// The letter strip: its 64 colours into palettes 1-4 of bank 6 (not
// committed), the 17 works of routine 112 and the letter phase 0.
void title_strip_spawn();

// The attract logo's 16 colours, which its fade step brightens.
extern const uint16_t kAttractLogoColours[16];
