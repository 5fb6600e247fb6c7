// STAND-INS, until their owners land: the routines of the effects list and
// its object services that the player side calls.
// Each keeps its contract in the simplest way; the real definitions replace
// these weak ones at link time. The spawn routines of effect kinds not built yet make no
// object (as when list A is full), so no slot is kept.
#include "titles/alder/players.h"

#define STANDIN __attribute__((weak))

namespace {

void NoObject() {
  cpu.d0 = 0;
  cpu.result = 0;
}

}  // namespace

STANDIN void alder_obj_shake_offset() {
  static constexpr int8_t kShake[8] = {-4, -3, -2, -1, 1, 2, 3, 4};
  const uint32_t frame = rd8(cpu.a5 + kFrameByte);
  wr16(cpu.a6 + kObjXInt, rd16(cpu.a6 + kObjXInt) + uint32_t(int32_t(kShake[frame & 7])));
  wr16(cpu.a6 + kObjYInt, rd16(cpu.a6 + kObjYInt) + uint32_t(int32_t(kShake[(frame >> 4) & 7])));
}

STANDIN void alder_spawn_a78_front() { NoObject(); }
STANDIN void alder_spawn_a78_front_1() { NoObject(); }
STANDIN void alder_spawn_a18_owned() { NoObject(); }
STANDIN void alder_spawn_a83_group() { NoObject(); }
