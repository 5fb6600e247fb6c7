// KAURI's course, placeholder of ours: eight areas of 32 bands, each band
// four blocks of 4 x 4 cells across (the grass or the area's side pieces,
// the road's two halves, the far side). A road runs up the middle of every
// area; sandbags, hedges, walls, houses, rivers with a bridge on the road,
// pits and fortress walls lie beside it; each area ends at a gate in a
// wall, with three open bands before it. The fourth and eighth areas are
// fortress areas. Behind each half's last area the road runs on for 15
// bands. Ground targets (trees, bunkers, huts, sandbags, logs, crates) stand
// beside the road.
#include <cstdio>
#include <map>
#include <string>

#include "tools/kauri_data/play_art.h"
#include "tools/pixelart/font.h"

namespace kauridata {

namespace {

namespace course = kauri_course;

using Block = std::array<const char*, 4>;  // rows from the top

// ---- Blocks ----------------------------------------------------------------------------

const std::map<std::string, Block>& Blocks() {
  static const std::map<std::string, Block> blocks = {
      {"grass0", {"....", "..,.", ".'..", "...."}},
      {"grass1", {",...", "..\".", "....", ".*.."}},
      {"grass2", {"..'.", "....", ":..,", "...."}},
      {"grass3", {".,..", "*...", "..\".", "..,."}},
      {"sand", {"....", "<ss>", "....", "...."}},
      {"sand2", {".<s>", "....", "..,.", "<s>."}},
      {"hedge", {"....", "hhhh", "....", ".,.."}},
      {"wall", {"TTTT", "WWWW", "....", "..,."}},
      {"house", {"rrr.", "RRR.", "RRR.", "...."}},
      {"house2", {".rrr", ".RRR", ".RRR", "...."}},
      {"river", {"uuuu", "~~~~", "~~~~", "nnnn"}},
      {"ford", {"uuuu", "~ff~", "~ff~", "nnnn"}},
      {"pit", {"....", ".oo.", ".cc.", "...."}},
      {"pit2", {".oo.", ".OO.", ".cc.", ".,.."}},
      {"fort", {"MMMM", "FFFF", "FFFF", "...."}},
      {"gate", {"MMMM", "FFFF", "FFFF", "..,."}},
      {"roadL0", {".[dd", ".[de", ".[dd", ".[ed"}},
      {"roadL1", {".[ed", ".[dd", ".[dd", ".[de"}},
      {"roadR0", {"dd].", "ed].", "dd].", "de]."}},
      {"roadR1", {"de].", "dd].", "ed].", "dd]."}},
      {"roadLwall", {"{[dd", "{[de", ".[dd", ".[ed"}},
      {"roadRwall", {"dd]}", "ed]}", "dd].", "de]."}},
      {"roadLriver", {"u(==", "~(==", "~(==", "n(=="}},
      {"roadRriver", {"==)u", "==)~", "==)~", "==)n"}},
      {"roadLgate", {"MMPg", "FFPg", "FFPg", ".[dd"}},
      {"roadRgate", {"gQMM", "gQFF", "gQFF", "dd]."}},
  };
  return blocks;
}

// ---- Bands and areas --------------------------------------------------------------------

// A band's kind: '.' grass, 'l'/'r'/'s' sandbags left, right, both, 'h'
// hedges, 'w' walls, 'b' houses, 'R' a river, 'f' a ford with the bridge,
// 'p' pits, 'F' fortress walls, 'G' the gate.
struct Band {
  std::string blocks[4];
};

Band MakeBand(char kind, int area, int band) {
  const int v = (area * 7 + band * 3) % 4;
  const std::string grass_l = "grass" + std::to_string(v), grass_r = "grass" + std::to_string((v + 2) % 4);
  const std::string road_l = band % 2 ? "roadL1" : "roadL0", road_r = band % 3 ? "roadR0" : "roadR1";
  switch (kind) {
    case 'l': return {{"sand", road_l, road_r, grass_r}};
    case 'r': return {{grass_l, road_l, road_r, "sand2"}};
    case 's': return {{"sand2", road_l, road_r, "sand"}};
    case 'h': return {{"hedge", road_l, road_r, "hedge"}};
    case 'w': return {{"wall", "roadLwall", "roadRwall", "wall"}};
    case 'b': return {{band % 2 ? "house" : grass_l, road_l, road_r, band % 2 ? grass_r : "house2"}};
    case 'R': return {{"river", "roadLriver", "roadRriver", "river"}};
    case 'f': return {{"ford", "roadLriver", "roadRriver", "river"}};
    case 'p': return {{band % 2 ? "pit" : "pit2", road_l, road_r, band % 2 ? "pit2" : "pit"}};
    case 'F': return {{"fort", road_l, road_r, "fort"}};
    case 'G': return {{"gate", "roadLgate", "roadRgate", "gate"}};
    default: return {{grass_l, road_l, road_r, grass_r}};
  }
}

// Each area's first 28 bands; three open bands and the gate follow.
const char* const kAreaPlans[course::kAreas] = {
    "...l..r...s..h...l.r..s.w...",  // the first post
    "...r..R...l..s..R...h..f....",  // the river
    "..l.p..r..p.s..h..p..l.r.p..",  // the hills
    "..w..s..F..r..w..F..l..sF.F.",  // the fortress
    "...h..l.h..r..h.b..h..s.h...",  // the jungle
    "..b..s..b.l..w..b..r..s.b...",  // the camp
    "...R..l..R..f..r..R..s..R...",  // the bridges
    "..F..w..s..F..p..R..w..F.F..",  // the last fortress
};

// The ground targets of an area: {band, offset in the band (multiple of
// 16), x, kind}: 0 tree, 1 bunker, 2 hut, 3 sandbags, 4 logs, 5 crates;
// mirrored when the offset's bit 3 is given.
struct Placement {
  int band, offset, x, kind;
  bool mirrored;
};
const std::vector<Placement>& AreaTargets(int area) {
  static const std::vector<Placement> plans[course::kAreas] = {
      {{1, 16, 60, 0, false}, {2, 32, 200, 0, true}, {5, 16, 24, 2, false}, {7, 32, 192, 3, false},
       {9, 16, 60, 0, false}, {12, 48, 8, 1, false}, {12, 48, 200, 2, false}, {15, 16, 208, 0, false}, {16, 32, 32, 4, false},
       {19, 16, 196, 5, false}, {21, 32, 60, 0, true}, {26, 16, 200, 2, true}},
      {{1, 32, 196, 0, false}, {2, 16, 16, 3, false}, {4, 48, 60, 0, false}, {8, 16, 204, 1, false},
       {11, 32, 24, 0, true}, {14, 16, 200, 4, false}, {18, 32, 60, 0, false}, {21, 16, 16, 2, false},
       {25, 32, 204, 0, true}},
      {{1, 16, 32, 0, false}, {3, 32, 200, 0, false}, {6, 16, 60, 1, false}, {8, 48, 196, 3, false},
       {11, 16, 20, 0, true}, {14, 32, 204, 2, false}, {17, 16, 60, 0, false}, {20, 32, 12, 5, false},
       {23, 16, 200, 0, false}, {26, 32, 24, 4, false}},
      {{1, 16, 60, 1, false}, {4, 32, 196, 1, true}, {6, 16, 24, 3, false}, {10, 32, 200, 0, false},
       {12, 16, 60, 1, false}, {16, 32, 20, 0, false}, {19, 16, 204, 5, false}, {21, 48, 60, 1, true},
       {22, 16, 196, 3, false}},
      {{1, 16, 20, 0, false}, {2, 32, 204, 0, true}, {4, 16, 60, 0, false}, {7, 32, 200, 0, false},
       {9, 16, 16, 0, true}, {11, 32, 196, 0, false}, {13, 16, 60, 0, false}, {17, 32, 24, 2, false},
       {20, 16, 204, 0, false}, {22, 32, 20, 0, true}, {26, 16, 196, 0, false}},
      {{1, 16, 196, 2, false}, {3, 32, 20, 3, false}, {6, 16, 60, 1, false}, {9, 32, 200, 5, false},
       {11, 16, 24, 0, false}, {14, 48, 204, 2, true}, {18, 16, 60, 0, false}, {20, 32, 16, 4, false},
       {23, 16, 200, 1, false}, {26, 32, 24, 2, false}},
      {{1, 16, 60, 0, false}, {4, 32, 200, 0, true}, {7, 16, 20, 3, false}, {10, 48, 196, 0, false},
       {13, 16, 24, 1, false}, {16, 32, 204, 4, false}, {19, 16, 60, 0, false}, {22, 32, 16, 5, false},
       {26, 16, 200, 0, false}},
      {{1, 16, 24, 1, false}, {3, 32, 200, 1, true}, {6, 16, 60, 0, false}, {9, 32, 196, 3, false},
       {13, 16, 20, 1, false}, {16, 32, 204, 0, false}, {20, 16, 60, 1, true}, {22, 32, 24, 5, false},
       {26, 16, 200, 1, false}},
  };
  return plans[area];
}

// Base tile (attribute 176: codes 512 on) and shape flags of each kind.
constexpr uint8_t kTargetBase[6] = {10, 12, 14, 40, 42, 44};
constexpr uint8_t kTargetShape[6] = {0, 0, 0, 1, 1, 2};

// ---- Building -----------------------------------------------------------------------

struct Patterns {
  std::vector<std::array<uint8_t, 32>> list;
  std::map<std::array<uint8_t, 32>, int> index;
  std::string error;
  int Of(const std::string& name) {
    const auto b = Blocks().find(name);
    if (b == Blocks().end()) {
      error = "no block " + name;
      return 0;
    }
    std::array<uint8_t, 32> bytes{};
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        CourseCell cell{};
        if (!CellOf(b->second[size_t(r)][c], cell)) error = "block " + name + ": no cell '" + b->second[size_t(r)][c] + "'";
        bytes[size_t(8 * r + 2 * c)] = cell.tile;
        bytes[size_t(8 * r + 2 * c + 1)] = cell.attribute;
      }
    }
    const auto it = index.find(bytes);
    if (it != index.end()) return it->second;
    const int n = int(list.size());
    list.push_back(bytes);
    index[bytes] = n;
    return n;
  }
};

void PutBand(Patterns& p, Bytes& stream, const Band& b) {
  for (const std::string& name : b.blocks) stream.push_back(uint8_t(p.Of(name)));
}

// A 64-cell large digit: 8 rows of 8 cells, the light block where the
// digit is drawn, '#' between rows.
std::array<uint8_t, course::kDigitBytes> Digit(int d) {
  std::array<uint8_t, course::kDigitBytes> out{};
  size_t at = 0;
  for (int r = 0; r < 8; ++r) {
    if (r > 0) out[at++] = '#';
    for (int c = 0; c < 8; ++c) {
      const int gr = r * 7 / 8, gc = c * 5 / 8;
      const bool on = (pixelart::GlyphRow5x7('0' + d, gr) & (0x10 >> gc)) != 0;
      out[at++] = on ? 127 : 32;
    }
  }
  out[at] = '@';
  return out;
}

}  // namespace

Course BuildCourse() {
  Course c;
  Patterns p;
  p.Of("grass0");  // block 0, which a read past the map gives: plain grass
  c.map.assign(size_t(course::kMapBytes), 0);
  for (int half = 0; half < 2; ++half) {
    Bytes stream;
    for (int area = 4 * half; area < 4 * half + 4; ++area) {
      const std::string plan = std::string(kAreaPlans[area]) + "...G";
      for (int band = 0; band < course::kBandsPerArea; ++band) PutBand(p, stream, MakeBand(plan[size_t(band)], area, band));
    }
    // The road beyond the last area, to the stream's end.
    for (int band = 0; stream.size() + 4 <= size_t(course::kStreamBytes); ++band) {
      PutBand(p, stream, MakeBand('.', 9, band));
    }
    while (stream.size() < size_t(course::kStreamBytes)) stream.push_back(0);
    for (size_t k = 0; k < stream.size(); ++k) c.map[size_t(half * course::kHalfBytes + course::kStreamOffset) + k] = stream[k];
  }
  c.patterns = p.list;
  // The placements in rising position, then the end entry.
  for (int area = 0; area < course::kAreas; ++area) {
    const int start = (area < 4 ? 0 : 0x4000) + (area % 4) * course::kAreaPixels;
    for (const Placement& t : AreaTargets(area)) {
      const int position = start + course::kBandPixels * t.band + t.offset;
      const uint8_t flags = uint8_t(kTargetShape[t.kind] | (t.mirrored ? 8 : 0));
      c.placements.push_back({uint8_t(t.x), kTargetBase[t.kind], uint8_t((position & 0xF0) | flags), uint8_t(position >> 8)});
    }
  }
  c.placements.push_back({0, 0, 0, course::kPlacementEnd});
  // The gate pictures: the post's for ordinary areas, the fortress's for 3
  // and 7, in the stone (3) or fortress (6) palette by turns.
  for (int area = 0; area < course::kAreas; ++area) {
    const bool fortress = (area & 3) == 3;
    for (int k = 0; k < course::kGateTiles; ++k) {
      c.gates[size_t(area)][size_t(2 * k)] = uint8_t((fortress ? kGateArtB : kGateArtA) + k);
      c.gates[size_t(area)][size_t(2 * k + 1)] = uint8_t(fortress || area % 2 ? 6 : 3);
    }
  }
  // Each area's end: its flag waving in two patterns of four sprites from
  // the gate's top (the pole, and the cloth of its number to the right).
  for (int area = 0; area < course::kAreas; ++area) {
    for (int wave = 0; wave < 2; ++wave) {
      c.end_patterns[size_t(area)].push_back(int(c.end_blob.size()));
      const uint8_t cloth = uint8_t(kFlagTiles + 6 + 4 * area + 2 * wave - 512);
      const Bytes pattern = {4, uint8_t(kFlagAttribute), 0x01, uint8_t(kFlagTiles - 512), 0x00, uint8_t(kFlagTiles + 1 - 512),
                             0x11, cloth, 0x21, uint8_t(cloth + 1)};
      c.end_blob.insert(c.end_blob.end(), pattern.begin(), pattern.end());
    }
  }
  c.area_zero_cells = {232, 233, 234, 235};
  c.extra_sprite = uint16_t(kFlagAttribute << 8 | (kFlagTiles + 38 - 512));
  c.extra_place[0] = 152;
  c.extra_place[1] = 160;
  for (int d = 0; d < 10; ++d) c.digits[size_t(d)] = Digit(d);
  return c;
}

std::string CheckCourse(const Course& c) {
  char why[120];
  if (c.map.size() != size_t(course::kMapBytes)) return "the map is not " + std::to_string(course::kMapBytes) + " bytes";
  if (c.patterns.empty() || c.patterns.size() > size_t(course::kMaxPatterns)) return "too many block patterns";
  for (size_t k = 0; k < c.map.size(); ++k) {
    if (c.map[k] >= c.patterns.size()) {
      std::snprintf(why, sizeof why, "map byte %zu names block %u of %zu", k, unsigned(c.map[k]), c.patterns.size());
      return why;
    }
  }
  if (c.placements.empty() || c.placements.back()[3] != course::kPlacementEnd) return "the placements have no end entry";
  for (size_t k = 0; k + 1 < c.placements.size(); ++k) {
    const auto& e = c.placements[k];
    const int at = e[3] << 8 | (e[2] & 0xF0);
    if (e[3] == course::kPlacementEnd) return "a placement before the end entry ends the list";
    if (k > 0) {
      const auto& f = c.placements[k - 1];
      if (at < (f[3] << 8 | (f[2] & 0xF0))) return "the placements do not rise";
    }
  }
  for (int area = 0; area < course::kAreas; ++area) {
    const auto& list = c.end_patterns[size_t(area)];
    if (list.empty() || list.size() > size_t(course::kMaxEndPatterns)) return "an area's end has no or too many patterns";
    int sprites = -1;
    for (const int at : list) {
      if (at < 0 || size_t(at) + 2 > c.end_blob.size()) return "an end pattern lies outside the blob";
      const int n = c.end_blob[size_t(at)];
      if (size_t(at + course::PatternBytes(n)) > c.end_blob.size()) return "an end pattern runs past the blob";
      // Each pattern replaces the one before on the same sprites.
      if (sprites >= 0 && n != sprites) return "an area's end patterns differ in their sprites";
      sprites = n;
      const int extra = (area == 4 || area == 5) ? 1 : 0;
      if (!course::SpriteAreaFits(course::kEndPatternSprites, n + extra)) {
        std::snprintf(why, sizeof why, "area %d's end pattern of %d sprites leaves the sprite table", area, n);
        return why;
      }
    }
  }
  return "";
}

}  // namespace kauridata
