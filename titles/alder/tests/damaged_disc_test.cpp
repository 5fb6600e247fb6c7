// ALDER on a damaged demo disc, as a newcomer meets it: each case is
// reported on standard error (and in the --log file) with the file and the
// reason, and the run ends with its documented status: 0 where the module
// goes on without the file, 3 where the game cannot start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "shell_run.h"
#include "titles/alder/tests/module_run.h"

namespace {

namespace fs = std::filesystem;

using alderrun::kBin;
using alderrun::kDisc;
using alderrun::Scratch;

const std::string kUsr = "PSP_GAME/USRDIR/";

// A file of the disc of its own, to damage.
std::string Own(const std::string& disc, const std::string& rel) { return testsupport::OwnDiscFile(kDisc, disc, rel); }

struct Case {
  const char* name;
  std::function<void(const std::string& disc)> damage;
  std::vector<std::string> reasons;  // on standard error, each
  int status;
};

const Case kCases[] = {
    {"PackFileMissing", [](const std::string& d) { fs::remove(d + "/" + kUsr + "DATA.DPC"); },
     {"error: disc0:/PSP_GAME/USRDIR/DATA.DPC: cannot be opened; the shell's pictures and texts are left out"}, 0},
    {"PackFileTruncated", [](const std::string& d) { fs::resize_file(Own(d, kUsr + "DATA.DPC"), 1000); },
     {"error: disc0:/PSP_GAME/USRDIR/DATA.DPC: directory image larger than the file"}, 0},
    {"PackFileRandomised", [](const std::string& d) { testsupport::Randomise(Own(d, kUsr + "DATA.DPC")); },
     {"error: disc0:/PSP_GAME/USRDIR/DATA.DPC: ", "left out"}, 0},
    {"MusicBankDamaged", [](const std::string& d) { fs::resize_file(Own(d, kUsr + "ALDER/PSX_DATA/BGM.DAT"), 100); },
     {"error: bgm_thread: track 16 of disc0:/PSP_GAME/USRDIR/ALDER/PSX_DATA/BGM.DAT not loaded"}, 0},
    {"EffectBankDamaged", [](const std::string& d) { fs::resize_file(Own(d, kUsr + "ALDER/PSX_DATA/SE.DAT"), 100); },
     {"error: SeInit: bank disc0:/PSP_GAME/USRDIR/ALDER/PSX_DATA/SE.DAT: 100 bytes, too short for effect 0"}, 0},
    {"FontModuleMissing", [](const std::string& d) { fs::remove(d + "/" + kUsr + "MODULE/LIBFONT.PRX"); },
     {"error: LoadStartModule : disc0:/PSP_GAME/USRDIR/MODULE/LIBFONT.PRX failed"}, 0},
    {"GameDataMissing", [](const std::string& d) { fs::remove(d + "/" + kUsr + "ALDER/PSX_DATA/AZQ2.BIN"); },
     {"AZQ2.BIN is missing"}, 3},
    {"GameDataShort",
     [](const std::string& d) { fs::resize_file(Own(d, kUsr + "ALDER/PSX_DATA/SCR_DATA.ROM"), 0x100000); },
     {"SCR_DATA.ROM is shorter than its data"}, 3},
    {"EmptyDiscFolder", [](const std::string& d) { fs::remove_all(d), fs::create_directories(d); },
     {"is empty (the demo disc is build/disc", "AZQ1.BIN is missing"}, 3},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class AlderDamagedDisc : public testing::TestWithParam<Case> {};

TEST_P(AlderDamagedDisc, IsReportedWithTheFileAndTheReasonAndEndsWithItsStatus) {
  const Case& c = GetParam();
  Scratch s;
  const std::string disc = s.dir + "/disc";
  testsupport::LinkDisc(kDisc, disc);
  c.damage(disc);
  const testsupport::ShellResult r = testsupport::RunShell(
      testsupport::Quoted(kBin + "/alder") + " --headless --frames 240 --disc " + testsupport::Quoted(disc) +
          " --memstick " + s.Arg("ms") + " --log " + s.Arg("log.txt"),
      s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, c.status) << r.err;
  std::ifstream log_file(s.dir + "/log.txt");
  const std::string log((std::istreambuf_iterator<char>(log_file)), {});
  for (const std::string& reason : c.reasons) {
    EXPECT_NE(r.err.find(reason), std::string::npos) << reason << "\n" << r.err;
    // The log holds the module's own reports (the runner's notes and the
    // kernel's fatal line are the host's).
    if (reason.rfind("error: ", 0) == 0) {
      EXPECT_NE(log.find(reason), std::string::npos) << reason << "\n" << log;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AlderDamagedDisc, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
