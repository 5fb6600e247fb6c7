// STAND-INS, until their owners land: the routines of the effects list and
// its object services and the large enemies that the player side calls.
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

// The live, visible object of lists B, C and A with the highest target
// priority (+0x3d, above 0); else the record of the current object's player.
STANDIN void alder_find_best_target() {
  uint32_t best = 0, priority = 0;
  for (const ObjectListGeometry* l : {&kListB, &kListC, &kListA}) {
    for (uint32_t i = 0; i < l->slots; ++i) {
      const uint32_t o = cpu.a5 + l->first_slot + i * l->slot_bytes;
      if ((rd8(o + kObjActive) & 0x80) == 0 || rd8(o + kObjVisible) == 0 || rd8(o + 0x3d) <= priority) continue;
      best = o;
      priority = rd8(o + 0x3d);
    }
  }
  cpu.a4 = best != 0 ? best : alder_player_record(rd8(cpu.a6 + kObjOwner));
}

// The attachment offset of a4's picture: for the turret's pictures a point
// 12 pixels out along the pod direction they show; none for others.
STANDIN void alder_pattern_data_a4() {
  static uint8_t offset[4];
  const uint32_t pattern = rd16(cpu.a4 + kObjPatternNumber);
  int32_t dx = 0, dy = 0;
  if (pattern >= 0x1000 && pattern < 0x1080) {
    const StepEntry& e = alder_step_table_256(12)[((pattern - 0x1000) * 2) & 255];
    dx = e.dx >> 8;
    dy = e.dy >> 8;
  }
  wr16be(Addr(offset), uint32_t(dx));
  wr16be(Addr(offset) + 2, uint32_t(dy));
  cpu.a0 = Addr(offset);
}
