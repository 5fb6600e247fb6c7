// List A kind 21, the ending's staff roll: it scrolls layer 1 up half a
// pixel a frame and writes the roll's lines into layer 1's map just below
// the screen as they come up, then the closing picture, then clears the
// layer. Beside it, the writers of the title, game-over and ending screens'
// fixed tile lists into the same map. Every write stays inside the map; the
// roll is read no further than its 1440 bytes.
#include "titles/alder/effects/effects.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/board/references.h"
#include "titles/alder/flow/scene.h"

using namespace kit;

namespace {

constexpr uint32_t kMapBytes = 0x4000;  // 64 columns of 64 cells
constexpr uint32_t kColumnBytes = 0x80, kCellBytes = 4;
constexpr uint32_t kBlankTile = 0x0c4c;
constexpr uint32_t kEndWord = 0xffff, kGapWord = 0x8000;
constexpr uint32_t kScrollX = 0x802c, kScrollY = 0x802e;
constexpr uint32_t kScrollCopy = 0x543ea;  // a board video word, image offset

// Kind 21's fields.
constexpr uint32_t kCountdown = 0x20, kStepBit = 0x50, kUnused = 0x52, kLines = 0x54, kReadLo = 0x56,
                   kReadHi = 0x58, kSkips = 0x5e;

uint32_t MapBase() { return WorkRamAddr(kWorkRamScroll1); }

// The map offset of the cell of layer pixel (x, y).
uint32_t CellOffset(uint32_t x, uint32_t y) {
  x &= 0xffff;
  y &= 0xffff;
  return (x << 4) + ((y & 0x100) << 5) + (((y & 0x1ff) >> 1) & 0x7c);
}

void PutCell(uint32_t offset, uint32_t tile, uint32_t attribute) {
  if (offset > kMapBytes - kCellBytes) return;
  wr16(MapBase() + offset, tile);
  wr16(MapBase() + offset + 2, attribute);
}

// `cells` blank cells down each of 48 columns from a cell.
void BlankColumns(uint32_t offset, uint32_t cells) {
  for (uint32_t c = 0; c < 48; ++c)
    for (uint32_t k = 0; k < cells; ++k) PutCell(offset + c * kColumnBytes + k * kCellBytes, kBlankTile, 0);
}

// ---- The image's lists (their ends are checked when the image loads) ---------------------

uint32_t ImageAddress(uint32_t address) { return Addr(alder_program_image) + address - alder::kImageBase; }
uint32_t TileList(uint32_t index) {
  return ImageAddress(image32(image32(alder::kTileListsLong) - alder::kImageBase + 4 * index));
}

// The roll's read position is a token of the roll's table (tag 'R').
constexpr uint8_t kRollTag = 'R';
bool RollSpan(uint32_t, uint32_t& first, uint32_t& bytes) {
  if (alder_program_image == nullptr) return false;
  first = ImageAddress(image32(alder::kStaffRollLong));
  bytes = alder::kStaffRollBytes;
  return true;
}
const AlderDataTable kRollTable{kRollTag, "staff roll", 1, 2, RollSpan};
[[maybe_unused]] const bool kRollRegistered = (alder_register_data_table(&kRollTable), true);

// A block list (attribute, then 16 x 16 blocks up to 0xffff) from a cell:
// each block's two columns of two cells.
void PutBlockList(uint32_t list, uint32_t offset) {
  const uint32_t attribute = rd16be(list);
  for (uint32_t at = list + 2, n = 1; n < alder::kTileListMaxWords; at += 2, ++n) {
    const uint32_t tile = rd16be(at);
    if (tile == kEndWord) return;
    for (uint32_t half = 0; half < 2; ++half, offset += kColumnBytes) {
      PutCell(offset, tile + half, attribute);
      PutCell(offset + kCellBytes, tile + half + 0x10, attribute);
    }
  }
}

// A run list: entries {count - 1, attribute, first tile}, each drawing its
// columns two cells tall from the column after the last one drawn.
void PutRunList(uint32_t list, uint32_t offset) {
  for (uint32_t at = list, n = 0; n < alder::kTileListMaxWords; at += 6, n += 3) {
    const uint32_t count = rd16be(at);
    if (count == kEndWord) return;
    const uint32_t attribute = rd16be(at + 2), first = rd16be(at + 4);
    for (uint32_t k = 0; k <= count; ++k, offset += kColumnBytes) {
      PutCell(offset, (first + k) & 0xffff, attribute);
      PutCell(offset + kCellBytes, (first + k + 0x10) & 0xffff, attribute);
    }
  }
}

// ---- Kind 21 -------------------------------------------------------------------------------------

uint32_t X() { return W(kObjXInt); }
uint32_t Y() { return W(kObjYInt); }
uint32_t ReadPosition() { return W(kReadLo) | W(kReadHi) << 16; }
void SetReadPosition(uint32_t token) {
  SetW(kReadLo, token & 0xffff);
  SetW(kReadHi, token >> 16);
}
// The roll's word at a position; past its 1440 bytes it reads as the end.
uint32_t RollWord(uint32_t token) {
  if (!alder_data_token_valid(token, kRollTag)) return kEndWord;
  return rd16be(alder_data_at(token, kRollTag));
}

void ToggleStepBit() { SetW(kStepBit, W(kStepBit) ^ 8); }
bool StepDue() { return ((Y() ^ W(kStepBit)) & 8) != 0; }
void ScrollWords() {
  wr16(cpu.a5 + kScrollX, X());
  wr16(cpu.a5 + kScrollY, Y());
}
void BlankBand(uint32_t below) { BlankColumns(CellOffset(X(), Y() + below), 2); }

void RollBlock(uint32_t x, uint32_t y, uint32_t tile, uint32_t attribute) {
  PutCell(CellOffset(x, y), tile, attribute);
  PutCell(CellOffset(x, y + 8), tile + 0x10, attribute);
  PutCell(CellOffset(x + 8, y), tile + 1, attribute);
  PutCell(CellOffset(x + 8, y + 8), tile + 0x11, attribute);
}

void NextLine() {
  uint32_t at = ReadPosition();
  if (RollWord(at) == kEndWord) {
    SetState(4);
    return SetSub(0);
  }
  const uint32_t first = RollWord(at);
  at += 2;
  if (first == kGapWord) {
    SetB(kSkips, 0);
  } else {
    uint32_t x = X() + 80;
    for (uint32_t tile = RollWord(at); tile != kEndWord; tile = RollWord(at)) {
      RollBlock(x, Y() + 240, tile, first);
      x += 16;
      at += 2;
    }
    at += 2;
    SetB(kSkips, 1);
  }
  SetReadPosition(at);
  BlankBand(256);
  SetW(kLines, W(kLines) + 2);
  ToggleStepBit();
}

void RollSetUp() {
  Call(alder_watch2_arm);
  SetState(2);
  SetB(kObjActive, 2);
  SetB(kObjVisible, 0);
  SetB(kSkips, 0);
  wr16(cpu.a5 + kScrollX, 0);
  wr16(cpu.a5 + kScrollY, 0);
  SetL(kObjX, 0);
  SetL(kObjY, 0);
  SetW(kLines, 0);
  SetW(kUnused, 0);
  SetW(kStepBit, 0);
  SetReadPosition(AlderDataToken(kRollTag, 0, 0));
  BlankColumns(CellOffset(X(), Y() + 256), 7);
}

void RollRun() {
  wr16(WorkRamAddr(kScrollCopy), rd16(cpu.a5 + kScrollX));
  AddY(0x8000);
  ScrollWords();
  if (!StepDue()) return;
  if (B(kSkips) != 0) {
    SetB(kSkips, B(kSkips) - 1);
    return ToggleStepBit();
  }
  NextLine();
}

void ClosingPicture() {
  const uint32_t from = CellOffset(X() + 128, Y() + 240);
  for (uint32_t row = 0; row < 3; ++row)
    for (uint32_t column = 0; column < 16; ++column)
      PutCell(from + column * kColumnBytes + row * kCellBytes, 0x3c0 + 16 * row + column, 0);
}

void RollClose() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetW(kCountdown, 14);
      BlankColumns(CellOffset(X(), Y() + 256), 7);
      ToggleStepBit();
      return ClosingPicture();
    case 2:
      AddY(0x8000);
      ScrollWords();
      if (!StepDue()) return;
      ToggleStepBit();
      BlankBand(288);
      SetW(kCountdown, W(kCountdown) - 1);
      if (SW(kCountdown) >= 0) return;
      SetSub(4);
      SetW(kCountdown, 120);
      return Sound(0x111, 0x71010, 0x150);
    default:
      SetW(kCountdown, W(kCountdown) - 1);
      if (SW(kCountdown) < 0) SetState(6);
  }
}

void RollEnd() {
  cpu.d0 = 19;
  Call(alder_sound_play);
  Call(alder_watch2_clear);
  wr16(cpu.a5 + kScrollX, 0);
  wr16(cpu.a5 + kScrollY, 0);
  Call(alder_clear_text_layer);
  Call(alder_fill_layer_pattern);
  alder_obj_free_a();
}

}  // namespace

void alder_kind_a21() {
  switch (State()) {
    case 0:
      return RollSetUp();
    case 2:
      return RollRun();
    case 4:
      return RollClose();
    default:
      return RollEnd();
  }
}

// The map's first 0x1820 bytes: 20 bands of two cells in 48 columns, each
// band two cells below the last (so the last bands run into column 48).
void alder_fill_layer_pattern() {
  for (uint32_t band = 0; band < 20; ++band) BlankColumns(band * 2 * kCellBytes, 2);
}

void alder_put_tile_list_a() { PutRunList(TileList(0), 0x6b8); }

void alder_put_tile_list_msg() {
  PutBlockList(TileList(1), 0x158);
  cpu.d0 = 99;
  alder_print_message();
}

void alder_put_tile_lists2() {
  PutBlockList(TileList(2), 0x4e8);
  PutBlockList(TileList(3), 0x4f0);
}

void alder_put_tile_lists3() {
  PutBlockList(TileList(4), 0x798);
  PutBlockList(TileList(5), 0xaa0);
  PutBlockList(TileList(6), 0x8a8);
}
