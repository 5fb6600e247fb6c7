// The script steppers on small scripts of the tests' own: frames held,
// the mirrors, loops, the end under each, the calls, a script across a
// 64 KB boundary, and the cut readings (a table index outside its table, a
// run of control entries without a frame).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

#define COUNT(n) 251, n
#define LOOP(back) 250, 0, CEDAR_LE32(uint32_t(back))
#define KIND(k) 252, k
#define FLAGS(clear, set) 253, 0, clear, set
// A frame of pattern p held d further steps, displacements (dy, dx).
#define MOVE(d, p, dy, dx) d, p, uint8_t(dy), uint8_t(dx), 0, 0, 0, 0

class Steppers : public cedartest::PoolsBuilt {
 protected:
  void Start(const uint8_t* script) {
    wr32(o_ + kObjScript, Addr(script));
    wr8(o_ + kObjTimer, 0);
    wr8(o_ + kObjStep, 0);
  }
  // The patterns after each of n steps, and d0's low word after each.
  std::vector<int> Patterns(void (*stepper)(), int n, std::vector<uint32_t>* d0 = nullptr) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      cedar_cpu.a1 = o_;
      stepper();
      out.push_back(int(rd8(o_ + kObjFrame)));
      if (d0 != nullptr) d0->push_back(cedar_cpu.d0 & 0xffff);
    }
    return out;
  }
  const uint32_t o_ = cedar_pool_object(kPoolC, 0);
};

using Stepper = void (*)();
const Stepper kBoth[] = {cedar_anim_script_step, cedar_anim2_step};

TEST_F(Steppers, AFrameOfDurationDIsHeldDPlus1StepsUnderBoth) {
  alignas(2) static const uint8_t kScript[] = {MOVE(0, 1, 0, 0), MOVE(3, 2, 0, 0), MOVE(0, 3, 0, 0), CEDAR_JUMP(-24)};
  for (Stepper s : kBoth) {
    Start(kScript);
    EXPECT_EQ(Patterns(s, 7), (std::vector<int>{1, 2, 2, 2, 2, 3, 1}));
  }
}

TEST_F(Steppers, TheFirstMirrorsADisplacementAsItsComplementTheSecondAsItsNegation) {
  struct Case {
    Stepper stepper;
    uint8_t flags;
    int8_t dx;
    int moved;
  };
  const Case cases[] = {
      {cedar_anim_script_step, 0, 2, -3}, {cedar_anim2_step, 0, 2, -2}, {cedar_anim_script_step, 0x40, 2, 2},
      {cedar_anim2_step, 0x40, 2, 2},     {cedar_anim_script_step, 0, 0, 0}, {cedar_anim2_step, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Scripts lie in the module's 32-bit address range: a static buffer.
    alignas(2) static uint8_t script[] = {MOVE(5, 1, 0, 0)};
    script[2] = script[3] = uint8_t(c.dx);
    Start(script);
    wr8(o_ + kObjFlags, uint8_t(c.flags | (c.flags >> 1)));
    wr16(o_ + kObjX + 2, 100);
    wr16(o_ + kObjY + 2, 100);
    cedar_cpu.a1 = o_;
    c.stepper();
    EXPECT_EQ(int16_t(rd16(o_ + kObjX + 2)), 100 + c.moved) << int(c.flags) << " " << int(c.dx);
    EXPECT_EQ(int16_t(rd16(o_ + kObjY + 2)), 100 + c.moved);
  }
}

TEST_F(Steppers, ACountedLoopRunsItsBodyCountPlus1Times) {
  for (uint8_t count : {0, 3}) {
    alignas(2) static uint8_t script[] = {COUNT(0), MOVE(0, 7, 0, 0), LOOP(-8), MOVE(0, 9, 0, 0), CEDAR_END};
    script[1] = count;
    for (Stepper s : kBoth) {
      Start(script);
      std::vector<int> want(count + 1u, 7);
      want.push_back(9);
      EXPECT_EQ(Patterns(s, count + 2), want) << int(count);
    }
  }
  // A loop left: the first stores the position behind it at once, the
  // second does not.
  alignas(2) static const uint8_t kOnce[] = {LOOP(-100), CEDAR_END};
  Start(kOnce);
  wr8(o_ + kObjLoop, 0);
  cedar_cpu.a1 = o_;
  cedar_anim_script_step();
  EXPECT_EQ(rd32(o_ + kObjScript), Addr(kOnce) + 6);
  Start(kOnce);
  cedar_cpu.a1 = o_;
  cedar_anim2_step();
  EXPECT_EQ(rd32(o_ + kObjScript), Addr(kOnce));
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 1u);
}

TEST_F(Steppers, TheFirstsEndRepeatsTheEntriesBeforeItAtEveryStep) {
  alignas(2) static const uint8_t kScript[] = {MOVE(0, 4, 0, 0), COUNT(9), KIND('B'), FLAGS(0xff, 0x06), CEDAR_END};
  Start(kScript);
  Patterns(cedar_anim_script_step, 2);
  for (int step = 0; step < 3; ++step) {
    EXPECT_EQ(rd8(o_ + kObjStep), 6u);
    EXPECT_EQ(rd8(o_ + kObjLoop), 9u);
    EXPECT_EQ(rd8(o_ + kObjKind), uint32_t('B'));
    EXPECT_EQ(rd8(o_ + kObjCollide), 6u);
    for (uint32_t f : {kObjStep, kObjLoop, kObjKind, kObjCollide}) wr8(o_ + f, 0);
    cedar_cpu.a1 = o_;
    cedar_anim_script_step();
  }
  EXPECT_EQ(rd32(o_ + kObjScript), Addr(kScript) + 8);
}

TEST_F(Steppers, TheSecondAnswersTheEndHoldsAt241To248AndStopsAfterACallThatStopsIt) {
  // The end, at once after a restart.
  alignas(2) static const uint8_t kEnd[] = {CEDAR_END};
  Start(kEnd);
  cedar_cpu.a1 = o_;
  cedar_anim2_restart();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 1u);
  // 241 holds the script: d0 0 at every step, +44 behind the last frame.
  alignas(2) static const uint8_t kHeld[] = {MOVE(1, 5, 0, 0), 241, 0, 0, 0, CEDAR_END};
  Start(kHeld);
  std::vector<uint32_t> d0;
  Patterns(cedar_anim2_step, 5, &d0);
  EXPECT_EQ(d0, (std::vector<uint32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(rd32(o_ + kObjScript), Addr(kHeld) + 8);
  // Call 0 clears +18 bit 3: the step ends with d0 0, and the next one
  // reads the call again (+64 counts the calls).
  alignas(2) static const uint8_t kStop[] = {MOVE(0, 5, 0, 0), CEDAR_CALL(0), MOVE(0, 6, 0, 0)};
  Start(kStop);
  wr8(o_ + kObjControl, kCtlScript);
  d0.clear();
  EXPECT_EQ(Patterns(cedar_anim2_step, 3, &d0), (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(d0, (std::vector<uint32_t>{0, 0, 0}));
  EXPECT_EQ(rd8(o_ + kObjStep), 2u);
  // Call 29 leaves the bit set: the reading goes on behind it.
  alignas(2) static const uint8_t kGoOn[] = {CEDAR_CALL(29), MOVE(3, 9, 0, 0)};
  Start(kGoOn);
  wr8(o_ + kObjControl, 0);
  EXPECT_EQ(Patterns(cedar_anim2_step, 1), (std::vector<int>{9}));
  EXPECT_EQ(rd8(o_ + kObjTimer), 3u);
}

TEST_F(Steppers, AScriptAcrossA64KBoundaryReadsOnExactly) {
  // Two frames and a jump back, the second frame at the boundary.
  const uint32_t base = cedar_image_addr(kCedarStartupBuffer);
  const uint32_t at = base + ((0x10000u - 8u - base) & 0xffffu);
  const uint8_t script[] = {MOVE(0, 1, 0, 0), MOVE(0, 2, 0, 0), CEDAR_JUMP(-16)};
  std::memcpy(Mem(at), script, sizeof script);
  ASSERT_EQ((at + 8) & 0xffff, 0u);
  for (Stepper s : kBoth) {
    Start(Mem(at));
    EXPECT_EQ(Patterns(s, 4), (std::vector<int>{1, 2, 1, 2}));
  }
}

TEST_F(Steppers, AnIndexOutsideItsTableOrAnEndlessRunOfControlsEndsTheStepOnceSaid) {
  // Past the table's thirty and our call 30.
  alignas(2) static const uint8_t kCall[] = {CEDAR_CALL(kCedarScriptCalls + kCedarScriptCallsOurs), MOVE(0, 1, 0, 0)};
  alignas(2) static const uint8_t kJump[] = {249, 0, CEDAR_LE32(26u), MOVE(0, 1, 0, 0)};
  alignas(2) static const uint8_t kEndless[] = {KIND('A'), CEDAR_JUMP(-2)};
  for (const uint8_t* script : {kCall, kJump, kEndless}) {
    for (Stepper s : kBoth) {
      Start(script);
      wr8(o_ + kObjFrame, 0);
      said_.Clear();
      cedar_cpu.d0 = 0xffff;
      cedar_cpu.a1 = o_;
      s();
      EXPECT_EQ(Said(), 1u);
      EXPECT_EQ(rd8(o_ + kObjFrame), 0u);
      EXPECT_EQ(rd8(o_ + kObjStep), 0u);
      if (s == cedar_anim2_step) {
        EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
      }
    }
  }
}

TEST_F(Steppers, TheThirdHoldsAt249TooAndKeepsTheSizeClass) {
  alignas(2) static const uint8_t kScript[] = {5, 3, 2, 0, 7, 8, 9, 42, 249, 0, CEDAR_LE32(0u), CEDAR_END};
  Start(kScript);
  wr8(o_ + kObjSize, 11);
  wr8(o_ + kObjFlags, 0);
  wr16(o_ + kObjY + 2, 50);
  cedar_cpu.a1 = o_;
  cedar_anim3_restart();
  EXPECT_EQ(rd8(o_ + kObjSize), 11u);
  EXPECT_EQ(rd8(o_ + kObjBox), 9u);
  EXPECT_EQ(rd16(o_ + kObjY + 2), 48u);  // mirrored as the second does
  std::vector<uint32_t> d0;
  Patterns(cedar_anim3_step, 8, &d0);
  EXPECT_EQ(d0, std::vector<uint32_t>(8, 0));
  EXPECT_EQ(rd32(o_ + kObjScript), Addr(kScript) + 8);
  // The end answers 1 as under the second.
  alignas(2) static const uint8_t kEnd[] = {CEDAR_END};
  Start(kEnd);
  cedar_cpu.a1 = o_;
  cedar_anim3_restart();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 1u);
}

}  // namespace
