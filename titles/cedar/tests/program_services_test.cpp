// The program's small services: each sleep's frames on the task layer,
// the system flags, the ring reset, the fills and clears, the view tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/cedar/flow/services.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

using cedartest::Frame;
using cedartest::Log;

// Calls the service routines with arguments in cedar_cpu and checks the registers and work RAM
// they leave. The sleeps need a running scheduler, so one task goes through them all and logs the
// frame number between them, and the test compares the differences afterwards. The other tests
// call their routines directly, on memory first filled with known values so that a missing write
// or one too many shows. They borrow pool A records from the fixture as scratch memory and as
// objects.
class Services : public cedartest::PoolsBuilt {};

// A sleep routine, its argument in d0, the frames it must last and the three settings bytes it
// runs under. With the default bytes, both cedar_task_sleep_frame and cedar_task_sleep_setting
// last 1 frame.
struct Sleeper {
  CedarRoutine sleep;
  uint32_t d0;
  int frames;
  uint8_t first = 0xbf, third = 0xff, byte633 = 0;  // the settings bytes as at start
};
// The 6n and 60n forms multiply d0: 3 gives 18 frames, 2 gives 120. The last five rows vary the
// settings. cedar_task_sleep_frame lasts 6 frames in the row where bit 5 of the first byte and bit
// 7 of the third are both clear, and 1 where either is set. cedar_task_sleep_setting lasts 6 with
// byte633 at 1, or with bit 4 of the first byte clear (0xaf against 0xbf).
const Sleeper kSleeps[] = {
    {cedar_task_sleep_frame, 0, 1}, {cedar_task_sleep_2, 0, 2},     {cedar_task_sleep_3, 0, 3},
    {cedar_task_sleep_6, 0, 6},     {cedar_task_sleep_12, 0, 12},   {cedar_task_sleep_18, 0, 18},
    {cedar_task_sleep_24, 0, 24},   {cedar_task_sleep_30, 0, 30},   {cedar_task_sleep_44, 0, 44},
    {cedar_task_sleep_60, 0, 60},   {cedar_task_sleep_120, 0, 120}, {cedar_task_sleep_180, 0, 180},
    {cedar_task_sleep_240, 0, 240}, {cedar_task_sleep_300, 0, 300}, {cedar_task_sleep_6n, 3, 18},
    {cedar_task_sleep_60n, 2, 120}, {cedar_task_sleep_d0, 7, 7},    {cedar_task_sleep_setting, 0, 1},
    {cedar_task_sleep_frame, 0, 6, 0xdf, 0x7f},        {cedar_task_sleep_frame, 0, 1, 0x20, 0x00},
    {cedar_task_sleep_frame, 0, 1, 0x00, 0x80},        {cedar_task_sleep_setting, 0, 6, 0xbf, 0xff, 1},
    {cedar_task_sleep_setting, 0, 6, 0xaf, 0xff, 0},
};

void SleepsInTurn() {
  cedartest::TaskStack(0);
  for (const Sleeper& s : kSleeps) {
    Log().push_back(std::to_string(Frame()));
    // Written again for every row, so that a row does not run under the settings of the one
    // before.
    cedar_setting_switch(0) = s.first;
    cedar_setting_switch(2) = s.third;
    wr8(cedar_wram(0x633), s.byte633);
    cedar_cpu.d0 = s.d0;
    s.sleep();
  }
  // Closes the last interval: 23 sleeps need 24 frame numbers.
  Log().push_back(std::to_string(Frame()));
  // Keeps the task sleeping instead of returning while the scheduler finishes its run.
  for (;;) cedartest::Sleep(1);
}

TEST_F(Services, EachSleepLastsItsFrames) {
  int total = 0;
  for (const Sleeper& s : kSleeps) total += s.frames;
  Log().clear();
  // The run is given the sum of all the sleeps plus 2, so that the last frame number is logged
  // before it ends.
  ASSERT_EQ(cedartest::RunScheduler({{0, SleepsInTurn}}, cedartest::SchedulerRun{total + 2}), 0);
  std::vector<int> at;
  for (const std::string& line : Log()) {
    // The log holds other lines too. Those with the word "frame" are left out, as std::stoi throws
    // on text that does not begin with a number.
    if (line.find("frame") == std::string::npos) at.push_back(std::stoi(line));
  }
  // Has to stop the test on failure, because the loop below reads at[k + 1].
  ASSERT_EQ(at.size(), std::size(kSleeps) + 1);
  for (size_t k = 0; k < std::size(kSleeps); ++k) EXPECT_EQ(at[k + 1] - at[k], kSleeps[k].frames) << k;
}

TEST_F(Services, TheSystemFlagsKeepTheirOldValueInD6) {
  const uint32_t flags = cedar_wram(kWrSysFlags);
  wr8(flags, 0x21);
  cedar_cpu.d0 = 0x1200;
  cedar_cpu.d6 = 0xabcdef00;
  // Setting no bits reads the flags: 0x21 goes into the low byte of d6 and is merged into d0,
  // whose 0x12 above it stays.
  cedar_sysflags_set();
  EXPECT_EQ(rd8(flags), 0x21u);
  EXPECT_EQ(cedar_cpu.d6, 0xabcdef21u);
  EXPECT_EQ(cedar_cpu.d0, 0x1221u);
  cedar_cpu.d0 = 0x84;
  cedar_sysflags_set();
  // 0x21 | 0x84 = 0xa5; clearing bit 0 below then gives 0xa4, with the 0xa5 kept in d6.
  EXPECT_EQ(rd8(flags), 0xa5u);
  cedar_cpu.d0 = 0x01;
  cedar_sysflags_clear();
  EXPECT_EQ(rd8(flags), 0xa4u);
  EXPECT_EQ(cedar_cpu.d6 & 0xff, 0xa5u);
  EXPECT_EQ(cedar_cpu.d0 & 0xff, 0xa4u);
}

TEST_F(Services, TheRingResetEmptiesTheRingAndPuts240InIt) {
  // Fills the 16 words with their own offsets, none of them 0xffff or 240, so the values found
  // later must come from the reset.
  for (uint32_t i = 0; i < 32; i += 2) wr16(cedar_wram(kWrRing + i), i);
  wr16(cedar_wram(kWrRingRead), 6);
  wr16(cedar_wram(kWrRingWrite), 10);
  cedar_snd_ring_reset();
  EXPECT_EQ(rd16(cedar_wram(kWrRingRead)), 0u);
  // The positions count bytes, so one word in the ring puts the write position at 2.
  EXPECT_EQ(rd16(cedar_wram(kWrRingWrite)), 2u);
  EXPECT_EQ(rd16(cedar_wram(kWrRing)), 240u);
  for (uint32_t i = 2; i < 32; i += 2) EXPECT_EQ(rd16(cedar_wram(kWrRing + i)), 0xffffu) << i;
}

TEST_F(Services, TheFillsAndClearsCoverTheirCountsAndEndBehindTheRun) {
  struct Case {
    const char* what;
    CedarRoutine routine;
    uint32_t d0, d1, bytes;
  };
  // The counts in d0 and d1 are one less than the number of units: d1 = 2 fills 3 words, 6 bytes,
  // and d1 = 1 clears 2 longs, 8 bytes. The 99 sits where a routine of fixed length would go wrong
  // if it read a count.
  const Case cases[] = {
      {"fill d1 = 0", cedar_fill_words, 0x5a5a, 0, 2},      {"fill d1 = 2", cedar_fill_words_d1, 0x5a5a, 2, 6},
      {"fill 8", cedar_fill_words8, 0x5a5a, 99, 16},        {"fill 64", cedar_fill_words64, 0x5a5a, 99, 128},
      {"clear d1 = 0", cedar_clear_longs, 0x5a5a, 0, 4},    {"clear d1 = 1", cedar_clear_longs_d1, 1, 1, 8},
      {"clear 6", cedar_clear_longs6, 1, 99, 24},           {"clear 96", cedar_clear_obj96, 1, 99, 96},
      {"clear 64", cedar_clear_longs64, 1, 99, 256},        {"bytes d0 = 0", cedar_clear_bytes, 0, 0, 1},
      {"bytes 3", cedar_clear_bytes3, 99, 0, 3},            {"bytes 19", cedar_clear_bytes19, 99, 0, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t at = cedar_pool_object(kPoolA, 0);
    // 260 bytes cover the longest run, 256, and the byte behind it that must stay 0x11.
    for (uint32_t i = 0; i < 260; ++i) wr8(at + i, 0x11);
    cedar_cpu.a0 = at;
    cedar_cpu.d0 = c.d0;
    cedar_cpu.d1 = c.d1;
    c.routine();
    EXPECT_EQ(cedar_cpu.a0, at + c.bytes);
    const uint32_t want = c.routine == cedar_fill_words || c.routine == cedar_fill_words_d1 ||
                                  c.routine == cedar_fill_words8 || c.routine == cedar_fill_words64
                              ? 0x5au
                              : 0u;
    EXPECT_EQ(rd8(at), want);
    EXPECT_EQ(rd8(at + c.bytes - 1), want);
    EXPECT_EQ(rd8(at + c.bytes), 0x11u);
  }
}

TEST_F(Services, TheViewTestsEndAnObjectOutsideTheirWindows) {
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  cedar_cpu.a1 = o;
  wr16(cedar_wram(kWrCameraX + 2), 1000);
  wr16(cedar_wram(kWrCameraY + 2), 200);
  struct Case {
    CedarRoutine test;
    int16_t dx, dy;
    bool ends;
  };
  // The limits themselves are still inside. With the camera at x 1000, the near window keeps x 904
  // to 1480 and the far one 392 to 1992; one pixel further ends the object.
  const Case cases[] = {
      {cedar_obj_near_view, 480, 0, false},  {cedar_obj_near_view, 481, 0, true},  {cedar_obj_near_view, -96, 0, false},
      {cedar_obj_near_view, -97, 0, true},   {cedar_obj_near_view, 0, 448, false}, {cedar_obj_near_view, 0, 449, true},
      {cedar_obj_far_view, -608, 0, false},  {cedar_obj_far_view, -609, 0, true},  {cedar_obj_far_view, 992, 992, false},
      {cedar_obj_far_view, 993, 0, true},
  };
  for (const Case& c : cases) {
    // Put back for every row, since an ended object is left at step 6.
    wr8(o + kObjStep, 2);
    wr16(o + kObjX + 2, uint16_t(1000 + c.dx));
    wr16(o + kObjY + 2, uint16_t(200 + c.dy));
    c.test();
    EXPECT_EQ(rd8(o + kObjStep), c.ends ? 6u : 2u) << c.dx << "," << c.dy;
  }
}

TEST_F(Services, TheStackHelpersSetA7AndTheStatusWord) {
  // The reset from either mode: a7 below the work RAM, supervisor; from user
  // mode the status change moves that a7 to the user holder.
  for (const uint16_t sr : {uint16_t(0x2700), uint16_t(0x0000)}) {
    // Three different stack values, so the check can tell which holder received the new one.
    cedar_cpu.sr = sr, cedar_cpu.a7 = 0x100, cedar_cpu.ssp = 0x200, cedar_cpu.usp = 0x300;
    cedar_stack_reset();
    EXPECT_EQ(cedar_cpu.sr, 0x2000u);
    // Started in supervisor mode, the new stack is in a7; started in user mode (sr 0), it has been
    // moved to usp.
    EXPECT_EQ(sr ? cedar_cpu.a7 : cedar_cpu.usp, cedar_wram(0) - 0x1a2);
  }
  // The switch: the supervisor's a7 kept in its holder, the saved stack
  // loaded, user mode; going back to supervisor finds the kept a7.
  wr32(cedar_wram(kWrSavedStack), 0x00123456);
  cedar_cpu.sr = 0x2704, cedar_cpu.a7 = 0x1000, cedar_cpu.ssp = 0, cedar_cpu.usp = 0;
  cedar_stack_switch();
  EXPECT_EQ(cedar_cpu.a7, 0x00123456u);
  // From 0x2704 the supervisor bit and the interrupt mask are gone, while the zero flag, 0x0004,
  // stays.
  EXPECT_EQ(cedar_cpu.sr, 0x0004u);
  cedar_set_sr(0x2000);
  EXPECT_EQ(cedar_cpu.a7, 0x1000u);
  EXPECT_EQ(cedar_cpu.usp, 0x00123456u);
}

}  // namespace
