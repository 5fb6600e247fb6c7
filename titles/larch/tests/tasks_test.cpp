// LARCH's scheduler on a test thread, each pass's end left to the test: the
// wait counting and slot order, starts from higher and lower slots, ended
// and killed slots, the tick, the run state's return, the wait of 0, the
// tick flag of a new task, and the frames a fading task renders itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portlayer/port_screen.h"
#include "titles/larch/core/work.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/tests/larch_support.h"

namespace {

using larchtest::Log;
using larchtest::Pass;
using larchtest::RunPasses;
using larchtest::Say;
using Lines = std::vector<std::string>;

class LarchTasks : public larchtest::LarchTest {};

void SayAt(const char* who) { Say(std::string(who) + "@" + std::to_string(Pass())); }

TEST_F(LarchTasks, WaitsCountPassesAndDueTasksRunInSlotOrder) {
  ASSERT_EQ(RunPasses(6, [] {
              co_task_start(5, [] {
                for (;;) {
                  SayAt("5");
                  co_task_wait(1);
                }
              });
              co_task_start(0, [] {
                for (;;) {
                  SayAt("0");
                  co_task_wait(3);
                }
              });
            }),
            0);
  // Slot 5 waiting 1 runs the next pass; slot 0 waiting 3 in the third.
  EXPECT_EQ(Log(), (Lines{"0@1", "5@1", "5@2", "5@3", "0@4", "5@4", "5@5", "5@6"}));
}

TEST_F(LarchTasks, AStartedTaskRunsThisPassFromALowerSlotAndNextPassFromAHigherOne) {
  ASSERT_EQ(RunPasses(4, [] {
              co_task_start(2, [] {
                co_task_start(6, [] {
                  SayAt("6");
                  co_task_start(1, [] {
                    SayAt("1");
                    co_task_end();
                  });
                  co_task_end();
                });
                for (;;) co_task_wait(1);
              });
            }),
            0);
  EXPECT_EQ(Log(), (Lines{"6@1", "1@2"}));
}

int g_entries = 0;

TEST_F(LarchTasks, AnEndedSlotIsFreeAndAStartThereRunsTheEntryAfresh) {
  g_entries = 0;
  ASSERT_EQ(RunPasses(6, [] {
              co_task_start(3, [] {
                ++g_entries;
                SayAt("3");
                co_task_wait(1);
                SayAt("3 again");
                co_task_end();
              });
              co_task_start(4, [] {
                co_task_wait(3);
                EXPECT_EQ(co_tasks[3].state, kCoFree);
                co_task_start(3, co_tasks[3].entry);
                for (;;) co_task_wait(1);
              });
            }),
            0);
  EXPECT_EQ(Log(), (Lines{"3@1", "3 again@2", "3@5", "3 again@6"}));
  EXPECT_EQ(g_entries, 2);
}

TEST_F(LarchTasks, APassWithNothingDueStillTicksAndEndsItsFrame) {
  int ends = 0;
  larch_work.frame_count = 0;
  ASSERT_EQ(RunPasses(5, [] {}, [&] { ++ends; }), 0);
  EXPECT_EQ(ends, 5);
  // The first pass's tick finds the flag as the cycle left it (clear); every
  // later one ticks.
  EXPECT_EQ(larch_work.frame_count, 4);
  EXPECT_EQ(larch_work.start_buttons, 0xFF) << "the input mapping runs in every tick";
}

TEST_F(LarchTasks, RunState4ReturnsAfterItsPass) {
  ASSERT_EQ(RunPasses(50, [] {
              co_task_start(0, [] {
                co_task_wait(2);
                larch_port.run_state = 4;
                SayAt("asked");
                for (;;) co_task_wait(1);
              });
            }),
            0);
  EXPECT_EQ(Log(), Lines{"asked@3"});
  EXPECT_EQ(Pass(), 4) << "the scheduler returned after pass 3";
}

TEST_F(LarchTasks, AWaitOf0Sleeps256Frames) {
  ASSERT_EQ(RunPasses(300, [] {
              co_task_start(0, [] {
                SayAt("0");
                co_task_wait(0);
                SayAt("0");
                for (;;) co_task_wait(100);
              });
            }),
            0);
  EXPECT_EQ(Log(), (Lines{"0@1", "0@257"}));
}

TEST_F(LarchTasks, KillingTheRunningSlotDoesNotStopItsTask) {
  ASSERT_EQ(RunPasses(3, [] {
              co_task_start(2, [] {
                for (;;) {
                  co_task_kill(2);
                  SayAt("2");
                  co_task_wait(1);
                }
              });
            }),
            0);
  EXPECT_EQ(Log(), (Lines{"2@1", "2@2", "2@3"}));
}

TEST_F(LarchTasks, ANewTaskRunsWithTheTickFlagClearAResumedOneWithItSet) {
  ASSERT_EQ(RunPasses(3, [] {
              larch_port.tick_enabled = 1;
              co_task_start(1, [] {
                Say("new " + std::to_string(larch_port.tick_enabled));
                co_task_wait(1);
                Say("resumed " + std::to_string(larch_port.tick_enabled));
                for (;;) co_task_wait(1);
              });
            }),
            0);
  EXPECT_EQ(Log(), (Lines{"new 0", "resumed 1"}));
}

int g_fade_frames = 0;

// A fading task renders its frames itself: no pass ends during them, so
// there is no tick, no other task and no end-of-game check in them.
TEST_F(LarchTasks, AFadingTasksFramesHaveNoTickOtherTaskOrPassEnd) {
  g_fade_frames = 0;
  int ends = 0;
  screen_fade_bind(larch_fade_apply, [] {
    ++g_fade_frames;
    Say("frame ticks " + std::to_string(larch_work.frame_count));
    return int32_t(0);
  });
  ASSERT_EQ(RunPasses(
                4,
                [] {
                  co_task_start(0, [] {
                    co_task_wait(1);
                    screen_fade(-64);  // -64, -128, -192, -255: three frames and one more
                    SayAt("faded");
                    for (;;) co_task_wait(1);
                  });
                  co_task_start(6, [] {
                    for (;;) {
                      SayAt("6");
                      co_task_wait(1);
                    }
                  });
                },
                [&] { ++ends; }),
            0);
  EXPECT_EQ(g_fade_frames, 4);
  // The starts left the tick flag set, so pass 1 ticked too; the fade's
  // frames add none.
  EXPECT_EQ(Log(), (Lines{"6@1", "frame ticks 2", "frame ticks 2", "frame ticks 2", "frame ticks 2", "faded@2", "6@2",
                          "6@3", "6@4"}));
  EXPECT_EQ(ends, 4);
  EXPECT_EQ(port_screen().fade_level, -255);
  EXPECT_EQ(larch_display.brightness[kLarchSprites], 0);
  EXPECT_EQ(larch_display.brightness[kLarchChars3], 128) << "character layer 3 keeps its brightness";
}

}  // namespace
