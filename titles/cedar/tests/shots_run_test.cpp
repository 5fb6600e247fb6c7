// Whole-module runs of the player's shots, pool D's items, the pass
// triggers and the flying item on the tests' disc: the driver sets the
// hero's mode and form and its "shots" and "items" lines (driven_items.h)
// tell what is out every frame; each picture of the contact sheet is found
// from a first run's lines and snapped in a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

using cedarrun::D;
using cedarrun::F;
using cedarrun::kDisc;
using cedarrun::kStartGame;
using cedarrun::N;

// A new game brought to stage `stage` (area `area`), the hero put at x `at`
// in steps the view follows; nothing strikes him; the pad plays `course`
// from frame `from`; `drive` adds the driver's lines; `frames` frames.
std::string PlayAt(const Scratch& s, int stage, int area, int at, int from, const std::string& course,
                   const std::string& drive, int frames, const std::string& options = "") {
  std::ofstream(s.dir + "/input.txt") << kStartGame + "@" + N(from) + "\n" + course;
  std::string d = D(700, "stage " + std::to_string(stage) + " " + std::to_string(area)) + D(700, "guardat 0 100000");
  for (int k = 0, x = 400; x < at + 180; ++k, x += 180) d += D(1100 + 2 * k, "place " + std::to_string(std::min(x, at)));
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << d + drive;
  return cedarrun::RunDriven(s, frames, options);
}

// `step` on every frame from `from` to `to`.
std::string Every(const std::string& step, int from, int to) {
  std::string d;
  for (int f = from; f < to; ++f) d += "0 " + std::to_string(f) + " " + step + "\n";
  return d;
}

// ---- The shots ----------------------------------------------------------------------------

// The shots' stretch of stage 0: the hero at x 3150, where the troop's
// post and placed walker give their walkers and the gunner stands behind.
// Each (form, mode) in turn has kPeriod frames, set from two frames before
// its first press on every frame (an item he takes does not change it): a
// shot forward, up, down from near a jump's top, crouched, and forward
// facing left (then he turns back), most 48 frames or more apart (mode 4's
// refire wait is 45 in form 0, and a mode-0 shot close behind the last one
// waits).
constexpr int kShotsX = 3150, kShotsFrom = 1300, kPeriod = 256, kCombos = 24;
static_assert(kPeriod == 256);  // the presses' frames
const std::string kShotPresses =
    "2 circle\n46\n2 up circle\n46\n2 cross\n18\n2 down circle\n36\n2 down circle\n48\n2 left circle\n48\n2 right\n";
int ComboStart(int k) { return F(kShotsFrom) + kPeriod * k; }

std::string ShotsRun(const Scratch& s, const std::string& extra = "", const std::string& options = "") {
  std::string course, drive;
  for (int k = 0; k < kCombos; ++k) {
    course += kShotPresses;
    drive += Every("shotmode " + std::to_string(k % 8) + " " + std::to_string(k / 8), ComboStart(k) - 2, ComboStart(k + 1) - 2);
  }
  drive += Every("shots", ComboStart(0), ComboStart(kCombos)) + Every("sounds", ComboStart(0), ComboStart(kCombos));
  return PlayAt(s, 0, 0, kShotsX, kShotsFrom, course, drive + extra, ComboStart(kCombos), options);
}

struct Shot {
  int family = 0, dir = 0, x = 0, y = 0;
};
struct ShotsLine {
  int frame = 0, x = 0, mode = 0, form = 0, effects = 0, bursts = 0;
  std::vector<Shot> shots;
};
std::vector<ShotsLine> ShotsLines(const std::string& out) {
  std::vector<ShotsLine> v;
  for (const std::string& line : Lines(out, "shots")) {
    ShotsLine l;
    std::istringstream in(line);
    in >> l.frame;
    for (std::string w; in >> w;) {
      Shot s;
      int serial = 0;
      if (std::sscanf(w.c_str(), "%d:%d:%d@%d,%d", &s.family, &s.dir, &serial, &s.x, &s.y) == 5) l.shots.push_back(s);
      std::sscanf(w.c_str(), "x=%d", &l.x);
      std::sscanf(w.c_str(), "mode=%d", &l.mode);
      std::sscanf(w.c_str(), "form=%d", &l.form);
      std::sscanf(w.c_str(), "effects=%d", &l.effects);
      std::sscanf(w.c_str(), "bursts=%d", &l.bursts);
    }
    v.push_back(l);
  }
  return v;
}

// The sounds requested in each combination's frames.
std::map<int, std::multiset<int>> SoundsByCombo(const std::string& out) {
  std::map<int, std::multiset<int>> by;
  for (const std::string& line : Lines(out, "sounds")) {
    std::istringstream in(line);
    int frame = 0;
    in >> frame;
    const int k = (frame - ComboStart(0)) / kPeriod;
    for (int code; in >> code;) by[k].insert(code);
  }
  return by;
}

// A mode's shot family: mode + 1, mode 7 firing mode 0's shot of family 1.
int FamilyOf(int mode) { return mode == 7 ? 1 : mode + 1; }

// Every mode of every form fired in play in the four directions at the
// troop's walkers: each (form, mode) puts its family's shots out with the
// direction codes up (0), down (1), forward facing right (2) and facing
// left (3), mode 7 as mode 0 of family 1; mode 6's stand-in shot never
// comes, its graphics set not asked for (the driver sets the mode alone).
// Modes 0 and 7 play 48, mode 1 49 and mode 4 50 as they fire; walkers
// are killed for their score; the crawling shots of mode 5 burst where
// they end. Two runs give the same frames.
TEST(CedarShotsRun, EveryModeOfEveryFormFiresInEveryDirectionTheSameInTwoRuns) {
  Scratch s;
  const std::string first = ShotsRun(s, "", "--frame-hash");
  const std::vector<ShotsLine> lines = ShotsLines(first);
  ASSERT_EQ(lines.size(), size_t(kPeriod * kCombos));
  std::map<int, std::set<std::pair<int, int>>> seen;
  std::map<int, int> bursts;
  for (const ShotsLine& l : lines) {
    const int k = (l.frame + 2 - ComboStart(0)) / kPeriod;
    if (k >= kCombos) continue;
    ASSERT_EQ(l.mode, k % 8) << l.frame;
    ASSERT_EQ(l.form, k / 8) << l.frame;
    for (const Shot& shot : l.shots) seen[k].insert({shot.family, shot.dir});
    bursts[l.mode] = std::max(bursts[l.mode], l.bursts);
  }
  const std::map<int, std::multiset<int>> sounds = SoundsByCombo(first);
  for (int k = 0; k < kCombos; ++k) {
    const int mode = k % 8, form = k / 8;
    SCOPED_TRACE("form " + std::to_string(form) + " mode " + std::to_string(mode));
    if (mode == 6) {
      EXPECT_TRUE(std::none_of(seen[k].begin(), seen[k].end(), [](const auto& f) { return f.first == 7; }));
      continue;
    }
    std::string got;
    for (const auto& [family, dir] : seen[k]) got += " " + std::to_string(family) + ":" + std::to_string(dir);
    for (int dir = 0; dir < 4; ++dir) EXPECT_TRUE(seen[k].count({FamilyOf(mode), dir})) << "direction code " << dir << ";" << got;
    const int fire_sound = mode == 0 || mode == 7 ? 48 : mode == 1 ? 49 : mode == 4 ? 50 : 0;
    if (fire_sound != 0) {
      EXPECT_GT(sounds.count(k) ? sounds.at(k).count(fire_sound) : 0u, 0u) << fire_sound;
    }
  }
  EXPECT_GT(bursts[5], 0);
  int kills = 0;
  for (const std::string& line : Lines(first, "score"))
    kills += line.find(" code=4 ") != std::string::npos;
  EXPECT_GT(kills, 0) << "walkers shot";
  std::filesystem::remove_all(s.dir + "/ms");
  std::filesystem::create_directories(s.dir + "/ms");
  EXPECT_EQ(FrameHashes(first), FrameHashes(ShotsRun(s, "", "--frame-hash")));
}

}  // namespace
