// Stage 5's chain creature's head on foe_fixture.h (a chain let out of a
// launcher by the real spawn, the head run alone; the move step by the
// speeds, the direction to a point by the angle, the random channels and
// the emergence's end given by the test): the emergence, the legs of its
// start path, the claim, the forks taken on even draws, the end and the
// sinking with the token given back, and a routine number past the
// table's ten ending the path.
#include <cmath>
#include <deque>
#include <map>

#include "titles/cedar/data/chain93_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/chain93.h"
#include "titles/cedar/tests/arena_fixture.h"

namespace {

using namespace arenatest;
namespace ca = cedar_arena;
namespace cc = cedar_chain93;

class ChainHead : public ArenaFoes {
 protected:
  void SetUp() override {
    ArenaFoes::SetUp();
    Camera(3500, 0);
    MoveBySpeeds();
    draws_.clear();
    emerge_steps_ = 0;
    Hook("cedar_obj_dir_to_point", [] {
      const uint32_t o = cedar_cpu.a1;
      const double dx = int16_t(cedar_cpu.d0) - X(o), dy = int16_t(cedar_cpu.d1) - Y(o);
      const double turns = std::atan2(dx, dy) / (2 * 3.14159265358979);
      set_b(cedar_cpu.d6, uint32_t(std::lround(turns * 256)) & 255);
    });
    // The emergence's script ends on its second step.
    Hook("cedar_anim2_step", [this] { set_w(cedar_cpu.d0, ++emerge_steps_ % 2 == 0 ? 1 : 0); });
    for (int c : {1, 2, 3, 4, 5, 7}) {
      Hook("cedar_rand_chan" + std::to_string(c), [this, c] {
        std::deque<uint8_t>& q = draws_[c];
        uint8_t v = 0;
        if (!q.empty()) {
          v = q.front();
          q.pop_front();
        }
        set_b(cedar_cpu.d0, v);
      });
    }
    Set8(kWrChainTokens, 1);
  }
  // The head of a chain out of launcher n, its set-up run.
  uint32_t Head(uint8_t n) {
    const uint32_t l = Place(kPoolC, nullptr, ca::cedar_launcher_spots[n].x, ca::cedar_launcher_spots[n].y, n);
    cedar_cpu.a1 = l;
    cedar_chain_spawn();
    const uint32_t h = rd32(cedar_wram(kWrGroupSorted));
    Frame(cedar_chain_head, h, 1);
    return h;
  }
  // Frames of the head until it is done (routine 6); the frames run.
  int Fly(uint32_t h, int limit = 3000) {
    int n = 0;
    while (St(h) != 6 && n < limit) {
      Frame(cedar_chain_head, h, 1);
      ++n;
      for (int k = 0; k < 14; ++k) most_[k] = std::max(most_[k], W8(kWrLauncherClaims + uint32_t(k)));
    }
    return n;
  }
  // The last waypoint read: the entry before the path pointer's.
  static std::pair<int16_t, int16_t> LastWaypoint(uint32_t h) {
    const uint32_t e = rd32(h + kChainPath) - 6;
    return {int16_t(rd16(e + 2)), int16_t(rd16(e + 4))};
  }

  std::map<int, std::deque<uint8_t>> draws_;
  int emerge_steps_ = 0;
  uint8_t most_[14] = {};
};

TEST_F(ChainHead, TheHeadIsSetUpAndEmergesStillFromItsLauncherWithSound42) {
  const uint32_t h = Head(2);
  EXPECT_EQ(rd8(h + obj_kind), 'A');
  EXPECT_EQ(rd8(h + obj_motion), 96u);
  EXPECT_EQ(rd8(h + obj_hit_flags), 10u);
  EXPECT_EQ(rd8(h + obj_hitbox_kind), 182u);
  EXPECT_EQ(rd8(h + obj_box2_kind), 124u);
  EXPECT_EQ(rd32(h + obj_frames), Addr(cc::cedar_frames_chain_head));
  EXPECT_EQ(Count(cc::kChainType), 1u);
  Frame(cedar_chain_head, h, 1);
  EXPECT_EQ(rd8(h + kChainSlot), 1u) << "launcher 2's first slot";
  EXPECT_EQ(rd32(h + obj_script), Addr(cc::cedar_script_chain_emerge));
  EXPECT_EQ(CallsTo("cedar_anim2_restart"), 1);
  Frame(cedar_chain_head, h, 1);
  EXPECT_EQ(Sub(h), 0u);
  EXPECT_TRUE(Sounds().empty());
  Frame(cedar_chain_head, h, 1);
  EXPECT_EQ(Sub(h), 2u);
  EXPECT_EQ(Sounds(), std::vector<uint16_t>{42});
  EXPECT_EQ(X(h), 3648);
  EXPECT_EQ(Y(h), 120);
}

TEST_F(ChainHead, EachLegFliesItsStepsAtTheWaypointsDirectionAndTheEndSinksIntoTheClaimedLauncher) {
  const uint32_t h = Head(2);  // start 2: 17: 3664, 152; ... claim; ... end
  for (int k = 0; k < 3; ++k) Frame(cedar_chain_head, h, 1);
  ASSERT_EQ(Sub(h), 2u);
  Frame(cedar_chain_head, h, 1);
  // Toward (3664, 152) from (3648, 120): 8-bit 19, direction 2.
  EXPECT_EQ(rd8(h + kChainDir), 2u);
  EXPECT_EQ(int16_t(rd16(h + obj_speed_x)), 215);
  EXPECT_EQ(int16_t(rd16(h + obj_speed_y)), 519);
  EXPECT_EQ(rd8(h + kChainCounter), 16u) << "17 steps, one flown";
  EXPECT_EQ(rd8(h + kChainFacing), 1u) << "a turn step at the leg's start";
  EXPECT_EQ(rd8(h + kChainTrail), 2u) << "pushed";
  int leg = 1;
  while (rd8(h + kChainCounter) != 0) {
    Frame(cedar_chain_head, h, 1);
    ++leg;
  }
  EXPECT_EQ(leg, 17);
  EXPECT_EQ(rd8(h + kChainFacing), 2u) << "and one more four frames on";
  const int frames = Fly(h);
  EXPECT_LT(frames, 3000);
  EXPECT_EQ(most_[1], 1u) << "claimed before its arrival";
  EXPECT_EQ(W8(kWrLauncherClaims + 1), 0u) << "given back at the sinking";
  EXPECT_EQ(W8(kWrChainTokens), 2u) << "its token given back";
  EXPECT_EQ(rd8(h + obj_pattern), 8u);
  EXPECT_EQ(LastWaypoint(h), (std::pair<int16_t, int16_t>{3616, 104}));
}

TEST_F(ChainHead, TheSinkingFillsTheTrailAndLasts15FramesBeforeItIsDone) {
  const uint32_t h = Head(4);
  for (int k = 0; k < 3; ++k) Frame(cedar_chain_head, h, 1);
  SetStep(h, 0);
  SetSub(h, 4);
  wr8(h + kChainSlot, 3);
  Set8(kWrLauncherClaims + 3, 1);
  Frame(cedar_chain_head, h, 1);
  EXPECT_EQ(W8(kWrLauncherClaims + 3), 0u);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(rd8(h + kChainTrail + 2u * uint32_t(k)), 255u) << k;
  int frames = 0;
  while (St(h) != 6 && frames < 40) {
    Frame(cedar_chain_head, h, 1);
    ++frames;
  }
  EXPECT_EQ(frames, 17);
}

// Launcher 5's start path ends in fork 5 (channel 5, slot 7), whose taken
// path ends in fork 6 (slot 13): even draws take a fork.
TEST_F(ChainHead, LauncherFivesPathThroughForksFiveAndSixEndsAtLauncher13) {
  struct Case {
    std::deque<uint8_t> draws;
    uint8_t slot;
    std::pair<int16_t, int16_t> last;
  } const cases[] = {{{0, 0}, 13, {3992, 96}}, {{2, 7}, 7, {3808, 144}}, {{1}, 10, {3904, 128}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.slot));
    SetUp();
    draws_[5] = c.draws;
    const uint32_t h = Head(5);
    Fly(h);
    EXPECT_EQ(St(h), 6u);
    EXPECT_EQ(rd8(h + kChainSlot), c.slot);
    EXPECT_EQ(most_[c.slot], 1u);
    EXPECT_EQ(W8(kWrLauncherClaims + c.slot), 0u);
    EXPECT_EQ(LastWaypoint(h), c.last);
    EXPECT_TRUE(draws_[5].empty()) << "one draw a fork";
  }
}

TEST_F(ChainHead, ARoutineNumberPastTheTablesTenEndsThePathAsTheEndByteDoes) {
  const uint32_t h = Head(0);
  for (int k = 0; k < 3; ++k) Frame(cedar_chain_head, h, 1);
  alignas(2) static const uint8_t kPath[] = {8, 0, 0x20, 0x0e, 100, 0, 0x80, 0, 10, 0, 0, 0, 8, 0, 0, 0, 0, 0};
  SetStep(h, 2);
  wr8(h + kChainCounter, 0);
  wr32(h + kChainPath, Addr(kPath));
  Frame(cedar_chain_head, h, 1);  // the leg to (3616, 100)
  EXPECT_EQ(rd32(h + kChainPath), Addr(kPath) + 6);
  for (int k = 0; k < 7; ++k) Frame(cedar_chain_head, h, 1);
  EXPECT_EQ(Sub(h), 2u);
  Frame(cedar_chain_head, h, 1);  // routine 10: the path ends, it sinks at once
  EXPECT_EQ(Sub(h), 4u);
  EXPECT_EQ(rd8(h + kChainDir), 255u);
  EXPECT_EQ(rd16(h + obj_speed_x), 0u);
  EXPECT_EQ(rd8(h + obj_pattern), 8u);
}

// The whole creature out of launcher 2, its eleven objects run in pool
// order: the head flies its path and sinks; the segments stop one after
// another, each no earlier than its leader; the controller frees all.
TEST_F(ChainHead, TheWholeCreatureFliesStopsSegmentBySegmentAndIsFreed) {
  Head(2);
  const uint32_t g = rd32(cedar_wram(kWrGroupSorted + 40));
  std::vector<int> stopped(10, -1);
  int frame = 0;
  for (; frame < 4000 && !LiveIn(kPoolA).empty(); ++frame) {
    PassOf(kPoolA);
    for (uint32_t k = 0; k < 10; ++k) {
      const uint32_t m = rd32(g + kGroupMembers + 4 * k);
      if (stopped[k] < 0 && Sub(m) == 4) stopped[k] = frame;
    }
  }
  EXPECT_TRUE(LiveIn(kPoolA).empty()) << "freed";
  EXPECT_EQ(Count(cc::kChainType), 0u);
  EXPECT_EQ(W8(kWrChainTokens), 2u);
  for (int k = 1; k < 10; ++k) {
    SCOPED_TRACE(k);
    ASSERT_GE(stopped[size_t(k)], 0);
    EXPECT_GE(stopped[size_t(k)], stopped[size_t(k - 1)]);
    EXPECT_LE(stopped[size_t(k)] - stopped[size_t(k - 1)], 9) << "within its lag of its leader";
  }
  EXPECT_GT(stopped[9], stopped[1]);
}

}  // namespace
