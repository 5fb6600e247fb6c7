/*
 * Loads palettes into palette memory, blanks rectangles of the three planes and writes hex digits
 * as cells. Arguments mostly come in the registers of cedar_cpu, so a caller sets a0, d0 and d1
 * first. Each load ends in cedar_pal_copy, which also marks the group changed; the plane clears
 * share one loop driven by kPlanes.
 */
#include "titles/cedar/graphics/palettes.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/neighbours.h"

namespace {

constexpr uint32_t kPaletteBytes = 32, kPaletteMemoryBytes = 4 * kCedarPaletteGroupBytes;

// A start below 0 or past the group is not refused here; the address simply moves 32 bytes a
// palette, and cedar_pal_copy drops what leaves palette memory.
void Load(uint32_t group, int32_t count, int32_t start) {
  cedar_pal_copy(1u << group, count,
                 uint32_t(int32_t(kCedarPaletteMemory + kCedarPaletteGroupBytes * group) + int32_t(kPaletteBytes) * start));
}
int32_t Count() { return int16_t(cedar_cpu.d0); }
int32_t Start() { return int16_t(cedar_cpu.d1); }

// ---- Planes ----

struct Plane {
  uint32_t base;
  uint32_t block;  // pixels
  uint32_t (*offset)(uint32_t x, uint32_t y);
  bool quads;  // a block is four 8-pixel cells of code 0x5000
};

// A row is 32 cells of 4 bytes, and x bit 8 picks the second half, 0x2000 further on. For x 264, y
// 16: 0x2000 + 4 + 0x100 = 0x2104. The masks make positions past the plane wrap round.
uint32_t Offset1(uint32_t x, uint32_t y) { return (x & 0x100) * 32 + (x & 0xf8) / 2 + (y & 0x1f8) * 16; }
// Same scheme with 64-byte rows and four parts of 0x1000 bytes, picked by x bits 8 and 9.
uint32_t Offset2(uint32_t x, uint32_t y) { return (x & 0x300) * 16 + (x & 0xf0) / 4 + (y & 0x3f0) * 4; }
// Here rows are 32 bytes, and x bits 8 to 10 pick one of eight parts of 0x800 bytes.
uint32_t Offset3(uint32_t x, uint32_t y) { return (x & 0x700) * 8 + (x & 0xe0) / 8 + (y & 0x7e0); }

constexpr Plane kPlanes[3] = {{kCedarPlane1 - kCedarWorkRam, 16, Offset1, true},
                              {kCedarPlane2 - kCedarWorkRam, 16, Offset2, false},
                              {kCedarPlane3 - kCedarWorkRam, 32, Offset3, false}};

void Cell(uint32_t at, uint16_t code) {
  wr16(at, code);
  wr16(at + 2, 0);
}

void Clear(const Plane& p, uint32_t rows, uint32_t columns) {
  const CedarCpuState kept = cedar_cpu;
  const uint32_t x0 = cedar_cpu.d0 & 0xffff;
  uint32_t y = cedar_cpu.d0 >> 16;
  for (uint32_t r = 0; r < rows; ++r, y += p.block) {
    uint32_t x = x0;
    for (uint32_t k = 0; k < columns; ++k, x += p.block) {
      const uint32_t at = cedar_wram(p.base + p.offset(x & 0xffff, y & 0xffff));
      if (p.quads) {
        // Two cells side by side, then the two a row (128 bytes) below. A start on multiples of 16
        // keeps all four in their own rows.
        for (uint32_t d : {0u, 4u, 128u, 132u}) Cell(at + d, 0x5000);
      } else {
        Cell(at, 0);
      }
    }
  }
  cedar_cpu = kept;
}

void ClearArea(const Plane& p) {
  // Sizes round down to whole blocks: 40 pixels of 16 clear 2 blocks, and 8 pixels give 0, which
  // is raised to 1.
  const uint32_t w = (cedar_cpu.d1 & 0xffff) / p.block, h = (cedar_cpu.d1 >> 16) / p.block;
  Clear(p, h != 0 ? h : 1, w != 0 ? w : 1);
}

}  // namespace

void cedar_pal_copy(uint32_t bit, int32_t n, uint32_t to) {
  const uint32_t from = cedar_cpu.a0;
  int32_t passes = 4 * n;
  bool outside = false;
  uint32_t pass = 0;
  do {
    // Signed and 64 bits wide, so a start below palette memory stays below it. Skipped passes
    // still advance the source, which keeps later palettes at their right places.
    const int64_t at = int64_t(int32_t(to)) + 8 * int64_t(pass);
    if (at >= kCedarPaletteMemory && at + 8 <= int64_t(kCedarPaletteMemory + kPaletteMemoryBytes)) {
      for (uint32_t i = 0; i < 8; i += 2) wr16(cedar_image_addr(uint32_t(at) + i), rd16(from + 8 * pass + i));
    } else {
      outside = true;
    }
    ++pass;
  } while (--passes > 0);
  if (outside) {
    DebugPrint("cedar palette load of %d palettes to 0x%x: what falls outside palette memory is not written\n", int(n),
               unsigned(to));
  }
  // The bit is set even when some or all passes were dropped.
  cedar_pal_mark_changed(bit);
}

void cedar_pal_copy_g0(int32_t n, uint32_t to) { cedar_pal_copy(1, n, to); }
void cedar_pal_copy_g1(int32_t n, uint32_t to) { cedar_pal_copy(2, n, to); }
void cedar_pal_copy_g2(int32_t n, uint32_t to) { cedar_pal_copy(4, n, to); }
void cedar_pal_copy_g3(int32_t n, uint32_t to) { cedar_pal_copy(8, n, to); }

void cedar_pal_mark_changed(uint32_t bits) {
  wr16(cedar_wram(kWrPaletteChanged), rd16(cedar_wram(kWrPaletteChanged)) | bits);
}
void cedar_pal_unmark(uint32_t bits) {
  wr16(cedar_wram(kWrPaletteChanged), rd16(cedar_wram(kWrPaletteChanged)) & ~bits);
}

void cedar_pal_load_group0() { Load(0, 32, 0); }
void cedar_pal_load_group0b() { Load(0, 32, 0); }
void cedar_pal_load_g0_at1() { Load(0, Count(), 1); }
void cedar_pal_load_g0_at2() { Load(0, Count(), 2); }
void cedar_pal_load_g0_at4() { Load(0, Count(), 4); }
void cedar_pal_load_g0_at23() { Load(0, Count(), 23); }
// The part loads take both the count (d0) and the first palette (d1) as signed low words.
void cedar_pal_load_part0() { Load(0, Count(), Start()); }
void cedar_pal_load_group1() { Load(1, 32, 0); }
void cedar_pal_load_g1_at0() { Load(1, Count(), 0); }
void cedar_pal_load_g1_at1() { Load(1, Count(), 1); }
void cedar_pal_load_g1_at2() { Load(1, Count(), 2); }
void cedar_pal_load_g1_at4() { Load(1, Count(), 4); }
void cedar_pal_load_part1() { Load(1, Count(), Start()); }
void cedar_pal_load_group2() { Load(2, 32, 0); }
void cedar_pal_load_g2_at0() { Load(2, Count(), 0); }
void cedar_pal_load_g2_at1() { Load(2, Count(), 1); }
void cedar_pal_load_g2_at2() { Load(2, Count(), 2); }
void cedar_pal_load_g2_at4() { Load(2, Count(), 4); }
void cedar_pal_load_part2() { Load(2, Count(), Start()); }
void cedar_pal_load_group3() { Load(3, 32, 0); }
void cedar_pal_load_g3_at0() { Load(3, Count(), 0); }
void cedar_pal_load_g3_at1() { Load(3, Count(), 1); }
void cedar_pal_load_g3_at2() { Load(3, Count(), 2); }
void cedar_pal_load_g3_at4() { Load(3, Count(), 4); }
void cedar_pal_load_part3() { Load(3, Count(), Start()); }

// 24 rows of 16 columns: 256 x 384 pixels. The third plane's 15 x 8 blocks cover 256 x 480.
void cedar_plane1_clear_screen() { Clear(kPlanes[0], 24, 16); }
void cedar_plane1_clear_area() { ClearArea(kPlanes[0]); }
void cedar_plane2_clear_screen() { Clear(kPlanes[1], 24, 16); }
void cedar_plane2_clear_area() { ClearArea(kPlanes[1]); }
void cedar_plane3_clear_screen() { Clear(kPlanes[2], 15, 8); }
void cedar_plane3_clear_area() { ClearArea(kPlanes[2]); }

void cedar_plane1_cell_offset() {
  set_w(cedar_cpu.d1, Offset1(cedar_cpu.d0 & 0xffff, cedar_cpu.d0 >> 16));
  // Clears the high half too, so d1 can be used as a whole 32-bit offset.
  cedar_cpu.d1 &= 0xffff;
}

// With d0 = 0x3a and d1 = 0 the words are 0x0003 and 0x480a. a0 moves on by 4, which lets the
// longer forms chain calls.
void cedar_hex_byte_cells() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t b = c.d0 & 0xff, attr = c.d1 & 0xff;
  wr16(c.a0, (b >> 4) | attr);
  wr16(c.a0 + 2, ((b & 15) | attr) + 0x4800);
  c.a0 += 4;
}

// The byte step reads d0, so each byte is put there in turn and the whole register is restored at
// the end; a0 stays 8 further on.
void cedar_hex_word_cells() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t d0 = c.d0, w = d0 & 0xffff;
  set_b(c.d0, w >> 8);
  cedar_hex_byte_cells();
  set_b(c.d0, w);
  cedar_hex_byte_cells();
  c.d0 = d0;
}

void cedar_hex_cells() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t d0 = c.d0;
  // Each byte goes out as a word with a zero high byte: 0x12ab gives the digits 0 0 1 2 0 0 a b.
  // d0's upper half is not shown.
  set_w(c.d0, (d0 >> 8) & 0xff);
  cedar_hex_word_cells();
  set_w(c.d0, d0 & 0xff);
  cedar_hex_word_cells();
  c.d0 = d0;
}
