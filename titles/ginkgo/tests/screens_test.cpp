// GINKGO's 12-pixel menu font mapping, character by character ("abi"
// among them: 41, 121, 42).
#include <gtest/gtest.h>

#include "titles/ginkgo/screens/menu_text.h"

namespace {

TEST(GinkgoMenuText, EachCharacterTakesItsGlyph) {
  const struct {
    int32_t ch, glyph;
  } cases[] = {{'A', 0},   {'Z', 25},  {'?', 26},  {'-', 27},  {'.', 28},  {'0', 30},  {'9', 39},
               {'@', 40},  {'k', 40},  {'a', 41},  {'i', 42},  {'b', 121}, {'h', 127}, {'j', 129},
               {'l', 131}, {126, 149}, {127, 150}, {128, 151}, {138, 161}, {139, 139}, {'!', '!'}};
  for (const auto& c : cases) EXPECT_EQ(ginkgo_menu_glyph12(c.ch), c.glyph) << c.ch;
}

}  // namespace
