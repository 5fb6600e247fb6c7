// The type-81 crawler's body on crawler81_fixture.h: the entry by variant
// (its wait, its count, the second crawler, the arena's event written, the
// blink), the walks (the first toward the player, the keep-off by the
// rank and the reverse after it, the arena's edge), the player kept out of
// its middle, the hits to its burst and end, and off screen neither hit
// nor gone until its stretch is passed.
#include "titles/cedar/data/burst_data.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/tests/crawler81_fixture.h"

namespace {

using namespace crawlertest;

class Crawler81 : public Crawlers {};

TEST_F(Crawler81, EachVariantWaitsCountsAndRaisesItsOwnEventBeforeItsFortyFrameBlink) {
  struct Case {
    uint8_t variant;
    int16_t wait_x, wait_y, wake_x, wake_y;  // the player not yet there, then there
    int count;                               // frames of phase 2
    uint8_t event;
  } const cases[] = {{0, 1200, 960, 1200, 961, 30, 1},
                     {1, 2096, 1240, 2097, 1240, 1, 4},
                     {2, 0, 0, 0, 0, 60, 2},
                     {5, 1200, 960, 1200, 961, 30, 1}};
  for (const Case& k : cases) {
    SetUp();
    Set8(kWrBgEventBits, 0xf0);
    Player(k.wait_x, k.wait_y);
    const uint32_t c = Crawler(k.variant, 1300);
    EXPECT_EQ(Count(81), 1u);
    EXPECT_EQ(rd8(c + kObjHits), 11u);
    EXPECT_EQ(rd8(c + kObjKind), 'B');
    EXPECT_EQ(rd8(c + kObjSize), 40u);
    if (k.variant != 2) {
      for (int f = 0; f < 3; ++f) World();
      EXPECT_EQ(Sub(c), 0u) << int(k.variant);
    }
    Player(k.wake_x, k.wake_y);
    World();
    EXPECT_EQ(Sub(c), 2u) << int(k.variant);
    EXPECT_EQ(rd16(c + kT81Count), uint32_t(k.count));
    EXPECT_EQ(WorldUntil([c] { return Sub(c) == 4; }), k.count) << int(k.variant);
    // Written, not ORed in.
    EXPECT_EQ(W8(kWrBgEventBits), k.event);
    EXPECT_EQ(WorldUntil([c] { return St(c) == 2; }), 40);
    EXPECT_EQ(rd32(c + kObjScript), Addr(cc::cedar_script_t81_walk));
    EXPECT_EQ(rd8(c + kT81TowardPlayer), 1u);
    const std::vector<uint32_t> arms = OfType(86);
    ASSERT_EQ(arms.size(), 2u);
    EXPECT_EQ(rd32(c + kT81Arm1), arms[0]);
    EXPECT_EQ(rd32(c + kT81Arm2), arms[1]);
    EXPECT_EQ(rd32(arms[0] + kT86Crawler), c);
    EXPECT_EQ(Y(arms[0]), 1240 + 17);
    EXPECT_EQ(Y(arms[1]), 1240 - 6);
    EXPECT_EQ(Count(86), 2u);
  }
}

TEST_F(Crawler81, VariantOneCallsUpTheSecondCrawlerOfEightHitsThatWaitsSixtyFrames) {
  Player(2097, 1240);
  const uint32_t first = Crawler(1, 2000);
  World();
  ASSERT_EQ(OfType(81).size(), 2u);
  const uint32_t second = OfType(81).at(1);
  EXPECT_EQ(Count(81), 2u);
  EXPECT_EQ(rd8(second + kObjVariant), 2u);
  EXPECT_EQ(X(second), 1952);
  EXPECT_EQ(Y(second), 1240);
  EXPECT_EQ(rd8(second + kObjHits), 8u);
  EXPECT_EQ(rd8(second + kObjKind), 'A');
  EXPECT_EQ(rd8(second + kObjSize), 40u);
  EXPECT_EQ(rd32(second + kObjScript), Addr(cc::cedar_script_t81_enter));
  // The first blinks after one frame of its count, the second after 60.
  World();
  EXPECT_EQ(Sub(first), 4u);
  EXPECT_EQ(W8(kWrBgEventBits), 4u);
  WorldUntil([second] { return Sub(second) == 2; });
  EXPECT_EQ(rd16(second + kT81Count), 60u);
  EXPECT_EQ(WorldUntil([second] { return Sub(second) == 4; }), 60);
  EXPECT_EQ(W8(kWrBgEventBits), 2u);
  // With pool A full no second crawler comes.
  SetUp();
  Player(2097, 1240);
  limit_[kPoolA] = 1;
  Crawler(1, 2000);
  World();
  EXPECT_EQ(OfType(81).size(), 1u);
  EXPECT_EQ(Count(81), 1u);
}

TEST_F(Crawler81, TheFirstWalkHeadsTowardThePlayerAndLaterOnesTurnByTheMask) {
  for (int16_t player_x : {1250, 1350}) {
    SetUp();
    Player(player_x, 1240);
    const uint32_t c = Fighting(1300);
    randoms_ = {5};  // walk time row 0, column 5: 240
    World();
    EXPECT_EQ(S16(c + kObjSpeedX), player_x < 1300 ? -179 : 179);
    EXPECT_EQ(rd8(c + kObjCountdown), 240u);
    EXPECT_EQ(rd8(c + kT81Walking), 1u);
    EXPECT_EQ(rd8(c + kT81WalkRow), 1u);
    EXPECT_EQ(rd8(c + kT81TowardPlayer), 0u);
  }
  // Later picks: a set bit of 0x5555 (an even nibble) goes toward -x.
  for (uint8_t nibble : {0, 1, 14, 15}) {
    SetUp();
    Player(1100, 1240);
    const uint32_t c = Fighting(1300);
    wr8(c + kT81TowardPlayer, 0);
    randoms_ = {0, nibble};
    World();
    EXPECT_EQ(S16(c + kObjSpeedX), nibble % 2 == 0 ? -179 : 179) << int(nibble);
  }
}

TEST_F(Crawler81, AWalkStopsShortOfThePlayerByTheRankAndTheNextPickReverses) {
  struct Case {
    int16_t rank;
    int stops_within;  // the player's distance it keeps
  } const cases[] = {{120, 80}, {0, 128}, {40, 112}};
  for (const Case& k : cases) {
    SetUp();
    Rank(k.rank);
    Player(1210, 1240);
    const uint32_t c = Fighting(1400);
    randoms_ = {5, 0};  // 240 frames toward the player; then a pause of 42
    World();
    int walked = WorldUntil([c] { return Sub(c) == 4; }, 400);
    EXPECT_LT(walked, 240);
    EXPECT_GT(X(c) - 1210, k.stops_within) << k.rank;
    EXPECT_LE(X(c) - 1210, k.stops_within + 1) << k.rank;
    EXPECT_EQ(rd16(c + kObjX), 0u);  // the fraction cleared
    EXPECT_EQ(rd8(c + kT81Reverse), 1u);
    EXPECT_EQ(rd8(c + kT81Walking), 0u);
    // The pause, then the next pick goes the other way.
    WorldUntil([c] { return Sub(c) == 2; }, 400);
    EXPECT_EQ(S16(c + kObjSpeedX), 179);
    EXPECT_EQ(rd8(c + kT81Reverse), 0u);
  }
}

TEST_F(Crawler81, TheArenaEdgeEndsAWalk) {
  struct Case {
    uint8_t variant;
    int16_t x, player_x, edge;  // the last x it stands on
  } const cases[] = {{0, 1215, 1440, 1208}, {0, 1440, 1200, 1448}, {2, 1920, 2240, 1914}, {2, 2240, 1900, 2248}};
  for (const Case& k : cases) {
    SetUp();
    Player(k.player_x, 1240);
    const uint32_t c = Crawler(k.variant, k.x);
    WorldUntil([c] { return St(c) == 2; });
    // Away from the player, out of reach of the keep-off.
    Player(k.player_x, 1240);
    wr8(c + kT81TowardPlayer, 0);
    randoms_ = {5, uint8_t(k.edge < k.x ? 0 : 1)};
    WorldUntil([c] { return Sub(c) == 4; }, 400);
    EXPECT_EQ(X(c), k.edge) << int(k.variant) << " " << k.x;
  }
}

TEST_F(Crawler81, APlayerBehindItIsSetToItsXEveryFrame) {
  struct Case {
    int16_t faced_x;  // where the player was as it turned
    int16_t x;        // where he goes
    bool held;
  } const cases[] = {{1400, 1250, true}, {1400, 1350, false}, {1200, 1350, true}, {1200, 1250, false}};
  for (const Case& k : cases) {
    SetUp();
    Player(k.faced_x, 1240);
    const uint32_t c = Fighting(1300);
    EXPECT_EQ(rd8(c + kObjFlags), k.faced_x > 1300 ? 160u : 96u);
    for (int f = 0; f < 3; ++f) {
      Player(k.x, 1240);
      World();
      EXPECT_EQ(X(p_), k.held ? X(c) : k.x) << k.faced_x << " " << k.x;
    }
  }
}

TEST_F(Crawler81, TheEleventhHitKillsItThatFrameIntoSixteenFragmentsAndNinetyFramesOfBlinking) {
  for (bool unlocked : {false, true}) {
    SetUp();
    cedartest::g_unlocked = unlocked;
    Player(1500, 1240);
    const uint32_t c = Fighting(1300);
    for (int h = 1; h <= 10; ++h) {
      Set16(kWrRingRead, rd16(cedar_wram(kWrRingWrite)));
      hit_ = true;
      World(true);
      EXPECT_EQ(rd8(c + kObjHits), uint32_t(11 - h));
      EXPECT_EQ(rd32(c + kObjScript), Addr(cc::cedar_script_t81_hit));
      EXPECT_TRUE(Sounded(103));
      World();
    }
    EXPECT_TRUE(scores_.empty());
    hit_ = true;
    World(true);
    EXPECT_EQ(St(c), 4u);
    EXPECT_EQ(rd32(c + kObjScript), Addr(cc::cedar_script_t81_death));
    EXPECT_EQ(scores_, (unlocked ? std::vector<uint16_t>{26, 26} : std::vector<uint16_t>{26}));
    World();
    EXPECT_EQ(Count(84), 16u);
    EXPECT_EQ(rd8(c + kObjCountdown), 90u);
    const int blink = WorldUntil([c] { return St(c) == 6; });
    EXPECT_EQ(blink, 90);
    World();
    EXPECT_EQ(Count(81), 0u);
    EXPECT_TRUE(Freed(c));
  }
}

TEST_F(Crawler81, OffScreenItIsNeverHitAndGoesOnlyOnceItsStretchIsPassed) {
  Player(1500, 1240);
  const uint32_t c = Fighting(1300);
  visible_ = false;
  for (int f = 0; f < 40; ++f) {
    hit_ = true;
    World(true);
  }
  EXPECT_EQ(rd8(c + kObjHits), 11u);
  EXPECT_EQ(St(c), 2u);
  EXPECT_EQ(CallsTo("cedar_obj_damage_by_shots"), 0);
  Set8(kWrAreaPassed, 1);
  World();
  EXPECT_EQ(St(c), 6u);
  World();
  World();
  EXPECT_TRUE(Freed(c));
  EXPECT_TRUE(OfType(86).empty());
  EXPECT_EQ(Count(81), 0u);
  EXPECT_EQ(Count(86), 0u);
  EXPECT_TRUE(scores_.empty());
}

}  // namespace
