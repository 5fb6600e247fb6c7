// The type-79 gunner (gunner79.cpp): a placed, stationary plain enemy
// firing shots aimed at the player (type 80) at random waits. Three hits
// kill it: it drops debris (counted as type 79), scores and leaves its
// body, a solid block to stand on (solid_blocks.h) that stops shots; a
// variant-255 gunner's body is not solid, and any variant but 0 and 255
// is a body from its first frame.
#pragma once

#include <cstdint>

enum : uint32_t {
  kT79Shots = 80,      // shots fired, modulo 4
  kT79NotSolid = 86,
  kT80Gunner = 112,    // the shot's gunner (32-bit)
};

void cedar_t79_init();
void cedar_t79_run();
void cedar_t80_run();
void cedar_t79_debris_run();
void cedar_t80_spawn();
void cedar_t79_spawn_debris();
