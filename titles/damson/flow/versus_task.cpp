/*
 * Runs versus matches without end: a task loop calls TaskStep, which latches the input and then
 * follows flow_state's counters. step0 at 0 runs the set-up; after that step1 picks select, fight
 * or result, and step2 the phase within. Each part moves the counters on when it is finished, and
 * leaving the result screen zeroes them, so the next step starts over from the set-up. The later
 * functions grey the fighters' colours and draw the per-character counts for the result screen,
 * with g_result holding its frame and leave counters.
 */
#include "titles/damson/flow/versus_task.h"

#include <algorithm>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_protocol.h"
#include "shell/netplay/net_session.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/versus_select.h"
#include "titles/damson/screens/round_screens.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

uint8_t versus_started = 0;

namespace {

constexpr uint16_t kStartButton = 0x0800, kConfirmButton = 0x0040;
constexpr int32_t kConfirmSound = 34;
constexpr uint8_t kLinkEnded = 12;
constexpr uint8_t kRecordPalette = 46, kRecordPaletteList = 47, kTotalsPalette = 46;
// The records fill entries 300-443 (12 characters, 2 sides, 3 numbers of 2 digits), the totals
// 460-477, and the title starts at 480. Two more character rows would run into the totals.
constexpr int32_t kRecordsSlot = 300, kTotalsSlot = 460, kResultTitleSlot = 480;
constexpr int kGreySteps = 40, kGreyBlocks = 6;
constexpr int32_t kLeaveFrames = 20;

FlowState& F() { return flow_state; }

// The result screen's frame counter and leaving count.
struct ResultState {
  uint16_t frames;
  uint8_t leaving;  // frames of the leave left; 0: not leaving
  uint8_t dark;     // the blinking rows are dark
  int16_t scroll;   // layer 2's scroll word
};
ResultState g_result;

// ---- Steps --------------------------------------------------------------------------------------

void VersusInit() {
  FlowState& f = F();
  ++f.step0;
  bg_view.layer_order = 0x0312;
  obj_world_reset();
  round_players_init();
  pal_fade_apply(kAllGameBanks, 0xE1);
  disp_enable(1);
  draw_buffers_init();
  gtask_wait(3);
  if (!settings_byte_c()) {
    load_data_file(2);
    load_data_file(1);
    stage_state.human_side = 0;
  }
  if (game_settings.rounds_setting < 1 || game_settings.rounds_setting > 3) game_settings.rounds_setting = 2;
  versus_select.stage_choice = 0;
  // Clearing vs_screen puts the select back at its first phase; otherwise it would still stand in
  // its last state and report done without a choice.
  vs_screen = VsScreen{};
  BeginWirelessPlay(2);
  SetNetHold();
}

void Select() {
  FlowState& f = F();
  if (settings_byte_c()) versus_select_list_run();
  else versus_select_grid_run();
  // A select_done left from an earlier match is cleared in the run above, by Prepare's first
  // phase, before this test sees it.
  if (game_state.select_done != 0) {
    ++f.step1;
    f.step2 = f.step3 = 0;
  }
}

void RoundOver() {
  FlowState& f = F();
  if (round_state.round_result == 255) {
    // A drawn round is fought again.
    f.step2 = 0;
    f.step3 = 0;
    if (IsNetGame() != 0) AddPlayCountA();
    return;
  }
  if (settings_byte_c()) flow_substep_run_b();
  else flow_substep_run();
  // A substep run that leaves step2 at 0 is the sign that the match is over; other values keep the
  // fight going.
  if (f.step2 == 0) {
    f.step1 = 2;
    f.step2 = f.step3 = f.step4 = 0;
  }
}

using Step = void (*)();


void Fight() {
  FlowState& f = F();
  // Steps 1, 2 and 9 are handled here and the rest go to the shared round flow; a value above 9 is
  // clamped to row 8.
  switch (f.step2) {
    case 1: versus_round_reset(); break;
    case 2: versus_round_start(); break;
    case 9: RoundOver(); break;
    default: round_flow_row(std::min<int>(f.step2, 8)); break;
  }
}

// ---- Result screen ------------------------------------------------------------------------------

void ResultTitle() {
  text_line_write(kResultTitleSlot, 156, 16, kRecordPalette, "RESULT");
}

void ResultSetup() {
  FlowState& f = F();
  text_sprites_clear();
  bg_layers_reset(0);
  snd_stop_all();
  game_state.layer_mask = 0;
  ResultTitle();
  versus_records_draw();
  for (PlayerWork& p : player_works) p.last_character = p.character;
  versus_text_palettes();
  pal_banks_commit();
  g_result = ResultState{};
  ++f.step2;
}

void ResultFade() {
  FlowState& f = F();
  eff_run_all();
  eff_run_all();
  // The fighters' colours go grey behind the table.
  for (int step = 0; step < kGreySteps; ++step) {
    // Forty passes over 6 * 16 = 96 colours run inside one call and are committed once after them,
    // so the change to grey is not seen step by step.
    for (int b = 0; b < kGreyBlocks; ++b) pal_grey_block(palettes.source.bank(0) + 16 * b);
  }
  pal_banks_commit();
  ++f.step2;
  bg_view.layer_order = 0x3012;
  game_state.layer_mask = 12;
  pal_black_screen_default();
  RequestNetJoinPort(0);
  RequestNetJoinPort(1);
}

void ResultDraw() {
  versus_records_blink();
  if (settings_byte_c()) {
    ++g_result.scroll;
    bg_layers[2].scroll_y = g_result.scroll;
    bg_layer2_layout_wrap();
  } else {
    bg_layer2_layout_fixed();
    eff_run_all();
  }
  screen_layers_draw();
}

// The screen is left: the restart, or after a wireless game's end the way
// back to the title.
void ResultLeft(bool ended) {
  FlowState& f = F();
  if (!ended) {
    ++f.step2;
    pal_fade_out_default();
  } else {
    game_state.link_game = 0;
    f.step0 = f.step1 = f.step2 = f.step3 = f.step4 = 0;
    pal_fade_out_default();
    settings.live.options.byte(kOptLinkCleared) = 1;
    RecordPlayerScore(0);
    RecordPlayerScore(1);
    version_tables_reload();
  }
  SetMenuBlock(-1, 0);
}

void ResultWait() {
  FlowState& f = F();
  ResultState& r = g_result;
  // Once the leave count runs, the pads are not looked at. The link state is read again when the
  // count ends, and that reading picks the restart or the way to the title.
  if (r.leaving != 0) {
    ++r.scroll;
    bg_layers[2].scroll_y = r.scroll;
    if (settings_byte_c()) bg_layer2_layout_wrap();
    else bg_layer2_layout_fixed();
    eff_run_all();
    screen_layers_draw();
    if (--r.leaving == 0) ResultLeft(game_state.link_state == kLinkEnded);
    return;
  }
  if (game_state.fade_busy == 0) {
    const uint16_t pressed = uint16_t(player_works[0].pad_pressed | player_works[1].pad_pressed);
    bool leave = false;
    if (IsNetGame() != 0) {
      // In a wireless game a press just marks both ports joined and lifts the hold; leaving waits
      // for link_state to become nonzero.
      if (pressed & (kStartButton | kConfirmButton)) {
        MarkNetPlayerJoinedPort(0);
        MarkNetPlayerJoinedPort(1);
        ClearNetHold();
      }
      const uint8_t link = game_state.link_state;
      if (link == kLinkEnded) {
        settings.linked_buttons = settings.live.buttons;
        DamsonStore().options.byte(kOptKept) = settings.live.options.byte(kOptKept);
        ProcessNetQuitRequestPort(0);
        ProcessNetQuitRequestPort(1);
        f.step2 = 2;
        leave = true;
      } else if (link != 0) {
        SetNetHold();
        leave = true;
      }
    } else if (pressed & (kStartButton | kConfirmButton)) {
      // A local game leaves on START or the confirm button of either side.
      leave = true;
    }
    if (leave) {
      if (IsNetGame() == 0 || game_state.link_state == kLinkEnded) snd_request_fwd(nullptr, kConfirmSound, 0);
      r.leaving = kLeaveFrames;
      return;
    }
  }
  ResultDraw();
}

void ResultRestart() {
  FlowState& f = F();
  if (game_state.fade_busy != 0) {
    screen_layers_draw();
    return;
  }
  f.step0 = f.step1 = f.step2 = f.step3 = f.step4 = f.step5 = 0;
  // These three values are saved and written back so that the resets below cannot change them for
  // the next match.
  const int16_t stage = stage_state.stage;
  const uint8_t winner = stage_state.last_winner_side;
  const uint8_t colour = stage_state.kept_colour;
  obj_world_reset_b();
  round_players_init();
  stage_state.stage = stage;
  stage_state.last_winner_side = winner;
  stage_state.kept_colour = colour;
}

constexpr Step kResultSteps[4] = {ResultSetup, ResultFade, ResultWait, ResultRestart};

void Result() { kResultSteps[std::min<int>(F().step2, 3)](); }

void VersusMain() {
  FlowState& f = F();
  if (f.step1 == 0) {
    // Done once per task: a rematch returns through VersusInit with versus_started still 1, so the
    // sides are not marked again.
    if (versus_started == 0) {
      versus_started = 1;
      for (PlayerWork& p : player_works) {
        p.in_play = 2;
        p.entry_step = 2;
        p.entry_sub = 0;
        p.human = 1;
      }
      round_state.throw_side = 0;
    }
  }
  if (IsNetGame() != 0 && f.step1 == 2) game_state.waiting_side = uint8_t(GetOwnPlayerIndex());
  constexpr Step kMain[3] = {Select, Fight, Result};
  kMain[std::min<int>(f.step1, 2)]();
}

void TaskStep() {
  ++F().frame_count;
  input_latch_both();
  input_facing_adjust();
  if (F().step0 == 0) VersusInit();
  else VersusMain();
}

}  // namespace

void versus_task_step() { TaskStep(); }

void mode_task_loop(void (*step)()) {
  for (;;) {
    step();
    // A requested second step runs before the wait, in the same frame. The flag is cleared after
    // it, so a request made during that step does not add a third.
    if (game_state.extra_step != 0) {
      step();
      game_state.extra_step = 0;
    }
    gtask_wait(1);
  }
}

void versus_task() {
  game_settings.game_mode = 1;
  versus_started = 0;
  mode_task_loop(TaskStep);
}

void button_tables_reset() {
  const ButtonTables defaults = DefaultButtonTables();
  settings.live.buttons = defaults;
  for (VersionStore& v : settings.versions) v.buttons = defaults;
  settings.linked_buttons = defaults;
}

int32_t vs_round_phase() {
  const FlowState& f = flow_state;
  // The fight alone has phases: step2 0-2 give 0, 3 gives 1 and later steps 2.
  if (game_settings.game_mode != 3 || f.step0 != 1 || f.step1 != 1) return 0;
  if (f.step2 == 3) return 1;
  return f.step2 > 3 ? 2 : 0;
}

int32_t pal_grey_fall(int32_t d) {
  if (d <= 0) return 0;
  if (d <= 8) return 1;
  if (d <= 12) return 2;  // 12 lies between 9-11 (2) and 13-15 (3): it takes 2
  return 3;
}

// Moves each colour one step towards grey: the lowest channel goes up by one and those still above
// it fall by pal_grey_fall of the gap. Channels 31, 10, 10 become halves 15, 5, 5; the low one
// rises to 6, the gap of 9 takes 2 off the top, and 13, 6, 5 is written as 26, 12, 10. Six passes
// bring the halves to 8, 8, 8.
void pal_grey_block(uint16_t* colours) {
  for (int i = 0; i < 16; ++i) {
    const uint16_t c = colours[i];
    // Top (bits 10-14), middle (5-9), low (0-4), each at half precision.
    int32_t h[3] = {(c >> 10 & 31) >> 1, (c >> 5 & 31) >> 1, (c & 31) >> 1};
    // Equal halves are left as they are, low bits and bit 15 included; a colour that is rewritten
    // loses both. The test also means the lowest half is 14 or less, so the raise below cannot
    // overflow its channel.
    if (h[0] == h[1] && h[1] == h[2]) continue;
    int low = 0;
    for (int k = 1; k < 3; ++k) {
      if (h[k] < h[low]) low = k;
    }
    ++h[low];
    for (int k = 0; k < 3; ++k) {
      if (k != low && h[k] > h[low]) h[k] = std::max(0, h[k] - pal_grey_fall(h[k] - h[low]));
    }
    colours[i] = uint16_t(h[0] << 11 | h[1] << 6 | h[2] << 1);
  }
}

namespace {

void RecordRow(int32_t c, uint8_t palette) {
  static constexpr int32_t kCountX[2][3] = {{44, 88, 128}, {252, 296, 336}};
  const int32_t y = 164 - 11 * c;
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < 3; ++k) {
      const uint8_t* t = versus_count_table(side, player_works[side].work.version, k);
      // A side without a table shows 0; counts stop at 99 to fit two digits.
      const uint32_t n = t != nullptr ? std::min<uint32_t>(t[c], 99) : 0;
      text_sprites_put_number(kCountX[side][k], y, kRecordsSlot + c * 12 + side * 6 + 2 * k, 2, n, palette);
    }
  }
}

uint8_t RowPalette() { return settings_byte_c() ? kRecordPaletteList : kRecordPalette; }

}  // namespace

void versus_records_draw() {
  for (int32_t c = 0; c < 12; ++c) RecordRow(c, RowPalette());
  static constexpr int32_t kTotalX[2][3] = {{36, 80, 120}, {244, 288, 328}};
  for (int side = 0; side < 2; ++side) {
    const VersusRecord& r = settings.live.buttons.sides[side];
    const uint32_t totals[3] = {r.matches_won, r.matches_lost, r.matches_drawn};
    for (int k = 0; k < 3; ++k) {
      text_sprites_put_number(kTotalX[side][k], 184, kTotalsSlot + side * 9 + 3 * k, 3, std::min<uint32_t>(totals[k], 999),
                              kTotalsPalette);
    }
  }
}

void versus_records_blink() {
  ResultState& r = g_result;
  ++r.frames;
  // The first flip comes at frame 10 and the next ones 20 frames apart: dark from 10, lit from 30.
  if (r.frames < 10 || (r.frames - 10) % 20 != 0) return;
  r.dark ^= 1;
  for (const PlayerWork& p : player_works) {
    if (p.character < 12) RecordRow(p.character, r.dark != 0 ? 0 : RowPalette());
  }
}

void versus_round_reset() {
  FlowState& f = F();
  // Just the grid form clears the lower counters here; the list form carries them into the round
  // start.
  if (!settings_byte_c()) f.step3 = f.step4 = f.step5 = 0;
  round_state = RoundState{};
  ++f.step2;
}

void versus_round_start() {
  scr_set_y_offset(-8);
  disp_enable(1);
  flow_round_end();
}
