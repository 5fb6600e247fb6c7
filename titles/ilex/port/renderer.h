// ILEX's screen renderer and picture loading. The arcade machine drew three
// layers from its memory: a 32 x 32 text layer of 8 x 8 characters, 128
// sprites of 16 x 16 and a scrolling 32 x 32 background of 16 x 16 tiles.
// Each pass the renderer reads them out of the work-RAM image and sorts a
// textured quad for every visible cell and sprite, and two black boxes over
// the top and bottom borders, into the ordering table of the pass's frame
// record; the port layer draws the table from the emulated video memory,
// where the start-up put the sheets and their palettes.
//
// Sort priorities (a lower one is drawn over a higher one; within one the
// packet sorted first is drawn last): border boxes 1, text 3, background
// cells with attribute bit 3 also 3, sprites 4 (entry 0 over entry 1...),
// the other background cells 5.
//
// Sheets: text glyphs 4-bit at x 704 (u 0-127; y 256 for attribute bit 4,
// v + 128 for bit 6); sprites at x 640 - 64 x (attribute bits 6-7), the
// remapped ones at x 704, u 128-255; background tiles at x 256 + 64 x
// (attribute bits 6-7). Palettes: text at x 928, rows 480 + attribute bits
// 0-3; sprites at x 912, rows 480 + bits 4-5 (485 for codes 0x42-0x4F on
// sheet 0); background at (bg_clut_x, bg_clut_y + bits 0-2).
#pragma once

#include <cstdint>

#include "portlayer/gfx_ext.h"
#include "portlayer/ilex_build.h"

// One frame record: an ordering table of 16 entries and its packet area.
struct IlexFrameRecord {
  uint32_t table[16];
  GfxOrderingTable ot;
  alignas(8) uint8_t packets[kIlexPacketAreaBytes];
};
extern IlexFrameRecord ilex_frames[2];

// The renderer's values: the background's palette x and first row (768 and
// 480 at every game reset; the game program's palette requests change them).
extern int32_t bg_clut_x, bg_clut_y;

// The sprite templates, filled at every game reset.
struct IlexTemplates {
  GfxSpriteRecord text, sprite, background;
};
extern IlexTemplates ilex_templates;

// The remap table: 18 pairs {attribute bits 6-7, sprite code}, ended by 0xFF.
inline constexpr uint8_t kIlexRemapPairs = 18;
extern const uint8_t kIlexRemap[kIlexRemapPairs * 2 + 1];
// The border boxes.
extern const GfxBoxRecord kIlexTopBox, kIlexBottomBox;

// Registers both frame records with the port layer's walk (once).
void ilex_frames_register();
// Picks the frame record (1 XOR the display's field query, which answers
// 0), makes its packet area the sort calls' and clears its table.
void ilex_select_frame_buffer();
IlexFrameRecord& ilex_current_frame();
void ilex_init_prim_templates();
// The three layers and the border boxes into the current frame record.
void ilex_render_screen();

// Loads up to n TIM pictures laid end to end from a buffer a disc read
// filled, each checked whole against what the read filled, the texture grid
// and the colour-table cache (portlayer/tim_chain.h); a damaged one loads
// nothing and is reported with its sectors. -1 for a count not above 0,
// else the disc queue's write index.
int ilex_load_tim_buffer(const uint8_t* buffer, int32_t n);
// Loads `count` palette records (a TIM header and its colour block each):
// every group of 16 colours of every row to the colour-table cache, with
// the same checks.
void ilex_load_palette_rows(const uint8_t* buffer, int32_t count);

// Back to the module's start (tests).
void ilex_renderer_reset_for_tests();
