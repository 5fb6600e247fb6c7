// The player's walk step and control chain on a flat floor with a frame
// set of ours whose entries name themselves (attribute = entry number):
// standing, walking, crouching and their attacks, the jumps by form, the
// airborne step's gravity, the attack step, the fire and a refused shot,
// the mode change, and a hook naming none of the player's routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/tests/player_fixture.h"

namespace {

using namespace cedar_players;
using cedartest::g_set;
using cedartest::kGround;

int g_refused = 0;
void Refuse() {
  ++g_refused;
  set_w(cedar_cpu.d0, 1);
}
constexpr CedarRoutine kRefusing[kShotEntries] = {Refuse, Refuse, Refuse, Refuse, Refuse, Refuse, Refuse, Refuse,
                                                  Refuse, Refuse, Refuse, Refuse, Refuse, Refuse, Refuse, Refuse,
                                                  Refuse, Refuse, Refuse, Refuse, Refuse, Refuse, Refuse, Refuse};

class CedarPlayerControl : public cedartest::PlayerOnFloor {
 protected:
  void SetUp() override {
    PlayerOnFloor::SetUp();
    g_refused = 0;
  }
};

TEST_F(CedarPlayerControl, TheWalkStepStandsWalksAndCrouchesByTheInput) {
  // Up with right stands him.
  wr8(p_ + kPlrMotion, 130);
  Frame(9);
  EXPECT_EQ(B(kPlrMotion), 0x81);
  EXPECT_EQ(List(), 0);
  // Right: its first frame walks at the form's speed, the walking frames.
  Frame(1);
  EXPECT_EQ(B(kPlrMotion), 130);
  EXPECT_EQ(List(), int(kSetWalk));
  EXPECT_EQ(W(kPlrSpeedX), 435);
  EXPECT_EQ(Posture(), kPostureWalk);
  EXPECT_EQ(X(), 101);
  // The walking frames go 1-5 and back to 0 (each frame's time 0).
  std::vector<int> frames;
  for (int k = 0; k < 7; ++k) {
    Frame(1);
    frames.push_back(B(kPlrFrameNo));
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
  // Right and left together: nothing, not even the motion step.
  const int x = X();
  Frame(3);
  EXPECT_EQ(X(), x);
  EXPECT_EQ(B(kPlrMotion), 130);
  // Left: its first frame only loads the walking frames; then -435.
  Frame(2);
  EXPECT_EQ(B(kPlrMotion), 66);
  EXPECT_EQ(X(), x);
  EXPECT_EQ(W(kPlrSpeedX), 435);
  Frame(2);
  EXPECT_EQ(W(kPlrSpeedX), -435);
  EXPECT_TRUE(rd32(p_ + kPlrContact) == cedar_routine_addr(cedar_player_walk_left));
  // Down: crouching, still.
  Frame(4);
  EXPECT_EQ(B(kPlrMotion), 0x50);
  EXPECT_EQ(List(), int(kSetCrouch));
  EXPECT_EQ(Posture(), kPostureCrouch);
  EXPECT_EQ(W(kPlrSpeedX), 0);
  // Form 0 walks at 230.
  wr8(p_ + kPlrForm, 0);
  Frame(1);
  EXPECT_EQ(W(kPlrSpeedX), 230);
}

// Each walking state hands an attack press to its attack start: the
// attack's list, posture and direction, and the list it goes back to.
TEST_F(CedarPlayerControl, EachWalkingStateStartsItsAttack) {
  const struct {
    uint8_t before, input;
    int list, back;
    uint8_t posture;
  } cases[] = {
      {0x81, 0x10, int(kSetAttack), 0, kPostureAttack},
      {0x81, 0x18, int(kSetAttackUp), 0, kPostureAttackUp},
      {0x80, 0x10, int(kSetAttack), 0, kPostureAttack},
      {130, 0x11, int(kSetAttack), int(kSetWalk), kPostureAttack},
      {0x80, 0x11, int(kSetAttack), int(kSetWalk), kPostureAttack},
      {66, 0x12, int(kSetAttack), int(kSetWalk), kPostureAttack},
      {0x90, 0x14, int(kSetAttackCrouch), int(kSetCrouch), kPostureCrouchAttack},
      {0x80, 0x14, int(kSetAttackCrouch), int(kSetCrouch), kPostureCrouchAttack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.before) << " " << int(c.input));
    wr8(p_ + kPlrState, 0);
    wr8(p_ + kPlrMotion, c.before);
    Frame(c.input);
    EXPECT_EQ(List(), c.list);
    EXPECT_EQ(Back(), c.back);
    EXPECT_EQ(Posture(), c.posture);
    EXPECT_EQ(B(kPlrState) & 2, 2) << "the shot taken: attacking";
    EXPECT_EQ(B(kPlrFrameNo), 0);
  }
}

TEST_F(CedarPlayerControl, JumpsByFormWithTheirSoundAndNoneInTheAirOrWithBothSides) {
  const struct {
    uint8_t form, input;
    int16_t speed_x, speed_y;
    uint8_t motion, posture;
    int list;
  } cases[] = {
      {0, 0x21, 256, 960, 0x84, kPostureJumpMove, int(kSetJumpMove)},
      {1, 0x21, 486, 1056, 0x84, kPostureJumpMove, int(kSetJumpMove)},
      {2, 0x22, -486, 1056, 0x44, kPostureJumpMove, int(kSetJumpMove)},
      {1, 0x20, 0, 1056, 0x88, kPostureJumpUp, int(kSetJumpUp)},
      {1, 0x24, 0, 1056, 0x88, kPostureJumpUp, int(kSetJumpUp)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.form) << " " << int(c.input));
    SetUp();
    wr8(p_ + kPlrForm, c.form);
    Frame(c.input);
    EXPECT_EQ(B(kPlrState) & 1, 1);
    EXPECT_EQ(W(kPlrSpeedX), c.speed_x);
    EXPECT_EQ(W(kPlrSpeedY), c.speed_y);
    EXPECT_EQ(W(kPlrAccelY), -56);
    EXPECT_EQ(B(kPlrMotion), c.motion);
    EXPECT_EQ(Posture(), c.posture);
    EXPECT_EQ(List(), c.list);
    const std::vector<uint16_t> ring = cedartest::SoundRing();
    EXPECT_NE(std::find(ring.begin(), ring.end(), 61), ring.end());
    // A press in the air: the airborne step, no new jump.
    const int16_t vy = W(kPlrSpeedY);
    Frame(0x20);
    EXPECT_EQ(W(kPlrSpeedY), vy - 56);
  }
  // Right and left together start none.
  for (uint8_t input : {3, 7, 11, 15}) {
    SetUp();
    wr8(cedar_wram(kWrPlayerInput), input | 0x20);
    cedar_cpu.a1 = p_;
    cedar_cpu.a2 = Addr(g_set);
    cedar_player_jump_start();
    EXPECT_EQ(B(kPlrState) & 1, 0) << int(input);
  }
}

// Falling past -1279 makes the x speed a whole pixel by its sign; past
// -2047 the y speed keeps its last value.
TEST_F(CedarPlayerControl, TheAirborneStepsGravityBoundsTheFall) {
  const struct {
    int16_t speed_y, speed_x, want_y, want_x;
  } cases[] = {
      {-1200, 486, -1256, 486}, {-1230, 486, -1286, 256}, {-1300, -486, -1356, -256},
      {-2000, 486, -2000, 256}, {-1991, 0, -2047, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed_y);
    wr8(p_ + kPlrState, 1);
    wr8(p_ + kPlrMotion, 0x84);
    wr16(p_ + kPlrY + 2, 900);
    wr16(p_ + kPlrSpeedY, uint16_t(c.speed_y));
    wr16(p_ + kPlrSpeedX, uint16_t(c.speed_x));
    wr16(p_ + kPlrAccelY, uint16_t(-56));
    wr32(p_ + kPlrContact, cedar_routine_addr(cedar_player_fall));
    Frame(0);
    EXPECT_EQ(W(kPlrSpeedY), c.want_y);
    EXPECT_EQ(W(kPlrSpeedX), c.want_x);
  }
}

TEST_F(CedarPlayerControl, JumpAttacksByTheHeldDirectionAndTheJump) {
  const struct {
    uint8_t motion, input;
    int list;
    uint8_t posture;
  } cases[] = {
      {0x88, 0x18, int(kSetAttackUp), 12}, {0x84, 0x18, int(kSetAttackUp), 13}, {0x80, 0x18, int(kSetAttackUp), 14},
      {0x84, 0x14, int(kSetAttackDown), kPostureJumpAttackDown}, {0x88, 0x10, int(kSetAttack), 7},
      {0x84, 0x10, int(kSetAttack), 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.motion) << " " << int(c.input));
    wr8(p_ + kPlrState, 1);
    wr8(p_ + kPlrMotion, c.motion);
    wr16(p_ + kPlrY + 2, 900);
    wr16(p_ + kPlrSpeedY, 200);
    wr32(p_ + kPlrFrames, Addr(g_set) + kSetJumpMove);
    wr32(p_ + kPlrContact, cedar_routine_addr(cedar_player_fall));
    Frame(c.input);
    EXPECT_EQ(List(), c.list);
    EXPECT_EQ(Posture(), c.posture);
    EXPECT_EQ(Back(), int(kSetJumpMove)) << "back to the jump's list";
    EXPECT_EQ(B(kPlrState), 3);
  }
}

// The ground attack's two frames: its time counted down, left early from
// the second frame once its time is under 11, ended after the second.
TEST_F(CedarPlayerControl, TheGroundAttackRunsItsTwoFramesAndMayBeLeftEarly) {
  g_set[kSetAttack] = 2;       // the first frame's time
  g_set[kSetAttack + 16] = 12;  // the second's
  Frame(0x10);
  ASSERT_EQ(B(kPlrState) & 2, 2);
  Frame(0x10, 0x10);
  Frame(0x10, 0x10);
  EXPECT_EQ(B(kPlrFrameNo), 0);
  EXPECT_EQ(Posture(), kPostureAttacking);
  Frame(0x10, 0x10);
  EXPECT_EQ(B(kPlrFrameNo), 1);
  EXPECT_EQ(Entry(), int(kSetAttack / 16 + 1));
  // 12 then 11: held still; at 10 the walk hook takes over (right walks).
  Frame(0, 0);
  Frame(0, 0);
  EXPECT_EQ(B(kPlrMotion) & 0x7f, 1);
  Frame(1, 0);
  EXPECT_EQ(B(kPlrMotion), 130) << "left early to walk";
  // Mode 3 leaves early only on a new press.
  SetUp();
  g_set[kSetAttack + 16] = 5;
  wr8(p_ + kPlrMode, 3);
  Frame(0x10);
  Frame(0, 0);
  Frame(0, 0);
  EXPECT_EQ(B(kPlrFrameNo), 1);
  Frame(1, 0);
  EXPECT_EQ(B(kPlrState) & 2, 2) << "mode 3 holds the attack";
  // Ended after the second frame: back to the walk hook with +9's facing.
  SetUp();
  Frame(0x10);
  Frame(0, 0);
  Frame(0, 0);
  EXPECT_EQ(B(kPlrState) & 2, 0);
}

// The attack's entry of the shot table: mode 7 in form 2 is mode 0's shot
// (family 1), and the attack goes on.
TEST_F(CedarPlayerControl, TheShotTableFiresTheModesShot) {
  const auto shots = [] {
    int n = 0;
    for (int i = 0; i < kCedarPools[kPoolF].count; ++i) {
      const uint32_t o = cedar_pool_object(kPoolF, i);
      n += (rd8(o + obj_state) & kObjActive) && rd8(o + obj_family) == 1;
    }
    return n;
  };
  wr8(p_ + kPlrMode, 7);
  wr8(p_ + kPlrForm, 2);
  Frame(0x10);
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(B(kPlrState) & 2, 2);
}

TEST_F(CedarPlayerControl, ARefusedShotGoesBackToTheListTheAttackWouldReturnTo) {
  cedar_shot_mode_table = kRefusing;
  wr8(p_ + kPlrMotion, 130);
  Frame(0x11);
  EXPECT_EQ(g_refused, 1);
  EXPECT_EQ(B(kPlrState) & 2, 0);
  EXPECT_EQ(List(), int(kSetWalk));
  EXPECT_EQ(Entry(), int(kSetWalk / 16));
}

// The shot table's entry is 8 x form + mode; form 3 reads form 2's, once
// reported.
TEST_F(CedarPlayerControl, TheShotEntryByFormAndModeWithFormThreeReadAsTwo) {
  EXPECT_EQ(cedar_player_table_form(0), 0);
  EXPECT_EQ(cedar_player_table_form(5), 1);
  said_.Clear();
  EXPECT_EQ(cedar_player_table_form(3), 2);
  EXPECT_EQ(cedar_player_table_form(3), 2);
  EXPECT_LE(Said(), 1u);
}

TEST_F(CedarPlayerControl, AModeChangeRequestsAndReleasesSetSixAndResetsTheShotState) {
  const struct {
    uint8_t from, to;
    int32_t request;
    uint8_t family3, family7;
    int32_t want;
  } cases[] = {
      {0, 6, 0, 0, 0, 6}, {0, 6, 0, 1, 0, 0}, {0, 6, 4, 0, 0, 4},
      {6, 2, 6, 0, 0, 0}, {6, 2, 6, 0, 1, 6}, {6, 6, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.from) << "->" << int(c.to) << " request " << c.request);
    wr8(p_ + kPlrMode, c.from);
    wr8(p_ + kPlrPrevMode, 9);
    cedar_gfx_bank2_request = c.request;
    wr8(cedar_wram(kWrSlot2Hold), 1);
    wr8(cedar_wram(kWrFamilyCounters + 2), c.family3);
    wr8(cedar_wram(kWrFamilyCounters + 6), c.family7);
    wr8(cedar_wram(kWrFamilyCounters + c.to), 5);
    wr8(cedar_wram(kWrSpreadDir), 2);
    wr8(cedar_wram(kWrShotM4Refire), 7);
    set_w(cedar_cpu.d0, c.to);
    cedar_player_set_mode();
    EXPECT_EQ(cedar_gfx_bank2_request, c.want);
    const bool changed = c.from != c.to;
    EXPECT_EQ(B(kPlrMode), c.to);
    EXPECT_EQ(B(kPlrPrevMode), changed ? c.from : 9);
    EXPECT_EQ(rd8(cedar_wram(kWrFamilyCounters + c.to)), changed ? 0 : 5);
    EXPECT_EQ(rd8(cedar_wram(kWrSpreadDir)), changed ? 255 : 2);
    EXPECT_EQ(rd8(cedar_wram(kWrShotM4Refire)), changed ? 0 : 7);
    EXPECT_EQ(rd8(cedar_wram(kWrSlot2Hold)), c.request == 6 && c.want == 0 ? 0 : 1);
  }
}

TEST_F(CedarPlayerControl, TheControlCountsTheShotWordsAndAHookNamingNoneRunsNothing) {
  wr8(cedar_wram(kWrSpreadOn), 255);
  wr8(cedar_wram(kWrSpreadFrames), 3);
  wr8(cedar_wram(kWrShotM4Refire), 2);
  cedar_player_control_ran = 0;
  Frame(0);
  EXPECT_EQ(cedar_player_control_ran, 1);
  EXPECT_EQ(rd8(cedar_wram(kWrSpreadFrames)), 4);
  EXPECT_EQ(rd8(cedar_wram(kWrShotM4Refire)), 1);
  // A value of another subsystem in the input hook: nothing runs.
  wr32(cedar_wram(kWrInputHook), 0x00123456);
  wr8(p_ + kPlrMotion, 130);
  Frame(1);
  EXPECT_EQ(X(), 100);
  EXPECT_FALSE(cedar_player_routine_known(0x00123456));
  EXPECT_TRUE(cedar_player_routine_known(cedar_routine_addr(cedar_player_walk_step)));
}

}  // namespace
