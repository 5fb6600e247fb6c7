// CEDAR's objects: what the native layer's set-up and retire routines use
// of the program's object pools, and the routines themselves.
//
// An object (CedarObject) is a record in work RAM, 128 bytes in pools A-E
// and 96 in pool F, addressed as the current object by a1. A spawn script
// takes a free one from a pool, places it and stores a set-up routine at
// +44; the object step calls it once; a retire routine counts the type
// down and gives the object back to its pool.
//
// The program's pieces name the type-39 set-up cedar_obj_setup39 also
// cedar_catcher39_setup (the suction catcher), and its routine
// cedar_obj39_main cedar_catcher39.
#pragma once

#include <array>
#include <cstdint>

#include "titles/cedar/machine/machine.h"

// ---- CedarObject ----------------------------------------------------------------------

enum : uint32_t {
  kObjX = 0,         // 16.16 position x, then y at +4
  kObjY = 4,
  kObjState = 8,     // 0 free; bit 0 active, 2 set-up pending, 3 to be retired, 4 active next pass
  kObjFlags = 9,     // bit 7 mirrored in x, 6 facing left, 4 mirrored in y, 3 one-shot call
  kObjType = 10,     // index into CedarTypeCounts
  kObjVariant = 11,
  kObjPool = 12,     // pool letter 'A'-'E', written when the pools are built
  kObjKind = 13,     // kind letter
  kObjFrame = 14,
  kObjCountdown = 15,
  kObjTimer = 16,
  kObjHits = 17,
  kObjCollide = 19,  // bit 1 the player, 2 shots with damage, 3 shots
  kObjSpeedX = 20,   // signed 16-bit; the move step adds speed x 256
  kObjSpeedY = 22,
  kObjBox = 30,
  kObjSize = 35,
  kObjOwnRoutine = 38,  // 0: the object step drives the object
  kObjScript = 44,      // 32-bit: the animation script (before set-up, the set-up routine)
  kObjFrames = 48,      // 32-bit: the sprite frame table
  kObjRoutine = 52,     // 32-bit
  kObjRoutineOffset = 60,
  kObjStep = 64,  // routine, sub-step, sub-sub-step bytes
  kObjSide = 69,
  kObjMotion = 72,
  kObjLink = 81,  // pool F
};
inline constexpr uint32_t kCedarObjectBytes = 128, kCedarPoolFObjectBytes = 96;
enum : uint8_t { kObjActive = 1, kObjSetupPending = 4, kObjRetiring = 8, kObjNextPass = 16 };

// ---- The pools ---------------------------------------------------------------------------

// Pools A-E: objects of 128 bytes (pools A-D's places are the stand-in's,
// below pool E's in letter order), each pool's free stack of 32-bit object
// addresses growing downward under its pointer, a free count and a used
// count. The lowest object is handed out first after the pools are built.
struct CedarObjPool {
  char letter;
  int count;
  uint32_t objects;     // work RAM offset of object 0
  uint32_t stack_low;   // the stack's lowest entry (the pointer when all are free)
  uint32_t pointer;     // work RAM offset of the 32-bit stack pointer
  uint32_t free_count;  // byte
  uint32_t used_count;  // byte
};
inline constexpr CedarObjPool kCedarPools[5] = {
    {'A', 80, 0x1a72, 0x9f72, 0xa39a, 0xa3ae, 0xa3b3}, {'B', 48, 0x4272, 0xa0b2, 0xa39e, 0xa3af, 0xa3b4},
    {'C', 50, 0x5a72, 0xa172, 0xa3a2, 0xa3b0, 0xa3b5}, {'D', 28, 0x7372, 0xa23a, 0xa3a6, 0xa3b1, 0xa3b6},
    {'E', 60, 0x8172, 0xa2aa, 0xa3aa, 0xa3b2, 0xa3b7},
};
enum : int { kPoolA = 0, kPoolB, kPoolC, kPoolD, kPoolE };
// Pool F: 18 objects of 96 bytes; no stack here.
inline constexpr uint32_t kCedarPoolF = 0xa08, kCedarPoolFCount = 18;
inline constexpr uint32_t kCedarPoolFFree = 0x9a3, kCedarPoolFUsed = 0x9a2;

// CedarTypeCounts: byte t counts the live objects of type t, without checks.
inline constexpr uint32_t kCedarTypeCounts = 0xb3f4, kCedarTypeCountBytes = 108;
inline uint32_t cedar_type_count(int type) { return cedar_wram(kCedarTypeCounts + uint32_t(type)); }

// The player-motion byte: 0, or while the player is active 2 rising and 1
// otherwise (written each frame by cedar_player_pos_update).
inline constexpr uint32_t kWrPlayerMotion = 0x939;
// While not 0 the object step sets objects up wherever they are.
inline constexpr uint32_t kWrSetupAnywhere = 0xd040;

// The object of pool p at index k.
inline uint32_t cedar_pool_object(int p, int k) {
  return cedar_wram(kCedarPools[p].objects + kCedarObjectBytes * uint32_t(k));
}

// ---- The program's routines these rely on (stand-ins until the program's
// pieces are built) -------------------------------------------------------------------------

// Builds pools A-F: every object cleared with its letter, every stack full.
void cedar_obj_pools_build();
// a0 = a free object of pool p (0 when none), counted used; the object a1
// back on pool p's stack, state 0, counted free.
void cedar_obj_take(int p);
void cedar_obj_give_back(int p);
// The object step of an object with +38 = 0 (a1).
void cedar_obj_step();
// One step of the animation script at +44 (a1).
void cedar_anim_script_step();
// Type 39's routine, run once a pass through +52 (a1).
void cedar_obj39_main();
// Pool F's objects of type 3, variant 1, linked (+81) to the current
// object's variant get +72 = 6.
void cedar_obj_link_notify();
// Gives a pool-E object back to its pool (nothing for another letter).
void cedar_obj_free_e();
// +72 of the object in a0 := 6.
void cedar_spawn_set_72();
// The set-up routine table of the spawn scripts: 15 routines, 0 and 1
// empty; entry 5 sets up type 39.
inline constexpr int kCedarSetupRoutines = 15;
extern const CedarRoutine cedar_setup_routines[kCedarSetupRoutines];
// Type 39's animation script (38 bytes) and sprite frame table (184 bytes).
extern const std::array<uint8_t, 38> cedar_anim_obj39;
extern const std::array<uint8_t, 184> cedar_frames_obj39;

// ---- Set-up and retire --------------------------------------------------------------------

// Sets a1 up as a type-39 object (entry 5 of cedar_setup_routines).
void cedar_obj_setup39();
// Retires the type-47 object a1: signals its linked pool-F objects, counts
// type 47 down and gives it back to pool E. An object already free, or a
// pool E that is full, is left alone with a diagnostic.
void cedar_obj_retire_e();
