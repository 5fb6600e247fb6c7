/*
 * Runs the attract loop as a task: demo_task loads the title data, then attract_frame calls the
 * routine that flow_state.step0 selects, from the title through the demonstration fight to the
 * ranking, with fades between them. A routine moves the loop on by changing step0 and keeps its
 * own place in step1 to step4. After the routine, START is tested: with attract.start_armed set it
 * asks for confirmation, otherwise it requests a reset. The demonstration feeds recorded pad words
 * to both players, and the title and press-start screens share the logo and star works spawned
 * here.
 */
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/flow/title_flow.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/effects/title_works.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/byte_order.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/screens/round_screens.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/draw/still_images.h"
#include "titles/damson/effects/mode_panels.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

AttractState attract;
TitleTables title_tables;
// At 0, choosing a start or reaching the loop's Restart also runs version_demo_reset, and the
// chosen start makes it 1. At 16, Start shows the press-start screen and puts it back to 1.
uint8_t title_phase = 0;
DemoInput demo_input;

// Indexed by a random 0-15, so the repeats are the odds: demo 3 has three chances in sixteen,
// demos 4, 5 and 6 one each, the rest two.
const uint8_t kDemoChoice[16] = {0, 0, 1, 1, 2, 2, 3, 3, 3, 4, 5, 6, 7, 7, 8, 8};
const int16_t kStageByDemo[9] = {0, 3, 5, 7, 10, 10, 10, 11, 9};

namespace {

constexpr uint16_t kStartButton = 0x0800;
constexpr uint8_t kLogoRoutine = 113, kStarRoutine = 18, kPieceRoutine = 41;
constexpr int kLogoColour = 240;  // the logo's 16 colours: text palette 15
constexpr uint8_t kLogoAttribute = 15;
constexpr uint16_t kTitleFrames = 180;
constexpr uint16_t kRankingFrames = 180;
constexpr int kRankingRows = 5;
constexpr int32_t kPaletteColours = 2048;

// The logo's colours, black to full, 16 steps.
constexpr uint16_t kLogoColours[16] = {0x0000, 0x0842, 0x1084, 0x18C6, 0x2108, 0x294A, 0x318C, 0x39CE,
                                       0x4210, 0x4A52, 0x5294, 0x5AD6, 0x6318, 0x6B5A, 0x739C, 0x7FFF};
// The star type by random: 1 or 2.
constexpr uint8_t kStarTypes[16] = {1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 2, 1, 2};

// Background layer 0's mode byte on the title, and the banks of the title
// layers' palettes (palette set 16's: layer 0's tiles take bank 2, layer
// 2's bank 4).
constexpr uint8_t kTitleLayer1Mode = 16;
constexpr int kTitleLayerBanks[2] = {2, 4};

FlowState& F() { return flow_state; }

// Returns null when the effect pool has no free work, so callers test the result before they use
// it.
WorkRecord* SpawnWork(uint8_t routine, uint8_t type, uint8_t index, uint8_t layer, int16_t x, int16_t y) {
  WorkRecord* w = eff_alloc();
  if (w == nullptr) return nullptr;
  eff_fill(*w, EffectSpawnRecord{type, routine, index, layer, 0, 0, 0, x, y});
  return w;
}

// Colour 0 of the logo's colours stays clear: it is the picture's
// transparent colour.
void FillLogo(uint16_t colour) {
  // The fifteen colours 241-255, counted from bank 6, all take the same value. The logo is
  // therefore one flat shade, and calling this with rising steps of kLogoColours fades it in.
  std::fill_n(palettes.source.bank(6) + kLogoColour + 1, 15, colour);
  pal_banks_commit();
  palettes.changed = 1;
}

// n colours of the data into the working palette from colour `at` on.
void ColoursFrom(int32_t at, const uint8_t* data, int32_t n) {
  for (int32_t i = 0; i < n; ++i) palettes.source.colours[at + i] = pf::Le16(data + 2 * i);
}

// A file's palette into the working palette only when the file holds it.
void PaletteFrom(const uint8_t* file, int32_t bytes, int32_t colours) {
  // For 2048 colours the file must give at least 4096 bytes; after a shorter load the working
  // palette keeps its old colours.
  if (bytes >= colours * 2) ColoursFrom(0, file, std::min(colours, 9 * kBankColours));
}

// The title layers' 32 colours (the title data's, where its first graphics
// pointer names them) into the first palettes of the layers' banks.
void TitleColours() {
  const uint8_t* colours = screen_steps.graphics[0].get();
  if (colours == nullptr) return;
  // Each layer's 16 colours take 32 bytes of the data: the first 32 go to bank 2, the next 32 to
  // bank 4.
  for (int layer = 0; layer < 2; ++layer) ColoursFrom(kTitleLayerBanks[layer] * kBankColours, colours + 32 * layer, 16);
}

// A module of one version's title: working colours 32-47 from the 16 colours
// 96 further on.
void TitlePaletteFill() {
  uint16_t* c = palettes.source.colours;
  std::copy_n(c + 128, 16, c + 32);
}

// The title's images: the tile pages of its layers (background layer 0's
// sky, layer 2's two screens), one list.
const pf::Ptr32<const VramUploadRecord>* TitleImages(const uint8_t* title) {
  namespace l = damson_layout;
  constexpr int kPages = l::kTitlePages16 + l::kTitlePages32;
  // Static, because the returned table and its records are pointed to after this function ends;
  // each call fills them again for the given title data.
  static VramUploadRecord list[kPages];
  static pf::Ptr32<const VramUploadRecord> table[1];
  for (int p = 0; p < kPages; ++p) {
    // Bit 0x80 is set on the last record alone, so it must stay with the last page if the list
    // changes.
    list[p] = VramUploadRecord{title + l::kTitleTilePages + p * l::kTilePageBytes,
                               int16_t(l::kTitlePageX[p]), int16_t(l::kTitlePageY[p]), 256, 256,
                               uint8_t(p + 1 == kPages ? 0x81 : 0x01), {}};
  }
  table[0] = list;
  return table;
}

// A 90-frame cycle: 60 frames shown, 30 hidden. The counter is reloaded when it reaches 0, and a
// value that is negative as a signed byte is taken as 0, so the text changes at once.
void Blink() {
  AttractState& a = attract;
  if (int8_t(a.blink_counter) < 0) a.blink_counter = 0;
  if (a.blink_counter == 0) {
    a.blink_shown ^= 1;
    a.blink_counter = a.blink_shown ? 60 : 30;
  }
  --a.blink_counter;
  text_sprites_put(kPressStartText.bytes, a.blink_shown);
}

bool StartPressed() { return ((pad_states[0].pressed | pad_states[1].pressed) & kStartButton) != 0; }

// START while armed: the start confirmation; its answer -1 (nothing
// chosen) leaves the attract armed. Returns true when a start was chosen.
bool StartConfirmed() {
  // Disarmed while the question is open. StartModeRequest is set to -1 before the request is
  // posted, and it is read after a single task step, so an answer has to be there by then.
  attract.start_armed = 0;
  StartModeRequest = -1;
  PostScreenRequest(kRequestConfirmLast);
  gtask_wait(1);
  if (StartModeRequest == -1) {
    attract.start_armed = 1;
    return false;
  }
  return true;
}

// The press-start title screen.
void PressStartScreen(int32_t kind) {
  // Kind 9 arms the screen and loads no file, keeping the title data in bank 0; START then asks
  // for the confirmation. Kind 0 loads the title again and, as StartTest calls it, is not armed,
  // so START requests a reset.
  if (kind == 9) attract.start_armed = 1;
  attract_screen_setup(kind);
  for (int32_t frame = 0; frame < kPressStartFrames; ++frame) {
    eff_run_screen_routines();
    Blink();
    screen_layers_draw();
    // A START press in frames 0, 1 and 2 is ignored. After a refused confirmation the loop
    // continues without gtask_wait, since StartConfirmed has already waited one step.
    if (frame >= 3 && StartPressed()) {
      if (attract.start_armed == 1) {
        if (StartConfirmed()) gtask_restart(title_flow_task);
        continue;
      }
      SetResetRequest();
    }
    gtask_wait(1);
  }
  F().step0 = 4;
  F().step1 = 0;
  gtask_wait(1);
  attract.start_armed = 0;
}

void StartTest() {
  if (!StartPressed()) return;
  if (attract.start_armed == 0) {
    SetResetRequest();
    return;
  }
  if (!StartConfirmed()) return;
  FlowState& f = F();
  // Taken before the waits and resets below, so the choice between the title flow and the
  // press-start screen rests on the state when the start was confirmed.
  const bool press_start_phase = f.step0 == 1 && f.step1 == 4 && f.timer2 < kPressStartFrames;
  disp_enable(0);
  gtask_wait(3);
  game_state.attract_running = 0;
  // Start tests at_demo before press_start, so if this stayed 1 the restarted demo_task would go
  // to the demonstration instead of the press-start screen asked for below.
  attract.at_demo = 0;
  xa_control(4, 0);
  gtask_wait(60);
  snd_stop_all();
  if (title_phase == 0) {
    title_phase = 1;
    version_demo_reset();
  }
  if (f.step0 >= 3 && f.step0 <= 6) {
    attract.press_start = 1;
    gtask_restart(demo_task);
  }
  screen_state_reset();
  screen_records_reset();
  if (press_start_phase) gtask_restart(title_flow_task);
  PressStartScreen(0);
}

// ---- Attract table ----

void Start() {
  FlowState& f = F();
  scr_set_y_offset(-8);
  // at_demo is still 1 when the task was restarted after the title began but before the
  // demonstration did; the loop then takes up at the demonstration, step0 5, without the title.
  if (attract.at_demo == 1) {
    attract.at_demo = 0;
    f.step0 = 5;
    return;
  }
  if (attract.press_start == 1) {
    attract.press_start = 0;
    PressStartScreen(9);
  }
  if (title_phase == 16) {
    title_phase = 1;
    attract.press_start = 0;
    PressStartScreen(9);
  }
  disp_enable(0);
  game_state.attract_running = 1;
  attract.at_demo = 1;
  // From step0 0 this leads to the title at 1. PressStartScreen leaves step0 at 4, so after it the
  // same line gives 5 and the demonstration follows.
  ++f.step0;
  player_works[0].human = 0;
  display_layers.screen_offsets[0] = 0;
  display_layers.screen_offsets[1] = 256;
  obj_world_reset();
  obj_sprite_list_clear();
}

void TitleDraw() {
  eff_run_title_routines();
  bg_layer1_layout();
  bg_layer2_layout();
  screen_layers_draw();
}

void Title() {
  FlowState& f = F();
  switch (f.step1) {
    case 0:
      stage_state.effects_signal = 0;
      game_state.pal_set = 16;
      ++f.step1;
      game_state.screen_fx_word = 0;
      title_effects_spawn();
      obj_spawn_list(kTitleWorksList);
      bg_view.layer_order = 0x3210;
      game_state.layer_mask = 15;
      // Layer 2's two screens lie one above the other.
      stage_state.bg_wrap = 1;
      bg_layers[0] = BgLayer{};
      bg_layers[0].x_mode = kTitleLayer1Mode;
      bg_layer1_frame();
      bg_layers[2] = BgLayer{};
      bg_layer2_frame();
      attract.title_layers = 1;
      if (ModuleRecord().title_screen == DamsonTitleScreen::kVersusWorks) {
        title_strip_spawn();
        TitleColours();
      } else {
        TitlePaletteFill();
      }
      pal_fade_apply(kAllGameBanks, 0xE1);
      gtask_wait(3);
      pal_black_screen(3);
      bgm_request(22);
      // Start turned the display off; it comes on again here, once the works, layers and palettes
      // of the title are set.
      disp_enable(1);
      break;
    case 1:
      // The layers stay still until effects_signal, cleared in the step before, becomes nonzero.
      if (stage_state.effects_signal != 0) {
        ++f.step1;
        f.step2 = 2;
      }
      break;
    case 2: {
      // Layer 1 by half a pixel, layer 2 by a line (16.16 positions).
      bg_layers[0].set_x(bg_layers[0].x() + 0x8000);
      bg_layers[2].set_y(bg_layers[2].y() + 0x10000);
      const int32_t line = bg_layers[2].scroll_y;
      if (line == 144) title_works.op_step_done = title_works.op_follow_go = 1;
      if (line >= 256) {
        ++f.step1;
        f.step2 = 0;
        f.timer2 = kTitleFrames;
        bg_layers[2].set_y(256 << 16);
        // The backdrop's banks go dark; the title stays on the screen.
        port_flags.display_keep = 1;
        pal_fade_out_banks(60, 3);
      }
      break;
    }
    case 3:
      --f.timer2;
      if (f.timer2 == 4) game_state.layer_mask = 8;
      if (f.timer2 == 0) {
        f.step1 = 4;
        stage_state.effects_signal = -1;  // every bit set
        f.timer2 = kPressStartFrames;
        game_state.title_effect_state = 1;
        // The stars change to camera 255 and keep the low eight bits of their whole y, without the
        // fraction: a y of 420 becomes 164, which is 256 less, the distance layer 2 has scrolled.
        // A star whose spawn failed is null and is passed over.
        for (WorkRecord* s : {attract.stars[0].get(), attract.stars[1].get(), attract.stars[2].get()}) {
          if (s == nullptr) continue;
          s->camera = 255;
          s->y = (s->y >> 16 & 255) << 16;
        }
      }
      break;
    default:
      // Set again each frame, because StartTest reads it right after this routine. When the time
      // runs out it is cleared and step0 goes to 4, past the still image at 3.
      attract.start_armed = 1;
      if (--f.timer2 == 0) {
        attract.start_armed = 0;
        f.step1 = 0;
        f.step0 = 4;
      }
      Blink();
      break;
  }
  TitleDraw();
}

// Serves step0 2, 4, 6 and 8. Its first call starts the fade and later ones wait for fade_busy to
// be 0, while the switch keeps drawing the screen that is fading. On the call that raises step0
// the switch already sees the new value, so 4 becomes 5 and the text layer alone is drawn.
void FadeStep() {
  FlowState& f = F();
  port_flags.display_keep = 0;
  if (f.step1 == 0) {
    ++f.step1;
    game_state.fade_busy = 0;
    pal_fade_out(3);
  } else if (game_state.fade_busy == 0) {
    ++f.step0;
    f.step1 = 0;
    // State 2 tells the logo works to leave; title_logo_routine frees them on its later runs.
    game_state.title_effect_state = 2;
  }
  switch (f.step0) {
    case 4:
      Blink();
      TitleDraw();
      break;
    case 6:
      hud_vitality_bars();
      fight_frame();
      screen_layers_emit();
      break;
    default:
      text_layer_draw();
      break;
  }
}

void StillImage() {
  FlowState& f = F();
  if (f.step1 == 0) {
    ++f.step1;
    f.timer2 = kStillFrames;
    obj_world_reset();
    bg_view.layer_order = 0x3012;
    bg_layers[0] = BgLayer{};
    bg_layers[0].set_y(1792 << 16);
    bg_layer1_frame();
    pal_black_screen(3);
  } else if (--f.timer2 == 0) {
    ++f.step0;
  }
  text_layer_draw();
}

// Clearing step1 makes the fade that follows begin with its starting call.
void DemoEnd() {
  FlowState& f = F();
  ++f.step0;
  f.step1 = f.step2 = f.step3 = 0;
  game_state.demo_fight = 0;
  snd_stop_all();
}

// Set up over two frames. The first chooses the demo and links each side to the other as its
// opponent, both marked human because recorded pad words play them; the second resets the objects,
// takes the demo's stage and moves step1 on, with step2 back at 0 for the select screen.
void DemoSetUp() {
  FlowState& f = F();
  if (f.step2 == 0) {
    game_state.attract_running = 0;
    attract.at_demo = 0;
    ++f.step2;
    demo_input_start(attract_demo_next());
    game_state.demo_fight = 1;
    stage_state.joined_sides = 0;
    demo_steps_clear();
    for (int s = 0; s < 2; ++s) {
      PlayerWork& p = player_works[s];
      p.ready = p.colour = p.variant = 0;
      p.side = uint8_t(s);
      p.opponent = &player_works[s ^ 1];
      p.entry_kind = 0;
      p.in_play = p.entry_step = 2;
      p.human = 1;
    }
  } else {
    ++f.step1;
    f.step2 = 0;
    snd_stop_all();
    obj_world_reset();
    round_players_init();
    stage_state.stage = demo_input.stage;
    ot_clear_all();
    load_data_file(1);
    scr_set_y_offset(0);
  }
  text_layer_draw();
}

// step3 goes from the stage load through the round's opening, stepped by step4, and the wait for
// round_opening to clear, to the fight itself.
void DemoRound() {
  FlowState& f = F();
  switch (f.step3) {
    case 0:
      ++f.step3;
      round_sides_init();
      screen_blank_wait();
      snd_bank0_apply_fwd();
      stage_load(stage_state.stage);
      bg_layers_setup_stage();
      bg_images_upload(stage_data_buffer());
      stage_load_hook();
      game_state.layer_mask = 15;
      pal_fade_apply(kAllGameBanks, 0xE1);
      for (int i = 0; i < 2; ++i) {
        draw_buffers_init();
        text_layer_draw();
        gtask_wait(1);
      }
      main_requests.menu_block = 0;
      disp_enable(0);
      return;
    case 1:
      switch (f.step4) {
        case 0:
          obj_world_reset();
          round_begin();
          ++f.step4;
          break;
        case 1:
          ++f.step4;
          break;
        case 2:
          round_state.clock = 99;
          round_state.clock_sub = 60;
          hud_frame();
          hud_timer_draw();
          round_start_palettes();
          stage_routine_run();
          ++f.step4;
          break;
        case 3:
          stage_frame();
          if (game_state.fight_started != 0) {
            plr_round_start_place();
            ++f.step4;
          }
          break;
        default:
          stage_frame();
          f.step4 = 0;
          ++f.step3;
          bgm_request_stage();
          game_state.round_opening = 1;
          pal_black_screen(3);
          break;
      }
      screen_layers_emit();
      return;
    case 2:
      if (game_state.round_opening == 0) {
        f.step4 = 0;
        ++f.step3;
      }
      screen_layers_reset();
      slowmo_fight_frame();
      screen_layers_emit();
      return;
    default:
      // The countdown is lowered here and not in demo_input_step, so the select screen and the
      // round's opening take nothing from it. The fight ends when it runs out or when the round is
      // over, whichever comes first.
      if (--demo_input.countdown <= 0) {
        DemoEnd();
        return;
      }
      round_flow_check();
      if (round_state.round_over != 0) {
        DemoEnd();
        return;
      }
      hud_vitality_bars();
      slowmo_fight_frame();
      screen_layers_emit();
      return;
  }
}

void Demonstration() {
  FlowState& f = F();
  if (f.step1 == 0) {
    DemoSetUp();
    return;
  }
  input_facing_adjust();
  ++f.frame_count;
  // With step2 0 the recording plays the select screen. demo_input_step comes first so that the
  // screen's step finds this frame's pad words, and the round starts on the frame after
  // select_done is seen.
  if (f.step2 == 0) {
    Blink();
    demo_input_step();
    select_step_run();
    if (game_state.select_done != 0) {
      ++f.step2;
      scr_set_y_offset(-8);
    }
    return;
  }
  // The recorded input also walks the fighters.
  demo_input_step();
  DemoRound();
}

void RankingDraw() {
  const RankingTable& t = settings.live.ranking;
  text_sprites_put(kRankingHeading.bytes, 1);
  // Score and name reach the same line by different sums: for entry 4 the score's 64 + 32 * 0 and
  // the name's 256 - 192 both give 64, and for entry 0 both give 192.
  for (int e = kRankingRows - 1; e >= 0; --e) {
    score_digits_put(13, 128, 64 + 32 * (4 - e), 190 + 7 * e, score_to_digits(t.entries[e].score));
    for (int i = 0; i < 3; ++i) {
      // The three letters of a name are packed in one number, the first in its lowest byte.
      const uint8_t code = uint8_t(t.entries[e].name >> (8 * i));
      text_sprite_set(256 + 12 * i, 256 - (64 + 32 * e), 225 + 3 * (4 - e) + i, 28, 13, code, 0, 0);
    }
  }
}

void Ranking() {
  FlowState& f = F();
  if (f.step1 == 0) {
    ot_clear_all();
    // The ranking file goes into bank 0 over the title data, which is why Restart loads the title
    // again.
    attract_data_load(2);
    screen_records_reset();
    draw_buffers_init();
    text_sprites_clear();
    text_layer_draw();
    pal_fade_apply(kAllGameBanks, 0xE1);
    gtask_wait(3);
    ++f.step1;
    f.timer1 = kRankingFrames;
    game_state.pal_set = 16;
    game_state.attract_running = 0;
    attract.at_demo = 0;
    bg_view.layer_order = 0x3210;
    game_state.layer_mask = 14;
    bg_layers[0] = bg_layers[2] = BgLayer{};
    pal_black_screen(3);
    bgm_request(20);
    // Drawn once, on the setup frame; the 180 frames after it just count down and draw the text
    // layer.
    RankingDraw();
  } else if (--f.timer1 == 0) {
    ++f.step0;
    f.step1 = 0;
  }
  text_layer_draw();
}

void Restart() {
  screen_state_reset();
  screen_records_reset();
  attract_data_load(0);
  if (title_phase == 0) version_demo_reset();
}

using Entry = void (*)();
constexpr Entry kAttractTable[10] = {Start, Title, FadeStep, StillImage, FadeStep,
                                     Demonstration, FadeStep, Ranking, FadeStep, Restart};

}  // namespace

// Without a row the demo is drawn at random; with one, its entries are taken in turn, and the
// counter goes back to 0 after kAttractRowDemos of them.
int32_t attract_demo_next() {
  const uint8_t* row = ModuleRecord().attract_demo_row;
  if (row == nullptr) return kDemoChoice[rand8() & 15];
  const uint8_t d = row[attract.demo_counter];
  attract.demo_counter = uint8_t((attract.demo_counter + 1) % kAttractRowDemos);
  return d;
}

void demo_input_start(int32_t d) {
  DemoInput& in = demo_input;
  in.demo = uint8_t(std::clamp<int32_t>(d, 0, kDemos - 1));
  in.pair[0] = in.pair[1] = 0;
  // One frame left on each side, so the first demo_input_step counts it to 0 and takes the first
  // pair at once.
  in.frames[0] = in.frames[1] = 1;
  in.countdown = kDemoFrames;
  in.stage = kStageByDemo[in.demo];
}

// A pair is a pad word and the number of frames it lasts. A pair of word 0x10 and 3 frames sets
// pad_held for three calls and pad_pressed on the first of them, and the fourth call takes the
// next pair. A word of -1 ends the stream: pad_pressed stays 0 and pad_held is left as it was.
void demo_input_step() {
  DemoInput& in = demo_input;
  for (int s = 0; s < 2; ++s) {
    PlayerWork& p = player_works[s];
    const DemoStream& stream = kDemoStreams[in.demo % kDemos][s];
    p.pad_pressed = 0;
    if (stream.count == 0) continue;
    const int16_t* pair = stream.pairs + 2 * std::min<uint32_t>(in.pair[s], stream.count - 1);
    if (pair[0] == -1 || --in.frames[s] > 0) continue;
    p.pad_pressed = uint16_t(pair[0]);
    p.pad_held = uint16_t(pair[0]);
    in.frames[s] = pair[1];
    // A stream without its end mark stays on its last pair.
    if (in.pair[s] + 1 < stream.count) ++in.pair[s];
  }
}

void attract_frame() {
  // The result is dropped; the call moves the random sequence on each frame, so later draws depend
  // on how long the loop has run.
  rand8();
  kAttractTable[std::min<int>(F().step0, 9)]();
  if (F().step0 != 0) StartTest();
}

void demo_task() {
  ot_clear_all();
  screen_state_reset();
  screen_records_reset();
  draw_buffers_init();
  text_sprites_clear();
  attract_data_load(0);
  for (;;) {
    attract_frame();
    gtask_wait(1);
  }
}

// Kind 2 loads the ranking and returns, and kind 0 loads the title. Other kinds load nothing and
// set the graphics pointers alone, so bank 0 must still hold the title data.
void attract_data_load(int32_t kind) {
  if (kind == 2) {
    game_state.bank_mode = 1;
    const int32_t bytes = load_file_into("host0:damson\\demo\\t_rank.dat", data_banks.bank[0]);
    PaletteFrom(data_banks.bank[0], bytes, kPaletteColours);
    return;
  }
  if (kind == 0) {
    uint8_t& sound = settings.live.options.byte(kOptSoundRemix);
    const uint8_t kept = sound;
    // The sound option reads 0 just while the bank is applied; the player's own setting is put
    // back straight after.
    sound = 0;
    snd_bank0_apply_fwd();
    sound = kept;
    game_state.bank_mode = 1;
    const uint8_t* title = data_banks.bank[0];
    const int32_t bytes = load_file_into("host0:damson\\demo\\t_titleu.rom", data_banks.bank[0]);
    PaletteFrom(title, bytes, kPaletteColours);
    // The tables and tile pages are read from fixed places in the file, so a shorter load leaves
    // the earlier tables and images in place. The first table's size comes from the module record
    // and is held to the room in title_tables.a.
    if (bytes >= damson_layout::kTitleFileBytes) {
      const int32_t table = std::clamp<int32_t>(ModuleRecord().title_table_bytes, 0, sizeof title_tables.a);
      std::copy_n(title + damson_layout::kTitleBlockA, table, title_tables.a);
      std::copy_n(title + damson_layout::kTitleBlockB, sizeof title_tables.b, title_tables.b);
      vram_upload_list(TitleImages(title), 0);
    }
  }
  // The title data's layer colours and the layers' pictures.
  const uint8_t* title = data_banks.bank[0];
  screen_steps.graphics[0] = title + damson_layout::kTitleLayerColours;
  screen_steps.graphics[1] = title + damson_layout::kTitleTilePages;
  screen_steps.graphics[2] = title + damson_layout::kTitleTilePages + damson_layout::kTitlePages16 * damson_layout::kTilePageBytes;
}

int32_t screen_frame() {
  eff_run_screen_routines();
  screen_layers_draw();
  gtask_wait(1);
  return 0;
}

int32_t mode_screen_frame() {
  eff_run_screen_routines();
  screen_layers_draw();
  mode_screen_run();
  still_image_draw();
  gtask_wait(1);
  return 0;
}

void attract_screen_setup(int32_t kind) {
  disp_enable(0);
  screen_state_reset();
  screen_records_reset();
  obj_world_reset();
  attract_data_load(kind);
  for (uint8_t type = 2; type <= 3; ++type) {
    if (WorkRecord* w = SpawnWork(kLogoRoutine, type, 0, 0, 0, 0)) w->params[0] = 3;
  }
  title_works.stop_flag = 1;
  // Set before the logo works first run, so they appear at once; title_effects_spawn sets 0
  // instead, and its logo waits until the title's scroll is over.
  game_state.title_effect_state = 1;
  for (int i = 0; i < 3; ++i) attract.stars[i] = SpawnWork(kStarRoutine, 0, uint8_t(i), 255, 192, 420);
  if (kind != 1) SpawnWork(kPieceRoutine, 1, 0, 0, 0, 0);
  text_sprites_put(kPressStartText.bytes, 1);
  bg_view.layer_order = 0x3120;
  game_state.layer_mask = 8;
  screen_layers_draw();
  gtask_wait(3);
  disp_enable(1);
}

void title_effects_spawn() {
  title_works.stop_flag = 0;
  game_state.title_effect_state = 0;
  for (uint8_t type = 0; type <= 1; ++type) {
    if (WorkRecord* w = SpawnWork(kLogoRoutine, type, 0, 0, 0, 0)) w->params[0] = 3;
  }
  const uint8_t star = kStarTypes[rand8() & 15];
  for (int i = 0; i < 3; ++i) attract.stars[i] = SpawnWork(kStarRoutine, star, uint8_t(i), 2, 192, 420);
}

// routine0 0 waits for title_effect_state 1, 1 draws each frame until that state is 2, and 2 frees
// the work. Even kinds stand at x 128 and carry the name, odd ones at 320. Kind 0 starts black and
// gains one colour step a frame, full after fifteen; kind 2 starts at full colour.
void title_logo_routine() {
  WorkRecord* w = cur_effect();
  switch (w->routine0) {
    case 0:
      if (game_state.title_effect_state != 1) return;
      w->visible = 1;
      w->routine0 = 1;
      w->x = (w->kind & 1 ? 320 : 128) << 16;
      w->y = 0;
      w->camera = 255;
      obj_cull_draw(w);
      if (w->kind == 0) {
        attract.logo_step = 0;
        FillLogo(kLogoColours[0]);
      } else if (w->kind == 2) {
        attract.logo_step = 15;
        FillLogo(kLogoColours[15]);
      }
      break;
    case 1:
      if (game_state.title_effect_state == 2) {
        w->routine0 = 2;
        break;
      }
      if (game_state.title_effect_state != 1) break;
      obj_cull_draw(w);
      if (w->kind == 0 && attract.logo_step < 15) FillLogo(kLogoColours[++attract.logo_step]);
      // The logo: the game's name in the logo's colours.
      if ((w->kind & 1) == 0) {
        const char* name = ModuleRecord().logo_name;
        // Centred on x 192 with six pixels to the left for each letter: a name of eight letters
        // starts at 192 - 48 = 144.
        text_line_write(270, 192 - 6 * int32_t(std::strlen(name)), 90, kLogoAttribute, name);
      }
      break;
    default:
      eff_free(w);
      break;
  }
}
