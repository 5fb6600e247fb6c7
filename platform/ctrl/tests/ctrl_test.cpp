// The pad: samples once a vertical blank, peek and read, both logics, the
// latch, sampling settings and the HOLD switch.
#include <gtest/gtest.h>

#include <vector>

#include "console/ctrl.h"
#include "console/kernel.h"
#include "console/power.h"
#include "platform/ctrl_host.h"
#include "platform/kern.h"
#include "service_test.h"

namespace {

using pf::ctrl::PadState;
using svctest::RunOnThread;

// What the pad shows at vertical blank n (from 1).
std::vector<PadState> g_frames;
// Blanks count from 1 and the vector from 0. Past the end of the list the pad is a default
// PadState.
void SampleFrame(uint64_t n, void*) {
  pf::ctrl::Sample(n <= g_frames.size() ? g_frames[n - 1] : PadState{});
}

// The hook reads the frames from the global, so each call replaces the previous test's and has to
// come before its run.
pf::kern::RunConfig Sampling(std::vector<PadState> frames) {
  g_frames = std::move(frames);
  pf::kern::RunConfig cfg;
  cfg.hooks.on_vblank = SampleFrame;
  return cfg;
}

TEST(Ctrl, ReadWaitsForTheNextSampleAndPeekDoesNot) {
  auto cfg = Sampling({{PSP_CTRL_CROSS, 10, 20}, {PSP_CTRL_CROSS | PSP_CTRL_UP, 30, 40}, {0, 128, 128}});
  RunOnThread([] {
    sceCtrlSetSamplingCycle(0);
    // Set before the first blank, because the mode is applied as a sample is taken. The result is
    // the mode that was in force before.
    EXPECT_EQ(sceCtrlSetSamplingMode(PSP_CTRL_MODE_ANALOG), PSP_CTRL_MODE_DIGITAL);
    SceCtrlData d[4];
    EXPECT_EQ(sceCtrlPeekBufferPositive(d, 1), 1);  // before any sample: nothing held
    EXPECT_EQ(d[0].Buttons, 0u);
    EXPECT_EQ(sceCtrlReadBufferPositive(d, 1), 1);  // waits for vertical blank 1
    EXPECT_EQ(pf::kern::VblankCount(), 1u);
    EXPECT_EQ(d[0].Buttons, PSP_CTRL_CROSS);
    EXPECT_EQ(d[0].Lx, 10);
    EXPECT_EQ(d[0].Ly, 20);
    // Blanks come about every 16.7 ms, so 40 ms after the first takes in the second and third but
    // not the fourth.
    sceKernelDelayThread(40000);  // two more samples
    EXPECT_EQ(sceCtrlReadBufferNegative(d, 4), 2);  // only the two new ones, oldest first
    EXPECT_EQ(d[0].Buttons, ~(PSP_CTRL_CROSS | PSP_CTRL_UP));
    // Negative logic inverts the bits, so a pad with nothing held reads as all ones.
    EXPECT_EQ(d[1].Buttons, ~0u);
    // Peek reaches back over samples already read, so all three are there.
    EXPECT_EQ(sceCtrlPeekBufferPositive(d, 3), 3);
    EXPECT_EQ(d[0].Buttons, PSP_CTRL_CROSS);
    EXPECT_EQ(d[2].Buttons, 0u);
    EXPECT_LT(d[0].TimeStamp, d[2].TimeStamp);
    EXPECT_EQ(sceCtrlPeekBufferPositive(d, 0), sce_err::kInvalidSize);
  }, cfg);
}

TEST(Ctrl, DigitalModeCentresTheStick) {
  auto cfg = Sampling({{PSP_CTRL_LEFT, 0, 255}});
  // The mode stays at its digital default, so the stick's 0 and 255 must not come through.
  RunOnThread([] {
    SceCtrlData d;
    sceCtrlReadBufferPositive(&d, 1);
    EXPECT_EQ(d.Buttons, PSP_CTRL_LEFT);
    EXPECT_EQ(d.Lx, 128);
    EXPECT_EQ(d.Ly, 128);
  }, cfg);
}

TEST(Ctrl, LatchCollectsEdgesUntilItIsRead) {
  auto cfg = Sampling({{PSP_CTRL_CROSS}, {PSP_CTRL_CIRCLE}, {PSP_CTRL_CIRCLE}, {0}});
  RunOnThread([] {
    // The third blank falls at about 50 ms and the fourth at about 67 ms, so 60 ms holds exactly
    // three.
    sceKernelDelayThread(60000);  // three samples
    SceCtrlLatch l;
    EXPECT_EQ(sceCtrlPeekLatch(&l), 3);
    // CROSS goes down in frame 1, and frame 2 swaps it for CIRCLE; frame 3 repeats frame 2 and
    // adds no edge.
    EXPECT_EQ(l.uiMake, PSP_CTRL_CROSS | PSP_CTRL_CIRCLE);
    EXPECT_EQ(l.uiBreak, PSP_CTRL_CROSS);
    EXPECT_EQ(l.uiPress, PSP_CTRL_CIRCLE);
    EXPECT_EQ(l.uiRelease, ~PSP_CTRL_CIRCLE);
    // The peek left the latch as it was, so the first read still reports three samples; it clears
    // the latch, and the second finds none.
    EXPECT_EQ(sceCtrlReadLatch(&l), 3);
    EXPECT_EQ(sceCtrlReadLatch(&l), 0);
    EXPECT_EQ(l.uiMake, 0u);
    sceKernelDelayThread(20000);
    EXPECT_EQ(sceCtrlReadLatch(&l), 1);
    EXPECT_EQ(l.uiBreak, PSP_CTRL_CIRCLE);
  }, cfg);
}

TEST(Ctrl, SamplingSettingsAreCheckedAndKept) {
  RunOnThread([] {
    EXPECT_EQ(sceCtrlSetSamplingCycle(5555), 0);
    // The refused value must not replace 5555, as the next lines check.
    EXPECT_EQ(sceCtrlSetSamplingCycle(100), sce_err::kInvalidValue);
    int v = -1;
    sceCtrlGetSamplingCycle(&v);
    EXPECT_EQ(v, 5555);
    EXPECT_EQ(sceCtrlSetSamplingMode(7), sce_err::kInvalidMode);
  });
  RunOnThread([] {  // a new run starts from the defaults
    int v = -1;
    sceCtrlGetSamplingCycle(&v);
    EXPECT_EQ(v, 0);
  });
}

int g_power_words[4];
int g_power_calls = 0;
int PowerCallback(int, int word, void*) {
  // Calls past the fourth are counted but not stored, so an excess shows in the count without
  // overrunning the array.
  if (g_power_calls < 4) g_power_words[g_power_calls] = word;
  g_power_calls++;
  return 0;
}

TEST(Ctrl, HoldSwitchHidesTheButtonsAndTellsThePowerCallbacks) {
  // This global is outside what a run resets, so it is cleared by hand.
  g_power_calls = 0;
  auto cfg = Sampling({{PSP_CTRL_CROSS, 0, 0}, {PSP_CTRL_CROSS | PSP_CTRL_HOLD, 0, 0}, {PSP_CTRL_CROSS, 0, 0}});
  RunOnThread([] {
    sceCtrlSetSamplingMode(PSP_CTRL_MODE_ANALOG);
    SceUID cb = sceKernelCreateCallback("Power", PowerCallback, nullptr);
    EXPECT_EQ(scePowerRegisterCallback(-1, cb), 0);
    SceCtrlData d;
    sceCtrlReadBufferPositive(&d, 1);
    EXPECT_EQ(d.Buttons, PSP_CTRL_CROSS);
    sceCtrlReadBufferPositive(&d, 1);
    // The frame holds CROSS as well, but under HOLD only the switch itself is reported and the
    // stick is centred.
    EXPECT_EQ(d.Buttons, PSP_CTRL_HOLD);
    EXPECT_EQ(d.Lx, 128);
    // Callbacks run only while the thread waits in a CB call, so each change of the switch is
    // followed by such a delay.
    sceKernelDelayThreadCB(1000);
    sceCtrlReadBufferPositive(&d, 1);
    EXPECT_EQ(d.Buttons, PSP_CTRL_CROSS);
    sceKernelDelayThreadCB(1000);
  }, cfg);
  // One call for HOLD going on and one for it going off; the first frame, without HOLD, causes
  // none.
  ASSERT_EQ(g_power_calls, 2);
  EXPECT_NE(unsigned(g_power_words[0]) & PSP_POWER_CB_HOLD_SWITCH, 0u);
  EXPECT_EQ(unsigned(g_power_words[1]) & PSP_POWER_CB_HOLD_SWITCH, 0u);
}

}  // namespace
