/*
 * Shows the console's picture in an SDL window and turns the window's events into input or a
 * request to end the run. Open makes the window, renderer and texture and stores them only when
 * all three exist, so a non-null window_ tells the other methods that everything is there. From
 * then on the runner calls PumpEvents and Present at each vertical blank. Without SDL2 Open fails
 * and the other methods do nothing, which leaves the run headless.
 */
#include "host/window.h"

#include <cstdio>
#include <cstring>

#include "platform/display_host.h"
#include "platform/kern.h"

#if defined(AC_HAVE_SDL2)
#include <SDL.h>

#include "host/input_sdl.h"
#endif

namespace host {

#if defined(AC_HAVE_SDL2)

bool Window::Open(const char* title) {
  // Ctrl-C and SIGTERM are the runner's: they end the run as a frame limit does.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL counts the users of each subsystem, so every failure below and Close give back the same
  // two flags.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "note: no window (%s); running headless\n", SDL_GetError());
    return false;
  }
  const int w = pf::display::kWidth, h = pf::display::kHeight;
  SDL_Window* win = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w * 2, h * 2,
                                     SDL_WINDOW_RESIZABLE);
  if (!win) {
    std::fprintf(stderr, "note: no window (%s); running headless\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    return false;
  }
  // Without an accelerated renderer the software one is tried.
  SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
  if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* tex =
      ren ? SDL_CreateTexture(ren, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h) : nullptr;
  // This covers a missing renderer too, since the texture is then null without being tried. What
  // was made is undone in reverse order.
  if (!tex) {
    std::fprintf(stderr, "note: no window (%s); running headless\n", SDL_GetError());
    if (ren) SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    return false;
  }
  // Scaled to the window, the picture keeps its shape (bars fill the rest).
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_RenderSetLogicalSize(ren, w, h);
  window_ = win;
  renderer_ = ren;
  texture_ = tex;
  // A handler set before Open is kept.
  if (!handler_) handler_ = &input::HandleSdlEvent;
  // A window opened again starts with its first close still to come.
  close_requests_ = 0;
  return true;
}

bool Window::ShowsPicture() const {
  if (!window_) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // Open succeeds with these two drivers although nobody can see the picture. The runner then
  // closes the window and goes on headless.
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void Window::Close() {
  if (!window_) return;
  // The texture goes first, because destroying a renderer frees its textures as well.
  SDL_DestroyTexture(static_cast<SDL_Texture*>(texture_));
  SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
  SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  // Cleared pointers make a second Close, or a late Present, do nothing.
  window_ = renderer_ = texture_ = nullptr;
}

void Window::PumpEvents() {
  if (!window_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    const bool close = e.type == SDL_QUIT ||
                       (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
    if (close) {
      // The module hears of it as the console's quit; a module that has no
      // exit callback, or does not end on it, ends at the next close.
      if (close_requests_++ > 0 || !pf::kern::NotifyExitCallback()) pf::kern::StopRun(0);
      // Close events are not passed to handler_.
      continue;
    }
    if (handler_) handler_(e);
  }
}

void Window::Present(const uint32_t* rgba) {
  if (!window_) return;
  SDL_Renderer* ren = static_cast<SDL_Renderer*>(renderer_);
  SDL_Texture* tex = static_cast<SDL_Texture*>(texture_);
  // The pitch is a row's length in bytes, at four bytes a pixel.
  SDL_UpdateTexture(tex, nullptr, rgba, pf::display::kWidth * 4);
  SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
  // The copy covers only the picture's area, so clearing to black is what paints the bars.
  SDL_RenderClear(ren);
  SDL_RenderCopy(ren, tex, nullptr, nullptr);
  SDL_RenderPresent(ren);
}

#else  // no SDL2: every run is headless

// The false result is what sends RunnerMain down its headless path.
bool Window::Open(const char*) {
  std::fprintf(stderr, "note: built without SDL2; running headless\n");
  return false;
}
bool Window::ShowsPicture() const { return false; }
void Window::Close() {}
void Window::PumpEvents() {}
void Window::Present(const uint32_t*) {}

#endif

}  // namespace host
