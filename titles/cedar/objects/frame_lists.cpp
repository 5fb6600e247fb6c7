/*
 * Steps the current object (a1) through a timed pattern list and turns a direction index into
 * facing, speed or displacement. The tick counts down and hands the next entry to the set routine
 * through a0, so both share the object's entry pointer and frame count. The by_dir forms only load
 * d0 and fall into the by_index forms.
 */
#include "titles/cedar/objects/frame_lists.h"

#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

const uint8_t cedar_facing_by_dir[16] = {160, 160, 160, 160, 160, 160, 160, 160, 96, 96, 96, 96, 96, 96, 96, 96};

namespace {

// The vector of index d0's low byte (the byte offset 4 x index taken
// modulo 256).
uint32_t Vector() {
  // The product wraps at 256: index 70 gives 280, so offset 24, the entry of index 6.
  return rd32(cedar_cpu.a1 + kObjDirVectors) + ((4 * (cedar_cpu.d0 & 0xff)) & 0xff);
}

void IndexIsDirection() { set_w(cedar_cpu.d0, rd8(cedar_cpu.a1 + kObjSide)); }

}  // namespace

void cedar_obj_frame_set() {
  const uint32_t o = cedar_cpu.a1, e = cedar_cpu.a0;
  wr8(o + kObjFramesLeft, rd8(e));
  wr8(o + kObjFrame, rd8(e + 1));
  wr32(o + kObjFrameEntry, e);
}

void cedar_obj_frame_tick() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  // The byte wraps, so a duration of 0 becomes 255 here and runs 256 ticks. Until the count
  // reaches 0, a0 is left untouched.
  const uint8_t left = uint8_t(rd8(o + kObjFramesLeft) - 1);
  wr8(o + kObjFramesLeft, left);
  if (left != 0) return;
  uint32_t e = rd32(o + kObjFrameEntry) + 2;
  if (rd8(e) & 0x80) e += rd32(e + 2);
  c.a0 = e;
  cedar_obj_frame_set();
}

void cedar_obj_frame_set_face() {
  cedar_obj_frame_set();
  cedar_obj_face_dir();
}

void cedar_obj_face_dir() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t facing = cedar_facing_by_dir[rd8(o + kObjSide) & 15];
  wr8(o + kObjFlags, (rd8(o + kObjFlags) & 0x0f) | facing);
  set_b(cedar_cpu.d1, facing);
}

void cedar_obj_face_player_side() {
  const uint32_t o = cedar_cpu.a1;
  const uint32_t px = rd16(cedar_wram(kWrPlayerX));
  set_w(cedar_cpu.d4, px);
  // Unlike cedar_obj_face_dir this replaces the whole byte, setting the low four bits too. Equal x
  // counts as right.
  wr8(o + kObjFlags, int16_t(px) < int16_t(rd16(o + kObjX + 2)) ? 0x6f : 0xaf);
}

void cedar_obj_speed_by_dir() {
  IndexIsDirection();
  cedar_obj_speed_by_index();
}

void cedar_obj_speed_by_index() {
  const uint32_t o = cedar_cpu.a1, v = Vector();
  wr16(o + kObjSpeedX, rd16(v));
  wr16(o + kObjSpeedY, rd16(v + 2));
  cedar_obj_accel_move();
}

void cedar_obj_step_by_dir() {
  IndexIsDirection();
  cedar_obj_step_by_index();
}

void cedar_obj_step_by_index() {
  const uint32_t o = cedar_cpu.a1, v = Vector();
  // The word is sign-extended, then scaled to 16.16: 128 becomes 0x8000, half a pixel.
  wr32(o + kObjX, rd32(o + kObjX) + uint32_t(int32_t(int16_t(rd16(v))) * 256));
  wr32(o + kObjY, rd32(o + kObjY) + uint32_t(int32_t(int16_t(rd16(v + 2))) * 256));
}
