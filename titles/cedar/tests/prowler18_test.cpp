// The type-18 prowler on the enemy fixture: its tables; the set-up and the
// first decision; the think's count, its probes (every second counted
// frame, on the ground, the later ones skipped once one fires) and the
// region flag's leave; the walk's wait and mood; the attack by distance,
// sub-type and floor; the leap, the hop and their landings; hurt (on the
// ground and in the air) and the distance measured anew; the death's
// score; the throw with and without pool B; the script calls 11-18.
#include <gtest/gtest.h>

#include <algorithm>

#include "titles/cedar/data/prowler_data.h"
#include "titles/cedar/enemies/prowler.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/enemy_fixture.h"

namespace {

namespace pd = cedar_prowler_data;

class CedarProwler : public cedartest::EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    cedar_stream_gfx.set3_flag = 0;
    o_ = cedar_pool_object(kPoolA, 70);
    wr8(o_ + kObjPool, 'A');
    Place(o_, 600, 400);
    wr8(o_ + kObjFlags, 0x40);
    Player(900, 400);
    blocked_ = true;
    blocked_calls_ = 0;
    chan0_ = chan1_ = 0;
    own_raised_ = player_raised_ = false;
    coretest::Hook("cedar_bg_blocked_at", [this] {
      ++blocked_calls_;
      set_w(cedar_cpu.d0, blocked_ ? 1 : 0);
    });
    coretest::Hook("cedar_rand_chan0", [this] { set_b(cedar_cpu.d0, chan0_); });
    coretest::Hook("cedar_rand_chan1", [this] { set_b(cedar_cpu.d0, chan1_); });
    coretest::Hook("cedar_obj_floor_bit", [this] {
      const uint32_t a = cedar_cpu.a1;
      const bool raised = a == o_ ? own_raised_ : player_raised_;
      wr8(a + kObjState, (rd8(a + kObjState) & 0x7f) | (raised ? 0x80 : 0));
    });
  }
  void TearDown() override { cedar_stream_gfx.set3_flag = 0; }
  static void Place(uint32_t o, int x, int y) {
    wr16(o + kObjX + 2, uint16_t(x));
    wr16(o + kObjY + 2, uint16_t(y));
  }
  static void Player(int x, int y) {
    wr16(cedar_wram(kWrPlayerX), uint16_t(x));
    wr16(cedar_wram(kWrPlayerY), uint16_t(y));
  }
  // Runs a routine on the prowler: the resume code it leaves.
  uint32_t Run(CedarRoutine r) {
    cedar_cpu.a1 = o_;
    cedar_cpu.resume = 0;
    r();
    EXPECT_EQ(cedar_cpu.a1, o_);
    return cedar_cpu.resume;
  }
  // The script a routine named for the runner to read at once.
  bool Names(const uint8_t* script) const {
    return cedar_cpu.resume == cedar_resume_script_continue && cedar_cpu.a0 == Addr(script);
  }
  CedarRoutine Field(uint32_t f) const {
    cedar_cpu.a1 = o_;
    return cedar_obj_routine(f);
  }
  bool Armed() const { return rd8(o_ + obj_call_wait) == 0 && (rd8(o_ + obj_control) & kCtlSecond); }
  void Init() {
    Run(cedar_t18_init);
    Run(cedar_t18_first_think);
  }
  int16_t Word(uint32_t f) const { return int16_t(rd16(o_ + f)); }
  uint8_t State() const { return rd8(o_ + obj_routine); }
  uint8_t Wait() const { return rd8(o_ + kT18Wait); }

  uint32_t o_ = 0;
  bool blocked_ = true, own_raised_ = false, player_raised_ = false;
  int blocked_calls_ = 0;
  uint8_t chan0_ = 0, chan1_ = 0;
};

TEST_F(CedarProwler, TablesAsGiven) {
  EXPECT_EQ(pd::cedar_t18_big_jump_speed.speed_x, 563);
  EXPECT_EQ(pd::cedar_t18_big_jump_speed.speed_y, 1536);
  EXPECT_EQ(pd::cedar_t18_big_jump_speed.accel_y, -66);
  EXPECT_EQ(pd::cedar_t18_hop_speed.speed_x, 102);
  EXPECT_EQ(pd::cedar_t18_hop_speed.speed_y, 512);
  EXPECT_EQ(pd::cedar_t18_hop_speed.accel_y, -92);
  const int16_t rush[16] = {-102, -102, -102, -51, -51, 0, 0, 0, 0, 51, 51, 102, 102, 102, 153, 153};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(pd::cedar_t18_rush_by_rank[k], rush[k]) << k;
  // Per mood, how many of the sixteen nibbles give each wait (102, 138,
  // 168, 210); the next mood goes with the wait (3, 2, 1, 0).
  const int counts[4][4] = {{5, 5, 5, 1}, {5, 5, 1, 5}, {5, 1, 5, 5}, {1, 5, 5, 5}};
  const uint8_t waits[4] = {102, 138, 168, 210};
  for (int m = 0; m < 4; ++m) {
    int n = 0;
    for (int k = 0; k < 4; ++k) {
      for (int i = 0; i < counts[m][k]; ++i, ++n) {
        EXPECT_EQ(pd::cedar_t18_wait_mood[m][n], waits[k]) << m << " " << n;
        EXPECT_EQ(pd::cedar_t18_wait_mood[m][16 + n], 3 - k) << m << " " << n;
      }
    }
  }
}

TEST_F(CedarProwler, SetUpAndTheFirstDecision) {
  EXPECT_EQ(Run(cedar_t18_init), cedar_resume_draw);
  EXPECT_EQ(rd8(cedar_type_count(18)), 1);
  EXPECT_EQ(rd8(o_ + obj_state) & 0x7f, 1);
  EXPECT_EQ(rd8(o_ + obj_family), 18);
  EXPECT_EQ(rd8(o_ + obj_kind), 'B');
  EXPECT_EQ(rd8(o_ + obj_hp), 6);
  EXPECT_EQ(rd8(o_ + obj_box_kind), 74);
  EXPECT_EQ(rd8(o_ + obj_size_class), 2);
  EXPECT_EQ(rd8(o_ + obj_hit_flags), 1);
  EXPECT_EQ(rd8(o_ + kT18Probe), 'S');
  EXPECT_EQ(rd32(o_ + obj_script), Addr(pd::t18_setup_script));
  EXPECT_EQ(rd32(o_ + obj_frames), Addr(pd::cedar_frames_t18));
  EXPECT_TRUE(Armed());
  EXPECT_EQ(Field(obj_call_offset), cedar_t18_first_think);
  EXPECT_EQ(Field(obj_once_offset), cedar_t18_on_hit);
  Run(cedar_t18_first_think);
  EXPECT_EQ(rd8(o_ + kT18Probe), 'S');
  EXPECT_EQ(rd8(o_ + kT18Reason), 0) << "the idle clears the reason";
  EXPECT_EQ(rd8(o_ + obj_hit_flags) & 6, 6);
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Wait(), 48);
  EXPECT_EQ(Field(obj_call_offset), cedar_t18_think);
  EXPECT_TRUE(Names(pd::t18_idle_script));
  // Stage 7's frame table by the player's stage byte.
  SetUp();
  wr8(cedar_player() + 46, 7);
  Run(cedar_t18_init);
  EXPECT_EQ(rd32(o_ + obj_frames), Addr(pd::cedar_frames_t18_stage7));
}

TEST_F(CedarProwler, TheThinkCountsAndProbesEverySecondFrameOnTheGround) {
  Init();
  wr8(o_ + kT18Probe, 0);
  // Far from the player, the ground ahead: every probe runs, none fires.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(Run(cedar_t18_think), cedar_resume_script);
    EXPECT_TRUE(Armed());
    EXPECT_EQ(Wait(), 48 - k);
    EXPECT_EQ(blocked_calls_, (k / 2) * 1) << "the edge probe every second counted frame, its first point blocked";
  }
  // Airborne: no probes.
  wr8(o_ + obj_motion, rd8(o_ + obj_motion) | 2);
  for (int k = 0; k < 4; ++k) Run(cedar_t18_think);
  EXPECT_EQ(blocked_calls_, 3);
  wr8(o_ + obj_motion, rd8(o_ + obj_motion) & ~2);
  // A drop ahead: the edge probe fires, the near one is skipped although
  // the player is close and level.
  Player(700, 400);
  blocked_ = false;
  Run(cedar_t18_think);
  Run(cedar_t18_think);
  EXPECT_EQ(rd8(o_ + kT18Probe), 'A');
  EXPECT_EQ(rd8(o_ + kT18Reason), 'A');
  EXPECT_EQ(State(), 6) << "the edge stop, not the attack";
  EXPECT_EQ(Wait(), 1);
  // The wait runs out: the state's routine.
  Run(cedar_t18_think);
  EXPECT_TRUE(Names(pd::t18_edge_stop_script));
}

TEST_F(CedarProwler, ProbesNearAndBelow) {
  struct Case {
    int px, py;
    uint8_t letter, state;
  } cases[] = {
      {791, 435, 'A', 8},  {792, 400, 0, 0}, {409, 365, 'A', 8}, {600, 436, 0, 0},
      {631, 289, 'Y', 16}, {632, 300, 0, 0}, {600, 288, 0, 0},   {620, 400, 'A', 8},
  };
  for (const Case& t : cases) {
    SetUp();
    Init();
    wr8(o_ + kT18Probe, 0);
    wr8(o_ + obj_routine, 2);
    Player(t.px, t.py);
    cedar_cpu.a1 = o_;
    cedar_t18_probe_near();
    if (rd8(o_ + kT18Probe) == 0) cedar_t18_probe_below();
    EXPECT_EQ(rd8(o_ + kT18Probe), t.letter) << t.px << "," << t.py;
    if (t.letter != 0) {
      EXPECT_EQ(State(), t.state) << t.px << "," << t.py;
    }
    const int dx = t.px - 600;
    EXPECT_EQ(rd8(o_ + kT18Distance), uint8_t(dx < 0 ? -dx : dx));
  }
}

TEST_F(CedarProwler, TheRegionFlagSendsItOff) {
  Init();
  cedar_stream_gfx.set3_flag = 1;
  Run(cedar_t18_think);
  EXPECT_TRUE(Names(pd::t18_leave_script));
  EXPECT_EQ(rd8(o_ + obj_hit_flags), 1);
  EXPECT_EQ(rd8(o_ + kT18ThrowStop), 'E');
  const uint8_t ctl = rd8(o_ + obj_control);
  EXPECT_EQ(ctl & (kCtlLanding | kCtlMain | kCtlSecond), 0);
  EXPECT_NE(ctl & kCtlRetireAtEnd, 0);
}

TEST_F(CedarProwler, TheWalkTakesAWaitAndAMoodAtOneNibbleAndMayTurn) {
  Init();
  for (uint8_t nibble : {0, 5, 10, 15}) {
    wr8(o_ + kT18Mood, 1);
    chan1_ = uint8_t(0x30 | nibble);
    Run(cedar_t18_walk_next);
    EXPECT_EQ(Wait(), pd::cedar_t18_wait_mood[1][nibble]);
    EXPECT_EQ(rd8(o_ + kT18Mood), pd::cedar_t18_wait_mood[1][16 + nibble]);
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Word(obj_speed_x), -153) << "facing left";
    EXPECT_EQ(rd16(o_ + obj_contact_mode), kCedarContactWalkLeft);
    EXPECT_TRUE(Armed());
    EXPECT_TRUE(Names(pd::t18_walk_script));
  }
  // The idle's end: a nibble below 8 of channel 0 turns it, 8 or more not.
  wr8(o_ + obj_routine, 2);
  wr8(o_ + kT18Wait, 1);
  chan0_ = 0x97;
  Run(cedar_t18_think);
  EXPECT_EQ(rd8(o_ + obj_motion) & 0xc0, 0x80);
  EXPECT_EQ(Word(obj_speed_x), 153);
  EXPECT_EQ(rd16(o_ + obj_contact_mode), kCedarContactWalkRight);
  EXPECT_EQ(rd8(o_ + kT18Probe), 0);
  wr8(o_ + obj_routine, 2);
  wr8(o_ + kT18Wait, 1);
  chan0_ = 0x08;
  Run(cedar_t18_think);
  EXPECT_EQ(rd8(o_ + obj_motion) & 0xc0, 0x80);
}

TEST_F(CedarProwler, TheAttackByDistanceSubTypeAndFloor) {
  struct Case {
    uint8_t sub;
    int x, px;
    bool own_raised, player_raised;
    bool rushes;
  } cases[] = {
      {0, 600, 700, false, false, true},    // distance 100: a rush whatever the sub-type
      {0, 600, 730, false, false, false},   // 130: sub-type 0 checks the level, level: stands
      {0, 600, 730, true, false, true},     // floors differ: a rush
      {1, 600, 420, false, false, true},    // 180, player left, x < 632
      {1, 640, 460, false, false, false},   // x 640
      {2, 700, 880, false, false, true},    // player right, x > 696
      {2, 696, 876, false, false, false},
      {3, 728, 868, false, false, true},    // 140, x > 727
      {3, 727, 867, false, false, false},
      {4, 999, 859, false, false, true},    // player left, x < 1000
      {4, 999, 1139, false, false, false},  // player right
  };
  for (const Case& t : cases) {
    SetUp();
    Init();
    wr8(o_ + obj_variant, t.sub);
    Place(o_, t.x, 400);
    Player(t.px, 400);
    own_raised_ = t.own_raised;
    player_raised_ = t.player_raised;
    Run(cedar_t18_measure_player);
    const std::string where = std::to_string(t.sub) + " " + std::to_string(t.x) + " " + std::to_string(t.px);
    EXPECT_EQ(rd8(o_ + obj_motion) & 0xc0, t.px < t.x ? 0x40 : 0x80) << where;
    if (t.rushes) {
      EXPECT_TRUE(Names(pd::t18_rush_script)) << where;
      EXPECT_EQ(State(), 12) << where;
      EXPECT_EQ(Wait(), rd8(o_ + kT18Distance) / 2) << where;
      EXPECT_EQ(Word(obj_speed_x), (t.px < t.x ? -1 : 1) * (-102 + 563)) << where << " rank 0";
    } else {
      EXPECT_TRUE(Names(pd::t18_stand_script)) << where;
      EXPECT_EQ(Word(obj_speed_x), 0) << where;
    }
  }
  // The rush's speed by rank.
  SetUp();
  Init();
  Rank(120);
  Player(700, 400);
  Run(cedar_t18_measure_player);
  EXPECT_EQ(Word(obj_speed_x), 153 + 563);
}

TEST_F(CedarProwler, TheLeapTheHopAndTheirLandings) {
  Init();
  Run(cedar_t18_big_jump);
  EXPECT_EQ(Word(obj_speed_x), -563);
  EXPECT_EQ(Word(obj_speed_y), 1536);
  EXPECT_EQ(Word(obj_accel_y), -66);
  EXPECT_EQ(rd8(o_ + obj_motion) & 3, 2);
  EXPECT_EQ(rd8(o_ + obj_control) & (kCtlLanding | kCtlRetireParked), kCtlLanding | kCtlRetireParked);
  EXPECT_EQ(Field(obj_contact_offset), cedar_t18_jump_land);
  EXPECT_EQ(rd16(o_ + obj_contact_mode), kCedarContactLandB);
  EXPECT_EQ(State(), 14);
  EXPECT_EQ(Wait(), 26);
  EXPECT_TRUE(Names(pd::t18_jump_script));
  // An airborne prowler's hurt ends at once: no hurt script, the jump
  // kept, the throw stopped.
  wr8(o_ + obj_hit_flags, rd8(o_ + obj_hit_flags) | 0x10);
  wr8(o_ + obj_hp, 3);
  wr8(o_ + kT18Reason, 'A');
  Run(cedar_t18_on_hit);
  EXPECT_FALSE(Names(pd::t18_hurt_script));
  EXPECT_EQ(Word(obj_speed_x), -563);
  EXPECT_EQ(rd8(o_ + kT18ThrowStop), 'E');
  EXPECT_EQ(rd8(o_ + obj_hit_flags) & 6, 6);
  // Landing: the hop is armed for the next pass.
  wr16(o_ + obj_saved_speed_x, 77);
  cedar_cpu.d0 = 5;
  Run(cedar_t18_jump_land);
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
  EXPECT_EQ(rd8(o_ + obj_motion) & 3, 1);
  EXPECT_EQ(rd8(o_ + obj_control) & (kCtlLanding | kCtlRetireParked), 0);
  EXPECT_EQ(Word(obj_speed_x), 0);
  EXPECT_EQ(Word(obj_saved_speed_x), 0);
  EXPECT_EQ(State(), 20);
  EXPECT_EQ(Wait(), 1);
  EXPECT_TRUE(Armed());
  EXPECT_EQ(Field(obj_contact_offset), cedar_t18_hop_land);
  Run(cedar_t18_think);
  EXPECT_EQ(Word(obj_speed_x), -102);
  EXPECT_EQ(Word(obj_speed_y), 512);
  EXPECT_EQ(Word(obj_accel_y), -92);
  EXPECT_EQ(rd16(o_ + obj_contact_mode), kCedarContactFall);
  EXPECT_TRUE(Names(pd::t18_land_script));
  Run(cedar_t18_hop_land);
  EXPECT_EQ(State(), 12);
  EXPECT_EQ(rd32(o_ + obj_script), Addr(pd::t18_post_hop_script));
  EXPECT_EQ(Field(obj_contact_offset), cedar_t18_bump);
  // A wall while walking: turned, walking the other way.
  Run(cedar_t18_walk_speed);
  Run(cedar_t18_bump);
  EXPECT_EQ(Word(obj_speed_x), 153);
  EXPECT_EQ(rd16(o_ + obj_contact_mode), kCedarContactWalkRight);
}

TEST_F(CedarProwler, HurtOnTheGroundThenTheDistanceMeasuredAnew) {
  Init();
  Run(cedar_t18_walk_speed);
  wr32(o_ + obj_script, Addr(pd::t18_walk_script) + 8);
  const uint8_t motion = rd8(o_ + obj_motion);
  wr8(o_ + obj_hit_flags, rd8(o_ + obj_hit_flags) | 0x10);
  wr8(o_ + obj_hp, 2);
  Player(900, 400);  // 300 pixels: byte 44
  Run(cedar_t18_on_hit);
  EXPECT_TRUE(Names(pd::t18_hurt_script));
  EXPECT_EQ(Word(obj_speed_x), 0);
  EXPECT_EQ(rd8(o_ + obj_hit_flags) & 0x16, 0);
  EXPECT_EQ(rd8(o_ + obj_control) & kCtlSecond, 0);
  EXPECT_EQ(rd8(o_ + kT18SavedMotion), motion);
  Run(cedar_t18_hurt_end);
  EXPECT_EQ(rd8(o_ + kT18Distance), 44);
  EXPECT_TRUE(Names(pd::t18_rush_script)) << "44 is no variant distance: a rush";
  EXPECT_EQ(rd8(o_ + obj_hit_flags) & 6, 6);
  // With a reason kept and a wait left, the think goes on instead.
  SetUp();
  Init();
  wr8(o_ + kT18Reason, 'A');
  wr8(o_ + kT18Wait, 5);
  Run(cedar_t18_hurt_end);
  EXPECT_EQ(Wait(), 4);
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script);
  // A touch on the ground runs the think; in the air it is ignored.
  wr8(o_ + obj_hit_flags, rd8(o_ + obj_hit_flags) | 0x20);
  Run(cedar_t18_on_hit);
  EXPECT_EQ(Wait(), 3);
  wr8(o_ + obj_motion, rd8(o_ + obj_motion) | 2);
  wr8(o_ + obj_hit_flags, 0x21);
  Run(cedar_t18_on_hit);
  EXPECT_EQ(Wait(), 3);
  EXPECT_EQ(rd8(o_ + obj_hit_flags), 0x05);
}

TEST_F(CedarProwler, DeathScoresCodeTwelveTwiceUnderUnlockableZero) {
  for (bool unlocked : {false, true}) {
    SetUp();
    cedartest::g_unlocked = unlocked;
    Init();
    wr8(o_ + obj_hit_flags, rd8(o_ + obj_hit_flags) | 0x10);
    wr8(o_ + obj_hp, 0);
    Run(cedar_t18_on_hit);
    EXPECT_TRUE(Names(pd::t18_death_script));
    EXPECT_EQ(scores_, std::vector<uint16_t>(unlocked ? 2 : 1, 12));
    const std::vector<uint16_t> sounds = cedartest::SoundRing();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 107), sounds.end()) << "its death's sound";
    EXPECT_EQ(rd8(o_ + obj_hit_flags), 1);
    EXPECT_EQ(rd8(o_ + kT18ThrowStop), 'E');
    EXPECT_EQ(rd8(o_ + obj_control) & (kCtlLanding | kCtlMain | kCtlSecond | kCtlRetireAtEnd), kCtlRetireAtEnd);
    EXPECT_EQ(rd8(o_ + obj_motion) & 0xc0, 0x80) << "faces the player";
  }
}

TEST_F(CedarProwler, TheThrowAndItsEnd) {
  Init();
  wr8(o_ + obj_routine, 16);
  wr8(o_ + kT18Wait, 1);
  Run(cedar_t18_think);
  EXPECT_TRUE(Names(pd::t18_low_stop_script));
  Run(cedar_t18_throw);
  EXPECT_EQ(next_[1], 1) << "the emitter";
  EXPECT_EQ(rd32(cedar_pool_object(kPoolB, 0) + 108), o_);
  EXPECT_EQ(State(), 18);
  EXPECT_EQ(Wait(), 1);
  EXPECT_TRUE(Names(pd::t18_throw_script));
  Run(cedar_t18_throw_check);
  EXPECT_TRUE(Names(pd::t18_throw_script)) << "goes on while the emitter throws";
  wr8(o_ + kT18ThrowDone, 'C');
  Run(cedar_t18_throw_check);
  EXPECT_TRUE(Names(pd::t18_throw_end_script));
  EXPECT_EQ(rd8(o_ + kT18ThrowStop), 'E');
  // Pool B empty: straight to the throw end.
  SetUp();
  Init();
  empty_[1] = true;
  Run(cedar_t18_stop_low);
  Run(cedar_t18_throw);
  EXPECT_TRUE(Names(pd::t18_throw_end_script));
  EXPECT_EQ(rd8(o_ + kT18ThrowStop), 'E');
}

TEST_F(CedarProwler, TheScriptCallsAndTheBelowCheck) {
  const CedarRoutine calls[8] = {cedar_t18_turn_to_player, cedar_t18_below_check, cedar_t18_big_jump,
                                 cedar_t18_chase,          cedar_t18_throw,       cedar_t18_throw_check,
                                 cedar_t18_walk_next,      cedar_t18_hurt_end};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(cedar_script_call_table[11 + k], calls[k]) << 11 + k;
  Init();
  Run(cedar_t18_chase);
  EXPECT_EQ(Word(obj_speed_x), 332) << "toward the player on the right";
  EXPECT_EQ(State(), 0);
  EXPECT_EQ(Wait(), 60);
  EXPECT_TRUE(Names(pd::t18_chase_script));
  Player(300, 400);
  Run(cedar_t18_turn_to_player);
  EXPECT_EQ(rd8(o_ + obj_motion) & 0xc0, 0x40);
  EXPECT_EQ(Word(obj_speed_x), -332);
  EXPECT_TRUE(Names(pd::t18_chase_script));
  // At an edge with the player below: the low stop; else turned away.
  Player(610, 350);
  Run(cedar_t18_below_check);
  EXPECT_TRUE(Names(pd::t18_low_stop_script));
  EXPECT_EQ(Wait(), 0);
  Player(900, 350);
  wr8(o_ + obj_routine, 6);
  Run(cedar_t18_below_check);
  EXPECT_TRUE(Names(pd::t18_walk_script));
  EXPECT_EQ(State(), 4);
  EXPECT_EQ(Wait(), 36);
}

}  // namespace
