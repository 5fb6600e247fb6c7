#include "titles/cedar/objects/background.h"

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/boxes.h"
#include "shell/system/debug_print.h"

namespace {

uint32_t Offset(uint32_t u, uint32_t v) { return (v & 0x300) * 16 + (v & 0xf0) / 4 + (u & 0x3f0) * 4; }
uint32_t Attribute(uint32_t u, uint32_t v) { return rd16(cedar_image_addr(kCedarPlane2 + Offset(u, v) + 2)); }

// 0x80 or 0 for a scenery cell's layer flag; -1 for a clear cell.
int Layer(uint32_t u, uint32_t v) {
  const uint32_t a = Attribute(u & 0x3ff, v & 0x3ff);
  if ((a & 0xfe00) == 0) return -1;
  return (a & 0x200) ? 0x80 : 0;
}

uint32_t Swap(uint32_t r) { return r << 16 | r >> 16; }

void SwappedHi(int sign) {
  CedarCpuState& c = cedar_cpu;
  set_w(c.d0, (c.d6 & 0xffff) + uint32_t(sign * int32_t(rd8(c.a4 + 3))));
  c.d0 = Swap(c.d0);
  c.d6 = Swap(c.d6);
}

void Lo(int sign) {
  CedarCpuState& c = cedar_cpu;
  set_w(c.d0, (c.d6 & 0xffff) + uint32_t(sign * int32_t(rd8(c.a4 + 2))));
}

void Hi(int sign) {
  CedarCpuState& c = cedar_cpu;
  c.d0 = Swap(c.d0);
  c.d6 = Swap(c.d6);
  SwappedHi(sign);
}

}  // namespace

void cedar_bg_cell_offset() {
  const uint32_t d0 = cedar_cpu.d0;
  set_w(cedar_cpu.d1, Offset(d0 >> 16, d0 & 0xffff));
}

void cedar_bg_cell_solid() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t u = (c.d0 >> 16) & 0x3ff, v = 1023 - (c.d0 & 0x3ff);
  c.d1 = Offset(u, v);
  set_w(c.d0, Attribute(u, v) >> 10);
}

void cedar_probe_lo_plus() { Lo(1); }
void cedar_probe_lo_minus() { Lo(-1); }
void cedar_probe_hi_plus() { Hi(1); }
void cedar_probe_hi_minus() { Hi(-1); }
void cedar_probe_hi_plus_swapped() { SwappedHi(1); }
void cedar_probe_hi_minus_swapped() { SwappedHi(-1); }

namespace {

// The layer of the scenery under the current object's probe box: at its
// lower edge, u + byte 3, then u; -1 when both cells are clear.
int UnderBox() {
  CedarCpuState& c = cedar_cpu;
  cedar_obj_box_origin();
  const uint32_t u = c.d6 >> 16, v = (c.d6 & 0xffff) + uint8_t(1 + rd8(c.a4 + 2));
  const int layer = Layer(u + rd8(c.a4 + 3), v);
  return layer >= 0 ? layer : Layer(u, v);
}

}  // namespace

void cedar_obj_bg_layer() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  int layer = UnderBox();
  if (layer < 0) layer = int(rd8(o + kObjState) & 0x80);
  wr8(o + kObjState, (rd8(o + kObjState) & 0x7f) | uint32_t(layer));
  set_b(c.d1, uint32_t(layer));
}

void cedar_bg_blocked_at() {
  const uint32_t d1 = cedar_cpu.d1;
  cedar_bg_cell_solid();
  cedar_cpu.d1 = d1;
}

void cedar_obj_floor_bit() {
  const uint32_t o = cedar_cpu.a1;
  const bool raised = UnderBox() > 0;
  wr8(o + kObjState, (rd8(o + kObjState) & 0x7f) | (raised ? 0x80u : 0u));
}

int cedar_box_floor_layer(uint32_t o) {
  const int32_t y = int16_t(rd16(o + kObjY + 2)) + int8_t(rd8(o + 28)) - uint8_t(rd8(o + 30) + 1);
  const uint32_t v = (0u - (uint32_t(y) & 0x3ff)) & 0x3ff;
  const uint32_t u = (rd16(o + kObjX + 2) + uint32_t(int8_t(rd8(o + 29)))) & 0x3ff;
  const uint32_t ext = rd8(o + 31);
  const int layer = Layer(u + ext, v);
  return layer >= 0 ? layer : Layer(u - ext, v);
}

void cedar_player_bg_layer() {
  const uint32_t p = cedar_player();
  int layer = cedar_box_floor_layer(p);
  if (layer < 0) layer = int(rd8(p + kObjState) & 0x80);
  set_b(cedar_cpu.d1, uint32_t(layer));
}

namespace {

// More passes than a map column has cells: shapes that push back and
// forth are cut there.
constexpr int kPushPasses = 65;

// The depth at the probe point d0: the cell's, or its neighbour's.
int16_t Depth() {
  if (!cedar_bg_cell_probe()) cedar_bg_cell_probe_next();
  return int16_t(cedar_cpu.d1);
}

}  // namespace

void cedar_obj_bg_push_out() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  cedar_obj_box_origin();
  for (int pass = 0;; ++pass) {
    if (pass == kPushPasses) {
      DebugPrint("cedar_obj_bg_push_out: the object at 0x%08x is still in the scenery after %d passes; left there\n",
                 unsigned(o), kPushPasses);
      return;
    }
    c.d5 = 0;
    c.d0 = c.d6;
    cedar_probe_hi_plus();
    cedar_probe_lo_plus();
    const int16_t first = Depth();
    set_w(c.d5, uint16_t(first));
    cedar_probe_hi_minus();
    const int16_t second = Depth();
    // Above the surface (a negative distance) the object is clear: it
    // only ever moves up.
    const int16_t deeper = first > second ? first : second, depth = deeper > 0 ? deeper : 0;
    wr16(o + kObjY + 2, rd16(o + kObjY + 2) + uint32_t(depth));
    set_w(c.d6, (c.d6 & 0xffff) - uint32_t(depth));
    c.a1 = o;
    // The view test takes a4 for its window: the box stays for the next pass.
    const uint32_t d0 = c.d0, a4 = c.a4;
    cedar_obj_on_screen();
    c.d0 = d0;
    c.a4 = a4;
    if (rd8(o + kObjVisible) == 0) return;
    if (depth == 0) break;
  }
  set_w(c.d0, 1);
}
