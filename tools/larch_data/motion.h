// LARCH's motion programs, object templates and stage scripts as the
// builder holds them (titles/larch/data/README.md): made here, checked
// here, and written out as the module's initialisers in its own forms
// (`MotionStep`, `MotionProgram`, `LarchObject`, `StageEvent`). Links are
// indexes into the module's tables of titles/larch/data/links.h, never
// addresses; a link outside its table, a step list that runs off its end,
// or a script the reader could not end refuses the whole data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "titles/larch/data/links.h"

namespace larchdata {

// A step: duration (1-253 plain; 0 call the program's routine; 254 end;
// 255 chain to the program its link names), pattern, attr, moves a frame.
struct Step {
  uint8_t duration, pattern, attr;
  int8_t dx, dy;
};
struct Motion {
  std::vector<Step> steps;
  uint32_t link = 0;  // a routine (call steps) or a program (chain steps)
};

// A template's bytes (the record's first 26) and its links: -1 none.
struct Template {
  uint8_t pattern = 0, attr = 0, x = 0, y = 0, step_timer = 0;
  int8_t dx = 0, dy = 0;
  uint8_t kind = 0, state = 0, flags = 0, item_type = 0, hits = 0;
  uint8_t shot_half_w = 0, shot_half_h = 0, body_half_w = 0, body_half_h = 0;
  uint8_t counter_a = 0, counter_b = 0, mode = 0, mode_flag = 0, counter_c = 0;
  uint8_t bounce_mark = 0, score_index = 0, bank_request = 0, wall_mark = 0, aim_dir = 0;
  int32_t templ = -1, death = -1, program = -1;
};

// command 0-249 place template `templ` at x = command; 250-253 start
// `routine` as a task on slot 1-4; 254 call it; 255 a restart point.
struct Event {
  uint8_t command, trigger;
  uint32_t routine = 0;
  int32_t templ = -1;
};
using Script = std::vector<Event>;

// The game's data, by the ids of links.h.
std::vector<Motion> MotionPrograms();     // kLarchProgramCount
std::vector<Template> ObjectTemplates();  // kLarchTemplateCount
// The scripts 0-11, then the demonstration's.
std::vector<Script> StageScripts();

// What is wrong, or null.
const char* MotionFault(const Motion& m, size_t programs, size_t routines);
const char* TemplateFault(const Template& t, size_t programs, size_t templates);
const char* ScriptFault(const Script& s, size_t routines, size_t templates);

// The initialisers of the module's data/programs.cpp; empty, with the
// reason in `error`, when a program, template or script is refused.
std::string ProgramsSource(std::string& error);

}  // namespace larchdata
