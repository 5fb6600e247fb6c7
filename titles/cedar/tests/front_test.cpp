// The screen asset loaders on a log of their reads, uploads and sound-bank
// calls, the front end's tables against their numbers, the palette task's fades
// and title colours (effect 4's steps and their quirks, the cycle scripts'
// frames and the pulse, run as task 5 by the real scheduler), the one
// brightness step under the story's and the title sequence's fades, and
// the screen helpers' cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "portlayer/pad.h"
#include "portlayer/tests/port_support.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/play_stats.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/data/front_data.h"
#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "tools/cedar_data/cedar_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/flow/front_words.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

uint32_t Colour(int g, int p, int i) { return cedar_image_addr(cedar_palette(g, p)) + 2 * uint32_t(i); }
uint16_t Get(int g, int p, int i) { return uint16_t(rd16(Colour(g, p, i))); }
void Put(int g, int p, int i, uint16_t v) { wr16(Colour(g, p, i), v); }

class Front : public ::testing::Test {
 protected:
  void SetUp() override { cedartest::ResetMachine(); }
};

TEST_F(Front, TheTablesHoldTheirNumbers) {
  // The cast screens: 3728 frames of play in all, their starts, the gamma
  // pairs (1.22 only where both are 0: screens 0 and 12).
  EXPECT_EQ(std::accumulate(std::begin(cedar_sequence_durations), std::end(cedar_sequence_durations), 0), 3728);
  EXPECT_EQ(cedar_sequence_durations[9], 690);
  const uint8_t* s7 = cedar_sequence_starts + 6 * 7;
  EXPECT_EQ(s7[0] | s7[1] << 8, 4416);
  EXPECT_EQ(s7[2] | s7[3] << 8, 1680);
  EXPECT_EQ(s7[4], 3);
  EXPECT_EQ(s7[5], 1);
  for (int n = 0; n < kCedarSequenceScreens; ++n) {
    const bool plain = cedar_sequence_gamma[n][0] == 0 && cedar_sequence_gamma[n][1] == 0;
    EXPECT_EQ(plain, n == 0 || n == 12) << n;
  }
  EXPECT_EQ(cedar_sequence_gamma[11][0], 12);
  // The screen table and the layers' places.
  EXPECT_EQ(std::vector<int16_t>(cedar_sequence_screen_table[9], cedar_sequence_screen_table[9] + 6),
            (std::vector<int16_t>{4, 2400, 3296, 1552, 1552, 82}));
  EXPECT_EQ(cedar_sequence_layer_pos[2][6][0], 3026);
  EXPECT_EQ(cedar_sequence_layer_pos[2][6][1], 135);
  EXPECT_EQ(cedar_sequence_layer_pos[1][5][0], 4875);
  // The fades: screen 11's part of group 2, screen 9's and 11's without
  // groups 2 and 3, screen 13's palettes.
  EXPECT_TRUE(cedar_sequence_fades[10].group2_part);
  EXPECT_FALSE(cedar_sequence_fades[8].groups23);
  EXPECT_EQ(std::vector<uint8_t>(cedar_sequence_fades[12].palettes, cedar_sequence_fades[12].palettes + 5),
            (std::vector<uint8_t>{2, 3, 7, 4, 0}));
  // The ranking's rows, the name grid's codes.
  EXPECT_EQ(std::vector<uint16_t>(std::begin(cedar_rank_row_offsets), std::end(cedar_rank_row_offsets)),
            (std::vector<uint16_t>{0x0D64, 0x0D5C, 0x0D54, 0x0D4C, 0x0D44}));
  EXPECT_EQ(cedar_name_charset[0] + 0x4000, 0x4841);
  EXPECT_EQ(cedar_name_charset[29], 0x082D);
  EXPECT_EQ(cedar_name_charset[47] + 0x4000, 0x481D);
  EXPECT_EQ(cedar_name_charset[49] + 0x4000, 0x481F);
  // The demo's stages, the pulse, the story's glow and places.
  EXPECT_EQ(std::vector<uint8_t>(std::begin(cedar_demo_stage_table), std::end(cedar_demo_stage_table)),
            (std::vector<uint8_t>{0, 16, 1, 3}));
  EXPECT_EQ(cedar_title_pulse_values[7], 128);
  EXPECT_EQ(cedar_title_pulse_values[15], 240);
  EXPECT_EQ(cedar_story_glow_colours[1], 0x0B00);
  EXPECT_EQ(cedar_story_positions[2][0], 720);
  // Set 0 of table A as given; script 4's line as given.
  EXPECT_EQ(std::vector<uint16_t>(cedar_title_cycle_sets_a.sets[0], cedar_title_cycle_sets_a.sets[0] + 16),
            (std::vector<uint16_t>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xF07B, 0xF059, 0xF008,
                                   0xF007, 0xF005, 0xFFFF, 0xFFFF, 0x0000}));
  const uint8_t* script4 = cedar_text_scripts[4];
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(script4 + 3)), "CONGRATURATION");
  EXPECT_EQ(script4[0], 18);
  EXPECT_EQ(script4[1], 10);
  EXPECT_EQ(script4[2], 2);
  // The scripts' loops: script A's and B's at offset 30, C's at 18.
  EXPECT_EQ(cedar_title_cycle_script_a[cedar_title_cycle_script_a.size() - 2], 30);
  EXPECT_EQ(cedar_title_cycle_script_c[cedar_title_cycle_script_c.size() - 2], 18);
}

// One fade step of a palette, colour 0 deciding: a table of colour 0 and
// another colour, the step, and what they become and the mask's bit.
TEST_F(Front, AFadeStepOfAPaletteIsDecidedByItsColourZero) {
  const struct {
    const char* what;
    uint16_t c0, other;
    int16_t step;
    uint16_t c0_after, other_after;
    bool bit;  // the palette's bit afterwards (a fade-in starts with it set)
  } cases[] = {
      {"down from full", 0xF123, 0xF456, -0x1000, 0xE123, 0xE456, false},
      {"down at level 0: finished, the bright colour kept", 0x0123, 0xF456, -0x1000, 0x0123, 0xF456, true},
      {"up from level 0", 0x0123, 0x0456, 0x1000, 0x1123, 0x1456, true},
      {"up at level 15: finished", 0xF123, 0xF456, 0x1000, 0xF123, 0xF456, false},
      {"up: a colour brighter than colour 0 wraps to 0", 0xD123, 0xF456, 0x1000, 0xE123, 0x0456, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cedartest::ResetMachine();
    Put(1, 4, 0, c.c0);
    Put(1, 4, 9, c.other);
    const uint32_t mask = cedar_wram(kWrFadeMasks + 2);
    wr16(mask, 0);
    wr16(mask + 2, c.step > 0 ? 0xffff : 0);
    cedar_pal_fade_palette(Colour(1, 4, 0), mask, 4, c.step);
    EXPECT_EQ(Get(1, 4, 0), c.c0_after);
    EXPECT_EQ(Get(1, 4, 9), c.other_after);
    const uint32_t m = rd16(mask) | rd16(mask + 2) << 16;
    EXPECT_EQ((m >> 27) & 1, c.bit ? 1u : 0u);
  }
}

// Effect 4's loops by their steps: 15 steps bring full colours to level 0
// and the 16th finds every palette finished (sum -3); the fade-in's masks
// are cleared but the word after group 3's, so it ends only when group
// 3's palettes 0-15 are at full brightness again.
TEST_F(Front, TheLayerFadeTakesFifteenStepsOutAndWaitsForGroupThreesFirstPalettesIn) {
  for (int g = 1; g <= 3; ++g)
    for (int p = 0; p < 32; ++p) Put(g, p, 0, 0xF000);
  const auto step = [](int16_t s) {
    wr32(cedar_wram(kWrFadeSum), 0);
    set_w(cedar_cpu.d0, uint16_t(s));
    cedar_pal_fade_groups123();
    return uint32_t(rd16(cedar_wram(kWrFadeSum)) | rd16(cedar_wram(kWrFadeSum) + 2) << 16);
  };
  for (int g = 1; g <= 3; ++g) wr16(cedar_wram(kWrFadeMasks + 2 * uint32_t(g)), 0);
  int steps = 0;
  while (step(-0x1000) != 0xFFFFFFFDu) ++steps;
  EXPECT_EQ(steps, 15);
  EXPECT_EQ(Get(2, 7, 0), 0x0000);
  EXPECT_EQ(rd16(cedar_wram(55716)), 0xFFFF);
  for (int g = 1; g <= 3; ++g) wr16(cedar_wram(kWrFadeMasks + 2 * uint32_t(g)), 0);
  // Group 3's palette 3 held back: the fade-in does not end.
  int in = 0;
  for (; in < 40; ++in) {
    if (in >= 15) Put(3, 3, 0, 0x0000);
    if (step(0x1000) == 0) break;
  }
  EXPECT_EQ(in, 40);
  Put(3, 3, 0, 0xF000);
  EXPECT_EQ(step(0x1000), 0u);
}

// The one brightness step: level 0 stays down, 15 stays up; seven passes of
// the title sequence's fade leave full colours at level 8; screen 11's
// fade keeps colours 0-8 of group 2's palette 7.
TEST_F(Front, TheBrightnessStepStopsAtItsEndsAndSevenPassesLeaveLevelEight) {
  Put(2, 0, 1, 0x0ABC);
  Put(2, 0, 2, 0xFABC);
  cedar_colours_step(cedar_palette(2, 0) + 2, 2, -1);
  EXPECT_EQ(Get(2, 0, 1), 0x0ABC);
  EXPECT_EQ(Get(2, 0, 2), 0xEABC);
  cedar_colours_step(cedar_palette(2, 0) + 2, 2, 1);
  cedar_colours_step(cedar_palette(2, 0) + 2, 2, 1);
  EXPECT_EQ(Get(2, 0, 1), 0x2ABC);
  EXPECT_EQ(Get(2, 0, 2), 0xFABC);
  // Screen number 11's fade (the screen that ended, 10, + 1).
  for (int i = 0; i < 16; ++i) {
    Put(0, 17, i, 0xF111);
    Put(2, 7, i, 0xF222);
    Put(2, 3, i, 0xF333);
    Put(3, 5, i, 0xF444);
  }
  wr8(cedar_wram(kWrTitleScreen), 11);
  cedartest::SchedulerRun run(40);
  ASSERT_EQ(cedartest::RunScheduler({{1, [] {
                                        cedartest::TaskStack(1);
                                        cedar_sequence_fade_out();
                                        cedar_task_exit();
                                      }}},
                                    run),
            0);
  EXPECT_EQ(Get(0, 17, 4), 0x8111);
  EXPECT_EQ(Get(2, 3, 4), 0x8333);
  EXPECT_EQ(Get(2, 7, 8), 0xF222);
  EXPECT_EQ(Get(2, 7, 9), 0x8222);
  EXPECT_EQ(Get(3, 5, 4), 0xF444);  // screen 11's passes leave group 3
}

// Effect 6 as task 5: the first animation frame 20 frames after the task
// starts; script A shows set 0 for 11 frames, sets 1-4 for 7 each, and in
// its loop each set for 9; the pulse writes 240 from its first frame in
// state 2, first changes on its 256th frame there and then every 6
// frames, down to 128 and back.
TEST_F(Front, TheTitleColoursCycleByTheirScriptsAndThePulseRunsDownAndBack) {
  wr16(cedar_wram(kWrPalEffect), 6);
  struct Seen {
    int frame, set, pulse;
  };
  std::vector<Seen> seen;
  cedartest::SchedulerRun run(700);
  run.at_frame = [&seen](int frame) {
    // The set whose colours 8-15 and 3-6 palette 3 shows (the pulse
    // changes 1, 2 and 7).
    int set = -1;
    for (int n = 0; n < kCedarCycleSets && set < 0; ++n) {
      bool same = true;
      for (int i : {0, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}) same &= Get(3, 3, i) == cedar_title_cycle_sets_a.sets[n][i];
      if (same) set = n;
    }
    // The pulse's value once its record (+55772) is in state 2.
    seen.push_back({frame, set, rd8(cedar_wram(55772 + 8)) == 2 ? Get(3, 3, 1) & 0xF0 : -1});
  };
  ASSERT_EQ(cedartest::RunScheduler({{5, cedar_pal_task}}, run), 0);
  // Runs of the same set, from the first frame it shows.
  std::vector<std::pair<int, int>> runs;
  for (const Seen& s : seen) {
    if (s.set < 0) continue;
    if (runs.empty() || runs.back().first != s.set) runs.push_back({s.set, 0});
    ++runs.back().second;
  }
  ASSERT_GE(runs.size(), 14u);
  const int first = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.set >= 0; })->frame;
  EXPECT_EQ(first, 20);
  EXPECT_EQ(runs[0], std::make_pair(0, 11));
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(runs[size_t(n)], std::make_pair(n, 7)) << n;
  // Set 10 differs from set 9 only in the colours the pulse changes: their
  // frames make one run of 6 + 9.
  EXPECT_EQ(runs[9], std::make_pair(9, 15));
  EXPECT_EQ(runs[10], std::make_pair(11, 9));
  EXPECT_EQ(runs[11], std::make_pair(12, 9));
  // The pulse: 240 from the frame after its wait, the first
  // change 256 frames into state 2, then every 6 frames.
  std::vector<std::pair<int, int>> changes;
  for (size_t i = 1; i < seen.size(); ++i) {
    if (seen[i].pulse != seen[i - 1].pulse) changes.push_back({seen[i].frame, seen[i].pulse});
  }
  // The frame the wait ends sets state 2 and still shows the set's colour;
  // the pulse writes from the next.
  ASSERT_GE(changes.size(), 12u);
  changes.erase(changes.begin());
  EXPECT_EQ(changes[0].second, 0xF0);
  EXPECT_EQ(changes[0].first, 20 + 60 + 1);  // the start at 20, 60 frames of wait
  EXPECT_EQ(changes[1].first - changes[0].first, 255);
  std::vector<int> values, gaps;
  for (size_t i = 1; i < 10; ++i) {
    values.push_back(changes[i].second);
    if (i > 1) gaps.push_back(changes[i].first - changes[i - 1].first);
  }
  // 224 ... 128, every 6 frames; 128 twice makes no change, so 144 comes
  // 12 frames after it.
  EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + 7), (std::vector<int>{224, 208, 192, 176, 160, 144, 128}));
  EXPECT_EQ(gaps, (std::vector<int>{6, 6, 6, 6, 6, 6, 12, 6}));
  EXPECT_EQ(values[7], 144);
  EXPECT_EQ(values[8], 160);
}

// The screen helpers' cells: the letterbox's bands, the text writer's
// cells (column x 128 + row x 4 into plane 1) and its line break.
TEST_F(Front, TheLetterboxAndTheTextWriterPutTheirCells) {
  const auto cell = [](uint32_t col, uint32_t row) {
    const uint32_t at = cedar_image_addr(kCedarPlane1) + col * 128 + row * 4;
    return std::make_pair(uint16_t(rd16(at)), uint16_t(rd16(at + 2)));
  };
  cedar_letterbox_draw();
  EXPECT_EQ(cell(0, 0), std::make_pair(uint16_t(0x4FAE), uint16_t(3)));
  EXPECT_EQ(cell(47, 31), std::make_pair(uint16_t(0x4FAE), uint16_t(3)));
  EXPECT_EQ(cell(20, 28), std::make_pair(uint16_t(0x4FAE), uint16_t(3)));
  EXPECT_EQ(cell(20, 25), std::make_pair(uint16_t(0), uint16_t(0)));
  EXPECT_EQ(cell(4, 31), std::make_pair(uint16_t(0), uint16_t(0)));
  static const uint8_t kScript[] = {5, 6, 2, 'A', 'B', '/', 7, 8, 4, 'C', 0};
  cedar_cpu.a0 = Addr(kScript);
  cedar_text_write();
  EXPECT_EQ(cell(5, 6), std::make_pair(uint16_t(0x4841), uint16_t(2)));
  EXPECT_EQ(cell(6, 6), std::make_pair(uint16_t(0x4842), uint16_t(2)));
  EXPECT_EQ(cell(7, 8), std::make_pair(uint16_t(0x4843), uint16_t(4)));
  EXPECT_EQ(cell(8, 8), std::make_pair(uint16_t(0), uint16_t(0)));
}

// The loaders on the tests' files: the reads by position (sectors from
// the start sector), the images' rectangles, the TIM chain, the row file's
// samples, the screens' bank opened with the second selector 8 at 0x51100;
// the ring's waiting codes lost (every entry 0xFFFF, its offsets kept), the
// display off for six frames; a second load closes the first's bank and
// takes its slot again; the stage opening's set reads position 90 whole.
class FrontAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    porttest::ResetPort();
    cedartest::ResetMachine();
    cedar_disc_reset();
    cedar_screen_bank_slot = 255;
    log_.clear();
    cedar_screen_assets_observer = [](const char* line) { log_.push_back(line); };
    const std::pair<int, std::vector<uint8_t>> files[] = {
        {kPosScreenImageA, cedardata::ScreenImageFile(kPosScreenImageA)},
        {kPosScreenImageB, cedardata::ScreenImageFile(kPosScreenImageB)},
        {kPosScreenStrip, cedardata::ScreenStripFile()},
        {kPosScreenBank, cedardata::ScreenBankFile()},
        {kPosOpeningImage, cedardata::OpeningImageFile()},
        {kPosEndingImage, cedardata::EndingImageFile()},
        {kPosLapEndImage, cedardata::LapEndImageFile()},
    };
    for (const auto& [entry, bytes] : files) {
      char name[64];
      std::snprintf(name, sizeof name, "PSP_GAME/USRDIR/cedar/PSX_DATA/PAL_USA/CZQ%04X.DAT",
                    unsigned(kCedarDiscPositionTable[entry]));
      disc_.Write(name, bytes);
    }
    disc_.Write("PSP_GAME/USRDIR/cedar/PSX_DATA/STEP26.BIN", cedardata::RowFile());
  }
  void TearDown() override { cedar_screen_assets_observer = nullptr; }
  int InKernel(const std::function<void()>& body) {
    return shelltest::RunInKernel([&] {
      CreateUmdIoSema();
      EndLoadingScreen();
      body();
    });
  }
  static std::vector<std::string> log_;
  shelltest::TempDisc disc_;
};
std::vector<std::string> FrontAssets::log_;

TEST_F(FrontAssets, TheTitleSetsLoadReadsUploadsAndOpensItsBankAndLosesTheRingsCodes) {
  for (uint32_t i = 0; i < 16; ++i) wr16(cedar_wram(kWrRing) + 2 * i, 0x30 + i);
  wr16(cedar_wram(kWrRingRead), 6);
  wr16(cedar_wram(kWrRingWrite), 10);
  int32_t first = -1;
  ASSERT_EQ(InKernel([&first] {
              cedar_assets_load_a();
              first = cedar_screen_bank_slot;
              EXPECT_EQ(cedar_display_blank_count, 6);
              cedar_assets_load_a();
            }),
            0);
  ASSERT_GE(first, 0);
  const std::string slot = std::to_string(first);
  const std::vector<std::string> once = {"read 113: 50 sectors from 3573",
                                         "image 384 0 256 512",
                                         "read 114: 30 sectors from 3623",
                                         "image 640 0 256 512",
                                         "read 111: 4 sectors from 3569",
                                         "tims 1",
                                         "read 110: 4 sectors from 3565",
                                         "read row 31: 60 sectors",
                                         "bank open " + slot,
                                         "select 8",
                                         "bank address 0x51100 " + slot};
  std::vector<std::string> twice = once;
  twice.push_back("bank close " + slot);
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(log_, twice);
  EXPECT_EQ(cedar_snd_bank_select[1], 8);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(rd16(cedar_wram(kWrRing) + 2 * i), 0xFFFFu) << i;
  EXPECT_EQ(rd16(cedar_wram(kWrRingRead)), 6u);
  EXPECT_EQ(rd16(cedar_wram(kWrRingWrite)), 10u);
}

TEST_F(FrontAssets, TheStageOpeningsSetReadsPositionNinetyWhole) {
  ASSERT_EQ(InKernel([] { cedar_assets_load_b(); }), 0);
  ASSERT_GE(log_.size(), 3u);
  EXPECT_EQ(log_[0], "read 90: 65 sectors from 3178");
  EXPECT_EQ(log_[1], "tims 1");
  EXPECT_EQ(log_[2], "read 110: 4 sectors from 3565");
}

TEST_F(FrontAssets, TheLapEndPicturesLoadAsTwoTimChains) {
  ASSERT_EQ(InKernel([] { cedar_lap_end_images_load(); }), 0);
  EXPECT_EQ(log_, (std::vector<std::string>{"read 4: 5 sectors from 266", "tims 1", "read 2: 17 sectors from 169", "tims 1"}));
}

// The rank check on a ranking of 50000 ... 10000: a score takes the first
// rank it equals or beats, the lists move down from there, and the old
// rank 5's name and score buffers take the new entry, so the lists keep
// the same six buffers; the score lands in its buffer, the name entry's
// buffer is the old rank 5's.
TEST_F(FrontAssets, ANewScoreTakesTheOldRankFivesBuffers) {
  constexpr uint32_t kNames = 48972, kNameList = 49020, kScores = 49044, kScoreList = 49068;
  const auto bcd = [](uint32_t n) {
    std::vector<uint8_t> b(4);
    for (int i = 3; i >= 0; --i, n /= 100) b[size_t(i)] = uint8_t((n % 10) | (n / 10 % 10) << 4);
    return b;
  };
  const struct {
    uint32_t score;
    int place;  // 0: rank 1
  } cases[] = {{30000, 2}, {60000, 0}, {10000, 4}, {49999, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    SetUp();
    for (uint32_t i = 0; i < 6; ++i) {
      wr32(cedar_wram(kNameList + 4 * i), cedar_wram(kNames + 8 * i));
      wr32(cedar_wram(kScoreList + 4 * i), cedar_wram(kScores + 4 * i));
      const std::vector<uint8_t> stored = bcd(i < 5 ? 50000 - 10000 * i : 0);
      for (uint32_t k = 0; k < 4; ++k) wr8(cedar_wram(kScores + 4 * i + k), stored[k]);
    }
    wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
    const std::vector<uint8_t> score = bcd(c.score);
    for (uint32_t k = 0; k < 4; ++k) wr8(cedar_wram(kWrPlayer1 + kPlScore + k), score[k]);
    wr16(cedar_wram(kWrFrontState), 2);
    ASSERT_EQ(InKernel([] { cedar_rank_check(); }), 0);
    // The buffers' numbers in list order.
    std::vector<uint32_t> names, scores, expected;
    for (uint32_t i = 0; i < 6; ++i) {
      names.push_back((rd32(cedar_wram(kNameList + 4 * i)) - cedar_wram(kNames)) / 8);
      scores.push_back((rd32(cedar_wram(kScoreList + 4 * i)) - cedar_wram(kScores)) / 4);
    }
    expected = {0, 1, 2, 3};
    expected.insert(expected.begin() + c.place, 4);
    expected.push_back(5);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(scores, expected);
    EXPECT_EQ(rd32(cedar_wram(kWrRankNameBuffer)), cedar_wram(kNames + 8 * 4));
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(rd8(cedar_wram(kScores + 16 + k)), score[k]) << k;
    EXPECT_EQ(rd8(cedar_wram(kWrRankIndex)), uint32_t(4 - c.place));
    EXPECT_EQ(rd16(cedar_wram(kWrFrontState)), 4u);
  }
}

// The name entry as state 2 of the game over's task, a step a frame, on
// pad scripts: the input byte of each frame (right 1, left 2, down 4, up
// 8) and the confirm buttons (cross enters, circle steps back). The
// cursor starts on the end key (column 9, row 4) with 20 seconds on the
// count; the commit writes the name into the new entry's buffer.
struct Press {
  uint8_t input = 0;
  bool cross = false, circle = false;
};
struct Seen {
  int column, row;
  uint32_t cell;  // the current name cell's offset in plane 1
  int sub;
};
std::vector<Press> g_presses;
std::vector<Seen> g_seen;
PadBuffer g_pads[2];

void EntryTask() {
  cedartest::TaskStack(3);
  cedar_name_entry_setup();
  for (size_t k = 0;; ++k) {
    cedartest::Sleep(1);
    const Press p = k < g_presses.size() ? g_presses[k] : Press{};
    wr8(cedar_wram(kWrInput), p.input);
    const uint16_t held = uint16_t((p.cross ? 0x40 : 0) | (p.circle ? 0x20 : 0));
    g_pads[0].buttons_high = uint8_t(~held >> 8);
    g_pads[0].buttons_low = uint8_t(~held);
    cedar_name_entry();
    const uint32_t cell = rd16(cedar_wram(kWrNameEntry + 2)) | rd16(cedar_wram(kWrNameEntry + 4)) << 16;
    g_seen.push_back({int(rd8(cedar_wram(kWrNameEntry))), int(rd8(cedar_wram(kWrNameEntry + 1))),
                      cell - cedar_image_addr(kCedarPlane1), int(rd16(cedar_wram(kWrFrontSub)))});
    if (rd16(cedar_wram(kWrFrontState)) != 0) cedar_task_exit();
  }
}

class NameEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    cedartest::ResetMachine();
    wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
    wr8(cedar_wram(kWrInGame), 1);
    wr8(cedar_wram(kWrRankIndex), 4);
    wr32(cedar_wram(kWrRankNameBuffer), cedar_wram(48972));
    cedar_name_held = 0;
    g_seen.clear();
  }
  void TearDown() override { pad_layer_reset(); }
  // The entry on this script until its commit (or `frames` frames).
  static void Run(const std::vector<Press>& presses, int frames = 1500) {
    g_presses = presses;
    cedartest::SchedulerRun run(frames);
    run.before = [] { pad_init(&g_pads[0], &g_pads[1]); };
    ASSERT_EQ(cedartest::RunScheduler({{3, EntryTask}}, run), 0);
  }
  static std::string Name() { return std::string(reinterpret_cast<const char*>(Mem(cedar_wram(48972))), 8); }
  // The step at which the entry finished (its sub-state 4).
  static int Finished() {
    for (size_t k = 0; k < g_seen.size(); ++k) {
      if (g_seen[k].sub == 4) return int(k);
    }
    return -1;
  }
};

// Eight characters and the step past the eighth cell finish the entry,
// whatever the plane holds after it; the name lands in the buffer.
TEST_F(NameEntry, EightCharactersFinishItAndLandInTheNameBuffer) {
  std::vector<Press> presses = {{1}, {}};  // right: from the end key to "!" (column 0, row 4)
  for (int k = 0; k < 8; ++k) presses.insert(presses.end(), {{0, true}, {}});
  Run(presses);
  EXPECT_EQ(Finished(), 16);
  EXPECT_EQ(Name(), "!!!!!!!!");
}

// The cursor's wraps at all four edges, right before down, one character
// a press however long cross is held, circle's back at the first cell.
TEST_F(NameEntry, PressesMoveWrapAndStepBackAsGiven) {
  const std::vector<Press> presses = {{1}, {}, {2}, {}, {4}, {}, {8}, {}, {8}, {}, {8}, {}, {8}, {}, {8}, {}, {5}, {},
                                      {0, false, true}, {}, {0, true}, {0, true}, {0, true}, {0, true}, {0, true}, {}};
  Run(presses, 60);
  ASSERT_GE(g_seen.size(), presses.size());
  const auto at = [](size_t k) { return std::make_pair(g_seen[k].column, g_seen[k].row); };
  EXPECT_EQ(at(0), std::make_pair(0, 4));   // right wraps
  EXPECT_EQ(at(2), std::make_pair(9, 4));   // left wraps
  EXPECT_EQ(at(4), std::make_pair(9, 0));   // down wraps
  EXPECT_EQ(at(6), std::make_pair(9, 4));   // up wraps
  EXPECT_EQ(at(14), std::make_pair(9, 0));
  EXPECT_EQ(at(16), std::make_pair(0, 0));  // right and down: right only
  // Circle at the first cell: the place stays and so does the previewed A.
  EXPECT_EQ(g_seen[18].cell, 0x0B5Cu);
  EXPECT_EQ(rd16(cedar_image_addr(kCedarPlane1 + 0x0B5C)), 0x4841u);
  // Cross held five frames: one character.
  EXPECT_EQ(g_seen[24].cell, 0x0B5Cu + 0x80);
}

// Untouched, the entry times out 64 frames after the count shows 00: 1344
// frames; the cells never filled give blanks.
TEST_F(NameEntry, UntouchedItTimesOutAfterTwentyOneSeconds) {
  Run({});
  EXPECT_EQ(Finished(), 1343);
  EXPECT_EQ(Name(), std::string(8, ' '));
}

// A score record that counts the shell's reads of the score: each
// RecordPlayerScore reads it once.
class CountingScoreRecord : public CScoreRecord {
 public:
  uint32_t GetScore() override {
    ++reads;
    return 12345;
  }
  int reads = 0;
};

// The entry's finish records the player's score with the shell once, in a
// game (the shell keeps no score outside one): finished by the end key or
// timed out, and not again in the frames after it.
TEST_F(NameEntry, TheFinishRecordsTheScoreWithTheShellOnce) {
  CSystemData* sd = CSystemData::Acquire();
  CPlayStats* ps = CPlayStats::Acquire();
  sd->play_state = CSystemData::kSinglePlayer;
  sd->local_player = 0;
  for (const bool timed_out : {false, true}) {
    SCOPED_TRACE(timed_out);
    SetUp();
    auto* record = new CountingScoreRecord;
    ps->scoreRecord = record;
    // Cross on the end key, where the cursor starts; or nothing until the
    // time runs out. The scheduler goes on for the frames after it.
    const std::vector<Press> presses = timed_out ? std::vector<Press>{} : std::vector<Press>{{0, true}, {}};
    Run(presses, timed_out ? 1450 : 100);
    EXPECT_GE(Finished(), 0);
    EXPECT_EQ(record->reads, 1);
    EXPECT_EQ(ps->scoreRecord->bestScore[0], 12345u);
    ps->DropScoreRecord();
  }
  CPlayStats::Release();
  sd->play_state = CSystemData::kNoGame;
  CSystemData::Release();
}

// Scene C's glow: fourteen levels up without a range test, then fourteen
// down to where it started.
TEST_F(Front, SceneCsGlowRisesFourteenLevelsAndFallsBack) {
  wr16(cedar_wram(kWrFrontSub), 12);
  int highest = 0;
  for (int f = 0; f < 282 && rd16(cedar_wram(kWrFrontSub)) == 12; ++f) {
    cedar_opening_story();
    highest = std::max(highest, Get(3, 16, 1) >> 12);
  }
  EXPECT_EQ(rd16(cedar_wram(kWrFrontSub)), 16u);
  EXPECT_EQ(highest, 14);
  EXPECT_EQ(Get(3, 16, 1), 0x0F00);
  EXPECT_EQ(Get(3, 16, 3), 0x0800);
}

// START elsewhere than on the title screen goes to it (state 10); from
// the demo on (state 18) the title's assets are loaded again first.
TEST_F(FrontAssets, StartFromTheDemoOnReloadsTheTitleAssets) {
  const struct {
    uint32_t state;
    bool reloads;
  } cases[] = {{6, false}, {14, false}, {18, true}, {20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    log_.clear();
    ASSERT_EQ(InKernel([&c] {
                cedar_front::Set(kWrFrontState, c.state);
                cedar_pad_word = 0x800;
                cedar_pad_word_prev = 0;
                cedar_attract_start_check();
                EXPECT_EQ(cedar_front::C().d0 & 0xffff, 0u);
                EXPECT_EQ(cedar_front::Get(kWrFrontState), 10u);
              }),
              0);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "read 113: 50 sectors from 3573"), c.reloads ? 1 : 0);
  }
  cedar_pad_word = 0;
}

// The story tasks as their creators run them, task 1 making each as task
// 2 and waiting: for the pre-stage screen's running byte to clear, for
// the messenger's wake, for the cut-scene's completion byte.
int g_over = -1;  // the frame task 1 went on at
uint8_t g_running_after = 0;

void PrestageCreator() {
  cedartest::TaskStack(1);
  wr8(cedar_wram(kWrPrestageRun), 255);
  cedartest::Create(2, cedar_prestage_screen_task);
  while (rd8(cedar_wram(kWrPrestageRun)) != 0) cedartest::Sleep(1);
  g_over = cedartest::Frame();
  cedar_task_exit();
}

void MessengerCreator() {
  cedartest::TaskStack(1);
  wr8(cedar_wram(kWrMessengerRun), 255);
  cedartest::Create(2, cedar_messenger_task);
  cedartest::Sleep(0);
  g_over = cedartest::Frame();
  g_running_after = uint8_t(rd8(cedar_wram(kWrMessengerRun)));
  cedar_task_exit();
}

void CutsceneCreator() {
  cedartest::TaskStack(1);
  cedartest::Create(2, cedar_cutscene_task);
  do {
    cedartest::Sleep(1);
  } while (rd8(cedar_wram(kWrSceneDone)) == 0);
  g_over = cedartest::Frame();
  cedar_task_exit();
}

class StoryTasks : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(); }
  // The machine for each run of a task.
  static void Prepare() {
    cedartest::ResetMachine();
    wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
    wr8(cedar_wram(kWrInGame), 1);
    // A frame's sleep of one frame, as the module's settings give it.
    cedar_setting_switch(2) |= 0x80;
    g_over = -1;
  }
  void TearDown() override {
    cedar_pad_word = 0;
    cedar_hidden_text_flag = 0;
    cedar_seq_music_slot = -1;
    cedar_snd_seq_slot(0) = nullptr;
  }
  // Task 1's frame of going on after a run of `frames` frames on a fresh
  // machine (`set` changes it first), START pressed on frame `start` (-1:
  // never).
  static int Run(CedarRoutine creator, int frames, int start = -1, const std::function<void()>& set = nullptr) {
    Prepare();
    if (set) set();
    cedartest::SchedulerRun run(frames);
    run.at_frame = [start](int frame) { cedar_pad_word = frame == start ? 0x800 : 0; };
    EXPECT_EQ(cedartest::RunScheduler({{1, creator}}, run), 0);
    return g_over;
  }
};

// The pre-stage screen: 720 frames at most; START or a fire button ends
// it, but not in its first 60 frames.
TEST_F(StoryTasks, ThePrestageScreenEndsAfter720FramesOrAtStartAfterItsFirst60) {
  const int untouched = Run(PrestageCreator, 900);
  ASSERT_GT(untouched, 720);
  EXPECT_LE(untouched, 723);
  EXPECT_EQ(Run(PrestageCreator, 900, 30), untouched);
  const int pressed = Run(PrestageCreator, 900, 300);
  EXPECT_GE(pressed, 300);
  EXPECT_LE(pressed, 302);
}

// The messenger wakes task 1 at its end, with its running byte then
// clear and bank slot 2's request by the player's mode; script 3's part
// plays only while the player record's byte +59 is below 2.
TEST_F(StoryTasks, TheMessengerWakesTaskOneAtItsEnd) {
  const struct {
    uint8_t second_rank, mode;
    int32_t request;
  } cases[] = {{0, 6, 6}, {1, 0, 0}, {2, 6, 6}};
  int woken[3];
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    cedar_gfx_bank2_request = 99;
    const uint8_t second_rank = cases[k].second_rank, mode = cases[k].mode;
    woken[k] = Run(MessengerCreator, 2000, -1, [second_rank, mode] {
      wr8(cedar_player() + kPlSecondRank, second_rank);
      wr8(cedar_player() + kPlMode, mode);
    });
    ASSERT_GT(woken[k], 0);
    EXPECT_EQ(g_running_after, 0);
    EXPECT_EQ(cedar_gfx_bank2_request, cases[k].request);
  }
  EXPECT_EQ(woken[0], woken[1]);
  EXPECT_GT(woken[0], woken[2] + 125);  // script 3 with its 50, 25 and 50 frames of sleep
}

// The cut-scene sets its completion byte at the same frame whatever the
// sequence music does, unless the hidden pages were shown: then it first
// waits for the music to stop sounding.
TEST_F(StoryTasks, AfterTheHiddenPagesTheCutSceneWaitsForTheSequenceMusic) {
  CedarSeqTrack track;
  CedarSeqRecord music;
  music.track_count = 1;
  music.flags = kSeqPlaying;
  music.tracks = &track;
  const int plain = Run(CutsceneCreator, 1200);
  ASSERT_GT(plain, 0);
  const struct {
    const char* what;
    int32_t hidden;
    int sounds_until;  // the frame the music's track ends (-1: no music)
    int over;
  } cases[] = {
      {"no pages, the music sounding", 0, 1100, plain},
      {"the pages, no music", 1, -1, plain},
      {"the pages, the music ended before", 1, 10, plain},
      {"the pages, the music sounding on", 1, plain + 100, plain + 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare();
    cedar_hidden_text_flag = c.hidden;
    track.event = 1;
    cedar_seq_music_slot = c.sounds_until < 0 ? -1 : 0;
    cedar_snd_seq_slot(0) = c.sounds_until < 0 ? nullptr : &music;
    cedartest::SchedulerRun run(1200);
    const int until = c.sounds_until;
    run.at_frame = [&track, until](int frame) {
      if (frame == until) track.event = 0;
    };
    ASSERT_EQ(cedartest::RunScheduler({{1, CutsceneCreator}}, run), 0);
    // Task 1 sees the byte a frame after the cut-scene sees the music end.
    EXPECT_GE(g_over, c.over);
    EXPECT_LE(g_over, c.over + 2);
  }
}

// On the title screen a choice of the shell's start screen ends the loop
// for a game (d0 1), the palette task and the prompt killed; without one
// the loop goes on and both live.
uint32_t g_start_d0 = 99, g_live_after = 0;
void SleepsOn() {
  cedartest::TaskStack(5);
  for (;;) cedartest::Sleep(1);
}
void StartCheckCreator(int32_t choice) {
  cedartest::TaskStack(1);
  cedartest::Create(kTaskPalette, SleepsOn);
  cedartest::Create(kTaskPrompt, SleepsOn);
  cedartest::Sleep(1);
  cedar_front::Set(kWrFrontState, 10);
  StartModeRequest = choice;
  cedar_attract_start_check();
  g_start_d0 = cedar_front::C().d0 & 0xffff;
  g_live_after = cedar_task_live_mask;
  StartModeRequest = -1;
  cedar_task_exit();
}

TEST_F(StoryTasks, AStartScreenChoiceEndsTheAttractLoopAndKillsTasksFiveAndSix) {
  const struct {
    int32_t choice;
    uint32_t d0;
    bool killed;
  } cases[] = {{-1, 0, false}, {0, 1, true}, {6, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    Prepare();
    g_start_d0 = 99;
    static int32_t choice;
    choice = c.choice;
    cedartest::SchedulerRun run(20);
    ASSERT_EQ(cedartest::RunScheduler({{1, [] { StartCheckCreator(choice); }}}, run), 0);
    EXPECT_EQ(g_start_d0, c.d0);
    const uint32_t both = (1u << kTaskPalette) | (1u << kTaskPrompt);
    EXPECT_EQ(g_live_after & both, c.killed ? 0u : both);
  }
}

}  // namespace
