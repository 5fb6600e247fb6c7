// The bonus tally after a cleared stage: each player's clear bonus by how
// many enemies he defeated, a special bonus by grade, the time bonus all
// share; the clear time, the time bonus and the best time in the middle of
// the screen and the bonus rows in the players' panels; the best totals
// blinking, the players revealed in rank order, then each total counted
// into the score while the level gauge fills.
#include "titles/birch/birch.h"
#include "translate68k/runtime/instr.h"

namespace {

using namespace birch;

// Cells lie column by column: 32 rows of 4 bytes make a column, so moving right adds 128 and
// moving down adds 4.
constexpr uint32_t kColumn = 128, kRow = 4;
constexpr uint32_t kValueAttribute = 26;
// The highest eight-digit BCD value; BcdAdd returns it when a sum carries out of the long.
constexpr uint32_t kSaturated = 0x99999999u;

// The prizes of the clear bonus by place (first, second, third) and stage
// 0-7; the special bonus by grade 0-5; the count-up's units.
constexpr uint32_t kPrizes[3][8] = {
    {0x8000, 0x12000, 0x15000, 0x16000, 0x18000, 0x20000, 0x24000, 0x24000},
    {0x6000, 0x8000, 0x13000, 0x14000, 0x15000, 0x17000, 0x21000, 0x21000},
    {0x5000, 0x7000, 0x12000, 0x13000, 0x14000, 0x16000, 0x20000, 0x20000},
};
// BCD like the prizes, so 0x200 is 200 points and must be added with BcdAdd, not with a plain +.
constexpr uint32_t kSpecialBonuses[6] = {0x200, 0x300, 0x400, 0x600, 0x800, 0x1000};
// Entry d - 1 is a one in decimal digit d, counting the ones digit as 0. The ones digit itself has
// no unit.
constexpr uint32_t kUnits[7] = {0x10, 0x100, 0x1000, 0x10000, 0x100000, 0x1000000, 0x10000000};
constexpr uint32_t kTextAttributes[3] = {16, 17, 18};
constexpr char kLevelDigits[16][3] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8",
                                      " 9", "10", "11", "12", "13", "14", "15", "16"};
// A cell pair for each eighth of a gauge row, indexed by the low three bits of the player's gauge
// count.
constexpr uint16_t kGaugeFills[8][2] = {{0x90BC, 0x90BD}, {0x90BE, 0x90BF}, {0x9130, 0x9131}, {0x9132, 0x9133},
                                        {0x9134, 0x9135}, {0x9136, 0x9137}, {0x9138, 0x9139}, {0x913A, 0x913B}};

// The panel texts: {column, row} and characters, '/' before the next
// position, 0 at the end.
constexpr char kClearBonusText[] = "\x02\x0F" "CLEAR BONUS/\x0C\x11PTS";
// Column 2, row 19 for the words, then column 12, row 21 for PTS. PanelText takes the two position
// bytes before it looks for '/' or 0.
constexpr char kSpecialBonusText[] = "\x02\x13" "SPECIAL BONUS/\x0C\x15PTS";
constexpr char kTotalText[] = "\x02\x17" "TOTAL/\x0C\x19PTS";
constexpr char kLevelText[] = "\x03\x09" "LEVEL";

uint32_t Map1() { return BirchImageAddr(kScroll1Map); }
uint32_t Cell(uint32_t column, uint32_t row) { return Map1() + column * kColumn + row * kRow; }
void PutCell(uint32_t at, uint32_t code, uint32_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}

uint32_t Player(uint32_t n) { return BirchA5() + kPlayers + n * kPlayerBytes; }
bool InPlay(uint32_t n) { return (rd8(Player(n)) & 1) != 0; }
uint32_t Panel(uint32_t n) { return rd32(Player(n) + kPlPanel); }
// The panel pointer is the panel's top left cell, so columns and rows here count from the panel
// and not from the screen.
uint32_t At(uint32_t n, uint32_t column, uint32_t row) { return Panel(n) + column * kColumn + row * kRow; }
uint32_t Long(uint32_t place, uint32_t n) { return BirchA5() + place + 4 * n; }

// BCD longs: a + b, saturating at 99999999; a - b (b never more than a).
uint32_t BcdAdd(uint32_t a, uint32_t b) {
  uint32_t out = 0;
  // The extend flag must be clear before the lowest byte, or a carry left by earlier code would
  // add one to the sum.
  ccr_set(0);
  // Lowest byte first, since abcd passes the decimal carry on to the next byte in the extend flag.
  for (uint32_t i = 0; i < 4; ++i) {
    const uint8_t src = uint8_t(b >> (8 * i));
    uint8_t dst = uint8_t(a >> (8 * i));
    abcd(&src, &dst);
    out |= uint32_t(dst) << (8 * i);
  }
  // The carry left by the top byte means the sum passed 99999999.
  return cpu.flag_c != 0 ? kSaturated : out;
}
uint32_t BcdSub(uint32_t a, uint32_t b) {
  uint32_t out = 0;
  ccr_set(0);
  for (uint32_t i = 0; i < 4; ++i) {
    const uint8_t src = uint8_t(b >> (8 * i));
    uint8_t dst = uint8_t(a >> (8 * i));
    sbcd(&src, &dst);
    out |= uint32_t(dst) << (8 * i);
  }
  return out;
}

void PanelText(uint32_t n, const char* text, uint32_t attribute) {
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  for (;;) {
    uint32_t at = At(n, t[0], t[1]);
    t += 2;
    // Text tiles sit at 0x8800 plus the ASCII code, so 'A' is tile 0x8841.
    for (; *t != 0 && *t != '/'; ++t, at += kColumn) PutCell(at, 0x8800 + *t, attribute);
    if (*t == 0) return;
    ++t;
  }
}

uint32_t CharacterAttribute(uint32_t n) { return kTextAttributes[rd8(Player(n) + kObjCharacter) % 3]; }

// Takes the address of the BCD long, not its value, so a number has to be stored before it can be
// drawn.
void DrawBig6(uint32_t value_at, uint32_t cursor, uint32_t attribute) {
  cpu.a1 = value_at;
  cpu.a2 = cursor;
  cpu.d6 = attribute;
  birch_draw_big_bcd6();
}

void DrawTotal(uint32_t n, uint32_t attribute) { DrawBig6(Long(kStageTotals, n), At(n, 0, 24), attribute); }

// Adds to what the slot already holds: calling a row function twice for a player would count its
// bonus twice.
void AddToTotal(uint32_t n, uint32_t value) { wr32(Long(kStageTotals, n), BcdAdd(rd32(Long(kStageTotals, n)), value)); }

void TotalRow(uint32_t n) {
  AddToTotal(n, rd32(BirchA5() + kTimeBonus));
  PanelText(n, kTotalText, CharacterAttribute(n));
  DrawTotal(n, kValueAttribute);
}

void ClearBonusRow(uint32_t n) {
  AddToTotal(n, rd32(Long(kClearBonus, n)));
  PanelText(n, kClearBonusText, CharacterAttribute(n));
  DrawBig6(Long(kClearBonus, n), At(n, 0, 16), kValueAttribute);
  DrawTotal(n, kValueAttribute);
}

void SpecialBonusRow(uint32_t n) {
  const uint32_t grade = rd8(Player(n) + kPlGrade);
  // Grades above 5 earn the same as grade 5.
  uint32_t special = kSpecialBonuses[grade < 6 ? grade : 5];
  // Each player in play gets the record bonus on top. Grade 3 with a new record gives 0x600 +
  // 0x2000 = 0x2600, that is 2600 points.
  special = BcdAdd(special, rd32(BirchA5() + kRecordBonus));
  wr32(Long(kSpecialBonus, n), special);
  AddToTotal(n, special);
  PanelText(n, kSpecialBonusText, CharacterAttribute(n));
  DrawBig6(Long(kSpecialBonus, n), At(n, 0, 20), kValueAttribute);
  DrawTotal(n, kValueAttribute);
}

void ClearBonuses() {
  const uint32_t a5 = BirchA5();
  uint32_t in_play = 0;
  for (uint32_t n = 0; n < 3; ++n) in_play += InPlay(n) ? 1 : 0;
  const uint32_t stage = rd8(a5 + kStage) & 7;
  for (uint32_t n = 0; n < 3; ++n) {
    // Cleared before the test, so a player who is not in play ends with 0 rather than an earlier
    // bonus.
    wr32(Long(kClearBonus, n), 0);
    if (!InPlay(n)) continue;
    // The place: 1 + the distinct defeat counts above the player's own.
    const uint32_t own = rd8(Player(n) + kPlDefeats);
    // Holds each higher count once, so tied rivals push a player down by one place only.
    uint32_t higher[3];
    uint32_t distinct = 0;
    for (uint32_t m = 0; m < 3; ++m) {
      if (!InPlay(m)) continue;
      const uint32_t d = rd8(Player(m) + kPlDefeats);
      if (d <= own) continue;
      bool seen = false;
      for (uint32_t k = 0; k < distinct; ++k) seen = seen || higher[k] == d;
      if (!seen) higher[distinct++] = d;
    }
    // Fewer players start further down the table: a lone player always gets the third row. With
    // three in play and 9, 9 and 4 defeats, the first two get row 0 and the last row 1. Since
    // distinct is at most in_play - 1, the row never exceeds 2.
    const uint32_t prize = 3 - in_play + distinct;
    wr32(Long(kClearBonus, n), kPrizes[prize < 3 ? prize : 2][stage]);
  }
}

// Has to run before the special bonus rows, which add kRecordBonus, and before the best time is
// drawn, so that a new record shows at once.
void Record() {
  const uint32_t a5 = BirchA5();
  wr32(a5 + kRecordBonus, 0);
  const uint32_t best = a5 + kBestTimes + 4 * (rd8(a5 + kStage) % 7);
  // Only a slower time leaves here; equalling the best time counts as a record too.
  if (rd32(a5 + kClearTime) > rd32(best)) return;
  birch_sys.new_record = 1;
  wr32(best, rd32(a5 + kClearTime));
  wr32(a5 + kRecordBonus, 0x2000);
}

void TimeBonus() {
  const uint32_t a5 = BirchA5();
  uint32_t bonus = 0;
  // Signed, so a clear time past the limit gives a negative rest and no bonus.
  int32_t t = int32_t(rd32(a5 + kTimeLimit) - rd32(a5 + kClearTime));
  // Ten points for each full 60 frames left: 150 frames give 0x20, and the last 30 count for
  // nothing.
  while (t - 60 >= 0) {
    t -= 60;
    bonus = BcdAdd(bonus, 0x10);
  }
  wr32(a5 + kTimeBonus, bonus);
}

// The frames of a time as hours, minutes, seconds and frames.
void SplitTime(uint32_t frames) {
  uint32_t parts[4] = {0, 0, 0, 0};
  parts[3] = frames;
  // Carries from frames up to hours in base 60. 3725 frames become 62 seconds and 5 frames, then 1
  // minute, 2 seconds and 5 frames.
  for (int i = 3; i > 0; --i) {
    while (parts[i] >= 60) {
      parts[i] -= 60;
      parts[i - 1] += 1;
    }
  }
  // The hours stay binary, while the other three parts are packed as BCD below; each of those is
  // under 60, so two digits are enough.
  birch_sys.time_digits[0] = uint8_t(parts[0]);
  for (int i = 1; i < 4; ++i) {
    uint32_t tens = 0, units = parts[i];
    while (units >= 10) {
      units -= 10;
      ++tens;
    }
    birch_sys.time_digits[i] = uint8_t(tens << 4 | units);
  }
}

// Minutes, a separator's width on, seconds.
void DrawTime(uint32_t frames, uint32_t column) {
  SplitTime(frames);
  cpu.d0 = birch_sys.time_digits[1];
  cpu.a1 = Cell(column, 13);
  cpu.d2 = kValueAttribute;
  birch_draw_big_bcd2();
  // Goes on from where the minutes' draw left a1 and skips two columns, the width of the block
  // Separator draws. d2 is not loaded again for the seconds.
  cpu.a1 += 2 * kColumn;
  cpu.d0 = birch_sys.time_digits[2];
  birch_draw_big_hex2();
}

void Separator(uint32_t column) {
  PutCell(Cell(column, 13), 0x89CE, kValueAttribute);
  PutCell(Cell(column + 1, 13), 0x89CF, kValueAttribute);
  PutCell(Cell(column, 14), 0x89DE, kValueAttribute);
  PutCell(Cell(column + 1, 14), 0x89DF, kValueAttribute);
}

// Recolours without redrawing: only the attribute word of each cell changes. The ten columns are
// those of the best time, drawn from column 42, so the two must move together.
void BestTimeAttribute(uint32_t attribute) {
  for (uint32_t c = 42; c < 52; ++c)
    for (uint32_t r = 13; r < 15; ++r) wr16(Cell(c, r) + 2, attribute);
}

// Six phases, two for each colour; the callers wrap their counters at 6.
uint32_t PhaseAttribute(uint32_t phase) { return phase < 2 ? 26 : phase < 4 ? 8 : 6; }

// Up to 30 frames; true when a new press of an attack button ended it.
bool WaitOrPress() {
  for (int i = 0; i < 30; ++i) {
    birch_sleep(1);
    birch_tally_blink_record();
    birch_pad_dir_edge();
    if (cpu.d0 != 0) return true;
  }
  return false;
}

void TopPlayers() {
  const uint8_t in = birch_sys.tally_players;
  // in & (in - 1) drops the lowest set bit, so 0 means a single player. With fewer than two there
  // is no one to beat, and top_players is left as it was.
  if (in == 0 || (in & (in - 1)) == 0) return;
  uint32_t highest = 0;
  // BCD longs keep their order when compared as plain integers, so no conversion is needed.
  for (uint32_t n = 0; n < 3; ++n)
    if (in & (1u << n)) highest = rd32(Long(kStageTotals, n)) > highest ? rd32(Long(kStageTotals, n)) : highest;
  birch_sys.top_players = 0;
  // Equal highest totals all get their bit, so tied players blink together.
  for (uint32_t n = 0; n < 3; ++n)
    if ((in & (1u << n)) && rd32(Long(kStageTotals, n)) == highest) birch_sys.top_players |= uint8_t(1u << n);
}

// The top four bits of a colour word are its brightness. Down clears them in one go; up raises
// them by one step a call and leaves the colour bits alone.
void PaletteBrightness(uint32_t palette, bool up) {
  const uint32_t at = BirchImageAddr(kPalette) + 32 * (palette & 31);
  if (!up) {
    for (uint32_t i = 0; i < 16; ++i) wr16(at + 2 * i, rd16(at + 2 * i) & 0x0FFF);
    return;
  }
  // The first colour stands for all 16, which holds because they are darkened and raised together.
  // Without the stop at 15 the next step would wrap the brightness to 0.
  if ((rd16(at) >> 12) >= 15) return;
  for (uint32_t i = 0; i < 16; ++i) wr16(at + 2 * i, rd16(at + 2 * i) + 0x1000);
}

// Two palettes belong to a player. If both bytes name the same one, it rises two steps a call.
void PlayerPalettes(uint32_t n, bool up) {
  PaletteBrightness(rd8(Player(n) + 44), up);
  PaletteBrightness(rd8(Player(n) + 181), up);
}

void LevelShow(uint32_t n) {
  PanelText(n, kLevelText, 23);
  // The stored level counts from 0, so 0 shows as " 1" and 15 as "16".
  const uint32_t level = rd8(Player(n) + kPlLevel) & 15;
  PutCell(At(n, 8, 9), 0x8800 + uint8_t(kLevelDigits[level][0]), 9);
  PutCell(At(n, 9, 9), 0x8800 + uint8_t(kLevelDigits[level][1]), 9);
}

void RevealWait() {
  birch_clear_passes();
  birch_sleep(3);
}

}  // namespace

void birch_tally_run() {
  const uint32_t a5 = BirchA5();
  // The three bonuses are worked out before anything is drawn, because the rows below read them
  // from memory and add them to the totals.
  ClearBonuses();
  Record();
  TimeBonus();
  if (rd8(a5 + kStage) == 2) {
    birch_print_big(34);
    cpu.d0 = rd8(a5 + kStage) + 1;
    cpu.a1 = Cell(31, 8);
    cpu.d2 = 8;
    birch_draw_big_digit();
  }
  birch_print(75);
  Separator(14);
  Separator(46);
  DrawTime(rd32(a5 + kClearTime), 10);
  birch_sleep(1);
  DrawBig6(a5 + kTimeBonus, Cell(24, 13), kValueAttribute);
  DrawTime(rd32(a5 + kBestTimes + 4 * (rd8(a5 + kStage) % 7)), 42);
  for (uint32_t n = 0; n < 3; ++n)
    if (InPlay(n)) TotalRow(n);
  const bool pressed = WaitOrPress();
  for (uint32_t n = 0; n < 3; ++n)
    if (InPlay(n)) ClearBonusRow(n);
  // A press during the first wait also skips the second, so both remaining rows appear without a
  // pause.
  if (!pressed) WaitOrPress();
  for (uint32_t n = 0; n < 3; ++n)
    if (InPlay(n)) SpecialBonusRow(n);
  wr16(a5 + kFlowStep, 4);
  wr16(a5 + kFlowTimer, 120);
  birch_sys.top_blink = 0;
  // Needs the final totals, so it comes after the last row has been added.
  TopPlayers();
  birch_tally_blink_record();
}

void birch_tally_blink_top() {
  for (uint32_t n = 0; n < 3; ++n)
    if (birch_sys.top_players & (1u << n)) DrawTotal(n, PhaseAttribute(birch_sys.top_blink));
  birch_sys.top_blink = uint8_t(birch_sys.top_blink + 1 == 6 ? 0 : birch_sys.top_blink + 1);
  birch_tally_blink_record();
}

// The counter moves on with each call, from WaitOrPress as well as from birch_tally_blink_top;
// without a new record the time keeps its plain colour.
void birch_tally_blink_record() {
  uint32_t attribute = kValueAttribute;
  if (birch_sys.new_record != 0) {
    birch_sys.record_blink = uint8_t(birch_sys.record_blink + 1 == 6 ? 0 : birch_sys.record_blink + 1);
    attribute = PhaseAttribute(birch_sys.record_blink);
  }
  BestTimeAttribute(attribute);
}

void birch_tally_best_time_plain() { BestTimeAttribute(kValueAttribute); }

// Ranks by the stage totals, so it must run before birch_tally_transfer starts to drain them.
void birch_tally_reveal() {
  for (uint32_t n = 0; n < 3; ++n)
    if (InPlay(n)) PlayerPalettes(n, false);
  RevealWait();
  // Groups of equal totals, highest first.
  bool done[3] = {false, false, false};
  // Each round marks at least one player done, so there are at most three. Totals of 0x5000,
  // 0x8000 and 0x5000 reveal player 1 first, then players 0 and 2 together.
  for (;;) {
    int32_t first = -1;
    for (uint32_t n = 0; n < 3; ++n)
      if (!done[n] && (first < 0 || rd32(Long(kStageTotals, n)) > rd32(Long(kStageTotals, uint32_t(first))))) first = int32_t(n);
    if (first < 0) return;
    const uint32_t total = rd32(Long(kStageTotals, uint32_t(first)));
    bool group[3];
    for (uint32_t n = 0; n < 3; ++n) {
      group[n] = !done[n] && rd32(Long(kStageTotals, n)) == total;
      done[n] = done[n] || group[n];
    }
    // Fifteen steps take the brightness from 0 to 15; the sixteenth changes nothing and only adds
    // its wait.
    for (int step = 0; step < 16; ++step) {
      for (uint32_t n = 0; n < 3; ++n)
        if (group[n] && InPlay(n)) PlayerPalettes(n, true);
      RevealWait();
    }
  }
}

// Moves one unit per player and call, so it is called again and again. With a total of 0 it only
// redraws.
void birch_tally_transfer() {
  for (uint32_t n = 0; n < 3; ++n) {
    if (!InPlay(n)) continue;
    const uint32_t total = rd32(Long(kStageTotals, n));
    uint32_t unit = 0;
    // Finds the lowest digit above the ones that is not 0 and takes one from it, so the
    // subtraction never borrows. 0x12000 goes to 0x11000, 0x10000 and 0 in three calls. A ones
    // digit would stay behind, but the bonuses are all multiples of ten.
    for (uint32_t d = 1; d < 8 && unit == 0; ++d)
      if ((total >> (4 * d)) & 15) unit = kUnits[d - 1];
    const uint32_t player = Player(n);
    if (unit != 0) {
      wr32(Long(kStageTotals, n), BcdSub(total, unit));
      // The new score is stored before it is shown and before the extend check, as both are given
      // only addresses.
      wr32(player + kPlScore, BcdAdd(rd32(player + kPlScore), unit));
      cpu.a1 = player + kPlScore;
      cpu.a2 = Panel(n) + 8 * kColumn;
      cpu.d6 = kValueAttribute;
      birch_score_show();
      cpu.a0 = player;
      birch_player_check_extend();
    }
    DrawTotal(n, kValueAttribute);
    LevelShow(n);
  }
}

void birch_tally_levels_show() {
  for (uint32_t n = 0; n < 3; ++n)
    if (InPlay(n)) LevelShow(n);
}

void birch_gauge_frame() {
  for (uint32_t n = 0; n < 3; ++n) {
    if (!InPlay(n)) continue;
    PutCell(At(n, 12, 10), 0x914A, 10);
    PutCell(At(n, 13, 10), 0x914B, 10);
    PutCell(At(n, 12, 11), 0x915A, 10);
    PutCell(At(n, 13, 11), 0x915B, 10);
    // Ten rows of eight steps hold 80 steps, just what the highest level asks for in
    // birch_gauge_step.
    for (uint32_t r = 12; r <= 21; ++r) {
      PutCell(At(n, 12, r), 0x9140, 21);
      PutCell(At(n, 13, r), 0x9141, 21);
    }
    PutCell(At(n, 12, 22), 0x90CE, 21);
    PutCell(At(n, 13, 22), 0x90CF, 21);
    const char* label = "LEVEL";
    for (uint32_t i = 0; i < 5; ++i) PutCell(At(n, 10 + i, 23), 0x8800 + uint8_t(label[i]), 13);
  }
  for (uint8_t& c : birch_sys.gauge_count) c = 0;
  // Must be set before the first birch_gauge_step_all, which counts down before it tests for 0.
  birch_sys.gauge_pace = 2;
}

void birch_gauge_step_all() {
  // Lets every second call through, so the gauges grow at half the rate of the calls.
  if (--birch_sys.gauge_pace != 0) return;
  birch_sys.gauge_pace = 2;
  for (uint32_t n = 0; n < 3; ++n)
    if (InPlay(n)) {
      cpu.d0 = n;
      birch_gauge_step();
    }
}

// d0 = the player's number.
void birch_gauge_step() {
  const uint32_t n = cpu.d0 % 3;
  uint8_t& count = birch_sys.gauge_count[n];
  // Five steps for each level shown: a stored level of 3 fills 20 steps, and 15 fills all 80.
  const uint8_t target = uint8_t(((rd8(Player(n) + kPlLevel) & 15) + 1) * 5);
  if (count == target) return;
  const uint16_t* fill = kGaugeFills[count & 7];
  // Fills upwards from row 21, eight steps a row. A count of 20 draws fill 4 in row 19, and the
  // last step, from 79, draws fill 7 in row 12.
  const uint32_t row = 21 - (count >> 3);
  PutCell(At(n, 12, row), fill[0], 21);
  PutCell(At(n, 13, row), fill[1], 21);
  ++count;
  // One tick counter serves all players, so the sound comes at every fifth step of the gauges
  // taken together.
  if (++birch_sys.gauge_ticks == 5) {
    birch_sys.gauge_ticks = 0;
    birch_sound(103);
  }
}

// Sets full brightness for all 32 palettes of 16 colours at once, whatever step a reveal had
// reached.
void birch_palette_full() {
  const uint32_t at = BirchImageAddr(kPalette);
  for (uint32_t i = 0; i < 512; ++i) wr16(at + 2 * i, rd16(at + 2 * i) | 0xF000);
}
