// Golden pictures for tests that draw: the frame hash of RGBA pixels, the
// goldens file (lines "name hash what the scene shows"), and PNG dumps to
// look at.
//
// <PREFIX>_GOLDEN_UPDATE=1 rewrites the file from the current pictures;
// <PREFIX>_GOLDEN_PNG=<dir> writes every scene as a PNG.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_file.h"
#include "platform/memory_map.h"
#include "platform/text_lines.h"

namespace testsupport {

// Writes RGBA pixels as a PNG, each pixel `scale` x `scale`, colours shown
// opaque unless `keep_alpha`.
inline void WriteRgbaPng(const std::string& path, int w, int h, const std::vector<uint32_t>& rgba, int scale = 1,
                         bool keep_alpha = false) {
  pf::HostHeapScope host;
  std::vector<uint32_t> shown(size_t(w) * scale * size_t(h) * scale);
  for (int y = 0; y < h * scale; ++y) {
    for (int x = 0; x < w * scale; ++x) {
      shown[size_t(y) * size_t(w) * scale + size_t(x)] =
          rgba[size_t(y / scale) * w + x / scale] | (keep_alpha ? 0u : 0xFF000000u);
    }
  }
  pf::WritePng(path, shown.data(), w * scale, h * scale);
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
    std::ostringstream text;
    text << in.rdbuf();
    pf::ForEachTextLine(text.str(), [&](int, std::istringstream& ls) {
      std::string name, hash;
      ls >> name >> hash;
      goldens_[name] = hash;
      return true;
    });
  }
  ~GoldenBook() {
    if (update_) std::ofstream(path_) << out_.str();
  }

  void Check(const std::string& name, const std::string& what, int w, int h, const std::vector<uint32_t>& rgba,
             int png_scale = 1) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(pf::FrameHash(w, h, rgba.data())));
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
