// Stand-in until SEQUOIA III (the attract and stage flow, the play task and
// the play start). The attract chain keeps its
// steps and timings and shows a caption where the demo plays: the two craft
// weave over the scrolling stage for kDemoFrames frames, then the demo
// ends as the stage code would end it. A started game runs the stage select,
// puts the starting craft on the deck and lets them fly with the control
// bytes over the scrolling stage; nothing attacks them. The energy warning's
// task ends at once.
#include "titles/sequoia/standins/play_program.h"

#include <cstring>

#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/data/front_texts.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/render/draw_buffers.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

constexpr int32_t kBlinkTask = 3;
constexpr int32_t kCaptionFrames = 120;

// The stage number of each stage position, and the maximum energy of each
// stage (the first byte of its record).
constexpr uint8_t kStageOrder[10] = {1, 2, 4, 5, 6, 8, 11, 13, 14, 15};
constexpr uint8_t kStageEnergy[18] = {64, 64, 72, 72, 72, 80, 80, 80, 88, 88, 88, 96, 96, 96, 104, 104, 104, 112};
constexpr uint16_t kGroundStart[10] = {0, 0, 0xB000, 0xA000, 0x9000, 0, 0xB000, 0xA000, 0x9000, 0};

// The title's scroll script: {frames, layer B position}, then 255.
struct ScriptEntry {
  uint8_t frames;
  uint16_t position;
};
constexpr ScriptEntry kTitleScript[9] = {{9, 0xE800},  {9, 0xE900},  {9, 0xEA00},  {10, 0xEB00}, {11, 0xEC00},
                                         {12, 0xED00}, {13, 0xEE00}, {14, 0xEF00}, {255, 0}};

// The craft's sway in the demo, a step every 8 frames.
constexpr int8_t kSway[16] = {0, 6, 11, 15, 16, 15, 11, 6, 0, -6, -11, -15, -16, -15, -11, -6};

// The craft's two halves at (x, y), its codes by bank (0 full left, 2
// level, 4 full right); the wing records stay empty.
void ShowCraft(SequoiaPlayer& p, int32_t x, int32_t y, int32_t bank) {
  p.x = uint8_t(x);
  p.y = uint8_t(y);
  p.attr = uint8_t(p.attr & ~0x10);
  p.bank = uint8_t(bank);
  p.code = uint8_t(32 + 2 * bank);
  p.right_code = uint8_t(p.code + 1);
  p.right_attr = p.attr;
  p.hit_x = uint8_t(x + 16);
  p.right_y = uint8_t(y);
}

void StageScroll(int32_t frame) {
  ++sequoia_stage_pos;
  if ((frame & 1) == 0) ++sequoia_ground_pos;
}

// The started game: the craft take off from the deck and fly with the
// control bytes.
void PlayTask() {
  sequoia_text_write(sequoia_play_caption);
  for (int32_t p = 0; p < 2; ++p) {
    SequoiaPlayer& pl = sequoia_player(p);
    if (pl.state != kPlayerAbsent) pl.state = kPlayerPlaying;
  }
  for (int32_t frame = 0;; ++frame) {
    if (frame == kCaptionFrames) sequoia_text_clear(sequoia_play_caption);
    for (int32_t p = 0; p < 2; ++p) {
      SequoiaPlayer& pl = sequoia_player(p);
      if (pl.state != kPlayerPlaying) continue;
      const uint8_t c = sequoia_control_bytes[p];
      int32_t x = pl.x, y = pl.y, bank = 2;
      if ((c & kCtlLeft) == 0) x -= 2, bank = 0;
      if ((c & kCtlRight) == 0) x += 2, bank = 4;
      if ((c & kCtlUp) == 0) y += 2;
      if ((c & kCtlDown) == 0) y -= 2;
      ShowCraft(pl, x < 16 ? 16 : x > 208 ? 208 : x, y < 24 ? 24 : y > 224 ? 224 : y, bank);
    }
    StageScroll(frame);
    sequoia_task_sleep(1);
  }
}

}  // namespace

void sequoia_player_start_image(int32_t player, SequoiaPlayer& record) {
  uint8_t image[40] = {};
  image[0] = 74;                                  // code
  image[1] = player == 0 ? 0x10 : 0x12;           // attr: below the screen until take-off
  image[2] = 104;                                 // x
  image[3] = player == 0 ? 80 : 64;               // y
  image[5] = uint8_t(player);                     // number
  image[6] = 64;                                  // energy
  image[7] = 1;                                   // vulnerable
  image[8] = kPlayerDeck;                         // state
  image[10] = 2;                                  // bank
  image[16] = 7, image[17] = 5;                   // hit box
  image[32] = 75, image[33] = image[1], image[34] = 120, image[35] = image[3];
  std::memcpy(&record, image, sizeof image);
}

// ---- The attract chain ------------------------------------------------------------------------

void sequoia_attract_init() {
  sequoia_text_clear(sequoia_play_area_block);
  sequoia_obj_area_clear();
  sequoia_stage_pos = sequoia_ground_pos = 0;
  sequoia_stage_timer = 0;
  sequoia_stage = 0;
  sequoia_side_x = 0;
  sequoia_playing = 0;
  sequoia_sound_code(0);
  sequoia_ending = sequoia_ending_input = 0;
  sequoia_task_chain(sequoia_attract_title);
}

void sequoia_attract_title() {
  DebugPrint("sequoia: title\n");
  for (const uint8_t* t : sequoia_logo_texts) sequoia_text_write(t);
  sequoia_text_write(sequoia_notice_text(sequoia_screen_mode()));
  sequoia_task_chain(sequoia_attract_demo);
}

void sequoia_attract_demo() {
  sequoia_ending = sequoia_ending_input = 0;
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
  sequoia_task_chain(sequoia_demo_play);
}

void sequoia_demo_play() {
  DebugPrint("sequoia: demo\n");
  sequoia_text_write(sequoia_demo_caption);
  for (int32_t frame = 0; frame < kDemoFrames; ++frame) {
    const int32_t step = frame / 8;
    for (int32_t p = 0; p < 2; ++p) {
      const int32_t sway = kSway[(step + 4 * p) & 15];
      const int32_t next = kSway[(step + 1 + 4 * p) & 15];
      ShowCraft(sequoia_player(p), (p == 0 ? 72 : 136) + sway, 56 + 8 * p, next > sway ? 3 : next < sway ? 1 : 2);
    }
    StageScroll(frame);
    sequoia_task_sleep(1);
  }
  sequoia_task_chain(sequoia_attract_demo_end);
}

void sequoia_attract_demo_end() {
  sequoia_stage_reset();
  sequoia_warning_state = 0;
  sequoia_sound_request(0);
  sequoia_task_chain(sequoia_attract_title_scroll);
}

void sequoia_attract_title_scroll() {
  DebugPrint("sequoia: title scroll\n");
  sequoia_text_write(sequoia_notice_text(sequoia_screen_mode()));
  sequoia_text_write(sequoia_game_over_text);
  sequoia_task_start(kBlinkTask, sequoia_blink_task);
  sequoia_event_list_step();
  sequoia_rand_bytes[0] = uint8_t(sequoia_rand_bytes[0] + 119);
  sequoia_task_sleep(120);
  sequoia_task_sleep(300);
  sequoia_task_kill(kBlinkTask);
  sequoia_text_clear(sequoia_play_area_block);
  sequoia_task_chain(sequoia_attract_demo);
}

void sequoia_blink_task() {
  for (;;) {
    sequoia_text_write(sequoia_prompt_text);
    sequoia_task_sleep(60);
    sequoia_text_clear(sequoia_prompt_text);
    sequoia_task_sleep(30);
  }
}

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
  const int32_t mode = sequoia_screen_mode();
  sequoia_text_write(sequoia_ranking_head(mode));
  const int32_t first = mode == 2 ? 335 : 336;
  for (int32_t i = 0; i < 5; ++i) {
    sequoia_text_write(sequoia_ranking_line(mode, i));
    sequoia_text_digits(sequoia_ranking + 16 * i, first - 2 * i);
  }
}

void sequoia_event_list_step() {
  for (sequoia_scroll_script_pos = 0; kTitleScript[sequoia_scroll_script_pos].frames != 255;
       ++sequoia_scroll_script_pos) {
    const ScriptEntry& e = kTitleScript[sequoia_scroll_script_pos];
    for (sequoia_scroll_script_timer = e.frames; sequoia_scroll_script_timer > 0; --sequoia_scroll_script_timer) {
      sequoia_stage_pos = e.position;
      sequoia_task_sleep(1);
    }
  }
}

// ---- The game ---------------------------------------------------------------------------------

void sequoia_play_start() {
  DebugPrint("sequoia: game of player set %d\n", int(sequoia_start_set));
  if (IsCheckpointResumePending() != 0) RestoreCheckpointState();
  sequoia_playing = 1;
  sequoia_energy_max = 64;
  sequoia_stage_pos = 0xD0FF;
  sequoia_ground_pos = 0x9000;
  sequoia_event_hold = sequoia_ground_hold = 0;
  sequoia_player_choice = 0;
  sequoia_side_on = 0, sequoia_side_x = 0, sequoia_scroll_mode = 0;
  if (IsCheckpointResumePending() != 0) {
    sequoia_stage_pos = 0xD500;
  } else {
    sequoia_stage_select();
    sequoia_stage_slot = uint8_t(sequoia_stage_choice());
    sequoia_menu_count = 0;
    if (sequoia_stage_slot != 0) sequoia_stage_pos = 0xD500;
  }
  if (sequoia_stage_slot > 9) sequoia_stage_slot = 0;
  sequoia_stage = kStageOrder[sequoia_stage_slot];
  sequoia_event_divider = 0;
  sequoia_ground_divider = 1;
  sequoia_energy_max = kStageEnergy[sequoia_stage - 1];
  if (sequoia_stage_slot != 0) sequoia_ground_pos = kGroundStart[sequoia_stage_slot];
  sequoia_warning_state = 0;
  static constexpr uint8_t kNoPoints[8] = {};
  const bool both = sequoia_net_game != 0;
  sequoia_special_stock = 0;
  for (int32_t p = 0; p < 2; ++p) {
    const bool takes_part = both || (sequoia_start_set != 0) == (p == 1);
    if (!takes_part) continue;
    SequoiaPlayer& pl = sequoia_player(p);
    sequoia_player_start_image(p, pl);
    pl.energy = sequoia_energy_max;
    pl.weapon = pl.weapon_time = 0;
    sequoia_special_stock = uint8_t(sequoia_special_stock + 2);
    sequoia_stock_marks();
    sequoia_player(1 - p).number = uint8_t(1 - p);
    for (int32_t q = 0; q < 2; ++q) {
      std::memset(sequoia_player(q).score, 0, 8);
      sequoia_score_add(kNoPoints, q);
    }
    sequoia_energy_gauge(p);
    // The stand-in's craft shows on the deck at once.
    ShowCraft(pl, pl.x, pl.y, 2);
  }
  sequoia_pause_state_clear();
  if (IsCheckpointResumePending() != 0) {
    RestoreCheckpointState();
    static constexpr uint8_t kZero[8] = {};
    sequoia_score_add(kZero, 0);
    sequoia_score_add(kZero, 1);
    sequoia_difficulty_load();
    ClearCheckpointResume();
  }
  sequoia_difficulty_load();
  sequoia_task_chain(PlayTask);
}

void sequoia_warning_task() { sequoia_task_end(); }
