// sequoia_frame: a test module of SEQUOIA's frame on the x320 build. Each
// pass of its main loop sets the display up, loads the start images from the
// disc (the first pass), and runs kernel tasks until a game reset jumps back:
// task 10 the frame update, which draws both draw buffers' ordering tables
// (the play area's sea and land layers and the plane inside its draw area,
// the texts in the full screen's) through gpu_draw_ot_x320 and reads the
// pads the pad form fills; task 0 the plane, which flies on its own path and
// follows the pad; task 3 a text that blinks every half second. The
// wallpaper frames the picture; CIRCLE opens the shell's start confirmation
// over it. TRIANGLE resets the game, as the shell's reset request does: the
// main loop cleans up and starts a pass again.
//
// It prints "display N" when the shell tells it of a display change, and
// "pass N" as each pass starts (the runner's log).
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/module.h"
#include "portlayer/pad.h"
#include "portlayer/x320_build.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_protocol.h"
#include "shell/netplay/net_session.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_config.h"
#include "shell/system/debug_print.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "tests/support/plain_title_settings.h"
#include "titles/sequoia/files/dee.h"
#include "titles/sequoia/kernel/tasks.h"

namespace {

// SEQUOIA's place in the record area.
using FrameSettings = testsupport::PlainSettingsSlot<kRecordAreaSequoia.offset>;

// ---- The draw buffers -------------------------------------------------------------------

constexpr int32_t kEntries = 8;
constexpr int32_t kColumns = 7, kRows = 9;  // 32-pixel tiles over the play area
constexpr int32_t kTexts = 40;

struct FrameBuffer {
  DrawEnv draw;
  DispEnv disp;
  uint32_t table[kEntries];
  PrimPolyFT4 sea[kColumns * kRows];
  PrimPolyFT4 land[kColumns * kRows];
  PrimPolyFT4 plane;
  PrimPolyFT4 text[kTexts];
  PrimDrawArea play, full;
};
FrameBuffer g_buffers[2];
int32_t g_current = 0;

// Ordering-table entries, back to front.
enum : int32_t { kPlayAreaEntry = 7, kSeaEntry = 6, kLandEntry = 4, kPlaneEntry = 3, kFullEntry = 2, kTextEntry = 1 };

// The play area (as the rotated playfield's in the 320-wide display) and
// the full screen, each buffer's at its own 240 lines.
constexpr VramRect kPlay = {17, 0, 222, 240};

void SetUpBuffers() {
  for (int32_t i = 0; i < 2; ++i) {
    FrameBuffer& b = g_buffers[i];
    const int16_t base = int16_t(240 * i);
    b.draw = DrawEnv{};
    b.draw.clip = {0, base, 320, 240};
    b.disp = DispEnv{};
    b.disp.display = {0, int16_t(240 - base), 320, 240};
    const VramRect play = {kPlay.x, int16_t(base + kPlay.y), kPlay.w, kPlay.h};
    const VramRect full = {0, base, 320, 240};
    prim_set_draw_area(&b.play, &play);
    prim_set_draw_area(&b.full, &full);
  }
  PortPacketAreas().Clear();
  PortPacketAreas().Add(g_buffers, sizeof g_buffers);
}

// A 4-bit textured quad of `size` pixels showing `texels` texels from
// (u, v) of the page at (page_x, page_y), with palette `palette` of a CLUT
// row.
void Quad(PrimPolyFT4& q, int32_t x, int32_t y, int32_t size, int32_t page_x, int32_t page_y, int32_t u, int32_t v,
          int32_t texels, int32_t palette, int32_t clut_row) {
  prim_set_poly_ft4(&q);
  q.head.code = kPrimPolyFT4;
  q.head.r = q.head.g = q.head.b = 128;
  const int32_t u1 = u + texels > 255 ? 255 : u + texels, v1 = v + texels > 255 ? 255 : v + texels;
  q.x0 = q.x2 = int16_t(x);
  q.x1 = q.x3 = int16_t(x + size);
  q.y0 = q.y1 = int16_t(y);
  q.y2 = q.y3 = int16_t(y + size);
  q.u0 = q.u2 = uint8_t(u);
  q.u1 = q.u3 = uint8_t(u1);
  q.v0 = q.v1 = uint8_t(v);
  q.v2 = q.v3 = uint8_t(v1);
  q.clut = gpu_get_clut_y480(16 * palette, clut_row);
  q.tpage = gpu_get_tpage_x320(0, 1, page_x, page_y);
}

// ---- What the tasks move --------------------------------------------------------------------

int32_t g_ticks_seen = 0;          // frames the game has run
int32_t g_sea_pos = 0, g_land_pos = 0;
int32_t g_plane_x = 112, g_plane_y = 180;
bool g_text_on = true;
uint16_t g_pad = 0, g_pressed = 0;  // player 1's held and newly pressed buttons
int32_t g_display_change = -1;

uint32_t Mix(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  return h ^ (h >> 15);
}

// Layer A: the sea of SCRLL4's first six tile groups, a pixel a frame.
void DrawSea(FrameBuffer& b) {
  const int32_t s = g_sea_pos % 32;
  for (int32_t r = 0; r < kRows; ++r) {
    const uint32_t map_row = uint32_t(r - g_sea_pos / 32);
    for (int32_t c = 0; c < kColumns; ++c) {
      const uint32_t h = Mix(map_row, uint32_t(c));
      const int32_t t = int32_t(h % 6), w = int32_t(h >> 8 & 15);
      PrimPolyFT4& q = b.sea[r * kColumns + c];
      Quad(q, kPlay.x + 32 * c, -32 + 32 * r + s, 32, 576 + (t & 3) * 32, 256,
           (t & 1) * 128 + (w & 3) * 32, ((t >> 2) & 1) * 128 + ((w >> 2) & 3) * 32, 32, 0, 484);
      ot_add_prim(&b.table[kSeaEntry], &q);
    }
  }
}

// Layer B: the land tiles of SCRLL0, two pixels a frame.
void DrawLand(FrameBuffer& b) {
  const int32_t s = g_land_pos % 32;
  for (int32_t r = 0; r < kRows; ++r) {
    const uint32_t map_row = uint32_t(r - g_land_pos / 32);
    for (int32_t c = 0; c < kColumns; ++c) {
      const uint32_t h = Mix(map_row * 7 + 3, uint32_t(c) + 11);
      // Open sea in the middle of the play area.
      if (c >= 2 && c <= 4 && (h & 3) != 0) continue;
      const int32_t t = int32_t(h % 8), w = int32_t(h >> 8 & 15);
      PrimPolyFT4& q = b.land[r * kColumns + c];
      Quad(q, kPlay.x + 32 * c, -32 + 32 * r + s, 32, 704 + (t & 7) * 32, 0,
           (t & 1) * 128 + (w & 3) * 32, ((w >> 2) & 3) * 32, 32, int32_t(h >> 12 & 3), 483);
      ot_add_prim(&b.table[kLandEntry], &q);
    }
  }
}

// The plane: OBJ01's first cell at twice its size.
void DrawPlane(FrameBuffer& b) {
  Quad(b.plane, kPlay.x + g_plane_x, g_plane_y, 32, 320, 0, 0, 0, 16, 0, 482);
  ot_add_prim(&b.table[kPlaneEntry], &b.plane);
}

// Text in CHAR's glyphs (digits 0-9, letters 10-35), 8 pixels a glyph.
int32_t g_text_count = 0;
void Text(FrameBuffer& b, int32_t x, int32_t y, const char* text, int32_t palette) {
  for (; *text != '\0'; ++text, x += 8) {
    const char c = *text;
    int32_t code = -1;
    if (c >= '0' && c <= '9') code = c - '0';
    if (c >= 'A' && c <= 'Z') code = c - 'A' + 10;
    if (code < 0 || g_text_count == kTexts) continue;
    PrimPolyFT4& q = b.text[g_text_count++];
    Quad(q, x, y, 8, 576, 0, (code & 15) * 8, (code >> 4) * 8, 8, palette, 480);
    ot_add_prim(&b.table[kTextEntry], &q);
  }
}

void DrawTexts(FrameBuffer& b) {
  g_text_count = 0;
  char line[16];
  std::snprintf(line, sizeof line, "TICK %06d", int(g_ticks_seen % 1000000));
  Text(b, 40, 224, line, 0);
  if (g_text_on) Text(b, 72, 100, "FRAME TEST", 2);
  // The score panel's side, shown in orientation 1.
  Text(b, 248, 16, "SEQUOIA", 3);
}

// ---- The tasks ----------------------------------------------------------------------------------

// Player 1's word; a frame without data (the first after pad_init) keeps
// the last.
void ReadPad() {
  const PadBuffer& pad = *pad_buffer(0);
  const uint16_t held = pad.status == 0 ? uint16_t(~(pad.buttons_high << 8 | pad.buttons_low)) : g_pad;
  g_pressed = uint16_t(held & (held ^ g_pad));
  g_pad = held;
}

void FrameUpdate() {
  for (;;) {
    NetFrameStepPort();
    sequoia_task_sleep(0);
    g_current ^= 1;
    FrameBuffer& b = g_buffers[g_current];
    ot_clear_reverse(b.table, kEntries);
    DrawSea(b);
    DrawLand(b);
    DrawPlane(b);
    DrawTexts(b);
    ot_add_prim(&b.table[kPlayAreaEntry], &b.play);
    ot_add_prim(&b.table[kFullEntry], &b.full);
    ReadPad();
    // A game reset: the shell's request (its screens' answers) or TRIANGLE.
    if (GameResetRequest != 0 || (g_pressed & 0x0010) != 0) {
      GameResetRequest = 0;
      sequoia_task_jump_main();
    }
    if (g_pressed & 0x0020) PostScreenRequest(kRequestDisplayConfig);  // CIRCLE: the screen display screen
    gpu_put_disp_env(&b.disp);
    gpu_put_draw_env_240(&b.draw);
    gpu_draw_ot_x320(&b.table[kEntries - 1]);
    if (g_display_change != -1) {
      DebugPrint("display %d\n", int(g_display_change));
      g_display_change = -1;
    }
  }
}

// The plane bounces around the play area on its own, and the pad's
// directions move it on.
void PlaneTask() {
  int32_t dx = 1, dy = -1;
  for (;;) {
    ++g_ticks_seen;
    g_sea_pos += 1;
    g_land_pos += 2;
    if (g_plane_x + dx < 0 || g_plane_x + dx > kPlay.w - 32) dx = -dx;
    if (g_plane_y + dy < 16 || g_plane_y + dy > kPlay.h - 48) dy = -dy;
    g_plane_x += dx;
    g_plane_y += dy;
    if (g_pad & 0x8000) g_plane_x -= 2;
    if (g_pad & 0x2000) g_plane_x += 2;
    if (g_pad & 0x1000) g_plane_y -= 2;
    if (g_pad & 0x4000) g_plane_y += 2;
    sequoia_task_sleep(1);
  }
}

void BlinkTask() {
  for (;;) {
    g_text_on = !g_text_on;
    sequoia_task_sleep(30);
  }
}

int32_t VblankCallback(int32_t, void*) {
  if (!IsNetGame() && sequoia_task_enabled == 1) ++sequoia_task_ticks;
  return 1;
}

void NoteDisplayChange(int32_t value) { g_display_change = value; }

// ---- The main loop ------------------------------------------------------------------------------

PadBuffer g_pad_buffers[2];

int sequoia_frame_main(int argc, char* argv[]) {
  CreateCBWatchThread();
  LoadSystemModules();
  StartupRestore(argc, argv);
  SetLoadingProgressStep(0.25f);
  DrawLoadingScreen();
  SetScreenOrientation(0);
  SetScreenSizeMode(0);
  SetWallpaperSet(1);
  for (int32_t pass = 1;; ++pass) {
    DebugPrint("pass %d\n", int(pass));
    std::memset(g_pad_buffers, 0, sizeof g_pad_buffers);
    if (pass == 1) gpu_reset_graph_x320(3);
    pad_set_port_form(pad_update_port_sequoia);
    pad_init(&g_pad_buffers[0], &g_pad_buffers[1]);
    gpu_reset_graph_x320(3);
    SetUpBuffers();
    gpu_put_disp_env(&g_buffers[0].disp);
    gpu_put_draw_env_240(&g_buffers[0].draw);
    gpu_set_vsync_callback(VblankCallback);
    gpu_set_wallpaper_enabled(1);
    if (pass == 1) {
      SoundInit();
      sequoia_load_start_images();
      OpenMenuSystem();
    }
    RunInGameMenu();
    EndLoadingScreen();
    g_ticks_seen = 0;
    g_plane_x = 112, g_plane_y = 180;
    sequoia_task_init();
    sequoia_task_start(10, FrameUpdate);
    sequoia_task_start(0, PlaneTask);
    sequoia_task_start(3, BlinkTask);
    sequoia_task_run_main();
    sequoia_tasks_kill_all();
    gpu_reset_graph_x320(3);
  }
}

}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleSequoia,
    .system_modules = testsupport::kTestSystemModules,
    .system_module_count = int32_t(std::size(testsupport::kTestSystemModules)),
    .get_title_settings = FrameSettings::Get,
    .delete_title_settings = FrameSettings::Delete,
    .lobby_form = LobbyForm::kTurnable,
    .reset_port_graphics = gpu_reset_graph_x320,
    .net_play = kHeldFrameNetPlay,
    .display_changed = NoteDisplayChange,
    .confirm_on_play_state_alone = true,
};

// No sound of its own: its title bank is the common one, with no effects.
const TitleSoundConfig kTitleSoundConfig = {
    nullptr, nullptr, 0, nullptr, 0, nullptr, kCommonEffectBankPath, nullptr, 0, kCommonEffectBankBytes,
};

const pf::ModuleInfo pf::kModuleInfo = {"sequoia_frame", sequoia_frame_main};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  sequoia_display_crop(orientation, left, top, right, bottom);
}
