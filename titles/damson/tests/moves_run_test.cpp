// Whole runs of damson_moves, a round of two human sides on pad scripts:
// two headless runs give the same frames; at each step's end the sides'
// states (routine0-routine3, vitality, stun, hit kind, dizzy, facing,
// pose_done) are those the pads bring; a contact sheet of the steps, the
// fighters drawn with their animation groups' numbers, matches its golden
// (DAMSON_GOLDEN_UPDATE=1 rewrites it; the sheet is left in
// build/run/damson_moves/ to look at).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "golden_frames.h"
#include "test_module_run.h"
#include "whole_runs.h"

namespace {

using testsupport::Scratch;

constexpr int kFrames = 1700, kDumpEvery = 10;

// One step's line of each side.
struct Side {
  int r0 = 0, r1 = 0, r2 = 0, r3 = 0, vitality = 0, stun = 0, kind = 0, dizzy = 0, facing = 0, posed = 0;
};
struct Step {
  int frame = 0;
  Side side[2];
};

std::map<std::string, Step> Steps(const std::string& out, std::vector<std::string>& order) {
  std::map<std::string, Step> steps;
  std::istringstream in(out);
  std::string label;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("moves ", 0) == 0 && line.rfind("moves done", 0) != 0) {
      std::istringstream l(line.substr(6));
      int frame = 0;
      l >> frame;
      std::getline(l >> std::ws, label);
      steps[label].frame = frame;
      order.push_back(label);
    } else if (line.rfind("side ", 0) == 0 && !label.empty()) {
      Side s;
      int n = 0;
      if (std::sscanf(line.c_str(), "side %d %d %d %d %d %d %d %d %d %d %d", &n, &s.r0, &s.r1, &s.r2, &s.r3,
                      &s.vitality, &s.stun, &s.kind, &s.dizzy, &s.facing, &s.posed) == 11) {
        steps[label].side[n & 1] = s;
      }
    }
  }
  return steps;
}

TEST(DamsonMoves, TwoHumanSidesWalkJumpGuardAttackReactAndEndInAKnockOut) {
  Scratch s("moves");
  const std::string frames = s.dir + "/frames";
  std::filesystem::create_directories(frames);
  testsupport::ShellResult a, b;
  std::thread ta([&] {
    a = damsontest::RunTestModule("damson_moves", s, "ms", kFrames,
                                  "--frame-hash --dump " + s.Arg("frames") + " --dump-every " + std::to_string(kDumpEvery));
  });
  std::thread tb([&] { b = damsontest::RunTestModule("damson_moves", s, "ms2", kFrames, "--frame-hash"); });
  ta.join();
  tb.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  std::vector<std::string> order;
  std::map<std::string, Step> steps = Steps(a.out, order);
  ASSERT_FALSE(testsupport::Lines(a.out, "moves done").empty()) << a.out;
  // By step: the side looked at and its routine1 (-1: any), hit kind (-1:
  // any), and what else the step shows.
  const struct {
    const char* label;
    int side, r1, kind;
    std::function<bool(const Side&, const Side&)> also;
  } want[] = {
      {"walk", 0, 0, -1, [](const Side& me, const Side&) { return me.facing == 1; }},
      {"crouch", 0, 1, -1, nullptr},
      {"jump forward", 0, 2, -1, nullptr},
      {"jump back", 0, 2, -1, nullptr},
      {"jump straight", 0, 2, -1, nullptr},
      {"turn", 0, -1, -1, [](const Side& me, const Side& other) { return me.facing == 0 && other.facing == 1; }},
      {"guard", 0, 4, -1, [](const Side&, const Side& other) { return other.r1 == 5; }},
      {"attack", 0, 5, -1, [](const Side&, const Side& other) { return other.r1 == 7 && other.vitality < 144; }},
      {"trip", 1, 7, 7, nullptr},
      {"got up", 1, 0, -1, nullptr},
      {"hop", 1, 7, 8, nullptr},
      {"launch", 1, 7, 9, nullptr},
      {"crumple", 1, 7, 13, nullptr},
      {"knocked down", 1, 10, -1, nullptr},
      {"got up again", 1, 0, -1, nullptr},
      {"dizzy", 1, 7, -1, [](const Side& me, const Side&) { return me.dizzy == 1; }},
      {"recovered", 1, 0, -1, [](const Side& me, const Side&) { return me.dizzy == 0; }},
      {"knock out", 1, -1, -1, [](const Side& me, const Side& other) { return me.r0 == 2 && other.r1 == 8; }},
      {"poses", 1, -1, -1, [](const Side& me, const Side& other) { return me.posed == 1 && other.posed == 1; }},
  };
  for (const auto& w : want) {
    SCOPED_TRACE(w.label);
    ASSERT_EQ(steps.count(w.label), 1u) << a.out;
    const Step& st = steps[w.label];
    const Side& me = st.side[w.side];
    const Side& other = st.side[w.side ^ 1];
    EXPECT_TRUE(w.r1 < 0 || me.r1 == w.r1) << me.r1;
    EXPECT_TRUE(w.kind < 0 || me.kind == w.kind) << me.kind;
    EXPECT_TRUE(!w.also || w.also(me, other));
    EXPECT_EQ(st.frame % kDumpEvery, 0);
  }
  // Each reaction lowered side 1's vitality and raised its stun; the stun
  // limit's last trip cleared it.
  EXPECT_LT(steps["hop"].side[1].vitality, steps["trip"].side[1].vitality);
  EXPECT_GT(steps["hop"].side[1].stun, steps["trip"].side[1].stun);
  EXPECT_EQ(steps["dizzy"].side[1].stun, 0);
  // The contact sheet of the steps.
  std::vector<std::string> shown;
  for (const std::string& label : order) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", steps[label].frame);
    shown.push_back(frames + name);
  }
  const std::string sheet_dir = testsupport::kBin + "/../run/damson_moves";
  std::filesystem::create_directories(sheet_dir);
  const std::string sheet = sheet_dir + "/contact_sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 4, shown, 0, s.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/damson_player_states_sheet.png",
                                  "DAMSON_GOLDEN_UPDATE", "the player states look different");
}

}  // namespace
