// HAZEL's renderers. The play code draws nothing itself: it writes tile
// codes into the text layer, scroll values and latch bits into its RAM and
// sprite records into its object area. Once a frame, half-way through the
// task pass, hazel_frame_update turns that state into textured quads of the
// port's graphics, linked into the ordering table of the current draw
// buffer, and turns the pads into the program's input ports; the frame's end
// uploads changed palettes, draws the table (which presents the frame) and
// reads the pads for the next frame.
//
// Display modes (the live option record's): 0 and 1 the two horizontal
// placements of the vertical picture, 2 the rotated one, drawn as the
// arcade's raster (the shell turns it). Quad positions are relative to the
// display's centre (the draw offset); program coordinates go through the
// line tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "portlayer/gfx_ext.h"
#include "portlayer/prim.h"

// ---- Draw buffers ----------------------------------------------------------------------

inline constexpr int32_t kHazelOtLog2 = 5;
inline constexpr int32_t kHazelOtEntries = 1 << kHazelOtLog2;
inline constexpr uint32_t kHazelDrawBufferBytes = 65816;

struct HazelDrawBuffer {
  uint32_t table[kHazelOtEntries];
  uint8_t primitives[kHazelDrawBufferBytes - sizeof(uint32_t) * kHazelOtEntries];
};
static_assert(sizeof(HazelDrawBuffer) == kHazelDrawBufferBytes);

struct HazelDrawBuffers {
  HazelDrawBuffer buffers[2];
  GfxOrderingTable descriptors[2];
  int32_t current;
  uint32_t cursor;  // the next free byte of the current buffer's primitive area
};
extern HazelDrawBuffers hazel_draw;

// Quads and packets that did not fit a primitive area, since the start.
extern uint32_t hazel_dropped_packets;

// Ordering-table entries of the layers, back to front.
enum : int32_t {
  kHazelOtFar = 20,
  kHazelOtSpritesBehind = 16,
  kHazelOtBackground = 14,
  kHazelOtSprites = 12,
  kHazelOtText0 = 10,
  kHazelOtText1 = 8,
};

// Both buffers get a table of 2^5 entries (and are registered as the walk's
// packet areas).
void hazel_draw_buffers_setup();
// Takes the buffer the port's query answers (0 in this build), points the
// cursor at its primitive area and clears its table.
void hazel_frame_begin();
// The room of `bytes` at the cursor, or null (counted) when the primitive
// area has no more.
void* hazel_prim_alloc(uint32_t bytes);
// Links a packet at the head of entry `entry` of the current table.
void hazel_prim_link(int32_t entry, void* packet);

// ---- The frame ----------------------------------------------------------------------------

void hazel_frame_update(int32_t display_mode);
void hazel_frame_end();
void hazel_frame_present();
void hazel_palette_upload();
// The text layer cleared, dip_flag 1, the palettes set up, the scroll values
// zeroed and the line tables rebuilt for the live display mode.
void hazel_layers_reset();
// Modes 0-2 fill the four tables; 3 and negative modes leave them.
void hazel_line_tables_build(int32_t display_mode);
// The shell's display-mode and wireless code: the next frame moves the
// score strips once (1: orientation 1 began).
void gpu_title_display_changed(int32_t value);

// The layers, each into the current buffer.
void hazel_draw_background(int32_t mode);
void hazel_draw_far_layer(int32_t mode);
void hazel_draw_sprites(int32_t mode);
// Text page 0 (the work image's layer) or 1 (the port's overlay page).
void hazel_draw_text_page(int32_t mode, int32_t page);
void hazel_draw_score_strips(int32_t mode);
void hazel_display_change_step();

// ---- Character directories --------------------------------------------------------------

// One character of a bank: its texture page's flags (bits 7-8 colour mode,
// 5-6 blend, 0-3 page x / 64, bit 4 y 256, bit 11 y 512) and its place.
struct HazelCharEntry {
  uint16_t tpage_flags;
  uint8_t u, v;
};
static_assert(sizeof(HazelCharEntry) == 4);

inline constexpr int32_t kHazelDirectories = 7;
inline constexpr int32_t kHazelDirectorySizes[kHazelDirectories] = {256, 64, 1024, 256, 128, 192, 192};
struct HazelDirectories {
  HazelCharEntry bg[256];
  HazelCharEntry far[64];
  HazelCharEntry text[1024];
  HazelCharEntry sprites[256];
  HazelCharEntry glyphs[128];
  HazelCharEntry large_font[192];
  HazelCharEntry title_font[192];
};
extern HazelDirectories hazel_directories;
HazelCharEntry* hazel_directory(int32_t d);
// The texture-page word of a directory entry on the x320 grid.
uint16_t hazel_char_tpage(const HazelCharEntry& e);

// A quad's corners, top-left, top-right, bottom-left, bottom-right.
struct HazelQuadPlace {
  int32_t x, y, w, h;
};
// The texture's corners: flips and the quarter turn of the rotated mode.
enum : uint32_t { kHazelFlipX = 1, kHazelFlipY = 2, kHazelTurn = 4 };
// A raw-texture quad of a w x h cell at (u, v) of its page, placed and
// linked at `entry`; false when it did not fit.
bool hazel_emit_quad(int32_t entry, const HazelQuadPlace& place, uint16_t tpage, uint16_t clut, int32_t u,
                     int32_t v, int32_t cell_w, int32_t cell_h, uint32_t corners);

// The module's constant maps: the background's 64 blocks of 256 tile codes
// and the far layer's 64 rows of 128 bytes (codes, then attributes).
extern const uint8_t kHazelBackgroundMap[64][256];
extern const uint8_t kHazelFarMap[64][128];
