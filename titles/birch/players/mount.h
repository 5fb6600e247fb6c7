// The mounts of the auxiliary array (object types 113 and 114).
#pragma once

#include <cstdint>

// Colours of the mounts' kinds (+13), one row each: palette +30 + 24 takes
// the low twelve bits of each.
extern const uint16_t BirchMountPalettes[8][16];

void birch_mount_run();      // a0 = the mount
void birch_mount_release();  // a0
void birch_mount_release_at(uint32_t mount);
// The rider a mount's link names, or 0 when the link is stale: the rider
// must be a player record or a pool A object in play, riding (+92 = 1) and
// linked back to this mount.
uint32_t birch_mount_rider(uint32_t mount);
// The jolt of a landing: the scroll Y lowered by 2 or 3 for one pass.
void birch_mount_shake();
