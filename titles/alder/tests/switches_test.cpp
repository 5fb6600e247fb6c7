// The board reading of the vertical blank at work-RAM level: switch banks,
// settings tables, coins and credits, the service credit, the coin counter
// pulse, and the button rotation with its repeat delays.
#include <cstring>
#include <set>
#include <vector>

#include "shell/input/pad.h"
#include "shell/save/save_buffers.h"
#include "shell/title/title_settings.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/board/switches.h"
#include "titles/alder/tests/alder_test_support.h"
#include "translate68k/board/board_input.h"

namespace {

// The machine after the game initialisation's settings (coinage as given).
void Settings(uint32_t coinage) {
  aldertest::FreshMachine();
  std::memset(alder_coin_slots, 0, sizeof alder_coin_slots);
  BoardIoArea[kIoSettingA] = BoardIoArea[kIoSettingB] = 0xff;
  BoardIoArea[kIoSystemPort] = 0x77;
  BoardIoArea[kIoStartPort] = 0xff;
  alder_eeprom_present = 0;
  wr8(cpu.a5 + 0x82df, coinage);
  alder_read_dips();
  alder_coinage_load();
  alder_settings_frame();
}

// One vertical blank with the coin slots and the service switch as given
// (the ports are active-low).
void Frame(bool coin_a, bool coin_b = false, bool service = false) {
  BoardIoArea[kIoStartPort] = uint8_t(0xff & ~(coin_a ? 0x10 : 0) & ~(coin_b ? 0x20 : 0));
  BoardIoArea[kIoSystemPort] = uint8_t(0x77 & ~(service ? 0x04 : 0));
  alder_vblank_registers();
  alder_coin_frame();
  alder_settings_frame();
}

void Coin(int pressed = 2, int released = 2, bool slot_b = false) {
  for (int i = 0; i < pressed; ++i) Frame(!slot_b, slot_b);
  for (int i = 0; i < released; ++i) Frame(false);
}

uint32_t Credits() { return rd8(cpu.a5 + kCredits); }

TEST(AlderSwitches, BanksReadTheSwitchBytesComplemented) {
  Settings(9);
  EXPECT_EQ(rd8(cpu.a5 + kDipA), 0);
  EXPECT_EQ(rd8(cpu.a5 + kDipB), 0);
  EXPECT_EQ(rd8(cpu.a5 + kDipC), 0);
  BoardIoArea[kIoSettingA] = 0xef;
  BoardIoArea[kIoSettingB] = 0x7f;
  Frame(false);
  EXPECT_EQ(rd8(cpu.a5 + kDipA), 0x10);
  EXPECT_EQ(rd8(cpu.a5 + kDipB), 0x10);
  EXPECT_EQ(rd8(cpu.a5 + kDipC), 0x80);
  EXPECT_EQ(rd8(cpu.a5 + 0x82d4), 1);  // the test flag
}

TEST(AlderSwitches, CoinageTurnsCoinsIntoCredits) {
  struct Case {
    uint32_t coinage;
    int coins_a, coins_b;
    uint32_t credits;
    bool partial;  // coins counted toward a credit not yet complete
  };
  const Case cases[] = {
      {0, 3, 0, 3, false},  // 1 coin 1 credit
      {1, 3, 0, 1, true},   // 2 coins 1 credit
      {1, 1, 1, 1, false},  // slot A counts the coins of both slots
      {4, 5, 0, 0, true},   // 6 coins 1 credit
      {5, 2, 0, 4, false},  // 1 coin 2 credits
      {7, 3, 0, 9, false},  // 1 coin 4 credits, at most 9
      {9, 1, 0, 1, false},  // free play still counts coins
      {16, 3, 0, 3, false},  // coins counted without the coins-per-credit check
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coinage);
    Settings(c.coinage);
    for (int i = 0; i < c.coins_a; ++i) Coin();
    for (int i = 0; i < c.coins_b; ++i) Coin(2, 2, true);
    EXPECT_EQ(Credits(), c.credits);
    EXPECT_EQ(alder_partial_credit(), c.partial);
    EXPECT_EQ(rd8(cpu.a5 + 0x82bd), c.coins_a + c.coins_b);
  }
  Settings(9);
  EXPECT_EQ(rd8(cpu.a5 + kFreePlay), 1);
  wr8(cpu.a5 + 0x82df, 0);
  Frame(false);
  EXPECT_EQ(rd8(cpu.a5 + kFreePlay), 0);
  Settings(16);
  EXPECT_EQ(rd8(cpu.a5 + 0x82e3), 1);
  EXPECT_EQ(rd8(cpu.a5 + 0x82f1), 1);
}

TEST(AlderSwitches, ACoinIsTwoSamplesOnAndTwoOff) {
  struct Case {
    int pressed, released;
    uint32_t credits;
  };
  const Case cases[] = {
      {2, 2, 1}, {1, 2, 0}, {2, 1, 0}, {30, 2, 1},
      {50, 2, 1},  // the two-sample start, then 49 frames of passing
      {51, 2, 0},  // one frame more and the coin is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed * 100 + c.released);
    Settings(0);
    Coin(c.pressed, c.released);
    EXPECT_EQ(Credits(), c.credits);
  }
  // Nine credits and one more coin stay nine.
  Settings(0);
  wr8(cpu.a5 + kCredits, 9);
  Coin();
  EXPECT_EQ(Credits(), 9);
}

TEST(AlderSwitches, ServiceGivesOneCreditAndCounterPulsesOneCoin) {
  Settings(0);
  Frame(false, false, true);
  Frame(false, false, true);
  for (int i = 0; i < 40; ++i) Frame(false, false, true);
  EXPECT_EQ(Credits(), 1);
  wr8(cpu.a5 + kCredits, 9);
  for (int i = 0; i < 3; ++i) Frame(false);
  Frame(false, false, true);
  Frame(false, false, true);
  EXPECT_EQ(Credits(), 9);

  // A coin pulses the counter bit of slot A: 32 frames on, then off.
  Settings(0);
  Coin();
  EXPECT_EQ(rd8(cpu.a5 + 0x82e8) & 1, 0);  // accepted this frame, pulsed from the next
  int on = 0;
  for (int i = 0; i < 80; ++i) {
    Frame(false);
    on += rd8(cpu.a5 + 0x82e8) & 1;
  }
  EXPECT_EQ(on, 32);
}

TEST(AlderSwitches, SettingsTablesByIndex) {
  struct Case {
    uint8_t difficulty, lives, extend;
    uint16_t words[9];
    uint8_t lives_per_game;
    uint32_t extends[3];
  };
  const Case cases[] = {
      {0, 0, 0, {0, 8, 1, 2880, 1440, 4, 5, 2040, 2520}, 1, {0x00400000, 0x00800000, 0x90000000}},
      {7, 1, 1, {3, 15, 5, 1440, 840, 2, 3, 1200, 1680}, 2, {0x00600000, 0x01000000, 0x90000000}},
      {4, 7, 3, {2, 12, 3, 1920, 1080, 2, 3, 1560, 2040}, 8, {0x99999999, 0x99999999, 0x99999999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    Settings(9);
    wr8(cpu.a5 + 0x83ec, 1);  // the button rotation, as from boot
    wr8(cpu.a5 + 0x82da, c.difficulty);
    wr8(cpu.a5 + 0x82e2, c.lives);
    wr8(cpu.a5 + 0x82e0, c.extend);
    alder_difficulty_load();
    alder_lives_load();
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(rd16(cpu.a5 + 0x8304 + 2 * i), c.words[i]) << i;
    EXPECT_EQ(rd8(cpu.a5 + 0x82d6), c.lives_per_game);
    for (uint32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(rd32(cpu.a5 + 0x831c + 4 * i), c.extends[i]);
      EXPECT_EQ(rd32(cpu.a5 + 0x8328 + 4 * i), c.extends[i]);
    }
  }
  // Before the boot task sets the control mode the rotary table is chosen.
  wr8(cpu.a5 + 0x83ec, 0);
  wr8(cpu.a5 + 0x82da, 5);
  alder_difficulty_load();
  const uint16_t rotary5[9] = {4, 14, 6, 1200, 720, 2, 3, 1080, 1680};
  for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(rd16(cpu.a5 + 0x8304 + 2 * i), rotary5[i]) << i;
  // The test switch makes three lives.
  BoardIoArea[kIoSettingB] = 0x7f;
  alder_read_dips();
  alder_dip_test_flag();
  alder_lives_load();
  EXPECT_EQ(rd8(cpu.a5 + 0x82d6), 3);
}

// ---- Button rotation --------------------------------------------------------

uint16_t g_words[3] = {0xffff, 0xffff, 0xffff};

void RotationMachine() {
  DestroyTitleSettings();
  Settings(9);
  wr16(cpu.a5 + kGameState, 3);
  for (int i = 0; i < 3; ++i) board_input.words[i] = &g_words[i];
  g_words[0] = g_words[1] = 0xffff;
  // Row 0 as after the default buttons: pad bit 2 turns up, pad bit 3 down.
  const uint8_t row[8] = {0, 0, 3, 2, 0, 0, 1, 0};
  std::memcpy(alder_button_table[0], row, 8);
  std::memcpy(alder_button_table[1], row, 8);
}

TEST(AlderRotation, AHeldButtonRepeatsWithTheDelaysOfItsTable) {
  RotationMachine();
  Frame(false);
  std::vector<int> turns;
  uint8_t aim = rd8(cpu.a5 + 0x06a9);
  g_words[0] = uint16_t(~0x0004);  // bit 2 held
  for (int frame = 0; frame < 100; ++frame) {
    Frame(false);
    const uint8_t now = rd8(cpu.a5 + 0x06a9);
    if (now != aim) {
      EXPECT_EQ(uint8_t(now - aim), 8) << frame;
      turns.push_back(frame);
    }
    aim = now;
  }
  // At once, then after 1 frame, then by the table (4, 4, 3, 2, 1 by the
  // repeat counter / 8), every frame at the end.
  std::vector<int> want = {0, 1, 5, 9, 13, 17, 20, 23, 26, 28, 30};
  for (int f = 32; f < 100; ++f) want.push_back(f);
  EXPECT_EQ(turns, want);
  EXPECT_EQ(rd16(cpu.a5 + 0x01f0), 72);
  EXPECT_EQ(rd8(cpu.a5 + 0x06a8), 0);  // player 2 untouched

  // The other button turns the other way; outside play a held button does
  // not repeat.
  g_words[0] = 0xffff;
  Frame(false);
  wr16(cpu.a5 + kGameState, 2);
  g_words[1] = uint16_t(~0x0008);
  aim = rd8(cpu.a5 + 0x06a8);
  for (int frame = 0; frame < 20; ++frame) Frame(false);
  EXPECT_EQ(rd8(cpu.a5 + 0x06a8), uint8_t(aim - 8));
}

TEST(AlderRotation, TheStickTurnsTheAimTowardItsDirection) {
  RotationMachine();
  CreateTitleSettings();
  std::memset(TitleArea(), 0, kTitleAreaBytes);
  GetTitleSettingsBlock()->players[0].control_type = 1;
  wr8(cpu.a5 + 0x06a9, 0x80);
  BoardPad().stick_directions[0] = 4;  // direction byte 0x40: aim 0x00
  std::vector<uint32_t> aims;
  for (int frame = 0; frame < 20; ++frame) {
    Frame(false);
    aims.push_back(rd8(cpu.a5 + 0x06a9));
  }
  for (int i = 0; i < 16; ++i) EXPECT_EQ(aims[size_t(i)], 0x78u - 8u * uint32_t(i)) << i;
  EXPECT_EQ(aims.back(), 0u);
  // Released: the aim stays at its target; a diagonal picks the point
  // between.
  BoardPad().stick_directions[0] = 0;
  Frame(false);
  EXPECT_EQ(rd8(cpu.a5 + 0x06a9), 0);
  BoardPad().stick_directions[0] = 2 | 1;  // direction byte 0x30: aim 0x60
  for (int frame = 0; frame < 12; ++frame) Frame(false);
  EXPECT_EQ(rd8(cpu.a5 + 0x06a9), 0x60);
  BoardPad().stick_directions[0] = 0;
  GetTitleSettingsBlock()->players[0].control_type = 0;
  DestroyTitleSettings();
}

}  // namespace
