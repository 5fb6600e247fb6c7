#include "tools/damson_data/ending_files.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "titles/damson/demo/final_figures.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/ending_layout.h"
#include "tools/damson_data/bytes.h"
#include "tools/damson_data/colours.h"
#include "tools/damson_data/grid_builder.h"
#include "tools/damson_data/kvx_tree.h"
#include "tools/damson_data/screen_art.h"
#include "tools/damson_data/stages.h"
#include "tools/pixelart/pixelart.h"

namespace damson_data {
namespace {

namespace l = damson_layout;
using pixelart::Picture;

// The scene palette's colour indices (as the stages' layers take them).
enum : uint8_t { kSky1 = 1, kFar1 = 7, kFar2 = 8, kNear1 = 10, kNear2 = 11, kLight = 13, kLine = 14 };
constexpr int kWide = 768, kHigh = 256;
// The image data's pages by their table entries: layer 0's on page 24,
// layer 2's on page 25.
constexpr int kDepth16 = 18, kDepth32 = 19;
// Tiles a layer may name with none copied (the preparation's limit), and
// the 32 x 32 tiles one page holds.
constexpr size_t kMost16 = 192, kMost32 = 64;
constexpr uint32_t kPageBytes = 256 * 128;

// The blocks of a character's scenes and each one's scene number (1 on):
// character 0 has three, 4 one, 7 three with an empty middle one (no
// block), the others two.
int Blocks(int c) { return c == 0 ? 3 : c == 4 ? 1 : 2; }
int SceneOfBlock(int c, int block) { return c == 7 && block == 1 ? 3 : block + 1; }

void Backdrop(Picture& p) {
  for (int band = 0; band < 6; ++band) pixelart::FillRect(p, 0, 32 * band, kWide, 32, uint8_t(kSky1 + band));
  for (int x0 = 0; x0 < kWide; x0 += 128) {
    pixelart::FillPolygon(p, {{float(x0), 192}, {float(x0 + 64), 160}, {float(x0 + 128), 192}}, kFar1);
    pixelart::FillPolygon(p, {{float(x0 + 40), 192}, {float(x0 + 88), 176}, {float(x0 + 128), 192}}, kFar2);
  }
  pixelart::FillRect(p, 0, 192, kWide, 64, kNear1);
  pixelart::FillRect(p, 0, 192, kWide, 4, kNear2);
}

// The plate: its name row and its scene row (lower in character 0's last
// scene, whose wave lies where it would be).
void Plate(Picture& p, int c, int scene) {
  constexpr int kPlateX = 64, kPlateW = 256, kPlateH = 64;
  const int plate_y = c == 0 && scene == 3 ? 120 : 64;
  pixelart::FillRect(p, kPlateX, plate_y, kPlateW, kPlateH, kLight);
  pixelart::FillRect(p, kPlateX, plate_y, kPlateW, 2, kLine);
  pixelart::FillRect(p, kPlateX, plate_y + kPlateH - 2, kPlateW, 2, kLine);
  BigText(p, CharacterName(c), kPlateX + 16, plate_y + 6, 3, kLine, kLine);
  BigText(p, "SCENE", kPlateX + 16, plate_y + 38, 2, kLine, kLine);
  const std::string n = std::to_string(scene);
  BigText(p, n.c_str(), kPlateX + 16 + TextWidth("SCENE ", 2), plate_y + 38, 2, kLine, kLine);
}

// A scene's picture: the sky's bands, far hills and the ground (without
// `backdrop`, none of them) and the plate with the character's name and the
// scene's number, every edge on the 32-pixel grid so that the scenes of a
// character share their tiles.
Picture Scene(int c, int scene, bool backdrop) {
  Picture p(kWide, kHigh);
  if (backdrop) Backdrop(p);
  Plate(p, c, scene);
  return p;
}

// The one scene that shows layer 0 alone (character 6's second): layer 0
// takes the backdrop there; elsewhere it holds the plate alone over layer
// 2's whole picture, so that little of it is drawn.
bool Layer0Alone(int c, int block) { return c == 6 && block == 1; }

// Every scene's picture for layer 0 or 2 side by side, cut once so that
// their tiles are numbered in one set.
Picture AllScenes(int c, int layer) {
  const int blocks = Blocks(c);
  Picture all(kWide * blocks, kHigh);
  for (int b = 0; b < blocks; ++b) {
    pixelart::Blit(all, Scene(c, SceneOfBlock(c, b), layer == 2 || Layer0Alone(c, b)), kWide * b, 0);
  }
  return all;
}

// Scene b's part of a layer cut from AllScenes: its columns' entries.
TileSet Part(const TileSet& all, int b, int columns, int rows) {
  TileSet t;
  t.size = all.size;
  const size_t from = size_t(b) * size_t(columns) * size_t(rows), n = size_t(columns) * size_t(rows);
  t.tile.assign(all.tile.begin() + long(from), all.tile.begin() + long(from + n));
  t.attribute.assign(all.attribute.begin() + long(from), all.attribute.begin() + long(from + n));
  return t;
}

// Character 0's wave: its strips read rows 0-63 and its band rows 240-255
// of the second page, from u 16; the layer's tiles keep to the rows between
// (tiles 16-55).
constexpr size_t kWaveTilesFirst = 16, kWaveTilesEnd = 56;
TileSet WaveAside(const TileSet& t) {
  TileSet moved = t;
  moved.tiles.assign(kWaveTilesFirst, std::vector<uint8_t>(size_t(t.size) * size_t(t.size), 0));
  moved.tiles.insert(moved.tiles.end(), t.tiles.begin() + 1, t.tiles.end());
  for (uint16_t& n : moved.tile) {
    if (n != 0) n = uint16_t(n + kWaveTilesFirst - 1);
  }
  return moved;
}

// The wave's picture: water in ripples (shades by depth, foam on the
// crests) under a shore line.
void WaveTexels(std::vector<uint8_t>& page) {
  const auto put = [&page](int u, int v, uint8_t c) {
    uint8_t& b = page[size_t(v) * 128 + size_t(u) / 2];
    b = (u & 1) != 0 ? uint8_t((b & 0x0F) | c << 4) : uint8_t((b & 0xF0) | c);
  };
  for (int v = 0; v < 64; ++v) {
    for (int u = 16; u < 240; ++u) put(u, v, (u + 3 * v + (v / 8) * 11) % 24 < 2 ? 5 : uint8_t(1 + v / 16));
  }
  for (int v = 240; v < 256; ++v) {
    for (int u = 16; u < 240; ++u) put(u, v, v < 244 ? 6 : (u / 8 + v) % 5 == 0 ? 5 : 4);
  }
}

// The ending objects' pictures (items 0-15 of a character's ending file,
// palette 15 or 14 where the kind brings its colours there): a creature of
// the object's number, a body and a head with an eye and its number on the
// body, in the kinds' ramps (dark at index 2, light at 12).
constexpr int kObjectPictures = 16, kObjectSize = 32;
constexpr uint8_t kObjectLine = 2, kObjectBody = 9, kObjectLight = 13;
Picture ObjectPicture(int n) {
  Picture p(kObjectSize, kObjectSize);
  pixelart::FillEllipse(p, 15, 19, 12, 10, kObjectBody);
  pixelart::FillEllipse(p, 24, 9, 7, 7, kObjectBody);
  pixelart::FillRect(p, 25, 7, 2, 2, kObjectLine);
  if (n % 2 == 1) pixelart::FillPolygon(p, {{6, 14}, {14, 2}, {18, 14}}, kObjectLight);  // a wing
  const std::string number = std::to_string(n);
  BigText(p, number.c_str(), 15 - TextWidth(number.c_str(), 1) / 2, 16, 1, kObjectLight, kObjectLine);
  pixelart::Outline(p, kObjectLine);
  return p;
}

// Where a file's grid goes: its mask words, items and cells at the places of
// the ending layout.
void PutGrid(std::vector<uint8_t>& file, const GridBuilder& grid) {
  if (grid.masks.size() * 4 > l::kEndingMaskBytes || grid.items.size() > l::kEndingItemBytes ||
      grid.cells.size() > l::kEndingCellBytes) {
    throw std::runtime_error("an ending file's pictures pass its grid's places");
  }
  for (size_t i = 0; i < grid.masks.size(); ++i) Put32(file, size_t(l::kEndingImageBytes) + 4 * i, grid.masks[i]);
  std::copy(grid.items.begin(), grid.items.end(), file.begin() + long(l::kEndingImageBytes + l::kEndingMaskBytes));
  std::copy(grid.cells.begin(), grid.cells.end(),
            file.begin() + long(l::kEndingImageBytes + l::kEndingMaskBytes + l::kEndingItemBytes));
}

// A page's texels from a canvas, over the rows `from` on.
void PutTexels(std::vector<uint8_t>& page, const Picture& canvas, int from) {
  const std::vector<uint16_t> texels = pixelart::Texels4(canvas);
  for (size_t i = size_t(from) * 64; i < texels.size(); ++i) Put16(page, 2 * i, texels[i]);
}

}  // namespace

std::vector<uint16_t> EndingWaveColours() {
  std::vector<uint16_t> c(16, 0);
  for (int i = 0; i < 4; ++i) c[size_t(1 + i)] = Hue(200, 10 + 4 * i, 0.6f);
  c[5] = Rgb(28, 30, 31);
  c[6] = Rgb(20, 16, 10);
  return c;
}

std::vector<uint8_t> EndingFile(int character) {
  const int c = ((character % 12) + 12) % 12;
  const int blocks = c < 8 ? Blocks(c) : 0;
  std::vector<uint8_t> file(size_t(l::kEndingBlocksAt) + size_t(l::kEndingBlocks) * l::kEndingBlockStride, 0);
  if (blocks == 0) return file;
  const TileSet t16 = CutTiles(AllScenes(c, 0), 16, kTile16Columns * blocks, kTile16Rows, false, 0);
  TileSet t32 = CutTiles(AllScenes(c, 2), 32, kTile32Columns * blocks, kTile32Rows, false, 0);
  if (c == 0) t32 = WaveAside(t32);
  if (t16.tiles.size() > kMost16 || t32.tiles.size() > (c == 0 ? kWaveTilesEnd : kMost32)) {
    throw std::runtime_error("an ending's scenes have more tiles than its image data's pages hold");
  }
  // The image data: the two pages.
  std::vector<uint8_t> page16 = TextureArea(t16, kPageBytes);
  std::vector<uint8_t> page32 = TextureArea(t32, kPageBytes);
  if (c == 0) WaveTexels(page32);
  // The objects' pictures in the first page's last four cell rows, past
  // the tiles.
  CellPage objects{64 * 8, 256, Picture(256, 256), int(kMost16)};
  GridBuilder grid;
  for (int n = 0; n < kObjectPictures; ++n) grid.Add(objects, ObjectPicture(n), uint8_t(n == 12 ? 14 : 15));
  if (objects.next > 256) throw std::runtime_error("the ending objects' pictures pass their page");
  PutTexels(page16, objects.canvas, 16 * (int(kMost16) / 16));
  PutGrid(file, grid);
  std::copy(page16.begin(), page16.end(), file.begin());
  std::copy(page32.begin(), page32.end(), file.begin() + long(kPageBytes));
  // The scenes' blocks: the maps only, their tiles on the pages.
  for (int b = 0; b < blocks; ++b) {
    StageBlock block;
    block.Word(l::kSdTile16Map, block.Map(Part(t16, b, kTile16Columns, kTile16Rows)));
    block.Word(l::kSdTile32Map, block.Map(Part(t32, b, kTile32Columns, kTile32Rows)));
    block.Byte(l::kSdTile16Depth, kDepth16);
    block.Byte(l::kSdTile32Depth, kDepth32);
    const std::vector<uint8_t> bytes = block.Bytes();
    if (bytes.size() > l::kEndingBlockStride) throw std::runtime_error("an ending's scene block passes its place");
    std::copy(bytes.begin(), bytes.end(), file.begin() + long(l::kEndingBlocksAt + uint32_t(b) * l::kEndingBlockStride));
  }
  return file;
}

// ---- The final screen of characters 8-11 ---------------------------------------------------------

namespace {

// The final screen draws its pictures in sprite palettes 17-19, which the
// palette set of characters 4-11 (t_end13.psc, stage 9's screen colours)
// brings: each layer takes its palette's brightest index for lines and
// letters and a darker one for fills.
struct Inks {
  uint8_t line, fill;
};
Inks InksOf(const std::vector<uint8_t>& colours, int palette) {
  std::array<int, 16> light{};
  for (int i = 1; i < 15; ++i) {
    const uint16_t c = uint16_t(colours[2 * size_t(16 * palette + i)] | colours[2 * size_t(16 * palette + i) + 1] << 8);
    light[size_t(i)] = 2 * (c & 31) + 4 * (c >> 5 & 31) + (c >> 10 & 31);
  }
  int line = 1;
  for (int i = 2; i < 15; ++i) line = light[size_t(i)] > light[size_t(line)] ? i : line;
  // The fill: the brightest of those clearly darker than the line, else the line.
  int fill = line;
  for (int i = 1; i < 15; ++i) {
    if (light[size_t(i)] * 10 <= light[size_t(line)] * 7 && light[size_t(i)] * 10 >= light[size_t(line)] * 3 &&
        (fill == line || light[size_t(i)] > light[size_t(fill)])) {
      fill = i;
    }
  }
  return {uint8_t(line), uint8_t(fill)};
}

constexpr int kPictureW = 128, kPictureH = 112;

// Layer 0 of both columns: the panel's frame.
Picture Frame(Inks k) {
  Picture p(kPictureW, kPictureH);
  pixelart::FillRect(p, 0, 0, kPictureW, 3, k.line);
  pixelart::FillRect(p, 0, kPictureH - 3, kPictureW, 3, k.line);
  pixelart::FillRect(p, 0, 0, 3, kPictureH, k.line);
  pixelart::FillRect(p, kPictureW - 3, 0, 3, kPictureH, k.line);
  for (const int x : {6, kPictureW - 14}) {
    for (const int y : {6, kPictureH - 14}) pixelart::FillRect(p, x, y, 8, 8, k.fill);
  }
  return p;
}

// Layer 1 of the first column: the champion's cup.
Picture Cup(Inks k) {
  Picture p(kPictureW, kPictureH);
  pixelart::FillEllipse(p, 64, 30, 26, 20, k.line);
  pixelart::FillRect(p, 38, 10, 52, 20, k.line);
  pixelart::FillEllipse(p, 64, 30, 20, 15, k.fill);
  pixelart::FillRect(p, 44, 12, 40, 18, k.fill);
  for (const float x : {30.f, 98.f}) pixelart::Stroke(p, x, 16, x, 34, 4, k.line);
  pixelart::FillRect(p, 58, 48, 12, 16, k.line);
  pixelart::FillRect(p, 42, 64, 44, 8, k.line);
  pixelart::FillRect(p, 46, 66, 36, 4, k.fill);
  return p;
}

// Layer 1 of the second column: the crowd with its arms up.
Picture Crowd(Inks k) {
  Picture p(kPictureW, kPictureH);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 6; ++i) {
      const float x = 16 + 19 * float(i) + 9 * float(row), y = 34 + 22 * float(row);
      pixelart::FillEllipse(p, x, y, 6, 6, row == 0 ? k.line : k.fill);
      pixelart::FillRect(p, int(x) - 6, int(y) + 6, 13, 12, row == 0 ? k.fill : k.line);
      if ((i + row) % 2 == 0) pixelart::Stroke(p, x + 5, y + 6, x + 10, y - 12, 2, k.line);
    }
  }
  return p;
}

// Layer 2: the column's word under its picture.
Picture Word(Inks k, const char* word) {
  Picture p(kPictureW, kPictureH);
  BigText(p, word, (kPictureW - TextWidth(word, 2)) / 2, 84, 2, k.line, k.fill);
  return p;
}

// The three figures' tiles on the picture block: a cheering person each,
// arms down then up, in the layers' scene colours (a yellow head, its own
// body colour, dark outlines).
enum : uint8_t { kSky6 = 6, kFar3 = 9, kNear3 = 12 };
Picture Figure(int f, int frame) {
  namespace ff = final_figures;
  static constexpr uint8_t kBody[ff::kFigures] = {kNear3, kSky6, kFar3};
  Picture p(16 * ff::kColumns, 16 * ff::kRows);
  const uint8_t body = kBody[f];
  const float arm_y = frame == 0 ? 30 : 3;
  pixelart::Stroke(p, 10, 17, 4, arm_y, 3, body);
  pixelart::Stroke(p, 22, 17, 28, arm_y, 3, body);
  pixelart::FillRect(p, 10, 15, 13, 17, body);
  pixelart::FillEllipse(p, 16, 8, 6, 6, kLight);
  // The legs fill the bottom row alone, which both frames share.
  pixelart::FillRect(p, 11, 32, 4, 14, body);
  pixelart::FillRect(p, 18, 32, 4, 14, body);
  pixelart::Outline(p, kLine);
  return p;
}

std::vector<uint16_t> FigureTexels() {
  namespace ff = final_figures;
  Picture block(ff::kBlockWidth, ff::kBlockHeight);
  for (int f = 0; f < ff::kFigures; ++f) {
    for (int k = 0; k < ff::kFrames; ++k) {
      const Picture p = Figure(f, k);
      for (int i = 0; i < ff::kColumns; ++i) {
        for (int j = 0; j < ff::kRows; ++j) {
          const int t = ff::Tile(f, k, i, j), u = 16 * (t % 16), v = 16 * (t / 16);
          for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) block.Set(u + x, v + y, p.Get(16 * i + x, 16 * j + y));
          }
        }
      }
    }
  }
  return pixelart::Texels4(block);
}

}  // namespace

std::vector<uint8_t> FinalScreenFile() {
  std::vector<uint8_t> file(size_t(l::kEndingBlocksAt) + size_t(l::kEndingBlocks) * l::kEndingBlockStride, 0);
  const std::vector<uint8_t> colours = StageScreenFile(9);
  const Inks inks[3] = {InksOf(colours, 17), InksOf(colours, 18), InksOf(colours, 19)};
  // The image data's two pages, 24 and 25 of video memory: a column each.
  CellPage pages[2] = {{64 * 8, 256}, {64 * 9, 256}};
  GridBuilder grid;
  const Picture pictures[6] = {Frame(inks[0]), Cup(inks[1]),   Word(inks[2], "CHAMPION"),
                               Frame(inks[0]), Crowd(inks[1]), Word(inks[2], "VICTORY")};
  for (int i = 0; i < 6; ++i) grid.Add(pages[i / 3], pictures[i], uint8_t(17 + i % 3), kPictureW / 2, kPictureH);
  if (pages[0].next > 256 || pages[1].next > 256) throw std::runtime_error("the final screen's pictures pass their pages");
  for (int p = 0; p < 2; ++p) {
    std::vector<uint8_t> page(kPageBytes, 0);
    PutTexels(page, pages[p].canvas, 0);
    std::copy(page.begin(), page.end(), file.begin() + long(size_t(p) * kPageBytes));
  }
  PutGrid(file, grid);
  // The picture block the screen uploads: the figures' tiles.
  const std::vector<uint16_t> figures = FigureTexels();
  for (size_t i = 0; i < figures.size(); ++i) Put16(file, l::kEndingBlocksAt + 2 * i, figures[i]);
  return file;
}

}  // namespace damson_data
