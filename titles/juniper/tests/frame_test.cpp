// The per-frame routine: its port work (the flash, the rapid-fire
// cooldown), the copies to the board, the inputs and their history, the
// main-state dispatch, the attract's prompt and the stack's repair.
#include <gtest/gtest.h>

#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/render.h"
#include "titles/juniper/system/frame.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/juniper_test_support.h"

namespace {

using namespace jram;

// The state the per-frame routine runs no state routine in.
constexpr uint8_t kNoState = 4;

void StartIn(uint8_t state, uint8_t sub_state) {
  junipertest::StartProgram();
  z80mem.wr8(kMainState, state);
  z80mem.wr8(kSubState, sub_state);
}

// The same with the ship in play, so that no state routine of the flash
// cases sets the palette bank again.
void StartFlashCase(uint8_t state, uint8_t sub_state) {
  StartIn(state, sub_state);
  z80mem.wr8(kPlayerObject, 0xFF);
}

// The background levels the frames hand the port, one a frame.
std::string Levels(int frames) {
  std::string levels;
  for (int i = 0; i < frames; ++i) {
    juniper_game_step();
    levels += (levels.empty() ? "" : " ") + std::to_string(juniper_background_level);
  }
  return levels;
}

TEST(JuniperFrame, TheBackgroundFlashesTwoFramesAfterAPaletteChangeInTheDemoAndTheGame) {
  struct Case {
    uint8_t state, sub_state;
    const char* levels;  // v = 5: 5 x 24 + 56 = 176
  };
  const Case cases[] = {
      {kStateAttract, 5, "176 176 128 128"},
      {kStatePlay, 4, "176 176 128 128"},
      {kStatePlay, 5, "176 176 128 128"},
      {kStateAttract, 7, "128 128 128 128"},
      {kNoState, 0, "128 128 128 128"},
  };
  for (const Case& c : cases) {
    StartFlashCase(c.state, c.sub_state);
    juniper_last_palette_bank = 0x0F;
    z80mem.wr8(kPaletteShadow, 0x0D);  // copied to 0xC805 by the frame
    z80mem.wr8(kPaletteBank, 0x0D);
    EXPECT_EQ(Levels(4), c.levels) << int(c.state) << "/" << int(c.sub_state);
    EXPECT_EQ(juniper_last_palette_bank, 0x0D) << int(c.state) << "/" << int(c.sub_state);
  }
  StartFlashCase(kStatePlay, 4);  // a flash cut short by a state without flashes is not resumed
  juniper_last_palette_bank = 0;
  z80mem.wr8(kPaletteBank, 0x01);
  z80mem.wr8(kPaletteShadow, 0x01);
  EXPECT_EQ(Levels(1), "80");
  z80mem.wr8(kSubState, 7);
  z80mem.wr8(kMainState, kStateAttract);
  EXPECT_EQ(Levels(1), "128");
  z80mem.wr8(kMainState, kStatePlay);
  EXPECT_EQ(Levels(1), "128");

  StartFlashCase(kStatePlay, 4);  // every change flashes anew
  z80mem.wr8(kPaletteBank, 0x0F);
  juniper_last_palette_bank = 0x0F;
  z80mem.wr8(kPaletteShadow, 0x0F);
  EXPECT_EQ(Levels(2), "128 128");
  z80mem.wr8(kPaletteShadow, 0x02);
  EXPECT_EQ(Levels(4), "128 104 104 128");  // seen at 0xC805 a frame after the write
}

TEST(JuniperFrame, RapidFireCooldown) {
  const int cases[][2] = {{7, 4}, {12, 4}, {6, 5}, {1, 0}, {0, 0}};
  for (const auto& c : cases) {
    StartIn(kNoState, 0);
    juniper_rapid_fire_cooldown = c[0];
    juniper_game_step();
    EXPECT_EQ(juniper_rapid_fire_cooldown, c[1]) << c[0];
  }
}

TEST(JuniperFrame, TheBoardGetsTheShadowsTheSpritesAndTheScroll) {
  StartIn(kNoState, 0);
  const uint8_t shadows[4] = {0x11, 0x22, 0x05, 0x07};
  for (int i = 0; i < 4; ++i) z80mem.wr8(uint16_t(kOutputShadows + i), shadows[i]);
  for (int i = 0; i < 96; ++i) z80mem.wr8(uint16_t(kSprites + i), uint8_t(i + 1));
  z80mem.wr16(kScrollX, 0x01AB);
  z80mem.wr16(kScrollY, 0xFEFF);
  z80mem.wr8(kCocktailFlip, 1);
  juniper_game_step();
  EXPECT_EQ(z80mem.rd8(kOutput0), 0x11);
  EXPECT_EQ(z80mem.rd8(kOutput1), 0x22);
  EXPECT_EQ(z80mem.rd8(kControlShadow), 0x85);  // bit 7 carries the flip
  EXPECT_EQ(z80mem.rd8(kControlRegister), 0x85);
  EXPECT_EQ(z80mem.rd8(kPaletteBank), 0x07);
  for (int i = 0; i < 96; ++i) ASSERT_EQ(z80mem.rd8(uint16_t(kSpriteRam + i)), i + 1) << i;
  EXPECT_EQ(z80mem.rd8(uint16_t(kSpriteRam + 96)), 0);
  EXPECT_EQ(z80mem.rd8(kScrollXLow), 0xAB);
  EXPECT_EQ(z80mem.rd8(kScrollXHigh), 0x01);
  EXPECT_EQ(z80mem.rd8(kScrollYLow), 0xFF);
  EXPECT_EQ(z80mem.rd8(kScrollYHigh), 0x00);  // bit 8 only
  z80mem.wr8(kCocktailFlip, 2);               // bit 0 clear: no flip
  juniper_game_step();
  EXPECT_EQ(z80mem.rd8(kControlShadow), 0x05);
}

TEST(JuniperFrame, InputsAndTheirHistoryFollowThePlayerAtTheControls) {
  struct Case {
    uint8_t flip;
    uint8_t port1, port2;  // active low
    uint8_t control;       // the byte whose bits go into the history
  };
  const Case cases[] = {{0, uint8_t(~0x2A), 0xFF, 0x2A}, {1, uint8_t(~0x2A), uint8_t(~0x15), 0x15}};
  for (const Case& c : cases) {
    StartIn(kNoState, 0);
    z80mem.wr8(kCocktailFlip, c.flip);
    z80mem.wr8(kPortSystem, 0xFE);
    z80mem.wr8(kPortPlayer1, c.port1);
    z80mem.wr8(kPortPlayer2, c.port2);
    for (int k = 0; k < 6; ++k) z80mem.wr8(uint16_t(kInputHistory + k), uint8_t(0x81 << (k & 1)));
    juniper_game_step();
    EXPECT_EQ(z80mem.rd8(kInputSystem), 0x01);
    EXPECT_EQ(z80mem.rd8(kInputPlayer1), uint8_t(~c.port1));
    EXPECT_EQ(z80mem.rd8(kInputPlayer2), uint8_t(~c.port2));
    for (int k = 0; k < 6; ++k) {
      const uint8_t before = uint8_t(0x81 << (k & 1));
      EXPECT_EQ(z80mem.rd8(uint16_t(kInputHistory + k)), uint8_t(before << 1 | (c.control >> k & 1)))
          << "flip " << int(c.flip) << " byte " << k;
    }
    EXPECT_EQ(z80mem.rd8(uint16_t(kInputHistory + 6)), 0);
  }
}

TEST(JuniperFrame, DispatchesMainStatesZeroToThreeAndNoneAbove) {
  struct Case {
    uint8_t state;
    uint8_t state_after, sub_state_after;
  };
  const Case cases[] = {
      {kStateBoot, kStateBoot, 1},       // the boot's clear, then its next sub-state
      {kStateGameStart, kStatePlay, 0},  // the game start lasts one frame
      {kStatePlay, kStatePlay, 1},       // the game's begin, then the turn's
      {4, 4, 0},
      {0xFF, 0xFF, 0},
  };
  for (const Case& c : cases) {
    StartIn(c.state, 0);
    z80mem.wr8(kFrameCounter, 0x41);
    juniper_game_step();
    EXPECT_EQ(z80mem.rd8(kMainState), c.state_after) << int(c.state);
    EXPECT_EQ(z80mem.rd8(kSubState), c.sub_state_after) << int(c.state);
    EXPECT_EQ(z80mem.rd8(kFrameCounter), 0x42) << "the frame's work runs in state " << int(c.state);
  }
}

// The demo play prints the prompt of the active mode into the port's text
// while bit 4 of the frame counter is set (after its increment).
TEST(JuniperFrame, TheDemoPlaysPromptByScreenMode) {
  struct Case {
    uint8_t counter;
    uint16_t mode;
    int32_t quads;
    int16_t x0, y0, x1, y1;  // the first two characters
  };
  const Case cases[] = {
      {0x0F, 1, 16, 56, 84, 64, 84},
      {0x2F, 0, 16, 84, 96, 92, 96},
      {0x10, 2, 16, 148, 48, 148, 56},
      {0x1F, 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    StartIn(kStateAttract, 5);
    z80mem.wr8(kPlayerObject, 1);  // the demo's ship is in play
    z80mem.wr8(kFrameCounter, c.counter);
    juniper_screen_mode = c.mode;
    juniper_game_step();
    EXPECT_EQ(juniper_counts.port_text, c.quads) << int(c.counter);
    if (c.quads == 0) continue;
    const PrimPolyFT4* q = juniper_pools.port_text[juniper_buffer];
    EXPECT_EQ(q[0].x0, c.x0) << int(c.mode);
    EXPECT_EQ(q[0].y0, c.y0) << int(c.mode);
    EXPECT_EQ(q[1].x0, c.x1) << int(c.mode);
    EXPECT_EQ(q[1].y0, c.y1) << int(c.mode);
    EXPECT_EQ(q[0].u0, ('P' & 15) * 8);
    EXPECT_EQ(q[0].v0, ('P' >> 4) * 8);
  }
}

TEST(JuniperFrame, TheStackIsRepairedOnlyWhenItsLowByteIsNotZero) {
  const uint16_t cases[][2] = {{0xF7FE, 0xF800}, {0xF801, 0xF800}, {0xF800, 0xF800}, {0xF700, 0xF700}};
  for (const auto& c : cases) {
    StartIn(kNoState, 0);
    z80.sp = c[0];
    juniper_game_step();
    EXPECT_EQ(z80.sp, c[1]) << std::hex << c[0];
  }
}

}  // namespace
