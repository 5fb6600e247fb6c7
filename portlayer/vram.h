// The earlier console's 1024 x 512 video memory of 16-bit pixels, as the
// port keeps it: the texture part as a grid of 64 x 256 pages in main
// memory, each page the shape the engine binds as a 256 x 256 4-bit or a
// 128 x 256 8-bit CLUT texture, and the colour tables apart in a CLUT cache
// of converted colours. Where the grid starts and how its pages and CLUTs
// are numbered is the build's (port_build.h).
//
// TexturePageWord: bits 0-4 page, 5-6 blend mode, 7-8 texture mode (0 4-bit
// CLUT, 1 8-bit CLUT, 2 16-bit direct, 3 none). ClutId: a 16-colour CLUT of
// the cache; a 256-colour CLUT takes 16 ids from its own on.
//
// Uploads, read-backs and copies keep to the grid: what reaches outside it
// is left out and reported. A position outside the grid gives the page
// kNoPage, which the draw skips; a CLUT outside the cache is not written.
#pragma once

#include <cstdint>

#include "portlayer/prim.h"

// Zeroes the grid's pages and the CLUT cache.
void vram_clear();
// Copies the rectangle (w pixels a row) into the grid, split at page borders; 0.
int32_t vram_load_image(const VramRect* rect, const uint16_t* pixels);
// The same for images stored in bands of 16 rows, each band bottom row
// first: row j of band i goes to row 16 i + 15 - j (h / 16 bands; the rows
// past the last whole band are left).
int32_t vram_load_image_banded(const VramRect* rect, const uint16_t* pixels);
// Copies one piece into one page: source pixel (source x + column, source y
// + row) to page pixel (x + column, y + row), clipped to the page; 0.
int32_t vram_put_page_rect(uint16_t* page, const uint16_t* source, const VramRect* piece, int32_t source_x,
                           int32_t source_y, int32_t source_row);
// Copies the rectangle out of the grid, w pixels a row (nothing for h <= 0);
// pixels outside the grid read 0. 0.
int32_t vram_store_image(const VramRect* rect, uint16_t* destination);
// Copies a rectangle lying inside one page to a place inside one page; 0.
int32_t gpu_move_image(const VramRect* rect, int32_t x, int32_t y);
// A point of the emulated frame buffer.
struct VramPoint {
  int16_t x, y;
};
static_assert(sizeof(VramPoint) == 4);
// Copies the destination rectangle's size from the emulated frame buffer
// (rows of 512 pixels, 256 rows) at `source` into the grid; what lies
// outside the frame buffer or the grid is left out. 0.
int32_t vram_copy_from_display(const VramPoint* source, const VramRect* destination);

uint16_t gpu_get_tpage(int32_t mode, int32_t blend, int32_t x, int32_t y);
// Uploads at (x, y), w / 4 pixels wide (w counts 4-bit texels whatever the
// mode), h high; the word of (x, y).
uint16_t gpu_load_tpage(const uint16_t* pixels, int32_t mode, int32_t blend, int32_t x, int32_t y, int32_t w,
                        int32_t h);

uint16_t gpu_get_clut(int32_t x, int32_t y);
// Converts 16 (or 256: 16 ids) colours into the cache at the id of (x, y);
// the id. Nothing is written when an id falls outside the cache.
uint16_t gpu_load_clut16(const uint16_t* colours, int32_t x, int32_t y);
uint16_t gpu_load_clut256(const uint16_t* colours, int32_t x, int32_t y);
// Colour c becomes c | 0x8000, colour 0 stays 0 (transparent); n / 16
// groups of 16 (a remainder is left).
void clut_convert(uint16_t* destination, const uint16_t* source, int32_t n);
// Converts rect.w colours of the cache from the id of (rect.x, rect.y) to
// the id of (x, y) (rect.w / 16 whole CLUTs); nothing when either run
// leaves the cache. 0.
int32_t gpu_move_clut(const VramRect* rect, int32_t x, int32_t y);
// The 16 colours of a CLUT id in the cache (null outside it).
const uint16_t* clut_colours(int32_t id);

// The page's pixels as the engine binds them: its copy in the video
// memory page cache when it has one, else the grid's (null for an index
// that names no page).
uint16_t* vram_page_address(int32_t page);

// ---- The video memory page cache --------------------------------------------------
//
// Slots of 0x8000 bytes in video memory, from 0x17C000 while a slot starts
// below 0x1F8000 (16 slots), each holding a copy of one grid page or none.
// Until vram_init_edram_pages has run there are no slots.
inline constexpr int32_t kPageCacheTableSlots = 22;
void vram_init_edram_pages();
int32_t vram_page_cache_slot_count();
// The first used slot holding the page, or null.
uint16_t* vram_page_cache_lookup(int32_t page);
// Frees every slot holding the page.
void vram_page_cache_drop(int32_t page);
// Copies the page into its slot, or into the next slot in turn (cycling over
// the slots); a page that does not exist is not copied.
void vram_page_cache_upload(int32_t page);
// No slots, the turn back to slot 0 (tests).
void vram_page_cache_reset();

// ---- TIM images -----------------------------------------------------------------

// The description tim_read gives: pixel mode, then the CLUT rectangle and
// colours and the image rectangle and pixels (null where the TIM has none).
struct TimImage {
  uint32_t mode;
  pf::Ptr32<VramRect> clut_rect;
  pf::Ptr32<uint16_t> clut;
  pf::Ptr32<VramRect> image_rect;
  pf::Ptr32<uint16_t> image;
};
static_assert(sizeof(TimImage) == 20);

// Records the description of the TIM image at `tim`: u32 id, u32 flags
// (bits 0-2 pixel mode, bit 3 a CLUT block follows), the CLUT block {u32
// length, s16 x, y, w, h, colours} when bit 3 is set, then the image block
// {u32 length, s16 x, y, w, h, pixels}; 0.
int32_t tim_open(const void* tim);
TimImage* tim_read(TimImage* out);
