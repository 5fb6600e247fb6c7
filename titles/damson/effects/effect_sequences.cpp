// The effect family's scripted sequences: the one that runs ten works of
// the general pool (a stage's scripted scene) and the reveal of eight works
// one after another.
#include <algorithm>
#include <array>

#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

using namespace eff;

namespace {

// ---- Routine 166: the scripted sequence ------------------------------------------------------

constexpr uint8_t kSequenceHeldRoutine = 11;
constexpr uint8_t kSequenceActorRoutine = 5;
constexpr int kFirstActor = 4, kActors = 6;
constexpr int16_t kSequenceScroll = 560;
// The actors' private bytes: two result bytes, a flag and a link word.
constexpr int kActorResult = 0, kActorFlag = 2, kActorLink = 4;

WorkRecord* SequenceWork(int i) { return effect_state.sequence_works[i].get(); }

void SequenceTake() {
  WorkRecord* taken[kSequenceWorks] = {};
  int n = 0;
  for (; n < kSequenceWorks; ++n) {
    WorkRecord* w = obj_alloc16();
    if (w == nullptr) break;
    w->active = 1;
    w->routine_no = kSequenceHeldRoutine;
    taken[n] = w;
  }
  if (n < kSequenceWorks) {
    // Not all ten: give them back and try again next frame.
    for (int i = 0; i < n; ++i) taken[i]->active = 0;
    return;
  }
  std::sort(taken, taken + kSequenceWorks);
  for (int i = 0; i < kSequenceWorks; ++i) effect_state.sequence_works[i] = taken[i];
  Current()->routine1 = 1;
}

void SequenceCast() {
  WorkRecord* self = Current();
  for (int i = 0; i < kActors; ++i) {
    WorkRecord* w = SequenceWork(kFirstActor + i);
    w->routine_no = kSequenceActorRoutine;
    w->kind = uint8_t(i);
    w->owner = self;
    w->sprite_bank = kEffBank;
  }
  effect_state.sequence_counter = kActors;
  bg_layers[2].scroll_x = kSequenceScroll;
  self->routine1 = 0;
  self->routine0 = 1;
}

// Check A: work 7 or 9 has reached its third sub-state.
void CheckA() {
  if (SequenceWork(7)->routine1 != 2 && SequenceWork(9)->routine1 != 2) return;
  SequenceWork(8)->private_words[kActorFlag] = 1;
  Current()->routine2 += 1;
}
// Check B: work 4 runs past its first sub-state.
void CheckB() {
  const WorkRecord* w4 = SequenceWork(4);
  if (w4->routine0 != 1 || w4->routine1 == 0) return;
  SetWord(SequenceWork(5), kActorLink, int32_t(pf::Addr32(SequenceWork(7))));
  SetWord(SequenceWork(6), kActorLink, int32_t(pf::Addr32(SequenceWork(9))));
  Current()->routine2 += 2;
}
void CheckAB() {
  CheckA();
  CheckB();
}
void CheckNone() {}

void SequencePlay() {
  WorkRecord* self = Current();
  for (int i = 0; i < kActors; ++i) {
    const WorkRecord* w = SequenceWork(kFirstActor + i);
    for (int side = 0; side < 2; ++side) {
      const uint8_t result = w->private_words[kActorResult + side];
      if (result != 0) player_works[side].direction2 = result;
    }
  }
  if (effect_state.sequence_counter == 0) {
    self->routine1 = 1;
    self->timer_b = 1;
  }
  static constexpr Step kChecks[] = {CheckAB, CheckB, CheckA, CheckNone};
  Dispatch(kChecks, self->routine2);
}

void SequenceClose() {
  WorkRecord* self = Current();
  // The round flow's two flags: the stage is cleared, its objects are done.
  if (self->timer_b-- == 1) round_state.stage_cleared = round_end.bonus_done = 1;
}

void SequenceSetup() {
  static constexpr Step kSubStates[] = {SequenceTake, SequenceCast};
  RunSubStates(kSubStates);
}
void SequenceRun() {
  static constexpr Step kSubStates[] = {SequencePlay, SequenceClose};
  RunSubStates(kSubStates);
}

// ---- Routine 182: the reveal -------------------------------------------------------------------

constexpr std::array<uint8_t, 20> kRevealTimes = {60, 60, 60, 60, 60, 90, 90, 90, 90, 90,
                                                  40, 50, 60, 70, 80, 90, 90, 90, 90, 90};
constexpr uint8_t kRevealRoutine = 9;
constexpr int8_t kRevealSteps = 20;
// A revealed work's private half-word: 1 once shown.
constexpr int kRevealShown = 0;

void RevealSetup() {
  WorkRecord* self = Current();
  self->routine0 = 1;
  effect_state.reveal_valid = 1;
  effect_state.reveal_counter = kRevealSteps;
  stage_state.stage13_left = kRevealSteps;
  self->timer_b = 1;
  effect_state.reveal_effect = self;
  for (int i = 0; i < kRevealWorks; ++i) {
    WorkRecord* w = obj_alloc16();
    effect_state.reveal_works[i] = w;
    if (w == nullptr) continue;
    w->active = 2;
    w->routine_no = kRevealRoutine;
    w->kind = uint8_t(7 - i);
    SetHalf(w, kRevealShown, 0);
  }
}

void RevealRun() {
  WorkRecord* self = Current();
  if (--self->timer_b != 0) return;
  self->timer_b = 1;
  for (int i = kRevealWorks - 1; i >= 0; --i) {
    WorkRecord* w = effect_state.reveal_works[i].get();
    if (w == nullptr || Half(w, kRevealShown) != 0) continue;
    if (--effect_state.reveal_counter < 0) {
      self->routine0 = 2;
      return;
    }
    self->timer_b = kRevealTimes[size_t(effect_state.reveal_counter)];
    SetHalf(w, kRevealShown, 1);
    return;
  }
}

}  // namespace

void eff_routine166_run() { RunStates(SequenceSetup, SequenceRun); }

void eff_routine182_run() {
  if (effect_state.reveal_hold != 0) return;
  RunStates(RevealSetup, RevealRun);
}
