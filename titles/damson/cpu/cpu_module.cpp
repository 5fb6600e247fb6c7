#include "titles/damson/cpu/cpu_module.h"

#include <initializer_list>

#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_bytecode.h"
#include "titles/damson/cpu/cpu_data.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }

bool ShotLives(const PlayerWork& p) {
  const WorkRecord* s = p.shot.get();
  return s != nullptr && s->active != 0;
}

// The follow-up at an active frame: true when the attack was left.
bool FollowUp(PlayerWork& p) {
  if ((p.work.frame_attr & 0xFF) == 0 || cpu_followup_test() == 0) return false;
  p.work.routine2 = 0;
  if (cpu_react_choose() == 0) return false;
  cpu_react_run();
  return true;
}

// Step 1 of a normal attack: the end at its last frame, the follow-up at an
// active frame, else the animation steps.
void NormalRun(void (*end)()) {
  PlayerWork& p = Me();
  if (p.work.frame_attr < 0) return end();
  if (FollowUp(p)) return;
  anim_step();
}

}  // namespace

void cpu_module_init(const CpuModule& m) {
  PlayerWork& p = Me();
  const int side = p.side & 1;
  // The fighter's tables of slots 9-11 and 15-17 and its pose (slot 8);
  // the stand-in computer frame takes the fighter's slots alone.
  standin_slots_fill(side);
  if (!cpu_engine_drives()) return;
  SideRoutineSlots& s = side_routine_slots()[side];
  s.slots[kSlotAnimationTable] = standin_cpu_animation_table(m.character);
  s.slots[kSlotThrowBoxes] = standin_cpu_throw_boxes(m.character);
  for (int i : {0, 1, 2, 3, 4, 5, 12, 13, 14}) slot_routine_set<SlotHook>(s, i, m.init);
  slot_routine_set<SlotState>(s, kSlotSpecialState, m.special_run);
  slot_routine_set<SlotState>(s, kSlotAttackState, m.attack_run);
  if (m.moves != nullptr && m.moves->win_pose != nullptr) slot_routine_set<SlotHook>(s, kSlotRoundOverPose, m.moves->win_pose);
  slot_routine_set<int32_t()>(s, 18, m.jump_attack);
  slot_routine_set<SlotHook>(s, 19, m.kick_start);
  slot_routine_set<SlotHook>(s, 20, m.kick_start);
  const CpuImageSource* image = cpu_character_image(m.data_character);
  for (int slot = cpu_code::kSlotSubMasks; slot < cpu_code::kSlotWaitTimes; ++slot) {
    s.slots[slot] = image != nullptr ? cpu_image_slot(*image, slot) : nullptr;
  }
  s.slots[cpu_code::kSlotWaitTimes] = cpu_wait_table();
  if (m.shot_entry >= 0 && m.moves != nullptr && m.moves->shot_routine != nullptr) {
    shot_routine_set(m.shot_entry, m.moves->shot_routine);
  }
  p.air_special_mark = 0;
  p.work.palette = side == 0 ? 1 : 16;
  p.work.camera = 0;
  p.work.side = uint8_t(side);
}

bool cpu_module_hit_pause(PlayerWork& p) {
  if (p.hit_pause == 0) return false;
  --p.hit_pause;
  p.hit_landed = 1;
  return true;
}

uint8_t cpu_normal_sequence(const int16_t (&punch)[3], const int16_t (&kick)[3]) {
  const PlayerWork& p = Me();
  const uint8_t strength = p.attack_strength % 3;
  const int16_t(&thresholds)[3] = p.attack_is_kick != 0 ? kick : punch;
  const int16_t threshold = thresholds[strength];
  return uint8_t(strength * 2 + (p.opp_distance > threshold ? 1 : 0));
}

void cpu_normal_standing(const int16_t (&punch)[3], const int16_t (&kick)[3]) {
  PlayerWork& p = Me();
  if (p.work.routine2 == 0) {
    const uint8_t strength = p.attack_strength % 3;
    snd_attack_swing(strength);
    anim_set(uint8_t(32 + (p.attack_is_kick != 0 ? 1 : 0)), cpu_normal_sequence(punch, kick));
    p.work.routine2 = 1;
    anim_step();
    return;
  }
  NormalRun(plr_to_neutral);
}

void cpu_normal_crouching() {
  PlayerWork& p = Me();
  if (p.work.routine2 == 0) {
    const uint8_t strength = p.attack_strength % 3;
    snd_attack_swing(strength);
    anim_set(uint8_t(34 + (p.attack_is_kick != 0 ? 1 : 0)), strength);
    p.work.routine2 = 1;
    anim_step();
    return;
  }
  NormalRun(cpu_to_crouch_neutral);
}

int32_t cpu_jump_attack_start() {
  PlayerWork& p = Me();
  const uint8_t strength = p.attack_strength % 3;
  snd_attack_swing(strength);
  anim_set(uint8_t(36 + (p.attack_is_kick != 0 ? 1 : 0)), uint8_t(strength * 2 + (p.work.vx != 0 ? 1 : 0)));
  return 0;
}

void cpu_chain_special(const CpuChainForm& form, void (*again)()) {
  PlayerWork& p = Me();
  if (p.work.routine2 == 0) {
    p.hit_landed = 0;
    const uint8_t index = form.one_record ? 0 : p.chain_index;
    if (index >= form.count) {
      static bool reported = false;
      if (!reported) FaultPrint("side %d: chain index %u has no record; the move ends\n", int(p.side), unsigned(p.chain_index));
      reported = true;
      cpu_attack_end();
      return;
    }
    const CpuChainRecord& r = form.records[index];
    p.chain_no_projectile = r.no_projectile;
    const bool far = r.threshold < p.opp_distance;
    p.chain_next = far ? r.far_next : r.near_next;
    anim_set(uint8_t(r.group), uint8_t(far ? r.far_seq : r.near_seq));
    snd_attack_swing(uint8_t(form.swing_from_record ? r.swing : 0));
    p.work.routine2 = 1;
    return;
  }
  anim_step();
  if (p.work.frame_attr < 0) return cpu_attack_end();
  if (p.hit_landed == 0) return;
  const PlayerWork& o = *p.opponent.get();
  if (o.vitality >= 0 && p.chain_next >= 0 && (p.chain_no_projectile == 0 || !ShotLives(p))) {
    p.attack_is_kick = uint8_t(form.halve_next ? p.chain_next / 2 : p.chain_next);
    p.work.routine2 = 0;
    again();
    return;
  }
  p.hit_landed = 0;
}

namespace {
bool Active(const PlayerWork& p) { return (p.work.frame_attr & 0xFF) != 0; }
}  // namespace

void cpu_throw_quick(const CpuQuickThrow& t) {
  PlayerWork& p = Me();
  if (p.work.routine3 == 0) {
    if (Active(p)) {
      plr_hit_apply_set(t.down_kind, p.work.facing ^ 1, t.code);
      if (t.sound != 0) snd_request(&p.work, t.sound, p.side);
      p.work.routine3 = 1;
    }
    anim_step();
    return;
  }
  if (p.work.frame_attr >= 0) return anim_step();
  t.turn(p);
  plr_to_neutral();
}

void cpu_throw_slam(const CpuSlamThrow& t) {
  PlayerWork& p = Me();
  if (p.work.routine3 == 0) {
    if (Active(p)) {
      if (!t.no_hit_stop) p.hit_pause = p.opponent->hit_pause = 12;
      const uint8_t from = t.reverse_facing ? p.work.facing ^ 1 : p.work.facing;
      plr_hit_apply(t.down_kind, from, t.code, t.effect, p.work.facing != 0 ? t.dx : -t.dx, t.dy, 46);
      round_once_banner();
      p.work.routine3 = 1;
      p.work.set_timer(t.pause);
    }
    anim_step();
    return;
  }
  if (t.pause != 0) {
    if (p.work.timer() <= 1) return plr_to_neutral();
    p.work.set_timer(p.work.timer() - 1u);
  }
  if (p.work.frame_attr < 0) return plr_to_neutral();
  anim_step();
}

void cpu_throw_held(const CpuHeldThrow& t) {
  PlayerWork& p = Me();
  if (p.work.routine3 == 0) {
    plr_mash_set_opp(t.opp_mash);
    plr_mash_set(t.own_mash, t.throw_code);
    p.work.timer16 = t.hold;
    p.work.routine3 = 1;
  }
  if (p.work.timer16 == 0 || --p.work.timer16 == 0 || plr_mash_opp() != 0) {
    plr_knockdown_opp();
    plr_to_neutral();
    return;
  }
  if (plr_mash_self() != 0) p.work.frame_timer = 1;
  const bool alt = t.alt_mark != 0 && (p.work.frame_attr & 0xFF) == t.alt_mark;
  if (Active(p) && plr_hit_throw(t.code, t.effect, alt ? t.alt_dx : t.dx, alt ? t.alt_dy : t.dy, t.sound) != 0) {
    plr_to_neutral();
    return;
  }
  anim_step();
}

void cpu_move_outside(const char* what, unsigned value) {
  static bool reported = false;
  if (!reported) FaultPrint("side %d: %s %u is outside its table; the move ends\n", int(Me().side), what, value);
  reported = true;
  cpu_attack_end();
}

void cpu_tree_run(PlayerWork& p, const CpuKindTree* kinds, uint8_t kind_count) {
  if (p.posture >= kind_count) return cpu_move_outside("attack kind", p.posture);
  const CpuKindTree& t = kinds[p.posture];
  const CpuStep step = t.steps != nullptr && p.work.routine2 < t.step_count
                           ? t.steps[((p.attack_is_kick & 1) * 3 + p.attack_strength % 3) * t.step_count + p.work.routine2]
                           : nullptr;
  if (step == nullptr) return cpu_move_outside("attack step", p.work.routine2);
  step(p);
}

bool cpu_attach_small(PlayerWork& p, int index, int16_t palette) {
  SmallWork* s = small_alloc();
  if (s == nullptr) return false;
  s->owner = &p.work;
  s->active = 1;
  s->palette = palette;
  p.work.attached[index] = reinterpret_cast<WorkRecord*>(s);
  return true;
}
