// The character endings' scenes, run from their first scene a frame at a
// time with the fades and the reader played by the test (a fade lasts 12
// frames; the reader finishes a message when the test says): character 0's
// scroll, hold, timer and wave; 1's scene end in the fade's last frame; 4's
// second picture and palettes; 5's and 6's undrawn fades; 7's empty middle
// scene.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/demo/ending_scenes.h"
#include "titles/damson/demo/message_window.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/system/ending_layout.h"
#include "tools/damson_data/ending_files.h"
#include "platform/byte_order.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

constexpr int kFadeFrames = 12;

struct FrameSeen {
  uint16_t step, sub2, sub3;
  int16_t l0_y;
  bool drawn;
  bool fading;
  int32_t wave_phase;
  int8_t signal;
};

class DamsonEndingScenes : public damsontest::DiscFixture {
 protected:
  DamsonEndingScenes() {
    flow_state = FlowState{};
    obj_pools_init();
    player_works[0] = PlayerWork{};
    player_works[1] = PlayerWork{};
    ending_data = EndingData{};
  }

  // Character c's scenes from the first, `frames` frames; `reader(f)` is
  // asked each frame whether the reader has finished the message shown.
  std::vector<FrameSeen> Play(uint8_t c, int frames, const std::function<bool(int)>& reader,
                              const std::function<void(int)>& each = {}) {
    stage_state.ending_char = c;
    flow_step() = 1;
    flow_sub() = 1;
    std::vector<FrameSeen> seen;
    int fade_left = 0;
    EXPECT_EQ(shelltest::RunInKernel([&] {
                for (int f = 0; f < frames && flow_step() == 1; ++f) {
                  if (reader(f)) game_state.msg_busy = 0;
                  if (each) each(f);
                  Scratch().prim_cursor = nullptr;
                  ending_script_run(c);
                  FrameSeen s{flow_step(), flow_sub2(), flow_sub3(), bg_layers[0].scroll_y,
                              Scratch().prim_cursor != nullptr, game_state.fade_busy != 0, ending_wave.phase,
                              stage_state.effects_signal};
                  seen.push_back(s);
                  if (game_state.fade_busy != 0 && fade_left == 0) fade_left = kFadeFrames;
                  if (fade_left > 0 && --fade_left == 0) game_state.fade_busy = 0;
                }
              }),
              0);
    return seen;
  }
};

int FirstFrame(const std::vector<FrameSeen>& v, const std::function<bool(const FrameSeen&)>& p, int from = 0) {
  for (size_t f = size_t(from); f < v.size(); ++f) {
    if (p(v[f])) return int(f);
  }
  return -1;
}

// Scene 0: layer 0 scrolls from -232 to 24, then the 180-frame hold; the
// message the reader finished during the scroll does not shorten it.
// Scene 1 starts no message and ends when its 192 frames have run out.
TEST_F(DamsonEndingScenes, Character0ScrollsThenHoldsAndItsSecondSceneEndsOnItsTimer) {
  const auto v = Play(0, 1400, [](int f) { return f >= 10; });
  ASSERT_GT(v.size(), 600u);
  EXPECT_EQ(v[0].l0_y, -232);
  const int at24 = FirstFrame(v, [](const FrameSeen& s) { return s.l0_y == 24; });
  EXPECT_EQ(at24, 256);
  const int fade0 = FirstFrame(v, [](const FrameSeen& s) { return s.sub2 == 0 && s.sub3 == 3; });
  EXPECT_EQ(fade0 - at24, 181);
  const int scene1 = FirstFrame(v, [](const FrameSeen& s) { return s.sub2 == 1; });
  ASSERT_GT(scene1, fade0);
  const int fade1 = FirstFrame(v, [](const FrameSeen& s) { return s.sub2 == 1 && s.sub3 == 2; }, scene1);
  // Its set-up runs the frame after scene 0's end; 192 frames counted, and
  // the next frame finds no message running.
  EXPECT_EQ(fade1 - scene1, 194);
}

// In the last scene the wave moves by 0.25 a frame of its own and 0.25 more
// while its routine-37 kind-5 work lives; its strips are drawn where it put
// them.
TEST_F(DamsonEndingScenes, Character0sWaveMovesByHalfAPixelAFrameWhileItsKind5WorkLives) {
  for (const bool with_work : {true, false}) {
    flow_state = FlowState{};
    obj_pools_init();
    flow_sub2() = 2;
    const auto v = Play(0, 20, [](int) { return false; }, [&](int f) {
      if (f != 3 || with_work) return;
      for (WorkRecord& w : effect_slots.works) {
        if (w.active != 0 && w.routine_no == 37 && w.kind == 5) eff_free(&w);
      }
    });
    ASSERT_GE(v.size(), 10u);
    EXPECT_EQ(v[9].wave_phase - v[8].wave_phase, with_work ? -0x8000 : -0x4000) << with_work;
    // The strips hang in the current buffer's overlay chain where the wave
    // put them, under the band, beside the column.
    const int b = draw_buffers.index & 1;
    const PrimSprt* w = bg_prims.wave_sprites[b];
    for (const int i : {0, 1, 2, 63}) {
      EXPECT_EQ(w[i].x, ending_wave.strip_x[b][i]) << i;
      EXPECT_EQ(w[i].y, ending_wave.y + i) << i;
      EXPECT_EQ(w[i].w, 224);
      EXPECT_EQ(w[i].h, 1);
      EXPECT_EQ(w[i].v, i);
    }
    EXPECT_EQ(w[kWaveBand].y, ending_wave.y - 16);
    EXPECT_EQ(w[kWaveBand].v, 240);
    EXPECT_EQ(w[kWaveColumn].h, 64);
    EXPECT_EQ(bg_prims.tables.overlay[b][0], pf::Addr32(&bg_prims.wave_modes[b]));
  }
}

// The fade over, the tables are cleared once, and a message already
// finished lets the scene end in that same frame.
TEST_F(DamsonEndingScenes, Character1sFirstSceneEndsInTheFrameThatFindsItsFadeOver) {
  const auto v = Play(1, 200, [](int f) { return f >= 5; });
  const int fade = FirstFrame(v, [](const FrameSeen& s) { return s.sub3 == 2; });
  ASSERT_GT(fade, 0);
  const int ended = FirstFrame(v, [](const FrameSeen& s) { return s.sub2 == 1; });
  const int fade_over = FirstFrame(v, [](const FrameSeen& s) { return !s.fading; }, fade);
  EXPECT_EQ(ended, fade_over);
}

// Character 4: the second picture when the reader finishes message 1, no
// fade; the palettes change 240 frames later and the script ends the frame
// after.
TEST_F(DamsonEndingScenes, Character4ShowsItsSecondPictureWithoutAFadeAndEnds240FramesLater) {
  uint16_t bank10_before = 0;
  int palette_changed = -1;
  const auto v = Play(4, 400, [](int f) { return f >= 30; }, [&](int f) {
    // The kind-0 work's three palettes are 10-12 of the working colours.
    const uint16_t now = palettes.source.colours[16 * 10 + 5];
    if (f == 1) bank10_before = now;
    if (palette_changed < 0 && f > 1 && now != bank10_before) palette_changed = f - 1;
  });
  const int second = FirstFrame(v, [](const FrameSeen& s) { return s.signal == 1; });
  EXPECT_EQ(second, 30);
  EXPECT_FALSE(v[size_t(second)].fading && !v[size_t(second) - 1].fading);
  const int signal2 = FirstFrame(v, [](const FrameSeen& s) { return s.signal == 2; });
  EXPECT_EQ(signal2 - second, 240);
  EXPECT_EQ(palette_changed, signal2);
  EXPECT_EQ(v.back().step, 2);
  EXPECT_EQ(int(v.size()) - 1, signal2 + 1);
}

// The fade at the end of the first scene of characters 5 and 6 is not drawn.
TEST_F(DamsonEndingScenes, Characters5And6DrawNothingDuringTheirFirstScenesFade) {
  for (const uint8_t c : {uint8_t(5), uint8_t(6)}) {
    flow_state = FlowState{};
    const auto v = Play(c, 120, [](int f) { return f >= 20; });
    const int fade = FirstFrame(v, [](const FrameSeen& s) { return s.sub3 == 2; });
    ASSERT_GT(fade, 0) << int(c);
    EXPECT_TRUE(v[size_t(fade) - 1].drawn) << int(c);
    for (int f = fade + 1; f < fade + kFadeFrames - 1; ++f) EXPECT_FALSE(v[size_t(f)].drawn) << int(c) << " " << f;
  }
}

// Character 7's middle scene: its message over no picture and no objects.
TEST_F(DamsonEndingScenes, Character7sMiddleSceneShowsItsMessageOverAnEmptyPicture) {
  int works_in_scene1 = -1;
  int message_in_scene1 = -1;
  Play(7, 300, [](int f) { return f % 40 == 39; }, [&](int) {
    if (flow_sub2() != 1 || flow_sub3() != 1 || works_in_scene1 >= 0) return;
    works_in_scene1 = 0;
    for (const WorkRecord& w : effect_slots.works) works_in_scene1 += w.active;
    message_in_scene1 = msg_window.number;
  });
  EXPECT_EQ(works_in_scene1, 0);
  EXPECT_EQ(message_in_scene1, 1);
}

}  // namespace

namespace {

// A scene that spawns more objects than there are free works loses the
// last of its list; the others stand.
TEST_F(DamsonEndingScenes, ASceneWithTooFewFreeWorksLosesTheLastObjectsOfItsList) {
  while (effect_slots.free_count > 3) {
    WorkRecord* o = eff_alloc();
    *o = WorkRecord{};
    o->active = 1;
    o->routine_no = 1;
  }
  Play(2, 1, [](int) { return false; });
  int corners = 0, loopers = 0;
  for (const WorkRecord& w : effect_slots.works) {
    corners += w.active != 0 && w.routine_no == 36 && w.kind == 7;
    loopers += w.active != 0 && w.routine_no == 37;
  }
  EXPECT_EQ(corners, 3);
  EXPECT_EQ(loopers, 0);
}

// Characters 8-11 play the one final screen: its lines rise, the last one
// to fade signals, and the script ends 60 frames later.
TEST_F(DamsonEndingScenes, Characters8To11PlayTheFinalScreenWhichEnds60FramesAfterTheRoll) {
  for (uint8_t c = 8; c < 12; ++c) {
    flow_state = FlowState{};
    obj_pools_init();
    int signalled = -1;
    const auto v = Play(c, 4000, [](int) { return false; }, [&](int f) {
      if (signalled < 0 && f > 2 && stage_state.effects_signal != 0) signalled = f - 1;
    });
    ASSERT_GT(signalled, 100) << int(c);
    EXPECT_EQ(v.back().step, 2) << int(c);
    EXPECT_EQ(int(v.size()) - 1 - signalled, 60) << int(c);
  }
}

// Our ending files: each scene's block, as short as the shortest copy a
// scene makes, builds both layers from maps that name tiles of the image
// data's two pages only (none copied): layer 2 the whole picture, layer 0
// at least the plate.
TEST(DamsonEndingFiles, EachScenesBlockBuildsItsLayersFromTheImageDatasPages) {
  namespace l = damson_layout;
  constexpr uint32_t kShortestCopy = 5632;
  for (int c = 0; c < 8; ++c) {
    const std::vector<uint8_t> file = damson_data::EndingFile(c);
    ASSERT_EQ(file.size(), size_t(l::kEndingBlocksAt) + l::kEndingBlocks * l::kEndingBlockStride) << c;
    const int blocks = c == 0 ? 3 : c == 4 ? 1 : 2;
    for (int b = 0; b < blocks; ++b) {
      const uint8_t* block = file.data() + l::kEndingBlocksAt + uint32_t(b) * l::kEndingBlockStride;
      EXPECT_EQ(stage_data_check(block, kShortestCopy), nullptr) << c << " block " << b;
      for (const int word : {l::kSdTile16Map, l::kSdTile32Map}) {
        const uint8_t* map = block + l::kStageHeaderBytes + pf::Le32(block + word);
        const int entries = word == l::kSdTile16Map ? 768 : 192;
        int named = 0;
        for (int i = 0; i < entries; ++i) named += pf::Le16(map + 4 * i) != 0;
        // Layer 2 the whole picture, layer 0 at least its plate.
        EXPECT_GT(named, word == l::kSdTile16Map ? 32 : entries / 2) << c << " block " << b;
      }
      EXPECT_EQ(pf::Le16(block + l::kSdTile16Used), 0);
      EXPECT_EQ(block[l::kSdTile16Depth], 18);  // page 24, where the image data's first page goes
      EXPECT_EQ(block[l::kSdTile32Depth], 19);
    }
  }
}

}  // namespace
