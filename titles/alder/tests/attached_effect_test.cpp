// ALDER's attached effects, explosion clusters, lights and debris (list A
// kinds 22-29) at work-RAM level. A small enemy stands in for the owners.
#include "titles/alder/tests/enemy_test_support.h"

namespace {

using enemytest::World;

// The owner is put straight into state 2, under which the attached objects here keep running;
// tests later write 4 or 6 over it to see which value ends them.
uint32_t Owner(int32_t x, int32_t y) {
  const uint32_t o = World::C(0, 0, x, y);
  wr8(o + kObjState, 2);
  return o;
}
// Builds the link by hand for kinds tested without their spawn routine: the object starts at its
// owner's position and finds the owner again through the link word, not through an address. The
// active byte is a parameter because some kinds are set up with 0x81 or 2 instead of 1.
uint32_t Linked(uint32_t kind, uint32_t sub_kind, uint32_t owner, uint32_t active = 1) {
  const uint32_t obj = World::A(kind, sub_kind, kit::Px(owner), kit::Py(owner), active);
  wr16(obj + kObjLink, alder_link_of(owner));
  return obj;
}
int FramesUntilFreed(uint32_t obj, int limit) { return World::FramesUntilFreed(obj, limit); }

TEST(AlderAttachedEffects, TheTimedOverlayFollowsItsOwnerUntilTheOwnersSubStateOrItsCountEnds) {
  {
    World w;
    const uint32_t owner = Owner(200, 100);
    // The spawn routines take the owner in a6 and leave the new object in a4. The 1 passed in d0
    // turns up in the overlay's byte +0x52.
    cpu.a6 = owner;
    cpu.d0 = 1;
    alder_spawn_a22_linked();
    const uint32_t overlay = cpu.a4;
    EXPECT_EQ(rd8(overlay + kObjActive), 0x81u);
    EXPECT_EQ(rd8(overlay + kObjPriority), 40u);
    EXPECT_EQ(rd8(overlay + 0x52), 1u);
    wr8(overlay + kObjSubKind, 2);
    wr16(overlay + 0x20, 60);
    // Word +0x2a is the x offset from the owner: once the owner moves to 210, the overlay must
    // stand at 210 + 5 = 215.
    wr16(overlay + 0x2a, 5);
    World::Frames(1);
    kit::Place(owner, 210, 90);
    World::Frames(1);
    EXPECT_EQ(kit::Px(overlay), 215);
    EXPECT_EQ(kit::Py(overlay), 90);
    EXPECT_EQ(FramesUntilFreed(overlay, 100), 59);  // 60 counted from the set-up frame, then freed
  }
  World w;
  const uint32_t owner = Owner(200, 100);
  // Set before the overlay's first frame, so the end comes from the owner and not from the count
  // of 60: the overlay is still shown in state 6 for one frame and is freed in the next.
  wr8(owner + kObjSubState, 4);
  const uint32_t overlay = Linked(22, 0, owner, 0x81);
  wr16(overlay + 0x20, 60);
  World::Frames(1);
  EXPECT_EQ(rd8(overlay + kObjVisible), 1u);
  EXPECT_EQ(rd8(overlay + kObjState), 6u);
  World::Frames(1);
  EXPECT_EQ(rd8(overlay + kObjActive), 0u);
}

TEST(AlderAttachedEffects, OwnerOverlaysEndWithTheirOwnersState) {
  World w;
  const uint32_t owner = Owner(200, 100);
  cpu.a6 = owner;
  alder_spawn_a23_linked();
  const uint32_t flagless = cpu.a4;
  // Sub-kind 0 stays only while the owner's byte +0x3b is set.
  World::Frames(1);
  EXPECT_EQ(rd8(flagless + kObjState), 4u);
  World::Frames(1);
  EXPECT_EQ(rd8(flagless + kObjActive), 0u);
  wr8(owner + 0x3b, 1);
  // a6 is loaded again before every spawn, so the test does not depend on it surviving the frames
  // run in between.
  cpu.a6 = owner;
  alder_spawn_a23_linked();
  const uint32_t mirrored = cpu.a4;
  // A nonzero byte +0x50 mirrors the x offset, which is then subtracted: 200 - 15 = 185.
  wr8(mirrored + 0x50, 1);
  wr16(mirrored + 0x2a, 15);
  World::Frames(2);
  EXPECT_EQ(kit::Px(mirrored), 185);
  EXPECT_EQ(rd8(mirrored + kObjState), 2u);
  cpu.a6 = owner;
  alder_spawn_a23_2_here();
  const uint32_t plain = cpu.a4;
  World::Frames(1);
  EXPECT_EQ(rd8(plain + kObjPriority), 28u);
  // Byte +0x3b is still 1 here, so it is the owner's state alone that sends both overlays to state
  // 4.
  wr8(owner + kObjState, 4);
  World::Frames(1);
  EXPECT_EQ(rd8(mirrored + kObjState), 4u);
  EXPECT_EQ(rd8(plain + kObjState), 4u);
}

TEST(AlderAttachedEffects, ATurningOverlayRestartsItsSpriteWhenItsOwnerTurns) {
  World w;
  const uint32_t owner = Owner(200, 100);
  // 0x25 is 37, which masked to 32 directions gives 5. The masked value is also written back to
  // the owner, as the check on the owner below shows.
  wr8(owner + kObjDirection, 0x25);  // the overlay masks its owner's direction
  cpu.a6 = owner;
  // This spawn takes its priority from d0; the three routines in the loop below are called without
  // setting d0 and must give 32.
  cpu.d0 = 20;
  alder_spawn_a23_4_here();
  const uint32_t overlay = cpu.a4;
  EXPECT_EQ(rd8(overlay + kObjPriority), 20u);
  World::Frames(1);
  EXPECT_EQ(rd8(owner + kObjDirection), 5u);
  EXPECT_EQ(rd8(overlay + kObjDirection), 5u);
  World::Frames(3);
  const uint32_t pattern = rd16(overlay + kObjPatternNumber);
  wr8(owner + kObjDirection, 16);
  World::Frames(1);
  EXPECT_EQ(rd8(overlay + kObjDirection), 16u);
  EXPECT_NE(rd16(overlay + kObjPatternNumber), pattern);
  for (Routine spawn : {alder_spawn_a23_4_prio32, alder_spawn_a23_6_here, alder_spawn_a23_8_here}) {
    cpu.a6 = owner;
    spawn();
    const uint32_t o = cpu.a4;
    World::Frames(1);
    EXPECT_EQ(rd8(o + kObjPriority), 32u);
  }
}

// The explosions a cluster sets off (kind 24 sub-kind 2), counted as they
// appear.
int ClusterExplosions(uint32_t cluster, int frames, std::vector<uint32_t>* types = nullptr) {
  int made = 0;
  // Must outlive the loop: it remembers the explosions of earlier frames, so one that lives for
  // many frames is counted once.
  enemytest::Arrivals arrivals;
  for (int f = 0; f < frames; ++f) {
    World::Frames(1);
    std::vector<uint32_t> now;
    for (uint32_t obj : World::Live(kListA, 24))
      if (obj != cluster && rd8(obj + kObjSubKind) == 2) now.push_back(obj);
    for (uint32_t obj : arrivals.Of(now)) {
      ++made;
      // The type is read in the frame the explosion is first seen, while its slot still belongs to
      // it.
      if (types) types->push_back(rd8(obj + 0x3b));
    }
  }
  return made;
}

TEST(AlderAttachedEffects, AClusterOfCountNSetsOffNExplosionsAroundItsCentre) {
  for (uint32_t n : {0u, 1u, 3u, 10u}) {
    World w;
    const uint32_t owner = Owner(200, 120);
    const uint32_t cluster = Linked(24, 0, owner, 0x81);
    wr16(cluster + 0x54, n);
    wr16(cluster + 0x56, 31);
    // One long write clears both words, +0x28 and +0x2a.
    wr32(cluster + 0x28, 0);
    std::vector<uint32_t> types;
    // The frame limit grows with the count, from 40 frames for none to 210 for ten, and must also
    // leave time for the cluster to free itself, which is checked next.
    EXPECT_EQ(ClusterExplosions(cluster, 40 + 17 * int(n), &types), int(n)) << n;
    EXPECT_EQ(rd8(cluster + kObjActive), 0u) << n;
    for (uint32_t t : types) EXPECT_TRUE(t >= 2 && t <= 5) << t;
  }
  // The start form: ten type-5 explosions about the object, nine frames apart.
  World w;
  const uint32_t start = World::A(24, 6, 300, 150);
  // In its first frame the start form turns itself into an ordinary sub-kind 0 cluster, so the
  // helper can count its explosions like those of any other.
  World::Frames(1);
  EXPECT_EQ(rd8(start + kObjSubKind), 0u);
  EXPECT_EQ(rd8(start + kObjSubState), 6u);
  EXPECT_EQ(rd8(start + kObjActive), 0x81u);
  std::vector<uint32_t> types;
  // Ten explosions nine frames apart span 81 frames from first to last, well inside the 140
  // allowed.
  EXPECT_EQ(ClusterExplosions(start, 140, &types), 10);
  EXPECT_EQ(types, std::vector<uint32_t>(10, 5));
}

TEST(AlderAttachedEffects, AClusterStopsFollowingAnOwnerThatIsGone) {
  World w;
  const uint32_t owner = Owner(200, 120);
  wr8(owner + kObjState, 6);
  const uint32_t cluster = Linked(24, 0, owner, 0x81);
  // The cluster was created on its owner at 200, 120. Moving it away makes any following visible,
  // as its x would jump back from 100 to 200.
  kit::Place(cluster, 100, 100);
  wr16(cluster + 0x54, 2);
  wr16(cluster + 0x56, 0);
  World::Frames(2);
  EXPECT_EQ(kit::Px(cluster), 100);
  EXPECT_EQ(rd8(cluster + kObjSubState), 2u);
}

TEST(AlderAttachedEffects, ExplosionTypesPastTheTableAreTakenAsTheLast) {
  struct Case {
    uint32_t type, life, priority;
  };
  // Type 8 is the last entry with values of its own; 9 and 255 must give the same life of 40 and
  // priority of 36.
  for (const Case& c : {Case{0, 44, 34}, Case{5, 50, 39}, Case{8, 40, 36}, Case{9, 40, 36}, Case{255, 40, 36}}) {
    World w;
    const uint32_t e = World::A(24, 2, 200, 100, 0x81);
    wr8(e + 0x3b, c.type);
    World::Frames(1);
    EXPECT_EQ(rd8(e + kObjPriority), c.priority) << c.type;
    // One frame has already run, so type 0 is freed in frame 1 + 44 + 1 = 46 of its life.
    EXPECT_EQ(FramesUntilFreed(e, 100), int(c.life) + 1) << c.type;
  }
}

TEST(AlderAttachedEffects, TheLightShowsEightFramesThenStaysDark) {
  World w;
  const uint32_t light = World::A(25, 0, 200, 100);
  std::vector<uint32_t> shown;
  for (int f = 0; f < 60; ++f) {
    World::Frames(1);
    shown.push_back(rd8(light + kObjVisible));
  }
  // The set-up frame, then 8 lit frames, then 40 dark ones.
  for (int f = 0; f <= 8; ++f) EXPECT_EQ(shown[size_t(f)], 1u) << f;
  for (int f = 9; f <= 48; ++f) EXPECT_EQ(shown[size_t(f)], 0u) << f;
  // Lit again: the cycle of 8 lit and 40 dark frames repeats after 48, and 1 + 48 = 49.
  EXPECT_EQ(shown[49], 1u);
}

TEST(AlderAttachedEffects, TheTwoStageFlashLeavesItsSecondStageAboveItself) {
  World w;
  const uint32_t flash = World::A(26, 0, 200, 100);
  EXPECT_EQ(FramesUntilFreed(flash, 40), 17);  // set-up, 15 frames, then its second stage
  const std::vector<uint32_t> second = World::Live(kListA, 26);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(rd8(second[0] + kObjSubKind), 2u);
  EXPECT_EQ(kit::Py(second[0]), 92);
  EXPECT_EQ(rd8(second[0] + kObjPriority), 57u);
  EXPECT_EQ(FramesUntilFreed(second[0], 40), 26);  // set up in its first stage's last frame
  // With list A full the first stage goes without the second.
  const uint32_t alone = World::A(26, 0, 200, 100);
  while (rd8(cpu.a5 + kListA.free_count) != 0) World::A(0, 0, 0, 0);
  // The frame count is not checked here. Finding no kind 26 object afterwards shows both that the
  // first stage was freed and that no second one was made.
  FramesUntilFreed(alone, 40);
  EXPECT_EQ(World::Live(kListA, 26).size(), 0u);
}

TEST(AlderAttachedEffects, TheOwnerPartEndsOnceItsOwnerPassesState4) {
  World w;
  const uint32_t owner = Owner(200, 100);
  const uint32_t part = Linked(27, 2, owner, 2);
  // wr16 keeps the low 16 bits, so the offset is stored as a signed word: x is 200 - 10 = 190, and
  // +0x28 gives y as 100 + 6 = 106.
  wr16(part + 0x2a, uint32_t(-10));
  wr16(part + 0x28, 6);
  World::Frames(2);
  EXPECT_EQ(kit::Px(part), 190);
  EXPECT_EQ(kit::Py(part), 106);
  EXPECT_EQ(rd8(part + kObjVisible), 1u);
  wr8(owner + kObjState, 4);
  World::Frames(1);
  // State 4 does not end this part, unlike the kind 23 overlays; state 6 frees it within one
  // frame.
  EXPECT_NE(rd8(part + kObjActive), 0u);
  wr8(owner + kObjState, 6);
  World::Frames(1);
  EXPECT_EQ(rd8(part + kObjActive), 0u);
}

TEST(AlderAttachedEffects, ThrownDebrisBlinksByItsMaskAndTakesItsWayFromTheOwner) {
  struct Case {
    uint32_t way;
    int32_t velocity;
  };
  // Ways 8 and 200 must give the velocity of way 7, so an owner's byte that is too large is taken
  // as the last entry.
  for (const Case& c : {Case{0, 0x8000}, Case{3, 0x20000}, Case{7, -0x30000}, Case{8, -0x30000}, Case{200, -0x30000}}) {
    World w;
    const uint32_t owner = Owner(200, 200);
    wr8(owner + 0x60, c.way);
    cpu.a6 = owner;
    alder_spawn_a28_here();
    const uint32_t debris = cpu.a4;
    EXPECT_EQ(rd8(debris + kObjActive), 0x81u);
    World::Frames(1);
    EXPECT_EQ(int32_t(rd32(debris + 0x50)), c.velocity) << c.way;
  }
  World w;
  const uint32_t owner = Owner(200, 200);
  cpu.a6 = owner;
  alder_spawn_a28_here();
  const uint32_t debris = cpu.a4;
  World::Frames(1);
  for (int f = 0; f < 12; ++f) {
    World::Frames(1);
    // The counter has already moved on when Frames returns. The mask covers its wrap: a counter of
    // 0 gives frame 255, and 255 & 3 is 3, so the debris is shown. It is hidden in one frame out
    // of four.
    const uint32_t frame = (rd8(cpu.a5 + kPlayFrame) - 1) & 0xff;  // the frame it ran in
    EXPECT_EQ(rd8(debris + kObjVisible), (frame & 3) != 0 ? 1u : 0u) << f;
  }
  // Rises at 4 pixels a frame first.
  EXPECT_LT(kit::Py(debris), 200 - 25);
}

TEST(AlderAttachedEffects, TheShortOverlayLastsElevenFramesOnItsOwner) {
  World w;
  const uint32_t owner = Owner(200, 100);
  cpu.a6 = owner;
  alder_spawn_a29_linked();
  const uint32_t overlay = cpu.a4;
  wr16(overlay + 0x2a, uint32_t(-44));
  World::Frames(2);
  EXPECT_EQ(kit::Px(overlay), 156);
  EXPECT_EQ(rd8(overlay + kObjPriority), 60u);
  // Two frames have already run when this count starts.
  EXPECT_EQ(FramesUntilFreed(overlay, 40), 11);
}

}  // namespace
