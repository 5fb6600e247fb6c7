// Tables of the effect blocks' scene types, the game's numbers: the path
// trio's eight directions (type 11, 2048 = 8 pixels a frame; given whole)
// and the script walker's 32 directions at 512 and 768 (type 20; the first
// eight entries given, each further one a quarter turn of the entry eight
// before it). Directions count from up through right.
#pragma once

#include <array>

#include "titles/cedar/objects/frame_lists.h"

inline constexpr std::array<CedarDirVector, 8> cedar_fx11_directions = {{
    {0, 2048}, {1447, 1447}, {2048, 0}, {1447, -1447}, {0, -2048}, {-1447, -1447}, {-2048, 0}, {-1447, 1447},
}};
inline constexpr auto cedar_fx20_directions_512 = cedar_dir_table_by_quarters<32>(
    {{{0, 512}, {99, 501}, {195, 472}, {284, 425}, {361, 361}, {425, 284}, {472, 195}, {501, 99}}});
inline constexpr auto cedar_fx20_directions_768 = cedar_dir_table_by_quarters<32>(
    {{{0, 768}, {149, 752}, {293, 708}, {426, 638}, {542, 542}, {638, 426}, {708, 293}, {752, 149}}});
