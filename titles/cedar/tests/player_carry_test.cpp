// The player on a solid object (a pool-A object of box kind 0, 40 x 12 at
// x 200, y 100): landing and riding, passing through from below, the side
// push, leaving it, the mode-0 column's hold.
#include <gtest/gtest.h>

#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

using namespace cedar_players;

class CedarPlayerCarry : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    wr8(p_ + kPlrBoxDy, 8);  // 8 wide, 16 high, standing on y
    wr8(p_ + kPlrBoxH, 8);
    wr8(p_ + kPlrBoxW, 4);
    o_ = cedar_pool_object(kPoolA, 0);
    wr16(o_ + obj_x + 2, 200);
    wr16(o_ + obj_y + 2, 100);
    wr8(o_ + obj_variant, 0);
    cedar_m0_column_flag = 0;
  }
  void TearDown() override { cedar_m0_column_flag = 0; }
  // The player at (x, y) with his state, speed and the carrier's flag,
  // then one call.
  void Carry(int16_t x, int16_t y, uint8_t state, int16_t speed_y, uint8_t carrying) {
    wr16(p_ + kPlrX + 2, uint16_t(x));
    wr16(p_ + kPlrY + 2, uint16_t(y));
    wr8(p_ + kPlrState, state);
    wr8(p_ + kPlrMotion, 0x80);
    wr16(p_ + kPlrSpeedY, uint16_t(speed_y));
    wr16(p_ + kPlrSpeedX, 300);
    wr16(p_ + kPlrAccelX, 7);
    wr8(o_ + 68, carrying);
    cedar_cpu.a1 = p_;
    cedar_player_pos_update();
    cedar_cpu.a1 = o_;
    cedar_obj_carry_player();
  }
  int X() const { return int16_t(rd16(p_ + kPlrX + 2)); }
  int Y() const { return int16_t(rd16(p_ + kPlrY + 2)); }
  uint32_t p_ = 0, o_ = 0;
};

TEST_F(CedarPlayerCarry, BothKindsInUseAreTheFortyByTwelveBox) {
  for (const SolidBox& b : cedar_solid_boxes) {
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.half_w, 20);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.half_h, 6);
  }
}

// Falling onto its top he lands (his box's bottom on its top), contact
// off, and rides; below the top margin, rising, or riding: nothing.
TEST_F(CedarPlayerCarry, AFallingPlayerLandsAndRidesOthersPassThrough) {
  Carry(205, 104, 1, -300, 0);
  EXPECT_EQ(Y(), 106);
  EXPECT_EQ(rd8(p_ + kPlrState), 0x10);
  EXPECT_EQ(rd8(o_ + 68), 1);
  for (uint32_t f : {kPlrSpeedX, kPlrSpeedY, kPlrAccelX}) EXPECT_EQ(rd16(p_ + f), 0u);
  const struct {
    int16_t y;
    uint8_t state;
    int16_t speed_y;
    uint8_t carrying;
  } still[] = {
      {100, 1, -300, 0},  // below the top margin
      {104, 1, 300, 0},   // rising through from below
      {106, 0x10, 0, 1},  // riding
  };
  for (const auto& c : still) {
    SCOPED_TRACE(c.y);
    Carry(205, c.y, c.state, c.speed_y, c.carrying);
    EXPECT_EQ(Y(), c.y);
    EXPECT_EQ(X(), 205);
    EXPECT_EQ(rd8(p_ + kPlrState), c.state);
    EXPECT_EQ(rd8(o_ + 68), c.carrying);
  }
}

// Meeting a side pushes him to its edge (x acceleration stopped); off it
// the ride ends and the contact comes back, unless the column holds him.
TEST_F(CedarPlayerCarry, TheSidesPushHimOutAndLeavingEndsTheRide) {
  Carry(178, 100, 0, 0, 0);  // left of the inner band (x - 200 <= -20)
  EXPECT_EQ(X(), 176);
  EXPECT_EQ(rd16(p_ + kPlrAccelX), 0u);
  Carry(221, 100, 0, 0, 0);
  EXPECT_EQ(X(), 224);
  for (const uint32_t hold : {0u, 1u}) {
    SCOPED_TRACE(hold);
    cedar_m0_column_flag = hold;
    Carry(250, 106, 0x10, 0, 1);
    EXPECT_EQ(rd8(o_ + 68), 0);
    EXPECT_EQ(rd8(p_ + kPlrState), hold ? 0x10 : 0);
  }
  // A kind past the table reads kind 0's box, with one report.
  wr8(o_ + obj_variant, 9);
  said_.Clear();
  Carry(178, 100, 0, 0, 0);
  EXPECT_EQ(X(), 176);
  EXPECT_LE(Said(), 1u);
  wr8(o_ + obj_variant, 0);
  // A side push while riding ends the ride too.
  cedar_m0_column_flag = 0;
  Carry(178, 106, 0x10, 0, 1);
  EXPECT_EQ(rd8(o_ + 68), 0);
  EXPECT_EQ(rd8(p_ + kPlrState), 0);
}

}  // namespace
