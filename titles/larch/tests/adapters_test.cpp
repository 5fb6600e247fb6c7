// LARCH's title hooks under its own title: the settings adapter between the
// title record and the settings image (the buttons as key codes, the
// ranking rows, the record checked as it comes from save data), the
// checkpoint block captured, restored and refused, and the continue
// hand-off of the game's start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/menus/confirm_screen.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"
#include "titles/larch/adapters/title_classes.h"
#include "titles/larch/core/work.h"
#include "titles/larch/data/extends.h"
#include "titles/larch/port/input.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/tests/larch_support.h"

namespace {

class LarchHooks : public larchtest::TitleTest {
 protected:
  CLarchSettings& Adapter() { return *static_cast<CLarchSettings*>(GetLarchSettings()); }
  LarchSettingsBlock& Block() { return larch_settings_block(); }
  CCheckpointState& State() { return *sc_->state_object; }
};

std::string Digits(const uint8_t* d, int n = 8) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char('0' + d[i]);
  return s;
}

TEST_F(LarchHooks, TheDefaultsReachTheImage) {
  Adapter().LoadIntoGame();
  const uint8_t options[6] = {1, 0, 1, 1, 1, 0};
  EXPECT_EQ(std::memcmp(larch_settings + larchset::kDifficulty, options, 6), 0);
  const int8_t keys[8] = {3, 2, 1, 5, 6, 0, 4, 0};
  EXPECT_EQ(std::memcmp(larch_settings + larchset::kKeysP1, keys, 8), 0);
  EXPECT_EQ(std::memcmp(larch_settings + larchset::kKeysP2, keys, 8), 0);
  EXPECT_EQ(larch_settings[larchset::kHighestStage], 1);
  EXPECT_EQ(larch_settings[larchset::kCarried1045], 8);
  EXPECT_EQ(larch_settings[larchset::kCarried1046], 8);
  // The ranking reaches the game; the top score is entry 0's.
  const char* const scores[5] = {"00010000", "00008000", "00006000", "00004000", "00002000"};
  for (int e = 0; e < 5; ++e) EXPECT_EQ(Digits(larch_work.ranking[e]), scores[e]) << e;
  EXPECT_EQ(Digits(larch_work.top_score), "00010000");
  const TitlePlayerRecord& r = Block().head.players[0];
  const int32_t words[16] = {5, 4, 0, 0, 2, 1, 3, 6, 5, 4, 0, 0, 6, 2, 1, 3};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(r.buttons[i], words[i]) << i;
    EXPECT_EQ(r.unused[i], words[8 + i]) << i;
  }
  // StoreFromGame takes the image back, the ranking into the level's table.
  larch_settings[larchset::kHighestStage] = 7;
  larch_settings[larchset::kRanking + 3] = 2;
  Block().head.game_level = 1;
  Adapter().StoreFromGame();
  EXPECT_EQ(Block().carried[0], 7);
  EXPECT_EQ(Block().rankings[1][3], 2);
  EXPECT_EQ(Block().rankings[0][3], 1);
}

// The button order through the assignment table (0-6; anything else,
// negatives too, 0); words 8-15 with the screen turned; the stick codes
// always from words 16-19.
TEST_F(LarchHooks, ThePlayersButtonsBecomeKeyCodes) {
  const struct {
    int32_t assignment;
    int8_t code;
  } table[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, 4}, {5, 6}, {6, 5}, {7, 0}, {99, 0}, {-1, 0}, {-7, 0}};
  for (const auto& c : table) EXPECT_EQ(larch_key_code(c.assignment), c.code) << c.assignment;

  TitlePlayerRecord& r = Block().head.players[1];
  for (int w = 0; w < 8; ++w) {
    r.buttons[w] = w % 7;           // upright
    r.unused[w] = 6 - (w % 7);      // turned
  }
  const int32_t sticks[4] = {1, 2, 7, -3};
  std::memcpy(r.extra, sticks, sizeof sticks);
  const int8_t upright[8] = {larch_key_code(6), larch_key_code(0), larch_key_code(4), larch_key_code(5),
                             larch_key_code(0), larch_key_code(2), larch_key_code(1), larch_key_code(3)};
  const int8_t turned[8] = {larch_key_code(0), larch_key_code(6), larch_key_code(2), larch_key_code(1),
                            larch_key_code(6), larch_key_code(4), larch_key_code(5), larch_key_code(3)};
  for (const int32_t orientation : {1, 2}) {
    SetScreenOrientation(orientation);
    std::memset(larch_settings + larchset::kKeysP1, 0x55, 16);
    Adapter().ApplyPlayerButtons(1);
    const int8_t* want = orientation == 2 ? turned : upright;
    for (int t = 0; t < 8; ++t) {
      EXPECT_EQ(int8_t(larch_settings[larchset::kKeysP2 + t]), want[t]) << orientation << " button " << t;
      EXPECT_EQ(larch_settings[larchset::kKeysP1 + t], 0x55) << "player 1's keys stay";
    }
    const int8_t stick[4] = {2, 1, 0, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(larch_stick_codes[1][i], stick[i]) << orientation << " stick " << i;
  }
  // Another player changes nothing.
  std::memset(larch_settings + larchset::kKeysP1, 0x55, 16);
  Adapter().ApplyPlayerButtons(2);
  EXPECT_EQ(larch_settings[larchset::kKeysP1], 0x55);
  EXPECT_EQ(larch_settings[larchset::kKeysP2], 0x55);
}

// Rows of 28 bytes, tables of five: the digit values (seven 9s for an
// eighth digit), the name's font codes from byte 8 with places 3, 5 and 7
// moved to the front.
TEST_F(LarchHooks, TheShellsRankingRows) {
  uint8_t* entry = Block().rankings[2] + 16 * 1;
  const uint8_t score[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::memcpy(entry, score, 8);
  const uint8_t name[8] = {36, 36, 36, 0, 36, 10, 200, 116};
  std::memcpy(entry + 8, name, 8);
  uint8_t rows[420] = {};
  Adapter().GetRankings(rows);
  const uint8_t* row = rows + 140 * 2 + 28;
  EXPECT_EQ(Digits(row), "99999990");
  auto glyph = [&](int c) { return row[8 + 2 * c] | row[9 + 2 * c] << 8; };
  EXPECT_EQ(glyph(0), '0');
  EXPECT_EQ(glyph(1), 'A');
  EXPECT_EQ(glyph(2), 140) << "code 116";
  EXPECT_EQ(glyph(3), 0);
  EXPECT_EQ(glyph(6), 0) << "a code the font lacks leaves its place";
  EXPECT_EQ(Digits(rows), "00100000") << "00010000: digits 2-8, then a 0";
  EXPECT_EQ(glyph(4), ' ');

  const struct {
    uint8_t code;
    uint16_t font;
  } codes[] = {{0, '0'}, {9, '9'}, {10, 'A'}, {35, 'Z'}, {36, ' '}, {46, 152}, {47, '#'}, {56, '='},
               {101, 128}, {104, '?'}, {37, 0}, {255, 0}};
  for (const auto& c : codes) {
    uint8_t n[8] = {36, 36, 36, c.code, 36, 36, 36, 36};
    uint16_t out[8] = {};
    larch_name_to_glyphs(out, n);
    EXPECT_EQ(out[0], c.font) << int(c.code);
  }
}

// The record comes from save data and the hand-over: what the game indexes
// with is brought into range, a ranking with a digit past 9 replaced.
TEST_F(LarchHooks, TheRecordIsBroughtIntoRangeAndADamagedRankingReplaced) {
  LarchSettingsBlock& b = Block();
  const uint8_t options[6] = {4, 200, 9, 3, 7, 0x81};
  std::memcpy(b.options, options, 6);
  b.keys[0][0] = 8;
  b.keys[0][1] = -1;
  b.keys[1][7] = 7;
  b.rankings[1][16 * 4 + 2] = 10;
  b.rankings[2][0] = 9;
  shelltest::Diagnostics diag;
  Adapter().CheckOwnSettings();
  const uint8_t fixed[6] = {1, 0, 9, 1, 1, 0x81};
  EXPECT_EQ(std::memcmp(b.options, fixed, 6), 0);
  EXPECT_EQ(b.keys[0][0], 0);
  EXPECT_EQ(b.keys[0][1], 0);
  EXPECT_EQ(b.keys[1][7], 7);
  EXPECT_EQ(b.rankings[1][16 * 4 + 2], 0) << "the default ranking";
  EXPECT_EQ(b.rankings[1][4 * 16 + 4], 2);
  EXPECT_EQ(b.rankings[2][0], 9) << "digits 0-9 are kept";
  EXPECT_TRUE(diag.Contains("ranking 1")) << diag.text();
  EXPECT_FALSE(diag.Contains("ranking 2")) << diag.text();
  // The edges stay.
  const uint8_t edges[6] = {3, 3, 0, 2, 3, 1};
  std::memcpy(b.options, edges, 6);
  Adapter().CheckOwnSettings();
  EXPECT_EQ(std::memcmp(b.options, edges, 6), 0);
}

TEST_F(LarchHooks, TheSmallSlots) {
  const struct {
    int32_t kind, index;
  } kinds[] = {{0, 42}, {10, 43}, {11, 44}, {1, -1}, {12, -1}};
  for (const auto& k : kinds) EXPECT_EQ(Adapter().GetUnlockIndex(k.kind), k.index) << k.kind;
  uint8_t ids[10] = {};
  uint32_t flags = 0;
  EXPECT_EQ(Adapter().GetButtonFunctions(ids, 10, &flags), 6);
  const uint8_t want[6] = {7, 9, 8, 12, 11, 10};
  EXPECT_EQ(std::memcmp(ids, want, 6), 0);
  EXPECT_EQ(flags, 5u);
  Block().options[5] = 0x81;
  EXPECT_EQ(Adapter().GetProgressFlag(), 1);
  Block().options[5] = 0x80;
  EXPECT_EQ(Adapter().GetProgressFlag(), 0);
}

void SetGame() {
  LarchWork& w = larch_work;
  w.switches_a = 0xFD;  // extend setting 0: table 2
  w.first_extend = larch_extend_table(w.switches_a).scores[0];
  w.player.next_extend = larch_extend_table(w.switches_a).scores[1];
  w.player.stage = 7;
  w.player.lives = 4;
  w.player.power_speed = 2;
  w.player.power_a = 3;
  w.player.power_b = 1;
  w.player.tune = 'n';
  w.player.byte5 = 9;
  const uint8_t score[8] = {0, 0, 1, 2, 3, 4, 5, 0};
  std::memcpy(w.scores[0], score, 8);
  larch_settings[larchset::kDifficulty] = 2;
  larch_settings[larchset::kExtend] = 0;
}

void ClearGame() {
  LarchWork& w = larch_work;
  w.player = LarchPlayerRecord{};
  std::memset(w.scores, 0, sizeof w.scores);
  w.switches_a = 0;
  larch_settings[larchset::kDifficulty] = 0;
  larch_settings[larchset::kExtend] = 3;
}

// A captured block gives back stage, lives, power-ups, score, switches,
// the extend place and the collectibles' flags.
TEST_F(LarchHooks, ACapturedBlockRestoresTheGame) {
  SetGame();
  Switch(42) = 1;
  Switch(44) = 1;
  ps_->bestScore = 4321;
  ASSERT_EQ(State().Capture(), 104);
  const uint8_t* b = State().state_buffer;
  EXPECT_EQ(b[72], 7);
  EXPECT_EQ(b[92], 8) << "one entry on";
  EXPECT_EQ(b[88], 0xFD);

  ClearGame();
  Switch(42) = 0;
  Switch(43) = 1;
  Switch(44) = 0;
  ps_->bestScore = 0;
  ASSERT_EQ(State().Restore(), 0);
  const LarchWork& w = larch_work;
  EXPECT_EQ(w.player.stage, 7);
  EXPECT_EQ(w.player.lives, 4);
  EXPECT_EQ(w.player.power_speed, 2);
  EXPECT_EQ(w.player.power_a, 3);
  EXPECT_EQ(w.player.power_b, 1);
  EXPECT_EQ(w.player.tune, 'n');
  EXPECT_EQ(w.player.byte5, 9);
  EXPECT_EQ(Digits(w.scores[0]), "00123450");
  EXPECT_EQ(w.switches_a, 0xFD);
  EXPECT_EQ(w.player.next_extend, larch_extend_table(0xFD).scores[1]);
  EXPECT_EQ(larch_settings[larchset::kDifficulty], 2);
  EXPECT_EQ(larch_settings[larchset::kExtend], 0);
  EXPECT_EQ(Switch(42), 1);
  EXPECT_EQ(Switch(43), 0);
  EXPECT_EQ(Switch(44), 1);
  EXPECT_EQ(ps_->bestScore, 4321u);

  // The system state: settings and flags, and the switch byte for the
  // options' apply.
  larch_settings[larchset::kDifficulty] = 0;
  Switch(42) = 0;
  larch_work.switches_a = 0;
  State().RestoreSystemState();
  EXPECT_EQ(larch_settings[larchset::kDifficulty], 2);
  EXPECT_EQ(Switch(42), 1);
  EXPECT_EQ(larch_work.switches_a, 0);
  State().ApplyOptions();
  EXPECT_EQ(larch_work.switches_a, 0xFD);
}

// A block the game cannot have written is refused whole, with a
// diagnostic: nothing of it reaches the game or the system data.
TEST_F(LarchHooks, ACraftedBlockIsRefusedWhole) {
  SetGame();
  ASSERT_EQ(State().Capture(), 104);
  uint8_t good[104];
  std::memcpy(good, State().state_buffer, 104);
  struct Case {
    int at;
    int32_t value;  // a 16- or 32-bit field takes it whole
    int width;
    const char* fault;
  };
  // Table 2 has three entries: offsets 0, 8 and 16.
  const Case cases[] = {
      {72, 11, 2, "a stage outside 0-10"},
      {72, -1, 2, "a stage outside 0-10"},
      {74, 0, 1, "no ship"},
      {80, 10, 1, "a score digit outside 0-9"},
      {87, 0xFF, 1, "a score digit outside 0-9"},
      {92, -8, 4, "an extend place outside its table"},
      {92, 4, 4, "an extend place outside its table"},
      {92, 24, 4, "an extend place outside its table"},
      {92, 0x40000000, 4, "an extend place outside its table"},
      {96, 4, 1, "a difficulty or extend setting outside 0-3"},
      {97, 0xFF, 1, "a difficulty or extend setting outside 0-3"},
      {98, 2, 1, "a collectible flag other than 0 or 1"},
      {100, 0xFF, 1, "a collectible flag other than 0 or 1"},
  };
  for (const Case& c : cases) {
    uint8_t* b = State().state_buffer;
    std::memcpy(b, good, 104);
    for (int k = 0; k < c.width; ++k) b[c.at + k] = uint8_t(uint32_t(c.value) >> (8 * k));
    ClearGame();
    larch_work.player.lives = 2;
    Switch(42) = 0;
    ps_->bestScore = 99;
    shelltest::Diagnostics diag;
    EXPECT_NE(State().Restore(), 0) << c.at;
    EXPECT_TRUE(diag.Contains(c.fault)) << c.at << ": " << diag.text();
    EXPECT_EQ(larch_work.player.stage, 0) << c.at;
    EXPECT_EQ(larch_work.player.lives, 2) << c.at;
    EXPECT_EQ(larch_settings[larchset::kExtend], 3) << c.at;
    EXPECT_EQ(Switch(42), 0) << c.at;
    EXPECT_EQ(ps_->bestScore, 99u) << c.at;
    State().RestoreSystemState();
    State().ApplyOptions();
    EXPECT_EQ(larch_settings[larchset::kExtend], 3) << c.at;
    EXPECT_EQ(larch_work.switches_a, 0) << c.at;
  }
  // The edges are taken: stage 10, the stop entry of the table.
  uint8_t* b = State().state_buffer;
  std::memcpy(b, good, 104);
  b[72] = 10;
  b[92] = 16;
  EXPECT_EQ(State().Restore(), 0);
  EXPECT_EQ(larch_work.player.stage, 10);
  EXPECT_EQ(larch_work.player.next_extend, larch_extend_table(0xFD).scores[2]);
}

// The continue hand-off: the request taken; a resume only with request 6
// and a pending checkpoint, its stage in the high byte; a refused block
// starts a fresh game.
TEST_F(LarchHooks, TheContinueChoiceResumesOnlyAPendingCheckpoint) {
  SetGame();
  ASSERT_EQ(State().Capture(), 104);
  ClearGame();
  uint8_t good[104];
  std::memcpy(good, State().state_buffer, 104);
  struct Case {
    int32_t request;
    bool pending;
    bool refused;  // the block's lives 0
    uint16_t word;
  };
  const Case cases[] = {
      {6, false, false, 1}, {0, true, false, 1}, {6, true, false, uint16_t(1 | 7 << 8)}, {6, true, true, 1}};
  for (const Case& c : cases) {
    ClearGame();
    std::memcpy(State().state_buffer, good, 104);
    if (c.refused) State().state_buffer[74] = 0;
    StartModeRequest = c.request;
    sc_->resume_pending = c.pending ? 1 : 0;
    uint16_t word = 0;
    larchtest::RunPasses(3, [&] {
      co_task_start(0, [] {
        larchtest::Say(std::to_string(larch_continue_choice()));
        for (;;) co_task_wait(1);
      });
    });
    ASSERT_EQ(larchtest::Log().size(), 1u);
    word = uint16_t(std::stoi(larchtest::Log()[0]));
    larchtest::Log().clear();
    EXPECT_EQ(word, c.word) << c.request << " " << c.pending << " " << c.refused;
    EXPECT_EQ(StartModeRequest, -1);
    EXPECT_EQ(larch_work.player.stage, c.word == 1 ? 0 : 7);
  }
}

}  // namespace
