// Stand-in: the parts of BIRCH's object library and stages (and of its
// players) that the core calls before they are built. It keeps their
// contracts with a layout of its own for what the contracts leave open
// (the free stacks of the pools, display list 3's room, the frames of the
// scene's figures).
#pragma once

#include <cstdint>

namespace birch {

// Object fields the stand-in uses beyond the contract's.
inline constexpr uint32_t kObjRoutine = 2;      // the object's routine step
inline constexpr uint32_t kPlayerNumber = 15;   // a player record's number (0-2)
inline constexpr uint32_t kPlayerPoolId = 16;
inline constexpr uint32_t kObjDuration = 56;    // frames left of the frame shown
inline constexpr uint32_t kObjStarted = 63;     // the stand-in has placed the object

// Display list 3: entries are stored downwards from kDisplayBase.
inline constexpr uint32_t kDisplayBase = 20498;
inline constexpr uint32_t kDisplayCapacity = 70;
// The pools' free stacks of 16-bit handles (A 16, B 16, C 30 entries).
inline constexpr uint32_t kFreeStacks[3] = {20508, 20540, 20572};
inline constexpr uint32_t kPoolSizes[3] = {16, 16, 30};

}  // namespace birch

// The frames of the story's two animation tables, by a player's byte +179
// (frame numbers of kBirchFrames).
extern const uint16_t kBirchStoryAnimations1[4];
extern const uint16_t kBirchStoryAnimations2[4];
