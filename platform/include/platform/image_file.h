// Pictures as PNG files and as hashes: one writer, one reader and one frame
// hash for the runner's dumps and --frame-hash, the tests' goldens and the
// tools. Pixels are 32-bit words R | G << 8 | B << 16 | A << 24.
//
// The calls allocate with `new`; host code on a module's thread calls them
// inside pf::HostHeapScope.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pf {

// 64-bit FNV-1a over 32-bit words: the same words give the same hash however
// they are split into calls.
class WordHash {
 public:
  void Add(const uint32_t* words, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      value_ ^= words[i];
      value_ *= 0x100000001b3ull;
    }
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

// The hash of a picture: its width and height, then its pixels.
uint64_t FrameHash(int width, int height, const uint32_t* rgba);

struct PngOptions {
  bool alpha = true;   // false: RGB, the alpha bytes left out
  bool fast = false;   // the fastest compression (frame dumps)
};

// The picture as PNG bytes; false when libpng fails.
bool EncodePng(const uint32_t* rgba, int width, int height, std::vector<uint8_t>& png, PngOptions options = {});
// The picture as a PNG file; false when it cannot be written.
bool WritePng(const std::string& path, const uint32_t* rgba, int width, int height, PngOptions options = {});
// A PNG file as pixels; false with libpng's reason in `error`.
bool ReadPng(const std::string& path, std::vector<uint32_t>& rgba, int& width, int& height, std::string& error);

}  // namespace pf
