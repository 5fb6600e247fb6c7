/*
 * Fills the 4-bit tile pages that the video glue draws from and reads ROM files through the
 * shell's stream files. Both page loaders walk a page range and let ConvertPage rearrange one
 * source block at a time; board_load_program_rom builds on board_load_rom_file and then exchanges
 * bytes.
 */
#include "translate68k/board/board_loaders.h"

#include <cstring>
#include <utility>

#include "console/io.h"
#include "shell/files/stream_file.h"
#include "translate68k/board/board_video.h"

namespace {

constexpr uint32_t kPageBytes = sizeof(TilePage);
constexpr uint32_t kRowBytes = 128;

// A page of `side` x `side` tiles, tile after tile in the source, placed in
// rows of 256 / side tiles.
void ConvertPage(const uint8_t* source, TilePage& page, uint32_t side) {
  const uint32_t per_row = 256 / side, tile_row_bytes = side / 2;
  for (uint32_t t = 0; t < per_row * per_row; ++t)
    for (uint32_t r = 0; r < side; ++r) {
      // With 16 x 16 tiles, tile 17 sits in tile row 1, column 1, so its first line goes to 16 x
      // 128 + 8 = 2056. Both tile sizes use up 32768 source bytes a page.
      const uint32_t at = ((t / per_row) * side + r) * kRowBytes + (t % per_row) * tile_row_bytes;
      std::memcpy(page.texels + at, source, tile_row_bytes);
      source += tile_row_bytes;
    }
}

}  // namespace

void board_load_gfx_pages(const uint8_t* source, int32_t first, int32_t end) {
  // An end of 0x100 becomes 0 here and leaves the range empty.
  const uint32_t from = uint32_t(first) & 0xff, to = uint32_t(end) & 0xff;
  for (uint32_t p = from; p < to; ++p, source += kPageBytes) {
    if (p < uint32_t(ObjectPages.count)) ConvertPage(source, ObjectPages.pages[p], 16);
  }
}

void board_load_gfx_pages2(const uint8_t* source, int32_t first, int32_t end, int32_t switch_page,
                           int32_t switch_count) {
  for (int32_t p = first; p < end; ++p, source += kPageBytes) {
    // A skipped page still uses up its source block, since the loop header moves source on.
    if (p < 0 || p >= ScrollPages.count) continue;
    const bool big = p >= switch_page && p < switch_page + switch_count;
    ConvertPage(source, ScrollPages.pages[p], big ? 32 : 16);
  }
}

int32_t board_load_rom_file(const char* path, uint8_t* buffer, uint32_t offset, uint32_t size) {
  const int slot = StreamFileOpen(path, PSP_O_RDONLY, 0);
  if (slot < 0) return slot;
  if (size == 0) {
    const SceOff length = StreamFileSeek(slot, 0, PSP_SEEK_END);
    // An offset at or past the end gives 0 instead of wrapping round.
    size = length > SceOff(offset) ? uint32_t(length - SceOff(offset)) : 0;
  }
  StreamFileSeek(slot, offset, PSP_SEEK_SET);
  const int read = StreamFileRead(slot, buffer, size);
  StreamFileClose(slot);
  return read;
}

int32_t board_load_program_rom(const char* path, uint8_t* buffer, uint32_t size) {
  const int32_t read = board_load_rom_file(path, buffer, 0, size);
  // Goes by the size asked for, not by read: a size of 0 exchanges nothing, and an odd last byte
  // stays in place.
  for (uint32_t i = 0; i + 1 < size; i += 2) std::swap(buffer[i], buffer[i + 1]);
  return read;
}
