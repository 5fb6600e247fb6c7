// Where CEDAR's start-up finds its data on the disc, and how the program
// data image lays out its tables: what the module reads and the data
// builder (tools/cedar_data) writes.
#pragma once

#include <cstdint>

#include "titles/cedar/data/stage_load_data.h"

// The streamed stage graphics' chunk files, by graphics set: the disc
// position entry of sequence A's files, their lengths in sectors (255:
// no such sequence) and their sectors from that entry; the same for B.
// Chunk file k of a set is the numbered file named by its first sector.
struct CedarChunkFiles {
  int file_a;
  uint8_t count_a[3];
  uint8_t off_a[3];
  int file_b;
  uint8_t count_b[4];
  uint8_t off_b[4];
};
inline constexpr int kCedarStreamSets = 5;
inline constexpr uint8_t kNoChunkFile = 255;
inline constexpr CedarChunkFiles kCedarChunkFiles[kCedarStreamSets] = {
    {11, {46, 52, 121}, {0, 46, 98}, 12, {9, 28, 38, 255}, {0, 9, 37, 255}},
    {21, {47, 64, 100}, {0, 47, 111}, 22, {6, 28, 53, 255}, {0, 6, 34, 255}},
    {41, {29, 21, 52}, {0, 29, 50}, 42, {255, 255, 255, 255}, {255, 255, 255, 255}},
    {61, {60, 37, 48}, {0, 60, 97}, 62, {28, 255, 255, 255}, {0, 255, 255, 255}},
    {81, {19, 35, 78}, {0, 19, 54}, 82, {19, 18, 20, 18}, {0, 19, 37, 57}},
};

// The disc-position table: sector numbers of the numbered files, each
// file running to the next entry. Entries 0 and 1 are the program data's;
// from entry 2 on it is the stage loaders' sector table
// (data/stage_load_data.h): 2-9 the fixed numbers (2 the second lap-end
// picture, 3 the final stage's sound data, 4 the ending's picture, 5 the
// sound-bank data, 8 the start-up image, which the next loop uploads
// again; 9 is as long as nothing), 10 + 10 n + k field k of stage record
// n (10, set 0's sound data, the next loop reads too; the streamed sets'
// chunk files lie at fields 1 and 2 of records 0, 1, 3, 5 and 7; 90 the
// stage opening's image, 110-114 the screens' files), 120-146 the asset
// rows' boundaries; then the stand-in program's own data (147, ours).
inline constexpr int kCedarDiscPositions = 149;
namespace cedar_layout {
struct PositionTable {
  uint32_t at[kCedarDiscPositions];
  constexpr const uint32_t& operator[](int i) const { return at[i]; }
};
inline constexpr int kRecordEntry = 10, kRowEntry = 120, kStandinEntry = 147;
inline constexpr uint32_t kStandinSectors = 59;
constexpr PositionTable MakePositions() {
  PositionTable t = {{0, 0x6c}};
  for (int i = 0; i < kCedarFixedSectors; ++i) t.at[2 + i] = kCedarFixedSector[i];
  for (int n = 0; n < kCedarStageRecords; ++n)
    for (int k = 0; k < kCedarStageFields; ++k) t.at[kRecordEntry + kCedarStageFields * n + k] = kCedarStageRecord[n][k];
  for (int k = 0; k < kCedarAssetRowBoundaries; ++k) t.at[kRowEntry + k] = cedar_asset_row_boundary(k);
  t.at[kStandinEntry] = t.at[kRowEntry + kCedarAssetRowBoundaries - 1];
  t.at[kStandinEntry + 1] = t.at[kStandinEntry] + kStandinSectors;
  return t;
}
constexpr uint32_t Sectors(const uint8_t* counts, int n) {
  uint32_t total = 0;
  for (int i = 0; i < n; ++i) total += counts[i] != kNoChunkFile ? counts[i] : 0;
  return total;
}
// Each streamed set's chunk files fill its record's [f1, f2) and, when the
// set has a sequence B, [f2, f3).
constexpr bool ChunkFilesFillTheirRecords(const PositionTable& t) {
  for (const CedarChunkFiles& f : kCedarChunkFiles) {
    if (f.file_b != f.file_a + 1 || t[f.file_a] + Sectors(f.count_a, 3) != t[f.file_b]) return false;
    const uint32_t b = Sectors(f.count_b, 4);
    if (b != 0 && t[f.file_b] + b != t[f.file_b + 1]) return false;
  }
  return true;
}
}  // namespace cedar_layout
inline constexpr cedar_layout::PositionTable kCedarDiscPositionTable = cedar_layout::MakePositions();
static_assert(cedar_layout::ChunkFilesFillTheirRecords(kCedarDiscPositionTable),
              "a streamed set's chunk files do not fill their stage record's ranges");
enum : int {
  kPosProgramData = 0,   // the program data image, 108 sectors
  kPosLapEndImage = 2,   // the second lap-end picture's TIM chain, 17 sectors
  kPosFinalSound = 3,    // the final stage's sound data, 80 sectors
  kPosEndingImage = 4,   // the ending's TIM chain, 5 sectors
  kPosSoundBank = 5,     // the sound-bank data, 152 sectors
  kPosStartupImage = 8,  // the start-up image, 61 sectors; the next loop's first TIM chain
  kPosLoopImage = 9,     // the next loop's second TIM chain: no sectors
  kPosLoopRecords = 10,  // set 0's packed sound data, 6 sectors, whose records the next loop copies
  kPosStandinData = cedar_layout::kStandinEntry,  // the stand-in program's own data
  kPosOpeningImage = 90,  // the stage opening's TIM chain, 65 sectors, not packed
  kPosScreenBank = 110,  // the screens' packed sound-bank header, 4 sectors
  kPosScreenStrip = 111,  // the screens' packed TIM chain, 4 sectors
  kPosScreenImageA = 113,  // the screens' packed images, 50 and 30 sectors
  kPosScreenImageB = 114,
};
// The stage loaders' entries: field k of stage record n, asset-row boundary k.
inline constexpr int cedar_record_entry(int n, int k) { return cedar_layout::kRecordEntry + kCedarStageFields * n + k; }
inline constexpr int cedar_row_entry(int k) { return cedar_layout::kRowEntry + k; }
inline constexpr uint32_t cedar_disc_sectors(int entry) {
  return kCedarDiscPositionTable[entry + 1] - kCedarDiscPositionTable[entry];
}
// The first sector (the file's number) and the length of chunk file k of
// sequence A (b false) or B of a set; length 0 when there is none.
inline constexpr uint32_t cedar_chunk_file_sectors(int set, bool b, int k) {
  if (set < 0 || set >= kCedarStreamSets || k < 0 || k >= (b ? 4 : 3)) return 0;
  const CedarChunkFiles& f = kCedarChunkFiles[set];
  const uint8_t n = b ? f.count_b[k] : f.count_a[k];
  return n == kNoChunkFile ? 0 : n;
}
inline constexpr uint32_t cedar_chunk_file_sector(int set, bool b, int k) {
  if (cedar_chunk_file_sectors(set, b, k) == 0) return 0;
  const CedarChunkFiles& f = kCedarChunkFiles[set];
  return b ? kCedarDiscPositionTable[f.file_b] + f.off_b[k] : kCedarDiscPositionTable[f.file_a] + f.off_a[k];
}

// The rows of the disc-name table the start-up reads: the numbered files,
// the row file read into the load buffer (60 sectors of it), and the disc
// music's position.
inline constexpr int kCedarRowNumbered = 20;
inline constexpr int kCedarRowStartup = 31;
inline constexpr int32_t kCedarRowStartupSectors = 60;
inline constexpr int kCedarRowDiscMusic = 35;

// The program data image: 0x36000 bytes read to image offset 0x180000,
// holding seven tables at fixed image offsets (relocated in this order).
// Each is a 16-bit word, a 16-bit count n, n 32-bit offsets from the end of
// the offsets, then the items. The fourth table's -1 entries name no item.
inline constexpr uint32_t kCedarProgramData = 0x180000;
inline constexpr uint32_t kCedarProgramDataBytes = 0x36000;
inline constexpr int kCedarRomTables = 7;
inline constexpr uint32_t kCedarRomTableOffsets[kCedarRomTables] = {0x180000, 0x181c88, 0x185c9c, 0x18687c,
                                                                    0x1972d8, 0x1a93d4, 0x1ab228};
inline constexpr int kCedarRomTableNoItem = 3;
// What each table's items are, by the buffer their packed blocks (the byte
// LZ, titles/cedar/graphics/lz.h, after the item's unused first word) unpack into:
// the font sets of graphics-bank slot 5, the two kinds of wide patterns,
// the dynamic patterns (four variants a pattern), the slot-4 banks, the B
// banks and the A banks.
enum : int {
  kRomFonts = 0,
  kRomWide2 = 1,
  kRomWide1 = 2,
  kRomPatterns = 3,
  kRomSlot4 = 4,
  kRomBanksB = 5,
  kRomBanksA = 6,
};
inline constexpr uint32_t kCedarPatternScratchBytes = 2048;
inline constexpr uint32_t kCedarRomItemCapacity[kCedarRomTables] = {
    12288, kCedarPatternScratchBytes, kCedarPatternScratchBytes, kCedarPatternScratchBytes, 32768, 768, 1152};
