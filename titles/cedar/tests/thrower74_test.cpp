// The type-74 thrower pair on foe_fixture.h (the move by the speeds, the
// new object marked active, the draw's visibility and the shots' hits
// given by the test): the tables; the anchor without a partner; the
// partner's pacing, its far start, its bursts and their waits; the shots'
// aim and speeds; the partner's death ending the anchor; the off-screen
// ends after x 3512; an anchor whose partner record is no longer its
// partner.
#include "titles/cedar/data/thrower_data.h"
#include "titles/cedar/enemies/thrower74.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace ct = cedar_thrower74;

class Thrower74 : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(1000, 100);
    Player(1100, 150);
    Copy();
    Hook("cedar_obj_move", [] {
      const uint32_t o = cedar_cpu.a1;
      cedar_stage::MoveObject(o, S16(o + kObjSpeedX), S16(o + kObjSpeedY));
    });
    Hook("cedar_spawn_mark_new", [] { wr8(cedar_cpu.a0 + kObjState, kObjActive); });
    Hook("cedar_obj_draw", [this] { wr8(cedar_cpu.a1 + kObjVisible, visible_ ? 1 : 0); });
    Hook("cedar_rand_chan0", [this] {
      uint8_t v = 0;
      if (!r0_.empty()) {
        v = r0_.front();
        r0_.pop_front();
      }
      set_b(cedar_cpu.d0, v);
    });
    Hook("cedar_obj_collide_shots_player", [this] { set_w(cedar_cpu.d0, shot_hits_ ? 0 : 1); });
  }
  // An anchor placed at (1200, 150) with `sub`, its partner (0 none).
  uint32_t Pair(uint8_t sub) {
    anchor_ = Place(kPoolA, cedar_t74_init, 1200, 150, sub);
    return rd32(anchor_ + kT74Partner);
  }
  void Pass(uint32_t o, CedarRoutine r) { Frame(r, o, 1); }  // d7 1: frames with counter 3 mod 4 collide
  static std::vector<uint32_t> Shots() {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolB].count; ++k)
      if (rd8(cedar_pool_object(kPoolB, k) + kObjType) == ct::kShotType) out.push_back(cedar_pool_object(kPoolB, k));
    return out;
  }

  uint32_t anchor_ = 0;
  bool visible_ = true, shot_hits_ = false;
  std::deque<uint8_t> r0_;
};

TEST_F(Thrower74, TablesHoldTheGamesNumbers) {
  const int16_t first[4][2] = {{-179, 120}, {179, 120}, {-179, 180}, {179, 180}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(ct::cedar_t74_first_walk[k].speed_x, first[k][0]);
    EXPECT_EQ(ct::cedar_t74_first_walk[k].frames, first[k][1]);
  }
  const uint16_t walk[2][4] = {{180, 120, 60, 180}, {120, 60, 180, 120}};
  const uint8_t waits[2][16] = {{180, 120, 150, 180, 120, 150, 180, 180, 150, 120, 180, 150, 180, 150, 120, 150},
                                {150, 120, 120, 150, 120, 120, 150, 120, 120, 150, 120, 120, 150, 120, 120, 150}};
  for (int t = 0; t < 2; ++t) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ct::cedar_t74_walk_times[t][k], walk[t][k]);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(ct::cedar_t74_throw_waits[t][k], waits[t][k]);
  }
  const CedarDirVector speeds[2][3] = {{{472, -195}, {361, -361}, {195, -472}}, {{566, -234}, {433, -433}, {234, -566}}};
  for (int t = 0; t < 2; ++t)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ct::cedar_t75_speeds[t][k], speeds[t][k]);
}

TEST_F(Thrower74, AnAnchorWithoutAPartnerEndsOnItsFirstActivePassAndScores) {
  limit_[kPoolA] = 1;
  EXPECT_EQ(Pair(0), 0u);
  EXPECT_EQ(Count(ct::kPairType), 1u);
  EXPECT_EQ(rd8(anchor_ + kObjCollide), 8u);
  EXPECT_EQ(rd8(anchor_ + kObjFlags), 96u);
  Pass(anchor_, cedar_t74_anchor_run);  // the look
  EXPECT_TRUE(scores_.empty());
  Pass(anchor_, cedar_t74_anchor_run);
  EXPECT_EQ(St(anchor_), 4u);
  EXPECT_EQ(scores_, std::vector<uint16_t>{12});
  for (int n = 0; n < 24; ++n) Pass(anchor_, cedar_t74_anchor_run);
  EXPECT_EQ(St(anchor_), 6u);
  Pass(anchor_, cedar_t74_anchor_run);
  EXPECT_TRUE(Freed(anchor_));
  EXPECT_EQ(Count(ct::kPairType), 0u);
}

TEST_F(Thrower74, ThePartnerPacesWithin29PixelsOnItsSide) {
  struct Case {
    uint8_t sub;
    int16_t start, lo, hi;
  } const cases[] = {{0, 1200, 1171, 1200}, {1, 1200, 1200, 1229}};
  for (const Case& k : cases) {
    SetUp();
    const uint32_t p = Pair(k.sub);
    ASSERT_NE(p, 0u);
    EXPECT_EQ(X(p), k.start);
    EXPECT_EQ(rd32(p + kT74Anchor), anchor_);
    EXPECT_EQ(rd8(anchor_ + kObjCollide), 6u);
    EXPECT_EQ(rd8(p + kObjFlags), k.sub & 1 ? 160u : 96u);
    EXPECT_EQ(Count(ct::kPairType), 2u);
    int16_t lo = 9999, hi = -9999;
    for (int n = 0; n < 700; ++n) {
      Pass(p, cedar_t74_partner_run);
      lo = std::min(lo, X(p));
      hi = std::max(hi, X(p));
    }
    EXPECT_EQ(lo, k.lo) << int(k.sub);
    EXPECT_EQ(hi, k.hi) << int(k.sub);
  }
  // Placed with bit 1 it starts 30 away, outside its range, walking away:
  // every step is undone and it stands until its walk turns after 180
  // frames. On the -x side (bit 0 clear) the turned walk's first step
  // leaves its whole x outside too: it stands on.
  for (uint8_t sub : {3, 2}) {
    SetUp();
    const uint32_t p = Pair(sub);
    const int16_t start = sub == 3 ? 1230 : 1170;
    EXPECT_EQ(X(p), start);
    Pass(p, cedar_t74_partner_run);
    for (int n = 1; n < 180; ++n) {
      Pass(p, cedar_t74_partner_run);
      ASSERT_EQ(X(p), start) << n;
    }
    Pass(p, cedar_t74_partner_run);  // the turn
    EXPECT_EQ(S16(p + kObjSpeedX), sub == 3 ? -179 : 179);
    for (int n = 0; n < 3; ++n) Pass(p, cedar_t74_partner_run);
    EXPECT_EQ(X(p), sub == 3 ? 1227 : 1170);
  }
}

// A pool record keeps what its last object left: a walker's routine
// address, say, whose bytes move with the build. The partner's two counters
// start at 0 whatever the record held, so its first turn takes the walk
// table's entry 1 and its first wait the even counter's table.
TEST_F(Thrower74, ThePartnersCountersStartAt0WhateverItsRecordHeld) {
  for (uint8_t left : {0x00, 0x9e, 0x9f, 0xff}) {
    SetUp();
    // The fixture's pools hand out cleared records; this one leaves bytes.
    Hook("cedar_obj_alloc_a", [this, left] {
      Take(kPoolA);
      if ((cedar_cpu.d0 & 0xffff) == 0) return;
      wr8(cedar_cpu.a0 + kT74WalkCounter, left);
      wr8(cedar_cpu.a0 + kT74Throws, left);
    });
    const uint32_t p = Pair(0);
    ASSERT_NE(p, 0u);
    EXPECT_EQ(rd8(p + kT74WalkCounter), 0u) << int(left);
    EXPECT_EQ(rd8(p + kT74Throws), 0u) << int(left);
    Pass(p, cedar_t74_partner_run);  // init: the first walk's 120 frames
    for (int n = 0; n < 120; ++n) Pass(p, cedar_t74_partner_run);
    EXPECT_EQ(rd8(p + kT74WalkCounter), 1u) << int(left);
    EXPECT_EQ(rd8(p + kObjCountdown), ct::cedar_t74_walk_times[0][1]) << int(left);
  }
}

TEST_F(Thrower74, ThePartnerThrowsBurstsOfFourAfterWaitsAndAnEmptyPoolBKeepsTheCount) {
  const uint32_t p = Pair(0);
  Pass(p, cedar_t74_partner_run);  // init
  r0_ = {1};                       // even count: 120, + 30; then nibble 3
  std::vector<int> throws;
  int n = 0;
  for (; n < 2000 && throws.size() < 4; ++n) {
    if (r0_.empty()) r0_ = {3};  // odd count: 150, even 180
    const size_t before = Shots().size();
    Pass(p, cedar_t74_partner_run);
    if (Shots().size() > before) throws.push_back(n);
  }
  ASSERT_EQ(throws.size(), 4u);
  // The wait is drawn on the pass after a throw and counted down from the
  // next: 30 + the table's value frames later the throw.
  EXPECT_EQ(throws[0], 150 + 1);
  EXPECT_EQ(throws[1] - throws[0], 1 + 180 + 1);
  EXPECT_EQ(throws[2] - throws[1], 1 + 210 + 1);
  EXPECT_EQ(throws[3] - throws[2], 1 + 180 + 1);
  EXPECT_EQ(rd8(p + kT74Throws), 0u);
  EXPECT_EQ(Count(ct::kShotType), 4u);
  EXPECT_TRUE(Sounded(120));

  // Pool B empty: the throw takes nothing and the count stays.
  limit_[kPoolB] = 4;
  wr8(p + kObjStep + 1, 4);
  wr8(p + kT74Throws, 1);
  Pass(p, cedar_t74_partner_run);
  EXPECT_EQ(Shots().size(), 4u);
  EXPECT_EQ(rd8(p + kT74Throws), 1u);
}

TEST_F(Thrower74, AfterABurstTheMasksBitChoosesTheNextWaitAtOnceOrAfter30) {
  const uint32_t p = Pair(0);
  Pass(p, cedar_t74_partner_run);
  for (uint8_t nibble : {0, 2}) {  // bit 0 of 0x7B7B set, bit 2 clear
    wr8(p + kObjStep + 1, 4);
    wr8(p + kT74Throws, 3);
    r0_ = {nibble};
    Pass(p, cedar_t74_partner_run);
    EXPECT_EQ(rd8(p + kT74Throws), 0u);
    if (nibble == 0) {
      EXPECT_EQ(rd8(p + kObjStep + 1), 0u);
    } else {
      EXPECT_EQ(rd8(p + kObjStep + 1), 2u);
      EXPECT_EQ(rd8(p + kObjDelay2), 30u);
    }
  }
}

TEST_F(Thrower74, AShotAimsByThePlayersHeightAtItsTablesSpeeds) {
  struct Case {
    uint8_t sub;
    int16_t player_y;
    int16_t vx, vy;
  } const cases[] = {
      {0, 150 + 48, -361, -361},  // within 48: aim 1
      {0, 150 - 49, -472, -195},  // below: aim 0
      {0, 150 + 49, -195, -472},  // above: aim 2
      {1, 150, 361, -361},        // bit 0: toward +x
      {4, 150 - 100, -566, -234}, // bit 2: the faster table
  };
  for (const Case& k : cases) {
    SetUp();
    shot_hits_ = false;
    const uint32_t p = Pair(k.sub);
    Player(1100, k.player_y);
    cedar_cpu.a1 = p;
    cedar_t74_spawn_shot();
    const uint32_t s = Shots().at(0);
    EXPECT_EQ(rd32(s + kT74Partner), p);
    Pass(s, cedar_t75_shot_run);
    EXPECT_EQ(S16(s + kObjSpeedX), k.vx) << int(k.sub) << " " << k.player_y;
    EXPECT_EQ(S16(s + kObjSpeedY), k.vy) << int(k.sub) << " " << k.player_y;
    Pass(s, cedar_t75_shot_run);
    EXPECT_EQ(St(s), 2u);
    shot_hits_ = true;
    Pass(s, cedar_t75_shot_run);
    EXPECT_EQ(St(s), 4u);
    Pass(s, cedar_t75_shot_run);
    Pass(s, cedar_t75_shot_run);
    EXPECT_TRUE(Freed(s));
    EXPECT_EQ(Count(ct::kShotType), 0u);
  }
}

TEST_F(Thrower74, ThePartnersDeathEndsTheAnchorWithItsScore) {
  const uint32_t p = Pair(0);
  Pass(anchor_, cedar_t74_anchor_run);
  Pass(p, cedar_t74_partner_run);
  wr8(cedar_wram(kWrFrameCounter), 2);  // the next pass collides
  hit_ = true;
  Pass(p, cedar_t74_partner_run);
  EXPECT_EQ(rd8(p + kObjHits), 1u);
  EXPECT_TRUE(Sounded(103));
  EXPECT_EQ(St(p), 2u);
  for (int n = 0; n < 4; ++n) {
    hit_ = n == 3;
    Pass(p, cedar_t74_partner_run);
  }
  EXPECT_EQ(St(p), 4u);
  EXPECT_TRUE(Sounded(106));
  EXPECT_TRUE(scores_.empty());
  Pass(anchor_, cedar_t74_anchor_run);
  EXPECT_EQ(St(anchor_), 4u);
  EXPECT_EQ(scores_, std::vector<uint16_t>{12});
  for (int n = 0; n < 25; ++n) {
    Pass(p, cedar_t74_partner_run);
    Pass(anchor_, cedar_t74_anchor_run);
  }
  EXPECT_TRUE(Freed(p));
  EXPECT_TRUE(Freed(anchor_));
  EXPECT_EQ(Count(ct::kPairType), 0u);
}

TEST_F(Thrower74, BothGoOffTheBottomOnlyAfterX3512AndAnAnchorWhosePartnerIsGoneWaitsUnscored) {
  const uint32_t p = Pair(0);
  Pass(anchor_, cedar_t74_anchor_run);
  Pass(p, cedar_t74_partner_run);
  visible_ = false;
  Camera(1000, 150 + 272 - 0);  // y - scroll y wraps to 65264: below
  wr8(cedar_wram(kWrFrameCounter), 2);
  Player(3512, 150);
  Pass(p, cedar_t74_partner_run);
  EXPECT_EQ(St(p), 2u);
  Player(3513, 150);
  wr8(cedar_wram(kWrFrameCounter), 2);
  Pass(p, cedar_t74_partner_run);
  EXPECT_EQ(St(p), 6u);
  Pass(p, cedar_t74_partner_run);
  EXPECT_TRUE(Freed(p));
  // Its record taken again by another family: the anchor does not read it
  // as its partner, gives no score, and waits for its own check.
  const uint32_t other = Place(kPoolA, nullptr, 0, 0);
  ASSERT_EQ(other, p);
  wr8(other + kObjType, 74);
  wr8(other + kObjState, kObjActive);
  wr8(other + kObjStep, 4);
  visible_ = true;
  Pass(anchor_, cedar_t74_anchor_run);
  EXPECT_EQ(St(anchor_), 2u);
  EXPECT_TRUE(scores_.empty());
  visible_ = false;
  wr8(cedar_wram(kWrFrameCounter), 2);
  Pass(anchor_, cedar_t74_anchor_run);
  EXPECT_EQ(St(anchor_), 6u);
  Pass(anchor_, cedar_t74_anchor_run);
  EXPECT_TRUE(Freed(anchor_));
  EXPECT_TRUE(scores_.empty());
}

}  // namespace
