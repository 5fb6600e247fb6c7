/*
 * Draws the loading screen one frame per call, keeping its progress in file-level state. The first
 * call brings the display up and loads the image; each call then advances the bar by the current
 * step, queues three pieces of the image and draws them at once. After EndLoadingScreen further
 * calls draw nothing.
 */
#include "shell/graphics/loading_screen.h"

#include "shell/graphics/aim.h"
#include "shell/graphics/display_frame.h"
#include "shell/graphics/sprite.h"
#include "shell/title/title_config.h"

namespace {

int g_finished = 0;
bool g_display_up = false;
int g_image_entry = -1;
float g_progress = 0.0f;
float g_step = 0.0f;

constexpr int kBarWidth = 173;

SpriteRectTextured Region(int u, int v, int w, int h, int x, int y) {
  SpriteRectTextured p;
  SetStandardHeader(p, kPrimRectTextured);
  p.texture = g_image_entry;
  p.color = 0xffffffffu;
  p.x = x, p.y = y, p.width = w, p.height = h;
  SetRectUv(p.uv, u, v, w, h);
  return p;
}

}  // namespace

void SetLoadingProgressStep(float step) { g_step = step; }

void DrawLoadingScreen() {
  if (g_finished) return;
  if (!g_display_up) {
    if (kTitleConfig.reset_port_graphics != nullptr) kTitleConfig.reset_port_graphics(0);
    else InitDisplay();
    g_display_up = true;
    SingletonUse<CAimManager> aim;
    if (aim) aim->FixLoad(kLoadingImageEntry, "DATA/LOADING/LOADING.AIM");
    g_image_entry = kLoadingImageEntry;
  }
  BeginDisplayFrame();
  g_progress += g_step;
  // Written as a negated test so that a NaN also becomes 1. At 0.5 the filling is int(86.5) = 86
  // pixels wide.
  if (!(g_progress <= 1.0f)) g_progress = 1.0f;
  const int filled = int(g_progress * float(kBarWidth));
  {
    SingletonUse<CSpriteMng> sprites;
    PrimBlock block(sprites.get(), 3 * sizeof(SpriteRectTextured));
    block.Put(Region(0, 0, 167, 8, 288, 244));        // caption
    block.Put(Region(0, 10, kBarWidth, 2, 285, 256));  // bar background
    // Same place as the background and queued after it, so it is drawn on top. Its texture width
    // shrinks with it, so the image is uncovered from the left, not squeezed.
    block.Put(Region(0, 8, filled, 2, 285, 256));      // bar filling
    block.Commit(1);
    if (sprites) {
      sprites->DrawAllLayers();
      // The primitives are drawn by now; left in the buffer, they would be drawn again next frame
      // and use up its room.
      sprites->ClearPrimBuffer();
    }
  }
  EndDisplayFrame();
}

void EndLoadingScreen() {
  if (g_finished) return;
  SingletonUse<CAimManager> aim;
  g_image_entry = -1;
  g_finished = 1;
}

LoadingScreenState GetLoadingScreenState() {
  return LoadingScreenState{g_finished, g_display_up, g_image_entry, g_progress, g_step};
}

void ResetLoadingScreenForTests() {
  if (IsDisplaySetUp()) ShutdownDisplay();
  g_finished = 0;
  g_display_up = false;
  g_image_entry = -1;
  g_progress = 0.0f;
  g_step = 0.0f;
}
