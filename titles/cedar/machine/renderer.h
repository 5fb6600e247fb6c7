// CEDAR's sprite-table and scroll-layer renderer: once a frame it turns
// the arcade state the program wrote into the image (a 256-entry sprite
// table, three scroll-layer maps, the scroll registers, the layer-control
// word and palette memory) into the emulated console's packets linked
// into the current ordering table, masks the screen borders, and converts
// and loads the palettes into the CLUT area.
//
// Every packet comes from fixed pools that hold the busiest frame (every
// cell of every layer, two packets for a layer-2 cell drawn in both halves,
// 256 sprites, one draw-mode packet each), one set per draw buffer.
#pragma once

#include <cstdint>

#include "portlayer/gfx_ext.h"
#include "portlayer/prim.h"

inline constexpr int kCedarSpritePackets = 256;
inline constexpr int kCedarLayer1Packets = 49 * 31;
inline constexpr int kCedarLayer2Packets = 2 * 25 * 16;
inline constexpr int kCedarLayer3Packets = 13 * 9;
inline constexpr int kCedarModePackets =
    kCedarSpritePackets + kCedarLayer1Packets + kCedarLayer2Packets + kCedarLayer3Packets;
inline constexpr int kCedarOtLength = 4;  // 16 entries
inline constexpr int kCedarOtEntries = 1 << kCedarOtLength;

// One draw buffer: its ordering table, its packet work area in the image
// and its packets.
struct CedarDrawBuffer {
  GfxOrderingTable ot;
  uint32_t entries[kCedarOtEntries];
  uint8_t* work;
  PrimDrawMode modes[kCedarModePackets];
  PrimSprt sprites[kCedarSpritePackets];
  PrimSprt layer1[kCedarLayer1Packets];
  PrimSprtFixed layer2[kCedarLayer2Packets];
  PrimSprt layer3[kCedarLayer3Packets];
  PrimTile borders[4];  // top, bottom, left, right
  PrimTile bar;
};
extern CedarDrawBuffer cedar_draw_buffers[2];
// The buffer the last swap chose.
CedarDrawBuffer& cedar_current_draw_buffer();

// The brightness levels: row b, column a component value 0-15.
extern const uint8_t kCedarBrightness[16][16];
// A palette word (bits 12-15 brightness, 8-11 red, 4-7 green, 0-3 blue) as
// a console colour.
uint16_t cedar_palette_colour(uint16_t word);

// The first CLUT column of each palette group, and their first row.
inline constexpr int32_t kCedarClutX[4] = {960, 976, 992, 1008};
inline constexpr int32_t kCedarClutY = 480;

// The pair of ordering tables, cleared.
void cedar_draw_buffers_init();
void cedar_prim_bufs_init();
void cedar_prim_bufs_set(uint8_t v);
void cedar_swap_draw_buffers();
void cedar_draw_sprite_table();
void cedar_palette_upload();
void cedar_ot_link(uint32_t* entry, void* packet);
// Zeroes the 4 KB at image + 0x1d02d0 once a frame (the first call).
void cedar_sprite_buf_clear_once();
extern int32_t cedar_clear_once_flag;

// The ordering-table entry of the sprites (layer 0) or scroll layer 1-3
// from the layer-control word.
int32_t cedar_layer_entry(uint16_t control, int32_t layer);
// The texture page t of a tile code, by packet kind, and its page word.
int32_t cedar_tpage_sprite(uint16_t code);
int32_t cedar_tpage_8x8(uint16_t code);
int32_t cedar_tpage_layer2(uint16_t code);
int32_t cedar_tpage_layer3(uint16_t code);
uint16_t cedar_tpage_word(int32_t t);
