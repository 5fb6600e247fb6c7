// LARCH's programs, templates and scripts as tools/larch_data makes them:
// the game's pass its checks and the module holds them as made; the
// checks refuse what the steppers or the script reader could not end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/larch/data/programs.h"
#include "tools/larch_data/motion.h"

namespace {

using larchdata::Event;
using larchdata::Motion;
using larchdata::Script;
using larchdata::Step;
using larchdata::Template;

// Command 254 runs a routine when its trigger is reached. The template index keeps its default,
// which the comparison with the module below turns into a null link when it is negative.
Event Call(uint8_t trigger, uint32_t routine) { return Event{254, trigger, routine}; }
// A restart point carries 255 both as its command and as its trigger; the checks below refuse
// command 255 with trigger 200.
Event Restart() { return Event{255, 255}; }

TEST(LarchData, TheGamesDataPassesAndTheModuleHoldsItAsMade) {
  std::string error;
  // An empty source text counts as failure, and the reason is then in error.
  EXPECT_FALSE(larchdata::ProgramsSource(error).empty()) << error;
  const std::vector<Motion> programs = larchdata::MotionPrograms();
  for (uint32_t p = 0; p < kLarchProgramCount; ++p) {
    EXPECT_EQ(kLarchPrograms[p].link, programs[p].link) << "program " << p;
    const MotionStep* steps = kLarchPrograms[p].steps.get();
    // The module holds a bare pointer to the steps with no length beside it, so the made list's
    // size bounds the walk.
    for (size_t k = 0; k < programs[p].steps.size(); ++k) {
      const Step& s = programs[p].steps[k];
      EXPECT_TRUE(steps[k].duration == s.duration && steps[k].pattern == s.pattern && steps[k].attr == s.attr &&
                  steps[k].dx == s.dx && steps[k].dy == s.dy)
          << "program " << p << " step " << k;
    }
  }
  const std::vector<Template> templates = larchdata::ObjectTemplates();
  for (uint32_t t = 0; t < kLarchTemplateCount; ++t) {
    const LarchObject& o = kLarchTemplates[t];
    const Template& m = templates[t];
    // Links are compared by address: a negative index must have become null, and index n must
    // point at entry n of the module's own table.
    EXPECT_EQ(o.program.get(), m.program < 0 ? nullptr : &kLarchPrograms[m.program]) << "template " << t;
    EXPECT_EQ(o.death_program.get(), m.death < 0 ? nullptr : &kLarchPrograms[m.death]) << "template " << t;
    EXPECT_EQ(o.template_link.get(), m.templ < 0 ? nullptr : &kLarchTemplates[m.templ]) << "template " << t;
    EXPECT_TRUE(o.kind == m.kind && o.hits == m.hits && o.flags == m.flags && o.score_index == m.score_index &&
                o.step_timer == m.step_timer && o.x == m.x && o.y == m.y)
        << "template " << t;
  }
  const std::vector<Script> scripts = larchdata::StageScripts();
  // The extra pass, k equal to kLarchScripts, takes the demo script, which the maker puts after
  // the stage scripts.
  for (int32_t k = 0; k <= kLarchScripts; ++k) {
    const StageEvent* s = k < kLarchScripts ? kLarchScriptTable[k] : kLarchDemoScript;
    // This must stop the test rather than just record a failure, since the loop below reads the
    // module's script up to the made script's size.
    ASSERT_EQ(larch_script_length(k), scripts[size_t(k)].size()) << "script " << k;
    for (size_t i = 0; i < scripts[size_t(k)].size(); ++i) {
      const Event& e = scripts[size_t(k)][i];
      EXPECT_TRUE(s[i].command == e.command && s[i].trigger == e.trigger && s[i].routine == e.routine &&
                  s[i].templ.get() == (e.templ < 0 ? nullptr : &kLarchTemplates[e.templ]))
          << "script " << k << " event " << i;
    }
  }
}

TEST(LarchData, TheChecksRefuseWhatCouldNotEnd) {
  // The first value, the duration, also selects the step's kind: 254 ends, 255 chains, 0 calls a
  // routine, and 4 is an ordinary step.
  constexpr Step kPlain = {4, 0, 0, 0, 0}, kEnd = {254, 0, 0, 0, 0}, kChain = {255, 0, 0, 0, 0}, kCall = {0, 0, 0, 0, 0};
  const struct {
    Motion program;
    const char* fault;
  } programs[] = {
      {{{kPlain, kPlain, kPlain}, 0}, "a step list with no end or chain"},
      {{{kPlain, kChain}, 9}, "a chain to a program outside the table"},
      {{{kCall, kEnd}, 9}, "a call step whose routine lies outside the table"},
      {{{}, 0}, "a program without steps"},
      {{{kPlain, kChain}, 8}, nullptr},
      {{{kCall, kEnd}, 2}, nullptr},
  };
  for (const auto& b : programs) {
    // With 9 programs and 3 routines, the link is read by the kind of step: a chain to 8 passes
    // and to 9 fails, while a call of routine 2 passes and of 9 fails.
    const char* fault = larchdata::MotionFault(b.program, 9, 3);
    EXPECT_STREQ(fault == nullptr ? "" : fault, b.fault == nullptr ? "" : b.fault);
  }

  // Triggers must rise only within a section, so 5 then 4 fails, but 200, a restart point, then 3
  // passes.
  const struct {
    Script events;
    const char* fault;
  } scripts[] = {
      {{Call(5, kScrRead), Call(4, kScrRead), Restart()}, "a section whose triggers do not ascend"},
      {{Call(5, kScrRead)}, "a script that does not end in a restart point"},
      {{Call(5, kScrRead), Event{255, 200}, Restart()}, "a restart point off trigger 255"},
      {{Call(5, kLarchScriptRoutineIds), Restart()}, "a routine outside the table"},
      {{Event{40, 5}, Restart()}, "an object without a template"},
      {{Event{40, 5, 0, int32_t(kLarchTemplateCount)}, Restart()}, "an object without a template"},
      // Each section starts its triggers afresh.
      {{Call(200, kScrRead), Restart(), Call(3, kScrRead), Restart()}, nullptr},
  };
  for (const auto& b : scripts) {
    // Both limits are exclusive, so the cases that use the counts themselves as a routine or
    // template index are one past the end.
    const char* fault = larchdata::ScriptFault(b.events, kLarchScriptRoutineIds, kLarchTemplateCount);
    EXPECT_STREQ(fault == nullptr ? "" : fault, b.fault == nullptr ? "" : b.fault);
  }

  // One template is mended step by step, each change clearing the fault just reported so that the
  // next check is reached. With limits of 4, index 4 fails and 3 passes.
  Template t;
  t.state = 128;
  EXPECT_STREQ(larchdata::TemplateFault(t, 4, 4), "a live template without a program");
  t.program = 4;
  EXPECT_STREQ(larchdata::TemplateFault(t, 4, 4), "a template naming no program");
  t.program = 3;
  t.templ = 4;
  EXPECT_STREQ(larchdata::TemplateFault(t, 4, 4), "a template linking no template");
  t.templ = 3;
  EXPECT_EQ(larchdata::TemplateFault(t, 4, 4), nullptr);
}

}  // namespace
