// The system font: strings the glyph pages do not cover (players'
// nicknames), drawn with the console's font library. Each character is
// rendered once into 8-bit glyph textures of the AIM table; a prepared
// string is drawn as textured rectangles, scaled to any pixel height and
// aligned in a box.
#pragma once

#include <cstdint>
#include <vector>

#include "console/font.h"
#include "shell/system/singleton.h"

struct GlyphMetric {
  int32_t x, y;           // top-left of the glyph's cell in its texture
  int32_t width, height;  // the cell
  int32_t code;           // compared as 16 bits
  int32_t texture;        // AIM entry, -1 for none
  int32_t advance;        // pixels at the font's natural size
};

class CGlyphMetricsCache {
 public:
  virtual ~CGlyphMetricsCache() = default;
  // The cached metric of a character, or null.
  const GlyphMetric* Find(int code);
  void Add(int x, int y, int width, int height, int code, int texture, int advance);

  std::vector<GlyphMetric> list;
  GlyphMetric last_found{};
};

// A shelf packer over one glyph texture at a time.
class CGlyphAtlas {
 public:
  virtual ~CGlyphAtlas();
  void SetTexture(int entry);
  // Reserves a cell; the texture's pixels, or null when it is full or there
  // is none.
  uint8_t* Alloc(int* x, int* y, int width, int height);

  int32_t width = 0, height = 0;
  int32_t cursor_x = 0, cursor_y = 0;
  int32_t row_height = 0;
  int32_t texture = -1;
  std::vector<int32_t> textures;  // every texture used, released with the atlas
};

// A prepared string, owned by its caller.
struct SystemFontText {
  int32_t anchor_x = 0, anchor_y = 0;
  int32_t draw_x = 0, draw_y = 0;
  int32_t natural_width = 0, natural_height = 0;
  int32_t width = 0, height = 0;  // laid out
  uint16_t* string = nullptr;     // zero-terminated copy
  int32_t layer = 0;
  float scale = 1.0f;  // laid-out width / natural width
};

class CSystemFont : public CSingleton<CSystemFont> {
 public:
  static constexpr int kGlyphTextureSide = 256;

  CSystemFont() = default;
  ~CSystemFont() override;

  void Open();
  void Close();
  // On the exit path: no thread enters the library afterwards.
  void Shutdown();

  void PrepareText(SystemFontText* text, const uint16_t* string, int layer, int x, int y);
  void LayoutText(SystemFontText* text, int alignment, int box_width, int height);
  // Null when there is nothing to draw.
  SystemFontText* DrawText(SystemFontText* text);
  void ClearText(SystemFontText* text);
  int MeasureText(const uint16_t* string, int height);
  int MeasureChar(uint16_t c, int height);
  int MeasureCached(const uint16_t* string);
  int CreateGlyphTexture(int width, int height);

  bool IsOpen() const { return lib != nullptr; }

  int32_t out_x = 0, out_y = 0;
  SceFontLibHandle lib = nullptr;
  int32_t last_result = 0;
  SceFontHandle font = nullptr;
  int32_t font_index = -1;
  SceFontInfo info{};
  CGlyphMetricsCache* cache = nullptr;
  CGlyphAtlas* atlas = nullptr;
  uint8_t shut_down = 0;

 private:
  // Parks the calling thread for good once the font is shut down.
  void CheckShutdown() const;
  int Advance(uint16_t c);
};

// Places a width x height rectangle in the box at (x, y): low byte of the
// alignment 1 left, 2 centre, 3 right; high byte 1 top, 2 middle, 3 bottom.
void ComputeAlignedPosition(int32_t* out, int alignment, int x, int y, int box_width, int box_height, int width,
                            int height);

void* FontAlloc(void* data, SceSize size);
void FontFree(void* data, void* block);
