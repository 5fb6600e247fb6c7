// LARCH's input glue: the two console pad buffers the shell's pad step fills,
// the slot records and the two game pad records built from them once a
// frame, and the game's input bytes (start buttons and both players'
// controls) built from those through the key configuration, the stick codes
// and rapid fire.
#pragma once

#include <cstdint>

#include "portlayer/pad.h"

// A console pad buffer: status, type (0x80-0x8F a multi-tap), the buttons
// word high byte first (active low), the stick bytes; with a multi-tap, slot
// s's buttons at bytes 4 + 8s and 5 + 8s.
inline constexpr int32_t kLarchPadBytes = 34;
struct LarchPadBuffer {
  PadBuffer head;
  uint8_t more[kLarchPadBytes - sizeof(PadBuffer)];
  uint8_t Byte(int32_t i) const {
    return i < int32_t(sizeof head) ? reinterpret_cast<const uint8_t*>(&head)[i] : more[i - int32_t(sizeof head)];
  }
};
static_assert(sizeof(LarchPadBuffer) == kLarchPadBytes);
extern LarchPadBuffer larch_pad_buffers[2];

// 2 ports x 4 slots of console-layout buttons (active high).
struct LarchSlotRecord {
  uint16_t buttons, previous;
};
extern LarchSlotRecord larch_slots[2][4];
extern uint8_t larch_multi_tap[2];

// The game layout: up 0x400, down 0x800, left 0x100, right 0x200, circle 1,
// cross 2, square 4, triangle 8, L1 0x10, L2 0x20, R1 0x40, R2 0x80, start
// 0x1000, select 0x2000 (active high).
struct LarchPadRecord {
  uint16_t buttons, previous, pressed;
  uint8_t source;  // port x 16 + slot
};
extern LarchPadRecord larch_pad_records[2];

// The configurable buttons' game bits in key order (circle, cross, square,
// triangle, R1, R2, L1, L2), and the control bits of key codes 0-7.
inline constexpr uint16_t kLarchKeyBits[8] = {0x1, 0x2, 0x4, 0x8, 0x40, 0x80, 0x10, 0x20};
inline constexpr uint8_t kLarchKeyControls[8] = {0x00, 0x10, 0x20, 0x40, 0x30, 0x50, 0x60, 0x0C};
// The key configuration of the ranking name entry, both players.
inline constexpr int8_t kLarchNameEntryKeys[8] = {3, 2, 1, 5, 6, 0, 4, 0};

// Each player's four stick codes (directions 4, 2, 1, 8 of the stick), set
// by the settings adapter's ApplyPlayerButtons; 0 until then.
extern int8_t larch_stick_codes[2][4];
// The rapid-fire phases (255 or 0).
extern uint8_t larch_rapid_phase[2];

// The console buttons of a word in the game layout.
uint16_t larch_game_layout(uint16_t console);

void larch_pad_setup();
// Per frame (the render's end): slot records, then the game pad records.
void larch_pads_step();
// Per frame (the tick): start_buttons, controls_p1, controls_p2.
void larch_inputs_from_pads();

void ResetLarchInputForTests();
