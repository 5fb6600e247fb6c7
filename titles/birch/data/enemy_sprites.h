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

// Enemy type t's page: 0x30 + t (types 0-4, 7, 8 and 19 so far; type 20
// shows 19's pictures), but 0x3B for type 10, since pool B's shots hold
// 0x3A.
inline constexpr uint32_t kFoePage = 0x30;
constexpr uint32_t FoePage(uint32_t type) { return type == 10 ? 0x3B : kFoePage + type; }
// The palettes of types 0-2.
inline constexpr uint8_t kFoePalettes[3] = {7, 12, 13};
// The palettes of the bosses of types 7 and 8.
inline constexpr uint8_t kBossPalettes[2] = {14, 15};
// Type 3's brawler and its chief, type 10's thrower, and the masked
// companions of type 19 (type 20, the chief's escort, wears its colours).
inline constexpr uint8_t kBrawlerPalettes[2] = {16, 17};
inline constexpr uint8_t kThrowerPalette = 18, kCompanionPalette = 19;

// A pose's tile code on an object page: five figures a row, four rows.
constexpr uint16_t PageTile(uint32_t page, uint32_t pose) {
  return uint16_t(page << 8 | (pose / 5) * 0x40 | (pose % 5) * 3);
}
constexpr uint16_t FoeTile(uint32_t type, uint32_t pose) { return PageTile(FoePage(type), pose); }

// Enemy type 5, the mounted captain: its foot poses on page 0x08, its
// poses in the saddle on page 0x09 (the same 48 x 64 figures, drawn at the
// part list of a hero in the saddle), palettes 20 and 21 by variant.
inline constexpr uint32_t kCaptainPage = 0x08, kCaptainSaddlePage = 0x09;
inline constexpr uint8_t kCaptainPalettes[2] = {20, 21};
enum SaddlePose : uint32_t { kSaddleSit, kSaddleLean, kSaddleStrike, kSaddleThrow, kSaddleHurt, kSaddlePoses };
constexpr uint16_t CaptainTile(uint32_t pose) { return PageTile(kCaptainPage, pose); }
constexpr uint16_t CaptainSaddleTile(uint32_t pose) { return PageTile(kCaptainSaddlePage, pose); }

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

// Enemy type 15, the keep's lord: the enemies' poses on page 0x19, its
// poses of the ready stance (the great hammer raised) on 0x1B. Type 16,
// the bird man, in poses of its own on 0x1A. Their palettes 29 and 30.
inline constexpr uint32_t kLordPage = 0x19, kBirdManPage = 0x1A, kLordReadyPage = 0x1B;
inline constexpr uint8_t kLordPalette = 29, kBirdManPalette = 30;
enum LordReadyPose : uint32_t { kReadyStand, kReadyGuard, kReadyWalkA, kReadyWalkB, kReadyPoses };
enum BirdPose : uint32_t {
  kBirdPerchA, kBirdPerchB, kBirdWalkA, kBirdWalkB, kBirdFlyA, kBirdFlyB, kBirdPause, kBirdKickWind, kBirdKick,
  kBirdSlashWind, kBirdSlash, kBirdFlinchHeavy, kBirdFlinchLight, kBirdKnockBack, kBirdKnockDown, kBirdLie,
  kBirdSitUp, kBirdCrouch, kBirdRise, kBirdPoses
};

}  // namespace birch::sprites
