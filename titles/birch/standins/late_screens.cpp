// Stand-in for the screens of BIRCH III: the test-mode task ends; the
// ending holds a picture, then the game over.
#include "titles/birch/birch.h"

using namespace birch;

void birch_test_task() { birch_task_exit(); }

// The ending: its last stage's picture held a while, then the game over,
// which goes straight to the attract after a cleared game.
void birch_ending_dispatch() {
  const uint32_t a5 = BirchA5();
  const uint32_t timer = rd16(a5 + kFlowTimer);
  if (timer == 0) {
    birch_print_big(19);
    birch_sound(240);
  }
  wr16(a5 + kFlowTimer, timer + 1);
  if (timer + 1 < 240) return;
  birch_create(6, birch_game_over_task);
  birch_kill(3);
  birch_task_exit();
}
