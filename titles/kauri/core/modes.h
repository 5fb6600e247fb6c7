// The routines the game core's dispatch tables name that live apart from
// it: the main modes' routines (boot, attract, game start and play in
// flow/, the start screen in flow/start_screen.cpp), the commands of the
// background (objects/scroll.h) and the shot test (flow/play.h), and the
// natives of the play flow that init and the return to the title clear.
#pragma once

#include <cstdint>

// Main modes 0, 1, 2 (flow/attract.h), 3 and 6.
void kauri_boot_mode();
void kauri_attract_mode();
void kauri_game_start_mode();
void kauri_play_mode();
void kauri_start_screen_mode();

// Commands 6, 12 and 15.
void kauri_scroll_rows();
void kauri_shot_test();
void kauri_scroll_restart();
// The object lists 0xE600-0xE6FF, 0xE2C0-0xE3BF, 0xE500-0xE5FF and
// 0xE800-0xE88F cleared.
void kauri_clear_objects();

// The play flow's continue counter (10 down to 0).
extern int32_t kauri_continue_counter;
// The player-mode byte: 0 one player (every game start writes 0).
extern int32_t kauri_player_mode;
// The native copy of the attract's start position.
extern uint16_t kauri_attract_start;
