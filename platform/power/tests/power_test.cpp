// Power: callback slots, the event word, suspends held off by the lock, and
// the battery queries.
#include <gtest/gtest.h>

#include <vector>

#include "console/kernel.h"
#include "console/power.h"
#include "platform/power_host.h"
#include "service_test.h"

namespace {

using svctest::RunOnThread;

// Kept across the tests of a process, so a test that checks it clears it first.
std::vector<unsigned> g_words;
int Record(int, int word, void*) {
  g_words.push_back(unsigned(word));
  return 0;
}

TEST(Power, CallbacksGetTheEventWordAndSuspendWaitsForTheLastUnlock) {
  g_words.clear();
  RunOnThread([] {
    SceUID cb = sceKernelCreateCallback("Power", Record, nullptr);
    // Takes slot 0: the next line finds that slot busy, and the unregister further down names it.
    EXPECT_EQ(scePowerRegisterCallback(-1, cb), 0);
    EXPECT_EQ(scePowerRegisterCallback(0, cb), sce_err::kBusy);
    EXPECT_EQ(scePowerRegisterCallback(16, cb), sce_err::kInvalidValue);
    EXPECT_EQ(scePowerRegisterCallback(-1, 999999), sce_err::kUnknownCallback);

    pf::power::SetHoldSwitch(true);
    // Two notices are pending here, the registration's own and the hold switch's, yet the callback
    // runs once with both in one word, g_words[0].
    sceKernelDelayThreadCB(100);
    sceKernelPowerLock(0);
    // The lock is taken twice to show that it counts: the first unlock must leave the suspend held
    // off, so the size is still 1 after it.
    sceKernelPowerLock(0);
    pf::power::Suspend();  // held off
    sceKernelDelayThreadCB(100);
    sceKernelPowerUnlock(0);
    sceKernelDelayThreadCB(100);
    EXPECT_EQ(g_words.size(), 1u);
    sceKernelPowerUnlock(0);  // the last one: the suspend goes out now
    sceKernelDelayThreadCB(100);
    pf::power::Resume();
    // Each event gets a callback wait of its own; raised together they could merge into one word,
    // as the first two notices do.
    sceKernelDelayThreadCB(100);
    pf::power::SetBattery(8);
    sceKernelDelayThreadCB(100);
    EXPECT_EQ(scePowerIsLowBattery(), 1);
    EXPECT_EQ(scePowerGetBatteryLifePercent(), 8);
    EXPECT_EQ(scePowerUnregisterCallback(0), 0);
    EXPECT_EQ(scePowerUnregisterCallback(0), sce_err::kInvalidValue);
    // The slot is empty by now, so this change must not add a fifth word.
    pf::power::SetHoldSwitch(false);
    sceKernelDelayThreadCB(100);
  });
  // An ASSERT, since the lines below index four words. Each word holds the lasting state, with the
  // battery percentage in its low bits, plus the event's bit, which is gone again from the next
  // word.
  ASSERT_EQ(g_words.size(), 4u);
  const unsigned kBattery = PSP_POWER_CB_BATTERY_EXIST;
  EXPECT_EQ(g_words[0], PSP_POWER_CB_HOLD_SWITCH | kBattery | 100);
  EXPECT_EQ(g_words[1], PSP_POWER_CB_HOLD_SWITCH | kBattery | 100 | PSP_POWER_CB_SUSPENDING);
  EXPECT_EQ(g_words[2], PSP_POWER_CB_HOLD_SWITCH | kBattery | 100 | PSP_POWER_CB_RESUME_COMPLETE);
  EXPECT_EQ(g_words[3], PSP_POWER_CB_HOLD_SWITCH | kBattery | PSP_POWER_CB_BATTERY_LOW | 8);
}

// A registered callback learns the current state at once: it runs at its
// thread's next callback wait with the status word and no event bit.
TEST(Power, ARegisteredCallbackIsNotifiedAtOnce) {
  g_words.clear();
  RunOnThread([] {
    SceUID cb = sceKernelCreateCallback("Power", Record, nullptr);
    ASSERT_EQ(scePowerRegisterCallback(-1, cb), 0);
    EXPECT_EQ(sceKernelGetCallbackCount(cb), 1);
    sceKernelDelayThreadCB(100);
    EXPECT_EQ(scePowerUnregisterCallback(0), 0);
  });
  EXPECT_EQ(g_words, (std::vector<unsigned>{PSP_POWER_CB_BATTERY_EXIST | 100}));
}

TEST(Power, EachRunStartsUnlockedOnAFullBattery) {
  RunOnThread([] {
    // The lock and the low battery are left behind on purpose: the end of the run has to clear
    // both.
    sceKernelPowerLock(0);
    pf::power::SetBattery(3);
  });
  EXPECT_EQ(pf::power::LockCount(), 0);
  RunOnThread([] {
    EXPECT_EQ(scePowerGetBatteryLifePercent(), 100);
    EXPECT_EQ(scePowerIsPowerOnline(), 0);
    EXPECT_EQ(scePowerIsBatteryExist(), 1);
  });
}

}  // namespace
