// The opening demonstration on a disc without its files: played to its end
// by its own works, a button during the logo, the scroll step's flags, the
// pieces' hold, the wobble and the layer-2 switch.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "titles/damson/demo/opening.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/system/demo_layout.h"
#include "tools/damson_data/opening_art.h"
#include "titles/damson/effects/title_works.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

class DamsonOpening : public damsontest::DiscFixture {
 protected:
  DamsonOpening() { pad_states[0] = pad_states[1] = PadState{}; }
  ~DamsonOpening() override { pad_states[0] = pad_states[1] = PadState{}; }
};

struct Played {
  int frames = 0;
  std::vector<int> first_frame_of_step = std::vector<int>(22, -1);
};
Played g_played;

void PlayToTheEnd() {
  g_played = Played{};
  opening_init();
  for (int f = 0; f < 6000; ++f) {
    const uint16_t step = opening_flow_top();
    if (step < 22 && g_played.first_frame_of_step[step] < 0) g_played.first_frame_of_step[step] = f;
    if (opening_step() == 1) break;
    ++g_played.frames;
    gtask_wait(1);
  }
  gtask_wait(100000);
}

// Without a button the works carry the show through all 22 steps to its
// end; a damaged object file is reported by its name and the demo goes on
// without its pictures.
TEST_F(DamsonOpening, PlaysThroughEveryStepToItsEndAndADamagedFileIsNamed) {
  disc_.Write(damsontest::kDataRoot + "DAMSON/DEMO/OPENOBJ.ROM", {1, 2, 3});
  testing::internal::CaptureStderr();
  RunTask(PlayToTheEnd, 6400, [](int) {});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("openobj.rom"), std::string::npos) << err;
  EXPECT_EQ(opening.opening_done, 1);
  for (int s = 0; s < 22; ++s) EXPECT_GE(g_played.first_frame_of_step[s], 0) << "step " << s;
  EXPECT_EQ(opening.skip_pressed, 0);
  // The steps come in order, each after the one before.
  for (int s = 1; s < 22; ++s) EXPECT_GT(g_played.first_frame_of_step[s], g_played.first_frame_of_step[s - 1]) << s;
}

// A button of the skip mask during the logo ends the first step at once:
// the show does not start (no music, the layers stay as the logo left them).
void SkipTheLogo() {
  opening_init();
  opening_step();  // the start
  opening_step();  // step 0 with the logo
  gtask_wait(100000);
}
TEST_F(DamsonOpening, AButtonDuringTheLogoEndsTheFirstStepAndTheShowDoesNotStart) {
  RunTask(SkipTheLogo, 400, [](int frame) { pad_states[0].pressed = frame == 20 ? kPadCross : 0; });
  EXPECT_EQ(opening.skip_pressed, 1);
  EXPECT_EQ(opening_flow_top(), 1);
  EXPECT_EQ(opening.opening_done, 0);
  EXPECT_EQ(game_state.layer_mask, 8);
}

// Step 2 sets op_follow_go and op_step_done on the frame layer 2's scroll_y
// is 144 and again when it passes 255; no other flag of the demo changes.
struct FlagFrames {
  std::vector<int> at;
  bool others_same = true;
};
FlagFrames g_flags;
void ScrollStep() {
  g_flags = FlagFrames{};
  opening_init();
  opening_flow_mode() = 1;
  opening_flow_top() = 2;
  const OpeningState before = opening;
  for (int f = 0; f < 120 && opening_flow_top() == 2; ++f) {
    title_works.op_follow_go = title_works.op_step_done = 0;
    opening_step();
    if (title_works.op_follow_go == 1 && title_works.op_step_done == 1) g_flags.at.push_back(bg_layers[2].scroll_y);
    if (std::memcmp(&before, &opening, sizeof before) != 0) g_flags.others_same = false;
  }
  gtask_wait(100000);
}
TEST_F(DamsonOpening, TheScrollStepSetsTheGoFlagsAt144AndAgainPast255) {
  RunTask(ScrollStep, 200);
  EXPECT_EQ(g_flags.at, (std::vector<int>{144, 256}));
  EXPECT_TRUE(g_flags.others_same);
  EXPECT_EQ(opening_flow_top(), 3);
  EXPECT_EQ(opening_flow_wait(), 80);
}

// A spinning piece stands still while op_pause is 1 and goes on from where
// it was; the wobble's index wraps from 31 to 0.
TEST_F(DamsonOpening, PiecesHoldOnThePauseAndTheWobbleWraps) {
  obj_pools_init();
  opening = OpeningState{};
  WorkRecord* w = eff_alloc();
  ASSERT_NE(w, nullptr);
  w->active = 1;
  w->routine_no = 19;
  w->routine0 = 3;  // by kind
  w->routine1 = 1;  // the spin
  w->timer16 = 30;
  w->vx = 512;
  w->x = 100 << 16;
  opening.op_pause = 1;
  for (int f = 0; f < 5; ++f) opening_effects_run();
  EXPECT_EQ(w->x, 100 << 16);
  EXPECT_EQ(w->timer16, 30);
  opening.op_pause = 0;
  opening_effects_run();
  EXPECT_NE(w->x, 100 << 16);
  EXPECT_EQ(w->timer16, 29);

  // 32 steps of the wobble bring y back where it was.
  set_cur_effect(w);
  const int32_t y = w->y;
  w->private_words[2] = 31;
  op_wobble();
  EXPECT_EQ(w->private_words[2], 0);
  for (int f = 0; f < 31; ++f) op_wobble();
  EXPECT_EQ(w->y, y);
  eff_free(w);
}

// With layer2_off set the frame leaves background layer 2 as it was last
// laid out; cleared, the layer follows its scroll again.
std::vector<int> g_tile_x;
void Layer2Frames() {
  g_tile_x.clear();
  opening_init();
  auto tile_x = [] { return int(bg_prims.tile32.tiles[draw_buffers.index & 1][0].x); };
  for (int off : {0, 1, 0}) {
    opening.layer2_off = uint8_t(off);
    bg_layers[2].scroll_x = int16_t(g_tile_x.size() * 40);
    opening_frame();
    g_tile_x.push_back(tile_x());
  }
  gtask_wait(100000);
}
TEST_F(DamsonOpening, WithLayer2OffLayer2StaysAsLastLaidOut) {
  RunTask(Layer2Frames, 10);
  ASSERT_EQ(g_tile_x.size(), 3u);
  EXPECT_EQ(g_tile_x[1], g_tile_x[0]);
  EXPECT_EQ(g_tile_x[2], g_tile_x[0] - 80);
}

// The object file's quads take the common graphics' place while the demo
// runs; when it ends the common table comes back, so the title's panels
// after it draw their own quads.
const uint8_t kCommonQuads[16] = {};
uint32_t g_quad_count = 0;
void LoadThenEnd() {
  sprite_banks.quads = kCommonQuads;
  sprite_banks.quad_count = 2;
  opening_init();
  g_quad_count = sprite_banks.quad_count;
  opening_end();
  gtask_wait(100000);
}
TEST_F(DamsonOpening, TheObjectFilesQuadsStandWhileItRunsAndTheCommonOnesComeBack) {
  disc_.Write(damsontest::kDataRoot + "DAMSON/DEMO/OPENOBJ.ROM", damson_data::OpeningObjectFile());
  RunTask(LoadThenEnd, 10);
  EXPECT_EQ(g_quad_count, uint32_t(damson_layout::kOpeningQuads));
  EXPECT_EQ(sprite_banks.quads, kCommonQuads);
  EXPECT_EQ(sprite_banks.quad_count, 2u);
  sprite_banks_clear();
}

}  // namespace
