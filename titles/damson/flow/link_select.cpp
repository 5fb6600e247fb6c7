/*
 * Runs the linked select screen one step per call of demo_step_run_b. sel_step and sel_sub hold
 * the place: set-up, side entry and fade-in, then the choosing, then a wait on the stage, then the
 * finish. The steps move these counters themselves and share them through select_steps(). The end
 * is reported by select_done, which the set-up clears and SelFinish sets.
 */
#include "titles/damson/flow/link_select.h"

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

constexpr int16_t kLayer2CameraY = 1792, kLayer1CameraY = 256;
constexpr int16_t kSceneSet = 17;
constexpr uint16_t kStageWait = 60;
constexpr int32_t kSelectMusic = 14;

void SelSetup() {
  SelectSteps& r = select_steps();
  snd_bank1_apply_fwd();
  bg_layers_reset(0);
  ++r.sel_sub;
  obj_pools_init();
  snd_stop_all();
  for (PlayerWork& p : player_works) {
    p.confirm_timer = 0;
    p.confirmed = 0;
    // 255 stands for nothing noted yet.
    p.chr_noted = p.colour_noted = 255;
  }
  game_state.round_decided = 1;
  // The select is done here: the round set-up then skips its own select
  // data, as after the local select.
  game_state.from_select = 1;
  r.sel_start_delay = kSelStartDelay;
  r.sel_input_hold = 0;
  stage_state.effects_signal = 0;
  game_state.select_done = 0;
  stage_state.scene_set = kSceneSet;
  game_state.screen_fx_word = 1;
  bg_layers[0].scroll_x = bg_layers[0].scroll_y = 0;
  bg_layers[2].scroll_y = kLayer2CameraY;
  bg_layers[1].scroll_x = 0;
  bg_layers[1].scroll_y = kLayer1CameraY;
  r.sel_timer = kSelTimerStart;
  bgm_request(kSelectMusic);
  copy_shorts(palettes.source.bank(9), kPaletteTableE.data(), 16);
  game_state.layer_mask = 8;
  text_sprites_clear();
  sel_caption_put();
}

void SelSides() {
  ++select_steps().sel_sub;
  select_sides_join();
  stage_state.joined_sides = 0;
}

void SelFadeIn() {
  game_state.round_decided = 0;
  // Nothing here moves the counters, so leaving the first step is up to select_fade_in.
  select_fade_in();
}

void SelFrame() {
  SelectSteps& r = select_steps();
  if (r.sel_start_delay != 0) --r.sel_start_delay;
  if (stage_state.joined_sides != 0) select_late_join();
  --r.sel_timer;
  // Sides without a human are passed over, so they never hold up the others. With no human side at
  // all, the flag stays true and the choosing ends on its first frame.
  bool all = true;
  for (PlayerWork& p : player_works) {
    if (p.human == 0) continue;
    select_side_timer(p);
    all = all && p.ready != 0;
  }
  if (all) ++r.sel_step;
  select_screen_draw();
}

void SelStage() {
  SelectSteps& r = select_steps();
  ++r.sel_sub;
  if (game_state.demo_fight != 0) stage_state.stage = demo_input.stage;
  round_timer_tick();
  // SelStageWait counts down before it tests, so 60 means 60 further calls, the last of which
  // moves on.
  r.sel_wait = kStageWait;
  stage_state.effects_signal = 1;
}

void SelStageWait() {
  SelectSteps& r = select_steps();
  if (--r.sel_wait != 0) return;
  // sel_sub goes back to 0 together with the move to the next step, where it is no longer read.
  r.sel_sub = 0;
  ++r.sel_step;
  game_state.skip_draw = 0;
}

void SelFinish() {
  // The step is not moved on, so each further call repeats this and asks for the fade again; the
  // caller has to stop once select_done is set.
  game_state.select_done = 1;
  if (game_state.demo_fight != 0) sel_hand_over();
  pal_fade_out_wait(1);
}

}  // namespace

void sel_caption_put() { text_sprites_put(kListHeaders[0].bytes, 1); }

void sel_hand_over() {
  for (PlayerWork& p : player_works) {
    // Which sides were human is kept in joined before human is cleared, so the order matters. A
    // second call changes nothing, since human is then 0 and a joined side is skipped.
    if (p.joined == 0) p.joined = p.human;
    p.human = 0;
  }
}

void select_side_timer(PlayerWork& side) { select_side_choose(SelectScreen::kWireless, side); }

void demo_step_run_b() {
  // The pad words are copied before the step runs, so the choosing sees this frame's presses, and
  // whatever the players' words held is overwritten.
  for (int s = 0; s < 2; ++s) {
    player_works[s].pad_held = pad_states[s].held;
    player_works[s].pad_pressed = pad_states[s].pressed;
  }
  SelectSteps& r = select_steps();
  switch (r.sel_step) {
    case 0:
      if (r.sel_sub == 0) SelSetup();
      else if (r.sel_sub == 1) SelSides();
      else SelFadeIn();
      break;
    case 1:
      SelFrame();
      break;
    case 2:
      if (r.sel_sub == 0) SelStage();
      else SelStageWait();
      select_screen_draw();
      break;
    default:
      SelFinish();
      break;
  }
}
