/*
 * Runs a linked match from the version choice to the result screen. link_versions_wait owns the
 * loop: each pass latches the input, runs link_match_frame and waits a frame, until link_end is 1.
 * The flow's place is held in the FlowState counters: step0 picks set-up or run, step1 select,
 * fight or result, and step2 the row within those. Each row moves the counters itself, so a row
 * that leaves them alone runs again next frame. A few steps wait for frames inside their own call,
 * which holds up the loop meanwhile.
 */
#include "titles/damson/flow/link_match.h"

#include <algorithm>

#include "shell/menus/play_stats.h"
#include "shell/netplay/net_protocol.h"
#include "shell/netplay/net_session.h"
#include "shell/sound/sound.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/round_sequences.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/flow/versus_screens.h"
#include "titles/damson/flow/versus_select.h"
#include "titles/damson/flow/vs_select.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/screens/gallery.h"
#include "titles/damson/screens/pause_menu.h"
#include "titles/damson/screens/round_screens.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

namespace {

constexpr uint16_t kStartButton = 0x0800;
constexpr int32_t kConfirmSound = 34;
constexpr int32_t kResultTrack = 15;
constexpr int32_t kResultLeaveFrames = 20;
constexpr uint8_t kLinkEndedOption = 12;

FlowState& F() { return flow_state; }

// A side's START pauses the linked fight; the pausing side's START goes on
// with it.
void PauseToggle() {
  // paused_side holds the side plus 1, so 0 means no pause. If both press START in one frame, side
  // 0 gets the pause. The press that starts a pause can't end it, as the two cases are separate
  // branches.
  if (game_state.paused_side == 0) {
    for (int side = 0; side < 2; ++side) {
      if (pad_states[side].pressed & kPadStart) {
        game_state.paused_side = uint8_t(side + 1);
        return;
      }
    }
  } else if (pad_states[game_state.paused_side - 1].pressed & kPadStart) {
    game_state.paused_side = 0;
  }
}

// The flow's own bytes: the players' entry made once while on the select,
// the round start's two phases, the round-start fade's request of the
// exchange's release, the result screen's draw flag.
struct LinkFlow {
  uint8_t entered;
  uint8_t start_phase;  // 0 the round's set-up, 1 its fade-in and call
  uint8_t release_request;
  uint8_t result_drawn;
};
// Cleared at the start of each match by link_versions_wait, beside FlowState.
LinkFlow g_link;

uint8_t MatchOption() { return settings.live.options.byte(kOptLinkedPlay); }

// ---- Main and top tables --------------------------------------------------------------------

void FlowSetup() {
  FlowState& f = F();
  game_state.link_end = 0;
  bg_view.layer_order = 0x0312;
  // Moved on before the wait below, so the next link_match_frame already goes to FlowRun.
  ++f.step0;
  obj_world_reset();
  round_players_init();
  pal_fade_apply(kAllGameBanks, 0xE1);
  draw_buffers_init();
  // The set-up spans two frames: the task sleeps here and goes on with the lines below when the
  // scheduler wakes it.
  gtask_wait(1);
  // A rounds setting outside 1 to 3 falls back to 2.
  if (game_settings.rounds_setting < 1 || game_settings.rounds_setting > 3) game_settings.rounds_setting = 2;
  vs_screen = VsScreen{};
}

void SelectStep() {
  FlowState& f = F();
  vs_select_run();
  // The select stays current until its own code sets select_done; the counters are then cleared
  // for row 0 of the fight.
  if (game_state.select_done == 0) return;
  main_requests.hold_b = 1;
  xa_stop();
  f.step2 = 0;
  ++f.step1;
  f.step3 = 0;
}

// ---- The fight's rows -----------------------------------------------------------------------

void StageSetup() {
  FlowState& f = F();
  disp_enable(1);
  // The next row is 3, the step before the round start.
  f.step2 = 3;
  for (int side = 0; side < 2; ++side) {
    player_works[side].level = 128;
    player_works[side].work.version = uint8_t(version_selection[side]);
  }
  // Gives 0, 1 or 2, drawn anew each time this row runs.
  stage_state.stage_row = link_stage_pick_draw();
  vram_view_set(2);
  snd_bank0_apply_fwd();
  stage_load(stage_state.stage);
  bg_layers_setup_stage();
  bg_images_upload(stage_data_buffer());
  stage_load_hook();
  vram_view_set(0);
  game_state.layer_mask = 15;
  f.step3 = 0;
}

void RoundStart() {
  FlowState& f = F();
  for (int side = 0; side < 2; ++side) player_works[side].work.version = uint8_t(version_selection[side]);
  if (g_link.start_phase == 0) {
    // The round's set-up and call, as the one-player game's round start.
    round_flow_row(3);
    // Row 3 of the round flow ends its work by moving step2. The counter is put back to 4 so that
    // FightStep comes here again for the second phase, the fade-in.
    if (f.step2 != 4) {
      f.step2 = 4;
      f.step3 = 0;
      g_link.start_phase = 1;
      g_link.release_request = 1;
    }
    return;
  }
  // The fade-in until the round call lets the fight begin.
  flow_step_run_next();
  // The fade-in has moved on to another row, so the phase returns to 0 and the next round begins
  // with its set-up.
  if (f.step2 != 4) g_link.start_phase = 0;
}

void FightFrame() {
  FlowState& f = F();
  pause_screen_step_b();
  PauseToggle();
  // While paused or ended, just the stage and the layers are drawn; the round check and the
  // fighters' step are left out, so the fight stands still.
  if (game_state.paused_side != 0 || game_state.link_end != 0) {
    stage_frame();
    screen_layers_emit();
    return;
  }
  // A skipped frame also drops an extra step still pending in speed_step.
  if (screen_skip_apply() != 0) {
    stage_state.speed_step = 0;
    hud_vitality_bars();
    screen_layers_emit();
    return;
  }
  // One or two steps a frame. If the table gives 1, the first pass leaves speed_step set and the
  // loop repeats; the second pass clears it and the loop ends.
  do {
    // A step that was the frame's extra one clears the flag; otherwise the
    // speed table says whether one more follows.
    if (stage_state.speed_step != 0) stage_state.speed_step = 0;
    else stage_state.speed_step = int16_t(link_speed_step(stage_state.game_speed, game_speed_column));
    cpu_level_time_tick();
    round_flow_check();
    // The round ended in this step, so a pending extra step is dropped and step2 goes from 5 to 6.
    // The world still runs once, so this frame is drawn like the others.
    if (round_state.round_over != 0) {
      main_requests.hold_b = 1;
      stage_state.speed_step = 0;
      ++f.step2;
      ++round_end.round_count;
      f.step3 = f.step4 = 0;
      hud_wins_draw();
      hud_vitality_bars();
      vs_world_frame();
      screen_layers_emit();
      return;
    }
    hud_vitality_bars();
    slowmo_fight_frame();
    // An extra step follows, so it gets its own frame count and freshly latched input; the latch
    // in link_versions_wait served just the first step.
    if (stage_state.speed_step != 0) {
      ++f.frame_count;
      input_latch_both();
      input_facing_adjust();
    }
  } while (stage_state.speed_step != 0);
  screen_layers_emit();
}

void RoundOver() {
  hud_vitality_bars();
  flow_step_run_timer();
}

void RoundEndScreen() {
  FlowState& f = F();
  round_flow_row(8);
  // The next round begins at the round start.
  if (f.step2 == 3) f.step2 = 4;
}

void RoundEnd() {
  FlowState& f = F();
  // Both branches leave step2 at 0, which the test at the end turns into step1 2, the result
  // screen. Without bit 0x80 the round timer also ticks and the freeze is lifted.
  if (round_state.round_result & 0x80) {
    f.step2 = 0;
  } else {
    ++f.step2;
    round_timer_tick();
    f.step2 = 0;
    game_state.freeze = 0;
  }
  snd_stop_all();
  obj_world_reset();
  if (f.step2 == 0) {
    f.step1 = 2;
    f.step2 = f.step3 = 0;
  }
}

void FightStep() {
  switch (F().step2) {
    case 0: round_flow_row(0); break;
    case 1: round_flow_row(1); break;
    case 2: StageSetup(); break;
    case 3: round_end_substep(); break;
    case 4: RoundStart(); break;
    case 5: FightFrame(); break;
    case 6: RoundOver(); break;
    case 7: round_flow_row(7); break;
    case 8: RoundEndScreen(); break;
    default: RoundEnd(); break;
  }
}

// ---- The result screen ----------------------------------------------------------------------

void ResultDraw() {
  vs_records_blink();
  text_layer_draw();
  sprite_list_emit();
  result_grid_lines_draw();
  sprite_list6_emit();
}

void ResultSetup() {
  FlowState& f = F();
  xa_stop();
  ++f.step2;
  game_state.match_state = 1;
  text_sprites_clear();
  obj_world_reset();
  snd_stop_all();
  snd_bank0_apply_fwd();
  sprite_list_clear();
  load_data_file(10);
  // Its two images: the record panels' column and the band.
  gallery_pieces_upload();
  // The wins of the finished match are cleared here, after the fight has done with them.
  for (PlayerWork& p : player_works) p.round_wins = 0;
  bg_layers_reset(0);
  game_state.layer_mask = 12;
  text_sprites_clear();
  text_layer_draw();
  gtask_wait(1);
  text_layer_draw();
  xa_control(1, kResultTrack);
  // The heads' colours are the select data's faces': loaded again after
  // the stage's.
  select_data_show();
  bg_layers_reset(0);
  select_grid_layout();
  pal_tables_from_data();
  versus_text_palettes();
  uint16_t* bank8 = palettes.source.bank(8);
  // The record panels' palettes 32-34 (ours).
  std::copy(kResultPanelColours.begin(), kResultPanelColours.end(), bank8);
  const uint16_t kRows[6] = {0x7FFF, 0, 512, 31, 992, 1016};
  std::copy(std::begin(kRows), std::end(kRows), bank8 + 80);
  vs_records_draw();
  text_line_write(0, 150, 8, 46, "RESULT");
  // The link selection again from the sides' versions.
  settings.live.options.byte(kOptLinkSelection) = uint8_t((version_selection[0] & 15) | (version_selection[1] & 15) << 4);
}

void ResultEnter() {
  FlowState& f = F();
  bg_view.layer_order = 0x3012;
  ++f.step2;
  pal_banks_commit();
  g_link.result_drawn = 1;
  pal_black_screen_default();
  main_requests.hold_b = 0;
  main_requests.release = 1;
  ResultDraw();
}

void ResultRun() {
  FlowState& f = F();
  // START counts only once the fade is over, and either side may press it.
  if (game_state.fade_busy == 0 && ((player_works[0].pad_pressed | player_works[1].pad_pressed) & kStartButton)) {
    if (IsNetGame() != 0) {
      for (int p = 0; p < 2; ++p) {
        RequestNetJoinPort(p);
        MarkNetPlayerJoinedPort(p);
      }
      AddPlayCountA();
    } else {
      snd_request_fwd(nullptr, kConfirmSound, 0);
    }
    pal_fade_out_default();
    // The fade-out plays inside this call. The loop in link_versions_wait stands still for these
    // 20 frames, so the screen must be drawn here and no new input is latched. ResultEnd then
    // waits for whatever is left of the fade.
    for (int i = 0; i < kResultLeaveFrames; ++i) {
      ResultDraw();
      gtask_wait(1);
    }
    ++f.step2;
  }
  ResultDraw();
}

void ResultEnd() {
  if (game_state.fade_busy == 0) {
    // This also returns step0 to 0, so another link_match_frame would begin with FlowSetup.
    // link_end, set below, stops the loop before that.
    F() = FlowState{};
    // Saved across the two resets and put back, so the stage number outlives them.
    const int16_t stage = stage_state.stage;
    obj_world_reset_b();
    round_players_init();
    stage_state.stage = stage;
    g_link.result_drawn = 0;
    xa_stop();
    if (MatchOption() == kLinkEndedOption) {
      BgmClearEndedFlag();
      ProcessNetQuitRequestPort(0);
      ProcessNetQuitRequestPort(1);
      disp_enable(0);
    }
    // The match is over.
    game_state.link_end = 1;
  }
  ResultDraw();
}

void ResultStep() {
  switch (F().step2) {
    case 0: ResultSetup(); break;
    case 1: ResultEnter(); break;
    case 2: ResultRun(); break;
    default: ResultEnd(); break;
  }
}

void FlowRun() {
  FlowState& f = F();
  // With this option the flow idles at the very start of the select and never sets link_end
  // itself; a match already under way goes on.
  if (f.step1 == 0 && f.step2 == 0 && f.step3 == 0 && MatchOption() == kLinkEndedOption) return;
  if (f.step1 == 0) {
    // The entry is made once per visit to the select. The flag falls as soon as step1 leaves 0, so
    // a later select would enter the players again.
    if (g_link.entered == 0) {
      g_link.entered = 1;
      for (PlayerWork& p : player_works) {
        // Everything is zeroed first, then both sides are entered as human players with in_play
        // and entry_step at 2.
        p.in_play = p.entry_step = p.entry_sub = p.entry_kind = p.character = 0;
        p.ready = p.joined = p.human = 0;
        p.pad_held = 0;
        p.last_character = 255;
        p.in_play = 2;
        p.entry_step = 2;
        p.human = 1;
      }
      game_state.freeze = 0;
    }
  } else {
    g_link.entered = 0;
  }
  switch (f.step1) {
    case 0: SelectStep(); break;
    case 1: FightStep(); break;
    default: ResultStep(); break;
  }
}

}  // namespace

uint8_t link_stage_pick_draw() {
  uint8_t r;
  do {
    r = rand8();
  } while ((r & 3) == 3);
  return uint8_t(r & 3);
}

int32_t link_speed_step(int32_t game_speed, uint8_t& phase) {
  // Speed 11 is past the table's rows: it takes row 10, a step every frame.
  const int32_t row = std::clamp<int32_t>(game_speed, 0, 10);
  // The column wraps after ten frames: phase 9 reads column 9 and leaves 0. The remainder keeps
  // the read inside the row even if the caller's phase starts above 9.
  const int32_t step = kGameSpeedTable[row][phase % 10];
  phase = uint8_t(phase >= 9 ? 0 : phase + 1);
  return step;
}

void vs_world_frame() {
  screen_layers_reset();
  plr_run_both();
  shot_run_all();
  obj16_run();
  eff_run_all();
  aux_works_run();
  stage_frame();
}

void flow_step_run_timer() { round_intro_step(); }

void link_match_frame() {
  if (F().step0 == 0) FlowSetup();
  else FlowRun();
}

void link_versions_wait() {
  game_state.link_end = 0;
  game_state.link_byte = 0;
  // 0x13 gives side 0 version 3 and side 1 version 1.
  const uint16_t selection = LinkSelection(settings.linked_options);
  version_selection[0] = uint8_t(selection & 15);
  version_selection[1] = uint8_t(selection >> 4 & 15);
  game_state.select_done = 0;
  F() = FlowState{};
  g_link = LinkFlow{};
  game_state.link_game = 1;
  do {
    ++F().frame_count;
    input_latch_both();
    input_facing_adjust();
    link_match_frame();
    if (stage_state.speed_step != 0) {
      // Without this, a second frame after ResultEnd would run FlowSetup, as step0 is 0 again.
      // That clears link_end, and the loop would not stop.
      if (game_state.link_end == 1) break;
      link_match_frame();
      stage_state.speed_step = 0;
    }
    gtask_wait(1);
    // Tested after the wait, so the release is asked for one frame after RoundStart set the flag;
    // clearing it makes this happen once a round.
    if (g_link.release_request != 0) {
      main_requests.release = 1;
      main_requests.release_handshake = 2;
      g_link.release_request = 0;
    }
  } while (game_state.link_end != 1);
  game_state.link_game = 0;
}
