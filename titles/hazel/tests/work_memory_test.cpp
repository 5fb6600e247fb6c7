// HAZEL's records and the sound-command queue: the layouts the program and
// the saves rely on, the factory defaults with their sum, and the queue's
// put and its once-a-frame service.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"
#include "titles/hazel/system/work_memory.h"

namespace {

TEST(HazelRecords, LayoutsKeepTheirSizesAndOffsets) {
  EXPECT_EQ(sizeof(HazelTaskRecord), 8212u);
  EXPECT_EQ(sizeof(HazelTaskTable::slots), 114968u);
  EXPECT_EQ(sizeof(HazelOptionRecord), 142u);
  EXPECT_EQ(kHazelObjectBytes * kHazelObjectRecords, 0xFC00 - 0xF000);
  EXPECT_EQ(offsetof(HazelSettingsArea, mode_word), 0u);
  EXPECT_EQ(offsetof(HazelSettingsArea, horizontal_offset), 8u);
  EXPECT_EQ(offsetof(HazelSettingsArea, vertical_offset), 10u);
  EXPECT_EQ(offsetof(HazelSettingsArea, output_mode), 12u);
  EXPECT_EQ(offsetof(HazelSettingsArea, image), 1024u);
  EXPECT_EQ(offsetof(HazelSettingsArea, stored), 1280u);
  EXPECT_EQ(offsetof(HazelSettingsArea, stored_valid), 1536u);
  EXPECT_EQ(offsetof(HazelSettingsArea, cleared_at_start), 1538u);
  EXPECT_EQ(offsetof(HazelRegisterFile, hazel_reg_a), 6u);
  EXPECT_EQ(offsetof(HazelRegisterFile, hazel_reg_hl), 18u);
}

TEST(HazelRecords, FactoryDefaultsAndTheByteSum) {
  const HazelOptionRecord& f = kHazelFactoryOptions;
  EXPECT_EQ(f.display_mode, 1);
  EXPECT_EQ(f.ship_stock, 2);
  EXPECT_EQ(f.remix + f.remix_unlocked + f.vibration, 0);
  const uint16_t map[8] = {0, 1, 0, 4, 2, 3, 4, 4};
  for (int p = 0; p < 2; ++p)
    for (int j = 0; j < 8; ++j) EXPECT_EQ(f.buttons[p][j], map[j]);
  // Scores 500 ... 100 as digit strings, names of tile codes.
  for (int i = 0; i < 5; ++i) {
    for (int d = 0; d < 8; ++d) EXPECT_EQ(f.ranking[i][d], d == 5 ? 5 - i : 0);
    for (int k = 0; k < 8; ++k) EXPECT_LE(f.ranking[i][8 + k], 0x24);
  }
  EXPECT_EQ(f.music_volume, 4);
  EXPECT_EQ(f.effect_volume, 4);
  // The sum of the first 140 bytes, each unsigned; written by a reset and a
  // store.
  HazelOptionRecord r{};
  r.music_volume = 200;
  r.effect_volume = 100;
  r.buttons[1][7] = 0x0102;
  EXPECT_EQ(hazel_settings_sum(r), 200 + 100 + 1 + 2);
  hazel_settings_reset(r);
  EXPECT_EQ(r.sum, hazel_settings_sum(kHazelFactoryOptions));
  r.ship_stock = 3;
  hazel_settings_store(r);
  EXPECT_EQ(hazel_settings_area.stored.ship_stock, 3);
  EXPECT_EQ(hazel_settings_area.stored.sum, hazel_settings_sum(r));
}

class HazelQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    hazel_work.Fill(0xC000, 0x4000, 0);
    hazel_work.Fill(hazel_addr::kSoundQueue, 8, 0xFF);
    hazel_work.Write8(hazel_addr::kPort4, 0xFF);
    hazel_live_options = HazelOptionRecord{};
    hazel_sound_words = HazelSoundWords{};
  }
  static void Put(uint8_t code) {
    hazel_reg_a = code;
    hazel_sound_queue_put();
  }
  static std::vector<int> Slots() {
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(hazel_work.Read8(uint16_t(hazel_addr::kSoundQueue + i)));
    return v;
  }
  // The codes the service hands on over n frames (as the latch shows them).
  static std::vector<int> Serve(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) {
      hazel_sound_queue_service();
      v.push_back(hazel_reg_a);
    }
    return v;
  }
};

TEST_F(HazelQueue, OutsideAGameThePortsSwitchDecidesWhatIsDropped) {
  // Port 4 at 0xFF (this build's): nothing is dropped outside a game.
  Put(7);
  Put(1);
  EXPECT_EQ(Slots(), (std::vector<int>{7, 1, 255, 255, 255, 255, 255, 255}));
  // With the demo-sound switch on, all but code 1 is dropped.
  SetUp();
  hazel_work.Write8(hazel_addr::kPort4, 0x7F);
  Put(7);
  Put(1);
  EXPECT_EQ(Slots(), (std::vector<int>{1, 255, 255, 255, 255, 255, 255, 255}));
  // In a game it is not.
  hazel_work.Write8(hazel_addr::kGameRunning, 128);
  Put(7);
  EXPECT_EQ(Slots()[1], 7);
}

TEST_F(HazelQueue, ANinthCodeIsLostAndTheServiceTakesOneAFrameLowestFirst) {
  for (int c = 2; c <= 10; ++c) Put(uint8_t(c));
  EXPECT_EQ(Slots(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Serve(3), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(hazel_work.Read8(hazel_addr::kSoundLatch), 4);
  Put(11);  // into the first empty slot
  EXPECT_EQ(Serve(6), (std::vector<int>{11, 5, 6, 7, 8, 9}));
}

TEST_F(HazelQueue, WithTheFirstSevenEmptyTheLastSlotIsTakenWhateverItHolds) {
  hazel_work.Write8(0xE307, 0x22);
  EXPECT_EQ(Serve(2), (std::vector<int>{0x22, 0xFF}));
  EXPECT_EQ(hazel_work.Read8(hazel_addr::kSoundLatch), 0xFF);
}

TEST_F(HazelQueue, Codes39To41BecomeTheRemixEffectsOnlyInAGameWithTheRemixSetOn) {
  struct Case {
    bool game, remix;
    std::vector<int> out;
  };
  for (const Case& c : {Case{false, true, {39, 40, 41}}, Case{true, false, {39, 40, 41}},
                        Case{true, true, {29, 30, 31}}}) {
    SetUp();
    hazel_work.Write8(hazel_addr::kGameRunning, c.game ? 128 : 0);
    hazel_live_options.remix = c.remix ? 1 : 0;
    for (uint8_t code : {39, 40, 41}) Put(code);
    EXPECT_EQ(Serve(3), c.out) << c.game << c.remix;
  }
}

TEST_F(HazelQueue, TheResetLeavesAMusicStopAndTheStopEmptiesEverySlot) {
  Put(5);
  hazel_sound_queue_reset();
  EXPECT_EQ(Slots(), (std::vector<int>{53, 0, 255, 255, 255, 255, 255, 255}));
  hazel_sound_queue_stop();
  EXPECT_EQ(Slots(), (std::vector<int>(8, 255)));
}

}  // namespace
