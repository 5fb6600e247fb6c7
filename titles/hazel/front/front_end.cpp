/*
 * Runs the logo as a kernel task: it sets up the display, draws the logo while a fade holds its
 * task slot, then creates the title and coin tasks and ends itself. The steps share their progress
 * through the flags in hazel_front.
 */
#include "titles/hazel/front/front_end.h"

#include "shell/save/save_flow.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

namespace {

constexpr int32_t kFadeSlot = 13;
constexpr uint16_t kLogoFade = 30, kFadeIn = 32;
constexpr int32_t kLogoLayer = 1;

bool Fading() { return hazel_tasks.slots[kFadeSlot].state != kHazelTaskFree; }

}  // namespace

void hazel_logo_task() {
  HazelFrontState& f = hazel_front;
  hazel_music_stop_queued();
  f.draw_enable = 0;
  f.front_busy = 1;
  f.at_title = 1;
  f.screen_dark = 1;
  hazel_task_wait(4);
  hazel_display_setup(320, 240);
  OnGameRestart();
  if (f.skip_logo != 0 || f.locked_mode != 0) {
    // The flag serves one pass: with it cleared, a later cycle shows the logo again unless
    // locked_mode is set.
    f.skip_logo = 0;
  } else {
    f.screen_dark = 0;
    hazel_fade_start(hazel_fade_out_from_task, kLogoFade);
    do {
      hazel_prim_sprite(kHazelLogoQuads[0], kLogoLayer);
      hazel_prim_sprite(kHazelLogoQuads[1], kLogoLayer);
      hazel_quit_after_fade(kHazelLogoQuads, 2);
      hazel_task_wait(1);
    } while (Fading());
  }
  f.draw_enable = 1;
  hazel_task_wait(4);
  // The logo runs at 320 x 240 in every mode; mode 2 gets its own size only once the logo is over.
  if (hazel_live_options.display_mode == 2) hazel_display_setup(256, 240);
  hazel_task_wait(4);
  f.front_busy = 0;
  hazel_fade_start(hazel_fade_in_task, kFadeIn);
  hazel_task_create(hazel_play::kTitleSlot, hazel_title_task, 0);
  hazel_task_create(hazel_play::kCoinSlot, hazel_coin_task, 0);
  hazel_task_end();
}
