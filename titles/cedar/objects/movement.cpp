// Movement and direction helpers (objects/movement.h).
#include "titles/cedar/objects/movement.h"

#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace {

// Sign extension keeps negative speeds and positions negative in the 32-bit sums and compares.
int32_t S16(uint32_t at) { return int16_t(rd16(at)); }
uint32_t ScrollX() { return rd16(cedar_wram(kWrCameraX + 2)); }
uint32_t ScrollY() { return rd16(cedar_wram(kWrCameraY + 2)); }

void SpeedsFrom(uint32_t entry) {
  const uint32_t o = cedar_cpu.a1;
  wr16(o + obj_speed_x, rd16(entry));
  wr16(o + obj_speed_y, rd16(entry + 2));
}

}  // namespace

// 32-bit adds on the 16.16 positions, y first: the fraction carries into
// the whole pixels.
void cedar_obj_move() {
  const uint32_t o = cedar_cpu.a1;
  // A speed of 0x180 adds 0x18000, one and a half pixels; a negative one borrows from the whole
  // pixels through the unsigned wrap.
  wr32(o + obj_y, rd32(o + obj_y) + uint32_t(S16(o + obj_speed_y) * 256));
  wr32(o + obj_x, rd32(o + obj_x) + uint32_t(S16(o + obj_speed_x) * 256));
}

// A zero acceleration leaves its speed alone; any other wraps it at 16
// bits.
void cedar_obj_accel_move() {
  const uint32_t o = cedar_cpu.a1;
  if (const uint16_t a = rd16(o + obj_accel_x); a != 0) wr16(o + obj_speed_x, rd16(o + obj_speed_x) + a);
  if (const uint16_t a = rd16(o + obj_accel_y); a != 0) wr16(o + obj_speed_y, rd16(o + obj_speed_y) + a);
  cedar_obj_move();
}

void cedar_obj_dir_speed() {
  const uint32_t o = cedar_cpu.a1;
  // The direction is not masked, so it has to lie within the table.
  SpeedsFrom(rd32(o + obj_dir_speeds) + 4u * rd8(o + obj_direction));
}

void cedar_obj_index_speed() {
  const uint32_t o = cedar_cpu.a1;
  // The offset reaches 1020 for index 255; it does not wrap at 256 as in cedar_obj_step_by_index.
  SpeedsFrom(rd32(o + obj_dir_speeds) + 4u * (cedar_cpu.d0 & 0xff));
}

void cedar_speed_from_entry() {
  CedarCpuState& c = cedar_cpu;
  // The offset is cut to 16 bits and added unsigned: index 0x4001 gives 4, and 0xffff moves a0
  // forward by 65532, not back by 4.
  set_w(c.d0, (c.d0 * 4) & 0xffff);
  c.a0 += c.d0 & 0xffff;
  wr16(c.a1 + obj_speed_x, rd16(c.a0));
  c.a0 += 2;
  wr16(c.a1 + obj_speed_y, rd16(c.a0));
}

// Reads the object in a0, not a1, so a caller can ask about another object. One at rest gives 2
// and so counts as vertical.
void cedar_obj_motion_dir() {
  CedarCpuState& c = cedar_cpu;
  const int32_t sx = S16(c.a0 + obj_speed_x);
  if (sx != 0) set_b(c.d2, sx < 0 ? 3 : 1);
  else set_b(c.d2, S16(c.a0 + obj_speed_y) < 0 ? 0 : 2);
}

void cedar_obj_dodge_pool_f() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1, a0 = c.a0;
  const int32_t x = S16(o + obj_x + 2), y = S16(o + obj_y + 2);
  const uint32_t ux = rd16(o + obj_x + 2);
  for (uint32_t k = 0; k < kCedarPoolFCount; ++k) {
    const uint32_t f = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * k);
    if (!(rd8(f + obj_state) & 1) || !(rd8(f + obj_hit_flags) & 2)) continue;
    // cedar_obj_motion_dir takes its object in a0, so the caller's a0 is put back on both ways
    // out; d2 stays changed.
    c.a0 = f;
    cedar_obj_motion_dir();
    const int32_t dx = int16_t(x - S16(f + obj_x + 2)), dy = int16_t(y - S16(f + obj_y + 2));
    uint8_t dir;
    // A horizontal mover is dodged vertically, on the side the object already is: dy of -5 gives
    // 2, further down, and exactly level gives 0, up.
    if (c.d2 & 1) {
      if (dx < -80 || dx > 80 || dy < -27 || dy > 27) continue;
      dir = dy < 0 ? 2 : 0;
    } else {
      // With scroll x 1000, an object at 1050 and dx -5 would go left, but 1050 is below 1064, so
      // it goes right.
      if (dy < -80 || dy > 80 || dx < -32 || dx > 32) continue;
      // Away from the shot's path, but back toward the middle near an edge.
      if (dx < 0) dir = ux < ScrollX() + 64 ? 1 : 3;
      else dir = ux > ScrollX() + 320 ? 3 : 1;
    }
    wr8(o + obj_direction, dir);
    c.a0 = a0;
    c.d0 = 1;
    return;
  }
  c.a0 = a0;
  c.d0 = 0;
}

void cedar_obj_screen_return_dir() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  // One unsigned compare covers both sides. 60 pixels left of the scroll position gives -12, or
  // 65524 unsigned, which is outside; read as signed it is below 480, so the way back is right. At
  // 500 it is 548, so left. x comes first, so an object outside on both axes returns along x.
  const uint16_t d = uint16_t(rd16(o + obj_x + 2) - ScrollX() + 48);
  if (d > 480) {
    wr8(o + obj_direction, int16_t(d) < 480 ? 1 : 3);
    c.d0 = 1;
    return;
  }
  const uint16_t e = uint16_t(rd16(o + obj_y + 2) - ScrollY() - 32);
  if (e <= 192) {
    c.d0 = 0;
    return;
  }
  wr8(o + obj_direction, int16_t(e) < 192 ? 0 : 2);
  c.d0 = 1;
}

void cedar_obj_outside_band() {
  const uint32_t o = cedar_cpu.a1;
  const bool horizontal = rd8(o + obj_direction) & 1;
  const uint16_t v = horizontal ? uint16_t(rd16(o + obj_x + 2) - ScrollX() - 48)
                                : uint16_t(rd16(o + obj_y + 2) - ScrollY() - 32);
  // Below the band the difference wraps to a large value, so the single compare catches both ends.
  // Only the axis of travel is tested.
  cedar_cpu.d0 = v > (horizontal ? 288 : 192) ? 1 : 0;
}

void cedar_obj_face_player_x() {
  const uint32_t o = cedar_cpu.a1;
  wr8(o + obj_direction, S16(cedar_wram(kWrPlayerX)) < S16(o + obj_x + 2) ? 3 : 1);
}
