// KAURI's play (main mode 3): the flow of sub-mode 0xE001 through a game's
// set-up, the start and intro of an area, the player's entry, the in-game
// frame with its hit tests, the end of an ordinary area (the gate, the walk
// out, the typed message, the bonus) and of a fortress area, the move to
// the next area, the game over and the continue offer. The current player's
// record is 0xEDA0-0xEDBF, player 1's saved record 0xEDC0-0xEDDF.
#pragma once

#include <cstdint>

namespace kplay {
// (The grenades 0xEDA8 and the area number 0xEDA9: core/ram_map.h.)
inline constexpr uint32_t kLives = 0xEDA0, kFirstEntry = 0xEDA1, kMapLow = 0xEDA2, kMapHigh = 0xEDA3,
                          kLoop = 0xEDA4, kBonus = 0xEDA5;
inline constexpr uint32_t kTimer = 0xE047, kAreaEnd = 0xE09F, kSoldiersToCome = 0xE0A0, kAreaExit = 0xE0A1,
                          kEnemies = 0xE055, kShotTests = 0xE0BD;
inline constexpr uint32_t kFortressLow = 0xE0B5, kFortressHigh = 0xE0B6, kFortressState = 0xE0B7;
inline constexpr uint32_t kHelicopter = 0xE160;
}  // namespace kplay

// The sub-modes' routines.
void kauri_new_game();
void kauri_area_start();
void kauri_area_intro();
void kauri_player_entry();
void kauri_in_game();
void kauri_area_clear();
void kauri_area_end();
void kauri_next_area_go();
void kauri_game_over();
void kauri_continue_countdown();

// The in-game frame's hit tests, the shot test (main-loop command 12) and
// the soldiers' and the bullets' tests against the player.
void kauri_hit_tests();
void kauri_contact_test();
void kauri_bullet_test();
// The saved map position to the largest restart position not above it.
void kauri_restart_position();
// The next area: its number, the highest reached, the lists, the loop's
// end, the checkpoint's screen; sub-mode 7.
void kauri_next_area();
// After the game over's wait and the ranking: the continue offer, or the
// attract.
void kauri_continue_offer();
// The fortress countdown's end: the map carried on to the other half's
// start (0x4000, or 0x0000 from the second half), the area-end signals
// cleared, the lists cleared and the background restarted there.
void kauri_fortress_carry();

// The area-end wait's countdown (210, every fourth frame) and whether the
// entry's vibration ran this area (the continue counter: core/modes.h).
extern int32_t kauri_area_end_wait;
extern int32_t kauri_vibrated;
// The continue countdown's digit and the area-end medal, placed in the
// three layouts.
inline constexpr int32_t kContinueDigitX = 19, kContinueDigitY = 13;
inline constexpr int32_t kMedalX = 14, kMedalY = 4;

// Whether the music still plays: the shell's music query (the tests' own in
// its place).
extern int (*kauri_music_playing)();

void ResetKauriPlayForTests();
