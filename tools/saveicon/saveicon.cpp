/*
 * Draws a framed, striped gradient, packs it into 32-bit pixels for the PNG encoder, and prints
 * PNG bytes as a C++ array.
 */
#include "tools/saveicon/saveicon.h"

#include <cstdio>

#include "platform/image_file.h"

namespace saveicon {

std::vector<uint8_t> Pixels() {
  std::vector<uint8_t> p(size_t(kWidth) * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* q = &p[(size_t(y) * kWidth + x) * 3];
      bool frame = x < 4 || y < 4 || x >= kWidth - 4 || y >= kHeight - 4;
      // Diagonal bands 8 pixels wide: x + y of 16 to 23 gives 2, a bright band, and 24 to 31 gives
      // 3, a dark one.
      bool stripe = ((x + y) / 8) % 2 == 0;
      if (frame) {
        q[0] = 0xE8, q[1] = 0xC8, q[2] = 0x60;
      } else {
        q[0] = uint8_t(0x18 + y);
        q[1] = uint8_t(0x30 + (stripe ? 0x20 : 0));
        q[2] = uint8_t(0x60 + x / 2);
      }
    }
  }
  return p;
}

bool Encode(std::vector<uint8_t>& out, std::string& error) {
  const std::vector<uint8_t> pixels = Pixels();
  std::vector<uint32_t> rgb(size_t(kWidth) * kHeight);
  for (size_t i = 0; i < rgb.size(); ++i) {
    // Red goes in the low byte and the top byte stays 0: the frame's colour becomes 0x0060C8E8.
    rgb[i] = uint32_t(pixels[3 * i]) | uint32_t(pixels[3 * i + 1]) << 8 | uint32_t(pixels[3 * i + 2]) << 16;
  }
  if (!pf::EncodePng(rgb.data(), kWidth, kHeight, out, {.alpha = false})) {
    error = "libpng: cannot encode the icon";
    return false;
  }
  return true;
}

std::string CppSource(const std::vector<uint8_t>& png) {
  // The extern declarations come first because a namespace-scope const otherwise has internal
  // linkage in C++, hiding it from other modules.
  std::string s =
      "// Made by tools/saveicon: the save icon, a 144 x 80 PNG.\n"
      "#include <cstdint>\n\n"
      "extern const uint8_t kSaveIconPng[];\n"
      "extern const uint32_t kSaveIconPngSize;\n\n"
      "alignas(16) const uint8_t kSaveIconPng[] = {";
  // The longest entry, " 255,", takes 6 bytes with its terminator.
  char b[8];
  for (size_t i = 0; i < png.size(); ++i) {
    if (i % 16 == 0) s += "\n   ";
    std::snprintf(b, sizeof b, " %u,", unsigned(png[i]));
    s += b;
  }
  s += "\n};\nconst uint32_t kSaveIconPngSize = sizeof kSaveIconPng;\n";
  return s;
}

}  // namespace saveicon
