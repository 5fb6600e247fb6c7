/*
 * Turns raw pad buffers into active-low port bytes in two steps. At a frame's end
 * hazel_input_update reads the pads into each player's held and pressed words; during the next
 * frame update hazel_input_ports_update maps those words, with the shell's stick and rapid fire,
 * to the ports. Pressed bits are the difference from the last held word, so a pad must be read
 * just once a frame.
 */
#include "titles/hazel/render/input.h"

#include "shell/input/pad.h"
#include "shell/menus/ingame_menu.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/work_memory.h"

PadBuffer hazel_pad_buffers[2];

namespace {

constexpr uint16_t kUp = 0x1000, kRight = 0x2000, kDown = 0x4000, kLeft = 0x8000, kStart = 0x0800;
constexpr uint16_t kDirections = kUp | kRight | kDown | kLeft;
// The assignable buttons in map order: circle, cross, square, triangle,
// R1, R2, L1, L2.
constexpr uint16_t kMapButtons[8] = {0x0020, 0x0040, 0x0080, 0x0010, 0x0008, 0x0002, 0x0004, 0x0001};
// The stick directions as the shell gives them, in the order they are
// looked at, and what each does (0 fire, 1 bomb): all fire in this build.
constexpr int32_t kStickBits[4] = {4, 2, 1, 8};
constexpr int32_t kStickAssignment[4] = {0, 0, 0, 0};
constexpr int16_t kRapidPeriod = 10;

// With the held words emptied, a button still down at the next read counts as newly pressed.
void ClearWords(HazelPlayerInput& w) {
  w.plain_held = w.plain_pressed = w.stick_held = w.stick_pressed = 0;
}

// 0 no pad, 4 a multi-port adapter, 1 a pad.
int16_t PadStatus(const PadBuffer& b) {
  if (b.status != 0) return 0;
  if (b.type >= 0x80 && b.type <= 0x8F) return 4;
  return 1;
}

}  // namespace

uint16_t hazel_direction_filter(uint16_t word) {
  const int32_t index = ((word & kUp) != 0 ? 1 : 0) | ((word & kRight) != 0 ? 2 : 0) | ((word & kDown) != 0 ? 4 : 0) |
                        ((word & kLeft) != 0 ? 8 : 0);
  // The numbers add up 1, right 2, down 4 and left 8. Up with right is 3 and stays; up with down
  // is 5, so all four direction bits go while the other buttons remain.
  switch (index) {
    case 0: case 1: case 2: case 3: case 4: case 6: case 8: case 9: case 12: return word;
    default: return uint16_t(word & ~kDirections);
  }
}

void hazel_pad_read(const PadBuffer& pad, HazelPlayerInput& w) {
  // The port layer keeps the word high byte first, active low.
  const uint16_t word = uint16_t(~(pad.buttons_high << 8 | pad.buttons_low));
  if ((pad.type >> 4) == 5) {
    ClearWords(w);
    w.unusable = 1;
    return;
  }
  uint16_t stick = word;
  if (pad.type >= 0x70) {
    const uint8_t x = pad.analog[2], y = pad.analog[3];
    // 64 and 192 themselves still count as centred. The stick is added to the pad's own
    // directions, so pad left with stick right cancels out in the filter below.
    if (x < 64) stick |= kLeft;
    if (x > 192) stick |= kRight;
    if (y < 64) stick |= kUp;
    if (y > 192) stick |= kDown;
  }
  const uint16_t plain = hazel_direction_filter(word);
  stick = hazel_direction_filter(stick);
  // The edges must be taken before the held words are overwritten, and from filtered words, so
  // that a rejected direction gives no press.
  w.plain_pressed = uint16_t(plain & ~w.plain_held);
  w.stick_pressed = uint16_t(stick & ~w.stick_held);
  w.previous_plain = w.plain_held;
  w.previous_stick = w.stick_held;
  w.plain_held = plain;
  w.stick_held = stick;
}

uint8_t hazel_input_map(uint16_t held, uint16_t pressed, const uint16_t* map, int16_t* rapid, int32_t player) {
  uint16_t functions[5] = {};
  // Sorts the buttons by function; the cap at 4 keeps an odd map value inside the array. Buttons
  // with functions 2 to 4 have no effect on the port byte.
  for (int j = 0; j < 8; ++j) functions[map[j] <= 4 ? map[j] : 4] |= kMapButtons[j];
  // Fire follows the press, so one push gives one frame of fire unless rapid fire repeats it; bomb
  // follows the held state.
  bool fire = (pressed & functions[0]) != 0;
  bool bomb = (held & functions[1]) != 0;
  bool held_fire = (held & functions[0]) != 0;
  const int32_t edges = GetStickDirectionEdges(player), directions = GetStickDirections(player);
  for (int k = 0; k < 4; ++k) {
    const int32_t bit = kStickBits[k];
    if (kStickAssignment[k] == 0) {
      fire = fire || (edges & bit) != 0;
      held_fire = held_fire || (directions & bit) != 0;
    } else if (kStickAssignment[k] == 1) {
      bomb = bomb || (directions & bit) != 0;
    }
  }
  if (hazel_front.rapid_reset != 0) {
    // A button still held when the reset ends first pulses 21 frames later, as the count runs from
    // 20 to below 0. Letting go sets it to 0, so the next hold pulses at once.
    rapid[0] = 20;
    rapid[1] = kRapidPeriod;
  } else if (held_fire && GetPlayerRapidFire(player) != 0) {
    // A held fire button pulses in its first frame, then every 11th.
    if (--rapid[0] < 0) {
      fire = true;
      rapid[0] = kRapidPeriod;
    }
  } else {
    rapid[0] = 0;
  }
  const uint8_t bits = uint8_t(((held & kRight) != 0 ? 0x01 : 0) | ((held & kLeft) != 0 ? 0x02 : 0) |
                               ((held & kDown) != 0 ? 0x04 : 0) | ((held & kUp) != 0 ? 0x08 : 0) |
                               (fire ? 0x10 : 0) | (bomb ? 0x20 : 0));
  // Active low: right with fire is 0x11 and goes out as 0xEE; nothing held is 0xFF.
  return uint8_t(~bits);
}

void hazel_input_ports_update() {
  HazelPlayerInput* p = hazel_input.players;
  // With the controls off, ports 1 and 2 read as idle and the countdown stands still, but START
  // still reaches port 0.
  if (hazel_front.control_input != 0) {
    hazel_work.Write8(hazel_addr::kPort1, hazel_input_map(p[0].stick_held, p[0].stick_pressed,
                                                           hazel_live_options.buttons[0], p[0].rapid, 0));
    hazel_work.Write8(hazel_addr::kPort2, hazel_input_map(p[1].stick_held, p[1].stick_pressed,
                                                           hazel_live_options.buttons[1], p[1].rapid, 1));
    if (hazel_front.control_countdown != 0) --hazel_front.control_countdown;
  } else {
    hazel_work.Write8(hazel_addr::kPort1, 0xFF);
    hazel_work.Write8(hazel_addr::kPort2, 0xFF);
  }
  const uint8_t start = uint8_t(((p[0].plain_held & kStart) != 0 ? 1 : 0) | ((p[1].plain_held & kStart) != 0 ? 2 : 0));
  hazel_work.Write8(hazel_addr::kPort0, uint8_t(~start));
  hazel_dip_update(hazel_front.dip_flag);
}

void hazel_input_update() {
  hazel_music_track_end_poll();
  HazelInputState& in = hazel_input;
  // The port layer's buffers hold one pad each: an adapter's first pad is
  // the buffer itself.
  for (int port = 0; port < 2; ++port) in.pad_status[port] = PadStatus(hazel_pad_buffers[port]);
  const bool first = in.pad_status[0] != 0, second = in.pad_status[1] != 0;
  in.assignment = int16_t((first ? 1 : 0) | (second ? 2 : 0));
  HazelPlayerInput* p = in.players;
  p[0].present = first ? 1 : 0;
  p[1].present = second ? 1 : 0;
  switch (in.assignment) {
    case 1:
      hazel_pad_read(hazel_pad_buffers[0], p[0]);
      ClearWords(p[1]);
      break;
    case 2:
      hazel_pad_read(hazel_pad_buffers[1], p[1]);
      ClearWords(p[0]);
      // A lone second pad keeps empty words while the controls are off, its START included.
      if (hazel_front.control_input == 0) ClearWords(p[1]);
      break;
    case 3:
      hazel_pad_read(hazel_pad_buffers[0], p[0]);
      hazel_pad_read(hazel_pad_buffers[1], p[1]);
      break;
    default:
      ClearWords(p[0]);
      ClearWords(p[1]);
      break;
  }
  // The reset requests: the shell's or the program's own raise player 1's
  // edge, the program's alone player 2's.
  const bool shell = GetResetRequest() != 0;
  // Both requests are read before they are cleared, so each is taken once.
  const bool own = hazel_front.program_reset_request != 0;
  ClearResetRequest();
  hazel_front.program_reset_request = 0;
  const bool now[2] = {shell || own, own};
  for (int k = 0; k < 2; ++k) {
    // An edge needs a frame without a request before it: requests in two frames running raise only
    // one.
    hazel_front.reset_edges[k] = int16_t(now[k] && hazel_front.reset_previous[k] == 0 ? 1 : 0);
    hazel_front.reset_previous[k] = int16_t(now[k] ? 1 : 0);
  }
  if (shell || own) hazel_input.vibration_seen = 1;
}
