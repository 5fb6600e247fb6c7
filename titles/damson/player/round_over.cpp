/*
 * Takes a player through the end of a round, one step a frame. plr_round_over_enter turns the
 * round's result into a pose kind and plr_round_over_set stores it with the steps cleared;
 * plr_round_over_run then picks that kind's step list, while plr_state_out picks one for a
 * knocked-out player by routine1. In both, routine2 is the index into the list, and a step moves
 * on by raising it. The steps work on cur_work(), which must be a player's work.
 */
#include "titles/damson/player/round_over.h"

#include "shell/system/debug_print.h"
#include "titles/damson/player/hit_reactions.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/move_states.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

constexpr uint8_t kWinPose = 0, kLosePose = 1, kDrawPose = 2;
constexpr uint8_t kPoseWait = 5, kKnockOutWait = 40, kLoseGroup = 30;

PlayerWork& Me() { return *AsPlayer(cur_work()); }
bool Normal(const PlayerWork& p) { return p.work.version == int8_t(kVersionNormal); }
// round_result is the winning side plus one, so side 1 wins on 2; 255 is a round without a winner.
bool Won(const PlayerWork& p) { return round_state.round_result != 255 && round_state.round_result == (p.side & 1) + 1; }

// A human side in the air falls first; its landing brings it back here
// through the neutral step.
void AirTest() {
  if (Me().human != 0 && plr_in_air() != 0) plr_fall_enter();
}

void PoseWaitSet() {
  cur_work()->set_timer(kPoseWait);
  ++cur_work()->routine2;
  AirTest();
}
void PoseWaitSetB() {
  cur_work()->set_timer(kPoseWait);
  ++cur_work()->routine2;
}
// Lowers the timer before testing it, so a wait of 5 ends on the fifth call. The fall test also
// runs on the waiting frames.
void PoseWait() {
  WorkRecord& w = *cur_work();
  w.set_timer(w.timer() - 1u);
  if (w.timer() == 0) ++w.routine2;
  AirTest();
}
// Holds until ko_effect_shown is 0, then sets the 40 frames that the next step counts down:
// PoseWait in the win list, LosePose in the other two.
void PoseWaitKnockOut() {
  WorkRecord& w = *cur_work();
  if (round_state.ko_effect_shown == 0) {
    ++w.routine2;
    w.set_timer(kKnockOutWait);
  }
  AirTest();
}
void WinPose() {
  PlayerWork& p = Me();
  const SideRoutineSlots& s = side_routine_slots()[p.side & 1];
  if (const pf::RoutineRef<SlotHook> r = slot_routine<SlotHook>(s, kSlotRoundOverPose)) r();
}
void LosePose() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  w.set_timer(w.timer() - 1u);
  if (w.timer() != 0) return AirTest();
  ++w.routine2;
  p.pose_done = 1;
  anim_set(kLoseGroup, 0);
}
void Nothing() {}

// ---- The knock-out falls ----

void KnockOutVoice(PlayerWork& p) {
  snd_request(&p.work, p.character == 5 ? 69 : 67, p.side);
  snd_hit_voice_66(&p.work);
}

// routine1 5 turns words 0, 4, 8 and 9 round, giving -768, -640, -256 and -20; the others keep
// their sign. The voice is left out for routine1 3, since Crumple has already asked for it.
void KnockOutLaunch(PlayerWork& p) {
  WorkRecord& w = p.work;
  ++w.routine2;
  w.routine3 = 0;
  if (w.routine1 != 3) KnockOutVoice(p);
  const int16_t sign = w.routine1 == 5 ? -1 : 1;
  const int16_t v[12] = {int16_t(768 * sign), 0, 1792, 72, int16_t(640 * sign), 0, 768, 72,
                         int16_t(256 * sign), int16_t(20 * sign), 0, 0};
  for (int i = 0; i < 12; ++i) p.launch[i] = v[i];
  p.fall_anim = 19;
}

void KnockOutFlight() {
  PlayerWork& p = Me();
  plr_flight_run();
  if (p.flying != 0) return;
  ++p.work.routine2;
  p.pose_done = 1;
}

// KnockOutLaunch writes 19 to fall_anim, so the list's own number has to follow it. It has also
// raised routine2, and the flight's first frame runs in this same call.
void FallStart(int16_t anim) {
  PlayerWork& p = Me();
  KnockOutLaunch(p);
  p.fall_anim = anim;
  if (p.work.routine1 == 2) p.fall_pose = 1;
  if (p.work.routine1 == 6) p.fall_pose = 2;
  KnockOutFlight();
}
void FallStartA() { FallStart(19); }
void FallStartB() { FallStart(25); }
void FallStartC() { FallStart(26); }

void KnockOutLie() {
  Me().pose_done = 1;
  ++cur_work()->routine2;
  anim_step();
}

void Crumple() {
  PlayerWork& p = Me();
  ++p.work.routine2;
  p.work.set_timer(60);
  anim_set_first(23);
  KnockOutVoice(p);
}
// Waits out Crumple's 60 frames, then launches, which raises routine2. Word 2, just set to 1792,
// is cleared again for this fall, and group 23 is set after the flight's first step.
void CrumpleFall() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  w.set_timer(w.timer() - 1u);
  if (w.timer() != 0) return;
  KnockOutLaunch(p);
  p.fall_anim = 19;
  p.launch[2] = 0;
  p.hit_stop = 0;
  plr_flight_run();
  anim_set_first(23);
}
void CrumpleDrop() {
  WorkRecord& w = *cur_work();
  plr_flight_run();
  if (w.vy >= 0) return;
  ++w.routine2;
  anim_set(19, 0);
}

template <size_t N>
void RunStep(const PlayerRoutine (&steps)[N], const char* what) {
  // One flag for each list length, not for each list: the three pose lists and the crumple, all of
  // five steps, share a single report.
  static bool reported = false;
  plr_table_run(steps, cur_work()->routine2, what, reported);
}

}  // namespace

void plr_round_over_enter() {
  PlayerWork& p = Me();
  if (!Normal(p)) p.attacking = p.air_attack = 0;
  p.dizzy = p.pose_kind = 0;
  const uint8_t result = round_state.round_result;
  uint8_t kind;
  // In a bonus stage with both sides playing and a winner, the loser takes the draw pose when time
  // ran out and the lose pose otherwise: result 1 with time over gives side 0 the win and side 1
  // the draw. In the other bonus cases stage_cleared decides alone.
  if (stage_state.bonus_stage != 0) {
    if (game_state.sides_playing == 3 && result != 255) {
      kind = Won(p) ? kWinPose : round_state.time_over != 0 ? kDrawPose : kLosePose;
    } else {
      kind = round_state.stage_cleared != 0 ? kWinPose : kDrawPose;
    }
  } else {
    kind = result == 255 ? kDrawPose : Won(p) ? kWinPose : kLosePose;
  }
  plr_round_over_set(kind, kind == kWinPose ? 8 : 9);
}

void plr_round_over_set(uint8_t kind, uint8_t routine1) {
  PlayerWork& p = Me();
  p.pose_kind = kind;
  p.work.routine1 = routine1;
  p.work.routine2 = p.work.routine3 = 0;
  anim_set(1, 0);
}

void plr_round_over_run() {
  static constexpr PlayerRoutine kWin[] = {PoseWaitSet, PoseWait, PoseWaitKnockOut, PoseWait, WinPose};
  static constexpr PlayerRoutine kLose[] = {PoseWaitSet, PoseWait, PoseWaitKnockOut, LosePose, anim_step};
  static constexpr PlayerRoutine kDraw[] = {PoseWaitSetB, PoseWait, PoseWaitKnockOut, LosePose, Nothing};
  switch (Me().pose_kind) {
    case kWinPose: return RunStep(kWin, "the win pose step");
    case kLosePose: return RunStep(kLose, "the lose pose step");
    default: return RunStep(kDraw, "the draw pose step");
  }
}

void plr_state_out() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  if (p.character == 8) {
    w.palette = int16_t(p.colour_word);
    // Its first attached work, taken when missing; with the small works
    // all in use it goes without.
    if (w.attached[0].get() == nullptr) {
      if (SmallWork* s = small_alloc()) {
        s->owner = &w;
        s->active = 1;
        w.attached[0] = reinterpret_cast<WorkRecord*>(s);
      }
    }
    if (WorkRecord* a = w.attached[0].get()) a->palette = p.colour_word == 1 ? 5 : 20;
  }
  // Done before the switch and kept in the work: this character falls by the fall B list, and
  // KnockOutLaunch, seeing 4 instead of 3, makes the voice that Crumple would have made.
  if (Normal(p) && p.character == 2 && w.routine1 == 3) w.routine1 = 4;
  static constexpr PlayerRoutine kFallA[] = {FallStartA, KnockOutFlight, anim_step};
  static constexpr PlayerRoutine kLie[] = {KnockOutLie, anim_step};
  static constexpr PlayerRoutine kCrumple[] = {Crumple, CrumpleFall, CrumpleDrop, KnockOutFlight, anim_step};
  static constexpr PlayerRoutine kFallB[] = {FallStartB, KnockOutFlight, anim_step};
  static constexpr PlayerRoutine kFallC[] = {FallStartC, KnockOutFlight, anim_step};
  switch (w.routine1) {
    case 0: case 2: case 6: return RunStep(kFallA, "the knock-out fall step");
    case 1: return RunStep(kLie, "the knock-out fall step");
    case 3: return RunStep(kCrumple, "the knock-out fall step");
    case 4: return RunStep(kFallB, "the knock-out fall step");
    case 5: return RunStep(kFallC, "the knock-out fall step");
    default: {
      // A finished player cannot stand again: a fall byte outside the
      // table takes the plain fall.
      static bool reported = false;
      if (!reported) FaultPrint("side %d: knock-out fall %u has no routine; the plain fall\n", int(p.side), unsigned(w.routine1));
      reported = true;
      w.routine1 = 0;
      return RunStep(kFallA, "the knock-out fall step");
    }
  }
}
