// ILEX's camera and map: a world of 4 x 4 screens whose every cell tells its
// world column and row (code and attribute), the camera's fill and follow
// checked against it over the view; the follow thresholds, the map events,
// the full redraw, the leaves' counters and the aiming.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/flow/stage_start.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexmap;
using namespace ilexcam;

constexpr uint32_t kPlayer = 0x0500;
constexpr int kScreens = 4;

// Bank n's byte at a window address.
void BankByte(int bank, uint32_t address, uint8_t v) { ilex_ram.banks[bank][address - 0x4000] = v; }
void BankWord(int bank, uint32_t address, uint32_t v) {
  BankByte(bank, address, uint8_t(v >> 8));
  BankByte(bank, address + 1, uint8_t(v));
}

class IlexMap : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
    // Screen m = 4r + c at rows and columns 0-3; every other map position
    // names screen 15. Each screen its own block set of 64 blocks, block i
    // the i-th of its column-major 8 x 8.
    for (uint32_t p = kWorld; p < kWorldEnd; ++p) BankByte(2, p, 15);
    for (int r = 0; r < kScreens; ++r)
      for (int c = 0; c < kScreens; ++c) BankByte(2, kWorld + 32 * r + c, uint8_t(4 * r + c));
    for (uint32_t m = 0; m < 16; ++m) {
      BankWord(2, kBlockSetBases + 2 * m, 512 * m);
      const int sc = int(m % 4), sr = int(m / 4);
      for (uint32_t i = 0; i < 64; ++i) {
        BankByte(0, 0x4000 + 64 * m + i, uint8_t(i));
        const int x = sc * 16 + int(i / 8) * 2, y = sr * 16 + int(i % 8) * 2;
        const uint32_t b = kBlocks + 512 * m + 8 * i;
        // c0 lower left, c1 upper left, c2 lower right, c3 upper right.
        const int cells[4][2] = {{x, y}, {x, y + 1}, {x + 1, y}, {x + 1, y + 1}};
        for (int k = 0; k < 4; ++k) {
          ilex_wr8(b + uint32_t(k), uint8_t(cells[k][0]));
          ilex_wr8(b + 4 + uint32_t(k), uint8_t(cells[k][1]));
        }
      }
    }
    ilex_wr16(kColumnDestinations, kRightCursor);
    ilex_wr16(kColumnDestinations + 2, kLeftCursor);
    ilex_wr16(kRowDestinations, kUpCursor);
    ilex_wr16(kRowDestinations + 2, kDownCursor);
    const uint16_t speeds[3][2] = {{0x0100, 0xFF00}, {0x0200, 0xFE00}, {0x0400, 0xFC00}};
    for (int k = 0; k < 3; ++k) {
      ilex_wr16(kSlowSpeeds + 4u * uint32_t(k), speeds[k][0]);
      ilex_wr16(kSlowSpeeds + 4u * uint32_t(k) + 2, speeds[k][1]);
    }
    SetLimits(0, 0x0300, 0x0300, 0);
  }
  static void SetLimits(uint32_t x_min, uint32_t x_max, uint32_t y_max, uint32_t y_min) {
    ilex_wr16(kXMin, x_min);
    ilex_wr16(kXMax, x_max);
    ilex_wr16(kYMax, y_max);
    ilex_wr16(kYMin, y_min);
  }
  // The camera started at `map_pos` and filled.
  static void Start(uint32_t map_pos) {
    ilex_wr16(kMapPos, map_pos);
    ilex_wr16(kMapCursor, map_pos - 0x4000);
    ilex_fill(kRecord, 32, 0);
    int frames = 0;
    while (ilex_camera_step() == 0 && ++frames < 100) {
    }
    ASSERT_EQ(frames, 36);
  }
  static void PlaceCamera(uint32_t x, uint32_t y) {
    ilex_wr16(kPlayer + 6, x + 128);
    ilex_wr16(kPlayer + 9, y + 142);
  }
  // Every cell of the view holds its world cell; the first that does not,
  // or "".
  static std::string ViewFault() {
    const int cx = ilex_rd16(kRecord + kX), cy = ilex_rd16(kRecord + kY);
    for (int wx = cx / 16; wx <= (cx + 255) / 16; ++wx) {
      for (int wy = (cy + 16) / 16; wy <= (cy + 239) / 16; ++wy) {
        const uint32_t cell = 0x2800 + 32 * uint32_t(wx & 31) + uint32_t((15 - wy) & 31);
        if (wx < 0 || wy < 0 || wx >= kScreens * 16 || wy >= kScreens * 16) continue;
        const int code = ilex_rd8(cell), attribute = ilex_rd8(cell + 0x400);
        if (code != (wx & 0xFF) || attribute != wy)
          return "camera " + std::to_string(cx) + "," + std::to_string(cy) + ": cell " + std::to_string(wx) + "," +
                 std::to_string(wy) + " holds " + std::to_string(code) + "," + std::to_string(attribute);
      }
    }
    return "";
  }
  // The camera following a player that moves by (dx, dy) a frame for n
  // frames, the view checked every frame.
  static std::string Follow(int dx, int dy, int n, bool airborne = false) {
    ilex_wr8(kAirborne, airborne ? 1 : 0);
    for (int i = 0; i < n; ++i) {
      ilex_wr16(kPlayer + 6, uint32_t(ilex_rd16(kPlayer + 6) + dx));
      ilex_wr16(kPlayer + 9, uint32_t(ilex_rd16(kPlayer + 9) + dy));
      ilex_camera_step();
      const std::string fault = ViewFault();
      if (!fault.empty()) return fault;
    }
    return "";
  }
};

TEST_F(IlexMap, TheFillDrawsTheViewAndTheFollowKeepsItWhicheverWayTheCameraGoes) {
  Start(0x4000);
  EXPECT_EQ(ilex_rd8(kRecord + kState), 1);
  EXPECT_EQ(ViewFault(), "");
  PlaceCamera(0, 0);
  EXPECT_EQ(Follow(3, 0, 250), "");   // right, across two screens
  EXPECT_EQ(Follow(0, 2, 200), "");   // up
  EXPECT_EQ(Follow(-3, 0, 120), "");  // left
  EXPECT_EQ(Follow(2, -2, 150), "");  // down and right
  EXPECT_EQ(Follow(-2, 2, 90), "");
}

TEST_F(IlexMap, TheCameraStartsAtItsMapPositionsScreen) {
  for (const auto& [map_pos, x, y] : std::vector<std::tuple<uint16_t, uint16_t, uint16_t>>{
           {0x400B, 0x0B00, 0x0000}, {0x415F, 0x1F00, 0x0A00}, {0x4021, 0x0100, 0x0100}}) {
    ilextest::ResetRings();
    ilex_wr16(kMapPos, map_pos);
    EXPECT_EQ(ilex_camera_start(), 0);
    EXPECT_EQ(ilex_rd16(kRecord + kX), x) << std::hex << map_pos;
    EXPECT_EQ(ilex_rd16(kRecord + kY), y) << std::hex << map_pos;
    const uint8_t counters[4] = {ilex_rd8(kRecord + 18), ilex_rd8(kRecord + 19), ilex_rd8(kRecord + 20),
                                 ilex_rd8(kRecord + 21)};
    EXPECT_EQ(std::vector<uint8_t>(counters, counters + 4), (std::vector<uint8_t>{1, 30, 1, 30}));
    EXPECT_EQ(ilex_rd16(kRecord + kVspeed), kSlowSpeeds);
    EXPECT_EQ(ilex_rd8(kRecord + kFillCount), 18);
    EXPECT_EQ(ilex_rd8(kRecord + kStep), 1);
    EXPECT_EQ(ilex_rd16(kServiceRing), 0x0600);
  }
}

TEST_F(IlexMap, AStartOnAnOddScreenFillsItsHalfOfTheLayer) {
  Start(0x4021);  // row 1, column 1
  EXPECT_EQ(ilex_rd16(kRecord + kX), 0x0100);
  EXPECT_EQ(ilex_rd16(kRecord + kY), 0x0100);
  EXPECT_EQ(ViewFault(), "");
  PlaceCamera(0x0100, 0x0100);
  EXPECT_EQ(Follow(-3, -2, 60), "");
}

// The follow's thresholds: 129 to the right moves the camera, 128 does not;
// a scroll down stops at 0. (A player below the camera, a negative
// distance, is taken unsigned and scrolls nothing.)
TEST_F(IlexMap, TheCameraFollowsPast128AndNeverGoesBelow0) {
  Start(0x4000);
  ilex_wr16(kRecord + kX, 0x0100);
  ilex_wr16(kPlayer + 9, 142);
  for (const auto& [d, x] : std::vector<std::pair<int, int>>{{128, 0x0100}, {129, 0x0101}}) {
    ilex_wr16(kRecord + kX, 0x0100);
    ilex_wr16(kPlayer + 6, uint32_t(0x0100 + d));
    ilex_camera_step();
    EXPECT_EQ(ilex_rd16(kRecord + kX), x) << d;
    EXPECT_EQ(ilex_rd16(kScrollX), x) << d;
  }
  SetLimits(0, 0x0300, 0x0300, 0xFF00);  // a y minimum below 0
  ilex_wr16(kRecord + kY, 1);
  ilex_wr8(kRecord + kY + 2, 0);
  ilex_wr16(kPlayer + 9, 100);
  for (int i = 0; i < 4; ++i) ilex_camera_step();
  EXPECT_EQ(ilex_rd16(kRecord + kY), 0);
  EXPECT_EQ(ilex_rd8(kScrollRegs + 2), 0);
  EXPECT_EQ(ilex_rd8(kScrollRegs + 3), 0);
}

// A column a 16-pixel line: one to the right over 16 pixels, one to the
// left going back; the right counter's low bits from 15 to 16 advance the
// map position and fire the map event, 16 to 17 do not.
TEST_F(IlexMap, SixteenPixelsDrawOneColumnAndANewScreenFiresItsEvent) {
  Start(0x4000);
  PlaceCamera(0, 0);
  const auto draws = [](int dx, int n) {
    int columns = 0;
    for (int i = 0; i < n; ++i) {
      const uint8_t parity = ilex_rd8(kRecord + kColParity);
      ilex_wr16(kPlayer + 6, uint32_t(ilex_rd16(kPlayer + 6) + dx));
      ilex_camera_step();
      columns += ilex_rd8(kRecord + kColParity) != parity;
    }
    return columns;
  };
  EXPECT_EQ(draws(1, 16), 1);
  EXPECT_EQ(draws(-1, 16), 1);
  ilex_wr8(kRecord + kRightCounter, 15);
  ilex_wr8(kEventRecord, 0);
  ilex_wr16(kMapCursor, 5);
  ilex_scroll_right_step(kHandle);
  EXPECT_EQ(ilex_rd16(kRecord + kNextMapPos), 0x4001);
  EXPECT_EQ(ilex_rd16(kMapCursor), 6);
  EXPECT_EQ(ilex_rd8(kEventRecord), 1);
  EXPECT_EQ(ilex_rd8(kEventRecord + 0x11), 1);
  ilex_wr8(kEventRecord, 0);
  ilex_scroll_right_step(kHandle);
  EXPECT_EQ(ilex_rd8(kRecord + kRightCounter), 17);
  EXPECT_EQ(ilex_rd8(kEventRecord), 0);
  EXPECT_EQ(ilex_rd16(kMapCursor), 6);
  // Column 31 moves to 0 of its row; rows wrap in bits 0-8.
  EXPECT_EQ(NextColumn(0x403F), 0x4020);
  EXPECT_EQ(PreviousColumn(0x4020), 0x403F);
  EXPECT_EQ(NextRow(0x41E5), 0x4005);
  EXPECT_EQ(PreviousRow(0x4005), 0x41E5);
}

// The event's palette request always; its sound only moving right or up
// or in place, and one of 0x80 or more only in place; a tune not above the
// last one is not queued again.
TEST_F(IlexMap, AMapEventsCodeOf0x90PlaysOnlyFromAnEventInPlace) {
  ilex_wr8(kInGame, 1);
  ilex_wr16(kMapCursor, 3);
  BankByte(2, kMapEvents + 12 + 1, 4);
  BankByte(2, kMapEvents + 12 + 2, 0x90);
  BankByte(2, kMapEvents + 12 + 3, 7);
  for (const auto& [direction, queued] : std::vector<std::pair<uint8_t, bool>>{{1, false}, {32, false}, {255, false}, {0, true}}) {
    ilextest::ResetRings();
    ilex_wr8(kLastMusic, 0);
    ilex_wr8(kPaletteRequest, 0);
    ilex_map_event(kHandle, direction);
    EXPECT_EQ(ilex_rd8(kPaletteRequest), 4) << int(direction);
    EXPECT_EQ(ilex_rd16(kSndWp) != kSoundRing, queued) << int(direction);
    EXPECT_EQ(ilex_rd8(kEventRecord + 0x10), 7);
    EXPECT_EQ(ilex_rd8(kEventRecord + 0x11), direction);
  }
  ilextest::ResetRings();
  ilex_map_event(kHandle, 0);  // last_music is 0x90 now
  EXPECT_EQ(ilex_rd16(kSndWp), kSoundRing);
}

// The full redraw: an even map position fills layer columns 0-15, an odd
// one 16-31; bit 5 the lower rows.
TEST_F(IlexMap, TheFullRedrawFillsTheQuarterOfItsScreen) {
  struct Case {
    uint16_t position;
    int column, row;  // a cell of the screen's quarter
    int wx, wy;       // the world cell it holds
  };
  for (const Case& c : {Case{0x4000, 0, 15, 0, 0}, Case{0x4001, 16, 15, 16, 0}, Case{0x4021, 16, 31, 16, 16},
                        Case{0x4022, 5, 16, 37, 31}}) {
    ilex_fill(0x2800, 0x800, 0xEE);
    ilex_wr16(kMapPos, c.position);
    ilex_draw_map_screens(0);
    const uint32_t cell = 0x2800 + 32 * uint32_t(c.column) + uint32_t(c.row);
    EXPECT_EQ(ilex_rd8(cell), c.wx) << std::hex << c.position;
    EXPECT_EQ(ilex_rd8(cell + 0x400), c.wy) << std::hex << c.position;
    EXPECT_EQ(ilex_rd8(kFrameBank), 1);
  }
}

// The direction code of the table the quotient picks, at the entry the
// signs pick; a low byte of 0 in |dx| takes q = b.
TEST_F(IlexMap, AimingPicksItsTableByTheQuotientAndItsEntryByTheSigns) {
  for (uint32_t t = 0; t < 5; ++t)
    for (uint32_t s = 0; s < 4; ++s) ilex_wr8(0x8EAF + 4 * t + s, uint8_t(0x10 * (t + 1) + s));
  constexpr uint32_t kEnemy = 0x0890;
  ilex_wr16(kEnemy - 16 + 6, 1000);
  ilex_wr16(kEnemy - 16 + 9, 500);
  struct Case {
    int dx, dy;
    uint32_t table, entry;
  };
  for (const Case& c : {Case{40, 0, 0x8EB3, 0}, Case{40, 15, 0x8EAF, 0}, Case{40, 50, 0x8EBF, 0},
                        Case{-40, 100, 0x8EB7, 1}, Case{10, -100, 0x8EBB, 2}, Case{-256, -3, 0x8EB7, 3},
                        Case{256, 9, 0x8EBB, 0}}) {
    ilex_wr16(kPlayerX, uint32_t(1000 + c.dx));
    ilex_wr16(kPlayerY, uint32_t(500 + c.dy));
    EXPECT_EQ(ilex_aim_at_player(kEnemy), ilex_rd8(c.table + c.entry)) << c.dx << "," << c.dy;
    EXPECT_EQ(ilex_rd16(0x00E2), uint32_t(std::abs(c.dx)));
    EXPECT_EQ(ilex_rd8(0x00E1), c.entry);
  }
}

}  // namespace
