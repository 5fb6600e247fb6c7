// SEQUOIA's formation fliers: a formation spawns what fits and its class
// counter counts only those, so the last of them drops the pending item;
// the two-player formations in a one-player game; mirrored members; and
// the delta and path tables with their defined ends.
#include "titles/sequoia/enemies/formations.h"

#include <gtest/gtest.h>

#include <numeric>

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/enemy_fixture.h"

namespace {

constexpr uint8_t kFiller = 99;

class SequoiaFormations : public seqtest::EnemyTest {
 protected:
  // Both players in the game.
  void SetUp() override {
    EnemyTest::SetUp();
    Player(1, 128, 40);
  }
  static std::vector<SequoiaObject*> Members() {
    std::vector<SequoiaObject*> v;
    for (int32_t i = kGeneral; i < kGeneral + 16; ++i)
      if (R(i).kind == 16) v.push_back(&R(i));
    return v;
  }
};

TEST_F(SequoiaFormations, AFormationSpawnsWhatFitsAndTheLastOfThemDropsTheItem) {
  // Ten of the sixteen general records taken: six of the eight fit.
  for (int32_t i = kGeneral; i < kGeneral + 10; ++i) R(i).kind = kFiller;
  sequoia_class_counts[7] = 5;
  sequoia_formation_drop = 0x13;
  Fire(12);
  const std::vector<SequoiaObject*> m = Members();
  ASSERT_EQ(m.size(), 6u);
  EXPECT_EQ(sequoia_class_counts[7], 6);
  EXPECT_EQ(sequoia_formation_drop, 0);
  for (size_t k = 0; k < m.size(); ++k) {
    EXPECT_EQ(m[k]->drop, 0x13);
    EXPECT_EQ(m[k]->class_index, 7);
    sequoia_cur_obj = m[k];
    sequoia_obj_destroyed();
    // Only the last one's drop is left an item (1-8).
    EXPECT_EQ(m[k]->drop, k + 1 == m.size() ? 3 : 0x13) << k;
  }
}

TEST_F(SequoiaFormations, InAOnePlayerGameTheTwoPlayerFormationsOnlyClearThePendingItem) {
  for (const int32_t event : {334, 145, 171, 13, 78}) {
    SetUp();
    sequoia_player(1).state = kPlayerAbsent;
    sequoia_formation_drop = 0x12;
    Fire(event);
    EXPECT_TRUE(Members().empty()) << event;
    EXPECT_EQ(sequoia_formation_drop, 0) << event;
    // With both players there, the eight come.
    SetUp();
    Fire(event);
    EXPECT_EQ(Members().size(), 8u) << event;
  }
}

TEST_F(SequoiaFormations, MirroredMembersTurnTheOtherWay) {
  struct Case {
    int32_t event, routine;
  };
  for (const Case& c : {Case{12, 780}, Case{170, 784}, Case{89, 785}}) {
    SetUp();
    Fire(c.event);
    const std::vector<SequoiaObject*> m = Members();
    ASSERT_EQ(m.size(), 8u);
    SequoiaObject &even = *m[0], &odd = *m[1];
    const int32_t even0 = even.work[0], odd0 = odd.work[0];
    bool turned = false;
    for (int32_t n = 0; n < 200; ++n) {
      for (SequoiaObject* o : {&even, &odd}) {
        sequoia_cur_obj = o;
        sequoia_curve_step(c.routine);
      }
      // Turned by the same amount, the opposite ways.
      EXPECT_EQ((even.work[0] - even0 + odd.work[0] - odd0) & 31, 0) << c.event << " step " << n;
      turned |= even.work[0] != even0;
    }
    EXPECT_TRUE(turned) << c.event;
  }
}

TEST_F(SequoiaFormations, TheTablesHoldTheirRunsAndTheirLastValuePastTheirEnd) {
  struct Case {
    int32_t routine, n, delta;
  };
  const Case cases[] = {{780, 9, 0},   {780, 10, -1}, {780, 25, -1}, {780, 26, 0},  {780, 27, 3}, {780, 31, 1},
                        {780, 50, 1},  {780, 119, 0}, {780, 300, 0}, {784, 0, 0},   {784, 15, 1}, {784, 36, -1},
                        {785, 39, 0},  {785, 40, 1},  {785, 44, 1},  {785, 50, 1},  {785, 80, 1}, {785, 83, 1},
                        {785, 101, 1}, {785, 104, 0}, {785, 124, 1}, {785, 169, 1}, {785, 900, 0}};
  for (const Case& c : cases) EXPECT_EQ(sequoia_curve_delta(c.routine, c.n), c.delta) << c.routine << " " << c.n;
  // Routine 785's ones make one whole circle.
  int32_t sum = 0;
  for (int32_t n = 0; n < 256; ++n) sum += sequoia_curve_delta(785, n);
  EXPECT_EQ(sum, 32);
  struct Pair {
    int32_t routine, n;
    uint8_t steps, dir;
  };
  const Pair pairs[] = {{783, 0, 32, 4},   {783, 1, 1, 5},   {783, 16, 20, 20}, {783, 29, 1, 1},
                        {783, 40, 255, 1}, {787, 0, 32, 28}, {787, 16, 20, 12}, {787, 40, 255, 31}};
  for (const Pair& p : pairs) {
    uint8_t steps = 0, dir = 0;
    sequoia_curve_pair(p.routine, p.n, &steps, &dir);
    EXPECT_EQ(steps, p.steps) << p.routine << " " << p.n;
    EXPECT_EQ(dir, p.dir) << p.routine << " " << p.n;
  }
}

}  // namespace
