// What CEDAR's whole-module runs share: the tests' disc, the frames of the
// start-up before the attract loop, the pad of a new game, a game brought
// to a stage and place with the driver's steps, and the driver's lines
// read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "titles/cedar/data/walk_data.h"
#include "whole_runs.h"

namespace cedarrun {

inline const std::string kDisc = testsupport::kBin + "/../test_disc";
// The frames the start task takes (its sleeps) before the attract loop's
// first: the runs' frames count from the start-up.
inline constexpr int kBoot = 64;
// Frame `f` of the attract loop as a frame of the run.
constexpr int F(int f) { return f + kBoot; }
inline std::string N(int f) { return std::to_string(F(f)); }
// The pad of a new game: START in the opening story (the title screen
// comes), START once its prompt shows (the shell's start screen), the
// start screen's first item (a new game) and cross past the pre-stage
// screen; the walk's play starts at about frame 520 of the attract loop.
inline const std::string kStartGame =
    "@" + N(100) + "\n2 start\n@" + N(300) + "\n3 start\n@" + N(360) + "\n3 cross\n@" + N(460) + "\n3 cross\n";
// The player's way on: n jumps to the right, 40 frames each, firing
// twice in each (a jump goes a little faster than the walk and his
// attacks in the air do not stop him).
inline std::string JumpingFire(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += "2 right cross\n8 right\n2 right circle\n8 right\n2 right circle\n18 right\n";
  return s;
}
// n jumps to the right (or `dir`), 40 frames each, firing as he leaves the
// ground and as he comes down to it (his shots at the height of what walks
// there, and a little over it).
inline std::string LowJumpingFire(int n, const std::string& dir = "right") {
  std::string s;
  for (int k = 0; k < n; ++k) s += "2 " + dir + " cross circle\n34 " + dir + "\n2 " + dir + " circle\n2 " + dir + "\n";
  return s;
}
// n jumps to the right, 40 frames each, without firing (no circle press
// to take as the shell's BACK when a checkpoint offer opens).
inline std::string JumpingOn(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += "2 right cross\n38 right\n";
  return s;
}
// About `frames` frames of attacks, one every `every` frames (his attack
// counts a press, not a held button), with `held` (a direction or
// nothing) held throughout.
inline std::string Firing(int frames, const std::string& held = "", int every = 12) {
  const std::string with = held.empty() ? "" : " " + held;
  std::string s;
  for (int f = 0; f < frames; f += every) s += "2" + with + " circle\n" + std::to_string(every - 2) + with + "\n";
  return s;
}
// About `frames` frames on to the right, firing: each 60 frames a jump
// with two attacks in the air, then two on the ground (his shots at the
// height of what walks on the ground).
inline std::string WalkFiring(int frames) {
  std::string s;
  for (int f = 0; f < frames; f += 60) s += JumpingFire(1) + Firing(20, "right");
  return s;
}
// About `frames` frames on to the right: two low jumps firing, then an
// attack on the ground, again and again.
inline std::string LowWalkFiring(int frames) {
  std::string s;
  for (int f = 0; f < frames; f += 92) s += LowJumpingFire(2) + Firing(12, "right");
  return s;
}
// The same, and after each attack on the ground a low jump back to the
// left firing (his shots at what wakes behind him as he passes).
inline std::string LowWalkFiringBack(int frames) {
  std::string s;
  for (int f = 0; f < frames; f += 132) s += LowJumpingFire(2) + Firing(12, "right") + LowJumpingFire(1, "left");
  return s;
}
// The frames the start task, the attract loop and the pre-stage screen add
// before the walk.
inline constexpr int kLater = 180 + kBoot;

// A life's restart, as the driver's stage step makes it, shows the stage
// opening before the stage comes: the frames it adds before a stage's
// preparation (its scroll and pause).
inline constexpr int kRestart = 236;
// A driver line: `step` at frame `f` of the attract loop's count.
inline std::string D(int f, const std::string& step) { return "0 " + N(f) + " " + step + "\n"; }
// A driver line that puts the hero past stage 0's pit (the stretch's,
// which ends a life) whenever he comes to it: for runs that walk stage 0
// to its end on a course made without it.
inline std::string PastStageZerosPit() {
  const int from = cedar_walk::kStretchPitX - 40, to = cedar_walk::kStretchPitX + cedar_walk::kStretchPitWidth + 8;
  return "0 1 skip 0 " + std::to_string(from) + " " + std::to_string(to) + "\n";
}
// The driver's steps that put the hero up stage 7's ladders as he walks
// into their feet: onto the ground right of each cliff.
inline std::string UpStageSevensLadders() {
  std::string out;
  for (int k = 0; k < 2; ++k) {
    const int x = cedar_walk::kClimbX[k];
    out += "0 1 skip 7 " + std::to_string(x - 24) + " " + std::to_string(x + 64) + " " +
           std::to_string(cedar_walk::kHighGround[k + 1]) + "\n";
  }
  return out;
}
// The pad's frame `frame` of the walk (past the start-up and the pre-stage
// screen).
inline std::string At(int frame) { return "@" + std::to_string(frame + kLater) + "\n"; }

// A run of the test module `module` headless on `disc` with the scratch
// folder's memory stick: what it printed on both outputs.
inline std::string RunHeadless(const testsupport::Scratch& s, const std::string& module, const std::string& options,
                               const std::string& disc = kDisc) {
  const testsupport::ShellResult r = testsupport::RunShell(
      testsupport::Quoted(testsupport::kTestBin + "/" + module) + " --headless --disc " + testsupport::Quoted(disc) +
          " --memstick " + s.Arg("ms") + " " + options,
      s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}
// The tests' module (cedar_driven) so.
inline std::string RunDriven(const testsupport::Scratch& s, const std::string& options, const std::string& disc = kDisc) {
  return RunHeadless(s, "cedar_driven", options, disc);
}
// cedar_bot so for `frames` frames, his prints on (his BOT.TXT on the
// scratch's memory stick).
inline std::string RunBot(const testsupport::Scratch& s, int frames, const std::string& options = "") {
  return RunHeadless(s, "cedar_bot", "--frames " + std::to_string(frames) + " --log - " + options);
}
// The driver's snap `n` against the golden image `golden` (tests/goldens).
inline void CheckSnap(const testsupport::Scratch& s, int n, const std::string& golden) {
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/" + golden + ".png", "CEDAR_GOLDEN_UPDATE",
                                testsupport::ReadFrame(s.dir + "/ms/SNAP" + std::to_string(n) + ".RAW"), {});
}

// cedar_driven for `frames` frames on the tests' disc (or `disc`) with the
// scratch's memory stick (its DRIVE.TXT) and pad (input.txt) and
// `options`: what it printed.
inline std::string RunDriven(const testsupport::Scratch& s, int frames, const std::string& options,
                             const std::string& disc = kDisc) {
  return RunDriven(s, "--frames " + std::to_string(frames) + " " + options + " --input " + s.Arg("input.txt"), disc);
}

// A course from frame 400 of the attract loop: on to the right firing
// with a jump each 60 frames, for `walk` frames, then standing still for
// `stand` frames (firing every 12 when `fire`), then on again.
inline std::string Course(int walk, int stand = 0, bool fire = false) {
  std::string pad;
  for (int f = 0; f < walk; f += 60) pad += "50 right circle\n10 right cross\n";
  for (int f = 0; f < stand; f += 12) pad += fire ? "2 circle\n10\n" : "12\n";
  for (int f = 0; f < 3000; f += 60) pad += "50 right circle\n10 right cross\n";
  return pad;
}

// A new game brought to `stage`, the hero put at x `at` once the stage
// plays; `frames` frames with a `line` line each (the driver's troop or
// flock line), the steps of `extra` (one a line) every frame too and the
// driver's lines `once` besides; the pad plays `course`; the stage starts
// in its `section`; on the tests' disc unless `disc` is given.
inline std::string PlayAt(const testsupport::Scratch& s, int stage, int at, int frames, const std::string& options = "",
                  const std::string& extra = "", const std::string& once = "",
                  const std::string& course = Course(0), const std::string& line = "troop", int section = 0,
                  const std::string& disc = kDisc) {
  std::ofstream(s.dir + "/input.txt") << kStartGame + "@" + std::to_string(400 + kLater) + "\n" + course;
  std::string drive = "0 " + N(700) + " stage " + std::to_string(stage) + " " + std::to_string(section) + "\n";
  // Once the stage's walk has begun, to x `at` in steps the view can follow.
  for (int k = 0, x = 400; x < at + 180; ++k, x += 180)
    drive += "0 " + N(1100 + 2 * k) + " place " + std::to_string(std::min(x, at)) + "\n";
  for (int f = F(700); f < frames; ++f) {
    drive += "0 " + std::to_string(f) + " " + line + "\n";
    for (size_t from = 0; from < extra.size();) {
      const size_t end = std::min(extra.find('\n', from), extra.size());
      drive += "0 " + std::to_string(f) + " " + extra.substr(from, end - from) + "\n";
      from = end + 1;
    }
  }
  if (stage == cedar_walk::kHighStage) drive += UpStageSevensLadders();
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive + once;
  return RunDriven(s, frames, options, disc);
}

// One line of the driver's "walk" step, parsed.
struct WalkLine {
  int frame = 0, x = 0, camera = 0, sky = 0, time = 0, lives = 0, area = 0, triggers = 0, stage = 0, hurts = 0, mode = 0;
  unsigned score = 0;
  int used[5] = {};
};
inline std::vector<WalkLine> WalkLines(const std::string& out) {
  std::vector<WalkLine> lines;
  for (const std::string& line : testsupport::Lines(out, "walk")) {
    WalkLine w;
    EXPECT_EQ(std::sscanf(line.c_str(),
                          "%d x=%d camera=%d sky=%d time=%d lives=%d score=%u area=%d used=%d,%d,%d,%d,%d triggers=%d stage=%d "
                          "hurts=%d mode=%d",
                          &w.frame, &w.x, &w.camera, &w.sky, &w.time, &w.lives, &w.score, &w.area, &w.used[0], &w.used[1],
                          &w.used[2], &w.used[3], &w.used[4], &w.triggers, &w.stage, &w.hurts, &w.mode),
              17)
        << line;
    lines.push_back(w);
  }
  return lines;
}

// One line of the driver's "multipart" step: the multi-part enemies
// counted.
struct MultiPartLine {
  int frame = 0, heads = 0, leads = 0, turning = 0, arms = 0, out = 0, cores = 0, fighting = 0, attacking = 0,
      chains = 0;
};
inline std::vector<MultiPartLine> MultiPartLines(const std::string& out) {
  std::vector<MultiPartLine> v;
  for (const std::string& line : testsupport::Lines(out, "multipart")) {
    MultiPartLine m;
    EXPECT_EQ(std::sscanf(line.c_str(), "%d heads=%d leads=%d turning=%d arms=%d out=%d cores=%d fighting=%d attacking=%d chains=%d",
                          &m.frame, &m.heads, &m.leads, &m.turning, &m.arms, &m.out, &m.cores, &m.fighting, &m.attacking,
                          &m.chains),
              10)
        << line;
    v.push_back(m);
  }
  return v;
}

}  // namespace cedarrun
