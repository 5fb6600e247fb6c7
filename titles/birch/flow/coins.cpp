// Coins, credits and the game start: the coin step of every frame, the coin
// task with the counter pulses and coin enables, the credit task that waits
// for credits and start presses in the three layouts, the start routines,
// and the free-play step where the shell's menus and the wireless entry
// come in.
#include <cstring>

#include "shell/menus/ingame_menu.h"
#include "shell/netplay/wireless.h"
#include "shell/save/save_flow.h"
#include "shell/sound/sound_manager.h"
#include "titles/birch/birch.h"
#include "translate68k/board/board_input.h"

namespace {

using namespace birch;

// Offsets inside a coin record. The history is a word at 0, the others are single bytes.
constexpr uint32_t kHistory = 0, kPulses = 2, kCoins = 3, kPulseTimer = 4, kPending = 5, kCoinsPerCredit = 6,
                   kCreditsPerGroup = 7, kPendingTimer = 8;
constexpr uint32_t kCounterBit = 0x01;
constexpr uint8_t kMaxCredits = 9;
constexpr uint32_t kPauseButton = 0x800;
constexpr int32_t kEntryIdleState = 200;

uint32_t Record(uint32_t slot) { return cpu.a5 + kCoinRecords + slot * kCoinRecordBytes; }
// The counter is found through a 16-bit handle, so the handle table and not the slot number
// decides which counter a coin slot feeds.
uint32_t CreditByte(uint32_t slot) { return BirchHandleAddr(rd16(cpu.a5 + kCreditHandles + 2 * slot)); }
// Reads the credit counters as one long, so a single compare with kCreditsSeen notices a change in
// any of them.
uint32_t CreditsLong() { return rd32(cpu.a5 + kCredits); }

// One more credit unless the counter is above 8.
bool ServiceCredit(uint32_t at) {
  const uint8_t v = rd8(at);
  if (v > 8) return false;
  wr8(at, v + 1);
  return true;
}

void CreditsChanged() {
  // Only counts the sound; birch_coin_task plays one per pass, so credits that come close together
  // each get their own.
  wr8(cpu.a5 + kCoinSounds, rd8(cpu.a5 + kCoinSounds) + 1);
  birch_credit_show();
}

void ServiceStep() {
  const uint8_t h0 = rd8(cpu.a5 + kSystemHistory), h1 = rd8(cpu.a5 + kSystemHistory + 1);
  // Acts on the press only: bit 3 set in the newest sample and clear in the one before. A held
  // button gives one credit.
  if (!(h0 & 0x08) || (h1 & 0x08)) return;
  ServiceCredit(cpu.a5 + kCredits);
  if (rd8(cpu.a5 + kPlayType) == 0 && birch_sys.coin_shooter == 0) {
    ServiceCredit(cpu.a5 + kCredits + 1);
    if (!ServiceCredit(cpu.a5 + kCredits + 2)) return;
  }
  if (CreditsLong() != rd32(cpu.a5 + kCreditsSeen)) CreditsChanged();
}

void AcceptCoin(uint32_t r, uint32_t slot) {
  // Each coin earns a counter pulse, also one that doesn't yet complete a credit.
  wr8(r + kPulses, rd8(r + kPulses) + 1);
  wr8(r + kCoins, rd8(r + kCoins) + 1);
  if (rd8(r + kCoins) < rd8(r + kCoinsPerCredit)) return;
  wr8(r + kCoins, 0);
  const uint32_t credit = CreditByte(slot);
  // With 2 coins per credit and 1 credit per group, the first coin only raises kCoins to 1; the
  // second clears it and adds the credit. The sum is cut at 9: 8 credits plus a group of 3 stay at
  // 9.
  uint32_t v = rd8(credit) + rd8(r + kCreditsPerGroup);
  if (v > kMaxCredits) v = kMaxCredits;
  wr8(credit, v);
  CreditsChanged();
}

void CoinTest(uint32_t slot) {
  const uint32_t r = Record(slot);
  const uint32_t history = rd16(r + kHistory);
  if (rd8(r + kPending) == 0) {
    // A coin is taken in two parts. Here the switch was closed in the two newest samples and open
    // in the two before (binary 0011), so a coin has arrived and is only marked as pending.
    if ((history & 0xF) == 3) {
      wr8(r + kPendingTimer, 50);
      wr8(r + kPending, 1);
    }
    return;
  }
  // The coin must leave the switch within 49 calls; on the 50th the timer reaches 0 and the
  // pending coin is dropped. A switch held closed therefore gives no credit.
  const uint8_t timer = uint8_t(rd8(r + kPendingTimer) - 1);
  wr8(r + kPendingTimer, timer);
  if (timer == 0) {
    wr8(r + kPending, 0);
  } else if (history == 12) {
    // A history of 12 (binary 1100) is the reverse pattern, closed and then open for two samples.
    // Only now does the coin count.
    AcceptCoin(r, slot);
    wr8(r + kPending, 0);
  }
}

void CounterPulse(uint32_t r) {
  const uint32_t outputs = cpu.a5 + kCoinOutputs;
  const uint8_t timer = rd8(r + kPulseTimer);
  // One pulse lasts 64 calls: the output bit is on for the first 32 and off for the next 32. A
  // waiting pulse starts only when the timer is back at 0, so pulses of one record stay apart.
  if (timer != 0) {
    wr8(r + kPulseTimer, timer - 1);
    if (timer - 1 == 32) wr8(outputs, rd8(outputs) & ~kCounterBit);
  } else if (rd8(r + kPulses) != 0) {
    wr8(r + kPulses, rd8(r + kPulses) - 1);
    wr8(outputs, rd8(outputs) | kCounterBit);
    wr8(r + kPulseTimer, 64);
  }
}

// The coin enable of a slot: its byte and mask.
struct Enable {
  uint32_t place, mask;
};
// Slots 0 and 1 share their byte with the counter bit, so the byte is changed by mask and not
// written whole.
constexpr Enable kEnables[3] = {{kCoinOutputs, 0x04}, {kCoinOutputs, 0x08}, {kCoinOutputs2, 0x02}};

void CoinEnable(uint32_t slot) {
  const uint32_t at = cpu.a5 + kEnables[slot].place;
  // A slot accepts coins only while a whole group still fits: with 8 credits and 1 per group the
  // sum is 9 and the slot is on, with 2 per group it is 10 and the slot goes off. Free play turns
  // all three off.
  const bool on =
      rd8(cpu.a5 + kFreePlay) == 0 && rd8(CreditByte(slot)) + rd8(Record(slot) + kCreditsPerGroup) <= kMaxCredits;
  wr8(at, on ? rd8(at) | kEnables[slot].mask : rd8(at) & ~kEnables[slot].mask);
}

// The newly pressed start buttons (bit 0 player 1 ...).
uint32_t StartPresses() {
  birch_pad_edge_masked();
  return cpu.d0;
}

bool AttackPressed(uint32_t player) {
  const uint32_t at = cpu.a5 + kPlayerInputs + 2 * player;
  // The first byte is the current input and the second the previous one, so this is true only in
  // the frame when either of the two buttons goes down.
  return (rd8(at) & ~rd8(at + 1) & 0x30) != 0;
}

void Join(uint32_t bit) {
  // Adds the bit instead of OR-ing it, so callers must check that the player isn't in yet. Joining
  // player 1 twice would make 1 + 1 = 2, which is player 2's bit.
  wr8(cpu.a5 + kPlayersIn, rd8(cpu.a5 + kPlayersIn) + bit);
  wr8(cpu.a5 + kPlayerCount, rd8(cpu.a5 + kPlayerCount) + 1);
}

uint32_t StartCost() { return rd8(cpu.a5 + kDoubleCost) != 0 ? 2 : 1; }

void ThreePlayerJoin() {
  const uint32_t presses = StartPresses();
  const uint32_t cost = StartCost();
  // Each player pays from the counter of his own slot. At most one joins per call, and
  // birch_game_start does nothing if a game already runs.
  for (uint32_t p = 0; p < 3; ++p) {
    const uint32_t bit = 1u << p;
    const uint32_t credit = CreditByte(p);
    if (rd8(credit) < cost || (rd8(cpu.a5 + kPlayersIn) & bit)) continue;
    if (!(presses & bit) && !AttackPressed(p)) continue;
    wr8(credit, rd8(credit) - cost);
    Join(bit);
    birch_game_start();
    return;
  }
}

void TwoPlayerJoin() {
  const uint32_t presses = StartPresses();
  const uint32_t cost = StartCost();
  // Both players pay from one counter, and it is read again for each. With one credit left, a cost
  // of 1 and both buttons pressed, player 2 is tried first and gets it.
  for (uint32_t p : {1u, 0u}) {
    const uint32_t bit = 1u << p;
    const uint8_t credits = rd8(cpu.a5 + kCredits);
    if (credits < cost || (rd8(cpu.a5 + kPlayersIn) & bit)) continue;
    if (!(presses & bit) && !AttackPressed(p)) continue;
    wr8(cpu.a5 + kCredits, credits - cost);
    Join(bit);
  }
}

void FirstCredit(uint32_t kind) {
  wr8(cpu.a5 + kFirstCredit, 1);
  // Kind 0 keeps the current game kind. The player bits are cleared below, so this must run before
  // anyone has joined; kFirstCredit guards that.
  if (kind != 0) wr8(cpu.a5 + kGameKind, kind);
  wr8(cpu.a5 + kPlayersIn, 0);
  wr8(cpu.a5 + kPlayerCount, 0);
}

// The first credit stops the attract and puts up the start screen.
void FirstCreditStart(uint32_t kind) {
  FirstCredit(kind);
  // The order matters: stopping the attract also kills slot 14, so the start screen's task has to
  // be created afterwards.
  birch_stop_attract();
  birch_create(14, birch_routine_task_10, 2);
}

// A new credit value since the last look: true when it changed.
bool CreditsNew() {
  if (CreditsLong() == rd32(cpu.a5 + kCreditsSeen)) return false;
  // Remembers the value it just reported, so one change gives true once. Spending credits counts
  // as a change too.
  wr32(cpu.a5 + kCreditsSeen, CreditsLong());
  return true;
}

[[noreturn]] void TwoPlayerFreeStart() {
  for (;;) {
    birch_sleep(1);
    const uint32_t presses = StartPresses();
    if (presses == 0) continue;
    wr8(cpu.a5 + kPlayersIn, 0);
    wr8(cpu.a5 + kPlayerCount, 0);
    // Player 2's start button brings in both players at once; player 1's alone starts a single
    // game.
    if (presses & 2) {
      wr8(cpu.a5 + kPlayersIn, 3);
      wr8(cpu.a5 + kPlayerCount, 2);
    } else if (presses & 1) {
      wr8(cpu.a5 + kPlayersIn, 1);
      wr8(cpu.a5 + kPlayerCount, 1);
    }
    birch_game_start_free();
    // Stays here for the rest of the game and lets the missing player join. The game over ends it
    // by killing the credit task and creating it anew.
    for (;;) {
      birch_sleep(1);
      const uint32_t joins = StartPresses();
      if ((joins & 2) && !(rd8(cpu.a5 + kPlayersIn) & 2)) Join(2);
      if ((joins & 1) && !(rd8(cpu.a5 + kPlayersIn) & 1)) Join(1);
    }
  }
}

[[noreturn]] void TwoPlayerCredits() {
  if (rd8(cpu.a5 + kFreePlay) != 0) TwoPlayerFreeStart();
  for (;;) {
    birch_sleep(1);
    birch_credit_show();
    // A running game has kind 2. From then on the second loop handles joins, and the start screen
    // is no longer put up.
    if (rd8(cpu.a5 + kGameKind) == 2) break;
    if (CreditsLong() == 0) continue;
    if (CreditsNew() && rd8(cpu.a5 + kFirstCredit) == 0) FirstCreditStart(3);
    birch_credit_start_check();
  }
  for (;;) {
    if (CreditsLong() != 0) {
      if (CreditsNew() && rd8(cpu.a5 + kFirstCredit) == 0) FirstCredit(0);
      TwoPlayerJoin();
    }
    birch_sleep(1);
    birch_credit_show();
  }
}

// The settings again after a start from the menus or the wireless entry.
void StartSettings() {
  BirchSetDipSwitches();
  // Clears the player bits before the join that follows, unless a first credit has already done
  // so.
  if (rd8(cpu.a5 + kFirstCredit) == 0) FirstCredit(0);
}

void PauseButton() {
  // The board word is low for a pressed button, so it is inverted. Storing it before any return
  // makes a held button count once: 0x800 now and 0x800 before leaves nothing pressed.
  const uint32_t word = ~board_get_input_word(0) & 0xFFFF;
  const uint32_t pressed = word & ~uint32_t(birch_sys.pause_previous);
  birch_sys.pause_previous = uint16_t(word);
  if (!(pressed & kPauseButton) || birch_attract_start_ok == 0) return;
  SeStopAllVoices();
  if (rd8(cpu.a5 + kGameRunning) != 0) return;
  // During the logo the skip flag is 0, so the press opens a shell screen, but only while the
  // wireless entry is idle. On the other attract screens it goes back to the logo.
  if (birch_attract_skip != 0) birch_attract_restart();
  else if (GetWirelessEntryState() == kEntryIdleState) PostScreenRequest(4);
}

void JoinPlayerOne() {
  if (rd8(cpu.a5 + kPlayersIn) & 1) return;
  Join(1);
  birch_game_start_free();
}

}  // namespace

void birch_coin_step() {
  cpu.a5 = BirchA5();
  for (uint32_t s = 0; s < 3; ++s) {
    uint32_t history = 0;
    // Turns four samples of the system byte into one history per slot. If bit 1 is 1, 1, 0, 0 in
    // bytes 0 to 3, slot 1 gets the value 3.
    for (uint32_t i = 0; i < 4; ++i) history |= ((rd8(cpu.a5 + kSystemHistory + i) >> s) & 1) << i;
    wr16(Record(s) + kHistory, history);
  }
  ServiceStep();
  for (uint32_t s = 0; s < 3; ++s) CoinTest(s);
}

void birch_coin_task() {
  cpu.a5 = BirchA5();
  birch_create(14, birch_routine_task_10, 4);
  for (;;) {
    for (uint32_t s = 0; s < 3; ++s) {
      CounterPulse(Record(s));
      CoinEnable(s);
    }
    if (rd8(cpu.a5 + kCoinSounds) != 0) {
      wr8(cpu.a5 + kCoinSounds, rd8(cpu.a5 + kCoinSounds) - 1);
      birch_sound(99);
    }
    // A pass every three frames sets the pace of the pulses: 32 passes with the bit on are about
    // 96 frames.
    birch_sleep(3);
  }
}

void birch_credit_task() {
  cpu.a5 = BirchA5();
  wr32(cpu.a5 + kCreditsSeen, 0);
  wr8(cpu.a5 + kFirstCredit, 0);
  wr8(cpu.a5 + kPlayersIn, 0);
  wr8(cpu.a5 + kPlayerCount, 0);
  wr8(cpu.a5 + kGameRunning, 0);
  // Doesn't come back: with a play type other than 0 the two-player loops take over the task for
  // good.
  if (rd8(cpu.a5 + kPlayType) != 0) TwoPlayerCredits();
  if (rd8(cpu.a5 + kFreePlay) != 0) {
    for (;;) {
      birch_sleep(1);
      birch_free_play_step();
    }
  }
  for (;;) {
    birch_sleep(1);
    birch_credit_show();
    if (CreditsLong() == 0) continue;
    // CreditsNew stands first so that the seen value is brought up to date on each pass, also
    // after the first credit.
    if (CreditsNew() && rd8(cpu.a5 + kFirstCredit) == 0) FirstCreditStart(2);
    ThreePlayerJoin();
  }
}

void birch_free_play_step() {
  cpu.a5 = BirchA5();
  if (GetWirelessEntrySign() == 1) {
    // The result is copied before it is cleared on the next line.
    birch_kernel.joined_players = wireless_entry_result;
    ClearWirelessEntryResult();
    StartSettings();
    return JoinPlayerOne();
  }
  if (wireless_start_mode != -1) {
    const int32_t result = wireless_start_mode;
    // The request is taken by setting it back to -1 first, so it is handled once. Modes 0 and 6
    // start a game, 2 begins wireless play, and others only lift the menu block.
    wireless_start_mode = -1;
    SetMenuBlock(-1, 0);
    if (result == 0 || result == 6) {
      StartSettings();
      return JoinPlayerOne();
    }
    if (result == 2) BeginWirelessPlay(3);
  }
  PauseButton();
}

void birch_game_start() {
  cpu.a5 = BirchA5();
  if (rd8(cpu.a5 + kGameRunning) != 0) return;
  wr8(cpu.a5 + kGameRunning, 1);
  wr8(cpu.a5 + kGameKind, 2);
  // Seeds the random index from the moment of the start. The demos set it to 0 instead, because
  // their recorded input has to meet the same game each time.
  birch_sys.random_index = rd8(cpu.a5 + kFrameCounter);
  birch_create(2, birch_game_task);
}

void birch_game_start_free() {
  cpu.a5 = BirchA5();
  if (rd8(cpu.a5 + kGameRunning) != 0) return;
  // Must come before the two creates below, since it kills slots 14 and 2. birch_game_start has no
  // such call: with credits, the attract was stopped at the first one.
  birch_stop_attract();
  wr8(cpu.a5 + kGameRunning, 1);
  wr8(cpu.a5 + kGameKind, 2);
  birch_sys.random_index = rd8(cpu.a5 + kFrameCounter);
  if (IsCheckpointResumePending() == 0) birch_create(14, birch_routine_task_10, 2);
  birch_sleep(1);
  birch_create(2, birch_game_task);
}

void birch_stop_attract() {
  cpu.a5 = BirchA5();
  wr8(cpu.a5 + kRecordedInput, 0);
  birch_sound(240);
  for (int slot : {0, 1, 2, 6, 3, 14, 13, 12, 11}) birch_kill(slot);
  birch_clear_sprite_lists();
  birch_clear_scroll1_map();
  birch_clear_scroll2();
  birch_clear_scroll3();
  // The attract may have been stopped in the middle of a blank, with layers off and the other
  // table shown, so both are put back for the start screen.
  wr16(cpu.a5 + kLayerControlCopy, rd16(cpu.a5 + kLayerControlCopy) | kLayersAll);
  wr16(cpu.a5 + kVideoControlCopy, 62);
  birch_sys.shown_table = BirchImageAddr(kObjectTable0);
}
