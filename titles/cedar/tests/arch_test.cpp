// Stage 5's arch surface and closing bridge on foe_fixture.h (the move
// step by the speeds): the player caught on the arch at its heights and
// held on it, let go by a jump, the air or the zone's end, the flat floor
// 30 frames after phase 2 with its zone from the bridge's start; the
// bridge's palette, its eleven blocks placed a frame each from the
// player's x and sliding to rest 64 apart.
#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/graphics/palettes.h"
#include "titles/cedar/tests/arena_fixture.h"

namespace {

using namespace arenatest;
namespace ca = cedar_arena;
namespace cp = cedar_placed;

class Arch : public ArenaFoes {
 protected:
  void SetUp() override {
    ArenaFoes::SetUp();
    Camera(3500, 0);
    Player(3000, 104);
    MoveBySpeeds();
  }
  uint32_t Surface() {
    const uint32_t a = Place(kPoolE, cedar_arch_setup, 3072, 256);
    Run(a);
    return a;
  }
  void Run(uint32_t a, int frames = 1) {
    for (int k = 0; k < frames; ++k) Frame(cedar_arch, a);
  }
  uint8_t PlState() const { return rd8(p_ + obj_state); }
  // The player moving: his speeds, so that a catch is seen to clear them.
  void Moving() {
    wr16(p_ + obj_speed_x, 300);
    wr16(p_ + obj_speed_y, uint16_t(-200));
    wr16(p_ + obj_accel_y, uint16_t(-40));
    wr8(p_ + obj_state, cp::kInAir);
  }
};

TEST_F(Arch, TheSurfaceSetsItsZoneUpAndStandsAtItsPlace) {
  const uint32_t a = Surface();
  EXPECT_EQ(rd8(a + obj_variant), 70u);
  EXPECT_EQ(rd8(a + obj_family), 83u);
  EXPECT_EQ(rd8(a + obj_hit_flags), 128u);
  EXPECT_EQ(rd8(a + obj_kind), 'D');
  EXPECT_EQ(Count(83), 0u) << "not counted";
  EXPECT_EQ(rd16(cedar_wram(kWrArchZoneX)), 3520u);
  EXPECT_EQ(rd16(cedar_wram(kWrArchZoneWidth)), 560u);
  EXPECT_EQ(X(a), 4008);
  EXPECT_EQ(Y(a), 88);
  EXPECT_EQ(rd32(a + kArchTable), Addr(ca::cedar_arch_heights));
  EXPECT_EQ(rd32(a + obj_frames), Addr(ca::cedar_frames_arch));
  EXPECT_EQ(rd8(a + obj_visible), 1u) << "drawn";
}

TEST_F(Arch, APlayerAtOrBelowTheSurfaceIsPutOnItAtItsHeight) {
  struct Case {
    int16_t x, y;
    bool crouched, caught;
    int16_t at;
  } const cases[] = {
      {3520, 104, false, true, 104}, {3520, 60, false, true, 104},  {3520, 105, false, false, 0},
      {3776, 150, false, true, 184}, {3776, 150, true, true, 160},  {4080, 90, false, true, 104},
      {4081, 90, false, false, 0},   {3519, 90, false, false, 0},   {3300, 20, false, false, 0},
      {3531, 100, false, true, 108},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SetUp();
    const uint32_t a = Surface();
    Moving();
    wr8(p_ + obj_hp, c.crouched ? cp::kCrouched : 0);
    Player(c.x, c.y);
    Run(a);
    EXPECT_EQ(Sub(a), c.caught ? 2u : 0u);
    if (!c.caught) {
      EXPECT_EQ(Y(p_), c.y);
      EXPECT_EQ(PlState(), cp::kInAir);
      continue;
    }
    EXPECT_EQ(Y(p_), c.at);
    EXPECT_EQ(PlState(), cp::kOnSurface);
    for (uint32_t f : {obj_speed_x, obj_speed_y, obj_accel_x, obj_accel_y}) EXPECT_EQ(rd16(p_ + f), 0u) << f;
  }
}

TEST_F(Arch, AHeldPlayerFollowsTheSurfaceUntilAJumpTheAirOrTheZonesEndLetsHimGo) {
  const uint32_t a = Surface();
  Player(3600, 100);
  Run(a);
  ASSERT_EQ(Sub(a), 2u);
  for (int16_t x = 3600; x < 3700; x += 8) {
    Player(x, Y(p_));
    Run(a);
    EXPECT_EQ(Y(p_), ca::cedar_arch_heights[(x - 3520) >> 3] + 24) << x;
  }
  // The jump's bit seen: let go that frame, his y left alone.
  wr8(p_ + obj_state, PlState() | cp::kInAir);
  Player(3700, 150);
  Run(a);
  EXPECT_EQ(Sub(a), 0u);
  EXPECT_EQ(PlState() & cp::kOnSurface, 0u);
  EXPECT_EQ(Y(p_), 150);
  // Above the surface he is not caught until he comes down to it.
  wr8(p_ + obj_state, cp::kInAir);
  Player(3700, 200);
  Run(a);
  EXPECT_EQ(Sub(a), 0u);
  Player(3700, 170);
  Run(a);
  EXPECT_EQ(Sub(a), 2u);
  EXPECT_EQ(Y(p_), 172);
  // The air state, then the zone's end.
  Set8(kWrPlayerMotion, 2);
  Run(a);
  EXPECT_EQ(Sub(a), 0u);
  Set8(kWrPlayerMotion, 0);
  Run(a);
  ASSERT_EQ(Sub(a), 2u);
  Player(4081, Y(p_));
  Run(a);
  EXPECT_EQ(Sub(a), 0u);
  EXPECT_EQ(PlState() & cp::kOnSurface, 0u);
}

TEST_F(Arch, ThirtyFramesAfterPhaseTwoTheFlatFloorCarriesHimFromTheBridgesZone) {
  const uint32_t a = Surface();
  Player(3700, 100);
  Run(a);
  ASSERT_EQ(Sub(a), 2u);
  Set8(kWrArenaPhase, kPhaseClosed);
  Run(a);
  EXPECT_EQ(X(a), 0);
  EXPECT_EQ(Y(a), 0);
  int frames = 0;
  while (Step(a) != 4 && frames < 100) {
    Run(a);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(Sub(a), 4u);
  EXPECT_EQ(PlState() & cp::kOnSurface, 0u) << "his own contact on again";
  EXPECT_EQ(rd16(cedar_wram(kWrArchZoneWidth)), 704u);
  EXPECT_EQ(rd32(a + kArchTable), Addr(ca::cedar_flat_heights));
  // The bridge fixed the zone's left end at 3400.
  Set16(kWrArchZoneX, 3400);
  struct Case {
    int16_t x;
    bool caught;
  } const cases[] = {{3401, true}, {3400, false}, {3450, true}, {3520, true}, {4224, true}, {4225, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SetSub(a, 4);
    wr8(p_ + obj_state, cp::kInAir);
    Player(c.x, 60);
    Run(a);
    EXPECT_EQ(Sub(a), c.caught ? 6u : 4u);
    EXPECT_EQ(Y(p_), c.caught ? 88 : 60);
  }
  // Held on the flat floor until he passes the zone's left end.
  SetSub(a, 4);
  Player(3500, 60);
  Run(a);
  ASSERT_EQ(Sub(a), 6u);
  Player(3401, 88);
  Run(a);
  EXPECT_EQ(Sub(a), 6u);
  Player(3400, 88);
  Run(a);
  EXPECT_EQ(Sub(a), 4u);
  EXPECT_EQ(PlState() & cp::kOnSurface, 0u);
}

TEST_F(Arch, AtPhaseTwoTheBridgeLoadsItsPaletteAndSlidesElevenBlocksInFromThePlayersX) {
  const uint32_t b = Place(kPoolA, cedar_bridge_setup, 3072, 256);
  EXPECT_EQ(rd8(b + obj_family), ca::kBridgeType);
  Player(3700, 88);
  Frame(cedar_bridge, b, 0);
  EXPECT_EQ(St(b), 0u);
  const uint32_t pal = cedar_image_addr(kCedarPaletteMemory + 5u * 32u);
  wr16(pal, 0x1234);
  Set16(kWrPaletteChanged, 0);
  Set8(kWrArenaPhase, kPhaseClosed);
  Frame(cedar_bridge, b);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(rd16(pal + 2u * k), ca::cedar_bridge_palette[k]) << k;
  EXPECT_EQ(rd16(cedar_wram(kWrPaletteChanged)), 0u) << "the changed mask untouched";
  EXPECT_EQ(St(b), 2u);
  Frame(cedar_bridge, b);
  EXPECT_EQ(rd16(cedar_wram(kWrArchZoneX)), 3636u);
  limit_[kPoolE] = 2;  // the first two blocks
  std::vector<int16_t> xs;
  for (int k = 0; k < 4; ++k) {
    xs.push_back(int16_t(3700 + 2 * k));
    Player(xs.back(), 88);
    Frame(cedar_bridge, b);
  }
  EXPECT_EQ(OfType(kPoolE, ca::kBridgeType).size(), 2u);
  limit_.clear();
  for (int k = 4; k < 13; ++k) {
    xs.push_back(int16_t(3700 + 2 * k));
    Player(xs.back(), 88);
    Frame(cedar_bridge, b);
  }
  const std::vector<uint32_t> blocks = OfType(kPoolE, ca::kBridgeType);
  ASSERT_EQ(blocks.size(), 11u);
  EXPECT_EQ(Count(ca::kBridgeType), 11u);
  EXPECT_EQ(Sub(b), 4u);
  // Placed on frames 0, 1, then 4 on: each from that frame's x.
  const int frame_of[11] = {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  for (int k = 0; k < 11; ++k) {
    SCOPED_TRACE(k);
    const int16_t px = xs[size_t(frame_of[k])];
    EXPECT_EQ(rd8(blocks[size_t(k)] + obj_variant), k);
    EXPECT_EQ(X(blocks[size_t(k)]), px + 192 + 64 * k);
    EXPECT_EQ(Y(blocks[size_t(k)]), 50);
    EXPECT_EQ(rd16(blocks[size_t(k)] + kBlockStopX), uint16_t(px + 64 * k));
    EXPECT_EQ(rd8(blocks[size_t(k)] + obj_kind), 'C');
    EXPECT_EQ(rd32(blocks[size_t(k)] + obj_code), RoutineAt(cedar_bridge_block));
  }
  // A block slides 192 at 8 a frame and rests at its stop: 24 moves reach
  // it, the 25th (x below the stop) puts it back there.
  const uint32_t k0 = blocks[3];
  Frame(cedar_bridge_block, k0);
  EXPECT_EQ(rd32(k0 + obj_frames), Addr(ca::cedar_frames_bridge_block));
  int frames = 0;
  while (Sub(k0) != 4 && frames < 100) {
    Frame(cedar_bridge_block, k0);
    ++frames;
  }
  EXPECT_EQ(frames, 1 + 25);
  EXPECT_EQ(X(k0), xs[5] + 192);
  Frame(cedar_bridge_block, k0);
  EXPECT_EQ(X(k0), xs[5] + 192) << "resting";
  EXPECT_EQ(rd8(k0 + obj_visible), 1u);
}

}  // namespace
