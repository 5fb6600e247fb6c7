// The mounted rider over the characters' own riding animations: the leap
// of a double tap and its landing, the ways off the mount and what each
// leaves the mount doing, the second blow, a stale mount link, hits, the
// stun and the level-up while mounted.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "titles/birch/players/character.h"
#include "titles/birch/players/mount.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::chr;
using namespace birchtest;
namespace o = birch::obj;

// The same two offsets serve both records: the tests read them through B on the rider and through
// M on the mount, and compare the two.
constexpr uint32_t kGait = kRideState, kPhase = kRideStep;


// Auxiliary records lie kObjectBytes apart, so i picks a whole record and the result is its first
// byte.
uint32_t Mount(uint32_t i) { return A5(kAuxObjects + i * kObjectBytes); }

// A player of a character riding mount 0 (as its landing on it leaves it),
// at X 200, Z 50, facing right.
struct Rider {
  // p and m are the addresses of the player's and the mount's records, c the character. prev
  // starts at 0 and goes to PlayerPass with the held buttons on each tick.
  uint32_t p, m, c;
  uint8_t prev = 0;

  // Builds the ride by hand. The link must hold from both ends: the mount is live, marked ridden
  // and holds the player's handle, and the player holds the mount's handle with kCarrier at 1. The
  // stale link test breaks these one at a time. cpu.a0 carries the record to each routine, so it
  // is set anew before each call.
  explicit Rider(uint32_t character) : p(BenchPlayer(0, character)), c(character) {
    wr8(A5(kGameKind), 2);
    m = Mount(0);
    wr8(m + o::kStatus, 1);
    wr8(m + o::kRoutine, 2);
    wr8(m + o::kSubvariant, 2);
    wr8(m + o::kVariant, 1);
    wr16(m + o::kLink, BirchHandleOf(p));
    wr8(m + kGait, 5);
    wr16(p + kRideLink, BirchHandleOf(m));
    wr8(p + o::kCarrier, 1);
    cpu.a0 = p;
    birch_player_sync_attached();
    // Indexed by the character without a check, so c must be 0, 1 or 2.
    static const Routine kStart[3] = {birch_rider_start_c0, birch_rider_start_c1, birch_rider_start_c2};
    cpu.a0 = p;
    kStart[c]();
    cpu.a0 = m;
    birch_mount_run();
  }
  // One pass of the player with these buttons held, then of its mount.
  void Tick(uint8_t held) {
    // The player goes first because the mount copies its rider's position in its own pass. In the
    // other order the mount would trail by a pass and the comparisons after one tick would fail.
    PlayerPass(0, c, held, prev);
    cpu.a0 = m;
    birch_mount_run();
  }
  void Ticks(std::initializer_list<uint8_t> held) {
    for (uint8_t h : held) Tick(h);
  }
  // A positive result is the number of passes it took; the tests take anything else as the
  // condition not met within the limit. done is asked once a pass, so it can also record values on
  // the way, as the leap test does.
  int Until(const std::function<bool()>& done, uint8_t held = 0, int limit = 400) {
    return PassesUntil([&] { Tick(held); }, done, limit);
  }
  uint32_t B(uint32_t at) const { return rd8(p + at); }
  // Signed, so that positions can be subtracted and speeds compared below zero. Values are 16.16
  // fixed point: 0x20000 is 2.0.
  int32_t L(uint32_t at) const { return int32_t(rd32(p + at)); }
  uint32_t M(uint32_t at) const { return rd8(m + at); }
  // Looks at the player's side of the link alone. Whether the mount still counts as ridden is its
  // kVariant, which the tests on leaving check separately.
  bool Riding() const { return B(o::kCarrier) == 1 && rd16(p + kRideLink) == BirchHandleOf(m); }
};

// ---- Moving and the leap ----------------------------------------------------------------------

TEST(BirchRider, TheRiderMovesAndTheMountTakesItsGait) {
  struct Case {
    uint8_t facing, held;
    int32_t dx, dz;
    uint32_t gait;
  };
  // On a mount of kind 2 the rider walks 2.0 by 0.875.
  constexpr int32_t X = 0x20000, Z = 0xE000;
  // The gait depends on the facing as well as the pad: left while facing right (0) backs away with
  // gait 2, but left while facing left (0x20) is a walk forward with gait 1. Moving in depth alone
  // is gait 1 too, and an empty pad gives 0.
  const Case cases[] = {
      {0, kRight, X, 0, 1},           {0, kLeft, -X, 0, 2},       {0x20, kLeft, -X, 0, 1},
      {0, kRight | kDepthDown, X, Z, 1}, {0, kDepthUp, 0, -Z, 1}, {0, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    Rider r(1);
    wr8(r.p + o::kFacing, k.facing);
    const int32_t x = r.L(o::kX), z = r.L(o::kZ);
    r.Tick(k.held);
    SCOPED_TRACE(std::to_string(k.held) + " facing " + std::to_string(k.facing));
    EXPECT_EQ(r.L(o::kX) - x, k.dx);
    EXPECT_EQ(r.L(o::kZ) - z, k.dz);
    EXPECT_EQ(r.B(kGait), k.gait);
    EXPECT_EQ(r.M(kGait), k.gait);
    EXPECT_EQ(rd32(r.m + o::kX), rd32(r.p + o::kX)) << "the mount copies its rider";
    EXPECT_TRUE(r.Riding());
  }
}

TEST(BirchRider, ADoubleTapTowardTheFacingLeaps) {
  struct Case {
    const char* name;
    uint8_t facing;
    std::vector<uint8_t> held;
    bool leaps;
  };
  // Sixteen passes is the last count that works and seventeen the first that fails, both for the
  // gap between the taps and for how long the first tap is held. With a gap of sixteen, the second
  // tap comes on pass 18.
  const std::vector<uint8_t> sixteen_off(16, 0), seventeen_off(17, 0), held16(16, kRight), held17(17, kRight);
  auto seq = [](std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> v;
    for (const auto& part : parts) v.insert(v.end(), part.begin(), part.end());
    return v;
  };
  const Case cases[] = {
      {"right, release, right", 0, {kRight, 0, kRight}, true},
      {"left, release, left facing left", 0x20, {kLeft, 0, kLeft}, true},
      {"sixteen passes released", 0, seq({{kRight}, sixteen_off, {kRight}}), true},
      {"seventeen passes released", 0, seq({{kRight}, seventeen_off, {kRight}}), false},
      {"the first tap held sixteen passes", 0, seq({held16, {0, kRight}}), true},
      {"the first tap held seventeen passes", 0, seq({held17, {0, kRight}}), false},
      {"away from the facing", 0, {kLeft, 0, kLeft}, false},
      {"another bit in the second tap", 0, {kRight, 0, kRight | kDepthDown}, false},
      {"another bit with the first tap", 0, {kRight | kDepthUp, 0, kRight}, false},
  };
  for (const Case& k : cases) {
    Rider r(2);
    wr8(r.p + o::kFacing, k.facing);
    for (uint8_t h : k.held) r.Tick(h);
    SCOPED_TRACE(k.name);
    // Substate 6 is the leap. The speeds below have a meaning only in the rows that leap, so the
    // others stop here.
    ASSERT_EQ(r.B(kSubstate) == 6, k.leaps);
    if (!k.leaps) continue;
    // 4.0 a pass toward the facing, with 8.0 upward at the start.
    EXPECT_EQ(r.L(o::kVx), k.facing != 0 ? -0x40000 : 0x40000);
    EXPECT_EQ(r.L(o::kVy), 0x80000);
    EXPECT_EQ(r.B(kGait), 5u);
    EXPECT_EQ(r.M(kGait), 5u) << "the mount leaps with it";
  }
}

TEST(BirchRider, TheLeapFallsAtMostEightAndLandsWhenYDropsBelowZero) {
  for (uint32_t c = 0; c < 3; ++c) {
    Rider r(c);
    r.Ticks({kRight, 0, kRight});
    ASSERT_EQ(r.B(kSubstate), 6u);
    int32_t last_y = 0, last_vy = 0, lowest_vy = 0, highest = 0;
    // Returns on the landing pass before storing anything, so last_y and last_vy keep the values
    // of the pass before it. Landing sets Y to 0, which would hide how far below the ground the
    // step would have gone.
    const int n = r.Until([&] {
      if (r.B(kStep) == 4) return true;
      last_y = r.L(o::kY);
      highest = std::max(highest, last_y);
      last_vy = r.L(o::kVy);
      lowest_vy = std::min(lowest_vy, last_vy);
      return false;
    });
    ASSERT_GT(n, 0) << c;
    // The peak is the sum 8.0 + 7.5 + ... + 0.5, sixteen terms averaging 4.25, which is 68.
    EXPECT_EQ(highest, Fx(68)) << "8.0 up, 0.5 less each pass";
    EXPECT_GE(lowest_vy, -0x80000);
    EXPECT_GE(last_y, 0);
    // A Y of exactly 0 is still in the air: the rider lands when the next step would take him
    // below it.
    EXPECT_LT(last_y + last_vy, 0) << "landed on the first pass below the ground";
    EXPECT_EQ(r.L(o::kY), 0);
    EXPECT_EQ(r.B(kPhase), 1u);
    // The slide and the recovery, 9 passes each, then back to the ride.
    EXPECT_EQ(r.Until([&] { return r.B(kSubstate) == 0; }), 18) << c;
    EXPECT_TRUE(r.Riding());
  }
}

// ---- Attacks ---------------------------------------------------------------------------------------

TEST(BirchRider, ASecondBlowCombosOnlyAfterAHitOrOnTheSecondButtonAtAnOpening) {
  struct Case {
    const char* name;
    uint8_t connected, second;
    bool combos;
  };
  // Attack and jump together take a rider off when he is merely riding, as the test of the ways
  // off shows. During a blow the same pair neither combos nor ends the ride.
  const Case cases[] = {
      {"attack again without a hit", 0, kAttack, false},
      {"attack again after a hit", 1, kAttack, true},
      {"second button at an opening", 0, kJump, true},
      {"both buttons without a hit", 0, kAttack | kJump, false},
  };
  for (const Case& k : cases) {
    Rider r(0);
    // The empty pass releases attack, so the next tick can press it again.
    r.Ticks({kAttack, 0});
    ASSERT_EQ(r.B(kSubstate), 2u);
    EXPECT_EQ(r.B(o::kFrameB38), 0u) << "still in the opening";
    // Set directly in place of a real hit, so no enemy is needed and the rows differ in this flag
    // and the button alone.
    wr8(r.p + o::kHitGiven, k.connected);
    r.Tick(k.second);
    EXPECT_EQ(r.B(kSubstate), k.combos ? 4u : 2u) << k.name;
    EXPECT_TRUE(r.Riding()) << k.name;
  }
}

TEST(BirchRider, TheForwardAttackTakesItsBlowByCharacter) {
  // Character 1 strikes blow A on the start's frame of tag 1 and blow B
  // after; the others only on its last frame, with blow A.
  struct Case {
    uint32_t character, tag;
    bool blow;
    uint32_t sound;
  };
  // Tag 0x80 stands for the last frame here. Blow A asks for sound 66 and blow B for 97; the 0 in
  // rows without a blow is not checked.
  const Case cases[] = {{1, 1, true, 66}, {1, 2, true, 97}, {1, 0, false, 0},
                        {0, 1, false, 0}, {2, 2, false, 0}, {0, 0x80, true, 66}, {2, 0x80, true, 66}};
  for (const Case& k : cases) {
    Rider r(k.character);
    r.Ticks({kAttack, 0, kRight});
    ASSERT_EQ(r.B(kSubstate), 8u);
    EXPECT_EQ(r.M(kGait), 4u) << "the mount rears";
    ASSERT_GT(r.Until([&] { return r.B(o::kFrameB38) == k.tag; }, 0, 60), 0);
    // Reset after the wait, so that a sound asked for during the attack's start is not taken for
    // the blow's.
    wr16(A5(kSoundWrite), 0);
    r.Tick(kAttack);
    SCOPED_TRACE(std::to_string(k.character) + " tag " + std::to_string(k.tag));
    EXPECT_EQ(r.B(kStep) == 2 && r.B(kPhase) == 3, k.blow);
    if (k.blow) {
      EXPECT_TRUE(Requested(k.sound));
      EXPECT_EQ(r.M(kPhase), 3u) << "and strikes with it";
    }
  }
}

// ---- Leaving -------------------------------------------------------------------------------------------

TEST(BirchRider, EachWayOffTheMountLeavesItFreeInItsState) {
  struct Case {
    const char* name;
    std::function<void(Rider&)> cause;
    uint8_t held;
    uint32_t gait_before, gait_after;
    int32_t vx;  // jumping off, by the held bits (none at a stage's end)
  };
  // A mount that is leaping keeps gait 5 when its rider leaves; from gaits 0, 1 and 2 the buttons
  // leave it at 7, while the end of a round or stage leaves it at 0.
  const Case cases[] = {
      {"the third button", [](Rider&) {}, kSpecial, 0, 7, 0},
      {"the third button, right held", [](Rider&) {}, kSpecial | kRight, 2, 7, 0x30000},
      {"attack and jump together", [](Rider&) {}, kAttack | kJump, 1, 7, 0},
      {"the third button on a leaping mount", [](Rider&) {}, kSpecial, 5, 5, 0},
      {"the round's end", [](Rider&) { wr8(A5(kRoundEndByte), 1); }, 0, 2, 0, 0},
      {"the stage's end", [](Rider&) { wr8(A5(kStageTransition), 1); }, kRight, 1, 0, 0},
  };
  for (const Case& k : cases) {
    Rider r(1);
    // Written straight into the mount, so the tick under test is the one that sees it.
    wr8(r.m + kGait, k.gait_before);
    k.cause(r);
    const int32_t y = sx16(rd16(r.p + o::kYi));
    r.Tick(k.held);
    SCOPED_TRACE(k.name);
    EXPECT_EQ(r.B(o::kCarrier), 0u);
    EXPECT_EQ(rd16(r.p + kRideLink), 0u);
    EXPECT_EQ(r.M(o::kVariant), 0u);
    EXPECT_EQ(r.M(kGait), k.gait_after);
    EXPECT_EQ(r.B(kSubstate), 14u);
    EXPECT_EQ(r.L(o::kVy), 0x68000) << "jumping off at 6.5";
    // While riding, the player's Y is counted from the ground, as the leap's landing at 0 shows.
    // Leaving adds 48 so that the jump starts from the mount's back.
    EXPECT_EQ(sx16(rd16(r.p + o::kYi)), y + 48);
    EXPECT_EQ(r.L(o::kVx), k.vx);
  }
  // The second button alone turns on the mount.
  Rider r(1);
  r.Tick(kJump);
  EXPECT_TRUE(r.Riding());
  EXPECT_EQ(r.B(kSubstate), 10u);
  EXPECT_EQ(r.B(o::kFacing), 0x20u);
  EXPECT_EQ(r.M(kGait), 3u);
}

TEST(BirchRider, AGrabOrAThrowingBlowTakesTheRiderOff) {
  struct Case {
    const char* name;
    uint8_t reaction;
    bool grabbed;
  };
  // Reactions 2 and 4 both have to end as reaction 4, the flight off the mount.
  for (const Case& k : {Case{"grabbed", 0, true}, Case{"thrown", 2, false}, Case{"launched", 4, false}}) {
    Rider r(2);
    const uint32_t holder = A5(kPoolA);
    wr8(holder + o::kStatus, 1);
    wr8(holder + o::kEarlyPass, 1);
    wr16(r.p + kHolder, BirchHandleOf(holder));
    if (k.grabbed) {
      wr8(r.p + pl::kHeld, 1);
    } else {
      wr8(r.p + o::kInReaction, 1);
      wr8(r.p + o::kReaction, k.reaction);
    }
    r.Tick(0);
    SCOPED_TRACE(k.name);
    EXPECT_EQ(r.B(o::kCarrier), 0u);
    EXPECT_EQ(r.M(o::kVariant), 0u);
    if (k.grabbed) {
      EXPECT_EQ(r.M(kGait), 4u) << "it rears";
      EXPECT_EQ(r.B(kHeldStep), 2u);
      EXPECT_EQ(r.B(o::kStatus), 3u);
    } else {
      // Both gaits are accepted, so the test does not depend on which one the mount takes.
      EXPECT_TRUE(r.M(kGait) == 4 || r.M(kGait) == 7) << "it rears or bolts";
      EXPECT_EQ(r.B(o::kReaction), 4u);
      EXPECT_EQ(r.B(kStep2), 2u) << "flying off";
      EXPECT_EQ(sx16(rd16(r.p + o::kYi)), 48);
    }
  }
}

TEST(BirchRider, AStaleMountLinkEndsTheRideAndLeavesTheMountAlone) {
  struct Case {
    const char* name;
    void (*spoil)(uint32_t p, uint32_t m);
  };
  // Each row breaks one condition. A good link names the first byte of a mount record that is
  // live, marked ridden and linked back to this player; a handle two bytes into the right mount
  // fails as well.
  const Case cases[] = {
      {"mount gone", [](uint32_t, uint32_t m) { wr8(m + o::kStatus, 0); }},
      {"mount free", [](uint32_t, uint32_t m) { wr8(m + o::kVariant, 0); }},
      {"mount ridden by another", [](uint32_t, uint32_t m) { wr16(m + o::kLink, BirchHandleOf(PlayerRecord(1))); }},
      {"link to no mount", [](uint32_t p, uint32_t) { wr16(p + kRideLink, BirchHandleOf(A5(kPoolA))); }},
      {"link into a mount", [](uint32_t p, uint32_t m) { wr16(p + kRideLink, BirchHandleOf(m + 2)); }},
  };
  for (const Case& k : cases) {
    Rider r(0);
    // A walking gait, so that a stray change to standing, rearing or bolting would show in the
    // byte comparison.
    wr8(r.m + kGait, 1);
    k.spoil(r.p, r.m);
    // Copied after the spoiling, so the spoiled field itself does not count as a change.
    std::vector<uint8_t> before(kObjectBytes);
    for (uint32_t i = 0; i < kObjectBytes; ++i) before[i] = rd8(r.m + i);
    // Calls the player's routine directly instead of Tick, because the mount's own pass could
    // change the bytes being compared.
    cpu.a0 = r.p;
    cpu.a1 = A5(kPlayerInputs);
    BirchPlayerModuleTable[0]();
    SCOPED_TRACE(k.name);
    EXPECT_EQ(r.B(o::kCarrier), 0u);
    EXPECT_EQ(rd16(r.p + kRideLink), 0u);
    EXPECT_EQ(r.B(kSubstate), 14u) << "off by a jump";
    EXPECT_EQ(sx16(rd16(r.p + o::kYi)), 48);
    for (uint32_t i = 0; i < kObjectBytes; ++i) ASSERT_EQ(rd8(r.m + i), before[i]) << "mount byte " << i;
  }
}

// ---- Hits, stun and level-up -----------------------------------------------------------------------

TEST(BirchRider, AHitIsSeenByTheVitalityAndAtZeroTheRiderFallsAndFreesTheMount) {
  struct Case {
    uint16_t vitality;
    uint32_t top;
    bool seen, cry;
  };
  // No reaction is set up: the player's pass finds the hit from the vitality word alone. 80 passes
  // unnoticed, 30 brings spark and cry and the ride goes on, and 0 brings the spark without the
  // cry and ends the ride.
  for (const Case& k : {Case{80, 2, false, false}, Case{30, 2, true, true}, Case{0, 4, true, false}}) {
    Rider r(1);
    wr8(r.m + kGait, 1);
    wr16(r.p + o::kVitality, k.vitality);
    wr16(A5(kSoundWrite), 0);
    r.Tick(0);
    SCOPED_TRACE(k.vitality);
    EXPECT_EQ(r.B(kTopState), k.top);
    // The spark takes one record from a pool with 30 free, leaving 29.
    EXPECT_EQ(rd8(A5(kPoolFreeCounts + 2)), k.seen ? 29u : 30u) << "the spark";
    EXPECT_EQ(Requested(60), k.seen);
    EXPECT_EQ(Requested(35), k.cry);
    if (k.top != 4) {
      EXPECT_TRUE(r.Riding());
      continue;
    }
    EXPECT_EQ(r.B(o::kCarrier), 0u);
    EXPECT_EQ(r.M(o::kVariant), 0u);
    EXPECT_EQ(r.M(kGait), 4u) << "it rears";
    EXPECT_EQ(sx16(rd16(r.p + o::kYi)), 48);
  }
}

TEST(BirchRider, AStunHoldsTheRiderOutOfTheHitPassesSixteenPassesAndKeepsItsFrame) {
  Rider r(2);
  r.Tick(kRight);
  const uint32_t walking = rd32(r.p + o::kFrame);
  wr8(r.p + o::kInReaction, 1);
  // Reaction 0 is the stun that leaves him mounted; 2 and 4 throw him off.
  wr8(r.p + o::kReaction, 0);
  wr8(r.p + o::kHitTaken, 1);
  r.Tick(kRight);
  EXPECT_EQ(r.B(o::kStatus), 3u);
  EXPECT_NE(rd32(r.p + o::kFrame), walking) << "a stun frame shows";
  EXPECT_NE(rd32(r.p + o::kFrame), rd32(r.p + o::kFrameSub)) << "over the animation underneath";
  // Read after the pass that starts the stun, so the check covers the sixteen passes that follow,
  // with right held throughout.
  const int32_t x = r.L(o::kX);
  EXPECT_EQ(r.Until([&] { return r.B(o::kStatus) == 1; }, kRight), 16);
  EXPECT_EQ(r.L(o::kX), x) << "the pad is taken away";
  EXPECT_EQ(r.B(o::kInReaction), 0u);
  EXPECT_EQ(r.B(o::kHitTaken), 0u);
  EXPECT_EQ(r.B(kFlashTimer), 9u) << "10, counted once in the same pass";
  EXPECT_EQ(rd32(r.p + o::kFrame), rd32(r.p + o::kFrameSub)) << "the animation's own frame again";
  EXPECT_TRUE(r.Riding());
}

TEST(BirchRider, ALevelUpWhileMountedRaisesTheLevelStrikesTheEnemiesAndRides) {
  struct Case {
    uint32_t character, level, pose;
    int gain_after;
  };
  // The pose by the new level: 0 and 4 gain after 37 passes, 2 after 33.
  const Case cases[] = {{0, 0, 0, 37}, {1, 0, 2, 33}, {2, 2, 4, 37}, {1, 14, 4, 37}};
  for (const Case& k : cases) {
    Rider r(k.character);
    // The level is in place before birch_player_by_character runs and the vitality is written
    // after it, so the 50 below stands whatever that call sets.
    wr8(r.p + pl::kLevel, k.level);
    cpu.a0 = r.p;
    birch_player_by_character();
    const uint32_t enemy = A5(kPoolA);
    wr8(enemy + o::kStatus, 1);
    wr16(enemy + o::kVitality, 20);
    wr16(r.p + o::kVitality, 50);
    // Both vitality words get 50. The hit test lowers kVitality alone, and that is seen as a hit.
    wr16(r.p + o::kVitalityShown, 50);
    wr8(r.p + kLevelUpPending, 1);
    r.Tick(0);
    SCOPED_TRACE(std::to_string(k.character) + " level " + std::to_string(k.level));
    EXPECT_EQ(r.B(kStep), k.pose);
    EXPECT_EQ(r.B(o::kStatus), 3u);
    // The level-up costs a live enemy 4 of its 20 in its first pass, long before the level itself
    // rises.
    EXPECT_EQ(rd16(enemy + o::kVitality), 16u);
    EXPECT_EQ(r.M(kGait), 6u) << "the mount rears with a cry";
    // Counted from the pass after the one that began the pose; the level has to stay unchanged
    // until then.
    EXPECT_EQ(r.Until([&] { return r.B(pl::kLevel) != k.level; }), k.gain_after);
    EXPECT_EQ(r.B(pl::kLevel), k.level + 1);
    EXPECT_EQ(rd16(r.p + o::kVitality), 80u);
    EXPECT_GT(r.Until([&] { return r.B(kLevelUpActive) == 0; }), 0);
    EXPECT_EQ(r.B(o::kStatus), 1u);
    EXPECT_EQ(r.B(kFlashTimer), 40u);
    EXPECT_EQ(r.B(kGait), 0u);
    EXPECT_TRUE(r.Riding());
  }
}

}  // namespace
