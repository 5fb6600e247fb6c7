// Stand-in of CEDAR's game program: a small program of ours on the native
// layer's contract. Its reset sets the display defaults and hands over to
// the work-RAM reset, which creates task 0; task 0 loads the program's own
// data and runs a title picture (outside a game: a quit leaves the module)
// and a short walk (a game: a quit starts the program again), with the
// sound ring, the input bytes and the player record the native layer reads.
#include "titles/cedar/standins/standin_program.h"

#include <cstring>
#include <initializer_list>

#include "portlayer/ot_draw.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/cedar.h"
#include "titles/cedar/standins/standin_data.h"
#include "titles/cedar/console/stream_audio.h"

namespace cedar_standin {
namespace {

// The program's sound state, told -1 when the ring empties.
int32_t g_sound_state = 0;
constexpr uint32_t kMotionByte = 0x939;

uint32_t MapBase(uint32_t io_offset) { return cedar_image_addr(uint32_t(rd16(cedar_io(io_offset))) * 256); }

void LoadData() {
  cedar_disc_read_sectors(cedar_load_buffer, int32_t(cedar_disc_sectors(kPosStandinData)),
                          kCedarDiscNameTable[kCedarRowNumbered].position,
                          int32_t(kCedarDiscPositionTable[kPosStandinData]));
  uint8_t* image = cedar_image();
  std::memcpy(image + kCedarPaletteMemory, cedar_load_buffer + kPalettes, kPaletteBytes);
  std::memcpy(image + (MapBase(kIoMapBase3) - cedar_image_base()), cedar_load_buffer + kMap3, kMapBytes);
  std::memcpy(image + (MapBase(kIoMapBase2) - cedar_image_base()), cedar_load_buffer + kMap2, kMapBytes);
}

// Front to back: text (layer 1), sprites, layer 2, layer 3; all three
// layers on.
constexpr uint16_t kLayerControl = 1 << 12 | 0 << 10 | 2 << 8 | 3 << 6 | 0xe;

void Title() {
  wr8(cedar_wram(kWrInGame), 0);
  cedar_attract_flag = 1;
  cedar_quit_hold_flag = 0;
  cedar_pause_state = kPauseNone;
  cedar_bottom_mask_flag = 0;
  SetMenuBlock(0, -1);
  // The font set of the HUD's glyphs, and the sprite bank.
  wr8(cedar_wram(kWrBank5Request), 0);
  cedar_banks.slot4_request = kBankSprites;
  ClearSprites();
  ClearText();
  BigText(19, 7, "CEDAR", kPalTitle);
  Text(18, 11, "A SHORT WALK", kPalTextYellow);
  Text(12, 25, "ARROWS WALK, CROSS JUMPS", kPalText);
  Sound(kMusicTitle);
  for (uint32_t frame = 0;; ++frame) {
    Text(15, 20, (frame & 32) ? "                 " : "PUSH START BUTTON", kPalText);
    Scroll(3, int(frame / 4), 0);
    Scroll(2, 0, 0);
    if (StartPressed()) {
      Sound(kSoundStart);
      StartModeRequest = -1;
      PostScreenRequest(4);
      // The confirmation runs inside the next frame's end.
      Wait(2);
      // A new game, or the resume of a checkpoint.
      if (StartModeRequest == 0 || StartModeRequest == 1 || StartModeRequest == 6) return;
    }
    Wait(1);
  }
}

}  // namespace

void Sound(uint16_t code) {
  set_w(cedar_cpu.d0, code);
  cedar_snd_push();
}

void Wait(uint8_t frames) {
  set_b(cedar_cpu.d0, frames);
  cedar_task_sleep();
}

uint8_t InputNow() { return rd8(cedar_wram(kWrInput)); }
uint8_t InputBefore() { return rd8(cedar_wram(kWrInput + 1)); }

bool StartPressed() {
  const uint32_t h = cedar_wram(kWrStartHistory);
  return rd8(h) == 1 && rd8(h + 1) != 1;
}

void ClearText() {
  const uint32_t map = MapBase(kIoMapBase1);
  for (uint32_t cell = 0; cell < kMapBytes; cell += 4) {
    wr16(map + cell, kEmptyText);
    wr16(map + cell + 2, 0);
  }
}

void TextCell(int col, int row, uint16_t code, int palette) {
  const uint32_t cell = MapBase(kIoMapBase1) + uint32_t(col) * 128 + uint32_t(row) * 4;
  wr16(cell, code);
  wr16(cell + 2, uint32_t(palette));
}

void Text(int col, int row, const char* s, int palette) {
  for (int i = 0; s[i] != '\0'; ++i) TextCell(col + i, row, s[i] == ' ' ? kEmptyText : TextCode(s[i]), palette);
}

void BigText(int col, int row, const char* s, int palette) {
  const uint32_t map = MapBase(kIoMapBase1);
  for (int i = 0; s[i] != '\0'; ++i) {
    const uint32_t cell = map + uint32_t(col + 2 * i) * 128 + uint32_t(row) * 4;
    wr16(cell, s[i] == ' ' ? kEmptyText : BigTextCode(s[i]));
    wr16(cell + 2, 0x20u | uint32_t(palette));
  }
}

void Sprite(int index, int x, int y, uint16_t code, uint16_t attribute) {
  const uint32_t e = cedar_image_addr(kCedarVideoArea) + 8 * uint32_t(index);
  wr16(e, uint32_t(x));
  wr16(e + 2, uint32_t(y));
  wr16(e + 4, code);
  wr16(e + 6, attribute);
}

void ClearSprites() { std::memset(cedar_image() + kCedarVideoArea, 0, 8 * 256); }

void Scroll(int layer, int x, int y) {
  static constexpr uint32_t kX[3] = {kWrScroll1X, kWrScroll2X, kWrScroll3X};
  static constexpr uint32_t kY[3] = {kWrScroll1Y, kWrScroll2Y, kWrScroll3Y};
  // Screen column 0 shows map pixel (register + 64).
  wr16(cedar_wram(kX[layer - 1]), uint32_t(x - 64));
  wr16(cedar_wram(kY[layer - 1]), uint32_t(y));
}

}  // namespace cedar_standin

using namespace cedar_standin;

void cedar_reset() {
  wr16(cedar_io(kIoSpriteBase), 0x1d00);
  wr16(cedar_io(kIoMapBase1), 0x1e80);
  wr16(cedar_io(kIoMapBase2), 0x1ec0);
  wr16(cedar_io(kIoMapBase3), 0x1f00);
  for (uint32_t x : {kIoScroll1X, kIoScroll2X, kIoScroll3X}) wr16(cedar_io(x), 448);
  for (uint32_t y : {kIoScroll1Y, kIoScroll2Y, kIoScroll3Y}) wr16(cedar_io(y), 0);
  cedar_work_ram_init();
}

void cedar_first_task() {
  cedar_cpu.a7 = cedar_wram(kWrTask0Stack);
  LoadData();
  clut_set_gamma_for_scene(0, 0);
  wr16(cedar_wram(kWrSpriteBase), 0x1d00);
  wr16(cedar_wram(kWrLayerControl), kLayerControl);
  wr8(cedar_wram(kWrBank5Request), 2);
  wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kPlayerObject));
  // The ranking record and its best score, as the game's flow puts them in.
  std::memcpy(cedar_image() + kCedarWorkRam + kWrRecordBlock, cedar_options.ranking, kRecordBlockBytes);
  const uint32_t best = rd32(cedar_wram(kCedarBestScorePointer));
  if (best - cedar_wram(0) <= kCedarWorkRamBytes - 4) std::memcpy(cedar_image() + kCedarWorkRam + kCedarTopScore, Mem(best), 4);
  Scroll(1, 0, 0);
  // A pass after a quit or restart starts at the title, which the stand-in
  // always does; from there on the pass runs normally.
  if (cedar_program_mode == kModeRestart) cedar_program_mode = kModeNormal;
  for (;;) {
    Title();
    Walk();
  }
}

void cedar_snd_push() {
  const uint32_t write = rd16(cedar_wram(kWrRingWrite));
  wr16(cedar_wram(kWrRing) + write, cedar_cpu.d0);
  wr16(cedar_wram(kWrRingWrite), write + 2 >= 32 ? 0 : write + 2);
}

void cedar_snd_ring_reset() {
  wr16(cedar_wram(kWrRingRead), 0);
  wr16(cedar_wram(kWrRingWrite), 0);
  g_sound_state = -1;
  const uint32_t d0 = cedar_cpu.d0;
  set_w(cedar_cpu.d0, 240);
  cedar_snd_push();
  cedar_cpu.d0 = d0;
}

void cedar_player_pos_update() {
  const uint32_t player = rd32(cedar_wram(kWrPlayerRecord));
  uint8_t motion = 0;
  if (player != 0 && (rd8(player + 8) & 1) != 0) motion = int16_t(rd16(player + 22)) < 0 ? 2 : 1;
  wr8(cedar_wram(kMotionByte), motion);
}

int cedar_program_stream_stop() {
  // Asks a playing stream to stop; done once it is idle.
  if (cedar_stream_state() == kStreamIdle) return 0;
  cedar_stream_stop();
  return 1;
}
