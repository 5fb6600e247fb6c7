// The arcade machine's inputs as ILEX's port builds them in the work-RAM
// image: the two emulated setting switches (active-low in the image,
// decoded into the game's settings) and the merged input bytes of both
// players from the pass's input word.
#pragma once

#include <cstdint>

// dip_a = NOT switch_setting_a, dip_b = NOT switch_setting_b.
void ilex_write_switch_bytes();
// From dip_a: 0x00DA = bit 7, the test switch = bit 6, demo sound = bit 5,
// free play when the low nibble is 0xF; the coinage entry of the low nibble
// into the coin bytes of slot B (bit 4 set) or A.
void ilex_decode_switches_a();
// The difficulty byte's switch bits 5-6 (they reach dip_b at the next
// switch write), then from dip_b: the lives, the bit-2 flag, the extend
// table and the rank floor, from the fixed ROM data.
void ilex_decode_switches_b();
// The input bytes 0x0042-0x0048 move up one; the start bits, then each
// player's byte: directions (right 1, else left 2, else up 8; down adds 4)
// and the assigned buttons (shot 0x10, jump 0x20) from the key
// configuration.
void ilex_merge_inputs();

// The coinage table: {coins, credits} by the low nibble of dip_a.
inline constexpr uint8_t kIlexCoinage[16][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {1, 2},
                                               {3, 2}, {5, 2}, {1, 3}, {2, 3}, {4, 3}, {1, 4}, {3, 4}, {0, 255}};
// The order of the assignable buttons in the input word, as the key
// configuration names them (circle, cross, square, triangle, R1, R2, L1, L2).
inline constexpr uint32_t kIlexButtonOrder[8] = {0x20, 0x40, 0x80, 0x10, 0x08, 0x02, 0x04, 0x01};
