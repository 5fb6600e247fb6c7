/*
 * Checks loaded sprite files and hands out the banks found in them. An attach call reads the
 * offsets and counts, tests that the tables lie inside the file, and keeps pointers into that file
 * in sprite_banks, so its memory must stay in place while the banks are in use. The check
 * functions fill their output on success alone, and the getters go by the ok flags and return null
 * for a bank that failed. Pictures and colours are passed on to video memory and the palettes
 * during the call instead.
 */
#include "titles/damson/draw/sprite_banks.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "portlayer/damson_build.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/data_layout.h"

namespace l = damson_layout;

SpriteBanks sprite_banks;

namespace {

// The bank numbers of the fighters' banks in the bank table.
constexpr int kFighterTableEntry[2] = {5, 6};
// A decoded pattern is at most a page wide (its height, a byte, is bounded
// by its type).
constexpr uint32_t kMaxUploadWidth = 64;

// `count` records of `size` bytes at `offset` lie inside `bytes`.
bool Inside(uint64_t offset, uint64_t count, uint64_t size, uint64_t bytes) {
  // The first test keeps the subtraction from wrapping, and 64 bits hold the product of two 32-bit
  // values. In a file of 100 bytes, 3 records of 4 bytes at 90 need 12 where 10 are left and fail;
  // a count of 0 passes even at the very end.
  return offset <= bytes && count * size <= bytes - offset;
}

// The present cells of a mask (the first `cells` bits from bit 31 of the
// first word on).
uint32_t PresentCells(const uint32_t (&mask)[4], uint32_t cells) {
  uint32_t n = 0;
  // Cell 33, for example, is bit 30 of the second word.
  for (uint32_t i = 0; i < cells && i < 128; ++i) n += mask[i / 32] >> (31 - i % 32) & 1;
  return n;
}

bool FrameOk(const FrameRecord& f, uint32_t pattern_bytes) {
  if (f.pattern_offset >= pattern_bytes) return false;
  // The mask has 128 bits, so 16 x 8 cells pass and 16 x 16 do not.
  if (f.columns > 16 || f.rows > 16 || uint32_t(f.columns) * f.rows > 128) return false;
  if (f.upload_width > kMaxUploadWidth || f.upload_height % 16 != 0) {
    return false;
  }
  // The decoded strip holds 16 cells a band of 16 rows.
  return PresentCells(f.mask, uint32_t(f.columns) * f.rows) <= uint32_t(f.upload_height / 16) * 16;
}

bool MosaicOk(const uint8_t* mosaic, uint32_t bytes) {
  if (bytes == 0) return true;
  if (bytes < uint32_t(l::kMosaicHeadBytes)) return false;
  for (int k = 0; k < l::kMosaicEntries; ++k) {
    const uint8_t* e = mosaic + 4 * k;
    // The third byte holds both sides of the tile grid: 0x34 gives 4 * 3 = 12 tiles. An entry of
    // no tiles is passed over with its list number unchecked, so that number must not be followed.
    const uint32_t tiles = uint32_t(e[2] & 15) * (e[2] >> 4);
    if (tiles == 0) continue;
    if (tiles > uint32_t(l::kMosaicListBytes)) return false;
    if (!Inside(uint32_t(l::kMosaicHeadBytes) + uint32_t(e[3]) * l::kMosaicListBytes, 1, l::kMosaicListBytes, bytes)) {
      return false;
    }
  }
  return true;
}

void Report(const char* name, const char* what) {
  FaultPrint("%s: its %s reaches outside the file; it is not used\n", name != nullptr ? name : "a bank file", what);
}

void TableRefresh() {
  SpriteBanks& b = sprite_banks;
  // The fighter entries point at the slots inside sprite_banks itself, so this has to run again
  // whenever a slot's ok flag changes.
  for (const FrameBank*& e : b.table) e = nullptr;
  for (int side = 0; side < 2; ++side) b.table[kFighterTableEntry[side]] = b.fighter_ok[side] ? &b.fighter[side] : nullptr;
}

}  // namespace

void pictures_upload(const uint8_t* file, uint32_t bytes, uint32_t at, const char* name) {
  pictures_upload_some(file, bytes, at, 0, UINT32_MAX, name);
}

void pictures_upload_some(const uint8_t* file, uint32_t bytes, uint32_t at, uint32_t first, uint32_t n,
                          const char* name) {
  if (at == 0) return;
  if (!Inside(at, 1, 2, bytes)) {
    Report(name, "pictures");
    return;
  }
  const uint32_t count = pf::Le16(file + at);
  at += 2;
  for (uint32_t i = 0; i < count; ++i) {
    if (!Inside(at, 1, 8, bytes)) {
      Report(name, "pictures");
      return;
    }
    const uint8_t* h = file + at;
    // Read as signed, so sizes from 0x8000 up turn negative and fail the placing test before they
    // reach the unsigned products.
    const VramRect r = {int16_t(pf::Le16(h)), int16_t(pf::Le16(h + 2)), int16_t(pf::Le16(h + 4)),
                        int16_t(pf::Le16(h + 6))};
    at += 8;
    const bool placed = r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= 1024 && r.y + r.h <= 512;
    if (!placed || !Inside(at, uint64_t(r.w) * uint64_t(r.h), 2, bytes)) {
      Report(name, "pictures");
      return;
    }
    // Pictures outside the wanted range are still walked and checked, since a picture's size gives
    // the place of the next: 64 x 16 means 2048 bytes to step over. Comparing i - first, not first
    // + n, keeps n = UINT32_MAX from overflowing.
    if (i >= first && i - first < n) vram_load_image_x64(&r, file + at);
    at += uint32_t(r.w) * uint32_t(r.h) * 2;
  }
}

bool grid_bank_attach(int32_t bank, uint8_t* file, uint32_t bytes, uint32_t words, const char* name) {
  const int g = bank % kGridBanks;
  sprite_banks.grid_ok[g] = Inside(words, 6, 4, bytes) && grid_bank_check(file, bytes, file + words, sprite_banks.grid[g]);
  if (!sprite_banks.grid_ok[g]) {
    // A failed check leaves the slot as it was, so the former bank's pointers are cleared here.
    sprite_banks.grid[g] = GridBank{};
    Report(name, "grid bank");
  }
  return sprite_banks.grid_ok[g];
}

bool quads_attach(const uint8_t* file, uint32_t bytes, uint32_t at, uint32_t count, const char* name) {
  sprite_banks.quads = nullptr;
  sprite_banks.quad_count = 0;
  if (!Inside(at, count, l::kQuadRecordBytes, bytes)) {
    Report(name, "quads' table");
    return false;
  }
  sprite_banks.quads = file + at;
  sprite_banks.quad_count = count;
  return true;
}

const FrameBank* fighter_bank(int32_t side) {
  const int s = side & 1;
  return sprite_banks.fighter_ok[s] ? &sprite_banks.fighter[s] : nullptr;
}

const GridBank* grid_bank(int32_t bank) {
  if (bank < 0 || bank >= 2 * kGridBanks) return nullptr;
  // Numbers 0-5 name the three banks twice over: 4 gives bank 1.
  const int g = bank % kGridBanks;
  return sprite_banks.grid_ok[g] ? &sprite_banks.grid[g] : nullptr;
}

bool quad_record(uint32_t index, QuadRecord& out) {
  if (sprite_banks.quads == nullptr || index >= sprite_banks.quad_count) return false;
  const uint8_t* r = sprite_banks.quads + index * l::kQuadRecordBytes;
  out = QuadRecord{r[0], r[1], pf::Le16(r + 2), pf::Le16(r + 4), r[6], r[7]};
  return true;
}

bool frame_bank_check(const uint8_t* file, uint32_t bytes, uint32_t at, FrameBank& out) {
  if (!Inside(at, 1, l::kFrameBankHeaderBytes, bytes) || std::memcmp(file + at, l::kFrameBankTag, 4) != 0) return false;
  const uint8_t* h = file + at;
  // The offsets in this header count from the header itself, not from the file's start as a grid
  // bank's do. In 64 bits their sums cannot wrap.
  const uint64_t base = at;
  const uint32_t frames = pf::Le16(h + l::kFbFrameCount);
  const uint32_t table = pf::Le32(h + l::kFbFrameTable), patterns = pf::Le32(h + l::kFbPatterns);
  const uint32_t pattern_bytes = pf::Le32(h + l::kFbPatternBytes);
  const uint32_t mosaic = pf::Le32(h + l::kFbMosaic), mosaic_bytes = pf::Le32(h + l::kFbMosaicBytes);
  const uint32_t offsets = pf::Le32(h + l::kFbOffsets), pairs = pf::Le32(h + l::kFbOffsetPairs);
  if (!Inside(base + table, frames, l::kFrameRecordBytes, bytes) || !Inside(base + patterns, 1, pattern_bytes, bytes) ||
      !Inside(base + mosaic, 1, mosaic_bytes, bytes) || !Inside(base + offsets, pairs, 4, bytes)) {
    return false;
  }
  FrameBank b{file + base + patterns, pattern_bytes, file + base + table, frames,
              file + base + mosaic,   mosaic_bytes,  file + base + offsets, pairs};
  for (uint32_t i = 0; i < frames; ++i) {
    // A pattern is checked by its start alone, as its stream's end is found only by decoding.
    // pattern_decode_queue therefore passes the bank's end to the decoder as a limit.
    if (!FrameOk(frame_record(b.frames + i * l::kFrameRecordBytes), pattern_bytes)) return false;
  }
  if (!MosaicOk(b.mosaic, mosaic_bytes)) return false;
  out = b;
  return true;
}

bool grid_bank_check(uint8_t* file, uint32_t bytes, const uint8_t* words, GridBank& out) {
  const uint32_t items = pf::Le32(words), item_count = pf::Le32(words + 4);
  const uint32_t masks = pf::Le32(words + 8), mask_count = pf::Le32(words + 12);
  const uint32_t cells = pf::Le32(words + 16), cell_count = pf::Le32(words + 20);
  if (!Inside(items, item_count, l::kGridItemBytes, bytes) || !Inside(masks, mask_count, 4, bytes) ||
      !Inside(cells, cell_count, 2, bytes)) {
    return false;
  }
  GridBank b{file + items, item_count, file + masks, mask_count, file + cells, cell_count};
  for (uint32_t i = 0; i < item_count; ++i) {
    const GridItem it = grid_item(b.items + i * l::kGridItemBytes);
    const uint32_t n = uint32_t(it.columns) * it.rows;
    // Rounded up: 5 x 7 = 35 cells need 2 words. The words must be known to exist before the loop
    // below reads them.
    const uint32_t words_needed = (n + 31) / 32;
    if (uint64_t(it.first_mask) + words_needed > mask_count) return false;
    uint32_t present = 0;
    for (uint32_t c = 0; c < n; ++c) present += pf::Le32(b.masks + 4 * (it.first_mask + c / 32)) >> (31 - c % 32) & 1;
    // The cell array has entries for present cells alone, so the number of set bits, not n, must
    // fit from first_cell on.
    if (uint64_t(it.first_cell) + present > cell_count) return false;
  }
  out = b;
  return true;
}

void fighter_bank_attach(int32_t side, const uint8_t* file, uint32_t bytes, const char* name) {
  const int s = side & 1;
  FrameBank b{};
  sprite_banks.fighter_ok[s] = frame_bank_check(file, bytes, l::kFighterBankOffset, b);
  sprite_banks.fighter[s] = sprite_banks.fighter_ok[s] ? b : FrameBank{};
  if (!sprite_banks.fighter_ok[s]) Report(name, "fighter bank");
  TableRefresh();
}

void common_banks_attach(uint8_t* file, uint32_t bytes, const char* name) {
  SpriteBanks& s = sprite_banks;
  // Grid bank 0 is the stage image upload's.
  for (int g = 1; g < kGridBanks; ++g) s.grid_ok[g] = false;
  // Cleared before the header test, so that a refused file leaves none of these banks in use, not
  // even those of the file before it.
  s.common_ok = false;
  s.quads = nullptr;
  s.quad_count = 0;
  if (bytes < uint32_t(l::kCommonPatternHeaderBytes) || std::memcmp(file, l::kCommonPatternTag, 4) != 0) {
    Report(name, "header");
    return;
  }
  for (int g = 1; g < kGridBanks; ++g) {
    s.grid_ok[g] = grid_bank_check(file, bytes, file + l::kCpGridBanks + 4 * l::kCpGridWords * (g - 1), s.grid[g]);
    if (!s.grid_ok[g]) Report(name, g == 1 ? "first grid bank" : "second grid bank");
  }
  quads_attach(file, bytes, pf::Le32(file + l::kCpQuads), pf::Le32(file + l::kCpQuadCount), name);
  const uint32_t bank = pf::Le32(file + l::kCpFrameBank);
  // An offset of 0 is taken as no common frame bank and is not reported. A part that fails does
  // not stop the parts after it.
  if (bank != 0) {
    s.common_ok = frame_bank_check(file, bytes, bank, s.common);
    if (!s.common_ok) Report(name, "common frame bank");
  }
  // The banks' colours: the working palette's bank 9, shown as they are.
  const uint32_t colours = pf::Le32(file + l::kCpColours);
  if (Inside(colours, 256, 2, bytes)) {
    for (int i = 0; i < 256; ++i) {
      const uint16_t c = pf::Le16(file + colours + 2 * i);
      palettes.source.bank(l::kBankColoursBank)[i] = c;
      palettes.output.bank(l::kBankColoursBank)[i] = c;
    }
    ++palettes.changed;
  } else {
    Report(name, "colours");
  }
  pictures_upload(file, bytes, pf::Le32(file + l::kCpPictures), name);
}

void sprite_banks_clear() {
  sprite_banks = SpriteBanks{};
  TableRefresh();
}
