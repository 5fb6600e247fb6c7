// Aiming and movement: the direction from an object to a point in 32
// steps, from the aim table of the program image, and the movers that add
// a step-table entry, or a speed after its acceleration, to the position.
// Speeds and steps are 8.8 words, positions 16.16 longs; the arithmetic
// wraps as the words and longs do.
#include "titles/alder/board/image_layout.h"
#include "titles/alder/players/players.h"

namespace {

// The entry of the object's direction in its step table (4 bytes each).
uint32_t StepEntryAt() { return rd32(cpu.a6 + kObjStepTable) + 4 * rd8(cpu.a6 + kObjDirection); }

void AddTo(uint32_t field, int32_t step) { wr32(cpu.a6 + field, rd32(cpu.a6 + field) + uint32_t(step * 256)); }

// speed (+speed_field) += or -= acceleration; the position moves by the new
// speed.
void Accelerate(uint32_t speed_field, uint32_t accel_field, uint32_t position, bool add) {
  const uint32_t accel = rd16(cpu.a6 + accel_field);
  const uint32_t speed = (rd16(cpu.a6 + speed_field) + (add ? accel : -accel)) & 0xffff;
  wr16(cpu.a6 + speed_field, speed);
  const uint32_t delta = uint32_t(sx16(speed) * 256);
  wr32(cpu.a6 + position, rd32(cpu.a6 + position) + (add ? delta : -delta));
  cpu.d0 = delta;
}

}  // namespace

// Differences beyond 511 on an axis would leave the table; the halved
// components are held to its 128 columns and rows.
void alder_aim_direction() {
  uint32_t d2 = 0, d3 = 0;
  uint32_t dx = (cpu.d0 - rd16(cpu.a6 + kObjXInt)) & 0xffff;
  if (dx & 0x8000) {
    dx = -dx & 0xffff;
    d3 ^= 0xffff;
  }
  uint32_t dy = (cpu.d1 - rd16(cpu.a6 + kObjYInt)) & 0xffff;
  if (dy & 0x8000) {
    dy = -dy & 0xffff;
    d2 = 16;
    d3 ^= 0xffff;
  }
  // Halving both keeps the direction; the x test halves at most twice and
  // then skips the y test.
  const auto halve = [&] { dx >>= 1, dy >>= 1; };
  const auto halve_low = [&] { dx = (dx >> 1) & 0xff, dy = (dy >> 1) & 0xff; };
  bool y_test = true;
  if (dx >= 128) {
    halve();
    if (dx >= 128) halve_low(), y_test = false;
  }
  if (y_test && dy >= 128) {
    halve();
    if (dy >= 128) halve_low();
  }
  if (dx > 127) dx = 127;
  if (dy > 127) dy = 127;
  const uint32_t index = dy * 128 + dx;
  const uint32_t table = image32(alder::kAimTableLong) - alder::kImageBase;
  const int32_t t = sx8(alder_program_image[table + index]);
  const uint32_t direction = uint32_t(d3 != 0 ? int32_t(d2) - t : int32_t(d2) + t) & 31;
  set_b(cpu.d0, direction);
  set_w(cpu.d1, index);
  cpu.d2 = d2;
  cpu.d3 = d3;
}

void alder_obj_move_dir() {
  const uint32_t e = StepEntryAt();
  AddTo(kObjX, sx16(rd16(e)));
  AddTo(kObjY, sx16(rd16(e + 2)));
  cpu.a0 = e + 2;
  cpu.d0 = uint32_t(sx16(rd16(e + 2)) * 256);
}

void alder_obj_move_dir_x() {
  const uint32_t e = StepEntryAt();
  AddTo(kObjX, sx16(rd16(e)));
  cpu.a0 = e + 2;
  cpu.d0 = uint32_t(sx16(rd16(e)) * 256);
}

bool alder_turn_toward(uint32_t aim) {
  const uint32_t direction = rd8(cpu.a6 + kObjDirection);
  if (aim == direction) return false;
  wr8(cpu.a6 + kObjDirection, (direction + (((aim - direction) & 31) < 16 ? 1 : 31)) & 31);
  return true;
}

void alder_obj_accel_x_add() { Accelerate(0x2a, 0x2e, kObjX, true); }
void alder_obj_accel_y_add() { Accelerate(0x28, 0x2c, kObjY, true); }
void alder_obj_accel_x_sub() { Accelerate(0x2a, 0x2e, kObjX, false); }
void alder_obj_accel_y_sub() { Accelerate(0x28, 0x2c, kObjY, false); }
