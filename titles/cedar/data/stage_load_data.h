// Where the stage data sets lie on the disc, as the stage loaders read
// them, the game's numbers: the fixed sector numbers (the lap-end images
// [169, 186) and [266, 271), the final stage's sound data [186, 266)),
// the eleven stage records of ten sector numbers f0..f9 (a set's sound
// data [f0, f1), its chunk files' sequences A [f1, f2) and B [f2, f3), its
// two images [f3, f4) and [f4, f5), their variant form [f6, f7) and
// [f7, f8)), the stage asset rows' 27 boundaries (row r's two images
// [B(2r), B(2r+1)) and [B(2r+1), B(2r+2))), the step files by set, the
// asset rows, the image rectangles, the load areas and the voice bases.
#pragma once

#include <cstdint>

inline constexpr int kCedarFixedSectors = 8;
inline constexpr uint32_t kCedarFixedSector[kCedarFixedSectors] = {169, 186, 266, 271, 423, 494, 549, 610};
inline constexpr int kCedarStageRecords = 11, kCedarStageFields = 10;
inline constexpr uint32_t kCedarStageRecord[kCedarStageRecords][kCedarStageFields] = {
    {610, 616, 835, 910, 967, 1015, 1056, 1117, 1169, 1169},
    {1169, 1175, 1386, 1473, 1533, 1584, 1613, 1670, 1710, 1710},
    {1710, 1710, 1710, 1710, 1710, 1710, 1710, 1710, 1710, 1710},
    {1710, 1717, 1819, 1861, 1930, 1986, 2027, 2101, 2157, 2157},
    {2157, 2157, 2157, 2157, 2157, 2157, 2157, 2157, 2157, 2157},
    {2157, 2165, 2310, 2338, 2417, 2472, 2542, 2624, 2679, 2679},
    {2679, 2679, 2679, 2679, 2679, 2679, 2679, 2679, 2679, 2679},
    {2679, 2686, 2818, 2893, 2951, 3010, 3060, 3122, 3178, 3178},
    {3178, 3243, 3256, 3261, 3261, 3261, 3261, 3261, 3261, 3261},
    {3261, 3264, 3368, 3410, 3432, 3475, 3565, 3565, 3565, 3565},
    {3565, 3569, 3573, 3573, 3623, 3653, 3691, 3691, 3691, 3691},
};
inline constexpr int kCedarAssetRowBoundaries = 27;
constexpr uint32_t cedar_asset_row_boundary(int k) { return 3691 + 128 * uint32_t(k); }

// A step file: its name in the disc-name table and the sectors read.
struct CedarStepFile {
  const char* name;
  uint32_t sectors;
};
inline constexpr CedarStepFile kCedarStepFile[10] = {
    {"STEP21.BIN", 24}, {"STEP22.BIN", 49}, {"STEP21.BIN", 24}, {"STEP23.BIN", 30}, {"STEP21.BIN", 24},
    {"STEP24.BIN", 32}, {"STEP21.BIN", 24}, {"STEP25.BIN", 60}, {"STEP21.BIN", 24}, {"STEP26.BIN", 60},
};
// The stage asset rows: the stage record whose sound data the row loads,
// and its step file.
struct CedarStageAssetRow {
  uint32_t index;
  CedarStepFile step;
};
inline constexpr int kCedarStageAssetRows = 13;
inline constexpr CedarStageAssetRow kCedarStageAssetRow[kCedarStageAssetRows] = {
    {0, {"STEP21.BIN", 24}},  {1, {"STEP22.BIN", 49}}, {1, {"STEP22.BIN", 49}}, {1, {"STEP22.BIN", 49}},
    {3, {"STEP23.BIN", 30}},  {0, {"STEP21.BIN", 24}}, {1, {"STEP22.BIN", 49}}, {3, {"STEP23.BIN", 30}},
    {5, {"STEP24.BIN", 32}},  {7, {"STEP25.BIN", 60}}, {9, {"STEP26.BIN", 60}}, {10, {"STEP26.BIN", 60}},
    {0, {"STEP21.BIN", 24}},
};
// The two images' rectangles in video memory (x, y, width, height).
inline constexpr int16_t kCedarStageImageRect[2][4] = {{384, 0, 256, 512}, {640, 0, 256, 512}};
// The load areas (memory-image offsets), the stage sound bank in work RAM
// (its 2,048-byte header, then the sound data) and the bytes a row copies
// over the data.
inline constexpr uint32_t kCedarStageUnpackArea = 0x140000, kCedarRowReadArea = 0x136000;
inline constexpr uint32_t kWrStageBank = 0x15000, kWrStageBankData = 0x15800, kCedarRowSoundBytes = 4736 * 16;
// The room of the unpacks: the unpack area up to the program data at
// 0x180000, the stage bank in work RAM up to the first plane at +0x28000;
// what an image and a row's sound data must unpack to.
inline constexpr uint32_t kCedarStageUnpackRoom = 0x180000 - kCedarStageUnpackArea;
inline constexpr uint32_t kCedarStageBankRoom = 0x28000 - kWrStageBank;
inline constexpr uint32_t kCedarStageImageBytes = 256 * 512 * 2;
inline constexpr uint32_t kCedarRowSoundNeed = (kWrStageBankData - kWrStageBank) + kCedarRowSoundBytes;
// The stage bank's voice base by stage data set 0-10 (-1: the set has no
// stage of its own).
inline constexpr int8_t kCedarStageVoiceBase[kCedarStageRecords] = {2, 3, -1, 4, -1, 5, -1, 6, -1, 7, 8};
// The sound-memory addresses of the banks: the standard bank (slot 0), a
// stage's bank (slot 1); in the final form slot 0's effect bank, slot 1's
// stage bank and slot 2's music.
inline constexpr uint32_t kCedarBankAddrStandard = 0x5100, kCedarBankAddrStage = 0x51100;
inline constexpr uint32_t kCedarBankAddrFinal[3] = {0x5100, 0x2D100, 0x5A100};
inline constexpr uint8_t kCedarFinalVoiceBase[3] = {0, 7, 1};
