// The banks the works' sprites are drawn from: frame banks (compressed
// patterns and their frame records: each side's fighter bank, the common
// bank of the fighters' frames 0x800 on, and the bank table by a work's bank
// number), grid banks (items of 16 x 16 cells already in video memory) and
// the quads' table. They come from loaded files and are checked once when
// loaded: a bank whose tables reach outside its file is not used (reported
// with the file's name).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/byte_order.h"

// A checked frame bank: its pattern data and frame table, the fighters'
// tile-mosaic table and offset pairs.
struct FrameBank {
  const uint8_t* patterns;
  uint32_t pattern_bytes;
  const uint8_t* frames;  // 28-byte records
  uint32_t frame_count;
  const uint8_t* mosaic;
  uint32_t mosaic_bytes;
  const uint8_t* offsets;  // (dx, dy) pairs of 16-bit
  uint32_t offset_pairs;
};

// A frame record's fields.
struct FrameRecord {
  uint8_t attribute;
  uint32_t pattern_offset;
  int16_t x_offset, y_offset;
  uint8_t columns, rows, upload_width, upload_height;
  uint32_t mask[4];
};
inline FrameRecord frame_record(const uint8_t* r) {
  FrameRecord f{};
  const uint32_t head = pf::Le32(r);
  f.attribute = uint8_t(head >> 24);
  f.pattern_offset = head & 0xFFFFFF;
  f.x_offset = int16_t(pf::Le16(r + 4));
  f.y_offset = int16_t(pf::Le16(r + 6));
  f.columns = r[8], f.rows = r[9], f.upload_width = r[10], f.upload_height = r[11];
  for (int i = 0; i < 4; ++i) f.mask[i] = pf::Le32(r + 12 + 4 * i);
  return f;
}

// A checked grid bank.
struct GridBank {
  uint8_t* items;  // 12-byte items (writable: a drawing rule changes a palette)
  uint32_t item_count;
  const uint8_t* masks;  // 32-bit words
  uint32_t mask_count;
  const uint8_t* cells;  // 2 bytes a cell
  uint32_t cell_count;
};
struct GridItem {
  uint8_t columns, rows;
  int16_t x_offset, y_offset;
  uint16_t first_mask, first_cell;
  uint8_t palette;
};
inline GridItem grid_item(const uint8_t* r) {
  return GridItem{r[0], r[1], int16_t(pf::Le16(r + 2)), int16_t(pf::Le16(r + 4)), pf::Le16(r + 6), pf::Le16(r + 8), r[10]};
}

// A quad record of rot_quad_draw.
struct QuadRecord {
  uint8_t page_code, palette;
  uint16_t width, height;
  uint8_t u, v;
};

// The banks in use. Entries of the bank table and the grid banks are null
// (nothing drawn) until a file brings them; bank table entries 5 and 6 are
// the fighter banks of sides 0 and 1.
inline constexpr int kBankTableEntries = 7, kGridBanks = 3;
struct SpriteBanks {
  FrameBank fighter[2];
  bool fighter_ok[2];
  FrameBank common;
  bool common_ok;
  const FrameBank* table[kBankTableEntries];
  GridBank grid[kGridBanks];
  bool grid_ok[kGridBanks];
  const uint8_t* quads;
  uint32_t quad_count;
};
extern SpriteBanks sprite_banks;

// The frame bank of a side (null when none is loaded).
const FrameBank* fighter_bank(int32_t side);
const GridBank* grid_bank(int32_t bank);
bool quad_record(uint32_t index, QuadRecord& out);

// Checks a frame bank at `at` bytes into a file of `bytes` bytes: every
// table inside the file, every frame's pattern inside the pattern data, its
// size sane. True with `out` filled.
bool frame_bank_check(const uint8_t* file, uint32_t bytes, uint32_t at, FrameBank& out);
// The same for a grid bank's six words at `words` of the common patterns'
// file: items, their mask words and cells inside their arrays.
bool grid_bank_check(uint8_t* file, uint32_t bytes, const uint8_t* words, GridBank& out);

// A side's fighter bank taken from its loaded file (`name` for the report);
// a bank that fails its check is not used.
void fighter_bank_attach(int32_t side, const uint8_t* file, uint32_t bytes, const char* name);
// The common patterns' file: both grid banks, the quads' table and the
// common frame bank, each taken only when it passes its check.
void common_banks_attach(uint8_t* file, uint32_t bytes, const char* name);
// The pictures' list at `at` of a file (0: none; the common patterns' form)
// into video memory, each only when the file holds it whole and it lies
// inside video memory; the first that does not ends the list (reported with
// the file's name).
void pictures_upload(const uint8_t* file, uint32_t bytes, uint32_t at, const char* name);
// The same, uploading only pictures first to first + n - 1 of the list.
void pictures_upload_some(const uint8_t* file, uint32_t bytes, uint32_t at, uint32_t first, uint32_t n,
                          const char* name);
// Grid bank `bank` (its number as works name it) from the six words at
// `words` of a file; a bank whose tables reach outside the file is not used
// (reported). True when it is taken.
bool grid_bank_attach(int32_t bank, uint8_t* file, uint32_t bytes, uint32_t words, const char* name);
// The quads' table: `count` records at `at` of a file; a table that reaches
// outside the file leaves none (reported). True when it is taken.
bool quads_attach(const uint8_t* file, uint32_t bytes, uint32_t at, uint32_t count, const char* name);
// Forgets every bank (tests).
void sprite_banks_clear();
