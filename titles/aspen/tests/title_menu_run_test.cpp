// Whole runs of aspen_title_menu, ASPEN's title menu as a mode's end leaves
// task 0: left alone its six entries, the relaunch entry dimmed without the
// three versions' flags (golden image aspen_title_menu), the same frames on
// two runs; the relaunch entry chosen without the flags does nothing, the
// menu stays; with them it asks for DELUXE.PRX, taken in the main loop's
// next frame: on the demo disc that comes back once and the menu shows
// again; on the tests' disc, which carries its marker, the module ends with
// an exec record naming it, which frontend does not run. ASPEN_GOLDEN_UPDATE=1
// rewrites the golden image.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/exec_record.h"
#include "titles/damson/tests/golden_frames.h"
#include "titles/damson/tests/title_side.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Quoted;
using testsupport::Scratch;

constexpr const char* kDeluxe = "disc0:/PSP_GAME/USRDIR/KVX/DELUXE.PRX";
const std::string kDemoDisc = testsupport::kBin + "/../disc";
const std::string kTestDisc = testsupport::kBin + "/../test_disc";

testsupport::ShellResult Course(const Scratch& s, const std::string& stick, const char* course,
                                const std::string& disc, int frames, const std::string& more = "") {
  fs::create_directories(s.dir + "/" + stick);
  return testsupport::RunShell(std::string("DAMSON_TITLE_COURSE=") + course + " " +
                                   Quoted(testsupport::kTestBin + "/aspen_title_menu") + " --headless --disc " +
                                   Quoted(disc) + " --memstick " + s.Arg(stick) + " --exec-out " +
                                   s.Arg(stick + "/exec.bin") + " --frames " + std::to_string(frames) +
                                   " --log - --frame-hash " + more,
                               s.dir + "/stderr_" + stick + ".txt");
}

// The module's "title <event> F" lines: event to its first frame.
std::map<std::string, int> Events(const std::string& out) {
  std::map<std::string, int> e;
  for (const std::string& line : testsupport::Lines(out, "title")) {
    const size_t space = line.rfind(' ');
    if (space != std::string::npos) e.emplace(line.substr(0, space), std::stoi(line.substr(space + 1)));
  }
  return e;
}

size_t Said(const std::string& err, const std::string& what) { return testsupport::Lines(err, what).size(); }

TEST(AspenTitleMenu, SixEntriesTheRelaunchEntryDimmedTheSameOnTwoRuns) {
  Scratch s("aspen_title_menu");
  fs::create_directories(s.dir + "/frames");
  testsupport::ShellResult a, b;
  std::thread ta([&] { a = Course(s, "ms", "idle", kDemoDisc, 700); });
  std::thread tb([&] { b = Course(s, "ms2", "idle", kDemoDisc, 700, "--dump " + s.Arg("frames") + " --dump-every 10"); });
  ta.join();
  tb.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  const std::map<std::string, int> e = Events(a.out);
  ASSERT_EQ(e.count("menu 1"), 1u) << a.out.substr(0, 600);
  damsontest::CheckGolden(s.dir, (e.at("menu 1") + 30 + 9) / 10 * 10, "aspen_title_menu", "ASPEN_GOLDEN_UPDATE");
}

TEST(AspenTitleMenu, TheRelaunchEntryIsRefusedWithoutTheFlagsAndComesBackOnTheDemoDisc) {
  Scratch s("aspen_title_guarded");
  const auto g = Course(s, "ms", "guarded", kDemoDisc, 500);
  ASSERT_EQ(g.status, 0) << g.err;
  const std::map<std::string, int> ge = Events(g.out);
  ASSERT_EQ(ge.count("cursor 5"), 1u) << g.out.substr(0, 600);
  EXPECT_EQ(ge.count("relaunch"), 0u);
  EXPECT_EQ(ge.count("menu 2"), 0u) << "the menu stays";
  EXPECT_EQ(Said(g.err, std::string("error: ") + kDeluxe), 0u) << g.err;
  for (const auto& [event, frame] : ge) EXPECT_NE(event.rfind("task", 0), 0u) << event;

  const auto r = Course(s, "ms2", "relaunch", kDemoDisc, 700);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::map<std::string, int> re = Events(r.out);
  ASSERT_EQ(re.count("relaunch"), 1u) << r.out.substr(0, 600);
  EXPECT_GT(re.at("relaunch"), re.at("cursor 5"));
  EXPECT_FALSE(fs::exists(s.dir + "/ms2/exec.bin"));
  EXPECT_EQ(Said(r.err, std::string("error: ") + kDeluxe + ": not on the disc"), 1u) << r.err;
  EXPECT_EQ(Said(r.err, std::string("error: ") + kDeluxe + ": the relaunch came back;"), 1u) << r.err;
  ASSERT_EQ(re.count("menu 2"), 1u) << "the menu again";
  EXPECT_GT(re.at("menu 2"), re.at("relaunch"));
}

TEST(AspenTitleMenu, TheRelaunchEntryLeavesItsExecRecordOnTheTestsDisc) {
  Scratch s("aspen_title_relaunch");
  const auto r = Course(s, "ms", "relaunch", kTestDisc, 700);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::map<std::string, int> e = Events(r.out);
  ASSERT_EQ(e.count("relaunch"), 1u) << r.out.substr(0, 600);
  // The module ends in the frame the request is seen in, the one after the
  // menu's choice.
  EXPECT_LE(int(testsupport::FrameHashes(r.out).size()), e.at("relaunch") + 3);
  EXPECT_LT(int(testsupport::FrameHashes(r.out).size()), 700);
  pf::exec::Record rec;
  ASSERT_TRUE(damsontest::ExecRecord(s.dir + "/ms/exec.bin", rec));
  EXPECT_EQ(rec.path, kDeluxe);
  EXPECT_EQ(damsontest::HeaderTitle(rec), 14);

  const auto fr = testsupport::RunShell("DAMSON_TITLE_COURSE=relaunch " + testsupport::Frontend() + " --work " +
                                            s.Arg("work") + " aspen_title_menu -- --headless --disc " +
                                            Quoted(kTestDisc) + " --memstick " + s.Arg("fms") + " --frames 700",
                                        s.dir + "/stderr_frontend.txt");
  ASSERT_EQ(fr.status, 0) << fr.out << fr.err;
  EXPECT_NE(fr.err.find(std::string("frontend: ") + kDeluxe + " is not a module of this system"), std::string::npos)
      << fr.err;
}

}  // namespace
