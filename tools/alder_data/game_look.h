// The demo disc's look (placeholder art of ours): scenery tiles and stage
// map pages in the spirit of each stage, palettes per stage, and sprites
// with silhouettes and colours of their own. The tests keep the
// coordinate-coded pages and art (pages.cpp, screen_art.cpp) where they
// check exact copies; the builder puts this look on the disc.
//
// Colour conventions, so that new art fits in:
// - Sprites (object bank, every palette): 0 outline, 1 grey, 2 white,
//   3-5 the palette's first hue (mid, light, dark), 6-8 its second hue,
//   9-11 its third, 12 yellow, 13 orange, 14 red; 15 clear. Palettes 1
//   and 2 are the first player's (blue), 3 and 12 the second's (red); 8
//   is the flash of hit objects.
// - Scroll layer 3 (far scenery): palettes 11 and 12 the sky (0-9 a
//   gradient, 10-14 clouds; the stage-3 lightning replaces them), 8 the
//   mountains, 9 the forest and fields.
// - Scroll layer 2 (near scenery): palette 3 the ground (or water), 4 the
//   buildings, 5 the trees.
// The scenery keeps off the palettes the scene events animate.
#pragma once

#include <cstdint>
#include <string>

#include "tools/alder_data/alder_data.h"
#include "tools/alder_data/screen_art.h"

namespace alder_data {

// The stage map pages and palette sets of the demo disc.
const ScreenArt& GameArt();
// The entry palette blocks in the form of palettes.txt: the sprite
// palettes, the text palettes and the first stage's scenery palettes.
std::string GamePalettesText();
// Colour c (0-15) of sprite palette p (0-31), brightness 15.
uint16_t SpriteColour(int p, int c);

// Scroll page p (pages 8 and up: scenery) and object page p of the demo
// disc; the text layer's pages and the object pages other art fills come
// from ScrollPage and ObjectPage.
Page GameScrollPage(int p);
Page GameObjectPage(int p);

// Draws the title block (text codes 960-1007, which the title screen and
// the staff roll's end show) as the game's name over text page p; the
// tests' disc keeps the closing picture of the ending there.
void DrawTitleLogo(Page& pg, int p);

// The scroll graphics pages the game art's map entries name.
inline constexpr int kNearSceneryPage = 17;  // 16 x 16 tiles, layer 2
inline constexpr int kFarSceneryPage = 65;   // 32 x 32 tiles, layer 3

}  // namespace alder_data
