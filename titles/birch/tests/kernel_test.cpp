// The task kernel and its scheduler: turns per rendered frame, sleeping and
// waking, creation in a busy slot, the soft reset at the start of a pass;
// and the reset entry's set-up: the DIP registers, the blank maps, what a
// soft reset keeps.
#include <gtest/gtest.h>

#include "shell/menus/ingame_menu.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

TEST(BirchKernel, AYieldingTaskRunsFiveTimesARenderedFrame) {
  FreshBoard();
  std::vector<int> turns;
  RunKernel(
      [&] {
        CreateBody<3>([&] {
          for (;;) {
            turns.push_back(g_frame);
            birch_task_yield();
          }
        });
      },
      4);
  // The first pass does the frame work before the task's first turn.
  ASSERT_GE(turns.size(), 15u);
  for (int frame = 1; frame <= 3; ++frame) EXPECT_EQ(std::count(turns.begin(), turns.end(), frame), 5) << frame;
}

TEST(BirchKernel, SleepsCountRenderedFramesAndSleepZeroWaitsForAWake) {
  FreshBoard();
  std::vector<int> woke_one, woke_zero;
  RunKernel(
      [&] {
        CreateBody<4>([&] {
          for (int i = 0; i < 3; ++i) {
            birch_sleep(1);
            woke_one.push_back(g_frame);
          }
          birch_sleep(0);
          woke_zero.push_back(g_frame);
          birch_sleep(0);
          woke_zero.push_back(g_frame);
        });
        CreateBody<5>([&] {
          birch_sleep(10);
          cpu.d0 = 4 * 16;
          cpu.d1 = 7;
          birch_task_wake();
        });
      },
      30);
  // The tasks start after the first frame's work. Sleep 1 ends at each next
  // rendered frame; sleep 0 only at the wake, ten frames on.
  EXPECT_EQ(woke_one, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(woke_zero, (std::vector<int>{11}));
  EXPECT_EQ(birch_task_slot(4).state, kBirchTaskSuspended);
}

TEST(BirchKernel, SleepKeepsTheRegistersAndYieldDoesNot) {
  FreshBoard();
  uint32_t after_sleep = 0;
  RunKernel(
      [&] {
        CreateBody<1>([&] {
          cpu.d3 = 0x1234;
          cpu.a2 = 0x5678;
          birch_sleep(2);
          after_sleep = cpu.d3 ^ cpu.a2;
        });
        CreateBody<2>([] {
          for (;;) {
            cpu.d3 = cpu.a2 = 0;
            birch_task_yield();
          }
        });
      },
      4);
  EXPECT_EQ(after_sleep, 0x1234u ^ 0x5678u);
}

TEST(BirchKernel, CreatingInABusySlotChangesNothing) {
  FreshBoard();
  birch_create(6, birch_sys_task, 0x11, 0x2222);
  const BirchTaskSlot before = birch_task_slot(6);
  birch_create(6, birch_coin_task, 0x33, 0x4444);
  const BirchTaskSlot& s = birch_task_slot(6);
  EXPECT_EQ(s.state, kBirchTaskNew);
  EXPECT_EQ(s.entry.raw(), before.entry.raw());
  EXPECT_EQ(s.param_byte, 0x11);
  EXPECT_EQ(s.param_word, 0x2222);
  // A free slot takes it.
  birch_kill(6);
  birch_create(6, birch_coin_task, 0x33, 0x4444);
  EXPECT_EQ(s.entry.raw(), RoutineRef68k(birch_coin_task).raw());
  EXPECT_EQ(s.param_word, 0x4444);
}

TEST(BirchKernel, ASoftResetActsAtTheStartOfTheNextPassBeforeAnyTask) {
  FreshBoard();
  std::vector<int> log;
  bool returned = false;
  EXPECT_EQ(svctest::RunOnThread([&] {
              birch_kernel.frame_work = TestFrameWork;
              cpu.sp2 = Addr(birch_kernel.stacks[1]);
              CreateBody<2>([&] {
                for (;;) {
                  log.push_back(2);
                  SetResetRequest();
                  birch_task_yield();
                }
              });
              CreateBody<9>([&] {
                for (;;) {
                  log.push_back(9);
                  birch_task_yield();
                }
              });
              birch_run_scheduler();
              returned = true;
              pf::kern::StopRun(0);
            }),
            0);
  birch_kernel.frame_work = nullptr;
  // Slot 2 asked in its turn; slot 9 still had its turn in that pass, and
  // no task ran again before the reset.
  EXPECT_TRUE(returned);
  EXPECT_EQ(log, (std::vector<int>{2, 9}));
  EXPECT_EQ(GetResetRequest(), 0);
  for (int n = 0; n < kBirchTaskSlots; ++n) EXPECT_EQ(birch_task_slot(n).state, kBirchTaskFree) << n;
}

// ---- The reset entry -------------------------------------------------------------------------

TEST(BirchStartUp, DipRegistersFromTheOptions) {
  struct Case {
    int difficulty, copy, stock;
    uint8_t dip_b, dip_c;
  };
  for (const Case& c : {Case{0, 0, 1, 0x87, 0x8B}, Case{7, 7, 1, 0x98, 0x8B}, Case{3, 3, 0, 0x84 | 7 << 3, 0x88},
                        Case{3, 2, 3, 0x84 | 2 << 3, 0x89}, Case{3, 4, 2, 0x84 | 6 << 3, 0x8A}}) {
    birch_settings = {c.difficulty, c.copy, c.stock, 0};
    BirchSetDipSwitches();
    EXPECT_EQ(BirchIoPage[kIoDipA], 0) << c.difficulty;
    EXPECT_EQ(BirchIoPage[kIoDipB], c.dip_b) << c.difficulty << " " << c.copy;
    EXPECT_EQ(BirchIoPage[kIoDipC], c.dip_c) << c.stock;
  }
  birch_settings = {3, 3, 1, 0};
}

TEST(BirchStartUp, AfterAResetEveryCellIsBlankAndTheVideoIsSetUp) {
  FreshBoard();
  std::memset(BirchWorkRam, 0x5A, sizeof BirchWorkRam);
  birch_reset_memory();
  const uint32_t maps[3] = {kScroll1Map, kScroll2Map, kScroll3Map};
  const uint32_t blanks[3] = {kBlank1, kBlank2, kBlank3};
  for (int k = 0; k < 3; ++k) {
    for (uint32_t at = 0; at < kMapBytes; at += 4) {
      ASSERT_EQ(rd16(BirchImageAddr(maps[k] + at)), blanks[k]) << k << " " << at;
      ASSERT_EQ(rd16(BirchImageAddr(maps[k] + at + 2)), 0u);
    }
  }
  for (uint32_t page = 0; page < kPalettePages; ++page)
    EXPECT_EQ(rd16(BirchImageAddr(kPalette + page * 0x400 + 2)), kBirchDefaultPalette[1] | 0xF000u);
  EXPECT_EQ(rd16(BirchIoAddr(kIoLayerControl)), 0x12E0u);
  EXPECT_EQ(rd16(A5(kLayerControlCopy)), 0x12F2u);
  EXPECT_EQ(rd32(BirchIoAddr(kIoObjectBase)), BirchImageAddr(kObjectTable0));
  EXPECT_EQ(rd32(BirchImageAddr(kSelfWord)), BirchImageAddr(kSelfWord));
  EXPECT_EQ(BirchIoPage[kIoSoundLatch], 0xF0);
  for (uint32_t s = 0; s < 3; ++s) EXPECT_EQ(rd8(A5(kCoinRecords + 16 * s + 10)), s);
}

TEST(BirchStartUp, ASoftResetKeepsTheLowerHalfOfWorkRamAndClearsOnlyTheFlowWords) {
  FreshBoard();
  birch_reset_memory();
  for (uint32_t i = 0; i < 0x8000; ++i) BirchWorkRam[i] = uint8_t(i * 7);
  for (uint32_t i = 0; i < 16; ++i) wr16(A5(kFlowWords + 2 * i), 0x0100 + i);
  wr8(A5(kGameKind), 2);
  birch_create(3, birch_coin_task);
  birch_soft_reset();
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(rd16(A5(kFlowWords + 2 * i)), 0u) << i;
  for (uint32_t i = 8; i < 16; ++i) EXPECT_EQ(rd16(A5(kFlowWords + 2 * i)), 0x0100 + i) << i;
  EXPECT_EQ(rd8(A5(kGameKind)), 0);
  EXPECT_EQ(birch_task_slot(3).state, kBirchTaskFree);
  // The reset entry runs again: the upper half is cleared, the lower kept.
  birch_reset_memory();
  for (uint32_t i = 0; i < 0x8000; ++i) ASSERT_EQ(BirchWorkRam[i], uint8_t(i * 7)) << i;
  EXPECT_EQ(rd16(A5(kFlowWords + 30)), 0u);
}

}  // namespace
