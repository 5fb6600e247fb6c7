// Where the pictures of pool C's items, barriers, containers, effects and
// markers lie on the object pages (placeholder data of ours):
// tools/birch_data draws them there and their frame records
// (objects/pool_c_anims.cpp) name them.
#pragma once

#include <cstdint>

namespace birch::fx_sprites {

inline constexpr uint32_t kPage = 0x3C;  // pages 0x3C-0x3E

// 16 x 16: the small food (type 7, seven), the small treasure (type 9, six),
// the special items (type 10, seven).
constexpr uint16_t SmallFood(uint32_t v) { return uint16_t(kPage << 8 | v); }
constexpr uint16_t SmallTreasure(uint32_t v) { return uint16_t(kPage << 8 | (8 + v)); }
constexpr uint16_t Special(uint32_t v) { return uint16_t(kPage << 8 | (0x10 + v)); }
// 16 x 16 effects: two frames of dust, of the sparkle and of a fragment, a
// container's piece, the enemy's and the ride object's markers, the blink
// flash.
inline constexpr uint16_t kDust = 0x3C18, kSparkle = 0x3C1A, kFragment = 0x3C1C, kPiece = 0x3C1E;
inline constexpr uint16_t kEnemyMarker = 0x3C1F, kMountMarker = 0x3C32, kBlinkFlash = 0x3C33;
// 32 x 16: the large food (type 6, five) and treasure (type 8, four); the
// entering players' markers (by character) and the level-up caption.
constexpr uint16_t LargeFood(uint32_t v) { return uint16_t(kPage << 8 | (0x20 + 2 * v)); }
constexpr uint16_t LargeTreasure(uint32_t v) { return uint16_t(kPage << 8 | (0x2A + 2 * v)); }
constexpr uint16_t PlayerMarker(uint32_t c) { return uint16_t(kPage << 8 | (0x36 + 2 * c)); }
inline constexpr uint16_t kCaption = 0x3C3C;
// 96 x 48: the barrier standing and broken; 32 x 48: the container
// standing and broken, two frames of an explosion, the enemy's aura;
// 48 x 64: the after-image.
inline constexpr uint16_t kBarrier = 0x3D00, kBarrierBroken = 0x3D06;
inline constexpr uint16_t kContainer = 0x3D0C, kContainerBroken = 0x3D0E;
inline constexpr uint16_t kExplosion = 0x3D30, kAura = 0x3D34, kAfterimage = 0x3D36;
// 32 x 16: the score figures, by score entry / 4 (64; blank past the
// score table's 57).
constexpr uint16_t ScoreFigure(uint32_t v) { return uint16_t((kPage + 2) << 8 | (2 * v)); }

// The part lists the frames use (data/char_sprites.h has the others): a
// 32 x 16 picture, 32 x 48, 16 x 16, a 64 x 48 (here 96 x 48 from X - 32)
// and a 48 x 64 figure.
inline constexpr uint32_t kList32x16 = 1, kList32x48 = 2, kList16 = 4, kListWide = 5, kListFigure = 0;
// The object palettes: 10 the items', 6 the props'.
inline constexpr uint32_t kItemPalette = 10, kPropPalette = 6;

}  // namespace birch::fx_sprites
