// Where CEDAR's start-up finds its data on the disc, and how the program
// data image lays out its tables: what the module reads and the data
// builder (tools/cedar_data) writes.
#pragma once

#include <cstdint>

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

// The disc-position table: sector numbers of the numbered files in the
// packed area, each file running to the next entry. Entries 0-10 are the
// start-up's and the loops' (2 the second lap-end picture, 3 the final
// stage's sound data, 4 the ending's picture; 8 the start-up image,
// which the next loop uploads again with 9, and 10 the next loop's packed
// records); from 11 on the chunk files of the streamed sets (an entry no
// set names is as long as nothing); then the stand-in program's own data
// (84, ours) and the screens' files: 90 the stage opening's image, 110
// the screens' sound-bank header, 111 their picture strip, 113 and 114
// their two packed images. The entries between are ours and empty.
inline constexpr int kCedarDiscPositions = 116;
namespace cedar_layout {
struct PositionTable {
  uint32_t at[kCedarDiscPositions];
  constexpr const uint32_t& operator[](int i) const { return at[i]; }
};
constexpr uint32_t Sectors(const uint8_t* counts, int n) {
  uint32_t total = 0;
  for (int i = 0; i < n; ++i) total += counts[i] != kNoChunkFile ? counts[i] : 0;
  return total;
}
inline constexpr int kStandinEntry = 84;
inline constexpr uint32_t kStandinSectors = 39;
constexpr PositionTable MakePositions() {
  PositionTable t = {{0, 0x6c, 0xa9, 0xba, 0x10a, 0x10f, 0x1a7, 0x1ee, 0x225, 0x262, 0x274}};
  uint32_t sector = 0x300;
  int entry = 11;
  for (const CedarChunkFiles& f : kCedarChunkFiles) {
    for (; entry <= f.file_a; ++entry) t.at[entry] = sector;
    sector += Sectors(f.count_a, 3);
    for (; entry <= f.file_b; ++entry) t.at[entry] = sector;
    sector += Sectors(f.count_b, 4);
  }
  for (; entry <= kStandinEntry; ++entry) t.at[entry] = sector;
  for (; entry < 90; ++entry) t.at[entry] = sector + kStandinSectors;
  t.at[90] = 3178;
  t.at[91] = 3243;
  for (entry = 92; entry <= 110; ++entry) t.at[entry] = 3565;
  t.at[111] = 3569;
  t.at[112] = t.at[113] = 3573;
  t.at[114] = 3623;
  t.at[115] = 3653;
  return t;
}
}  // namespace cedar_layout
inline constexpr cedar_layout::PositionTable kCedarDiscPositionTable = cedar_layout::MakePositions();
enum : int {
  kPosProgramData = 0,   // the program data image, 108 sectors
  kPosLapEndImage = 2,   // the second lap-end picture's TIM chain, 17 sectors
  kPosFinalSound = 3,    // the final stage's sound data, 80 sectors
  kPosEndingImage = 4,   // the ending's TIM chain, 5 sectors
  kPosSoundBank = 5,     // the sound-bank data, 152 sectors
  kPosStartupImage = 8,  // the start-up image, 61 sectors; the next loop's first TIM chain
  kPosLoopImage = 9,     // the next loop's second TIM chain, 18 sectors
  kPosLoopRecords = 10,  // the next loop's packed records, 140 sectors
  kPosStandinData = cedar_layout::kStandinEntry,  // the stand-in program's own data
  kPosOpeningImage = 90,  // the stage opening's TIM chain, 65 sectors, not packed
  kPosScreenBank = 110,  // the screens' packed sound-bank header, 4 sectors
  kPosScreenStrip = 111,  // the screens' packed TIM chain, 4 sectors
  kPosScreenImageA = 113,  // the screens' packed images, 50 and 30 sectors
  kPosScreenImageB = 114,
};
static_assert(kCedarDiscPositionTable[kPosStandinData + 1] <= kCedarDiscPositionTable[kPosOpeningImage],
              "the stand-in's data runs into the screens' files");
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
