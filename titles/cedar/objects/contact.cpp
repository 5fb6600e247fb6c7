// The background contact modes (objects/contact.h).
#include "titles/cedar/objects/contact.h"

#include <cstdlib>

#include "shell/system/debug_print.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/boxes.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/probes.h"

namespace {

CedarCpuState& C() { return cedar_cpu; }
int32_t S16(uint32_t at) { return int16_t(rd16(at)); }
uint32_t Obj() { return cedar_cpu.a1; }
int16_t D1() { return int16_t(cedar_cpu.d1); }
int16_t Step() { return int16_t(rd16(cedar_wram(kWrContactStep))); }
int16_t StepNeg() { return int16_t(rd16(cedar_wram(kWrContactStepNeg))); }
uint32_t E2() { return rd8(cedar_cpu.a4 + 2); }
uint32_t E3() { return rd8(cedar_cpu.a4 + 3); }
uint32_t Swap(uint32_t r) { return r << 16 | r >> 16; }

// The probe point (x' + side x e3, r' + rows) into d0.
void At(int side, int32_t rows) {
  CedarCpuState& c = C();
  // For side -1 the product is negative; the unsigned sum and the mask wrap it within 16 bits, so
  // no borrow reaches the row half.
  const uint32_t x = ((c.d6 >> 16) + uint32_t(side * int32_t(E3()))) & 0xffff;
  const uint32_t r = ((c.d6 & 0xffff) + uint32_t(rows)) & 0xffff;
  c.d0 = x << 16 | r;
}

// The surface distance at d0 by the cell probes or the flag-byte probes,
// with the look-ahead where the first finds no surface; whether a shape
// was found at all.
bool Probe(bool flag8) {
  // Either way d1.w ends as the signed distance the callers steer by: positive when the point is
  // below the surface and must rise, 0 when it is flush, negative when it is above.
  const bool found = flag8 ? cedar_obj_flag8_probe() : cedar_bg_cell_probe();
  if (!found) {
    if (flag8) cedar_obj_flag8_probe2();
    else cedar_bg_cell_probe_next();
  }
  return found;
}
int16_t ProbeAt(int side, int32_t rows, bool flag8 = false) {
  At(side, rows);
  Probe(flag8);
  return D1();
}

// The contact routine when the object has one (+18 bit 4), else d0.w :=
// `otherwise`.
void Report(uint16_t otherwise) {
  CedarCpuState& c = C();
  const uint32_t o = Obj();
  // With the bit set `otherwise` is not written, so d0 stays as the routine or the preceding probe
  // left it.
  if (rd8(o + obj_control) & kCtlLanding) {
    if (const CedarRoutine r = cedar_obj_routine(obj_contact_offset)) {
      r();
      // The routine may select another object, so a1 is put back for the caller.
      c.a1 = o;
    }
    return;
  }
  set_w(c.d0, otherwise);
}

// One push of the leading foot out of a wall: toward -x (`back`) or +x;
// the registers in their normal halves. True while x speed is left.
bool Push(bool back) {
  CedarCpuState& c = C();
  const uint32_t o = Obj();
  const uint32_t px = c.d0 >> 16;
  // The distance is 1 to 4 pixels: from column 6, back moves 3 to column 3, the last of the
  // previous cell, and forward moves 2 to column 8, the first of the next.
  const int32_t n = int32_t(back ? (px & 3) + 1 : ((px & 3) ^ 3) + 1), d = back ? -n : n;
  c.d6 = (((c.d6 >> 16) + uint32_t(d)) & 0xffff) << 16 | (c.d6 & 0xffff);
  c.d0 = ((px + uint32_t(d)) & 0xffff) << 16 | (c.d0 & 0xffff);
  wr16(o + obj_x + 2, rd16(o + obj_x + 2) + uint32_t(d));
  const uint32_t speed = cedar_wram(kWrContactSpeedX);
  // Only the work RAM copy of the speed is spent, 256 per pixel; the object's own speed is
  // untouched. A copy of 0x280 pushed back 3 pixels becomes -0x80, so the result is false. This
  // keeps a wall from pushing the object much further than it moved.
  wr16(speed, rd16(speed) + uint32_t(d * 256));
  return back ? S16(speed) > 0 : S16(speed) < 0;
}

void StepY(int16_t d1) {
  set_w(C().d1, uint16_t(d1));
  cedar_contact_step_y();
}

// Walking on the ground toward the lead side (+1 right, -1 left).
void Walk(int lead) {
  // The lead foot is tested first, then the trailing one. A rise within the step height is
  // climbed, a higher one is a wall to be pushed out of, and only when both feet are above the
  // surface can the object step down or fall.
  CedarCpuState& c = C();
  const uint32_t o = Obj();
  const bool lead_back = lead > 0;  // the lead foot is pushed back to -x when walking right
  int16_t d1 = ProbeAt(lead, int32_t(E2()));
  if (d1 == 0) {
    set_w(c.d0, 0);
    return;
  }
  if (d1 > 0) {
    while (d1 > Step()) {
      if (!Push(lead_back)) return Report(1);
      // Push has already moved the column in d0 along with d6, so the point is not rebuilt.
      Probe(false);
      d1 = D1();
      if (d1 == 0) return Report(1);
      if (d1 < 0) break;
    }
    if (d1 > 0) return StepY(d1);
  }
  // The lead foot is above the surface: the trailing one.
  const int16_t d5 = d1;
  d1 = ProbeAt(-lead, int32_t(E2()));
  if (d1 == 0) {
    set_w(c.d0, 0);
    return;
  }
  if (d1 > 0) {
    while (d1 > Step()) {
      // With the speed running toward the lead side, this opposite push adds to the speed copy
      // instead of spending it. It therefore returns false at once: one column per call, ending
      // with d0.w 0 and no report.
      if (!Push(!lead_back)) {
        set_w(c.d0, 0);
        return;
      }
      Probe(false);
      d1 = D1();
      if (d1 == 0) return Report(1);
      if (d1 < 0) break;
    }
    if (d1 > 0) return StepY(d1);
  }
  // Both feet above the surface: down onto it, or a fall.
  d1 = d1 > d5 ? d1 : d5;
  // Both distances are negative here, so the larger is the shorter drop. With a step of 2, feet at
  // -1 and -6 step down 1 pixel, while -3 and -6 start a fall.
  if (d1 >= StepNeg()) return StepY(d1);
  wr8(o + obj_motion, rd8(o + obj_motion) | 2u);
  // The x speed must be saved before the loop clears it; cedar_contact_land restores it when
  // motion bit 0 is set.
  wr16(o + obj_saved_speed_x, rd16(o + obj_speed_x));
  for (uint32_t f : {obj_speed_x, obj_speed_y, obj_accel_x}) wr16(o + f, 0);
  wr16(o + obj_accel_y, uint16_t(-133));
  wr16(o + obj_contact_mode, kCedarContactFall);
}

void StopAll(uint32_t o) {
  for (uint32_t f : {obj_speed_x, obj_speed_y, obj_accel_x, obj_accel_y}) wr16(o + f, 0);
  wr8(o + obj_motion, rd8(o + obj_motion) & ~2u);
}

// The landing test's steps 1-5: false while still in the air (d0.w 0).
bool Settle(bool flag8) {
  // Raises the object until neither foot is below the surface. If both feet start above it,
  // nothing moves and the result is false.
  CedarCpuState& c = C();
  const uint32_t o = Obj();
  const int32_t e2 = int32_t(E2());
  int32_t raised = 0;
  int16_t d5;
  int16_t d1 = ProbeAt(1, e2, flag8);
  if (d1 >= 0) {
    d5 = d1;
  } else {
    d1 = ProbeAt(-1, e2, flag8);
    if (d1 < 0) {
      set_w(c.d0, 0);
      return false;
    }
    StepY(d1);
    raised += std::abs(d1);
    d5 = 0;
    d1 = ProbeAt(1, e2, flag8);
    if (d1 >= 0) d5 = d1;
  }
  for (;;) {
    d1 = ProbeAt(-1, e2, flag8);
    // d5 holds the right foot's distance, floored at 0, so the maximum is never negative and the
    // loop can only raise. With right 3 and left 5 over flat cells the object rises 5; the next
    // pass reads -2 and 0 and ends.
    d1 = d1 > d5 ? d1 : d5;
    if (d1 == 0) return true;
    StepY(d1);
    raised += std::abs(d1);
    if (raised > kCedarLandBound) {
      DebugPrint("cedar contact: the object at 0x%08x found no surface in %d pixels of landing; left there\n",
                 unsigned(o), kCedarLandBound);
      set_w(c.d0, 0);
      return false;
    }
    d5 = 0;
    d1 = ProbeAt(1, e2, flag8);
    if (d1 >= 0) d5 = d1;
  }
}

// In the air toward the lead side: walls stop the x motion.
void Air(int lead) {
  CedarCpuState& c = C();
  const uint32_t o = Obj();
  const bool back = lead > 0;
  const int32_t speed_y = S16(o + obj_speed_y);
  if (speed_y == 0) {
    set_w(c.d0, 0);
    return;
  }
  // Rows grow downward while y grows upward, so a rising object probes its lead bottom corner and
  // a falling one its lead top corner.
  const int32_t rows = speed_y > 0 ? int32_t(E2()) : -int32_t(E2());
  At(lead, rows);
  bool shape = cedar_obj_flag8_probe();
  if (speed_y > 0 && !shape) {
    set_w(c.d0, 0);
    return;
  }
  if (shape) {
    while (Push(back)) {
      At(lead, rows);
      if (!cedar_obj_flag8_probe()) break;
    }
  }
  if (speed_y > 0) {
    // While rising, the wall cancels the x motion only when the next acceleration step turns the
    // climb into a fall: 100 - 133 is below 0, 200 - 133 is not. Until then the x speed is kept,
    // so the object can still clear the edge.
    if (speed_y + S16(o + obj_accel_y) < 0) {
      wr16(o + obj_speed_x, 0);
      wr16(o + obj_accel_x, 0);
    }
    set_w(c.d0, 1);
    return;
  }
  if (shape) {
    wr16(o + obj_speed_x, 0);
    wr16(o + obj_accel_x, 0);
  }
  cedar_contact_land();
}

}  // namespace

void cedar_contact_point(int side, int32_t rows) { At(side, rows); }
int16_t cedar_contact_probe_at(int side, int32_t rows) { return ProbeAt(side, rows); }
bool cedar_contact_push(bool back) { return Push(back); }

// Must run before a mode, since the modes read the step words and Push spends the speed copy.
void cedar_contact_prepare(uint16_t speed_x, uint16_t speed_y) {
  wr16(cedar_wram(kWrContactSpeedY), speed_y);
  wr16(cedar_wram(kWrContactSpeedX), speed_x);
  uint32_t p = uint32_t(std::abs(int32_t(int16_t(speed_x)))) >> 8;
  if (p > 0) --p;
  // The step is even, from 2 to 64: speed 0x0300 gives p 2 and step 2, speed 0x0500 gives p 4 and
  // step 4.
  const uint16_t step = uint16_t(2 * ((p >> 2) + 1));
  wr16(cedar_wram(kWrContactStep), step);
  wr16(cedar_wram(kWrContactStepNeg), uint16_t(-step));
}

void cedar_contact_step_y() {
  CedarCpuState& c = C();
  const uint32_t o = Obj();
  wr16(o + obj_y + 2, rd16(o + obj_y + 2) + c.d1);
  // y takes d1 before the negation because rows run the other way: d1 = 4 adds 4 to y and takes 4
  // from both rows. d1 is left negated, so a caller that needs the distance keeps its own copy.
  set_w(c.d1, 0u - c.d1);
  set_w(c.d6, c.d6 + c.d1);
  set_w(c.d0, c.d0 + c.d1);
}

bool cedar_contact_push_back() {
  const bool left = Push(true);
  C().d0 = Swap(C().d0);
  C().d6 = Swap(C().d6);
  return left;
}

bool cedar_contact_push_fwd() {
  const bool left = Push(false);
  C().d0 = Swap(C().d0);
  C().d6 = Swap(C().d6);
  return left;
}

void cedar_contact_walk_right() { Walk(1); }
void cedar_contact_walk_left() { Walk(-1); }
void cedar_contact_air_right() { Air(1); }
void cedar_contact_air_left() { Air(-1); }

void cedar_contact_fall() {
  if (S16(Obj() + obj_speed_y) >= 0) {
    set_w(C().d0, 0);
    return;
  }
  cedar_contact_land();
}

void cedar_contact_land() {
  if (!Settle(false)) return;
  const uint32_t o = Obj();
  C().d0 = 0;
  // The stop has to precede the restore below, or it would wipe the saved speed again.
  StopAll(o);
  if (rd8(o + obj_motion) & 1) {
    const int32_t saved = S16(o + obj_saved_speed_x);
    wr16(o + obj_speed_x, uint16_t(saved));
    wr16(o + obj_contact_mode, saved >= 0 ? kCedarContactWalkRight : kCedarContactWalkLeft);
    set_w(C().d0, 1);
    return;
  }
  Report(1);
}

void cedar_contact_land_b() {
  if (S16(Obj() + obj_speed_y) >= 0) {
    set_w(C().d0, 0);
    return;
  }
  if (!Settle(true)) return;
  C().d0 = 0;
  StopAll(Obj());
  Report(1);
}

void cedar_contact_side() {
  const uint32_t o = Obj();
  At(S16(o + obj_speed_x) >= 0 ? 1 : -1, 0);
  if (!cedar_obj_flag8_probe() || D1() < 0) {
    set_w(C().d0, 0);
    return;
  }
  // Passing 0 means an object without a contact routine gets the same d0.w as for no hit; only the
  // routine learns of the block.
  Report(0);
}

void cedar_obj_jump_by_word() {
  CedarCpuState& c = C();
  const uint32_t o = Obj();
  cedar_obj_box_origin();
  cedar_contact_prepare(uint16_t(rd16(o + obj_speed_x)), uint16_t(rd16(o + obj_speed_y)));
  // An unknown mode thus returns 0 after its diagnostic.
  c.d0 = 0;
  switch (rd16(o + obj_contact_mode)) {
    case kCedarContactWalkRight: return cedar_contact_walk_right();
    case kCedarContactWalkLeft: return cedar_contact_walk_left();
    case kCedarContactFall: return cedar_contact_fall();
    case kCedarContactAirRight: return cedar_contact_air_right();
    case kCedarContactAirLeft: return cedar_contact_air_left();
    case kCedarContactLand: return cedar_contact_land();
    case kCedarContactLandB: return cedar_contact_land_b();
    case kCedarContactSide: return cedar_contact_side();
    default:
      DebugPrint("cedar_obj_jump_by_word: mode %u of the object at 0x%08x names no contact routine\n",
                 unsigned(rd16(o + obj_contact_mode)), unsigned(o));
  }
}

void cedar_clear_d0() { set_w(C().d0, 0); }

void cedar_obj_wall_check() {
  CedarCpuState& c = C();
  cedar_obj_box_origin();
  for (int side : {1, -1}) {
    if (ProbeAt(side, 0, true) >= 0) {
      set_w(c.d0, 1);
      return;
    }
  }
  c.d0 = 0;
}

void cedar_obj_edge_probe() {
  CedarCpuState& c = C();
  const uint32_t o = Obj();
  if (rd8(o + obj_motion) & 2) {
    c.d1 = 0;
    return;
  }
  cedar_obj_box_origin();
  const int32_t e2 = int32_t(E2());
  const int16_t left = ProbeAt(-1, e2), right = ProbeAt(1, e2);
  const bool stands_right = right >= 0;
  if (stands_right ? left > 0 : left < 0) {
    c.d1 = 0;
    return;
  }
  // d5 is read only now, so the box setup and both probes must leave it intact. Motion bit 6
  // reverses it: 8 becomes -8.
  int32_t ahead = int16_t(c.d5);
  if (rd8(o + obj_motion) & 0x40) ahead = -ahead;
  c.d6 = (((c.d6 >> 16) + uint32_t(ahead)) & 0xffff) << 16 | (c.d6 & 0xffff);
  ProbeAt(stands_right ? 1 : -1, e2);
}

uint32_t cedar_obj_ahead_probe() {
  const uint32_t o = Obj();
  // Only the probe centre in d6 is moved ahead; the object stays where it is. The shift rounds
  // down, so speed 0x80 looks 0 pixels ahead and -0x80 looks 1 pixel to the left.
  cedar_obj_box_origin();
  // The lead foot, one frame's whole pixels of x speed ahead.
  const int32_t s = S16(o + obj_speed_x) >> 8;
  C().d6 = (((C().d6 >> 16) + uint32_t(s)) & 0xffff) << 16 | (C().d6 & 0xffff);
  const int16_t d1 = ProbeAt(s >= 0 ? 1 : -1, int32_t(E2()), true);
  return d1 >= 0 && d1 <= 4 ? 1 : 0;
}
