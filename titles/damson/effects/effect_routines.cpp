// The effect family's dispatch and its screen-side members: signs and the
// wrecked-object digits, particles and their bursts, view shakes, the bonus
// token and the round-end tallies.
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/effects/effect_routines.h"

#include <array>

#include "portlayer/port_math.h"
#include "shell/system/debug_print.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

// The one instance shared by the whole family. Its burst block must be filled in before
// eff_burst_spawn is called, because a count left at 0 asks for particles until the pool is empty.
EffectState effect_state;

namespace eff {

void End() { eff_free(Current()); }

// Frees the current work, so a step that calls this must return at once and not touch the work
// again.
void BadSelector(uint32_t selector) {
  WorkRecord* w = Current();
  DebugPrint("damson: effect routine %d meets selector %u outside its table; the work is freed\n", int(w->routine_no),
             unsigned(selector));
  ++effect_state.bad_selectors;
  End();
}

// Works on the record it is given, not on the current one, and takes the release function from the
// caller so that it isn't tied to one pool. The message reads routine_no, so it has to be printed
// before the release.
void BadRoutine(WorkRecord* w, const char* table, uint32_t value, void (*release)(WorkRecord*)) {
  DebugPrint("damson: %s byte %u of a work of routine %d is outside its table; the work is freed\n", table,
             unsigned(value), int(w->routine_no));
  ++effect_state.bad_selectors;
  release(w);
}

// Assigning a blank record clears whatever the slot's last user left behind, so the fields below
// must be set after it. Position, kind and private data are left to the caller, who must also
// expect null when no slot is free.
WorkRecord* Spawn(uint8_t routine) {
  WorkRecord* w = eff_alloc();
  if (w == nullptr) return nullptr;
  *w = WorkRecord{};
  w->active = 1;
  w->routine_no = routine;
  w->sprite_bank = kEffBank;
  w->draw_kind = kDrawEffect;
  return w;
}

uint32_t FrameCount() { return flow_state.frame_count; }

}  // namespace eff

using namespace eff;

namespace {

// ---- Routine 22: signs and the wrecked-object digits --------------------------------------

constexpr int16_t kSignPalette = 28;
constexpr int16_t kRestartSignPalette = 24;
constexpr int16_t kDigitPalette = 29;
constexpr int16_t kDigitFlashPalette = 7;
constexpr uint8_t kSignLayer = 3;
constexpr int16_t kDigitX[2][2] = {{304, 336}, {568, 600}};  // side, tens then units
constexpr int16_t kDigitY = 164;
constexpr uint8_t kFlashFrames = 60;

void SetPalette(WorkRecord* w, int16_t palette) {
  w->palette_override = 1;
  w->palette = palette;
}

void SignSetup() {
  WorkRecord* w = Current();
  w->layer = kSignLayer;
  SetPalette(w, kSignPalette);
  // Kinds 0 and 1 both come here, and the low bit chooses between two neighbouring animations.
  SetAnim(w, Anim::kSign0 + (w->kind & 1));
  w->routine0 = 1;
}
void SignRun() { anim_step_linked(Current()); }

// A sign's two states, then the draw.
template <Step kSetup, Step kRun>
void SignStates() {
  static constexpr Step kStates[] = {kSetup, kRun};
  WorkRecord* w = Current();
  Dispatch(kStates, w->routine0);
  // The dispatch can free the work when routine0 is outside the two states, so the draw has to ask
  // first. Setup is followed by a draw too, so the sign shows from its first run.
  if (Alive(w)) obj_cull_draw(w);
}

void RestartSignSetup() {
  WorkRecord* w = Current();
  w->layer = kSignLayer;
  SetPalette(w, kRestartSignPalette);
  SetAnim(w, Anim::kRestartSign);
  // Drops a request raised before this sign existed, which would otherwise restart the animation
  // on the next run.
  effect_state.sign_restart = 0;
  w->routine0 = 1;
}
void RestartSignRun() {
  WorkRecord* w = Current();
  if (effect_state.sign_restart != 0) {
    // Clearing the flag makes each request restart the sign once; left set, it would hold the
    // animation at its start.
    effect_state.sign_restart = 0;
    SetAnim(w, Anim::kRestartSign);
  }
  anim_step_linked(w);
}

// Sub-type bit 1 the side, bit 0 units (else tens).
void DigitCounter() {
  WorkRecord* w = Current();
  // Variant 2 is the tens digit of side 1, and variant 3 its units digit.
  const int side = w->variant >> 1 & 1, units = w->variant & 1;
  const uint8_t count = effect_state.wreck_count[side];
  // A count of 47 gives 4 and 7. A count of 123 gives 2 and 3, as the hundreds are cut off by the
  // second % 10.
  const Anim digit = Anim::kDigit0 + (units != 0 ? count % 10 : count / 10 % 10);
  if (w->routine0 == 0) {
    w->layer = kSignLayer;
    w->sprite_bank = kEffBank;
    SetPalette(w, kDigitPalette);
    // Every digit work clears both sides' counters in its setup, so objects counted before the
    // last digit has been set up are lost from the display.
    effect_state.wreck_count[0] = effect_state.wreck_count[1] = 0;
    effect_state.wreck_flash[0] = effect_state.wreck_flash[1] = 0;
    PlaceAt(w, kDigitX[side][units], kDigitY);
    SetAnim(w, Anim::kDigit0);
    w->routine0 = 1;
    return;
  }
  SetPalette(w, kDigitPalette);
  if (effect_state.wreck_flash[side] != 0) {
    // Both digits flash; the units digit counts the frames.
    if (units != 0) --effect_state.wreck_flash[side];
    // Bit 1 of the frame count changes every two frames, giving two frames of flash palette and
    // two of the normal one. Writing palette alone is enough because SetPalette has just set the
    // override.
    if ((FrameCount() & 2) == 0) w->palette = kDigitFlashPalette;
  }
  SetAnim(w, digit);
  const uint32_t odd = FrameCount() & 1;
  // While the round runs, side 0 is drawn on even frames and side 1 on odd ones; once it is over,
  // both are drawn every frame.
  if (round_state.round_over != 0 || odd == uint32_t(side)) obj_cull_draw(w);
}

void PlainAnimation() {
  WorkRecord* w = Current();
  if (w->routine0 == 0) {
    SetAnim(w, Anim::kPlain);
    w->routine0 = 1;
  } else {
    anim_step_linked(w);
  }
  obj_cull_draw(w);
}

// ---- Routine 26: particles -----------------------------------------------------------------

struct TimerPair {
  uint8_t b, a;
};
// The index is a random byte masked with 15, so the table must keep sixteen entries. The smallest
// b is 10, so the countdown in ParticleRun never starts from 0.
constexpr std::array<TimerPair, 16> kParticleTimers = {{{40, 3},  {20, 5}, {17, 2},  {69, 8}, {22, 7}, {25, 2},
                                                       {10, 3},  {50, 5}, {43, 6},  {13, 13}, {40, 6}, {11, 7},
                                                       {13, 3},  {35, 6}, {23, 4},  {36, 17}}};
constexpr std::array<int16_t, 16> kParticleOffsets = {-4, 2, -3, -2, 3, 0, 2, 1, -2, 2, 4, 2, 2, -2, -2, -1};
struct Motion {
  int16_t speed_x, accel_x, speed_y, accel_y;
};
// The first index is the motion set and the second a random pick of eight. Every accel_x is 0, so
// sideways speed stays constant, and its size grows with the set: up to 64, then 352, then 816.
constexpr Motion kMotionSets[3][8] = {
    {{32, 0, 560, 88}, {-50, 0, 384, 72}, {64, 0, 384, 96}, {-49, 0, 400, 16},
     {37, 0, 400, 88}, {-16, 0, 512, 72}, {34, 0, 528, 80}, {-18, 0, 704, 80}},
    {{256, 0, 1024, 98}, {272, 0, 1344, 83}, {-352, 0, 816, 66}, {-288, 0, 304, 83},
     {288, 0, 1024, 69}, {288, 0, 1328, 99}, {-277, 0, 832, 83}, {-304, 0, 1328, 67}},
    {{547, 0, 1536, 82}, {-352, 0, 1152, 64}, {387, 0, 1152, 64}, {-448, 0, 1536, 69},
     {547, 0, 1536, 84}, {-816, 0, 1152, 80}, {323, 0, 1152, 64}, {-560, 0, 1536, 100}},
};
// A particle's private bytes: variant, animation set, motion set.
constexpr int kPartVariant = 0, kPartAnimSet = 1, kPartMotionSet = 2;
constexpr int kAnimSets = 3;

// Random bytes are drawn in a fixed order: timers, x offset, y offset, motion, and the table pick
// for variant -1. Reordering them would give the same random sequence a different looking burst.
void ParticleSetup() {
  WorkRecord* w = Current();
  const TimerPair t = kParticleTimers[rand8() & 15];
  w->timer_b = t.b;
  w->timer_a = t.a;
  w->set_x_int(w->x_int() + kParticleOffsets[rand8() & 15]);
  w->set_y_int(w->y_int() + kParticleOffsets[rand8() & 15]);
  const uint8_t motion_set = w->private_words[kPartMotionSet];
  const uint8_t anim_set = w->private_words[kPartAnimSet];
  // Both sets are checked before either is used as an index. BadSelector has freed the work by the
  // time it returns, so setup must stop here.
  if (motion_set >= 3 || anim_set >= kAnimSets) {
    BadSelector(motion_set >= 3 ? motion_set : anim_set);
    return;
  }
  const Motion& m = kMotionSets[motion_set][rand8() & 7];
  w->vx = m.speed_x, w->ax = m.accel_x, w->vy = m.speed_y, w->ay = m.accel_y;
  // The burst stores -1 as the byte 255, and the cast back to int8_t restores the sign that the
  // test for a random table needs.
  const int8_t variant = int8_t(w->private_words[kPartVariant]);
  int table = variant == 1 ? 1 : 0;
  if (variant == -1) table = rand8() & 1;
  // Each table holds three animations, so table 1 with set 2 is entry 3 * 1 + 2 = 5.
  SetAnim(w, Anim::kParticle + 3 * table + anim_set);
  w->routine0 = 1;
}

// timer_b is the lifetime and timer_a the part of it drawn without gaps. With the pair {40, 3} the
// particle is drawn on runs 1 to 3, then only when timer_b is even, so it flickers until run 40
// moves it to state 2.
void ParticleRun() {
  WorkRecord* w = Current();
  obj_move_accel_at(w);
  if (--w->timer_b == 0) w->routine0 = 2;
  anim_step_linked(w);
  if (w->timer_a != 0) {
    --w->timer_a;
    obj_cull_draw(w);
  } else if ((w->timer_b & 1) == 0) {
    obj_cull_draw(w);
  }
}

// ---- Routine 50: view shakes -----------------------------------------------------------------

struct ShakeStep {
  int16_t dx, dy, frames;  // frames < 0: the last step
};
constexpr int16_t kLast = -1;
// The steps are changes, not positions. Scripts 0 and 1 add up to zero on both axes and bring the
// view back, while scripts 2 to 6 leave dy changed by 2, 1, -1, -2 and -3.
constexpr ShakeStep kShake0[] = {{1, 1, 2}, {1, 1, 3}, {0, -2, 4}, {-1, 1, 5}, {-1, -1, kLast}};
constexpr ShakeStep kShake1[] = {{-1, 1, 2}, {-1, 1, 3}, {0, -2, 4}, {1, 1, 5}, {1, -1, kLast}};
constexpr ShakeStep kShake2[] = {{0, 1, 4}, {0, 1, 4}, {0, 1, 4}, {0, -1, kLast}};
constexpr ShakeStep kShake3[] = {{0, 1, 4}, {0, 1, 4}, {0, -1, kLast}};
constexpr ShakeStep kShake4[] = {{0, -1, kLast}};
constexpr ShakeStep kShake5[] = {{0, -1, 4}, {0, -1, kLast}};
constexpr ShakeStep kShake6[] = {{0, -1, 4}, {0, -1, 4}, {0, -1, kLast}};
constexpr const ShakeStep* kShakeScripts[] = {kShake0, kShake1, kShake2, kShake3, kShake4, kShake5, kShake6};
// The shake's private half-word: its script position.
constexpr int kShakeAt = 0;

// Applies the step at the work's position; false when it was the last.
bool ShakeStepApply(WorkRecord* w) {
  // Nothing is checked here: the caller must have tested kind against the script list, and the
  // position stays in range because the last step ends the run state.
  const ShakeStep& s = kShakeScripts[w->kind][Half(w, kShakeAt)];
  // Adding to the shared offsets, where an assignment would overwrite them, lets two shakes that
  // overlap both take effect.
  effect_state.shake_x = int16_t(effect_state.shake_x + s.dx);
  effect_state.shake_y = int16_t(effect_state.shake_y + s.dy);
  if (s.frames < 0) return false;
  w->timer_a = uint8_t(s.frames);
  return true;
}

void ShakeSetup() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  if (effect_state.shake_off != 0) {
    End();
    return;
  }
  if (w->kind >= std::size(kShakeScripts)) {
    BadSelector(w->kind);
    return;
  }
  SetHalf(w, kShakeAt, 0);
  // Script 4 has a single step that is also its last, so that shake goes straight to state 2
  // without ever reaching ShakeRun.
  if (!ShakeStepApply(w)) w->routine0 = 2;
}

void ShakeRun() {
  WorkRecord* w = Current();
  if (w->kind >= std::size(kShakeScripts)) {
    BadSelector(w->kind);
    return;
  }
  // A step with 2 frames is applied, waits through one run and gives way to the next step on the
  // second run. The test for 0 first keeps the byte from wrapping to 255.
  if (w->timer_a != 0 && --w->timer_a != 0) return;
  SetHalf(w, kShakeAt, Half(w, kShakeAt) + 1);
  if (!ShakeStepApply(w)) w->routine0 = 2;
}

// ---- Routine 63: the bonus token -----------------------------------------------------------------

constexpr int16_t kTokenX = 192, kTokenY = 144;
constexpr int16_t kTokenTargetX[2] = {128, 328};
constexpr int16_t kTokenTargetY = 224;
constexpr int16_t kTokenArrivedY = 202;
constexpr int32_t kTokenStep = 48;
constexpr int32_t kTokenBonus = 11;
constexpr int kTokenTargetAtX = 0, kTokenTargetAtY = 4;

// The target is kept in whole coordinates and brought to the scale of x and y by Fixed. The angle
// is worked out again on every call from where the work now stands.
void MoveTowardTarget(WorkRecord* w) {
  const int32_t tx = Fixed(Word(w, kTokenTargetAtX)), ty = Fixed(Word(w, kTokenTargetAtY));
  const int32_t angle = math_ratan2(ty - w->y, tx - w->x);
  w->x += math_rsin(angle) * kTokenStep;
  w->y += math_rcos(angle) * kTokenStep;
}

void TokenSetup() {
  WorkRecord* w = Current();
  PlaceAt(w, kTokenX, kTokenY);
  SetAnim(w, Anim::kToken);
  w->routine0 = 1;
}
void TokenWait() {
  Current()->timer_b = 40;
  Current()->routine1 = 1;
}
// The token rests for 40 runs from the value set in TokenWait; the 40th stores the target and
// already makes the first move.
void TokenAim() {
  WorkRecord* w = Current();
  if (--w->timer_b != 0) return;
  w->timer_b = 6;
  SetWord(w, kTokenTargetAtX, kTokenTargetX[w->kind != 0 ? 1 : 0]);
  SetWord(w, kTokenTargetAtY, kTokenTargetY);
  MoveTowardTarget(w);
  w->routine1 = 2;
}
void TokenFly() {
  WorkRecord* w = Current();
  MoveTowardTarget(w);
  // Arrival is judged by y alone. The token starts at 144 and counts as arrived once past 202,
  // short of the target's 224, so the fixed step length never has to land exactly on the target.
  if (w->y_int() <= kTokenArrivedY) return;
  score_bonus_add(kTokenBonus, w->kind & 0x7F);
  ++effect_state.step_done;
  effect_state.token_flag = 1;
  w->routine0 = 2;
}
// The run entry: a sub-state table, the work drawn after each.
void TokenRun() {
  static constexpr Step kSubStates[] = {TokenWait, TokenAim, TokenFly};
  WorkRecord* w = Current();
  RunSubStates(kSubStates);
  // A sub-state byte outside the table gets the work freed, so it is drawn only if it is still
  // alive.
  if (Alive(w)) obj_cull_draw(w);
}

// ---- Routine 64: the round-end tallies -----------------------------------------------------------

constexpr int16_t kNoTimeBonusStage = 13;
constexpr int32_t kTimeBonus = 4;
constexpr int32_t kTallyStep = 1;
constexpr int32_t kTallySound = 36;
constexpr int32_t kTallyUnit = 100;
// The bonus tally's private half-words: each side's finished marker.
constexpr int kFinishedAt[2] = {0, 2};

bool SideActive(int side) { return player_works[side].work.active != 0; }

// Ends the tally's run state and raises step_done together, so the round flow's byte is set in the
// same call that finishes the counting.
void TallyDone() {
  Current()->routine0 = 2;
  effect_state.step_done = 1;
}

void TimeTallySetup() {
  WorkRecord* w = Current();
  w->timer_b = 10;
  w->routine0 = 1;
  // This has to follow the assignment of state 1, because TallyDone replaces it with state 2 to
  // skip the countdown on this stage.
  if (stage_state.stage == kNoTimeBonusStage) TallyDone();
}
void TimeTallyRun() {
  WorkRecord* w = Current();
  // One clock unit is paid out every 10 runs. A clock of 3 takes 30 runs and gives each active
  // side three bonuses of 4.
  if (--w->timer_b == 0) {
    w->timer_b = 10;
    if (round_state.clock > 0) {
      --round_state.clock;
      hud_count_set_digits();
      for (int side = 0; side < 2; ++side) {
        if (SideActive(side)) score_bonus_add(kTimeBonus, side);
      }
      snd_request_fwd(w, kTallySound, 0);
    }
  }
  // Tested on every run, not just when the timer expires, so a clock that is already 0 finishes
  // the tally on its first run.
  if (round_state.clock == 0) TallyDone();
}

void BonusTallySetup() {
  WorkRecord* w = Current();
  for (int side = 0; side < 2; ++side) {
    // A side that isn't playing starts out finished; otherwise the test for both markers in
    // BonusTallyRun could not pass in a one-player game.
    SetHalf(w, kFinishedAt[side], SideActive(side) ? 0 : 1);
    // The countdown works on this copy, so bonus_points keeps its value through the tally.
    player_works[side].tally = player_works[side].bonus_points;
  }
  w->routine0 = 1;
}
// Each unfinished side pays up to two units of 100 per run. A tally of 250 pays twice in the first
// run, leaving 50; the second run goes below zero, pays nothing and marks the side finished.
void BonusTallyRun() {
  WorkRecord* w = Current();
  for (int side = 0; side < 2; ++side) {
    if (!SideActive(side) || Half(w, kFinishedAt[side]) != 0) continue;
    PlayerWork& p = player_works[side];
    // A remainder under 100 is dropped, not paid.
    for (int n = 0; n < 2; ++n) {
      const int32_t left = int32_t(p.tally) - kTallyUnit;
      // Stored before the sign test, so a finished side is left with a wrapped, very large tally.
      // The finished marker keeps it from being read here again.
      p.tally = uint32_t(left);
      if (left < 0) {
        SetHalf(w, kFinishedAt[side], 1);
        break;
      }
      score_add(kTallyStep, p.side);
    }
  }
  // The sound follows the frame count and not the payments, so it is requested on every fourth
  // frame while the tally runs.
  if ((FrameCount() & 3) == 0) snd_request_fwd(w, kTallySound, 0);
  if (Half(w, kFinishedAt[0]) != 0 && Half(w, kFinishedAt[1]) != 0) TallyDone();
}

void TimeTally() { RunStates(TimeTallySetup, TimeTallyRun); }
void BonusTally() { RunStates(BonusTallySetup, BonusTallyRun); }

}  // namespace

void eff_routine22_run() {
  // Indexed by kind: 0 and 1 are the plain signs, 2 the sign that restarts on its flag, 3 a
  // counter digit and 4 a simple looping draw with no layer or palette set.
  static constexpr Step kTypes[] = {SignStates<SignSetup, SignRun>, SignStates<SignSetup, SignRun>,
                                    SignStates<RestartSignSetup, RestartSignRun>, DigitCounter, PlainAnimation};
  Dispatch(kTypes, Current()->kind);
}

void eff_routine26_run() { RunStates(ParticleSetup, ParticleRun); }

void eff_routine50_run() { RunStates(ShakeSetup, ShakeRun); }

void eff_routine63_run() { RunStates(TokenSetup, TokenRun); }

void eff_routine64_run() {
  static constexpr Step kTypes[] = {TimeTally, BonusTally};
  // The top bit of kind is masked off before the lookup, so kinds 0 and 128 both select the time
  // tally.
  Dispatch(kTypes, Current()->kind & 0x7F);
}

// Only the low bit of side is used, which keeps the index within the two counters. A new object
// during a flash sets the timer back to the full 60, so flashes do not add up.
void eff_digit_count_add(int32_t side) {
  ++effect_state.wreck_count[side & 1];
  effect_state.wreck_flash[side & 1] = kFlashFrames;
}

// Null does not mean that nothing was made: particles created before the pool ran out stay active.
// With a count of 0 the loop can end only that way, so the result is then always null.
WorkRecord* eff_burst_spawn() {
  const BurstParams& b = effect_state.burst;
  WorkRecord* last = nullptr;
  for (int n = 0; b.count == 0 || n < b.count; ++n) {
    WorkRecord* w = Spawn(kEffParticle);
    if (w == nullptr) return nullptr;
    // An x of 0 switches both coordinates to the spawn point, and the block's y is ignored.
    if (b.x != 0) {
      PlaceAt(w, b.x, b.y);
    } else {
      PlaceAt(w, effect_state.spawn_x, effect_state.spawn_y);
    }
    // These three bytes are not checked here; ParticleSetup reads them on the particle's first run
    // and frees the work if the animation or motion set is out of range.
    w->private_words[kPartVariant] = uint8_t(b.variant);
    w->private_words[kPartAnimSet] = b.anim_set;
    w->private_words[kPartMotionSet] = b.motion_set;
    last = w;
  }
  return last;
}

// Uses the same 3 * table + set formula as ParticleSetup but without its range check, so the
// caller must pass a table of 0 or 1 and a set of 0 to 2.
const LinkedFrame* eff_particle_anim(int32_t table, int32_t set) { return AnimOf(Anim::kParticle + 3 * table + set); }
