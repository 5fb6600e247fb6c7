/*
 * Steps a match through everything around its fights: the opponent map, the stage load and round
 * start, the fade to the next round, the steps after a match, the ending, the game end and the
 * challenger banner. The step routines do a little work per call and keep their place in
 * flow_state. A routine hands over by changing an outer step and setting the inner ones to 0, so
 * that its successor begins at its first case. The timers in that record are reused with different
 * meanings, and must be set before the step that reads them. Fades are started once and then
 * polled through game_state.fade_busy.
 */
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/flow/link_select.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/screens/round_screens.h"

#include <algorithm>
#include <iterator>

#include "shell/menus/play_stats.h"
#include "shell/netplay/net_protocol.h"
#include "shell/save/save_flow.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/effects/win_quote.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/flow/practice.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/screens/win_quote_screen.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/demo/message_window.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/flow/versus_screens.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

uint16_t settings_clear_masks[3];
uint8_t ending_shared_pictures[2][kEndingPictureBytes];
// One row for each bonus stage from 12 to 15: the clock, then its sub-count. Stage 13 starts at 20
// and 0.
const uint8_t kBonusTimers[4][2] = {{40, 40}, {20, 0}, {40, 40}, {0, 0}};
const uint8_t kFaceCodes[12] = {34, 36, 38, 40, 42, 44, 66, 68, 70, 72, 74, 76};
const uint8_t kContinueVoices[12] = {106, 108, 109, 112, 71, 79, 74, 57, 61, 118, 86, 117};

namespace {

constexpr uint16_t kMapWait = 60;
constexpr uint16_t kEndCountdown = 150;
constexpr uint16_t kBannerFrames = 180, kBannerFlip = 8;

FlowState& F() { return flow_state; }

// Effects run, then the layers emitted unless the step fast-forwards.
void Draw() {
  screen_layers_reset();
  eff_run_all();
  if (game_state.fast_forward == 0) screen_layers_emit();
}

void SetDisplayLayers(uint16_t order, uint8_t mask) {
  bg_view.layer_order = order;
  game_state.layer_mask = mask;
}

void MarkDone() {
  for (PlayerWork& p : player_works) p.work.done_flag = 1;
}

// ---- The opponent map ----

}  // namespace

// Places the map's base, the markers and marks of the human sides, then the fixed parts. A
// negative entry in stage_list adds the mark of the character at the same index of stage_list2;
// index 10 adds character 8's mark besides.
void map_marks_spawn() {
  eff_spawn_list(kMapBaseList);
  for (int s = 0; s < 2; ++s) {
    if (player_works[s].human == 0) continue;
    eff_spawn_list(side_marker_list(s, player_works[s].character));
    eff_spawn_list(chr_mark_list(player_works[s].character));
  }
  eff_spawn_list(kMapFixedList);
  for (int i = 0; i < 12; ++i) {
    if (stage_state.stage_list[i] < 0) eff_spawn_list(chr_mark_list(stage_state.stage_list2[i]));
  }
  if (stage_state.stage_list[10] < 0) eff_spawn_list(chr_mark_list(8));
}

namespace {

void MapSetUp() {
  FlowState& f = F();
  scr_set_y_offset(0);
  for (int i = 0; i < 2; ++i) {
    text_sprites_clear();
    text_layer_draw();
    gtask_wait(1);
  }
  f.step3 = 1;
  // MapShow counts this down from its first call, so it must be set here together with step3.
  f.timer4 = kMapWait;
  // MapShow waits for a bit in this signal; one left over from earlier would end that wait at
  // once.
  stage_state.effects_signal = 0;
  game_state.freeze = 0;
  for (BgLayer& l : bg_layers) l = BgLayer{};
  select_data_show();
  game_state.screen_fx_word = 17;
  map_marks_spawn();
  pal_banks_commit();
  SetDisplayLayers(0x3012, 12);
  pal_black_screen_default();
}

void MapShow() {
  FlowState& f = F();
  switch (f.step4) {
    case 0:
      // The decrement comes before the test, so a timer of 60 runs out on the 60th call.
      if (--f.timer4 == 0) {
        f.step4 = 1;
        if (WorkRecord* w = eff_spawn_list(kNextOpponentList)) {
          // Tells the effect where the move on the map leads (the coming stage) and where it
          // starts (the last one).
          w->params[0] = uint8_t(stage_state.stage);
          w->params[1] = uint8_t(stage_state.last_stage);
        }
      }
      break;
    case 1:
      if (stage_state.effects_signal & 0x80) {
        f.step4 = 2;
        f.timer4 = kMapWait;
      }
      break;
    default:
      if (--f.timer4 == 0) {
        f.step3 = 2;
        f.step4 = 0;
      }
      break;
  }
  // A skip is not looked at during the opening 60-frame wait. It counts from the call that spawns
  // the next opponent's effect, and not on the call that ends the step, where step4 is 0 again.
  if (f.step4 != 0 && screen_skip_apply()) return;
  Draw();
}

void MapLeave() {
  FlowState& f = F();
  // The first call only starts the fade; later calls draw until it is over. The last one returns
  // without drawing, since the objects have just been reset.
  if (f.step4 == 0) {
    f.step4 = 1;
    pal_fade_out_default();
  } else if (game_state.fade_busy == 0) {
    ++f.step2;
    game_state.fast_forward = 0;
    f.step4 = f.step3 = 0;
    obj_world_reset();
    scr_set_y_offset(-8);
    xa_control(4, 0);
    return;
  }
  Draw();
}

// ---- The round start ----

}  // namespace

void round_start_palettes() {
  eff_spawn_list(kRoundStartList);
  for (int s = 0; s < 2; ++s) {
    const PlayerWork& p = player_works[s];
    if (p.character != 8) continue;
    // Character 8 gets sixteen replacement colours in its side's bank, but not when the computer
    // plays it while round_count is still 0.
    if (p.human == 0 && round_end.round_count == 0) {
      if (s == 0) return;  // side 1 is not looked at
      continue;
    }
    copy_shorts(palettes.source.bank(s), kPaletteTableE.data(), 16);
  }
}

namespace {

void TimeLimit() {
  ++F().step3;
  // round_start_run holds its next step until this becomes nonzero, so it has to be cleared before
  // the stage routine runs.
  game_state.fight_started = 0;
  if (game_settings.game_mode == 3) {
    // In practice mode the clock depends on the practice option alone; time_limit_on is not read.
    round_state.clock = game_state.practice_option != 0 ? 99 : 0;
    round_state.clock_sub = 40;
  } else if (game_state.time_limit_on == 1) {
    round_state.clock = 99;
    round_state.clock_sub = 40;
  } else {
    round_state.clock = round_state.clock_sub = 0;
  }
  // Comes last so that a bonus stage's own time replaces whatever the mode chose. The range test
  // keeps stage - 12 inside the four rows.
  if (stage_state.bonus_stage != 0 && stage_state.stage >= 12 && stage_state.stage <= 15) {
    round_state.clock = kBonusTimers[stage_state.stage - 12][0];
    round_state.clock_sub = kBonusTimers[stage_state.stage - 12][1];
  }
  round_start_palettes();
  stage_routine_run();
  disp_enable(0);
}

}  // namespace

// ---- Step routines ----

void flow_wait_step() {
  screen_skip_check();
  switch (F().step3) {
    case 0: MapSetUp(); break;
    case 1: MapShow(); break;
    default: MapLeave(); break;
  }
}

void flow_round_end() {
  FlowState& f = F();
  game_state.versus_word = 0;
  // A bonus stage goes straight to step 3. Otherwise the linked or the local sub-step runs on each
  // call until it has set step2 to 3 itself, and the loading below then happens in that same call.
  if (stage_state.bonus_stage != 0) f.step2 = 3;
  else if (game_state.link_game != 0) round_end_substep();
  else flow_wait_step_b();
  if (f.step2 != 3) return;
  screen_blank_wait();
  game_state.game_options = 0;
  snd_bank0_apply_fwd();
  // Practice mode skips the stage load and goes on with the stage data already in memory.
  if (game_settings.game_mode != 3) {
    stage_load(stage_state.stage);
    bg_layers_setup_stage();
    bg_images_upload(stage_data_buffer());
  }
  stage_load_hook();
  game_state.layer_mask = 0;
  // Leaves the picture black and the display off for round_start_run, which picks its first case
  // by the step3 set to 0 here.
  pal_fade_apply(63, 0xE1);
  f.step3 = 0;
  disp_enable(0);
}

// Goes from reset to a settled stage: objects and round first, one idle call, the clock, a wait
// for fight_started with the display off, then a wait for the scrolling to stop. Only the last
// step raises step2.
void round_start_run() {
  FlowState& f = F();
  switch (f.step3) {
    case 0:
      game_state.round_started = 1;
      ++f.step3;
      obj_world_reset();
      round_begin();
      if (game_settings.game_mode == 3) practice.guard_countdown = 0;
      pal_fade_apply(kAllGameBanks, 0xE1);
      gtask_wait(3);
      game_state.layer_mask = 0;
      stage_frame();
      gtask_wait(2);
      game_state.layer_mask = 15;
      main_requests.menu_block = 0;
      text_sprites_clear();
      scr_set_y_offset(-8);
      break;
    case 1:
      ++f.step3;
      break;
    case 2:
      TimeLimit();
      break;
    case 3:
      stage_frame();
      if (game_state.fight_started != 0) {
        disp_enable(1);
        ++f.step3;
        hud_frame();
        hud_timer_draw();
        hud_scores_draw();
        plr_round_start_place();
        // From here on timer3 is no countdown but the scroll position of the previous call, which
        // the next step compares with the present one.
        f.timer3 = uint16_t(bg_layers[0].scroll_x);
      }
      screen_layers_emit();
      break;
    default: {
      // The stage settles; then the exchange is held (by the main loop's two
      // requests, or at once in ASPEN's module).
      const bool direct = ModuleRecord().settle_holds_directly;
      if (direct) stage_frame_update();
      else stage_frame();
      // The stage counts as settled when two calls in a row see the same position: after 500, 508,
      // 508 the third call passes. Both values are cut to 16 bits, so a negative scroll compares
      // correctly too.
      if (uint16_t(bg_layers[0].scroll_x) == f.timer3) {
        ++f.step2;
        f.step3 = 0;
        game_state.paused_side = 0;
        if (direct) SetNetHold();
        else main_requests.hold_a = main_requests.hold_b = 1;
        // The count of random draws starts in the same call as the hold, once the set-up above is
        // done.
        random_draws.counting = 1;
      }
      f.timer3 = uint16_t(bg_layers[0].scroll_x);
      screen_layers_emit();
      break;
    }
  }
}

// Fades out, clears the objects and texts, draws the text layer for five calls and then goes to
// step2 = 3, the round start.
void next_round_run() {
  FlowState& f = F();
  switch (f.step3) {
    case 0:
      ++f.step3;
      pal_fade_out_default();
      stage_frame();
      screen_layers_emit();
      break;
    case 1:
      if (game_state.fade_busy != 0) {
        // The stage keeps moving while the fade runs; in the call that finds it finished the
        // objects are reset instead.
        stage_frame();
      } else {
        ++f.step3;
        snd_stop_all();
        snd_empty_hook();
        text_sprites_clear();
        f.timer3 = 5;
        game_state.freeze = 0;
        obj_world_reset();
      }
      screen_layers_emit();
      break;
    default:
      if (--f.timer3 == 0) {
        f.step2 = 3;
        f.step3 = 0;
        screen_skip_apply_b();
      }
      text_layer_draw();
      break;
  }
}

namespace {

void PostMatchLeave() {
  FlowState& f = F();
  // The fade is already running when this step is reached, so it only keeps the last picture up
  // until the fade is over.
  if (game_state.fade_busy != 0) {
    screen_layers_emit();
    obj_sprites_emit();
    return;
  }
  ++f.step3;
  game_state.fast_forward = 0;
  // The place in the stage order moves on only after a normal stage, and not when match_state is
  // 3.
  if (stage_state.bonus_stage == 0 && game_state.match_state != 3) {
    ++stage_state.stage_pos;
    cpu_level_sub_random();
  }
  game_state.post_bonus = stage_state.bonus_stage;
  stage_state.last_stage = stage_state.stage;
  round_timer_tick();
  // After stage 16 the flow leaves for the ending: step1 goes up and step3 returns to 0, which
  // cancels the increment above, so PostMatchLoad does not follow. The ending belongs to the side
  // that did not lose: loser 0 gives side 1.
  if (stage_state.stage == 16) {
    ++f.step1;
    game_state.ending_side = round_end.loser_side ^ 1;
    game_state.cleared_chr = round_end.winner_char;
    stage_state.ending_char = round_end.winner_char;
    text_sprites_clear();
    game_state.ending_flag = 1;
    f.step3 = f.step2 = 0;
    player_works[0].in_play = player_works[1].in_play = 0;
    game_state.ending_started = 0;
  }
  if (game_state.ending_flag != 0) screen_layers_emit_b();
  else screen_layers_emit();
  MarkDone();
}

void PostMatchLoad() {
  FlowState& f = F();
  if (game_state.fade_busy != 0) return;
  // The step moves on in any case; a linked match or a pending ending just skips the file and
  // sound bank.
  ++f.step3;
  if (game_state.link_game == 0 && game_state.ending_flag == 0) {
    load_data_file(3);
    snd_bank1_apply_fwd();
  }
}

using Step = void (*)();
// Indexed by step3, so the order of the entries is the order of the screens.
constexpr Step kLocalPostMatch[7] = {PostMatchLeave, PostMatchLoad,   winquote_setup, winquote_type,
                                     winquote_hold,  winquote_skip, winquote_leave};

void LinkEnd() {
  FlowState& f = F();
  ++f.step3;
  snd_stop_all();
  f.step3 = f.step2 = 0;
  game_state.fast_forward = 0;
  game_state.freeze = 0;
  obj_world_reset();
  if (game_settings.game_mode == 0) PostScreenRequest11();
}

// A linked match shares the first two steps and then ends, with none of the win quote steps.
constexpr Step kLinkPostMatch[3] = {PostMatchLeave, PostMatchLoad, LinkEnd};

}  // namespace

// The limit keeps a larger step3 inside the table: 9 would run the last entry.
void flow_substep_run() { kLocalPostMatch[std::min<int>(F().step3, 6)](); }
void flow_substep_run_b() { kLinkPostMatch[std::min<int>(F().step3, 2)](); }

void quote_type_out() {
  if (const uint8_t* m = game_message(screen_steps.win_quote)) text_type_out(screen_steps, m, 1);
  else screen_steps.type_finished = 1;
}

void quote_show_whole() {
  const uint8_t* m = game_message(screen_steps.win_quote);
  if (m == nullptr) return;
  screen_steps.wait = 0xFFFE;  // counted up once more: every character
  text_sprites_put_partial(screen_steps, m, 1, 22);
}

void win_quote_pick() {
  game_state.quote_shown = 1;
  const uint8_t r = rand8();
  // A winner outside the character range takes the quotes of character 0 instead of reading past
  // the table. The low three bits of the random byte pick one of eight: 45 gives quote 5.
  const uint8_t c = round_end.winner_char < kCharacters ? round_end.winner_char : 0;
  screen_steps.win_quote = kWinQuotes[c][r & 7];
  screen_steps.type_started = 0;
}

void ending_step() {
  FlowState& f = F();
  // The set-up runs on the first call only; PostMatchLeave clears this flag when it starts an
  // ending.
  if (game_state.ending_started == 0) {
    game_state.ending_started = 1;
    game_state.round_flow_byte = 0;
    f.step2 = 0;
    load_data_file(5);
    chr_load_hook();
    load_data_file(6);
    for (PlayerWork& p : player_works) {
      // Sides not played by a human share one static pair of picture buffers; a human side keeps
      // the pointers it has.
      if (p.human != 0) continue;
      p.ending_pictures[0] = ending_shared_pictures[0];
      p.ending_pictures[1] = ending_shared_pictures[1];
    }
    // One bit per character: character 5 gives 32. The mask keeps the shift within the 16 bits.
    const uint16_t bit = uint16_t(1u << (game_state.cleared_chr & 15));
    game_state.clear_masks[0] |= bit;
    milestone_hook(0, 1);
    milestone_hook(7, 1);
    // The three masks are nested: the first takes every clear, the second needs a join_count of 0,
    // and the third needs computer_won to be 0 as well.
    if (game_state.join_count == 0) {
      game_state.clear_masks[1] |= bit;
      if (stage_state.computer_won == 0) {
        game_state.clear_masks[2] |= bit;
        milestone_hook(1, 1);
      }
    }
    MarkGameCleared();
    std::copy(std::begin(game_state.clear_masks), std::end(game_state.clear_masks), std::begin(settings_clear_masks));
    msg_reset();
  }
  msg_screen_step();
  // The ending is over: the game ends as every game does, the sides taking
  // their names for the ranking; the game end restarts the game flow.
  if (flow_step() == 5) {
    f.step1 = 5;
    // Enters game_end_run past its case 0, which would set the phase back to 1; its case 2 waits
    // for the 2 set below.
    f.step2 = 1;
    stage_state.game_over_phase = 2;
    for (PlayerWork& p : player_works) p.human = p.in_play = 0;
  }
  MarkDone();
}

void game_end_run() {
  FlowState& f = F();
  switch (f.step2) {
    case 0:
      ++f.step2;
      stage_state.game_over_phase = 1;
      break;
    case 1:
      if (game_state.sides_playing == 0) ++f.step2;
      break;
    case 2:
      // A linked match does not wait for the game-over phase to reach 2.
      if (game_state.link_game != 0 || stage_state.game_over_phase == 2) {
        ++f.step2;
        f.timer3 = kEndCountdown;
        game_state.end_flag = 1;
        text_sprites_put(kEndText.bytes, 1);
        bgm_request(19);
      }
      break;
    default:
      if (--f.timer3 == 0) {
        game_state.continue_flag = 0;
        // All steps are set to 0 before the reload, because Quit in the pause menu relies on that
        // call not returning.
        f.step0 = f.step1 = f.step2 = f.step3 = f.step4 = 0;
        pal_fade_out_wait(1);
        title_phase = 1;
        version_tables_reload();
        return;
      }
      break;
  }
  screen_layers_reset();
  eff_run_all();
  screen_layers_emit();
}

// Shows the banner for 180 calls, fades out, then runs the character selection until select_done
// is set. The selection differs between a linked match and a local one.
void challenger_run() {
  FlowState& f = F();
  switch (f.step2) {
    case 0:
      ++f.step2;
      f.timer2 = kBannerFrames;
      f.timer3 = kBannerFlip;
      f.timer4 = 0;
      text_sprites_put(kChallengerTexts[1].bytes, 0);
      text_layer.sprites[112].page = text_layer.sprites[113].page = 0;
      copy_shorts(palettes.source.bank(6) + 32, kPaletteTableE.data(), 16);
      pal_banks_commit();
      palettes.changed = 1;
      text_sprites_put(kChallengerTexts[0].bytes, 1);
      screen_layers_emit();
      xa_control(4, 0);
      bgm_request(21);
      return;
    case 1:
      // The banner's end is tested first, so its last call flips nothing. With a flip on every 8th
      // call, 180 calls make 22 flips.
      if (--f.timer2 == 0) {
        ++f.step2;
        pal_fade_out_default();
      } else if (--f.timer3 == 0) {
        f.timer3 = kBannerFlip;
        ++f.timer4;
        // The two texts trade their second argument by the low bit of timer4: at 1 text 1 gets 0
        // and text 0 gets 1, as at the start; at 2 it is the other way round.
        text_sprites_put(kChallengerTexts[f.timer4 & 1].bytes, 0);
        text_sprites_put(kChallengerTexts[(f.timer4 & 1) ^ 1].bytes, 1);
      }
      if (game_state.layer_mask == 15) stage_frame_freeze_bg();
      screen_layers_emit();
      return;
    case 2:
      if (game_state.fade_busy == 0) {
        scr_set_y_offset(0);
        ++f.step2;
        // Marks the selection as not started; the next case does its set-up while this is 0 and
        // then sets it to 1, so the steps are cleared only once.
        f.step5 = 0;
        obj_world_reset();
        text_sprites_clear();
        text_layer_draw();
        gtask_wait(1);
      }
      screen_layers_emit();
      return;
    default:
      if (game_state.link_game != 0) {
        if (f.step5 == 0) demo_steps_clear();
        f.step5 = 1;
        demo_step_run_b();
      } else {
        if (f.step5 == 0) {
          scr_set_y_offset(0);
          obj_world_reset();
          text_sprites_clear();
          text_layer_draw();
          gtask_wait(1);
          // The local selection loads its data file here, before its first step runs.
          load_data_file(1);
          demo_steps_clear();
        }
        f.step5 = 1;
        select_step_run();
      }
      if (game_state.select_done != 0) {
        // Leaves the banner with the inner steps at 0, which also lets a later challenger start
        // from case 0.
        f.step1 = 2;
        f.step2 = f.step3 = 0;
      }
      return;
  }
}
