// Helpers of whole-module runs, for any title: where the programs are, a
// scratch folder per test with a memory stick in it, the lines a run
// prints, and the frames it leaves.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/byte_order.h"
#include "golden.h"
#include "shell_run.h"
#include "temp_dir.h"

namespace testsupport {

// The programs a user runs (modules, frontend, tools), and the tests'
// modules. A test that uses them defines both (AC_BIN_DIR, AC_TEST_BIN_DIR).
inline const std::string kBin = AC_BIN_DIR;
inline const std::string kTestBin = AC_TEST_BIN_DIR;

// frontend, starting the tests' modules.
inline std::string Frontend() { return Quoted(kBin + "/frontend") + " --bin-dir " + Quoted(kTestBin); }

// A fresh folder named after the running test, with an empty memory stick
// (ms/); removed again at the end. Each one numbered, so two in one test
// are two folders: one sharing the other's would wipe it and hand the
// second run the first one's stick.
struct Scratch {
  explicit Scratch(const std::string& prefix = "run") {
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test's name holds a '/': one folder all the same.
    std::string name = t->name();
    std::replace(name.begin(), name.end(), '/', '_');
    static int made = 0;
    dir = TempDir() + prefix + "_" + name + "_" + std::to_string(getpid()) + "_" + std::to_string(made++);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/ms");
  }
  // A failed test's folder stays when KEEP_FAILED_RUNS is set, for a look
  // at what its consoles printed.
  ~Scratch() {
    if (testing::Test::HasFailure() && std::getenv("KEEP_FAILED_RUNS") != nullptr) {
      std::fprintf(stderr, "kept: %s\n", dir.c_str());
      return;
    }
    std::filesystem::remove_all(dir);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  // A file of the folder as one word of a command.
  std::string Arg(const std::string& name) const { return Quoted(dir + "/" + name); }
  std::string dir;
};

// The frame (the count of frame lines before it, plus one) at which each
// line beginning with `what` was said, without it, in order.
inline std::vector<std::pair<std::string, int>> SaidAtFrames(const std::string& out, const std::string& what) {
  std::vector<std::pair<std::string, int>> said;
  std::istringstream in(out);
  int frames = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("frame ", 0) == 0) ++frames;
    else if (line.rfind(what, 0) == 0) said.push_back({line.substr(what.size()), frames + 1});
  }
  return said;
}

// The lines of a run's output that begin with `what`, without it.
inline std::vector<std::string> Lines(const std::string& out, const std::string& what) {
  std::vector<std::string> v;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(what + " ", 0) == 0) v.push_back(line.substr(what.size() + 1));
  return v;
}

// The hashes of the "frame N HASH" lines of --frame-hash, in order.
inline std::vector<std::string> FrameHashes(const std::string& out) {
  std::vector<std::string> hashes;
  std::istringstream in(out);
  std::string word, n, h;
  while (in >> word) {
    if (word == "frame" && in >> n >> h) hashes.push_back(h);
  }
  return hashes;
}

// The hash of every vertical blank's frame from "picture N V HASH" lines of
// --picture-hash: each picture stands until the next; blanks before the
// first picture read as "" (the form FrameHashes gives, to compare a run of
// one option set with another's).
inline std::vector<std::string> FramesOfPictures(const std::string& out, size_t blanks) {
  std::vector<std::string> hashes(blanks);
  std::istringstream in(out);
  std::string word, n, hash;
  size_t at = 0;
  std::string shown;
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    size_t v = 0;
    if (!(l >> word) || word != "picture" || !(l >> n >> v >> hash) || v == 0) continue;
    for (; at + 1 < v && at < blanks; ++at) hashes[at] = shown;
    shown = hash;
  }
  for (; at < blanks; ++at) hashes[at] = shown;
  return hashes;
}

inline constexpr int kFrameW = 480, kFrameH = 272;

// A rectangle of the screen, right and bottom exclusive.
struct Rect {
  int x0, y0, x1, y1;
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};
inline bool InRects(const std::vector<Rect>& rects, int x, int y) {
  for (const Rect& r : rects)
    if (r.Contains(x, y)) return true;
  return false;
}

// The frame a run's --dump wrote into `folder` at vertical blank `v`, as
// RGBA; empty (and a failure) when it is missing.
inline std::vector<uint32_t> DumpedFrame(const std::string& folder, int v) {
  char file[40];
  std::snprintf(file, sizeof file, "/frame_%06d.png", v);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  std::string err;
  EXPECT_TRUE(pf::ReadPng(folder + file, px, w, h, err)) << folder << file << ": " << err;
  return px;
}

// A frame buffer a test module wrote as it lies in video memory (512-pixel
// rows of 5551), as RGBA (R | G << 8 | B << 16, opaque), the way the
// display shows it; empty when the file is not one.
inline std::vector<uint32_t> ReadFrame(const std::string& path) {
  constexpr int kW = kFrameW, kH = kFrameH;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<uint32_t> rgba;
  if (bytes.size() != 512 * kH * 2) return rgba;
  const auto expand = [](uint32_t v) { return (v << 3) | (v >> 2); };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const size_t i = (size_t(y) * 512 + size_t(x)) * 2;
      const uint32_t p = pf::Le16(&bytes[i]);
      rgba.push_back(expand(p & 31) | expand(p >> 5 & 31) << 8 | expand(p >> 10 & 31) << 16 | 0xFF000000u);
    }
  return rgba;
}

// Compares a frame (RGBA, kFrameW x kFrameH) with the golden PNG at
// `path`: the golden's opaque pixels are the frame's inside `rects` (the
// whole frame when none), clear elsewhere. With the environment variable
// `update_env` set the golden is written from the frame first.
inline void CheckGoldenFrame(const std::string& path, const char* update_env, const std::vector<uint32_t>& frame,
                             const std::vector<Rect>& rects) {
  constexpr int kW = kFrameW, kH = kFrameH;
  ASSERT_EQ(frame.size(), size_t(kW * kH)) << path;
  const auto inside = [&](int x, int y) { return rects.empty() || InRects(rects, x, y); };
  std::vector<uint32_t> picture(size_t(kW * kH), 0);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (inside(x, y)) picture[size_t(y * kW + x)] = frame[size_t(y * kW + x)];
  CheckGoldenPng(path, update_env, kW, kH, frame, picture);
}

// The frames a run dumped into `folder`, in order.
inline std::vector<std::string> DumpedFrames(const std::string& folder) {
  std::vector<std::string> frames;
  for (const auto& e : std::filesystem::directory_iterator(folder)) frames.push_back(e.path().string());
  std::sort(frames.begin(), frames.end());
  return frames;
}

// A contact sheet of `frames` from `first` on, `columns` a row, each frame
// 1/`scale` of its size, for people to look at; the tool's exit status.
inline int ContactSheet(const std::string& png, int columns, const std::vector<std::string>& frames, size_t first,
                        const std::string& log, int scale = 4) {
  std::string command = Quoted(kBin + "/contact_sheet") + " --scale " + std::to_string(scale) + " " + Quoted(png) + " " +
                        std::to_string(columns);
  for (size_t i = first; i < frames.size(); ++i) command += " " + Quoted(frames[i]);
  return RunShell(command, log).status;
}

// A contact sheet and its golden PNG `golden` read into `got` and `want`,
// of one size; with the environment variable `update_env` set the golden is
// written from the sheet first.
inline void ReadSheetAndGolden(const std::string& sheet, const std::string& golden, const char* update_env,
                               std::vector<uint32_t>& got, std::vector<uint32_t>& want) {
  if (std::getenv(update_env) != nullptr)
    std::filesystem::copy_file(sheet, golden, std::filesystem::copy_options::overwrite_existing);
  int w = 0, h = 0, gw = 0, gh = 0;
  std::string err;
  ASSERT_TRUE(pf::ReadPng(golden, want, w, h, err)) << err;
  ASSERT_TRUE(pf::ReadPng(sheet, got, gw, gh, err)) << err;
  ASSERT_EQ(gw, w);
  ASSERT_EQ(gh, h);
}

// A picture (a contact sheet) against its golden PNG, pixel for pixel; with
// the environment variable `update_env` set the golden is rewritten first.
inline void ExpectSameAsGolden(const std::string& png, const std::string& golden, const char* update_env,
                               const std::string& what) {
  std::vector<uint32_t> want, got;
  ASSERT_NO_FATAL_FAILURE(ReadSheetAndGolden(png, golden, update_env, got, want));
  EXPECT_EQ(got, want) << what << ": see " << png;
}

// A disc for one run of a damaged-disc test: `to` holds links to the files
// of the disc `from`, so that a case changes only what it damages.
inline void LinkDisc(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
    const fs::path rel = fs::relative(e.path(), from);
    if (e.is_directory()) fs::create_directories(to / rel);
    else fs::create_symlink(fs::canonical(e.path()), to / rel);
  }
}

// The file `rel` of the linked disc `disc` made a copy of its own (from
// `from`), to damage; its path.
inline std::string OwnDiscFile(const std::string& from, const std::string& disc, const std::string& rel) {
  const std::string path = disc + "/" + rel;
  std::filesystem::remove(path);
  std::filesystem::copy_file(from + "/" + rel, path);
  return path;
}

// Overwrites a file with as many bytes of a fixed random sequence.
inline void Randomise(const std::string& path) {
  std::mt19937 bytes(17);
  const uintmax_t size = std::filesystem::file_size(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (uintmax_t i = 0; i < size; ++i) out.put(char(bytes()));
}

}  // namespace testsupport
