// Whole-module runs of the test module through the runner.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/memory_map.h"
#include "shell_run.h"
#include "temp_dir.h"

namespace {

using Result = testsupport::ShellResult;

// Tests run in parallel processes: each test's files go in a folder of its
// own, removed when it ends.
class Runner : public testing::Test {
 public:
  static std::string& Dir() {
    static std::string dir;
    return dir;
  }

 protected:
  void SetUp() override {
    Dir() = testsupport::MakeTempDir("runner_");
    ASSERT_FALSE(Dir().empty());
  }
  void TearDown() override { std::filesystem::remove_all(Dir()); }
};

std::string TempPath(const std::string& name) { return Runner::Dir() + "/" + name; }

// `wrap` goes before the module's command: a program that runs it.
Result RunModule(const std::string& module, const std::string& options, const std::string& args = "",
                 const std::string& wrap = "") {
  pf::HostHeapScope host;
  std::string disc = TempPath("disc");
  std::filesystem::create_directories(disc);
  std::string cmd;
  std::string extra;
  if (!args.empty()) {
    std::string path = TempPath("args.bin");
    std::ofstream(path, std::ios::binary) << args;
    extra = " --args " + testsupport::Quoted(path);
  }
  cmd += wrap + testsupport::Quoted(std::string(AC_TEST_BIN_DIR) + "/" + module) + " --headless --disc " +
         testsupport::Quoted(disc) + " --memstick " + testsupport::Quoted(TempPath("ms")) + " " + options + extra;
  return testsupport::RunShell(cmd, TempPath("stderr.txt"));
}

TEST_F(Runner, FrameHashesAreRepeatableAndFollowThePicture) {
  Result a = RunModule("testmod", "--frame-hash --frames 20");
  Result b = RunModule("testmod", "--frame-hash --frames 20");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  std::istringstream in(a.out);
  std::string word;
  std::map<std::string, int> distinct;
  int lines = 0;
  unsigned long n;
  std::string hash;
  while (in >> word) {
    if (word == "frame") {
      in >> n >> hash;
      EXPECT_EQ(n, unsigned(++lines));
      distinct[hash]++;
    } else if (word == "audio") {
      in >> hash;
    }
  }
  EXPECT_EQ(lines, 20);
  EXPECT_GE(distinct.size(), 18u);  // the picture changes every frame after the first
}

// --dump-at dumps the vertical blanks it lists and no others; with
// --dump-every too, those of them that fall on its step.
TEST_F(Runner, DumpAtWritesOnlyTheListedFrames) {
  struct Case {
    const char* options;
    std::vector<std::string> files;
  };
  for (const Case& c : {Case{"--dump-at 7,2,5", {"frame_000002.png", "frame_000005.png", "frame_000007.png"}},
                        Case{"--dump-at 7,2,6 --dump-every 2", {"frame_000002.png", "frame_000006.png"}}}) {
    const std::string dir = TempPath("frames");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Result r = RunModule("testmod", "--frames 9 --dump " + testsupport::Quoted(dir) + " " + c.options);
    ASSERT_EQ(r.status, 0) << c.options << r.err;
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.files) << c.options;
  }
}

// A picture shown for several vertical blanks is one picture, hashed as the
// frame is; the module's log lines come in order with them.
TEST_F(Runner, PictureHashesComeOncePerPictureInOrderWithTheLog) {
  Result r = RunModule("testmod", "--frame-hash --picture-hash --log -", std::string("normal\0" "4\0" "3", 10));
  ASSERT_EQ(r.status, 0) << r.err;
  std::map<unsigned long, std::string> frames;
  std::vector<unsigned long> shown_at;
  int set = 0;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    std::string word, hash;
    unsigned long n = 0, vblank = 0;
    l >> word >> n;
    if (word == "frame") {
      l >> frames[n];
    } else if (line.ends_with(" set")) {
      EXPECT_EQ(n, unsigned(++set));
    } else if (word == "picture") {
      l >> vblank >> hash;
      EXPECT_EQ(n, shown_at.size() + 1);
      EXPECT_EQ(set, int(n)) << "picture " << n << " printed before its log line";
      EXPECT_EQ(hash, frames[vblank]) << "picture " << n;
      shown_at.push_back(vblank);
    }
  }
  ASSERT_EQ(shown_at.size(), 4u) << r.out;
  for (size_t i = 1; i < shown_at.size(); ++i) EXPECT_EQ(shown_at[i] - shown_at[i - 1], 3u);
}

// What the address sanitizer says when the host's own stack is taken for a
// fiber's at the process's end; the asan preset runs these tests too.
constexpr const char* kFiberStackWarning = "ASan is ignoring requested __asan_handle_no_return";

TEST_F(Runner, ModuleExitEndsTheRunWithStatusZero) {
  Result r = RunModule("testmod", "--frame-hash", std::string("normal\0" "5", 8));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find(kFiberStackWarning), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("frame 5 "), std::string::npos);
  EXPECT_EQ(r.out.find("frame 7 "), std::string::npos);
}

TEST_F(Runner, ArgumentBlockIsCutAtItsNuls) {
  Result a = RunModule("testmod", "", std::string("args\0one\0two", 12));
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, "argc 3\nargv[0] args\nargv[1] one\nargv[2] two\n");
}

TEST_F(Runner, AddressesAreBelow4GBAndTheSameInEveryRun) {
  Result a = RunModule("testmod", "", std::string("addresses", 9));
  Result b = RunModule("testmod", "", std::string("addresses", 9));
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  std::istringstream in(a.out);
  std::string tag, what, hex;
  int seen = 0;
  while (in >> tag >> what >> hex) {
    ASSERT_EQ(tag, "addr");
    EXPECT_LE(hex.size(), 8u) << what << " at " << hex;
    ++seen;
  }
  EXPECT_EQ(seen, 9);
}

TEST_F(Runner, DeadlockEndsWithNonZeroStatusAndTheThreadList) {
  Result r = RunModule("testmod", "", std::string("deadlock", 8));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("deadlock"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\"user_main\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("a semaphore"), std::string::npos) << r.err;
}

TEST_F(Runner, FatalErrorAndBadOptionsEndWithNonZeroStatus) {
  Result f = RunModule("testmod", "", std::string("fatal", 5));
  EXPECT_EQ(f.status, 3);
  EXPECT_EQ(f.err.find(kFiberStackWarning), std::string::npos) << f.err;
  EXPECT_NE(f.err.find("Task Error!!"), std::string::npos);
  struct Case {
    const char* options;
    const char* message;
  };
  for (Case c : {Case{"--frames", "needs a value"}, Case{"--frames -3", "whole number"},
                 Case{"--frames 0", "--frames needs a number above 0 (leave it out to run until the module ends)"},
                 Case{"--dump-every 0", "above 0"}, Case{"--dump-at 4,,9", "--dump-at needs whole numbers above 0"},
                 Case{"--dump-at 0", "not '0'"}, Case{"--node 256", "0 to 255"},
                 Case{"--net-faults loss=2", "--net-faults: bad item 'loss=2'"},
                 Case{"--net udp", "--net: udp:PORT needs a port from 1 to 65535 (for a folder of that name: ./udp)"},
                 Case{"--net udp:0", "udp:PORT needs a port"}, Case{"--net udp:65536", "udp:PORT needs a port"},
                 Case{"--net-peer 127.0.0.1:5000", "--net-peer needs --net udp:PORT"},
                 Case{"--net udp:5000 --net-peer ::1:5000", "'::1:5000' is an IPv6 address: put it in brackets"},
                 Case{"--net udp:5000 --net-peer host", "'host' needs a port: HOST:PORT"},
                 Case{"--bogus", "unknown option '--bogus' (testmod --help lists the options)"},
                 Case{"--args /nonexistent/file", "cannot open"},
                 Case{"--dialog-script /nonexistent/file", "cannot open"},
                 Case{"--log /nonexistent/dir/log.txt", "cannot write --log /nonexistent/dir/log.txt"},
                 // Unpaced, the file would fill the disc.
                 Case{"--audio-out /nonexistent/a.wav", "--audio-out in a headless run needs --frames"}}) {
    Result r = RunModule("testmod", c.options);
    EXPECT_EQ(r.status, 1) << c.options;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.options << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.options;  // the module never started
  }
}

TEST_F(Runner, HelpListsTheOptionsAndTheExitStatuses) {
  Result r = RunModule("testmod", "--help");
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* text : {"usage: testmod [options]", "--frames N", "--log FILE", "--frame-hash", "--input FILE",
                           "Exit status: 0 normal end", "2 deadlock", "3 fatal error"}) {
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
  }
}

// A headless run without a frame limit says so once; with one it says
// nothing of it.
TEST_F(Runner, AHeadlessRunWithoutFramesSaysItRunsUntilTheModuleEnds) {
  const std::string note = "note: a headless run without --frames goes on until the module ends";
  Result open_ended = RunModule("testmod", "", std::string("normal\0" "5", 8));
  ASSERT_EQ(open_ended.status, 0) << open_ended.err;
  const size_t at = open_ended.err.find(note);
  EXPECT_NE(at, std::string::npos) << open_ended.err;
  EXPECT_EQ(open_ended.err.find(note, at + 1), std::string::npos) << open_ended.err;
  Result limited = RunModule("testmod", "--frames 3");
  ASSERT_EQ(limited.status, 0) << limited.err;
  EXPECT_EQ(limited.err.find(note), std::string::npos) << limited.err;
}

// A stick the host cannot write: the saves fail as on the console, and each
// says on standard error which path could not be written and why; the run
// goes on. The folder is read-only to the module (which runs as nobody when
// the tests run as root, whom no folder refuses), or the disc is full (no
// file may grow: the shell's file-size limit).
TEST_F(Runner, AStickThatCannotBeWrittenIsReportedWithThePathAndTheReason) {
  const std::string ms = TempPath("ms");
  std::filesystem::create_directories(ms);
  std::filesystem::permissions(Dir(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                          std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                          std::filesystem::perms::others_exec);
  chmod(ms.c_str(), 0555);
  const std::string as_nobody = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  Result read_only = RunModule("testmod", "", std::string("dialogs", 7), as_nobody);
  chmod(ms.c_str(), 0755);
  ASSERT_EQ(read_only.status, 0) << read_only.err;
  EXPECT_NE(read_only.err.find("error: memory stick: cannot make the folder " + ms + "/PSP: Permission denied"),
            std::string::npos)
      << read_only.err;
  EXPECT_EQ(read_only.out.find("savedata 1 00000000"), std::string::npos) << read_only.out;

  Result full = RunModule("testmod", "", std::string("dialogs", 7),
                          "sh -c 'trap \"\" XFSZ; ulimit -f 0; exec \"$0\" \"$@\" 2>&1' ");
  ASSERT_EQ(full.status, 0) << full.out;
  EXPECT_NE(full.out.find("error: memory stick: cannot write " + ms + "/PSP/SAVEDATA/.TESTMOD01B.new/DATA.BIN: " +
                          std::strerror(EFBIG)),
            std::string::npos)
      << full.out;
  EXPECT_FALSE(std::filesystem::exists(ms + "/PSP/SAVEDATA/TESTMOD01B"));
}

}  // namespace

TEST_F(Runner, DialogsTakeTheScriptsAnswersAndConfirmWithoutOne) {
  std::string script = TempPath("answers.txt");
  std::ofstream(script) << "savedata cancel\nmessage no\n";
  Result scripted = RunModule("testmod", "--dialog-script " + testsupport::Quoted(script), std::string("dialogs", 7));
  ASSERT_EQ(scripted.status, 0) << scripted.err;
  // The automatic save asks nothing; the save with the dialog takes the cancel.
  EXPECT_EQ(scripted.out, "savedata 1 00000000\nsavedata 3 00000001\nmessage 2\n");
  Result plain = RunModule("testmod", "", std::string("dialogs", 7));
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, "savedata 1 00000000\nsavedata 3 00000000\nmessage 1\n");
  std::ifstream saved(TempPath("ms") + "/PSP/SAVEDATA/TESTMOD01B/DATA.BIN");
  std::string text;
  std::getline(saved, text, '\0');
  EXPECT_EQ(text, "saved by testmod");

  std::ofstream(script) << "savedata perhaps\n";
  Result bad = RunModule("testmod", "--dialog-script " + testsupport::Quoted(script), std::string("dialogs", 7));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("line 1"), std::string::npos) << bad.err;
}
