// CEDAR's graphics banks and dynamic graphics. The program names the
// graphics it needs by request words; once a frame the banks' update
// unpacks each request that changed from the program data's tables
// (disc_layout.h) and uploads it to its fixed place in video memory:
//
// | slot   | request               | video memory (x, y, w, h)                       |
// |--------|-----------------------|-------------------------------------------------|
// | A0, A1 | a_request[0], [1]     | (896 + 12 k, 0, 12, 48), mirrored at y + 128      |
// | B0, B1 | b_request[0], [1]     | (944, 0, 12, 64) and (944, 128, 12, 64), both     |
// | 4      | slot4_request         | (896, 256, 64, 256)                              |
// | 5      | work RAM +0x768       | (960, 64, 32, 192): the font sets; 2 = none      |
//
// The dynamic areas (896, 64, 64, 64) and (896, 192, 64, 64) go up every
// frame, the wide patterns' areas (920, 0, 24, 48) and (960, 256 and 384,
// 24, 48) while their counters are set. A placement takes the next free
// columns or bands of the dynamic areas (the allocator has no free: the
// program sets the words again for a new set of objects) and answers the
// tile code under which the renderer finds the pattern.
#pragma once

#include <cstdint>

// The slots' request words (the program's) and what each slot holds (255
// after a reset: loaded again at the next update).
struct CedarBankSlots {
  int32_t a_request[2], a_loaded[2];
  int32_t b_request[2], b_loaded[2];
  int32_t slot4_request, slot4_loaded;
  int32_t slot5_loaded;
};
extern CedarBankSlots cedar_banks;
// Bank slot 2's requested set, as the program names it: B0's request.
extern int32_t& cedar_gfx_bank2_request;
// The live objects that use graphics set 6 in slot 2: raised by their
// spawner, lowered by pool F's script entry 241 (objects/run_loops.h).
extern int32_t gfx_slot2_users;

// The placement's words, which the program sets: 16-pixel columns left in
// the top band, 16-row bands left, and the counters of the two kinds of
// wide patterns (at most 2 each: a 48-byte row holds two).
extern int32_t cedar_dyn_columns_left;
extern int32_t cedar_dyn_bands_left;
extern int32_t cedar_wide_count1;
extern int32_t cedar_wide_count2;

inline constexpr uint8_t kCedarFontRemap[16] = {1, 15, 15, 15, 15, 2, 3, 9, 10, 5, 6, 4, 15, 15, 15, 15};
// The 12 x 56 video-memory words at (960, 144) as the first load of font
// set 0 left them, each nibble remapped: the patches' source.
inline constexpr int kCedarSavedFontW = 12, kCedarSavedFontH = 56;
extern uint16_t cedar_saved_font[kCedarSavedFontH][kCedarSavedFontW];

// Reset not 0 forgets what every slot holds; 0 runs the frame's update.
void cedar_gfx_banks_update(int32_t reset);
// Places pattern n for the current object (a1) and stores its tile code
// at the image or module address `out`; 1.
int32_t cedar_dyn_gfx_place(int32_t n, uint32_t out);
// Copies 8 rows of 2 words of the saved font area (column sx, row sy -
// 144) to video memory (960 + dx, dy).
void cedar_font_patch_block(int32_t sx, int32_t sy, int32_t dx, int32_t dy);

// Image offsets of the slots' buffers and the dynamic areas.
inline constexpr uint32_t kCedarBankA = 0x1f6000, kCedarBankAMirror = 0x1f6900, kCedarBankASlot = 1152;
inline constexpr uint32_t kCedarBankB = 0x1f7200, kCedarBankBMirror = 0x1f7800, kCedarBankBSlot = 768;
inline constexpr uint32_t kCedarFontBuffer = 0x16c000, kCedarFontBytes = 12288;
inline constexpr uint32_t kCedarDynArea1 = 0x1d1000, kCedarDynArea2 = 0x1d3000, kCedarDynAreaBytes = 0x2000;
inline constexpr uint32_t kCedarWide1 = 0x1f8300, kCedarWide2 = 0x1f8c00, kCedarWide2Mirror = 0x1f9500;
inline constexpr uint32_t kCedarWideBytes = 48 * 48;

// For tests: every slot empty, the words 0, no font saved.
void cedar_gfx_banks_reset_for_tests();
