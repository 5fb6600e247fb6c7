// The loaders of the board's graphics pages and program image: they turn
// the files' tile order into the pages the board video glue draws from, and
// the program file's swapped words into the 68000's byte order.
#pragma once

#include <cstdint>

// Converts (end - first) pages of 16 x 16 tiles from `source` into
// ObjectPages from page `first` on; both numbers are taken modulo 256, the
// range is empty when first >= end, and pages past the store are skipped.
void board_load_gfx_pages(const uint8_t* source, int32_t first, int32_t end);
// Converts pages first .. end - 1 into ScrollPages, one 0x8000-byte block of
// `source` a page; pages from `switch_page` for `switch_count` pages hold
// 32 x 32 tiles, the others 16 x 16 tiles.
void board_load_gfx_pages2(const uint8_t* source, int32_t first, int32_t end, int32_t switch_page,
                           int32_t switch_count);
// Reads `size` bytes (0: up to the end of the file) from `offset` of the
// file into `buffer`. Returns the bytes read, or a negative error when the
// file cannot be opened.
int32_t board_load_rom_file(const char* path, uint8_t* buffer, uint32_t offset, uint32_t size);
// board_load_rom_file from offset 0, then the two bytes of each 16-bit word
// of the first `size` bytes exchanged.
int32_t board_load_program_rom(const char* path, uint8_t* buffer, uint32_t size);
