// The computer side's frame: its round set-up, what runs each frame, the
// mode routines, the three triggers and the decisions between following
// the main script, a sub-script, a reaction and a pattern; the script's
// continuation when the side comes back to neutral; the follow-up and
// throw checks the modules use.
#include <cstdlib>

#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_bytecode.h"
#include "titles/damson/cpu/cpu_data.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/player/hit_reactions.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/move_states.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/round_over.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

using namespace cpu_code;

namespace {

// Opp follows the opponent pointer without testing it, so code that uses it needs a side with an
// opponent. cpu_state_run turns a side without one away before any frame runs.
PlayerWork& Me() { return *AsPlayer(cur_work()); }
PlayerWork& Opp(PlayerWork& p) { return *p.opponent.get(); }
// Wrapping to 16 bits lets one comparison test both ends of a range: -1 becomes 65535 and fails an
// upper bound just as a value too large does.
uint16_t U16(int32_t v) { return uint16_t(v); }
// The frames a trigger waits after a failed draw. Without the wait a condition that holds for many
// frames would be drawn again in each of them and would soon succeed at almost any level.
constexpr uint8_t kCoolDown = 30;

// A work with no frame reads as 0, so a caller must be content to have 0 stand for a missing frame
// as well as for a stored zero.
uint8_t FrameByte(const WorkRecord& w, int n) {
  const uint8_t* f = w.frame_ptr.get();
  return f != nullptr ? f[n] : 0;
}

// One diagnostic for each place that reports.
#define CPU_REPORT_ONCE(...)              \
  do {                                    \
    static bool reported_ = false;        \
    if (!reported_) FaultPrint(__VA_ARGS__); \
    reported_ = true;                     \
  } while (0)

void SubTriggerClear(PlayerWork& p) {
  p.subcall_armed = 0;
  p.subcall_delay = p.subcall_cooldown = 0;
}

// The mode routine again while it asks for a rerun (bounded).
void ModeLoop(PlayerWork& p) {
  // frame_stop and cpu_halted are tested before each pass, so a stop raised inside cpu_mode_run
  // ends the loop even when a rerun was asked for too. The bound lets 32 passes run and stops at
  // the next.
  for (int n = 0;; ++n) {
    if (cpu_engine.frame_stop || p.cpu_halted != 0) return;
    if (n >= kCpuFrameReruns) {
      CPU_REPORT_ONCE("side %d: the computer's mode routine reruns without end in mode %d; the side stops acting "
                     "this frame\n", int(p.side), int(p.script_mode));
      cpu_engine.frame_stop = true;
      return;
    }
    cpu_engine.rerun = 0;
    cpu_mode_run();
    if (cpu_engine.rerun == 0) return;
  }
}

// The table holds one mask per level for each slot, so slot 3 starts at word 3 * kLevels. The
// draw's low five bits pick a bit of the mask: a draw of 37 tests bit 5, and a mask with 8 bits
// set passes one draw in four.
bool PatternChance(PlayerWork& p, int slot) {
  const uint8_t draw = rand8();
  if (p.level < 0 || p.level >= cpu_code::kLevels) return false;
  const uint32_t mask = cpu_table_word(cpu_slot(p, kSlotPatternMasks), uint32_t(slot * cpu_code::kLevels + p.level));
  return (mask >> (draw & 31) & 1) != 0;
}

bool ChanceOf(PlayerWork& p, const uint32_t* masks) {
  // Drawn before the level test, as in PatternChance, so that a bad level uses up one random
  // number just as a good one does.
  const uint8_t draw = rand8();
  if (p.level < 0 || p.level >= cpu_code::kLevels) return false;
  return (masks[p.level] >> (draw & 31) & 1) != 0;
}

// Also ends a pattern, when cpu_mode_run finds a negative script result in mode 3. It runs inside
// the mode loop, so it asks for a rerun, and the restored mode gets its turn in the same frame.
void EndReaction() {
  cpu_mode_reset(2);
  cpu_engine.rerun = 1;
}

// ---- The reaction candidate ----
// Kind k's reach (slot 30: 96 16-bit entries; callers keep k below 64).
uint16_t Reach(const PlayerWork& p, int kind) {
  // Each 32-bit word packs two entries, the even kind in the low half: kind 5 is the upper half of
  // word 2.
  const uint32_t w = cpu_table_word(cpu_slot(p, kSlotReach), uint32_t(kind / 2));
  return uint16_t((kind & 1) != 0 ? w >> 16 : w & 0xffff);
}

// A kind needs data in the odd entry of its pair in the groups table, so kind 6 is usable when
// entry 13 is not null. Kinds past the tables are refused before that lookup.
bool KindUsable(const PlayerWork& p, int kind) {
  if (kind < 0) return false;
  if (kind >= kReactKinds) {
    CPU_REPORT_ONCE("side %d: reaction kind %d is outside the tables; no reaction\n", int(p.side), kind);
    return false;
  }
  return cpu_table_ptr(cpu_slot(p, kSlotReactGroups), uint32_t(2 * kind + 1)) != nullptr;
}

// Very close attackers count whichever way they face. Beyond that, the distance runs from the
// fighter's front edge and the side must stand ahead of it: an attacker at 100 with half width 24
// and facing nonzero has its front at 124, so a side at 200 needs a reach of at least 76. A shot
// is measured from its own position.
bool InReach(const PlayerWork& p, const WorkRecord& attacker, bool fighter, int kind) {
  const int32_t x = p.work.x_int(), ax = attacker.x_int();
  if (std::abs(ax - x) < p.half_width + 16) return true;
  int32_t front = ax;
  if (fighter) {
    const int32_t hw = AsPlayer(&attacker)->half_width;
    front += attacker.facing != 0 ? hw : -hw;
  }
  if (std::abs(front - x) > Reach(p, kind)) return false;
  return attacker.facing != 0 ? x > ax : x < ax;
}

// Kinds 6 and 24 become 23 when an airborne opponent is near an edge of the view, moves towards it
// and is inside kind 23's reach. At 80 from the scroll position with a negative vx it qualifies;
// at 80 with a positive vx it keeps its kind.
int EdgeAdjust(const PlayerWork& p, const PlayerWork& o, int kind) {
  if ((kind != 6 && kind != 24) || o.air_state == 0) return kind;
  const int32_t rel = o.work.x_int() - bg_layers[0].scroll_x;
  const bool edge = (rel < 96 && o.work.vx < 0) || (rel >= 288 && o.work.vx >= 0);
  if (edge && U16(o.opp_distance) <= Reach(p, 23)) return 23;
  return kind;
}

}  // namespace

// A live shot is looked at before the opponent's own attack, so when both are in reach the shot's
// kind is the answer.
int32_t cpu_react_candidate() {
  PlayerWork& p = Me();
  const PlayerWork& o = Opp(p);
  const WorkRecord* shot = o.shot.get();
  if (shot != nullptr && shot->active != 0) {
    const int kind = FrameByte(*shot, 16);
    if (KindUsable(p, kind) && InReach(p, *shot, false, kind)) return kind;
  }
  if (o.attacking != 0 || o.air_attack != 0) {
    // Read as signed, so a byte of 0xFF is -1 and offers no reaction.
    const int kind = int8_t(FrameByte(o.work, 23));
    if (kind >= 0 && KindUsable(p, kind) && InReach(p, o.work, true, kind)) {
      const int adjusted = EdgeAdjust(p, o, kind);
      // The kind may have changed to 23, which needs group data of its own, so it is tested again.
      // If 23 has none the result is -1, not the kind it replaced. Kind 0 is no reaction here,
      // though a shot may offer it.
      if (adjusted != 0 && KindUsable(p, adjusted)) return adjusted;
    }
  }
  return -1;
}

void cpu_state_run() {
  static constexpr PlayerRoutine kTop[] = {cpu_round_setup, cpu_frame_step, plr_state_out};
  static bool reported = false;
  // A side without an opponent (a screen that set up one fighter) has
  // nothing to decide against.
  if (Me().opponent.get() == nullptr) {
    CPU_REPORT_ONCE("side %d: the computer side has no opponent; it does nothing\n", int(Me().side));
    return;
  }
  plr_table_run(kTop, Me().work.routine0, "routine0", reported);
}

void cpu_round_setup() {
  PlayerWork& p = Me();
  // Moves the side on to cpu_frame_step, so this set-up runs once and the next call runs a frame.
  ++p.work.routine0;
  plr_dispatch();
  plr_spawn();
  p.zone_x = p.zone_y = 0;
  p.zone_half_height = 0;
  p.zone_half_width = kCpuZoneHalfWidth[p.character % 12];
  p.react_policy = 2;
  p.cpu_halted = 0;
  cpu_script_restart();
  p.script_mode = p.mode_step = p.action_step = 0;
  p.script_result = 0;
  p.work.sub_index = p.walk_dir = 2;
  const int rounds = round_end.round_count;
  // 0 in the first round, and in the second for a side that has a win; 1 in the second round
  // without a win and in each later one.
  p.alt_pick = rounds == 0 || (rounds == 1 && p.round_wins != 0) ? 0 : 1;
  p.air_attack_height = kCpuAirAttackHeight[p.character % 12];
  p.air_attack_floor = p.character == 7 ? 104 : 120;
  anim_set_first(1);
}

void cpu_frame_step() {
  PlayerWork& p = Me();
  // These limit the side to one new reaction and one new pattern a frame. The decide routines
  // refuse while they are set, so they must be cleared before anything decides.
  p.react_started = p.pattern_started = p.pattern_block = 0;
  plr_frozen_step();
  if (p.character == 8) {
    // Its entry pose in the first round while the round opens; otherwise
    // the saved palette (but in the leap's level flight, two colours on)
    // and its first attached work's by it.
    if (round_end.round_count == 0 && game_state.round_opening != 0) return cpu_c8_intro();
    if (!(p.work.routine2 == 3 && p.attack_is_kick == 0)) {
      p.work.palette = int16_t(p.colour_word);
      if (WorkRecord* a = p.work.attached[0].get()) a->palette = p.colour_word == 1 ? 5 : 20;
    }
  }
  if (game_state.flow_hold != 0) {
    anim_step();
  } else if (p.hold_flag < 0) {
    plr_held_position();
  } else {
    cpu_frame();
  }
}

// The triggers only record what the side could do. They come before the mode loop and the fighting
// state because the decisions made there read the armed flags, the trigger slot and the reaction
// candidate of this frame.
void cpu_frame() {
  PlayerWork& p = Me();
  cpu_engine.frame_stop = false;
  cpu_sub_trigger();
  cpu_pattern_triggers();
  cpu_react_trigger();
  if (p.work.routine1 != 7 && p.work.routine1 != 10) ModeLoop(p);
  for (int n = 0;; ++n) {
    if (n >= kCpuFrameRedecisions) {
      CPU_REPORT_ONCE("side %d: the computer's fighting state redecides without end in mode %d; the side stops "
                     "acting this frame\n", int(p.side), int(p.script_mode));
      break;
    }
    cpu_engine.redecide = 0;
    cpu_fight_state_run();
    // A redecision means the script mode changed under the fighting state. The mode loop then runs
    // the new script, and the state routine gets another turn in the same frame to carry out its
    // requests.
    if (cpu_engine.redecide == 0 || cpu_engine.frame_stop) break;
    ModeLoop(p);
  }
  // The end of the side's frame: the hits it took, while it is still in
  // play (a knock-down landing this frame may have finished it).
  if (p.work.routine0 == 1) plr_damage_check();
}

// Mode step 0 reads commands from the current mode's script until an action starts; step 1 carries
// that action on, a frame a call. Something must put the step back to 0 before the script is read
// again.
void cpu_mode_run() {
  PlayerWork& p = Me();
  if (p.script_mode < 0 || p.script_mode > 3) {
    cpu_halt("a mode outside 0-3");
    return;
  }
  if (p.mode_step == 1) {
    cpu_action_run();
    return;
  }
  if (p.mode_step != 0) {
    CPU_REPORT_ONCE("side %d: mode step %d is outside its table\n", int(p.side), int(p.mode_step));
    p.mode_step = 0;
    return;
  }
  ++p.mode_step;
  if (p.script_mode <= 1) {
    p.attack_started = 0;
    cpu_script_step();
    if (cpu_engine.fault || cpu_engine.frame_stop) return;
    if (p.script_result != 0) {
      p.script_result = 0;
      ++p.mode_step;
    }
    cpu_action_run();
    return;
  }
  // These two kinds end as soon as the reaction is no longer armed and their script is next due,
  // without reading another command.
  if (p.script_mode == 2 && (p.react_kind == 8 || p.react_kind == 25) && p.react_armed == 0) {
    EndReaction();
    return;
  }
  cpu_script_step();
  if (cpu_engine.fault || cpu_engine.frame_stop) return;
  if (p.script_result < 0) {
    EndReaction();
  } else {
    cpu_action_run();
  }
}

// Arms a sub-script in stages while the main script runs and the opponent is near: a delay is
// taken from cpu_dice[1], counted down, and one draw is made when it reaches 0. A delay of 3 set
// in this frame is drawn three frames on. Stepping out of range clears all progress.
void cpu_sub_trigger() {
  PlayerWork& p = Me();
  const PlayerWork& o = Opp(p);
  const bool near = std::abs(o.work.x_int() - p.work.x_int()) <= p.half_width + 64;
  if (p.script_mode != 0 || !near) {
    SubTriggerClear(p);
    return;
  }
  if (p.subcall_cooldown != 0) {
    --p.subcall_cooldown;
    return;
  }
  if (p.subcall_armed != 0) return;
  if (p.subcall_delay != 0) {
    if (--p.subcall_delay == 0) {
      if (cpu_chance(cpu_slot(p, kSlotSubcallMasks))) p.subcall_armed = 1;
      else p.subcall_cooldown = kCoolDown;
    }
    return;
  }
  p.subcall_delay = p.cpu_dice[1];
}

void cpu_pattern_triggers() {
  PlayerWork& p = Me();
  const PlayerWork& o = Opp(p);
  for (uint8_t& c : p.pattern_cooldown) {
    if (c != 0) --c;
  }
  // Unlike the armed flags of the other two triggers this lasts a single frame, so a pattern must
  // be taken up in the frame that raised it.
  p.pattern_trigger = 0;
  if (p.pattern_flag[4] != 0 && p.pattern_cooldown[4] == 0 && (o.dizzy != 0 || o.stun_due != 0)) {
    if (PatternChance(p, 4)) {
      p.pattern_trigger |= 1;
      p.trigger_slot = 4;
      // Success leaves at once, so slot 4 goes before slot 3 and no draw is made for slot 3. After
      // a failure slot 3 still gets its chance in this frame.
      return;
    }
    p.pattern_cooldown[4] = kCoolDown;
  }
  if (p.pattern_flag[3] != 0 && p.pattern_cooldown[3] == 0) {
    const int32_t w = o.work.facing != 0 ? o.half_width : -o.half_width;
    const bool in_x = U16(p.zone_x + p.work.x_int() - o.work.x_int() - w) <= 2 * p.zone_half_width;
    // Adding the half height moves the range to start at 0. With half height 20 and zone_y 0,
    // offsets from -20 to 20 become 0 to 40 and pass, while -21 becomes -1, wraps to 65535 and
    // fails.
    const bool in_y = U16(p.work.y_int() + p.zone_half_height + p.zone_y - o.work.y_int()) <= 2 * p.zone_half_height;
    if (in_x && in_y) {
      if (PatternChance(p, 3)) {
        p.pattern_trigger |= 1;
        p.trigger_slot = 3;
      } else {
        p.pattern_cooldown[3] = kCoolDown;
      }
    }
  }
}

// Once armed, the trigger stays armed without new draws for as long as a candidate remains. Policy
// 0 turns reactions off, 1 arms without a draw, and other values draw by level. Losing the
// candidate also clears the wait, so a fresh attack is drawn for at once.
void cpu_react_trigger() {
  PlayerWork& p = Me();
  const int32_t candidate = cpu_react_candidate();
  p.react_candidate = int8_t(candidate);
  if (p.react_policy == 0 || candidate < 0) {
    p.react_cooldown = 0;
    p.react_armed = 0;
    return;
  }
  if (p.react_cooldown != 0) {
    --p.react_cooldown;
    p.react_armed = 0;
  } else if (p.react_armed != 0) {
  } else if (p.react_policy == 1) {
    p.react_armed = 1;
  } else if (cpu_chance(cpu_slot(p, kSlotReactMasks))) {
    p.react_armed = 1;
  } else {
    p.react_cooldown = kCoolDown;
  }
}

int32_t cpu_sub_triggered() {
  const PlayerWork& p = Me();
  return p.script_mode == 0 && p.subcall_armed != 0 ? 1 : 0;
}

void cpu_sub_start() {
  PlayerWork& p = Me();
  cpu_pattern_flags_save();
  p.script_mode = 1;
  p.sub_pc = 1;
  cpu_action_end();
}

// The answer is the r that Enter takes: 0 changes nothing, 1 starts, 2 switches to another kind, 3
// ends. A reaction whose trigger is gone goes on while react_flag is set.
int32_t cpu_react_decide() {
  PlayerWork& p = Me();
  if (p.pattern_started != 0 || p.react_started != 0 || p.attack_started != 0) return 0;
  if (p.script_mode == 2) {
    if (p.react_armed != 0) {
      if (p.react_candidate == p.react_kind) return 0;
      p.react_started = 1;
      return 2;
    }
    return p.react_flag != 0 ? 0 : 3;
  }
  if (p.react_armed == 0) return 0;
  p.react_started = 1;
  return 1;
}

// Answers with the same codes as cpu_react_decide. The slot already running does not restart
// itself, and without a trigger the pattern lasts while pattern_flag_byte is set.
int32_t cpu_pattern_decide() {
  PlayerWork& p = Me();
  if (p.pattern_block != 0 || p.pattern_started != 0) return 0;
  if (p.script_mode == 3) {
    if ((p.pattern_trigger & 1) != 0) {
      if (p.trigger_slot == p.pattern_slot) return 0;
      p.pattern_started = 1;
      return 2;
    }
    return p.pattern_flag_byte != 0 ? 0 : 3;
  }
  if ((p.pattern_trigger & 1) == 0) return 0;
  p.pattern_started = 1;
  return 1;
}

namespace {

// Entering a reaction (mode 2) or pattern (mode 3): r 1 starts it, 2 switches
// to another, 3 ends it.
void Enter(int32_t r, int8_t mode, int8_t other, void (*load)()) {
  PlayerWork& p = Me();
  if (r == 2) {
    cpu_pattern_flags_restore();
    load();
    cpu_mode_reset(0);
  } else if (r == 3) {
    cpu_mode_reset(1);
  } else if (r == 1) {
    if (p.script_mode != 0) {
      cpu_pattern_flags_restore();
      // The saved mode must be a main or sub-script mode. When a reaction breaks into a pattern,
      // or the reverse, the mode saved by the first stays: sub-script 1, reaction 2, pattern 3
      // still comes back to 1.
      if (p.script_mode != other) p.saved_mode = p.script_mode;
    } else {
      p.saved_mode = 0;
      cpu_pattern_flags_save();
    }
    p.script_mode = mode;
    load();
    cpu_mode_reset(0);
  }
}

}  // namespace

void cpu_react_enter(int32_t r) {
  PlayerWork& p = Me();
  // Recorded before the script is loaded; cpu_react_decide compares later candidates with it to
  // tell a new kind from the one in progress.
  p.react_kind = p.react_candidate;
  Enter(r, 2, 3, cpu_react_script_load);
}

void cpu_pattern_enter(int32_t r) { Enter(r, 3, 2, cpu_pattern_script_load); }

void cpu_pattern_enter_slot(int32_t r) {
  PlayerWork& p = Me();
  p.pattern_slot = p.trigger_slot;
  cpu_pattern_enter(r);
}

// Tests the slot in pattern_slot_hit at the moment of the call instead of through the frame's
// trigger, and enters the pattern itself. It returns 1 when the mode has changed, so the caller
// must drop what it was about to do.
int32_t cpu_pattern_check() {
  PlayerWork& p = Me();
  const int s = p.pattern_slot_hit;
  if (s < 0 || s >= kPatternSlots) {
    CPU_REPORT_ONCE("side %d: pattern slot %d is outside 0-15; ignored\n", int(p.side), s);
    return 0;
  }
  if (p.pattern_flag[s] == 0 || p.pattern_cooldown[s] != 0) return 0;
  if (!PatternChance(p, s)) {
    p.pattern_cooldown[s] = kCoolDown;
    return 0;
  }
  int32_t result = 0;
  if (p.pattern_block == 0 && p.pattern_started == 0) {
    if (p.script_mode != 3) {
      result = 1;
    } else if (s != p.pattern_slot) {
      result = 2;
    }
  }
  if (result == 0) return 0;
  p.pattern_started = 1;
  p.pattern_slot = int8_t(s);
  cpu_pattern_enter(result);
  return 1;
}

// 0 prepares the script just loaded for the current mode; other values go back to the saved mode
// and its pattern flags. Both drop pending requests, so the new script does not inherit the old
// one's jump or guard.
void cpu_mode_reset(int32_t how) {
  PlayerWork& p = Me();
  if (how == 0) {
    SubTriggerClear(p);
    p.attack_pending = p.jump_req = p.air_attack_req = p.crouch_req = p.guard_req = 0;
    p.mode_step = p.action_step = 0;
    p.move_flags |= 2;
  } else {
    p.script_mode = p.saved_mode;
    cpu_pattern_flags_restore();
    p.mode_step = p.action_step = 0;
    p.script_result = 0;
    p.attack_started = p.attack_pending = p.guard_req = p.jump_req = 0;
    p.move_flags |= 2;
    cpu_script_restart();
  }
  // With 2 the caller arranges what runs next, as EndReaction does with a rerun, so the fighting
  // state is not asked to decide again.
  if (how != 2) cpu_engine.redecide = 1;
}

namespace {

void EndKind(PlayerWork& p, int kind, uint8_t header);

// Kinds 0-4 lead to EndKind's 3-7 and so never back to its kinds 0-2, which keeps the calls
// between the two from going round in a circle.
void SecondKind(PlayerWork& p, int kind, uint8_t header) {
  switch (kind) {
    case 0: EndKind(p, 3, header); break;
    case 1: EndKind(p, 4, header); break;
    case 2: EndKind(p, 5, header); break;
    case 3: EndKind(p, 6, header); break;
    case 4: EndKind(p, 7, header); break;
    case 5: cpu_round_over(); break;
    case 6: cpu_turn(); break;
    default: cpu_crouch(); break;
  }
}

void EndKind(PlayerWork& p, int kind, uint8_t header) {
  const bool main_or_sub = p.script_mode <= 1;
  switch (kind) {
    case 0:
      p.mode_step = p.action_step = 0;
      // With resume_main cleared, a later return from the sub-script starts the main script again
      // at position 1 instead of where it left off.
      if (main_or_sub && p.cpu_caution != p.loaded_script_no) p.resume_main = 0;
      break;
    case 1:
      p.mode_step = p.action_step = 0;
      if (main_or_sub) SecondKind(p, (header >> 4) / 2, header);
      else cpu_mode_reset(2);
      break;
    // The draw decides between going on with the same script (0) and the ending in the header's
    // upper half (1).
    case 2: EndKind(p, cpu_chance(cpu_slot(p, kSlotEndMasks)) ? 0 : 1, header); break;
    case 3:
      if (p.script_mode == 0) {
        p.main_pc = 1;
      } else {
        cpu_pattern_flags_restore();
        p.sub_pc = 1;
      }
      break;
    case 4:
      if (p.script_mode == 0) {
        p.script_mode = 1;
        cpu_pattern_flags_save();
      }
      p.watch_flag = 0;
      cpu_script_reload();
      break;
    case 5:
      if (p.script_mode == 0) {
        p.main_pc = 1;
        break;
      }
      SubTriggerClear(p);
      cpu_pattern_flags_restore();
      p.script_mode = 0;
      if (p.resume_main != 0) p.resume_main = 0;
      else p.main_pc = 1;
      // The mode is main again and the trigger was cleared above, so a new delay can start in this
      // same frame.
      cpu_sub_trigger();
      break;
    case 6: EndKind(p, cpu_chance(cpu_slot(p, kSlotSubMasks)) ? 4 : 5, header); break;
    default:
      plr_neutral_reset();
      plr_neutral_run();
      break;
  }
}

}  // namespace

void cpu_neutral_return() {
  PlayerWork& p = Me();
  SubTriggerClear(p);
  p.attack_pending = p.jump_req = p.air_attack_req = p.guard_req = p.jump_lock = p.attack_started = 0;
  p.move_flags |= 2;
  uint8_t header = 0;
  switch (p.script_mode) {
    case 0: header = p.main_header; break;
    case 1: header = p.sub_header; break;
    case 2: header = p.react_header; break;
    case 3: header = p.pattern_header; break;
    default: cpu_halt("a mode outside 0-3"); return;
  }
  // The header's low four bits, halved, give the ending 0-7, and the upper four give the second
  // one the same way. A header of 0x42 is ending 1 with second kind 2, which EndKind treats as 5:
  // back to the main script.
  EndKind(p, (header & 15) / 2, header);
}

// A failed draw leaves the count alone, so the next active frame can try again; a count is spent
// on success.
int32_t cpu_followup_test() {
  PlayerWork& p = Me();
  if (p.repeat_flag == 0 || p.repeat_count == 0) {
    p.repeat_flag = 0;
    return 0;
  }
  if (!ChanceOf(p, kCpuFollowupMasks)) return 0;
  --p.repeat_count;
  Opp(p).last_hit_id = 0;
  return 1;
}

// Stores an index into cpu_react_run's table and returns whether to run it. A 0 still leaves an
// index in move_choice, so callers must go by the return value. The tests run in order of
// priority, with a decided round first.
int32_t cpu_react_choose() {
  PlayerWork& p = Me();
  const bool decided = round_state.round_result != 0;
  if (FrameByte(p.work, 18) != 0) {
    if (decided) return p.move_choice = 1, 1;
    if (p.jump_req != 0) return p.move_choice = 4, 1;
    p.move_choice = 5;
    return p.crouch_req == 0 ? 1 : 0;
  }
  if (decided) return p.move_choice = 1, 1;
  if (p.facing_to_opp != p.work.facing) return p.move_choice = 2, 1;
  if (p.crouch_req != 0) return p.move_choice = 3, 1;
  if (p.watch_flag != 0 && FrameByte(Opp(p).work, 18) != 0) {
    p.crouch_req = 1;
    return p.move_choice = 3, 1;
  }
  p.move_choice = 4;
  return p.jump_req != 0 ? 1 : 0;
}

void cpu_react_run() {
  static constexpr PlayerRoutine kChoices[] = {
      [] {
        plr_neutral_reset();
        plr_neutral_run();
      },
      cpu_round_over, cpu_turn, cpu_crouch, plr_jump_enter, cpu_stand_up};
  static bool reported = false;
  plr_table_run(kChoices, Me().move_choice, "the computer's move choice", reported);
}

// The box is set up even when the throw is then refused. Either fighter with vitality different
// from the value shown blocks the throw, and an opponent in routine 7 can be thrown only when
// dizzy.
int32_t cpu_throw_check(int32_t box) {
  PlayerWork& p = Me();
  plr_throw_box_set(box);
  if (p.cool_timer != 0 || stage_state.stage == 14 || p.no_reaction != 0 || p.vitality < 0 ||
      p.vitality != p.vitality_shown) {
    return 0;
  }
  const PlayerWork& o = Opp(p);
  if (o.no_reaction != 0 || o.vitality < 0 || o.vitality != o.vitality_shown || o.work.active == 0) return 0;
  if (o.work.routine1 == 10 || (o.work.routine1 == 7 && o.dizzy == 0) || o.air_state != 0 || o.timer_b != 0) return 0;
  // FrameByte gives 0 for a missing frame, so an opponent without one cannot be thrown.
  if (FrameByte(o.work, 8) == 0 || o.hold_flag != 0 || o.untouchable_step != 0) return 0;
  return plr_throw_range();
}
