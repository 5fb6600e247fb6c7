// Golden pictures for tests that draw: an FNV-1a hash of RGBA pixels, the
// goldens file (lines "name hash what the scene shows"), and PNG dumps to
// look at.
//
// <PREFIX>_GOLDEN_UPDATE=1 rewrites the file from the current pictures;
// <PREFIX>_GOLDEN_PNG=<dir> writes every scene as a PNG.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/memory_map.h"

namespace testsupport {

inline uint64_t RgbaHash(int w, int h, const std::vector<uint32_t>& rgba) {
  uint64_t hash = 0xcbf29ce484222325ull;
  auto add = [&](uint32_t v) {
    hash ^= v;
    hash *= 0x100000001b3ull;
  };
  add(uint32_t(w));
  add(uint32_t(h));
  for (uint32_t c : rgba) add(c);
  return hash;
}

// Writes RGBA pixels (R | G << 8 | B << 16 | A << 24) as a PNG, each pixel
// `scale` x `scale`, colours shown opaque unless `keep_alpha`.
inline void WriteRgbaPng(const std::string& path, int w, int h, const std::vector<uint32_t>& rgba, int scale = 1,
                         bool keep_alpha = false) {
  pf::HostHeapScope host;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w * scale, h * scale, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint32_t> row(size_t(w) * scale);
  for (int y = 0; y < h * scale; ++y) {
    for (int x = 0; x < w * scale; ++x) {
      row[size_t(x)] = rgba[size_t(y / scale) * w + x / scale] | (keep_alpha ? 0u : 0xFF000000u);
    }
    png_write_row(png, reinterpret_cast<png_const_bytep>(row.data()));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// Compares scenes with the goldens file at `path`, or rewrites it.
class GoldenBook {
 public:
  GoldenBook(std::string path, const std::string& env_prefix, const std::string& header)
      : path_(std::move(path)),
        png_dir_(Env(env_prefix + "_GOLDEN_PNG")),
        update_(!Env(env_prefix + "_GOLDEN_UPDATE").empty()) {
    out_ << header;
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream ls(line);
      std::string name, hash;
      ls >> name >> hash;
      goldens_[name] = hash;
    }
  }
  ~GoldenBook() {
    if (update_) std::ofstream(path_) << out_.str();
  }

  void Check(const std::string& name, const std::string& what, int w, int h, const std::vector<uint32_t>& rgba,
             int png_scale = 1) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(RgbaHash(w, h, rgba)));
    out_ << name << " " << hex << " " << what << "\n";
    if (!png_dir_.empty()) WriteRgbaPng(png_dir_ + "/" + name + ".png", w, h, rgba, png_scale);
    if (update_) return;
    auto it = goldens_.find(name);
    if (it == goldens_.end()) {
      ADD_FAILURE() << "scene " << name << " has no golden (run with the update variable set)";
    } else {
      EXPECT_EQ(it->second, hex) << "scene " << name << " changed: " << what;
    }
  }

 private:
  static std::string Env(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v ? v : "";
  }
  std::string path_, png_dir_;
  bool update_;
  std::map<std::string, std::string> goldens_;
  std::ostringstream out_;
};

}  // namespace testsupport
