/*
 * Runs the module from entry to relaunch as a series of passes. cedar_main prepares a pass, hands
 * control to the task scheduler, then tears the pass down and uses the reset request and
 * cedar_program_mode to choose between another pass and leaving. In between, cedar_frame draws
 * what was built for the current buffer, runs the vertical-blank routine, reads the pads and turns
 * a quit request into an exit value for the scheduler. Program state lives in emulated work RAM
 * and is reached through rd8/wr8-style accessors; cedar_options sits outside it and carries
 * settings and rankings from one pass to the next.
 */
#include "titles/cedar/machine/frame.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "portlayer/display.h"
#include "portlayer/gfx_ext.h"
#include "portlayer/ot_draw.h"
#include "portlayer/vram.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/sound/sound.h"
#include "shell/system/debug_print.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "shell/title/title_settings.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/console/controller.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/program.h"
#include "titles/cedar/machine/renderer.h"
#include "titles/cedar/adapters/settings.h"
#include "titles/cedar/sound/sound_bank_header.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/console/stream_audio.h"
#include "titles/cedar/machine/tasks.h"

int32_t cedar_pause_state = kPauseNone;
int32_t& cedar_hold_state = cedar_pause_state;
int32_t& cedar_game_state = cedar_pause_state;
int32_t& cedar_pause_pad = cedar_pause_state;
uint16_t cedar_program_mode = 0;
uint32_t cedar_pad_word = 0, cedar_pad_word_prev = 0;
int32_t cedar_display_blank_count = 0;
int32_t cedar_hold_off_count = 0;
int32_t cedar_latched_sound = 255;
int32_t cedar_quit_hold_flag = 0;
int32_t cedar_attract_flag = 0;
int32_t cedar_skip_marker = 0;
int32_t cedar_load_wait_word = 0;
int32_t cedar_bottom_mask_flag = 0;
int32_t cedar_overlay_flag = 0;
int32_t cedar_redraw_flag = 0;
int16_t cedar_display_offset_x = 0, cedar_display_offset_y = 0;
int16_t cedar_stereo_flag = 0;
int32_t cedar_palette_skip = 0;
CedarOptionBlock cedar_options = kCedarOptionDefaults;

namespace {

// A flag the console start-up sets when a pass follows a quit.
uint8_t g_restarted = 0;

// The console's pad buffers and actuator blocks, and the request queue's
// entries.
PadBuffer g_pads[2];
uint8_t g_actuators[2][4];
// The length must match the 48 given to cedar_cdq_init, which uses this array as its storage.
CdRequest g_requests[48];

// cedar_regs_push_all puts 14 registers of 4 bytes here, 56 of the 256 bytes; the rest is for
// anything the vertical-blank work pushes on top.
alignas(16) uint8_t g_vblank_stack[256];

CedarRumbleState g_rumble = {false, 0, nullptr};

// The pause line: 80 glyph records, of which the waiting line shows 8.
constexpr int kPauseGlyphs = 80;
GfxSpriteRecord g_pause_line[kPauseGlyphs];
constexpr char kWaitingText[9] = "        ";

const uint8_t* Position(int row) { return kCedarDiscNameTable[row].position; }

uint8_t* Image(uint32_t offset) { return cedar_image() + offset; }

// Packs one pad's 16 bits into the program's input byte: directions in bits 0-3, the two assigned
// functions in bits 4 and 5. For example 0x9000 gives 8 | 2 = 0x0a. Buttons given the same
// function merge into one bit, and without a button table only the directions are reported.
uint8_t InputByte(uint32_t half, int player) {
  uint8_t b = 0;
  if (half & 0x1000) b |= 8;
  if (half & 0x4000) b |= 4;
  if (half & 0x8000) b |= 2;
  if (half & 0x2000) b |= 1;
  // The program button table: 1 attack, 2 jump.
  const uint8_t* functions = cedar_program_buttons(player);
  if (functions == nullptr) return b;
  for (int i = 0; i < 8; ++i) {
    if (!(half & kCedarButtonMasks[i])) continue;
    if (functions[i] == 1) b |= 0x10;
    else if (functions[i] == 2) b |= 0x20;
  }
  return b;
}

// The four bytes at `at` move up by one (the oldest dropped).
void ShiftUp(uint32_t at) {
  // Runs from the top down so each byte is read before it is overwritten: A B C D becomes A A B C,
  // and the caller then stores the new value at `at`.
  for (uint32_t i = 3; i > 0; --i) wr8(at + i, rd8(at + i - 1));
}

// Empties the 32-byte ring of two-byte sound codes. The write offset is sampled once, so codes
// added during the drain wait for the next one; it has to be even and below 32, because the loop
// stops only when the two offsets are equal.
void DrainSoundRing() {
  uint32_t offset = rd16(cedar_wram(kWrRingRead));
  const uint32_t write = rd16(cedar_wram(kWrRingWrite));
  while (offset != write) {
    const uint32_t code = rd16(cedar_wram(kWrRing) + offset);
    // Codes 32-239 are sent once and their result is ignored. Other codes except 255 go into the
    // single latch, where a later one replaces an earlier one.
    if (code >= 32 && code <= 239) cedar_snd_command(int32_t(code));
    else if (code != 255) cedar_latched_sound = int32_t(code);
    // Offset 30 is the last entry; 30 + 2 reaches 32 and wraps to 0.
    offset = offset + 2 >= 32 ? 0 : offset + 2;
    wr16(cedar_wram(kWrRingRead), offset);
  }
  wr8(cedar_wram(kWrRingDrained), 0);
  // The latched code is tried again at every drain until the command routine returns 0, and only
  // then is the latch emptied.
  if (cedar_latched_sound != 255 && cedar_snd_command(cedar_latched_sound) == 0) cedar_latched_sound = 255;
}

// Raises the furthest progress from the player's current place and never lowers it. Stage 3 with
// area 1 gives index 2 * 3 | 1 = 7 and table value 5, stored only if the old value is below 5.
void RaiseProgress() {
  if (rd8(cedar_wram(kWrInGame)) == 0) return;
  const uint32_t record = rd32(cedar_wram(kWrPlayerRecord));
  // The record address comes from work RAM, so it must lie inside the image with 0x30 bytes left
  // after it before any field is read. The first test also keeps the unsigned subtraction from
  // wrapping.
  if (record < cedar_image_base() || record - cedar_image_base() > kCedarImageBytes - 0x30) return;
  const uint32_t index = uint32_t(2 * rd8(record + kPlayerStage)) | rd8(record + kPlayerArea);
  // An index past the table raises nothing.
  if (index >= sizeof kCedarProgressTable) return;
  if (kCedarProgressTable[index] > cedar_options.furthest_progress) cedar_options.furthest_progress = kCedarProgressTable[index];
}

// Draws a chain of packets at once, as one frame.
void DrawAtOnce(void* first) { gpu_draw_ot(first); }

// Has to see the tables as read from disc, before cedar_rom_relocate changes them. A negative
// entry means the fault concerns the table as a whole, so the message leaves the entry number out.
void CheckProgramData() {
  int table = 0;
  int32_t entry = 0;
  if (const char* why = cedar_rom_fault(Image(kCedarProgramData), kCedarProgramDataBytes, &table, &entry)) {
    char path[64];
    cedar_numbered_path(path, sizeof path, int32_t(kCedarDiscPositionTable[kPosProgramData]));
    char reason[160];
    if (entry < 0) {
      std::snprintf(reason, sizeof reason, "is damaged: table %d (at 0x%06x): %s", table,
                    unsigned(kCedarRomTableOffsets[table]), why);
    } else {
      std::snprintf(reason, sizeof reason, "is damaged: table %d (at 0x%06x), entry %d: %s", table,
                    unsigned(kCedarRomTableOffsets[table]), int(entry), why);
    }
    cedar_disc_fault(path, reason);
  }
}

void ReadNumbered(uint32_t offset, int entry) {
  cedar_disc_read_sectors(Image(offset), int32_t(cedar_disc_sectors(entry)), Position(kCedarRowNumbered),
                          int32_t(kCedarDiscPositionTable[entry]));
}

// Steps 2-9 of a start-up pass.
void StartupPass(bool first) {
  // The semaphores outlive a pass, so they are created on the first one only.
  if (first) cedar_task_semas_create();
  DrawLoadingScreen();
  DrawLoadingScreen();
  cedar_system_start();
  DrawLoadingScreen();
  cedar_pass_words_reset();
  DrawLoadingScreen();
  CheckProgramData();
  // Relocation works on a fresh copy in every pass, because cedar_system_start has just read the
  // program data from disc again.
  cedar_rom_relocate(Image(kCedarProgramData), cedar_image_addr(kCedarProgramData));
  DrawLoadingScreen();
  cedar_task_live_mask = 0;
  cedar_task_threads_reset();
  DrawLoadingScreen();
  cedar_current_thread_word = 0xffff;
  OpenMenuSystem();
  DrawLoadingScreen();
  // cedar_pass_words_reset left the supervisor bit set, so this call swaps no stack pointers. Mask
  // level 7 also keeps cedar_frame_end from running the vertical-blank routine until the level
  // drops below 4.
  cedar_set_sr(0x2700);
  // In supervisor mode a7 is the live stack pointer and ssp its saved copy, so both get the same
  // start value.
  cedar_cpu.ssp = cedar_cpu.a7 = cedar_image_addr(kCedarInitialSsp);
  cedar_cpu.usp = cedar_image_addr(kCedarInitialUsp);
  cedar_cpu.resume = 0;
  cedar_reset();
  EndLoadingScreen();
  gpu_set_vsync_callback(cedar_vsync_callback);
  gpu_set_draw_sync_callback(cedar_draw_sync_callback);
  cedar_current_thread_word = 0;
  cedar_set_frame_callback(cedar_cd_read_done);
}

// Steps 11-20: the pass's end.
void EndPass() {
  cedar_frame_wait_stub(0);
  gpu_set_disp_mask(0);
  // The area covers both display buffers: the second starts at row 264 and ends at 264 + 240 =
  // 504, within the 512 rows.
  const VramRect all = {0, 0, 384, 512};
  gpu_clear_image(&all, 0, 0, 0);
  if (gfx_field_query() == 0) {
    cedar_frame_wait_stub(0);
    gfx_put_envs();
  }
  // State 3 means another pass follows, so the loading line is put on the cleared screen; an exit
  // with state 2 skips it.
  if (cedar_scheduler_state == 3) {
    cedar_frame_wait_stub(0);
    gfx_put_envs();
    cedar_now_loading_message();
    cedar_frame_wait_stub(0);
    gfx_put_envs();
  }
  cedar_voice_key_off_mask(0, kCedarVoices20To23);
  cedar_task_threads_end();
  // Both actuators of both ports are set to zero, since a rumble pattern may be cut off by the end
  // of the pass.
  for (int32_t port : {0, 0x10}) {
    cedar_pad_set_actuator(port, 0, 0, 0);
    cedar_pad_set_actuator(port, 1, 0, 0);
  }
  // The state is read again after each one-frame wait, so the pass goes on only once the stream is
  // idle. A stop is issued only while it is playing; other states are simply waited out.
  for (int state = cedar_stream_state(); state != kStreamIdle; state = cedar_stream_state()) {
    if (state == kStreamPlaying) cedar_stream_stop();
    cedar_frame_wait_stub(0);
  }
  // Slot 0 is opened by every start-up pass and needs no test; slots 1 and 2 hold 255 when no bank
  // is open in them.
  cedar_snd_bank_close(cedar_bank_slots[0]);
  if (cedar_bank_slots[1] != 255) cedar_snd_bank_close(cedar_bank_slots[1]);
  if (cedar_bank_slots[2] != 255) cedar_snd_bank_close(cedar_bank_slots[2]);
  // The rankings must leave work RAM here, because cedar_work_ram_init clears that memory to zero.
  std::memcpy(cedar_options.ranking, Image(kCedarWorkRam + kWrRecordBlock), kRecordBlockBytes);
  cedar_set_frame_callback(nullptr);
}

}  // namespace

// cedar_program_mode and cedar_options are left alone on purpose of the pass chain: the mode still
// tells why this pass began, and the options carry the player's settings.
void cedar_pass_words_reset() {
  std::memset(cedar_io_block.io, 0, kCedarIoBytes);
  cedar_cpu.sr = 0xffff;
  cedar_pause_state = kPauseNone;
  cedar_overlay_flag = 0;
  cedar_scheduler_state = 0;
  cedar_redraw_flag = 0;
  cedar_cd_fade_count = 0;
  cedar_display_blank_count = 0;
  cedar_palette_skip = 0;
  cedar_hold_off_count = 0;
  cedar_banks.a_request[0] = cedar_banks.a_request[1] = 0;
  cedar_banks.b_request[0] = cedar_banks.b_request[1] = 0;
  cedar_banks.slot4_request = 0;
  cedar_quit_hold_flag = 1;
  cedar_attract_flag = 0;
  // The switch values live in the I/O area, so they have to be written after the memset above.
  cedar_setting_switch(0) = 0xbf;
  cedar_setting_switch(1) = 0xff;
  cedar_setting_switch(2) = 0xff;
  cedar_prim_bufs_init();
}

uint32_t cedar_vblank_stack_top() { return Addr(g_vblank_stack + sizeof g_vblank_stack); }

int cedar_main(int argc, char* argv[]) {
  CreateCBWatchThread();
  LoadSystemModules();
  StartupRestore(argc, argv);
  SetLoadingProgressStep(0.028f);
  DrawLoadingScreen();
  for (bool first = true;; first = false) {
    StartupPass(first);
    cedar_task_scheduler();
    EndPass();
    // A request that cedar_frame did not take, for instance one raised while the mode was not 32,
    // is honoured here and outranks whatever mode the pass ended with.
    if (GameResetRequest != 0) {
      GameResetRequest = 0;
      cedar_program_mode = kModeRestart;
      cedar_gfx_banks_update(1);
      continue;
    }
    // kModeLeave (3) lies outside this range, so a quit that leaves the module falls through to
    // the break.
    if (cedar_program_mode >= 32 && cedar_program_mode <= 47) {
      cedar_gfx_banks_update(1);
      continue;
    }
    break;
  }
  cedar_pad_lib_stop();
  // The relaunch clears the screen through the display library, so it
  // draws before the port's display goes; the relaunch's own clear then
  // finds the display down and only waits its frames.
  ClearScreenForRelaunch();
  ShutdownDisplayPort();
  RelaunchMenuProgram();
  return 0;
}

void cedar_system_start() {
  cedar_pad_word = cedar_pad_word_prev = 0;
  for (int p = 0; p < 2; ++p) {
    if (cedar_options.vibration[p] != 0) cedar_pad_actuator_enable(0x10 * p);
    else cedar_pad_actuator_disable(0x10 * p);
  }
  cedar_console_init();
  cedar_task_stacks_init();
  gfx_set_graph_size_cedar(384, 240, 4, 0, 0);
  gfx_def_disp_buff(0, 8, 0, 264);
  cedar_draw_buffers_init();
  cedar_bank_slots[1] = cedar_bank_slots[2] = 255;
  cedar_bank_slots[0] = cedar_snd_bank_open(kCedarBankHeader.data());
  cedar_snd_call_stub(1);
  cedar_snd_bank_select[0] = 9;
  ReadNumbered(kCedarStartupBuffer, kPosSoundBank);
  cedar_spu_addr_stub(0x5100);
  cedar_snd_bank_set_addr(0x5100, cedar_bank_slots[0]);
  ReadNumbered(kCedarProgramData, kPosProgramData);
  cedar_spu_wait_stub();
  // This reuses the buffer that held the sound bank, so it must stay after the bank steps above.
  ReadNumbered(kCedarStartupBuffer, kPosStartupImage);
  cedar_disc_read_file(cedar_load_buffer, kCedarRowStartupSectors, Position(kCedarRowStartup));
  // The image upload below and the program data check in StartupPass need finished reads, so the
  // queue has to run empty first.
  while (cedar_cdq_busy_stub(48) != 0) {
  }
  cedar_music_pause(0);
  cedar_startup_fade();
  cedar_vram_load_tims(Image(kCedarStartupBuffer), 1, cedar_disc_sectors(kPosStartupImage) * kCdSectorBytes);
  if (cedar_stereo_flag != 0) cedar_cd_mix_now(128, 128, 128, 128);
  else cedar_cd_mix_now(255, 0, 255, 0);
  cedar_spu_master_volume_stub(0x3f80);
  cedar_snd_set_common(1, 100, 100, 0);
  cedar_snd_reverb_on(1, 0, 0, 0, 0, 0);
  cedar_frame_wait_stub(0);
  gfx_put_envs();
}

void cedar_console_init() {
  cedar_pad_lib_init(&g_pads[0], &g_pads[1], g_actuators[0], g_actuators[1]);
  cedar_pad_actuator_disable(0);
  cedar_pad_actuator_disable(0x10);
  gpu_reset_graph(0);
  const VramRect all = {0, 0, 1024, 512};
  gpu_clear_image(&all, 0, 0, 0);
  // The clear is queued work; waiting here lets it finish before set-up continues.
  gpu_draw_sync(0);
  SoundInit();
  cedar_cdq_init(48, g_requests);
  cedar_snd_init();
  cedar_cd_mix_now(255, 0, 255, 0);
  cedar_spu_master_volume_stub(0x3f80);
  cedar_snd_set_common(1, 100, 100, 0);
  cedar_snd_reverb_on(1, 0, 0, 0, 0, 0);
  cedar_snd_voice_range(1, 20, 23);
  cedar_pad_word = cedar_pad_word_prev = 0;
  // A pass after a quit keeps mode 34; any other value, such as the 0 of the first pass, becomes
  // 32.
  if (cedar_program_mode == kModeRestart) g_restarted = 1;
  else cedar_program_mode = kModeNormal;
}

void cedar_task_stacks_init() {
  OnGameRestart();
  SetMenuBlock(0, -1);
}

void cedar_frame() {
  // Runs before cedar_frame_end so that the line's sprites reach the ordering table that is about
  // to be drawn.
  if (cedar_pause_state != 0 && cedar_pause_state < kPauseNone) cedar_pause_frame(0);
  cedar_task_tick_sleepers();
  cedar_frame_end();
  SoundUpdate();
  // The pads are read after cedar_frame_end, so the vertical-blank routine works with the word
  // read one frame earlier.
  cedar_pad_word_prev = cedar_pad_word;
  const bool read = rd8(cedar_wram(kWrPlayer2Active)) != 0 || cedar_pad_type_bits(0) != 0x8000;
  cedar_pad_word = read ? cedar_pad_read_word() : 0;
  // In any mode but 32 the request stays pending. In mode 32 it is cleared before the hold flag is
  // tested, so a request refused by that flag is dropped rather than remembered.
  if (cedar_program_mode != kModeNormal || GameResetRequest == 0) return;
  GameResetRequest = 0;
  cedar_pad_call_stub(0, 0, 0, 0);
  if (cedar_quit_hold_flag != 0) return;
  if (rd8(cedar_wram(kWrInGame)) == 0 && cedar_attract_flag != 0) {
    cedar_program_mode = kModeLeave;
    cedar_scheduler_state = 2;
  } else {
    cedar_program_mode = kModeRestart;
    cedar_scheduler_state = 3;
  }
  if (cedar_music_own()) cedar_music_stop();
  BgmStop();
}

void cedar_frame_end() {
  cedar_clear_once_flag = 0;
  cedar_frame_wait_stub(1);
  cedar_redraw_flag = 1;
  cedar_frame_wait_stub(0);
  // A count of 3 keeps the display masked for three frames, and the fourth puts the environments
  // again. Drawing goes on meanwhile.
  if (cedar_display_blank_count != 0) {
    --cedar_display_blank_count;
    gpu_set_disp_mask(0);
  } else {
    gfx_put_envs();
  }
  gfx_draw_ot(&cedar_current_draw_buffer().ot);
  cedar_redraw_flag = 0;
  // Stands in for a level 4 interrupt: status 0x2000 has mask level 0 and lets it run, 0x2700 has
  // level 7 and holds it off.
  if (((cedar_cpu.sr >> 8) & 7) < 4) cedar_vblank();
  // The table just drawn is done with, so the swap comes first and the sprites below are built
  // into the other buffer, to be drawn by the next frame end.
  cedar_swap_draw_buffers();
  cedar_draw_sprite_table();
  cedar_gfx_banks_update(0);
}

// Behaves like an interrupt in the emulated program: it moves to its own stack and saves d0-d7 and
// a0-a5, so the interrupted code finds its registers unchanged. The registers must be popped
// before a7 is put back, since they lie on this routine's stack.
void cedar_vblank() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t saved_a7 = c.a7;
  c.a7 = cedar_vblank_stack_top();
  cedar_regs_push_all();
  wr8(cedar_wram(kWrVblankCount), rd8(cedar_wram(kWrVblankCount)) + 1);
  const uint16_t control = rd16(cedar_wram(kWrLayerControl)) & 0xbfff;
  wr16(cedar_wram(kWrLayerControl), control);
  wr16(cedar_io(kIoLayerControl), control);
  if (rd8(cedar_wram(kWrSpriteBaseForce)) != 0) wr16(cedar_wram(kWrSpriteBase), 0x1d00);
  wr16(cedar_io(kIoSpriteBase), rd16(cedar_wram(kWrSpriteBase)));
  wr8(cedar_wram(kWrVblankDone), 1);
  wr16(cedar_io(kIoScroll1X), rd16(cedar_wram(kWrScroll1X)));
  wr16(cedar_io(kIoScroll1Y), rd16(cedar_wram(kWrScroll1Y)));
  wr16(cedar_io(kIoScroll2X), rd16(cedar_wram(kWrScroll2X)));
  wr16(cedar_wram(kWrScroll2XCopy), rd16(cedar_wram(kWrScroll2X)));
  wr16(cedar_io(kIoScroll2Y), rd16(cedar_wram(kWrScroll2Y)));
  wr16(cedar_wram(kWrScroll2YCopy), rd16(cedar_wram(kWrScroll2Y)));
  wr16(cedar_io(kIoScroll3X), rd16(cedar_wram(kWrScroll3X)));
  wr16(cedar_io(kIoScroll3Y), rd16(cedar_wram(kWrScroll3Y)));
  wr16(cedar_io(kIoVblankMark), 0x3f);
  ShiftUp(cedar_wram(kWrStartHistory));
  // The same button is tested in both halves: 0x800 is the first player's, 0x8000000 is 0x800
  // shifted up by 16. If both are down, the first player's 1 wins.
  const uint8_t start = (cedar_pad_word & 0x800) ? 1 : (cedar_pad_word & 0x8000000) ? 2 : 0;
  wr8(cedar_wram(kWrStartHistory), start);
  // The four bytes are current and previous input for player 1, then for player 2. The shift puts
  // each current byte into its previous slot; byte 2 briefly holds an old player 1 value until the
  // second store below replaces it.
  ShiftUp(cedar_wram(kWrInput));
  wr8(cedar_wram(kWrInput), InputByte(cedar_pad_word & 0xffff, 0));
  wr8(cedar_wram(kWrInput + 2), InputByte(cedar_pad_word >> 16, 1));
  DrainSoundRing();
  cedar_rand_stir();
  RaiseProgress();
  cedar_regs_pop_all();
  c.a7 = saved_a7;
}

// Chains eight bytes, each new one being the sum of the new byte before it, its own old value and
// an odd constant, modulo 256. From all zeros with no input they become 3, 6, 11, 18, 27, 38, 51,
// 66.
void cedar_rand_stir() {
  const uint32_t r = cedar_wram(kWrRandom);
  uint32_t a = rd8(cedar_wram(kWrPlayerInput)) + rd8(r) + 3u;
  wr8(r, a);
  for (uint32_t i = 0; i < 7; ++i) {
    a = uint8_t(a) + rd8(r + 1 + i) + 2 * i + 3;
    wr8(r + 1 + i, a);
  }
}

int32_t cedar_vsync_callback(int32_t, void*) {
  cedar_cd_audio_mode(0);
  cedar_rumble_pattern(1, 0);
  if (cedar_hold_off_count > 0) --cedar_hold_off_count;
  return 0;
}

void cedar_draw_sync_callback() {}

// Outside a game a pattern neither starts nor advances, so a running one freezes in place.
// Patterns are triples of motor, level and duration closed by 255; durations must be at least 1,
// as the countdown is tested for exactly 0 after the decrement.
void cedar_rumble_pattern(int32_t flag, int32_t n) {
  if (rd8(cedar_wram(kWrInGame)) == 0) return;
  CedarRumbleState& r = g_rumble;
  if (flag == 0) {
    if (n != 0 && n != 1) return;
    // A remaining count of 1 makes the very next step issue the first triple.
    r = {true, 1, n == 0 ? kCedarRumble0 : kCedarRumble1};
    return;
  }
  if (flag != 1 || !r.active) return;
  // The end mark is seen on the step after the last triple. Pattern 0 issues triples on steps 1
  // and 11 and goes inactive on step 12, while the last duration of 8 is left to the actuator
  // call.
  if (r.cursor[0] == 255) {
    r.active = false;
    return;
  }
  if (--r.remaining != 0) return;
  const int32_t port = 16 * rd8(cedar_wram(kWrPlayer2Active));
  const uint8_t motor = r.cursor[0], level = r.cursor[1], duration = r.cursor[2];
  r.cursor += 3;
  cedar_pad_set_actuator(port, motor, duration, level);
  r.remaining = duration;
}

const CedarRumbleState& cedar_rumble_state() { return g_rumble; }

// Darkens the picture by drawing the screen area over itself 12 times, each round starting from
// what the last one left, then blanks and clears it. Colour 123 against the neutral 128 scales the
// texels down slightly.
void cedar_startup_fade() {
  static PrimDrawMode modes[2];
  static PrimSprt sprites[2];
  for (int i = 0; i < 2; ++i) {
    prim_set_draw_mode(&modes[i], 0, 0, gpu_get_tpage(2, 2, 256 * i, 0));
    prim_set_sprt(&sprites[i]);
    prim_set_semi_trans(&sprites[i], 1);
    sprites[i].head.r = sprites[i].head.g = sprites[i].head.b = 123;
    sprites[i].x = int16_t(256 * i);
    sprites[i].y = 0;
    // One texture page spans 256 columns here, so the 384-pixel width needs a second sprite of
    // 128.
    sprites[i].w = int16_t(i == 0 ? 256 : 128);
    sprites[i].h = 256;
  }
  // A sprite packet names no texture page and takes the last one set, so each draw mode must come
  // directly before its sprite.
  prim_set_next(&modes[0], &sprites[0]);
  prim_set_next(&sprites[0], &modes[1]);
  prim_set_next(&modes[1], &sprites[1]);
  prim_term(&sprites[1]);
  static DrawEnv draw;
  static DispEnv disp;
  gpu_set_env_rect(&draw, 0, 0, 384, 240);
  gpu_set_env_rect(&disp, 0, 0, 384, 240);
  gpu_put_draw_env(&draw);
  gpu_put_disp_env(&disp);
  for (int i = 0; i < 12; ++i) {
    cedar_frame_wait_stub(3);
    DrawAtOnce(&modes[0]);
  }
  gpu_set_disp_mask(0);
  const VramRect rect = {0, 0, 384, 512};
  gpu_clear_image(&rect, 0, 0, 0);
}

void cedar_now_loading_message() {
  static constexpr char kText[] = "NOW LOADING.";
  constexpr int kLength = sizeof kText - 1;
  // The glyph is drawn once for each character; here every glyph has a
  // packet of its own and the line is one frame.
  static PrimDrawMode mode;
  static PrimSprtFixed glyphs[kLength];
  prim_set_draw_mode(&mode, 0, 0, cedar_tpage_word(15));
  void* last = &mode;
  for (int i = 0; i < kLength; ++i) {
    PrimSprtFixed& g = glyphs[i];
    prim_set_sprt8(&g);
    g.head.r = g.head.g = g.head.b = 128;
    g.clut = gpu_get_clut(976, 482);
    const uint8_t code = uint8_t(kText[i]);
    // Twelve glyphs of 8 pixels make 96, and (384 - 96) / 2 = 144 centres the line.
    g.x = int16_t(144 + 8 * i + cedar_display_offset_x);
    g.y = int16_t(120 + cedar_display_offset_y);
    // The font has 16 glyphs to a row: 'N' is 0x4e, giving u = 14 * 8 = 112 and v = 4 * 8 = 32.
    g.u = uint8_t((code & 15) * 8);
    g.v = uint8_t((code / 16) * 8);
    prim_set_next(last, &g);
    last = &g;
  }
  prim_term(last);
  DrawAtOnce(&mode);
}

void cedar_pause_frame(int32_t) {
  cedar_snd_channel = cedar_snd_bank_select[0];
  cedar_cd_audio_mode(3);
  cedar_overlay_flag = 1;
  // Bit 31 hides a record. All 80 are hidden first, then the eight below are rebuilt with a zero
  // attribute, so only those pass the test in the last loop.
  for (GfxSpriteRecord& r : g_pause_line) r.attribute |= 0x80000000u;
  for (int i = 0; i < 8; ++i) {
    GfxSpriteRecord& r = g_pause_line[i];
    const uint8_t ch = uint8_t(kWaitingText[i]);
    r = GfxSpriteRecord{};
    r.x = int16_t(160 + 8 * i + cedar_display_offset_x);
    r.y = int16_t(120 + cedar_display_offset_y);
    r.w = r.h = 8;
    r.tpage = 15;
    r.u = uint8_t((ch & 15) * 8);
    r.v = uint8_t((ch / 16) * 8);
    r.clut_x = 976;
    r.clut_y = 483;
    r.r = r.g = r.b = 128;
    r.centre_x = r.centre_y = 4;
    r.scale_x = r.scale_y = 4096;
    r.rotation = 0;
  }
  for (GfxSpriteRecord& r : g_pause_line) {
    if (!(r.attribute & 0x80000000u)) gfx_sort_sprite_cedar(&r, &cedar_current_draw_buffer().ot, 1);
  }
}

// Each entry has an 8-byte name from offset 0 and a 4-byte score from 0x48; their work-RAM
// addresses go to 0x30 and 0x60, low byte first. Entry 2 stores the address of block + 0x10 at
// 0x38 and that of block + 0x50 at 0x68.
void cedar_record_relink() {
  uint8_t* record = cedar_options.ranking;
  for (uint32_t i = 0; i < 6; ++i) {
    const uint32_t name = cedar_wram(kWrRecordBlock + 8 * i);
    const uint32_t score = cedar_wram(kWrRecordBlock + 0x48 + 4 * i);
    for (int k = 0; k < 4; ++k) {
      record[0x30 + 4 * i + k] = uint8_t(name >> (8 * k));
      record[0x60 + 4 * i + k] = uint8_t(score >> (8 * k));
    }
  }
}

// cedar_scheduler_state, the I/O area and the bank requests are not touched here; restoring the
// options also empties the rankings.
void cedar_frame_reset_for_tests() {
  cedar_pause_state = kPauseNone;
  cedar_program_mode = 0;
  cedar_pad_word = cedar_pad_word_prev = 0;
  cedar_display_blank_count = cedar_hold_off_count = 0;
  cedar_latched_sound = 255;
  cedar_quit_hold_flag = cedar_attract_flag = cedar_bottom_mask_flag = 0;
  cedar_skip_marker = cedar_load_wait_word = 0;
  cedar_overlay_flag = cedar_redraw_flag = cedar_palette_skip = 0;
  cedar_display_offset_x = cedar_display_offset_y = cedar_stereo_flag = 0;
  cedar_options = kCedarOptionDefaults;
  g_rumble = {false, 0, nullptr};
  g_restarted = 0;
}
