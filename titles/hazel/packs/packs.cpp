/*
 * Reads the packs through one shared buffer and spreads their contents over video memory, the
 * character directories and the work image. Loading a pack overwrites the one before it, so
 * everything needed from PACKPSU.BIN must be uploaded before PACKPS2.BIN is read. The check runs
 * once, right after a read; the upload and copy functions then use the directory's offsets and
 * lengths without testing them again.
 */
#include "titles/hazel/packs/packs.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/byte_order.h"
#include "platform/kern.h"
#include "portlayer/hazel_build.h"
#include "portlayer/psx_files.h"
#include "shell/system/debug_print.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/work_memory.h"

HazelPackBuffer hazel_pack;

// The index into this table is also the `which` of hazel_pack_check, so the order of the two rows
// matters.
const HazelPackFile kHazelPackFiles[2] = {
    {"disc0:/PSP_GAME/USRDIR/HAZEL/PSX_DATA/PACKPSU.BIN", hazel_pack.bytes, 390512},
    {"disc0:/PSP_GAME/USRDIR/HAZEL/PSX_DATA/PACKPS2.BIN", hazel_pack.bytes, 527160},
};

const HazelImageUpload kHazelImageOrder[kHazelImageUploads] = {
    {6, 576, 256, 44, 224}, {7, 640, 256, 44, 224}, {8, 704, 256, 40, 224},
    {9, 768, 256, 40, 224}, {11, 768, 128, 36, 94}, {10, 448, 256, 56, 80},
    {12, 320, 256, 40, 240}, {13, 384, 256, 40, 240}, {14, 384, 128, 28, 80},
};

// Each bank fits in one 64-word page: 256 cells of 16 x 16 stand 16 to a column, and 16 columns of
// 4 words make 64. The two banks at x 832 share a page column and differ in y.
const HazelBankDescription kHazelBankOrder[kHazelBankUploads] = {
    {0, 0, 320, 0, 4, 4, 256, 0},  {1, 1, 448, 0, 4, 4, 64, 1},   {2, 2, 576, 0, 4, 4, 1024, 2},
    {3, 3, 704, 0, 4, 4, 256, 3},  {5, 3, 832, 0, 4, 4, 192, 5},  {15, 3, 960, 0, 4, 4, 192, 6},
    {4, 3, 832, 256, 4, 4, 128, 4},
};

namespace {

// Both are entry 2, but of different packs: the text bank in PACKPSU.BIN, the program data in
// PACKPS2.BIN.
constexpr int32_t kTextBankEntry = 2;
constexpr int32_t kProgramEntry = 2;

// The attribute has the compiler check the arguments against the format string; it stands on a
// separate declaration because GCC does not take it there on a definition.
const char* Format(char* reason, size_t bytes, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Hands back `reason` itself, so a check can return the call's result as its non-null answer. Text
// too long for the buffer is cut off.
const char* Format(char* reason, size_t bytes, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(reason, bytes, format, ap);
  va_end(ap);
  return reason;
}

}  // namespace

// At 4 bits a texel the bytes are w * h / 2, so 32 x 32 gives 512. Kinds 0 and 3 share the
// default.
HazelCellGeometry hazel_cell_geometry(int32_t kind) {
  switch (kind) {
    case 1: return {32, 32, 512};
    case 2: return {8, 8, 32};
    default: return {16, 16, 128};
  }
}

// Directory entries are 8 bytes, so entry 2 has its offset at byte 16 and its length at byte 20. n
// is not checked here and must be 0 to 15.
uint32_t hazel_pack_entry_offset(const uint8_t* pack, int32_t n) { return pf::Le32(pack + 8 * n); }
uint32_t hazel_pack_entry_length(const uint8_t* pack, int32_t n) { return pf::Le32(pack + 8 * n + 4); }

const char* hazel_pack_check(int32_t which, const uint8_t* pack, uint32_t bytes, char* reason, size_t reason_bytes) {
  // This has to come first, because the loop below reads all 128 directory bytes.
  if (bytes < kHazelPackDirectoryBytes) {
    return Format(reason, reason_bytes, "is %ld bytes, shorter than its %ld-byte directory", long(bytes),
                  long(kHazelPackDirectoryBytes));
  }
  for (int32_t n = 0; n < kHazelPackEntries; ++n) {
    // The sum is taken in 64 bits; in 32 bits a large offset plus a length could wrap to a small
    // number and pass.
    const uint64_t end = uint64_t(hazel_pack_entry_offset(pack, n)) + hazel_pack_entry_length(pack, n);
    if (end > bytes) {
      return Format(reason, reason_bytes, "directory entry %ld (offset %ld, length %ld) lies outside the file", long(n),
                    long(hazel_pack_entry_offset(pack, n)), long(hazel_pack_entry_length(pack, n)));
    }
  }
  if (which == 1) {
    if (hazel_pack_entry_length(pack, kProgramEntry) > kHazelProgramDataBytes) {
      return Format(reason, reason_bytes, "entry 2 (the program data) is %ld bytes, longer than the program's %ld",
                    long(hazel_pack_entry_length(pack, kProgramEntry)), long(kHazelProgramDataBytes));
    }
    return nullptr;
  }
  for (const HazelImageUpload& im : kHazelImageOrder) {
    // A row's size counts 16-bit words, so 44 x 224 needs 19712 bytes.
    if (hazel_pack_entry_length(pack, im.entry) < uint32_t(im.w * im.h * 2)) {
      return Format(reason, reason_bytes, "image entry %ld is shorter than its %ld x %ld rectangle", long(im.entry),
                    long(im.w), long(im.h));
    }
  }
  for (const HazelBankDescription& b : kHazelBankOrder) {
    if (hazel_pack_entry_length(pack, b.entry) < uint32_t(b.count) * hazel_cell_geometry(b.kind).bytes) {
      return Format(reason, reason_bytes, "bank entry %ld is shorter than its %ld cells", long(b.entry), long(b.count));
    }
  }
  // Testing the second block covers the first as well, since it lies further on: it ends at 10304
  // + 32 = 10336, the first at 10272.
  if (hazel_pack_entry_length(pack, kTextBankEntry) < kHazelPatchOffsets[1] + kHazelPatchBytes) {
    return Format(reason, reason_bytes, "the patch blocks at %ld and %ld lie outside entry 2",
                  long(kHazelPatchOffsets[0]), long(kHazelPatchOffsets[1]));
  }
  return nullptr;
}

int32_t hazel_read_whole_file(const char* path, uint8_t* destination, uint32_t capacity, char* reason,
                              size_t reason_bytes) {
  const int32_t handle = psx_file_open_path(path, 0);
  if (handle < 0) {
    std::snprintf(reason, reason_bytes, "cannot be opened");
    return -1;
  }
  // Seeking to the end yields the size, which is compared with the capacity before a byte is
  // written to the destination.
  const int32_t size = psx_file_seek(handle, 0, 2);
  psx_file_seek(handle, 0, 0);
  // The result stays -1 unless the whole file arrives, so all paths after the open share the one
  // close below. After a short read the destination may hold part of the file.
  int32_t result = -1;
  if (size < 0 || uint32_t(size) > capacity) {
    std::snprintf(reason, reason_bytes, "is %ld bytes, larger than the %lu-byte pack buffer", long(size),
                  static_cast<unsigned long>(capacity));
  } else {
    const int32_t read = psx_file_read(handle, destination, size);
    if (read != size) {
      std::snprintf(reason, reason_bytes, "could not be read whole (%ld of %ld bytes)", long(read), long(size));
    } else {
      result = size;
    }
  }
  psx_file_close(handle);
  return result;
}

void hazel_load_pack(int32_t n) {
  const HazelPackFile& f = kHazelPackFiles[n];
  char reason[160];
  const int32_t bytes = hazel_read_whole_file(f.path, f.destination, kHazelPackBufferBytes, reason, sizeof reason);
  if (bytes < 0) pf::kern::Fatal("hazel: %s %s; the game cannot start without it", f.path, reason);
  if (hazel_pack_check(n, hazel_pack.bytes, uint32_t(bytes), reason, sizeof reason) != nullptr) {
    pf::kern::Fatal("hazel: %s: %s; the game cannot start without it", f.path, reason);
  }
  // Set only once the check has passed, so the length describes a pack that was accepted.
  hazel_pack.length = uint32_t(bytes);
  DebugPrint("hazel: %s loaded (%ld bytes)\n", psx_base_name(f.path), long(bytes));
}

void hazel_load_packs() {
  hazel_load_pack(0);
  hazel_pack_prepare();
  hazel_load_pack(1);
  hazel_sound_init();
}

void hazel_pack_patch() {
  const uint32_t base = hazel_pack_entry_offset(hazel_pack.bytes, kTextBankEntry);
  for (int i = 0; i < 2; ++i) {
    // A text cell is 32 bytes, so the blocks replace exactly cells 320 and 322 of the bank, in the
    // buffer itself.
    std::memcpy(hazel_pack.bytes + base + kHazelPatchOffsets[i], kHazelPatchBlocks[i], kHazelPatchBytes);
  }
}

void hazel_image_upload(int32_t x, int32_t y, int32_t w, int32_t h, int32_t entry) {
  const VramRect rect{int16_t(x), int16_t(y), int16_t(w), int16_t(h)};
  vram_load_image_hazel(&rect, hazel_pack.bytes + hazel_pack_entry_offset(hazel_pack.bytes, entry));
}

void hazel_tile_bank_upload(const HazelBankDescription& b) {
  const HazelCellGeometry g = hazel_cell_geometry(b.kind);
  const int32_t words = g.w / 4;  // 4-bit texels, four to a word
  const uint8_t* cells = hazel_pack.bytes + hazel_pack_entry_offset(hazel_pack.bytes, b.entry);
  HazelCharEntry* dir = hazel_directory(b.directory);
  int32_t x = b.x, row = 0;
  const int32_t page_y = b.y & ~255;
  // The count is also held to the directory's size, so a long bank cannot write past the
  // directory's end.
  for (int32_t i = 0; i < b.count && i < kHazelDirectorySizes[b.directory]; ++i) {
    // Cells go down a column; the next column starts at the top when a cell
    // would begin past row 254, and a full page goes on with the next.
    if (row > 254) {
      row = 0;
      x += words;
    }
    const VramRect rect{int16_t(x), int16_t(page_y + row), int16_t(words), int16_t(g.h)};
    vram_load_image_hazel(&rect, cells + size_t(i) * g.bytes);
    // The low four bits are the 64-word page column and 0x10 marks the lower page: a cell at x
    // 832, page y 256 gets 13 | 0x10 = 0x1D.
    const uint16_t flags = uint16_t((x / 64) & 15) | (page_y >= 256 ? 0x10 : 0) | (page_y >= 512 ? 0x800 : 0);
    // The offset inside the page is turned from words into texels, so x 836 gives 4 * 4 = 16; the
    // largest, 63 * 4 = 252, still fits a byte.
    dir[i] = HazelCharEntry{flags, uint8_t((x % 64) * 4), uint8_t(row)};
    row += g.h;
  }
}

void hazel_pack_prepare() {
  hazel_pack_patch();
  for (const HazelImageUpload& im : kHazelImageOrder) hazel_image_upload(im.x, im.y, im.w, im.h, im.entry);
  for (const HazelBankDescription& b : kHazelBankOrder) hazel_tile_bank_upload(b);
}

void hazel_pack_copy(uint16_t destination, int32_t entry) {
  // The length comes from the directory; the pack check limits it to the program's size only for
  // entry 2 of PACKPS2.BIN.
  hazel_work.CopyIn(destination, hazel_pack.bytes + hazel_pack_entry_offset(hazel_pack.bytes, entry),
                    hazel_pack_entry_length(hazel_pack.bytes, entry));
}
