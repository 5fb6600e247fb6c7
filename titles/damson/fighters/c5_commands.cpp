// Character 5's command moves: the spin (charge down, then up and a kick: a
// spinning jump whose images speed up, hold and slow down), the rapid kick
// (one kick button pressed quickly: a flurry kept up by further presses),
// DAMSON's shot throw (a half circle from away to toward, then a punch) and
// its aerial spin, and NORMAL's rare kick special; their readers, DAMSON's
// and ASPEN's command buffer and the command-move state.
#include "shell/system/debug_print.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c5.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

namespace {

C5Area& A(PlayerWork& p) { return c5_area(p); }
bool Normal(const PlayerWork& p) { return p.work.version == int8_t(kVersionNormal); }
bool Damson(const PlayerWork& p) { return p.work.version == int8_t(kVersionDamson); }
// Clamps a strength so it can index the three-entry tables: 0, 1 and 2 pass, anything higher
// becomes 2.
uint8_t Strength(uint8_t s) { return s < 3 ? s : 2; }
void Sound(PlayerWork& p, int32_t code) { snd_request(&p.work, code, p.side); }
// A timer counted down; true when it ran out on this frame.
bool RunsOut(uint8_t& t) { return --t == 0; }

constexpr uint16_t kUp = 0x1000, kDown = 0x4000, kDirections = 0xf000;
constexpr uint16_t kAway = 0x2000, kAwayDown = 0x6000, kTowardDown = 0xc000, kToward = 0x8000;
constexpr uint8_t kWeakKick = 0x40, kMediumKick = 0x20, kKicks = 0x68;
constexpr uint8_t kWeakPunch = 0x80, kMediumPunch = 0x10, kPunches = 0x94;
enum : uint8_t { kSpin = 0, kRapidKick = 1, kShotThrow = 2 };

// Frames of held down that charge the spin, picked by charge_level & 3. DAMSON ignores this table
// and uses its two fixed charges below.
constexpr uint8_t kChargeFrames[4] = {60, 35, 12, 1};
constexpr uint8_t kDamsonCharge = 60, kDamsonAirCharge = 35;
constexpr uint8_t kUpWindows[32] = {8, 9, 8, 10, 8, 11, 8, 9,  8, 10, 8, 11, 8, 12, 8, 13,
                                    8, 14, 8, 15, 8, 9, 8, 10, 8, 11, 8, 12, 8, 9,  8, 10};
constexpr uint8_t kKickTick = 8, kLaterTick = 2, kKickWindow = 6;
// The least c5_kick_window each strength needs. The window goes 6, 4, 2, so a strong kick must
// come while it is still 6, while a weak one may come until it closes.
constexpr uint8_t kKickNeeds[3] = {2, 4, 6};
constexpr uint8_t kNormalStrongBelow = 9, kNormalMediumBelow = 11, kNormalGiveUpAbove = 12;
constexpr int16_t kAerialFrom = 60;

// The rapid kick by version (NORMAL, ASPEN, DAMSON).
struct RushForm {
  // Frames a button may rest between two presses before its count goes back to 0.
  uint8_t gaps[3];
  // A start needs a count above this: the tenth press in NORMAL, the fifth in the others.
  uint8_t presses_above;
  // A press during the flurry renews it if c5_rush_time is above this value. NORMAL's strong kick
  // therefore needs 11 or more of the 15 frames left, a weak one any time at all.
  uint8_t keep_up[3];
};
constexpr RushForm kRush[3] = {{{15, 10, 5}, 9, {0, 5, 10}}, {{15, 12, 9}, 4, {0, 3, 6}}, {{15, 12, 9}, 4, {0, 3, 6}}};
constexpr uint8_t kKickBits[3] = {kWeakKick, kMediumKick, 0x08};
constexpr uint8_t kRushTime = 15;

// The spin by version.
struct SpinForm {
  // Taken off c5_spin_delay at each new image. From 1024, a step of 70 reaches full speed after 11
  // images and DAMSON's 160 after 5.
  uint8_t delay_steps[3];
  uint8_t hold_frames[3];
};
constexpr SpinForm kSpins[3] = {{{70, 80, 92}, {8, 16, 40}}, {{70, 80, 92}, {8, 16, 40}}, {{160, 112, 96}, {4, 8, 20}}};
// Frames an image stays, in 8.8: 1024 is 4 frames, and 1152 is 4.5, shown as 4 because ShowImage
// drops the fraction.
constexpr uint16_t kSpinDelays[3] = {1024, 1152, 1280};
constexpr uint8_t kSpinGroups[3] = {kC5SpinWeak, kC5SpinMedium, kC5SpinStrong};
constexpr uint8_t kAirSpinGroups[3] = {kC5AirSpinWeak, kC5AirSpinMedium, kC5AirSpinStrong};
constexpr int16_t kSpinVx = 896, kSpinVy = 1024, kSpinAy = 96, kSinkVy = -1024, kSinkAy = -96;
constexpr uint16_t kFullSpeed = 256;
constexpr uint8_t kSpinFall = 12;
constexpr uint8_t kSndSpin = 115, kSndTurn = 37, kSndLanding = 47, kSndKick = 72, kSndShot = 139;

// DAMSON's half circle.
constexpr uint8_t kArcTimes[32] = {10, 8, 8, 11, 8, 8, 9, 8, 9, 8, 8, 10, 8, 8, 11, 13,
                                   8, 15, 9, 8, 10, 12, 8, 8, 11, 8, 9, 8, 14, 12, 8, 10};
constexpr uint8_t kArcBase = 3, kArcPunchWindow = 12;
// A punch is taken if c5_arc_timer is above its limit: with 4 left a strong punch fails and a
// medium one passes.
constexpr uint8_t kPunchLimits[3] = {0, 2, 4};
constexpr uint8_t kShotWait = 40;

// With several kicks in the same bits the weakest button wins.
uint8_t KickStrength(uint8_t bits) { return (bits & kWeakKick) != 0 ? 0 : (bits & kMediumKick) != 0 ? 1 : 2; }
uint8_t PunchStrength(uint8_t bits) { return (bits & kWeakPunch) != 0 ? 0 : (bits & kMediumPunch) != 0 ? 1 : 2; }
// Buttons of a kind pressed, or else released.
uint8_t Used(const PlayerWork& p, uint8_t kind) {
  const uint8_t pressed = uint8_t(p.pad_pressed & kind);
  return pressed != 0 ? pressed : uint8_t(p.pad_released & kind);
}
// An index for the version tables; a version outside 0 to 2, negative ones included, takes the
// last entry.
uint32_t Version(const PlayerWork& p) { return uint32_t(p.work.version) < 3u ? uint32_t(p.work.version) : 2u; }

// Puts the player into the command-move state at step 0. c5_command selects the routine
// c5_command_move runs, so it must be set together with routine1. NORMAL's rapid kick raises
// routine2 to 1 afterwards because its reader sets the animation itself.
void Start(PlayerWork& p, uint8_t move) {
  p.work.routine1 = 6;
  p.work.routine2 = p.work.routine3 = 0;
  p.attacking = 1;
  A(p).c5_command = move;
  ++round_state.attack_tries;
}
// KickTest writes c5_spin_strength_in on every test, even one that fails, so the running move
// works from its own copy. Clearing the step makes the next spin need a full new charge.
void StartSpin(PlayerWork& p) {
  C5Area& a = A(p);
  Start(p, kSpin);
  a.c5_spin_strength = a.c5_spin_strength_in;
  a.c5_spin_step = 0;
}
void StartShotThrow(PlayerWork& p) {
  C5Area& a = A(p);
  Start(p, kShotThrow);
  a.c5_shot_strength = a.c5_shot_strength_in;
  a.c5_arc_step = 0;
}
void StartRapidKick(PlayerWork& p, uint8_t button) {
  Start(p, kRapidKick);
  A(p).c5_rush_button = button;
}
// Freezes the buffered command while reaction_mark is set. After that RushReader and ArcPunch
// leave cmd_index and cmd_strength as they are.
void Lock(PlayerWork& p) {
  if (p.cmd_buffer_locked == 0 && p.reaction_mark != 0) p.cmd_buffer_locked = 1;
}

// ---- The spin reader ----

void KickTick(C5Area& a) {
  if (!RunsOut(a.c5_kick_tick)) return;
  if (a.c5_kick_window == 2) {
    a.c5_kick_window = 0;
    a.c5_spin_step = 0;
    return;
  }
  a.c5_kick_window = uint8_t(a.c5_kick_window - 2);
  a.c5_kick_tick = kLaterTick;
}

// True when the spin started.
bool KickTest(PlayerWork& p, uint8_t bits) {
  C5Area& a = A(p);
  const uint8_t s = KickStrength(bits);
  a.c5_spin_strength_in = s;
  if (a.c5_kick_window < kKickNeeds[s]) return false;
  p.cmd_index = kSpin;
  p.cmd_strength = s;
  // In the air DAMSON has just the aerial way in, from a height of 60 up; failing it goes to the
  // lock below and not to the ground test.
  if (Damson(p) && p.air_state != 0) {
    if (p.work.y_int() >= kAerialFrom && fgt_d5_air_spin_test() == 0) {
      a.c5_spin_aerial = 1;
      StartSpin(p);
      return true;
    }
  } else if (plr_input_blocked() == 0) {
    a.c5_spin_aerial = 0;
    StartSpin(p);
    return true;
  }
  Lock(p);
  return false;
}

// Steps 2 and 3 of both spin readers: the release of down opens the up
// window; true on the frame up is found in it.
void DownReleased(C5Area& a, bool down) {
  if (down) return;
  a.c5_spin_step = 3;
  // The time to press up is random, from 8 to 15, drawn anew at each release of down.
  a.c5_up_window = kUpWindows[rand8() & 31];
}
// The window counts before up is looked at, so a window of 8 accepts up on the first seven frames
// after the release and drops the command on the eighth.
bool UpFound(C5Area& a, bool up) {
  if (RunsOut(a.c5_up_window)) {
    a.c5_spin_step = 0;
    return false;
  }
  if (!up) return false;
  a.c5_spin_step = 4;
  return true;
}

// The charge reader for ASPEN and DAMSON, one step a call: load the timers, hold down, let go,
// press up, kick. Once down has been held long enough the charge waits in step 2 for as long as
// down stays held.
void SpinReader(PlayerWork& p) {
  C5Area& a = A(p);
  const bool down = (p.pad_held & kDown) != 0, damson = Damson(p);
  const uint8_t charge = kChargeFrames[charge_level & 3];
  switch (a.c5_spin_step) {
    case 0:
      a.c5_spin_step = 1;
      a.c5_charge_timer = damson ? kDamsonCharge : charge;
      a.c5_air_charge_timer = kDamsonAirCharge;
      return;
    case 1:
      // Letting go of down early refills both charges, so the frames held must be consecutive.
      if (!down) {
        a.c5_charge_timer = damson ? kDamsonCharge : charge;
        a.c5_air_charge_timer = kDamsonAirCharge;
        return;
      }
      if (RunsOut(a.c5_charge_timer)) {
        a.c5_spin_step = 2;
        return;
      }
      // DAMSON: 35 frames of down suffice once airborne.
      if (!damson) return;
      // Stops at 0 and doesn't wrap, so a charge of 35 frames made on the ground still counts when
      // the player leaves it with down held.
      if (a.c5_air_charge_timer != 0) --a.c5_air_charge_timer;
      if (a.c5_air_charge_timer == 0 && p.air_state != 0) a.c5_spin_step = 2;
      return;
    case 2: return DownReleased(a, down);
    case 3: {
      // In the air DAMSON must hold up alone; otherwise a diagonal with up in it is enough.
      const bool up = damson && p.air_state != 0 ? (p.pad_held & kDirections) == kUp : (p.pad_held & kUp) != 0;
      if (!UpFound(a, up)) return;
      a.c5_kick_tick = kKickTick;
      a.c5_kick_window = kKickWindow;
      // A kick on the very frame of up is tested against the full window. If it fails, this frame
      // is also counted as a tick.
      if (const uint8_t bits = Used(p, kKicks)) {
        if (KickTest(p, bits)) return;
        KickTick(a);
      }
      return;
    }
    default:
      if (const uint8_t bits = Used(p, kKicks)) {
        // A start must return before KickTick, which would go on counting the window of a command
        // already used.
        if (KickTest(p, bits)) return;
      }
      return KickTick(a);
  }
}

// NORMAL's: it waits for down first, a release restarts it, and the kick
// is taken by how long after up it comes.
void NormalSpinReader(PlayerWork& p) {
  C5Area& a = A(p);
  const bool down = (p.pad_held & kDown) != 0;
  switch (a.c5_spin_step) {
    case 0:
      if (!down) return;
      a.c5_spin_step = 1;
      a.c5_charge_timer = kChargeFrames[charge_level & 3];
      return;
    case 1:
      if (!down) {
        a.c5_spin_step = 0;
        return;
      }
      if (RunsOut(a.c5_charge_timer)) a.c5_spin_step = 2;
      return;
    case 2: return DownReleased(a, down);
    case 3:
      if (!UpFound(a, (p.pad_held & kUp) != 0)) return;
      // The increment below wraps 255 to 0, so the frame up is found on counts as 0 and a kick on
      // that same frame is taken.
      a.c5_kick_tick = 255;
      [[fallthrough]];
    default: {
      ++a.c5_kick_tick;
      if (Used(p, kKicks) == 0) return;
      uint8_t s;
      // The strength comes from the delay after up and not from the button: 0 to 8 frames give
      // strong, 9 and 10 medium, 11 and 12 weak, and a kick at 13 drops the command.
      if (a.c5_kick_tick < kNormalStrongBelow) s = 2;
      else if (a.c5_kick_tick < kNormalMediumBelow) s = 1;
      else if (a.c5_kick_tick > kNormalGiveUpAbove) {
        a.c5_spin_step = 0;
        return;
      } else {
        s = 0;
      }
      // A refused kick keeps the step, so a later one can still start the spin, at the strength
      // its own delay gives.
      if (plr_input_blocked() != 0 || c5_command_window(p) == 0) return;
      a.c5_command = kSpin;
      a.c5_spin_strength = s;
      a.c5_spin_step = 0;
      p.work.routine1 = 6;
      p.work.routine2 = 1;  // NORMAL's spin begins at its wind-up's second step
      p.work.routine3 = 0;
      p.attacking = 1;
      ++round_state.attack_tries;
      // Spin sets this animation in its step 0, which is skipped here, so the reader has to set
      // it.
      anim_set(kC5SpinWindUp, 0);
      return;
    }
  }
}

// ---- The rapid-kick reader ----

// The presses counted; the button of a start (-1 none).
int8_t RushCount(PlayerWork& p) {
  C5Area& a = A(p);
  const RushForm& f = kRush[Version(p)];
  if (a.c5_rush_step == 0) {
    a.c5_rush_step = 1;
    // A gap of 1 runs out on the next frame without a press and then loads the version's real gap;
    // 0 would wrap to 255.
    for (int k = 0; k < 3; ++k) a.c5_rush_gap[k] = 1, a.c5_rush_count[k] = 0;
    return -1;
  }
  // RapidKick reads this field too, to keep its flurry going, so it sees the presses of the
  // reader's latest run.
  a.c5_new_rel = uint8_t(p.pad_held_rel & ~p.pad_prev_rel & kKicks);
  for (int k = 0; k < 3; ++k) {
    if ((a.c5_new_rel & kKickBits[k]) != 0) {
      ++a.c5_rush_count[k];
      // With a gap of 5, a press five frames after the last one still counts; on a fifth frame
      // without one the count is cleared.
      a.c5_rush_gap[k] = f.gaps[k];
    } else if (RunsOut(a.c5_rush_gap[k])) {
      a.c5_rush_count[k] = 0;
      a.c5_rush_gap[k] = f.gaps[k];
    }
  }
  for (int k = 0; k < 3; ++k) {
    if ((a.c5_new_rel & kKickBits[k]) != 0 && a.c5_rush_count[k] > f.presses_above) return int8_t(k);
  }
  return -1;
}

// NORMAL starts the flurry at once or not at all. The others first write the command to the
// buffer, so one that is blocked now can be started later by fgt_c5_command_check.
void RushReader(PlayerWork& p) {
  if (Normal(p)) {
    const int8_t b = RushCount(p);
    if (b < 0 || plr_input_blocked() != 0 || c5_command_window(p) == 0) return;
    StartRapidKick(p, uint8_t(b));
    p.work.routine2 = 1;
    return anim_set(kC5RapidKick, uint8_t(b));
  }
  const int8_t b = RushCount(p);
  if (b < 0) return;
  if (p.cmd_buffer_locked == 0) {
    p.cmd_index = kRapidKick;
    p.cmd_strength = uint8_t(b);
  }
  if (plr_input_blocked() == 0) StartRapidKick(p, uint8_t(b));
}

// ---- DAMSON's half-circle reader ----

void ArcPunch(PlayerWork& p, uint8_t bits) {
  C5Area& a = A(p);
  const uint8_t s = PunchStrength(bits);
  a.c5_shot_strength_in = s;
  // Too strong for the time left: the command is dropped, no weaker shot.
  if (kPunchLimits[s] >= a.c5_arc_timer) {
    a.c5_arc_step = 0;
    return;
  }
  // One shot at a time: while the player's shot exists the throw is neither started nor buffered.
  if (p.shot.get() == nullptr) {
    if (p.cmd_buffer_locked == 0) {
      p.cmd_index = kShotThrow;
      p.cmd_strength = s;
    }
    if (plr_input_blocked() == 0) return StartShotThrow(p);
  }
  Lock(p);
}

void ArcReader(PlayerWork& p) {
  C5Area& a = A(p);
  const uint16_t dirs = p.pad_held_rel & kDirections;
  // Each step gets a fresh random time, 8 to 15 from the table plus 3, so 11 to 18.
  const auto next = [&](uint8_t step) {
    a.c5_arc_step = step;
    a.c5_arc_timer = uint8_t(kArcTimes[rand8() & 31] + kArcBase);
  };
  // Indexed by the current step, giving the direction that leads to the next. The match is exact;
  // a direction that doesn't fit costs time but doesn't reset the command. Toward is absent
  // because step 4 handles it together with the punch.
  constexpr uint16_t kPath[4] = {kAway, kAwayDown, kDown, kTowardDown};
  switch (a.c5_arc_step) {
    case 0:
      if (dirs == kPath[0]) next(1);
      return;
    case 1:
    case 2:
    case 3:
      if (RunsOut(a.c5_arc_timer)) {
        a.c5_arc_step = 0;
        return;
      }
      if (dirs == kPath[a.c5_arc_step]) next(uint8_t(a.c5_arc_step + 1));
      return;
    case 4:
      if (RunsOut(a.c5_arc_timer)) {
        a.c5_arc_step = 0;
        return;
      }
      if (dirs != kToward) return;
      // Toward and punch on the same frame throw at once; without the punch, step 5 waits for it.
      if (const uint8_t bits = Used(p, kPunches)) return ArcPunch(p, bits);
      a.c5_arc_step = 5;
      a.c5_arc_punch_window = kArcPunchWindow;
      return;
    default:
      if (RunsOut(a.c5_arc_punch_window)) {
        a.c5_arc_step = 0;
        return;
      }
      if (const uint8_t bits = Used(p, kPunches)) ArcPunch(p, bits);
      return;
  }
}

// ---- The command moves ----

void ShowImage(PlayerWork& p) {
  C5Area& a = A(p);
  // The whole part of the delay is the image's frame count. The delay must stay at 256 or more: a
  // timer of 0 would wrap in RunsOut and hold the image for 256 frames.
  a.c5_spin_image_timer = uint8_t(a.c5_spin_delay / 256);
  const uint8_t s = Strength(a.c5_spin_strength);
  anim_set(a.c5_spin_aerial != 0 ? kAirSpinGroups[s] : kSpinGroups[s], a.c5_spin_image);
  if (p.work.frame_attr < 0) Sound(p, kSndTurn);
  obj_move_accel();
}

// Moves the player each frame and turns to the next of eight images when the timer runs out. Each
// image is shorter than the last until the delay reaches one frame, which leads to the hold in
// step 4. There the same clamp keeps it at one image a frame.
void SpeedUp(PlayerWork& p) {
  C5Area& a = A(p);
  if (!RunsOut(a.c5_spin_image_timer)) return obj_move_accel();
  a.c5_spin_delay = uint16_t(a.c5_spin_delay - a.c5_spin_delay_step);
  a.c5_spin_image = uint8_t((a.c5_spin_image + 1) & 7);
  if (a.c5_spin_delay < kFullSpeed) {
    a.c5_spin_delay = kFullSpeed;
    p.work.routine2 = 4;
  }
  ShowImage(p);
}

// Runs the wind-up (0 and 1), the take-off image (2), the speeding up (3), the hold at full speed
// (4), the slowing and sinking (5) and the landing (6).
void Spin(PlayerWork& p) {
  C5Area& a = A(p);
  const bool aerial = Damson(p) && a.c5_spin_aerial != 0;
  const uint8_t s = Strength(a.c5_spin_strength);
  switch (p.work.routine2) {
    case 0:
      p.work.routine2 = 1;
      anim_set(kC5SpinWindUp, aerial ? 1 : 0);
      if (!Damson(p)) return;
      [[fallthrough]];
    case 1: {
      // A negative frame_attr is the animation's mark that the wind-up is done. DAMSON can act on
      // it in the frame the move begins; the others look from the next call on.
      if (p.work.frame_attr < 0) {
        const SpinForm& f = kSpins[Version(p)];
        p.work.routine2 = 2;
        a.c5_spin_image = 0;
        a.c5_spin_delay = a.c5_spin_delay_max = kSpinDelays[s];
        a.c5_spin_delay_step = f.delay_steps[s];
        a.c5_spin_hold = f.hold_frames[s];
        p.work.vx = int16_t(p.work.facing != 0 ? kSpinVx : -kSpinVx);
        p.work.ax = 0;
        // The aerial spin gets a slightly negative speed so that step 3 stops it at once and it
        // hangs where it started.
        p.work.vy = aerial ? -1 : kSpinVy;
        p.work.ay = aerial ? 0 : kSpinAy;
        cpu_level_event();
        p.air_state = 1;
        Sound(p, kSndSpin);
      }
      return anim_step();
    }
    case 2:
      p.work.routine2 = 3;
      return ShowImage(p);
    case 3:
      // The spin hangs at its peak.
      if (p.work.vy < 0) p.work.vy = p.work.ay = 0;
      return SpeedUp(p);
    case 4:
      if (RunsOut(a.c5_spin_hold)) {
        p.work.routine2 = 5;
        p.work.set_timer(kSpinFall);
        return obj_move_accel();
      }
      return SpeedUp(p);
    case 5: {
      p.work.set_timer(p.work.timer() - 1u);
      // The timer starts at 12 and this bit first shows when it passes below 0, on the thirteenth
      // frame. Until then the spin slows down in place without sinking or looking for the ground.
      if ((p.work.timer() & 0x80) != 0) {
        if (plr_land_check() != 0) {
          p.work.routine2 = 6;
          anim_set(kC5SpinLanding, aerial ? 1 : 0);
          return anim_step();
        }
        // Set again on each frame until landing, so the sinking speed does not build up.
        p.work.vy = kSinkVy, p.work.ay = kSinkAy;
      }
      if (!RunsOut(a.c5_spin_image_timer)) return obj_move_accel();
      a.c5_spin_delay = uint16_t(a.c5_spin_delay + a.c5_spin_delay_step);
      // The slowing ends at the delay the spin began with.
      if (a.c5_spin_delay > a.c5_spin_delay_max) a.c5_spin_delay = a.c5_spin_delay_max;
      a.c5_spin_image = uint8_t((a.c5_spin_image + 1) & 7);
      return ShowImage(p);
    }
    default:
      if (p.work.frame_attr >= 0) return anim_step();
      Sound(p, kSndLanding);
      p.air_state = 0;
      return plr_frame();
  }
}

bool RoundEnding() {
  return round_state.time_over != 0 || round_end.bonus_done != 0 || round_state.round_result != 0;
}

// The switch to another kick's sequence at the same place in it: the old
// frame's record index, kept inside the new sequence.
void RushSwitch(PlayerWork& p, uint8_t button) {
  // The low nine bits of the attribute hold the record's index in its sequence; the bits above
  // carry marks.
  const uint16_t index = uint16_t(p.work.frame_attr) & 0x1FF;
  A(p).c5_rush_button = button;
  anim_set(kC5RapidKick, button);
  const auto* first = reinterpret_cast<const FighterFrame*>(p.work.frame_ptr.get());
  uint16_t length = 1;
  while (first[length - 1].attribute >= 0) ++length;
  // An index past the end leaves the new sequence at its first record, as anim_set put it.
  if (index >= length) {
    static bool reported = false;
    if (!reported) DebugPrint("side %d: rapid kick record %u past its sequence of %u\n", int(p.side), index, length);
    reported = true;
    return;
  }
  const FighterFrame* f = first + index;
  p.work.frame_ptr = reinterpret_cast<const uint8_t*>(f);
  // The animation state has to be copied along with the pointer, or the player would keep the
  // first record's timer, picture and marks.
  p.work.frame_timer = f->timer;
  p.work.frame_attr = f->attribute;
  p.work.pattern = f->pattern;
  p.work.frame_changed = 1;
}

// Waits out the start-up, repeats the flurry while presses keep coming, then plays the closing
// sequence.
void RapidKick(PlayerWork& p) {
  C5Area& a = A(p);
  switch (p.work.routine2) {
    case 0:
      p.work.routine2 = 1;
      anim_set(kC5RapidKick, a.c5_rush_button);
      [[fallthrough]];
    case 1:
      // An attribute of 256 or more marks the end of the start-up; plain and negative ones keep it
      // waiting.
      if (p.work.frame_attr < 256) return anim_step();
      p.work.routine2 = 2;
      cpu_level_event();
      a.c5_rush_time = kRushTime;
      [[fallthrough]];
    case 2: {
      if (p.work.frame_attr < 0) Sound(p, kSndKick);
      // Once the round is being decided presses no longer count and the flurry goes straight to
      // its closing.
      if (!RoundEnding()) {
        if (plr_in_air() != 0) return plr_frame_plain();
        const uint8_t kicks = uint8_t(a.c5_new_rel & kKicks);
        if (kicks != 0) {
          uint8_t b;
          if (Normal(p)) {
            plr_attack_decode(kicks);
            b = Strength(p.attack_strength);
          } else {
            b = KickStrength(kicks);
          }
          if (kRush[Version(p)].keep_up[b] < a.c5_rush_time) {
            a.c5_rush_time = kRushTime;
            if (b == a.c5_rush_button) return anim_step();
            return RushSwitch(p, b);
          }
        }
        // Without an accepted press the flurry ends on the fifteenth frame after the last one.
        if (!RunsOut(a.c5_rush_time)) return anim_step();
      }
      p.work.routine2 = 3;
      // Sequences 0 to 2 are the flurries; the closings follow from 3, one for each button, while
      // NORMAL shares a single one.
      return anim_set(kC5RapidKick, uint8_t(Normal(p) ? 3 : a.c5_rush_button + 3));
    }
    default:
      if (p.work.frame_attr < 256) return anim_step();
      return plr_frame();
  }
}

void ShotThrow(PlayerWork& p) {
  switch (p.work.routine2) {
    case 0:
      p.work.routine2 = 1;
      return anim_set(kC5ShotThrow, 0);
    case 1:
      if (p.work.frame_attr < 0) {
        p.work.routine2 = 2;
        // Stored before the shot is fired, since the call is passed no strength of its own.
        p.attack_strength = Strength(A(p).c5_shot_strength);
        if (fgt_shot_fire(p, kShotC5) != nullptr) {
          Sound(p, kSndKick);
          snd_request_if_enabled(&p.work, kSndShot, p.side);
        }
        // The wait is the same whether or not a shot left.
        p.work.set_timer(kShotWait);
      }
      return anim_step();
    default:
      // The animation is not stepped during this wait, so the last picture stays until the 40
      // frames are over.
      p.work.set_timer(p.work.timer() - 1u);
      if (p.work.timer() == 0) plr_frame();
      return;
  }
}

}  // namespace

// The timers of the readers count calls, so their frame numbers hold with one call a frame.
void c5_readers_run(PlayerWork& p) {
  if (Normal(p)) {
    NormalSpinReader(p);
    return RushReader(p);
  }
  SpinReader(p);
  RushReader(p);
  if (Damson(p)) ArcReader(p);
}

void c5_command_move(PlayerWork& p) {
  switch (A(p).c5_command) {
    case kSpin: return Spin(p);
    case kRapidKick: return RapidKick(p);
    case kShotThrow:
      if (Damson(p)) return ShotThrow(p);
      [[fallthrough]];
    default: {
      static bool reported = false;
      if (!reported) FaultPrint("side %d: command move %u has no routine; the player stands\n", int(p.side), A(p).c5_command);
      reported = true;
      return plr_frame();
    }
  }
}

// Starts the buffered command once the player is free and returns 1 if it did. It takes the same
// start functions as the readers but skips the input tests, which were passed when the command was
// buffered.
uint8_t fgt_c5_command_check() {
  PlayerWork& p = *AsPlayer(cur_work());
  C5Area& a = A(p);
  if (p.reaction_mark == 0) return 0;
  const bool damson = Damson(p);
  if (damson && p.cmd_index == kShotThrow && p.shot.get() != nullptr) return 0;
  const bool blocked = damson && p.cmd_index == kSpin && p.air_state != 0 ? fgt_d5_air_spin_test() != 0
                                                                           : plr_input_blocked() != 0;
  if (blocked) return 0;
  switch (p.cmd_index) {
    case kSpin:
      a.c5_spin_aerial = damson ? p.air_state : 0;
      a.c5_spin_strength_in = p.cmd_strength;
      StartSpin(p);
      break;
    case kShotThrow:
      if (!damson) return 0;
      a.c5_shot_strength_in = p.cmd_strength;
      StartShotThrow(p);
      break;
    // Any other index means the rapid kick; the strength is clamped because it becomes the button
    // and sequence number.
    default: StartRapidKick(p, Strength(p.cmd_strength)); break;
  }
  return 1;
}

// Returns 0 when the aerial spin may start. The player must be able to act and be moving the way
// it faces, so a straight jump, with no x speed, gives 1.
int32_t fgt_d5_air_spin_test() {
  const PlayerWork& p = *AsPlayer(cur_work());
  if (plr_cannot_act() != 0) return 1;
  const bool forward = (p.work.facing != 0 && p.work.vx > 0 && p.human != 0) || (p.work.facing == 0 && p.work.vx < 0);
  return forward ? 0 : 1;
}

void c5_rare_kick_special(PlayerWork& p) {
  C5Area& a = A(p);
  constexpr uint32_t kRapidBits = 0x5DD1654A;
  // Half of the 32 bits are set, so the rapid kick and the spin are equally likely. The number is
  // drawn before the start is tested, so a refused call uses one up too.
  const bool rapid = (kRapidBits >> (rand8() & 31) & 1) != 0;
  if (plr_input_blocked() != 0 || c5_command_window(p) == 0) return;
  if (!rapid) {
    // Here the strongest pressed button wins, the reverse of KickStrength.
    a.c5_spin_strength = (p.pad_pressed & 0x08) != 0 ? 2 : (p.pad_pressed & kMediumKick) != 0 ? 1 : 0;
    a.c5_command = kSpin;
    p.work.routine1 = 6;
    p.work.routine2 = 1;
    p.work.routine3 = 0;
    p.attacking = 1;
    ++round_state.attack_tries;
    return anim_set(kC5SpinWindUp, 0);
  }
  // The counts as if the tenth press had come: the test runs on this
  // frame's presses.
  for (int k = 0; k < 3; ++k) a.c5_rush_count[k] = 10;
  // The first newly pressed button in weak to strong order starts the flurry; with none pressed,
  // nothing starts.
  for (int k = 0; k < 3; ++k) {
    if ((p.pad_pressed & kKickBits[k]) == 0) continue;
    StartRapidKick(p, uint8_t(k));
    p.work.routine2 = 1;
    return anim_set(kC5RapidKick, uint8_t(k));
  }
}
