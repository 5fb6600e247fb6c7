// Start-up services and power control: the disc semaphore, activation, the
// module table, the callback hold, and the power word.
#include <gtest/gtest.h>

#include "console/kernel.h"
#include "platform/kern.h"
#include "platform/power_host.h"
#include "shell/files/file_loader.h"
#include "shell/files/pack_file.h"
#include "shell/system/power.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_config.h"
#include "tools/packfile/packfile.h"

namespace {

using shelltest::RunInKernel;
using shelltest::TempDisc;

// The semaphore and the drive are checked in one kernel run, because the ids and the clock mean
// something only inside it. A second create must return 0 like the first and leave the id alone; a
// new id would part the callers that already hold the old one.
TEST(Startup, DiscSemaphoreIsMadeOnceAndTheReadyDriveActivatesAtOnce) {
  ASSERT_EQ(RunInKernel([] {
              EXPECT_EQ(CreateUmdIoSema(), 0);
              SceUID first = UmdIoSemaId();
              EXPECT_GE(first, 0);
              EXPECT_EQ(CreateUmdIoSema(), 0);
              EXPECT_EQ(UmdIoSemaId(), first);
              // The clock counts microseconds, so a drive that is ready must let activation
              // through in under a millisecond.
              uint64_t t0 = pf::kern::Now();
              EXPECT_EQ(ActivateUmd(), 0);
              EXPECT_LT(pf::kern::Now() - t0, 1000u);
            }),
            0);
}

TEST(Startup, ModuleTableLoadsInOrderAndStopsAtAMissingModule) {
  TempDisc disc;
  disc.Write("PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", {1});
  disc.Write("PSP_GAME/USRDIR/MODULE/LIBATRAC3PLUS.PRX", {1});
  // The table belongs to the shared title configuration, so ids written in one run are still there
  // in the next. Each run therefore sets them to -1 before it loads.
  SystemModuleRecord* t = kTitleConfig.system_modules;
  ASSERT_EQ(RunInKernel([&] {
              // The -1 set here is what proves the early stop: entry 1 fails with a negative id,
              // and entry 2 must still hold this value because the loader never got to it.
              for (int i = 0; i < 3; ++i) t[i].id = -1;
              EXPECT_EQ(LoadSystemModules(), -1);
              EXPECT_GE(t[0].id, 0);
              EXPECT_LT(t[1].id, 0);  // AUDIOCODEC.PRX is missing: given up, not retried for ever
              EXPECT_EQ(t[2].id, -1);
            }),
            0);
  // With the second module now on the same disc, the load gets through all three entries, and
  // unloading puts each id back to -1.
  disc.Write("PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX", {1});
  ASSERT_EQ(RunInKernel([&] {
              for (int i = 0; i < 3; ++i) t[i].id = -1;
              EXPECT_EQ(LoadSystemModules(), 0);
              for (int i = 0; i < 3; ++i) EXPECT_GE(t[i].id, 0) << i;
              UnloadSystemModules();
              for (int i = 0; i < 3; ++i) EXPECT_EQ(t[i].id, -1) << i;
            }),
            0);
}

// HoldCallbacks waits for the watch thread's callback sleep to end; while
// held, no power callback runs.
TEST(Startup, HeldCallbacksWaitUntilReleased) {
  ASSERT_EQ(RunInKernel([] {
              CreateCBWatchThread();
              sceKernelDelayThread(15000);  // the watch thread is in its callback sleep
              HoldCallbacks();
              EXPECT_TRUE(CallbacksHeld());
              // The switch moves while callbacks are held, and 50 ms later IsHoldOn must still
              // give 0. The same change shows within 30 ms of the release, so it was delayed and
              // not lost.
              pf::power::SetHoldSwitch(true);
              sceKernelDelayThread(50000);
              EXPECT_EQ(IsHoldOn(), 0);
              ReleaseCallbacks();
              sceKernelDelayThread(30000);
              EXPECT_EQ(IsHoldOn(), 1);
              pf::power::SetHoldSwitch(false);
              sceKernelDelayThread(30000);
              EXPECT_EQ(IsHoldOn(), 0);
              // The watch thread is still alive at this point, so the body ends the run itself;
              // the 0 given here is the status the outer assertion compares.
              pf::kern::StopRun(0);
            }),
            0);
  // Puts the host's power state back once the run is over, so that the next test does not start
  // from this one's.
  pf::power::Reset();
}

TEST(Power, CallbackWordDecoding) {
  CPowerControl p;
  // 100 is 0x64: its low six bits are 0x24, or 36, which go to the battery field. The word is kept
  // without them, so 0x40000064 is stored as 0x40000040, and bit 0x40000000 sets hold.
  p.OnPowerEvent(0x40000000u | 100);
  EXPECT_EQ(p.hold, 1);
  EXPECT_EQ(p.battery, 36u);  // the low 6 bits of 100
  EXPECT_EQ(p.event_word, 0x40000040u);
  p.OnPowerEvent(100);
  EXPECT_EQ(p.hold, 0);
  p.OnPowerEvent(0x00010000u);
  EXPECT_EQ(p.suspending, 1);
  p.OnPowerEvent(0x00040000u);
  EXPECT_EQ(p.suspending, 0);
  p.OnPowerEvent(0x00050000u);  // both: suspending wins
  EXPECT_EQ(p.suspending, 1);
  p.OnPowerEvent(0x80000000u);  // other bits change nothing
  EXPECT_EQ(p.suspending, 1);
  EXPECT_EQ(p.hold, 0);
}

TEST(Power, LockDoesNotNest) {
  ASSERT_EQ(RunInKernel([] {
              CreateCBWatchThread();
              sceKernelDelayThread(20000);
              CPowerControl* p = CPowerControl::Existing();
              ASSERT_NE(p, nullptr);
              // An unlock with no lock before it must not take the count below 0, or the next Lock
              // would not reach 1.
              p->Unlock();  // without a lock: nothing
              EXPECT_EQ(pf::power::LockCount(), 0);
              p->Lock();
              // The second Lock adds nothing, so the single Unlock below brings the count to 0 and
              // lets the callbacks go. Code that locks twice is unlocked by the first Unlock.
              p->Lock();
              EXPECT_EQ(pf::power::LockCount(), 1);
              EXPECT_TRUE(CallbacksHeld());
              p->Unlock();
              EXPECT_EQ(pf::power::LockCount(), 0);
              EXPECT_FALSE(CallbacksHeld());
              pf::kern::StopRun(0);
            }),
            0);
  pf::power::Reset();
}

TEST(Startup, ResetPlayStateOpensThePackOnlyOnce) {
  TempDisc disc;
  std::vector<uint8_t> pack;
  std::string err;
  ASSERT_TRUE(packfile::Build("DATA", {{"A.BIN", {1, 2}}}, pack, err));
  disc.Write("PSP_GAME/USRDIR/DATA.DPC", pack);
  ASSERT_EQ(RunInKernel([] {
              CreateUmdIoSema();
              SingletonUse<CSystemData> sd;
              sd->play_state = 0;
              ResetPlayStateAndOpenPack();
              EXPECT_EQ(sd->play_state, 3);
              EXPECT_TRUE(PackFileIsOpen());
              // The pack takes loader slot 0. That makes slot 1 the witness further down: a second
              // open would have put a descriptor there.
              EXPECT_EQ(FileLoaderSlotState(0).descriptor >= 0, true);
              // Dirty values for the second call: the play state and the local player must be
              // reset again although the pack stays open.
              sd->play_state = 1;
              sd->local_player = 2;
              ResetPlayStateAndOpenPack();
              EXPECT_EQ(sd->play_state, 3);
              EXPECT_EQ(sd->local_player, 0);
              EXPECT_EQ(FileLoaderSlotState(1).descriptor, -1);  // not opened again
              // Closed inside the run, while the disc folder still exists and before another test
              // asks whether a pack is open.
              ClosePackFileForTests();
            }),
            0);
}

}  // namespace
