// The object step, its scripts and the passes on a work-RAM fixture with
// logging neighbours: each resume code continues at its point, waiting,
// parked and retiring objects, the timed routines, the script entries and
// their faults, the passes' counting, and the scene block list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "shell/system/debug_print.h"
#include "shell/tests/support.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/tests/fake_neighbours.h"

namespace {

using coretest::Calls;
using coretest::Hook;
using Log = std::vector<std::string>;

// The test family's routines: each logs itself and leaves the resume
// code (and script register) the test asks for.
uint32_t g_resume = 0;
// Zero leaves a0 as the step set it, so a case that does not switch scripts needs no address here.
uint32_t g_a0 = 0;
// Called both logs the name and runs a hook a test has put on it, as the pass tests do with
// "main". The resume code is written after that, so it is the last thing the step sees from the
// routine.
void Leave(const char* name) {
  coretest::Called(name);
  cedar_cpu.resume = g_resume;
  if (g_a0 != 0) cedar_cpu.a0 = g_a0;
}
void Base() { Leave("main"); }
void Hit() { Leave("hit"); }
void Second() { Leave("second"); }
void Off() { Leave("off"); }
void Entry() { Leave("entry"); }
// The order is the id: Base is 0, the routine an object holds by address, and the other three are
// found from that address by their index.
const CedarRoutine kTestFamily[] = {Base, Hit, Second, Off};
CEDAR_FAMILY(kTestFamily);
// These must match the places in kTestFamily; moving a routine there without its id here makes an
// object call the wrong one.
constexpr uint16_t kIdHit = 1, kIdSecond = 2, kIdOff = 3;

// Scripts of the tests' own.
#define LE32(v) uint8_t((v) & 255), uint8_t(((v) >> 8) & 255), uint8_t(((v) >> 16) & 255), uint8_t(((v) >> 24) & 255)
// An eight-byte frame entry: duration, pattern, y displacement as a signed byte, the rest zero.
// The size matters, as the jumps of the scripts below count back over it.
#define FRAME(d, p, dy) d, p, uint8_t(dy), 0, 0, 0, 0, 0
// Jump distances count from the jump entry's own first byte: the 254 stands at offset 8, so -8
// leads back to the frame at 0. Pattern 7 in an object shows that this script was read.
alignas(2) const uint8_t kFrameLoop[] = {FRAME(0, 7, 1), 254, 0, LE32(uint32_t(-8))};
// Pattern 9 tells this script from kFrameLoop, which shows whether the step took the a0 a routine
// left.
alignas(2) const uint8_t kOther[] = {FRAME(5, 9, 0), 254, 0, LE32(uint32_t(-8))};

class ObjectStep : public ::testing::Test {
 protected:
  // The table-driven tests also call this by hand before a case, so everything a case can change
  // has to be put back here, the two screen answers and the diagnostics included.
  void SetUp() override {
    coretest::Reset();
    g_resume = g_a0 = 0;
    inside2_ = visible_ = true;
    said_.Clear();
    // The two screen tests answer in different places: this one in d0, the next in the object's
    // own visible byte. A hook that used the wrong one would leave the step reading an old value.
    Hook("cedar_obj_on_screen2", [this] { set_w(cedar_cpu.d0, inside2_ ? 255 : 0); });
    Hook("cedar_obj_on_screen", [this] { wr8(cedar_cpu.a1 + kObjVisible, visible_ ? 255 : 0); });
    o_ = cedar_pool_object(kPoolA, 0);
    wr8(o_ + kObjPool, 'A');
    wr8(o_ + kObjState, kObjActive);
    // The three ids below mean something only together with this address, which picks the family
    // they are looked up in.
    wr32(o_ + kObjRoutine, cedar_routine_addr(Base));
    wr16(o_ + kObjHitRoutine, kIdHit);
    wr16(o_ + kObjSecondRoutine, kIdSecond);
    wr16(o_ + kObjOffRoutine, kIdOff);
  }
  // The diagnostics since SetUp, one a line.
  size_t Said() const { return size_t(std::count(said_.text().begin(), said_.text().end(), '\n')); }
  shelltest::Diagnostics said_;
  // The log is emptied first, so the result holds the calls of this one step and two steps can be
  // compared directly.
  Log Step() {
    Calls().clear();
    cedar_cpu.a1 = o_;
    cedar_obj_step();
    return Calls();
  }
  // The control bit is added to those already set. A test that writes kObjControl afterwards must
  // keep kCtlScript in the value, or the script is no longer armed.
  void Script(const uint8_t* s) {
    wr32(o_ + kObjScript, Addr(s));
    wr8(o_ + kObjControl, rd8(o_ + kObjControl) | kCtlScript);
  }
  uint8_t Get(uint32_t f) const { return uint8_t(rd8(o_ + f)); }
  uint32_t o_ = 0;
  bool inside2_ = true, visible_ = true;
};

// The tail of a step from the visible point on. A step that goes through the timers or the script
// has the move before it.
const Log kDrawn = {"cedar_obj_on_screen", "cedar_obj_collide", "cedar_obj_draw"};
Log Cat(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The resume points lie on one path: timers, script, move, on-screen test, collide, draw. A code
// enters the path at its point and runs all that follows, so a later point gives a shorter log.
TEST_F(ObjectStep, EachResumeCodeOfARoutineContinuesAtItsPoint) {
  const Log moved = {"cedar_obj_accel_move", "cedar_obj_on_screen", "cedar_obj_collide", "cedar_obj_draw"};
  enum Routine { kHit, kMain, kSecond, kOff };
  struct Case {
    const char* what;
    Routine routine;
    uint32_t code;
    bool switch_script;
    Log calls;
    uint8_t pattern, state;
  };
  // The hit routine is called before the on-screen test, the others at
  // their points after it.
  const Log s2 = {"cedar_obj_on_screen2"};
  // The pattern column shows whether the script was reached: 7 when kFrameLoop was read, 9 when
  // the routine handed over kOther in a0, and 0 when the code entered behind the script or ended
  // the step.
  const Case cases[] = {
      {"hit, plain return", kHit, 0, false, {"hit"}, 0, kObjActive},
      {"hit, park", kHit, cedar_resume_park, false, {"hit"}, 0, kObjNextPass},
      {"hit, timers", kHit, cedar_resume_timers, false, Cat({"hit"}, moved), 7, kObjActive | kObjDrawn},
      {"hit, script", kHit, cedar_resume_script, false, Cat({"hit"}, moved), 7, kObjActive | kObjDrawn},
      {"hit, script continued", kHit, cedar_resume_script_continue, true, Cat({"hit"}, moved), 9, kObjActive | kObjDrawn},
      {"hit, visible", kHit, cedar_resume_visible, false, Cat({"hit"}, kDrawn), 0, kObjActive | kObjDrawn},
      {"hit, draw", kHit, cedar_resume_draw, false, {"hit", "cedar_obj_collide", "cedar_obj_draw"}, 0,
       kObjActive | kObjDrawn},
      {"main, plain return", kMain, 0, false, Cat(s2, {"main"}), 0, kObjActive},
      {"main, script continued", kMain, cedar_resume_script_continue, true, Cat(s2, Cat({"main"}, moved)), 9,
       kObjActive | kObjDrawn},
      {"second, visible", kSecond, cedar_resume_visible, false, Cat(s2, Cat({"second"}, kDrawn)), 0, kObjActive | kObjDrawn},
      {"second, park", kSecond, cedar_resume_park, false, Cat(s2, {"second"}), 0, kObjNextPass},
      {"off screen, timers", kOff, cedar_resume_timers, false, Cat(s2, Cat({"off"}, moved)), 7, kObjActive | kObjDrawn},
      {"off screen, draw", kOff, cedar_resume_draw, false, Cat(s2, {"off", "cedar_obj_collide", "cedar_obj_draw"}), 0,
       kObjActive | kObjDrawn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Script(kFrameLoop);
    // One request is armed per case. The timed routines' delays are left at 0, so they are due in
    // this very step; the off-screen routine needs both its bit 0x40 and a failing first screen
    // test.
    switch (c.routine) {
      case kHit: wr8(o_ + kObjFlags, 8); break;
      case kMain: wr8(o_ + kObjControl, rd8(o_ + kObjControl) | kCtlMain); break;
      case kSecond: wr8(o_ + kObjControl, rd8(o_ + kObjControl) | kCtlSecond); break;
      case kOff:
        inside2_ = false;
        wr8(o_ + kObjCollide, 0x40);
        break;
    }
    // Starting without kObjActive proves that the draw point itself makes the object active; with
    // SetUp's state the check below would pass either way.
    if (c.code == cedar_resume_draw) wr8(o_ + kObjState, 0x40);  // the draw point sets bit 0
    g_resume = c.code;
    g_a0 = c.switch_script ? Addr(kOther) : 0;
    EXPECT_EQ(Step(), c.calls);
    EXPECT_EQ(Get(kObjFrame), c.pattern);
    // The mask drops the 0x40 put in for the draw cases, so those share the expected states of the
    // others.
    EXPECT_EQ(Get(kObjState) & 0x3f, c.state);
    // The request bits are used up by the call, whatever code the routine left; otherwise the
    // routine would run again in the next step.
    EXPECT_EQ(Get(kObjFlags) & 8, 0);
    EXPECT_EQ(Get(kObjControl) & (kCtlMain | kCtlSecond), 0);
  }
}

TEST_F(ObjectStep, AWaitingObjectStaysWaitingOffScreenAndEntersOnceWhenVisible) {
  wr8(o_ + kObjState, kObjSetupPending);
  // While setup is pending the script field holds the address of the entry routine, not of script
  // data.
  wr32(o_ + kObjScript, cedar_routine_addr(Entry));
  g_resume = cedar_resume_draw;
  struct Frame {
    bool inside2, visible;
    Log calls;
    uint8_t state;
  };
  // The first screen test gates the second: outside it, the visible test is not even made. Both
  // must pass before the entry routine runs, and its draw code then skips the move for that frame.
  const Frame frames[] = {
      {false, false, {"cedar_obj_on_screen2"}, kObjSetupPending},
      {true, false, {"cedar_obj_on_screen2", "cedar_obj_on_screen"}, kObjSetupPending},
      {true, true, {"cedar_obj_on_screen2", "cedar_obj_on_screen", "entry", "cedar_obj_collide", "cedar_obj_draw"},
       kObjActive | kObjDrawn},
      // Running now: the entry routine is not called again.
      {true, true, {"cedar_obj_on_screen2", "cedar_obj_accel_move", "cedar_obj_on_screen", "cedar_obj_collide", "cedar_obj_draw"},
       kObjActive | kObjDrawn},
  };
  int n = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(n++);
    inside2_ = f.inside2;
    visible_ = f.visible;
    EXPECT_EQ(Step(), f.calls);
    EXPECT_EQ(Get(kObjState), f.state);
  }
}

TEST_F(ObjectStep, ParkingWakingAndRetiringByTheObjectsFlags) {
  struct Case {
    const char* what;
    uint8_t control, collide;
    bool inside2;
    Log calls;
    uint8_t state;
  };
  // For an object outside the view, bit 0x80 of kObjCollide keeps it running, bit 0x40 gives its
  // own routine one call, and with neither it parks. kCtlRetireParked turns the parking into a
  // retire request.
  const Case cases[] = {
      {"off screen: parked", 0, 0, false, {"cedar_obj_on_screen2"}, kObjNextPass},
      {"off screen, retire when parked", kCtlRetireParked, 0, false, {"cedar_obj_on_screen2"}, kObjRetiring},
      {"off screen, keep running", 0, 0x80, false,
       {"cedar_obj_on_screen2", "cedar_obj_accel_move", "cedar_obj_on_screen", "cedar_obj_collide", "cedar_obj_draw"},
       kObjActive | kObjDrawn},
      {"off screen, its routine armed: called once, then parked", 0, 0x40, false, {"cedar_obj_on_screen2", "off"}, kObjNextPass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    wr8(o_ + kObjControl, c.control);
    wr8(o_ + kObjCollide, c.collide);
    inside2_ = c.inside2;
    // Matters in the last case alone, where the off-screen routine is called; the others reach no
    // routine of the family.
    g_resume = cedar_resume_park;
    EXPECT_EQ(Step(), c.calls);
    EXPECT_EQ(Get(kObjState), c.state);
    EXPECT_EQ(Get(kObjCollide) & 0x40, 0);
  }
  // A parked object wakes when it is inside again.
  SetUp();
  // SetUp has put the first screen test back to inside, so this single step both wakes the object
  // and carries it through to the draw.
  wr8(o_ + kObjState, kObjNextPass);
  Step();
  EXPECT_EQ(Get(kObjState), kObjActive | kObjDrawn);
  // A retire request returns the object in the next step, nothing else.
  wr8(o_ + kObjState, kObjRetiring);
  // The bookkeeping of a pool with one object out: 79 free, 1 used, and the stack pointer one
  // four-byte slot above the bottom. The return must step the pointer down and store the object's
  // address in that slot.
  wr8(o_ + kObjType, 20);
  wr8(cedar_type_count(20), 3);
  wr8(cedar_wram(kCedarPools[kPoolA].free_count), 79);
  wr8(cedar_wram(kCedarPools[kPoolA].used_count), 1);
  wr32(cedar_wram(kCedarPools[kPoolA].pointer), cedar_wram(kCedarPools[kPoolA].stack_low + 4));
  EXPECT_EQ(Step(), Log{});
  EXPECT_EQ(rd8(cedar_type_count(20)), 2u);
  EXPECT_EQ(rd32(cedar_wram(kCedarPools[kPoolA].stack_low)), o_);
}

TEST_F(ObjectStep, TheTimedRoutinesRunWhenTheirDelaysHaveCounted) {
  // The main routine with delay 2 is called in the third step; a plain
  // return ends that step.
  wr8(o_ + kObjControl, kCtlMain);
  // The delay is tested before it is counted: the steps see 2, then 1, then 0, and the call comes
  // at 0.
  wr8(o_ + kObjCountdown, 2);
  const Log plain = {"cedar_obj_on_screen2", "cedar_obj_accel_move", "cedar_obj_on_screen", "cedar_obj_collide",
                     "cedar_obj_draw"};
  EXPECT_EQ(Step(), plain);
  EXPECT_EQ(Step(), plain);
  EXPECT_EQ(Step(), (Log{"cedar_obj_on_screen2", "main"}));
  EXPECT_EQ(Get(kObjControl) & kCtlMain, 0);
  EXPECT_EQ(Step(), plain);
  // The restart: after its delay the held script runs again.
  wr8(o_ + kObjState, kObjHeld);
  wr8(o_ + kObjControl, kCtlRestart);
  // With 1 the first step counts and leaves the object held; the second finds 0, releases it and
  // clears the control byte.
  wr8(o_ + kObjCountdown, 1);
  Step();
  EXPECT_EQ(Get(kObjState) & (kObjHeld | kObjActive), kObjHeld);
  Step();
  EXPECT_EQ(Get(kObjState) & (kObjHeld | kObjActive), kObjActive);
  EXPECT_EQ(Get(kObjControl), 0);
  // The second routine, delay 1, going on at the script point.
  wr8(o_ + kObjControl, kCtlSecond);
  // The second routine has a delay field of its own, apart from the main routine's countdown.
  wr8(o_ + kObjDelay2, 1);
  g_resume = cedar_resume_script;
  EXPECT_EQ(Step(), plain);
  // The script point lies before the move, so the log is a plain step's with "second" put in after
  // the first screen test.
  EXPECT_EQ(Step(), Cat({"cedar_obj_on_screen2", "second"}, Log(plain.begin() + 1, plain.end())));
}

TEST_F(ObjectStep, ScriptEntriesLoadFramesLoopAndEnd) {
  // A duration-0 frame is loaded again every step: {frame, jump -8}.
  Script(kFrameLoop);
  // The word at +2 is the part of y that a frame's displacement changes by whole units; it is read
  // as signed so that the steps below may pass zero.
  const int32_t y0 = int16_t(rd16(o_ + kObjY + 2));
  for (int i = 1; i <= 3; ++i) {
    Step();
    // y displacement 1 negated: the object keeps no y sign.
    EXPECT_EQ(int16_t(rd16(o_ + kObjY + 2)), y0 - i);
  }
  // Count 3: the loop goes back three times, then falls through and stores
  // the place behind it at once, though the call behind it loads no frame.
  alignas(2) static const uint8_t kLoop[] = {FRAME(0, 1, 0), 250, 0, LE32(uint32_t(-8)), 255, 0, LE32(0u)};
  SetUp();
  Script(kLoop);
  // Set by hand here; a script can load the same counter with a 251 entry, as further down.
  wr8(o_ + kObjLoop, 3);
  g_resume = 0;
  std::vector<uint32_t> script;
  for (int i = 0; i < 5; ++i) {
    Step();
    // Kept as offsets into kLoop: 8 is the place behind the frame, 14 the place behind the
    // six-byte loop entry. Four loads of the frame give four 8s, the first load and three repeats.
    script.push_back(rd32(o_ + kObjScript) - Addr(kLoop));
  }
  EXPECT_EQ(script, (std::vector<uint32_t>{8, 8, 8, 8, 14}));
  EXPECT_EQ(Get(kObjLoop), 0);
  // The end: parked without +18 bit 5, retired in the next step with it.
  alignas(2) static const uint8_t kEnd[] = {240};
  for (bool retire : {false, true}) {
    SetUp();
    Script(kEnd);
    if (retire) wr8(o_ + kObjControl, kCtlScript | kCtlRetireAtEnd);
    // An object that parks at its script's end is still tested and drawn in this step, without a
    // move; one that is to retire leaves the step at once.
    const Log calls = Step();
    EXPECT_EQ(Get(kObjState) & (kObjActive | kObjNextPass | kObjRetiring), retire ? kObjRetiring : kObjNextPass);
    EXPECT_EQ(calls, retire ? Log{"cedar_obj_on_screen2"} : Cat({"cedar_obj_on_screen2"}, kDrawn));
  }
  // Kind, flags and loop count entries.
  alignas(2) static const uint8_t kControls[] = {252, 'Q', 253, 0, 0x0c, 0x30, 251, 5, FRAME(3, 4, 0)};
  SetUp();
  // Control entries take no time: kind, flags and loop count are all read in one step, up to the
  // first frame, whose duration 3 and pattern 4 end the reading.
  Script(kControls);
  // The flags entry takes one mask away and adds the other: 0x0f without 0x0c is 0x03, and with
  // 0x30 it is 0x33.
  wr8(o_ + kObjCollide, 0x0f);
  Step();
  EXPECT_EQ(Get(kObjKind), 'Q');
  EXPECT_EQ(Get(kObjCollide), 0x33);
  EXPECT_EQ(Get(kObjLoop), 5);
  EXPECT_EQ(Get(kObjTimer), 3);
  EXPECT_EQ(Get(kObjFrame), 4);
}

TEST_F(ObjectStep, AScriptOperandOutsideItsTableOrARunOfControlEntriesEndsTheReading) {
  alignas(2) static const uint8_t kBadJump[] = {249, 0, LE32(26u)};
  // Past the table's thirty and our call 30.
  alignas(2) static const uint8_t kBadCall[] = {255, 0, LE32(uint32_t(kCedarScriptCalls + kCedarScriptCallsOurs))};
  // The jump at offset 4 goes back 4 to the flags entry, so no frame is ever reached. Without a
  // limit on control entries the step would not return.
  alignas(2) static const uint8_t kSpin[] = {253, 0, 0, 0, 254, 0, LE32(uint32_t(-4))};
  struct Case {
    const uint8_t* script;
    const char* said;
  };
  for (const Case& c : {Case{kBadJump, "jump 26"}, Case{kBadCall, "call 31"}, Case{kSpin, "control entries"}}) {
    SCOPED_TRACE(c.said);
    SetUp();
    Script(c.script);
    // The fault ends the whole step: no move, no collision and no drawing follow, as the log stops
    // at the first screen test.
    EXPECT_EQ(Step(), Log{"cedar_obj_on_screen2"});
    // Exactly one line per fault, for the endless script too, so a bad script cannot flood the
    // diagnostics within a step.
    ASSERT_EQ(Said(), 1u);
    EXPECT_NE(said_.text().find(c.said), std::string::npos) << said_.text();
  }
}

TEST_F(ObjectStep, DuringTheTitleSequenceTheOnScreenTestsAreSkipped) {
  wr16(cedar_wram(kWrSetupAnywhere), 1);
  // Both tests would answer no, so an object that still asked them would be parked instead of
  // drawn.
  inside2_ = visible_ = false;
  EXPECT_EQ(Step(), (Log{"cedar_obj_accel_move", "cedar_obj_collide", "cedar_obj_draw"}));
  // With motion by routine, the motion routine after the move.
  wr8(o_ + kObjCollide, 1);
  // Bit 0 of kObjCollide asks for motion by routine; with the motion fields as the fixture leaves
  // them, the step picks cedar_obj_jump_by_word.
  EXPECT_EQ(Step(), (Log{"cedar_obj_accel_move", "cedar_obj_jump_by_word", "cedar_obj_collide", "cedar_obj_draw"}));
}

TEST(ObjectStepDeath, AnUnknownResumeCodeStopsTheProgramNamingObjectRoutineAndCode) {
  coretest::Reset();
  const uint32_t o = cedar_pool_object(kPoolB, 3);
  wr8(o + kObjState, kObjActive);
  // The hit request is the earliest routine call in a step, so the unknown code is met before the
  // screen tests, which have no hooks in this test.
  wr8(o + kObjFlags, 8);
  wr32(o + kObjRoutine, cedar_routine_addr(Base));
  wr16(o + kObjHitRoutine, kIdHit);
  g_resume = 0x1234;
  cedar_cpu.a1 = o;
  char expected[96];
  // The message must give the address of Hit, the routine that was called, and not that of Base,
  // which is what the object holds.
  std::snprintf(expected, sizeof expected, "routine 0x%08x of the object at 0x%08x left the unknown resume code 0x1234",
                unsigned(cedar_routine_addr(Hit)), unsigned(o));
  // The step runs in a child process, so the exit with code 3 does not end the test program. The
  // expected text is matched as a pattern against what the child writes to its error output.
  EXPECT_EXIT(cedar_obj_step(), ::testing::ExitedWithCode(3), expected);
}

// ---- Retire ----------------------------------------------------------------------------

class Retire : public ObjectStep {
 protected:
  // Pool p as its build leaves it, with objects 0..n-1 out.
  void Out(int p, int n) {
    // The stack holds the address of every object, and the pointer stands behind the n taken ones:
    // slots below it are out, slots from it on are free. The type counters are left to the caller.
    const CedarObjPool& pool = kCedarPools[p];
    for (int k = 0; k < pool.count; ++k) {
      const uint32_t o = cedar_pool_object(p, k);
      wr8(o + kObjPool, uint32_t(pool.letter));
      wr32(cedar_wram(pool.stack_low + 4 * uint32_t(k)), o);
    }
    wr32(cedar_wram(pool.pointer), cedar_wram(pool.stack_low + 4 * uint32_t(n)));
    wr8(cedar_wram(pool.free_count), uint32_t(pool.count - n));
    wr8(cedar_wram(pool.used_count), uint32_t(n));
  }
};

TEST_F(Retire, RetiringEveryObjectOfAPoolMakesItWholeAndCountsTheTypesDown) {
  Out(kPoolC, 50);
  wr8(cedar_type_count(7), 50);
  for (int k = 0; k < 50; ++k) {
    const uint32_t o = cedar_pool_object(kPoolC, k);
    wr8(o + kObjType, 7);
    wr8(o + kObjState, kObjRetiring);
    // Filled with a value other than zero so that the check after the step shows the return
    // clearing them. The pool letter must survive, since it tells the next return where the object
    // belongs.
    for (uint32_t f : {20u, 22u, 64u, 36u}) wr16(o + f, 0x1111);
    cedar_cpu.a1 = o;
    cedar_obj_step();
    for (uint32_t f : {20u, 22u, 64u, 36u, 8u, 10u}) EXPECT_EQ(rd16(o + f), 0u);
    EXPECT_EQ(rd8(o + kObjPool), uint32_t('C'));
  }
  EXPECT_EQ(rd8(cedar_wram(kCedarPools[kPoolC].free_count)), 50u);
  EXPECT_EQ(rd8(cedar_wram(kCedarPools[kPoolC].used_count)), 0u);
  EXPECT_EQ(rd8(cedar_type_count(7)), 0u);
  // The pointer back at the bottom of the stack means that nothing is out, in step with the free
  // count of 50 and the used count of 0.
  EXPECT_EQ(rd32(cedar_wram(kCedarPools[kPoolC].pointer)), cedar_wram(kCedarPools[kPoolC].stack_low));
  EXPECT_EQ(Said(), 0u);
}

TEST_F(Retire, ObjectsThatCannotBeReturnedAreLeftAloneAndCountersKeepTheirQuirks) {
  struct Case {
    const char* what;
    uint8_t letter, type, count_before, count_after;
    bool whole, returned;
  };
  // The two counts are those of type 7 in every row, also for type 108, which must leave them
  // alone. A counter is one byte, so 0 less 1 gives 255, and the object is returned all the same.
  const Case cases[] = {
      {"letter 'F'", 'F', 7, 4, 4, false, false},
      {"letter 0", 0, 7, 4, 4, false, false},
      {"its pool already whole", 'A', 7, 4, 4, true, false},
      {"type 108: no counter", 'A', 108, 4, 4, false, true},
      {"a counter below 0 wraps", 'A', 7, 0, 255, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // With nothing out the pointer already stands at the bottom; a return would push below the
    // stack, so it must be refused.
    Out(kPoolA, c.whole ? 0 : 1);
    const uint32_t o = cedar_pool_object(kPoolA, 0);
    wr8(o + kObjPool, c.letter);
    wr8(o + kObjType, c.type);
    wr8(o + kObjState, kObjRetiring);
    wr8(cedar_type_count(7), c.count_before);
    // The counters are those of types 0 to 107. The byte behind them is marked with 0x5a to show
    // that type 108 does not count down into it.
    const uint32_t beyond = cedar_wram(kCedarTypeCounts + 108);
    wr8(beyond, 0x5a);
    const uint32_t pointer = rd32(cedar_wram(kCedarPools[kPoolA].pointer));
    cedar_cpu.a1 = o;
    cedar_obj_step();
    EXPECT_EQ(rd8(cedar_type_count(7)), c.count_after);
    EXPECT_EQ(rd8(beyond), 0x5au);
    EXPECT_EQ(rd32(cedar_wram(kCedarPools[kPoolA].pointer)) != pointer, c.returned);
    // A refused object stays in the retiring state and costs one diagnostic; a returned one has
    // its state cleared to 0.
    EXPECT_EQ(rd8(o + kObjState), c.returned ? 0u : uint32_t(kObjRetiring));
    EXPECT_EQ(Said(), c.returned ? 0u : 1u);
  }
}

// ---- Passes ----------------------------------------------------------------------------

class Passes : public ObjectStep {
 protected:
  // kObjOwnRoutine makes the pass call the object's routine itself rather than go through
  // cedar_obj_step, so such an object logs just "main".
  void Direct(int p, int k, uint8_t state) {
    const uint32_t o = cedar_pool_object(p, k);
    wr8(o + kObjState, state);
    wr8(o + kObjOwnRoutine, 1);
    wr32(o + kObjRoutine, cedar_routine_addr(Base));
  }
  // A pass stops after meeting this many live objects, wherever they lie in the array, so the
  // count must fit the states a test sets up.
  void Used(int p, uint8_t n) { wr8(cedar_wram(kCedarPools[p].used_count), n); }
};

TEST_F(Passes, APassCallsDirectRoutinesWakesParkedOnesAndCountsToTheUsedCount) {
  // The fixture's own object lies in pool A; it is switched off so that it takes no part in the
  // walks.
  wr8(o_ + kObjState, 0);
  Direct(kPoolE, 0, kObjActive);
  Direct(kPoolE, 1, kObjRetiring);  // neither running nor parked: not counted
  Direct(kPoolE, 2, kObjNextPass);  // parked: wakes without a call
  Direct(kPoolE, 4, kObjActive);
  Direct(kPoolE, 6, kObjActive);    // past the used count
  // The three counted are objects 0, 2 and 4: 0 and 4 are called, 2 is woken. The walk ends there,
  // which is why 6 logs nothing.
  Used(kPoolE, 3);
  Calls().clear();
  cedar_obj_run_e();
  EXPECT_EQ(Calls(), (Log{"main", "main"}));
  EXPECT_EQ(rd8(cedar_pool_object(kPoolE, 2) + kObjState), uint32_t(kObjActive));
  // A used count of 0 walks nothing; a used count past the objects stops
  // at the array's end.
  Used(kPoolE, 0);
  Calls().clear();
  cedar_obj_run_e();
  EXPECT_TRUE(Calls().empty());
  // Sixty fill pool E, so the count of 200 cannot run out before the array does.
  for (int k = 0; k < 60; ++k) Direct(kPoolE, k, kObjActive);
  Used(kPoolE, 200);
  Calls().clear();
  cedar_obj_run_e();
  EXPECT_EQ(Calls().size(), 60u);
}

TEST_F(Passes, AnObjectTakenAheadOfTheWalkIsCountedInThisPassAndStartedInTheNext) {
  // Object 0's routine takes object 5 and marks it new: the pass's count
  // grows by one, so object 7 behind it is still reached.
  wr8(o_ + kObjState, 0);
  Direct(kPoolA, 0, kObjActive);
  Direct(kPoolA, 7, kObjActive);
  // Without the hook's extra one the count would be spent on objects 0 and 5, and 7 would be
  // missed.
  Used(kPoolA, 2);
  Hook("main", [] {
    // The hook runs for every "main", object 7's too; without this test that call would take
    // object 5 a second time and raise the count again.
    if (cedar_cpu.a1 != cedar_pool_object(kPoolA, 0)) return;
    const uint32_t taken = cedar_pool_object(kPoolA, 5);
    wr8(taken + kObjOwnRoutine, 1);
    wr32(taken + kObjRoutine, cedar_routine_addr(Base));
    wr8(taken + kObjState, kObjNextPass);
    // d7 is the count the running pass works with; the used count in work RAM was read before and
    // would not reach this walk.
    set_w(cedar_cpu.d7, cedar_cpu.d7 + 1);
  });
  Calls().clear();
  cedar_obj_run_a();
  EXPECT_EQ(Calls(), (Log{"main", "main"}));
  EXPECT_EQ(rd8(cedar_pool_object(kPoolA, 5) + kObjState), uint32_t(kObjActive));
}

TEST_F(Passes, PoolDRunsDirectObjectsByTypeAndTheRestThroughTheStep) {
  wr8(o_ + kObjState, 0);
  const uint32_t d0 = cedar_pool_object(kPoolD, 0), d1 = cedar_pool_object(kPoolD, 1), d2 = cedar_pool_object(kPoolD, 2);
  // An object of pool D with a routine of its own is run by its type even while setup is pending;
  // type 2 leads to cedar_trigger_run. The third object has no such mark and goes through the
  // step, seen by its first screen test.
  wr8(d0 + kObjState, kObjSetupPending);
  wr8(d0 + kObjOwnRoutine, 1);
  wr8(d0 + kObjType, 2);
  wr8(d1 + kObjState, kObjActive);
  wr8(d1 + kObjOwnRoutine, 1);
  wr8(d1 + kObjType, 6);  // past the table: not run
  wr8(d2 + kObjState, kObjActive);
  Used(kPoolD, 3);
  Calls().clear();
  cedar_obj_run_d();
  EXPECT_EQ(coretest::CallsOf({"cedar_trigger_run", "cedar_obj_on_screen2"}), (Log{"cedar_trigger_run", "cedar_obj_on_screen2"}));
  ASSERT_EQ(Said(), 1u);
  EXPECT_NE(said_.text().find("type 6"), std::string::npos);
  // The four passes of cedar_obj_run_abcd in order: A, B, C, D.
  Direct(kPoolA, 1, kObjActive);
  Direct(kPoolB, 1, kObjActive);
  Direct(kPoolC, 1, kObjActive);
  for (int p : {kPoolA, kPoolB, kPoolC}) Used(p, 1);
  Used(kPoolD, 1);
  wr8(d1 + kObjState, 0);
  wr8(d2 + kObjState, 0);
  // The three objects share Base and so the log name "main"; a1 tells which pool the call came
  // from, and the hook adds that pool's letter to the log.
  Hook("main", [] {
    const uint32_t a = cedar_cpu.a1;
    for (int p : {kPoolA, kPoolB, kPoolC}) {
      if (a == cedar_pool_object(p, 1)) coretest::Called(p == kPoolA ? "A" : p == kPoolB ? "B" : "C");
    }
  });
  Calls().clear();
  cedar_obj_run_abcd();
  EXPECT_EQ(coretest::CallsOf({"A", "B", "C", "cedar_trigger_run"}), (Log{"A", "B", "C", "cedar_trigger_run"}));
}

TEST_F(Passes, TheSceneListSpawnsItsTwelveBlocksUntilThePoolIsEmpty) {
  constexpr int kBlocks = 12;
  static uint8_t blocks[kBlocks][64];
  std::memset(blocks, 0, sizeof blocks);
  int taken = 0, room = kBlocks;
  // The allocator's answer: d0 of 0 with the block in a4, or d0 of 1 when there is none. The test
  // for room comes first, so a request past the last block cannot run off the array.
  Hook("cedar_block_alloc", [&] {
    if (taken == room) {
      set_w(cedar_cpu.d0, 1);
      return;
    }
    cedar_cpu.a4 = Addr(blocks[taken++]);
    set_w(cedar_cpu.d0, 0);
  });
  cedar_scene_blocks_spawn();
  ASSERT_EQ(taken, kBlocks);
  // Columns in the order of the checks below: bytes 30, 31 and 29 of the block, then x at 8 and y
  // at 12. Entries must stay in spawning order, as block i is compared with row i.
  const struct {
    uint8_t f30, type, f29;
    int16_t x, y;
  } kList[kBlocks] = {{0, 0, 0, -56, 592},  {0, 1, 1, 400, 576},  {0, 4, 0, 496, 800},  {0, 4, 1, 368, 640},
                      {2, 21, 0, 376, 548}, {2, 21, 0, 336, 552}, {0, 21, 1, 304, 544}, {1, 21, 0, 256, 560},
                      {2, 21, 0, 224, 552}, {0, 21, 0, 144, 547}, {1, 21, 1, 96, 552},  {0, 21, 1, 48, 560}};
  for (int i = 0; i < kBlocks; ++i) {
    SCOPED_TRACE(i);
    const uint8_t* b = blocks[i];
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[30], kList[i].f30);
    EXPECT_EQ(b[31], kList[i].type);
    EXPECT_EQ(b[29], kList[i].f29);
    // Read as signed, since the first block lies left of the origin at x -56.
    EXPECT_EQ(int16_t(pf::Le16(b + 8)), kList[i].x);
    EXPECT_EQ(int16_t(pf::Le16(b + 12)), kList[i].y);
  }
  // Room for five: five blocks, then the spawn stops.
  taken = 0;
  room = 5;
  std::memset(blocks, 0, sizeof blocks);
  cedar_scene_blocks_spawn();
  EXPECT_EQ(taken, 5);
  // The sixth block is still all zero, so nothing was written once the allocator had refused.
  EXPECT_EQ(blocks[5][0], 0);
}

TEST(Families, AnObjectNamesItsFamilysRoutinesByIdAndNothingOutsideThem) {
  coretest::Reset();
  const uint32_t base = cedar_routine_addr(Base);
  // Ids 0 to 3 are the four entries of kTestFamily; 4 is the first past them and gives a null
  // pointer, as does a base address of 0.
  EXPECT_EQ(cedar_family_routine(base, 0), Base);
  EXPECT_EQ(cedar_family_routine(base, kIdHit), Hit);
  EXPECT_EQ(cedar_family_routine(base, 4), nullptr);
  EXPECT_EQ(cedar_family_routine(0, 0), nullptr);
  // A family that registered nothing names its base routine only.
  EXPECT_EQ(cedar_family_routine(cedar_routine_addr(Entry), 0), Entry);
  EXPECT_EQ(cedar_family_routine(cedar_routine_addr(Entry), 1), nullptr);
  // The reverse lookup, from routine to id. Entry is a routine of these tests but not of this
  // family, so it gives -1.
  EXPECT_EQ(cedar_family_id(base, Off), int32_t(kIdOff));
  EXPECT_EQ(cedar_family_id(base, Entry), -1);
}

}  // namespace
