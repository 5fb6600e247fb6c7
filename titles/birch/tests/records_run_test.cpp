// The record area on one memory stick: BIRCH's and ALDER's settings and
// rankings saved one after the other, each title finding its own as it
// left them (the records modules, tests/support/records_module.h, started
// one after another by frontend).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "whole_runs.h"

namespace {

using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = testsupport::kBin + "/../test_disc";

// BIRCH sets and saves its own; ALDER, started next, sets and saves its
// own; a BIRCH and an ALDER started after them load the stick and find
// their settings and first ranking places as each left them.
TEST(BirchRecordArea, BirchThenAlderSavingOnOneStickKeepBothTitlesSettingsAndRankings) {
  Scratch s;
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << "1 0 set 5 2\n1 0 save\n1 0 print\n"
                                             "2 0 set 3 6\n2 0 save\n2 0 print\n"
                                             "3 0 print\n4 0 print\n";
  const testsupport::ShellResult r = testsupport::RunShell(
      testsupport::Frontend() + " --work " + s.Arg("work") +
          " birch_records alder_records birch_records alder_records -- --headless --frames 2000 --disc " +
          Quoted(kDisc) + " --memstick " + s.Arg("ms"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(Lines(r.out, "records BIRCH:"),
            (std::vector<std::string>{"difficulty 5 stock 2 first 5002", "difficulty 5 stock 2 first 5002"}))
      << r.out;
  EXPECT_EQ(Lines(r.out, "records ALDER:"),
            (std::vector<std::string>{"difficulty 3 lives 6 first 3006", "difficulty 3 lives 6 first 3006"}))
      << r.out;
}

}  // namespace
