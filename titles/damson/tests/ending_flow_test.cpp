// The ending's flow on the tests' disc: the intro by character (the
// falling pair, character 6's own wait, game mode 2's jump), the closing
// sub-step that ends a game a side joined, the restart of the game flow,
// the file lists moved to the lower place, an ending file too short for
// what the ending reads from it, and the closing fight's page set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "console/kernel.h"
#include "titles/aspen/aspen_record.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/demo/fight_pages.h"
#include "titles/damson/demo/message_window.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

using damsontest::kDataRoot;

class DamsonEndingFlow : public damsontest::DiscFixture {
 protected:
  DamsonEndingFlow() {
    flow_state = FlowState{};
    obj_pools_init();
    player_works[0] = PlayerWork{};
    player_works[1] = PlayerWork{};
    player_works[0].human = 1;
  }
};

// Runs `body` in game task 0 until it returns, a little time between the
// schedules so that file reads go on; `each` (when given) is told each
// frame's number first. True when the body returned within `frames`.
bool RunBody(std::function<void()> body, int frames, const std::function<void(int)>& each = {}) {
  return damsontest::RunFrames(std::move(body), frames, {}, [&](int f) {
    if (each) each(f);
    sceKernelDelayThread(2000);
  });
}

int Works(uint8_t routine) {
  int n = 0;
  for (const WorkRecord& w : effect_slots.works) n += w.active != 0 && w.routine_no == routine;
  return n;
}

// The first frames of the message screen: the intro's set-up, then its
// sub-step 0 by character.
TEST_F(DamsonEndingFlow, TheIntroStartsByCharacterAndGameModeTwoJumpsToTheClosingSubStep7) {
  struct Case {
    const char* what;
    uint8_t character;
    uint8_t game_mode;
    bool pool_full;
    uint16_t step, sub;
    uint8_t scene_state;  // 255: not looked at
    int fallers;  // the faller and the partner it spawns in its first run
  };
  const Case cases[] = {
      {"character 0 has no intro", 0, 0, false, 0, 3, 255, 0},
      {"character 2 drops the pair and waits", 2, 0, false, 0, 1, 0, 2},
      {"character 4 too", 4, 0, false, 0, 1, 0, 2},
      {"character 6 skips the drop", 6, 0, false, 0, 2, 2, 0},
      {"no work for the pair: the scene state set at once", 3, 0, true, 0, 1, 1, 0},
      {"game mode 2", 2, 2, false, 2, 7, 255, 0},
  };
  for (const Case& c : cases) {
    flow_state = FlowState{};
    ending_screen_flag = 0;
    obj_pools_init();
    stage_state.ending_char = c.character;
    stage_state.scene_state = 9;
    game_settings.game_mode = c.game_mode;
    const bool done = RunBody(
        [&] {
          msg_screen_step();  // the set-up and sub-step 0
          if (c.pool_full) {
            while (WorkRecord* w = eff_alloc()) w->active = 1;
            flow_sub() = 0;
            msg_screen_step();
          }
        },
        400);
    ASSERT_TRUE(done) << c.what;
    EXPECT_EQ(flow_step(), c.step) << c.what;
    EXPECT_EQ(flow_sub(), c.sub) << c.what;
    if (c.scene_state != 255) {
      EXPECT_EQ(stage_state.scene_state, c.scene_state) << c.what;
    }
    if (!c.pool_full) {
      EXPECT_EQ(Works(42), c.fallers) << c.what;
    }
  }
  game_settings.game_mode = 0;
}

// The pair falls for its count; the partner tells the first, which sets
// the scene state, and the intro goes on to the character's own rows.
TEST_F(DamsonEndingFlow, ThePairOfFallersSetsTheSceneStateWhenItsCountHasRunOut) {
  stage_state.ending_char = 2;
  int set_at = -1;
  RunBody(
      [&] {
        for (int f = 0; f < 80 && set_at < 0; ++f) {
          msg_screen_step();
          if (flow_sub() == 2) set_at = f;
          gtask_wait(1);
        }
      },
      400);
  // Parameter 1 doubled: speed +2 for 24 frames (counts 32, 32, 24...).
  EXPECT_GT(set_at, 24);
  EXPECT_LT(set_at, 40);
  EXPECT_EQ(stage_state.scene_state, 2);
}

TEST_F(DamsonEndingFlow, AGameASideJoinedEndsAfterTheDemonstrationWithoutTheFinale) {
  for (const uint8_t joins : {uint8_t(0), uint8_t(1)}) {
    flow_state = FlowState{};
    game_state.joins = joins;
    flow_step() = 2;
    flow_sub() = 7;
    RunBody([] { msg_screen_step(); }, 400);
    EXPECT_EQ(flow_step(), joins != 0 ? 5 : 3) << int(joins);
  }
}

// The restart does not come back: the game flow starts again.
TEST_F(DamsonEndingFlow, TheRestartKillsTheSideTaskAndReloadsTheVersionsTables) {
  flow_state.step5 = 2;
  title_phase = 0;
  static bool restarting;
  restarting = false;
  int side_task_state = -1;
  RunBody(
      [] {
        gtask_start(2, [] {
          for (;;) gtask_wait(1);
        });
        gtask_wait(2);
        flow_step() = 5;
        restarting = true;
        msg_screen_step();
      },
      400, [&](int) {
        if (restarting && side_task_state < 0) side_task_state = game_tasks.slots[2].state;
      });
  EXPECT_EQ(side_task_state, int(GameTaskSlot::kFree));
  EXPECT_EQ(flow_state.step5, 0);
  EXPECT_EQ(title_phase, 1);
  const std::vector<int32_t>& loaded = Loaded();
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), 6 + demo_version.index), loaded.end());
}

// Only the destinations inside the ending's upper place move, and only
// while side 0 is not played by a human.
TEST_F(DamsonEndingFlow, TheFileListMovesOnlyItsUpperPlaceDestinationsWhileSide0IsNotHuman) {
  uint8_t* upper = ending_upper_buffer();
  uint8_t* lower = ending_lower_buffer();
  static uint8_t elsewhere[16];
  for (const uint8_t human : {uint8_t(1), uint8_t(0)}) {
    player_works[0].human = human;
    FileListRecord list[3] = {{"a", upper + 16, 0, {}}, {"b", elsewhere, 0, {}}, {"c", upper + 0x100, 0x80, {}}};
    uint8_t* got = file_list_rebase(list);
    EXPECT_EQ(got, human ? upper : lower);
    EXPECT_EQ(list[0].destination.get(), (human ? upper : lower) + 16);
    EXPECT_EQ(list[1].destination.get(), elsewhere);
    EXPECT_EQ(list[2].destination.get(), (human ? upper : lower) + 0x100);
  }
}

// An ending file shorter than its image data: nothing of it is uploaded
// or attached as grid bank 1 (the bank stays as it was), each reported,
// and the ending goes on.
TEST_F(DamsonEndingFlow, AnEndingFileTooShortIsReportedAndLeftOutAndTheEndingGoesOn) {
  disc_.Write(kDataRoot + "DAMSON/ENDING2/T_END00.DAT", std::vector<uint8_t>(100, 7));
  stage_state.ending_char = 0;
  sprite_banks_clear();
  static uint8_t other[64];
  sprite_banks.grid[1].items = other;
  RunBody([] { msg_screen_step(); }, 400);
  EXPECT_EQ(ending_data.bytes, 100u);
  EXPECT_FALSE(sprite_banks.grid_ok[1]);
  EXPECT_EQ(sprite_banks.grid[1].items, other);
  EXPECT_EQ(ending_data_at(0, 101, "a test's read"), nullptr);
  EXPECT_NE(ending_data_at(0, 100, "a test's read"), nullptr);
  EXPECT_EQ(flow_sub(), 3);  // the intro went on
}

}  // namespace

namespace {

// While the old page fades, page 0 runs nothing of the fight; later pages
// run it unseen (the layer mask down to the text layer after 44 frames).
TEST_F(DamsonEndingFlow, OnPage0NothingOfTheFightRunsDuringTheFadeOnLaterPagesItGoesOnUnseen) {
  for (const int16_t page : {int16_t(0), int16_t(2)}) {
    obj_pools_init();
    WorkRecord* w = damsontest::MakeEffect(36);  // a row the fight's runner runs as nothing
    fight_pages.page = page;
    game_state.fade_busy = 1;
    game_state.layer_mask = 15;
    flow_timer2() = 0;
    RunBody([] {
      for (int f = 0; f < 50; ++f) fight_page_setup();
    }, 20);
    EXPECT_EQ(w->runs, page == 0 ? 0 : 50) << page;
    EXPECT_EQ(game_state.layer_mask, 8) << page;
    EXPECT_EQ(flow_sub2(), 0) << page;  // still waiting for the fade
  }
}

// The opponent is drawn on page 0 only; an opponent that is the ending
// character becomes the next one (11 wraps to 0) on every page.
TEST_F(DamsonEndingFlow, TheOpponentIsChosenOnceAndNeverTheEndingCharacter) {
  struct Case {
    uint8_t ending, stored, want;
  };
  const Case cases[] = {{3, 3, 4}, {11, 11, 0}, {5, 9, 9}};
  for (const Case& c : cases) {
    stage_state.ending_char = c.ending;
    fight_pages.page = 1;
    fight_pages.opponent = c.stored;
    game_state.fade_busy = 0;
    flow_sub2() = 0;
    RunBody([] { fight_page_setup(); }, 20);
    EXPECT_EQ(fight_pages.opponent, c.want) << int(c.ending);
    EXPECT_EQ(flow_sub2(), 1);
    EXPECT_EQ(flow_timer(), kFightPageFrames);
    const bool ending_on_1 = game_state.ending_side == 1;
    EXPECT_EQ(player_works[ending_on_1 ? 1 : 0].character, c.ending);
    EXPECT_EQ(player_works[ending_on_1 ? 0 : 1].character, c.want);
  }
}

// Each page of the closing fight lasts the module record's page time:
// 1128 frames in DAMSON's, 1200 in ASPEN's, from its set-up to the turn.
TEST_F(DamsonEndingFlow, EachPageOfTheClosingFightLastsTheRecordsPageTime) {
  for (const DamsonModuleRecord* record : {&kModuleRecord, &kAspenRecord}) {
    module_record_for_tests = record;
    stage_state.ending_char = 3;
    fight_pages.page = 1;
    fight_pages.opponent = 5;
    game_state.fade_busy = 0;
    flow_sub2() = 0;
    int frames = 0;
    RunBody([&] {
      fight_page_setup();
      while (fight_pages.page == 1 && frames < 2000) {
        fight_page_run();
        ++frames;
      }
    }, 40);
    EXPECT_EQ(frames, record == &kAspenRecord ? 1200 : int(kFightPageFrames));
    EXPECT_EQ(fight_pages.page, 2);
    EXPECT_EQ(flow_sub2(), 0) << "the next page's set-up";
  }
  module_record_for_tests = nullptr;
}

}  // namespace

namespace {

// A copy from the ending's files reads from the lower place while side 0 is
// not human, and never past the place a source or destination lies in.
TEST_F(DamsonEndingFlow, ARebasedCopyReadsTheLowerPlaceAndStopsAtItsEnd) {
  uint8_t* upper = ending_upper_buffer();
  uint8_t* lower = ending_lower_buffer();
  static uint8_t to[64];
  load_buffer_add(to, sizeof to, "a test's copy");
  upper[8] = 1;
  lower[8] = 2;
  for (const uint8_t human : {uint8_t(1), uint8_t(0)}) {
    player_works[0].human = human;
    to[0] = 0;
    buffer_copy_rebased(to, upper + 8, 4);
    EXPECT_EQ(to[0], human ? 1 : 2);
  }
  // Past the place's end: nothing copied.
  to[0] = 9;
  buffer_copy_rebased(to, lower + kEndingPlaceBytes - 2, 4);
  EXPECT_EQ(to[0], 9);
  buffer_copy_rebased(to, upper, sizeof to + 1);
  EXPECT_EQ(to[0], 9);
}

}  // namespace
