// The enemies' tests' common ground: a fresh game with room for enemy
// shots, player 1 playing at (128, 40) and player 2 absent; stage events
// fired by id, and the live enemy shots.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"

namespace seqtest {

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshPlay();
    sequoia_playing = 1;
    sequoia_pool_limit = 16;
    sequoia_shot_limit = 16;
    sequoia_shot_block = 0;
    sequoia_shot_set = 0;
    Player(0, 128, 40);
    sequoia_player(1).state = kPlayerAbsent;
  }
  static SequoiaObject& R(int32_t i) { return *sequoia_obj_record(i); }
  static void Player(int32_t n, uint8_t x, uint8_t y) {
    SequoiaPlayer& p = sequoia_player(n);
    p.state = kPlayerPlaying, p.x = x, p.y = y;
  }
  // The stage event's spawn; the record it left current.
  static SequoiaObject& Fire(int32_t event) {
    sequoia_event_id = event;
    sequoia_program_tables.stage_events[event]();
    return *sequoia_cur_obj;
  }
  static std::vector<SequoiaObject*> Shots() {
    std::vector<SequoiaObject*> v;
    for (int32_t i = kEnemyShots; i < kEnemyShots + 16; ++i)
      if (R(i).kind != kKindFree) v.push_back(&R(i));
    return v;
  }
  static int32_t ShotsLive() { return int32_t(Shots().size()); }
  static void ClearShots() {
    for (SequoiaObject* s : Shots()) s->kind = kKindFree;
  }
};

}  // namespace seqtest
