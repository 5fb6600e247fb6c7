// The picture set: its file, the sheets kept in module memory, their
// turning for the rotated view and their upload with the CLUTs.
#include <cstring>
#include <vector>

#include "platform/byte_order.h"
#include "portlayer/port_math.h"
#include "portlayer/psx_files.h"
#include "portlayer/x320_build.h"
#include "titles/juniper/data/sheet_turn.h"
#include "titles/juniper/port/render.h"

namespace {

// Keeps the picture set in module memory, turns its sheets there and uploads them with faded
// copies of the colour tables. A file is checked completely before it replaces the kept set, and
// uploads do nothing until one has been accepted. Turning alters only the kept pixels, so an
// upload has to follow before the change shows. The current orientation is not recorded here: a
// turn applies to whatever is kept, and callers must pair clockwise with counter-clockwise
// themselves.
enum Turn : uint8_t { kNoTurn, kCells, kCellsAndBlocks, kGlyphs };

// The position is also a check: juniper_read_pictures refuses a file whose image lies elsewhere.
struct Placement {
  int16_t x, y;
  Turn turn;
};
// Where each image goes and how the rotated view turns it.
constexpr Placement kPlacements[kPictureImages] = {
    {576, 0, kCellsAndBlocks}, {640, 0, kCellsAndBlocks}, {704, 0, kCellsAndBlocks}, {768, 0, kCellsAndBlocks},
    {960, 0, kCells},          {512, 0, kCellsAndBlocks}, {896, 256, kCellsAndBlocks}, {832, 256, kCells},
    {320, 0, kNoTurn},         {384, 0, kNoTurn},         {832, 0, kGlyphs},          {448, 256, kGlyphs},
    {768, 256, kGlyphs},       {896, 0, kGlyphs},         {448, 0, kNoTurn},          {384, 256, kNoTurn},
    {512, 256, kNoTurn},
};

constexpr uint32_t kMaxPictureBytes = 1 << 20;

struct Image {
  TimRect16 rect{};
  std::vector<uint8_t> pixels;  // rows of rect.w 16-bit pixels
};
Image g_images[kPictureImages];
uint16_t g_first_table[kFirstTableCluts * 16];
uint16_t g_second_table[kSecondTableCluts * 16];
bool g_loaded = false;

// Only an image of exactly the sheet size can be turned in place; others are passed over whatever
// their placement says.
bool IsSheet(const Image& image) { return image.pixels.size() == size_t(jsheet::kBytes); }

}  // namespace

void juniper_cell_turn(uint8_t* sheet, bool clockwise) { jsheet::CellTurn(sheet, clockwise); }
void juniper_block_turn(uint8_t* sheet, bool clockwise) { jsheet::BlockTurn(sheet, clockwise); }

// The turn back undoes the steps in reverse order: blocks then cells, against cells then blocks.
// Glyph sheets get the cell turn alone, like kCells.
void juniper_turn_pictures(bool clockwise) {
  for (int i = 0; i < kPictureImages; ++i) {
    Image& image = g_images[i];
    if (!IsSheet(image) || kPlacements[i].turn == kNoTurn) continue;
    if (clockwise) {
      juniper_cell_turn(image.pixels.data(), true);
      if (kPlacements[i].turn == kCellsAndBlocks) juniper_block_turn(image.pixels.data(), true);
    } else {
      if (kPlacements[i].turn == kCellsAndBlocks) juniper_block_turn(image.pixels.data(), false);
      juniper_cell_turn(image.pixels.data(), false);
    }
  }
}

void juniper_turn_glyph_sheets() {
  for (int i = 0; i < kPictureImages; ++i) {
    if (kPlacements[i].turn == kGlyphs && IsSheet(g_images[i])) juniper_cell_turn(g_images[i].pixels.data(), true);
  }
}

bool juniper_read_pictures(const uint8_t* file, uint32_t length) {
  // The TIM description names its blocks by 32-bit addresses: the file is
  // read where module data lies.
  static uint8_t data[kMaxPictureBytes];
  if (file == nullptr || length > kMaxPictureBytes) return false;
  std::memcpy(data, file, length);
  constexpr uint32_t kBlocks = kPictureImages + 1;
  // The block count, then one offset per block and a closing one. For 17 images that is 18 blocks,
  // 19 offsets and 80 bytes.
  constexpr uint32_t kHead = 4 * (kBlocks + 2);
  if (length < kHead || pf::Le32(data) != kBlocks) return false;
  uint32_t offsets[kBlocks + 1];
  for (uint32_t i = 0; i <= kBlocks; ++i) offsets[i] = pf::Le32(data + 4 + 4 * i);
  for (uint32_t i = 0; i < kBlocks; ++i) {
    // Offsets must not fall and must end inside the file, so the block sizes taken from their
    // differences below cannot wrap.
    if (offsets[i] < kHead || offsets[i] > offsets[i + 1] || offsets[i + 1] > length) return false;
  }
  Image images[kPictureImages];
  for (int i = 0; i < kPictureImages; ++i) {
    const uint32_t size = offsets[i + 1] - offsets[i];
    TimDescription d{};
    // The parse starts 4 bytes into the block; the size test keeps size - 4 from wrapping on a
    // tiny block.
    if (size < 8 || tim_parse(data + offsets[i] + 4, size - 4, &d) != 0) return false;
    const TimRect16& r = d.image;
    // Positive sides also keep the byte count below from turning huge when converted to size_t.
    if (r.w <= 0 || r.h <= 0 || r.x != kPlacements[i].x || r.y != kPlacements[i].y) return false;
    images[i].rect = r;
    const uint8_t* pixels = d.pixels.get();
    images[i].pixels.assign(pixels, pixels + size_t(r.w) * size_t(r.h) * 2);
  }
  const uint32_t colours = offsets[kBlocks] - offsets[kBlocks - 1];
  constexpr uint32_t kTableBytes = 2 * 16 * (kFirstTableCluts + kSecondTableCluts);
  // The last block must match exactly: 16 colours of 2 bytes, 32 bytes for each CLUT of both
  // tables.
  if (colours != kTableBytes) return false;
  const uint8_t* c = data + offsets[kBlocks - 1];
  // The kept set is touched only from here on, so a refused file leaves the earlier pictures and
  // colours in place.
  for (int i = 0; i < kFirstTableCluts * 16; ++i) g_first_table[i] = pf::Le16(c + 2 * i);
  c += 2 * 16 * kFirstTableCluts;
  for (int i = 0; i < kSecondTableCluts * 16; ++i) g_second_table[i] = pf::Le16(c + 2 * i);
  for (int i = 0; i < kPictureImages; ++i) g_images[i] = std::move(images[i]);
  g_loaded = true;
  return true;
}

bool juniper_load_pictures(const char* path) {
  const int32_t handle = psx_file_open_path(path, 0);
  if (handle < 0) return false;
  const int32_t size = psx_file_seek(handle, 0, 2);
  psx_file_seek(handle, 0, 0);
  std::vector<uint8_t> bytes(size_t(size > 0 ? size : 0));
  // An empty file reads 0 bytes and is then refused for its length; a negative size fails the
  // comparison with the 0 read.
  const int32_t read = size > 0 ? psx_file_read(handle, bytes.data(), size) : 0;
  psx_file_close(handle);
  return read == size && juniper_read_pictures(bytes.data(), uint32_t(bytes.size()));
}

void juniper_upload_pictures() {
  if (!g_loaded) return;
  for (const Image& image : g_images) {
    const VramRect r = {image.rect.x, image.rect.y, image.rect.w, image.rect.h};
    vram_load_image_x320(&r, image.pixels.data());
  }
  // The CLUT columns of the first table and their source entries.
  struct Column {
    int32_t x, rows, first;
  };
  // Columns are 16 pixels apart, the width of one CLUT, and together take entries 0-127. Row 5 of
  // the column at x 32 is entry 48 + 5 = 53 and goes to y 485.
  constexpr Column kColumns[] = {{0, 16, 0}, {16, 32, 16}, {32, 32, 48}, {48, 32, 80}, {64, 16, 112}};
  uint16_t faded[16];
  for (const Column& col : kColumns) {
    for (int32_t row = 0; row < col.rows; ++row) {
      const uint16_t* src = &g_first_table[16 * (col.first + row)];
      // The fade goes into a scratch row, so the kept colours stay unfaded and repeated uploads do
      // not fade them twice.
      for (int k = 0; k < 16; ++k) faded[k] = clut_fade_color(src[k]);
      gpu_load_clut16_y480(faded, col.x, 480 + row);
    }
  }
  for (int32_t row = 0; row < kSecondTableCluts; ++row) {
    for (int k = 0; k < 16; ++k) faded[k] = clut_fade_color(g_second_table[16 * row + k]);
    gpu_load_clut16_y480(faded, 80, 480 + row);
  }
}
