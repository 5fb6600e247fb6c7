// The checks of LARCH's programs, templates and scripts, and their
// initialisers in the module's forms.
#include "tools/larch_data/motion.h"

#include <string>

namespace larchdata {

namespace {

std::string N(int v) { return std::to_string(v); }

// A negative index means no link and becomes nullptr, while 3 becomes &kLarchPrograms[3]. The
// upper bound is not tested here, so the fault checks have to pass before any text is made.
std::string ProgramRef(int32_t p) { return p < 0 ? "nullptr" : "&kLarchPrograms[" + N(p) + "]"; }
std::string TemplateRef(int32_t t) { return t < 0 ? "nullptr" : "&kLarchTemplates[" + N(t) + "]"; }

// Every field in the record's order: its 26 bytes, the two unused, the
// links and the current step (none).
std::string TemplateInit(const Template& t) {
  // The list is positional and must keep the order of the record's fields: two swapped bytes would
  // still compile in the generated file and give wrong values. Widening to int makes them print as
  // numbers, dx and dy with their sign.
  const int bytes[26] = {t.pattern,     t.attr,        t.x,         t.y,           t.step_timer,  t.dx,
                         t.dy,          t.kind,        t.state,     t.flags,       t.item_type,   t.hits,
                         t.shot_half_w, t.shot_half_h, t.body_half_w, t.body_half_h, t.counter_a, t.counter_b,
                         t.mode,        t.mode_flag,   t.counter_c, t.bounce_mark, t.score_index, t.bank_request,
                         t.wall_mark,   t.aim_dir};
  std::string s = "{";
  for (const int b : bytes) s += N(b) + ", ";
  return s + "{0, 0}, " + TemplateRef(t.templ) + ", " + ProgramRef(t.death) + ", " + ProgramRef(t.program) +
         ", nullptr}";
}

}  // namespace

// Walks the list only as far as its first end or chain; steps after that are not looked at. As
// link serves both uses, a list that calls and then chains needs one number that fits both tables.
const char* MotionFault(const Motion& m, size_t programs, size_t routines) {
  if (m.steps.empty()) return "a program without steps";
  for (const Step& s : m.steps) {
    switch (s.duration) {
      case 0:
        // A call does not close the list, so the walk goes on and still wants an end or a chain
        // after it.
        if (m.link >= routines) return "a call step whose routine lies outside the table";
        break;
      case 254: return nullptr;
      case 255: return m.link < programs ? nullptr : "a chain to a program outside the table";
      default: break;
    }
  }
  return "a step list with no end or chain";
}

const char* TemplateFault(const Template& t, size_t programs, size_t templates) {
  // The counts are cast to signed so that -1, no link, compares below them; compared as unsigned
  // it would be a huge index and be refused.
  if (t.program >= int32_t(programs) || t.death >= int32_t(programs)) return "a template naming no program";
  if (t.templ >= int32_t(templates)) return "a template linking no template";
  // A template left at its defaults has state 0 and passes without a program, which the empty
  // fourteenth item relies on.
  if (t.state != 0 && t.program < 0) return "a live template without a program";
  return nullptr;
}

const char* ScriptFault(const Script& s, size_t routines, size_t templates) {
  if (s.empty() || s.back().command != 255 || s.back().trigger != 255) {
    return "a script that does not end in a restart point";
  }
  // Starting below zero admits trigger 0. Equal triggers pass, so 1, 1, 16 is accepted, while 16,
  // 1 is refused unless a restart point lies between them.
  int32_t last = -1;
  for (const Event& e : s) {
    if (e.trigger < last) return "a section whose triggers do not ascend";
    last = e.trigger;
    if (e.command == 255) {
      if (e.trigger != 255) return "a restart point off trigger 255";
      last = -1;
      continue;
    }
    if (e.command >= 250 && e.routine >= routines) return "a routine outside the table";
    if (e.command < 250 && (e.templ < 0 || e.templ >= int32_t(templates))) return "an object without a template";
  }
  return nullptr;
}

// Builds the three tables, checks them in full, and only then writes text. The first fault ends
// the work, and `error` is left untouched on success, so the empty result is what tells a caller
// of a refusal.
std::string ProgramsSource(std::string& error) {
  const std::vector<Motion> programs = MotionPrograms();
  const std::vector<Template> templates = ObjectTemplates();
  const std::vector<Script> scripts = StageScripts();
  if (programs.size() != kLarchProgramCount || templates.size() != kLarchTemplateCount ||
      scripts.size() != size_t(kLarchScripts + 1)) {
    error = "the programs, templates or scripts do not fill their tables";
    return {};
  }
  for (size_t p = 0; p < programs.size(); ++p) {
    if (const char* f = MotionFault(programs[p], programs.size(), kLarchRoutineCount)) {
      error = "program " + N(int(p)) + ": " + f;
      return {};
    }
  }
  for (size_t t = 0; t < templates.size(); ++t) {
    if (const char* f = TemplateFault(templates[t], programs.size(), templates.size())) {
      error = "template " + N(int(t)) + ": " + f;
      return {};
    }
  }
  for (size_t k = 0; k < scripts.size(); ++k) {
    // Scripts number their routines apart from the motion programs, hence a different bound from
    // the one given to MotionFault.
    if (const char* f = ScriptFault(scripts[k], kLarchScriptRoutineIds, templates.size())) {
      error = "script " + N(int(k)) + ": " + f;
      return {};
    }
  }

  std::string out = "// Made by tools/larch_data: LARCH's motion programs, templates and scripts.\n";
  size_t steps = 0;
  for (const Motion& m : programs) steps += m.steps.size();
  out += "const MotionStep kLarchSteps[" + N(int(steps)) + "] = {\n";
  std::vector<size_t> first;
  size_t at = 0;
  for (size_t p = 0; p < programs.size(); ++p) {
    // Programs share one flat step array, so each needs the index of its first step: lists of 3, 2
    // and 4 steps start at 0, 3 and 5.
    first.push_back(at);
    out += "    // " + N(int(p)) + "\n   ";
    for (const Step& s : programs[p].steps) {
      out += " {" + N(s.duration) + ", " + N(s.pattern) + ", " + N(s.attr) + ", " + N(s.dx) + ", " + N(s.dy) + "},";
    }
    out += "\n";
    at += programs[p].steps.size();
  }
  out += "};\nconst MotionProgram kLarchPrograms[kLarchProgramCount] = {\n";
  for (size_t p = 0; p < programs.size(); ++p) {
    out += "    {&kLarchSteps[" + N(int(first[p])) + "], " + N(int(programs[p].link)) + "},\n";
  }
  out += "};\nconst LarchObject kLarchTemplates[kLarchTemplateCount] = {\n";
  for (const Template& t : templates) out += "    " + TemplateInit(t) + ",\n";
  size_t events = 0;
  for (const Script& s : scripts) events += s.size();
  out += "};\nconst StageEvent kLarchScriptEvents[" + N(int(events)) + "] = {\n";
  std::string starts = "const uint32_t kLarchScriptStarts[kLarchScripts + 2] = {";
  at = 0;
  for (const Script& s : scripts) {
    starts += N(int(at)) + ", ";
    for (const Event& e : s) {
      out += "    {" + N(e.command) + ", " + N(e.trigger) + ", {0, 0}, " + N(int(e.routine)) + ", " +
             TemplateRef(e.templ) + "},\n";
    }
    at += s.size();
  }
  // The closing total is one entry more than there are scripts, so script k runs from starts[k] up
  // to starts[k + 1], the last one included.
  out += "};\n" + starts + N(int(at)) + "};\n";
  return out;
}

}  // namespace larchdata
