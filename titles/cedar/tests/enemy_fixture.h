// The fixture the enemy families' tests share: the core reset with the
// hero's record as player 1's in a game, the two pools' takes handed out in
// order (or refused while a pool is marked empty), the score codes added in
// order, and the unlockable that doubles scores under the test's control.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/tests/fake_neighbours.h"

namespace cedartest {

inline bool g_unlocked = false;
inline bool Unlocked(int32_t kind) { return kind == 0 && g_unlocked; }

class EnemyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::Reset();
    g_unlocked = false;
    cedar_enemy::UnlockableOn = Unlocked;
    wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
    wr8(cedar_wram(kWrInGame), 1);
    next_[0] = next_[1] = 0;
    empty_[0] = empty_[1] = false;
    scores_.clear();
    coretest::Hook("cedar_obj_alloc_a", [this] { Take(kPoolA); });
    coretest::Hook("cedar_obj_alloc_b", [this] { Take(kPoolB); });
    coretest::Hook("cedar_score_add", [this] { scores_.push_back(uint16_t(cedar_cpu.d0)); });
  }
  void Take(int pool) {
    const int p = pool == kPoolA ? 0 : 1;
    if (empty_[p]) {
      set_w(cedar_cpu.d0, 0);
      return;
    }
    cedar_cpu.a0 = cedar_pool_object(pool, next_[p]++);
    wr8(cedar_cpu.a0 + kObjPool, uint8_t('A' + pool));
    set_w(cedar_cpu.d0, 1);
  }
  static void Rank(int16_t r) { wr16(cedar_game_record(kGrRank), uint16_t(r)); }
  static int16_t S16(uint32_t at) { return int16_t(rd16(at)); }

  int next_[2];
  bool empty_[2] = {false, false};
  std::vector<uint16_t> scores_;
};

}  // namespace cedartest
