// The animation scripts of the large enemies (list B): native data of the
// program. Kind 12's follow the program's frames; the others are
// placeholders of ours, mostly one picture held for as long as the role
// lasts. A role that comes in several looks (a part, a direction, a damage
// stage) is a run of scripts: the first id plus the index.
#pragma once

#include <cstdint>

enum LargeScriptId : uint32_t {
  // Kind 5's guardian: its body and its firing flash (+ sub-kind).
  kScGuard,
  kScGuardFiring = kScGuard + 2,
  // Kind 3 and its kind-21 guns.
  kScCarrier = kScGuardFiring + 2,
  kScGunIdle,
  kScGunReady,
  kScGunFiring,
  kScGunAfter,
  // Kind 6: the body, a part's idle look (part byte / 2 - 1), part 4's four
  // volley scripts (the fourth is the fast one), the wreck, part 12's
  // fly-off.
  kScHullBody,
  kScHullIdle,
  kScHullVolley = kScHullIdle + 14,
  kScHullWreck = kScHullVolley + 4,
  kScHullFlyOff,
  // Kind 11.
  kScFortBody,  // + damage stage / 2: ordinary, then the three damage scripts
  kScFortWreck = kScFortBody + 4,
  kScFortOverlay,  // + the body's damage stage / 2
  kScFortHatch = kScFortOverlay + 4,
  kScFortHatchDirection,  // + direction (0 up, 1 down, 2 still)
  kScFortHatchDamaged = kScFortHatchDirection + 3,  // + 0 first, 1 second
  kScFortHatchRelease = kScFortHatchDamaged + 2,
  kScFortHatchFinal,
  kScFortHatchOverlay,  // + the hatch's damage stage / 2
  kScFortPlate = kScFortHatchOverlay + 5,
  kScFortPlateBroken,
  kScFortPlateOverlay,
  kScFortPlateOverlayBroken,
  kScFortHeightA,  // 12 frames
  kScFortHeightADamaged = kScFortHeightA + 12,  // 10 frames
  kScFortHeightAEnd = kScFortHeightADamaged + 10,  // 3 frames
  kScFortHeightB = kScFortHeightAEnd + 3,  // 8 frames
  kScFortHeightBDamaged = kScFortHeightB + 8,  // 2 frames
  kScFortGun = kScFortHeightBDamaged + 2,
  kScFortGunDamaged,
  kScFortGunDestroyed,
  kScFortGunOverlay,  // + the gun's damage stage / 2
  kScFortOrnament = kScFortGunOverlay + 2,
  kScFortBlock,
  kScFortBlockDamaged,
  kScFortBlockDestroyed,
  kScFortLid,
  kScFortLidDestroyed,
  kScFortSpray,
  kScFortGlow,
  kScFortFaceRest,  // + facing
  kScFortFaceTurn = kScFortFaceRest + 2,  // + the facing turned to; ends on its resting frame
  kScFortFaceFlash = kScFortFaceTurn + 2,
  // Kind 12.
  kScCrawlerDriveLeft,
  kScCrawlerDriveRight,
  kScCrawlerHalt,
  kScCrawlerWreck,
  kScDoorAClosed,
  kScDoorAOpening,
  kScDoorAClosing,
  kScDoorBClosed,
  kScDoorBOpening,
  kScDoorBClosing,
  kScPod,
  kScPodDamaged,
  kScCluster,
  kScArmourA,
  kScArmourB,
  kScHatchOpening,
  kScHatchClosing,
  kScSideBlock,
  kScLauncherIdle,
  kScLauncherFiring,
  kScBeamIdle,
  kScBeamFiring,
  kScSweepGun,
  kScTopGunAim,  // + aim script 0-12
  kScExplosion = kScTopGunAim + 13,  // the shared explosion
  // Kind 13.
  kScBossBody,
  kScBossArmour,  // + part number - 1
  kScBossWreck = kScBossArmour + 11,  // + part number - 1
  kScBossGun = kScBossWreck + 11,  // + direction - 16
  kScBossGunFiring = kScBossGun + 9,  // + direction - 16
  kScBossTurret = kScBossGunFiring + 9,  // + set x 17 + direction - 8
  kScBossTurretFiring = kScBossTurret + 34,  // + set x 17 + direction - 8
  kScBossCloser = kScBossTurretFiring + 34,
  kScBossClosing,
  // Kind 14.
  kScHoverEntry,
  kScHoverDamaged,
  kScHoverWreck,
  kScHoverNose,
  kScHoverNoseWreck,
  kScHoverPod,  // + (part 4: 0, part 6: 5) + signal value - 1
  kScHoverEngine = kScHoverPod + 10,  // + signal value - 1
  kScHoverPartWreck = kScHoverEngine + 2,
  kScHoverFin,
  kScHoverFinEnd,
  // Kind 15: + 0 the engine, 1 a car.
  kScTrainRun,
  kScTrainSlope = kScTrainRun + 2,
  // The boss of scene 5 (kinds 22-27); the guns of kinds 23-25 share
  // their aim and firing scripts (+ direction / 2).
  kScS5HullBody = kScTrainSlope + 2,
  kScS5HullCore,
  kScS5HullPlate,  // + damage stage (0-2)
  kScS5HullFitting = kScS5HullPlate + 3,
  kScS5HullGuard,
  kScS5BlockBody,
  kScS5BlockPiece,  // + sub-kind
  kScS5BlockDecoration = kScS5BlockPiece + 4,  // + sub-kind
  kScS5GunAim = kScS5BlockDecoration + 2,  // + direction / 2
  kScS5GunFire = kScS5GunAim + 16,  // + direction / 2
  kScS5Wreck = kScS5GunFire + 16,
  kScS5CraftBody,
  kScS5CraftBow,  // the look, then + 1 + damage stage
  kScS5CraftDeck = kScS5CraftBow + 5,  // the look, then + 1 + damage stage
  kScS5CraftFin = kScS5CraftDeck + 4,  // + sub-kind
  kScS5CraftRear = kScS5CraftFin + 2,  // + sub-kind
  kScS5CraftHatch = kScS5CraftRear + 2,
  kScS5CraftEngine,
  kScS5PlatformBody,
  kScS5PlatformFrame,
  kScS5PlatformBlock,
  kScS5PlatformCore,
  kScS5PlatformPlate,  // + sub-kind
  kScS5CarrierBody = kScS5PlatformPlate + 2,
  kScS5CarrierSide,  // + sub-kind
  kScS5CarrierCover = kScS5CarrierSide + 2,
  kScS5CarrierCore,
  kScS5CoreBody,
  kScS5CorePlate,  // + sub-kind
  kScS5CorePlateWreck = kScS5CorePlate + 3,
  kScS5CoreTurret,  // + set x 5 + swing pose
  kScS5CoreTurretWreck = kScS5CoreTurret + 10,
  kScS5CoreOrnament,
  // Kind 19.
  kScFinalMode,  // + mode (0 idle, 1-7)
  kScFinalAimer = kScFinalMode + 8,  // + angle / 16
  kScFinalOuter = kScFinalAimer + 16,
  kScFinalInner,
  kScFinalPiece,  // + sub-kind
  kScFinalArmour = kScFinalPiece + 3,
  kScFinalFlare,
  // Kind 7: a script by pod record (the record's base pattern and up).
  kScCreaturePod = kScFinalFlare + 1,
  kScCreaturePodWreck = kScCreaturePod + 21,
  kScCreatureHead,
  kScCreatureHeadOpen,
  kScCreatureHeadWreck,
  // Kind 18.
  kScS6Body,
  kScS6CoreClosed,
  kScS6CoreOpening,
  kScS6CoreOpen,
  kScS6CoreAim,
  kScS6CoreFan,
  kScS6Part,  // + 0 the gun, 1 part 6, 2 part 8, 3 part 10
  kScS6GunFiring = kScS6Part + 4,
  kScS6Shield,  // + 0 part 12, 1 part 14
  kScS6Debris = kScS6Shield + 2,  // + 0 sub-kind 0, 1 the others
  // Kind 9.
  kScS7BodyMain = kScS6Debris + 2,
  kScS7BodyRoar,
  kScS7CoreEntry,
  kScS7CoreOpen,
  kScS7CoreIdle,
  kScS7CoreFire,
  kScS7Cover,
  kScS7CoverLand,
  kScS7CoverSink,
  kScS7HatchClosed,
  kScS7HatchOpening,
  kScS7HatchClosing,
  kScS7Arm,  // + script 0-5
  kScS7Mount = kScS7Arm + 6,  // + pose 0-3
  kScS7Tail = kScS7Mount + 4,  // + pose 0-2
  kScS7SideGun = kScS7Tail + 3,  // + pose 0-7
  kScS7Flame = kScS7SideGun + 8,
  // Kind 20: the display sets' scripts (the program's pattern codes), in
  // the order of their first use by the sets' tables.
  kScSet,
  kLargeScripts = kScSet + 35,
};

// The first entry of a script.
uint32_t alder_large_script(uint32_t id);

// The script table (registered with the program's script tables).
extern const uint32_t* const alder_large_scripts;
extern const uint32_t alder_large_script_entries;
