// Stand-in until DAMSON IX (around the fight) replaces it.
#include "titles/damson/standins/round_game.h"

#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/round_texts.h"
#include "titles/damson/screens/pause_menu.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/work/object_pools.h"

namespace {

constexpr int32_t kBannerEntry = 120, kBannerEntries = 16;
constexpr uint16_t kBannerFrames = 90, kNoticeFrames = 60, kComputerWinFrames = 180;
constexpr uint16_t kTallyGaps[2] = {30, 50};

// The banner and the tally lines leave the screen with the display (the
// tally's works are ended first, as they redraw their lines every frame).
void BannerClear() {
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == kTallyLineRoutine) eff_free(&w);
  }
  for (int i = 0; i < kBannerEntries; ++i) text_layer.sprites[kBannerEntry + i].page = 0;
  for (const int line : round_entries::kTallyLines) {
    for (int i = 0; i < round_entries::kTallyLineEntries; ++i) text_layer.sprites[line + i].page = 0;
  }
}

bool RoundCallRuns() {
  for (const WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == kRoundCallRoutine) return true;
  }
  return false;
}

WorkRecord* SpawnScreenWork(uint8_t routine, uint8_t kind, int16_t x, int16_t world_y) {
  WorkRecord* w = eff_alloc();
  if (w == nullptr) return nullptr;
  eff_fill(*w, EffectSpawnRecord{kind, routine, 0, 255, 0, 0, 0, x, world_y});
  return w;
}

void End() {
  FlowState& f = flow_state;
  ++f.step2;
  f.step3 = f.step4 = 0;
  f.timer3 = 0;
  BannerClear();
}

// The round-over display, by step3: how the round ended; the winner's
// notice; after a round a human won in the arcade (not the final one), the
// tally lines one at a time until the total has counted.
void RoundOver() {
  FlowState& f = flow_state;
  const RoundState& r = round_state;
  const bool won = r.round_result == 1 || r.round_result == 2;
  switch (f.step3) {
    case 0:
      f.step3 = 1;
      f.timer3 = kBannerFrames;
      text_line_write(kBannerEntry, r.time_over != 0 ? 138 : 168, 120, 1,
                      r.time_over != 0 ? "TIME OVER" : won ? "K.O." : "DRAW");
      break;
    case 1:
      if (--f.timer3 != 0) break;
      BannerClear();
      if (!won) {
        End();
        break;
      }
      f.step3 = 2;
      f.timer3 = kNoticeFrames;
      round_state.notice_done = 0;
      {
        const bool two = game_state.sides_playing == 3 && game_settings.game_mode <= 1;
        const uint8_t kind = uint8_t(two ? round_end.winner_char : round_end.winner_human != 0 ? 12 : 13);
        SpawnScreenWork(kNoticeRoutine, kind, 192, 160);
      }
      xa_control_6_2();
      break;
    case 2:
      xa_control_6_2();
      if (--f.timer3 != 0) break;
      round_state.notice_done = 1;
      f.step3 = 3;
      game_state.tally_total = 0;
      game_state.tally_flags = 0;
      if (game_settings.game_mode != 0 || round_end.winner_human == 0) {
        f.timer3 = kComputerWinFrames;
        f.step3 = 7;
      } else if (round_end.final_round != 0) {
        f.timer3 = 120;
        f.step3 = 7;
      }
      break;
    case 3:
      SpawnScreenWork(kTallyLineRoutine, 0, 232, 168);
      f.timer3 = kTallyGaps[0];
      f.step3 = 4;
      break;
    case 4:
      if (--f.timer3 != 0) break;
      SpawnScreenWork(kTallyLineRoutine, 1, 232, 144);
      f.timer3 = kTallyGaps[1];
      f.step3 = 5;
      break;
    case 5:
      if (--f.timer3 != 0) break;
      SpawnScreenWork(kTallyLineRoutine, 2, 232, 112);
      game_state.tally_busy = 1;
      f.step3 = 6;
      break;
    case 6:
      if (game_state.tally_busy == 0) {
        f.timer3 = 60;
        f.step3 = 7;
      }
      break;
    default:
      if (--f.timer3 == 0) End();
      break;
  }
}

}  // namespace

void round_intro_step() {
  if (stage_state.bonus_stage != 0) {
    FlowState& f = flow_state;
    if (f.step3 == 0) {
      f.step3 = 1;
      f.timer3 = kNoticeFrames;
    } else if (--f.timer3 == 0) {
      End();
    }
  } else {
    RoundOver();
    if (game_state.slow_frames != 0) {
      --game_state.slow_frames;
      if (--game_state.slow_count == 0) game_state.slow_count = game_state.slow_rate;
    }
  }
  fight_frame();
  screen_layers_emit();
}

// The round start: the stage's music and the fade-in, then the flow waits
// while the round call holds it (a round call that was not spawned holds
// nothing).
void flow_step_run_next() {
  FlowState& f = flow_state;
  if (f.step3 == 0) {
    f.step3 = 1;
    stage_state.effects_signal = 0;
    bgm_request_stage();
    game_state.flow_hold = 1;
    game_state.round_opening = 1;
    game_state.layer_mask = 15;
    pal_black_screen(3);
  }
  if (game_state.flow_hold != 0 && !RoundCallRuns()) game_state.flow_hold = 0;
  if (game_state.flow_hold == 0 && f.step1 != 6) {
    f.step3 = 0;
    ++f.step2;
  }
  fight_frame();
  screen_layers_emit();
}

void shot_run_all() {}

int32_t pause_screen_step_b() { return game_state.paused_side != 0 ? (pause_screen_step(), 1) : 0; }

void demo_step_run_b() { game_state.select_done = 1; }

namespace {
void NamesScreen() {
  FlowState& f = flow_state;
  if (f.timer3 == 0) {
    f.timer3 = 240;
    game_state.layer_mask = 8;
    pal_black_screen_default();
    text_sprites_clear();
    text_line_write(150, 60, 100, 1, chr_name(player_works[0].character));
    text_line_write(160, 180, 120, 1, "VS");
    text_line_write(170, 240, 140, 1, chr_name(player_works[1].character));
  }
  screen_skip_check();
  if (--f.timer3 == 0) {
    text_sprites_clear();
    f.step2 = 3;
  }
  text_layer_draw();
}
}  // namespace

void flow_wait_step_b() { NamesScreen(); }
void round_end_substep() { NamesScreen(); }

void msg_screen_step() {
  FlowState& f = flow_state;
  if (f.timer5 == 0) {
    text_sprites_clear();
    text_line_write(150, 84, 110, 1, "CONGRATULATIONS!");
  }
  text_layer_draw();
  if (++f.timer5 >= 600) {
    f.timer5 = 0;
    f.step1 = 5;
    f.step2 = 0;
    // The sides leave the game: the side entry takes their names.
    for (PlayerWork& p : player_works) p.human = p.in_play = 0;
  }
}

void versus_effects_spawn() {
  copy_shorts(palettes.source.bank(7), palettes.source.bank(6), 64);
  for (int i = 0; i < 17; ++i) {
    WorkRecord* w = eff_alloc();
    if (w == nullptr) return;
    eff_fill(*w, EffectSpawnRecord{0, 112, uint8_t(i), 1, 0, 0, 0, int16_t(16 + 22 * i), int16_t(228)});
  }
}
