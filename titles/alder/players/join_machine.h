// ALDER's join machine: each player record steps through joining, play, the
// continue countdown and the end of its game (game over, or the ranking's
// name entry), once a gameplay frame in the player task. Routines take the
// player record in a6.
//
// Join states (record byte +0x00): 0 waiting for a credit, 2 waiting for the
// start button, 4 continue countdown, 6 game over, 8 ranking, 10 idle, 12
// entering play, 14 in play, 18 stage exit (14 and above belong to the
// player code).
#pragma once

#include <cstdint>

#include "titles/alder/alder.h"

// Record fields of the machine.
inline constexpr uint32_t kJoinDigit = 0x20;     // s8 countdown digit, 10 to 0
inline constexpr uint32_t kJoinFrames = 0x21;    // s8 frames within the digit
inline constexpr uint32_t kJoinSubStates = 0x60;  // u32, cleared on every state change
inline constexpr uint32_t kJoinWait = 0x7c;      // s16 frames before the continuation runs
inline constexpr uint32_t kJoinRoutine = 0x7e;   // the continuation's token, low half first
inline constexpr uint32_t kJoinResumes = 0x82;   // u16 counted by each continuation
inline constexpr uint32_t kJoinPoints = 0x1ec;   // u32 points being added
// Work RAM of the machine.
inline constexpr uint32_t kHoldByte = 0x7acb, kPleaseWait = 0x7acc;
inline constexpr uint32_t kContinueAllowed = 0x82cc;
inline constexpr uint32_t kStoppedDigit = 0x8007;  // the core's count of a stopped game
inline constexpr uint32_t kStartBlink1 = 0x800e, kStartBlink2 = 0x8012;
inline constexpr uint32_t kLastRankingScore = 0x83ca + 4;  // u32 big-endian BCD

// The machine's variables outside work RAM, by player index.
struct AlderJoinNatives {
  uint8_t player;           // the record being stepped
  uint8_t net_flag[2];      // IsNetGame after the player's last step
  uint8_t state_mirror[2];  // +0x00, +0x20 and +0x21 after the last step
  uint8_t digit_mirror[2];
  uint8_t frame_mirror[2];
};
extern AlderJoinNatives alder_join_natives;
// The forced-continue word: the board input sets it when a join through
// the link must be taken as a continue.
extern uint8_t alder_join_request;

// The task, created at the game start; it never returns.
void alder_player_task();
void alder_join_step();
void alder_query_player_flags();  // d0 = 2, 1 or 0
void alder_query_link_flags();    // d0 = 2, 1 or 0

// Waits: d0 frames, then the routine stored from alder_join_next (as its
// token); the resume counter +0x82 counts each continuation.
extern Routine alder_join_next;
void alder_join_wait_set();
void alder_join_wait_1();
void alder_join_wait_8();
void alder_join_wait_15();
void alder_join_wait_30();
void alder_join_wait_60();
void alder_join_wait_120();
void alder_join_wait_180();
void alder_join_wait_240();
void alder_join_wait_tick();

// Steps the machine's routines share (a6 = the record): the record's
// player index; a wait of `frames` that then runs `next`; a message of the
// second table (d0 + 128 blanks it); the player's start button newly
// pressed.
uint32_t alder_join_player_index();
void alder_join_wait(Routine next, uint32_t frames);
void alder_join_message(uint32_t n);
bool alder_join_start_pressed();

// States and their steps.
void alder_credit_available();  // result non-zero with free play or a credit
void alder_use_credit();
void alder_join_wait_credit();
void alder_join_credit_blink();
void alder_join_begin();
void alder_join_wait_start();
void alder_player_enter_game();
void alder_join_enter_play();
void alder_join_idle();
void alder_continue_state();
void alder_continue_hold();
void alder_countdown_tick();
void alder_continue_accept();
void alder_continue_count();
void alder_join_handshake();
void alder_continue_expired();
void alder_game_over_show();
void alder_game_over_leave();
void alder_player_leave();
void alder_rank_wait();
