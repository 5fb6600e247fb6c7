// The overlay (type 6, pool G, kind 'C'): an object on a parent (the
// player, or the double as its companion) that shows extra frames by the
// parent's pose byte. Each frame it chooses a short script by the pose
// (21 pose handlers, by the previous pose, the parent's fall and the mode
// byte +0xbfd8), steps it at the parent's place and facing, and asks for
// the graphics bank of the frame's pattern (pattern mod 21): bank slot 0
// for the overlay's own frame list, slot 1 for another's.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

// Fields of the overlay.
enum : uint32_t {
  kOvParent = 64,    // 32-bit: the parent object
  kOvNext = 68,      // 32-bit: the continuation routine
  kOvPosePair = 72,  // 32-bit: the pose byte, then the previous pose
  kOvOffsetY = 76,   // 16-bit
  kOvOffsetX = 78,   // 16-bit
  kOvHold = 81,      // steps left of the frame (128-255 for ever)
  kOvFrame = 82,     // 32-bit: the entry behind the current frame
  kOvModeSeen = 86,
};

// The overlay a0 set up on the parent: its routine, the frame list
// `frames`, the pose pair at `pose_pair`, the mode byte seen.
void cedar_overlay_setup(uint32_t o, uint32_t parent, uint32_t pose_pair, const uint8_t* frames);
void cedar_spawn_type6();
void cedar_overlay();
// a0 = a script: the hold 0, then its first frame read.
void cedar_overlay_script_start();
// From a0: the calls and jumps followed to a frame (a run of them past
// the scripts' bound stops the reading, said once), which is loaded,
// asked for and applied.
void cedar_overlay_script_read();
void cedar_overlay_script_step();
void cedar_overlay_script_apply();
inline constexpr int kOverlayPoses = 21;
extern const CedarRoutine cedar_overlay_pose_routines[kOverlayPoses];
void cedar_overlay_pose_3_rise();
void cedar_overlay_pose_4_rise();
void cedar_overlay_pose_19();
void cedar_overlay_pose_20();
