// The core's tables against the program's numbers
// (those a behaviour test does not already read back): the rank settings,
// the extra-life entries, the resume codes, the script entries' sizes and
// the routine tables' sizes, the trigger values' numbers and the view
// windows of the size classes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/enemies/creature11.h"
#include "titles/cedar/enemies/lungers.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/standins/place_types.h"
#include "titles/cedar/tests/fake_neighbours.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/script.h"

namespace {

TEST(CoreTables, TheRankSettingsAndTheExtraLifeEntries) {
  const uint16_t rows[8][4] = {{3600, 900, 40, 64}, {5400, 600, 40, 64}, {3600, 900, 16, 40}, {5400, 600, 16, 40},
                               {3600, 600, 40, 64}, {2700, 900, 40, 64}, {3600, 600, 64, 64}, {2700, 900, 64, 64}};
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(cedar_rank_settings[r][k], rows[r][k]) << r << " " << k;
  // Four self-relative offsets, each to an entry of three BCD words.
  std::set<std::tuple<int, int, int>> entries;
  for (int e = 0; e < kCedarExtraLifeEntries; ++e) {
    const uint16_t offset = cedar_extra_life_settings[e];
    EXPECT_EQ(offset, 8 + 6 * e);
    const uint16_t* w = cedar_extra_life_settings + offset / 2;
    entries.insert({w[0], w[1], w[2]});
  }
  EXPECT_EQ(entries, (std::set<std::tuple<int, int, int>>{{1, 3, 3}, {2, 5, 7}, {3, 6, 7}, {4, 7, 8}}));
  // The start switches select (3, 6, 7).
  const uint16_t* first = cedar_extra_life_settings + cedar_extra_life_settings[0] / 2;
  EXPECT_EQ(std::make_tuple(first[0], first[1], first[2]), std::make_tuple(3, 6, 7));
}

TEST(CoreTables, ResumeCodesScriptEntriesAndTableSizes) {
  EXPECT_EQ(cedar_resume_park, 0xDC32u);
  EXPECT_EQ(cedar_resume_timers, 0xDC5Au);
  EXPECT_EQ(cedar_resume_script, 0xDCCCu);
  EXPECT_EQ(cedar_resume_script_continue, 0xDD38u);
  EXPECT_EQ(cedar_resume_visible, 0xDDCCu);
  EXPECT_EQ(cedar_resume_draw, 0xDDFCu);
  for (int b = 0; b < 240; ++b) EXPECT_EQ(cedar_script_entry_size(uint8_t(b)), 8u);
  const struct {
    uint8_t first;
    uint32_t size;
  } sizes[] = {{240, 1}, {241, 4}, {248, 4}, {249, 6}, {250, 6}, {251, 2}, {252, 2}, {253, 4}, {254, 6}, {255, 6}};
  for (const auto& s : sizes) EXPECT_EQ(cedar_script_entry_size(s.first), s.size) << int(s.first);
  EXPECT_EQ(sizeof cedar_script_call_table / sizeof cedar_script_call_table[0], 30u);
  EXPECT_EQ(sizeof cedar_script_jump_table / sizeof cedar_script_jump_table[0], 26u);
  EXPECT_EQ(sizeof cedar_obj_direct_table_d / sizeof cedar_obj_direct_table_d[0], 6u);
  EXPECT_EQ(cedar_obj_direct_table_d[0], cedar_obj_direct_table_d[1]);
  for (const CedarRoutine r : cedar_script_call_table) EXPECT_NE(r, nullptr);
  for (const uint8_t* s : cedar_script_jump_table) EXPECT_NE(s, nullptr);
}

TEST(CoreTables, TheTriggerValuesEndInTheirNumbersAndTheScreensSelectTheirLists) {
  for (int i = 0; i < 20; ++i) EXPECT_NE(cedar_trigger_values[i], 0u) << i;
  // The quake and the debris fall at 2 and 3, the soldiers' generators at
  // 6 and 7, the type-22 flyers' at 8 and 9, the descenders' at 10, the
  // chain zones at 11-15, the crawler zones at 16-18, the lunger waves'
  // start at 19.
  EXPECT_EQ(cedar_trigger_values[0], cedar_routine_addr(cedar_walker_gen_a_start));
  EXPECT_EQ(cedar_trigger_values[1], cedar_routine_addr(cedar_walker_gen_b_start));
  EXPECT_EQ(cedar_trigger_values[2], cedar_routine_addr(cedar_quake_event));
  EXPECT_EQ(cedar_trigger_values[3], cedar_routine_addr(cedar_debris_event));
  EXPECT_EQ(cedar_trigger_values[6], cedar_routine_addr(cedar_hopper_gen_start));
  EXPECT_EQ(cedar_trigger_values[7], cedar_routine_addr(cedar_walker_gen_start));
  EXPECT_EQ(cedar_trigger_values[8], cedar_routine_addr(cedar_sideflyer_event));
  EXPECT_EQ(cedar_trigger_values[9], cedar_routine_addr(cedar_flyer_event));
  EXPECT_EQ(cedar_trigger_values[10], cedar_routine_addr(cedar_event_descenders));
  EXPECT_EQ(cedar_trigger_values[19], cedar_routine_addr(cedar_event_lunger_start));
  // The segmented creature's generator at 5, which the flyer generator's
  // variant (kind 16) also names: its high byte set.
  EXPECT_EQ(cedar_trigger_values[5], cedar_routine_addr(cedar_t11_gen_init));
  EXPECT_NE(cedar_trigger_values[5] >> 24, 0u);
  EXPECT_EQ(cedar_trigger_values[16], cedar_routine_addr(cedar_zone_crawler_a_start));
  EXPECT_EQ(cedar_trigger_values[18], cedar_routine_addr(cedar_zone_crawler_c_start));
  EXPECT_EQ(cedar_trigger_values[11], cedar_routine_addr(cedar_zone_start_0));
  EXPECT_EQ(cedar_trigger_values[15], cedar_routine_addr(cedar_zone_start_4));
  EXPECT_EQ(cedar_trigger_values[20], 0u);
  EXPECT_EQ(cedar_trigger_values[21], 4u);
  EXPECT_EQ(cedar_trigger_values[22], 8u);
  const uint8_t select[6] = {4, 8, 0, 12, 16, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(cedar_scene_trigger_select[i], select[i]);
  EXPECT_EQ(cedar_stage_music_table[10], 0);
}

TEST(CoreTables, TheSizeClassesWindows) {
  const struct {
    int cls;
    uint16_t w[8];
  } rows[] = {
      {0, {16, 416, 16, 288, 16, 416, 16, 288}},    {1, {208, 800, 208, 672, 390, 1164, 330, 916}},
      {2, {32, 448, 32, 304, 96, 576, 64, 384}},    {4, {24, 432, 24, 304, 48, 480, 48, 304}},
      {15, {48, 480, 48, 352, 176, 736, 80, 512}},  {21, {1024, 2432, 256, 768, 1024, 2432, 256, 768}},
      {35, {68, 512, 40, 336, 68, 512, 40, 336}},   {40, {56, 496, 40, 336, 576, 1536, 576, 1408}},
      {43, {0, 384, 0, 256, 0, 384, 0, 256}},       {58, {256, 896, 512, 1280, 256, 896, 512, 1280}},
      {99, {0, 384, 0, 256, 0, 384, 0, 256}},
  };
  for (const auto& r : rows) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(cedar_size_windows[r.cls][i], r.w[i]) << r.cls << " " << i;
  }
}

}  // namespace
