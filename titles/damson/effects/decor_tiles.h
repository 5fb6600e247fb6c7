// The sprite-slot decorations' pictures: tiles on one page of video memory
// that each stage's screen file uploads (tools/damson_data draws them from
// this table), which the decorations' tile blocks name. The top half holds
// 32 x 32 tiles (the 32-pixel layer's decorations), the bottom half 16 x 16
// tiles (the 16-pixel layer's). A look is a block of columns x rows tiles,
// numbered from its first tile column by column.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "titles/damson/effects/fight_pictures.h"

namespace decor_tiles {

// Page 9 (video memory (576, 0)): table entry 3 of the layers' pages, past
// the 16-pixel layer's own three.
inline constexpr int kPage = 9, kEntry = kPage - 6;
inline constexpr int kPageX = 576, kPageY = 0;
// The palette the tiles take: the stage's scene colours (its near scenery,
// lights and outlines).
inline constexpr uint8_t kPalette = 0;

enum class Look : uint8_t {
  kSpectator, kCheer, kLamp, kLampLit, kSign, kSignLit, kFlag, kFlagWave, kCrate, kCrateBroken,
  kSmallSpectator, kSmallCheer, kSmallLamp, kSmallLampLit,
  kCount
};
struct LookDef {
  uint8_t size, columns, rows;
  uint16_t first;
};
inline constexpr size_t kLooks = size_t(Look::kCount);
inline constexpr std::array<LookDef, kLooks> kLookDefs = {{
    {32, 1, 2, 0},   {32, 1, 2, 2},   {32, 1, 1, 4},   {32, 1, 1, 5},   {32, 2, 1, 6},   {32, 2, 1, 8},
    {32, 1, 2, 10},  {32, 1, 2, 12},  {32, 2, 2, 14},  {32, 2, 2, 18},
    {16, 1, 2, 128}, {16, 1, 2, 130}, {16, 1, 1, 132}, {16, 1, 1, 133},
}};
constexpr const LookDef& DefOf(Look l) { return kLookDefs[size_t(l)]; }
// The 32-pixel tiles lie in the page's top half, the 16-pixel ones below.
inline constexpr int kTiles32 = 32, kFirstTile16 = 128, kTiles16End = 256;
// Past the 16-pixel tiles, from cell 134 (16 x 16 cells, row by row), the
// large target's pictures of the effects' bank (sprite bank 2, after the
// fight's pictures): whole, worn, wrecked, each 128 x 72 standing on the
// work's place.
inline constexpr int kFirstBonusCell = 134;
inline constexpr uint16_t kTargetPicture = fight_pictures::kItemsEnd;  // + look
inline constexpr int kTargetLooks = 3;
// The look of damage picture 0-15.
constexpr int TargetLook(int picture) { return picture < 6 ? 0 : picture < 12 ? 1 : 2; }

}  // namespace decor_tiles
