// What DAMSON's screens show of their data, on a disc of the placeholder
// builder's files: the select screens and the opponent map load the select
// data, point their graphics at its blocks where the bank rule put it,
// upload its pictures, take its colours and show background layer 2; the
// link select scrolls layer 2; the attract's start and title set up their
// screen words and layers; the ending points a side that does not play at
// the shared pictures; a picture layer covers the screen from its record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/screens/round_screens.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/standins/effect_rows.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/standins/round_game.h"
#include "titles/damson/tests/damson_fixture.h"
#include "tools/damson_data/kvx_tree.h"

namespace {

namespace l = damson_layout;
const std::string& kRoot = damsontest::kDataRoot;

// Video memory's 16-bit words of a rectangle's first row against the data's.
bool RowIs(int16_t x, int16_t y, int16_t words, const uint8_t* data) {
  std::vector<uint16_t> back(static_cast<size_t>(words));
  const VramRect r = {x, y, words, 1};
  vram_store_image_x64(&r, back.data());
  for (int i = 0; i < words; ++i) {
    if (back[size_t(i)] != pf::Le16(data + 2 * i)) return false;
  }
  return true;
}

class DamsonScreenData : public damsontest::DiscFixture {
 protected:
  DamsonScreenData() {
    sel_ = damson_data::SelectData();
    kanji_ = damson_data::KanjiData();
    title_ = damson_data::TitleData();
    disc_.Write(kRoot + "DAMSON/DEMO/T_SEL.DAT", sel_);
    disc_.Write(kRoot + "DAMSON/MAIN/K_KANJI.PAT", kanji_);
    disc_.Write(kRoot + "ASPEN/MAIN/T_TITLEU.ROM", title_);
    flow_state = FlowState{};
    demo_steps_clear();
    for (int s = 0; s < 2; ++s) {
      player_works[s] = PlayerWork{};
      player_works[s].side = uint8_t(s);
      player_works[s].opponent = &player_works[s ^ 1];
    }
    obj_pools_init();
    bg_ot_clear();
    std::memset(&palettes, 0, sizeof palettes);
  }
  // Runs `body` as game task 0 under the main loop's frames (a file read
  // takes its time); true when it returned.
  static bool InTask(std::function<void()> body) {
    static std::function<void()> current;
    static bool done;
    current = std::move(body);
    done = false;
    RunTask(
        [] {
          current();
          done = true;
          gtask_wait(100000);
        },
        40);
    return done;
  }
  std::vector<uint8_t> sel_, kanji_, title_;
};

// Each screen that shows the select data, from its set-up on, with the
// select data in the second bank (bank mode 0).
TEST_F(DamsonScreenData, TheSelectScreensAndTheMapShowTheSelectData) {
  struct Case {
    const char* what;
    std::function<void()> set_up;
  };
  const Case cases[] = {
      {"the one-player select", [] { select_step_run(); }},
      {"the local versus select", [] { demo_step_run_c(); }},
      {"the opponent map", [] { flow_wait_step(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    damsontest::ResetGameRecords();
    screen_steps = ScreenStepRecord{};
    flow_state.step3 = 0;
    bg_ot_clear();
    std::memset(&palettes, 0, sizeof palettes);
    ASSERT_TRUE(InTask(c.set_up));
    const uint8_t* sel = data_banks.bank[1];
    const uint8_t* kanji = data_banks.bank[1] + 0x30000;
    const uint8_t* want[6] = {sel, sel + l::kSelectBackdrop, sel + l::kSelectMap, sel + l::kSelectFaces, kanji,
                              kanji + l::kFrameBytes};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(screen_steps.graphics[i].get(), want[i]) << "graphics pointer " << i;
    EXPECT_TRUE(RowIs(kSelectBackdropPlace.x, 0, kSelectBackdropPlace.w, sel + l::kSelectBackdrop));
    EXPECT_TRUE(RowIs(kSelectMapPlace.x, 0, kSelectMapPlace.w, sel + l::kSelectMap));
    EXPECT_TRUE(RowIs(face_place(11).x, face_place(11).y, face_place(11).w, sel + l::kSelectFaces + 11 * l::kFaceBytes));
    EXPECT_TRUE(RowIs(kSelectFramePlaces[1].x, 0, kSelectFramePlaces[1].w, kanji + l::kFrameBytes));
    // The colours: the backdrop's from bank 0, the map's from bank 2, the
    // faces' (128, then 64) from bank 4; the two special colours.
    const auto colour = [&](int n) { return pf::Le16(sel + 2 * n); };
    EXPECT_EQ(palettes.source.bank(0)[17], colour(17));
    EXPECT_EQ(palettes.source.bank(2)[1], colour(512 + 1));
    EXPECT_EQ(palettes.source.bank(4)[16 * 11 + 2], colour(1024 + 16 * 11 + 2));
    EXPECT_NE(palettes.source.bank(4)[16 * 11 + 2], 0);
    EXPECT_EQ(palettes.source.bank(8)[254], 0x4000);
    EXPECT_EQ(game_state.pal_set, 17);
    EXPECT_EQ(bg_pictures[1].shown, 1);
  }
}

TEST_F(DamsonScreenData, TheLinkSelectScrollsLayerTwo) {
  bg_layer2.y_scroll = 0;
  demo_step_run();
  EXPECT_EQ(bg_layer2.y_scroll, 1792);
}

TEST_F(DamsonScreenData, TheAttractsStartSetsTheScreenWordsAndClearsTheSpriteList) {
  flow_state.step0 = 0;
  attract.at_demo = 0;
  attract.press_start = 0;
  title_phase = 1;
  display_layers.screen_offsets[0] = display_layers.screen_offsets[1] = 7;
  obj_sprite_list.slots[5] = &player_works[0].work;
  draw_buffers_init();
  attract_frame();
  EXPECT_EQ(flow_state.step0, 1);
  EXPECT_EQ(display_layers.screen_offsets[0], 0);
  EXPECT_EQ(display_layers.screen_offsets[1], 256);
  EXPECT_EQ(obj_sprite_list.slots[5].get(), nullptr);
}

// The title: its data's pictures in the layers' columns, layer 1 in mode
// 16, both layers shown with the data's 32 colours, and layer 2 scrolling
// in by a line a frame.
TEST_F(DamsonScreenData, TheTitleShowsItsLayersAndScrollsTheSecondIn) {
  ASSERT_TRUE(InTask([] {
    attract_data_load(0);
    flow_state.step0 = 1;
    flow_state.step1 = 0;
    attract_frame();
    stage_state.effects_signal = 1;
    for (int i = 0; i < 11; ++i) attract_frame();
  }));
  const uint8_t* title = title_.data();
  EXPECT_TRUE(RowIs(int16_t(kBgPictureColumns[0]), 0, 96, title + l::kTitleLayer1));
  EXPECT_TRUE(RowIs(int16_t(kBgPictureColumns[1]), 256, 96, title + l::kTitleLayer2 + l::PictureBytes(384, 256)));
  EXPECT_EQ(bg_layer_records[0].mode, 16);
  EXPECT_EQ(bg_pictures[0].shown, 1);
  EXPECT_EQ(bg_pictures[1].shown, 1);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(palettes.source.bank(2)[i], pf::Le16(title + l::kTitleLayerColours + 2 * i)) << i;
  // The frame that saw the signal moves to the scroll; ten scroll frames.
  EXPECT_EQ(flow_state.step1, 2);
  EXPECT_EQ(bg_layer_records[1].y, 10 << 16);
  EXPECT_EQ(bg_layer_records[0].x, 10 * 0x8000);
}

TEST_F(DamsonScreenData, TheEndingPointsASideThatDoesNotPlayAtTheSharedPictures) {
  static uint8_t own[2][4];
  player_works[0].playing = 1;
  player_works[0].ending_pictures[0] = own[0];
  player_works[0].ending_pictures[1] = own[1];
  game_state.ending_started = 0;
  disc_.Write(kRoot + "DAMSON/ENDING/ENDCMNT.BIN", {1});
  disc_.Write(kRoot + "DAMSON/PLAYCHR/HXE8.CHR", {2});
  shelltest::RunInKernel([] { ending_step(); });
  EXPECT_EQ(player_works[0].ending_pictures[0].get(), own[0]);
  EXPECT_EQ(player_works[1].ending_pictures[0].get(), ending_shared_pictures[0]);
  EXPECT_EQ(player_works[1].ending_pictures[1].get(), ending_shared_pictures[1]);
}

// Wherever its record stands, a picture layer's pieces cover the screen
// once, each inside one page and one page row, taking the column's texels
// in order (the lines wrap at 512, the texels at 384).
TEST_F(DamsonScreenData, APictureLayerCoversTheScreenFromItsRecord) {
  for (const auto& [x, y] : {std::pair{0, 0}, {300, 200}, {383, 511}, {-20, 1792}}) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    bg_layer_records[1] = BgLayerRecord{x << 16, y << 16, 0};
    bg_layer2_frame();
    const BgPicture& p = bg_pictures[1];
    ASSERT_GE(p.pieces[0], 2);
    int area = 0;
    for (int i = 0; i < p.pieces[0]; ++i) {
      const PrimSprt& s = p.sprites[0][i];
      area += s.w * s.h;
      EXPECT_LE(s.u + s.w, 256);
      EXPECT_LE(s.v + s.h, 256);
      // The texel at the piece's corner: the record's plus the place on the screen.
      const int sx = s.x - Scratch().ofs_x, sy = s.y - Scratch().ofs_y;
      const int texel = (((x + sx) % 384) + 384) % 384, line = (((y + sy) % 512) + 512) % 512;
      EXPECT_EQ(s.u, texel % 256);
      EXPECT_EQ(s.v, line % 256);
      EXPECT_EQ(p.modes[0][i].tpage, gpu_get_tpage_x64(0, 0, 384 + (texel < 256 ? 0 : 64), line < 256 ? 0 : 256));
    }
    EXPECT_EQ(area, kScreenW * kScreenH);
  }
}

}  // namespace
