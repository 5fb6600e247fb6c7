/*
 * Moves objects along step tables, advances frame lists, turns a point into a 256-part direction,
 * draws random bytes and writes tile strips to the second plane. Arguments and results travel in
 * the shared registers of cedar_cpu, with a1 naming the object, so callers load a0, d0 or d1 first
 * where a routine takes them. The step functions are constant rows over one Step, and both object
 * direction calls end in cedar_dir_from_to. The strip drawers work out a start cell and leave the
 * writing to cedar_strip_write.
 */
#include "titles/cedar/objects/services.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"

// ---- Step tables ---------------------------------------------------------------------

namespace {

// What a member of the family differs in.
enum class Index { kByte69, kArgument };
enum class Left { kYStep, kTable, kEntry };
struct StepMember {
  Index index;
  uint32_t x_to, y_to;  // fields the steps go to; kNone for none
  Left left;
};
constexpr uint32_t kNone = 0xffff;

void AddTo(uint32_t field, uint32_t scaled) {
  if (field == kNone) return;
  const uint32_t at = cedar_cpu.a1 + field;
  wr32(at, rd32(at) + scaled);
}

void Step(const StepMember& m) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  if (m.index == Index::kByte69) set_w(c.d0, rd8(o + kObjSide));
  // Only the low word is scaled, and it is sign-extended below: an index of 0xffff becomes 0xfffc
  // and reads the entry four bytes before the table.
  set_w(c.d0, 4 * c.d0);
  const uint32_t table = rd32(o + kObjScript);
  const uint32_t entry = table + uint32_t(int32_t(int16_t(c.d0 & 0xffff)));
  // Widens a 1/256-pixel step to the 16.16 fields: 384 becomes 0x18000, one and a half pixels, and
  // -128 becomes 0xffff8000, half a pixel back.
  c.d1 = uint32_t(int32_t(int16_t(rd16(entry))) * 256);
  c.d2 = uint32_t(int32_t(int16_t(rd16(entry + 2))) * 256);
  AddTo(m.x_to, c.d1);
  AddTo(m.y_to, c.d2);
  c.a0 = m.left == Left::kYStep ? entry + 2 : m.left == Left::kTable ? table : entry;
}

constexpr StepMember kOffset = {Index::kByte69, kObjX, kObjY, Left::kYStep};
constexpr StepMember kOffsetAt = {Index::kArgument, kObjX, kObjY, Left::kYStep};
constexpr StepMember kXAt = {Index::kArgument, kObjX, kNone, Left::kTable};
constexpr StepMember kYAt = {Index::kArgument, kNone, kObjY, Left::kTable};
constexpr StepMember kSpeed = {Index::kByte69, kObjAnchorX, kObjAnchorY, Left::kYStep};
constexpr StepMember kSpeedAt = {Index::kArgument, kObjAnchorX, kObjAnchorY, Left::kYStep};
constexpr StepMember kSpeedXAt = {Index::kArgument, kObjAnchorX, kNone, Left::kEntry};
constexpr StepMember kSpeedYAt = {Index::kArgument, kNone, kObjAnchorY, Left::kEntry};

}  // namespace

void cedar_obj_add_offset() { Step(kOffset); }
void cedar_obj_add_offset_at() { Step(kOffsetAt); }
void cedar_obj_add_x_at() { Step(kXAt); }
void cedar_obj_add_y_at() { Step(kYAt); }
void cedar_obj_add_speed() { Step(kSpeed); }
void cedar_obj_add_speed_at() { Step(kSpeedAt); }
void cedar_obj_add_speed_x_at() { Step(kSpeedXAt); }
void cedar_obj_add_speed_y_at() { Step(kSpeedYAt); }

// ---- Frame lists -----------------------------------------------------------------------

void cedar_anim_load_frame() {
  const uint32_t o = cedar_cpu.a1, e = cedar_cpu.a0;
  wr8(o + kObjTimer, rd8(e));
  wr8(o + kObjFrame, rd8(e + 1));
  wr32(o + kObjFrameList, e);
}

void cedar_anim_tick() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  // The byte wraps, so a duration of 1 ends at the next tick while 0 lasts 256 ticks.
  const uint8_t timer = uint8_t(rd8(o + kObjTimer) - 1);
  wr8(o + kObjTimer, timer);
  if (timer != 0) return;
  uint32_t e = rd32(o + kObjFrameList) + 2;
  // The addition wraps, so a jump at 0x1008 with offset -8 leads back to 0x1000. The target is
  // loaded untested and must be an ordinary entry.
  if (rd8(e) & 0x80) e += rd32(e + 2);
  c.a0 = e;
  cedar_anim_load_frame();
}

// ---- Directions ------------------------------------------------------------------------

namespace {

void DirToPoint(uint32_t tx, uint32_t ty) {
  const uint32_t o = cedar_cpu.a1;
  cedar_dir_from_to(rd16(o + kObjAnchorX + 2), rd16(o + kObjAnchorY + 2), tx, ty);
}

}  // namespace

void cedar_dir_from_to(uint32_t ax, uint32_t ay, uint32_t tx, uint32_t ty) {
  CedarCpuState& c = cedar_cpu;
  ax &= 0xffff;
  ay &= 0xffff;
  tx &= 0xffff;
  ty &= 0xffff;
  if (ty == ay) {
    // A point equal to the start also ends here, with 64 and d0.w = 0; d2 and d3 keep their old
    // values.
    c.d6 = tx >= ax ? 64 : 192;
    set_w(c.d0, tx - ax);
    return;
  }
  const bool above = ty < ay;
  const uint32_t dy = above ? ay - ty : ty - ay;
  c.d3 = dy;
  if (tx == ax) {
    c.d6 = above ? 128 : 0;
    return;
  }
  const bool left = tx < ax;
  const uint32_t dx = left ? ax - tx : tx - ax;
  c.d2 = dx;
  const uint32_t side = 2 * uint32_t(left) + uint32_t(above);
  if (dx == dy) {
    c.d6 = kCedarDirDiagonal[side];
    return;
  }
  const bool xmajor = dy < dx;
  const uint32_t larger = xmajor ? dx : dy, smaller = xmajor ? dy : dx;
  // The differences are unequal and not 0, so the ratio is below 1 and the step within 0-31: 10
  // against 20 gives 0x8000 >> 11 = 16.
  const uint32_t step = ((smaller << 16) / larger) >> 11;
  const uint8_t t = kCedarDirOctant[4 * uint32_t(xmajor) + side];
  // Bit 0 of the table byte picks the sign, the rest is the base: a byte of 65 with step 16 would
  // give 48, and base 0 less 16 wraps to 240.
  c.d6 = uint8_t((t & 0xfe) + ((t & 1) ? -int32_t(step) : int32_t(step)));
}

void cedar_obj_dir_to_point_b() { DirToPoint(cedar_cpu.d0, cedar_cpu.d1); }

void cedar_obj_dir_to_player_b() {
  set_w(cedar_cpu.d0, rd16(cedar_wram(kWrPlayerX)));
  set_w(cedar_cpu.d1, rd16(cedar_wram(kWrPlayerY)));
  DirToPoint(cedar_cpu.d0, cedar_cpu.d1);
}

// ---- Random ----------------------------------------------------------------------------

void cedar_rand_next() {
  if (rd8(cedar_wram(kWrRandReady)) == 0) {
    wr16(cedar_wram(kWrRandState), kCedarRandSeed);
    wr8(cedar_wram(kWrRandReady), 2);
  }
  const uint32_t s = rd16(cedar_wram(kWrRandState));
  const uint32_t bit9 = (s >> 9) & 1;
  wr8(cedar_wram(kWrRandFeedback), 2 * bit9);
  // Old bits 1 and 9 make the new bit 15: 0x0002 becomes 0x8001 and draws 1. A state of 0 would
  // repeat for ever, so the seed must not be 0.
  const uint32_t next = (s >> 1) | ((((s >> 1) & 1) ^ bit9) << 15);
  wr16(cedar_wram(kWrRandState), next);
  cedar_cpu.d0 = next & 0xff;
}

// ---- Strips ----------------------------------------------------------------------------

namespace {

constexpr uint32_t kPlane2 = 0x1ec000, kPlaneBytes = 0x4000;

uint32_t CellOffset(uint32_t x, uint32_t y) {
  // Four bands of 4096 bytes, each 64 columns of 16 four-byte cells: x 40, y 300 gives 4096 + 2 *
  // 64 + 2 * 4 = 4232.
  return ((y >> 8) & 3) * 4096 + ((x >> 4) & 63) * 64 + ((y >> 4) & 15) * 4;
}

void Cell(uint32_t offset, uint16_t code, uint16_t attribute) {
  // The lower cell of a strip whose upper cell is the plane's last lies
  // past the plane: it is not written.
  if (offset + 4 > kPlaneBytes) return;
  const uint32_t at = cedar_image_addr(kPlane2 + offset);
  wr16(at, code);
  wr16(at + 2, (rd16(at + 2) & 0xff9f) | attribute);
}

void Strip(uint32_t x, uint32_t columns, uint32_t strip) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t y = (rd16(cedar_wram(kWrScroll2Y)) + 208) & 1023;
  c.d0 = CellOffset(x, y);
  c.d1 = c.d0 & 0xf000;
  c.d2 = columns;
  c.a0 = strip;
  cedar_strip_write();
}

}  // namespace

void cedar_strip_write() {
  const CedarCpuState& c = cedar_cpu;
  uint32_t offset = c.d0;
  const uint32_t band = c.d1;
  const uint32_t strip = c.a0;
  const uint16_t attribute = uint16_t(rd16(strip));
  for (uint32_t k = 0; k < c.d2; ++k) {
    const uint32_t words = strip + 2 + 4 * k;
    Cell(offset, uint16_t(rd16(words)), attribute);
    Cell(offset + 4, uint16_t(rd16(words + 2)), attribute);
    // Wraps inside the band: in band 4096, offset 8136 in the last column goes on at 4104 in the
    // first.
    offset = ((offset + 64) & 4095) + band;
  }
}

void cedar_strip_draw_obj() {
  if (rd8(cedar_wram(kWrStripOff)) != 0) return;
  const uint32_t o = cedar_cpu.a1;
  // The stored count is one less than the columns drawn, so 0 still draws one.
  Strip(uint32_t(rd16(o + kObjX + 2) - rd16(o + kObjStripX)) & 0xffff, rd16(o + kObjStripColumns) + 1u,
        rd32(o + kObjStripData));
}

void cedar_strip_draw_full() { Strip(0, kCedarStripFullColumns, Addr(cedar_strip_data_full)); }
