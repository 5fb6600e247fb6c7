// The sprite pattern numbers of the large enemies (list B). Kind 12's are
// the program's own; the others are placeholder numbers of ours. The
// pictures behind them are placeholder data too (tools/alder_data draws
// them: large_enemy_art.cpp).
#pragma once

#include <cstdint>

namespace alder_large {

// List B kind 5's guardian: its body, and the same while it flashes its
// shots (part byte 0; sub-kind 0 a scene's last guardian, 1 one that holds
// the view on the way).
enum : uint32_t {
  kGuardBody = 0x1a40,  // + sub-kind (0, 1)
  kGuardFiring = kGuardBody + 2,  // + sub-kind
};

// List B kind 3 (the gun carrier) and kind 21 (its guns).
enum : uint32_t {
  kCarrierBody = 0x1700,
  kGunIdle,
  kGunReady,
  kGunFiring,
  kGunAfter,
};

// List B kind 6: the body, one look a part (part byte / 2 - 1, parts 2-28),
// the cannon's muzzle flash, the wreck's two frames and part 12 flying off.
enum : uint32_t {
  kHullBody = 0x1740,
  kHullPart,  // + part byte / 2 - 1
  kHullVolley = kHullPart + 14,
  kHullWreck,
  kHullWreck2,
  kHullFlyOff,
};

// List B kind 11.
enum : uint32_t {
  kFortBody = 0x1780,  // + damage stage / 2 (0-3)
  kFortWreck = kFortBody + 4,
  kFortOverlay,  // + damage stage / 2 (0-3)
  kFortHatch = kFortOverlay + 4,
  kFortHatchUp,
  kFortHatchDown,
  kFortHatchStill,
  kFortHatchDamaged,  // first and second damage
  kFortHatchDamaged2,
  kFortHatchRelease,
  kFortHatchFinal,
  kFortHatchOverlay,  // + damage stage / 2 (0-4)
  kFortPlate = kFortHatchOverlay + 5,
  kFortPlateBroken,
  kFortPlateOverlay,
  kFortPlateOverlayBroken,
  kFortHeightA,  // 12 frames
  kFortHeightADamaged = kFortHeightA + 12,  // 10 frames
  kFortHeightAEnd = kFortHeightADamaged + 10,  // 3 frames
  kFortHeightB = kFortHeightAEnd + 3,  // 8 frames
  kFortHeightBDamaged = kFortHeightB + 8,  // 2 frames
  kFortGun = kFortHeightBDamaged + 2,
  kFortGunDamaged,
  kFortGunDestroyed,
  kFortGunOverlay,  // + damage stage (0, 1)
  kFortOrnament = kFortGunOverlay + 2,
  kFortBlock,
  kFortBlockDamaged,
  kFortBlockDestroyed,
  kFortLid,
  kFortLidDestroyed,
  kFortSpray,
  kFortGlow,
  kFortFace,  // + facing (0 left, 1 right)
  kFortFaceTurn = kFortFace + 2,  // + facing
  kFortFaceFlash = kFortFaceTurn + 2,
};

// List B kind 12: the program's pattern numbers.
enum : uint32_t {
  kCrawlerDrive = 0x1614,     // 0x1614-0x1617
  kCrawlerWreck = 0x1618,
  kCrawlerDoorA = 0x1619,     // closed, then 0x161a-0x1622 opening
  kCrawlerDoorB = 0x1623,     // closed, then 0x1624-0x162c opening
  kCrawlerPod = 0x162d,       // 0x162d-0x163b
  kCrawlerPodDamaged = 0x163c,  // 0x163c-0x1640
  kCrawlerHatch = 0x1641,     // 0x1641-0x1646
  kCrawlerArmourA = 0x1647,   // 0x1647-0x1649
  kCrawlerCluster = 0x164a,   // 0x164a-0x164c
  kCrawlerArmourB = 0x164d,
  kCrawlerSideBlock = 0x164e,  // 0x164e-0x1651
  kCrawlerLauncher = 0x1652,  // idle, then 0x1653-0x1658 firing
  kCrawlerBeamGun = 0x1679,   // idle, then 0x167a-0x167c firing
  kCrawlerSweepGun = 0x167d,  // 0x167d-0x1686
  kCrawlerTopGun = 0x1687,    // 0x1687 + 4k .. 0x168a + 4k, k = 0-12
  kExplosionFrames = 0x1c28,  // 0x1c28-0x1c40: the shared explosion
};

// List B kind 13.
enum : uint32_t {
  kBossBody = 0x17e0,
  kBossArmour,  // + part number - 1 (parts 1-11; 3 is the gun)
  kBossWreck = kBossArmour + 11,  // + part number - 1
  kBossGun = kBossWreck + 11,     // + direction - 16 (16-24)
  kBossGunFiring = kBossGun + 9,
  kBossTurret,                      // + set x 17 + direction - 8 (8-24)
  kBossTurretFiring = kBossTurret + 34,  // + set
  kBossCloser = kBossTurretFiring + 2,
  kBossCloserLit,
};

// List B kind 14.
enum : uint32_t {
  kHoverBody = 0x1840,
  kHoverBodyDamaged,
  kHoverWreck,
  kHoverNose,  // part 2
  kHoverNoseWreck,
  kHoverPod,  // + (part 4: 0, part 6: 5) + signal value - 1
  kHoverEngine = kHoverPod + 10,  // part 8, + signal value - 1
  kHoverPartWreck = kHoverEngine + 2,
  kHoverFin,  // part 10
  kHoverFinEnd,
};

// List B kind 15.
enum : uint32_t {
  kTrainEngine = 0x1880,
  kTrainEngineSlope,
  kTrainCar,
  kTrainCarSlope,
};

// The boss of scene 5: kind 22's hull and parts, kind 23's gun block, the
// guns kinds 23-25 share (+ direction / 2), the small wreck, kind 24's
// craft, kind 25's platform, kind 26's carrier, kind 27's gun core.
enum : uint32_t {
  kS5HullBody = 0x1900,
  kS5HullCore,
  kS5HullPlate,  // + damage stage (0-2)
  kS5HullFitting = kS5HullPlate + 3,  // two frames
  kS5HullGuard = kS5HullFitting + 2,  // two frames
  kS5BlockBody = 0x1910,
  kS5BlockPiece,  // + sub-kind (0-3)
  kS5BlockDecoration = kS5BlockPiece + 4,  // + sub-kind (0, 1)
  kS5Gun = 0x1920,  // + direction / 2
  kS5GunFiring = kS5Gun + 16,
  kS5Wreck,
  kS5CraftBody = 0x1940,
  kS5CraftBow,  // the look, then + 1 + damage stage (0-3)
  kS5CraftDeck = kS5CraftBow + 5,  // the look, then + 1 + damage stage (0-2)
  kS5CraftFin = kS5CraftDeck + 4,  // + sub-kind (0, 1)
  kS5CraftRear = kS5CraftFin + 2,  // + sub-kind (0, 1)
  kS5CraftHatch = kS5CraftRear + 2,
  kS5CraftEngine,
  kS5PlatformBody = 0x1960,
  kS5PlatformFrame,
  kS5PlatformBlock,
  kS5PlatformCore,
  kS5PlatformPlate,  // + sub-kind (0, 1)
  kS5CarrierBody = 0x1970,
  kS5CarrierSide,  // + sub-kind (0, 1)
  kS5CarrierCover = kS5CarrierSide + 2,
  kS5CarrierCore,
  kS5CoreBody = 0x1980,
  kS5CorePlate,  // + sub-kind (0-2)
  kS5CorePlateWreck = kS5CorePlate + 3,
  kS5CoreTurret,  // + set x 5 + swing pose (set 0: sub-kind 0, set 1: sub-kinds 1 and 2)
  kS5CoreTurretWreck = kS5CoreTurret + 10,
  kS5CoreOrnament,
};

// Kind 19, the final form: the body by mode (0-7), the aimer by angle / 16,
// the orbiters, the overlay pieces by sub-kind, the armour and the flare.
enum : uint32_t {
  kFinalBody = 0x19a0,  // + mode
  kFinalAimer = kFinalBody + 8,  // + angle / 16
  kFinalOuter = kFinalAimer + 16,
  kFinalInner,
  kFinalPiece,  // + sub-kind (0-2)
  kFinalArmour = kFinalPiece + 3,
  kFinalFlare,  // two frames
};

// List B kind 7, the scene-6 creature: the pods show the program's pattern
// numbers (16 from each pod's base, open from base + 4 to base + 12); the
// head and the wrecks are ours.
enum : uint32_t {
  kCreaturePodFirst = 0x1c60,  // the lowest pod base; the bases run to 0x1da0
  kCreaturePodLast = 0x1daf,
  kCreatureHead = 0x19e0,
  kCreatureHeadOpen,
  kCreatureHeadWreck,
  kCreaturePodWreck,
};

// List B kind 18, the scene-6 boss: the body, the core closed, opening
// (two frames) and open, its attack looks, the parts, shields and debris.
enum : uint32_t {
  kS6Body = 0x19f0,
  kS6CoreClosed,
  kS6CoreOpening,  // two frames
  kS6CoreOpen = kS6CoreOpening + 2,
  kS6CoreAim,
  kS6CoreFan,
  kS6Part,  // + 0 the gun (part 4), 1 part 6, 2 part 8, 3 part 10
  kS6GunFiring = kS6Part + 4,
  kS6Shield,  // + 0 part 12, 1 part 14
  kS6Debris = kS6Shield + 2,  // + 0 sub-kind 0, 1 the others
};

// List B kind 9, the scene-7 boss's second form, shows the program's
// pattern numbers where its parts read them (the body's, the mount's, the
// side gun's, the hatch's and the core's idle frame) and ours elsewhere.
enum : uint32_t {
  kS7Cover = 0x2140,  // + 0 waiting, 1-2 landing, 3-4 sinking
  kS7Hatch = 0x2145,  // 0x2145 shut to 0x2149 open
  kS7CoreClosed = 0x214a,
  kS7CoreOpening,  // 0x214b-0x2150
  kS7CoreIdle = 0x2151,  // and 0x2152
  kS7CoreFire = 0x2153,
  kS7ArmRest = 0x215a,   // pose 1: 0x215a-0x2179
  kS7ArmLow = 0x217a,    // pose 0: 0x217a-0x219b
  kS7ArmHigh = 0x219c,   // pose 2: 0x219c-0x219f
  kS7Body = 0x21a0,      // 0x21a0-0x21a3
  kS7Tail = 0x21a4,      // + pose (0-2)
  kS7SideGun = 0x21a7,   // + pose (0-7)
  kS7Mount = 0x21af,     // + pose (0-3)
  kS7Flame = 0x21b3,     // four frames
};

}  // namespace alder_large
