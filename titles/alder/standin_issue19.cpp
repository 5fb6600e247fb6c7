// STAND-INS, until their owners land: the routines of the effects list and
// its object services, the large enemies, the hit checks and the play
// statistics that the player side calls. Each keeps its
// contract in the simplest way; the real definitions replace these weak ones
// at link time. The spawn routines of effect kinds not built yet make no
// object (as when list A is full), so no slot is kept.
#include "titles/alder/players.h"

#define STANDIN __attribute__((weak))

namespace {

void NoObject() {
  cpu.d0 = 0;
  cpu.result = 0;
}

// Primary hit boxes of a6 and a4 touch or overlap.
bool Overlap(uint32_t a, uint32_t b) {
  const auto axis = [&](uint32_t pos, uint32_t off, uint32_t size) {
    const uint32_t la = rd16(a + pos) + rd16(a + off), lb = rd16(b + pos) + rd16(b + off);
    return ((lb - la + rd16(b + size)) & 0xffff) <= ((rd16(b + size) + rd16(a + size)) & 0xffff);
  };
  return axis(kObjXInt, 0x12, 0x16) && axis(kObjYInt, 0x14, 0x18);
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

// The first player in play whose primary box touches the item collects it.
STANDIN void alder_item_pickup_check() {
  const uint32_t item = cpu.a6;
  cpu.flag_c = -1;
  if ((rd8(item + kObjActive) & 0x80) == 0 || rd8(item + kObjVisible) == 0) return;
  for (uint32_t record : {kPlayer1, kPlayer2}) {
    const uint32_t p = cpu.a5 + record;
    if (rd8(p + kPlState) != 14 || !Overlap(item, p)) continue;
    wr16(item + kObjState, 4);
    wr8(item + kObjOwner, rd8(p + kObjOwner));
    wr8(p + 0x06, 0);
    wr8(p + 0x07, 0);
    wr8(item + 0x22, rd8(p + 0x22));
    wr16(item + 0x38, alder_short_address(record));
    wr8(item + kObjActive, 2);
    cpu.flag_c = 0;
    return;
  }
}

STANDIN void CountPlayerDamage() {}
