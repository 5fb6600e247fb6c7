// The leaper and its fragments on foe_fixture.h: its tables by rank, the
// flyer's end without a second player, the triggers by subtype, the hit
// flash and its return, the death into seven fragments and the score, the
// rise that never advances facing left, a fragment's lifetime and floor.
#include <deque>

#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cf = cedar_foes;

// Runs the leaper and the fragments it bursts into frame by frame and reads the results back from
// their object records. Hooks replace the direction, speed and jump routines, so a test decides
// what the floor or the player's direction answers. A test places a leaper with Make, may write
// its step bytes directly to enter a later stage, then runs frames and checks the state,
// behaviour, motion word, scores and pools. The constants are byte offsets into the record.
constexpr uint32_t kStep3 = 66, kSpeedIndex = 68, kTimer = 70;

class Leaper : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(800, 0);
    Hook("cedar_obj_frame_set_face", [] { SetEntry(cedar_cpu.a1, cedar_cpu.a0); });
    Hook("cedar_obj_speed_by_dir", [] { Speed(rd8(cedar_cpu.a1 + kObjSide)); });
    Hook("cedar_obj_speed_by_index", [] { Speed(uint8_t(cedar_cpu.d0)); });
    // 24 of 32 directions is straight left, so code that asks this routine gets left wherever
    // Player() has put him.
    Hook("cedar_obj_dir32_to_player", [] { set_w(cedar_cpu.d0, 24); });
    RandomFrom("cedar_rand_chan0");
  }
  // Takes entry i of the vector table whose address the object keeps at +124: four bytes an entry,
  // x then y, so index 4 reads at +16. The object is also moved at once, which is why a test can
  // see the speed in its position.
  static void Speed(uint8_t i) {
    const uint32_t o = cedar_cpu.a1, v = rd32(o + 124) + 4u * (i & 15);
    wr16(o + kObjSpeedX, rd16(v));
    wr16(o + kObjSpeedY, rd16(v + 2));
    cedar_stage::MoveObject(o, int16_t(rd16(v)), int16_t(rd16(v + 2)));
  }
  // The one frame run here carries it through its start, so callers meet it in state 2, or in
  // state 6 when a flyer has to end.
  uint32_t Make(uint8_t sub) {
    const uint32_t o = Place(kPoolA, cedar_leaper_start, 1000, 100, sub);
    Frame(cedar_leaper_run, o);
    return o;
  }
};

TEST_F(Leaper, ItsWalkingAndRunningSpeedsByRankAndTheFlyerWithoutASecondPlayerEnds) {
  struct Case {
    int16_t rank;
    int16_t walk, run;
  } cases[] = {{0, 416, 608}, {40, 448, 640}, {88, 448, 672}, {120, 480, 720}};
  for (const Case& c : cases) {
    // A fresh fixture for each case, or the count of leapers would grow past the 1 expected below.
    SetUp();
    Rank(c.rank);
    const uint32_t o = Make(0);
    EXPECT_EQ(Count(cf::kLeaperType), 1u);
    EXPECT_EQ(St(o), 2u);
    EXPECT_EQ(rd8(o + kObjKind), 'B');
    // +16 is the x speed of entry 4, straight right; the walking table hangs at +104, the running
    // one at +108.
    EXPECT_EQ(int16_t(rd16(rd32(o + 104) + 16)), c.walk) << c.rank;
    EXPECT_EQ(int16_t(rd16(rd32(o + 108) + 16)), c.run) << c.rank;
  }
  SetUp();
  const uint32_t gone = Make(10);
  EXPECT_EQ(St(gone), 6u);
  Frame(cedar_leaper_run, gone);
  EXPECT_TRUE(Freed(gone));
  EXPECT_EQ(Count(cf::kLeaperType), 0u);
  SetUp();
  wr8(p_ + 59, 1);
  const uint32_t flyer = Make(10);
  EXPECT_EQ(St(flyer), 2u);
  EXPECT_EQ(Sub(flyer), 10u);
  EXPECT_EQ(rd8(flyer + kObjKind), 'A');
}

TEST_F(Leaper, TheSubtypesTriggers) {
  // Sub(o) afterwards is the behaviour, not the placed subtype: 5 and 20 both end at 2. The
  // distances are exact: subtype 2 answers with the player at 984, 16 left of the leaper's 1000,
  // and 14 at 936, 64 left.
  struct Case {
    uint8_t sub;
    int16_t px, py;
    uint8_t behaviour;
  } cases[] = {{0, 1000, 400, 2},  {1, 999, 400, 0},  {2, 984, 400, 4},  {3, 983, 400, 0}, {4, 500, 80, 6},
               {5, 1000, 400, 2},  {6, 2000, 100, 0}, {8, 1000, 100, 8}, {12, 1000, 100, 2}, {14, 936, 100, 14},
               {15, 935, 100, 0},  {20, 1000, 400, 2}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Make(c.sub);
    // Written directly so that the next frame tests the trigger, whatever step Make left.
    wr8(o + kStep3, 8);  // aiming
    Player(c.px, c.py);
    Frame(cedar_leaper_run, o);
    EXPECT_EQ(Sub(o), c.behaviour) << int(c.sub);
    if (c.sub == 12) {
      EXPECT_EQ(rd16(o + kObjMotionWord), kMotionFallLayer);
    }
  }
}

TEST_F(Leaper, AHitFlashesItAndItGoesBackToWhatItDidAndTheSecondBurstsItIntoSeven) {
  cedartest::g_unlocked = true;
  const uint32_t o = Make(6);
  Player(2000, 100);
  hit_ = true;
  // The hit need not be taken on the first frame; hit_ turns false when it is, within four.
  RunUntil(cedar_leaper_run, o, [this] { return !hit_; }, 4);
  EXPECT_EQ(Sub(o), 12u);
  Frame(cedar_leaper_run, o);
  EXPECT_TRUE(Sounded(103));
  for (int f = 0; f < 10; ++f) Frame(cedar_leaper_run, o);
  EXPECT_EQ(Sub(o), 0u) << "10 frames at rank 0, then back";
  hit_ = true;
  RunUntil(cedar_leaper_run, o, [this] { return !hit_; }, 4);
  EXPECT_EQ(St(o), 4u) << "no flash at 0";
  RunUntil(cedar_leaper_run, o, [o] { return St(o) == 6; }, 40);
  EXPECT_TRUE(Sounded(106));
  EXPECT_EQ(scores_, (std::vector<uint16_t>{8, 8}));
  int fragments = 0;
  for (int k = 0; k < kCedarPools[kPoolC].count; ++k) {
    const uint32_t f = cedar_pool_object(kPoolC, k);
    if (rd32(f + kObjRoutine) == RoutineAt(cedar_fragment_run)) ++fragments;
  }
  EXPECT_EQ(fragments, 7);
  Frame(cedar_leaper_run, o);
  EXPECT_TRUE(Freed(o));
  EXPECT_EQ(Count(cf::kLeaperType), 0u) << "the fragments are not counted";
}

TEST_F(Leaper, ARiseFacingLeftNeverAdvancesItsSpeedIndexAndFacingRightFallsAfterFourSteps) {
  for (uint8_t dir : {12, 4}) {
    SetUp();
    // The jump never reports a floor, so only the leaper's own steps can end the rise.
    Hook("cedar_obj_jump_by_word", [] { set_w(cedar_cpu.d0, 0); });
    const uint32_t o = Make(0);
    wr8(o + kObjStep + 1, 2);
    wr8(o + kStep3, 14);
    wr8(o + kObjSide, dir);
    wr8(o + kSpeedIndex, 0);
    wr32(o + 124, Addr(cf::cedar_leaper_leap.data()));
    for (int f = 0; f < 40; ++f) Frame(cedar_leaper_run, o);
    if (dir == 12) {
      EXPECT_EQ(rd8(o + kStep3), 14u);
      EXPECT_EQ(rd8(o + kSpeedIndex), 0u);
      EXPECT_GT(Y(o), 100 + 30) << "rising with entry 0";
    } else {
      EXPECT_EQ(rd8(o + kStep3), 16u);
      EXPECT_EQ(rd16(o + kObjMotionWord), kMotionFall);
    }
  }
}

TEST_F(Leaper, AFragmentEndsAtItsLifetimeOrOnTheFloorAtItsContactTest) {
  const uint32_t creator = Place(kPoolA, cedar_leaper_start, 1000, 100, 0);
  for (bool floor : {false, true}) {
    cedar_cpu.a1 = creator;
    Hook("cedar_obj_jump_by_word", [floor] { set_w(cedar_cpu.d0, floor ? 1 : 0); });
    wr8(creator + kObjStep, 4);
    wr8(creator + kObjStep + 1, 4);
    // State 4, step 4 with one frame left on the timer: the next frame bursts it.
    wr8(creator + kTimer, 1);
    Frame(cedar_leaper_run, creator);
    uint32_t f = 0;
    for (int k = 0; k < kCedarPools[kPoolC].count && f == 0; ++k)
      if (rd8(cedar_pool_object(kPoolC, k) + kObjVariant) == 0 &&
          rd32(cedar_pool_object(kPoolC, k) + kObjRoutine) == RoutineAt(cedar_fragment_run))
        f = cedar_pool_object(kPoolC, k);
    ASSERT_NE(f, 0u);
    const int frames = RunUntil(cedar_fragment_run, f, [f] { return St(f) == 4; }, 400, 1);
    if (floor) {
      EXPECT_LE(frames, 34);
    } else {
      EXPECT_EQ(frames, 2 + 190);
    }
    // Leftover fragments must go, or the second pass could pick one already in state 4 and count
    // no frames of its own.
    for (int k = 0; k < kCedarPools[kPoolC].count; ++k) {
      const uint32_t g = cedar_pool_object(kPoolC, k);
      if (rd32(g + kObjRoutine) == RoutineAt(cedar_fragment_run)) {
        cedar_cpu.a1 = g;
        cedar_obj_free_c();
      }
    }
    wr8(creator + kObjStep, 2);
  }
}

}  // namespace
