// HAZEL's title classes: the settings adapter (its part of the record area
// to and from the game, the defaults and their sum, the buttons as button
// maps, the unlock indexes, the rankings the shell reads), the score
// conversion, the option set, the checkpoint and the title interface of
// wireless play, the restart hook; and every refusal of outside data.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/byte_order.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_session.h"
#include "shell/save/save_flow.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "titles/hazel/adapters/title_classes.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/system/statics.h"

namespace {

// The cast gives the tests the members of CHazelSettings itself, so GetHazelSettings has to return
// an object of that class.
CHazelSettings& Settings() { return *static_cast<CHazelSettings*>(GetHazelSettings()); }

// Needs at least eight characters, each a decimal digit. It stores the values 0 to 9, not the
// characters, with the most significant first, as the work image and the ranking tables hold them.
void Digits(uint8_t* at, const char* s) {
  for (int i = 0; i < 8; ++i) at[i] = uint8_t(s[i] - '0');
}

// The local player decides whose score the conversion reads: 0 takes player 1's digits, 1 takes
// player 2's.
void SetLocalPlayer(int32_t p) {
  SingletonUse<CSystemData> sd;
  sd->local_player = p;
}

// The switch says that a cheat is turned on, the cheat entry that it is unlocked. They are set
// apart so a test can make a switch that is on without its unlock.
void SetSwitch(int32_t index, uint8_t on, uint8_t cheat) {
  SingletonUse<CSystemData> sd;
  sd->collectibles.switches.data()[index] = on;
  sd->collectibles.cheats[uint32_t(index)] = cheat;
}

uint8_t Switch(int32_t index) {
  SingletonUse<CSystemData> sd;
  return sd->collectibles.switches.data()[index];
}

// These tests share global state: HAZEL's part of the record area, the live options, the settings
// area, the work image and the system data. Each one starts from factory defaults with an empty
// work image and local player 0.
class HazelHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateTitleSettings();
    // The order matters. The part is zeroed before the reset writes the defaults into it, and the
    // restore then carries them to the live options. The work image is cleared last, since a
    // restore also writes scores and a ranking there.
    std::memset(&HazelPart(), 0, sizeof(HazelRecordPart));
    ResetTitleSettings();
    SetSettingsResetFlag(0);
    RestoreTitleSettings();
    hazel_work.Fill(0, 0x10000, 0);
    SetLocalPlayer(0);
  }
  void TearDown() override {
    // SetUp does not touch the switches in the system data, so a test that turned one on has to be
    // undone here.
    for (int32_t s : kHazelUnlockSwitches) SetSwitch(s, 0, 0);
    SetLocalPlayer(0);
  }
};

TEST_F(HazelHooks, TheDefaultsOfThePartAndTheirSum) {
  const HazelRecordPart& p = HazelPart();
  // The sum is of the bytes as the defaults leave them, tables included.
  Settings().ResetGameSettings();
  EXPECT_EQ((std::vector<uint16_t>{p.display_mode, p.ship_stock, p.remix, p.remix_unlocked, p.vibration}),
            (std::vector<uint16_t>{1, 2, 0, 0, 0}));
  for (const auto& map : p.buttons) EXPECT_EQ(std::vector<uint16_t>(map, map + 8), (std::vector<uint16_t>{2, 1, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(p.music_volume, 8);
  EXPECT_EQ(p.effect_volume, 8);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&p);
  uint32_t sum = 0;
  // The sum adds the part's first 332 bytes one at a time and keeps the low 16 bits.
  for (int i = 0; i < 332; ++i) sum += bytes[i];
  EXPECT_EQ(p.sum, uint16_t(sum));
  // Each level's table: no last scores, 500 ... 100 with the factory names.
  for (const auto& table : p.tables) {
    // A ranking is 80 bytes: five rows of eight digits and eight name codes. Digit 5 counts
    // hundreds, so row 0 reads 500 and row 4, 64 bytes on, reads 100.
    EXPECT_EQ(std::memcmp(table + kHazelRankingAt, kHazelFactoryOptions.ranking, 80), 0);
    EXPECT_EQ(table[kHazelRankingAt + 5], 5);
    EXPECT_EQ(table[kHazelRankingAt + 64 + 5], 1);
  }
}

TEST_F(HazelHooks, ABlockStoredAndLoadedBackGivesEveryField) {
  HazelOptionRecord& live = hazel_live_options;
  live.display_mode = 2, live.ship_stock = 3, live.remix = 1, live.remix_unlocked = 1, live.vibration = 1;
  for (int p = 0; p < 2; ++p) {
    // The values stay within 0 to 4, the range a map may hold, and the two players' maps differ,
    // so a mix-up between them would show.
    for (int j = 0; j < 8; ++j) live.buttons[p][j] = uint16_t((p + j) % 5);
  }
  live.music_volume = 6, live.effect_volume = 3;
  // The level picks the table that a store writes, here tables[1].
  HazelPart().block.game_level = 1;
  // The game's scores and ranking are what a store takes.
  Digits(hazel_work.bytes + hazel_addr::kScore1, "00012340");
  Digits(hazel_work.bytes + hazel_addr::kScore2, "00000990");
  Digits(hazel_work.bytes + hazel_addr::kRanking, "00077700");
  hazel_work.Write8(hazel_addr::kRanking + 8, 20);
  StoreTitleSettings();
  // A copy, not a reference: it is what the restored options are compared with further down.
  const HazelOptionRecord stored = hazel_settings_area.stored;
  EXPECT_EQ(stored.sum, hazel_settings_sum(stored));
  EXPECT_EQ(HazelPart().tables[1][kHazelRankingAt + 3], 7);
  EXPECT_EQ(HazelPart().tables[0][kHazelRankingAt + 3], 0);  // the other levels keep theirs

  // The live options and the scores are wiped first, so whatever is found after the restore came
  // from the stored block.
  live = kHazelFactoryOptions;
  hazel_work.Fill(0xE600, 0x100, 0);
  RestoreTitleSettings();
  // The live record is compared up to its sum only, while the settings area's image must match the
  // stored block whole, sum included.
  EXPECT_EQ(std::memcmp(&live, &stored, offsetof(HazelOptionRecord, sum)), 0);
  EXPECT_EQ(std::memcmp(&hazel_settings_area.image, &stored, sizeof stored), 0);
  // And into the work image.
  EXPECT_EQ(hazel_work.Read8(hazel_addr::kScore1 + 6), 4);
  // The high score comes from the ranking's first row: 00077700 has a 7 as digit 3.
  EXPECT_EQ(hazel_work.Read8(hazel_addr::kHighScore + 3), 7);
  EXPECT_EQ(hazel_work.Read8(hazel_addr::kRanking + 8), 20);
}

TEST_F(HazelHooks, TheSoundOutputModeFollowsTheShellsByte) {
  // The meaning is turned round: the shell's 0 gives mode 1, and 1 and 2 both give 0.
  for (const auto& [shell_byte, mode] : {std::pair<uint8_t, uint8_t>{0, 1}, {1, 0}, {2, 0}}) {
    TitleArea()[kRecordAreaOutputMode.offset] = shell_byte;
    RestoreTitleSettings();
    EXPECT_EQ(hazel_settings_area.output_mode, mode) << int(shell_byte);
  }
  TitleArea()[kRecordAreaOutputMode.offset] = 0;
}

TEST_F(HazelHooks, OutOfRangeOptionsAndDamagedTablesComeBackInRange) {
  HazelRecordPart& p = HazelPart();
  // These values lie outside their ranges. The check puts back 1 for the display mode and 2 for
  // the ship stock, but 4 for a button and for the volumes, although the default volume is 8.
  p.display_mode = 3, p.ship_stock = 4, p.buttons[1][5] = 9, p.music_volume = 9, p.effect_volume = 200;
  // One bad digit costs the whole 96-byte table, and each table is judged alone: 2 and 1 go back
  // to the defaults while 0 keeps its odd name code.
  p.tables[2][kHazelRankingAt + 16 + 2] = 10;  // a ranking digit
  p.tables[1][3] = 11;                          // a last score's digit
  p.tables[0][kHazelRankingAt + 8] = 200;       // a name may hold any code
  // Taken after the name code is changed and before the check, so the comparison proves that table
  // 0 was left alone.
  const std::array<uint8_t, 96> first = [&] {
    std::array<uint8_t, 96> t;
    std::memcpy(t.data(), p.tables[0], 96);
    return t;
  }();
  Settings().CheckOwnSettings();
  EXPECT_EQ((std::vector<uint16_t>{p.display_mode, p.ship_stock, p.buttons[1][5]}), (std::vector<uint16_t>{1, 2, 4}));
  EXPECT_EQ(p.music_volume, 4);
  EXPECT_EQ(p.effect_volume, 4);
  uint8_t defaults[96];
  hazel_default_table(defaults);
  EXPECT_EQ(std::memcmp(p.tables[2], defaults, 96), 0);
  EXPECT_EQ(std::memcmp(p.tables[1], defaults, 96), 0);
  EXPECT_EQ(std::memcmp(p.tables[0], first.data(), 96), 0);
}

TEST_F(HazelHooks, TheScoreConversion) {
  struct Case {
    const char* game;
    const char* shell;
    uint32_t parsed;
  };
  // The shell's score is the game's times 100, so 12345 becomes 1234500. From 1000000 up the
  // product needs more than eight digits and is held at 99999990, while 999999 still fits as
  // 99999900.
  const Case cases[] = {
      {"00012345", "01234500", 1234500},
      {"90012345", "01234500", 1234500},  // g0 changes nothing
      {"01000000", "99999990", 99999990},
      {"05999999", "99999990", 99999990},
      {"00999999", "99999900", 99999900},
  };
  for (const Case& c : cases) {
    uint8_t game[8], shell[8], want[8];
    Digits(game, c.game);
    Digits(want, c.shell);
    hazel_score_digits_to_shell(shell, game);
    EXPECT_EQ(std::memcmp(shell, want, 8), 0) << c.game;
    Digits(hazel_work.bytes + hazel_addr::kScore1, c.game);
    EXPECT_EQ(hazel_parse_score(), c.parsed) << c.game;
  }
  // Player 2's digits for local player 1; any other player reads 0.
  Digits(hazel_work.bytes + hazel_addr::kScore2, "00000077");
  // 77 in player 2's digits reads as 7700. The score record and the parse function both follow the
  // local player.
  SetLocalPlayer(1);
  EXPECT_EQ(CHazelScoreRecord().GetScore(), 7700u);
  SetLocalPlayer(2);
  EXPECT_EQ(hazel_parse_score(), 0u);
}

TEST_F(HazelHooks, TheRankingsTheShellReads) {
  HazelRecordPart& p = HazelPart();
  // The shell's table holds five rows for each level, so the first row of level 1 is record 5, at
  // 5 * 28 bytes.
  uint8_t* row = p.tables[1] + kHazelRankingAt;
  Digits(row, "00123400");
  const uint8_t name[8] = {17, 3, 36, 37, 129, 147, 200, 46};  // H 3 blank, two marks, none, a blank
  std::memcpy(row + 8, name, 8);
  uint8_t shell[kRankingTableBytes];
  // The 0xAA filling makes a byte that was not written stand out from a written 0.
  std::memset(shell, 0xAA, sizeof shell);
  GetRankingTable(shell);
  const uint8_t* r = shell + 5 * 28;
  uint8_t want[8];
  Digits(want, "12340000");
  EXPECT_EQ(std::memcmp(r, want, 8), 0);
  std::vector<uint16_t> glyphs;
  // After the eight digits come nine 16-bit little-endian glyphs: eight for the name and a closing
  // 0.
  for (int k = 0; k < 9; ++k) glyphs.push_back(pf::Le16(r + 8 + 2 * k));
  // Code 200 has no glyph and gives 0 in the middle of the name, yet the blank after it is still
  // converted.
  EXPECT_EQ(glyphs, (std::vector<uint16_t>{'H', '3', 32, 145, 35, 128, 0, 32, 0}));
}

TEST_F(HazelHooks, UnlockIndexesButtonFunctionsAndTheUnlocks) {
  // Only kinds 0, 1 and 7 have an unlock switch; other kinds, negative ones included, give -1.
  const std::pair<int32_t, int32_t> cases[] = {{0, 39}, {1, 40}, {7, 41}, {2, -1}, {3, -1}, {-1, -1}};
  for (const auto& [kind, index] : cases) EXPECT_EQ(Settings().GetUnlockIndex(kind), index) << kind;
  uint8_t ids[10] = {};
  uint32_t flags = 0;
  EXPECT_EQ(Settings().GetButtonFunctions(ids, 10, &flags), 2);
  EXPECT_EQ(std::vector<uint8_t>(ids, ids + 2), (std::vector<uint8_t>{1, 29}));
  EXPECT_EQ(flags, 5u);
  // A switch stays on only when its cheat is unlocked.
  SetSwitch(39, 1, 1);
  SetSwitch(40, 1, 0);
  SetSwitch(41, 1, 1);
  ApplyTitleUnlocks();
  EXPECT_EQ((std::vector<uint8_t>{Switch(39), Switch(40), Switch(41)}), (std::vector<uint8_t>{1, 0, 1}));
}

TEST_F(HazelHooks, ButtonMapsFromThePlayerRecordsOfTheTwoPlayersOnly) {
  for (int32_t n = 0; n < 3; ++n) ResetPlayerControls(n);
  Settings().ApplyPlayerButtons(0);
  const std::vector<uint16_t> want = {1, 0, 1, 4, 4, 4, 4, 4};
  // One call has to update three copies: the live options the game reads, the settings area's
  // image and the record's own part. In the map, 4 stands for a button without a function.
  EXPECT_EQ(std::vector<uint16_t>(hazel_live_options.buttons[0], hazel_live_options.buttons[0] + 8), want);
  EXPECT_EQ(std::vector<uint16_t>(hazel_settings_area.image.buttons[0], hazel_settings_area.image.buttons[0] + 8), want);
  EXPECT_EQ(std::vector<uint16_t>(HazelPart().buttons[0], HazelPart().buttons[0] + 8), want);
  // The third player (a linked game's) has no map: the second stays.
  const HazelOptionRecord before = hazel_live_options;
  const HazelRecordPart part = HazelPart();
  // A changed button in the third record would show up in a map if index 2 were let through.
  HazelPart().block.players[2].buttons[6] = 1;
  ApplyButtonAssignment(0, 2);
  EXPECT_EQ(std::memcmp(&hazel_live_options, &before, sizeof before), 0);
  EXPECT_EQ(std::memcmp(HazelPart().buttons, part.buttons, sizeof part.buttons), 0);
  // The stick's words give the extra functions the same way.
  HazelPart().block.players[1].extra[2] = 2;
  Settings().ApplyPlayerButtons(1);
  EXPECT_EQ(hazel_extra_buttons[1][2], 1);
  EXPECT_EQ(hazel_extra_buttons[1][0], 4);
}

TEST_F(HazelHooks, TheOptionSet) {
  HazelOptionCategory o;
  EXPECT_EQ(*o.GetKindMask(), kOptionPlayer | kOptionSoundRemix);
  struct Case {
    int32_t level, player, remix;
  };
  // The preset for level 1 gives player value 0, the other two give 2, and none turns the remix
  // on.
  for (const Case& c : {Case{0, 2, 0}, Case{1, 0, 0}, Case{2, 2, 0}}) {
    o.GetPreset(c.level);
    EXPECT_EQ(o.values[0], c.player) << c.level;
    EXPECT_EQ(o.values[1], c.remix) << c.level;
  }
  int32_t index = -1, choices = -1;
  o.GetKindInfo(kOptionPlayer, index, choices);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(choices, 5);
  o.GetKindInfo(kOptionSoundRemix, index, choices);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(choices, 2);
  // A kind the set lacks: both 0 after the report.
  index = choices = 7;
  o.GetKindInfo(kOptionDifficulty, index, choices);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(choices, 0);
  // A store at Hard writes the level and the values in force.
  o.level = 1;
  o.GetPreset(1);
  o.values[1] = 1;
  o.Store(true);
  EXPECT_EQ(HazelPart().block.game_level, 1);
  EXPECT_EQ(HazelPart().ship_stock, 0);
  EXPECT_EQ(HazelPart().remix, 1);
  EXPECT_EQ(Settings().GetProgressFlag(), 1);
  int32_t stock = -1;
  o.GetPlayerStock(stock, choices);
  EXPECT_EQ(stock, 0);
}

// ---- The checkpoint -------------------------------------------------------------------------

CCheckpointState* Captured() {
  // The values set here are mostly nonzero, so each field can be found again in the state buffer
  // and told from cleared memory after a restore.
  Digits(hazel_work.bytes + hazel_addr::kStageCounter, "00000003");
  Digits(hazel_work.bytes + hazel_addr::kScore1, "00045600");
  hazel_work.Write8(0xE040, 7);
  hazel_work.Write8(0xF007, 2);
  // The pointer must stand at the start of a row in the threshold table; 8 bytes in is such a
  // place, 3 bytes in is not.
  hazel_work.Write16(0xE01C, hazel_program::kExtendThresholds + 8);
  hazel_work.Write8(0xF015, 7);
  hazel_work.Write16(hazel_addr::kHalfRateCounter, 0x1234);
  hazel_live_options.ship_stock = 1;
  SetSwitch(40, 1, 1);
  CCheckpointState* c = CreateHazelCheckpoint();
  // Capture returns the number of bytes it wrote. The caller gets the state and has to call
  // Release on it.
  EXPECT_EQ(c->Capture(), 104);
  return c;
}

TEST_F(HazelHooks, ACheckpointCapturedAndRestored) {
  CCheckpointState* c = Captured();
  const uint8_t* s = c->state_buffer;
  // The stage digits start at 72 and the score digits at 80, in the same form as in the work
  // image: 00045600 has its 6 at digit 5.
  EXPECT_EQ(s[72 + 7], 3);
  EXPECT_EQ(s[80 + 5], 6);
  // Bytes 88, 89 and 92 come from 0xE040, 0xF007 and 0xF015. The words at 90, 94 and 96 are the
  // extend pointer, the half-rate counter and the ship stock, and 98 to 100 are the switches 39 to
  // 41.
  EXPECT_EQ((std::vector<uint8_t>{s[88], s[89], s[92]}), (std::vector<uint8_t>{7, 2, 7}));
  EXPECT_EQ(pf::Le16(s + 90), hazel_program::kExtendThresholds + 8);
  EXPECT_EQ(pf::Le16(s + 94), 0x1234);
  EXPECT_EQ(pf::Le16(s + 96), 1);
  EXPECT_EQ((std::vector<uint8_t>{s[98], s[99], s[100]}), (std::vector<uint8_t>{0, 1, 0}));
  // The play memory is cleared and the stock and the switch are changed, so the values below can
  // only come from the checkpoint. The cheat stays unlocked, and the switch comes back on.
  hazel_work.Fill(0xE000, 0x2000, 0);
  hazel_live_options.ship_stock = 3;
  SetSwitch(40, 0, 1);
  EXPECT_EQ(c->Restore(), 0);
  EXPECT_EQ(hazel_work.Read8(hazel_addr::kScore1 + 4), 5);
  EXPECT_EQ(hazel_work.Read8(0xE040), 7);
  EXPECT_EQ(hazel_work.Read8(0xF015), 7);
  EXPECT_EQ(hazel_work.Read16(hazel_addr::kHalfRateCounter), 0x1234);
  EXPECT_EQ(hazel_live_options.ship_stock, 1);
  EXPECT_EQ(Switch(40), 1);
  c->Release();
}

TEST_F(HazelHooks, ADamagedCheckpointIsRefusedWholeAndNothingIsWritten) {
  struct Case {
    const char* what;
    int32_t at;
    uint8_t value;
    // True when the damaged byte lies in the part that RestoreSystemState reads, which starts at
    // 96 with the ship stock.
    bool system_part;
  };
  const Case cases[] = {
      {"a stage digit", 72 + 3, 10, false},
      {"a score digit", 80 + 7, 0xFF, false},
      {"11 bombs", 88, 11, false},
      {"weapon level 5", 92, 5, false},
      {"weapon level 9", 92, 9, false},
      {"ship stock 4", 96, 4, true},
      {"a cheat switch of 2", 100, 2, true},
      {"an extend pointer between rows", 90, uint8_t(hazel_program::kExtendThresholds + 3), false},
      {"an extend pointer before the table", 91, 0x10, false},
  };
  for (const Case& c : cases) {
    // Each case captures anew, because the previous one left its state released, the play memory
    // cleared and the options changed.
    CCheckpointState* state = Captured();
    state->state_buffer[c.at] = c.value;
    hazel_work.Fill(0xE000, 0x2000, 0);
    hazel_live_options.ship_stock = 3;
    SetSwitch(40, 0, 1);
    EXPECT_EQ(state->Restore(), -1) << c.what;
    // Zeros here mean the refusal came before the first write. Checking while writing would leave
    // half a checkpoint in the game.
    EXPECT_EQ(hazel_work.Read8(0xE040), 0) << c.what;
    EXPECT_EQ(hazel_work.Read8(hazel_addr::kScore1 + 4), 0) << c.what;
    state->RestoreSystemState();
    // The system part alone is taken when only the other part is damaged.
    EXPECT_EQ(hazel_live_options.ship_stock, c.system_part ? 3 : 1) << c.what;
    EXPECT_EQ(Switch(40), c.system_part ? 0 : 1) << c.what;
    state->Release();
  }
}

// ---- Wireless play ----------------------------------------------------------------------------

TEST_F(HazelHooks, TheSettingsBytesAndTheirChecks) {
  auto* info = static_cast<CHazelTitleInfo*>(CreateHazelTitleInfo());
  ASSERT_NE(info, nullptr);
  // The level is at byte 0, the ship stock at 2, the orientation at 4 and the size mode at 8. The
  // defaults differ from zero only in the stock of 2.
  EXPECT_EQ(std::vector<uint8_t>(info->settings, info->settings + 12),
            (std::vector<uint8_t>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  HazelRecordPart& p = HazelPart();
  p.block.game_level = 2, p.ship_stock = 3, p.block.orientation = 2, p.block.size_mode = 1;
  const uint8_t* packed = info->PackSettings();
  EXPECT_EQ(std::vector<uint8_t>(packed, packed + 12), (std::vector<uint8_t>{2, 0, 3, 0, 2, 0, 0, 0, 1, 0, 0, 0}));
  struct Case {
    uint8_t at, value;
    bool valid;
  };
  // The accepted ranges are 0 to 2 for the level and the size mode and 0 to 3 for the stock and
  // the orientation. Bytes 1 and 11 have to be 0.
  const Case cases[] = {{0, 1, true}, {0, 3, false}, {1, 1, false}, {2, 0, true}, {2, 4, false},
                        {4, 3, true}, {4, 4, false}, {8, 2, true},  {8, 3, false}, {11, 1, false}};
  for (const Case& c : cases) {
    // The starting bytes are valid, so the one byte put in decides the result.
    uint8_t given[12] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    given[c.at] = c.value;
    EXPECT_EQ(info->CheckSettings(given), c.valid) << int(c.at) << "=" << int(c.value);
    const HazelRecordPart before = p;
    // The bytes go in without passing CheckSettings, so ApplySettings has to refuse a bad set by
    // itself.
    std::memcpy(info->settings, given, 12);
    info->ApplySettings();
    if (c.valid) {
      EXPECT_EQ(p.block.game_level, given[0]);
    } else {
      // The whole part is compared, so a refused set may not leave even its valid fields behind.
      EXPECT_EQ(std::memcmp(&before, &p, sizeof p), 0);
    }
  }
  info->Destroy();
}

TEST_F(HazelHooks, TheRankingMerge) {
  auto* info = static_cast<CHazelTitleInfo*>(CreateHazelTitleInfo());
  ASSERT_NE(info, nullptr);
  // The name is eight times one code, so a single byte later tells which row was taken.
  auto row = [](uint8_t* table, int i, const char* score, uint8_t name) {
    Digits(table + kHazelRankingAt + 16 * i, score);
    std::memset(table + kHazelRankingAt + 16 * i + 8, name, 8);
  };
  uint8_t* own = info->own_table;
  uint8_t* peer = info->peer_tables[1];
  // Own: 900, 500 (A), 300, 100, 50. Peer: 700, 500 (A), 400 (B), 300 (C), 200.
  const char* own_scores[5] = {"00000900", "00000500", "00000300", "00000100", "00000050"};
  const char* peer_scores[5] = {"00000700", "00000500", "00000400", "00000300", "00000200"};
  const uint8_t own_names[5] = {1, 10, 2, 3, 4}, peer_names[5] = {5, 10, 11, 12, 6};
  for (int i = 0; i < 5; ++i) {
    row(own, i, own_scores[i], own_names[i]);
    row(peer, i, peer_scores[i], peer_names[i]);
  }
  // The bytes before kHazelRankingAt hold the last scores; the merge has to leave them 0.
  own[0] = 9;  // a last score the merged table does not keep
  info->MergeRanking(1);
  // Own 900 greater; the peer's 700; 500 both with one name: the peer's,
  // both passed; then 300 (own) against 400: the peer's 400; 300 against
  // 300 with other names: the peer's.
  std::vector<uint8_t> names;
  for (int i = 0; i < 5; ++i) names.push_back(own[kHazelRankingAt + 16 * i + 8]);
  // The codes stand for 900, 700, 500, 400 and the peer's 300. The five places are then full, so
  // the own 300 and everything below it drop out.
  EXPECT_EQ(names, (std::vector<uint8_t>{1, 5, 10, 11, 12}));
  EXPECT_EQ(own[0], 0);
  // A peer ranking with a digit out of range is refused.
  uint8_t bad[96] = {};
  EXPECT_TRUE(info->CheckRanking(bad));
  // This is the last digit of the last row, so the check has to run to the ranking's end to find
  // it.
  bad[kHazelRankingAt + 16 * 4 + 7] = 10;
  EXPECT_FALSE(info->CheckRanking(bad));
  // With the level at 0, the merged ranking goes to tables[0], where the own 900 stays first.
  info->ApplyRanking();
  EXPECT_EQ(HazelPart().tables[0][kHazelRankingAt + 8], 1);
  info->Destroy();
}

TEST_F(HazelHooks, TheOwnPartKeptAroundAWirelessGame) {
  auto* info = static_cast<CHazelTitleInfo*>(CreateHazelTitleInfo());
  ASSERT_NE(info, nullptr);
  HazelRecordPart& p = HazelPart();
  // The orientation and the size mode differ from the 1 and 0 that a wireless game is played with,
  // so both the change and the return can be seen.
  p.block.orientation = 2, p.block.size_mode = 2, p.block.game_level = 1;
  hazel_live_options.effect_volume = 2;
  info->SaveLocalState();
  EXPECT_EQ(p.block.orientation, 1);
  EXPECT_EQ(p.block.size_mode, 0);
  EXPECT_EQ(info->game_level, 1);
  // The level's own table is kept in peer_tables[2] for the length of the game.
  EXPECT_EQ(std::memcmp(info->peer_tables[2], p.tables[1], 96), 0);
  // The game changes the level's ranking, the options and the own record.
  hazel_live_options.effect_volume = 7;
  // The peer index tells which player record was the own one during the game. With 1, the restore
  // brings players[1] back to players[0], and the rapid fire set there comes along.
  info->peer_index = 1;
  p.block.players[1].rapid_fire = 1;
  hazel_work.Write8(hazel_addr::kRanking + 7, 9);
  info->RestoreLocalState();
  EXPECT_EQ(p.block.orientation, 2);
  EXPECT_EQ(p.effect_volume, 2);
  EXPECT_EQ(p.block.players[0].rapid_fire, 1);
  // The ranking is the exception: the options go back to what was saved, but the 9 the game put in
  // the work image is kept in the level's table.
  EXPECT_EQ(p.tables[1][kHazelRankingAt + 7], 9);
  info->Destroy();
}

TEST_F(HazelHooks, TheRestartHookAsksTheMainLoopToStopTheProtocol) {
  // The request lives in a global, so it is cleared before the hook to prove the hook sets it, and
  // after it so that it does not reach another test.
  hazel_front.net_stop_request = 0;
  OnGameRestart();
  EXPECT_EQ(hazel_front.net_stop_request, 1);
  hazel_front.net_stop_request = 0;
}

}  // namespace
