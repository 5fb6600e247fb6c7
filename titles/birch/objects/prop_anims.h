// The animations of the stage set pieces, the scenery, the enemy parts and
// the scene props (placeholder data of ours): frame records of the object
// library's form over the pictures of data/prop_sprites.h. A marked frame
// (the three-step show's) carries bit 7 of its attack id; an animation that
// does not loop holds its last frame, which has bit 7 of +38.
#pragma once

#include <cstdint>

namespace birch::props {

enum PropAnim : uint32_t {
  kAnimHeraldHold, kAnimHeraldRaise, kAnimHeraldBlow,
  kAnimWagonWait, kAnimWagonDrive, kAnimWagonCarry, kAnimHorseRide, kAnimHorseDrive, kAnimWheel,
  kAnimLeap, kAnimLeaperLand, kAnimPacerWalk, kAnimPacerRest,
  kAnimImpStand, kAnimImpDart, kAnimCrowWait, kAnimCrowTakeOff, kAnimCrowFly, kAnimPuff,
  kAnimCrownIdle, kAnimCrownWarn, kAnimCrownBroken, kAnimLauncherIdle, kAnimLauncherLaunch, kAnimLauncherWreck,
  kAnimWeakPoint, kAnimDebrisSettle, kAnimOverlayRide, kAnimOverlayPose, kAnimOverlayLow, kAnimMeat,
  kAnimCloud, kAnimSceneFigure, kAnimRisingFigure,
  kPropAnims
};

// Animation tables (a4 of `birch_anim_select`, one entry a variant).
enum PropTable : uint32_t { kTableSignPoses, kTableScenery, kTableBlast, kTableDebris, kTableFeathers, kTableEmbers, kPropTables };

}  // namespace birch::props

// The first frame record of an animation, and the address of a table.
uint32_t BirchPropAnim(birch::props::PropAnim anim);
uint32_t BirchPropTable(birch::props::PropTable table);
