/*
 * Draws a stage's scenery in palette indices, cuts it into distinct tiles and packs the result
 * into the stage's two files. StageScreenFile paints the pictures, CutTiles turns each into a
 * TileSet, and PutTileLayer stores that in a StageBlock, whose header and body follow the colours.
 * StageProgramFile writes the floor's piece records, which name the texture page and palette that
 * StageScreenFile filled, so the two must keep agreeing on page, palette and texture rows. The
 * depth constants share out the table pages between the layers, so a layer that grows can reach
 * its neighbour's pages.
 */
#include "tools/damson_data/stages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/byte_order.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/bg_pieces.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/effects/decor_tiles.h"
#include "titles/damson/system/data_layout.h"
#include "tools/damson_data/banks.h"
#include "tools/damson_data/colours.h"
#include "tools/damson_data/decor_art.h"

namespace damson_data {

using namespace damson_layout;
using pixelart::Picture;

// ---- Tiles ------------------------------------------------------------------------------------

namespace {

// These bits share the attribute byte with the palette number, which therefore has to stay below
// 0x20.
constexpr uint8_t kFlipH = 0x20, kFlipV = 0x40;

// A tile's texels (as a string, the key of the tiles known so far).
std::string Cut(const Picture& p, int x0, int y0, int size) {
  std::string t(size_t(size) * size_t(size), '\0');
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint8_t c = p.Get(x0 + x, y0 + y);
      // Clear texels become 0, so a clear area and one painted with index 0 give the same key and
      // share a tile.
      t[size_t(y) * size_t(size) + size_t(x)] = char(c == pixelart::kClear ? 0 : c & 15);
    }
  }
  return t;
}

// Each flip undoes itself. If flipping a new tile gives a known one, drawing the known tile with
// that same flip gives the new one back, which is what CutTiles relies on.
std::string Flipped(const std::string& t, int size, bool h, bool v) {
  std::string f(t.size(), '\0');
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      f[size_t(y) * size_t(size) + size_t(x)] = t[size_t(v ? size - 1 - y : y) * size_t(size) + size_t(h ? size - 1 - x : x)];
    }
  }
  return f;
}

// Table entries 0-25 have a page (6-31).
constexpr int kTablePages = 26;

uint32_t TileAt(int size, uint32_t t) { return size == 8 ? Tile8At(t) : size == 16 ? Tile16At(t) : Tile32At(t); }

}  // namespace

// Counts the distinct pairs of tile and attribute that carry a flip, since each needs one extra
// slot in the destination. Tile 5 flipped sideways in ten places counts once; tile 5 flipped
// sideways and tile 5 flipped upside down count as two.
int TileSet::FlippedEntries() const {
  std::vector<uint32_t> words;
  for (size_t i = 0; i < tile.size(); ++i) {
    if (tile[i] != 0 && (attribute[i] & (kFlipH | kFlipV)) != 0) words.push_back(tile[i] | uint32_t(attribute[i]) << 16);
  }
  // std::unique drops only neighbouring duplicates, so the words have to be sorted first.
  std::sort(words.begin(), words.end());
  return int(std::unique(words.begin(), words.end()) - words.begin());
}

// Counts map entries, not distinct tiles: a tile used in three places adds three.
int TileSet::NonEmpty() const { return int(std::count_if(tile.begin(), tile.end(), [](uint16_t t) { return t != 0; })); }

// Walks the picture down each column before moving right, so the entry for (column, row) is column
// * rows + row. Tiles are numbered in the order they are first met, and repeats reuse the first
// number.
TileSet CutTiles(const Picture& p, int size, int columns, int rows, bool flips, uint8_t palette) {
  TileSet s;
  s.size = size;
  // Tile 0 is blank and known from the start, so empty places get number 0 and the rest of the
  // code can test for 0 to skip them.
  s.tiles.push_back(std::vector<uint8_t>(size_t(size) * size_t(size), 0));
  std::map<std::string, uint16_t> known;
  known[std::string(s.tiles[0].begin(), s.tiles[0].end())] = 0;
  for (int cx = 0; cx < columns; ++cx) {
    for (int row = 0; row < rows; ++row) {
      const std::string t = Cut(p, cx * size, row * size, size);
      uint16_t number = 0;
      uint8_t attribute = palette;
      bool found = false;
      // Bit 0 of f flips sideways and bit 1 upside down. The plain tile is tried first, so a tile
      // that equals its own mirror image carries no flip and needs no flipped slot.
      for (int f = 0; f < (flips ? 4 : 1) && !found; ++f) {
        const auto hit = known.find(f == 0 ? t : Flipped(t, size, (f & 1) != 0, (f & 2) != 0));
        if (hit == known.end()) continue;
        found = true;
        number = hit->second;
        if (number != 0) attribute = uint8_t(palette | (f & 1 ? kFlipH : 0) | (f & 2 ? kFlipV : 0));
      }
      if (!found) {
        number = uint16_t(s.tiles.size());
        // Only the orientation met first is stored; the other three are found by flipping the tile
        // being looked up.
        s.tiles.emplace_back(t.begin(), t.end());
        known[t] = number;
      }
      s.tile.push_back(number);
      // Blank entries drop the palette too, so they are all zero whatever palette the layer uses.
      s.attribute.push_back(number == 0 ? 0 : attribute);
    }
  }
  return s;
}

// Packs the tiles two texels a byte into an area whose rows are 128 bytes (256 texels) apart. A
// 16-texel tile thus fills 8 bytes on each of 16 rows, with other tiles' bytes between them.
std::vector<uint8_t> TextureArea(const TileSet& t, size_t bytes) {
  std::vector<uint8_t> area(bytes, 0);
  const int half = t.size / 2;
  for (size_t n = 0; n < t.tiles.size(); ++n) {
    const uint32_t at = TileAt(t.size, uint32_t(n));
    for (int y = 0; y < t.size; ++y) {
      for (int x = 0; x < half; ++x) {
        const size_t i = size_t(at) + size_t(y) * 128 + size_t(x);
        // The check is made for each byte because a tile's last row lies far beyond its first: a
        // start inside the area does not mean that the whole tile fits.
        if (i >= area.size()) throw std::runtime_error("a tile passes its texture area");
        const uint8_t* row = t.tiles[n].data() + size_t(y) * size_t(t.size);
        // The left texel goes in the low nibble: 3 followed by 10 gives 0xA3.
        area[i] = uint8_t(row[2 * x] | row[2 * x + 1] << 4);
      }
    }
  }
  return area;
}

// ---- The block ------------------------------------------------------------------------------

StageBlock::StageBlock() : head_(size_t(kStageHeaderBytes), 0) {
  // No window copies; the image list ends at its first record.
  for (int a = 0; a < 3; ++a) head_[size_t(kSdWindows + 4 * a)] = 255;
}

// The offset returned counts from the start of the body, not of the finished block. The header's
// words hold such offsets.
uint32_t StageBlock::Put(const std::vector<uint8_t>& bytes, uint32_t align) {
  const uint32_t at = Reserve(uint32_t(bytes.size()), align);
  Write(at, bytes);
  return at;
}

// Pads the body with zeros to a multiple of align, then adds zeroed room. With 10 bytes present
// and an align of 4, the room starts at 12. The align must not be 0, as it is divided by.
uint32_t StageBlock::Reserve(uint32_t bytes, uint32_t align) {
  body_.resize((body_.size() + align - 1) / align * align, 0);
  const uint32_t at = uint32_t(body_.size());
  body_.resize(body_.size() + bytes, 0);
  return at;
}

// Grows the body to a fixed place and never shrinks it: a body already past that place throws,
// since cutting it would lose data that header words point at.
void StageBlock::Extend(uint32_t end) {
  if (body_.size() > end) throw std::runtime_error("a block's body passes a place it must leave free");
  body_.resize(end, 0);
}

// Overwrites what is already at that place and grows the body when the bytes run past its end. It
// does no alignment of its own.
void StageBlock::Write(uint32_t at, const std::vector<uint8_t>& bytes) {
  if (body_.size() < at + bytes.size()) body_.resize(at + bytes.size(), 0);
  std::copy(bytes.begin(), bytes.end(), body_.begin() + at);
}

// Here and in Half, the place is an offset into the header, unlike the body offsets that Put and
// Reserve return.
void StageBlock::Word(int at, uint32_t v) { pf::PutLe32(&head_[size_t(at)], v); }
void StageBlock::Half(int at, uint32_t v) { pf::PutLe16(&head_[size_t(at)], v); }

// Adds an image record that sends the 256 x 256 texels at a body offset to a texture page. Pages
// are 64 words wide and 16 to a row: page 10 goes to x 640, y 0 and page 22 to x 384, y 256.
void StageBlock::Page(uint32_t at, int page) {
  // Tested before the record's address is taken, so a full list throws instead of writing over the
  // header fields behind it.
  if (images_ == kStageImageRecords) throw std::runtime_error("a block has more images than its header holds");
  uint8_t* r = &head_[size_t(kSdImages + kStageImageRecordBytes * images_++)];
  pf::PutLe32(r + kSiOffset, at);
  pf::PutLe16(r + kSiX, uint32_t(64 * (page % 16)));
  pf::PutLe16(r + kSiY, uint32_t(256 * ((page / 16) % 2)));
  pf::PutLe16(r + kSiW, 256);
  pf::PutLe16(r + kSiH, 256);
  r[kSiFlag] = 1;
}

// Each entry takes four bytes: the tile number in two, the attribute, and a zero. The order is
// that of CutTiles, column by column.
uint32_t StageBlock::Map(const TileSet& t) {
  std::vector<uint8_t> m;
  for (size_t i = 0; i < t.tile.size(); ++i) {
    pf::AppendLe16(m, t.tile[i]);
    m.push_back(t.attribute[i]);
    m.push_back(0);
  }
  return Put(m);
}

// Gives a layer a map in which every entry is the blank tile. Layer 0 takes the 16-texel map and
// any other number the 32-texel one, so it does not serve the strips.
void StageBlock::EmptyLayer(int layer) {
  const int entries = layer == 0 ? kTile16Count : kTile32Count;
  Word(layer == 0 ? kSdTile16Map : kSdTile32Map, Put(std::vector<uint8_t>(size_t(entries) * kMapEntryBytes, 0)));
}

// The header comes first, which puts every body offset kStageHeaderBytes further on in the result.
// The block itself is left as it was.
std::vector<uint8_t> StageBlock::Bytes() const {
  std::vector<uint8_t> b = head_;
  b.insert(b.end(), body_.begin(), body_.end());
  return b;
}

namespace {

// The header places that differ between layers, so that one routine can write them all. per_page
// is how many tiles fill a 256 x 256 page, such as 16 x 16 = 256 tiles of 16 texels.
struct LayerWords {
  int map, source, dest, used, depth;
  int per_page;
};
LayerWords Words(int layer) {
  if (layer == 0) return {kSdTile16Map, kSdTile16Source, kSdTile16Dest, kSdTile16Used, kSdTile16Depth, 256};
  if (layer == 2) return {kSdTile32Map, kSdTile32Source, kSdTile32Dest, kSdTile32Used, kSdTile32Depth, 64};
  return {kSdStripMap, kSdStripSource, kSdStripDest, kSdStripPresent, kSdStripDepth, 1024};
}

// A texture area holding n tiles: whole rows of tiles.
uint32_t AreaBytes(int size, int n) {
  // Seventeen tiles of 16 texels need two rows of 16 tiles, which is 2 * 16 * 128 = 4096 bytes.
  const int per_row = 256 / size;
  return uint32_t((n + per_row - 1) / per_row) * uint32_t(size) * 128;
}

}  // namespace

// Stores a layer as map, packed source tiles and zeroed destination pages. The image records point
// at the destination, not at the source, so the tiles and their flipped copies have to be put
// there before the images are of use.
void PutTileLayer(StageBlock& b, int layer, const TileSet& t, int depth) {
  const LayerWords w = Words(layer);
  const int n = int(t.tiles.size());
  b.Word(w.map, b.Map(t));
  b.Word(w.source, b.Put(TextureArea(t, AreaBytes(t.size, n))));
  // The destination holds the tiles in use and the flipped copies (layers 0
  // and 2) or a slot for every strip tile (layer 1).
  const int slots = layer == 1 ? t.NonEmpty() : n + t.FlippedEntries();
  // Rounds up to whole pages, so 300 slots of 256 a page take two. A strip layer with nothing
  // drawn still gets one page.
  const int pages = std::max(1, (slots + w.per_page - 1) / w.per_page);
  // The strips start at entry 19, so they can take at most seven pages before passing entry 25.
  // Neighbouring layers are not compared here: layer 0 has to keep to its four pages by itself, as
  // the fifth would be the floor's.
  if (depth + pages > kTablePages) throw std::runtime_error("a layer's pages pass the tables");
  const uint32_t dest = b.Reserve(uint32_t(pages) * kTilePageBytes, 2048);
  b.Word(w.dest, dest);
  // Table entry 0 is page 6, so layer 2 at depth 16 starts on page 22.
  for (int p = 0; p < pages; ++p) b.Page(dest + uint32_t(p) * kTilePageBytes, 6 + depth + p);
  // For the strips this field is a mark that the layer is present; for the others it is the tile
  // count, with the blank tile included.
  b.Half(w.used, uint32_t(layer == 1 ? 1 : n));
  b.Byte(w.depth, uint8_t(depth));
}

// Here source and destination are the same place, chosen by the caller, so the tiles already lie
// where they are drawn from. No room is made for flipped copies, and no image records are added.
void PutTileLayerInPlace(StageBlock& b, int layer, const TileSet& t, int depth, uint32_t pages_at) {
  const LayerWords w = Words(layer);
  b.Word(w.map, b.Map(t));
  const int pages = (int(t.tiles.size()) + w.per_page - 1) / w.per_page;
  // The area is made in whole pages, so the zeros after the last tile also overwrite whatever the
  // body held up to the page's end.
  b.Write(pages_at, TextureArea(t, uint32_t(pages) * kTilePageBytes));
  b.Word(w.source, pages_at);
  b.Word(w.dest, pages_at);
  b.Half(w.used, uint32_t(t.tiles.size()));
  b.Byte(w.depth, uint8_t(depth));
}

}  // namespace damson_data

// ---- The stages' art ------------------------------------------------------------------------

namespace damson_data {
namespace {

// The scene palette every layer of a stage takes (palette 0 of banks 0, 2
// and 4): 1-6 the sky from the top down, 7-9 the far scenery, 10-12 the near
// scenery, 13 lights, 14 outlines. The floor's palette (bank 2's palette 2):
// 1-4 its shades, 5 its seams, 6 a highlight.
enum : uint8_t { kSky1 = 1, kSky6 = 6, kFar1 = 7, kFar2 = 8, kFar3 = 9, kNear1 = 10, kNear2 = 11, kNear3 = 12,
                 kLight = 13, kLine = 14 };
constexpr uint8_t kFloorPalette = 2;
constexpr int kWide = 768, kHigh = 256;
// The ground line on the layers' maps, and the floor band the pieces cover.
constexpr int kGround = 208;
// The 192 columns of 8 pixels make 1536 pixels, exactly three periods.
constexpr int kStripColumns = 192, kStripPeriod = 512;
// The layers' first table entries: layer 0 on pages 6-9, layer 2 on 22-24,
// the strips on 25-26; the floor's texture on page 10.
constexpr int kDepth16 = 0, kDepth32 = 16, kDepthStrips = 19, kFloorPage = 10;
// Stages below this number have floor pieces; from 12 on, the floor is painted into layer 0
// instead.
constexpr int kLineScrolledStages = 12;
// Stage 10's quay wall: strip rows 22-25, below the split row.
constexpr int kQuayTop = 176;

enum class Far { kMountains, kSea, kCity, kForest, kDunes, kWalls };
enum class Near { kPillars, kLanterns, kTrees, kRocks, kStalls, kPosts, kNone };
enum class Floor { kStone, kPlanks, kGrass, kSand, kTiles, kSnow, kAsphalt };
// Where the strips lie against layers 0 and 2: behind both, between them, or in front of both.
enum class Strips { kSky, kBand, kFront };

struct Theme {
  int hue;
  int light;  // 0 night, 1 dusk, 2 day
  Far far;
  Near near;
  Floor floor;
  int floor_hue;
};
// Indexed by the stage number without a check, so callers must pass 0-14.
constexpr Theme kThemes[15] = {
    {230, 0, Far::kMountains, Near::kPillars, Floor::kStone, 20},   {20, 1, Far::kSea, Near::kLanterns, Floor::kPlanks, 30},
    {260, 0, Far::kCity, Near::kPosts, Floor::kTiles, 240},         {140, 0, Far::kForest, Near::kTrees, Floor::kGrass, 110},
    {40, 0, Far::kDunes, Near::kRocks, Floor::kSand, 40},           {200, 0, Far::kMountains, Near::kTrees, Floor::kSnow, 200},
    {300, 0, Far::kWalls, Near::kLanterns, Floor::kStone, 280},     {30, 1, Far::kMountains, Near::kRocks, Floor::kSand, 25},
    {50, 2, Far::kCity, Near::kStalls, Floor::kTiles, 10},          {100, 2, Far::kForest, Near::kLanterns, Floor::kGrass, 90},
    {210, 0, Far::kSea, Near::kPosts, Floor::kPlanks, 30},          {0, 2, Far::kWalls, Near::kPillars, Floor::kStone, 0},
    {220, 2, Far::kCity, Near::kNone, Floor::kAsphalt, 220},        {30, 1, Far::kWalls, Near::kNone, Floor::kPlanks, 35},
    {180, 1, Far::kCity, Near::kNone, Floor::kTiles, 170},
};

// Night skies brighten from 2 to 17 in the theme's own hue and day skies from 18 to 28 in the
// opposite one. At dusk the hue also turns: stage 1, with hue 20, runs from 260 at the top to 60
// at the ground. Sums past 360 go to Hue as they are.
std::vector<uint16_t> ScenePalette(const Theme& t) {
  std::vector<uint16_t> c(16, 0);
  for (int i = 0; i < 6; ++i) {
    const int v = t.light == 0 ? 2 + 3 * i : t.light == 1 ? 6 + 4 * i : 18 + 2 * i;
    const int hue = t.light == 1 ? t.hue + 240 - 40 * i : t.hue + (t.light == 2 ? 180 : 0);
    c[size_t(kSky1 + i)] = Hue(hue, std::min(v, 31), t.light == 2 ? 0.45f : 0.6f);
  }
  for (int i = 0; i < 3; ++i) c[size_t(kFar1 + i)] = Hue(t.hue + 30, (t.light == 0 ? 5 : 9) + 4 * i, 0.4f);
  // The near scenery takes the hue opposite the theme's, with more brightness and saturation than
  // the far scenery, so that the two stand apart. At night its values are 8, 14 and 20 against 5,
  // 9 and 13.
  for (int i = 0; i < 3; ++i) c[size_t(kNear1 + i)] = Hue(t.hue + 180, (t.light == 0 ? 8 : 11) + 6 * i, 0.55f);
  c[kLight] = Rgb(31, 26, 10);
  c[kLine] = Rgb(2, 2, 3);
  return c;
}

std::vector<uint16_t> FloorColours(const Theme& t) {
  std::vector<uint16_t> c(16, 0);
  const float sat = t.floor == Floor::kSnow ? 0.1f : t.floor == Floor::kAsphalt ? 0.15f : 0.5f;
  // The seams use base - 4, so base must not fall below 4. Snow's base of 20 would give a
  // highlight of 34, which is why that one is held to 31.
  const int base = t.floor == Floor::kSnow ? 20 : t.light == 0 ? 7 : 11;
  for (int i = 0; i < 4; ++i) c[size_t(1 + i)] = Hue(t.floor_hue, base + 3 * i, sat);
  c[5] = Hue(t.floor_hue, base - 4, sat);
  c[6] = Hue(t.floor_hue, std::min(31, base + 14), sat * 0.6f);
  return c;
}

// Where the stage's layers lie, back to front: 0 the strips, 1 layer 0, 2
// layer 2 (the nibbles of the stage's layer order).
int Depth(int stage, int display_layer) {
  // The lowest nibble is the back. An order of 0x0021, for example, puts display layer 1 at depth
  // 0 and layer 2 at depth 1. A layer that is not found counts as depth 0.
  const uint16_t order = kStageLayerOrder[stage];
  for (int d = 0; d < 4; ++d) {
    if ((order >> (4 * d) & 15) == display_layer) return d;
  }
  return 0;
}

// The sky, open at the top when the strips lie behind it (their moon,
// stars and clouds show there on the night's black), and above the ground
// down to `bottom` (stage 10's quay wall of split strip rows lies behind).
void Sky(Picture& p, const Theme& t, bool open_top, int bottom) {
  const int top = open_top ? 96 : 0;
  const int band = (kGround - top) / 6;
  // Each band is one row taller than its step, and the next band paints over that row, so no gap
  // can show between them.
  for (int i = 0; i < 6; ++i) pixelart::FillRect(p, 0, top + band * i, p.w, band + 1, uint8_t(kSky1 + i));
  // The division by 6 leaves rows over: from the top, 6 * 34 = 204, and rows 204-207 are filled
  // here.
  pixelart::FillRect(p, 0, top + band * 6, p.w, kGround - top - band * 6, kSky6);
  // When `bottom` is the ground line the height is 0 and nothing is cleared.
  pixelart::FillRect(p, 0, bottom, p.w, kGround - bottom, pixelart::kClear);
  if (!open_top && t.light == 2) {
    pixelart::FillEllipse(p, 600.0f, 50.0f, 20.0f, 20.0f, kLight);
  }
}

void FarScenery(Picture& p, const Theme& t, int stage) {
  const float g = float(kGround);
  switch (t.far) {
    case Far::kMountains:
      for (int i = 0; i < 7; ++i) {
        // The last mountain's centre is at 780 or beyond, past the picture's 768 columns, so its
        // slope fills the right edge.
        const float x = 60.0f + 120.0f * float(i) + float(pixelart::Hash(uint32_t(i), uint32_t(stage)) % 40);
        const float h = 70.0f + float(pixelart::Hash(uint32_t(i), 9) % 60);
        pixelart::FillPolygon(p, {{x - 110, g}, {x, g - h}, {x + 110, g}}, kFar1);
        pixelart::FillPolygon(p, {{x - 24, g - h + 22}, {x, g - h}, {x + 24, g - h + 22}}, kFar3);
      }
      break;
    case Far::kSea:
      pixelart::FillRect(p, 0, int(g) - 40, p.w, 40, kFar1);
      for (int y = int(g) - 38; y < int(g); y += 6) pixelart::FillRect(p, 0, y, p.w, 1, kFar2);
      for (int i = 0; i < 4; ++i) pixelart::FillEllipse(p, 100.0f + 190.0f * float(i), g - 40, 60.0f, 14.0f, kFar2);
      break;
    case Far::kCity:
      // Twenty-four buildings 32 pixels apart span the 768 columns exactly. Each is 28 wide, which
      // leaves sky between neighbours.
      for (int i = 0; i < 24; ++i) {
        const int h = 50 + int(pixelart::Hash(uint32_t(i), uint32_t(stage) + 3) % 90);
        const int x = 32 * i;
        pixelart::FillRect(p, x + 2, kGround - h, 28, h, i % 2 ? kFar1 : kFar2);
        for (int wy = kGround - h + 8; wy < kGround - 8; wy += 12) {
          for (int wx = x + 6; wx < x + 26; wx += 8) {
            if (pixelart::Hash(uint32_t(wx), uint32_t(wy)) % 3 == 0) pixelart::FillRect(p, wx, wy, 3, 4, kLight);
          }
        }
      }
      break;
    case Far::kForest:
      for (int i = 0; i < 30; ++i) {
        const float x = 26.0f * float(i) + float(pixelart::Hash(uint32_t(i), 4) % 12);
        const float h = 50.0f + float(pixelart::Hash(uint32_t(i), 5) % 40);
        pixelart::FillPolygon(p, {{x - 20, g}, {x, g - h}, {x + 20, g}}, i % 2 ? kFar1 : kFar2);
      }
      break;
    case Far::kDunes:
      for (int i = 0; i < 5; ++i) pixelart::FillEllipse(p, 80.0f + 170.0f * float(i), g + 10, 130.0f, 46.0f, i % 2 ? kFar2 : kFar1);
      break;
    case Far::kWalls:
      pixelart::FillRect(p, 0, kGround - 90, p.w, 90, kFar1);
      for (int x = 0; x < p.w; x += 32) pixelart::FillRect(p, x, kGround - 104, 18, 14, kFar1);
      for (int y = kGround - 80; y < kGround; y += 16) pixelart::FillRect(p, 0, y, p.w, 1, kFar2);
      for (int x = 64; x < p.w; x += 128) pixelart::FillRect(p, x, kGround - 64, 24, 40, kFar3);
      break;
  }
}

// The near scenery on the ground line, every `step` pixels; symmetric
// objects, so that their halves are one tile and its flip.
void NearScenery(Picture& p, const Theme& t) {
  // Both the first place, 96, and the step are multiples of 32, so every copy meets the 16- and
  // 32-texel grids in the same way and is cut into the same tiles.
  const int step = 192;
  for (int x = 96; x < p.w; x += step) {
    switch (t.near) {
      case Near::kPillars:
        pixelart::FillRect(p, x - 16, 40, 32, kGround - 40, kNear1);
        pixelart::FillRect(p, x - 12, 40, 24, kGround - 40, kNear2);
        pixelart::FillRect(p, x - 24, 32, 48, 12, kNear3);
        pixelart::FillRect(p, x - 24, kGround - 12, 48, 12, kNear3);
        break;
      case Near::kLanterns:
        pixelart::FillRect(p, x - 4, 120, 8, kGround - 120, kNear1);
        pixelart::FillRect(p, x - 16, 96, 32, 28, kNear2);
        pixelart::FillRect(p, x - 12, 100, 24, 20, kLight);
        pixelart::FillPolygon(p, {{float(x - 20), 96}, {float(x), 80}, {float(x + 20), 96}}, kNear3);
        break;
      case Near::kTrees:
        pixelart::FillRect(p, x - 8, 120, 16, kGround - 120, kNear1);
        pixelart::FillEllipse(p, float(x), 96.0f, 44.0f, 40.0f, kNear2);
        pixelart::FillEllipse(p, float(x), 88.0f, 30.0f, 26.0f, kNear3);
        break;
      case Near::kRocks:
        pixelart::FillEllipse(p, float(x), float(kGround), 40.0f, 28.0f, kNear1);
        pixelart::FillEllipse(p, float(x), float(kGround) - 6, 28.0f, 18.0f, kNear2);
        break;
      case Near::kStalls:
        pixelart::FillRect(p, x - 40, kGround - 50, 80, 50, kNear1);
        pixelart::FillRect(p, x - 36, kGround - 46, 72, 20, kLight);
        for (int i = 0; i < 5; ++i) pixelart::FillRect(p, x - 48 + 20 * i, kGround - 70, 16, 20, i % 2 ? kNear3 : kNear2);
        break;
      case Near::kPosts:
        pixelart::FillRect(p, x - 6, 100, 12, kGround - 100, kNear1);
        pixelart::FillRect(p, x - 10, 96, 20, 8, kNear3);
        pixelart::FillEllipse(p, float(x), 92.0f, 8.0f, 8.0f, kLight);
        break;
      case Near::kNone:
        break;
    }
  }
}

// The floor of the bonus stages in the main layer's three lowest rows (they
// have no line-scrolled pieces): a pavement of two shades.
void BonusFloor(Picture& p) {
  for (int y = kGround; y < kHigh; ++y) {
    for (int x = 0; x < p.w; ++x) p.Set(x, y, ((x / 32 + y / 16) % 2) ? kNear1 : kNear2);
  }
  pixelart::FillRect(p, 0, kGround, p.w, 2, kLine);
}

// The strips: 512-pixel periods of sparse shapes (the drifting strip layers
// wrap back by 512), as what lies behind, between or in front.
Picture StripLayer(int stage, const Theme& t, Strips role) {
  // Every period gets the same shapes at the same places, so columns x and x + 512 match and the
  // wrap cannot be seen. A new shape must keep this and stay inside its period.
  Picture p(kStripColumns * 8, kHigh);
  for (int period = 0; period < p.w; period += kStripPeriod) {
    const float o = float(period);
    if (role == Strips::kSky) {
      pixelart::FillEllipse(p, o + 380.0f, 40.0f, 18.0f, 18.0f, kFar3);
      // The smaller, brighter disc sits up and to the left of the first, which leaves a dim rim at
      // the moon's lower right.
      pixelart::FillEllipse(p, o + 376.0f, 37.0f, 16.0f, 16.0f, kNear3);
      for (int i = 0; i < 24; ++i) {
        const uint32_t h = pixelart::Hash(uint32_t(i), uint32_t(stage));
        // The column comes from the hash's low 9 bits and the row from bit 12 up, so the two share
        // no bits. Rows stay within 4-83, above row 96 where the open sky starts.
        p.Set(period + int(h % kStripPeriod), 4 + int((h >> 12) % 80), kNear3);
      }
      for (int i = 0; i < 3; ++i) {
        const float x = o + 60.0f + 160.0f * float(i), y = 30.0f + 22.0f * float(i % 2);
        pixelart::FillEllipse(p, x, y, 40.0f, 7.0f, kFar1);
        pixelart::FillEllipse(p, x + 10.0f, y - 4.0f, 20.0f, 5.0f, kFar2);
      }
    } else if (role == Strips::kBand) {
      for (int i = 0; i < 4; ++i) {
        const float x = o + 64.0f + 128.0f * float(i);
        pixelart::FillPolygon(p, {{x - 12, float(kGround)}, {x, float(kGround) - 64}, {x + 12, float(kGround)}}, kFar2);
        pixelart::FillRect(p, int(x) - 2, kGround - 20, 4, 20, kFar1);
      }
    } else {
      // Bunting under the top of the screen.
      pixelart::Line(p, period, 10, period + kStripPeriod - 1, 10, kLine);
      for (int x = period + 8; x < period + kStripPeriod; x += 32) {
        pixelart::FillPolygon(p, {{float(x), 11}, {float(x + 16), 11}, {float(x + 8), 27}}, (x / 32) % 2 ? kLight : kNear3);
      }
    }
    if (stage == 10) {
      // The quay wall below the split row: it moves with the floor.
      pixelart::FillRect(p, period, kQuayTop, kStripPeriod, kGround - kQuayTop, kFar1);
      for (int x = period; x < period + kStripPeriod; x += 32) pixelart::FillRect(p, x, kQuayTop, 2, kGround - kQuayTop, kLine);
      pixelart::FillRect(p, period, kQuayTop, kStripPeriod, 3, kFar3);
    } else if (stage == 13) {
      // Crates below the split row: they move with layer 2's height.
      for (int x = period + 40; x < period + kStripPeriod; x += 160) {
        // Rows 160-207, so the crates stand on the ground line. The last starts at 360 and ends
        // before 512.
        pixelart::FillRect(p, x, 160, 48, 48, kLine);
        pixelart::FillRect(p, x + 2, 162, 44, 44, kNear2);
        pixelart::Line(p, x + 2, 162, x + 45, 205, kNear1);
        pixelart::Line(p, x + 45, 162, x + 2, 205, kNear1);
      }
    }
  }
  (void)t;
  return p;
}

// Paints just the 56 rows that StageProgramFile's two bands show (16 and 40); the rest of the page
// stays blank. Making the floor taller means changing both.
Picture FloorTexture(const Theme& t) {
  Picture p(256, 256);
  for (int y = 0; y < 56; ++y) {
    for (int x = 0; x < 256; ++x) {
      uint8_t c = 2;
      switch (t.floor) {
        // At (70, 20) the texel is past both seams, in slab column 1 and row 1, so it gets 1 + (1
        // + 1) % 3 = shade 3.
        case Floor::kStone: c = (x % 64 < 2 || y % 14 < 2) ? 5 : uint8_t(1 + (x / 64 + y / 14) % 3); break;
        case Floor::kPlanks: c = y % 8 == 0 ? 5 : uint8_t(2 + (x / 48 + y / 8) % 2); break;
        case Floor::kGrass: c = uint8_t(1 + pixelart::Hash(uint32_t(x / 2), uint32_t(y / 2)) % 4); break;
        case Floor::kSand: c = pixelart::Hash(uint32_t(x), uint32_t(y)) % 11 == 0 ? 6 : 3; break;
        case Floor::kTiles: c = ((x / 32 + y / 14) % 2) ? 2 : 4; break;
        case Floor::kSnow: c = pixelart::Hash(uint32_t(x), uint32_t(y)) % 17 == 0 ? 1 : 4; break;
        case Floor::kAsphalt: c = x % 128 < 48 && y % 28 == 14 ? 6 : 2; break;
      }
      p.Set(x, y, c);
    }
  }
  // The highlight goes on last, over any seam in row 0, as the floor's far edge.
  for (int x = 0; x < 256; ++x) p.Set(x, 0, 6);
  return p;
}

// Packs a picture as one 4-bit page, 128 bytes by 256 rows, with the left texel in the low nibble
// as in TextureArea.
std::vector<uint8_t> PageOf(const Picture& p) {
  std::vector<uint8_t> area(size_t(kTilePageBytes), 0);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 128; ++x) {
      const auto texel = [&](int tx) {
        const uint8_t c = p.Get(tx, y);
        return uint8_t(c == pixelart::kClear ? 0 : c & 15);
      };
      area[size_t(y) * 128 + size_t(x)] = uint8_t(texel(2 * x) | texel(2 * x + 1) << 4);
    }
  }
  return area;
}

// Layer 0's 768 x 256 picture cut as its 768 entries (48 columns of 16),
// layer 2's as its 192 (24 columns of 8), the strips' columns of 32 rows.
TileSet Tiles16(const Picture& p, bool flips) { return CutTiles(p, 16, kTile16Columns, kTile16Rows, flips, 0); }
TileSet Tiles32(const Picture& p, bool flips) { return CutTiles(p, 32, kTile32Columns, kTile32Rows, flips, 0); }

}  // namespace

std::vector<uint8_t> StageScreenFile(int stage) {
  const Theme& t = kThemes[stage];
  std::vector<uint8_t> b;
  const std::vector<uint16_t> shapes = ShapeColours(), scene = ScenePalette(t), floor = FloorColours(t);
  // The layers' palettes in banks 0, 2 and 4, the floor's in bank 2; the
  // text layer's in banks 6 and 7 but where the effect family draws its
  // signs, digits and flashes (palettes 7, 24, 28, 29): the shapes' colours.
  std::vector<uint16_t> c(2048, 0);
  for (const int bank : {0, 2, 4}) std::copy(scene.begin(), scene.end(), c.begin() + 256 * bank);
  // Bank 2 starts at colour 512, so the floor's palette 2 is at 544 and replaces nothing of the
  // scene's palette 0.
  std::copy(floor.begin(), floor.end(), c.begin() + 512 + 16 * kFloorPalette);
  TextPalettes(c.data() + 256 * 6);
  // This has to follow TextPalettes, which it partly overwrites. Banks 6 and 7 are counted as one
  // run of 32 palettes from colour 1536, so palette 28 is at 1984.
  for (const int palette : {7, 24, 28, 29}) std::copy(shapes.begin(), shapes.begin() + 16, c.begin() + 1536 + 16 * palette);
  // The hit sparks' tints in text palettes 11 and 14, past the letters'
  // colours.
  for (const int tint : {0, 1}) {
    const std::vector<uint16_t> spark = SparkTintColours(tint);
    // Copying starts at entry 5, so the letters' entries 0-4 stay as they were.
    std::copy(spark.begin() + 5, spark.begin() + 16, c.begin() + 1536 + 16 * (tint == 0 ? 11 : 14) + 5);
  }
  for (uint16_t colour : c) pf::AppendLe16(b, colour);
  // Pads the 4096 bytes of colours so that the block starts at its fixed place in the file.
  b.resize(size_t(kStageDataAt), 0);
  // The layers: the one further back of 0 and 2 the sky with the far
  // scenery, the other the near scenery; the strips by where they lie.
  const bool strips_behind = Depth(stage, 0) < std::min(Depth(stage, 1), Depth(stage, 2));
  const bool sky_on_0 = Depth(stage, 1) < Depth(stage, 2);
  Picture sky(kWide, kHigh), near(kWide, kHigh);
  Sky(sky, t, strips_behind, stage == 10 ? kQuayTop : kGround);
  FarScenery(sky, t, stage);
  // The far scenery is drawn down to the ground line, over the rows that Sky had cleared. They are
  // cleared again here, or the sea would hide the quay wall in the strips behind.
  if (stage == 10) pixelart::FillRect(sky, 0, kQuayTop, sky.w, kGround - kQuayTop, pixelart::kClear);
  NearScenery(near, t);
  const bool bonus = stage >= kLineScrolledStages;
  // The floor goes into whichever picture becomes layer 0, so this choice must match the one made
  // in the PutTileLayer call below.
  if (bonus) BonusFloor(sky_on_0 ? sky : near);
  const Strips role = strips_behind ? Strips::kSky : Depth(stage, 0) == 2 ? Strips::kFront : Strips::kBand;
  StageBlock block;
  PutTileLayer(block, 0, Tiles16(sky_on_0 ? sky : near, true), kDepth16);
  PutTileLayer(block, 2, Tiles32(sky_on_0 ? near : sky, true), kDepth32);
  const TileSet strips = CutTiles(StripLayer(stage, t, role), 8, kStripColumns, kStripRows, true, 0);
  PutTileLayer(block, 1, strips, kDepthStrips);
  block.Byte(kSdStripGroup, 0);
  block.Byte(kSdStripGroups, uint8_t(kStripColumns / 32));
  // The bonus stages have no pieces to show a floor page, so none is stored for them.
  if (!bonus) block.Page(block.Put(PageOf(FloorTexture(t)), 2048), kFloorPage);
  // The sprite-slot decorations' tiles on their own page.
  block.Page(block.Put(PageOf(DecorPagePicture()), 2048), decor_tiles::kPage);
  const std::vector<uint8_t> bytes = block.Bytes();
  b.insert(b.end(), bytes.begin(), bytes.end());
  return b;
}

std::vector<uint8_t> StageProgramFile(int stage, const std::string& name) {
  std::vector<uint8_t> b(4096, 0);
  const std::string head = "KVXPROG " + name + "\n";
  std::copy(head.begin(), head.end(), b.begin());
  // 0xFF marks a layer as unused, and 0x8000 in a record's first half-word ends its list. Every
  // layer starts out with both, so one that is not filled later stays empty.
  for (int layer = 0; layer < kBgPieceLayers; ++layer) b[size_t(kBgLayerHeaders + 4 * layer)] = 0xFF;
  for (int layer = 0; layer < kBgPieceLayers; ++layer) {
    pf::PutLe16(&b[size_t(kBgPieceRecords + kBgPieceLayerBytes * layer)], 0x8000);
  }
  if (stage >= kLineScrolledStages) return b;
  // Layer 0 of the pieces: the floor from line 200, in two bands (above and
  // below the centre line 216), five pieces of 248 pixels a band.
  uint8_t* h = &b[size_t(kBgLayerHeaders)];
  // Replaces the 0xFF, which turns layer 0 on.
  h[0] = 0;
  h[2] = kFloorPage;
  uint8_t* r = &b[size_t(kBgPieceRecords)];
  struct Band {
    uint8_t y, h, v;
  };
  for (const Band band : {Band{200, 16, 0}, Band{216, 40, 16}}) {
    for (int i = 0; i < 5; ++i) {
      // The pieces start at -96, 152, 400, 648 and 896. The negative one is stored as its low 16
      // bits, 0xFFA0.
      pf::PutLe16(r, uint32_t(int16_t(-96 + 248 * i)));
      r[2] = band.y;
      r[3] = kFloorPalette;
      r[4] = 248;
      // The width is a single byte, so a full 256 cannot be written. It must equal the 248 step
      // above, or the pieces would overlap or leave gaps.
      r[5] = band.h;
      r[6] = 0;
      r[7] = band.v;
      r += 8;
    }
  }
  // Ends the list after ten records of 8 bytes. These and the mark must fit in kBgPieceLayerBytes,
  // as the next layer's records follow.
  pf::PutLe16(r, 0x8000);
  return b;
}

}  // namespace damson_data
