// Builders of AIM images (every pixel format, with colour tables) and BG
// placed images (format: shell/graphics/aim_format.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace aimwrite {

struct Image {
  int format = 3;  // 0-7
  int width = 0, height = 0;
  int buffer_width = 0, buffer_height = 0;  // 0: width up to a multiple of 16, height
  std::vector<uint8_t> pixels;  // rows of buffer-width pixels, as the engine reads them
  std::vector<uint32_t> clut;   // 32-bit entries: R | G << 8 | B << 16 | A << 24
};

// The AIM bytes of an image. False (with a reason) for a format, size or
// pixel count the format cannot hold.
bool Encode(const Image& image, std::vector<uint8_t>& out, std::string& err);
// A BG file: the placement header and the AIM image.
bool EncodeBg(int x, int y, int width, int height, const Image& image, std::vector<uint8_t>& out,
              std::string& err);

// An image of `format` from RGBA pixels (bytes R, G, B, A): direct formats
// convert each pixel; index formats gather the colours into a table (at most
// 16 for 4-bit indices, 256 otherwise). False when the colours do not fit.
bool FromRgba(const std::vector<uint32_t>& rgba, int width, int height, int format, Image& out,
              std::string& err);

// Writes a file (PNG files are read with pf::ReadPng, platform/image_file.h).
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& err);

}  // namespace aimwrite
