// SEQUOIA's rotating terrain guns: the spawns by event with their forms
// and templates, the aim decision (one step off fires, two steps off turns
// by 2), the missiles' refusal off the field or low, the flight from a
// beaten ship and the kinds that stay, the three-pose kinds' reload before
// the flee, routine 294's volley through a turn, and routine 775's pair at
// direction 31.
#include "titles/sequoia/enemies/guns.h"

#include <gtest/gtest.h>

#include <vector>

#include "titles/sequoia/data/gun_data.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/enemies/fliers.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/enemy_fixture.h"

namespace {

// The kinds' indexes of the routines the tests use.
constexpr int32_t k294 = 0, k295 = 1, k299 = 5, k302 = 8, k303 = 9, k769 = 11, k772 = 14, k775 = 17;

class SequoiaGuns : public seqtest::EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    sequoia_side_x = 0;
    sequoia_enemies_flee = 0;
  }
  void TearDown() override { sequoia_enemies_flee = 0; }
  // A gun of kind k from its template at (128, y), facing d; the player
  // stands straight down the field from it (direction 16).
  static SequoiaObject& Gun(int32_t k, uint8_t d, uint8_t y = 200) {
    SequoiaObject& o = R(kSecondPool);
    sequoia_obj_from_template(&o, *sequoia_gun_data_of_program.templates[k]);
    o.x = 128, o.y = y, o.attr &= ~0x10;
    o.work[0] = d;
    return o;
  }
  static void Tick(SequoiaObject& o, int32_t k) {
    sequoia_cur_obj = &o;
    sequoia_gun_turn(k);
  }
};

TEST_F(SequoiaGuns, EventsSpawnTheirKindsAtTheirXOnTheTerrain) {
  struct Case {
    int32_t event;
    uint8_t x, kind, hp, points, hit_flags, box, formation_counted;
  };
  const Case cases[] = {
      {58, 32, 17, 4, 39, 6, 7, 1},   {104, 34, 17, 4, 23, 6, 7, 0}, {313, 31, 17, 4, 23, 6, 7, 0},
      {288, 31, 17, 8, 23, 6, 7, 1},  {131, 120, 17, 1, 7, 4, 7, 0}, {57, 45, 33, 15, 71, 6, 10, 1},
      {271, 79, 33, 8, 71, 6, 10, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    sequoia_side_x = 8;
    const SequoiaObject& o = Fire(c.event);
    EXPECT_EQ(o.x, c.x - 8) << c.event;
    EXPECT_EQ(o.kind, c.kind) << c.event;
    EXPECT_EQ(o.hp, c.hp) << c.event;
    EXPECT_EQ(o.points, c.points) << c.event;
    EXPECT_EQ(o.hit_flags, c.hit_flags) << c.event;
    EXPECT_EQ(o.hit_w, c.box) << c.event;
    EXPECT_EQ(o.formation != 0, c.formation_counted != 0) << c.event;
    if (c.kind == 33) {
      EXPECT_EQ((&o)[2].y, uint8_t(o.y - 16)) << c.event;
      EXPECT_EQ(o.item >> 4, 6);
    }
  }
}

TEST_F(SequoiaGuns, OneStepOffFiresWithoutTurningTwoStepsOffTurnsBy2) {
  struct Case {
    uint8_t d, after;
    size_t shots;
  };
  const Case cases[] = {{16, 16, 1}, {15, 15, 1}, {17, 17, 1}, {14, 16, 0}, {13, 15, 0}, {19, 17, 0}, {0, 30, 0}};
  for (const Case& c : cases) {
    SetUp();
    SequoiaObject& o = Gun(k295, c.d);
    Tick(o, k295);
    EXPECT_EQ(o.work[0], c.after) << int(c.d);
    EXPECT_EQ(Shots().size(), c.shots) << int(c.d);
  }
}

TEST_F(SequoiaGuns, AMissileIsNeverFiredOffTheFieldOrBelowY40) {
  struct Case {
    uint8_t y;
    bool below;
    size_t shots;
  };
  const Case cases[] = {{40, false, 1}, {39, false, 0}, {200, true, 0}};
  for (const Case& c : cases) {
    SetUp();
    Player(0, 128, 0);
    SequoiaObject& o = Gun(k769, 16, c.y);
    sequoia_group_rows(&o);
    if (c.below) (&o)[2].attr |= 0x10, (&o)[3].attr |= 0x10;
    sequoia_rand_bytes[0] = 1;
    Tick(o, k769);
    EXPECT_EQ(Shots().size(), c.shots) << int(c.y);
  }
}

TEST_F(SequoiaGuns, FleeingKindsGoOnTheirNextTickCreditedToTheBeaterAndThreeKeepFiring) {
  struct Case {
    int32_t kind;
    bool flees;
  };
  const Case cases[] = {{k294, true}, {k299, true}, {k772, true}, {k295, false}, {k302, false}, {k303, false}};
  for (const Case& c : cases) {
    SetUp();
    SequoiaObject& o = Gun(c.kind, c.kind == k772 ? 1 : 16);
    if (c.kind == k299) sequoia_group_rows(&o);
    sequoia_enemies_flee = 1;
    sequoia_special_killer = 2;
    o.work[1] = c.kind == k303 ? 29 : 0;
    Tick(o, c.kind);
    if (c.flees) {
      EXPECT_EQ(o.killer, 2) << c.kind;
      EXPECT_EQ(o.hit_flags & (kHitsPlayers | kShootable), 0) << c.kind;
      EXPECT_TRUE(Shots().empty()) << c.kind;
    } else {
      EXPECT_EQ(o.killer, 0) << c.kind;
      EXPECT_EQ(o.hit_flags, sequoia_gun_data_of_program.templates[c.kind]->image[9]) << c.kind;
      EXPECT_FALSE(Shots().empty()) << c.kind;
    }
  }
}

TEST_F(SequoiaGuns, TheThreePoseKindsCountTheirReloadBeforeTheyTestTheFlee) {
  for (const int32_t k : {k772, k294}) {
    SetUp();
    SequoiaObject& o = Gun(k, k == k772 ? 1 : 16);
    o.work[1] = 3;
    sequoia_enemies_flee = 1;
    Tick(o, k);
    EXPECT_EQ(o.work[1], k == k772 ? 2 : 3) << k;
  }
}

TEST_F(SequoiaGuns, Routine294sVolleyGoesOnWhileTheGunTurnsAtTheRememberedDirection) {
  SequoiaObject& o = Gun(k294, 16);
  Tick(o, k294);
  ASSERT_EQ(Shots().size(), 1u);
  // The player goes round to the top: the gun turns, the volley goes on.
  Player(0, 128, 250);
  Tick(o, k294);
  Tick(o, k294);
  EXPECT_NE(o.work[0], 16);
  EXPECT_EQ(Shots().size(), 3u);
  EXPECT_EQ(o.work[3], 0);
  Tick(o, k294);
  EXPECT_EQ(Shots().size(), 3u);
}

TEST_F(SequoiaGuns, Routine775sSecondBarrelAtDirection31IsEntry0s) {
  // Facing 31 with the player there: up and a little left.
  Player(0, 120, 250);
  SequoiaObject& o = Gun(k775, 31, 160);
  sequoia_group_rows(&o);
  Tick(o, k775);
  const std::vector<SequoiaObject*> s = Shots();
  ASSERT_EQ(s.size(), 2u);
  const auto& m = sequoia_gun_data_of_program.pair_muzzles;
  EXPECT_EQ(s[0]->x, uint8_t(128 + m[31][0]));
  EXPECT_EQ(s[0]->y, uint8_t(160 + m[31][1]));
  EXPECT_EQ(s[1]->x, uint8_t(128 + m[0][0]));
  EXPECT_EQ(s[1]->y, uint8_t(160 + m[0][1]));
}

}  // namespace
