// The ranking scene of the attract: the 50 places as a list that scrolls up
// through the text layer, entries made since the last showing blinking for
// three seconds when they reach their place on the screen.
#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"

namespace {

using namespace birch;

// The attract step in work RAM picks the phase: set-up with the first nine lines, a wait of 180
// calls, the scroll, and the closing. g_rank carries the state between calls; each line drawn
// moves three rows down the map and one place down the table. Drawing a new entry also claims a
// highlight slot, and the scroll stops at that slot's value until its blink has run out. The
// closing clears the layers and the new-entry marks and sets the next attract state.
constexpr uint32_t kColumn = 128, kRow = 4, kPlace = 12, kPlaces = 50;
// Marks an unused highlight slot; real triggers run from 0 to 1008, so it cannot match a scroll
// value.
constexpr uint16_t kFree = 0x8000;
constexpr uint32_t kLineColumn = 22;

struct RankShow {
  // place2 is twice the place number, so 100 means that all 50 are drawn.
  uint16_t scroll_y, next_line_y, place2;
  uint32_t line_pos[2];
  uint16_t hilite_y[3];
  uint32_t hilite_pos[3][2];
  uint8_t wait, blink;
};
RankShow g_rank;

// The emblems' first cells and attributes by character.
constexpr uint16_t kEmblemCells[3] = {0x096C, 0x0964, 0x0968};
constexpr uint16_t kEmblemAttributes[3] = {3, 1, 2};

uint16_t TriggerOf(uint32_t place) {
  if (place < 4) return 0;
  // One line is 24 pixels: place 4 triggers at 24 and place 41 at 912. The last eight places share
  // 1008, where the scroll ends.
  if (place < 42) return uint16_t(24 * (place - 3));
  return 1008;
}

uint32_t Map1() { return BirchImageAddr(kScroll1Map); }

// A position `rows` rows down (or up): rows 0-31 in the map's upper half
// go on as rows 32-63 in its lower half, then wrap to row 0.
uint32_t RowsDown(uint32_t at, int32_t rows) {
  const uint32_t offset = at - Map1();
  const uint32_t row = ((offset >> 2) & 31) + ((offset >> 13) & 1) * 32;
  // Adding 64 keeps one row up from row 0 from going negative: it gives 63. Row 31 moved by 3
  // gives 34, stored as 2 in the low row bits with bit 13 set.
  const uint32_t next = uint32_t(int32_t(row) + rows + 64) % 64;
  const uint32_t rest = offset & ~uint32_t(0x207C);
  return Map1() + (rest | ((next & 31) << 2) | ((next >> 5) << 13));
}

void PutCell(uint32_t at, uint32_t code, uint32_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}

// A 2 x 2 block k, k + 1 over k + 16, k + 17 on the line's two rows.
void Block(uint32_t upper, uint32_t lower, uint32_t k, uint32_t attribute) {
  PutCell(upper, k, attribute);
  PutCell(upper + kColumn, k + 1, attribute);
  PutCell(lower, k + 16, attribute);
  PutCell(lower + kColumn, k + 17, attribute);
}

void MoveLines() {
  g_rank.line_pos[0] = RowsDown(g_rank.line_pos[0], 3);
  g_rank.line_pos[1] = RowsDown(g_rank.line_pos[1], 3);
}

void DrawNextLine() {
  cpu.a1 = g_rank.line_pos[0];
  cpu.a3 = g_rank.line_pos[1];
  cpu.a4 = BirchA5() + kRanking + (g_rank.place2 / 2u) * kPlace;
  birch_rank_draw_line();
}

void Blink(uint32_t slot) {
  const uint8_t was = g_rank.blink--;
  if (was == 1) {
    g_rank.blink = 180;
    g_rank.hilite_y[slot] = kFree;
    return;
  }
  // The colour changes every two calls. On the last call that colours, blink is 1, which leaves
  // 16, the attribute the score and letters were drawn with.
  const uint32_t attribute = (g_rank.blink & 2) != 0 ? 28 : 16;
  for (uint32_t row = 0; row < 2; ++row)
    for (uint32_t c = 0; c < 24; ++c) wr16(g_rank.hilite_pos[slot][row] + c * kColumn + 2, attribute);
}

void Init() {
  const uint32_t a5 = BirchA5();
  birch_clear_scroll1();
  wr16(a5 + kAttractStep, 2);
  wr8(a5 + kStage, 11);
  wr8(a5 + kRound, 0);
  birch_load_stage_palettes();
  birch_scroll_regs_set();
  birch_scroll2_build_start();
  birch_scroll3_build_start();
  wr8(a5 + kStage, 0);
  wr8(a5 + kRound, 0);
  g_rank.place2 = 0;
  // The slots must be free before the first lines are drawn, since birch_rank_draw_line claims
  // them.
  for (uint16_t& y : g_rank.hilite_y) y = kFree;
  g_rank.wait = 180;
  g_rank.line_pos[0] = Map1() + kLineColumn * kColumn + 2 * kRow;
  g_rank.line_pos[1] = Map1() + kLineColumn * kColumn + 3 * kRow;
  for (int i = 0; i < 9; ++i) {
    MoveLines();
    DrawNextLine();
  }
  wr16(a5 + kLayerControlCopy, rd16(a5 + kLayerControlCopy) | kLayersAll);
  birch_sys.shown_table = BirchImageAddr(kObjectTable0);
  birch_fade_and_wait(0);
  birch_sound(28);
}

void Scroll() {
  for (uint32_t s = 0; s < 3; ++s) {
    // This test comes before the one for 1008, or places 42-49 would never blink. Entries that
    // share a trigger blink one after the other, as the scroll stays put until no slot matches.
    if (g_rank.hilite_y[s] != kFree && g_rank.hilite_y[s] == g_rank.scroll_y) return Blink(s);
  }
  const uint32_t a5 = BirchA5();
  if (g_rank.scroll_y == 1008) {
    wr16(a5 + kAttractStep, 6);
    g_rank.wait = 60;
    return;
  }
  const uint16_t before = g_rank.scroll_y;
  g_rank.scroll_y = uint16_t(before + 4);
  wr16(a5 + kScroll1Y, g_rank.scroll_y);
  // A new line is due every 24 pixels, six steps of 4. The last comes at before = 984, the 41st
  // after the nine of Init, which makes 50.
  if (before < g_rank.next_line_y) return;
  g_rank.next_line_y = uint16_t(g_rank.next_line_y + 24);
  MoveLines();
  // The codes of the rows the line takes (and the one above) are blanked;
  // their attributes stay.
  const uint32_t strips[2][2] = {{RowsDown(g_rank.line_pos[0], -1), g_rank.line_pos[0]},
                                 {g_rank.line_pos[1], RowsDown(g_rank.line_pos[1], 1)}};
  // The map's 64 rows hold about 21 lines, so later lines land on older ones. Columns 10-52 are
  // blanked, which covers the whole line at columns 12-51.
  for (const auto& strip : strips)
    for (uint32_t row : strip)
      for (uint32_t c = 0; c < 43; ++c) wr16(row - 12 * kColumn + c * kColumn, kPanelBlank);
  if (g_rank.place2 < 2 * kPlaces) DrawNextLine();
}

void End() {
  if (--g_rank.wait != 0) return;
  const uint32_t a5 = BirchA5();
  birch_sound(240);
  birch_fade_and_wait(2);
  wr8(a5 + kRecordedInput, 0);
  wr16(a5 + kLayerControlCopy, rd16(a5 + kLayerControlCopy) & ~0x3Fu);
  birch_sys.shown_table = BirchImageAddr(kObjectTable1);
  birch_sleep(4);
  birch_clear_sprite_lists();
  birch_clear_scroll1_map();
  birch_clear_scroll2();
  birch_clear_scroll3();
  for (uint32_t i = 0; i < kPlaces; ++i) wr8(a5 + kRanking + i * kPlace + 11, 0);
  wr16(a5 + kAttractStep, 0);
  wr16(a5 + kAttractState, 2);
  wr16(a5 + kLayerControlCopy, (rd16(a5 + kLayerControlCopy) & 0x3F) | 0x12C0);
  wr16(a5 + kScroll1Y, 0);
  g_rank.scroll_y = 0;
  birch_sys.attract_round = birch_sys.attract_round == 2 ? 0 : uint8_t(birch_sys.attract_round + 1);
}

}  // namespace

void birch_rank_show() {
  switch (rd16(BirchA5() + kAttractStep) / 2) {
    case 0: Init(); break;
    case 1:
      if (--g_rank.wait != 0) break;
      wr16(BirchA5() + kAttractStep, 4);
      g_rank.next_line_y = 24;
      g_rank.scroll_y = 0;
      g_rank.blink = 180;
      break;
    case 2: Scroll(); break;
    default: End(); break;
  }
}

// The places come from a checked ranking: digits 0-9, levels 0-15, name
// codes up to 60 and characters 0-2; the bounds below only keep a host
// table from being read past its end.
void birch_rank_draw_line() {
  const uint32_t upper = cpu.a1, lower = cpu.a3, place = cpu.a4;
  const uint32_t tens = rd8(place + 9), units = rd8(place + 10);
  const uint32_t number = upper - 10 * kColumn, number_low = lower - 10 * kColumn;
  if (tens == 0) {
    Block(number, number_low, kPanelBlank, 17);
  } else {
    Block(number, number_low, birch_big_digit_cell(tens), 17);
  }
  Block(number + 2 * kColumn, number_low + 2 * kColumn, birch_big_digit_cell(units), 17);
  const uint16_t* level = kBirchLevelPictures[rd8(place + 8) & 15];
  for (uint32_t c = 0; c < 6; ++c) {
    PutCell(upper - (6 - c) * kColumn, 0x8800 + level[c], 13);
    PutCell(lower - (6 - c) * kColumn, 0x8800 + level[6 + c], 13);
  }
  const uint32_t score = rd32(place);
  bool leading = true;
  for (uint32_t d = 0; d < 8; ++d) {
    // The BCD digits come from the top: 0x00012500 gives three blanks, then 12500, and a score of
    // 0 still shows its last 0.
    const uint32_t digit = (score >> (28 - 4 * d)) & 15;
    if (digit != 0 || d == 7) leading = false;
    const uint32_t k = leading ? kPanelBlank : birch_big_digit_cell(digit);
    Block(upper + 2 * d * kColumn, lower + 2 * d * kColumn, k, 16);
  }
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t code = rd8(place + 4 + i) / 2;
    Block(upper + (18 + 2 * i) * kColumn, lower + (18 + 2 * i) * kColumn,
          0x8800 + kBirchNameGlyphs[code < 31 ? code : 28], 16);
  }
  const uint32_t character = rd8(place + 7) < 3 ? rd8(place + 7) : 0;
  const uint32_t emblem = 0x8800 + kEmblemCells[character];
  for (uint32_t c = 0; c < 4; ++c) {
    PutCell(upper + (26 + c) * kColumn, emblem + c, kEmblemAttributes[character]);
    PutCell(lower + (26 + c) * kColumn, emblem + 16 + c, kEmblemAttributes[character]);
  }
  if (rd8(place + 11) != 0) {
    // The mark goes even when all three slots are taken; such an entry is drawn without a blink.
    wr8(place + 11, 0);
    const uint32_t index = (place - (BirchA5() + kRanking)) / kPlace;
    for (uint32_t s = 0; s < 3; ++s) {
      if (g_rank.hilite_y[s] != kFree) continue;
      g_rank.hilite_y[s] = TriggerOf(index);
      // Starting two columns in, the 24 blinking columns take the score's last seven digits and
      // the letters, and stop short of the emblem at column 26.
      g_rank.hilite_pos[s][0] = upper + 2 * kColumn;
      g_rank.hilite_pos[s][1] = lower + 2 * kColumn;
      break;
    }
  }
  // DrawNextLine finds its place from place2 alone, so without this step the same place would be
  // drawn again.
  g_rank.place2 = uint16_t(g_rank.place2 + 2);
}
