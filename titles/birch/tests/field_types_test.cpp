// Pool A types 17, 22, 23, 24 and 25 run through the object type table on
// a board of their own: the drop-in fighter's drop, knock-down, burst, life
// timer, flash, decision windows, move tables, jump and taunt; the
// bystanders' posts, walkers and visitors; the shadow rusher's strike
// window and flicker; the carrier's item; the backward rider's ride; and
// the bytes and links that stage data or other objects give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/field_types.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::en;
using namespace birchtest;

// Type 25's timers and circling count; type 17's speed, hidden flag,
// patience, index, acting flag and spot (its life timer is +180 too).
constexpr uint32_t kLifeTimer = 180, kWalkTimer = 177, kGuardTimer = 178, kCircling = 183;
// These offsets overlap type 25's: +178 is a byte timer there and a speed word here. A constant is
// only valid on a record of its own type.
constexpr uint32_t kSpeed = 178, kHidden = 182, kPatience = 184, kIndex = 186, kActing = 188, kSpot = 190;

// Each test gets a fresh board with one player in play. Tests that walk a case table call SetUp()
// again at the top of the loop, so that records, flags and diagnostic counts of one case can't
// reach the next. Objects are made with New() or Fighter(), then driven one pass at a time with
// Run() or Until(), and the tests read their bytes straight from work RAM.
class BirchFieldTypes : public ::testing::Test {
 protected:
  // Loops call this by hand as well as the framework, so it has to reset whatever a case may
  // change. It also puts the player count back to 1, which is why tests write their own count
  // after it.
  void SetUp() override {
    FreshBoard();
    birch_obj_pools_init();
    birch_enemy_diag = {};
    for (uint32_t i = 0; i < 32; ++i) wr16(A5(kCmdQueue + 2 * i), 0xFFFF);
    wr16(A5(kAggressionPeriod), 1000);
    wr8(A5(kPlayerCount), 1);
    Player(0, 200, 60);
  }
  // Puts player i (counted from 0) in play and returns the record's address. Both vitality words
  // get the same value, so the record doesn't look like one that has just been hit.
  uint32_t Player(uint32_t i, int32_t x, int32_t z) {
    const uint32_t p = PlayerRecord(i);
    wr8(p + kStatus, 1);
    wr8(p + kRoutine, 2);
    wr16(p + kVitality, 80);
    wr16(p + kVitalityShown, 80);
    wr16(p + kXi, uint32_t(x));
    wr16(p + kZi, uint32_t(z));
    return p;
  }
  // A record of pool A as its creator leaves it (not run yet).
  static uint32_t New(uint32_t type, uint32_t variant, int32_t x, int32_t z, uint32_t status = 1) {
    // The allocator leaves the new record's address in cpu.a1. Nothing here tests for an empty
    // pool, so a test must stay within pool A's 16 records.
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    wr8(o + kStatus, status);
    // A word write, so it clears the byte after the routine byte as well.
    wr16(o + kRoutine, 0);
    wr16(o + kWork4, 0);
    wr8(o + kType, type);
    wr8(o + kVariant, variant);
    wr16(o + kXi, uint32_t(x));
    wr16(o + kZi, uint32_t(z));
    return o;
  }
  // One pass, with the frame counter moved on and the draw list emptied.
  static void Run(uint32_t o) {
    // The counter moves once per call, not once per frame of the game: a test that runs eight
    // objects in one frame moves it on by eight. Anything that depends on its parity must be
    // checked against the counter itself.
    wr8(A5(kGameFrameCounter), rd8(A5(kGameFrameCounter)) + 1);
    wr16(A5(kDisplayTop), BirchHandleOf(A5(20498)));
    wr8(A5(kDisplayCount), 0);
    // The routines take the work RAM base and the object from these two registers. They are loaded
    // again for each pass, so nothing relies on what the last call left in them.
    cpu.a5 = BirchA5();
    cpu.a0 = o;
    BirchObjTypeTable[rd8(o + kType)]();
  }
  // The result is the number of passes run until the condition held, which lets tests compare it
  // with exact frame counts. Where only the outcome matters they ask for a result above 0.
  static int Until(uint32_t o, const std::function<bool()>& done, int limit = 2000) {
    return PassesUntil([o] { Run(o); }, done, limit);
  }
  // Fixes the next draw so that its bits under the mask equal the value. Call it right before the
  // pass that draws, since a draw in between would use it up.
  static void NextRandom(uint32_t mask, uint32_t value) { SeedNextRandom(mask, value); }
  // The record's number is its distance from pool A's start divided by the record size, so this
  // only answers for pool A. A nonzero flag means the record is back in the pool.
  bool Free(uint32_t o) const { return birch_obj_diag.in_pool[(o - A5(kPoolA)) / kObjectBytes] != 0; }
  // Pool B's or C's records in use, in the order they were taken.
  static std::vector<uint32_t> Taken(uint32_t pool) {
    std::vector<uint32_t> v;
    // The in-use flags of the three pools lie in one array: A from 0, B from 16, C from 32. Only 1
    // (B) and 2 (C) are meaningful arguments here.
    const PoolPlace& place = kPools[pool];
    const uint32_t first = pool == 1 ? 16 : 32;
    // Records are handed out from the last one down, so counting down gives the order they were
    // taken in. The bolt test depends on this when it matches bolt k with place k.
    for (uint32_t i = place.records; i-- > 0;)
      if (birch_obj_diag.in_pool[first + i] == 0) v.push_back(A5(place.array + i * kObjectBytes));
    return v;
  }
  static uint32_t Drawn() { return rd8(A5(kDisplayCount)); }

  // ---- Type 25 ----
  // A drop-in fighter that has landed and walks at player 1, deciding on
  // its next pass.
  uint32_t Fighter(int32_t dx, int32_t dz) {
    // dx and dz are the target's place minus the fighter's, so a positive dx puts the player to
    // its right. With dx -145 the player stands at X 15.
    const uint32_t o = New(25, 0, 160, 60);
    wr8(o + kDirection, 0);
    wr8(o + kFacing, 32);
    // The start pass comes first because it fills in the record, such as vitality 1 and the life
    // timer of 840. The writes below then skip the drop, and would be lost if they came before it.
    Run(o);
    wr8(o + kAirborne, 0);
    wr8(o + kSub, 2);
    wr8(o + kStep4, 0);
    // With one frame left on the walk, the next pass runs it out and decides.
    wr8(o + kWalkTimer, 1);
    wr8(o + kVisible, 1);
    wr16(o + kTarget, BirchHandleOf(PlayerRecord(0)));
    wr16(PlayerRecord(0) + kXi, uint32_t(160 + dx));
    wr16(PlayerRecord(0) + kZi, uint32_t(60 + dz));
    return o;
  }
};

// ---- Type 25: the drop-in fighter ------------------------------------------------------------

TEST_F(BirchFieldTypes, Type25DropsInFrom224AndWalksOnceItHasLanded) {
  const uint32_t o = New(25, 0, 128, 92);
  wr8(o + kFacing, 32);
  Run(o);
  EXPECT_EQ(rd8(o + kStatus), 1);
  EXPECT_EQ(rd16(o + kVitality), 1);
  EXPECT_EQ(rd16(o + kVitalityMax), 8);
  EXPECT_EQ(rd16(o + kLifeTimer), 840);
  EXPECT_EQ(Drawn(), 0u) << "its start draws nothing";
  Run(o);
  EXPECT_EQ(S16(o, kYi), 224);
  EXPECT_EQ(rd8(o + kAirborne), 1);
  const int fall = Until(o, [o] { return rd8(o + kAirborne) == 0; });
  ASSERT_GT(fall, 0);
  EXPECT_TRUE(Requested(76)) << "the landing's sound";
  EXPECT_EQ(rd16(o + kLifeTimer), 839) << "no life time runs in the air; the landing's frame counts";
  ASSERT_GT(Until(o, [o] { return rd8(o + kSub) == 2; }), 0);
  EXPECT_EQ(rd8(o + kRoutine), 2);
}

TEST_F(BirchFieldTypes, Type25ComeAsTheRoundsTimeRunsOutTwoForOnePlayerThreeForMore) {
  struct Spot {
    int32_t dx, z;
  };
  // X is counted from the camera: with the camera at 300 the first fighter stands at 428. One
  // player gets the first two places, two players get all three.
  const Spot kSpots[3] = {{128, 92}, {256, 44}, {192, 60}};
  for (const uint32_t players : {1u, 2u}) {
    SetUp();
    wr8(A5(kPlayerCount), players);
    wr16(A5(kCameraX), 300);
    // The round's time-limit object with one frame left.
    const uint32_t t = A5(kSmallObjects + 2 * kSmallObjectBytes);
    wr8(t, 1);
    wr8(t + kType, 12);
    wr16(t + kXi, 1);
    cpu.a0 = t;
    birch_stage_obj_time_limit();
    // The object register is loaded again because the first call needn't have kept it.
    cpu.a0 = t;
    birch_stage_obj_time_limit();
    std::vector<uint32_t> fighters;
    // Scanned from the last record down, the order they are taken in, so fighters[k] belongs to
    // kSpots[k].
    for (uint32_t i = 16; i-- > 0;) {
      const uint32_t o = A5(kPoolA + i * kObjectBytes);
      if (!Free(o)) fighters.push_back(o);
    }
    ASSERT_EQ(fighters.size(), players == 1 ? 2u : 3u) << players << " players";
    for (size_t k = 0; k < fighters.size(); ++k) {
      const uint32_t o = fighters[k];
      EXPECT_EQ(rd8(o + kType), 25);
      EXPECT_EQ(S16(o, kXi), 300 + kSpots[k].dx);
      EXPECT_EQ(S16(o, kZi), kSpots[k].z);
      Run(o);
      // The first pass is the fighter's start and the second begins its drop, so the height is
      // only looked at after both.
      Run(o);
      EXPECT_EQ(S16(o, kYi), 224) << "it drops in from high above";
      EXPECT_EQ(rd8(o + kFacing), 0x20u);
      ASSERT_GT(Until(o, [o] { return rd8(o + kAirborne) == 0; }), 0);
      EXPECT_EQ(S16(o, kZi), kSpots[k].z) << "it lands where it was placed";
    }
  }
}

TEST_F(BirchFieldTypes, Type25AnyHitKnocksItDownAndItsBurstFollows) {
  struct Case {
    const char* what;
    uint32_t vitality_after;  // +8 after the hit (+10 was 5)
    uint32_t effect;
    uint32_t hit_mark;        // +99 of the contact
    bool hitter_live;
    bool spark;
    int burst_after;          // passes of knock-down step 2 before the burst
  };
  const Case cases[] = {
      {"a killing blow with a mark", 0, 1, 1, true, true, 1},
      {"a blow that leaves vitality", 3, 1, 1, true, true, 1},
      {"a throw (effect 7) without a mark", 0, 7, 0, true, false, 60},
      {"a hitter gone from its record", 0, 1, 0, false, true, 60},
  };
  // The mark decides the wait: with one the burst comes after 1 pass, without one after 60. The
  // spark depends on the effect instead, as the throw shows by having none.
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Fighter(300, 0);
    // The hit is staged by making the two vitality words differ, here 5 against 0 or 3. The case
    // with 3 left shows that a blow needn't empty its vitality to knock it down.
    wr16(o + kVitalityShown, 5);
    wr16(o + kVitality, c.vitality_after);
    wr8(o + kEffect, c.effect);
    wr8(o + kHitMark, c.hit_mark);
    // Record 3 was never taken, as the fighter holds the pool's last record. Its handle therefore
    // names an object that isn't live, which must be reported and not followed.
    const uint32_t hitter = c.hitter_live ? PlayerRecord(0) : A5(kPoolA + 3 * kObjectBytes);
    wr16(o + kHitter, BirchHandleOf(hitter));
    // The hitter faces 0, so the fighter must end up at 0x20, turned the opposite way.
    wr8(PlayerRecord(0) + kFacing, 0);
    Run(o);
    EXPECT_EQ(rd8(o + kRoutine), 4) << c.what;
    EXPECT_EQ(rd8(o + kStatus), 3) << c.what << ": no second hit reaches it";
    EXPECT_EQ(rd8(o + kFacing), c.hitter_live ? 0x20u : 0u) << c.what << ": facing its hitter";
    EXPECT_EQ(Requested(59), c.spark) << c.what;
    EXPECT_EQ(Taken(2).size(), c.spark ? 1u : 0u) << c.what << ": the spark";
    // The pass that took the hit isn't counted. If no burst came, the loop would stop at 200,
    // which matches none of the expected waits.
    int n = 0;
    while (Taken(1).empty() && n < 200) {
      Run(o);
      ++n;
    }
    EXPECT_EQ(n, c.burst_after) << c.what;
    EXPECT_TRUE(Requested(106)) << c.what;
    EXPECT_EQ(Until(o, [&] { return Free(o); }), 20) << c.what << ": it blinks 20 frames, then goes";
  }
  // SetUp() clears the count for each case, so this sees only the last one, the hitter that is
  // gone.
  EXPECT_EQ(birch_enemy_diag.bad_links, 1u) << "the hitter gone";
}

TEST_F(BirchFieldTypes, Type25BurstMakesFourBoltsInOrderAsFarAsPoolBGoes) {
  struct Spot {
    int32_t dx, dz;
  };
  // With 3 records free the bolts stand at (160, 72), (160, 48) and (198, 60), and the fourth is
  // left out. With none free the burst must still reach its next step.
  const Spot kOrder[4] = {{0, 12}, {0, -12}, {38, 0}, {-38, 0}};
  for (uint32_t free : {16u, 4u, 3u, 1u, 0u}) {
    SetUp();
    for (uint32_t i = 0; i < 16 - free; ++i) birch_obj_alloc_b();
    // The records used up beforehand are remembered, so that they can be told from the bolts
    // later.
    const std::vector<uint32_t> before = Taken(1);
    const uint32_t o = Fighter(300, 0);
    // Player index 2 differs from the fighter's real target, so finding it in both bytes of a bolt
    // shows that it was passed on from the fighter.
    wr8(o + kTargetIndex, 2);
    // The flag knocks the fighter down without a hit, which leaves out the spark and the hitter's
    // link.
    wr8(A5(kSweepFlag), 1);
    Run(o);
    ASSERT_GT(Until(o, [&] { return rd8(o + kSub) == 4; }), 0);
    std::vector<uint32_t> bolts;
    for (uint32_t r : Taken(1))
      if (std::find(before.begin(), before.end(), r) == before.end()) bolts.push_back(r);
    ASSERT_EQ(bolts.size(), std::min(free, 4u)) << free << " free";
    for (size_t k = 0; k < bolts.size(); ++k) {
      EXPECT_EQ(rd8(bolts[k] + kType), 20);
      EXPECT_EQ(rd8(bolts[k] + kStatus), 1);
      EXPECT_EQ(rd8(bolts[k] + kTargetIndex), 2);
      EXPECT_EQ(rd8(bolts[k] + kPlayerRef), 2);
      EXPECT_EQ(S16(bolts[k], kXi), 160 + kOrder[k].dx) << "bolt " << k;
      EXPECT_EQ(S16(bolts[k], kZi), 60 + kOrder[k].dz) << "bolt " << k;
    }
  }
}

TEST_F(BirchFieldTypes, Type25LifeTimerRuns840FramesOnTheGroundAndFlagsEndItAtOnce) {
  struct Case {
    const char* what;
    uint32_t flag;   // work RAM byte set before the passes, 0 none
    bool airborne;
    int passes;      // to the knock-down, -1 none within 900
  };
  const Case cases[] = {
      {"on the ground", 0, false, 840},
      {"in the air", 0, true, -1},
      {"the enemies' wipe", kSweepFlag, false, 1},
      {"the boss beaten", kClockStop, false, 1},
      {"the round's end", kRoundEnded, false, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    // Kept guarding in its place (in the air or on the ground).
    const uint32_t o = Fighter(1000, 0);
    wr16(o + kLifeTimer, 840);
    if (c.flag != 0) wr8(A5(c.flag), 1);
    int n = 0;
    // State, guard timer and airborne byte are written again before each pass, so the fighter
    // can't decide, land or leave its guard. Only the life timer or a flag can end the loop before
    // 900.
    for (; n < 900 && rd8(o + kRoutine) == 2; ++n) {
      wr8(o + kAirborne, c.airborne ? 1 : 0);
      wr8(o + kSub, 14);
      wr8(o + kGuardTimer, 200);
      Run(o);
    }
    // A fighter that never went down gives -1 and not 900, so the case in the air can't pass by
    // its count alone.
    EXPECT_EQ(rd8(o + kRoutine) == 4 ? n : -1, c.passes) << c.what;
  }
}

TEST_F(BirchFieldTypes, Type25FlashesPaletteZeroEvery50FramesOfItsFight) {
  const uint32_t o = Fighter(1000, 0);
  std::vector<int> flashes;
  for (int n = 1; n <= 160; ++n) {
    Run(o);
    // The low five bits hold the palette: 20 as a rule, 0 on a flash. In 160 passes the flashes
    // fall on 50, 100 and 150.
    if ((rd8(o + kAttribute) & 0x1F) == 0) flashes.push_back(n);
    else EXPECT_EQ(rd8(o + kAttribute) & 0x1F, 20) << n;
  }
  EXPECT_EQ(flashes, (std::vector<int>{50, 100, 150}));
}

TEST_F(BirchFieldTypes, Type25DecisionWindows) {
  // What it chose, told by its walk: the time and speed of the walk and the
  // circling count (an evade is the attack choice off screen).
  struct Case {
    int32_t dx, dz;
    const char* choice;
  };
  // The cases sit on both sides of the window's edges. At dz 0 an attack needs dx from -112 to
  // 111; at dx 60 it needs dz from -7 to 8. Closer than that, dx from -32 to 31, the fighter backs
  // off when dz is -8 to 7 and walks along when it is further, as at 8 and -9.
  const Case cases[] = {
      {144, 0, "approach"},  {-145, 0, "approach"}, {143, 24, "approach"}, {119, -25, "approach"},
      {119, 0, "reach"},     {-113, 0, "reach"},    {112, 0, "reach"},     {111, 0, "attack"},
      {-112, 0, "attack"},   {60, 8, "attack"},     {60, -7, "attack"},    {60, 9, "reach"},
      {60, -8, "reach"},     {32, 0, "attack"},     {31, 7, "back"},       {-32, -8, "back"},
      {0, 8, "along"},       {31, -9, "along"},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Fighter(c.dx, c.dz);
    // Off screen the attack choice turns into an evade, which leaves a circling count of 16 that
    // can be read after the pass.
    wr8(o + kVisible, 0);
    // Out of reach, so that no player is picked on the way.
    Run(o);
    const uint32_t time = rd8(o + kWalkTimer), table = rd32(o + kStepTable);
    std::string choice = "other";
    // This must be tested first: a reach walk can also last 15 frames, and only the circling count
    // tells the two apart. Reach has two forms, 3 frames on table 8 or 15 on table 6, and either
    // will do.
    if (rd8(o + kCircling) == 16 && time == 15) choice = "attack";
    else if (time == 7 && table == BirchStepTable(7)) choice = "approach";
    else if ((time == 3 && table == BirchStepTable(8)) || (time == 15 && table == BirchStepTable(6))) choice = "reach";
    else if (time == 11 && table == BirchStepTable(8)) choice = "back";
    else if (time == 31 && table == BirchStepTable(7)) choice = "along";
    EXPECT_EQ(choice, c.choice) << "dx " << c.dx << ", dz " << c.dz;
  }
}

TEST_F(BirchFieldTypes, Type25MoveTablesByDistanceAndTheTargetsRidingBeforeItsPose18) {
  // Level 0, column 6. Near (dx within -80..79): rear check (8), strike A
  // (0) or triple attack (6); the rear check backs away from a target that
  // faces it. Far: a walk to the second approach point (8, 23 frames) or to
  // the first (10, 15 frames).
  struct Case {
    int32_t dx;
    bool riding, pose18;
    uint32_t state, walk;
  };
  // The cases with both flags show the order: at 50 riding gives state 12 and not the pose's 4,
  // and at 100 it gives the 23 frame walk and not the pose's 15. The values -80, 79, 80 and -81
  // fix the edges of the near window.
  const Case cases[] = {{50, false, false, 2, 11}, {79, false, true, 4, 0},   {-80, true, false, 12, 0},
                        {50, true, true, 12, 0},   {80, false, false, 2, 23}, {80, false, true, 2, 15},
                        {-81, true, false, 2, 23}, {100, true, true, 2, 23}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Fighter(c.dx, 0);
    const uint32_t p = PlayerRecord(0);
    // The target faces this fighter.
    wr8(p + kFacing, c.dx > 0 ? 0x20 : 0);
    wr8(p + kCarrier, c.riding ? 1 : 0);
    wr8(p + kAttackId, c.pose18 ? 18 : 3);
    // Seeded after Fighter(), whose start pass could otherwise use up the draw. The value 6 picks
    // the table's column.
    NextRandom(31, 6);
    Run(o);
    EXPECT_EQ(rd8(o + kSub), c.state) << c.dx << " " << c.riding << c.pose18;
    // A walk of 0 in the table stands for a state without a walk, so the timer isn't looked at.
    if (c.walk != 0) {
      EXPECT_EQ(rd8(o + kWalkTimer), c.walk) << c.dx << " " << c.riding << c.pose18;
    }
  }
}

TEST_F(BirchFieldTypes, Type25JumpAttackLandsOn23WhenItConnectsAndHopsBackWhenItMisses) {
  for (const bool connects : {true, false})
    for (const uint32_t facing : {0u, 0x20u}) {
      SetUp();
      const uint32_t o = Fighter(1000, 0);
      wr8(o + kFacing, facing);
      // The fighter is put at the end of its jump: height 0x10000 is one pixel in 16.16 and it
      // falls by one pixel a frame, so the next pass lands it.
      wr8(o + kSub, 8);
      wr8(o + kStep4, 2);
      wr8(o + kAirborne, 1);
      wr32(o + kY, 0x10000);
      wr32(o + kVy, uint32_t(-0x10000));
      wr32(o + kVx, 0);
      wr8(o + kConnected, connects ? 1 : 0);
      wr16(o + kHitter, BirchHandleOf(PlayerRecord(0)));
      // Its kick felled the player: it taunts, in place.
      wr16(PlayerRecord(0) + kVitalityShown, 0);
      const int32_t x = S16(o, kXi);
      Run(o);
      EXPECT_EQ(rd8(o + kAirborne), 0);
      EXPECT_TRUE(Requested(76));
      if (connects) {
        // The shift of 23 goes the way it faces: right for facing 0, left for 0x20.
        EXPECT_EQ(S16(o, kXi), x + (facing != 0 ? -23 : 23)) << "facing " << facing;
        EXPECT_EQ(rd8(o + kSub), 24);
      } else {
        EXPECT_EQ(S16(o, kXi), x);
        EXPECT_EQ(rd8(o + kStep4), 4) << "the recovery crouch";
        ASSERT_EQ(Taken(2).size(), 1u) << "a dust puff";
        EXPECT_EQ(rd8(Taken(2)[0] + kType), 13);
        for (int n = 0; n < 6; ++n) Run(o);
        EXPECT_EQ(rd8(o + kStep4), 6) << "the hop";
        // 0x24000 is 2.25 pixels a frame in 16.16, and its sign is against the facing.
        EXPECT_EQ(int32_t(rd32(o + kVx)), facing != 0 ? 0x24000 : -0x24000) << "backward";
      }
    }
}

TEST_F(BirchFieldTypes, Type25TauntsFor160FramesOnlyAfterFellingAPlayerRecord) {
  struct Case {
    const char* what;
    uint32_t connected, vitality_shown;
    bool player;  // the last contact a player record (else a pool record)
    bool taunt;
  };
  const Case cases[] = {
      {"felled", 1, 0, true, true},
      {"still standing", 1, 5, true, false},
      {"missed", 0, 0, true, false},
      {"a record that is no player", 1, 0, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Fighter(1000, 0);
    wr8(o + kSub, 4);
    // Together with state 4 this brings the strike to its end, so that one pass already shows
    // whether a taunt follows.
    wr8(o + kFrameB38, 0x80);
    wr8(o + kConnected, c.connected);
    // The pool record's shown vitality is set to 0 too. Only the test for a player record can then
    // keep the fighter from taunting.
    const uint32_t contact = c.player ? PlayerRecord(0) : A5(kPoolA + 2 * kObjectBytes);
    wr16(o + kHitter, BirchHandleOf(contact));
    wr16(contact + kVitalityShown, c.vitality_shown);
    Run(o);
    EXPECT_EQ(rd8(o + kSub) == 24, c.taunt) << c.what;
    if (!c.taunt) continue;
    const int n = Until(o, [o] { return rd8(o + kStep4) == 2; });
    EXPECT_EQ(n, 160) << c.what;
    Run(o);
    // The player's status byte is still 1 although its shown vitality is 0, and so it counts as in
    // play.
    EXPECT_EQ(rd8(o + kSub), 2) << "a player in play: it decides again";
  }
}

TEST_F(BirchFieldTypes, Type25CirclesAfterAnEvadeTurningOneStepAtATime) {
  const uint32_t o = Fighter(60, 0);
  wr8(o + kVisible, 0);
  Run(o);
  ASSERT_EQ(rd8(o + kCircling), 16);
  // Keep the target out of reach (other lane) while it circles.
  wr16(PlayerRecord(0) + kZi, 90);
  for (int decision = 0; decision < 16; ++decision) {
    const uint32_t before = rd8(o + kDirectionSaved);
    // Cutting the walk to one frame forces a decision on each pass, so 16 passes use up the
    // circling count of 16.
    wr8(o + kWalkTimer, 1);
    Run(o);
    // Directions wrap at 32. From 31 to 0 the turn is 1, and from 0 to 31 it is 31, which is one
    // step the other way.
    const uint32_t after = rd8(o + kDirection), turn = (after - before) & 31;
    EXPECT_TRUE(turn == 0 || turn == 1 || turn == 31) << "decision " << decision << ": " << before << " to " << after;
  }
  EXPECT_EQ(rd8(o + kCircling), 0);
}

TEST_F(BirchFieldTypes, Type25KnockedDownInTheAirFallsAwayFromItsFacingFirst) {
  for (const uint32_t facing : {0u, 0x20u}) {
    SetUp();
    const uint32_t o = Fighter(1000, 0);
    wr8(o + kFacing, facing);
    wr8(o + kAirborne, 1);
    wr32(o + kY, 40u << 16);
    wr8(A5(kSweepFlag), 1);
    Run(o);
    EXPECT_EQ(rd8(o + kSub), 6) << facing;
    // 0x2E000 is 2.875 pixels a frame in 16.16.
    EXPECT_EQ(int32_t(rd32(o + kVx)), facing != 0 ? 0x2E000 : -0x2E000) << "away from its facing";
    const int fall = Until(o, [o] { return rd8(o + kSub) != 6; });
    ASSERT_GT(fall, 0);
    EXPECT_EQ(rd8(o + kSub), 2) << "on landing the lying step starts at once";
    EXPECT_EQ(rd8(o + kAirborne), 0);
    EXPECT_EQ(Until(o, [o] { return rd8(o + kSub) == 4; }), 60) << "no mark: the burst after 60 frames";
  }
}

TEST_F(BirchFieldTypes, Type25TakesTheNearestPlayerWhenItsTargetLeavesPlay) {
  const uint32_t o = Fighter(1000, 0);
  Player(2, 400, 60);
  // Leaves time on the walk, so no decision falls due on this pass and the one draw counted below
  // belongs to the change of target.
  wr8(o + kWalkTimer, 5);
  wr8(PlayerRecord(0) + kStatus, 0);
  const uint32_t draws = birch_sys.random_index;
  Run(o);
  EXPECT_EQ(rd16(o + kTarget), BirchHandleOf(PlayerRecord(2)));
  EXPECT_EQ(rd8(o + kTargetIndex), 2);
  // The index is compared as a byte, so a step from 255 to 0 still counts as one draw.
  EXPECT_EQ(uint8_t(birch_sys.random_index - draws), 1) << "new approach offsets take a random byte";
}

// ---- Type 17: the bystanders ------------------------------------------------------------------

TEST_F(BirchFieldTypes, Type17PostFiguresStandStillThenSevenCheerInOneFrame) {
  std::vector<uint32_t> figures;
  for (uint32_t v = 8; v >= 1; --v) figures.push_back(New(17, v, 0, 0, 3));
  std::vector<int> frames_with_96;
  std::vector<size_t> counts;
  for (int frame = 1; frame <= 400; ++frame) {
    // Emptying the sound list each frame makes Sounds() return only what this frame asked for.
    // Seven requests in a single frame are then told from seven spread over several.
    wr16(A5(kSoundWrite), 0);
    for (uint32_t f : figures) Run(f);
    size_t n = 0;
    for (uint32_t s : Sounds()) n += s == 96 ? 1 : 0;
    if (n != 0) {
      frames_with_96.push_back(frame);
      counts.push_back(n);
    }
  }
  ASSERT_EQ(frames_with_96.size(), 1u) << "variant 1 starts later and silently";
  EXPECT_EQ(counts[0], 7u);
  EXPECT_EQ(frames_with_96[0], 232) << "a start, a place, then 230 frames still";
  for (uint32_t f : figures) {
    EXPECT_EQ(rd8(f + kStatus), 3) << "no hit reaches a bystander";
    EXPECT_EQ(rd8(f + kSub), 4) << "variant " << rd8(f + kVariant) << " animates for good";
  }
}

TEST_F(BirchFieldTypes, Type17WalkerLeavesPastScrollPlus400) {
  struct Case {
    uint32_t speed_bit;
    int walking_passes;  // from its first step to the removal
  };
  // The walker starts 32 left of the scroll and goes at scroll + 400, a way of 432 pixels: 108
  // passes at speed 4, 216 at speed 2.
  for (const Case& c : {Case{1, 108}, Case{0, 216}}) {
    SetUp();
    wr16(A5(kCameraX), 500);
    const uint32_t o = New(17, 0, 500 - 32, 70);
    Run(o);
    // The walker's second pass draws its speed, so the draw is fixed between the two.
    NextRandom(1, c.speed_bit);
    Run(o);
    EXPECT_EQ(rd16(o + kSpeed), c.speed_bit != 0 ? 4u : 2u);
    const int n = Until(o, [o] { return rd8(o + kRoutine) == 6; });
    EXPECT_EQ(n, c.walking_passes) << "speed bit " << c.speed_bit;
    Run(o);
    EXPECT_TRUE(Free(o));
  }
}

TEST_F(BirchFieldTypes, Type17VisitorsWalkTurnAndReverseByTheirLifeTimer) {
  struct Case {
    const char* what;
    uint32_t variant;
    uint32_t life;  // +180 after this pass's count
    int32_t to_spot;  // target X - X
    int32_t moved;
    uint32_t facing;
  };
  // Facing and motion are separate: at 256 a visitor moves left while still facing right, and only
  // at 160 does it turn and leave at twice its speed. After 400 variant 11 moves right although
  // its spot lies 50 to the left, so the spot no longer steers it.
  const Case cases[] = {
      {"short of its spot", 10, 300, 50, 2, 0},
      {"short of its spot at 256", 10, 256, 50, -2, 0},
      {"leaving at 160", 10, 160, 50, -4, 32},
      {"at its spot", 10, 300, 0, 0, 0},
      {"variant 11 before 400", 11, 401, 50, 2, 0},
      {"variant 11 turning at 400", 11, 400, 50, 0, 0},
      {"variant 11 after 400", 11, 399, -50, 2, 0},
      {"a walker at 256", 0, 256, 0, -2, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = New(17, c.variant, 100, 60);
    Run(o);
    Run(o);
    // The pass counts the timer down before looking at it, hence one more than the wanted value:
    // 161 is written to test 160.
    wr16(o + kLifeTimer, c.life + 1);
    wr16(o + kSpeed, 2);
    wr16(o + kSpot, uint32_t(100 + c.to_spot));
    Run(o);
    EXPECT_EQ(S16(o, kXi) - 100, c.moved) << c.what;
    EXPECT_EQ(rd8(o + kFacing), c.facing) << c.what;
  }
}

TEST_F(BirchFieldTypes, Type17VisitorActsOnlyOnceLetAndOutOfPatience) {
  // At its spot, with the byte its act test draws (the second of the pass)
  // set to act.
  struct Case {
    uint32_t let;       // its creator's acting flag
    uint32_t patience;  // +184 before the pass
    bool acts;
  };
  for (const Case& c : {Case{0, 0xFFFF, false}, Case{1, 100, false}, Case{1, 0xFFFF, true}}) {
    SetUp();
    const uint32_t o = New(17, 10, 150, 60);
    Run(o);
    Run(o);
    wr16(o + kSpot, 150);
    wr8(A5(kProcessionFlag), c.let);
    wr16(o + kPatience, c.patience);
    const uint8_t* table = birch_random_table();
    uint32_t k = 0;
    while ((table[k] & 31) != 0) ++k;
    // The index moves on before each read, so from k - 2 the second draw reads entry k. The byte
    // wraps for a small k: with k = 0 it starts at 254, and the draws read 255 and then 0.
    // NextRandom() wouldn't do here, as it fixes only the first draw.
    birch_sys.random_index = uint8_t(k - 2);
    Run(o);
    EXPECT_EQ(rd8(o + kActing) != 0, c.acts) << c.let << " " << c.patience;
    EXPECT_EQ(S16(o, kXi), 150) << "in its place";
  }
}

TEST_F(BirchFieldTypes, Type17FallBackFliesLeftLiesBlinkingAndLeaves) {
  const uint32_t o = New(17, 10, 200, 60);
  Run(o);
  Run(o);
  wr8(o + kSub, 4);
  wr8(o + kIndex, 9);
  Run(o);
  EXPECT_TRUE(Requested(59));
  // 0x34000 is 3.25 pixels a frame in 16.16, to the left.
  EXPECT_EQ(int32_t(rd32(o + kVx)), -0x34000);
  EXPECT_EQ(Drawn(), 2u) << "the fall-back's own draw and the update's";
  ASSERT_GT(Until(o, [o] { return rd8(o + kStep4) == 4; }), 0);
  EXPECT_LT(S16(o, kXi), 200);
  std::set<uint32_t> hidden;
  const int n = Until(o, [&] {
    // The flag is noted before the test for the end, so the last pass counts too.
    hidden.insert(rd8(o + kHidden));
    return rd8(o + kRoutine) == 4;
  });
  EXPECT_EQ(n, 128);
  EXPECT_EQ(hidden, (std::set<uint32_t>{0, 1})) << "it blinks";
  Run(o);
  EXPECT_TRUE(Free(o));
}

// ---- Type 22: the shadow rusher ---------------------------------------------------------------

TEST_F(BirchFieldTypes, Type22StrikesOnlyFrom80To120PxAwayAndWithinZMinus7To8) {
  struct Case {
    int32_t dx, dz;
    bool strikes;
  };
  // The two sides differ by one pixel: to the right a strike needs dx from 80 to 119, to the left
  // from -81 to -120. In Z both 8 and -7 are still inside.
  const Case cases[] = {{80, 0, true},  {79, 0, false}, {119, 0, true}, {120, 0, false}, {-81, 0, true},
                        {-80, 0, false}, {-120, 0, true}, {-121, 0, false}, {100, 8, true}, {100, 9, false},
                        {100, -7, true}, {100, -8, false}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = New(22, 0, 300, 60);
    wr16(o + kTarget, BirchHandleOf(PlayerRecord(0)));
    Run(o);
    // The target is placed from where the rusher stands after its start, so the distance is exact
    // even if that pass moved it.
    wr16(PlayerRecord(0) + kXi, uint32_t(S16(o, kXi) + c.dx));
    wr16(PlayerRecord(0) + kZi, uint32_t(S16(o, kZi) + c.dz));
    Run(o);
    EXPECT_EQ(rd8(o + kSub) == 2, c.strikes) << "dx " << c.dx << ", dz " << c.dz;
  }
}

TEST_F(BirchFieldTypes, Type22IsDrawnOnOddFramesOnlyAndVanishesRising14) {
  const uint32_t o = New(22, 0, 300, 60);
  wr16(o + kTarget, 0x1234);  // a link that names no player: player 1 serves
  Run(o);
  for (int n = 0; n < 8; ++n) {
    Run(o);
    // Run() moves the counter on by one, so drawn and undrawn passes alternate. The test goes by
    // the counter's low bit and not by n, so it needn't know where the counter began.
    EXPECT_EQ(Drawn(), (rd8(A5(kGameFrameCounter)) & 1) != 0 ? 1u : 0u) << n;
  }
  wr8(A5(kSweepFlag), 1);
  const int32_t y = S16(o, kYi);
  Run(o);
  EXPECT_TRUE(Requested(60));
  EXPECT_EQ(rd8(o + kRoutine), 4);
  EXPECT_EQ(rd8(o + kStatus), 3);
  EXPECT_EQ(S16(o, kYi), y + 14);
  for (int n = 0; n < 4; ++n) {
    Run(o);
    EXPECT_EQ(Drawn(), (rd8(A5(kGameFrameCounter)) & 1) != 0 ? 1u : 0u) << "dying " << n;
  }
  ASSERT_GT(Until(o, [&] { return Free(o); }), 0);
}

TEST_F(BirchFieldTypes, Type22DiesFromAnyDamageAndRunsOffAfterItsStrike) {
  const uint32_t o = New(22, 0, 300, 60);
  wr16(o + kTarget, BirchHandleOf(PlayerRecord(0)));
  Run(o);
  // 100 pixels to the right of its starting X, well inside the strike window.
  wr16(PlayerRecord(0) + kXi, 400);
  Run(o);
  ASSERT_EQ(rd8(o + kSub), 2);
  ASSERT_GT(Until(o, [o] { return rd8(o + kSub) == 4; }), 0);
  EXPECT_EQ(rd32(o + kStepTable), BirchStepTable(32)) << "speed 8";
  // It faced its target's first place (to its left) and turns about.
  EXPECT_EQ(rd8(o + kFacing), 0u);
  EXPECT_EQ(rd8(o + kDirection), 8);
  wr16(o + kVitality, 0);
  Run(o);
  EXPECT_EQ(rd8(o + kRoutine), 4);
}

// ---- Type 23: the item carrier -------------------------------------------------------------

TEST_F(BirchFieldTypes, Type23LeavesOneItemByTheFirstPlayersVitality) {
  struct Case {
    uint32_t vitality;
    uint32_t r;
    uint32_t word;
  };
  std::vector<Case> cases;
  for (uint32_t r = 0; r < 16; ++r) {
    // Each word is an item's type in the high byte and its variant in the low one. At vitality 19,
    // r 0 to 7 gives type 7 variant 3, r 8 gives type 6 variant 4 and the rest type 7 variant 4.
    // At 20 the other list applies, where only r 7 differs.
    cases.push_back({19, r, r <= 7 ? 0x0703u : r == 8 ? 0x0604u : 0x0704u});
    cases.push_back({20, r, r == 7 ? 0x0801u : 0x0902u});
  }
  for (const Case& c : cases) {
    SetUp();
    // Player 1 is out; player 2 is the first in play.
    wr8(PlayerRecord(0) + kStatus, 0);
    // Player 1 keeps a vitality of 80 while out of play. If the carrier read this record by
    // mistake, the cases at 19 would give items of the wrong list.
    wr16(PlayerRecord(0) + kVitality, 80);
    Player(1, 100, 60);
    wr16(PlayerRecord(1) + kVitality, c.vitality);
    const uint32_t o = New(23, 0, 150, 60);
    wr8(o + kDirection, 8);
    Run(o);
    EXPECT_EQ(rd8(o + kStatus), 3);
    ASSERT_EQ(Until(o, [o] { return rd8(o + kSub) == 2; }), 60);
    // Shortens the stand to one frame, so the seeded pass is the one that leaves the item.
    wr8(o + kTimer, 1);
    NextRandom(15, c.r);
    Run(o);
    const std::vector<uint32_t> items = Taken(2);
    ASSERT_EQ(items.size(), 1u) << c.vitality << " r " << c.r;
    EXPECT_EQ(rd8(items[0] + kType) << 8 | rd8(items[0] + kVariant), c.word) << c.vitality << " r " << c.r;
    EXPECT_EQ(rd8(o + kDirection), 24) << "it turns about";
  }
}

TEST_F(BirchFieldTypes, Type23WalksIn60FramesStands20AndLeavesByTheEdgeItCameIn) {
  // From the left (direction 8) or, in one list, from the right (24).
  struct Case {
    int32_t x;
    uint32_t direction, facing;
    int32_t step;  // its X after 59 steps of 2.5, from its start
  };
  // 59 steps of 2.5 make 147.5. The integer part of X rounds down, so the carrier has moved 147 to
  // the right but -148 to the left.
  for (const Case& c : {Case{100 - 32, 8, 0, 147}, Case{100 + 416, 24, 32, -148}}) {
    SetUp();
    wr16(A5(kCameraX), 100);
    const uint32_t o = New(23, 0, c.x, 60);
    wr8(o + kDirection, c.direction);
    wr8(o + kFacing, c.facing);
    Run(o);
    EXPECT_EQ(Until(o, [o] { return rd8(o + kSub) == 2; }), 60) << c.direction;
    EXPECT_EQ(S16(o, kXi), c.x + c.step) << c.direction;
    EXPECT_EQ(Until(o, [o] { return rd8(o + kSub) == 4; }), 20) << c.direction;
    EXPECT_EQ(rd8(o + kFacing), c.facing ^ 32) << "it turns about";
    ASSERT_GT(Until(o, [&] { return Free(o); }), 0) << c.direction;
    // The record's X is still there after its release, so it tells where the carrier went out.
    const int32_t x = S16(o, kXi) - 100;
    EXPECT_TRUE(c.direction == 8 ? x <= 0 : x > 384) << c.direction << ": out at " << x;
  }
}

// ---- Type 24: the backward rider -----------------------------------------------------------

TEST_F(BirchFieldTypes, Type24RidesRightAt4PxFacingLeftIgnoresDamageAndTakesItsMountAway) {
  wr16(A5(kCameraX), 320);
  const uint32_t o = New(24, 0, 784, 32);
  wr8(o + kSubvariant, 1);
  wr8(o + kDirection, 7);
  Run(o);
  const uint32_t m = At(rd16(o + kLink));
  ASSERT_EQ(rd8(o + kCarrier), 1);
  // The link runs both ways: rider and mount each hold the other's handle.
  EXPECT_EQ(rd16(m + kLink), BirchHandleOf(o));
  EXPECT_EQ(S16(o, kZi), 64);
  EXPECT_EQ(rd8(o + kFacing), 0x20u);
  Run(o);
  EXPECT_EQ(rd8(o + kSub), 0) << "it waits off the screen";
  // Puts the rider 319 pixels right of the scroll. At its start it was 464 away and had to wait.
  wr16(A5(kCameraX), 784 - 319);
  Run(o);
  EXPECT_EQ(rd8(o + kSub), 2);
  EXPECT_EQ(rd8(o + 94), 2) << "the mount walks backward";
  for (int n = 0; n < 10; ++n) {
    // Damage changes nothing: its vitality is never looked at.
    if (n == 5) wr16(o + kVitality, 0);
    const int32_t x = S16(o, kXi);
    Run(o);
    EXPECT_EQ(S16(o, kXi), x + 4);
    EXPECT_EQ(rd8(o + kRoutine), 2);
  }
  // At 448 from the scroll the rider is far enough out to end its ride.
  wr16(A5(kCameraX), uint32_t(S16(o, kXi) - 448));
  Run(o);
  EXPECT_EQ(rd8(o + kRoutine), 4);
  EXPECT_EQ(rd8(m + kStatus), 0) << "its mount goes with it";
  EXPECT_EQ(rd16(o + kLink), 0);
  Run(o);
  EXPECT_TRUE(Free(o));
  EXPECT_EQ(birch_enemy_diag.bad_links, 0u);
}

TEST_F(BirchFieldTypes, Type24FreesOnlyAMountThatIsStillItsOwn) {
  struct Case {
    const char* what;
    bool taken_over;  // the mount's link names another rider by the end
    bool no_mount;    // both mounts busy at its start
  };
  const Case cases[] = {{"its own", false, false}, {"taken over", true, false}, {"none free", false, true}};
  for (const Case& c : cases) {
    SetUp();
    if (c.no_mount)
      for (uint32_t i = 0; i < 2; ++i) wr8(A5(kAuxObjects + i * kObjectBytes), 1);
    const uint32_t o = New(24, 0, 300, 32);
    wr8(o + kDirection, 7);
    Run(o);
    const uint32_t handle = rd16(o + kLink);
    EXPECT_EQ(handle == 0, c.no_mount) << c.what;
    // With no mount linked, the first busy one is watched instead: its status must stay 1, since
    // the rider never owned it.
    const uint32_t m = handle != 0 ? At(handle) : A5(kAuxObjects);
    if (c.taken_over) wr16(m + kLink, BirchHandleOf(PlayerRecord(0)));
    wr16(A5(kCameraX), 300 - 100);
    Run(o);
    ASSERT_EQ(rd8(o + kSub), 2) << c.what;
    // The scroll goes below zero here (-160), which puts the rider at least 460 pixels from it.
    wr16(A5(kCameraX), 300 - 460);
    Run(o);
    EXPECT_EQ(rd8(o + kRoutine), 4) << c.what;
    EXPECT_EQ(rd8(m + kStatus), c.taken_over || c.no_mount ? 1u : 0u) << c.what;
    // A mount whose link names another rider is reported once and left alone. Having had no mount
    // at all isn't an error.
    EXPECT_EQ(birch_enemy_diag.bad_links, c.taken_over ? 1u : 0u) << c.what;
  }
}

// ---- Bytes that stage data or creators give --------------------------------------------------

TEST_F(BirchFieldTypes, ABadByteReleasesTheObjectWithOneReport) {
  struct Case {
    const char* what;
    uint32_t type, variant, routine, sub;
  };
  // The running values of these bytes are even, so the table holds odd ones (3 and 5) as well as
  // even ones past the end.
  const Case cases[] = {
      {"a post variant past the table", 17, 9, 2, 0},  {"a variant far past it", 17, 200, 2, 0},
      {"type 17's routine byte", 17, 1, 8, 0},         {"type 17's walk step", 17, 0, 2, 6},
      {"type 25's state", 25, 0, 2, 26},              {"type 25's routine byte", 25, 0, 3, 0},
      {"type 22's state", 22, 0, 2, 6},               {"type 23's state", 23, 0, 2, 5},
      {"type 24's routine byte", 24, 0, 6, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = New(c.type, c.variant, 200, 60);
    // Written before the first pass, so the object skips its start and goes straight to the bad
    // byte.
    wr8(o + kRoutine, c.routine);
    wr8(o + kSub, c.sub);
    // Time on the life timer and equal vitality words keep the object from ending its life or
    // taking a hit before the bad byte is reached.
    wr16(o + kLifeTimer, 500);
    wr16(o + kVitality, 1);
    wr16(o + kVitalityShown, 1);
    Run(o);
    EXPECT_TRUE(Free(o)) << c.what;
    EXPECT_EQ(rd8(o + kStatus), 0) << c.what;
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u) << c.what;
  }
}

}  // namespace
