// The fight's rules on small fixtures: how rounds and matches are decided,
// the arcade's order with its bonus stages, the players' frame run, hits,
// throws, damage and stun, the computer level, the status display and the
// round's effects.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "titles/aspen/aspen_record.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/round_texts.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/tests/standing_fighter.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

namespace {

struct FightRules : ::testing::Test {
  void SetUp() override {
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    obj_pools_init();
    settings = SettingsStores{};
    for (int side = 0; side < 2; ++side) {
      PlayerWork& p = player_works[side];
      p = PlayerWork{};
      p.side = uint8_t(side);
      p.work.side = uint8_t(side);
      p.work.active = 1;
      p.work.version = 2;
      p.opponent = &player_works[side ^ 1];
      p.vitality = p.vitality_shown = p.vitality_bar = 144;
      p.character = uint8_t(side);
    }
    player_works[0].human = 1;
    game_state.sides_playing = 1;
  }
  void TearDown() override {
    version_selection[0] = kept_versions[0];
    version_selection[1] = kept_versions[1];
  }
  uint32_t kept_versions[2] = {version_selection[0], version_selection[1]};
  static PlayerWork& A() { return player_works[0]; }
  static PlayerWork& B() { return player_works[1]; }
  // Side 0 attacks side 1.
  static void Attacker(int side = 0) { set_cur_work(&player_works[side].work); }
  // `step` run as game task 0 for 40 frames (it may wait); true when the
  // kernel ran them.
  static bool InGameTask(void (*step)()) {
    static void (*s_step)() = nullptr;
    s_step = step;
    return shelltest::RunInKernel([] {
             gtask_init();
             gtask_start(0, [] { s_step(); });
             for (int f = 0; f < 40; ++f) gtask_schedule();
             gtask_kill_all();
           }) == 0;
  }
};

// ---- Round and match rules ---------------------------------------------------------------

TEST_F(FightRules, HowARoundIsDecided) {
  struct Case {
    const char* what;
    int16_t a, b;
    bool time_over;
    uint8_t result, reason, wins_a, wins_b;
  } cases[] = {
      {"double knock-out", -1, -3, false, 255, 255, 0, 0},
      {"time over, equal", 40, 40, true, 255, 1, 0, 0},
      {"time over, both low, side 1 higher", 2, 3, true, 2, 0, 0, 1},
      {"time over, side 0 higher", 100, 3, true, 1, 0, 1, 0},
      {"side 1 knocked out", 50, -1, false, 1, 0, 1, 0},
      {"side 0 knocked out", -1, 50, false, 2, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    A().vitality = c.a;
    B().vitality = c.b;
    game_state.time_limit_on = 1;
    round_state.clock = 0;
    round_state.clock_sub = c.time_over ? 1 : 0;
    round_flow_check();
    EXPECT_EQ(round_state.round_result, c.result) << c.what;
    EXPECT_EQ(round_state.draw_reason, c.reason) << c.what;
    EXPECT_EQ(A().round_wins, c.wins_a) << c.what;
    EXPECT_EQ(B().round_wins, c.wins_b) << c.what;
    EXPECT_EQ(round_state.time_over, c.time_over ? 1 : 0) << c.what;
  }
  // Mode 3 without its clock setting decides nothing.
  SetUp();
  game_settings.game_mode = 3;
  B().vitality = -1;
  round_flow_check();
  EXPECT_EQ(round_state.round_result, 0);
}

TEST_F(FightRules, TheClockCountsFortyFramesAUnitAndWarnsBelowFifteen) {
  game_state.time_limit_on = 1;
  round_state.clock = 15;
  round_state.clock_sub = 40;
  for (int f = 0; f < 40; ++f) round_clock_tick();
  EXPECT_EQ(round_state.clock, 14);
  EXPECT_EQ(round_state.warn_phase, 0) << "15 does not warn";
  round_clock_tick();
  EXPECT_EQ(round_state.warn_phase, 1);
  EXPECT_EQ(text_layer.sprites[kTimerEntry].attr, 13);
  for (int f = 0; f < 4; ++f) round_clock_tick();
  EXPECT_EQ(round_state.warn_phase, 2);
  EXPECT_EQ(text_layer.sprites[kTimerEntry + 1].attr, 14);
}

// The arcade: one win each after round 3 is match point; a draw in round 4
// ends the game as a draw game with both sides reset.
TEST_F(FightRules, TheArcadesMatchPointAndDrawGame) {
  round_end.round_count = 3;
  A().round_wins = 1;
  B().round_wins = 0;
  round_state.round_result = 255;
  round_count_next();
  EXPECT_EQ(A().round_wins, 1);
  EXPECT_EQ(B().round_wins, 1);
  A().character = 5;
  round_end.round_count = 4;
  ASSERT_TRUE(InGameTask(round_end_step));
  EXPECT_EQ(round_end.draw_game, 1);
  EXPECT_EQ(round_end.survivor_side, 0);
  EXPECT_EQ(A().human, 0);
  EXPECT_EQ(A().last_character, 5);
  EXPECT_EQ(flow_state.step1, 4) << "the game-over step";
}

// Versus with three wins to a match: no third win after round 5 puts both
// at two; a draw in round 6 is a drawn match for both.
TEST_F(FightRules, VersusWithThreeWinsToAMatch) {
  game_settings.game_mode = 1;
  game_settings.rounds_setting = 3;
  game_state.sides_playing = 3;
  B().human = 1;
  settings.live.buttons.sides[0].vs_character = 3;
  settings.live.buttons.sides[1].vs_character = 7;
  settings.live.buttons.sides[1].matches_drawn = 999;
  version_selection[0] = 2;
  version_selection[1] = 0;
  round_end.round_count = 5;
  A().round_wins = 2;
  B().round_wins = 1;
  round_state.round_result = 1;
  A().round_wins = 2;
  match_stats_record();
  EXPECT_EQ(A().round_wins, 2);
  EXPECT_EQ(B().round_wins, 2);
  EXPECT_EQ(round_end.final_round, 1);
  round_end.round_count = 6;
  round_state.round_result = 255;
  const int16_t step = flow_state.step2;
  ASSERT_TRUE(InGameTask(match_stats_record));
  EXPECT_EQ(settings.live.buttons.sides[0].matches_drawn, 1);
  EXPECT_EQ(settings.live.buttons.sides[1].matches_drawn, 999) << "capped";
  EXPECT_EQ(versus_count_table(0, int32_t(version_selection[0]), 2)[3], 1);
  EXPECT_EQ(versus_count_table(1, int32_t(version_selection[1]), 2)[7], 1);
  EXPECT_NE(flow_state.step2, step + 1) << "no next round";
}

// A drawn versus match of one character on both sides: DAMSON's record
// counts each side's draw in its side's table of its version; ASPEN's one
// table takes both, capped at 99.
TEST_F(FightRules, BothSidesOfOneCharacterCountIntoTheRecordsTables) {
  for (const DamsonModuleRecord* record : {&kModuleRecord, &kAspenRecord}) {
    module_record_for_tests = record;
    settings = SettingsStores{};
    game_settings.game_mode = 1;
    game_settings.rounds_setting = 1;
    game_state.sides_playing = 3;
    B().human = 1;
    A().round_wins = B().round_wins = 0;
    settings.live.buttons.sides[0].vs_character = 3;
    settings.live.buttons.sides[1].vs_character = 3;
    version_selection[0] = version_selection[1] = 1;
    round_end.round_count = 2;
    round_state.round_result = 255;
    const bool one = record == &kAspenRecord;
    if (one) settings.versus_counts.sets[0][2][3] = 97;
    ASSERT_TRUE(InGameTask(match_stats_record));
    for (int set = 0; set < kVersusCountSets; ++set) {
      const int want = one ? (set == 0 ? 99 : 0) : (set == 1 || set == 4 ? 1 : 0);
      EXPECT_EQ(settings.versus_counts.sets[set][2][3], want) << (one ? "ASPEN " : "DAMSON ") << set;
    }
    if (one) {
      settings.versus_counts.sets[0][2][3] = 98;
      ASSERT_TRUE(InGameTask(match_stats_record));
      EXPECT_EQ(settings.versus_counts.sets[0][2][3], 99) << "capped at 99";
    }
    EXPECT_EQ(settings.live.buttons.sides[0].matches_drawn, 1u + (one ? 1u : 0u));
  }
  module_record_for_tests = nullptr;
}

TEST_F(FightRules, TheStageOrderAndItsBonusStages) {
  for (int r = 0; r < kStageOrderRows; ++r) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(kStageOrder[r][i], (r + i) % 8);
    const int8_t tail[8] = {10, 11, 9, 8, 16, 16, 16, 16};
    EXPECT_EQ(std::memcmp(&kStageOrder[r][8], tail, 8), 0);
  }
  game_state.rand_state = 5;
  round_mode_setup();
  const int row = stage_state.stage_row;
  EXPECT_LT(row, 8);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(stage_state.stage_list[i], kStageOrder[row][i]);
  // Walk the list beating each opponent: the 3rd, 6th and 9th are followed
  // by bonus stages 12, 13 and 14; a struck entry is skipped; the entry
  // before the 16 is the final stage.
  std::vector<int16_t> stages;
  stage_state.stage_list[1] = -1;  // beaten by a challenger
  for (int n = 0; n < 16 && game_state.final_stage == 0; ++n) {
    round_timer_tick();
    stages.push_back(stage_state.stage);
    if (stage_state.bonus_stage != 0) {
      ++stage_state.bonus_count;
      continue;
    }
    stage_list_strike(stage_state.stage);
    ++stage_state.opponents_beaten;
  }
  const std::vector<int16_t> want = {int16_t(row), int16_t((row + 2) % 8), int16_t((row + 3) % 8), 12,
                                     int16_t((row + 4) % 8), int16_t((row + 5) % 8), int16_t((row + 6) % 8), 13,
                                     int16_t((row + 7) % 8), 10, 11, 14, 9, 8};
  EXPECT_EQ(stages, want);
  EXPECT_EQ(stage_state.stage8_reached, 1);
}

TEST_F(FightRules, CountersStopAtTheirCaps) {
  game_settings.game_mode = 1;
  VersusRecord& r = settings.live.buttons.sides[0];
  r.rounds_fought = 999;
  r.ko_wins = 998;
  B().vitality = -1;
  round_flow_check();
  EXPECT_EQ(r.rounds_fought, 999);
  EXPECT_EQ(r.ko_wins, 999);
}

// ---- The players' frame run -------------------------------------------------------------

TEST_F(FightRules, TheComputersCautionByVitalityAndClock) {
  struct Case {
    int16_t vitality;
    uint8_t clock;
    int16_t caution;
  } cases[] = {{144, 35, 3}, {2, 99, 0}, {144, 70, 7}, {144, 9, 0}, {60, 99, 3}, {-5, 99, 0}};
  for (const Case& c : cases) {
    B().vitality = c.vitality;
    round_state.clock = c.clock;
    set_cur_work(&B().work);
    cpu_caution_update();
    EXPECT_EQ(B().cpu_caution, c.caution) << c.vitality << " " << int(c.clock);
  }
  EXPECT_EQ(vitality_level(2), 0);
  EXPECT_EQ(vitality_level(3), 1);
  EXPECT_EQ(vitality_level(122), 7);
}

TEST_F(FightRules, FacingIsReEvaluatedFrom25PixelsApart) {
  for (const int apart : {24, 25}) {
    A().work.set_x_int(100 + apart);
    B().work.set_x_int(100);
    A().facing_to_opp = 1;
    B().facing_to_opp = 0;
    plr_facing_update();
    EXPECT_EQ(A().facing_to_opp, apart == 24 ? 1 : 0) << apart;
    EXPECT_EQ(B().facing_to_opp, apart == 24 ? 0 : 1) << apart;
  }
}

// ---- Hits, throws, damage, stun and struggle ---------------------------------------------

TEST_F(FightRules, DamageByFractionStrengthAndLowVitality) {
  Attacker();
  struct Case {
    int16_t vitality;
    int32_t code, damage;
  } cases[] = {
      // Record 0 (low 20, high 60): at high, below it, at low (10 less the
      // low-vitality cut of 20), between.
      {144, 32, 30}, {60, 32, 30}, {59, 32, 30}, {20, 32, 7}, {40, 32, 20},
      // Record 3 (low 40, high 100) at high and at low.
      {100, 35, 75}, {40, 35, 30},
  };
  for (const Case& c : cases) {
    B().vitality = c.vitality;
    EXPECT_EQ(plr_damage_value(c.code), c.damage) << c.vitality << " " << c.code;
  }
  // A strength code reads the version's table at the attacker's level.
  B().vitality = 144;
  A().level = 31;
  EXPECT_EQ(plr_damage_value(16), 56);
  A().work.version = 0;
  EXPECT_EQ(plr_damage_value(16), 55);
  // Codes past the tables take row 0 or record 0.
  A().work.version = 2;
  A().level = 0;
  EXPECT_EQ(plr_damage_value(20), kStrengthTables[0][0][0]);
  EXPECT_EQ(plr_damage_value(40), 30);
}

TEST_F(FightRules, TheLowVitalityCut) {
  Attacker();
  struct Case {
    int16_t vitality;
    int32_t in, out;
  } cases[] = {{31, 32, 32}, {30, 32, 32}, {26, 32, 28}, {5, 32, 8}, {0, 32, 8}, {-7, 32, 8}, {0, 1, 1}};
  for (const Case& c : cases) {
    B().vitality = c.vitality;
    EXPECT_EQ(dmg_scale_low_vit(c.in), c.out) << c.vitality;
  }
}

TEST_F(FightRules, DoubleDamageAndANormalThrowsSecondCut) {
  Attacker();
  A().level = 16;
  B().vitality = B().vitality_shown = 20;
  // A NORMAL thrower cuts twice at low vitality: 12 -> 12 - 12*12/32 = 8 -> 8 - 3 = 5.
  A().work.version = 0;
  plr_hit_throw(0, 0, 0, 0, 0);
  EXPECT_EQ(B().vitality, 20 - 5);
  A().work.version = 2;
  B().vitality = B().vitality_shown = 20;
  plr_hit_throw(0, 0, 0, 0, 0);
  EXPECT_EQ(B().vitality, 20 - (7 - 7 * 12 / 32));
}

TEST_F(FightRules, TheOneIn512DrawsTwiceEveryCall) {
  random_draws.counting = 1;
  random_draws.count = 0;
  int hits = 0;
  for (int i = 0; i < 2048; ++i) {
    const int32_t r = rand_one_in_512();
    hits += r;
    EXPECT_EQ(game_state.one_in_512, r);
  }
  EXPECT_EQ(random_draws.count, 4096u) << "two draws whatever the first gave";
  EXPECT_LT(hits, 20);
  random_draws.counting = 0;
  // Some state of the generator gives the one.
  int lucky = 0;
  for (int s = 0; s < 65536 && lucky == 0; ++s) {
    game_state.rand_state = uint16_t(s);
    lucky = rand_one_in_512();
  }
  EXPECT_EQ(lucky, 1);
}

TEST_F(FightRules, AKnockDownAddsStunAndThirtyPointsMakeItDue) {
  Attacker();
  game_state.rand_state = 77;
  const uint16_t before = game_state.rand_state;
  plr_stun_add();
  game_state.rand_state = before;
  const int8_t drawn = kStunTable[rand8() % 32];
  EXPECT_EQ(B().work.routine1, 10);
  EXPECT_EQ(B().stun_timer, 100);
  EXPECT_EQ(B().stun_points, drawn + 10);
  B().stun_points = 25;
  while (B().stun_due == 0) plr_stun_add();
  EXPECT_EQ(B().stun_points, 0);
  EXPECT_EQ(B().stun_timer, 0);
  // A victim seized by a throw while dizzy takes no stun.
  B().stun_due = 0;
  B().dizzy_saved = 1;
  plr_stun_add();
  EXPECT_EQ(B().stun_timer, 0);
  EXPECT_EQ(B().dizzy_saved, 0);
}

TEST_F(FightRules, TheHeldSideIsPlacedFromItsVictimsListByTheHoldIndex) {
  // Three entries a victim, each its own: entry i of victim v (dx 10v + i, dy
  // -i, flags bit 0 on odd entries). Victims 0 and 4 share one list.
  static HoldOffset lists[11][3];  // hold tables live in 32-bit memory
  for (int l = 0; l < 11; ++l) {
    for (int i = 0; i < 3; ++i) lists[l][i] = {int16_t(10 * l + i), int16_t(-i), int16_t(i & 1), int16_t(i)};
  }
  static HoldOffsetTable table;
  table = hold_table_make(lists[0], 3, {0, 1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10});
  static FighterFrame frame{};  // frame records live in 32-bit memory too
  struct Case {
    uint8_t victim, index;
    int dx, dy, facing;  // dx 0: not placed
  };
  // Victim 1 at index 2 is what character + 4 x index would have read as
  // victim 9's first entry; 4 takes 0's list; an index past the lists or a
  // character past the twelve places nothing.
  const Case cases[] = {{1, 2, 12, -2, 1}, {9, 0, 80, 0, 1}, {4, 1, 1, -1, 0}, {11, 1, 101, -1, 0},
                        {2, 3, 0, 0, 0},   {12, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    StandingFighterBind(0);
    StandingFighterBind(1);
    side_routine_slots()[0].slots[kSlotHoldOffsets] = &table;
    Attacker(1);  // side 1 is held by side 0, facing +x
    frame.rest[16 - 8] = c.index;
    A().work.frame_ptr = reinterpret_cast<const uint8_t*>(&frame);
    A().work.facing = 1;
    A().work.set_x_int(200), A().work.set_y_int(40);
    B().work.set_x_int(123), B().work.set_y_int(40);
    B().work.facing = 0;
    B().character = c.victim;
    plr_held_position();
    EXPECT_EQ(B().work.x_int(), c.dx == 0 ? 123 : 200 - c.dx) << int(c.victim) << "," << int(c.index);
    EXPECT_EQ(B().work.y_int(), 40 + c.dy) << int(c.victim) << "," << int(c.index);
    EXPECT_EQ(B().work.facing, c.dx == 0 ? 0 : c.facing) << int(c.victim) << "," << int(c.index);
  }
}

// ---- The computer level ------------------------------------------------------------------

TEST_F(FightRules, TheComputerLevel) {
  // Difficulty 7 before any win: row 7's minimum above its maximum gives 112.
  settings.live.options.byte(32) = 7;
  for (const int16_t p : {0, 200, 255}) {
    stage_state.cpu_points = p;
    cpu_level_update();
    EXPECT_EQ(stage_state.cpu_points, 112) << p;
    EXPECT_EQ(stage_state.cpu_level_now, 14) << p;
  }
  settings.live.options.byte(32) = 3;
  // The time tick's first 3 points come on the 241st call.
  stage_state.cpu_points = 100;
  stage_state.beat_count = 4;
  for (int i = 0; i < 240; ++i) cpu_level_time_tick();
  EXPECT_EQ(stage_state.cpu_points, 100);
  cpu_level_time_tick();
  EXPECT_EQ(stage_state.cpu_points, 103);
  // Hit ratios of exactly 60, 80 and 90 percent.
  for (const auto& [hits, points] : {std::pair{60, 0}, std::pair{80, 1}, std::pair{90, 2}, std::pair{91, 3}}) {
    stage_state.cpu_points = 100;
    round_state.attack_tries = 100;
    round_state.attack_hits = int16_t(hits);
    cpu_level_add_by_ratio();
    EXPECT_EQ(stage_state.cpu_points, 100 + points) << hits;
  }
  // The winner's vitality: 17 is band 3, 16 band 4.
  stage_state.human_side = 0;
  round_state.round_result = 1;
  for (const auto& [vitality, points] : {std::pair{17, 1}, std::pair{16, 3}}) {
    stage_state.cpu_points = 100;
    A().vitality = int16_t(vitality);
    cpu_level_adjust();
    EXPECT_EQ(stage_state.cpu_points, 100 + points) << vitality;
  }
}

// ---- The status display ------------------------------------------------------------------

TEST_F(FightRules, TheBarsCountersAndBonusDigits) {
  game_settings.game_mode = 0;
  A().vitality = 81;  // 81 * 128 / 144 = 72
  A().vitality_bar = 72;
  hud_vitality_bars();
  const uint8_t want[8] = {208, 208, 208, 208, 216, 228, 228, 228};
  for (int i = 0; i < 8; ++i) {
    const TextSprite& e = text_layer.sprites[hud_entries::kBars[0] + i];
    EXPECT_EQ(e.code, want[i]) << i;
    EXPECT_EQ(e.x, 160 - 16 * i);
  }
  EXPECT_EQ(text_layer.sprites[hud_entries::kBars[1]].x, 208);
  hud_two_digits(200, 150, 0);
  EXPECT_EQ(text_layer.sprites[200].code, 9);
  EXPECT_EQ(text_layer.sprites[201].code, 9);
  hud_two_digits(200, 7, 1);
  EXPECT_EQ(text_layer.sprites[200].code, kBlankCode);
  EXPECT_EQ(text_layer.sprites[201].code, 0x77);
  A().bonus_points = 1500;
  hud_bonus_draw(A());
  const uint16_t digits[6] = {96, 0x70, 0x71, 0x75, 0x70, 0x70};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(text_layer.sprites[hud_entries::kBars[0] + i].code, digits[i]) << i;
  // A name label of a colour past the two tables takes the first.
  EXPECT_EQ(name_label_codes(3, 2), name_label_codes(3, 0));
  EXPECT_NE(name_label_codes(3, 1), nullptr);
}

TEST_F(FightRules, TheBarDropsOneAFrameOrInModeThreeMovesByTwo) {
  A().vitality = 144;
  A().vitality_bar = 100;
  hud_bar_update(A());
  EXPECT_EQ(A().vitality_bar, 100) << "it never rises outside mode 3";
  A().vitality = 72;  // target 64
  hud_bar_update(A());
  EXPECT_EQ(A().vitality_bar, 99);
  game_settings.game_mode = 3;
  A().vitality = 144;
  hud_bar_update(A());
  EXPECT_EQ(A().vitality_bar, 101);
  A().vitality = 1;  // at least 1 while alive
  A().vitality_bar = 2;
  hud_bar_update(A());
  EXPECT_EQ(A().vitality_bar, 1);
}

// ---- The round's effects -----------------------------------------------------------------

WorkRecord* Effect(uint8_t routine, uint8_t kind) {
  WorkRecord* w = eff_alloc();
  *w = WorkRecord{};
  w->active = 1;
  w->routine_no = routine;
  w->draw_kind = kDrawEffect;
  w->kind = kind;
  return w;
}
void Step(WorkRecord* w) {
  set_cur_effect(w);
  EffectRoutineTable[w->routine_no]();
}

TEST_F(FightRules, TheRoundCallsVoices) {
  struct Case {
    int16_t round_count;
    int32_t first, second;
  } cases[] = {{3, 105, 95}, {1, 95, 97}, {0, 95, 96}};
  for (const Case& c : cases) {
    obj_pools_init();
    round_end.round_count = c.round_count;
    WorkRecord* w = Effect(kRoundCallRoutine, 0);
    std::vector<int32_t> voices;
    int32_t seen = sound_requests.count;
    for (int f = 0; f < 400 && w->active != 0; ++f) {
      Step(w);
      if (sound_requests.count != seen) voices.push_back(sound_requests.code);
      seen = sound_requests.count;
    }
    EXPECT_EQ(voices, (std::vector<int32_t>{c.first, c.second, 86})) << c.round_count;
  }
}

TEST_F(FightRules, SlowMotionAfterADecisiveHit) {
  struct Case {
    uint8_t kind;
    uint8_t frames, rate;
  } cases[] = {{1, 180, 3}, {0, 60, 2}};
  for (const Case& c : cases) {
    obj_pools_init();
    game_state.slow_frames = 0;
    B().hit_stop = 2;
    WorkRecord* w = Effect(kSlowMotionRoutine, c.kind);
    w->owner = &B().work;
    Step(w);
    EXPECT_EQ(game_state.slow_frames, 0) << "it waits out the victim's hit pause";
    B().hit_stop = 0;
    Step(w);
    EXPECT_EQ(game_state.slow_frames, c.frames);
    EXPECT_EQ(game_state.slow_rate, c.rate);
    EXPECT_EQ(w->active, 0);
  }
}

TEST_F(FightRules, TheBonusTotalCountsTwoAFrameAndStopsAtAnOddTotal) {
  round_end.winner_side = 0;
  game_state.tally_total = 7;
  WorkRecord* w = Effect(kTallyLineRoutine, 2);
  Step(w);  // its set-up
  std::vector<int> scores;
  for (int f = 0; f < 6; ++f) {
    const uint32_t before = A().score;
    Step(w);
    scores.push_back(int(A().score - before));
  }
  const int unit = scores[0] / 2;
  EXPECT_GT(unit, 0);
  EXPECT_EQ(scores, (std::vector<int>{2 * unit, 2 * unit, 2 * unit, unit, 0, 0}));
  EXPECT_EQ(game_state.tally_busy, 0);
}

TEST_F(FightRules, LowVitalityMusicStartsAt47OnSideZeroAnd48OnSideOne) {
  struct Case {
    int16_t a, b;
    bool starts;
  } cases[] = {{48, 49, false}, {47, 144, true}, {144, 48, true}, {144, 49, false}};
  for (const Case& c : cases) {
    obj_pools_init();
    A().vitality = c.a;
    B().vitality = c.b;
    WorkRecord* w = Effect(kPinchRoutine, 0);
    Step(w);
    Step(w);
    EXPECT_EQ(w->routine1 == 1, c.starts) << c.a << " " << c.b;
  }
  EXPECT_EQ(pinch_music(0), 121);
  EXPECT_EQ(pinch_music(7), 128);
  EXPECT_EQ(pinch_music(8), 132);
  EXPECT_EQ(pinch_music(9), 131);
  EXPECT_EQ(pinch_music(10), 129);
  EXPECT_EQ(pinch_music(11), 130);
}

TEST_F(FightRules, HeavyHitEffectsByLayerAndDizzyStarsInFrontAndBehind) {
  for (int side = 0; side < 2; ++side) {
    obj_pools_init();
    WorkRecord* w = eff_heavy_hit_spawn(player_works[side], 0);
    ASSERT_NE(w, nullptr);
    w->private_words[10] = 9;  // a released slot's blink counter
    for (int f = 0; f < 4; ++f) {
      Step(w);
      EXPECT_EQ(w->private_words[10], 0) << "a heavy-hit effect never blinks";
    }
    EXPECT_EQ(w->layer, side == 1 ? 5 : 4) << side;
  }
  obj_pools_init();
  B().dizzy = 1;
  B().work.routine1 = 7;
  eff_dizzy_stars_spawn(B(), 150);
  std::vector<WorkRecord*> stars;
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == kFighterEffectRow) stars.push_back(&w);
  }
  ASSERT_EQ(stars.size(), 3u);
  for (int f = 0; f < 40; ++f) {
    for (WorkRecord* s : stars) {
      Step(s);
      if (s->routine0 == 1 && f > 2) {
        EXPECT_EQ(s->layer, s->vx < 0 ? 0 : 2);
      }
    }
  }
  B().dizzy = 0;
  for (WorkRecord* s : stars) Step(s);
  for (WorkRecord* s : stars) EXPECT_NE(s->routine0, 1) << "the stars end once the owner is not dizzy";
}

}  // namespace
