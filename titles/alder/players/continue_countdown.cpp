// The continue countdown of a player whose last ship is lost: "CONTINUE?"
// and a digit in the player's panel counting 9 to 0, a digit each 100
// frames; START with a credit takes the continue, the end of the count goes
// to the ranking or the game over. A player alone stops the game, which
// fades down before its count starts; then the core's count of the stopped
// game leads. In a wireless game the consoles agree on a continue and the
// digit is pinned while they do.
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/wireless.h"
#include "titles/alder/board/eeprom.h"
#include "titles/alder/players/join_machine.h"
#include "titles/alder/players/players.h"
#include "titles/alder/board/references.h"
#include "titles/alder/board/switches.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"
#include "translate68k/runtime/instr.h"

namespace {

// Offsets of the digits' 16 x 16 characters from tile 0x380.
constexpr uint8_t kDigitTiles[10] = {0, 2, 4, 6, 8, 32, 34, 36, 38, 40};

uint32_t Index() { return alder_join_player_index(); }
int16_t GameState() { return int16_t(rd16(cpu.a5 + kGameState)); }
int32_t Digit() { return sx8(rd8(cpu.a6 + kJoinDigit)); }
int32_t Frames() { return sx8(rd8(cpu.a6 + kJoinFrames)); }
void SetDigit(int32_t v) { wr8(cpu.a6 + kJoinDigit, uint32_t(v)); }
void SetFrames(int32_t v) { wr8(cpu.a6 + kJoinFrames, uint32_t(v)); }
bool NetGame() { return IsNetGame() != 0; }
bool NetChange() { return alder_continue_words[Index()] != 0; }

void Wait(Routine next, uint32_t frames) { alder_join_wait(next, frames); }
void Message(uint32_t n) { alder_join_message(n); }

void BlankCountdownArea() {
  const uint32_t first = Index() ? 34 : 0, last = Index() ? 47 : 14;
  for (uint32_t c = first; c <= last; ++c)
    for (uint32_t r = 2; r <= 3; ++r) PutTextCell(TextCell(c, r), 0x20, 0);
}

// A digit outside 0-9 (the stopped game's count below 0, or a record that
// came back from saved data) has no character.
void DrawDigit() {
  const int32_t digit = Digit();
  if (digit < 0 || digit > 9) return;
  const uint32_t a6 = cpu.a6;
  cpu.a0 = TextCell(Index() ? 44 : 12, 2);
  cpu.d1 = 0x380 + kDigitTiles[digit];
  cpu.d2 = 10;
  alder_put_tile_2x2();
  cpu.a6 = a6;
}

// The palette shadow's first colour of palette 64 carries the fade level.
bool StillBright() { return rd16(WorkRamAddr(kWorkRamPalette) + 64 * 32) >= 0x8000; }

bool SomeoneInPlay() {
  for (uint32_t record : {kPlayer1, kPlayer2}) {
    const uint32_t state = rd8(cpu.a5 + record);
    if (state == 14 || state == 18) return true;
  }
  return false;
}

}  // namespace

// Run when the record arrives in state 4, and again each frame while the
// stopped game is still fading down.
void alder_continue_state() {
  if (rd8(cpu.a5 + kContinueAllowed) == 0) return alder_continue_expired();
  if ((rd8(cpu.a5 + kPlayersStarted) & 3) != 3) wr16(cpu.a5 + kGameState, 4);
  if (GameState() != 3 && StillBright()) return;
  const uint32_t index = Index();
  const bool mirrored = NetGame() && alder_join_natives.state_mirror[index] == rd8(cpu.a6);
  if (!mirrored) {
    SetDigit(10);
    SetFrames(99);
    BlankCountdownArea();
  } else if (alder_join_natives.digit_mirror[index] != rd8(cpu.a6 + kJoinDigit)) {
    wr8(cpu.a6 + kJoinDigit, alder_join_natives.digit_mirror[index]);
    wr8(cpu.a6 + kJoinFrames, alder_join_natives.frame_mirror[index]);
  }
  alder_continue_hold();
}

// While an enemy holds the game and someone plays, the count waits.
void alder_continue_hold() {
  if (rd8(cpu.a5 + kHoldByte) != 0 && SomeoneInPlay()) {
    if (GameState() != 6) Message(24 + Index());
    return Wait(alder_continue_hold, 1);
  }
  Wait(alder_countdown_tick, 1);
}

// At digit 0 START counts only once 10 frames of it have passed.
void alder_countdown_tick() {
  SetMenuBlock(-1, 1);
  if (alder_join_request == 1) return alder_continue_accept();
  const int32_t play_state = GetPlayState();
  if ((play_state == 0 || play_state == 2) && alder_demo_flag) return alder_continue_count();
  if ((Digit() > 0 || Frames() >= 10) && alder_join_start_pressed()) return alder_continue_accept();
  alder_continue_count();
}

// A press without a credit still counts as a lost life for the statistics.
void alder_continue_accept() {
  const uint32_t index = Index();
  alder_join_request = 0;
  alder_continue_words[index] = 0;
  CountPlayerDown(int32_t(index));
  wr32(cpu.a6 + kJoinSubStates, 0);
  alder_credit_available();
  if (cpu.result == 0) return alder_continue_count();
  wr16(cpu.a5 + kGameState, 3);
  alder_player_enter_game();
  wr8(cpu.a6, 14);
  alder_use_credit();
  // The score's last two digits count the continues (wrapping at 100); a
  // score of 0 stays 0.
  if (rd32(cpu.a6 + kScoreField) != 0) {
    const uint8_t one = 1;
    cpu.flag_x = 0;
    abcd(&one, Mem(cpu.a6 + kScoreField));
  }
  if (alder_eeprom_present) {
    const uint32_t record = cpu.a6;
    cpu.d0 = 1;
    alder_eeprom_counter_add();
    cpu.a6 = record;
  }
  BlankCountdownArea();
  alder_continue_count();
}

void alder_continue_count() {
  bool show_only = false;
  if (GameState() == 4 && GetPlayState() == 0) {
    wr8(cpu.a6 + kJoinDigit, rd8(cpu.a5 + kStoppedDigit));
    SetFrames(0);
    BlankCountdownArea();
    show_only = true;
  }
  if (!show_only) {
    if (Digit() > 0 && alder_count_reset) {
      alder_count_reset = 0;
      SetFrames(9);
      SetDigit(10);
    }
    SetFrames(Frames() + 1);
    if (Frames() < 100) return alder_continue_hold();
    SetFrames(0);
    bool settled = false;
    if (NetGame()) {
      alder_join_handshake();
      settled = GetNetJoinRequest(int32_t(Index())) == 0;
    }
    if (!settled && (NetGame() || NetChange())) {
      const uint32_t record = cpu.a6;
      alder_player_sound(34, 0x1000);
      cpu.a6 = record;
    }
    SetDigit(Digit() - 1);
    if (Digit() < 0) return alder_continue_expired();
  }
  if (NetGame()) alder_join_handshake();
  if (NetGame() || NetChange() || GameState() != 4) {
    Message(Index());
    DrawDigit();
  }
  alder_continue_hold();
}

// Once the other consoles have seen the join, the digit stays at 1.
void alder_join_handshake() {
  const int32_t index = int32_t(Index());
  if (Digit() >= 8) RequestNetJoin(index);
  if (Digit() == 1 && GetNetJoinRequest(index) == 3) CheckNetJoinAccepted(index);
  if (GetNetJoinRequest(index) == 0) {
    SetDigit(1);
    SetFrames(0);
  }
}

// A score that reaches the tenth ranking score goes to the name entry.
void alder_continue_expired() {
  const uint32_t index = Index(), record = cpu.a6;
  BlankCountdownArea();
  index ? alder_extend_load_p2() : alder_extend_load_p1();
  cpu.a6 = record;
  wr32(cpu.a6 + kJoinSubStates, 0);
  wr8(cpu.a6, 8);
  wr16(cpu.a6 + kJoinWait, 0);
  RecordPlayerScore(int32_t(index));
  MarkNetPlayerActive(int32_t(index));
  if (rd32(cpu.a6 + kScoreField) < rd32be(cpu.a5 + kLastRankingScore)) {
    wr32(cpu.a6 + kJoinSubStates, 0);
    wr8(cpu.a6, 6);
    return alder_game_over_show();
  }
  alder_rank_wait();
}

// The routines this file arms as continuations.
ALDER_ROUTINE(alder_continue_hold);
ALDER_ROUTINE(alder_countdown_tick);
