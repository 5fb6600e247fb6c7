// List D, the enemy shots: the manager that runs each live slot's kind once
// a frame (or frees it unrun while the object clear flag is set), the velocity helpers many lists share, the standard burst, and
// the play-area reset of work RAM.
#include <cstring>

#include "titles/alder/enemy_shots/enemy_shots.h"

namespace {

// Kinds that nothing creates keep a table entry that frees the object.
constexpr Routine kKindTable[kShotKinds] = {
    alder_d_kind_free, alder_kind_d1,  alder_kind_d2,     alder_kind_d3,  alder_d_kind_free, alder_kind_d5,
    alder_kind_d6,     alder_d_kind_free, alder_kind_d8,  alder_kind_d9,  alder_kind_d10,    alder_kind_d11,
    alder_kind_d12,    alder_kind_d13, alder_kind_d14,    alder_d_kind_free, alder_kind_d16, alder_kind_d17,
    alder_kind_d18,    alder_d_kind_free, alder_kind_d20, alder_kind_d21, alder_kind_d22,    alder_kind_d23,
    alder_kind_d24,    alder_d_kind_free, alder_kind_d26, alder_d_kind_free, alder_kind_d28, alder_kind_d29,
    alder_kind_d30,    alder_kind_d31, alder_kind_d32,
};

}  // namespace

void alder_list_d_update() {
  wr8(cpu.a5 + kShotSlotCounter, 0);
  if (alder_lists_held()) return;
  for (uint32_t i = 0; i < kListD.slots; ++i) {
    const uint32_t slot = cpu.a5 + kListD.first_slot + i * kListD.slot_bytes;
    cpu.a6 = slot;
    if (kit::B(kObjActive) != 0) {
      if (rd8(cpu.a5 + kObjectClear) != 0) {
        alder_obj_free_d();
      } else {
        alder_list_d_dispatch();
        cpu.a6 = slot;
      }
    }
    if (kit::B(kObjVisible) != 0) alder_obj_draw_d();
    wr8(cpu.a5 + kShotSlotCounter, i + 1);
  }
}

void alder_list_d_dispatch() {
  const uint32_t kind = kit::B(kObjKind);
  if (kind >= kShotKinds) {
    alder_report_bad_kind('D', kind);
    return alder_obj_free_d();
  }
  kKindTable[kind]();
}

// The table's entry of the direction (masked to the table's directions).
void alder_obj_velocity_from_dir() {
  const uint32_t table = kit::L(kObjStepTable);
  const uint32_t entry = table + 4 * (kit::B(kObjDirection) & alder_step_table_mask(table));
  kit::SetL(kObjVelX, uint32_t(sx16(rd16(entry)) * 256));
  kit::SetL(kObjVelY, uint32_t(sx16(rd16(entry + 2)) * 256));
}

void alder_obj_move_velocity() {
  kit::AddX(int32_t(kit::L(kObjVelX)));
  kit::AddY(int32_t(kit::L(kObjVelY)));
}

void alder_d_kind_free() { alder_obj_free_d(); }

void alder_d_standard_burst(uint32_t frames, uint32_t script) {
  if (kit::Sub() == 0) {
    kit::SetSub(2);
    kit::SetB(kObjActive, 2);
    kit::SetB(0x21, frames);
    return kit::Script(script);
  }
  if (kit::CountDown(0x21)) kit::SetState(6);
  kit::Anim();
}

// The players' records, the object lists and the play variables behind
// them; the byte +0x7fff is not part of it.
void alder_clear_play_ram() { std::memset(Mem(cpu.a5 + 0x708), 0, 0x78f7); }
