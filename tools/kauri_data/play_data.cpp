// KAURI's play data (titles/kauri/data/play_data.h) written as the
// definitions the module compiles in: the course, checked against its
// layout, and the play's tables as the game gives them (the section
// parameters, the restart and area-start positions, the speeds).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/kauri_data/play_art.h"

namespace kauridata {

namespace {

namespace course = kauri_course;

// The section parameters: the first table whole; the second's bytes 0, 3,
// 4, 7 and 9 (bytes 1, 2, 5, 6 and 8 are 60, 14, 240, 2 and 0 throughout).
constexpr uint8_t kFirstTable[32][10] = {
    {2, 64, 60, 2, 45, 240, 1, 0, 0, 0},   {3, 72, 58, 3, 45, 240, 1, 0, 1, 0},   {3, 64, 50, 4, 46, 240, 1, 0, 2, 0},
    {3, 64, 50, 5, 46, 240, 1, 0, 3, 0},   {2, 64, 45, 4, 35, 240, 1, 1, 4, 0},   {3, 64, 40, 5, 33, 240, 1, 0, 5, 0},
    {2, 60, 48, 4, 30, 240, 1, 1, 6, 0},   {4, 60, 40, 5, 24, 240, 1, 0, 7, 128}, {6, 60, 38, 4, 25, 210, 2, 0, 0, 0},
    {7, 60, 30, 4, 25, 210, 2, 0, 0, 0},   {7, 60, 30, 4, 25, 210, 2, 1, 0, 0},   {7, 60, 30, 5, 30, 210, 2, 0, 0, 0},
    {4, 64, 35, 3, 27, 210, 2, 2, 0, 128}, {3, 60, 30, 4, 27, 210, 2, 0, 0, 0},   {3, 58, 35, 3, 27, 240, 2, 0, 0, 0},
    {3, 58, 30, 4, 20, 240, 2, 0, 0, 128}, {3, 60, 35, 5, 24, 180, 2, 1, 0, 0},   {4, 58, 35, 5, 20, 180, 2, 1, 0, 128},
    {3, 60, 30, 5, 20, 180, 2, 1, 0, 128}, {5, 58, 30, 4, 14, 180, 2, 0, 0, 0},   {3, 64, 30, 4, 26, 240, 2, 1, 0, 0},
    {6, 58, 30, 3, 20, 240, 2, 0, 0, 0},   {6, 56, 28, 3, 20, 240, 2, 0, 0, 0},   {5, 56, 28, 5, 30, 240, 2, 0, 0, 128},
    {3, 56, 26, 5, 38, 240, 2, 2, 0, 0},   {4, 56, 25, 5, 38, 240, 2, 1, 0, 0},   {5, 56, 24, 4, 20, 240, 2, 0, 0, 0},
    {6, 56, 24, 3, 19, 240, 2, 1, 0, 0},   {5, 56, 24, 4, 18, 240, 2, 0, 0, 0},   {7, 56, 24, 3, 16, 240, 2, 1, 0, 128},
    {7, 56, 24, 4, 20, 240, 2, 0, 0, 0},   {7, 56, 24, 5, 30, 240, 2, 1, 0, 128},
};
// A byte that starts to differ between rows needs a column here and its constant taken out of the
// row that PlayDataInc rebuilds.
constexpr uint8_t kSecondTable[32][5] = {
    {3, 7, 26, 0, 0},   {3, 7, 26, 0, 0},   {4, 6, 26, 0, 0},   {4, 5, 26, 1, 0},   {4, 4, 26, 1, 0},
    {4, 4, 26, 1, 0},   {7, 3, 26, 2, 0},   {6, 6, 26, 1, 128}, {4, 4, 24, 1, 0},   {4, 4, 24, 1, 0},
    {8, 3, 24, 2, 128}, {8, 4, 24, 0, 0},   {6, 5, 24, 2, 0},   {6, 4, 24, 2, 0},   {6, 5, 24, 2, 0},
    {7, 6, 24, 0, 128}, {4, 6, 23, 1, 0},   {4, 5, 23, 1, 128}, {4, 5, 23, 1, 128}, {4, 6, 23, 1, 0},
    {6, 4, 23, 2, 0},   {6, 4, 23, 2, 0},   {8, 3, 23, 2, 0},   {7, 6, 23, 0, 128}, {7, 4, 22, 2, 128},
    {8, 4, 22, 2, 128}, {7, 4, 22, 2, 0},   {5, 5, 22, 1, 0},   {7, 4, 22, 2, 128}, {7, 6, 22, 0, 0},
    {4, 4, 22, 1, 0},   {8, 6, 22, 0, 128},
};

// The entries do not decrease, though entries 2 and 3 are both 0x0300. After entry 19 (0x1E40)
// they jump to 0x4000.
constexpr uint16_t kRestarts[40] = {
    0x0000, 0x0180, 0x0300, 0x0300, 0x04C0, 0x0640, 0x0800, 0x0980, 0x0AC0, 0x0C80, 0x0E00, 0x1000, 0x11C0, 0x1480,
    0x1600, 0x1800, 0x1980, 0x1B40, 0x1D40, 0x1E40, 0x4000, 0x41C0, 0x4300, 0x4480, 0x45C0, 0x4800, 0x4980, 0x4B00,
    0x4C80, 0x4DC0, 0x5000, 0x51C0, 0x52C0, 0x5480, 0x5640, 0x5800, 0x5900, 0x5AC0, 0x5CC0, 0x5E40};
// Each value is the high byte of a restart entry whose low byte is zero: 0x08 goes with 0x0800,
// entry 6 of kRestarts. Move the two together.
constexpr uint8_t kStarts[8] = {0x00, 0x08, 0x10, 0x18, 0x40, 0x48, 0x50, 0x58};
constexpr int kFullSpeeds[14] = {200, 282, 307, 333, 359, 384, 410, 435, 460, 487, 512, 563, 614, 666};

// Entry i of speed table k: the full speed by the cosine of i x 90 / 32
// degrees, truncated; table 13's entry 8 is stored one below the rule.
int Speed(int k, int i) {
  // Entry 8 is at 22.5 degrees, where 666 x 0.9239 is 615.3 and the rule would give 615.
  if (k == 13 && i == 8) return 614;
  const double a = double(i) * 90.0 / 32.0 * 3.14159265358979323846 / 180.0;
  // The cast drops the fraction, so table 0's entry 8 is 184 from 184.8, where rounding would give
  // 185. With i from 0 to 31 the angle stops at 87.2 degrees; table 0 ends on 9, not 0.
  return int(double(kFullSpeeds[k]) * std::cos(a));
}

// The cast to int makes a uint8_t come out as a number, not a character, and keeps the -1 that
// pads the end patterns. The caller vouches that v has n elements.
template <typename T>
std::string List(const T* v, size_t n) {
  std::string s;
  // The longest piece is the separator's two characters, an int's eleven and the closing zero, 14
  // in all.
  char text[16];
  for (size_t k = 0; k < n; ++k) {
    std::snprintf(text, sizeof text, "%s%d", k == 0 ? "" : ", ", int(v[k]));
    s += text;
  }
  return s;
}

}  // namespace

// The error is overwritten on each call, so it is empty after a success whatever it held before.
std::string PlayDataInc(std::string& error) {
  const Course c = BuildCourse();
  error = CheckCourse(c);
  // The check comes before any text is built, so a course that breaks the layout yields no partial
  // definitions.
  if (!error.empty()) return "";
  std::string out = "// Made by kauri_data --play: KAURI's play data (titles/kauri/data/play_data.h).\n";
  // The emitted array has a fixed size: too few bytes would compile with zeros at the end, too
  // many would not compile.
  out += "const uint8_t kMapData[kauri_course::kMapBytes] = {" + List(c.map.data(), c.map.size()) + "};\n";
  // The pattern array is emitted with its first dimension open, so its length goes out as a
  // separate constant. The placements and the end blob do the same.
  out += "const int32_t kPatternCount = " + std::to_string(c.patterns.size()) + ";\n";
  out += "const uint8_t kBlockPatterns[][kauri_course::kPatternBytes] = {\n";
  for (const auto& p : c.patterns) out += "    {" + List(p.data(), p.size()) + "},\n";
  out += "};\n";
  const auto classes = TileClasses();
  out += "const uint8_t kTileClasses[kauri_course::kTileCodes] = {" + List(classes.data(), classes.size()) + "};\n";
  const auto bitmaps = ClassBitmaps();
  out += "const uint8_t kClassBitmaps[kauri_course::kClasses][kauri_course::kBitmapBytes] = {\n";
  for (const auto& b : bitmaps) out += "    {" + List(b.data(), b.size()) + "},\n";
  out += "};\n";
  out += "const int32_t kPlacementCount = " + std::to_string(c.placements.size()) + ";\n";
  out += "const uint8_t kTargetPlacements[][kauri_course::kPlacementBytes] = {\n";
  for (const auto& p : c.placements) out += "    {" + List(p.data(), p.size()) + "},\n";
  out += "};\n";
  out += "const uint8_t kGatePictures[kauri_course::kAreas][2 * kauri_course::kGateTiles] = {\n";
  for (const auto& g : c.gates) out += "    {" + List(g.data(), g.size()) + "},\n";
  out += "};\n";
  out += "const uint8_t kEndPatternBlob[] = {" + List(c.end_blob.data(), c.end_blob.size()) + "};\n";
  out += "const int32_t kEndPatternBlobBytes = " + std::to_string(c.end_blob.size()) + ";\n";
  out += "const int16_t kEndPatterns[kauri_course::kAreas][kauri_course::kMaxEndPatterns] = {\n";
  for (const auto& list : c.end_patterns) {
    std::vector<int> row(list);
    // Short lists are filled up with -1: two offsets give those two and then -1 to the row's end.
    // A list must not be longer than kMaxEndPatterns, since resize would drop the rest.
    row.resize(size_t(course::kMaxEndPatterns), -1);
    out += "    {" + List(row.data(), row.size()) + "},\n";
  }
  out += "};\n";
  out += "const uint8_t kEndPatternCounts[kauri_course::kAreas] = {";
  // These counts come from the unpadded lists, so the -1 entries are not in them.
  for (size_t a = 0; a < c.end_patterns.size(); ++a) out += (a ? ", " : "") + std::to_string(c.end_patterns[a].size());
  out += "};\n";
  out += "const uint16_t kAreaZeroCells[4] = {" + List(c.area_zero_cells.data(), 4) + "};\n";
  out += "const uint16_t kExtraSprite = " + std::to_string(c.extra_sprite) + ";\n";
  out += "const uint8_t kExtraSpritePlace[2] = {" + List(c.extra_place, 2) + "};\n";
  out += "const uint8_t kContinueDigits[10][kauri_course::kDigitBytes] = {\n";
  for (const auto& d : c.digits) out += "    {" + List(d.data(), d.size()) + "},\n";
  out += "};\n";
  // The double brace opens the outer array and the first table; the text between the loops closes
  // that table and opens the second, and the last line closes both.
  out += "const uint8_t kSectionParams[2][32][10] = {{\n";
  for (const auto& r : kFirstTable) out += "    {" + List(r, 10) + "},\n";
  out += "}, {\n";
  for (const auto& r : kSecondTable) {
    // The five stored columns go back between the constant bytes: {6, 6, 26, 1, 128} becomes 6,
    // 60, 14, 6, 26, 240, 2, 1, 0, 128.
    const uint8_t full[10] = {r[0], 60, 14, r[1], r[2], 240, 2, r[3], 0, r[4]};
    out += "    {" + List(full, 10) + "},\n";
  }
  out += "}};\n";
  out += "const uint16_t kRestartTable[40] = {" + List(kRestarts, 40) + "};\n";
  out += "const uint8_t kAreaStarts[kauri_course::kAreas] = {" + List(kStarts, 8) + "};\n";
  out += "const int16_t kSpeedTables[14][32] = {\n";
  for (int k = 0; k < 14; ++k) {
    int row[32];
    for (int i = 0; i < 32; ++i) row[i] = Speed(k, i);
    out += "    {" + List(row, 32) + "},\n";
  }
  out += "};\n";
  const WalkTable w = Walks();
  out += "const uint8_t kWalkFigures[kauri_course::kFacings][kauri_course::kWalkFrames][4] = {\n";
  for (const auto& f : w.figures) {
    out += "    {";
    // The std::string is needed because two character pointers cannot be joined with a plus. The
    // loop's 3 must match kWalkFrames.
    for (int k = 0; k < 3; ++k) out += std::string(k ? ", " : "") + "{" + List(f[k], 4) + "}";
    out += "},\n";
  }
  out += "};\n";
  // The 16 is the number of facings that Walks fills and must stay equal to kFacings.
  out += "const uint8_t kWalkAttributes[kauri_course::kFacings] = {" + List(w.attributes, 16) + "};\n";
  return out;
}

}  // namespace kauridata
