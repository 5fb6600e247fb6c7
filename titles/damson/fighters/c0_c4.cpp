/*
 * Runs the attacks, throws, command moves and victory poses of characters 0 and 4 in three
 * versions. The frame hook steps three input trackers; a completed one goes through CommandStart,
 * which sets the state that fgt_c0_command_run then plays as shot, rush or lunge. New button
 * presses go through the stand, crouch and air checks, which choose a sequence for the player to
 * act out. Progress lives in the player's routine bytes and its C0Area, and the player is taken
 * from the current work, which must be set first. Templates build one routine table per character
 * and version, through which these routines are reached.
 */
#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/fighter_common.h"

#include <initializer_list>

#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

// MatchPoseDue needs this at 2 and arrival_block at 0 before the match pose may begin.
uint8_t ending_phase = 0;
uint8_t arrival_block = 0;

C0Area& c0_area(PlayerWork& p) { return cpu_char_view<C0Area>(p); }

namespace {

// The current work must be a player's whenever a routine using this runs.
PlayerWork& Me() { return *AsPlayer(cur_work()); }
C0Area& A(PlayerWork& p) { return c0_area(p); }
bool Normal(const PlayerWork& p) { return p.work.version == int8_t(kVersionNormal); }
bool Damson(const PlayerWork& p) { return p.work.version == int8_t(kVersionDamson); }
bool Four(const PlayerWork& p) { return p.character == 4; }
// A strength above 2 counts as 2, so the result can index the three-entry tables.
uint8_t Strength(const PlayerWork& p) { return p.attack_strength < 3 ? p.attack_strength : 2; }
// A facing other than 0 looks along plus x: 0x28000 stays as it is there and becomes -0x28000 for
// facing 0.
int32_t Toward(const PlayerWork& p, int32_t v) { return p.work.facing != 0 ? v : -v; }

// The six attack bits are the trackers' two masks joined: 0x94 for punches and 0x68 for kicks make
// 0xfc.
constexpr uint16_t kAttackBits = 0xfc, kHorizontal = 0x2000 | 0x8000, kMinusX = 0x8000, kDirections = 0xf000;
constexpr uint8_t kThrowDamage = 13, kCommandWindow = 5;
constexpr uint8_t kShotRecovery = 40;
constexpr int16_t kMuzzleAhead = 80, kMuzzleUp = 56, kAirRushHeight = 56;
constexpr int16_t kAirRushFall = -0x500;
constexpr int16_t kMatchPoseReach = 48, kMatchPoseStep = 2, kMatchPoseViewHalf = 192;
constexpr uint8_t kArrivalRoutine = 37, kArrivalType = 9;
// The two pose masks are complements: bits 1, 7 and 12 are the set ones in the first and the clear
// ones in the second.
constexpr uint32_t kRandomShotBits = 0xbbbbbbbb, kOneRoundPoses = 0x1082, kMatchPoses = 0xef7d;
enum : uint8_t { kSndThrow = 71, kSndLunge = 106, kSndRush = 107, kSndSpin = 60, kSndShot = 116, kSndShotExtra = 137 };

// The reach beyond which a standing normal takes its far sequence, by
// punch or kick and strength; the chain button of each.
constexpr int16_t kReach[2][3] = {{25, 31, 41}, {0, 0, 40}};
constexpr uint16_t kChainButton[2][3] = {{0x80, 0x10, 0x04}, {0x40, 0x20, 0x08}};

// The commands' speeds by version (NORMAL, ASPEN, DAMSON) and strength.
struct C0Constants {
  int32_t rush_vx[3];
  int32_t lunge_vx[3];
};
constexpr int32_t kLungeVy[3] = {0x50000, 0x70000, 0x90000};
constexpr int32_t kLungeAx = -0x8000, kLungeAy = -0x6000;
constexpr int32_t kRushRise = 0x40000, kRushAy = -0x6000;
constexpr int32_t kKickThrowVx = 0x48000, kKickThrowVy = 0x20000, kKickThrowAy = -0x2000;
// Indexed by character (0, then 4), by MoveVersion and last by strength.
constexpr C0Constants kConstants[2][3] = {
    {{{0x28000, 0x30000, 0x38000}, {0x40000, 0x60000, 0x80000}},
     {{0x28000, 0x32000, 0x3c000}, {0x40000, 0x60000, 0x80000}},
     {{0x28000, 0x32000, 0x3c000}, {0x40000, 0x60000, 0x80000}}},
    // Character 4's medium and strong lunges are faster, but not in NORMAL.
    {{{0x28000, 0x30000, 0x38000}, {0x40000, 0x60000, 0x80000}},
     {{0x28000, 0x32000, 0x3c000}, {0x40000, 0x80000, 0xb0000}},
     {{0x28000, 0x32000, 0x3c000}, {0x40000, 0x80000, 0xb0000}}},
};
// The version whose moves the player makes: a computer side's direct calls
// move it as DAMSON's human moves.
uint32_t MoveVersion(const PlayerWork& p) {
  // A version outside 0 to 2 counts as DAMSON; the unsigned cast turns a negative one into a large
  // number, so one comparison covers both ends.
  if (p.human == 0) return kVersionDamson;
  return uint32_t(p.work.version) < 3u ? uint32_t(p.work.version) : uint32_t(kVersionDamson);
}
const C0Constants& K(const PlayerWork& p) { return kConstants[Four(p) ? 1 : 0][MoveVersion(p)]; }

// NORMAL's throw lock after the rush lands, by rand8 & 15.
constexpr int8_t kNormalThrowLock[16] = {1, 5, 5, 5, 10, 10, 10, 10, 15, 15, 15, 15, 20, 20, 20, 30};
constexpr int8_t kRushThrowLock = 2;
// NORMAL's throw box (ASPEN and DAMSON take theirs from slot 9).
constexpr int16_t kNormalThrowBox[4] = {-24, 53, 24, 16};

// ---- Command trackers ----
struct TrackerForm {
  // Each entry must equal the four direction bits exactly, so a diagonal such as 0xc000 does not
  // pass for 0x4000 or 0x8000.
  uint16_t motion[3];
  uint8_t mask;
  bool kicks;
  uint8_t command_index;  // what the buffer keeps: the command times two
};
constexpr TrackerForm kTrackers[3] = {
    {{0x4000, 0xc000, 0x8000}, 0x94, false, 0},  // 0: the shot
    {{0x4000, 0x6000, 0x2000}, 0x68, true, 2},   // 1: the rush
    {{0x8000, 0x4000, 0xc000}, 0x94, false, 4},  // 2: the lunge
};
enum : int8_t { kShotCommand = 0, kRushCommand = 1, kLungeCommand = 2 };
constexpr int8_t kWindows[32] = {10, 8, 8, 11, 8, 8, 9, 8, 9, 8, 8, 10, 8, 8, 11, 13,
                                 8, 15, 9, 8, 10, 12, 8, 8, 11, 8, 9, 8, 14, 12, 8, 10};
constexpr int8_t kWindowBase = 3, kButtonWindow = 12;
// A completed command is refused unless more than this is left of its window.
constexpr int8_t kWindowNeeded[3] = {0, 2, 4};

C0Tracker& Tracker(C0Area& a, int t) { return t == 0 ? a.c0_tracker0 : t == 1 ? a.c0_tracker1 : a.c0_tracker2; }
int8_t& TrackerStrength(C0Area& a, int t) {
  return t == 0 ? a.c0_tracker0_strength : t == 1 ? a.c0_tracker1_strength : a.c0_tracker2_strength;
}
// The window is left as it is, since step 0 sets a new one before anything counts it.
void Reset(C0Tracker& k) { k.step = k.done = 0; }
// The table holds 8 to 15, so with the base a window is 11 to 18.
int8_t NewWindow() { return int8_t(kWindowBase + kWindows[rand8() & 31]); }
// Counted down; true when it ran out (the tracker reset).
bool WindowOut(C0Tracker& k) {
  // The count falls before the test, so a window of 12 gives 11 usable frames and resets the
  // tracker on the twelfth.
  if (--k.window > 0) return false;
  Reset(k);
  return true;
}

// The weakest button is tested first, so medium and strong pressed together give medium. The
// caller has already masked the bits to one kind, which is why the last case needs no test.
int8_t Decode(uint16_t bits, bool kicks) {
  if (kicks) return (bits & 0x40) != 0 ? 0 : (bits & 0x20) != 0 ? 1 : 2;
  return (bits & 0x80) != 0 ? 0 : (bits & 0x10) != 0 ? 1 : 2;
}

// The first command entered while the player is in a hit state stays buffered.
void Lock(PlayerWork& p) {
  if (p.cmd_buffer_locked == 0 && p.reaction_mark != 0) p.cmd_buffer_locked = 1;
}

// The one way into a command move, used by the trackers, the buffer and NORMAL's random pick. Both
// routine steps must go to 0 so that the move begins at its start call. Only the tracker's done
// mark is cleared: its step and window run on until the window ends.
void CommandStart(PlayerWork& p, int8_t command, uint8_t strength) {
  C0Area& a = A(p);
  p.work.routine1 = 6;
  p.attack_strength = strength;
  p.work.routine2 = p.work.routine3 = 0;
  Tracker(a, command == kShotCommand ? 0 : command == kRushCommand ? 1 : 2).done = 0;
  a.c0_command = command;
  if (Normal(p)) a.c0_cmd_window = kCommandWindow;
  p.attacking = 1;
  cpu_level_event();
  ++round_state.attack_tries;
}

// NORMAL's completion: only with the window open and the player free,
// else the tracker keeps its state; this frame's button decides the strength.
void CompleteNormal(PlayerWork& p, int t) {
  C0Area& a = A(p);
  C0Tracker& k = Tracker(a, t);
  // These early returns leave the tracker's step alone, so a later button can still complete the
  // motion while its window lasts.
  if (a.c0_cmd_window == 0 || plr_input_blocked() != 0) return;
  if (t == 0 && p.shot.get() != nullptr) return;
  // Comes before Strength is read, so that the strength is that of this frame's button and not of
  // the attack before.
  plr_attack_pressed();
  TrackerStrength(a, t) = int8_t(Strength(p));
  if (k.window <= kWindowNeeded[Strength(p)]) return Reset(k);
  k.done = 1;
}

// The buffer is written before the checks on whether the player can act, so a command refused at
// that point is kept for fgt_c0_command_check. A command that came too late, or a shot while one
// is flying, returns earlier and is not buffered.
void Complete(PlayerWork& p, int t, uint16_t bits) {
  if (Normal(p)) return CompleteNormal(p, t);
  C0Area& a = A(p);
  C0Tracker& k = Tracker(a, t);
  const int8_t strength = Decode(bits, kTrackers[t].kicks);
  TrackerStrength(a, t) = strength;
  // A strong button needs more than 4 left: at 5 it passes, at 4 the tracker resets. A weak one
  // passes with 1.
  if (k.window <= kWindowNeeded[strength]) return Reset(k);
  if (t == 0 && p.shot.get() != nullptr) return Lock(p);
  if (p.cmd_buffer_locked == 0) {
    p.cmd_strength = uint8_t(strength);
    p.cmd_index = kTrackers[t].command_index;
  }
  // DAMSON takes a rush entered high enough in a jump as an air rush.
  if (Damson(p) && t == 1 && p.air_state != 0) {
    if (p.work.y_int() < kAirRushHeight || fgt_c0_air_blocked()) return Lock(p);
    a.c0_air_rush = 1;
    k.done = 1;
    return;
  }
  if (plr_input_blocked() != 0) return Lock(p);
  // Clears the mark an earlier air rush may have left, so that fgt_c0_rush_move takes the ground
  // form.
  a.c0_air_rush = 0;
  k.done = 1;
}

// Follows one motion a frame at a time. The shot, for instance, wants 0x4000, then 0xc000, then
// 0x8000, then a punch. A wrong direction in between does not reset the tracker; it only uses up
// the window.
void TrackerStep(PlayerWork& p, int t) {
  C0Tracker& k = Tracker(A(p), t);
  const TrackerForm& f = kTrackers[t];
  const uint16_t bits = p.pad_held_rel & kDirections;
  const uint16_t pressed = p.pad_pressed & f.mask, released = p.pad_released & f.mask;
  switch (k.step) {
    case 0:
      if (bits == f.motion[0]) {
        k.step = 1;
        k.window = NewWindow();
      } else {
        Reset(k);
      }
      return;
    case 1:
      if (WindowOut(k)) return;
      if (bits == f.motion[1]) {
        k.step = 2;
        k.window = NewWindow();
      }
      return;
    case 2:
      if (WindowOut(k) || bits != f.motion[2]) return;
      // A button on the same frame as the last direction completes at once, without the separate
      // button window. Letting a button go counts as well as pressing it, but a press is taken
      // first.
      if (pressed != 0) return Complete(p, t, pressed);
      if (released != 0) return Complete(p, t, released);
      k.step = 3;
      k.window = kButtonWindow;
      return;
    default:
      if (WindowOut(k)) return;
      // The stick is free now.
      if (pressed != 0) return Complete(p, t, pressed);
      if (released != 0) return Complete(p, t, released);
      return;
  }
}

// ---- Start checks ----
uint16_t NewAttackButtons(const PlayerWork& p) { return uint16_t(p.pad_held & ~p.pad_prev & kAttackBits); }

// NORMAL's random command: about one attack press in 512 starts a command
// move instead (a kick the rush; a punch the shot on a set bit of the
// pattern, else the lunge). A shot chosen while one flies is the ordinary
// attack. True when a command started.
bool RandomCommand(PlayerWork& p) {
  if (rand_one_in_512() == 0) return false;
  int8_t command = kRushCommand;
  // Three of every four bits in the pattern are set, so of the 32 rolls 24 give the shot and 8 the
  // lunge.
  if (p.attack_is_kick == 0) command = (kRandomShotBits >> (rand8() & 31) & 1) != 0 ? kShotCommand : kLungeCommand;
  if (command == kShotCommand && p.shot.get() != nullptr) {
    game_state.one_in_512 = 0;
    return false;
  }
  CommandStart(p, command, Strength(p));
  return true;
}

void StandingSelect(PlayerWork& p) {
  const uint8_t s = Strength(p);
  // Even sequences are near and odd ones far. A medium punch has reach 31: at distance 31 it takes
  // sequence 2, at 32 sequence 3. With a reach of 0, weak and medium kicks are far at any distance
  // above 0.
  p.attack_seq = uint8_t(2 * s + (p.opp_distance > kReach[p.attack_is_kick != 0][s] ? 1 : 0));
  p.attack_kind = 0;
}

// A throw needs a horizontal direction held and a medium or strong button; otherwise the press
// falls through to an ordinary attack. NORMAL's box has to be in place before plr_throw_check
// runs.
bool ThrowTry(PlayerWork& p, uint16_t kept) {
  if ((kept & kHorizontal) == 0 || Strength(p) == 0) return false;
  if (Normal(p)) {
    p.throw_x = kNormalThrowBox[0], p.throw_y = kNormalThrowBox[1];
    p.throw_w = kNormalThrowBox[2], p.throw_h = kNormalThrowBox[3];
  }
  if (plr_throw_check(p.attack_is_kick != 0 ? 1 : 0) == 0) return false;
  // The held direction, not the opponent's side, sets the facing: 0x8000 gives 1, otherwise 0.
  p.work.facing = (kept & kMinusX) != 0 ? 1 : 0;
  p.attack_kind = 3;
  p.attack_seq = p.attack_is_kick;
  // At 0, CompleteNormal refuses commands, so the trackers cannot break into the throw.
  if (Normal(p)) A(p).c0_cmd_window = 0;
  return true;
}

// Steps 1 and 2 of both ground checks; false when there is nothing new.
bool GroundCheckStart(PlayerWork& p, uint8_t kind) {
  // Set before the button test, so the window stays full for as long as the check is being called,
  // and starts to shrink once fgt_c0_attack_run takes over.
  if (Normal(p)) A(p).c0_cmd_window = kCommandWindow;
  if (NewAttackButtons(p) == 0) return false;
  p.attack_kind = kind;
  ++round_state.attack_tries;
  plr_attack_pressed();
  return true;
}

int8_t AirCheck(bool closes_window) {
  PlayerWork& p = Me();
  // Opened on each call and shut again below when an attack starts, so a tracker can complete
  // during the jump but not out of the jump attack.
  if (closes_window) A(p).c0_cmd_window = kCommandWindow;
  if (NewAttackButtons(p) == 0) return 0;
  ++round_state.attack_tries;
  plr_attack_pressed();
  snd_attack_swing(p.attack_strength);
  // Odd sequences are for a moving jump: a medium attack takes 3 with sideways speed and 2
  // without.
  p.attack_seq = uint8_t(2 * Strength(p) + (p.work.vx != 0 ? 1 : 0));
  anim_set(p.attack_is_kick != 0 ? kC0AirKick : kC0AirPunch, p.attack_seq);
  if (closes_window) A(p).c0_cmd_window = 0;
  return 1;
}

// ---- Attacks ----
void Neutral(bool crouching) {
  if (crouching) plr_frame_crouch();
  else plr_frame();
}

// Step 0 starts the sequence, later calls play it. A negative frame_attr ends the attack; a low
// byte other than 0 marks a frame on which the same button may chain into a new one.
void NormalAttack(PlayerWork& p, bool crouching) {
  if (p.work.routine2 == 0) {
    snd_attack_swing(p.attack_strength);
    p.work.routine2 = 1;
    // The kick animations must directly follow the punch ones in numbering, since a kick is
    // reached by adding 1.
    anim_set(uint8_t((crouching ? kC0CrouchPunch : kC0StandPunch) + (p.attack_is_kick != 0 ? 1 : 0)), p.attack_seq);
    anim_step();
    return;
  }
  if (p.work.frame_attr < 0) return Neutral(crouching);
  const uint16_t chain = kChainButton[p.attack_is_kick != 0][Strength(p)];
  if ((p.work.frame_attr & 0xFF) != 0 && (p.pad_pressed & chain) != 0) {
    // A move picked by plr_move_choose goes before the chain.
    if (plr_move_choose() != 0) return plr_move_run();
    ++round_state.attack_tries;
    if (crouching) p.attack_seq = Strength(p);
    else StandingSelect(p);
    // Back to step 0, so the next call plays the swing again with the new sequence. Standing, the
    // distance was measured afresh, so a near attack can chain into a far one.
    p.work.routine2 = 0;
  }
  anim_step();
}

// The throw's end: turned round, facing the way it now looks.
void ThrowEnd(PlayerWork& p) {
  if (p.work.frame_attr >= 0) return anim_step();
  p.work.facing ^= 1;
  p.facing_to_opp = p.work.facing;
  plr_frame();
}

// The hit is given the direction opposite to the thrower's facing.
void ThrowHit(PlayerWork& p) { plr_hit_apply_set(0, p.work.facing ^ 1, kThrowDamage); }

// The damage is applied once, on the first marked frame, because routine3 then moves on to
// ThrowEnd, which waits for the sequence to finish.
void Throw(PlayerWork& p) {
  if (p.work.routine2 == 0) {
    p.work.routine2 = 1;
    p.work.routine3 = 0;
    snd_request(&p.work, kSndThrow, p.side);
    anim_set(kC0Throw, p.attack_seq);
    return;
  }
  if (p.work.routine3 != 0) return ThrowEnd(p);
  if ((p.work.frame_attr & 0xFF) != 0) {
    ThrowHit(p);
    p.work.routine3 = 1;
  }
  anim_step();
}

// Character 4's kick throw: a leap backward, the hit on the marked frame,
// the landing, the turn.
void KickThrow(PlayerWork& p) {
  C0Area& a = A(p);
  if (p.work.routine2 == 0) {
    p.work.routine2 = 1;
    p.work.routine3 = 0;
    // The signs are the reverse of Toward's, which makes the leap go backward.
    a.c0_vx = p.work.facing != 0 ? -kKickThrowVx : kKickThrowVx;
    a.c0_vy = kKickThrowVy;
    a.c0_ay = kKickThrowAy;
    snd_request(&p.work, kSndThrow, p.side);
    anim_set(kC0Throw, 1);
    return;
  }
  switch (p.work.routine3) {
    // This step waits for a frame without a mark and the next for one with a mark, so the opening
    // marked frames cannot set off the hit.
    case 0:
      if ((p.work.frame_attr & 0xFF) == 0) p.work.routine3 = 1;
      return anim_step();
    case 1:
      fgt_c0_accum_add();
      // The speed starts at 0x20000 and loses 0x2000 a call, so it is first below 0 on the
      // seventeenth call. Testing for the floor sooner could end the leap at take-off.
      if (a.c0_vy < 0) plr_land_check();
      if ((p.work.frame_attr & 0xFF) != 0) {
        ThrowHit(p);
        p.work.routine3 = 2;
      }
      return anim_step();
    // The hit is done: the player falls on without stepping the animation, so the frame is held
    // until landing.
    case 2:
      fgt_c0_accum_add();
      if (a.c0_vy < 0 && plr_land_check() != 0) {
        p.work.routine3 = 3;
        round_once_banner();
      }
      return;
    default: return ThrowEnd(p);
  }
}

// Reports once for the whole run, whichever side comes first, but puts the player back to neutral
// on each call.
void BadByte(const char* what, unsigned value) {
  static bool reported = false;
  if (!reported) FaultPrint("side %d: %s %u has no routine; the player stands\n", int(Me().side), what, value);
  reported = true;
  plr_frame();
}

// ---- Victory ----
void MatchPose(PlayerWork& p) {
  C0Area& a = A(p);
  // Taken before the player is changed, so a failed allocation leaves routine3 at 1 and the pose
  // is asked for again.
  WorkRecord* e = eff_alloc();
  // With no effect work free the pose waits and tries again next frame.
  if (e == nullptr) return;
  *e = WorkRecord{};
  e->active = 1;
  e->routine_no = kArrivalRoutine;
  e->draw_kind = kDrawEffect;
  e->kind = kArrivalType;
  e->owner = &p.work;
  // Kept so that step 3 of fgt_c0_victory_run can measure the distance to it.
  a.c0_victory_effect = e;
  p.work.routine3 = 2;
  // In the view's left half the player faces plus x, else minus x, so it walks toward the farther
  // edge. With the camera at 100, x 292 gives 1 and 293 gives 0.
  p.work.facing = p.work.x_int() <= camera_x(0) + kMatchPoseViewHalf ? 1 : 0;
  p.facing_to_opp = p.work.facing;
  anim_set(kC4MatchPose, 0);
}

bool MatchPoseDue(const PlayerWork& p) {
  return Four(p) && p.round_wins == 2 && game_state.final_stage != 0 && arrival_block == 0 && ending_phase == 2;
}

}  // namespace

// Blocks the air rush for a computer side, for a player falling faster than 0x500, and for one
// that cannot act.
bool fgt_c0_air_blocked() {
  const PlayerWork& p = Me();
  return p.human == 0 || p.work.vy < kAirRushFall || plr_cannot_act() != 0;
}

// Returns 0 for no new button, 1 for an attack or throw, and 255 when NORMAL's random pick has
// already started a command. The order matters: a throw is tried before the ordinary attack, which
// would otherwise take the press.
uint8_t fgt_c0_stand_check() {
  PlayerWork& p = Me();
  const uint16_t kept = p.pad_held;
  if (!GroundCheckStart(p, 0)) return 0;
  if (Normal(p) && RandomCommand(p)) return uint8_t(-1);
  if (ThrowTry(p, kept)) return 1;
  StandingSelect(p);
  return 1;
}

// Gives the same results as the standing check, but tries no throw, and its sequence is the
// strength alone, without regard to distance.
uint8_t fgt_c0_crouch_check() {
  PlayerWork& p = Me();
  if (!GroundCheckStart(p, 1)) return 0;
  if (Normal(p) && RandomCommand(p)) return uint8_t(-1);
  p.attack_kind = 1;
  p.attack_seq = Strength(p);
  return 1;
}

int8_t fgt_c0_air_check() { return AirCheck(false); }
int8_t fgt_n4_air_check() { return AirCheck(true); }

uint8_t fgt_c0_command_check() {
  PlayerWork& p = Me();
  if (p.reaction_mark == 0) return 0;
  // Undoes the doubling in the trackers' table: 4 gives 2, the lunge.
  const int8_t command = int8_t(p.cmd_index / 2);
  if (command == kShotCommand && p.shot.get() != nullptr) return 0;
  if (command == kRushCommand && p.air_state != 0) {
    if (fgt_c0_air_blocked()) return 0;
  } else if (plr_input_blocked() != 0) {
    return 0;
  }
  // A rush from the buffer takes the ground form, with its rise, even if it starts in the air.
  if (command == kRushCommand) A(p).c0_air_rush = 0;
  CommandStart(p, command, p.cmd_strength);
  return 1;
}

void fgt_c0_frame_hook() {
  PlayerWork& p = Me();
  // The marks the player control keeps of every fighter each frame.
  fgt_frame_marks();
  // Cleared before the trackers run, so a lock set by one of them holds against those after it and
  // lasts until the next call.
  p.cmd_buffer_locked = 0;
  // Once the victory pose has begun, no motion is followed any more.
  if (p.pose_done != 0) return;
  C0Area& a = A(p);
  // A later tracker completing in the same frame replaces an earlier one.
  const struct {
    int tracker;
    int8_t command;
  } order[3] = {{1, kRushCommand}, {2, kLungeCommand}, {0, kShotCommand}};
  for (const auto& o : order) {
    TrackerStep(p, o.tracker);
    C0Tracker& k = Tracker(a, o.tracker);
    if (k.done != 0) CommandStart(p, o.command, uint8_t(TrackerStrength(a, o.tracker)));
  }
  a.c0_tracker0.done = 0;
}

void fgt_c0_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // During hit stop nothing else runs, so the animation and NORMAL's command window both stand
  // still.
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  // From 5 the window lasts five unfrozen calls; after that CompleteNormal refuses to break the
  // attack off into a command.
  if (Normal(p) && A(p).c0_cmd_window != 0) --A(p).c0_cmd_window;
  switch (p.attack_kind) {
    case 0: return NormalAttack(p, false);
    case 1: return NormalAttack(p, true);
    case 3: return Four(p) && p.attack_is_kick != 0 ? KickThrow(p) : Throw(p);
    default: return BadByte("attack kind", p.attack_kind);
  }
}

void fgt_c0_command_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  // Step 0 starts the move, step 1 runs it, and a higher step means it is over. The move routines
  // raise routine2 themselves. The shot differs in that its step 2 counts down the recovery.
  const uint8_t step = p.work.routine2;
  switch (A(p).c0_command) {
    case kShotCommand:
      if (step == 0) return fgt_c0_move38_start();
      if (step == 1) return fgt_c0_shot_spawn();
      fgt_c0_hold_tick();
      return;
    case kRushCommand:
      if (step == 0) return fgt_c0_rush_move();
      if (step == 1) return fgt_c0_rush_steps();
      return plr_frame();
    case kLungeCommand:
      if (step == 0) return fgt_c0_lunge_move();
      if (step == 1) return fgt_c0_lunge_steps();
      return plr_frame();
    default: return BadByte("command", uint8_t(A(p).c0_command));
  }
}

void fgt_c0_victory_run() {
  PlayerWork& p = Me();
  C0Area& a = A(p);
  switch (p.work.routine3) {
    case 0: {
      if (game_state.slow_frames != 0) return;
      // Lets one more call pass after the slow frames end before the pose begins.
      if (a.c0_victory_wait == 0) {
        a.c0_victory_wait = 1;
        return;
      }
      p.work.routine3 = 1;
      a.c0_victory_wait = 0;
      // Stops the trackers in fgt_c0_frame_hook, so a late motion cannot replace the pose with a
      // command.
      p.pose_done = 1;
      p.work.facing = p.facing_to_opp;
      round_state.win_pose = 1;
      // Of 16 rolls, one round won gives pose 1 on three and otherwise on thirteen. In a bonus
      // stage just bits 0 and 1 are used, which makes it even.
      const uint8_t b = stage_state.bonus_stage != 0 ? rand8() & 1 : rand8() & 15;
      const uint32_t poses = p.round_wins == 1 ? kOneRoundPoses : kMatchPoses;
      anim_set(kC0Victory, uint8_t(poses >> b & 1));
      return;
    }
    case 1:
      if (MatchPoseDue(p)) return MatchPose(p);
      return anim_step();
    case 2:
      if (p.work.frame_attr < 0) {
        p.work.routine3 = 3;
        anim_set(0, 0);
      }
      return anim_step();
    case 3: {
      // Walks 2 a call the way it faces. With the arrival standing still 60 ahead on the plus
      // side, the seventh call brings the gap to 46 and stops. A negative difference, or no
      // arrival left, stops it on the first call.
      p.work.set_x_int(p.work.x_int() + (p.work.facing != 0 ? kMatchPoseStep : -kMatchPoseStep));
      const WorkRecord* e = a.c0_victory_effect.get();
      // Measured as the arrival's x less the player's, whichever side it is on.
      if (e != nullptr && e->x_int() - p.work.x_int() >= kMatchPoseReach) return anim_step();
      p.work.routine3 = 4;
      return;
    }
    default: return;
  }
}

// ---- The moves the computer calls too ----

int32_t fgt_c0_accum_add() {
  PlayerWork& p = Me();
  C0Area& a = A(p);
  p.work.x += a.c0_vx;
  p.work.y += a.c0_vy;
  a.c0_vy += a.c0_ay;
  return a.c0_vy;
}

void fgt_c0_move38_start() {
  PlayerWork& p = Me();
  ++p.work.routine2;
  anim_set(kC0Shot, Strength(p));
}

void fgt_c0_shot_spawn() {
  PlayerWork& p = Me();
  // Here a negative frame_attr is the cue to fire, not the end. Raising routine2 keeps the shot to
  // one; the animation plays on through the recovery.
  if (p.work.frame_attr < 0) {
    ++p.work.routine2;
    fgt_shot_fire(p, Four(p) ? kShotC4 : kShotC0);
    snd_request(&p.work, kSndShot, p.side);
    snd_request_if_enabled(&p.work, kSndShotExtra, p.side);
    // The recovery is the same whether or not a shot left.
    p.work.set_timer(kShotRecovery);
  }
  anim_step();
}

int32_t fgt_c0_hold_tick() {
  PlayerWork& p = Me();
  // Counted before the test, so a recovery of 40 ends on the fortieth call. The result is 0 when
  // it is over and 1 while it runs.
  p.work.set_timer(p.work.timer() - 1u);
  if (p.work.timer() == 0) {
    plr_frame();
    return 0;
  }
  anim_step();
  return 1;
}

void fgt_c0_rush_move() {
  PlayerWork& p = Me();
  C0Area& a = A(p);
  ++p.work.routine2;
  p.work.routine3 = 0;
  const bool air = a.c0_air_rush != 0;
  // In the air the rush turns to the way the player moves.
  if (air && p.work.vx != 0 && ((p.work.facing != 0 && p.work.vx < 0) || (p.work.facing == 0 && p.work.vx > 0))) {
    p.work.facing ^= 1;
  }
  snd_request(&p.work, kSndRush, p.side);
  const uint8_t s = Strength(p);
  // The ground counts are 2, 3 and 4 by strength, in the air 2, 2 and 3. The spin ends when the
  // count falls below 0, so there is one turn more than the count: three for a weak rush.
  a.c0_rush_count = int8_t(s + 2 - (air && s > 0 ? 1 : 0));
  a.c0_vx = Toward(p, K(p).rush_vx[s]);
  // An air rush skips the rise and makes its first step in the same call. Its vertical speed is
  // set later, when the spin ends.
  if (air) return fgt_c0_rush_steps();
  a.c0_vy = kRushRise;
  a.c0_ay = kRushAy;
  p.air_state = 1;
  anim_set(kC0Rush, 0);
}

void fgt_c0_rush_steps() {
  PlayerWork& p = Me();
  C0Area& a = A(p);
  const bool air = a.c0_air_rush != 0;
  switch (p.work.routine3) {
    case 0:
      if (air || fgt_c0_accum_add() < 0) {
        p.work.routine3 = 1;
        // Sequence 0 is the rise, 2 to 4 the ground spins and 5 to 7 the air spins by strength; 1
        // and 8 are the falls after them.
        anim_set(kC0Rush, uint8_t(Strength(p) + (air ? 5 : 2)));
      }
      return anim_step();
    case 1:
      // The last tick of the sequence's last frame, so a turn is counted once however long that
      // frame is held.
      if (p.work.frame_attr < 0 && p.work.frame_timer == 1) {
        snd_request(&p.work, kSndSpin, p.side);
        if (--a.c0_rush_count < 0) {
          p.work.routine3 = 2;
          if (air) {
            // An air rush begins its fall from rest, while the ground form still has the downward
            // speed its rise ended with. During the spin only x moves.
            a.c0_vy = 0;
            a.c0_ay = kRushAy;
            anim_set(kC0Rush, 8);
          } else {
            anim_set(kC0Rush, 1);
          }
          p.work.x += a.c0_vx;
          return;
        }
      }
      p.work.x += a.c0_vx;
      return anim_step();
    case 2:
      fgt_c0_accum_add();
      if (plr_land_check() != 0) {
        // At step 2 fgt_c0_command_run returns the player to neutral. A human player also gets
        // plr_frame_move at once; a computer side just has its step raised.
        ++p.work.routine2;
        p.work.routine3 = 0;
        p.air_state = 0;
        // A computer side gets the fixed 2, since MoveVersion takes it as DAMSON; a human in
        // NORMAL gets 1 to 30.
        p.throw_lock = MoveVersion(p) == kVersionNormal ? kNormalThrowLock[rand8() & 15] : kRushThrowLock;
        if (p.human != 0) plr_frame_move();
        return;
      }
      return anim_step();
    default: return;
  }
}

void fgt_c0_lunge_move() {
  PlayerWork& p = Me();
  C0Area& a = A(p);
  ++p.work.routine2;
  p.work.routine3 = 0;
  snd_request(&p.work, kSndLunge, p.side);
  const uint8_t s = Strength(p);
  // Kept without the facing's sign, because the next routine reads a value below 0 as the end of
  // the forward run; Toward is applied at each move instead.
  a.c0_vx = K(p).lunge_vx[s];
  a.c0_ax = kLungeAx;
  a.c0_vy = kLungeVy[s];
  a.c0_ay = kLungeAy;
  anim_set(kC0Lunge, s);
}

void fgt_c0_lunge_steps() {
  PlayerWork& p = Me();
  C0Area& a = A(p);
  switch (p.work.routine3) {
    case 0:
      // The player leaves the ground on the first unmarked frame.
      if ((p.work.frame_attr & 0xFF) == 0) {
        p.work.routine3 = 1;
        p.air_state = 1;
      }
      return anim_step();
    case 1:
      // A weak lunge moves forward for nine calls, from 0x40000 down to 0, and the tenth changes
      // step. The upward speed is then still 0x1a000, and it stays above 0 for the other listed
      // speeds too, so no floor test is needed here.
      if (a.c0_vx < 0) {
        p.work.routine3 = 2;
      } else {
        p.work.y += a.c0_vy;
        a.c0_vy += a.c0_ay;
        p.work.x += Toward(p, a.c0_vx);
        a.c0_vx += a.c0_ax;
      }
      return anim_step();
    // Forward movement is over; the player goes straight up and down, and the floor is tested only
    // once it falls.
    case 2:
      p.work.y += a.c0_vy;
      a.c0_vy += a.c0_ay;
      if (a.c0_vy < 0 && plr_land_check() != 0) {
        p.work.routine3 = 3;
        p.air_state = 0;
        snd_player_47();
        return anim_step();
      }
      // In the air the fist stays out on a marked frame.
      if ((p.work.frame_attr & 0xFF) == 0) anim_step();
      return;
    case 3:
      if (p.work.frame_attr < 0) {
        p.work.routine3 = 0;
        // With step 2 the next fgt_c0_command_run call goes to neutral.
        ++p.work.routine2;
        return;
      }
      return anim_step();
    default: return;
  }
}

// ---- Shots, inits and tables ----

namespace {

// The shot's start: from the player's place to the muzzle, its box record,
// speed by strength and animation.
template <int C, int V>
void ShotStart() {
  const C0Data& d = c0_data(C, V);
  fgt_shot_start_at(kMuzzleAhead, kMuzzleUp, *d.shot_boxes, d.shot_steps);
  // Of an 8-bit roll, 0, 127 and 254 give palette 15.
  cur_shot()->palette = rand8() % 127 == 0 ? 15 : 14;
}
void ShotFly() { fgt_shot_fly(kShotSpark); }
template <int C, int V>
constexpr ShotForm kShotForm = {ShotStart<C, V>, ShotFly};
// Shot callbacks take no arguments, so the character and version are bound by the template.
template <int C, int V>
void ShotDispatch() {
  fgt_shot_dispatch(kShotForm<C, V>);
}

// The version's named shot callback.
template <int C, int V>
constexpr void (*ShotCallback())() {
  constexpr void (*callbacks[2][3])() = {{fgt_n0_shot_dispatch, fgt_a0_shot_dispatch, fgt_d0_shot_dispatch},
                                          {fgt_n4_shot_dispatch, fgt_a4_shot_dispatch, fgt_d4_shot_dispatch}};
  return callbacks[C == 4 ? 1 : 0][V];
}

template <int C, int V>
void Init() {
  // The table holds this routine's own address, but building it only takes the address, so there
  // is no recursion.
  fgt_character_init(fgt_c0_table(C, V), kCharacterTableWords);
  fgt_shot_word_set(C == 4 ? kShotC4 : kShotC0, ShotCallback<C, V>());
  fgt_init_tail();
}

template <typename F>
void Put(CharacterTable& t, int slot, F* routine) {
  // Routines are stored as 32-bit references in the same words that hold the data tables.
  t.words[slot] = pf::Ptr32<const void>::FromRaw(pf::RoutineRef<F>(routine).raw());
}

template <int C, int V>
CharacterTable MakeTable() {
  CharacterTable t{};
  const C0Data& d = c0_data(C, V);
  // These four slots share the init; slots not filled below stay zero.
  for (int slot : {0, 12, 13, 14}) Put(t, slot, Init<C, V>);
  Put(t, kSlotAttackCheck, fgt_c0_stand_check);
  Put(t, kSlotCrouchAttackCheck, fgt_c0_crouch_check);
  // NORMAL character 0 takes ASPEN's air check, character 4 NORMAL's form.
  Put(t, kSlotJumpAttackCheck, V == 0 && C == 4 ? fgt_n4_air_check : fgt_c0_air_check);
  // NORMAL never calls its command check: the slot holds the init.
  if (V == 0) Put(t, kSlotSpecialCheck, Init<C, V>);
  else Put(t, kSlotSpecialCheck, fgt_c0_command_check);
  Put(t, kSlotFrameHook, fgt_c0_frame_hook);
  Put(t, kSlotSpecialState, fgt_c0_command_run);
  Put(t, kSlotAttackState, fgt_c0_attack_run);
  Put(t, kSlotRoundOverPose, fgt_c0_victory_run);
  t.words[kSlotThrowBoxes] = d.throw_boxes;
  t.words[kSlotHoldOffsets] = d.holds;
  t.words[kSlotAnimationTable] = d.anim_table;
  t.words[kSlotCharacter] = d.body;
  t.words[kSlotSecondCharacter] = d.body;
  t.words[kSlotEffectAnimations] = d.effect_anims;
  return t;
}

}  // namespace

void fgt_n0_init() { Init<0, 0>(); }
void fgt_a0_init() { Init<0, 1>(); }
void fgt_d0_init() { Init<0, 2>(); }
void fgt_n4_init() { Init<4, 0>(); }
void fgt_a4_init() { Init<4, 1>(); }
void fgt_d4_init() { Init<4, 2>(); }
void fgt_n0_shot_dispatch() { ShotDispatch<0, 0>(); }
void fgt_a0_shot_dispatch() { ShotDispatch<0, 1>(); }
void fgt_d0_shot_dispatch() { ShotDispatch<0, 2>(); }
void fgt_n4_shot_dispatch() { ShotDispatch<4, 0>(); }
void fgt_a4_shot_dispatch() { ShotDispatch<4, 1>(); }
void fgt_d4_shot_dispatch() { ShotDispatch<4, 2>(); }

const CharacterTable& fgt_c0_table(int32_t character, int32_t version) {
  static const CharacterTable tables[2][3] = {{MakeTable<0, 0>(), MakeTable<0, 1>(), MakeTable<0, 2>()},
                                              {MakeTable<4, 0>(), MakeTable<4, 1>(), MakeTable<4, 2>()}};
  // A version outside 0 to 2, such as -1, gets DAMSON's table, and a character other than 4 gets
  // character 0's. The tables are built on the first call and last for the whole run, so the
  // reference stays valid.
  const uint32_t v = uint32_t(version) < 3u ? uint32_t(version) : 2u;
  return tables[character == 4 ? 1 : 0][v];
}

// What the computer modules 0 and 4 call: DAMSON's moves, shot and victory.
const CpuFighterMoves kFighterMoves0 = {fgt_c0_move38_start, fgt_c0_shot_spawn,  fgt_c0_hold_tick,
                                        fgt_c0_rush_move,    fgt_c0_rush_steps,  fgt_c0_lunge_move,
                                        fgt_c0_lunge_steps,  fgt_c0_accum_add,   fgt_c0_victory_run,
                                        fgt_d0_shot_dispatch};
const CpuFighterMoves kFighterMoves4 = {fgt_c0_move38_start, fgt_c0_shot_spawn,  fgt_c0_hold_tick,
                                        fgt_c0_rush_move,    fgt_c0_rush_steps,  fgt_c0_lunge_move,
                                        fgt_c0_lunge_steps,  fgt_c0_accum_add,   fgt_c0_victory_run,
                                        fgt_d4_shot_dispatch};

// Replaces just the two animation slots of the current player's side with DAMSON's data, matching
// the version MoveVersion gives a computer side.
void fgt_c0_cpu_tables_set(int32_t character) {
  SideRoutineSlots& s = side_routine_slots()[Me().side & 1];
  const C0Data& d = c0_data(character, kVersionDamson);
  s.slots[kSlotAnimationTable] = d.anim_table;
  s.slots[kSlotEffectAnimations] = d.effect_anims;
}
