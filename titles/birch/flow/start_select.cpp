// The character select before the first stage: each joined player picks
// one of the three characters in a framed panel at the bottom of the
// screen, with a blinking cursor sprite over the chosen portrait. The game
// flow runs the common clock and settles conflicts by moving players
// between the states; this is each player's side.
#include "titles/birch/birch.h"

namespace {

using namespace birch;

// Each map cell is two words, tile code then attribute, and cells run down a column first, so a
// column spans 32 cells of 4 bytes. Column 24, row 21 lies at 24 * 128 + 21 * 4 = 3156 bytes into
// the map.
constexpr uint32_t kColumn = 128, kRow = 4;
// Byte offsets into a player's record. The state at kSelState takes even values, and
// birch_start_select_step halves it to pick the handler.
constexpr uint32_t kSelState = 2, kResultCount = 46, kCursorEntry = 160, kCursorTable = 164, kPlate = 168;
constexpr uint32_t kFrame = 172, kOffer = 176, kAutoRepeat = 177;
constexpr uint32_t kPanelRow = 21, kPlateRow = 26;
constexpr uint32_t kCursorCell = 0x1C80, kHiddenCell = 0x1DA7, kCursorOn = 0x111F, kCursorDim = 0x1101;

// The cursor's x and y over each character, by panel column 8, 24, 40.
constexpr uint16_t kCursorTables[3][6] = {
    {72, 176, 112, 176, 152, 176}, {200, 176, 240, 176, 280, 176}, {328, 176, 368, 176, 408, 176}};
constexpr uint16_t kPortraits[3] = {0x94E1, 0x94E6, 0x94EB};
constexpr uint16_t kPortraitAttributes[3] = {23, 22, 24};
constexpr uint16_t kPlates[3] = {0x9540, 0x9520, 0x9560};
constexpr uint32_t kGrey = 0x9591, kSeparator = 0x94E5;

uint32_t A5() { return BirchA5(); }
uint32_t Player(uint32_t n) { return A5() + kPlayers + n * kPlayerBytes; }
uint32_t Frame(uint32_t p) { return rd32(p + kFrame); }
bool BlinkBit(uint32_t bit) { return (rd8(A5() + kGameFrameCounter) & bit) != 0; }

void PutCell(uint32_t at, uint32_t code, uint32_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}

bool Taken(uint32_t character) { return (birch_select.taken & (1u << character)) != 0; }

// Steps the offer to the next free character, wrapping from 2 to 0: with 1 and 2 taken, an offer
// of 1 ends on 0. Three tries bound the loop, so with all taken the offer returns to where it
// began.
void MoveToFree(uint32_t p) {
  for (int i = 0; i < 3 && Taken(rd8(p + kOffer)); ++i) wr8(p + kOffer, (rd8(p + kOffer) + 1) % 3);
}

// The 4x4 portraits start at panel columns 1, 6 and 11, which leaves columns 5 and 10 for the
// separators. The grey attribute counts only when colour is false.
void Portrait(uint32_t p, uint32_t character, bool colour, uint32_t grey_attribute) {
  const uint32_t at = Frame(p) + (1 + 5 * character) * kColumn + kRow;
  const uint32_t first = colour ? kPortraits[character] : kGrey;
  const uint32_t attribute = colour ? kPortraitAttributes[character] : grey_attribute;
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t c = 0; c < 4; ++c) PutCell(at + c * kColumn + r * kRow, first + c + 16 * r, attribute);
}

void Separators(uint32_t p, uint32_t attribute) {
  for (uint32_t column : {5u, 10u})
    for (uint32_t r = 1; r <= 4; ++r) PutCell(Frame(p) + column * kColumn + r * kRow, kSeparator, attribute);
}

void FramePieces(uint32_t p, uint32_t attribute) {
  const uint32_t f = Frame(p);
  for (uint32_t c = 0; c < 16; ++c) {
    PutCell(f + c * kColumn, 0x8E00 + c, attribute);
    PutCell(f + c * kColumn + 6 * kRow, 0x9250 + c, attribute);
  }
  for (uint32_t r = 1; r <= 5; ++r) {
    PutCell(f + r * kRow, 0x8E00 + 16 * r, attribute);
    PutCell(f + 15 * kColumn + r * kRow, 0x8E0F + 16 * r, attribute);
  }
}

// The plate fills panel rows 5 and 6 across all 16 columns, so it overwrites the frame's bottom
// edge and its lowest side cells.
void Plate(uint32_t p, uint32_t attribute) {
  const uint32_t first = kPlates[rd8(p + kOffer) % 3];
  for (uint32_t r = 0; r < 2; ++r)
    for (uint32_t c = 0; c < 16; ++c) PutCell(rd32(p + kPlate) + c * kColumn + r * kRow, first + c + 16 * r, attribute);
}

void Cursor(uint32_t p, uint32_t attribute, bool hidden = false) {
  const uint32_t entry = rd32(p + kCursorEntry), table = rd32(p + kCursorTable);
  // Setup writes no addresses for the third slot when there are two panels; a zero address means
  // nothing to draw.
  if (entry == 0 || table == 0) return;
  const uint32_t character = rd8(p + kOffer) % 3;
  wr16(entry, rd16(table + 4 * character));
  wr16(entry + 2, rd16(table + 4 * character + 2));
  wr16(entry + 4, hidden ? kHiddenCell : kCursorCell);
  wr16(entry + 6, hidden ? kCursorDim : attribute);
}

void Confirm(uint32_t p) {
  wr8(p + kSelState, rd8(p + kSelState) + 2);
  birch_select.confirmed = uint8_t(birch_select.confirmed + 1);
}

// One step of the offer, skipping taken characters.
void Step(uint32_t p, bool up) {
  for (int i = 0; i < 3; ++i) {
    birch_sound(71);
    // Adding 2 modulo 3 is one step back without going below zero. From 0 with character 2 taken,
    // stepping down passes 2 and stops on 1, sounding twice.
    wr8(p + kOffer, (rd8(p + kOffer) + (up ? 1 : 2)) % 3);
    if (!Taken(rd8(p + kOffer))) return;
  }
}

void Move(uint32_t p, uint32_t held, uint32_t pressed) {
  // Bit 0 wins when both directions are held.
  const uint32_t bit = (held & 1) != 0 ? 1 : (held & 2) != 0 ? 2 : 0;
  if (bit == 0) {
    wr8(p + kAutoRepeat, 20);
    return;
  }
  // A fresh press moves at once; a held direction moves again only when the countdown from 20
  // reaches zero.
  if ((pressed & bit) == 0) {
    wr8(p + kAutoRepeat, rd8(p + kAutoRepeat) - 1);
    if (rd8(p + kAutoRepeat) != 0) return;
  }
  wr8(p + kAutoRepeat, 20);
  Step(p, bit == 1);
}

// The character the select settled for this player's slot.
uint32_t Settled(uint32_t p) { return BirchSelectedChars[rd8(p + kPlSlot) % 3]; }

void ResultPortraits(uint32_t p) {
  const uint32_t chosen = Settled(p);
  const uint32_t attribute = BlinkBit(2) ? 13 : 9;
  for (uint32_t c = 0; c < 3; ++c) Portrait(p, c, c == chosen, attribute);
  Separators(p, attribute);
}

void Open(uint32_t p) {
  wr8(p + kSelState, 2);
  wr8(p + kOffer, 0);
  wr8(p + kAutoRepeat, 20);
  FramePieces(p, 9);
  Separators(p, 9);
  for (uint32_t c = 0; c < 3; ++c) Portrait(p, c, !Taken(c), 9);
  MoveToFree(p);
  Cursor(p, kCursorOn);
}

void Choose(uint32_t p, uint32_t held, uint32_t pressed) {
  // Once time is up the pad is ignored and the current offer is confirmed as it stands.
  if (birch_select.time_up != 0) {
    Confirm(p);
    Plate(p, 9);
    return Cursor(p, kCursorOn);
  }
  // The move comes before the button test, so a direction and a button pressed in the same step
  // confirm the character just moved to.
  Move(p, held, pressed);
  if ((pressed & 0x30) != 0) Confirm(p);
  Plate(p, 9);
  Cursor(p, BlinkBit(4) ? kCursorDim : kCursorOn);
}

void Again(uint32_t p) {
  wr8(p + kSelState, 2);
  wr8(p + kAutoRepeat, 20);
  birch_sound(72);
  // The refused portrait must be greyed before MoveToFree changes the offer, or the wrong one
  // would lose its colour.
  Portrait(p, rd8(p + kOffer) % 3, false, 9);
  MoveToFree(p);
  Plate(p, 9);
  Cursor(p, kCursorOn);
}

// The portraits follow the settled character while the plate follows the offer, so with other set
// the offer moves on before either is drawn.
void Given(uint32_t p, bool other) {
  wr8(p + kSelState, 12);
  wr8(p + kResultCount, 30);
  birch_sound(72);
  if (other) MoveToFree(p);
  ResultPortraits(p);
  Plate(p, BlinkBit(2) ? 13 : 9);
  Cursor(p, kCursorDim, true);
}

void Result(uint32_t p) {
  // From 30, the panel blinks for 29 steps and the thirtieth draws it steady.
  wr8(p + kResultCount, rd8(p + kResultCount) - 1);
  if (rd8(p + kResultCount) != 0) {
    ResultPortraits(p);
    return Plate(p, BlinkBit(2) ? 13 : 9);
  }
  // State 14 has no handler, so what is drawn below stays on screen.
  wr8(p + kSelState, 14);
  const uint32_t chosen = Settled(p);
  for (uint32_t c = 0; c < 3; ++c) Portrait(p, c, c == chosen, 13);
  Separators(p, 13);
  Plate(p, 13);
  // Drawn after the plate, so the frame's edge cells replace the plate's where they overlap.
  FramePieces(p, 13);
}

}  // namespace

void birch_start_select_step() {
  const uint32_t a5 = A5();
  for (uint32_t n = 0; n < 3; ++n) {
    if ((rd8(a5 + kPlayersIn) & (1u << n)) == 0) continue;
    const uint32_t p = Player(n);
    const uint32_t held = rd8(a5 + kPlayerInputs + 2 * n);
    // Keeps the bits set now but clear in the second input byte: 0x11 against 0x01 leaves 0x10.
    const uint32_t pressed = held & ~uint32_t(rd8(a5 + kPlayerInputs + 2 * n + 1));
    switch (rd8(p + kSelState) / 2) {
      case 0: Open(p); break;
      case 1: Choose(p, held, pressed); break;
      case 2: Cursor(p, kCursorDim); break;
      case 3: Again(p); break;
      case 4: Given(p, true); break;
      case 5: Given(p, false); break;
      case 6: Result(p); break;
      default: break;
    }
  }
}

void birch_start_select_setup() {
  const uint32_t a5 = A5();
  const bool two = rd8(a5 + kPlayType) != 0;
  static constexpr uint32_t kColumns3[3] = {8, 24, 40}, kColumns2[2] = {8, 40};
  const uint32_t map = BirchImageAddr(kScroll1Map), table = BirchImageAddr(kObjectTable0);
  for (uint32_t n = 0; n < 3; ++n) {
    const uint32_t p = Player(n);
    wr8(p + kPlSlot, uint8_t(n));
    // This word covers the state byte, so the next step opens the panel afresh.
    wr16(p + 2, 0);
    wr16(p + 4, 0);
    if (two && n == 2) continue;
    const uint32_t column = two ? kColumns2[n] : kColumns3[n];
    wr32(p + kCursorEntry, table + 0x40 * n);
    // Columns 8, 24 and 40 give tables 0, 1 and 2; with two panels, the second player at column 40
    // uses table 2.
    wr32(p + kCursorTable, Addr(kCursorTables[(column - 8) / 16]));
    wr32(p + kPlate, map + column * kColumn + kPlateRow * kRow);
    wr32(p + kFrame, map + column * kColumn + kPanelRow * kRow);
  }
}

void birch_start_select_task() {
  birch_start_select_setup();
  // The loop has no exit, so the task runs until something outside ends it.
  for (;;) {
    birch_sleep(1);
    birch_start_select_step();
  }
}
