// TIM images, the earlier console's picture format: a 4-, 8- or 16-bit
// image with or without a colour table, placed in its video memory.
#pragma once

#include <cstdint>
#include <vector>

namespace damson_data {

struct TimRect {
  int16_t x = 0, y = 0, w = 0, h = 0;  // in 16-bit video-memory pixels
};

struct Tim {
  int mode = 0;  // 0 4-bit, 1 8-bit, 2 16-bit
  bool with_clut = true;
  TimRect clut;                  // its w x h colours follow
  std::vector<uint16_t> colours;
  TimRect image;                 // w counts 16-bit pixels: texels / 4 or / 2
  std::vector<uint8_t> pixels;   // image.w x image.h x 2 bytes, rows in order
};

// The file: id 0x10, flags (mode | 8 with a table), the table block, the
// image block. Each block's length counts its 12-byte head.
std::vector<uint8_t> WriteTim(const Tim& tim);

// Packs texel indices (one byte each, rows of an even width) into 4-bit
// (mode 0) or 8-bit rows.
std::vector<uint8_t> PackTexels(const std::vector<uint8_t>& texels, int mode);

}  // namespace damson_data
