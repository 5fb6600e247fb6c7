// Stand-in until LARCH II (the game flow, the stage, the ship, the title
// hooks): the boot task runs an attract of ours on LARCH I's routines (the
// title logo, score lines and ranking, the blinking start prompt, a tour of
// the ten stage pictures at their introduction positions with their music);
// START posts the start confirmation, whose new game runs a stand-in play
// (stage 1 scrolling under the rider, steered by the pad, for a fixed time)
// that ends the game and asks for a new cycle, so that the next cycle's
// OnGameRestart shows the end-of-game screens. The ship's loss ends the
// game; the stage clear ends its task.
#include "titles/larch/standins/larch_two.h"

#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "titles/larch/core/work.h"
#include "titles/larch/flow/flow.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/input.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/tasks/scheduler.h"
#include "titles/larch/text/text.h"

const uint8_t kLarchTourMusic[10] = {72, 73, 74, 75, 76, 77, 81, 86, 92, 95};

namespace {

LarchWork& W() { return larch_work; }

void GameStartTask();

// ---- The attract --------------------------------------------------------------------

void DrawRanking() {
  for (int32_t e = 0; e < kRankingEntries; ++e) {
    const LarchPlace& at = kLarchRankingPlaces[e];
    // The rank's number before the score.
    for (int32_t l = 0; l < 3; ++l) larch_text_put(at.x[l], at.y[l] - 3, 1 + e, 2, l);
    larch_draw_digits(W().ranking[e] + 1, at, 0);
    LarchPlace name = at;
    for (int16_t& y : name.y) y = int16_t(y + 10);
    larch_draw_name(W().ranking[e] + kScoreDigits, name);
  }
}

void EraseTitle() {
  for (const LarchText& t : kLarchTexts.title) larch_erase_text(t);
  larch_erase_text(kLarchTexts.notice);
  for (int32_t line = 6; line <= 26; ++line) {
    for (int32_t y = 0; y < 32; ++y) larch_text_put_all(line, y, kLarchBlankCode, 0);
  }
}

void StartWatchTask() {
  for (;;) {
    larch_port.tick_enabled = 1;
    larch_random_step();
    co_task_wait(1);
    if (W().in_play != 0) continue;
    if (StartModeRequest != -1) {
      co_task_start(0, GameStartTask);
      // At least one frame, so that the game's task is in play before the
      // request is looked at again.
      do {
        co_task_wait(1);
      } while ((W().start_buttons & 3) != 3);
      continue;
    }
    if ((larch_pad_records[0].buttons | larch_pad_records[1].buttons) & 0x1000) {
      if (larch_flags.restart_pending != 0) {
        larch_port.run_state = 4;
      } else {
        PostScreenRequestByMenuCode(0);
      }
    }
  }
}

void AttractLoop() {
  LarchWork& w = W();
  w.in_play = 0;
  larch_flags.game_running = 0;
  if (larch_port.restart_flag != 0) {
    larch_port.restart_flag = 0;
  } else {
    screen_fade(-8);
    OnGameRestart();
    SetMenuBlock(0, -1);
  }
  larch_load_stage_bank(1);
  larch_set_display_mode(larch_port.start_mode);
  larch_port.tick_enabled = 1;
  larch_clear_screen();
  larch_draw_score_lines();
  w.scroll_pos = 0x1A00;
  co_task_wait(1);
  screen_fade(8);
  for (;;) {
    w.attract_cycle = uint8_t(w.attract_cycle + 1);
    larch_flags.restart_pending = 0;
    w.in_play = 0;
    w.scroll_pos = 0x1A00;
    larch_flags.tour_showing = 0;
    larch_flags.ending_showing = 0;
    larch_draw_title_logo();
    for (const LarchText& t : kLarchTexts.title) larch_draw_text(t);
    DrawRanking();
    larch_draw_text(kLarchTexts.notice);
    larch_wait_seconds(5);
    EraseTitle();
    larch_clear_objects();
    larch_new_game_reset();
    larch_clear_live_counts();
    co_task_start(1, larch_blink_task);
    larch_flags.restart_pending = 1;
    // The tour of the stage pictures, each with its stage's title and music.
    larch_flags.tour_showing = 1;
    for (int32_t k = 1; k <= 10; ++k) {
      w.scroll_pos = uint16_t(0x0038 + 0x100 * k);
      larch_sound_play(16);
      larch_sound_play(kLarchTourMusic[k - 1]);
      larch_draw_text(kLarchTexts.stages[k - 1]);
      co_task_wait(kLarchTourFrames);
      larch_erase_text(kLarchTexts.stages[k - 1]);
    }
    larch_flags.tour_showing = 0;
    larch_sound_play(254);
    co_task_kill(1);
    larch_erase_text(kLarchTexts.prompts[0]);
    larch_erase_text(kLarchTexts.prompts[1]);
  }
}

// ---- The stand-in play ----------------------------------------------------------------

// The rider: records 16, 17 (upper) and 90, 91 (lower), the pattern of the
// pose and the step of the gallop.
void PlaceRider(uint8_t x, uint8_t y, int32_t step) {
  static constexpr int32_t kRecords[4] = {16, 17, 90, 91};
  for (int32_t k = 0; k < 4; ++k) {
    LarchObject& o = W().objects[kRecords[k]];
    o.pattern = uint8_t(2 + (k & 1) + 8 * (k >> 1) + 16 * (step & 1));
    o.attr = 0;
    o.x = uint8_t(x + 16 * (k & 1));
    o.y = uint8_t(y - 16 * (k >> 1));
    o.state = kStateActive;
  }
}

void GameStartTask() {
  LarchWork& w = W();
  larch_port.run_state = 2;
  larch_set_display_mode(larch_port.start_mode);
  co_task_wait(1);
  larch_sound_play(63);
  larch_port.tick_enabled = 1;
  for (int32_t slot = 1; slot <= 4; ++slot) co_task_kill(slot);
  larch_clear_screen();
  larch_draw_score_lines();
  larch_new_game_reset();
  larch_clear_live_counts();
  w.in_play = 128;
  larch_draw_top_score(0);
  StartModeRequest = -1;
  SetMenuBlock(0, 0);
  larch_port.play_mode = 1;
  w.play_count = uint8_t(w.play_count + 1);
  larch_flags.game_running = 1;
  w.player.lives = w.start_lives = 3;
  w.player.stage = 1;
  larch_draw_status_icons();
  larch_load_stage_bank(1);
  w.scroll_pos = 0x0F00;
  larch_sound_play(66);
  uint8_t x = 112, y = 40;
  PlaceRider(x, y, 0);
  screen_fade(8);
  static constexpr uint8_t kTen[8] = {0, 0, 0, 0, 0, 0, 1, 0};
  for (int32_t frame = 0; frame < kLarchStandInPlayFrames; ++frame) {
    larch_port.tick_enabled = 1;
    if (frame % 60 == 59) {
      // Ten points a second ridden.
      larch_bcd_add8(w.scores[0] + 7, kTen + 7);
      larch_draw_p1_score();
    }
    const uint8_t held = uint8_t(~w.controls_p1);
    if ((held & 1) && x < 196) ++x;
    if ((held & 2) && x > 12) --x;
    if ((held & 8) && y < 184) ++y;
    if ((held & 4) && y > 40) --y;
    if (frame & 1) w.scroll_pos = uint16_t(w.scroll_pos + 1);
    PlaceRider(x, y, frame / 8);
    co_task_wait(1);
  }
  larch_sound_silence();
  RecordPlayerScore(0);
  screen_fade(-8);
  SetGameEndedFlag();
  larch_port.run_state = 4;
  for (;;) co_task_wait(1);
}

}  // namespace

void larch_boot_task() {
  LarchWork& w = W();
  larch_port.tick_enabled = 1;
  larch_screen_reset();
  w.scroll_pos = 0x0F00;
  co_task_wait(3);
  OnGameRestart();
  SetMenuBlock(0, -1);
  larch_port_reset(-1);
  co_task_start(5, StartWatchTask);
  larch_port.run_state = 0;
  w.in_play = 0;
  w.attract_cycle = 1;
  w.text_quiet = 0;
  AttractLoop();
}

// ---- The ship's loss and the stage clear ------------------------------------------------------

void larch_ship_lost() {
  SetGameEndedFlag();
  larch_port.run_state = 4;
  for (;;) co_task_wait(1);
}

void larch_stage_clear_task() {
  larch_port.tick_enabled = 1;
  co_task_end();
}
