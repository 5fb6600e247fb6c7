// The eight-segment chain and its zones on the fixture of
// multipart_fixture.h: the zones' states, limits and spots, the companion's
// life; the parent's start with and without room, its runner's count, the
// segments becoming harmful, a hit's single burst and score, the band and
// the jump that end a chain, the followers' replay, and each variant's
// turns between its bounds over a floor of the test's.
#include <algorithm>
#include <set>
#include <vector>

#include "shell/tests/support.h"
#include "titles/cedar/data/chain_data.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/multipart_fixture.h"

namespace {

using namespace placedtest;
namespace hd = cedar_chain_data;

// Byte offsets into different records: kDelay, kZoneState and kLastSpot belong to the zone's
// record, kAlive to a chain's parent and kShown to a segment.
constexpr uint32_t kDelay = 9, kZoneState = 20, kLastSpot = 30, kAlive = 67, kShown = 84, kTimer = 70;

class CedarChain : public MultiPart {
 protected:
  // Tests call this again between their cases, so whatever a case depends on has to be set here or
  // after it.
  void SetUp() override {
    MultiPart::SetUp();
    r_ = cedar_wram(kWrPoolH);
    wr8(r_ + kTrigState, 1);
    // Far below the spots until Chain puts the floor at the chain's own height.
    floor_ = -1000;
    // The ground: a floor at floor_, touched while falling.
    Hook("cedar_obj_jump_by_word", [this] {
      // Y grows upwards, so falling is a negative speed. A landing object is put exactly on the
      // floor with its speed cleared and gets 1 in d0; a rising one passes through even from below
      // the floor. The hook does not move the object otherwise.
      const uint32_t o = cedar_cpu.a1;
      const bool falling = int16_t(rd16(o + kObjSpeedY)) < 0;
      if (falling && Y(o) <= floor_) {
        wr16(o + kObjY + 2, uint32_t(floor_));
        wr16(o + kObjSpeedY, 0);
        return set_w(cedar_cpu.d0, 1);
      }
      set_w(cedar_cpu.d0, 0);
    });
  }
  // One count byte per variant; variants are even, so variant 6 uses byte 3.
  static uint8_t Live(int variant) { return rd8(cedar_wram(kWrChainLive + uint32_t(variant / 2))); }
  // Calls the routine once on the zone's record, without going through the wait in kDelay.
  void Zone(CedarRoutine r) {
    cedar_cpu.a1 = r_;
    r();
  }
  // The pool-A objects of the chain's type the zone made: parents (their
  // routine the start) and companions.
  static std::vector<uint32_t> OfRoutine(CedarRoutine r) {
    // Objects are told apart by the routine they hold, in pool order. A parent leaves the
    // cedar_chain8_start list once it has started, because its routine then becomes
    // cedar_chain8_run.
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolA, k);
      if (rd8(o + kObjState) != 0 && rd32(o + kObjRoutine) == RoutineAt(r)) out.push_back(o);
    }
    return out;
  }
  // A chain of the variant at its first spot, started and linked.
  uint32_t Chain(int variant, int spot) {
    // Does by hand what a zone does for its parent. The live count must go up before the start
    // runs, since a start without room takes it down again. Pool limits a test wants must
    // therefore be set before this call.
    const hd::ChainSpot& at = hd::cedar_chain_spots[spot];
    p_ = Place(kPoolA, nullptr, at.x, at.y, uint8_t(variant));
    wr8(p_ + kObjState, 1);
    wr8(p_ + kAlive, 1);
    Set8(kWrChainLive + uint32_t(variant / 2), Live(variant) + 1u);
    cedar_cpu.a1 = p_;
    cedar_chain8_start();
    floor_ = at.y;
    Camera(int16_t(at.x - 150), int16_t(at.y - 100));
    return p_;
  }
  // d7 is the runner's count; fewer than eight keeps the chain from linking, and 20 leaves room to
  // spare.
  void Step(uint32_t d7 = 20) { Frame(cedar_chain8_run, p_, d7); }
  // The parent holds its eight segments' addresses as longs from +80 to +108, head first, so this
  // needs a start that succeeded.
  uint32_t Seg(int k) const { return rd32(p_ + 80 + 4 * uint32_t(k)); }
  void Advance() override { Step(); }

  uint32_t r_ = 0, p_ = 0;
  int16_t floor_ = -1000;
};

TEST_F(CedarChain, ZonesCycleTheirStatesAndKeepOneOrTwoChainsOfTheirVariant) {
  // Variants 0, 2 and 8: states 0, 2, 4 and a spawn only with none alive;
  // 4 and 6: state 6 every 151 frames, a second chain beside the first.
  struct Case {
    CedarRoutine start;
    int variant, most;
  };
  const Case cases[] = {{cedar_zone_start_0, 0, 1}, {cedar_zone_start_1, 2, 1}, {cedar_zone_start_2, 4, 2},
                        {cedar_zone_start_3, 6, 2}, {cedar_zone_start_4, 8, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    SetUp();
    Zone(c.start);
    EXPECT_EQ(rd32(r_ + kTrigValue), RoutineAt(cedar_chain_zone_run));
    EXPECT_EQ(rd8(r_ + 31), c.variant);
    EXPECT_EQ(rd8(r_ + kZoneState), c.most == 2 ? 6 : 2);
    // Twelve runs give a zone repeated chances to go past its limit. The parents are not run here,
    // so they keep the start routine and can be counted by it below.
    for (int n = 0; n < 12; ++n) {
      Zone(cedar_chain_zone_run);
      EXPECT_EQ(rd8(r_ + kDelay), 150);
    }
    EXPECT_EQ(Live(c.variant), c.most);
    EXPECT_EQ(OfRoutine(cedar_chain8_start).size(), size_t(c.most));
    EXPECT_EQ(OfRoutine(cedar_chain8_companion_run).size(), size_t(c.most));
  }
  // Fewer than two free pool-A objects: no spawn.
  SetUp();
  // A spawn needs two objects, the parent and its companion, so one free record must give neither.
  Set8(kCedarPools[kPoolA].free_count, 1);
  Zone(cedar_zone_start_2);
  for (int n = 0; n < 4; ++n) Zone(cedar_chain_zone_run);
  EXPECT_EQ(Live(4), 0);
  EXPECT_TRUE(OfRoutine(cedar_chain8_start).empty());
}

TEST_F(CedarChain, AZonesSpotsAreItsVariantsAndNeverTheSameTwiceInARow) {
  struct Case {
    CedarRoutine start;
    int variant;
  };
  for (const Case& c : {Case{cedar_zone_start_0, 0}, Case{cedar_zone_start_3, 6}}) {
    const int variant = c.variant;
    SetUp();
    Zone(c.start);
    // No spot yet, so the first pick has nothing it could repeat.
    EXPECT_EQ(rd8(r_ + kLastSpot), hd::kNoSpot);
    std::vector<int> spots;
    for (int n = 0; n < 120; ++n) {
      // Clearing the count lets the zone spawn again while the earlier parents stay in the pool. A
      // longer list then means that this run spawned, and back() is the new parent as long as
      // records are handed out upwards. The pool fills up in the end, so the test asks for at
      // least eight spawns and not for a number per run.
      Set8(kWrChainLive + uint32_t(variant / 2), 0);
      Zone(cedar_chain_zone_run);
      const auto parents = OfRoutine(cedar_chain8_start);
      if (parents.size() > spots.size()) {
        const uint32_t p = parents.back();
        spots.push_back(rd8(r_ + kLastSpot));
        const hd::ChainSpot& at = hd::cedar_chain_spots[spots.back()];
        EXPECT_EQ(X(p), at.x);
        EXPECT_EQ(Y(p), at.y);
        EXPECT_EQ(rd8(p + kObjFlags), at.facing);
        EXPECT_EQ(rd8(p + kObjVariant), variant);
      }
    }
    ASSERT_GE(spots.size(), 8u);
    // A row has 16 entries with repeats among them; the set keeps its distinct spots.
    const std::set<int> row(hd::cedar_chain_zone_spots[variant / 2], hd::cedar_chain_zone_spots[variant / 2] + 16);
    for (size_t i = 0; i < spots.size(); ++i) {
      EXPECT_TRUE(row.count(spots[i])) << spots[i];
      if (i > 0) {
        EXPECT_NE(spots[i], spots[i - 1]) << i;
      }
    }
  }
}

TEST_F(CedarChain, ARepeatedPickStepsToTheNextEntryOfItsRowWrappingFrom15To0) {
  // Variant 0's row ends 0, 0 and starts 0, 1: a draw of 15 after spot 0
  // steps past entry 15 and entry 0 to entry 1.
  bool pinned = false;
  // Looks for a seed whose next draw ends in 15, rather than relying on one known number. The
  // trial draw moves the generator on, so the same seed is written back before the run that picks
  // and the zone draws 15 itself.
  for (uint16_t seed = 1; seed < 2000 && !pinned; ++seed) {
    SetUp();
    Set8(kWrRandReady, 2);
    Set16(kWrRandState, seed);
    cedar_rand_next();
    if ((cedar_cpu.d0 & 15) != 15) continue;
    Zone(cedar_zone_start_0);
    Zone(cedar_chain_zone_run);
    wr8(r_ + kLastSpot, 0);
    // State 4 is the one that spawns; it is forced here together with the last spot, so that the
    // next run makes the pick.
    wr8(r_ + kZoneState, 4);
    Set16(kWrRandState, seed);
    Zone(cedar_chain_zone_run);
    ASSERT_EQ(OfRoutine(cedar_chain8_start).size(), 1u);
    EXPECT_EQ(rd8(r_ + kLastSpot), 1);
    pinned = true;
  }
  // Without this the test would pass having checked nothing if no seed fitted.
  EXPECT_TRUE(pinned);
}

TEST_F(CedarChain, ACompanionLivesAtMost134FramesAndFadesWhenTheChainIsKilled) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed);
    SetUp();
    Zone(cedar_zone_start_0);
    Zone(cedar_chain_zone_run);
    Zone(cedar_chain_zone_run);
    const uint32_t g = OfRoutine(cedar_chain8_companion_run).at(0);
    // The companion keeps its parent's address at +88 and watches that parent's alive byte. The
    // parent is not run here, so the byte changes only when the test clears it.
    const uint32_t p = rd32(g + 88);
    int frames = 0;
    while (!Freed(g) && frames < 400) {
      if (killed && frames == 30) wr8(p + kAlive, 0);
      Frame(cedar_chain8_companion_run, g);
      ++frames;
    }
    // 46 frames when killed against 136 when left alone: the 14 frames of fading are played either
    // way, and a kill just cuts the 120 before them short.
    EXPECT_EQ(frames, killed ? 1 + 30 + 14 + 1 : 1 + 120 + 14 + 1);
  }
}

TEST_F(CedarChain, AParentWithoutRoomGivesItsCountBackAndATakeFailingPartWayReturnsIt) {
  struct Case {
    int free, limit;
    bool built, said;
    size_t freed;
  };
  // Eight free records are just enough for the segments. With seven the start refuses before
  // taking any, and the parent alone is freed. With nine counted but limit_ at 4, a take fails
  // part way: the records taken go back too, and a diagnostic is written.
  const Case cases[] = {{8, 99, true, false, 0}, {7, 99, false, false, 1}, {9, 4, false, true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.free * 100 + c.limit);
    SetUp();
    Set8(kCedarPools[kPoolA].free_count, uint32_t(c.free));
    limit_[kPoolA] = c.limit;
    // Has to exist before Chain runs, so that it catches what the start writes.
    shelltest::Diagnostics said;
    Chain(0, 0);
    EXPECT_EQ(Live(0), c.built ? 1 : 0);
    EXPECT_EQ(freed_.size(), c.freed);
    EXPECT_EQ(said.text().empty(), !c.said);
    EXPECT_EQ(rd32(p_ + kObjRoutine), c.built ? RoutineAt(cedar_chain8_run) : 0u);
  }
  // The runner's count too small for the segments: nothing this frame.
  SetUp();
  // The bound is exact: a count of 7 leaves the step at 0, and 8, one for each segment, links the
  // chain.
  Chain(0, 0);
  Step(7);
  EXPECT_EQ(rd8(p_ + kObjStep + 1), 0);
  Step(8);
  EXPECT_EQ(rd8(p_ + kObjStep + 1), 2) << "linked";
}

TEST_F(CedarChain, TheBodyIsHarmful40FramesAfterItsInitAndTheHeadOnceItTouchesGround) {
  Chain(0, 0);
  Step();  // the link
  EXPECT_EQ(FramesUntil([&] { return StateOf(p_) == 2; }), 41) << "40 frames' wait, then the first run";
  int head = -1, body = -1;
  // Counted from the frame the parent reached state 2. A kShown of 2 is harmful; segment 3 stands
  // for the body, and segment 7 must have turned on the same frame.
  for (int n = 1; n <= 200; ++n) {
    Step();
    if (head < 0 && rd8(Seg(0) + kShown) == 2) {
      head = n;
      EXPECT_EQ(Y(Seg(0)), floor_) << "on the ground";
    }
    if (body < 0 && rd8(Seg(3) + kShown) == 2) {
      body = n;
      EXPECT_EQ(rd8(Seg(7) + kShown), 2);
    }
  }
  EXPECT_EQ(body, 40);
  EXPECT_GT(head, 0);
}

TEST_F(CedarChain, AHitOnAnySegmentEndsTheChainWithOneBurstAndTheScore) {
  cedartest::g_unlocked = true;
  Chain(2, 2);
  Step();
  ASSERT_GT(FramesUntil([&] { return StateOf(p_) == 2; }), 0);
  // Goes past the 40 frames after which the body is harmful, so the hit lands on a chain in full
  // play.
  for (int n = 0; n < 50; ++n) Step();
  // A shot on segment 6 (its test frames come one in four).
  Hook("cedar_obj_damage_by_shots", [this] {
    // A 0 in d0 reports a hit and 1 none, so segment 6 alone is struck.
    const bool on = cedar_cpu.a1 == Seg(6);
    set_w(cedar_cpu.d0, on ? 0 : 1);
  });
  // Eight frames hold two of segment 6's turns at being tested.
  ASSERT_GT(FramesUntil([&] { return rd8(p_ + kAlive) == 0; }, 8), 0);
  // Shots are switched off again, so the scores and sounds below come from a single hit.
  Hook("cedar_obj_damage_by_shots", [] { set_w(cedar_cpu.d0, 1); });
  ASSERT_GT(FramesUntil([&] { return StateOf(p_) == 6; }, 40), 0);
  EXPECT_EQ(scores_, (std::vector<uint16_t>{8, 8}));
  const auto ring = cedartest::SoundRing();
  EXPECT_EQ(std::count(ring.begin(), ring.end(), 106), 1);
  for (int k = 0; k < 8; ++k) {
    if (k != 2) {
      EXPECT_EQ(rd8(Seg(k) + kShown), 0) << k;
    }
  }
  // State 6 is the finished chain and the frame after it frees everything: eight segments and the
  // parent make nine.
  Step();
  EXPECT_EQ(freed_.size(), 9u);
  EXPECT_EQ(Live(2), 0);
}

TEST_F(CedarChain, LeavingTheBandOrJumpingMoreThan4EndsTheChainWithoutScore) {
  for (const bool jump : {false, true}) {
    SCOPED_TRACE(jump);
    SetUp();
    Chain(0, 1);
    Step();
    ASSERT_GT(FramesUntil([&] { return StateOf(p_) == 2; }), 0);
    Step();
    if (jump) {
      // Six up in one frame is beyond the 4 allowed.
      wr16(Seg(0) + kObjY + 2, uint32_t(Y(Seg(0)) + 6));
    } else {
      // The camera goes 40 above the head, and the band reaches 32 below the camera. The second
      // half of the loop uses 20, which is inside.
      Camera(int16_t(X(Seg(0)) - 150), int16_t(Y(Seg(0)) + 40));  // the head 8 below the band
    }
    Step();
    EXPECT_EQ(StateOf(p_), 6);
    Step();
    EXPECT_EQ(freed_.size(), 9u);
    EXPECT_TRUE(scores_.empty());
    // Just inside the band the chain stays.
    SetUp();
    Chain(0, 1);
    Camera(int16_t(X(p_) - 150), int16_t(Y(p_) + 20));
    Step();
    Step();
    ASSERT_GT(FramesUntil([&] { return StateOf(p_) == 2; }), 0);
    EXPECT_EQ(StateOf(p_), 2);
  }
}

TEST_F(CedarChain, EachSegmentReplaysTheMovesOfTheOneInFront14FramesLater) {
  // The ring is read one entry past its write index: the entry written
  // fourteen frames before the front's latest.
  Chain(6, 8);
  Step();
  ASSERT_GT(FramesUntil([&] { return StateOf(p_) == 2; }), 0);
  std::vector<std::pair<int, int>> head, first, second;
  for (int n = 0; n < 300; ++n) {
    Step();
    head.emplace_back(X(Seg(0)), Y(Seg(0)));
    first.emplace_back(X(Seg(1)), Y(Seg(1)));
    second.emplace_back(X(Seg(2)), Y(Seg(2)));
  }
  // Compares steps from frame to frame and not positions, because the segments need not share a
  // starting point.
  const auto moves = [](const std::vector<std::pair<int, int>>& p, size_t i) {
    return std::pair{p[i].first - p[i - 1].first, p[i].second - p[i - 1].second};
  };
  // By frame 100 the followers replay real moves: the head's step of frame 100 shows in segment 1
  // at 114 and in segment 2 at 128.
  for (size_t i = 100; i < 300; ++i) {
    EXPECT_EQ(moves(first, i), moves(head, i - 14)) << i;
    EXPECT_EQ(moves(second, i), moves(first, i - 14)) << i;
  }
}

TEST_F(CedarChain, EachVariantsHeadTurnsBackAtItsBounds) {
  const int first_spot[5] = {0, 2, 5, 8, 12};
  for (int v = 0; v < 5; ++v) {
    SCOPED_TRACE(v);
    SetUp();
    const hd::ChainVariant& var = hd::cedar_chain_variants[v];
    Chain(2 * v, first_spot[v]);
    int lo = 100000, hi = -100000, turns = 0;
    uint8_t was = 0;
    for (int n = 0; n < 12000 && turns < 4; ++n) {
      Step();
      // Keeps the camera on the chain, which would otherwise end on leaving the band before it had
      // turned.
      Camera(int16_t(X(p_) - 150), int16_t(Y(Seg(0)) - 100));
      if (StateOf(p_) != 2) continue;
      const uint32_t h = Seg(0);
      lo = std::min(lo, int(X(h)));
      hi = std::max(hi, int(X(h)));
      const uint8_t sub = rd8(h + kObjStep + 1);
      // Counts a turn on the frame the head enters step 6, not on every frame it stays there.
      if (sub == 6 && was != 6) {
        ++turns;
        // The bounds are not alike: the head turns when standing on `left` itself, but has to be
        // past `right`.
        EXPECT_TRUE(X(h) <= var.left || X(h) > var.right) << X(h);
      }
      was = sub;
    }
    EXPECT_GE(turns, 3);
    // A turn takes room, so the head may run up to 40 beyond either bound.
    EXPECT_GE(lo, var.left - 40);
    EXPECT_LE(hi, var.right + 40);
  }
}

TEST(CedarChainData, TheChainsTablesHoldTheirEntries) {
  // With the rotation below these settle all eight steps: (90, 90) turned right is step 3, (90,
  // -90), and step 4 fixes the even ones, step 0 being its opposite (0, 128).
  EXPECT_EQ(hd::cedar_chain_steps[1], (CedarDirVector{90, 90}));
  EXPECT_EQ(hd::cedar_chain_steps[4], (CedarDirVector{0, -128}));
  EXPECT_EQ(hd::cedar_chain_steps[7], (CedarDirVector{-90, 90}));
  // Each step a quarter turn on is the earlier one turned right.
  for (int d = 2; d < 8; ++d) {
    EXPECT_EQ(hd::cedar_chain_steps[d][0], hd::cedar_chain_steps[d - 2][1]) << d;
    EXPECT_EQ(hd::cedar_chain_steps[d][1], -hd::cedar_chain_steps[d - 2][0]) << d;
  }
  // The two paths mirror each other: a left direction d becomes (8 - d) & 7, so 5 pairs with 3 and
  // 0 with itself.
  const uint8_t left[7] = {5, 6, 7, 0, 7, 6, 5}, right[7] = {3, 2, 1, 0, 1, 2, 3};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(hd::cedar_chain_path_left[i].dir, left[i]);
    EXPECT_EQ(hd::cedar_chain_path_right[i].dir, right[i]);
    EXPECT_EQ(hd::cedar_chain_path_left[i].frames, 8);
  }
  EXPECT_EQ(hd::cedar_chain_turn_left[3], 1);
  EXPECT_EQ(hd::cedar_chain_turn_left[4], -1);
  EXPECT_EQ(hd::cedar_chain_turn_right[0], -1);
  EXPECT_EQ(hd::cedar_chain_head_looks_a[4].facing, 80);
  EXPECT_EQ(hd::cedar_chain_head_looks_b[4].facing, 144);
  EXPECT_EQ(hd::cedar_chain_head_looks_b[0].facing, 160);
  EXPECT_EQ(hd::cedar_chain_tail_looks[5].pattern, 11);
  EXPECT_EQ(hd::cedar_chain_variants[2].threshold, 3136);
  EXPECT_EQ(hd::cedar_chain_variants[2].step[0].frames, 6);
  EXPECT_EQ(hd::cedar_chain_variants[4].past[1].frames, 12);
  EXPECT_EQ(hd::cedar_chain_variants[3].right, 3328);
  EXPECT_EQ(hd::cedar_chain_spots[13].y, 912);
  EXPECT_EQ(hd::cedar_chain_spots[7].facing, 160);
  // The same 150 that the zone test finds in kDelay after every run.
  for (const uint8_t d : hd::cedar_chain_zone_delays) EXPECT_EQ(d, 150);
  // Every spot of the rows is one of the fourteen, and every row has two
  // at least, so a repeat always finds another.
  for (const auto& row : hd::cedar_chain_zone_spots) {
    const std::set<int> spots(row, row + 16);
    EXPECT_GE(spots.size(), 2u);
    for (const int k : spots) EXPECT_LT(k, hd::kChainSpots);
  }
}

}  // namespace
