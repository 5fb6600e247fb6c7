// The test player's BOT.TXT lines: each setting read, and a bad line
// refused with its reason, the settings kept.
#include <gtest/gtest.h>

#include <string>

#include "titles/cedar/tests/bot_config.h"

namespace {

using cedartest::CedarBotConfig;
using cedartest::CedarBotConfigLine;

// Each row is one line given to a fresh config, and the row names every value expected afterwards,
// so a line that sets one setting is also shown to leave the others alone.
TEST(CedarBotConfig, EachLineSetsItsSettingAndABadLineIsRefusedKeepingThem) {
  const struct {
    const char* line;
    bool taken;
    // These four have no default here, so a row must spell them out: left off, keep, stop and
    // stage would be 0, which is a real stage or count, not the -1 that means unset.
    int keep, stop, stage, area;
    // Rows fill the fields by position, so a row for a later flag has to repeat the defaults
    // before it, as watch does with 0, false, false, true.
    int report = 0;
    bool unstruck = false, press_on = false, watch = false;
  } cases[] = {
      {"keep_lives_from 3", true, 3, -1, -1, 0},
      {"stop_after_game 30\r", true, -1, 30, -1, 0},
      {"start_at_stage 5", true, -1, -1, 5, 0},
      {"  start_at_stage\t3 1 ", true, -1, -1, 3, 1},
      {"start_at_stage 9 2", true, -1, -1, 9, 2},
      {"", true, -1, -1, -1, 0},
      {"start_at_stage 4", false, -1, -1, -1, 0},
      {"start_at_stage 11", false, -1, -1, -1, 0},
      {"start_at_stage -1", false, -1, -1, -1, 0},
      {"start_at_stage 3 3", false, -1, -1, -1, 0},
      {"start_at_stage 3 1 0", false, -1, -1, -1, 0},
      {"start_at_stage", false, -1, -1, -1, 0},
      {"start_at_stage 0x3", false, -1, -1, -1, 0},
      {"start_at_stage 99999999999999999999", false, -1, -1, -1, 0},
      {"keep_lives_from 3junk", false, -1, -1, -1, 0},
      {"stop_after_game 1000001", false, -1, -1, -1, 0},
      {"start_stage 3", false, -1, -1, -1, 0},
      {"report_every 60", true, -1, -1, -1, 0, 60},
      {"report_every 0", true, -1, -1, -1, 0},
      {"report_every 1000001", false, -1, -1, -1, 0},
      {"report_every", false, -1, -1, -1, 0},
      {"unstruck", true, -1, -1, -1, 0, 0, true},
      {"press_on\r", true, -1, -1, -1, 0, 0, false, true},
      {"unstruck 1", false, -1, -1, -1, 0},
      {"press_onward", false, -1, -1, -1, 0},
      {"watch", true, -1, -1, -1, 0, 0, false, false, true},
      {"watch guardian", false, -1, -1, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A new config for each row keeps a value set by one line from hiding a failure in the next.
    CedarBotConfig config;
    const char* why = CedarBotConfigLine(c.line, config);
    EXPECT_EQ(why == nullptr, c.taken) << (why ? why : "");
    EXPECT_EQ(config.keep_lives_from, c.keep);
    EXPECT_EQ(config.stop_after_game, c.stop);
    // For "start_at_stage 3 3" the stage reads well but the area is over 2; both are stored only
    // after both pass, so the stage is still -1.
    EXPECT_EQ(config.start_stage, c.stage);
    EXPECT_EQ(config.start_area, c.area);
    // "report_every 0" leaves the same 0 as a refused line would, so only the taken check tells
    // the two apart.
    EXPECT_EQ(config.report_every, c.report);
    EXPECT_EQ(config.unstruck, c.unstruck);
    EXPECT_EQ(config.press_on, c.press_on);
    EXPECT_EQ(config.watch, c.watch);
  }
  // A line past any buffer's length is refused as a whole.
  CedarBotConfig config;
  // Words longer than seven characters are refused before any digit is added up, so the int cannot
  // overflow however long the line is.
  EXPECT_NE(CedarBotConfigLine("start_at_stage " + std::string(100000, '1'), config), nullptr);
  EXPECT_EQ(config.start_stage, -1);
}

// The late start's settings: mode, laps done, score and the stage's clear;
// each out-of-range, malformed or overlong line refused, the others kept.
TEST(CedarBotConfig, TheLateStartsSettingsAreCheckedLikeTheOthers) {
  const struct {
    const char* line;
    bool taken;
    // Refused rows stop after the false and so expect -1, the unset value.
    int mode = -1, lap = -1, score = -1;
    bool cleared = false;
  } cases[] = {
      {"start_mode 6", true, 6},
      {"start_mode 0\r", true, 0},
      {"start_mode 7", false},
      {"start_mode", false},
      {"start_mode 6 6", false},
      {"start_mode -6", false},
      {"start_lap 1", true, -1, 1},
      {"start_lap 2", false},
      {"start_lap one", false},
      {"start_score 9999999", true, -1, -1, 9999999},
      {"start_score 20000", true, -1, -1, 20000},
      {"start_score 10000000", false},
      {"start_score 2e4", false},
      {"start_cleared", true, -1, -1, -1, true},
      {"start_cleared 7", false},
      {"start_clear", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CedarBotConfig config;
    const char* why = CedarBotConfigLine(c.line, config);
    EXPECT_EQ(why == nullptr, c.taken) << (why ? why : "");
    EXPECT_EQ(config.start_mode, c.mode);
    EXPECT_EQ(config.start_lap, c.lap);
    // "start_score 10000000" fails on its eight characters, before it is compared with 9999999.
    EXPECT_EQ(config.start_score, c.score);
    EXPECT_EQ(config.start_cleared, c.cleared);
    // These settings are taken without a start_at_stage line before them, and none of them sets a
    // stage itself.
    EXPECT_EQ(config.start_stage, -1);
  }
}

}  // namespace
