// The player's background contact over a short map: the step height, steps
// climbed and walls pushed back from, ledges descended and falls started,
// the landing with a foot over a gap, the air routines against a wall,
// settling, riding (contact off), and the bounds of the endless cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "titles/cedar/machine/objects.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/players/contact.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/tests/bg_map_fixture.h"

namespace {

using namespace cedar_players;
using cedartest::kSolid;

// The tests' shapes and ours after them: 7 the lowest 3 rows of the cell
// (a step of 3), 8 its lowest 4.
alignas(4) uint8_t g_shapes[8 * 8];
constexpr uint16_t kStep2 = 6 << 10, kStep3 = 7 << 10, kStep4 = 8 << 10;

// Two frame entries: the fall's list (a2) and a standing frame.
alignas(4) uint8_t g_frames[2 * 16] = {
    3, 0, 8, 0, 8, 4, 0, 0, 0, 0, 0x11, 0, 40, 0, 0, 0,
    9, 0, 8, 0, 8, 4, 0, 0, 0, 0, 0x22, 0, 41, 0, 0, 0,
};

// The ground's surface at row 256: its last free row 255 is y 769.
constexpr int16_t kGround = 1024 - 255;

class CedarPlayerContact : public cedartest::BgMap {
 protected:
  void SetUp() override {
    BgMap::SetUp();
    std::memcpy(g_shapes, cedartest::kShapes, 6 * 8);
    const uint8_t low3[8] = {0, 0, 0, 0, 0xe0, 0xe0, 0xe0, 0xe0}, low4[8] = {0, 0, 0, 0, 0xf0, 0xf0, 0xf0, 0xf0};
    std::memcpy(g_shapes + 48, low3, 8);
    std::memcpy(g_shapes + 56, low4, 8);
    wr32(cedar_wram(kWrBgShapes), Addr(g_shapes));
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    wr8(cedar_wram(kWrInGame), 1);
    std::memset(Mem(p_), 0, 96);
    // A box 8 wide and 16 high standing on y: its lower edge at y.
    wr8(p_ + kPlrBoxDy, 8);
    wr8(p_ + kPlrBoxH, 8);
    wr8(p_ + kPlrBoxW, 4);
    wr8(p_ + kPlrMotion, 0x80);
    wr32(p_ + kPlrFrames, Addr(g_frames) + 16);
    wr8(p_ + kPlrForm, 1);
    Floor(0, 400, 256);
  }
  void Put(int16_t x, int16_t y, CedarRoutine contact, int16_t speed_x = 0, int16_t speed_y = 0) {
    wr16(p_ + kPlrX + 2, uint16_t(x));
    wr16(p_ + kPlrY + 2, uint16_t(y));
    wr16(p_ + kPlrSpeedX, uint16_t(speed_x));
    wr16(p_ + kPlrSpeedY, uint16_t(speed_y));
    wr32(p_ + kPlrContact, cedar_routine_addr(contact));
  }
  void Run() {
    cedar_cpu.a1 = p_;
    cedar_cpu.a2 = Addr(g_frames);
    cedar_player_contact_step();
  }
  int X() const { return int16_t(rd16(p_ + kPlrX + 2)); }
  int Y() const { return int16_t(rd16(p_ + kPlrY + 2)); }
  int16_t W(uint32_t f) const { return int16_t(rd16(p_ + f)); }
  bool Contact(CedarRoutine r) const { return rd32(p_ + kPlrContact) == cedar_routine_addr(r); }
  static bool Sounded(uint16_t code) {
    const std::vector<uint16_t> ring = cedartest::SoundRing();
    return std::find(ring.begin(), ring.end(), code) != ring.end();
  }
  uint32_t p_ = 0;
};

TEST_F(CedarPlayerContact, TheStepHeightFollowsTheXSpeedAndRidingTouchesNothing) {
  const struct {
    int16_t speed;
    int16_t step;
  } cases[] = {{0, 2}, {0x4ff, 2}, {0x500, 4}, {-0x800, 4}, {0x900, 6}, {0xcff, 6}};
  for (const auto& c : cases) {
    Put(100, kGround, cedar_player_settle, c.speed);
    Run();
    EXPECT_EQ(int16_t(rd16(cedar_wram(kWrContactStep))), c.step) << c.speed;
    EXPECT_EQ(int16_t(rd16(cedar_wram(kWrContactStepNeg))), -c.step) << c.speed;
    EXPECT_EQ(int16_t(rd16(cedar_wram(kWrContactSpeedX))), c.speed);
  }
  // Riding a solid object: nothing of him or the work RAM changes, even
  // standing in the ground.
  Put(100, kGround - 6, cedar_player_settle, 0x900);
  wr8(p_ + kPlrState, 0x10);
  wr16(cedar_wram(kWrContactStep), 77);
  Run();
  EXPECT_EQ(Y(), kGround - 6);
  EXPECT_EQ(rd16(cedar_wram(kWrContactStep)), 77u);
  wr8(p_ + kPlrState, 0);
  Run();
  EXPECT_EQ(Y(), kGround);
}

// A step of exactly the step height is climbed (y and the y speed by its
// rows); one pixel higher pushes him back (x & 3) + 1 a try, and the try
// after it finds the ground he stood on.
TEST_F(CedarPlayerContact, AStepOfTheStepHeightIsClimbedOneHigherPushesBack) {
  const struct {
    uint16_t shape;
    int16_t speed;
    int dy, dx;
  } cases[] = {
      {kStep2, 0x200, 2, 0}, {kStep3, 0x200, 0, -2}, {kStep4, 0x500, 4, 0}, {kSolid, 0x500, 0, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape >> 10);
    Cell(160, 240, c.shape);
    // The right foot at 161: (161 & 3) + 1 = 2 back.
    Put(157, kGround, cedar_player_walk_right, c.speed);
    Run();
    EXPECT_EQ(Y(), kGround + c.dy);
    EXPECT_EQ(X(), 157 + c.dx);
    EXPECT_EQ(W(kPlrSpeedY), c.dy * 256);
    EXPECT_EQ(int16_t(rd16(cedar_wram(kWrContactSpeedX))), c.speed + c.dx * 256);
    EXPECT_TRUE(Contact(cedar_player_walk_right));
  }
  // Walking left into it: the mirror, pushed forward ((x & 3) ^ 3) + 1.
  Cell(160, 240, kStep3);
  Put(179, kGround, cedar_player_walk_left, -0x200);  // the left foot at 175
  Run();
  EXPECT_EQ(X(), 180);
  EXPECT_EQ(Y(), kGround);
}

TEST_F(CedarPlayerContact, ALedgeOfAStepIsDescendedADeeperOneStartsTheFall) {
  // Feet 2 and 4 above the surface with steps of 2 and 4: down onto it.
  for (const auto& [speed, above] : {std::pair<int16_t, int>{0x200, 2}, {0x500, 4}}) {
    Put(100, int16_t(kGround + above), cedar_player_walk_right, speed);
    Run();
    EXPECT_EQ(Y(), kGround) << above;
    EXPECT_EQ(W(kPlrSpeedY), -above * 256);
    EXPECT_TRUE(Contact(cedar_player_walk_right));
  }
  // Deeper: the fall, with the fall's frames of the frame set, for each
  // form but the special shape, which keeps its frame.
  for (uint8_t form : {1, 5}) {
    SCOPED_TRACE(int(form));
    wr8(p_ + kPlrForm, form);
    wr32(p_ + kPlrFrames, Addr(g_frames) + 16);
    wr8(p_ + kPlrFrameNo, 0);
    wr16(p_ + kPlrAttr, 0);
    wr8(p_ + kPlrState, 0x80);
    wr8(p_ + kPlrMotion, 0x8a);
    Put(100, int16_t(kGround + 4), cedar_player_walk_left, 0x200);
    wr16(p_ + kPlrAccelX, 9);
    Run();
    EXPECT_EQ(Y(), kGround + 4);
    EXPECT_EQ(rd8(p_ + kPlrState), 0x81);
    EXPECT_EQ(rd8(p_ + kPlrMotion), 0x81);
    EXPECT_EQ(rd8(cedar_wram(kWrPlayerPose)), kPostureFall);
    EXPECT_EQ(W(kPlrSpeedX), 0);
    EXPECT_EQ(W(kPlrAccelX), 0);
    EXPECT_EQ(W(kPlrSpeedY), 0);
    EXPECT_EQ(W(kPlrAccelY), -133);
    EXPECT_TRUE(Contact(cedar_player_fall));
    EXPECT_EQ(rd32(p_ + kPlrFrames), Addr(g_frames) + (form == 1 ? 0u : 16u));
    EXPECT_EQ(rd16(p_ + kPlrAttr), form == 1 ? 0x11u : 0u);
  }
}

// One foot over a pit lands on the other's distance; the form's special
// shape lands without the sound. Rising, the fall waits.
TEST_F(CedarPlayerContact, TheLandingUsesTheFootOverGroundAndSoundsUnlessTheSpecialShape) {
  for (uint32_t x = 96; x <= 111; ++x) Cell(x, 256, 0);  // a gap under the right foot
  Cell(96, 256, 0);
  Cell(96, 272, 0);
  for (uint8_t form : {1, 4}) {
    SCOPED_TRACE(int(form));
    wr8(p_ + kPlrForm, form);
    wr8(p_ + kPlrState, 1);
    Put(96, int16_t(kGround - 3), cedar_player_fall, 0x100, -0x300);  // the left foot 3 inside
    wr16(p_ + kPlrAccelY, uint16_t(kPlayerFallGravity));
    const std::vector<uint16_t> before = cedartest::SoundRing();
    Run();
    EXPECT_EQ(Y(), kGround);
    EXPECT_EQ(rd8(p_ + kPlrState), 0);
    for (uint32_t f : {kPlrSpeedX, kPlrSpeedY, kPlrAccelX, kPlrAccelY}) EXPECT_EQ(W(f), 0);
    EXPECT_EQ(cedartest::SoundRing().size() - before.size(), form == 1 ? 1u : 0u);
  }
  EXPECT_TRUE(Sounded(62));
  // Rising: nothing.
  wr8(p_ + kPlrState, 1);
  Put(100, int16_t(kGround - 3), cedar_player_fall, 0, 0x100);
  Run();
  EXPECT_EQ(Y(), kGround - 3);
  EXPECT_EQ(rd8(p_ + kPlrState), 1);
}

// Against a wall the air routines push him out at the upper row: rising,
// x stops only once the fall begins; falling, it stops and he lands.
TEST_F(CedarPlayerContact, InTheAirAWallPushesHimOutAndFallingHeLands) {
  for (int k = 1; k <= 4; ++k) Cell(176, uint32_t(256 - 16 * k), kSolid);  // a wall at x 176-191
  for (int16_t accel : {-0x40, -0x200}) {
    SCOPED_TRACE(accel);
    wr8(p_ + kPlrState, 1);
    Put(174, int16_t(kGround + 20), cedar_player_air_right, 0x400, 0x100);
    wr16(p_ + kPlrAccelY, uint16_t(accel));
    Run();
    EXPECT_LT(X() + 4, 176);
    EXPECT_EQ(W(kPlrSpeedX), accel == -0x40 ? 0x400 : 0);
    EXPECT_EQ(Y(), kGround + 20);
  }
  // Falling into it from the left edge's mirror: pushed out, x stopped,
  // then the landing (still in the air here).
  wr8(p_ + kPlrState, 1);
  Put(193, int16_t(kGround + 20), cedar_player_air_left, -0x400, -0x100);
  Run();
  EXPECT_GT(X() - 4, 191);
  EXPECT_EQ(W(kPlrSpeedX), 0);
  EXPECT_EQ(rd8(p_ + kPlrState), 1);
  // In the open air rising nothing happens; level, nothing at all.
  Put(100, int16_t(kGround + 20), cedar_player_air_left, -0x400, 0x100);
  Run();
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(W(kPlrSpeedX), -0x400);
}

TEST_F(CedarPlayerContact, SettlingGluesHimToTheSurfaceUpOrDown) {
  Cell(112, 240, kStep4);  // the right foot's ground 4 higher at x 112-127
  const struct {
    int16_t x, y, want;
  } cases[] = {
      {100, kGround - 5, kGround},      // both in the ground: up
      {100, kGround + 3, kGround},      // both above: down
      {110, kGround, kGround + 4},      // the right foot on the higher part: up to it
      {110, kGround + 6, kGround + 4},  // the right above its part, the left far above: the larger
  };
  for (const auto& c : cases) {
    Put(c.x, c.y, cedar_player_settle);
    Run();
    EXPECT_EQ(Y(), c.want) << c.x << " " << c.y;
  }
}

// A column solid all the way up, or no ground below: the landing and the
// settling give up after the bound, with one report, where they got to.
TEST_F(CedarPlayerContact, LandingAndSettlingAreBoundedWithOneReport) {
  for (uint32_t r = 0; r < 1024; r += 16) Floor(96, 112, r, 1);
  wr8(p_ + kPlrState, 1);
  Put(104, 200, cedar_player_fall, 0, -0x100);
  said_.Clear();
  Run();
  EXPECT_EQ(Said(), 1u);
  EXPECT_GT(Y(), 200 + kPlayerContactBound);
  EXPECT_EQ(rd8(p_ + kPlrState), 1);
  Put(104, 200, cedar_player_settle);
  said_.Clear();
  Run();
  EXPECT_EQ(Said(), 1u);
  EXPECT_GT(Y(), 200 + kPlayerContactBound);
}

TEST_F(CedarPlayerContact, AContactWordNamingNoRoutineRunsNothing) {
  EXPECT_EQ(cedar_player_contact_routine(cedar_routine_addr(cedar_player_land)), cedar_player_land);
  EXPECT_EQ(cedar_player_contact_routine(cedar_routine_addr(cedar_player_load_frame)), nullptr);
  Put(100, kGround - 5, cedar_player_settle);
  wr32(p_ + kPlrContact, 0x1234);
  Run();
  EXPECT_EQ(Y(), kGround - 5);
}

}  // namespace
