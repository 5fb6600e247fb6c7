// The palette banks: the darken and brighten arithmetic, the default tables'
// places, and the fades run by game task 3 frame by frame.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "portlayer/damson_build.h"
#include "shell/tests/support.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

// A mask with one bit per bank, not a bank number: bit 0 stands for bank 0.
constexpr uint16_t kBank0 = 1;

class PaletteTest : public ::testing::Test {
 protected:
  PaletteTest() {
    palettes = Palettes{};
    port_flags = PortFlags{};
    gpu_set_disp_mask_x64(1);
  }
  static uint16_t& Source(int bank, int i) { return palettes.source.bank(bank)[i]; }
  static uint16_t Output(int bank, int i) { return palettes.output.bank(bank)[i]; }
};

TEST_F(PaletteTest, DarkenAndBrightenSteps) {
  const struct {
    uint16_t colour;
    // The low byte, read as signed, is added to each 5-bit field: 225 is -31, 256 - 5 is -5.
    // Fields stop at 0 and 31, so 0x0010 at 20 has red 16 + 20 held at 31 while green and blue
    // reach 20.
    int32_t code;  // as pal_fade_apply takes it
    uint16_t want;
  } cases[] = {
      {0, 225, 0},              // transparent stays transparent
      {0, 31, 0},
      {0x0421, 256 - 5, 0x8000},  // darkened past 0: opaque black, never 0
      {0x7FFF, 256 - 5, 0x8000 | 26 | 26 << 5 | 26 << 10},
      {0x7C1F, 256 - 3, 0x8000 | 28 | 28 << 10},
      {0x7FFF, 0x85, 0x8000},  // -123: past black  // each field on its own
      {0x03E0, 225, 0x8000},
      {0x0001, 31, 0xFFFF},     // brightened by 31: white
      {0x1234, 0, 0x9234},      // level 0 copies, with bit 15
      {0x9234, 0, 0x9234},
      {0x0010, 20, 0x8000 | 31 | 20 << 5 | 20 << 10},
  };
  for (const auto& c : cases) {
    Source(0, 7) = c.colour;
    pal_fade_apply(kBank0, c.code);
    EXPECT_EQ(Output(0, 7), c.want) << std::hex << c.colour << " " << c.code;
  }
  EXPECT_EQ(palettes.channels[0].mask, 0) << "the one-shot leaves channel 0 idle";
  // Each apply counts one change, and nothing here uploads, which would set the count back to 0.
  EXPECT_EQ(palettes.changed, std::size(cases));
}

TEST_F(PaletteTest, AnApplyTouchesOnlyTheBanksOfItsMask) {
  // 0x0C63 is 3 in every field, so -31 takes it to opaque black. Mask 0x104 has bits 2 and 8 set;
  // the other banks' output keeps the fixture's 0.
  for (int b = 0; b < kPaletteBanks; ++b) Source(b, 3) = 0x0C63;
  EXPECT_EQ(pal_fade_apply(0x104, 225), 31);
  for (int b = 0; b < kPaletteBanks; ++b) EXPECT_EQ(Output(b, 3), b == 2 || b == 8 ? 0x8000 : 0) << b;
}

TEST_F(PaletteTest, DefaultTablesGoToTheirPlaces) {
  // Set before the call, because pal_tables_init builds parts of bank 8 from what bank 6 holds:
  // entries 195 and 196 arrive halved at 3 and 4, and entry 5 arrives unchanged at 181.
  Source(6, 195) = 0x8042;
  Source(6, 196) = 0x0042;
  Source(6, 5) = 0x1111;
  pal_tables_init();
  EXPECT_EQ(Source(6, 16), kPaletteTableA[0]);
  EXPECT_EQ(Source(6, 47), kPaletteTableA[31]);
  EXPECT_EQ(Source(8, 100), kPaletteTableB[4]);
  EXPECT_EQ(Source(8, 130), kPaletteTableA[2]);
  EXPECT_EQ(Source(8, 195), 0x8042) << "bank 6's 192-207 over table A";
  EXPECT_EQ(Source(8, 3), 0xC021) << "half as bright, the sign bit copied down";
  EXPECT_EQ(Source(8, 4), 0x0021);
  EXPECT_EQ(Source(8, 181), 0x1111);
  // This writes over part of what pal_tables_init left: table C now starts at bank 8's 128, where
  // A stood, and E at bank 6's 16. Entry 40 lies past E and so still holds A's 40 - 16 = 24.
  pal_tables_default();
  EXPECT_EQ(Source(8, 128), kPaletteTableC[0]);
  EXPECT_EQ(Source(8, 31), kPaletteTableD[31]);
  EXPECT_EQ(Source(6, 20), kPaletteTableE[4]);
  EXPECT_EQ(Source(6, 40), kPaletteTableA[24]) << "outside table E's 16";
}

// Runs frames of the main loop and notes, each frame, the darkening of a
// white colour of bank 0 (31 - red), or -1 when the frame stepped nothing.
std::vector<int> FadeFrames(const std::function<void()>& start, int frames) {
  std::vector<int> seen;
  shelltest::RunInKernel([&] {
    gtask_init();
    start();
    for (int f = 0; f < frames; ++f) {
      // The change count is compared rather than the colour, so a step that leaves the colour as
      // it was is still seen.
      const uint8_t before = palettes.changed;
      gtask_schedule();
      seen.push_back(palettes.changed != before ? 31 - (palettes.output.bank(0)[1] & 31) : -1);
    }
    gtask_kill_all();
  });
  return seen;
}

// Drops the frames without a step, leaving the darkening levels in their order whatever the speed.
std::vector<int> Steps(const std::vector<int>& frames) {
  std::vector<int> out;
  std::copy_if(frames.begin(), frames.end(), std::back_inserter(out), [](int v) { return v >= 0; });
  return out;
}

TEST_F(PaletteTest, AFadeStepsEverySpeedFramesFromTheSpeedthFrameOn) {
  for (int8_t speed : {1, 3}) {
    for (uint8_t mode : {0, 1, 2, 3}) {
      palettes = Palettes{};
      // The brightening modes need a colour other than 0, which would stay transparent at every
      // level.
      Source(0, 1) = mode >= 2 ? 0x0000 + 1 : 0x7FFF;  // brightening starts from red 1
      // 120 frames cover the longest fade here, 32 steps at speed 3, which takes 96.
      const std::vector<int> frames = FadeFrames([&] { pal_fade_start(0, kBank0, mode, speed); }, 120);
      const int steps = mode < 2 ? 16 : 32;
      for (int f = 0; f < int(frames.size()); ++f) {
        // At speed 3, mode 0 steps in frames 2, 5, 8 and so on, counted from 0; its 16th and last
        // step falls in frame 47.
        const bool stepping = (f + 1) % speed == 0 && f + 1 <= steps * speed;
        EXPECT_EQ(frames[size_t(f)] >= 0, stepping) << "speed " << int(speed) << " mode " << int(mode) << " frame " << f;
      }
      EXPECT_EQ(Steps(frames).size(), size_t(steps));
      EXPECT_EQ(game_state.fade_busy, 0);
      // The fade's task must also have ended by itself and given its slot back.
      EXPECT_EQ(game_tasks.slots[3].state, GameTaskSlot::kFree);
    }
  }
}

TEST_F(PaletteTest, AFadeOutGoesOnFromTheLevelOfTheFadeInItInterrupts) {
  Source(0, 1) = 0x7FFF;
  int8_t level_at_switch = 0;
  const std::vector<int> frames = FadeFrames(
      [&] {
        pal_fade_start(0, kBank0, 0, 1);  // 31, 29, ... one a frame
        // Nine frames run before any is recorded, applying 31 down to 15, so the channel's level
        // stands at 13, the next one due.
        for (int f = 0; f < 9; ++f) gtask_schedule();
        level_at_switch = palettes.channels[0].level;
        pal_fade_out_banks(kBank0, 1);
      },
      30);
  EXPECT_EQ(level_at_switch, 13);
  // The fade-out applies 13 first and climbs by 2 to 31, which takes 10 steps instead of the 16 of
  // a whole fade.
  EXPECT_EQ(Steps(frames), (std::vector<int>{13, 15, 17, 19, 21, 23, 25, 27, 29, 31}));
}

TEST_F(PaletteTest, AFinishedFadeOutLeavesTheDisplayOffUnlessKept) {
  for (uint8_t keep : {0, 1}) {
    port_flags.display_keep = keep;
    // The pass before may have left the display off, so it is switched on again for each.
    gpu_set_disp_mask_x64(1);
    // 20 frames are enough for the 16 steps at speed 1 and the end of the fade.
    FadeFrames([] { pal_fade_out(1); }, 20);
    EXPECT_EQ(gpu_display_flag(), keep) << int(keep);
  }
  pal_black_screen_default();
  EXPECT_EQ(gpu_display_flag(), 1);
  EXPECT_EQ(Output(8, 200), 0);
  // A fade-in does not switch the display off when it ends.
  FadeFrames([] { pal_fade_in_banks(kAllGameBanks, 1); }, 20);
  EXPECT_EQ(gpu_display_flag(), 1);
}

void WaitsForTheFade() {
  pal_fade_out_wait(2);
  palettes.source.bank(9)[0] = 1;  // noted: the wait is over
  // Longer than the 80 frames of the run, so the task neither returns nor runs again.
  gtask_wait(1000);
}

TEST_F(PaletteTest, AWaitingFadeOutReturnsWhenTheFadeHasEnded) {
  std::vector<int> flags;
  shelltest::RunInKernel([&] {
    gtask_init();
    gtask_start(0, WaitsForTheFade);
    for (int f = 0; f < 80; ++f) {
      gtask_schedule();
      // Three facts in one number: the hundreds say the wait has returned, the tens that
      // fading_wait is set, the units that the fade is busy. So 11 is waiting during the fade, 10
      // waiting after it and 100 done.
      flags.push_back(port_flags.fading_wait * 10 + game_state.fade_busy + (Source(9, 0) != 0 ? 100 : 0));
    }
    gtask_kill_all();
  });
  // The fade (16 steps at speed 2, its task started the frame after) is over
  // by frame 33; the wait takes its 62 frames all the same.
  EXPECT_EQ(flags[0], 11);
  EXPECT_EQ(flags[33], 10);
  const auto over = std::find_if(flags.begin(), flags.end(), [](int v) { return v >= 100; }) - flags.begin();
  EXPECT_EQ(over, 62);
  EXPECT_EQ(flags[size_t(over - 1)], 10);
  EXPECT_EQ(flags[size_t(over)], 100);
}

TEST_F(PaletteTest, TheFrameEndUploadsTheOutputOnlyWhenAStepChangedIt) {
  // Entry 17 of bank 7 is read back as colour 1 of the CLUT at x 16, since 17 = 16 + 1. Mask 0x80
  // picks bank 7, and level 0 copies the colour with bit 15 set.
  Source(7, 17) = 0x1234;
  pal_fade_apply(0x80, 0);
  pal_banks_upload_if_changed();
  EXPECT_EQ(palettes.changed, 0);
  EXPECT_EQ(clut_colours(gpu_get_clut_x64(16, 497))[1], 0x9234);
  // Written directly, without raising the change count, so the next call has no reason to upload
  // it.
  palettes.output.bank(7)[17] = 0x4321;
  pal_banks_upload_if_changed();
  EXPECT_EQ(clut_colours(gpu_get_clut_x64(16, 497))[1], 0x9234) << "nothing changed: no upload";
}

}  // namespace
