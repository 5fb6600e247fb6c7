// Stand-in: the parts of BIRCH's objects that the game calls before they
// are built (the stand-in soldier, the pool C types not built yet, the
// extra scene's figures, the ending's objects), with a layout of their own
// for what the contracts leave open (their frames).
#pragma once

#include <cstdint>

namespace birch {

// Object fields the stand-in uses beyond the contract's.
inline constexpr uint32_t kObjDuration = 56;    // frames left of the frame shown
inline constexpr uint32_t kObjStarted = 63;     // the stand-in has placed the object
// The body and attack boxes of the stand-ins' figures (entries of the box
// tables).
inline constexpr uint32_t kBodyEntry = 4, kAttackEntry = 4;
}  // namespace birch

// The stand-in stage's objects: its soldier and the extra scene's figures.
void birch_standin_soldier();
void birch_standin_scene_figure();
// The frames the stand-ins show (kBirchFrames), and a frame into an object.
inline constexpr uint32_t kFrameStand = 0, kFrameLook = 3, kFrameWalk = 6, kFrameSoldier = 12, kFrameSoldierWalk = 13;
inline constexpr uint32_t kFrameItems = 16;
void birch_standin_set_frame(uint32_t object, uint32_t frame);

