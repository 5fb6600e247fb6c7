// The jointed arm on the fixture of placed_fixture.h: the controller's
// start with and without room for its segments, its runner's count, the
// segments' order of running, drawing and freeing; the arm limit, the root
// waiting for the view or the player, the hand's swing, aim and hits, its
// firing cycle, the links following seven frames late and answering the
// root's orders, the reach, and the arm leaving the view.
#include <algorithm>
#include <vector>

#include "shell/tests/support.h"
#include "titles/cedar/data/arm_data.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/multipart_fixture.h"

namespace {

using namespace placedtest;
namespace ad = cedar_arm_data;

// Byte offsets into an object's record. Their meaning depends on the object read: 72 is kTurn and
// kCanBeHit alike, and 70 is kAlive in the controller but the view delay in the root.
constexpr uint32_t kAlive = 70, kStart = 71, kTurn = 72, kOrder = 76, kDir = 69, kDrawn = 75, kReach = 80,
                   kAimStep = 66, kFireStep = 67, kCanBeHit = 72;
constexpr uint8_t kArmType = 66;

// Steps one arm's controller by hand, with drawing and the direction to the player replaced by
// hooks, so a test chooses the aim and sees which objects were drawn.
class CedarArm : public MultiPart {
 protected:
  void SetUp() override {
    MultiPart::SetUp();
    drawn_.clear();
    aim_ = 0;
    Hook("cedar_obj_draw", [this] {
      wr8(cedar_cpu.a1 + kObjVisible, 1);
      drawn_.push_back(cedar_cpu.a1);
    });
    // The code under test gets the direction in d6 in 256ths of a turn, so aim_ 4 arrives as 64.
    Hook("cedar_obj_dir_to_player", [this] { cedar_cpu.d6 = uint32_t(16 * aim_); });
  }
  static uint8_t Arms() { return rd8(cedar_type_count(kArmType)); }
  // c_ becomes the controller started last. A test with several arms has to keep the returned
  // addresses and pass them to Step and Seg.
  uint32_t Start(uint8_t sub = 0, int16_t x = 200, int16_t y = 100) {
    c_ = Place(kPoolA, cedar_arm_ctrl_start, x, y, sub);
    return c_;
  }
  // drawn_ is emptied first and so holds one frame's drawing. The default count of 20 is above the
  // 8 that the controller needs to build its segments.
  void Step(uint32_t c = 0, uint32_t d7 = 20) {
    drawn_.clear();
    Frame(cedar_arm_ctrl_step, c ? c : c_, d7);
  }
  // The controller keeps its seven segments' addresses as long words from offset 80: the hand (0)
  // at 80, links 1 to 5 after it, the root (6) at 104.
  uint32_t Seg(int k, uint32_t c = 0) const { return rd32((c ? c : c_) + 80 + 4 * uint32_t(k)); }
  uint32_t Hand() const { return Seg(0); }
  uint32_t Root() const { return Seg(6); }
  void Advance() override { Step(); }
  // The arm started: the root's slot, its wait for the view and delay.
  void Started() { ASSERT_GT(FramesUntil([&] { return rd8(c_ + kStart) != 0; }), 0); }
  // The hand swung out and aiming.
  void Out() {
    Started();
    ASSERT_GT(FramesUntil([&] { return SubOf(Hand()) == 6; }), 0);
  }

  uint32_t c_ = 0;
  int aim_ = 0;  // the player's direction from the hand, in 16 steps
  std::vector<uint32_t> drawn_;
};

TEST_F(CedarArm, TheControllerBuildsWithSevenFreeObjectsAndReturnsAPartTake) {
  struct Case {
    int free, limit;
    bool built;
    size_t freed;
    bool said;
  };
  // With 6 free only the controller goes back. With 9 counted free but the pool limited to 5, the
  // start fails midway and returns five objects, the controller among them, with a diagnostic.
  const Case cases[] = {{7, 99, true, 0, false}, {6, 99, false, 1, false}, {9, 5, false, 5, true}};
  for (const Case& c : cases) {
    // The trace number joins both inputs: 7 free with limit 99 shows as 799.
    SCOPED_TRACE(c.free * 100 + c.limit);
    SetUp();
    Set8(kCedarPools[kPoolA].free_count, uint32_t(c.free));
    limit_[kPoolA] = c.limit;
    shelltest::Diagnostics said;
    Start();
    EXPECT_EQ(Freed(c_), !c.built);
    EXPECT_EQ(freed_.size(), c.freed);
    EXPECT_EQ(said.text().empty(), !c.said);
    if (c.built) {
      EXPECT_EQ(rd32(c_ + kObjRoutine), RoutineAt(cedar_arm_ctrl_step));
    }
  }
}

// Note takes the place of the segments' routines, so it must be a plain function and logs to a
// global, which the test clears before use.
std::vector<std::pair<uint32_t, uint32_t>> g_ran;
void Note() { g_ran.emplace_back(cedar_cpu.a1, cedar_cpu.d7 & 0xffff); }

TEST_F(CedarArm, TheSegmentsRunHandFirstWithTheirCountsDrawRootFirstAndGoBackInOrder) {
  Start();
  Step(c_, 7);  // a count too small for the segments: nothing
  EXPECT_EQ(StateOf(c_), 0);
  Step(c_, 8);
  // The seven segments are taken out of the caller's count: 8 - 7 leaves 1.
  EXPECT_EQ(cedar_cpu.d7 & 0xffff, 1u);
  EXPECT_EQ(StateOf(c_), 2);
  // The chain is linked both ways: 116 points towards the hand and ends at the controller, 120
  // points towards the root and ends in 0.
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(rd8(Seg(k) + kObjVariant), 2 * k);
    EXPECT_EQ(rd32(Seg(k) + 116), k == 0 ? c_ : Seg(k - 1));
    EXPECT_EQ(rd32(Seg(k) + 120), k == 6 ? 0u : Seg(k + 1));
  }
  // The real routines are swapped for Note only after the building step, so the next step logs the
  // calls and leaves the kDrawn bytes set here alone.
  std::vector<uint32_t> routines;
  for (int k = 0; k < 7; ++k) {
    routines.push_back(rd32(Seg(k) + kObjRoutine));
    wr32(Seg(k) + kObjRoutine, RoutineAt(Note));
  }
  EXPECT_EQ(routines.front(), RoutineAt(cedar_arm_hand_step));
  EXPECT_EQ(routines.back(), RoutineAt(cedar_arm_root_step));
  g_ran.clear();
  for (int k : {0, 2, 6}) wr8(Seg(k) + kDrawn, 1);
  Step();
  ASSERT_EQ(g_ran.size(), 7u);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(g_ran[size_t(k)].first, Seg(k));
    // Each segment gets the number still to run after it, 6 for the hand down to 0 for the root,
    // whatever count Step passed in.
    EXPECT_EQ(g_ran[size_t(k)].second, uint32_t(6 - k));
  }
  EXPECT_EQ(drawn_, (std::vector<uint32_t>{Seg(6), Seg(2), Seg(0)}));
  std::vector<uint32_t> order;
  for (int k = 0; k < 7; ++k) order.push_back(Seg(k));
  order.push_back(c_);
  wr8(c_ + kObjStep, 6);
  Step();
  EXPECT_EQ(freed_, order);
}

TEST_F(CedarArm, BelowLevelWord32OnlyTwoArmsAreActiveAndAThirdRootWaits) {
  const uint32_t a = Start(0, 100), b = Start(0, 200), c = Start(0, 300);
  // The arms are stepped in the order a, b, c, so the first two take the slots and c is the one
  // left waiting.
  for (int n = 0; n < 40; ++n)
    for (const uint32_t arm : {a, b, c}) Step(arm);
  EXPECT_EQ(Arms(), 2);
  const uint32_t third = Seg(6, c);
  EXPECT_EQ(StateOf(third), 0);
  EXPECT_EQ(SubOf(third), 0) << "still in its set-up";
  EXPECT_EQ(rd8(third + 66), 2);
  // At level word 32 a third slot opens.
  wr16(cedar_game_record(kGrRank), 32);
  Step(c);
  EXPECT_EQ(Arms(), 3);
}

TEST_F(CedarArm, ARootOfSubtypeAbove3WaitsForThePlayerFrom32LeftTo95Right) {
  struct Case {
    int16_t dx;
    bool goes;
  };
  // Both ends of the range count: with the root at 200, a player from 168 to 295 starts it, and
  // 167 or 296 does not.
  const Case cases[] = {{-32, true}, {95, true}, {-33, false}, {96, false}, {400, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.dx);
    SetUp();
    Start(4, 200);
    Camera(5000, 0);  // the view does not matter
    Player(int16_t(200 + k.dx), 100);
    for (int n = 0; n < 5; ++n) Step();
    EXPECT_EQ(SubOf(Root()) == 8, k.goes);
    if (k.goes) {
      // The root either stays at 200 or has moved 48 to the left, and then its controller must
      // have moved with it.
      EXPECT_TRUE(X(Root()) == 200 || (X(Root()) == 152 && X(c_) == 152));
    }
  }
  // The others wait for the view, looking every sixteenth frame.
  SetUp();
  Start(0, 200);
  Camera(-300, 0);
  // Forty frames cover at least two of the looks, so a root still in step 2 has looked and found
  // itself out of view.
  for (int n = 0; n < 40; ++n) Step();
  EXPECT_EQ(SubOf(Root()), 2);
  Camera(0, 0);
  EXPECT_LE(FramesUntil([&] { return SubOf(Root()) == 4; }), 16);
  const uint8_t delay = rd8(Root() + 70);
  EXPECT_TRUE(delay == 50 || delay == 80);
  EXPECT_EQ(FramesUntil([&] { return rd8(c_ + kStart) != 0; }), delay + 1);
}

TEST_F(CedarArm, TheHandIsHitOnlyAfterItsFirstAimAndDiesOfThreeHitsWithTheArm) {
  cedartest::g_unlocked = true;
  Start();
  Started();
  // A hit is on offer from the start; the count of 3 and the absent damage calls below show that
  // the hand did not test for it early.
  hit_ = true;
  // Shown, it aims 60 frames later; until then no shot test.
  ASSERT_GT(FramesUntil([&] { return rd8(Hand() + kCanBeHit) != 0; }), 55);
  EXPECT_EQ(rd8(Hand() + kObjHits), 3);
  EXPECT_EQ(CallsTo("cedar_obj_damage_by_shots"), 0);
  ASSERT_GT(FramesUntil([&] { return rd8(Hand() + kObjHits) == 2; }, 4), 0) << "on its shot-test frames";
  hit_ = true;
  ASSERT_GT(FramesUntil([&] { return rd8(Hand() + kObjHits) == 1; }), 0);
  auto ring = cedartest::SoundRing();
  EXPECT_EQ(std::count(ring.begin(), ring.end(), 103), 2);
  hit_ = true;
  ASSERT_GT(FramesUntil([&] { return rd8(Hand() + kObjHits) == 0; }), 0);
  EXPECT_EQ(rd8(c_ + kAlive), 0);
  const int dying = FramesUntil([&] { return StateOf(c_) == 6; });
  EXPECT_GE(dying, 60);
  EXPECT_LE(dying, 63);
  EXPECT_EQ(scores_, (std::vector<uint16_t>{8, 8}));
  EXPECT_EQ(Arms(), 0) << "the root gave its slot back";
  for (int k = 1; k <= 5; ++k) EXPECT_GE(StateOf(Seg(k)), 4) << k;
  // State 6 only marks the controller for freeing. The next step returns all eight objects, the
  // seven segments and itself.
  Step();
  EXPECT_EQ(freed_.size(), 8u);
}

TEST_F(CedarArm, LeavingTheViewEndsTheWholeArm) {
  Start();
  Out();
  Camera(3000, 0);
  ASSERT_LE(FramesUntil([&] { return StateOf(c_) == 6; }), 16);
  EXPECT_EQ(Arms(), 0);
  Step();
  EXPECT_EQ(freed_.size(), 8u);
  // No score tells this ending from a death by shots.
  EXPECT_TRUE(scores_.empty());
}

TEST_F(CedarArm, BetweenShotsTheHandWaits160Or100FramesAndTheLevelsChangeThen43) {
  for (const int16_t rank : {int16_t(0), int16_t(64)}) {
    SCOPED_TRACE(rank);
    SetUp();
    wr16(cedar_game_record(kGrRank), uint16_t(rank));
    // The table has an entry for each 8 levels: 64 / 8 = 8 gives -20, so the waits there are 140
    // or 80 frames.
    const int adjust = ad::cedar_arm_fire_adjust[rank / 8];
    Start();
    Out();
    for (int shot = 0; shot < 3; ++shot) {
      // Reaching step 2 first makes the next count start at the beginning of a wait.
      ASSERT_GT(FramesUntil([&] { return rd8(Hand() + kFireStep) == 2; }, 300), 0);
      const int wait = FramesUntil([&] { return rd8(Hand() + kFireStep) == 4; }, 300);
      EXPECT_TRUE(wait == 160 + adjust || wait == 100 + adjust) << wait;
      const size_t before = coretest::CallsOf({"cedar_obj_alloc_b"}).size();
      EXPECT_EQ(FramesUntil([&] { return rd8(Hand() + kFireStep) == 0; }, 300), 43);
      EXPECT_EQ(coretest::CallsOf({"cedar_obj_alloc_b"}).size(), before + 1) << "one aimed shot";
    }
    const auto ring = cedartest::SoundRing();
    EXPECT_GE(std::count(ring.begin(), ring.end(), 114), 1);
  }
}

// A segment's history is a ring of eight bytes at 104, its next index in the word at 102. The
// newest entry is at index - 1, masked with 7, so index 0 reads entry 7.
TEST_F(CedarArm, TheHandsAimReachesLinkOneSevenAndLinkTwoFourteenFramesLater) {
  // What a segment last pushed into its history is the direction its
  // neighbour on the root's side is placed by.
  const auto pushed = [](uint32_t s) { return rd8(s + 104 + ((rd16(s + 102) - 1u) & 7)); };
  Start();
  Out();
  for (int n = 0; n < 300; ++n) Step();
  // Five steps from the present direction forces a turn; the mask wraps it, 13 + 5 becoming 2.
  aim_ = (rd8(Hand() + kDir) + 5) & 15;
  uint8_t was[3] = {pushed(Hand()), pushed(Seg(1)), pushed(Seg(2))};
  int at[3] = {-1, -1, -1};
  for (int n = 1; n < 200 && at[2] < 0; ++n) {
    Step();
    for (int k = 0; k < 3; ++k) {
      const uint32_t s = k == 0 ? Hand() : Seg(k);
      // A link's change counts only once the one before it has changed. Until the hand's change
      // the old values follow each frame; after it they stand still as the baseline.
      if (at[k] < 0 && (k == 0 || at[k - 1] >= 0) && pushed(s) != was[k]) at[k] = n;
      if (at[0] < 0) was[k] = pushed(s);
    }
  }
  ASSERT_GT(at[0], 0);
  EXPECT_EQ(at[1] - at[0], 7);
  EXPECT_EQ(at[2] - at[0], 14);
}

TEST_F(CedarArm, FullyOutTheArmReaches80AndAnAlignedHandDithers) {
  // Each segment at its full reach: 22 + 18 + 14 + 14 + 12 + 0 along one
  // direction.
  int reach = ad::cedar_arm_reach_tables[44 / 4]->at(0)[1];
  // A reach selects table reach / 4, whose direction 0 holds half of it: the hand's 44 takes table
  // 11 and gives 22.
  for (const ad::LinkLook& l : ad::cedar_arm_link_looks) reach += ad::cedar_arm_reach_tables[l.reach / 4]->at(0)[1];
  EXPECT_EQ(reach, 80);
  // Table 3 is part of the crawler's own table, from entry 6 on, so a change to that data changes
  // the arm's reach too.
  EXPECT_EQ(ad::cedar_arm_reach_tables[3], &cedar_crawler_data::cedar_seg_wobble_offsets[6]);
  // Tracking a player it points at, the hand steps away and back.
  Start();
  Out();
  aim_ = 4;
  std::vector<int> seen;
  for (int n = 0; n < 1200; ++n) {
    const uint8_t before = rd8(Hand() + kDir);
    Step();
    // Only changes of direction made in aim step 2 are logged; the last four must alternate
    // between 4 and one neighbour, in either phase.
    if (rd8(Hand() + kAimStep) == 2 && rd8(Hand() + kDir) != before) seen.push_back(rd8(Hand() + kDir));
  }
  ASSERT_GE(seen.size(), 6u);
  const std::vector<int> last(seen.end() - 4, seen.end());
  EXPECT_TRUE(last == (std::vector<int>{3, 4, 3, 4}) || last == (std::vector<int>{4, 3, 4, 3}) ||
              last == (std::vector<int>{5, 4, 5, 4}) || last == (std::vector<int>{4, 5, 4, 5}))
      << last[0] << last[1] << last[2] << last[3];
}

TEST_F(CedarArm, TheRootsOrdersRetractLinks543AndExtendLinks345) {
  Start();
  Out();
  std::vector<int> retracting, extending;
  uint8_t sub[6] = {};
  for (int n = 0; n < 1500 && extending.size() < 6; ++n) {
    Step();
    for (int k = 3; k <= 5; ++k) {
      const uint8_t now = SubOf(Seg(k));
      // Sub-state 12 is retracting and 8 extending, logged on the frame a link enters it.
      // Extensions before the first retraction are left out, as they answer no retraction.
      if (now == 12 && sub[k] != 12) retracting.push_back(k);
      if (now == 8 && sub[k] != 8 && !retracting.empty()) extending.push_back(k);
      sub[k] = now;
    }
    for (int k = 1; k <= 2; ++k) EXPECT_TRUE(SubOf(Seg(k)) <= 4) << "links 1 and 2 hold";
  }
  ASSERT_GE(retracting.size(), 3u);
  ASSERT_GE(extending.size(), 3u);
  EXPECT_EQ(std::vector<int>(retracting.begin(), retracting.begin() + 3), (std::vector<int>{5, 4, 3}));
  EXPECT_EQ(std::vector<int>(extending.begin(), extending.begin() + 3), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(rd8(Seg(5) + kReach), 0) << "link 5 only passes the turn on";
}

TEST(CedarArmData, ReachTablesHoldTheirQuartersAndTheFrameListsTheirFrames) {
  const CedarDirVector given[12][4] = {
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}},      {{0, 2}, {0, 1}, {1, 1}, {1, 0}},      {{0, 4}, {1, 3}, {2, 2}, {3, 1}},
      {{0, 6}, {2, 5}, {4, 4}, {5, 2}},      {{0, 8}, {3, 7}, {5, 5}, {7, 3}},      {{0, 10}, {3, 9}, {7, 7}, {9, 3}},
      {{0, 12}, {4, 11}, {8, 8}, {11, 4}},   {{0, 14}, {5, 12}, {9, 9}, {12, 5}},   {{0, 16}, {6, 14}, {11, 11}, {14, 6}},
      {{0, 18}, {6, 16}, {12, 12}, {16, 6}}, {{0, 20}, {7, 18}, {14, 14}, {18, 7}}, {{0, 22}, {8, 20}, {15, 15}, {20, 8}},
  };
  for (int r = 0; r < 12; ++r) {
    const ad::ReachTable& t = *ad::cedar_arm_reach_tables[r];
    for (int d = 0; d < 4; ++d) EXPECT_EQ(t[size_t(d)], given[r][d]) << r << " " << d;
    // Each quarter is the one before it turned, (x, y) becoming (y, -x): table 11 has (0, 22) at
    // 0, (22, 0) at 4 and (0, -22) at 8. Checking the first quarter by value thus fixes all
    // sixteen.
    for (int d = 4; d < 16; ++d) {
      EXPECT_EQ(t[size_t(d)][0], t[size_t(d - 4)][1]) << r << " " << d;
      EXPECT_EQ(t[size_t(d)][1], -t[size_t(d - 4)][0]) << r << " " << d;
    }
  }
  // The lists' durations up to their repeat: the root 16, the hand 60 then
  // 54 repeating, the firing 80 then the hand's repeat, the burst 30.
  const auto frames = [](const uint8_t* l) {
    int n = 0;
    // A list is made of byte pairs with the duration first; a first byte with its top bit set ends
    // the count.
    for (; !(l[0] & 0x80); l += 2) n += l[0];
    return n;
  };
  EXPECT_EQ(frames(ad::cedar_arm_root_frames), 16);
  EXPECT_EQ(frames(ad::cedar_arm_hand_frames), 60 + 54);
  EXPECT_EQ(frames(ad::cedar_arm_fire_frames), 80 + 54);
  EXPECT_EQ(frames(ad::cedar_arm_burst_frames), 30);
  // Entries 3 and 4 lie on either side of level word 32 (32 / 8 = 4), where the third arm gets its
  // slot.
  EXPECT_EQ(ad::cedar_arm_limit[3], 2);
  EXPECT_EQ(ad::cedar_arm_limit[4], 3);
  EXPECT_EQ(ad::cedar_arm_limit[11], 4);
  EXPECT_EQ(ad::cedar_arm_fire_adjust[8], -20);
  EXPECT_EQ(ad::cedar_arm_death_delays[4], 10);
}

}  // namespace
