// A still picture of ours for the test module: a landscape at dusk with a
// caption, as a 4-bit TIM with its colour table.
#pragma once

#include <cstdint>
#include <vector>

namespace damson_data {

inline constexpr int kPictureWidth = 256, kPictureHeight = 128;  // texels
inline constexpr int16_t kPictureX = 640, kPictureY = 0;         // video memory
inline constexpr int16_t kPictureClutX = 0, kPictureClutY = 499;

std::vector<uint8_t> PictureTim();

}  // namespace damson_data
