// The fight's hit and push checks on fixtures of two fighters whose frames,
// boxes and damage tables are the tests' own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"
#include "tools/damson_data/hit_tables.h"

namespace {

// Frames: 0 the attacker's (attack box 1), 1 the defender's (three body
// boxes and a weak point), 2 a shot's (attack box 2, push box 1).
uint8_t g_frames[3][kFrameBytes];
// Body boxes, record 0 unused: upper, middle, lower, one above them all.
uint8_t g_body[5][4] = {{}, {0, 80, 10, 10}, {0, 50, 10, 10}, {0, 20, 10, 10}, {0, 120, 4, 4}};
uint8_t g_attack[3][12];
uint8_t g_push[2][4] = {{}, {0, 50, 16, 40}};
FighterTables g_tables;
WorkRecord g_shots[2];

constexpr int16_t kFull = 144;
constexpr int32_t kDamage = 20;

struct HitFixture : ::testing::Test {
  void SetUp() override {
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    obj_pools_init();
    std::memset(g_frames, 0, sizeof g_frames);
    std::memset(g_attack, 0, sizeof g_attack);
    g_frames[0][kFrameAttack] = 1;
    g_frames[1][kFrameBody] = 1;
    g_frames[1][kFrameBody + 1] = 2;
    g_frames[1][kFrameBody + 2] = 3;
    g_frames[1][kFrameWeak] = 4;
    g_frames[1][kFramePush] = 1;
    g_frames[0][kFramePush] = 1;
    g_frames[2][kFrameAttack] = 2;
    g_frames[2][kFramePush] = 1;
    // A middle punch reaching the defender's body: strength 3, id 5.
    const uint8_t punch[12] = {30, 50, 8, 6, 3, 5, 40, 0, 1, 0, 0, 0};
    std::memcpy(g_attack[1], punch, 12);
    std::memcpy(g_attack[2], punch, 12);
    g_tables = FighterTables{};
    for (auto& row : g_tables.damage) std::fill(std::begin(row), std::end(row), uint8_t(kDamage));
    for (auto& row : g_tables.damage_damson) std::fill(std::begin(row), std::end(row), uint8_t(kDamage));
    std::fill(std::begin(g_tables.points), std::end(g_tables.points), uint8_t(1));
    std::fill(std::begin(g_tables.guard[1]), std::end(g_tables.guard[1]), uint8_t(1));
    std::fill(std::begin(g_tables.guard[2]), std::end(g_tables.guard[2]), uint8_t(0x80));
    fighter_tables = &g_tables;
    for (int side = 0; side < 2; ++side) {
      PlayerWork& p = player_works[side];
      p = PlayerWork{};
      p.side = uint8_t(side);
      p.in_play = 2;
      p.work.active = 1;
      p.work.version = 2;
      p.vitality = p.vitality_shown = p.vitality_bar = kFull;
      p.opponent = &player_works[side ^ 1];
      WorkRecord& w = p.work;
      w.side = uint8_t(side);
      for (int i = 0; i < 3; ++i) w.char_tables[kBoxBody1 + i] = &g_body[0][0];
      w.char_tables[kBoxWeak] = &g_body[0][0];
      w.char_tables[kBoxAttack] = &g_attack[0][0];
      w.char_tables[kBoxPush] = &g_push[0][0];
    }
    Place(100, 130);
    A().work.frame_ptr = g_frames[0];
    D().work.frame_ptr = g_frames[1];
    A().human = 1;
  }
  void TearDown() override { fighter_tables = &kFighterTables; }

  static PlayerWork& A() { return player_works[0]; }
  static PlayerWork& D() { return player_works[1]; }
  // Side 0 at x0 facing right, side 1 at x1 facing left.
  static void Place(int32_t x0, int32_t x1) {
    A().work.x = x0 * 65536;
    A().work.set_x_int(x0);
    A().work.facing = 1;
    D().work.x = x1 * 65536;
    D().work.set_x_int(x1);
    D().work.facing = 0;
  }
  static int32_t Loss() { return kFull - D().vitality; }
  // One hit of side 0 on side 1 with the hit pause over.
  static int32_t HitOnce() {
    const int16_t before = D().vitality;
    D().hit_stop = 0;
    D().last_hit_id = 0;
    plr_attack_check(A(), D());
    return before - D().vitality;
  }
};

TEST_F(HitFixture, AnAttackOutOverSeveralFramesHitsOnceAndANewIdHitsAgain) {
  for (int frame = 0; frame < 40; ++frame) plr_attack_check_both();
  EXPECT_EQ(Loss(), kDamage);
  EXPECT_EQ(D().last_hit_id, 5);
  g_attack[1][kAtkHitId] = 6;
  for (int frame = 0; frame < 40; ++frame) plr_attack_check_both();
  EXPECT_EQ(Loss(), 2 * kDamage);
  // A frame without the box clears the id: the same attack hits again.
  A().work.frame_ptr = g_frames[1];
  plr_attack_check_both();
  EXPECT_EQ(D().last_hit_id, 0);
  A().work.frame_ptr = g_frames[0];
  for (int frame = 0; frame < 20; ++frame) plr_attack_check_both();
  EXPECT_EQ(Loss(), 3 * kDamage);
  // Bit 7 of the id reads as id 1.
  g_attack[1][kAtkHitId] = 0x85;
  EXPECT_EQ(HitOnce(), kDamage);
  EXPECT_EQ(D().last_hit_id, 1);
}

TEST_F(HitFixture, TheDeepestVerticalOverlapChoosesTheBodyBoxAndTiesGoUp) {
  struct Case {
    uint8_t y, half_height;  // the attack box's
    int chosen;
  };
  const Case cases[] = {
      {80, 4, 0},   // the upper box alone
      {65, 5, 0},   // upper and middle reached alike (5 each): the upper
      {50, 30, 1},  // all three alike: the middle, as the upper is not deeper than it
      {50, 40, 1},  // all three wholly (20 each): the middle
      {35, 5, 1},   // middle and lower alike: the middle
      {30, 8, 2},   // the lower deeper
      {150, 4, -1}, // above them all
  };
  for (const Case& c : cases) {
    g_attack[1][kAtkY] = c.y;
    g_attack[1][kAtkHalfH] = c.half_height;
    EXPECT_EQ(body_box_choose(A().work, g_attack[1], D().work), c.chosen) << int(c.y) << " " << int(c.half_height);
  }
  // Upper and lower alike with the middle left out.
  g_frames[1][kFrameBody + 1] = 0;
  g_attack[1][kAtkY] = 50;
  g_attack[1][kAtkHalfH] = 30;
  EXPECT_EQ(body_box_choose(A().work, g_attack[1], D().work), 0);
  // The weak point struck too makes a counter hit.
  g_attack[1][kAtkY] = 100;
  g_attack[1][kAtkHalfH] = 20;
  EXPECT_EQ(body_box_choose(A().work, g_attack[1], D().work), 0);
  EXPECT_EQ(collision_result.counter_hit, 1);
}

TEST_F(HitFixture, TheDamageFollowsHandicapLowVitalityAndChipRules) {
  struct Case {
    const char* what;
    uint8_t mode, handicap;
    int16_t vitality;
    uint8_t guard_type;
    uint8_t table_damage;
    int16_t after;
  };
  const Case cases[] = {
      {"handicap 3 leaves it", 1, 3, kFull, 0, 20, kFull - 20},
      {"handicap 0 doubles it", 1, 0, kFull, 0, 20, kFull - 40},
      {"handicap 7 halves it", 1, 7, kFull, 0, 20, kFull - 10},
      {"no handicap outside versus", 0, 0, kFull, 0, 20, kFull - 20},
      {"vitality 3 takes a quarter", 0, 3, 3, 0, 8, 1},
      {"and at least 1", 0, 3, 3, 0, 1, 2},
      {"vitality 30 loses an eighth of it", 0, 3, 30, 0, 32, 2},
      {"vitality 31 takes it whole", 0, 3, 31, 0, 20, 11},
      {"a knock-out stands at -1", 0, 3, 10, 0, 80, -1},
      {"a chip hit a quarter", 0, 3, kFull, 2, 20, kFull - 5},
      {"a chip of 3 or less deals 1", 0, 3, kFull, 2, 3, kFull - 1},
      {"a full guard nothing", 0, 3, kFull, 1, 20, kFull},
  };
  for (const Case& c : cases) {
    SetUp();
    game_settings.game_mode = c.mode;
    settings.live.buttons.sides[1].handicap = c.handicap;
    D().vitality = D().vitality_shown = c.vitality;
    g_frames[1][kFrameGuardType] = c.guard_type;
    for (auto& row : g_tables.damage_damson) std::fill(std::begin(row), std::end(row), c.table_damage);
    HitOnce();
    EXPECT_EQ(D().vitality, c.after) << c.what;
    EXPECT_EQ(D().guard, c.guard_type != 0 ? 1 : 0) << c.what;
  }
}

TEST_F(HitFixture, ThrowsAreRefusedWhileTheThrowGuardRuns) {
  struct Case {
    uint8_t kind;
    int16_t timer;
    bool hits;
    int16_t timer_after;
  };
  const Case cases[] = {{11, 5, false, 5}, {13, 1, false, 1}, {11, 0, true, 18}, {13, 0, true, 18}, {0, 5, true, 5}};
  for (const Case& c : cases) {
    SetUp();
    g_attack[1][kAtkKind] = c.kind;
    D().throw_guard_timer = c.timer;
    EXPECT_EQ(HitOnce() != 0, c.hits) << int(c.kind) << " " << c.timer;
    EXPECT_EQ(D().throw_guard_timer, c.timer_after) << int(c.kind);
  }
}

TEST_F(HitFixture, AHitRecordsTheDefenderAndBothHitStops) {
  g_attack[1][kAtkHitLevel] = 2;
  game_state.score_lock = 0;
  A().human = 1;
  ASSERT_EQ(HitOnce(), kDamage);
  EXPECT_EQ(D().hit_level_in, 2);
  EXPECT_EQ(A().hit_stop, 14);
  EXPECT_EQ(D().hit_stop, 14);
  EXPECT_EQ(D().hit_from, A().work.facing);
  EXPECT_EQ(round_state.attack_hits, 1);  // the defender is the computer's
  EXPECT_GT(A().score, 0u);
  // The spark: at the midpoint of the two boxes' centres, the hit level.
  int sparks = 0;
  for (const WorkRecord& w : effect_slots.works) {
    if (w.active == 1 && w.routine_no == 32) {
      ++sparks;
      EXPECT_EQ(w.kind, 2);
      EXPECT_EQ(w.x >> 16, 130);
    }
  }
  EXPECT_EQ(sparks, 1);
  // While the hit stop runs nothing hits.
  g_attack[1][kAtkHitId] = 9;
  plr_attack_check(A(), D());
  EXPECT_EQ(Loss(), kDamage);
}

TEST_F(HitFixture, TheHumanNormalDefenderGuardsByItselfOnceIn512) {
  // A generator state whose next draws give the 1 in 512.
  int32_t lucky = -1;
  for (int32_t s = 0; s < 65536 && lucky < 0; ++s) {
    game_state.rand_state = uint16_t(s);
    if (rand_one_in_512() != 0) lucky = s;
  }
  ASSERT_GE(lucky, 0);
  struct Case {
    uint8_t version, human, guard_class;
    int16_t after;
  };
  const Case cases[] = {
      {0, 1, 0, kFull},           // guarded: no damage
      {0, 1, 3, kFull - 5},       // against class 3 a chip hit
      {2, 1, 0, kFull - kDamage}, // DAMSON's fighters never do
      {0, 0, 0, kFull - kDamage}, // nor the computer's
  };
  for (const Case& c : cases) {
    SetUp();
    D().work.version = c.version;
    D().human = c.human;
    g_attack[1][kAtkGuardClass] = c.guard_class;
    game_state.rand_state = uint16_t(lucky);
    HitOnce();
    EXPECT_EQ(D().vitality, c.after) << int(c.version) << int(c.human) << int(c.guard_class);
  }
}

TEST_F(HitFixture, FighterDataIndexesStayInsideTheirTables) {
  // Special strengths read the special rows (32-63 only); strengths,
  // random rows and damage columns outside their tables stand at row 0.
  g_tables.special[1][0] = 1;
  g_tables.special[1][1] = 10;   // threshold 1 under the attacker's vitality
  g_tables.special[1][3] = 5;    // threshold 2 at or under it
  g_tables.special[1][4] = 33;   // damage 2
  for (int c = 0; c < kDamageColumns; ++c) g_tables.damage_damson[0][c] = 7;
  g_tables.random[0][0] = 0;
  struct Case {
    uint8_t strength, random_row, column;
    int32_t loss;
  };
  const Case cases[] = {
      {33, 0, 0, 33},        // special row 1
      {0xA1, 0, 0, 33},      // bit 7 leaves the strength number
      {1, 0, 0, kDamage},
      {1, 0, 200, kDamage},  // a damage column outside: column 0
      {1, 40, 0, kDamage},   // a random row outside: row 0 (adds 0)
      {31, 0, 0, kDamage},
  };
  for (const Case& c : cases) {
    SetUp();
    g_tables.special[1][0] = 1;
    g_tables.special[1][1] = 10;
    g_tables.special[1][3] = 5;
    g_tables.special[1][4] = 33;
    g_attack[1][kAtkStrength] = c.strength;
    g_attack[1][kAtkRandomHigh] = c.random_row;
    A().damage_column = c.column;
    A().work.version = 1;  // ASPEN: the shared table, no row + 12
    EXPECT_EQ(HitOnce(), c.loss) << int(c.strength) << " " << int(c.random_row) << " " << int(c.column);
  }
  // A guard type or class outside the guard rows stands at row 0.
  SetUp();
  g_frames[1][kFrameGuardType] = 200;
  g_attack[1][kAtkGuardClass] = 9;
  EXPECT_EQ(HitOnce(), kDamage);
}

// The tables the module compiles in are the data builder's, field by field
// (its source written in the struct's order).
TEST(HitTables, TheCompiledTablesAreTheBuildersPlaceholders) {
  const damson_data::HitTables h = damson_data::MakeHitTables();
  EXPECT_EQ(std::memcmp(&kFighterTables, &h.tables, sizeof h.tables), 0);
  EXPECT_EQ(std::memcmp(kDefenceBytes, h.defence, sizeof h.defence), 0);
  EXPECT_EQ(kFighterTables.guard[1][9], 0x80) << "a chip hit on the standing guard";
  EXPECT_EQ(kFighterTables.random[29][31], 31 % 30);
  EXPECT_EQ(fighter_tables, &kFighterTables);
}

TEST_F(HitFixture, TwoShotsThatMeetVanishAndOnTheOtherFramesTestTheFighter) {
  for (int side = 0; side < 2; ++side) {
    WorkRecord& s = g_shots[side];
    s = WorkRecord{};
    s.active = 1;
    s.vitality = 1;
    s.owner = &player_works[side].work;
    s.frame_ptr = g_frames[2];
    s.char_tables[kBoxAttack] = &g_attack[0][0];
    s.char_tables[kBoxPush] = &g_push[0][0];
    s.facing = uint8_t(side ^ 1);
    s.x = (side == 0 ? 118 : 124) << 16;
    player_works[side].shot = &s;
  }
  game_state.shot_parity = 0;
  flow_state.frame_count = 2;  // the shots' frame
  shot_collide(&g_shots[0]);
  EXPECT_EQ(g_shots[0].vitality, -1);
  EXPECT_EQ(g_shots[1].vitality, -1);
  EXPECT_EQ(D().vitality, kFull);

  g_shots[0].vitality = g_shots[1].vitality = 1;
  flow_state.frame_count = 3;  // the fighters' frame
  shot_collide(&g_shots[0]);
  EXPECT_EQ(g_shots[0].vitality, -2);  // spent
  EXPECT_EQ(g_shots[1].vitality, 1);
  EXPECT_EQ(D().vitality, kFull - kDamage);
  EXPECT_EQ(A().shot_hit_flag, 1);
  // An inactive shot tests nothing.
  g_shots[1].active = 0;
  shot_collide(&g_shots[1]);
  EXPECT_EQ(A().vitality, kFull);
}

TEST_F(HitFixture, APushOverlapIsResolvedAtMostEightPixelsAFrame) {
  struct Case {
    const char* what;
    int32_t x0, x1;
    uint8_t version;
    int32_t speed0, speed1;
    int32_t after0, after1;
  };
  // Push boxes 16 wide each side: 32 apart they touch.
  const Case cases[] = {
      {"overlap 20, side 0 left", 100, 112, 2, 0, 0, 96, 116},
      {"overlap 20 the other way", 112, 100, 2, 0, 0, 116, 96},
      {"overlap 5, equal speeds: halves", 100, 127, 2, 0, 0, 98, 129},
      {"two NORMAL sides: the odd pixel to the faster", 100, 127, 0, 512, 0, 97, 129},
      {"two NORMAL sides of one speed", 100, 127, 0, 0, 0, 98, 130},
      {"apart: nothing", 100, 133, 2, 0, 0, 100, 133},
  };
  for (const Case& c : cases) {
    SetUp();
    A().work.version = D().work.version = c.version;
    A().speed = c.speed0;
    D().speed = c.speed1;
    Place(c.x0, c.x1);
    plr_push_check();
    EXPECT_EQ(A().work.x >> 16, c.after0) << c.what;
    EXPECT_EQ(D().work.x >> 16, c.after1) << c.what;
    EXPECT_EQ(A().work.x_int(), c.after0) << c.what;
  }
  // One side pushing alone moves the other by the whole (limited) overlap.
  SetUp();
  Place(100, 112);
  A().push_state = 1;
  A().direction1 = 2;
  plr_push_check();
  EXPECT_EQ(A().work.x >> 16, 100);
  EXPECT_EQ(D().work.x >> 16, 120);
  EXPECT_EQ(game_state.push, 1);
}

}  // namespace
