// The versus screens before a match: how long each form stands and what a
// held attack button does to it, the wireless form's caption and names, the
// local form's works, layer and colours.
#include <gtest/gtest.h>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/versus_screens.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

// The frames (from 1) the screen's show began, its fade-out began and the
// screen was left, as a form's runs saw them.
struct Seen {
  int show = 0, fade = 0, left = 0;
};

struct VersusFixture : ::testing::Test {
  void SetUp() override {
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    flow_state.step1 = 2;
    flow_state.step2 = 2;
    for (PlayerWork& p : player_works) p = PlayerWork{};
    player_works[1].side = 1;
    player_works[0].character = 1;  // KAITO
    player_works[1].character = 8;  // ODO
    game_state.sides_playing = 1;
    obj_pools_init();
    draw_buffers_init();
    text_sprites_clear();
  }
  // Runs the form in game task 0 until it leaves; side 0 holds `held`.
  static Seen Run(void (*form)(), uint16_t held, int limit = 400) {
    static Seen s;
    static void (*step)();
    static uint16_t buttons;
    s = Seen{};
    step = form;
    buttons = held;
    damsontest::RunFrames(
        [] {
          for (int frame = 1; frame <= 400 && s.left == 0; ++frame) {
            player_works[0].pad_held = buttons;
            step();
            if (flow_state.step3 == 2 && s.show == 0) s.show = frame;
            if (flow_state.step3 == 3 && s.fade == 0) s.fade = frame;
            if (flow_state.step2 != 2) s.left = frame;
            gtask_wait(1);
          }
        },
        limit, {});
    return s;
  }
  static int Works(uint8_t routine) {
    int n = 0;
    for (const WorkRecord& w : effect_slots.works) n += w.active != 0 && w.routine_no == routine;
    return n;
  }
};

// The set-up frame, 10 frames arriving, then 240 shown (120 with an attack
// button held, on the wireless form only), then the fade-out.
TEST_F(VersusFixture, EachFormStandsItsFramesAndOnlyTheWirelessOneIsHalvedByAHeldButton) {
  struct Case {
    const char* what;
    void (*form)();
    uint16_t held;
    int shown;
  };
  const Case cases[] = {
      {"wireless", round_end_substep, 0, 240},
      {"wireless, a punch held", round_end_substep, 0x80, 120},
      {"wireless, START held", round_end_substep, kPadStart, 240},
      {"local", flow_wait_step_b, 0, 240},
      {"local, a punch held", flow_wait_step_b, 0x80, 240},
  };
  for (const Case& c : cases) {
    SetUp();
    const Seen s = Run(c.form, c.held);
    EXPECT_EQ(s.show, 11) << c.what;
    EXPECT_EQ(s.fade - s.show, c.shown) << c.what;
    ASSERT_GT(s.left, s.fade) << c.what;
    EXPECT_EQ(flow_state.step2, 3) << c.what;
    EXPECT_EQ(flow_state.step3, 0) << c.what;
    EXPECT_EQ(game_state.skip_draw, 0) << c.what;
  }
  // A button held on the side that does not play changes nothing.
  SetUp();
  game_state.sides_playing = 2;
  const Seen s = Run(round_end_substep, 0x80);
  EXPECT_EQ(s.fade - s.show, 240);
}

// The wireless form: the caption between the two names, side 0's above,
// each centred by its name's length; the versus colours and the screen's
// layers.
TEST_F(VersusFixture, TheWirelessFormShowsTheCaptionAndBothNamesCentred) {
  Run(round_end_substep, 0, 3);
  const TextSprite* t = text_layer.sprites;
  ASSERT_NE(t[100].page, 0);
  ASSERT_NE(t[110].page, 0);
  ASSERT_NE(t[120].page, 0);
  EXPECT_EQ(t[110].x, 192 - 12 * 5 / 2);  // KAITO
  EXPECT_EQ(t[120].x, 192 - 12 * 3 / 2);  // ODO
  EXPECT_EQ(t[123].page, 0);
  EXPECT_LT(t[110].y, t[100].y);
  EXPECT_LT(t[100].y, t[120].y);
  EXPECT_EQ(t[110].attr & 0x3F, t[120].attr & 0x3F);
  EXPECT_EQ(game_state.screen_fx_word, 18);
  EXPECT_EQ(game_state.pal_set, 17);
  EXPECT_EQ(bg_view.layer_order, 0x3012);
  EXPECT_EQ(game_state.layer_mask, 12);
  EXPECT_EQ(bg_layers[2].scroll_x, 0);
  EXPECT_EQ(bg_layers[2].scroll_y, 32);
  EXPECT_NE(palettes.source.bank(6)[16 * (t[100].attr & 0x3F) + 1], 0);
  EXPECT_EQ(Works(57) + Works(146) + Works(31), 0);
  // A character byte past the twelve puts no name.
  EXPECT_EQ(versus_name_run(0, 12).bytes[1], 0);
}

// The local form: the two plates and side markers, the six portrait pieces
// marked by vx, layer 2 on its second screen and no text.
TEST_F(VersusFixture, TheLocalFormSpawnsItsPlatesMarkersAndMarkedPortraitPieces) {
  Run(flow_wait_step_b, 0, 3);
  EXPECT_EQ(Works(57), 2);
  EXPECT_EQ(Works(146), 2);
  EXPECT_EQ(Works(31), 6);
  int marked = 0, sides[2] = {0, 0};
  for (const WorkRecord& w : effect_slots.works) {
    if (w.active == 0 || w.routine_no != 31) continue;
    marked += w.vx == 1;
    ++sides[w.kind & 1];
  }
  EXPECT_EQ(marked, 6);
  EXPECT_EQ(sides[0], 3);
  EXPECT_EQ(sides[1], 3);
  EXPECT_EQ(bg_layers[2].scroll_x, 384);
  EXPECT_EQ(bg_layers[2].scroll_y, 0);
  EXPECT_EQ(palettes.source.bank(8)[254], 0x5000);
  EXPECT_EQ(palettes.source.bank(8)[255], 0x5000);
  EXPECT_EQ(text_layer.sprites[100].page, 0);
  EXPECT_EQ(text_layer.sprites[110].page, 0);
  EXPECT_EQ(game_state.screen_fx_word, 18);
}

}  // namespace
