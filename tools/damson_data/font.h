// The font pages of DAMSON's text layer, ours: 4-bit pages of 16 x 16 cells
// (a cell's code is row x 16 + column) whose glyphs read as what the game's
// code means by each code. Indices: 0 transparent, 1 the letter, 2 its
// outline, 3 its shade, 4 a highlight.
//
//   page 28 (video memory 768, 256): the character byte c at code c + 64
//     (the small digits at 0x70 + d, the blank at 96), the big timer digits
//     at 0xC0 + d, the running timer digits at 84 + d (the continue
//     countdown's too), the name entry's back and end marks at 206 and 207,
//     "1", "2", "L",
//     "R" at 1, 2, 28, 34 for the button labels; it is also the status
//     display's page: the vitality bar's segments by fill (208 full up to
//     223, 228 empty), its end cap 225, the round-win mark 95 and the win
//     counters' digits at codes 0-9; the versus screens' 15 x 8 frame at
//     cell 80;
//   page 29 (832, 256): the no-limit mark, codes 48 and 49, and the digits
//     at 0-9; the versus screens' twelve 32 x 32 portraits (the select
//     faces made smaller) at cells 34 + 2c and 66 + 2 (c - 6);
//   page 30 (896, 256): the button icons, 208 square, 209 cross,
//     210 triangle, 211 circle; the extras menu's arrows, left 144 (lit
//     146), right 148 (lit 150), and its entry marker 152 (pressed 153).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/pixelart/pixelart.h"

namespace damson_data {

inline constexpr int kFontPages[3] = {28, 29, 30};

// The page's 256 x 256 texels (pixelart's clear index where nothing is).
pixelart::Picture FontPage(int page);
// The option screen's menu font file: its letters' page and its marks'
// page, raw, in the layout of data_layout.h (kMenuFont...).
std::vector<uint8_t> MenuFontFile();
// The page as a 4-bit TIM without a colour table, placed at its video-memory
// position; the glyphs take their colours from the game's palettes.
std::vector<uint8_t> FontPageTim(int page);

}  // namespace damson_data
