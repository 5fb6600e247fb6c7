// Spawn helpers and small library routines: the effects, items and thrown
// things put into pool C, the command-queue push and the input helpers.
#include "titles/birch/objects/object_library.h"

namespace {

using namespace birch;
using namespace birch::obj;

constexpr uint32_t kGravityUsual = 0xFFFFB400;  // -0.296875 a frame

uint32_t A5() { return BirchA5(); }

// A pool C record of `type` with status 3, or 0 when the pool is empty.
uint32_t Take(uint32_t type) {
  const uint32_t a0 = cpu.a0;
  birch_obj_alloc_c();
  cpu.a0 = a0;
  if (cpu.d0 != 0) return 0;
  const uint32_t r = cpu.a1;
  wr8(r + kStatus, 3);
  wr8(r + kType, type);
  return r;
}

// X and Z (less `dz`) of `from`, height 0.
void Stand(uint32_t r, uint32_t from, uint32_t dz) {
  wr16(r + kXi, rd16(from + kXi));
  wr16(r + kZi, rd16(from + kZi) - dz);
  wr16(r + kYi, 0);
}

uint32_t Type13(uint32_t variant, uint32_t dz, uint32_t vx, uint32_t vz, uint32_t timer) {
  const uint32_t o = cpu.a0;
  const uint32_t r = Take(13);
  if (r == 0) return 0;
  wr8(r + kVariant, variant);
  Stand(r, o, dz);
  wr32(r + kVx, vx);
  wr32(r + kVz, vz);
  wr8(r + kTimer, timer);
  return r;
}

// An item dropped or thrown from a0: type and variant from d1.
uint32_t Falling(uint32_t subvariant, uint32_t vx, uint32_t vz) {
  const uint32_t o = cpu.a0;
  const uint32_t r = Take((cpu.d1 >> 8) & 0xFF);
  if (r == 0) return 0;
  wr8(r + kVariant, cpu.d1 & 0xFF);
  wr8(r + kSubvariant, subvariant);
  wr16(r + kXi, rd16(o + kXi));
  wr16(r + kYi, rd16(o + kYi));
  wr16(r + kZi, rd16(o + kZi));
  wr32(r + kVx, vx);
  wr32(r + kVy, 0);
  wr32(r + kVz, vz);
  wr32(r + kGravity, kGravityUsual);
  return r;
}

uint32_t Pressed(uint32_t player, bool edge) {
  const uint32_t at = A5() + kPlayerInputs + 2 * player;
  const uint32_t bits = edge ? rd8(at) & ~rd8(at + 1) : rd8(at);
  return bits & 0x30;
}

}  // namespace

void birch_spawn_type13() {
  const uint32_t o = cpu.a0;
  const uint32_t r = Take(13);
  if (r == 0) return;
  wr8(r + kVariant, 0);
  Stand(r, o, 2);
  wr8(r + kFacing, rd8(o + kFacing));
  wr8(r + kTimer, 30);
}

void birch_spawn_type13_moving() { Type13(2, 1, 0x00016000, 0, 24); }

void birch_spawn_pair() {
  if (Type13(1, 1, 0x00016000, 0xFFFF8000, 26) == 0) return;
  Type13(1, 1, 0x00016000, 0x00008000, 26);
}

void birch_spawn_type24_burst() {
  const uint32_t o = cpu.a0;
  for (uint32_t sub = 7; sub-- > 0;) {
    const uint32_t r = Take(24);
    if (r == 0) return;
    wr8(r + kSubvariant, sub);
    wr8(r + kVariant, 0);
    wr16(r + kXi, rd16(o + kXi));
    wr16(r + kZi, rd16(o + kZi));
    wr8(r + kFacing, rd8(o + kFacing));
  }
}

void birch_spawn_sparkle() {
  const uint32_t o = cpu.a0;
  const uint32_t r = Take(14);
  if (r != 0) Stand(r, o, 1);
}

void birch_spawn_score_popup_at() {
  const uint32_t a3 = cpu.a3;
  if (rd8(a3 + kPoolId) != kPoolIdPlayer) return;
  const uint32_t r = Take(15);
  if (r == 0) return;
  wr8(r + kVisible, 1);
  wr8(r + kVariant, (cpu.d1 & 0xFFFF) / 4);
  Stand(r, a3, 2);
  wr8(r + kFacing, 0);
}

void birch_spawn_drop() {
  const uint32_t r = Falling(0, 0, 0);
  if (r == 0) return;
  // Inside the screen, where a player can reach it.
  const int32_t scroll = sx16(rd16(A5() + kCameraX)), x = sx16(rd16(r + kXi));
  if (x <= scroll + 32) wr16(r + kXi, uint32_t(scroll + 32));
  else if (x > scroll + 352) wr16(r + kXi, uint32_t(scroll + 352));
}

void birch_spawn_thrown() {
  const uint32_t r = Falling(1, cpu.d2, cpu.d3);
  if (r != 0) wr8(r + kWork47, 6);
  cpu.d0 = r != 0 ? 1 : 0;
  cpu.result = int32_t(cpu.d0);
}

void birch_cmd_queue_push() {
  const uint32_t a5 = A5();
  const uint32_t at = rd16(a5 + kCmdWrite) & 0x3E;
  // No room test: an entry the system task has not read yet is lost.
  if (rd16(a5 + kCmdQueue + at) != 0xFFFF) ++birch_obj_diag.cmd_overwrites;
  wr16(a5 + kCmdQueue + at, cpu.d0);
  wr16(a5 + kCmdWrite, (at + 2) & 0x3F);
  cpu.a2 = a5 + kCmdQueue;
}

void birch_pad_edge_masked() {
  const uint32_t a5 = A5();
  const uint32_t mask = rd8(a5 + kPlayType) == 0 ? 7 : 3;
  cpu.d0 = rd8(a5 + kStartButtons) & ~rd8(a5 + kStartButtons + 1) & mask;
  cpu.result = int32_t(cpu.d0);
}

void birch_pad_dir_pressed() {
  wr8(A5() + kRecordedInput, Pressed(0, false) | Pressed(1, false) | Pressed(2, false) ? 1 : 0);
}

void birch_pad_dir_edge() {
  cpu.d0 = Pressed(0, true) | Pressed(1, true) | Pressed(2, true) ? 1 : 0;
  cpu.result = int32_t(cpu.d0);
}
