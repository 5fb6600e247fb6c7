// The player-shot list (list E): 64 shot slots that both players share,
// updated each frame through the routine of their kind and drawn, and then
// the two weapon pods through the same kind table. It runs last of the
// object lists, so the shots move after every enemy has tested them.
#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/players/players.h"

namespace {

constexpr uint32_t kSlots = 64;

constexpr Routine kKinds[17] = {
    alder_shot_main,       alder_shot_bomb,  alder_shot_charge_ball, alder_pod_shot,        alder_pod_beam,
    alder_shot_pierce,     alder_shot_homing, alder_pod_spread,      alder_shot_burst,      alder_pod_flame,
    alder_shot_pod_charge, alder_shot_blade, alder_shot_drill,       alder_shot_pod,        alder_shot_flame,
    alder_shot_flame_ball, alder_beam_segment};

// A shot whose life has no part of the program behind it ends.
void EndUnknown() { alder_obj_free_e(); }

}  // namespace

void alder_list_e_dispatch() {
  const uint32_t kind = rd8(cpu.a6 + kObjKind);
  if (kind >= 17) return EndUnknown();
  kKinds[kind]();
}

void alder_list_e_update() {
  cpu.a6 = cpu.a5 + kListE.first_slot;
  wr8(cpu.a5 + kSlotCounterE, 0);
  if (alder_lists_stop_flag != 0 || sx16(rd16(cpu.a5 + kGameState)) == 4 || alder_game_frozen) return;
  for (uint32_t i = 0; i < kSlots; ++i) {
    const uint32_t slot = cpu.a5 + kListE.first_slot + i * kListE.slot_bytes;
    cpu.a6 = slot;
    if (rd8(slot + kObjActive) != 0) {
      alder_list_e_dispatch();
      cpu.a6 = slot;
      if (rd8(slot + kObjVisible) != 0) alder_obj_draw_e();
    }
    wr8(cpu.a5 + kSlotCounterE, i + 1);
  }
  for (uint32_t pod : {kPod1, kPod2}) {
    cpu.a6 = cpu.a5 + pod;
    if (rd8(cpu.a6 + kObjActive) != 0) alder_list_e_dispatch();
  }
}

// Kinds 2, 11 and 15: no part of the program creates them; a slot of theirs
// is given back.
void alder_shot_charge_ball() { EndUnknown(); }
void alder_shot_blade() { EndUnknown(); }
void alder_shot_flame_ball() { EndUnknown(); }

void alder_shot_spark(bool pod_shot, bool shake) {
  if (rd8(cpu.a6 + kObjSubState) != 0) return alder_shot_countdown();
  const uint32_t shot = cpu.a6;
  wr8(shot + kObjActive, 2);
  if (pod_shot) wr16(shot + kObjPalette, 0);
  wr8(shot + 0x21, 9);
  if (shake) alder_obj_shake_offset();
  cpu.a6 = shot;
  alder_se_73();
  cpu.a6 = shot;
  alder_start_script(alder_script_shot(rd8(shot + 0x07) == 1 ? ShotScript::kSpark1 : ShotScript::kSpark2));
  wr8(shot + kObjSubState, 2);
}

void alder_shot_countdown() {
  const uint32_t c = (rd8(cpu.a6 + 0x21) - 1) & 0xff;
  wr8(cpu.a6 + 0x21, c);
  if (c == 0) wr8(cpu.a6 + kObjState, kRemovalState);
  else alder_anim_tick();
}

// A pod's counted shot ends: its pod's live count goes down by one.
void alder_shot_end_pod_shot() {
  const uint32_t pod = alder_object_at(rd16(cpu.a6 + kObjLink));
  wr8(pod + 0x51, rd8(pod + 0x51) - 1);
  alder_obj_free_e();
}
