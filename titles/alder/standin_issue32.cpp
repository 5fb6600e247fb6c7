// STAND-INS until their owners land: the list-A spawners the bosses of
// scenes 6 and 7 call. Every definition is weak; the real one replaces it
// at link time.
#include "titles/alder/large_enemies/large_enemies.h"

#define ALDER_STANDIN __attribute__((weak))

// Three list-A kind-82 objects at random screen positions, linked to the
// current object; stops at the first full list.
ALDER_STANDIN void alder_spawn_a82_random() {
  static constexpr int16_t kPlaces[16][2] = {{0, 128},   {0, 192},   {0, 224},   {0, 256},   {448, 128}, {448, 192},
                                             {448, 224}, {448, 256}, {0, 256},   {64, 256},  {128, 256}, {192, 256},
                                             {256, 256}, {320, 256}, {384, 256}, {448, 256}};
  const uint32_t self = cpu.a6;
  for (int i = 0; i < 3; ++i) {
    const uint32_t r = (kit::Random() >> 2) & 15;
    if (!kit::Take(alder_obj_alloc_a)) return;
    wr8(cpu.a4 + kObjActive, 0x81);
    wr8(cpu.a4 + kObjKind, 82);
    kit::Place(cpu.a4, kPlaces[r][0], kPlaces[r][1]);
    wr16(cpu.a4 + kObjLink, alder_link_of(self));
    wr16(cpu.a4 + 0x34, rd16(self + kObjLink));
  }
}

// A list-A kind-6 object (the large explosion) at the current object,
// named by the object's own link word; its pattern code by scene.
ALDER_STANDIN void alder_spawn_a6_child() {
  const uint32_t self = cpu.a6;
  if (!kit::Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, 2);
  wr8(cpu.a4 + kObjKind, 6);
  kit::CopyPos(cpu.a4, self);
  wr16(self + kObjLink, alder_link_of(cpu.a4));
  uint32_t code = kit::Scene() == 6 ? 0x1000 : 0x1101;
  const uint32_t mode = rd8(cpu.a5 + 0x83eb);
  if (mode == 3) {
    code += 0x5400;
  } else if (mode != 0) {
    code += 0x2c00;
  }
  wr16(cpu.a4 + 0x4e, code);
}

// Three list-A kind-81 objects (sub-kind 2, parts 2, 4, 6) linked to the
// current object, then the burst.
ALDER_STANDIN void alder_spawn_a81_burst();
ALDER_STANDIN void alder_spawn_a81_group() {
  static constexpr uint8_t kPriorities[3] = {4, 3, 7};
  const uint32_t self = cpu.a6;
  for (uint32_t i = 0; i < 3; ++i) {
    if (!kit::Take(alder_obj_alloc_a)) return;
    wr8(cpu.a4 + kObjActive, 0x83);
    wr8(cpu.a4 + kObjKind, 81);
    wr8(cpu.a4 + kObjSubKind, 2);
    wr8(cpu.a4 + kObjPart, 2 + 2 * i);
    wr8(cpu.a4 + kObjPriority, kPriorities[i]);
    kit::CopyPos(cpu.a4, self);
    wr16(cpu.a4 + kObjLink, alder_link_of(self));
  }
  alder_spawn_a81_burst();
}

// Sixteen list-A kind-81 objects (part 8) linked to the current object.
ALDER_STANDIN void alder_spawn_a81_burst() {
  const uint32_t self = cpu.a6;
  for (uint32_t i = 0; i < 16; ++i) {
    if (!kit::Take(alder_obj_alloc_a)) return;
    wr8(cpu.a4 + kObjActive, 0x83);
    wr8(cpu.a4 + kObjKind, 81);
    wr8(cpu.a4 + kObjSubKind, rd8(self + kObjSubKind));
    wr8(cpu.a4 + kObjPart, 8);
    wr8(cpu.a4 + kObjPriority, 6);
    kit::CopyPos(cpu.a4, self);
    wr16(cpu.a4 + kObjLink, alder_link_of(self));
    wr8(cpu.a4 + kObjFrameTime, 1);
  }
}
