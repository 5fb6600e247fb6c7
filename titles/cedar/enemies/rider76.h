// The type-76 rider (rider76.cpp): a placed plain enemy waiting below the
// screen until the scroll brings it into view, then riding 78 above the
// screen's bottom edge at its variant's speed for its ride time, then
// turning to stand. Most variants bring a guard (a second type-76 object,
// kind 'B') that swings before it and takes its hits: each costs the
// rider one of its 3 hit points. Riders take no part in the attract demo.
#pragma once

#include <cstdint>

enum : uint32_t {
  kT76RideTime = 68,    // word
  kT76TurnScript = 80,  // 32-bit: the rider's script after the turn; the guard's rider
  kT76GuardX = 84,      // word: the guard's x before a swing step
  kT76Alone = 96,
};

void cedar_t76_init();
void cedar_t76_run();
void cedar_t76_spawn_guard();
void cedar_t76_guard_run();
