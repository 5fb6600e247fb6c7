// The type-23 flyers' shots on foe_fixture.h: the tables; a volley's
// make-up by the room in pool B and its timeline (15 frames, the stop, the
// first shot aiming anew 24 frames later, the side shots one frame after
// it to either side); a side shot whose first shot is gone aiming for
// itself; the straight shot flying straight whatever its record held; the
// lob's speed by distance, kept to the table; the stage end by the
// player's x alone; the burst.
#include "titles/cedar/data/flyer23_data.h"
#include "titles/cedar/enemies/flyer23.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cf = cedar_flyer23;

// Puts one firer at (1100, 150) with the player 200 to its left, and lets each test choose the
// aim, so directions and speeds can be worked out by hand.
class Flyer23Shots : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(1000, 100);
    Stage(3);
    Player(900, 150);
    Copy();
    // The direction lookup is replaced by dir32_, read through this at the time of the call. A
    // test can therefore change dir32_ between frames, and the next aim picks it up.
    Hook("cedar_obj_dir32_to_player", [this] { cedar_cpu.d6 = dir32_; });
    firer_ = Place(kPoolA, nullptr, 1100, 150);
    // A non-zero delay lets the tests tell a fire routine that clears it from one that took no
    // shot and left it alone.
    wr8(firer_ + kObjCountdown, 7);
  }
  void Stage(uint8_t s) { wr8(p_ + kPlStage, s); }
  // The pool-B shots of `type`, in the order they were taken.
  static std::vector<uint32_t> Shots(uint8_t type) {
    // The scan goes by slot index and matches on the type byte, so a record zeroed with memset
    // drops out of the result at once.
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolB].count; ++k)
      if (rd8(cedar_pool_object(kPoolB, k) + kObjType) == type) out.push_back(cedar_pool_object(kPoolB, k));
    return out;
  }
  // The fire routines find their firer through cedar_cpu.a1, so it is set again before each call.
  void Fire(CedarRoutine r) {
    cedar_cpu.a1 = firer_;
    r();
  }
  static int16_t Vx(uint32_t o) { return S16(o + kObjSpeedX); }
  static int16_t Vy(uint32_t o) { return S16(o + kObjSpeedY); }
  static uint8_t Dir(uint32_t o) { return rd8(o + 68); }
  // One frame of a shot's state routine; its resume code.
  uint32_t Step(uint32_t o, CedarRoutine r = cedar_shot_t4849_step) {
    // Cleared first, so that the code returned belongs to this frame and is not left over from an
    // earlier call.
    cedar_cpu.resume = 0;
    Frame(r, o);
    return cedar_cpu.resume;
  }

  // The aim in 32 steps. The shots turn it into one of 8 directions by ((d + 1) & 31) >> 2, so 7
  // gives 2 and 31 wraps to 0.
  uint32_t dir32_ = 0;
  uint32_t firer_ = 0;
};

TEST_F(Flyer23Shots, TablesHoldTheGamesNumbers) {
  // Pairs are x then y, with y growing upward, in 1/256 pixel a frame: 768 is 3 pixels. 542 on
  // both axes keeps a diagonal shot at nearly the same overall speed as a straight one.
  const CedarDirVector speeds[8] = {{0, 768},  {542, 542},   {768, 0},  {542, -542},
                                    {0, -768}, {-542, -542}, {-768, 0}, {-542, 542}};
  for (int d = 0; d < 8; ++d) {
    EXPECT_EQ(cf::cedar_dir8_speeds[d], speeds[d]) << d;
    EXPECT_EQ(cf::cedar_dir8_speeds_t48[d], speeds[d]) << d;
  }
  // The two tables hold equal numbers but must stay separate objects, so the addresses are
  // compared and not the contents.
  EXPECT_NE(static_cast<const void*>(cf::cedar_dir8_speeds), static_cast<const void*>(cf::cedar_dir8_speeds_t48));
  EXPECT_EQ(cf::cedar_volley_spread[0], 1);
  EXPECT_EQ(cf::cedar_volley_spread[1], -1);
  EXPECT_EQ(cf::cedar_volley_spread[2], 0);
  const int16_t lob[16] = {-224,  -320,  -416,  -608,  -736,  -832,  -928,  -1024,
                           -1120, -1216, -1312, -1408, -1504, -1600, -1696, -1792};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(cf::cedar_lob_speeds[k], lob[k]) << k;
}

TEST(Flyer23Tables, TheFlyersTablesHoldTheGamesNumbers) {
  struct Speeds {
    const CedarDirVector* table;
    int16_t v;
  } const speeds[] = {{cf::cedar_t23_slow, 208},
                      {cf::cedar_t23_fast, 1008},
                      {cf::cedar_t23_cruise, 608},
                      {cf::cedar_t23_flee, 576},
                      {cf::cedar_t23_charge, 880}};
  for (const Speeds& k : speeds) {
    // The negated values need the cast because negation widens them to int, which brace
    // initialization would refuse to narrow back.
    const CedarDirVector four[4] = {{0, k.v}, {k.v, 0}, {0, int16_t(-k.v)}, {int16_t(-k.v), 0}};
    for (int d = 0; d < 4; ++d) EXPECT_EQ(k.table[d], four[d]) << k.v << " " << d;
  }
  EXPECT_EQ(cf::cedar_t23_slow[4], (CedarDirVector{0, 0}));
  // Takes a pointer to any element type and checks just as many entries as the list holds; it
  // doesn't check the table's length. The message is built after the read has moved i on, hence i
  // - 1.
  auto same = [](const auto* table, std::initializer_list<int> want, const char* name) {
    int i = 0;
    for (int v : want) EXPECT_EQ(int(table[i++]), v) << name << "[" << i - 1 << "]";
  };
  same(cf::cedar_t23_decision_times, {64, 128, 64, 128, 64, 128, 64, 128, 128, 64, 128, 64, 128, 64, 128, 64}, "decision");
  same(cf::cedar_t23_walk_times, {128, 192, 192, 192, 128, 192, 128, 192, 128, 192, 128, 192, 128, 192, 128, 192},
       "walk");
  same(cf::cedar_t23_short_steps, {8, 12}, "short");
  same(cf::cedar_t23_pass_times, {64, 96, 80, 96, 64, 96, 80, 96}, "pass");
  same(cf::cedar_t23_swoop_y_speeds, {-512, -768}, "swoop y");
  same(cf::cedar_t23_swoop_steps, {16, 24}, "swoop steps");
  same(cf::cedar_t23_dodge_y_accels, {160, -160}, "dodge");
  // An entry of 1 makes the first flyer leap. With 0 it goes on to the fire table, where 1 is the
  // straight shot and 0 the volley.
  same(cf::cedar_t23_mode4_choice, {0, 1, 0, 0, 0, 1, 0, 1}, "mode 4");
  same(cf::cedar_t23_fire_choice, {1, 0, 1, 0, 1, 0, 1, 0}, "fire");
  same(cf::cedar_t23_hover_times, {48, 80, 48, 80, 80, 80, 48, 80}, "hover");
  same(cf::cedar_t23_swoop_choice, {1, 1, 0, 1, 0, 1, 0, 1}, "swoop choice");
  same(cf::cedar_t23_leap_curves, {8, 16, 24, 32, 40, 48, 56, 64}, "curves");
  same(cf::cedar_t23_zigzag_rise_times, {23, 28}, "zigzag");
  // The entries are the ground mode's actions: 0 hover, 2 fire, 4 charge, 6 take off. The first
  // flyer's row moves on by one after each choice and wraps after row 3, so row 1, column 5 is a
  // take-off.
  same(cf::cedar_t23_ground_actions[0], {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "row 0");
  same(cf::cedar_t23_ground_actions[1], {2, 2, 4, 2, 4, 6, 4, 6, 4, 2, 6, 4, 2, 4, 4, 4}, "row 1");
  same(cf::cedar_t23_ground_actions[2], {4, 2, 0, 0, 2, 4, 0, 0, 0, 0, 2, 4, 0, 0, 2, 4}, "row 2");
  same(cf::cedar_t23_ground_actions[3], {2, 4, 6, 4, 2, 6, 2, 4, 2, 4, 6, 4, 2, 6, 2, 4}, "row 3");
}

TEST_F(Flyer23Shots, AVolleySpreadsAboutTheAimAndTakesWhatPoolBHasRoomFor) {
  dir32_ = 23;  // ((23 + 1) & 31) >> 2 = 6: toward -x
  Fire(cedar_fire_t49);
  const auto shots = Shots(cf::kVolleyType);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_TRUE(Sounded(95));
  EXPECT_EQ(Count(cf::kVolleyType), 3u);
  EXPECT_EQ(rd8(firer_ + kObjCountdown), 0u);
  // The first shot taken has index 2, whose spread of 0 keeps the aim at 6. Index 1 adds -1 for 5,
  // and index 0 adds 1 for 7.
  const uint8_t index[3] = {2, 1, 0}, dir[3] = {6, 5, 7};
  for (int k = 0; k < 3; ++k) {
    const uint32_t o = shots[size_t(k)];
    EXPECT_EQ(rd8(o + kObjVariant), index[k]);
    EXPECT_EQ(Dir(o), dir[k]);
    EXPECT_EQ(Vx(o), cf::cedar_dir8_speeds[dir[k]][0]);
    EXPECT_EQ(Vy(o), cf::cedar_dir8_speeds[dir[k]][1]);
    EXPECT_EQ(Y(o), 159);
    EXPECT_EQ(rd8(o + kObjControl), 11u);
    EXPECT_EQ(rd8(o + kObjCollide), 6u);
    // The byte at +69 is the countdown of the first flight, 15 frames up to the stop.
    EXPECT_EQ(rd8(o + 69), 15u);
    EXPECT_EQ(rd8(o + kObjKind), 'A');
    EXPECT_EQ(rd32(o + kObjScript), Addr(cf::cedar_script_t49_fly));
    EXPECT_EQ(rd32(o + kObjFrames), Addr(cf::cedar_t49_gfx[1]));
    if (k > 0) {
      EXPECT_EQ(rd32(o + 96), shots[0]);
    }
  }

  // Room for one: the volley is its first shot alone, which aims anew.
  for (uint32_t o : shots) std::memset(Mem(o), 0, kCedarObjectBytes);
  // The type count is kept apart from the records, so zeroing them doesn't lower it. Left at 3, it
  // would spoil the count of 1 expected below.
  wr8(cedar_type_count(cf::kVolleyType), 0);
  limit_[kPoolB] = 1;
  Stage(7);
  Fire(cedar_fire_t49);
  const auto one = Shots(cf::kVolleyType);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(rd8(one[0] + kObjVariant), 2u);
  EXPECT_EQ(rd32(one[0] + kObjFrames), Addr(cf::cedar_t49_gfx[0]));
  for (int f = 0; f < 15; ++f) Step(one[0]);
  // Changed only after the stop, so direction 2 below can come only from the new aim and not from
  // the 6 it was fired with.
  dir32_ = 7;  // direction 2
  for (int f = 0; f < 24; ++f) Step(one[0]);
  EXPECT_EQ(Dir(one[0]), 2u);
  EXPECT_EQ(Vx(one[0]), 768);

  // Pool B full: nothing, no count, the firer's delay kept.
  limit_[kPoolB] = 0;
  // The volley above cleared the delay; it has to be non-zero again for the refusal to show.
  wr8(firer_ + kObjCountdown, 7);
  Fire(cedar_fire_t49);
  Fire(cedar_fire_t48);
  EXPECT_EQ(Count(cf::kVolleyType), 1u);
  EXPECT_EQ(Count(cf::kStraightType), 0u);
  EXPECT_EQ(rd8(firer_ + kObjCountdown), 7u);
}

TEST_F(Flyer23Shots, AVolleyFlies15FramesStopsAndGoesOn24And25FramesLater) {
  dir32_ = 7;  // direction 2
  Fire(cedar_fire_t49);
  const auto s = Shots(cf::kVolleyType);
  ASSERT_EQ(s.size(), 3u);
  for (int f = 1; f <= 15; ++f) {
    for (uint32_t o : s) {
      const uint32_t resume = Step(o);
      // On frame 15 the shot changes to the hold script, which is why the resume code differs on
      // that frame alone.
      EXPECT_EQ(resume, f < 15 ? cedar_resume_script : cedar_resume_script_continue) << f;
    }
    EXPECT_EQ(Vx(s[0]) == 0, f == 15) << f;
  }
  EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_script_t49_hold));
  for (uint32_t o : s) EXPECT_EQ(Vy(o), 0);
  dir32_ = 15;  // direction 4, down
  for (int f = 1; f <= 25; ++f) {
    for (uint32_t o : s) Step(o);
    // Comparing with f >= 24 checks both sides: no movement on frames 1 to 23 and movement from 24
    // on. The side shots start a frame later, when the first shot's new direction is already in
    // its record.
    EXPECT_EQ(Vy(s[0]) != 0, f >= 24) << f;
    EXPECT_EQ(Vy(s[1]) != 0 || Vx(s[1]) != 0, f >= 25) << f;
  }
  EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_script_t49_go));
  EXPECT_EQ(Dir(s[0]), 4u);
  EXPECT_EQ(Dir(s[1]), 3u);  // index 1: -1
  EXPECT_EQ(Dir(s[2]), 5u);  // index 0: +1
  EXPECT_EQ(Vx(s[1]), 542);
  EXPECT_EQ(Vy(s[1]), -542);
  // Then they keep flying.
  for (uint32_t o : s) EXPECT_EQ(Step(o), cedar_resume_script);
  EXPECT_EQ(Vx(s[2]), -542);
}

TEST_F(Flyer23Shots, ASideShotWhoseFirstShotIsGoneAimsForItself) {
  dir32_ = 7;
  Fire(cedar_fire_t49);
  const auto s = Shots(cf::kVolleyType);
  ASSERT_EQ(s.size(), 3u);
  for (int f = 0; f < 15; ++f)
    for (uint32_t o : s) Step(o);
  // The first shot is shot down and its record taken by a straight shot.
  std::memset(Mem(s[0]), 0, kCedarObjectBytes);
  Fire(cedar_fire_t48);
  // The straight shot must land in the freed record for this case to mean anything: the side
  // shots' link at +96 now leads to a live record of another type.
  ASSERT_EQ(Shots(cf::kStraightType).front(), s[0]);
  wr8(s[0] + 68, 0);
  dir32_ = 31;  // ((31 + 1) & 31) >> 2 = 0: up
  for (int f = 0; f < 25; ++f) {
    Step(s[1]);
    Step(s[2]);
  }
  // The spread wraps within the 8 directions: 0 - 1 gives 7, while the other side shot gets 0 + 1
  // = 1.
  EXPECT_EQ(Dir(s[1]), 7u);
  EXPECT_EQ(Dir(s[2]), 1u);
  // While the first shot lives, they follow its course, not the player.
  dir32_ = 7;
  Fire(cedar_fire_t49);
  const auto v = Shots(cf::kVolleyType);
  ASSERT_EQ(v.size(), 5u);  // the old side shots, then the new volley
  const uint32_t first = v[2], side = v[3];
  ASSERT_EQ(rd32(side + 96), first);
  // 40 frames are the 15 of flight plus the 25 up to the side shot's start. The first shot is
  // stepped before the side shot, so its new course is there to be followed.
  for (int f = 0; f < 40; ++f) {
    Step(first);
    if (f == 20) dir32_ = 15;
    Step(side);
  }
  EXPECT_EQ(Dir(first), 4u);
  EXPECT_EQ(Dir(side), uint8_t(4 + cf::cedar_volley_spread[rd8(side + kObjVariant)]));
}

TEST_F(Flyer23Shots, TheStraightShotFliesStraightWhateverItsRecordLastHeld) {
  // A record last used with a countdown about to run out and a first shot.
  const uint32_t used = cedar_pool_object(kPoolB, 0);
  // If the straight shot minded this countdown, it would run out on the very next frame and stop
  // the shot.
  wr8(used + 69, 1);
  wr32(used + 96, used);
  wr32(used + 70, 0x1234);
  dir32_ = 19;  // direction 5
  Fire(cedar_fire_t48);
  const auto s = Shots(cf::kStraightType);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(Count(cf::kStraightType), 1u);
  EXPECT_EQ(rd8(s[0] + kObjCollide), 2u);
  EXPECT_EQ(rd32(s[0] + kObjScript), Addr(cf::cedar_script_t48));
  // More than 256 frames, so a byte countdown would pass through zero whatever value it started
  // from.
  for (int f = 0; f < 300; ++f) ASSERT_EQ(Step(s[0]), cedar_resume_script) << f;
  EXPECT_EQ(Vx(s[0]), -542);
  EXPECT_EQ(Vy(s[0]), -542);
  EXPECT_TRUE(rd8(s[0] + kObjControl) & kCtlMain);
}

TEST_F(Flyer23Shots, TheLobsSpeedGoesByDistanceKeptToTheTable) {
  // The lob starts at 1100 - 4 = 1096 and measures from 32 further left, 1064. Each table entry
  // covers 32 pixels: 95 / 32 gives entry 2, 511 / 32 the last, 15. 900 / 32 would be 28 and is
  // held at 15; a player on the right gets entry 0.
  struct Case {
    int16_t player_x;
    int16_t speed;
  } const cases[] = {
      {1100 - 4 - 32, -224},      // 0 away: the first entry
      {1100 - 4 - 32 - 95, -416}, // 95 away: entry 2
      {1100 - 4 - 32 - 511, -1792},
      {1100 - 4 - 32 - 900, -1792},  // beyond the table
      {1200, -224},                  // on the right
  };
  for (const Case& k : cases) {
    // Clears the lob of the case before, so that exactly one is found after firing.
    for (uint32_t o : Shots(cf::kLobType)) std::memset(Mem(o), 0, kCedarObjectBytes);
    Player(k.player_x, 150);
    wr8(firer_ + kObjCountdown, 5);
    Fire(cedar_spawn_t47);
    const auto s = Shots(cf::kLobType);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(X(s[0]), 1096);
    EXPECT_EQ(Y(s[0]), 154);
    EXPECT_EQ(rd8(firer_ + kObjCountdown), 0u);
    EXPECT_EQ(rd8(s[0] + kObjCollide), 0x82u);
    EXPECT_EQ(rd8(s[0] + kObjSize), 21u);
    EXPECT_EQ(Step(s[0], cedar_t47_step), cedar_resume_script);
    EXPECT_EQ(Vx(s[0]), k.speed) << k.player_x;
    EXPECT_EQ(Vy(s[0]), 768);
    EXPECT_EQ(S16(s[0] + kObjAccelY), -40);
    // Only the first frame sets the throw.
    wr16(s[0] + kObjSpeedX, 5);
    Step(s[0], cedar_t47_step);
    EXPECT_EQ(Vx(s[0]), 5);
  }
}

TEST_F(Flyer23Shots, TheStageEndGoesByThePlayersXAlone) {
  // In stage 1 the shots end once x is above 5690; in stages 3 and 7 they already do at 1161.
  // Stage 0 at 3000 shows that the far limit doesn't apply there.
  struct Case {
    uint8_t stage;
    int16_t x;
    bool ends;
  } const cases[] = {{1, 5690, false}, {1, 5691, true}, {1, 1161, false}, {3, 1160, false},
                     {3, 1161, true},  {7, 1161, true}, {0, 3000, true}};
  for (const Case& k : cases) {
    for (int t : {47, 48, 49})
      for (uint32_t o : Shots(uint8_t(t))) std::memset(Mem(o), 0, kCedarObjectBytes);
    Stage(k.stage);
    Player(k.x, 150);
    Fire(cedar_fire_t49);
    Fire(cedar_fire_t48);
    Fire(cedar_spawn_t47);
    const uint32_t volley = Shots(cf::kVolleyType)[0], straight = Shots(cf::kStraightType)[0],
                   lob = Shots(cf::kLobType)[0];
    const uint32_t resume = Step(volley);
    EXPECT_EQ(resume, k.ends ? cedar_resume_script_continue : cedar_resume_script) << k.x;
    // a0 must be read before the straight shot and the lob are stepped, since it holds the script
    // chosen by the volley shot.
    EXPECT_EQ(cedar_cpu.a0 == Addr(cf::cedar_script_t49_burst), k.ends);
    EXPECT_EQ((rd8(volley + kObjControl) & kCtlRetireAtEnd) != 0, k.ends);
    Step(straight);
    EXPECT_EQ((rd8(straight + kObjControl) & kCtlRetireAtEnd) != 0, k.ends);
    Step(lob, cedar_t47_step);
    // The lob has no burst to play out: it is marked as retiring in its state byte at once, while
    // the other two are set to retire when their script ends.
    EXPECT_EQ((rd8(lob + kObjState) & kObjRetiring) != 0, k.ends) << int(k.stage) << " " << k.x;
  }
}

TEST_F(Flyer23Shots, AHitBurstsTheVolleyShotOnlyWhenItWasDestroyed) {
  dir32_ = 7;
  Fire(cedar_fire_t49);
  const uint32_t o = Shots(cf::kVolleyType)[0];
  // A hit without bit 0x40: the routine just clears 0x20, and the shot flies on at its old speed.
  wr8(o + kObjCollide, 6 | 0x20);
  cedar_cpu.a1 = o;
  cedar_t49_hit();
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script);
  EXPECT_EQ(rd8(o + kObjCollide), 6u);
  EXPECT_EQ(Vx(o), 768);
  // Bit 0x40 is what brings the burst. It alone stays set afterwards: the low bits 6 and the 0x10
  // are cleared.
  wr8(o + kObjCollide, 6 | 0x40 | 0x10);
  cedar_cpu.a1 = o;
  cedar_t49_hit();
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script_continue);
  EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_script_t49_burst));
  EXPECT_EQ(rd8(o + kObjCollide), 0x40u);
  EXPECT_EQ(Vx(o), 0);
  // Masking both bits and comparing with one checks two things together: kCtlMain is off, so the
  // flight routine no longer runs, and the record retires when the burst ends.
  EXPECT_EQ(rd8(o + kObjControl) & (kCtlMain | kCtlRetireAtEnd), kCtlRetireAtEnd);
  // The straight shot and the lob vanish.
  Fire(cedar_fire_t48);
  const uint32_t s = Shots(cf::kStraightType)[0];
  cedar_cpu.a1 = s;
  // The hit routine is looked up instead of called by name, so this also covers which routine the
  // straight shot was given.
  cedar_obj_routine(kObjHitRoutine)();
  EXPECT_EQ(rd8(s + kObjState), kObjRetiring);
}

}  // namespace
