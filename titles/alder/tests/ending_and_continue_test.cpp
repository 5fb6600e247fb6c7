// ALDER's staff roll and the screens' tile lists in layer 1's map, the
// scene banners and the continue sequence, at work-RAM level.
#include "platform/byte_order.h"
#include "shell/system/system_data.h"
#include "titles/alder/board/data_checks.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/players/join_machine.h"
#include "titles/alder/tests/enemy_test_support.h"

namespace {

using enemytest::World;

constexpr uint32_t kMapBytes = 0x4000;
constexpr uint32_t kBlank = 0x0c4c;

uint32_t Map(uint32_t offset) { return WorkRamAddr(kWorkRamScroll1) + offset; }
// The map offset of the cell of layer pixel (x, y).
uint32_t Cell(uint32_t x, uint32_t y) { return x << 4 | (y & 0x100) << 5 | ((y & 0x1ff) >> 1 & 0x7c); }
void FillMap(uint32_t word) {
  for (uint32_t at = 0; at < kMapBytes + 0x100; at += 2) wr16(Map(at), word);
}
// The first map offset (from `from`) whose cell is no longer the blank cell.
uint32_t BlankRun(uint32_t from) {
  uint32_t at = from;
  while (at < kMapBytes && rd16(Map(at)) == kBlank && rd16(Map(at + 2)) == 0) at += 4;
  return at;
}

// A copy of the test's program image that a test may change.
struct ImageCopy {
  std::vector<uint8_t> bytes;
  ImageCopy() : bytes(alder_program_image, alder_program_image + alder::kImageBytes) {
    alder_program_image = bytes.data();
  }
  uint32_t Long(uint32_t at) const { return pf::Be32(&bytes.at(at)); }
  void Word(uint32_t at, uint32_t v) { pf::PutBe16(&bytes.at(at), v); }
  uint32_t Roll() const { return Long(alder::kStaffRollLong) - alder::kImageBase; }
  uint32_t List(uint32_t n) const { return Long(Long(alder::kTileListsLong) - alder::kImageBase + 4 * n) - alder::kImageBase; }
};

// ---- Layer 1's tile lists ------------------------------------------------------------------------

TEST(AlderTileLists, TheBackgroundFillCoversExactly0x1820Bytes) {
  World w;
  FillMap(0x5555);
  alder_fill_layer_pattern();
  EXPECT_EQ(BlankRun(0), 0x1820u);
  EXPECT_EQ(rd16(Map(0x1820)), 0x5555u);
  EXPECT_EQ(rd16(Map(kMapBytes - 2)), 0x5555u);
}

TEST(AlderTileLists, WritersDrawRunsAndBlocksFromTheirCells) {
  World w;
  ImageCopy image;
  FillMap(0);
  // A run list whose first run is one column (count word 0), then two.
  const uint32_t run = image.List(0);
  const uint32_t words[] = {0, 4, 0x120, 1, 5, 0x200, 0xffff};
  for (uint32_t i = 0; i < 7; ++i) image.Word(run + 2 * i, words[i]);
  alder_put_tile_list_a();
  const uint32_t cells[][3] = {{0x6b8, 0x120, 4}, {0x6bc, 0x130, 4}, {0x738, 0x200, 5},
                               {0x73c, 0x210, 5}, {0x7b8, 0x201, 5}, {0x7bc, 0x211, 5}};
  for (const auto& c : cells) {
    EXPECT_EQ(rd16(Map(c[0])), c[1]) << std::hex << c[0];
    EXPECT_EQ(rd16(Map(c[0] + 2)), c[2]) << std::hex << c[0];
  }
  EXPECT_EQ(rd16(Map(0x838)), 0u);
  // The title's two block lists: a block's four cells in two columns.
  alder_put_tile_lists2();
  const uint32_t first = rd16be(Addr(alder_program_image) + image.List(2) + 2);
  EXPECT_EQ(rd16(Map(0x4e8)), first);
  EXPECT_EQ(rd16(Map(0x4ec)), first + 0x10);
  EXPECT_EQ(rd16(Map(0x568)), first + 1);
  EXPECT_EQ(rd16(Map(0x56c)), first + 0x11);
  EXPECT_EQ(rd16(Map(0x4e8 + 2)), 0x11u);
}

// Lists that would run off the map are cut at its end: the map after it
// (layer 2's) keeps its cells.
TEST(AlderTileLists, WritesStayInsideTheMap) {
  World w;
  ImageCopy image;
  FillMap(0x7777);
  // List T1 (from column 15, row 6) moved to a free part of the image.
  const uint32_t list = 0x7e000;
  const uint32_t directory = image.Long(alder::kTileListsLong) - alder::kImageBase;
  image.Word(directory + 16, (alder::kImageBase + list) >> 16);
  image.Word(directory + 18, (alder::kImageBase + list) & 0xffff);
  image.Word(list, 7);
  for (uint32_t i = 1; i < alder::kTileListMaxWords - 1; ++i) image.Word(list + 2 * i, 0x300);
  image.Word(list + 2 * (alder::kTileListMaxWords - 1), 0xffff);
  EXPECT_EQ(alder_program_image_fault(image.bytes.data()), nullptr);
  alder_put_tile_lists3();
  EXPECT_EQ(rd16(Map(0x798 + 112 * 0x80)), 0x300u);  // the last column inside
  for (uint32_t at = kMapBytes; at < kMapBytes + 0x100; at += 2) ASSERT_EQ(rd16(Map(at)), 0x7777u) << at;
  // An unended list is refused when the image is checked.
  image.Word(list + 2 * (alder::kTileListMaxWords - 1), 0x300);
  EXPECT_NE(alder_program_image_fault(image.bytes.data()), nullptr);
}

// ---- Kind 21: the staff roll -----------------------------------------------------------------------

struct Roll {
  uint32_t slot;
  Roll() { slot = World::A(21, 0, 100, 100); }
  uint32_t State() const { return rd8(slot + kObjState); }
  uint32_t Sub() const { return rd8(slot + kObjSubState); }
  static uint32_t ScrollY() { return rd16(cpu.a5 + 0x802e); }
};

TEST(AlderStaffRoll, ARollOfOnlyTheEndWordClosesAtTheFirstStep) {
  World w;
  ImageCopy image;
  image.Word(image.Roll(), 0xffff);
  FillMap(0);
  Roll r;
  World::Frames(1);
  EXPECT_EQ(r.State(), 2u);
  EXPECT_EQ(alder_watch2[0], 1);
  EXPECT_EQ(rd8(r.slot + kObjVisible), 0u);
  const int frames = World::FramesUntil([&] { return r.State() == 4; }, 100);
  EXPECT_EQ(frames, 16);
  EXPECT_EQ(Roll::ScrollY(), 8u);
  // The closing picture enters 16 pixels below the 224-pixel screen.
  World::Frames(1);
  const uint32_t cell = Cell(128, 8 + 240);
  EXPECT_EQ(rd16(Map(cell)), 0x3c0u);
  EXPECT_EQ(rd16(Map(cell + 0x80 * 15 + 8)), 0x3efu);
  // 15 more steps of 16 frames, 121 frames of wait, then the roll ends,
  // clears the layer and frees itself.
  const int to_wait = World::FramesUntil([&] { return r.Sub() == 4; }, 1000);
  EXPECT_EQ(to_wait, 15 * 16);
  const int to_end = World::FramesUntil([&] { return r.State() == 6; }, 1000);
  EXPECT_EQ(to_end, 121);
  World::Frames(1);
  EXPECT_EQ(rd8(r.slot + kObjActive), 0u);
  EXPECT_EQ(alder_watch2[0], 0);
  EXPECT_EQ(Roll::ScrollY(), 0u);
  EXPECT_EQ(BlankRun(0), 0x1820u);
}

TEST(AlderStaffRoll, LinesAndGapsComeUpEveryEightPixels) {
  World w;
  ImageCopy image;
  const uint32_t roll = image.Roll();
  // A gap, a line of two blocks (attribute 6), an empty line, the end.
  const uint32_t words[] = {0x8000, 6, 0x300, 0x302, 0xffff, 7, 0xffff, 0xffff};
  for (uint32_t i = 0; i < 8; ++i) image.Word(roll + 2 * i, words[i]);
  FillMap(0);
  Roll r;
  World::Frames(1 + 16);  // the gap: nothing drawn, the band below blanked
  EXPECT_EQ(rd16(Map(Cell(0, 8 + 256))), kBlank);
  World::Frames(16);  // the line at (80, y + 240) with y = 16
  EXPECT_EQ(rd16(Map(Cell(80, 16 + 240))), 0x300u);
  EXPECT_EQ(rd16(Map(Cell(80, 16 + 240) + 2)), 6u);
  EXPECT_EQ(rd16(Map(Cell(104, 16 + 248))), 0x313u);
  EXPECT_EQ(r.State(), 2u);
  // A line of blocks takes two steps, the empty line two, then the end.
  EXPECT_EQ(World::FramesUntil([&] { return r.State() == 4; }, 200), 4 * 16);
  EXPECT_EQ(rd16(r.slot + 0x54), 6u);  // three lines taken
}

// A roll without its end word stops at the end of its 1440 bytes, and its
// endless line stays inside the map.
TEST(AlderStaffRoll, ARollWithoutItsEndStopsAtItsLastByte) {
  World w;
  ImageCopy image;
  for (uint32_t at = 0; at < alder::kStaffRollBytes; at += 2) image.Word(image.Roll() + at, 0x0007);
  image.Word(image.Roll() + alder::kStaffRollBytes, 0x0007);
  FillMap(0x7777);
  Roll r;
  EXPECT_GT(World::FramesUntil([&] { return r.State() == 4; }, 200), 0);
  for (uint32_t at = kMapBytes; at < kMapBytes + 0x100; at += 2) ASSERT_EQ(rd16(Map(at)), 0x7777u) << at;
}

// ---- Kind 60: banners -------------------------------------------------------------------------------

TEST(AlderBanners, BarsSweepTheEmblemWaitsAndTheHalvesMeet) {
  World w;
  const uint32_t bar = World::A(60, 0, 40, 136);
  World::Frames(1);
  const std::vector<uint32_t> bars = World::Live(kListA, 60);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(rd8(bar + kObjPriority), 0u);
  const uint32_t second = bars[0] == bar ? bars[1] : bars[0];
  EXPECT_EQ(rd8(second + kObjSubKind), 2u);
  EXPECT_EQ(rd8(second + kObjPriority), 2u);
  World::Frames(10);
  EXPECT_EQ(sx16(rd16(bar + kObjXInt)), 40 + 22);  // 2.25 pixels a frame
  World::Frames(50);
  EXPECT_EQ(rd8(bar + kObjActive), 0u);

  // The emblem stays hidden for its creator's frames, then shows for 50.
  const uint32_t emblem = World::A(60, 4, 384, 96);
  wr16(emblem + 0x20, 8);
  EXPECT_EQ(World::FramesUntil([&] { return rd8(emblem + kObjVisible) != 0; }, 20), 8);
  EXPECT_EQ(World::FramesUntil([&] { return rd8(emblem + kObjActive) == 0; }, 100), 50);

  // The left half writes the ending's text when it passes x 240.
  const uint32_t left = World::A(60, 8, 72, 136);
  wr16(left + kObjLink, alder_short_address(kSceneRecord));
  FillMap(0);
  World::FramesUntil([&] { return rd8(left + kObjSubState) == 2; }, 200);
  EXPECT_EQ(sx16(rd16(left + kObjXInt)), 244);
  EXPECT_NE(rd16(Map(0x798)), 0u);
  World::Frames(81);
  EXPECT_EQ(rd8(left + kObjSubState), 4u);
  wr8(cpu.a5 + kSceneRecord + kSceneSubState, 24);
  World::Frames(1);
  EXPECT_EQ(rd8(left + kObjActive), 0u);
}

// ---- Kind 62: the continue sequence ---------------------------------------------------------------

class Continue : public ::testing::Test {
 protected:
  void SetUp() override {
    sd_ = CSystemData::Acquire();
    sd_->play_state = CSystemData::kSinglePlayer;
    alder_continue_words[0] = alder_continue_words[1] = 0;
    alder_join_natives = AlderJoinNatives{};
    alder_game_frozen = 0;
    wr8(cpu.a5 + 0x82cc, 1);
    wr16(cpu.a5 + kGameState, 4);
    wr8(cpu.a5 + 0x8007, 10);
    cpu.a6 = cpu.a5 + kPlayFlow;
    wr8(cpu.a6 + kObjSubKind, 9);
    alder_spawn_a62();
    panel0_ = World::Live(kListA, 62).at(0);
  }
  void TearDown() override { CSystemData::Release(); }
  static std::vector<uint32_t> Panels() { return World::Live(kListA, 62); }
  static uint32_t Panel(uint32_t n) {
    for (uint32_t p : Panels())
      if (rd8(p + kObjSubKind) == n) return p;
    return 0;
  }
  static int32_t X(uint32_t p) { return sx16(rd16(p + kObjXInt)); }
  static int32_t Y(uint32_t p) { return sx16(rd16(p + kObjYInt)); }
  static void CountTo(uint32_t n) { wr8(cpu.a5 + 0x8007, n); }
  World w_;
  CSystemData* sd_ = nullptr;
  uint32_t panel0_ = 0;
};

TEST_F(Continue, PanelsComeInWhilePlayIsHeldAndWaitForTheCountdown) {
  EXPECT_EQ(rd8(cpu.a5 + kPlayFlow + kObjSubKind), 0u);  // the caller's record
  World::Frames(1);
  EXPECT_EQ(alder_lists_stop_flag, 1);
  World::Frames(4);
  EXPECT_EQ(rd16(panel0_ + kObjYInt), 256u);
  EXPECT_EQ(rd8(panel0_ + kObjPriority), 56u);
  // Panel 0 rises 4 pixels a frame to y 16, then holds until 6.
  World::FramesUntil([&] { return rd16(panel0_ + kObjYInt) == 16; }, 100);
  World::Frames(5);
  EXPECT_EQ(Panels().size(), 1u);
  CountTo(6);
  World::Frames(2);
  ASSERT_EQ(Panels().size(), 2u);
  // Panel 1 slides in from the left 4 pixels a frame and stops at 272.
  const uint32_t panel1 = Panel(1);
  const int32_t x1 = X(panel1);
  World::Frames(1);
  EXPECT_EQ(X(panel1), x1 + 4);
  EXPECT_EQ(World::FramesUntil([&] { return X(panel1) == 272; }, 200), (272 - x1) / 4 - 1);
  World::Frames(5);
  EXPECT_EQ(Panels().size(), 2u);
  CountTo(3);
  World::Frames(2);
  ASSERT_EQ(Panels().size(), 3u);
  CountTo(0);
  World::Frames(200);
  ASSERT_EQ(Panels().size(), 4u);
  const int32_t corners[4][2] = {{64, 16}, {272, 16}, {64, 128}, {272, 128}};
  for (uint32_t n = 0; n < 4; ++n) {
    EXPECT_EQ(X(Panel(n)), corners[n][0]) << n;
    EXPECT_EQ(Y(Panel(n)), corners[n][1]) << n;
    EXPECT_EQ(rd8(Panel(n) + kObjPriority), 56 + n) << n;
  }
  // Nothing else of list A runs meanwhile.
  EXPECT_EQ(alder_walk_flag, 1);
}

TEST_F(Continue, AContinueRequestEndsThePanelsExceptInWirelessPlay) {
  World::Frames(30);
  sd_->play_state = CSystemData::kNetRunning;
  alder_continue_words[0] = 1;
  World::Frames(30);
  EXPECT_EQ(Panels().size(), 1u);
  sd_->play_state = CSystemData::kSinglePlayer;
  World::Frames(1);
  EXPECT_TRUE(Panels().empty());
  EXPECT_EQ(rd8(cpu.a5 + kListA.free_count), kListA.slots);
}

// With no player left when the countdown ends, the panels fly out to the
// four corners, then play is released.
TEST_F(Continue, WithNoOnePlayingThePanelsFlyOut) {
  for (uint32_t p = 0; p < 2; ++p) wr8(kit::Record(p), 4);
  World::Frames(5);
  CountTo(0);
  World::Frames(400);
  ASSERT_EQ(Panels().size(), 4u);
  const uint32_t panel3 = Panel(3);
  // The countdown has ended.
  CountTo(0xff);
  alder_game_frozen = 1;
  EXPECT_GT(World::FramesUntil([&] { return X(panel0_) == 64 - 240; }, 100), 0);
  EXPECT_EQ(Y(panel0_), 16 - 240);
  // Panel 3 reaches the common wait a frame after the others.
  EXPECT_EQ(X(panel3), 272 + 236);
  EXPECT_EQ(Y(panel3), 128 + 236);
  EXPECT_EQ(alder_lists_stop_flag, 1);
  EXPECT_GT(World::FramesUntil([] { return Panels().empty(); }, 110), 100);
  EXPECT_EQ(alder_lists_stop_flag, 0);
  EXPECT_EQ(alder_enemy_shot_stop, 0);
}

// A player who plays on: the panels wait for a button (at most 20 frames),
// vanish, bring the scene's palette back and release play.
TEST_F(Continue, APlayerWhoPlaysOnEndsThePanelsWithAButton) {
  World::Frames(5);
  CountTo(0);
  World::Frames(400);
  wr16(cpu.a5 + kGameState, 3);
  wr8(cpu.a5 + 0x1e7, 0x10);
  World::Frames(3);
  for (uint32_t p : Panels()) EXPECT_EQ(rd8(p + kObjVisible), 0u);
  wr16(alder_palette_bank(2), 0x0123);
  World::Frames(5);
  EXPECT_EQ(rd16(alder_palette_bank(2)) & 0xf000, 0xf000u);
  World::Frames(8);
  EXPECT_EQ(alder_lists_stop_flag, 0);
  EXPECT_EQ(alder_game_frozen, 0);
}

TEST_F(Continue, NoPanelWithoutTheContinueAllowance) {
  wr8(cpu.a5 + 0x82cc, 0);
  alder_enemy_shot_stop = 5;
  World::Frames(1);
  EXPECT_TRUE(Panels().empty());
  EXPECT_EQ(alder_enemy_shot_stop, 0);
}

}  // namespace
