/*
 * Draws 16-bit strings with the console's own font library by way of textures. Open must succeed
 * first; PrepareText then rasterises each character not seen before into the atlas and records its
 * place and advance in the cache, LayoutText may scale and align the result, and DrawText emits
 * rectangles from the cache without calling the library. The cache and atlas exist only after
 * every step of Open has worked, so methods test them for readiness. Shutdown sets a flag that
 * makes CheckShutdown stop threads about to enter the library.
 */
#include "shell/text/system_font.h"

#include <cstring>

#include "console/kernel.h"
#include "shell/graphics/aim.h"
#include "shell/graphics/sprite.h"

namespace {

StaticSingletonUser<CSystemFont> g_system_font_user;

// Advance assumed for a character with no cache entry. MeasureCached and DrawText both use it, so
// measured and drawn widths agree.
constexpr int kCachedMissWidth = 15;

// Counts the units before the closing zero; the string must not be null.
size_t Length(const uint16_t* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

}  // namespace

// Handed to the font library together with FontFree; the two must stay a matching pair of operator
// new and delete.
void* FontAlloc(void*, SceSize size) { return ::operator new(size); }

void FontFree(void*, void* block) {
  if (block != nullptr) ::operator delete(block);
}

// ---- Metrics cache and atlas --------------------------------------------------------

const GlyphMetric* CGlyphMetricsCache::Find(int code) {
  for (const GlyphMetric& m : list) {
    if (uint16_t(m.code) == uint16_t(code)) {
      // The result points to a copy that the next successful Find overwrites, so use it before
      // looking up another character.
      last_found = m;
      return &last_found;
    }
  }
  return nullptr;
}

void CGlyphMetricsCache::Add(int x, int y, int width, int height, int code, int texture, int advance) {
  // Duplicates are not checked and Find returns the first match, so callers look a code up before
  // adding it.
  list.push_back(GlyphMetric{x, y, width, height, code, texture, advance});
}

CGlyphAtlas::~CGlyphAtlas() {
  SingletonUse<CAimManager> aim;
  if (aim) {
    for (int32_t t : textures) aim->Release(t);
  }
  textures.clear();
}

// Starts filling a new texture from its top left corner. Earlier textures stay in the list,
// because cached glyphs still refer to them and the destructor has to release them.
void CGlyphAtlas::SetTexture(int entry) {
  SingletonUse<CAimManager> aim;
  int w = 0, h = 0;
  if (aim) aim->GetTextureSize(entry, &w, &h);
  width = w, height = h;
  cursor_x = cursor_y = row_height = 0;
  texture = entry;
  textures.push_back(entry);
}

uint8_t* CGlyphAtlas::Alloc(int* x, int* y, int w, int h) {
  if (texture < 0) return nullptr;
  // Cells are placed left to right in rows as high as their tallest cell. With width 100 and the
  // cursor at 90, a cell 12 wide starts a new row, at y 20 if the current row began at 0 and is 20
  // high.
  if (width - cursor_x < w) {
    const int next = cursor_y + row_height;
    // Returns before the cursor changes; the caller answers null with a fresh texture.
    if (height - next < h) return nullptr;
    cursor_x = 0;
    cursor_y = next;
    row_height = 0;
  }
  if (h > row_height) row_height = h;
  *x = cursor_x;
  *y = cursor_y;
  cursor_x += w;
  SingletonUse<CAimManager> aim;
  // This is the start of the whole texture, not of the cell, so the caller must apply x and y
  // itself.
  return aim && CAimManager::Valid(texture) ? aim->entries[texture].pixels : nullptr;
}

// ---- The font -----------------------------------------------------------------------

CSystemFont::~CSystemFont() {
  delete cache;
  delete atlas;
}

// Called before library calls so that none is made once Shutdown has begun. The thread is parked
// for good; the loop sends it back to sleep if something wakes it.
void CSystemFont::CheckShutdown() const {
  if (!shut_down) return;
  for (;;) sceKernelSleepThread();
}

void CSystemFont::Open() {
  // A library handle left by an Open that failed further on also counts as open, so Close has to
  // run before another attempt.
  if (lib != nullptr) return;
  CheckShutdown();
  SceFontNewLibParams params{};
  params.numFonts = 1;
  params.allocFunc = FontAlloc;
  params.freeFunc = FontFree;
  SceInt32 err = 0;
  lib = sceFontNewLib(&params, &err);
  last_result = err;
  if (err != 0 || lib == nullptr) return;

  SceFontStyle style{};
  style.fontH = 10.125f;
  CheckShutdown();
  font_index = sceFontFindOptimumFont(lib, &style, &err);
  last_result = err;
  if (err != 0) return;
  CheckShutdown();
  font = sceFontOpen(lib, font_index, 0, &err);
  last_result = err;
  if (err != 0 || font == nullptr) return;
  CheckShutdown();
  last_result = sceFontGetFontInfo(font, &info);
  if (last_result != 0) return;
  CheckShutdown();
  // Sets the white square, U+25A1, as the substitute for characters the font lacks.
  last_result = sceFontSetAltCharacterCode(lib, 0x25A1);
  if (last_result != 0) return;

  cache = new CGlyphMetricsCache;
  atlas = new CGlyphAtlas;
  // The ordinary space and the ideographic space (0x3000) are entered by hand with advances 8 and
  // 16. Texture -1 tells DrawText to move the pen and draw nothing.
  cache->Add(0, 0, 0, 16, 32, -1, 8);
  cache->Add(0, 0, 0, 16, 0x3000, -1, 16);
}

void CSystemFont::Close() {
  delete cache;
  cache = nullptr;
  delete atlas;
  atlas = nullptr;
  // The font is closed before the library it was opened from. Both handles become null, so Open
  // can start afresh.
  if (font != nullptr) {
    CheckShutdown();
    last_result = sceFontClose(font);
    font = nullptr;
  }
  if (lib != nullptr) {
    CheckShutdown();
    last_result = sceFontDoneLib(lib);
    lib = nullptr;
  }
}

void CSystemFont::Shutdown() {
  // The flag goes up before anything is closed, to stop other threads at CheckShutdown. The calls
  // below leave that check out, as it would put this thread to sleep as well.
  shut_down = 1;
  if (font != nullptr) last_result = sceFontClose(font);
  font = nullptr;
  if (lib != nullptr) last_result = sceFontDoneLib(lib);
  lib = nullptr;
}

// Builds an AIM image in memory, made of header, one byte per pixel and a 256-entry palette, and
// registers it. Returns the texture entry, or -1 without a manager.
int CSystemFont::CreateGlyphTexture(int width, int height) {
  // Rows are padded to a multiple of 16 pixels, so a width of 100 takes 112.
  const int bw = (width + 15) & ~15;
  const uint32_t pixel_bytes = uint32_t(bw) * uint32_t(height);
  const uint32_t size = aimfmt::kHeaderBytes + pixel_bytes + 256 * 4;
  // The parentheses zero the pixels, and index 0 has alpha 0, so parts of the atlas not yet used
  // are transparent.
  auto* image = new uint8_t[size]();
  AimHeader h{};
  h.header_size = aimfmt::kHeaderBytes;
  h.clut_entries = 256;
  h.format = 5;
  h.width = uint16_t(width);
  h.height = uint16_t(height);
  h.buffer_width = uint16_t(bw);
  h.buffer_height = uint16_t(height);
  h.pixel_bytes = pixel_bytes;
  std::memcpy(image, &h, sizeof h);
  // Entry i is black with alpha i: a glyph's coverage is its alpha.
  for (uint32_t i = 0; i < 256; ++i) {
    const uint32_t word = i << 24;
    std::memcpy(image + aimfmt::kHeaderBytes + pixel_bytes + i * 4, &word, 4);
  }
  int entry = -1;
  {
    SingletonUse<CAimManager> aim;
    if (aim) entry = aim->Register(image, size);
  }
  delete[] image;
  return entry;
}

void CSystemFont::PrepareText(SystemFontText* text, const uint16_t* string, int layer, int x, int y) {
  if (lib == nullptr || cache == nullptr || atlas == nullptr || text == nullptr || string == nullptr) return;
  // The old copy is freed before the new string is read, so string must not be text->string
  // itself. That pointer must be null or come from an earlier call.
  delete[] text->string;
  text->string = nullptr;
  CheckShutdown();
  const size_t n = Length(string);
  text->string = new uint16_t[n + 1];
  std::memcpy(text->string, string, (n + 1) * sizeof(uint16_t));

  const int max_h = info.maxGlyphHeight;
  for (size_t i = 0; i < n; ++i) {
    const uint16_t c = string[i];
    if (cache->Find(c) != nullptr) continue;
    SceFontCharInfo ci{};
    CheckShutdown();
    // Nothing is cached on failure, so the character is asked for again next time and meanwhile
    // leaves a gap of kCachedMissWidth.
    if (sceFontGetCharInfo(font, c, &ci) != 0) continue;
    // The cell includes the space left of the bitmap: a bitmap 10 wide with a left offset of 2
    // needs 12. All cells have the same height, so the glyphs of a string can share one y.
    const int cw = int(ci.bitmapWidth) + ci.bitmapLeft;
    const int ch = max_h + 4;
    // A cell no fresh texture could hold is left out, so no texture is made
    // for it again and again.
    if (cw > kGlyphTextureSide || ch > kGlyphTextureSide || cw < 0) continue;
    int cx = 0, cy = 0;
    uint8_t* pixels = atlas->Alloc(&cx, &cy, cw, ch);
    if (pixels == nullptr) {
      const int entry = CreateGlyphTexture(kGlyphTextureSide, kGlyphTextureSide);
      if (entry < 0) continue;
      atlas->SetTexture(entry);
      pixels = atlas->Alloc(&cx, &cy, cw, ch);
      if (pixels == nullptr) continue;
    }
    SceFontGlyphImage image{};
    image.pixelFormat = SCE_FONT_PIXELFORMAT_8;
    // Positions are in 64ths of a pixel: a cell at 20 with a left offset of 2 gives 22 x 64 =
    // 1408.
    image.xPos64 = (cx + ci.bitmapLeft) * 64;
    // Puts the baseline at the font's greatest ascent plus 4 pixels (256 / 64) below the cell's
    // top, the same for each glyph. Those 4 pixels are the ones added to the cell height.
    image.yPos64 = info.maxGlyphAscenderI + (cy - ci.bitmapTop) * 64 + 256;
    image.bufWidth = kGlyphTextureSide;
    image.bufHeight = kGlyphTextureSide;
    image.bytesPerLine = kGlyphTextureSide;
    image.bufferPtr = pixels;
    CheckShutdown();
    if (sceFontGetCharGlyphImage(font, c, &image) != 0) continue;
    // Added only after the image was drawn, so a cache entry with a texture has its pixels. The
    // advance is cut to whole pixels, 704 / 64 = 11.
    cache->Add(cx, cy, cw, ch, c, atlas->texture, ci.sfp26AdvanceH / 64);
  }
  text->natural_width = MeasureCached(string);
  text->natural_height = max_h;
  text->layer = layer;
  text->anchor_x = text->draw_x = x;
  text->anchor_y = text->draw_y = y;
  text->width = text->natural_width;
  text->height = text->natural_height;
}

// The low byte of alignment sets the horizontal place and the next byte the vertical: 1 start, 2
// middle, 3 end. Any other value leaves that coordinate as the caller filled it. For 2 with x 100,
// box 200 and width 51 the result is 100 + 100 - 25 = 175.
void ComputeAlignedPosition(int32_t* out, int alignment, int x, int y, int box_width, int box_height, int width,
                            int height) {
  switch (alignment & 0xff) {
    case 1: out[0] = x; break;
    case 2: out[0] = x + (box_width >> 1) - (width >> 1); break;
    case 3: out[0] = x + box_width - width; break;
    default: break;
  }
  switch ((alignment >> 8) & 0xff) {
    case 1: out[1] = y; break;
    case 2: out[1] = y + (box_height >> 1) - (height >> 1); break;
    case 3: out[1] = y + box_height - height; break;
    default: break;
  }
}

void CSystemFont::LayoutText(SystemFontText* text, int alignment, int box_width, int height) {
  // Protects the divisions below and skips texts that ClearText has emptied.
  if (text == nullptr || text->natural_width == 0 || text->natural_height == 0) return;
  text->height = height;
  // Keeps the proportions: a text 90 by 18 set to height 12 becomes 60 wide.
  text->width = height * text->natural_width / text->natural_height;
  // The out position keeps the last alignment where this one sets nothing.
  int32_t out[2] = {out_x, out_y};
  // The text's own height is passed as the box height, so each vertical alignment of 1 to 3 yields
  // anchor_y.
  ComputeAlignedPosition(out, alignment, text->anchor_x, text->anchor_y, box_width, height, text->width, height);
  out_x = out[0], out_y = out[1];
  text->draw_x = out_x;
  text->draw_y = out_y;
  text->scale = float(text->width) / float(text->natural_width);
}

// Returns null if there is nothing it can draw, otherwise the same text. Characters must have gone
// through PrepareText, since missing ones are not rasterised here.
SystemFontText* CSystemFont::DrawText(SystemFontText* text) {
  if (lib == nullptr || text == nullptr || text->string == nullptr || text->natural_width == 0 || cache == nullptr) {
    return nullptr;
  }
  const size_t n = Length(text->string);
  SingletonUse<CSpriteMng> sprites;
  PrimBlock block(sprites.get(), uint32_t(n) * sizeof(SpriteRectTextured));
  float pen = 0;
  for (size_t i = 0; i < n; ++i) {
    const GlyphMetric* m = cache->Find(text->string[i]);
    if (m == nullptr) {
      pen = float(int(pen + kCachedMissWidth * text->scale));
      continue;
    }
    if (m->texture != -1) {
      SpriteRectTextured p;
      SetStandardHeader(p, kPrimRectTextured);
      p.texture = m->texture;
      p.color = 0xffffffffu;
      p.x = text->draw_x + int(pen);
      p.y = text->draw_y;
      p.width = int(float(m->width) * text->scale);
      p.height = text->height;
      SetRectUv(p.uv, m->x, m->y, m->width, m->height);
      block.Put(p);
    }
    // Cut to a whole pixel after each character, so a scaled text can come out slightly narrower
    // than text->width.
    pen = float(int(pen + float(m->advance) * text->scale));
  }
  block.Commit(text->layer);
  return text;
}

void CSystemFont::ClearText(SystemFontText* text) {
  if (text == nullptr) return;
  text->draw_x = text->draw_y = 0;
  // The zero sizes make LayoutText and DrawText return early until the text is prepared again. The
  // object itself is not freed.
  text->natural_width = text->natural_height = 0;
  delete[] text->string;
  text->string = nullptr;
}

// Asks the library for characters not cached, without rasterising or caching them, and counts 0 if
// that fails. Callers must have checked that the cache exists.
int CSystemFont::Advance(uint16_t c) {
  if (const GlyphMetric* m = cache->Find(c)) return m->advance;
  if (lib == nullptr || font == nullptr) return 0;
  SceFontCharInfo ci{};
  CheckShutdown();
  if (sceFontGetCharInfo(font, c, &ci) != 0) return 0;
  return ci.sfp26AdvanceH / 64;
}

int CSystemFont::MeasureText(const uint16_t* string, int height) {
  if (cache == nullptr || string == nullptr || info.maxGlyphHeight == 0) return 0;
  int sum = 0;
  for (const uint16_t* p = string; *p != 0; ++p) sum += Advance(*p);
  // Scales the sum once, so rounding does not add up: 50 at height 12 with a greatest glyph height
  // of 18 gives 600 / 18 = 33.
  return sum * height / info.maxGlyphHeight;
}

int CSystemFont::MeasureChar(uint16_t c, int height) {
  if (cache == nullptr || info.maxGlyphHeight == 0) return 0;
  return Advance(c) * height / info.maxGlyphHeight;
}

// Works from the cache alone at natural size, so PrepareText calls it after its loop has added the
// new characters.
int CSystemFont::MeasureCached(const uint16_t* string) {
  if (cache == nullptr || string == nullptr) return 0;
  int sum = 0;
  for (const uint16_t* p = string; *p != 0; ++p) {
    const GlyphMetric* m = cache->Find(*p);
    sum += m != nullptr ? m->advance : kCachedMissWidth;
  }
  return sum;
}
