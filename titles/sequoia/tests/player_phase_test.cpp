// SEQUOIA's player phase: the fire routines' rates and limits, the shots'
// flight and freeing, the partner's burst, the loop and its stock, the
// special attack's kinds with their vibrations and sequences, its damage
// to small enemies and groups, the control byte's refusals, the sequences
// themselves and the weapon timer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

SequoiaObject& R(int32_t i) { return *sequoia_obj_record(i); }
uint8_t* Bytes(SequoiaObject& o) { return reinterpret_cast<uint8_t*>(&o); }

constexpr uint8_t kNone = 0xFF, kFire = 0xEF, kSpecialBtn = 0xDF, kBoth = 0xCF;

void SetUnlock(int32_t kind, uint8_t on) {
  SingletonUse<CSystemData> sd;
  sd->collectibles.switches.data()[16 + kind] = on;
}

class SequoiaPlayerPhase : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshPlay();
    sequoia_playing = 1;
    sequoia_energy_max = 64;
    sequoia_input_p1 = sequoia_input_p2 = kNone;
    sequoia_phase_lock = sequoia_section_flag = 0;
    sequoia_special_stock = 2;
    sequoia_special_active = 0;
    sequoia_event_hold = sequoia_ground_hold = 0;
  }
  void TearDown() override { SetUnlock(2, 0); }
  static SequoiaPlayer& Flying(int32_t n, uint8_t weapon = 0) {
    SequoiaPlayer& p = sequoia_player(n);
    p.number = uint8_t(n), p.state = kPlayerPlaying, p.energy = 40, p.bank = 2;
    p.x = 100, p.y = 100, p.hit_x = 116, p.control = 255, p.fire_timer = 248;
    p.weapon = p.weapon_prev = weapon, p.weapon_time = 255;
    return p;
  }
  // The cycles (from 1) in which the player fired, over `cycles`.
  static std::vector<int32_t> Fired(SequoiaPlayer& p, uint8_t input, int32_t cycles) {
    std::vector<int32_t> fired;
    for (int32_t c = 1; c <= cycles; ++c) {
      sequoia_input_of(p.number & 1) = input;
      const uint8_t before = p.shots;
      sequoia_players_phase_step();
      if (p.shots > before) fired.push_back(c);
    }
    return fired;
  }
};

TEST_F(SequoiaPlayerPhase, Weapon0FiresOnThePressThenEvery32Cycles) {
  SequoiaPlayer& p = Flying(0);
  EXPECT_EQ(Fired(p, kFire, 70), (std::vector<int32_t>{1, 33, 65}));
  EXPECT_EQ(p.fire_pose, 2);
  // Released, the timer is 248 again: the next press fires at once.
  Fired(p, kNone, 1);
  EXPECT_EQ(p.fire_timer, 248);
  EXPECT_EQ(Fired(p, kFire, 1), (std::vector<int32_t>{1}));
}

TEST_F(SequoiaPlayerPhase, TheWeaponsFireAtTheirRatesWithinTheirLimits) {
  struct Case {
    uint8_t weapon;
    int32_t cycles;
    std::vector<int32_t> fired;
  };
  // Weapon 1 every 4 cycles, 8 a burst; weapon 4 every 32 / 5 cycles (40 a
  // step), 6 a burst; weapon 8 every 8; the beams every 32.
  const Case cases[] = {
      {1, 40, {1, 5, 9, 13, 17, 21, 25, 29}},
      {4, 40, {1, 7, 13, 20, 26, 33}},
      {8, 30, {1, 9, 17, 25}},
      {16, 70, {1, 33, 65}},
  };
  for (const Case& c : cases) {
    sequoia_obj_clear_all();
    sequoia_players_point();
    SequoiaPlayer& p = Flying(0, c.weapon);
    EXPECT_EQ(Fired(p, kFire, c.cycles), c.fired) << int(c.weapon);
  }
}

TEST_F(SequoiaPlayerPhase, Weapon2FiresOnlyWithNoOwnShotInFlight) {
  SequoiaPlayer& p = Flying(0, 2);
  const std::vector<int32_t> fired = Fired(p, kFire, 60);
  ASSERT_GE(fired.size(), 2u);
  // The spread flies 12 cycles after its last shot's wait: each volley
  // comes once the last has gone.
  EXPECT_EQ(fired[0], 1);
  EXPECT_EQ(fired[1] - fired[0], fired[2] - fired[1]);
  EXPECT_GT(fired[1], 12);
}

TEST_F(SequoiaPlayerPhase, AShotLeavingTheSidesIsFreedThatCycle) {
  struct Case {
    uint8_t x;
    int8_t dx;
    bool freed;
  };
  const Case cases[] = {{220, 4, true}, {219, 4, false}, {18, -4, true}, {20, -4, false}};
  for (const Case& c : cases) {
    SequoiaPlayer& p = Flying(0);
    SequoiaObject& s = R(kPlayer1Shots + 2);
    std::memset(&s, 0, sizeof s);
    s.kind = kShotFlying, s.code = 0x3F, s.x = c.x, s.y = 100;
    Bytes(s)[4] = uint8_t(c.dx), Bytes(s)[5] = 8, Bytes(s)[10] = 255;
    p.shots = 1;
    sequoia_player_shots_step();
    EXPECT_EQ(s.kind == kKindFree, c.freed) << int(c.x);
    EXPECT_EQ(p.shots, c.freed ? 0 : 1) << int(c.x);
  }
  // And at the top: y past 255.
  SequoiaPlayer& p = Flying(0);
  SequoiaObject& s = R(kPlayer1Shots);
  s.kind = kShotFlying, s.x = 100, s.y = 250;
  Bytes(s)[4] = 0, Bytes(s)[5] = 8, Bytes(s)[10] = 255;
  p.shots = 1;
  sequoia_player_shots_step();
  EXPECT_EQ(s.kind, kKindFree);
}

TEST_F(SequoiaPlayerPhase, AnExplodingShotTakesItsPartnerOnlyInsideTheShotRecords) {
  struct Case {
    int32_t record;
    uint8_t right;
    int32_t partner;
    bool bursts;
  };
  const Case cases[] = {
      {kPlayer1Shots + 2, 0, kPlayer1Shots + 3, true},
      {kPlayer1Shots + 3, 1, kPlayer1Shots + 2, true},
      {kPlayer1Shots, 1, kCraftObjects + 3, false},  // record 27, the shadow's
      {kPlayer2Shots + 8, 0, kGeneral, false},      // record 46, a general object
  };
  for (const Case& c : cases) {
    sequoia_obj_clear_all();
    sequoia_players_point();
    SequoiaObject& s = R(c.record);
    s.kind = kShotExploding, s.code = 0x3F;
    Bytes(s)[14] = 1, Bytes(s)[15] = c.right;
    SequoiaObject& partner = R(c.partner);
    partner.kind = 2;
    sequoia_player_shots_step();
    EXPECT_EQ(partner.kind == kShotExploding, c.bursts) << c.record;
    EXPECT_EQ(Bytes(s)[14], 0);
  }
  // The burst's frames from the explosion table, then the record is free.
  sequoia_obj_clear_all();
  sequoia_players_point();
  SequoiaPlayer& p = Flying(0);
  p.shots = 1;
  SequoiaObject& s = R(kPlayer1Shots);
  s.kind = kShotExploding;
  std::vector<uint8_t> codes;
  for (int32_t f = 0; f < 20 && s.kind != kKindFree; ++f) {
    sequoia_player_shots_step();
    codes.push_back(s.code);
  }
  EXPECT_EQ(codes, (std::vector<uint8_t>{0x97, 0x97, 0x97, 0x98, 0x98, 0x98, 0x99, 0x99, 0x99, 0x99, 0}));
  EXPECT_EQ(p.shots, 0);
}

TEST_F(SequoiaPlayerPhase, TheLoopSpendsAUnitOfStockUnlessUnlockable2IsOn) {
  for (const uint8_t unlock : {0, 1}) {
    SetUnlock(2, unlock);
    SequoiaPlayer& p = Flying(0);
    sequoia_special_stock = 2;
    sequoia_input_p1 = kBoth;
    sequoia_player_buttons(0);
    EXPECT_EQ(p.state, kPlayerSpecial) << int(unlock);
    EXPECT_EQ(p.control, 240);
    EXPECT_EQ(sequoia_special_stock, unlock ? 2 : 1) << int(unlock);
    EXPECT_TRUE(sequoia_vibration_is(1, 0));
  }
  // With the wings, or no stock, both buttons make the special attack.
  SequoiaPlayer& p = Flying(0);
  p.status = kWingsOn;
  sequoia_input_p1 = kBoth;
  sequoia_player_buttons(0);
  EXPECT_EQ(p.state, kPlayerPlaying);
  EXPECT_EQ(sequoia_special_active, 240);
}

TEST_F(SequoiaPlayerPhase, TheSpecialsKindsStartTheirVibrationsAndSequences) {
  struct Case {
    bool shot_near;
    uint8_t section, energy;
    uint8_t result, energy_after;
    int32_t pattern;
    SequoiaTaskEntry sequence;
  };
  const Case cases[] = {
      {true, 0, 40, 0, 36, 0, sequoia_special_sequence_one},
      {false, 0, 40, 1, 32, 6, sequoia_special_sequence_three},
      {false, 1, 40, 2, 32, 9, sequoia_special_sequence_two},
      // With 4 left the first 4 go, then it turns evasive.
      {false, 0, 4, 0, 0, 0, sequoia_special_sequence_one},
  };
  for (const Case& c : cases) {
    sequoia_obj_clear_all();
    sequoia_players_point();
    sequoia_vibration[0] = SequoiaVibration{};
    SequoiaPlayer& p = Flying(0);
    SequoiaPlayer& q = Flying(1);
    p.energy = c.energy;
    sequoia_section_flag = c.section;
    SequoiaObject& shot = R(kEnemyShots + 5);
    shot.kind = 1, shot.x = c.shot_near ? 130 : 20, shot.y = c.shot_near ? 120 : 250;
    sequoia_input_p1 = kSpecialBtn;
    sequoia_player_buttons(0);
    EXPECT_EQ(p.special_result, c.result) << int(c.energy);
    EXPECT_EQ(p.energy, c.energy_after) << int(c.energy);
    EXPECT_EQ(sequoia_special_active, 240);
    EXPECT_EQ(p.control, 240);
    EXPECT_EQ(q.control, 240);
    EXPECT_EQ(sequoia_event_hold, 0xFFFF);
    EXPECT_EQ(sequoia_ground_hold, 0xFFFF);
    EXPECT_EQ(sequoia_shot_block, 200);
    EXPECT_EQ(sequoia_special_killer, 1);
    EXPECT_EQ(shot.kind, kKindFree);
    EXPECT_EQ(shot.x, 240);
    // Pattern 10 starts nothing.
    EXPECT_EQ(sequoia_vibration[0].active != 0, c.pattern != 0) << int(c.result);
    if (c.pattern != 0) {
      EXPECT_EQ(sequoia_vibration[0].pattern, c.pattern);
    }
    EXPECT_EQ(sequoia_task_contexts[1].entry.get(), c.sequence) << int(c.result);
    sequoia_task_kill(1);
  }
}

TEST_F(SequoiaPlayerPhase, TheSpecialButtonIsRefusedUntilReleasedAndUnderTheLock) {
  struct Case {
    uint8_t control, lock;
  };
  // 243: released once after a special, pressed again before the flight
  // gave full control back.
  const Case cases[] = {{243, 0}, {252, 0}, {255, 1}};
  for (const Case& c : cases) {
    SequoiaPlayer& p = Flying(0);
    p.control = c.control;
    sequoia_phase_lock = c.lock;
    sequoia_input_p1 = kSpecialBtn;
    sequoia_player_buttons(0);
    EXPECT_EQ(p.energy, 40) << int(c.control);
    EXPECT_EQ(sequoia_special_active, 0) << int(c.control);
    EXPECT_EQ(p.control, c.control) << int(c.control);
  }
  // Released, the low bits come back: 252 becomes 255.
  SequoiaPlayer& p = Flying(0);
  p.control = 252;
  sequoia_phase_lock = 0;
  sequoia_input_p1 = kNone;
  sequoia_player_buttons(0);
  EXPECT_EQ(p.control, 255);
}

TEST_F(SequoiaPlayerPhase, TheSpecialsDamageSparesItemsAndLeavesAGroupAtExactly0) {
  SequoiaPlayer& p = Flying(0);
  (void)p;
  sequoia_special_killer = 1;
  // Small enemies: one of 1 hp goes, one of 3 lives on, an item is spared.
  SequoiaObject& weak = R(kGeneral);
  weak.kind = 1, weak.hit_flags = 3, weak.hp = 1;
  SequoiaObject& strong = R(kGeneral + 1);
  strong.kind = 1, strong.hit_flags = 3, strong.hp = 3;
  SequoiaObject& item = R(kSecondPool);
  item.kind = 1, item.hit_flags = 5, item.item = 2, item.hp = 1;
  sequoia_special_hit_small();
  EXPECT_EQ(weak.hit_flags & kShootable, 0);  // destroyed: its death script plays
  EXPECT_EQ(weak.killer, 1);
  EXPECT_EQ(strong.hp, 2);
  EXPECT_EQ(strong.hit_flags, 3);
  EXPECT_EQ(item.hp, 1);
  // Groups of the first family: 2 hp is left at 0, 1 hp goes.
  SequoiaObject& two = R(kBigArea1);
  two.kind = 1, two.hit_flags = 3, two.hp = 2;
  SequoiaObject& one = R(kBigArea1 + 4);
  one.kind = 1, one.hit_flags = 3, one.hp = 1;
  SequoiaObject& far = R(kBigArea1 + 24);  // big area 2's third group: the second family
  far.kind = 1, far.hit_flags = 3, far.hp = 1;
  sequoia_special_hit_groups(0);
  EXPECT_EQ(two.hp, 0);
  EXPECT_EQ(two.hit_flags, 3);
  EXPECT_EQ(one.hit_flags & kShootable, 0);
  EXPECT_EQ(far.hp, 1);
  sequoia_special_hit_groups(1);
  EXPECT_EQ(far.hit_flags & kShootable, 0);
}

TEST_F(SequoiaPlayerPhase, TheSequencesRestoreTheGroundAndEndTheAttack) {
  for (const SequoiaTaskEntry sequence :
       {sequoia_special_sequence_one, sequoia_special_sequence_two, sequoia_special_sequence_three}) {
    sequoia_special_active = 240;
    sequoia_event_hold = sequoia_ground_hold = 0xFFFF;
    sequoia_ground_pos = 0x1234;
    sequoia_stage_pos = 0x2345;
    sequoia_side_x = 7;
    std::vector<uint16_t> grounds;
    seqtest::RunTasks({{1, sequence}}, 400, [&](int32_t) { grounds.push_back(sequoia_ground_pos); });
    EXPECT_EQ(sequoia_special_active, 0);
    EXPECT_EQ(sequoia_ground_pos, 0x1234);
    EXPECT_EQ(sequoia_stage_pos, 0x2345);
    EXPECT_EQ(sequoia_side_x, 7);
    EXPECT_EQ(sequoia_event_hold, 0);
    EXPECT_EQ(sequoia_ground_hold, 0);
    bool shook = false;
    for (const uint16_t g : grounds) shook = shook || g != 0x1234;
    EXPECT_TRUE(shook);
  }
  // The event hold stays for the timed spawner.
  sequoia_timed_spawn_on = 1;
  sequoia_event_hold = 0xFFFF;
  seqtest::RunTasks({{1, sequoia_special_sequence_one}}, 100);
  EXPECT_EQ(sequoia_event_hold, 0xFFFF);
  sequoia_timed_spawn_on = 0;
}

TEST_F(SequoiaPlayerPhase, TheWeaponTimerCountsSecondsAndTheWeaponEnds) {
  SequoiaPlayer& p = Flying(0, 1);
  p.weapon_time = 2;
  p.second_count = 0;
  for (int32_t f = 0; f < 59; ++f) sequoia_weapon_timer(p);
  EXPECT_EQ(p.weapon_time, 2);
  // The time's units at cell 130 (screen mode 1), the name before it.
  EXPECT_EQ(sequoia_text_map[162], 2);
  EXPECT_EQ(sequoia_text_map[130], kBlank);
  EXPECT_NE(sequoia_text_map[34], kBlank);
  sequoia_weapon_timer(p);
  EXPECT_EQ(p.weapon_time, 1);
  for (int32_t f = 0; f < 60; ++f) sequoia_weapon_timer(p);
  EXPECT_EQ(p.weapon, 0);
  EXPECT_EQ(sequoia_text_map[34], kBlank);
  EXPECT_EQ(sequoia_text_map[162], kBlank);
  // Unlimited time never runs out.
  SequoiaPlayer& q = Flying(1, 8);
  q.weapon_time = 255;
  for (int32_t f = 0; f < 600; ++f) sequoia_weapon_timer(q);
  EXPECT_EQ(q.weapon, 8);
}

}  // namespace
