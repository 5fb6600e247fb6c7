/*
 * Runs the game as an outer loop of restarts around an inner loop of passes. ilex_init fills
 * ilex_buffers and ilex_ram from the data image, and RestartPoint rebuilds the work RAM through
 * ilex_reset_game before each run of passes. Within a pass a quit_request becomes loop_exit and
 * front_state, which end the inner loop and let ilex_loop_ended choose between restart and leave.
 * The vertical-blank callback shares frame_pending with the video step. The ranking outlives a
 * restart in ilex_options, copied in at the reset and out when the loop ends.
 */
#include "titles/ilex/port/main_loop.h"

#include <cstring>

#include "platform/kern.h"
#include "portlayer/gfx_ext.h"
#include "portlayer/ilex_build.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/sound/sound.h"
#include "shell/system/debug_print.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/game_frame.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/disc.h"
#include "titles/ilex/port/inputs.h"
#include "titles/ilex/port/pads.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/renderer.h"
#include "titles/ilex/port/sound.h"

// The load part is overwritten by each picture file read, while palette keeps its start-up
// contents, which restarts and the front end load again without a disc read.
IlexBuffers ilex_buffers;

namespace {

using namespace ilexmap;
using ilexdata::kBoundaries;

// The pad buffers (the port layer fills the first 8 bytes of each), the
// actuator buffers and the disc queue's records.
alignas(4) uint8_t g_pads[2][kIlexPadBufferBytes];
uint8_t g_actuators[2][kIlexActuatorBytes];
CdRequest g_requests[48];

constexpr uint32_t kFrontCellsFirst = 0x2080;  // text rows 4-31
constexpr int32_t kRestartBlank = 30;
constexpr int32_t kDataEntry = kIlexImageEntry;

const uint8_t* DataKey() { return ilex_cd_key(kDataEntry); }

// The end sector is exclusive: first 10 and end 14 read 4 sectors from 10, so two neighbouring
// kBoundaries values describe one part.
bool Read(uint8_t* destination, uint32_t first, uint32_t end) {
  return ReadCdSectors(destination, int32_t(end - first), DataKey(), int32_t(first)) >= 0;
}

[[noreturn]] void DataImageFault() {
  FaultPrint("ILEX: %s %s; the game cannot start without its data image\n", kIlexImagePath,
             ilex_cd_fault() != nullptr ? ilex_cd_fault() : "cannot be read");
  pf::kern::StopRunFromThread(pf::kern::kExitFatal);
}

// The vibration of both motors of both pads stopped.
void StopVibration() {
  for (int32_t port : {0, 16}) {
    pad_set_vibration_ilex(port, 0, 0, 0);
    pad_set_vibration_ilex(port, 1, 0, 0);
  }
}

void PrepareRestart() {
  ilex_select_frame_buffer();
  gpu_set_disp_mask(0);
  ilex_load_palette_rows(ilex_buffers.palette, 1);
  CdRequestPauseResume(0);
  // Without this count the first ilex_pass after the restart would switch the display on again.
  ilex_port.blank_frames = kRestartBlank;
  ilex_reload_title_images();
}

// The restart point: the end screens of a game that has just ended, the
// game program's start state, the menus.
void RestartPoint() {
  IlexPort& p = ilex_port;
  DrawLoadingScreen();
  OnGameRestart();
  DrawLoadingScreen();
  ilex_reset_game();
  DrawLoadingScreen();
  OpenMenuSystem();
  EndLoadingScreen();
  p.music_lock = p.resume_phase = p.menu_allowed = 0;
}

void Leave() {
  // The relaunch clears the screen through the display library, so it draws
  // before the port's display goes.
  ClearScreenForRelaunch();
  ShutdownDisplayPort();
  SoundTerm();
  RelaunchMenuProgram();
}

}  // namespace

int ilex_main(int argc, char* argv[]) {
  IlexPort& p = ilex_port;
  CreateCBWatchThread();
  LoadSystemModules();
  SetLoadingProgressStep(0.05f);
  StartupRestore(argc, argv);
  DrawLoadingScreen();
  SoundInit();
  p.front_flag = 1;
  ilex_init();
  ilex_wr8(0xF046, 5);
  p.blank_frames = 0;
  for (;;) {
    // ilex_reset_game clears loop_exit in here; left at 1 or 2, it would end the inner loop before
    // its first pass.
    RestartPoint();
    while (p.loop_exit == 0) ilex_pass();
    if (!ilex_loop_ended()) break;
    PrepareRestart();
  }
  Leave();
  return 0;
}

void ilex_init() {
  IlexPort& p = ilex_port;
  pad_init_ilex(g_pads[0], g_pads[1], g_actuators[0], g_actuators[1]);
  // pad_init_ilex enables vibration on both pads, so the disabling has to follow it.
  pad_vibration_disable_ilex(0);
  pad_vibration_disable_ilex(16);
  p.pad_word = p.pad_word_last = 0;
  gpu_reset_graph(0);
  gfx_init_graph(256, 240, 0, 0, 4);
  gfx_def_disp_buff(0, 8, 0, 8);
  ilex_frames_register();
  ilex_select_frame_buffer();
  DrawLoadingScreen();
  CdQueueInit(48, g_requests);
  snd_lib_init_ilex();
  snd_set_music_volume_ilex(1, 85, 85, 0);
  CdSetMixVolume(255, 0, 255, 0);
  snd_set_alloc_range_ilex(1, 20, 23);
  CdRequestPauseResume(0);
  DrawLoadingScreen();
  // The image gets these inverted, 0x7F as 0x80 and 0xFF as 0x00. Bit 7 of the second setting has
  // to stay set, because ilex_pass_game runs no game frame while that bit is set in the image.
  p.switch_setting_a = 0x7F;
  p.switch_setting_b = 0xFF;
  p.front_state = kFrontRunning;
  DrawLoadingScreen();
  if (!ilex_load_data_image()) DataImageFault();
  CdRequestPauseResume(0);
  DrawLoadingScreen();
  // This overwrites the load buffer but leaves picture alone, which still holds the column loaded
  // below.
  ilex_reload_title_images();
  const VramRect column = {ilexdata::kColumnX, 0, ilexdata::kColumnW, ilexdata::kColumnH};
  vram_load_image_sp(&column, ilex_buffers.picture);
  CdRequestPauseResume(0);
}

bool ilex_load_data_image() {
  IlexBuffers& b = ilex_buffers;
  if (!Read(b.palette, kBoundaries[4], kBoundaries[5])) return false;
  ilex_load_palette_rows(b.palette, 1);
  DrawLoadingScreen();
  if (!Read(&ilex_ram.banks[0][0], kBoundaries[5], kBoundaries[6])) return false;
  if (!Read(ilex_ram.image + kIlexWindow, kBoundaries[6], kBoundaries[7])) return false;
  if (!Read(b.picture, kBoundaries[8], kBoundaries[9])) return false;
  // The load buffer holds one file at a time, so each has to be handed to ilex_load_tim_buffer
  // before the next read replaces it.
  if (!Read(b.load, kBoundaries[9], kBoundaries[10])) return false;
  ilex_load_tim_buffer(b.load, 1);
  if (!Read(b.load, kBoundaries[10], kBoundaries[11])) return false;
  ilex_load_tim_buffer(b.load, 1);
  // Sectors of an entry the image does not hold: nothing is copied, and the
  // picture still in the load buffer is loaded a second time.
  ReadCdSectors(b.load, 16, ilex_cd_key(kIlexEmptyEntry), 69);
  ilex_load_tim_buffer(b.load, 1);
  return true;
}

void ilex_reload_title_images() {
  gfx_set_graph_size(256, 240, 0, 0, 4);
  gfx_def_disp_buff(0, 8, 0, 8);
  for (int part : {0, 1}) {
    Read(ilex_buffers.load, kBoundaries[part], kBoundaries[part + 1]);
    ilex_load_tim_buffer(ilex_buffers.load, 1);
  }
}

void ilex_reset_game() {
  IlexPort& p = ilex_port;
  p.loop_sound = 0;
  p.loop_exit = 0;
  ilex_fill(kSpriteList, 512, kHiddenSprite);
  ilex_fill(kBackground, 0x800, 0);
  ilex_fill(kTextLayer, 0x400, 0x20);
  ilex_fill(kTextAttributes, 0x400, 8);
  // Clears 0x0000-0x1DFF, so nonzero values inside that range, such as the 0x10 fill at 0x0300,
  // have to be written afterwards.
  ilex_fill(0x0000, 0x1E00, 0);
  ilex_wr16(kSndWp, kSoundRing);
  ilex_wr16(kSndRp, kSoundRing);
  ilex_wr16(kSvcWp, kServiceRing);
  ilex_wr16(kSvcRp, kServiceRing);
  // Marks the ring's entries as empty: 0xFFFF has bit 15 set, and ilex_serve_service_request takes
  // only entries with it clear.
  ilex_fill(kServiceRing, 0x40, 0xFF);
  ilex_fill(0x0300, 0x40, 0x10);
  ilex_fill(0x0340, 0x20, 0);
  ilex_copy_in(kRanking, ilex_options.ranking, kRankingBytes);
  // The ranking block opens with the image address of the four bytes that become the high score,
  // so the block has to be copied in first.
  const uint16_t first = ilex_rd16(kRanking);
  for (uint32_t i = 0; i < 4; ++i) ilex_wr8(kHighScore + i, ilex_rd8(first + i));
  bg_clut_x = 768;
  bg_clut_y = 480;
  ilex_init_prim_templates();
  ilex_write_switch_bytes();
  ilex_decode_switches_a();
  ilex_decode_switches_b();
  ilex_fill(kScrollRegs, 4, 0);
  ilex_wr8(kScreenSide, 1);
  ilex_wr8(kScreenFlip, 0);
  ilex_wr8(kFrameBank, 3);
  SelectRomBank(3);
  p.frame_pending = 0;
  p.play_flag = 0;
  gpu_set_vsync_callback(ilex_vsync_callback);
  // The id is kept because ilex_loop_ended closes the bank with it before the next reset opens one
  // again.
  p.sound_bank_id = int16_t(snd_vab_open_head_ilex(kIlexEffectBank.data()));
  p.cd_music_on = 0;
}

void ilex_video_step() {
  // The callback clears this flag when it steps the vibration pattern, so the pattern moves at
  // most once per picture even if a pass spans several blanks.
  ilex_port.frame_pending = 1;
  ilex_serve_service_request();
  ilex_select_frame_buffer();
  ilex_render_screen();
}

void ilex_serve_service_request() {
  const uint16_t at = ilex_rd16(kSvcRp);
  const uint16_t request = ilex_rd16(at);
  if (!(request & 0x8000)) {
    // The entry is marked empty and the read pointer moved on, with a wrap at the ring's end,
    // before the handler runs. Request 0x0205 is command 2 with argument 5; a command outside the
    // table is used up without effect.
    ilex_wr16(at, 0xFFFF);
    uint32_t next = at + 2u;
    if (next == kServiceRingEnd) next = kServiceRing;
    ilex_wr16(kSvcRp, next);
    SelectRomBank(3);
    ilex_wr8(kFrameBank, 3);
    const uint8_t command = uint8_t(request >> 8);
    if (command < kIlexServiceCommands) kIlexServiceHandlers[command](uint8_t(request));
  }
}

int32_t ilex_vsync_callback(int32_t, void*) {
  if (ilex_port.frame_pending != 0) {
    ilex_vibration_pattern(1, 0);
    ilex_port.frame_pending = 0;
  }
  CdQueueStep();
  pad_state_step_ilex();
  return 0;
}

void ilex_start_handling() {
  IlexPort& p = ilex_port;
  // In another front_state the request is left standing, not dropped.
  if (p.front_state != kFrontRunning || p.quit_request == 0) return;
  p.quit_request = 0;
  if (p.front_flag != 0) return;
  SeStopAll();
  // A quit during a game restarts whatever menu_allowed says. Outside a game with menu_allowed set
  // it becomes a leave, which ilex_loop_ended still turns into a restart if restart_request is up.
  if (ilex_rd8(kInGame) != 0 || p.menu_allowed == 0) {
    p.loop_exit = 1;
    p.front_state = kFrontStartGame;
  } else {
    p.loop_exit = 2;
    p.front_state = kFrontLeave;
  }
  BgmStop();
  p.cd_music_on = 0;
}

void ilex_take_shell_requests() {
  IlexPort& p = ilex_port;
  if (GetResetRequest() != 0) {
    ClearResetRequest();
    p.restart_request = 1;
    p.quit_request = 1;
  }
  const int32_t choice = StartModeRequest;
  if (choice == 0 || choice == 1 || choice == 6) {
    // Resetting to -1 makes each choice count once; values other than 0, 1 and 6 stay where they
    // are.
    StartModeRequest = -1;
    p.front_choice = choice;
  }
}

bool ilex_loop_ended() {
  IlexPort& p = ilex_port;
  // Has to happen before the next ilex_reset_game, which fills the image's ranking from this copy.
  ilex_copy_out(ilex_options.ranking, kRanking, kRankingBytes);
  StopVibration();
  snd_vab_close_ilex(p.sound_bank_id);
  if (!ilex_front_restarts(p.front_state)) {
    if (p.loop_exit == 2) gpu_set_disp_mask(0);
    if (p.restart_request == 0) return false;
    p.front_state = kFrontStartGame;
  }
  // Every restart answers a restart request: one left standing would turn
  // the next leave into a restart.
  p.restart_request = 0;
  return true;
}

void ilex_raise_furthest_stage() {
  if (ilex_rd8(kInGame) == 0) return;
  // Stage 3 gives 6 at restart point 0 and 7 at point 1, so with points of 0 or 1 a later stage
  // outranks an earlier one.
  const int32_t reached = ilex_rd8(kStage) * 2 | ilex_rd8(kRestartPoint);
  if (reached > ilex_options.furthest_stage) ilex_options.furthest_stage = int16_t(reached);
}

void ilex_pass_game() {
  IlexPort& p = ilex_port;
  p.pad_word_last = p.pad_word;
  // A type nibble of 0 gives only bit 15, and a state word not yet built gives 0; both count as no
  // pad. The whole input word is then zero, the second pad's half included.
  const bool unfilled = ilex_rd8(kPlayerNo) == 0 && (pad_type_flags_ilex(0) & ~0x8000u) == 0;
  p.pad_word = unfilled ? 0 : pad_read_word_ilex();
  ilex_video_step();
  // A pass with bit 7 set rewrites the switch bytes in place of a game frame, so frames resume on
  // the next pass if switch_setting_b has its bit 7 set.
  if (ilex_rd8(kDipB) & 0x80) ilex_write_switch_bytes();
  else ilex_game_frame();
  ilex_wr16(kCredits, 10);
  ilex_start_handling();
  ilex_raise_furthest_stage();
}

void ilex_pass() {
  IlexPort& p = ilex_port;
  ilex_pass_game();
  gpu_put_disp_env(&gfx_disp_env());
  gpu_put_draw_env(&gfx_draw_env());
  SoundUpdate();
  if (p.blank_frames > 0) {
    --p.blank_frames;
    gpu_set_disp_mask(0);
  } else {
    gpu_set_disp_mask(1);
  }
  gfx_draw_ot(&ilex_current_frame().ot);
  // Taken after the draw, which runs the shell's menus, so a reset chosen there is noted in the
  // same pass and acted on by ilex_start_handling in the next.
  ilex_take_shell_requests();
  snd_voice_release_step_ilex();
  ilex_loop_sound_step();
}

// Starts a game over two calls: the first clears the text and raises the busy byte, the second
// sets the game's start values and lowers it. The step lives in a static, so a start broken off in
// between needs the reset, or the next one would skip the clearing.
void ilex_front_end(int32_t reset) {
  static int32_t state = 0;
  if (reset != 0) {
    state = 0;
    return;
  }
  if (state == 0) {
    ilex_load_palette_rows(ilex_buffers.palette, 1);
    ilex_wr8(kServiceBusy, 1);
    ilex_fill(kFrontCellsFirst, kTextAttributes - kFrontCellsFirst, 0x20);
    // The attributes mirror the text layer cell for cell, so the same offset and count reach the
    // same rows.
    ilex_fill(kTextAttributes + (kFrontCellsFirst - kTextLayer), kTextAttributes - kFrontCellsFirst, 0);
    state = 1;
  } else {
    ilex_wr8(kTwoPlayers, 0);
    SetMenuBlock(0, 0);
    ilex_port.front_choice = -1;
    ilex_wr8(kPlayerNo, 0);
    ilex_wr8(kInGame, 1);
    // The end is exclusive, so the test switch byte decoded at the reset survives.
    ilex_fill(kModeTimer, kTestSwitch - kModeTimer, 0);
    ilex_wr8(kGameMode, 2);
    ilex_wr8(kServiceBusy, 0);
    state = 0;
  }
  gfx_sort_box_fill(&ilex_attract.fade_box, &ilex_current_frame().ot, 3);
}
