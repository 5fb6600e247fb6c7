/*
 * Drives the one-player game and supplies the fight, round and input steps that other modes share.
 * Each turn counts the frame, latches the pads and follows flow_state: step0 picks set-up or game,
 * step1 the stage of the game, step2 the step of a round, and the steps move on by writing these
 * counters. A second game step within a frame is asked for through game_state.extra_step, which
 * fight_step uses up itself and one_player_task uses up for the other screens.
 */
#include "titles/damson/flow/hud_banners.h"
#include "titles/damson/flow/link_select.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/flow/one_player.h"

#include <algorithm>
#include <iterator>

#include "shell/netplay/net_protocol.h"
#include "shell/save/save_flow.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/flow/practice.h"
#include "titles/damson/screens/pause_menu.h"
#include "titles/damson/screens/round_screens.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/flow/round_sequences.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

FlowState flow_state;
uint8_t game_speed_column = 0;
FightDebugWords fight_debug;

// Row 3 has a 1 in three of its ten places, so ten frames run thirteen game steps; row 10 runs two
// in every frame.
const uint8_t kGameSpeedTable[11][10] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
    {0, 0, 1, 0, 0, 1, 0, 0, 1, 0}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 0}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
    {0, 1, 0, 1, 1, 0, 1, 0, 1, 1}, {0, 1, 1, 1, 0, 1, 1, 1, 0, 1}, {0, 1, 1, 1, 1, 0, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 0, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};

namespace {

constexpr uint16_t kLeftRight = 0xa000;
constexpr int16_t kFullVitality = 144;

void GameStart() {
  FlowState& f = flow_state;
  game_state.mode_set_up = 0;
  game_state.chr_chosen = 0;
  std::fill(std::begin(stage_state.stage_list), std::end(stage_state.stage_list), int16_t(0));
  std::fill(std::begin(stage_state.stage_list2), std::end(stage_state.stage_list2), int16_t(0));
  f.step5 = 0;
  f.step0 = 1;
  game_state.join_count = game_state.sides_playing == 0 ? 1 : 0;
  snd_stop_all2();
  bg_view.layer_order = 0x0312;
  obj_world_reset();
  round_players_init();
  pal_fade_apply(kAllGameBanks, 0xE1);
  draw_buffers_init();
  if (IsCheckpointResumePending()) {
    // The saved game comes back into the game's variables here: taking the
    // fresh game's state instead would write over the checkpoint being
    // resumed.
    RestoreCheckpointState();
    game_state.mode_set_up = 1;
    game_state.chr_chosen = 1;
    round_mode_setup();
    snd_bank1_apply_fwd();
    if (player_works[0].score > game_state.high_score) game_state.high_score = player_works[0].score;
    RequestCheckpointResume();
    player_works[0].ready = 1;
    // Past the select, to RoundsPrepare, since the restored game already has its character.
    ++f.step1;
    game_state.from_select = 0;
  }
  gtask_wait(1);
}

void SelectStep() {
  FlowState& f = flow_state;
  if (game_state.link_game != 0) {
    // The wireless select runs on the demo step record, cleared once.
    if (f.step5 == 0) {
      demo_steps_clear();
      f.step5 = 1;
    }
    demo_step_run_b();
  } else {
    if (f.step5 == 0) {
      snd_stop_all2();
      screen_blank_wait();
      load_data_file(1);
      scr_set_y_offset(0);
      demo_steps_clear();
      f.step5 = 1;
    }
    select_step_run();
  }
  if (game_state.select_done != 0) {
    scr_set_y_offset(-8);
    f.step5 = 0;
    ++f.step1;
  }
}

void RoundsPrepare() {
  flow_state.step2 = 0;
  ++flow_state.step1;
}

void RoundSetUp() {
  SetNetHold();
  ++flow_state.step2;
  round_sides_init();
  eff_list_reset();
  scr_set_y_offset(-8);
  if (game_state.from_select == 0) load_data_file(1);
}

void OpponentMap() {
  // No map for a wireless game, a bonus stage or while from_select is set. RoundSetUp has tested
  // from_select one step earlier, so it can be cleared here, and a later round gets its map.
  if (game_state.link_game != 0 || stage_state.bonus_stage != 0 || game_state.from_select != 0) {
    game_state.from_select = 0;
    ++flow_state.step2;
  } else {
    flow_wait_step();
  }
}

void RoundOpening() { flow_step_run_next(); }

void RoundBanners() {
  hud_vitality_bars();
  round_intro_step();
}

void RoundResult() {
  round_end_step();
  cpu_level_add_by_index();
  cpu_level_add_by_index_b();
  cpu_level_add_by_ratio();
  cpu_level_add_by_count();
  cpu_level_adjust();
  stage_frame();
  // Rounds comes in with step1 at 2; if the calls above moved it to 4, AfterLoss, this frame's
  // layers are not sent out.
  if (flow_state.step1 != 4) screen_layers_emit();
}

void PostMatch() {
  if (game_state.link_game != 0) flow_substep_run_b();
  else flow_substep_run();
}

using Step = void (*)();
constexpr Step kRoundSteps[10] = {RoundSetUp,   OpponentMap, flow_round_end, round_start_run, RoundOpening,
                                  fight_step,   RoundBanners, RoundResult,   next_round_run,  PostMatch};

void Rounds() { kRoundSteps[std::min<int>(flow_state.step2, 9)](); }

void AfterLoss() {
  if (game_state.link_game != 0) link_result_run();
  else continue_step_run();
}

constexpr Step kGameSteps[7] = {SelectStep, RoundsPrepare, Rounds, ending_step, AfterLoss, game_end_run, challenger_run};

void GameSteps() { kGameSteps[std::min<int>(flow_state.step1, 6)](); }

constexpr Step kTaskSteps[2] = {GameStart, GameSteps};

void LatchAndStep() {
  ++flow_state.frame_count;
  input_latch_both();
  input_facing_adjust();
  kTaskSteps[flow_state.step0 != 0 ? 1 : 0]();
}

// The debug words of both sides.
void DebugWords() {
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p.debug = fight_debug.flags[side];
    if (fight_debug.refill[side] == 1) {
      p.vitality = p.vitality_shown = p.vitality_bar = kFullVitality;
      fight_debug.refill[side] = 0;
    }
  }
}

}  // namespace

void one_player_step() { LatchAndStep(); }

// The rows advance flow_state.step2 themselves, so a mode that calls them has to keep their order
// in its own numbering, though it may shift it.
void round_flow_row(int32_t row) { kRoundSteps[std::clamp<int32_t>(row, 0, 9)](); }

void one_player_task() {
  for (;;) {
    LatchAndStep();
    if (game_state.extra_step != 0) {
      LatchAndStep();
      // Cleared only after the second step: screen_skip_check, finding it still set, then does not
      // ask for a third.
      game_state.extra_step = 0;
    }
    gtask_wait(1);
  }
}

// Turns the raw word in p.pad_held into game values and finds the edges. p.pad_prev must already
// hold the last mapped word, and the table needs eight entries. With 0x80 held before and 0x90
// now, pressed is 0x10 and released 0.
void input_map_side(const uint16_t* table, PlayerWork& p) {
  uint16_t r = p.pad_held;
  if ((r & kLeftRight) == kLeftRight) {
    // Left and right held together cancel out: both bits are dropped.
    r &= 0x5fff;
    p.pad_held = r;
  }
  uint16_t d = r & 0xf900;
  p.pad_held_rel = d;
  for (size_t i = 0; i < kSideButtonValues.size(); ++i) {
    // One entry can set several bits: the last gives 0x68, the kicks 0x40, 0x20 and 0x08 at once.
    // Raw bits outside 0xf900 count only through the table.
    if (r & table[i]) d |= kSideButtonValues[i];
  }
  p.pad_held = d;
  p.pad_pressed = uint16_t(d & ~p.pad_prev);
  p.pad_released = uint16_t(p.pad_prev & ~d);
}

void input_latch_both() {
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    // Has to come first: pad_held still has the last mapped word here, and the next line replaces
    // it with the raw one.
    p.pad_prev = p.pad_held;
    p.pad_held = pad_states[side].held;
    input_map_side(settings.live.options.masks[side], p);
  }
}

void screen_skip_check() {
  if (game_state.demo_fight != 0) return;
  game_state.fast_forward = 0;
  if (game_state.extra_step != 0) return;
  uint16_t a = 0;
  if (game_state.sides_playing & 1) a |= player_works[0].pad_held & 0xff;
  if (game_state.sides_playing & 2) a |= player_works[1].pad_held & 0xff;
  if (a & kAttackButtons) {
    game_state.extra_step = 1;
    game_state.fast_forward = 1;
  }
}

int32_t screen_skip_apply() {
  if (stage_state.joined_sides == 0 || game_state.fade_busy != 0) return 0;
  FlowState& f = flow_state;
  f.step1 = 6;
  f.step2 = f.step3 = f.step4 = f.step5 = 0;
  game_state.fast_forward = 0;
  return 1;
}

int32_t screen_skip_apply_b() {
  if (stage_state.joined_sides == 0 || game_state.fade_busy != 0) return 0;
  FlowState& f = flow_state;
  f.step1 = 6;
  // Enters the challenger step at 3, where screen_skip_apply enters at 0, and asks for the music
  // here; while timer3 is not 0 the music is only marked as pending.
  f.step2 = 3;
  f.step3 = f.step4 = f.step5 = 0;
  game_state.fast_forward = 0;
  xa_control(4, 0);
  if (f.timer3 != 0) game_state.challenger_music_pending = 1;
  else bgm_request(21);
  return 1;
}

void game_speed_set() { game_state.speed_level = 3; }

void fight_step() {
  FlowState& f = flow_state;
  DebugWords();
  if (pause_screen_step_b() == 0) practice_side_keep();
  if (game_state.paused_side != 0) {
    // Takes back the count LatchAndStep added, so paused frames are not counted.
    --f.frame_count;
    stage_frame();
    screen_layers_emit();
    return;
  }
  // The one-player table runs this step at 5 and mode 3 at 6, so a 3 was written by the pause step
  // during this call. In mode 3 that is the training menu, and no fight frame may follow.
  if (f.step2 == 3) {
    stage_frame();
    screen_layers_emit();
    return;
  }
  if (screen_skip_apply()) {
    game_state.extra_step = 0;
    hud_vitality_bars();
    screen_layers_emit();
    return;
  }
  do {
    // The second pass of a doubled frame only uses up the request, so the speed column moves once
    // per frame and not per game step.
    if (game_state.extra_step != 0) {
      game_state.extra_step = 0;
    } else {
      game_speed_set();
      const int level = std::clamp<int>(game_state.speed_level, 0, 10);
      game_state.extra_step = kGameSpeedTable[level][game_speed_column];
      game_speed_column = uint8_t(game_speed_column >= 9 ? 0 : game_speed_column + 1);
    }
    cpu_level_time_tick();
    round_flow_check();
    if (round_state.round_over != 0) {
      SetNetHold();
      game_state.extra_step = 0;
      ++f.step2;
      f.step3 = f.step4 = 0;
      ++round_end.round_count;
      hud_wins_draw();
      hud_vitality_bars();
      fight_frame();
      screen_layers_emit();
      return;
    }
    hud_vitality_bars();
    slowmo_fight_frame();
    // The second step needs its own latch, or a press would count as new in both steps.
    if (game_state.extra_step != 0) {
      ++f.frame_count;
      input_latch_both();
      input_facing_adjust();
    }
  } while (game_state.extra_step != 0);
  screen_layers_emit();
}

void slowmo_fight_frame() {
  if (game_state.slow_frames != 0) {
    if (--game_state.slow_frames == 0) round_state.ko_effect_shown = 0;
    // With slow_rate 3, two frames only redraw the stage and the third runs the fight and reloads
    // the count.
    if (--game_state.slow_count != 0) {
      stage_frame();
      --flow_state.frame_count;
      return;
    }
    game_state.slow_count = game_state.slow_rate;
  }
  fight_frame();
  plr_attack_check_both();
}

void fight_frame() {
  screen_layers_reset();
  // Reached only when the fight really advances, so paused and slow-motion redraws do not move the
  // recorder on.
  if (game_settings.game_mode == 3) practice_step();
  plr_run_both();
  shot_run_all();
  obj16_run();
  eff_run_all();
  aux_works_run();
  stage_frame();
  hud_banners_draw();
}

void practice_side_keep() {
  if (player_works[0].vitality < 0 || player_works[1].vitality < 0) return;
  // Clock and fraction as one number: below 2 means the clock is 0 and its fraction 0 or 1, the
  // very end of the round.
  if (game_state.time_limit_on == 1 && (round_state.clock << 8 | round_state.clock_sub) < 2) return;
  if (game_state.demo_fight != 0) return;
  // A practice_side of 1 means side 0 plays, so the index picks the opposite side: it is the dummy
  // that is kept human.
  if (game_settings.game_mode == 3) player_works[game_state.practice_side != 0 ? 1 : 0].human = 1;
}
