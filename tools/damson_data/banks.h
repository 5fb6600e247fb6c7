// DAMSON's sprite banks, ours: the common patterns' file (the grid banks of
// the screen works and the stage effects, the quads' table, the common frame
// bank, the banks' colours and the pages of their pictures), and each
// fighter's frame bank in its file (the poses and the common groups' pictures,
// each character's own, with their ground tiles), in damson_layout's formats.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/pixelart/pixelart.h"

namespace damson_data {

// A page of video memory: its place, size (16-bit words) and words.
struct BankPage {
  int16_t x, y, w, h;
  std::vector<uint16_t> words;
};
// The grid banks' pictures (markers, effect shapes, portraits, the quads'
// panel) and the fighters' ground tiles.
std::vector<BankPage> BankPages();

std::vector<uint8_t> CommonPatternFile();
// The cast roll's pattern file: the effects' bank's first items (the roll's
// shapes among them) in the file's fixed layout, on the same pages.
std::vector<uint8_t> CastPatternFile();
// The cells of the effects' bank that lie on the decorations' page (the
// large target's pictures), which the stages' screen files upload with it.
pixelart::Picture BonusCells();
// The cells of the effects' bank that lie on the font's page 30 (the
// pictures of the screens between fights), which the font files carry.
pixelart::Picture BetweenCells();

// A frame bank: a header at its start, then the frame table, the patterns,
// the tile-mosaic table and the offset pairs.
std::vector<uint8_t> FighterBank(int character);
// The fighter's bank written into its file at damson_layout's place.
void PutFighterBank(std::vector<uint8_t>& file, int character);

// The decoded patterns of a bank's frames, in its frame table's order: bank
// 0-11 a fighter's, 12 the common frames.
std::vector<std::vector<uint16_t>> FramePatterns(int bank);

// The 16 colours of the effects' shapes (palette 49) and of the markers
// (palette 50), which the stage colour files carry too for the palettes the
// effect family overrides with.
std::vector<uint16_t> ShapeColours();
// The hit sparks' tinted palettes (the shapes' colours with the sparks'
// body, core and rays in the tint): 0 side 0's (palette 11 of the text
// banks), 1 side 1's (palette 14), 2 the second variant's (palette 52).
// Only indices 5 on differ from the text palettes there, which keep the
// letters' 1-4.
std::vector<uint16_t> SparkTintColours(int tint);

}  // namespace damson_data
