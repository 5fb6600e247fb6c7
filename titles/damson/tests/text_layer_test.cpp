// The text layer's list: what the coded text records write into it, and the
// palettes' colour-table ids.
#include <vector>

#include <gtest/gtest.h>

#include "platform/ptr32.h"
#include "titles/damson/draw/text_layer.h"

namespace {

// Every test works on the one global text_layer, so the fixture replaces it with a fresh one
// before each test; sprites, the dropped count and the changed flag never carry over.
class TextLayerTest : public ::testing::Test {
 protected:
  TextLayerTest() { text_layer = TextLayer{}; }
  static const TextSprite& At(int i) { return text_layer.sprites[i]; }
  // An entry counts as used when its page is nonzero, so a slot that was filled but left hidden
  // isn't counted.
  static int Used() {
    int n = 0;
    for (const TextSprite& s : text_layer.sprites) n += s.page != 0 ? 1 : 0;
    return n;
  }
};

constexpr uint8_t kFont = 0x1C;  // page bits of video memory (768, 256)
constexpr uint8_t kFontPage = 27;  // its texture page in DAMSON's grid

// The second run takes up at slot 12, where the first stopped. Its two blanks move x on by 8 each
// but take no slot, so 65 lands in slot 12 at x 36. The x of a run is stored high byte first:
// 0x01, 0x02 is 258.
TEST_F(TextLayerTest, RecordsWriteTheirRunsIntoConsecutiveSlots) {
  const std::vector<uint8_t> record = {
      10,                                          // first slot
      kFont, 12, 0x01, 0x02, 40, 13, 'H', 'I', 255,  // kind 0 at x 258, y 40, step 12, attribute 13
      0x40 | kFont, 8, 0, 20, 50, 0xC5, 96, 96, 65, 255,  // kind 1: blanks skipped, attribute bits 0-5
      0,                                           // the end
  };
  EXPECT_EQ(text_sprites_put(record.data(), 1), kFontPage);
  EXPECT_EQ(Used(), 3);
  EXPECT_EQ(At(10).x, 258);
  EXPECT_EQ(At(10).y, 256 - 40);
  EXPECT_EQ(At(10).code, 'H');
  EXPECT_EQ(At(10).attr, 13);
  EXPECT_EQ(At(10).page, kFontPage);
  EXPECT_EQ(At(11).x, 270);
  EXPECT_EQ(At(12).code, 65);
  EXPECT_EQ(At(12).x, 20 + 2 * 8) << "the one entry of 96, 96, 65 stands two steps right";
  // 0xC5 keeps only its low six bits here: 0xC5 & 0x3F is 5.
  EXPECT_EQ(At(12).attr, 5);
}

// A zero in place of a run's page byte ends the record, so the 'A' after it is never reached. With
// 0 as the second argument the characters still go into slots 3 and 4, but their page stays 0.
TEST_F(TextLayerTest, RecordsThatEndAtOnceOrAreHiddenDrawNothing) {
  const std::vector<uint8_t> empty = {3, 0, 12, 0, 0, 0, 0, 'A', 255, 0};
  text_sprites_put(empty.data(), 1);
  EXPECT_EQ(Used(), 0);
  const std::vector<uint8_t> kind2 = {3, 0x80 | kFont, 12, 0, 0, 0, 0, 'A', 255, 0};
  text_sprites_put(kind2.data(), 1);
  EXPECT_EQ(Used(), 0);
  const std::vector<uint8_t> hidden = {3, kFont, 12, 0, 0, 0, 0, 'A', 'B', 255, 0};
  text_sprites_put(hidden.data(), 0);
  EXPECT_EQ(Used(), 0);
  EXPECT_EQ(At(4).code, 'B') << "the slots are filled, not drawn";
}

// An attribute of 0xC3 is followed by a width and a height byte before the text. The styled call
// takes its attribute as an argument instead, so its record goes from y straight to the two sizes.
TEST_F(TextLayerTest, SizedGlyphsCarryTheirSizes) {
  const std::vector<uint8_t> record = {0, kFont, 20, 0, 0, 9, 0xC0 | 3, 2, 3, 'X', 255, 0};
  text_sprites_put(record.data(), 1);
  EXPECT_EQ(At(0).attr, 0xC3);
  EXPECT_EQ(At(0).w, 2);
  EXPECT_EQ(At(0).h, 3);
  const std::vector<uint8_t> styled = {5, kFont, 16, 0, 8, 9, 4, 5, 'Y', 'Z', 255, 0};
  text_sprites_put_styled(styled.data(), 0x80 | 7);
  EXPECT_EQ(At(6).x, 24);
  EXPECT_EQ(At(6).attr, 0x87);
  EXPECT_EQ(At(6).w, 4);
}

TEST_F(TextLayerTest, NothingIsWrittenPastTheLastEntry) {
  // 400 characters from slot 250: 350 reach the last entry, 50 are dropped.
  std::vector<uint8_t> record = {250, kFont, 1, 0, 0, 0, 0};
  record.insert(record.end(), 400, 'B');
  record.push_back(255);
  record.push_back(0);
  text_sprites_put(record.data(), 1);
  // The last character kept is the 350th, at 349 steps of 1 from x 0.
  EXPECT_EQ(At(kTextSprites - 1).code, 'B');
  EXPECT_EQ(At(kTextSprites - 1).x, 349);
  EXPECT_EQ(Used(), 350);
  EXPECT_EQ(text_layer.dropped, 50u);
}

// A segment is a page byte and its characters, with the length held in counts. The literals are
// split after \x1c because A, B and C are hex digits and would otherwise be read as part of the
// escape. The second segment starts at 30 + 2 * 12 = 54.
TEST_F(TextLayerTest, BlocksPutTheirSegmentsSideBySide) {
  const uint8_t* first = reinterpret_cast<const uint8_t*>("\x1c" "AB");
  const uint8_t* second = reinterpret_cast<const uint8_t*>("\x1c" "C");
  TextBlockRecord block{};
  block.first_slot = 100;
  block.x = 30;
  block.y = 60;
  block.segments[0] = pf::Addr32(first);
  block.segments[1] = pf::Addr32(second);
  block.counts[0] = 2;
  block.counts[1] = 1;
  text_block_put(&block, 0x45, 1);
  EXPECT_EQ(At(100).x, 30);
  EXPECT_EQ(At(101).x, 38) << "narrow: 8 apart";
  EXPECT_EQ(At(102).x, 54) << "the next segment 12 a character further";
  EXPECT_EQ(At(102).code, 'C');
  EXPECT_EQ(At(102).y, 256 - 60);
  EXPECT_EQ(At(102).page, kFontPage);
  EXPECT_EQ(At(102).attr, 0x45);
  EXPECT_EQ(Used(), 3);
  // A segment with no character writes nothing.
  text_line_put(0, 0, 200, 1, reinterpret_cast<const uint8_t*>("\x1c"), 0);
  EXPECT_EQ(Used(), 3);
}

TEST_F(TextLayerTest, ClearingTheUpperSlotsKeepsTheLowerOnes) {
  // Giving every entry a page makes Used() count exactly those that the clearing spares.
  for (TextSprite& s : text_layer.sprites) s.page = 1;
  text_sprites_clear_upper();
  EXPECT_EQ(Used(), kUpperTextSprites);
  EXPECT_EQ(At(219).page, 1);
  EXPECT_EQ(At(220).page, 0);
  // Only the full clear raises the changed flag; the partial one leaves it at 0.
  EXPECT_EQ(text_layer.changed, 0);
  text_sprites_clear();
  EXPECT_EQ(Used(), 0);
  EXPECT_EQ(text_layer.changed, 1);
}

TEST(PalClutId, GamePalettesLieInRows496To499) {
  const struct {
    int32_t base, palette, x, y;
  } cases[] = {
      {768, 0x13, 48, 497}, {768, 0x21, 16, 498}, {768, 0, 0, 496},
      {768, 15, 240, 496},  {768, 63, 240, 499},  {512, 3, 48, 494},
  };
  for (const auto& c : cases) {
    // An id counts 16-pixel steps along x and 16 ids a row, less 7840, which is 490 * 16. Palette
    // 0x13 is 19: column 3 (x 48) of the second row (497), so 497 * 16 + 3 - 7840 = 115.
    EXPECT_EQ(pal_clut_id(c.base, c.palette), c.y * 16 + c.x / 16 - 7840) << c.base << " " << c.palette;
  }
}

}  // namespace
