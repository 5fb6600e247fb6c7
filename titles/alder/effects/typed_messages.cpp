// List A kind 5: a game message typed into the text layer one character at
// a time, in a window of blank blocks, with a spoken line at its start; and
// the text-layer writers kinds 5-7 share: the window bands and the
// half-width character.
#include "titles/alder/effects/effects.h"
#include "titles/alder/flow/scene.h"

using namespace kit;

uint32_t alder_message_set_first() {
  static constexpr uint8_t kFirst[3] = {0, 44, 84};
  return kFirst[alder_text_set()];
}

// ---- The window bands ---------------------------------------------------------------------------

namespace {

constexpr uint32_t kBlankBlock = 0x44c, kWindowAttribute = 17;

void Bands(uint32_t first_row) {
  for (uint32_t band = 0; band < 3; ++band) {
    cpu.a0 = TextCell(0, first_row + 2 * band);
    alder_fill_band();
  }
}

}  // namespace

void alder_fill_band() {
  for (uint32_t block = 0; block < 24; ++block) {
    const uint32_t at = cpu.a0 + 2 * block * kTextColumnBytes;
    PutTextCell(at, kBlankBlock, kWindowAttribute);
    PutTextCell(at + 4, kBlankBlock + 16, kWindowAttribute);
    PutTextCell(at + kTextColumnBytes, kBlankBlock + 1, kWindowAttribute);
    PutTextCell(at + kTextColumnBytes + 4, kBlankBlock + 17, kWindowAttribute);
  }
}

void alder_fill_window_rows18() { Bands(18); }
void alder_fill_window_rows11() { Bands(11); }
void alder_fill_three_areas() { Bands(22); }

void alder_put_tile_2x1() {
  const uint32_t t = cpu.d1 & 0xffff, attribute = cpu.d2 & 0xffff;
  PutTextCell(cpu.a0, t, attribute);
  PutTextCell(cpu.a0 + 4, t + 16, attribute);
  cpu.a0 += kTextColumnBytes;
}

// ---- Kind 5: typed message ------------------------------------------------------------------------

namespace {

constexpr uint32_t kWait = 0x21, kCursor = 0x34, kSetFirst = 0x38, kRead = 0x3a;

enum Window : uint8_t { kNoWindow, kLowerWindow, kUpperWindow, kBottomAreas };
struct Cell {
  uint8_t column, row;
};
struct Layout {
  Window window;
  Cell first, line2, line3;
  bool wide;  // 16 x 16 characters, else 8 x 16
  uint8_t attribute, delay, first_delay;
  bool voice;
};

constexpr Layout kLayouts[10] = {
    {},
    {kLowerWindow, {14, 18}, {14, 20}, {14, 22}, true, 17, 6, 16, true},
    {kUpperWindow, {14, 11}, {14, 13}, {14, 15}, true, 17, 6, 6, true},
    {kBottomAreas, {8, 22}, {8, 24}, {8, 26}, true, 17, 4, 48, false},
    {kBottomAreas, {4, 22}, {2, 24}, {2, 26}, true, 17, 6, 48, false},
    {kNoWindow, {28, 10}, {24, 14}, {0, 0}, true, 10, 4, 48, false},
    {kLowerWindow, {14, 18}, {14, 20}, {14, 22}, false, 17, 2, 16, true},
    {kUpperWindow, {10, 11}, {10, 13}, {10, 15}, false, 17, 2, 6, true},
    {kBottomAreas, {8, 22}, {8, 24}, {8, 26}, false, 17, 2, 8, false},
    {kBottomAreas, {2, 22}, {2, 24}, {2, 26}, false, 17, 2, 48, false},
};

// The layout of a message number (0-123).
uint32_t LayoutOf(uint32_t number) {
  if (number >= 84) number -= 40;  // set 2 repeats set 1's layouts
  if (number >= 44) {
    const uint32_t k = number - 44;
    return k <= 15 ? 6 : k <= 18 ? 7 : k <= 27 ? 8 : k <= 35 ? 9 : 5;
  }
  return number <= 15 ? 1 : number <= 18 ? 2 : number <= 27 ? 3 : number <= 35 ? 4 : number <= 39 ? 5 : 1;
}

// The spoken lines by number within the set; the table ends at 18, and
// number 17 has none.
constexpr uint16_t kVoices[19] = {288, 289, 290, 291, 292, 293, 294, 295, 296, 297,
                                  298, 299, 300, 302, 303, 304, 301, 305, 305};

uint32_t Code(uint32_t number, uint32_t at) {
  const TypedMessage m = alder_typed_message(number);
  return at < m.count ? m.codes[at] : kTypeEnd;
}

void Fill(Window window) {
  switch (window) {
    case kLowerWindow:
      return alder_fill_window_rows18();
    case kUpperWindow:
      return alder_fill_window_rows11();
    case kBottomAreas:
      return alder_fill_three_areas();
    default:
      return;
  }
}

void SetUp(const Layout& layout) {
  SetB(kSetFirst, alder_message_set_first());
  Fill(layout.window);
  SetW(kRead, 0);
  SetB(kWait, layout.first_delay);
  SetL(kCursor, TextCell(layout.first.column, layout.first.row));
  SetState(2);
  if (!layout.voice) return;
  const uint32_t n = B(kObjSubKind) - B(kSetFirst);
  if (n != 17 && n < sizeof kVoices / sizeof kVoices[0]) Sound(kVoices[n], 0x1000, 0);
}

void Finish() {
  SetState(4);
  Call(alder_watch1_clear);
}

void Type(const Layout& layout, uint32_t layout_number) {
  if (!CountDown(kWait)) return;
  const uint32_t code = Code(B(kObjSubKind), W(kRead));
  if (code == kTypeEnd) return Finish();
  const bool line3 = code == kTypeLine3 && layout_number != 5;
  if (code == kTypeLine2 || line3) {
    const Cell c = line3 ? layout.line3 : layout.line2;
    SetL(kCursor, TextCell(c.column, c.row));
    SetW(kRead, W(kRead) + 1);
    return SetB(kWait, 6);
  }
  // Messages are typed in the map's upper half; one that would run past
  // its edge (on into the lower half, or outside the map) ends there.
  const uint32_t cursor = L(kCursor);
  if (cursor - TextCell(0, 0) >= kTextHalfBytes || !TextBlockFits(cursor, layout.wide ? 2 : 1, 2)) return Finish();
  cpu.a0 = L(kCursor);
  cpu.d1 = code;
  cpu.d2 = layout.attribute;
  Call(layout.wide ? alder_put_tile_2x2 : alder_put_tile_2x1);
  SetL(kCursor, cpu.a0);
  SetW(kRead, W(kRead) + 1);
  SetB(kWait, layout.delay);
}

void Step() {
  const uint32_t layout_number = LayoutOf(B(kObjSubKind));
  const Layout& layout = kLayouts[layout_number];
  switch (State()) {
    case 0:
      return SetUp(layout);
    case 2:
      return Type(layout, layout_number);
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

// Three steps a frame while the first request watch has its result.
void alder_kind_a5() {
  // Only the message table's numbers are messages; such an object is let go.
  if (B(kObjSubKind) >= kTypedMessages) return alder_obj_free_a();
  const uint32_t steps = alder_watch1[1] != 0 ? 3 : 1;
  for (uint32_t i = 0; i < steps && B(kObjActive) != 0; ++i) Step();
}
