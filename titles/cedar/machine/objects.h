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
// cedar_catcher39_setup (the suction catcher); its routine
// cedar_catcher39 and the type-47 release cedar_step47_release are the
// step stage's (stage/stage.h).
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

// ---- CedarObject ----------------------------------------------------------------------

enum : uint32_t {
  kObjX = 0,         // 16.16 position x (integer part +2), then y at +4 (+6)
  kObjY = 4,
  kObjState = 8,     // the run flags, below; 0 free
  kObjFlags = 9,     // bit 3 hit pending, 5 y and 6 x displacements kept, 7 facing right
  kObjType = 10,     // index into CedarTypeCounts
  kObjVariant = 11,
  kObjPool = 12,     // pool letter 'A'-'E', written when the pools are built
  kObjKind = 13,     // kind letter
  kObjFrame = 14,    // the current frame's pattern
  kObjCountdown = 15,  // the main routine's delay
  kObjTimer = 16,    // frames left of the current frame
  kObjHits = 17,
  kObjControl = 18,  // below
  kObjCollide = 19,  // bit 0 motion by routine, 1 the player, 2 shots with damage, 3 shots,
                     // 6 off-screen routine armed, 7 keep running off screen
  kObjSpeedX = 20,   // signed 16-bit; the move step adds speed x 256
  kObjSpeedY = 22,
  kObjAccelX = 24,
  kObjAccelY = 26,
  kObjBoxKind = 28,
  kObjHitBox = 29,
  kObjBox = 30,      // the second box kind
  kObjDelay2 = 31,   // the second routine's delay
  kObjLoop = 34,     // the script's loop counter
  kObjSize = 35,     // size class: the visibility windows
  kObjVisible = 36,
  kObjOwnRoutine = 38,  // the direct flag: the passes call the main routine, not the object step
  kObjOffRoutine = 40,     // 16-bit routine ids of the family (0 the base routine)
  kObjSecondRoutine = 42,
  kObjScript = 44,      // 32-bit: the animation script (before set-up, the set-up routine)
  kObjFrames = 48,      // 32-bit: the sprite frame table
  kObjRoutine = 52,     // 32-bit: the family's base routine
  kObjHitRoutine = 56,
  kObjLandRoutine = 58,
  kObjRoutineOffset = 60,  // the main routine
  kObjMotionWord = 62,     // the motion routine: 332, 1380 or 4156
  kObjStep = 64,  // routine, sub-step, sub-sub-step bytes
  kObjSide = 69,
  kObjMotion = 72,
  kObjFrameList = 76,  // 32-bit: the current entry of the frame list
  kObjStripX = 80,     // strip objects: signed 16-bit x origin, columns - 1, the strip
  kObjStripColumns = 82,
  kObjStripData = 84,
  kObjAnchorX = 120,   // 16.16 anchor, integer parts +122, +126
  kObjAnchorY = 124,
  kObjLink = 81,  // pool F
};
inline constexpr uint32_t kCedarObjectBytes = 128, kCedarPoolFObjectBytes = 96;
// The same bytes by the object library's names (the 64 bytes the 96- and
// 128-byte records share, then the 128-byte objects' own). The library's
// routines use these; kObjFlags is obj_motion, kObjType obj_family,
// kObjCollide obj_hit_flags, kObjBox obj_box2_kind, kObjOwnRoutine
// obj_plain, kObjRoutine obj_code, kObjStep obj_routine (kObjMotion, +72,
// is a field of the families, not obj_motion).
enum : uint32_t {
  obj_x = 0, obj_y = 4, obj_state = 8, obj_motion = 9, obj_family = 10, obj_variant = 11, obj_pool = 12,
  obj_kind = 13, obj_pattern = 14, obj_delay = 15, obj_frame_timer = 16, obj_hp = 17, obj_control = 18,
  obj_hit_flags = 19, obj_speed_x = 20, obj_speed_y = 22, obj_accel_x = 24, obj_accel_y = 26,
  obj_box_kind = 28, obj_hitbox_kind = 29, obj_box2_kind = 30, obj_call_wait = 31, obj_saved_speed_x = 32,
  obj_loop_count = 34, obj_size_class = 35, obj_visible = 36, obj_dir = 37, obj_plain = 38, obj_serial = 39,
  obj_call_offset = 42, obj_script = 44, obj_frames = 48, obj_code = 52, obj_once_offset = 56,
  obj_contact_offset = 58, obj_state_offset = 60, obj_contact_mode = 62,
  obj_routine = 64, obj_substate = 65, obj_substate2 = 66, obj_direction = 68, obj_timer = 69, obj_dir_speeds = 70,
};

// The run flags: running, script held, waiting to enter (the set-up routine
// at +44 pending), retire request, parked, drawn this frame.
enum : uint8_t { kObjActive = 1, kObjHeld = 2, kObjSetupPending = 4, kObjRetiring = 8, kObjNextPass = 16, kObjDrawn = 32 };
// The control flags: retire when parked, main routine armed, restart armed,
// script running, landing routine armed, retire at the script's end, second
// routine armed.
enum : uint8_t {
  kCtlRetireParked = 1, kCtlMain = 2, kCtlRestart = 4, kCtlScript = 8, kCtlLanding = 16, kCtlRetireAtEnd = 32,
  kCtlSecond = 64,
};

// ---- The pools ---------------------------------------------------------------------------

// A field a pool's return clears: its offset and width (1 or 2 bytes).
struct CedarClearedField {
  uint8_t offset, bytes;
};
// Pools A-E: the words +64, +66, +20, +22, +24, +26, +32, +34, +18, +8,
// +10, +28, +30, +14, the byte +13, the words +36 and +38, in this order.
inline constexpr CedarClearedField kCedarClearedAE[] = {
    {64, 2}, {66, 2}, {20, 2}, {22, 2}, {24, 2}, {26, 2}, {32, 2}, {34, 2}, {18, 2},
    {8, 2},  {10, 2}, {28, 2}, {30, 2}, {14, 2}, {13, 1}, {36, 2}, {38, 2},
};
inline constexpr CedarClearedField kCedarClearedF[] = {
    {8, 2}, {14, 2}, {18, 2}, {38, 2}, {20, 2}, {22, 2}, {24, 2}, {26, 2}, {0, 2}, {2, 2}, {4, 2}, {6, 2},
};
inline constexpr CedarClearedField kCedarClearedH[] = {{10, 1}, {20, 2}, {22, 2}, {24, 2}, {26, 2}, {28, 2}, {30, 2}};

// A pool of the program's records in work RAM: its letter ('A'-'E', else
// 0), its size, the record area, the lowest entry of its free stack (32-bit
// record addresses growing downward under the stack pointer; the stack's
// end is stack_low + 4 x count), the 32-bit stack pointer, the free and
// used count bytes (no used count: 0), the record's bytes and the fields
// its return clears.
struct CedarObjPool {
  char letter;
  int count;
  uint32_t objects;     // work RAM offset of record 0
  uint32_t stack_low;
  uint32_t pointer;
  uint32_t free_count;  // byte
  uint32_t used_count;  // byte, or 0 for none
  uint32_t record_bytes;
  const CedarClearedField* cleared;
  int cleared_count;
};
enum : int { kPoolA = 0, kPoolB, kPoolC, kPoolD, kPoolE, kPoolF, kPoolG, kPool96, kPoolH, kCedarPoolCount };
inline constexpr int kCedarPoolsAE = 5;
inline constexpr CedarObjPool kCedarPools[kCedarPoolCount] = {
    {'A', 80, 0x1a72, 0x9f72, 0xa39a, 0xa3ae, 0xa3b3, 128, kCedarClearedAE, 17},
    {'B', 48, 0x4272, 0xa0b2, 0xa39e, 0xa3af, 0xa3b4, 128, kCedarClearedAE, 17},
    {'C', 50, 0x5a72, 0xa172, 0xa3a2, 0xa3b0, 0xa3b5, 128, kCedarClearedAE, 17},
    {'D', 28, 0x7372, 0xa23a, 0xa3a6, 0xa3b1, 0xa3b6, 128, kCedarClearedAE, 17},
    {'E', 60, 0x8172, 0xa2aa, 0xa3aa, 0xa3b2, 0xa3b7, 128, kCedarClearedAE, 17},
    {0, 18, 0xa08, 0x9c0, 0x9a4, 0x9a3, 0x9a2, 96, kCedarClearedF, 12},
    {0, 9, 0xc05e, 0xc3be, 0x12a8, 0x12c4, 0x9a8, 96, nullptr, 0},
    {0, 6, 0xc434, 0xc684, 0xc674, 0xc680, 0xc681, 96, nullptr, 0},
    {0, 16, 0xb1ac, 0xb3b2, 0xb3ac, 0xb3b0, 0, 32, kCedarClearedH, 7},
};
// Pool F: 18 objects of 96 bytes.
inline constexpr uint32_t kCedarPoolF = kCedarPools[kPoolF].objects, kCedarPoolFCount = kCedarPools[kPoolF].count;
inline constexpr uint32_t kCedarPoolFFree = kCedarPools[kPoolF].free_count, kCedarPoolFUsed = kCedarPools[kPoolF].used_count;
// The last serial number pool F gave (1-255).
inline constexpr uint32_t kWrPoolFSerial = 0x96a;

// CedarTypeCounts: byte t counts the live objects of type t, without checks.
inline constexpr uint32_t kCedarTypeCounts = 0xb3f4, kCedarTypeCountBytes = 108;
inline uint32_t cedar_type_count(int type) { return cedar_wram(kCedarTypeCounts + uint32_t(type)); }

// The player-motion byte: 0, or while the player is active 2 rising and 1
// otherwise (written each frame by cedar_player_pos_update).
inline constexpr uint32_t kWrPlayerMotion = 0x939;
// While not 0 the object step sets objects up wherever they are.
inline constexpr uint32_t kWrSetupAnywhere = 0xd040;

// The record of pool p at index k.
inline uint32_t cedar_pool_object(int p, int k) {
  return cedar_wram(kCedarPools[p].objects + kCedarPools[p].record_bytes * uint32_t(k));
}

// ---- The program's routines these rely on ----------------------------------------------

// Gives a pool-E object back to its pool (nothing for another letter).
void cedar_obj_free_e();
// +72 of the object in a0 := 6.
void cedar_spawn_set_72();

// ---- Set-up and retire --------------------------------------------------------------------

// Sets a1 up as a type-39 object (entry 5 of cedar_setup_routines).
void cedar_obj_setup39();
// Retires the type-47 object a1: signals its linked pool-F objects, counts
// type 47 down and gives it back to pool E. An object already free, or a
// pool E that is full, is left alone with a diagnostic.
void cedar_obj_retire_e();
