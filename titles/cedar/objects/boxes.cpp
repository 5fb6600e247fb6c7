/*
 * Places an object's boxes in the map or the world and tests its position against the view windows
 * of its size class. The object comes in a1; the box routines leave the box entry in a4 and the
 * centre in d6, x in the high half. The visibility routines load a window into a4 and test it
 * through d1, so a caller that still needs a box there must save a4 first.
 */
#include "titles/cedar/objects/boxes.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace {

// The first (k 0) or second window of the object's size class into a4;
// false, with a diagnostic, for a class past the table's 100 rows.
bool Window(int k) {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t cls = rd8(o + kObjSize);
  if (cls >= kCedarSizeClasses) {
    DebugPrint("cedar view window: the object at 0x%08x has size class %u, outside the table\n", unsigned(o),
               unsigned(cls));
    return false;
  }
  cedar_cpu.a4 = Addr(cedar_size_windows[cls] + 4 * k);
  return true;
}

bool Inside(int k) {
  if (!Window(k)) return false;
  cedar_obj_window_test();
  return (cedar_cpu.d1 & 1) != 0;
}

uint32_t Offset(int8_t offset, bool negate) { return uint32_t(negate ? -int32_t(offset) : int32_t(offset)); }

}  // namespace

void cedar_obj_box_origin() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  const int8_t* e = cedar_probe_boxes[rd8(o + kObjBoxKind)].data();
  const uint8_t flags = rd8(o + kObjFlags);
  c.a4 = Addr(e);
  // Positions wrap at 1024: x 1020 with an offset of 10 and bit 6 set gives 6.
  const uint32_t x = (rd16(o + kObjX + 2) + Offset(e[1], !(flags & 0x40))) & 0x3ff;
  const uint32_t dy = Offset(e[0], !(flags & 0x20));
  const uint32_t y = (rd16(o + kObjY + 2) + dy) & 0x3ff;
  // The low half holds y mirrored for the map lookups: 100 becomes 924, and 0 stays 0.
  c.d6 = x << 16 | ((0u - y) & 0x3ff);
  c.d0 = dy;
}

void cedar_obj_box_origin2() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  const int8_t* e = cedar_second_boxes[rd8(o + kObjBox)].data();
  const uint8_t flags = rd8(o + kObjFlags);
  c.a4 = Addr(e);
  // Here a set flag bit negates the offset, the reverse of the probe box, and y is not mirrored.
  const uint32_t x = (rd16(o + kObjX + 2) + Offset(e[1], flags & 0x80)) & 0xffff;
  const uint32_t y = (rd16(o + kObjY + 2) + Offset(e[0], flags & 0x10)) & 0xffff;
  c.d6 = x << 16 | y;
}

namespace {
// The centre of the box at a4 (its y offset, then its x offset).
void HitBoxCenter(uint32_t skip) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  const uint8_t flags = rd8(o + kObjFlags);
  c.a4 = Addr(cedar_hit_boxes[rd8(o + kObjHitBox)]) + skip;
  // The x offset is negated when bit 7 is clear, but the y offset when bit 4 is set.
  const uint32_t x = rd16(o + kObjX + 2) + Offset(int8_t(rd8(c.a4 + 1)), !(flags & 0x80));
  const uint32_t y = rd16(o + kObjY + 2) + Offset(int8_t(rd8(c.a4)), flags & 0x10);
  c.d6 = (x & 0xffff) << 16 | (y & 0xffff);
}
}  // namespace

void cedar_obj_hitbox_center() { HitBoxCenter(0); }
void cedar_obj_hitbox_center2() { HitBoxCenter(3); }

void cedar_obj_window_test() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1, w = c.a4;
  const uint32_t dx = (rd16(o + kObjX + 2) - rd16(cedar_wram(kWrCameraX + 2)) + rd16(w)) & 0xffff;
  c.d2 = (rd16(o + kObjY + 2) - rd16(cedar_wram(kWrCameraY + 2)) + rd16(w + 4)) & 0xffff;
  // One unsigned comparison covers both edges: with a margin of 96, an object 97 left of the
  // camera gives 65535 and fails a limit of 576.
  c.d1 = dx <= rd16(w + 2) && c.d2 <= rd16(w + 6) ? 1 : 0;
}

void cedar_obj_on_screen() { wr8(cedar_cpu.a1 + kObjVisible, Inside(0) ? 1 : 0); }

void cedar_obj_on_screen2() { set_b(cedar_cpu.d0, Inside(1) ? 1 : 0); }
