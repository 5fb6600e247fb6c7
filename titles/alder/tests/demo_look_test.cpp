// The demo disc's look (tools/alder_data/game_look.h) against the program
// that shows it: the scenery keeps off the palettes the scene events
// animate, every stage-map entry names a drawn tile, and the sprite pages
// keep the art other builders drew while no tile shows its number.
#include <gtest/gtest.h>

#include <set>

#include "titles/alder/board/image_layout.h"
#include "titles/alder/tables/scene_event_data.h"
#include "tools/alder_data/game_look.h"

namespace {

using alder_data::GameArt;
using alder_data::Page;

constexpr int kSide = alder_data::kPageSide;

// Pixels of tile t (side x side) of a page, clear ones counted.
int ClearPixels(const Page& page, int t, int side) {
  const int per_row = kSide / side, x0 = (t % per_row) * side, y0 = (t / per_row) * side;
  int clear = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) clear += page[size_t(y0 + y) * kSide + size_t(x0 + x)] == 15;
  return clear;
}

TEST(DemoLook, SceneryKeepsOffTheAnimatedPalettes) {
  std::set<int> animated;
  for (uint32_t i = 0; i < alder_palette_anim_table_count; ++i)
    animated.insert(alder_palette_anim_tables[i].words[1] & 31);
  for (int layer : {2, 3}) {
    const int pages = layer == 2 ? alder_data::kLayer2PageCount : alder_data::kLayer3PageCount;
    const int side = layer == 2 ? 16 : 8;
    for (int p = 0; p < pages; ++p)
      for (int c = 0; c < side; ++c)
        for (int r = 0; r < side; ++r) {
          const int palette = GameArt().PageEntry(layer, p, c, r).attribute & 31;
          // The lightning flashes the sky's palettes 11 and 12 on purpose.
          if (layer == 3 && (palette == 11 || palette == 12)) continue;
          ASSERT_EQ(animated.count(palette), 0u)
              << "layer " << layer << " page " << p << " (" << c << ", " << r << ") uses animated palette " << palette;
        }
  }
}

// Layer 2 entries are blank (code 0) or name a tile with something drawn;
// layer 3 is the back of the picture, so its tiles have no clear pixel.
TEST(DemoLook, MapEntriesNameDrawnTiles) {
  const Page near = alder_data::GameScrollPage(alder_data::kNearSceneryPage);
  const Page far = alder_data::GameScrollPage(alder_data::kFarSceneryPage);
  int blank = 0, drawn = 0;
  for (int p = 0; p < alder_data::kLayer2PageCount; ++p)
    for (int c = 0; c < 16; ++c)
      for (int r = 0; r < 16; ++r) {
        const uint16_t code = GameArt().PageEntry(2, p, c, r).code;
        if (code == 0) {
          ++blank;
          continue;
        }
        ASSERT_EQ(code >> 8, alder_data::kNearSceneryPage - 16) << p;
        ASSERT_LT(ClearPixels(near, code & 0xff, 16), 256) << "layer-2 tile " << (code & 0xff) << " is empty";
        ++drawn;
      }
  EXPECT_GT(blank, 0);
  EXPECT_GT(drawn, blank / 4);
  for (int p = 0; p < alder_data::kLayer3PageCount; ++p)
    for (int c = 0; c < 8; ++c)
      for (int r = 0; r < 8; ++r) {
        const uint16_t code = GameArt().PageEntry(3, p, c, r).code;
        ASSERT_EQ(code >> 6, alder_data::kFarSceneryPage - 64) << p;
        ASSERT_EQ(ClearPixels(far, code & 63, 32), 0) << "layer-3 tile " << (code & 63) << " has holes";
      }
}

TEST(DemoLook, ObjectPagesKeepOtherArtAndShowNoNumbers) {
  const int first_enemy = int(alder::kSmallEnemyPage);
  for (int p : {1, 2, 3, 4, 5, 6, 7, first_enemy, first_enemy + 9, first_enemy + 16, 0x38, 0x39, 200}) {
    const Page plain = alder_data::ObjectPage(p), labelled = alder_data::LabelledObjectPage(p);
    const Page game = alder_data::GameObjectPage(p);
    for (int t = 0; t < 256; ++t) {
      bool other_art = false, same_as_label = true, kept = true;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const size_t i = size_t((t / 16) * 16 + y) * kSide + size_t((t % 16) * 16 + x);
          other_art = other_art || plain[i] != labelled[i];
          same_as_label = same_as_label && game[i] == labelled[i];
          kept = kept && game[i] == plain[i];
        }
      EXPECT_FALSE(same_as_label) << "page " << p << " tile " << t << " still shows its number";
      if (other_art) {
        EXPECT_TRUE(kept) << "page " << p << " tile " << t << ": another builder's art was drawn over";
      }
    }
  }
}

// Each stage has a sky of its own, and the ships' palettes tell the two
// players apart.
TEST(DemoLook, StagesAndPlayersHaveTheirOwnColours) {
  std::set<uint16_t> skies;
  for (int block = 0; block < 8; ++block) skies.insert(GameArt().SetColour(2, block, 11 * 16 + 5));
  EXPECT_EQ(skies.size(), 8u);
  for (int c = 3; c < 12; ++c) EXPECT_NE(alder_data::SpriteColour(2, c), alder_data::SpriteColour(12, c)) << c;
}

}  // namespace
