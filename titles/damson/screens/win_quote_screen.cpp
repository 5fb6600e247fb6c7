/*
 * Runs the win-quote screen as a chain of step functions that hand over by raising
 * flow_state.step3 and pass a frame count in flow_state.timer3. The set-up loads the select data
 * and both faces, writes the palette and spawns the works. The typing step then waits for
 * screen_steps.type_finished, the hold step counts down and starts a fade, and the last two wait
 * it out and return step2 and step3 to zero.
 */
#include "titles/damson/screens/win_quote_screen.h"

#include <algorithm>

#include "shell/menus/play_stats.h"
#include "shell/netplay/net_session.h"
#include "shell/save/save_flow.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/win_quote.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/screens/round_screens.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "platform/byte_order.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

constexpr uint16_t kHold = 300, kLeave = 5, kDark = 0x0421;
constexpr int32_t kSkipTo = 6;
constexpr uint8_t kTextMode = 17, kMusic = 16;

void Draw() {
  // The effects run even while fast_forward is set, so their state keeps advancing although
  // nothing is emitted.
  screen_layers_reset();
  eff_run_all();
  if (game_state.fast_forward == 0) screen_layers_emit();
}

}  // namespace

void winquote_face_pointers() {
  const FileListRecord* lists[2] = {face_file_list(0, round_end.winner_char), face_file_list(1, round_end.loser_char)};
  const uint8_t chars[2] = {round_end.winner_char, round_end.loser_char};
  for (int side = 0; side < 2; ++side) {
    // The character indexes kFaceAttributeOffsets, so 12 and above is skipped along with a missing
    // list; that side's three pointers then keep their old values.
    if (lists[side] == nullptr || chars[side] >= 12) continue;
    // The destination carries the second data bank's offset outside link play.
    uint8_t* base = file_list_destination(lists[side][0]);
    screen_steps.graphics[3 * side] = base;
    screen_steps.graphics[3 * side + 1] = base + kFaceAttributeOffsets[chars[side]][0];
    screen_steps.graphics[3 * side + 2] = base + kFaceAttributeOffsets[chars[side]][1];
  }
}

void winquote_screen_colours() {
  const uint8_t* from = file_list_destination(select_data_list()[0]) + damson_layout::kSelectQuoteColours;
  uint16_t* to = palettes.source.bank(6);
  for (int32_t i = 0; i < damson_layout::kSelectQuoteColourCount; ++i) to[i] = pf::Le16(from + 2 * i);
}

void winquote_setup() {
  FlowState& f = flow_state;
  ++f.step3;
  obj_world_reset();
  snd_stop_all();
  screen_steps.type_started = 0;
  if (game_state.post_bonus != 0) {
    // Replaces the increment above, so the typing and holding steps are passed over and the
    // leaving step starts with a count of 5.
    f.step3 = kSkipTo;
    f.timer3 = kLeave;
    return;
  }
  game_state.pal_set = kTextMode;
  screen_steps.type_finished = 0;
  screen_steps.wait = 0;
  text_sprites_clear();
  screen_blank_wait();
  load_file_list(select_data_list());
  load_file_list(face_file_list(0, round_end.winner_char));
  load_file_list(face_file_list(1, round_end.loser_char));
  winquote_face_pointers();
  std::fill_n(palettes.source.bank(4), 2 * kBankColours, kDark);
  winquote_screen_colours();
  // Entries 166 and 167 lie inside the block just copied, so this must come after
  // winquote_screen_colours and before pal_banks_commit.
  palettes.source.bank(6)[16 * 10 + 6] = palettes.source.bank(6)[16 * 10 + 7] = kDark;
  winquote_works_spawn();
  bgm_request(kMusic);
  screen_music_hook();
  pal_banks_commit();
  bg_view.layer_order = 0x3012;
  game_state.layer_mask = 8;
  pal_black_screen_default();
}

void winquote_type() {
  FlowState& f = flow_state;
  quote_type_out();
  if (screen_steps.type_finished != 0 && game_state.fade_busy == 0) {
    ++f.step3;
    f.timer3 = kHold;
  }
  screen_layers_reset();
  eff_run_all();
  screen_layers_emit();
}

void winquote_hold() {
  FlowState& f = flow_state;
  quote_type_out();
  if (screen_steps.type_finished != 0) screen_skip_check();
  if (IsNetGame() != 0 && f.timer3 == kLeave) AddPlayCountA();
  // Without a skip, a count of 300 gives 299 calls that draw; the 300th draws nothing, moves on
  // and starts the fade.
  if (--f.timer3 != 0) {
    if (screen_skip_apply_b() != 0) text_sprites_clear();
    Draw();
    return;
  }
  ++f.step3;
  pal_fade_out_default();
}

void winquote_skip() {
  FlowState& f = flow_state;
  screen_skip_check();
  if (game_state.fade_busy != 0) return;
  ++f.step3;
  f.timer3 = kLeave;
  game_state.fast_forward = 0;
}

void winquote_leave() {
  FlowState& f = flow_state;
  // A skip that takes effect returns before the countdown, so the request and the reset below are
  // not reached on that call.
  if (screen_skip_apply_b() != 0) return;
  if (--f.timer3 != 0) return;
  if (game_settings.game_mode == 0) PostScreenRequest11();
  f.step3 = f.step2 = 0;
  obj_world_reset();
}
