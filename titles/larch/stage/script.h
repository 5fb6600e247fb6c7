// LARCH's stage script, scroll and stage sequences: the frame loop of play
// (the script every second pass, the ship, the object pass), the script
// reader with its events (objects placed at scroll positions, tasks started,
// routines called, restart points that end a fast-forward replay), the
// command routines, and the sequences the script starts as tasks: the
// opening, the stage introductions, the stage 2 interlude, the stage clear,
// the play-count bonus and the ending.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "titles/larch/core/work.h"
#include "titles/larch/data/links.h"

// 0-249 place `templ` at x = command; 250-253 start routine `routine` as a
// task on slot 1-4; 254 call routine `routine`; 255 a restart point.
struct StageEvent {
  uint8_t command, trigger;
  uint8_t zero[2];
  uint32_t routine;  // an index into kLarchScriptRoutines
  pf::Ptr32<const LarchObject> templ;
};
static_assert(sizeof(StageEvent) == 12 && offsetof(StageEvent, routine) == 4 && offsetof(StageEvent, templ) == 8);
inline constexpr uint8_t kEventTaskFirst = 250, kEventCall = 254, kEventRestart = 255;

using LarchScriptRoutine = void (*)();
extern const LarchScriptRoutine* const kLarchScriptRoutines;
extern const uint32_t kLarchScriptRoutineCount;

// The script table (kLarchScripts of titles/larch/data/links.h): 0 the
// opening, 1-10 the stages, 11 the ending; and the demonstration's.
extern const StageEvent* const kLarchScriptTable[kLarchScripts];
extern const StageEvent* const kLarchDemoScript;
// The events of script k (0-11; 12 the demonstration's).
size_t larch_script_length(int32_t k);

// Enters the frame loop (again: a fresh start of the loop's pass).
[[noreturn]] void larch_frame_loop_enter();
void larch_script_step();
// The frame loop entered since the game program began.
extern int16_t larch_frame_loop_started;

// The stage parameters: start position, introduction position, number shown.
struct LarchStageParams {
  uint16_t start, intro, number;
};
extern const LarchStageParams kLarchStages[10];

// The sequences (task entries).
void larch_opening_task();
void larch_interlude_task();
void larch_play_count_bonus_task();
void larch_ending_task();
void larch_empty_task();
void larch_stage_intro(int32_t stage);
void larch_sound_clear();
void larch_cmd_restart_music();
// The ship back at a restart point: patterns 2, 3, 10, 11, x 112 (192 at
// 0xB7xx, 96 in stage 10), y 24.
void larch_ship_reset();
// The shield at a turn's or stage's start: 3 with unlockable 10 on, else 0.
void larch_shield_at_start(bool push_sound);
