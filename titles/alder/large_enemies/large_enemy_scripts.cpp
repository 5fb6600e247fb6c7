// The animation scripts of the large enemies. Kind 12's show the program's
// frames as its scripts run them; every other script is a placeholder of
// ours in the program's script form.
#include "titles/alder/large_enemies/large_enemy_scripts.h"

#include "titles/alder/large_enemies/large_enemy_looks.h"
#include "titles/alder/objects/object_library.h"

using namespace alder_large;

namespace {

// Builds the animation scripts of the large enemies as one flat array of frame and link entries,
// with a second array giving the index where each script id begins. The constructor of Table runs
// as a constant expression and appends script after script through a few small shape builders.
// Links are stored as distances, so a script can loop, rest on its last picture or run on into
// another script written before it. Other code reaches a script through alder_large_script, which
// turns an id into the address of its first entry. alder_b9_awaited_frames reports two scripts
// together with the pattern to wait for in them.
constexpr uint32_t kEntries = 2560;

// An append-only builder: n is both the number of entries written and the index of the next one. A
// script has no stored length; its closing link is what keeps playback from running into the
// script that follows it in e.
struct Table {
  uint32_t e[kEntries];
  // Indexed by script id, so scripts may be written in an order other than the enum's. An id that
  // was never begun would keep 0, which is where the first script written, kScGuard, starts.
  uint32_t start[kLargeScripts];
  uint32_t n;

  constexpr void Begin(uint32_t id) { start[id] = n; }
  constexpr void Frame(uint32_t pattern, uint32_t ticks) { e[n++] = AnimFrame(pattern, ticks); }
  // The distance is counted from the link's own index, before n moves on. A link at entry 12 back
  // to entry 9 stores -3.
  constexpr void LinkTo(uint32_t entry) { e[n] = AnimLink(int32_t(entry) - int32_t(n)), ++n; }
  // One picture for as long as the role lasts.
  constexpr void Still(uint32_t id, uint32_t pattern) {
    Begin(id);
    Frame(pattern, 0);
    // The argument is taken while n is still the link's own index, so n - 1 is the frame just
    // written and the stored distance is -1.
    LinkTo(n - 1);
  }
  // Patterns first..last (or down to last), `ticks` each, again and again.
  constexpr void Loop(uint32_t id, uint32_t first, uint32_t last, uint32_t ticks) {
    Begin(id);
    Frames(first, last, ticks);
    // Jumps to the first frame of this script. Patterns 7 to 0x12 make 12 frames, so the link
    // stores -12.
    LinkTo(start[id]);
  }
  // The same once, then `held` for as long as the role lasts.
  constexpr void Hold(uint32_t id, uint32_t first, uint32_t last, uint32_t ticks, uint32_t held) {
    Begin(id);
    Frames(first, last, ticks);
    Frame(held, 0);
    // Links to the held frame only, so the run before it plays once.
    LinkTo(n - 1);
  }
  // Writes both ends of the range, in either direction. The test comes after the write and
  // compares for equality, so first == last gives one frame, and a downward run may end at pattern
  // 0 without wrapping.
  constexpr void Frames(uint32_t first, uint32_t last, uint32_t ticks) {
    const int32_t step = last >= first ? 1 : -1;
    for (uint32_t p = first;; p = uint32_t(int32_t(p) + step)) {
      Frame(p, ticks);
      if (p == last) break;
    }
  }
  // Two pictures taking turns.
  constexpr void Blink(uint32_t id, uint32_t a, uint32_t b, uint32_t ticks) {
    Begin(id);
    Frame(a, ticks);
    Frame(b, ticks);
    LinkTo(start[id]);
  }
  // A picture shown for `ticks`, then another held.
  constexpr void Then(uint32_t id, uint32_t a, uint32_t ticks, uint32_t held) {
    Begin(id);
    Frame(a, ticks);
    Frame(held, 0);
    // Goes back to the held picture and not to the start, so the first picture is seen once per
    // start of the script.
    LinkTo(n - 1);
  }

  // Both arrays are zeroed first because the constructor is evaluated at compile time. Order
  // matters where a script links into another: the target must already have been begun, or its
  // start would still read 0.
  constexpr Table() : e{}, start{}, n(0) {
    // Kind 5's guardian.
    for (uint32_t i = 0; i < 2; ++i) {
      Still(kScGuard + i, kGuardBody + i);
      Then(kScGuardFiring + i, kGuardFiring + i, 8, kGuardBody + i);
    }
    // Kind 3 and its guns.
    Still(kScCarrier, kCarrierBody);
    Still(kScGunIdle, kGunIdle);
    Still(kScGunReady, kGunReady);
    // A gun sets its timer to 8 when it starts this script and changes to kScGunAfter when the
    // timer runs out. The flash therefore takes the first 4 ticks and the ready picture fills the
    // rest.
    Then(kScGunFiring, kGunFiring, 4, kGunReady);
    Still(kScGunAfter, kGunAfter);

    // Kind 6.
    Still(kScHullBody, kHullBody);
    for (uint32_t i = 0; i < 14; ++i) Still(kScHullIdle + i, kHullPart + i);
    constexpr uint32_t kVolleyTicks[4] = {6, 4, 3, 2};
    // The other picture, kHullPart + 1, is the idle look of part 4 (4 / 2 - 1 = 1), the part these
    // scripts belong to. A full blink lasts 12, 8, 6 and 4 ticks for the four scripts.
    for (uint32_t i = 0; i < 4; ++i) Blink(kScHullVolley + i, kHullVolley, kHullPart + 1, kVolleyTicks[i]);
    Blink(kScHullWreck, kHullWreck, kHullWreck2, 4);
    Still(kScHullFlyOff, kHullFlyOff);

    // Kind 11.
    for (uint32_t i = 0; i < 4; ++i) Still(kScFortBody + i, kFortBody + i);
    Still(kScFortWreck, kFortWreck);
    for (uint32_t i = 0; i < 4; ++i) Still(kScFortOverlay + i, kFortOverlay + i);
    Still(kScFortHatch, kFortHatch);
    // The three direction scripts are written one by one because their order is fixed by the
    // callers' index: 0 up, 1 down, 2 still.
    Still(kScFortHatchDirection + 0, kFortHatchUp);
    Still(kScFortHatchDirection + 1, kFortHatchDown);
    Still(kScFortHatchDirection + 2, kFortHatchStill);
    Still(kScFortHatchDamaged, kFortHatchDamaged);
    Still(kScFortHatchDamaged + 1, kFortHatchDamaged2);
    Blink(kScFortHatchRelease, kFortHatchRelease, kFortHatchDamaged2, 6);
    Blink(kScFortHatchFinal, kFortHatchFinal, kFortHatchRelease, 8);
    for (uint32_t i = 0; i < 5; ++i) Still(kScFortHatchOverlay + i, kFortHatchOverlay + i);
    Still(kScFortPlate, kFortPlate);
    Still(kScFortPlateBroken, kFortPlateBroken);
    Still(kScFortPlateOverlay, kFortPlateOverlay);
    Still(kScFortPlateOverlayBroken, kFortPlateOverlayBroken);
    for (uint32_t i = 0; i < 12; ++i) Still(kScFortHeightA + i, kFortHeightA + i);
    for (uint32_t i = 0; i < 10; ++i) Still(kScFortHeightADamaged + i, kFortHeightADamaged + i);
    for (uint32_t i = 0; i < 3; ++i) Still(kScFortHeightAEnd + i, kFortHeightAEnd + i);
    for (uint32_t i = 0; i < 8; ++i) Still(kScFortHeightB + i, kFortHeightB + i);
    for (uint32_t i = 0; i < 2; ++i) Still(kScFortHeightBDamaged + i, kFortHeightBDamaged + i);
    Still(kScFortGun, kFortGun);
    Still(kScFortGunDamaged, kFortGunDamaged);
    Still(kScFortGunDestroyed, kFortGunDestroyed);
    for (uint32_t i = 0; i < 2; ++i) Still(kScFortGunOverlay + i, kFortGunOverlay + i);
    Blink(kScFortOrnament, kFortOrnament, kFortOverlay, 12);
    Still(kScFortBlock, kFortBlock);
    Still(kScFortBlockDamaged, kFortBlockDamaged);
    Still(kScFortBlockDestroyed, kFortBlockDestroyed);
    Still(kScFortLid, kFortLid);
    Then(kScFortLidDestroyed, kFortLid, 8, kFortLidDestroyed);
    Blink(kScFortSpray, kFortSpray, kFortGlow, 3);
    // The same two pictures as the spray, but starting on the other one and changing every 5 ticks
    // instead of 3.
    Blink(kScFortGlow, kFortGlow, kFortSpray, 5);
    for (uint32_t f = 0; f < 2; ++f) {
      Still(kScFortFaceRest + f, kFortFace + f);
      Begin(kScFortFaceTurn + f);
      Frame(kFortFaceTurn + f, 6);
      Frame(kFortFace + f, 0);  // the resting frame of the facing
      LinkTo(n - 1);
    }
    Blink(kScFortFaceFlash, kFortFaceFlash, kFortFace, 2);

    // Kind 12, as the program's scripts run.
    Loop(kScCrawlerDriveLeft, kCrawlerDrive + 3, kCrawlerDrive, 4);
    Loop(kScCrawlerDriveRight, kCrawlerDrive, kCrawlerDrive + 3, 4);
    Still(kScCrawlerHalt, kCrawlerDrive);
    Still(kScCrawlerWreck, kCrawlerWreck);
    for (uint32_t door = 0; door < 2; ++door) {
      const uint32_t closed = door == 0 ? kCrawlerDoorA : kCrawlerDoorB;
      // The loop uses id, id + 1 and id + 2, so the enum must keep closed, opening and closing
      // next to each other in that order for both doors.
      const uint32_t id = door == 0 ? kScDoorAClosed : kScDoorBClosed;
      Still(id, closed);
      // Eight pictures of 10 ticks, then the tenth picture of the door, closed + 9, is held: fully
      // open after 80 ticks.
      Hold(id + 1, closed + 1, closed + 8, 10, closed + 9);
      Begin(id + 2);
      Frames(closed + 8, closed + 1, 10);
      // Runs on into the closed script, so a closing door comes to rest without a change of script
      // by its owner. The closed script has to be written first for its start to be known.
      LinkTo(start[id]);
    }
    Loop(kScPod, kCrawlerPod, kCrawlerPod + 14, 2);
    Loop(kScPodDamaged, kCrawlerPodDamaged, kCrawlerPodDamaged + 4, 4);
    Loop(kScCluster, kCrawlerCluster, kCrawlerCluster + 2, 8);
    Loop(kScArmourA, kCrawlerArmourA, kCrawlerArmourA + 2, 8);
    Still(kScArmourB, kCrawlerArmourB);
    Hold(kScHatchOpening, kCrawlerHatch, kCrawlerHatch + 4, 2, kCrawlerHatch + 5);
    // The opening played backwards: five pictures of 2 ticks, then the first picture of the hatch
    // is held.
    Hold(kScHatchClosing, kCrawlerHatch + 5, kCrawlerHatch + 1, 2, kCrawlerHatch);
    Begin(kScSideBlock);
    // The end pictures 0 and 3 are listed once, so the swing back and forth has no double-length
    // stop at either end. A round takes 60 ticks.
    for (uint32_t p : {0u, 1u, 2u, 3u, 2u, 1u}) Frame(kCrawlerSideBlock + p, 10);
    LinkTo(start[kScSideBlock]);
    Still(kScLauncherIdle, kCrawlerLauncher);
    Begin(kScLauncherFiring);
    Frames(kCrawlerLauncher + 1, kCrawlerLauncher + 6, 3);
    // After 6 pictures of 3 ticks the firing script falls into the idle one, which must stand
    // before it in the table. The beam gun below works the same way, with 3 pictures of 4 ticks.
    LinkTo(start[kScLauncherIdle]);
    Still(kScBeamIdle, kCrawlerBeamGun);
    Begin(kScBeamFiring);
    Frames(kCrawlerBeamGun + 1, kCrawlerBeamGun + 3, 4);
    LinkTo(start[kScBeamIdle]);
    Begin(kScSweepGun);
    // Repeated numbers are longer stops: pictures 3 and 8 stay for 12 ticks, 7 and 9 for 8, the
    // others for 4. The 16 entries make a round of 64 ticks.
    for (uint32_t p : {0u, 1u, 2u, 3u, 3u, 3u, 4u, 5u, 6u, 7u, 7u, 8u, 8u, 8u, 9u, 9u}) Frame(kCrawlerSweepGun + p, 4);
    LinkTo(start[kScSweepGun]);
    // Each aim owns four successive patterns, so aim 12 uses kCrawlerTopGun + 48 to + 51.
    for (uint32_t k = 0; k < 13; ++k) Loop(kScTopGunAim + k, kCrawlerTopGun + 4 * k, kCrawlerTopGun + 4 * k + 3, 1);
    Begin(kScExplosion);
    Frames(kExplosionFrames, kExplosionFrames + 23, 2);
    Frame(kExplosionFrames + 24, 10);
    // The script starts over after 24 x 2 + 10 = 58 ticks and never ends by itself; whoever shows
    // it has to decide when it is over.
    LinkTo(start[kScExplosion]);

    // Kind 13.
    Still(kScBossBody, kBossBody);
    for (uint32_t i = 0; i < 11; ++i) Still(kScBossArmour + i, kBossArmour + i);
    for (uint32_t i = 0; i < 11; ++i) Blink(kScBossWreck + i, kBossWreck + i, kBossArmour + i, 6);
    for (uint32_t d = 0; d < 9; ++d) Still(kScBossGun + d, kBossGun + d);
    // The nine directions share one firing picture; only the picture held after 18 ticks depends
    // on the direction.
    for (uint32_t d = 0; d < 9; ++d) Then(kScBossGunFiring + d, kBossGunFiring, 18, kBossGun + d);
    for (uint32_t t = 0; t < 34; ++t) Still(kScBossTurret + t, kBossTurret + t);
    // The index is set x 17 + direction - 8, and t / 17 recovers the set, since each set has one
    // firing picture. For t = 20 that is set 1, direction 11: kBossTurretFiring + 1, then
    // kBossTurret + 20.
    for (uint32_t t = 0; t < 34; ++t) Then(kScBossTurretFiring + t, kBossTurretFiring + t / 17, 15, kBossTurret + t);
    Still(kScBossCloser, kBossCloser);
    Blink(kScBossClosing, kBossCloserLit, kBossCloser, 5);

    // Kind 14.
    Still(kScHoverEntry, kHoverBody);
    Blink(kScHoverDamaged, kHoverBodyDamaged, kHoverBody, 8);
    Blink(kScHoverWreck, kHoverWreck, kHoverBodyDamaged, 4);
    Still(kScHoverNose, kHoverNose);
    Still(kScHoverNoseWreck, kHoverNoseWreck);
    for (uint32_t i = 0; i < 10; ++i) Still(kScHoverPod + i, kHoverPod + i);
    for (uint32_t i = 0; i < 2; ++i) Still(kScHoverEngine + i, kHoverEngine + i);
    Blink(kScHoverPartWreck, kHoverPartWreck, kExplosionFrames + 20, 4);
    Still(kScHoverFin, kHoverFin);
    Then(kScHoverFinEnd, kHoverFin, 12, kHoverFinEnd);

    // Kind 15.
    Still(kScTrainRun, kTrainEngine);
    Still(kScTrainRun + 1, kTrainCar);
    Still(kScTrainSlope, kTrainEngineSlope);
    Still(kScTrainSlope + 1, kTrainCarSlope);

    // The boss of scene 5.
    Still(kScS5HullBody, kS5HullBody);
    Still(kScS5HullCore, kS5HullCore);
    for (uint32_t i = 0; i < 3; ++i) Still(kScS5HullPlate + i, kS5HullPlate + i);
    Blink(kScS5HullFitting, kS5HullFitting, kS5HullFitting + 1, 4);
    Blink(kScS5HullGuard, kS5HullGuard, kS5HullGuard + 1, 10);
    Still(kScS5BlockBody, kS5BlockBody);
    for (uint32_t i = 0; i < 4; ++i) Still(kScS5BlockPiece + i, kS5BlockPiece + i);
    for (uint32_t i = 0; i < 2; ++i) Still(kScS5BlockDecoration + i, kS5BlockDecoration + i);
    for (uint32_t d = 0; d < 16; ++d) {
      Still(kScS5GunAim + d, kS5Gun + d);
      Then(kScS5GunFire + d, kS5GunFiring, 6, kS5Gun + d);
    }
    Still(kScS5Wreck, kS5Wreck);
    Still(kScS5CraftBody, kS5CraftBody);
    for (uint32_t i = 0; i < 5; ++i) Still(kScS5CraftBow + i, kS5CraftBow + i);
    for (uint32_t i = 0; i < 4; ++i) Still(kScS5CraftDeck + i, kS5CraftDeck + i);
    for (uint32_t i = 0; i < 2; ++i) Still(kScS5CraftFin + i, kS5CraftFin + i);
    for (uint32_t i = 0; i < 2; ++i) Still(kScS5CraftRear + i, kS5CraftRear + i);
    Still(kScS5CraftHatch, kS5CraftHatch);
    Blink(kScS5CraftEngine, kS5CraftEngine, kS5CraftRear, 3);
    Still(kScS5PlatformBody, kS5PlatformBody);
    Still(kScS5PlatformFrame, kS5PlatformFrame);
    Still(kScS5PlatformBlock, kS5PlatformBlock);
    Still(kScS5PlatformCore, kS5PlatformCore);
    for (uint32_t i = 0; i < 2; ++i) Still(kScS5PlatformPlate + i, kS5PlatformPlate + i);
    Still(kScS5CarrierBody, kS5CarrierBody);
    for (uint32_t i = 0; i < 2; ++i) Still(kScS5CarrierSide + i, kS5CarrierSide + i);
    Still(kScS5CarrierCover, kS5CarrierCover);
    Still(kScS5CarrierCore, kS5CarrierCore);
    Still(kScS5CoreBody, kS5CoreBody);
    for (uint32_t i = 0; i < 3; ++i) Still(kScS5CorePlate + i, kS5CorePlate + i);
    Still(kScS5CorePlateWreck, kS5CorePlateWreck);
    for (uint32_t i = 0; i < 10; ++i) Still(kScS5CoreTurret + i, kS5CoreTurret + i);
    Still(kScS5CoreTurretWreck, kS5CoreTurretWreck);
    Still(kScS5CoreOrnament, kS5CoreOrnament);

    // Kind 19.
    for (uint32_t m = 0; m < 8; ++m) Still(kScFinalMode + m, kFinalBody + m);
    for (uint32_t a = 0; a < 16; ++a) Still(kScFinalAimer + a, kFinalAimer + a);
    Still(kScFinalOuter, kFinalOuter);
    Still(kScFinalInner, kFinalInner);
    for (uint32_t i = 0; i < 3; ++i) Still(kScFinalPiece + i, kFinalPiece + i);
    Still(kScFinalArmour, kFinalArmour);
    Blink(kScFinalFlare, kFinalFlare, kFinalFlare + 1, 3);

    // Kind 7.
    constexpr uint32_t kPodBases[21] = {0x1d90, 0x1da0, 0x1d70, 0x1d80, 0x1d40, 0x1d50, 0x1d60,
                                        0x1d00, 0x1d10, 0x1d20, 0x1d30, 0x1cb0, 0x1cc0, 0x1cd0,
                                        0x1ce0, 0x1cf0, 0x1c60, 0x1c70, 0x1c80, 0x1c90, 0x1ca0};
    for (uint32_t i = 0; i < 21; ++i) Loop(kScCreaturePod + i, kPodBases[i], kPodBases[i] + 15, 4);
    Still(kScCreaturePodWreck, kCreaturePodWreck);
    Still(kScCreatureHead, kCreatureHead);
    Then(kScCreatureHeadOpen, kCreatureHeadOpen, 30, kCreatureHead);
    Still(kScCreatureHeadWreck, kCreatureHeadWreck);

    // Kind 18.
    Still(kScS6Body, kS6Body);
    Still(kScS6CoreClosed, kS6CoreClosed);
    // Two pictures of 40 ticks each, then the open picture is held; the blinking open look is a
    // separate script that has to be started.
    Hold(kScS6CoreOpening, kS6CoreOpening, kS6CoreOpening + 1, 40, kS6CoreOpen);
    Blink(kScS6CoreOpen, kS6CoreOpen, kS6CoreOpening + 1, 12);
    Then(kScS6CoreAim, kS6CoreAim, 30, kS6CoreClosed);
    Blink(kScS6CoreFan, kS6CoreFan, kS6CoreClosed, 4);
    for (uint32_t i = 0; i < 4; ++i) Still(kScS6Part + i, kS6Part + i);
    Blink(kScS6GunFiring, kS6GunFiring, kS6Part, 6);
    for (uint32_t i = 0; i < 2; ++i) Still(kScS6Shield + i, kS6Shield + i);
    Blink(kScS6Debris, kS6Debris, kS6Debris + 1, 6);
    Still(kScS6Debris + 1, kS6Debris + 1);

    // Kind 9.
    Loop(kScS7BodyMain, kS7Body, kS7Body + 3, 8);
    // The same four pictures as the main script at 3 ticks instead of 8, so a round takes 12 ticks
    // rather than 32.
    Loop(kScS7BodyRoar, kS7Body, kS7Body + 3, 3);
    Still(kScS7CoreEntry, kS7CoreClosed);
    Hold(kScS7CoreOpen, kS7CoreOpening, kS7CoreOpening + 5, 4, kS7CoreOpening + 5);
    // The first frame must stay kS7CoreIdle, because alder_b9_awaited_frames pairs the start of
    // this script with that pattern.
    Blink(kScS7CoreIdle, kS7CoreIdle, kS7CoreIdle + 1, 8);
    Blink(kScS7CoreFire, kS7CoreFire, kS7CoreIdle + 1, 4);
    Still(kScS7Cover, kS7Cover);
    Blink(kScS7CoverLand, kS7Cover + 1, kS7Cover + 2, 6);
    Blink(kScS7CoverSink, kS7Cover + 3, kS7Cover + 4, 6);
    Still(kScS7HatchClosed, kS7Hatch);
    Hold(kScS7HatchOpening, kS7Hatch, kS7Hatch + 4, 8, kS7Hatch + 4);
    Hold(kScS7HatchClosing, kS7Hatch + 4, kS7Hatch, 8, kS7Hatch);
    Still(kScS7Arm + 0, kS7ArmRest);
    // 32 pictures of 3 ticks, 96 in all, before the low picture is held.
    Hold(kScS7Arm + 1, kS7ArmRest, kS7ArmRest + 31, 3, kS7ArmLow);
    Then(kScS7Arm + 2, kS7ArmLow, 95, kS7ArmLow + 1);
    Begin(kScS7Arm + 3);
    Frame(kS7ArmLow + 1, 4);
    Frames(kS7ArmHigh, kS7ArmHigh + 3, 4);
    // Five frames have been written, so n - 4 is the second of them, kS7ArmHigh. The opening
    // picture plays once and the four high ones repeat every 16 ticks.
    LinkTo(n - 4);
    Then(kScS7Arm + 4, kS7ArmHigh + 3, 95, kS7ArmLow);
    Then(kScS7Arm + 5, kS7ArmLow + 33, 95, kS7ArmRest);
    for (uint32_t k = 0; k < 4; ++k) Still(kScS7Mount + k, kS7Mount + k);
    for (uint32_t k = 0; k < 3; ++k) Still(kScS7Tail + k, kS7Tail + k);
    for (uint32_t k = 0; k < 8; ++k) Still(kScS7SideGun + k, kS7SideGun + k);
    Loop(kScS7Flame, kS7Flame, kS7Flame + 3, 4);

    // Kind 20: the display sets show the program's own pattern codes.
    const auto there_and_back = [this](uint32_t id, uint32_t low, uint32_t high, uint32_t ticks) {
      Begin(id);
      Frames(low, high, ticks);
      Frames(high, low, ticks);
      LinkTo(start[id]);
    };
    // The waits are extra frames on top of the runs, which show the end patterns for 10 ticks
    // again. In set 8 the top is seen for 10 + 96 + 10 = 116 ticks, and a round takes 90 + 60 + 96
    // + 60 = 306.
    const auto rise_and_fall = [this](uint32_t id, uint32_t low, uint32_t high, uint32_t wait, uint32_t top) {
      Begin(id);
      Frame(low, wait);
      Frames(low, high, 10);
      Frame(high, top);
      Frames(high, low, 10);
      LinkTo(start[id]);
    };
    Loop(kScSet + 0, 0x0000, 0x0000, 10);
    Loop(kScSet + 1, 0x0001, 0x0001, 10);
    Loop(kScSet + 2, 0x0007, 0x0012, 6);
    Loop(kScSet + 3, 0x0013, 0x0017, 10);
    Loop(kScSet + 4, 0x005b, 0x005b, 10);
    Loop(kScSet + 5, 0x0061, 0x0061, 10);
    Loop(kScSet + 6, 0x0065, 0x006a, 6);
    there_and_back(kScSet + 7, 0x0037, 0x005a, 8);
    rise_and_fall(kScSet + 8, 0x0078, 0x007d, 90, 96);
    Loop(kScSet + 9, 0x007e, 0x007e, 10);
    Begin(kScSet + 10);
    Frame(0x007f, 150);
    // Three passes over 8 patterns of 4 ticks take 96 ticks, so with the waits of 150 and 60 a
    // round lasts 306, the same as sets 8 and 11. A change to one of these times would let the
    // three drift apart.
    for (int k = 0; k < 3; ++k) Frames(0x007f, 0x0086, 4);
    Frame(0x007f, 60);
    LinkTo(start[kScSet + 10]);
    rise_and_fall(kScSet + 11, 0x0087, 0x008c, 90, 96);
    Loop(kScSet + 12, 0x008d, 0x008d, 10);
    Loop(kScSet + 13, 0x008e, 0x008e, 10);
    there_and_back(kScSet + 14, 0x008f, 0x00a9, 6);
    Loop(kScSet + 15, 0x00aa, 0x00b5, 6);
    Loop(kScSet + 16, 0x00b6, 0x00c1, 6);
    there_and_back(kScSet + 17, 0x00cf, 0x00f2, 8);
    Loop(kScSet + 18, 0x1f12, 0x1f12, 8);
    Loop(kScSet + 19, 0x1f5f, 0x1f5f, 8);
    for (uint32_t i = 0; i < 4; ++i) Loop(kScSet + 20 + i, 0x001e + i, 0x001e + i, 10);
    Loop(kScSet + 24, 0x002f, 0x0036, 5);
    for (uint32_t i = 0; i < 4; ++i) Loop(kScSet + 25 + i, 0x0104 + i, 0x0104 + i, 10);
    there_and_back(kScSet + 29, 0x0108, 0x010c, 12);
    there_and_back(kScSet + 30, 0x010d, 0x0111, 8);
    Loop(kScSet + 31, 0x0112, 0x0112, 10);
    Loop(kScSet + 32, 0x0115, 0x011b, 6);
    Loop(kScSet + 33, 0x001d, 0x001d, 10);
    Loop(kScSet + 34, 0x00f3, 0x00f6, 10);
  }
};
constexpr Table kTable;
// n is a count, so a completely full table is allowed. More scripts may need a larger kEntries.
static_assert(kTable.n <= kEntries);

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be private to this source file.
const uint32_t* const alder_large_scripts = kTable.e;
// The entries in use, not the capacity of the array.
const uint32_t alder_large_script_entries = kTable.n;

uint32_t alder_large_script(uint32_t id) {
  // An id past the end gets the carrier's still picture instead of reading beyond start. The
  // address depends on all scripts written earlier, so it should be fetched by id and not kept as
  // a number.
  return Addr(kTable.e + kTable.start[id < kLargeScripts ? id : kScCarrier]);
}

// The scene-7 boss's core starts each command in its idle script (every
// command ends with it) and may wait there for its idle frame; its hatch
// waits for its shut frame in its shut script.
void alder_b9_awaited_frames(std::vector<AwaitedFrame>& out) {
  out.push_back({alder_large_script(kScS7CoreIdle), alder_large::kS7CoreIdle});
  // This is the closed script itself. The closing script ends on the same pattern, but at a
  // different entry.
  out.push_back({alder_large_script(kScS7HatchClosed), alder_large::kS7Hatch});
}
