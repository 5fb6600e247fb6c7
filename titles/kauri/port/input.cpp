/*
 * Builds the arcade's input bytes from the pad records and, through the frame call, drives
 * rendering, sound and the frame routine. Held buttons and stick directions pass through
 * per-player action tables, and a cleared port bit means pressed. The pad records must already
 * hold the reading for the frame, as this code only looks at them. The port bytes are refreshed
 * even while the frame interrupt is disabled; the steps after them are then left out.
 */
#include "titles/kauri/port/input.h"

#include <cstring>

#include "shell/input/pad.h"
#include "shell/title/title_settings.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/port/pads.h"
#include "titles/kauri/port/render.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/port/sound.h"

uint8_t kauri_stick_actions[8];
uint8_t kauri_fire_counters[2][12];

namespace {

using namespace kram;

// The button byte's order, bit 0 first: circle, cross, square, triangle,
// R1, R2, L1, L2.
constexpr uint16_t kButtonBits[8] = {0x0020, 0x0040, 0x0080, 0x0010, 0x0008, 0x0002, 0x0004, 0x0001};
// The stick directions in the order of the actions.
constexpr int32_t kStickBits[4] = {4, 2, 1, 8};
constexpr int32_t kRapidRate = 12;

uint8_t ButtonByte(uint16_t held) {
  uint8_t b = 0;
  for (int32_t j = 0; j < 8; ++j) {
    if (held & kButtonBits[j]) b = uint8_t(b | 1 << j);
  }
  return b;
}

// A fire input held this frame.
void Fire(uint8_t& port, uint8_t& counter, int32_t player) {
  const int32_t rate = GetPlayerRapidFire(player) != 0 ? kRapidRate : 0;
  kauri_setting(kSetRapidRate) = uint8_t(rate);
  // Pulsing applies in sub-mode 4 alone; elsewhere a held fire input keeps the bit low.
  if (rate != 0 && arcade_byte(kSubMode) == 4) {
    if (counter == 0) {
      port = uint8_t(port & ~0x10);
      // 60 / 12 gives 5: this input pulls the bit low on this call, leaves it alone for the next
      // five while the counter runs down, and pulls it low again on the sixth.
      counter = uint8_t(60 / rate);
    } else {
      --counter;
    }
  } else {
    port = uint8_t(port & ~0x10);
  }
}

// Releasing a fire input zeroes its counter, so the next press fires at once instead of waiting
// out an old pulse.
void Input(uint8_t& port, bool held, int32_t action, uint8_t& counter, int32_t player) {
  if (held && action == 1) {
    Fire(port, counter, player);
  } else if (held && action == 2) {
    port = uint8_t(port & ~0x20);
  } else if (!held && action == 1) {
    counter = 0;
  }
}

uint8_t PlayerPort(int32_t player, uint16_t held) {
  // Bits are only cleared from here on, so several inputs carrying one action combine without
  // undoing each other.
  uint8_t port = 0xFF;
  if (held & 0x2000) port &= uint8_t(~0x01);
  if (held & 0x8000) port &= uint8_t(~0x02);
  if (held & 0x4000) port &= uint8_t(~0x04);
  if (held & 0x1000) port &= uint8_t(~0x08);
  const uint8_t buttons = ButtonByte(held);
  const int32_t sticks = GetStickDirections(player);
  uint8_t* counters = kauri_fire_counters[player];
  for (int32_t i = 0; i < 4; ++i) {
    Input(port, (sticks & kStickBits[i]) != 0, kauri_stick_actions[4 * player + i], counters[8 + i], player);
  }
  const int32_t keys = player == 0 ? kSetKeys1 : kSetKeys2;
  for (int32_t j = 0; j < 8; ++j) {
    Input(port, (buttons >> j & 1) != 0, kauri_setting(keys + j), counters[j], player);
  }
  return port;
}

}  // namespace

void kauri_read_pads() {
  // Player 2 moves to the first port's second slot when an adapter is there, else to the second
  // port; this must be settled before held2 is read below.
  if (kauri_p2_pad_locked == 0) kauri_pad_ids[1] = kauri_pads.adapters[0] != 0 ? 0x01 : 0x10;
  const uint16_t held1 = pad_record(kauri_pad_ids[0]).current, held2 = pad_record(kauri_pad_ids[1]).current;
  uint8_t system = 0xFF;
  if (held1 & 0x0800) system &= uint8_t(~0x01);
  if (held2 & 0x0800) system &= uint8_t(~0x02);
  arcade_byte(kPortSystem) = system;
  arcade_byte(kPortPlayer1) = PlayerPort(0, held1);
  arcade_byte(kPortPlayer2) = PlayerPort(1, held2);
  kauri_contact_enabled = 1;
}

void kauri_mirror_outputs() {
  arcade_byte(kSoundLatch) = arcade_byte(kLastSound);
  arcade_byte(kScroll1High) = arcade_byte(kScrollHigh) & 1;
  arcade_byte(kScroll1Low) = arcade_byte(kScrollLow);
  arcade_byte(kControl) = arcade_byte(kOutputControl);
  arcade_byte(kControlCopy) = arcade_byte(kOutputControl);
}

void kauri_frame_input() {
  kauri_read_pads();
  if (kauri_irq_disabled != 0) return;
  // A waiting routine keeps its current object across the frame routine.
  const uint32_t cur = kauri_cur, spr = kauri_spr;
  kauri_mirror_outputs();
  kauri_frame_render();
  run_sound_commands();
  kauri_frame_irq();
  kauri_cur = cur, kauri_spr = spr;
}

void kauri_read_switches() {
  auto reversed = [](uint8_t v) {
    // A switch byte of 0x01 inverts to 0xFE and reverses to 0x7F.
    uint8_t r = 0;
    for (int32_t b = 0; b < 8; ++b) r = uint8_t(r | ((v >> b) & 1) << (7 - b));
    return r;
  };
  arcade_byte(kSwitchesAIn) = reversed(uint8_t(~arcade_byte(kSwitchesA)));
  arcade_byte(kSwitchesBIn) = reversed(uint8_t(~arcade_byte(kSwitchesB)));
}

void ResetKauriInputForTests() {
  std::memset(kauri_stick_actions, 0, sizeof kauri_stick_actions);
  std::memset(kauri_fire_counters, 0, sizeof kauri_fire_counters);
}
