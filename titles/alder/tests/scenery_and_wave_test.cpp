// ALDER's list-A scenery, carriers, installations, structures, wave
// schedulers, sparks, debris and large-enemy parts, at work-RAM level.
#include "titles/alder/effects/wave_lists.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/tests/enemy_test_support.h"

namespace {

using enemytest::World;

uint32_t ScriptAt(uint32_t obj) { return rd32(obj + kObjScript); }
// The script pointer a still script leaves once started (its frame entry's
// successor).
uint32_t Started(uint32_t script) { return script + 4; }
int32_t X(uint32_t obj) { return kit::Px(obj); }
int32_t Y(uint32_t obj) { return kit::Py(obj); }
void Free(uint32_t slot) {
  cpu.a6 = slot;
  alder_obj_free_a();
}
// Takes every free list-A slot as an idle object (kind 0).
std::vector<uint32_t> FillListA() {
  std::vector<uint32_t> taken;
  while (rd8(cpu.a5 + kListA.free_count) != 0) taken.push_back(World::A(0, 0, 0, 0));
  return taken;
}

// ---- Kind 40: item carrier --------------------------------------------------------------------------

TEST(AlderItemCarrier, BringsItsItemChasesItsPlayerAndLeaves) {
  World w;
  wr8(cpu.a5 + kPlayersStarted, 2);
  const uint32_t body = World::A(40, 3, 448, 128, 0x81);
  World::Frames(2);
  const std::vector<uint32_t> items = World::Live(kListF, 2);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(rd8(items[0] + kObjSubKind), 3u);
  EXPECT_EQ(alder_link_resolve(rd16(items[0] + kObjLink)), body);
  const std::vector<uint32_t> parts = World::Live(kListA, 40);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(alder_link_resolve(rd16(body + kObjLink)), kit::Record(1));  // only player 2 plays
  EXPECT_EQ(rd16(body + kObjHitPoints), 100u);
  // It flies left along the slow table and steers to the player's height.
  const int32_t x = X(body);
  World::Frames(1);
  EXPECT_EQ(X(body), x - 2);  // 292/256 a frame
  // Player 2 comes level with it: it leaves and speeds off to the right.
  World::Player(1, X(body) - 32, 120);
  World::Frames(1);
  EXPECT_EQ(rd8(body + kObjState), 4u);
  World::Frames(20);
  const int32_t x0 = X(body);
  World::Frames(10);
  EXPECT_GT(X(body), x0);
  EXPECT_EQ(World::FramesUntil([&] { return World::Live(kListA, 40).empty(); }, 200) > 0, true);
}

TEST(AlderItemCarrier, ChasesThePlayersInPlay) {
  struct Case {
    uint8_t players;
    uint32_t record;
  };
  for (const Case& c : {Case{1, kPlayer1}, Case{2, kPlayer2}, Case{0, kPlayer1}}) {
    World w;
    wr8(cpu.a5 + kPlayersStarted, c.players);
    const uint32_t body = World::A(40, 0, 448, 128, 0x81);
    World::Frames(2);
    EXPECT_EQ(alder_link_resolve(rd16(body + kObjLink)), cpu.a5 + c.record) << int(c.players);
  }
}

// ---- Kind 48: scene-2 pieces and the hidden sequence ----------------------------------------------

class ScenePieces : public ::testing::Test {
 protected:
  void SetUp() override {
    wr16(cpu.a5 + kScene, 2);
    alder_spawn_a48_group();
    World::Frames(1);
  }
  static std::vector<uint32_t> Pieces() { return World::Live(kListA, 48); }
  static void Press(uint32_t bits) {
    wr8(cpu.a5 + 0x1e1, bits);
    World::Frames(1);
    wr8(cpu.a5 + 0x1e1, 0);
    World::Frames(1);
  }
  static void Sequence(uint32_t from, uint32_t to) {
    static constexpr uint8_t kBits[8] = {3, 2, 1, 0, 4, 4, 5, 4};
    for (uint32_t i = from; i < to; ++i) Press(1u << kBits[i]);
  }
  World w_;
};

TEST_F(ScenePieces, SevenPiecesStandAtTheirPlaces) {
  const std::vector<uint32_t> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 7u);
  EXPECT_EQ(rd8(pieces[0] + kObjSubKind), 6u);
  EXPECT_EQ(rd16(pieces[6] + kObjYInt), 224u);
  // The group stops at the first slot it cannot take.
  World w;
  FillListA();
  Free(cpu.a5 + kListA.first_slot + 3 * kListA.slot_bytes);
  Free(cpu.a5 + kListA.first_slot + 5 * kListA.slot_bytes);
  alder_spawn_a48_group();
  EXPECT_EQ(World::Live(kListA, 48).size(), 2u);
}

TEST_F(ScenePieces, TwoBitsAtOnceRestartTheSequenceAndAFrameWithoutInputKeepsIt) {
  Sequence(0, 5);
  for (uint32_t p : Pieces()) EXPECT_EQ(rd8(p + 0x51), 5u);
  Press(0x03);
  for (uint32_t p : Pieces()) EXPECT_EQ(rd8(p + 0x51), 0u);
  Sequence(0, 8);
  for (uint32_t p : Pieces()) {
    EXPECT_EQ(rd8(p + kObjState), 4u);
    EXPECT_EQ(rd8(p + 0x52), 1u);
  }
}

TEST_F(ScenePieces, ASceneChangeClosesThemAndTheyRiseAndBob) {
  const uint32_t piece = Pieces()[6];  // sub-kind 0 at (448, 224)
  wr16(cpu.a5 + kScene, 3);
  World::Frames(1);
  EXPECT_EQ(rd8(piece + kObjState), 4u);
  World::Frames(51);  // step 0, then 50 frames of the first closing script
  EXPECT_EQ(rd8(piece + 0x07), 4u);
  const int32_t y = Y(piece);
  World::Frames(2);
  EXPECT_EQ(Y(piece), y - 1);  // half a pixel a frame
  wr16(piece + kObjYInt, 90);
  World::Frames(1);
  EXPECT_EQ(rd8(piece + 0x07), 6u);
  EXPECT_EQ(sx16(rd16(piece + 0x28)), 16);
}

// ---- Kind 51: the surface line and splashes -------------------------------------------------------

TEST(AlderSurface, TheLineFollowsTheScrollAndSplashesAlternateTheirSound) {
  World w;
  wr16(cpu.a5 + kScene, 2);
  wr32(cpu.a5 + kDeltaY2, 0x10000);
  const uint32_t line = World::A(51, 2, 0, 0);
  World::Frames(1);
  EXPECT_EQ(rd16(cpu.a5 + kSurfaceLine), 95u);
  EXPECT_EQ(rd8(line + kObjVisible), 0u);
  alder_splash_voice = 0;
  const uint32_t splash = World::A(51, 0, 200, 95);
  World::Frames(1);
  EXPECT_EQ(alder_splash_voice, 1);  // code 203 first
  World::A(51, 0, 220, 95);
  World::Frames(1);
  EXPECT_EQ(alder_splash_voice, 0);  // then 70
  EXPECT_EQ(World::FramesUntil([&] { return rd8(splash + kObjActive) == 0; }, 30), 15 - 2);
  wr16(cpu.a5 + kScene, 3);
  World::Frames(2);
  EXPECT_EQ(rd8(line + kObjActive), 0u);
}

// A follower stays on the surface under its shot while the shot keeps its
// follow flag, and ends the shot when the shot's owner is gone.
TEST(AlderSurface, AFollowerEndsWithItsShotsOwner) {
  World w;
  wr16(cpu.a5 + kSurfaceLine, 150);
  const uint32_t owner = World::A(0, 0, 100, 100);
  const uint32_t shot = World::C(0, 0, 120, 140);  // a kind that stays put
  wr16(shot + kObjLink, alder_link_of(owner));
  wr8(shot + 0x5c, 1);
  const uint32_t follower = World::A(51, 1, 0, 0);
  wr16(follower + kObjLink, alder_link_of(shot));
  World::Frames(2);
  EXPECT_EQ(X(follower), 120);
  EXPECT_EQ(Y(follower), 150);
  wr8(owner + kObjState, 4);
  World::Frames(1);
  EXPECT_EQ(rd8(shot + 0x5c), 0u);
  EXPECT_EQ(rd8(follower + kObjState), 4u);
  EXPECT_EQ(World::FramesUntil([&] { return rd8(follower + kObjActive) == 0; }, 30), 12);
}

// ---- Kind 56: installation and companion --------------------------------------------------------

TEST(AlderInstallation, TheCompanionEndsInTheEarlierSlot) {
  const uint32_t slot0 = WorkRamAddr(kWorkRamWindow) + kListA.first_slot, slot1 = slot0 + kListA.slot_bytes;
  {
    // The companion's slot lies after: the installation moves into it.
    World w;
    World::A(56, 0, 300, 120);
    World::Frames(1);
    EXPECT_EQ(rd8(slot1 + kObjSubKind), 0u);
    EXPECT_EQ(rd8(slot1 + kObjActive), 0x81u);
    EXPECT_EQ(rd16(slot1 + kObjHitPoints), 300u);
    EXPECT_EQ(X(slot1), 300);
    EXPECT_EQ(rd8(slot0 + kObjSubKind), 4u);
    EXPECT_EQ(rd8(slot0 + kObjVisible), 0u);
    EXPECT_EQ(X(slot0), 299);
    EXPECT_EQ(alder_link_resolve(rd16(slot0 + kObjLink)), slot1);
  }
  {
    // The companion's slot lies before: the installation stays.
    World w;
    const uint32_t idle = World::A(0, 0, 0, 0);
    World::A(56, 0, 300, 120);
    Free(idle);
    World::Frames(1);
    EXPECT_EQ(rd8(slot1 + kObjSubKind), 0u);
    EXPECT_EQ(rd8(slot0 + kObjSubKind), 4u);
    EXPECT_EQ(alder_link_resolve(rd16(slot0 + kObjLink)), slot1);
    // The companion shows once the installation is destroyed.
    World::Frames(1);
    EXPECT_EQ(rd8(slot0 + kObjVisible), 0u);
    wr8(slot1 + kObjState, 4);
    World::Frames(1);
    EXPECT_EQ(rd8(slot0 + kObjVisible), 1u);
  }
}

TEST(AlderInstallation, WithoutACompanionItStartsIntact) {
  World w;
  std::vector<uint32_t> taken = FillListA();
  Free(taken.back());
  const uint32_t installation = World::A(56, 0, 300, 120);
  World::Frames(1);
  EXPECT_EQ(rd16(installation + kObjHitPoints), 300u);
  EXPECT_EQ(ScriptAt(installation), Started(alder_effect_script(56, 0)));
  EXPECT_EQ(World::Live(kListA, 56).size(), 1u);
}

// A companion without a link (of an installation placed destroyed) stays
// hidden.
TEST(AlderInstallation, AnUnlinkedCompanionStaysHidden) {
  World w;
  World::A(56, 2, 300, 120);
  World::Frames(10);
  std::vector<uint32_t> objects = World::Live(kListA, 56);
  ASSERT_EQ(objects.size(), 2u);
  for (uint32_t o : objects)
    if (rd8(o + kObjSubKind) == 4) {
      EXPECT_EQ(rd8(o + kObjVisible), 0u);
    }
}

// ---- Kind 64: the backdrop structure -----------------------------------------------------------------

TEST(AlderBackdrop, RootSubKind4GivesOnlyItsSectionItsOtherLook) {
  World w;
  const uint32_t root = World::A(64, 4, 64, 0);
  World::Frames(5);
  const std::vector<uint32_t> all = World::Live(kListA, 64);
  ASSERT_EQ(all.size(), 22u);  // the root, 4 parts, 4 sections, 12 section parts, 1 more
  uint32_t other = 0;
  for (uint32_t o : all) {
    const uint32_t role = rd8(o + 0x3b), sub = rd8(o + kObjSubKind);
    SCOPED_TRACE(role);
    if (role == 2) {
      const bool mine = sub == 2;
      EXPECT_EQ(ScriptAt(o), Started(alder_effect_script(64, mine ? 0 : 1)));
      other += mine;
    } else if (role >= 4 && role <= 10) {
      const bool mine = role == 8;
      EXPECT_EQ(ScriptAt(o), Started(alder_part_offsets_script(kLeaderBackdropSection + (role - 4) / 2, mine ? 0 : 1)));
      other += mine;
    } else if (role >= 12 && role != 24) {
      const bool mine = sub == 2;
      EXPECT_EQ(ScriptAt(o), Started(alder_effect_script(64, (mine ? 4 : 2) + ((role - 12) / 2 & 1))));
      other += mine;
    }
  }
  EXPECT_EQ(other, 5u);  // root part 2, the role-8 section and its three parts
  // Each part sits at its leader's position plus its offsets.
  for (uint32_t o : all) {
    if (rd8(o + 0x3b) == 2 && rd8(o + kObjSubKind) == 0) {
      EXPECT_EQ(X(o), 64 + 16);
      EXPECT_EQ(Y(o), 0 + 48);
    }
  }
  // Culled, the root takes the whole structure with it, leader by leader.
  wr8(root + kObjState, 6);
  World::Frames(4);
  EXPECT_TRUE(World::Live(kListA, 64).empty());
}

// ---- Kind 66: the fan group -------------------------------------------------------------------------

TEST(AlderFanGroup, ItsLeaderCallsTwoMoreAndReleasesTheTitle) {
  World w;
  alder_title_event_go = 0;
  const uint32_t leader = World::A(66, 0, -35, 127);
  EXPECT_EQ(World::FramesUntil([&] { return rd8(leader + kObjSubState) == 2; }, 200), 89);
  World::Frames(1);
  EXPECT_EQ(rd8(leader + kObjSubState), 4u);
  EXPECT_EQ(rd16(leader + 0x20), 299u);
  EXPECT_EQ(alder_title_event_go, 1);
  EXPECT_EQ(World::Live(kListA, 66).size(), 3u);
}

// A full list: the leader asks again each frame and, if it never gets its
// two sprites, lets the title go on without them.
TEST(AlderFanGroup, AFullListDelaysButNeverHoldsTheTitle) {
  World w;
  alder_title_event_go = 0;
  const uint32_t leader = World::A(66, 0, -35, 127);
  World::Frames(88);
  std::vector<uint32_t> taken = FillListA();
  World::Frames(5);
  EXPECT_EQ(alder_title_event_go, 0);
  EXPECT_EQ(rd8(leader + kObjSubState), 2u);
  Free(taken.back());
  World::Frames(1);
  EXPECT_EQ(World::Live(kListA, 66).size(), 2u);  // the first of the two
  EXPECT_GT(World::FramesUntil([] { return alder_title_event_go != 0; }, 60), 0);
  EXPECT_EQ(rd8(leader + kObjSubState), 4u);
}

// ---- Kinds 74 and 75: the wave schedulers ------------------------------------------------------------

// Records a scheduler made: objects of a kind that appeared in list C, frame
// by frame (a slot live now that was not live a frame before).
int Made(uint32_t kind, int frames) {
  int made = 0;
  std::vector<uint32_t> before = World::Live(kListC, kind);
  for (int i = 0; i < frames; ++i) {
    World::Frames(1);
    const std::vector<uint32_t> now = World::Live(kListC, kind);
    for (uint32_t o : now) made += std::find(before.begin(), before.end(), o) == before.end();
    before = now;
  }
  return made;
}

TEST(AlderWaves, TheLevelGatesList9) {
  for (uint32_t level : {7u, 8u}) {
    World w;
    World::Level(level);
    const uint32_t scheduler = World::A(74, 9, 0, 0);
    wr8(scheduler + 0x3d, 1);  // escort mode
    EXPECT_EQ(Made(43, 230), level == 8 ? 3 : 0) << level;
    EXPECT_EQ(rd8(scheduler + kObjActive), 1u);
  }
}

TEST(AlderWaves, TheHoldFlagPausesForTheLevelsDelay) {
  World w;
  World::Level(15);
  const uint32_t scheduler = World::A(74, 5, 0, 0);
  wr8(scheduler + 0x3d, 1);
  World::Frames(1);
  wr8(cpu.a5 + 0xa216, 1);
  World::Frames(50);
  EXPECT_EQ(rd16(scheduler + 0x20), 120u);  // the first wait, untouched
  wr8(cpu.a5 + 0xa216, 0);
  EXPECT_EQ(Made(40, 200 + 130), 1);
  // The large enemy's fight ends: so do its escorts.
  alder_escort_stop = 1;
  World::Frames(1);
  EXPECT_EQ(rd8(scheduler + kObjActive), 0u);
}

// A list whose waits are all 0 goes round once a frame instead of holding
// the frame for ever.
TEST(AlderWaves, ListsOfZeroWaitsGoRoundOnceAFrame) {
  World w;
  static constexpr WaveEntry kZeros[4] = {{0, {448, 64, 12, 0, 40 << 8, 0, 0, 0}},
                                          {0, {448, 96, 12, 0, 40 << 8, 0, 0, 0}},
                                          {0, {448, 128, 12, 0, 40 << 8, 0, 0, 0}},
                                          {kWaveRestart, {}}};
  WaveList lists[kTimedWaveLists];
  for (WaveList& l : lists) l = {kZeros, 4};
  alder_timed_waves = lists;
  const uint32_t scheduler = World::A(74, 0, 0, 0);
  wr8(scheduler + 0x3d, 1);
  World::Frames(2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Made(40, 1), 3);
  alder_timed_waves = alder_timed_wave_lists;
}

TEST(AlderWaves, SubKindsPastTheTablesAreRefused) {
  World w;
  const uint32_t timed = World::A(74, 14, 0, 0), triggered = World::A(75, 11, 0, 0);
  World::Frames(1);
  EXPECT_EQ(rd8(timed + kObjActive), 0u);
  EXPECT_EQ(rd8(triggered + kObjActive), 0u);
}

// A screen-held scheduler lives while scrolling is frozen.
TEST(AlderWaves, AHeldScreenSchedulerEndsWhenTheScreenMoves) {
  World w;
  alder_scroll_frozen = 1;
  const uint32_t scheduler = World::A(74, 3, 0, 0);
  World::Frames(10);
  EXPECT_EQ(rd8(scheduler + kObjState), 2u);
  alder_scroll_frozen = 0;
  World::Frames(1);
  EXPECT_EQ(rd8(scheduler + kObjActive), 0u);
}

TEST(AlderWaves, RecordsSharingATriggerComeInOneFrame) {
  World w;
  wr16(cpu.a5 + 0x8032, 288);
  const uint32_t reader = World::A(75, 1, 0, 0);
  World::Frames(2);
  EXPECT_EQ(Made(17, 1), 8);
  EXPECT_EQ(Made(37, 1), 0);
  wr16(cpu.a5 + 0x8032, 576);
  EXPECT_EQ(Made(37, 1), 1);
  EXPECT_EQ(rd8(reader + kObjActive), 0u);  // the list ended
}

// ---- Kinds 77-83 ---------------------------------------------------------------------------------------

TEST(AlderSparks, TheShakeFollowsTheFrameCounter) {
  World w;
  struct Case {
    uint8_t frame;
    int32_t dx, dy;
  };
  for (const Case& c : {Case{0x00, -4, -4}, Case{0x77, 4, 4}, Case{0x0f, 4, -4}, Case{0x34, 1, -1}}) {
    const uint32_t spark = World::A(0, 0, 100, 100);
    wr8(cpu.a5 + kPlayFrame, c.frame);
    cpu.a6 = spark;
    alder_obj_shake_offset();
    EXPECT_EQ(X(spark), 100 + c.dx) << int(c.frame);
    EXPECT_EQ(Y(spark), 100 + c.dy) << int(c.frame);
  }
}

TEST(AlderSparks, FlashesAndSparksLiveTheirFrames) {
  World w;
  const uint32_t flash = World::A(77, 0, 100, 100);
  EXPECT_EQ(World::FramesUntil([&] { return rd8(flash + kObjActive) == 0; }, 20), 3);
  const uint32_t owner = World::A(0, 0, 150, 150);
  wr8(owner + kObjPriority, 20);
  cpu.a6 = owner;
  alder_spawn_a78_front_1();
  const uint32_t spark = World::Live(kListA, 78).at(0);
  EXPECT_EQ(rd8(spark + kObjPriority), 21u);
  EXPECT_EQ(rd8(spark + kObjSubKind), 1u);
  EXPECT_EQ(World::FramesUntil([&] { return rd8(spark + kObjActive) == 0; }, 20), 11);
}

TEST(AlderParts, SectionsAndBurstPiecesRideTheirEnemy) {
  World w;
  const uint32_t enemy = World::A(0, 0, 240, 120);
  cpu.a6 = enemy;
  alder_spawn_a81_group();
  const std::vector<uint32_t> parts = World::Live(kListA, 81);
  ASSERT_EQ(parts.size(), 19u);
  World::Frames(1);
  for (uint32_t p : parts) EXPECT_EQ(rd8(p + kObjActive), 0x83u);
  for (uint32_t p : parts) {
    if (rd8(p + 0x3b) == 4) {
      EXPECT_EQ(X(p), 240 + 76);
    }
    if (rd8(p + 0x3b) == 8 && rd16(p + 0x50) == uint16_t(-17) && rd16(p + 0x52) == uint16_t(-64)) {
      EXPECT_EQ(Y(p), 120 - 64);
    }
  }
  kit::Place(enemy, 250, 130);
  World::Frames(1);
  EXPECT_EQ(X(parts[0]), 250);
  // The burst pieces end after their 42 frames; the sections with the enemy.
  World::Frames(45);
  EXPECT_EQ(World::Live(kListA, 81).size(), 3u);
  wr8(enemy + 0x59, 4);
  World::Frames(2);
  EXPECT_TRUE(World::Live(kListA, 81).empty());
}

TEST(AlderParts, FragmentsHomeInAndFallWhenTheirEnemySaysSo) {
  World w;
  const uint32_t enemy = World::A(0, 0, 224, 128);
  cpu.a6 = enemy;
  alder_spawn_a82_random();
  const std::vector<uint32_t> fragments = World::Live(kListA, 82);
  ASSERT_EQ(fragments.size(), 3u);
  World::Frames(1);
  const uint32_t f = fragments[0];
  const int32_t d0 = std::abs(X(f) - 224) + std::abs(Y(f) - 128);
  World::Frames(10);
  EXPECT_LT(std::abs(X(f) - 224) + std::abs(Y(f) - 128), d0);
  wr8(enemy + kObjSubState, 6);
  const int32_t y = Y(f);
  World::Frames(3);
  EXPECT_EQ(Y(f), y + 6);
  // Homing again it closes in on the enemy.
  wr8(enemy + kObjSubState, 0);
  int32_t nearest = 1000;
  for (int i = 0; i < 200 && rd8(f + kObjActive) != 0; ++i) {
    World::Frames(1);
    nearest = std::min(nearest, std::abs(X(f) - 224) + std::abs(Y(f) - 128));
  }
  EXPECT_LE(nearest, 4);
}

TEST(AlderParts, SparklesOrbitInFrontAndBehind) {
  World w;
  const uint32_t item = World::A(0, 0, 200, 100);
  wr8(item + kObjVisible, 1);
  cpu.a6 = item;
  alder_spawn_a83_group();
  const std::vector<uint32_t> sparkles = World::Live(kListA, 83);
  ASSERT_EQ(sparkles.size(), 4u);
  World::Frames(1);  // their set-up
  for (int frame = 0; frame < 130; ++frame) {
    World::Frames(1);
    for (uint32_t s : sparkles) {
      const uint32_t phase = rd8(s + 0x50);
      ASSERT_EQ(rd8(s + kObjPriority), phase < 16 || phase > 47 ? 61u : 59u) << phase;
    }
  }
  wr8(item + kObjState, 4);
  World::Frames(2);
  EXPECT_TRUE(World::Live(kListA, 83).empty());
}

}  // namespace
