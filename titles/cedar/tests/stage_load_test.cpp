// The stage loaders' tables: the game's numbers, and how they hold
// together with the disc-position table and the streamed sets' chunk
// files.
#include <gtest/gtest.h>

#include <cstring>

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

}  // namespace
