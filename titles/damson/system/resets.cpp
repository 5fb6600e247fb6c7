/*
 * Puts the shared game state back to known values before a screen or a game, and runs sets of
 * effect routines. Both state resets clear the flow state except its frame count; the screen one
 * leaves demo_fight at 1, the round one leaves it at 0 with both sides cleared, linked as
 * opponents and activated as sides_playing asks. Two of the effect runners narrow a fixed table of
 * routines to the numbers listed in the module record.
 */
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/system/resets.h"

#include <algorithm>
#include <iterator>

#include "titles/damson/adapters/module_record.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/effects/title_works.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

constexpr uint8_t kNoCharacter = 128;

void ClearStepsAndTimers() {
  // The frame count is carried across the whole-struct reset, so code that counts by it sees no
  // jump back.
  const uint32_t frames = flow_state.frame_count;
  flow_state = FlowState{};
  flow_state.frame_count = frames;
}

// The rows of a served table whose numbers the record's list names (0 ends
// the list).
template <size_t N, size_t M>
void RunServedListed(const ServedRoutine (&served)[N], const uint8_t (&routines)[M]) {
  // With no 0 in the list, all M numbers count. Matches run in the served table's order, not the
  // list's: the list {18, 41, 0} against the screen table gives rows 41, then 18. Numbers the
  // table lacks are skipped.
  const uint8_t* const end = std::find(routines, routines + M, uint8_t(0));
  ServedRoutine rows[N];
  size_t count = 0;
  for (const ServedRoutine& r : served) {
    if (std::find(routines, end, r.routine_no) != end) rows[count++] = r;
  }
  eff_run_served(rows, count, false);
}

// A side's entry, character and round bytes cleared for a new game.
void SideClear(PlayerWork& p) {
  std::fill(std::begin(p.round_bytes), std::end(p.round_bytes), uint8_t(0));
  p.entry_kind = p.character = p.colour = p.variant = p.ready = 0;
  p.joined = p.human = p.after_was_playing = 0;
  p.in_play = p.entry_step = 0;
  // 255 rather than 0, so that it differs from the character just cleared to 0.
  p.last_character = 255;
}

}  // namespace

void screen_state_reset() {
  scr_set_y_offset(-8);
  obj_world_reset();
  game_state.attract_running = 0;
  fighter_load.loaded_chr[0] = fighter_load.loaded_chr[1] = kNoCharacter;
  ClearStepsAndTimers();
  if (!ModuleRecord().screen_reset_keeps_scroll_phase) game_state.title_scroll_phase = 0;
  game_state.title_effect_state = 0;
  draw_buffers_init();
  text_sprites_clear();
  game_state.demo_fight = 1;
  game_state.ending_flag = 0;
  game_settings.game_mode = 0;
}

void screen_records_reset() {
  for (BgLayer& r : bg_layers) r = BgLayer{};
  gtask_wait(3);
}

void round_state_init() {
  ClearStepsAndTimers();
  round_end.round_count = 0;
  game_state.match_state = 0;
  game_state.demo_fight = 0;
  game_state.ending_flag = 0;
  game_state.mode_set_up = 0;
  game_state.round_flow_byte = 0;
  game_state.continue_flag = 0;
  game_state.freeze = 1;
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  // The clears must come before side_activate: they zero in_play, entry_step and human, which
  // activation sets.
  SideClear(a);
  a.opponent = &b;
  a.side = 0;
  SideClear(b);
  b.opponent = &a;
  b.side = 1;
  std::fill(std::begin(stage_state.stage_list), std::end(stage_state.stage_list), int16_t(0));
  std::fill(std::begin(stage_state.stage_list2), std::end(stage_state.stage_list2), int16_t(0));
  if (game_state.sides_playing & 1) {
    side_activate(a);
    // In mode 2 side 0 shuts out side 1: sides_playing 3 activates side 0 alone, while 2 still
    // activates side 1.
    if (game_settings.game_mode == 2) return;
  }
  if (game_state.sides_playing & 2) side_activate(b);
}

void side_activate(PlayerWork& p) {
  p.in_play = 2;
  p.entry_step = 2;
  p.human = 1;
}

void bg_layers_reset(int32_t) {
  bg_ot_clear();
  game_state.layer_mask = 8;
  bg_view.layer_order = 0x3210;
}

void eff_run_screen_routines() {
  // To run here, a routine needs both a row in this table and its number in the record's list.
  static const ServedRoutine kServed[] = {
      {113, title_logo_routine}, {86, eff_routine86_run}, {41, eff_routine41_run}, {18, eff_routine18_run}};
  RunServedListed(kServed, ModuleRecord().screen_routines);
}

void eff_run_title_routines() {
  static const ServedRoutine kServed[] = {
      {18, eff_routine18_run},        {41, eff_routine41_run},      {47, screen_obj_run_b},
      {48, screen_obj_state_run_c},   {85, screen_obj_state_run_d}, {86, eff_routine86_run},
      {112, eff_state_run_c},         {113, title_logo_routine}};
  RunServedListed(kServed, ModuleRecord().title_routines);
}

void eff_run_routine112() {
  static const ServedRoutine kServed[] = {{112, eff_state_run_c}};
  eff_run_served(kServed, false);
}

void round_load_hook() {}
void screen_music_hook() {}
