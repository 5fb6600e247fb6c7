// Where enemy type 14's pictures lie (placeholder data of ours): the
// general on foot in every pose of the enemies' list on page 0x16, and
// seated in the saddle in the riders' poses on page 0x17; tools/birch_data
// draws them there (generals.cpp) and the general's frame records name
// them.
#pragma once

#include <cstdint>

#include "titles/birch/data/enemy_sprites.h"

namespace birch::sprites {

inline constexpr uint32_t kGeneralPage = 0x16, kGeneralRiderPage = 0x17;
// On foot, palette 27; in the saddle, palette 28, which the rider loads
// from its own colours at its set-up.
inline constexpr uint8_t kGeneralPalette = 27, kGeneralRiderPalette = 28;
constexpr uint16_t GeneralTile(uint32_t pose) { return PageTile(kGeneralPage, pose); }
constexpr uint16_t GeneralRiderTile(uint32_t pose) { return PageTile(kGeneralRiderPage, pose); }

// The rider's colours (index 15 clear): greys, gold, a purple cloak and a
// blue steel.
inline constexpr uint16_t kGeneralRiderColours[16] = {0xF111, 0xF455, 0xF677, 0xF899, 0xFEEE, 0xFFC6,
                                                      0xFD70, 0xFE7F, 0xFA5C, 0xF808, 0xFDFF, 0xF9BD,
                                                      0xF78A, 0xF678, 0xF456, 0xF111};
// The indices the rider's pictures paint with.
namespace rider_ink {
enum : uint8_t {
  kLine = 1, kSteelDark = 2, kSteel = 3, kWhite = 4, kFace = 5, kGold = 6, kCloakLight = 7, kCloak = 8,
  kCloakDark = 9, kPlume = 10, kBlue = 11, kBlueDark = 12, kBoot = 13, kHair = 14,
};
}  // namespace rider_ink

}  // namespace birch::sprites
