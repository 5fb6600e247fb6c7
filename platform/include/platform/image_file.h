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

// The one hash of pictures and sound: XXH3's 64 bits over the bytes as they
// come, the same bytes giving the same hash however they are split into
// calls.
class StreamHash {
 public:
  StreamHash();
  void Add(const void* bytes, size_t count);
  uint64_t value() const;

 private:
  alignas(64) unsigned char state_[640];  // the library's streaming state
};

// The hash of a picture: its width and height (32-bit little-endian), then
// its pixels.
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
