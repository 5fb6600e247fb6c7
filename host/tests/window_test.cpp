// The window: closing it reaches the module's exit callback, or ends the run.
// SDL's dummy video driver stands in for a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "console/display.h"
#include "console/kernel.h"
#include "host/window.h"
#include "platform/kern.h"

namespace {

// The module entry, the exit callback and the vblank hook are plain functions and share their
// state through these globals. RunWith sets the inputs before each run.
host::Window* g_win = nullptr;
bool g_register = false;
int g_exit_calls = 0;
uint64_t g_close_at[2] = {0, 0};
uint64_t g_stop_at = 0;
uint64_t g_ended_at = 0;

// It counts the call and does not end the run, so the module goes on after a close.
int ExitCallback(int, int, void*) {
  ++g_exit_calls;
  return 0;
}

// Main never returns, so a run ends only through StopRun. The CB form of the wait lets the exit
// callback be delivered to this thread.
int Main(SceSize, void*) {
  if (g_register) {
    SceUID cb = sceKernelCreateCallback("exit_cb", ExitCallback, nullptr);
    sceKernelRegisterExitCallback(cb);
  }
  for (;;) sceDisplayWaitVblankStartCB();
}

void OnVblank(uint64_t n, void*) {
  // Written at each vertical blank, so after the run it holds the last one reached.
  g_ended_at = n;
  for (uint64_t at : g_close_at) {
    if (at == n) {
      SDL_Event e{};
      e.type = SDL_QUIT;
      // The event is queued before PumpEvents below, so a close set for vblank 3 is handled at
      // vblank 3.
      SDL_PushEvent(&e);
    }
  }
  g_win->PumpEvents();
  if (n == g_stop_at) pf::kern::StopRun(0);
}

int RunWith(bool register_callback, uint64_t close1, uint64_t close2) {
  // SDL reads the variable when its video starts, so it must be set before Open.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  host::Window win;
  if (!win.Open("window_test")) return -1;
  g_win = &win;
  g_register = register_callback;
  g_exit_calls = 0;
  g_close_at[0] = close1;
  g_close_at[1] = close2;
  // This limit ends a run that no close has ended; without it the first test would loop for ever.
  g_stop_at = 20;
  pf::kern::RunConfig config;
  config.hooks.on_vblank = OnVblank;
  const int status = pf::kern::Run(config, Main, nullptr, 0);
  win.Close();
  return status;
}

TEST(Window, CloseNotifiesTheExitCallback) {
  const int status = RunWith(true, 3, 0);
  if (status == -1) GTEST_SKIP() << "no SDL video";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(g_exit_calls, 1);
  EXPECT_EQ(g_ended_at, 20u);  // the module decides when to end
}

TEST(Window, CloseWithoutExitCallbackEndsTheRun) {
  const int status = RunWith(false, 3, 0);
  if (status == -1) GTEST_SKIP() << "no SDL video";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(g_ended_at, 3u);
}

TEST(Window, SecondCloseEndsTheRun) {
  // The close at 3 goes to the callback. The one at 6 finds a request already counted and stops
  // the run without calling it again.
  const int status = RunWith(true, 3, 6);
  if (status == -1) GTEST_SKIP() << "no SDL video";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(g_exit_calls, 1);
  EXPECT_EQ(g_ended_at, 6u);
}

}  // namespace
