// The segmented creature on foe_fixture.h (pool A's free count, the
// channel-7 draws, the move by the speeds, the shot hits and the pushes
// given by the test): the tables; the generator's wait and roll; the
// chain sorted by address; the drop, the landing and the emergence; the
// tip's phases and the body's turns; hits, cuts and the score; the window
// and distance retraction; the x pick past the stretch's end.
#include <algorithm>

#include "titles/cedar/data/creature11_data.h"
#include "titles/cedar/enemies/creature11.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace ck = cedar_creature11;

// The generator and the segments run for real, while the hooks replace draws, movement and hits. A
// test spawns a chain, lands it, then sets hit_at_, r7_ or object fields before each frame.
class Creature11 : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(3600, 0);
    Player(3800, 100);
    Copy();
    gen_ = cedar_wram(kCedarPools[kPoolH].objects);
    cedar_cpu.a1 = gen_;
    cedar_t11_gen_init();
    Free(80);
    // Draws come from r7_ in order and are 0 once it is empty, so a test lists only the draws it
    // cares about.
    Hook("cedar_rand_chan7", [this] {
      uint8_t v = 0;
      if (!r7_.empty()) {
        v = r7_.front();
        r7_.pop_front();
      }
      set_b(cedar_cpu.d0, v);
    });
    Hook("cedar_obj_move", [] {
      const uint32_t o = cedar_cpu.a1;
      // The speeds are in 1/256 pixel a frame: -1792 moves an object by -7.
      cedar_stage::MoveObject(o, S16(o + kObjSpeedX), S16(o + kObjSpeedY));
    });
    Hook("cedar_draw_push_0", [this] { ++pushes0_; });
    Hook("cedar_draw_push_9", [this] { ++pushes9_; });
    Hook("cedar_obj_collide", [this] {
      const uint32_t o = cedar_cpu.a1;
      // A hit strikes only the object in hit_at_ and is used up at once, so each hit has to be set
      // again. With bit 2 of kObjCollide set it takes one from the hits and sets 0x10; without
      // that bit it only sets bit 7 of kObjControl, a blocked shot.
      if (o != hit_at_) return;
      hit_at_ = 0;
      if (rd8(o + kObjCollide) & 4) {
        wr8(o + kObjHits, rd8(o + kObjHits) - 1u);
        wr8(o + kObjCollide, rd8(o + kObjCollide) | 0x10);
      } else {
        wr8(o + kObjControl, rd8(o + kObjControl) | 0x80);
      }
    });
  }
  static void Free(uint8_t n) { wr8(cedar_wram(kCedarPools[kPoolA].free_count), n); }
  void Gen() {
    Copy();
    cedar_cpu.a1 = gen_;
    cedar_t11_gen_run();
  }
  // A creature of n segments spawned now (the roll's index for n given).
  void Spawn(int n) {
    // Indexes into cedar_t11_sizes: 0 is 13, 2 is 19 and 3 is 7. Any other n would also roll a 7,
    // and the loop below would then read the wrong number of chain words.
    const uint8_t roll = n == 19 ? 2 : n == 13 ? 0 : 3;
    // At 1 the timer lets this very run of the generator spawn.
    wr16(cedar_wram(kWrT11SpawnTimer), 1);
    r7_ = {roll, 0, 0, 0};
    Gen();
    chain_.clear();
    // The chain holds two-byte words, which Segment turns back into object addresses.
    for (int k = 0; k < n; ++k) chain_.push_back(ck::Segment(rd16(cedar_wram(kWrT11Chain + 2u * uint32_t(k)))));
  }
  // Every segment's frame, base first.
  void Frame1() {
    Copy();
    // The order matters to the tests: a joint that dies can take the segments beyond it in the
    // same pass, while those before it have already had their frame. An object whose kObjState is
    // 0 stays in chain_ but gets no frame.
    for (uint32_t o : chain_) {
      if (rd8(o + kObjState) == 0) continue;
      cedar_cpu.a1 = o;
      cedar_cpu.d7 = 1;
      cedar_t11_run();
    }
  }
  void Land() {
    cedar_cpu.a1 = chain_[0];
    cedar_t11_land();
  }
  // Landed and every segment out.
  void Emerged() {
    Land();
    // One frame more than the longest emergence delay, the base's 100, so this is enough for each
    // of the three sizes.
    for (int n = 0; n < 101; ++n) Frame1();
  }
  // The last segment as spawned. After a cut the acting tip is an earlier one, and this still
  // gives the old end.
  uint32_t Tip() const { return chain_.back(); }

  uint32_t gen_ = 0, hit_at_ = 0;
  std::deque<uint8_t> r7_;
  std::vector<uint32_t> chain_;
  int pushes0_ = 0, pushes9_ = 0;
};

TEST_F(Creature11, TablesHoldTheGamesNumbers) {
  // Of the eight rolls four give 13, two give 19 and two give 7.
  const uint8_t sizes[8] = {13, 13, 19, 7, 13, 19, 7, 13};
  const int8_t delay[16] = {40, 30, 20, 10, 10, 0, 0, 0, 0, 0, 0, -10, -10, -10, -20, -25};
  const int16_t offsets[8] = {-112, 112, -80, 50, -96, 96, -128, 128};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(ck::cedar_t11_sizes[k], sizes[k]);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(ck::cedar_t11_spawn_delay[k], delay[k]);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(ck::cedar_t11_x_offsets[k], offsets[k]);
  // The joints lie six apart, as do the sizes 7, 13 and 19. A 13 starts at table index 6, so its
  // joint 2 stands at entry 8 and its joint 8 at entry 14, which hold a 3 as well.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(ck::cedar_t11_hits[k], (k == 2 || k == 8 || k == 14) ? 3 : 0) << k;
  // The delays fall from base to tip, by 4 down to 40 and then by 8, so the tip comes out first.
  const uint8_t emerge[19] = {100, 96, 92, 88, 84, 80, 76, 72, 68, 64, 60, 56, 52, 48, 44, 40, 32, 24, 16};
  const uint8_t path[19] = {3, 0, 2, 0, 2, 2, 2, 0, 2, 0, 2, 1, 2, 0, 1, 0, 1, 2, 0};
  for (int k = 0; k < 19; ++k) {
    EXPECT_EQ(ck::cedar_t11_emerge_delay[k], emerge[k]);
    EXPECT_EQ(ck::cedar_t11_path_number[k], path[k]);
    // The segments with the other patterns are those just before the joints 2, 8 and 14.
    EXPECT_EQ(ck::AltPatterns(uint8_t(k)), k == 1 || k == 7 || k == 13);
  }
  const int16_t quarters[4][4][2] = {{{0, 768}, {293, 708}, {542, 542}, {708, 293}},
                                     {{0, 1024}, {391, 945}, {723, 723}, {945, 391}},
                                     {{0, 1280}, {488, 1181}, {904, 904}, {1181, 488}},
                                     {{0, 1664}, {635, 1535}, {1176, 1176}, {1535, 635}}};
  for (int t = 0; t < 4; ++t) {
    for (int a = 0; a < 4; ++a)
      EXPECT_EQ(ck::cedar_t11_paths[t][a], (CedarDirVector{quarters[t][a][0], quarters[t][a][1]}));
    // As in the crawler's tables, only a quarter is given and entry a is entry a - 4 turned: {0,
    // 768} at 0 makes {768, 0} at 4.
    for (int a = 4; a < 16; ++a)
      EXPECT_EQ(ck::cedar_t11_paths[t][a], (CedarDirVector{ck::cedar_t11_paths[t][a - 4][1],
                                                           int16_t(-ck::cedar_t11_paths[t][a - 4][0])}));
  }
  const uint8_t patterns[16][2] = {{0, 98},  {1, 98},  {2, 98},  {3, 98},  {4, 98},  {3, 82},  {2, 82},  {1, 82},
                                   {0, 82},  {1, 146}, {2, 146}, {3, 146}, {4, 162}, {3, 162}, {2, 162}, {1, 162}};
  for (int a = 0; a < 16; ++a) {
    EXPECT_EQ(ck::cedar_t11_patterns[a][0], patterns[a][0]);
    EXPECT_EQ(ck::cedar_t11_patterns[a][1], patterns[a][1]);
    // The alternate table is the plain one half a turn on, and the AND wraps the index: entry 0 is
    // plain entry 8, entry 8 is plain entry 0.
    EXPECT_EQ(ck::cedar_t11_patterns_alt[a][0], patterns[(a + 8) & 15][0]);
    EXPECT_EQ(ck::cedar_t11_patterns_alt[a][1], patterns[(a + 8) & 15][1]);
  }
  EXPECT_EQ(ck::cedar_t11_aims[0][0][0], -16);
  EXPECT_EQ(ck::cedar_t11_aims[1][6][1], 40);
  EXPECT_EQ(ck::cedar_t11_aims[2][1][0], -120);
  EXPECT_EQ(ck::cedar_t11_aims[2][9][1], -112);
  const uint8_t side1[18] = {9, 8, 9, 0, 1, 2, 3, 2, 1, 0, 9, 8, 7, 6, 8, 0, 2, 0};
  for (int k = 0; k < 18; ++k) EXPECT_EQ(ck::cedar_t11_aim_sequences[1][k], side1[k]);
  EXPECT_EQ(ck::cedar_t11_aim_sequences[3][17], 5);
  // The body's steps equal the hold table except at entry 0, 70 in place of 12.
  const uint8_t hold[8] = {12, 8, 12, 10, 10, 12, 10, 8}, body[8] = {70, 8, 12, 10, 10, 12, 10, 8},
                tip[8] = {4, 6, 10, 8, 8, 10, 8, 6};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(ck::cedar_t11_body_hold[k], hold[k]);
    EXPECT_EQ(ck::cedar_t11_body_steps[k], body[k]);
    EXPECT_EQ(ck::cedar_t11_tip_steps[k], tip[k]);
  }
  EXPECT_EQ(ck::cedar_t11_phase_lengths[0], 95);
  EXPECT_EQ(ck::cedar_t11_phase_lengths[1], 127);
  const uint16_t windows[6][4] = {{3712, 224, 0, 208},   {3904, 272, 0, 272},   {3712, 224, 176, 256},
                                  {3904, 272, 240, 256}, {4144, 304, 0, 224}, {4144, 304, 192, 256}};
  for (int k = 0; k < 6; ++k) {
    const ck::Window& w = ck::cedar_t11_windows[k];
    EXPECT_EQ((std::array<uint16_t, 4>{w.x, w.w, w.y, w.h}),
              (std::array<uint16_t, 4>{windows[k][0], windows[k][1], windows[k][2], windows[k][3]}));
  }
  // The live count follows directly after the chain's 19 words, so a twentieth segment would
  // overwrite it.
  EXPECT_EQ(kWrT11Chain + 2 * 19, kWrT11Live);
  EXPECT_EQ(kWrT11Size, 0xD5EFu);
  EXPECT_EQ(kWrT11XCycle, 0xD5F4u);
}

TEST_F(Creature11, TheSpawnWaitsForPoolARollingTheCountEachFrameAndA19WhileOneLivesIs7) {
  wr16(cedar_wram(kWrT11SpawnTimer), 1);
  // One object short of a 13. The roll is still stored, but nothing spawns and the timer stays at
  // 1, so the next frame rolls again and may get a size that fits.
  Free(12);
  r7_ = {0};  // 13
  Gen();
  EXPECT_EQ(W8(kWrT11Size), 13u);
  EXPECT_EQ(rd16(cedar_wram(kWrT11SpawnTimer)), 1u);
  EXPECT_EQ(W8(kWrT11Live), 0u);
  r7_ = {3};  // 7: room now
  Rank(0);
  Gen();
  EXPECT_EQ(W8(kWrT11Size), 7u);
  EXPECT_EQ(W8(kWrT11Live), 1u);
  // 73 plus the delay table's entry for the rank: its first, +40, at rank 0, and its last, -25, at
  // rank 120 below.
  EXPECT_EQ(rd16(cedar_wram(kWrT11SpawnTimer)), 73u + 40u);
  EXPECT_EQ(Count(ck::kSegmentType), 7u);
  EXPECT_EQ(Count(ck::kLandingType), 1u);
  // A 19 is rolled and spawned; while it lives a 19 gives 7.
  Free(80);
  Rank(120);
  wr16(cedar_wram(kWrT11SpawnTimer), 1);
  r7_ = {2};
  Gen();
  EXPECT_EQ(W8(kWrT11Big), 1u);
  EXPECT_EQ(rd16(cedar_wram(kWrT11SpawnTimer)), 73u - 25u);
  EXPECT_EQ(Count(ck::kSegmentType), 26u);
  // Index 5 is a 19 too, but the flag in kWrT11Big turns it into a 7. The timer stands at 48 here,
  // which shows that the size is rolled on frames without a spawn as well.
  r7_ = {5};
  Gen();
  EXPECT_EQ(W8(kWrT11Size), 7u);
  EXPECT_EQ(W8(kWrT11Live), 2u);  // two in play: nothing more
  EXPECT_EQ(Count(ck::kSegmentType), 26u);
}

TEST_F(Creature11, TheChainIsSortedByAddressAndDropsFromItsRegionsPlace) {
  // Pool A hands its objects out in falling order.
  std::vector<uint32_t> order;
  // Objects 22 down to 10, exactly the thirteen a 13 needs; the hook has no answer for a
  // fourteenth call.
  for (int k = 12; k >= 0; --k) order.push_back(cedar_pool_object(kPoolA, 10 + k));
  Hook("cedar_obj_alloc_a", [&order] {
    cedar_cpu.a0 = order.front();
    order.erase(order.begin());
    // 1 in d0 reports that an object was given.
    set_w(cedar_cpu.d0, 1);
  });
  Spawn(13);
  ASSERT_EQ(chain_.size(), 13u);
  EXPECT_TRUE(std::is_sorted(chain_.begin(), chain_.end()));
  EXPECT_EQ(chain_[0], cedar_pool_object(kPoolA, 10));
  const uint32_t base = chain_[0];
  // Region 0 (x 3800 up to 3920, y 100): y 128 and the cycle's first offset.
  EXPECT_EQ(rd8(base + kT11Region), 0u);
  // The y is the region's own and not the player's 100, while the x is the player's plus the first
  // entry of the offset cycle.
  EXPECT_EQ(Y(base), 128);
  EXPECT_EQ(X(base), 3800 - 112);
  EXPECT_EQ(S16(base + kObjSpeedY), -1792);
  EXPECT_EQ(rd16(base + kObjMotionWord), kCedarContactFall);
  EXPECT_EQ(rd8(base + kObjControl), 16u);
  EXPECT_EQ(rd8(base + kObjCollide) & 1u, 1u);
  for (int k = 0; k < 13; ++k) {
    const uint32_t o = chain_[size_t(k)];
    EXPECT_EQ(rd8(o + kT11Index), k);
    // The table index is shifted by 19 - 13 = 6, so that the tip reads the last entry, 18, as the
    // tip of a 19 does.
    EXPECT_EQ(rd8(o + kT11TableIndex), k + 6);
    EXPECT_EQ(rd8(o + kObjHits), (k == 2 || k == 8) ? 3u : 0u);
    EXPECT_EQ(rd8(o + kT11TipIndex), 12u);
    // The neighbours are kept as the low 16 bits of their addresses. The base has no predecessor
    // and the tip no successor, so those two fields are not compared.
    if (k > 0) {
      EXPECT_EQ(rd16(o + kT11Pred), uint16_t(chain_[size_t(k - 1)]));
    }
    if (k < 12) {
      EXPECT_EQ(rd16(o + kT11Succ), uint16_t(chain_[size_t(k + 1)]));
    }
  }
  EXPECT_EQ(rd8(Tip() + kObjCollide), 8u);
  EXPECT_EQ(rd32(Tip() + kT11Base), base);
  // The drop: moved by its speed until the landing.
  Frame1();
  // One frame at -1792 / 256 = -7 pixels; y gets smaller as the creature drops.
  EXPECT_EQ(Y(base), 128 - 7);
  EXPECT_TRUE(CallsTo("cedar_obj_jump_by_word") > 0);
}

TEST_F(Creature11, ItLandsAndItsSegmentsEmergeOneByOneTheTipLast) {
  Spawn(19);
  const uint32_t effect = cedar_pool_object(kPoolB, 0);
  ASSERT_EQ(rd8(effect + kObjType), ck::kLandingType);
  cedar_cpu.a1 = effect;
  cedar_t12_run();
  EXPECT_EQ(St(effect), 0u);  // still dropping
  // A height other than the starting 128, so that the check below proves the landing gives the
  // base's y to the whole chain.
  wr16(chain_[0] + kObjY + 2, 90);
  Land();
  for (uint32_t o : chain_) {
    EXPECT_EQ(Sub(o), 2u);
    EXPECT_EQ(Y(o), 90);
  }
  cedar_cpu.a1 = effect;
  cedar_t12_run();
  EXPECT_EQ(St(effect), 2u);
  EXPECT_EQ(rd8(effect + 69), 160u);
  // -1 stands for not out yet, so each segment keeps the first frame on which its state was 2. The
  // loop's 100 frames just reach the base, which comes out on the last one.
  std::vector<int> out(19, -1);
  for (int n = 1; n <= 100; ++n) {
    Frame1();
    for (int k = 0; k < 19; ++k)
      if (out[size_t(k)] < 0 && St(chain_[size_t(k)]) == 2) out[size_t(k)] = n;
    if (n == 16) {
      // The tip first: sound 104 and its hold of 63 frames.
      EXPECT_TRUE(Sounded(104));
      EXPECT_EQ(rd8(Tip() + kT11Hold), 1u);
      EXPECT_EQ(rd8(Tip() + kT11HoldCount), 63u);
    }
  }
  for (int k = 0; k < 19; ++k) EXPECT_EQ(out[size_t(k)], ck::cedar_t11_emerge_delay[k]) << k;
}

TEST_F(Creature11, ATipPhaseLasts95Or127FramesAndTheBodyTurnsAfterItsSuccessor) {
  Spawn(7);
  Emerged();
  const uint32_t tip = Tip();
  for (uint8_t r : {0, 1}) {
    // At 1 the phase runs out in this frame and a new one is drawn. The first draw, 2, picks the
    // interval, entry 2 of the tip's steps, which is 10; the second picks the phase's length.
    wr8(tip + kT11PhaseCount, 1);
    r7_ = {2, r};
    Frame1();
    EXPECT_EQ(rd8(tip + kT11PhaseCount), ck::cedar_t11_phase_lengths[r]);
    EXPECT_EQ(rd8(tip + kT11Interval), 10u);
    EXPECT_EQ(rd8(tip + kT11Forced), 1u);
  }
  for (int r = 0; r < 8; ++r) EXPECT_GE(ck::cedar_t11_tip_steps[r], 2);
  // A body segment steps toward its successor's angle when its count runs
  // out: clockwise within half a turn.
  const uint32_t mid = chain_[3], next = chain_[4];
  struct Case {
    // The shorter way round decides. From 0 to 12 is 12 forward but 4 back, so the angle wraps to
    // 15; from 15 to 2 is 3 forward, so it wraps to 0. Equal angles stay.
    uint8_t own, succ, after;
  } const cases[] = {{0, 3, 1}, {0, 12, 15}, {5, 5, 5}, {15, 2, 0}};
  for (const Case& k : cases) {
    wr8(mid + kT11Angle, k.own);
    wr8(next + kT11Angle, k.succ);
    wr8(mid + kT11StepCount, 1);
    wr8(mid + kT11Interval, 9);
    // Only the middle segment runs, so its successor keeps the angle just given to it.
    cedar_cpu.a1 = mid;
    cedar_t11_run();
    EXPECT_EQ(rd8(mid + kT11Angle), k.after) << int(k.own) << "->" << int(k.succ);
    // The count is reloaded from the interval even when the angle did not change.
    EXPECT_EQ(rd8(mid + kT11StepCount), 9u);
  }
}

TEST_F(Creature11, JointsTakeThreeHitsFlashAndJoint2EndsTheCreatureWithItsScore) {
  Spawn(19);
  Emerged();
  const uint32_t joint = chain_[2];
  hit_at_ = joint;
  Frame1();
  EXPECT_EQ(rd8(joint + kObjHits), 2u);
  EXPECT_TRUE(Sounded(103));
  EXPECT_EQ(rd8(joint + kT11Flash), 16u);
  EXPECT_EQ(rd32(joint + kObjFrames), Addr(ck::cedar_t11_frames[1][2]));
  // The flash counts down from 16 and shows frame set 1 for its first eight frames, set 2 for the
  // next eight, and then the normal set 0 again.
  for (int n = 0; n < 8; ++n) Frame1();
  EXPECT_EQ(rd32(joint + kObjFrames), Addr(ck::cedar_t11_frames[2][2]));
  for (int n = 0; n < 8; ++n) Frame1();
  EXPECT_EQ(rd32(joint + kObjFrames), Addr(ck::cedar_t11_frames[0][2]));
  // A body segment's hit only blocks the shot.
  hit_at_ = chain_[3];
  Frame1();
  EXPECT_TRUE(Sounded(100));
  EXPECT_EQ(rd8(chain_[3] + kObjHits), 0u);
  EXPECT_EQ(St(chain_[3]), 2u);
  // With the hit above these make three, which is what a joint takes.
  for (int h = 0; h < 2; ++h) {
    hit_at_ = joint;
    Frame1();
  }
  EXPECT_TRUE(Sounded(106));
  EXPECT_EQ(St(joint), 4u);
  // The segments beyond it, later in the pass, die in the same frame.
  for (int k = 3; k < 19; ++k) EXPECT_EQ(St(chain_[size_t(k)]), 6u) << k;
  // The joint's, and variant 1 at each segment whose index less two is a
  // joint's (4, 10 and 16).
  EXPECT_EQ(Count(ck::kBlastType), 1u + 3u);
  EXPECT_TRUE(scores_.empty());
  // The score and the live count change only in the joint's own dying frame, one after the blow,
  // and segments 0 to 2 are dying by the end of it.
  Frame1();  // the joint's dying frame
  EXPECT_EQ(scores_, std::vector<uint16_t>{8});
  EXPECT_EQ(W8(kWrT11Live), 0u);
  EXPECT_EQ(W8(kWrT11Big), 0u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(St(chain_[size_t(k)]), 6u) << k;
  Frame1();
  for (uint32_t o : chain_) EXPECT_TRUE(Freed(o));
  EXPECT_EQ(Count(ck::kSegmentType), 19u);  // never lowered
}

// Joints 8 and 14 cut the creature: the segment before the joint is the
// new tip, the joint and those beyond it go.
TEST_F(Creature11, CuttingJoint8Of19LeavesSegment7TheTipWithoutAFlash) {
  for (const size_t joint : {size_t(8), size_t(14)}) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "joint " << joint);
    Spawn(19);
    Emerged();
    // One hit left, so a single blow breaks the joint. The first frame takes the blow; by the end
    // of the second the segments beyond are freed and the joint itself is in state 6.
    wr8(chain_[joint] + kObjHits, 1);
    hit_at_ = chain_[joint];
    Frame1();
    Frame1();
    const uint32_t tip = chain_[joint - 1];
    EXPECT_EQ(rd8(tip + kT11TipIndex), joint - 1);
    EXPECT_EQ(rd8(tip + kT11NewTip), 1u);
    EXPECT_EQ(rd32(tip + kObjFrames), Addr(ck::cedar_t11_tip_frames));
    // Segments 7 and 13 are among those with the alternate patterns, so becoming the tip has to
    // change them to the plain table.
    EXPECT_EQ(rd32(tip + kT11Patterns), Addr(ck::cedar_t11_patterns));
    for (size_t k = 0; k < joint; ++k) EXPECT_EQ(St(chain_[k]), 2u) << k;
    EXPECT_EQ(St(chain_[joint]), 6u);
    for (size_t k = joint + 1; k < 19; ++k) EXPECT_TRUE(Freed(chain_[k])) << k;
    EXPECT_TRUE(scores_.empty());
    EXPECT_EQ(W8(kWrT11Live), 1u);
    // Its +108 keeps a later damaging hit from flashing.
    wr8(tip + kObjHits, 2);
    // Sets the bit that makes the hook's hit a damaging one; without it the shot would only be
    // blocked and the missing flash would prove nothing.
    wr8(tip + kObjCollide, rd8(tip + kObjCollide) | 4);
    hit_at_ = tip;
    Frame1();
    EXPECT_EQ(rd8(tip + kObjHits), 1u);
    EXPECT_EQ(rd8(tip + kT11Flash), 255u);
  }
}

TEST_F(Creature11, ItRetractsWhenThePlayerLeavesItsWindowFiveFramesASegmentOutAndOneBack) {
  Spawn(7);
  Emerged();
  const uint32_t base = chain_[0];
  // While the grace runs, leaving the window does not count, so it is ended by hand.
  wr8(base + kT11Grace, 0);
  Player(3700, 100);  // left of region 0's window (3712 on)
  Frame1();
  EXPECT_EQ(rd8(base + kT11Retract), 1u);
  EXPECT_EQ(Sub(base), 6u);
  // The live count drops when the retraction starts, not when the last segment has gone, so the
  // generator counts it out early.
  EXPECT_EQ(W8(kWrT11Live), 0u);
  std::vector<int> out(7, -1), gone(7, -1);
  for (int n = 1; n <= 60; ++n) {
    Frame1();
    for (int k = 1; k < 7; ++k)
      if (out[size_t(k)] < 0 && Sub(chain_[size_t(k)]) >= 4) out[size_t(k)] = n;
    for (int k = 0; k < 7; ++k)
      if (gone[size_t(k)] < 0 && St(chain_[size_t(k)]) >= 6) gone[size_t(k)] = n;
  }
  // Compares segments 2 to 5 with each other; the base, the gap after segment 1 and the tip are
  // left out.
  for (int k = 3; k < 6; ++k) EXPECT_EQ(out[size_t(k)] - out[size_t(k - 1)], 5) << k;
  // The chain goes from the tip back, one frame a segment, and the base is the last.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(gone[size_t(k)], gone[size_t(k + 1)] + 1) << k;
}

TEST_F(Creature11, TheFarCheckAndTheScreenEndIt) {
  struct Case {
    int n;
    int16_t player_x;  // the base stands at 3800 - 112
    bool leaves;
  } const cases[] = {{19, 3688 + 144, false}, {19, 3688 + 145, true}, {13, 3688 + 113, true},
                     {13, 3688 + 112, false}, {7, 3688 + 81, true},   {7, 3688 + 80, false}};
  for (const Case& k : cases) {
    SetUp();
    Spawn(k.n);
    Emerged();
    const uint32_t base = chain_[0];
    wr8(base + kT11Grace, 0);
    // At 1 the far check falls due in this frame.
    wr16(base + kT11FarTimer, 1);
    wr8(base + kT11Angle, 0);  // on its root, not turning
    wr8(base + kT11StepCount, 200);
    Player(k.player_x, 100);
    Frame1();
    EXPECT_EQ(rd8(base + kT11Retract), k.leaves ? 1u : 0u) << k.n << " " << k.player_x;
  }
  // Off the screen it leaves at once, grace or not.
  SetUp();
  Spawn(7);
  Emerged();
  EXPECT_GT(rd8(chain_[0] + kT11Grace), 0u);
  // The view now starts at 4000, well right of the base at 3688.
  Camera(3600 + 400, 0);
  Frame1();
  EXPECT_EQ(rd8(chain_[0] + kT11Retract), 1u);
}

TEST_F(Creature11, ThePlacePickEndsAtTheStretchsEndWhereNoOffsetReachesBack) {
  wr8(cedar_wram(kWrT11XCycle), 0);
  Player(4300, 100);
  Copy();
  EXPECT_EQ(ck::PickX(), 4300 - 112);
  Player(4577, 100);
  Copy();
  // Even the largest step back, 4577 - 128 = 4449, is one past the end, so the pick falls back to
  // 4448 itself.
  EXPECT_EQ(ck::PickX(), 4448);
  // The first pick moved the cycle on to 1, and eight failed tries bring it round to 1 again.
  EXPECT_EQ(W8(kWrT11XCycle), 1u);  // a whole turn of the cycle
  Player(4570, 100);
  Copy();
  wr8(cedar_wram(kWrT11XCycle), 0);
  // From index 0, -112, -80 and -96 leave 4458, 4490 and 4474, all past 4448; -128 is the first
  // that fits, at 4442.
  EXPECT_EQ(ck::PickX(), 4570 - 128);  // the seventh offset
}

}  // namespace
