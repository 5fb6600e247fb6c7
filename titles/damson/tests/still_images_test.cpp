// The still images: the flip's angles and the centre of a turned glyph; a
// damaged or missing picture leaves everything as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/ptr32.h"
#include "titles/damson/palette.h"
#include "titles/damson/still_images.h"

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
