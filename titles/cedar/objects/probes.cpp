// The background map's probes (objects/probes.h).
#include "titles/cedar/objects/probes.h"

#include <bit>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/background.h"

namespace {

uint32_t CellAt(uint32_t d0) {
  // The map is stored in bands of 256 rows, 0x1000 bytes each; inside a band a column of 16 cells
  // takes 64 bytes. For X = 0x25 and R = 0x130 the offset is 0x1000 + 0xC + 0x80 = 0x108C. The
  // masks wrap both coordinates at 1024.
  const uint32_t x = d0 >> 16, r = d0 & 0xffff;
  return cedar_image_addr(kCedarPlane2 + ((r & 0x300) * 16 + (r & 0xf0) / 4 + (x & 0x3f0) * 4));
}
uint16_t Word(uint32_t d0) { return uint16_t(rd16(CellAt(d0) + 2)); }

// The strip byte's address of the point in shape n (1-63).
uint32_t Strip(uint32_t d0, uint32_t shape) {
  const uint32_t x = d0 >> 16, r = d0 & 0xffff;
  // Callers must rule out shape 0, which would fall before the table. Shape 3 with R & 8 set and X
  // & 0xC = 4 gives byte 16 + 4 + 1 = 21.
  return rd32(cedar_wram(kWrBgShapes)) + (shape - 1) * 8 + (r & 8) / 2 + (x & 0xc) / 4;
}

// Whether the cell's word names a surface for the probe: the plain form
// needs a shape, the layer form any of bits 9-15, its layer that of d4
// bit 7, and a shape.
bool Counts(uint16_t w, bool layered) {
  if (!layered) return (w & 0xfc00) != 0;
  if ((w & 0xfe00) == 0) return false;
  if (((cedar_cpu.d4 & 0x80) << 2) != (w & 0x200u)) return false;
  return (w >> 10) != 0;
}

bool Probe(bool layered) {
  CedarCpuState& c = cedar_cpu;
  const uint16_t w = Word(c.d0);
  if (Counts(w, layered)) {
    c.a3 = Strip(c.d0, w >> 10);
    if (const uint8_t s = rd8(c.a3); s != 0) {
      set_w(c.d1, uint16_t(cedar_bg_surface_distance(s, c.d0 & 7)));
      return true;
    }
  }
  set_w(c.d1, uint16_t(-8));
  return false;
}

// The rest of the unit is free; on its last row the probe looks two rows
// into the next unit.
void ProbeNext(bool layered) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t r = c.d0 & 7;
  // The current unit is not read here, so the caller must know it holds no surface. Row 5 gives
  // -2, the rows left down to row 7.
  if (r < 7) {
    set_w(c.d1, uint16_t(-int16_t(7 - r)));
    return;
  }
  const uint32_t ahead = (c.d0 & 0xffff0000u) | ((c.d0 + 2) & 0xffff);
  const uint16_t w = Word(ahead);
  int16_t d = -8;
  if (Counts(w, layered)) {
    c.a3 = Strip(ahead, w >> 10);
    if (const uint8_t s = rd8(c.a3); s != 0) {
      const uint8_t v = s ^ cedar_bg_row_masks[ahead & 7];
      const int n = std::popcount(uint8_t(~v));
      // The row looked at is row 1 of the next unit, two past the point, so 2 comes off the
      // distance: a strip of 0xFF gives n = 2 and the result 0, and 0xFC gives v = 255 and -2.
      d = v == 255 ? -2 : int16_t(v < s ? n - 2 : -(n + 2));
    }
  }
  set_w(c.d1, uint16_t(d));
}

// The cell under the object's box at d1.w rows: its graphics code.
uint32_t CodeAt(uint32_t o, uint32_t rows) {
  const int32_t dx = rd8(o + 18) != 0 ? int8_t(rd8(o + 29)) : 0;
  const uint32_t x = (rd16(o + obj_x + 2) + uint32_t(dx)) & 0x3ff;
  // The object's y grows upward and map rows grow downward, hence the negation modulo 1024: a
  // height of 0x10 reads row 0x3F0.
  const uint32_t r = (0u - ((rd16(o + obj_y + 2) + uint32_t(int8_t(rd8(o + 28))) + rows) & 0x3ff)) & 0x3ff;
  return rd16(CellAt(x << 16 | r)) & 0x3fff;
}

}  // namespace

int16_t cedar_bg_surface_distance(uint8_t s, uint32_t r) {
  // Flipping rows 0..r leaves 0 bits just on the rows between the point and the last free one,
  // given a strip solid from some row down to row 7. For s = 0xF0, r = 5 gives v = 0xCF, below s,
  // so +2; r = 1 gives v = 0xF3, above s, so -2.
  const uint8_t v = s ^ cedar_bg_row_masks[r & 7];
  if (v == 255) return 0;
  const int n = std::popcount(uint8_t(~v));
  return int16_t(v < s ? n : -n);
}

bool cedar_bg_cell_probe() { return Probe(false); }
void cedar_bg_cell_probe_next() { ProbeNext(false); }
bool cedar_bg_layer_probe() { return Probe(true); }
void cedar_bg_layer_probe_next() { ProbeNext(true); }

bool cedar_obj_flag8_probe() {
  set_b(cedar_cpu.d4, rd8(cedar_cpu.a1 + obj_state));
  return cedar_bg_layer_probe();
}
bool cedar_obj_flag8_probe_b() { return cedar_obj_flag8_probe(); }
void cedar_obj_flag8_probe2() {
  set_b(cedar_cpu.d4, rd8(cedar_cpu.a1 + obj_state));
  cedar_bg_layer_probe_next();
}

void cedar_bg_cell_bits() { set_w(cedar_cpu.d2, Word(cedar_cpu.d0) & 0xfe00); }

uint32_t cedar_bg_shape_row() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t shape = (c.d2 & 0xffff) >> 10;
  if (shape == 0) {
    set_b(c.d2, 0);
    return 0;
  }
  c.a3 = Strip(c.d0, shape);
  set_b(c.d2, rd8(c.a3));
  if ((c.d2 & 0xff) == 0) return 0;
  const uint8_t m = cedar_bg_row_masks[c.d0 & 7];
  set_b(c.d1, m);
  return m;
}

void cedar_bg_row_distance() {
  CedarCpuState& c = cedar_cpu;
  set_w(c.d1, uint16_t(std::popcount(uint8_t(~c.d1))));
  c.d2 = c.d3 = 0;
  set_w(c.d4, 0);
}

void cedar_bg_cell_read() {
  CedarCpuState& c = cedar_cpu;
  c.a3 = CellAt(c.d0);
  set_w(c.d1, rd16(c.a3 + 2));
}

void cedar_obj_cell_code() { set_w(cedar_cpu.d1, CodeAt(cedar_cpu.a1, cedar_cpu.d1 & 0xffff)); }
void cedar_obj_cell_code_top() { set_w(cedar_cpu.d1, CodeAt(cedar_cpu.a1, rd8(cedar_cpu.a1 + 30))); }
void cedar_obj_cell_code_4() { set_w(cedar_cpu.d1, CodeAt(cedar_cpu.a1, 4)); }
// A byte +30 above 8 wraps to a large word, which CodeAt's modulo 1024 turns into rows downward:
// 12 gives 0xFFFC, that is 4 rows down.
void cedar_obj_cell_code_low() { set_w(cedar_cpu.d1, CodeAt(cedar_cpu.a1, (8u - rd8(cedar_cpu.a1 + 30)) & 0xffff)); }

void cedar_obj_layer_update() {
  const uint32_t o = cedar_cpu.a1;
  const int layer = cedar_box_floor_layer(o);
  if (layer >= 0) wr8(o + obj_state, (rd8(o + obj_state) & 0x7f) | uint32_t(layer));
}
