// The power-up: what it clears and fills, the rings it sets up, and the
// settings it decodes from the two switch ports.
#include <gtest/gtest.h>

#include <map>

#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/system/frame.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/juniper_test_support.h"

namespace {

using namespace jram;

TEST(JuniperPowerUp, ClearsWorkRamFillsTheTextLayerAndSetsTheRingsUp) {
  junipertest::StartProgram();
  for (uint32_t a = 0xD000; a < 0xF800; ++a) z80mem.wr8(uint16_t(a), 0xA5);  // what a run left
  z80.sp = 0x1234;
  juniper_power_up();
  EXPECT_EQ(z80.sp, 0xF800);
  for (uint32_t a = 0xD000; a < 0xD400; ++a) ASSERT_EQ(z80mem.rd8(uint16_t(a)), 0x20) << std::hex << a;
  for (uint32_t a = 0xD400; a < 0xD800; ++a) ASSERT_EQ(z80mem.rd8(uint16_t(a)), 0x01) << std::hex << a;
  // Work RAM reads 0 but for what the power-up sets after clearing it.
  std::map<uint16_t, uint8_t> set = {
      {kStartLives, 3}, {kCoinsPerUnitA, 1}, {kCreditsPerUnitA, 1}, {kCoinsPerUnitB, 1},
      {kCreditsPerUnitB, 1}, {kFirstBonus, 0x20}, {kSecondBonus, 0x60}, {kCocktailCabinet, 0x80},
      {kPaletteShadow, 0x0F}, {kPowerUpBytes, 0x40}, {kPowerUpBytes + 1, 0x40},
      {kCommandWrite, 0x00}, {kCommandWrite + 1, 0xED}, {kCommandRead, 0x00}, {kCommandRead + 1, 0xED},
      {kSoundWrite, 0x80}, {kSoundWrite + 1, 0xED}, {kSoundRead, 0x80}, {kSoundRead + 1, 0xED},
  };
  for (uint16_t a = 0; a < 0x40; ++a) set[uint16_t(kCommandRing + a)] = 0xFF;
  for (uint16_t a = 0; a < 0x20; ++a) set[uint16_t(kSoundRing + a)] = 0xFF;
  for (uint32_t a = 0xE000; a < 0xF000; ++a) {
    const auto it = set.find(uint16_t(a));
    ASSERT_EQ(z80mem.rd8(uint16_t(a)), it == set.end() ? 0 : it->second) << std::hex << a;
  }
  EXPECT_EQ(z80mem.rd8(0xF000), 0xA5);  // the stack area is left as it was
  EXPECT_EQ(z80mem.rd8(kFreePlay), 0);  // coin play, 1 coin for 1 credit
}

TEST(JuniperPowerUp, DecodesTheSettingSwitches) {
  struct Case {
    const char* what;
    uint8_t a, b;  // the ports, active low
    std::map<uint16_t, uint8_t> expect;
  };
  const Case cases[] = {
      {"all off", 0xFF, 0xFF,
       {{kStartLives, 3}, {kCoinsPerUnitA, 1}, {kCreditsPerUnitA, 1}, {kFreePlay, 0}, {kCocktailCabinet, 0x80},
        {kFirstBonus, 0x20}, {kSecondBonus, 0x60}}},
      {"lives entry 3", 0xFC, 0xFF, {{kStartLives, 5}}},
      {"coinage A {1,0}: free play", 0xE3, 0xFF,
       {{kCoinsPerUnitA, 1}, {kCreditsPerUnitA, 0}, {kFreePlay, 0xFF}, {kCoinsPerUnitB, 1}, {kCreditsPerUnitB, 1}}},
      {"coinage B {1,0}: free play", 0x1F, 0xFF,
       {{kCoinsPerUnitB, 1}, {kCreditsPerUnitB, 0}, {kFreePlay, 0xFF}, {kCreditsPerUnitA, 1}}},
      {"coinage A {3,1}, B {4,1}", uint8_t(~(1 << 2 | 5 << 5)), 0xFF,
       {{kCoinsPerUnitA, 3}, {kCreditsPerUnitA, 1}, {kCoinsPerUnitB, 4}, {kCreditsPerUnitB, 1}, {kFreePlay, 0}}},
      {"cocktail switch on", 0xFF, 0x7F, {{kCocktailCabinet, 0x00}}},
      {"bonus entry 5", 0xFF, uint8_t(~(5 << 4)), {{kFirstBonus, 0x20}, {kSecondBonus, 0x80}}},
      {"bonus entry 7: none", 0xFF, uint8_t(~(7 << 4)), {{kFirstBonus, 0x00}, {kSecondBonus, 0x00}, {kCocktailCabinet, 0x80}}},
  };
  for (const Case& c : cases) {
    junipertest::StartProgram();
    z80mem.wr8(kSwitchesA, c.a);
    z80mem.wr8(kSwitchesB, c.b);
    juniper_power_up();
    for (const auto& [address, value] : c.expect) {
      EXPECT_EQ(z80mem.rd8(address), value) << c.what << " at " << std::hex << address;
    }
  }
}

TEST(JuniperPowerUp, TheRomIsNotWriteProtected) {
  // The port's start-up cuts two labels in it; a stray write stays for the
  // run, and the power-up reads what it finds.
  junipertest::StartProgram();
  EXPECT_EQ(z80mem.rd8(jrom::kLabelDash[0]), 'P');
  EXPECT_EQ(z80mem.rd8(jrom::kLabelU[1]), jrom::kTextEnd);
  z80mem.wr8(jrom::kStartLivesTable, 7);
  juniper_power_up();
  EXPECT_EQ(z80mem.rd8(kStartLives), 7);
  EXPECT_EQ(z80mem.rd8(jrom::kStartLivesTable), 7);
}

}  // namespace
