// The still images: the flip's angles and the centre of a turned glyph; a
// damaged or missing picture leaves everything as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/ptr32.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/still_images.h"

namespace {

TEST(StillImages, DegreesToAngles) {
  for (const auto& [deg, want] : {std::pair{0, 0}, {90, 1023}, {92, 1046}, {180, 2047}, {360, 4095}, {-2, 4074}}) {
    EXPECT_EQ(deg_to_angle(deg), want) << deg;
  }
}

TEST(StillImages, AGlyphsCentreStaysWhereItIs) {
  for (const int32_t turn : {0, deg_to_angle(30), deg_to_angle(90)}) {
    int32_t x = 100, y = 50;
    point_rotate_project(&x, &y, RotateProject{100, 50, 0, turn, turn, turn});
    EXPECT_EQ(x, 100) << turn;
    EXPECT_EQ(y, 50) << turn;
  }
}

// The trigonometry reads its angles as radians x 4096 and each step keeps
// only 12 bits of them, so a point below or left of the centre moves even
// with no turn at all: the glyphs' flip is the game's own look.
TEST(StillImages, PointsTurnAndProjectAsTheGameDoes) {
  struct Case {
    int32_t x, y;
    RotateProject r;
    int32_t want_x, want_y;
  };
  const Case cases[] = {
      {110, 50, {100, 50, 0, 0, 0, 0}, 110, 50},
      {100, 60, {100, 50, 0, 0, 0, 0}, 107, 51},
      {92, 42, {100, 50, 0, 0, 0, 0}, 107, 52},
      {116, 58, {100, 50, 0, 0, deg_to_angle(90), 0}, 113, 50},
      {116, 58, {100, 50, 0, 0, deg_to_angle(45), 0}, 113, 51},
      {84, 42, {100, 50, 0, 0, deg_to_angle(30), 0}, 114, 50},
      {116, 66, {100, 50, 20, deg_to_angle(10), deg_to_angle(20), deg_to_angle(5)}, 122, 58},
  };
  for (const Case& c : cases) {
    int32_t x = c.x, y = c.y;
    point_rotate_project(&x, &y, c.r);
    EXPECT_EQ(x, c.want_x) << c.x << "," << c.y << " B " << c.r.b;
    EXPECT_EQ(y, c.want_y) << c.x << "," << c.y << " B " << c.r.b;
  }
}

TEST(StillImages, ADamagedPictureChangesNothing) {
  static uint8_t buffer[64];
  std::memset(buffer, 0xEE, sizeof buffer);
  still_rects[0] = StillRect{1, 0, 384, 0, 0, 0, 256, 240};
  const StillRect before = still_rects[0];
  const uint16_t colour = palettes.source.bank(1)[0];
  const uint8_t changed = palettes.changed;
  // Bit 30: the bytes are already in memory, and they are no picture.
  still_image_load("UI_0000.TIM", pf::Addr32(buffer) | (1u << 30), 640, 0, 1);
  EXPECT_EQ(std::memcmp(&still_rects[0], &before, sizeof before), 0);
  EXPECT_EQ(palettes.source.bank(1)[0], colour);
  EXPECT_EQ(palettes.changed, changed);
}

}  // namespace
