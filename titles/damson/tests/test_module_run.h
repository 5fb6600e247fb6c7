// A headless run of one of DAMSON's test modules on the tests' disc, for the
// whole-run tests of damson_frame_test.
#pragma once

#include <filesystem>
#include <string>

#include "whole_runs.h"

namespace damsontest {

// `module` (a test module's name) for `frames` vertical blanks with the
// memory stick `stick` in the scratch folder (made when missing) and the
// options `more`; its error output in the folder's stderr_<stick>.txt.
inline testsupport::ShellResult RunTestModule(const std::string& module, const testsupport::Scratch& s,
                                              const std::string& stick, int frames, const std::string& more) {
  std::filesystem::create_directories(s.dir + "/" + stick);
  return testsupport::RunShell(testsupport::Quoted(testsupport::kTestBin + "/" + module) + " --headless --disc " +
                                   testsupport::Quoted(testsupport::kBin + "/../test_disc") + " --memstick " +
                                   s.Arg(stick) + " --frames " + std::to_string(frames) + " " + more,
                               s.dir + "/stderr_" + stick + ".txt");
}

}  // namespace damsontest
