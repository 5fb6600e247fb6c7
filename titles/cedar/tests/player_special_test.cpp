// The player's special actions on the floor fixture: released in the air
// he lands first; mode 7's missing action lets him go; the looping poses;
// the item pose; the armour pieces; the aura companion's two auras.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "titles/cedar/objects/pools.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/tests/player_fixture.h"

namespace {

using namespace cedar_players;
using cedartest::kGround;

class CedarPlayerSpecial : public cedartest::PlayerOnFloor {
 protected:
  bool InputHook(CedarRoutine r) const { return rd32(cedar_wram(kWrInputHook)) == cedar_routine_addr(r); }
  static std::vector<uint32_t> PoolG(uint8_t family) {
    std::vector<uint32_t> v;
    for (int i = 0; i < kCedarPools[kPoolG].count; ++i) {
      const uint32_t o = cedar_pool_object(kPoolG, i);
      if ((rd8(o + obj_state) & kObjActive) && rd8(o + obj_family) == family) v.push_back(o);
    }
    return v;
  }
  static bool Sounded(uint16_t code) {
    const std::vector<uint16_t> ring = cedartest::SoundRing();
    return std::find(ring.begin(), ring.end(), code) != ring.end();
  }
};

// In the air the action waits for the landing, attack and jump held off;
// then he stands and casts; mode 7 has no action: released, one report.
TEST_F(CedarPlayerSpecial, ReleasedInTheAirItWaitsForTheLandingAndModeSevenLetsHimGo) {
  wr8(p_ + kPlrMode, 7);
  wr8(p_ + kPlrState, 1);
  wr16(p_ + kPlrY + 2, uint16_t(kGround + 20));
  wr32(p_ + kPlrContact, cedar_routine_addr(cedar_player_fall));
  wr16(p_ + kPlrAccelY, uint16_t(-133));
  wr8(cedar_wram(kWrSpecialReq), 1);
  Frame(0x30);
  EXPECT_TRUE(InputHook(cedar_special_land));
  EXPECT_EQ(rd8(cedar_wram(kWrSpecialReq)), 0);
  EXPECT_EQ(rd8(cedar_wram(kWrSlot2Hold)), 1);
  int frames = 0;
  while (InputHook(cedar_special_land) && frames < 100) {
    Frame(0x30);
    EXPECT_EQ(B(kPlrState) & 2, 0) << "no attack";
    ++frames;
  }
  EXPECT_EQ(W(kPlrY + 2), kGround);
  EXPECT_TRUE(InputHook(cedar_special_stand));
  Frame(0);
  EXPECT_TRUE(InputHook(cedar_special_cast));
  said_.Clear();
  Frame(0);
  EXPECT_LE(Said(), 1u);
  EXPECT_EQ(Posture(), kPostureSpecial);
  EXPECT_EQ(rd32(p_ + kPlrFrames), cedar_player_special_pose);
  EXPECT_EQ(rd8(cedar_wram(kWrUntouchable)), 0) << "let go at once";
  EXPECT_EQ(rd32(cedar_wram(kWrInputHook)), cedar_routine_addr(cedar_player_resume_move));
}

// The cast runs the mode's action with the player untouchable: mode 2's
// burst brings its lantern and flyers out of pool F.
TEST_F(CedarPlayerSpecial, TheCastRunsTheModesActionWithThePlayerUntouchable) {
  wr8(p_ + kPlrMode, 2);
  wr8(cedar_wram(kWrSpecialReq), 1);
  const uint8_t free_f = rd8(cedar_wram(kCedarPools[kPoolF].free_count));
  Frame(0);
  EXPECT_EQ(rd8(cedar_wram(kWrUntouchable)), 1);
  EXPECT_EQ(Posture(), kPostureSpecial);
  EXPECT_LT(rd8(cedar_wram(kCedarPools[kPoolF].free_count)), free_f);
  EXPECT_TRUE(InputHook(cedar_special_pose_run));
  Frame(0);
  EXPECT_EQ(rd32(p_ + kPlrFrames), cedar_player_special_pose);
}

// The looping poses show the special pose's frames 0, 1 or 0, 1, 2 in turn,
// each for its time.
TEST_F(CedarPlayerSpecial, TheLoopingPosesTurnThroughTwoAndThreeFrames) {
  for (const auto& [loop, frames] : {std::pair<CedarRoutine, int>{cedar_special_loop2, 2}, {cedar_special_loop3, 3}}) {
    SCOPED_TRACE(frames);
    SetUp();
    cedar_cpu.a1 = p_;
    cedar_special_loop_setup();
    cedar_player_set_hook(kWrInputHook, loop);
    std::vector<int> seen;
    for (int k = 0; k < 7 * 4; ++k) {
      Frame(0);
      if (seen.empty() || seen.back() != B(kPlrFrameNo)) seen.push_back(B(kPlrFrameNo));
    }
    const std::vector<int> want = frames == 2 ? std::vector<int>{0, 1, 0, 1} : std::vector<int>{0, 1, 2, 0};
    seen.resize(std::min<size_t>(seen.size(), 4));
    EXPECT_EQ(seen, want);
    EXPECT_EQ(Posture(), kPostureSpecial);
  }
}

// Three frame steps (postures 17, 18), the effect over him 8 lower, then
// the pose ends with the untouchable flag cleared.
TEST_F(CedarPlayerSpecial, TheItemPoseLastsThreeFrameStepsAndClearsUntouchable) {
  wr8(cedar_wram(kWrUntouchable), 1);
  cedar_player_set_hook(kWrInputHook, cedar_item_pose_start);
  Frame(0);
  EXPECT_EQ(rd8(cedar_wram(kWrItemPoseOn)), 255);
  EXPECT_EQ(rd8(cedar_wram(kWrItemPoseTag)), 17);
  const std::vector<uint32_t> effects = PoolG(7);
  ASSERT_FALSE(effects.empty());
  std::vector<int> postures;
  int frames = 0;
  while (InputHook(cedar_item_pose_run) && frames < 100) {
    Frame(0);
    if (postures.empty() || postures.back() != Posture()) postures.push_back(Posture());
    ++frames;
  }
  EXPECT_EQ(postures, (std::vector<int>{kPostureStand, kPostureItem, kPostureSpecial}));
  EXPECT_EQ(frames, 3 * 7);
  EXPECT_EQ(rd8(cedar_wram(kWrUntouchable)), 0);
  EXPECT_EQ(rd8(cedar_wram(kWrItemPoseOn)), 0);
  EXPECT_TRUE(InputHook(cedar_player_resume_move));
}

// Six pieces with the table's speeds and lifetimes; none from a morphed
// player; a full pool G makes none and the hit goes on.
TEST_F(CedarPlayerSpecial, TheArmourPiecesBurstByTheTableAndLiveTheirLifetimes) {
  const int16_t want[6][4] = {{768, -256, 35, 0}, {768, 256, 35, 1}, {640, -128, 30, 2},
                              {640, 128, 30, 3},  {384, -64, 20, 4}, {384, 64, 20, 5}};
  cedar_cpu.a1 = p_;
  cedar_armour_burst();
  for (uint8_t n = 0; n < 6; ++n) {
    const std::vector<uint32_t> v = PoolG(n);
    ASSERT_EQ(v.size(), 1u) << int(n);
    EXPECT_EQ(int16_t(rd16(v[0] + obj_speed_y)), want[n][0]);
    EXPECT_EQ(int16_t(rd16(v[0] + obj_speed_x)), want[n][1]);
    EXPECT_EQ(rd8(v[0] + obj_frame_timer), want[n][2]);
    EXPECT_EQ(rd8(v[0] + obj_pattern), want[n][3]);
    EXPECT_EQ(int16_t(rd16(v[0] + obj_accel_y)), -51);
  }
  // Each lives its lifetime: the last go on their 35th frame.
  std::vector<int> gone_at(6, -1);
  for (int f = 1; f <= 40; ++f) {
    cedar_obj_run_g();
    for (uint8_t n = 0; n < 6; ++n)
      if (gone_at[n] < 0 && PoolG(n).empty()) gone_at[n] = f;
  }
  EXPECT_EQ(gone_at, (std::vector<int>{35, 35, 30, 30, 20, 20}));
  // Out of view they go at once.
  SetUp();
  cedar_cpu.a1 = p_;
  cedar_armour_burst();
  wr16(cedar_wram(kWrCameraX + 2), 3000);
  cedar_obj_run_g();
  cedar_obj_run_g();
  for (uint8_t n = 0; n < 6; ++n) EXPECT_TRUE(PoolG(n).empty());
  // Morphed: none.
  SetUp();
  wr8(p_ + kPlrForm, 5);
  cedar_cpu.a1 = p_;
  cedar_armour_burst();
  for (uint8_t n = 0; n < 6; ++n) EXPECT_TRUE(PoolG(n).empty());
  // Pool G full: none made, the hit sequence goes on.
  SetUp();
  while (rd8(cedar_wram(kCedarPools[kPoolG].free_count)) != 0) cedar_obj_alloc_g();
  wr8(p_ + kPlrState, 4);
  Frame(0);
  EXPECT_EQ(rd32(cedar_wram(kWrPlayerHook)), cedar_routine_addr(cedar_player_hit_air));
}

// The first aura comes with sound 58 and ends with 60 unless the second
// takes over; the second ends by keying off voice 20; a hit ends it.
TEST_F(CedarPlayerSpecial, TheAuraCompanionShowsTheTwoAuras) {
  cedar_cpu.a1 = p_;
  cedar_spawn_type7();
  const std::vector<uint32_t> v = PoolG(7);
  ASSERT_EQ(v.size(), 1u);
  const uint32_t o = v[0];
  EXPECT_EQ(rd8(o + obj_kind), 'C');
  EXPECT_EQ(int16_t(rd16(o + obj_y + 2)), kGround - 8);
  EXPECT_EQ(rd8(o + obj_pattern), 9);
  const auto id = [o] { return rd16(o + obj_state_offset); };
  cedar_obj_run_g();
  EXPECT_EQ(id(), 0u) << "idle without an aura";
  wr8(cedar_wram(kWrAuraReq), 1);
  cedar_obj_run_g();
  EXPECT_EQ(id(), 1u);
  EXPECT_TRUE(Sounded(58));
  wr16(p_ + kPlrX + 2, 140);
  cedar_obj_run_g();
  EXPECT_EQ(rd16(o + obj_x + 2), 140u) << "it follows him";
  // Its list loops back to its first entry for as long as the aura lasts.
  const uint32_t first = rd32(o + obj_script);
  bool looped = false;
  for (int f = 0; f < 60; ++f) {
    cedar_obj_run_g();
    looped = looped || rd32(o + obj_script) == first;
  }
  EXPECT_EQ(PoolG(7).size(), 1u);
  EXPECT_TRUE(looped);
  EXPECT_EQ(id(), 1u);
  // The second takes over: no sound 60.
  wr8(cedar_wram(kWrAuraReq), 0);
  wr8(cedar_wram(kWrAuraFull), 1);
  cedar_obj_run_g();
  EXPECT_FALSE(Sounded(60));
  EXPECT_EQ(id(), 0u);
  cedar_obj_run_g();
  EXPECT_EQ(id(), 2u);
  wr8(cedar_wram(kWrAuraFull), 0);
  cedar_obj_run_g();
  EXPECT_EQ(id(), 0u);
  EXPECT_EQ(rd8(o + obj_pattern), 9);
  // The first alone ends with 60.
  wr8(cedar_wram(kWrAuraReq), 1);
  cedar_obj_run_g();
  wr8(cedar_wram(kWrAuraReq), 0);
  cedar_obj_run_g();
  EXPECT_TRUE(Sounded(60));
  // A hit ends the companion.
  wr8(p_ + kPlrState, 4);
  cedar_obj_run_g();
  cedar_obj_run_g();
  EXPECT_TRUE(PoolG(7).empty());
}

}  // namespace
