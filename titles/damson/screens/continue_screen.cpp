// The local continue screen and its linked twin, the link result steps.
#include <algorithm>

#include "titles/damson/sound/stream_music.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/effects/win_quote.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/screens/round_screens.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/screens/win_quote_screen.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

// The face pictures' attribute offsets by character: first and second table.
const uint16_t kFaceAttributeOffsets[12][2] = {{64, 220}, {120, 408}, {104, 368}, {88, 292}, {64, 220}, {80, 284},
                                               {64, 220}, {64, 256},  {64, 232},  {40, 136}, {40, 136}, {104, 392}};

namespace {

// Counted down by Hold, one per pass, so the 300th pass after WinnerQuote ends the quote.
constexpr uint16_t kQuoteHold = 300;
constexpr uint16_t kVoiceWait = 96;
constexpr uint8_t kFaceEntry = 36;

FlowState& F() { return flow_state; }

// Any nonzero side becomes 1, so the result can index player_works and `side ^ 1` names the other
// player.
uint8_t LoserSide() { return round_end.loser_side != 0 ? 1 : 0; }

// Fast-forward drops the emission but still runs the effects, so their state keeps moving while
// nothing is shown.
void DrawScreen() {
  screen_layers_reset();
  eff_run_all();
  if (game_state.fast_forward == 0) screen_layers_emit();
}

// Sets the same steps as Leave, but starts the fade itself, because a challenger can come in
// before any fade has been asked for.
void ChallengerJump() {
  FlowState& f = F();
  f.step1 = 6;
  f.step2 = 2;
  f.step3 = 0;
  pal_fade_out_default();
}

// Clears the lower steps together with the advance of step1, so the next phase starts at its own
// beginning. The continue flag and the music request are left out when screen_skip_apply reports a
// skip.
void continue_exit() {
  FlowState& f = F();
  ++f.step1;
  f.step2 = f.step3 = 0;
  if (screen_skip_apply() == 0) {
    game_state.continue_flag = 1;
    bgm_request(17);
  }
}

// The face palettes: the winner's (by the side the bank mode names, its
// colour choice) and the loser's (the game's loser colour).
void FacePalettes() {
  const int side = game_state.bank_mode == 1 ? 1 : 0;
  uint16_t* bank = palettes.source.bank(6);
  // A null palette leaves its 48 entries of bank 6 as they were. The winner takes entries 32-79
  // and the loser 96-143, so the two copies do not overlap.
  if (const uint16_t* w = face_palette(round_end.winner_char, player_works[side].colour)) std::copy_n(w, 48, bank + 32);
  if (const uint16_t* l = face_palette(round_end.loser_char, game_state.loser_colour)) std::copy_n(l, 48, bank + 96);
}

// Each set owns two neighbouring slots: set 2 fills graphics[4] and graphics[5]. A null list or a
// character past the table's 12 rows leaves the pair unchanged.
void AttributePointers(int set, const FileListRecord* list, uint8_t chr) {
  if (list == nullptr || chr >= 12) return;
  uint8_t* base = file_list_destination(list[0]);
  screen_steps.graphics[2 * set] = base + kFaceAttributeOffsets[chr][0];
  screen_steps.graphics[2 * set + 1] = base + kFaceAttributeOffsets[chr][1];
}

void continue_works_spawn() {
  const int layout = game_state.bank_mode == 1 ? 1 : 0;
  SpawnWithPalettes(kPortraitList[layout], eff_alloc_front);
  SpawnWithPalettes(kPlateLists[layout]);
  FacePalettes();
  win_quote_pick();
}

void continue_face_spawn() {
  SpawnWithPalettes(&kContinueFaceList[0], eff_alloc_front);
  for (int i = 1; i < 4; ++i) {
    // A spawn that yields no work is passed over, and the remaining faces are still tried.
    if (WorkRecord* w = SpawnWithPalettes(&kContinueFaceList[i], eff_alloc_front)) {
      w->words[0] = round_end.loser_char;
      w->words[1] = 0;
      w->words[2] = game_state.loser_colour;
    }
  }
  FacePalettes();
}

// Runs in a single pass. The screen is blanked before the files are loaded, and the colours are
// written to the source banks before pal_banks_commit takes them.
void SetUp() {
  FlowState& f = F();
  ++f.step2;
  snd_voice_release();
  obj_world_reset();
  game_state.pal_set = 17;
  game_state.fast_forward = 0;
  game_state.freeze = 0;
  text_sprites_clear();
  screen_blank_wait();
  load_file_list(select_data_list());
  load_file_list(face_file_list(0, round_end.winner_char));
  load_file_list(face_file_list(1, round_end.loser_char));
  AttributePointers(0, select_data_list(), 0);
  AttributePointers(1, face_file_list(0, round_end.winner_char), round_end.winner_char);
  AttributePointers(2, face_file_list(1, round_end.loser_char), round_end.loser_char);
  // The flat fill comes first, so that the quote screen's colours and the two single entries set
  // after it stand.
  std::fill_n(palettes.source.bank(4), 2 * kBankColours, uint16_t(0x0421));
  winquote_screen_colours();
  palettes.source.bank(6)[166] = palettes.source.bank(6)[167] = 0x0421;
  pal_banks_commit();
  // With both players out there is no winner's quote to show: the sequence jumps to step 5,
  // WaitForSide. When the title has not been started, continue_exit then replaces that step with 0
  // and moves step1 on.
  if (game_state.both_out != 0) {
    f.step2 = 5;
    player_works[0].in_play = player_works[1].in_play = 0;
    if (game_state.title_started == 0) continue_exit();
    return;
  }
  continue_works_spawn();
  bgm_request(16);
  screen_music_hook();
  bg_view.layer_order = 0x3210;
  game_state.layer_mask = 12;
  pal_black_screen_default();
}

void WinnerQuote() {
  FlowState& f = F();
  quote_type_out();
  // Waits for both the fade in and the typing, so the hold time does not start on a half-written
  // quote.
  if (game_state.fade_busy == 0 && screen_steps.type_finished != 0) {
    ++f.step2;
    f.timer3 = kQuoteHold;
  }
  DrawScreen();
}

void Hold() {
  FlowState& f = F();
  quote_type_out();
  // Skip input is looked at once the whole quote has been typed.
  if (screen_steps.type_finished != 0) screen_skip_check();
  const int loser = LoserSide();
  // The timer is decremented before the test, so it must be nonzero on entry; WinnerQuote sets it.
  if (--f.timer3 == 0) {
    ++f.step2;
    game_state.fast_forward = 0;
    pal_fade_out_default();
  } else if (stage_state.joined_sides >> (loser ^ 1) & 1) {
    // The winner's side has joined. With loser 1 the test reads bit 0 of joined_sides, and
    // waiting_side becomes 0, the side opposite the loser.
    player_works[loser].in_play = 0;
    game_state.waiting_side = uint8_t(loser ^ 1);
    pal_fade_out_default();
    f.step1 = 6;
    f.step2 = 2;
    f.step3 = 0;
  } else if (screen_skip_apply()) {
    // The skip has already been applied, so this pass ends without drawing.
    return;
  }
  DrawScreen();
}

// Keeps drawing until the fade ends, and only then clears the objects and takes the loser out of
// play.
void AfterFade() {
  FlowState& f = F();
  DrawScreen();
  if (game_state.fade_busy != 0) return;
  text_sprites_clear();
  // The emptied text layer is drawn on both sides of a wait, so two successive frames lose the old
  // text.
  text_layer_draw();
  gtask_wait(1);
  text_layer_draw();
  ++f.step2;
  obj_world_reset();
  const int loser = LoserSide();
  player_works[loser].in_play = 0;
  game_state.waiting_side = uint8_t(loser);
  if (game_state.title_started == 0) continue_exit();
}

void WaitForSide() {
  FlowState& f = F();
  // Sides are bits here: side 0 tests bit value 1, side 1 tests bit value 2. Until the waiting
  // side's bit is set, the step just redraws.
  if (stage_state.continue_sides & (game_state.waiting_side + 1)) {
    ++f.step2;
    game_state.fast_forward = 0;
    f.timer2 = 8;
    eff_spawn_list(kContinueLists[game_state.waiting_side & 1]);
    continue_face_spawn();
    if (game_state.first_word == 0) continue_quote_pick();
    bgm_request(17);
    bg_view.layer_order = 0x3210;
    game_state.layer_mask = 12;
    pal_black_screen_default();
  }
  DrawScreen();
}

void ContinueQuote() {
  FlowState& f = F();
  quote_type_out();
  // The timer starts at 8, so seven passes draw and the eighth releases the freeze and moves on
  // without drawing.
  if (--f.timer2 == 0) {
    ++f.step2;
    game_state.freeze = 0;
    return;
  }
  DrawScreen();
}

// The loser's answer: a continue (the voice, then the wait), a challenger,
// or the end (the quote shown whole on the local screen).
void ContinueAnswer(bool local) {
  FlowState& f = F();
  // The order of the tests matters. While any continue side is still set, only a joining side ends
  // the wait. After that a continue wins over a challenger, and with neither the flow moves on to
  // the end.
  if (stage_state.continue_sides != 0) {
    if (stage_state.joined_sides != 0) ChallengerJump();
  } else if (player_works[game_state.waiting_side & 1].entry_kind != 0) {
    ++f.step2;
    f.timer3 = kVoiceWait;
    // The remainder keeps the character inside a table of 12 voices.
    snd_request_fwd(nullptr, kContinueVoices[round_end.loser_char % 12], game_state.waiting_side & 1);
  } else if (stage_state.joined_sides != 0) {
    ChallengerJump();
  } else {
    ++f.step1;
    f.step2 = f.step3 = 0;
    game_state.continue_flag = 1;
    snd_request_fwd(nullptr, round_end.loser_char == 5 ? 69 : 67, 0);
    if (local) quote_show_whole();
  }
  DrawScreen();
}

// The quote keeps typing while the answer is awaited; link_result_run calls ContinueAnswer
// directly, as it types no quote.
void Answer() {
  quote_type_out();
  ContinueAnswer(true);
}

void Voice() {
  FlowState& f = F();
  quote_type_out();
  if (--f.timer3 == 0) {
    ++f.step2;
    pal_fade_out_default();
  }
  DrawScreen();
}

void Leave() {
  quote_type_out();
  // Voice started this fade. The pass that finds it finished changes the steps and draws nothing
  // more.
  if (game_state.fade_busy == 0) {
    F().step1 = 6;
    F().step2 = 2;
    F().step3 = 0;
    return;
  }
  DrawScreen();
}

void Advance() { ++F().step2; }

using Step = void (*)();
// Indexed by step2, so the order is part of the flow: SetUp's jump to 5 must land on WaitForSide,
// and ContinueAnswer's increment from 7 on Voice. link_result_run uses the same numbers from 5 on.
constexpr Step kContinueSteps[10] = {Advance, SetUp, WinnerQuote, Hold, AfterFade,
                                     WaitForSide, ContinueQuote, Answer, Voice, Leave};

}  // namespace

// Picks a quote slot for the loser that differs from the last two used. The history holds values
// plus one, so 0 means none: after slots 4 and then 9 it reads h[1] = 10 and h[2] = 5. A different
// loser clears both.
void continue_quote_pick() {
  const uint8_t loser = round_end.loser_char < 12 ? round_end.loser_char : 0;
  uint8_t* h = game_state.continue_quote_history;
  if (h[0] != loser + 1) {
    h[0] = uint8_t(loser + 1);
    h[1] = h[2] = 0;
  }
  const int8_t* row = kContinueQuotes[loser];
  auto free_slot = [&](int slot) { return row[slot] >= 0 && slot + 1 != h[1] && slot + 1 != h[2]; };
  int slot = -1;
  // Ten random tries come first; if all hit empty or recent slots, the scan takes the lowest free
  // one, and slot 0 is the last resort.
  for (int i = 0; i < 10 && slot < 0; ++i) {
    const int s = rand8() & 15;
    if (free_slot(s)) slot = s;
  }
  for (int s = 0; s < 16 && slot < 0; ++s) {
    if (free_slot(s)) slot = s;
  }
  if (slot < 0) slot = 0;
  h[2] = h[1];
  h[1] = uint8_t(slot + 1);
  screen_steps.win_quote = uint8_t(row[slot]);
  screen_steps.type_started = 0;
}

// Step values past the table run the last entry, Leave.
void continue_step_run() { kContinueSteps[std::min<int>(F().step2, 9)](); }

// The linked form has no winner's quote: step 1 sets up and goes straight to 5, and a step without
// a case just advances.
void link_result_run() {
  FlowState& f = F();
  switch (f.step2) {
    case 1:
      ++f.step2;
      snd_stop_all();
      obj_world_reset();
      text_sprites_clear();
      bg_layers_reset(0);
      game_state.pal_set = 17;
      for (BgLayer& l : bg_layers) l = BgLayer{};
      game_state.fast_forward = 0;
      game_state.freeze = 0;
      bgm_request(16);
      f.step2 = 5;
      if (game_state.both_out != 0) {
        player_works[0].in_play = player_works[1].in_play = 0;
      } else {
        player_works[LoserSide()].in_play = 0;
        game_state.waiting_side = LoserSide();
      }
      // As in continue_exit, but without the music request.
      if (game_state.title_started == 0) {
        ++f.step1;
        f.step2 = f.step3 = 0;
        if (screen_skip_apply() == 0) game_state.continue_flag = 1;
      }
      return;
    case 5:
      if (stage_state.continue_sides & (game_state.waiting_side + 1)) {
        ++f.step2;
        game_state.fast_forward = 0;
        f.timer2 = 8;
        eff_spawn_list(kContinueLists[game_state.waiting_side & 1]);
        continue_face_draw();
        bgm_request(17);
        bg_view.layer_order = 0x3012;
        game_state.layer_mask = 12;
        pal_black_screen_default();
      }
      DrawScreen();
      return;
    case 6:
      if (--f.timer2 == 0) {
        ++f.step2;
        game_state.freeze = 0;
      }
      // This step draws through screen_layers_draw and does not look at fast_forward, unlike
      // DrawScreen.
      screen_layers_reset();
      eff_run_all();
      screen_layers_draw();
      return;
    case 7:
      ContinueAnswer(false);
      return;
    case 8:
      if (--f.timer3 == 0) {
        ++f.step2;
        pal_fade_out_default();
      } else {
        DrawScreen();
      }
      return;
    case 9:
      if (game_state.fade_busy == 0) {
        f.step1 = 6;
        f.step2 = 2;
        f.step3 = 0;
      }
      return;
    default:
      ++f.step2;
      return;
  }
}

void continue_face_draw() {
  const uint8_t loser = round_end.loser_char;
  static constexpr int16_t kX[2] = {112, 128}, kY[2] = {176, 160};
  int entry = kFaceEntry;
  for (int row = 0; row < 2; ++row) {
    // The four pieces take entries 36 to 39 in order, which leaves entry 40 for the sprite set
    // after the loops.
    for (int col = 0; col < 2; ++col) text_sprite_set(kX[col], kY[row], entry++, 28, 45, 80, 0, 0);
  }
  text_sprite_set(112, 176, entry, 29, uint8_t(loser + 144), loser < 12 ? kFaceCodes[loser] : 0, 2, 2);
}
