// BIRCH's title classes: the ranking merge and its checks, the score the
// shell reads, the option set's presets and store, the settings the host
// sends, and the checkpoint state's round trip, its checks and its resume at a
// stage start through the save controller.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/byte_order.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/system/system_data.h"
#include "shell/title/title_numbers.h"
#include "titles/birch/adapters/title_classes.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

struct Destroyer {
  void operator()(CTitleInfo* p) const { p->Destroy(); }
};
using Info = std::unique_ptr<CBirchTitleInfo, Destroyer>;

class BirchTitleClasses : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshBoard();
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    CreateTitleSettings();
    ResetTitleSettings();
    for (int32_t& w : sd->title_options[kTitleBirch]) w = -1;
    sd->game_level = 0;
    sd->local_player = 0;
  }
  void TearDown() override {
    for (int32_t& w : sd->title_options[kTitleBirch]) w = -1;
    sd->game_level = 0;
  }
  uint8_t* Block() { return reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()); }
  SingletonUse<CSystemData> sd;
};

// A ranking entry of the given score (decimal), name codes, character and
// level.
void PutEntry(uint8_t* e, uint32_t score, uint8_t name, uint8_t character, uint8_t level) {
  uint32_t bcd = 0;
  for (int i = 0; i < 8; ++i, score /= 10) bcd |= (score % 10) << (4 * i);
  pf::PutLe32(e, bcd);
  e[4] = e[5] = e[6] = name;
  e[7] = character;
  e[8] = level;
}

std::vector<uint32_t> Scores(const uint8_t* r) {
  std::vector<uint32_t> v;
  for (size_t i = 0; i < kBirchRankingEntries; ++i) v.push_back(BirchRankingScore(r + i * kBirchEntryBytes));
  return v;
}

TEST_F(BirchTitleClasses, RankingsMergeBestFirstAndTheReceivedOfTwoEqualScoresLeads) {
  Info info(new CBirchTitleInfo());
  uint8_t own[kBirchRankingBytes];
  BirchDefaultRanking(own);
  // Two identical rankings: every pair counts once, nothing changes.
  std::memcpy(info->merged, own, sizeof own);
  std::memcpy(info->received[1], own, sizeof own);
  info->MergeRanking(1);
  EXPECT_EQ(0, std::memcmp(info->merged, own, sizeof own));
  // Another player's 80000 and 79000: his entries come before the own
  // ones of the same scores, which follow at once.
  uint8_t peer[kBirchRankingBytes];
  BirchDefaultRanking(peer);
  PutEntry(peer, 80000, 10, 1, 4);
  PutEntry(peer + kBirchEntryBytes, 79000, 10, 1, 4);
  std::memcpy(info->received[2], peer, sizeof peer);
  info->MergeRanking(2);
  const std::vector<uint32_t> s = Scores(info->merged);
  EXPECT_EQ((std::vector<uint32_t>{s[0], s[1], s[2], s[3], s[4]}),
            (std::vector<uint32_t>{80000, 80000, 79000, 79000, 78000}));
  EXPECT_EQ(info->merged[4], 10);  // the received entry first
  EXPECT_EQ(info->merged[kBirchEntryBytes + 4], own[4]);
  EXPECT_EQ(info->merged[2 * kBirchEntryBytes + 4], 10);
  EXPECT_EQ(info->merged[3 * kBirchEntryBytes + 4], own[kBirchEntryBytes + 4]);
}

TEST_F(BirchTitleClasses, ARankingThatCannotBeTheGamesIsNeitherMergedNorKept) {
  struct Case {
    size_t byte;
    uint8_t value;
  };
  // A score digit past 9, a place digit past 9, an odd name code, one past
  // 60, a character of 3, a level of 16.
  for (const Case& c : {Case{0, 0x0A}, Case{9, 10}, Case{4, 3}, Case{5, 62}, Case{7, 3}, Case{8, 16}}) {
    uint8_t bad[kBirchRankingBytes];
    BirchDefaultRanking(bad);
    bad[kBirchEntryBytes * 7 + c.byte] = c.value;
    EXPECT_FALSE(BirchRankingValid(bad)) << c.byte;
    Info info(new CBirchTitleInfo());
    BirchDefaultRanking(info->merged);
    std::memcpy(info->received[1], bad, sizeof bad);
    info->MergeRanking(1);
    uint8_t expected[kBirchRankingBytes];
    BirchDefaultRanking(expected);
    EXPECT_EQ(0, std::memcmp(info->merged, expected, sizeof expected)) << c.byte;
    // The same ranking from save data gives way to the default one.
    CBirchTitleSettings* settings = static_cast<CBirchTitleSettings*>(GetBirchTitleSettings());
    std::memcpy(settings->Ranking(1), bad, sizeof bad);
    settings->CheckOwnSettings();
    EXPECT_EQ(0, std::memcmp(settings->Ranking(1), expected, sizeof expected)) << c.byte;
  }
}

TEST_F(BirchTitleClasses, TheScoreReadsAsANumberCappedAndOnlyForPlayersZeroToTwo) {
  struct Case {
    int32_t player;
    uint32_t bcd, value;
  };
  for (const Case& c : {Case{0, 0x00080000, 80000}, Case{2, 0x12345678, 12345678}, Case{1, 0x99999999, 99999990},
                        Case{3, 0x00080000, 0}, Case{-1, 0x00080000, 0}}) {
    const int32_t p = c.player >= 0 && c.player <= 2 ? c.player : 0;
    wr32(A5(kPlayers + uint32_t(p) * kPlayerBytes + kPlScore), c.bcd);
    sd->local_player = c.player;
    EXPECT_EQ(parse_score(), c.value) << c.player << " " << std::hex << c.bcd;
  }
  sd->local_player = 0;
}

TEST_F(BirchTitleClasses, OptionPresetsAndTheStoreOfHard) {
  std::unique_ptr<OptionCategory> o(CreateBirchOptionCategory());
  const std::vector<std::vector<int32_t>> presets = {{3, 1, 0}, {7, 0, 0}, {3, 1, 0}};
  for (int32_t level = 0; level < 3; ++level) {
    o->GetPreset(level);
    EXPECT_EQ((std::vector<int32_t>{o->values[0], o->values[1], o->values[2]}), presets[size_t(level)]) << level;
  }
  // Hard: the record keeps its working DIFFICULTY and PLAYER and takes
  // the SOUND REMIX option; the block takes all three options.
  o->level = 1;
  o->working[0] = 2, o->working[1] = 3, o->working[2] = 0;
  o->values[0] = 6, o->values[1] = 2, o->values[2] = 1;
  o->Store(true);
  const int32_t* record = sd->title_options[kTitleBirch];
  EXPECT_EQ((std::vector<int32_t>{record[0], record[1], record[2]}), (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(sd->game_level, 1);
  EXPECT_EQ(Block()[offsetof(TitleSettingsBlock, game_level)], 1);
  EXPECT_EQ(Block()[kBirchDifficulty], 6);
  EXPECT_EQ(Block()[kBirchDifficultyCopy], 6);
  EXPECT_EQ(Block()[kBirchStock], 2);
  EXPECT_EQ(Block()[kBirchRemix], 1);
}

TEST_F(BirchTitleClasses, TheHostsSettingsApplyOnlyInTheirRanges) {
  Info info(new CBirchTitleInfo());
  struct Case {
    uint8_t level, difficulty, copy, stock;
    bool ok;
  };
  for (const Case& c : {Case{2, 7, 7, 3, true}, Case{3, 3, 3, 1, false}, Case{0, 8, 3, 1, false},
                        Case{0, 3, 8, 1, false}, Case{0, 3, 3, 4, false}}) {
    uint8_t block[12] = {c.level, c.difficulty, c.copy, c.stock};
    pf::PutLe32(block + 4, 1);
    pf::PutLe32(block + 8, 2);
    EXPECT_EQ(info->CheckSettings(block), c.ok) << int(c.level) << int(c.difficulty) << int(c.copy) << int(c.stock);
  }
}

// The first player's state of a game in stage 3.
void GameState() {
  const uint32_t p = A5(kPlayers);
  wr8(A5(kStage), 3);
  wr8(p + kObjCharacter, 2);
  wr8(p + kPlLevel, 6);
  wr32(p + kPlScore, 0x00123450);
  wr32(p + kPlThreshold, 0x00179000);
  wr32(p + kPlThresholdRow, Addr(kBirchLevelUpScoreTable) + 4 * 32);
  wr32(p + kPlThresholdNext, Addr(kBirchLevelUpScoreTable) + 4 * 39);
  wr8(p + kPlLives, 0x04);
  wr16(p + kPlVitality, 56);
  birch_settings = {5, 4, 2, 0};
  BirchSetDipSwitches();
}

TEST_F(BirchTitleClasses, TheCheckpointStateComesBackAsItWasCaught) {
  GameState();
  std::unique_ptr<CCheckpointState> state(CreateBirchCheckpointState());
  ASSERT_EQ(state->Capture(), 120);
  std::vector<uint8_t> caught(state->state_buffer, state->state_buffer + 120);
  // A fresh program, then the state restored and caught again.
  FreshBoard();
  ASSERT_EQ(state->Restore(), 0);
  const uint32_t p = A5(kPlayers);
  EXPECT_EQ(rd32(p + kPlThresholdRow), Addr(kBirchLevelUpScoreTable) + 4 * 32);
  EXPECT_EQ(rd32(p + kPlThresholdNext), Addr(kBirchLevelUpScoreTable) + 4 * 39);
  EXPECT_EQ(rd16(p + kPlVitalityShown), 56);
  std::memset(state->state_buffer, 0, 120);
  state->Capture();
  EXPECT_EQ(std::vector<uint8_t>(state->state_buffer, state->state_buffer + 120), caught);
}

// The shell's save flow around it: the game's checkpoint laid out in the
// checkpoint image; a fresh program told to resume it (the start
// confirmation's CONTINUE FROM SAVE) gets the settings back at once and,
// at its stage start, the saved stage from its first round and the first
// player's fields; the checkpoint caught there is the saved one, not the
// fresh game's.
TEST_F(BirchTitleClasses, ASavedCheckpointComesBackAtTheNextStartsStageStart) {
  GameState();
  wr8(A5(kRound), 2);
  CSaveController* sc = CSaveController::Acquire();
  sc->BuildDirectory();
  ASSERT_NE(sc->state_object, nullptr);
  const std::vector<uint8_t> saved(sc->state_object->state_buffer, sc->state_object->state_buffer + 120);
  CSaveController::Release();

  FreshBoard();
  sc = CSaveController::Acquire();
  sc->LoadImage(CheckpointImage());
  RequestCheckpointResume();
  EXPECT_EQ(birch_settings.difficulty, 5);
  EXPECT_EQ(birch_settings.player_stock, 2);
  RunKernel(
      [] {
        // The flow's start of a resumed game: one player, character 0.
        ASSERT_NE(IsCheckpointResumePending(), 0);
        wr8(A5(kPlayerCount), 1);
        wr8(A5(kGameKind), 1);
        birch_sys.demo_characters[0] = 0;
        birch_sys.demo_characters[1] = birch_sys.demo_characters[2] = 0xFF;
        birch_stage_start();
      },
      0);
  const uint32_t p = PlayerRecord(0);
  EXPECT_EQ(rd8(A5(kStage)), 3u);
  EXPECT_EQ(rd8(A5(kRound)), 0u);
  EXPECT_EQ(rd8(p + kObjActive), 1u);
  EXPECT_EQ(rd8(p + kObjCharacter), 2u);
  EXPECT_EQ(rd8(p + kPlLevel), 6u);
  EXPECT_EQ(rd32(p + kPlScore), 0x00123450u);
  EXPECT_EQ(rd32(p + kPlThreshold), 0x00179000u);
  EXPECT_EQ(rd32(p + kPlThresholdRow), Addr(kBirchLevelUpScoreTable) + 4 * 32);
  EXPECT_EQ(rd32(p + kPlThresholdNext), Addr(kBirchLevelUpScoreTable) + 4 * 39);
  EXPECT_EQ(rd8(p + kPlLives), 0x04u);
  EXPECT_EQ(rd16(p + kPlVitality), 56u);
  EXPECT_EQ(rd8(PlayerRecord(1) + kObjActive), 0u);
  EXPECT_EQ(std::vector<uint8_t>(sc->state_object->state_buffer, sc->state_object->state_buffer + 120), saved);
  sc->ResetResume();
  CSaveController::Release();
}

TEST_F(BirchTitleClasses, ACheckpointStateThatCannotBeTheGamesIsRefused) {
  GameState();
  std::unique_ptr<CCheckpointState> state(CreateBirchCheckpointState());
  state->Capture();
  std::vector<uint8_t> good(state->state_buffer, state->state_buffer + 120);
  struct Case {
    size_t at;
    uint32_t value;
    int bytes;
  };
  // Stage 7, character 3, level 16, a score digit past 9, lives 0x1A, a
  // row not at a row's start, a row past the table, a next entry in
  // another row, a difficulty of 8, a stock of 4, a cheat switch of 2.
  const Case cases[] = {{72, 7, 1},  {73, 3, 1},   {74, 16, 1}, {76, 0x0012345A, 4}, {92, 0x1A, 1}, {84, 33, 4},
                        {84, 256, 4}, {88, 60, 4}, {100, 8, 4}, {108, 4, 4},         {112, 2, 1}};
  for (const Case& c : cases) {
    std::memcpy(state->state_buffer, good.data(), 120);
    if (c.bytes == 1) state->state_buffer[c.at] = uint8_t(c.value);
    else pf::PutLe32(state->state_buffer + c.at, c.value);
    FreshBoard();
    EXPECT_EQ(state->Restore(), -1) << c.at;
    EXPECT_EQ(rd8(A5(kStage)), 0) << c.at;
    EXPECT_EQ(rd32(A5(kPlayers + kPlScore)), 0u) << c.at;
  }
}

}  // namespace
