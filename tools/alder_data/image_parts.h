// The pieces the program image is built from (image.cpp, screen_data.cpp):
// where the screen data begins. Its fields are big-endian
// (platform/byte_order.h).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/byte_order.h"
#include "tools/alder_data/screen_art.h"

namespace alder_data {

// The screen data and the hit boxes lie from here to the image's end;
// sprite records and their piece offsets lie below.
inline constexpr uint32_t kScreenData = 0xC0000;
// The ending's data and the structures' leader records (ending_data.cpp)
// lie between the sprite records and their piece offsets.
inline constexpr uint32_t kEffectData = 0x7C000;
inline constexpr uint32_t kEffectDataEnd = 0x80000;

// Writes the stage map pages, the palette sets and the secondary hit boxes,
// and their header longs.
void PutScreenData(std::vector<uint8_t>& image, const ScreenArt& art);

}  // namespace alder_data
