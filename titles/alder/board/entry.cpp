// The game entry, the main loop and the resets. The main loop owns the
// frame: on every fifth pass it runs the sound step, the input ports, the
// program's vertical-blank routine and the frame renderer; on every pass it
// sweeps the task table once.
#include <cstring>

#include "shell/menus/ingame_menu.h"
#include "shell/sound/sound.h"
#include "shell/netplay/wireless.h"
#include "titles/alder/alder.h"
#include "translate68k/board/board_input.h"
#include "translate68k/board/board_video.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/adapters/settings_adapter.h"
#include "titles/alder/board/alder_task.h"

// Passes left until the next frame. At 0 the main loop runs the frame work and sets it to 4, so
// the passes go 0, 4, 3, 2, 1 and one in five makes a frame.
uint32_t alder_frame_pass;
// Arming sets byte 0 and clears byte 1. The main loop tests only byte 1 of the second pair, and
// while that is nonzero the sleeping tasks get an extra tick on every pass.
uint8_t alder_watch1[2], alder_watch2[2];
// Set in alder_game_init from a board switch. While it is 0, alder_eeprom_start returns at once
// and the vertical blank counts no seconds.
uint8_t alder_eeprom_present;
uint8_t alder_play_running;
uint8_t alder_stage_time_byte;
uint16_t alder_stage_time_word;

namespace {

// Frames counted towards the next second while task slot 3 is in use, 0 to 59 between frames.
uint8_t g_eeprom_frames;
uint8_t g_frame_copy;
uint16_t g_stage_flow_word;
// Holds d0-d7 and then a0-a6 during alder_vblank; a7 is not kept. There is one such area, so the
// routine must not be entered again before it returns.
uint32_t g_vblank_save[15];

// Native bases of the board's video memory, copied into the registers by
// the vertical blank.
struct VideoShadows {
  uint32_t objects, scroll[3], palette, row_scroll;
} g_shadows;

// Stack tops of the 16 task slots (the second object-table area lies below).
constexpr uint32_t kTaskStackTops[kTaskSlots] = {
    0x1c100, 0x1e000, 0x1c200, 0x1c300, 0x1c400, 0x1c500, 0x1c600, 0x1c700,
    0x1c800, 0x1c900, 0x1ca00, 0x1cb00, 0x1cc00, 0x1cd00, 0x1ce00, 0x1cf00,
};

constexpr uint32_t kStandardScroll[3] = {kWorkRamScroll1, kWorkRamScroll2, kWorkRamScroll3};

// Fills one scroll map of 0x4000 bytes, which is 4096 entries of two words: the tile code, then an
// attribute of 0.
void FillMap(uint32_t offset, uint32_t code) {
  for (uint32_t at = 0; at < 0x4000; at += 4) {
    wr16(WorkRamAddr(offset + at), code);
    wr16(WorkRamAddr(offset + at + 2), 0);
  }
}

// The order matters: the ports are read before the vertical blank does its coin work, and the
// renderer comes last, after the vertical blank has written this frame's video bases.
void FrameWork() {
  SoundUpdate();
  board_update_input_ports();
  alder_vblank();
  board_render_frame();
}

void alder_entry_from_step2() {
  wr16(IoAddr(kIoScroll1X), 0xffc0);
  wr16(IoAddr(kIoScroll1X + 2), 0);
  alder_load_palettes();
  // From here on a5 holds the work-RAM base (the 68000 had it set before).
  cpu.a5 = WorkRamAddr(kWorkRamWindow);
  wr32(IoAddr(kIoObjectBase), WorkRamAddr(kWorkRamObjectTable));
  wr32(IoAddr(kIoScroll1Base), WorkRamAddr(kWorkRamScroll1));
  wr32(IoAddr(kIoScroll2Base), WorkRamAddr(kWorkRamScroll2));
  wr32(IoAddr(kIoScroll3Base), WorkRamAddr(kWorkRamScroll3));
  wr16(WorkRamAddr(0x457fe), 0);
  std::memset(WorkRam68k + kWorkRamObjectTable, 0, 900 * 8);
  FillMap(kWorkRamScroll1, 0x20);
  FillMap(kWorkRamScroll2, 0x1000);
  FillMap(kWorkRamScroll3, 0x1000);
  wr16(IoAddr(kIoLayerControl), 0x12c2);
  wr16(IoAddr(kIoVideoControl), 0x3e);
  wr32(IoAddr(kIoPaletteBase), WorkRamAddr(kWorkRamPalette));
  std::memset(WorkRam68k, 0, 0x8000);
  std::memset(WorkRam68k + kWorkRamProgramArea, 0, 0x8000);
  alder_start();
}

}  // namespace

// Never returns. Each start-up routine calls the next, down to the main loop, so a return from
// that loop unwinds the whole chain back to here.
void alder_entry() {
  // The reset point: after a soft reset the main loop returns through the
  // entry's steps, and the entry runs again from its second step.
  for (;;) alder_entry_from_step2();
}

void alder_start() {
  wr16(cpu.a5 + 0x82e4, 0x0f08);
  alder_video_init();
}

void alder_video_init() {
  cpu.a5 = WorkRamAddr(kWorkRamWindow);
  wr16(cpu.a5 + 0x806e, 0x3e);
  wr16(cpu.a5 + kLayerShadow, 0x12ce);
  wr16(cpu.a5 + 0x807e, 0x3f);
  wr16(IoAddr(kIoVideoControl), 0x3e);
  g_shadows.objects = WorkRamAddr(kWorkRamObjectTable);
  wr32(IoAddr(kIoObjectBase), g_shadows.objects);
  for (int i = 0; i < 3; ++i) {
    g_shadows.scroll[i] = WorkRamAddr(kStandardScroll[i]);
    wr32(IoAddr(kIoScroll1Base + 4 * uint32_t(i)), g_shadows.scroll[i]);
  }
  g_shadows.palette = WorkRamAddr(kWorkRamPalette);
  g_shadows.row_scroll = WorkRamAddr(kWorkRamRowScroll);
  // The first long of the row-scroll area holds the area's own address. The vertical blank writes
  // this long again every frame from the shadow.
  wr32(g_shadows.row_scroll, g_shadows.row_scroll);
  wr16(cpu.a5 + 0x702, 0x2377);
  wr16(cpu.a5 + 0x704, 0);
  for (uint32_t i = 0; i < 21; ++i) wr16(cpu.a5 + 0x802c + 2 * i, 0);
  alder_game_init();
}

void alder_game_init() {
  // The 68000 stack grows downwards, so the first push lands just below the work-RAM base.
  cpu.a7 = cpu.a5;
  wr16(cpu.a5 + 0x1f6, cpu.d0);
  wr16(cpu.a5 + 0x801a, cpu.d0);
  wr16(cpu.a5 + 0x8018, cpu.d0);
  alder_sound_init();
  std::memset(Mem(cpu.a5 + 0x80a4), 0xff, 256);
  std::memset(Mem(cpu.a5 + 0x81a4), 0, 256);
  wr8(cpu.a5 + 0x82d9, 1);
  wr8(cpu.a5 + 0x82de, 0);
  wr8(cpu.a5 + 0x82e1, 0);
  wr8(cpu.a5 + 0x82e0, alder_shell_settings[1]);
  wr8(cpu.a5 + 0x82e2, alder_shell_settings[2]);
  wr8(cpu.a5 + 0x82da, alder_shell_settings[3]);
  wr8(cpu.a5 + 0x82cc, 1);
  wr8(cpu.a5 + 0x82df, 9);
  alder_eeprom_present = 0;
  // The switch bit is active low: 0 means the EEPROM is there. The flag has to be set before
  // alder_eeprom_start, which does nothing without it.
  if ((rd16(IoAddr(kIoBoardSwitches)) & 0x4000) == 0) {
    alder_eeprom_present = 1;
    alder_eeprom_start();
    // The counters are cleared only if all five masked bits read 0 together; a single 1 among
    // them, such as 0x0004, keeps the counts.
    if ((rd16be(IoAddr(kIoStartPort)) & 0x3304) == 0) alder_eeprom_counters_clear();
  }
  alder_read_dips();
  alder_coinage_load();
  alder_difficulty_load();
  alder_lives_load();
  for (int n = 0; n < kTaskSlots; ++n) alder_task_slot(n).stack_top = WorkRamAddr(kTaskStackTops[n]);
  alder_main_loop();
}

void alder_main_loop() {
  alder_eeprom_load();
  alder_task_free_init();
  // d0 and a0 carry the arguments to alder_task_create, as registers did on the 68000, so they
  // must be set right before the call and after the free list is built.
  cpu.d0 = 0;
  cpu.a0 = Addr(reinterpret_cast<const void*>(&alder_boot_entry));
  alder_task_create();
  wr16(cpu.a5 + 0x82e4, 0x0f08);
  alder_delay();
  wr8(IoAddr(kIoSoundA0FB), 0x88);
  wr8(IoAddr(kIoSoundA0FD), rd8(cpu.a5 + 0x82e1) == 0 ? 0xff : 0);
  wr8(IoAddr(kIoSoundA0FF), 0xff);
  alder_delay();
  for (;;) {
    // While this byte is nonzero every pass is a frame. The countdown then stands still, and the
    // network step and the wireless poll below are not reached.
    if (rd8(cpu.a5 + 0x82d4) != 0) {
      FrameWork();
    } else if (alder_frame_pass != 0) {
      alder_frame_pass--;
    } else {
      FrameWork();
      alder_frame_pass = 4;
      NetFrameStep();
      // Clears the same stage and flow values as alder_soft_reset, but stays in the loop and
      // leaves the tasks running.
      if (PollWirelessEntryResult() != 0) {
        wr16(cpu.a5 + 0x82ca, 0x01c3);
        wr16(cpu.a5 + 0x83f0, 0);
        wr8(cpu.a5 + 0x82fe, 0);
        alder_stage_time_byte = 0;
        alder_stage_time_word = 0;
      }
    }
    // Tested before the sweep, so once a request is seen no task runs again until the game has
    // been set up anew.
    if (GetResetRequest() != 0) {
      alder_soft_reset();
      return;
    }
    alder_task_sweep();
    const uint8_t dip_c = rd8(cpu.a5 + kDipC);
    // Extra ticks need bit 6 of the switches together with bit 0 or the input bit 0x20. So 0x41
    // ticks on every pass, 0x40 only while the input bit is set, and 0x01 never.
    if (alder_watch2[1] != 0 ||
        ((dip_c & 0x40) != 0 && ((dip_c & 0x01) != 0 || (rd8(cpu.a5 + kSystemInput) & 0x20) != 0))) {
      alder_task_tick_sleepers();
    }
  }
}

void alder_vblank() {
  // The main loop calls this between task sweeps, and the work below uses the shared registers, so
  // they are saved here and put back at the end.
  const uint32_t regs[15] = {cpu.d0, cpu.d1, cpu.d2, cpu.d3, cpu.d4, cpu.d5, cpu.d6, cpu.d7,
                             cpu.a0, cpu.a1, cpu.a2, cpu.a3, cpu.a4, cpu.a5, cpu.a6};
  std::memcpy(g_vblank_save, regs, sizeof regs);
  cpu.a5 = WorkRamAddr(kWorkRamWindow);
  wr32(IoAddr(kIoObjectBase), g_shadows.objects);
  EmptyStub();
  // A one-shot request to return to the standard scroll maps. It is handled before the bases are
  // written, so it takes effect in the same frame.
  if (rd16(cpu.a5 + 0x82f8) != 0) {
    wr16(cpu.a5 + 0x82f8, 0);
    for (int i = 0; i < 3; ++i) g_shadows.scroll[i] = WorkRamAddr(kStandardScroll[i]);
  }
  for (int i = 0; i < 3; ++i) wr32(IoAddr(kIoScroll1Base + 4 * uint32_t(i)), g_shadows.scroll[i]);
  wr32(WorkRamAddr(kWorkRamRowScroll), g_shadows.row_scroll);
  alder_vblank_transfers();
  alder_vblank_registers();
  wr32(IoAddr(kIoPaletteBase), g_shadows.palette);
  alder_sound_frame();
  alder_coin_frame();
  alder_vblank_io_bit();
  if (alder_eeprom_present && alder_task_slot(3).state != kTaskFree) {
    // A part second is dropped when slot 3 falls free: 150 frames in use count 2 seconds, and the
    // other 30 frames are lost.
    if (++g_eeprom_frames == 60) {
      alder_eeprom_count_second();
      g_eeprom_frames = 0;
    }
  } else {
    g_eeprom_frames = 0;
  }
  alder_settings_frame();
  wr8(cpu.a5 + kFrameCounter, rd8(cpu.a5 + kFrameCounter) + 1);
  g_frame_copy = rd8(cpu.a5 + kFrameCounter);
  alder_task_frame_tick();
  cpu.d0 = g_vblank_save[0], cpu.d1 = g_vblank_save[1], cpu.d2 = g_vblank_save[2], cpu.d3 = g_vblank_save[3];
  cpu.d4 = g_vblank_save[4], cpu.d5 = g_vblank_save[5], cpu.d6 = g_vblank_save[6], cpu.d7 = g_vblank_save[7];
  cpu.a0 = g_vblank_save[8], cpu.a1 = g_vblank_save[9], cpu.a2 = g_vblank_save[10], cpu.a3 = g_vblank_save[11];
  cpu.a4 = g_vblank_save[12], cpu.a5 = g_vblank_save[13], cpu.a6 = g_vblank_save[14];
}

void alder_soft_reset() {
  alder_play_running = 0;
  wr16(cpu.a5 + 0x82ca, 0x01c3);
  wr16(cpu.a5 + 0x83f0, 0);
  alder_stage_time_byte = 0;
  alder_stage_time_word = 0;
  wr8(cpu.a5 + 0x82fe, 0);
  alder_clear_game_natives();
  ClearResetRequest();
  // This byte is 1 only while the scene state and the player, credit and flow values are being
  // cleared.
  wr8(cpu.a5 + 0xa214, 1);
  alder_scene_state_clear();
  wr8(cpu.a5 + kPlayersStarted, 0);
  wr8(cpu.a5 + kCredits, 0);
  g_stage_flow_word = 0;
  wr8(cpu.a5 + 0xa214, 0);
  for (int n = 0; n < kTaskSlots; ++n) {
    TaskSlot& slot = alder_task_slot(n);
    // A free slot is skipped because the push at the end of the loop would put it on the free list
    // a second time.
    if (slot.state == kTaskFree) continue;
    slot.arg1 = slot.arg2 = 0;
    std::memset(slot.owned, 0, sizeof slot.owned);
    slot.state = kTaskFree;
    alder_task_free_push(alder_task_slot_addr(n));
  }
  // Clears six words four bytes apart, at offsets 0 to 20; the words between them keep their
  // values.
  for (uint32_t i = 0; i < 6; ++i) wr16(cpu.a5 + kGameState + 4 * i, 0);
}

// Six blocks of 256 colours named by the image's first longs, brightness
// forced to full.
void alder_load_palettes() {
  for (int i = 0; i < alder::kEntryPaletteBlocks; ++i) {
    // Turns a 68000 address into an image offset: 0xE1000 becomes 0x1000. An address below the
    // base wraps to a huge unsigned number, so the one upper-bound test rejects it too. The
    // highest offset accepted, 0x11FE00, ends exactly at the image's end.
    const uint32_t at = image32(alder::kEntryPaletteTable + 4 * uint32_t(i)) - alder::kImageBase;
    // An address outside the image names nothing we could read.
    if (at > alder::kImageBytes - 512) continue;
    for (uint32_t c = 0; c < 256; ++c) {
      // Blocks land 0x400 bytes apart but fill only 512 bytes each, so the upper 256 colours of
      // every bank are left as they were.
      wr16(WorkRamAddr(kWorkRamPalette) + uint32_t(i) * 0x400 + 2 * c, image16(at + 2 * c) | 0xf000);
    }
  }
}

// The 68000 counted d0 down from 0x4000 to -1; it takes no time here.
void alder_delay() { set_w(cpu.d0, 0xffff); }

void alder_watch1_arm() { alder_watch1[0] = 1, alder_watch1[1] = 0; }
void alder_watch2_arm() { alder_watch2[0] = 1, alder_watch2[1] = 0; }
void alder_watch1_clear() { alder_watch1[0] = alder_watch1[1] = 0; }
void alder_watch2_clear() { alder_watch2[0] = alder_watch2[1] = 0; }
