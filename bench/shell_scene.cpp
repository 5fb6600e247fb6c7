/*
 * Builds one shell screen from textures and text made in memory, then repeats its drawing as often
 * as a caller asks. The constructor loads the managers, runs the window and box through their
 * opening updates and sets up the fade, so none of that falls into the later frames. Write and
 * Draw both go through State::Write; only Draw wraps it in a display list and flushes the sprites.
 * BeginDrawing has to come before the first Draw, because it initialises the graphics library and
 * places the buffers.
 */
#include "shell_scene.h"

#include <cstring>
#include <string>
#include <vector>

#include "console/gu.h"
#include "shell/graphics/aim.h"
#include "shell/graphics/list_object.h"
#include "shell/text/message.h"
#include "shell/graphics/sprite.h"
#include "shell/graphics/window.h"
#include "tools/aimwrite/aimwrite.h"
#include "tools/glyphpages/glyphpages.h"
#include "tools/mestool/meswrite.h"

namespace {

// One megabyte (256 * 1024 words of 4 bytes), refilled from its start by each sceGuStart. The
// sceGuSync that ends each use keeps the list from being overwritten while it is still being read.
alignas(16) uint32_t g_list[256 * 1024];

bool Image(int format, int w, int h, std::vector<uint8_t>& out) {
  std::vector<uint32_t> rgba(size_t(w) * h);
  // Opaque tiles of 16 x 16 pixels in four shades: at x = 16, y = 32 the tile sum is 1 + 2 = 3,
  // which gives 0xff90c0f0.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba[size_t(y) * w + x] = 0xff000000u | uint32_t((x / 16 + y / 16) % 4) * 0x304050u;
  aimwrite::Image img;
  std::string err;
  return aimwrite::FromRgba(rgba, w, h, format, img, err) && aimwrite::Encode(img, out, err);
}

}  // namespace

// Members are destroyed in reverse order, so the window and box go before the managers declared
// above them.
struct ShellScene::State {
  SingletonUse<CAimManager> aim;
  SingletonUse<CSpriteMng> sprites;
  SingletonUse<CMessageManager> mes;
  std::vector<uint8_t> window, bg;
  CNormalWindow win;
  CBoxWindow box;
  bool ok = true;

  void Write() {
    win.Draw();
    box.Draw();
    mes->Draw(4, 0, 240, 90, 5, 0xffffffffu, -1, 1);
    mes->Draw(4, 1, 240, 130, 5, 0xffffffffu, -1, 1);
    mes->Draw(4, 2, 240, 212, 5, 0xffffffffu, -1, 1);
    UpdateScreenFade();
    DrawScreenFade();
  }
};

ShellScene::ShellScene() : s_(std::make_unique<State>()) {
  State& s = *s_;
  for (int page = 0; page < 2; ++page) {
    std::vector<uint8_t> bytes;
    std::string err;
    if (!glyphpages::BuildPage(glyphpages::kDefaultFont, page, bytes, err)) s.ok = false;
    // The manager keeps its own copy.
    if (s.ok) s.aim->entries[page].LoadMemory(bytes.data(), uint32_t(bytes.size()));
  }
  if (!Image(5, 256, 288, s.window)) s.ok = false;
  if (s.ok) s.aim->entries[kWindowFrameTexture].LoadMemory(s.window.data(), uint32_t(s.window.size()));
  // The backdrop BG: an image 480 x 272 shown whole.
  std::vector<uint8_t> backdrop;
  if (!Image(0, 480, 272, backdrop)) s.ok = false;
  s.bg.resize(8);
  // Four 16-bit values, 8 bytes in all, stand in front of the encoded image: position 0, 0 and
  // size 480 x 272.
  const uint16_t place[4] = {0, 0, 480, 272};
  std::memcpy(s.bg.data(), place, 8);
  s.bg.insert(s.bg.end(), backdrop.begin(), backdrop.end());
  if (s.ok) s.sprites->LoadBgMemory(s.bg.data(), uint32_t(s.bg.size()), 0);

  std::vector<meswrite::Codes> m(3);
  std::string err;
  meswrite::ParseLine("Save the system data to the Memory Stick?", m[0], err);
  meswrite::ParseLine("Saving. Do not remove the Memory Stick,\\nor switch off the power.", m[1], err);
  meswrite::ParseLine("Yes        No", m[2], err);
  s.mes->slots[4].count = 3;
  s.mes->slots[4].entries = new MessageEntry[3];
  for (int i = 0; i < 3; ++i) {
    s.mes->slots[4].entries[i].length = int32_t(m[size_t(i)].size());
    s.mes->slots[4].entries[i].codes = new uint16_t[m[size_t(i)].size()];
    // The length counts 16-bit codes, so the copy takes twice that many bytes.
    std::memcpy(s.mes->slots[4].entries[i].codes, m[size_t(i)].data(), m[size_t(i)].size() * 2);
  }
  s.mes->display_mode = 0;

  s.win.Create(119, 60, 152, 4, 0);
  s.win.Open();
  for (int i = 0; i < 10; ++i) s.win.Update();
  s.box.Create(60, 200, 360, 40, 3, 0xc0000000u);
  s.box.Open();
  for (int i = 0; i < 5; ++i) s.box.Update();
  CreateScreenFade();
  SetScreenFadeRect(0, 0, 480, 272);
  FadeToColor(0x40000000u);
}

ShellScene::~ShellScene() = default;

bool ShellScene::ok() const { return s_->ok; }

void ShellScene::Write() {
  s_->Write();
  s_->sprites->ClearPrimBuffer();
}

void ShellScene::BeginDrawing() {
  sceGuInit();
  sceGuStart(GU_DIRECT, g_list);
  // A row is 512 pixels of 2 bytes, so a buffer of 272 lines takes 512 * 272 * 2 = 0x44000 bytes.
  // That puts the display buffer right behind the draw buffer at 0, and the depth buffer at
  // 0x88000 behind both.
  sceGuDrawBuffer(GU_PSM_5551, nullptr, 512);
  sceGuDispBuffer(480, 272, reinterpret_cast<void*>(uintptr_t{0x44000}), 512);
  sceGuDepthBuffer(reinterpret_cast<void*>(uintptr_t{0x88000}), 512);
  sceGuFinish();
  sceGuSync(0, 0);
}

void ShellScene::Draw() {
  sceGuStart(GU_DIRECT, g_list);
  s_->aim->ForgetBound();
  s_->Write();
  SpriteFlush();
  sceGuFinish();
  sceGuSync(0, 0);
}
