// The NORMAL move tables' shared frame shapes (placeholders of ours).
#pragma once

#include <cstdint>
#include <vector>

#include "titles/damson/fighters/frame_specs.h"

// The wind-up, the blow (attribute `mark`), the closing frame.
OwnSequence fgt_n_strike(uint8_t box, bool low, uint8_t kind, int16_t mark);
// An air attack holding its closing frame until the landing.
OwnSequence fgt_n_air(uint8_t box);
// The rapid fists: the wind-up, then round and round on records 1-5, each
// record's attribute its own index (a switch of strength continues there;
// record 4 is the sounding one); the loop's closing frame (high byte 0x80)
// ends the first pass. `a` and `b` the two pictures.
OwnSequence fgt_n_rapid(uint8_t box, int16_t a, int16_t b);
// The groups of a move table: move m sequence m % 16 of group m / 16.
std::vector<std::vector<OwnSequence>> fgt_n_move_lists(int moves, OwnSequence (*move)(uint8_t));
