/*
 * Turns character 1's pad input into its three command moves, with recognisers that keep their
 * progress in the player's C1Area from frame to frame. A completed input goes to the command
 * buffer (cmd_index and cmd_strength) unless that is locked, and starts its move at once if
 * plr_input_blocked returns 0. Otherwise fgt_c1_command_check can start it from the buffer on a
 * later frame. Both routes end in Enter, which hands the player over to the command routine. The
 * frame routines find their player through cur_work, so that must be a player's work before they
 * are called.
 */
#include "titles/damson/fighters/c1.h"

#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

uint8_t charge_level = 0;

C1Area& c1_area(PlayerWork& p) { return cpu_char_view<C1Area>(p); }

const C1Constants& fgt_c1_constants(const PlayerWork& p) {
  static constexpr C1Constants kConstants[2] = {
      {{60, 35, 12, 1}, false, 40, 140},  // ASPEN
      {{60, 60, 60, 60}, true, 9, 144},   // DAMSON
  };
  return kConstants[p.work.version == int8_t(kVersionDamson) ? 1 : 0];
}

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }

constexpr uint16_t kAway = 0x2000, kToward = 0x8000, kDown = 0x4000, kUp = 0x1000, kDirections = 0xf000;
constexpr uint16_t kPunches = 0x94, kKicks = 0x68;
constexpr uint8_t kRestartCharge = 60, kStrengthTime = 8, kStrengthStep = 2, kMashPresses = 3;

const C1Constants& K(const PlayerWork& p) { return fgt_c1_constants(p); }

// The toward (or up) window after a charge, by rand8 & 31.
constexpr uint8_t kWindows[32] = {8, 9, 8, 10, 8, 11, 8, 12, 8, 9, 8, 10, 8, 11, 8, 13,
                                  8, 9, 8, 10, 8, 11, 8, 14, 8, 9, 8, 10, 8, 12, 8, 15};
struct MashForm {
  uint16_t bit;
  uint8_t window;
};
constexpr MashForm kMash[3] = {{0x80, 15}, {0x10, 12}, {0x04, 9}};

// The first command entered while the player is in a hit state stays buffered.
void Lock(PlayerWork& p) {
  if (p.reaction_mark != 0) p.cmd_buffer_locked = 1;
}

// The three commands share routine1 = 6 and are told apart by c1_command alone; routine2 and
// routine3 go back to 0 so that no step of the previous routine carries over.
void Enter(PlayerWork& p, uint8_t command) {
  p.work.routine1 = 6;
  p.work.routine2 = p.work.routine3 = 0;
  p.attacking = 1;
  c1_area(p).c1_command = command;
}

void RushStart(PlayerWork& p) {
  C1Area& a = c1_area(p);
  Enter(p, 0);
  // The running move keeps its own copy, because PunchTrigger overwrites c1_rush_strength_new on
  // each punch it sees, even one whose strength is no longer allowed.
  a.c1_rush_strength = a.c1_rush_strength_new;
  a.c1_contact = a.c1_command_started = 0;
  a.c1_charge_step = 0;
  ++round_state.attack_tries;
}
// The rapid punches count no attempt.
void MashStart(PlayerWork& p) { Enter(p, 1); }
void RiseStart(PlayerWork& p) {
  C1Area& a = c1_area(p);
  Enter(p, 2);
  a.c1_rise_strength = a.c1_rise_strength_new;
  a.c1_contact = 0;
  a.c1_rise_step = 0;
  ++round_state.attack_tries;
}

// The allowed strengths shrink after the strength timer; none left restarts.
void Shrink(uint8_t& timer, auto& strengths, uint8_t& step) {
  if (--timer != 0) return;
  if (--strengths == 0) {
    step = 0;
    return;
  }
  timer = kStrengthStep;
}

// The weakest button wins when several bits are set: 0x80 with 0x04 gives 0, not 2.
uint8_t PunchStrength(uint16_t bits) { return (bits & 0x80) != 0 ? 0 : (bits & 0x10) != 0 ? 1 : 2; }
uint8_t KickStrength(uint16_t bits) { return (bits & 0x40) != 0 ? 0 : (bits & 0x20) != 0 ? 1 : 2; }

void PunchTrigger(PlayerWork& p, uint16_t bits) {
  C1Area& a = c1_area(p);
  const uint8_t s = PunchStrength(bits);
  a.c1_rush_strength_new = s;
  // Strength s needs s + 1 strengths left: with 2 left, medium (1) passes and strong (2) is
  // refused.
  if (a.c1_strengths >= s + 1u) {
    // Written without testing the lock, since this recogniser runs first in the pass, just after
    // the lock is cleared.
    p.cmd_index = 0;
    p.cmd_strength = s;
    if (plr_input_blocked() == 0) return RushStart(p);
    Lock(p);
  }
  // A refused or blocked press still uses up a frame of the strength timer, and the step stays at
  // 4 so that another press can follow until the strengths run out.
  Shrink(a.c1_strength_timer, a.c1_strengths, a.c1_charge_step);
}

void KickTrigger(PlayerWork& p, uint16_t bits) {
  C1Area& a = c1_area(p);
  const uint8_t s = KickStrength(bits);
  a.c1_rise_strength_new = s;
  if (a.c1_rise_strengths >= s + 1u) {
    if (p.cmd_buffer_locked == 0) {
      p.cmd_index = 2;
      p.cmd_strength = s;
    }
    if (plr_input_blocked() == 0) return RiseStart(p);
    Lock(p);
  }
  Shrink(a.c1_rise_strength_timer, a.c1_rise_strengths, a.c1_rise_step);
}

// The pressed bits of a mask, or else the released ones.
uint16_t PressedOrReleased(const PlayerWork& p, uint16_t mask) {
  // The two sets are never merged: pressing strong while letting go of weak counts as strong only.
  const uint16_t pressed = p.pad_pressed & mask;
  return pressed != 0 ? pressed : uint16_t(p.pad_released & mask);
}

}  // namespace

void fgt_c1_area_init() {
  PlayerWork& p = Me();
  C1Area& a = c1_area(p);
  a.c1_charge_step = a.c1_mash_step = 0;
  if (K(p).rising_kick) a.c1_rise_step = 0;
}

namespace {

// A charge recogniser: `charge` held for the charge time, let go, then the
// `go` directions within the window, then a button of `buttons` pressed or
// released while its strength is still allowed.
struct ChargeForm {
  uint16_t charge, go_mask, go, buttons;
  void (*trigger)(PlayerWork&, uint16_t);
};
constexpr ChargeForm kAwayCharge = {kAway, kToward, kToward, kPunches, PunchTrigger};
// All four directions are compared here, so up must be held alone and a diagonal fails; the
// away-charge looks only at the toward bit and accepts toward with down.
constexpr ChargeForm kDownCharge = {kDown, kDirections, kUp, kKicks, KickTrigger};

template <typename Strengths>
void ChargeRun(PlayerWork& p, const ChargeForm& f, uint8_t first_time, uint8_t& step, uint8_t& timer, uint8_t& window,
               uint8_t& strength_timer, Strengths& strengths) {
  const uint16_t held = p.pad_held_rel;
  switch (step) {
    case 0:
      step = 1;
      timer = first_time;
      window = 0;
      return;
    case 1:
      // The given first time holds only if the charge is already held on the frame after step 0.
      // With ASPEN's level 2 that is 12 frames, but a single frame without the direction puts the
      // count back to 60.
      if ((held & f.charge) == 0) {
        // A charge begun after the restart always takes the longest time.
        timer = kRestartCharge;
        window = 0;
      } else if (--timer == 0) {
        step = 2;
      }
      return;
    case 2:
      // A finished charge is kept for as long as the direction stays held. The frame of release
      // only draws the window; the go direction is first tested on the next frame.
      if ((held & f.charge) != 0) return;
      step = 3;
      // Half of the table's entries are 8 and only one is 15, so long windows are rare; the mask
      // keeps the index inside the 32 entries.
      window = kWindows[rand8() & 31];
      return;
    case 3:
      // Counted before the test: a window of 8 gives 7 frames.
      if (--window == 0) {
        step = 0;
        return;
      }
      if ((held & f.go_mask) != f.go) return;
      step = 4;
      strength_timer = kStrengthTime;
      strengths = 3;
      // A button on the same frame as the go direction counts at once, with every strength still
      // allowed.
      if (const uint16_t bits = PressedOrReleased(p, f.buttons); bits != 0) f.trigger(p, bits);
      return;
    case 4:
      if (const uint16_t bits = PressedOrReleased(p, f.buttons); bits != 0) return f.trigger(p, bits);
      return Shrink(strength_timer, strengths, step);
    default:
      step = 0;
  }
}

}  // namespace

void fgt_c1_charge_step() {
  PlayerWork& p = Me();
  C1Area& a = c1_area(p);
  // The mask keeps the level inside the four charge times: a level of 5 would read entry 1.
  ChargeRun(p, kAwayCharge, K(p).charge_time[charge_level & 3], a.c1_charge_step, a.c1_charge_timer,
            a.c1_charge_window, a.c1_strength_timer, a.c1_strengths);
}

void fgt_c1_rise_step() {
  PlayerWork& p = Me();
  C1Area& a = c1_area(p);
  ChargeRun(p, kDownCharge, kRestartCharge, a.c1_rise_step, a.c1_rise_timer, a.c1_rise_window,
            a.c1_rise_strength_timer, a.c1_rise_strengths);
}

void fgt_c1_mash_step() {
  PlayerWork& p = Me();
  C1Area& a = c1_area(p);
  uint8_t* windows[3] = {&a.c1_lp_window, &a.c1_mp_window, &a.c1_hp_window};
  uint8_t* counts[3] = {&a.c1_lp_count, &a.c1_mp_count, &a.c1_hp_count};
  if (a.c1_mash_step == 0) {
    a.c1_mash_step = 1;
    // A window of 1 runs out on the next frame without a press, which then loads the full window.
    for (int i = 0; i < 3; ++i) *windows[i] = 1, *counts[i] = 0;
    return;
  }
  // Only buttons that were up on the previous frame count, so holding a punch adds nothing.
  a.c1_new_buttons = uint16_t(p.pad_held_rel & ~p.pad_prev_rel);
  for (int i = 0; i < 3; ++i) {
    if ((a.c1_new_buttons & kMash[i].bit) != 0) {
      ++*counts[i];
      *windows[i] = kMash[i].window;
    } else if (--*windows[i] == 0) {
      *counts[i] = 0;
      *windows[i] = kMash[i].window;
    }
  }
  for (uint8_t s = 0; s < 3; ++s) {
    // The count must exceed 3, so the fourth press triggers, each press having reloaded the window
    // (15 frames for weak). The count is not cleared by a start, so a fifth press in time triggers
    // again. Weak is tried first and wins a tie.
    if ((a.c1_new_buttons & kMash[s].bit) == 0 || *counts[s] <= kMashPresses) continue;
    if (p.cmd_buffer_locked == 0) {
      p.cmd_index = 1;
      p.cmd_strength = s;
    }
    if (plr_input_blocked() != 0) return;
    a.c1_mash_strength = s;
    return MashStart(p);
  }
}

void fgt_c1_recognisers_run() {
  PlayerWork& p = Me();
  // The lock lasts for one pass only: it stops a later recogniser from replacing a command
  // buffered on the same frame during a hit state, while the next frame's command may replace it.
  // The order of the calls below therefore sets the priority.
  p.cmd_buffer_locked = 0;
  fgt_c1_charge_step();
  if (K(p).rising_kick) fgt_c1_rise_step();
  fgt_c1_mash_step();
}

uint8_t fgt_c1_command_check() {
  PlayerWork& p = Me();
  // The buffer is used only while reaction_mark is set; outside a hit state the recognisers start
  // their moves themselves.
  if (p.reaction_mark == 0 || plr_input_blocked() != 0) return 0;
  C1Area& a = c1_area(p);
  a.c1_command = p.cmd_index;
  if (p.cmd_index == 1) {
    a.c1_mash_strength = p.cmd_strength;
    MashStart(p);
  } else if (p.cmd_index == 2 && K(p).rising_kick) {
    // The buffered strength goes through the _new field because RiseStart copies from there; the
    // rush below does the same.
    a.c1_rise_strength_new = p.cmd_strength;
    RiseStart(p);
  } else {
    // Index 0 comes here, and so does index 2 for a version without the rising kick; RushStart
    // then sets c1_command back to 0.
    a.c1_rush_strength_new = p.cmd_strength;
    RushStart(p);
  }
  return 1;
}
