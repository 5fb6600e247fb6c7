// ALDER's small effects (list A kinds 1, 2 and 15-20: trail sparks, box
// markers, bubbles and water jets, flashes, puffs, impacts, glows and
// sparks) at work-RAM level.
#include <set>

#include "titles/alder/tests/enemy_test_support.h"

namespace {

using enemytest::World;

// Spawns small effect and scenery objects into list A, runs the game a whole number of frames and
// reads their fields back from work RAM. Each case builds its own World, and the owners that
// effects follow are list C objects tied on by address or link before the effect first runs. An
// object's first frame is its set-up, so some tests run one frame before they override speeds or
// counters, and exact lifetimes depend on whether that frame is counted. Spawn routines called
// directly take the parent in cpu.a6 and leave the new object in cpu.a4.
int FramesUntilFreed(uint32_t obj, int limit) { return World::FramesUntilFreed(obj, limit); }

// ---- Kind 1: trail spark --------------------------------------------------------------------------

TEST(AlderSmallEffects, TheTrailSparkFollowsItsOwnerForNineteenFrames) {
  World w;
  const uint32_t owner = World::C(0, 0, 150, 120);
  const uint32_t spark = World::A(1, 0, 150, 120);
  // The spark keeps its owner's full 32-bit address here, unlike the markers below, which hold a
  // 16-bit link. It must be in place before the first frame.
  wr32(spark + 0x34, owner);
  World::Frames(1);
  std::vector<std::pair<int32_t, int32_t>> path;
  int frames = 0;
  while (rd8(spark + kObjActive) != 0 && frames < 30) {
    World::Frames(1);
    ++frames;
    // The offset is taken before the owner is moved, so both positions belong to the same frame.
    // The 19th frame frees the spark and records nothing, which is why 19 frames give 18 offsets.
    if (rd8(spark + kObjActive) != 0) path.push_back({kit::Px(spark) - kit::Px(owner), kit::Py(spark) - kit::Py(owner)});
    kit::Place(owner, kit::Px(owner) + 1, kit::Py(owner));  // the path stays relative to the owner
  }
  EXPECT_EQ(frames, 19);
  ASSERT_EQ(path.size(), 18u);
  EXPECT_EQ(path.front(), (std::pair<int32_t, int32_t>{56, 20}));
  EXPECT_EQ(path.back(), (std::pair<int32_t, int32_t>{74, 12}));  // step 4's (75, 11) comes in its last frame
  // Leaving the 32-pixel margin ends it in that frame.
  const uint32_t edge = World::A(1, 0, 0, 0);
  // With the first offset measured above, 56, the spark would stand near x 440 + 56 = 496, outside
  // the margin as soon as it starts to follow.
  const uint32_t far_owner = World::C(0, 0, 440, 120);
  wr32(edge + 0x34, far_owner);
  World::Frames(1);
  EXPECT_EQ(FramesUntilFreed(edge, 10), 1);
}

// ---- Kind 2: box markers --------------------------------------------------------------------------

uint32_t Boxed(int32_t x, int32_t y, uint32_t box_state) {
  // The four words are left offset, top offset, width and height. At (200, 100) the box runs from
  // 200 - 10 = 190 to 190 + 20 = 210 across, and from 94 to 106 down.
  const uint32_t obj = World::C(0, 0, x, y);
  wr8(obj + 0x3a, box_state);
  wr16(obj + 0x12, uint32_t(-10));
  wr16(obj + 0x14, uint32_t(-6));
  wr16(obj + 0x16, 20);
  wr16(obj + 0x18, 12);
  return obj;
}
// The marker is spawned at (0, 0) because it takes its position from the linked object. The
// sub-kind chooses both the corner and the source: 0-3 are the corners of the object's own box, 7
// is a lower right corner under the switch, and 8 and 11 are opposite corners of the table's box.
uint32_t Marker(uint32_t sub_kind, uint32_t obj) {
  const uint32_t m = World::A(2, sub_kind, 0, 0);
  wr16(m + kObjLink, alder_link_of(obj));
  return m;
}

TEST(AlderSmallEffects, MarkersSitAtTheCornersOfTheirObjectsBox) {
  World w;
  const uint32_t obj = Boxed(200, 100, 2);
  uint32_t m[4];
  for (uint32_t c = 0; c < 4; ++c) m[c] = Marker(c, obj);
  // One frame sets the markers up and the second places them.
  World::Frames(2);
  // Corners are numbered with bit 0 for right and bit 1 for bottom, so corner 2 is lower left.
  const std::pair<int32_t, int32_t> expected[4] = {{190, 94}, {210, 94}, {190, 106}, {210, 106}};
  const uint32_t palettes[4] = {64, 96, 0, 32};
  for (uint32_t c = 0; c < 4; ++c) {
    EXPECT_EQ((std::pair<int32_t, int32_t>{kit::Px(m[c]), kit::Py(m[c])}), expected[c]) << c;
    EXPECT_EQ(rd16(m[c] + kObjPalette), palettes[c]) << c;
    EXPECT_EQ(rd8(m[c] + kObjPriority), 63u);
  }
  // Box state 1: the markers stay where they are.
  wr8(obj + 0x3a, 1);
  // A marker that still followed would go to 300 - 10 = 290.
  kit::Place(obj, 300, 150);
  World::Frames(1);
  EXPECT_EQ(kit::Px(m[0]), 190);
  EXPECT_EQ(rd8(m[0] + kObjVisible), 1u);
  // A changed pick ends them.
  wr16(obj + 0x5a, 1);
  World::Frames(1);
  for (uint32_t c = 0; c < 4; ++c) EXPECT_EQ(rd8(m[c] + kObjActive), 0u);
}

TEST(AlderSmallEffects, SwitchedMarkersShowOnlyWhileTheSwitchIsOn) {
  World w;
  // Box state 0 shows that the switch alone is enough for sub-kind 7. The second marker belongs to
  // another object in state 2, to prove that turning the switch off ends only the switched kind.
  const uint32_t obj = Boxed(200, 100, 0);
  wr8(cpu.a5 + kDipA, 0x40);
  const uint32_t switched = Marker(7, obj), own = Marker(0, Boxed(150, 100, 2));
  World::Frames(1);
  EXPECT_EQ(rd8(switched + kObjVisible), 0u);
  World::Frames(1);
  EXPECT_EQ(rd8(switched + kObjVisible), 1u);
  EXPECT_EQ(kit::Px(switched), 210);
  EXPECT_EQ(kit::Py(switched), 106);
  wr8(cpu.a5 + kDipA, 0);
  World::Frames(1);
  EXPECT_EQ(rd8(switched + kObjActive), 0u);
  EXPECT_NE(rd8(own + kObjActive), 0u);
}

TEST(AlderSmallEffects, TableMarkersMirrorTheTablesBoxAndRefusePicksOutsideIt) {
  World w;
  // Box 3 of the program's box table, picked by pattern 5.
  const uint32_t numbers = Addr(alder_program_image) + image32(alder::kBoxNumberTable) - alder::kImageBase;
  const uint32_t boxes = Addr(alder_program_image) + image32(alder::kBoxTable) - alder::kImageBase;
  wr8(numbers + 5, 3);
  // Each box is 8 bytes, four big-endian words: x offset, width, y offset, height. Mirroring
  // subtracts them from the object's position, so the box spans 200 - 4 - 16 = 180 to 200 - 4 =
  // 196, where an unmirrored one would span 204 to 220.
  for (uint32_t i = 0; i < 4; ++i) wr16be(boxes + 3 * 8 + 2 * i, std::vector<uint32_t>{4, 16, 2, 10}[i]);
  // Valid box numbers end at the count less one, so this is the first one refused.
  wr8(numbers + 6, uint8_t(alder::kBoxCount));  // past the box table
  const uint32_t obj = Boxed(200, 100, 2);
  wr16(obj + 0x58, 5);
  wr16(obj + 0x5a, 5);
  const uint32_t c0 = Marker(8, obj), c3 = Marker(11, obj);
  World::Frames(2);
  EXPECT_EQ(kit::Px(c0), 200 - 4 - 16);
  EXPECT_EQ(kit::Py(c0), 100 - 2 - 10);
  EXPECT_EQ(kit::Px(c3), 196);
  EXPECT_EQ(kit::Py(c3), 98);
  EXPECT_EQ(rd16(c0 + kObjPalette), 68u);
  // Pick 6 leads to the box number past the table, while 0xffff is itself far out of range. Either
  // way the marker keeps its last position and stays alive.
  for (uint32_t pick : {6u, 0xffffu}) {
    wr16(obj + 0x58, pick);
    wr16(obj + 0x5a, pick);
    // The object moves so that a marker still following it would be seen at 280 instead of 180.
    kit::Place(obj, 300, 150);
    World::Frames(1);
    EXPECT_EQ(kit::Px(c0), 180) << pick;  // stays
    EXPECT_NE(rd8(c0 + kObjActive), 0u);
  }
  // Sub-kind 12 is one past the last table corner and is freed in its first frame.
  const uint32_t odd = Marker(12, obj);
  World::Frames(1);
  EXPECT_EQ(rd8(odd + kObjActive), 0u);
}

// ---- Kind 15: bubbles, jets and droplets ---------------------------------------------------------

TEST(AlderSmallEffects, ASmallBubbleAboveTheSurfaceGoesAtOnceWithoutItsPop) {
  World w;
  wr16(cpu.a5 + kSurfaceLine, 150);
  // Smaller y is higher, so 140 lies above the surface at 150 and 200 lies below it.
  const uint32_t above = World::A(15, 0, 200, 140), below = World::A(15, 0, 200, 200);
  World::Frames(1);
  EXPECT_EQ(rd8(above + kObjState), 6u);
  EXPECT_EQ(rd8(below + kObjState), 2u);
  World::Frames(1);
  EXPECT_EQ(rd8(above + kObjActive), 0u);
  // The big bubble knows no surface: 42 frames, then its pop of 5.
  const uint32_t big = World::A(15, 2, 200, 140);
  // No set-up frame was run beforehand, so the total of 49 counts from the spawn. The bubble sits
  // at 140, above the surface line, and still lives its full time.
  EXPECT_EQ(FramesUntilFreed(big, 100), 42 + 1 + 5 + 1);
}

// Bubbles of both sizes sway as they rise: now and then a new sideways step
// of -1, 0 or 1 a frame, as the random number chooses.
TEST(AlderSmallEffects, BubblesOfBothSizesSwayBothWays) {
  for (const uint32_t sub_kind : {0u, 2u}) {
    World w;
    std::set<int32_t> steps;
    // Six bubbles of 20 frames give 120 samples, enough for every step to turn up, and each bubble
    // is replaced well before its life ends. Comparing the whole set also rules out any larger
    // step.
    for (int i = 0; i < 6; ++i) {
      const uint32_t bubble = World::A(15, sub_kind, 200, 250);
      for (int f = 0; f < 20; ++f) {
        const int32_t x = kit::Px(bubble);
        World::Frames(1);
        steps.insert(kit::Px(bubble) - x);
      }
    }
    EXPECT_EQ(steps, (std::set<int32_t>{-1, 0, 1})) << sub_kind;
  }
}

TEST(AlderSmallEffects, AJetRisesItsCountBurstsIntoFourDropletsAndShowsItsBurstTwoFrames) {
  World w;
  const uint32_t jet = World::A(15, 6, 0, 0, 0x83);
  World::Frames(1);
  // The set-up puts the jet at y 288 whatever position it was spawned with.
  EXPECT_EQ(kit::Py(jet), 288);
  EXPECT_EQ(rd16(jet + kObjPalette), 22u);
  // The rise count and the speed are replaced after the set-up so that the path is known: 30
  // frames at 3 pixels is 90, from 288 up to 198.
  wr16(jet + 0x20, 30);
  wr16(jet + 0x28, 3);
  const int32_t x = kit::Px(jet);
  for (int f = 1; f <= 30; ++f) World::Frames(1);
  EXPECT_EQ(kit::Py(jet), 288 - 90);
  EXPECT_TRUE(World::Live(kListA, 15).size() == 1);
  World::Frames(1);  // the 31st frame: the count goes below 0
  std::vector<uint32_t> droplets;
  for (uint32_t o : World::Live(kListA, 15))
    if (o != jet) droplets.push_back(o);
  ASSERT_EQ(droplets.size(), 4u);
  std::vector<uint32_t> directions;
  for (uint32_t d : droplets) directions.push_back(rd8(d + kObjDirection));
  std::sort(directions.begin(), directions.end());
  // Directions run over 32 steps with 8 pointing right, so these are the four diagonals. They are
  // sorted because their order in the list does not matter here.
  EXPECT_EQ(directions, (std::vector<uint32_t>{4, 12, 20, 28}));
  for (uint32_t d : droplets) {
    // Droplets start 12 pixels to the side and 10 above or below the burst point, whose y is the
    // 198 reached above.
    const int32_t dx = kit::Px(d) - x, dy = kit::Py(d) - 198;
    EXPECT_EQ(std::abs(dx), 12);
    EXPECT_EQ(std::abs(dy), 10);
  }
  World::Frames(2);
  EXPECT_EQ(rd8(jet + kObjState), 4u);
  World::Frames(1);
  EXPECT_EQ(rd8(jet + kObjActive), 0u);
  // Droplets live 47 frames after their set-up.
  EXPECT_EQ(FramesUntilFreed(droplets[0], 100), 47 - 3 + 1);
}

TEST(AlderSmallEffects, TheGeneratorSendsJetsUntilItsObjectIsDestroyed) {
  World w;
  const uint32_t owner = World::C(0, 0, 200, 100);
  wr8(owner + kObjState, 2);
  const uint32_t generator = World::A(15, 4, 200, 100);
  wr16(generator + kObjLink, alder_link_of(owner));
  size_t jets = 0;
  enemytest::Arrivals arrivals;
  for (int f = 0; f < 300; ++f) {
    World::Frames(1);
    std::vector<uint32_t> now;
    for (uint32_t o : World::Live(kListA, 15))
      if (rd8(o + kObjSubKind) == 6) now.push_back(o);
    jets += arrivals.Of(now).size();
  }
  // Only a lower bound is checked, so the test does not depend on the exact gaps between jets.
  EXPECT_GE(jets, 3u);
  EXPECT_EQ(rd8(generator + kObjVisible), 0u);
  // State 4 marks the owner as destroyed, and the generator follows it into that state within one
  // frame.
  wr8(owner + kObjState, 4);
  World::Frames(1);
  EXPECT_EQ(rd8(generator + kObjState), 4u);
}

// ---- Kinds 16-20 ----------------------------------------------------------------------------------

TEST(AlderSmallEffects, FlashesSparksAndPuffsLiveTheirCounts) {
  struct Case {
    uint32_t kind, sub_kind;
    int freed;  // frames after the set-up frame
  };
  for (const Case& c : {Case{16, 0, 33}, Case{16, 1, 41}, Case{17, 0, 33}, Case{18, 0, 16}, Case{20, 0, 61}}) {
    World w;
    const uint32_t obj = World::A(c.kind, c.sub_kind, 200, 100);
    wr8(obj + kObjDirection, 8);
    kit::SetTable(obj, alder_step_table32(0x100));
    World::Frames(1);
    // Kind 20 is exempt because it is shown in only one frame of four and may be dark in this one.
    EXPECT_EQ(rd8(obj + kObjVisible) != 0 || c.kind == 20, true) << c.kind;
    EXPECT_EQ(FramesUntilFreed(obj, 100), c.freed) << c.kind << ":" << c.sub_kind;
  }
  // The flying spark moves along its direction.
  World w;
  const uint32_t spark = World::A(16, 1, 200, 100);
  wr8(spark + kObjDirection, 8);
  // One set-up frame and ten of flight. No step table is given here, so the speed is the spark's
  // own, more than 2 pixels a frame, and direction 8 leaves y unchanged.
  World::Frames(11);
  EXPECT_GT(kit::Px(spark), 220);
  EXPECT_EQ(kit::Py(spark), 100);
}

TEST(AlderSmallEffects, TheImpactSoundsByItsOwner) {
  for (const auto& [owner, code] : {std::pair{0u, 44u}, std::pair{1u, 164u}}) {
    World w;
    enemytest::HearSounds();
    // The impact copies its owner from the object in a6, and that owner decides which of the two
    // sound codes is queued.
    cpu.a6 = World::C(0, 0, 256, 100);
    wr8(cpu.a6 + kObjOwner, owner);
    alder_spawn_a18_owned();
    ASSERT_NE(cpu.result, 0);
    EXPECT_EQ(rd8(cpu.a4 + kObjOwner), owner);
    World::Frames(1);
    EXPECT_EQ(enemytest::Heard(), std::vector<uint32_t>{code});
    // The pan is masked out so that only the fixed bits of the request are compared.
    EXPECT_EQ(aldertest::Queued(0).d2 & ~0xff00u, 0x40004u);  // the pan in bits 8-15
    EXPECT_EQ(aldertest::Queued(0).d3, 0x30u);
  }
}

TEST(AlderSmallEffects, TheGlowFollowsItsObjectAndEndsTheFrameAfterIt) {
  World w;
  const uint32_t obj = World::C(0, 0, 200, 100);
  cpu.a6 = obj;
  alder_spawn_a19_linked();
  const uint32_t glow = cpu.a4;
  // The offset from the object is stored y first: 0x28 holds -4 and 0x2a holds 3, which gives
  // (203, 96).
  wr16(glow + 0x2a, 3);
  wr16(glow + 0x28, uint32_t(-4));
  World::Frames(2);
  EXPECT_EQ(kit::Px(glow), 203);
  EXPECT_EQ(kit::Py(glow), 96);
  kit::Place(obj, 210, 110);
  // The object moves and ends in the same frame. The glow must still follow to 210 + 3 = 213 while
  // taking over state 6, and is freed only in the next frame.
  wr8(obj + kObjState, 6);
  World::Frames(1);
  EXPECT_EQ(kit::Px(glow), 213);
  EXPECT_EQ(rd8(glow + kObjState), 6u);
  World::Frames(1);
  EXPECT_EQ(rd8(glow + kObjActive), 0u);
}

TEST(AlderSmallEffects, AThrownSparkRisesSlowsAndFallsShownOneFrameInFour) {
  World w;
  const uint32_t spark = World::A(20, 1, 200, 150);
  World::Frames(1);
  // 0x28 is the upward speed, 0x2c what it loses each frame and 0x2e the sideways drift. The loss
  // comes before the move: 128 - 15 * 8 = 8 in frame 15, 0 in frame 16 and -8 in frame 17, the
  // first frame downward.
  wr16(spark + 0x28, 128);
  wr16(spark + 0x2c, 8);
  wr16(spark + 0x2e, 0);
  // The full 32-bit y is compared because the slow steps near the top are fractions of a pixel.
  int32_t y = int32_t(rd32(spark + kObjY)), turned = -1;
  for (int f = 1; f <= 20; ++f) {
    World::Frames(1);
    // The counter has already moved on when the frame returns, so one is taken off to get the
    // number the spark saw. The mask covers the byte's wrap from 0 back to 255.
    const uint32_t frame = (rd8(cpu.a5 + kPlayFrame) - 1) & 0xff;
    EXPECT_EQ(rd8(spark + kObjVisible), (frame & 3) == 0 ? 1u : 0u);
    const int32_t now = int32_t(rd32(spark + kObjY));
    if (turned < 0 && now > y) turned = f;
    y = now;
  }
  EXPECT_EQ(turned, 17);  // 16 frames of rising and standing, then down
}

}  // namespace

// ---- Kinds 33 and 43: stage scenery ----------------------------------------------------------------

namespace {

void StagePosition(uint32_t position) { wr16(cpu.a5 + kStageProgress, position); }
// The scroll is in 16.16 fixed point: 0x10000 is one pixel a frame, and a positive value carries
// scenery to the left.
void ScrollX(int32_t per_frame) { wr32(cpu.a5 + kDeltaX2, uint32_t(per_frame)); }

}  // namespace

TEST(AlderSmallEffects, SceneOneSceneryFollowsTwiceThenWaitsThenFollowsOnce) {
  World w;
  alder_scroll_frozen = 0;
  const uint32_t scenery = World::A(33, 0, 0, 0);
  ScrollX(0x10000);
  World::Frames(1);
  EXPECT_EQ(kit::Px(scenery), 54);  // placed at 56, then twice the scroll
  EXPECT_EQ(rd8(scenery + kObjVisible), 2u);
  EXPECT_EQ(rd8(scenery + kObjPriority), 62u);
  World::Frames(3);
  // Three more frames at twice the scroll: 54 - 3 * 2 = 48.
  EXPECT_EQ(kit::Px(scenery), 48);
  // From 512 to 1919 it stays where it is while the stage scrolls past.
  StagePosition(512);
  World::Frames(5);
  EXPECT_EQ(kit::Px(scenery), 48);
  // 1919 is the last position of the wait and 1920 the first of the next leg, so both sides of the
  // limit are tested.
  StagePosition(1919);
  World::Frames(5);
  EXPECT_EQ(kit::Px(scenery), 48);
  StagePosition(1920);
  World::Frames(2);
  EXPECT_EQ(kit::Px(scenery), 768 - 2);  // placed at 768, then once the scroll in each frame
  StagePosition(3784);
  World::Frames(2);
  EXPECT_EQ(rd8(scenery + kObjActive), 0u);
  ScrollX(0);
}

TEST(AlderSmallEffects, ASceneChangeFreesTheSceneryInItsNextStep) {
  for (uint32_t scene : {1u, 2u, 3u, 4u, 5u, 6u, 7u}) {
    World w;
    wr16(cpu.a5 + kScene, scene);
    const uint32_t scenery = World::A(33, 0, 0, 0);
    World::Frames(3);
    EXPECT_NE(rd8(scenery + kObjActive), 0u) << scene;
    // Scene 7 wraps to 1 so that the new scene is also a valid one. The object must end because
    // the scene changed, not because it left the range.
    wr16(cpu.a5 + kScene, scene == 7 ? 1 : scene + 1);
    World::Frames(2);
    EXPECT_EQ(rd8(scenery + kObjActive), 0u) << scene;
    EXPECT_EQ(rd16(scenery + kTimer), 0u) << scene;
  }
  // Outside scenes 1-7 nothing starts and the object stays.
  World w;
  wr16(cpu.a5 + kScene, 9);
  const uint32_t idle = World::A(33, 0, 10, 20);
  World::Frames(5);
  EXPECT_NE(rd8(idle + kObjActive), 0u);
  EXPECT_EQ(kit::Px(idle), 10);
  // Kind 43 runs scene 2's chain whatever the scene, and ends when the
  // scene is not 2.
  wr16(cpu.a5 + kScene, 2);
  const uint32_t piece = World::A(43, 0, 0, 0);
  World::Frames(2);
  EXPECT_EQ(kit::Px(piece), 56);
  wr16(cpu.a5 + kScene, 3);
  World::Frames(1);
  EXPECT_EQ(rd8(piece + kObjActive), 0u);
}

TEST(AlderSmallEffects, SceneThreeScenerySlidesLeftWrappingUntilThePositionPasses) {
  World w;
  alder_scroll_frozen = 0;
  wr16(cpu.a5 + kScene, 3);
  const uint32_t scenery = World::A(33, 0, 0, 0);
  World::Frames(1);
  // Until the stage reaches 1280 the scenery is parked off the left side.
  EXPECT_EQ(kit::Px(scenery), -328);
  StagePosition(1280);
  World::Frames(1);
  EXPECT_EQ(kit::Px(scenery), 264);
  EXPECT_EQ(kit::Py(scenery), 136);
  wr16(cpu.a5 + kPosY2, 3200);
  World::Frames(2);
  EXPECT_EQ(kit::Px(scenery), 261);
  EXPECT_EQ(rd8(scenery + kObjPriority), 0u);
  kit::SetPx(scenery, -1790);
  World::Frames(1);
  // The slide is 3 pixels a frame, so -1790 becomes -1793, and adding the wrap width of 1792 gives
  // -1. Adding the width instead of setting a fixed x keeps the part of the step beyond the edge.
  EXPECT_EQ(kit::Px(scenery), -1793 + 1792);
  StagePosition(3584);
  World::Frames(2);
  EXPECT_EQ(rd8(scenery + kObjActive), 0u);
}

// ---- Kinds 8-11: scene 3's set piece and the floating targets ------------------------------------------

TEST(AlderSmallEffects, TheSetPieceLinesUpItsPiecesAndSendsAParticleEveryEightFrames) {
  World w;
  wr16(cpu.a5 + kScene, 3);
  const uint32_t controller = World::A(8, 0, 0, 0);
  World::Frames(1);
  std::vector<uint32_t> pieces;
  for (uint32_t o : World::Live(kListA, 8))
    if (o != controller) pieces.push_back(o);
  ASSERT_EQ(pieces.size(), 5u);
  std::vector<int32_t> ys;
  for (uint32_t p : pieces) ys.push_back(kit::Py(p));
  std::sort(ys.begin(), ys.end());
  EXPECT_EQ(ys, (std::vector<int32_t>{256, 320, 384, 448, 512}));
  EXPECT_EQ(kit::Py(controller), 248);
  // Particles: the first 8 frames after the set-up, then one every 8,
  // their x along the table; the table starts again every 128 frames.
  std::vector<int> frames;
  int32_t first_x = 0;
  for (int f = 1; f <= 136; ++f) {
    // The byte at 0x20 is the controller's place in the x table and changes with each particle
    // sent. Watching it dates every send without having to follow the particles.
    const uint32_t at = rd8(controller + 0x20);
    World::Frames(1);
    if (rd8(controller + 0x20) == at) continue;
    frames.push_back(f);
    if (frames.size() == 1) {
      for (uint32_t o : World::Live(kListA, 8))
        if (rd8(o + kObjSubKind) == 3) first_x = kit::Px(o);
    }
  }
  ASSERT_EQ(frames.size(), 17u);
  EXPECT_EQ(frames[0], 8);
  EXPECT_EQ(frames[1], 16);
  EXPECT_EQ(frames[16], 136);
  EXPECT_EQ(first_x, 80);
  // Each send moves the place on by 2. Frame 128, the 16th send, starts again from the first entry
  // and leaves 2, and frame 136 makes it 4.
  EXPECT_EQ(rd8(controller + 0x20), 4u);  // frame 128 took the table's first x again
  // A piece that leaves scene 3 goes at once and still counts.
  wr16(cpu.a5 + kScene, 4);
  World::Frames(3);
  // 0x50 counts the pieces that are done. All five must be counted before the controller goes to
  // state 4.
  EXPECT_EQ(rd8(controller + 0x50), 5u);
  EXPECT_EQ(rd8(controller + kObjState), 4u);
  // The word is set beforehand so that finding 0 at the end proves the controller clears it.
  wr16(cpu.a5 + 0xa218, 1);
  World::Frames(182);
  EXPECT_EQ(rd8(controller + kObjActive), 0u);
  EXPECT_EQ(rd16(cpu.a5 + 0xa218), 0u);
}

TEST(AlderSmallEffects, FloatingTargetsFlyTheirLegsAndScoreAHundredWhenShot) {
  World w;
  // Shootable: its spawner gives it an active byte with the hit bit.
  const uint32_t target = World::A(11, 0, 300, 60, 0x81);
  World::Frames(1);
  EXPECT_EQ(World::Hp(target), 100);
  World::Frames(60);  // 60 frames at 1/2 pixel to the left
  EXPECT_EQ(kit::Px(target), 270);
  EXPECT_EQ(rd8(target + kObjSubState), 2u);
  World::Frames(120);
  EXPECT_EQ(kit::Px(target), 270);
  EXPECT_EQ(rd8(target + kObjSubState), 4u);
  World::Frames(16);
  // The third leg starts slowly, with a single pixel in 16 frames.
  EXPECT_EQ(kit::Px(target), 269);
  // Shot down: 100 points to the shooter, an explosion 8 pixels higher.
  World::Shot(kit::Px(target), kit::Py(target), 200, 1);
  World::Frames(1);
  World::ClearShots();
  EXPECT_EQ(rd8(target + kObjState), 4u);
  World::Frames(1);
  // Scores are held in decimal digits, so 0x100 reads as 100 points.
  EXPECT_EQ(World::Score(1), 0x100u);
  EXPECT_EQ(kit::Py(target), 52);
  EXPECT_EQ(World::FramesUntil([&] { return rd8(target + kObjActive) == 0; }, 100), 50);
  // In scene 3 they fly their fast leg.
  wr16(cpu.a5 + kScene, 3);
  const uint32_t fast = World::A(9, 0, 300, 60);
  // The fast leg covers 60 pixels in 11 frames, set-up included, where the normal first leg took
  // 60 frames for 30.
  World::Frames(11);
  EXPECT_EQ(rd8(fast + kObjSubState), 18u);
  EXPECT_EQ(kit::Px(fast), 300 - 60);
}
