// BIRCH on a disc whose graphics file is damaged: every case ends the
// module with a non-zero status after the host's diagnostic names the file
// and the reason, and nothing is read past the read buffer.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;

const std::string kDisc = testsupport::kBin + "/../test_disc";
const std::string kFile = "PSP_GAME/USRDIR/BIRCH/PSX_DATA/XV0_BIN.GZ";

// Compresses in one call: 16 added to the 15 window bits selects a gzip header and trailer instead
// of zlib's, and deflateBound gives the output room enough for a single Z_FINISH to end the
// stream. The buffer is then cut to total_out, as the bound is usually larger than the result.
std::string Gzip(const std::string& bytes) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 16 + 15, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, uLong(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = uInt(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Removing the path first creates a new file, so if the path is a link, what it links to keeps its
// bytes.
void Write(const std::string& path, const std::string& bytes) {
  fs::remove(path);
  std::ofstream(path, std::ios::binary) << bytes;
}

struct Case {
  const char* name;
  // Gets the path of the one file to spoil; resize_file works in place, so that path must not
  // share its data with the source disc.
  std::function<void(const std::string& path)> damage;
  // Matched as a substring of stderr, so a row may leave out the error code, as Randomised does.
  const char* reason;
};

// Sizes sit at limits where they can: 0x190001 is 1638401, one byte over the read buffer.
const Case kCases[] = {
    {"Missing", [](const std::string& p) { fs::remove(p); }, "XV0_BIN.GZ is missing"},
    {"Empty", [](const std::string& p) { Write(p, ""); }, "XV0_BIN.GZ is empty"},
    {"LargerThanTheReadBuffer", [](const std::string& p) { fs::resize_file(p, 0x190001); },
     "XV0_BIN.GZ is larger than the 1638400-byte read buffer"},
    {"AFolder", [](const std::string& p) { fs::remove(p), fs::create_directory(p); }, "XV0_BIN.GZ is not a file"},
    {"Truncated", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); },
     "XV0_BIN.GZ: does not inflate (0x80000108)"},
    {"Randomised", testsupport::Randomise, "XV0_BIN.GZ: does not inflate"},
    {"TooLargeInflated", [](const std::string& p) { Write(p, Gzip(std::string(0x400001, '\x11'))); },
     "XV0_BIN.GZ: does not inflate (0x80000104)"},
    {"TooFewPages", [](const std::string& p) { Write(p, Gzip(std::string(0x100000, '\x11'))); },
     "XV0_BIN.GZ inflates to fewer bytes than its 128 pages"},
};

class BirchDamagedDisc : public testing::TestWithParam<Case> {};

TEST_P(BirchDamagedDisc, EndsWithTheFileAndTheReasonNamed) {
  const Case& c = GetParam();
  const testsupport::Scratch s("birch_disc");
  const std::string disc = s.dir + "/disc";
  testsupport::LinkDisc(kDisc, disc);
  // The damage must come after the disc is linked and before the shell starts.
  c.damage(testsupport::OwnDiscFile(kDisc, disc, kFile));
  const testsupport::ShellResult r =
      testsupport::RunShell(testsupport::Quoted(testsupport::kBin + "/birch") + " --headless --frames 300 --disc " +
                                testsupport::Quoted(disc) + " --memstick " + s.Arg("ms"),
                            s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
}

// The names become test name suffixes, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BirchDamagedDisc, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
