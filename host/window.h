// The window of a run that is not headless: shows the displayed frame at
// each vertical blank, scaled to the window (resizable, the picture kept at
// its shape), and runs the window's event loop.
//
// Input: at each vertical blank, before the frame is shown, every pending
// SDL event goes to the event handler: host::input::HandleSdlEvent (the
// pad's keyboard and gamepad, host/input_sdl.h) unless another is set.
// The window opens SDL's game-controller subsystem, so gamepads come and go
// as events too. Closing the window notifies the module's exit callback (the
// console's quit from its HOME menu); when none is registered, or on a
// second close, the run ends.
#pragma once

#include <cstdint>

union SDL_Event;

namespace host {

class Window {
 public:
  using EventHandler = bool (*)(const SDL_Event& event);

  // False (with a note on stderr) when no window can be made; the run then
  // goes on headless.
  bool Open(const char* title);
  void Close();
  ~Window() { Close(); }
  bool IsOpen() const { return window_ != nullptr; }
  // False when the video driver SDL fell back to shows nothing (its
  // "offscreen" and "dummy" drivers): a run then counts as headless.
  bool ShowsPicture() const;

  void SetEventHandler(EventHandler handler) { handler_ = handler; }

  // At each vertical blank: first the event loop (before the pad takes its
  // sample), then the picture (480 x 272, bytes R, G, B, A).
  void PumpEvents();
  void Present(const uint32_t* rgba);

 private:
  void* window_ = nullptr;
  void* renderer_ = nullptr;
  void* texture_ = nullptr;
  EventHandler handler_ = nullptr;
  int close_requests_ = 0;
};

}  // namespace host
