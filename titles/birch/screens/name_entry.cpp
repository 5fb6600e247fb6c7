// The name entry: a player whose score reaches the ranking gives three
// letters in the own panel while the others play on; the new place goes
// into the work-RAM table and from there to the live ranking.
#include "shell/menus/play_stats.h"
#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"

namespace {

using namespace birch;

// Each call runs one tick of a player's entry, with all its state in the player record, so several
// players can enter side by side. A slot step of 0 sets the entry up; later calls find the
// player's place anew, count down two timers, then act on the buttons or the stick. An entry ended
// by a timer or by END goes into the RAM table and the live ranking before the slot moves to its
// next state.
constexpr uint32_t kColumn = 128, kRow = 4;
constexpr uint32_t kPlace = 12, kPlaces = 50;

// Player record fields of the entry.
constexpr uint32_t kPlCharacter = 176, kPlSeconds = 249, kPlCursor = 272, kPlCodes = 276, kPlIdle = 280;
constexpr uint32_t kPlPlace = 282, kPlLetter = 283, kPlOffer = 284, kPlBlink = 285, kPlBlinkPhase = 286;
constexpr uint32_t kPlRepeat = 287;

// Byte offsets from the panel's corner: 520 is column 4, row 2 (4 * 128 + 2 * 4), 528 is row 4
// below it, and 1544 is column 12, row 2.
constexpr uint32_t kLetters = 520, kMarkers = 528, kSeconds = 1544;
constexpr uint8_t kBlankCode = 56, kEndCode = 58, kDeleteCode = 60, kNoPlace = 255;
constexpr uint32_t kBigNameAttribute = 2;

// The marker row under the letters by letter slot: the current letter's
// marker and the others'.
constexpr uint16_t kMarkerRows[4][6] = {
    {0x026E, 0x026F, 0x026C, 0x026D, 0x026C, 0x026D},
    {0x026C, 0x026D, 0x026E, 0x026F, 0x026C, 0x026D},
    {0x026C, 0x026D, 0x026C, 0x026D, 0x026E, 0x026F},
    {0x026C, 0x026D, 0x026C, 0x026D, 0x026C, 0x026D},
};

void PutCell(uint32_t at, uint32_t code, uint32_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}

void Fill(uint32_t at, uint32_t columns, uint32_t rows, uint32_t code, uint32_t attribute) {
  for (uint32_t c = 0; c < columns; ++c)
    for (uint32_t r = 0; r < rows; ++r) PutCell(at + c * kColumn + r * kRow, code, attribute);
}

uint32_t Panel(uint32_t p) { return rd32(p + kPlPanel); }
uint32_t Index(uint32_t p) { return rd8(p + kPlSlot) % 3; }

// The first place whose score is at most the player's (an equal score goes
// above the older entry), or 50.
uint32_t PlaceOf(uint32_t score) {
  // BCD scores compare correctly as plain unsigned longs, so no conversion is needed; the loop
  // relies on the table running from high to low.
  const uint32_t table = BirchA5() + kRanking;
  for (uint32_t i = 0; i < kPlaces; ++i)
    if (rd32(table + i * kPlace) <= score) return i;
  return kPlaces;
}

// The search of both states; false when the entry ends at once.
bool Search(uint32_t p) {
  // The place is looked up on every call because another player's finished entry can move this
  // one: from place 10 to 11, say, or from 49 out of the table.
  const uint32_t place = PlaceOf(rd32(p + kPlScore));
  if (place < kPlaces) {
    wr8(p + kPlPlace, uint8_t(place));
    return true;
  }
  // After a cleared game a player without a place still gives a name; 255 fails the place <
  // kPlaces test in Finish, so the table keeps its entries.
  if (rd8(BirchA5() + kGameCleared) != 0) {
    wr8(p + kPlPlace, kNoPlace);
    return true;
  }
  wr8(p + kPlSlotStep, 0);
  wr8(p + kPlSlotState, rd8(p + kPlSlotState) + 2);
  wr8(p + kPlCount, 180);
  return false;
}

void DrawSeconds(uint32_t p) {
  cpu.d0 = rd8(p + kPlSeconds);
  cpu.a1 = Panel(p) + kSeconds;
  cpu.d2 = 1;
  birch_draw_big_bcd2();
}

void DrawCode(uint32_t code, uint32_t at) {
  cpu.d0 = code;
  cpu.a2 = at;
  birch_name_draw_code();
}

void Redraw(uint32_t p) {
  cpu.a0 = p;
  birch_hud_draw_initials();
}

void BlankCursor(uint32_t p) { Fill(rd32(p + kPlCursor), 2, 3, kPanelBlank, 2); }

void Start(uint32_t p) {
  RecordPlayerScore(int32_t(Index(p)));
  if (!Search(p)) return;
  for (uint32_t i = 0; i < 4; ++i) wr8(p + kPlCodes + i, kBlankCode);
  // The seconds are BCD and drop once in 60 calls; the idle limit of 600 calls is ten of them.
  wr8(p + kPlSeconds, 0x90);
  wr8(p + kPlCount, 60);
  wr16(p + kPlIdle, 600);
  wr8(p + kPlRepeat, 10);
  wr8(p + kPlBlink, 1);
  wr8(p + kPlBlinkPhase, 1);
  wr8(p + kPlLetter, 0);
  wr8(p + kPlOffer, 0);
  wr32(p + kPlCursor, Panel(p) + kLetters);
  Fill(rd32(p + kPlCursor), 10, 2, kPanelBlank, 0);
  wr8(p + kPlSlotStep, 2);
  // The Fill above blanks columns 4-13 and the seconds start at column 12, so drawing them earlier
  // would lose their tens digit.
  DrawSeconds(p);
}

void Finish(uint32_t p) {
  const uint32_t a5 = BirchA5();
  Fill(Panel(p) + kMarkers, 6, 1, kPanelBlank, 2);
  const uint32_t place = rd8(p + kPlPlace);
  if (place < kPlaces) {
    const uint32_t table = a5 + kRanking;
    // The place digits (bytes 9 and 10) belong to their place and stay.
    for (uint32_t i = kPlaces - 1; i > place; --i) {
      const uint32_t to = table + i * kPlace, from = to - kPlace;
      for (uint32_t b = 0; b < 9; ++b) wr8(to + b, rd8(from + b));
      wr8(to + 11, rd8(from + 11));
    }
    const uint32_t entry = table + place * kPlace;
    wr32(entry, rd32(p + kPlScore));
    for (uint32_t i = 0; i < 3; ++i) wr8(entry + 4 + i, rd8(p + kPlCodes + i));
    wr8(entry + 7, rd8(p + kPlCharacter));
    wr8(entry + 8, rd8(p + kPlLevel));
    wr8(entry + 11, 1);
  }
  birch_rank_from_ram();
  RecordPlayerProgress(int32_t(Index(p)));
  wr8(p + kPlSlotStep, 0);
  wr8(p + kPlSlotState, rd8(p + kPlSlotState) + 2);
  wr8(p + kPlCount, 180);
  if (rd8(a5 + kGameCleared) != 0) {
    birch_sys.finished_entries = uint8_t(birch_sys.finished_entries | (1u << Index(p)));
    Fill(Panel(p), 16, 4, kPanelBlank, 0);
  }
}

// The letter must be at least 1, or the slot number would wrap to 255. At slot 3 the first code
// write lands in the fourth code byte, which Start also fills.
void Delete(uint32_t p) {
  BlankCursor(p);
  const uint32_t letter = rd8(p + kPlLetter);
  wr8(p + kPlCodes + letter, kBlankCode);
  wr8(p + kPlLetter, uint8_t(letter - 1));
  wr8(p + kPlCodes + letter - 1, kBlankCode);
  wr8(p + kPlOffer, kBlankCode);
  wr32(p + kPlCursor, rd32(p + kPlCursor) - 2 * kColumn);
  // A count of 1 with phase 1 makes the next Blink draw the offer at once, over the letter just
  // removed.
  wr8(p + kPlBlink, 1);
  wr8(p + kPlBlinkPhase, 1);
}

// One step of the code on offer: slot 3 toggles END and delete; slot 0
// runs through 0-58, slots 1 and 2 through 0-60.
void StepOffer(uint32_t p, bool up) {
  wr16(p + kPlIdle, 600);
  wr8(p + kPlRepeat, 10);
  const uint32_t letter = rd8(p + kPlLetter);
  int32_t code = rd8(p + kPlOffer);
  if (letter == 3) {
    wr8(p + kPlOffer, uint8_t(code ^ 6));
    return;
  }
  const int32_t top = letter == 0 ? kEndCode : kDeleteCode;
  code += up ? 2 : -2;
  if (code > top) code = 0;
  if (code < 0) code = top;
  wr8(p + kPlOffer, uint8_t(code));
}

// The stick: false when the step returns without the blink.
bool Stick(uint32_t p, uint32_t held, uint32_t pressed) {
  const uint32_t direction = (held & 1) != 0 ? 1 : (held & 2) != 0 ? 2 : 0;
  if (direction == 0) {
    wr8(p + kPlRepeat, 10);
    return true;
  }
  // A fresh press steps at once. A held stick waits for the count, which StepOffer sets back to
  // 10, so the steps come at calls 0, 10 and 20.
  if ((pressed & direction) == 0) {
    wr8(p + kPlRepeat, rd8(p + kPlRepeat) - 1);
    if (rd8(p + kPlRepeat) != 0) return false;
  }
  StepOffer(p, direction == 1);
  return rd8(p + kPlLetter) != 3;
}

void Blink(uint32_t p) {
  wr8(p + kPlBlink, rd8(p + kPlBlink) - 1);
  if (rd8(p + kPlBlink) != 0) return;
  wr8(p + kPlBlink, 2);
  wr8(p + kPlBlinkPhase, rd8(p + kPlBlinkPhase) ^ 1);
  if (rd8(p + kPlBlinkPhase) == 1) {
    BlankCursor(p);
  } else {
    DrawCode(rd8(p + kPlOffer), rd32(p + kPlCursor));
  }
}

void Step(uint32_t p, uint32_t held, uint32_t pressed) {
  if (!Search(p)) return;
  wr16(p + kPlIdle, rd16(p + kPlIdle) - 1);
  if (rd16(p + kPlIdle) == 0) return Finish(p);
  wr8(p + kPlCount, rd8(p + kPlCount) - 1);
  if (rd8(p + kPlCount) == 0) {
    wr8(p + kPlCount, 60);
    const uint8_t seconds = rd8(p + kPlSeconds);
    // A BCD step down: 0x90 has a low digit of 0 and gives 0x90 - 7 = 0x89. From 0x00 it wraps to
    // 0x99, which ends the entry, so 00 stays up for its full 60 calls.
    const uint8_t next = (seconds & 15) != 0 ? uint8_t(seconds - 1) : uint8_t(seconds == 0 ? 0x99 : seconds - 7);
    wr8(p + kPlSeconds, next);
    if (next == 0x99) return Finish(p);
    DrawSeconds(p);
  }
  const uint32_t letter = rd8(p + kPlLetter);
  const uint16_t* row = kMarkerRows[letter < 4 ? letter : 3];
  for (uint32_t i = 0; i < 6; ++i) PutCell(Panel(p) + kMarkers + i * kColumn, 0x8800 + row[i], 11);
  if (letter > 0 && (pressed & 0x40) != 0) return Delete(p);
  if ((pressed & 0x20) != 0) {
    wr16(p + kPlIdle, 600);
    wr8(p + kPlRepeat, 10);
    const uint8_t code = rd8(p + kPlOffer);
    if (code == kEndCode) {
      wr8(p + kPlCodes + letter, kBlankCode);
      return Finish(p);
    }
    if (code == kDeleteCode) return Delete(p);
    // Slot 3 offers only END or delete, both handled above, so this runs for slots 0-2 and the
    // slot number never passes 3.
    wr8(p + kPlCodes + letter, code);
    wr32(p + kPlCursor, rd32(p + kPlCursor) + 2 * kColumn);
    wr8(p + kPlLetter, uint8_t(letter + 1));
    wr8(p + kPlOffer, letter + 1 == 3 ? kEndCode : 0);
    wr8(p + kPlBlink, 1);
    wr8(p + kPlBlinkPhase, 1);
    // The blink may have just blanked the accepted letter, so all three are drawn again from the
    // codes.
    Redraw(p);
    return;
  }
  if (!Stick(p, held, pressed)) return;
  Blink(p);
}

}  // namespace

void birch_name_entry() {
  const uint32_t p = cpu.a0, held = cpu.d5 & 0xFF, pressed = cpu.d6 & 0xFF;
  if (rd8(p + kPlSlotStep) == 0) {
    Start(p);
  } else {
    Step(p, held, pressed);
  }
}

void birch_name_draw_code() {
  const uint32_t code = cpu.d0 & 0xFF, at = cpu.a2;
  if (code == kDeleteCode) {
    PutCell(at, 0x8DEF, 42);
    PutCell(at + kRow, 0x8DFF, 42);
    PutCell(at + kColumn, 0x8DEE, 42);
    PutCell(at + kColumn + kRow, 0x8DFE, 42);
    return;
  }
  // Codes come from the entry or from a checked ranking; anything else
  // shows as a blank.
  const uint32_t k = 0x8800 + kBirchNameGlyphs[code / 2 < 31 ? code / 2 : kBlankCode / 2];
  PutCell(at, k, kBigNameAttribute);
  PutCell(at + kColumn, k + 1, kBigNameAttribute);
  PutCell(at + kRow, k + 16, kBigNameAttribute);
  PutCell(at + kColumn + kRow, k + 17, kBigNameAttribute);
}

void birch_hud_draw_initials() {
  const uint32_t p = cpu.a0;
  for (uint32_t i = 0; i < 3; ++i) DrawCode(rd8(p + kPlCodes + i), Panel(p) + kLetters + i * 2 * kColumn);
  cpu.a0 = p;
}
