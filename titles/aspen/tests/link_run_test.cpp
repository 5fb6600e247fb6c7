// Whole runs of aspen_link, DAMSON's linked match on one console with
// aspen's record and configuration, both pads played by the module: the
// select, the options, a knock-out and the result screen, the same on two
// runs. The decided sides keep the ASPEN version (the pick stores no
// versions) and both count their match into the one table of plays; the
// result screen is the golden image aspen_link_result
// (ASPEN_GOLDEN_UPDATE=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "titles/damson/tests/golden_frames.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Quoted;
using testsupport::Scratch;

testsupport::ShellResult LinkRun(const Scratch& s, const std::string& stick, const std::string& more) {
  fs::create_directories(s.dir + "/" + stick);
  return testsupport::RunShell(Quoted(testsupport::kTestBin + "/aspen_link") + " --headless --disc " +
                                   Quoted(testsupport::kBin + "/../test_disc") + " --memstick " + s.Arg(stick) +
                                   " --frames 1500 --frame-hash " + more,
                               s.dir + "/stderr_" + stick + ".txt");
}

int EventAt(const std::string& out, const std::string& event) {
  const std::vector<std::string> l = testsupport::Lines(out, "link " + event);
  return l.size() == 1 ? std::atoi(l[0].c_str()) : -1;
}

TEST(AspenLinkRun, TheDecidedSidesKeepTheirVersionAndCountIntoTheOneTable) {
  Scratch s("aspen_link");
  fs::create_directories(s.dir + "/frames");
  testsupport::ShellResult a, b;
  std::thread ta([&] { a = LinkRun(s, "ms", ""); });
  std::thread tb([&] { b = LinkRun(s, "ms2", "--dump " + s.Arg("frames") + " --dump-every 10"); });
  ta.join();
  tb.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  EXPECT_EQ(a.out.find("error: the fighter palette"), std::string::npos) << a.out;
  int last = 0;
  for (const char* event : {"select", "options", "fight", "result", "end"}) {
    const int at = EventAt(a.out, event);
    ASSERT_GT(at, last) << event << "\n" << a.out.substr(0, 800);
    last = at;
  }
  EXPECT_EQ(testsupport::Lines(a.out, "link versions"), std::vector<std::string>{"1 1"});
  EXPECT_EQ(testsupport::Lines(a.out, "link count sets"), std::vector<std::string>{"2 0 0 0 0 0"});
  damsontest::CheckGolden(s.dir, (EventAt(a.out, "result") + 50 + 9) / 10 * 10, "aspen_link_result",
                          "ASPEN_GOLDEN_UPDATE");
}

}  // namespace
