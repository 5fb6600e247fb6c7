// The type-74 thrower pair (thrower74.cpp): a placed anchor that marks the
// pair's home and a partner that paces within 29 pixels beside it,
// throwing bursts of up to four type-75 shots at the player. The
// partner's death ends the anchor, which scores; both leave off the
// screen's bottom once the player has passed x 3512. Plain objects: their
// routines are their own code, run every frame.
#pragma once

#include <cstdint>

// The fields of the pair and its shots.
enum : uint32_t {
  kT74SavedMotion = 80,
  kT74WalkCounter = 81,
  kT74Partner = 82,  // 32-bit: the anchor's partner (0 none); a shot's thrower
  kT74Anchor = 86,   // 32-bit: the partner's anchor
  kT74SavedX = 90,
  kT74Throws = 92,
};

// The anchor's start routine, its spawn of the partner, the partner's
// spawn of a shot.
void cedar_t74_init();
void cedar_t74_spawn_partner();
void cedar_t74_spawn_shot();
// Their own routines.
void cedar_t74_anchor_run();
void cedar_t74_partner_run();
void cedar_t75_shot_run();
