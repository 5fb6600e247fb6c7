/*
 * Recognises this fighter's commands from the pad and runs its attacks, hold and victory in ASPEN
 * and DAMSON. Each frame the hook steps the recognisers, whose progress lives in the character
 * area. A completed command starts at once through Enter, or waits in cmd_index and cmd_strength
 * until fgt_c2_command_check can start it. fgt_c2_command_run then carries the move through steps
 * counted in routine2. Ordinary attacks are chosen by the stand, crouch and air checks, and
 * fgt_c2_attack_run plays the ground ones and the hold. The character tables connect these
 * routines to the player's slots.
 */
#include "titles/damson/fighters/c2.h"

#include <initializer_list>

#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c2_normal.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/fighter_bits.h"
#include "titles/damson/fighters/frame_at.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

C2Area& c2_area(PlayerWork& p) { return cpu_char_view<C2Area>(p); }

namespace {

using fgt::Me;
C2Area& A(PlayerWork& p) { return c2_area(p); }
bool Damson(const PlayerWork& p) { return p.work.version == int8_t(kVersionDamson); }
// Limits the strength to 0 to 2, so it can index the three-entry choices.
uint8_t Strength(const PlayerWork& p) { return p.attack_strength < 3 ? p.attack_strength : 2; }
// Speeds are written as forward values: 0x0600 stays positive when facing is 1 and becomes -0x0600
// when it is 0.
int16_t Toward(const PlayerWork& p, int32_t v) { return int16_t(p.work.facing != 0 ? v : -v); }
using fgt::Mark;

constexpr uint16_t kAway = 0x2000, kToward = 0x8000, kDown = 0x4000, kUp = 0x1000, kDirections = 0xF000;
// The throw directions are up, toward and away. Down is left out, so holding it alone does not ask
// for a throw.
constexpr uint16_t kPunches = 0x94, kKicks = 0x68, kThrowDirections = 0xB000;
constexpr int kFrameHold = 16;  // the frame record's hold index
enum : int32_t { kSndStrong = 109, kSndLand = 47, kSndPulse = 135, kSndBite = 39 };

// The toward window after the charge and DAMSON's up window, by rand8 & 31.
constexpr uint8_t kTowardWindows[32] = {8, 9, 8, 10, 8, 11, 8, 12, 8, 9, 8, 10, 8, 11, 8, 13,
                                        8, 9, 8, 10, 8, 11, 8, 14, 8, 9, 8, 10, 8, 12, 8, 15};
constexpr uint8_t kUpWindows[32] = {8, 9, 8, 10, 8, 11, 8, 9, 8, 10, 8, 11, 8, 12, 8, 13,
                                    8, 14, 8, 15, 8, 9, 8, 10, 8, 11, 8, 12, 8, 9, 8, 10};
// Frames of charge by charge_level, from 60 at level 0 to a single frame at level 3.
constexpr uint8_t kAspenCharge[4] = {60, 35, 12, 1};
constexpr uint8_t kDamsonCharge = 60, kRiseCharge = 60, kRisePressWindow = 12;
constexpr uint8_t kRiseThresholds[3] = {0, 2, 4}, kMashThresholds[3] = {0, 3, 6}, kMashPresses = 5;
struct MashForm {
  uint16_t bit;
  uint8_t window;
};
// The windows are the longest gap in frames between two presses of the same punch, and they get
// shorter as the strength rises.
constexpr MashForm kMash[3] = {{0x80, 15}, {0x10, 12}, {0x04, 9}};

// When several punches arrive together the weakest wins: 0x90 holds both 0x80 and 0x10 and gives
// 0. Callers pass at least one punch bit, since an empty mask would read as strong.
uint8_t PunchStrength(uint16_t bits) { return (bits & 0x80) != 0 ? 0 : (bits & 0x10) != 0 ? 1 : 2; }
uint8_t KickStrength(uint16_t bits) { return (bits & 0x40) != 0 ? 0 : (bits & 0x20) != 0 ? 1 : 2; }
// Letting go of a button can finish a command as well as pressing it, but a press in the same
// frame takes precedence.
uint16_t PressedOrReleased(const PlayerWork& p, uint16_t mask) {
  const uint16_t pressed = p.pad_pressed & mask;
  return pressed != 0 ? pressed : uint16_t(p.pad_released & mask);
}
void Lock(PlayerWork& p) {
  if (p.reaction_mark != 0) p.cmd_buffer_locked = 1;
}

// ---- Command starts ----

void Enter(PlayerWork& p, uint8_t command) {
  C2Area& a = A(p);
  p.work.routine1 = 6;
  // The hit stop still running becomes the command's start delay. It has to be copied before the
  // next line clears it.
  a.c2_start_delay = p.hit_stop;
  p.hit_stop = 0;
  p.work.routine2 = p.work.routine3 = 0;
  p.attacking = 1;
  a.c2_command = command;
}
void RushStart(PlayerWork& p) {
  C2Area& a = A(p);
  // The strength is copied when the rush starts, so presses recognised during the rush change the
  // pending value and not the one in use.
  a.c2_rush_strength = a.c2_rush_strength_new;
  a.c2_contact = 0;
  Enter(p, 0);
  a.c2_charge_step = 0;
  ++round_state.attack_tries;
}
// The rapid punches count no attempt.
void RapidStart(PlayerWork& p, uint8_t s) {
  A(p).c2_mash_strength = s;
  Enter(p, 1);
}
void RiseStart(PlayerWork& p) {
  C2Area& a = A(p);
  a.c2_rise_strength = a.c2_rise_strength_new;
  a.c2_contact = 0;
  Enter(p, 2);
  a.c2_rise_step = 0;
  ++round_state.attack_tries;
}

// ---- Recognisers ----

void Shrink(C2Area& a) {
  // The strengths still open close from the top down. They start at 6 with a timer of 8, then fall
  // by 2 each time the timer runs out, with 2 frames between falls. A strong punch needs 6, a
  // medium 4 and a weak 2, so after the frame where toward is seen strong has 8 more frames,
  // medium 10 and weak 12. At 0 the whole charge is lost.
  if (--a.c2_strength_timer != 0) return;
  a.c2_strengths = uint16_t(a.c2_strengths - 2);
  if (a.c2_strengths == 0) {
    a.c2_charge_step = 0;
    return;
  }
  a.c2_strength_timer = 2;
}

void PunchTrigger(PlayerWork& p, uint16_t bits) {
  C2Area& a = A(p);
  const uint8_t s = PunchStrength(bits);
  a.c2_rush_strength_new = s;
  // If the player cannot act yet, the command stays in cmd_index and cmd_strength for
  // fgt_c2_command_check, and the window goes on shrinking.
  if (a.c2_strengths >= 2u * s + 2u) {
    p.cmd_index = 0;
    p.cmd_strength = s;
    if (plr_input_blocked() == 0) return RushStart(p);
    Lock(p);
  }
  Shrink(a);
}

void ChargeStep(PlayerWork& p) {
  C2Area& a = A(p);
  const uint16_t held = p.pad_held_rel;
  const uint8_t time = Damson(p) ? kDamsonCharge : kAspenCharge[charge_level & 3];
  switch (a.c2_charge_step) {
    case 0:
      a.c2_charge_step = 1;
      a.c2_charge_timer = time;
      a.c2_charge_window = 0;
      return;
    case 1:
      // The charge must be unbroken: one frame without away puts the full time back.
      if ((held & kAway) == 0) {
        // The level's time again, wherever the charge begins.
        a.c2_charge_timer = time;
        a.c2_charge_window = 0;
      } else if (--a.c2_charge_timer == 0) {
        a.c2_charge_step = 2;
      }
      return;
    case 2:
      // A finished charge waits here for as long as away is held. The window for toward opens on
      // release.
      if ((held & kAway) != 0) return;
      a.c2_charge_step = 3;
      a.c2_charge_window = kTowardWindows[rand8() & 31];
      return;
    case 3:
      // The count drops before the pad is read, so a window of 8 gives seven frames in which
      // toward is accepted.
      if (--a.c2_charge_window == 0) {
        a.c2_charge_step = 0;
        return;
      }
      if ((held & kToward) == 0) return;
      a.c2_charge_step = 4;
      a.c2_strength_timer = 8;
      a.c2_strengths = 6;
      // A punch in the same frame as toward is accepted without waiting for step 4.
      if (const uint16_t bits = PressedOrReleased(p, kPunches); bits != 0) PunchTrigger(p, bits);
      return;
    case 4:
      if (const uint16_t bits = PressedOrReleased(p, kPunches); bits != 0) return PunchTrigger(p, bits);
      return Shrink(a);
    default: a.c2_charge_step = 0;
  }
}

void MashStep(PlayerWork& p) {
  C2Area& a = A(p);
  uint8_t* windows[3] = {&a.c2_lp_window, &a.c2_mp_window, &a.c2_hp_window};
  uint8_t* counts[3] = {&a.c2_lp_count, &a.c2_mp_count, &a.c2_hp_count};
  if (a.c2_mash_step == 0) {
    a.c2_mash_step = 1;
    // Windows of 1 run out on the next pass without a press, which then loads the full lengths.
    for (int i = 0; i < 3; ++i) *windows[i] = 1, *counts[i] = 0;
    return;
  }
  // Rapid reads these new presses later to keep the punches going, so the hook has to run before
  // it in the frame.
  a.c2_new_buttons = uint16_t(p.pad_held_rel & ~p.pad_prev_rel);
  for (int i = 0; i < 3; ++i) {
    // A press refreshes its window and adds to its count, and an expired window clears the count.
    // Five weak presses therefore need gaps of at most 15 frames, with no limit on the whole run.
    if ((a.c2_new_buttons & kMash[i].bit) != 0) {
      *windows[i] = kMash[i].window;
      ++*counts[i];
    } else if (--*windows[i] == 0) {
      *counts[i] = 0;
      *windows[i] = kMash[i].window;
    }
  }
  for (uint8_t s = 0; s < 3; ++s) {
    // The fifth press must fall in this very frame. The count is kept when input is blocked, so a
    // further press in time can try again.
    if ((a.c2_new_buttons & kMash[s].bit) == 0 || *counts[s] < kMashPresses) continue;
    // A command already locked this frame keeps its place in the buffer.
    if (p.cmd_buffer_locked == 0) {
      p.cmd_index = 2;
      p.cmd_strength = s;
    }
    if (plr_input_blocked() == 0) RapidStart(p, s);
    return;
  }
}

void KickTrigger(PlayerWork& p, uint16_t bits) {
  C2Area& a = A(p);
  const uint8_t s = KickStrength(bits);
  // The remaining window must exceed 0, 2 or 4 for weak, medium or strong. It starts at 12 and
  // drops by one a frame, so a strong kick is good up to 7 frames after up, a medium up to 9 and a
  // weak up to 11. A kick that comes too late drops the whole motion.
  if (kRiseThresholds[s] >= a.c2_rise_press_window) {
    a.c2_rise_step = 0;
    return;
  }
  a.c2_rise_strength_new = s;
  if (p.cmd_buffer_locked == 0) {
    p.cmd_index = 4;
    p.cmd_strength = s;
  }
  if (plr_input_blocked() == 0) return RiseStart(p);
  if (p.cmd_buffer_locked == 0) p.cmd_buffer_locked = 1;
}

void RiseStep(PlayerWork& p) {
  C2Area& a = A(p);
  switch (a.c2_rise_step) {
    case 0:
      a.c2_rise_step = 1;
      a.c2_rise_charge = kRiseCharge;
      return;
    case 1:
      // Down must be held for 60 frames in a row; releasing it starts the count again.
      if ((p.pad_held_rel & kDown) == 0) a.c2_rise_charge = kRiseCharge;
      else if (--a.c2_rise_charge == 0) a.c2_rise_step = 2;
      return;
    case 2:
      if ((p.pad_held & kDown) != 0) return;
      a.c2_rise_step = 3;
      a.c2_rise_window = kUpWindows[rand8() & 31];
      return;
    case 3:
      if (--a.c2_rise_window == 0) {
        a.c2_rise_step = 0;
        return;
      }
      // Up has to be the sole direction. Up with a side, such as 0x9000, does not match and the
      // window keeps running.
      if ((p.pad_held & kDirections) != kUp) return;
      a.c2_rise_step = 4;
      a.c2_rise_press_window = kRisePressWindow;
      if (const uint16_t bits = PressedOrReleased(p, kKicks); bits != 0) KickTrigger(p, bits);
      return;
    case 4:
      if (--a.c2_rise_press_window == 0) {
        a.c2_rise_step = 0;
        return;
      }
      if (const uint16_t bits = PressedOrReleased(p, kKicks); bits != 0) KickTrigger(p, bits);
      return;
    default: a.c2_rise_step = 0;
  }
}

// ---- Attacks ----

bool AttackStart(PlayerWork& p, uint8_t kind) {
  // This call comes first because the checks read the attack's strength and its kick flag after
  // it.
  if (plr_attack_pressed() == 0) return false;
  p.attack_kind = kind;
  ++round_state.attack_tries;
  return true;
}

void Plain(PlayerWork& p) {
  if (p.work.routine2 == 0) {
    ++p.work.routine2;
    // The sequence groups must follow each other as stand punch, stand kick, crouch punch, crouch
    // kick. A crouching kick has kind 1, so it takes the first group plus 3.
    anim_set(uint8_t(kC2StandPunch + (p.attack_is_kick != 0 ? 1 : 0) + 2 * p.attack_kind), p.attack_seq);
    return;
  }
  // The top bit of frame_attr marks the end of the sequence and hands the player back.
  if (p.work.frame_attr < 0) return plr_frame_select();
  anim_step();
}

// One report is printed for the whole run, shared by both sides and both callers, because an
// unknown byte would otherwise print on every frame.
void BadByte(const char* what, unsigned value) {
  static bool reported = false;
  if (!reported) FaultPrint("side %d: %s %u has no routine; the player stands\n", int(Me().side), what, value);
  reported = true;
  plr_frame();
}

// ---- The hold ----

// The player placed by entry i of its hold list, i its own frame's hold
// index; an index past the list's five entries takes entry 0.
void Place(PlayerWork& p) { fgt_c2_hold_place(p, A(p).c2_hold_victim); }
}  // namespace

// Runs one frame of the hold and returns true once it is over: by the timer, by the opponent
// breaking free, or by a bite for which plr_hit_throw returns nonzero. The caller then has to move
// the player out of the hold.
bool fgt_c2_hold_frame(PlayerWork& p, uint8_t victim) {
  WorkRecord& w = p.work;
  const uint8_t left = uint8_t(w.timer() - 1u);
  w.set_timer(left);
  if (left == 0 || plr_mash_opp() != 0) {
    plr_knockdown_opp();
    return true;
  }
  // The holder's own mashing cuts the current frame to its last tick, which brings the next bite
  // sooner.
  if (plr_mash_self() != 0) w.frame_timer = 1;
  if (Mark(w) != 0) {
    eff_spawn_follow(w);
    if (plr_hit_throw(10, 0, 0, -256, kSndBite) != 0) return true;
  }
  anim_step();
  // Placing comes after the animation step because the hold index is read from the frame now
  // showing.
  fgt_c2_hold_place(p, victim);
  return false;
}

void fgt_c2_hold_place(PlayerWork& p, uint8_t victim) {
  const PlayerWork* o = p.opponent.get();
  if (o == nullptr) return;
  const uint8_t* f = p.work.frame_ptr.get();
  // Without a frame the first entry is used.
  uint32_t i = f != nullptr ? f[kFrameHold] : 0;
  if (i >= uint32_t(kC2HoldEntries)) {
    static bool reported = false;
    if (!reported) FaultPrint("side %d: hold index %u is past its list of %d; it takes entry 0\n", int(p.side), i, kC2HoldEntries);
    reported = true;
    i = 0;
  }
  const HoldOffset& e = c2_hold_list(victim)[i];
  // The offsets are relative to the opponent and mirrored by facing. With the opponent at x 200
  // and a dx of 20, the player stands at 220 when facing is 1 and at 180 when it is 0.
  p.work.set_x_int(p.work.facing != 0 ? o->work.x_int() + e.dx : o->work.x_int() - e.dx);
  p.work.set_y_int(o->work.y_int() - e.dy);
}

namespace {

// Throws the player up and backwards, against its facing. Setting routine3 to 2 leads HoldRun into
// its airborne step.
void SpringOff(PlayerWork& p) {
  WorkRecord& w = p.work;
  w.routine3 = 2;
  w.vx = int16_t(w.facing != 0 ? -0x0180 : 0x0180);
  w.vy = 0x0600;
  w.ax = 0;
  w.ay = 0x00A0;
  anim_set(kC2Hold, 1);
}

void HoldRun(PlayerWork& p) {
  C2Area& a = A(p);
  WorkRecord& w = p.work;
  switch (w.routine3) {
    case 0:
      w.routine3 = 1;
      anim_set(kC2Hold, 0);
      plr_mash_set_opp(35);
      plr_mash_set(12, 7);
      // fgt_c2_hold_frame counts this down, so the hold lasts at most 130 frames.
      w.set_timer(130);
      // The victim's character number is kept for the whole hold because it selects the list of
      // offsets.
      a.c2_hold_victim = p.opponent.get() != nullptr ? p.opponent->character : 0;
      return Place(p);
    case 1:
      if (fgt_c2_hold_frame(p, a.c2_hold_victim)) SpringOff(p);
      return;
    default:
      anim_step();
      obj_move_accel();
      // Landing is tested while falling, so the ground under the take-off does not end the jump at
      // once.
      if (w.vy < 0 && plr_land_check() != 0) {
        // A human player returns to normal control, while a computer player goes back to its own
        // state machine.
        if (p.human != 0) return plr_frame_move();
        cpu_enter_state2();
      }
  }
}

// ---- Command moves ----

void RushAnimStep(PlayerWork& p) {
  if (Mark(p.work) != 0 && p.work.frame_timer == 1) snd_attack_swing(1);
  anim_step();
}
void RushFrame(PlayerWork& p) {
  RushAnimStep(p);
  obj_move();
}
// Contact turns the rush into a backward hop. Step 3 is Rush's default case, which runs until
// landing.
void Rebound(PlayerWork& p) {
  p.work.vx = int16_t(p.work.facing != 0 ? -0x0200 : 0x0200);
  p.work.ax = 0;
  p.work.vy = 0x0A00;
  p.work.ay = 0x0080;
  p.work.routine2 = 3;
}
void RushEnd(PlayerWork& p) {
  snd_request(&p.work, kSndLand, p.side);
  p.work.vx = 0;
  A(p).c2_contact = 0;
  plr_frame_move();
}

void Rush(PlayerWork& p) {
  static constexpr int16_t kSpeeds[3] = {0x0600, 0x0800, 0x0A00};
  static constexpr uint8_t kTravel[3] = {25, 25, 60};
  C2Area& a = A(p);
  WorkRecord& w = p.work;
  const uint8_t s = a.c2_rush_strength % 3;
  switch (w.routine2) {
    case 0:
      ++w.routine2;
      anim_set(kC2Rush, s);
      w.vx = Toward(p, kSpeeds[s]);
      if (s == 2) snd_request(&w, kSndStrong, p.side);
      [[fallthrough]];
    case 1:
      // The first frame passes through both steps and leaves routine2 at 2, so this setup runs
      // once.
      ++w.routine2;
      p.air_state = 1;
      w.vy = 0;
      cpu_level_event();
      a.c2_rush_timer = kTravel[s];
      if (a.c2_contact != 0) return Rebound(p);
      return RushFrame(p);
    case 2:
      if (a.c2_contact != 0) return Rebound(p);
      // The bodies touching end it, as the limit does.
      if (((p.wall_contact | p.push_side) & (w.facing + 1)) != 0 || game_state.push != 0) return RushEnd(p);
      // The starting frame has already moved once, so a travel of 25 gives 25 moves in all.
      if (--a.c2_rush_timer == 0) return RushEnd(p);
      return RushFrame(p);
    default:
      obj_move_accel();
      if (plr_land_check() != 0) return RushEnd(p);
      RushAnimStep(p);
  }
}

bool RoundOver() { return round_state.round_result != 0 || round_state.time_over != 0 || round_end.bonus_done != 0; }

void Pulse(PlayerWork& p) {
  C2Area& a = A(p);
  if (--a.c2_pulse_timer == 0) {
    a.c2_pulse_timer = 8;
    snd_request(&p.work, kSndPulse, p.side);
  }
  anim_step();
}
// The timer of 1 lets the last step end the move on the next frame.
void Finish(PlayerWork& p) {
  ++p.work.routine2;
  A(p).c2_mash_timer = 1;
  Pulse(p);
}
void Tick(PlayerWork& p) {
  if (--A(p).c2_mash_timer != 0) return Pulse(p);
  Finish(p);
}

void Rapid(PlayerWork& p) {
  C2Area& a = A(p);
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      ++w.routine2;
      anim_set(kC2Rapid, a.c2_mash_strength);
      [[fallthrough]];
    case 1:
      // The start-up plays until the animation sets a bit in the high byte of frame_attr; the mash
      // timer starts there.
      if ((uint16_t(w.frame_attr) >> 8) == 0) return Pulse(p);
      ++w.routine2;
      cpu_level_event();
      a.c2_mash_timer = 15;
      a.c2_pulse_timer = 8;
      [[fallthrough]];
    case 2: {
      if (RoundOver()) return Finish(p);
      if (plr_in_air() != 0) {
        snd_request(&w, kSndPulse, p.side);
        return plr_frame_plain();
      }
      // The player can turn round during the punches. frame_changed is set because the picture is
      // now mirrored though the animation has not moved on.
      if (w.facing != p.facing_to_opp) {
        w.facing ^= 1;
        w.frame_changed = 1;
      }
      const uint16_t b = a.c2_new_buttons & kPunches;
      if (b == 0) return Tick(p);
      const uint8_t s = PunchStrength(b);
      // After an accepted press the next one must come within 15 frames for weak, 12 for medium
      // and 9 for strong. These are the same gaps that MashStep allows. A late press is treated as
      // none.
      if (kMashThresholds[s] >= a.c2_mash_timer) return Tick(p);
      a.c2_mash_timer = 15;
      if (s == a.c2_mash_strength) return Pulse(p);
      // The low nine bits of frame_attr advance by 24 for each record, so a value of 72 continues
      // at record 3 of the new strength.
      a.c2_mash_strength = s;
      // The other strength's fists at the record continuing the motion.
      return fgt_anim_set_at(kC2Rapid, s, (uint32_t(w.frame_attr) & 0x1FF) / 24);
    }
    default:
      if (--a.c2_mash_timer != 0) return Pulse(p);
      snd_request(&w, kSndPulse, p.side);
      plr_frame();
  }
}

// Shared by the rise and the fall. Landing moves to step 3 with a timer of 7, which holds the
// landing sequence for seven frames before control returns.
void FallTest(PlayerWork& p) {
  WorkRecord& w = p.work;
  if (w.vy < 0 && plr_land_check() != 0) {
    w.routine2 = 3;
    snd_request(&w, kSndLand, p.side);
    w.vx = 0;
    A(p).c2_contact = 0;
    w.set_timer(7);
    anim_set(kC2Rise, 6);
    return;
  }
  if ((Mark(w) & 1) != 0 && w.frame_timer == 1) snd_attack_swing(1);
  anim_step();
}

// Neither the stage limits nor a hit stop it.
void Rise(PlayerWork& p) {
  // One row for each strength, written as forward values; Toward gives vx and ax their sign when
  // the move starts.
  struct Motion {
    int16_t vx, ax, vy, ay;
  };
  static constexpr Motion kMotions[3] = {{0x0900, 0x0070, 0x0880, 0x0060},
                                         {0x0A00, 0x0070, 0x0980, 0x0060},
                                         {0x0B00, 0x0070, 0x0A80, 0x0060}};
  C2Area& a = A(p);
  WorkRecord& w = p.work;
  const uint8_t s = a.c2_rise_strength % 3;
  switch (w.routine2) {
    case 0:
      ++w.routine2;
      anim_set(kC2Rise, s);
      w.vx = Toward(p, kMotions[s].vx);
      w.ax = Toward(p, kMotions[s].ax);
      w.vy = kMotions[s].vy;
      w.ay = kMotions[s].ay;
      p.air_state = 1;
      if (s == 2) snd_request(&w, kSndStrong, p.side);
      return;
    case 1:
      obj_move_accel();
      // vx and ax start with the same sign, and the forward drive is spent once vx crosses to the
      // other side. Facing right, 0x0900 starts positive and the test passes when it goes below
      // zero; facing left the signs are reversed. Both are then cleared and the player drops
      // straight down.
      if ((w.ax >= 0 && w.vx < 0) || (w.ax < 0 && w.vx >= 0)) {
        ++w.routine2;
        w.vx = w.ax = 0;
        // The old frame must be fetched before the falling sequence replaces frame_ptr. Its
        // attribute divided by 16 gives the record to start at, and its time is carried over as
        // well.
        const auto* top = reinterpret_cast<const FighterFrame*>(w.frame_ptr.get());
        // The falling sequence at the record matching the rise's top.
        fgt_anim_set_at(kC2Rise, uint8_t(s + 3), top != nullptr ? uint32_t(uint16_t(top->attribute)) / 16 : 0);
        if (top != nullptr) w.frame_timer = top->timer;
      }
      return FallTest(p);
    case 2:
      obj_move_accel();
      return FallTest(p);
    default:
      w.set_timer(uint32_t(w.timer() - 1u));
      if (w.timer() == 0) plr_frame();
  }
}

// ---- Victory ----

// ASPEN sounds every mark, DAMSON its own alone.
void SoundStep(PlayerWork& p, bool damson) {
  const uint8_t m = Mark(p.work);
  if (m == 0 || (damson && m != kSndStrong)) return;
  snd_request(&p.work, m, p.side);
}

void VictoryRun(PlayerWork& p, bool damson) {
  C2Area& a = A(p);
  WorkRecord& w = p.work;
  switch (w.routine3) {
    case 0: {
      // A second win in the final stage takes the longer path through steps 2 to 4, where another
      // figure arrives. Other wins stay in step 1.
      w.routine3 = p.round_wins == 2 && game_state.final_stage != 0 ? 2 : 1;
      const PlayerWork* o = p.opponent.get();
      w.facing = o != nullptr && w.x_int() < o->work.x_int() ? 1 : 0;
      round_state.win_pose = 1;
      // The first win's mask reads no wins: at a win there is at least one,
      // so it is never taken.
      const uint16_t mask = stage_state.bonus_stage != 0 ? 0xAAAA : p.round_wins == 0 ? 0x1044 : 0xEFBB;
      // The sequence is the mask bit at a random place. 0xEFBB has 13 bits set, so sequence 1
      // comes up for 13 of the 16 places, while a bonus stage splits them evenly.
      anim_set(kC2Victory, uint8_t(mask >> (rand8() & 15) & 1));
      return;
    }
    case 1:
      p.pose_done = 1;
      SoundStep(p, damson);
      return anim_step();
    case 2:
      p.pose_done = 1;
      // Step 2 repeats with the pose still animating until the spawn returns a work.
      if (WorkRecord* e = fgt_c2_arrival_spawn(w)) {
        a.c2_arrival_effect = e;
        w.routine3 = 3;
      }
      SoundStep(p, damson);
      return anim_step();
    case 3: {
      const WorkRecord* e = a.c2_arrival_effect.get();
      // A missing effect counts as 1000 away, outside the range of 80, so the step returns before
      // e is used below.
      const int32_t dx = e != nullptr ? e->x_int() - w.x_int() : 1000;
      if ((uint16_t(w.frame_attr) >> 8) == 0 || dx < -80 || dx > 80) return anim_step();
      w.routine3 = 4;
      // If both face the same way, the player has its back to the other or the other to it, so it
      // turns first and plays a different sequence.
      if (e->facing == w.facing) {
        w.facing ^= 1;
        anim_set(6, 0);
      } else {
        anim_set(kC2Arrival, 0);
      }
      return;
    }
    default: anim_step();
  }
}

// ---- Inits and tables ----

template <typename F>
void Put(CharacterTable& t, int slot, F* routine) {
  t.words[slot] = pf::Ptr32<const void>::FromRaw(pf::RoutineRef<F>(routine).raw());
}

template <int V>
void Init() {
  fgt_character_init(fgt_c2_table(V), fgt_init_words(2, V));
  C2Area& a = A(Me());
  // Step 0 makes each recogniser reload its own timers on the next hook, so clearing the step is
  // enough. The hook steps the rising kick in DAMSON, so its step is cleared there alone.
  a.c2_charge_step = a.c2_mash_step = 0;
  if (V == int(kVersionDamson)) a.c2_rise_step = 0;
  fgt_init_tail();
}

template <int V>
CharacterTable MakeTable() {
  CharacterTable t{};
  for (int slot : {0, 12, 13, 14}) Put(t, slot, Init<V>);
  Put(t, kSlotAttackCheck, fgt_c2_stand_check);
  Put(t, kSlotCrouchAttackCheck, fgt_c2_crouch_check);
  Put(t, kSlotJumpAttackCheck, fgt_c2_air_check);
  Put(t, kSlotSpecialCheck, fgt_c2_command_check);
  Put(t, kSlotFrameHook, fgt_c2_frame_hook);
  Put(t, kSlotSpecialState, fgt_c2_command_run);
  Put(t, kSlotAttackState, fgt_c2_attack_run);
  // The victory routine is the one slot whose routine is chosen here by a test on the version.
  Put(t, kSlotRoundOverPose, V == int(kVersionDamson) ? fgt_d2_victory_run : fgt_a2_victory_run);
  t.words[kSlotThrowBoxes] = kC2ThrowBox;
  t.words[kSlotHoldOffsets] = &kC2HoldOffsets;
  t.words[kSlotAnimationTable] = c2_anim_table(V);
  t.words[kSlotCharacter] = &kCommonCharacter;
  t.words[kSlotSecondCharacter] = &kCommonCharacter;
  return t;
}

}  // namespace

void fgt_c2_frame_hook() {
  PlayerWork& p = Me();
  // The lock lasts for one frame and is cleared before the recognisers run. Their order gives the
  // priority: a rush locked by ChargeStep cannot be overwritten in the buffer by the rapid punches
  // or the rise.
  p.cmd_buffer_locked = 0;
  ChargeStep(p);
  MashStep(p);
  if (Damson(p)) RiseStep(p);
}

uint8_t fgt_c2_command_check() {
  PlayerWork& p = Me();
  if (p.reaction_mark == 0 || plr_input_blocked() != 0) return 0;
  C2Area& a = A(p);
  // The stored index is twice the command number: 0 is the rush, 2 the rapid punches and 4 the
  // rise. In ASPEN a 4 falls through to the rush.
  switch (p.cmd_index / 2) {
    case 1: RapidStart(p, p.cmd_strength); break;
    case 2:
      if (Damson(p)) {
        a.c2_rise_strength_new = p.cmd_strength;
        RiseStart(p);
        break;
      }
      [[fallthrough]];
    default:
      a.c2_rush_strength_new = p.cmd_strength;
      RushStart(p);
  }
  return 1;
}

uint8_t fgt_c2_stand_check() {
  PlayerWork& p = Me();
  // The pad is read before AttackStart, so the throw test uses the directions held on entry.
  const uint16_t kept = p.pad_held;
  if (!AttackStart(p, 0)) return 0;
  const bool near = p.opp_distance < 40;
  const bool direction = (kept & kThrowDirections) != 0;
  uint8_t seq = 0;
  int swing = Strength(p);
  if (p.attack_is_kick == 0) {
    switch (Strength(p)) {
      case 0: seq = near ? 0 : 3; break;
      case 1:
        // At a distance of 39 a medium punch gives sequence 1, or 6 with a throw direction held;
        // at 40 it gives 4.
        seq = near ? (direction ? 6 : 1) : 4;
        swing = 0;
        break;
      default:
        // Sequence 7 is the hold, which fgt_c2_attack_run recognises by this number. The swing of
        // -1 leaves out the swing sound.
        if (direction && plr_throw_check(0) != 0) seq = 7, swing = -1;
        else seq = 5;
    }
  } else {
    switch (Strength(p)) {
      case 0: seq = p.opp_distance < 43 ? 0 : 3; break;
      case 1: seq = p.opp_distance < 46 ? 1 : 4; break;
      default: seq = 5;
    }
  }
  p.attack_seq = seq;
  if (swing >= 0) snd_attack_swing(uint8_t(swing));
  return 1;
}

uint8_t fgt_c2_crouch_check() {
  PlayerWork& p = Me();
  if (!AttackStart(p, 1)) return 0;
  p.attack_seq = Strength(p);
  snd_attack_swing(Strength(p));
  return 1;
}

int8_t fgt_c2_air_check() {
  PlayerWork& p = Me();
  if (!AttackStart(p, 3)) return 0;
  // A jump with sideways speed uses sequences 3 to 5, a straight one 0 to 2.
  p.attack_seq = uint8_t(Strength(p) + (p.work.vx != 0 ? 3 : 0));
  snd_attack_swing(Strength(p));
  // The sequence is set here because Plain, which sets it for ground attacks, takes kinds 0 and 1
  // and not the air kind 3.
  anim_set(p.attack_is_kick != 0 ? kC2AirKick : kC2AirPunch, p.attack_seq);
  return 1;
}

void fgt_c2_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  // The hold shares kind 0 with the standing attacks, so it must be picked out before Plain gets
  // them.
  if (p.attack_kind == 0 && p.attack_is_kick == 0 && p.attack_seq == 7) return HoldRun(p);
  if (p.attack_kind > 1) return BadByte("attack kind", p.attack_kind);
  Plain(p);
}

void fgt_c2_command_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  C2Area& a = A(p);
  // The frame in which hit stop reaches 0 already runs the move. From 3, two frames are skipped,
  // leaving contact at 2 and then 1, and the third enters the move with contact still 1, which
  // makes a rush rebound.
  if (p.hit_stop != 0 && --p.hit_stop != 0) {
    a.c2_contact = p.hit_stop;
    return;
  }
  // The rising rush does not wait out the delay it started in.
  if (a.c2_command == 2 && Damson(p)) return Rise(p);
  if (a.c2_start_delay != 0) {
    --a.c2_start_delay;
    return;
  }
  switch (a.c2_command) {
    case 0: return Rush(p);
    case 1: return Rapid(p);
    default: return BadByte("command", a.c2_command);
  }
}

WorkRecord* fgt_c2_arrival_spawn(WorkRecord& w) {
  if (ending_phase != 2) return nullptr;
  // With no effect work free it tries again next frame.
  WorkRecord* e = eff_alloc();
  if (e == nullptr) return nullptr;
  *e = WorkRecord{};
  // The work is wiped first, so these fields and the owner are all that it carries over from here.
  e->active = 1;
  e->routine_no = 37;
  e->kind = 10;
  e->draw_kind = kDrawEffect;
  e->layer = 6;
  e->owner = &w;
  return e;
}

void fgt_a2_victory_run() { VictoryRun(Me(), false); }
void fgt_d2_victory_run() { VictoryRun(Me(), true); }
void fgt_a2_substate_run(PlayerWork& p) { HoldRun(p); }
void fgt_d2_substate_run(PlayerWork& p) { HoldRun(p); }

void fgt_a2_init() { Init<1>(); }
void fgt_d2_init() { Init<2>(); }

const CharacterTable& fgt_c2_table(int32_t version) {
  static const CharacterTable tables[2] = {MakeTable<1>(), MakeTable<2>()};
  return tables[version == int32_t(kVersionDamson) ? 1 : 0];
}

void fgt_c2_own_init_v() {
  // NORMAL has an init of its own in another module; a version without a routine falls back to the
  // general init for character 2.
  constexpr VersionRoutines<void> inits = {{fgt_n2_init, fgt_a2_init, fgt_d2_init}};
  if (void (*init)() = fgt_version_routine(inits, PlayerVersion())) return init();
  fgt_character_init_v(2);
}

void fgt_c2_cpu_tables_set() {
  // Changes the animation table alone and leaves the side's routines in place.
  side_routine_slots()[Me().side & 1].slots[kSlotAnimationTable] = c2_anim_table(kVersionDamson);
}
