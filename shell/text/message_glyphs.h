// Sizes of the glyphs of the two glyph pages (FONT0.AIM, FONT1.AIM): a glyph
// is drawn from its 16 x 16 cell's top-left corner with this width and
// height, in texels. The pages in the pack file are built to agree with it
// (tools/glyphpages).
#pragma once

#include <cstdint>

struct GlyphSize {
  int32_t width, height;
};

inline constexpr int kGlyphPages = 2;
extern const GlyphSize GlyphSizeTable[kGlyphPages][256];
