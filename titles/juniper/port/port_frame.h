// The port frame's values that the translated program reads and writes:
// what the port keeps outside the Z80 image and the program hands over to it
// (the rows it wrote, the restart it asks for, the vibration it starts, the
// background's flash) or reads from it (the pads, the display layout).
#pragma once

#include <cstdint>

// The text-layer address of the row the program last wrote (the render
// takes it and clears it), and the restart the program asks for (255).
extern uint16_t juniper_written_row;
extern int32_t juniper_restart_request;

// The 24 vibration timers (frames): the hit timers of players 1 and 2, the
// shake timers, seven burst slots of player 1, seven of player 2, then the
// pulse, damage and bomb timers, each player 1 first. The next burst slot.
inline constexpr int kVibrationTimers = 24;
extern int32_t juniper_vibration_timers[kVibrationTimers];
extern int32_t juniper_burst_slot;

// The rapid-fire cooldown (frames).
extern int32_t juniper_rapid_fire_cooldown;

// The background's colour level (128 normal), the last palette-bank value
// seen at 0xC805 and the frames its flash has left.
extern int32_t juniper_background_level;
extern uint8_t juniper_last_palette_bank;
extern int32_t juniper_flash_frames;

// The display layout: 0 the scaled full view, 1 the normal view, 2 the
// rotated view.
extern uint16_t juniper_screen_mode;

// Each player's newly pressed pad buttons (bit 11 START).
extern uint16_t juniper_pad_pressed[2];
inline constexpr uint16_t kPadStart = 0x800;
