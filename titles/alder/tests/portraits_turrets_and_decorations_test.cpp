// ALDER's portrait panels, short effects, weak-point overlays, mounted
// turrets, stage decorations and attached scenery (list A), at work-RAM
// level.
#include "titles/alder/objects/list_b_services.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/tests/enemy_test_support.h"

namespace {

using enemytest::World;

int32_t X(uint32_t obj) { return kit::Px(obj); }
int32_t Y(uint32_t obj) { return kit::Py(obj); }
uint32_t Live(uint32_t obj) { return rd8(obj + kObjActive); }
uint32_t LinkTo(uint32_t obj) { return alder_link_of(obj); }
// The slot counts as free once its active byte reads zero. An object that takes the slot in the
// same frame would keep it reading live, so use this only where nothing else is spawned into it.
int FramesUntilFreed(uint32_t obj, int limit) {
  return World::FramesUntil([&] { return Live(obj) == 0; }, limit);
}

// ---- Kind 30: portrait panels ----------------------------------------------------------------------

TEST(AlderPortraitPanel, InScene9ItIgnoresItsLinkAndEndsAfter400Frames) {
  World w;
  wr16(cpu.a5 + kScene, 9);
  const uint32_t watched = World::A(0, 0, 0, 0);
  // In scene 1 this same value at 0x3c ends a linked panel, so a full 400-frame run here shows
  // that the link is not looked at.
  wr8(watched + 0x3c, 0xf0);
  const uint32_t panel = World::A(30, 0, 72, 184);
  wr16(panel + kObjLink, LinkTo(watched));
  // 402 frames in all: the 400 of the run with one frame before and one after. The limit of 500
  // leaves room for a late end to show as a wrong count.
  EXPECT_EQ(FramesUntilFreed(panel, 500), 1 + 400 + 1);
}

TEST(AlderPortraitPanel, WithoutALinkItKeepsAnimating) {
  World w;
  const uint32_t panel = World::A(30, 0, 72, 184);
  // Five times the 400 frames after which the scene 9 panel ends, so a hidden time limit of that
  // kind would show.
  World::Frames(2000);
  EXPECT_EQ(Live(panel), 1u);
}

TEST(AlderPortraitPanel, EndsWhenTheWatchedObjectEndsItsPresentation) {
  struct Case {
    uint32_t sub_kind, scene, phase;
    int frames;       // from the watched phase to the panel's free
    bool decoration;  // a kind-63 portrait follows
  };
  // The sub-kind picks the way a panel ends in scene 1, while the last row has the sub-kind of the
  // second and differs by its scene and phase.
  const Case cases[] = {
      {6, 1, 0xf0, 21, false},  // its own end script for 20 frames
      {0, 1, 0xf0, 2, false},   // the end shows for one frame
      {4, 1, 0xf0, 1, false},   // freed at once
      {0, 7, 0xff, 22, true},   // scene 7: a voice and the next portrait (in two parts)
  };
  for (const Case& c : cases) {
    World w;
    wr16(cpu.a5 + kScene, c.scene);
    const uint32_t watched = World::A(0, 0, 0, 0);
    const uint32_t panel = World::A(30, c.sub_kind, 72, 184);
    wr16(panel + kObjLink, LinkTo(watched));
    // The watched object's phase is still untouched, so the panel must live through these frames.
    // The count below then starts from the phase write alone.
    World::Frames(30);
    EXPECT_EQ(Live(panel), 1u) << c.sub_kind;
    wr8(watched + 0x3c, c.phase);
    // (Its slot may be taken again at once.)
    EXPECT_EQ(World::FramesUntil([&] { return Live(panel) == 0 || rd8(panel + kObjKind) != 30; }, 100), c.frames)
        << c.sub_kind;
    const std::vector<uint32_t> next = World::Live(kListA, 63);
    EXPECT_EQ(next.size(), c.decoration ? 2u : 0u) << c.sub_kind;
    // The portrait that follows takes over the panel's link, so it still resolves to the watched
    // object. Only the scene 7 row gets here.
    if (!next.empty()) {
      EXPECT_EQ(X(next[0]), 48);
      EXPECT_EQ(alder_link_resolve(rd16(next[0] + kObjLink)), watched);
    }
  }
}

// ---- Kinds 32, 35 and 39 -----------------------------------------------------------------------------

TEST(AlderShortEffects, APuffOfSixFramesIsFreedInItsEighthFrame) {
  World w;
  const uint32_t puff = World::A(32, 0, 100, 100, 2);
  EXPECT_EQ(FramesUntilFreed(puff, 20), 8);
}

// The wait covers at least 21 frames, and the movement starts within the next four. The sprite
// leaves state 2 for state 4 near y 96, which the test allows up to 100, and is freed 30 frames
// later.
TEST(AlderShortEffects, ARisingSpriteWaitsThenSwaysUpUntilY96) {
  World w;
  const uint32_t riser = World::A(35, 0, 250, 200);
  World::Frames(21);
  EXPECT_EQ(Y(riser), 200);
  World::Frames(4);
  EXPECT_LT(Y(riser), 200);
  EXPECT_LT(X(riser), 250);  // direction 20: up and left
  World::FramesUntil([&] { return rd8(riser + kObjState) == 4; }, 400);
  EXPECT_LE(Y(riser), 100);
  EXPECT_EQ(FramesUntilFreed(riser, 40), 30);
  // Created above the line it leaves state 2 in its first frame there.
  const uint32_t high = World::A(35, 1, 250, 90);
  World::Frames(2);
  EXPECT_EQ(rd8(high + kObjState), 4u);
}

// An overlay with two links: the first enemy gives it its position and its end, the second object
// (the core) gives the damage threshold, an eighth of its hit points. Each test starts after two
// frames, with position and threshold already taken.
class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    enemy_ = World::C(0, 0, 200, 100);
    core_ = World::C(0, 0, 210, 100);
    wr16(enemy_ + kObjHitPoints, 3000);
    wr16(core_ + kObjHitPoints, 800);  // threshold 100
    overlay_ = World::A(39, 1, 0, 0, 0x81);
    wr8(overlay_ + kObjVisible, 1);  // the hit checks pass over hidden objects
    wr16(overlay_ + kObjLink, LinkTo(enemy_));
    wr16(overlay_ + 0x34, LinkTo(core_));
    // 0x2a is the x offset and 0x28 the y offset from the first link: 200 + 8 = 208 and 100 + 4 =
    // 104, the point Hit() shoots at.
    wr16(overlay_ + 0x2a, 8);
    wr16(overlay_ + 0x28, 4);
    World::Frames(2);
  }
  // The shot stays for a single frame and is then cleared. Left in place it could hit again in
  // later frames and disturb the flash that the tests time.
  void Hit() {
    World::Shot(208, 104, 10);
    World::Frames(1);
    World::ClearShots();
  }
  // As a member it is built before SetUp spawns anything and lives until the test body is done.
  World w_;
  uint32_t enemy_ = 0, core_ = 0, overlay_ = 0;
};

TEST_F(Overlay, FlashesWhileItsEnemyIsStrong) {
  EXPECT_EQ(X(overlay_), 208);
  EXPECT_EQ(rd16(overlay_ + 0x64), 100u);
  Hit();
  EXPECT_EQ(rd8(overlay_ + kObjSubState), 2u);
  EXPECT_EQ(rd8(overlay_ + kObjSubKind), 1u);
  World::Frames(72);
  EXPECT_EQ(rd8(overlay_ + kObjSubState), 0u);
  EXPECT_EQ(rd16(overlay_ + kObjHitPoints), 3840u);
}

// The same single hit as in the flash test, but with the enemy at 2000 hit points instead of 3000:
// the sub-kind goes from 1 to 5 and stays in sub-state 4. State 4 of the enemy then frees the
// overlay in the next frame.
TEST_F(Overlay, TurnsDamagedWhenItsEnemyIsWornDown) {
  wr16(enemy_ + kObjHitPoints, 2000);
  Hit();
  EXPECT_EQ(rd8(overlay_ + kObjSubKind), 5u);
  EXPECT_EQ(rd8(overlay_ + kObjSubState), 4u);
  wr8(enemy_ + kObjState, 4);
  World::Frames(1);
  EXPECT_EQ(Live(overlay_), 0u);
}

// Without a second link, the enemy's own hit points set the threshold.
TEST_F(Overlay, WithoutASecondLinkItUsesTheFirst) {
  const uint32_t lone = World::A(39, 1, 0, 0, 0x81);
  wr16(lone + kObjLink, LinkTo(enemy_));
  wr16(lone + 0x34, 0);
  World::Frames(2);
  EXPECT_EQ(Live(lone), 0x81u);
  // 3000 / 8 = 375, the same eighth that makes 100 from the core's 800.
  EXPECT_EQ(rd16(lone + 0x64), 3000u / 8);
}

// ---- Kind 57: mounted turrets ---------------------------------------------------------------------

class Turret : public ::testing::Test {
 protected:
  // The owner must stand ready in state 2 with its mount bits set before the turret is linked to
  // it. With both offsets zero the turret sits exactly on its owner at (250, 120), where the tests
  // aim their shots.
  void SetUp() override {
    owner_ = World::Spawn(alder_obj_alloc_b, 11, 0, 250, 120, 0x81);
    wr8(owner_ + kObjVisible, 1);
    wr8(owner_ + kObjState, 2);
    // One bit for each of four mounts. Clearing the bit of value 4 ends this turret, so all four
    // start set.
    wr8(owner_ + 0x58, 15);
    turret_ = World::A(57, 0, 250, 120, 0x81);
    wr8(turret_ + 0x3b, 8);
    wr16(turret_ + kObjLink, LinkTo(owner_));
    wr16(turret_ + 0x60, 0);
    wr16(turret_ + 0x62, 0);
    World::Frames(513);
    // The budget is a global that outlives the fixture, so it is zeroed here and again in
    // TearDown. A test that wants shots sets it itself.
    alder_b15_budget = 0;
  }
  void TearDown() override { alder_b15_budget = 0; }
  World w_;
  uint32_t owner_ = 0, turret_ = 0;
};

TEST_F(Turret, AShotDownTurretGives500) {
  EXPECT_EQ(rd8(turret_ + kObjState), 2u);
  EXPECT_EQ(rd16(turret_ + kObjHitPoints), 560u);  // both players, level 0
  // The points are expected for the player named in the owner's record, here player 2, and not in
  // the turret's.
  wr8(owner_ + kObjOwner, 1);
  // 600 points of damage exceed the turret's 560, so one frame's hit is enough. The score is
  // checked a frame later than state 4, and 0x500 is 500 in decimal digits.
  World::Shot(250, 120, 600);
  World::Frames(1);
  World::ClearShots();
  EXPECT_EQ(rd8(turret_ + kObjState), 4u);
  World::Frames(1);
  EXPECT_EQ(World::Score(1), 0x500u);
  EXPECT_EQ(FramesUntilFreed(turret_, 60), 50);
}

TEST_F(Turret, ABitClearedByItsOwnerEndsItWithoutPoints) {
  // 15 & ~4 leaves 11. The turret reaches the same state 4 as one shot down, but neither score
  // moves.
  wr8(owner_ + 0x58, 15 & ~4);
  World::Frames(2);
  EXPECT_EQ(rd8(turret_ + kObjState), 4u);
  EXPECT_EQ(World::Score(0) + World::Score(1), 0u);
}

TEST_F(Turret, AimsOneStepAtATimeWithinItsArc) {
  // Player 1 out: it aims at player 2 (even when player 2 is out too).
  wr8(kit::Record(0), 4);
  wr8(kit::Record(1), 4);
  World::Player(1, 250, 40);
  // Written again after Player() so that player 2 counts as out whatever that call left in the
  // record.
  wr8(kit::Record(1), 4);
  World::Frames(150);
  // The target at (250, 40) is straight above the turret at (250, 120), so direction 16 is up.
  EXPECT_EQ(rd8(turret_ + kObjDirection), 16u);
  // A target below the horizon holds it at its arc's end.
  World::Player(0, 400, 200);
  World::Frames(200);
  // Player 1 is now to the right and below. The turret turns from 16 down to 8 and stops there,
  // though the target lies further round.
  EXPECT_EQ(rd8(turret_ + kObjDirection), 8u);
}

TEST_F(Turret, FiresCountedShotsWhileTheReturnCounterRuns) {
  World::Player(0, 400, 60);
  // Both players stand on one spot, so the aim is the same whichever of them the turret picks.
  World::Player(1, 400, 60);
  alder_b15_budget = 8;
  std::vector<uint32_t> shots;
  // Stops in the first frame that has a shot, so that the shot's direction can be compared before
  // the turret turns on.
  for (int i = 0; i < 300 && shots.empty(); ++i) {
    World::Frames(1);
    shots = World::Live(kListD, 24);
  }
  // An assertion that ends the test, because the lines below read shots[0].
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(rd8(shots[0] + kObjPriority), 48u);
  EXPECT_EQ(rd8(shots[0] + kObjDirection), rd8(turret_ + kObjDirection));
}

// When its owner changes its look, a turret takes its offsets again from
// the owner's offset table, whose words are the picture data's (high byte
// first), and keeps its mount.
TEST_F(Turret, ALookChangeReadsItsOffsetsFromTheOwnersTable) {
  struct Case {
    int16_t dx, dy;
  };
  // Static, because the owner's record keeps its address beyond this block.
  static uint8_t table[16];
  for (const Case c : {Case{16, -32}, Case{-40, 8}, Case{100, -100}}) {
    // All four 4-byte entries get the same pair, so the result does not hang on which entry the
    // turret reads. A dy of -32 is stored as 0xffe0, and sx16 turns it back into -32.
    for (uint32_t slot = 0; slot < 16; slot += 4) {
      wr16be(Addr(table) + slot, uint32_t(c.dx));
      wr16be(Addr(table) + slot + 2, uint32_t(c.dy));
    }
    // The table's 32-bit address goes in as two halves, the low one at 0x66 and the high one at
    // 0x68.
    wr16(owner_ + 0x66, Addr(table) & 0xffff);
    wr16(owner_ + 0x68, Addr(table) >> 16);
    // Flipping bit 0 makes every pass a change of look, whatever the last one left. The new
    // offsets are there after one frame, and the turret stands at them after the second.
    wr8(owner_ + 0x50, rd8(owner_ + 0x50) ^ 1);
    World::Frames(1);
    EXPECT_EQ(sx16(rd16(turret_ + 0x60)), c.dx);
    EXPECT_EQ(sx16(rd16(turret_ + 0x62)), c.dy);
    World::Frames(1);
    EXPECT_EQ(kit::Px(turret_), kit::Px(owner_) + c.dx);
    EXPECT_EQ(kit::Py(turret_), kit::Py(owner_) + c.dy);
  }
}

TEST(AlderProp, TakesItsHitLookAfter200Points) {
  World w;
  const uint32_t prop = World::A(59, 0, 250, 120, 0x81);
  World::Frames(1);
  // The shot is left in place and hits once a frame: 150 is still under 200, the second 150 makes
  // 300 and brings the hit look. A third hit would have left 29550 instead of 29700.
  World::Shot(250, 120, 150);
  World::Frames(1);
  EXPECT_EQ(rd8(prop + kObjSubState), 0u);
  World::Frames(1);
  EXPECT_EQ(rd8(prop + kObjSubState), 2u);
  World::Frames(1);
  EXPECT_EQ(rd16(prop + kObjHitPoints), 29700u);  // no more hit tests
  World::ClearShots();
}

// ---- Kind 63: stage decorations --------------------------------------------------------------------

TEST(AlderDecorations, TheClimberTakesItsFollowersAtCount440) {
  World w;
  const uint32_t climber = World::A(63, 8, 300, 112);
  wr16(climber + 0x20, 540);
  World::Frames(1 + 540);
  EXPECT_EQ(rd8(climber + kObjSubState), 2u);
  // Four counts the climber itself, which is also of kind 63, so three followers have come.
  EXPECT_EQ(World::FramesUntil([] { return World::Live(kListA, 63).size() == 4; }, 300), 200);
  EXPECT_EQ(rd16(climber + 0x20), 440u);
  EXPECT_EQ(rd8(climber + kObjSubState), 4u);
  const int32_t y = Y(climber);
  World::Frames(10);
  EXPECT_EQ(Y(climber), y - 10);
  // Its late followers show 40 frames after their set-up.
  for (uint32_t f : World::Live(kListA, 63)) {
    if (rd8(f + kObjSubKind) == 12) {
      EXPECT_EQ(rd8(f + kObjVisible), 0u);
    }
  }
  World::Frames(40);
  // The 10 frames of climbing and these 40 make 50 since the followers appeared.
  for (uint32_t f : World::Live(kListA, 63)) EXPECT_EQ(rd8(f + kObjVisible), 1u) << int(rd8(f + kObjSubKind));
}

TEST(AlderDecorations, TheEndingsStructureDescendsDriftsHidesAndLeaves) {
  World w;
  const uint32_t structure = World::A(63, 14, 264, 8);
  // The structure is linked to the scene record and takes its cue from the sub-state there, which
  // the test writes by hand below.
  wr16(structure + kObjLink, alder_short_address(kSceneRecord));
  World::Frames(1);
  EXPECT_EQ(World::Live(kListA, 63).size(), 4u);
  EXPECT_EQ(World::Live(kListA, 60).size(), 1u);
  EXPECT_EQ(World::Live(kListA, 70).size(), 1u);
  // One pixel a frame until it passes y 64.
  EXPECT_EQ(World::FramesUntil([&] { return rd8(structure + kObjSubState) == 2; }, 100), 57);
  // 8 + 57 = 65, the first y past 64, so the set-up frame did not move it.
  EXPECT_EQ(Y(structure), 65);
  World::Frames(5);
  wr8(cpu.a5 + kSceneRecord + kSceneSubState, 10);
  World::Frames(1);
  EXPECT_EQ(World::Live(kListA, 60).size(), 2u);  // the emblem
  EXPECT_EQ(World::FramesUntil([&] { return rd8(structure + kObjSubState) == 6; }, 100), 64);
  EXPECT_EQ(rd8(structure + kObjVisible), 0u);
  EXPECT_EQ(World::FramesUntil([&] { return rd8(structure + kObjVisible) == 1; }, 200), 100);
  // It speeds off to the right; the flow sees it in state 4 or more before
  // it goes.
  EXPECT_GT(World::FramesUntil([&] { return rd8(structure + kObjState) >= 4; }, 600), 0);
  EXPECT_EQ(Live(structure), 1u);
}

// ---- Kinds 68-73 ---------------------------------------------------------------------------------------

TEST(AlderAttached, TheWreckShowsThenFlickersFor99Frames) {
  World w;
  // The spawn call takes the spawning object in a6 and leaves the new one in a4. Read a4 at once,
  // since later calls share the same registers.
  cpu.a6 = World::C(0, 0, 200, 100);
  alder_spawn_a72_here();
  const uint32_t wreck = cpu.a4;
  World::Frames(1 + 30);
  EXPECT_EQ(rd8(wreck + kObjSubState), 2u);
  std::vector<int> dark;
  for (int frame = 1; frame <= 99; ++frame) {
    World::Frames(1);
    if (rd8(wreck + kObjVisible) == 0) dark.push_back(frame);
  }
  EXPECT_EQ(rd8(wreck + kObjState), 6u);
  EXPECT_EQ(rd8(wreck + 0x50), 0u);
  // Dark one frame in 8, then one in 4, then every other frame.
  EXPECT_EQ(std::count_if(dark.begin(), dark.end(), [](int f) { return f <= 32; }), 4);
  EXPECT_EQ(std::count_if(dark.begin(), dark.end(), [](int f) { return f > 33 && f <= 65; }), 8);
  // The three counts span 32, 32 and 33 frames: 32 / 8 = 4, 32 / 4 = 8, and every other one of 33
  // is 16 or 17, hence the looser check. Frames 33 and 66, where the rhythm changes, are left out.
  EXPECT_GE(std::count_if(dark.begin(), dark.end(), [](int f) { return f > 66; }), 16);
  World::Frames(1);
  EXPECT_EQ(Live(wreck), 0u);
}

TEST(AlderAttached, AFlashStaysWhereItsLeaderWasRemoved) {
  World w;
  const uint32_t leader = World::C(0, 0, 200, 100);
  cpu.a6 = leader;
  alder_spawn_a73_here();
  const uint32_t flash = cpu.a4;
  World::Frames(5);
  kit::Place(leader, 220, 110);
  // State 6 marks the leader as removed. The flash still takes the leader's place in this frame,
  // 220, and ignores the later move to 300.
  wr8(leader + kObjState, 6);
  World::Frames(1);
  EXPECT_EQ(X(flash), 220);
  kit::Place(leader, 300, 150);
  World::Frames(10);
  EXPECT_EQ(X(flash), 220);
  // 5 + 1 + 10 = 16 frames have already run, so 36 remain of 52 in all.
  EXPECT_EQ(FramesUntilFreed(flash, 60), 50 - 16 + 2);
}

TEST(AlderAttached, AGlowFollowsItsShipForNinetyFrames) {
  World w;
  const uint32_t ship = kit::Record(1) + 0x200;
  kit::Place(ship, 150, 180);
  wr8(ship + kObjOwner, 1);
  const uint32_t glow = World::A(71, 0, 0, 0);
  // The same object as `ship`, given as a short address relative to a5. The glow was spawned at
  // (0, 0), so its place below can only come from this link.
  wr16(glow + kObjLink, alder_short_address(kPlayer2 + 0x200));
  World::Frames(2);
  EXPECT_EQ(rd8(glow + kObjPriority), 51u);
  EXPECT_EQ(X(glow), 150);
  EXPECT_EQ(Y(glow), 180);
  EXPECT_EQ(FramesUntilFreed(glow, 100), 90);
}

TEST(AlderAttached, SceneScenerySpawnsAndTheStagePresentationSpawn) {
  World w;
  // Looping scenery outside its scene ends without moving.
  const uint32_t scenery = World::A(69, 0, 448, 100);
  World::Frames(2);
  EXPECT_EQ(rd8(scenery + kObjState), 4u);
  EXPECT_EQ(X(scenery), 448);
  // The presentation's message pair by scene and text set.
  struct Case {
    uint16_t scene;
    uint8_t set;
    uint8_t messages, first;
  };
  // In these rows the first message is a base for the text set plus the value at 0x4e: 16 + 1 = 17
  // and 16 + 0 = 16 for set 0, 60 + 1 = 61 for set 1, 100 + 0 for set 3. Scene and set must be
  // written before the spawn.
  for (const Case& c : {Case{1, 0, 1, 17}, Case{6, 0, 0, 16}, Case{2, 1, 1, 61}, Case{6, 3, 0, 100}}) {
    wr16(cpu.a5 + kScene, c.scene);
    wr8(cpu.a5 + kTextSet, c.set);
    // A new enemy for each row, so the link read below cannot be left over from the row before.
    const uint32_t enemy = World::A(0, 0, 0, 0);
    cpu.a6 = enemy;
    alder_spawn_a6_child();
    const uint32_t child = alder_link_resolve(rd16(enemy + kObjLink));
    ASSERT_NE(child, 0u);
    EXPECT_EQ(rd8(child + kObjKind), 6u);
    EXPECT_EQ(rd8(child + 0x4e), c.messages);
    EXPECT_EQ(rd8(child + 0x4f), c.first);
  }
}

TEST(AlderAttached, TheNineSpriteGroupTakesItsPartsFromItsLeadersRecord) {
  World w;
  const uint32_t structure = World::A(0, 0, 264, 100);
  const uint32_t leader = World::A(70, 0, 288, 112);
  wr16(leader + kObjLink, LinkTo(structure));
  World::Frames(3);
  std::vector<uint32_t> parts = World::Live(kListA, 70);
  ASSERT_EQ(parts.size(), 9u);
  EXPECT_EQ(rd8(leader + kObjVisible), 0u);
  for (uint32_t p : parts) {
    if (rd8(p + kObjSubKind) == 1) {
      // The part of sub-kind 1 is placed from the leader at (288, 112), not from the structure at
      // (264, 100): it lands at (192, 80).
      EXPECT_EQ(X(p), 288 - 96);
      EXPECT_EQ(Y(p), 112 - 32);
      EXPECT_EQ(rd8(p + kObjPriority), 8u);
    }
  }
  // The structure ends: the parts linger three seconds.
  wr8(structure + kObjState, 4);
  World::Frames(1);
  EXPECT_EQ(FramesUntilFreed(parts.back(), 300), 181);
}

}  // namespace
