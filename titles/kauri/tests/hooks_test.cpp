// KAURI's title hooks: the store's defaults and its check, the player
// records' buttons as key functions, the unlocks, the game's refresh from
// the record table, the ranking rows the shell shows, the score of the
// result screens, and the checkpoint block's round trip and refusal.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/system/system_data.h"
#include "shell/title/title_numbers.h"
#include "titles/kauri/adapters/title_classes.h"
#include "titles/kauri/tests/game_support.h"
#include "tools/kauri_data/kauri_data.h"

namespace {

using namespace kauristore;

// Checks how KAURI's settings, records, scores and checkpoints pass between the shell's objects
// and the game's memory. The tests write one side, call a hook and read the other: the store and
// the game's settings bytes for options and rankings, arcade addresses for scores and play state.
// Much of the data is first filled with a marker or zeroed, so a byte the hook failed to write
// shows up. The fixture clears the title area before it fetches the settings object, turns the
// unlock switches off, and lets everything go in the reverse order of SetUp.
class KauriHooks : public kaurigame::KauriGame {
 protected:
  void SetUp() override {
    KauriGame::SetUp();
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    settings_ = GetKauriSettings();
    sd_ = CSystemData::Acquire();
    ps_ = CPlayStats::Acquire();
    for (uint32_t i = 0; i < CCollectibles::kCheatCount; ++i) {
      sd_->collectibles.switches.data()[i] = 0;
      sd_->collectibles.cheats[i] = 0;
    }
  }
  void TearDown() override {
    CPlayStats::Release();
    CSystemData::Release();
    DeleteKauriSettings();
    KauriGame::TearDown();
  }
  uint8_t& Switch(int32_t i) { return sd_->collectibles.switches.data()[i]; }

  CTitleSettings* settings_ = nullptr;
  CSystemData* sd_ = nullptr;
  CPlayStats* ps_ = nullptr;
};

TEST_F(KauriHooks, TheStoresDefaultsAndTheButtonsAndUnlocksForms) {
  EXPECT_EQ(kTitleKauri, 10);
  // Filled with 0xEE so that a byte the reset leaves alone can't pass for a default of 0.
  std::memset(kauri_store(), 0xEE, kBytes);
  settings_->ResetGameSettings();
  const uint8_t* s = kauri_store();
  EXPECT_EQ(std::vector<uint8_t>(s, s + 25),
            (std::vector<uint8_t>{0, 0, 0, 1, 0, 2, 1, 2, 1, 0, 0, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s[kSoundVolume], 8);
  EXPECT_EQ(s[kSeVolume], 8);
  EXPECT_EQ(s[kSpare], 0) << "the start-screen switch off";

  TitlePlayerRecord& r = settings_->GetSettingsBlock()->players[1];
  r.rapid_fire = 1;
  settings_->ResetPlayerButtons(1);
  EXPECT_EQ(std::vector<int32_t>(r.buttons, r.buttons + 8), (std::vector<int32_t>{0, 0, 0, 0, 2, 0, 2, 1}));
  EXPECT_EQ(r.rapid_fire, 0);
  // Words 0-7 through the order 6, 7, 4, 5, 0, 2, 1, 3; 1 and 2 stay, any
  // other is 0.
  const int32_t words[8] = {1, 2, 3, 2, 1, -1, 2, 1};
  std::memcpy(r.buttons, words, sizeof words);
  const int32_t extra[4] = {2, 7, 1, 0};
  std::memcpy(r.extra, extra, sizeof extra);
  // Key byte k takes the word that the order names at k: byte 0 is word 6, which is 2, byte 3 is
  // word 5, whose -1 becomes 0, and byte 5 is word 2, whose 3 becomes 0. The extra keys keep their
  // order, and 7 becomes 0.
  settings_->ApplyPlayerButtons(1);
  EXPECT_EQ(std::vector<uint8_t>(kauri_settings + kSetKeys2, kauri_settings + kSetKeys2 + 8),
            (std::vector<uint8_t>{2, 1, 1, 0, 1, 0, 2, 2}));
  EXPECT_EQ(std::vector<uint8_t>(kauri_extra_keys[1], kauri_extra_keys[1] + 4), (std::vector<uint8_t>{2, 0, 1, 0}));

  for (const auto& [kind, index] : std::vector<std::pair<int32_t, int32_t>>{{0, 29}, {7, 30}, {1, -1}, {8, -1}}) {
    EXPECT_EQ(settings_->GetUnlockIndex(kind), index) << kind;
  }
  // Both switches are on but just one is unlocked, so the call has to turn off 30 and leave 29 as
  // it is.
  Switch(29) = Switch(30) = 1;
  sd_->collectibles.cheats[29] = 1;
  settings_->ApplyUnlocks();
  EXPECT_EQ(Switch(29), 1) << "unlocked";
  EXPECT_EQ(Switch(30), 0) << "not unlocked";

  uint8_t ids[4] = {};
  uint32_t flags = 0;
  EXPECT_EQ(settings_->GetButtonFunctions(ids, 4, &flags), 2);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 6);
  EXPECT_EQ(flags, 5u);
  settings_->SetDefaultDisplayModes();
  EXPECT_EQ(settings_->GetSettingsBlock()->orientation, 1);
  EXPECT_EQ(settings_->GetSettingsBlock()->size_mode, 0);
}

// The record table of the block's game level: stored from the image and
// loaded back, the game's ranking and top score refreshed from it and the
// scores cleared; the shell's rows from each table's first five entries.
TEST_F(KauriHooks, TheRecordTablesTheRefreshAndTheRankingRows) {
  settings_->ResetGameSettings();
  for (int32_t t = 0; t < 3; ++t) settings_->ResetRecordTable(t);
  // The tables lie 130 bytes apart, so this is table 1. An entry is 13 bytes, 3 of score and 10 of
  // name, and the 91 bytes compared are the first seven entries.
  EXPECT_EQ(std::memcmp(kauri_store() + kTables + 130, kauri::kDefaultRanking, 91), 0);
  // Selects the table that StoreFromGame writes and LoadIntoGame reads: level 2 is the one at
  // offset 260.
  settings_->GetSettingsBlock()->game_level = 2;
  // Values of 0 to 9 keep the score bytes decimal and let a copied byte be recognised by its
  // position.
  for (int32_t k = 0; k < kSetRankingBytes; ++k) kauri_setting(kSetRanking + k) = uint8_t(k % 10);
  kauri_setting(kSetRanking + 3) = '[';
  kauri_setting(kSetRanking + 4) = '\\';
  kauri_setting(kSetExtend) = 5;
  settings_->StoreFromGame();
  EXPECT_EQ(kauri_store()[kOptions + 1], 5);
  EXPECT_EQ(kauri_store()[kTables + 260 + 7], 7) << "into table 2";
  EXPECT_EQ(std::memcmp(kauri_store() + kTables, kauri::kDefaultRanking, 91), 0) << "table 0 kept";
  // Fills both players' scores, three bytes each, so the zeros after the refresh must come from
  // it.
  for (uint32_t a = 0xEE91; a <= 0xEE96; ++a) arcade_byte(a) = 0x55;
  settings_->RefreshGame();
  // The top score is the first entry's three score bytes, here 0, 1 and 2.
  EXPECT_EQ(arcade_byte(0xEE97), 0);
  EXPECT_EQ(arcade_byte(0xEE98), 1);
  EXPECT_EQ(arcade_byte(0xEE99), 2);
  EXPECT_EQ(arcade_byte(0xEE00 + 129), 129 % 10);
  for (uint32_t a = 0xEE91; a <= 0xEE96; ++a) EXPECT_EQ(arcade_byte(a), 0) << a;
  // Wiped first, so the 9 read back below can only have come from the store.
  std::memset(kauri_settings + kSetRanking, 0, kSetRankingBytes);
  settings_->LoadIntoGame();
  EXPECT_EQ(kauri_setting(kSetRanking + 9), 9);

  // Table 0's first entry: score 0x10 0x00 0x00 and its name.
  std::vector<uint8_t> rows(420, 0xAA);
  // The entry goes into the second place of table 0 and should come out in the second row, 28
  // bytes in. The 420 bytes are 3 tables of 5 rows, and a row is 8 score digits and 10 two-byte
  // codes.
  uint8_t* t0 = kauri_store() + kTables;
  const uint8_t entry[13] = {0x01, 0x23, 0x45, 'A', 'B', '[', 'C', '\\', 'E', 'F', 'G', 'H', 'I'};
  std::memcpy(t0 + 13, entry, 13);
  settings_->GetRankings(rows.data());
  const uint8_t* row = rows.data() + 28;
  // The score bytes 01 23 45 are six decimal digits in units of ten, so the row reads 00123450,
  // one digit to a byte.
  EXPECT_EQ(std::vector<uint8_t>(row, row + 8), (std::vector<uint8_t>{0, 0, 1, 2, 3, 4, 5, 0}));
  std::vector<uint16_t> codes;
  for (int32_t c = 0; c < 10; ++c) codes.push_back(uint16_t(row[8 + 2 * c] | row[9 + 2 * c] << 8));
  // Codes are stored low byte first. '[' becomes 46, the character right after it becomes 0 and
  // '\\' becomes 130, while the other letters keep their own codes.
  EXPECT_EQ(codes, (std::vector<uint16_t>{65, 66, 46, 0, 130, 'E', 'F', 'G', 'H', 'I'}));
  // Row 4 of table 2 starts at 280 + 112 = 392, and this is the high byte of its first code, 0xAA
  // until written.
  EXPECT_EQ(rows[140 * 2 + 28 * 4 + 8 + 1], 0) << "table 2's fifth row written";
  EXPECT_EQ(rows[140 * 2 + 28 * 4 + 7], 0);
}

// A store from save data: an option the game indexes with out of range is
// its default, a key function above 2 is 0, and a table whose scores are
// not decimal is the default ranking.
TEST_F(KauriHooks, TheStoresCheckBringsItsBytesIntoRange) {
  settings_->ResetGameSettings();
  for (int32_t t = 0; t < 3; ++t) settings_->ResetRecordTable(t);
  uint8_t* s = kauri_store();
  s[kOptions + 1] = 7;
  // Zero is out of range for this option, and its default is 2, so the check can't simply clear
  // what it rejects.
  s[kOptions + 5] = 0;
  s[kKeys1 + 2] = 9;
  s[kRemix + 2] = 8;
  // The middle score byte of table 1's second entry. The digit A isn't decimal, and this one byte
  // is enough to have the table replaced.
  s[kTables + 130 + 13 + 1] = 0x5A;
  settings_->CheckOwnSettings();
  EXPECT_EQ(s[kOptions + 1], 0);
  EXPECT_EQ(s[kOptions + 5], 2);
  EXPECT_EQ(s[kKeys1 + 2], 0);
  EXPECT_EQ(s[kRemix + 2], 0);
  EXPECT_EQ(std::memcmp(s + kTables + 130, kauri::kDefaultRanking, 91), 0);
}

TEST_F(KauriHooks, TheScoreOfTheLocalPlayerAndTheNameCodes) {
  struct Case {
    int32_t local;
    uint8_t p1[3], p2[3];
    uint32_t score;
  };
  // Local player 0 reads the bytes at 0xEE91 and 1 those at 0xEE94, as decimal digits times ten:
  // 012345 gives 123450. Any other number, here 2, scores 0.
  const Case cases[] = {
      {0, {0x01, 0x23, 0x45}, {0x99, 0x99, 0x99}, 123450},
      {1, {0x01, 0x23, 0x45}, {0x99, 0x99, 0x99}, 9999990},
      {2, {0x01, 0x23, 0x45}, {0x99, 0x99, 0x99}, 0},
  };
  CScoreRecord* record = CreateKauriScoreRecord();
  for (const Case& c : cases) {
    sd_->local_player = c.local;
    for (uint32_t k = 0; k < 3; ++k) {
      arcade_byte(0xEE91 + k) = c.p1[k];
      arcade_byte(0xEE94 + k) = c.p2[k];
    }
    EXPECT_EQ(record->GetScore(), c.score) << c.local;
  }
  // The caller owns the record that the create function returns.
  delete record;
  sd_->local_player = 0;
  uint16_t out[10];
  EXPECT_EQ(kauri_name_to_glyphs(out, reinterpret_cast<const uint8_t*>("AB[DEFGHI\\")), 10);
  EXPECT_EQ(std::vector<uint16_t>(out, out + 10), (std::vector<uint16_t>{65, 66, 46, 0, 'E', 'F', 'G', 'H', 'I', 130}));
}

// The block's round trip, the resume's kept 0xE02C, and a block the game
// cannot have written refused whole.
TEST_F(KauriHooks, TheCheckpointBlockGoesBackAsItCameAndABadOneIsRefused) {
  CCheckpointState* cp = CreateKauriCheckpointState();
  ASSERT_NE(cp->state_buffer, nullptr);
  EXPECT_EQ(cp->state_size, 96);
  // Listed in the order the block stores them, from offset 72 to 83, so the same list sets, clears
  // and checks the arcade bytes.
  const std::vector<std::pair<uint32_t, uint8_t>> bytes = {
      {0xEDA9, 5}, {0xEDA8, 0x07}, {0xEE91, 0x01}, {0xEE92, 0x23}, {0xEE93, 0x45}, {0xEDA0, 2},
      {0xE02C, 8}, {0xE026, 3},    {0xE028, 5},    {0xEDA5, 0x11}, {0xEDA6, 0x22}, {0xEDA7, 0x33}};
  for (const auto& [a, v] : bytes) arcade_byte(a) = v;
  kauri_play->reset_latch = 1;
  kauri_setting(kSetDifficulty) = 1;
  kauri_setting(kSetExtend) = 4;
  Switch(30) = 1;
  cp->Capture();
  const uint8_t* b = cp->state_buffer;
  // After the arcade bytes come the latch as four bytes from 84, the difficulty at 88, the extend
  // option at 89 and switch 30 at 91. The single-byte changes further down use these offsets.
  EXPECT_EQ(std::vector<uint8_t>(b + 72, b + 92), (std::vector<uint8_t>{5, 7, 1, 0x23, 0x45, 2, 8, 3, 5, 0x11, 0x22,
                                                                         0x33, 1, 0, 0, 0, 1, 4, 0, 1}));
  // Everything captured is cleared, so each value found after Restore must have come from the
  // block.
  for (const auto& [a, v] : bytes) arcade_byte(a) = 0;
  kauri_play->reset_latch = 0;
  kauri_setting(kSetDifficulty) = kauri_setting(kSetExtend) = 0;
  Switch(30) = 0;
  EXPECT_EQ(cp->Restore(), 0);
  for (const auto& [a, v] : bytes) EXPECT_EQ(arcade_byte(a), v) << a;
  EXPECT_EQ(kauri_play->reset_latch, 1);
  EXPECT_EQ(kauri_setting(kSetExtend), 4);
  EXPECT_EQ(Switch(30), 1);

  // RestoreSystemState brings the options back from the block but remembers the 0xE02C it finds,
  // and ApplyOptions writes that 9 back instead of the block's 8. The two must run in this order.
  arcade_byte(0xE02C) = 9;
  kauri_setting(kSetExtend) = 0;
  cp->RestoreSystemState();
  EXPECT_EQ(kauri_setting(kSetExtend), 4);
  arcade_byte(0xE02C) = 0;
  cp->ApplyOptions();
  EXPECT_EQ(arcade_byte(0xE02C), 9) << "the game's own byte kept";
  // Returns to the value of the round trip before the loop below captures again.
  arcade_byte(0xE02C) = 8;

  struct Bad {
    int32_t at;
    uint8_t value;
  };
  // The score, the grenade stock, the options, a switch, the lives, the
  // next bonus life, 0xE02C and the latch.
  for (const Bad bad : {Bad{74, 0x1A}, Bad{73, 0xA0}, Bad{88, 2}, Bad{89, 7}, Bad{91, 2}, Bad{77, 0}, Bad{82, 0xFF},
                        Bad{78, 3}, Bad{84, 2}, Bad{87, 1}}) {
    // Captured afresh on each round, so exactly one byte of the block is wrong.
    cp->Capture();
    cp->state_buffer[bad.at] = bad.value;
    // A marker that differs from the captured score: if Restore wrote anything here before
    // refusing the block, it would be gone.
    arcade_byte(0xEE91) = 0x42;
    EXPECT_NE(KauriCheckpointFault(cp->state_buffer), nullptr) << bad.at;
    EXPECT_EQ(cp->Restore(), -1) << bad.at;
    EXPECT_EQ(arcade_byte(0xEE91), 0x42) << "nothing taken";
  }
  cp->Capture();
  // All three bytes at 0xFF are accepted as no further bonus life, although 0xFF in the middle
  // byte alone was refused above.
  std::memset(cp->state_buffer + 81, 0xFF, 3);
  EXPECT_EQ(KauriCheckpointFault(cp->state_buffer), nullptr) << "no bonus life after 999999";
  EXPECT_EQ(KauriCheckpointFault(kauridata::CheckpointBlock().data()), nullptr) << "the settings fuzz seed's block";
  cp->Release();
}

}  // namespace
