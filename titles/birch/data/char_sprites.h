// Where the characters' and the mounts' pictures lie on the object pages
// (placeholder data of ours): tools/birch_data draws them there and the
// players' frame records name them. A character's picture is 48 x 64
// pixels (3 x 4 tiles), a mount's 64 x 48 (4 x 3), a companion's 32 x 16.
#pragma once

#include <cstdint>

namespace birch::sprites {

// A character's pictures, facing right, feet on the bottom row.
enum CharPose : uint32_t {
  kStand, kWalkA, kWalkB, kBack, kWindUp, kStrike, kThrust, kJump, kHurt, kLie,
  kCheer, kRide, kRideStrike, kGuard, kCrouch, kCharPoses
};
// A mount's pictures, facing right.
enum MountPose : uint32_t { kMountStand, kMountStepA, kMountStepB, kMountRear, kMountLeap, kMountPoses };

inline constexpr uint32_t kCharPage = 0x28;   // characters 0-2 on pages 0x28-0x2A
inline constexpr uint32_t kMountPage = 0x2B;  // species 0 and 1 on pages 0x2B, 0x2C
inline constexpr uint32_t kCompanionPage = 0x2D;

// The tile code of a picture's top left tile (16 x 16 tiles, 16 a row).
constexpr uint16_t CharTile(uint32_t character, uint32_t pose) {
  return uint16_t((kCharPage + character) << 8 | (pose / 5) * 0x40 | (pose % 5) * 3);
}
constexpr uint16_t MountTile(uint32_t species, uint32_t pose) {
  return uint16_t((kMountPage + species) << 8 | (pose / 4) * 0x30 | (pose % 4) * 4);
}
// The companion's two wing beats.
constexpr uint16_t CompanionTile(uint32_t beat) { return uint16_t(kCompanionPage << 8 | beat * 2); }

// The part lists (their byte offsets are 4 x these) of a hero, a mount, the
// companion and a hero in the saddle.
inline constexpr uint32_t kPartListFigure = 0, kPartListMount = 5, kPartListCompanion = 6, kPartListRider = 7;

// The object palettes of the mounts' kinds (one a kind, from 24 on: +30 +
// 24 with +30 left 0) hold these colour indices.
enum MountColour : uint8_t { kHide = 2, kHideShade = 3, kMane = 4, kHoof = 5, kEyeWhite = 6, kTack = 7, kTackShade = 8 };

}  // namespace birch::sprites
