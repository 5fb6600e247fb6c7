// The works of the screens between fights: the loser's picture with its
// poses, companions and game-over greying, the flashes, the countdown
// number, the continue spark and extra picture, the result screen's pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/continue_pictures.h"
#include "titles/damson/effects/continue_works.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

namespace {

namespace cp = continue_pictures;

class ContinueWorks : public ::testing::Test {
 protected:
  ContinueWorks() {
    obj_pools_init();
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    player_works[0] = PlayerWork{};
    player_works[1] = PlayerWork{};
    palettes = Palettes{};
    for (BgLayer& l : bg_layers) l = BgLayer{};
    bg_view = BgView{};
    screen_layers_reset();
    game_state.rand_state = 77;
  }
  static WorkRecord* Make(uint8_t routine, uint8_t kind = 0) { return damsontest::MakeEffect(routine, kind); }
  // The loser's picture layer `variant` of character c, as the continue
  // screen's list spawns it.
  static WorkRecord* Picture(int c, int8_t variant) {
    stage_state.last_loser_char = int8_t(c);
    WorkRecord* w = Make(kLoserPictureRoutine);
    w->variant = variant;
    w->camera = 255;
    w->set_x_int(112);
    w->set_y_int(160);
    w->words[kPictureCharacterWord] = uint32_t(c);
    return w;
  }
  // One frame of every work, as the screen's runner does.
  static void Frame() {
    screen_layers_reset();
    eff_run_all();
    ++flow_state.frame_count;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static std::vector<WorkRecord*> Works(uint8_t routine) {
    std::vector<WorkRecord*> v;
    for (WorkRecord& w : effect_slots.works) {
      if (w.active != 0 && w.routine_no == routine) v.push_back(&w);
    }
    return v;
  }
  static bool Flashing(uint16_t colour) {
    const uint16_t* b = palettes.output.bank(4);
    return std::all_of(b, b + 2 * kBankColours, [&](uint16_t c) { return c == colour; });
  }
};

TEST_F(ContinueWorks, AFlashShowsItsColourOnItsFirstFrameAndAfterTwelveEightAndFour) {
  for (uint8_t kind : {0, 1}) {
    obj_pools_init();
    std::fill_n(palettes.source.bank(4), 2 * kBankColours, uint16_t(0x1234));
    stage_state.effects_signal = 5;
    WorkRecord* w = Make(kFlashRoutine, kind);
    const uint16_t colour = kind != 0 ? 31 : 31710;
    std::vector<int> shown;
    for (int f = 0; f < 20 && w->active != 0; ++f) {
      Frame();
      if (f == 0) {
        EXPECT_EQ(stage_state.effects_signal, 0);
      }
      if (Flashing(colour)) {
        shown.push_back(f);
      } else {
        EXPECT_TRUE(Flashing(0x1234)) << "frame " << f;
      }
    }
    // The init frame, then the run frames after timer16 12, 8 and 4.
    EXPECT_EQ(shown, (std::vector<int>{0, 2, 6, 10})) << "kind " << int(kind);
    EXPECT_EQ(w->active, 0);
    EXPECT_EQ(stage_state.effects_signal, 1);
    EXPECT_EQ(stage_state.game_over_phase, kind != 0 ? 2 : 0);
  }
}

TEST_F(ContinueWorks, TheRedFlashShakesEightPixelsAFrameAndLeavesThePictureGreying) {
  bg_layers[0].scroll_y = 30, bg_layers[2].scroll_y = -4;
  bg_view.strip_y = 7, bg_view.tile16_y = 8, bg_view.tile32_y = 9;
  WorkRecord* picture = Picture(3, 0);
  Frame();  // the picture's start
  for (int i = 0; i < 16 * 3; ++i) palettes.source.bank(6)[96 + i] = uint16_t(0x7C00 | (i & 1) << 5);  // blue
  stage_state.game_over_phase = 1;
  Frame();  // the picture spawns the red flash
  ASSERT_EQ(Works(kFlashRoutine).size(), 1u);
  WorkRecord* flash = Works(kFlashRoutine)[0];
  EXPECT_EQ(flash->kind, 1);
  Frame();  // its start
  for (int f = 0; flash->active != 0 && f < 20; ++f) {
    const int16_t last = bg_layers[0].scroll_y;
    Frame();
    EXPECT_EQ(std::abs(bg_layers[0].scroll_y - last), 8) << f;
  }
  EXPECT_EQ(Works(kFlashRoutine).size(), 0u);  // spawned once only
  EXPECT_EQ(bg_layers[0].scroll_y, 30);
  EXPECT_EQ(bg_layers[2].scroll_y, -4);
  EXPECT_EQ(bg_view.strip_y, 7);
  EXPECT_EQ(bg_view.tile16_y, 8);
  EXPECT_EQ(bg_view.tile32_y, 9);
  EXPECT_EQ(stage_state.game_over_phase, 2);
  // The greying: every eighth frame a step, into the display palette too.
  const uint16_t before = palettes.source.bank(6)[96];
  while ((flow_state.frame_count & 7) != 0) Frame();
  Frame();
  EXPECT_NE(palettes.source.bank(6)[96], before);
  EXPECT_EQ(palettes.output.bank(6)[96], palettes.source.bank(6)[96]);
  for (int i = 0; i < 8 * 40; ++i) Frame();
  const uint16_t grey = palettes.source.bank(6)[96];
  EXPECT_EQ(grey >> 11 & 15, grey >> 6 & 15);
  EXPECT_EQ(grey >> 6 & 15, grey >> 1 & 15);
  EXPECT_EQ(picture->visible, 1);
}

TEST_F(ContinueWorks, TheGreyingKeepsEqualChannelsAndLiftsTheWeakest) {
  for (uint32_t c = 0; c < 0x10000; ++c) {
    const uint32_t b = c >> 11 & 15, g = c >> 6 & 15, r = c >> 1 & 15;
    if (b == g && g == r) {
      ASSERT_EQ(colour_grey_shift(uint16_t(c)), c);
    }
  }
  // Pure red: blue (the weakest, first of the equal) lifted by one, red
  // pulled down by the step of its distance.
  const uint16_t red = uint16_t(15 << 1);
  const uint16_t once = colour_grey_shift(red);
  EXPECT_EQ(once >> 11 & 15, 1);
  EXPECT_EQ(once >> 6 & 15, 0);
  EXPECT_EQ(once >> 1 & 15, 15 - 3);
  // Every colour ends grey within 16 steps, no channel ever past 15.
  for (uint32_t c = 0; c < 0x8000; c += 7) {
    uint16_t v = uint16_t(c);
    for (int i = 0; i < 16; ++i) v = colour_grey_shift(v);
    ASSERT_TRUE((v >> 11 & 15) == (v >> 6 & 15) && (v >> 6 & 15) == (v >> 1 & 15)) << c;
  }
}

TEST_F(ContinueWorks, APoseWaitsByTheLosersDigit) {
  struct Case {
    uint16_t digit;
    uint16_t wait;
  };
  // A digit outside 0-9 (the game over's 128) takes digit 9's wait.
  const Case cases[] = {{9, 50}, {8, 40}, {7, 35}, {4, 20}, {3, 10}, {0, 10}, {128, 50}};
  for (const Case& c : cases) {
    obj_pools_init();
    stage_state.last_loser_side = 1;
    player_works[1].cont_digit = c.digit;
    WorkRecord* w = Picture(1, 1);
    Frame();
    EXPECT_EQ(w->timer16, c.wait) << c.digit;
    const uint16_t pattern = w->pattern;
    // Idle: the next animation after the wait (character 1 alternates).
    Frames(c.wait);
    EXPECT_EQ(w->timer16, c.wait) << c.digit;
    EXPECT_EQ(w->words[kPictureIdleWord], 1u);
    EXPECT_EQ(pattern, cp::kHead + 1);
  }
}

TEST_F(ContinueWorks, TheIdleCounterWrapsAtItsCycleForEveryCharacter) {
  static constexpr uint32_t kCycle[12] = {2, 10, 3, 2, 2, 10, 2, 3, 1, 1, 1, 1};
  for (int c = 0; c < 12; ++c) {
    obj_pools_init();
    player_works[0].cont_digit = 0;  // 10 frames a change
    WorkRecord* w = Picture(c, 0);
    Frame();
    // Started at 16, the first step wraps it to 0.
    EXPECT_EQ(w->words[kPictureIdleWord], 0u) << c;
    std::vector<uint32_t> seen;
    for (int i = 0; i < 12 * 10; ++i) {
      Frame();
      ASSERT_LT(w->words[kPictureIdleWord], kCycle[c]) << c;
      seen.push_back(w->words[kPictureIdleWord]);
    }
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), kCycle[c] - 1) << c;
  }
}

TEST_F(ContinueWorks, CompanionsFollowTheirPictureAndNoneIsReadPastTheMap) {
  // Character 2: two companions whose picture follows the idle counter.
  WorkRecord* picture = Picture(2, 0);
  Frame();
  const std::vector<WorkRecord*> companions = Works(kCompanionRoutine);
  ASSERT_EQ(companions.size(), 2u);
  for (WorkRecord* c : companions) {
    EXPECT_EQ(c->owner.get(), picture);
    EXPECT_EQ(c->palette, 7);
    EXPECT_EQ(c->palette_override, 1);
  }
  Frame();
  // Map entry 8 + counter 0 is picture 11 (a variant 0 companion).
  const WorkRecord* front = companions[0]->variant == 0 ? companions[0] : companions[1];
  EXPECT_EQ(front->pattern, cp::kPicture + 11);
  EXPECT_EQ(front->visible, 1);
  // A companion of a picture whose character word is 8-11 draws nothing.
  picture->words[kPictureCharacterWord] = 8;
  for (WorkRecord* c : companions) c->visible = 0;
  Frame();
  for (WorkRecord* c : companions) EXPECT_EQ(c->visible, 0);
}

TEST_F(ContinueWorks, AContinueBringsTheWhiteFlashTheExcitedPoseTheSparkAndTheExtra) {
  player_works[0].cont_digit = 9;
  WorkRecord* picture = Picture(1, 0);
  Frames(3);
  EXPECT_EQ(Works(kCompanionRoutine).size(), 1u);  // kind 1: the bird
  player_works[0].entry_kind = 1;
  Frame();
  EXPECT_EQ(picture->routine1, 1);
  ASSERT_EQ(Works(kFlashRoutine).size(), 1u);
  EXPECT_EQ(Works(kFlashRoutine)[0]->kind, 0);
  EXPECT_EQ(picture->pattern, cp::kFigure + 3);  // character 1's excited pose
  Frames(13);  // the flash's start and 12 frames: the picture sees the signal
  EXPECT_EQ(picture->routine1, 2);
  EXPECT_EQ(Works(kContinueSparkRoutine).size(), 0u);
  Frame();
  ASSERT_EQ(Works(kContinueSparkRoutine).size(), 1u);
  ASSERT_EQ(Works(kExtraPictureRoutine).size(), 1u);
  WorkRecord* spark = Works(kContinueSparkRoutine)[0];
  EXPECT_EQ(spark->kind, 1);
  EXPECT_EQ(Works(kExtraPictureRoutine)[0]->palette, 5);
  // Picture 1 for 7 frames, then picture 0 for 8; the spark then ends.
  std::vector<uint16_t> shown;
  for (int f = 0; f < 20 && spark->active != 0; ++f) {
    Frame();
    if (spark->visible != 0 && spark->active != 0) shown.push_back(spark->pattern);
    spark->visible = 0;
  }
  EXPECT_EQ(std::count(shown.begin(), shown.end(), cp::spark_picture_anim(1)->pattern), 7);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), cp::spark_picture_anim(0)->pattern), 8);
  EXPECT_EQ(spark->active, 0);
  EXPECT_EQ(Works(kContinueSparkRoutine).size(), 0u);
  EXPECT_EQ(Works(kExtraPictureRoutine).size(), 1u);  // it stays
}

TEST_F(ContinueWorks, AKindOnePictureIsInertAndInvisible) {
  WorkRecord* w = Picture(0, 0);
  w->kind = 1;
  Frames(5);
  EXPECT_EQ(w->routine0, 0);
  EXPECT_EQ(w->visible, 0);
  EXPECT_EQ(damsontest::ListedEffects(), 0);
}

TEST_F(ContinueWorks, TheCountdownNumberFollowsItsSidesDigitAndStays) {
  WorkRecord* w = Make(kCountdownNumberRoutine, 1);
  w->camera = 255;
  stage_state.continue_sides = 2;
  player_works[1].cont_digit = 9;
  Frames(2);
  EXPECT_EQ(w->pattern, cp::number_anim(9)->pattern);
  EXPECT_EQ(sound_requests.code, 104);
  player_works[1].cont_digit = 3;
  Frame();
  EXPECT_EQ(w->pattern, cp::number_anim(3)->pattern);
  EXPECT_EQ(sound_requests.code, 98);
  stage_state.continue_sides = 0;
  player_works[1].cont_digit = 128;
  Frames(3);
  EXPECT_EQ(w->pattern, cp::number_anim(3)->pattern);
  EXPECT_EQ(w->visible, 1);
}

TEST_F(ContinueWorks, LosersEightToElevenTakeLookZeroOnEveryLosersPiece) {
  const uint16_t look0 = uint16_t(cp::kLookMark);
  for (uint8_t routine : {kResultPieceRoutine, kQuotePieceRoutine}) {
    for (int loser = 8; loser < 12; ++loser) {
      for (int round = 0; round < 8; ++round) {
        obj_pools_init();
        stage_state.last_loser_char = int8_t(loser);
        flow_state.frame_count = uint32_t(round * 5);
        WorkRecord* w = Make(routine, 0x10);
        w->variant = 2;
        set_cur_effect(w);
        routine == kResultPieceRoutine ? eff_routine160_run() : eff_routine74_run();
        EXPECT_EQ(w->pattern, look0) << loser;
        EXPECT_EQ(w->sprite_bank, 2);
      }
    }
  }
  // A winner's piece: its plain picture in the screen works' bank.
  stage_state.last_winner_char = 4;
  WorkRecord* w = Make(kResultPieceRoutine, 1);
  set_cur_effect(w);
  eff_routine160_run();
  EXPECT_EQ(w->sprite_bank, 1);
  EXPECT_EQ(w->facing, 0);
}

TEST_F(ContinueWorks, PortraitStillsTakeTheLosersIndexOnlyForANonZeroKind) {
  struct Case {
    uint8_t routine, kind;
    int8_t variant;
    int8_t loser;
    int still;
  };
  // Character 5's index is 1, every other one's 0; kind 0 is always still 0.
  const Case cases[] = {{kResultPortraitRoutine, 0, 0, 5, 0}, {kResultPortraitRoutine, 1, 1, 5, 1},
                        {kQuotePortraitRoutine, 1, 0, 4, 0},  {kQuotePortraitRoutine, 1, 1, 5, 1}};
  for (const Case& c : cases) {
    obj_pools_init();
    stage_state.last_loser_char = c.loser;
    WorkRecord* w = Make(c.routine, c.kind);
    w->variant = c.variant;
    w->camera = 255;
    set_cur_effect(w);
    c.routine == kResultPortraitRoutine ? eff_routine159_run() : eff_routine158_run();
    EXPECT_EQ(w->pattern, cp::still_anim(c.still)->pattern) << int(c.routine) << " " << int(c.kind);
    EXPECT_EQ(w->facing, c.variant ^ 1);
    EXPECT_EQ(w->layer, 0);
    EXPECT_EQ(w->visible, 1);
  }
}

}  // namespace
