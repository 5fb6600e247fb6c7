// The attract flow of task 0 and its helpers.
#include "titles/sequoia/flow/attract.h"

#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "titles/sequoia/data/front_texts.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/render/draw_buffers.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

// Runs the idle screens as a chain of bodies in one task, where a body hands on to the next with
// sequoia_task_chain as its last statement. After the reset the title comes once; then the ranking
// and demo, the demo's end and the title scroll go round. The start prompt blinks in a task of its
// own, which the title scroll kills before it clears the screen. The ranking text and the scroll
// script run inside the caller's task, and the script sleeps there.
constexpr int32_t kBlinkTask = 3;

// The scroll-position script: {frames, layer B position}, then 255.
struct ScriptEntry {
  uint8_t frames;
  uint16_t position;
};
// The position rises by 0x100 an entry while the holds grow from 9 to 14 frames, so the scroll
// slows down; the eight holds add up to 87 frames. 255 ends the list and so can't serve as a hold.
constexpr ScriptEntry kScrollScript[9] = {{9, 0xE800},  {9, 0xE900},  {9, 0xEA00},  {10, 0xEB00}, {11, 0xEC00},
                                          {12, 0xED00}, {13, 0xEE00}, {14, 0xEF00}, {255, 0}};

}  // namespace

void sequoia_attract_init() {
  sequoia_text_clear(sequoia_play_area_block);
  sequoia_obj_area_clear();
  sequoia_stage_pos = sequoia_ground_pos = 0;
  sequoia_stage_timer = 0;
  sequoia_stage = 0;
  sequoia_side_x = 0;
  sequoia_playing = 0;
  sequoia_sound_code(0);
  sequoia_ending_flag = sequoia_ending_input = 0;
  sequoia_demo_running = 0;
  sequoia_task_chain(sequoia_attract_title);
}

namespace {

// The screen mode whose records the title's, the demo's and the ranking's
// texts take: the current one, or the same set in every mode where the
// module's record says so.
int32_t TextsLayout() { return kSequoiaModule.texts_one_layout ? 0 : sequoia_screen_mode(); }

}  // namespace

// There is no sleep here: these texts stay up together with the ranking lines during the 480
// frames that sequoia_attract_demo waits before its clear.
void sequoia_attract_title() {
  DebugPrint("sequoia: title\n");
  for (int32_t i = 0; i < 3; ++i) sequoia_text_write(kSequoiaModule.logo_texts[i]);
  sequoia_text_write(sequoia_notice_text(TextsLayout()));
  sequoia_task_chain(sequoia_attract_demo);
}

void sequoia_attract_demo() {
  sequoia_ending_flag = sequoia_ending_input = 0;
  sequoia_demo_running = 0;
  OnGameRestart();
  SetMenuBlock(0, -1);
  sequoia_layers_on();
  sequoia_ranking_text();
  sequoia_task_sleep(180);
  sequoia_task_sleep(300);
  sequoia_text_clear(sequoia_play_area_block);
  sequoia_task_start(kBlinkTask, sequoia_blink_task);
  sequoia_play_setup();
  sequoia_demo_running = 1;
  // The demo plays its own event list from its start, and its input script
  // from the first entry.
  sequoia_demo_lists_select();
  sequoia_demo_entry = -1;
  DebugPrint("sequoia: demo\n");
  sequoia_task_chain(sequoia_play_input);
}

void sequoia_attract_demo_end() {
  sequoia_stage_reset();
  sequoia_warning_state = 0;
  sequoia_sound_request(0);
  sequoia_task_chain(sequoia_attract_title_scroll);
}

void sequoia_attract_title_scroll() {
  DebugPrint("sequoia: title scroll\n");
  sequoia_text_write(sequoia_notice_text(TextsLayout()));
  sequoia_text_write(sequoia_game_over_text);
  sequoia_task_start(kBlinkTask, sequoia_blink_task);
  sequoia_event_list_step();
  // The cast wraps the sum at 256, so 200 becomes 63.
  sequoia_rand_bytes[0] = uint8_t(sequoia_rand_bytes[0] + 119);
  sequoia_task_sleep(120);
  sequoia_task_sleep(300);
  // The kill comes before the clear, as a blink still running would write the prompt again on the
  // emptied screen.
  sequoia_task_kill(kBlinkTask);
  sequoia_text_clear(sequoia_play_area_block);
  sequoia_task_chain(sequoia_attract_demo);
}

// The loop has no exit, so the prompt blinks (60 frames on, 30 off) until another task kills this
// one.
void sequoia_blink_task() {
  for (;;) {
    sequoia_text_write(sequoia_prompt_text);
    sequoia_task_sleep(60);
    sequoia_text_clear(sequoia_prompt_text);
    sequoia_task_sleep(30);
  }
}

// The ready word and the credit logic stay 0 while the display mode changes; they go back to 1
// after the layers are enabled again.
void sequoia_layers_on() {
  sequoia_credit_logic = 0;
  sequoia_layer_enable_clear(kLayersAll);
  sequoia_layers_ready = 0;
  sequoia_display_mode_set(0);
  sequoia_draw_enabled = 1;
  sequoia_layers_on_word = 1;
  sequoia_display_mode_set(sequoia_screen_mode() == 2 ? 2 : 1);
  sequoia_layer_enable_set(kLayersAll);
  sequoia_layers_ready = 1;
  sequoia_credit_logic = 1;
}

void sequoia_ranking_text() {
  DebugPrint("sequoia: ranking\n");
  const int32_t mode = TextsLayout();
  sequoia_text_write(sequoia_ranking_head(mode));
  // Lines lie two cells apart, counting down: 336, 334, 332, 330, 328 for the five ranks, or from
  // 335 in mode 2.
  const int32_t first = mode == 2 ? 335 : 336;
  for (int32_t i = 0; i < 5; ++i) {
    sequoia_text_write(sequoia_ranking_line(mode, i));
    sequoia_text_digits(sequoia_ranking + 16 * i, first - 2 * i);
  }
}

void sequoia_scroll_position_script(uint16_t ground, bool with_ground) {
  for (sequoia_scroll_script_pos = 0; kScrollScript[sequoia_scroll_script_pos].frames != 255;
       ++sequoia_scroll_script_pos) {
    const ScriptEntry& e = kScrollScript[sequoia_scroll_script_pos];
    for (sequoia_scroll_script_timer = e.frames; sequoia_scroll_script_timer > 0; --sequoia_scroll_script_timer) {
      // The position is written again before each one-frame sleep, so a change by another task
      // doesn't outlast the frame.
      sequoia_stage_pos = e.position;
      if (with_ground) sequoia_ground_pos = ground;
      sequoia_task_sleep(1);
    }
  }
}

void sequoia_event_list_step() { sequoia_scroll_position_script(0, false); }
