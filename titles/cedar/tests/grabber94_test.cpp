// The type-94 grabber and its shots on foe_fixture.h (the shots' hits, the
// collision frames, the random channels and the patterns shown given by
// the test): the wake by nearness and by itself, the picks' waits (byte
// sums) and rows, the two aimed shots by the rank, one aimed behind freed
// unflown, pattern 4's long wait, the grab's reach and what it takes, the
// kill before and during a hold; the set-up's cleared shot count and a
// shot whose grabber has gone.
#include "titles/cedar/data/grabber94_data.h"
#include "titles/cedar/enemies/grabber94.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cg = cedar_grabber94;
namespace cp = cedar_players;

class Grabber94 : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(900, 100);
    Player(1400, 150);  // far
    RandomFrom("cedar_rand_chan0");
    RandomFrom("cedar_rand_chan1");
    RandomFrom("cedar_rand_chan2");
    Hook("cedar_obj_dir_to_player", [this] { cedar_cpu.d6 = dir_; });
    Hook("cedar_obj_collide_shots_player", [] { set_w(cedar_cpu.d0, 1); });
  }
  uint32_t Grabber(uint8_t variant) {
    const uint32_t g = Place(kPoolA, cedar_t94_init, 1000, 150, variant);
    Step(g);
    return g;
  }
  // A frame that does not collide, or one that does.
  void Step(uint32_t o, CedarRoutine r = cedar_t94_run) {
    BeatNext(1);
    Frame(r, o);
  }
  void Collide(uint32_t o, CedarRoutine r = cedar_t94_run) {
    BeatNext(0);
    Frame(r, o);
  }
  static std::vector<uint32_t> Shots() {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolB].count; ++k)
      if (rd8(cedar_pool_object(kPoolB, k) + kObjType) == cg::kShotType) out.push_back(cedar_pool_object(kPoolB, k));
    return out;
  }
  static uint8_t Mode(uint32_t g) { return rd8(g + kT94Mode); }
  static uint32_t Script(uint32_t o) { return rd32(o + kObjScript); }

  uint32_t dir_ = 192;  // toward -x
};

TEST_F(Grabber94, ALurkingGrabberWakesWithThePlayerWithin192And92) {
  struct Case {
    int16_t dx, dy;
    bool wakes;
  } const cases[] = {{192, 92, true}, {-192, -92, true}, {193, 0, false}, {0, 93, false}, {-100, 40, true}};
  for (const Case& k : cases) {
    SetUp();
    const uint32_t g = Grabber(0);
    EXPECT_EQ(Mode(g), 0u);
    EXPECT_EQ(Script(g), Addr(cg::cedar_script_t94_lurk));
    Player(int16_t(1000 + k.dx), int16_t(150 + k.dy));
    Step(g);
    EXPECT_EQ(Mode(g), k.wakes ? 2u : 0u) << k.dx << " " << k.dy;
    EXPECT_EQ(Sounded(118), k.wakes);
  }
  // The alert lasts 32 frames, then the grabber is active and ready.
  const uint32_t g = cedar_pool_object(kPoolA, 0);
  EXPECT_EQ(Script(g), Addr(cg::cedar_script_t94_alert));
  int frames = 1;
  while (Mode(g) == 2 && frames < 300) {
    Step(g);
    ++frames;
  }
  EXPECT_EQ(frames, 33);
  EXPECT_EQ(Mode(g), 4u);
  EXPECT_EQ(Script(g), Addr(cg::cedar_script_t94_ready));
}

TEST_F(Grabber94, ALurkerCountsEveryFourthFrameAndAlertsByItselfAfter256Counts) {
  const uint32_t g = Grabber(0);
  for (int k = 0; k < 255; ++k) {
    Step(g);
    Step(g);
    Step(g);
    Collide(g);
  }
  EXPECT_EQ(Mode(g), 0u);
  EXPECT_EQ(rd8(g + kObjCountdown), 1u);
  Collide(g);
  EXPECT_EQ(Mode(g), 2u);
  EXPECT_EQ(Script(g), Addr(cg::cedar_script_t94_ready));
  int frames = 0;
  while (Mode(g) == 2 && frames < 300) {
    Step(g);
    ++frames;
  }
  EXPECT_EQ(frames, 256);
}

TEST_F(Grabber94, ThePicksWaitIsATableAndRankByteSumAndTheRowsTakeTurns) {
  struct Case {
    int16_t rank;
    uint8_t row, nibble, wait, pattern;
  } const cases[] = {
      {0, 0, 1, 120 + 60, 4}, {0, 1, 7, 120 + 60, 4}, {120, 1, 0, uint8_t(1 - 30), 0}, {48, 0, 0, 60, 2}};
  for (const Case& k : cases) {
    SetUp();
    Rank(k.rank);
    const uint32_t g = Grabber(1);  // active at once
    EXPECT_EQ(Mode(g), 4u);
    wr8(g + kT94Row, k.row);
    Player(1050, 150);
    randoms_ = {k.nibble};
    Step(g);
    EXPECT_EQ(Sub(g), 2u);
    EXPECT_EQ(rd8(g + kObjCountdown), k.wait) << k.rank;
    EXPECT_EQ(rd8(g + kT94Pattern), k.pattern);
    EXPECT_EQ(rd8(g + kT94Row), k.row ^ 1);
  }
}

TEST_F(Grabber94, ItFiresTwoAimedShotsThatFlyAtTheRanksRadiusOnceItsPoseChanges) {
  for (int16_t rank : {0, 120}) {
    SetUp();
    Rank(rank);
    const uint32_t g = Grabber(1);
    Player(900, 150);  // ahead: it faces -x
    wr8(g + kObjStep + 1, 2);
    wr8(g + kObjCountdown, 1);
    wr8(g + kObjFrame, 6);
    randoms_ = {0};
    Step(g);  // first shot
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_EQ(Sub(g), 4u);
    const uint32_t s = Shots()[0];
    EXPECT_EQ(rd32(s + kT95Grabber), g);
    dir_ = 192;  // index 12: toward -x
    Step(s, cedar_t95_run);
    EXPECT_EQ(S16(s + kObjSpeedX), rank == 0 ? -384 : -662);
    EXPECT_EQ(S16(s + kObjSpeedY), 0);
    EXPECT_EQ(X(s), 1000 + 14);  // facing -x: word 12 as it stands
    EXPECT_EQ(Y(s), 150 + 23);
    // The aim pose of index 12: a frame of pattern 7, read where the script
    // register points in the ready script's own bytes.
    ASSERT_LT(Script(g) - Addr(cg::cedar_script_t94_ready), 108u);  // within the ready script and its poses
    const uint8_t* pose = cg::cedar_script_t94_ready + (Script(g) - Addr(cg::cedar_script_t94_ready));
    EXPECT_LT(pose[0], 240);
    EXPECT_EQ(pose[1], 7);
    // It waits while the grabber shows the pattern it fired on.
    Step(s, cedar_t95_run);
    EXPECT_EQ(Sub(s), 0u);
    EXPECT_EQ(CallsTo("cedar_obj_move"), 0);
    wr8(g + kObjFrame, 7);
    Step(s, cedar_t95_run);
    Step(s, cedar_t95_run);
    EXPECT_EQ(CallsTo("cedar_obj_move"), 1);
    // The second shot: the count goes back to 0 after two, and an odd nibble
    // shortens the wait between them to 30 frames.
    wr8(g + kObjCountdown, 1);
    randoms_ = {0};
    Step(g);
    EXPECT_EQ(Shots().size(), 2u);
    EXPECT_EQ(Sub(g), 6u);
  }
  // After a first shot that ends a pair an odd nibble gives 30 frames.
  SetUp();
  const uint32_t g = Grabber(1);
  wr8(g + kT94Shots, 1);
  wr8(g + kObjStep + 1, 2);
  wr8(g + kObjCountdown, 1);
  randoms_ = {3};
  Step(g);
  EXPECT_EQ(rd8(g + kT94Shots), 0u);
  EXPECT_EQ(rd8(g + kObjCountdown), 30u);
}

// An active grabber (variant not 0) back in its lurk, woken on screen,
// turns as the program turns it: toward +x with the player at a smaller
// x, toward -x otherwise, so away from him (the crawler's turn is the
// other way round); a lurking one placed so (variant 0) keeps its facing.
TEST_F(Grabber94, AnActiveGrabberBackInItsLurkTurnsAwayFromThePlayerWhenWoken) {
  const struct {
    uint8_t variant;
    int16_t player_x;
    uint8_t facing;
  } cases[] = {{1, 900, 160}, {1, 1100, 96}, {0x81, 1100, 96}, {0x81, 900, 160}, {0, 900, 96}, {0x80, 1100, 160}};
  for (const auto& c : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << int(c.variant) << " player at " << c.player_x);
    const uint32_t g = Grabber(c.variant);
    wr8(g + kT94Mode, 0);  // back in its lurk, as patterns 2 and 4 leave it
    wr8(g + kObjVisible, 1);
    Player(c.player_x, 150);
    Step(g);
    EXPECT_EQ(Mode(g), 2u);
    EXPECT_EQ(rd8(g + kObjFlags), c.facing);
  }
}

TEST_F(Grabber94, AShotAimedBehindItIsFreedUnflown) {
  const uint32_t g = Grabber(0x81);  // faces +x
  EXPECT_EQ(rd8(g + kObjFlags), 160u);
  EXPECT_EQ(rd8(g + kObjVariant), 1u);
  cedar_cpu.a1 = g;
  cedar_t95_spawn();
  const uint32_t s = Shots().at(0);
  dir_ = 192;  // index 12, behind a grabber facing +x
  Step(s, cedar_t95_run);
  EXPECT_EQ(St(s), 6u);
  Step(s, cedar_t95_run);
  EXPECT_TRUE(Freed(s));
  EXPECT_EQ(Count(cg::kShotType), 0u);
  EXPECT_EQ(Script(g), Addr(cg::cedar_script_t94_ready));  // no aim pose
}

TEST_F(Grabber94, PatternFoursLastWaitPassesOneFrameAtATimeThenItLurks) {
  for (uint8_t nibble : {0, 1}) {
    SetUp();
    const uint32_t g = Grabber(1);
    wr8(g + kObjStep + 1, 6);
    wr8(g + kT94Pattern, 4);
    wr8(g + kT94Pattern + 1, 4);
    wr8(g + kObjCountdown, 1);
    randoms_ = {nibble};
    Step(g);
    EXPECT_EQ(rd8(g + kT94Pattern + 1), 6u);
    const int wait = nibble == 0 ? 240 : 180;
    EXPECT_EQ(rd8(g + kObjCountdown), wait);
    int frames = 0;
    while (Mode(g) == 4 && frames < 300) {
      Step(g);
      ++frames;
    }
    EXPECT_EQ(frames, wait);
    EXPECT_EQ(Sub(g), 0u);
    EXPECT_EQ(rd8(g + kT94Pattern), 0u);
  }
}

TEST_F(Grabber94, TheGrabNeedsThePlayerInFrontWithinReachAndTouchable) {
  struct Case {
    int16_t dx, dy;
    bool untouchable, struck, grabs;
  } const cases[] = {{-11, 16, false, false, true},  {0, 16 + 32, false, false, true},
                     {0, 16 - 32, false, false, true}, {-12, 16, false, false, false},
                     {1, 16, false, false, false},     {0, 16 + 33, false, false, false},
                     {-5, 16, true, false, false},     {-5, 16, false, true, false}};
  for (const Case& k : cases) {
    SetUp();
    const uint32_t g = Grabber(1);  // faces -x
    Player(int16_t(1000 + k.dx), int16_t(150 + k.dy));
    wr8(cedar_wram(cp::kWrUntouchable), k.untouchable);
    wr8(p_ + kObjState, k.struck ? 8 : 0);
    wr8(g + kObjStep + 1, 2);
    wr8(g + kObjCountdown, 100);
    wr8(g + kObjFrame, 5);
    Step(g);
    EXPECT_EQ(Sub(g) == 8, k.grabs) << k.dx << " " << k.dy;
    EXPECT_EQ(rd8(g + kT94Grabbed), k.grabs ? 1u : 0u);
  }
  // Below pattern 5 its mouth is shut.
  SetUp();
  const uint32_t g = Grabber(1);
  Player(1000, 166);
  wr8(g + kObjFrame, 4);
  Step(g);
  EXPECT_EQ(rd8(g + kT94Grabbed), 0u);
}

TEST_F(Grabber94, AGrabTakesThePadAndPushKillsAtPattern18AndIsProofAgainstShots) {
  const uint32_t g = Grabber(1);
  Player(1000, 166);
  const uint32_t input = cedar_wram(cp::kWrInputHook), push = cedar_wram(cp::kWrPushX);
  wr32(input, 0x1234);
  wr16(push, 5);
  wr8(g + kObjFrame, 5);
  Step(g);  // grabbed
  Step(g);  // phase 8: the hold starts
  EXPECT_EQ(Sub(g), 10u);
  EXPECT_EQ(W8(kWrPlayerHeld), 1u);
  EXPECT_EQ(rd32(input), RoutineAt(cp::cedar_input_hands_off));
  EXPECT_EQ(rd16(push), 0u);
  EXPECT_EQ(Script(g), Addr(cg::cedar_script_t94_grab));
  EXPECT_TRUE(Sounded(119));
  // No damage while holding, and its shots do not collide.
  hit_ = true;
  Collide(g);
  EXPECT_EQ(rd8(g + kObjHits), 2u);
  hit_ = false;
  cedar_cpu.a1 = g;
  cedar_t95_spawn();
  const uint32_t s = Shots().at(0);
  Step(s, cedar_t95_run);
  wr8(g + kObjFrame, 7);
  Step(s, cedar_t95_run);
  Step(s, cedar_t95_run);
  EXPECT_EQ(CallsTo("cedar_obj_collide_shots_player"), 0);
  // The closing pattern kills the player.
  wr8(g + kObjFrame, 18);
  Step(g);
  EXPECT_EQ(rd32(cedar_wram(cp::kWrPlayerHook)), RoutineAt(cp::cedar_player_die));
  EXPECT_EQ(Script(g), Addr(cg::cedar_script_t94_ready));
  // Killed while holding (its hit points gone by other means) it gives
  // the pad and the push back.
  wr8(g + kObjHits, 0);
  wr8(g + kObjFrame, 0);
  Step(g);
  EXPECT_EQ(St(g), 4u);
  EXPECT_EQ(rd32(input), 0x1234u);
  EXPECT_EQ(rd16(push), 5u);
  EXPECT_EQ(W8(kWrPlayerHeld), 0u);
}

TEST_F(Grabber94, TwoHitsBeforeTheGrabKillItFor300PointsAndItGoesAfter32Frames) {
  for (bool unlocked : {false, true}) {
    SetUp();
    cedartest::g_unlocked = unlocked;
    const uint32_t g = Grabber(1);
    hit_ = true;
    Collide(g);
    EXPECT_TRUE(Sounded(103));
    EXPECT_EQ(rd8(g + kObjHits), 1u);
    hit_ = true;
    Collide(g);
    EXPECT_EQ(St(g), 4u);
    EXPECT_EQ(scores_, (unlocked ? std::vector<uint16_t>{10, 10} : std::vector<uint16_t>{10}));
    EXPECT_TRUE(Sounded(106));
    EXPECT_EQ(Script(g), Addr(cg::cedar_script_t94_death));
    int frames = 0;
    while (!Freed(g) && frames < 100) {
      Step(g);
      ++frames;
    }
    EXPECT_EQ(frames, 33);
    EXPECT_EQ(Count(cg::kGrabberType), 0u);
  }
}

TEST_F(Grabber94, TheSetUpClearsTheShotCountOfTheRecordsLastOccupant) {
  const uint32_t g = Place(kPoolA, cedar_t94_init, 1000, 150, 1);
  wr8(g + kT94Shots, 1);  // left by the record's last occupant
  Step(g);
  EXPECT_EQ(rd8(g + kT94Shots), 0u);
}

TEST_F(Grabber94, AShotWhoseGrabberHasGoneFliesAndCollides) {
  const uint32_t g = Grabber(1);
  Player(900, 150);
  wr8(g + kObjFrame, 6);
  cedar_cpu.a1 = g;
  cedar_t95_spawn();
  const uint32_t s = Shots().at(0);
  wr8(g + kT94Grabbed, 1);
  Step(s, cedar_t95_run);
  // The grabber freed, its record taken by another type with pattern 6.
  cedar_cpu.a1 = g;
  cedar_obj_free_a();
  wr8(g + kObjState, kObjActive);
  wr8(g + kObjType, 81);
  wr8(g + kObjFrame, 6);
  wr8(g + kT94Grabbed, 1);
  Step(s, cedar_t95_run);
  EXPECT_EQ(Sub(s), 2u);
  Step(s, cedar_t95_run);
  EXPECT_EQ(CallsTo("cedar_obj_move"), 1);
  EXPECT_EQ(CallsTo("cedar_obj_collide_shots_player"), 1);
}

}  // namespace
