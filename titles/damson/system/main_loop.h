// DAMSON's main: the start-up of the shell and the port layer, the game's
// initialisation, and the game cycles. A cycle starts game task 0 at the
// flow entry and runs one frame a pass (the wireless step, the frame end,
// the game tasks); the main thread runs no game code, it serves the shell
// and presents. A cycle ends when the wireless link or its entry ends, and
// then the version module of the current version is started.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

int damson_main(int argc, char* argv[]);

// The demo version index: 0 DAMSON, 1 ASPEN, 2 NORMAL (the FighterVersion
// of index i is 2 - i), and the two bytes after it.
struct DemoVersion {
  int8_t index;
  uint8_t after[2];
};
extern DemoVersion demo_version;

// The words through which the game tasks ask the main thread to hold or
// resume the wireless exchange, and the loop's own flags. The main loop
// handles them after the tasks' frame, before their next one.
struct MainRequests {
  int32_t hold_a;             // 1, while the link-state word is set: SetNetHold
  int32_t hold_b;             // 1: SetNetHold
  int32_t release;            // 1: ClearNetHold
  int32_t release_handshake;  // 2: 1, the second handshake word 0, ClearNetHold
  int32_t second_handshake;   // 2: 1, the phase flag 0
  int32_t phase_end;          // 1: 0, the phase flag 0
  int32_t phase;              // the phase flag
  int32_t end_request;        // ends the game cycle at the end of the frame
  uint8_t cycle_end;          // bit 0: leave the frame loop
  uint8_t menu_block;         // the shell's pause menu is held off
  uint8_t start_at_title;     // read by the flow entry
  uint8_t reserved;
  int16_t cycle_word;
  // ASPEN's game loop: the title menu's relaunch of the record's module
  // (taken in the frame's pass), and the other-platform exit a game's end
  // asks for (set and cleared by the pause and quit routines).
  uint8_t relaunch_request;
  uint8_t other_platform_exit;
};
extern MainRequests main_requests;

// One pass of the request table, in its order.
void main_requests_serve();
// The frame's end of the cycle: with the end requested, the message window,
// the flow's requests and the restart marker a finished net notice left are
// cleared and the pause menu freed; true when the cycle ends.
bool main_cycle_end_check();
// The wireless step's result: in DAMSON's cycles a game that ended (11) or
// lost its link (12) records both players' scores and ends the cycle;
// ASPEN's game loop does not look at it.
void main_link_result(int32_t result);
// The display hooks the main gives the port build: the end request stops
// DAMSON's flip showing a frame once the wireless game has ended (ASPEN's
// flip has no such term), the wallpaper set by version.
struct DamsonDisplayHooks;
DamsonDisplayHooks main_display_hooks();
// The relaunch request taken: cleared, then the record's relaunch module
// started; a relaunch that comes back is reported and the game goes on.
void relaunch_request_take();
// The frame's look at the relaunch request (ASPEN's game loop only): taken
// when set, before the frame's tasks run, so a request a task sets is taken
// in the next frame.
void relaunch_request_step();
// The other-platform exit taken: cleared, the display shut down and the
// record's program started; when that comes back, reported and the port's
// display set up again.
void other_platform_exit_take();
// A cycle's first step: after a cycle whose flow ran with another version's
// demo index, the module's own game programs again (ASPEN's game loop
// clears the video memory first, DAMSON's the program areas).
void cycle_programs_restore();

// The queued video-memory uploads, flushed once a frame.
struct VramUploadEntry {
  pf::Ptr32<const void> pixels;
  int16_t x, y, w, h;
  uint8_t flipped;  // each band of 16 rows loaded upside down
  uint8_t pad[3];
};
static_assert(sizeof(VramUploadEntry) == 16);
inline constexpr int kVramUploadEntries = 8;
struct VramUploadQueue {
  VramUploadEntry entries[kVramUploadEntries];
  uint8_t count;
};
extern VramUploadQueue vram_upload_queue;
void vram_upload_flush();

void game_init();
void display_init();
void game_state_clear();
void port_start_init();
void card_init();
// ofs_y2 := y, and the border rectangles of layout 0 again.
void scr_set_y_offset(int32_t y);

// Per-version set-up of the attract side.
void version_demo_setup();
// Its version step: by the demo version index, the three version bytes, the
// fighter palettes and the version's demo and game programs (nothing for
// an index outside 0-2).
void version_demo_load();
[[noreturn]] void version_demo_reset();
void version_tables_reload();

// The first frame loop pass of a cycle's frame and what the wireless entry
// result asks; exposed for tests.
void main_entry_result_step();
