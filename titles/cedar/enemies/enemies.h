// CEDAR's first enemy families, routines of the game program over the
// registers and the image (the current object in a1, a new object in a0):
//
// - the fan projectiles (type 15, fans.cpp), three of which a thrower
//   throws at once;
// - the type-38 flyers and their generator (flyers.cpp), the action of
//   trigger kinds 16-19;
// - the stage-placed families (stage_placed.cpp): the gunner (type 61)
//   and its aimed shots (62), the drifter (108), the strip object (101);
// - the soldiers (soldiers*.cpp): hoppers (type 16), walkers and riders
//   (7) and their shots (51), brought in by two trigger generators.
#pragma once

#include <cstdint>

// ---- Fan projectiles ---------------------------------------------------------------------------

// a0 = the new pool-B object, a1 = the thrower.
void cedar_fan15_setup();
void cedar_fan15();

// ---- Type-38 flyers ----------------------------------------------------------------------------

// Work RAM: the attach flag (every new flyer calls cedar_player_spawn_timed)
// and the live count.
inline constexpr uint32_t kWrFlyerAttach = 54780, kWrFlyerLive = 54781;
// The trigger action (a1 = the trigger record).
void cedar_gen38_step();
// The flyer's routine (direct, pool A).
void cedar_flyer38_run();

// ---- Gunner, shot, drifter, strip --------------------------------------------------------------

// The stage flag word whose bit 14 selects the strip's second form.
inline constexpr uint32_t kWrStageFlags = 54718;
// Entry routines (called once by the object step when the placed object
// comes into view) and the routines the passes then call.
void cedar_gunner61_enter();
void cedar_gunner61_run();
void cedar_gunner_shot62_run();
void cedar_drifter108_enter();
void cedar_drifter108_run();
void cedar_strip101_enter();
void cedar_strip101_run();

// ---- Soldiers ----------------------------------------------------------------------------------

// The family's work bytes (cleared by the stage reset).
enum : uint32_t {
  kWrHopperGen = 54650, kWrWalkerGen = 54651, kWrHopperDelay = 54652, kWrWalkerDelay = 54653, kWrSoldierPair = 54654,
  kWrWalkerCycle = 54655, kWrWalkerDied = 54656, kWrHopperVariant = 54657, kWrHopperDelayCount = 54658,
  kWrHopperSpecial = 54660, kWrSpecialOut = 54661, kWrHopperReady = 54662, kWrWalkerThird = 54663,
  kWrSoldierLate = 54664,
};
// The soldiers' fields beyond the object record's.
enum : uint32_t {
  kSolSpecial = 80, kSolExtraLeaps = 81, kSolPhases = 82, kSolCheckY = 84, kSolStance = 86, kSolAim = 87,
  kSolLinked = 88, kSolRider = 89, kSolWalker = 90, kSolPace = 96, kSolCheckX = 98, kSolThrowerPattern = 100,
  kSolExtraA = 102, kSolExtraB = 104, kSolEntered = 105, kSolHide = 106, kSolClass = 107, kSolThrows = 108,
  kSolPassThrough = 109, kSolSide = 112,
};
// Trigger actions (a1 = the trigger record); the generators keep a0.
void cedar_hopper_gen_start();
void cedar_walker_gen_start();
// Entries 4-7 of the script call table.
void cedar_soldier_decide();
void cedar_soldier_approach();
void cedar_soldier_hide();
void cedar_soldier_aim();
