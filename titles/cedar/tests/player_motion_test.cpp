// The player's shared routines on his record: start places, the attract
// demo's places, the frame load, the motion step's bounds, the stage's
// push, the button edges, the facing and the position copy.
#include <gtest/gtest.h>

#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

using namespace cedar_players;

// The routines under test take no record argument: they find the player through cedar_cpu.a1, so
// SetUp points it at p_ before each test.
class CedarPlayerMotion : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    p_ = cedar_wram(kWrPlayer1);
    cedar_cpu.a1 = p_;
    // With bounds of 0 an x of 50 already counts as at the right bound, so a test that moves him
    // calls Bounds first.
    for (uint32_t i = 0; i < 8; ++i) wr16(cedar_wram(kWrPlayerBounds) + 2 * i, 0);
  }
  // Positions are 16.16 fixed point with the whole pixels in the upper half, which X() and Y()
  // read at +2. Writing all 32 bits also clears the fraction, so expected pixels come out exact.
  void Place(int x, int y) {
    wr32(p_ + kPlrX, uint32_t(x) << 16);
    wr32(p_ + kPlrY, uint32_t(y) << 16);
  }
  int X() const { return int16_t(rd16(p_ + kPlrX + 2)); }
  int Y() const { return int16_t(rd16(p_ + kPlrY + 2)); }
  // The words lie in the order top, bottom, right, left. Y grows upward, so top is the larger of
  // the first two.
  static void Bounds(int top, int bottom, int right, int left) {
    const int v[4] = {top, bottom, right, left};
    for (uint32_t i = 0; i < 4; ++i) wr16(cedar_wram(kWrPlayerBounds) + 2 * i, uint32_t(v[i]));
  }
  uint32_t p_ = 0;
};

// Stage 9 lies past the eight stages of the table and still gets a place, 192, 88.
TEST_F(CedarPlayerMotion, StartPlacesAsGivenAndOursForStagesEightAndNine) {
  struct Case {
    uint8_t stage, area;
    int16_t x, y;
  };
  const Case cases[] = {{0, 0, 192, 72}, {0, 1, 2944, 88},   {1, 1, 3968, 344},   {2, 1, 960, 256},
                        {3, 1, 2112, 1624}, {4, 0, 192, 1880}, {5, 1, 2816, 1880}, {6, 1, 192, 1880},
                        {7, 0, 96, 88},  {7, 1, 960, 720},   {7, 3, 0, 0},        {9, 0, 192, 88}};
  for (const Case& c : cases) {
    // Started at -1, which no case expects, so an output the routine leaves unwritten fails the
    // check.
    int16_t x = -1, y = -1;
    cedar_player_start_place(c.stage, c.area, &x, &y);
    EXPECT_EQ(x, c.x) << int(c.stage) << "/" << int(c.area);
    EXPECT_EQ(y, c.y) << int(c.stage) << "/" << int(c.area);
  }
  // Every given stage's area 2 and 3.
  for (int s = 0; s < 8; ++s) {
    EXPECT_EQ(cedar_player_start_pos[s][3][0], 0);
    EXPECT_EQ(cedar_player_start_pos[s][2][0], 192);
  }
}

TEST_F(CedarPlayerMotion, DemoPlacesCycleAndWrap) {
  wr8(cedar_wram(kWrDemoNumber), 0);
  // Pairs of stage and area: four places, then the first again on the fifth call.
  const std::pair<int, int> want[] = {{0, 0}, {0, 1}, {1, 0}, {3, 0}, {0, 0}};
  for (const auto& w : want) {
    cedar_player_demo_stage();
    EXPECT_EQ(rd8(p_ + kPlrStage), w.first);
    EXPECT_EQ(rd8(p_ + kPlrArea), w.second);
  }
  // The number has wrapped with the places: after five calls it is 1, not 5.
  EXPECT_EQ(rd8(cedar_wram(kWrDemoNumber)), 1);
}

// Two 16-byte entries. Offsets are signed bytes (0xf8 is -8); the attribute at byte 10 and the
// bank request at byte 12 are words, low byte first, so 0x34, 0x12 reads 0x1234 and 0xfe, 0xff
// reads -2.
alignas(4) uint8_t g_frames[2 * 16] = {
    7, 0, 0xf8, 3, 12, 6, 0xf0, 2, 9, 10, 0x34, 0x12, 0xfe, 0xff, 0, 0,
    9, 0, 1, 0xfd, 4, 4, 1, 0xfe, 0, 0, 0, 0, 5, 0, 0, 0,
};

// Facing is motion bit 0x80 for right and 0x40 for left. Left negates only the two x offsets (3 to
// -3, 2 to -2) and sets attribute bit 0x20; sizes and y offsets stay.
TEST_F(CedarPlayerMotion, FrameLoadMirrorsTheBoxFacingLeft) {
  wr32(p_ + kPlrFrames, Addr(g_frames));
  for (uint8_t facing : {0x80, 0x40}) {
    wr8(p_ + kPlrMotion, facing);
    wr8(p_ + kPlrFrameNo, 0);
    cedar_player_load_frame();
    const bool left = facing == 0x40;
    EXPECT_EQ(rd8(p_ + kPlrFrameTag), 7);
    EXPECT_EQ(int8_t(rd8(p_ + kPlrBoxDy)), -8);
    EXPECT_EQ(int8_t(rd8(p_ + kPlrBoxDx)), left ? -3 : 3);
    EXPECT_EQ(rd8(p_ + kPlrBoxH), 12);
    EXPECT_EQ(rd8(p_ + kPlrBoxW), 6);
    EXPECT_EQ(int8_t(rd8(p_ + kPlrBodyDy)), -16);
    EXPECT_EQ(int8_t(rd8(p_ + kPlrBodyDx)), left ? -2 : 2);
    EXPECT_EQ(rd8(p_ + 34), 9);
    EXPECT_EQ(rd8(p_ + 35), 10);
    EXPECT_EQ(rd16(p_ + kPlrSpriteBase), 0x1000);
    EXPECT_EQ(rd16(p_ + kPlrAttr), left ? 0x1234 | 0x20 : 0x1234);
    EXPECT_EQ(cedar_banks.a_request[0], -2);  // sign-extended
  }
  // Frame number 1 takes the entry 16 bytes on, so the request changes from -2 to that entry's 5.
  wr8(p_ + kPlrFrameNo, 1);
  cedar_player_load_frame();
  EXPECT_EQ(cedar_banks.a_request[0], 5);
}

// Speeds are in 1/256 pixel, so 512 moves 2 pixels. From 99 the top bound of 100 is not yet passed
// and he reaches 101; the next step finds him over it, puts him at 100 and clears the speed.
TEST_F(CedarPlayerMotion, BoundsUseThePositionBeforeTheMove) {
  Bounds(100, 10, 300, 20);
  // Rising past the top: one frame's move over it, then set back, stopped.
  Place(50, 99);
  wr16(p_ + kPlrSpeedY, 512);
  cedar_player_apply_motion();
  EXPECT_EQ(Y(), 101);
  cedar_player_apply_motion();
  EXPECT_EQ(Y(), 100);
  EXPECT_EQ(rd16(p_ + kPlrSpeedY), 0);
  // Dropping to the bottom hands him to the fall out of the screen.
  wr32(cedar_wram(kWrPlayerHook), 0);
  Place(50, 11);
  wr16(p_ + kPlrSpeedY, uint32_t(-512));
  cedar_player_apply_motion();
  EXPECT_EQ(Y(), 9);
  // The hook was cleared beforehand to show that the step which crosses the bound leaves it alone;
  // the following step, starting from 9, installs the pit fall.
  EXPECT_EQ(rd32(cedar_wram(kWrPlayerHook)), 0u);
  cedar_player_apply_motion();
  EXPECT_EQ(Y(), 10);
  EXPECT_EQ(rd16(p_ + kPlrSpeedY), 0);
  EXPECT_EQ(rd32(cedar_wram(kWrPlayerHook)), cedar_routine_addr(cedar_player_pit_fall));
  // Right at the bound (>=) stops at once; the left bound passes one frame.
  Place(300, 50);
  wr16(p_ + kPlrSpeedX, 256);
  // The acceleration is set too, because stopping at the right bound must clear both: left in
  // place, it could build the speed up again.
  wr16(p_ + kPlrAccelX, 9);
  cedar_player_apply_motion();
  EXPECT_EQ(X(), 300);
  EXPECT_EQ(rd16(p_ + kPlrSpeedX), 0);
  EXPECT_EQ(rd16(p_ + kPlrAccelX), 0);
  Place(21, 50);
  wr16(p_ + kPlrSpeedX, uint32_t(-768));
  cedar_player_apply_motion();
  EXPECT_EQ(X(), 18);
  cedar_player_apply_motion();
  EXPECT_EQ(X(), 20);
}

TEST_F(CedarPlayerMotion, MotionAddsTheFrameAdditionsAndTheCarry) {
  // Bounds far out, so that none of them alters the sums below.
  Bounds(1000, -1000, 1000, -1000);
  Place(50, 50);
  wr16(cedar_wram(kWrMoveX), 256);
  wr16(cedar_wram(kWrMoveY), uint32_t(-256));
  wr8(cedar_wram(kWrCarryFlags), 2);
  wr16(cedar_wram(kWrCarryDx), 768);
  wr16(cedar_wram(kWrCarryDy), uint32_t(-512));
  cedar_cpu.d0 = 5;
  cedar_player_apply_motion();
  // 50, plus 1 from the frame addition (256), plus 3 from the carry (768). In y it is 50 - 1 - 2 =
  // 47.
  EXPECT_EQ(X(), 54);
  EXPECT_EQ(Y(), 47);
  EXPECT_EQ(cedar_cpu.d0, 0u);
  // The additions are used up by the step. Since they go into the speed, which keeps them (256
  // below), a word left standing would speed him up again every frame.
  EXPECT_EQ(rd16(cedar_wram(kWrMoveX)), 0);
  EXPECT_EQ(rd16(cedar_wram(kWrMoveY)), 0);
  EXPECT_EQ(int16_t(rd16(p_ + kPlrSpeedX)), 256);
}

TEST_F(CedarPlayerMotion, PushStep) {
  struct Case {
    bool active;
    uint8_t state, motion, form, stage;
    int move_x, move_y;  // -1000: left as it was
    bool speed_kept;
    int request;
  };
  // With a push, an airborne player or one with motion bit 1 gets the stage's x less 64 (40 - 64 =
  // -24). Otherwise his speed and x addition become 0 and the y word is not written. Attacking on
  // the ground takes this second way even with motion bit 1 set.
  const Case cases[] = {
      {false, 0, 0, 1, 0, 40, 7, true, -1},     // no push: the stage's words
      {false, 1, 0, 1, 5, 0, 7, true, -1},      // stage 5 airborne: no x addition
      {false, 1, 0, 1, 4, 40, 7, true, -1},
      {true, 1, 0, 1, 0, 40 - 64, 7, true, -1}, // airborne: drifts toward -x
      {true, 0, 2, 1, 0, 40 - 64, 7, true, -1}, // motion bit 1 set
      {true, 2, 2, 1, 0, 0, -1000, false, -1},  // attacking: loses its speed
      {true, 0, 0, 1, 0, 0, -1000, false, -1},  // standing
      {true, 0, 1, 2, 0, 0, -1000, false, 108}, // standing, form 2, bit 0: set 108
  };
  for (const Case& c : cases) {
    wr8(cedar_wram(kWrPushActive), c.active ? 255 : 0);
    wr16(cedar_wram(kWrPushX), 40);
    wr16(cedar_wram(kWrPushY), 7);
    // Seeded with -1000 so that a y word the step leaves alone can be told from one it writes.
    wr16(cedar_wram(kWrMoveY), uint32_t(-1000));
    wr8(p_ + kPlrState, c.state);
    wr8(p_ + kPlrMotion, c.motion);
    wr8(p_ + kPlrForm, c.form);
    wr8(p_ + kPlrStage, c.stage);
    wr16(p_ + kPlrSpeedX, 300);
    // Reset for each case, so a request of 108 can only come from the call below.
    cedar_banks.a_request[0] = -1;
    cedar_player_push_step();
    EXPECT_EQ(int16_t(rd16(cedar_wram(kWrMoveX))), c.move_x) << int(c.state) << int(c.motion);
    EXPECT_EQ(int16_t(rd16(cedar_wram(kWrMoveY))), c.move_y) << int(c.state) << int(c.motion);
    EXPECT_EQ(rd16(p_ + kPlrSpeedX), c.speed_kept ? 300 : 0);
    EXPECT_EQ(cedar_banks.a_request[0], c.request);
  }
}

// A button counts when its bit is in the input but not in the input seen the frame before: 0x10 is
// attack, 0x20 jump. With 0x30 held and 0x10 seen, only the jump is new.
TEST_F(CedarPlayerMotion, HeldButtonsCountOnTheirFirstFrameOnly) {
  const uint32_t in = cedar_wram(kWrPlayerInput), seen = cedar_wram(kWrInputSeen);
  wr8(in, 0x30);
  wr8(seen, 0);
  EXPECT_TRUE(cedar_player_new_attack());
  EXPECT_TRUE(cedar_player_new_jump());
  wr8(seen, 0x10);
  EXPECT_FALSE(cedar_player_new_attack());
  EXPECT_TRUE(cedar_player_new_jump());
  EXPECT_EQ(cedar_cpu.d0 & 0xff, 0x20u);
}

// Input bit 0 is right and bit 1 left. Turning swaps the facing bits and attribute bit 0x20 and
// keeps the low motion bits, here 3: 0x83 becomes 0x43.
TEST_F(CedarPlayerMotion, FacesTheHeldDirection) {
  const uint32_t in = cedar_wram(kWrPlayerInput);
  wr8(p_ + kPlrMotion, 0x83);
  wr16(p_ + kPlrAttr, 0x100);
  wr8(in, 2);
  cedar_player_face_input();
  EXPECT_EQ(rd8(p_ + kPlrMotion), 0x43);
  EXPECT_EQ(rd16(p_ + kPlrAttr), 0x120);
  wr8(in, 3);  // right wins
  cedar_player_face_input();
  EXPECT_EQ(rd8(p_ + kPlrMotion), 0x83);
  EXPECT_EQ(rd16(p_ + kPlrAttr), 0x100);
  wr8(p_ + kPlrBoxDx, 5);  // the box waits for the next frame load
  wr8(in, 2);
  cedar_player_face_input();
  EXPECT_EQ(rd8(p_ + kPlrBoxDx), 5);
}

}  // namespace

namespace {

// The copy for the other objects: the position, the reference point beside
// it, the air state by the y speed and the side code by the facing.
TEST_F(CedarPlayerMotion, PositionCopyGivesReferencePointAirStateAndSideCode) {
  wr32(cedar_wram(kWrPlayerRecord), p_);
  struct Case {
    uint8_t state, motion;
    int16_t speed_y;
    uint8_t air, side;
  };
  // Air is 0 on the ground, 1 airborne with a y speed of 0 or more, 2 when it is negative. Side is
  // 1 for left and 2 for right, but 0 on the ground without motion bit 1, or in the air with bit 3
  // set.
  const Case cases[] = {
      {0, 0x80, 0, 0, 0},        {0, 0x82, 0, 0, 2},      {0, 0x42, 0, 0, 1},    {1, 0x80, 0, 1, 2},
      {1, 0x40, 300, 1, 1},      {1, 0x40, -1, 2, 1},     {1, 0x48, -1, 2, 0},   {0x81, 0x88, 5, 1, 0},
  };
  Place(300, 120);
  // The offsets are signed bytes: 120 - 12 gives 108. The x offset is added as stored, 305 for
  // both facings, because the frame load has already mirrored it.
  wr8(p_ + kPlrBodyDy, uint8_t(-12));
  wr8(p_ + kPlrBodyDx, 5);
  for (const Case& c : cases) {
    wr8(p_ + kPlrState, c.state);
    wr8(p_ + kPlrMotion, c.motion);
    wr16(p_ + kPlrSpeedY, uint16_t(c.speed_y));
    cedar_player_pos_update();
    EXPECT_EQ(rd16(cedar_wram(kWrPlayerX)), 300);
    EXPECT_EQ(rd16(cedar_wram(kWrPlayerY)), 120);
    EXPECT_EQ(rd16(cedar_wram(kWrPlayerBodyX)), 305);
    EXPECT_EQ(rd16(cedar_wram(kWrPlayerBodyY)), 108);
    EXPECT_EQ(rd8(cedar_wram(kWrPlayerMotion)), c.air) << int(c.state) << " " << int(c.motion);
    EXPECT_EQ(rd8(cedar_wram(kWrPlayerFacing)), c.side) << int(c.state) << " " << int(c.motion);
  }
}

}  // namespace
