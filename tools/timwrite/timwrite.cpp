/*
 * Serialises images into TIM bytes, low byte first. Encode writes the id and flags, then has
 * PutBlock add the optional colour block and the pixel block. EncodeChain joins such results, and
 * Numbered makes images with predictable words to feed them.
 */
#include "tools/timwrite/timwrite.h"

namespace timwrite {
namespace {

constexpr uint32_t kTimId = 0x10;
constexpr uint32_t kHasClut = 0x08;

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void PutBlock(std::vector<uint8_t>& out, const Rect& r, const std::vector<uint16_t>& words) {
  // The length counts its own 12-byte header but no padding after the block: 16 colours give 12 +
  // 32 = 44. It comes from the words and not from r, so the two must agree.
  Put32(out, uint32_t(12 + 2 * words.size()));
  for (int16_t v : {r.x, r.y, r.w, r.h}) Put16(out, uint16_t(v));
  for (uint16_t w : words) Put16(out, w);
}

}  // namespace

std::vector<uint8_t> Encode(const Image& image) {
  std::vector<uint8_t> out;
  Put32(out, kTimId);
  Put32(out, (image.mode & 7) | (image.has_clut ? kHasClut : 0));
  if (image.has_clut) PutBlock(out, image.clut_rect, image.colours);
  // With a single pixel and no colours the output ends at 8 + 14 = 22 bytes, so two zeros follow.
  PutBlock(out, image.rect, image.pixels);
  while (out.size() % 4 != 0) out.push_back(0);
  return out;
}

std::vector<uint8_t> EncodeChain(const std::vector<Image>& images) {
  std::vector<uint8_t> out;
  for (const Image& image : images) {
    const std::vector<uint8_t> one = Encode(image);
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}

Image Numbered(uint32_t mode, int16_t x, int16_t y, int16_t w, int16_t h, int16_t clut_x, int16_t clut_y,
               uint16_t first) {
  Image image;
  image.mode = mode;
  image.has_clut = mode != 2;
  if (image.has_clut) {
    const int16_t n = mode == 1 ? 256 : 16;
    image.clut_rect = {clut_x, clut_y, n, 1};
    for (int16_t i = 0; i < n; ++i) image.colours.push_back(uint16_t(first + i));
  }
  image.rect = {x, y, w, h};
  // Values wrap at 16 bits: 0xFFFF is followed by 0.
  for (int i = 0; i < w * h; ++i) image.pixels.push_back(uint16_t(first + i));
  return image;
}

}  // namespace timwrite
