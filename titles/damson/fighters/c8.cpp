// Character 8's slot routines (see c8.h): the frame hook with its three
// charge detectors, the buffered start, the attack checks, the attack state
// (normals, the weak punch's repeat, throws, slide), the command moves
// (flying punch, skimming kick, head stomp with its bounce, rebound and dive
// punch), the victory, and the inits, tables and dispatchers.
#include "titles/damson/fighters/c8.h"

#include <algorithm>

#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/fighter_bits.h"
#include "titles/damson/fighters/fighter_common.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

// Runs the fighter as step machines over the player's work, where routine2, and at times routine3,
// names the step and each call plays one frame. The attack checks leave a kind, a sequence and a
// kick flag for fgt_c8_attack_run to choose a routine by. The charge detectors and the buffered
// start both end in MoveStart, which records c8_move for fgt_c8_command_move_run. Strengths, the
// flight timer and the stomp's phase live in the C8Area view of the player's work, so they last
// between frames. The frame hook resets the palette, and the flying punch tints it again on top of
// that.
C8Area& c8_area(PlayerWork& p) { return cpu_char_view<C8Area>(p); }

// A version other than DAMSON gets ASPEN's constants. Both are static, so the reference stays good
// after the call.
const C8Constants& fgt_c8_constants(const PlayerWork& p) {
  static const C8Constants kAspen = {false, {1536, 2048, 2560}, &kC8AspenThrowBoxes[0][0]};
  static const C8Constants kDamson = {true, {1536, 1792, 2048}, &kC8DamsonThrowBoxes[0][0]};
  return p.work.version == int8_t(kVersionDamson) ? kDamson : kAspen;
}

namespace {

using fgt::Closing;
using fgt::Mark;
using fgt::Me;
using fgt::Sound;
using fgt::Strength;

// The order is shared: these numbers also index kC8Detectors and kC8ChargeTimes and are compared
// with the buffered cmd_index.
enum : uint8_t { kFlyingPunch, kSkimmingKick, kHeadStomp };
constexpr uint16_t kMinusX = 0x8000, kPlusX = 0x2000, kThrowDirections = 0xB000, kWeakPunch = 0x80;
constexpr uint8_t kPunches = 0x94;
constexpr uint8_t kSndFly = 61, kThrowDamage = 13;
constexpr int16_t kSlideSpeed = 3584, kSlideDecel = 128;
// In 8.8 the speeds are 5, 7 and 9 pixels a frame; the times are frames of level flight.
constexpr int16_t kFlySpeed[3] = {1280, 1792, 2304}, kFlyTime[3] = {32, 36, 100};
constexpr int16_t kFlyRise = 1024, kFlyFall = 192, kSkimRise = 512, kSkimFall = 48, kSkimGain = 16;
// The cap is the limit times 8 (144 x 8 = 1152), so the rise speed has no jump where the cap sets
// in. Change the two together.
constexpr int16_t kStompLimit = 144, kStompRiseCap = 1152, kStompLift = 1024, kStompLiftStep = 64;
constexpr int16_t kBounceSpeed = 896, kBounceDecel = 5, kBounceRise = 1280, kBounceFall = 72;
constexpr int16_t kReboundRise = 2048, kReboundFall = 128, kSteer = 5, kLowContact = 64;
constexpr int16_t kViewNear = 96, kViewFar = 288;
// Each is a set of 16 draws: kBounceCoin holds 8 of them, kPoseFirstWin 3 and kPoseOtherwise the
// remaining 13.
constexpr uint16_t kBounceCoin = 0x5555, kPoseFirstWin = 0x1044, kPoseOtherwise = 0xEFBB;
constexpr uint8_t kBounceSeq = 12, kDivePunchSeq = 6, kPoseMargin = 50;

ChargeDetector& Detector(C8Area& a, int k) { return k == 0 ? a.c8_cmd0 : k == 1 ? a.c8_cmd1 : a.c8_cmd2; }
int8_t& MoveStrength(C8Area& a, int k) {
  return k == 0 ? a.c8_fly_strength : k == 1 ? a.c8_skim_strength : a.c8_stomp_strength;
}
// The strength of the move under way. It is clamped because it indexes three-entry tables and is
// added to sequence numbers.
uint8_t MoveStrength(PlayerWork& p) {
  C8Area& a = c8_area(p);
  return uint8_t(std::clamp<int>(MoveStrength(a, a.c8_move), 0, 2));
}

// The step counters must return to 0, since the move routines do their setup at step 0. The
// detector's step is cleared too, so the spent charge is not carried on.
void MoveStart(PlayerWork& p, int k) {
  C8Area& a = c8_area(p);
  p.work.routine1 = 6;
  p.work.routine2 = p.work.routine3 = 0;
  Detector(a, k).step = 0;
  a.c8_move = int8_t(k);
  p.attacking = 1;
  ++round_state.attack_tries;
  cpu_level_event();
}

// A negative result means no completion this frame; otherwise it is the strength. That is stored
// before the move starts, because the move's routine reads it back through MoveStrength.
void DetectorRun(PlayerWork& p, int k) {
  C8Area& a = c8_area(p);
  const int8_t first = charge_initial(kC8ChargeTimes[k], fgt_c8_constants(p).damson, charge_level);
  const int8_t s = charge_detector_run(Detector(a, k), kC8Detectors[k], p, first);
  if (s < 0) return;
  MoveStrength(a, k) = s;
  MoveStart(p, k);
}

// The edge of the view or a solid object on the facing's side.
bool Blocked(const PlayerWork& p) {
  // Facing 0 looks toward -x and tests bit 1; facing 1 looks toward +x and tests bit 2.
  const uint8_t bit = uint8_t(p.work.facing + 1);
  return ((p.wall_contact | p.push_side) & bit) != 0;
}
// Signs a value by facing, positive toward +x for facing 1. Passing a negative value gives the way
// behind.
int16_t Ahead(const PlayerWork& p, int16_t v) { return p.work.facing != 0 ? v : int16_t(-v); }

// ---- Attacks ----

// An attack played to a marked or closing frame.
void Plain(PlayerWork& p, uint8_t group) {
  if (p.work.routine2 == 0) {
    p.work.routine2 = 1;
    return anim_set(group, p.attack_seq);
  }
  if (p.work.frame_attr != 0) return plr_frame_select();
  anim_step();
}

// A fresh weak punch on a marked frame starts the sequence over without leaving step 1. The
// closing frame is tested first, so a press there comes too late.
void WeakRepeat(PlayerWork& p, uint8_t group, bool crouching) {
  if (p.work.routine2 == 0) {
    p.work.routine2 = 1;
    return anim_set(group, p.attack_seq);
  }
  if (Closing(p)) return crouching ? plr_frame_crouch() : plr_frame();
  // Down now and up the frame before: a button kept held does not repeat the punch.
  const bool fresh = (p.pad_held & kWeakPunch) != 0 && (p.pad_prev & kWeakPunch) == 0;
  if (Mark(p) == 0 || !fresh) return anim_step();
  // A move found here takes the place of the repeat.
  if (plr_move_choose() != 0) return plr_move_run();
  ++round_state.attack_tries;
  p.opponent->last_hit_id = 0;  // the new punch may hit again
  snd_attack_swing(0);
  anim_set(group, p.attack_seq);
}

// Step 1 waits for the first mark and applies the damage, step 2 turns the player round at mark 2,
// and the last step plays the sequence out.
void Throw(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      return anim_set(kC8StandPunch, p.attack_seq);
    case 1:
      if (Mark(p) == 0) return anim_step();
      // The step moves on with the hit, so the throw's damage is applied once.
      w.routine2 = 2;
      return plr_hit_apply_set(0, w.facing ^ 1, kThrowDamage);
    case 2:
      anim_step();
      if (Mark(p) == 2) {
        w.routine2 = 3;
        w.facing ^= 1;
        w.frame_changed = 1;
        // Kept equal to the new facing, which was turned just above.
        p.facing_to_opp = w.facing;
      }
      return;
    default:
      if (Closing(p)) return plr_frame();
      return anim_step();
  }
}

void Slide(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      p.attack_seq = p.attack_strength;
      w.routine2 = 1;
      return anim_set(kC8CrouchKick, p.attack_seq);
    case 1:
      // The player stays in place until the first marked frame, then gets its speed and its
      // slowing, both signed by facing.
      if (Mark(p) != 0) {
        w.routine2 = 2;
        w.vx = Ahead(p, kSlideSpeed);
        w.ax = Ahead(p, kSlideDecel);
      }
      return anim_step();
    case 2:
      obj_decel_x();
      if (w.vx != 0) return;  // the picture holds while it slides
      w.routine2 = 3;
      // The picture was held through the slide; with one frame left on its timer the sequence can
      // move on.
      w.frame_timer = 1;
      return anim_step();
    default:
      if (Closing(p)) return plr_frame_crouch();
      return anim_step();
  }
}

// ---- Command moves ----

void Fly(PlayerWork& p) {
  WorkRecord& w = p.work;
  C8Area& a = c8_area(p);
  const uint8_t s = MoveStrength(p);
  // Read before step 0 stores the group, so step 0 must use the field itself; the later steps may
  // use this copy.
  const uint8_t group = uint8_t(a.c8_fly_group);
  switch (w.routine2) {
    case 0:
      a.c8_fly_group = uint16_t(kC8FlyWeak + s);
      w.routine2 = 1;
      return anim_set(uint8_t(a.c8_fly_group), 0);
    case 1:
      w.routine2 = 2;
      return Sound(p, kSndFly);
    case 2:
      if (!Closing(p)) return anim_step();
      w.routine2 = 3;
      w.vy = kFlyRise;
      w.ay = kFlyFall;
      w.ax = 0;
      w.vx = Ahead(p, kFlySpeed[s]);
      a.c8_fly_time = kFlyTime[s];
      p.air_state = 1;
      return anim_set(group, 1);
    case 3:
      // Rising lasts until vy turns negative. Then vy and ay are cleared while vx stays, which
      // makes the flight level.
      if (w.vy >= 0) return obj_move_accel();
      w.vy = w.ay = 0;
      w.routine2 = 4;
      anim_set(group, 2);
      // The frame hook puts the plain palette back each frame outside a hit stop, so the tint has
      // to be added again in each frame of level flight.
      w.palette = int16_t(w.palette + 2);
      return;
    case 4:
      // The timer starts at 32, 36 or 100 and is counted before the test, so the frame that
      // reaches 0 already begins the fall. An obstacle ahead begins it early.
      if (--a.c8_fly_time == 0 || Blocked(p)) {
        w.routine2 = 5;
        w.ay = kFlyFall;
        anim_set(group, 1);
      } else {
        anim_step();
        w.palette = int16_t(w.palette + 2);
      }
      // Both branches still move the player this frame.
      return obj_move_accel();
    case 5:
      if (plr_land_check() == 0) return obj_move_accel();
      p.air_state = 0;
      w.routine2 = 6;
      return anim_step();
    default:
      if (Closing(p)) return plr_frame();
      return anim_step();
  }
}

// The mark works the other way round here: the take-off waits while frames are marked and comes at
// the first unmarked one. Step 0 falls through, so a sequence that opens unmarked leaves the
// ground in its first frame.
void Skim(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      anim_set(kC8Skim, MoveStrength(p));
      [[fallthrough]];
    case 1:
      if (Mark(p) != 0) return anim_step();
      w.routine2 = 2;
      w.vy = kSkimRise;
      w.ay = kSkimFall;
      w.vx = Ahead(p, fgt_c8_constants(p).skim_speed[MoveStrength(p)]);
      // obj_move_accel takes the acceleration off the speed, as the falls with a positive ay show,
      // so a value pointing backward speeds the kick up.
      w.ax = Ahead(p, int16_t(-kSkimGain));  // the speed grows each frame
      p.air_state = 1;
      anim_step();
      return snd_attack_swing(2);
    case 2:
      // The landing is asked for just while falling; during the rise the check is not even called.
      if (w.vy < 0 && plr_land_check() != 0) {
        w.routine2 = 3;
        p.air_state = 0;
        w.frame_timer = 1;
        return anim_step();
      }
      // A marked frame is held while the movement goes on.
      if (Mark(p) == 0) anim_step();
      return obj_move_accel();
    default:
      if (Closing(p)) return plr_frame_crouch();
      return anim_step();
  }
}

// One frame of the stomp's flight: its speeds unchanged, the lift rising
// to its top, then falling ever faster.
void StompMove(PlayerWork& p) {
  WorkRecord& w = p.work;
  C8Area& a = c8_area(p);
  // Speeds are 8.8 and places 16.16, hence the 256.
  w.x += int32_t(w.vx) * 256;
  w.y += int32_t(w.vy) * 256;
  if (a.c8_lift_phase == 0) {
    // The lift adds 1024, 960, ... 64, 0 over 17 frames, 34 pixels in all. The second phase takes
    // 0, 64, ... 1024 off again over the next 17, so the extra height is back to nothing after 34
    // frames.
    w.y += int32_t(w.ay) * 256;
    w.ay = int16_t(w.ay - kStompLiftStep);
    if (w.ay < 0) {
      w.ay = 0;
      a.c8_lift_phase = 1;
    }
  } else {
    w.y -= int32_t(w.ay) * 256;
    w.ay = int16_t(w.ay + kStompLiftStep);
  }
}

void StompAim(PlayerWork& p) {
  WorkRecord& w = p.work;
  C8Area& a = c8_area(p);
  const PlayerWork& o = *p.opponent.get();
  // Row 2 is for an opponent in the air, 1 for a crouching frame and 0 for the rest, an opponent
  // with no frame included.
  const int row = o.air_state != 0 ? 2 : o.work.frame_ptr.get() != nullptr && o.work.frame_ptr.get()[kFrameCrouch] != 0 ? 1 : 0;
  // Eight times the gap in 8.8 is a 32nd of it a frame: 64 pixels give 512, or 2 pixels a frame,
  // and the player is over the opponent's old place after 32 frames. The aim is taken once and
  // does not follow.
  w.vx = int16_t((o.work.x_int() - w.x_int()) * 8);
  const int h = o.work.y_int() + kC8AimHeights[row][o.character % 12] - w.y_int();
  w.vy = int16_t(h <= kStompLimit ? h * 8 : kStompRiseCap);
  w.ay = kStompLift;
  // Cleared so that step 4 of Stomp waits for a contact made by this stomp.
  p.contact_mark = 0;
  a.c8_lift_phase = 0;
  a.c8_rebound = 0;
}

// The way a leap off the opponent goes: the held way, else (a rebound)
// toward the view's middle from near its edges, else by a draw.
void LeapFacing(PlayerWork& p, bool rebound) {
  WorkRecord& w = p.work;
  const int32_t left = camera_x(0);
  // The callers leap backward, so facing 1 travels toward -x. With both sides held, -x wins.
  if ((p.pad_held & (kMinusX | kPlusX)) != 0) {
    w.facing = (p.pad_held & kMinusX) != 0 ? 1 : 0;
  } else if (rebound && w.x_int() < left + kViewNear) {
    w.facing = 0;
  } else if (rebound && w.x_int() > left + kViewFar) {
    w.facing = 1;
  } else {
    const uint8_t r = rand8() & 15;
    // The draw is uneven for a rebound: 4 of 16 values give facing 0 and 12 give facing 1. A
    // bounce splits them 8 and 8.
    if (rebound) w.facing = r == 1 || r == 3 || r == 5 || r == 7 ? 0 : 1;
    else w.facing = (kBounceCoin >> r & 1) != 0 ? 1 : 0;
  }
  w.frame_changed = 1;
}

// The plain leap away: c8_rebound 0 sends the following frames to BounceFlight, which has no dive
// punch.
void Bounce(PlayerWork& p) {
  WorkRecord& w = p.work;
  c8_area(p).c8_rebound = 0;
  LeapFacing(p, false);
  w.vx = Ahead(p, int16_t(-kBounceSpeed));
  w.ax = kBounceDecel;  // for either facing
  w.vy = kBounceRise;
  w.ay = kBounceFall;
  anim_set(kC8Stomp, kBounceSeq);
}

void Rebound(PlayerWork& p) {
  WorkRecord& w = p.work;
  C8Area& a = c8_area(p);
  a.c8_rebound = 1;
  LeapFacing(p, true);
  // Compares the leap's facing with the one the opponent had at contact. Equal facings leave at 9
  // pixels a frame, others at 6.5.
  const bool same = a.c8_contact_facing == w.facing;
  w.vx = Ahead(p, int16_t(-(same ? 2304 : 1664)));
  w.ax = Ahead(p, int16_t(-(same ? 80 : 78)));
  w.vy = kReboundRise;
  w.ay = kReboundFall;
  // Sequences 3 to 5, just after the stomp's own 0 to 2.
  anim_set(kC8Stomp, uint8_t(MoveStrength(p) + 3));
}

// Moves the place and leaves the speed alone, so it still works after a wall has cleared vx. Both
// sides held cancel out.
void Steer(PlayerWork& p) {
  if ((p.pad_held & kMinusX) != 0) p.work.set_x_int(p.work.x_int() - kSteer);
  if ((p.pad_held & kPlusX) != 0) p.work.set_x_int(p.work.x_int() + kSteer);
}

void BounceFlight(PlayerWork& p) {
  Steer(p);
  obj_move_accel();
  if (p.wall_contact != 0) p.work.vx = 0;
  // The check runs each frame, but its answer counts just while falling.
  const bool landed = plr_land_check() != 0;
  if (p.work.vy < 0 && landed) return plr_frame_move();
  anim_step();
}

void ReboundFlight(PlayerWork& p) {
  WorkRecord& w = p.work;
  // The frame in which the stop reaches 0 is still spent waiting.
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  switch (w.routine3) {
    case 0:
      // Up to the first unmarked frame the sequence plays without any movement.
      if (Mark(p) == 0) w.routine3 = 1;
      anim_step();
      return;
    case 1:
      Steer(p);
      anim_step();
      // A punch that is merely held is enough. Step 2 does not look at the buttons, so a rebound
      // gives one dive punch.
      if (const uint8_t punch = uint8_t(p.pad_held & kPunches)) {
        w.routine3 = 2;
        ++round_state.attack_tries;
        // The weakest held button decides: 0x10 alone gives 1 and sequence 7, 0x90 gives 0 and
        // sequence 6.
        const uint8_t s = (punch & 0x80) != 0 ? 0 : (punch & 0x10) != 0 ? 1 : 2;
        anim_set(kC8Stomp, uint8_t(kDivePunchSeq + s));
      }
      break;
    default: anim_step(); break;
  }
  obj_move_accel();
  if (p.wall_contact != 0) w.vx = 0;
  if (plr_land_check() != 0) plr_frame_move();
}

// Steps 0 to 2 start, aim and leave the ground; 3 and 4 fly at the aimed speeds; 5 picks the leap
// off the opponent and 6 flies it. A landing during 3 or 4 ends the move without a leap.
void Stomp(PlayerWork& p) {
  WorkRecord& w = p.work;
  C8Area& a = c8_area(p);
  const PlayerWork& o = *p.opponent.get();
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      return anim_set(kC8Stomp, MoveStrength(p));
    case 1:
      w.routine2 = 2;
      return StompAim(p);
    case 2:
      if (Mark(p) == 0) {
        w.routine2 = 3;
        p.air_state = 1;
      }
      return anim_step();
    case 3:
      StompMove(p);
      if (plr_land_check() != 0) return plr_frame_move();
      // Just contact on the facing's side stops the player here, while step 4 stops for a wall on
      // either side.
      if (p.wall_contact == w.facing + 1 || p.push_side == w.facing + 1) w.vx = 0;
      if (Mark(p) != 0) {
        w.routine2 = 4;
        return;
      }
      return anim_step();
    case 4:
      StompMove(p);
      if (plr_land_check() != 0) return plr_frame_move();
      if (p.wall_contact != 0) w.vx = 0;
      if (p.contact_mark == 0) return;  // the picture holds till the contact
      w.routine2 = 5;
      // Taken at the contact because the opponent may turn before Rebound compares it.
      a.c8_contact_facing = o.work.facing;
      w.frame_timer = 1;
      // Drops a pending hit stop, which ReboundFlight would otherwise wait out.
      p.hit_stop = 0;
      return anim_step();
    case 5:
      if (!Closing(p)) return anim_step();
      w.routine2 = 6;
      w.routine3 = 0;
      // A contact mark with its top bit set, a contact below 64 pixels or a stun due gives the
      // plain bounce; the rest rebound and may steer into a dive punch.
      if (int8_t(p.contact_mark) < 0 || w.y_int() < kLowContact || o.stun_due != 0) return Bounce(p);
      return Rebound(p);
    default:
      if (a.c8_rebound == 0) return BounceFlight(p);
      return ReboundFlight(p);
  }
}

}  // namespace

// ---- Slot routines ----

uint8_t fgt_c8_stand_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  ++round_state.attack_tries;
  p.attack_kind = 0;
  p.attack_seq = p.attack_strength;
  // A throw needs a medium or strong punch with a direction held. The weak punch is left out:
  // adding 2 to its 0 would give the strong punch's sequence. The throw check comes last, so it
  // runs just when the rest holds.
  if (p.attack_seq != 0 && p.attack_is_kick == 0 && (p.pad_held & kThrowDirections) != 0 && plr_throw_check(0) != 0) {
    // Sequences 3 and 4 are what fgt_c8_attack_run sends to Throw.
    p.attack_seq = uint8_t(p.attack_seq + 2);
    p.work.facing = (p.pad_held & kMinusX) != 0 ? 1 : 0;
    return 1;
  }
  snd_attack_swing(p.attack_seq);
  return 1;
}

uint8_t fgt_c8_crouch_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  ++round_state.attack_tries;
  p.attack_seq = p.attack_strength;
  p.attack_kind = 1;
  snd_attack_swing(p.attack_seq);
  return 1;
}

int8_t fgt_c8_air_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  ++round_state.attack_tries;
  p.attack_kind = 2;
  p.attack_seq = p.attack_strength;
  // The sound goes by strength, so it is asked for before a moving jump adds 3 to the sequence.
  snd_attack_swing(p.attack_seq);
  if (p.work.vx != 0) p.attack_seq = uint8_t(p.attack_seq + 3);
  // The sequence is started here; fgt_c8_attack_run has no case for kind 2.
  anim_set(p.attack_is_kick != 0 ? kC8AirKick : kC8AirPunch, p.attack_seq);
  return 1;
}

uint8_t fgt_c8_command_check() {
  PlayerWork& p = Me();
  // Nothing starts while input is blocked or the buffered index names none of the three moves.
  // Zero tells the caller that no move began.
  if (p.reaction_mark == 0 || plr_input_blocked() != 0 || p.cmd_index > 2) return 0;
  C8Area& a = c8_area(p);
  const int k = p.cmd_index;
  Detector(a, k).strength = int8_t(p.cmd_strength);
  MoveStrength(a, k) = int8_t(p.cmd_strength);
  MoveStart(p, k);
  return 1;
}

void fgt_c8_frame_hook() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  C8Area& a = c8_area(p);
  // Saved before the marks and the reset below, so a tint held through a hit stop can be put back.
  const int16_t tinted = w.palette;
  fgt_frame_marks();
  // Released each frame before the detectors run, so a lock lasts no longer than to the next hook.
  p.cmd_buffer_locked = 0;
  // The flying punch keeps its tint through a hit stop.
  const bool keep = w.routine2 == 4 && a.c8_move == kFlyingPunch && p.hit_stop != 0;
  w.palette = keep ? tinted : int16_t(p.colour_word);
  DetectorRun(p, 0);
  DetectorRun(p, 1);
  // No head stomp for a human against the computer in a special bout.
  if (game_state.sides_playing == 3 || stage_state.bonus_stage == 0) DetectorRun(p, 2);
}

void fgt_c8_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // The frame that brings the stop to 0 still waits, unlike a flying punch or skimming kick, which
  // steps in that frame.
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  const bool kick = p.attack_is_kick != 0;
  switch (p.attack_kind) {
    case 0:
      if (kick) return Plain(p, kC8StandKick);
      // The sequence separates the standing punches: 0 repeats, 3 and 4 are throws, and 1 and 2
      // play plainly.
      if (p.attack_seq == 0) return WeakRepeat(p, kC8StandPunch, false);
      if (p.attack_seq == 3 || p.attack_seq == 4) return Throw(p);
      return Plain(p, kC8StandPunch);
    case 1:
      if (!kick) return p.attack_seq == 0 ? WeakRepeat(p, kC8CrouchPunch, true) : Plain(p, kC8CrouchPunch);
      if (p.attack_seq == 2) return Slide(p);
      return Plain(p, kC8CrouchKick);
    default: return fgt_bad_state("attack kind", p.attack_kind);
  }
}

void fgt_c8_command_move_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  const int8_t move = c8_area(p).c8_move;
  // Sent off before the hit stop is counted, because the stomp deals with hit stops itself in its
  // steps.
  if (move == kHeadStomp) return Stomp(p);
  if (move != kFlyingPunch && move != kSkimmingKick) return fgt_bad_state("command move", uint8_t(move));
  // The step runs in the frame the hit stop runs out.
  if (p.hit_stop != 0 && --p.hit_stop != 0) return;
  if (move == kFlyingPunch) return Fly(p);
  Skim(p);
}

void fgt_c8_victory_run() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  // The first call chooses the pose and the later ones just play it, so the random draw is made
  // once.
  if (w.routine3 != 0) return anim_step();
  w.routine3 = 1;
  round_state.win_pose = 1;
  p.pose_done = 1;
  w.facing = p.facing_to_opp;
  // With one round won the second pose comes on 3 of 16 draws, otherwise on 13.
  const uint16_t mask = p.round_wins == 1 ? kPoseFirstWin : kPoseOtherwise;
  if ((mask >> (rand8() & 15) & 1) != 0) return anim_set(kC8Victory, 1);
  anim_set(kC8Victory, 0);
  // Just the first pose widens the player; the other has returned already.
  p.half_width = kPoseMargin;
}

uint8_t fgt_n8_nothing() { return fgt_do_nothing(); }

// ---- Inits, tables and dispatchers ----
namespace {

constexpr int16_t kOverlayPalettes[2] = {5, 20};

// The two overlay works the player is drawn with; a pointer keeps its
// value when the small works are all in use.
void OverlaysTake(PlayerWork& p) {
  for (int i = 0; i < 2; ++i) {
    // A failed allocation skips this overlay and still tries the next.
    SmallWork* s = small_alloc();
    if (s == nullptr) continue;
    s->active = 1;
    s->owner = &p.work;
    s->palette = kOverlayPalettes[p.side & 1];
    // The slot is typed as a WorkRecord but holds a SmallWork, so a reader must cast it back
    // before use.
    p.work.attached[i] = reinterpret_cast<WorkRecord*>(s);
  }
}

template <int V>
void Init() {
  PlayerWork& p = Me();
  fgt_character_init(fgt_c8_table(V), fgt_init_words(8, V));
  // Copied after the common init, because the frame hook restores the palette from it each frame.
  p.colour_word = p.work.palette;
  if (V != kVersionNormal) OverlaysTake(p);
  fgt_init_tail();
}

template <int V>
CharacterTable MakeTable() {
  const C8Data& d = c8_data(V);
  // NORMAL takes the shared normal table with its own throw box, data and init, so none of the
  // slot routines above are bound for it.
  if constexpr (V == kVersionNormal) return fgt_normal_table_of(&kC8NormalThrowBox[0][0], d.anim_table, d.body, d.body, Init<V>);
  return fgt_table_make({Init<V>, fgt_c8_stand_attack_check, fgt_c8_crouch_attack_check, fgt_c8_air_attack_check,
                         fgt_c8_command_check, fgt_c8_frame_hook, fgt_c8_command_move_run, fgt_c8_attack_run,
                         fgt_c8_victory_run, V == kVersionDamson ? &kC8DamsonThrowBoxes[0][0] : &kC8AspenThrowBoxes[0][0],
                         d.anim_table, d.body, nullptr});
}

}  // namespace

void fgt_n8_init() { Init<0>(); }
void fgt_a8_init() { Init<1>(); }
void fgt_d8_init() { Init<2>(); }

const CharacterTable& fgt_c8_table(int32_t version) {
  static const CharacterTable tables[3] = {MakeTable<0>(), MakeTable<1>(), MakeTable<2>()};
  // The unsigned cast sends negative versions past the range too, and an unknown version gets
  // DAMSON's table. The tables are built on the first call and hold Init as a pointer, so Init may
  // ask for its table without a loop.
  return tables[uint32_t(version) < 3u ? uint32_t(version) : 2u];
}

void fgt_c8_victory_run_v() { fgt_victory_or_done_v(fgt_c8_victory_run); }

const CpuFighterMoves kFighterMoves8 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        fgt_c8_victory_run_v, nullptr};

