// Golden pictures for tests that draw: the frame hash of RGBA pixels, the
// goldens file (lines "name hash what the scene shows"), and PNG dumps to
// look at.
//
// <PREFIX>_GOLDEN_UPDATE=1 rewrites the scenes a run checks from the current
// pictures, and AC_GOLDEN_UPDATE=1 those of every book, so that after a
// change of the hash one command writes them all again:
//   AC_GOLDEN_UPDATE=1 ctest --preset default
// (test processes that share a file take their turns at it); the scenes a
// run does not check stay as they are. <PREFIX>_GOLDEN_PNG=<dir> writes every
// scene as a PNG.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// Compares a picture (RGBA, w x h) with the golden PNG at `path` on the
// golden's opaque pixels. With the environment variable `update_env` set
// the golden is written from `written` first (its clear pixels stay out of
// the comparison).
inline void CheckGoldenPng(const std::string& path, const char* update_env, int w, int h,
                           const std::vector<uint32_t>& picture, const std::vector<uint32_t>& written) {
  if (std::getenv(update_env) != nullptr) WriteRgbaPng(path, w, h, written, 1, true);
  std::vector<uint32_t> golden;
  int gw = 0, gh = 0;
  std::string err;
  ASSERT_TRUE(pf::ReadPng(path, golden, gw, gh, err)) << err;
  ASSERT_EQ(gw, w);
  ASSERT_EQ(gh, h);
  int differ = 0, golden_pixels = 0;
  for (size_t i = 0; i < golden.size(); ++i) {
    if (golden[i] >> 24 == 0) continue;
    ++golden_pixels;
    differ += golden[i] != picture[i];
  }
  EXPECT_GT(golden_pixels, 0) << path;
  EXPECT_EQ(differ, 0) << path << ": pixels differ from the golden image";
}

// Compares scenes with the goldens file at `path`, or rewrites it.
class GoldenBook {
 public:
  GoldenBook(std::string path, const std::string& env_prefix, const std::string& header)
      : path_(std::move(path)),
        png_dir_(Env(env_prefix + "_GOLDEN_PNG")),
        update_(!Env(env_prefix + "_GOLDEN_UPDATE").empty() || !Env("AC_GOLDEN_UPDATE").empty()),
        header_(header) {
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
    if (update_) Rewrite();
  }

  void Check(const std::string& name, const std::string& what, int w, int h, const std::vector<uint32_t>& rgba,
             int png_scale = 1) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(pf::FrameHash(w, h, rgba.data())));
    checked_[name] = name + " " + hex + " " + what;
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
  // The file as it is now, its checked scenes' lines replaced and new ones
  // added at the end; one process at a time.
  void Rewrite() {
    const int lock = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock >= 0) flock(lock, LOCK_EX);
    std::ifstream in(path_);
    std::ostringstream was;
    was << in.rdbuf();
    std::string text = header_;
    std::map<std::string, std::string> left = checked_;
    pf::ForEachTextLine(was.str(), [&](int, std::istringstream& ls) {
      std::string name, rest;
      ls >> name;
      std::getline(ls, rest);
      const auto it = left.find(name);
      text += (it == left.end() ? name + rest : it->second) + "\n";
      if (it != left.end()) left.erase(it);
      return true;
    });
    for (const auto& [name, line] : left) text += line + "\n";
    std::ofstream(path_, std::ios::trunc) << text;
    if (lock >= 0) close(lock);
  }

  std::string path_, png_dir_;
  bool update_;
  std::string header_;
  std::map<std::string, std::string> goldens_, checked_;
};

}  // namespace testsupport
