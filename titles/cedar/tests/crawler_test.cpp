// The segmented crawler on the fixture of placed_fixture.h: the head's
// start with and without room for its segments (and whose count it gives
// back), the runner's count, a placed head waiting for the player, a hit's
// flash and the kill with its bursts and score, the followers' delays, the
// lead's picture held at x 1536, the leave, and the lead's steering.
#include <algorithm>
#include <set>
#include <vector>

#include "shell/tests/support.h"
#include "titles/cedar/data/crawler_data.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/multipart_fixture.h"

namespace {

using namespace placedtest;
namespace cd = cedar_crawler_data;

constexpr uint32_t kPhase = 65, kStep = 66, kLook = 68, kDir = 69, kTimer = 70, kBase = 81, kToggle = 90;

class CedarCrawler : public MultiPart {
 protected:
  static uint8_t Count() { return rd8(cedar_type_count(kCedarCrawlerType)); }
  // A head as a zone leaves it (counted, subtype below 6) or as the
  // placement does.
  uint32_t Start(uint8_t sub, int16_t x = 200, int16_t y = 150, uint8_t dir = 4) {
    if (sub < 6) Set8(kCedarTypeCounts + kCedarCrawlerType, Count() + 1u);
    Take(kPoolA);
    h_ = cedar_cpu.a0;
    wr8(h_ + kObjType, 0);
    wr16(h_ + kObjX + 2, uint32_t(x));
    wr16(h_ + kObjY + 2, uint32_t(y));
    wr8(h_ + kObjVariant, sub);
    wr8(h_ + kDir, dir);
    wr8(h_ + kObjState, kObjSetupPending);
    cedar_cpu.a1 = h_;
    cedar_crawler_start();
    return h_;
  }
  void Step(uint32_t d7 = 20) { Frame(cedar_crawler_step, h_, d7); }
  uint32_t Seg(int i) const { return rd32(h_ + 96 + 4 * uint32_t(i)); }
  uint32_t Lead() const { return Seg(0); }
  void Advance() override {
    Step();
    if (Lead() != 0) Follow();
  }
  // The view kept on the lead so that it never leaves.
  void Follow() { Camera(int16_t(X(Lead()) - 200), int16_t(Y(Lead()) - 150)); }

  uint32_t h_ = 0;
};

TEST_F(CedarCrawler, StartsWithEightFreeObjectsAndOnlyACountedHeadGivesItsCountBack) {
  struct Case {
    int free, limit;  // the pool's free count, the records it will really give
    uint8_t sub;
    bool held;
    uint8_t count;
    size_t freed;
    bool said;
  };
  const Case cases[] = {
      {8, 99, 0, true, 1, 0, false},  // a zone's head: the zone counted it
      {7, 99, 0, false, 0, 1, false},  // ... and it gives that back
      {8, 99, 6, true, 1, 0, false},  // a placed head counts itself
      {7, 99, 6, false, 0, 1, false},  // not counted, nothing given back (no wrap to 255)
      {9, 4, 0, false, 0, 4, true},   // the pool fails after three: they go back
      {9, 4, 7, false, 0, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.free * 1000 + c.limit * 10 + c.sub);
    SetUp();
    Set8(kCedarPools[kPoolA].free_count, uint32_t(c.free));
    limit_[kPoolA] = c.limit;
    shelltest::Diagnostics said;
    Start(c.sub);
    EXPECT_EQ(Count(), c.count);
    EXPECT_EQ(freed_.size(), c.freed);
    EXPECT_EQ(Freed(h_), !c.held);
    EXPECT_EQ(said.text().empty(), !c.said);
    if (!c.held) continue;
    EXPECT_EQ(rd8(h_ + kObjType), kCedarCrawlerType);
    EXPECT_EQ(rd32(h_ + kObjRoutine), RoutineAt(cedar_crawler_step));
    for (int i = 0; i < cd::kSegments; ++i) EXPECT_NE(Seg(i), 0u) << i;
  }
}

TEST_F(CedarCrawler, TheRunnersCountLosesTheSegmentsAndACountTooSmallForThemSkipsTheFrame) {
  Start(0);
  Frame(cedar_crawler_step, h_, 9);  // the head and its eight segments
  EXPECT_EQ(cedar_cpu.d7 & 0xffff, 1u);
  EXPECT_EQ(StateOf(h_), 2);
  EXPECT_EQ(StateOf(Lead()), 2) << "the segments ran in the wake";

  SetUp();
  Start(0);
  shelltest::Diagnostics said;
  Frame(cedar_crawler_step, h_, 7);
  EXPECT_EQ(cedar_cpu.d7 & 0xffff, 7u);
  EXPECT_EQ(StateOf(h_), 0) << "skipped, not run again";
  EXPECT_TRUE(said.Contains("skips the frame"));
}

TEST_F(CedarCrawler, APlacedHeadWakesOnEverySixteenthFrameWithThePlayerNear) {
  struct Case {
    int16_t dx, dy;
    bool wakes;
  };
  const Case cases[] = {{-96, 0, true}, {95, 0, true}, {96, 0, false}, {-97, 0, false},
                        {0, -128, true}, {0, 127, true}, {0, 128, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx * 1000 + c.dy);
    SetUp();
    Start(6, 300, 200);
    EXPECT_TRUE(rd8(h_ + kDir) == 4 || rd8(h_ + kDir) == 12);
    Player(int16_t(300 + c.dx), int16_t(200 + c.dy));
    BeatNext(1);  // a frame whose counter AND 15 is not 0
    Step();
    EXPECT_EQ(StateOf(h_), 0);
    BeatNext(0);
    Step();
    EXPECT_EQ(StateOf(h_) == 2, c.wakes);
  }
  SetUp();
  Start(8);
  EXPECT_EQ(rd8(h_ + kObjVariant), 0);
  EXPECT_EQ(rd8(h_ + kDir), 12);
}

TEST_F(CedarCrawler, AHitFlashesTheBodyAndTheSecondKillsItWithBurstsAndTheScore) {
  cedartest::g_unlocked = true;
  Start(0);
  Player(400, 150);
  Step();
  // The first hit: sound 103 and 20 frames of the flash byte.
  hit_ = true;
  ASSERT_GT(FramesUntil([&] { return rd8(Lead() + kObjHits) == 1; }), 0);
  EXPECT_EQ(rd8(h_ + kTimer), 20);
  const auto ring = cedartest::SoundRing();
  EXPECT_EQ(std::count(ring.begin(), ring.end(), 103), 1);
  int flashing = 1, flash_patterns = 0;
  for (int n = 0; n < 30; ++n) {
    Step();
    flashing += rd8(h_ + 81) != 0;
    flash_patterns += rd8(Lead() + kObjFrame) >= 23;
  }
  EXPECT_EQ(flashing, 20);
  EXPECT_GE(flash_patterns, 4);
  EXPECT_LE(flash_patterns, 6) << "one frame in four";
  EXPECT_TRUE(scores_.empty());
  // The second: the kill signal, the lead dying for about 61 frames.
  hit_ = true;
  ASSERT_GT(FramesUntil([&] { return rd8(h_ + 80) == 2; }), 0);
  const int dying = FramesUntil([&] { return StateOf(Lead()) == 6; });
  EXPECT_GE(dying, 60);
  EXPECT_LE(dying, 64);
  EXPECT_EQ(scores_, (std::vector<uint16_t>{8, 8}));
  const uint32_t seg3 = Seg(3), seg6 = Seg(6);
  ASSERT_GT(FramesUntil([&] { return StateOf(h_) == 6; }), 0);
  // Segments 3 and 6 started late: they go with the rest while still
  // dying.
  EXPECT_EQ(StateOf(seg3), 4);
  EXPECT_EQ(StateOf(seg6), 4);
  const uint8_t before = Count();
  Step();
  EXPECT_EQ(freed_.size(), 9u);
  EXPECT_EQ(Count(), before - 1);
}

TEST_F(CedarCrawler, EachFollowerWaitsItsDelayAndTheTailStarts56FramesAfterTheWake) {
  Start(0);
  Player(400, 150);
  Step();  // the wake
  EXPECT_EQ(FramesUntil([&] { return StateOf(Seg(1)) == 2; }), 8);
  EXPECT_EQ(FramesUntil([&] { return StateOf(Seg(7)) == 2; }), 56 - 8);
  // Each retraces its front's direction eight frames late.
  EXPECT_EQ(rd8(Seg(7) + kObjHitBox), 137);
  EXPECT_EQ(rd8(Lead() + kObjHitBox), 138);
}

TEST_F(CedarCrawler, TheLeadsPictureStopsAtX1536WhileItsPathGoesOn) {
  Start(0, 1500, 150, 4);
  Camera(1300, 0);
  Player(1700, 150);  // right of the head: a long run straight on
  bool passed = false;
  for (int n = 0; n < 40; ++n) {
    Step();
    EXPECT_LE(X(Lead()), 1536);
    passed |= S16(Lead() + kObjAnchorX + 2) > 1540;
  }
  EXPECT_TRUE(passed);
}

TEST_F(CedarCrawler, ALeadLeavingTheViewEndsTheCrawlerWithoutScore) {
  Start(0);
  Step();
  Step();
  Camera(2000, 0);
  Step();
  EXPECT_EQ(StateOf(h_), 6);
  Step();
  EXPECT_EQ(freed_.size(), 9u);
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(scores_.empty());
}

TEST_F(CedarCrawler, TheLeadRunsAndMakesHalfTurnsThenAlternatesRunsAndTurns) {
  Start(0);
  Player(100, 100);
  std::vector<int> phases;
  std::set<int> away, toward;
  int turn_from = -1;
  uint8_t last_phase = 0xff;
  for (int n = 0; n < 3000; ++n) {
    const uint32_t lead = Lead();
    const uint8_t toggle = lead ? rd8(lead + kToggle) : 0, base = lead ? rd8(lead + kBase) : 0;
    const uint8_t step = lead ? rd8(lead + kStep) : 0;
    Step();
    Follow();
    const uint8_t phase = rd8(Lead() + kPhase);
    if (phase != last_phase) {
      phases.push_back(phase);
      const uint8_t dir = rd8(Lead() + kDir);
      if (phase == 2 || phase == 6 || phase == 10) turn_from = dir;
      if ((phase == 4 || phase == 8) && turn_from >= 0) {
        EXPECT_EQ(dir, (turn_from + 8) & 15) << "a half turn";
      }
      last_phase = phase;
    }
    // A run's length, fixed at its aim: toward the player 40 or 60, away
    // 1 or 24.
    if ((phase == 4 || phase == 8) && step == 0 && rd8(Lead() + kStep) == 2) {
      const uint16_t px = uint16_t(rd16(cedar_wram(kWrPlayerX))), lx = uint16_t(X(Lead()));
      const uint8_t dir = rd8(Lead() + kDir);
      const bool is_toward = (px >= lx && dir < 8) || (px < lx && dir >= 8);
      (is_toward ? toward : away).insert(rd8(Lead() + kTimer));
    }
    // In a turn the look follows the direction only when the step's
    // timer runs out.
    if ((phase == 2 || phase == 6 || phase == 10) && rd8(Lead() + kToggle) == toggle) {
      EXPECT_EQ(rd8(Lead() + kBase), base);
    }
    EXPECT_EQ(rd8(Lead() + kLook), rd8(Lead() + kDir) & 15);
    Player(int16_t(n % 500 < 250 ? X(Lead()) - 100 : X(Lead()) + 100), 100);
  }
  ASSERT_GE(phases.size(), 10u);
  const std::vector<int> opening(phases.begin(), phases.begin() + 4);
  EXPECT_EQ(opening, (std::vector<int>{0, 2, 4, 6}));
  for (size_t i = 4; i < phases.size(); ++i) EXPECT_EQ(phases[i], i % 2 ? 10 : 8) << i;
  for (const int t : away) EXPECT_TRUE(t == 1 || t == 24) << t;
  for (const int t : toward) EXPECT_TRUE(t == 40 || t == 60) << t;
  EXPECT_FALSE(away.empty());
  EXPECT_FALSE(toward.empty());
}

TEST_F(CedarCrawler, APhase10TurnTakesItsSenseAndKindFromTheDrawsAndThePlayersSide) {
  // Bit n of the sense byte (n of 8-15 counting as clear) keeps the
  // sense and picks the second kind table; the kind's half is the
  // player's side below the lead.
  Start(0);
  Step();
  const uint32_t lead = Lead();
  int reversed = 0;
  for (uint16_t seed = 1; seed < 200; seed += 3) {
    for (const bool below : {false, true}) {
      SCOPED_TRACE(seed * 2 + below);
      Set8(kWrRandReady, 2);
      Set16(kWrRandState, seed);
      cedar_rand_next();
      const int n = int(cedar_cpu.d0 & 15);
      cedar_rand_next();
      const int second = int(cedar_cpu.d0 & 15);
      Set16(kWrRandState, seed);
      wr8(lead + kPhase, 10);
      wr16(lead + kStep, 0);
      wr8(lead + kDir, 3);
      Player(100, int16_t(below ? Y(lead) - 1 : Y(lead)));
      Copy();
      cedar_cpu.a1 = lead;
      cedar_seg_lead_steer();
      const bool set = n < 8 && ((cd::cedar_lead_sense_bits[below] >> n) & 1);
      EXPECT_EQ(rd8(lead + 91), set ? 1 : 0xff);
      const auto& kinds = set ? cd::cedar_lead_turn_kinds_b : cd::cedar_lead_turn_kinds_a;
      EXPECT_EQ(rd8(lead + kStep), kinds[size_t(second + (below ? 16 : 0))]);
      reversed += !set;
    }
  }
  EXPECT_GT(reversed, 0);
}

}  // namespace
