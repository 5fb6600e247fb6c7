/*
 * Plays one fighter in NORMAL, ASPEN and DAMSON with one body of code that tests the version where
 * they differ. On each frame the hook feeds the pad to two charge readers; a completed command
 * starts the shot move or rising kick at once, or, outside NORMAL, can wait in the command buffer
 * for the command check. The attack checks turn button, distance and held directions into a kind
 * and sequence, which the attack run plays step by step through routine2. Victory ends in a pose
 * or in the ending's walk to the opponent. Tables built on first use hand these routines out.
 */
#include "titles/damson/fighters/c3.h"

#include <initializer_list>

#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c3_c5_rules.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/fighter_common.h"
#include "titles/damson/fighters/shots.h"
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
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

uint8_t camera_hold[2] = {0, 0};

C3Area& c3_area(PlayerWork& p) { return cpu_char_view<C3Area>(p); }
uint8_t& c3_ending_flag(PlayerWork& p) { return p.arrival_signal; }
// In NORMAL the kick command's strength shares a byte with the ending flag. That is why
// EndingReach clears the flag in the other versions only.
uint8_t& c3_kick_cmd_strength(PlayerWork& p) {
  return p.work.version == int8_t(kVersionNormal) ? p.arrival_signal : c3_area(p).c3_kick_cmd_strength;
}

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }
C3Area& A(PlayerWork& p) { return c3_area(p); }
PlayerWork& Opp(PlayerWork& p) { return *p.opponent.get(); }
bool Normal(const PlayerWork& p) { return p.work.version == int8_t(kVersionNormal); }
bool Damson(const PlayerWork& p) { return p.work.version == int8_t(kVersionDamson); }
// Clamps to 0 to 2, because the result indexes three-entry tables such as kRisingVy and kRecovery.
uint8_t Strength(uint8_t s) { return s < 3 ? s : 2; }
uint8_t Mark(const PlayerWork& p) { return uint8_t(p.work.frame_attr & 0xFF); }
// The attribute's sign bit marks an animation's closing frame, on which the move routines finish
// or go to their next step.
bool Closing(const PlayerWork& p) { return p.work.frame_attr < 0; }
// NORMAL's release frames carry 1 in the attribute's high byte.
bool HighOne(const PlayerWork& p) { return (uint16_t(p.work.frame_attr) >> 8) == 1; }
// Upward speed is positive, so the sign test skips the land check while the player rises. Without
// it a jump could count as landed on the tick it leaves the ground.
bool Landed(PlayerWork& p) { return p.work.vy < 0 && plr_land_check() != 0; }
void Sound(PlayerWork& p, int32_t code) { snd_request(&p.work, code, p.side); }
int16_t Toward(const PlayerWork& p, int16_t v) { return int16_t(p.work.facing != 0 ? v : -v); }

constexpr uint16_t kUp = 0x1000, kPlusX = 0x2000, kDown = 0x4000, kMinusX = 0x8000, kDirections = 0xf000;
// These belong to pad_held_rel, where the two horizontal bits are relative to the facing. They
// have the same values as kPlusX and kMinusX, which belong to pad_held, so using one with the
// other word compiles but reads the wrong direction.
constexpr uint16_t kAway = 0x2000, kToward = 0x8000;
constexpr uint16_t kAnyDirection = kUp | kPlusX | kMinusX, kAirThrowDirections = kPlusX | kDown | kMinusX;
constexpr uint8_t kWeakPunch = 0x80, kWeakKick = 0x40, kPunches = 0x94, kKicks = 0x68;
constexpr uint8_t kThrowDamage = 13, kAirThrowDamage = 15, kNormalPunchLandingDamage = 32;
constexpr uint8_t kSparkThrow = 2, kSndSlam = 46, kSndLanding = 47, kSndVictory = 38;
constexpr uint8_t kSndShotMove = 112, kSndShot = 138;
constexpr uint8_t kThrowPause = 12, kHopLandingWait = 7, kHopLandingGroup = 5;
// The hop rises for 1536 / 128 = 12 ticks before it turns.
constexpr int16_t kHopVx = 1024, kHopVy = 1536, kHopAy = 128;
constexpr int16_t kRisingVx = 384, kRisingAy = 96;
// Strength changes only the height: against 96 a tick the rise lasts about 21, 24 or 27 ticks.
constexpr int16_t kRisingVy[3] = {2048, 2304, 2560};
constexpr uint8_t kRecovery[3] = {20, 20, 20}, kNormalRecovery = 15;
constexpr int16_t kMuzzleAhead = 64, kMuzzleUp = 50;
constexpr uint8_t kNormalThrowCharge = 60, kNormalAttackFrameLimit = 6;
constexpr uint8_t kMarkNoPunch = 0x42, kMarkNoKick = 0x24;
constexpr int16_t kNormalSeqOneFrom = 20, kNormalHopReach = 50;
// NORMAL writes its throw boxes itself: the ground throws', the air throws'.
constexpr int16_t kNormalGroundBox[4] = {-24, 53, 24, 16}, kNormalAirBox[4] = {-30, 56, 37, 36};
// The ending: the walk (8.8 per frame, facing -x then +x), the reach, the
// arrivals (effect routine 37 kinds 13, 11, 12 on layer 6).
constexpr int16_t kEndingWalk[4] = {-864, 0, 864, 0};
// The walk covers 864 / 256 = 3.375 pixels a frame, far less than the 64 pixels between the two
// edges of the reach, so it can't step over the opponent between two tests.
constexpr int16_t kEndingReach = 32, kEndingPoseDrop = 6;
constexpr uint8_t kArrivalRoutine = 37, kArrivalLayer = 6, kBesideKind = 13, kFirstKind = 11, kSecondKind = 12;
constexpr uint8_t kFinalBoss = 8;

void BoxWrite(PlayerWork& p, const int16_t (&b)[4]) {
  p.throw_x = b[0], p.throw_y = b[1], p.throw_w = b[2], p.throw_h = b[3];
}

// ---- NORMAL's gates ----

// The start test of NORMAL's commands and its random command: kind 1 the
// shot move, 2 the rising kick.
bool NormalStartAllowed(PlayerWork& p, int kind) {
  if (plr_input_blocked() != 0) return false;
  if (kind == 1 && p.shot.get() != nullptr) return false;
  const uint8_t mark = Mark(p);
  if (mark == kMarkNoPunch || (kind == 2 && mark == kMarkNoKick)) return false;
  // The count goes up on each running tick of an attack and End clears it, so a command can break
  // into an attack only while the count is 0 to 5.
  return A(p).c3_attack_frames < kNormalAttackFrameLimit;
}

// ---- Command starts ----

int8_t StartCommand(PlayerWork& p, uint8_t move) {
  // Hands the player to the command move run, which goes by c3_command_move. The strength is
  // copied into the move's own field because ReaderRun goes on writing the command strength while
  // the move plays. Clearing the reader's step keeps the same input from completing twice. The
  // caller must have stored the command strength first.
  C3Area& a = A(p);
  p.work.routine1 = 6;
  p.work.routine2 = p.work.routine3 = 0;
  if (move == 0) {
    a.c3_shot_strength = a.c3_punch_cmd_strength;
    a.c3_punch.step = 0;
    // NORMAL's shot move leaves `attacking` as it was.
    if (!Normal(p)) p.attacking = 1;
  } else {
    a.c3_rising_strength = c3_kick_cmd_strength(p);
    a.c3_kick.step = 0;
    p.attacking = 1;
  }
  a.c3_command_move = move;
  cpu_level_event();
  ++round_state.attack_tries;
  return -1;
}

// NORMAL: a press that starts a command move instead (about one in 512);
// true when it did.
bool RandomCommand(PlayerWork& p) {
  // The version is tested first, so ASPEN and DAMSON make no draw here. A lucky draw that can't be
  // used has its flag cleared, and the press then goes on as an ordinary attack.
  if (!Normal(p) || rand_one_in_512() == 0) return false;
  const bool kick = p.attack_is_kick != 0;
  if (!NormalStartAllowed(p, kick ? 2 : 1)) {
    game_state.one_in_512 = 0;
    return false;
  }
  if (kick) c3_kick_cmd_strength(p) = p.attack_strength;
  else A(p).c3_punch_cmd_strength = p.attack_strength;
  StartCommand(p, kick ? 1 : 0);
  return true;
}

// ---- Attack starts ----

bool DirectionHeld(const PlayerWork& p) { return (p.pad_held & kAnyDirection) != 0; }

// A throw needs up, +x or -x held; down alone is not enough. NORMAL's box has to be written before
// the check that uses it.
bool GroundThrow(PlayerWork& p, int32_t entry) {
  if (!DirectionHeld(p)) return false;
  if (Normal(p)) BoxWrite(p, kNormalGroundBox);
  return plr_throw_check(entry) != 0;
}

// The numbers returned are the sequences AttackRoutine dispatches on. Punches 0 to 5 are blows and
// 6 and 7 throws; kicks run from 0 to 6. For a medium punch a distance of 39 gives 2 and 40 gives
// 3; for a strong one 60 still gives 4 and 61 gives 5.
uint8_t StandingChoice(PlayerWork& p) {
  const int16_t d = p.opp_distance;
  const bool normal = Normal(p);
  if (p.attack_is_kick == 0) {
    switch (Strength(p.attack_strength)) {
      case 0: snd_attack_swing(0); return normal && d >= kNormalSeqOneFrom ? 1 : 0;
      case 1:
        // The throw is tried before the swing sound, so a throw that succeeds starts without it.
        if (GroundThrow(p, 0)) return 6;
        snd_attack_swing(1);
        return d < 40 ? 2 : 3;
      default:
        if (GroundThrow(p, 1)) return 7;
        snd_attack_swing(2);
        return d <= 60 ? 4 : 5;
    }
  }
  switch (Strength(p.attack_strength)) {
    case 0: snd_attack_swing(0); return 0;
    case 1:
      snd_attack_swing(1);
      // Outside NORMAL a held direction is enough for sequence 5, whatever the distance. NORMAL
      // also wants 50 or less, and the unsigned compare turns a negative distance into a large one
      // that fails.
      if (DirectionHeld(p) && (!normal || uint16_t(d) <= kNormalHopReach)) return 5;
      return d < 38 ? 1 : 2;
    default:
      snd_attack_swing(2);
      if (DirectionHeld(p) && d < 71) return 6;
      return d < 40 ? 3 : 4;
  }
}

// Steps 1 and 2 of the three checks: nothing new, or NORMAL's random
// command (-1), else the attempt counted and the kind set (1).
int8_t CheckStart(PlayerWork& p, uint8_t kind) {
  if (plr_attack_pressed() == 0) return 0;
  // Has to come before the count, since StartCommand counts the attempt itself.
  if (RandomCommand(p)) return -1;
  ++round_state.attack_tries;
  p.attack_kind = kind;
  return 1;
}

// The height needed depends on whether the player is falling. Unlike the ground throws, down
// counts as a direction here and up does not.
bool AirThrowTest(PlayerWork& p, int32_t entry) {
  if (!c3_air_throw_high_enough(p.work.y_int(), p.work.vy < 0)) return false;
  if ((p.pad_held & kAirThrowDirections) == 0) return false;
  if (Normal(p)) BoxWrite(p, kNormalAirBox);
  return plr_throw_check_any(entry) != 0;
}

// ---- Attacks ----

// Ends the attack: NORMAL's attack-frame count starts again.
void End(PlayerWork& p, void (*to)()) {
  A(p).c3_attack_frames = 0;
  to();
}
bool Crouching(const PlayerWork& p) { return p.attack_kind == 1; }
uint8_t Group(const PlayerWork& p) {
  return uint8_t((Crouching(p) ? kC3CrouchPunch : kC3StandPunch) + (p.attack_is_kick != 0 ? 1 : 0));
}
void EndNeutral(PlayerWork& p) { End(p, Crouching(p) ? plr_frame_crouch : plr_frame); }

// True on an attack's first tick, when it has just loaded the animation. Callers return at once,
// so the first frame is not stepped on the tick it is set.
bool StepZero(PlayerWork& p) {
  if (p.work.routine2 != 0) return false;
  p.work.routine2 = 1;
  anim_set(Group(p), p.attack_seq);
  return true;
}

void PlainAttack(PlayerWork& p) {
  if (StepZero(p)) return;
  if (Closing(p)) return EndNeutral(p);
  anim_step();
}

// The weak attacks can be chained: on a marked frame a fresh press of the same weak button starts
// the attack again. A button that is merely held does not count, because it is also in the
// previous pad word.
void RepeatableAttack(PlayerWork& p) {
  if (StepZero(p)) return;
  if (Closing(p)) return EndNeutral(p);
  const uint8_t button = p.attack_is_kick != 0 ? kWeakKick : kWeakPunch;
  const bool fresh = (p.pad_held & button) != 0 && (p.pad_prev & button) == 0;
  if (Mark(p) == 0 || !fresh) return anim_step();
  // Another move may take over at this point; it then runs in place of the repeat.
  if (plr_move_choose() != 0) return plr_move_run();
  ++round_state.attack_tries;
  // Clearing the opponent's last hit id lets the repeated attack register as a new hit.
  Opp(p).last_hit_id = 0;
  if (p.attack_kind == 0 && p.attack_is_kick == 0) {
    // The distance may have changed since the first punch, so the sequence is chosen again: in
    // NORMAL 19 gives 0 and 20 gives 1.
    p.attack_seq = Normal(p) && p.opp_distance >= kNormalSeqOneFrom ? 1 : 0;
  }
  anim_set(Group(p), p.attack_seq);
  snd_attack_swing(0);
  // Back at step 0, the crouching weak kick is loaded once more on the next tick, which holds its
  // first frame a tick longer.
  if (Crouching(p) && p.attack_is_kick != 0) p.work.routine2 = 0;
}

void SwingMarkKick(PlayerWork& p) {
  if (StepZero(p)) return;
  // Mark 1 gives the medium swing and 2 to 128 the strong one; higher marks are silent. This is
  // where the strong kick gets its sound, as the crouch check leaves it out.
  const uint8_t mark = Mark(p);
  if (mark == 1) snd_attack_swing(1);
  else if (mark >= 2 && mark <= 128) snd_attack_swing(2);
  if (Closing(p)) return End(p, plr_frame_crouch);
  anim_step();
}

void HopKick(PlayerWork& p) {
  switch (p.work.routine2) {
    case 0:
      p.work.routine2 = 1;
      p.work.vx = Toward(p, kHopVx);
      p.work.ax = 0;
      p.work.vy = kHopVy;
      p.work.ay = kHopAy;
      p.air_state = 1;
      anim_set(kC3StandKick, p.attack_seq);
      return;
    case 1:
      obj_move_accel();
      if (Landed(p)) {
        p.air_state = 0;
        p.work.routine2 = 2;
        // The attack is over at touchdown: the flag is dropped before the landing wait and not
        // after it.
        p.attacking = 0;
        p.air_attack = 0;  // the jump mark
        snd_player_47();
        Sound(p, kSndLanding);
        p.work.set_timer(kHopLandingWait);
        anim_set_first(kHopLandingGroup);
        return;
      }
      return anim_step();
    default: {
      // The old value is tested, so a wait of 7 lasts seven ticks and the seventh ends the move.
      const uint8_t t = p.work.timer();
      p.work.set_timer(t - 1u);
      if (t == 1) End(p, plr_frame);
      return;
    }
  }
}

// NORMAL: holding +x or -x through the medium-punch throw charges the punch
// command.
void ThrowCharge(PlayerWork& p) {
  if (!Normal(p)) return;
  C3Area& a = A(p);
  if ((p.pad_held & (kPlusX | kMinusX)) == 0) {
    // Letting go starts the charge over. With a direction held from 60, the 60th tick finds 1 and
    // puts the punch reader at step 2, where ReaderRun treats it as still charging for as long as
    // this throw lasts.
    a.c3_throw_charge = kNormalThrowCharge;
    return;
  }
  if (a.c3_throw_charge-- == 1) a.c3_punch.step = 2;
}

void MediumPunchThrow(PlayerWork& p) {
  switch (p.work.routine2) {
    case 0:
      p.work.routine2 = 1;
      // The player starts with his back to the held side and the opponent is sent towards it. With
      // +x held the facing is 0, the hit's direction is 0 ^ 1 = 1, and the closing frame turns him
      // round to 1.
      p.work.facing = (p.pad_held & kPlusX) != 0 ? 0 : 1;
      if (Normal(p)) A(p).c3_throw_charge = kNormalThrowCharge;
      anim_set(kC3StandPunch, 6);
      return;
    case 1:
      if (Mark(p) != 0) {
        // Leaving step 1 on the tick the mark is seen applies the hit once, however long the
        // marked frame lasts.
        p.work.routine2 = 2;
        plr_hit_apply_set(0, p.work.facing ^ 1, kThrowDamage);
      } else {
        anim_step();
      }
      return ThrowCharge(p);
    default:
      if (Closing(p)) {
        p.work.facing ^= 1;
        p.facing_to_opp = p.work.facing;
        ThrowCharge(p);
        return End(p, plr_frame);
      }
      anim_step();
      return ThrowCharge(p);
  }
}

void HeavyPunchThrow(PlayerWork& p) {
  switch (p.work.routine2) {
    case 0:
      p.work.routine2 = 1;
      // Here the player faces the held side from the start, so the hit takes his facing as it is
      // and there is no turn at the end.
      p.work.facing = (p.pad_held & kMinusX) != 0 ? 0 : 1;
      anim_set(kC3StandPunch, 7);
      return;
    case 1:
      if (Mark(p) == 0) return anim_step();
      // Both sides freeze for the same 12 ticks, which keeps thrower and victim in step.
      p.hit_stop = Opp(p).hit_stop = kThrowPause;
      p.work.routine2 = 2;
      plr_hit_apply(1, p.work.facing, kThrowDamage, kSparkThrow, p.work.facing != 0 ? 128 : -128, 0, kSndSlam);
      round_once_banner();
      return;
    default:
      if (!Closing(p)) return anim_step();
      p.facing_to_opp = p.work.facing;
      return End(p, plr_frame);
  }
}

// Both air throws' start: turned away when up or away is held without
// toward.
void AirThrowTurn(PlayerWork& p) {
  const uint16_t rel = p.pad_held_rel;
  if ((rel & (kUp | kAway)) != 0 && (rel & kToward) == 0) p.work.facing ^= 1;
  // The attack run counts this pause down before it runs the throw again, so step 1 begins 12
  // ticks later.
  p.hit_stop = kThrowPause;
  p.facing_to_opp = p.work.facing;
}

void PunchLanding(PlayerWork& p) {
  p.work.routine2 = 3;
  anim_set_first(kC3PunchThrowLanding);
}

// There are two ways through. If the animation closes in the air, the hit lands there with set 4
// and the player falls through step 2. If the ground comes first, PunchLanding moves to step 3 and
// the hit waits for the landing animation to close, doing 32 in NORMAL and 15 otherwise.
void PunchAirThrow(PlayerWork& p) {
  switch (p.work.routine2) {
    case 0:
      p.work.routine2 = 1;
      AirThrowTurn(p);
      anim_set(kC3AirThrow, 0);
      obj_move_accel();
      if (Landed(p)) PunchLanding(p);
      return;
    case 1:
      anim_step();
      if (Closing(p)) {
        p.work.routine2 = 2;
        plr_hit_apply_set(4, p.work.facing, kAirThrowDamage);
      }
      obj_move_accel();
      if (Landed(p)) PunchLanding(p);
      return;
    case 2:
      if (Landed(p)) return End(p, plr_frame_move);
      obj_move_accel();
      return;
    default:
      anim_step();
      if (!Closing(p)) return;
      plr_hit_apply_set(0, p.work.facing, Normal(p) ? kNormalPunchLandingDamage : kAirThrowDamage);
      return End(p, plr_frame_move);
  }
}

void KickAirThrow(PlayerWork& p) {
  switch (p.work.routine2) {
    case 0:
      p.work.routine2 = 1;
      AirThrowTurn(p);
      // A rise is cut to 0 while a fall keeps its speed, and vx goes to 0, so the pair drops
      // straight down.
      if (p.work.vy >= 0) p.work.vy = 0;
      p.work.vx = 0;
      anim_set(kC3AirThrow, 1);
      obj_move_accel();
      return;
    case 1:
      anim_step();
      obj_move_accel();
      // The land check needs no sign test here, as step 0 has already taken away the upward speed.
      if (plr_land_check() != 0) {
        p.work.routine2 = 2;
        anim_set_first(kC3KickThrowLanding);
      }
      return;
    case 2:
      // The hit has a step of its own between landing and recovery, so it is applied on one tick
      // only.
      p.work.routine2 = 3;
      p.hit_stop = Opp(p).hit_stop = kThrowPause;
      plr_hit_apply(5, p.work.facing, kAirThrowDamage, kSparkThrow, p.work.facing != 0 ? 16 : -16, 60, kSndSlam);
      round_once_banner();
      return;
    default:
      anim_step();
      if (Closing(p)) End(p, plr_frame);
      return;
  }
}

// The sequence numbers come from StandingChoice and from the crouch and air checks, and have to
// change together with them. A pair without a routine is reported with the kind in the high byte:
// kind 1, sequence 3 gives 0x103.
void AttackRoutine(PlayerWork& p) {
  const uint8_t seq = p.attack_seq;
  const bool kick = p.attack_is_kick != 0;
  switch (p.attack_kind) {
    case 0:
      if (!kick) {
        if (seq <= 1) return RepeatableAttack(p);
        if (seq <= 5) return PlainAttack(p);
        if (seq == 6) return MediumPunchThrow(p);
        if (seq == 7) return HeavyPunchThrow(p);
        break;
      }
      if (seq == 0) return RepeatableAttack(p);
      // In NORMAL sequence 5 stays on the ground and is played as a plain attack.
      if (seq == 5 && !Normal(p)) return HopKick(p);
      if (seq <= 6) return PlainAttack(p);
      break;
    case 1:
      if (seq == 0) return RepeatableAttack(p);
      if (seq > 2) break;
      if (kick) return SwingMarkKick(p);
      return PlainAttack(p);
    case 2:
      // In the air kind just the two throws are played here; for other air attacks the air check
      // has already set the animation.
      if (seq == 0) return PunchAirThrow(p);
      if (seq == 1) return KickAirThrow(p);
      break;
    default: break;
  }
  fgt_bad_state("attack", unsigned(p.attack_kind) << 8 | seq);
}

// ---- The command readers ----

struct ReaderForm {
  // A pointer to member lets ReaderRun and Accept serve both commands. The move number is the one
  // StartCommand stores in c3_command_move: 0 the shot, 1 the rising kick.
  C3Reader C3Area::*reader;
  uint8_t buttons;
  C3ButtonBits bits;
  uint8_t damson_charge;
  uint8_t move;
};
constexpr ReaderForm kPunchReader = {&C3Area::c3_punch, kPunches, kC3PunchBits, kC3DamsonPunchCharge, 0};
constexpr ReaderForm kKickReader = {&C3Area::c3_kick, kKicks, kC3KickBits, kC3DamsonKickCharge, 1};

uint8_t StrengthOf(uint8_t buttons, C3ButtonBits bits) {
  // With several buttons at once the weakest wins: weak and strong together give 0.
  return (buttons & bits.weak) != 0 ? 0 : (buttons & bits.medium) != 0 ? 1 : 2;
}
uint8_t& CmdStrength(PlayerWork& p, const ReaderForm& f) {
  return f.move == 0 ? A(p).c3_punch_cmd_strength : c3_kick_cmd_strength(p);
}

// NORMAL: a kick just starting becomes the punch of the same kind and
// sequence.
bool PunchSwitch(PlayerWork& p) {
  C3Area& a = A(p);
  if (plr_input_blocked() != 0 || p.shot.get() != nullptr) return false;
  const uint8_t mark = Mark(p);
  if (mark == kMarkNoKick || mark == kMarkNoPunch) return false;
  // The kick must have run for 1 to 4 counted frames. Its kind and sequence are kept, so a
  // crouching kick 2 becomes crouching punch 2, played from step 0.
  if (p.attack_is_kick != 1 || a.c3_attack_frames < 1 || a.c3_attack_frames > 4) return false;
  p.attack_is_kick = 0;
  p.work.routine1 = 6;
  p.work.routine2 = p.work.routine3 = 0;
  a.c3_punch.step = 0;
  // Move 2 makes the command move run pass the player on to the attack run, which now plays the
  // punch.
  a.c3_command_move = 2;
  return true;
}

// The acceptance of a completed command (ASPEN and DAMSON): started when
// the player is free, else kept in the command buffer (a punch first).
void Accept(PlayerWork& p, const ReaderForm& f, uint8_t s) {
  C3Reader& r = A(p).*f.reader;
  if (f.move == 0) {
    // While a shot is out the command is neither started nor stored; its window just runs down.
    if (p.shot.get() != nullptr) return c3_reader_count_down(r);
    p.cmd_index = 0;
    p.cmd_strength = s;
    if (plr_input_blocked() == 0) {
      StartCommand(p, 0);
      return;
    }
    // Locks the buffer for the rest of this frame. The kick reader runs after the punch reader and
    // would otherwise overwrite the stored punch.
    if (p.reaction_mark != 0) p.cmd_buffer_locked = 1;
    return c3_reader_count_down(r);
  }
  if (p.cmd_buffer_locked == 0) {
    p.cmd_index = 1;
    p.cmd_strength = s;
  }
  if (plr_input_blocked() == 0) {
    StartCommand(p, 1);
    return;
  }
  c3_reader_count_down(r);
}

void ReaderRun(PlayerWork& p, const ReaderForm& f) {
  C3Area& a = A(p);
  C3Reader& r = a.*f.reader;
  const bool normal = Normal(p);
  C3ReaderInput in{};
  if (f.move == 0) {
    in.charging = (p.pad_held_rel & kAway) != 0;
    // NORMAL's punch reader also waits out its medium-punch throw.
    if (normal && r.step == 2 && p.attacking != 0 && p.attack_kind == 0 && p.attack_is_kick == 0 && p.attack_seq == 6) {
      in.charging = true;
    }
    // All four directions are compared, so toward with up or down does not count. The kick's test
    // looks at a single bit and accepts diagonals.
    in.go = (p.pad_held_rel & kDirections) == kToward;
  } else {
    in.charging = (p.pad_held & kDown) != 0;
    in.go = (p.pad_held & kUp) != 0;
  }
  in.pressed = uint8_t(p.pad_pressed & f.buttons);
  in.released = uint8_t(p.pad_released & f.buttons);
  // Releasing a button serves as well as pressing it, but a press on the same frame takes
  // precedence.
  const uint8_t usable = in.pressed != 0 ? in.pressed : in.released;
  if (r.step == 4 && usable != 0) {
    const uint8_t s = StrengthOf(usable, f.bits);
    CmdStrength(p, f) = s;
    // Too strong for the window: NORMAL's punch reader may switch a kick
    // just starting to a punch; the window counts down either way.
    if (r.stage < s + 1 && normal && f.move == 0) PunchSwitch(p);
  }
  // DAMSON has a fixed charge time for each command; the other versions take theirs from the
  // charge level.
  const uint8_t charge = Damson(p) ? f.damson_charge : c3_charge_time(charge_level);
  const int8_t s = c3_reader_step(r, in, f.bits, charge, rand8);
  if (s < 0) return;
  CmdStrength(p, f) = uint8_t(s);
  if (!normal) return Accept(p, f, uint8_t(s));
  if (NormalStartAllowed(p, f.move == 0 ? 1 : 2)) {
    StartCommand(p, f.move);
    return;
  }
  // NORMAL has no buffer. A completed command that can't start keeps its reader's window running
  // and may still start before it closes.
  c3_reader_count_down(r);
}

// ---- Victory and the ending ----

void EndingArrival(WorkRecord* e, uint8_t kind, PlayerWork& owner) {
  *e = WorkRecord{};
  e->active = 1;
  e->routine_no = kArrivalRoutine;
  e->draw_kind = kDrawEffect;
  e->kind = kind;
  e->layer = kArrivalLayer;
  e->owner = &owner.work;
}

void EndingReach(PlayerWork& p) {
  C3Area& a = A(p);
  PlayerWork& o = Opp(p);
  // The step moves on before the effects are allocated, so this runs once even if no effect work
  // is free. In that case the pose is still shown, without the arrivals.
  a.c3_ending_step = 2;
  if (WorkRecord* beside = eff_alloc()) {
    EndingArrival(beside, kBesideKind, o);
    // The mask drops the fraction and keeps whole pixels. The copy is made before the player is
    // lowered by 6, so the effect stays at the height of the walk.
    beside->x = p.work.x & ~0xFFFF, beside->y = p.work.y & ~0xFFFF;
    beside->facing = p.work.facing;
    beside->frame_changed = 1;
    beside->variant = o.work.routine0 != 2 ? 1 : 0;
    beside->side = p.side;
    if (!Normal(p)) c3_ending_flag(p) = 0;
    if (WorkRecord* first = eff_alloc()) {
      EndingArrival(first, kFirstKind, p);
      if (WorkRecord* second = eff_alloc()) EndingArrival(second, kSecondKind, p);
    }
  }
  p.work.set_y_int(p.work.y_int() - kEndingPoseDrop);
  anim_set(kC3EndingPose, 0);
}

void Ending(PlayerWork& p) {
  C3Area& a = A(p);
  switch (a.c3_ending_step) {
    case 0:
      camera_hold[0] = camera_hold[1] = 1;
      a.c3_ending_step = 1;
      p.work.facing = p.work.x_int() < Opp(p).work.x_int() ? 1 : 0;
      p.work.frame_changed = 1;
      // The facing picks the pair in kEndingWalk: 0 walks at -864 and 1 at 864, which is towards
      // the opponent because the facing was set from the two positions just above.
      p.work.sub_index = p.work.facing;
      p.work.offset_table = kEndingWalk;
      anim_set(0, 0);
      return anim_step();
    case 1: {
      obj_add_offset(&p.work);
      const int32_t d = int32_t(p.work.x_int()) - Opp(p).work.x_int();
      if (d >= -kEndingReach && d <= kEndingReach) EndingReach(p);
      return anim_step();
    }
    default: return;
  }
}

bool SkipsPose(PlayerWork& p) {
  const PlayerWork& o = Opp(p);
  return c3_victory_skips_pose(Normal(p), p.round_wins, game_state.final_stage != 0,
                               o.human == 0 && o.character == kFinalBoss);
}

// ---- The command moves ----

void ShotMove(PlayerWork& p) {
  // Winds up, fires on the release frame, then recovers on a timer. Routine3 marks that the
  // animation and sound have been started, because step 0 lasts until the release.
  C3Area& a = A(p);
  switch (p.work.routine2) {
    case 0: {
      if (p.work.routine3 == 0) {
        p.work.routine3 = 1;
        anim_set(kC3ShotMove, Strength(a.c3_shot_strength));
        Sound(p, kSndShotMove);
      }
      if (Normal(p) ? HighOne(p) : Mark(p) != 0) {
        p.attack_strength = Strength(a.c3_shot_strength);
        // The shot may fail to appear. Its sound is then left out, but the move still goes on to
        // its recovery.
        if (fgt_shot_fire(p, kShotC3) != nullptr) snd_request_if_enabled(&p.work, kSndShot, p.side);
        p.work.routine2 = 1;
      }
      return anim_step();
    }
    case 1:
      if (Closing(p)) {
        p.work.routine2 = 2;
        if (Normal(p)) p.work.set_timer(kNormalRecovery);
        else if (Damson(p)) fgt_d3_timer_set();
        else fgt_a3_timer_set();
      }
      return anim_step();
    default: {
      const uint8_t t = p.work.timer();
      p.work.set_timer(t - 1u);
      if (t == 1) return End(p, plr_frame);
      return anim_step();
    }
  }
}

void RisingKick(PlayerWork& p) {
  C3Area& a = A(p);
  const uint8_t s = Strength(a.c3_rising_strength);
  if (p.work.routine2 == 0) {
    p.work.routine2 = 1;
    p.work.vx = Toward(p, kRisingVx);
    p.work.ax = 0;
    p.work.vy = kRisingVy[s];
    p.work.ay = kRisingAy;
    p.air_state = 1;
    anim_set(kC3RisingKick, s);
    snd_attack_swing(2);
    return anim_step();
  }
  // NORMAL stays in this branch for the whole flight and does not use the steps below. On a held
  // frame the player neither moves nor is tested for landing, but the animation goes on.
  if (Normal(p)) {
    // Frames with 1 in the high byte hold the kick in the air.
    if (!HighOne(p)) {
      obj_move_accel();
      if (Landed(p)) {
        p.air_state = 0;
        return End(p, plr_frame_move);
      }
    }
    return anim_step();
  }
  switch (p.work.routine2) {
    case 1:
      // The speeds set at the start are not applied yet: the player stays in place until the
      // marked frame and lifts off from the next tick.
      if (Mark(p) != 0) p.work.routine2 = 2;
      return anim_step();
    case 2:
      obj_move_accel();
      if (p.work.vy < 0) {
        if (plr_land_check() != 0) {
          p.air_state = 0;
          p.work.routine2 = 3;
          snd_player_47();
          Sound(p, kSndLanding);
        } else if (Mark(p) != 0) {
          // Returning without a step freezes the animation for the rest of the fall, however high
          // the kick went. The landing test above it releases the freeze.
          return;  // the falling kick holds its marked frame
        }
      }
      return anim_step();
    case 3:
      if (Closing(p)) {
        p.work.routine3 = 0;
        p.work.routine2 = 4;
        return;
      }
      return anim_step();
    default: return plr_frame();
  }
}

}  // namespace

// ---- Slot routines ----

uint8_t fgt_c3_stand_attack_check() {
  PlayerWork& p = Me();
  const int8_t r = CheckStart(p, 0);
  // The result is unsigned, so the -1 of a random command leaves as 255.
  if (r <= 0) return uint8_t(r);
  p.attack_seq = StandingChoice(p);
  return 1;
}

uint8_t fgt_c3_crouch_attack_check() {
  PlayerWork& p = Me();
  const int8_t r = CheckStart(p, 1);
  if (r <= 0) return uint8_t(r);
  const uint8_t s = Strength(p.attack_strength);
  p.attack_seq = s;
  // The crouching strong kick swings on its marked frames only.
  if (!(p.attack_is_kick != 0 && s == 2)) snd_attack_swing(s);
  return 1;
}

int8_t fgt_c3_air_attack_check() {
  PlayerWork& p = Me();
  const int8_t r = CheckStart(p, 2);
  if (r <= 0) return r;
  C3Area& a = A(p);
  const bool kick = p.attack_is_kick != 0, moving = p.work.vx != 0;
  const uint8_t s = Strength(p.attack_strength);
  uint8_t& flag = kick ? a.c3_air_throw_kick : a.c3_air_throw_punch;
  flag = 0;
  // The weak buttons don't throw. A successful throw sets its own routine and returns -1, skipping
  // the swing and the air animation below.
  if (s != 0 && AirThrowTest(p, kick ? 3 : 2)) {
    flag = 1;
    p.attack_seq = kick ? 1 : 0;
    p.work.routine1 = 5;
    p.work.routine2 = p.work.routine3 = 0;
    return -1;
  }
  // The first row is for a jump straight up, the second for one with sideways speed, and the
  // column is the strength. A medium kick is 1 in a straight jump and 3 in a moving one.
  constexpr uint8_t kPunchSeq[2][3] = {{3, 4, 5}, {0, 1, 2}}, kKickSeq[2][3] = {{0, 1, 4}, {2, 3, 5}};
  const auto& seqs = kick ? kKickSeq : kPunchSeq;
  p.attack_seq = seqs[moving ? 1 : 0][s];
  snd_attack_swing(s);
  anim_set(kick ? kC3AirKick : kC3AirPunch, p.attack_seq);
  return 1;
}

void fgt_c3_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  // Counted after the hit stop test, so frozen ticks don't use up the few frames in which NORMAL
  // lets a command break in.
  if (Normal(p)) ++A(p).c3_attack_frames;
  AttackRoutine(p);
}

void fgt_c3_frame_hook() {
  PlayerWork& p = Me();
  fgt_frame_marks();
  // The lock lasts one frame and must be cleared before the readers run. The punch reader goes
  // first so that its lock can hold off the kick.
  if (!Normal(p)) p.cmd_buffer_locked = 0;
  ReaderRun(p, kPunchReader);
  ReaderRun(p, kKickReader);
}

uint8_t fgt_c3_command_check() {
  PlayerWork& p = Me();
  if (p.reaction_mark == 0) return 0;
  if (p.cmd_index == 0 && p.shot.get() != nullptr) return 0;
  if (plr_input_blocked() != 0) return 0;
  C3Area& a = A(p);
  a.c3_command_move = p.cmd_index;
  if (p.cmd_index == 1) {
    // The buffered strength is copied back because StartCommand takes it from the command field,
    // which a later press may have overwritten.
    c3_kick_cmd_strength(p) = p.cmd_strength;
    StartCommand(p, 1);
  } else {
    a.c3_punch_cmd_strength = p.cmd_strength;
    StartCommand(p, 0);
  }
  return 1;
}

void fgt_c3_command_move_run(int32_t side, int32_t one, WorkRecord* work) {
  PlayerWork& p = Me();
  switch (A(p).c3_command_move) {
    case 0:
    case 1:
      if (p.hit_stop != 0) {
        --p.hit_stop;
        return;
      }
      return A(p).c3_command_move == 0 ? ShotMove(p) : RisingKick(p);
    case 2:
      // Hit stop is left to the attack run, which counts it down itself; doing it here too would
      // take two ticks off at once.
      if (Normal(p)) return fgt_c3_attack_run(side, one, work);
      [[fallthrough]];
    default: return fgt_bad_state("command move", A(p).c3_command_move);
  }
}

void fgt_c3_victory_run() {
  PlayerWork& p = Me();
  switch (p.work.routine3) {
    case 0: {
      p.pose_done = 1;
      p.work.routine3 = 1;
      round_state.win_pose = 1;
      // Without a pose the player goes straight to the last step and keeps the current animation
      // until ending_phase is 2, when Ending takes over.
      if (SkipsPose(p)) {
        p.work.routine3 = 2;
        return;
      }
      const uint16_t mask = c3_victory_mask(stage_state.bonus_stage != 0, p.round_wins);
      anim_set(kC3Victory, c3_victory_pose(mask, rand8()));
      return;
    }
    case 1:
      // NORMAL's marks are sound numbers themselves; in the other versions a mark just says when
      // to play the one victory sound.
      if (const uint8_t mark = Mark(p)) Sound(p, Normal(p) ? mark : kSndVictory);
      return anim_step();
    default:
      if (ending_phase == 2) Ending(p);
      return;
  }
}

void fgt_a3_timer_set() { Me().work.set_timer(kRecovery[Strength(A(Me()).c3_shot_strength)]); }
void fgt_d3_timer_set() { Me().work.set_timer(kRecovery[Strength(A(Me()).c3_shot_strength)]); }

// ---- The shot, the inits and the tables ----

namespace {

template <int V>
void ShotStart() {
  WorkRecord* w = cur_shot();
  const C3Data& d = c3_data(V);
  fgt_shot_start_at(kMuzzleAhead, kMuzzleUp, *d.shot_boxes, d.shot_steps);
  w->palette_override = 1;
  const bool side1 = w->side != 0;
  if (V == kVersionNormal) w->palette = side1 ? 16 : 1;
  else w->palette = side1 ? 17 : 2;
}
void ShotFly() { fgt_shot_fly(kShotSpark); }
template <int V>
constexpr ShotForm kShotForm = {ShotStart<V>, ShotFly};

// In the order of the version numbers, since Init picks its entry by V.
constexpr void (*kShotCallbacks[3])() = {fgt_n3_shot_dispatch, fgt_a3_shot_dispatch, fgt_d3_shot_dispatch};

template <int V>
void Init() {
  fgt_character_init(fgt_c3_table(V), kCharacterTableWords);
  fgt_shot_word_set(kShotC3, kShotCallbacks[V]);
  C3Area& a = A(Me());
  // Both readers and the ending start from step 0, so nothing half entered before carries over.
  a.c3_punch.step = a.c3_ending_step = a.c3_kick.step = 0;
  fgt_init_tail();
}

template <int V>
CharacterTable MakeTable() {
  const C3Data& d = c3_data(V);
  // NORMAL never calls its command check: the slot holds the init.
  return fgt_table_make({Init<V>, fgt_c3_stand_attack_check, fgt_c3_crouch_attack_check, fgt_c3_air_attack_check,
                         V == kVersionNormal ? nullptr : fgt_c3_command_check, fgt_c3_frame_hook,
                         fgt_c3_command_move_run, fgt_c3_attack_run, fgt_c3_victory_run, d.throw_boxes, d.anim_table,
                         d.body, d.effect_anims, d.holds});
}

}  // namespace

void fgt_n3_init() { Init<0>(); }
void fgt_a3_init() { Init<1>(); }
void fgt_d3_init() { Init<2>(); }
void fgt_n3_shot_dispatch() { fgt_shot_dispatch(kShotForm<0>); }
void fgt_a3_shot_dispatch() { fgt_shot_dispatch(kShotForm<1>); }
void fgt_d3_shot_dispatch() { fgt_shot_dispatch(kShotForm<2>); }

const CharacterTable& fgt_c3_table(int32_t version) {
  static const CharacterTable tables[3] = {MakeTable<0>(), MakeTable<1>(), MakeTable<2>()};
  // The cast makes a negative version large, so -1 gets DAMSON's table just as 3 does.
  return tables[uint32_t(version) < 3u ? uint32_t(version) : 2u];
}

void fgt_c3_own_init_v() {
  constexpr VersionRoutines<void> inits = {{fgt_n3_init, fgt_a3_init, fgt_d3_init}};
  // A version without a routine of its own falls back to the general init for character 3.
  if (void (*init)() = fgt_version_routine(inits, PlayerVersion())) return init();
  fgt_character_init_v(3);
}

const CpuFighterMoves kFighterMoves3 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fgt_c3_victory_run,
                                        fgt_d3_shot_dispatch};

void fgt_c3_cpu_tables_set() {
  const C3Data& d = c3_data(kVersionDamson);
  fgt_cpu_tables_set(d.anim_table, d.effect_anims);
}
