#include "titles/damson/system/resets.h"

#include <algorithm>
#include <iterator>

#include "titles/damson/adapters/module_record.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/draw/text_layer.h"

BgLayerRecord bg_layer_records[3];

namespace {

constexpr uint8_t kNoCharacter = 128;

void ClearStepsAndTimers() {
  const uint32_t frames = flow_state.frame_count;
  flow_state = FlowState{};
  flow_state.frame_count = frames;
}

// The routines of a list the record gives (0 ends it).
template <size_t N>
void RunListed(const uint8_t (&routines)[N]) {
  const uint8_t* end = std::find(routines, routines + N, uint8_t(0));
  for (EffectWork& w : effect_slots.works) {
    if (w.active == 0 || std::find(routines, end, w.routine) == end) continue;
    effect_slots.current = &w;
    eff_routine_run(w.routine);
  }
}

}  // namespace

void screen_state_reset() {
  scr_set_y_offset(-8);
  obj_world_reset();
  game_record.attract_running = 0;
  fighter_load.loaded_chr[0] = fighter_load.loaded_chr[1] = kNoCharacter;
  ClearStepsAndTimers();
  if (!ModuleRecord().screen_reset_keeps_scroll_phase) game_record.title_scroll_phase = 0;
  game_record.title_effect_state = 0;
  draw_buffers_init();
  text_sprites_clear();
  game_record.demo_play = 1;
  game_record.ending_flag = 0;
  game_record.game_mode = 0;
}

void screen_records_reset() {
  for (BgLayerRecord& r : bg_layer_records) r = BgLayerRecord{};
  gtask_wait(3);
}

void round_state_init() {
  ClearStepsAndTimers();
  GameRecord& g = game_record;
  g.round_counter = 0;
  g.match_state = 0;
  g.demo_play = 0;
  g.ending_flag = 0;
  g.mode_set_up = 0;
  g.round_flow_byte = 0;
  round_flags.continue_flag = 0;
  round_flags.freeze = 1;
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  side_reset(a);
  a.opponent = &b;
  a.side = 0;
  side_reset(b);
  b.opponent = &a;
  b.side = 1;
  std::fill(std::begin(g.stage_list), std::end(g.stage_list), int16_t(0));
  std::fill(std::begin(g.stage_list2), std::end(g.stage_list2), int16_t(0));
  if (g.playing_sides & 1) {
    side_activate(a);
    if (g.game_mode == 2) return;
  }
  if (g.playing_sides & 2) side_activate(b);
}

void side_reset(PlayerWork& p) {
  std::fill(std::begin(p.round_bytes), std::end(p.round_bytes), uint8_t(0));
  p.joined = p.chr = p.colour = p.variant = p.ready = 0;
  p.was_playing = p.playing = p.after_was_playing = 0;
  p.takes_part = p.takes_part2 = 0;
  p.pending_chr = 255;
}

void side_activate(PlayerWork& p) {
  p.takes_part = 2;
  p.takes_part2 = 2;
  p.playing = 1;
}

void bg_layers_reset(int32_t) {
  bg_ot_clear();
  display_layers.layer_mask = 8;
  display_layers.layer_order = 0x3210;
}

void eff_run_screen_routines() { RunListed(ModuleRecord().screen_routines); }
void eff_run_title_routines() { RunListed(ModuleRecord().title_routines); }
void eff_run_title_scroll_routines() {
  static constexpr uint8_t kScroll[1] = {112};
  RunListed(kScroll);
}

void round_load_hook() {}
void screen_music_hook() {}
