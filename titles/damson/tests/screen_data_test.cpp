// What DAMSON's screens show of their data, on a disc of the placeholder
// builder's files: the select screens and the opponent map load the select
// data, point their graphics at its blocks where the bank rule put it,
// upload its pictures and tile pages, take its colours and build background
// layer 2 from its stage data; the link select scrolls layer 2; the
// attract's start and title set up their screen words and layers; the
// ending points a side that does not play at the shared pictures.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/draw/text_layer.h"
#include "tools/damson_data/kvx_tree.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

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
    const uint8_t* want[6] = {sel, sel + l::kSelectTilePages, sel + l::kSelectMap, sel + l::kSelectFaces, kanji,
                              kanji + l::kFrameBytes};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(screen_steps.graphics[i].get(), want[i]) << "graphics pointer " << i;
    EXPECT_TRUE(RowIs(int16_t(l::kSelectPageX[1]), l::kSelectPageY, 64, sel + l::kSelectTilePages + l::kTilePageBytes));
    EXPECT_TRUE(RowIs(kSelectMapPlace.x, 0, kSelectMapPlace.w, sel + l::kSelectMap));
    EXPECT_TRUE(RowIs(face_place(11).x, face_place(11).y, face_place(11).w, sel + l::kSelectFaces + 11 * l::kFaceBytes));
    EXPECT_TRUE(RowIs(kSelectFramePlaces[1].x, 0, kSelectFramePlaces[1].w, kanji + l::kFrameBytes));
    // The colours: the backdrop's from bank 4 (layer 2's), the map's from
    // bank 2, the faces' (128, then 64) from bank 0; the two special colours.
    const auto colour = [&](int n) { return pf::Le16(sel + 2 * n); };
    EXPECT_EQ(palettes.source.bank(4)[17], colour(17));
    EXPECT_EQ(palettes.source.bank(2)[1], colour(512 + 1));
    EXPECT_EQ(palettes.source.bank(0)[16 * 11 + 2], colour(1024 + 16 * 11 + 2));
    EXPECT_NE(palettes.source.bank(0)[16 * 11 + 2], 0);
    EXPECT_EQ(palettes.source.bank(8)[254], 0x4000);
    EXPECT_EQ(game_state.pal_set, 17);
    // Layer 2 holds the backdrop's tiles, laid out from the screen's corner.
    EXPECT_TRUE(stage_data.ok);
    EXPECT_NE(bg_prims.tile32.map_copy[0], 0);
    const PrimSprt& corner = bg_prims.tile32.tiles[0][0];
    EXPECT_EQ(corner.clut, pal_clut_id(512, 0));
    EXPECT_EQ(corner.x, Scratch().ofs_x);
  }
}

TEST_F(DamsonScreenData, TheLinkSelectScrollsLayerTwo) {
  bg_layers[2].scroll_y = 0;
  demo_step_run();
  EXPECT_EQ(bg_layers[2].scroll_y, 1792);
}

TEST_F(DamsonScreenData, TheAttractsStartSetsTheScreenWordsAndClearsTheSpriteList) {
  flow_state.step0 = 0;
  attract.at_demo = 0;
  attract.press_start = 0;
  title_phase = 1;
  display_layers.screen_offsets[0] = display_layers.screen_offsets[1] = 7;
  sprite_slots[5] = SpriteSlot{1, {}, &player_works[0].work};
  draw_buffers_init();
  attract_frame();
  EXPECT_EQ(flow_state.step0, 1);
  EXPECT_EQ(display_layers.screen_offsets[0], 0);
  EXPECT_EQ(display_layers.screen_offsets[1], 256);
  EXPECT_EQ(sprite_slots[5].in_use, 0);
  EXPECT_EQ(sprite_slots[5].work.get(), nullptr);
}

// The title: its layers' tile pages in their pages, layer 0 in mode 16,
// both layers built from its stage data with the data's 32 colours (layer
// 0's in bank 2, layer 2's in bank 4), layer 2 two screens high, scrolling
// in by a line a frame while layer 0 moves by half a pixel.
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
  for (int p = 0; p < l::kTitlePages16 + l::kTitlePages32; ++p) {
    EXPECT_TRUE(RowIs(int16_t(l::kTitlePageX[p] + 8), int16_t(l::kTitlePageY[p] + 100), 56,
                      title + l::kTitleTilePages + p * l::kTilePageBytes + 100 * 128 + 16))
        << "page " << p;
  }
  EXPECT_EQ(bg_layers[0].x_mode, 16);
  EXPECT_TRUE(stage_data.ok);
  EXPECT_EQ(stage_state.bg_wrap, 1);
  const uint16_t* sky = bg_prims.tile16.map_copy;
  EXPECT_TRUE(std::any_of(sky, sky + 24 * 16, [](uint16_t t) { return t != 0; })) << "the sky's stars, moon, clouds";
  EXPECT_TRUE(std::all_of(sky + 24 * 16, sky + 48 * 16, [](uint16_t t) { return t == 0; })) << "the screen above: clear";
  EXPECT_NE(bg_prims.tile32.map_copy[12 * 8 + 7], 0) << "the ground, a screen above";
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(palettes.source.bank(2)[i], pf::Le16(title + l::kTitleLayerColours + 2 * i)) << i;
    EXPECT_EQ(palettes.source.bank(4)[i], pf::Le16(title + l::kTitleLayerColours + 32 + 2 * i)) << i;
  }
  // The frame that saw the signal moves to the scroll; ten scroll frames.
  EXPECT_EQ(flow_state.step1, 2);
  EXPECT_EQ(bg_layers[2].y(), 10 << 16);
  EXPECT_EQ(bg_layers[0].x(), 10 * 0x8000);
}

TEST_F(DamsonScreenData, TheEndingPointsASideThatDoesNotPlayAtTheSharedPictures) {
  static uint8_t own[2][4];
  player_works[0].human = 1;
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

}  // namespace
