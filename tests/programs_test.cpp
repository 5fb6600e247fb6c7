// The programs a user runs, as a newcomer meets them: every one answers
// --help and refuses an option it does not know, touching nothing; ./run.sh
// refuses a module that is not built with the list of those that are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell_run.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Quoted;
using testsupport::RunShell;
using testsupport::Scratch;

const std::string kBuild = AC_BUILD_DIR;

std::vector<std::string> Names(const std::string& list) {
  std::ifstream in(kBuild + "/" + list);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

bool Empty(const std::string& dir) { return fs::is_empty(dir); }

TEST(Programs, EveryOneAnswersHelpAndRefusesAnUnknownOption) {
  const std::vector<std::string> programs = Names("programs.txt");
  ASSERT_GE(programs.size(), 13u);  // the modules, frontend, contact_sheet and the builders
  Scratch s("programs");
  const std::string here = s.dir + "/cwd";
  fs::create_directories(here);
  for (const std::string& name : programs) {
    const std::string run = "cd " + Quoted(here) + " && " + Quoted(testsupport::kBin + "/" + name);
    const testsupport::ShellResult help = RunShell(run + " --help", s.dir + "/err.txt");
    EXPECT_EQ(help.status, 0) << name << ": " << help.err;
    EXPECT_EQ(help.out.rfind("usage: " + name, 0), 0u) << name << ": " << help.out;
    EXPECT_EQ(help.err, "") << name;
    const testsupport::ShellResult bad = RunShell(run + " --no-such-option", s.dir + "/err.txt");
    EXPECT_EQ(bad.status, 1) << name;
    EXPECT_EQ(bad.out, "") << name;
    EXPECT_EQ(bad.err, name + ": unknown option '--no-such-option' (" + name + " --help lists the options)\n") << name;
    EXPECT_TRUE(Empty(here)) << name << " left something in its working folder";
    fs::remove_all(here);
    fs::create_directories(here);
  }
}

// ./run.sh in a copy of the checkout whose installer, build tool and build
// are stand-ins (the build tool says what it was asked), so that only the
// script's own words are checked.
class RunScript : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(s_.dir + "/tree/scripts");
    fs::create_directories(s_.dir + "/tree/build/default");
    fs::create_directories(s_.dir + "/path");
    fs::copy_file(std::string(AC_SOURCE_DIR) + "/run.sh", s_.dir + "/tree/run.sh");
    fs::copy_file(kBuild + "/modules.txt", s_.dir + "/tree/build/default/modules.txt");
    fs::create_directory_symlink(testsupport::kBin, s_.dir + "/tree/build/bin");
    Script("tree/scripts/install-deps.sh", "exit 0\n");
    Script("path/cmake", "echo \"cmake $*\" >> " + Quoted(s_.dir + "/cmake.log") + "\n");
  }
  void Script(const std::string& name, const std::string& body) {
    const std::string path = s_.dir + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
  }
  testsupport::ShellResult RunSh(const std::string& args) {
    return RunShell("PATH=" + Quoted(s_.dir + "/path") + ":\"$PATH\" " + Quoted(s_.dir + "/tree/run.sh") + " " + args,
                    s_.dir + "/err.txt");
  }
  std::string CmakeLog() {
    std::ifstream in(s_.dir + "/cmake.log");
    return {std::istreambuf_iterator<char>(in), {}};
  }
  Scratch s_{"run_sh"};
};

TEST_F(RunScript, AnUnknownModuleIsRefusedWithTheModulesThatAreBuilt) {
  const std::vector<std::string> modules = Names("modules.txt");
  ASSERT_FALSE(modules.empty());
  std::string list;
  for (const std::string& m : modules) list += (list.empty() ? "" : " ") + m;
  const testsupport::ShellResult r = RunSh("nosuchmodule --frames 10");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "run.sh: there is no module 'nosuchmodule'; the modules are: " + list +
                       "\nrun.sh: ./run.sh --help lists the options\n");
  EXPECT_EQ(CmakeLog(), "cmake --preset default\n");  // nothing built
}

TEST_F(RunScript, HelpNamesTheModulesAndListsTheRunnersOptions) {
  const testsupport::ShellResult r = RunSh("--help");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("./run.sh [module] [runner options...]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nThe modules: alder"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nusage: alder [options]\n"), std::string::npos) << r.out;
}

}  // namespace
