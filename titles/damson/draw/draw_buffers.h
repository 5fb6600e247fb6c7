// DAMSON's draw buffers: two DrawBuffer records that alternate frame by
// frame (one shown while the other is drawn), and two DrawArea records, one
// per buffer, whose regions hold the frame's packets and whose 13-entry
// table reaches the screen as one unit. The text layer (text_layer.h)
// becomes sprite packets here once a frame.
//
// All of it is static data of the module: the game links its packets with
// the earlier console's 24-bit addresses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "portlayer/display.h"

// The screen the game draws (the earlier console's).
inline constexpr int16_t kScreenW = 384, kScreenH = 240;

inline constexpr int kBufferTableEntries = 17;
inline constexpr int kAreaTableEntries = 13;
inline constexpr int kTextTableEntry = 10;   // the text layer's entry of the area's table
inline constexpr int kStillTableEntry = 0;   // the still images'

struct DrawBuffer {
  DispEnv disp;
  DrawEnv draw;
  uint32_t table[kBufferTableEntries];  // cleared forward
};
static_assert(sizeof(DrawBuffer) == 200);

// Regions of a DrawArea, in bytes from its start.
inline constexpr uint32_t kAreaModePackets = 0;        // texture pages heading the sprite runs
inline constexpr int kAreaHeadPackets = 40, kAreaSpritePacketCount = 672;
inline constexpr uint32_t kAreaModeLimit = 468;
inline constexpr uint32_t kAreaSpritePackets = 480;    // 16 x 16 sprite packets
inline constexpr uint32_t kAreaSpriteLimit = 11216;
inline constexpr uint32_t kAreaPrimitives = 11232;     // general primitives
inline constexpr uint32_t kAreaPrimitiveBytes = 20992;
inline constexpr uint32_t kAreaTable = 32224;

struct DrawArea {
  uint8_t packets[kAreaTable];
  uint32_t table[kAreaTableEntries];  // cleared forward each frame
};
static_assert(sizeof(DrawArea) == 32276);
static_assert(offsetof(DrawArea, table) == kAreaTable);

struct DrawBuffers {
  DrawBuffer buffers[2];
  DrawArea areas[2];
  uint8_t index;  // the buffer being drawn
};
extern DrawBuffers draw_buffers;

inline DrawBuffer& CurrentDrawBuffer() { return draw_buffers.buffers[draw_buffers.index & 1]; }
inline DrawArea& CurrentDrawArea() { return draw_buffers.areas[draw_buffers.index & 1]; }

// Both buffers' environments (buffer 0 shows the lower half and draws the
// upper one, buffer 1 the other way round; 384 x 240, screen y 24), their
// tables cleared, buffer 0 current; the packet areas (buffers, areas,
// border rectangles) registered with the display layer's walk.
void draw_buffers_setup();
// Fills the primitive regions of both areas with words of all ones.
void draw_areas_fill();
// The areas' tables stay tables for the walk whether or not a task cleared
// them lately: a frame whose task drew nothing links its area's last
// packets again. The frame end calls it before its walk.
void draw_area_tables_keep();

// Makes the current buffer's area current: its cursors and limits in the
// scratch work (the pattern buffer's cursor at its start), its table cleared.
void draw_buffer_select();
// draw_buffer_select, then the text layer's packets. Every screen calls it
// once a frame before it waits for the next.
void text_layer_draw();
// The packets of the text layer's used entries into the primitive region,
// linked into the area table's entry 10. Glyphs that would pass the region
// are left out and counted (text_layer.dropped).
void text_sprites_emit();
struct TextSprite;
// The same walk over `n` entries of the text layer's form `stride` bytes
// apart (sizes in pixels or cells; with `texture_sizes` a scaled entry's
// texture width and height are the two bytes after its record); what
// passes the region is counted into `dropped` when given.
void glyph_entries_emit(const TextSprite* entries, size_t stride, int32_t n, bool pixel_sizes, bool texture_sizes,
                        uint32_t* dropped);
// One flat rectangle in a 15-bit colour into the same entry.
void flat_rect_emit(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour);
