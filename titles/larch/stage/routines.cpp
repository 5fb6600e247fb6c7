/*
 * Builds the table through which stage scripts reach code by index. Templates bind the fixed
 * arguments, so that each entry becomes a plain function without parameters, and most of the small
 * commands just set fields of the shared larch_work that the frame loop or a later task reads.
 * Entries that wait and end as tasks belong to task events, the short commands to call events.
 */
#include "titles/larch/stage/routines.h"

#include "titles/larch/core/work.h"
#include "titles/larch/enemies/bosses.h"
#include "titles/larch/enemies/schedules.h"
#include "titles/larch/enemies/spawners.h"
#include "titles/larch/enemies/targets.h"
#include "titles/larch/enemies/troops.h"
#include "titles/larch/enemies/turrets.h"
#include "titles/larch/objects/hits.h"
#include "titles/larch/stage/script.h"
#include "titles/larch/tasks/scheduler.h"

namespace {

LarchWork& W() { return larch_work; }

template <int32_t S>
void Intro() {
  larch_stage_intro(S);
}

// switches_a bits 4-5: 0x30 normal, 0x20 easier, 0x10 harder, 0 hardest.
template <int32_t N>
void BulletCap() {
  // For N 4 the cap is 4 as normal, 3 easier, 5 harder and 7 hardest. The test on N keeps an
  // easier 0 from wrapping to 255.
  switch (W().switches_a & 0x30) {
    case 0x00: W().bullet_cap = uint8_t(N + 3); break;
    case 0x10: W().bullet_cap = uint8_t(N + 1); break;
    case 0x20: W().bullet_cap = uint8_t(N > 0 ? N - 1 : 0); break;
    default: W().bullet_cap = uint8_t(N); break;
  }
}

// Relies on event_now, which the script sets only for call events, so as a task this would save
// the event of some earlier call. The restart fields keep their older point until CheckpointCommit
// copies this one over.
void CheckpointSave() {
  LarchWork& w = W();
  w.player.checkpoint_event = w.event_now;
  w.player.checkpoint_scroll = w.scroll_pos;
  w.script_mode = 128;
}

void CheckpointCommit() {
  LarchWork& w = W();
  w.player.restart_event = w.player.checkpoint_event;
  w.player.restart_scroll = w.player.checkpoint_scroll;
}

void Read() { W().script_mode = 128; }
void Halt() { W().script_mode = 64; }

template <int32_t N>
void WaitScript() {
  // The frame loop counts this down on every second pass, so 150 lasts 300 passes. Events left at
  // the same trigger are still handled first, because the mode is looked at only between script
  // steps.
  W().script_wait = uint16_t(N);
  W().script_mode = 32;
}

// Ends a replay without a restart point: the script step returns once the events at this trigger
// are done, and object events among them create objects again.
void FastForwardOff() { W().fast_forward = 0; }
void Unlock() { W().control_lock = 0; }
// Any value but 0 locks, as larch_ship_update tests for nothing else.
void Lock() { W().control_lock = 202; }

template <char T>
void Tune() {
  W().player.tune = uint8_t(T);
}

void StageMusic() {
  const uint8_t t = W().player.tune;
  larch_sound_play(t == 'N' ? 66 : t == 'i' ? 67 : t == 'n' ? 94 : 68);
}

template <uint8_t C>
void Sound() {
  larch_sound_play(C);
}

template <int32_t K>
void ClearScroll() {
  // K 3 gives 0x0300, the scroll position larch_stage_clear_task later jumps to.
  W().clear_scroll = uint16_t(256 * K);
}

void PlaceShip() {
  // The scroll goes first because larch_ship_reset picks the ship's x from it.
  W().scroll_pos = 0x1800;
  larch_ship_reset();
  W().control_lock = 0;
}

void Rumble() {}

template <int32_t I>
void Schedule() {
  larch_schedule(I);
}

template <LarchSpawner F, uint16_t P>
void Spawn() {
  F(P);
}

// Script events hold indexes into this list, so its order is part of their data: a new entry in
// the middle would shift the ones after it. Too many entries fail to compile, while missing ones
// leave nulls at the end, which the event handler skips.
constexpr LarchScriptRoutine kTable[kLarchScriptRoutineIds] = {
    larch_opening_task,
    Intro<1>, Intro<2>, Intro<3>, Intro<4>, Intro<5>, Intro<6>, Intro<7>, Intro<8>, Intro<9>, Intro<10>,
    larch_interlude_task,
    larch_play_count_bonus_task,
    larch_ending_task,
    larch_empty_task,
    BulletCap<1>, BulletCap<2>, BulletCap<3>, BulletCap<4>, BulletCap<5>, BulletCap<6>, BulletCap<8>, BulletCap<10>,
    CheckpointSave,
    CheckpointCommit,
    Read,
    Halt,
    WaitScript<150>, WaitScript<300>, WaitScript<600>,
    FastForwardOff,
    Unlock,
    Lock,
    Tune<'N'>, Tune<'n'>, Tune<'i'>, Tune<'s'>,
    StageMusic,
    larch_cmd_restart_music,
    Sound<72>, Sound<73>, Sound<74>, Sound<75>, Sound<76>, Sound<77>, Sound<81>, Sound<86>, Sound<92>, Sound<95>,
    ClearScroll<1>, ClearScroll<2>, ClearScroll<3>, ClearScroll<4>, ClearScroll<5>,
    ClearScroll<6>, ClearScroll<7>, ClearScroll<8>, ClearScroll<9>, ClearScroll<10>,
    PlaceShip,
    Rumble,
    larch_sound_crash,
    larch_sound_clear,
    larch_sound_silence,
    larch_spawn_boss_d, larch_spawn_boss_a, larch_spawn_boss_b, larch_boss64_spawn, larch_boss63_spawn, larch_spawn_boss_f, larch_boss65_spawn, larch_spawn_boss_e, larch_spawn_boss_c, larch_boss6a_spawn,
    Schedule<0>, Schedule<1>, Schedule<2>, Schedule<3>, Schedule<4>, Schedule<5>,
    Schedule<6>, Schedule<7>, Schedule<8>, Schedule<9>, Schedule<10>, Schedule<11>,
    Spawn<larch_spawn_kind20, LarchTop(4)>, Spawn<larch_spawn_kind20, LarchLeft(3)>,
    Spawn<larch_spawn_kind20, LarchRight(5)>, Spawn<larch_spawn_kind21, LarchTop(2)>,
    Spawn<larch_spawn_kind21, LarchLeft(5)>, Spawn<larch_spawn_kind21, LarchRight(4)>,
    Spawn<larch_spawn_kind30, LarchLeft(6)>, Spawn<larch_spawn_kind30, LarchRight(6)>,
    Spawn<larch_spawn_kind31, LarchLeft(5)>, Spawn<larch_spawn_kind31, LarchRight(7)>,
    Spawn<larch_spawn_kind44, LarchPosition(32, 255)>, Spawn<larch_spawn_kind44, LarchPosition(192, 255)>,
    Spawn<larch_spawn_kind44, LarchPosition(24, 255)>, Spawn<larch_spawn_kind26, LarchTop(1)>,
    Spawn<larch_spawn_kind26, LarchPosition(3, 255)>, Spawn<larch_spawn_kind26, LarchTop(3)>,
    Spawn<larch_spawn_kind26, LarchTop(4)>, Spawn<larch_spawn_kind26, LarchTop(5)>,
    Spawn<larch_spawn_kind26, LarchTop(6)>,
    larch_spawn_guards,
    larch_spawn_obstacle,
    Spawn<larch_spawn_kind4f, LarchTop(3)>,
    Spawn<larch_spawn_kind4f, LarchTop(5)>,
    [] { larch_spawn_kind46(); },
    larch_spawn_kind46_right,
};

}  // namespace

const LarchScriptRoutine* const kLarchScriptRoutines = kTable;
const uint32_t kLarchScriptRoutineCount = kLarchScriptRoutineIds;
