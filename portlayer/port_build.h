// What one build of the console-port graphics differs in. The upload, draw
// and presentation code is one for every port title and reads the values
// and the few steps that differ from the build the module carries:
//
// - the emulated video memory's page grid (where it starts, how its pages
//   are numbered and how a page keeps its pixels) and its CLUT area;
// - whether CLUTs reach the engine through the gamma table, and what is
//   written back from the data cache before a page is bound;
// - the lines a draw area's y wraps at, the size of the flat-vertex ring;
// - how a packet's link word is followed and where a walk ends;
// - the title's display crop, the frame flip, and the shell's overlays
//   over a presented picture;
// - what the display's set-up adds, and whether the vertical blank reaches
//   the title under the shell's screens.
//
// A module carries one build (UsePortBuild; CEDAR's by default).
#pragma once

#include <cstdint>

struct TexVertex;
struct FlatVertex;

// A 64 x 256 page of 16-bit pixels, and how it keeps them.
inline constexpr int32_t kPageWidth = 64;
inline constexpr int32_t kPageHeight = 256;
inline constexpr int32_t kPagePixels = kPageWidth * kPageHeight;

struct PageLayout {
  // Copies w x h pixels of `src` (rows of `src_row` pixels, any alignment)
  // to the page at (x, y); the piece lies inside the page.
  void (*put)(uint16_t* page, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* src, int32_t src_row);
  // Copies w pixels of row y from x on out of the page.
  void (*get)(const uint16_t* page, int32_t x, int32_t y, int32_t w, uint8_t* dst);
  // Whether the engine reads a bound page swizzled, for 4-bit and for
  // 8-bit textures.
  bool swizzled_4bit;
  bool swizzled_8bit;
};
// Pixel after pixel, row after row.
extern const PageLayout kLinearPages;

// The state of one walk of a packet chain, for link decoding that keeps
// what it saw.
struct LinkWalk {
  uint32_t previous = 0;  // the address visited last
  uint32_t high = 0;      // the chain start's top byte, for builds that keep one
  uint32_t steps = 0;     // nodes followed, for builds that bound the walk
  // Whether the node the last step led to is a table entry, where the step
  // looked (its checks ask it of every node); -1 where it did not.
  int8_t entry = -1;
};

// A build's texture coordinates for a page's 0-255, by packet u and v.
struct TexcoordScale {
  uint16_t u[256], v[256];
};

struct PortBuild {
  const char* name;

  // Page grid: pages from column grid_x to 1023 over rows 0..511; the page
  // of (x, y) is (y / 256) x row_slots + (x - grid_x) / 64. A row of pages
  // may have more slots than pages; a slot that no column reaches names no
  // page.
  int32_t grid_x;
  int32_t row_slots;
  int32_t page_slots;
  const PageLayout* layout;
  uint16_t* pages;  // page_slots x kPagePixels

  // CLUT area: the id of (x, y) is (y - clut_y) x cluts_per_row +
  // (x - clut_x) / 16 (the division toward zero); ids 0..clut_ids - 1 exist.
  // Colours are kept converted (bit 15 on every colour but 0).
  int32_t clut_x = 0;
  int32_t clut_y;
  int32_t cluts_per_row;
  int32_t clut_ids;
  uint16_t* clut_cache;  // clut_ids x 16
  // The CLUTs as the engine last got them, through the gamma table; null
  // when the build sends the cache as it is.
  uint16_t* engine_cluts;

  // A draw area keeps its y as the signed remainder by this many lines.
  int32_t area_wrap;
  // Flat quads go through a ring of this many four-vertex sets.
  int32_t flat_sets;
  FlatVertex* flat_ring;
  // Textured quads a frame, in each display list's vertex buffer.
  int32_t quad_room;
  TexVertex* vertex_buffers[2];
  // The bytes of the extended-graphics packet work area.
  int32_t gfx_work_bytes;

  // The address a packet's link word leads to, or 0 when the walk ends.
  uint32_t (*follow_link)(LinkWalk& walk, uint32_t link);
  // From a table entry whose link word is `link`: the last of the empty
  // entries the walk would visit one by one after it, `link` made its link
  // word and the steps counted (null: the walk visits each).
  uint32_t (*pass_empty_entries)(LinkWalk& walk, uint32_t entry, uint32_t& link) = nullptr;
  // A textured quad's coordinates for the bound texture (null: as given):
  // what a page's u and v of 0-255 become under texture mode `mode_code`.
  const TexcoordScale* (*scale_texcoords)(int32_t mode_code);
  // Whether a changed texture page is bound after the whole data cache is
  // written back (else after the page's own bytes are).
  bool bind_writes_back_cache = false;
  // Whether 8-bit textured quads are drawn (a build whose 8-bit pages the
  // engine would read in another layout than the uploads wrote draws none).
  bool draws_8bit_quads;
  // The title's display crop for a screen orientation (the hook each port
  // module defines).
  void (*display_crop)(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);

  // The frame. Whether this frame's walk draws the table's packets:
  bool (*walk_runs)();
  // Shows the finished frame; `forced` under a shell screen, which always
  // shows its frames.
  void (*flip)(bool forced);
  // Whether the ordering-table draw ends with the flip (else the title's
  // frame end flips).
  bool draw_flips;
  // Whether a frame without a table first flips, and then resets the
  // wallpaper's level.
  bool finish_flips;
  // Whether the present starts a new display list before it draws, and
  // whether it clears the screen in every frame (else only without a
  // wallpaper set).
  bool present_restarts_list;
  bool present_always_clears;
  // The shell's drawing over a presented picture (not in a redraw).
  void (*overlays)();

  // The border wallpaper: drawn in this many frames after each reset of
  // its level (0: in every frame); the title number that names its image;
  // whether the display button redraws it during wireless play too.
  int32_t wallpaper_frames;
  int32_t (*wallpaper_title)();
  bool display_button_in_net_play;
  // The wallpaper set chosen (0: none), which also decides the present's
  // clear.
  int32_t (*wallpaper_set)();

  // The extended-graphics calls: whether their tables are cleared forward
  // (walked from entry 0, priority p in entry 2^n - p) or backward (walked
  // from the last entry, priority p in entry p).
  bool gfx_forward_tables;

  // Run once when the port's display is set up (null: nothing).
  void (*display_set_up)() = nullptr;
  // While the shell's screens run, the vertical-blank handler is removed, so
  // the title's vertical-blank routine does not run under them.
  bool screens_stop_vblank = false;
  // A frame without a table ends by finishing its list alone, even in a
  // build whose drawn frames end with the flip (one that flips at the
  // finish's start shows the frame finished last time there).
  bool finish_ends_list_only = false;
  // A draw-area packet that leaves the area as it is paints no masks when
  // they would be opaque: the area's masks are painted again, opaque, when
  // the area changes or the walk ends, before anything reads the picture,
  // so the same pixels end black. Only for a build whose lists change the
  // draw mode to subtraction only right after changing the area.
  bool masks_when_area_changes = false;
};

extern const PortBuild kCedarBuild;

// The build this module draws with.
// (Read for every packet a walk draws: inline.)
extern const PortBuild* g_port_build_in_use;
inline const PortBuild& PortBuildInUse() { return *g_port_build_in_use; }
void UsePortBuild(const PortBuild& build);

// The texture-page word's page bits that name no page in any build; a
// position outside the grid gets it.
inline constexpr uint16_t kNoPage = 0x1F;
// Whether a page index names a page of the build's grid.
bool PageExists(const PortBuild& build, int32_t page);
