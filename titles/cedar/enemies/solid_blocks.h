// Solid blocks for the player (solid_blocks.cpp): one test of his box
// against a block's, which pushes him out of its sides and sets a falling
// player down on its top; the objects on solid objects
// (cedar_obj_carry_player), the type-79 gunner's body and the type-100
// block run it with their sizes, their inner margin and their standing
// flag. The type-100 block is an invisible placed obstacle that goes once
// the stretch it guards is passed (cedar_area_passed).
#pragma once

#include <cstdint>

namespace cedar_solid {

// The block: its centre, its half sizes (the player's are added), the
// margin of its sides' push (W - margin) and its standing flag byte.
struct Block {
  uint16_t x, y;
  uint16_t half_w, half_h;
  uint16_t margin;
  uint32_t flag;
};
enum class Meet { kApart, kPushed, kOver };
// Where the player's box met the block: apart, pushed out of a side (his
// +26, the x acceleration of his record, cleared), or
// over its top (landed there when falling, not yet standing and above its
// top margin: his box centre put on the top, his speeds cleared, standing,
// the flag set).
Meet Test(const Block& b);

}  // namespace cedar_solid

// The gunner body's test (22 by 24 about y + 8) and its release (the
// flag and the player's standing bit cleared).
void cedar_t79_block();
void cedar_t79_block_release();
// The type-100 block: its start routine, its frame, its test (20 by its
// half height +84 about y + 8).
void cedar_t100_init();
void cedar_t100_run();
void cedar_t100_block();
