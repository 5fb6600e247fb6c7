// KAURI's object records and helpers: the sprite writers (the figure's
// three layouts and its hidden upper row, the pattern writer as both of its
// descriptions put it, writes that would leave the sprite table), the speed
// tables' telling rows, the velocity of a direction, the aim at a point.
#include <gtest/gtest.h>

#include "titles/kauri/tests/play_support.h"

namespace {

using namespace kauriplay;
using namespace kobj;

class KauriObjects : public KauriPlay {};

TEST_F(KauriObjects, AFigureTakesItsLayoutAndHidesItsUpperRowPast255) {
  struct Case {
    uint8_t layout, y;
    Sprite a, b, c;
  };
  const Case cases[] = {
      {0, 100, {1, 9, 60, 116}, {2, 9, 60, 100}, {3, 9, 0, 100}},
      {1, 100, {1, 9, 60, 116}, {2, 9, 52, 100}, {3, 9, 68, 100}},
      {2, 100, {1, 9, 52, 116}, {2, 9, 68, 116}, {3, 9, 60, 100}},
      {3, 100, {1, 9, 52, 116}, {2, 9, 68, 116}, {3, 9, 60, 100}},
      // y + 16 passes 255: the upper row is hidden, not wrapped.
      {0, 240, {1, 9, 0, 0}, {2, 9, 60, 240}, {3, 9, 0, 240}},
      {2, 245, {1, 9, 0, 5}, {2, 9, 0, 5}, {3, 9, 60, 245}},
      {1, 239, {1, 9, 60, 255}, {2, 9, 52, 239}, {3, 9, 68, 239}},
  };
  for (const Case& c : cases) {
    const KauriObject o = Place(0xE600, 60, c.y);
    o[kLayout] = c.layout;
    kauri_cur = o.at;
    kauri_spr = 0xFED8;
    const uint8_t tiles[4] = {0, 1, 2, 3};
    kauri_draw_figure(tiles, 9);
    EXPECT_EQ(SpriteAt(0xFED8), c.a) << int(c.layout) << " " << int(c.y);
    EXPECT_EQ(SpriteAt(0xFEDC), c.b) << int(c.layout) << " " << int(c.y);
    EXPECT_EQ(SpriteAt(0xFEE0), c.c) << int(c.layout) << " " << int(c.y);
  }
}

// One form adds the signed nibble x 16 to the 16-bit y of bytes 4 and 5;
// the other adds it to the 8-bit y and flips the ninth bit (bit 0 of +4)
// on a carry or a borrow. Both give every sprite here.
TEST_F(KauriObjects, APatternIsPlacedAsBothOfItsFormsSay) {
  struct Case {
    uint8_t x, y_high, y;
    uint8_t offsets[4];
  };
  const Case cases[] = {
      {100, 0, 120, {0x00, 0x01, 0x0F, 0x18}},  // up a row, down a row, down 8 rows
      {100, 0, 250, {0x01, 0x02, 0x07, 0x30}},  // y near 255: carries into the ninth bit
      {100, 0, 5, {0x0F, 0x0E, 0x08, 0xF0}},    // y near 0: borrows
      {240, 1, 10, {0x0F, 0x20, 0x01, 0x88}},   // already below the screen, x wraps
      {0, 1, 250, {0x01, 0x09, 0x0A, 0xC7}},
  };
  for (const Case& c : cases) {
    const KauriObject o = Place(0xE500, c.x, c.y);
    o[kXFraction] = c.y_high;
    const uint8_t pattern[] = {4, 64, c.offsets[0], 11, c.offsets[1], 12, c.offsets[2], 13, c.offsets[3], 14, 0xAA};
    kauri_cur = o.at;
    kauri_spr = 0xFE30;
    const uint8_t* after = kauri_put_pattern(pattern);
    EXPECT_EQ(after, pattern + 10);
    EXPECT_EQ(kauri_spr, 0xFE40u);
    for (int k = 0; k < 4; ++k) {
      const uint8_t off = c.offsets[k];
      const int s = (off & 15) >= 8 ? (off & 15) - 16 : off & 15;
      // The 16-bit form.
      const uint16_t v = uint16_t((c.y_high << 8 | c.y) + 16 * s);
      const Sprite wide{uint8_t(11 + k), uint8_t(64 + ((v >> 8) & 1)), uint8_t(c.x + (off & 0xF0)), uint8_t(v)};
      // The 8-bit form with the ninth bit flipped on a carry or a borrow.
      const int sum = c.y + 16 * s;
      const uint8_t ninth = uint8_t((c.y_high & 1) ^ ((sum < 0 || sum > 255) ? 1 : 0));
      const Sprite narrow{uint8_t(11 + k), uint8_t(64 + ninth), uint8_t(c.x + (off & 0xF0)),
                          uint8_t((c.y + 16 * (off & 0x0F)) & 0xFF)};
      EXPECT_EQ(wide, narrow) << "the forms agree";
      EXPECT_EQ(SpriteAt(0xFE30 + 4 * uint32_t(k)), wide) << int(c.y) << " pair " << k;
    }
  }
}

TEST_F(KauriObjects, SpriteWritesThatWouldLeaveTheTableAreDroppedAndCounted) {
  const KauriObject o = Place(0xE500, 50, 60);
  kauri_cur = o.at;
  kauri_spr = 0xFFF8;
  uint8_t pattern[2 + 2 * 6] = {6, 0};
  for (int k = 0; k < 6; ++k) pattern[2 + 2 * k] = 0, pattern[3 + 2 * k] = uint8_t(k);
  kauri_put_pattern(pattern);
  EXPECT_EQ(SpriteAt(0xFFF8), (Sprite{0, 0, 50, 60}));
  EXPECT_EQ(SpriteAt(0xFFFC), (Sprite{1, 0, 50, 60}));
  EXPECT_EQ(kauri_sprite_writes_dropped(), 4);
  EXPECT_EQ(kauri_spr, 0xFFF8u + 24);
  kauri_spr = 0xFDFC;
  kauri_put_sprite(0x0102);
  EXPECT_EQ(kauri_sprite_writes_dropped(), 5);
  EXPECT_EQ(arcade_byte(0xFDFC), 0) << "the work RAM below the table is not written";
}

TEST_F(KauriObjects, ASpriteByAngleAndASoldierRemoved) {
  uint16_t table[16];
  for (int k = 0; k < 16; ++k) table[k] = uint16_t(0x1000 | k);
  const KauriObject o = Place(0xE600, 70, 80);
  kauri_cur = o.at;
  kauri_spr = 0xFED8;
  kauri_put_sprite_by_angle(200, table);
  EXPECT_EQ(SpriteAt(0xFED8), (Sprite{25 % 16, 0x10, 70, 80}));
  arcade_byte(0xFEDE) = arcade_byte(0xFEE2) = 33;
  kauri_remove_soldier();
  EXPECT_EQ(o[kState], 0);
  EXPECT_EQ(o[kX], 0);
  for (const uint32_t at : {0xFED8u, 0xFEDCu, 0xFEE0u}) EXPECT_EQ(arcade_byte(at + 2), 0) << at;
}

TEST_F(KauriObjects, TheSpeedTablesFollowTheCosineWithTheirTellingRows) {
  const int rows[2][5] = {{200, 184, 141, 76, 9}, {666, 614, 470, 254, 32}};
  const int at[5] = {0, 8, 16, 24, 31};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(kauri::kSpeedTables[0][at[k]], rows[0][k]) << at[k];
    EXPECT_EQ(kauri::kSpeedTables[13][at[k]], rows[1][k]) << at[k];
  }
  const int full[14] = {200, 282, 307, 333, 359, 384, 410, 435, 460, 487, 512, 563, 614, 666};
  for (int k = 0; k < 14; ++k) EXPECT_EQ(kauri::kSpeedTables[k][0], full[k]) << k;
  EXPECT_EQ(kauri::kSpeedTables[5][16], 271) << "384 x cos 45 degrees, truncated";
}

TEST_F(KauriObjects, ADirectionGivesItsVelocity) {
  struct Case {
    uint8_t direction, speed;
    int16_t dx, dy;
  };
  const int16_t* t = kauri::kSpeedTables[13];
  const Case cases[] = {
      {0, 13, t[0], 0},        {255, 13, t[0], 0},     {127, 13, int16_t(-t[0]), 0}, {128, 13, int16_t(-t[0]), 0},
      {64, 13, 0, t[0]},       {63, 13, 0, t[0]},      {192, 13, 0, int16_t(-t[0])}, {191, 13, 0, int16_t(-t[0])},
      {32, 13, t[16], t[15]},  {96, 13, int16_t(-t[15]), t[16]},
      {160, 13, int16_t(-t[16]), int16_t(-t[15])},     {224, 13, t[15], int16_t(-t[16])},
      {2, 0, kauri::kSpeedTables[0][1], kauri::kSpeedTables[0][30]},
  };
  for (const Case& c : cases) {
    const KauriObject o = Place(0xE600, 0, 0);
    o[kDirection] = c.direction;
    o[kSpeed] = c.speed;
    kauri_cur = o.at;
    kauri_set_velocity();
    EXPECT_EQ(int16_t(o.Word(kVx)), c.dx) << int(c.direction);
    EXPECT_EQ(int16_t(o.Word(kVy)), c.dy) << int(c.direction);
  }
}

TEST_F(KauriObjects, TheAimAtAPointFollowsTheDistancesRatio) {
  struct Case {
    uint8_t ox, oy, px, py, angle;
  };
  const Case cases[] = {
      // The player's column and row, at any distance (and on the point itself).
      {100, 100, 100, 150, 64},  {100, 100, 100, 3, 192}, {100, 100, 100, 100, 64},
      {100, 100, 250, 100, 0},   {100, 100, 7, 100, 128},
      // Distances 3 and 6: Q = 128, r = 16.
      {100, 100, 106, 103, 16},  {100, 100, 103, 106, 48},  {100, 100, 94, 103, 112}, {100, 100, 97, 106, 80},
      {100, 100, 94, 97, 144},   {100, 100, 97, 94, 176},   {100, 100, 106, 97, 240}, {100, 100, 103, 94, 208},
      // The diagonals.
      {100, 100, 120, 120, 32},  {100, 100, 80, 120, 96},   {100, 100, 80, 80, 160},  {100, 100, 120, 80, 224},
  };
  for (const Case& c : cases) {
    arcade_byte(kplayer::kX) = c.px;
    arcade_byte(kplayer::kY) = c.py;
    const KauriObject o = Place(0xE600, c.ox, c.oy);
    kauri_cur = o.at;
    EXPECT_EQ(kauri_aim_at_player().angle, c.angle) << int(c.px) << "," << int(c.py);
  }
}

TEST_F(KauriObjects, StepsFollowTheScroll) {
  const KauriObject o = Place(0xE600, 100, 100);
  o.SetWord(kVx, uint16_t(-0x180));
  o.SetWord(kVy, 0x0040);
  kauri_cur = o.at;
  kauri_spr = 0xFED8;
  for (const uint8_t scrolled : {0, 1}) {
    o[kX] = 100, o[kXFraction] = 0, o[kY] = 100, o[kYFraction] = 0;
    arcade_byte(kscroll::kScrolled) = scrolled;
    kauri_candidate_step();
    EXPECT_EQ(o.Word(kCandX), 0x6280) << "98.5";
    EXPECT_EQ(o.Word(kCandY), uint16_t((100 - scrolled) * 256 + 0x40));
    o[kY] = 100;
    const uint16_t y = kauri_move_with_scroll();
    EXPECT_EQ(y, uint16_t((100 - scrolled) * 256 + 0x40));
    EXPECT_EQ(SpriteAt(0xFED8).x, 98);
    EXPECT_EQ(SpriteAt(0xFED8).y, uint8_t(100 - scrolled));
    o[kY] = 50, o[kCandY] = 51;
    kauri_follow_scroll();
    EXPECT_EQ(o[kY], 50 - scrolled);
    EXPECT_EQ(o[kCandY], 51 - scrolled);
  }
}

}  // namespace
