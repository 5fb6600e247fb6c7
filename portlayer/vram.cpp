/*
 * Moves pixels between flat images, the emulated frame buffer and a grid of separate pages,
 * cutting each transfer at page borders and handing the pieces to the build's layout. Rectangles
 * are clipped to the grid first, and the row helpers rely on that. Colours take another path: a
 * position becomes a CLUT id, and the colours are converted on their way into the cache. Page
 * copies in video memory are separate from the grid: they change when vram_page_cache_upload runs,
 * not when the grid is written. The calls share the build in use, the slot table and the last
 * opened TIM description.
 */
#include "portlayer/vram.h"

#include <algorithm>
#include <cstring>

#include "console/ge.h"
#include "console/kernel.h"
#include "portlayer/port_build.h"
#include "shell/graphics/display_frame.h"
#include "shell/system/debug_print.h"

namespace {

constexpr int32_t kVramWidth = 1024;
constexpr int32_t kVramHeight = 512;

const uint8_t* Bytes(const uint16_t* p) { return reinterpret_cast<const uint8_t*>(p); }

// Pages are numbered along a row of the grid, then down. With grid_x 512 and row_slots 8, position
// (576, 256) lies in page 1 x 8 + 1 = 9.
int32_t PageOf(const PortBuild& b, int32_t x, int32_t y) {
  if (x < b.grid_x || x >= kVramWidth || y < 0 || y >= kVramHeight) return kNoPage;
  return (y / kPageHeight) * b.row_slots + (x - b.grid_x) / kPageWidth;
}

uint16_t* Page(const PortBuild& b, int32_t page) { return b.pages + size_t(page) * kPagePixels; }

// The part of a rectangle inside the grid; false when nothing is.
bool ClipToGrid(const PortBuild& b, int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
  // The edges are half open. With grid_x 512, x 500 and w 20 become x 512 and w 8. When nothing is
  // left the arguments keep their old values.
  const int32_t x0 = std::max(x, b.grid_x), y0 = std::max(y, 0);
  const int32_t x1 = std::min(x + w, kVramWidth), y1 = std::min(y + h, kVramHeight);
  if (x1 <= x0 || y1 <= y0) return false;
  x = x0, y = y0, w = x1 - x0, h = y1 - y0;
  return true;
}

void ReportOutside(const char* what, int32_t x, int32_t y, int32_t w, int32_t h) {
  DebugPrint("%s (%d, %d, %d, %d) reaches outside the texture pages; that part is left out\n", what, int(x), int(y),
             int(w), int(h));
}

// Column and row of (x, y) inside its page.
int32_t PageColumn(const PortBuild& b, int32_t x) { return (x - b.grid_x) % kPageWidth; }

// Row y from column x on, n pixels, all inside the grid.
void ReadRow(const PortBuild& b, int32_t x, int32_t y, int32_t n, uint8_t* out) {
  // Neighbouring columns may belong to different pages, so the run is cut at each border: 10
  // pixels from column 60 are read as 4 and then 6.
  for (const int32_t end = x + n; x < end;) {
    const int32_t col = PageColumn(b, x);
    const int32_t k = std::min(end - x, kPageWidth - col);
    b.layout->get(Page(b, PageOf(b, x, y)), col, y % kPageHeight, k, out);
    out += k * 2;
    x += k;
  }
}

void WriteRow(const PortBuild& b, int32_t x, int32_t y, int32_t n, const uint8_t* in) {
  for (const int32_t end = x + n; x < end;) {
    const int32_t col = PageColumn(b, x);
    const int32_t k = std::min(end - x, kPageWidth - col);
    b.layout->put(Page(b, PageOf(b, x, y)), col, y % kPageHeight, k, 1, in, k);
    in += k * 2;
    x += k;
  }
}

// The CLUT id of (x, y) before it is cut to 16 bits.
int32_t ClutIndex(const PortBuild& b, int32_t x, int32_t y) {
  // With 64 CLUTs per row, a position 2 rows below and 32 pixels right of the CLUT origin has id 2
  // x 64 + 2 = 130.
  return (y - b.clut_y) * b.cluts_per_row + (x - b.clut_x) / 16;
}

void LoadCluts(const uint16_t* colours, int32_t x, int32_t y, int32_t ids, const char* what) {
  const PortBuild& b = PortBuildInUse();
  const int32_t id = ClutIndex(b, x, y);
  // The test uses the full 32-bit id, because an id already cut to 16 bits could wrap round to a
  // valid one.
  if (id < 0 || id + ids > b.clut_ids) {
    DebugPrint("%s at (%d, %d): CLUT id %d is outside the %d ids; nothing loaded\n", what, int(x), int(y), int(id),
               int(b.clut_ids));
    return;
  }
  clut_convert(b.clut_cache + size_t(id) * 16, colours, ids * 16);
}

// The page cache's slots in video memory.
constexpr uint32_t kPageCacheFirst = 0x17C000;
constexpr uint32_t kPageCacheEnd = 0x1F8000;  // no slot starts here or later
constexpr uint32_t kPageBytes = kPagePixels * 2;

struct PageCache {
  int32_t slots = 0;
  // Entry k is the page held by slot k, or -1. Entries from `slots` on are not searched, so with
  // no slots every lookup misses.
  int32_t table[kPageCacheTableSlots];
  int32_t turn = 0;
  uint8_t* base = nullptr;
};
PageCache g_cache;

uint16_t* SlotAddress(int32_t k) { return reinterpret_cast<uint16_t*>(g_cache.base + size_t(k) * kPageBytes); }

struct TimDescription {
  uint32_t mode = 0;
  uint32_t clut_rect = 0, clut = 0, image_rect = 0, image = 0;
} g_tim;

// Copying the bytes lets the word lie at any alignment.
uint32_t Word(const void* base, uint32_t at) {
  uint32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(base) + at, 4);
  return v;
}

// src_row counts 16-bit pixels, not bytes, and may exceed w when the piece is part of a wider
// image.
void PutLinear(uint16_t* page, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* src, int32_t src_row) {
  for (int32_t r = 0; r < h; ++r) {
    std::memcpy(page + (y + r) * kPageWidth + x, src + size_t(r) * size_t(src_row) * 2, size_t(w) * 2);
  }
}

void GetLinear(const uint16_t* page, int32_t x, int32_t y, int32_t w, uint8_t* dst) {
  std::memcpy(dst, page + y * kPageWidth + x, size_t(w) * 2);
}

}  // namespace

const PageLayout kLinearPages = {PutLinear, GetLinear, false, false};

bool PageExists(const PortBuild& b, int32_t page) {
  if (page < 0 || page >= b.page_slots) return false;
  // A grid row can have more slots than there are columns up to 1024. With grid_x 640 and
  // row_slots 8, slots 6 and 7 of each row name no page.
  auto exists = [&b](int32_t p) { return b.grid_x + (p % b.row_slots) * kPageWidth < kVramWidth; };
  if (page >= 64) return exists(page);
  // The first 64 pages' answers as bits, for the last grid asked after: the
  // check runs for every textured packet, and its remainder is a division.
  static struct {
    int32_t grid_x = -1, row_slots = 0, page_slots = 0;
    uint64_t bits = 0;
  } known;
  // The answers depend on these three numbers alone, so a change in any of them rebuilds the bits.
  if (known.grid_x != b.grid_x || known.row_slots != b.row_slots || known.page_slots != b.page_slots) {
    known.grid_x = b.grid_x, known.row_slots = b.row_slots, known.page_slots = b.page_slots;
    known.bits = 0;
    for (int32_t p = 0; p < 64 && p < b.page_slots; ++p) known.bits |= uint64_t(exists(p)) << p;
  }
  return (known.bits >> page) & 1;
}

void vram_clear() {
  const PortBuild& b = PortBuildInUse();
  std::memset(b.pages, 0, size_t(b.page_slots) * kPagePixels * 2);
  // A CLUT id takes 32 bytes, 16 colours of two bytes each. Page copies in video memory are not
  // cleared here.
  std::memset(b.clut_cache, 0, size_t(b.clut_ids) * 32);
  if (b.engine_cluts != nullptr) std::memset(b.engine_cluts, 0, size_t(b.clut_ids) * 32);
}

int32_t vram_put_page_rect(uint16_t* page, const uint16_t* source, const VramRect* piece, int32_t source_x,
                           int32_t source_y, int32_t source_row) {
  int32_t x = piece->x, y = piece->y, w = piece->w, h = piece->h;
  // Cutting off the left edge must move the source by the same amount: x -3 with w 10 leaves 7
  // pixels, read from 3 columns further on.
  if (x < 0) w += x, source_x -= x, x = 0;
  if (y < 0) h += y, source_y -= y, y = 0;
  w = std::min(w, kPageWidth - x);
  h = std::min(h, kPageHeight - y);
  if (page == nullptr || w <= 0 || h <= 0) return 0;
  const uint8_t* src = Bytes(source) + (size_t(source_y) * size_t(source_row) + size_t(source_x)) * 2;
  PortBuildInUse().layout->put(page, x, y, w, h, src, source_row);
  return 0;
}

int32_t vram_load_image(const VramRect* rect, const uint16_t* pixels) {
  const PortBuild& b = PortBuildInUse();
  int32_t x = rect->x, y = rect->y, w = rect->w, h = rect->h;
  if (w <= 0 || h <= 0) return 0;
  if (!ClipToGrid(b, x, y, w, h)) {
    ReportOutside("image upload", rect->x, rect->y, rect->w, rect->h);
    return 0;
  }
  if (w != rect->w || h != rect->h) ReportOutside("image upload", rect->x, rect->y, rect->w, rect->h);
  // Source offsets of the clipped part.
  const int32_t sx0 = x - rect->x, sy0 = y - rect->y;
  // Bands end at page rows and pieces at page columns. A 10 x 10 image starting at column 60 and
  // row 250 of a page is put in four pieces, with bands of 6 and 4 rows and widths of 4 and 6.
  for (int32_t dy = 0; dy < h;) {
    const int32_t row = y + dy;
    const int32_t band = std::min(h - dy, kPageHeight - row % kPageHeight);
    for (int32_t dx = 0; dx < w;) {
      const int32_t col = x + dx;
      const int32_t col_in_page = PageColumn(b, col);
      const int32_t piece_w = std::min(w - dx, kPageWidth - col_in_page);
      const VramRect piece = {int16_t(col_in_page), int16_t(row % kPageHeight), int16_t(piece_w), int16_t(band)};
      vram_put_page_rect(Page(b, PageOf(b, col, row)), pixels, &piece, sx0 + dx, sy0 + dy, rect->w);
      dx += piece_w;
    }
    dy += band;
  }
  return 0;
}

int32_t vram_store_image(const VramRect* rect, uint16_t* destination) {
  const PortBuild& b = PortBuildInUse();
  const int32_t w = rect->w, h = rect->h;
  if (h <= 0 || w <= 0) return 0;
  int32_t x = rect->x, y = rect->y, cw = w, ch = h;
  const bool inside = ClipToGrid(b, x, y, cw, ch);
  if (!inside || cw != w || ch != h) {
    ReportOutside("image read-back", rect->x, rect->y, w, h);
    // The whole destination is zeroed before the part inside the grid is read over it, which is
    // what makes the outside pixels 0. A rectangle wholly inside skips this.
    std::memset(destination, 0, size_t(w) * size_t(h) * 2);
    if (!inside) return 0;
  }
  uint8_t* out = reinterpret_cast<uint8_t*>(destination);
  for (int32_t row = y; row < y + ch; ++row) {
    ReadRow(b, x, row, cw, out + (size_t(row - rect->y) * size_t(w) + size_t(x - rect->x)) * 2);
  }
  return 0;
}

int32_t gpu_move_image(const VramRect* rect, int32_t x, int32_t y) {
  const PortBuild& b = PortBuildInUse();
  const int32_t sx = rect->x, sy = rect->y, w = rect->w, h = rect->h;
  if (w <= 0 || h <= 0) return 0;
  // The columns i and rows j whose source and destination both lie in the grid.
  const int32_t i0 = std::max({0, b.grid_x - sx, b.grid_x - x}), i1 = std::min({w, kVramWidth - sx, kVramWidth - x});
  // Both ends limit the rows: moving 20 rows from y 500 to y 0 keeps 12, as the source ends at
  // 512.
  const int32_t j0 = std::max({0, -sy, -y}), j1 = std::min({h, kVramHeight - sy, kVramHeight - y});
  if (i0 != 0 || j0 != 0 || i1 != w || j1 != h) ReportOutside("image move", sx, sy, w, h);
  if (i1 <= i0 || j1 <= j0) return 0;
  // Row by row through a buffer; bottom up when the destination lies below.
  uint8_t line[kVramWidth * 2];
  // The rectangles may overlap. Moving rows 0-9 down to row 4 from the top would overwrite row 4
  // before it was read. Overlap within a row does no harm, since the whole row is buffered first.
  const bool up = y > sy;
  for (int32_t k = 0; k < j1 - j0; ++k) {
    const int32_t j = up ? j1 - 1 - k : j0 + k;
    ReadRow(b, sx + i0, sy + j, i1 - i0, line);
    WriteRow(b, x + i0, y + j, i1 - i0, line);
  }
  return 0;
}

int32_t vram_load_image_banded(const VramRect* rect, const uint16_t* pixels) {
  const uint8_t* in = Bytes(pixels);
  const int32_t w = rect->w;
  if (w <= 0) return 0;
  for (int32_t band = 0; band < rect->h / 16; ++band) {
    for (int32_t j = 0; j < 16; ++j) {
      // In band 1 the first source row goes to y + 31 and the last to y + 16. Each row is an
      // upload of its own, so a rectangle that crosses the grid's edge is reported once per row
      // affected.
      const VramRect row = {rect->x, int16_t(rect->y + 16 * band + 15 - j), int16_t(w), 1};
      vram_load_image(&row, reinterpret_cast<const uint16_t*>(in + (size_t(band) * 16 + size_t(j)) * size_t(w) * 2));
    }
  }
  return 0;
}

int32_t vram_copy_from_display(const VramPoint* source, const VramRect* destination) {
  const PortBuild& b = PortBuildInUse();
  constexpr int32_t kRows = 256;
  const int32_t sx = source->x, sy = source->y, x = destination->x, y = destination->y;
  const int32_t w = destination->w, h = destination->h;
  if (w <= 0 || h <= 0) return 0;
  // The columns i and rows j whose source lies in the frame buffer and
  // whose destination lies in the grid.
  const int32_t i0 = std::max({0, -sx, b.grid_x - x}), i1 = std::min({w, kFrameBufferWidth - sx, kVramWidth - x});
  // Source and destination have different limits: 256 rows for the frame buffer, 512 for the grid.
  // Taking 20 rows from y 250 keeps at most 6.
  const int32_t j0 = std::max({0, -sy, -y}), j1 = std::min({h, kRows - sy, kVramHeight - y});
  if (i0 != 0 || j0 != 0 || i1 != w || j1 != h) ReportOutside("copy from the display", x, y, w, h);
  if (i1 <= i0 || j1 <= j0) return 0;
  const uint8_t* frame = static_cast<const uint8_t*>(PictureBuffer());
  for (int32_t j = j0; j < j1; ++j) {
    WriteRow(b, x + i0, y + j, i1 - i0, frame + (size_t(sy + j) * kFrameBufferWidth + size_t(sx + i0)) * 2);
  }
  return 0;
}

uint16_t gpu_get_tpage(int32_t mode, int32_t blend, int32_t x, int32_t y) {
  // Mode 1, blend 2 and page 9 give 0x80 | 0x40 | 9 = 0xC9.
  return uint16_t((mode & 3) << 7 | (blend & 3) << 5 | PageOf(PortBuildInUse(), x, y));
}

uint16_t gpu_load_tpage(const uint16_t* pixels, int32_t mode, int32_t blend, int32_t x, int32_t y, int32_t w,
                        int32_t h) {
  // A width of 256 becomes 64 pixels, exactly one page column. The division drops a remainder
  // below 4.
  const VramRect rect = {int16_t(x), int16_t(y), int16_t(w / 4), int16_t(h)};
  vram_load_image(&rect, pixels);
  return gpu_get_tpage(mode, blend, x, y);
}

uint16_t gpu_get_clut(int32_t x, int32_t y) { return uint16_t(ClutIndex(PortBuildInUse(), x, y)); }

uint16_t gpu_load_clut16(const uint16_t* colours, int32_t x, int32_t y) {
  LoadCluts(colours, x, y, 1, "16-colour CLUT");
  // The id follows from the position alone and is returned even when LoadCluts has refused to
  // write.
  return gpu_get_clut(x, y);
}

uint16_t gpu_load_clut256(const uint16_t* colours, int32_t x, int32_t y) {
  LoadCluts(colours, x, y, 16, "256-colour CLUT");
  return gpu_get_clut(x, y);
}

void clut_convert(uint16_t* destination, const uint16_t* source, int32_t n) {
  const uint8_t* src = Bytes(source);
  for (int32_t g = 0; g < n / 16; ++g) {
    uint16_t c[16];
    std::memcpy(c, src + size_t(g) * 32, sizeof c);
    // 0x1234 becomes 0x9234. Converting a colour twice gives the same result as once, so
    // gpu_move_clut can pass colours that are already converted.
    for (uint16_t& v : c) v = v != 0 ? uint16_t(v | 0x8000) : 0;
    std::memcpy(destination + size_t(g) * 16, c, sizeof c);
  }
}

int32_t gpu_move_clut(const VramRect* rect, int32_t x, int32_t y) {
  const PortBuild& b = PortBuildInUse();
  const int32_t from = ClutIndex(b, rect->x, rect->y), to = ClutIndex(b, x, y);
  // The width alone sets how much is moved, and rect.h is not read. A width of 40 moves two CLUTs.
  const int32_t ids = rect->w / 16;
  if (ids <= 0) return 0;
  if (from < 0 || to < 0 || from + ids > b.clut_ids || to + ids > b.clut_ids) {
    DebugPrint("CLUT move of %d colours from id %d to id %d leaves the %d ids; nothing moved\n", int(rect->w),
               int(from), int(to), int(b.clut_ids));
    return 0;
  }
  clut_convert(b.clut_cache + size_t(to) * 16, b.clut_cache + size_t(from) * 16, ids * 16);
  return 0;
}

const uint16_t* clut_colours(int32_t id) {
  const PortBuild& b = PortBuildInUse();
  if (id < 0 || id >= b.clut_ids) return nullptr;
  return b.clut_cache + size_t(id) * 16;
}

uint16_t* vram_page_address(int32_t page) {
  const PortBuild& b = PortBuildInUse();
  if (!PageExists(b, page)) return nullptr;
  // The copy wins over the grid, so pixels written to the grid after an upload stay unseen through
  // this address until the page is uploaded again or dropped.
  if (uint16_t* cached = vram_page_cache_lookup(page)) return cached;
  return Page(b, page);
}

// ---- The page cache -------------------------------------------------------------------

void vram_init_edram_pages() {
  uint8_t* edram = static_cast<uint8_t*>(sceGeEdramGetAddr());
  g_cache.base = edram + kPageCacheFirst;
  // Page 0 is a real page, so free slots need -1 rather than 0.
  for (int32_t& t : g_cache.table) t = -1;
  // The sixteenth slot starts at 0x17C000 + 15 x 0x8000 = 0x1F4000, still below the limit. The
  // next would start at 0x1FC000.
  int32_t n = 0;
  while (kPageCacheFirst + uint32_t(n) * kPageBytes < kPageCacheEnd && n < kPageCacheTableSlots) ++n;
  g_cache.slots = n;
  g_cache.turn = 0;
}

int32_t vram_page_cache_slot_count() { return g_cache.slots; }

uint16_t* vram_page_cache_lookup(int32_t page) {
  for (int32_t k = 0; k < g_cache.slots; ++k) {
    if (g_cache.table[k] == page) return SlotAddress(k);
  }
  return nullptr;
}

void vram_page_cache_drop(int32_t page) {
  for (int32_t k = 0; k < g_cache.slots; ++k) {
    if (g_cache.table[k] == page) g_cache.table[k] = -1;
  }
}

void vram_page_cache_upload(int32_t page) {
  const PortBuild& b = PortBuildInUse();
  // Leaving when there are no slots also keeps the remainder below from dividing by zero.
  if (g_cache.slots == 0 || !PageExists(b, page)) return;
  int32_t slot = -1;
  for (int32_t k = 0; k < g_cache.slots && slot < 0; ++k) {
    if (g_cache.table[k] == page) slot = k;
  }
  // A page that already has a slot is refreshed in place and the turn stays put. Otherwise the
  // slot whose turn it is gets replaced, even if another one is free.
  if (slot < 0) {
    slot = g_cache.turn;
    g_cache.turn = (g_cache.turn + 1) % g_cache.slots;
  }
  std::memcpy(SlotAddress(slot), Page(b, page), kPageBytes);
  g_cache.table[slot] = page;
  // The graphics engine reads memory without looking in the CPU's data cache, so the copied pixels
  // must be written back before they can be drawn.
  sceKernelDcacheWritebackRange(SlotAddress(slot), kPageBytes);
}

void vram_page_cache_reset() { g_cache = PageCache{}; }

int32_t tim_open(const void* tim) {
  const uint32_t base = pf::Addr32(tim);
  const uint32_t flags = Word(tim, 4);
  // Clearing the old description leaves the CLUT fields 0 for an image without a colour block.
  g_tim = TimDescription{};
  g_tim.mode = flags & 7;
  uint32_t image_block = 8;
  if (flags & 8) {
    g_tim.clut_rect = base + 12;
    g_tim.clut = base + 20;
    // The block's length includes its own header. A 16-colour block of 44 bytes puts the image
    // block at 52, its rectangle at 56 and its pixels at 64.
    image_block += Word(tim, 8);
  }
  g_tim.image_rect = base + image_block + 4;
  g_tim.image = g_tim.image_rect + 8;
  return 0;
}

// Reading does not use up the description, so repeated calls give the same result until the next
// tim_open. The pointers lead into the caller's TIM data, which must stay in memory while they are
// used.
TimImage* tim_read(TimImage* out) {
  out->mode = g_tim.mode;
  out->clut_rect = pf::Ptr32<VramRect>::FromRaw(g_tim.clut_rect);
  out->clut = pf::Ptr32<uint16_t>::FromRaw(g_tim.clut);
  out->image_rect = pf::Ptr32<VramRect>::FromRaw(g_tim.image_rect);
  out->image = pf::Ptr32<uint16_t>::FromRaw(g_tim.image);
  return out;
}
