// The player's pictures of ours (bank slot 0's sets from kHeroSetBase on):
// every frame of the frame sets and lists names one of them, the program
// data image carries them, and a golden contact sheet of all of them in
// the hero's palette, for a person to read the poses
// (tests/goldens/cedar_hero_poses.png; CEDAR_GOLDEN_UPDATE=1 writes it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden.h"
#include "titles/cedar/data/hero_frames.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/machine/disc_layout.h"
#include "tools/cedar_data/cedar_data.h"

namespace {

namespace cp = cedar_players;

// The set word of each 16-byte frame entry of a list.
template <size_t N>
std::vector<int> Sets(const std::array<uint8_t, N>& list) {
  std::vector<int> v;
  for (size_t e = 0; e < N; e += 16) v.push_back(list[e + 12] | list[e + 13] << 8);
  return v;
}

TEST(CedarHeroPoses, EveryFrameNamesOneOfTheHerosPicturesAndEachBlockItsLook) {
  const auto in_range = [](int set) { return set >= cp::kHeroSetBase && set < cp::kHeroSetBase + cp::kHeroSets; };
  const std::vector<int> blocks = Sets(cp::cedar_hero_frame_sets);
  ASSERT_EQ(blocks.size(), size_t(cp::kHeroFrameSets * cp::kHeroSetBytes / 16));
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    // Block b shows look b's poses: standing first, the walk's four.
    const int b = int(i / (cp::kHeroSetBytes / 16)), first = cp::HeroBlockSet(b, 0);
    EXPECT_GE(blocks[i], first);
    EXPECT_LT(blocks[i], first + cp::kHeroBlockPoses);
  }
  EXPECT_EQ(blocks[0], cp::HeroBlockSet(0, cp::kPoseStand));
  EXPECT_EQ(blocks[cp::kHeroSetBytes / 16 * 2 + 9], cp::HeroBlockSet(2, cp::kPoseJumpUp)) << "+144, the upright jump";
  for (const std::vector<int>& list :
       {Sets(cp::cedar_hero_hit_list), Sets(cp::cedar_hero_dying_list), Sets(cp::cedar_hero_clear_pose[0]),
        Sets(cp::cedar_hero_clear_pose[1]), Sets(cp::cedar_hero_morph_stand), Sets(cp::cedar_hero_morph_walk),
        Sets(cp::cedar_hero_morph_air), Sets(cp::cedar_hero_special_pose), Sets(cp::cedar_hero_item_pose)})
    for (int set : list) EXPECT_TRUE(in_range(set)) << set;
  // The ten dying frames each their own picture.
  const std::vector<int> dying = Sets(cp::cedar_hero_dying_list);
  for (int k = 0; k < cp::kHeroDyingFrames; ++k) EXPECT_EQ(dying[size_t(k)], cp::HeroSharedSet(cp::kPoseDying0 + k));
  // The A banks' table has an entry for each.
  const std::vector<uint8_t> image = cedardata::ProgramDataFile(cedardata::Look::kGame);
  const size_t table = kCedarRomTableOffsets[kRomBanksA] - kCedarProgramData;
  const int entries = image[table + 2] | image[table + 3] << 8;
  EXPECT_EQ(entries, cp::kHeroSetBase + cp::kHeroSets);
}

TEST(CedarHeroPoses, AContactSheetOfEveryPoseInTheHerosPalette) {
  const std::vector<uint8_t> palettes = cedardata::StandinPalettes(cedardata::Look::kGame);
  // Palette kPalHero of group 0: 16 words, 4 bits a component.
  uint32_t colour[16];
  for (int i = 0; i < 16; ++i) {
    const size_t at = size_t(cedar_walk::kPalHero * 16 + i) * 2;
    const uint16_t w = uint16_t(palettes[at] | palettes[at + 1] << 8);
    colour[i] = 0xff000000u | ((w & 15u) * 17u) << 16 | ((w >> 4 & 15u) * 17u) << 8 | ((w >> 8 & 15u) * 17u);
  }
  constexpr int kCell = 50, kColumns = 16, kRows = (cp::kHeroSets + kColumns - 1) / kColumns;
  constexpr int kW = kCell * kColumns, kH = kCell * kRows;
  std::vector<uint32_t> sheet(size_t(kW * kH), 0xff604838u);
  for (int k = 0; k < cp::kHeroSets; ++k) {
    const pixelart::Picture p = cedardata::HeroPicture(cp::kHeroSetBase + k);
    ASSERT_EQ(p.w, 48);
    ASSERT_EQ(p.h, 48);
    const int ox = k % kColumns * kCell + 1, oy = k / kColumns * kCell + 1;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        const uint8_t c = p.Get(x, y);
        // The picture's cell lighter, its bottom centre marked: his place.
        uint32_t rgba = (x == 24 || y == 47) ? 0xff8a7060u : 0xffa08a78u;
        if (c != pixelart::kClear && c != 0) rgba = colour[c];
        sheet[size_t((oy + y) * kW + ox + x)] = rgba;
      }
  }
  testsupport::CheckGoldenPng(std::string(CEDAR_GOLDEN_DIR) + "/../../../tests/goldens/cedar_hero_poses.png",
                              "CEDAR_GOLDEN_UPDATE", kW, kH, sheet, sheet);
}

}  // namespace
