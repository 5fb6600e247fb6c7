// ALDER's scene sequencer at work-RAM level, on the coordinate-coded screen
// data of our builder: the start-up of a stage, the scroll and the map
// streaming, the scene palettes and stage 3's lightning, the stages'
// triggers, the attract and ending scenes, the debug scene select and the
// bounds of the tables the scene word and the positions index.
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "titles/alder/board/data_checks.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/tests/alder_test_support.h"
#include "titles/alder/text/texts.h"
#include "tools/alder_data/alder_data.h"

namespace {

using alder_data::CoordinateColour;
using alder_data::CoordinateEntry;

const std::vector<uint8_t>& Image() {
  static const std::vector<uint8_t> image = [] {
    std::vector<uint8_t> im;
    std::string err;
    EXPECT_TRUE(
        alder_data::BuildProgramImage("0 0 000 111 222 333 444 555 666 777 888 999 aaa bbb ccc ddd eee\n", "", im, err))
        << err;
    return im;
  }();
  return image;
}

class AlderSceneFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    aldertest::FreshMachine();
    alder_program_image = const_cast<uint8_t*>(Image().data());
    // Sounds muted: these runs have no sound service.
    wr8(cpu.a5 + 0x82d9, 0);
    wr8(cpu.a5 + kAttractFlag, 1);
    wr8(cpu.a5 + kTextSet, 1);
    alder_object_lists_reset();
    alder_game_frozen = 0;
    alder_scroll_frozen = 0;
    alder_boss_scroll_vx = alder_boss_scroll_vy = 0;
  }
  // A scene from its start, as the game flows set it.
  static void Enter(uint32_t scene, uint32_t game_state) {
    wr16(cpu.a5 + kScene, scene);
    wr16(cpu.a5 + kGameState, game_state);
    alder_scene_record_clear();
  }
  static void Frame() { alder_scene_update(); }
  static uint32_t Rec(uint32_t field) { return cpu.a5 + kSceneRecord + field; }
  static uint32_t State() { return rd8(Rec(kSceneState)); }
  static uint32_t Sub() { return rd8(Rec(kSceneSubState)); }
  static uint32_t Pos(uint32_t p) { return rd16(cpu.a5 + p); }
  // The list-A objects of a kind.
  static std::vector<uint32_t> ListA(uint32_t kind) {
    std::vector<uint32_t> found;
    for (uint32_t i = 0; i < kListA.slots; ++i) {
      const uint32_t slot = cpu.a5 + kListA.first_slot + i * kListA.slot_bytes;
      if (rd8(slot) != 0 && rd8(slot + kObjKind) == kind) found.push_back(slot);
    }
    return found;
  }
  // Tile-map entry (map column, map row) of layer 2 or 3, and what the
  // stage map puts there from page (x, y) of the page table.
  static uint32_t MapWord(uint32_t layer, uint32_t column, uint32_t row) {
    const uint32_t at = layer == 2 ? WorkRamAddr(kWorkRamScroll2) + column * 64 + (row % 16) * 4 + (row / 16) * 0x1000
                                   : WorkRamAddr(kWorkRamScroll3) + column * 32 + (row % 8) * 4 + (row / 8) * 0x800;
    return uint32_t(rd16(at)) << 16 | rd16(at + 2);
  }
  static uint32_t Expected(uint32_t layer, int x, int y, uint32_t column, uint32_t row) {
    const bool on_map = x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows;
    const StageMapTable& table = layer == 2 ? alder_page_table_l2 : alder_page_table_l3;
    const uint32_t v = on_map ? table[size_t(y * 40 + x)] : 0x57;
    const alder_data::TileEntry e = CoordinateEntry(int(layer), int(layer == 2 ? v - 8 : v), int(column), int(row));
    return uint32_t((e.code + 0x1000) & 0xffff) << 16 | e.attribute;
  }
  static uint32_t Colour(uint32_t bank, uint32_t index) {
    return rd16(WorkRamAddr(kWorkRamPalette) + bank * 0x400 + 2 * index);
  }
};

// ---- Start-up ----------------------------------------------------------------------------

TEST_F(AlderSceneFlow, AStageInPlayStartsWithItsTitleAfterFortyFrames) {
  Enter(1, 3);
  Frame();  // the game start's own call: the set-up
  EXPECT_EQ(rd16(cpu.a5 + kLayerShadow) & 0x3f, 0);
  EXPECT_EQ(alder_scroll_frozen, 1);
  for (int frame = 1; frame <= 40; ++frame) {
    Frame();
    EXPECT_EQ(State(), 0u) << frame;
    EXPECT_TRUE(ListA(6).empty()) << frame;
  }
  Frame();  // frame 41
  EXPECT_EQ(rd16(cpu.a5 + kLayerShadow) & 0x0e, 0x0e);
  EXPECT_EQ(State(), 2u);
  ASSERT_EQ(ListA(6).size(), 1u);
  EXPECT_EQ(rd8(ListA(6)[0] + kObjActive), 2);
  EXPECT_EQ(rd16(ListA(6)[0] + 0x4e), 0x2c01);
  EXPECT_EQ(ListA(33).size(), 1u);
  // The script runs from frame 42, but the view waits for the title to let
  // it go: nothing moves and the deltas are 0.
  for (int frame = 42; frame < 100; ++frame) Frame();
  EXPECT_EQ(Sub(), 2u);
  EXPECT_EQ(Pos(kPosX2), 0u);
  EXPECT_EQ(rd32(cpu.a5 + kDeltaX2), 0u);
  alder_scroll_frozen = 0;  // the stage title ends
  Frame();
  EXPECT_EQ(Pos(kPosX2), 1u);
  EXPECT_EQ(rd32(cpu.a5 + kDeltaX2), 0x10000u);
  EXPECT_EQ(rd32(cpu.a5 + kDeltaX3), 0x8000u);
}

TEST_F(AlderSceneFlow, DemoPlayAndTheEndingStartOnTheSecondFrame) {
  for (uint32_t scene : {3u, 8u}) {
    SetUp();
    Enter(scene, scene == 8 ? 6 : 2);
    Frame();
    Frame();
    EXPECT_EQ(State(), 2u) << scene;
    EXPECT_EQ(alder_scroll_frozen, 0) << scene;
    EXPECT_EQ(rd16(cpu.a5 + kLayerShadow) & 0x0e, 0x0e) << scene;
    EXPECT_TRUE(ListA(6).empty()) << scene;
  }
}

TEST_F(AlderSceneFlow, TheTextSetChoosesTheStageTitle) {
  const uint32_t kTextSets[3] = {0, 1, 3};
  const uint16_t kWords[3] = {0x0d02, 0x3902, 0x6102};
  for (int i = 0; i < 3; ++i) {
    SetUp();
    wr8(cpu.a5 + kTextSet, kTextSets[i]);
    Enter(7, 3);
    for (int f = 0; f < 42; ++f) Frame();
    ASSERT_EQ(ListA(6).size(), 1u);
    EXPECT_EQ(rd16(ListA(6)[0] + 0x4e), kWords[i]);
  }
}

TEST_F(AlderSceneFlow, SceneTwoTurnsRowScrollOnAndWavesIt) {
  uint32_t row_scroll = WorkRamAddr(kWorkRamRowScroll);
  Enter(1, 2);
  for (uint32_t i = 0; i < 1024; i += 97) wr16(row_scroll + 2 * i, 77);
  Frame();
  for (uint32_t i = 0; i < 1024; ++i) ASSERT_EQ(rd16(row_scroll + 2 * i), 0u) << i;
  EXPECT_EQ(rd16(cpu.a5 + kVideoControl) & 1, 0);

  SetUp();
  wr16(cpu.a5 + kRowScrollStart, 0x55);
  Enter(2, 3);
  Frame();
  for (uint32_t i = 0; i < 1024; ++i) ASSERT_EQ(rd16(row_scroll + 2 * i), 10u) << i;
  EXPECT_EQ(rd16(cpu.a5 + kVideoControl) & 1, 1);
  EXPECT_EQ(rd16(cpu.a5 + kRowScrollStart), 0u);
  // The wave moves a word a frame, not on odd frames of the play counter.
  Frame();
  EXPECT_EQ(rd16be(Rec(kSceneWavePhase)), 2u);
  for (uint32_t i = 0; i < 128; ++i) {
    ASSERT_EQ(int16_t(rd16(row_scroll + 2 * (128 + i))), alder_wave_table[1 + i] + 10) << i;
  }
  EXPECT_EQ(rd16(row_scroll + 2 * 127), 10u);
  EXPECT_EQ(rd16(row_scroll + 2 * 256), 10u);
  wr8(cpu.a5 + kFrameByte, 1);
  Frame();
  EXPECT_EQ(rd16be(Rec(kSceneWavePhase)), 2u);
  wr8(cpu.a5 + kFrameByte, 2);
  Frame();
  EXPECT_EQ(rd16be(Rec(kSceneWavePhase)), 4u);
  // The stage's first kind-51 object came with the start.
  EXPECT_EQ(ListA(51).size(), 1u);
}

// The wave's documented start and shape.
TEST(AlderStageMap, TellingRowsAndTheWave) {
  const std::vector<uint8_t> row0 = {0x78, 0x79, 0x7a, 0x7b, 0x7c, 0x7d, 0x7e, 0x7f, 0x80, 0x81,
                                     0x82, 0x83, 0x84, 0x84, 0xb7, 0x84, 0x84, 0x84, 0x84, 0xb7,
                                     0x84, 0x84, 0x84, 0x84, 0x84, 0x84, 0x84, 0xb7};
  for (size_t x = 0; x < 40; ++x) {
    EXPECT_EQ(alder_page_table_l2[x], x < row0.size() ? row0[x] : 0x84) << x;
    EXPECT_EQ(alder_page_table_l2[400 + x], x < 32 ? 8 + x % 2 : 0x57) << x;
    EXPECT_EQ(alder_page_table_l3[640 + x], 0x10) << x;
    const uint8_t kTail[4] = {0, 1, 6, 7};
    EXPECT_EQ(alder_page_table_l3[1800 + x], x < 36 ? x % 4 : kTail[x - 36]) << x;
  }
  int runs[5] = {};
  for (int i = 0; i < 47; ++i) runs[alder_wave_table[size_t(i)]]++;
  EXPECT_EQ(std::vector<int>(runs, runs + 5), (std::vector<int>{11, 10, 9, 9, 8}));
  EXPECT_EQ(alder_wave_table[74], 8);
  EXPECT_EQ(alder_wave_table[75], 9);
  for (size_t i = 0; i < 640; ++i) {
    ASSERT_LE(std::abs(alder_wave_table[i]), 9);
    if (i + 1 < 640) {
      ASSERT_LE(std::abs(alder_wave_table[i + 1] - alder_wave_table[i]), 1) << i;
    }
    if (i >= 256) {
      ASSERT_EQ(alder_wave_table[i], alder_wave_table[i - 256]);
    }
  }
}

// ---- Scroll and map streaming -----------------------------------------------------------------

TEST_F(AlderSceneFlow, TheStartRedrawCopiesSixteenPagesOfEachLayer) {
  Enter(3, 2);  // start (0, 2560): pages 0-3 across, 10-13 down
  Frame();
  EXPECT_EQ(Pos(kPosX2), 0u);
  EXPECT_EQ(Pos(kPosY3), 2560u);
  for (uint32_t layer : {2u, 3u}) {
    const uint32_t side = layer == 2 ? 16 : 8;
    for (int x = 0; x < 4; ++x)
      for (int y = 10; y < 14; ++y)
        for (uint32_t c : {0u, 5u, side - 1})
          for (uint32_t r : {0u, 3u, side - 1}) {
            const uint32_t map_pages = layer == 2 ? 4 : 8;
            const uint32_t column = uint32_t(x) * side + c, row = uint32_t(y) % map_pages * side + r;
            ASSERT_EQ(MapWord(layer, column, row), Expected(layer, x, y, c, r)) << layer << " " << x << " " << y;
          }
  }
  // Scene 0 draws one row of pages only.
  SetUp();
  std::memset(WorkRam68k + kWorkRamScroll2, 0, 0x4000);
  Enter(0, 2);
  Frame();
  EXPECT_EQ(MapWord(2, 20, 2 * 16 + 4), Expected(2, 1, 10, 4, 4));
  EXPECT_EQ(MapWord(2, 20, 3 * 16 + 4), 0u);
}

// Stage 1 in demo play: layer 2 at a pixel a frame, layer 3 at half that.
// Crossing into a column draws the column before it, two pages ahead; layer
// 2 takes the index from its position, layer 3 steps its own.
TEST_F(AlderSceneFlow, ColumnsStreamAheadOfTheView) {
  Enter(1, 2);
  Frame();
  Frame();
  const auto run_to = [](uint32_t x2) {
    for (int frame = 0; frame < 2000 && Pos(kPosX2) < x2; ++frame) Frame();
  };
  run_to(528);
  // Stage 1 takes its page words before it moves: at 528 column 0 of stage
  // page 4 went into map page 0; its other columns are still the start's.
  for (uint32_t r = 0; r < 16; ++r) {
    EXPECT_EQ(MapWord(2, 0, r), Expected(2, 4, 0, 0, r)) << r;
    EXPECT_EQ(MapWord(2, 1, r), Expected(2, 0, 0, 1, r)) << r;
    EXPECT_EQ(MapWord(2, 15, r), Expected(2, 0, 0, 15, r)) << r;
  }
  // Short columns: the page row below keeps the start's page.
  EXPECT_EQ(MapWord(2, 0, 16), Expected(2, 0, 1, 0, 0));
  run_to(1088);
  for (uint32_t r = 0; r < 16; ++r) {
    EXPECT_EQ(MapWord(2, 7, r), Expected(2, 4, 0, 7, r)) << r;
    EXPECT_EQ(MapWord(2, 2 * 16 + 3, r), Expected(2, 6, 0, 3, r)) << r;
    EXPECT_EQ(MapWord(2, 2 * 16 + 4, r), Expected(2, 2, 0, 4, r)) << r;
  }
  // Layer 3 at X3 = 544: 17 columns drawn; the 16th (index 7) at 512 still
  // from page 1 + 2, the 17th (index 0) at 544 from page 2 + 2.
  EXPECT_EQ(Pos(kPosX3), 544u);
  for (uint32_t r = 0; r < 8; ++r) {
    EXPECT_EQ(MapWord(3, 4 * 8 + 0, r), Expected(3, 4, 0, 0, r)) << r;
    EXPECT_EQ(MapWord(3, 4 * 8 + 1, r), 0u) << r;
    EXPECT_EQ(MapWord(3, 4 * 8 + 7, r), 0u) << r;
  }
  EXPECT_EQ(alder_scroll_index[kColumn3], 1);
}

TEST_F(AlderSceneFlow, HalfAPixelAFrameDrawsAColumnEveryThirtyTwoFrames) {
  Enter(3, 2);
  Frame();
  Frame();
  cpu.a6 = cpu.a5 + kSceneRecord;
  wr32(Rec(kSceneSpeedX2), 0x8000);
  wr8(Rec(kSceneDir2), 1);
  alder_scroll_pages_from_positions();
  std::vector<int> drawn;
  for (int frame = 1; frame <= 200; ++frame) {
    // A marker in the map that a column draw overwrites.
    for (uint32_t c = 0; c < 64; ++c) wr16(WorkRamAddr(kWorkRamScroll2) + c * 64 + 0x1000 * 1, 0xbeef);
    alder_scroll_move_fwd();
    alder_scroll_cols_l2();
    bool any = false;
    for (uint32_t c = 0; c < 64; ++c) any |= rd16(WorkRamAddr(kWorkRamScroll2) + c * 64 + 0x1000 * 1) != 0xbeef;
    if (any) drawn.push_back(frame);
  }
  EXPECT_EQ(drawn, (std::vector<int>{32, 64, 96, 128, 160, 192}));
  // The frozen scroll neither moves nor draws.
  alder_scroll_frozen = 1;
  const uint32_t x = Pos(kPosX2);
  for (int frame = 0; frame < 64; ++frame) alder_scroll_move_fwd();
  EXPECT_EQ(Pos(kPosX2), x);
  alder_scroll_deltas_follow();
  EXPECT_EQ(rd32(cpu.a5 + kDeltaX2), 0u);
}

// Pages off the stage map come from the unused page 0x57: a page left of
// column 0, and rows above 49 (which the program took from row 0).
TEST_F(AlderSceneFlow, PagesOffTheMapAreTheUnusedPage) {
  Enter(3, 2);
  Frame();
  cpu.a6 = cpu.a5 + kSceneRecord;
  wr8(Rec(kSceneDir2), 2);  // left
  alder_scroll_page[kPageX2] = 0;
  alder_scroll_page[kPageY2] = 10 << 8;
  alder_scroll_index[kColumn2] = 3;
  alder_scroll_prev[kPrevX2] = 0x10;
  wr16(cpu.a5 + kPosX2, 0);
  alder_scroll_cols_l2();
  const alder_data::TileEntry unused = CoordinateEntry(2, 0x57 - 8, 3, 7);
  for (int y = 9; y <= 12; ++y) {
    EXPECT_EQ(MapWord(2, 3 * 16 + 3, uint32_t(y % 4) * 16 + 7),
              uint32_t(unused.code + 0x1000) << 16 | unused.attribute);
  }
  // Rows below row 49.
  wr8(Rec(kSceneDir2), 4);  // down
  alder_scroll_page[kPageX2] = 0;
  alder_scroll_page[kPageY2] = 49 << 8;
  alder_scroll_index[kRow2] = 5;
  alder_scroll_prev[kPrevY2] = 0;
  wr16(cpu.a5 + kPosY2, 49 * 256 + 16);
  alder_scroll_rows_l2();
  EXPECT_EQ(MapWord(2, 2, 3 * 16 + 5), Expected(2, 0, 51, 2, 5));
  EXPECT_EQ(Expected(2, 0, 51, 2, 5), Expected(2, 39, 60, 2, 5));
  EXPECT_EQ(alder_scroll_index[kRow2], 6);
}

// ---- Palettes --------------------------------------------------------------------------------------

TEST_F(AlderSceneFlow, EachSceneLoadsItsBlocks) {
  struct Case {
    uint32_t scene, b, c, d;
    bool raw;
  };
  for (const Case& k : {Case{3, 3, 3, 3, false}, Case{1, 0, 0, 1, false}, Case{9, 16, 17, 11, false},
                        Case{8, 16, 18, 14, true}, Case{10, 16, 3, 18, true}}) {
    SetUp();
    Enter(k.scene, 2);
    Frame();
    const uint32_t bright = k.raw ? 0 : 0xf000;
    for (uint32_t i : {0u, 1u, 17u, 255u, 511u}) {
      ASSERT_EQ(Colour(1, i), CoordinateColour(0, 0, int(i)) | bright) << k.scene;
      ASSERT_EQ(Colour(2, i), CoordinateColour(1, int(k.b), int(i)) | bright) << k.scene;
      ASSERT_EQ(Colour(3, i), CoordinateColour(2, int(k.c), int(i)) | bright) << k.scene;
      ASSERT_EQ(Colour(0, i), CoordinateColour(3, int(k.d), int(i)) | bright) << k.scene;
    }
  }
  // A raw load keeps a stored brightness below full; a normal load does not.
  EXPECT_LT(CoordinateColour(1, 16, 0) >> 12, 15);
}

TEST_F(AlderSceneFlow, StageThreesLightning) {
  Enter(3, 2);
  Frame();
  cpu.a6 = cpu.a5 + kSceneRecord;
  wr8(Rec(kSceneCountdown), 0);  // as the descent's start leaves it
  const uint32_t p11 = WorkRamAddr(kWorkRamPalette) + 3 * 0x400 + 11 * 32, p12 = p11 + 32;
  std::vector<uint32_t> seen;
  auto shown = [&] {
    for (uint32_t k = 0; k < 6; ++k) {
      if (rd16(p11 + 2) == alder_flash_palettes[k % 3][1] && rd16(p12 + 2) == alder_flash_palettes[3 + k % 3][1]) {
        return k % 3;
      }
    }
    return 9u;
  };
  for (int frame = 1; frame <= 248 + 240; ++frame) {
    const uint32_t before = rd16(p11 + 2);
    alder_flash_step();
    if (frame < 240) {
      ASSERT_EQ(rd16(p11 + 2), before) << frame;
    }
    if (frame >= 240 && frame <= 248) seen.push_back(shown());
    if (frame > 248 && frame < 248 + 240) {
      ASSERT_EQ(rd16(p11 + 2), before) << frame;
    }
  }
  // Bright 0, mid 1, dark 2.
  EXPECT_EQ(seen, (std::vector<uint32_t>{0, 1, 1, 0, 0, 1, 1, 0, 2}));
  EXPECT_EQ(rd8(Rec(kSceneFlashCounter)), 240);
}

// ---- Stage scripts ---------------------------------------------------------------------------------

// Stage 3 in demo play: X2 at 0.625 pixel a frame reaches 8 on the 13th
// script frame and 1024 on the 1639th; then down at half a pixel a frame
// from 2560 to 3328 takes 1536 frames more.
TEST_F(AlderSceneFlow, StageThreesSubStatesChangeOnTheirTriggerFrames) {
  Enter(3, 2);
  Frame();
  Frame();
  std::vector<std::pair<uint32_t, int>> changes;
  uint32_t sub = Sub();
  for (int frame = 1; frame <= 3200; ++frame) {
    Frame();
    if (Sub() != sub) changes.push_back({Sub(), frame});
    sub = Sub();
  }
  EXPECT_EQ(changes, (std::vector<std::pair<uint32_t, int>>{{2, 1}, {4, 13}, {6, 1639}, {8, 1639 + 1536}}));
  EXPECT_EQ(Pos(kPosY2), 3328u + 0);
  EXPECT_EQ(rd8(Rec(kSceneDir2)), 1);
  EXPECT_EQ(rd32(cpu.a5 + kDeltaY2), 0u);
}

// Stage 5's descent: "Y2 > 5631" ends at 5632; the X deltas are 0 meanwhile.
TEST_F(AlderSceneFlow, StageFivesDescentStopsPastItsTrigger) {
  Enter(5, 2);
  Frame();
  Frame();
  cpu.a6 = cpu.a5 + kSceneRecord;
  int frames = 0;
  while (Sub() < 4 && frames < 100) {
    Frame();
    ++frames;
  }
  // Jump the view near the first trigger, then let it run.
  alder_scroll_acc[kAccX2] = 3459u << 16;
  alder_scroll_acc[kAccY2] = 5600u << 16;
  while (Sub() == 4 && frames < 400) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(rd32(cpu.a5 + kDeltaX2), 0u);
  EXPECT_EQ(rd32(cpu.a5 + kDeltaY2), 0x8000u);
  while (Sub() == 6 && frames < 1000) {
    EXPECT_LE(Pos(kPosY2), 5632u);
    Frame();
    ++frames;
  }
  EXPECT_EQ(Sub(), 8u);
  EXPECT_EQ(Pos(kPosY2), 5632u);
}

// Stages 2 and 5 end following the boss's velocity: the speed set in a frame
// moves the layer in the next, and the X delta is the last frame's velocity.
TEST_F(AlderSceneFlow, TheViewFollowsTheBoss) {
  Enter(2, 2);
  Frame();
  Frame();
  cpu.a6 = cpu.a5 + kSceneRecord;
  wr8(Rec(kSceneSubState), 10);
  wr8(Rec(kSceneState), 2);
  alder_scroll_acc[kAccX2] = 3000u << 16;
  alder_scroll_acc[kAccY2] = 1000u << 16;
  alder_boss_scroll_vx = -0x20000;
  alder_boss_scroll_vy = 0x10000;
  Frame();
  EXPECT_EQ(rd8(Rec(kSceneDir2)), 14);
  EXPECT_EQ(rd32(cpu.a5 + kDeltaX2), 0u);
  EXPECT_EQ(rd32(Rec(kSceneSpeedX2)), 0x20000u);
  Frame();
  EXPECT_EQ(Pos(kPosX2), 2998u);
  EXPECT_EQ(Pos(kPosY2), 1001u);
  EXPECT_EQ(int32_t(rd32(cpu.a5 + kDeltaX2)), -0x20000);
  EXPECT_EQ(rd32(cpu.a5 + kDeltaY2), 0x10000u);
  alder_boss_scroll_vy = -0x8000;
  Frame();
  Frame();
  EXPECT_EQ(rd8(Rec(kSceneDir2)), 10);
  EXPECT_EQ(int32_t(rd32(cpu.a5 + kDeltaY2)), -0x8000);
  EXPECT_EQ(Sub(), 10u);
}

// ---- Attract and ending scenes ------------------------------------------------------------------------

// The ending, driven by the states of its linked pictures, ends in game
// state 7 (run as a task: it fades the palette in).
TEST_F(AlderSceneFlow, TheEndingReachesGameStateSeven) {
  wr8(cpu.a5 + kPlayer1, 14);
  wr8(cpu.a5 + kPlayer1 + 0x201, 1);
  std::vector<std::pair<uint32_t, int>> subs;
  int frame = 0;
  aldertest::RunAsTask(
      [&] {
        Enter(8, 6);
        uint32_t sub = 0;
        for (frame = 0; frame < 4000 && rd16(cpu.a5 + kGameState) != 7; ++frame) {
          alder_scene_update();
          if (Sub() != sub) subs.push_back({Sub(), frame});
          sub = Sub();
          const uint32_t linked = alder_object_at(rd16(Rec(kSceneLink)));
          // The pictures' own scripts: the kind-63 picture, then the roll.
          if (sub == 6) wr8(linked + kObjSubState, 2);
          if (sub == 10 && frame % 50 == 0) wr8(linked + kObjSubState, 6);
          if (sub == 14) wr8(linked + kObjState, 4);
          if (sub == 22) wr8(linked + kObjState, 6);
          alder_wait_frames(1);
        }
      },
      6000);
  EXPECT_EQ(rd16(cpu.a5 + kGameState), 7u);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + 0x201), 0);  // the ship was hidden
  ASSERT_GE(subs.size(), 13u);
  EXPECT_EQ(subs.back().first, 26u);
  EXPECT_EQ(ListA(63).size(), 1u);
  EXPECT_EQ(ListA(60).size(), 3u);
  EXPECT_EQ(ListA(21).size(), 1u);
  EXPECT_EQ(rd16(Rec(kScenePaletteBlock)), kEndingLastBlockB);
  // Sub-state 8 went down to 10958 at a pixel a frame from 10240, and 16 up
  // again at two; a step checks its trigger before the frame's move.
  const auto at = [&](uint32_t s) {
    for (const auto& p : subs)
      if (p.first == s) return p.second;
    return -1;
  };
  EXPECT_EQ(at(10) - at(8), 10958 - 10240 + 1);
  EXPECT_EQ(at(18) - at(16), (10958 - 10240) / 2 + 1);
  EXPECT_EQ(at(20) - at(18), 510);
}

TEST_F(AlderSceneFlow, TheAttractIntroRunsOnItsTimers) {
  Enter(9, 1);
  std::vector<std::pair<uint32_t, int>> subs;
  uint32_t sub = 0;
  for (int frame = 0; frame < 2400; ++frame) {
    Frame();
    if (State() == 2 && Sub() != sub) subs.push_back({Sub(), frame});
    sub = Sub();
  }
  // Sub-states 2-20 on their timers, then 22 until X2 reaches 288 at a pixel
  // a frame (checked before the frame's move), then 24 on its timer.
  std::vector<int> lengths;
  for (size_t i = 1; i < subs.size(); ++i) lengths.push_back(subs[i].second - subs[i - 1].second);
  ASSERT_EQ(subs.front().first, 0u);  // the start-up hands over at sub-state 0
  EXPECT_EQ(lengths, (std::vector<int>{1, 180, 120, 120, 120, 238, 320, 180, 120, 120, 60, 288 + 1, 160}));
  // Y2 was written, not scrolled: 9216 after the rise.
  EXPECT_EQ(Pos(kPosY2), 9216u);
  EXPECT_EQ(Pos(kPosY3), 8960u + 3 * 256 - 768);
  EXPECT_EQ(ListA(5).size(), 7u);  // captions 19-25
  EXPECT_EQ(rd8(ListA(5)[0] + kObjSubKind), 44 + 19);
}

// The intro's last phase slides the picture it set at Y2 9216 to the left:
// the columns it streams come from the pages of that picture (page row
// 36): page column 2 while X2 is below 256, then page column 3.
TEST_F(AlderSceneFlow, TheAttractIntroStreamsThePagesOfItsPicture) {
  Enter(9, 1);
  for (int frame = 0; frame < 2400 && !(Sub() == 24 && State() == 2); ++frame) Frame();
  ASSERT_EQ(Pos(kPosX2), 288u);
  ASSERT_EQ(Pos(kPosY2), 9216u);
  for (uint32_t r = 0; r < 16; ++r) {
    EXPECT_EQ(MapWord(2, 2 * 16 + 8, r), Expected(2, 2, 36, 8, r)) << r;  // drawn at X2 128
    EXPECT_EQ(MapWord(2, 3 * 16 + 1, r), Expected(2, 3, 36, 1, r)) << r;  // drawn at X2 272
  }
}

// The attract, ending and title scenes take their page words from the
// scroll positions before their steps run, as the stages do.
TEST_F(AlderSceneFlow, EveryAttractSceneTakesItsPagesFromThePositions) {
  struct Case {
    uint32_t scene, game_state;
  };
  for (const Case c : {Case{8, 6}, Case{9, 1}, Case{10, 2}, Case{11, 8}, Case{12, 8}}) {
    SetUp();
    aldertest::RunAsTask([&] {
      Enter(c.scene, c.game_state);
      for (int frame = 0; frame < 100 && State() != 2; ++frame) Frame();
      ASSERT_EQ(State(), 2u) << c.scene;
      const uint16_t positions[4] = {0x0310, 0x2480, 0x0520, 0x1c40};
      const uint32_t at[4] = {kPosX2, kPosY2, kPosX3, kPosY3};
      for (uint32_t i = 0; i < 4; ++i) wr16(cpu.a5 + at[i], positions[i]);
      Frame();
      for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(alder_scroll_page[i] >> 8, positions[i] >> 8) << c.scene << " " << i;
    }, 600);
  }
}

TEST_F(AlderSceneFlow, TheDemoIntroPutsPlayerOneIntoPlay) {
  struct Case {
    uint32_t counter, variant, picture, player, caption;
  };
  // The sixth entry serves for indices past the tables (variant 4, counter 1).
  for (const Case& k : {Case{0, 1, 4, 3, 44 + 33}, Case{1, 2, 2, 2, 44 + 31}, Case{1, 4, 0, 0, 44 + 35}}) {
    SetUp();
    wr16(cpu.a5 + 0x8010, k.counter);
    wr16(cpu.a5 + 0x800c, k.variant);
    Enter(10, 2);
    for (int frame = 0; frame < 1000 && Sub() != 8; ++frame) Frame();
    ASSERT_EQ(Sub(), 8u);
    ASSERT_EQ(ListA(64).size(), 1u);
    EXPECT_EQ(rd8(ListA(64)[0] + kObjSubKind), k.picture);
    EXPECT_EQ(rd8(cpu.a5 + kPlayer1), 14);
    EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + 0x6a), k.player);
    EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + 0x250), 5);
    EXPECT_EQ(rd8(ListA(5).back() + kObjSubKind), k.caption);
    EXPECT_EQ(Pos(kPosX2), 224u);
    EXPECT_GT(Pos(kPosX3), 200u);
  }
}

TEST_F(AlderSceneFlow, TitleScreensDrawTheTitleBlock) {
  Enter(12, 8);
  for (int frame = 0; frame < 200; ++frame) Frame();
  EXPECT_EQ(Sub(), 4u);
  EXPECT_EQ(rd16(WorkRamAddr(kWorkRamScroll1) + 15 * 128 + 23 * 4), 960u);
  EXPECT_EQ(rd16(WorkRamAddr(kWorkRamScroll1) + 30 * 128 + 25 * 4), 1007u);
  SetUp();
  wr8(cpu.a5 + kTextSet, 0);
  Enter(11, 8);
  for (int frame = 0; frame < 200; ++frame) Frame();
  EXPECT_EQ(ListA(66).size(), 6u);
  EXPECT_EQ(rd16(ListA(66)[0] + kObjXInt), uint16_t(-35));
  EXPECT_EQ(rd16(WorkRamAddr(kWorkRamScroll1) + 16 * 128 + 24 * 4), 960u + 17);
}

// ---- The scene word --------------------------------------------------------------------------------

TEST_F(AlderSceneFlow, SceneWordsPastTheTableRunNothing) {
  for (uint32_t scene : {13u, 17u, 18u, 0x7fffu}) {
    SetUp();
    Enter(scene, 2);
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_EQ(State(), 2u) << scene;
    // Scenes 13-17 run stage 1's script; past 17 nothing runs.
    EXPECT_EQ(Sub(), scene <= 17 ? 2u : 0u) << scene;
  }
}

TEST_F(AlderSceneFlow, TheDebugSelectStepsThroughTheScenes) {
  Enter(1, 3);
  alder_scroll_frozen = 0;
  for (int frame = 0; frame < 42; ++frame) Frame();
  auto press = [](uint32_t bits) {
    wr8(cpu.a5 + kHeldInputP2Before, rd8(cpu.a5 + kHeldInputP2));
    wr8(cpu.a5 + kHeldInputP2, bits);
    Frame();
  };
  press(8);  // switch C off: nothing
  EXPECT_EQ(rd16(cpu.a5 + kScene), 1u);
  wr8(cpu.a5 + kDipC, 0x40);
  press(0);
  press(8);
  EXPECT_EQ(rd16(cpu.a5 + kScene), 2u);
  EXPECT_EQ(rd16(cpu.a5 + kLayerShadow), 0x12ce);
  press(8);  // held: no new press
  EXPECT_EQ(rd16(cpu.a5 + kScene), 2u);
  press(0);
  press(4);
  EXPECT_EQ(rd16(cpu.a5 + kScene), 1u);
  press(0);
  press(4);
  press(0);
  press(4);
  EXPECT_EQ(rd16(cpu.a5 + kScene), 12u);  // below 0
  press(0);
  press(8);
  EXPECT_EQ(rd16(cpu.a5 + kScene), 0u);  // past 12
  press(0);
  press(12);  // both: back one
  EXPECT_EQ(rd16(cpu.a5 + kScene), 12u);
  // Not in demo play.
  wr16(cpu.a5 + kGameState, 2);
  press(0);
  press(8);
  EXPECT_EQ(rd16(cpu.a5 + kScene), 12u);
}

TEST_F(AlderSceneFlow, AFrozenGameRunsNoScene) {
  Enter(1, 2);
  alder_game_frozen = 1;
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_EQ(Sub(), 0u);
  EXPECT_EQ(State(), 0u);
  alder_game_frozen = 0;
}

// The start-up check of the image covers the screen data the scenes read.
TEST(AlderSceneData, TheImageCheckCoversPagesAndPaletteSets) {
  std::vector<uint8_t> im = Image();
  EXPECT_EQ(alder_program_image_fault(im.data()), nullptr);
  const auto put32 = [&im](uint32_t at, uint32_t v) { pf::PutBe32(&im.at(at), v); };
  for (const auto& [header, what] :
       std::vector<std::pair<uint32_t, std::string>>{{alder::kLayer2Pages, "layer-2 page data"},
                                                     {alder::kLayer3Pages, "layer-3 page data"},
                                                     {alder::kPaletteSetB, "palette set B"},
                                                     {alder::kPaletteSetD, "palette set D"}}) {
    std::vector<uint8_t> saved = im;
    put32(header, alder::kImageBase + alder::kImageBytes - 0x4000);
    const char* fault = alder_program_image_fault(im.data());
    ASSERT_NE(fault, nullptr) << what;
    EXPECT_NE(std::string(fault).find(what), std::string::npos) << fault;
    im = saved;
  }
  // Our layer-2 table names pages up to 239 (values 8-247); set B's blocks
  // go up to 20.
  EXPECT_EQ(alder_map_pages_read(2), 240u);
  EXPECT_EQ(alder_palette_blocks_read(1), 21u);
  EXPECT_EQ(alder_palette_blocks_read(0), 1u);
}

}  // namespace
