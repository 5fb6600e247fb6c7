// CEDAR's adapters to the shell: the settings adapter over CEDAR's block
// (defaults, the ranking record into the program with its pointers, the
// rankings for the shell's screens, buttons, unlocks, bytes out of range),
// the checkpoint state's 96-byte record and its refusals, the score record,
// and the program's two hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/memory_stick.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_flow.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/adapters/hooks.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/adapters/settings.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

// Exercises the adapters from both ends: a test puts bytes into the settings block, the checkpoint
// buffer, work RAM or the pad words, calls one entry point and reads the result at the other end.
// The fixture creates the settings, takes the shell's two shared objects and points the program's
// record pointer at the player object here, which is how the score, the checkpoint and the mode
// step find the player. Those objects, the program's globals and work RAM are shared state, so
// later parts of a test often build on what earlier parts left behind. Checks commonly fill a
// target with a marker value first, so that a byte nobody wrote can be told from one that was.
constexpr uint32_t kPlayer = 0x2000;  // the player object of the fixtures

// ps_ and sd_ are held from SetUp to TearDown only, and Adapter() and the pointers it gives are
// used within the same span.
class CedarAdapter : public ::testing::Test {
 protected:
  void SetUp() override {
    cedartest::ResetMachine();
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    CreateTitleSettings();
    ResetTitleSettings();
    sd_ = CSystemData::Acquire();
    ps_ = CPlayStats::Acquire();
    // Tests turn single switches on and rely on the others being off, so both the state and the
    // unlock of each cheat start at zero.
    for (uint32_t i = 0; i < CCollectibles::kCheatCount; ++i) {
      sd_->collectibles.switches.data()[i] = 0;
      sd_->collectibles.cheats[i] = 0;
    }
    sd_->local_player = 0;
    cedar_sound_remix = 0;
    cedar_cheat_selection = cedar_cheat_flag = cedar_sequence_step = cedar_sequence_frames = 0;
    // The pointer holds a machine address, not a work-RAM offset, hence cedar_wram around kPlayer.
    // A test that redirects it makes the adapters see another player object, or none.
    wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kPlayer));
  }
  // The score record goes while ps_ is still held; after the release the pointer must not be used.
  // The settings, created first, are destroyed last.
  void TearDown() override {
    ps_->DropScoreRecord();
    CPlayStats::Release();
    CSystemData::Release();
    DestroyTitleSettings();
  }
  // The cast is unchecked: it holds because CreateTitleSettings made this title's own settings
  // object.
  CCedarSettings& Adapter() { return *static_cast<CCedarSettings*>(GetCedarSettings()); }
  uint8_t* Block() { return Adapter().Bytes(); }
  // Gives a host pointer into the image for memcmp and indexing, while cedar_wram gives the
  // machine address that rd8, wr8 and the record's pointers work with.
  uint8_t* WorkRam(uint32_t offset) { return cedar_image() + kCedarWorkRam + offset; }
  // The two values are independent: a switch can be on without being unlocked, which is the state
  // ApplyTitleUnlocks has to undo.
  void SetSwitch(uint32_t i, uint8_t on, uint8_t unlocked) {
    sd_->collectibles.switches.data()[i] = on;
    sd_->collectibles.cheats[i] = unlocked;
  }
  CSystemData* sd_ = nullptr;
  CPlayStats* ps_ = nullptr;
};

uint32_t Le32(const uint8_t* p) { return pf::Le32(p); }

// A record as a run of another build stored it: the default's entries with
// a changed score, its pointers at another work-RAM address in `order`.
std::vector<uint8_t> StoredRecord(const int (&order)[6], uint32_t base) {
  // The entries stay in place and only the pointers carry the ranking: pointer k leads to entry
  // order[k]. With order[0] = 3, the first name pointer is base + kCedarRecordNameLow + 24 and the
  // first score pointer base + kCedarRecordScoreLow + 12.
  std::vector<uint8_t> r(kCedarDefaultRecord.begin(), kCedarDefaultRecord.end());
  // Scores are four BCD bytes, highest digits first, so 00 03 50 00 turns into 00 04 50 00. The
  // pointers beside them are little-endian.
  r[kCedarRecordScores + 1] = 0x04;  // 35000 becomes 45000
  for (int k = 0; k < 6; ++k) {
    pf::PutLe32(&r[kCedarRecordNamePointers + 4 * size_t(k)], base + kCedarRecordNameLow + 8 * uint32_t(order[k]));
    pf::PutLe32(&r[kCedarRecordScorePointers + 4 * size_t(k)], base + kCedarRecordScoreLow + 4 * uint32_t(order[k]));
  }
  return r;
}

// ---- Settings ------------------------------------------------------------------------

TEST_F(CedarAdapter, TheDefaultBlockAndItsLayout) {
  const uint8_t* b = Block();
  const uint8_t options[8] = {1, 1, 3, 3, 24, 24, 0, 0};
  EXPECT_EQ(std::memcmp(b + 280, options, 8), 0);
  EXPECT_EQ(pf::Le16(b + 288), 0xffff);
  // Three records of 140 bytes from 292 end at 712, exactly where the two volume bytes begin.
  for (int t = 0; t < 3; ++t) EXPECT_EQ(std::memcmp(b + 292 + 140 * t, kCedarDefaultRecord.data(), 140), 0) << t;
  EXPECT_EQ(b[712], 8);
  EXPECT_EQ(b[713], 8);
  // These follow from the default words 0, 0, 0, 0, 1, 0, 1, 2: program buttons 0, 1 and 2 take
  // words 6, 7 and 4, which gives 1, 2, 1, and the other five take words that are 0.
  const uint8_t buttons[8] = {1, 2, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(b + 714, buttons, 8), 0);
  EXPECT_EQ(std::memcmp(b + 722, buttons, 8), 0);
  EXPECT_EQ(b[730] | b[731] | b[732] | b[741], 0);
  // The default record as the game shipped it.
  const uint8_t* d = kCedarDefaultRecord.data();
  // The sixth name holds no letters but the same eight bytes as the first two scores, so code that
  // shows names must not count on text there.
  const uint8_t sixth[8] = {0x00, 0x03, 0x50, 0x00, 0x00, 0x03, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(d + 40, sixth, 8), 0);
  const uint8_t scores[24] = {0, 3, 0x50, 0, 0, 3, 0, 0, 0, 2, 0x50, 0, 0, 2, 0, 0, 0, 1, 0x50, 0, 0, 1, 0, 0};
  EXPECT_EQ(std::memcmp(d + 72, scores, 24), 0);
  // The record is names at 0, name pointers at 48, scores at 72 and score pointers at 96. The two
  // address bases differ by 0x48, which is 72, so the pointers lead into one copy of the record
  // itself: the second score's address is 0x801CBF98.
  for (uint32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(Le32(d + 48 + 4 * i), 0x801CBF4Cu + 8 * i);
    EXPECT_EQ(Le32(d + 96 + 4 * i), 0x801CBF94u + 4 * i);
  }
  EXPECT_TRUE(std::all_of(d + 120, d + 140, [](uint8_t v) { return v == 0; }));
  // The key configuration 24 holds the fields 0, 2, 1.
  EXPECT_EQ(24 & 3, 0);
  // Each field is two bits wide and the shift binds before the mask: 24 >> 2 is 6, and 6 & 3 is 2;
  // 24 >> 4 is 1. Three such fields reach 63 at most, the highest value CheckOwnSettings keeps.
  EXPECT_EQ(24 >> 2 & 3, 2);
  EXPECT_EQ(24 >> 4 & 3, 1);
}

TEST_F(CedarAdapter, ResetAllRunsItsSlotsInOrder) {
  // Each override logs first and then calls the base by its qualified name, so the real reset
  // still runs and the log shows the state a step finds when it begins.
  struct Spy : CCedarSettings {
    std::vector<std::string> log;
    void ResetGameSettings() override { log.push_back("game"), CCedarSettings::ResetGameSettings(); }
    void ResetPlayerButtons(int32_t p) override {
      log.push_back("buttons " + std::to_string(p)), CCedarSettings::ResetPlayerButtons(p);
    }
    // Logging the level here pins down the order: 0 can only appear if an earlier step has already
    // replaced the 0xAA filling.
    void SetDefaultDisplayModes() override {
      log.push_back("display level=" + std::to_string(GetSettingsBlock()->game_level)),
          CCedarSettings::SetDefaultDisplayModes();
    }
    void ResetRecordTable(int32_t t) override { log.push_back("record " + std::to_string(t)), CCedarSettings::ResetRecordTable(t); }
  } spy;
  // The spy is a second settings object, yet its resets show up in Block(), as the bytes live
  // outside the object. The filling makes sure that the values checked below were written by
  // ResetAll and are not left over from SetUp.
  std::memset(Block(), 0xAA, kCedarBlockBytes);
  spy.ResetAll();
  EXPECT_EQ(spy.log, (std::vector<std::string>{"game", "buttons 0", "buttons 1", "buttons 2", "display level=0",
                                               "record 0", "record 1", "record 2"}));
  const TitleSettingsBlock* h = spy.GetSettingsBlock();
  EXPECT_EQ(h->orientation, 3);
  EXPECT_EQ(h->size_mode, 2);
  EXPECT_EQ(h->wallpaper_set, 0);
  for (const TitlePlayerRecord& r : h->players) {
    const int32_t words[8] = {0, 0, 0, 0, 1, 0, 1, 2};
    EXPECT_TRUE(std::equal(words, words + 8, r.buttons));
    EXPECT_EQ(r.rapid_fire, 0);
  }
  EXPECT_EQ(std::memcmp(Block() + 292 + 280, kCedarDefaultRecord.data(), 140), 0);
}

// A usable stored record keeps its ranking and gets its pointers moved to the program's work RAM;
// an unusable one gives way to the default in the live copy only. The return value is 1 for an
// untouched default record and 0 both for a changed record and for a replaced one, so a caller
// cannot tell those two apart by it.
TEST_F(CedarAdapter, RefreshPutsTheLevelsRecordIntoThePrograms) {
  const int kInOrder[6] = {0, 1, 2, 3, 4, 5};
  const int kPermuted[6] = {3, 0, 5, 1, 4, 2};
  struct Case {
    const char* what;
    std::vector<uint8_t> stored;
    int32_t found;
    const int* order;  // the pointers' entries after the refresh
    bool replaced;     // by the default, with a diagnostic
  };
  std::vector<uint8_t> duplicate = StoredRecord(kInOrder, 0x08a00000);
  // The second name pointer now equals the first, so entry 1 has no pointer left and the six no
  // longer form a permutation.
  pf::PutLe32(&duplicate[kCedarRecordNamePointers + 4], pf::Le32(&duplicate[kCedarRecordNamePointers]));
  std::vector<uint8_t> between = StoredRecord(kInOrder, 0x08a00000);
  // The third score pointer lands 2 bytes into a 4-byte entry: inside the scores, but at the start
  // of none.
  pf::PutLe32(&between[kCedarRecordScorePointers + 8], 0x08a00000 + kCedarRecordScoreLow + 2);
  std::vector<uint8_t> beyond = StoredRecord(kInOrder, 0x08a00000);
  // Offset 48 is six names of 8 bytes, the first address after the last entry; the pointer changed
  // is the sixth, at 5 x 4 = 20.
  pf::PutLe32(&beyond[kCedarRecordNamePointers + 20], 0x08a00000 + kCedarRecordNameLow + 48);
  std::vector<uint8_t> not_bcd = StoredRecord(kInOrder, 0x08a00000);
  // Byte 13 belongs to the fourth score (3 x 4 = 12, then its second byte); its low digit becomes
  // 10, which no decimal digit can be.
  not_bcd[kCedarRecordScores + 13] = 0x0a;
  const Case cases[] = {
      {"the default record", {kCedarDefaultRecord.begin(), kCedarDefaultRecord.end()}, 1, kInOrder, false},
      {"a changed ranking of another build", StoredRecord(kInOrder, 0x08a00000), 0, kInOrder, false},
      {"a changed ranking with its pointers permuted", StoredRecord(kPermuted, 0x801C0000), 0, kPermuted, false},
      {"two name pointers on one entry", duplicate, 0, kInOrder, true},
      {"a score pointer between two entries", between, 0, kInOrder, true},
      {"a name pointer past the entries", beyond, 0, kInOrder, true},
      {"a score that is not BCD", not_bcd, 0, kInOrder, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record goes into slot 1 and the level is set to 1, because RefreshRanking picks the
    // stored record by the level.
    std::memcpy(Adapter().Ranking(1), c.stored.data(), 140);
    GetTitleSettingsBlock()->game_level = 1;
    shelltest::Diagnostics diagnostics;
    EXPECT_EQ(Adapter().RefreshRanking(), c.found);
    EXPECT_EQ(diagnostics.Contains("ranking"), c.replaced) << diagnostics.text();
    const uint8_t* live = cedar_options.ranking;
    const uint8_t* expect = c.replaced ? kCedarDefaultRecord.data() : c.stored.data();
    // Names and scores are compared apart from the pointers, which have to differ from the stored
    // ones: they are rebased from the stored address to work RAM.
    EXPECT_EQ(std::memcmp(live, expect, 48), 0);
    EXPECT_EQ(std::memcmp(live + 72, expect + 72, 24), 0);
    for (size_t k = 0; k < 6; ++k) {
      // The base changes but the order is kept: with the permuted pointers, the first name pointer
      // becomes the work-RAM address of entry 3.
      EXPECT_EQ(Le32(live + 48 + 4 * k), cedar_wram(kCedarRecordNameLow + 8 * uint32_t(c.order[k]))) << k;
      EXPECT_EQ(Le32(live + 96 + 4 * k), cedar_wram(kCedarRecordScoreLow + 4 * uint32_t(c.order[k]))) << k;
    }
    // Work RAM holds the live record, and the top score is the best's.
    EXPECT_EQ(std::memcmp(WorkRam(kCedarRecordWorkRam), live, 140), 0);
    // The best is the entry the first pointer leads to, not the largest number. In the permuted
    // case the top score is entry 3's 00 02 00 00, which is 20000, although entry 0 holds 45000.
    EXPECT_EQ(std::memcmp(WorkRam(kCedarTopScore), live + 72 + 4 * size_t(c.order[0]), 4), 0);
    // The stored record is left as it was.
    EXPECT_EQ(std::memcmp(Adapter().Ranking(1), c.stored.data(), 140), 0);
  }
  // The fresh block's top score: 35000's bytes.
  GetTitleSettingsBlock()->game_level = 0;
  EXPECT_EQ(Adapter().RefreshRanking(), 1);
  const uint8_t top[4] = {0x00, 0x03, 0x50, 0x00};
  EXPECT_EQ(std::memcmp(WorkRam(kCedarTopScore), top, 4), 0);
}

// Storing and restoring must agree on the level, since it chooses which of the three records the
// live ranking goes to and comes from.
TEST_F(CedarAdapter, TheLiveSettingsGoBothWaysForEachLevel) {
  GetTitleSettingsBlock()->game_level = 2;
  // The block keeps only whether the value is set: 3 is stored as 1 at byte 741, and the restore
  // below gives back 1, not 3.
  cedar_sound_remix = 3;
  const uint8_t options[8] = {3, 0, 9, 1, 0x21, 0x12, 1, 0};
  // The first eight bytes of the live options have the same order as bytes 280 to 287 of the
  // block, so both ends can be compared in one piece.
  std::memcpy(&cedar_options, options, 8);
  cedar_options.furthest_progress = 7;
  cedar_options.music_volume = 2;
  cedar_options.effect_volume = 5;
  std::memcpy(cedar_options.ranking, kCedarDefaultRecord.data(), 140);
  cedar_options.ranking[0] = 'Q';
  StoreTitleSettings();
  EXPECT_EQ(std::memcmp(Block() + 280, options, 8), 0);
  EXPECT_EQ(pf::Le16(Block() + 288), 7);
  EXPECT_EQ(Block()[712], 2);
  EXPECT_EQ(Block()[713], 5);
  EXPECT_EQ(Block()[741], 1);
  EXPECT_EQ(GetTitleProgressFlag(), 1);
  EXPECT_EQ(Adapter().Ranking(2)[0], 'Q');
  EXPECT_EQ(Adapter().Ranking(0)[0], 'A');
  // A level byte past the three records stores into Normal's.
  GetTitleSettingsBlock()->game_level = 7;
  cedar_options.ranking[0] = 'Z';
  Adapter().StoreFromGame();
  EXPECT_EQ(Adapter().Ranking(0)[0], 'Z');
  // The 16 bytes after the last own byte, 741, are still zero after both stores.
  EXPECT_EQ(std::memcmp(Block() + 742, std::vector<uint8_t>(16, 0).data(), 16), 0);

  // The live side is wiped before the restore, so the values found afterwards can only come from
  // the block. The level returns to 2 because record 0 now starts with the Z stored above.
  cedar_options = kCedarOptionDefaults;
  cedar_sound_remix = 0;
  GetTitleSettingsBlock()->game_level = 2;
  RestoreTitleSettings();
  EXPECT_EQ(std::memcmp(&cedar_options, options, 8), 0);
  EXPECT_EQ(cedar_options.furthest_progress, 7);
  EXPECT_EQ(cedar_options.music_volume, 2);
  EXPECT_EQ(cedar_options.effect_volume, 5);
  EXPECT_EQ(cedar_sound_remix, 1);
  EXPECT_EQ(WorkRam(kCedarRecordWorkRam)[0], 'Q');
}

// Saved bytes come back in the program's ranges before it reads them.
TEST_F(CedarAdapter, OwnBytesOutOfRangeTakeTheirDefaults) {
  // For each byte, bad must turn into fallback while good must survive the same check. Many pairs
  // sit on the edge of the range: at 284, 63 stays and 64 becomes 24; at 282, 9 stays and 0
  // becomes 3.
  struct Case {
    size_t offset;
    uint8_t bad, good, fallback;
  };
  const Case cases[] = {
      {280, 4, 3, 1},   {281, 200, 0, 1}, {282, 0, 9, 3},  {283, 10, 1, 3},   {284, 64, 63, 24}, {285, 255, 0, 24},
      {286, 2, 1, 0},   {287, 9, 0, 0},   {712, 9, 0, 8},  {713, 0x80, 8, 8}, {714, 4, 3, 1},    {721, 9, 2, 0},
      {725, 0xff, 3, 0}, {741, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    Block()[c.offset] = c.bad;
    Adapter().CheckOwnSettings();
    EXPECT_EQ(Block()[c.offset], c.fallback);
    Block()[c.offset] = c.good;
    Adapter().CheckOwnSettings();
    EXPECT_EQ(Block()[c.offset], c.good);
  }
  // Progress is a signed 16-bit value that is kept from -1 to 10; anything else becomes -1, which
  // is also the default block's 0xffff. So 11 is not cut down to 10.
  struct Progress {
    int16_t stored, kept;
  };
  for (const Progress p : {Progress{-2, -1}, Progress{11, -1}, Progress{-1, -1}, Progress{10, 10}, Progress{0, 0}}) {
    pf::PutLe16(Block() + 288, uint16_t(p.stored));
    Adapter().CheckOwnSettings();
    EXPECT_EQ(int16_t(pf::Le16(Block() + 288)), p.kept) << p.stored;
  }
}

// The table has three rankings of five rows, 28 bytes a row: eight digits, one to a byte, then
// four 16-bit characters. The record's sixth entry does not appear.
TEST_F(CedarAdapter, RankingsForTheShellsScreens) {
  std::vector<uint8_t> odd(kCedarDefaultRecord.begin(), kCedarDefaultRecord.end());
  // Entries in the order 2, 0, 1, 4, 3 by their name pointers' low bytes.
  const uint8_t low[5] = {0x5c, 0x4c, 0x54, 0x6c, 0x64};
  // Pointers are little-endian, so their first byte is the low one. Only the name pointers are
  // changed, yet the scores are expected in the same new order: a row takes its score from the
  // entry its name pointer leads to.
  for (size_t k = 0; k < 5; ++k) odd[48 + 4 * k] = low[k];
  // Letters pass through unchanged, but some of the program's character codes stand for others on
  // the shell's side: 63 becomes 47, 127 becomes 63, 62 becomes 130 and 126 becomes 159.
  odd[0] = '?', odd[1] = 127, odd[2] = '>';
  odd[8] = '~';
  std::memcpy(Adapter().Ranking(2), odd.data(), 140);
  uint8_t table[kRankingTableBytes];
  GetRankingTable(table);
  const uint32_t kScores[5] = {35000, 30000, 25000, 20000, 15000};
  const auto score = [&](int t, int row) {
    uint32_t v = 0;
    for (int d = 0; d < 8; ++d) v = v * 10 + table[(t * 5 + row) * 28 + d];
    return v;
  };
  const auto name = [&](int t, int row) {
    std::vector<uint16_t> n;
    for (int c = 0; c < 4; ++c) n.push_back(pf::Le16(&table[(t * 5 + row) * 28 + 8 + 2 * c]));
    return n;
  };
  // Records 0 and 1 were not touched, so they still show the default ranking.
  for (int t = 0; t < 2; ++t) {
    for (int row = 0; row < 5; ++row) EXPECT_EQ(score(t, row), kScores[row]) << t << " " << row;
    EXPECT_EQ(name(t, 0), (std::vector<uint16_t>{'A', 'S', 'H', 0}));
    EXPECT_EQ(name(t, 4), (std::vector<uint16_t>{'Y', 'E', 'W', 0}));
  }
  const int kOrder[5] = {2, 0, 1, 4, 3};
  for (int row = 0; row < 5; ++row) EXPECT_EQ(score(2, row), kScores[kOrder[row]]) << row;
  EXPECT_EQ(name(2, 1), (std::vector<uint16_t>{47, 63, 130, 0}));  // entry 0: '?', 127, '>'
  EXPECT_EQ(name(2, 2), (std::vector<uint16_t>{159, 'L', 'M', 0}));
}

TEST_F(CedarAdapter, ButtonsFunctionsAndUnlocks) {
  TitleSettingsBlock* b = GetTitleSettingsBlock();
  ApplyButtonAssignment(0);
  const uint8_t defaults[8] = {1, 2, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(Block() + 714, defaults, 8), 0);
  // Program button k takes word 6, 7, 4, 5, 0, 2, 1, 3; only 1-3 count.
  const int32_t words[8] = {3, 2, 1, 5, 2, -1, 3, 1};
  std::copy(words, words + 8, b->players[1].buttons);
  ApplyButtonAssignment(1);
  // Traced from the words above: word 6 gives 3, word 7 gives 1, word 4 gives 2 and word 5 is -1,
  // hence 0; then words 0, 2 and 1 give 3, 1, 2, and word 3 is 5, out of range, hence 0.
  const uint8_t table1[8] = {3, 1, 2, 0, 3, 1, 2, 0};
  EXPECT_EQ(std::memcmp(Block() + 722, table1, 8), 0);
  ApplyButtonAssignment(2);  // no table for a third player
  EXPECT_EQ(std::memcmp(Block() + 714, defaults, 8), 0);
  EXPECT_EQ(std::memcmp(Block() + 722, table1, 8), 0);
  // Byte 730 follows the second table directly, where a third one would begin.
  EXPECT_EQ(Block()[730], 0);

  for (int32_t kind : {0, 4, 5, 1, 3, -1}) {
    EXPECT_EQ(Adapter().GetUnlockIndex(kind), kind == 0 ? 3 : kind == 4 ? 4 : kind == 5 ? 5 : -1) << kind;
  }

  // The functions: two, and the local player loses function 3; with cheat
  // switch 5 on, three and nothing changes.
  for (int p = 0; p < 3; ++p) std::copy(words, words + 8, b->players[p].buttons);
  sd_->local_player = 1;
  uint8_t ids[8] = {};
  // The odd starting value shows that the call writes the flags itself.
  uint32_t flags = 99;
  EXPECT_EQ(GetTitleButtonFunctions(ids, 8, &flags), 2);
  EXPECT_EQ(ids[0], 5);
  EXPECT_EQ(ids[1], 3);
  EXPECT_EQ(flags, 0u);
  // Only the words equal to 3, numbers 0 and 6, are cleared; the unusable 5 and -1 stay as they
  // are.
  const int32_t cleared[8] = {0, 2, 1, 5, 2, -1, 0, 1};
  EXPECT_TRUE(std::equal(cleared, cleared + 8, b->players[1].buttons));
  EXPECT_TRUE(std::equal(words, words + 8, b->players[0].buttons));
  SetSwitch(5, 1, 1);
  // The call before cleared the threes, so the words are set again to show that with the switch on
  // nothing is taken away.
  std::copy(words, words + 8, b->players[1].buttons);
  EXPECT_EQ(GetTitleButtonFunctions(ids, 8, &flags), 3);
  EXPECT_EQ(ids[2], 28);
  EXPECT_TRUE(std::equal(words, words + 8, b->players[1].buttons));
  // A local player number out of range changes no record.
  SetSwitch(5, 0, 1);
  sd_->local_player = 3;
  EXPECT_EQ(GetTitleButtonFunctions(ids, 8, &flags), 2);
  for (const TitlePlayerRecord& r : b->players) EXPECT_TRUE(std::equal(words, words + 8, r.buttons));

  // Unlocks: cheat 5 not unlocked switches it off and clears function 3
  // in all three records; cheat 3 stays, unlocked; the rest of the
  // collectibles goes back as it was.
  SetSwitch(3, 1, 1);
  SetSwitch(4, 1, 0);
  SetSwitch(5, 1, 0);
  sd_->collectibles.switches.data()[20] = 1;
  sd_->collectibles.art[7] = 1;
  sd_->collectibles.words[2] = 1234;
  ApplyTitleUnlocks();
  EXPECT_EQ(sd_->collectibles.switches.data()[3], 1);
  EXPECT_EQ(sd_->collectibles.switches.data()[4], 0);
  EXPECT_EQ(sd_->collectibles.switches.data()[5], 0);
  EXPECT_EQ(sd_->collectibles.switches.data()[20], 1);
  EXPECT_EQ(sd_->collectibles.art[7], 1);
  EXPECT_EQ(sd_->collectibles.words[2], 1234u);
  // The record that had kept its threes through the calls above loses them here as well: the
  // unlock pass goes over every player, not just the local one.
  for (const TitlePlayerRecord& r : b->players) EXPECT_TRUE(std::equal(cleared, cleared + 8, r.buttons));
  // The argument is a kind, not a switch number. Kind 0 maps to switch 3, which is on, even though
  // switch 0 itself is off.
  EXPECT_TRUE(IsUnlockableOn(0));
  EXPECT_FALSE(IsUnlockableOn(5));
  // Reset: words 0-7 and rapid fire.
  b->players[2].rapid_fire = 1;
  ResetPlayerControls(2);
  const int32_t reset[8] = {0, 0, 0, 0, 1, 0, 1, 2};
  EXPECT_TRUE(std::equal(reset, reset + 8, b->players[2].buttons));
  EXPECT_EQ(b->players[2].rapid_fire, 0);
}

// ---- Checkpoint ----------------------------------------------------------------------

// A player object and the settings around it.
void SetGame() {
  const uint32_t p = cedar_wram(kPlayer);
  // Each byte carries its own offset with the top bit set, so a captured byte tells where it came
  // from: 0xbb is offset 59. The fields set afterwards get proper values because a restore refuses
  // a record whose stage, mode, score or extra-life state is out of range.
  for (uint32_t i = 0; i < 96; ++i) wr8(p + i, 0x80 | i);
  wr8(p + 46, 5);   // stage
  wr8(p + 44, 6);   // mode
  wr16(p + 62, 2);  // extra-life state
  const uint8_t score[4] = {0x00, 0x12, 0x34, 0x50};
  std::memcpy(Mem(p + 88), score, 4);
  cedar_setting_switch(1) = 0xfb;
  cedar_options.difficulty[0] = 2;
  cedar_options.lives[0] = 7;
}

TEST_F(CedarAdapter, CheckpointRecordLayoutAndRoundTrip) {
  CCheckpointState* state = CreateCedarCheckpoint();
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(state->state_size, 96);
  // The filling marks what Capture leaves alone; the last three bytes of the record must still be
  // 0xee afterwards.
  std::memset(state->state_buffer, 0xee, 96);
  SetGame();
  SetSwitch(3, 1, 1);
  SetSwitch(5, 1, 1);
  ps_->bestScore = 0x1000;
  ps_->buttonPresses = 0x1010;
  EXPECT_EQ(state->Capture(), 96);
  const uint8_t* r = state->state_buffer;
  const std::vector<uint8_t> captured(r, r + 96);
  EXPECT_EQ(pf::Le32(r), 0x1000u);
  EXPECT_EQ(pf::Le32(r + 40), 0x1010u);
  // In order: stage, offsets 59 and 56, mode, offsets 17 to 19, switch byte 1, the four score
  // bytes, offsets 60 and 61, the extra-life word low byte first, difficulty, lives, and the cheat
  // switches 3, 4 and 5.
  const uint8_t fields[24] = {5, 0x80 | 59, 0x80 | 56, 6, 0x80 | 17, 0x80 | 18, 0x80 | 19, 0xfb, 0x00, 0x12, 0x34, 0x50,
                              0x80 | 60, 0x80 | 61, 2, 0, 2, 7, 1, 0, 1, 0xee, 0xee, 0xee};
  EXPECT_EQ(std::vector<uint8_t>(r + 72, r + 96), std::vector<uint8_t>(fields, fields + 24));

  // Another game, then the record back: the same fields, and the same record.
  std::memset(Mem(cedar_wram(kPlayer)), 0, 96);
  cedar_setting_switch(1) = 0xff;
  cedar_options = kCedarOptionDefaults;
  SetSwitch(3, 0, 1);
  SetSwitch(5, 0, 1);
  ps_->bestScore = ps_->buttonPresses = 0;
  EXPECT_EQ(state->Restore(), 0);
  const uint32_t p = cedar_wram(kPlayer);
  EXPECT_EQ(rd8(p + 46), 5);
  EXPECT_EQ(rd8(p + 44), 6);
  EXPECT_EQ(rd32be(p + 88), 0x00123450u);
  EXPECT_EQ(rd8(p + 17), 0x80 | 17);
  // Words are read low byte first: 0x80 | 60 is 0xbc and 0x80 | 61 is 0xbd, which makes 0xbdbc.
  // The score is the exception, hence rd32be above.
  EXPECT_EQ(rd16(p + 60), 0xbdbcu);
  EXPECT_EQ(rd16(p + 62), 2u);
  EXPECT_EQ(rd8(p + 20), 0);  // not in the record
  EXPECT_EQ(cedar_setting_switch(1), 0xfb);
  EXPECT_EQ(cedar_options.difficulty[0], 2);
  EXPECT_EQ(cedar_options.lives[0], 7);
  EXPECT_EQ(sd_->collectibles.switches.data()[3], 1);
  EXPECT_EQ(sd_->collectibles.switches.data()[5], 1);
  EXPECT_EQ(ps_->bestScore, 0x1000u);
  EXPECT_EQ(ps_->buttonPresses, 0x1010u);
  std::memset(state->state_buffer, 0xee, 96);
  EXPECT_EQ(state->Capture(), 96);
  EXPECT_EQ(std::vector<uint8_t>(r, r + 72), std::vector<uint8_t>(captured.begin(), captured.begin() + 72));
  EXPECT_EQ(std::vector<uint8_t>(r + 72, r + 96), std::vector<uint8_t>(fields, fields + 24));

  // The switch byte a resume keeps: RestoreSystemState takes the current
  // one, the options and cheats come from the record, ApplyOptions puts
  // the kept byte back over what the restore wrote.
  auto* cp = static_cast<CCedarCheckpoint*>(state);
  cedar_setting_switch(1) = 0xf7;
  cedar_options = kCedarOptionDefaults;
  SetSwitch(5, 0, 1);
  // This has to run before Restore. It remembers 0xf7 as the current switch byte; once Restore has
  // written the record's 0xfb, the player's own setting could no longer be read back.
  cp->RestoreSystemState();
  EXPECT_EQ(cedar_options.difficulty[0], 2);
  EXPECT_EQ(cedar_options.lives[0], 7);
  EXPECT_EQ(sd_->collectibles.switches.data()[5], 1);
  EXPECT_EQ(cp->Restore(), 0);
  EXPECT_EQ(cedar_setting_switch(1), 0xfb);
  cp->ApplyOptions();
  EXPECT_EQ(cedar_setting_switch(1), 0xf7);
  state->Release();
}

TEST_F(CedarAdapter, WithoutAPlayerObjectNothingOfThePlayerIsTaken) {
  CCheckpointState* state = CreateCedarCheckpoint();
  SetGame();
  // Null, an address below work RAM, one with 95 bytes left where the object needs 96, and one
  // outside work RAM altogether. The third shows that the whole object has to fit, not just its
  // first byte.
  for (uint32_t address : {0u, cedar_wram(0) - 4, cedar_wram(0x10000 - 95), cedar_image_addr(0x100000)}) {
    SCOPED_TRACE(address);
    wr32(cedar_wram(kWrPlayerRecord), address);
    std::memset(state->state_buffer, 0xee, 96);
    state->Capture();
    EXPECT_TRUE(std::all_of(state->state_buffer + 72, state->state_buffer + 79, [](uint8_t v) { return v == 0; }));
    // The switch byte is a machine setting and not part of the player object, so it is captured
    // even here, right after seven zeroed player fields.
    EXPECT_EQ(state->state_buffer[79], 0xfb);
    EXPECT_EQ(cedar_parse_score(), 0u);
    shelltest::Diagnostics diagnostics;
    EXPECT_EQ(state->Restore(), -1);
    EXPECT_TRUE(diagnostics.Contains("not restored")) << diagnostics.text();
  }
  state->Release();
}

// A record out of range is refused whole, and the shell takes the refusal
// as damaged checkpoint data: the checkpoint error screen follows.
TEST_F(CedarAdapter, ARecordOutOfRangeIsRefusedWhole) {
  struct Case {
    size_t offset;
    uint8_t value;
    const char* why;
  };
  // Offsets are those of the captured record. Values 3 and 7 at byte 76 give the same message
  // since they share their low two bits, while the valid record's 0x91 has 1 there. Byte 87 is the
  // high half of the extra-life word, so a 1 there turns the valid 2 into 0x0102.
  const Case cases[] = {
      {72, 8, "stage"}, {72, 2, "stage"}, {72, 4, "stage"}, {72, 6, "stage"}, {78, 0, "no lives left"}, {75, 7, "mode"}, {76, 3, "form is 3"}, {76, 7, "form is 3"}, {88, 4, "difficulty"}, {89, 0, "lives"}, {89, 10, "lives"},
      {80, 0x0a, "BCD"}, {83, 0xa0, "BCD"}, {86, 6, "extra-life"}, {86, 1, "extra-life"}, {87, 1, "extra-life"},
  };
  shelltest::RunInKernel([&] {
    SingletonUse<CSaveController> sc;
    ASSERT_TRUE(sc);
    CCheckpointState* state = CreateCheckpointState();
    ASSERT_NE(state, nullptr);
    // RestoreCheckpointState reaches the state through the controller, so it is attached here and
    // detached again before its release, leaving the controller no pointer to a released object.
    sc->state_object = state;
    SetGame();
    state->Capture();
    const std::vector<uint8_t> good(state->state_buffer, state->state_buffer + 96);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.why);
      // Each case starts from the good record, so exactly one byte is wrong and the message can be
      // tied to it.
      std::memcpy(state->state_buffer, good.data(), 96);
      state->state_buffer[c.offset] = c.value;
      // The player object, the options and the switch byte get known values before the call.
      // Finding them unchanged afterwards proves that the record is checked in full before
      // anything is written.
      std::memset(Mem(cedar_wram(kPlayer)), 0x11, 96);
      cedar_options = kCedarOptionDefaults;
      cedar_setting_switch(1) = 0xff;
      sc->error = 0;
      shelltest::Diagnostics diagnostics;
      EXPECT_NE(RestoreCheckpointState(), 0);
      EXPECT_NE(diagnostics.text().find(c.why), std::string::npos) << diagnostics.text();
      EXPECT_EQ(sc->error, kSdErrBroken);
      EXPECT_TRUE(std::all_of(Mem(cedar_wram(kPlayer)), Mem(cedar_wram(kPlayer)) + 96, [](uint8_t v) { return v == 0x11; }));
      EXPECT_EQ(std::memcmp(&cedar_options, &kCedarOptionDefaults, 8), 0);
      EXPECT_EQ(cedar_setting_switch(1), 0xff);
      // Nor does a resume take its options.
      static_cast<CCedarCheckpoint*>(state)->RestoreSystemState();
      EXPECT_EQ(std::memcmp(&cedar_options, &kCedarOptionDefaults, 8), 0);
    }
    // The same record without a changed byte passes, so the refusals above came from the changed
    // bytes and not from the setup.
    std::memcpy(state->state_buffer, good.data(), 96);
    sc->error = 0;
    EXPECT_EQ(RestoreCheckpointState(), 0);
    EXPECT_EQ(sc->error, 0);
    sc->state_object = nullptr;
    state->Release();
  });
}

// ---- Score ---------------------------------------------------------------------------

TEST_F(CedarAdapter, TheScoreFromThePlayerObject) {
  struct Case {
    uint8_t bcd[4];
    uint32_t value;
  };
  // Scores stop at 99999990: 99999999 is brought down to it, while 99999989 and 99999990 pass
  // unchanged.
  const Case cases[] = {
      {{0x99, 0x99, 0x99, 0x99}, 99999990}, {{0x99, 0x99, 0x99, 0x89}, 99999989}, {{0x99, 0x99, 0x99, 0x90}, 99999990},
      {{0x00, 0x03, 0x50, 0x00}, 35000},    {{0x00, 0x00, 0x00, 0x00}, 0},        {{0x12, 0x34, 0x56, 0x78}, 12345678},
  };
  for (const Case& c : cases) {
    std::memcpy(Mem(cedar_wram(kPlayer + 88)), c.bcd, 4);
    EXPECT_EQ(cedar_parse_score(), c.value) << c.value;
  }
  // Only players 0 and 1 have a score.
  for (int32_t local : {1, 2, -1}) {
    sd_->local_player = local;
    EXPECT_EQ(cedar_parse_score(), local == 1 ? 12345678u : 0u) << local;
  }
  // The result's title value: the best score / 10.
  sd_->local_player = 0;
  CCedarScoreRecord record;
  ps_->bestScore = 123459;
  int32_t bonus[CPlayStats::kBonuses] = {};
  record.ComputeResult(bonus);
  // The division drops the remainder: 123459 / 10 is 12345. GetProgress below takes its value from
  // the player object instead, which is why it is still 12345678.
  EXPECT_EQ(bonus[0], 12345);
  EXPECT_EQ(bonus[3], GetGameLevelBonus(ps_->gameLevel));
  EXPECT_EQ(record.GetProgress(), 12345678u);
}

// ---- The program's hooks --------------------------------------------------------------

TEST_F(CedarAdapter, TheSelectionStepsOnlyWhileUnlockableFiveIsOn) {
  struct Case {
    int32_t from, direction;
    bool on;
    int32_t to;
  };
  // The selection runs through 0 to 6 and wraps at both ends. Only direction 1 is seen to step up;
  // 0 steps down just as -1 does, from 3 to 2. With the switch off the selection stays.
  const Case cases[] = {
      {6, 1, true, 0}, {0, -1, true, 6}, {3, 1, true, 4}, {3, -1, true, 2}, {3, 0, true, 2}, {6, 1, false, 6}, {0, -1, false, 0},
  };
  for (const Case& c : cases) {
    SetSwitch(5, c.on ? 1 : 0, 1);
    cedar_cheat_selection = c.from;
    // The flag starts at the opposite of what is expected, so the call has to write it in both
    // cases, also when it steps nothing.
    cedar_cheat_flag = c.on ? 0 : 1;
    cedar_cheat_cycle7(c.direction);
    EXPECT_EQ(cedar_cheat_selection, c.to) << c.from << " " << c.direction;
    EXPECT_EQ(cedar_cheat_flag, c.on ? 1 : 0);
  }
}

// The stage start's mode step: the selection follows the player's mode,
// only player 1's function-3 buttons newly pressed cycle it while nothing
// blocks it, and a selection other than the applied mode is applied.
TEST_F(CedarAdapter, TheModeStepFollowsThePlayerAndTheCheatActsOnlyForPlayerOne) {
  SetSwitch(5, 1, 1);
  // The table is written in place, past its const, so that slot 3 is the only one with function 3.
  uint8_t* functions = const_cast<uint8_t*>(cedar_program_buttons(0));
  ASSERT_NE(functions, nullptr);
  std::fill(functions, functions + 8, 0);
  functions[3] = 3;  // slot 3: pad bit 0x10
  const struct {
    uint8_t mode, active, allowed, blocked;
    uint32_t pad, prev;
    int32_t selection_after, applied_after;
  } kCases[] = {
      {2, 0, 1, 0, 0x10, 0x00, 3, 3},  // follows 2, then the cheat cycles to 3 and applies it
      {2, 0, 1, 0, 0x10, 0x10, 2, 2},  // held, not newly pressed
      {2, 0, 1, 0, 0x20, 0x00, 2, 2},  // a slot of another function
      {2, 1, 1, 0, 0x10, 0x00, 2, 2},  // player 2 plays
      {2, 0, 0, 0, 0x10, 0x00, 2, 2},  // the mode not allowed this frame
      {2, 0, 1, 1, 0x10, 0x00, 2, 2},  // one of the seven blocking bytes
      {6, 0, 1, 0, 0x10, 0x00, 0, 0},  // 6 cycles round to 0
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(int(c.mode) * 1000 + c.active * 100 + c.allowed * 10 + c.blocked);
    wr8(cedar_wram(kPlayer) + kPlMode, c.mode);
    wr8(cedar_wram(kWrPlayer2Active), c.active);
    wr8(cedar_wram(0x995), c.blocked);
    cedar_mode_allowed = c.allowed;
    // Both start at 5, a value no case expects, so even the rows without a cheat step show work
    // being done: the selection follows the mode to 2, differs from the applied 5 and is applied.
    // In the first row the new press then moves it on to 3 before it is applied.
    cedar_cheat_selection = cedar_mode_applied = 5;
    cedar_cheat_flag = 0;
    cedar_pad_word = c.pad;
    cedar_pad_word_prev = c.prev;
    cedar_stage_mode_step();
    EXPECT_EQ(cedar_cheat_selection, c.selection_after);
    EXPECT_EQ(cedar_mode_applied, c.applied_after);
    EXPECT_EQ(rd8(cedar_wram(kPlayer) + kPlMode), uint8_t(c.applied_after));
  }
  wr8(cedar_wram(0x995), 0);
  // The players' switch: the index flips and the record pointer follows.
  wr8(cedar_wram(kWrPlayer2Active), 0);
  cedar_players_switch();
  EXPECT_EQ(rd8(cedar_wram(kWrPlayer2Active)), 1);
  EXPECT_EQ(cedar_player(), cedar_wram(kWrPlayer2));
  cedar_players_switch();
  EXPECT_EQ(cedar_player(), cedar_wram(kWrPlayer1));
}

// Player 2's picture flip at a turn's start: the flip byte against the
// flip base, none while bit 7 of switch byte 0 is set (active low).
TEST_F(CedarAdapter, ATurnsDisplayWordFlipsPlayerTwosPictureBySwitchByteZero) {
  // Bit 15 is the flip: it is set when exactly one of flip byte 128 and base bit 15 is present, so
  // 128 with base 0x8000 gives 0x4012. Bit 14 is set in each row, and the low bits 0x0012 are
  // kept.
  const struct {
    uint8_t flip_byte, switch0;
    uint16_t base, before, after;
  } kCases[] = {
      {128, 0x7f, 0, 0x0012, 0xc012},       // player 2: flipped
      {128, 0xff, 0, 0x0012, 0x4012},       // the switch: not flipped
      {0, 0x7f, 0x8000, 0x8012, 0xc012},    // the base flips player 1
      {128, 0x7f, 0x8000, 0x8012, 0x4012},  // ... and player 2 back
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.after);
    wr8(cedar_wram(kPlayer) + 57, c.flip_byte);
    cedar_setting_switch(0) = c.switch0;
    wr16(cedar_game_record(0x60), c.base);
    wr16(cedar_wram(kWrSecondDisplay), c.before);
    wr8(cedar_game_record(0xa4), 1);
    cedar_stage_display_set();
    EXPECT_EQ(rd16(cedar_wram(kWrSecondDisplay)), c.after);
    EXPECT_EQ(rd8(cedar_game_record(0xa4)), 0);
  }
}

TEST_F(CedarAdapter, TheHiddenSequence) {
  // One frame of the check with `word` on the pad after `before`.
  const auto frame = [](uint32_t word, uint32_t before) {
    cedar_pad_word_prev = before;
    cedar_pad_word = word;
    cedar_button_sequence_check();
  };
  // A press takes two frames, down and up. Without the release frame, a button that comes twice in
  // a row would count as held the second time and not advance the sequence.
  const auto press = [&](uint32_t bits) {
    frame(bits, 0);
    frame(0, bits);
  };
  // Thirteen right presses set the flag; the flag shared with the stage
  // start's step stops the watch.
  for (uint32_t b : kCedarHiddenSequence) press(b);
  EXPECT_EQ(cedar_cheat_flag, 1);
  EXPECT_EQ(cedar_sequence_step, 0);
  // The flag is already set, so even the right first button leaves the step at 0.
  press(kCedarHiddenSequence[0]);
  EXPECT_EQ(cedar_sequence_step, 0);

  struct Case {
    const char* what;
    std::vector<std::pair<uint32_t, uint32_t>> frames;  // word, previous word
    int32_t step;
  };
  // The cases need the first two buttons of the sequence to be the same, since a second press of a
  // reaches step 2, and the third to be another one, which serves as the wrong button.
  const uint32_t a = kCedarHiddenSequence[0], b = kCedarHiddenSequence[2];
  std::vector<std::pair<uint32_t, uint32_t>> slow = {{a, 0}};
  // The press and 59 empty frames make 60, and the step is lost. With 58 empty frames the second
  // press arrives as the 59th frame after the first and still counts.
  for (int i = 0; i < 59; ++i) slow.push_back({0, 0});
  std::vector<std::pair<uint32_t, uint32_t>> in_time = {{a, 0}};
  for (int i = 0; i < 58; ++i) in_time.push_back({0, 0});
  in_time.push_back({a, 0});
  const Case cases[] = {
      {"a right press", {{a, 0}}, 1},
      {"a held button counts once", {{a, 0}, {a, a}, {a, a}}, 1},
      {"a wrong button starts over", {{a, 0}, {0, a}, {b, 0}}, 0},
      {"two buttons in one frame never match", {{a | 0x0400, 0}}, 0},
      {"a press beside a held button matches", {{a | 0x0400, 0x0400}}, 1},
      {"60 frames without a right press start over", slow, 0},
      {"a right press within 59 frames goes on", in_time, 2},
  };
  for (const Case& c : cases) {
    // Progress is kept in globals between frames, so each case has to start from zero; a flag left
    // set would also stop the watch altogether.
    cedar_cheat_flag = cedar_sequence_step = cedar_sequence_frames = 0;
    for (const auto& [word, before] : c.frames) frame(word, before);
    EXPECT_EQ(cedar_sequence_step, c.step) << c.what;
    EXPECT_EQ(cedar_cheat_flag, 0) << c.what;
  }
}

}  // namespace
