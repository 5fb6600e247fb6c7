// Task 0's first routine, the boot, and task 4, the credit task: coins and
// start presses into credits and game starts, the credit screen and its
// time-out.
#include <cstring>

#include "shell/menus/ingame_menu.h"
#include "shell/system/debug_print.h"
#include "titles/sequoia/data/front_texts.h"
#include "titles/sequoia/flow/attract.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/play/play_start.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

constexpr uint8_t kOutBoot = 0x20, kOutAttract = 0x80, kOutPlain = 0xC0;
constexpr int32_t kCreditTask = 4, kWarningTask = 7, kFlowTask = 0, kBlinkTask = 3;
constexpr uint8_t kMaxCredits = 9;
constexpr int32_t kCreditTimeout = 1800;
// Every step is odd, so each byte of sequoia_rand_bytes passes through all 256 values before it
// repeats.
constexpr uint8_t kRandSteps[8] = {1, 3, 5, 7, 11, 13, 17, 19};

// The start choice of the start bits: 1 player 1, 2 player 2, 3 wireless;
// 0 none.
int32_t StartChoice() {
  // The bits are active low: a cleared bit is a press. When several are clear at once, player 1
  // wins over player 2, and both over wireless.
  if ((sequoia_start_bits & kStartP1) == 0) return 1;
  if ((sequoia_start_bits & kStartP2) == 0) return 2;
  if ((sequoia_start_bits & kStartNet) == 0) return 3;
  return 0;
}

}  // namespace

// A newly cleared coin bit counts one credit (at most 9); the latch holds
// until the bit reads set again.
void sequoia_coin_slot_step() {
  if ((sequoia_start_bits & kStartCoin) != 0) {
    sequoia_credit_latch = 0;
    return;
  }
  if (sequoia_credit_latch != 0) return;
  sequoia_credit_latch = 1;
  // At 9 credits a further coin adds nothing, but it still sets the latch and clears the warning
  // state.
  if (sequoia_credits < kMaxCredits) ++sequoia_credits;
  sequoia_warning_state = 0;
}

namespace {

void EnterCreditScreen() {
  // Has to come before sequoia_demo_running is cleared below, or a running demo would not be
  // reset.
  if (sequoia_demo_running != 0) sequoia_game_reset();
  DebugPrint("sequoia: credit screen\n");
  SetMenuBlock(0, 0);
  std::memset(sequoia_vibration, 0, sizeof sequoia_vibration);
  // The flow and blink tasks are killed before the text is cleared, so that neither can write over
  // the credit screen afterwards.
  sequoia_task_kill(kFlowTask);
  sequoia_task_kill(kBlinkTask);
  sequoia_stage_reset();
  sequoia_text_clear(sequoia_play_area_block);
  // 255 marks the credit screen as entered; CreditScreen tests it so that this setup runs once and
  // not on every frame.
  sequoia_playing = 255;
  sequoia_credit_wait_start();
  sequoia_demo_running = 0;
  sequoia_credit_timeout = kCreditTimeout;
}

void CreditScreen() {
  if (sequoia_playing != 255) EnterCreditScreen();
  for (int32_t i = 0; i < 3; ++i) sequoia_text_write(kSequoiaModule.logo_texts[i]);
  const int32_t choice = StartChoice();
  if (choice == 0) {
    // The time-out counts down only in the credit wait with both pad words at 0. Any other pad
    // word or state reloads it, so it takes 1800 idle passes in a row to run out.
    if (sequoia_pause_state == 4 && sequoia_pad_words[0] == 0 && sequoia_pad_words[1] == 0) {
      if (--sequoia_credit_timeout <= 0) {
        // With no credits left the credit task stops calling this screen, and the attract chain
        // started below takes over task 0.
        sequoia_credits = 0;
        sequoia_menu_count = 0;
        sequoia_stage_select_latch = 0;
        sequoia_task_start(kFlowTask, sequoia_attract_init);
      }
    } else {
      sequoia_credit_timeout = kCreditTimeout;
    }
    return;
  }
  sequoia_net_game = 0;
  // Choices 1, 2 and 3 become start sets 0, 1 and 2; only the last also sets sequoia_net_game.
  sequoia_start_set = uint8_t(choice - 1);
  if (choice == 3) sequoia_net_game = 1;
  sequoia_text_clear(sequoia_play_area_block);
  sequoia_task_start(kFlowTask, sequoia_play_start);
}

}  // namespace

void sequoia_boot_task() {
  sequoia_ctrl_reset();
  sequoia_ctrl_flags_set(kOutBoot);
  // Keeps the boot flag set for six frames before it is swapped for the running flags.
  sequoia_task_sleep(6);
  sequoia_ctrl_flags_clear(kOutBoot);
  sequoia_ctrl_flags_set((sequoia_game_options & 0x20) != 0 ? kOutAttract : kOutPlain);
  sequoia_layer_enable_set(kLayersAll);
  if (kSequoiaModule.boot_writes_status_texts) {
    for (const uint8_t* t : sequoia_status_texts) sequoia_text_write(t);
  }
  sequoia_status_redraw();
  sequoia_difficulty_load();
  sequoia_task_start(kCreditTask, sequoia_credit_task);
  sequoia_task_start(kWarningTask, sequoia_warning_task);
  // Ends the boot by turning this task into the attract chain, so the credit and warning tasks
  // have to be started before it.
  sequoia_task_chain(sequoia_attract_init);
}

void sequoia_credit_task() {
  for (;;) {
    sequoia_coin_slot_step();
    sequoia_stage_select_latch_check();
    // Coins are counted above even during a game, but the screen waits until sequoia_playing is no
    // longer 1. sequoia_credit_logic holds it back as well while sequoia_layers_on sets up the
    // display, so a coin counted then brings up the screen later.
    if (sequoia_playing != 1 && sequoia_credits > 0 && sequoia_credit_logic != 0) CreditScreen();
    for (int32_t i = 0; i < 8; ++i) sequoia_rand_bytes[i] = uint8_t(sequoia_rand_bytes[i] + kRandSteps[i]);
    sequoia_task_sleep(1);
  }
}
