// Where enemy types 9 and 18 (the knife fighters and their boss) lie on
// the object pages (placeholder data of ours): tools/birch_data draws them
// there and their frame records name them. Each look has a page of its
// own with the enemies' poses (EnemyPose of enemy_sprites.h): look 0, a
// knife thrower in a short cloak; look 1, a scout with a bandana and a
// quiver of knives; the boss, a tall masked blademaster. The module
// paints them in the palette its variant names; the frame records carry
// the shade palette, which shows while the boss leaps out of sight.
#pragma once

#include <cstdint>

namespace birch::sprites {

inline constexpr uint32_t kKnifePages[3] = {0x10, 0x11, 0x12};
inline constexpr uint8_t kKnifeShadePalette = 24;

}  // namespace birch::sprites
