/*
 * Turns the program's graphics requests into video memory contents, in two ways.
 * cedar_gfx_banks_update compares each slot's request with what the slot holds, unpacks a changed
 * one from the program data's tables and uploads it. cedar_dyn_gfx_place unpacks a pattern at once
 * through one shared scratch buffer into an area of the image, which goes up with the next update,
 * so a placement has to come before the update that is to show it. Slot 4 shares
 * cedar_gfx_stream_state with the streamed graphics, so that the two take turns.
 */
#include "titles/cedar/graphics/gfx_banks.h"

#include <cstring>

#include "portlayer/vram.h"
#include "shell/system/debug_print.h"
#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/graphics/lz.h"
#include "titles/cedar/machine/machine.h"

CedarBankSlots cedar_banks = {{255, 255}, {255, 255}, {255, 255}, {255, 255}, 255, 255, 255};
int32_t& cedar_gfx_bank2_request = cedar_banks.b_request[0];
int32_t gfx_slot2_users = 0;
int32_t cedar_dyn_columns_left = 0;
int32_t cedar_dyn_bands_left = 0;
int32_t cedar_wide_count1 = 0;
int32_t cedar_wide_count2 = 0;
uint16_t cedar_saved_font[kCedarSavedFontH][kCedarSavedFontW];

namespace {

constexpr uint32_t kSlot4Bytes = 32768;
alignas(4) uint8_t g_slot4[kSlot4Bytes];
// The patterns' scratch: as large as the largest size class (4 x 4 cells:
// 64 rows of 32 bytes), so no pattern spills into the wide areas.
alignas(4) uint8_t g_scratch[kCedarPatternScratchBytes];
bool g_font_saved = false;

uint8_t* Image(uint32_t offset) { return cedar_image() + offset; }

void Upload(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* pixels) {
  const VramRect r = {x, y, w, h};
  vram_load_image(&r, reinterpret_cast<const uint16_t*>(pixels));
}

// Unpacks entry k of table t into `out`: false (with a report naming the
// table and entry) when the entry is out of the table, names no item or
// does not unpack into `capacity` bytes. `none` tells a -1 entry apart,
// which is no fault.
bool Unpack(int t, int64_t k, uint8_t* out, uint32_t capacity, bool* none = nullptr) {
  // A table holds its entry count in the 16-bit word at +2 and 32-bit item addresses from +4. The
  // packed bytes start 4 past an item's address, hence the + 4 in the bounds test and in the
  // length left for the unpacker.
  const uint32_t table = cedar_image_addr(kCedarRomTableOffsets[t]);
  const uint32_t end = cedar_image_addr(kCedarProgramData + kCedarProgramDataBytes);
  const char* why = nullptr;
  // k is 64 bits wide so that sums such as request + 21 cannot wrap into a valid index before this
  // test.
  if (k < 0 || k >= rd16(table + 2)) {
    why = "no such entry";
  } else {
    const uint32_t item = rd32(table + 4 + 4 * uint32_t(k));
    if (none != nullptr && item == 0xFFFFFFFFu) {
      *none = true;
      return false;
    }
    if (item < table || item + 4 >= end) why = "the entry's item lies outside the program data";
    else why = cedar_lz_unpack(pf::FromAddr32<const uint8_t>(item + 4), end - item - 4, out, capacity);
  }
  if (why == nullptr) return true;
  FaultPrint("CEDAR: program data table %d (at 0x%06x), entry %lld: %s; nothing is loaded\n", t,
             unsigned(kCedarRomTableOffsets[t]), static_cast<long long>(k), why);
  return false;
}

// A row's bytes in reverse order, each byte's nibbles swapped: the row
// turned about.
void MirrorRow(uint8_t* to, const uint8_t* from, int bytes) {
  // Two bytes 12 34 (hex) become 43 21. `to` must not overlap `from`, as the source is read from
  // its far end while the target fills from the front.
  for (int i = 0; i < bytes; ++i) {
    const uint8_t b = from[bytes - 1 - i];
    to[i] = uint8_t(b << 4 | b >> 4);
  }
}

void LoadA(int slot) {
  const int32_t request = cedar_banks.a_request[slot];
  // Marked as loaded before unpacking, so a request that fails is reported once and not tried
  // again each frame; the slot's video memory then keeps its old picture.
  cedar_banks.a_loaded[slot] = request;
  uint8_t* buffer = Image(kCedarBankA + kCedarBankASlot * uint32_t(slot));
  uint8_t* mirror = Image(kCedarBankAMirror + kCedarBankASlot * uint32_t(slot));
  if (!Unpack(kRomBanksA, request, buffer, kCedarBankASlot)) return;
  // Requests 90-95 turn only 32 pixels of 32 rows.
  const bool small = request >= 90 && request <= 95;
  // A full row is 24 bytes, or 48 pixels of 4 bits. The small pictures are turned within their own
  // 16 bytes, so the mirrored one also begins at the left edge and not 16 pixels in.
  for (int row = 0; row < (small ? 32 : 48); ++row) MirrorRow(mirror + 24 * row, buffer + 24 * row, small ? 16 : 24);
  const int16_t x = int16_t(896 + 12 * slot);
  Upload(x, 0, 12, 48, buffer);
  Upload(x, 128, 12, 48, mirror);
}

bool LoadB(int slot) {
  const int32_t request = cedar_banks.b_request[slot];
  if (request == cedar_banks.b_loaded[slot]) return false;
  cedar_banks.b_loaded[slot] = request;
  Unpack(kRomBanksB, request, Image(kCedarBankB + kCedarBankBSlot * uint32_t(slot)), kCedarBankBSlot);
  // The turned picture is not computed as for the A slots: it is stored in the same table, 21
  // entries after the plain one. Request 3 thus unpacks entries 3 and 24.
  Unpack(kRomBanksB, int64_t(request) + 21, Image(kCedarBankBMirror + kCedarBankBSlot * uint32_t(slot)), kCedarBankBSlot);
  return true;
}

void LoadSlot4() {
  const int32_t request = cedar_banks.slot4_request;
  // A load while a stream unpacks waits: the stream step lets it in.
  if (cedar_gfx_stream_state != kGfxStreamIdle && cedar_gfx_stream_state != kGfxStreamBankLoaded) {
    // slot4_loaded stays as it was, so the request still differs and the next update tries again.
    cedar_gfx_stream_state = kGfxStreamBankWaits;
    return;
  }
  if (Unpack(kRomSlot4, request, g_slot4, kSlot4Bytes)) Upload(896, 256, 64, 256, g_slot4);
  cedar_banks.slot4_loaded = request;
  cedar_gfx_stream_state = kGfxStreamBankLoaded;
}

// The patches of font set 1: blocks of the saved (remapped) area over the
// set's glyphs.
void PatchFontSet1() {
  const VramRect colon = {980, 24, 2, 8};
  gpu_move_image(&colon, 988, 136);
  for (int j = 0; j <= 6; j += 2) {
    for (int dx : {j, j + 8, j + 16, j + 24}) cedar_font_patch_block(j, 168, dx, 80);
    cedar_font_patch_block(j, 168, j, 112);
  }
  for (int j = 0; j <= 16; j += 8) {
    const int e = j + 144, f = j + 88, g = j + 176;
    cedar_font_patch_block(0, e, 0, f);
    cedar_font_patch_block(6, e, 8, f);
    cedar_font_patch_block(2, e, 16, f);
    cedar_font_patch_block(0, g, 24, f);
    cedar_font_patch_block(8, e, 0, j + 120);
    cedar_font_patch_block(4, e, 6, f);
    cedar_font_patch_block(10, e, 14, f);
    cedar_font_patch_block(4, g, 22, f);
    cedar_font_patch_block(4, g, 30, f);
    cedar_font_patch_block(4, g, 6, j + 120);
  }
  // The order counts. At j = 16 the loop above has filled (16, 104) and (0, 136), and these two
  // calls replace both blocks with the one at (0, 192).
  cedar_font_patch_block(0, 192, 16, 104);
  cedar_font_patch_block(0, 192, 0, 136);
  for (int j = 0; j <= 2; j += 2) {
    cedar_font_patch_block(2, 160, j + 2, 104);
    cedar_font_patch_block(8, 160, j + 10, 104);
    cedar_font_patch_block(2, 192, j + 18, 104);
    cedar_font_patch_block(2, 192, j + 26, 104);
    cedar_font_patch_block(2, 192, j + 2, 136);
  }
}

void LoadSlot5(int32_t request) {
  if (request == 2) {
    cedar_banks.slot5_loaded = 2;
    return;
  }
  const int32_t k = request & 1;
  cedar_banks.slot5_loaded = k;
  if (!Unpack(kRomFonts, k, Image(kCedarFontBuffer), kCedarFontBytes)) return;
  Upload(960, 64, 32, 192, Image(kCedarFontBuffer));
  // Taken from video memory right after the upload and only once: the copy is remapped in place,
  // and later loads of set 0 leave it as it is.
  if (k == 0 && !g_font_saved) {
    g_font_saved = true;
    const VramRect saved = {960, 144, kCedarSavedFontW, kCedarSavedFontH};
    vram_store_image(&saved, &cedar_saved_font[0][0]);
    for (auto& row : cedar_saved_font) {
      for (uint16_t& w : row) {
        uint16_t v = 0;
        // Each 4-bit pixel goes through the remap table by itself: 0x1650 becomes 0xf321, as 0
        // maps to 1, 5 to 2, 6 to 3 and 1 to 15.
        for (int s = 0; s < 16; s += 4) v = uint16_t(v | kCedarFontRemap[(w >> s) & 15] << s);
        w = v;
      }
    }
  }
  if (k == 1) PatchFontSet1();
}

// A wide pattern's 48 rows of 24 bytes into place `slot` of an area whose
// rows are 48 bytes: two places a row.
void PutWide(uint32_t area, int32_t slot, const char* which) {
  if (slot < 0 || slot >= 2) {
    DebugPrint("cedar_dyn_gfx_place: the %s wide-pattern counter is %d; nothing is copied\n", which, int(slot));
    return;
  }
  for (int row = 0; row < 48; ++row) std::memcpy(Image(area) + 48 * row + 24 * slot, g_scratch + 24 * row, 24);
}

}  // namespace

void cedar_gfx_banks_update(int32_t reset) {
  CedarBankSlots& s = cedar_banks;
  if (reset != 0) {
    s.a_loaded[0] = s.a_loaded[1] = s.b_loaded[0] = s.b_loaded[1] = s.slot4_loaded = s.slot5_loaded = 255;
    return;
  }
  for (int slot = 0; slot < 2; ++slot) {
    if (s.a_request[slot] != s.a_loaded[slot]) LoadA(slot);
  }
  // Either B slot changing sends both up: each rectangle carries both.
  const bool b0 = LoadB(0), b1 = LoadB(1);
  // Both slots are loaded before this test; with the calls joined by || slot 1 would be skipped
  // whenever slot 0 changed.
  if (b0 || b1) {
    Upload(944, 0, 12, 64, Image(kCedarBankB));
    Upload(944, 128, 12, 64, Image(kCedarBankBMirror));
  }
  if (s.slot4_request != s.slot4_loaded) LoadSlot4();
  Upload(896, 64, 64, 64, Image(kCedarDynArea1));
  Upload(896, 192, 64, 64, Image(kCedarDynArea2));
  const int32_t font = rd8(cedar_wram(kWrBank5Request));
  if (font != s.slot5_loaded) LoadSlot5(font);
  if (cedar_wide_count1 != 0) Upload(920, 0, 24, 48, Image(kCedarWide1));
  if (cedar_wide_count2 != 0) {
    Upload(960, 256, 24, 48, Image(kCedarWide2));
    Upload(960, 384, 24, 48, Image(kCedarWide2Mirror));
  }
}

int32_t cedar_dyn_gfx_place(int32_t n, uint32_t out) {
  // n counts from 1. The ranges of m are tested from the top down: 178 and up go through slot A1,
  // 150-177 and 139-149 are wide patterns, and the rest go into the dynamic areas.
  const int32_t m = n - 1;
  const uint32_t flags = cedar_cpu.a1 + 9;
  if (m >= 178) {
    cedar_banks.a_request[1] = m - 178;
    // The tile code's low byte counts 16-pixel columns, plus 16 for each 16 rows. Slot A1 starts
    // 12 words or 48 pixels in, so column 3; likewise the first wide area gives 6 and the dynamic
    // area at row 64 gives 0x40.
    wr16(out, 0x1003);
    return 1;
  }
  if (m >= 150) {
    const bool turned = (rd8(flags) & 0x80) != 0;
    if (Unpack(kRomWide2, turned ? m - 149 : m - 150, g_scratch, sizeof g_scratch)) {
      PutWide(turned ? kCedarWide2Mirror : kCedarWide2, cedar_wide_count2, "second");
    }
    wr16(out, uint32_t(0x1300 + 3 * cedar_wide_count2));
    ++cedar_wide_count2;
    return 1;
  }
  if (m >= 139) {
    if (Unpack(kRomWide1, m - 139, g_scratch, sizeof g_scratch)) PutWide(kCedarWide1, cedar_wide_count1, "first");
    wr16(out, uint32_t(0x1006 + 3 * cedar_wide_count1));
    // No mirrored area is uploaded for this kind, so the turned flag is taken off the object and
    // bit 5 off d3.
    wr8(flags, rd8(flags) & 0x7f);
    cedar_cpu.d3 &= ~0x20u;
    ++cedar_wide_count1;
    return 1;
  }
  // The size class by 4m: columns x bands of 16 pixels.
  const int64_t q = 4 * int64_t(m);
  // Each pattern owns four entries, one per combination of two flag bits, and q is its first. n =
  // 13 gives m = 12 and q = 48: 4 columns by 3 bands, entries 48 to 51.
  int32_t w = 4, h = 4;
  if (q < 8) w = 3, h = 3;
  else if (q < 48) w = 2, h = 2;
  else if (q < 80) w = 4, h = 3;
  else if (q < 104) w = 2, h = 3;
  else if (q < 392) w = 2, h = 2;
  int32_t column = 0, row = 0;
  bool inside = true;
  if (cedar_dyn_columns_left >= w) {
    // With 5 columns left and w = 3 the pattern starts at column 3, 2 columns stay left and the
    // code is 0x1043.
    column = 8 - cedar_dyn_columns_left;
    cedar_dyn_columns_left -= w;
    inside = column >= 0;
  } else if (cedar_dyn_bands_left >= h) {
    row = (4 - cedar_dyn_bands_left) * 16;
    cedar_dyn_bands_left -= h;
    inside = row >= 0;
  }
  wr16(out, uint32_t(0x1040 + column + row));
  if (!inside) {
    DebugPrint("cedar_dyn_gfx_place: pattern %d would go outside the dynamic areas (column %d, row %d); nothing is copied\n",
               int(n), int(column), int(row));
    return 1;
  }
  const uint8_t f = rd8(flags);
  const int32_t v = ((f & 0x80) ? 1 : 0) | ((f & 0x10) ? 2 : 0);
  bool none = false;
  if (!Unpack(kRomPatterns, q + v, g_scratch, sizeof g_scratch, &none)) return 1;
  // Flag 0x80 picks the area and flag 0x10 its right half: a 128-byte row holds 8 columns of 8
  // bytes in each half. The tile code is the same for all four variants.
  uint8_t* to = Image((v & 1) ? kCedarDynArea2 : kCedarDynArea1) + 8 * column + 128 * row + ((v & 2) ? 64 : 0);
  const int32_t bytes = w * 8;
  for (int32_t r = 0; r < h * 16; ++r) std::memcpy(to + 128 * r, g_scratch + bytes * r, size_t(bytes));
  return 1;
}

void cedar_font_patch_block(int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
  const int32_t top = sy - 144;
  if (sx < 0 || sx + 2 > kCedarSavedFontW || top < 0 || top + 8 > kCedarSavedFontH) {
    DebugPrint("cedar_font_patch_block: (%d, %d) lies outside the saved font area\n", int(sx), int(sy));
    return;
  }
  // The rows are gathered without gaps, because the saved rows are 12 words apart and the upload
  // reads its 2 x 8 words in one run.
  uint16_t block[8][2];
  for (int r = 0; r < 8; ++r) {
    block[r][0] = cedar_saved_font[top + r][sx];
    block[r][1] = cedar_saved_font[top + r][sx + 1];
  }
  const VramRect to = {int16_t(960 + dx), int16_t(dy), 2, 8};
  vram_load_image(&to, &block[0][0]);
}

void cedar_gfx_banks_reset_for_tests() {
  cedar_banks = {{0, 0}, {255, 255}, {0, 0}, {255, 255}, 0, 255, 255};
  cedar_dyn_columns_left = cedar_dyn_bands_left = cedar_wide_count1 = cedar_wide_count2 = 0;
  gfx_slot2_users = 0;
  std::memset(cedar_saved_font, 0, sizeof cedar_saved_font);
  g_font_saved = false;
}
