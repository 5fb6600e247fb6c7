/*
 * Ranks a finished score, links it into the high-score table and lets the player enter a
 * three-letter name with stick and buttons. CheckHighScoreRank runs first, over three calls: it
 * clears the shared record, finds and inserts the score, then moves the mode on.
 * ilex_name_entry_step then advances the entry by one state a call, and its helpers pass cursor,
 * letter count and name address through that same record. The name is typed straight into the
 * table entry that InsertHighScore chose, so the insertion must come before the entry.
 */
#include "titles/ilex/text/ranking.h"

#include "shell/menus/play_stats.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/text/text_layer.h"

using namespace ilexrank;
using namespace ilexmap;

// Letters sit at even columns with spaces between, which is why the cursor moves by 2. The last
// two codes are the delete and end glyphs: at columns 22 and 24 of the fifth row they fall on
// kDeleteCell (0x21DA) and kEndCell (0x21DC).
const char ilexrank::kLetterGrid[5][26] = {
    "A B C D E F G H I J K L M", "N O P Q R S T U V W X Y Z", "a b c d e f g h i j k l m",
    "n o p q r s t u v w x y z", "! ? & , . ( ) / : * @ \x1E \x1F",
};

namespace {

uint8_t Rd(uint32_t record, uint32_t field) { return ilex_rd8(record + field); }
void Wr(uint32_t record, uint32_t field, uint32_t v) { ilex_wr8(record + field, v); }

}  // namespace

// Leaves 10 - rank in kLoopSlot, so 10 is the top and 1 the last place, and returns 0. If no entry
// is beaten it leaves 0 and returns 1. InsertHighScore depends on that slot value.
int32_t FindScoreRank(uint32_t table) {
  for (uint32_t n = 10; n >= 1; --n) {
    const uint32_t entry = ilex_rd16(table + 2 * (10 - n));
    const uint16_t high = ilex_rd16(kScore1), entry_high = ilex_rd16(entry);
    if (high < entry_high) continue;
    // Only a lower score moves on, so a tie places the new score above the old one.
    if (high == entry_high && ilex_rd16(kScore1 + 2) < ilex_rd16(entry + 2)) continue;
    ilex_wr8(kLoopSlot, n);
    return 0;
  }
  ilex_wr8(kLoopSlot, 0);
  return 1;
}

// Needs a successful FindScoreRank just before, with the rank stored in the record. The last
// place's entry is reused for the new score and its old contents are lost.
void InsertHighScore(uint32_t record) {
  const uint32_t rank = Rd(record, kEntryRank) % 10;
  const uint16_t kept = ilex_rd16(kRanking + 18);
  const uint8_t moves = uint8_t(ilex_rd8(kLoopSlot) - 1u);
  ilex_wr8(kLoopSlot, moves);
  if (moves != 0) {
    // Shifts from the bottom up so that no link is overwritten before it is copied. Rank 7 has
    // slot 3 and 2 moves: link 8 goes to 9, 7 to 8, and link 7 then takes the reused entry.
    for (uint32_t k = 0; k < moves && k < 9; ++k) ilex_wr16(kRanking + 2 * (9 - k), ilex_rd16(kRanking + 2 * (8 - k)));
    ilex_wr16(kRanking + 2 * rank, kept);
  }
  for (uint32_t i = 0; i < 4; ++i) ilex_wr8(kept + i, ilex_rd8(kScore1 + i));
  ilex_wr16(record + kNamePtr, kept + 4u);
  // The name starts as three full stops; letters the player never enters keep them.
  ilex_fill(kept + 4u, 3, 0x2E);
}

void CheckHighScoreRank() {
  switch (ilex_rd8(kSubStep)) {
    case 0:
      ilex_fill(kRecord, 16, 0);
      ilex_wr8(kSubStep, 1);
      break;
    case 1:
      if (FindScoreRank(kRanking) == 0) {
        Wr(kRecord, kQualified, Rd(kRecord, kQualified) + 1u);
        const uint8_t rank = uint8_t(10 - ilex_rd8(kLoopSlot));
        Wr(kRecord, kEntryRank, rank);
        Wr(kRecord, kNotTop, rank != 0 ? 1 : 0);
        InsertHighScore(kRecord);
      }
      ilex_wr8(kSubStep, 2);
      break;
    default:
      // A ranked score goes on to the following mode step; otherwise the mode jumps to step 4.
      if (Rd(kRecord, kQualified) != 0)
        ilex_wr8(kModeStep, ilex_rd8(kModeStep) + 1u);
      else
        ilex_wr8(kModeStep, 4);
      ilex_wr8(kSubStep, 0);
      ilex_wr8(kSub2Step, 0);
      break;
  }
}

void DrawLetterGrid() {
  for (uint32_t row = 0; row < 5; ++row)
    for (uint32_t c = 0; c < 25; ++c)
      ilex_put_cell(kGridFirstCell + 64 * row + c, uint8_t(kLetterGrid[row][c]), 11);
}

void StartNameEntry(uint32_t record) {
  ilex_wr16(record + kMusicDelay, Rd(record, kNotTop) != 0 ? kSecondTuneDelay : 1);
  DrawLetterGrid();
  ilex_wr16(record + kCursor, kEndCell);
  ilex_wr16(kSubTimer, kEntryTime);
  Wr(record, kLetters, 0);
  const uint8_t count = ilex_rd8(kPromptCount);
  uint32_t cell = ilex_rd16(kPromptCell);
  // A prompt whose cell lies outside the layer prints nothing.
  if (ilextext::InLayer(cell)) {
    for (uint32_t i = 0; i < count && ilex_put_cell(cell, ilex_rd8(kPromptText + i), 11); ++i) ++cell;
  }
  // Typing begins in the cell right after the prompt's last character.
  ilex_wr16(record + kTypeCell, cell);
  ilex_wr8(kSub2Step, ilex_rd8(kSub2Step) + 1u);
}

void MoveNameCursor(uint32_t record) {
  const uint8_t stick = ilex_rd8(kPadNow) & 15;
  if (stick == 0) {
    // A released stick presets 9, so the next push reaches 10 and moves at once. While the stick
    // is held, the cursor moves once in ten calls.
    Wr(record, kRepeat, 9);
    return;
  }
  const uint8_t repeat = uint8_t(Rd(record, kRepeat) + 1u);
  Wr(record, kRepeat, repeat);
  if (repeat < 10) return;
  Wr(record, kRepeat, 0);
  uint32_t cursor = ilex_rd16(record + kCursor);
  // Restores the plain colour before leaving, or the old letter could stay in the blink colour.
  if (ilextext::InLayer(cursor)) ilex_wr8(cursor + ilextext::kAttributeOffset, 11);
  const uint32_t column = cursor & 31;
  if (stick & 1) {
    if (ilex_rd8(cursor) == kEndGlyph) {
      const uint32_t wrap = ilex_rd16(kWrapCell);
      // A wrap cell outside the layer leaves the cursor where it is.
      if (ilextext::InLayer(wrap)) cursor = wrap;
    } else {
      // Column 28 ends a line, and 40 cells on is column 4 two rows down: 0x20DC leads to 0x2104.
      // Moving left uses the same step backwards.
      cursor += column == 28 ? 40 : 2;
    }
  } else if (stick & 2) {
    if (ilex_rd8(cursor) == 'A')
      cursor = kEndCell;
    else
      cursor -= column == 4 ? 40 : 2;
  } else if (stick & 4) {
    // The last line starts at 0x21C4; from there the cursor goes back four lines, 256 cells, to
    // the top.
    cursor = cursor < 0x21C4 ? cursor + 64 : cursor - 256;
  } else {
    cursor = cursor > 0x20DC ? cursor - 64 : cursor + 256;
  }
  ilex_wr16(record + kCursor, cursor);
}

void BlinkNameCursor(uint32_t record) {
  uint8_t blink = uint8_t(Rd(record, kBlink) + 1u);
  if (blink >= 16) blink = 0;
  Wr(record, kBlink, blink);
  const uint32_t cursor = ilex_rd16(record + kCursor);
  // Out of 16 calls, 6 show colour 11 and 10 show colour 8.
  if (ilextext::InLayer(cursor)) ilex_wr8(cursor + ilextext::kAttributeOffset, blink >= 6 ? 8 : 11);
}

void SelectNameLetter(uint32_t record) {
  const bool first_pad = ilex_rd8(kScreenSide) == 1;
  const uint32_t pads = ilex_port.pad_word;
  const bool select = (pads & (first_pad ? 0x40u : 0x400000u)) != 0;
  const bool erase = (pads & (first_pad ? 0x20u : 0x200000u)) != 0;
  uint8_t buttons = uint8_t(Rd(record, kButtons) << 1 | (select || erase ? 1 : 0));
  Wr(record, kButtons, buttons);
  // The low three bits must read released, pressed, pressed. A press therefore counts once, on its
  // second call, and holding the button does not repeat it.
  if ((buttons & 7) != 3) return;
  uint32_t cursor = ilex_rd16(record + kCursor);
  // The cell the delete button was pressed from (0: chosen on the grid).
  uint32_t remembered = 0;
  if (erase) {
    // The delete button acts by putting the cursor on the delete glyph and sharing its branch
    // below; the old position is restored afterwards.
    remembered = cursor;
    cursor = kDeleteCell;
    ilex_wr16(record + kCursor, cursor);
  }
  const uint8_t c = ilex_rd8(cursor);
  const uint32_t name = ilex_rd16(record + kNamePtr);
  uint8_t letters = Rd(record, kLetters);
  if (c == kEndGlyph) {
    ilex_wr8(kSub2Step, 4);
  } else if (c == kDeleteGlyph) {
    if (letters > 0) {
      Wr(record, kLetters, --letters);
      ilex_wr8(name + letters, 0x20);
      const uint32_t type_cell = ilex_rd16(record + kTypeCell) - 1u;
      ilex_wr16(record + kTypeCell, type_cell);
      ilex_put_char(type_cell, 0x20);
    }
    if (remembered != 0) ilex_wr16(record + kCursor, remembered);
  } else if (letters < 3) {
    // The @ sign on the grid enters a space.
    const uint8_t shown = c == '@' ? 0x20 : c;
    ilex_wr8(name + letters, shown);
    const uint32_t type_cell = ilex_rd16(record + kTypeCell);
    ilex_put_cell(type_cell, shown, 8);
    ilex_wr16(record + kTypeCell, type_cell + 1u);
    Wr(record, kLetters, ++letters);
    if (letters == 3) ilex_wr8(kSub2Step, 4);
  }
}

void FinishNameEntry(uint32_t record) {
  const uint32_t name = ilex_rd16(record + kNamePtr);
  uint8_t letters = Rd(record, kLetters);
  while (letters > 0 && ilex_rd8(name + letters - 1u) == 0x20) --letters;
  Wr(record, kLetters, letters);
  if (letters != 0) return;
  const uint8_t length = ilex_rd8(kDefaultName) < 3 ? ilex_rd8(kDefaultName) : 3;
  for (uint32_t i = 0; i < length; ++i) ilex_wr8(name + i, ilex_rd8(kDefaultName + 1 + i));
}

namespace {

void RecordScore() {
  RecordPlayerScore(ilex_rd8(kPlayerNo));
}

}  // namespace

void ilex_name_entry_step() {
  if (ilex_rd8(kSubStep) == 0) {
    if (ilex_rd8(kServiceBusy) != 0) return;
    ilex_wr8(kServiceBusy, 1);
    ilex_hide_all_sprites();
    PushServiceRequest(0x011A);
    ilex_wr8(kSub2Step, 0);
    ilex_wr8(kSubStep, 1);
    return;
  }
  const bool top = Rd(kRecord, kEntryRank) == 0;
  switch (ilex_rd8(kSub2Step)) {
    case 0:
      StartNameEntry(kRecord);
      return;
    case 1:
      QueueSoundCode(top ? 38 : 44);
      ilex_wr8(kSub2Step, 2);
      return;
    case 2: {
      const uint16_t delay = uint16_t(ilex_rd16(kRecord + kMusicDelay) - 1u);
      ilex_wr16(kRecord + kMusicDelay, delay);
      if (delay == 0) {
        if (Rd(kRecord, kNotTop) != 0) QueueSoundCode(40);
        // Set before the letter handling below, so that a name finished in this same call can
        // still move the state to 4.
        ilex_wr8(kSub2Step, 3);
      }
      // Letters can be entered while the tune delay is still counting.
      [[fallthrough]];
    }
    case 3: {
      MoveNameCursor(kRecord);
      BlinkNameCursor(kRecord);
      SelectNameLetter(kRecord);
      const uint16_t left = uint16_t(ilex_rd16(kSubTimer) - 1u);
      ilex_wr16(kSubTimer, left);
      // When the time runs out, the entry ends with whatever has been typed.
      if (left == 0) ilex_wr8(kSub2Step, 4);
      return;
    }
    case 4:
      RecordScore();
      FinishNameEntry(kRecord);
      QueueSoundCode(top ? 37 : 39);
      Wr(kRecord, kEndWait, 4);
      ilex_wr8(kSub2Step, 5);
      return;
    default:
      // Passes once in 128 counts of the low byte, so the screen stays until the fourth such
      // moment.
      if ((ilex_rd8(kFrameCount + 1) & 0x7F) == 0) {
        const uint8_t wait = uint8_t(Rd(kRecord, kEndWait) - 1u);
        Wr(kRecord, kEndWait, wait);
        if (wait == 0) {
          ilex_wr8(kSubStep, 0);
          ilex_wr8(kSub2Step, 0);
          ilex_wr8(kModeStep, ilex_rd8(kModeStep) + 1u);
        }
      }
      return;
  }
}
