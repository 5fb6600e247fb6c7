// The title's and attract screens' works under the title's runner: the logo
// pieces' turns and shrink with the label they spawn, the label's flash and
// its start by the module record, the
// build-up's end, the letter strip, and what the game's manager does with
// them (nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "titles/aspen/aspen_record.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/title_works.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

class TitleWorks : public ::testing::Test {
 protected:
  TitleWorks() {
    obj_pools_init();
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    title_works = TitleWorksState{};
    screen_layers_reset();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eff_run_title_routines();
      screen_layers_reset();
    }
  }
  static int Count(uint8_t routine) {
    int n = 0;
    for (const WorkRecord& w : effect_slots.works) n += w.active != 0 && w.routine_no == routine ? 1 : 0;
    return n;
  }
  static WorkRecord* Piece(uint8_t type) {
    WorkRecord* w = damsontest::MakeEffect(18, type);
    w->camera = 2;
    w->set_x_int(192);
    w->set_y_int(420);
    return w;
  }
};

TEST_F(TitleWorks, ALogoPieceTurnsTwiceOrShrinksAndGrowsAndSpawnsOneLabel) {
  for (uint8_t type : {1, 2}) {
    obj_pools_init();
    WorkRecord* w = Piece(type);
    stage_state.effects_signal = 0;
    Frames(5);  // waits for the title's flag
    EXPECT_EQ(w->routine1, 0);
    EXPECT_EQ(w->y_int(), 420);
    stage_state.effects_signal = -1;
    Frames(1);
    ASSERT_EQ(w->routine1, 1);
    std::vector<int> angles, scales;
    int label_at = -1;
    for (int f = 1; f <= 40; ++f) {
      Frames(1);
      angles.push_back(w->angle);
      scales.push_back(w->scale);
      if (label_at < 0 && Count(41) > 0) label_at = f;
    }
    if (type == 1) {
      // Two turns of 16 frames (16 steps of 16 a turn), the label at the end
      // of the first; then still.
      EXPECT_EQ(label_at, 16);
      EXPECT_EQ(angles[0], 16);
      EXPECT_EQ(angles[15], 0);
      EXPECT_EQ(angles[16], 16);
      EXPECT_EQ(angles[31], 0);
      EXPECT_EQ(w->routine1, 3);
      EXPECT_EQ(angles[39], 0);
    } else {
      // 16 frames smaller, the label, 16 frames back to full size.
      EXPECT_EQ(label_at, 16);
      EXPECT_EQ(scales[15], -16);
      EXPECT_EQ(scales[31], 0);
      EXPECT_EQ(w->routine1, 3);
    }
    EXPECT_EQ(Count(41), 1);
    // The drop from 420 stops where the low byte is 152 (408).
    EXPECT_EQ(w->y_int(), 408);
  }
}

TEST_F(TitleWorks, TheLabelFlashesEveryFourthFrameUnlessTheScreenIsFrozen) {
  WorkRecord* w = damsontest::MakeEffect(41, 1);
  uint16_t& colour = palettes.source.colours[1848];
  colour = 0;
  std::vector<uint16_t> seen;
  for (int f = 0; f < 9; ++f) {
    Frames(1);
    seen.push_back(colour);
  }
  EXPECT_EQ(w->camera, 255);
  EXPECT_EQ(w->x_int(), 192);
  EXPECT_EQ(w->y_int(), 80);
  // The start frame draws the label, then each fourth run flips the colour.
  EXPECT_EQ(seen, (std::vector<uint16_t>{0, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FE0, 0x7FE0, 0x7FE0, 0x7FE0}));
  game_state.freeze = 1;
  Frames(8);
  EXPECT_EQ(colour, 0x7FE0);
}

// The label's start by the module record: DAMSON's draws the label text
// for every kind and runs the flash from the next frame; ASPEN's draws it
// (sub-state 1) only for a kind other than 0 (kind 0: sub-state 0, no
// text) and runs the flash in the start's own frame.
TEST_F(TitleWorks, TheLabelsStartFollowsTheRecord) {
  struct Case {
    const DamsonModuleRecord* record;
    uint8_t kind;
    uint8_t sub_state;
    bool text;
    uint16_t colour;  // after the first frame
  };
  const Case cases[] = {{&kModuleRecord, 0, 1, true, 0},      {&kModuleRecord, 1, 1, true, 0},
                        {&kAspenRecord, 0, 0, false, 0x7FFF}, {&kAspenRecord, 1, 1, true, 0x7FFF}};
  for (const Case& c : cases) {
    module_record_for_tests = c.record;
    obj_pools_init();
    text_layer = TextLayer{};
    palettes.source.colours[1848] = 0;
    WorkRecord* w = damsontest::MakeEffect(41, c.kind);
    Frames(1);
    const int texts = int(std::count_if(std::begin(text_layer.sprites), std::end(text_layer.sprites),
                                        [](const TextSprite& t) { return t.page != 0; }));
    EXPECT_EQ(w->routine0, 1);
    EXPECT_EQ(w->routine1, c.sub_state) << int(c.kind);
    EXPECT_EQ(texts > 0, c.text) << int(c.kind);
    EXPECT_EQ(palettes.source.colours[1848], c.colour) << int(c.kind);
    EXPECT_EQ(w->layer, 2);
    EXPECT_EQ(w->x_int(), 192);
    EXPECT_EQ(w->y_int(), 80);
  }
  module_record_for_tests = nullptr;
}

TEST_F(TitleWorks, TheBuildUpEndsWithinTwoFramesOfStepDoneWhateverItsStep) {
  // From the frame after their start (which clears the flags).
  for (int frames_before : {1, 2, 100, 245, 260, 400}) {
    obj_pools_init();
    title_works = TitleWorksState{};
    stage_state.effects_signal = 0;
    obj_spawn_list(kTitleWorksList);
    ASSERT_EQ(Count(47), 12);
    ASSERT_EQ(Count(48), 24);
    Frames(frames_before);
    title_works.op_step_done = title_works.op_follow_go = 1;
    Frames(2);
    EXPECT_EQ(Count(47), 0) << frames_before;
    EXPECT_EQ(Count(48), 0) << frames_before;
    // A released slot keeps its state bytes at 0.
    for (const WorkRecord& w : effect_slots.works) {
      if (w.active == 0) {
        EXPECT_EQ(w.routine0 | w.routine1 | w.routine2, 0);
      }
    }
  }
}

TEST_F(TitleWorks, TheConductorRaisesTheTitlesFlagAfterItsThreeSteps) {
  obj_spawn_list(kTitleWorksList);
  int raised = -1;
  for (int f = 1; f <= 400 && raised < 0; ++f) {
    Frames(1);
    if (stage_state.effects_signal != 0) raised = f;
  }
  // 240 + 10 + 60 frames after its start frame.
  EXPECT_EQ(raised, 311);
  EXPECT_EQ(title_works.logo_phase, -1);
}

TEST_F(TitleWorks, TheLetterStripSlidesEightPixelsAFrameAndEndsPastMinus128) {
  title_strip_spawn();
  ASSERT_EQ(Count(112), 17);
  EXPECT_EQ(game_state.title_effect_state, 0);
  WorkRecord* first = nullptr;
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == 112 && w.kind == 0) first = &w;
  }
  ASSERT_NE(first, nullptr);
  Frames(10);  // letter phase 0: they wait
  EXPECT_EQ(first->x_int(), 128);
  EXPECT_EQ(first->routine0, 0);
  game_state.title_effect_state = 1;
  Frames(1);  // the start frame
  Frames(3);
  EXPECT_EQ(first->x_int(), 128 - 24);
  // From 104 to -136 in 30 more frames, then its end.
  Frames(30);
  EXPECT_EQ(first->x_int(), -136);
  EXPECT_NE(first->active, 0);
  Frames(2);
  EXPECT_EQ(first->active, 0);
  // The stop flag ends the others.
  title_works.stop_flag = 1;
  Frames(2);
  EXPECT_EQ(Count(112), 0);
}

TEST_F(TitleWorks, TheGamesManagerLeavesTheScreenWorksStill) {
  for (uint8_t routine : {18, 41, 47, 48, 85, 86, 112}) {
    obj_pools_init();
    WorkRecord* w = damsontest::MakeEffect(routine, 1);
    game_state.title_effect_state = 1;
    eff_run_all();
    EXPECT_EQ(w->routine0, 0) << int(routine);
    eff_run_title_routines();
    EXPECT_NE(w->routine0, 0) << int(routine);
  }
}

TEST_F(TitleWorks, TheZoomingLogoShrinksTurningThenGrowsBackAndDropsItsPalette) {
  WorkRecord* w = damsontest::MakeEffect(85, 0);
  w->palette_override = 1;
  w->palette = 7;
  w->sub_index = 3;
  Frames(1);
  EXPECT_EQ(w->scale, 128);
  int turning = 0;
  while (w->routine1 == 0 && turning < 400) {
    Frames(1);
    ++turning;
  }
  // 145 frames down to -17, a sixteenth of a turn each.
  EXPECT_EQ(turning, 145);
  EXPECT_EQ(w->scale, -17);
  const int16_t angle = w->angle;
  Frames(17);
  EXPECT_EQ(w->scale, 0);
  EXPECT_EQ(w->angle, angle);
  EXPECT_EQ(w->routine1, 2);
  EXPECT_EQ(w->palette_override | w->palette | w->sub_index, 0);
  // Another type only flashes.
  WorkRecord* f = damsontest::MakeEffect(85, 1);
  Frames(1);
  EXPECT_EQ(f->routine0, 1);
  EXPECT_EQ(f->scale, 0);
}

TEST_F(TitleWorks, TheAttractLogoBrightensToWhiteAndBack) {
  WorkRecord* w = damsontest::MakeEffect(86, 0);
  std::vector<uint16_t> first_colour;
  for (int f = 0; f < 80; ++f) {
    eff_run_screen_routines();
    screen_layers_reset();
    first_colour.push_back(palettes.source.bank(6)[16 * 5 + 2] & 0x7FFF);
  }
  EXPECT_EQ(w->x_int(), 328);
  EXPECT_EQ(w->routine1, 5);
  // The outline colour starts as the logo's own, passes through a brighter
  // one and comes back.
  EXPECT_EQ(first_colour.front(), kAttractLogoColours[2]);
  EXPECT_EQ(first_colour.back(), kAttractLogoColours[2]);
  EXPECT_GT(*std::max_element(first_colour.begin(), first_colour.end()), kAttractLogoColours[2]);
}

}  // namespace
