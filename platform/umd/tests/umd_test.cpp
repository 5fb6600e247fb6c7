// The disc drive: ready by default, scripted start-up and failures, waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/io.h"
#include "console/kernel.h"
#include "console/umd.h"
#include "platform/kern.h"
#include "platform/umd_host.h"
#include "service_test.h"

namespace {

using svctest::RunOnThread;
using svctest::Spawn;

constexpr int kReady = PSP_UMD_PRESENT | PSP_UMD_INITED | PSP_UMD_READY;

// The drive name is compared before anything else, so a name other than disc0: is refused without
// touching the drive's state.
TEST(Umd, ReadyByDefault) {
  RunOnThread([] {
    EXPECT_EQ(sceUmdCheckMedium(), 1);
    EXPECT_EQ(sceUmdGetDriveStat(), kReady);
    EXPECT_EQ(sceUmdWaitDriveStat(PSP_UMD_READY), 0);
    EXPECT_EQ(sceUmdActivate(1, "disc0:"), 0);
    EXPECT_EQ(sceUmdActivate(1, "ms0:"), sce_err::kNoSuchDevice);
    EXPECT_EQ(sceUmdReplaceProhibit(), 0);
    EXPECT_EQ(sceUmdReplacePermit(), 0);
  });
}

TEST(Umd, NotReadyDriveBecomesReadyAfterTheScriptedPollsAndItsWaiterWakesThen) {
  std::vector<std::string> log;
  // Status polls and the waiter's timed rechecks draw on the same count; here the three polls use
  // it up, 3 to 2 to 1 to 0.
  pf::umd::ScriptNotReady(3);
  RunOnThread([&] {
    Spawn("waiter", 20, [&] {
      log.push_back("wait");
      EXPECT_EQ(sceUmdWaitDriveStat(PSP_UMD_READY), 0);
      log.push_back("woke");
    });
    for (int i = 1; i <= 3; ++i) {
      // A status call takes its answer first and counts down afterwards. The third poll therefore
      // still reports not ready, although it brings the count from 1 to 0 and wakes the waiter
      // inside the call.
      int stat = sceUmdGetDriveStat();
      EXPECT_EQ(stat & PSP_UMD_READY, 0);
      EXPECT_EQ(stat & PSP_UMD_PRESENT, PSP_UMD_PRESENT);
      log.push_back("poll " + std::to_string(i));
    }
    log.push_back("after");
    EXPECT_EQ(sceUmdGetDriveStat(), kReady);
  });
  // The waiter is more urgent: it runs the moment the third poll readies it.
  EXPECT_EQ(log, (std::vector<std::string>{"wait", "poll 1", "poll 2", "woke", "poll 3", "after"}));
}

TEST(Umd, AWaiterAloneSeesTheDriveComeUp) {
  pf::umd::ScriptNotReady(5);
  uint64_t woke_at = 0;
  RunOnThread([&] {
    // No thread polls here, so the wait's own rechecks do the counting. INITED is missing during
    // the start-up, and a timeout of 0 means no limit.
    EXPECT_EQ(sceUmdWaitDriveStatCB(PSP_UMD_INITED, 0), 0);
    woke_at = pf::kern::Now();
  });
  // The look that begins the wait does not count down, so the fifth timed recheck is the one that
  // ends it.
  EXPECT_EQ(woke_at, 5u * pf::umd::kWaitCheckUs);
}

TEST(Umd, AWaitNothingCanEndIsADeadlock) {
  testing::internal::CaptureStderr();
  int status = RunOnThread([] {
    // With no scripted start-up running, the wait schedules no recheck, and no event is left that
    // could wake the thread.
    pf::umd::SetDiscPresent(false);
    sceUmdWaitDriveStat(PSP_UMD_READY);
  });
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, pf::kern::kExitDeadlock);
  EXPECT_NE(err.find("the disc drive"), std::string::npos) << err;
}

TEST(Umd, WaitsTimeOutAndAreCancelled) {
  pf::umd::ScriptNotReady(1000);
  RunOnThread([] {
    EXPECT_EQ(sceUmdWaitDriveStatWithTimer(PSP_UMD_READY, 25000), sce_err::kWaitTimeout);
    EXPECT_EQ(pf::kern::Now(), 25000u);
    // The cancel has to come after the wait below has begun: an earlier one would find no waiter,
    // and the wait would start from the count it had already raised.
    Spawn("canceller", 40, [] { sceUmdCancelWaitDriveStat(); });
    EXPECT_EQ(sceUmdWaitDriveStat(PSP_UMD_READY), sce_err::kWaitCancelled);
  });
}

int CancelInCallback(int, int, void*) { return sceUmdCancelWaitDriveStat(); }

// The cancel comes while the waiter is out of the queue running its
// callbacks (here: the callback cancels): the wait still ends cancelled.
TEST(Umd, CancelWhileTheWaiterRunsItsCallbacksEndsTheWait) {
  pf::umd::ScriptNotReady(1000);
  // Neither success nor the expected error, so a wait that never returns cannot pass for a
  // cancelled one.
  int result = 1;
  RunOnThread([&] {
    static SceUID cb = 0;
    Spawn("waiter", 40, [&] {
      cb = sceKernelCreateCallback("cb", CancelInCallback, nullptr);
      result = sceUmdWaitDriveStatCB(PSP_UMD_READY, 0);
    });
    // Gives the waiter time to create the callback and enter its wait before the notification.
    sceKernelDelayThread(10);
    sceKernelNotifyCallback(cb, 0);
    sceKernelDelayThread(100);
    // A wait begun after the cancel is not affected by it.
    pf::umd::ScriptNotReady(0);
    EXPECT_EQ(sceUmdWaitDriveStatCB(PSP_UMD_READY, 0), 0);
  });
  EXPECT_EQ(result, sce_err::kWaitCancelled);
}

TEST(Umd, ScriptedActivationFailuresAndDeactivation) {
  svctest::Roots roots;
  roots.Put("disc/F.BIN", "f");
  pf::umd::ScriptActivateFailures(2, sce_err::kErrnoDeviceBusy);
  RunOnThread([] {
    EXPECT_EQ(sceUmdDeactivate(2, "disc0:"), 0);
    // Deactivating takes away only the READY bit, but that is enough for files on disc0: to stop
    // opening.
    EXPECT_EQ(sceUmdGetDriveStat(), PSP_UMD_PRESENT | PSP_UMD_INITED);
    EXPECT_EQ(sceIoOpen("disc0:/F.BIN", PSP_O_RDONLY, 0), sce_err::kNoSuchDevice);
    EXPECT_EQ(sceUmdActivate(1, "disc0:"), sce_err::kErrnoDeviceBusy);
    EXPECT_EQ(sceUmdActivate(1, "disc0:"), sce_err::kErrnoDeviceBusy);
    // The two scripted failures are used up, so this call reaches the real activation.
    EXPECT_EQ(sceUmdActivate(1, "disc0:"), 0);
    EXPECT_EQ(sceUmdGetDriveStat(), kReady);
    SceUID fd = sceIoOpen("disc0:/F.BIN", PSP_O_RDONLY, 0);
    EXPECT_GE(fd, 0);
    sceIoClose(fd);
    pf::umd::SetDiscPresent(false);
    EXPECT_EQ(sceUmdCheckMedium(), 0);
    EXPECT_EQ(sceUmdGetDriveStat(), PSP_UMD_NOT_PRESENT);
  });
  // The next run starts with a ready drive again.
  RunOnThread([] { EXPECT_EQ(sceUmdGetDriveStat(), kReady); });
}

}  // namespace
