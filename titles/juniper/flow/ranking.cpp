// The ranking check and the name entry at the end of a player's game.
#include "shell/input/pad.h"
#include "shell/menus/play_stats.h"
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/flow/play.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/commands.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_helpers.h"

using namespace jz;
using namespace jram;

namespace {

// Ranks the finished player's score against a table of five and, if it places, takes a name of up
// to ten letters under a countdown. The search leaves the rank and the score's address in RAM; the
// insertion uses them to open a gap and leaves the address of the name's first byte, which the
// entry then advances letter by letter. So the search, the insertion and the entry's set-up must
// run in that order. Both ways out, unranked or named, end in juniper_game_over.
constexpr uint8_t kNotRanked = 6;
constexpr uint8_t kLetterEnd = 63, kLetterLast = 'Z';
constexpr uint8_t kNameLength = 10;
constexpr uint16_t kSecondsCell = 0xD2D2;
constexpr uint8_t kHeld = 0xFF;         // the history of a direction held 8 frames
constexpr uint8_t kRepeatFrames = 15;  // the frames a held direction waits between moves
constexpr uint16_t kCrossBit = 0x40;
constexpr int32_t kStickConfirm = 8;

uint8_t Player() { return Rd(kPlayerInTurn) & 1; }

void Seconds() {
  z80.a = Rd(kNameSeconds);
  z80_ld_hl_nn(kSecondsCell);
  z80.set_c(8);
  juniper_draw_two_digits();
}

// A direction's history moves the letter: a fresh press at once, a held
// one every 15 frames.
bool Repeat(uint16_t history, uint16_t counter) {
  const uint8_t h = Rd(history);
  bool move = false;
  if (h == kHeld) {
    Wr(counter, uint8_t(Rd(counter) + 1));
    move = Rd(counter) == kRepeatFrames;
  } else {
    // The low bits 011 match, but 001 and 111 do not, so a press moves the letter once and then
    // waits until the history fills to 0xFF.
    move = (h & 7) == 3;
  }
  if (move) Wr(counter, 0);
  return move;
}

void PutLetter(uint8_t attribute) {
  const uint16_t cell = z80mem.rd16(kNameCell);
  Wr(cell, Rd(kNameLetter));
  Wr(uint16_t(cell + kAttributeOffset), attribute);
}

}  // namespace

void juniper_rank_check() {
  juniper_rank_search();
  if (Rd(kNameRank) == kNotRanked) {
    juniper_game_over();
    return;
  }
  // This time is not used up until juniper_name_entry_done, where it keeps the finished name on
  // show; the entry itself runs on kNameFrames.
  Wr(kStateTimer, 60);
  juniper_rank_insert();
  juniper_next_sub_state();
}

void juniper_name_entry_start() {
  Post(0, jrom::kTextRankingTimer);
  Post(4, 0);
  juniper_name_entry_init();
  juniper_next_sub_state();
}

void juniper_name_entry_done() {
  juniper_block_to_copy();
  if (!TimerDown()) return;
  RecordPlayerScore(Rd(kPlayerInTurn));
  juniper_game_over();
}

void juniper_rank_search() {
  Wr(kNameRank, kNotRanked);
  const uint16_t score = Player() == 1 ? kScorePlayer2 : kScorePlayer1;
  uint16_t entry = uint16_t(kRanking + kRankingEntryBytes * 4);
  for (int k = 0; k < 5; ++k, entry = uint16_t(entry - kRankingEntryBytes)) {
    z80mem.wr16(kNameScore, score);
    z80mem.wr16(kNameEntryCompared, entry);
    for (int i = 0; i < 3; ++i) {
      const uint8_t s = Rd(uint16_t(score + i)), e = Rd(uint16_t(entry + i));
      // The bytes are compared from the most significant down, and the table descends, so the
      // first higher entry ends the search. With 10, 12 and 15 as the lowest three entries, a
      // score of 12 goes from rank 6 to 5 to 4 and stops at the 15.
      if (s < e) return;
      if (s > e) break;
    }
    Wr(kNameRank, uint8_t(Rd(kNameRank) - 1));
  }
}

void juniper_rank_insert() {
  const uint8_t rank = Rd(kNameRank);
  // The fourth entry's last byte is at 0x33 and the fifth's at 0x40, 13 bytes on; copying
  // downwards keeps the overlap intact. Rank 5 has nothing to move and must skip this, as LDDR
  // takes a count of 0 for 65536.
  if (rank < 5) {
    z80_ld_hl_nn(uint16_t(kRanking + 0x33));
    z80_ld_de_nn(uint16_t(kRanking + 0x40));
    z80.bc = Rd(uint16_t(jrom::kInsertCounts + rank - 1));
    z80_lddr();
  }
  const uint16_t entry = uint16_t(kRanking + kRankingEntryBytes * (rank - 1));
  const uint16_t score = z80mem.rd16(kNameScore);
  for (int i = 0; i < 3; ++i) Wr(uint16_t(entry + i), Rd(uint16_t(score + i)));
  z80mem.wr16(kNameByte, uint16_t(entry + 3));
  // Letters not entered stay as full stops, so the name is complete whenever the entry ends.
  for (int i = 0; i < kNameLength; ++i) Wr(uint16_t(entry + 3 + i), '.');
}

void juniper_name_entry_init() {
  Wr(kNameLetter, kLetterEnd);
  Wr(kNameLetters, 0);
  z80mem.wr16(kNameCell, z80mem.rd16(uint16_t(jrom::kNameFields + 2 * (Rd(kNameRank) - 1))));
  Wr(kNameFrames, 60);
  Wr(kNameSeconds, 0x60);
  Seconds();
}

void juniper_name_entry() {
  // The timer: its end keeps the letters entered so far.
  const uint8_t frames = Rd(kNameFrames);
  if (frames == 0) {
    Wr(kNameFrames, 60);
    z80.a = Rd(kNameSeconds);
    // The seconds are BCD: 0x60 less 1 is 0x5F, adjusted to 0x59. Only taking 1 from 0x00 borrows,
    // so the carry ends the entry after 00 has been shown.
    z80_sub_n_hc(1);
    z80_daa_sub();
    Wr(kNameSeconds, z80.a);
    if (z80.cf) {
      juniper_next_sub_state();
      return;
    }
  } else {
    Seconds();
    Wr(kNameFrames, uint8_t(frames - 1));
  }

  const uint8_t frame = Rd(kFrameCounter);
  if ((frame & 3) == 0) PutLetter((frame & 4) ? 3 : 8);

  // Repeat comes first so that its counter runs even at the end of the range. The letter stops at
  // either end, 63 or 'Z', and does not wrap.
  if (Repeat(uint16_t(kInputHistory + 1), kNameRepeatDown) && Rd(kNameLetter) != kLetterEnd) {
    Wr(kNameLetter, uint8_t(Rd(kNameLetter) - 1));
  }
  if (Repeat(kInputHistory, kNameRepeatUp) && Rd(kNameLetter) != kLetterLast) {
    Wr(kNameLetter, uint8_t(Rd(kNameLetter) + 1));
  }

  const bool confirm =
      (juniper_pad_pressed[Player()] & kCrossBit) != 0 || (GetStickDirections(Player()) & kStickConfirm) != 0;
  if (!confirm) return;
  // Confirming the end code finishes the name early; each new letter starts on that code, so a
  // second confirm is enough.
  if (Rd(kNameLetter) == kLetterEnd) {
    juniper_next_sub_state();
    return;
  }
  // The steady attribute is written before kNameCell moves on, since the blinking above touches
  // only the current cell.
  PutLetter(3);
  const uint16_t name = z80mem.rd16(kNameByte);
  Wr(name, Rd(kNameLetter));
  z80mem.wr16(kNameByte, uint16_t(name + 1));
  z80mem.wr16(kNameCell, uint16_t(z80mem.rd16(kNameCell) + 32));
  Wr(kNameLetter, kLetterEnd);
  Wr(kNameRepeatReset, 0);
  Wr(kNameLetters, uint8_t(Rd(kNameLetters) + 1));
  // Ending at the tenth letter keeps kNameByte from writing into the next entry.
  if (Rd(kNameLetters) == kNameLength) juniper_next_sub_state();
}
