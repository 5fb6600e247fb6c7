// ALDER's linked and formation shots (list D kinds 13-24) at work-RAM level.
// A small enemy stands in for the holders (large enemies are not built).
#include "titles/alder/tests/enemy_test_support.h"

namespace {

using enemytest::World;

// A holder far from the players, in its normal state.
uint32_t Holder(int32_t x, int32_t y) {
  const uint32_t h = World::C(0, 0, x, y);
  wr8(h + kObjState, 2);
  wr8(h + kObjVisible, 1);
  return h;
}
void Kill(uint32_t obj) { wr8(obj + kObjState, 4); }
size_t Count(uint32_t kind) { return World::Live(kListD, kind).size(); }

TEST(AlderLinkedShots, ABeamChargesFiresWithItsBranchesFadesAndEnds) {
  World w;
  cpu.a6 = Holder(400, 60);
  alder_spawn_d13_ring();
  const std::vector<uint32_t> segments = World::Live(kListD, 13);
  ASSERT_EQ(segments.size(), 5u);
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(rd8(segments[i] + kObjSubKind), i);
    EXPECT_EQ(rd8(segments[i] + 0x54), (std::vector<uint32_t>{0, 1, 2, 3, 0}[i]));
    EXPECT_EQ(rd8(segments[i] + kObjActive), 0x83u);
  }
  World::Frames(2);  // set-up, then the first frame of the charge
  // Following the holder: 64 pixels a segment to the left, drift (-32, -4).
  EXPECT_EQ(kit::Px(segments[2]), 400 - 128 - 32);
  EXPECT_EQ(kit::Py(segments[2]), 56);
  World::Frames(55);
  EXPECT_EQ(Count(14), 0u);
  World::Frames(1);  // the 57th frame: firing, with 1 + 3 + 2 + 2 + 1 branches
  EXPECT_EQ(Count(14), 9u);
  World::Frames(1);
  // Each branch keeps to its segment at its pair of the phase's table.
  for (uint32_t branch : World::Live(kListD, 14)) {
    const uint32_t segment = alder_link_resolve(rd16(branch + kObjLink));
    ASSERT_NE(segment, 0u);
    const std::pair<int32_t, int32_t> at{kit::Px(branch) - kit::Px(segment), kit::Py(branch) - kit::Py(segment)};
    const uint32_t phase = rd8(segment + 0x54);
    if (phase == 0) {
      EXPECT_EQ(at, (std::pair<int32_t, int32_t>{-64, -38}));
    } else if (phase == 2) {
      EXPECT_EQ(at.first, rd8(branch + kObjSubKind) == 0 ? -28 : -42);
    }
  }
  // The branches go as soon as their segments start fading (123 frames on).
  World::Frames(121);
  EXPECT_EQ(Count(14), 9u);
  World::Frames(2);
  EXPECT_EQ(Count(14), 0u);
  EXPECT_EQ(Count(13), 5u);
  // 57 + 123 + 19 frames, then the removal.
  World::Frames(17);
  EXPECT_EQ(Count(13), 5u);
  World::Frames(2);
  EXPECT_EQ(Count(13), 0u);
}

TEST(AlderLinkedShots, ABeamWhoseHolderDiesDuringTheChargeEnds) {
  World w;
  const uint32_t holder = Holder(400, 60);
  cpu.a6 = holder;
  alder_spawn_d13_ring();
  World::Frames(10);
  Kill(holder);
  World::Frames(1);
  EXPECT_EQ(Count(13), 5u);
  for (uint32_t s : World::Live(kListD, 13)) EXPECT_EQ(rd8(s + kObjState), 4u);
  World::Frames(1);
  EXPECT_EQ(Count(13), 0u);
}

TEST(AlderLinkedShots, GroupSpawnersStopAtTheFirstRefusal) {
  World w;
  cpu.a6 = Holder(300, 100);
  while (rd8(cpu.a5 + kListD.free_count) > 3) World::D(0, 0, 0, 0);
  alder_spawn_d13_ring();
  EXPECT_EQ(Count(13), 3u);
  World w2;
  cpu.a6 = Holder(300, 100);
  while (rd8(cpu.a5 + kListD.free_count) > 7) World::D(0, 0, 0, 0);
  alder_spawn_d22_group();
  EXPECT_EQ(cpu.result, 0);
  EXPECT_EQ(Count(22), 7u);
}

TEST(AlderLinkedShots, AHeldShotOutlivesContactAndLeavesWhenItsHolderDies) {
  World w;
  const uint32_t holder = Holder(enemytest::kP1X + 31, enemytest::kPlayerY + 8);
  const uint32_t shot = World::D(16, 0, kit::Px(holder), kit::Py(holder), 0x83);
  wr16(shot + kObjLink, alder_link_of(holder));
  wr16(shot + 0x50, uint32_t(-31));
  wr16(shot + 0x52, uint32_t(-8));
  wr32(shot + 0x2c, 0xfff40000u);
  wr16(shot + 0x16, 4);
  wr16(shot + 0x18, 4);
  World::Frames(3);
  EXPECT_EQ(kit::Px(shot), enemytest::kP1X);
  EXPECT_EQ(kit::Py(shot), enemytest::kPlayerY);
  EXPECT_EQ(rd8(kit::Record(0) + kObjState), 4u);  // the player is hit
  EXPECT_EQ(rd8(shot + kObjState), 2u);              // the shot is not
  Kill(holder);
  World::Frames(1);
  EXPECT_EQ(rd8(shot + kObjState), 4u);
  World::Frames(1);
  EXPECT_EQ(kit::Px(shot), enemytest::kP1X - 12);
}

TEST(AlderLinkedShots, TheLobbedShotArcsOverAndFalls) {
  World w;
  cpu.a6 = Holder(400, 150);
  alder_spawn_d17();
  ASSERT_NE(cpu.result, 0);
  const uint32_t shot = cpu.a4;
  kit::Place(shot, 400, 150);
  EXPECT_EQ(rd8(shot + kObjPriority), 48u);
  World::Frames(2);
  EXPECT_EQ(rd8(shot + kObjActive), 0x83u);
  // (1024 - 4) / 256 left and (1056 - 50) / 256 up in its first flight frame.
  EXPECT_EQ(rd32(shot + kObjX), uint32_t((400 << 16) - 1020 * 256));
  EXPECT_EQ(rd32(shot + kObjY), uint32_t((150 << 16) - 1006 * 256));
  int32_t top = 150;
  for (int f = 0; f < 40; ++f) {
    World::Frames(1);
    top = std::min(top, kit::Py(shot));
  }
  EXPECT_LT(top, 120);
  EXPECT_GT(kit::Py(shot), top);
}

TEST(AlderLinkedShots, TheSpreadTakesItsSpeedByLevel) {
  for (const auto& [level, speed] : {std::pair{0u, 592}, std::pair{7u, 768}, std::pair{14u, 896}, std::pair{15u, 1024}}) {
    World w;
    World::Level(level);
    cpu.a6 = Holder(300, 150);
    alder_spawn_d18_spread();
    const std::vector<uint32_t> pieces = World::Live(kListD, 18);
    ASSERT_EQ(pieces.size(), 5u);
    World::Frames(1);
    // The middle piece (direction 8 of 16) flies straight up.
    const uint32_t up = pieces[2];
    EXPECT_EQ(rd8(up + kObjDirection), 8u);
    EXPECT_EQ(int32_t(rd32(up + kObjVelY)), -speed * 256) << level;
    EXPECT_EQ(kit::Px(up), 300 - 16);
  }
}

TEST(AlderLinkedShots, FormationPiecesSlideOnlyFromTheRightOfTheirTarget) {
  World w;
  struct Case {
    int32_t x, offset;
    int32_t after_3;
  };
  // Sub-kind 1 starts 8 to the left; its target is that x plus the offset.
  for (const Case& c : {Case{200, -16, 200 - 8 - 6}, Case{200, 16, 200 - 8}}) {
    World w2;
    const uint32_t piece = World::D(20, 1, c.x, 100, 0x83);
    wr16(piece + 0x2a, uint32_t(c.offset));
    wr16(piece + 0x2e, uint32_t(-2));
    wr8(piece + 0x21, 24);
    wr16(piece + 0x2c, uint32_t(-10));
    World::Frames(4);
    EXPECT_EQ(kit::Px(piece), c.after_3) << c.offset;
  }
}

TEST(AlderLinkedShots, AGroupComesInHiddenSlidesToItsPlacesAndEndsOnTheWipe) {
  World w;
  const uint32_t holder = Holder(440, 100);
  cpu.a6 = holder;
  alder_spawn_d22_group();
  EXPECT_NE(cpu.result, 0);
  const std::vector<uint32_t> pieces = World::Live(kListD, 22);
  ASSERT_EQ(pieces.size(), 10u);
  EXPECT_EQ(rd8(pieces[9] + kObjSubKind), 2u);
  EXPECT_EQ(rd16(pieces[9] + 0x54), 2u);
  World::Frames(40);
  for (size_t i = 1; i < 10; ++i) EXPECT_EQ(rd8(pieces[i] + kObjVisible), 0u) << i;
  World::Frames(1);
  for (size_t i = 1; i < 10; ++i) EXPECT_EQ(rd8(pieces[i] + kObjVisible), 1u) << i;
  World::Frames(60);
  // Each stops at its place: 160 left of where it came, plus its offset.
  for (size_t i = 2; i < 10; ++i) EXPECT_EQ(kit::Px(pieces[i]), 440 - 66 - 160 - 16 * int32_t(i - 1)) << i;
  for (uint32_t p : pieces) EXPECT_EQ(kit::Py(p), 109);
  alder_kind2_state.wipe = 1;
  World::Frames(1);
  for (uint32_t p : pieces) EXPECT_EQ(rd8(p + kObjState), 6u);
  World::Frames(1);
  EXPECT_EQ(Count(22), 0u);
  // The freed slots are left as freed (state 0) for their next spawner.
  for (uint32_t p : pieces) EXPECT_EQ(rd8(p + kObjState), 0u);
  alder_kind2_state.wipe = 0;
}

TEST(AlderLinkedShots, TheHazardKeepsToItsHolderUntilTheWatchedObjectEnds) {
  World w;
  const uint32_t holder = Holder(300, 100), watched = Holder(100, 100);
  const uint32_t hazard = World::D(21, 1, 300, 100, 0x81);
  wr16(hazard + kObjLink, alder_link_of(holder));
  wr16(hazard + 0x34, alder_link_of(watched));
  wr16(hazard + 0x20, 500);
  World::Frames(30);
  EXPECT_EQ(rd8(hazard + kObjVisible), 0u);
  World::Frames(1);
  EXPECT_EQ(rd8(hazard + kObjVisible), 1u);
  kit::Place(holder, 310, 90);
  World::Frames(1);
  EXPECT_EQ(kit::Px(hazard), 230);
  EXPECT_EQ(kit::Py(hazard), 106);
  wr8(watched + kObjState, 3);
  World::Frames(1);
  EXPECT_EQ(rd8(hazard + kObjActive), 0u);
}

TEST(AlderLinkedShots, EveryCountedShotCountsOnceWhetherItBurstsOrIsCulled) {
  World w;
  alder_b15_budget = 8;
  // One flies off the screen, one into the first player.
  const uint32_t away = World::D(24, 0, 400, 100);
  wr8(away + kObjDirection, 8);
  kit::SetTable(away, alder_step_table32(0x800));
  const uint32_t hits = World::D(24, 0, enemytest::kP1X, enemytest::kPlayerY - 20);
  wr8(hits + kObjDirection, 0);
  kit::SetTable(hits, alder_step_table32(0x200));
  wr16(hits + 0x16, 4);
  wr16(hits + 0x18, 4);
  wr16(hits + kObjHitPoints, 0);
  const int culled = World::FramesUntil([&] { return rd8(away + kObjActive) == 0; }, 100);
  EXPECT_GT(culled, 0);
  const int burst = World::FramesUntil([&] { return rd8(hits + kObjActive) == 0; }, 100);
  EXPECT_GT(burst, 0);
  EXPECT_EQ(rd8(kit::Record(0) + kObjState), 4u);
  EXPECT_EQ(alder_b15_budget, 10);
}

}  // namespace
