#include "titles/hazel/tests/scene.h"

#include "shell/title/title_settings.h"
#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/play/access.h"
#include "titles/hazel/play/behaviours.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

namespace hazelscene {

namespace {

void Sprite(int n, uint8_t code, uint8_t attr, uint8_t x, uint8_t y) {
  const uint16_t r = uint16_t(0xF000 + 32 * n);
  hazel_work.Write8(r, code);
  hazel_work.Write8(uint16_t(r + 1), attr);
  hazel_work.Write8(uint16_t(r + 2), x);
  hazel_work.Write8(uint16_t(r + 3), y);
}

void Text(int r, int c, const char* s, uint8_t colour) {
  for (; *s != 0; ++s, ++r) {
    uint8_t code = hazel_art::kBlank;
    if (*s >= '0' && *s <= '9') code = uint8_t(*s - '0');
    if (*s >= 'A' && *s <= 'Z') code = uint8_t(10 + *s - 'A');
    hazel_work.Write8(uint16_t(0xD000 + 32 * r + c), code);
    hazel_work.Write8(uint16_t(0xD400 + 32 * r + c), colour);
  }
}

void SetMode(int32_t mode) {
  hazel_live_options.display_mode = uint16_t(mode);
  hazel_line_tables_build(mode);
  hazel_display_setup(mode == 2 ? 256 : 320, 240);
  // The horizontal placement with the score panel beside it shows with
  // orientation 1, the scaled one with 0; the raster (drawn as the arcade
  // drew it, for a console held turned) uncropped, with 1.
  SetScreenOrientation(mode == 0 ? 0 : 1);
}

void SceneTask() {
  const bool busy = hazel_task_argument() != 0;
  hazel_front.front_busy = 1;
  hazel_front.draw_enable = 1;
  hazel_front.screen_dark = 0;
  Build(busy);
  for (int32_t frame = 0;; ++frame) {
    if (!busy && frame % kModeFrames == 0) {
      const int32_t modes[3] = {1, 0, 2};
      SetMode(modes[(frame / kModeFrames) % 3]);
    }
    if (busy && frame == 0) SetMode(1);
    hazel_task_wait(1);
  }
}

int Main(int argc, char** argv, uint16_t busy) {
  hazel_start_up(argc, argv);
  hazel_game_start();
  hazel_task_kill_all();
  hazel_task_create(0, SceneTask, busy);
  hazel_main_loop();
  return 0;
}

// ---- The busiest play frame ------------------------------------------------------------------

// Both text pages full (a colour a line of text, 32 cells).
void FillTextPages() {
  for (int i = 0; i < 1024; ++i) {
    hazel_work.Write8(uint16_t(0xD000 + i), uint8_t(i % 36));
    hazel_work.Write8(uint16_t(0xD400 + i), uint8_t(i / 32 % 6));
    hazel_render.overlay_tiles[i] = uint8_t((i + 7) % 36);
    hazel_render.overlay_colours[i] = uint8_t(1 + i / 32 % 5);
  }
}

int32_t g_play_frame = 0;

// Before each frame's renderers: the free object records filled again by
// the plain spawner (32 small objects), the free bullet records by the
// enemies' bullet template aimed from an object (16), both text pages full;
// after them both players' fire toggled on the ports (a held button fires
// once), so the ships keep their shots in flight.
void PlayFrameUpdate(int32_t mode) {
  using namespace hazel_play;
  // The registers of the task the pass interrupts, kept.
  const uint16_t ix = hazel_reg_ix, iy = hazel_reg_iy, hl = hazel_reg_hl, bc = hazel_reg_bc, de = hazel_reg_de;
  const uint8_t a = hazel_reg_a;
  for (int n = 0; n < 32; ++n) {
    if (!hazel_place_counted(kSmallObjects, 32, hazel_layout::kPlainTemplate)) break;
    SetField(hazel_reg_ix, hazel_obj::kX, uint8_t(24 + (n * 37 + g_play_frame) % 208));
    SetField(hazel_reg_ix, hazel_obj::kY, uint8_t(40 + (n * 53) % 160));
  }
  for (int n = 0; n < 16; ++n) {
    if (!hazel_place_counted(kBullets, 16, hazel_layout::kBulletTemplate)) break;
    const uint16_t b = hazel_reg_ix;
    SetField(b, hazel_obj::kX, uint8_t(32 + (n * 29 + 3 * g_play_frame) % 192));
    SetField(b, hazel_obj::kY, uint8_t(48 + (n * 41) % 128));
    SetField16(b, kMotion, Rd16(uint16_t(hazel_layout::kBulletMotions + 4 * (n & 15) + 2)));
  }
  FillTextPages();
  hazel_reg_ix = ix, hazel_reg_iy = iy, hazel_reg_hl = hl, hazel_reg_bc = bc, hazel_reg_de = de, hazel_reg_a = a;
  hazel_frame_update(mode);
  const uint8_t fire = (g_play_frame & 1) != 0 ? 0x10 : 0;
  hazel_work.Write8(hazel_addr::kPort1, uint8_t(~fire));
  hazel_work.Write8(hazel_addr::kPort2, uint8_t(~fire));
  ++g_play_frame;
}

// A two-player game as the game start leaves it, the ships invincible, then
// the stage start and the stage flow in slot 0.
void PlayTask() {
  using namespace hazel_play;
  hazel_front.draw_enable = 1;
  hazel_front.screen_dark = 0;
  hazel_front.invincible = 1;
  SetMode(1);
  hazel_work.Write8(hazel_addr::kGameRunning, 128);
  hazel_work.Write8(kPlayers, 2);
  hazel_draw_high_score();
  hazel_draw_p1_panel();
  hazel_draw_p2_panel();
  hazel_work.Write8(kStartingLives, uint8_t(hazel_live_options.ship_stock + 1));
  SetField(kPlayer1, kLives, Rd(kStartingLives));
  SetField(kPlayer2, kLives, Rd(kStartingLives));
  hazel_player_setup_p1();
  hazel_player_setup_p2();
  hazel_work.Fill(0xE080, 0x20, 0);
  hazel_frame_update_hook = PlayFrameUpdate;
  hazel_task_change(hazel_stage_start_task, 0);
}

}  // namespace

int PlayMain(int argc, char** argv) {
  hazel_start_up(argc, argv);
  hazel_game_start();
  hazel_task_kill_all();
  hazel_task_create(hazel_play::kTitleSlot, PlayTask, 0);
  hazel_main_loop();
  return 0;
}

void Build(bool busy) {
  hazel_work.Fill(0xC000, 0x4000, 0);
  hazel_text_clear_layer();
  hazel_work.Write8(hazel_addr::kLatch4Shadow, 0x30);
  hazel_work.Write16(hazel_addr::kScrollPosition, 0x0123);
  hazel_work.Write16(hazel_addr::kSecondScroll, 0x0310);
  hazel_work.Write16(hazel_addr::kHalfRateCounter, 0x0047);
  if (busy) {
    FillTextPages();
    for (int n = 0; n < 96; ++n) {
      Sprite(n, uint8_t(hazel_art::kEnemyFirst + n % 64), uint8_t(n / 16), uint8_t(16 + (n * 37) % 224),
             uint8_t(16 + (n * 53) % 208));
    }
    return;
  }
  // The ships with their shots, an explosion, enemies of each shape (one
  // flipped each way, one behind the background), a large enemy.
  Sprite(0, hazel_art::kShipFirst + 4, hazel_art::kColourShip1, 80, 40);
  Sprite(4, hazel_art::kShipFirst + 12, hazel_art::kColourShip2, 160, 40);
  Sprite(8, hazel_art::kShotFirst + 6, hazel_art::kColourShot, 80, 70);
  Sprite(9, hazel_art::kShotFirst + 7, hazel_art::kColourShot, 160, 80);
  Sprite(12, hazel_art::kExplosionFirst + 6, hazel_art::kColourExplosion, 120, 100);
  for (int k = 0; k < 8; ++k) {
    const uint8_t attr = uint8_t(hazel_art::kColourEnemy + (k == 1 ? 0x20 : 0) + (k == 2 ? 0x10 : 0) + (k == 3 ? 0x40 : 0));
    Sprite(32 + k, uint8_t(hazel_art::kEnemyFirst + 8 * k), attr, uint8_t(32 + 26 * k), uint8_t(150 + 12 * (k % 3)));
  }
  // The large enemy's halves: the lower at its y, the upper 16 above, the
  // right-hand quarters the left ones mirrored.
  const uint8_t big = hazel_art::kLargeFirst + 4;
  Sprite(48, big, hazel_art::kColourLarge, 100, 184);
  Sprite(49, big, hazel_art::kColourLarge | 0x20, 116, 184);
  Sprite(50, uint8_t(big + 1), hazel_art::kColourLarge, 100, 200);
  Sprite(51, uint8_t(big + 1), hazel_art::kColourLarge | 0x20, 116, 200);
  // Text page 0: a line of each colour, the panel's strips; page 1 a line.
  Text(6, 24, "HAZEL SCENE", hazel_art::kTextYellow);
  Text(6, 22, "0123456789", hazel_art::kTextWhite);
  Text(6, 20, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", hazel_art::kTextCyan);
  Text(3, 31, "PLAYER 1", hazel_art::kTextRed);
  Text(3, 30, "00012300", hazel_art::kTextWhite);
  Text(12, 31, "HI SCORE", hazel_art::kTextGreen);
  Text(12, 30, "00050000", hazel_art::kTextWhite);
  const char* overlay = "OVERLAY PAGE";
  for (int r = 0; overlay[r] != 0; ++r) {
    const int cell = 32 * (8 + r) + 4;
    const char ch = overlay[r];
    hazel_render.overlay_tiles[cell] =
        ch == ' ' ? hazel_art::kBlank : uint8_t(ch >= 'A' ? 10 + ch - 'A' : ch - '0');
    hazel_render.overlay_colours[cell] = hazel_art::kTextGreen;
  }
}

int SceneMain(int argc, char** argv) { return Main(argc, argv, 0); }
int BusyMain(int argc, char** argv) { return Main(argc, argv, 1); }

}  // namespace hazelscene
