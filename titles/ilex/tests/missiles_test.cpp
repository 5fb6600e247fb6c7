// ILEX's missiles over our data's ROM part on a flat floor: the set-up by
// kind, the flight (the falling kinds end on the ground, the others when
// far off) and the release, the test against the player's shots (the shot
// count within one frame) and against the player (a kind-0 missile changes
// his form; one missile a frame; never a blinking player).
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "shell/menus/play_stats.h"
#include "shell/system/system_data.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/objects/missiles.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexobj;
namespace pl = ilexplayer;
namespace rom = ilexrom;
using ilexmissile::Handle;

class IlexMissiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
    ilextest::LoadRom();
    ilex_wr8(ilexmap::kInGame, 1);
    ilex_pool_stack_fill(kIlexMissilePool);
    // A floor under y 64 across the layer.
    ilextest::FlatFloor();
    Player(0x0080, 63);
  }
  static void Player(uint32_t x, uint32_t y) { ilextest::PlayerAt(x, y); }
  // A missile of `kind` at (x, y) in `state`: in record k, or taken from
  // the stack.
  static uint32_t Missile(uint8_t kind, uint32_t x, uint32_t y, uint8_t state = 0, int k = -1) {
    uint32_t h = k >= 0 ? Handle(uint32_t(k)) : 0;
    if (k < 0) {
      EXPECT_EQ(ilex_pool_pop_missile(&h), 0);
    }
    const uint32_t r = h - 16;
    ilex_fill(r, 32, 0);
    ilex_wr8(r + kActive, 1);
    ilex_wr8(r + kVisible, 1);
    ilex_wr8(r + kState, state);
    ilex_wr8(r + kType, kind);
    ilex_wr16(r + kX, x);
    ilex_wr16(r + kY, y);
    return h;
  }
  static uint32_t Shot(uint32_t n, uint32_t x, uint32_t y) { return ilextest::ShotInFlight(n, 0, x, y); }
  static uint8_t Byte(uint32_t handle, uint32_t field) { return ilex_rd8(handle - 16 + field); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ilex_wr16(ilexmap::kFrameCount, ilex_rd16(ilexmap::kFrameCount) + 1u);
      MissilePoolFrame();
    }
  }
};

// The sprite kind and state after the set-up frame; the velocity table
// and script of the kind's tables (kinds 8 and 10 by their speed row); the
// aimed kinds face the player.
TEST_F(IlexMissiles, TheSetUpByKind) {
  struct Case {
    uint8_t kind;
    uint8_t sprite_kind, state;
  };
  for (const Case& c : {Case{0, 3, 1}, Case{1, 0, 1}, Case{3, 0, 1}, Case{5, 0, 1}, Case{6, 0, 1}, Case{7, 0, 1},
                        Case{8, 0, 1}, Case{9, 0, 1}, Case{10, 0, 1}, Case{11, 0, 1}, Case{12, 0, 0}}) {
    SCOPED_TRACE(int(c.kind));
    ilex_pool_stack_fill(kIlexMissilePool);
    const uint32_t h = Missile(c.kind, 0x00C0, 0x0080);
    ilex_wr8(h - 16 + kKind, 5);
    ilex_wr8(h - 16 + ilexmissile::kSpeedRow, 2);
    ilex_missile_step(h);
    EXPECT_EQ(Byte(h, kState), c.state);
    if (c.kind > 11) continue;
    EXPECT_EQ(Byte(h, kKind), c.sprite_kind);
    uint32_t velocities = ilex_rd16(rom::kMissileVelocities + 2u * c.kind);
    if (c.kind == 8 || c.kind == 10) velocities = ilex_rd16(velocities + 4);
    EXPECT_EQ(ilex_rd16(h - 16 + ilexmissile::kVelocities), velocities);
    if (c.kind == 6 || c.kind == 7) {
      EXPECT_EQ(Byte(h, kFacing), ilex_aim_at_player(h));
    }
  }
}

// The carried pot stays in its set-up, hidden, turned along the longer of
// dx and dy to the player: wide right or left, tall down or up.
TEST_F(IlexMissiles, TheCarriedPotTurnsToThePlayerAndStaysHidden) {
  struct Case {
    int dx, dy;
    uint8_t sprite_kind, facing;
  };
  for (const Case& c : {Case{40, 10, 2, 0}, Case{-40, 10, 2, 2}, Case{10, 40, 1, 3}, Case{10, -40, 1, 1},
                        Case{30, 30, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
    ilex_pool_stack_fill(kIlexMissilePool);
    const uint32_t h = Missile(4, uint32_t(0x0080 - c.dx), uint32_t(63 - c.dy));
    ilex_missile_step(h);
    EXPECT_EQ(Byte(h, kState), 0);
    EXPECT_EQ(Byte(h, kVisible), 0);
    EXPECT_EQ(Byte(h, kKind), c.sprite_kind);
    EXPECT_EQ(Byte(h, kFacing), c.facing);
  }
}

// Let go (state 1), the falling kinds 4 and 10 end on the ground; the
// others fly on through it until they are far outside the view. The
// release frees the record onto the stack with its x high byte cleared.
TEST_F(IlexMissiles, TheFallingKindsEndOnTheGroundTheOthersWhenFarOff) {
  struct Case {
    uint8_t kind, facing;
    bool on_ground;
  };
  // Facing 1 is the pot's down; 12 is down of the 16 directions.
  for (const Case& c : {Case{4, 1, true}, Case{10, 12, true}, Case{3, 12, false}, Case{1, 0, false}}) {
    SCOPED_TRACE(int(c.kind));
    ilex_pool_stack_fill(kIlexMissilePool);
    const uint32_t h = Missile(c.kind, 0x0080, 0x00A0, 1);
    ilex_wr8(h - 16 + kFacing, c.facing);
    ilex_wr8(h - 16 + ilexmissile::kSpeedRow, 1);
    MissileTables(h);
    if (c.kind == 10) ilex_wr16(h - 16 + ilexmissile::kVelocities, ilex_rd16(ilex_rd16(h - 16 + 12) + 2));
    int frames = 0;
    while (Byte(h, kState) == 1 && frames++ < 1000) MissilePoolFrame();
    ASSERT_EQ(Byte(h, kState), 3);
    const uint16_t y = ilex_rd16(h - 16 + kY), x = ilex_rd16(h - 16 + kX);
    if (c.on_ground) {
      // On the floor's top, well inside the view.
      EXPECT_GT(y, 32);
      EXPECT_LT(y, 64);
    } else {
      EXPECT_TRUE(uint16_t(x + 128) > 512 || uint16_t(y + 64) > 384) << x << " " << y;
    }
    const uint8_t free_before = ilex_rd8(kIlexMissilePool.count);
    MissilePoolFrame();
    EXPECT_EQ(Byte(h, kActive), 0);
    EXPECT_EQ(Byte(h, kX), 0);
    EXPECT_EQ(ilex_rd8(kIlexMissilePool.count), free_before + 1);
  }
}

// The shot count counts down within one frame, 8 bits wide: 0 lets the
// shots pass; 1 stops a shot and stays, but a second shot in the same
// frame (the count past 0) destroys it; 2 is destroyed by the first shot
// and the second only stops.
TEST_F(IlexMissiles, TheShotCountCountsWithinOneFrame) {
  struct Case {
    uint8_t kind;  // of our data's counts 0, 1 and 2
    int shots;
    bool destroyed;
  };
  for (const Case& c : {Case{0, 2, false}, Case{3, 1, false}, Case{3, 2, true}, Case{2, 1, true}, Case{2, 2, true}}) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.shots);
    ilex_wr8(ilexmap::kWeaponNow, 0);
    ASSERT_EQ(ilex_rd8(rom::kMissileShotCounts + c.kind), c.kind == 0 ? 0 : c.kind == 3 ? 1 : 2);
    const uint32_t m = Missile(c.kind, 0x0100, 0x0080, 1, 0);
    std::vector<uint32_t> shots;
    for (int i = 0; i < 4; ++i) {
      shots.push_back(Shot(uint32_t(i), 0x0100 + uint32_t(i), 0x0080));
      if (i >= c.shots) ilex_wr8(pl::ShotRecord(uint32_t(i)) + pl::kVisible, 0);
    }
    ilex_missile_shot_test();
    EXPECT_EQ(Byte(m, kState), c.destroyed ? 2 : 1);
    EXPECT_EQ(Byte(m, kActive), c.destroyed ? 2 : 1);
    for (int i = 0; i < c.shots; ++i) {
      const bool stopped = c.kind != 0;
      EXPECT_EQ(Byte(shots[size_t(i)], kState), stopped ? 2 : 1) << i;
      EXPECT_EQ(Byte(shots[size_t(i)], kStep), stopped ? 1 : 0) << i;
      EXPECT_EQ(Byte(shots[size_t(i)], kActive), stopped ? 2 : 1) << i;
    }
    EXPECT_EQ(Byte(shots[3], kState), 1);
  }
}

// A kind-0 missile changes the player's form and counts no damage; any
// other hits him (state 3, collisions off, damage counted). One missile a
// frame; a blinking player is never hit.
TEST_F(IlexMissiles, AKindZeroMissileChangesTheFormOthersHitOneAFrame) {
  CSystemData* sd = CSystemData::Acquire();
  sd->play_state = CSystemData::kSinglePlayer;
  CPlayStats* stats = CPlayStats::Create();
  struct Case {
    uint8_t kind;
    uint8_t blink;
    uint8_t state;
    bool damage;
  };
  for (const Case& c : {Case{0, 0, 4, false}, Case{2, 0, 3, true}, Case{2, 5, 1, false}}) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << int(c.blink));
    ilex_pool_stack_fill(kIlexMissilePool);
    Player(0x0080, 63);
    ilex_wr8(pl::kBlinkTimer, c.blink);
    stats->noDamage = 1;
    const uint32_t first = Missile(c.kind, 0x0084, 66, 1, 0), second = Missile(1, 0x0080, 64, 1, 1);
    ilex_missile_contact_test();
    EXPECT_EQ(ilex_rd8(pl::kRecord + pl::kState), c.state);
    EXPECT_EQ(stats->noDamage, c.damage ? 0 : 1);
    EXPECT_EQ(Byte(first, kState), c.blink == 0 ? 2 : 1);
    EXPECT_EQ(Byte(second, kState), 1);
    if (c.blink == 0) {
      EXPECT_EQ(ilex_rd16(pl::kHitOffset), 4u);
      EXPECT_EQ(ilex_rd8(pl::kRecord + pl::kActive), c.kind == 0 ? 1 : 2);
    }
  }
  CPlayStats::Release();
  CSystemData::Release();
}

}  // namespace
