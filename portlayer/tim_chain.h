// The checked walk of TIM images laid end to end, as the port titles load
// them from a buffer a disc read filled: each image is {u32 id, u32 flags
// (bits 0-2 pixel mode, bit 3 a colour block follows), the colour block
// {u32 length, s16 x, y, w, h, colours} when bit 3 is set, the pixel block
// {u32 length, s16 x, y, w, h, pixels}}. A chain comes from the disc, so
// before anything of an image is uploaded each of its blocks is checked
// against the bytes the loader filled, its pixel rectangle against the
// texture grid and its colour rows against the colour-table cache of the
// build in use (port_build.h); a damaged image stops the walk, nothing of it
// loaded. Colour rows go to the cache (256 colours for an 8-bit image, else
// 16), pixels to the grid.
//
// The titles' walks differ in two rules, kept apart as each title's:
// - what ends the chain: CEDAR's looks at the id's first byte, ILEX's at
//   the whole id word;
// - where the next image starts after a pixel block of length L at `at`:
//   CEDAR's at at + 12 + (L - 9) / 4 x 4, ILEX's at at + (L rounded down to
//   4 bytes). The two agree for a length that is a multiple of four; for
//   L = 4k + r (r 1-3) CEDAR's lies 4 bytes past ILEX's.
#pragma once

#include <cstdint>

#include "portlayer/prim.h"

struct TimWalkRule {
  bool id_word;            // the whole id word is compared, else its first byte
  bool next_after_length;  // the next image at the block's start + its length rounded down to 4
};
inline constexpr TimWalkRule kCedarTimWalk = {false, false};
inline constexpr TimWalkRule kIlexTimWalk = {true, true};

// A block of an image: {length, rectangle, data}.
struct TimBlock {
  uint32_t length;
  VramRect rect;
  const uint8_t* data;
};

// The block at `offset` of `length` bytes of data: null when its header
// lies inside the data, its length covers its header and stays inside the
// data, its rectangle has no negative size and its data lies on a 16-bit
// boundary; else the reason.
const char* tim_read_block(const uint8_t* data, uint32_t length, uint64_t offset, TimBlock& block);
// A colour block's fault for rows of `colours` colours (null: none): rows
// that run past the block, or that lie outside video memory or outside the
// build's colour-table cache.
const char* tim_clut_fault(const TimBlock& block, uint32_t colours);

struct TimChainResult {
  int32_t loaded = 0;          // images uploaded
  int32_t image = -1;          // the damaged image's index, -1 when none was
  const char* why = nullptr;   // its fault
};
// Loads up to `count` images from the `length` bytes at `data`.
TimChainResult tim_chain_load(const uint8_t* data, int32_t count, uint32_t length, const TimWalkRule& rule);
