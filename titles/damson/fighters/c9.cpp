// Character 9's slot routines (see c9.h): the frame hook's sequence
// recognisers with the command buffer, the buffered start, the attack
// checks, the attack state (normals, the throw), the command moves (the
// shot move, the rising punch, the leaping kick), the victory, the shot,
// and the inits, tables and dispatchers.
#include "titles/damson/fighters/c9.h"

#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/fighter_bits.h"
#include "titles/damson/fighters/fighter_common.h"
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
#include "titles/damson/work/random.h"

C9Area& c9_area(PlayerWork& p) { return cpu_char_view<C9Area>(p); }

// Any version but DAMSON gets the zero record, so only DAMSON lengthens the windows.
const C9Constants& fgt_c9_constants(const PlayerWork& p) {
  static const C9Constants kAspen = {0}, kDamson = {3};
  return p.work.version == int8_t(kVersionDamson) ? kDamson : kAspen;
}

// Rising punch first, then the leaping kick, the lower and the upper shot.
const C9Command kC9Commands[4] = {
    {1, {0x8000, 0x4000, 0xC000}, 0x94, false},
    {3, {0x4000, 0x8000, 0x9000}, 0x68, false},
    {2, {0x4000, 0xC000, 0x8000}, 0x68, true},
    {0, {0x4000, 0xC000, 0x8000}, 0x94, true},
};
// Drawn by rand8() & 31, so the table must keep 32 entries. The values run from 8 to 15 frames, or
// 11 to 18 with DAMSON's extra 3.
const int8_t kC9Windows[32] = {10, 8, 8, 11, 8, 8, 9, 8, 9, 8, 8, 10, 8, 8, 11, 13,
                               8, 15, 9, 8, 10, 12, 8, 8, 11, 8, 9, 8, 14, 12, 8, 10};

namespace {

using fgt::Closing;
using fgt::Mark;
using fgt::Me;
using fgt::Sound;
using fgt::Strength;

// 0xB000 leaves out 0x4000, so holding that direction alone tries no throw.
constexpr uint16_t kDirections = 0xF000, kThrowDirections = 0xB000, kMinusX = 0x8000;
constexpr uint8_t kKicks = 0x68;
// By strength, the window must still be above this when the button comes, so a stronger button has
// to follow the directions sooner.
constexpr int8_t kThresholds[3] = {0, 2, 4};
enum : uint8_t { kSndThrow = 70, kSndShot = 118, kSndShotExtra = 142, kSndRise = 119, kSndLand = 47, kSndPose = 74 };
constexpr uint8_t kThrowDamage = 13;
constexpr uint16_t kRecovery[2] = {38, 43};  // after the upper and the lower shot
constexpr int16_t kShotAhead = 104, kShotUp = 78, kLowerBy = 40;
constexpr int16_t kShotPalettes[2] = {3, 18};
// The victory shifts one of these left by 0 to 31 and keeps the low 16 bits; anything left picks
// pose 1. The lowest set bit decides: 0x2210 has bit 4, so shifts 0 to 11 leave something, while
// 0xF77B has bit 0, so shifts 0 to 15 do.
constexpr uint16_t kPoseNoWin = 0x2210, kPoseOtherwise = 0xF77B;
// The rising punch, 8.8: x speed by strength, y speed by strength, the
// changes a frame.
constexpr int16_t kRiseVx[3] = {0x400, 0x600, 0x800}, kRiseVy[3] = {0x500, 0x700, 0x900};
// Taken off after each step. At strength 0 the x speed falls from 0x400 by 0x80, so there are nine
// steps, the last of them 0, before it is negative; y is then still rising at 0x500 - 9 * 0x60 =
// 0x1A0.
constexpr int16_t kRiseAx = -0x80, kRiseAy = -0x60;
// The leaping kick by strength: vx, ax, vy, ay; then its fall.
constexpr int16_t kLeap[3][4] = {{0x0900, 0, 0x0B00, 0x01A0}, {0x0880, 0, 0x0C00, 0x01A0}, {0x0800, 0, 0x0D00, 0x01A0}};
constexpr int16_t kLeapFallVx = 0x0100, kLeapFallAy = 96;
constexpr uint8_t kLeapFallSeq = 3;

// Nonzero facing looks toward +x; the speeds are stored as forward values and mirrored here.
int16_t Ahead(const PlayerWork& p, int16_t v) { return p.work.facing != 0 ? v : int16_t(-v); }
// The area holds the strengths in the order 0, 2, 1, 3, so they can't be indexed by command
// number.
uint8_t& CommandStrength(C9Area& a, uint8_t command) {
  switch (command) {
    case 0: return a.c9_cmd0_strength;
    case 1: return a.c9_cmd1_strength;
    case 2: return a.c9_cmd2_strength;
    default: return a.c9_cmd3_strength;
  }
}

// ---- The recognisers ----

int8_t Window(const PlayerWork& p) { return int8_t(kC9Windows[rand8() & 31] + fgt_c9_constants(p).window_extra); }
// The window and no_shot stay; the first direction draws a new window and the frame hook rewrites
// no_shot.
void Reset(C9Recogniser& r) { r.step = r.position = r.done = 0; }

// The buttons that came with the sequence complete.
void Trigger(PlayerWork& p, C9Recogniser& r, const C9Command& c, uint8_t buttons) {
  if (r.no_shot != 0 && p.shot.get() != nullptr) return;  // ignored, the window goes on
  const bool kick = c.buttons == kKicks;
  // The weakest button wins when several come together: punch bits 0x90 give strength 0, and 0x14
  // gives 1.
  const uint8_t s = (buttons & (kick ? 0x40 : 0x80)) != 0 ? 0 : (buttons & (kick ? 0x20 : 0x10)) != 0 ? 1 : 2;
  CommandStrength(c9_area(p), c.command) = s;
  // With 4 frames left a strong button drops the sequence, with 5 it passes. The window is above 0
  // here, so strength 0 passes.
  if (r.window <= kThresholds[s]) return Reset(r);
  // The command is buffered even when it can start at once. A later command in the same frame
  // overwrites it unless the lock below has been set, which keeps the first one found.
  if (p.cmd_buffer_locked == 0) {
    p.cmd_strength = s;
    p.cmd_index = c.command;
  }
  if (plr_input_blocked() != 0) {
    if (p.cmd_buffer_locked == 0 && p.reaction_mark != 0) p.cmd_buffer_locked = 1;
    return;  // the record keeps its step and window
  }
  // Only a flag: the frame hook sees it right after this call, clears it and starts the move.
  r.done = 1;
  p.attacking = 1;
}

// A button of the command's among the new presses, else the releases.
uint8_t Buttons(const PlayerWork& p, uint8_t mask) {
  // A release counts too, so a button held through the directions and let go after them completes
  // the command.
  const uint8_t pressed = uint8_t(p.pad_pressed & mask);
  return pressed != 0 ? pressed : uint8_t(p.pad_released & mask);
}

// Runs one record for one frame: step 0 waits for the first direction, step 1 for the other two,
// step 2 for a button. The four direction bits must match exactly, so 0xC000 does not pass for
// 0x8000.
void Recognise(PlayerWork& p, C9Recogniser& r, const C9Command& c) {
  const uint16_t dir = p.pad_held_rel & kDirections;
  switch (r.step) {
    case 0:
      if (dir != c.entries[0]) return Reset(r);
      r.step = 1;
      r.position = 1;
      r.window = Window(p);
      return;
    case 1: {
      // Counted before the input is looked at, so a window of 8 accepts the next input in the 7
      // frames after the one that drew it.
      if (--r.window <= 0) return Reset(r);
      // Position 3 is met here when Trigger returned early in the frame of the last direction: the
      // step is still 1. The test keeps the index inside entries, and the record then just runs
      // out its window.
      if (r.position > 2 || dir != c.entries[r.position]) return;  // only the window is spent
      ++r.position;
      if (r.position == 3) {
        // The buttons in the frame of the last direction: no new window.
        if (const uint8_t b = Buttons(p, c.buttons)) {
          Trigger(p, r, c, b);
          return;
        }
        r.step = 2;
      }
      // Each direction accepted draws a fresh window, the last one too, for the wait for a button.
      r.window = Window(p);
      return;
    }
    default:
      if (--r.window <= 0) return Reset(r);
      if (const uint8_t b = Buttons(p, c.buttons)) Trigger(p, r, c, b);
      return;
  }
}

// Shared by the direct start in the frame hook and the buffered start in the command check.
// Clearing routine2 and routine3 makes the move begin at its first case.
void MoveStart(PlayerWork& p, uint8_t command, uint8_t strength) {
  c9_area(p).c9_command = command;
  p.work.routine1 = 6;
  p.attack_strength = strength;
  p.work.routine2 = p.work.routine3 = 0;
  cpu_level_event();
  ++round_state.attack_tries;
}

// ---- Attacks ----

void Plain(PlayerWork& p) {
  if (p.work.routine2 == 0) {
    p.work.routine2 = 1;
    return anim_set(uint8_t(c9_area(p).c9_attack_group), p.attack_seq);
  }
  if (Closing(p)) return plr_frame_select();
  anim_step();
}

void Throw(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      return anim_set(uint8_t(c9_area(p).c9_attack_group), p.attack_seq);
    case 1:
      if (Mark(p) != 0) {
        // The hit takes the facing opposite to the thrower's, the same one the thrower turns to
        // when the animation closes. Moving on to routine2 2 keeps it to one hit.
        plr_hit_apply_set(0, w.facing ^ 1, kThrowDamage);
        w.routine2 = 2;
      }
      return anim_step();
    default:
      if (!Closing(p)) return anim_step();
      // The turn waits for the end of the animation, and facing_to_opp follows so that both agree
      // before the player goes back to the common states.
      w.facing ^= 1;
      w.frame_changed = 1;
      p.facing_to_opp = w.facing;
      return plr_frame();
  }
}

// ---- Command moves ----

void ShotMove(PlayerWork& p) {
  WorkRecord& w = p.work;
  C9Area& a = c9_area(p);
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      return anim_set(kC9ShotMove, a.c9_command == 2 ? 1 : 0);
    case 1:
      if (Closing(p)) {
        // Set before the shot is tried, so each move fires once at most, even when no shot could
        // be had.
        w.routine2 = 2;
        if (WorkRecord* s = fgt_shot_fire(p, kShotC9)) {
          s->variant = int8_t(a.c9_command);  // nonzero: the lower shot
          Sound(p, kSndShot);
          snd_request_if_enabled(&w, kSndShotExtra, p.side);
        }
        // The recovery is the same with or without a shot.
        w.timer16 = kRecovery[a.c9_command == 2 ? 1 : 0];
      }
      return anim_step();
    default:
      // Counted before the test: 38 gives 37 more animation steps and ends the move on the 38th
      // call.
      if (--w.timer16 == 0) return plr_frame();
      return anim_step();
  }
}

void Rise(PlayerWork& p) {
  WorkRecord& w = p.work;
  C9Area& a = c9_area(p);
  const uint8_t s = Strength(p);
  if (w.routine2 == 0) {
    w.routine2 = 1;
    Sound(p, kSndShot);
    // Counts down to 0 on the first airborne step, which plays the sound; after that it is
    // negative and stays silent.
    a.c9_rise_sound = 1;
    a.c9_rise_vx = kRiseVx[s], a.c9_rise_ax = kRiseAx;
    a.c9_rise_vy = kRiseVy[s], a.c9_rise_ay = kRiseAy;
    return anim_set(kC9Rise, s);
  }
  if (w.routine2 != 1) return plr_frame();
  switch (w.routine3) {
    case 0:
      if (Mark(p) == 0) {
        w.routine3 = 1;
        p.air_state = 1;
      }
      return anim_step();
    case 1:
      if (a.c9_rise_vx < 0) {  // its whole pixels turned negative
        w.routine3 = 2;
        return anim_step();
      }
      // 8.8 times 256 gives the 16.16 of the position: 0x500 becomes 0x50000, five pixels. The
      // position moves before the speed changes.
      w.y += int32_t(a.c9_rise_vy) * 256;
      a.c9_rise_vy = int16_t(a.c9_rise_vy + a.c9_rise_ay);
      w.x += int32_t(Ahead(p, a.c9_rise_vx)) * 256;
      a.c9_rise_vx = int16_t(a.c9_rise_vx + a.c9_rise_ax);
      if (--a.c9_rise_sound == 0) Sound(p, kSndRise);
      return anim_step();
    case 2:
      w.y += int32_t(a.c9_rise_vy) * 256;
      a.c9_rise_vy = int16_t(a.c9_rise_vy + a.c9_rise_ay);
      // The ground is looked for only once the speed is downward, so the punch can't land while it
      // still rises.
      if (a.c9_rise_vy < 0 && plr_land_check() != 0) {
        w.routine3 = 3;
        p.air_state = 0;
        Sound(p, kSndLand);
        return anim_step();
      }
      // The animation stops on a frame with a mark and holds it until the landing steps past it.
      if (Mark(p) == 0) anim_step();
      return;
    default:
      if (!Closing(p)) return anim_step();
      w.routine3 = 0;
      w.routine2 = 2;
      return;
  }
}

void Leap(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0: {
      w.routine2 = 1;
      const int16_t* m = kLeap[Strength(p)];
      w.vx = Ahead(p, m[0]), w.ax = m[1], w.vy = m[2], w.ay = m[3];
      anim_set(kC9Leap, Strength(p));
      return Sound(p, kSndShot);
    }
    case 1:
      if (Mark(p) == 0) {
        w.routine2 = 2;
        p.air_state = 1;
      }
      return anim_step();
    case 2:
      obj_move_accel();
      // Tested after the move, so the fall takes over in the frame the upward speed turns
      // negative. It starts from y speed 0 and drops the strength's forward speed for a single
      // slow one.
      if (w.vy >= 0) return anim_step();
      w.routine2 = 3;
      w.vx = Ahead(p, kLeapFallVx);
      w.ax = w.vy = 0;
      w.ay = kLeapFallAy;
      return anim_set(kC9Leap, kLeapFallSeq);
    case 3:
      obj_move_accel();
      if (plr_land_check() != 0) {
        w.routine2 = 4;
        p.air_state = 0;
        Sound(p, kSndLand);
        return anim_step();
      }
      // A nonzero frame_attr holds the picture until the landing.
      if (w.frame_attr == 0) anim_step();
      return;
    case 4:
      if (Closing(p)) {
        w.routine2 = 5;
        return;
      }
      return anim_step();
    default: return plr_frame();
  }
}

}  // namespace

// ---- Slot routines ----

void fgt_c9_frame_hook() {
  PlayerWork& p = Me();
  fgt_frame_marks();
  // The lock lasts one pass over the commands; cmd_index and cmd_strength are left for the command
  // check.
  p.cmd_buffer_locked = 0;
  if (p.pose_done != 0) return;
  C9Area& a = c9_area(p);
  for (const C9Command& c : kC9Commands) {
    C9Recogniser& r = a.c9_cmd[c.command];
    r.no_shot = c.no_shot ? 1 : 0;
    Recognise(p, r, c);
    if (r.done == 0) continue;
    // Step and window are kept, so the record goes on from there next frame. The commands after
    // this one in the table are not run in this frame.
    r.done = 0;
    return MoveStart(p, c.command, CommandStrength(a, c.command));
  }
}

// Starts the command that Trigger buffered, if reaction_mark is set. An index above 3 is no
// command of this character.
uint8_t fgt_c9_command_check() {
  PlayerWork& p = Me();
  if (p.reaction_mark == 0 || p.cmd_index > 3) return 0;
  // Only the shots wait for the shot to end and for the player to be free.
  if ((p.cmd_index & 1) == 0 && (p.shot.get() != nullptr || plr_input_blocked() != 0)) return 0;
  MoveStart(p, p.cmd_index, p.cmd_strength);
  return 1;
}

uint8_t fgt_c9_stand_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  C9Area& a = c9_area(p);
  p.attack_kind = 0;
  ++round_state.attack_tries;
  p.attack_seq = p.attack_strength;
  if (p.attack_is_kick != 0) {
    a.c9_attack_group = kC9StandKick;
    snd_attack_swing(p.attack_seq);
    return 1;
  }
  a.c9_attack_group = kC9StandPunch;
  // A throw needs a medium or strong punch and a held direction. Adding 2 turns strengths 1 and 2
  // into sequences 3 and 4, by which the attack state tells a throw from a punch.
  if (p.attack_seq != 0 && (p.pad_held & kThrowDirections) != 0 && plr_throw_check(0) != 0) {
    p.attack_seq = uint8_t(p.attack_seq + 2);
    // The player first faces away from the held direction; the turn at the end of Throw brings it
    // round to that side.
    p.work.facing = (p.pad_held & kMinusX) != 0 ? 1 : 0;
    Sound(p, kSndThrow);
    return 1;
  }
  snd_attack_swing(p.attack_seq);
  return 1;
}

uint8_t fgt_c9_crouch_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  // The attack kind stays as it was: the attack state plays it plain.
  c9_area(p).c9_attack_group = p.attack_is_kick != 0 ? kC9CrouchKick : kC9CrouchPunch;
  ++round_state.attack_tries;
  p.attack_seq = p.attack_strength;
  snd_attack_swing(p.attack_seq);
  return 1;
}

int8_t fgt_c9_air_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  ++round_state.attack_tries;
  p.attack_seq = p.attack_strength;
  snd_attack_swing(p.attack_seq);
  // Added after the swing sound, which goes by the plain strength. A jump with x speed uses
  // sequences 3 to 5, a straight one 0 to 2.
  if (p.work.vx != 0) p.attack_seq = uint8_t(p.attack_seq + 3);
  anim_set(kC9Air, p.attack_seq);
  return 1;
}

void fgt_c9_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // Hit stop freezes the whole state: neither the animation nor the routine steps advance.
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  if (p.attack_kind > 1) return fgt_bad_state("attack kind", p.attack_kind);
  if (p.attack_kind == 0 && p.attack_is_kick == 0 && (p.attack_seq == 3 || p.attack_seq == 4)) return Throw(p);
  Plain(p);
}

void fgt_c9_command_move_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  switch (c9_area(p).c9_command) {
    case 0:
    case 2: return ShotMove(p);
    case 1: return Rise(p);
    case 3: return Leap(p);
    default: return fgt_bad_state("command move", c9_area(p).c9_command);
  }
}

void fgt_c9_victory_run() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  C9Area& a = c9_area(p);
  if (w.routine3 != 0) return anim_step();
  if (game_state.slow_frames != 0) return;
  // Once the slow frames are over, one more frame passes before the pose starts. The flag is
  // cleared again for the next victory.
  if (a.c9_victory_wait == 0) {
    a.c9_victory_wait = 1;
    return;
  }
  w.routine3 = 1;
  a.c9_victory_wait = 0;
  p.pose_done = 1;
  w.facing = p.facing_to_opp;
  round_state.win_pose = 1;
  // The first mask is taken before any round is won, as the pose reads it.
  const uint16_t mask = p.round_wins == 0 ? kPoseNoWin : kPoseOtherwise;
  if (uint16_t(mask << (rand8() & 31)) != 0) {
    Sound(p, kSndPose);
    return anim_set(kC9Victory, 1);
  }
  anim_set(kC9Victory, 0);
}

// ---- The shot ----
namespace {

template <int V>
void ShotStart() {
  WorkRecord& w = *cur_shot();
  const C9Data& d = c9_data(V);
  fgt_shot_start_at(kShotAhead, kShotUp, *d.shot_boxes, d.shot_steps);
  const PlayerWork* owner = AsPlayer(w.owner.get());
  // Colour 0 players get a shot palette by side, 3 or 18; other colours keep the shot's own.
  if (owner != nullptr && owner->colour == 0) {
    w.palette_override = 1;
    w.palette = kShotPalettes[owner->side & 1];
  }
  if (w.variant != 0) {
    // Sequences 3 to 5 are the lower shot's, so kind 1 plays 4; a kind above 2 is taken as 2. This
    // has to follow the common start, which places the shot that is lowered here.
    fgt_shot_anim_set(uint8_t((w.kind < 3 ? w.kind : 2) + 3));
    w.set_y_int(w.y_int() - kLowerBy);
  }
}
void ShotFly() { fgt_shot_fly(kShotSparkC9); }
template <int V>
constexpr ShotForm kShot = {ShotStart<V>, ShotFly};

}  // namespace

void fgt_a9_shot_dispatch() { fgt_shot_dispatch(kShot<kVersionAspen>); }
void fgt_d9_shot_dispatch() { fgt_shot_dispatch(kShot<kVersionDamson>); }

// ---- Inits, tables and dispatchers ----
namespace {

template <int V>
void Init() {
  fgt_character_init(fgt_c9_table(V), fgt_init_words(9, V));
  // NORMAL matches neither test and leaves the shot word alone.
  if (V == kVersionAspen) fgt_shot_word_set(kShotC9, fgt_a9_shot_dispatch);
  if (V == kVersionDamson) fgt_shot_word_set(kShotC9, fgt_d9_shot_dispatch);
  fgt_init_tail();
}

template <int V>
CharacterTable MakeTable() {
  const C9Data& d = c9_data(V);
  if constexpr (V == kVersionNormal) return fgt_normal_table_of(&kC9ThrowBox[0][0], d.anim_table, d.body, d.body, Init<V>);
  return fgt_table_make({Init<V>, fgt_c9_stand_attack_check, fgt_c9_crouch_attack_check, fgt_c9_air_attack_check,
                         fgt_c9_command_check, fgt_c9_frame_hook, fgt_c9_command_move_run, fgt_c9_attack_run,
                         fgt_c9_victory_run, &kC9ThrowBox[0][0], d.anim_table, d.body, d.shot_anims});
}

}  // namespace

void fgt_n9_init() { Init<0>(); }
void fgt_a9_init() { Init<1>(); }
void fgt_d9_init() { Init<2>(); }

const CharacterTable& fgt_c9_table(int32_t version) {
  static const CharacterTable tables[3] = {MakeTable<0>(), MakeTable<1>(), MakeTable<2>()};
  // The unsigned cast sends negative versions to the last table as well: -1 becomes a huge number
  // and picks index 2.
  return tables[uint32_t(version) < 3u ? uint32_t(version) : 2u];
}

void fgt_c9_victory_run_v() { fgt_victory_or_done_v(fgt_c9_victory_run); }

// The victory goes through the version dispatcher, but the shot is DAMSON's whatever the version.
const CpuFighterMoves kFighterMoves9 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        fgt_c9_victory_run_v, fgt_d9_shot_dispatch};

// Points the current side's effect animation slot at DAMSON's shot animations.
void fgt_c9_cpu_tables_set() {
  SideRoutineSlots& s = side_routine_slots()[Me().side & 1];
  const C9Data& d = c9_data(kVersionDamson);
  s.slots[kSlotEffectAnimations] = d.shot_anims;
}
