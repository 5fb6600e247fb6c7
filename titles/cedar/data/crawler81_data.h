// The type-81 crawler's numbers: the frames of a walk by row (stepped
// after every pick) and a channel's nibble, the frames of a pause by row
// (stepped after every walk), and the keep-off by the rank / 8, to which
// 112 is added for the distance it stops short of the player. The numbers
// are the game's (crawler81_tables.cpp); its frame table is the bursts'
// (burst_data.h).
#pragma once

#include <cstdint>

namespace cedar_crawler81 {

inline constexpr uint8_t kCrawlerType = 81;
inline constexpr int16_t kKeepOffBase = 112;

extern const uint8_t cedar_t81_walk_time[4][16];
extern const uint8_t cedar_t81_pause_time[2][16];
extern const int16_t cedar_t81_keep_off[16];

}  // namespace cedar_crawler81
