// The launcher pod and the swooping bomber with its bombs on
// foe_fixture.h: the pod's waking, its two hits, the pacing about where it
// woke, the launch of wide fans (fewer from a short pool B), the fixed
// form's rule and the return home; the bomber's legs by its facing, its
// row and gaps, the flag after it leaves; the bombs' speeds, their ground
// test's rhythm and the row's moves.
#include <algorithm>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/effects/effects.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cf = cedar_foes;

// Byte offsets into a foe object. 70 serves both foes here: the pod's phase timer and the bomber's
// frames to its next bomb. 82 and 108 are read as words, the others as bytes.
constexpr uint32_t kStepB = 66, kTimer = 70, kLaunched = 80, kWokeX = 82, kReturn = 108;

// The player starts at x 800, 400 left of where the pods are placed, so a pod is set up but stays
// asleep until a test moves him nearer.
class Pod : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(1000, 0);
    Player(800, 40);
    Copy();
  }
  // Sub 0 is the form that must be woken and then walks; sub 2 is the fixed form, which needs no
  // waking.
  uint32_t Make(uint8_t sub = 0) { return Place(kPoolA, cedar_pod_start, 1200, 40, sub); }
  // A walking pod, woken by the player at x 1150, run to its walk.
  uint32_t Walker() {
    // The first frame has to run with the player still far, as it only sets the pod up. Moving him
    // to 50 left of it then starts the waking, and state 2 is the walk.
    const uint32_t o = Make();
    Frame(cedar_pod_step, o);
    Player(1150, 40);
    RunUntil(cedar_pod_step, o, [o] { return St(o) == 2; }, 200);
    return o;
  }
  static std::vector<uint32_t> Fans() {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolB].count; ++k)
      if (rd8(cedar_pool_object(kPoolB, k) + kObjType) == kCedarFanType) out.push_back(cedar_pool_object(kPoolB, k));
    return out;
  }
};

TEST_F(Pod, ItWakesByThePlayerPuffsOpensAndCanBeHurtOnlyOnceOpen) {
  const uint32_t o = Make();
  EXPECT_EQ(rd8(o + kObjType), 39u);
  EXPECT_EQ(rd16(o + 104), 1200u);
  Frame(cedar_pod_step, o);
  EXPECT_EQ(Sub(o), 2u) << "in view: set up";
  EXPECT_EQ(rd16(o + kObjMotionWord), kMotionFall);
  EXPECT_EQ(CallsTo("cedar_obj_bg_push_out"), 1);
  // Step 2 is the wait for the player, and 400 pixels is too far to end it.
  for (int f = 0; f < 5; ++f) Frame(cedar_pod_step, o);
  EXPECT_EQ(Sub(o), 2u) << "the player far";
  Player(1150, 40);
  Frame(cedar_pod_step, o);
  EXPECT_EQ(Sub(o), 4u);
  EXPECT_EQ(rd16(o + kWokeX), 1200u);
  uint32_t puff = 0;
  for (int k = 0; k < kCedarPools[kPoolC].count; ++k)
    if (rd32(cedar_pool_object(kPoolC, k) + kObjRoutine) == RoutineAt(cedar_obj_puff_run)) puff = cedar_pool_object(kPoolC, k);
  ASSERT_NE(puff, 0u);
  EXPECT_EQ(X(puff), 1200);
  // Y grows upward, so 32 puts the puff 8 under the pod's 40.
  EXPECT_EQ(Y(puff), 32);
  for (int f = 0; f < 45; ++f) Frame(cedar_pod_step, o);
  EXPECT_EQ(Sub(o), 6u);
  EXPECT_EQ(rd8(o + kObjHitBox), 172u);
  // The hit is held ready from before the opening. It stays pending through step 6 and is taken
  // only after step 8 begins, which the wait for hit_ to clear shows.
  hit_ = true;
  for (int f = 0; f < 12; ++f) Frame(cedar_pod_step, o);
  EXPECT_EQ(CallsTo("cedar_obj_damage_by_shots"), 0) << "not while it opens";
  EXPECT_EQ(Sub(o), 8u);
  RunUntil(cedar_pod_step, o, [this] { return !hit_; }, 8);
  EXPECT_EQ(rd8(o + kObjHits), 1u);
  EXPECT_TRUE(Sounded(103));
  RunUntil(cedar_pod_step, o, [o] { return St(o) == 2; }, 40);
  EXPECT_EQ(rd8(o + kObjHitBox), 31u);
  EXPECT_EQ(rd8(o + kObjCollide), 133u);
  EXPECT_EQ(rd8(o + kObjSide), 1u) << "toward the player on its left";
  EXPECT_EQ(rd16(o + kObjMotionWord), kMotionWalkLeft);
}

TEST_F(Pod, ItPacesWithin48OfWhereItWokeAndTurns) {
  const uint32_t o = Walker();
  Player(1150, 400);  // too high above it to launch
  // Starting values outside the pod's range, so the first frame replaces both.
  int16_t lo = 2000, hi = 0;
  for (int f = 0; f < 800; ++f) {
    Frame(cedar_pod_step, o);
    lo = std::min(lo, X(o));
    hi = std::max(hi, X(o));
  }
  EXPECT_EQ(Sub(o), 0u);
  EXPECT_EQ(lo, 1200 - 48);
  EXPECT_EQ(hi, 1200 + 48 + 1) << "it turns once past x + 48, at x - 48 itself";
}

TEST_F(Pod, ItLaunchesThreeWideFansOrWhatPoolBHoldsAndTurnsBack) {
  for (int room : {3, 2, 0}) {
    SetUp();
    // The limit counts the objects the pool may hold; with pool B empty at the start it equals the
    // fans that can be made.
    limit_[kPoolB] = room;
    const uint32_t o = Walker();
    const uint8_t dir = rd8(o + kObjSide);
    RunUntil(cedar_pod_step, o, [o] { return rd8(o + kStepB) == 6; }, 60);
    EXPECT_EQ(rd8(o + kLaunched), room) << room;
    const std::vector<uint32_t> fans = Fans();
    ASSERT_EQ(fans.size(), size_t(room));
    // Fans() lists in pool order, so this also needs the fans to take their places in launch
    // order: the byte at 80 counts 0, 1, 2.
    for (size_t i = 0; i < fans.size(); ++i) {
      EXPECT_EQ(rd8(fans[i] + 96), 1u) << "wide";
      EXPECT_EQ(rd8(fans[i] + 80), i);
    }
    RunUntil(cedar_pod_step, o, [o] { return Sub(o) == 0; }, 60);
    EXPECT_EQ(rd8(o + kObjSide), dir ^ 1) << room;
    EXPECT_EQ(rd8(o + kTimer), 70 + 20) << "70 or 90, and 20 more at level 0";
  }
}

TEST_F(Pod, TheFixedFormLaunchesOnlyWhileThePlayerIsBelow64AboveIt) {
  const uint32_t o = Make(2);
  Frame(cedar_pod_step, o);
  EXPECT_EQ(St(o), 2u);
  // The bound is strict: 64 above it 200 frames bring no fan, while one pixel lower is enough.
  Player(1200, 40 + 64);
  for (int f = 0; f < 200; ++f) Frame(cedar_pod_step, o);
  EXPECT_EQ(Sub(o), 0u);
  EXPECT_TRUE(Fans().empty());
  Player(1200, 40 + 63);
  RunUntil(cedar_pod_step, o, [] { return !Fans().empty(); }, 200);
  EXPECT_EQ(Fans().size(), 3u);
}

TEST_F(Pod, TwoHitsBurstItAndTheWalkerComesHomeAfterItsReturnTime) {
  // Rank is divided by 8 to index the adjustments, so 0 reads entry 0 and 120 reads entry 15.
  for (int16_t rank : {0, 120}) {
    SetUp();
    Rank(rank);
    const uint32_t o = Walker();
    // Well above the pod, the player draws no launch, so it keeps walking while the hits land.
    Player(1150, 400);
    for (int k = 0; k < 2; ++k) {
      hit_ = true;
      RunUntil(cedar_pod_step, o, [this] { return !hit_; }, 8);
    }
    EXPECT_EQ(St(o), 4u);
    Frame(cedar_pod_step, o);
    EXPECT_TRUE(Sounded(106));
    // The return time by the draw at the burst's end.
    RunUntil(cedar_pod_step, o, [o] { return rd8(o + kTimer) == 1; }, 40);
    // The draw must be looked up just before the frame that uses it, which is why the run stops
    // with the timer at 1. A draw of 0 gives 600 frames; any other gives 900 plus the rank's
    // adjustment.
    const uint8_t r = NextRandom(1)[0];
    Frame(cedar_pod_step, o);
    ASSERT_EQ(St(o), 6u);
    const uint16_t expect = r == 0 ? 600 : uint16_t(900 + cf::cedar_pod_return_adjust[rank / 8]);
    EXPECT_EQ(rd16(o + kReturn), expect) << rank;
    EXPECT_EQ(scores_, std::vector<uint16_t>{4});
    const int draws = CallsTo("cedar_obj_draw");
    for (int f = 0; f < expect - 1; ++f) Frame(cedar_pod_step, o);
    EXPECT_EQ(CallsTo("cedar_obj_draw"), draws) << "hidden while it waits";
    EXPECT_EQ(St(o), 6u);
    // A false x just before the last waiting frame shows that the pod is put back at its starting
    // place, fraction cleared, and not merely left where it was.
    wr16(o + kObjX + 2, 1111);
    Frame(cedar_pod_step, o);
    EXPECT_EQ(St(o), 0u);
    EXPECT_EQ(X(o), 1200);
    EXPECT_EQ(rd32(o + kObjX) & 0xffff, 0u);
  }
}

class Bomber : public Foes {
 protected:
  // The creator goes in by a1 and the new bomber comes back in a0. The creator's byte 68 gives the
  // facing and has to be set before the spawn.
  uint32_t Launch(uint8_t facing) {
    const uint32_t creator = Place(kPoolA, nullptr, 500, 300);
    wr8(creator + 68, facing);
    cedar_cpu.a1 = creator;
    cedar_spawn_b96();
    return cedar_cpu.a0;
  }
  // Pool A holds the creators as well, so the bombs are told by their type, in pool order.
  static std::vector<uint32_t> Bombs() {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolA].count; ++k)
      if (rd8(cedar_pool_object(kPoolA, k) + kObjType) == cf::kBombType) out.push_back(cedar_pool_object(kPoolA, k));
    return out;
  }
};

TEST_F(Bomber, ItClimbsThenTurnsThroughThreeLegsByItsFacingAndDropsARow) {
  struct Case {
    uint8_t facing;
    uint8_t dirs[4];
    int sign;
  } cases[] = {{0, {1, 2, 3, 4}, -1}, {1, {15, 14, 13, 12}, 1}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t b = Launch(c.facing);
    EXPECT_EQ(W8(cf::kWrBomberOut), 1u);
    EXPECT_EQ(rd8(b + kObjType), cf::kBomberType);
    Frame(cedar_obj_b96_run, b);
    std::vector<int> changes;
    uint8_t dir = 0;
    for (int f = 1; f <= 40; ++f) {
      Frame(cedar_obj_b96_run, b);
      if (rd8(b + kObjSide) != dir) {
        dir = rd8(b + kObjSide);
        changes.push_back(f);
        EXPECT_EQ(dir, c.dirs[changes.size() - 1]) << int(c.facing);
      }
      // Stopping on the fourth turn leaves the row as it was dropped, before any single bomb joins
      // it.
      if (changes.size() == 4) break;
    }
    EXPECT_EQ(changes, (std::vector<int>{5, 15, 27, 29})) << "4 frames up, then 10, 12 and 2";
    const std::vector<uint32_t> row = Bombs();
    ASSERT_EQ(row.size(), 4u);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(X(row[size_t(i)]) - X(row[0]), c.sign * 24 * i) << i;
    EXPECT_TRUE(rd8(b + kTimer) == 5 || rd8(b + kTimer) == 6) << "row 0 of the gaps";
    EXPECT_EQ(rd8(b + 73), 16u);
  }
}

TEST_F(Bomber, SingleBombsFollowAtTheGapsOfEachRowInTurnAndTheFlagOutlivesItBy30Frames) {
  const uint32_t b = Launch(0);
  RunUntil(cedar_obj_b96_run, b, [b] { return Sub(b) == 4; }, 40);
  // Byte 73 is the offset of a row of 16 gaps. It moves on by 16 and wraps by AND 48, so 48 + 16 =
  // 64 becomes 0; the list goes once round and back to 16.
  for (uint8_t row : {16, 32, 48, 0, 16}) {
    const uint8_t gap = rd8(b + kTimer);
    // The coming gap is worked out before the run, since the drop itself uses up the draw: its low
    // four bits choose the entry within the row.
    const uint8_t next = cf::cedar_b96_drop_gaps[row + (NextRandom(1)[0] & 15)];
    const size_t before = Bombs().size();
    EXPECT_EQ(RunUntil(cedar_obj_b96_run, b, [&] { return Bombs().size() > before; }, 10), gap) << int(row);
    EXPECT_EQ(rd8(b + kTimer), next) << int(row);
    EXPECT_EQ(rd8(b + 73), (row + 16) & 48);
  }
  // Clearing the visible flag at each draw stands for the bomber having left the view.
  Hook("cedar_obj_draw", [] { wr8(cedar_cpu.a1 + kObjVisible, 0); });
  Frame(cedar_obj_b96_run, b);
  EXPECT_EQ(St(b), 4u);
  for (int f = 0; f < 29; ++f) Frame(cedar_obj_b96_run, b);
  EXPECT_EQ(W8(cf::kWrBomberOut), 1u);
  Frame(cedar_obj_b96_run, b);
  EXPECT_EQ(W8(cf::kWrBomberOut), 0u);
  EXPECT_TRUE(Freed(b));
}

TEST_F(Bomber, ABombsKindAndFallSpeedsAndItsGroundTestOnEverySixteenthFrame) {
  struct Case {
    uint16_t top;
    int frames;
  } cases[] = {{368, 12}, {208, 7}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t creator = Place(kPoolA, nullptr, 500, 300);
    cedar_cpu.a1 = creator;
    cedar_spawn_a96();
    const uint32_t o = cedar_cpu.a0;
    EXPECT_EQ(rd8(o + kObjCollide), 143u);
    const uint8_t k = NextRandom(1)[0] & 15;
    Frame(cedar_obj_a97_run, o);
    // The draw's low four bits pick one bit of the mask; a set bit makes kind 2 with the lower top
    // speed.
    const bool two = (cf::kBombKindMask >> k) & 1;
    EXPECT_EQ(rd8(o + kObjVariant), two ? 2u : 0u);
    EXPECT_EQ(rd16(o + 96), two ? 208u : 368u);
    // The top speed at 96 is overwritten after setup, so both speeds are timed whichever kind was
    // drawn. 74 holds the current speed.
    wr16(o + 96, c.top);
    int at_top = 0;
    for (int f = 1; f <= 20 && at_top == 0; ++f) {
      Frame(cedar_obj_a97_run, o);
      if (rd16(o + 74) == c.top) at_top = f;
    }
    EXPECT_EQ(at_top, c.frames);
  }
  // The ground only on the frames where (counter + d7) AND 15 is 0.
  SetUp();
  // Placed at y 3000 so that it is still falling after all the frames below.
  const uint32_t creator = Place(kPoolA, nullptr, 500, 3000);
  cedar_cpu.a1 = creator;
  cedar_spawn_a96();
  const uint32_t o = cedar_cpu.a0;
  Frame(cedar_obj_a97_run, o, 3);
  for (int f = 0; f < 32; ++f) Frame(cedar_obj_a97_run, o, 3);
  EXPECT_EQ(CallsTo("cedar_obj_jump_by_word"), 2);
  EXPECT_EQ(CallsTo("cedar_obj_touch_player"), 8);
  EXPECT_EQ(St(o), 2u);
  Set8(cf::kWrBombStop, 1);
  // The stop flag is seen only on a ground-test frame, hence up to 16 frames late. The limit of 17
  // makes a bomb that never stops fail the check.
  EXPECT_LE(RunUntil(cedar_obj_a97_run, o, [o] { return St(o) == 4; }, 17, 3), 16);
  Frame(cedar_obj_a97_run, o, 3);
  EXPECT_TRUE(Freed(o));
}

TEST_F(Bomber, ARowMovesOnlyItsOwnBombsAndABombBeforeAFailedTakeTakesItsMove) {
  const uint32_t creator = Place(kPoolA, nullptr, 500, 300);
  const uint32_t stale = Place(kPoolA, nullptr, 900, 300);
  wr8(creator + 68, 1);
  struct Case {
    int room;
    std::vector<int16_t> xs;
  } cases[] = {{4, {500, 524, 548, 572}}, {2, {500, 500 + 24 + 48 + 72}}, {0, {}}};
  for (const Case& c : cases) {
    // The fixture is not set up again between cases, so the previous row is freed first.
    for (uint32_t b : Bombs()) {
      cedar_cpu.a1 = b;
      cedar_obj_free_a();
    }
    // The creator and the stale object already fill two places.
    limit_[kPoolA] = 2 + c.room;
    // a0 starts on an unrelated object: when no bomb can be made at all, the row's moves must not
    // reach it.
    cedar_cpu.a0 = stale;
    cedar_cpu.a1 = creator;
    cedar_spawn_a96_row();
    std::vector<int16_t> xs;
    for (uint32_t b : Bombs()) xs.push_back(X(b));
    EXPECT_EQ(xs, c.xs) << c.room;
    EXPECT_EQ(X(stale), 900) << "no bomb of the row";
  }
}

}  // namespace
