// LARCH's two data files and the data area they are read into, as the
// module reads them and tools/larch_data lays them: the sound file's first
// 18,464 bytes (its bank header, and map rows), then the whole character
// file, whose first 65,536 bytes go on with the map and whose packed
// entries (the eleven stage banks, then blocks A, B and C) follow back to
// back. The map is the data area's first 64 KB: rows of eight 32-bit cells,
// one row per 32 pixels of scroll position.
#pragma once

#include <cstdint>

namespace larchdisc {

inline constexpr const char* kSoundPath = "disc0:/PSP_GAME/USRDIR/LARCH/PSX_DATA/LARCH.SND";
inline constexpr const char* kCharsPath = "disc0:/PSP_GAME/USRDIR/LARCH/PSX_DATA/KQ_CHARS.SLD";

// Where the character file starts in the data area: what is left of the
// sound file there.
inline constexpr uint32_t kCharsAt = 18464;
inline constexpr uint32_t kMapBytes = 65536;
inline constexpr uint32_t kMapRowBytes = 32;

// The character file's parts (offsets from its start).
inline constexpr uint32_t kBanksAt = 0x10000;
struct PackedEntry {
  uint32_t offset, length;
  int32_t images;
};
inline constexpr int32_t kBanks = 11;
inline constexpr PackedEntry kBankTable[kBanks] = {
    {0x10000, 0x489E, 2}, {0x1489E, 0x4526, 2}, {0x18DC4, 0x6120, 3}, {0x1EEE4, 0x5527, 2},
    {0x2440B, 0x1A84, 1}, {0x25E8F, 0x84E0, 3}, {0x2E36F, 0x8808, 3}, {0x36B77, 0x2D5C, 1},
    {0x398D3, 0x3868, 1}, {0x3D13B, 0x48D9, 3}, {0x41A14, 0x4AB7, 3},
};
inline constexpr PackedEntry kBlockA = {0x464CB, 99463, 10};  // sprite sheets, pages 6-15
inline constexpr PackedEntry kBlockB = {0x5E952, 22922, 3};   // characters, pages 29-31
inline constexpr PackedEntry kBlockC = {0x642DC, 18452, 1};   // the plane's characters, page 27
inline constexpr uint32_t kCharsBytes = kBlockC.offset + kBlockC.length;

// The data area: the sound file's part, then the whole character file.
inline constexpr uint32_t kDataAreaBytes = kCharsAt + kCharsBytes;
static_assert(kDataAreaBytes == 447248);

// Each entry starts where the one before it ends.
constexpr bool BackToBack() {
  for (int32_t b = 1; b < kBanks; ++b) {
    if (kBankTable[b].offset != kBankTable[b - 1].offset + kBankTable[b - 1].length) return false;
  }
  const PackedEntry& last = kBankTable[kBanks - 1];
  return kBlockA.offset == last.offset + last.length && kBlockB.offset == kBlockA.offset + kBlockA.length &&
         kBlockC.offset == kBlockB.offset + kBlockB.length;
}
static_assert(BackToBack());

// Where the images of an entry go: their first texture page and the offset
// on the page, in 16-bit pixels.
inline constexpr int32_t kBankZeroPage = 22, kStageBankPage = 24;
inline constexpr int32_t kBankDx = 2, kBankDy = 8;            // 15 x 15 tiles of 16 x 16 from texel (8, 8)
inline constexpr int32_t kBlockAPage = 6, kBlockADx = 2, kBlockADy = 8;
inline constexpr int32_t kBlockBPage = 29, kBlockBDx = 1, kBlockBDy = 4;  // 31 x 31 characters from texel (4, 4)
inline constexpr int32_t kBlockCPage = 27, kBlockCDx = 0, kBlockCDy = 0;

// Tiles and characters a page.
inline constexpr int32_t kTilesPerPage = 225, kTileSide = 15;
inline constexpr int32_t kCharsPerPage = 961, kCharSide = 31;
// A tile page's image: 240 x 240 texels of 4 bits; a character page's 248 x 248; the plane's 256 x 256.
inline constexpr int32_t kTileImageW = 60, kTileImageH = 240;
inline constexpr int32_t kCharImageW = 62, kCharImageH = 248;
inline constexpr int32_t kPlaneImageW = 64, kPlaneImageH = 256;

// The work buffer every packed entry is unpacked into: the largest unpacked
// entry with its padding (the builder refuses a larger one).
inline constexpr uint32_t kWorkBytes = 384 * 1024;

// The sound file: a bank header ("pBAV") of kPrograms programs, one for each
// sound code the glue keys (1-33 but 8, 17 and 22), whose tone 0 plays its
// effect; only the bytes the port layer reads are header, the rest of the
// 18,464 bytes are map rows.
inline constexpr int32_t kPrograms = 30;
inline constexpr uint32_t kSoundBytes = kCharsAt;

}  // namespace larchdisc
