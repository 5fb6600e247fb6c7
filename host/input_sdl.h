// The window's keyboard and gamepad as the pad. The window hands every SDL
// event of its loop here; key and gamepad events update the live pad
// (host/input.h), which the next vertical blank samples.
//
//   pad            keyboard               gamepad
//   d-pad          arrow keys             d-pad
//   analog stick   I J K L                left stick
//   cross circle   Z X                    A B
//   square tri.    A S                    X Y
//   L R            Q W                    shoulders
//   START SELECT   Enter, Backspace       Start, Back
//   HOLD switch    H (each press turns it)
//
// Gamepads are opened as they are attached (the window initialises SDL's
// game-controller subsystem).
#pragma once

#include <SDL.h>

namespace host::input {

// True when the event was one of the pad's.
bool HandleSdlEvent(const SDL_Event& event);

}  // namespace host::input
