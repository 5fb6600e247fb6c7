// JUNIPER's title hooks under its own title: the settings adapter between
// the store, the port record and the program's memory, the checkpoint state
// and the score record.
#include <cstring>

#include "shell/save/save_buffers.h"
#include "shell/tests/support.h"
#include "titles/juniper/adapters/title_classes.h"
#include "titles/juniper/port/input.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/game_fixture.h"
#include "titles/juniper/tests/juniper_test_support.h"

namespace {

using namespace jram;
using junipertest::BlockHex;
using junipertest::GetScore;
using junipertest::JuniperGame;
using junipertest::PutScore;

using JuniperHooks = JuniperGame;

TEST_F(JuniperHooks, TheResetValuesAndTheirCheckValue) {
  const JuniperTitleStore& s = Block().store;
  EXPECT_EQ(s.lives, 2);
  EXPECT_EQ(s.music_form, 0);
  EXPECT_EQ(s.cleared, 0);
  EXPECT_EQ(s.screen_mode, 1);
  EXPECT_EQ(s.vibration, 0);
  EXPECT_EQ(s.music_level, 8);
  EXPECT_EQ(s.effect_level, 8);
  EXPECT_EQ(s.extra, 0);
  const int16_t buttons[8] = {2, 1, 2, 0, 0, 0, 0, 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(s.buttons[i], buttons[i % 8]) << i;
  // The sum of the 520 bytes from the block's start, the shell's head with
  // them: a byte of the head changes it.
  Adapter().ResetGameSettings();
  uint16_t sum = 0;
  for (size_t i = 0; i < 520; ++i) sum = uint16_t(sum + TitleArea()[kRecordAreaJuniper.offset + i]);
  EXPECT_EQ(uint16_t(s.check), sum);
  Block().head.wallpaper_set = 1;
  Adapter().ResetGameSettings();
  EXPECT_EQ(uint16_t(s.check), uint16_t(sum + 1));
  // The display's default: orientation 1, size mode 0.
  EXPECT_EQ(Block().head.orientation, 1);
  EXPECT_EQ(Block().head.size_mode, 0);
  // Every table the default ranking.
  for (int t = 0; t < 3; ++t) EXPECT_EQ(std::memcmp(s.rankings[t], kJuniperDefaultRanking, 65), 0) << t;
  const uint32_t scores[5] = {0x005000, 0x004890, 0x004370, 0x003800, 0x003250};
  for (int e = 0; e < 5; ++e) {
    const uint8_t* entry = kJuniperDefaultRanking + 13 * e;
    EXPECT_EQ(uint32_t(entry[0] << 16 | entry[1] << 8 | entry[2]), scores[e]) << e;
    for (int c = 0; c < 10; ++c) EXPECT_NE(entry[3 + c], 64) << e;  // names padded with full stops
  }
}

// The shell's ranking rows: eight digits (0, the six, 0) and ten 16-bit
// characters, an at sign (a blank) shown as a full stop; rows 28 bytes
// apart, tables 140.
TEST_F(JuniperHooks, TheShellsRankingRows) {
  uint8_t* second = Block().store.rankings[1];
  const uint8_t entry[13] = {0x12, 0x34, 0x56, 'A', '@', 'B', '.', '.', '.', '.', '.', '.', '.'};
  std::memcpy(second + 13 * 2, entry, 13);
  uint8_t rows[420] = {};
  Adapter().GetRankings(rows);
  const uint8_t* row = rows + 140 + 28 * 2;
  const uint8_t digits[8] = {0, 1, 2, 3, 4, 5, 6, 0};
  EXPECT_EQ(std::memcmp(row, digits, 8), 0);
  EXPECT_EQ(row[8], 'A');
  EXPECT_EQ(row[10], 46);
  EXPECT_EQ(row[12], 'B');
  for (int c = 0; c < 10; ++c) EXPECT_EQ(row[9 + 2 * c], 0) << c;
  const uint8_t first[8] = {0, 0, 0, 5, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(rows, first, 8), 0);
}

TEST_F(JuniperHooks, TheSmallSlots) {
  const std::pair<int32_t, int32_t> unlocks[] = {{0, 37}, {7, 38}, {1, -1}, {5, -1}, {13, -1}, {-1, -1}};
  for (const auto& [kind, index] : unlocks) EXPECT_EQ(Adapter().GetUnlockIndex(kind), index) << kind;
  uint8_t ids[4] = {};
  uint32_t flags = 0;
  EXPECT_EQ(Adapter().GetButtonFunctions(ids, 4, &flags), 2);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 4);
  EXPECT_EQ(flags, 5u);
  EXPECT_EQ(Adapter().GetButtonFunctions(ids, 1, &flags), 1);
  Block().store.music_form = 0x1234;
  EXPECT_EQ(Adapter().GetProgressFlag(), 0x34);
  // The cheats in use stay switched on only while unlocked.
  Switch(37, 1);
  Switch(38, 1);
  Switch(36, 1);
  Unlock(38, 1);
  Adapter().ApplyUnlocks();
  EXPECT_EQ(sd_->collectibles.switches.data()[37], 0);
  EXPECT_EQ(sd_->collectibles.switches.data()[38], 1);
  EXPECT_EQ(sd_->collectibles.switches.data()[36], 1);
}

// The shell's words 6, 7, 4, 5, 0, 2, 1, 3 become circle ... L2 of the
// player's eight assignments, 1 SHOT, 2 CANNON, others none; the extra
// words the stick's. All shell words 0: nothing is pressed.
TEST_F(JuniperHooks, TheButtonsFromTheShellsWords) {
  TitlePlayerRecord& r = Block().head.players[1];
  Adapter().ResetPlayerButtons(1);
  const int32_t defaults[8] = {0, 0, 0, 0, 2, 0, 2, 1};
  EXPECT_EQ(std::memcmp(r.buttons, defaults, sizeof defaults), 0);
  EXPECT_EQ(r.rapid_fire, 0);
  r.extra[0] = 1;
  r.extra[2] = 2;
  Adapter().ApplyPlayerButtons(1);
  const uint16_t want[8] = {kFnCannon, kFnShot, kFnCannon, kFnNone, kFnNone, kFnNone, kFnNone, kFnNone};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(juniper_button_assignment[8 + i], want[i]) << i;
    EXPECT_EQ(juniper_port_record.buttons[8 + i], int16_t(want[i])) << i;
  }
  const uint16_t stick[4] = {kFnShot, kFnNone, kFnCannon, kFnNone};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(juniper_stick_assignment[1][i], stick[i]) << i;
  // A player past the port's two changes nothing.
  juniper_port_record.buttons[0] = 3;
  Adapter().ApplyPlayerButtons(2);
  Adapter().ApplyPlayerButtons(-1);
  EXPECT_EQ(juniper_port_record.buttons[0], 3);

  TitlePlayerRecord& p = Block().head.players[0];
  std::memset(p.buttons, 0, sizeof p.buttons);
  std::memset(p.extra, 0, sizeof p.extra);
  Adapter().ApplyPlayerButtons(0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(juniper_button_assignment[i], kFnNone) << i;
  juniper_pad_held[0] = juniper_pad_pressed[0] = 0x00FF;  // every shape and shoulder button
  juniper_input_ports();
  EXPECT_EQ(z80mem.rd8(kPortPlayer1), 0xFF);
}

// The store and the port record move field by field, the level's ranking
// table and the check value with them; the extra byte passes through the
// port.
TEST_F(JuniperHooks, TheStoreAndThePortRecordRoundTrip) {
  JuniperTitleStore& s = Block().store;
  s.lives = 3, s.music_form = 1, s.cleared = 1, s.screen_mode = 2, s.vibration = 1;
  s.music_level = 5, s.effect_level = 6, s.check = 0x1357, s.extra = 0xA5;
  for (int i = 0; i < 16; ++i) s.buttons[i] = int16_t(i % 5);
  Block().head.game_level = 2;
  s.rankings[2][0] = 0x09;
  Adapter().LoadIntoGame();
  const JuniperPortRecord& r = juniper_port_record;
  EXPECT_EQ(r.lives, 3);
  EXPECT_EQ(r.music_form, 1);
  EXPECT_EQ(r.cleared, 1);
  EXPECT_EQ(r.screen_mode, 2);
  EXPECT_EQ(r.vibration, 1);
  EXPECT_EQ(r.music_level, 5);
  EXPECT_EQ(r.effect_level, 6);
  EXPECT_EQ(r.sum, 0x1357);
  EXPECT_EQ(r.buttons[7], 2);
  EXPECT_EQ(r.ranking[0], 0x09);
  EXPECT_EQ(juniper_extra_byte, 0xA5);

  juniper_settings_apply_saved();
  juniper_lives_option = 1;
  z80mem.wr8(kRanking + 1, 0x77);
  juniper_extra_byte = 0x5A;
  std::memset(&s, 0, sizeof s);
  Adapter().StoreFromGame();
  EXPECT_EQ(s.lives, 1);
  EXPECT_EQ(s.music_form, 1);
  EXPECT_EQ(s.screen_mode, 2);
  EXPECT_EQ(s.music_level, 5);
  EXPECT_EQ(s.rankings[2][1], 0x77);
  EXPECT_EQ(s.rankings[0][0], 0);  // only the level's table
  EXPECT_EQ(uint16_t(s.check), juniper_record_sum(juniper_port_record));
  EXPECT_EQ(s.extra, 0x5A);
}

// A refresh brings the level's table into the program, its first score to
// the top score and to the port's copy, and the players to their start.
TEST_F(JuniperHooks, TheRefreshSetsTheProgramUp) {
  Block().head.game_level = 1;
  Block().store.rankings[1][1] = 0x61;
  juniper_lives_option = 4;
  Adapter().RefreshGame();
  EXPECT_EQ(GetScore(kRanking), 0x006100u);
  EXPECT_EQ(GetScore(kTopScore), 0x006100u);
  EXPECT_EQ(juniper_settings_copy[1], 0x61);
  EXPECT_EQ(z80mem.rd8(kPlayer1Block), 5);  // lives option 4: five ships
}

// The store comes from save data: what the program indexes with is brought
// into range, a table that is not BCD is replaced and reported.
TEST_F(JuniperHooks, AStoreFromSaveDataIsBroughtIntoRange) {
  struct Case {
    int16_t lives, screen_mode;
    uint8_t music_level, effect_level;
    int16_t want_lives, want_screen_mode;
    uint8_t want_music, want_effect;
  };
  const Case cases[] = {
      {4, 2, 8, 0, 4, 2, 8, 0},
      {5, 3, 9, 200, 2, 1, 4, 4},
      {-1, -1, 0xFF, 8, 2, 1, 4, 8},
  };
  for (const Case& c : cases) {
    JuniperTitleStore& s = Block().store;
    s.lives = c.lives, s.screen_mode = c.screen_mode, s.music_level = c.music_level, s.effect_level = c.effect_level;
    Adapter().CheckOwnSettings();
    EXPECT_EQ(s.lives, c.want_lives) << c.lives;
    EXPECT_EQ(s.screen_mode, c.want_screen_mode) << c.screen_mode;
    EXPECT_EQ(s.music_level, c.want_music) << int(c.music_level);
    EXPECT_EQ(s.effect_level, c.want_effect) << int(c.effect_level);
  }
  shelltest::Diagnostics diag;
  Block().store.rankings[1][13 * 4 + 2] = 0x4A;
  Block().store.rankings[2][3] = 0xFF;  // a name byte: no score
  Adapter().CheckOwnSettings();
  EXPECT_EQ(std::memcmp(Block().store.rankings[1], kJuniperDefaultRanking, 65), 0);
  EXPECT_EQ(Block().store.rankings[2][3], 0xFF);
  EXPECT_TRUE(diag.Contains("JUNIPER: the stored ranking 1 is damaged")) << diag.text();
  EXPECT_FALSE(diag.Contains("ranking 2")) << diag.text();
}

TEST_F(JuniperHooks, TheScoreRecord) {
  PutScore(kScorePlayer1, 0x123456);
  PutScore(kScorePlayer2, 0x000705);
  const std::pair<int32_t, uint32_t> cases[] = {{0, 1234560}, {1, 7050}, {2, 0}, {-1, 0}};
  for (const auto& [local, score] : cases) {
    sd_->local_player = local;
    EXPECT_EQ(juniper_parse_score(), score) << local;
  }
  uint8_t digits[8];
  const uint8_t bcd[3] = {0x12, 0x34, 0x56};
  score_bcd_to_digits(digits, bcd);
  const uint8_t want[8] = {0, 1, 2, 3, 4, 5, 6, 0};
  EXPECT_EQ(std::memcmp(digits, want, 8), 0);
  const uint8_t nines[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(PortDigitsValue(nines), 99999990u);
  // The result's first value: the statistics' best score over 20.
  ps_->bestScore = 1234560;
  CJuniperScoreRecord record;
  int32_t bonus[CPlayStats::kBonuses] = {};
  record.ComputeResult(bonus);
  EXPECT_EQ(bonus[0], 61728);
}

// A captured block takes the active player's block, player 1's score,
// 0xE0C8-9, the lives option and the two cheat switches back; the system
// state puts back the option and switches and applies the port record.
TEST_F(JuniperHooks, ACheckpointRoundTrip) {
  CCheckpointState& state = *sc_->state_object;
  EXPECT_EQ(state.state_size, 104);
  for (int i = 0; i < 16; ++i) z80mem.wr8(uint16_t(kGameBlock + i), uint8_t(i < 4 ? (i == 3 ? 21 : i + 1) : 0x40 + i));
  z80mem.wr8(kStage, 8);
  PutScore(kScorePlayer1, 0x098760);
  z80mem.wr16(kFormationsBeaten, 0x0203);
  juniper_port_record.lives = 3;
  Switch(37, 1);
  ps_->bestScore = 4321;
  EXPECT_EQ(state.Capture(), 104);
  const std::string block = BlockHex(kGameBlock);

  for (int i = 0; i < 16; ++i) z80mem.wr8(uint16_t(kGameBlock + i), 0);
  PutScore(kScorePlayer1, 0);
  z80mem.wr16(kFormationsBeaten, 0);
  juniper_port_record.lives = 0;
  juniper_lives_option = 0;
  Switch(37, 0);
  Switch(38, 1);
  ps_->bestScore = 0;
  EXPECT_EQ(state.Restore(), 0);
  EXPECT_EQ(BlockHex(kGameBlock), block);
  EXPECT_EQ(GetScore(kScorePlayer1), 0x098760u);
  EXPECT_EQ(z80mem.rd16(kFormationsBeaten), 0x0203);
  EXPECT_EQ(juniper_port_record.lives, 3);
  EXPECT_EQ(juniper_lives_option, 3);
  EXPECT_EQ(sd_->collectibles.switches.data()[37], 1);
  EXPECT_EQ(sd_->collectibles.switches.data()[38], 0);
  EXPECT_EQ(ps_->bestScore, 4321u);

  juniper_port_record.screen_mode = 2;
  juniper_screen_option = 0;
  juniper_lives_option = 0;
  Switch(37, 0);
  state.RestoreSystemState();
  EXPECT_EQ(juniper_lives_option, 3);
  EXPECT_EQ(juniper_screen_option, 2);
  EXPECT_EQ(sd_->collectibles.switches.data()[37], 1);
}

// A block from save data is checked whole: anything the game could not
// have written refuses it, with a diagnostic, and nothing of it is written.
TEST_F(JuniperHooks, ADamagedCheckpointIsRefusedWhole) {
  struct Case {
    uint32_t at;
    uint8_t value;
    const char* fault;
  };
  const Case cases[] = {
      {94, 5, "a lives option outside the table"},  {95, 0x80, "a lives option outside the table"},
      {74, 9, "a stage out of range"},              {75, 22, "a section out of range"},
      {96, 2, "a cheat switch other than 0 or 1"},  {97, 0xFF, "a cheat switch other than 0 or 1"},
      {88, 0xA0, "a score that is not BCD"},        {90, 0x0B, "a score that is not BCD"},
  };
  CCheckpointState& state = *sc_->state_object;
  for (const Case& c : cases) {
    std::memset(state.state_buffer, 0, 104);
    state.state_buffer[74] = 8;
    state.state_buffer[75] = 21;
    state.state_buffer[c.at] = c.value;
    z80mem.wr8(kLives, 0x77);
    juniper_lives_option = 1;
    Switch(37, 1);
    ps_->bestScore = 99;
    shelltest::Diagnostics diag;
    EXPECT_NE(state.Restore(), 0) << c.at;
    EXPECT_TRUE(diag.Contains(c.fault)) << diag.text();
    EXPECT_EQ(z80mem.rd8(kLives), 0x77) << c.at;
    EXPECT_EQ(juniper_lives_option, 1) << c.at;
    EXPECT_EQ(sd_->collectibles.switches.data()[37], 1) << c.at;
    EXPECT_EQ(ps_->bestScore, 99u) << c.at;
    state.RestoreSystemState();
    EXPECT_EQ(juniper_lives_option, 1) << c.at;
  }
  // At the edges it is taken.
  std::memset(state.state_buffer, 0, 104);
  state.state_buffer[74] = 8;
  state.state_buffer[75] = 21;
  state.state_buffer[94] = 4;
  state.state_buffer[88] = 0x99;
  EXPECT_EQ(state.Restore(), 0);
  EXPECT_EQ(juniper_lives_option, 4);
}

}  // namespace
