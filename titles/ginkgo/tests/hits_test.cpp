// A player's hit and hidden weapon command under GINKGO's record: while
// its state is odd a hit changes the state instead of costing energy,
// state 1 into 3 and any other odd state into 8 (SEQUOIA's always 8); the
// stage's command held gives its weapon every frame, released it takes
// weapon 16 away at once and leaves any other weapon.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "titles/sequoia/objects/objects.h"
#include "titles/ginkgo/players/weapon_command.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"

namespace {

constexpr uint8_t kStill[] = {60, 5, 0, 0, 0, 0, 0, 254};
constexpr uint8_t kDie[] = {2, 6, 0, 0, 0, 0, 0, 254};

class GinkgoHits : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshPlay();
    sequoia_energy_max = 64;
  }
  // A player playing at (x, y) with a hit box of 8 by 8, the other away.
  static SequoiaPlayer& Player(uint8_t status) {
    SequoiaPlayer& p = sequoia_player(0);
    p.number = 0, p.state = kPlayerPlaying, p.vulnerable = 1, p.energy = 64, p.status = status;
    p.hit_x = 112, p.y = 100, p.hit_w = 8, p.hit_h = 8;
    sequoia_player(1).state = kPlayerAbsent;
    sequoia_player(1).vulnerable = 0;
    return p;
  }
  // A live record on the player, still, that hurts what it touches.
  static void Body(int32_t i) {
    SequoiaObject& o = *sequoia_obj_record(i);
    o = SequoiaObject{};
    o.kind = 1, o.x = 104, o.y = 100, o.hit_flags = kHitsPlayers, o.hp = 2, o.hit_w = 8, o.hit_h = 8;
    sequoia_obj_cur_script[i] = sequoia_script_ref(kStill);
    sequoia_obj_death_script[i] = sequoia_script_ref(kDie);
    o.timer = 30;
    sequoia_cur_obj = &o;
  }
};

TEST_F(GinkgoHits, AHitTurnsState1Into3AndTheNextInto8) {
  const struct {
    uint8_t before, after;
  } cases[] = {{1, 3}, {3, 8}, {5, 8}};
  for (const auto& c : cases) {
    sequoia_obj_clear_all();
    SequoiaPlayer& p = Player(c.before);
    Body(50);
    seqtest::CallsOf([] { sequoia_obj_move(); });
    EXPECT_EQ(p.status, c.after) << int(c.before);
    EXPECT_EQ(p.energy, 64) << int(c.before);
    EXPECT_EQ(p.hit_mark, 1) << int(c.before);
  }
  // Two hits from state 1.
  sequoia_obj_clear_all();
  SequoiaPlayer& p = Player(1);
  Body(50);
  seqtest::CallsOf([] { sequoia_obj_move(); });
  Body(51);
  seqtest::CallsOf([] { sequoia_obj_move(); });
  EXPECT_EQ(p.status, 8);
}

TEST_F(GinkgoHits, TheHiddenCommandGivesWeapon16WhileHeldAndTakesItAwayOnRelease) {
  SequoiaPlayer& p = Player(0);
  sequoia_playing = 1;
  sequoia_stage = 4;
  const uint8_t command = uint8_t(~sequoia_stage_data().stages[4].weapon[0][0]);
  ASSERT_EQ(sequoia_stage_data().stages[4].weapon[0][1], 16);
  sequoia_input_of(0) = command;
  ginkgo_weapon_command(0);
  EXPECT_EQ(p.weapon, 16);
  EXPECT_EQ(p.weapon_time, 255);
  ginkgo_weapon_command(0);  // held: the same
  EXPECT_EQ(p.weapon, 16);
  sequoia_input_of(0) = 0xFF;
  ginkgo_weapon_command(0);
  EXPECT_EQ(p.weapon, 0);
  EXPECT_EQ(p.weapon_time, 0);
  // Released with another weapon: nothing changes.
  p.weapon = 4, p.weapon_time = 30;
  ginkgo_weapon_command(0);
  EXPECT_EQ(p.weapon, 4);
  EXPECT_EQ(p.weapon_time, 30);
}

// The weapon dispatch: exactly 16 fires weapon 16's row, 17 (bit 4 with
// another) fires nothing, as do the codes no row has.
TEST_F(GinkgoHits, WeaponCode17FiresNothing) {
  const std::pair<uint8_t, int32_t> rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {6, 2}, {4, 4},
                                              {8, 5}, {16, 6}, {17, -1}, {48, -1}, {5, -1}};
  for (const auto& [weapon, row] : rows) EXPECT_EQ(kSequoiaModule.fire_row(weapon), row) << int(weapon);
  EXPECT_EQ(sequoia_fire_row(17), 5);  // SEQUOIA's tests bit 4
  SequoiaPlayer& p = Player(0);
  p.weapon = p.weapon_prev = 17;
  p.fire_timer = 248;
  const std::vector<std::string> calls = seqtest::CallsOf([&] {
    for (int i = 0; i < 40; ++i) sequoia_fire(p);
  });
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(sequoia_player_shot_count(0), 0);
}

}  // namespace
