// ALDER's ranking and name entry: a finished score that reaches the ten best
// is inserted into the ranking table, and the player enters three letters in
// a panel of the score line, one frame at a time inside the player record's
// join machine (a6 = the player record), within 1800 frames.
#include "shell/menus/play_stats.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/players/ranking.h"
#include "titles/alder/board/references.h"
#include "titles/alder/flow/stage_clear.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"

uint32_t alder_rank_entry[2];

// The ranking's default initials by rank number.
extern const uint8_t alder_default_names[10][4] = {
    {0, 0, 11, 3},  {1, 4, 17, 17}, {2, 14, 0, 10}, {3, 4, 11, 12}, {4, 0, 18, 7},
    {5, 24, 4, 22}, {6, 5, 8, 17},  {7, 1, 0, 24},  {8, 8, 21, 24}, {9, 17, 20, 4},
};

namespace {

// Record fields of the entry.
constexpr uint32_t kCursor = 0x61, kStep = 0x62, kEdited = 0x70, kLetters = 0x71, kEndMark = 0x74;
constexpr uint32_t kResume = kJoinResumes, kSubStates = kJoinSubStates, kWeapon = 0x6a;
constexpr uint32_t kEndSlot = 6;
constexpr uint32_t kBlankTile = 0x368, kBlinkTile = 0xcee, kLetterAttribute = 5;

// Rejected names (letter codes).
constexpr uint8_t kRejected[8][3] = {{18, 4, 23}, {5, 20, 2}, {0, 18, 18}, {15, 8, 18},
                                     {15, 4, 4},  {5, 0, 6},  {5, 8, 6},   {18, 14, 1}};

uint32_t Player() { return rd8(cpu.a6 + kObjOwner) != 0 ? 1 : 0; }
uint32_t Entry(uint32_t n) { return cpu.a5 + kRankingTable + 16 * n; }
uint32_t LastEntry() { return Entry(kRankingEntries - 1); }
uint32_t EntryScore(uint32_t entry) { return rd32be(entry + 4); }
uint32_t Score() { return rd32(cpu.a6 + kScoreField); }
uint32_t Pressed() { return rd8(cpu.a5 + (Player() == 0 ? 0x01e1 : 0x01e0)); }
uint32_t FrameByte() { return rd8(cpu.a5 + kFrameByte); }

// The columns of the player's panel: rank graphic, three letters, END.
uint32_t SlotColumn(uint32_t slot) {
  static constexpr uint8_t kColumns[2][4] = {{5, 7, 9, 11}, {36, 38, 40, 42}};
  return kColumns[Player()][slot];
}

void PutChar(uint32_t slot, uint32_t tile) {
  const uint32_t a6 = cpu.a6;
  cpu.a0 = TextCell(SlotColumn(slot), 2);
  cpu.d1 = tile;
  cpu.d2 = kLetterAttribute;
  alder_put_tile_2x2();
  cpu.a6 = a6;
}
void DrawCode(uint32_t slot, uint32_t code) { PutChar(slot, 0x300 + alder_letter_tiles[code < 34 ? code : 33]); }
void BlankSlot(uint32_t slot) { PutChar(slot, kBlankTile); }

void DrawRank(uint32_t rank) {
  if (rank > 9) rank = 9;
  cpu.a0 = TextCell(Player() == 0 ? 1 : 44, 2);
  cpu.d1 = 0x400 + alder_rank_tiles[rank];
  cpu.d2 = alder_rank_colours[rank];
  alder_put_tile_2x4();
}

void Swap(uint32_t a, uint32_t b) {
  const uint32_t buffer = cpu.a5 + kRankingSwap;
  for (uint32_t i = 0; i < 16; i += 4) {
    wr32(buffer + i, rd32(a + i));
    wr32(a + i, rd32(b + i));
    wr32(b + i, rd32(buffer + i));
  }
}

// The entry below `entry`, when there is one in the table.
bool Below(uint32_t entry, uint32_t& below) {
  if (entry >= LastEntry()) return false;
  below = entry + 16;
  return true;
}

// One frame's wait of the join machine, then `next`.
void WaitFrame(Routine next) {
  alder_join_next = next;
  alder_join_wait_1();
}

void Store() {
  const uint32_t a6 = cpu.a6;
  alder_name_store();
  cpu.a6 = a6;
}

// Confirming a code in letter slot `slot`.
void Confirm(uint32_t slot) {
  const uint32_t code = rd8(cpu.a6 + kEdited);
  if (code == kBackMark) {
    if (slot == 0) return;
    wr8(cpu.a6 + kCursor, 2 * (slot - 1));
    wr8(cpu.a6 + kStep, 0);
    BlankSlot(slot);
    return;
  }
  if (code == kEndMark32) {
    wr8(cpu.a6 + kEndMark, 32);
    if (slot == 2) {
      wr8(cpu.a6 + kLetters + 2, kBlankLetter);
      wr8(cpu.a6 + kCursor, kEndSlot);
      BlankSlot(2);
      return Store();
    }
    wr8(cpu.a6, 0);
    wr32(cpu.a6 + kSubStates, 0);
    for (uint32_t s = slot; s < 3; ++s) {
      wr8(cpu.a6 + kLetters + s, kBlankLetter);
      BlankSlot(s);
    }
    DrawCode(3, kEndMark32);
    return Store();
  }
  wr8(cpu.a6 + kLetters + slot, code);
  wr8(cpu.a6 + kCursor, 2 * (slot + 1));
  wr8(cpu.a6 + kStep, 0);
  DrawCode(slot, code);
}

// Step 0 loads the slot's code; step 2 edits it.
void LetterSlot(uint32_t slot) {
  if (rd8(cpu.a6 + kStep) == 0) {
    wr8(cpu.a6 + kEdited, rd8(cpu.a6 + kLetters + slot));
    wr8(cpu.a6 + kStep, 2);
    return;
  }
  const uint32_t pressed = Pressed();
  if (pressed & 0x40) {
    wr8(cpu.a6 + kEdited, kBackMark);
    return Confirm(slot);
  }
  if (pressed & 0x20) return Confirm(slot);
  alder_name_change_letter();
  const uint32_t frame = FrameByte();
  if (frame & 1) return;
  if (frame & 0x10) return DrawCode(slot, rd8(cpu.a6 + kEdited));
  PutChar(slot, kBlinkTile);
  alder_rank_draw();
}

void EndSlot() {
  if (rd8(cpu.a6 + kStep) == 0) {
    wr8(cpu.a6 + kEdited, kEndMark32);
    wr8(cpu.a6 + kStep, 2);
    return;
  }
  const uint32_t pressed = Pressed();
  if (pressed & 0x03) wr8(cpu.a6 + kEdited, rd8(cpu.a6 + kEdited) == kEndMark32 ? kBackMark : kEndMark32);
  if (pressed & 0x40) wr8(cpu.a6 + kEdited, kBackMark);
  if (pressed & 0x60) {
    if (rd8(cpu.a6 + kEdited) == kEndMark32) return alder_name_entry_finish();
    wr8(cpu.a6 + kCursor, 4);
    wr8(cpu.a6 + kStep, 0);
    BlankSlot(3);
    return;
  }
  const uint32_t frame = FrameByte();
  if (frame & 7) return;
  if (frame & 8) return DrawCode(3, rd8(cpu.a6 + kEdited));
  for (uint32_t c = 0; c < 2; ++c)
    for (uint32_t r = 0; r < 2; ++r) PutTextCell(TextCell(SlotColumn(3) + c, 2 + r), 32, kLetterAttribute);
}

void RunSlot() {
  const uint32_t slot = rd8(cpu.a6 + kCursor) >> 1;
  if (slot < 3)
    LetterSlot(slot);
  else if (slot == 3)
    EndSlot();
}

}  // namespace

// ---- Insertion ----------------------------------------------------------------------------

void alder_rank_insert() {
  const uint32_t last = LastEntry();
  wr32be(last + 4, Score());
  const uint32_t scene = rd16(cpu.a5 + kScene);
  wr16(last + 8, scene < 7 ? scene : 7);
  // Up past every entry with a lower or equal score.
  uint32_t entry = last;
  for (; entry > Entry(0) && EntryScore(entry - 16) <= EntryScore(entry); entry -= 16) Swap(entry - 16, entry);
  wr8(Entry(0), 0);
  for (uint32_t n = 1; n < kRankingEntries; ++n) {
    const uint32_t rank = rd8(Entry(n - 1));
    wr8(Entry(n), EntryScore(Entry(n)) == EntryScore(Entry(n - 1)) ? rank : rank + 1);
  }
  // Two players entering equal scores at once keep one entry each.
  uint32_t below = 0;
  if (rd8(cpu.a5 + kPlayer1) == 8 && rd8(cpu.a5 + kPlayer2) == 8 && Below(entry, below) &&
      EntryScore(below) == EntryScore(entry)) {
    entry = below;
  }
  alder_rank_entry[Player()] = entry - cpu.a5;
}

// ---- The entry ----------------------------------------------------------------------------------

void alder_name_entry_start() {
  wr8(cpu.a6 + kWeapon, 1);
  alder_reset_kill_count();
  alder_rank_insert();
  wr8(cpu.a6 + kLetters, 0);
  wr8(cpu.a6 + kLetters + 1, 0);
  wr8(cpu.a6 + kLetters + 2, 0);
  const uint32_t a6 = cpu.a6;
  cpu.d0 = 11 + Player();
  alder_print_message_c();
  cpu.a6 = a6;
  DrawRank(rd8(cpu.a5 + alder_rank_entry[Player()]));
  cpu.a6 = a6;
  wr16(cpu.a6 + kResume, uint32_t(-1800));
  alder_name_entry_step();
}

void alder_name_entry_step() {
  RunSlot();
  if (int16_t(rd16(cpu.a6 + kJoinWait)) == -1) return alder_game_over_show();
  WaitFrame(alder_name_entry_resume);
}

// After 1800 frames the letters as they stand are kept.
void alder_name_entry_resume() {
  if (rd16(cpu.a6 + kResume) != 0) return alder_name_entry_step();
  alder_name_entry_finish();
  alder_game_over_show();
}

void alder_name_entry_finish() {
  wr8(cpu.a6, 0);
  wr32(cpu.a6 + kSubStates, 0);
  wr8(cpu.a6 + kEndMark, 32);
  DrawCode(3, rd8(cpu.a6 + kEdited));
  Store();
}

// Right and left step through the codes, each redrawn, wrapping at 0 and 33.
void alder_name_change_letter() {
  const uint32_t pressed = Pressed();
  const uint32_t slot = rd8(cpu.a6 + kCursor) >> 1;
  int32_t code = rd8(cpu.a6 + kEdited);
  for (uint32_t bit : {1u, 2u}) {
    if (!(pressed & bit)) continue;
    code += bit == 1 ? 1 : -1;
    if (code < 0) code = kBackMark;
    if (code > int32_t(kBackMark)) code = 0;
    wr8(cpu.a6 + kEdited, uint32_t(code));
    DrawCode(slot, uint32_t(code));
    wr8(cpu.a6 + kEndMark, 0);
  }
}

// When the other player's entry went in above this one, the graphic shows
// the rank of the entry below.
void alder_rank_draw() {
  const uint32_t entry = cpu.a5 + alder_rank_entry[Player()];
  uint32_t below = 0;
  if (EntryScore(entry) == Score() || rd8(entry) == 9 || !Below(entry, below)) return;
  const uint32_t a6 = cpu.a6;
  DrawRank(rd8(below));
  cpu.a6 = a6;
}

void alder_name_store() {
  RecordPlayerProgress(int32_t(Player()));
  uint32_t entry = cpu.a5 + alder_rank_entry[Player()], below = 0;
  if (EntryScore(entry) != Score() && Below(entry, below)) entry = below;
  for (uint32_t i = 0; i < 3; ++i) wr8(entry + 1 + i, rd8(cpu.a6 + kLetters + i));
  cpu.a0 = entry;
  alder_name_check();
  wr16(cpu.a6 + kJoinWait, 0xffff);
}

// a0 = a ranking entry: a rejected name takes the default name of its rank.
void alder_name_check() {
  const uint32_t entry = cpu.a0;
  const uint8_t l1 = rd8(entry + 1), l2 = rd8(entry + 2), l3 = rd8(entry + 3);
  bool rejected = l1 == 0 && l2 == 0 && l3 == 0;
  for (const uint8_t* r : kRejected) rejected = rejected || (r[0] == l1 && r[1] == l2 && r[2] == l3);
  const uint32_t rank = rd8(entry);
  if (!rejected || rank > 9) return;
  for (uint32_t i = 0; i < 4; ++i) wr8(entry + i, alder_default_names[rank][i]);
}

// The routine this file arms as a continuation.
ALDER_ROUTINE(alder_name_entry_resume);
