/*
 * Runs the match of a player against the other side as a stepped task, from the character select
 * through the fights to a retry or back to the title. TaskStep counts the frame, latches the pads
 * and goes by step0 to the set-up or by step1 to the current stage, which moves on by writing
 * these counters in flow_state. The fights borrow the one-player game's round steps, and those
 * advance the same counters, so the numbers used here have to fit theirs.
 */
#include "titles/damson/flow/mode3_task.h"
#include "titles/damson/flow/title_flow.h"

#include <algorithm>
#include <iterator>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/practice.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/versus_select.h"
#include "titles/damson/flow/versus_task.h"
#include "titles/damson/screens/round_screens.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/demo/message_window.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

Mode3State mode3;

namespace {

constexpr uint16_t kStartButton = 0x0800, kConfirmButton = 0x0040;
constexpr uint16_t kRight = 0x2000, kLeft = 0x8000;
constexpr int32_t kCursorSound = 33, kConfirmSound = 34;
constexpr uint8_t kMenuPalette = 46, kCursorPalette = 14, kDimPalette = 47;
constexpr int32_t kMenuSlot = 300, kQuestionSlot = 300, kFarewellSlot = 300;
constexpr int32_t kChosenFrames = 60, kFarewellFrames = 150, kFarewellMusic = 19;
constexpr int32_t kMenuRows = 5, kPlaybackRow = 2;

FlowState& F() { return flow_state; }

const char* const kMenuTexts[4] = {"CONTINUE", "RECORD", "PLAY BACK", "CHARACTER SELECT"};
const char* const kOptionTexts[3] = {"STAND", "CROUCH", "JUMP"};

// The menu's own 16 colours (palette 14), a light ramp; what they cover is
// kept and put back when the menu closes.
uint16_t g_kept_colours[16];
uint16_t* MenuColours() { return palettes.source.bank(6) + 16 * kCursorPalette; }
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }

PlayerWork& Player() { return player_works[mode3_player_side()]; }

// Frames of the text layer alone.
void TextFrames(int32_t n) {
  // The task is held here, so TaskStep latches no pads meanwhile: a press let go before the last
  // frame is never seen.
  for (int32_t i = 0; i < n; ++i) {
    text_layer_draw();
    gtask_wait(1);
  }
}

// ---- Steps ------------------------------------------------------------------------------------

void Mode3Init() {
  FlowState& f = F();
  std::fill(std::begin(stage_state.stage_list), std::end(stage_state.stage_list), int16_t(0));
  std::fill(std::begin(stage_state.stage_list2), std::end(stage_state.stage_list2), int16_t(0));
  ++f.step0;
  // With nobody playing yet joins starts at 1; mode3_select_take puts it back to 0, without which
  // RoundOver does not send a lost match to the message screen.
  game_state.joins = game_state.sides_playing == 0 ? 1 : 0;
  f.step5 = 0;
  snd_stop_all();
  bg_view.layer_order = 0x0312;
  obj_world_reset();
  round_players_init();
  draw_buffers_init();
  gtask_wait(1);
}

void Mode3Select() {
  FlowState& f = F();
  if (settings_byte_c()) {
    demo_step_run();
  } else {
    // Once per select: Mode3Init, and MenuChosen when the select is picked again, leave step5 at
    // 0.
    if (f.step5 == 0) {
      f.step5 = 1;
      snd_stop_all();
      screen_blank_wait();
      load_data_file(1);
      scr_set_y_offset(0);
    }
    demo_step_run_c();
  }
  if (game_state.select_done != 0) mode3_select_take();
}

}  // namespace

void mode3_select_take() {
  FlowState& f = F();
  stage_state.finale_fight = 0;
  game_state.final_stage = 0;
  // Read before both human bytes are set to 1 below; after that side 0's byte no longer tells
  // which side the player holds.
  mode3.human_side_flag = player_works[0].human;
  game_state.practice_side = mode3.human_side_flag;
  game_state.joins = 0;
  if (game_settings.game_mode == 3) {
    player_works[0].human = player_works[1].human = 1;
    mode3.training_option_restore = 0;
  }
  stage_data_select();
  ++f.step1;
  f.step2 = f.step3 = 0;
  practice_record_empty();
  game_state.practice_option = 0;
  scr_set_y_offset(-8);
}

namespace {

// ---- The training menu ------------------------------------------------------------------------

void MenuDraw() {
  const Mode3State& m = mode3;
  text_sprites_clear();
  int32_t slot = kMenuSlot;
  for (int row = 0; row < 4; ++row) {
    uint8_t pal = m.menu_row == row ? kCursorPalette : kMenuPalette;
    if (row == kPlaybackRow && m.recording_exists == 0) pal = kDimPalette;
    slot = text_line_write(slot, 96, 70 + 20 * row, pal, kMenuTexts[row]);
  }
  for (int k = 0; k < 3; ++k) {
    const bool chosen = game_state.dummy_action == k;
    // With dummy_action 1 and the cursor on row 0, CROUCH at x 40 + 104 = 144 gets palette 46 and
    // the other two 47; it takes the cursor's palette only on row 4.
    const uint8_t pal = chosen ? (m.menu_row == 4 ? kCursorPalette : kMenuPalette) : kDimPalette;
    slot = text_line_write(slot, 40 + 104 * k, 170, pal, kOptionTexts[k]);
  }
}

void MenuOpen() {
  FlowState& f = F();
  Mode3State& m = mode3;
  text_sprites_clear();
  for (int i = 0; i < 3; ++i) {
    text_layer_draw();
    gtask_wait(1);
  }
  disp_enable(1);
  // Mask and order are kept before they are overwritten; MenuApply puts them back once the stage
  // is loaded again.
  m.kept_layer_mask = game_state.layer_mask;
  m.kept_layer_order = bg_view.layer_order;
  game_state.layer_mask = 12;
  bg_view.layer_order = 0x3210;
  m.menu_row = 0;
  m.recording_exists = practice.record[0] != kPracticeEnd ? 1 : 0;
  versus_text_palettes();
  uint16_t* colours = MenuColours();
  std::copy(colours, colours + 16, g_kept_colours);
  // Entry 0 is left alone. At i = 15 the ramp reaches 25, 29 and 31, and 31 is the most a 5-bit
  // channel holds, so a higher base would run over.
  for (int i = 1; i < 16; ++i) colours[i] = Rgb(10 + i, 14 + i, 16 + i);
  std::copy(colours, colours + 16, palettes.reference.bank(6) + 16 * kCursorPalette);
  // Comes before MenuDraw, so that the menu shows the stance the player chose and not the one a
  // playback brought in.
  training_option_restore_take();
  MenuDraw();
  pal_banks_commit();
  pal_black_screen_default();
  ++f.step3;
}

// Ends the menu. The colours go back first, for both ways out: row 3 returns to the select by
// zeroing step1 to step5, and another row is taken by training_menu_take and finished by MenuApply
// after the fade.
void MenuChosen() {
  FlowState& f = F();
  Mode3State& m = mode3;
  std::copy(std::begin(g_kept_colours), std::end(g_kept_colours), MenuColours());
  m.menu_caller = player_works[0].pad_pressed & (kStartButton | kConfirmButton) ? 1 : 2;
  snd_request_fwd(nullptr, kConfirmSound, mode3_player_side());
  TextFrames(kChosenFrames);
  if (m.menu_row == 3) {
    // mode3_select_take made the dummy's side human; left so, the new select would begin with both
    // sides marked human.
    player_works[mode3_player_side() ^ 1].human = 0;
    f.step1 = f.step2 = f.step3 = f.step4 = f.step5 = 0;
    pal_fade_out_default();
    text_sprites_clear();
    return;
  }
  training_menu_take(m.menu_row);
  obj_world_reset();
  ++f.step3;
  pal_fade_out_default();
}

void MenuInput() {
  Mode3State& m = mode3;
  const uint16_t w = Player().pad_pressed;
  if (w & (kStartButton | kConfirmButton)) {
    MenuChosen();
    return;
  }
  bool changed = false;
  // Up is 0x1000, tested as 0x10 after the shift, and wins over down when both are pressed in one
  // frame.
  const int32_t move = (w >> 8 & 0x10) ? -1 : (w & 0x4000) ? 1 : 0;
  if (move != 0) {
    m.menu_row = training_menu_row_step(m.menu_row, move, m.recording_exists != 0);
    changed = true;
  }
  if (m.menu_row == 4) {
    // An exact match, so right or left counts only as the sole press of the frame. The stance
    // wraps within 0 to 2: right from 2 gives 0, left from 0 gives 2.
    if (w == kRight) game_state.dummy_action = uint8_t(game_state.dummy_action >= 2 ? 0 : game_state.dummy_action + 1), changed = true;
    else if (w == kLeft) game_state.dummy_action = uint8_t(game_state.dummy_action == 0 ? 2 : game_state.dummy_action - 1), changed = true;
  }
  if (changed) {
    MenuDraw();
    snd_request_fwd(nullptr, kCursorSound, mode3_player_side());
  }
}

void MenuApply() {
  FlowState& f = F();
  // Comes back each frame until the fade begun by MenuChosen has ended, so the loading below stays
  // unseen.
  if (game_state.fade_busy != 0) return;
  screen_blank_wait();
  stage_load(stage_state.stage);
  game_state.layer_mask = 0;
  bg_layers_setup_stage();
  bg_images_upload(stage_data_buffer());
  ++f.step2;
  f.step3 = 0;
  round_sides_init();
  game_state.layer_mask = mode3.kept_layer_mask;
  bg_view.layer_order = mode3.kept_layer_order;
}

void TrainingMenu() {
  FlowState& f = F();
  if (game_settings.game_mode == 2) {
    ++f.step2;
    return;
  }
  switch (f.step3) {
    case 0: MenuOpen(); break;
    case 1: MenuInput(); break;
    default: MenuApply(); break;
  }
  text_layer_draw();
}

// ---- The fights -------------------------------------------------------------------------------

void RoundOver() {
  FlowState& f = F();
  // Back to the round's set-up; with step3 at 0 the training menu opens from its first step again.
  if (round_state.round_result == 255) {
    f.step2 = 0;
    f.step3 = 0;
    return;
  }
  // The player lost. A timer5 of 0 makes Lost run its once-part, and this frame's effects and
  // layers are still run because the new step starts only on the next one.
  if (stage_state.last_winner_side != mode3_player_side() && game_state.joins == 0) {
    f.step1 = 2;
    f.step2 = f.step3 = 0;
    f.timer5 = 0;
    stage_state.ending_due = 1;
    game_state.ending_flag = 0;
    stage_state.ending_char = player_works[stage_state.last_winner_side & 1].character;
    eff_run_all();
    screen_layers_emit();
    return;
  }
  if (settings_byte_c()) flow_substep_run_b();
  else flow_substep_run();
  // step2 is 10 on the way in, so a 0 was written by the sub-step call; the flow then goes to the
  // retry question.
  if (f.step2 == 0) {
    f.step1 = 3;
    f.step2 = f.step3 = f.step4 = 0;
  }
}

// Steps 1 to 3 and 10 are this mode's own. The training menu takes an extra number, so the shared
// rows after it lie one lower: step2 6 runs row 5, fight_step, whose own increment to 7 then leads
// to row 6.
void Fight() {
  FlowState& f = F();
  // The side the player does not play takes no pad.
  const int32_t other = mode3_player_side() ^ 1;
  PlayerWork& o = player_works[other];
  o.pad_held_rel = o.pad_prev_rel = o.pad_held = o.pad_prev = o.pad_pressed = o.pad_released = 0;
  // The raw pad is cleared too, since fight_step may latch again within the same frame for a
  // second game step and would refill the words cleared above.
  pad_states[other] = PadState{};
  switch (f.step2) {
    case 1: versus_round_reset(); break;
    case 2: versus_round_start(); break;
    case 3: TrainingMenu(); break;
    case 10: RoundOver(); break;
    default: round_flow_row(f.step2 == 0 ? 0 : std::min<int>(f.step2 - 1, 8)); break;
  }
}

void Lost() {
  FlowState& f = F();
  // timer5 marks the once-part done: flow_step (step2) is the message
  // screen's own.
  if (f.timer5 == 0) {
    pal_fade_out(3);
    // Waits inside the step and draws the picture itself, as TaskStep does not come round
    // meanwhile. The data file is loaded only when the fade is over.
    do {
      eff_run_all();
      stage_frame();
      obj16_run();
      screen_layers_emit();
      gtask_wait(1);
    } while (game_state.fade_busy != 0);
    game_state.freeze = 0;
    game_state.fast_forward = 0;
    f.step2 = 0;
    load_data_file(5);
    f.timer5 = 1;
  }
  msg_screen_step();
}

// ---- Retry and exit ---------------------------------------------------------------------------

void RetryDraw() {
  text_sprites_clear();
  int32_t slot = text_line_write(kQuestionSlot, 150, 90, kMenuPalette, "RETRY?");
  slot = text_line_write(slot, 96, 130, mode3.retry_answer == 0 ? kMenuPalette : kDimPalette, "YES");
  text_line_write(slot, 216, 130, mode3.retry_answer == 1 ? kMenuPalette : kDimPalette, "NO");
}

void RetrySetup() {
  FlowState& f = F();
  stage_state.game_over_phase = 1;
  game_state.ending_scene = 0;
  ++f.step2;
  xa_stop();
  obj_world_reset();
  bg_layers_reset(0);
  mode3.retry_answer = 0;
  versus_text_palettes();
  pal_banks_commit();
  RetryDraw();
  pal_black_screen_default();
}

void RetryInput() {
  FlowState& f = F();
  const uint16_t w = Player().pad_pressed;
  if (w & (kStartButton | kConfirmButton)) {
    ++f.step2;
    snd_request_fwd(nullptr, kConfirmSound, mode3_player_side());
    TextFrames(kChosenFrames);
    return;
  }
  uint8_t& a = mode3.retry_answer;
  if (((w & kRight) && a == 0) || ((w & kLeft) && a == 1)) {
    a ^= 1;
    RetryDraw();
    snd_request_fwd(nullptr, kCursorSound, mode3_player_side());
  }
}

void RetryEnd() {
  FlowState& f = F();
  // NO raises step1 from 3 to 4, Exit. YES zeroes step0 too, so the next TaskStep runs Mode3Init
  // and the select follows, with only the player's side human.
  if (mode3.retry_answer == 1) {
    ++f.step1;
    f.step2 = f.step3 = f.step4 = f.step5 = 0;
    return;
  }
  pal_fade_out_default();
  while (game_state.fade_busy != 0) {
    screen_layers_emit();
    gtask_wait(1);
  }
  const int32_t side = mode3_player_side();
  player_works[side].human = 1;
  player_works[side ^ 1].human = 0;
  f.step0 = f.step1 = f.step2 = f.step3 = 0;
  text_sprites_clear();
}

void Retry() {
  switch (F().step2) {
    case 0: RetrySetup(); break;
    case 1: RetryInput(); break;
    default: RetryEnd(); break;
  }
  text_layer_draw();
}

void Exit() {
  FlowState& f = F();
  switch (f.step2) {
    case 0:
      ++f.step2;
      stage_state.game_over_phase = 1;
      game_state.layer_mask = 12;
      text_sprites_clear();
      break;
    case 1:
      ++f.step2;
      break;
    case 2:
      ++f.step2;
      f.timer0 = kFarewellFrames;
      text_line_write(kFarewellSlot, 108, 128, kMenuPalette, "SEE YOU AGAIN");
      bgm_request(kFarewellMusic);
      break;
    default:
      // The step before set timer0 to 150, so the 150th call here ends the farewell; entered with
      // 0, the 16-bit count would wrap to 65535.
      if (--f.timer0 == 0) {
        game_state.ending_flag = 0;
        f = FlowState{};
        game_state.ending_scene = 0;
        pal_fade_out_default();
        obj_world_reset();
        gtask_kill(2);
        version_tables_reload();
        // The title flow takes the task again.
        gtask_restart(title_flow_task);
      }
      break;
  }
  text_layer_draw();
}

void Mode3Main() {
  using Step = void (*)();
  constexpr Step kMain[5] = {Mode3Select, Fight, Lost, Retry, Exit};
  kMain[std::min<int>(F().step1, 4)]();
}

void TaskStep() {
  ++F().frame_count;
  input_latch_both();
  input_facing_adjust();
  if (F().step0 == 0) Mode3Init();
  else Mode3Main();
}

}  // namespace

void training_menu_take(uint8_t row) {
  switch (row) {
    case 1:
      game_state.practice_option = 1;
      practice_record_begin();
      break;
    case 2: {
      // Taken before practice_replay_begin, which brings in the recording's own stance. It is kept
      // plus one so that 0 can mean nothing kept: stance 2 is stored as 3.
      const uint8_t before = game_state.dummy_action;
      game_state.practice_option = 2;
      practice_replay_begin();
      mode3.training_option_restore = uint8_t(before + 1);
      break;
    }
    default:
      game_state.practice_option = 0;
      break;
  }
}

void training_option_restore_take() {
  if (mode3.training_option_restore == 0) return;
  game_state.dummy_action = uint8_t(mode3.training_option_restore - 1);
  mode3.training_option_restore = 0;
}

int32_t mode3_player_side() { return mode3.human_side_flag != 0 ? 0 : 1; }

uint8_t training_menu_row_step(uint8_t row, int32_t step, bool recording) {
  int r = row;
  // Wraps before it tests the playback row. With no recording, down from row 1 gives 2, which is
  // passed, then 3; up from row 0 gives -1, which wraps to 4. The step must not be 0, or row 2
  // would never be left.
  do {
    r += step;
    if (r < 0) r = kMenuRows - 1;
    if (r >= kMenuRows) r = 0;
  } while (r == kPlaybackRow && !recording);
  return uint8_t(r);
}

void mode3_task_step() { TaskStep(); }

void mode3_task() { mode_task_loop(TaskStep); }
