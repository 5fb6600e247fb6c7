// The first enemy families and the item pickup on a work-RAM fixture with
// logging neighbours (pools, random channels, visibility and the shot
// tests given by the test): the tables against their rules, the fans, the
// type-38 flyers and their generator, the gunner with its volleys and
// shots, the drifter, the strip object, the turn to the player and the
// pickup's windows and rewards.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/items.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/enemy_fixture.h"
#include "titles/cedar/tests/fake_neighbours.h"

namespace {

using coretest::Hook;
using cedartest::g_unlocked;
using cedartest::Unlocked;

// Base for the tests below. It replaces the random channels, the drawing and the shot test with
// hooks steered by its fields, so a test decides what an object "sees" before running a routine by
// hand. Positions hold their fraction in the low word and whole pixels in the word at +2, and y
// grows upwards.
class Enemies : public cedartest::EnemyFixture {
 protected:
  // Tests with several cases call this again in the middle of their body to start a case from
  // fresh state. Anything a case sets up, such as rank, variant or queued random values, must
  // therefore come after the call.
  void SetUp() override {
    EnemyFixture::SetUp();
    visible_ = true;
    shot_ = 0;
    shot_tests_ = 0;
    rand0_.clear();
    rand2_.clear();
    // Only the low byte of d0 is replaced. The queue is read at the moment of the draw, so values
    // queued after SetUp still count, in the order in which the routine draws them.
    Hook("cedar_rand_chan0", [this] { set_b(cedar_cpu.d0, Pop(rand0_)); });
    Hook("cedar_rand_chan2", [this] { set_b(cedar_cpu.d0, Pop(rand2_)); });
    Hook("cedar_obj_draw", [this] { wr8(cedar_cpu.a1 + kObjVisible, visible_ ? 1 : 0); });
    // Stands in for the shot test with its register results: d0 = 1 means no hit, d0 = 0 means a
    // hit with the shot's address in a2. The call count rises in both cases, so a test can also
    // prove that no test took place.
    Hook("cedar_obj_damage_by_shots", [this] {
      ++shot_tests_;
      if (shot_ == 0) {
        set_w(cedar_cpu.d0, 1);
        return;
      }
      const uint32_t o = cedar_cpu.a1;
      // The byte stops at zero instead of wrapping: 2 becomes 1, 1 becomes 0 and 0 stays 0.
      wr8(o + kObjHits, rd8(o + kObjHits) > 1 ? rd8(o + kObjHits) - 1u : 0);
      cedar_cpu.a2 = shot_;
      set_w(cedar_cpu.d0, 0);
    });
  }
  // The unlock query is a global that outlives a single test, so the support function that reads
  // g_unlocked is put back here.
  void TearDown() override { cedar_enemy::UnlockableOn = Unlocked; }

  // An empty queue yields 0, so a test need only queue the draws that matter to it, and a routine
  // that draws more often still gets a fixed result.
  static uint8_t Pop(std::deque<uint8_t>& q) {
    if (q.empty()) return 0;
    const uint8_t v = q.front();
    q.pop_front();
    return v;
  }
  static std::vector<uint16_t> Ring() { return cedartest::SoundRing(); }
  // Runs the routine with a1 = o and the pass's counter d7 = n.
  static void Run(CedarRoutine r, uint32_t o, uint32_t n = 4) {
    // d7 matters because objects spread their hit tests over frames by combining it with the frame
    // counter. With a counter of 0 the default of 4 makes an object due for its test.
    cedar_cpu.a1 = o;
    cedar_cpu.d7 = n;
    r();
  }

  // Copied into the object's visible byte by the draw hook, so a change takes effect at the next
  // draw.
  bool visible_ = true;
  uint32_t shot_ = 0;  // the shot the shot test reports, 0 none
  int shot_tests_ = 0;
  std::deque<uint8_t> rand0_, rand2_;
};

// The total of a script's frame durations up to its first control entry.
uint32_t ScriptFrames(const uint8_t* s) {
  // Entries are 8 bytes long with the duration in byte 0, and values from 240 up are control
  // entries. Durations 20, 24 and then 255 would give 44.
  uint32_t total = 0;
  for (; *s < 240; s += 8) total += *s;
  return total;
}

// Checks the tables in two ways: the relation between quarter turns, which a table of zeros would
// also meet, and single known entries that fix the actual sizes.
TEST(EnemyTables, SpeedTablesFollowTheirQuarterTurnsAndTheGivenEntries) {
  // Every entry a quarter turn on is the earlier one turned right.
  for (int d = 4; d < 16; ++d) {
    // Sixteen directions make a quarter turn four entries, and turning right maps (x, y) to (y,
    // -x). Entry 9 of the first table must be (-128, -310) for entry 13 to be (-310, 128).
    for (const auto* t : {cedar_flyer38_speeds, cedar_flyer38_speeds_fast, cedar_flyer38_speeds_stage7}) {
      EXPECT_EQ(t[d][0], t[d - 4][1]) << d;
      EXPECT_EQ(t[d][1], -t[d - 4][0]) << d;
    }
  }
  for (int k = 0; k < 4; ++k) {
    // These tables have 32 directions, so a quarter turn is eight entries. In row 3, (0, 790) at
    // entry 0 leads to (790, 0) at 8, (0, -790) at 16 and (-790, 0) at 24, which is also listed
    // among the cases below.
    for (int i = 8; i < 32; ++i) {
      EXPECT_EQ(cedar_gunner_shot62_speeds[k][i][0], cedar_gunner_shot62_speeds[k][i - 8][1]);
      EXPECT_EQ(cedar_gunner_shot62_speeds[k][i][1], -cedar_gunner_shot62_speeds[k][i - 8][0]);
    }
  }
  struct Entry {
    const int16_t* e;
    int16_t x, y;
  } cases[] = {
      {cedar_flyer38_speeds[2], 237, 237},        {cedar_flyer38_speeds[11], -310, -128},
      {cedar_flyer38_speeds[12], -336, 0},        {cedar_flyer38_speeds[13], -310, 128},
      {cedar_flyer38_speeds_fast[3], 354, 146},   {cedar_flyer38_speeds_stage7[1], 166, 401},
      {cedar_gunner_shot62_speeds[0][0], 0, 563}, {cedar_gunner_shot62_speeds[3][0], 0, 790},
      {cedar_gunner_shot62_speeds[1][5], 508, 339}, {cedar_gunner_shot62_speeds[2][16], 0, -665},
      {cedar_gunner_shot62_speeds[3][24], -790, 0},
  };
  for (const Entry& c : cases) {
    EXPECT_EQ(c.e[0], c.x);
    EXPECT_EQ(c.e[1], c.y);
  }
}

TEST(EnemyTables, ScriptsLastTheirFramesAndNameTheirPoses) {
  struct Case {
    const uint8_t* script;
    uint32_t frames;
  } cases[] = {
      {cedar_soldier_stop_act_script, 66}, {cedar_soldier_crouch_script, 54}, {cedar_soldier_act_scripts[0], 48},
      {cedar_soldier_act_scripts[2], 48},  {cedar_soldier_death_script, 44},  {cedar_soldier_throw_scripts[1], 28},
      {cedar_soldier_walk_scripts[2], 27},
  };
  // Only the frames before the first control entry are counted, so a script that loops or calls on
  // is measured for a single pass.
  for (const Case& c : cases) EXPECT_EQ(ScriptFrames(c.script), c.frames);
  // Patterns by stance t and aim: walk 6 + 3t, throw 15 + 5t and 16 + 5t,
  // aim 17 + 5t + aim; the act script ends on the stance's stand pattern.
  for (int t = 0; t < 3; ++t) {
    // Byte 1 of an entry is its pattern. With 8 bytes to an entry, index 1 is the first frame's
    // pattern, 9 the second's and 25 the fourth's.
    EXPECT_EQ(cedar_soldier_walk_scripts[t][1], 6 + 3 * t);
    EXPECT_EQ(cedar_soldier_stand_scripts[t][1], 6 + 3 * t);
    EXPECT_EQ(cedar_soldier_throw_scripts[t][1], 15 + 5 * t);
    EXPECT_EQ(cedar_soldier_throw_scripts[t][9], 16 + 5 * t);
    EXPECT_EQ(cedar_soldier_act_scripts[t][25], 6 + 3 * t);
    for (int a = 0; a < 3; ++a) EXPECT_EQ(cedar_soldier_aim_scripts[t][a][1], 17 + 5 * t + a);
  }
  // The calls of entries 4-7 where the scripts end.
  EXPECT_EQ(cedar_soldier_stop_act_script[32], 255);
  EXPECT_EQ(cedar_soldier_stop_act_script[34], 5);
  EXPECT_EQ(cedar_soldier_act_scripts[1][34], 4);
  EXPECT_EQ(cedar_soldier_crouch_script[34], 6);
  EXPECT_EQ(cedar_soldier_throw_scripts[0][18], 7);
}

// Every pattern a family's scripts (or the drifter's frame list) name
// shows at least one tile of its animation table, and the tables hold no
// pattern past their count.
TEST(EnemyTables, EveryPatternTheFamiliesNameIsDrawnByTheirTable) {
  // The table opens with one 16-bit offset per pattern, low byte first, and the byte found at that
  // offset is the pattern's tile count. Offset bytes 0x10, 0x01 would lead to position 0x0110 =
  // 272.
  const auto tiles = [](const uint8_t* table, uint8_t pattern) {
    const uint16_t at = uint16_t(table[2 * pattern] | table[2 * pattern + 1] << 8);
    return table[at];
  };
  // The frame patterns of a script up to its end or its first jump or call.
  const auto patterns = [](const uint8_t* script) {
    std::vector<uint8_t> p;
    for (; *script < 240; script += 8) p.push_back(script[1]);
    return p;
  };
  // Ties a family's scripts to the one table that must be able to draw them. The name only labels
  // a failure.
  struct Family {
    const char* name;
    const uint8_t* table;
    uint16_t count;
    std::vector<const uint8_t*> scripts;
  };
  // The scripts indexed by stance and aim are appended in the loop below. A soldier script added
  // to the data must be listed here or there to be covered.
  std::vector<const uint8_t*> soldier = {cedar_soldier_hold0_script,   cedar_soldier_run_script,      cedar_soldier_hold1_script,
                                         cedar_soldier_rider_script,   cedar_soldier_stop_act_script, cedar_soldier_crouch_script,
                                         cedar_soldier_hide_script,    cedar_soldier_shot_spin_script, cedar_soldier_shot_fizzle_script,
                                         cedar_soldier_death_script};
  for (int t = 0; t < 3; ++t) {
    for (const uint8_t* sc : {cedar_soldier_act_scripts[t], cedar_soldier_walk_scripts[t], cedar_soldier_stand_scripts[t],
                              cedar_soldier_throw_scripts[t]}) {
      soldier.push_back(sc);
    }
    for (int a = 0; a < 3; ++a) soldier.push_back(cedar_soldier_aim_scripts[t][a]);
  }
  const Family families[] = {
      {"soldiers", cedar_soldier_anim_table, cedar_anim_table_patterns[0], soldier},
      {"flyers", cedar_flyer38_anim_table, cedar_anim_table_patterns[1],
       {cedar_flyer38_script, cedar_flyer38_script_stage7, cedar_flyer38_death_script_a, cedar_flyer38_death_script_b}},
      {"gunners", cedar_gunner61_anim_table, cedar_anim_table_patterns[2],
       {cedar_gunner61_script, cedar_gunner61_fire_script, cedar_gunner61_death_script, cedar_gunner_shot62_script}},
      {"fans", cedar_fan15_anim_table, cedar_anim_table_patterns[4], {cedar_fan15_script}},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    for (const uint8_t* sc : f.scripts) {
      for (uint8_t p : patterns(sc)) {
        // This has to be an ASSERT: a pattern at or past the count would make the lookup below
        // take its offset from bytes that are not offsets.
        ASSERT_LT(p, f.count);
        EXPECT_GT(tiles(f.table, p), 0) << int(p);
      }
    }
  }
  // The drifter's frame list: {duration, pattern} pairs to its jump.
  for (const uint8_t* e = cedar_drifter108_frames; *e < 128; e += 2) {
    ASSERT_LT(e[1], cedar_anim_table_patterns[3]);
    EXPECT_GT(tiles(cedar_drifter108_anim_table, e[1]), 0) << int(e[1]);
  }
}

// The player at 99 is left of the object at 100 and gives 0x40, while 100 and 101 give 0x80. For
// -32700 the difference of -32800 does not fit 16 bits and becomes 32736, so the player counts as
// being on the larger side.
TEST_F(Enemies, FacePlayerTurnsTowardsThePlayerAndEqualXCountsAsTheLargerSide) {
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  struct Case {
    int16_t player_x;
    uint8_t flags;
  } cases[] = {{99, 0x40 | 0x21}, {100, 0x80 | 0x21}, {101, 0x80 | 0x21}, {-32700, 0x80 | 0x21}};  // the last wraps
  for (const Case& c : cases) {
    wr16(o + kObjX + 2, 100);
    // 0xE1 sets both side bits along with 0x21. Starting with both set shows that the turn clears
    // the wrong one as well as setting the right one, and leaves the remaining bits alone.
    wr8(o + kObjFlags, 0xE1);
    wr16(cedar_wram(kWrPlayerX), uint16_t(c.player_x));
    cedar_cpu.a1 = o;
    cedar_obj_face_player();
    EXPECT_EQ(rd8(o + kObjFlags), c.flags) << c.player_x;
  }
}

// The thrower's byte 80 says which fan of the throw is being made and its byte 96 selects the wide
// form. The side fans have a sideways acceleration opposite in sign to their speed, which is what
// slows them.
TEST_F(Enemies, AThrowOfThreeFansFliesOneStraightAndTwoSlowingToTheSides) {
  for (const bool wide : {false, true}) {
    SetUp();
    const uint32_t t = cedar_pool_object(kPoolA, 10);
    wr16(t + kObjX + 2, 300);
    wr16(t + kObjY + 2, 50);
    wr8(t + 96, wide ? 1 : 0);
    std::vector<uint32_t> fans;
    for (uint8_t i = 0; i < 3; ++i) {
      wr8(t + 80, i);
      // The fan must be taken from pool B before the setup runs, since the setup works on the
      // object in a0 with the thrower in a1.
      Take(kPoolB);
      cedar_cpu.a1 = t;
      cedar_fan15_setup();
      fans.push_back(cedar_cpu.a0);
    }
    EXPECT_EQ(rd8(cedar_type_count(kCedarFanType)), 3u);
    const int16_t speed = wide ? 655 : 491, slow = wide ? 4 : 3;
    const int16_t want[3][2] = {{0, 0}, {speed, int16_t(-slow)}, {int16_t(-speed), slow}};
    for (int i = 0; i < 3; ++i) {
      const uint32_t f = fans[size_t(i)];
      EXPECT_EQ(rd8(f + 80), i);
      // The start is nine pixels above the thrower: 50 + 9 = 59.
      EXPECT_EQ(rd16(f + kObjY + 2), 59u);
      // The first run fills in speeds and accelerations but does not apply them, hence the
      // unchanged height checked next.
      Run(cedar_fan15, f);
      EXPECT_EQ(rd16(f + kObjY + 2), 59u) << "no move on the first frame";
      EXPECT_EQ(S16(f + kObjSpeedX), want[i][0]);
      EXPECT_EQ(S16(f + kObjAccelX), want[i][1]);
      EXPECT_EQ(S16(f + kObjSpeedY), 640);
      EXPECT_EQ(S16(f + kObjAccelY), -25);
      EXPECT_EQ(rd8(f + kObjCollide) & 2, 2);
    }
  }
}

// First shows how the contact tests are shared out between frames, then the two ways a fan ends:
// no hit points left, or out of view.
TEST_F(Enemies, FansAreTestedOneFrameInFourInTurnAndGoWhenHitOrOutOfView) {
  const uint32_t t = cedar_pool_object(kPoolA, 10);
  std::vector<uint32_t> fans;
  for (uint8_t i = 0; i < 3; ++i) {
    wr8(t + 80, i);
    Take(kPoolB);
    cedar_cpu.a1 = t;
    cedar_fan15_setup();
    fans.push_back(cedar_cpu.a0);
    Run(cedar_fan15, cedar_cpu.a0);
  }
  // Four frames of the pass: the counter runs 3, 2, 1 over the three fans.
  std::vector<std::vector<int>> tested(4);
  for (uint8_t frame = 0; frame < 4; ++frame) {
    wr8(cedar_wram(kWrFrameCounter), frame);
    for (int i = 0; i < 3; ++i) {
      coretest::Calls().clear();
      // Passing 3, 2 and 1 as d7 imitates the object pass counting down over the fans.
      Run(cedar_fan15, fans[size_t(i)], uint32_t(3 - i));
      if (!coretest::CallsOf({"cedar_obj_collide_shots_player"}).empty()) tested[frame].push_back(i);
    }
  }
  // A fan is due when frame counter plus d7 is a multiple of four. Frame 1 picks fan 0 (1 + 3),
  // frame 2 picks fan 1 (2 + 2) and frame 3 picks fan 2 (3 + 1). Frame 0 would need a d7 divisible
  // by four, which none of the three has.
  EXPECT_EQ(tested, (std::vector<std::vector<int>>{{}, {0}, {1}, {2}}));
  // Hit points gone: retired at the start of its next frame, without a move.
  wr8(fans[0] + kObjHits, 0);
  const uint32_t y = rd32(fans[0] + kObjY);
  Run(cedar_fan15, fans[0]);
  EXPECT_EQ(rd8(fans[0] + kObjStep), 6);
  EXPECT_EQ(rd32(fans[0] + kObjY), y);
  // Out of view: gone the next frame, never back.
  visible_ = false;
  // The run that finds the fan out of view only moves its step to 4. The object is released by the
  // following run, so leaving takes two frames.
  Run(cedar_fan15, fans[1]);
  EXPECT_EQ(rd8(fans[1] + kObjStep), 4);
  coretest::Calls().clear();
  Run(cedar_fan15, fans[1]);
  EXPECT_EQ(coretest::CallsOf({"cedar_obj_free_b"}).size(), 1u);
  // Fan 0 is still counted although its step is 6, because the count falls when an object is freed
  // and it has not been run since.
  EXPECT_EQ(rd8(cedar_type_count(kCedarFanType)), 2u);
}

// ---- Type-38 flyers ---------------------------------------------------------------------------

class Flyers : public Enemies {
 protected:
  // Camera and player get fixed places because a flyer's start is derived from them: x from the
  // camera's left edge and y from the player's height.
  void SetUp() override {
    Enemies::SetUp();
    r_ = cedar_wram(kWrPoolH);
    wr16(cedar_wram(kWrCameraX + 2), 1000);
    wr16(cedar_wram(kWrPlayerY), 100);
  }
  // Switches the generator record to its variant form, which may have several flyers alive at
  // once. The normal form waits until none lives.
  void Variant() { wr8(r_ + 15, 1); }
  // Runs the generator until it releases a flyer (at most `runs` runs);
  // the flyer, or 0.
  uint32_t Release(int runs = 400) {
    // next_[0] counts the objects handed out from pool A, so when it changes, the new flyer sits
    // at the old value's index.
    const int before = next_[0];
    for (int i = 0; i < runs; ++i) {
      Run(cedar_gen38_step, r_);
      if (next_[0] != before) return cedar_pool_object(kPoolA, before);
    }
    return 0;
  }
  // The generator's own count of living flyers. It is separate from the type count: it falls as
  // soon as a flyer starts to die or leaves, the type count only when the object is freed.
  uint8_t Live() const { return rd8(cedar_wram(kWrFlyerLive)); }
  uint32_t r_ = 0;
};

TEST_F(Flyers, TheFirstFlyerComesOnTheSecondRunAndNoSecondWhileOneLives) {
  // The first run only sets the countdown to 1, and the second brings it to zero and releases.
  Run(cedar_gen38_step, r_);
  EXPECT_EQ(next_[0], 0);
  EXPECT_EQ(rd16(r_ + 28), 1u);
  Run(cedar_gen38_step, r_);
  EXPECT_EQ(next_[0], 1);
  EXPECT_EQ(Live(), 1);
  EXPECT_EQ(rd8(cedar_type_count(kCedarFlyerType)), 1u);
  // The 200 runs are longer than the countdowns tested below, so it is the living flyer that holds
  // the generator back and not the wait.
  for (int i = 0; i < 200; ++i) Run(cedar_gen38_step, r_);
  EXPECT_EQ(next_[0], 1);
}

TEST_F(Flyers, TheNextCountdownDependsOnTheRankAndTheFormsMask) {
  struct Case {
    bool variant;
    int16_t rank;
    uint8_t bit;
    uint16_t countdown;
  } cases[] = {
      {false, 40, 2, 42}, {false, 40, 0, 60},  {false, 120, 5, 32}, {false, 120, 3, 50},
      {true, 40, 1, 120}, {true, 40, 0, 60},   {true, 0, 1, 128},   {true, 120, 3, 50},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.variant) Variant();
    Rank(c.rank);
    // The order of the queue matters: the first draw decides the side the flyer comes from, the
    // second picks the mask bit that chooses between the short and the long countdown.
    rand0_ = {0, c.bit};
    ASSERT_NE(Release(2), 0u);
    EXPECT_EQ(rd16(r_ + 28), c.countdown) << c.variant << " " << c.rank << " " << int(c.bit);
  }
}

// The side is read from a mask of 16 bits, one mask for each place in the sequence, with the drawn
// number as the bit index. The flyers are left alive on purpose, since the place in the sequence
// and the limit of four both have to advance.
TEST_F(Flyers, OfFourFlyersTheFirstAndThirdComeFromTheRightTheFourthFastFromTheLeft) {
  Variant();
  Rank(120);  // four at once
  struct Want {
    uint8_t side_bit;
    uint8_t side;
    int16_t x, speed;
    uint8_t fast;
  } wants[4] = {{7, 1, 1000 + 384, -384, 0},
                {3, 1, 1000 + 384, -384, 0},  // 0xC4B8 has bit 3
                {0, 1, 1000 + 384, -384, 0},
                {15, 0, 1000 - 32, 432, 1}};
  for (const Want& w : wants) {
    // Queues are refilled for each release, so draws left over from the one before cannot shift
    // the next.
    rand0_ = {w.side_bit, 0};
    rand2_ = {4};  // height index 4: 40 below the player
    const uint32_t f = Release();
    ASSERT_NE(f, 0u);
    EXPECT_EQ(rd8(f + 68), w.side);
    // From the right a flyer starts at 1000 + 384 = 1384 and moves left, from the left at 1000 -
    // 32 = 968 and moves right.
    EXPECT_EQ(S16(f + kObjX + 2), w.x);
    EXPECT_EQ(S16(f + kObjSpeedX), w.speed);
    EXPECT_EQ(rd8(f + 70), w.fast);
    EXPECT_EQ(rd8(f + kObjFlags), w.side ? 96 : 160);
    EXPECT_EQ(S16(f + kObjY + 2), 60);
  }
  // The second from the right for 7 of the 16 bits.
  int right = 0;
  for (int b = 0; b < 16; ++b) right += (cedar_flyer38_side_masks[1] >> b) & 1;
  EXPECT_EQ(right, 7);
  EXPECT_EQ(rd8(cedar_wram(kWrFlyerAttach)), 1u);
}

// The limit is 1 at rank 0 and 4 at rank 120, while stage 7 uses 1 even at rank 120. The generator
// compares for equality, so a count already past the limit does not stop it.
TEST_F(Flyers, TheVariantStopsOnlyAtItsLimitAndStageSevenAtOne) {
  struct Case {
    int16_t rank;
    uint8_t stage, live;
    bool releases;
  } cases[] = {
      {0, 0, 0, true},    {0, 0, 1, false},  {0, 0, 2, true},  // equality only: above the limit goes on
      {120, 0, 3, true},  {120, 0, 4, false}, {120, 7, 1, false}, {120, 7, 2, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Variant();
    Rank(c.rank);
    wr8(cedar_player() + kPlStage, c.stage);
    // Uses up the run that sets the countdown, so the single run in Release(1) is the one that
    // would release. The live count is overwritten in between to give the case its starting point.
    Run(cedar_gen38_step, r_);
    wr8(cedar_wram(kWrFlyerLive), c.live);
    EXPECT_EQ(Release(1) != 0, c.releases) << c.rank << " " << int(c.stage) << " " << int(c.live);
  }
}

TEST_F(Flyers, AnEmptyPoolLeavesTheCountRaisedAndHoldsTheNormalGenerator) {
  // The count is raised before the object is known to exist. With pool A empty it stays at 1
  // without a flyer, and the normal form, which waits for zero, holds until the record is started
  // afresh.
  empty_[0] = true;
  Run(cedar_gen38_step, r_);
  Run(cedar_gen38_step, r_);
  EXPECT_EQ(Live(), 1);
  empty_[0] = false;
  EXPECT_EQ(Release(), 0u);
  // A new trigger's start clears the count.
  wr8(r_ + 20, 0);
  EXPECT_NE(Release(), 0u);
}

TEST_F(Flyers, FromTheRightTheCourseIsMirroredAndTheRankCorrectionAdded) {
  Rank(8);  // +76
  rand0_ = {0, 0};
  const uint32_t f = Release();
  // The first run only sets the flyer up, so the course is read from the second run on.
  Run(cedar_flyer38_run, f);
  // These are entries 13, 12, 11, 11, 12 and 13 of the normal speed table, each held for 20
  // frames: the checked run and the 19 after it.
  const int16_t want[6][2] = {{-310, 128}, {-336, 0}, {-310, -128}, {-310, -128}, {-336, 0}, {-310, 128}};
  for (const auto& w : want) {
    Run(cedar_flyer38_run, f);
    // The correction is added after mirroring and to x alone: -310 + 76 = -234, so it slows a
    // flyer coming from the right.
    EXPECT_EQ(S16(f + kObjSpeedX), w[0] + 76);
    EXPECT_EQ(S16(f + kObjSpeedY), w[1]);
    for (int i = 0; i < 19; ++i) Run(cedar_flyer38_run, f, 1);
  }
}

// Follows a flyer from the hit to its release. The shot's byte 37 is kept as the death kind in
// byte 69 and selects the script, and the unlocked state gives the score of 4 a second time.
TEST_F(Flyers, AShotFlyerDiesWithTheShotsKindScoresAndLeavesTheCount) {
  for (const bool unlocked : {false, true}) {
    SetUp();
    g_unlocked = unlocked;
    const uint32_t f = Release();
    Run(cedar_flyer38_run, f);
    const uint32_t shot = cedar_pool_object(kPoolC, 0);
    wr8(shot + 37, 2);
    shot_ = shot;
    // Counter 0 with d7 = 4 makes this the flyer's turn to be tested. On another frame the shot
    // would pass unnoticed.
    wr8(cedar_wram(kWrFrameCounter), 0);
    Run(cedar_flyer38_run, f, 4);
    EXPECT_EQ(rd8(f + kObjStep), 4);
    EXPECT_EQ(rd8(f + 69), 2);
    EXPECT_EQ(rd8(f + 37), 0);
    // The flyer leaves the live count at the hit, so the generator need not wait for the death
    // animation to finish.
    EXPECT_EQ(Live(), 0);
    Run(cedar_flyer38_run, f);
    EXPECT_EQ(rd32(f + kObjScript), Addr(cedar_flyer38_death_script_b));
    EXPECT_EQ(rd8(f + kObjFlags), 0x60);
    EXPECT_EQ(scores_, (unlocked ? std::vector<uint16_t>{4, 4} : std::vector<uint16_t>{4}));
    EXPECT_EQ(Ring(), std::vector<uint16_t>{106});
    // Twenty frames of its death, then the end frees it.
    for (int i = 0; i < 20; ++i) Run(cedar_flyer38_run, f);
    EXPECT_EQ(rd8(f + kObjStep), 6);
    coretest::Calls().clear();
    Run(cedar_flyer38_run, f);
    EXPECT_EQ(coretest::CallsOf({"cedar_obj_free_a"}).size(), 1u);
    EXPECT_EQ(rd8(cedar_type_count(kCedarFlyerType)), 0u);
  }
}

TEST_F(Flyers, OutOfViewAndShotInOneFrameTheCountFallsOnce) {
  // The variant at rank 120 is needed to have two flyers alive. The normal form would release none
  // while the first lives.
  Variant();
  Rank(120);
  const uint32_t a = Release();
  const uint32_t b = Release();
  ASSERT_NE(b, 0u);
  Run(cedar_flyer38_run, a);
  Run(cedar_flyer38_run, b);
  EXPECT_EQ(Live(), 2);
  shot_ = cedar_pool_object(kPoolC, 0);
  visible_ = false;
  wr8(cedar_wram(kWrFrameCounter), 0);
  Run(cedar_flyer38_run, a, 4);
  EXPECT_EQ(Live(), 1);
  EXPECT_EQ(rd8(a + kObjStep), 6);
  // The flyer was due for its shot test and a shot was ready, so zero calls prove that leaving the
  // view ends the run first. Testing both would take it off the count twice.
  EXPECT_EQ(shot_tests_, 0);
  // Killed by contact: death kind 0, once off the count.
  visible_ = true;
  shot_ = 0;
  // Contact is imitated by clearing the hit points directly. No shot is involved, so the death
  // kind stays 0.
  Hook("cedar_obj_touch_player", [] { wr8(cedar_cpu.a1 + kObjHits, 0); });
  Run(cedar_flyer38_run, b, 4);
  EXPECT_EQ(rd8(b + kObjStep), 4);
  EXPECT_EQ(rd8(b + 69), 0);
  EXPECT_EQ(Live(), 0);
}

// ---- Gunner, shots, drifter, strip --------------------------------------------------------------

class Gunners : public Enemies {
 protected:
  // Entering and one further run bring the gunner to its waiting state, so the tests start
  // counting from the frame that sets the wait.
  void SetUp() override {
    Enemies::SetUp();
    g_ = cedar_pool_object(kPoolA, 40);
    wr8(g_ + kObjPool, 'A');
    wr16(g_ + kObjX + 2, 500);
    wr16(g_ + kObjY + 2, 100);
    Run(cedar_gunner61_enter, g_);
    Run(cedar_gunner61_run, g_);
  }
  // Frames until the gunner's next shot (at most `limit`); -1 for none.
  int FramesToShot(int limit = 400) {
    // A shot is noticed by an object being taken from pool B. The result counts from 1, so a shot
    // in the first run gives 1.
    const int before = next_[1];
    for (int i = 1; i <= limit; ++i) {
      Run(cedar_gunner61_run, g_, 1);
      if (next_[1] != before) return i;
    }
    return -1;
  }
  uint32_t g_ = 0;
};

// The drawn bit selects 150 when set in the mask and 120 when clear, and the rank may add to it:
// rank 8 adds 24 and rank 40 adds 12, while 0, 48 and 64 add nothing. Rank 8 with bit 0 gives 150
// + 24 = 174, and two more frames for setting the wait and firing.
TEST_F(Gunners, TheLongWaitDependsOnTheRankAndTheRandomBit) {
  struct Case {
    int16_t rank;
    uint8_t bit;  // bit 0 of 0x6AED is set: 150
    int frames;
  } cases[] = {{40, 1, 132 + 2}, {40, 0, 162 + 2}, {8, 1, 144 + 2}, {8, 0, 174 + 2},
               {0, 1, 120 + 2},  {48, 0, 150 + 2}, {64, 1, 120 + 2}};
  for (const Case& c : cases) {
    SetUp();
    Rank(c.rank);
    rand0_ = {c.bit};
    // The wait set, its count down, then the fire: the frames between.
    EXPECT_EQ(FramesToShot(), c.frames) << c.rank << " " << int(c.bit);
  }
}

TEST_F(Gunners, AfterTheFourthShotASecondVolleyFollowsFor10Of16Values) {
  int quick = 0;
  for (uint8_t b = 0; b < 16; ++b) {
    SetUp();
    // Byte 80 counts the shots of a volley. Starting at 3 makes the next shot the fourth, which
    // returns the counter to 0 and brings the draw for a second volley.
    wr8(g_ + 80, 3);
    // The 1 is drawn for the long wait before the shot and b together with the shot itself. The
    // queue is then replaced so that a following long wait is the short 120 kind.
    rand0_ = {1, b};
    FramesToShot();
    EXPECT_EQ(rd8(g_ + 80), 0u);
    rand0_ = {1};
    const int next = FramesToShot();
    if (next == 31) ++quick;
    // A clear mask bit means a quick second volley after 31 frames, and a set bit means another
    // long wait. Ten of the sixteen bits are clear.
    EXPECT_EQ(next == 31, !((kCedarGunnerVolleyMask >> b) & 1)) << int(b);
  }
  EXPECT_EQ(quick, 10);
  // Other shots are followed by a long wait.
  SetUp();
  rand0_ = {1, 1};
  FramesToShot();
  EXPECT_EQ(rd8(g_ + 80), 1u);
  EXPECT_EQ(FramesToShot(), 122);
}

TEST_F(Gunners, WithPoolBFullNothingIsFiredAndTheCounterStays) {
  empty_[1] = true;
  rand0_ = {1};
  // 200 frames reach past the wait of 122, so at least one attempt to fire falls within them.
  for (int i = 0; i < 200; ++i) Run(cedar_gunner61_run, g_, 1);
  EXPECT_EQ(rd8(g_ + 80), 0u);
  EXPECT_EQ(rd8(cedar_type_count(kCedarGunnerShotType)), 0u);
}

// The 256 directions are reduced to the nearest of 32 table entries, and the rank picks the speed
// row. Direction 253 is nearest to 256 and wraps to entry 0, while 250 is nearest to 248, which is
// entry 31.
TEST_F(Gunners, ShotsAimAtThePlayerWithTheRanksSpeed) {
  struct Case {
    int16_t rank;
    uint8_t direction;
    int16_t x, y;
  } cases[] = {
      {0, 0, 0, 563}, {96, 0, 0, 790}, {0, 253, 0, 563}, {0, 250, -109, 551}, {40, 64, 612, 0}, {72, 128, 0, -665},
  };
  for (const Case& c : cases) {
    SetUp();
    Rank(c.rank);
    // The hook holds a reference to the current case, so it must be installed anew in each pass of
    // the loop.
    Hook("cedar_obj_dir_to_player", [&c] { cedar_cpu.d6 = c.direction; });
    FramesToShot();
    const uint32_t s = cedar_pool_object(kPoolB, 0);
    // The shot starts 14 pixels above the gunner's own height of 100.
    EXPECT_EQ(rd16(s + kObjY + 2), 114u);
    Run(cedar_gunner_shot62_run, s);
    EXPECT_EQ(S16(s + kObjSpeedX), c.x) << int(c.direction);
    EXPECT_EQ(S16(s + kObjSpeedY), c.y) << int(c.direction);
  }
}

TEST_F(Gunners, AShotOfADyingGunnerIsDroppedUnlessItsPatternIsTheFirePose) {
  for (const uint8_t pattern : {0, 4}) {
    SetUp();
    FramesToShot();
    const uint32_t s = cedar_pool_object(kPoolB, 0);
    // Step 4 marks the gunner as dying while its shot has yet to make its first run. The shot then
    // looks at the gunner's current pattern: 4 lets it fly, 0 frees it and lowers the type count.
    wr8(g_ + kObjStep, 4);
    wr8(g_ + kObjFrame, pattern);
    coretest::Calls().clear();
    Run(cedar_gunner_shot62_run, s);
    EXPECT_EQ(coretest::CallsOf({"cedar_obj_free_b"}).size(), pattern == 4 ? 0u : 1u);
    EXPECT_EQ(rd8(cedar_type_count(kCedarGunnerShotType)), pattern == 4 ? 1u : 0u);
  }
}

// The gunner starts with two hit points. The first hit leaves one and only sounds, with the step
// staying at 2, and the second starts the death with its score and sound 106.
TEST_F(Gunners, AHitLeavingHitPointsSounds103AndTheSecondKills) {
  for (const bool unlocked : {false, true}) {
    SetUp();
    g_unlocked = unlocked;
    shot_ = cedar_pool_object(kPoolC, 0);
    wr8(cedar_wram(kWrFrameCounter), 0);
    Run(cedar_gunner61_run, g_, 4);
    EXPECT_EQ(rd8(g_ + kObjHits), 1u);
    EXPECT_EQ(Ring(), std::vector<uint16_t>{103});
    EXPECT_EQ(rd8(g_ + kObjStep), 2u);
    Run(cedar_gunner61_run, g_, 4);
    EXPECT_EQ(rd8(g_ + kObjStep), 4u);
    EXPECT_EQ(scores_, (unlocked ? std::vector<uint16_t>{12, 12} : std::vector<uint16_t>{12}));
    EXPECT_EQ(Ring(), (std::vector<uint16_t>{103, 106}));
    for (int i = 0; i < 18; ++i) Run(cedar_gunner61_run, g_);
    EXPECT_EQ(rd8(g_ + kObjStep), 6u);
  }
}

TEST_F(Enemies, TheDrifterMovesLeftThroughItsFourFramesForever) {
  const uint32_t o = cedar_pool_object(kPoolA, 5);
  wr16(o + kObjX + 2, 400);
  Run(cedar_drifter108_enter, o);
  EXPECT_EQ(rd8(o + kObjCollide), 134);
  // This run sets the drifter moving without changing its position, so exactly the 256 runs in the
  // loop move it.
  Run(cedar_drifter108_run, o);
  std::vector<uint8_t> patterns;
  for (int i = 0; i < 256; ++i) {
    Run(cedar_drifter108_run, o);
    if (i % 8 == 0) patterns.push_back(rd8(o + kObjFrame));
  }
  // The speed is 358/256 pixels a frame, so 256 frames make 358 whole pixels and x goes from 400
  // to 42 with no fraction left.
  EXPECT_EQ(rd32(o + kObjX), (400u << 16) - 256u * 358u * 256u);
  EXPECT_EQ(std::vector<uint8_t>(patterns.begin(), patterns.begin() + 8),
            (std::vector<uint8_t>{0, 1, 2, 1, 0, 1, 2, 1}));
  EXPECT_EQ(rd8(o + kObjStep), 2u);
}

TEST_F(Enemies, TheStripObjectWritesItsColumnsAndTheSecondFormOnlyWithBit14) {
  const uint32_t o = cedar_pool_object(kPoolA, 6);
  wr16(o + kObjX + 2, 16 + 5 * 16);  // column 5 of the plane
  wr16(cedar_wram(1790), 0);          // the second plane's scroll: rows from 208
  Run(cedar_strip101_enter, o);
  const uint32_t plane = cedar_image_addr(kCedarPlane2);
  // The plane is stored by column: 4 bytes a tile and 64 bytes a column, so 16 rows each. Column
  // 5, row 13 is at 5 * 64 + 13 * 4 = 372.
  const auto tile = [plane](uint32_t col, uint32_t row) { return rd16(plane + col * 64 + row * 4); };
  Run(cedar_strip101_run, o);
  for (uint32_t k = 0; k < 7; ++k) {
    // The data has one leading word and then a pair for each column, upper tile first: column k
    // reads words 1 + 2k and 2 + 2k.
    EXPECT_EQ(tile(5 + k, 13), cedar_strip101_data_a[1 + 2 * k]) << k;
    EXPECT_EQ(tile(5 + k, 14), cedar_strip101_data_a[2 + 2 * k]) << k;
  }
  // Clearing the plane keeps tiles left by the first form from passing as the second form's
  // output.
  std::memset(Mem(plane), 0, kCedarPlaneBytes);
  wr16(cedar_wram(kWrStageFlags), kCedarStripSecondForm);
  Run(cedar_strip101_run, o);
  for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(tile(6 + k, 14), cedar_strip101_data_b[2 + 2 * k]) << k;
  // The second form covers columns 6 to 11, one column later than the first, and must stop before
  // column 12.
  EXPECT_EQ(tile(12, 14), 0u);
  EXPECT_EQ(rd32(o + kObjRoutine), cedar_routine_addr(cedar_strip_draw_obj));
}

// ---- Item pickup ----------------------------------------------------------------------------------

class Items : public Enemies {
 protected:
  // The item lies at (200, 100) with step 2, waiting to be picked up, and step 4 means taken. Mode
  // changes and messages are recorded by hooks instead of being carried out.
  void SetUp() override {
    Enemies::SetUp();
    item_ = cedar_pool_object(kPoolD, 0);
    wr16(item_ + kObjX + 2, 200);
    wr16(item_ + kObjY + 2, 100);
    wr16(item_ + kObjStep, 2);
    p_ = cedar_player();
    wr8(p_ + kPlLives, 3);
    modes_.clear();
    messages_.clear();
    Hook("cedar_player_set_mode", [this] { modes_.push_back(uint8_t(cedar_cpu.d0)); });
    Hook("cedar_text_print", [this] { messages_.push_back(uint16_t(cedar_cpu.d0)); });
  }
  // The offsets are relative to the item, so a case can state the distance at the window's edge
  // directly.
  void Place(int dx, int dy) {
    wr16(p_ + kObjX + 2, uint16_t(200 + dx));
    wr16(p_ + kObjY + 2, uint16_t(100 + dy));
  }
  void Pick(uint8_t cls, uint8_t kind) {
    wr8(item_ + 10, cls);
    wr8(item_ + 11, kind);
    cedar_cpu.a1 = item_;
    cedar_item_pickup_test();
  }
  uint32_t item_ = 0, p_ = 0;
  std::vector<uint8_t> modes_;
  std::vector<uint16_t> messages_;
};

// The window reaches 24 pixels sideways and 32 up or down, edges included. Kinds 3 and 6 stand for
// the mode items, whose height is limited to 16: 16 is taken, 17 is not.
TEST_F(Items, ThePickupWindowAndTheModeItemsNarrowerOne) {
  struct Case {
    int dx, dy;
    uint8_t cls, kind;
    bool taken;
  } cases[] = {
      {24, 32, 0, 7, true},   {-24, -32, 1, 7, true}, {25, 0, 0, 7, false}, {0, 33, 0, 7, false},
      {0, -33, 4, 7, false},  {0, 16, 0, 3, true},    {0, 20, 0, 3, false}, {0, -17, 5, 6, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Place(c.dx, c.dy);
    Pick(c.cls, c.kind);
    EXPECT_EQ(rd16(item_ + kObjStep), c.taken ? 4u : 2u) << c.dx << " " << c.dy << " " << int(c.kind);
  }
  // While the player is struck nothing is picked up.
  SetUp();
  Place(0, 0);
  wr8(p_ + kPlFlags, 8);
  Pick(0, 7);
  EXPECT_EQ(rd16(item_ + kObjStep), 2u);
}

// Kinds 0 and 6 set the mode of their own number, 7 to 9 score, and 10 adds a life and redraws the
// counter. Kind 11 and classes 2 and 6 give nothing and stay silent, yet the item still goes to
// step 4.
TEST_F(Items, EachKindAndClassGivesItsReward) {
  struct Case {
    uint8_t cls, kind;
    std::vector<uint8_t> modes;
    std::vector<uint16_t> scores, sounds;
    uint8_t lives;
  } cases[] = {
      {0, 0, {0}, {}, {101}, 3},  {1, 6, {6}, {}, {101}, 3},  {0, 7, {}, {8}, {101}, 3},
      {4, 8, {}, {12}, {101}, 3}, {5, 9, {}, {20}, {101}, 3}, {0, 10, {}, {}, {101}, 4},
      {0, 11, {}, {}, {}, 3},     {2, 0, {}, {}, {}, 3},      {6, 7, {}, {}, {}, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    Place(0, 0);
    Pick(c.cls, c.kind);
    EXPECT_EQ(rd16(item_ + kObjStep), 4u);
    EXPECT_EQ(modes_, c.modes) << int(c.cls) << " " << int(c.kind);
    EXPECT_EQ(scores_, c.scores) << int(c.cls) << " " << int(c.kind);
    EXPECT_EQ(Ring(), c.sounds) << int(c.cls) << " " << int(c.kind);
    EXPECT_EQ(rd8(p_ + kPlLives), c.lives);
    EXPECT_EQ(coretest::CallsOf({"cedar_status_draw_counter"}).size(), c.kind == 10 && c.cls == 0 ? 1u : 0u);
  }
}

// Class 3 hands the player over to another routine and keeps the stage timer in the player's
// record. The message needs both status form 0 and a last input of 8, while the score and sound
// come in all three cases.
TEST_F(Items, TheSpecialItemInstallsThePlayerRoutineAndMaySayNiceCatch) {
  struct Case {
    uint8_t form, last_input;
    bool said;
  } cases[] = {{0, 8, true}, {0, 0, false}, {1, 8, false}};
  for (const Case& c : cases) {
    SetUp();
    Place(0, 0);
    wr8(cedar_wram(kWrStatusForm), c.form);
    wr8(cedar_wram(kWrPlayerInput + 1), c.last_input);
    wr8(p_ + kPlStateByte, 1);
    wr16(cedar_wram(kWrStageTimer), 77);
    Pick(3, 0);
    EXPECT_EQ(rd32(cedar_game_record(kGrPlayerRoutine)), cedar_routine_addr(cedar_players::cedar_player_end_item));
    EXPECT_EQ(rd8(cedar_game_record(170)), 1u);
    EXPECT_EQ(rd16(p_ + 94), 77u);
    EXPECT_EQ(messages_, c.said ? std::vector<uint16_t>{kCedarMsgNiceCatch} : std::vector<uint16_t>{});
    EXPECT_EQ(scores_, std::vector<uint16_t>{16});
    EXPECT_EQ(Ring(), std::vector<uint16_t>{101});
  }
}

}  // namespace
