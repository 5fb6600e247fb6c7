// The computer opponent's engine on small fixtures: scripts assembled from a
// few lines of the text form into side 0's slots, two fighters' records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/aspen/aspen_record.h"
#include "titles/damson/cpu/cpu_bytecode.h"
#include "titles/damson/cpu/cpu_data.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"
#include "tools/damson_data/cpu_scripts.h"

namespace {

using namespace cpu_code;

// Every script number takes the script "main" and a group of "sub".
std::string Character(const std::string& scripts, bool checked = false) {
  std::string t = checked ? "" : "check off\n";
  t += scripts;
  if (scripts.find("script sub") == std::string::npos) t += "script sub\n crouch 1\n sub_return\nend\n";
  for (int n = 0; n < 8; ++n) {
    t += "main " + std::to_string(n) + " main\n";
    t += "subgroup " + std::to_string(n) + " scripts sub\nsubgroup " + std::to_string(n) + " pick 0*64\n";
  }
  return t;
}

class CpuEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (PlayerWork& p : player_works) p = PlayerWork{};
    side_routine_slots()[0] = SideRoutineSlots{};
    me().side = 0;
    opp().side = 1;
    me().opponent = &opp();
    opp().opponent = &me();
    me().level = 10;
    me().half_width = opp().half_width = 20;
    me().work.set_x_int(200);
    opp().work.set_x_int(300);
    me().opp_distance = 60;
    for (int8_t& d : me().cpu_dice) d = 5;
    set_cur_work(&me().work);
    cpu_engine = CpuEngine{};
    game_state.rand_state = 0x2b51;  // 0 would stay 0
  }
  PlayerWork& me() { return player_works[0]; }
  PlayerWork& opp() { return player_works[1]; }

  // Assembles the character and puts its data in side 0's slots; the main
  // script loaded, mode 0.
  void Load(const std::string& scripts, bool checked = false) {
    damson_data::CpuAssembly a = damson_data::AssembleCpuCharacter(Character(scripts, checked), "test");
    ASSERT_TRUE(a.ok) << a.error;
    image_ = a.image;
    source_ = CpuImageSource{0, image_.words.data(), image_.words.size(), image_.relocs.data(), image_.relocs.size(),
                             image_.slots};
    cpu_image_link(source_);
    for (int s = kSlotSubMasks; s < kSlotWaitTimes; ++s) {
      side_routine_slots()[0].slots[s] = cpu_image_slot(source_, s);
    }
    cpu_script_restart();
    me().script_mode = me().mode_step = me().action_step = 0;
    cpu_engine.rerun = 0;
  }
  // One pass from mode 0's step: the action started (or -1).
  int Step() {
    me().action = -1;
    cpu_script_step();
    return me().action;
  }
  const uint8_t* Script(const std::string& name) {
    return reinterpret_cast<const uint8_t*>(image_.words.data()) + image_.scripts.at(name);
  }

  damson_data::CpuImage image_;
  CpuImageSource source_{};
};

TEST_F(CpuEngineTest, TheAssemblerRefusesIllFormedScripts) {
  const struct {
    const char* script;
    const char* why;
  } cases[] = {
      {"script main\n crouch 0\nend\n", "does not end"},
      {"script main\n if_gap_below 5\n restart\n end_if_gap_below\n restart\nend\n", "meets"},
      {"script main\n crouch 0\n raw 0xa1\n restart\nend\n", "bit 0"},
      {"script main\n if_throw_11\n kick 0 0\n restart\nend\n", "another length"},
      {"script main\n test 2 5\n crouch 0\n restart\nend\n", "meets"},
  };
  for (const auto& c : cases) {
    const damson_data::CpuAssembly a = damson_data::AssembleCpuCharacter(Character(c.script, true), "t");
    EXPECT_FALSE(a.ok) << c.script;
    EXPECT_NE(a.error.find(c.why), std::string::npos) << a.error;
  }
  EXPECT_TRUE(damson_data::AssembleCpuCharacter(Character("script main\n crouch 0\n restart\nend\n", true), "t").ok);
}

TEST_F(CpuEngineTest, CommandBytesIgnoreBit0ButSkipsCompareTheWholeByte) {
  // 0x80 and 0x81 both restart the main script.
  for (const char* restart : {"raw 0x80", "raw 0x81"}) {
    Load(std::string("script main\n crouch 0\n ") + restart + "\nend\n");
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(Step(), 3) << restart;
    EXPECT_EQ(me().main_pc, 3);
  }
  // 0x9f tests the gap as 0x9e does; its skip to 0xa0 passes 0xa1.
  Load("script main\n raw 0x9f 50\n crouch 0\n raw 0xa1\n crouch 1\n end_if_gap_below\n walk 1\n restart\nend\n");
  EXPECT_EQ(Step(), 1);
  me().opp_distance = 40;
  Load("script main\n raw 0x9f 50\n crouch 0\n restart\nend\n");
  EXPECT_EQ(Step(), 3);
}

TEST_F(CpuEngineTest, TheTestCommandsBlocks) {
  // A failed test whose block holds no else runs on to the next else.
  Load("script main\n test 2 200\n crouch 0\n end_test\n crouch 1\n else\n walk 1\n end_test\n restart\nend\n");
  EXPECT_EQ(Step(), 1);
  // Test 9 reads one byte and its first condition never holds; test 8's does.
  Load("script main\n test 9 255\n crouch 0\n else\n walk 1\n end_test\n restart\nend\n");
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(me().main_pc, 9);
  Load("script main\n test 8 255 0\n crouch 0\n else\n walk 1\n end_test\n restart\nend\n");
  EXPECT_EQ(Step(), 3);
  // 0xc2 in mode 0 reads its operand and changes nothing.
  Load("script main\n set_script_flag 7\n crouch 0\n restart\nend\n");
  EXPECT_EQ(Step(), 3);
  EXPECT_EQ(me().react_flag, 0);
  EXPECT_EQ(me().pattern_flag_byte, 0);
}

TEST_F(CpuEngineTest, AThrowTestDropsTheNextCommandWhenNoThrowIsPossible) {
  opp().air_state = 1;  // no throw of an opponent in the air
  Load("script main\n if_throw_for_next\n kick 0x02 0\n crouch 0\n restart\nend\n");
  EXPECT_EQ(Step(), 3);
  Load("script main\n if_throw_for_next\n punch 0x02 0 0 0\n crouch 0\n restart\nend\n");
  EXPECT_EQ(Step(), 3);
  Load("script main\n if_throw_11\n jump 0 0 0 0\n crouch 0\n restart\nend\n");
  EXPECT_EQ(Step(), 3);
}

TEST_F(CpuEngineTest, ReactionScriptsFlagsModesAndTheWantedScript) {
  Load("script main\n crouch 0\n restart\nend\nscript flagged flag\n crouch 0\n restart\nend\n"
       "script plain\n crouch 0\n restart\nend\n"
       "react 3 scripts flagged\nreact 3 pick 0*64\nreact 4 scripts plain\nreact 4 pick 0*64\n");
  me().react_kind = 3;
  cpu_react_script_load();
  EXPECT_EQ(me().react_pc, 2);
  EXPECT_EQ(me().react_flag, 1);
  me().react_kind = 4;
  cpu_react_script_load();
  EXPECT_EQ(me().react_pc, 1);
  EXPECT_EQ(me().react_flag, 0);
  // In mode 2 the refused restart ends the pass with a refusal, and the
  // mode routine ends the reaction (back to the saved mode, rerun).
  me().script_mode = 2;
  EXPECT_EQ(Step(), 3);
  EXPECT_EQ(Step(), -1);
  EXPECT_EQ(me().script_result, -1);
  me().react_kind = 4;
  cpu_react_script_load();
  me().react_pc = 3;  // at the restart
  me().saved_mode = 0;
  me().mode_step = 0;
  cpu_engine.rerun = 0;
  cpu_mode_run();
  EXPECT_EQ(me().script_mode, 0);
  EXPECT_EQ(cpu_engine.rerun, 1);
  EXPECT_EQ(me().main_pc, 1);
}

TEST_F(CpuEngineTest, AChangedScriptNumberTakesEffectAtTheNextStep) {
  damson_data::CpuAssembly a = damson_data::AssembleCpuCharacter(
      "check off\nscript a\n crouch 0\n walk 1\n restart\nend\nscript b\n jump 0 0 0 0\n restart\nend\n"
      "script sub\n crouch 1\n sub_return\nend\n"
      "main 0 a\nmain 1 b\nmain 2 a\nmain 3 a\nmain 4 a\nmain 5 a\nmain 6 a\nmain 7 a\n"
      "subgroup 0 scripts sub\nsubgroup 0 pick 0*64\nsubgroup 1 scripts sub\nsubgroup 1 pick 0*64\n"
      "subgroup 2 scripts sub\nsubgroup 2 pick 0*64\nsubgroup 3 scripts sub\nsubgroup 3 pick 0*64\n"
      "subgroup 4 scripts sub\nsubgroup 4 pick 0*64\nsubgroup 5 scripts sub\nsubgroup 5 pick 0*64\n"
      "subgroup 6 scripts sub\nsubgroup 6 pick 0*64\nsubgroup 7 scripts sub\nsubgroup 7 pick 0*64\n",
      "t");
  ASSERT_TRUE(a.ok) << a.error;
  image_ = a.image;
  source_ = CpuImageSource{0, image_.words.data(), image_.words.size(), image_.relocs.data(), image_.relocs.size(),
                           image_.slots};
  cpu_image_link(source_);
  for (int s = kSlotSubMasks; s < kSlotWaitTimes; ++s) side_routine_slots()[0].slots[s] = cpu_image_slot(source_, s);
  cpu_script_restart();
  EXPECT_EQ(Step(), 3);
  me().cpu_caution = 1;  // mid-script: nothing moves until the next step
  EXPECT_EQ(me().main_script.get(), Script("a"));
  EXPECT_EQ(Step(), 4);
  EXPECT_EQ(me().main_script.get(), Script("b"));
}

TEST_F(CpuEngineTest, TheProbabilityTestPassesForExactlyTheSetBitsOfTheLevelsMask) {
  Load("script main\n crouch 0\n restart\nend\nmasks sub 0*10 7 0*21\n");
  const void* masks = cpu_slot(me(), kSlotSubMasks);
  int passed = 0;
  for (int i = 0; i < 64; ++i) {
    const uint16_t state = game_state.rand_state;
    const uint8_t bit = rand8() & 31;
    game_state.rand_state = state;
    const bool pass = cpu_chance(masks);
    EXPECT_EQ(pass, bit < 7) << int(bit);
    passed += pass;
  }
  EXPECT_GT(passed, 0);
}

TEST_F(CpuEngineTest, PathsThatNeverEndAPassAreBoundedAndBadReadsStopTheSide) {
  // A main script that begins with a restart loops inside one pass.
  Load("script main\n restart\nend\n");
  EXPECT_EQ(Step(), -1);
  EXPECT_TRUE(cpu_engine.frame_stop);
  EXPECT_EQ(me().cpu_halted, 0);
  // A main script entering a sub-script that returns at once.
  Load("script main\n sub_next\nend\nscript sub\n sub_return\nend\n");
  cpu_engine.frame_stop = false;
  EXPECT_EQ(Step(), -1);
  EXPECT_TRUE(cpu_engine.frame_stop);
  // A skip that runs off the script or meets a restart stops the side.
  for (const char* s : {"script main\n if_gap_below 5\n crouch 0\nend\n", "script main\n if_gap_below 5\n restart\nend\n"}) {
    me().cpu_halted = 0;
    Load(s);
    EXPECT_EQ(Step(), -1) << s;
    EXPECT_EQ(me().cpu_halted, 1) << s;
  }
  // A read past the end.
  me().cpu_halted = 0;
  Load("script main\n crouch 0\nend\n");
  EXPECT_EQ(Step(), 3);
  EXPECT_EQ(Step(), -1);
  EXPECT_EQ(me().cpu_halted, 1);
}

TEST_F(CpuEngineTest, ActionsEndAndReplace) {
  // A walk whose target is within 4 pixels (random row 7: no distance) ends
  // in its first frame, and the rerun reads the next command in the same
  // frame.
  Load("script main\n walk 0x47\n crouch 0\n restart\nend\n");
  cpu_mode_run();
  EXPECT_EQ(cpu_engine.rerun, 1);
  EXPECT_EQ(me().mode_step, 0);
  cpu_mode_run();
  EXPECT_EQ(me().action, 3);
  // Wait 2 with the opponent on the ground ends at once.
  Load("script main\n wait 4 10 0\n restart\nend\n");
  EXPECT_EQ(Step(), 0);
  cpu_engine.rerun = 0;
  cpu_action_run();
  EXPECT_EQ(cpu_engine.rerun, 1);
  // Waits 2 and 5: 40 added to the height, and not.
  opp().air_state = 1;
  opp().work.set_y_int(200);
  Load("script main\n wait 4 10 0\n restart\nend\n");
  Step();
  cpu_action_run();
  EXPECT_EQ(me().wait_height, 50);
  Load("script main\n wait 10 10 30\n restart\nend\n");
  Step();
  cpu_action_run();
  EXPECT_EQ(me().wait_height, 30);
  // A projectile special whose projectile lives is the attack of its second
  // operand; kick's facing is by x.
  me().character = 0;
  WorkRecord& shot = shot_works[0];
  shot.active = 1;
  me().shot = &shot;
  Load("script main\n punch 0x50 0x04 9 1\n restart\nend\n");
  Step();
  cpu_action_run();
  EXPECT_EQ(me().special_flag, 0);
  EXPECT_EQ(me().attack_strength, 2);
  me().work.facing = 0;
  for (int x : {640, 641}) {
    me().work.set_x_int(x);
    Load("script main\n kick 0x44 3\n restart\nend\n");
    Step();
    cpu_action_run();
    EXPECT_EQ(me().decision_facing, x <= 640 ? 1 : 0);
    EXPECT_EQ(me().repeat_count, 3);
  }
  Load("script main\n punch 0x44 3 0 0\n restart\nend\n");
  Step();
  cpu_action_run();
  EXPECT_EQ(me().repeat_count, 2);
  shot.active = 0;
}

// The timed waits (kinds 3 and 5): DAMSON's draws the count from the
// wait-time table (60-120), wait 3 checked at once and wait 5 first on the
// next frame; ASPEN's takes gap and height from the operands, draws no
// count (the one left by the last wait, 4 here, counts on) and checks both
// at once.
TEST_F(CpuEngineTest, TheTimedWaitsDrawTheirCountOrKeepItByTheRecord) {
  struct Case {
    const DamsonModuleRecord* record;
    const char* wait;
    int16_t height;
    int count;  // -1: drawn from the table, checked once; -2: drawn, not yet checked
  };
  const Case cases[] = {
      {&kModuleRecord, "wait 6 10 30", 7, -1}, {&kModuleRecord, "wait 10 10 30", 30, -2},
      {&kAspenRecord, "wait 6 10 30", 30, 3},  {&kAspenRecord, "wait 10 10 30", 30, 3},
  };
  for (const Case& c : cases) {
    module_record_for_tests = c.record;
    SetUp();
    me().wait_count = 4;
    me().wait_height = 7;
    Load(std::string("script main\n ") + c.wait + "\n restart\nend\n");
    Step();
    cpu_action_run();
    const std::string what = std::string(c.record->module_name) + " " + c.wait;
    EXPECT_EQ(me().wait_gap, 10) << what;
    EXPECT_EQ(me().wait_height, c.height) << what;
    if (c.count >= 0) {
      EXPECT_EQ(me().wait_count, c.count) << what;
    } else {
      const int drawn = me().wait_count + (c.count == -1 ? 1 : 0);
      EXPECT_TRUE(drawn == 60 || drawn == 80 || drawn == 100 || drawn == 120) << what << " " << drawn;
    }
  }
  module_record_for_tests = nullptr;
}

TEST_F(CpuEngineTest, TheActionsTablesHoldTheirCounts) {
  const auto count = [](const uint8_t* row, uint8_t v) {
    int n = 0;
    for (int i = 0; i < 32; ++i) n += row[i] == v;
    return n;
  };
  EXPECT_EQ(count(kCpuWalkRandom[5], 32), 7);
  EXPECT_EQ(count(kCpuWalkRandom[6], 72), 7);
  EXPECT_EQ(kCpuWalkRandom[6][31], 0);
  EXPECT_EQ(count(kCpuApproachClass[4], 14), 11);
  EXPECT_EQ(count(kCpuApproachClass[6], 7), 6);
  EXPECT_EQ(kCpuApproachDistance[15], 256);
  EXPECT_EQ(count(kCpuGuardTimes, 20), 4);
  // Guard kinds: 0xc1 with its time, 3, 0x83, bit 7 holding.
  const struct {
    uint8_t g, t;
    int8_t kind, timer;
    uint8_t hold;
  } guards[] = {{0xc1, 9, 0x41, 9, 0}, {3, 0, 0, 2, 0}, {0x83, 0, 2, 2, 0}, {0x85, 0, 5, -1, 0x80}};
  for (const auto& c : guards) {
    Load(c.g == 0xc1 ? "script main\n guard 0xc1 9\n restart\nend\n"
                     : "script main\n guard " + std::to_string(c.g) + "\n restart\nend\n");
    me().react_armed = 1;
    Step();
    cpu_action_run();
    EXPECT_EQ(me().guard_kind, c.kind) << int(c.g);
    if (c.timer >= 0) {
      EXPECT_EQ(me().guard_timer, c.timer - 1) << int(c.g);
    }
    EXPECT_EQ(me().guard_hold, c.hold) << int(c.g);
  }
}

}  // namespace
