// The type-94 grabber (grabber94.cpp): a placed, stationary plain enemy of
// 2 hit points (variant bit 7 its facing, the low bits not 0: active from
// the start). It lurks until the player comes within 192 and 92, alerts
// 32 frames, then picks a wait and an attack pattern by turns from two
// rows, fires two aimed type-95 shots and runs the pattern (a wait, a
// wait or a close into lurking, a close into lurking). A player walking
// into its mouth is grabbed: the pad taken (the hands-off input), the
// push cleared, and dead when the grab shows its closing pattern; a
// grabber holding him takes no damage and its shots no longer collide,
// and killed it gives the pad and the push back.
#pragma once

#include <cstdint>

enum : uint32_t {
  kT94Mode = 80,      // 0 lurk, 2 alert, 4 active (6 and above as 0)
  kT94Pattern = 66,   // the attack pattern (0, 2, 4); +67 its step
  kT94Row = 81,       // the wait rows' turn
  kT94Shots = 82,
  kT94Grabbed = 83,   // no further grab, damage or shot collisions
  kT94Holding = 85,
  kT94SavedPush = 86,  // 16-bit
  kT94SavedInput = 100,  // 32-bit: the input hook it took
  kT95Pattern = 88,   // the grabber's pattern when it fired
  kT95Grabber = 96,   // 32-bit
};
// Work RAM: set while a grabber holds the player.
inline constexpr uint32_t kWrPlayerHeld = 0xd6f3;

void cedar_t94_init();
void cedar_t94_run();
void cedar_t95_spawn();
void cedar_t95_run();
