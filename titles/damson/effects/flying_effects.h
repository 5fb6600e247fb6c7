// Flying, bursting and attached effects: the debris of a burst (row 192),
// the sparks launched from a struck target (77), the arc that holds the
// round flow while it flies (60), the glow over a fighter's frame (193), a
// thing dropped from a fighter's hand (194), the overlay that follows its
// owner's frame (195), the forwarders of rows 40 and 180 to the fighters'
// own effects; and the breakable prop of the general works (row 10), which
// its owner (the cast roll's effect) strikes and which bursts into debris.
// A state, sub-state or kind byte outside its table frees the work with one
// diagnostic.
#pragma once

#include <cstdint>

#include "titles/damson/work/work_record.h"

inline constexpr uint8_t kArcRoutine = 60, kLaunchSparkRoutine = 77, kDebrisRoutine = 192, kGlowRoutine = 193,
                         kDropRoutine = 194, kOverlayRoutine = 195, kBreakableRoutine = 10;

void eff_routine60_run();
void eff_routine77_run();
void eff_routine192_run();
void eff_routine193_run();
void eff_routine194_run();
void eff_routine195_run();

// General row 10: by kind, the even kinds 0-10 form A (one of three
// pictures; it ends after its burst), the odd ones 1-11 form B (it bursts
// into up to 20 debris works and stays broken).
void breakable_run();

// The breakable prop's per-routine fields: its hit state (signed 16-bit,
// -1 once hit; its owner's word at the same place too when the owner's
// variant is set) and its can-be-hit byte, in the private words.
inline constexpr int kPropHitState = 0, kPropCanBeHit = 2;
// The prop's place, the row-192 debris' floor height (private words).
inline constexpr int32_t kPropX = 288, kPropY = 40;
inline constexpr int kDebrisFloor = 0;

// The overlay byte of a fighter frame record that row 195 reads, and the
// overlay table's size (bytes past it draw nothing).
inline constexpr int kFrameOverlay = 14;
inline constexpr int kOverlays = 4;
