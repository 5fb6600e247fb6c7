// Character 6's start checks and attack state: its normals and their
// repeats, the throws and the holds (see c6.h). The same code runs every
// version over the side's own field order.
#include "titles/damson/fighters/c6.h"

#include "shell/system/debug_print.h"
#include "titles/damson/fighters/fighter_bits.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c6_fields.h"
#include "titles/damson/fighters/c6_rules.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

C6Area& c6_area(PlayerWork& p) { return cpu_char_view<C6Area>(p); }
C6nArea& c6n_area(PlayerWork& p) { return cpu_char_view<C6nArea>(p); }

bool c6_normal(const PlayerWork& p) { return p.work.version == int8_t(kVersionNormal); }
bool c6_damson(const PlayerWork& p) { return p.work.version == int8_t(kVersionDamson); }

// Gives the shared code one set of names over two field layouts. Writes through the result reach
// the player's own fields. The trailing pointers are null where a version lacks the field: the
// cancel timer exists in NORMAL alone, the other two outside it.
C6Fields c6_fields(PlayerWork& p) {
  if (c6_normal(p)) {
    C6nArea& n = c6n_area(p);
    return {n.c6_cmd_step,     n.c6_cmd_dir,        n.c6_cmd_timer,  n.c6_cmd_strength, n.c6_slam_stop,
            n.c6_throw_dir,    n.c6_hold_timer,     n.c6_hold_kind,  n.c6_chain_on,     n.c6_chain_buttons,
            n.c6_chain_dist,   n.c6_chain_near,     n.c6_chain_far,  nullptr,           nullptr,
            &n.c6_cancel_timer};
  }
  C6Area& a = c6_area(p);
  return {a.c6_cmd_step,   a.c6_cmd_dir,          a.c6_cmd_timer,     a.c6_cmd_strength, a.c6_slam_stop,
          a.c6_throw_dir,  a.c6_hold_timer,       a.c6_hold_kind,     a.c6_chain_on,     a.c6_chain_buttons,
          a.c6_chain_dist, a.c6_chain_near,       a.c6_chain_far,     &a.c6_fx_countdown, &a.c6_special_kind,
          nullptr};
}

namespace {

using fgt::Away;
using fgt::BothStopped;
using fgt::Closing;
using fgt::Landed;
using fgt::Mark;
using fgt::Me;
using fgt::Sound;
using fgt::Strength;
// A spark's x offset in front of the player (negative: behind).
int16_t Ahead(const PlayerWork& p, int16_t dx) { return int16_t(p.work.facing != 0 ? dx : -dx); }

constexpr uint16_t kPlusX = 0x2000, kMinusX = 0x8000, kUp = 0x1000, kDown = 0x4000;
enum : uint8_t { kSndGrab = 70, kSndThrow = 71, kSndSlam = 46, kSndTravel = 60 };
constexpr uint8_t kThrowDamage = 13, kSlamSpark = 2, kLowThrowDamage = 12, kThrowWait = 20;
constexpr int16_t kSlamSparkAhead = 16, kBackThrowBehind = 119, kKickThrowAhead[2] = {100, 96};
constexpr int16_t kSlamRiseX = 512, kSlamRiseY = 1536, kSlamAy = 72, kSlamBounce = 640;
// Eight of the 32 bits are set, so a rare roll tries the throw one time in four and otherwise
// gives the punch pair.
constexpr uint32_t kSurpriseBits = 0x22844224;
constexpr uint8_t kPunchPairFrames = 60;
constexpr uint8_t kNormalCancelFrames = 5;
// The standing sequences of the moves the attack state runs apart.
enum : uint8_t { kSeqSlam = 4, kSeqHold0 = 5, kSeqBackThrow = 6, kSeqHold1 = 7, kSeqPunchPair = 8 };

// A start check's choice put into the player's fields.
void Take(PlayerWork& p, const C6Choice& c) {
  C6Fields f = c6_fields(p);
  p.attack_seq = uint8_t(c.seq);
  if (c.hold_kind >= 0) {
    f.hold_kind = c.hold_kind;
    f.hold_timer = kC6Holds[c.hold_kind].time;
  }
  // The repeat is switched on here but not off, so the start checks must clear chain_on before
  // they call this.
  if (c.chain_on) {
    f.chain_on = 1;
    f.chain_buttons = 0x80;
    f.chain_dist = c.chain_dist;
    f.chain_near = c.chain_near;
    f.chain_far = c.chain_far;
  }
  // A choice marked as thrown makes no swing sound.
  if (!c.thrown) snd_attack_swing(p.attack_strength);
}

// Steps 1 and 2 of the ground checks; false with nothing newly pressed.
bool GroundStart(PlayerWork& p, uint8_t kind) {
  if (plr_attack_pressed() == 0) return false;
  c6_fields(p).chain_on = 0;
  ++round_state.attack_tries;
  p.attack_kind = kind;
  return true;
}

uint8_t StandEntry(PlayerWork& p) {
  Take(p, c6_stand_choice(p.attack_is_kick != 0, Strength(p), p.opp_distance, p.pad_held, c6_throw_check));
  return 1;
}

// NORMAL's punch-pair move, run by the attack state as standing punch 8.
uint8_t NormalPunchPairStart(PlayerWork& p) {
  game_state.one_in_512 = 0;
  p.attack_seq = kSeqPunchPair;
  Sound(p, kSndThrow);
  return 1;
}

// Both buttons of a pair must go down on the same frame. With 0x80 already held, adding 0x10
// fails, because the previous frame has part of the pair.
bool PunchPairPressed(const PlayerWork& p) {
  for (uint16_t pair : {0x90, 0x14, 0x84}) {
    if ((p.pad_held & pair) == pair && (p.pad_prev & pair) == 0) return true;
  }
  return false;
}

void BadSequence(PlayerWork& p) {
  static bool reported = false;
  if (!reported) FaultPrint("side %d: attack %u of kind %u has no move; the player stands\n", int(p.side),
                            unsigned(p.attack_seq), unsigned(p.attack_kind));
  reported = true;
  plr_frame();
}

// Relies on the group order: standing punch, standing kick, crouching punch, crouching kick.
uint8_t Group(const PlayerWork& p) {
  return uint8_t(kC6StandPunch + (p.attack_is_kick != 0 ? 1 : 0) + 2 * (p.attack_kind != 0 ? 1 : 0));
}

// ---- Throws ----
void Slam(PlayerWork& p) {
  WorkRecord& w = p.work;
  C6Fields f = c6_fields(p);
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      anim_set(kC6StandPunch, p.attack_seq);
      return Sound(p, kSndGrab);
    case 1:
      anim_step();
      if (Mark(p) == 0) return;
      w.routine2 = 2;
      f.slam_stop = 0;
      // Without +x held the leap goes toward -x, also when no direction is held.
      w.vx = (p.pad_held & kPlusX) != 0 ? kSlamRiseX : int16_t(-kSlamRiseX);
      w.vy = kSlamRiseY;
      w.ax = 0;
      w.ay = kSlamAy;
      return;
    case 2:
      // The animation runs in flight until mark 2 and then holds its picture until the landing.
      if (f.slam_stop == 0) {
        anim_step();
        if (Mark(p) == 2) f.slam_stop = 1;
      }
      obj_move_accel();
      if (!Landed(p)) return;
      w.routine2 = 3;
      BothStopped(p);
      // A landing before mark 2 finds the animation still running, so it is pushed on one frame
      // here.
      if (f.slam_stop == 0) {
        w.frame_timer = 1;
        anim_step();
      }
      p.facing_to_opp = w.facing;
      plr_hit_apply(1, w.facing, kThrowDamage, kSlamSpark, Ahead(p, kSlamSparkAhead), 0, kSndSlam);
      return round_once_banner();
    case 3:
      w.frame_timer = 1;
      w.routine2 = 4;
      anim_step();
      w.vx = Away(p, kSlamBounce);
      w.vy = kSlamBounce;
      w.ax = 0;
      w.ay = kSlamAy;
      return;
    default:
      obj_move_accel();
      if (Landed(p)) plr_frame_move();
      return;
  }
}

// The back throw and the two kick throws: the grip, the throw on the marked
// frame, a wait, the end.
void GripThrow(PlayerWork& p, bool kick) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      // The back throw turns away from +x held, the kick throws toward -x held.
      if (kick) w.facing = (p.pad_held & kMinusX) != 0 ? 0 : 1;
      else w.facing = (p.pad_held & kPlusX) != 0 ? 0 : 1;
      anim_set(kick ? kC6StandKick : kC6StandPunch, p.attack_seq);
      return Sound(p, kSndThrow);
    case 1:
      // The mark is tested before the animation steps, so the hit falls while the marked picture
      // is still shown.
      if (Mark(p) == 0) return anim_step();
      w.routine2 = 2;
      BothStopped(p);
      p.facing_to_opp = w.facing;
      if (kick) {
        plr_hit_apply(1, w.facing, kThrowDamage, kSlamSpark, Ahead(p, kKickThrowAhead[p.attack_seq == 7 ? 1 : 0]), 0,
                      kSndSlam);
      } else {
        // The back throw sends its hit the opposite way to the facing and puts the spark 119
        // behind the player.
        plr_hit_apply(0, w.facing ^ 1, kThrowDamage, kSlamSpark, Ahead(p, int16_t(-kBackThrowBehind)), 0, kSndSlam);
      }
      w.set_timer(kThrowWait);
      return round_once_banner();
    case 2:
      w.set_timer(w.timer() - 1u);
      if (w.timer() != 0) return;
      w.routine2 = 3;
      // Cuts the held picture's remaining time so the closing frames begin right after the wait.
      w.frame_timer = 1;
      return anim_step();
    default:
      if (Closing(p)) return plr_frame();
      return anim_step();
  }
}

// Sequence 3 (b false) hits on a marked frame, sequence 4 when its animation closes. Both then
// wait 20 frames before the player is released.
void LowThrow(PlayerWork& p, bool b) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      if (!b) w.facing = (p.pad_held & kMinusX) != 0 ? 1 : 0;
      anim_set(kC6CrouchPunch, p.attack_seq);
      return Sound(p, kSndGrab);
    case 1:
      if (b) {
        if (Closing(p)) w.routine2 = 2;
        return anim_step();
      }
      anim_step();
      if (Mark(p) != 0) w.routine2 = 2;
      return;
    case 2:
      w.routine2 = 3;
      w.set_timer(kThrowWait);
      plr_hit_apply_set(b ? 3 : 2, w.facing ^ 1, kLowThrowDamage);
      if (!b) round_once_banner();
      return;
    default:
      w.set_timer(w.timer() - 1u);
      if (w.timer() != 0) return;
      // Sequence 4 goes back to the crouch and turns just facing_to_opp; sequence 3 turns the
      // player round and stands up.
      if (b) {
        p.facing_to_opp = w.facing ^ 1;
        return plr_frame_crouch();
      }
      w.facing ^= 1;
      p.facing_to_opp = w.facing;
      return plr_frame();
  }
}

void NormalPunchPair(PlayerWork& p) {
  WorkRecord& w = p.work;
  if (w.routine2 == 0) {
    w.routine2 = 1;
    w.set_timer(kPunchPairFrames);
    anim_set(kC6StandPunch, kSeqPunchPair);
    return cpu_level_event();
  }
  w.set_timer(w.timer() - 1u);
  if (w.timer() == 0) return plr_frame();
  // Timed by the game's frame count, so the first sound may come up to 15 frames into the move.
  if ((flow_state.frame_count & 15) == 0) Sound(p, kSndTravel);
  anim_step();
}

}  // namespace

// NORMAL loads the throw box for the entry before the common test reads it; an entry outside 0 to
// 11 uses box 0. The other versions leave these fields alone.
int32_t c6_throw_check(int32_t entry) {
  PlayerWork& p = Me();
  if (c6_normal(p)) {
    const int8_t* e = kC6ThrowBoxes[uint32_t(entry) < 12u ? entry : 0];
    p.throw_x = e[0], p.throw_y = e[1], p.throw_w = e[2], p.throw_h = e[3];
  }
  return plr_throw_check(entry);
}

void c6_neutral() {
  const WorkRecord& w = Me().work;
  if (w.frame_ptr.get() != nullptr && w.frame_ptr.get()[kFrameCrouch] != 0) return plr_frame_crouch();
  plr_frame();
}

// The strength is the weakest punch whose time limit still holds: weak at any cmd_timer, medium
// below 11, strong below 9. With medium and strong pressed at 8, medium wins; strong alone at 9
// gives nothing and returns 0.
uint8_t fgt_n6_surprise_throw() {
  PlayerWork& p = Me();
  C6Fields f = c6_fields(p);
  // The strength as the circle's punch test takes it.
  const uint16_t punches = p.pad_pressed;
  int8_t strength = -1;
  if ((punches & 0x80) != 0) strength = 0;
  else if ((punches & 0x10) != 0 && f.cmd_timer < 11) strength = 1;
  else if ((punches & 0x04) != 0 && f.cmd_timer < 9) strength = 2;
  if (strength < 0) return 0;
  f.cmd_strength = strength;
  return uint8_t(fgt_n6_command_throw_try());
}

uint8_t fgt_c6_stand_attack_check() {
  PlayerWork& p = Me();
  if (!GroundStart(p, 0)) return 0;
  return StandEntry(p);
}

// While nothing is pressed the cancel timer is refilled to 5, and the attack state counts it down,
// so each attack begins with a full one. The rare roll comes before the two-button test and can
// replace any standing punch.
uint8_t fgt_n6_stand_attack_check() {
  PlayerWork& p = Me();
  C6Fields f = c6_fields(p);
  if (plr_attack_pressed() == 0) {
    *f.cancel_timer = kNormalCancelFrames;
    return 0;
  }
  f.chain_on = 0;
  ++round_state.attack_tries;
  p.attack_kind = 0;
  if (p.attack_is_kick != 0) return StandEntry(p);
  if (rand_one_in_512() != 0) {
    if ((kSurpriseBits >> (rand8() & 31) & 1) == 0) return NormalPunchPairStart(p);
    return fgt_n6_surprise_throw();
  }
  if (PunchPairPressed(p)) return NormalPunchPairStart(p);
  return StandEntry(p);
}

uint8_t fgt_c6_crouch_attack_check() {
  PlayerWork& p = Me();
  if (!GroundStart(p, 1)) return 0;
  const C6Choice c = c6_crouch_choice(p.attack_is_kick != 0, Strength(p), p.opp_distance, c6_throw_check);
  Take(p, c);
  return 1;
}

// Picks the sequence from the strength, whether the jump has x speed, and the held direction, then
// sets the animation itself. A strong punch is 3 in a straight jump, 4 with up held, 5 in a moving
// jump and 6 with down held; 4 and 6 make no swing sound.
int8_t fgt_c6_air_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  ++round_state.attack_tries;
  p.attack_kind = 2;
  const bool moving = p.work.vx != 0;
  const uint16_t held = p.pad_held;
  const uint8_t s = Strength(p);
  uint8_t seq = 0;
  bool quiet = false;
  if (p.attack_is_kick == 0) {
    c6_fields(p).chain_on = 0;
    if (!moving) {
      constexpr uint8_t kStraight[3] = {0, 8, 3};
      seq = kStraight[s];
      if (s > 0 && (held & kUp) != 0) seq = s == 1 ? 2 : 4, quiet = true;
    } else {
      constexpr uint8_t kMoving[3] = {7, 1, 5};
      seq = kMoving[s];
      if (s == 2 && (held & kDown) != 0) seq = 6, quiet = true;
    }
  } else {
    // Kicks 0 to 2 belong to the straight jump and 3 to 5 to the moving one.
    seq = uint8_t(s + (moving ? 3 : 0));
    if (moving && s == 0 && c6_damson(p) && (held & kDown) != 0) seq = 6;
  }
  p.attack_seq = seq;
  if (!quiet) snd_attack_swing(p.attack_strength);
  anim_set(p.attack_is_kick != 0 ? kC6AirKick : kC6AirPunch, seq);
  return 1;
}

void fgt_c6_attack_step() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  // The first call sets the animation and nothing else; the repeat test starts with the next one.
  if (w.routine2 == 0) {
    w.routine2 = 1;
    return anim_set(Group(p), p.attack_seq);
  }
  if (Closing(p)) c6_neutral();
  C6Fields f = c6_fields(p);
  if (f.chain_on != 0 && Mark(p) != 0 && (p.pad_pressed & f.chain_buttons) != 0) {
    // A command move takes precedence over the repeat.
    if (plr_move_choose() != 0) return plr_move_run();
    snd_attack_swing(p.attack_is_kick);
    ++round_state.attack_tries;
    p.opponent->last_hit_id = 0;
    // The distance is measured again at each repeat, so a near attack can turn into the far one as
    // the opponent is pushed away.
    p.attack_seq = uint8_t(p.opp_distance < f.chain_dist ? f.chain_near : f.chain_far);
    return anim_set(Group(p), p.attack_seq);
  }
  anim_step();
}

// Keeps the opponent held and hits on each marked frame until the time is up, the opponent mashes
// free or a hit reports the end.
void fgt_c6_hold_run() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  C6Fields f = c6_fields(p);
  const C6Hold& h = kC6Holds[uint16_t(f.hold_kind) < 4u ? f.hold_kind : 0];
  if (w.routine2 == 0) {
    w.routine2 = 1;
    plr_mash_set_opp(h.opp_base);
    plr_mash_set(h.own_base, h.first_damage);
    f.hold_timer = h.time;
    return anim_set(p.attack_kind != 0 ? kC6CrouchPunch : kC6StandPunch, p.attack_seq);
  }
  if (--f.hold_timer == 0 || plr_mash_opp() != 0) {
    plr_knockdown_opp();
    return c6_neutral();
  }
  // The player's own mashing shortens the current picture, which brings the next hit sooner.
  if (plr_mash_self() != 0) w.frame_timer = 1;
  if (Mark(p) == 0) return anim_step();
  // Clears the mark in the live copy so that one picture hits once, however many frames it is
  // shown.
  w.frame_attr = int16_t(w.frame_attr & ~0xFF);
  if (h.follow_effect) eff_spawn_follow(w);
  if (plr_hit_throw(h.later_damage, h.spark, Ahead(p, h.spark_dx), h.spark_dy, h.sound) != 0) return c6_neutral();
  anim_step();
}

void fgt_c6_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // Hit stop freezes the whole attack, the cancel timer included.
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  C6Fields f = c6_fields(p);
  if (f.cancel_timer != nullptr && *f.cancel_timer != 0) --*f.cancel_timer;
  const uint8_t seq = p.attack_seq;
  // The same sequence number means different moves by kind and button, so both are checked first.
  // A number that no branch takes falls out to BadSequence, which reports it once and returns the
  // player to standing.
  if (p.attack_kind == 0 && p.attack_is_kick == 0) {
    if (seq <= 3) return fgt_c6_attack_step();
    if (seq == kSeqSlam) return Slam(p);
    if (seq == kSeqHold0 || seq == kSeqHold1) return fgt_c6_hold_run();
    if (seq == kSeqBackThrow) return GripThrow(p, false);
    if (seq == kSeqPunchPair && c6_normal(p)) return NormalPunchPair(p);
  } else if (p.attack_kind == 0) {
    if (seq <= 5) return fgt_c6_attack_step();
    if (seq <= 7) return GripThrow(p, true);
  } else if (p.attack_is_kick == 0) {
    if (seq <= 2) return fgt_c6_attack_step();
    if (seq == 3 || seq == 4) return LowThrow(p, seq == 4);
    if (seq <= 6) return fgt_c6_hold_run();
  } else if (seq <= 2) {
    return fgt_c6_attack_step();
  }
  BadSequence(p);
}
