// The two script steppers of the object routines, forms of the one script
// reader (objects/script.h): the first ends a script with +64 := 6 and
// mirrors a displacement as its one's complement; the second answers d0 = 1
// at the end (else 0), holds its script at entries 241-248 and goes on after
// a call only while the routine leaves +18 bit 3 set. Every call routine
// gets its call entry's address in a0 and leaves where the reading goes on.
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/objects/steppers.h"

namespace {

constexpr CedarScriptRules kFirstRules = {false, true, true};
constexpr CedarScriptRules kSecondRules = {true, false, false};

}  // namespace

CedarScriptStop cedar_script_step(const CedarScriptRules& rules, bool calls_need_script_bit) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  if (const uint8_t t = rd8(o + kObjTimer); t != 0) {
    wr8(o + kObjTimer, t - 1u);
    return CedarScriptStop::kFrame;
  }
  c.a0 = rd32(o + kObjScript);
  CedarScriptWalk walk;
  uint32_t call = 0;
  for (;;) {
    c.a1 = o;
    const CedarScriptStop stop = cedar_script_read(rules, walk, &call);
    if (stop != CedarScriptStop::kCall) return stop;
    cedar_script_call(call)();
    c.a1 = o;
    if (calls_need_script_bit && !(rd8(o + kObjControl) & kCtlScript)) return CedarScriptStop::kHeld;
  }
}

void cedar_anim_script_step() {
  if (cedar_script_step(kFirstRules, false) == CedarScriptStop::kEnd) wr8(cedar_cpu.a1 + kObjStep, 6);
}

void cedar_anim_restart() {
  wr8(cedar_cpu.a1 + kObjTimer, 0);
  cedar_anim_script_step();
}

void cedar_anim2_step() {
  const CedarScriptStop stop = cedar_script_step(kSecondRules, true);
  set_w(cedar_cpu.d0, stop == CedarScriptStop::kEnd ? 1 : 0);
}

void cedar_anim2_restart() {
  wr8(cedar_cpu.a1 + kObjTimer, 0);
  cedar_anim2_step();
}
