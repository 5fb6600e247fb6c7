// Where the enemies' pictures lie on the object pages (placeholder data of
// ours): tools/birch_data draws them there and the enemies' frame records
// name them. An enemy's picture is 48 x 64 pixels (3 x 4 tiles), facing
// right, feet on the bottom row; each type has a page of its own and a
// palette of its own.
#pragma once

#include <cstdint>

namespace birch::sprites {

enum EnemyPose : uint32_t {
  kFoeStand, kFoeStandB, kFoeWalkA, kFoeWalkB, kFoeBackA, kFoeBackB, kFoeWindUp, kFoeStrike, kFoeThrust,
  kFoeFlinch, kFoeHeavy, kFoeLaunch, kFoeLie, kFoeCrouch, kFoeTaunt, kFoeGrab, kFoeRun, kFoeKick, kFoeCheer,
  kFoePoses
};

// Enemy type t's page (types 0-2, 7 and 8 so far) and palette.
inline constexpr uint32_t kFoePage = 0x30;
inline constexpr uint8_t kFoePalettes[3] = {7, 12, 13};
// The palettes of the bosses of types 7 and 8.
inline constexpr uint8_t kBossPalettes[2] = {14, 15};

// A pose's tile code on an object page: five figures a row, four rows.
constexpr uint16_t PageTile(uint32_t page, uint32_t pose) {
  return uint16_t(page << 8 | (pose / 5) * 0x40 | (pose % 5) * 3);
}
constexpr uint16_t FoeTile(uint32_t type, uint32_t pose) { return PageTile(kFoePage + type, pose); }

// Enemy types 6 and 21 (the lancer and the patrol rider) on foot show the
// poses above on pages of their own; riding, the poses below (the rider
// seated, drawn over its mount) on two more.
enum RiderPose : uint32_t {
  kRideSit, kRideLean, kRideBack, kRideTurn, kRideRear, kRideBrace, kRideThrust, kRideSwing, kRideChop,
  kRideCharge, kRideHurtA, kRideHurtB, kRideHurtC, kRideHurtD, kRideHurtE, kRidePoses
};
// Their pages by kind (0 type 6, 1 type 21), on foot and riding, and their
// palettes.
inline constexpr uint32_t kLancerFootPages[2] = {0x0C, 0x0D};
inline constexpr uint32_t kLancerRiderPages[2] = {0x0E, 0x0F};
inline constexpr uint8_t kLancerPalettes[2] = {22, 23};

}  // namespace birch::sprites
