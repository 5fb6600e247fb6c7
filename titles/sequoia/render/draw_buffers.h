// SEQUOIA's two draw buffers and the renderers that turn the game's layers
// into the earlier console's packets each frame: the text layer, the score
// panel, the sprites of the object area, the two scroll layers and the
// menu texts, every one a preallocated 4-bit textured quad sorted into the
// buffer's ordering table (entry 0 in front):
//
//   7 draw area = play area   6 scroll layer A    5 sprites of palettes 10, 11
//   4 scroll layer B          3 other sprites     2 draw area = full screen
//   1 text layer              0 score panel and menu texts
//
// The display modes (320, 384 or 256 x 240) and the screen modes (0 the
// playfield rotated and scaled by 875/1000, 1 rotated, 2 upright) decide the
// geometry.
#pragma once

#include <cstdint>

#include "portlayer/display.h"
#include "portlayer/prim.h"

inline constexpr int32_t kOrderingEntries = 4096;

struct SequoiaDrawBuffer {
  DrawEnv draw;
  DispEnv disp;
  uint32_t table[kOrderingEntries];
  PrimPolyFT4 side[4];
  PrimPolyFT4 menu[512];
  PrimPolyFT4 text[896];
  PrimPolyFT4 panel[256];
  PrimPolyFT4 sprites[128];
  PrimPolyFT4 scroll_b[100];
  PrimPolyFT4 scroll_a[100];
  PrimDrawArea play_area;
  PrimDrawArea full_area;
  // The free packet area follows, to the record's buffer size.
};

extern SequoiaDrawBuffer* sequoia_draw_buffers[2];
extern SequoiaDrawBuffer* sequoia_draw_current;
extern int32_t sequoia_display_mode;  // 0 320, 1 384, 2 256 pixels wide

// What the renderers left out: layer B's tiles whose group names no
// texture, and menu-text items past the 512 a frame draws.
struct SequoiaRenderCounts {
  uint32_t layer_b_groups = 0;
  uint32_t menu_items_dropped = 0;
};
extern SequoiaRenderCounts sequoia_render_counts;

// The front end's colours {r, g, b} by colour index.
extern const uint8_t sequoia_colour_table[11][3];

// Both buffers (static data of the module, the record's size each) with
// their fixed packets, registered for the packet walk, their environments
// and geometry for the current modes.
void sequoia_draw_buffers_make();
// Graphics reset, display mode 0 with a full initialisation, both buffers
// and their fixed packets, the first buffer's environments current, the
// vertical-blank routine registered.
void sequoia_display_setup();
// Request 0 display mode 1, 1 mode 0, 2 mode 2.
void sequoia_display_mode_set(int32_t request);
// Puts back the video memory display mode 1 covers, when it is kept (a
// mode 0 or 2, and a game reset, do).
void sequoia_restore_saved_area();
// The text layer's and the score panel's geometry and both draw areas for
// the current screen mode.
void sequoia_layout_rebuild();
// Clips r to the bounds in place.
void sequoia_clip_rect(VramRect* r, const VramRect* bounds);
// The play area's rectangle of a buffer (y base 0 or 240) before the clip.
VramRect sequoia_play_rect(int32_t base);

// The next frame's buffer: swapped, its free packet area the port's, its
// ordering table cleared.
void sequoia_draw_buffer_swap();
// The renderers, in the frame update's order.
void sequoia_draw_menu_text(SequoiaDrawBuffer* b);
void sequoia_draw_text_layer(SequoiaDrawBuffer* b);
void sequoia_draw_score_panel(SequoiaDrawBuffer* b);
void sequoia_draw_sprites(SequoiaDrawBuffer* b);
void sequoia_draw_scroll_layer(SequoiaDrawBuffer* b);
// Both draw-area packets at the heads of entries 7 and 2.
void sequoia_link_draw_areas(SequoiaDrawBuffer* b);

// The two maps of 16-bit tile words, 256 pages of 64 tiles each, and the
// maps the renderer reads (the game's, unless a test gives its own).
inline constexpr int32_t kScrollMapWords = 256 * 64;
extern const uint16_t sequoia_map_a[kScrollMapWords];
extern const uint16_t sequoia_map_b[kScrollMapWords];
extern const uint16_t* sequoia_scroll_maps[2];
