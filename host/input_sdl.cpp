/*
 * Translates SDL keyboard and gamepad events into the live pad state. HandleSdlEvent updates the
 * variable that belongs to the event's source, then Publish merges all of them into one PadState
 * and passes it to SetLive. The variables keep their values between events, since an event tells
 * of one change and not of the whole pad.
 */
#include "host/input_sdl.h"

#include "console/ctrl.h"
#include "host/input.h"

namespace host::input {
namespace {

// Kept apart from g_pad so that a release on one device does not drop a button still held on the
// other: with Z and gamepad A both down, letting go of A leaves cross held.
uint32_t g_keys = 0;      // buttons held on the keyboard
uint32_t g_pad = 0;       // buttons held on the gamepad
bool g_hold = false;      // the HOLD switch
int g_key_x = 0, g_key_y = 0;     // keyboard stick: -1, 0, 1 per axis
int g_axis_x = 0, g_axis_y = 0;   // gamepad stick: -32768..32767

// Scancodes name physical key positions, so the keys stay in place on other keyboard layouts. 0
// means no button, and HandleSdlEvent then tries the stick keys.
uint32_t KeyButton(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_UP: return PSP_CTRL_UP;
    case SDL_SCANCODE_DOWN: return PSP_CTRL_DOWN;
    case SDL_SCANCODE_LEFT: return PSP_CTRL_LEFT;
    case SDL_SCANCODE_RIGHT: return PSP_CTRL_RIGHT;
    case SDL_SCANCODE_Z: return PSP_CTRL_CROSS;
    case SDL_SCANCODE_X: return PSP_CTRL_CIRCLE;
    case SDL_SCANCODE_A: return PSP_CTRL_SQUARE;
    case SDL_SCANCODE_S: return PSP_CTRL_TRIANGLE;
    case SDL_SCANCODE_Q: return PSP_CTRL_LTRIGGER;
    case SDL_SCANCODE_W: return PSP_CTRL_RTRIGGER;
    case SDL_SCANCODE_RETURN: return PSP_CTRL_START;
    case SDL_SCANCODE_BACKSPACE: return PSP_CTRL_SELECT;
    default: return 0;
  }
}

// 0 for an unmapped button is harmless to the caller: setting or clearing no bits leaves g_pad as
// it was.
uint32_t PadButton(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PSP_CTRL_CROSS;
    case SDL_CONTROLLER_BUTTON_B: return PSP_CTRL_CIRCLE;
    case SDL_CONTROLLER_BUTTON_X: return PSP_CTRL_SQUARE;
    case SDL_CONTROLLER_BUTTON_Y: return PSP_CTRL_TRIANGLE;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PSP_CTRL_LTRIGGER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PSP_CTRL_RTRIGGER;
    case SDL_CONTROLLER_BUTTON_START: return PSP_CTRL_START;
    case SDL_CONTROLLER_BUTTON_BACK: return PSP_CTRL_SELECT;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PSP_CTRL_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PSP_CTRL_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PSP_CTRL_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PSP_CTRL_RIGHT;
    default: return 0;
  }
}

// Returns the direction and sets axis to 0 for x or 1 for y; for other keys it returns 0 and
// leaves axis alone. Up is -1, which Axis turns into 0, the low end of ly.
int KeyAxis(SDL_Scancode sc, int& axis) {
  switch (sc) {
    case SDL_SCANCODE_J: axis = 0; return -1;
    case SDL_SCANCODE_L: axis = 0; return 1;
    case SDL_SCANCODE_I: axis = 1; return -1;
    case SDL_SCANCODE_K: axis = 1; return 1;
    default: return 0;
  }
}

// One stick axis from the keyboard (wins when pressed) or the gamepad.
uint8_t Axis(int key, int pad) {
  if (key) return key < 0 ? 0 : 255;
  // Shifts the range to 0..65535 before scaling, so -32768 gives 0, -16384 gives 63 (rounded down)
  // and 32767 gives 255. The largest product, 65535 * 255, fits a 32-bit int.
  return uint8_t((pad + 32768) * 255 / 65535);
}

void Publish() {
  PadState s;
  s.buttons = g_keys | g_pad | (g_hold ? uint32_t(PSP_CTRL_HOLD) : 0u);
  s.lx = Axis(g_key_x, g_axis_x);
  s.ly = Axis(g_key_y, g_axis_y);
  SetLive(s);
}

}  // namespace

bool HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      SDL_Scancode sc = e.key.keysym.scancode;
      if (sc == SDL_SCANCODE_H) {
        // Key repeats are skipped, or holding H down would keep flipping the switch.
        if (down && !e.key.repeat) g_hold = !g_hold;
      } else if (uint32_t b = KeyButton(sc)) {
        g_keys = down ? g_keys | b : g_keys & ~b;
      } else {
        int axis = 0;
        int dir = KeyAxis(sc, axis);
        if (!dir) return false;
        int& v = axis ? g_key_y : g_key_x;
        if (down) {
          v = dir;
        } else if (v == dir) {
          v = 0;
        }
      }
      Publish();
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends controller button and axis events only for opened controllers. For this event,
      // which is a device index, as the open call expects. Nothing held has changed, so there is
      // no Publish.
      SDL_GameControllerOpen(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      uint32_t b = PadButton(e.cbutton.button);
      g_pad = e.type == SDL_CONTROLLERBUTTONDOWN ? g_pad | b : g_pad & ~b;
      Publish();
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) g_axis_x = e.caxis.value;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) g_axis_y = e.caxis.value;
      else return false;
      Publish();
      return true;
    default:
      return false;
  }
}

}  // namespace host::input
