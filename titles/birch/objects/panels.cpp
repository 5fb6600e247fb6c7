// The players' status panels in the text layer: portrait and its changing
// expression, name plate, level strip, label with the next extra-life
// score, the two counters, the vitality bar, and the lower area that shows
// the enemy a player fights (from the hit records of the player's ring);
// and the extra-life check.
#include "titles/birch/objects/object_library.h"

namespace {

using namespace birch;
using namespace birch::obj;

// Writes four-byte cells, a code word and an attribute word, into a player's panel at addresses
// that At derives from the panel base in the player record. Arguments travel in the shared cpu
// registers: a0 holds the player, while a2, d0-d2 and d6 feed the bar and digit writers, which
// leave a2 past what they drew. The enemy display and the portrait are small state machines kept
// in the player record and advanced by one step per call. Hits reach the display through a ring of
// records that TakeRecord empties one at a time, so hits in quick succession are shown in turn.
constexpr uint32_t kColumn = 128, kRow = 4;
// The codes between empty and full are the partly filled cells: n of eight units is kBarEmpty + n,
// so kBarFull equals kBarEmpty + 8.
constexpr uint32_t kBarLeft = 0x8880, kBarEmpty = 0x8881, kBarFull = 0x8889, kBarRight = 0x888B;
constexpr uint32_t kDeadIcon = 0x90E6;

// By character: portrait codes of the three expressions (and a fourth, 0),
// portrait attribute, name plate's first code and attribute, label
// attribute.
constexpr uint16_t kPortraitCodes[3][4] = {
    {0x9034, 0x9030, 0x9038, 0}, {0x9004, 0x9000, 0x9008, 0}, {0x9080, 0x900C, 0x9084, 0}};
constexpr uint8_t kPortraitAttributes[3] = {23, 22, 24};
constexpr uint16_t kNamePlates[3] = {0x9640, 0x9600, 0x9620};
constexpr uint8_t kNameAttributes[3] = {3, 1, 2};
constexpr uint8_t kLabelAttributes[3] = {16, 17, 18};
// The level strip's first codes by level.
constexpr uint16_t kLevelCodes[16] = {0x9400, 0x9410, 0x9420, 0x9430, 0x9440, 0x9450, 0x9460, 0x9470,
                                      0x9404, 0x9414, 0x9424, 0x9434, 0x9444, 0x9454, 0x9464, 0x9474};

// Player fields of the panel and the enemy display.
constexpr uint32_t kPlNameRecord = 172, kPlCharacter = 176, kPlExpr = 177;
constexpr uint32_t kPlEnemyMax = 192, kPlEnemyVitality = 194, kPlEnemyShown = 196;
// These three bytes lie two apart because the byte after each keeps the value from the previous
// record, for SameEnemy.
constexpr uint32_t kPlEnemyType = 198, kPlEnemyPool = 200, kPlEnemyIndex = 202;
constexpr uint32_t kPlDisplayRoutine = 204, kPlDisplayTimer = 207;
constexpr uint32_t kPlPortraitRoutine = 213, kPlPortraitTimer = 214;

uint32_t A5() { return BirchA5(); }

// Cells run down a column four bytes apart and a column takes 128 bytes, so column 4, row 27 is 4
// * 128 + 27 * 4 = 620 bytes past the panel's base.
uint32_t At(uint32_t p, uint32_t column, uint32_t row) {
  return rd32(p + kPlPanel) + column * kColumn + row * kRow;
}
void Cell(uint32_t at, uint32_t code, uint32_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}
// The character's row of a table, or none past the three characters.
bool Character(uint32_t p, uint32_t& c) {
  c = rd8(p + kPlCharacter);
  return c < 3;
}

void Bar(uint32_t at, uint32_t full, uint32_t part, uint32_t empty, uint32_t attribute) {
  cpu.a2 = at;
  cpu.d0 = full;
  cpu.d1 = part;
  cpu.d2 = empty;
  cpu.d6 = attribute;
  birch_hud_draw_bar();
}

// A bar of `cells` cells showing v units, eight a cell.
void UnitsBar(uint32_t at, uint32_t v, uint32_t cells, uint32_t attribute) {
  const uint32_t full = v / 8, part = v % 8;
  // A partly filled cell uses up one of the cells: 37 units in ten cells give 4 full, a part of 5
  // and 5 empty.
  const uint32_t used = full + (part != 0 ? 1 : 0);
  Bar(at, full, part, cells > used ? cells - used : 0, attribute);
}

void PrintName(uint32_t at, uint32_t record) {
  const uint32_t attribute = rd16(record + 4);
  // The text starts at +6 of the record and ends at a slash or a zero; the limit of 40 stops a
  // record that has neither.
  for (uint32_t i = 0; i < 40; ++i, at += kColumn) {
    const uint32_t ch = rd8(record + 6 + i);
    if (ch == '/' || ch == 0) break;
    Cell(at, 0x8800 + ch, attribute);
  }
}

// The codes are laid out sixteen to a row, so the right half is code + 1 and the lower half code +
// 16.
void Icon2x2(uint32_t at, uint32_t code, uint32_t attribute) {
  Cell(at, code, attribute);
  Cell(at + kColumn, code + 1, attribute);
  Cell(at + kRow, code + 16, attribute);
  Cell(at + kColumn + kRow, code + 17, attribute);
}

uint32_t EnemyAttribute(uint32_t v) {
  if (v <= 100) return 16;
  if (v <= 140) return 17;
  if (v <= 200) return 18;
  return 25;
}

// The enemy bar from +196 (full redraw) or +194.
void EnemyBar(uint32_t p, bool from_vitality) {
  const uint32_t shown = rd16(p + kPlEnemyShown), vitality = rd16(p + kPlEnemyVitality);
  const uint32_t v = from_vitality ? vitality : shown;
  const uint32_t at = At(p, 4, 27);
  // Up to 80 units the bar shows the amount itself, and a smaller maximum shortens it: a maximum
  // of 64 with 20 left gives 8 cells, 2 full, a part of 4 and 5 empty.
  if (v <= 80) {
    const uint32_t max = rd16(p + kPlEnemyMax);
    return UnitsBar(at, v, (max < 80 ? max : 80) / 8, 26);
  }
  // Above 80 units the ten cells stay full and the attribute tells the range. With 150 shown and
  // 130 left, the full redraw uses 26 and the later redraw from the vitality uses 17.
  Bar(at, 10, 0, 0, from_vitality || shown == vitality ? EnemyAttribute(v) : 26);
}

void EnemyIcon(uint32_t p, bool blink) {
  const uint32_t record = rd32(p + kPlNameRecord);
  const uint32_t at = At(p, 2, 26);
  // Bit 1 of the frame counter swaps the two icons every two counts.
  if (blink && (rd8(A5() + kGameFrameCounter) & 2) != 0) Icon2x2(at, kDeadIcon, 24);
  else Icon2x2(at, rd16(record), 20);
}

void BlinkIfDown(uint32_t p) {
  if (rd16(p + kPlEnemyVitality) == 0) EnemyIcon(p, true);
}

// Takes the next hit record of the player's ring into the panel's fields.
bool TakeRecord(uint32_t p) {
  const uint32_t first = rd16(p + kPlHitRing);
  // Handles below 4 stand for no ring here, so nothing is read through them.
  if (first < 4) return false;
  const uint32_t ring = BirchHandleAddr(first);
  // The word before the ring is the byte offset of the next record to read; the mask keeps it
  // within the 128 bytes.
  const uint32_t read = rd16(ring - 2) & 0x7F;
  const uint32_t rec = ring + read;
  const uint32_t handle = rd16(rec);
  if (handle == 0) return false;
  const uint32_t enemy = BirchHandleAddr(handle);
  wr16(p + kPlEnemyMax, rd16(rec + 2));
  wr16(p + kPlEnemyVitality, rd16(rec + 4));
  wr16(p + kPlEnemyShown, rd16(rec + 6));
  // The old identity has to move to the second bytes before the new one is written, or SameEnemy
  // would compare the new enemy with itself.
  for (uint32_t f : {kPlEnemyType, kPlEnemyPool, kPlEnemyIndex}) wr8(p + f + 1, rd8(p + f));
  wr8(p + kPlEnemyType, rd8(enemy + kType));
  wr8(p + kPlEnemyPool, rd8(enemy + kPoolId));
  wr8(p + kPlEnemyIndex, rd8(enemy + kPoolIndex));
  // Clearing the record zeroes its handle, which marks the slot as empty when the offset comes
  // round again.
  wr32(rec, 0);
  wr32(rec + 4, 0);
  // Sixteen records of eight bytes make the ring: after offset 120 comes 128 & 0x7F = 0.
  wr16(ring - 2, (read + 8) & 0x7F);
  return true;
}

bool SameEnemy(uint32_t p) {
  return rd8(p + kPlEnemyType) == rd8(p + kPlEnemyType + 1) && rd8(p + kPlEnemyPool) == rd8(p + kPlEnemyPool + 1) &&
         rd8(p + kPlEnemyIndex) == rd8(p + kPlEnemyIndex + 1);
}

void DisplayState(uint32_t p, uint32_t routine, uint32_t timer) {
  wr8(p + kPlDisplayRoutine, routine);
  wr8(p + kPlDisplayTimer, timer);
}

void FullRedraw(uint32_t p) {
  DisplayState(p, 2, 8);
  cpu.a0 = p;
  // Clearing comes first, since the name, icon and bar are drawn into the rows it blanks.
  birch_hud_clear_panel();
  const uint32_t record = Addr(birch_enemy_name_record(rd8(p + kPlEnemyPool), rd8(p + kPlEnemyType)));
  wr32(p + kPlNameRecord, record);
  PrintName(At(p, 5, 26), record);
  EnemyIcon(p, false);
  EnemyBar(p, false);
}

// A record came while the display shows an enemy.
void Came(uint32_t p) {
  // With the same enemy at 80 or less, the name and icon on screen still hold, so redrawing the
  // bar is enough.
  if (SameEnemy(p) && rd16(p + kPlEnemyShown) <= 80) {
    DisplayState(p, 4, 8);
    EnemyBar(p, true);
  } else {
    FullRedraw(p);
  }
}

uint32_t CountDown(uint32_t p) {
  // The result wraps as a byte: a timer of 0 would run on from 255.
  const uint32_t t = (rd8(p + kPlDisplayTimer) - 1) & 0xFF;
  wr8(p + kPlDisplayTimer, t);
  return t;
}

void DrawFace(uint32_t p, uint32_t expression) {
  uint32_t c;
  // The range checks keep both table indices inside; for anything else the old face stays.
  if (!Character(p, c) || expression >= 4) return;
  const uint32_t first = kPortraitCodes[c][expression];
  for (uint32_t col = 0; col < 4; ++col)
    for (uint32_t row = 0; row < 3; ++row) Cell(At(p, col, row), first + col + 16 * row, kPortraitAttributes[c]);
}

void Digits(uint32_t at, uint32_t bcd) {
  cpu.a2 = at;
  cpu.d2 = 23;
  // The high digit goes first, and a2 moves on by itself: 0x27 prints 2, then 7, because the digit
  // writer masks d0 to its low four bits.
  cpu.d0 = bcd >> 4;
  birch_hud_put_digit();
  cpu.d0 = bcd;
  birch_hud_put_digit();
}

}  // namespace

void birch_hud_put_digit() {
  Cell(cpu.a2, 0x8800 + (cpu.d0 & 15), cpu.d2 & 0xFFFF);
  cpu.a2 += kColumn;
}

void birch_hud_draw_face() { DrawFace(cpu.a0, rd8(cpu.a0 + kPlExpr)); }
// Takes the expression doubled in d0's low byte, so 4 selects expression 2.
void birch_hud_draw_face_d0() { DrawFace(cpu.a0, (cpu.d0 & 0xFF) / 2); }

void birch_hud_draw_name() {
  const uint32_t p = cpu.a0;
  uint32_t c;
  if (!Character(p, c)) return;
  const uint32_t n = kNamePlates[c];
  Cell(At(p, 4, 0), n, kNameAttributes[c]);
  Cell(At(p, 5, 0), n + 1, kNameAttributes[c]);
  for (uint32_t i = 0; i < 8; ++i) Cell(At(p, 4 + i, 1), n + 16 + i, kNameAttributes[c]);
}

void birch_hud_draw_label() {
  const uint32_t p = cpu.a0;
  uint32_t c;
  if (!Character(p, c)) return;
  for (uint32_t i = 0; i < 4; ++i) Cell(At(p, 4 + i, 3), 0x887A + i, kLabelAttributes[c]);
  // The number printer gets the address of the threshold in a1, not its value.
  cpu.a1 = p + kPlThreshold;
  cpu.a2 = At(p, 8, 3);
  cpu.d6 = 25;
  birch_draw_bcd8();
  cpu.a0 = p;
}

void birch_hud_draw_counter() {
  const uint32_t p = cpu.a0;
  Cell(At(p, 13, 1), 0x885C, 23);
  Digits(At(p, 14, 1), rd8(p + kPlLives));
}

void birch_hud_draw_counter2() { Digits(At(cpu.a0, 6, 0), rd8(cpu.a0 + kPlContinues)); }

void birch_hud_draw_strip() {
  const uint32_t p = cpu.a0, level = rd8(p + kPlLevel);
  // A level past the sixteen entries leaves the strip as it was.
  if (level >= 16) return;
  for (uint32_t i = 0; i < 4; ++i) Cell(At(p, i, 3), kLevelCodes[level] + i, 9);
}

void birch_hud_draw_bar() {
  uint32_t at = cpu.a2;
  const uint32_t attribute = cpu.d6 & 0xFFFF;
  auto put = [&](uint32_t code) {
    Cell(at, code, attribute);
    at += kColumn;
  };
  put(kBarLeft);
  for (uint32_t i = 0; i < (cpu.d0 & 0xFFFF); ++i) put(kBarFull);
  // The part cell is written only for a nonzero part, so the bar's length is the two ends plus
  // full, part and empty cells.
  if ((cpu.d1 & 0xFFFF) != 0) put(kBarEmpty + (cpu.d1 & 7));
  for (uint32_t i = 0; i < (cpu.d2 & 0xFFFF); ++i) put(kBarEmpty);
  put(kBarRight);
  cpu.a2 = at;
}

void birch_hud_draw_vitality() {
  const uint32_t p = cpu.a0;
  // Ten cells of eight units: no more fit between the ends.
  const uint32_t v = rd16(p + kPlVitality);
  UnitsBar(At(p, 4, 2), v < kVitalityFull ? v : kVitalityFull, 10, 26);
  cpu.a0 = p;
}

void birch_hud_clear_panel() {
  const uint32_t p = cpu.a0;
  for (uint32_t col = 0; col < 16; ++col)
    for (uint32_t row = 25; row < 29; ++row) Cell(At(p, col, row), kPanelBlank, 0);
}

void birch_player_face_expr1() {
  // Nothing is drawn here. Routine 2 makes the next portrait step start over, even when another
  // expression is still showing.
  wr8(cpu.a0 + kPlPortraitRoutine, 2);
  wr8(cpu.a0 + kPlExpr, 1);
}
void birch_player_face_expr2() {
  wr8(cpu.a0 + kPlPortraitRoutine, 2);
  wr8(cpu.a0 + kPlExpr, 2);
}

void birch_player_portrait_step() {
  const uint32_t p = cpu.a0;
  const uint32_t routine = rd8(p + kPlPortraitRoutine);
  if (routine == 2) {
    DrawFace(p, 0);
    // The neutral face stands for 4 steps, then the stored expression for 20, after which the
    // neutral face returns and the routine rests at 0.
    wr8(p + kPlPortraitRoutine, 4);
    wr8(p + kPlPortraitTimer, 4);
    return;
  }
  if (routine != 4 && routine != 6) return;
  const uint32_t t = (rd8(p + kPlPortraitTimer) - 1) & 0xFF;
  wr8(p + kPlPortraitTimer, t);
  if (t != 0) return;
  if (routine == 4) {
    DrawFace(p, rd8(p + kPlExpr));
    wr8(p + kPlPortraitRoutine, 6);
    wr8(p + kPlPortraitTimer, 20);
  } else {
    wr8(p + kPlExpr, 0);
    wr8(p + kPlPortraitRoutine, 0);
    DrawFace(p, 0);
  }
}

void birch_player_substate_step() {
  const uint32_t p = cpu.a0;
  switch (rd8(p + kPlDisplayRoutine)) {
    case 0:
      if (TakeRecord(p)) FullRedraw(p);
      break;
    case 2:
      // The first bar shows the amount from the record's +6 word; 8 steps later it is redrawn from
      // the vitality, so the loss becomes visible.
      if (CountDown(p) == 0) {
        DisplayState(p, 4, 8);
        EnemyBar(p, true);
      }
      break;
    case 4:
      // New records wait in the ring while this timer runs, so each bar stays up for its 8 steps
      // before the next hit replaces it.
      if (CountDown(p) != 0) {
        BlinkIfDown(p);
      } else if (TakeRecord(p)) {
        Came(p);
      } else {
        // With no further hit the display lingers; routine 6 then looks at the ring on every step
        // and clears the panel when the 121 run out.
        DisplayState(p, 6, 121);
      }
      break;
    case 6:
      if (TakeRecord(p)) {
        Came(p);
      } else if (CountDown(p) == 0) {
        wr8(p + kPlDisplayRoutine, 0);
        birch_hud_clear_panel();
      } else {
        BlinkIfDown(p);
      }
      break;
    default: break;
  }
  cpu.a0 = p;
}

void birch_player_check_extend() {
  const uint32_t p = cpu.a0;
  if (int32_t(rd32(p + kPlScore)) < int32_t(rd32(p + kPlThreshold))) return;
  constexpr uint32_t kTop = 0x09999999;
  if (rd8(p + kPlLevel) < 15) {
    // The next entry of the player's row, only from inside the table.
    const uint32_t next = rd32(p + kPlThresholdNext);
    const uint32_t table = Addr(kBirchLevelUpScoreTable);
    // The whole four-byte entry must lie inside the table; otherwise the threshold and the pointer
    // stay unchanged.
    if (next < table || next + 4 > table + sizeof kBirchLevelUpScoreTable) return;
    wr32(p + kPlThreshold, rd32(next));
    wr32(p + kPlThresholdNext, next + 4);
    wr8(p + kPlLevelUp, 1);
    wr8(p + kStatus, 3);
  } else {
    // At level 15 the reward comes once: the threshold then goes to kTop, and this test turns away
    // later calls.
    if (int32_t(rd32(p + kPlThreshold)) >= int32_t(kTop)) return;
    wr16(p + kPlVitality, kVitalityFull);
    wr16(p + kPlVitalityShown, kVitalityFull);
    // The bar is drawn after the vitality is set, and the call puts the player back in a0 for the
    // label below.
    birch_hud_draw_vitality();
    wr32(p + kPlThreshold, kTop);
  }
  birch_hud_draw_label();
}
