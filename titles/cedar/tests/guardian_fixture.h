// The guardians' tests' fixture, over foe_fixture.h's: the first-stage
// guardian placed as the stage places it (entry 7 at x 4704, entries 8,
// 10 and 11 at x 5234, all at y 112), a stage-group-4 pair, and frames of
// every live plain object of pools A and B in pool order, as the runner
// takes them.
#pragma once

#include <functional>

#include "titles/cedar/enemies/guardian.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace guardtest {

using namespace foetest;

class Guardian : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    // The first stepper as the object library has it (its reader is the
    // core's).
    Hook("cedar_anim_script_step", [] { FirstStep(); });
    Hook("cedar_anim_restart", [] {
      wr8(cedar_cpu.a1 + kObjTimer, 0);
      FirstStep();
    });
    Hook("cedar_bg_blocked_at", [this] { set_w(cedar_cpu.d0, blocked_ ? 1 : 0); });
    blocked_ = false;
    Camera(4900, 0);
    Player(4950, 112);
  }
  static void FirstStep() {
    const uint32_t o = cedar_cpu.a1;
    if (const uint8_t t = rd8(o + kObjTimer); t != 0) return wr8(o + kObjTimer, t - 1u);
    cedar_cpu.a0 = rd32(o + kObjScript);
    CedarScriptWalk walk;
    uint32_t call = 0;
    if (cedar_script_read({false, true, true}, walk, &call) == CedarScriptStop::kEnd) wr8(o + kObjStep, 6);
    cedar_cpu.a1 = o;
  }
  uint32_t PlaceMember(CedarRoutine start, int16_t x, uint8_t variant = 0, int16_t y = 112, uint8_t size = 2) {
    Take(kPoolA);
    const uint32_t o = cedar_cpu.a0;
    wr8(o + kObjType, 0xff);  // off the free stack as a placed object is
    wr16(o + kObjX + 2, uint32_t(x));
    wr16(o + kObjY + 2, uint32_t(y));
    wr8(o + kObjVariant, variant);
    wr8(o + kObjFlags, 64);
    wr8(o + kObjSize, size);
    wr8(o + kObjState, 0);  // the runner clears bit 2 before the start
    cedar_cpu.a1 = o;
    start();
    return o;
  }
  // The six members, in the stage's order.
  void Build() {
    PlaceMember(cedar_gd_base_setup, 4704);
    PlaceMember(cedar_gd_core_setup, 5234);
    PlaceMember(cedar_gd_mount_part_setup, 5234);
    PlaceMember(cedar_gd_base_part_setup, 5234);
  }
  // A stage-group-4 pair; its core.
  uint32_t BuildPair(uint8_t variant, int16_t x = 1336, int16_t y = 1192) {
    const uint32_t placed = PlaceMember(cedar_g4_core_setup, x, variant, y, 42), other = cedar_cpu.a0;
    return rd32(placed + kObjRoutine) == RoutineAt(cedar_g4_core_run) ? placed : other;
  }
  static uint32_t Link(uint32_t wr) { return rd32(cedar_wram(wr)); }
  static uint32_t Core() { return Link(kWrGdCore); }
  static uint32_t Base() { return Link(kWrGdBase); }
  static uint32_t Mount() { return Link(kWrGdMount); }
  static uint32_t Turret() { return Link(kWrGdTurret); }
  static int16_t X(uint32_t o) { return int16_t(rd16(o + kObjX + 2)); }
  static int16_t Y(uint32_t o) { return int16_t(rd16(o + kObjY + 2)); }
  static void SetSub(uint32_t o, uint8_t s) { wr8(o + kObjStep + 1, s); }
  static uint8_t Pattern(uint32_t o) { return rd8(o + kObjFrame); }
  // The live plain objects of a pool running `r`, in pool order.
  static std::vector<uint32_t> Running(int pool, CedarRoutine r) {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[pool].count; ++k) {
      const uint32_t o = cedar_pool_object(pool, k);
      if ((rd8(o + kObjState) & kObjActive) && rd32(o + kObjRoutine) == RoutineAt(r)) out.push_back(o);
    }
    return out;
  }
  // One frame of every live plain object of pools A and B.
  void FrameAll() {
    Copy();
    for (int pool : {kPoolA, kPoolB}) {
      for (int k = 0; k < kCedarPools[pool].count; ++k) {
        const uint32_t o = cedar_pool_object(pool, k);
        if (!(rd8(o + kObjState) & kObjActive) || rd8(o + kObjOwnRoutine) != 1) continue;
        cedar_cpu.a1 = o;
        cedar_cpu.d7 = 0;
        cedar_routine_at(rd32(o + kObjRoutine))();
      }
    }
  }
  // Frames until `until` holds (at most `limit`): the frames run.
  int RunAllUntil(const std::function<bool()>& until, int limit = 3000) {
    int n = 0;
    while (!until() && n < limit) {
      FrameAll();
      ++n;
    }
    return n;
  }
  // The guardian gathered and its opening attack over: the core fights.
  int ToFight() {
    Build();
    return RunAllUntil([] { return rd8(Core() + kObjStep) == 2; });
  }
  static int SoundsOf(uint16_t code) {
    int n = 0;
    for (uint16_t c : Sounds()) n += c == code;
    return n;
  }
  static void ClearSounds() { Set16(kWrRingRead, rd16(cedar_wram(kWrRingWrite))); }

  bool blocked_ = false;  // the background's answer at every place
};

}  // namespace guardtest
