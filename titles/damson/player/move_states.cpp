/*
 * Runs the basic fighter states for the work that cur_work() points at. A run routine picks one
 * step by routine2; the step tests the possible changes in a fixed order and stops at the first
 * that succeeds, because the enter routine has by then rewritten the state and its animation. Many
 * enter routines test attack and guard themselves, so one call can pass through several states in
 * a frame. The version decides the jump table and walk speeds and adds or drops some of the tests.
 */
#include "titles/damson/player/move_states.h"

#include <cstdlib>

#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/round_over.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

// [NORMAL, ASPEN, DAMSON][character]: forward, back.
const int16_t kWalkSpeeds[3][12][2] = {
    {{-768, 512}, {-608, 416}, {-576, 480}, {-864, 640}, {-768, 512}, {-1024, 768},
     {-640, 384}, {-512, 352}, {-1024, 768}, {-640, 512}, {-896, 768}, {-1024, 768}},
    {{-768, 512}, {-608, 416}, {-576, 480}, {-864, 640}, {-816, 544}, {-1024, 768},
     {-640, 384}, {-512, 352}, {-1024, 768}, {-640, 512}, {-896, 768}, {-1152, 896}},
    {{-768, 512}, {-608, 416}, {-576, 480}, {-864, 640}, {-816, 544}, {-960, 704},
     {-640, 384}, {-512, 352}, {-1024, 768}, {-640, 512}, {-896, 768}, {-1024, 768}},
};

namespace {

constexpr int16_t kNormalJumps[12][3][4] = {
    {{-896, -5, 1792, 72}, {1024, 5, 1856, 72}, {0, 0, 1824, 72}},
    {{-832, -5, 1664, 76}, {864, 5, 1696, 76}, {0, 0, 1696, 76}},
    {{-896, -5, 2816, 144}, {920, 5, 2880, 144}, {0, 0, 2848, 144}},
    {{-896, -5, 1728, 72}, {1024, 5, 1792, 72}, {0, 0, 1760, 72}},
    {{-896, -5, 1792, 72}, {1024, 5, 1856, 72}, {0, 0, 1824, 72}},
    {{-1056, -5, 2560, 112}, {1088, 5, 2640, 112}, {0, 0, 2608, 112}},
    {{-672, -5, 1792, 88}, {704, 5, 1920, 88}, {0, 0, 1856, 88}},
    {{-576, -5, 1536, 48}, {608, 5, 1568, 48}, {0, 0, 1536, 48}},
    {{-1152, -5, 2304, 96}, {1280, 5, 2400, 96}, {0, 0, 2352, 96}},
    {{-672, -5, 1792, 88}, {704, 5, 1920, 88}, {0, 0, 1856, 88}},
    {{-768, -5, 1792, 80}, {896, 5, 1856, 80}, {0, 0, 1824, 80}},
    {{-1280, -16, 3072, 176}, {1408, 16, 3136, 176}, {0, 0, 3104, 176}},
};

// ASPEN's and DAMSON's: NORMAL's with characters 0 and 4 falling by 80.
struct JumpTables {
  // Table 1 starts as a copy of table 0, and the fall value is overwritten after the copy loop,
  // which would otherwise put 72 back. Character 0's forward row {-896, -5, 1792, 72} thus becomes
  // {-896, -5, 1792, 80}.
  int16_t t[2][12][3][4];
  constexpr JumpTables() : t() {
    for (int c = 0; c < 12; ++c) {
      for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 4; ++i) t[0][c][r][i] = t[1][c][r][i] = kNormalJumps[c][r][i];
        if (c == 0 || c == 4) t[1][c][r][3] = 80;
      }
    }
  }
};
constexpr JumpTables kJumps;

// The guard's step pairs by argument (crouching step, standing step).
constexpr uint8_t kGuardSteps[4] = {0, 0, 1, 1};
// First groups of the two guard pairs: the set routines add 0 while the guard is held and 1 while
// it is let go, which gives groups 9 and 10 standing, 11 and 12 crouching.
constexpr uint8_t kStandGuardGroup = 9, kCrouchGuardGroup = 11;
constexpr int32_t kWallJumpHeight = 103;
constexpr uint8_t kWallJumpDelay = 9, kWallJumpCrouch = 6;
constexpr int32_t kThreatNear = 224, kThreatAway = 112, kCharacter8Reach = 103;
constexpr uint8_t kCharacter8Frame = 0x71;

PlayerWork& Me() { return *AsPlayer(cur_work()); }
bool Normal(const PlayerWork& p) { return p.work.version == int8_t(kVersionNormal); }
bool Decided() { return round_state.round_result != 0; }
bool Down(const PlayerWork& p) { return (p.pad_held & kPadDown) != 0; }
bool Sideways(const PlayerWork& p) { return (p.pad_held & (kPadLeft | kPadRight)) != 0; }
bool FacingWrong(const PlayerWork& p) { return p.facing_to_opp != p.work.facing; }
// The sign bit of frame_attr marks the last frame of a sequence; Marker() reads the low byte of
// the same word.
bool LastFrame() { return cur_work()->frame_attr < 0; }
uint8_t Marker() { return uint8_t(cur_work()->frame_attr & 0xFF); }
int VersionIndex(const PlayerWork& p) { return p.work.version == 1 ? 1 : p.work.version == 2 ? 2 : 0; }

void Enter(uint8_t state, uint8_t step, uint8_t group, uint8_t sequence) {
  WorkRecord& w = *cur_work();
  w.routine1 = state;
  w.routine2 = step;
  w.routine3 = 0;
  anim_set(group, sequence);
}

void AnimKeepTimer(uint8_t group) { anim_keep_timer(group); }

// True means the check answered nonzero, even when plr_attack_enter then declines (NORMAL with
// one_in_512 set). The caller's step still ends there, with no jump or guard tried that frame.
bool StandAttack() {
  if (plr_side_attack_check() == 0) return false;
  plr_attack_enter();
  return true;
}
bool CrouchAttack() {
  if (plr_side_crouch_attack_check() == 0) return false;
  plr_attack_enter();
  return true;
}
bool Jump() {
  if (!plr_jump_wanted()) return false;
  plr_jump_enter();
  return true;
}
bool Guard(void (*enter)()) {
  if (!plr_guard_wanted()) return false;
  enter();
  return true;
}
// The round decided or the opponent behind: the pose or the turn.
bool RoundOrTurn() {
  if (Decided()) {
    plr_round_over_enter();
    return true;
  }
  if (FacingWrong(Me())) {
    plr_turn_enter();
    return true;
  }
  return false;
}
bool Fell() {
  if (plr_in_air() == 0) return false;
  plr_fall_enter();
  return true;
}

}  // namespace

// The time left is saved before anim_set and written back after it, so switching between paired
// groups does not restart the current frame. With marker 2 and 5 ticks left, going from group 2 to
// group 3 starts sequence 2 of group 3, still with 5 ticks left.
void anim_keep_timer(uint8_t group) {
  WorkRecord& w = *cur_work();
  const uint16_t left = w.frame_timer;
  anim_set(group, uint8_t(w.frame_attr & 0xFF));
  w.frame_timer = left;
}

// ---- Neutral ----

void plr_walk_step() {
  // walk_dir remembers which direction the animation was set for, so the animation restarts on a
  // change and not on each frame. Values 2 and 3 mean released and play the animation without
  // moving.
  PlayerWork& p = Me();
  if (p.work.sub_index != p.walk_dir) {
    p.walk_dir = p.work.sub_index;
    anim_set_facing(0);
  }
  anim_step();
  if (p.work.sub_index <= 1) obj_move_by_anim_table();
}

namespace {

// The held direction is refreshed first because plr_walk_step reads sub_index at the end. An
// attack comes before a jump and a jump before a guard when several are asked for in the same
// frame.
void plr_neutral_step() {
  plr_held_dir_update();
  PlayerWork& p = Me();
  if (Decided()) return plr_round_over_enter();
  if (FacingWrong(p)) return plr_turn_enter();
  if (Down(p)) return plr_crouch_enter();
  if (StandAttack() || Jump() || Guard(plr_guard_enter) || Fell()) return;
  plr_walk_step();
}

// ---- Crouch ----

void plr_crouch_step() {
  anim_step();
  PlayerWork& p = Me();
  if (Fell()) return;
  if (Decided()) return plr_round_over_enter();
  if (FacingWrong(p)) return plr_turn_enter();
  if (Down(p)) {
    if (!CrouchAttack()) Guard(plr_crouch_guard_enter);
    return;
  }
  if (StandAttack() || Jump() || Guard(plr_guard_enter)) return;
  // Standing up, unless the frame is still settling into the crouch.
  if (Marker() == 2) return;
  // Step 1 is the rise. It takes over at the same marker and remaining time, and plr_standup_step
  // goes back to step 0 the same way if down is held again, so tapping down cannot skip animation
  // time.
  p.work.routine2 = 1;
  AnimKeepTimer(3);
}

void plr_standup_step() {
  anim_step();
  PlayerWork& p = Me();
  if (Fell()) return;
  if (Decided()) return plr_round_over_enter();
  if (FacingWrong(p)) return plr_turn_enter();
  if (Down(p)) {
    if (CrouchAttack() || Guard(plr_crouch_guard_enter)) return;
    p.work.routine2 = 0;
    AnimKeepTimer(2);
    return;
  }
  if (StandAttack() || Jump() || Guard(plr_guard_enter)) return;
  if (LastFrame()) plr_frame();
}

// ---- Jump ----

void plr_jump_takeoff_step() {
  // The fighter counts as grounded until the take-off animation reaches marker 0. The speeds were
  // already stored by plr_jump_enter, but nothing moves the body before step 1.
  anim_step();
  PlayerWork& p = Me();
  if (Marker() != 0) return;
  p.work.routine2 = 1;
  p.air_state = p.air_attack = 1;
  p.landed_flag = 0;
}

// Starts a wall jump for character 5, or for character 11 outside NORMAL. The delay left by an
// earlier wall jump must run out first. The fighter must be above height 103, have sideways speed
// and hold away from the contact: right for contact 1, left for contact 2. push_side takes
// precedence over wall_contact.
bool WallJumpStart(PlayerWork& p) {
  const bool able = p.character == 5 || (p.character == 11 && !Normal(p));
  if (!able || Decided()) return false;
  if (p.wall_jump_delay != 0) {
    --p.wall_jump_delay;
    return false;
  }
  const uint8_t contact = p.push_side != 0 ? p.push_side : p.wall_contact;
  if (p.work.y_int() <= kWallJumpHeight || p.work.vx == 0 || (contact != 1 && contact != 2)) return false;
  if ((p.pad_held & (contact == 1 ? kPadRight : kPadLeft)) == 0) return false;
  // Contact 1 gives facing 0 and contact 2 gives facing 1. plr_wall_jump_step later derives the
  // leap's direction from this and then flips it.
  p.work.facing = uint8_t(contact - 1);
  p.work.routine2 = 4;
  p.wall_jump_timer = kWallJumpCrouch;
  p.work.frame_changed = 1;
  snd_request(&p.work, 47, p.side);
  anim_set(38, 0);
  return true;
}

// One frame of flight, shared by the plain jump and the air attack. Landing is tested only while
// vy is negative, so a fighter still rising near the ground does not land at once. Outside NORMAL
// a decided round or an opponent behind is acted on in the landing frame itself; NORMAL waits for
// the landing step.
void plr_jump_flight() {
  PlayerWork& p = Me();
  obj_move_accel();
  if (p.work.vy < 0 && plr_land_check() != 0) {
    p.air_attack = p.attacking = 0;
    p.work.routine2 = 2;
    p.work.set_timer(7);
    p.air_state = 0;
    snd_request(&p.work, 47, p.side);
    anim_set(5, 0);
    if (!Normal(p)) RoundOrTurn();
    return;
  }
  WallJumpStart(p);
  anim_step();
}

void plr_jump_attack_step() {
  PlayerWork& p = Me();
  // The hit pause freezes movement, animation and the landing test together, so the flight resumes
  // exactly where it stopped.
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  plr_jump_flight();
}

// An answer of 1 moves to step 3 and runs it in this same frame. Another nonzero answer resets
// both step counters and moves the body here, without a landing test or wall jump this frame.
void plr_jump_air_step() {
  PlayerWork& p = Me();
  const int8_t r = plr_side_jump_attack_check();
  if (r == 0) return plr_jump_flight();
  p.attacking = p.air_attack = 1;
  if (r == 1) {
    p.work.routine2 = 3;
    return plr_jump_attack_step();
  }
  p.work.routine2 = p.work.routine3 = 0;
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  obj_move_accel();
  anim_step();
}

// Landing recovery, counted from 7: without input the seventh call reaches 0 and returns to
// neutral. An attack, jump, guard or crouch can cut it short, and the round's end or a turn comes
// before all of them.
void plr_jump_land_step() {
  PlayerWork& p = Me();
  if (RoundOrTurn()) return;
  if (Down(p)) {
    p.work.set_timer(0);
    if (CrouchAttack() || Guard(plr_crouch_guard_enter)) return;
    return plr_crouch_enter();
  }
  if (StandAttack() || Jump() || Guard(plr_guard_enter)) return;
  p.work.set_timer(p.work.timer() - 1u);
  if (p.work.timer() == 0) plr_frame();
}

// The fighter stays in place while the timer runs from 6, then leaps on the sixth call. With
// facing 0 it gets vx 1024 and ax 5 and ends with facing 1. Returning to step 1 makes the leap an
// ordinary flight, able to attack again.
void plr_wall_jump_step() {
  PlayerWork& p = Me();
  if (--p.wall_jump_timer != 0) return;
  WorkRecord& w = p.work;
  w.routine2 = 1;
  const bool was_right = w.facing != 0;
  w.vx = was_right ? -1024 : 1024;
  w.ax = was_right ? -5 : 5;
  w.vy = 1536;
  w.ay = 72;
  p.wall_jump_delay = kWallJumpDelay;
  w.facing ^= 1;
  anim_set(39, 0);
}

// ---- Turn ----

void plr_turn_stand_step() {
  anim_step();
  PlayerWork& p = Me();
  if (Decided()) return plr_round_over_enter();
  // Pressing down during the standing turn switches to the crouched turn, step 1. The animation is
  // carried over to group 7 unless it was already on its last frame, in which case the turn ends
  // in a crouch.
  if (Down(p)) {
    p.work.routine2 = 1;
    if (CrouchAttack() || Guard(plr_crouch_guard_enter)) return;
    if (LastFrame()) return plr_frame_crouch();
    return AnimKeepTimer(7);
  }
  if (Sideways(p)) return plr_frame();
  if (StandAttack() || Jump() || Guard(plr_guard_enter)) return;
  if (LastFrame()) plr_frame();
}

void plr_turn_crouch_step() {
  anim_step();
  PlayerWork& p = Me();
  if (Decided()) return plr_round_over_enter();
  if (Down(p)) {
    if (CrouchAttack() || Guard(plr_crouch_guard_enter)) return;
    if (LastFrame()) plr_frame_crouch();
    return;
  }
  // Standing up out of the crouched turn, a wanted guard is still the
  // crouching one.
  if (StandAttack() || Jump() || Guard(plr_crouch_guard_enter)) return;
  if (LastFrame()) return plr_frame();
  p.work.routine2 = 0;
  AnimKeepTimer(6);
}

// ---- Guard ----

void plr_guard_attack_check(int i) {
  if (i == 0 ? StandAttack() : CrouchAttack()) return;
  Jump();
}

void plr_guard_stand_set(uint8_t s) {
  cur_work()->routine2 = s;
  AnimKeepTimer(uint8_t(kStandGuardGroup + s));
  plr_guard_attack_check(0);
}

void plr_guard_crouch_set(uint8_t s) {
  cur_work()->routine2 = uint8_t(s + 2);
  AnimKeepTimer(uint8_t(kCrouchGuardGroup + s));
  plr_guard_attack_check(1);
}

// The argument is 0 to take the guard up and 2 to let it go; posture picks the neighbouring entry.
// For 2 with down held, kGuardSteps[2] is 1, giving routine2 3 and group 12; standing,
// kGuardSteps[3] is 1, giving routine2 1 and group 10.
void plr_guard_choose(int a) {
  if (Down(Me())) plr_guard_crouch_set(kGuardSteps[a]);
  else plr_guard_stand_set(kGuardSteps[a + 1]);
}

void plr_guard_stand_step() {
  if (RoundOrTurn()) return;
  anim_step();
  if (!plr_guard_wanted()) return plr_guard_choose(2);
  if (Down(Me())) return plr_guard_crouch_set(0);
  plr_guard_attack_check(0);
}

// The guard being let go. Its last frame returns to neutral; a guard wanted before that takes it
// up again, and pressing down carries the release over to the crouching pair.
void plr_guard_hold_step() {
  anim_step();
  if (LastFrame()) return plr_frame();
  if (plr_guard_wanted()) return plr_guard_choose(0);
  if (Down(Me())) return plr_guard_crouch_set(1);
  plr_guard_attack_check(0);
}

void plr_guard_crouch_step() {
  // NORMAL's crouching guard looks at neither the round nor the facing.
  if (!Normal(Me()) && RoundOrTurn()) return;
  anim_step();
  if (!plr_guard_wanted()) return plr_guard_choose(2);
  if (Down(Me())) return plr_guard_attack_check(1);
  plr_guard_stand_set(0);
}

void plr_guard_crouch_hold_step() {
  anim_step();
  if (LastFrame()) return plr_frame_crouch();
  if (plr_guard_wanted()) return plr_guard_choose(0);
  if (Down(Me())) return plr_guard_attack_check(1);
  plr_guard_stand_set(1);
}

// The reported flag belongs to the template instance, so tables of equal length share it: the
// neutral, crouch and turn tables, two steps each, print one report between them.
template <size_t N>
void RunStep(const PlayerRoutine (&steps)[N], const char* what) {
  static bool reported = false;
  plr_table_run(steps, cur_work()->routine2, what, reported);
}

}  // namespace

const int16_t* plr_jump_row(int32_t table, int32_t character, int32_t row) {
  return kJumps.t[table != 0 ? 1 : 0][character % 12][row < 3 ? row : 2];
}

void plr_held_dir_update() {
  WorkRecord& w = *cur_work();
  const uint16_t held = AsPlayer(&w)->pad_held & (kPadLeft | kPadRight);
  // Left and right together match neither test and count as released. Adding 2 keeps the low bit,
  // so the last direction survives: 1 becomes 3 and 0 becomes 2.
  if (held == kPadRight) w.sub_index = 1;
  else if (held == kPadLeft) w.sub_index = 0;
  else w.sub_index |= 2;
}

bool plr_shot_threat() {
  const PlayerWork& p = Me();
  const PlayerWork* o = p.opponent.get();
  const WorkRecord* shot = o != nullptr ? o->shot.get() : nullptr;
  if (shot == nullptr || shot->active == 0) return false;
  const int32_t dx = shot->x_int() - p.work.x_int();
  if (Normal(p)) return std::abs(dx) <= kThreatNear;
  // A shot is coming when it faces towards the player's side. At dx -150 and facing right
  // (nonzero) the limit is 224 and it is a threat; facing left the limit is 112 and it is not.
  const bool coming = (shot->facing != 0 && dx < 0) || (shot->facing == 0 && dx > 0);
  return std::abs(dx) <= (coming ? kThreatNear : kThreatAway);
}

// A guard needs a threat as well as a held direction: a shot in range, or an attacking opponent
// within 224.
bool plr_guard_wanted() {
  const PlayerWork& p = Me();
  const PlayerWork* o = p.opponent.get();
  if (o == nullptr) return false;
  if (!plr_shot_threat() && !(o->attacking != 0 && p.opp_distance <= kThreatNear)) return false;
  const bool right = (p.pad_held & kPadRight) != 0, left = (p.pad_held & kPadLeft) != 0;
  if (!Normal(p) && o->character == 8 && uint8_t(o->work.frame_attr & 0xFF) == kCharacter8Frame) {
    const int32_t dx = o->work.x_int() - p.work.x_int();
    // Against this frame the usual hold-away rule is reversed: an opponent to the right and facing
    // right is guarded by holding right. Beyond 103 pixels the answer is false whatever is held.
    if (o->work.facing != 0 && dx >= 0) return dx <= kCharacter8Reach && right;
    if (o->work.facing == 0 && dx <= -1) return -dx <= kCharacter8Reach && left;
  }
  // With both directions held, a fighter facing left guards and one facing right does not.
  return p.work.facing != 0 ? left && !right : right;
}

// routine2 is set to 1 before the step or the computer's decision runs, since either may enter
// another state in this same call and its routine2 must be the one that stays.
void plr_neutral_enter() {
  PlayerWork& p = Me();
  p.work.routine2 = 1;
  p.air_state = p.attacking = p.air_attack = 0;
  p.work.offset_table = kWalkSpeeds[VersionIndex(p)][p.character % 12];
  anim_set_facing(0);
  if (p.human != 0) plr_neutral_step();
  else cpu_neutral_decide();
}

void plr_neutral_run() {
  // A computer side's step 1 is its neutral decision.
  static constexpr PlayerRoutine kSteps[] = {plr_neutral_enter, plr_neutral_step};
  static constexpr PlayerRoutine kCpuSteps[] = {plr_neutral_enter, cpu_neutral_decide};
  if (Me().human == 0) return RunStep(kCpuSteps, "the neutral step");
  RunStep(kSteps, "the neutral step");
}

void plr_crouch_run() {
  static constexpr PlayerRoutine kSteps[] = {plr_crouch_step, plr_standup_step};
  RunStep(kSteps, "the crouch step");
}

void plr_jump_run() {
  static constexpr PlayerRoutine kSteps[] = {plr_jump_takeoff_step, plr_jump_air_step, plr_jump_land_step,
                                             plr_jump_attack_step, plr_wall_jump_step};
  RunStep(kSteps, "the jump step");
}

void plr_turn_run() {
  static constexpr PlayerRoutine kSteps[] = {plr_turn_stand_step, plr_turn_crouch_step};
  RunStep(kSteps, "the turn step");
}

void plr_guard_run() {
  static constexpr PlayerRoutine kSteps[] = {plr_guard_stand_step, plr_guard_hold_step, plr_guard_crouch_step,
                                             plr_guard_crouch_hold_step};
  RunStep(kSteps, "the guard step");
}

void plr_turn_enter() {
  PlayerWork& p = Me();
  // The facing is corrected before any test. plr_frame below runs the neutral step in the same
  // call, and a facing still wrong there would lead straight back here.
  p.work.facing = p.facing_to_opp;
  p.work.frame_changed = 1;
  if (Down(p)) {
    if (CrouchAttack() || Guard(plr_crouch_guard_enter)) return;
    return Enter(3, 1, 7, 0);
  }
  if (StandAttack() || Jump() || Guard(plr_guard_enter)) return;
  if (Sideways(p)) return plr_frame();
  Enter(3, 0, 6, 0);
}

void plr_crouch_enter() {
  if (CrouchAttack() || Guard(plr_crouch_guard_enter)) return;
  Enter(1, 0, 2, 0);
}

// Chooses the row and stores the speeds at take-off, so the direction is fixed here. For a human,
// sub_index is a screen side and the XOR with facing makes it forward or back; cpu_dir is already
// relative and is converted the other way. Character 0 facing right with right held gets 1 ^ 1 =
// 0, the forward row, and vx -896 becomes 896. Released values 2 and 3 remain 2 or 3 and give the
// straight row.
void plr_jump_enter() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  w.routine1 = 2;
  w.routine2 = w.routine3 = 0;
  uint8_t direction;
  if (p.human != 0) {
    plr_held_dir_update();
    direction = uint8_t(w.sub_index ^ w.facing);
  } else {
    w.sub_index = uint8_t(p.cpu_dir ^ (w.facing != 0 ? 1 : 0));
    direction = p.cpu_dir;
  }
  const int16_t* row = plr_jump_row(Normal(p) ? 0 : 1, p.character, direction);
  const int16_t sign = w.facing != 0 ? -1 : 1;
  w.vx = int16_t(row[0] * sign);
  w.ax = int16_t(row[1] * sign);
  w.vy = row[2];
  w.ay = row[3];
  anim_set_facing(4);
}

void plr_guard_enter() { Enter(4, 0, kStandGuardGroup, 0); }
void plr_crouch_guard_enter() { Enter(4, 2, kCrouchGuardGroup, 0); }

// Enters the jump at step 1, past the take-off, with no starting speed. The air attack check
// therefore works during a fall, while the zero vx rules out a wall jump.
void plr_fall_enter() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  w.routine1 = 2;
  w.routine2 = 1;
  w.routine3 = 0;
  w.vx = w.vy = w.ax = 0;
  w.ay = 72;
  p.air_state = 1;
  anim_set(8, 0);
}
