// SEQUOIA's title classes: the settings adapter (unlock indexes, buttons as
// key configurations, the unlocks, the record tables, the rankings shown),
// the checkpoint, the title interface (packed settings, score blocks,
// ranking merges, the own settings kept around a wireless game), the score
// record and the option set; and every refusal of outside data.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/byte_order.h"
#include "shell/menus/play_stats.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/option_record.h"

namespace {

// Sets the switch and its unlock separately, because the adapter treats a switch that is on but
// not unlocked as off. The default unlocks it; pass 0 to build the locked case.
void SetSwitch(int32_t index, uint8_t on, uint8_t cheat = 1) {
  SingletonUse<CSystemData> sd;
  sd->collectibles.switches.data()[index] = on;
  sd->collectibles.cheats[uint32_t(index)] = cheat;
}

uint8_t Switch(int32_t index) {
  SingletonUse<CSystemData> sd;
  return sd->collectibles.switches.data()[index];
}

// Collects the live key codes of one player for buttons 0 to 7, so a whole configuration can be
// compared at once.
std::vector<uint8_t> Keys(int32_t player) {
  std::vector<uint8_t> k;
  for (int32_t b = 0; b < 8; ++b) k.push_back(sequoia_key_code(player, b));
  return k;
}

// The cast is unchecked and relies on the getter handing out a CSequoiaSettings; the tests need
// the concrete type.
CSequoiaSettings& Settings() { return *static_cast<CSequoiaSettings*>(GetSequoiaSettings()); }

// Each test starts from a fresh game. The teardown turns switches 16 to 19 and their unlocks off
// and selects player 0 again, so that what one test puts into the shared system data does not
// reach the next.
class SequoiaAdapters : public ::testing::Test {
 protected:
  void SetUp() override { seqtest::FreshGame(); }
  void TearDown() override {
    for (int32_t i = 16; i <= 19; ++i) SetSwitch(i, 0, 0);
    SingletonUse<CSystemData> sd;
    sd->local_player = 0;
  }
};

TEST_F(SequoiaAdapters, TheUnlockableKindsHaveTheirSwitches) {
  // The indexes follow the kinds without being an offset: kind 5 takes 19, right after kind 2's
  // 18, while 3, 4, 6 and the negative kind have no switch and give -1.
  const std::pair<int32_t, int32_t> cases[] = {{0, 16}, {1, 17}, {2, 18}, {5, 19}, {3, -1}, {4, -1}, {6, -1}, {-1, -1}};
  for (const auto& [kind, index] : cases) EXPECT_EQ(Settings().GetUnlockIndex(kind), index) << kind;
}

TEST_F(SequoiaAdapters, TheDefaultButtonsBecomeTheDefaultKeyConfiguration) {
  Settings().ResetPlayerButtons(0);
  Settings().ApplyPlayerButtons(0);
  EXPECT_EQ(Keys(0), (std::vector<uint8_t>{1, 0, 1, 2, 5, 5, 5, 5}));
  // The result must stand in two places, the live key codes and the first eight bytes of the
  // stored configuration.
  EXPECT_EQ(std::vector<uint8_t>(SequoiaBlock().key_config, SequoiaBlock().key_config + 8), Keys(0));
}

TEST_F(SequoiaAdapters, AWeaponCycleOnCrossIsCode6UntilTheUnlocksTakeItAway) {
  TitlePlayerRecord& r = SequoiaBlock().head.players[0];
  // Function 4 is put on a button and on a stick direction, as the two go through different
  // tables: the button ends in the key codes, the stick in sequoia_stick_codes, both as code 6.
  r.buttons[7] = 4;  // cross reads word 7
  r.extra[2] = 4;
  Settings().ApplyPlayerButtons(0);
  EXPECT_EQ(sequoia_key_code(0, 1), 6);
  EXPECT_EQ(sequoia_stick_codes[0][2], 6);
  // Switch 19 on but its cheat not unlocked: both go.
  SetSwitch(19, 1, 0);
  Settings().ApplyUnlocks();
  EXPECT_EQ(Switch(19), 0);
  EXPECT_EQ(r.buttons[7], 0);
  EXPECT_EQ(r.extra[2], 0);
  // Unlocked and on: it stays.
  r.buttons[7] = 4;
  SetSwitch(19, 1, 1);
  Settings().ApplyUnlocks();
  EXPECT_EQ(r.buttons[7], 4);
}

// Asking for the list also cleans the player's record: with switch 19 off, the call itself takes
// function 4 out of the button words.
TEST_F(SequoiaAdapters, TheButtonFunctionsOffer28OnlyWithTheWeaponSwitch) {
  uint8_t ids[10] = {};
  uint32_t flags = 0;
  SetSwitch(19, 1);
  // The return value is the number of ids written, at most the 10 offered. With the switch on, 28
  // is added as the fourth, and flags 5 has bits 0 and 2 set.
  EXPECT_EQ(Settings().GetButtonFunctions(ids, 10, &flags), 4);
  EXPECT_EQ(std::vector<uint8_t>(ids, ids + 4), (std::vector<uint8_t>{1, 0, 2, 28}));
  EXPECT_EQ(flags, 5u);
  SetSwitch(19, 0);
  TitlePlayerRecord& r = SequoiaBlock().head.players[0];
  r.buttons[3] = 4, r.extra[0] = 4;
  SequoiaBlock().head.orientation = 1;
  EXPECT_EQ(Settings().GetButtonFunctions(ids, 10, &flags), 3);
  EXPECT_EQ(r.buttons[3], 0);
  EXPECT_EQ(r.extra[0], 4);  // the stick's words only in orientation 2
  // The same call under orientation 2 now clears the stick word that orientation 1 left at 4.
  SequoiaBlock().head.orientation = 2;
  Settings().GetButtonFunctions(ids, 10, &flags);
  EXPECT_EQ(r.extra[0], 0);
}

TEST_F(SequoiaAdapters, AStoreAtLevel2WritesTheThirdTableOnly) {
  SequoiaSettingsBlock& b = SequoiaBlock();
  // A copy, not a reference, since b is the live block and the store below could change the table
  // under the comparison.
  const std::array<uint8_t, 96> first = [&] {
    std::array<uint8_t, 96> t;
    std::memcpy(t.data(), b.record_tables[0], 96);
    return t;
  }();
  // Level 2 selects record_tables[2]. The checks after the store look at the other two tables as
  // well, so a write to the wrong level would show.
  b.head.game_level = 2;
  sequoia_ranking[0] = 7;  // a new top entry in the working ranking
  sequoia_game_options = 0xF5;
  sequoia_option_byte(&SequoiaOptionRecord::best_stage) = 6;
  Settings().StoreFromGame();
  EXPECT_EQ(b.record_tables[2][0], 7);
  EXPECT_EQ(b.record_tables[1][0], 0);
  EXPECT_EQ(0, std::memcmp(first.data(), b.record_tables[0], 96));
  EXPECT_EQ(b.game_flags, 0xF5);
  EXPECT_EQ(b.best_stage, 6);
  // And back: the third table into both working rankings and the top score.
  std::memset(sequoia_ranking, 0, sizeof sequoia_ranking);
  // The working ranking was zeroed just before, so the 7 can only have come from the stored table.
  // The backup must get it too, because a restart pass copies the backup over the working ranking.
  Settings().LoadIntoGame();
  EXPECT_EQ(sequoia_ranking[0], 7);
  EXPECT_EQ(sequoia_ranking_backup[0], 7);
  EXPECT_EQ(sequoia_top_score[0], 7);
  EXPECT_EQ(sequoia_game_options, 0xF5);
}

TEST_F(SequoiaAdapters, TheRankingsShowDigitsAndNamesInTheShellsCharacters) {
  uint8_t table[kRankingTableBytes] = {};
  Settings().GetRankings(table);
  // 00020000 "SKY".
  EXPECT_EQ(std::vector<uint8_t>(table, table + 12), (std::vector<uint8_t>{0, 0, 0, 2, 0, 0, 0, 0, 'S', 'K', 'Y', 0}));
  uint8_t out[4];
  // Name codes count letters from 10, so 10 gives 65, an A; 36 gives a space and 0x2B a full stop.
  // The fourth byte ends the name.
  const uint8_t codes[3] = {10, 36, 0x2B};
  sequoia_name_to_glyphs(out, codes);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{65, 32, 46, 0}));
  // Codes 44 and 102 give a colon and an exclamation mark, while 200 has no character and becomes
  // 0, which ends the name early.
  const uint8_t more[3] = {44, 102, 200};
  sequoia_name_to_glyphs(out, more);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{58, 33, 0, 0}));
}

// Spoils one field at a time, with a value outside what the check accepts, and expects the whole
// block to be replaced by the defaults rather than the one field to be mended.
TEST_F(SequoiaAdapters, AStoredBlockOutOfRangeIsRefusedForTheDefaults) {
  struct Case {
    const char* what;
    void (*spoil)(SequoiaSettingsBlock&);
  };
  const Case cases[] = {
      {"level", [](SequoiaSettingsBlock& b) { b.head.game_level = 3; }},
      {"screen mode", [](SequoiaSettingsBlock& b) { b.screen_mode = 3; }},
      {"key code", [](SequoiaSettingsBlock& b) { b.key_config[9] = 7; }},
      {"best stage", [](SequoiaSettingsBlock& b) { b.best_stage = 10; }},
      {"ranking digit", [](SequoiaSettingsBlock& b) { b.record_tables[1][17] = 10; }},
      {"music volume", [](SequoiaSettingsBlock& b) { b.extras[1] = 9; }},
      {"effect volume", [](SequoiaSettingsBlock& b) { b.extras[2] = 200; }},
  };
  // Stands outside the loop so that it gathers the messages of all the cases; the count at the end
  // depends on that.
  shelltest::Diagnostics diag;
  for (const Case& c : cases) {
    SequoiaSettingsBlock& b = SequoiaBlock();
    // A valid value that differs from the default. Finding it at 0 afterwards shows that the
    // unspoiled fields were reset as well.
    b.remix = 1;
    c.spoil(b);
    EXPECT_NE(sequoia_block_fault(b), nullptr) << c.what;
    Settings().CheckOwnSettings();
    EXPECT_EQ(sequoia_block_fault(b), nullptr) << c.what;
    EXPECT_EQ(b.remix, 0) << c.what;
    // Digit 3 of eight is the ten-thousands place, so the 2 is the default top score of 20000 in
    // the second table.
    EXPECT_EQ(b.record_tables[1][3], 2) << c.what;
  }
  // Reported once.
  const std::string text = diag.text();
  const size_t first = text.find("SEQUOIA: the stored settings hold");
  EXPECT_NE(first, std::string::npos) << text;
  // Seven refusals must leave one message: the search starts again one character past the first
  // hit and has to find nothing.
  EXPECT_EQ(text.find("SEQUOIA: the stored settings hold", first + 1), std::string::npos);
  // A block in range stays as it is.
  SequoiaBlock().remix = 1;
  // The counterpart: the same remix value in a valid block survives the check.
  Settings().CheckOwnSettings();
  EXPECT_EQ(SequoiaBlock().remix, 1);
}

TEST_F(SequoiaAdapters, ACheckpointKeepsTheHighOptionBitsAndBringsTheCreditBestBack) {
  CSequoiaCheckpointState* state = static_cast<CSequoiaCheckpointState*>(CreateSequoiaCheckpoint());
  ASSERT_NE(state, nullptr);
  sequoia_stage_slot = 4;
  const uint8_t score[8] = {0, 0, 1, 2, 3, 4, 5, 0};
  const uint8_t best[8] = {0, 0, 9, 9, 0, 0, 0, 0};
  std::memcpy(sequoia_player1->score, score, 8);
  std::memcpy(sequoia_credit_best[0], best, 8);
  sequoia_player1->energy = 77;
  sequoia_player1->weapon = 8, sequoia_player1->weapon_time = 30;
  sequoia_game_options = 0xF3;
  SetSwitch(18, 1);
  // 104 is the size the capture reports for its state.
  EXPECT_EQ(state->Capture(), 104);
  // Another game, then the restore.
  sequoia_stage_slot = 0;
  std::memset(sequoia_player1->score, 0, 8);
  std::memset(sequoia_credit_best[0], 0, 8);
  // Everything captured is changed before the restore, so each match below has to come from the
  // checkpoint.
  sequoia_player1->energy = 1;
  sequoia_game_options = 0xAC;
  SetSwitch(18, 0);
  EXPECT_EQ(state->Restore(), 0);
  EXPECT_EQ(sequoia_stage_slot, 4);
  EXPECT_EQ(0, std::memcmp(sequoia_player1->score, score, 8));
  EXPECT_EQ(0, std::memcmp(sequoia_credit_best[0], best, 8));
  EXPECT_EQ(sequoia_player1->energy, 77);
  EXPECT_EQ(sequoia_player1->weapon_time, 30);
  // The low four bits come from the capture and the high four from the running game: 0xF3 captured
  // and 0xAC current give 0xA3.
  EXPECT_EQ(sequoia_game_options, 0xA3);
  EXPECT_EQ(Switch(18), 1);
  state->Release();
}

// Puts one out-of-range byte into a captured state and expects the restore to write nothing at
// all, not even the fields that are still valid.
TEST_F(SequoiaAdapters, ACheckpointOutOfRangeIsRefusedWhole) {
  struct Case {
    int32_t at;
    uint8_t value;
  };
  for (const Case c : {Case{72, 10}, Case{89, 128}, Case{73, 10}, Case{88, 200}}) {
    CSequoiaCheckpointState* state = static_cast<CSequoiaCheckpointState*>(CreateSequoiaCheckpoint());
    sequoia_player1->energy = 50;
    state->Capture();
    state->state_buffer[c.at] = c.value;
    // The capture held 50, so a 3 after the refused restore shows that the energy was not written
    // before the bad byte was found.
    sequoia_player1->energy = 3;
    sequoia_game_options = 0xAC;
    EXPECT_EQ(state->Restore(), -1) << c.at;
    // A marker for the second half: after a refusal, restoring the system state must leave
    // saved_options as it is.
    state->saved_options = 0x11;
    state->RestoreSystemState();
    EXPECT_EQ(state->saved_options, 0x11) << c.at;
    EXPECT_EQ(sequoia_player1->energy, 3);
    EXPECT_EQ(sequoia_game_options, 0xAC);
    state->Release();
  }
}

TEST_F(SequoiaAdapters, TheLocalPlayersScoreIsANumberUpTo99999990) {
  SingletonUse<CSystemData> sd;
  const uint8_t nines[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  const uint8_t some[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  std::memcpy(sequoia_player1->score, nines, 8);
  std::memcpy(sequoia_player2->score, some, 8);
  sd->local_player = 0;
  // The cap is 99999990, so eight nines do not come out as 99999999. Below the cap the last digit
  // counts: the digits 0 to 7 give 1234567.
  EXPECT_EQ(sequoia_parse_score(), 99999990u);
  sd->local_player = 1;
  EXPECT_EQ(sequoia_parse_score(), 1234567u);
  shelltest::Diagnostics diag;
  // Neither player has this number, and the score is then 0. The diagnostics object is set up
  // ahead of the call.
  sd->local_player = 2;
  EXPECT_EQ(sequoia_parse_score(), 0u);
  sd->local_player = 0;
}

TEST_F(SequoiaAdapters, TheOptionSetStoresTheDifficultyNibbleAtCustomOnly) {
  {
    SingletonUse<CSystemData> sd;
    // Fills the stored options with -1 first, so values left by an earlier test play no part.
    for (int32_t& v : sd->title_options[2]) v = -1;
  }
  SequoiaOptionCategory options;
  int32_t index = -1, steps = 0;
  options.GetKindInfo(kOptionDifficulty, index, steps);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(steps, 8);
  options.GetKindInfo(kOptionSoundRemix, index, steps);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(steps, 2);
  // 33 is 32 + 1, so bits 0 and 5 are set, one for each of the two kinds asked about above.
  EXPECT_EQ(*options.GetKindMask(), 33);
  struct Case {
    int32_t level;
    uint8_t nibble;
  };
  for (const Case c : {Case{0, 9}, Case{2, 1}}) {
    // Written again in each round, so the second does not start from the first one's nibble. The
    // same values are stored at both levels, yet 0x50 becomes 0x59 at level 0 and 0x51 at level 2;
    // the high nibble stays.
    SequoiaBlock().game_flags = 0x50;
    options.Load();
    options.level = c.level;
    options.values[0] = 7;
    options.values[1] = 1;
    options.Store(true);
    EXPECT_EQ(SequoiaBlock().game_flags, 0x50 | c.nibble) << c.level;
    EXPECT_EQ(SequoiaBlock().head.game_level, c.level);
    EXPECT_EQ(SequoiaBlock().remix, 1);
    EXPECT_EQ(SequoiaBlock().unlock, 1);
  }
  const int32_t presets[4][2] = {{3, 0}, {7, 0}, {3, 0}, {0, 0}};
  // Level 1 presets the difficulty to 7, levels 0 and 2 to 3, and level 3 to 0.
  for (int32_t level = 0; level < 4; ++level) {
    options.GetPreset(level);
    EXPECT_EQ(options.values[0], presets[level][0]);
  }
}

// ---- Wireless play -----------------------------------------------------------------------------

std::vector<uint8_t> Ranking(std::vector<std::pair<uint32_t, const char*>> rows) {
  // Builds a table in the stored form: rows of 16 bytes with eight digits, then three name codes,
  // and zeros for the rest. Five rows fill 80 of the 96 bytes.
  std::vector<uint8_t> r(96, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    uint32_t v = rows[i].first;
    // Fills the digits from the right: 20000 leaves 0 in bytes 7 to 4, then 2 in byte 3, then
    // zeros up to the front.
    for (int d = 7; d >= 0; --d, v /= 10) r[16 * i + size_t(d)] = uint8_t(v % 10);
    // A is 10, so S, the 19th letter, becomes 28. The names must be three capital letters.
    for (int k = 0; k < 3; ++k) r[16 * i + 8 + size_t(k)] = uint8_t(rows[i].second[k] - 'A' + 10);
  }
  return r;
}

TEST_F(SequoiaAdapters, MergedRankingsKeepEachEqualRowOnce) {
  shelltest::RunInKernel([] {
    auto* info = static_cast<CSequoiaTitleInfo*>(CreateSequoiaTitleInfo());
    const std::vector<uint8_t> own =
        Ranking({{20000, "SKY"}, {15000, "ACE"}, {10000, "SEA"}, {7000, "JET"}, {5000, "OWL"}});
    const std::vector<uint8_t> high =
        Ranking({{90000, "AAA"}, {80000, "BBB"}, {70000, "CCC"}, {60000, "DDD"}, {50000, "EEE"}});
    const std::vector<uint8_t> mixed =
        Ranking({{20000, "SKY"}, {17000, "NEW"}, {15000, "ACE"}, {10000, "OLD"}, {1000, "LOW"}});
    // Loads the target and slot 1 afresh for each comparison, since the merge writes its result
    // into the target, and returns the five rows without the unused tail.
    auto merge = [&](const std::vector<uint8_t>& into, const std::vector<uint8_t>& from) {
      std::memcpy(info->merged, into.data(), 96);
      std::memcpy(info->ranking_slots[1], from.data(), 96);
      info->MergeRanking(1);
      return std::vector<uint8_t>(info->merged, info->merged + 80);
    };
    // Merging a table with itself must change nothing: five duplicates are dropped rather than
    // pushing the lower rows out.
    EXPECT_EQ(merge(own, own), std::vector<uint8_t>(own.begin(), own.begin() + 80));
    EXPECT_EQ(merge(own, high), std::vector<uint8_t>(high.begin(), high.begin() + 80));
    // The two tables hold eight different rows, of which five stay. Rows count as equal when score
    // and name both match, so SKY and ACE appear once while both rows of 10000 are kept, the
    // incoming OLD ahead of SEA. JET, OWL and LOW fall off the end.
    const std::vector<uint8_t> want =
        Ranking({{20000, "SKY"}, {17000, "NEW"}, {15000, "ACE"}, {10000, "OLD"}, {10000, "SEA"}});
    EXPECT_EQ(merge(own, mixed), std::vector<uint8_t>(want.begin(), want.begin() + 80));
    info->Destroy();
  });
}

TEST_F(SequoiaAdapters, APeersBlocksApplyOnlyInRange) {
  shelltest::RunInKernel([] {
    auto* info = static_cast<CSequoiaTitleInfo*>(CreateSequoiaTitleInfo());
    SequoiaBlock().head.game_level = 1;
    SequoiaBlock().game_flags = 0xF7;
    SequoiaBlock().head.orientation = 2;
    SequoiaBlock().head.size_mode = 1;
    const uint8_t* packed = info->PackSettings();
    // The packed form is 12 bytes: the level, the flags, two zeros, then orientation and size mode
    // as 32-bit values with the low byte first.
    EXPECT_EQ(std::vector<uint8_t>(packed, packed + 12), (std::vector<uint8_t>{1, 0xF7, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0}));
    struct Case {
      std::vector<uint8_t> block;
      bool good;
    };
    const Case cases[] = {
        {{2, 0x10, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0}, true},
        {{3, 0x10, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, false},
        {{0, 0x10, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}, false},
        {{0, 0x10, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0}, false},
        {{0, 0x10, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(info->CheckSettings(c.block.data()), c.good);
      std::memcpy(info->settings, c.block.data(), 12);
      // Set back before each case, so a level of 2 applied by the valid block cannot pass for a
      // later result. The refused blocks carry other levels, and 1 must remain.
      SequoiaBlock().head.game_level = 1;
      info->ApplySettings();
      EXPECT_EQ(SequoiaBlock().head.game_level, c.good ? c.block[0] : 1);
    }
    std::vector<uint8_t> ranking = Ranking({{1, "ABC"}});
    EXPECT_TRUE(info->CheckRanking(ranking.data()));
    // Byte 71 is the last digit of the fifth row, so the check has to reach the end of the table;
    // 10 is the smallest value that is no digit.
    ranking[16 * 4 + 7] = 10;
    EXPECT_FALSE(info->CheckRanking(ranking.data()));
    // Numbers below, just past and far past the slots: the getters return null, and the two calls
    // after them have to come back without effect on memory.
    for (int32_t n : {-1, 3, 100}) {
      EXPECT_EQ(info->GetPlayerRecord(n), nullptr);
      EXPECT_EQ(info->GetRanking(n), nullptr);
      info->ApplyPlayerRecord(n);
      info->MergeRanking(n);
    }
    info->Destroy();
  });
}

TEST_F(SequoiaAdapters, APeersScoreBlockGetsTheWeaponCycleWithTheSwitch) {
  shelltest::RunInKernel([] {
    auto* info = static_cast<CSequoiaTitleInfo*>(CreateSequoiaTitleInfo());
    TitlePlayerRecord peer{};
    peer.buttons[6] = 1;
    std::memcpy(info->GetPlayerRecord(1), &peer, sizeof peer);
    info->cheat_count = 0;
    info->LoadCheatSwitches();
    // Set after the load, so the load cannot overwrite it.
    info->cheat_copy[19] = 1;
    info->ApplyPlayerRecord(1);
    // The peer's record names no weapon cycle, so with switch 19 on, words 0 and 1 are given
    // function 4. Its SHOT on word 6 is kept.
    EXPECT_EQ(SequoiaBlock().head.players[1].buttons[0], 4);
    EXPECT_EQ(SequoiaBlock().head.players[1].buttons[1], 4);
    EXPECT_EQ(sequoia_key_code(1, 0), 0);  // circle reads word 6: SHOT
    // Its own weapon word stays where it is.
    peer.buttons[5] = 4;
    // The changed record is handed over again, as the title object works on its own copy. Word 5
    // now holds function 4, so word 0 stays 0 and nothing is added.
    std::memcpy(info->GetPlayerRecord(1), &peer, sizeof peer);
    info->ApplyPlayerRecord(1);
    EXPECT_EQ(SequoiaBlock().head.players[1].buttons[0], 0);
    info->Destroy();
  });
}

TEST_F(SequoiaAdapters, AWirelessGameLeavesTheOwnSettingsWithTheGamesRanking) {
  shelltest::RunInKernel([] {
    SequoiaSettingsBlock& b = SequoiaBlock();
    b.head.game_level = 0;
    b.head.orientation = 0;
    b.head.size_mode = 2;
    sequoia_game_options = 0xF1;
    auto* info = static_cast<CSequoiaTitleInfo*>(CreateSequoiaTitleInfo());
    info->SaveLocalState();
    // Saving also prepares the wireless game: orientation 0 becomes 1 and size mode 2 becomes 0,
    // while the own ranking goes to slot 2, whose byte 3 is the 2 of 20000.
    EXPECT_EQ(b.head.orientation, 1);
    EXPECT_EQ(b.head.size_mode, 0);
    EXPECT_EQ(info->ranking_slots[2][3], 2);
    // The game: the host's settings, a new ranking in the game.
    sequoia_game_options = 0x11;
    b.head.orientation = 2;
    sequoia_ranking[0] = 5;
    info->peer_index = 0;
    // Flags, orientation and size mode return to the values from before the save, but the ranking
    // does not: the 5 reached in the wireless game is stored in the table of the own level, 0.
    info->RestoreLocalState();
    EXPECT_EQ(b.game_flags, 0xF1);
    EXPECT_EQ(sequoia_game_options, 0xF1);
    EXPECT_EQ(b.head.orientation, 0);
    EXPECT_EQ(b.head.size_mode, 2);
    EXPECT_EQ(b.record_tables[0][0], 5);
    info->Destroy();
  });
}

}  // namespace
