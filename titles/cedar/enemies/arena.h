// Stage 5's boss arena: five controllers placed together at its last
// placement group (and by the title sequence's scene 8), all plain objects
// that dispatch on +64, +65 and +66 themselves.
//
// - The arena master (arena_master.cpp, family 83): places the five
//   targets, waits for the player at x 3513, 90 frames of introduction,
//   90 of quake (phase 1, the playing port's actuator), the fight until
//   the targets are gone, then phase 2 with the flying item and sixteen
//   sparks. The targets open and shut by their plans and are hurt only
//   while open.
// - The chain master (launchers.cpp, family 88): after the quake fourteen
//   launchers along the arch, then a launcher near the player triggered
//   after each rank wait while a chain token is free; a triggered launcher
//   opens, launches a chain creature after its rank wait and stays open
//   while a head claims it.
// - The riser master (risers.cpp, family 87): risers out of ten holes
//   below the arch, at most three at once; a riser drifts up along its
//   movement script, breaks through the arch, runs toward the player and
//   drops off the arch's end; one hit kills it.
// - The arch surface (arch.cpp, pool E) carries the player over the arch
//   by its height table, his own background contact off; the closing
//   bridge (family 89) slides eleven blocks in at phase 2, after which the
//   arch gives way to a flat floor.
#pragma once

#include <cstdint>

// ---- The arena's state in work RAM ---------------------------------------------------------

// 0 fight (and before), 1 quake, 2 all targets destroyed, 3 set by a stage
// event some time after 2.
inline constexpr uint32_t kWrArenaPhase = 0xc6f4;
inline constexpr uint32_t kWrArenaTargets = 0xc6f5;
inline constexpr uint32_t kWrChainTokens = 0xd610, kWrRiserTokens = 0xd611;
// Fourteen bytes each by launcher number: heads heading in, and the
// chain master's trigger.
inline constexpr uint32_t kWrLauncherClaims = 0xd692, kWrLauncherTriggers = 0xd6a0;
// The flat zone's left end and the zone's width (words).
inline constexpr uint32_t kWrArchZoneX = 0xd6ae, kWrArchZoneWidth = 0xd6b0;
inline constexpr uint8_t kPhaseFight = 0, kPhaseQuake = 1, kPhaseClosed = 2, kPhaseOver = 3;

// ---- Fields ------------------------------------------------------------------------------

enum : uint32_t {
  kArenaIntro = 74,     // master: the introduction's and the quake's frames
  kArenaToPlace = 79,   // master: targets, then sparks, still to place
  kArenaItemOwed = 80,  // master: 1 while the flying item waits for pool D
  kTargetPlan = 68,     // 32-bit: the target's plan
  kTargetTicks = 72,
  kTargetNext = 73,     // byte offset of the plan's next entry (0..14)
  kTargetDeath = 75,
  kTargetHurt = 77,
  kChainWait = 72,      // chain master: wait ticks, the pair's toggle,
  kChainToggle = 73,    // the launcher examined, the row toggle (0 or
  kChainScan = 74,      // 16), the target x (word), launchers to place
  kChainRow = 75,
  kChainTargetX = 76,
  kChainToPlace = 79,
  kLauncherTimer = 74,  // launcher: opening or closing frames, launch wait
  kLauncherWait = 78,
  kRiserMWait = 72,     // riser master: wait ticks, toggle, the spot's
  kRiserMToggle = 73,   // byte offset (steps of 4), the row offset (0,
  kRiserMScan = 74,     // 16, 32, 48), the target x (word)
  kRiserMRow = 75,
  kRiserMTargetX = 76,
  kRiserDir = 70,       // riser: direction 0..31, the script entry's
  kRiserTicks = 72,     // ticks, the next entry's offset (word), its
  kRiserNext = 74,      // frame counter
  kRiserTimer = 78,
  kArchCount = 72,      // arch: the 30 frames before the flat floor, its
  kArchTable = 76,      // height table (32-bit)
  kBridgeToPlace = 73,  // bridge: blocks to place; block: its stop x
  kBlockStopX = 74,
};

// ---- Routines (a1 the object) ---------------------------------------------------------------

// Start routines of stage 5's type table (the placed object a1).
void cedar_arena_master_setup();
void cedar_chain_master_setup();
void cedar_riser_master_setup();
void cedar_arch_setup();
void cedar_bridge_setup();
// The plain objects' routines.
void cedar_arena_master();
void cedar_arena_target();
void cedar_arena_spark();
void cedar_chain_master();
void cedar_launcher();
void cedar_riser_master();
void cedar_riser();
void cedar_arch();
void cedar_bridge();
void cedar_bridge_block();
// The flying item at the middle target (a1 kept); d0 = 0 with pool D
// empty.
void cedar_arena_drop_item();
// One chain creature out of the launcher a1 (kept); d0 = 0 when pool A is
// short of its eleven objects.
void cedar_chain_spawn();

namespace cedar_arena {
// The riser r's movement script stepped over `table` (`bytes` long; the
// risers' own is cedar_riser_scripts): once the current entry's ticks are
// out, a jump goes on at its offset, a state entry sets the state and
// sub-state, a direction entry becomes the current one (its animation
// set, not restarted). A run of jumps that reaches no direction entry, or
// an entry past the table, is cut at the scripts' bound (said once).
void RiserScriptStep(uint32_t r, const uint8_t* table = nullptr, uint32_t bytes = 0);
}  // namespace cedar_arena
