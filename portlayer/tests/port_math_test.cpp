// The TIM description and the fixed-point trigonometry of the port titles.
#include <vector>

#include <gtest/gtest.h>

#include "portlayer/port_math.h"
#include "tools/timwrite/timwrite.h"

namespace {

// Both blocks start with a 12-byte head, a length word and a rectangle. The 16 colours make the
// table block 12 + 32 = 44 bytes, and the 2 by 3 pixels make the image block 12 + 12 = 24. The
// offsets in the tests below depend on these sizes.
timwrite::Image SmallTim(int mode, bool with_clut) {
  timwrite::Image t;
  t.mode = uint32_t(mode);
  t.has_clut = with_clut;
  t.clut_rect = {0, 490, 16, 1};
  t.colours.assign(16, 0x7FFF);
  t.rect = {64, 0, 2, 3};
  t.pixels.assign(2 * 3, 0x1111);
  return t;
}

TEST(TimParse, DescribesTimsWithAndWithoutATable) {
  const struct {
    int mode;
    bool with_clut;
    uint32_t described_mode;
    size_t image_at;  // from the flags word
  } cases[] = {
      {0, true, 8, 4 + 44 + 4},
      {1, true, 9, 4 + 44 + 4},
      {2, false, 2, 4 + 4},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> file = timwrite::Encode(SmallTim(c.mode, c.with_clut));
    const uint8_t* flags = file.data() + 4;
    TimDescription d;
    ASSERT_EQ(tim_parse(flags, uint32_t(file.size() - 4), &d), 0) << c.mode;
    EXPECT_EQ(d.mode, c.described_mode);
    EXPECT_EQ(d.image.x, 64);
    EXPECT_EQ(d.image.h, 3);
    EXPECT_EQ(d.pixels.get(), flags + c.image_at + 8);
    if (c.with_clut) {
      EXPECT_EQ(d.clut.y, 490);
      // The flags word, the table's length word and its rectangle come first: 4 + 4 + 8 = 16.
      EXPECT_EQ(d.colours.get(), flags + 16);
    } else {
      EXPECT_EQ(d.clut.w, 0);
      EXPECT_EQ(d.colours.get(), nullptr);
    }
  }
}

TEST(TimParse, RefusesATimThatDoesNotFitItsBufferOrItsLengths) {
  const std::vector<uint8_t> good = timwrite::Encode(SmallTim(0, true));
  auto parse = [](std::vector<uint8_t> file, size_t cut) {
    TimDescription d{};
    // 77 is a mark that must survive a refusal, so a parse that fails halfway may not have stored
    // the mode already.
    d.mode = 77;
    const int32_t r = tim_parse(file.data() + 4, uint32_t(file.size() - 4 - cut), &d);
    EXPECT_EQ(d.mode, r == 0 ? 8u : 77u) << "a refused TIM describes nothing";
    return r;
  };
  // Offsets count from the start of the file: the table block is at 8 and the image block at 8 +
  // 44 = 52. Each case spoils one byte of a fresh copy, so only one rule is broken at a time.
  auto with = [&](size_t at, uint8_t v) {
    std::vector<uint8_t> f = good;
    f[at] = v;
    return f;
  };
  EXPECT_EQ(parse(good, 0), 0);
  EXPECT_EQ(parse(good, 1), -1);                // the pixels cut short
  EXPECT_EQ(parse(with(8, 0xF0), 0), -1);       // a table block longer than the file
  EXPECT_EQ(parse(with(8, 10), 0), -1);         // shorter than its head
  EXPECT_EQ(parse(with(8 + 44, 13), 0), -1);    // an image block too short for its rectangle
  EXPECT_EQ(parse(with(8 + 44 + 9, 0xFF), 0), -1);  // a negative width
  EXPECT_EQ(parse(with(16, 17), 0), -1);        // a table of 17 colours in a block of 16
  // Past the first four bytes only two are left, less than the flags word itself.
  std::vector<uint8_t> tiny = {0x10, 0, 0, 0, 8, 0};
  EXPECT_EQ(parse(tiny, 0), -1);
}

// Angles are radians times 4096 and results are cut toward zero, not rounded: a quarter turn is
// 6433.98 and reads 6433, and the sine of 6434 falls just short of 4096 and reads 4095.
TEST(PortMath, FixedPointAnglesAsTheGameReadsThem) {
  const struct {
    int32_t got, want;
    const char* what;
  } cases[] = {
      {math_ratan2(4096, 0), 6433, "ratan2(4096, 0)"},
      {math_ratan2(-4096, 0), -6433, "ratan2(-4096, 0)"},
      {math_ratan2(0, -4096), 12867, "ratan2(0, -4096)"},
      {math_ratan2(3, 3), 3216, "ratan2(3, 3)"},
      {math_ratan2(0, 0), 0, "ratan2(0, 0): no direction"},
      // rsin gives the cosine, rcos the sine.
      {math_rsin(0), 4096, "rsin(0)"},
      {math_rcos(0), 0, "rcos(0)"},
      {math_rcos(6434), 4095, "rcos(6434)"},
      {math_rsin(6434), 0, "rsin(6434)"},
      {math_rcos(-6434), -4095, "rcos(-6434)"},
      {math_rsin(12868), -4095, "rsin(12868)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

}  // namespace
