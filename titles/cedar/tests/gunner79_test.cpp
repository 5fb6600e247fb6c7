// The type-79 gunner and the solid blocks on foe_fixture.h (the shots'
// hits, the collision frames, the draw's visibility and channel 0 given by
// the test): the tables; the waits by the shot count and the rank, byte
// sums that wrap; the follow-up after a burst; the shot's aim; the third
// hit's debris, score and body; the bodies of variants 1 and 255; the
// counters coming back; the solid-block test's sides, top and release;
// the type-100 block's heights and its end once the area is passed.
#include <iterator>
#include <vector>

#include "titles/cedar/data/gunner79_data.h"
#include "titles/cedar/enemies/gunner79.h"
#include "titles/cedar/enemies/solid_blocks.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cg = cedar_gunner79;

class Gunner79 : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(1000, 100);
    Player(1100, 150);
    Copy();
    visible_ = true;
    Hook("cedar_obj_draw", [this] { wr8(cedar_cpu.a1 + kObjVisible, visible_ ? 1 : 0); });
    Hook("cedar_rand_chan0", [this] {
      uint8_t v = 0;
      if (!r0_.empty()) {
        v = r0_.front();
        r0_.pop_front();
      }
      set_b(cedar_cpu.d0, v);
    });
    Hook("cedar_spawn_mark_new", [] { wr8(cedar_cpu.a0 + kObjState, kObjActive); });
    Hook("cedar_obj_dir_to_player", [this] { cedar_cpu.d6 = dir_; });
  }
  uint32_t Gunner(uint8_t variant) {
    const uint32_t g = Place(kPoolA, cedar_t79_init, 1200, 150, variant);
    Pass(g);
    return g;
  }
  // A pass on a frame that does not collide, or one that does.
  void Pass(uint32_t o, CedarRoutine r = cedar_t79_run) {
    wr8(cedar_wram(kWrFrameCounter), 0);  // +1 by the frame, + 2 = 3
    Frame(r, o, 2);
  }
  void Collide(uint32_t o, CedarRoutine r = cedar_t79_run) {
    wr8(cedar_wram(kWrFrameCounter), 1);  // +1 by the frame, + 2 = 4
    Frame(r, o, 2);
  }
  static std::vector<uint32_t> Of(uint8_t type, int pool) {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[pool].count; ++k)
      if (rd8(cedar_pool_object(pool, k) + kObjType) == type) out.push_back(cedar_pool_object(pool, k));
    return out;
  }

  bool visible_ = true;
  std::deque<uint8_t> r0_;
  uint32_t dir_ = 0;
};

TEST_F(Gunner79, TablesHoldTheGamesNumbers) {
  const uint8_t a[16] = {90, 120, 120, 90, 120, 90, 180, 120, 90, 120, 90, 90, 180, 120, 120, 90};
  const uint8_t b[16] = {60, 120, 180, 120, 120, 180, 120, 180, 180, 120, 180, 120, 180, 180, 180, 60};
  const int8_t rank[16] = {60, 60, 30, 30, 30, 0, 0, 0, 0, -30, -30, -30, -30, -60, -60, -80};
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(cg::cedar_t79_wait_a[k], a[k]);
    EXPECT_EQ(cg::cedar_t79_wait_b[k], b[k]);
    EXPECT_EQ(cg::cedar_t79_wait_rank[k], rank[k]);
  }
  // The speeds by their rule: T(k) = r[k], r[8 - k], -r[k - 8], -r[16 - k]
  // over the quarters; entry i = (T(i), T(i + 4)).
  const int r[5] = {0, 214, 397, 519, 563};
  auto t = [&r](int k) { return k <= 4 ? r[k] : k <= 8 ? r[8 - k] : k <= 12 ? -r[k - 8] : -r[16 - k]; };
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(cg::cedar_dir16_speed[size_t(i)], (CedarDirVector{int16_t(t(i)), int16_t(t((i + 4) % 16))})) << i;
  EXPECT_EQ(cg::cedar_dir16_speed[0], (CedarDirVector{0, 563}));
  EXPECT_EQ(cg::cedar_dir16_speed[4], (CedarDirVector{563, 0}));
}

TEST(Gunner79Script, TheFireScriptsCallGoesOnToTheIdleLoopInsideItsOwnBytes) {
  // Call 25 returns to the reading behind it: what follows must be the
  // script's own, a frame and a jump back onto it, all within its bytes.
  const uint8_t* fire = cg::cedar_script_t79_fire;
  const int length = int(std::size(cg::cedar_script_t79_fire));
  std::vector<int> starts;
  int at = 0;
  for (; at < length; at += int(cedar_script_entry_size(fire[at]))) {
    starts.push_back(at);
    if (fire[at] == 254) break;
  }
  ASSERT_LT(at, length) << "the script's bytes end before its closing jump";
  ASSERT_EQ(starts.size(), 4u);
  EXPECT_LT(fire[starts[0]], 240);  // the flash
  EXPECT_EQ(fire[starts[1]], 255);  // the call
  EXPECT_EQ(fire[starts[1] + 2], 25);
  EXPECT_LT(fire[starts[2]], 240);  // the idle frame
  EXPECT_EQ(fire[starts[2] + 1], cg::cedar_script_t79_idle[1]);
  EXPECT_EQ(fire[starts[2]], cg::cedar_script_t79_idle[0]);
  const int back = int(int32_t(uint32_t(fire[at + 2]) | uint32_t(fire[at + 3]) << 8 |
                               uint32_t(fire[at + 4]) << 16 | uint32_t(fire[at + 5]) << 24));
  EXPECT_EQ(at + back, starts[2]);
}

TEST_F(Gunner79, TheWaitsGoByTheShotCountAndTheRankInBytesThatWrap) {
  struct Case {
    int16_t rank;
    uint8_t shots, nibble;
    uint8_t wait;
  } const cases[] = {
      {120, 1, 0, 40},                  // table A 90 + 30 - 80
      {0, 0, 6, uint8_t(180 + 30 + 60)},  // 270 wraps to 14
      {0, 2, 2, 180 + 30},              // table B, no rank
      {120, 3, 0, 60 + 30},
  };
  for (const Case& k : cases) {
    SetUp();
    Rank(k.rank);
    const uint32_t g = Gunner(0);
    wr8(g + kT79Shots, k.shots);
    r0_ = {k.nibble};
    Pass(g);
    EXPECT_EQ(Sub(g), 2u);
    EXPECT_EQ(rd8(g + kObjCountdown), k.wait) << k.rank << " " << int(k.shots);
  }
  EXPECT_EQ(uint8_t(180 + 30 + 60), 14);
}

TEST_F(Gunner79, AfterTheFourthShotAClearMaskBitGivesA40FrameFollowUp) {
  for (uint8_t nibble : {0, 1}) {  // 0x4D6A: bit 0 clear, bit 1 set
    SetUp();
    const uint32_t g = Gunner(0);
    wr8(g + kT79Shots, 3);
    wr8(g + kObjStep + 1, 4);
    r0_ = {nibble};
    Pass(g);
    EXPECT_EQ(rd8(g + kT79Shots), 0u);
    EXPECT_EQ(Of(cg::kShotType, kPoolB).size(), 1u);
    if (nibble == 0) {
      EXPECT_EQ(Sub(g), 2u);
      EXPECT_EQ(rd8(g + kObjCountdown), 40u);
    } else {
      EXPECT_EQ(Sub(g), 0u);
    }
  }
  // A shot with more to come draws its wait next.
  const uint32_t g = Gunner(0);
  wr8(g + kObjStep + 1, 4);
  Pass(g);
  EXPECT_EQ(Sub(g), 0u);
  EXPECT_EQ(rd8(g + kT79Shots), 1u);
}

TEST_F(Gunner79, AShotFliesByItsAimAndAt255StraightUp) {
  struct Case {
    uint32_t d6;
    CedarDirVector speed;
  } const cases[] = {{255, {0, 563}}, {0, {0, 563}}, {64, {563, 0}}, {128, {0, -563}}, {180, {-519, -214}}, {200, {-563, 0}}};
  for (const Case& k : cases) {
    SetUp();
    const uint32_t g = Gunner(0);
    Pass(g);  // drawn: seen
    dir_ = k.d6;
    cedar_cpu.a1 = g;
    cedar_t80_spawn();
    const uint32_t s = Of(cg::kShotType, kPoolB).at(0);
    EXPECT_EQ(rd32(s + kT80Gunner), g);
    EXPECT_EQ(Y(s), 150 + 14);
    Pass(s, cedar_t80_run);
    EXPECT_EQ((CedarDirVector{S16(s + kObjSpeedX), S16(s + kObjSpeedY)}), k.speed) << k.d6;
  }
  EXPECT_TRUE(Sounded(115));
  // Off the screen it ends, and type 80's counter comes back.
  const uint32_t s = Of(cg::kShotType, kPoolB).at(0);
  EXPECT_EQ(Count(cg::kShotType), 1u);
  visible_ = false;
  for (int n = 0; n < 3; ++n) Pass(s, cedar_t80_run);
  EXPECT_TRUE(Freed(s));
  EXPECT_EQ(Count(cg::kShotType), 0u);
}

TEST_F(Gunner79, TheThirdHitLeavesDebrisScoresAndABodyToStandOnAndTheCountersReturn) {
  for (bool unlocked : {false, true}) {
    SetUp();
    cedartest::g_unlocked = unlocked;
    const uint32_t g = Gunner(0);
    EXPECT_EQ(Count(cg::kGunnerType), 1u);
    for (int h = 0; h < 3; ++h) {
      hit_ = true;
      Collide(g);
    }
    EXPECT_EQ(Sub(g), 6u);
    EXPECT_TRUE(Sounded(103));
    EXPECT_TRUE(Sounded(116));
    EXPECT_EQ(rd32(g + kObjScript), Addr(cg::cedar_script_t79_body));
    Pass(g);
    EXPECT_EQ(Sub(g), 8u);
    EXPECT_EQ(rd8(g + kObjKind), 'C');
    EXPECT_EQ(scores_, std::vector<uint16_t>(unlocked ? 2 : 1, 12));
    const auto debris = Of(cg::kGunnerType, kPoolA);
    ASSERT_EQ(debris.size(), 2u);
    const uint32_t d = debris[0] == g ? debris[1] : debris[0];
    EXPECT_EQ(Y(d), 150 + 24);
    EXPECT_EQ(Count(cg::kGunnerType), 2u);
    // The body: the player falling onto it lands on its top.
    Player(1200, 180);
    wr8(cedar_wram(kWrPlayerMotion), 2);
    Pass(g);
    EXPECT_EQ(rd8(g + 82), 1u);
    // The debris goes after 24 frames.
    Pass(d, cedar_t79_debris_run);
    for (int n = 0; n < 24; ++n) Pass(d, cedar_t79_debris_run);
    Pass(d, cedar_t79_debris_run);
    EXPECT_TRUE(Freed(d));
    EXPECT_EQ(Count(cg::kGunnerType), 1u);
    // Far away, the body goes too.
    Hook("cedar_obj_near_player", [] { wr8(cedar_cpu.a1 + kObjStep, 6); });
    visible_ = false;
    Collide(g);
    Pass(g);
    EXPECT_TRUE(Freed(g));
    EXPECT_EQ(Count(cg::kGunnerType), 0u);
  }
}

TEST_F(Gunner79, AVariant1IsABodyAtOnceAndAVariant255BodyIsNotSolid) {
  const uint32_t body = Gunner(1);
  EXPECT_EQ(Sub(body), 8u);
  EXPECT_EQ(rd32(body + kObjScript), Addr(cg::cedar_script_t79_body));
  for (int n = 0; n < 300; ++n) Collide(body);
  EXPECT_TRUE(Of(cg::kShotType, kPoolB).empty());
  EXPECT_GT(CallsTo("cedar_obj_hit_by_shots"), 0);
  Player(1200, 180);
  wr8(cedar_wram(kWrPlayerMotion), 2);
  Pass(body);
  EXPECT_EQ(rd8(body + 82), 1u);
  EXPECT_EQ(rd32(Gunner(2) + kObjScript), Addr(cg::cedar_script_t79_body2));

  SetUp();
  const uint32_t g = Gunner(255);
  EXPECT_EQ(rd8(g + kT79NotSolid), 1u);
  wr8(g + kObjHits, 0);
  Pass(g);
  Pass(g);
  EXPECT_EQ(Sub(g), 8u);
  Player(1200, 180);
  wr8(cedar_wram(kWrPlayerMotion), 2);
  const int16_t before = S16(p_ + kObjY + 2);
  Pass(g);
  EXPECT_EQ(rd8(g + 82), 0u);
  EXPECT_EQ(S16(p_ + kObjY + 2), before);
}

// The solid-block test on a type-79 body at (1200, 150): its centre
// (1200, 158), W = 8 + 22 = 30, H = 16 + 24 = 40.
class SolidBlock : public Gunner79 {
 protected:
  void SetUp() override {
    Gunner79::SetUp();
    body_ = Place(kPoolA, nullptr, 1200, 150);
  }
  void Test(int16_t px, int16_t py, uint8_t air) {
    Player(px, py, air);
    Copy();
    cedar_cpu.a1 = body_;
    cedar_t79_block();
  }
  uint32_t body_ = 0;
};

TEST_F(SolidBlock, ItPushesAtItsSidesW3OutAndLandsAFallingPlayerOverIt) {
  struct Case {
    int16_t px;
    int16_t moved_to;
  } const cases[] = {
      {1200 - 27, 1200 - 30},      // exactly W - 3 left: pushed to x - W
      {1200 - 26, 1200 - 26},      // one further in: over it
      {1200 + 28, 1200 + 30},      // right of W - 3
      {1200 + 27, 1200 + 27},
  };
  for (const Case& k : cases) {
    wr16(p_ + 26, 77);
    Test(k.px, 170, 1);
    EXPECT_EQ(S16(p_ + kObjX + 2), k.moved_to) << k.px;
    EXPECT_EQ(rd16(p_ + 26), k.moved_to == k.px ? 77u : 0u);
  }
  // Falling onto its top: his box centre on y + 8 + H.
  wr8(p_ + kObjState, 1);
  Test(1200, 180, 2);  // box centre 196: above 158 + 40 - 6
  EXPECT_EQ(S16(p_ + kObjY + 2), 158 + 40 - 16);
  EXPECT_EQ(rd8(body_ + 82), 1u);
  EXPECT_EQ(rd8(p_ + kObjState) & 0x11u, 0x10u);
  // A second landing does nothing; walking off lets go.
  wr16(p_ + kObjSpeedY, 5);
  Test(1200, 180, 2);
  EXPECT_EQ(S16(p_ + kObjSpeedY), 5);
  Test(1300, 182, 0);
  EXPECT_EQ(rd8(body_ + 82), 0u);
  EXPECT_EQ(rd8(p_ + kObjState) & 0x10u, 0u);
}

TEST_F(SolidBlock, RisingThroughItNeitherPushesNorLands) {
  for (int16_t py = 110; py <= 190; py += 10) {
    Test(1200, py, 1);
    EXPECT_EQ(S16(p_ + kObjY + 2), py);
    EXPECT_EQ(S16(p_ + kObjX + 2), 1200);
  }
  EXPECT_EQ(rd8(body_ + 82), 0u);
}

TEST_F(SolidBlock, AType100BlocksHalfHeightIs176Or120AndItGoesOnceTheAreaIsPassed) {
  for (uint8_t variant : {0, 1}) {
    const uint32_t b = Place(kPoolC, cedar_t100_init, 1200, 150, variant);
    EXPECT_EQ(Count(100), variant + 1u);
    Pass(b, cedar_t100_run);
    const uint16_t half = variant ? 120 : 176;
    EXPECT_EQ(rd16(b + 84), half);
    // Falling from just above its top lands him there.
    wr8(p_ + kObjState, 1);
    Player(1200, int16_t(158 + half - 3), 2);
    Frame(cedar_t100_run, b, 2);
    EXPECT_EQ(S16(p_ + kObjY + 2), 158 + half);
    EXPECT_EQ(rd8(b + 82), 1u);
    wr8(b + 82, 0);
  }
  wr8(cedar_wram(kWrAreaPassed), 1);
  for (uint32_t b : Of(100, kPoolC)) {
    Pass(b, cedar_t100_run);
    EXPECT_EQ(St(b), 4u);
    Pass(b, cedar_t100_run);
    EXPECT_TRUE(Freed(b));
  }
  EXPECT_EQ(Count(100), 0u);
}

TEST(CedarAreaPassed, OursLiesApartFromThePlacesThePiecesName) {
  // The flyers' swoop lock and the segmented creature's places, the
  // nearest the program names.
  EXPECT_TRUE(kWrAreaPassed > 0xD5F4u || kWrAreaPassed < 0xD5C6u);
  EXPECT_EQ(kWrAreaPassed, 0xD5F6u);
  EXPECT_GE(kWrAreaPassed, uint32_t(kWrStageWork));
  EXPECT_LT(kWrAreaPassed, uint32_t(kWrStageWork) + kStageWorkBytes);
}

}  // namespace
