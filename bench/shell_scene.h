// A shell screen's frame of 2D work (a full-screen BG, a window, a box, three
// lines of message text and a fade), the representative headless frame that
// the sprite and sound benchmarks time.
#pragma once

#include <memory>

class ShellScene {
 public:
  ShellScene();  // builds the screen; false ok() when its data could not be made
  ~ShellScene();
  bool ok() const;
  // Commits one frame's sprites to the sprite manager, then drops them.
  void Write();
  // Sets the graphics engine up for Draw.
  void BeginDrawing();
  // One frame written and drawn through the graphics engine.
  void Draw();

 private:
  struct State;
  std::unique_ptr<State> s_;
};
