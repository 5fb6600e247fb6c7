// The stage loaders' tables: the game's numbers, and how they hold
// together with the disc-position table and the streamed sets' chunk
// files; the sound banks a stage's load opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "portlayer/tests/port_support.h"
#include "shell/graphics/loading_screen.h"
#include "shell/system/startup.h"
#include "shell/tests/support.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/flow/stage_load.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/sound/sound_bank_header.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/tests/cedar_support.h"

#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/data/stage_load_data.h"
#include "titles/cedar/machine/disc_layout.h"

namespace {

TEST(StageLoadTables, TheSectorTableIsOneAscendingListThatTheChunkFilesFill) {
  // Fixed numbers, then the records, then the rows' boundaries: ascending
  // throughout, each record starting where the one before ends.
  uint32_t last = 0;
  for (uint32_t s : kCedarFixedSector) {
    EXPECT_GE(s, last);
    last = s;
  }
  EXPECT_EQ(kCedarStageRecord[0][0], kCedarFixedSector[7]);
  for (int n = 0; n < kCedarStageRecords; ++n) {
    if (n > 0) {
      EXPECT_EQ(kCedarStageRecord[n][0], kCedarStageRecord[n - 1][9]) << n;
    }
    for (int k = 0; k < kCedarStageFields; ++k) {
      EXPECT_GE(kCedarStageRecord[n][k], last) << n << "/" << k;
      last = kCedarStageRecord[n][k];
    }
  }
  // The variant images of the last record end where the rows begin; the
  // rows end at 7,019.
  EXPECT_EQ(kCedarStageRecord[10][6], cedar_asset_row_boundary(0));
  EXPECT_EQ(cedar_asset_row_boundary(kCedarAssetRowBoundaries - 1), 7019u);
  // The start-up's fixed entries of the disc positions are the fixed
  // numbers.
  for (int i = 0; i < kCedarFixedSectors; ++i) EXPECT_EQ(kCedarDiscPositionTable[2 + i], kCedarFixedSector[i]) << i;
  // The five streamed sets are the chunk files of records 0, 1, 3, 5 and
  // 7: sequence A fills [f1, f2), B [f2, f3) (record 3's set has no B).
  static constexpr int kRecordOfSet[kCedarStreamSets] = {0, 1, 3, 5, 7};
  const uint32_t a[kCedarStreamSets] = {219, 211, 102, 145, 132}, b[kCedarStreamSets] = {75, 87, 0, 28, 75};
  for (int set = 0; set < kCedarStreamSets; ++set) {
    const uint32_t* f = kCedarStageRecord[kRecordOfSet[set]];
    uint32_t sum_a = 0, sum_b = 0;
    for (int k = 0; k < 3; ++k) sum_a += cedar_chunk_file_sectors(set, false, k);
    for (int k = 0; k < 4; ++k) sum_b += cedar_chunk_file_sectors(set, true, k);
    EXPECT_EQ(sum_a, f[2] - f[1]) << set;
    EXPECT_EQ(sum_a, a[set]) << set;
    EXPECT_EQ(sum_b, b[set] == 0 ? 0 : f[3] - f[2]) << set;
    EXPECT_EQ(sum_b, b[set]) << set;
    // Their entries are the record's f1 and f2 in the table from entry 2
    // on: entry 10 + 10 n + k.
    EXPECT_EQ(kCedarChunkFiles[set].file_a, 10 + 10 * kRecordOfSet[set] + 1);
    EXPECT_EQ(kCedarChunkFiles[set].file_b, 10 + 10 * kRecordOfSet[set] + 2);
  }
}

TEST(StageLoadTables, TheStepFilesAndAssetRowsNameBufferedRowsOfTheDisc) {
  const auto buffered = [](const char* name) {
    for (const CedarDiscRow& r : kCedarDiscNameTable) {
      if (std::strcmp(r.name, name) == 0) return r.buffered;
    }
    return false;
  };
  for (const CedarStepFile& f : kCedarStepFile) EXPECT_TRUE(buffered(f.name)) << f.name;
  for (const CedarStageAssetRow& r : kCedarStageAssetRow) {
    EXPECT_TRUE(buffered(r.step.name)) << r.step.name;
    EXPECT_LT(r.index, uint32_t(kCedarStageRecords));
  }
  // The sets' and the rows' step files agree where a row loads a set's
  // sound; row 11 uses record 10 with set 9's step file.
  for (int row = 0; row < kCedarStageAssetRows; ++row) {
    const CedarStageAssetRow& r = kCedarStageAssetRow[row];
    const CedarStepFile& s = kCedarStepFile[r.index < 10 ? r.index : 9];
    EXPECT_STREQ(r.step.name, s.name) << row;
    EXPECT_EQ(r.step.sectors, s.sectors) << row;
  }
  EXPECT_EQ(kCedarStageAssetRow[11].index, 10u);
  // Each row's two images of 128 sectors: 256 x 512 words.
  EXPECT_EQ((cedar_asset_row_boundary(1) - cedar_asset_row_boundary(0)) * kCdSectorBytes, 256u * 512u * 2u);
  EXPECT_EQ(kCedarRowSoundBytes, 75776u);
  EXPECT_EQ(kCedarStageVoiceBase[9], 7);
}

// The banks of the normal and the final form on a disc of the test's own
// (the final stage's sound data at sector 186), the start-up's standard
// bank in slot 0, a stage bank's header at work RAM +0x15000.
class StageSoundBanks : public ::testing::Test {
 protected:
  void SetUp() override {
    porttest::ResetPort();
    cedartest::ResetMachine();
    cedar_disc_reset();
    cedar_final_form = 0;
    said_.Clear();
    log_.clear();
    cedar_screen_assets_observer = [](const char* line) { log_.push_back(line); };
    disc_.Write("PSP_GAME/USRDIR/cedar/PSX_DATA/PAL_USA/CZQ00BA.DAT", std::vector<uint8_t>(80 * kCdSectorBytes, 0x5a));
    std::memcpy(cedar_image() + kCedarWorkRam + kWrStageBank, kCedarBankHeader.data(), kCedarBankHeader.size());
  }
  void TearDown() override {
    cedar_screen_assets_observer = nullptr;
    for (int32_t& slot : cedar_bank_slots) {
      if (slot != 255) cedar_snd_bank_close(slot);
      slot = 255;
    }
  }
  int InKernel(const std::function<void()>& body) {
    return shelltest::RunInKernel([&] {
      CreateUmdIoSema();
      EndLoadingScreen();
      body();
    });
  }
  // Bank k's header, sound-memory address and voice base; null when none.
  struct Bank {
    const uint8_t* header;
    uint32_t address;
    int voice_base;
    bool operator==(const Bank&) const = default;
  };
  static Bank Of(int k) {
    if (cedar_bank_slots[k] == 255) return {nullptr, 0, cedar_snd_bank_select[k]};
    const CedarBankSlot& b = cedar_snd_bank(cedar_bank_slots[k]);
    return {b.header, b.address, cedar_snd_bank_select[k]};
  }
  static const uint8_t* StageBank() { return cedar_image() + kCedarWorkRam + kWrStageBank; }
  static std::vector<std::string> log_;
  shelltest::TempDisc disc_;
  shelltest::Diagnostics said_;
};
std::vector<std::string> StageSoundBanks::log_;

TEST_F(StageSoundBanks, TheFinalFormTakesThreeBanksAndTheNextNormalLoadBringsTheStandardOneBack) {
  ASSERT_EQ(InKernel([] {
              cedar_bank_slots[0] = cedar_snd_bank_open(kCedarBankHeader.data());
              cedar_snd_bank_set_addr(0x5100, cedar_bank_slots[0]);
              cedar_snd_bank_select[0] = 9;
              const int32_t standard = cedar_bank_slots[0];
              // A normal load: slot 0 kept, the stage's bank in slot 1 with
              // its set's voice base (set 0: 2).
              for (uint32_t i = 0; i < 8; ++i) wr32(cedar_wram(kWrVoiceState + 4 * i), i);
              cedar_stage_sound_banks(0, 10);
              EXPECT_EQ(cedar_bank_slots[0], standard);
              EXPECT_EQ(Of(1), (Bank{StageBank(), 0x51100, 2}));
              EXPECT_EQ(cedar_bank_slots[2], 255);
              for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(rd32(cedar_wram(kWrVoiceState + 4 * i)), 0xffffffffu) << i;
              // The final form: the effect bank, the stage's and the final
              // music's, after the final stage's sound data.
              cedar_stage_sound_banks(1, 100);
              EXPECT_EQ(Of(0), (Bank{kCedarEffectBankHeader.data(), 0x5100, 0}));
              EXPECT_EQ(Of(1), (Bank{StageBank(), 0x2D100, 7}));
              EXPECT_EQ(Of(2), (Bank{kCedarFinalMusicBankHeader.data(), 0x5A100, 1}));
              EXPECT_EQ(cedar_final_form, 1);
              EXPECT_EQ(cedar_image()[kCedarUnpackArea], 0x5a);
              // The next normal load: the standard bank back in slot 0 with
              // voice base 9, slot 2 closed; the one after keeps slot 0.
              cedar_stage_sound_banks(0, 20);
              EXPECT_EQ(Of(0), (Bank{kCedarBankHeader.data(), 0x5100, 9}));
              EXPECT_EQ(Of(1), (Bank{StageBank(), 0x51100, 3}));
              EXPECT_EQ(cedar_bank_slots[2], 255);
              EXPECT_EQ(cedar_final_form, 0);
              const int32_t again = cedar_bank_slots[0];
              cedar_stage_sound_banks(0, 40);
              EXPECT_EQ(cedar_bank_slots[0], again);
              EXPECT_EQ(Of(1).voice_base, 4);
            }),
            0);
  EXPECT_EQ(log_, std::vector<std::string>{"read 186: 80 sectors"});
  EXPECT_EQ(said_.text(), "");
}

TEST_F(StageSoundBanks, ABankWithoutAFreeSlotStaysNoneSaidOnce) {
  ASSERT_EQ(InKernel([] {
              // Every slot but slot 1's taken by others.
              std::vector<int> others;
              for (int slot; (slot = cedar_snd_bank_open(kCedarBankHeader.data())) >= 0;) others.push_back(slot);
              cedar_stage_sound_banks(0, 10);
              EXPECT_EQ(cedar_bank_slots[1], 255);
              // The next load closes nothing of it and opens it once a slot is free.
              cedar_snd_bank_close(others.back());
              cedar_stage_sound_banks(0, 10);
              EXPECT_EQ(Of(1), (Bank{StageBank(), 0x51100, 2}));
              for (size_t i = 0; i + 1 < others.size(); ++i) cedar_snd_bank_close(others[i]);
            }),
            0);
  EXPECT_EQ(std::count(said_.text().begin(), said_.text().end(), '\n'), 1);
}

}  // namespace
