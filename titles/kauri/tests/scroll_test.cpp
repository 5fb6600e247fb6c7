// KAURI's scrolling and ground targets: the scroll's step and its posted
// band, the restart's five bands from the map, the map's bounded reads and
// their run-on from the first half into the second, the section tables, the
// ground test's bitmaps and mirror, the fire timers; the targets' placement,
// scrolling off, pair budget and the list when no record is free.
#include <gtest/gtest.h>

#include "titles/kauri/tests/play_support.h"

namespace {

using namespace kauriplay;
using namespace kscroll;
namespace course = kauri_course;

class KauriScroll : public KauriPlay {
 protected:
  static void FreeTargets() { std::memset(&arcade_byte(0xE800), 0, 0x120); }
  static uint16_t EntryPosition(int32_t k) {
    const uint8_t* e = kauri::kTargetPlacements[k];
    return uint16_t(e[3] << 8 | (e[2] & 0xF0));
  }
  static void ScrollAt(uint16_t position) {
    arcade_byte(kram::kScrollHigh) = uint8_t(position >> 8);
    arcade_byte(kram::kScrollLow) = uint8_t(position);
  }
  // The tile RAM's cell (row, column) against the map's block and pattern.
  static void ExpectRowsFromMap(uint16_t position, int32_t rows, int32_t map_at) {
    for (int32_t r = 0; r < rows; ++r) {
      for (int32_t c = 0; c < 16; ++c) {
        const int32_t block = kauri::kMapData[map_at + 4 * (r / 4) + c / 4];
        const uint8_t* p = kauri::kBlockPatterns[block];
        const uint32_t cell = 0xD800 + ((position / 16 + uint32_t(r)) % 32) * 32 + uint32_t(c);
        ASSERT_EQ(arcade_byte(cell), p[8 * (3 - r % 4) + 2 * (c % 4)]) << "row " << r << " cell " << c;
        ASSERT_EQ(arcade_byte(cell + 0x400), p[8 * (3 - r % 4) + 2 * (c % 4) + 1]) << "row " << r << " cell " << c;
      }
    }
  }
};

TEST_F(KauriScroll, WithoutSpeedNothingScrollsButTargetsArePlacedAndStepped) {
  AtPosition(0x0000);
  FreeTargets();
  kauri_target_list = 0;
  arcade_write_word(0, kSpeed);
  kauri_scroll_step();
  EXPECT_EQ(arcade_byte(kScrolled), 0);
  EXPECT_EQ(Target(0)[ktarget::kState], 255) << "placed";
  EXPECT_EQ(SpriteAt(0xFE30).tile, kauri::kTargetPlacements[0][1]) << "and drawn";
  // At the area's end the scroll stops and no target is placed or stepped.
  FreeTargets();
  kauri_target_list = 0;
  arcade_byte(0xFE30) = 0xAB;
  arcade_byte(kStopped) = 1;
  arcade_write_word(0x0100, kSpeed);
  kauri_scroll_step();
  EXPECT_EQ(arcade_byte(kScrolled), 0);
  EXPECT_EQ(Target(0)[ktarget::kState], 0);
  EXPECT_EQ(arcade_byte(0xFE30), 0xAB);
  EXPECT_EQ(kauri_target_list, 0);
}

TEST_F(KauriScroll, AScrolledLinePostsTheBandWhichTheMainLoopBuilds) {
  AtPosition(0x0800);
  arcade_write_word(0x0100, kSpeed);
  for (int k = 0; k < 63; ++k) kauri_scroll_step();
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(arcade_byte(kram::kSavedMapPosition), 0x3F) << "the position mirrored";
  const uint16_t band = uint16_t(arcade_byte(kBandWrite) << 8 | arcade_byte(kBandWrite + 1));
  kauri_scroll_step();
  EXPECT_EQ(arcade_byte(kScrolled), 1);
  EXPECT_EQ(Queued(), std::vector<uint16_t>{0x0600});
  EXPECT_EQ(uint16_t(arcade_byte(kBandWrite) << 8 | arcade_byte(kBandWrite + 1)), band) << "not built yet";
  main_loop_commands();
  EXPECT_EQ(uint16_t(arcade_byte(kBandWrite) << 8 | arcade_byte(kBandWrite + 1)), 0xF000 | ((band + 128) & 0x3FF));
  // The sixth band: the map's rows 20-23 from 0x0800.
  ExpectRowsFromMap(0x0800 + 320, 4, course::kStreamOffset + 0x80 + 20);
}

TEST_F(KauriScroll, ARestartBuildsFiveBandsFromTheMap) {
  for (const uint16_t position : {0x0000, 0x0800, 0x1C40, 0x4000, 0x5E40}) {
    kaurigame::ResetGame();
    AtPosition(position);
    EXPECT_EQ(arcade_byte(kBandsLeft), 171) << position;
    EXPECT_EQ(arcade_byte(kBandWrite), 0xF2) << position;
    EXPECT_EQ(arcade_byte(kBandWrite + 1), 0xE0) << position;
    const int32_t half = (position & 0x4000) ? course::kHalfBytes : 0;
    ExpectRowsFromMap(position, 20, half + course::kStreamOffset + (position / 16) % 1024);
    EXPECT_EQ(kauri_map_pointer, half + course::kStreamOffset + (position / 16) % 1024 + 20) << position;
  }
  EXPECT_EQ(kauri::course_misses(), 0);
}

TEST_F(KauriScroll, MapReadsRunOnIntoTheSecondHalfAndStopAtTheMapsEnd) {
  // Past the first half's stream the band reads the second half's
  // header and stream, as they lie.
  AtPosition(0x2340);
  ExpectRowsFromMap(0x2340, 20, course::kStreamOffset + 0x234);
  EXPECT_EQ(kauri::course_misses(), 0);
  // Far into the second half the reads leave the map: block 0, counted.
  AtPosition(0x7FC0);
  EXPECT_EQ(kauri::course_misses(), 20);
  for (uint32_t c = 0; c < 16; ++c) {
    EXPECT_EQ(arcade_byte(0xD800 + (0x7FC0 / 16 % 32) * 32 + c), kauri::kBlockPatterns[0][24 + 2 * (c % 4)]) << c;
  }
}

TEST_F(KauriScroll, BothSectionTablesLoadAsTheyAreMapped) {
  struct Case {
    uint8_t high, low, switch_byte;
    uint8_t f0, f1, f2, f4, f5, f7, f9, fa, ba, bb, fc;
  };
  const Case cases[] = {
      // First table, section 7 at its start: the squad parameters too.
      {0x07, 0x00, 0, 4, 76, 40, 5, 24, 240, 1, 0, 7, 0, 128},
      {0x07, 0x00, 8, 4, 60, 40, 5, 24, 240, 2, 0, 7, 0, 128},
      // Section 12 inside it: not the squad's.
      {0x0C, 0x40, 0, 4, 80, 35, 3, 27, 210, 2, 2, 0x55, 0x55, 0x55},
      // Second table, section 31 (and 0x5F: its low five bits).
      {0x5F, 0x00, 0, 8, 76, 14, 6, 22, 240, 2, 0, 0, 0, 128},
      {0x42, 0x00, 8, 4, 60, 14, 6, 26, 240, 3, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    arcade_byte(kMirrorHigh) = c.high;
    arcade_byte(kMirrorLow) = c.low;
    arcade_byte(kram::kAttractText) = c.switch_byte;
    for (const uint32_t a : {0xE0BAu, 0xE0BBu, 0xE0FCu}) arcade_byte(a) = 0x55;
    kauri_load_section_params();
    const uint8_t want[] = {c.f0, c.f1, c.f2, c.f2, c.f4, c.f5, c.f5, c.f7, c.f7, c.f9, c.fa};
    const uint32_t at[] = {0xE0F0, 0xE0F1, 0xE0F2, 0xE0F3, 0xE0F4, 0xE0F5, 0xE0F6, 0xE0F7, 0xE0F8, 0xE0F9, 0xE0FA};
    for (size_t k = 0; k < std::size(at); ++k) EXPECT_EQ(arcade_byte(at[k]), want[k]) << std::hex << at[k] << " " << int(c.high);
    EXPECT_EQ(arcade_byte(0xE0BA), c.ba) << int(c.high);
    EXPECT_EQ(arcade_byte(0xE0BB), c.bb) << int(c.high);
    EXPECT_EQ(arcade_byte(0xE0FC), c.fc) << int(c.high);
    EXPECT_EQ(arcade_byte(0xE0FB), c.high);
  }
}

TEST_F(KauriScroll, TheGroundTestReadsTheClassesBitmapMirroredOrNot) {
  std::memset(&arcade_byte(0xF800), 0, 0x400);
  arcade_byte(kBottomRow) = 0xF8;
  arcade_byte(kBottomRow + 1) = 0x00;
  // Row 2 (y 32-47), columns 5 and 6 (x' 80-111): the left-half class, then
  // the same mirrored; row 3, column 5: water in its top half.
  const uint8_t left_half = kauri::kTileClasses[26], water_top = kauri::kTileClasses[33];
  arcade_byte(0xF800 + 2 * 32 + 10) = left_half;
  arcade_byte(0xF800 + 2 * 32 + 12) = left_half;
  arcade_byte(0xF800 + 2 * 32 + 13) = 0x20;
  arcade_byte(0xF800 + 3 * 32 + 10) = water_top;
  struct Case {
    uint8_t pixels, x, y;
    bool blocked;
    uint8_t cls;
  };
  const Case cases[] = {
      {0, 73, 40, true, left_half},    // x' 80: the left half
      {0, 81, 40, false, left_half},   // x' 88: the right half
      {0, 89, 40, false, left_half},   // mirrored: x' 96 its left half is free
      {0, 97, 40, true, left_half},    // and x' 104 its right half is not
      {0, 73, 60, true, water_top},    // y' 60: the tile's top half
      {0, 73, 50, false, water_top},   // y' 50: its bottom half, the bit clear
      {6, 73, 44, false, water_top},   // the pixel counter's offset: y' 50
      {0, 73, 20, false, 0},           // class 0: free
  };
  for (const Case& c : cases) {
    arcade_byte(kPixels) = c.pixels;
    const KauriGround g = kauri_ground_test(c.x, c.y);
    EXPECT_EQ(g.blocked, c.blocked) << int(c.x) << "," << int(c.y);
    EXPECT_EQ(g.cls, c.cls) << int(c.x) << "," << int(c.y);
  }
}

TEST_F(KauriScroll, TheFireTimersCountDown) {
  arcade_byte(0xE0F3) = 2;
  arcade_byte(0xE0F6) = 1;
  arcade_byte(0xE0F8) = 2;
  for (int k = 0; k < 4; ++k) {
    arcade_byte(kram::kFrameCounter) = uint8_t(k);
    kauri_tick_fire_timers();
  }
  EXPECT_EQ(arcade_byte(0xE0F3), 0);
  EXPECT_EQ(arcade_byte(0xE0F6), 0);
  EXPECT_EQ(arcade_byte(0xE0F8), 0) << "on frames 0 and 2";
  arcade_byte(0xE0F8) = 2;
  arcade_byte(kram::kFrameCounter) = 1;
  kauri_tick_fire_timers();
  EXPECT_EQ(arcade_byte(0xE0F8), 2);
}

TEST_F(KauriScroll, ATargetStartsAtItsDistanceAheadOneAFrame) {
  // The list's two entries at one position come in two frames.
  int32_t twin = -1;
  for (int32_t k = 0; k + 1 < kauri::kPlacementCount - 1 && twin < 0; ++k) {
    if (EntryPosition(k) == EntryPosition(k + 1)) twin = k;
  }
  ASSERT_GE(twin, 0);
  const uint16_t at = EntryPosition(twin);
  struct Case {
    int32_t ahead;
    uint8_t y;
  };
  for (const Case c : {Case{0, 0}, Case{255, 255}, Case{100, 100}}) {
    FreeTargets();
    kauri_target_list = twin;
    ScrollAt(uint16_t(at - c.ahead));
    kauri_spawn_targets();
    EXPECT_EQ(Target(0)[ktarget::kY], c.y) << c.ahead;
    EXPECT_EQ(Target(0)[ktarget::kYHigh], 0);
    EXPECT_EQ(Target(0)[ktarget::kX], kauri::kTargetPlacements[twin][0]);
    EXPECT_EQ(Target(1)[ktarget::kState], 0) << "one a frame";
    kauri_spawn_targets();
    EXPECT_EQ(Target(1)[ktarget::kState], 255) << "the next frame";
    EXPECT_EQ(Target(1)[ktarget::kX], kauri::kTargetPlacements[twin + 1][0]);
  }
  // 256 ahead: not yet; behind: passed over.
  FreeTargets();
  kauri_target_list = twin;
  ScrollAt(uint16_t(at - 256));
  kauri_spawn_targets();
  EXPECT_EQ(Target(0)[ktarget::kState], 0);
  ScrollAt(uint16_t(at + 1));
  kauri_spawn_targets();
  EXPECT_GE(kauri_target_list, twin + 2) << "the two behind passed over";
}

TEST_F(KauriScroll, ATargetThirtyTwoBelowIsDrawnAndOneMoreIsFreed) {
  arcade_byte(kScrolled) = 1;
  const KauriObject t = StandingTarget(0, 40, 0xE1, 0);
  t[ktarget::kYHigh] = 0xFF;
  kauri_step_targets();
  EXPECT_EQ(t[ktarget::kState], 255);
  EXPECT_EQ(t.Word(ktarget::kYHigh), 0xFFE0);
  EXPECT_EQ(SpriteAt(0xFE30), (Sprite{10, 177, 40, 0xE0})) << "the ninth bit from +4";
  EXPECT_EQ(SpriteAt(0xFE38), (Sprite{2, 177, 40, 0xF0}));
  kauri_step_targets();
  EXPECT_EQ(t[ktarget::kState], 0);
  EXPECT_EQ(SpriteAt(0xFE30).x, 0) << "its pairs hidden";
}

TEST_F(KauriScroll, TheBudgetOfEighteenPairsEndsTheStep) {
  for (uint32_t k = 0; k < 12; ++k) StandingTarget(k, uint8_t(16 + 16 * k), 100, 0);
  arcade_byte(kScrolled) = 1;
  kauri_step_targets();
  for (uint32_t k = 0; k < 9; ++k) {
    EXPECT_EQ(Target(k)[ktarget::kY], 99) << k;
    EXPECT_EQ(SpriteAt(0xFE30 + 16 * k).x, uint8_t(16 + 16 * k)) << k;
  }
  for (uint32_t k = 9; k < 12; ++k) EXPECT_EQ(Target(k)[ktarget::kY], 100) << "neither scrolled nor drawn: " << k;
  EXPECT_EQ(arcade_byte(0xFEC0), 0) << "past the pairs";
  // Three targets: the other pairs are hidden; past sub-mode 4 the pairs
  // start at 0xFEAC.
  for (uint32_t k = 3; k < 12; ++k) Target(k)[ktarget::kState] = 0;
  kauri_step_targets();
  EXPECT_EQ(arcade_byte(0xFE30 + 6 * 8 + 2), 0);
  EXPECT_EQ(arcade_byte(0xFE30 + 17 * 8 + 6), 0);
  arcade_byte(kram::kSubMode) = 6;
  kauri_step_targets();
  EXPECT_EQ(SpriteAt(0xFEAC).x, 16);
}

TEST_F(KauriScroll, WithNoRecordFreeTheEntryWaitsUntilItFallsBehind) {
  for (uint32_t k = 0; k < 9; ++k) StandingTarget(k, 20, 100, 1);
  const uint16_t at = EntryPosition(0);
  kauri_target_list = 0;
  ScrollAt(uint16_t(at - 10));
  kauri_spawn_targets();
  EXPECT_EQ(kauri_target_list, 0);
  for (uint32_t k = 9; k < 18; ++k) EXPECT_EQ(Target(k)[ktarget::kState], 0) << "never filled: " << k;
  Target(4)[ktarget::kState] = 0;
  kauri_spawn_targets();
  EXPECT_EQ(kauri_target_list, 1);
  EXPECT_EQ(Target(4)[ktarget::kState], 255);
  Target(4)[ktarget::kState] = 255;
  kauri_target_list = 0;
  ScrollAt(uint16_t(at + 1));
  kauri_spawn_targets();
  EXPECT_GE(kauri_target_list, 1) << "passed over";
}

TEST_F(KauriScroll, StruckTargetsPayAndFallToDebris) {
  const KauriObject t = StandingTarget(0, 100, 120, 0);
  t[ktarget::kState] = 63;
  kauri_step_targets();
  EXPECT_EQ(t[ktarget::kState], 16);
  EXPECT_EQ(Queued(), std::vector<uint16_t>{0x0502});
  Unlock(0, true);
  t[ktarget::kState] = 63;
  kauri_step_targets();
  EXPECT_EQ(Queued().back(), 0x0518) << "doubled";
  kauri_step_targets();
  EXPECT_EQ(t[ktarget::kState], 15);
  EXPECT_EQ(SpriteAt(0xFE30), (Sprite{20, 176, 83, 139}));
  EXPECT_EQ(SpriteAt(0xFE34), (Sprite{20, 184, 123, 139}));
  EXPECT_EQ(SpriteAt(0xFE38), (Sprite{27, 176, 83, 118}));
  int32_t frames = 1;
  while (t[ktarget::kState] != 0) {
    kauri_step_targets();
    ++frames;
  }
  EXPECT_EQ(frames, 16);
  EXPECT_EQ(SpriteAt(0xFE30).tile, 21) << "the smaller debris last";
}

}  // namespace
