// The glyph-page builder: FONT0.AIM and FONT1.AIM, the two glyph pages of the
// message texts, rendered from a font file with FreeType so that every glyph
// lies inside the box that the shell's GlyphSizeTable gives it.
//
// A page is 16 x 16 cells of 16 x 16 pixels (glyph g at column g mod 16, row
// g div 16), 8-bit colour indices whose colour table is white with alpha i
// for index i: a pixel's index is the glyph's coverage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/text/message_glyphs.h"

namespace glyphpages {

inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The character a glyph shows (0 for a blank glyph).
uint32_t CharOf(int page, int glyph);

// The page as an AIM image.
bool BuildPage(const std::string& font_path, int page, std::vector<uint8_t>& aim, std::string& err);

// Sizes of page 0 as the font gives them (advance and ink), for deriving
// the table's entries that are not fixed.
bool MeasurePage0(const std::string& font_path, GlyphSize out[256], std::string& err);

// Coverage (0-255) of an ASCII text drawn at `pixels` size into a w x h
// buffer, its baseline `baseline` rows down; false when the font is missing.
bool RenderText(const std::string& font_path, const std::string& text, int pixels, int baseline, int w, int h,
                std::vector<uint8_t>& coverage, std::string& err);

}  // namespace glyphpages
