// Builders of TIM images, the earlier console's image format that the port
// titles load into the emulated video memory: u32 id 0x10, u32 flags (bits
// 0-2 pixel mode: 0 4-bit, 1 8-bit, 2 16-bit; bit 3 a colour table
// follows), then the colour-table block and the pixel block, each {u32
// length with its 12-byte header, s16 x, y, w, h in 16-bit video-memory
// pixels, the 16-bit words}. A chain puts images one after the other, each
// padded to four bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace timwrite {

struct Rect {
  int16_t x = 0, y = 0, w = 0, h = 0;
};

struct Image {
  uint32_t mode = 0;  // 0 4-bit, 1 8-bit, 2 16-bit
  bool has_clut = true;
  Rect clut_rect;                // rows of 16 (4-bit) or 256 (8-bit) colours
  std::vector<uint16_t> colours;  // clut_rect.w x clut_rect.h
  Rect rect;
  std::vector<uint16_t> pixels;  // rect.w x rect.h words
};

// One image; the pixel block is padded to four bytes.
std::vector<uint8_t> Encode(const Image& image);
std::vector<uint8_t> EncodeChain(const std::vector<Image>& images);

// An image of `mode` at (x, y) of `w` x `h` video-memory pixels whose words
// count up from `first`, with one row of colours at (clut_x, clut_y) (none
// for 16-bit pixels) whose entries count up from `first` too.
Image Numbered(uint32_t mode, int16_t x, int16_t y, int16_t w, int16_t h, int16_t clut_x, int16_t clut_y,
               uint16_t first);

}  // namespace timwrite
