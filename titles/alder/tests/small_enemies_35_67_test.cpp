// ALDER's small enemies of kinds 35-67 at work-RAM level: the worked
// examples of their kinds and the game's quirks that stay as they are, in
// a zeroed world with two players in play, objects placed as their
// spawners place them.
#include <algorithm>

#include "titles/alder/tests/enemy_test_support.h"

namespace {

using enemytest::World;

uint32_t Kind(uint32_t obj) { return rd8(obj + kObjKind); }
uint32_t Sub(uint32_t obj) { return rd8(obj + kObjSubState); }
uint32_t Only(const ObjectListGeometry& list, uint32_t kind) {
  const std::vector<uint32_t> found = World::Live(list, kind);
  EXPECT_EQ(found.size(), 1u) << "kind " << kind;
  return found.empty() ? 0 : found[0];
}
// Fills list C (apart from `keep_free` slots) with idle objects; returns them.
std::vector<uint32_t> FillListC(uint32_t keep_free) {
  std::vector<uint32_t> fillers;
  while (rd8(cpu.a5 + kListC.free_count) > keep_free) fillers.push_back(World::C(0, 0, 100, 100));
  return fillers;
}
void Free(uint32_t obj) {
  cpu.a6 = obj;
  alder_obj_free_c();
}
// One shot on each object at its position for a frame.
void ShootAt(const std::vector<uint32_t>& objects, int32_t damage) {
  for (uint32_t o : objects) World::Shot(kit::Px(o), kit::Py(o), damage);
  World::Frames(1);
  World::ClearShots();
}

// ---- Kind 32 -------------------------------------------------------------------------------------

// The intended quirk: the banking gunship picks its missiles' player by
// comparing its own y with the players' x.
TEST(AlderBankingGunship, IntendedQuirk_TheMissilesPlayerIsPickedByOwnYAgainstThePlayersX) {
  World w;
  const uint32_t gunship = World::C(32, 0, 440, 120);
  // By height the second player is the farther; by the gunship's y against
  // the players' x the first is (|120 - 400| > |120 - 130|).
  World::Player(0, 400, 120);
  World::Player(1, 130, 220);
  ASSERT_GT(World::FramesUntil([&] { return rd16(gunship + 0x6e) != 0; }, 400), 0);
  EXPECT_EQ(rd16(gunship + 0x6e), alder_link_of(kit::Record(0)));
}

// ---- Kinds 35-38 ---------------------------------------------------------------------------------

TEST(AlderFormation, TheThreeGatherAndTheCoreBecomesTheGunship) {
  World w;
  const uint32_t core = World::C(35, 0, 0, 0);
  World::Frames(1);
  const uint32_t upper = Only(kListC, 36), lower = Only(kListC, 38);
  EXPECT_EQ(kit::Px(core), 448);
  EXPECT_EQ(kit::Py(core), 128);
  const int formed = World::FramesUntil([&] { return Kind(core) == 37; }, 400);
  ASSERT_GT(formed, 0);
  EXPECT_EQ(rd8(core + 0x60), 7u);
  // Both docked modules are gone within a frame and the gunship joins.
  World::Frames(1);
  EXPECT_EQ(rd8(upper + kObjActive), 0u);
  EXPECT_EQ(rd8(lower + kObjActive), 0u);
  EXPECT_EQ(World::State(core), 0u);
  EXPECT_EQ(Sub(core), 2u);
  EXPECT_EQ(rd8(core + 0x60), 115u);
  EXPECT_EQ(World::Hp(core), 1400);
  EXPECT_EQ(World::FramesUntil([&] { return World::State(core) == 2; }, 200), 115);
}

TEST(AlderFormation, LosingAModuleSendsTheOthersIntoTheirLeave) {
  for (const uint32_t lost : {36u, 38u}) {
    World w;
    const uint32_t core = World::C(35, 0, 0, 0);
    World::Frames(1);
    const uint32_t upper = Only(kListC, 36), lower = Only(kListC, 38);
    const uint32_t gone = lost == 36 ? upper : lower, other = lost == 36 ? lower : upper;
    // While they gather.
    ASSERT_GT(World::FramesUntil([&] { return Sub(core) == 2; }, 200), 0);
    World::Frames(2);
    ASSERT_EQ(Kind(core), 35u);
    ShootAt({gone}, 1000);
    EXPECT_EQ(World::State(gone), 4u);
    World::Frames(1);
    EXPECT_EQ(rd8(core + 0x60), 0xffu);
    EXPECT_EQ(World::Score(0), 0x300u);
    World::Frames(1);
    EXPECT_EQ(Sub(core), 4u) << lost;
    EXPECT_EQ(Sub(other), 4u) << lost;
    EXPECT_EQ(Kind(core), 35u);
    // They dart off and leave the screen.
    EXPECT_GT(World::FramesUntil([&] { return rd8(core + kObjActive) == 0 && rd8(other + kObjActive) == 0; }, 600),
              0);
  }
}

TEST(AlderFormation, ACoreWithoutRoomForItsModulesLeavesAfterItsPath) {
  World w;
  const std::vector<uint32_t> fillers = FillListC(1);
  Free(fillers.back());
  const uint32_t core = World::C(35, 1, 0, 0);
  World::Frames(1);
  EXPECT_EQ(World::Live(kListC, 36).size(), 1u);
  EXPECT_TRUE(World::Live(kListC, 38).empty());
  EXPECT_EQ(rd8(core + 0x60), 0xffu);
  EXPECT_EQ(kit::Px(core), 64);
  ASSERT_GT(World::FramesUntil([&] { return Sub(core) == 4; }, 300), 0);
  EXPECT_EQ(Kind(core), 35u);
}

// ---- Kinds 39-42 ---------------------------------------------------------------------------------

TEST(AlderArmouredShooter, ClosedItAbsorbsShotsOpenItTakesThem) {
  World w;
  const uint32_t shooter = World::C(42, 0, 420, 100);
  World::Frames(2);
  ASSERT_EQ(rd8(shooter + kObjActive), 0x83u);
  const int32_t hp = World::Hp(shooter);
  const uint32_t shot = World::Shot(kit::Px(shooter), kit::Py(shooter), 30);
  World::Frames(1);
  World::ClearShots();
  EXPECT_EQ(World::Hp(shooter), hp);
  EXPECT_EQ(rd8(shot + kObjState), 4u) << "the shot is spent";
  // Its path opens it (command 2).
  ASSERT_GT(World::FramesUntil([&] { return rd8(shooter + kObjActive) == 0x81; }, 200), 0);
  ShootAt({shooter}, 30);
  EXPECT_EQ(World::Hp(shooter), hp - 30);
}

// A lobbed fragment's sideways word is whole pixels a frame.
TEST(AlderThrownFragment, ALobbedFragmentDriftsItsWordInWholePixels) {
  for (const int16_t drift : {int16_t(3), int16_t(-2)}) {
    World w;
    const uint32_t fragment = World::C(41, 2, 200, 150);
    wr16(fragment + 0x28, 0x260);
    wr16(fragment + 0x2c, 16);
    wr16(fragment + 0x2e, uint16_t(drift));
    World::Frames(1);
    const int32_t x = kit::Px(fragment);
    World::Frames(4);
    EXPECT_EQ(kit::Px(fragment), x + 4 * drift);
  }
}

// Only its thrower gives a straight fragment its step table; one placed
// without it is refused (freed) before it moves.
TEST(AlderThrownFragment, AStraightFragmentWithoutAStepTableIsRefused) {
  World w;
  const uint32_t fragment = World::C(41, 0, 200, 150);
  wr32(fragment + kObjStepTable, 0);
  World::Frames(1);
  EXPECT_EQ(rd8(fragment + kObjActive), 0u);
  // With its table it flies.
  const uint32_t thrown = World::C(41, 0, 200, 150);
  wr8(thrown + kObjDirection, 8);
  wr32(thrown + kObjStepTable, alder_step_table32(0x280));
  World::Frames(2);
  EXPECT_GT(kit::Px(thrown), 200);
}

// A homing shooter comes in, homes, fires three times and backs out the way
// it came: sub-kind 2 (in from the right, facing left) to the right at
// 3.125 pixels a frame, sub-kind 5 to the left.
TEST(AlderArmouredShooter, AHomingShooterBacksOutTheWayItCame) {
  struct Case {
    uint32_t sub_kind;
    int32_t x, moved;
  };
  for (const Case c : {Case{2, 440, 25}, Case{5, 40, -25}}) {
    World w;
    const uint32_t shooter = World::C(42, c.sub_kind, c.x, 120);
    ASSERT_GT(World::FramesUntil([&] { return rd8(shooter + 0x06) == 20; }, 2000), 0) << c.sub_kind;
    const int32_t x = kit::Px(shooter);
    World::Frames(8);
    EXPECT_EQ(kit::Px(shooter) - x, c.moved) << c.sub_kind << ": 25 pixels in 8 frames";
    ASSERT_GT(World::FramesUntilFreed(shooter, 300), 0) << c.sub_kind;
  }
}

// ---- Kind 43 -------------------------------------------------------------------------------------

// The low 4 bits of the random value the next call will give.
uint32_t NextRandom() {
  const uint32_t seed = rd16(cpu.a5 + kRandomSeed);
  alder_random();
  wr16(cpu.a5 + kRandomSeed, seed);
  return cpu.d0 & 15;
}

// A drop-and-hover flyer at its first stop, the frame before it arms.
uint32_t FlyerAtItsFirstStop(uint32_t level) {
  World::Level(level);
  World::Player(0, 400, 100);
  World::Player(1, 420, 150);
  const uint32_t flyer = World::C(43, 0, 300, 40);
  EXPECT_GT(World::FramesUntil([&] { return Sub(flyer) == 4 && rd8(flyer + 0x50) == 1; }, 100), 0);
  return flyer;
}

TEST(AlderBurstFlyer, AtLevels0And1ARandomValueBelow13FiresNothing) {
  bool seen_quiet = false, seen_shot = false;
  for (uint32_t seed = 0; seed < 40; ++seed) {
    World w;
    const uint32_t flyer = FlyerAtItsFirstStop(seed & 1);
    wr16(cpu.a5 + kRandomSeed, seed * 0x0101 + 7);
    const uint32_t r = NextRandom();
    World::Frames(1);
    EXPECT_EQ(rd8(flyer + 0x51), r >= 13 ? 1u : 0u) << r;
    EXPECT_EQ(rd8(flyer + 0x52), r >= 13 ? 1u : 0u) << r;
    (r >= 13 ? seen_shot : seen_quiet) = true;
  }
  EXPECT_TRUE(seen_quiet && seen_shot);
}

// The intended quirk: a shot that list D refuses still uses up one of the
// burst's shots.
TEST(AlderBurstFlyer, IntendedQuirk_ARefusedShotIsStillCounted) {
  uint32_t flyer = 0;
  for (uint32_t seed = 0;; ++seed) {
    World fresh;
    flyer = FlyerAtItsFirstStop(15);
    wr16(cpu.a5 + kRandomSeed, seed);
    if (alder_burst_sizes[15][NextRandom()] >= 2) break;
    ASSERT_LT(seed, 100u);
  }
  World::Frames(1);
  const uint32_t shots = rd8(flyer + 0x51);
  ASSERT_GE(shots, 2u);
  alder_enemy_shot_stop = 0xffff;  // list D gives no slot
  // After its 8-frame pause, a shot every 20 frames, none of them made.
  World::Frames(8 + 20);
  EXPECT_EQ(rd8(flyer + 0x51), shots - 1);
  World::Frames(20 * (shots - 1));
  EXPECT_EQ(rd8(flyer + 0x51), 0u);
  EXPECT_TRUE(World::Live(kListD, 11).empty());
  World::Frames(1);
  EXPECT_EQ(Sub(flyer), 8u);
}

// ---- Kind 44 -------------------------------------------------------------------------------------

TEST(AlderArmStriker, ItStrikesTwiceThenLeavesAndGivesTenThousandWhenDestroyed) {
  for (const uint32_t sub_kind : {0u, 2u}) {
    World w;
    const uint32_t striker = World::C(44, sub_kind, sub_kind == 0 ? 440 : 40, 100);
    int strikes = 0;
    uint32_t last_step = 0;
    const uint32_t leave = sub_kind == 0 ? 6 : 4;
    for (int f = 0; f < 2000 && Sub(striker) != leave; ++f) {
      World::Frames(1);
      const uint32_t step = rd8(striker + 0x06);
      if (World::State(striker) == 2 && step == 4 && last_step != 4) ++strikes;
      last_step = step;
    }
    EXPECT_EQ(Sub(striker), leave) << sub_kind;
    EXPECT_EQ(strikes, 2) << sub_kind;
    ShootAt({striker}, 5000);
    World::Frames(1);
    EXPECT_EQ(World::Score(0), 0x10000u);
    const uint32_t item = Only(kListF, 3);
    EXPECT_EQ(rd8(item + kObjSubKind), 3u);
  }
}

// ---- Kinds 45, 49, 50 ----------------------------------------------------------------------------

TEST(AlderPatrolCarrier, WithoutAFreeSlotACarrierFreesItselfOnItsSixthFrame) {
  World w;
  FillListC(1);
  const uint32_t carrier = World::C(50, 0, 440, 200);
  EXPECT_EQ(World::FramesUntil([&] { return rd8(carrier + kObjActive) == 0; }, 20), 6);
  EXPECT_FALSE(World::Queued(carrier));
}

TEST(AlderPatrolCarrier, AFreeSlotOnItsFifthTryBringsItWithItsTurret) {
  World w;
  const std::vector<uint32_t> fillers = FillListC(1);
  const uint32_t carrier = World::C(50, 0, 440, 200);
  World::Frames(4);
  Free(fillers.back());
  World::Frames(1);
  EXPECT_EQ(World::State(carrier), 2u);
  EXPECT_EQ(Sub(carrier), 0u);
  EXPECT_EQ(World::Live(kListC, 50).size(), 2u);
}

// The intended quirk: the pod's kill is counted and scored only with its
// bonus item, so a full list F leaves it without either.
TEST(AlderLeapingPod, IntendedQuirk_AFullItemListLeavesThePodUnscoredAndUncounted) {
  for (const bool full : {false, true}) {
    World w;
    std::vector<uint32_t> items;
    while (full && rd8(cpu.a5 + kListF.free_count) > 0) items.push_back(World::Spawn(alder_obj_alloc_f, 0, 0, 0, 0, 1));
    const uint32_t pod = World::C(49, 0, 300, 200);
    World::Frames(1);
    kit::Destroy(pod);
    World::Frames(1);
    EXPECT_EQ(World::Score(0), full ? 0u : 0x18000u);
    EXPECT_EQ(World::Live(kListF, 3).size(), full ? 0u : 1u);
    EXPECT_EQ(rd8(pod + kObjActive), 2u);  // the pod stays either way
  }
}

// ---- Kind 51 -------------------------------------------------------------------------------------

TEST(AlderArmouredCarrier, ItWaitsForTenFreeSlotsAndCannotBeHurtFor180Frames) {
  World w;
  const std::vector<uint32_t> fillers = FillListC(10);
  const uint32_t body = World::C(51, 0, 440, 200);
  World::Frames(5);
  EXPECT_EQ(World::State(body), 0u);
  EXPECT_EQ(Sub(body), 5u);
  EXPECT_EQ(World::Live(kListC, 51).size(), 1u);
  Free(fillers[0]);
  World::Frames(1);
  ASSERT_EQ(World::State(body), 2u);
  std::vector<uint32_t> sub_kinds;
  for (uint32_t o : World::Live(kListC, 51)) sub_kinds.push_back(rd8(o + kObjSubKind));
  std::sort(sub_kinds.begin(), sub_kinds.end());
  EXPECT_EQ(sub_kinds, (std::vector<uint32_t>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
  // One shot on it every frame.
  const int32_t hp = World::Hp(body);
  const uint32_t shot = World::Shot(0, 0, 1);
  auto shoot = [&] {
    wr32(shot + kObjState, 0);
    kit::Place(shot, kit::Px(body), kit::Py(body));
    World::Frames(1);
  };
  // The frame of its set-up and 179 more.
  for (int f = 0; f < 179; ++f) shoot();
  EXPECT_EQ(World::Hp(body), hp);
  EXPECT_EQ(rd8(body + kObjActive), 0x83u);
  shoot();
  EXPECT_EQ(rd8(body + kObjActive), 0x81u);
  EXPECT_EQ(World::Hp(body), hp - 1);
}

TEST(AlderArmouredCarrier, WithoutRoomForItsPartsItGivesUpAfterItsTries) {
  World w;
  FillListC(5);
  const uint32_t body = World::C(51, 0, 440, 200);
  EXPECT_EQ(World::FramesUntil([&] { return rd8(body + kObjActive) == 0; }, 400), 255);
}

// The intended quirk: the wreck slides 7 pixels a frame and leaves the
// screen before its countdown gives the 2000 points.
TEST(AlderArmouredCarrier, IntendedQuirk_TheWreckIsGoneBeforeItsTwoThousand) {
  World w;
  const uint32_t body = World::C(51, 0, 440, 200);
  ASSERT_GT(World::FramesUntil([&] { return Sub(body) == 4; }, 600), 0);
  kit::Destroy(body);
  World::Frames(1);
  const std::vector<uint32_t> released = World::Live(kListC, 50);
  EXPECT_EQ(std::count_if(released.begin(), released.end(), [](uint32_t o) { return rd8(o + kObjSubKind) == 0; }), 1)
      << "the released patrol carrier";
  const int gone = World::FramesUntil([&] { return rd8(body + kObjActive) == 0; }, 600);
  ASSERT_GT(gone, 0);
  EXPECT_EQ(World::Score(0) + World::Score(1), 0u);
  for (uint32_t o : World::Live(kListC, 51)) ADD_FAILURE() << "part left: sub-kind " << rd8(o + kObjSubKind);
}

// ---- Kind 54 -------------------------------------------------------------------------------------

TEST(AlderFootSoldier, AFacingCheckThatFindsItFacingThePlayerFiresInstead) {
  struct Case {
    int32_t target_x;  // the second player, the one it checks with both in play
    uint32_t action;
  };
  // It starts facing left: a target at its left is faced (fire to the left);
  // one at its right leaves the listed hop.
  for (const Case& c : {Case{200, 16}, Case{400, 8}}) {
    World w;
    World::Level(15);  // a check at every action
    World::Player(1, c.target_x, 232);
    const uint32_t soldier = World::C(54, 0, 300, 232);
    World::Frames(2);
    EXPECT_EQ(Sub(soldier), c.action) << c.target_x;
    if (c.action != 16) continue;
    // A fan of three shots, 6 frames apart, each two directions lower.
    std::vector<uint32_t> directions, seen;
    for (int f = 0; f < 20; ++f) {
      World::Frames(1);
      for (uint32_t shot : World::Live(kListD, 11)) {
        if (std::find(seen.begin(), seen.end(), shot) != seen.end()) continue;
        seen.push_back(shot);
        directions.push_back(rd8(shot + kObjDirection));
      }
    }
    EXPECT_EQ(directions, (std::vector<uint32_t>{24, 22, 20}));
  }
}

// ---- Kinds 55-57 ---------------------------------------------------------------------------------

TEST(AlderFortress, TheBasesEndDestroysEveryPartEachWithItsPoints) {
  World w;
  const uint32_t base = World::C(56, 2, 300, 200);
  World::Frames(2);
  // Base sub-kind 2: armour, a fixed piece, a launcher with its hatch and
  // another fixed piece.
  ASSERT_EQ(World::Live(kListC, 56).size(), 6u);
  kit::Destroy(base);
  World::Frames(3);
  // 1000 + 200 (armour) + 400 (launcher) + 2 x 100 (fixed pieces).
  EXPECT_EQ(World::Score(0), 0x1800u);
  EXPECT_EQ(World::Live(kListF, 3).size(), 3u) << "the base, the armour and the launcher drop an item";
  // Every part is a wreck; the hatch is gone with its launcher.
  const std::vector<uint32_t> wrecks = World::Live(kListC, 56);
  EXPECT_EQ(wrecks.size(), 5u);
  for (uint32_t o : wrecks) {
    EXPECT_EQ(rd8(o + kObjActive), 0x02u);
    EXPECT_EQ(World::State(o), 4u);
  }
  // The wrecks scroll away (here they are moved) and go below x 32.
  for (uint32_t o : World::Live(kListC, 56)) kit::SetPx(o, 20);
  World::Frames(3);
  EXPECT_TRUE(World::Live(kListC, 56).empty());
}

TEST(AlderGrabber, TheLiveGrabberCountStopsAt0) {
  for (const uint8_t count : {2, 0}) {
    World w;
    alder_c_vars.grabbers = count;
    const uint32_t grabber = World::C(57, 0, 300, 100);
    World::Frames(1);
    kit::SetPx(grabber, 600);
    World::Frames(2);
    EXPECT_EQ(rd8(grabber + kObjActive), 0u);
    EXPECT_EQ(alder_c_vars.grabbers, count == 0 ? 0 : count - 1);
  }
}

// The ship throws the grabber off along the angle of the object its link
// names; a ship whose link names nothing leaves the grabber's heading.
TEST(AlderGrabber, TouchingAShipThrowsItOffAndItHomesAgain) {
  for (const bool linked : {true, false}) {
    World w;
    World::Player(0, 300, 100);
    const uint32_t ship = kit::Record(0) + 0x200;
    wr8(ship, 14);
    wr8(ship + kObjVisible, 1);
    kit::Place(ship, 300, 100);
    wr16(ship + 0x16, 8);
    wr16(ship + 0x18, 8);
    wr16(ship + kObjLink, linked ? alder_link_of(kit::Record(0)) : alder_link_of(cpu.a5 + 0x100));
    wr8(kit::Record(0) + 0x5e, 8 * 12);  // an angle of direction 12
    const uint32_t grabber = World::C(57, 0, 290, 100);
    ASSERT_GT(World::FramesUntil([&] { return Sub(grabber) == 8; }, 20), 0);
    const uint32_t heading = rd8(grabber + kObjDirection);
    World::Frames(1);
    EXPECT_EQ(rd8(grabber + kObjDirection), linked ? 12u : heading);
    EXPECT_EQ(rd32(grabber + kObjStepTable), alder_step_table32(0x340));
    EXPECT_EQ(World::FramesUntil([&] { return Sub(grabber) == 4; }, 40), 29);
  }
}

// ---- Kinds 62, 63 --------------------------------------------------------------------------------

TEST(AlderRunner, ItAttacksFourTimesAtLevel14AndTwiceAtLevel4) {
  struct Case {
    uint32_t level;
    int passes;
  };
  for (const Case& c : {Case{14, 4}, Case{4, 2}, Case{5, 3}}) {
    World w;
    World::Level(c.level);
    World::Player(0, 150, 200);
    World::Player(1, 170, 200);
    const uint32_t runner = World::C(62, 0, 448, 208);
    wr16(runner + 0x4e, 0x7000);  // its leave point lies far ahead
    int passes = 0;
    uint32_t last = 0;
    for (int f = 0; f < 3000 && !(World::State(runner) == 2 && Sub(runner) == 10); ++f) {
      World::Frames(1);
      if (Sub(runner) == 8 && last != 8) ++passes;
      last = Sub(runner);
    }
    EXPECT_EQ(passes, c.passes) << c.level;
    EXPECT_EQ(Sub(runner), 10u) << c.level;
  }
}

TEST(AlderBobbingFlyer, ItFiresOnlyAtAPlayerInItsBandAndFartherThan64) {
  struct Case {
    int32_t px, py;
    bool fires;
  };
  // Sub-kind 1 stops at x 320, about y 150.
  for (const Case& c : {Case{200, 160, true}, Case{300, 160, false}, Case{200, 250, false}}) {
    World w;
    World::Player(0, c.px, c.py);
    wr8(kit::Record(1), 0);  // the second player is out
    World::C(63, 1, 440, 100);
    bool fired = false;
    for (int f = 0; f < 400; ++f) {
      World::Frames(1);
      fired = fired || !World::Live(kListC, 65).empty();
    }
    EXPECT_EQ(fired, c.fires) << c.px << "," << c.py;
  }
}

// ---- Kind 67 -------------------------------------------------------------------------------------

uint32_t Carrier() {
  const uint32_t carrier = World::Spawn(alder_obj_alloc_b, 38, 0, 300, 120, 0x81);
  wr8(carrier + kObjState, 2);
  return carrier;
}
uint32_t Orb(uint32_t carrier, uint32_t sub_kind) {
  cpu.a6 = carrier;
  cpu.d0 = sub_kind;
  alder_spawn_c67_linked();
  return cpu.a4;
}

TEST(AlderCarriedOrbs, ASplitterShotInItsFirstGenerationSplitsIntoFourOf160) {
  World w;
  const uint32_t carrier = Carrier();
  const uint32_t orb = Orb(carrier, 1);
  World::Frames(1 + 128);
  ASSERT_EQ(rd8(orb + kObjActive), 0x81u);
  ASSERT_EQ(Sub(orb), 2u);
  ShootAt({orb}, 1000);
  ASSERT_EQ(World::State(orb), 4u);
  World::Frames(1);
  const std::vector<uint32_t> pieces = World::Live(kListC, 67);
  ASSERT_EQ(pieces.size(), 4u);
  std::vector<uint32_t> numbers;
  for (uint32_t p : pieces) {
    EXPECT_EQ(World::Hp(p), 160);
    EXPECT_EQ(rd8(p + 0x6b), 1u);
    numbers.push_back(rd8(p + 0x6a));
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<uint32_t>{0, 1, 2, 3}));
  EXPECT_EQ(rd8(carrier + 0x70), 0u);
  EXPECT_EQ(World::Score(0), 0u);
}

TEST(AlderCarriedOrbs, ABursterMakesAsManyFragmentsAsListCHasRoomFor) {
  World w;
  const uint32_t carrier = Carrier();
  FillListC(7);
  const uint32_t orb = Orb(carrier, 0);
  World::Frames(1 + 128 + 20);
  ASSERT_EQ(Sub(orb), 4u);
  kit::Destroy(orb);
  World::Frames(1);
  const std::vector<uint32_t> fragments = World::Live(kListC, 67);
  ASSERT_EQ(fragments.size(), 6u);
  for (uint32_t i = 0; i < fragments.size(); ++i) EXPECT_EQ(rd8(fragments[i] + kObjDirection), 2 * i);
  EXPECT_EQ(rd8(carrier + 0x70), 1u);
}

TEST(AlderCarriedOrbs, AnOrbWithoutRoomMarksItsCarrierAndOrbsEndWithTheirCarrier) {
  World w;
  const uint32_t carrier = Carrier();
  const std::vector<uint32_t> fillers = FillListC(0);
  Orb(carrier, 2);
  EXPECT_EQ(rd8(carrier + 0x70), 1u);
  wr8(carrier + 0x70, 0);
  Free(fillers[0]);
  const uint32_t drifter = Orb(carrier, 2);
  World::Frames(2);
  wr8(carrier + kObjState, 4);
  World::Frames(2);
  EXPECT_EQ(rd8(drifter + kObjActive), 0u);
  EXPECT_EQ(rd8(carrier + 0x70), 1u);
}

// ---- Kinds 52, 64-66 -----------------------------------------------------------------------------

// Runs a missile for `frames` frames, put back in the middle each frame.
void FlyInPlace(uint32_t missile, int frames) {
  for (int f = 0; f < frames; ++f) {
    kit::Place(missile, 240, 120);
    World::Frames(1);
  }
}

TEST(AlderSteppedMissile, ItsTopSpeedIndexIs12InScene6And8Elsewhere) {
  for (const uint32_t scene : {6u, 1u, 2u}) {
    World w;
    wr16(cpu.a5 + kScene, scene);
    const uint32_t missile = World::C(52, 0, 240, 120);
    wr8(missile + kObjDirection, 16);
    FlyInPlace(missile, 1 + 10 * 14);
    const uint32_t top = scene == 6 ? 12 : 8;
    EXPECT_EQ(rd8(missile + 0x69), top) << scene;
    EXPECT_EQ(rd8(missile + 0x63), top) << scene;
    EXPECT_EQ(rd32(missile + kObjStepTable), alder_step_table32(scene == 6 ? 0x530 : 0x460)) << scene;
  }
}

TEST(AlderSteeringMissile, SubKind3NeverSpeedsUpAndTheOthersReachTheirTop) {
  struct Case {
    uint32_t sub_kind, top_speed;
  };
  for (const Case& c : {Case{3, 768}, Case{0, 1024}, Case{1, 1280}}) {
    World w;
    const uint32_t missile = World::C(64, c.sub_kind, 240, 120);
    wr8(missile + kObjDirection, 8);
    FlyInPlace(missile, 1 + 10 * 13);
    EXPECT_EQ(rd32(missile + kObjStepTable), alder_step_table32(c.top_speed)) << c.sub_kind;
  }
}

// The turn table has no row for sub-kind 3; it takes sub-kind 2's.
TEST(AlderSteeringMissile, SubKind3TurnsAsOftenAsSubKind2) {
  for (const uint32_t level : {0u, 15u}) {
    World w;
    World::Level(level);
    const uint32_t three = World::C(64, 3, 240, 120), two = World::C(64, 2, 240, 120);
    World::Frames(1);
    EXPECT_EQ(rd8(three + 0x6a), rd8(two + 0x6a)) << level;
    EXPECT_EQ(rd8(three + 0x6a), level == 0 ? 12u : 20u);
    EXPECT_EQ(rd8(three + 0x6b), 7u);
  }
}

TEST(AlderSteeringMissile, ItTurnsTowardTheFartherPlayerAndWeavesWhenOnTarget) {
  World w;
  World::Level(15);
  World::Player(0, 240, 140);  // 20 pixels below
  World::Player(1, 240, 20);   // 100 above: farther, straight up
  const uint32_t missile = World::C(64, 2, 240, 120);
  wr8(missile + kObjDirection, 16);
  std::vector<uint32_t> directions;
  for (int f = 0; f < 1 + 10 * 22; ++f) {
    kit::Place(missile, 240, 120);
    const uint32_t before = rd8(missile + kObjDirection);
    World::Frames(1);
    if (rd8(missile + kObjDirection) != before) directions.push_back(rd8(missile + kObjDirection));
  }
  // Twenty turns at level 15, every 10 frames: off the target and back.
  ASSERT_EQ(directions.size(), 20u);
  for (size_t i = 0; i < directions.size(); ++i) EXPECT_EQ(directions[i], i % 2 == 0 ? 17u : 16u) << i;
  EXPECT_EQ(rd8(missile + 0x6c), alder_link_of(kit::Record(1)) & 0xff);
}

// ---- What a set-up sets, whatever the slot held --------------------------------------------------

// Writes `fill` over every field of list C's free slots that taking and
// freeing a slot leave as the last occupant left them.
void DirtyFreeSlots(uint8_t fill) {
  for (uint32_t i = 0; i < kListC.slots; ++i) {
    const uint32_t slot = cpu.a5 + kListC.first_slot + i * kListC.slot_bytes;
    if (rd8(slot + kObjActive) != 0) continue;
    for (uint32_t at = 0x12; at < kListC.slot_bytes; ++at) {
      if ((at >= 0x1c && at <= 0x1f) || (at >= 0x3a && at <= 0x3d)) continue;  // the free clears these
      wr8(slot + at, fill);
    }
  }
}

TEST(AlderSetUps, AnInstallationWithoutItsCompanionIsWhole) {
  World w;
  DirtyFreeSlots(0xa5);
  while (rd8(cpu.a5 + kListA.free_count) > 0) World::A(0, 0, 0, 0);
  const uint32_t installation = World::C(39, 0, 300, 120);
  World::Frames(1);
  EXPECT_EQ(World::Hp(installation), 200);
  EXPECT_EQ(rd8(installation + 0x50), 0u);
  EXPECT_EQ(rd16(installation + kObjPalette), 0u);
  // Hit once the stage has come far enough, it takes damage as any does.
  wr16(cpu.a5 + kStageProgress, 0x611);
  ShootAt({installation}, 50);
  EXPECT_EQ(World::Hp(installation), 150);
}

TEST(AlderSetUps, ALaunchersHatchStaysShutUntilItOpens) {
  World w;
  DirtyFreeSlots(0xff);
  World::C(56, 2, 300, 200);
  World::Frames(2);
  uint32_t hatch = 0;
  for (uint32_t o : World::Live(kListC, 56)) {
    if (rd8(o + 0x3b) == 4 && rd8(o + kObjSubKind) == 1) hatch = o;
  }
  ASSERT_NE(hatch, 0u);
  EXPECT_EQ(rd8(hatch + kObjVisible), 0u);
  EXPECT_FALSE(World::Queued(hatch));
}

TEST(AlderSetUps, AStraightMissileStartsWithNoHitPoints) {
  World w;
  DirtyFreeSlots(0x7f);
  cpu.a6 = World::C(0, 0, 300, 100);
  alder_spawn_c65_here();
  const uint32_t missile = cpu.a4;
  World::Frames(1);
  EXPECT_EQ(World::Hp(missile), 0);
  ShootAt({missile}, 1);
  EXPECT_EQ(World::State(missile), 4u);
}

TEST(AlderSetUps, ABurstFlyerWithNobodyAtItsLastStopLeavesLeft) {
  World w;
  DirtyFreeSlots(0x01);
  wr8(kit::Record(0), 0);
  wr8(kit::Record(1), 0);
  const uint32_t flyer = World::C(43, 0, 300, 40);
  ASSERT_GT(World::FramesUntil([&] { return Sub(flyer) == 12; }, 300), 0);
  const int32_t x = kit::Px(flyer);
  World::Frames(4);
  EXPECT_LT(kit::Px(flyer), x);
}

TEST(AlderSetUps, ACarrierWithoutATurretEndsByItsOwnHitPointsOrLifetime) {
  World w;
  const uint32_t carrier = World::C(50, 0, 400, 200);
  World::Frames(1);
  ASSERT_EQ(World::State(carrier), 2u);
  wr16(carrier + kObjLink, 0);
  World::Frames(200);
  EXPECT_EQ(World::State(carrier), 2u);
  EXPECT_EQ(Sub(carrier), 2u);
}

}  // namespace
