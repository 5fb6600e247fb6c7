// Sprite benchmark: a shell screen's frame of 2D work (a full-screen BG, a
// window, a box, three lines of message text and a fade), committed to the
// sprite manager and flushed through the graphics engine; and the message
// layout alone. Prints one line per measure.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/gu.h"
#include "platform/memory_map.h"
#include "shell/aim.h"
#include "shell/list_object.h"
#include "shell/message.h"
#include "shell/sprite.h"
#include "shell/sound_config.h"
#include "shell/title_config.h"
#include "shell/window.h"
#include "tools/aimwrite/aimwrite.h"
#include "tools/glyphpages/glyphpages.h"
#include "tools/mestool/meswrite.h"
#include "per_second.h"

const TitleConfig kTitleConfig = {17, nullptr, 0, nullptr, nullptr};
// No music or effects of its own.
const TitleSoundConfig kTitleSoundConfig = {};

namespace {

alignas(16) uint32_t g_list[256 * 1024];


std::vector<uint8_t> Image(int format, int w, int h) {
  std::vector<uint32_t> rgba(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba[size_t(y) * w + x] = 0xff000000u | uint32_t((x / 16 + y / 16) % 4) * 0x304050u;
  aimwrite::Image img;
  std::string err;
  std::vector<uint8_t> out;
  if (!aimwrite::FromRgba(rgba, w, h, format, img, err) || !aimwrite::Encode(img, out, err)) std::exit(1);
  return out;
}

}  // namespace

int main() {
  SingletonUse<CAimManager> aim;
  SingletonUse<CSpriteMng> sprites;
  SingletonUse<CMessageManager> mes;
  for (int page = 0; page < 2; ++page) {
    std::vector<uint8_t> bytes;
    std::string err;
    if (!glyphpages::BuildPage(glyphpages::kDefaultFont, page, bytes, err)) return 1;
    aim->entries[page].LoadMemory(bytes.data(), uint32_t(bytes.size()));
  }
  const auto window = Image(5, 256, 288);
  aim->entries[kWindowFrameTexture].LoadMemory(window.data(), uint32_t(window.size()));
  // The backdrop BG: an image 480 x 272 shown whole.
  const auto backdrop = Image(0, 480, 272);
  std::vector<uint8_t> bg(8);
  const uint16_t place[4] = {0, 0, 480, 272};
  std::memcpy(bg.data(), place, 8);
  bg.insert(bg.end(), backdrop.begin(), backdrop.end());
  sprites->LoadBgMemory(bg.data(), uint32_t(bg.size()), 0);

  std::vector<meswrite::Codes> m(3);
  std::string err;
  meswrite::ParseLine("Save the system data to the Memory Stick?", m[0], err);
  meswrite::ParseLine("Saving. Do not remove the Memory Stick,\\nor switch off the power.", m[1], err);
  meswrite::ParseLine("Yes        No", m[2], err);
  mes->slots[4].count = 3;
  mes->slots[4].entries = new MessageEntry[3];
  for (int i = 0; i < 3; ++i) {
    mes->slots[4].entries[i].length = int32_t(m[size_t(i)].size());
    mes->slots[4].entries[i].codes = new uint16_t[m[size_t(i)].size()];
    std::memcpy(mes->slots[4].entries[i].codes, m[size_t(i)].data(), m[size_t(i)].size() * 2);
  }
  mes->display_mode = 0;

  CNormalWindow win;
  win.Create(119, 60, 152, 4, 0);
  win.Open();
  for (int i = 0; i < 10; ++i) win.Update();
  CBoxWindow box;
  box.Create(60, 200, 360, 40, 3, 0xc0000000u);
  box.Open();
  for (int i = 0; i < 5; ++i) box.Update();
  CreateScreenFade();
  SetScreenFadeRect(0, 0, 480, 272);
  FadeToColor(0x40000000u);

  auto write_frame = [&] {
    win.Draw();
    box.Draw();
    mes->Draw(4, 0, 240, 90, 5, 0xffffffffu, -1, 1);
    mes->Draw(4, 1, 240, 130, 5, 0xffffffffu, -1, 1);
    mes->Draw(4, 2, 240, 212, 5, 0xffffffffu, -1, 1);
    UpdateScreenFade();
    DrawScreenFade();
  };
  const double layouts = PerSecond(20000, [&] {
    write_frame();
    sprites->ClearPrimBuffer();
  });
  std::printf("shell screen frames written (no drawing) per second: %.0f\n", layouts);

  sceGuInit();
  sceGuStart(GU_DIRECT, g_list);
  sceGuDrawBuffer(GU_PSM_5551, nullptr, 512);
  sceGuDispBuffer(480, 272, reinterpret_cast<void*>(uintptr_t{0x44000}), 512);
  sceGuDepthBuffer(reinterpret_cast<void*>(uintptr_t{0x88000}), 512);
  sceGuFinish();
  sceGuSync(0, 0);
  const double frames = PerSecond(500, [&] {
    sceGuStart(GU_DIRECT, g_list);
    aim->ForgetBound();
    write_frame();
    SpriteFlush();
    sceGuFinish();
    sceGuSync(0, 0);
  });
  std::printf("shell screen frames written and drawn per second: %.0f (%.1fx real time)\n", frames,
              frames / 59.94);
  return 0;
}
