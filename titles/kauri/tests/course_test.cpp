// KAURI's course as the program compiles it in and as kauri_data checks it:
// the tables as the game gives them (the restart and area-start positions,
// the pictures of the play's figures), the course's own rules (every area
// ending at its gate, water and pits and both target shapes present, the
// road open at each restart), and the builder refusing a course that breaks
// the layout.
#include <gtest/gtest.h>

#include <set>

#include "titles/kauri/data/play_data.h"
#include "tools/kauri_data/play_art.h"

namespace {

namespace course = kauri_course;

TEST(KauriCourse, TheTablesAreTheGamesOwn) {
  const uint16_t restarts[40] = {
      0x0000, 0x0180, 0x0300, 0x0300, 0x04C0, 0x0640, 0x0800, 0x0980, 0x0AC0, 0x0C80, 0x0E00, 0x1000, 0x11C0, 0x1480,
      0x1600, 0x1800, 0x1980, 0x1B40, 0x1D40, 0x1E40, 0x4000, 0x41C0, 0x4300, 0x4480, 0x45C0, 0x4800, 0x4980, 0x4B00,
      0x4C80, 0x4DC0, 0x5000, 0x51C0, 0x52C0, 0x5480, 0x5640, 0x5800, 0x5900, 0x5AC0, 0x5CC0, 0x5E40};
  for (int k = 0; k < 40; ++k) EXPECT_EQ(kauri::kRestartTable[k], restarts[k]) << k;
  const uint8_t starts[8] = {0x00, 0x08, 0x10, 0x18, 0x40, 0x48, 0x50, 0x58};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(kauri::kAreaStarts[k], starts[k]) << k;
  // The walk's telling rows and the mirrored facings' attribute.
  const uint8_t right[3][4] = {{1, 0, 8, 9}, {1, 1, 16, 17}, {1, 2, 24, 25}};
  const uint8_t up[3][4] = {{0, 5, 13, 0}, {0, 6, 14, 0}, {0, 7, 15, 0}};
  const uint8_t down[3][4] = {{0, 32, 40, 0}, {0, 33, 41, 0}, {0, 34, 42, 0}};
  for (int f = 0; f < 3; ++f) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(kauri::kWalkFigures[0][f][k], right[f][k]);
      EXPECT_EQ(kauri::kWalkFigures[4][f][k], up[f][k]);
      EXPECT_EQ(kauri::kWalkFigures[12][f][k], down[f][k]);
    }
  }
  for (int f = 0; f < 16; ++f) EXPECT_EQ(kauri::kWalkAttributes[f], f >= 5 && f <= 11 ? 8 : 0) << f;
  // Left mirrors right, its lower pair swapped.
  EXPECT_EQ(kauri::kWalkFigures[8][0][2], 9);
  EXPECT_EQ(kauri::kWalkFigures[8][0][3], 8);
}

TEST(KauriCourse, EveryAreaEndsAtItsGateWithWaterPitsAndTargetsOnTheWay) {
  std::set<uint8_t> classes;
  for (int area = 0; area < course::kAreas; ++area) {
    const int half = area < 4 ? 0 : course::kHalfBytes;
    const int first = half + course::kStreamOffset + (area % 4) * course::kAreaBlocks;
    for (int b = 0; b < course::kAreaBlocks; ++b) {
      const uint8_t* p = kauri::kBlockPatterns[kauri::kMapData[first + b]];
      for (int c = 0; c < 16; ++c) classes.insert(kauri::kTileClasses[p[2 * c] + 256 * (p[2 * c + 1] >> 6)]);
    }
    // The last band: a wall across with the gateway in cells 7 and 8.
    const int gate = first + course::kAreaBlocks - 4;
    for (int c = 0; c < 16; ++c) {
      const uint8_t* p = kauri::kBlockPatterns[kauri::kMapData[gate + c / 4]];
      const uint8_t cls = kauri::kTileClasses[p[8 + 2 * (c % 4)]];
      if (c == 7 || c == 8) {
        EXPECT_EQ(cls, 0) << "area " << area << " cell " << c;
      } else if (c != 6 && c != 9) {
        EXPECT_NE(cls, 0) << "area " << area << " cell " << c;
      }
    }
  }
  EXPECT_TRUE(classes.count(course::kClassWater)) << "water";
  EXPECT_TRUE(classes.count(course::kClassPit)) << "pits";
  bool shapes[2] = {};
  for (int k = 0; k + 1 < kauri::kPlacementCount; ++k) shapes[(kauri::kTargetPlacements[k][2] & 7) != 0] = true;
  EXPECT_TRUE(shapes[0] && shapes[1]);
  EXPECT_EQ(kauri::kTargetPlacements[kauri::kPlacementCount - 1][3], course::kPlacementEnd);
}

// The player starts a life at x 121 on the road: its cells never block.
TEST(KauriCourse, TheRoadIsOpenWhereverALifeStarts) {
  for (const uint16_t at : kauri::kRestartTable) {
    const int half = (at & 0x4000) ? course::kHalfBytes : 0;
    for (int row = 0; row < 8; ++row) {
      const int block = kauri::kMapData[half + course::kStreamOffset + (at / 16) % 1024 + 4 * (row / 4) + 2];
      const uint8_t* p = kauri::kBlockPatterns[block];
      const uint8_t cls = kauri::kTileClasses[p[8 * (3 - row % 4)]];  // cell 8
      EXPECT_EQ(cls, 0) << std::hex << at << " row " << row;
    }
  }
}

TEST(KauriCourse, TheBuilderRefusesACourseThatBreaksTheLayout) {
  EXPECT_EQ(kauridata::CheckCourse(kauridata::BuildCourse()), "");
  struct Case {
    const char* why;
    void (*damage)(kauridata::Course&);
  };
  const Case cases[] = {
      {"names block", [](kauridata::Course& c) { c.map[100] = uint8_t(c.patterns.size()); }},
      {"do not rise", [](kauridata::Course& c) { std::swap(c.placements[3], c.placements[4]); }},
      {"no end entry", [](kauridata::Course& c) { c.placements.pop_back(); }},
      {"leaves the sprite table",
       [](kauridata::Course& c) {
         c.end_blob.resize(c.end_blob.size() + 400, 0);
         c.end_blob[size_t(c.end_patterns[2][0])] = 120;
       }},
      {"differ in their sprites", [](kauridata::Course& c) { c.end_blob[size_t(c.end_patterns[1][1])] = 3; }},
      {"runs past the blob", [](kauridata::Course& c) { c.end_blob.pop_back(); }},
  };
  for (const Case& k : cases) {
    kauridata::Course c = kauridata::BuildCourse();
    k.damage(c);
    EXPECT_NE(kauridata::CheckCourse(c).find(k.why), std::string::npos) << k.why << ": " << kauridata::CheckCourse(c);
  }
}

}  // namespace

TEST(KauriCourse, TheBuilderRefusesAScriptWithoutItsEnd) {
  using kauridata::CheckScripts;
  EXPECT_EQ(CheckScripts({192, 40, 0xDF, 20, 0xFF}, {0}), "");
  EXPECT_EQ(CheckScripts({0x9F, 0xBF, 0x1F, 0x5F, 0xFF}, {0, 3}), "");
  EXPECT_NE(CheckScripts({192, 40, 0xDF, 20}, {0}), "") << "no end";
  EXPECT_NE(CheckScripts({192, 0xFF}, {0}), "") << "0xFF as a heading's duration is no end";
  EXPECT_NE(CheckScripts({0x7F}, {0}), "") << "an operand past the data";
  EXPECT_GE(kauridata::SpareFigureCodes().size(), size_t(kauridata::kSoldierSpareCodes + 36)) << "codes for the figures";
  std::string error;
  EXPECT_FALSE(kauridata::EnemyDataInc(error).empty());
  EXPECT_EQ(error, "") << "the module's own data keeps the rules";
}
