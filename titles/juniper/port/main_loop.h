// JUNIPER's main: the start-up of the shell and the port, the frame loop
// of the translated program (the pad into the input ports, one arcade
// frame, the decode and the render), the restart path back to the title
// sequence with its rebuild for another screen mode, and the exit back to
// the menu program.
#pragma once

#include <cstdint>

int juniper_main(int argc, char* argv[]);

// The frame loop's pieces.
void juniper_frame_pass();
void juniper_hold_step();
void juniper_restart_path();
// The game set up again after a restart or a mode change.
void juniper_game_reset();
// The notice for the rotated view, when the option is 2 and the active
// mode is not: fade in, hold, a new press of either player, fade out.
void juniper_rotation_notice();
// The title texts' pointer tables (0xA000 and 0xB000) and their records.
void juniper_title_texts_init();
int32_t juniper_vblank_hook(int32_t sub, void* arg);
// The port's counters, requests, timers and flags cleared, both levels 4.
void juniper_port_reset();

// The title texts' rows: {address, colour, text with its end mark, the
// second copy's colour}, 33 bytes each.
inline constexpr int kTitleTextRows = 8;
inline constexpr int kTitleTextRowBytes = 33;
struct JuniperTitleRow {
  uint8_t bytes[kTitleTextRowBytes];
};
extern const JuniperTitleRow kJuniperTitleTexts[kTitleTextRows];

// The start-up's calls in order, for the tests (empty unless logging is on).
void juniper_log_startup(bool on);
const char* juniper_startup_log();
