/*
 * Installs a character's computer module in its side's routine slots and supplies the attack,
 * throw and shot routines such modules share. cpu_module_init fills the slots from the character's
 * tables and compiled image. The attack routines then work on the current work a frame at a time,
 * with routine2 as the step of an attack and routine3 as the step of a throw. Those that play an
 * animation out read frame_attr: a negative value ends the move, and a nonzero low byte marks an
 * active frame, where hits and follow-ups happen. Starting a step again means setting routine2
 * back to 0.
 */
#include "titles/damson/cpu/cpu_module.h"

#include <initializer_list>

#include "shell/system/debug_print.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/cpu/cpu_bytecode.h"
#include "titles/damson/cpu/cpu_data.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }

// The follow-up at an active frame: true when the attack was left.
bool FollowUp(PlayerWork& p) {
  if ((p.work.frame_attr & 0xFF) == 0 || cpu_followup_test() == 0) return false;
  // Set back before the choice on purpose: if nothing else is chosen the function returns false,
  // and the next call finds step 0 and starts the same attack again.
  p.work.routine2 = 0;
  if (cpu_react_choose() == 0) return false;
  cpu_react_run();
  return true;
}

}  // namespace

// True on the call that brings the timer to 0 and on each call after it: 3 becomes 2 and is false,
// 1 becomes 0 and is true, and 0 stays 0 and is true.
bool cpu_count_down(WorkRecord& w) {
  const uint8_t was = w.timer();
  w.set_timer(was != 0 ? was - 1u : 0u);
  return was <= 1;
}

bool cpu_shot_lives(const PlayerWork& p) {
  const WorkRecord* s = p.shot.get();
  return s != nullptr && s->active != 0;
}

WorkRecord* cpu_shot_take(PlayerWork& p, uint8_t routine, uint8_t strength) {
  WorkRecord* w = shot_alloc();
  // With the pool empty p.shot keeps its old value, so the caller must test the result and not the
  // side's shot.
  if (w == nullptr) return nullptr;
  // The pool's release cleared the work's state; its drawer kind stays.
  w->active = 1;
  w->routine_no = routine;
  w->x = p.work.x;
  w->y = p.work.y;
  w->frame_changed = 1;
  w->facing = p.work.facing;
  w->owner = &p.work;
  w->side = p.side;
  w->kind = strength;
  p.shot = w;
  return w;
}

void cpu_normal_run(void (*end)()) {
  PlayerWork& p = Me();
  // The end is tested first because a negative value can have a nonzero low byte, as -1 does, and
  // would otherwise pass for an active frame.
  if (p.work.frame_attr < 0) return end();
  if (FollowUp(p)) return;
  anim_step();
}

// The unsigned comparison makes a negative distance a far one. A distance equal to the threshold
// is far here, but near in cpu_normal_sequence.
uint8_t cpu_near_far(uint8_t near_seq, uint8_t far_seq, uint16_t threshold) {
  return uint16_t(Me().opp_distance) < threshold ? near_seq : far_seq;
}

// Differs from the follow-up of cpu_normal_run in restarting at once through the callback, with a
// new swing sound, when no other move is chosen.
void cpu_repeat_run(bool repeat, void (*restart)()) {
  PlayerWork& p = Me();
  if (p.work.frame_attr < 0) return cpu_attack_end();
  if (repeat && (p.work.frame_attr & 0xFF) != 0 && cpu_followup_test() != 0) {
    if (cpu_react_choose() != 0) return cpu_react_run();
    snd_attack_swing(p.attack_strength % 3);
    return restart();
  }
  anim_step();
}

// Turns an attack into a throw before its first step: routine2 must still be 0, and strength 0
// never converts. With kicks set, the button picks box and sequence 0 or 1; otherwise kicks are
// refused and strength 2 picks 1. Posture 3 is what sends the side to its throw steps afterwards.
void cpu_throw_conversion(PlayerWork& p, bool kicks) {
  if (p.work.routine2 != 0 || p.posture != 0 || p.attack_strength == 0 || p.throw_flag == 0 || p.special_flag != 0) {
    return;
  }
  if (!kicks && p.attack_is_kick != 0) return;
  const bool kick = p.attack_is_kick != 0, heavy = p.attack_strength == 2;
  if (plr_throw_check(kicks ? (kick ? 1 : 0) : (heavy ? 1 : 0)) == 0) return;
  p.posture = 3;
  p.move_sequence = kicks ? (kick ? 1 : 0) : (heavy ? 1 : 0);
  p.work.facing = p.facing_to_opp = p.decision_facing;
}

void cpu_c7_throw_try_aspen(PlayerWork& p) {
  if (p.attack_strength == 0) return;
  if (p.work.routine2 != 0 || p.posture != 0 || p.attack_is_kick != 0 || p.throw_flag == 0 || p.special_flag != 0) {
    return;
  }
  p.throw_x = kC7OwnThrowBox[0], p.throw_y = kC7OwnThrowBox[1];
  p.throw_w = kC7OwnThrowBox[2], p.throw_h = kC7OwnThrowBox[3];
  if (plr_throw_check(p.character) == 0) return;
  p.posture = 3;
  p.move_sequence = p.attack_strength == 2 ? 1 : 0;
  p.work.facing = p.facing_to_opp = p.decision_facing;
}

void cpu_move_outside(PlayerWork& p, const char* what, unsigned value) {
  // One diagnostic for each kind of number (the names are literals).
  static const char* reported[8] = {};
  // The names are matched by address, so each kind needs one literal of its own, and eight kinds
  // fit. The move ends whether or not anything is printed.
  bool seen = false;
  for (const char*& r : reported) {
    if (r == what) {
      seen = true;
      break;
    }
    if (r == nullptr) {
      r = what;
      break;
    }
  }
  if (!seen) FaultPrint("side %d: %s %u is outside its table; the move ends\n", int(p.side), what, value);
  cpu_attack_end();
}

void cpu_special_table_run(PlayerWork& p, const CpuStep* table, size_t count) {
  // attack_is_kick holds the special's number here, not a yes or no.
  if (p.attack_is_kick >= count) return cpu_move_outside(p, "special number", p.attack_is_kick);
  table[p.attack_is_kick](p);
}

namespace {
// Character 7's own throw box at every entry a computer side may ask for.
constexpr int8_t kC7CpuThrowBoxes[12][4] = {
    {-32, 53, 32, 16}, {-32, 53, 32, 16}, {-32, 53, 32, 16}, {-32, 53, 32, 16}, {-32, 53, 32, 16}, {-32, 53, 32, 16},
    {-32, 53, 32, 16}, {-32, 53, 32, 16}, {-32, 53, 32, 16}, {-32, 53, 32, 16}, {-32, 53, 32, 16}, {-32, 53, 32, 16}};
}  // namespace

void cpu_module_init(const CpuModule& m) {
  PlayerWork& p = Me();
  const int side = p.side & 1;
  // The character's DAMSON data words: throw boxes, holds, animations and
  // its box record in both box slots.
  SideRoutineSlots& s = side_routine_slots()[side];
  // The character's tables come from m.character, while the script data below comes from
  // m.data_character, so a module can fight with one and think with another's data.
  const CharacterTable& data = fgt_damson_table(m.character);
  for (int slot : {kSlotThrowBoxes, kSlotHoldOffsets, kSlotAnimationTable, kSlotCharacter}) s.slots[slot] = data.words[slot];
  s.slots[kSlotSecondCharacter] = data.words[kSlotCharacter];
  // Character 7's ASPEN throw conversion asks for the box of its character
  // number: its table reaches that far.
  if (m.character == 7) s.slots[kSlotThrowBoxes] = kC7CpuThrowBoxes;
  for (int i : {0, 1, 2, 3, 4, 5, 12, 13, 14, int(kSlotArmour)}) slot_routine_set<SlotHook>(s, i, m.init);
  s.slots[kSlotCpuTable] = kFighterCpuTable;
  p.defence = kDefenceBytes[p.character % kFighterCharacters];
  slot_routine_set<SlotState>(s, kSlotSpecialState, m.special_run);
  slot_routine_set<SlotState>(s, kSlotAttackState, m.attack_run);
  if (m.moves != nullptr && m.moves->win_pose != nullptr) slot_routine_set<SlotHook>(s, kSlotRoundOverPose, m.moves->win_pose);
  slot_routine_set<int32_t()>(s, 18, m.jump_attack);
  slot_routine_set<SlotHook>(s, 19, m.kick_start);
  slot_routine_set<SlotHook>(s, 20, m.kick_start);
  const CpuImageSource* image = cpu_character_image(m.data_character);
  for (int slot = cpu_code::kSlotSubMasks; slot < cpu_code::kSlotWaitTimes; ++slot) {
    // Every data slot is written even when there is no image, so nothing of an earlier character's
    // scripts stays behind in the side's slots.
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

bool cpu_module_hit_pause(PlayerWork& p, CpuPauseMark mark) {
  if (p.hit_stop == 0) return false;
  // The frame that takes the count to 0 is still a paused one. From 3, kRemaining marks at 2 and
  // 1, kCount stores 2 and then 1, and kAtEnd marks at 0 alone.
  const uint8_t left = --p.hit_stop;
  switch (mark) {
    case CpuPauseMark::kEvery: p.hit_landed = 1; break;
    case CpuPauseMark::kRemaining:
      if (left != 0) p.hit_landed = 1;
      break;
    case CpuPauseMark::kCount:
      if (left != 0) p.hit_landed = left;
      break;
    case CpuPauseMark::kAtEnd:
      if (left == 0) p.hit_landed = 1;
      break;
  }
  return true;
}

uint8_t cpu_normal_sequence(const int16_t (&punch)[3], const int16_t (&kick)[3]) {
  const PlayerWork& p = Me();
  const uint8_t strength = p.attack_strength % 3;
  const int16_t(&thresholds)[3] = p.attack_is_kick != 0 ? kick : punch;
  const int16_t threshold = thresholds[strength];
  // Each strength has a near and a far sequence side by side: strength 1 at distance 55 with
  // threshold 40 gives 3, and at 40 it gives 2.
  return uint8_t(strength * 2 + (p.opp_distance > threshold ? 1 : 0));
}

void cpu_normal_standing(const int16_t (&punch)[3], const int16_t (&kick)[3]) {
  PlayerWork& p = Me();
  if (p.work.routine2 == 0) {
    const uint8_t strength = p.attack_strength % 3;
    snd_attack_swing(strength);
    anim_set(uint8_t(32 + (p.attack_is_kick != 0 ? 1 : 0)), cpu_normal_sequence(punch, kick));
    // Step 0 must be left here, or the animation would be set again on the next call and never
    // advance.
    p.work.routine2 = 1;
    anim_step();
    return;
  }
  cpu_normal_run(plr_to_neutral);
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
  cpu_normal_run(cpu_to_crouch_neutral);
}

int32_t cpu_jump_attack_start() {
  PlayerWork& p = Me();
  const uint8_t strength = p.attack_strength % 3;
  snd_attack_swing(strength);
  // Jumps straight up and jumps with sideways speed have separate sequences: strength 2 gives 4
  // when vx is 0 and 5 otherwise.
  anim_set(uint8_t(36 + (p.attack_is_kick != 0 ? 1 : 0)), uint8_t(strength * 2 + (p.work.vx != 0 ? 1 : 0)));
  return 0;
}

// Plays one link of a chain, chosen by distance, and goes to the next when a hit lands. The next
// link needs an opponent with vitality left, a chain_next of 0 or more and, where the record says
// so, no live shot of the side's own.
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
  if (o.vitality >= 0 && p.chain_next >= 0 && (p.chain_no_projectile == 0 || !cpu_shot_lives(p))) {
    // The next link's number goes where the specials keep theirs. With halve_next two numbers
    // share one special: 4 and 5 both give 2.
    p.attack_is_kick = uint8_t(form.halve_next ? p.chain_next / 2 : p.chain_next);
    p.work.routine2 = 0;
    again();
    return;
  }
  // Each landed hit is considered once; if the chain cannot go on, a later hit may try again.
  p.hit_landed = 0;
}

namespace {
bool Active(const PlayerWork& p) { return (p.work.frame_attr & 0xFF) != 0; }
}  // namespace

void cpu_throw_quick(const CpuQuickThrow& t) {
  PlayerWork& p = Me();
  if (p.work.routine3 == 0) {
    if (Active(p)) {
      // Applied on the first active frame only, since routine3 moves on at once; the other fighter
      // is given the facing opposite to the thrower's.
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
  switch (p.work.routine3) {
    case 0:
      if (!Active(p)) return anim_step();
      if (!t.no_hit_stop) p.hit_stop = p.opponent->hit_stop = 12;
      p.facing_to_opp = p.work.facing;
      plr_hit_apply(t.down_kind, t.reverse_facing ? p.work.facing ^ 1 : p.work.facing, t.code, t.effect,
                    p.work.facing != 0 ? t.dx : -t.dx, t.dy, 46);
      round_once_banner();
      // No animation step is taken on this frame, so the active pose stays up for the pause. A
      // pause of 3 ends on the third call after this one, and a pause of 0 goes straight to the
      // rest of the animation.
      p.work.routine3 = t.pause != 0 ? 1 : 2;
      p.work.set_timer(t.pause);
      return;
    case 1:
      // The pose held for the pause, then neutral or the rest of the move.
      if (p.work.timer() > 1) return p.work.set_timer(p.work.timer() - 1u);
      if (!t.then_last) return plr_to_neutral();
      p.work.routine3 = 2;
      p.work.frame_timer = 1;
      anim_step();
      return;
    default:
      if (p.work.frame_attr >= 0) return anim_step();
      p.facing_to_opp = p.work.facing;
      plr_to_neutral();
      return;
  }
}

// Holds the opponent until the timer runs out, the opponent breaks free or a hit reports the end.
// Set-up and the first held frame happen in the same call.
void cpu_throw_held(const CpuHeldThrow& t) {
  PlayerWork& p = Me();
  if (p.work.routine3 == 0) {
    plr_mash_set_opp(t.opp_mash);
    plr_mash_set(t.own_mash, t.throw_code);
    p.work.timer16 = t.hold;
    p.work.routine3 = 1;
  }
  const uint16_t was = p.work.timer16;
  if (was != 0) p.work.timer16 = uint16_t(was - 1);
  // A hold of 60 ends on the 60th call, or on the 61st with end_at_zero. The test for 0 stands for
  // both cases, so a hold of 0 ends at once.
  if (was == (t.end_at_zero ? 0 : 1) || was == 0 || plr_mash_opp() != 0) {
    plr_knockdown_opp();
    return (t.released != nullptr ? t.released : plr_to_neutral)();
  }
  if (plr_mash_self() != 0) p.work.frame_timer = 1;
  const uint8_t mark = uint8_t(p.work.frame_attr & 0xFF);
  if (mark != 0 && mark != t.skip_mark) {
    const bool alt = t.alt_mark != 0 && mark == t.alt_mark;
    // Clearing the low byte keeps one animation frame from hitting on each call it is shown; the
    // upper byte, with the sign that means the end, is kept.
    if (t.clear_mark) p.work.frame_attr = int16_t(p.work.frame_attr & ~0xFF);
    if (t.on_hit != nullptr) t.on_hit(p);
    if (plr_hit_throw(t.code, t.effect, alt ? t.alt_dx : t.dx, alt ? t.alt_dy : t.dy, t.sound) != 0) {
      return (t.finished != nullptr ? t.finished : plr_to_neutral)();
    }
    if (t.after_sound != 0) snd_request(&p.work, t.after_sound, p.side);
  }
  anim_step();
}

// The steps lie in six rows of step_count, three strengths of punch and then three of kick. A kick
// of strength 2 in step 1 with four steps a row is entry (3 + 2) * 4 + 1 = 21. A null entry ends
// the move just as a step past the row does.
void cpu_tree_run(PlayerWork& p, const CpuKindTree* kinds, uint8_t kind_count) {
  if (p.posture >= kind_count || kinds[p.posture].steps == nullptr) return cpu_move_outside(p, "attack kind", p.posture);
  const CpuKindTree& t = kinds[p.posture];
  const CpuStep step = p.work.routine2 < t.step_count
                           ? t.steps[((p.attack_is_kick & 1) * 3 + p.attack_strength % 3) * t.step_count + p.work.routine2]
                           : nullptr;
  if (step == nullptr) return cpu_move_outside(p, "attack step", p.work.routine2);
  step(p);
}

bool cpu_attach_small(PlayerWork& p, int index, int16_t palette) {
  SmallWork* s = small_alloc();
  // When no small work is free the attached slot keeps what it had, and the caller learns of it
  // from the result.
  if (s == nullptr) return false;
  s->owner = &p.work;
  s->active = 1;
  s->palette = palette;
  p.work.attached[index] = reinterpret_cast<WorkRecord*>(s);
  return true;
}
