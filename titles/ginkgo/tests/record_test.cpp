// GINKGO's record against SEQUOIA's: the values it gives its own, and the
// data-file table with the start images' files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/system/debug_print.h"
#include "shell/tests/support.h"
#include "titles/ginkgo/record_values.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/files/data_files.h"
#include "titles/sequoia/objects/objects.h"

namespace {

constexpr const SequoiaModuleRecord& g = kGinkgoRecordValues;

TEST(GinkgoRecord, TheOptionRecordUsesTheSlotsFirst560Bytes) {
  const SequoiaOptionRecord& o = g.option;
  const uint16_t offsets[] = {o.screen_offset_x, o.screen_offset_y, o.kept_byte, o.game_flags, o.setting,
                              o.unlock,          o.remix,           o.screen_mode, o.free_play, o.best_stage,
                              o.ranking,         o.key_config,      o.extras};
  const uint16_t expected[] = {2, 4, 7, 10, 13, 440, 441, 442, 443, 444, 445, 541, 557};
  for (size_t i = 0; i < std::size(offsets); ++i) EXPECT_EQ(offsets[i], expected[i]) << i;
  EXPECT_EQ(o.extras + 3, 560);  // vibration and the two volumes close it
}

TEST(GinkgoRecord, ItsValuesAreGinkgosAndTheRestSequoias) {
  EXPECT_EQ(g.title_number, kTitleGinkgo);
  EXPECT_EQ(g.settings_block, kRecordAreaGinkgo.offset);
  EXPECT_EQ(g.settings_block, 0x600u);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(g.unlock_indexes[i], 12 + i);
  EXPECT_EQ(g.draw_buffer_bytes, 125900);
  EXPECT_EQ(g.net_start_stage_pos, 0xB000);
  EXPECT_EQ(g.net_start_ground_pos, 0x3000);
  EXPECT_EQ(g.net_start_position, 2);
  EXPECT_EQ(kSequoiaRecordValues.net_start_position, -1);
  EXPECT_EQ(g.weapon_time, 20);
  EXPECT_EQ(g.remix_unlock_above, 6);
  EXPECT_EQ(g.last_stage_position, 15);
  EXPECT_EQ(kSequoiaRecordValues.last_stage_position, 9);
  EXPECT_EQ(g.boss_beaten_sounds[0], 43);
  EXPECT_EQ(g.boss_beaten_sounds[1], 44);
  EXPECT_EQ(g.stage_mode_end_sound, 45);
  EXPECT_EQ(g.clear_jingle, 39);
  EXPECT_EQ(g.ending_sounds[0], 47);
  EXPECT_EQ(g.ending_sounds[1], 40);
  EXPECT_EQ(g.formation_tally_bits, 8);
  EXPECT_EQ(g.formation_clear_bytes, 144);
  EXPECT_EQ(g.sound_driver, ginkgo_sound_driver);
  EXPECT_EQ(g.menu_glyph12, ginkgo_menu_glyph12);
  EXPECT_EQ(g.frame_update, ginkgo_frame_update);
  EXPECT_EQ(g.tick_step, ginkgo_tick_step);
  EXPECT_TRUE(g.display_init_late);
  EXPECT_FALSE(kSequoiaRecordValues.display_init_late);
  EXPECT_FALSE(g.missing_file_stops);
  EXPECT_TRUE(kSequoiaRecordValues.missing_file_stops);
  EXPECT_FALSE(g.boot_writes_status_texts);
  EXPECT_FALSE(g.counter_reset_restarts);
  EXPECT_FALSE(g.continue_pauses_music);
  EXPECT_EQ(g.entry_clears_word, &ginkgo_link_end_request);
  EXPECT_EQ(g.ending_records, 74);
  EXPECT_EQ(g.ending_pair_pages, 6);
  // The pad step and the pause menu's drawing are SEQUOIA's routines over
  // these values (the menu's places are the same).
  EXPECT_EQ(g.pad_step, kSequoiaRecordValues.pad_step);
  EXPECT_EQ(g.pause_menu_draw, kSequoiaRecordValues.pause_menu_draw);
  // The stand-in's entries: SEQUOIA's tables, with GINKGO's stages.
  EXPECT_EQ(g.tables().step_routines, kSequoiaRecordValues.tables().step_routines);
  EXPECT_EQ(g.tables().stages, &ginkgo_stages);
}

TEST(GinkgoRecord, TheStagesRunInCounterOrderWithTheBonusTablesRows) {
  for (int32_t n = 0; n <= 15; ++n) EXPECT_EQ(g.stage_order[n], n);
  EXPECT_EQ(g.stage_order[16], 255);
  // The bonus table's 16 rows {energy cap, refills of course 0, of course
  // 1} by stage counter, which the program's table holds first.
  const uint8_t rows[16][3] = {{64, 48, 32}, {64, 50, 32}, {72, 52, 32}, {72, 54, 36}, {72, 56, 36}, {80, 58, 36},
                               {80, 60, 40}, {80, 62, 40}, {88, 64, 40}, {88, 66, 44}, {88, 68, 44}, {96, 70, 44},
                               {96, 72, 48}, {96, 74, 48}, {104, 76, 48}, {104, 78, 52}};
  for (int32_t n = 0; n < 16; ++n)
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(sequoia_stage_params[n][k], rows[n][k]) << n << " " << k;
  // The clear's pose is the deck's, at the start's places.
  EXPECT_EQ(g.results_pose.codes[0], 74);
  EXPECT_EQ(g.results_pose.codes[1], 75);
  EXPECT_EQ(g.results_pose.x[0], 104);
  EXPECT_EQ(g.results_pose.x[1], 120);
  EXPECT_EQ(g.results_pose.state, kPlayerDeck);
  EXPECT_EQ(g.clear_ground_starts, nullptr);
}

TEST(GinkgoRecord, TheDataFilesLieInGinkgosFolderWithTheCardImageAt24) {
  ASSERT_EQ(g.data_file_count, 27);
  const std::string root = g.data_root;
  EXPECT_EQ(root, "disc0:/PSP_GAME/USRDIR/GINKGO/PSX_DATA/");
  const struct {
    int32_t n;
    const char* name;
  } rows[] = {{0, "CHAR.DEE"},   {4, "OBJ67.DEE"},           {5, "SCRLL4.DEE"}, {10, "PGINKGO.VAB"},
              {12, "FONT16.DEE"}, {18, "YVLDG.DEE"},          {24, "YVCARD.DEE"}, {25, "MENU/TIM/VELDRA2.DEE"},
              {26, "YVCHAR7.DEE"}};
  for (const auto& r : rows) EXPECT_EQ(std::string(g.data_files[r.n]), root + r.name) << r.n;
  // The leftover audio paths lie outside the data folder.
  for (int32_t n : {13, 14, 15, 22, 23}) EXPECT_NE(std::string(g.data_files[n]).rfind(root, 0), 0u) << n;
  const int32_t starts[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 24, 26};
  for (int32_t i = 0; i < 13; ++i) EXPECT_EQ(g.start_image_files[i], starts[i]) << i;
}

// Reading the table's files from a disc of the test's own: index 24 loads
// the card image; 23 is a leftover path and a missing file (16) is
// skipped, its destination left as it was.
TEST(GinkgoDataFiles, IndexTwentyFourLoadsTheCardImageAndAMissingFileLeavesItsDestination) {
  shelltest::TempDisc disc;
  disc.Write("PSP_GAME/USRDIR/GINKGO/PSX_DATA/YVCARD.DEE", {1, 2, 3, 4, 5});
  uint8_t dest[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  int32_t got = 0;
  shelltest::RunInKernel([&] { got = sequoia_read_data_file(24, dest, 0, 0, sizeof dest); });
  EXPECT_EQ(got, 5);
  EXPECT_EQ(std::vector<uint8_t>(dest, dest + 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 9}));
  for (const int32_t n : {23, 16}) {
    std::memset(dest, 7, sizeof dest);
    shelltest::RunInKernel([&] { got = sequoia_read_data_file(n, dest, 0, 0, sizeof dest); });
    EXPECT_EQ(got, kDataFileSkipped) << n;
    EXPECT_EQ(std::vector<uint8_t>(dest, dest + 8), std::vector<uint8_t>(8, 7)) << n;
  }
}

}  // namespace

namespace {

// The tables by id in GINKGO's shape, with its stages and objects: every
// id its stages fire has an event, and the data check finds nothing.
TEST(GinkgoRecord, ItsTablesHaveGinkgosShapeAndPassTheDataCheck) {
  const SequoiaProgramTables& t = g.tables();
  EXPECT_EQ(t.step_routine_count, 24);
  EXPECT_EQ(t.stage_event_count, 333);
  const SequoiaPagedTable& r = t.routine_pages;
  ASSERT_EQ(r.pages, 4);
  const uint16_t base[4] = {0, 26, 74, 156}, size[4] = {26, 48, 82, 23};
  for (int32_t p = 0; p < 4; ++p) {
    EXPECT_EQ(r.base[p], base[p]) << p;
    EXPECT_EQ(r.size[p], size[p]) << p;
  }
  static std::string report;
  report.clear();
  SetDiagnosticSink([](const char* text) { report += text; });
  EXPECT_EQ(sequoia_program_data_check(t), 0) << report;
  SetDiagnosticSink(nullptr);
  for (int32_t stage = 0; stage < kSequoiaStageSlots; ++stage) {
    const SequoiaStageLists& s = t.stages->stages[stage];
    for (int32_t k = 0; k + 6 <= s.event_bytes; k += 6) {
      const int32_t id = s.events[k + 2] | s.events[k + 3] << 8;
      EXPECT_LT(id, 333) << "stage " << stage << " entry " << k / 6;
    }
  }
}

}  // namespace
