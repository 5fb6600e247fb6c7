// HAZEL's first play tasks, over the register file and the work image: the
// reset task, the title and its coin task, the attract's start, the game
// start and the stage start, the players' set-up, the player-loss tasks
// with the continue countdown, and the game-over routine.
//
// Task slots: 0 the stage flow, the front end and the attract; 1 the title,
// the game start and the stage's task; 2 the stage's loop; 3 and 4 the
// player-loss tasks (3 also the game over); 5 the coin task; 7-10 the
// vibration; 12 the blink; 13 the fades.
#pragma once

#include <cstdint>

namespace hazel_play {

inline constexpr int32_t kStageSlot = 0, kTitleSlot = 1, kLoopSlot = 2, kLossSlot1 = 3, kLossSlot2 = 4,
                         kCoinSlot = 5, kBossVibrationSlot = 8, kBlinkSlot = 12;

// Work bytes of the play tasks.
inline constexpr uint16_t kStartingLives = 0xE005, kSwitchByte = 0xE008, kPlayers = 0xE011, kBulletLimit = 0xE012,
                          kRankValue = 0xE013, kBossPhase = 0xE016, kExtendPointer = 0xE01A, kBombCycle = 0xE022,
                          kSpawnCycle = 0xE023, kBossDefeated = 0xE02B, kIdleTimer = 0xE02E, kBombStock = 0xE040,
                          kBombCooldown = 0xE042, kBossCounter1 = 0xE050, kBossCounter2 = 0xE051,
                          kWaveCounters = 0xE440, kBulletCount = 0xE4FC, kCredits = 0xE61D, kScoreDigits = 0xE620;
// The players' records and their fields.
inline constexpr uint16_t kPlayer1 = 0xF000, kPlayer2 = 0xF080;
inline constexpr uint16_t kPose = 0, kLives = 7, kActive = 8, kContinueFlag = 15, kLossCountdown = 16, kTimer = 17,
                          kWeaponTimer = 20, kShotLevel = 21;
inline constexpr uint8_t kInPlay = 0x80, kOut = 153;

}  // namespace hazel_play

// ---- Reset, title and attract -----------------------------------------------------------

// Slot 12's first task: the RAM from 0xE001 cleared, the reset counted, the
// switches read, the sound flag set, the front end created in slot 0.
void hazel_work_reset_task();
// The title: its screen, the blink, then the wireless entry step each frame;
// a start the shell agreed leads to the game start, and the blink's cycles
// run out into the attract.
void hazel_title_task();
// The title screen's texts, the logo and the ranking panel; the high score
// by the screen orientation `orientation`.
void hazel_title_draw(int32_t orientation);
// The logo from the program data's map (24 columns of 8 cells; one column
// lower in display mode 1).
void hazel_logo_draw();
// Every frame: the coin bit of the switch port read twice a frame apart; a
// coin adds a credit (at most 9). Every 16th frame the idle timer.
void hazel_coin_task();
// The attract: its set-up, the records from the option record, the stage
// start of the demo.
void hazel_attract_reset_task();
// Slot 3: slots 0-2 killed, the ranking in slot 0.
void hazel_game_over_task();

// ---- Game and stage start -----------------------------------------------------------------

void hazel_game_start_task();
void hazel_stage_start_task();
// The player of IX (text record at IY): the ship placed and its panel drawn.
void hazel_player_setup();
void hazel_player_setup_p1();
void hazel_player_setup_p2();
void hazel_player_reenter_p1();
void hazel_player_reenter_p2();

// ---- Player loss ----------------------------------------------------------------------------

// Slots 3 and 4: the loss of a ship, the continue countdown and the game's
// end for player 1 (2).
void hazel_player_loss_p1();
void hazel_player_loss_p2();
void hazel_player_loss_task();
// The player of IX takes a continue: texts, score, lives and bombs.
void hazel_continue_accept();
