/*
 * Turns raw pad bytes into the control bytes the game reads, in which a cleared bit means held.
 * larch_pad_setup hands over the two receive buffers once. After that larch_pads_step decodes them
 * into per-player records, and larch_inputs_from_pads, which has to run after it, merges those
 * records with the key settings, the stick and rapid fire into larch_work.
 */
#include "titles/larch/port/input.h"

#include <cstring>

#include "shell/input/pad.h"
#include "shell/title/title_settings.h"
#include "titles/larch/core/work.h"
#include "titles/larch/port/port_state.h"

LarchPadBuffer larch_pad_buffers[2];
LarchSlotRecord larch_slots[2][4];
uint8_t larch_multi_tap[2];
LarchPadRecord larch_pad_records[2];
int8_t larch_stick_codes[2][4];
uint8_t larch_rapid_phase[2];

namespace {

// Paired by position with kGameBits: console bit 0x1000 becomes game bit 0x400. Reordering one
// array alone would remap the buttons.
constexpr uint16_t kConsoleBits[14] = {0x1000, 0x4000, 0x8000, 0x2000, 0x20, 0x40, 0x80,
                                       0x10,   0x4,    0x1,    0x8,    0x2,  0x800, 0x100};
constexpr uint16_t kGameBits[14] = {0x400, 0x800, 0x100, 0x200, 0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x1000, 0x2000};
constexpr uint32_t kStickDirections[4] = {4, 2, 1, 8};
constexpr uint8_t kNameEntry = 82;

// A key code as its control bits; a code outside 0-7 (the settings image
// comes from save data) reads as 0.
uint8_t Controls(int8_t code) { return code >= 0 && code < 8 ? kLarchKeyControls[code] : 0; }

struct Added {
  uint8_t result;
  int32_t singles, pairs;
  // Flips the code's bits in a byte whose idle bits are 1, so 0xFF with control 0x40 gives 0xBF,
  // and a second code with the same bit flips it back. A phase of 0 flips nothing, yet the code is
  // still counted, so the pair test gives the same answer in both phases.
  void Add(int8_t code, uint8_t phase) {
    result = uint8_t(result ^ (Controls(code) & phase));
    if (code >= 4 && code < 8) {
      ++pairs;
    } else {
      ++singles;
    }
  }
};

}  // namespace

uint16_t larch_game_layout(uint16_t console) {
  uint16_t game = 0;
  for (int32_t k = 0; k < 14; ++k) {
    if (console & kConsoleBits[k]) game = uint16_t(game | kGameBits[k]);
  }
  return game;
}

void larch_pad_setup() { pad_init(&larch_pad_buffers[0].head, &larch_pad_buffers[1].head); }

void larch_pads_step() {
  for (int32_t port = 0; port < 2; ++port) {
    const LarchPadBuffer& b = larch_pad_buffers[port];
    const uint8_t type = b.Byte(1);
    larch_multi_tap[port] = (type & 0xF0) == 0x80 ? 1 : 0;
    for (int32_t slot = 0; slot < 4; ++slot) {
      LarchSlotRecord& s = larch_slots[port][slot];
      s.previous = s.buttons;
      // Pads send 0 for a held button. Starting from all ones makes a slot with no data read as
      // nothing held once inverted.
      uint16_t raw = 0xFFFF;
      if (larch_multi_tap[port] != 0) {
        // Behind a multi tap each slot takes 8 bytes, so slot 2's buttons are bytes 20 and 21.
        raw = uint16_t(b.Byte(4 + 8 * slot) << 8 | b.Byte(5 + 8 * slot));
      } else if (slot == 0) {
        raw = uint16_t(b.Byte(2) << 8 | b.Byte(3));
      }
      s.buttons = uint16_t(~raw);
    }
  }
  for (int32_t player = 0; player < 2; ++player) {
    LarchPadRecord& r = larch_pad_records[player];
    uint8_t source = 0;
    if (player == 1) {
      if (larch_flags.game_running != 0) {
        // Player 2 keeps the same pad while a game runs; it is chosen anew only outside one.
        source = r.source;
      } else {
        source = larch_multi_tap[0] != 0 ? 1 : 16;
      }
    }
    const uint16_t was = r.buttons;
    // The source holds the port in its high nibble and the slot in its low bits: 16 is port 1 slot
    // 0, and 1 is port 0 slot 1, behind a multi tap.
    r.buttons = larch_game_layout(larch_slots[(source >> 4) & 1][source & 3].buttons);
    r.previous = was;
    r.pressed = uint16_t(r.buttons & ~was);
    // With both 0x1000 and 0x2000 held, neither counts as newly pressed.
    if ((r.buttons & 0x3000) == 0x3000) r.pressed = uint16_t(r.pressed & ~0x3000);
    r.source = source;
  }
}

void larch_inputs_from_pads() {
  LarchWork& w = larch_work;
  LarchPort& p = larch_port;
  uint8_t start = 0xFF;
  if (larch_pad_records[0].buttons & 0x1000) start = uint8_t(start & ~1);
  if (larch_pad_records[1].buttons & 0x1000) start = uint8_t(start & ~2);
  w.start_buttons = start;
  for (int32_t i = 0; i < 2; ++i) {
    int16_t& timer = p.port_timers[2 + i];
    if (timer > 0) {
      larch_rapid_phase[i] = 255;
    } else {
      // With rapid fire on, the phase is 0 just for the pass that finds the timer run out, which
      // lets go of held fire for that pass; the timer then starts again at 3. Name entry turns
      // this off.
      larch_rapid_phase[i] = GetPlayerRapidFire(i) != 0 && w.name_entry != kNameEntry ? 0 : 255;
      timer = 3;
    }
  }
  for (int32_t i = 0; i < 2; ++i) {
    const int8_t* keys = w.name_entry == kNameEntry
                             ? kLarchNameEntryKeys
                             : reinterpret_cast<const int8_t*>(larch_settings + (i == 0 ? larchset::kKeysP1 : larchset::kKeysP2));
    const uint16_t held = larch_pad_records[i].buttons;
    // Directions are cleared straight into the base and don't depend on the phase: held 0x500
    // gives 0xF5.
    uint8_t base = 0xFF;
    if (held & 0x100) base = uint8_t(base & ~2);
    if (held & 0x200) base = uint8_t(base & ~1);
    if (held & 0x400) base = uint8_t(base & ~8);
    if (held & 0x800) base = uint8_t(base & ~4);
    const uint8_t phase = larch_rapid_phase[i];
    Added a{base, 0, 0};
    for (int32_t k = 0; k < 8; ++k) {
      if (held & kLarchKeyBits[k]) a.Add(keys[k], phase);
    }
    const uint32_t stick = uint32_t(GetStickDirections(i));
    for (int32_t k = 0; k < 4; ++k) {
      if (stick & kStickDirections[k]) a.Add(larch_stick_codes[i][k], phase);
    }
    if (i == 0) {
      // Player 1 alone: two pair codes, or a pair with a single, cancel the fire.
      w.controls_p1 = (a.pairs >= 2 || (a.pairs >= 1 && a.singles >= 1)) ? base : a.result;
    } else {
      w.controls_p2 = a.result;
    }
  }
}

void ResetLarchInputForTests() {
  std::memset(larch_pad_buffers, 0, sizeof larch_pad_buffers);
  std::memset(larch_slots, 0, sizeof larch_slots);
  std::memset(larch_multi_tap, 0, sizeof larch_multi_tap);
  std::memset(larch_pad_records, 0, sizeof larch_pad_records);
  std::memset(larch_stick_codes, 0, sizeof larch_stick_codes);
  std::memset(larch_rapid_phase, 0, sizeof larch_rapid_phase);
}
