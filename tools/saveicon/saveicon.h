// The save icon: a placeholder 144 x 80 picture in 8-bit RGB, as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace saveicon {

inline constexpr int kWidth = 144;
inline constexpr int kHeight = 80;

// The picture's pixels, RGB, row by row.
std::vector<uint8_t> Pixels();
// The picture as a PNG file. False with a message when libpng fails.
bool Encode(std::vector<uint8_t>& png, std::string& error);
// A C++ source that defines the PNG's bytes for a module:
//   extern const uint8_t kSaveIconPng[]; extern const uint32_t kSaveIconPngSize;
std::string CppSource(const std::vector<uint8_t>& png);

}  // namespace saveicon
