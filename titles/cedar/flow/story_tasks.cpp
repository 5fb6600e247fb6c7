// The story between the stages, four tasks that run once each time they are
// made: the pre-stage screen before the first stage, the next loop's
// opening cut-scene, the messenger after a stage, and the ending; each sets
// the display, starts work blocks, fades palettes, prints text scripts and
// sleeps, and tells its creator when it is over. The ending's block runner
// (task 7) draws its blocks until the ending ends it.
#include "portlayer/ot_draw.h"
#include "shell/menus/ingame_menu.h"
#include "titles/cedar/cedar.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/data/front_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/flow/front_words.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

using namespace cedar_front;

// Script n with `delay` frames after each character.
void Script(uint32_t n, uint32_t delay) {
  Set(kWrTextDelay, delay);
  Set(kWrTextScript, n);
  cedar_text_script_print();
}

void Sleep(uint32_t frames) { cedar_front_sleep(frames); }

// A main-pool block, taken a frame at a time until one is free.
void TakeBlock(uint8_t mode, uint8_t type, int32_t x, int32_t y) {
  for (;;) {
    cedar_block_alloc();
    if ((C().d0 & 0xffff) == 0) break;
    Sleep(1);
  }
  const uint32_t b = C().a4;
  wr8(b, mode);
  wr8(b + 31, type);
  wr16(b + 8, uint32_t(x));
  wr16(b + 12, uint32_t(y));
}

void RunList(const int16_t* list, uint32_t offset) {
  C().a0 = Addr(list);
  C().a1 = cedar_image_addr(kCedarPlane3 + offset);
  cedar_run_list_write();
}

}  // namespace

void cedar_prestage_screen_task() {
  C().a7 = W(kStackStory);
  SetMenuBlock(Player(), -1);
  Set(kWrFrontWord2, 0);
  TitleStage();
  for (uint32_t at : {kWrScroll1Pos, kWrScroll1PosY, kWrScroll2Pos}) Position(at, 0);
  Position(kWrScroll2PosY, 512);
  cedar_scroll_setup();
  Set(kWrLayerControl, 2884);
  cedar_clear_sprite_tables();
  cedar_blocks_init();
  cedar_scene_blocks_spawn();
  Set(kWrFrontWord2, 720);
  cedar_snd_req_0();
  cedar_task_sleep_frame();
  const uint32_t start = 0x800u << (16 * uint32_t(Player()));
  while (Get(kWrFrontWord2) != 0) {
    // The first 60 frames take no input.
    if (Get(kWrFrontWord2) < 660) {
      cedar_read_player_input();
      if ((rd8(W(kWrPlayerInput)) & 0x30) != 0 || (cedar_pad_word & start) != 0) break;
    }
    cedar_fx_run_all();
    cedar_sprites_build();
    Set(kWrScroll1X, (Get(kWrScroll1Pos) - 64) & 0x1ff);
    Set(kWrScroll1Y, ((Get(kWrScroll1PosY) + 255) & 0x1ff) ^ 0x1ff);
    cedar_task_sleep_frame();
    Set(kWrFrontWord2, Get(kWrFrontWord2) - 1);
  }
  SetMenuBlock(Player(), 0);
  cedar_snd_push_240();
  cedar_front_kill(kTaskPalette);
  cedar_front_kill(kTaskPrompt);
  wr8(W(kWrPrestageRun), 0);
  cedar_task_exit();
}

void cedar_cutscene_task() {
  C().a7 = W(kStackScene);
  wr8(W(kWrSceneDone), 0);
  Set(kWrLayerControl, 5056);
  TitleStage();
  for (uint32_t at : {kWrScroll1Pos, kWrScroll1PosY, kWrScroll3PosY}) Position(at, 0);
  Position(kWrScroll3Pos, 1536);
  cedar_stage_begin();
  Position(kWrScroll1PosY, 48);
  Set(kWrScroll1Y, 304);
  Set(kWrLayerControl, 5056);
  cedar_cutscene_dark();
  Sleep(1);
  cedar_clear_plane2();
  Set(kWrLayerControl, 7946);
  cedar_cutscene_fade_in();
  Sleep(100);
  cedar_cutscene_glow_in();
  Sleep(50);
  // After the hidden pages the sequence's music plays out first.
  if (cedar_hidden_text_flag != 0) {
    while (cedar_snd_slot_state(cedar_seq_music_slot) == 0) cedar_task_sleep_frame();
  }
  wr8(W(kWrSceneDone), 1);
  wr8(cedar_game_record(kGrObjectHold), 0);
  cedar_task_exit();
}

void cedar_messenger_task() {
  C().a7 = W(kStackStory);
  cedar_clear_plane3();
  cedar_clear_plane1();
  Position(kWrScroll3Pos, 0);
  Position(kWrScroll3PosY, 0);
  Set(kWrScroll3X, 0);
  Set(kWrScroll3Y, 0);
  Set(kWrLayerControl, 5006);
  cedar_messenger_palette();
  RunList(cedar_messenger_runs_a, 0xe8);
  cedar_messenger_cross_fade();
  Sleep(41);
  Script(1, 2);
  Sleep(75);
  cedar_messenger_fade_out();
  Sleep(16);
  if (rd8(cedar_player() + kPlSecondRank) < 2) {
    cedar_clear_plane3();
    cedar_clear_plane1();
    RunList(cedar_messenger_runs_b, 0x12c);
    cedar_messenger_fade_in();
    cedar_messenger_bright();
    Sleep(50);
    Script(3, 2);
    Sleep(25);
    cedar_messenger_fade_out();
    Sleep(50);
  }
  cedar_clear_plane1();
  cedar_clear_plane3();
  set_w(C().d0, kTaskAttract);
  cedar_task_wake();
  wr8(W(kWrMessengerRun), 0);
  cedar_gfx_bank2_request = rd8(cedar_player() + kPlMode) == 6 ? 6 : 0;
  cedar_task_exit();
}

void cedar_ending_task() {
  cedar_pause_state = kPauseNone;
  C().a7 = W(kStackScene);
  wr8(W(kWrSceneSignal), 0);
  wr8(W(kWrSceneDone), 0);
  cedar_ending_fade_out();
  cedar_clear_plane2();
  wr8(W(kWrStripOff), 1);
  cedar_strip_draw_full();
  while (rd8(W(kWrEndingStart)) == 0) Sleep(1);
  Sleep(16);
  cedar_snd_req_25();
  wr8(cedar_game_record(kGrObjectHold), 1);
  clut_set_gamma_for_scene(11, 0);
  wr8(W(kWrStageEnd), 1);
  cedar_clear_plane1();
  cedar_blocks_init();
  cedar_front_create(kTaskBlocks, cedar_block_runner_task);
  TakeBlock(1, 18, int16_t(Get(kWrScroll2Pos)) + 192, int16_t(Get(kWrScroll2PosY)) + 72);
  TakeBlock(128, 20, int16_t(Get(kWrScroll2Pos)) - 32, int16_t(Get(kWrScroll2PosY)) + 184);
  cedar_ending_fade_in();
  cedar_ending_image_load();
  // The picture's block wakes this task when its countdown ends.
  Sleep(0);
  cedar_messenger_palette();
  Sleep(1);
  Script(0x8004, 0);
  Sleep(74);
  cedar_clear_plane1();
  Script(10, 5);
  Sleep(75);
  cedar_clear_plane1();
  Script(11, 5);
  Sleep(75);
  cedar_clear_plane1();
  Script(12, 5);
  cedar_front_kill(kTaskBlocks);
  cedar_clear_sprite_tables();
  Sleep(50);
  cedar_ending_fade_all_out();
  wr8(W(kWrSceneDone), 1);
  cedar_task_exit();
}

void cedar_block_runner_task() {
  C().a7 = W(kStackBlocks);
  for (;;) {
    cedar_fx_run_all();
    cedar_sprites_build();
    Sleep(1);
  }
}
