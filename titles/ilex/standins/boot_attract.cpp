// Stand-in for ILEX's attract, the later work that replaces this file, with
// the background redraw of service command 6 (which draws nothing here). A
// small program of ours keeps the port's contract: the attract shows the
// splash once after start-up, as the game does (under the fade box: a
// hold, a fade in, 181 frames or a START, a fade out), then a title card of
// its own on the three layers (a night sky of tiles, the hero's sprite, a
// text line). START there opens the start confirmation; its choice starts
// the front end, which starts a game (game_mode 2). A restart with
// front_state 18 starts one at once.
#include <cstring>

#include "portlayer/gfx_ext.h"
#include "portlayer/vram.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/sound/sound.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/renderer.h"

namespace {

using namespace ilexmap;

constexpr uint8_t kStep0 = 0, kTitle = 1, kFrontEnd = 4;
constexpr uint32_t kStartPresses = 0x08000800;
constexpr uint8_t kYellow = 1, kCyan = 2, kWhite = 0;

void Print(uint32_t row, uint32_t col, uint8_t attribute, const char* text) {
  for (uint32_t i = 0; text[i] != '\0'; ++i) {
    ilex_wr8(kTextLayer + row * 32 + col + i, uint8_t(text[i]));
    ilex_wr8(kTextAttributes + row * 32 + col + i, attribute);
  }
}

void NextModeStep() {
  ilex_wr8(kModeStep, ilex_rd8(kModeStep) + 1u);
  ilex_fill(kStepTimer, kTestSwitch - kStepTimer, 0);
}

void SetFade(uint8_t level) {
  GfxBoxRecord& box = ilex_attract.fade_box;
  box.r = box.g = box.b = level;
}

GfxOrderingTable& Table() { return ilex_current_frame().ot; }

void SplashSprite() {
  GfxSpriteRecord& s = ilex_attract.splash_sprite;
  s = GfxSpriteRecord{};
  s.x = int16_t(0 + gfx_draw_env().offset_x);
  s.y = int16_t(8 + gfx_draw_env().offset_y);
  s.w = 256;
  s.h = 240;
  s.tpage = gpu_get_tpage(0, 0, 768, 0);
  s.clut_x = 768;
  s.clut_y = 496;
  s.r = s.g = s.b = 128;
  s.centre_x = 128;
  s.centre_y = 120;
  s.scale_x = s.scale_y = 4096;
}

bool StartPressed() {
  const IlexPort& p = ilex_port;
  return (p.pad_word & ~p.pad_word_last & kStartPresses) != 0;
}

// One frame of the splash, by its step.
void SplashFrame() {
  IlexAttractPort& a = ilex_attract;
  const uint8_t level = a.fade_box.r;
  switch (a.splash_step) {
    case 0:
      SetFade(255);
      SplashSprite();
      a.splash_step = 1;
      break;
    case 1:
      if (++a.splash_count >= 61) a.splash_step = 2;
      break;
    case 2: {
      const int32_t next = level - 4;
      if (next < 5) {
        SetFade(0);
        a.splash_count = 0;
        a.splash_step = 3;
      } else {
        SetFade(uint8_t(next));
      }
      break;
    }
    case 3:
      if (StartPressed()) a.splash_step = 5;
      else if (++a.splash_count >= 181) a.splash_step = 4;
      break;
    case 4:
    case 5: {
      const int32_t next = level + (a.splash_step == 4 ? 4 : 8);
      if (next >= (a.splash_step == 4 ? 250 : 246)) {
        SetFade(255);
        a.splash_count = 0;
        a.splash_step = 6;
      } else {
        SetFade(uint8_t(next));
      }
      break;
    }
    case 6:
      if (++a.splash_count >= 31) a.splash_step = 7;
      break;
    default:
      NextModeStep();
      a.splash_pending = 0;
      break;
  }
  // The fade box subtracts its level from the picture: at 0 it changes
  // nothing and at 255 it leaves black, which an opaque black box gives
  // with far less blending work.
  static const GfxBoxRecord kBlack = {0, 0, 0, 384, 256, 0, 0, 0, 0};
  const uint8_t now = a.fade_box.r;
  if (now == 255) {
    gfx_sort_box_fill(&kBlack, &Table(), 1);
    return;
  }
  gfx_sort_sprite(&a.splash_sprite, &Table(), 2);
  if (now != 0) gfx_sort_box_fill(&a.fade_box, &Table(), 1);
}

void ResetAndSplash() {
  IlexPort& p = ilex_port;
  SetMenuBlock(0, -1);
  SeStopAll();
  p.loop_sound = 0;
  p.menu_allowed = 1;
  p.front_flag = 0;
  if (ilex_attract.splash_pending != 0) {
    SplashFrame();
    return;
  }
  ilex_wr8(kScreenSide, 1);
  ilex_wr8(kInGame, 0);
  ilex_wr8(0x006E, 0x87);
  ilex_wr8(0x006F, 0xCD);
  ilex_wr8(0x0070, 0);
  if (p.front_state == kFrontStartGame) {
    // A restart that asked for a game: it starts at once.
    p.front_state = kFrontRunning;
    ilex_attract.splash_step = ilex_attract.splash_count = 0;
    ilex_front_end(1);
    ilex_wr8(kModeStep, kFrontEnd);
    ilex_fill(kStepTimer, kTestSwitch - kStepTimer, 0);
    return;
  }
  OnGameRestart();
  NextModeStep();
  SetFade(255);
  ilex_attract.splash_step = ilex_attract.splash_count = 0;
}

// The title card: a night sky over the hills (background sheet 0), the
// hero and two lanterns (sprite sheet 10), the name and a line of text.
void BuildTitle() {
  for (uint32_t j = 0; j < 1024; ++j) {
    const uint32_t col = j / 32, row = j % 32;
    uint8_t tile = (col * 7 + row * 3) % 11 == 0 ? 0x01 : 0x00;  // stars
    if (row == 2 && col == 12) tile = 0x02;                    // the moon
    if (row >= 12) tile = row == 12 ? 0x10 : 0x11;             // grass, then earth
    ilex_wr8(kBackground + j, tile);
    ilex_wr8(kBackgroundAttributes + j, row >= 12 ? 1 : 0);
  }
  ilex_fill(kTextLayer, 0x400, 0x20);
  ilex_fill(kTextAttributes, 0x400, 0);
  Print(7, 14, kWhite, "ILEX");
  Print(20, 7, kYellow, "PUSH START BUTTON");
  Print(26, 6, kCyan, "PLACEHOLDER DATA");
  ilex_fill(kSpriteList, 512, kHiddenSprite);
  const uint8_t sprites[3][4] = {{0x00, 0x00, 168, 120}, {0x03, 0x10, 160, 56}, {0x03, 0x10, 160, 184}};
  for (uint32_t e = 0; e < 3; ++e) ilex_copy_in(kSpriteList + 4 * e, sprites[e], 4);
}

void TitleStep() {
  switch (ilex_rd8(kSubStep)) {
    case 0:
      BuildTitle();
      ilex_wr8(kSubStep, 1);
      break;
    case 1:
      ilex_wr16(kStepTimer, 1500);
      ilex_wr8(kSubStep, 2);
      break;
    default:
      // The card stays: it is built again when its time is up.
      if (ilex_rd16(kStepTimer) > 0) ilex_wr16(kStepTimer, ilex_rd16(kStepTimer) - 1u);
      else ilex_wr8(kSubStep, 0);
      return;
  }
  gfx_sort_box_fill(&ilex_attract.fade_box, &Table(), 1);
}

}  // namespace


void ilex_attract_mode() {
  IlexPort& p = ilex_port;
  const uint8_t step = ilex_rd8(kModeStep);
  if (step == kStep0) {
    ResetAndSplash();
  } else if (step == kTitle) {
    TitleStep();
  } else if (step == kFrontEnd) {
    p.menu_allowed = 0;
    ilex_front_end(0);
  } else {
    ilex_wr8(kModeStep, kStep0);
  }
  if (step < 1 || step > 3) return;
  if (p.front_choice != -1) {
    ilex_front_end(1);
    ilex_wr8(kModeStep, kFrontEnd);
    ilex_fill(kStepTimer, kTestSwitch - kStepTimer, 0);
    PushSoundCode(62);
    return;
  }
  if (!StartPressed()) return;
  if (p.menu_allowed != 0) PostScreenRequestByMenuCode(0);
  else p.quit_request = 1;
}

void RedrawBackgroundBlock(uint8_t) {}
