// The stage-clear screen: STAGE CLEAR with the stage digit (FINAL after the
// last stage), each player's shoot-down bonus (100 points an enemy) and the
// stage-clear bonus of the boss's destroyer, graded by how fast the boss
// fell, counted up on screen while the points flow into the scores; then
// the next stage, or the game is cleared. A chain of timed continuations on
// its record, run by the play task while a player has reached the stage's
// end. Also the number and message drawers of this screen, and two pieces
// of bookkeeping of the program's start and frame.
#include <cstring>

#include "platform/byte_order.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "titles/alder/board/data_checks.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/board/eeprom.h"
#include "titles/alder/players/player_records.h"
#include "titles/alder/flow/scene_events.h"
#include "titles/alder/flow/stage_clear.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/text/texts.h"
#include "translate68k/runtime/instr.h"
#include "titles/alder/board/references.h"

uint8_t alder_boss_destroyer;
uint16_t alder_stage_clear_tally[8];

namespace {

// StageClearState fields.
constexpr uint32_t kPasses = 0x21, kShootStep = 0x54, kBonusStep = 0x56, kShootUnit = 0x58, kCounted = 0x5a;
constexpr uint32_t kGameFrozen = 0xa214;
constexpr uint32_t kStatusInPlay = 14, kStatusAtEnd = 18;

uint16_t* const kTally = alder_stage_clear_tally;
enum : uint32_t { kKills1, kKills2, kShoot1Target, kShoot1Shown, kShoot2Target, kShoot2Shown, kBonusTarget, kBonusShown };

uint32_t Status(uint32_t record) { return rd8(cpu.a5 + record); }
bool AtEnd(uint32_t record) { return Status(record) == kStatusAtEnd; }

void OnRecord() { cpu.a6 = cpu.a5 + kStageClearState; }
void Next(Routine step, uint32_t frames) {
  OnRecord();
  alder_timer_next = step;
  cpu.d0 = frames;
  alder_timer_set();
}

// Packed-BCD words added with the byte helper, low pair first.
uint16_t BcdAdd(uint16_t a, uint16_t b) {
  uint8_t sum[2], add[2];
  pf::PutLe16(sum, a);
  pf::PutLe16(add, b);
  cpu.flag_x = 0;
  abcd(&add[0], &sum[0]);
  abcd(&add[1], &sum[1]);
  return pf::Le16(sum);
}

void Sound(uint32_t code) {
  cpu.d0 = code;
  alder_sound_play();
}
void SoundRequest(uint32_t code, uint32_t d2, uint32_t d3) {
  cpu.d0 = 0;
  cpu.d1 = code;
  cpu.d2 = d2;
  cpu.d3 = d3;
  alder_sound_request();
}

void PrintC(uint32_t message) {
  cpu.d0 = message;
  alder_print_message_c();
}
void PrintTall(uint32_t message) {
  cpu.d0 = message;
  alder_print_message_tall();
}

// A count of kills as shown: capped, then four BCD digits.
uint32_t ShownKills(uint32_t word) {
  cpu.d0 = kTally[word];
  alder_bin_to_bcd4();
  return cpu.d0;
}

void Step1();
void Step2();
void Step3();
void Step4();
void Step5();
void Step6();
void Step7();
void Step8();
void Step9();
void Step10();
void Step11();
void Step12();
void Step13();

void Step1() {
  alder_scene_event_hold = 0;
  alder_boss_phase = 0;
  alder_boss_flags[0] = alder_boss_flags[1] = 0;
  Sound(0xff00);
  Sound(23);
  wr8(cpu.a5 + kGameFrozen, 1);
  Next(Step2, 60);
}

void Step2() {
  alder_watch1_arm();
  alder_palette_fade_half();
  Next(Step3, 30);
}

void Step3() {
  for (uint32_t w = kShoot1Target; w <= kBonusShown; ++w) kTally[w] = 0;
  OnRecord();
  wr8(cpu.a6 + kCounted, 0);
  wr16(cpu.a6 + kShootStep, 1);
  wr16(cpu.a6 + kBonusStep, 0x10);
  wr16(cpu.a6 + kShootUnit, 1);
  wr8(cpu.a6 + kPasses, 0);
  alder_time_bonus();
  SoundRequest(0x110, 0x71010, 0x150);
  for (uint32_t record : {kPlayer1, kPlayer2}) {
    const uint32_t ship = cpu.a5 + record + kPlayerShip;
    wr8(ship + 0x1c, rd8(ship + 0x1a) + 2);
  }
  // The shown count stops at 999 kills.
  for (uint32_t p = 0; p < 2; ++p) {
    if (kTally[kKills1 + p] > 999) kTally[kKills1 + p] = 999;
    uint16_t& target = kTally[p == 0 ? kShoot1Target : kShoot2Target];
    const uint16_t unit = uint16_t(rd16(cpu.a5 + kStageClearState + kShootUnit));
    for (uint32_t k = 0; k < kTally[kKills1 + p]; ++k) target = BcdAdd(target, unit);
  }
  for (uint32_t m = 17; m <= 26; ++m) PrintC(m);  // STAGE CLEAR
  const uint32_t stage = rd16(cpu.a5 + kScene);
  if (stage != 7) {
    cpu.a0 = TextCell(23, 9);
    cpu.d1 = 2000 + 2 * (stage - 1);
    cpu.d2 = 10;
    alder_put_tile_3x2();
  } else {
    for (uint32_t m = 29; m <= 33; ++m) PrintC(m);  // FINAL
  }
  Next(Step4, 1);
}

// The band behind the tally.
void Step4() {
  for (uint32_t column = 0; column < 48; ++column)
    for (uint32_t row = 18; row <= 28; ++row) PutTextCell(TextCell(column, row), 0x467, 0x11);
  Next(Step5, 30);
}

void ShootDownLine(uint32_t message, uint32_t word, uint32_t row) {
  PrintTall(message);
  const uint32_t count = ShownKills(word);
  cpu.a0 = TextCell(30, row);
  cpu.d0 = count;
  alder_draw_bcd3_tall();
}

void Step5() {
  if (!AtEnd(kPlayer1)) return Step6();
  ShootDownLine(18, kKills1, 18);
  Next(Step6, 30);
}

void Step6() {
  if (!AtEnd(kPlayer2)) return Step7();
  ShootDownLine(19, kKills2, 21);
  Next(Step7, 30);
}

void Step7() {
  if (alder_boss_destroyer == 0 && AtEnd(kPlayer1)) {
    PrintTall(20);
  } else if (alder_boss_destroyer == 1 && AtEnd(kPlayer2)) {
    PrintTall(21);
  } else {
    kTally[kBonusTarget] = 0;
    PrintTall(23);
  }
  Next(Step8, 30);
}

void Step8() {
  if (AtEnd(kPlayer1)) PrintTall(15);
  if (AtEnd(kPlayer2)) PrintTall(22);
  cpu.d0 = 28;
  alder_print_message_big();
  Step9();
}

// One player's shoot-down count steps toward its target, paying 100 points
// a step.
bool CountShootDown(uint32_t record, uint32_t shown, uint32_t target, uint32_t row, Routine pay) {
  if (!AtEnd(record) || kTally[shown] == kTally[target]) return false;
  kTally[shown] = BcdAdd(kTally[shown], uint16_t(rd16(cpu.a5 + kStageClearState + kShootStep)));
  cpu.a0 = TextCell(34, row);
  cpu.d0 = kTally[shown];
  alder_draw_bcd4_tall();
  cpu.d1 = 0x100;
  pay();
  return true;
}

// The stage-clear bonus steps toward its target, paying 1,000 points a step
// to the boss's destroyer.
bool CountBonus() {
  if (kTally[kBonusShown] == kTally[kBonusTarget]) return false;
  kTally[kBonusShown] = BcdAdd(kTally[kBonusShown], uint16_t(rd16(cpu.a5 + kStageClearState + kBonusStep)));
  cpu.a0 = TextCell(26, 24);
  cpu.d0 = kTally[kBonusShown];
  alder_draw_bcd4_big();
  if (kTally[kBonusTarget] != 0) {
    const bool first = alder_boss_destroyer == 0;
    if (AtEnd(first ? kPlayer1 : kPlayer2)) {
      cpu.d1 = 0x1000;
      first ? alder_add_score_p1() : alder_add_score_p2();
    }
  }
  return true;
}

// A counting pass every 3 frames; a shot button held by either player makes
// it four passes.
void Step9() {
  for (;;) {
    bool counted = CountShootDown(kPlayer1, kShoot1Shown, kShoot1Target, 18, alder_add_score_p1);
    counted = CountShootDown(kPlayer2, kShoot2Shown, kShoot2Target, 21, alder_add_score_p2) || counted;
    counted = CountBonus() || counted;
    OnRecord();
    if (counted) wr8(cpu.a6 + kCounted, 1);
    if (rd8(cpu.a6 + kCounted) == 0) return Next(Step10, 120);
    wr8(cpu.a6 + kCounted, 0);
    if (alder_watch1[1] != 0) {
      wr8(cpu.a6 + kPasses, rd8(cpu.a6 + kPasses) + 1);
      if (rd8(cpu.a6 + kPasses) & 3) continue;
    }
    SoundRequest(35, 0x1000, 0);
    return Next(Step9, 3);
  }
}

void Step10() {
  alder_scroll_frozen = 1;
  alder_palette_fade_out();
  cpu.d0 = 0;
  alder_sound_cue();
  wr8(cpu.a5 + kGameFrozen, 1);
  Next(Step11, 30);
}

void Step11() {
  alder_scene_state_clear();
  wr8(cpu.a5 + kGameFrozen, 0);
  // List B is cleared for the next stage, its free stack with it: a boss
  // that waits there for a second player (one-player games) would else
  // take its slot away for the rest of the game.
  std::memset(Mem(cpu.a5 + kListB.first_slot), 0, kListB.slots * kListB.slot_bytes);
  alder_object_list_reset(kListB);
  Next(Step12, 1);
}

void Step12() {
  alder_scene_record_clear();
  const uint32_t stage = (rd16(cpu.a5 + kScene) + 1) & 0xffff;
  wr16(cpu.a5 + kScene, stage);
  if (stage == 8) {
    wr16(cpu.a5 + kPlayer1 + 0x84, 0x8000);
    wr16(cpu.a5 + kPlayer2 + 0x84, 0x8000);
    wr16(cpu.a5 + kGameState, 6);
    MarkGameCleared();
    RecordPlayerScore(0);
    RecordPlayerScore(1);
  } else {
    PostScreenRequest11();
  }
  for (uint32_t record : {kPlayer1, kPlayer2}) {
    if (Status(record) >= kStatusInPlay) wr8(cpu.a5 + record, kStatusInPlay);
  }
  alder_watch1_clear();
  alder_draw_buckets_clear();
  Next(Step13, 1);
}

// At the next stage's end the chain resumes with step 2, 60 frames on.
void Step13() { Step1(); }

}  // namespace

void alder_tally_clear() {
  alder_boss_destroyer = 0;
  std::memset(alder_stage_clear_tally, 0, sizeof alder_stage_clear_tally);
}

void alder_count_kill() { kTally[rd8(cpu.a6 + 0x1a) == 0 ? kKills1 : kKills2]++; }
void alder_reset_kill_count() { kTally[rd8(cpu.a6 + 0x1a) == 0 ? kKills1 : kKills2] = 0; }

void alder_stage_clear_step() {
  OnRecord();
  alder_timer_wait();
  OnRecord();
  if (int16_t(rd16(cpu.a6 + kTimer)) <= 0) Step1();
}

// The faster the boss fell (in gameplay frames), the larger the bonus, in
// BCD hundreds of points.
void alder_time_bonus() {
  if (alder_boss_destroyer == 2) {
    kTally[kBonusTarget] = 0;
    return;
  }
  static constexpr struct {
    uint16_t at_least, target;
  } kGrades[] = {{18000, 0x0010}, {14400, 0x0030}, {10800, 0x0050}, {7200, 0x0100},
                 {3600, 0x0200},  {1800, 0x0400},  {0, 0x0800}};
  const uint16_t t = alder_game_natives.frame_counter;
  for (const auto& g : kGrades) {
    if (t >= g.at_least) {
      kTally[kBonusTarget] = g.target;
      return;
    }
  }
}

void alder_bin_to_bcd4() {
  uint32_t n = cpu.d0 & 0xffff, bcd = 0;
  for (uint32_t unit : {1000u, 100u, 10u}) {
    uint32_t digit = 0;
    while (n >= unit) n -= unit, ++digit;
    bcd = bcd << 4 | digit;
  }
  cpu.d0 = bcd << 4 | n;
}

namespace {

// Digits from the most significant; leading zeros leave their columns.
// `columns` each, drawn by `put` at a0; `last` forces the last digit.
template <typename Put>
void DrawDigits(uint32_t digits, uint32_t columns, bool last, Put put) {
  const uint32_t value = cpu.d0;
  uint32_t at = cpu.a0;
  bool started = false;
  for (uint32_t i = digits; i-- > 0;) {
    const uint32_t d = value >> (4 * i) & 15;
    started = started || d != 0 || (last && i == 0);
    if (started) put(at, d);
    at += columns * kTextColumnBytes;
  }
}

void TallDigit(uint32_t at, uint32_t d) {
  PutTextCell(at, 0x880 + d, 0x11);
  PutTextCell(at + 4, 0x890 + d, 0x11);
}

constexpr uint16_t kBigDigits[10] = {0x780, 0x782, 0x784, 0x786, 0x788, 0x78a, 0x78c, 0x78e, 0x7a0, 0x7a2};

void BigBlock(uint32_t at, uint32_t t, uint32_t attribute) {
  PutTextCell(at, t, attribute);
  PutTextCell(at + 4, t + 16, attribute);
  PutTextCell(at + kTextColumnBytes, t + 1, attribute);
  PutTextCell(at + kTextColumnBytes + 4, t + 17, attribute);
}

// The two large fonts of this screen, by character.
constexpr uint16_t kTallFont[64] = {
    0x467, 0x867, 0,     0,     0,     0,     0,     0,     0,     0,     0x82b, 0x82a, 0x82e, 0x868, 0x869, 0x82d,
    0x880, 0x881, 0x882, 0x883, 0x884, 0x885, 0x886, 0x887, 0x888, 0x889, 0x86a, 0x86c, 0,     0x82f, 0,     0x886,
    0,     0x800, 0x801, 0x802, 0x803, 0x804, 0x805, 0x806, 0x807, 0x808, 0x809, 0x80a, 0x80b, 0x80c, 0x80d, 0x80e,
    0x80f, 0x820, 0x821, 0x822, 0x823, 0x824, 0x825, 0x826, 0x827, 0x828, 0x829, 0,     0,     0,     0,     0,
};
constexpr uint16_t kBigFont[49] = {
    0x780, 0x782, 0x784, 0x786, 0x788, 0x7a0, 0x7a2, 0x7a4, 0x7a6, 0x7a8, 0,     0,     0,     0,     0,     0x460,
    0,     0x700, 0x702, 0x704, 0x706, 0x708, 0x70a, 0x70c, 0x70e, 0x720, 0x722, 0x724, 0x726, 0x728, 0x72a, 0x72c,
    0x72e, 0x740, 0x742, 0x744, 0x746, 0x748, 0x74a, 0x74c, 0x74e, 0x760, 0x762, 0x374, 0x766, 0x768, 0x76a, 0x76c,
    0x76e,
};

// The tables cover 0x20-0x5f and 0x30-0x60; characters outside them (the
// small letters of "00pts") have tile 0, as the tables' other characters.
uint32_t Lookup(const uint16_t* table, uint32_t first, uint32_t count, uint32_t c) {
  return c - first < count ? table[c - first] : 0;
}

const uint8_t* MessageOf(const uint8_t* const* table, uint32_t count, const char* name) {
  const uint32_t n = cpu.d0 & 0xffff;
  if (kAlderDataChecks && n >= count) alder_data_fault("message %u of the %s table does not exist", n, name);
  return table[n];
}

}  // namespace

void alder_draw_bcd3_tall() { DrawDigits(3, 1, true, TallDigit); }
void alder_draw_bcd4_tall() { DrawDigits(4, 1, false, TallDigit); }

void alder_draw_bcd4_big() {
  DrawDigits(4, 2, false, [](uint32_t at, uint32_t d) { BigBlock(at, kBigDigits[d > 9 ? 0 : d], 0x11); });
}

void alder_put_tile_3x2() {
  const uint32_t t = cpu.d1 & 0xffff, attribute = cpu.d2 & 0xffff;
  for (uint32_t c = 0; c < 2; ++c)
    for (uint32_t r = 0; r < 3; ++r) PutTextCell(cpu.a0 + c * kTextColumnBytes + r * 4, t + c + 16 * r, attribute);
}

void alder_print_message_tall() {
  alder_walk_records(MessageOf(alder_message_table_3, kMessagesThird, "third"), [](uint32_t c, uint32_t attribute) {
    const uint32_t t = Lookup(kTallFont, 0x20, 64, c);
    PutTextCell(cpu.a0, t, attribute);
    PutTextCell(cpu.a0 + 4, t + 16, attribute);
    return 1u;
  });
}

void alder_print_message_big() {
  alder_walk_records(MessageOf(alder_message_table_2, kMessagesSecond, "second"), [](uint32_t c, uint32_t attribute) {
    BigBlock(cpu.a0, Lookup(kBigFont, 0x30, 49, c), attribute);
    return 2u;
  });
}

// ---- Bookkeeping of the program's start and frame ----------------------------------

void alder_vblank_io_bit() {
  if (!alder_eeprom_present) return;
  const uint32_t word = rd16(IoAddr(kIoEepromBit));
  if ((word & 1) == 0) wr16(IoAddr(kIoEepromBit), word | 1);
}

void alder_eeprom_counters_clear() {
  std::memset(alder_eeprom_caches, 0, sizeof alder_eeprom_caches);
  alder_eeprom_counter_clear_1();
  alder_eeprom_counter_clear_2();
  alder_eeprom_counter_clear_3();
  alder_eeprom_counter_clear_4();
}

// The routines this file arms as timed continuations.
ALDER_ROUTINE(Step10);
ALDER_ROUTINE(Step11);
ALDER_ROUTINE(Step12);
ALDER_ROUTINE(Step13);
ALDER_ROUTINE(Step2);
ALDER_ROUTINE(Step3);
ALDER_ROUTINE(Step4);
ALDER_ROUTINE(Step5);
ALDER_ROUTINE(Step6);
ALDER_ROUTINE(Step7);
ALDER_ROUTINE(Step8);
ALDER_ROUTINE(Step9);
