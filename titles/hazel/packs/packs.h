// HAZEL's two pack files. Both are read whole, one after the other, into
// one pack buffer at start-up: PACKPSU.BIN is turned into video-memory
// images and character banks, then PACKPS2.BIN is loaded, its sound bank
// opened, and its program data stays in the buffer, copied into the work
// image at every game start.
//
// A pack begins with a directory of 16 entries {u32 offset from the file's
// start, u32 length}, little-endian. Each pack is checked whole before
// anything of it is used: a file larger than the buffer, a short read, an
// entry outside the file, an entry shorter than what is read of it
// (images, banks, the patch blocks) or program data longer than the
// program's 0xC000 bytes is refused with the file's name and the reason,
// and the module ends.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kHazelPackBufferBytes = 527160;
inline constexpr int32_t kHazelPackEntries = 16;
inline constexpr uint32_t kHazelPackDirectoryBytes = kHazelPackEntries * 8;
inline constexpr uint32_t kHazelProgramDataBytes = 0xC000;

// The files' table: path, destination, size word (not read: a file's size
// is its own).
struct HazelPackFile {
  const char* path;
  uint8_t* destination;
  uint32_t size;
};
extern const HazelPackFile kHazelPackFiles[2];

struct HazelPackBuffer {
  alignas(4) uint8_t bytes[kHazelPackBufferBytes];
  uint32_t length;  // of the pack it holds
};
extern HazelPackBuffer hazel_pack;

// ---- What PACKPSU.BIN holds ---------------------------------------------------------------

// An image entry's rectangle of 16-bit words.
struct HazelImageUpload {
  int32_t entry;
  int32_t x, y, w, h;
};
inline constexpr int32_t kHazelImageUploads = 9;
extern const HazelImageUpload kHazelImageOrder[kHazelImageUploads];

// A character bank: its kind (0 background 16 x 16, 1 far layer 32 x 32,
// 2 text 8 x 8, 3 sprites and fonts 16 x 16; 4-bit texels), where it goes,
// two words of the earlier description that the upload does not read (4 and
// 4), its count and the directory its entries go to.
struct HazelBankDescription {
  int32_t entry;
  int32_t kind;
  int32_t x, y;
  int32_t word_a, word_b;
  int32_t count;
  int32_t directory;
};
inline constexpr int32_t kHazelBankUploads = 7;
extern const HazelBankDescription kHazelBankOrder[kHazelBankUploads];
// A kind's cell: width and height in texels, bytes in the pack.
struct HazelCellGeometry {
  int32_t w, h;
  uint32_t bytes;
};
HazelCellGeometry hazel_cell_geometry(int32_t kind);

// The two blocks written over the text bank (entry 2) before its upload.
inline constexpr uint32_t kHazelPatchOffsets[2] = {10240, 10304};
inline constexpr uint32_t kHazelPatchBytes = 32;
extern const uint8_t kHazelPatchBlocks[2][kHazelPatchBytes];

// ---- Reading and checking ---------------------------------------------------------------------

// Entry n of a pack (offset and length from its directory).
uint32_t hazel_pack_entry_offset(const uint8_t* pack, int32_t n);
uint32_t hazel_pack_entry_length(const uint8_t* pack, int32_t n);
// Why a pack of `bytes` bytes cannot be used (null when it can): `which` 0
// is PACKPSU.BIN, 1 PACKPS2.BIN. The reason names the entry.
const char* hazel_pack_check(int32_t which, const uint8_t* pack, uint32_t bytes, char* reason, size_t reason_bytes);

// The file whole into `destination` (at most `capacity` bytes): its length,
// or -1 with the reason.
int32_t hazel_read_whole_file(const char* path, uint8_t* destination, uint32_t capacity, char* reason,
                              size_t reason_bytes);
// Pack n read and checked into the buffer; a fault ends the module.
void hazel_load_pack(int32_t n);
// Both packs: PACKPSU.BIN loaded and prepared, then PACKPS2.BIN loaded and
// its sound bank opened.
void hazel_load_packs();
// The loaded PACKPSU.BIN: the patch, the nine images, the seven banks.
void hazel_pack_prepare();

void hazel_pack_patch();
void hazel_image_upload(int32_t x, int32_t y, int32_t w, int32_t h, int32_t entry);
// The bank's cells down the columns of its pages, one directory entry each.
void hazel_tile_bank_upload(const HazelBankDescription& bank);
// Entry n of the pack in the buffer into the work image at `destination`.
void hazel_pack_copy(uint16_t destination, int32_t entry);
