// The program's services: look-ups and posts, the pending background row,
// the sprites' clear, coins and credits, the start button and the
// vibration requests.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/system/singleton.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "titles/juniper/tests/juniper_test_support.h"

namespace {

using namespace jram;
using junipertest::StartProgram;

// The services take their arguments and leave their results in the emulated Z80 registers, so each
// check sets HL and A, calls, then reads registers back. The table addresses point at data that
// must already be in memory, hence StartProgram first.
TEST(JuniperServices, LookUpsAndStateMoves) {
  StartProgram();
  z80.hl = 0x10F0;
  z80.a = 0x20;
  juniper_add_a_to_hl();
  EXPECT_EQ(z80.hl, 0x1110);  // the carry goes into H
  z80.hl = 0x0166;            // the start lives {3, 2, 1, 5}
  z80.a = 3;
  juniper_table_byte();
  EXPECT_EQ(z80.a, 5);
  z80.hl = 0x0156;  // the coinage pairs: entry 3 is {5, 1}
  z80.a = 3;
  juniper_table_word();
  // The pair is read low byte first: {5, 1} puts 5 in E and 1 in D. HL moves on past the entry, 2
  // x 3 bytes to reach it and 2 more for the pair itself, which gives + 8.
  EXPECT_EQ(z80.de, 0x0105);
  EXPECT_EQ(z80.hl, 0x0156 + 8);

  z80mem.wr8(kMainState, 1);
  z80mem.wr8(kSubState, 7);
  juniper_next_sub_state();
  EXPECT_EQ(z80mem.rd8(kSubState), 8);
  // Moving the main state on also sets the sub-state back to 0, so the 8 reached just before must
  // not survive.
  juniper_next_main_state();
  EXPECT_EQ(z80mem.rd8(kMainState), 2);
  EXPECT_EQ(z80mem.rd8(kSubState), 0);
}

TEST(JuniperServices, PostsWrapInsideTheRingAndKeepHl) {
  StartProgram();
  // 0xED3E is the last two-byte slot of the 64-byte ring at 0xED00. The next address would be
  // 0xED40, so the write pointer has to come round to 0xED00.
  z80mem.wr16(kCommandWrite, 0xED3E);
  z80.hl = 0x1234;
  junipertest::Post(9, 1);
  EXPECT_EQ(z80mem.rd8(0xED3E), 9);
  EXPECT_EQ(z80mem.rd8(0xED3F), 1);
  EXPECT_EQ(z80mem.rd16(kCommandWrite), 0xED00);
  EXPECT_EQ(z80.hl, 0x1234);
  junipertest::Post(3, 0);
  EXPECT_EQ(z80mem.rd8(0xED00), 3);
  EXPECT_EQ(z80mem.rd16(kCommandWrite), 0xED02);
}

TEST(JuniperServices, APendingRowIsWrittenOnlyIntoVideoMemory) {
  // The first two addresses have 0xD as their top digit and are written; the other two lie below
  // and above that range and must be refused.
  const uint16_t cases[] = {0xD820, 0xDBE0, 0xB800, 0xE800};
  for (uint16_t at : cases) {
    StartProgram();
    for (int i = 0; i < 32; ++i) {
      z80mem.wr8(uint16_t(kPendingRowCodes + i), uint8_t(0x80 + i));
      z80mem.wr8(uint16_t(kPendingRowAttributes + i), uint8_t(i));
    }
    z80mem.wr16(kPendingRowAddress, at);
    z80mem.wr8(kPendingRows, 3);
    const uint8_t before = z80mem.rd8(at);
    // A holds the same count as kPendingRows. One call uses up one row, 3 to 2, and records the
    // address in juniper_written_row even when the write is refused.
    z80.a = 3;
    juniper_flush_row();
    const bool video = (at >> 12) == 0xD;
    EXPECT_EQ(z80mem.rd8(kPendingRows), 2) << std::hex << at;
    EXPECT_EQ(juniper_written_row, at);
    for (int i = 0; i < 32; ++i) {
      // In the refused cases all 32 bytes are compared with the first one's old value, which
      // relies on that stretch holding a single value beforehand.
      EXPECT_EQ(z80mem.rd8(uint16_t(at + i)), video ? 0x80 + i : before) << std::hex << at << " " << i;
      if (video) {
        EXPECT_EQ(z80mem.rd8(uint16_t(at + 0x400 + i)), i);
      }
    }
    if (video) {
      EXPECT_EQ(z80mem.rd8(uint16_t(at + 32)), 0);  // one row only
    }
  }
}

TEST(JuniperServices, ClearSpritesHidesTheTwentyFour) {
  StartProgram();
  // The 24 entries take 96 bytes; the four filled beyond them show whether the clear runs too far.
  for (int i = 0; i < 100; ++i) z80mem.wr8(uint16_t(kSprites + i), 0x77);
  juniper_clear_sprites();
  for (int s = 0; s < 24; ++s) {
    const uint16_t entry = uint16_t(kSprites + 4 * s);
    // Only the attribute and x bytes are cleared. An x of 0 is enough to keep a sprite from being
    // drawn, so code and y keep their 0x77.
    EXPECT_EQ(z80mem.rd8(entry), 0x77) << s;
    EXPECT_EQ(z80mem.rd8(uint16_t(entry + 1)), 0) << s;
    EXPECT_EQ(z80mem.rd8(uint16_t(entry + 2)), 0) << s;
    EXPECT_EQ(z80mem.rd8(uint16_t(entry + 3)), 0x77) << s;
  }
  EXPECT_EQ(z80mem.rd8(0xEF61), 0x77);
  EXPECT_EQ(z80.a, 0);
  EXPECT_EQ(z80.b(), 0);
  // The registers are left as the loop ends: IX one past the last entry, B counted down to 0 and
  // DE still the stride of 4.
  EXPECT_EQ(z80.ix, 0xEF60);
  EXPECT_EQ(z80.de, 4);
}

// The control shadow's coin counter bits over `frames` frames, as runs of
// "H32 L31".
std::string CounterRuns(uint8_t bit, int frames) {
  std::string runs;
  int length = 0;
  bool level = false;
  for (int f = 0; f < frames; ++f) {
    juniper_coin_step();
    const bool now = (z80mem.rd8(kControlShadow) & bit) != 0;
    // The first frame only sets the level. Without the f > 0 test, a counter that starts high
    // would put an empty "L0" run in front.
    if (f > 0 && now != level) {
      runs += std::string(level ? "H" : "L") + std::to_string(length) + " ";
      length = 0;
    }
    level = now;
    ++length;
  }
  return runs + (level ? "H" : "L") + std::to_string(length);
}

TEST(JuniperServices, CoinCountersPulse) {
  StartProgram();
  z80mem.wr8(kCoin1Pending, 2);
  // Two pending coins give two separate pulses with a gap between them; the last run is merely
  // what is left of the 200 frames, 200 - 95 = 105.
  EXPECT_EQ(CounterRuns(1, 200), "H32 L31 H32 L105");
  EXPECT_EQ(z80mem.rd8(kCoin1Pending), 0);
  StartProgram();
  z80mem.wr8(kCoin2Pending, 1);
  z80mem.wr8(kControlShadow, 0x80);  // the flip bit stays
  EXPECT_EQ(CounterRuns(2, 200), "H64 L136");
  EXPECT_EQ(z80mem.rd8(kControlShadow), 0x80);
}

TEST(JuniperServices, AConfirmedStartBringsCredits) {
  struct Case {
    const char* what;
    uint8_t credits, state, free_play, coins_per_unit, credits_per_unit;
    uint8_t after;
    bool redraw;  // command 6 queued
  };
  // The limit is tested before each addition, not after: 0x62 passes and becomes 0x64 with a unit
  // of 2, then the second routine finds the limit reached and adds nothing. From 0x08 the two
  // additions go through 0x09 to 0x10, as the count is BCD.
  const Case cases[] = {
      {"a unit's credit and the second routine's", 0x05, 1, 0, 1, 1, 0x07, true},
      {"in BCD", 0x08, 1, 0, 1, 1, 0x10, true},
      {"0x62 raised by 2, past 0x63", 0x62, 1, 0, 1, 2, 0x64, true},
      {"at 0x63 nothing", 0x63, 1, 0, 1, 1, 0x63, false},
      {"two coins a unit: the second routine's credit", 0x05, 1, 0, 2, 1, 0x06, true},
      {"in play no redraw", 0x05, 3, 0, 1, 1, 0x07, false},
      {"free play: nothing", 0x05, 1, 0xFF, 1, 1, 0x05, false},
  };
  for (const Case& c : cases) {
    StartProgram();
    z80mem.wr8(kCredits, c.credits);
    z80mem.wr8(kMainState, c.state);
    z80mem.wr8(kFreePlay, c.free_play);
    z80mem.wr8(kCoinsPerUnitB, c.coins_per_unit);
    z80mem.wr8(kCreditsPerUnitB, c.credits_per_unit);
    StartModeRequest = 1;
    juniper_coin_step();
    EXPECT_EQ(z80mem.rd8(kCredits), c.after) << c.what;
    EXPECT_EQ(z80mem.rd8(0xED00) == 6, c.redraw) << c.what;
    // The counter pulse is owed even when the credits are at the limit; only free play suppresses
    // it.
    EXPECT_EQ(z80mem.rd8(kCoin2Pending), c.free_play ? 0 : 1) << c.what;
  }
}

TEST(JuniperServices, TheStartButtonRestartsTheAttractOrOpensTheConfirmation) {
  struct Case {
    uint8_t state, sub_state, player;
    int restart;
    int request;  // the screen request posted, -1 none
  };
  // In main state 1 the restart needs sub-state 2 or later; sub-states 0 and 1 post screen request
  // 5, as do main states 0 and 2. Main state 3 does neither. Either player's pad will do.
  const Case cases[] = {
      {1, 2, 0, 255, -1}, {1, 22, 1, 255, -1}, {1, 1, 0, 0, 5}, {1, 0, 1, 0, 5},
      {0, 0, 0, 0, 5},    {2, 0, 0, 0, 5},     {3, 4, 0, 0, -1},
  };
  for (const Case& c : cases) {
    StartProgram();
    z80mem.wr8(kMainState, c.state);
    z80mem.wr8(kSubState, c.sub_state);
    juniper_pad_pressed[c.player] = kPadStart;
    SingletonUse<CInGameMenu> menu;  // held, so that the request stays
    // Emptying the queue keeps a request posted by an earlier case from being taken for this
    // one's.
    for (int32_t& id : menu->requestQueue) id = -1;
    juniper_coin_step();
    EXPECT_EQ(juniper_restart_request, c.restart) << int(c.state) << "/" << int(c.sub_state);
    EXPECT_EQ(menu->requestQueue[0], c.request) << int(c.state) << "/" << int(c.sub_state);
  }
  StartProgram();  // a held choice comes first: no start button
  z80mem.wr8(kMainState, 1);
  z80mem.wr8(kSubState, 5);
  juniper_pad_pressed[0] = kPadStart;
  // The same state and button without this request would set the restart to 255, so the 0 shows
  // that the choice was handled instead.
  StartModeRequest = 0;
  juniper_coin_step();
  EXPECT_EQ(juniper_restart_request, 0);
}

TEST(JuniperServices, VibrationRequestsOfThePlayFrame) {
  struct Case {
    void (*request)();
    int player;
    int timer;
    int32_t frames;
  };
  // Each kind has one timer per player, side by side, except the burst: it has seven per player,
  // 4-10 and 11-17.
  const Case cases[] = {
      {juniper_vibrate_hit, 0, 0, 66},    {juniper_vibrate_hit, 1, 1, 66},    {juniper_vibrate_shake, 0, 2, 40},
      {juniper_vibrate_shake, 1, 3, 40},  {juniper_vibrate_burst, 0, 4, 4},   {juniper_vibrate_burst, 1, 11, 4},
      {juniper_vibrate_pulse, 0, 18, 20}, {juniper_vibrate_pulse, 1, 19, 20}, {juniper_vibrate_damage, 0, 20, 36},
      {juniper_vibrate_damage, 1, 21, 36}, {juniper_vibrate_bomb, 0, 22, 24}, {juniper_vibrate_bomb, 1, 23, 24},
  };
  for (const Case& c : cases) {
    StartProgram();
    z80mem.wr8(kMainState, 1);  // the main state is not tested
    z80mem.wr8(kSubState, 4);
    z80mem.wr8(kPlayerInTurn, uint8_t(c.player));
    juniper_vibrate_shake();  // a first request, which the second replaces
    c.request();
    for (int t = 0; t < kVibrationTimers; ++t) {
      // Every other timer must be 0, including the one the first shake set: a request clears the
      // rest before setting its own.
      EXPECT_EQ(juniper_vibration_timers[t], t == c.timer ? c.frames : 0) << c.timer << " timer " << t;
    }
  }
  // The burst slots in turn, the last one again; the bomb starts them over,
  // in any sub-state.
  StartProgram();
  z80mem.wr8(kSubState, 4);
  // Calls 0 to 6 take timers 4 to 10, and calls 7 and 8 use timer 10 again, while
  // juniper_burst_slot goes on counting to 9.
  for (int i = 0; i < 9; ++i) {
    juniper_vibrate_burst();
    EXPECT_EQ(juniper_vibration_timers[4 + std::min(i, 6)], 4) << i;
  }
  EXPECT_EQ(juniper_burst_slot, 9);
  // Sub-state 4 is the one in which requests reach the timers. In 5 the bomb still resets the
  // burst slot but leaves the timers alone.
  z80mem.wr8(kSubState, 5);
  juniper_vibrate_bomb();
  EXPECT_EQ(juniper_burst_slot, 0);
  EXPECT_EQ(juniper_vibration_timers[10], 4);  // outside the play frame nothing else changes
  for (void (*request)() : {juniper_vibrate_hit, juniper_vibrate_burst, juniper_vibrate_damage}) request();
  EXPECT_EQ(juniper_vibration_timers[10], 4);
  EXPECT_EQ(juniper_burst_slot, 0);
}

}  // namespace
