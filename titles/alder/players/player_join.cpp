// The player task and the join machine's waits, joining, entering play, the
// game over and leaving, and the ranking's wait. Each record runs a state
// routine only while no wait is pending; every continuation arms a new wait,
// so a running chain keeps the state routine out until the player code hands
// the record back with its wait cleared.
#include "shell/menus/play_stats.h"
#include "shell/netplay/wireless.h"
#include "titles/alder/board/eeprom.h"
#include "titles/alder/objects/enemy_routines.h"
#include "titles/alder/players/join_machine.h"
#include "titles/alder/players/players.h"
#include "titles/alder/players/ranking.h"
#include "titles/alder/board/references.h"
#include "titles/alder/flow/stage_clear.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"

AlderJoinNatives alder_join_natives;
uint8_t alder_join_request;
Routine alder_join_next;

namespace {

uint32_t Index() { return alder_join_player_index(); }
void Wait(Routine next, uint32_t frames) { alder_join_wait(next, frames); }
void Message(uint32_t n) { alder_join_message(n); }

bool CreditAvailable() {
  alder_credit_available();
  return cpu.result != 0;
}

int16_t GameState() { return int16_t(rd16(cpu.a5 + kGameState)); }

void BlankCells(uint32_t first_column, uint32_t last_column, uint32_t row) {
  for (uint32_t c = first_column; c <= last_column; ++c)
    for (uint32_t r = row; r <= row + 1; ++r) PutTextCell(TextCell(c, r), 0x20, 0);
}
void BlankJoinArea() { Index() ? BlankCells(34, 45, 2) : BlankCells(0, 12, 2); }
void BlankStartArea() { Index() ? BlankCells(34, 45, 2) : BlankCells(0, 12, 4); }

void CountStart() {
  if (!alder_eeprom_present) return;
  cpu.d0 = 1;
  alder_eeprom_counter_add();
}

void SetState(uint32_t state) {
  wr8(cpu.a6, state);
  wr32(cpu.a6 + kJoinSubStates, 0);
}

// State 10 does nothing.
void Idle() {}

constexpr Routine kStateRoutines[7] = {alder_join_wait_credit, alder_join_wait_start, alder_continue_state,
                                       alder_game_over_show,   alder_rank_wait,       Idle,
                                       alder_join_enter_play};

}  // namespace

// ---- The task ------------------------------------------------------------------------------

void alder_player_task() {
  for (;;) {
    const uint32_t pressed = rd16(cpu.a5 + 0x01e0);
    if (alder_watch1[0] && (pressed & 0x1010)) alder_watch1[1] = 1;
    if (alder_watch2[0] && (pressed & 0x1010)) alder_watch2[1] = 1;
    for (uint32_t index : {0u, 1u}) {
      alder_join_natives.player = uint8_t(index);
      const uint32_t record = cpu.a5 + (index ? kPlayer2 : kPlayer1);
      cpu.a6 = record;
      const uint8_t net = IsNetGame() != 0;
      const uint32_t state = rd8(record);
      if ((state == 4 || state == 8) && alder_join_natives.net_flag[index] != net) alder_continue_words[index] = 1;
      alder_join_step();
      alder_join_natives.state_mirror[index] = rd8(record);
      alder_join_natives.digit_mirror[index] = rd8(record + kJoinDigit);
      alder_join_natives.frame_mirror[index] = rd8(record + kJoinFrames);
      alder_join_natives.net_flag[index] = IsNetGame() != 0;
    }
    alder_wait_frames(1);
  }
}

// States 14 and above belong to the player code: the wait stays frozen.
void alder_join_step() {
  if (rd8(cpu.a6) >= 14) return;
  const uint32_t record = cpu.a6;
  alder_join_wait_tick();
  cpu.a6 = record;
  const uint32_t state = rd8(record);
  if (rd16(record + kJoinWait) != 0 || state >= 14) return;
  kStateRoutines[state >> 1]();
}

void alder_query_player_flags() {
  cpu.d0 = alder_continue_words[1] == 1 ? 2 : alder_continue_words[0] == 1 ? 1 : 0;
}

void alder_query_link_flags() {
  const uint8_t net = IsNetGame() != 0;
  const uint8_t* flag = alder_join_natives.net_flag;
  cpu.d0 = flag[1] != net ? 2 : flag[0] != net ? 1 : 0;
}

// ---- Shared steps ---------------------------------------------------------------------------

uint32_t alder_join_player_index() { return cpu.a6 - cpu.a5 == kPlayer2 ? 1 : 0; }

void alder_join_wait(Routine next, uint32_t frames) {
  alder_join_next = next;
  cpu.d0 = frames;
  alder_join_wait_set();
}

void alder_join_message(uint32_t n) {
  const uint32_t a6 = cpu.a6;
  cpu.d0 = n;
  alder_print_message_b();
  cpu.a6 = a6;
}

// The system input byte holds the buttons as they are; the byte before it
// as they were a frame ago.
bool alder_join_start_pressed() {
  const uint32_t bit = alder_join_player_index() ? 0x20 : 0x10;
  return (rd8(cpu.a5 + kSystemInput) & ~rd8(cpu.a5 + 0x01e2) & bit) != 0;
}

// ---- Waits ----------------------------------------------------------------------------------

void alder_join_wait_set() {
  const uint32_t token = alder_routine_token(alder_join_next);
  wr16(cpu.a6 + kJoinWait, cpu.d0);
  wr16(cpu.a6 + kJoinRoutine, token & 0xffff);
  wr16(cpu.a6 + kJoinRoutine + 2, token >> 16);
}

void alder_join_wait_1() {
  cpu.d0 = 1;
  alder_join_wait_set();
}
void alder_join_wait_8() {
  cpu.d0 = 8;
  alder_join_wait_set();
}
void alder_join_wait_15() {
  cpu.d0 = 15;
  alder_join_wait_set();
}
void alder_join_wait_30() {
  cpu.d0 = 30;
  alder_join_wait_set();
}
void alder_join_wait_60() {
  cpu.d0 = 60;
  alder_join_wait_set();
}
void alder_join_wait_120() {
  cpu.d0 = 120;
  alder_join_wait_set();
}
void alder_join_wait_180() {
  cpu.d0 = 180;
  alder_join_wait_set();
}
void alder_join_wait_240() {
  cpu.d0 = 240;
  alder_join_wait_set();
}

// The stored token is checked before it is followed: one that names no
// routine leaves the record without a wait, so its state routine runs next.
void alder_join_wait_tick() {
  const uint32_t left = rd16(cpu.a6 + kJoinWait);
  if (left == 0) return;
  wr16(cpu.a6 + kJoinWait, left - 1);
  if (left != 1) return;
  wr16(cpu.a6 + kJoinResumes, rd16(cpu.a6 + kJoinResumes) + 1);
  alder_join_next = nullptr;
  const uint32_t token = rd16(cpu.a6 + kJoinRoutine) | uint32_t(rd16(cpu.a6 + kJoinRoutine + 2)) << 16;
  if (const Routine next = alder_routine_of(token)) next();
}

// ---- Credits and joining -------------------------------------------------------------------

void alder_credit_available() {
  cpu.result = rd8(cpu.a5 + kFreePlay) != 0 || rd8(cpu.a5 + kCredits) != 0 ? 1 : 0;
}

void alder_use_credit() {
  if (rd8(cpu.a5 + kFreePlay) != 0) return;
  const uint32_t credits = rd8(cpu.a5 + kCredits);
  if (credits != 0) wr8(cpu.a5 + kCredits, credits - 1);
}

// The credit check and the coin message's blink run every 9 frames.
void alder_join_wait_credit() {
  if (CreditAvailable()) return alder_join_begin();
  wr8(cpu.a6, 0);
  Wait(alder_join_credit_blink, 8);
}

void alder_join_credit_blink() {
  if (uint16_t(GameState()) <= 4 && rd8(cpu.a5 + kHoldByte) == 0) {
    Message(6 + Index() + ((rd8(cpu.a5 + kFrameByte) & 0x10) ? 0 : 128));
  }
  Wait(alder_join_wait_credit, 1);
}

void alder_join_begin() {
  SetState(2);
  BlankJoinArea();
  wr16(cpu.a5 + kStartBlink1, 0);
  wr16(cpu.a5 + kStartBlink2, 0);
  Wait(alder_join_wait_start, 1);
}

void alder_join_wait_start() {
  if (rd8(cpu.a5 + kPleaseWait) != 0) {
    wr8(cpu.a5 + kPleaseWait, 0);
    Message(24 + Index());
  }
  if (!CreditAvailable()) return alder_join_wait_credit();
  if (alder_demo_flag || uint16_t(GameState()) >= 5 || rd8(cpu.a5 + kHoldByte) != 0) {
    return Wait(alder_join_wait_start, 1);
  }
  if (alder_join_start_pressed()) {
    if (GameState() == 4) wr16(cpu.a5 + kGameState, 3);
    Message(8 + Index() + 128);
    alder_player_enter_game();
    alder_use_credit();
    wr8(cpu.a6, 12);
    CountStart();
    wr32(cpu.a6 + kJoinSubStates, 0);
    BlankStartArea();
    return alder_join_enter_play();
  }
  if (GameState() != 4) {
    const uint32_t blink = cpu.a5 + (Index() ? kStartBlink2 : kStartBlink1);
    const uint32_t count = (rd16(blink) + 1) & 0xffff;
    wr16(blink, count);
    if ((count & 7) == 0) Message(8 + Index() + ((count & 0x10) ? 128 : 0));
  }
  Wait(alder_join_wait_start, 1);
}

void alder_player_enter_game() {
  const uint32_t record = cpu.a6;
  alder_rank_reset();
  alder_player_sound(33, 0x1000);
  cpu.a6 = record;
  alder_last_entry_player = uint16_t(alder_short_address(record - cpu.a5));
  wr8(cpu.a5 + kPlayersStarted, rd8(cpu.a5 + kPlayersStarted) | (Index() + 1));
}

void alder_join_enter_play() {
  SetState(14);
  if (alder_score_panel_request != 0) {
    alder_score_panel_request = 0;
    wr8(cpu.a6 + kJoinSubStates, rd8(cpu.a6 + kJoinSubStates) + 2);
    const uint32_t record = cpu.a6;
    cpu.d0 = 75;
    alder_print_message();
    alder_draw_saved_score();
    cpu.d0 = 76 + Index();
    alder_print_message();
    cpu.a6 = record;
    cpu.d1 = 0;
    alder_add_score();
    cpu.a6 = record;
  }
  Wait(alder_join_idle, 1);
}

// Re-arms itself; it stays frozen while the player is in play.
void alder_join_idle() { Wait(alder_join_idle, 1); }

// ---- The end of a player's game ---------------------------------------------------------------

void alder_game_over_show() {
  const uint32_t record = cpu.a6;
  alder_eeprom_store();
  ProcessNetQuitRequest(int32_t(Index()));
  ++alder_join_pending;
  alder_draw_stock_empty();
  cpu.a6 = record;
  wr8(cpu.a6 + kPlWeapon, 1);
  alder_reset_kill_count();
  Message(10 + Index());
  Wait(alder_game_over_leave, 90);
}

void alder_game_over_leave() {
  wr32(cpu.a6 + kScoreField, 0);
  wr32(cpu.a6 + kJoinPoints, 0);
  alder_player_leave();
}

// The last player to leave ends the game (game state 5), and goes on
// leaving every frame while no record has come back.
void alder_player_leave() {
  if (GameState() == 1) wr16(cpu.a5 + kGameState, 5);
  wr8(cpu.a5 + kPlayersStarted, rd8(cpu.a5 + kPlayersStarted) & ~(Index() + 1));
  SetState(0);
  if (rd8(cpu.a5 + kPlayer1) >= 4 || rd8(cpu.a5 + kPlayer2) >= 4) return alder_join_wait_credit();
  wr16(cpu.a5 + kGameState, 5);
  Wait(alder_player_leave, 1);
}

// Tested every frame until the name entry may start.
void alder_rank_wait() {
  const int32_t index = int32_t(Index());
  if (!IsNetGame() && alder_continue_words[index] == 0) {
    if (GameState() != 4) alder_name_entry_start();
    return;
  }
  if (GameState() == 7) {
    RecordPlayerScore(index);
    MarkNetPlayerActive(index);
    return alder_name_entry_start();
  }
  const int32_t* link = NetLinkWord(index);
  if ((link != nullptr && *link == 12) || GetPlayState() == 2) alder_name_entry_start();
}

// The routines this file arms as continuations.
ALDER_ROUTINE(alder_join_wait_credit);
ALDER_ROUTINE(alder_join_credit_blink);
ALDER_ROUTINE(alder_join_wait_start);
ALDER_ROUTINE(alder_join_idle);
ALDER_ROUTINE(alder_game_over_leave);
ALDER_ROUTINE(alder_player_leave);
