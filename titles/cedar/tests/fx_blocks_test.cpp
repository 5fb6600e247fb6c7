// The effect blocks' services: the free stack, the moves and animations,
// the draw step with its windows by type and its four lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "titles/cedar/data/fx_data.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/fx_blocks.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

class FxBlocks : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    cedar_blocks_init();
  }
  static uint32_t BlockAt(uint32_t k) { return cedar_wram(kWrFxBlocks + kFxBlockBytes * k); }
  static uint32_t Take() {
    cedar_cpu.a4 = 0x1234;
    cedar_block_alloc();
    return (cedar_cpu.d0 & 0xffff) == 0 ? cedar_cpu.a4 : 0;
  }
};

TEST_F(FxBlocks, TheLastBlockComesFirstAndAFreedOneIsHandedOutNext) {
  // With every block free a further free is refused, said once: the
  // stack holds 48.
  cedar_cpu.a5 = BlockAt(3);
  cedar_block_free();
  EXPECT_EQ(Said(), 1u);
  std::vector<uint32_t> taken;
  for (int k = 0; k < 48; ++k) taken.push_back(Take());
  EXPECT_EQ(taken.front(), cedar_wram(0x2632));
  EXPECT_EQ(taken.back(), cedar_wram(0x1a72));
  // None left: d0 1, a4 kept.
  EXPECT_EQ(Take(), 0u);
  EXPECT_EQ(cedar_cpu.a4, 0x1234u);
  // A free clears bytes 0-7 and 32-35 only; the block is the next taken,
  // nothing in it cleared by the take.
  const uint32_t b = BlockAt(5);
  for (uint32_t i = 0; i < kFxBlockBytes; ++i) wr8(b + i, 0xa0 + i);
  cedar_cpu.a5 = b;
  cedar_block_free();
  for (uint32_t i = 0; i < kFxBlockBytes; ++i) {
    const bool cleared = i < 8 || (i >= 32 && i < 36);
    EXPECT_EQ(rd8(b + i), cleared ? 0u : 0xa0u + i) << i;
  }
  EXPECT_EQ(Take(), b);
  EXPECT_EQ(Take(), 0u);
}

TEST_F(FxBlocks, TheOffsetAndTheAnimationsStepTheBlock) {
  const uint32_t b = BlockAt(0);
  cedar_cpu.a5 = b;
  // Pair 1 of (dx, dy) words, each x 256 onto the 16.16 positions.
  static const int16_t kPairs[] = {0, 0, -3, 2};
  wr32(b + kFxPairs, Addr(kPairs));
  wr8(b + kFxPair, 1);
  wr32(b + kFxX, 0x00100080);
  wr32(b + kFxY, 0xfffe0000);
  cedar_fx_add_offset();
  EXPECT_EQ(rd32(b + kFxX), 0x00100080u - 0x300u);
  EXPECT_EQ(rd32(b + kFxY), 0xfffe0200u);
  // Animation 1 of a table of offsets from its start: records {duration,
  // frame} of 6 bytes, the third a jump back to the first.
  static const uint16_t kAnims[] = {4, 4, /* records: */ 2, 0x11, 0, 3, 0x22, 0, uint16_t(-12)};
  cedar_cpu.a0 = Addr(kAnims);
  set_b(cedar_cpu.d0, 1);
  cedar_fx_anim_set();
  const uint32_t first = Addr(&kAnims[2]), second = Addr(&kAnims[5]);
  std::vector<uint32_t> shown;
  for (int f = 0; f < 8; ++f) {
    shown.push_back(rd32(b + kFxFrame));
    cedar_fx_anim_tick();
  }
  EXPECT_EQ(shown, (std::vector<uint32_t>{first, first, second, second, second, first, first, second}));
  // The own form takes the animation number from +29.
  wr8(b + kFxPair, 1);
  wr32(b + kFxFrame, 0);
  cedar_fx_anim_set_own();
  EXPECT_EQ(rd32(b + kFxFrame), first);
  EXPECT_EQ(rd16(b + kFxTimer), 2u);
}

TEST_F(FxBlocks, TheDrawStepListsABlockInsideItsTypesWindow) {
  wr16(cedar_wram(kWrCameraX + 2), 1000);
  wr16(cedar_wram(kWrCameraY + 2), 500);
  const struct Case {
    uint8_t type;
    int16_t dx, dy;  // from the scroll position
    bool inside;
  } cases[] = {
      {0, -32, -16, true},   {0, 416, 272, true},  {0, -33, 0, false},  {0, 417, 0, false}, {0, 0, 273, false},
      {4, -128, -64, true},  {4, 512, 320, true},  {4, 513, 0, false},  {11, -40, 0, true}, {11, 425, 0, false},
      {11, 424, 272, true},  {20, 0, -32, true},   {20, 0, 288, true},  {20, 0, 289, false}, {21, 0, -17, false},
  };
  int listed = 0;
  for (const Case& c : cases) {
    const uint32_t b = BlockAt(0);
    cedar_cpu.a5 = b;
    wr8(b + kFxActive, 1);
    wr8(b + kFxVisible, 1);
    wr8(b + kFxType, c.type);
    wr8(b + kFxList, 5);
    wr16(b + kFxX + 2, uint16_t(1000 + c.dx));
    wr16(b + kFxY + 2, uint16_t(500 + c.dy));
    cedar_fx_draw();
    EXPECT_EQ(rd8(b + kFxVisible), c.inside ? 1u : 0u) << int(c.type) << " " << c.dx << " " << c.dy;
    listed += c.inside;
    EXPECT_EQ(cedar_fx_list_count(2), uint32_t(listed));
  }
  EXPECT_EQ(cedar_fx_list_block(2, 0), BlockAt(0));
  // A free block is left as it is.
  const uint32_t b = BlockAt(1);
  cedar_cpu.a5 = b;
  wr8(b + kFxVisible, 7);
  cedar_fx_draw();
  EXPECT_EQ(rd8(b + kFxVisible), 7u);
  // The lists by +35; the init empties them.
  for (uint8_t list : {0, 1, 2, 3, 6, 7}) {
    wr8(b + kFxActive, 1);
    wr8(b + kFxType, 0);
    wr8(b + kFxList, list);
    wr16(b + kFxX + 2, 1000);
    wr16(b + kFxY + 2, 500);
    cedar_fx_draw();
  }
  EXPECT_EQ(cedar_fx_list_count(0), 2u);
  EXPECT_EQ(cedar_fx_list_count(1), 2u);
  EXPECT_EQ(cedar_fx_list_count(3), 2u);
  cedar_blocks_init();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(cedar_fx_list_count(k), 0u);
}

}  // namespace

namespace {

// Routines of the runner's tests: each logs its block's index, d0, d7 and
// whether a0 is its own address; type 1 frees its block, type 2 spawns a
// type-3 block, type 3 only logs.
struct Ran {
  uint32_t block, d0, d7;
  bool own;
  bool operator==(const Ran&) const = default;
};
std::vector<Ran>& RanLog() {
  static std::vector<Ran> log;
  return log;
}
uint32_t Index(uint32_t b) { return (b - cedar_wram(kWrFxBlocks)) / kFxBlockBytes; }
void Note(CedarRoutine self) {
  RanLog().push_back({Index(cedar_cpu.a5), cedar_cpu.d0, cedar_cpu.d7 & 0xffff, cedar_cpu.a0 == cedar_routine_addr(self)});
}
void Logs() { Note(Logs); }
void Frees() {
  Note(Frees);
  cedar_block_free();
}
void Spawns() {
  Note(Spawns);
  cedar_block_alloc();
  if ((cedar_cpu.d0 & 0xffff) != 0) return;
  wr8(cedar_cpu.a4 + kFxActive, 1);
  wr8(cedar_cpu.a4 + kFxType, 3);
}
const CedarRoutine kTestRoutines[kFxTypes] = {Logs, Frees, Spawns, Logs, Logs, Logs, Logs, Logs, Logs, Logs, Logs,
                                               Logs, Logs, Logs, Logs, Logs, Logs, Logs, Logs, Logs, Logs, Logs};

TEST_F(FxBlocks, TheRunnerRunsTheActiveBlocksInAddressOrder) {
  // Blocks 47 and 46 are taken first: 47 spawns, 46 frees itself; a spawn
  // from 47 takes 46 again in the same pass, run only next pass (it lies
  // lower). Block 0 spawns too (from the stack: 45), run in the same pass.
  const uint32_t b47 = Take(), b46 = Take();
  for (uint32_t k = 0; k < 45; ++k) Take();  // down to block 1
  const uint32_t b0 = Take();
  ASSERT_EQ(Index(b0), 0u);
  cedar_cpu.a5 = BlockAt(45);
  cedar_block_free();  // 45 back on the stack, and block 1's .. 44's not active
  wr8(b0 + kFxActive, 1), wr8(b0 + kFxType, 2);
  wr8(b46 + kFxActive, 1), wr8(b46 + kFxType, 1);
  wr8(b47 + kFxActive, 1), wr8(b47 + kFxType, 2);
  RanLog().clear();
  cedar_fx_run_table(kTestRoutines);
  EXPECT_EQ(RanLog(), (std::vector<Ran>{{0, 2, 47, true}, {45, 3, 2, true}, {46, 1, 1, true}, {47, 2, 0, true}}));
  RanLog().clear();
  cedar_fx_run_table(kTestRoutines);
  // 46 now holds 47's type-3 spawn; the stack is empty, so no spawn more.
  EXPECT_EQ(RanLog(), (std::vector<Ran>{{0, 2, 47, true}, {45, 3, 2, true}, {46, 3, 1, true}, {47, 2, 0, true}}));
  EXPECT_EQ(Said(), 0u);
}

TEST_F(FxBlocks, ABlockOfATypePastTheTableIsNotRunAndSaidOnce) {
  const uint32_t b = Take();
  wr8(b + kFxActive, 1);
  wr8(b + kFxType, kFxTypes);
  RanLog().clear();
  for (int pass = 0; pass < 3; ++pass) cedar_fx_run_table(kTestRoutines);
  EXPECT_TRUE(RanLog().empty());
  EXPECT_EQ(Said(), 1u);
  // The table's entries 6, 7 and 8 are one routine.
  EXPECT_EQ(cedar_fx_routines[6], cedar_fx_routines[7]);
  EXPECT_EQ(cedar_fx_routines[7], cedar_fx_routines[8]);
  EXPECT_EQ(cedar_fx_routines[6], &cedar_fx_countdown);
}

// The state byte's steps: set-up, run, end (the block freed), nothing.
TEST_F(FxBlocks, TheStateByteChoosesTheStep) {
  static std::vector<char> steps;
  const uint32_t b = Take();
  cedar_cpu.a5 = b;
  for (uint8_t state : {0, 1, 2, 3, 8, 255, 4}) {
    wr8(b + kFxActive, 1);
    wr8(b + kFxState, state);
    cedar_fx_by_state([] { steps.push_back('s'); }, [] { steps.push_back('r'); });
  }
  EXPECT_EQ(std::string(steps.begin(), steps.end()), "ssrr");
  EXPECT_EQ(rd8(b + kFxActive), 0u);  // state 4 freed it
  EXPECT_EQ(Take(), b);
}

}  // namespace

namespace {

TEST(FxTables, TheScenesTablesHoldTheirGivenNumbers) {
  // Ellipse A: a closed loop of 64 pairs within half-widths 15 and 8; B is
  // A from its 33rd pair.
  const auto& a = cedar_fx16_ellipse_a;
  const auto& b = cedar_fx16_ellipse_b;
  EXPECT_EQ((std::vector<int>{a[0], a[1], a[14], a[15], a[64], a[65], a[126], a[127]}),
            (std::vector<int>{15, 0, 7, -6, -15, 0, 15, 0}));
  for (int i = 0; i < 64; ++i) {
    EXPECT_LE(std::abs(a[size_t(2 * i)]), 15);
    EXPECT_LE(std::abs(a[size_t(2 * i + 1)]), 8);
    EXPECT_EQ(b[size_t(2 * i)], a[size_t(2 * ((i + 32) % 64))]) << i;
    EXPECT_EQ(b[size_t(2 * i + 1)], a[size_t(2 * ((i + 32) % 64) + 1)]) << i;
  }
  // The sway: up to 8 (twice) and back, through 0 down to -8 (once) and
  // back, in 32 steps; so it leans 8 pixels right over a cycle's sum.
  int sum = 0;
  for (int16_t v : cedar_fx14_sway) sum += v;
  EXPECT_EQ(sum, 8);
  EXPECT_EQ(cedar_fx14_sway[7], 8);
  EXPECT_EQ(cedar_fx14_sway[24], -8);
  // Type 16's rows: the two ellipses' variants turn the other way.
  for (const CedarFx16Row& r : cedar_fx16_rows) EXPECT_EQ(r.step, r.ellipse ? -256 : 256);
  EXPECT_EQ(cedar_fx16_rows[1].accel_x, -7427);
  EXPECT_EQ(cedar_fx16_rows[4].centre_x, 712);
  // Type 20's first script ends its legs at its 9th and 16th entries.
  ASSERT_EQ(sizeof cedar_fx20_script1, 32u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ((cedar_fx20_script1[2 * i + 1] & kFxLegEnd) != 0, i == 8 || i == 15) << i;
  EXPECT_EQ(cedar_fx20_script1[17], 22 + kFxLegEnd);
  EXPECT_EQ(cedar_fx20_script2[10], 100);
  EXPECT_EQ(cedar_fx17_pairs[10], -391);
  // The path lists: B is A but for its last step.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(cedar_fx11_path_a[i], cedar_fx11_path_b[i]) << i;
  EXPECT_EQ(cedar_fx11_path_a[4], 0x0102);
  EXPECT_EQ(cedar_fx11_path_a[7], 0x0405);
  EXPECT_EQ(cedar_fx11_path_b[7], 0x0005);
  EXPECT_EQ(cedar_fx8_pose_x[2], 176);
  // The pre-stage screen's: the bob list sums to 0 before its end mark,
  // the animation list ends on a byte with bit 7; the stepper's rows.
  int bobs = 0;
  for (size_t i = 0; cedar_fx2_bobs[i] != 0x80; ++i) bobs += int8_t(cedar_fx2_bobs[i]);
  EXPECT_EQ(bobs, 0);
  EXPECT_EQ(cedar_fx3_anims[6] & 0x80, 0x80);
  EXPECT_EQ((std::vector<int>{cedar_fx4_steps[0].timer, cedar_fx4_steps[0].steps, cedar_fx4_steps[0].dx,
                              cedar_fx4_steps[0].dy, cedar_fx4_steps[1].timer, cedar_fx4_steps[1].steps,
                              cedar_fx4_steps[1].dx, cedar_fx4_steps[1].dy}),
            (std::vector<int>{196, 4, -128, -64, 136, 2, -96, -48}));
  EXPECT_EQ((std::vector<int>{cedar_fx2_pairs[4], cedar_fx1_hop_pairs[2], cedar_fx1_walk_pairs[0], cedar_fx0_pairs[2]}),
            (std::vector<int>{384, -128, 256, -512}));
}

}  // namespace
