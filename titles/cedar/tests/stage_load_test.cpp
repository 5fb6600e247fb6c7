// The stage loaders' tables: the game's numbers, and how they hold
// together with the disc-position table and the streamed sets' chunk
// files; the sound banks a stage's load opens; what a set's load and an
// asset row's load read, unpack and upload, and a damaged file, named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "portlayer/ot_draw.h"
#include "portlayer/tests/port_support.h"
#include "portlayer/vram.h"
#include "shell/graphics/loading_screen.h"
#include "shell/system/startup.h"
#include "shell/tests/support.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/flow/stage_load.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/sound/sound_bank_header.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/stage/layers.h"
#include "titles/cedar/tests/cedar_support.h"

#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/data/stage_load_data.h"
#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/machine/frame.h"
#include "tools/cedar_data/cedar_data.h"
#include "tools/cedar_data/lz_pack.h"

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
  // From entry 2 on the disc positions are the sector table: the fixed
  // numbers, the records, the rows' boundaries, then the stand-in's data.
  for (int i = 0; i < kCedarFixedSectors; ++i) EXPECT_EQ(kCedarDiscPositionTable[2 + i], kCedarFixedSector[i]) << i;
  for (int n = 0; n < kCedarStageRecords; ++n)
    for (int k = 0; k < kCedarStageFields; ++k)
      EXPECT_EQ(kCedarDiscPositionTable[10 + 10 * n + k], kCedarStageRecord[n][k]) << n << "/" << k;
  for (int k = 0; k < kCedarAssetRowBoundaries; ++k)
    EXPECT_EQ(kCedarDiscPositionTable[120 + k], cedar_asset_row_boundary(k)) << k;
  EXPECT_EQ(kPosStandinData, 147);
  EXPECT_GE(kCedarDiscPositionTable[kPosStandinData], 7019u);
  // Set 0's sound data is the next loop's records file; its second chain
  // reads nothing.
  EXPECT_EQ(cedar_disc_sectors(kPosLoopImage), 0u);
  EXPECT_EQ(kCedarDiscPositionTable[kPosLoopRecords], kCedarStageRecord[0][0]);
  EXPECT_EQ(cedar_disc_sectors(kPosLoopRecords), 6u);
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

TEST(StageLoadTables, EveryRangeFitsWhereItIsRead) {
  const uint64_t to_program_data = kCedarProgramData - kCedarStageUnpackArea;
  const auto bytes = [](uint32_t a, uint32_t b) { return uint64_t(b - a) * kCdSectorBytes; };
  for (int n = 0; n < kCedarStageRecords; ++n) {
    SCOPED_TRACE(n);
    const uint32_t* f = kCedarStageRecord[n];
    // The images into the load buffer, the sound data to the unpack area
    // below the program data.
    for (int k : {3, 4, 6, 7}) EXPECT_LE(bytes(f[k], f[k + 1]), kCedarLoadBufferBytes) << k;
    EXPECT_LE(bytes(f[0], f[1]), to_program_data);
  }
  for (const CedarStepFile& s : kCedarStepFile) EXPECT_LE(uint64_t(s.sectors) * kCdSectorBytes, kCedarLoadBufferBytes);
  // A row's images read at 0x136000 below the program data; its sound
  // data there ends before the unpack area it unpacks into.
  for (int row = 0; row < kCedarStageAssetRows; ++row) {
    SCOPED_TRACE(row);
    for (int k = 0; k < 2; ++k)
      EXPECT_LE(kCedarRowReadArea + bytes(cedar_asset_row_boundary(2 * row + k), cedar_asset_row_boundary(2 * row + k + 1)),
                kCedarProgramData);
    const uint32_t* f = kCedarStageRecord[kCedarStageAssetRow[row].index];
    EXPECT_LE(kCedarRowReadArea + bytes(f[0], f[1]), kCedarStageUnpackArea);
  }
  // The fixed ranges to the unpack area; the stage bank's room in work RAM
  // holds a row's header and records exactly.
  for (int i = 0; i + 1 < 3; ++i) EXPECT_LE(bytes(kCedarFixedSector[i], kCedarFixedSector[i + 1]), to_program_data) << i;
  EXPECT_LE(bytes(kCedarFixedSector[2], kCedarFixedSector[3]), to_program_data);
  EXPECT_EQ(0x28000u - kWrStageBank, kWrStageBankData - kWrStageBank + kCedarRowSoundBytes);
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
    return {b.source, b.address, cedar_snd_bank_select[k]};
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

std::string Numbered(uint32_t number) {
  char name[64];
  std::snprintf(name, sizeof name, "PSP_GAME/USRDIR/cedar/PSX_DATA/PAL_USA/CZQ%04X.DAT", unsigned(number));
  return name;
}

// A packed block of ours: the lead word, then the unpacker's block.
std::vector<uint8_t> Packed(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0, 0, 0, 0};
  const std::vector<uint8_t> block = cedardata::PackBytes(raw);
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

// A background image of 256 x 512 words, every word its tag.
std::vector<uint8_t> Image(uint16_t tag, uint32_t words = 256 * 512) {
  std::vector<uint8_t> raw(2 * words);
  for (uint32_t i = 0; i < words; ++i) raw[2 * i] = uint8_t(tag), raw[2 * i + 1] = uint8_t(tag >> 8);
  return Packed(raw);
}

// The builder's step files.
void PutStepFiles(const shelltest::TempDisc& disc) {
  for (int set : {0, 1, 3, 5, 7, 9})
    disc.Write(std::string("PSP_GAME/USRDIR/cedar/PSX_DATA/") + kCedarStepFile[set].name,
               cedardata::StepFile(kCedarStepFile[set]));
}

// Set n's two images (tags 0x100 n + 1 and + 2, or + 3 and + 4 for the
// variant) and its sound data.
void PutSetFiles(const shelltest::TempDisc& disc, int n) {
  const uint32_t* f = kCedarStageRecord[n];
  for (int k = 0; k < 4; ++k) disc.Write(Numbered(f[k < 2 ? 3 + k : 4 + k]), Image(uint16_t(0x100 * n + 1 + k)));
  disc.Write(Numbered(f[0]), cedardata::StageSoundFile(0));
}

// The loaders on the same disc, with the step files and a set's files.
class StageLoaders : public StageSoundBanks {
 protected:
  void SetUp() override {
    StageSoundBanks::SetUp();
    PutStepFiles(disc_);
  }
  void PutSet(int n) { PutSetFiles(disc_, n); }
  static uint16_t Vram(int x, int y) {
    const VramRect r = {int16_t(x), int16_t(y), 1, 1};
    uint16_t v = 0xdead;
    vram_store_image(&r, &v);
    return v;
  }
};

TEST_F(StageLoaders, ASetsLoadReadsItsImagesSoundAndStepFileAndOpensItsBank) {
  PutSet(0);
  ASSERT_EQ(InKernel([] {
              cedar_display_blank_count = 0;
              cedar_stage_load(0);
              EXPECT_EQ(cedar_display_blank_count, 6);
            }),
            0);
  EXPECT_EQ(log_, (std::vector<std::string>{"read 910: 57 sectors", "unpack 910 to 0x140000", "image 384 0 256 512",
                                            "read 967: 48 sectors", "unpack 967 to 0x140000", "image 640 0 256 512",
                                            "read 610: 6 sectors", "step STEP21.BIN: 24 sectors",
                                            "unpack 610 to 0x1d5000", "copy the layer areas"}));
  EXPECT_EQ(Vram(384, 0), 0x0001);
  EXPECT_EQ(Vram(640 + 255, 511), 0x0002);
  // Slot 1 the bank at work RAM +0x15000, voice base 2, at 0x51100.
  ASSERT_NE(cedar_bank_slots[1], 255);
  const CedarBankSlot& b = cedar_snd_bank(cedar_bank_slots[1]);
  EXPECT_EQ(b.source, cedar_image() + kCedarWorkRam + kWrStageBank);
  EXPECT_EQ(b.address, 0x51100u);
  EXPECT_EQ(cedar_snd_bank_select[1], 2);
  EXPECT_EQ(std::memcmp(cedar_image() + kCedarWorkRam + kWrStageBank, "SNTp", 4), 0);
  EXPECT_EQ(said_.text(), "");
}

TEST_F(StageLoaders, TheVariantBitTakesTheOtherImagesAndTheOtherGamma) {
  struct Case {
    int32_t code;
    uint16_t first, second;
    int gamma_scene;  // the scene whose gamma the load leaves
  };
  const Case kCases[] = {{0x00, 0x0001, 0x0002, 0}, {0x10, 0x0003, 0x0004, 1}, {0x01, 0x0101, 0x0102, 1},
                         {0x17, 0x0703, 0x0704, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    SetUp();
    PutSet(c.code & 0xf);
    std::vector<uint8_t> gamma;
    ASSERT_EQ(InKernel([&] {
                cedar_stage_load(c.code);
                gamma.assign(clut_gamma_table(), clut_gamma_table() + 32);
                clut_set_gamma_for_scene(c.gamma_scene, 0);
              }),
              0);
    EXPECT_EQ(Vram(384, 100), c.first);
    EXPECT_EQ(Vram(640, 100), c.second);
    EXPECT_EQ(gamma, std::vector<uint8_t>(clut_gamma_table(), clut_gamma_table() + 32));
    TearDown();
  }
}

// A row's records land behind the bank header, then its step file's areas
// over them: what an area shorter than its place leaves keeps the records'
// bytes.
TEST_F(StageLoaders, RowsCopyTheirRecordsBehindTheBankHeaderAndTheLayerAreasOverThem) {
  // Each record's sound data of ours, its samples tagged by the record.
  for (int n = 0; n < kCedarStageRecords; ++n) {
    const uint32_t* f = kCedarStageRecord[n];
    if (f[1] == f[0]) continue;
    std::vector<uint8_t> raw(0x800 + kCedarRowSoundBytes, uint8_t(0x40 + n));
    raw[0x800 + kCedarRowSoundBytes - 1] = 0xee;
    disc_.Write(Numbered(f[0]), Packed(raw));
  }
  for (int row = 0; row < kCedarStageAssetRows; ++row) {
    SCOPED_TRACE(row);
    // Only a few pixel rows of the first image; the rest reads as zeros.
    disc_.Write(Numbered(cedar_asset_row_boundary(2 * row)), std::vector<uint8_t>(512 * 4, uint8_t(row + 1)));
    disc_.Write(Numbered(cedar_asset_row_boundary(2 * row + 1)), std::vector<uint8_t>(128 * 2048, uint8_t(row + 2)));
  }
  for (int row = 0; row < kCedarStageAssetRows; ++row) {
    SCOPED_TRACE(row);
    log_.clear();
    uint8_t* bank = cedar_image() + kCedarWorkRam + kWrStageBank;
    std::memset(bank, 0x11, 0x800);
    ASSERT_EQ(InKernel([row] { cedar_stage_load_row(row); }), 0);
    const uint32_t index = kCedarStageAssetRow[row].index;
    const uint32_t* f = kCedarStageRecord[index];
    const std::vector<std::string> expected = {
        "step " + std::string(kCedarStageAssetRow[row].step.name) + ": " +
            std::to_string(kCedarStageAssetRow[row].step.sectors) + " sectors",
        "read " + std::to_string(cedar_asset_row_boundary(2 * row)) + ": 128 sectors", "image 384 0 256 512",
        "read " + std::to_string(cedar_asset_row_boundary(2 * row + 1)) + ": 128 sectors", "image 640 0 256 512",
        "read " + std::to_string(f[0]) + ": " + std::to_string(f[1] - f[0]) + " sectors",
        "unpack " + std::to_string(f[0]) + " to 0x140000", "copy 4736 records", "copy the layer areas"};
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(bank[0], 0x11);  // the header stays
    EXPECT_EQ(bank[0x7ff], 0x11);
    // Layer 2's page map at +0x800 and layer 3's page graphics, shorter
    // than their place, from the step file (STEP26's first pages are the
    // title's night scene: no sign, and more sky blocks).
    const bool night = std::strcmp(kCedarStageAssetRow[row].step.name, kCedarStepFile[9].name) == 0;
    EXPECT_EQ(cedar_image()[cedar_stage_area_places[kAreaPageMap2].offset], night ? 0 : 2);
    const uint8_t* sky = cedar_image() + cedar_stage_area_places[kAreaPages3].offset;
    EXPECT_EQ(std::vector<uint8_t>(sky, sky + 384), std::vector<uint8_t>(384, 0));  // block 0, empty
    EXPECT_EQ(rd16(cedar_image_addr(cedar_stage_area_places[kAreaPages3].offset + 384)), 0x394);  // mountains
    if (!night) {
      EXPECT_EQ(sky[768], 0x40 + index);
    }
    EXPECT_EQ(bank[0x800 + kCedarRowSoundBytes - 1], 0xee);
    EXPECT_EQ(Vram(384, 0), uint16_t((row + 1) * 0x101));
    EXPECT_EQ(Vram(384, 4), 0);  // past the file's end
    EXPECT_EQ(Vram(640 + 255, 511), uint16_t((row + 2) * 0x101));
  }
  EXPECT_EQ(kCedarStageAssetRow[11].index, 10u);
  EXPECT_EQ(cedar_display_blank_count, 6);
}

TEST_F(StageLoaders, ADamagedStageFileIsNamedAndEndsTheRun) {
  struct Case {
    const char* name;
    std::function<void(const shelltest::TempDisc&)> disc;
    std::function<void()> load;
    const char* report;
  };
  const Case kCases[] = {
      {"an image that unpacks to less than its rectangle",
       [](const shelltest::TempDisc& d) { d.Write(Numbered(910), Image(1, 256 * 511)); },
       [] { cedar_stage_load(0); }, "CZQ038E.DAT is damaged: it unpacks to 261632 bytes"},
      {"an image block running past its area",
       [](const shelltest::TempDisc& d) { d.Write(Numbered(910), Image(1, 256 * 512 + 1)); },
       [] { cedar_stage_load(0); }, "CZQ038E.DAT is damaged"},
      {"a row's sound data short of its records",
       [](const shelltest::TempDisc& d) {
         d.Write(Numbered(cedar_asset_row_boundary(0)), {1});
         d.Write(Numbered(cedar_asset_row_boundary(1)), {1});
         d.Write(Numbered(610), Packed(std::vector<uint8_t>(0x800 + kCedarRowSoundBytes - 1, 3)));
       },
       [] { cedar_stage_load_row(0); }, "CZQ0262.DAT is damaged: it unpacks to 77823 bytes"},
      {"a missing image", [](const shelltest::TempDisc&) {}, [] { cedar_stage_load(0); }, "CZQ038E.DAT is missing"},
      {"a step file without its areas",
       [](const shelltest::TempDisc& d) {
         PutSetFiles(d, 0);
         d.Write("PSP_GAME/USRDIR/cedar/PSX_DATA/STEP21.BIN", std::vector<uint8_t>(24 * 2048, 0x77));
       },
       [] { cedar_stage_load(0); }, "PSX_DATA/STEP21.BIN is damaged: it has no areas' mark"},
      {"a row's step file whose area runs past its place",
       [](const shelltest::TempDisc& d) {
         std::vector<uint8_t> step = cedardata::StepFile(kCedarStepFile[1]);
         step[4 + 4] = 0x01, step[4 + 5] = 0x08;  // the first page map 2,049 bytes long
         d.Write("PSP_GAME/USRDIR/cedar/PSX_DATA/STEP22.BIN", step);
         d.Write(Numbered(cedar_asset_row_boundary(2)), {1});
         d.Write(Numbered(cedar_asset_row_boundary(3)), {1});
         d.Write(Numbered(1169), cedardata::StageSoundFile(1));
       },
       [] { cedar_stage_load_row(1); }, "PSX_DATA/STEP22.BIN is damaged: an area is longer than its place"},
      {"the demo disc's image cut short",
       [](const shelltest::TempDisc& d) {
         std::vector<uint8_t> cut = cedardata::StageImageFile(0, 0);
         cut.resize(cut.size() / 2);
         d.Write(Numbered(910), cut);
       },
       [] { cedar_stage_load(0); }, "CZQ038E.DAT is damaged"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    shelltest::TempDisc disc;
    PutStepFiles(disc);
    c.disc(disc);
    cedar_disc_reset();
    said_.Clear();
    bool returned = false;
    EXPECT_EQ(InKernel([&] {
                c.load();
                returned = true;
              }),
              3);
    EXPECT_FALSE(returned);
    EXPECT_TRUE(said_.Contains(c.report)) << said_.text();
  }
}

// The builder's files of the sets the stage order loads: every image
// unpacks whole into its rectangle, the variant's where the set has one,
// and the sound data opens the set's bank.
TEST_F(StageLoaders, TheBuildersSetsLoadWhole) {
  for (int set : {0, 1, 3, 5, 7, 9}) {
    SCOPED_TRACE(set);
    const uint32_t* f = kCedarStageRecord[set];
    for (int k = 0; k < 4; ++k) {
      const int field = k < 2 ? 3 + k : 4 + k;
      if (f[field + 1] > f[field]) disc_.Write(Numbered(f[field]), cedardata::StageImageFile(set, k));
    }
    disc_.Write(Numbered(f[0]), cedardata::StageSoundFile(set));
    for (int32_t code : {set, set | 0x10}) {
      ASSERT_EQ(InKernel([code] { cedar_stage_load(code); }), 0);
      EXPECT_NE(cedar_bank_slots[1], 255);
      EXPECT_EQ(cedar_final_form, set == 9 ? 1 : 0);
    }
  }
  EXPECT_EQ(said_.text(), "");
}

TEST_F(StageLoaders, ASetOrRowPastTheTablesLoadsNothingSaidOnce) {
  ASSERT_EQ(InKernel([] {
              cedar_stage_load(0x0a);
              cedar_stage_load_row(13);
            }),
            0);
  EXPECT_EQ(log_, std::vector<std::string>{});
  EXPECT_TRUE(said_.Contains("stage data set 10 is past the table"));
  EXPECT_TRUE(said_.Contains("row 13 is past the table"));
}

}  // namespace
