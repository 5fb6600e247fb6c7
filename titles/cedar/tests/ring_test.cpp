// The ring of twelve parts and its core on the fixture of
// multipart_fixture.h: the start with and without room for the parts and
// their numbering, the parts' slot, jitter, orbit and return; the cores'
// entry by subtype two at a time, the generator's state, the hits and the
// burst with the parts breaking away, the attack's sparks and its cover,
// the circling time, the next behaviour by row, and the leave.
#include <algorithm>
#include <vector>

#include "shell/tests/support.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/ring_data.h"
#include "titles/cedar/effects/effects.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/shots.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/multipart_fixture.h"

namespace {

using namespace placedtest;
namespace rd = cedar_ring_data;

constexpr uint32_t kPhase = 65, kStep = 66, kDir = 69, kRow = 74, kNext = 92, kCircleTime = 88, kCharge = 98,
                   kSubtype = 102, kAlive = 112, kHome = 118, kAttack = 119, kJitterX = 84, kJitterY = 86;

class CedarRing : public MultiPart {
 protected:
  void SetUp() override {
    MultiPart::SetUp();
    Set8(kCedarPools[kPoolC].free_count, 40);
    visible_ = true;
    chan7_ = 0;
    Hook("cedar_obj_draw", [this] { wr8(cedar_cpu.a1 + kObjVisible, visible_ ? 1 : 0); });
    Hook("cedar_rand_chan7", [this] { set_b(cedar_cpu.d0, chan7_++); });
    Hook("cedar_rand_chan0", [] { set_b(cedar_cpu.d0, 3); });
    Hook("cedar_obj_dir_to_point", [] {
      const uint32_t o = cedar_cpu.a1;
      cedar_dir_from_to(rd16(o + kObjX + 2), rd16(o + kObjY + 2), cedar_cpu.d0, cedar_cpu.d1);
    });
  }
  uint32_t Core(uint8_t sub, int16_t x = 2300, int16_t y = 400) {
    const uint32_t c = Place(kPoolA, cedar_ring_start, x, y, sub);
    cores_.push_back(c);
    return c;
  }
  static uint32_t Part(uint32_t c, int k) {
    // The parts point back at their core; by number.
    for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
      const uint32_t o = cedar_pool_object(kPoolC, i);
      if (rd8(o + kObjState) != 0 && rd32(o + 100) == c && rd8(o + kObjVariant) == 2 * k) return o;
    }
    return 0;
  }
  // A frame: the pool-A cores, then the pool-C parts, each with its count.
  void Step() {
    Copy();
    uint32_t d7 = 8;
    for (const uint32_t c : cores_) {
      if (rd8(c + kObjState) == 0) continue;
      cedar_cpu.a1 = c;
      cedar_cpu.d7 = d7++;
      cedar_ring_core_run();
    }
    for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
      const uint32_t o = cedar_pool_object(kPoolC, i);
      if (rd8(o + kObjState) == 0 || rd32(o + kObjRoutine) != RoutineAt(cedar_ring_part_run)) continue;
      cedar_cpu.a1 = o;
      cedar_cpu.d7 = d7++;
      cedar_ring_part_run();
    }
  }
  void Advance() override { Step(); }
  // The last sound request written into the ring.
  static uint16_t LastSound() { return uint16_t(rd16(cedar_wram(kWrRing) + ((rd16(cedar_wram(kWrRingWrite)) + 30u) % 32))); }
  // The player at (x, y), the view on him.
  void Hero(int16_t x, int16_t y) {
    Player(x, y);
    Camera(int16_t(x - 200), int16_t(y - 150));
  }
  // Past the entry x, the core's delay and turn run out.
  void Fighting(uint32_t c) {
    Hero(2400, 400);
    ASSERT_GT(FramesUntil([&] { return StateOf(c) == 2 && rd8(c + kPhase) >= 2; }, 400), 0);
  }

  bool visible_ = true;
  uint8_t chan7_ = 0;
  std::vector<uint32_t> cores_;
};

TEST_F(CedarRing, TheStartTakesTwelvePartsNumberedByAddressOrNoneAndKeepsTheSubtype) {
  struct Case {
    int free, limit;
    bool parts, said;
  };
  const Case cases[] = {{12, 99, true, false}, {11, 99, false, false}, {14, 6, false, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.free * 100 + k.limit);
    SetUp();
    Set8(kCedarPools[kPoolC].free_count, uint32_t(k.free));
    limit_[kPoolC] = k.limit;
    // Pool C hands out records out of order: its first two are taken.
    Take(kPoolC);
    Take(kPoolC);
    wr8(cedar_pool_object(kPoolC, 1) + kObjType, 0);
    wr8(cedar_pool_object(kPoolC, 1) + kObjState, 0);
    shelltest::Diagnostics said;
    const uint32_t c = Core(4);
    EXPECT_EQ(rd32(c + kObjRoutine), RoutineAt(cedar_ring_core_run));
    EXPECT_EQ(rd8(c + kObjType), kCedarRingType);
    EXPECT_EQ(rd8(c + kSubtype), 4) << "kept over the parts' addresses";
    EXPECT_EQ(rd8(c + kObjVariant), 0);
    EXPECT_EQ(said.text().empty(), !k.said);
    if (!k.parts) {
      EXPECT_EQ(Part(c, 1), 0u);
      if (k.said) {
        EXPECT_EQ(freed_.size(), 5u);
      }
      continue;
    }
    for (int p = 1; p < rd::kRingParts; ++p) {
      ASSERT_NE(Part(c, p), 0u) << p;
      EXPECT_GT(Part(c, p), Part(c, p + 1)) << "highest address first";
    }
  }
}

TEST_F(CedarRing, PartsSitInTheirSlotsWithAJitterThatLeavingMinus4To3Becomes4) {
  const uint32_t c = Core(0);
  Step();
  Step();
  for (int n = 0; n < 400; ++n) {
    Step();
    for (int k = 1; k <= rd::kRingParts; ++k) {
      const uint32_t p = Part(c, k);
      const int jx = int16_t(rd16(p + kJitterX)), jy = int16_t(rd16(p + kJitterY));
      for (const int j : {jx, jy}) EXPECT_TRUE(j >= -4 && j <= 4) << j;
      const int ox = X(p) - X(c) - rd::cedar_ring_parts[k - 1].slot_x, oy = Y(p) - Y(c) - rd::cedar_ring_parts[k - 1].slot_y;
      EXPECT_TRUE(ox >= -4 && ox <= 4 && oy >= -4 && oy <= 4) << ox << " " << oy;
    }
  }
  // A draw that takes an offset of -4 further down makes it 4, not -4.
  const uint32_t p = Part(c, 1);
  const int16_t* words = &rd::cedar_ring_dir256[0][0];
  bool pinned = false;
  for (uint16_t seed = 1; seed < 400 && !pinned; ++seed) {
    Set8(kWrRandReady, 2);
    Set16(kWrRandState, seed);
    cedar_rand_next();
    const int r = int(cedar_cpu.d0 & 15);
    if ((words[r] >> 8) >= 0) continue;
    Set16(kWrRandState, seed);
    wr16(p + kJitterX, uint16_t(-4));
    BeatNext(0);
    Copy();
    cedar_cpu.a1 = p;
    cedar_cpu.d7 = 0;
    cedar_ring_part_run();
    EXPECT_EQ(int16_t(rd16(p + kJitterX)), 4);
    pinned = true;
  }
  EXPECT_TRUE(pinned);
}

TEST_F(CedarRing, TheCoresEnterInTheOrderOfTheirSubtypesTwoAtATime) {
  // Subtypes 4, 0, 2 placed in that order; entering after 1, 90 and 210
  // frames, the third only once a place is free.
  const uint32_t c4 = Core(4, 2300), c0 = Core(0, 2320), c2 = Core(2, 2340);
  for (const uint32_t c : cores_) {
    Set16(kWrRandState, 1234);
    cedar_cpu.a1 = c;
    cedar_ring_core_run();
    EXPECT_EQ(rd16(cedar_wram(kWrRandState)), kCedarRandSeed) << "each core's start sets the generator";
  }
  for (int n = 0; n < 3; ++n) Step();
  Hero(2352, 400);
  std::vector<uint32_t> order;
  std::vector<int> at;
  for (int n = 1; n <= 400; ++n) {
    Step();
    for (const uint32_t c : {c0, c2, c4}) {
      if (StateOf(c) == 2 && rd8(c + kStep) == 2 && rd8(c + kPhase) == 0 &&
          std::find(order.begin(), order.end(), c) == order.end()) {
        order.push_back(c);
        at.push_back(n);
      }
    }
    EXPECT_LE(rd8(cedar_type_count(kCedarRingType)), 2);
  }
  ASSERT_EQ(order.size(), 2u) << "the third waits for a free place";
  EXPECT_EQ(order, (std::vector<uint32_t>{c0, c2}));
  EXPECT_EQ(at, (std::vector<int>{1 + 2, 90 + 2})) << "the delay, then the turn";
  EXPECT_EQ(rd8(c4 + kPhase), 0);
}

TEST_F(CedarRing, ACoreWhoseSubtypeTheTurnNeverReachesWaitsForEver) {
  const uint32_t c = Core(2);
  Hero(2400, 400);
  ASSERT_GT(FramesUntil([&] { return StateOf(c) == 2; }, 400), 0);  // its delay runs out, but not its turn
  for (int n = 0; n < 2000; ++n) Step();
  EXPECT_EQ(rd8(c + kPhase), 0);
  EXPECT_EQ(rd8(c + kStep), 0);
  EXPECT_EQ(rd8(cedar_type_count(kCedarRingType)), 0);
}

TEST_F(CedarRing, FiveHitsBurstTheCoreWithItsScoreAndThePartsBreakAway) {
  cedartest::g_unlocked = true;
  const uint32_t c = Core(0);
  Fighting(c);
  wr8(cedar_type_count(39), 1);
  int seen_hits = 0;
  for (int n = 0; n < 3000 && StateOf(c) == 2; ++n) {
    hit_ = true;
    const uint8_t before = rd8(c + kObjHits);
    Step();
    if (rd8(c + kObjHits) != before) {
      ++seen_hits;
      EXPECT_EQ(rd8(c + kAttack), 0) << "not hurt while attacking";
    }
  }
  EXPECT_EQ(seen_hits, 5);
  EXPECT_EQ(StateOf(c), 4);
  Step();
  EXPECT_EQ(LastSound(), 112);
  EXPECT_EQ(rd8(cedar_type_count(kCedarRingType)), 0);
  EXPECT_EQ(scores_, (std::vector<uint16_t>{12, 12}));
  // Its end lowers type 39's count, which it never raised; the parts fly
  // off and are gone within 1 + 35 + 15 frames.
  ASSERT_GT(FramesUntil([&] { return Freed(c); }, 40), 0);
  EXPECT_EQ(rd8(cedar_type_count(39)), 0);
  for (int k = 1; k <= rd::kRingParts; ++k) EXPECT_NE(Part(c, k), 0u) << "still breaking away";
  for (int n = 0; n < 60; ++n) Step();
  for (int k = 1; k <= rd::kRingParts; ++k) EXPECT_EQ(Part(c, k), 0u) << k;
}

TEST_F(CedarRing, AttackingTheCoreThrowsSparksWithSound40AndItsPartsOrbit) {
  wr16(cedar_game_record(kGrRank), 64);  // the masks that attack at every chance
  const uint32_t c = Core(0);
  Fighting(c);
  ASSERT_GT(FramesUntil([&] { return rd8(c + kAttack) != 0; }, 6000), 0);
  EXPECT_EQ(LastSound(), 40) << "the first sparks scheduled";
  // Ring 0's parts a step a frame, ring 1's 41 (modulo 64).
  const uint32_t p1 = Part(c, 3), p5 = Part(c, 5);
  ASSERT_GT(FramesUntil([&] {
              return rd8(p1 + kPhase) == 4 && rd8(p1 + kStep) == 2 && rd8(p5 + kPhase) == 4 && rd8(p5 + kStep) == 2;
            }, 200), 0);
  const uint8_t a1 = rd8(p1 + kDir), a5 = rd8(p5 + kDir);
  Step();
  EXPECT_EQ(rd8(p1 + kDir), (a1 + 1) & 63);
  EXPECT_EQ(rd8(p5 + kDir), (a5 + 41) & 63);
  const CedarDirVector& at = cedar_placed::cedar_ring16[rd8(p1 + kDir)];
  EXPECT_EQ(X(p1), X(c) + at[0]);
  EXPECT_EQ(Y(p1), Y(c) + at[1]);
  EXPECT_EQ(rd8(p1 + 119), 1) << "it stops shots";
  // The sparks (type 60 of the small shots) and the flashes (type 90).
  int sparks = 0, flashes = 0;
  ASSERT_GT(FramesUntil([&] {
              for (int i = 0; i < kCedarPools[kPoolB].count; ++i) {
                const uint32_t o = cedar_pool_object(kPoolB, i);
                if (rd8(o + kObjState) == 0) continue;
                sparks += rd32(o + kObjRoutine) == RoutineAt(cedar_obj_spark_run);
                flashes += rd32(o + kObjRoutine) == RoutineAt(cedar_obj_b90_run);
              }
              return rd8(c + kAttack) == 0;
            }, 400), 0);
  EXPECT_GT(sparks, 0);
  EXPECT_GT(flashes, 0);
  // After the attack the parts fly home and count themselves back.
  const uint8_t home = rd8(c + kHome);
  ASSERT_GT(FramesUntil([&] { return rd8(c + kHome) >= home + 12; }, 1500), 0);
}

TEST_F(CedarRing, TheCirclingTimeRunsOnlyInSightAndRowsZeroAndTwoChargeAndSpin) {
  const uint32_t c = Core(0);
  Fighting(c);
  ASSERT_GT(FramesUntil([&] { return rd8(c + kPhase) == 4 && rd8(c + kStep) == 2; }, 2000), 0);
  // The row the circle chose from was row 0: the charge.
  EXPECT_EQ(rd8(c + kRow), 1);
  EXPECT_EQ(rd8(c + kNext), 14);
  visible_ = false;
  Step();  // still seen by the last frame's drawing
  const uint16_t time = rd16(c + kCircleTime);
  for (int n = 0; n < 20; ++n) Step();
  EXPECT_EQ(rd16(c + kCircleTime), time);
  visible_ = true;
  Step();  // seen from this frame's drawing on
  Step();
  EXPECT_EQ(rd16(c + kCircleTime), time - 1);
  // A core choosing from row 2 always spins.
  for (int n = 0; n < 40; ++n) {
    wr8(c + kPhase, 4);
    wr8(c + kStep, 0);
    wr8(c + kRow, 2);
    Step();
    EXPECT_TRUE(rd8(c + kNext) == 8 || rd8(c + kNext) == 10);
  }
}

TEST_F(CedarRing, PastX3072AndY1600TheCoreFliesOffWithoutScoreKeepingItsPlace) {
  const uint32_t c = Core(0);
  Fighting(c);
  ASSERT_GT(FramesUntil([&] { return rd8(c + kPhase) == 4; }, 2000), 0);
  Player(3072, 1600);
  Step();
  EXPECT_EQ(rd8(c + kPhase), 16);
  visible_ = false;
  ASSERT_GT(FramesUntil([&] { return StateOf(c) == 6; }, 60), 0);
  EXPECT_EQ(rd8(c + kAlive), 0);
  EXPECT_TRUE(scores_.empty());
  EXPECT_EQ(rd8(cedar_type_count(kCedarRingType)), 1) << "a later core still waits";
}

TEST_F(CedarRing, AChargeCrossesThePlayerTwoPixelsAFrameWithTheDetachingPartsFollowing) {
  // The player straight above: charge kind 2 (up), 80 frames.
  const uint32_t c = Core(0);
  Fighting(c);
  Hero(2400, 400);
  ASSERT_GT(FramesUntil([&] { return rd8(c + kPhase) >= 4; }, 2000), 0);
  Player(X(c), int16_t(Y(c) + 150));
  wr8(c + kPhase, 14);
  wr8(c + kStep, 0);
  Step();
  EXPECT_EQ(rd8(c + kCharge), 2);
  EXPECT_EQ(rd8(c + 70), 80);
  const int16_t y0 = int16_t(rd16(c + 126));
  Step();
  Step();
  EXPECT_EQ(int16_t(rd16(c + 126)) - y0, 4) << "two pixels a frame toward him";
  // The parts that detach follow after their delay; the others keep to
  // the core rigidly.
  for (int n = 0; n < 20; ++n) Step();
  for (int k = 1; k <= rd::kRingParts; ++k) {
    const uint32_t p = Part(c, k);
    EXPECT_EQ(rd8(p + kPhase), 2) << k;
    EXPECT_EQ(rd8(p + kStep), rd::cedar_ring_parts[k - 1].detaches ? 4 : 6) << k;
    if (!rd::cedar_ring_parts[k - 1].detaches) {
      const int ox = X(p) - X(c) - rd::cedar_ring_parts[k - 1].slot_x;
      EXPECT_TRUE(ox >= -4 && ox <= 4) << k << " " << ox;
    }
  }
  // The charge ends after its frames: the approach again, the parts fly home.
  ASSERT_GT(FramesUntil([&] { return rd8(c + kPhase) == 12; }, 80), 0);
  EXPECT_EQ(rd8(c + kCharge), 0);
  Step();
  for (int k = 1; k <= rd::kRingParts; ++k) EXPECT_EQ(rd8(Part(c, k) + kPhase), 0) << k;
}

TEST(CedarRingData, TheCoresTablesMirrorTheirQuadrantsAndHoldTheirEntries) {
  const auto& e = rd::cedar_ring_core_ellipse;
  EXPECT_EQ(e[3], (CedarDirVector{426, 425}));
  EXPECT_EQ(e[8], (CedarDirVector{768, 0}));
  EXPECT_EQ(e[10], (CedarDirVector{708, -195}));
  EXPECT_EQ(e[16], (CedarDirVector{0, -512}));
  EXPECT_EQ(e[20], (CedarDirVector{-543, -362}));
  EXPECT_EQ(e[31], (CedarDirVector{-148, 502}));
  EXPECT_EQ(rd::cedar_ring_core_circle[5], (CedarDirVector{425, 284}));
  EXPECT_EQ(rd::cedar_ring_core_circle[27], (CedarDirVector{-425, 284}));
  EXPECT_EQ(rd::cedar_ring_dir768[4], (CedarDirVector{768, 0}));
  EXPECT_EQ(rd::cedar_ring_dir640[2], (CedarDirVector{452, 452}));
  EXPECT_EQ(rd::cedar_ring_dir256[1], (CedarDirVector{97, 236}));
  EXPECT_EQ(rd::cedar_ring_dir512[1], (CedarDirVector{195, 472}));
  EXPECT_EQ(rd::cedar_ring_parts[10].first_look, 0);
  EXPECT_EQ(rd::cedar_ring_parts[5].first_kind, 'C');
  EXPECT_EQ(rd::cedar_ring_parts[11].start_angle, 56);
  EXPECT_EQ(rd::OrbitSpeed(2), 1);
  EXPECT_EQ(rd::OrbitSpeed(4), 41);
  EXPECT_EQ(rd::BreakList(11), 2);
  EXPECT_EQ(rd::BreakList(12), 1);
  EXPECT_EQ(rd::cedar_ring_charge_kinds[4], 2);
  EXPECT_EQ(rd::cedar_ring_charge_kinds[5], 4);
  EXPECT_EQ(rd::cedar_ring_charge_kinds[29], 2);
  EXPECT_EQ(rd::cedar_ring_charge_frames[24], 120);
  EXPECT_EQ(rd::cedar_ring_approach_kinds[16], 6);
  EXPECT_EQ(rd::cedar_ring_circle_times[rd::cedar_ring_circle_choices[3][5] / 2], 480);
  EXPECT_EQ(rd::cedar_ring_circle_times[rd::cedar_ring_circle_choices[1][8] / 2], 300);
  EXPECT_EQ(rd::cedar_ring_rank_adjust[15], -70);
  EXPECT_EQ(rd::cedar_ring_attack_masks[3], 0x0040);
  EXPECT_EQ(rd::cedar_ring_attack_durations[5], 240);
  EXPECT_EQ(rd::cedar_ring_spark_delays[7], 55);
  EXPECT_EQ(rd::cedar_ring_idle_sound_delays[4], 90);
  EXPECT_EQ(rd::cedar_ring_orbits[1], &cedar_placed::cedar_ring24);
}

}  // namespace
