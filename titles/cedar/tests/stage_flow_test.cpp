// The game flow's pieces: the stage order's lookup and the two deferred
// copies of plane cells.
#include <gtest/gtest.h>

#include <cstring>

#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

TEST(StageFlow, TheStageOrderRunsThroughALapAndMarksItsEnd) {
  cedartest::ResetMachine();
  const struct {
    // Stage 7 ends the lap, so its entry is the mark 128 instead of a stage; 2 and 9 come back
    // unchanged.
    uint8_t stage, next;
  } kCases[] = {{0, 1}, {1, 3}, {3, 5}, {5, 7}, {7, 128}, {2, 2}, {9, 9}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(int(c.stage));
    // The 0x12 above the stage byte must survive: 0x1203 becomes 0x1205, so only the low byte is
    // replaced.
    cedar_cpu.d0 = 0x1200 | c.stage;
    cedar_next_stage_lookup();
    EXPECT_EQ(cedar_cpu.d0, 0x1200u | c.next);
  }
  cedar_cpu.d0 = 3;
  cedar_next_stage_lookup();
  EXPECT_EQ(cedar_cpu.a1, Addr(&cedar_stage_order[5]));
  EXPECT_EQ(cedar_level_switch_bytes[2], 0xFA);
  EXPECT_EQ(cedar_slot_button_bits[3], 0x10);
}

TEST(StageFlow, EachCopyRunsOnTheSixthFrameAfterItsCounterAllowsIt) {
  cedartest::ResetMachine();
  struct Case {
    void (*copy)();
    int allow;
    uint8_t allowed;
    uint32_t to, bytes;
  };
  // Counter `allow` gates the copy and the one after it counts frames, so the two copies use
  // separate pairs.
  const Case kCases[] = {{cedar_deferred_copy_a, 0, 6, kCedarCopyDestA, kCedarCopyBytesA},
                         {cedar_deferred_copy_b, 2, 1, kCedarCopyDestB, kCedarCopyBytesB}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.to);
    std::memset(cedar_copy_counters, 0, sizeof cedar_copy_counters);
    // Four bytes past the destination are filled too, so that an overrun shows.
    std::memset(cedar_image() + c.to, 0xee, c.bytes + 4);
    // One below the threshold, 5 for the first copy and 0 for the second; ten calls would be
    // enough to copy if they counted.
    cedar_copy_counters[c.allow] = uint8_t(c.allowed - 1);
    for (int f = 0; f < 10; ++f) c.copy();  // not yet allowed: nothing counts
    EXPECT_EQ(cedar_copy_counters[c.allow + 1], 0);
    cedar_copy_counters[c.allow] = c.allowed;
    for (int f = 1; f <= 6; ++f) {
      // Looked at before each call, so the sixth pass still sees the bytes that five calls left
      // untouched.
      EXPECT_EQ(cedar_image()[c.to + 1], 0xee) << f;
      c.copy();
    }
    // The blank cell {0x5000, 3} over exactly the record's bytes.
    EXPECT_EQ(rd16(cedar_image_addr(c.to)), 0x5000u);
    EXPECT_EQ(rd16(cedar_image_addr(c.to + c.bytes - 4)), 0x5000u);
    EXPECT_EQ(rd16(cedar_image_addr(c.to + c.bytes - 2)), 3u);
    EXPECT_EQ(cedar_image()[c.to + c.bytes], 0xee);
    // Both counters return to 0, so another copy has to be allowed afresh.
    EXPECT_EQ(cedar_copy_counters[c.allow], 0);
    EXPECT_EQ(cedar_copy_counters[c.allow + 1], 0);
  }
  uint32_t dest = 0;
  std::memcpy(&dest, cedar_copy_record_a.destination, 4);
  EXPECT_EQ(dest, cedar_image_addr(kCedarCopyDestA));
}

}  // namespace
