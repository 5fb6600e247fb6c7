// Whole runs: a module driven by an input script, and frontend carrying the
// exec record from one module into the next.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/memory_map.h"
#include "shell_run.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

using Result = testsupport::ShellResult;

class HostRun : public testing::Test {
 protected:
  void SetUp() override {
    pf::HostHeapScope host;
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep runs that go on side by side out of each other's
    // folders. A folder left under the same name by an earlier process is removed first.
    dir_ = testsupport::TempDir() + "hostrun_" + t->name() + "_" + std::to_string(getpid());
    fs::remove_all(dir_);
    fs::create_directories(dir_ + "/disc");
    fs::create_directories(dir_ + "/bin");
    // The programs the test modules start: a start needs its file.
    for (const char* p : {"PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX", "PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX"}) {
      // The parent folders have to exist before Write, since an ofstream creates the file but not
      // its folders.
      fs::create_directories(fs::path(Path("disc/") + p).parent_path());
      Write(std::string("disc/") + p, "marker");
    }
  }
  void TearDown() override {
    pf::HostHeapScope host;
    fs::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // command reads it. Binary mode and the string's own length carry NULs inside the text through
  // unchanged.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  // Module options every run gets.
  std::string Common() const { return " --headless --disc " + Q(Path("disc")) + " --memstick " + Q(Path("ms")); }
  // A path as one word of a command.
  std::string Q(const std::string& path) const { return testsupport::Quoted(path); }

  // Every command of a test is given the same stderr path inside the test's folder, so TearDown
  // removes it with the rest.
  Result Shell(const std::string& cmd) const { return testsupport::RunShell(cmd, Path("stderr.txt")); }

  std::string dir_;
};

const std::string kBin = AC_BIN_DIR;
const std::string kTestBin = AC_TEST_BIN_DIR;

TEST_F(HostRun, InputScriptDrivesThePadFrameByFrame) {
  // Cross holds frame 1, up with the stick in a corner holds frames 2 and 3, and @6 leaves frames
  // 4 and 5 empty before the last step.
  Write("pad.txt", "1 cross\n2 up lx=0 ly=255\n@6\n1 start circle\n");
  // The length 6 keeps the inner NUL and takes in the literal's closing one: "pad", NUL, "7", NUL.
  // The literal is split because "\07" in one piece would be read as a single octal escape.
  Write("args.bin", std::string("pad\0" "7", 6));
  Result r = Shell(Q(kTestBin + "/io_testmod") + Common() + " --input " + Q(Path("pad.txt")) + " --args " + Q(Path("args.bin")));
  ASSERT_EQ(r.status, 0) << r.err;
  // Buttons are in hexadecimal: frame 6 shows 02008, circle's 0x2000 together with start's 0x8.
  // Frame 7 lies past the script's end and reads as an untouched pad.
  EXPECT_EQ(r.out,
            "pad 1 04000 128 128\n"
            "pad 2 00010 0 255\n"
            "pad 3 00010 0 255\n"
            "pad 4 00000 128 128\n"
            "pad 5 00000 128 128\n"
            "pad 6 02008 128 128\n"
            "pad 7 00000 128 128\n");
}

TEST_F(HostRun, MalformedInputScriptNamesItsLineAndTheRunDoesNotStart) {
  Write("bad.txt", "# fine\n1 cross\n3 crosss\n");
  Result r = Shell(Q(kTestBin + "/io_testmod") + Common() + " --input " + Q(Path("bad.txt")));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("bad.txt:3: unknown button 'crosss'"), std::string::npos) << r.err;
  // RunnerMain loads the script before it starts the kernel, so a refused script leaves the module
  // no chance to print.
  EXPECT_EQ(r.out, "");
}

TEST_F(HostRun, ExecRecordRoundTripsThroughFrontendIntoTheNextModules) {
  // All three names lead to the same test module, which picks its part by its first argument and
  // not by its name. Alder gets no argument, damson gets "hello" and birch gets "Return".
  for (const char* name : {"alder", "damson", "birch"}) fs::create_symlink(kTestBin + "/io_testmod", Path("bin/") + name);
  // Only alder and birch are the menu's picks; damson runs because alder asks for it. What follows
  // the bare -- goes to the modules.
  Result r = Shell(Q(kBin + "/frontend") + " --bin-dir " + Q(Path("bin")) + " --work " + Q(Path("work")) + " alder birch --" +
                   Common());
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  std::istringstream lines(r.out);
  std::string line;
  std::vector<std::string> got;
  while (std::getline(lines, line)) got.push_back(line);
  // Five lines are frontend's, one is damson's and one is birch's. The test module prints a line
  // if sceKernelLoadExec returns, so the exact count also shows that neither hand-over came back
  // to its caller.
  ASSERT_EQ(got.size(), 7u) << r.out;
  EXPECT_EQ(got[0], "frontend: menu program -> alder (no argument)");
  // The 12 bytes are "hello" and "world" with a NUL after each: 2 * (5 + 1).
  EXPECT_EQ(got[1], "frontend: alder -> damson (disc0:/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX, 12-byte argument)");
  // damson got the argument block as --args and the image as --edram.
  EXPECT_EQ(got[2], "args 2 hello world; vram ok");
  // The checksum's value is left open here and in the next line, as only the text up to "0x" is
  // compared. Birch's own check below covers the value.
  EXPECT_EQ(got[3].rfind("frontend: damson -> the menu program (disc0:\\PSP_GAME\\USRDIR\\FRONTEND\\FRONTEND.PRX, "
                         "\"Return\" checksum 0x",
                         0),
            0u)
      << got[3];
  EXPECT_EQ(got[4].rfind("frontend: menu program -> birch (\"Return\" checksum 0x", 0), 0u) << got[4];
  // Birch sums the block in video memory again and compares it with the checksum in its argument,
  // so "ok" needs both the memory and the argument to have come through frontend intact.
  EXPECT_NE(got[5].find("; hand-over ok"), std::string::npos) << got[5];
  EXPECT_EQ(got[6], "frontend: birch -> exit (the game ended)");
}

// A start's own options reach that start only, after the common ones: the
// third start (birch) alone gets the option its module refuses. A start
// number of 0 is refused.
TEST_F(HostRun, FrontendGivesAStartItsOwnOptions) {
  for (const char* name : {"alder", "damson", "birch"}) fs::create_symlink(kTestBin + "/io_testmod", Path("bin/") + name);
  const std::string frontend = Q(kBin + "/frontend") + " --bin-dir " + Q(Path("bin")) + " --work " + Q(Path("work"));
  // Starts that a module asks for count as well: alder is 1, damson 2 and birch 3.
  Result r = Shell(frontend + " --start-option 3 --bogus-option alder birch --" + Common());
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  // Damson's line shows that the second start ran without the bad option.
  EXPECT_NE(r.out.find("args 2 hello world; vram ok"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("frontend: birch ended with status 1"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("--bogus-option"), std::string::npos) << r.err;
  Result zero = Shell(frontend + " --start-option 0 --frames=1 alder");
  EXPECT_EQ(zero.status, 1);
  EXPECT_NE(zero.err.find("--start-option needs a start number above 0, not '0'"), std::string::npos) << zero.err;
}

TEST_F(HostRun, FrontendRefusesATruncatedExecRecord) {
  // A stand-in module that leaves half a record.
  Write("bin/alder",
        "#!/bin/sh\n"
        "while [ $# -gt 0 ]; do [ \"$1\" = --exec-out ] && out=\"$2\"; shift; done\n"
        "printf 'ACEXEC\\000\\001\\050\\000\\000\\000' > \"$out\"\n");
  // A file made by an ofstream has no execute permission, and frontend has to run this one.
  chmod(Path("bin/alder").c_str(), 0755);
  Result r = Shell(Q(kBin + "/frontend") + " --bin-dir " + Q(Path("bin")) + " --work " + Q(Path("work")) + " alder");
  // The script itself ends with status 0 once its printf succeeds, so the 1 is frontend's own
  // answer to the record.
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.err.find("alder left an exec record that is refused: the exec record is truncated"),
            std::string::npos)
      << r.err;
}

TEST_F(HostRun, FrontendPassesAFailingModulesStatusOn) {
  fs::create_symlink(kTestBin + "/io_testmod", Path("bin/alder"));
  // The --arg value takes the place of an earlier module's hand-over for the first start. The
  // module refuses --bogus-option while reading its options, so it never looks at the checksum
  // 0x1234.
  Result r = Shell(Q(kBin + "/frontend") + " --bin-dir " + Q(Path("bin")) + " --work " + Q(Path("work")) +
                   " --arg return:0x1234 alder -- --bogus-option");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("frontend: menu program -> alder (\"Return\" checksum 0x1234)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("frontend: alder ended with status 1"), std::string::npos) << r.out;
  // The bin folder holds only alder, so this name has no program to start.
  Result none = Shell(Q(kBin + "/frontend") + " --bin-dir " + Q(Path("bin")) + " nosuchtitle");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("no module nosuchtitle"), std::string::npos) << none.err;
}

}  // namespace
