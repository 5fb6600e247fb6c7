// kauri_frame: a test module of KAURI's port without its game program. It
// starts up as the module does (the files of the file table from the disc,
// the devices, the text planes, the line table, the graphics set-up), then
// keeps an arcade image of its own: a tile map of the course pages scrolling
// a line a frame, twenty sprites on a circle, and text in both text sets
// (set 0 the mode and the frame count, set 1 the module's name), all drawn
// by kauri_frame_render in the screen mode the pad chose.
//
// The pad: RIGHT and LEFT step the screen mode 0-7 (from mode 2), CROSS
// fades the screen out and in again, SQUARE puts a vertical display offset
// of 16 lines on (its line table and border bands) or off, TRIANGLE plays
// the next music command, CIRCLE the next effect through the sound bank.
// Each prints a line to the runner's log ("mode N", "fade", "offset D",
// "music C", "effect E"), and "display N" when the shell tells a display
// change.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/module.h"
#include "portlayer/kauri_build.h"
#include "portlayer/port_screen.h"
#include "portlayer/text_planes.h"
#include "shell/system/debug_print.h"
#include "shell/system/startup.h"
#include "shell/title/record_area.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "tests/support/plain_title_settings.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/port/music.h"
#include "titles/kauri/port/pads.h"
#include "titles/kauri/port/render.h"
#include "titles/kauri/port/screen.h"
#include "titles/kauri/port/sound.h"
#include "titles/kauri/port/startup.h"

namespace {

using Settings = testsupport::PlainSettingsSlot<kRecordAreaKauri.offset>;

// Game bits of the player's pressed word.
constexpr uint16_t kRight = 0x8000, kLeft = 0x4000, kCross = 0x0100, kSquare = 0x0200, kTriangle = 0x0080,
                   kCircle = 0x0400;

constexpr int32_t kMusic[] = {0x15, 0x1F, 'G', '@'};
constexpr int32_t kEffects[] = {2, 5, 7, 10, 20, 27};

int32_t g_frame = 0, g_mode = 2, g_music = 0, g_effect = 0;
bool g_offset = false;

void Text(int32_t x, int32_t y, const char* text, int32_t attribute) {
  for (int32_t plane = 0; plane < 3; ++plane) {
    for (int32_t k = 0; text[k] != '\0'; ++k) text_put_cell(x, y + k, uint8_t(text[k]), attribute, plane);
  }
}

// The tile map: tile e's code and attribute of the course pages.
void TileMap() {
  for (uint32_t e = 0; e < 0x400; ++e) {
    const uint32_t tile = (e % 32 + e / 32 * 7) % 980;
    arcade_byte(0xD800 + e) = uint8_t(tile);
    arcade_byte(0xDC00 + e) = uint8_t((tile >> 8) << 6 | (e / 32) % 4);
  }
  // Every sprite entry off the picture until the circle takes it.
  for (uint32_t at = 0xFE00; at <= 0xFFFC; at += 4) arcade_byte(at + 2) = 0;
}

void Scene() {
  const uint16_t scroll = uint16_t(g_frame);
  arcade_byte(0xC808) = uint8_t(scroll);
  arcade_byte(0xC809) = uint8_t(scroll >> 8 & 1);
  static constexpr int8_t kRing[20][2] = {{60, 0},  {57, 19},  {49, 35},  {35, 49},  {19, 57},  {0, 60},  {-19, 57},
                                            {-35, 49}, {-49, 35}, {-57, 19}, {-60, 0}, {-57, -19}, {-49, -35},
                                            {-35, -49}, {-19, -57}, {0, -60}, {19, -57}, {35, -49}, {49, -35},
                                            {57, -19}};
  for (uint32_t k = 0; k < 20; ++k) {
    const uint32_t at = 0xFE04 + 4 * k;
    const int32_t step = int32_t((k + uint32_t(g_frame) / 4) % 20);
    arcade_byte(at) = uint8_t(k * 9);
    arcade_byte(at + 1) = uint8_t((k & 3) << 4);
    arcade_byte(at + 2) = uint8_t(112 + kRing[step][0]);
    arcade_byte(at + 3) = uint8_t(120 + kRing[step][1]);
  }
  char line[24];
  text_planes_select(0);
  std::snprintf(line, sizeof line, "MODE %d", int(g_mode));
  Text(28, 3, line, 1);
  std::snprintf(line, sizeof line, "FRAME %04d", int(g_frame % 10000));
  Text(26, 3, line, 0);
  text_planes_select(1);
  Text(4, 6, "KAURI FRAME TEST", 2);
  std::snprintf(line, sizeof line, "OFFSET %2d", g_offset ? 16 : 0);
  Text(2, 6, line, 5);
}

void SetMode(int32_t mode) {
  g_mode = (mode + 8) % 8;
  set_screen_mode(g_mode);
  DebugPrint("mode %d\n", int(g_mode));
}

void Presses() {
  const uint16_t pressed = kauri_pads.players[0].pressed;
  if (pressed & kRight) SetMode(g_mode + 1);
  if (pressed & kLeft) SetMode(g_mode - 1);
  if (pressed & kCross) {
    DebugPrint("fade\n");
    screen_fade(-16);
    screen_fade(16);
  }
  if (pressed & kSquare) {
    g_offset = !g_offset;
    const int8_t byte514 = g_offset ? 16 : 0;
    gpu_build_line_table(kauri_line_offset(byte514));
    gpu_set_display_offset(0, byte514);
    DebugPrint("offset %d\n", int(kauri_line_offset(byte514)));
  }
  if (pressed & kTriangle) {
    const int32_t c = kMusic[g_music++ % int32_t(std::size(kMusic))];
    music_command(c);
    DebugPrint("music %d\n", int(c));
  }
  if (pressed & kCircle) {
    const int32_t e = kEffects[g_effect++ % int32_t(std::size(kEffects))];
    kauri_play_effect(e);
    DebugPrint("effect %d\n", int(e));
  }
}

void NoteDisplayChange(int32_t value) {
  gpu_title_display_changed(value);
  DebugPrint("display %d\n", int(value));
}

int kauri_frame_main(int argc, char* argv[]) {
  kauri_port_start_up(argc, argv);
  TileMap();
  SetMode(2);
  for (;;) {
    Scene();
    kauri_frame_render();
    kauri_music_fade_step();
    Presses();
    ++g_frame;
  }
}

}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleKauri,
    .system_modules = ShellSystemModules,
    .system_module_count = 3,
    .get_title_settings = Settings::Get,
    .delete_title_settings = Settings::Delete,
    .reset_port_graphics = gpu_reset_graph_kauri,
    .display_changed = NoteDisplayChange,
    .shell_form = ShellForm::kSinglePlayer,
};

const pf::ModuleInfo pf::kModuleInfo = {"kauri_frame", kauri_frame_main};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  kauri_display_crop(orientation, left, top, right, bottom);
}
