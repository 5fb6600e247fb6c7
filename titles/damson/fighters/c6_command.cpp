// Character 6's per-frame hook (the two-button presses and the command
// circle), its buffered start, the command-move state (the two-button moves
// and the command throw), the victory with its arrival, the path effect's
// spawn, and the inits and tables of the three versions.
#include <initializer_list>

#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/fighter_common.h"
#include "titles/damson/fighters/c6.h"
#include "titles/damson/fighters/c6_fields.h"
#include "titles/damson/fighters/fighter_bits.h"
#include "titles/damson/fighters/c6_rules.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

namespace {

using fgt::Away;
using fgt::BothStopped;
using fgt::Landed;
using fgt::Mark;
using fgt::Me;
using fgt::Sound;

// The circle tests compare the pad's direction nibble with these single bits for equality, so a
// diagonal such as kUp plus kPlusX equals none of them.
constexpr uint16_t kUp = 0x1000, kPlusX = 0x2000, kDown = 0x4000, kMinusX = 0x8000, kDirections = 0xf000;
constexpr uint16_t kPunches = 0x94, kWeakPunch = 0x80, kMediumPunch = 0x10, kStrongPunch = 0x04;
// Each entry is two button bits added together: 0x90 is weak with medium punch, 0x14 medium with
// strong and 0x84 weak with strong.
constexpr uint16_t kPunchPairs[3] = {0x90, 0x14, 0x84}, kKickPairs[3] = {0x60, 0x28, 0x48};
enum : uint8_t { kSndThrow = 71, kSndTravel = 60, kSndSlam = 46, kSndFlight = 39 };
// These limits are compared with cmd_timer while it counts up from 0 after the circle. A weak
// punch is taken at 0 to 13, a medium one at 0 to 10 and a strong one at 0 to 8, so a stronger
// throw needs a quicker press.
constexpr int16_t kPunchWaitEnd = 14, kMediumLast = 10, kStrongLast = 8;
// PairRun sets the countdown to 28 and takes one off in the same call, so effects come exactly 28
// running frames apart. The 60-frame move spawns on its calls 0, 28 and 56.
constexpr int8_t kEffectEvery = 28;
constexpr uint8_t kCommandThrowBox = 11, kCommandThrowDamage = 144, kNormalThrowDamage = 16;

// The circle's next direction by c6_cmd_dir: first, second, third.
constexpr uint16_t kFirst[8] = {kUp, kDown, kUp, kDown, kPlusX, kMinusX, kPlusX, kMinusX};
// The three tables are read down one column. Column 0 belongs to a circle begun on plus X and asks
// for up, minus X, down; column 1 has the same beginning but goes round the other way. Each even
// and odd pair of columns shares its starting direction, which the step 1 test relies on.
constexpr uint16_t kSecond[8] = {kMinusX, kMinusX, kPlusX, kPlusX, kDown, kDown, kUp, kUp};
constexpr uint16_t kThird[8] = {kDown, kUp, kDown, kUp, kMinusX, kPlusX, kMinusX, kPlusX};

// The two-button moves: sequence, frames, drift (16.16) and the sound's
// frame-count mask.
struct PairMove {
  uint8_t sequence, frames;
  int32_t drift;
  uint32_t sound_mask;
};
// A drift of 0x14000 is 1.25 pixels a frame, so holding one direction through all 60 frames
// carries the fighter 75 pixels. The second move covers at most 47 times 0.5625, about 26 pixels.
constexpr PairMove kPairMoves[2] = {{8, 60, 0x14000, 15}, {9, 47, 0x9000, 7}};

// Gives the next circle step a fresh random time limit out of 32 entries. The steps count down
// before they compare, so a limit of T leaves T - 1 frames in which the direction can match.
void Reload(PlayerWork& p, C6Fields& f) {
  f.cmd_timer = int16_t(kC6CommandTimes[rand8() & 31] + (c6_damson(p) ? kC6DamsonTimerExtra : 0));
}

// Writes through fx_countdown and special_kind, which NORMAL's fields lack, so callers must keep
// NORMAL away from here. The zero countdown makes the first PairRun call spawn an effect at once,
// and the nonzero kind steers the shared state 6 to PairRun.
void PairStart(PlayerWork& p, int8_t kind) {
  C6Fields f = c6_fields(p);
  p.work.routine1 = 6;
  p.work.routine2 = p.work.routine3 = 0;
  p.attacking = 1;
  *f.fx_countdown = 0;
  Sound(p, kSndThrow);
  *f.special_kind = kind;
}

void CommandThrowStart(PlayerWork& p, C6Fields& f) {
  // The leap's side is fixed here from the pad as held at the start. Without plus X held it goes
  // toward minus X, even with no direction held at all.
  f.throw_dir = (p.pad_held & kPlusX) != 0 ? 0 : 1;
  // A kind left over from an earlier two-button move would send state 6 to PairRun instead of the
  // throw.
  if (f.special_kind != nullptr) *f.special_kind = 0;
  p.work.routine1 = 6;
  f.cmd_step = 0;
  p.work.routine2 = p.work.routine3 = 0;
  p.attacking = 1;
}

// A pair pressed now and neither of its buttons held the frame before.
bool PairPressed(const PlayerWork& p, const uint16_t (&pairs)[3]) {
  for (uint16_t pair : pairs) {
    // Both buttons must go down on the same frame. With 0x80 already held a frame earlier, adding
    // 0x10 leaves pad_prev & 0x90 nonzero and the pair fails. Other buttons may be held meanwhile.
    if ((p.pad_held & pair) == pair && (p.pad_prev & pair) == 0) return true;
  }
  return false;
}

// The pair tests' shared end: start now when free, else keep it buffered
// while in a hit state.
void PairTry(PlayerWork& p, int8_t kind) {
  if (plr_input_blocked() == 0) return PairStart(p, kind);
  // The lock keeps the later tests of the same frame from overwriting the move just buffered; the
  // hook clears it at the start of the next one.
  if (p.reaction_mark != 0) p.cmd_buffer_locked = 1;
}

// The punch after the circle: its strength, or -1 with none usable.
int8_t PunchStrength(const PlayerWork& p, int16_t timer) {
  uint16_t bits = p.pad_pressed & kPunches;
  // Letting go of a punch held through the circle counts too, but only on a frame with no new
  // press. A strong press at timer 9 therefore yields -1 even if the weak button is released on
  // that frame.
  if (bits == 0) bits = p.pad_released & kPunches;
  if ((bits & kWeakPunch) != 0) return 0;
  if (timer <= kMediumLast && (bits & kMediumPunch) != 0) return 1;
  if (timer <= kStrongLast && (bits & kStrongPunch) != 0) return 2;
  return -1;
}

// Keeps the finished circle alive for another frame; at 14 it is dropped and must be made again
// from the first direction.
void PunchWait(C6Fields& f) {
  if (++f.cmd_timer >= kPunchWaitEnd) f.cmd_step = 0;
}

void PunchTest(PlayerWork& p, C6Fields& f) {
  const int8_t strength = PunchStrength(p, f.cmd_timer);
  if (strength < 0) return PunchWait(f);
  f.cmd_strength = strength;
  // NORMAL neither buffers nor counts the wait on a frame with a usable punch. If the try fails,
  // the step and timer stay as they are.
  if (c6_normal(p)) {
    fgt_n6_command_throw_try();
    return;
  }
  // Buffered before the blocked test, so a throw asked for while blocked can still be started by
  // fgt_c6_command_check. A pair that locked the buffer this frame takes precedence.
  if (p.cmd_buffer_locked == 0) {
    p.cmd_index = 0;
    p.cmd_strength = uint8_t(strength);
  }
  // A blocked or out-of-reach try only uses up a frame of the wait, so another press can succeed
  // before the timer reaches 14.
  if (plr_input_blocked() != 0 || c6_throw_check(kCommandThrowBox) == 0) return PunchWait(f);
  CommandThrowStart(p, f);
}

// One frame of a two-button move.
void PairRun(PlayerWork& p, C6Fields& f) {
  WorkRecord& w = p.work;
  const PairMove& m = kPairMoves[*f.special_kind == 2 ? 1 : 0];
  if (*f.fx_countdown == 0) {
    *f.fx_countdown = kEffectEvery;
    if (c6_damson(p)) fgt_d6_eff53_spawn();
    else fgt_c6_eff53_spawn_v();
  }
  --*f.fx_countdown;
  // The first call only sets up the move. The drift begins on the next call and is applied before
  // the timer test, so the last frame still moves.
  if (w.routine2 == 0) {
    w.routine2 = 1;
    w.set_timer(m.frames);
    ++round_state.attack_tries;
    anim_set(kC6StandPunch, m.sequence);
    return cpu_level_event();
  }
  if ((p.pad_held & kMinusX) != 0) w.x -= m.drift;
  if ((p.pad_held & kPlusX) != 0) w.x += m.drift;
  w.set_timer(w.timer() - 1u);
  if (w.timer() == 0) return plr_frame();
  // The mask works on the game's running frame count rather than the move's own, so the sound
  // falls on every 16th or 8th game frame and its first delay varies.
  if ((flow_state.frame_count & m.sound_mask) == 0) Sound(p, kSndTravel);
  anim_step();
}

// The command throw's flight: NORMAL's own six steps or the seven of
// ASPEN and DAMSON, one frame of step routine2.
void CommandThrow(PlayerWork& p, C6Fields& f) {
  WorkRecord& w = p.work;
  const bool normal = c6_normal(p);
  // NORMAL has no step of its own for the top of the leap.
  const uint8_t step = normal && w.routine2 >= 2 ? uint8_t(w.routine2 + 1) : w.routine2;
  // NORMAL's routine2 values 2 to 5 are read as cases 3 to 6. Cases shared by the versions
  // therefore advance by adding one to routine2 instead of storing the case number, which would
  // make NORMAL skip a step.
  switch (step) {
    case 0:
      w.routine2 = 1;
      anim_set(kC6CommandThrow, 0);
      ++round_state.attack_tries;
      cpu_level_event();
      return Sound(p, kSndThrow);
    case 1:
      if (Mark(p) != 0) {
        w.routine2 = 2;
        p.air_state = 1;
        w.vx = int16_t(f.throw_dir == 1 ? -256 : 256);
        w.vy = int16_t(normal ? 2048 : 1792);
        w.ax = 0;
        w.ay = int16_t(normal ? 72 : 40);
      }
      return anim_step();
    case 2:
      obj_move_accel();
      // The leap has passed its top once vy turns negative. ASPEN and DAMSON then restart the fall
      // from zero speed with 144 in place of 40, so they come down faster than they rose.
      if (w.vy < 0) {
        w.routine2 = 3;
        w.vy = 0;
        w.ay = 144;
      }
      return anim_step();
    case 3:
      // NORMAL rises and falls in this one case, so it leaves before the landing check while vy is
      // still zero or more; otherwise the check could run just after take-off.
      if (!normal) obj_move_accel();
      else if (obj_move_accel(), w.vy >= 0) return anim_step();
      if (plr_land_check() != 0) {
        w.routine2 = uint8_t(w.routine2 + 1);
        return anim_set(kC6CommandThrow, 1);
      }
      if (Mark(p) != 0) {
        w.frame_attr = int16_t(w.frame_attr & ~0xFF);
        Sound(p, kSndFlight);
      }
      return anim_step();
    // Runs once, on the call after touchdown: the hit is applied with the strength stored by the
    // punch, then new speeds send the thrower into a rebound that the last case carries to its
    // landing.
    case 4:
      w.routine2 = uint8_t(w.routine2 + 1);
      BothStopped(p);
      if (normal) {
        plr_hit_apply(1, w.facing, kNormalThrowDamage, f.cmd_strength, 0, 0, kSndSlam);
        w.vx = Away(p, 640);
        w.vy = 768;
        w.ay = 72;
      } else {
        plr_hit_apply(7, w.facing, kCommandThrowDamage, f.cmd_strength, 0, 0, kSndSlam);
        w.vx = Away(p, 768);
        w.vy = 2048;
        w.ay = 96;
      }
      w.ax = 0;
      return round_once_banner();
    case 5:
      w.frame_timer = 1;
      w.routine2 = uint8_t(w.routine2 + 1);
      return anim_step();
    default:
      obj_move_accel();
      if (Landed(p)) plr_frame_move();
      return;
  }
}

// ---- Victory ----
constexpr uint16_t kBonusPoses = 0x5555, kFirstWinPoses = 0x1044, kLaterPoses = 0xefbb;
constexpr uint8_t kArrivalWait = 45, kArrivalRoutine = 37, kArrivalType = 15;
constexpr int16_t kArrivalReach = 144, kArrivalApart = 128, kArrivalHeight = 240;

// The arrival's companion has come down: the work its effect names has a
// nonzero timer word. No effect or no link is not there yet.
bool Arrived(const WorkRecord* e) {
  const WorkRecord* link = e != nullptr ? e->owner.get() : nullptr;
  return link != nullptr && link->timer16 != 0;
}

// The victory of ASPEN (animated while it waits) or of DAMSON (still), over
// the step byte of its layout.
void Victory(int8_t& step, bool still) {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  // routine3 runs from choosing a pose, through animating it, to the arrival scene. Unless the
  // conditions in case 1 are met, the victory stays in case 1 and goes on animating.
  switch (w.routine3) {
    case 0: {
      w.routine3 = 1;
      round_state.win_pose = 1;
      p.pose_done = 1;
      // A set bit at the random position picks sequence 0. That is 8 positions of 16 on a bonus
      // stage, 3 (bits 2, 6 and 12) with one round won and the other 13 otherwise. With 0x1044 a
      // draw of 6 gives sequence 0 and a draw of 5 gives sequence 1.
      const uint16_t mask = stage_state.bonus_stage != 0 ? kBonusPoses : p.round_wins == 1 ? kFirstWinPoses : kLaterPoses;
      return anim_set(kC6Victory, (mask >> (rand8() & 15) & 1) != 0 ? 0 : 1);
    }
    case 1:
      if ((w.frame_attr >> 8 & 0xFF) != 0 && p.round_wins == 2 && game_state.final_stage != 0 && arrival_block == 0) {
        w.set_timer(kArrivalWait);
        w.routine3 = 2;
      }
      if (Mark(p) != 0) Sound(p, Mark(p));
      return anim_step();
    default:
      break;
  }
  w.frame_changed = 1;
  // The 45-frame wait starts counting only once the ending reaches phase 2, so the companion
  // cannot be spawned earlier.
  if (ending_phase != 2) return;
  if (w.timer() != 0) {
    w.set_timer(w.timer() - 1u);
    if (!still) anim_step();
    return;
  }
  switch (step) {
    case 0: {
      step = 1;
      WorkRecord* e = eff_alloc();
      if (e != nullptr) {
        *e = WorkRecord{};
        e->active = 1;
        e->routine_no = kArrivalRoutine;
        e->draw_kind = kDrawEffect;
        e->kind = kArrivalType;
        // The companion is placed on the side with room. With the camera at 100, a winner at 300
        // is past 244, so it appears at 172 with facing 1; a winner at 200 gets it at 328 with
        // facing 0.
        const bool right = w.x_int() >= camera_x(0) + kArrivalReach;
        e->facing = right ? 1 : 0;
        e->set_x_int(right ? w.x_int() - kArrivalApart : w.x_int() + kArrivalApart);
        e->set_y_int(kArrivalHeight);
      }
      // Stored even when no effect was free; owner is then null and step 1 keeps waiting without
      // changing the pose.
      w.owner = e;
      if (!still) anim_step();
      return;
    }
    case 1: {
      const WorkRecord* e = w.owner.get();
      if (!Arrived(e)) return;
      step = 2;
      // The winner takes the opposite facing to the companion's, so the two are turned toward each
      // other.
      w.facing = e->facing ^ 1;
      return anim_set(kC6Arrival, 0);
    }
    default:
      return anim_step();
  }
}

}  // namespace

void fgt_c6_punch_pair_start() { PairStart(Me(), 1); }
void fgt_c6_kick_pair_start() { PairStart(Me(), 2); }

// Steps 1 to 3 wait for the remaining directions under a countdown and step 4 waits for the punch.
// For example plus X, up, minus X, down completes column 0. Directions come from pad_prev, a frame
// behind the punch bits; a wrong or diagonal direction does not reset the circle, it only lets
// time run.
void fgt_c6_command_read() {
  PlayerWork& p = Me();
  C6Fields f = c6_fields(p);
  const uint16_t d = p.pad_prev & kDirections;
  const bool single = d == kUp || d == kPlusX || d == kDown || d == kMinusX;
  const uint8_t dir = uint8_t(f.cmd_dir) & 7;
  switch (f.cmd_step) {
    case 0:
      if (!single) return;
      // Stores the even column of the starting direction; the way round is not known until the
      // second direction arrives.
      f.cmd_dir = d == kPlusX ? 0 : d == kMinusX ? 2 : d == kUp ? 4 : 6;
      f.cmd_step = 1;
      return Reload(p, f);
    case 1:
      if (--f.cmd_timer <= 0) {
        f.cmd_step = 0;
        // Reads the same direction again as a possible new start, so a late player loses no frame.
        // The call goes no deeper, because the step is now 0.
        return fgt_c6_command_read();
      }
      if (d == kFirst[dir] || d == kFirst[(dir + 1) & 7]) {
        // The second direction settles the way round: plus X then down matches column 1, so
        // cmd_dir goes from 0 to 1 and the next steps expect minus X and up.
        if (d != kFirst[dir]) ++f.cmd_dir;
        f.cmd_step = 2;
        Reload(p, f);
      }
      return;
    case 2:
      if (--f.cmd_timer <= 0) {
        f.cmd_step = 0;
        return;
      }
      if (d == kSecond[dir]) {
        f.cmd_step = 3;
        Reload(p, f);
      }
      return;
    case 3:
      if (--f.cmd_timer <= 0) {
        f.cmd_step = 0;
        return;
      }
      if (d != kThird[dir]) return;
      f.cmd_step = 4;
      // From here the timer counts up instead of down. The punch is tested on this same frame, so
      // a press that coincides with the end of the circle counts.
      f.cmd_timer = 0;
      return PunchTest(p, f);
    default:
      return PunchTest(p, f);
  }
}

void fgt_c6_frame_hook() {
  PlayerWork& p = Me();
  // The marks the player control keeps of every fighter each frame.
  fgt_frame_marks();
  if (!c6_normal(p)) {
    // Cleared before the tests because their order is their priority in the buffer: a buffered
    // punch pair shuts out the kick pair, and either shuts out the circle's throw read last.
    p.cmd_buffer_locked = 0;
    if (PairPressed(p, kPunchPairs)) {
      p.cmd_index = 1;
      p.cmd_strength = 0;
      PairTry(p, 1);
    }
    if (c6_damson(p) && PairPressed(p, kKickPairs)) {
      if (p.cmd_buffer_locked == 0) {
        p.cmd_index = 2;
        p.cmd_strength = 0;
      }
      PairTry(p, 2);
    }
  }
  fgt_c6_command_read();
}

uint8_t fgt_c6_command_check() {
  PlayerWork& p = Me();
  // Only a fighter marked as in a reaction, and no longer blocked, may start a buffered move.
  // Without the mark the hook's own tests do the starting.
  if (p.reaction_mark == 0 || plr_input_blocked() != 0) return 0;
  C6Fields f = c6_fields(p);
  f.cmd_strength = int8_t(p.cmd_strength);
  *f.special_kind = int8_t(p.cmd_index);
  // In ASPEN an index of 2 would fall through to the punch-pair move, as only DAMSON has the
  // second one.
  if (p.cmd_index == 2 && c6_damson(p)) {
    PairStart(p, 2);
  } else if (p.cmd_index != 0) {
    PairStart(p, 1);
  } else {
    // Reach is tested now, not when the circle was made, since the opponent may have moved in the
    // meantime.
    if (c6_throw_check(kCommandThrowBox) == 0) return 0;
    CommandThrowStart(p, f);
  }
  return 1;
}

int32_t fgt_n6_command_throw_try() {
  PlayerWork& p = Me();
  const int8_t* e = kC6ThrowBoxes[kCommandThrowBox];
  // The box is written before the blocked test, so these four fields change even when no throw
  // starts.
  p.throw_x = e[0], p.throw_y = e[1], p.throw_w = e[2], p.throw_h = e[3];
  if (const int32_t blocked = plr_input_blocked(); blocked != 0) return blocked;
  C6Fields f = c6_fields(p);
  // NORMAL's throw also needs a running cancel_timer. Only NORMAL has that field, so no other
  // version may call this.
  if (*f.cancel_timer == 0 || c6_throw_check(kCommandThrowBox) == 0) return 0;
  CommandThrowStart(p, f);
  return 1;
}

void fgt_c6_command_move_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // Hit stop freezes the whole state: timers, drift, flight and the effect countdown all stand
  // still until it runs out.
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  C6Fields f = c6_fields(p);
  if (f.special_kind != nullptr && *f.special_kind != 0) return PairRun(p, f);
  CommandThrow(p, f);
}

void fgt_a6_victory_run() { Victory(c6_area(Me()).c6_victory_step, false); }
void fgt_d6_victory_run() { Victory(c6_area(Me()).c6_victory_step, true); }
// This step byte is at offset 22 of NORMAL's area, while fgt_d6_victory_run uses offset 20, so the
// two keep separate progress.
void fgt_n6_victory_run() { Victory(c6n_area(Me()).c6n_victory_step, true); }
void fgt_c6_victory_run_v() {
  constexpr VersionRoutines<void> v = {{fgt_n6_victory_run, fgt_a6_victory_run, fgt_d6_victory_run}};
  fgt_version_run(v, PlayerVersion());
}

WorkRecord* fgt_a6_eff53_spawn() { return eff_path_spawn(Me(), 2, 0); }
WorkRecord* fgt_d6_eff53_spawn() { return eff_path_spawn(Me(), 2, 0); }
WorkRecord* fgt_c6_eff53_spawn_v() {
  // The entries run NORMAL, ASPEN, DAMSON, as in every version table here. NORMAL's is empty,
  // which makes the spawn return null.
  constexpr VersionRoutines<WorkRecord*> v = {{nullptr, fgt_a6_eff53_spawn, fgt_d6_eff53_spawn}};
  WorkRecord* (*spawn)() = fgt_version_routine(v, PlayerVersion());
  return spawn != nullptr ? spawn() : nullptr;
}

const CpuFighterMoves kFighterMoves6 = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, fgt_d6_victory_run, nullptr};

// ---- Inits and tables ----
namespace {

template <typename F>
void Put(CharacterTable& t, int slot, F* routine) {
  t.words[slot] = pf::Ptr32<const void>::FromRaw(pf::RoutineRef<F>(routine).raw());
}

template <int V>
CharacterTable MakeTable() {
  // Slots not filled below stay zero. V is 0 for NORMAL, 1 for ASPEN and 2 for DAMSON.
  CharacterTable t{};
  const C6Data& d = c6_data(V);
  // NORMAL's and DAMSON's hold DAMSON's init, ASPEN's the dispatcher.
  for (int slot : {0, 12, 13, 14}) {
    if (V == 1) Put(t, slot, fgt_c6_own_init_v);
    else Put(t, slot, fgt_d6_init);
  }
  Put(t, kSlotAttackCheck, V == 0 ? fgt_n6_stand_attack_check : fgt_c6_stand_attack_check);
  Put(t, kSlotCrouchAttackCheck, fgt_c6_crouch_attack_check);
  Put(t, kSlotJumpAttackCheck, fgt_c6_air_attack_check);
  // NORMAL never calls its command check: the slot holds DAMSON's init.
  if (V == 0) Put(t, kSlotSpecialCheck, fgt_d6_init);
  else Put(t, kSlotSpecialCheck, fgt_c6_command_check);
  Put(t, kSlotFrameHook, fgt_c6_frame_hook);
  Put(t, kSlotSpecialState, fgt_c6_command_move_run);
  Put(t, kSlotAttackState, fgt_c6_attack_run);
  Put(t, kSlotRoundOverPose, V == 1 ? fgt_c6_victory_run_v : fgt_d6_victory_run);
  t.words[kSlotThrowBoxes] = &kC6ThrowBoxes[0][0];
  t.words[kSlotHoldOffsets] = d.holds;
  t.words[kSlotAnimationTable] = d.anim_table;
  t.words[kSlotCharacter] = d.body;
  t.words[kSlotSecondCharacter] = d.body;
  return t;
}

template <int V>
void Init() {
  fgt_character_init(fgt_c6_table(V), fgt_init_words(6, V));
  fgt_init_tail();
}

}  // namespace

void fgt_n6_init() { Init<0>(); }
void fgt_a6_init() { Init<1>(); }
void fgt_d6_init() { Init<2>(); }

void fgt_c6_own_init_v() {
  constexpr VersionRoutines<void> inits = {{fgt_n6_init, fgt_a6_init, fgt_d6_init}};
  // When the version lookup yields no routine, the general character init takes over with
  // character number 6.
  if (void (*init)() = fgt_version_routine(inits, PlayerVersion())) return init();
  fgt_character_init_v(6);
}

const CharacterTable& fgt_c6_table(int32_t version) {
  static const CharacterTable tables[3] = {MakeTable<0>(), MakeTable<1>(), MakeTable<2>()};
  // The cast turns a negative version into a huge one, so -1 as well as 3 selects DAMSON's table.
  // The tables are built once, on the first call.
  return tables[uint32_t(version) < 3u ? uint32_t(version) : 2u];
}
