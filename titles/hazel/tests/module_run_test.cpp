// Whole runs of the hazel module: both packs loaded, the front end
// through the real renderers, START through the start confirmation to the
// play, the pause menu's reset back to the title, and at the title
// the quit with a fade that leaves an exec record for the menu program; the
// same frames on two runs and a contact sheet; the display modes'
// pictures on hazel_scene; damaged packs ending the start with their names.
// HAZEL_GOLDEN_UPDATE=1 rewrites the golden images.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/exec_record.h"
#include "platform/image_file.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kBin;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = kBin + "/../test_disc";
const std::string kGolden = AC_GOLDEN_DIR;
constexpr const char* kUpdate = "HAZEL_GOLDEN_UPDATE";
constexpr const char* kPacks = "PSP_GAME/USRDIR/HAZEL/PSX_DATA/";

testsupport::ShellResult RunModule(const Scratch& s, const std::string& program, const std::string& disc,
                             const std::string& options) {
  return testsupport::RunShell(Quoted(program) + " --headless --disc " + Quoted(disc) + " --memstick " +
                                   s.Arg("ms") + " --exec-out " + s.Arg("exec.bin") + " " + options,
                               s.dir + "/stderr.txt");
}

std::string Script(const Scratch& s, const std::string& text) {
  std::ofstream(s.dir + "/pad.txt") << text;
  return " --input " + s.Arg("pad.txt");
}

std::string Dumps(const Scratch& s, int every) {
  fs::create_directories(s.dir + "/frames");
  return " --dump " + s.Arg("frames") + " --dump-every " + std::to_string(every);
}

std::string Frame(const Scratch& s, int n) {
  char file[64];
  std::snprintf(file, sizeof file, "/frames/frame_%06d.png", n);
  return s.dir + file;
}

// Pixels of a dumped frame brighter than a dark grey.
int Lit(const std::string& png) {
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  std::string err;
  if (!pf::ReadPng(png, px, w, h, err)) {
    ADD_FAILURE() << png << ": " << err;
    return -1;
  }
  int n = 0;
  for (uint32_t p : px) n += ((p & 0xFF) + (p >> 8 & 0xFF) + (p >> 16 & 0xFF)) > 120;
  return n;
}

// START on the title, the confirmation's first item (a new game); in the
// game the ship flown a while, START for the pause menu, down to RESET GAME, its question's yes;
// the save the restart's end-of-game asks for, yes; at the title again,
// TRIANGLE: the quit.
std::string GameAndQuit() {
  return "@300\n3 start\n@360\n3 cross\n@440\n100 up\n"
         "@600\n3 start\n@660\n2 down\n@670\n2 down\n@680\n2 down\n@690\n2 down\n@720\n3 cross\n@760\n2 left\n@780\n3 cross\n"
         "@960\n2 left\n@980\n3 cross\n"
         "@1300\n3 triangle\n";
}

TEST(HazelModule, AGameItsResetToTheTitleAndTheQuitWithAFade) {
  Scratch s;
  const auto r = RunModule(s, kBin + "/hazel", kDisc, "--frames 1600 --frame-hash --log -" + Script(s, GameAndQuit()) + Dumps(s, 2));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testsupport::Lines(r.out, "hazel:"),
            (std::vector<std::string>{"PACKPSU.BIN loaded (330608 bytes)", "PACKPS2.BIN loaded (52400 bytes)", "the title",
                                      "a game starts", "soft restart", "the title"}));
  // The run ended with the quit: the last 32 frames fade the title to black.
  const std::vector<std::string> hashes = testsupport::FrameHashes(r.out);
  ASSERT_GT(hashes.size(), 1330u);
  ASSERT_LT(hashes.size(), 1400u);
  const size_t end = hashes.size();
  int changes = 0;
  for (size_t i = end - 33; i < end - 1; ++i) changes += hashes[i] != hashes[i + 1];
  EXPECT_GE(changes, 28);
  EXPECT_GT(Lit(Frame(s, 1300)), 2000);
  EXPECT_EQ(Lit(testsupport::DumpedFrames(s.dir + "/frames").back()), 0);
  // The exec record: the menu program, with the hand-over's "Return".
  std::ifstream in(s.dir + "/exec.bin", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  pf::exec::Record rec;
  std::string err;
  ASSERT_TRUE(pf::exec::Decode(bytes.data(), bytes.size(), rec, err)) << err;
  EXPECT_EQ(rec.path, "disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.args.data())), "Return");
  // The pause menu over the frozen game, and the game on under it no more.
  EXPECT_EQ(hashes[700], hashes[710]);
  EXPECT_NE(hashes[500], hashes[510]);
}

TEST(HazelModule, TwoRunsShowTheSameFramesAndTheirSheet) {
  std::vector<std::string> runs[2];
  for (auto& hashes : runs) {
    Scratch s;
    const auto r = RunModule(s, kBin + "/hazel", kDisc, "--frames 720 --frame-hash" + Script(s, GameAndQuit()) + Dumps(s, 60));
    ASSERT_EQ(r.status, 0) << r.err;
    hashes = testsupport::FrameHashes(r.out);
    if (&hashes == &runs[1]) {
      const std::string sheet = s.dir + "/sheet.png";
      ASSERT_EQ(testsupport::ContactSheet(sheet, 6, testsupport::DumpedFrames(s.dir + "/frames"), 0,
                                          s.dir + "/sheet.txt", 4),
                0);
      testsupport::ExpectSameAsGolden(sheet, kGolden + "/hazel_front_end.png", kUpdate, "the front end's sheet");
    }
  }
  ASSERT_EQ(runs[0].size(), 720u);
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(HazelModule, EachDisplayModeShowsTheSceneAsItsGolden) {
  Scratch s;
  const auto r = RunModule(s, testsupport::kTestBin + "/hazel_scene", kDisc, "--frames 200" + Dumps(s, 20));
  ASSERT_EQ(r.status, 0) << r.err;
  struct Case {
    int frame;
    const char* golden;
  };
  for (const Case& c : {Case{80, "hazel_mode1"}, Case{140, "hazel_mode0"}, Case{200, "hazel_mode2"}}) {
    testsupport::ExpectSameAsGolden(Frame(s, c.frame), kGolden + "/" + c.golden + ".png", kUpdate, c.golden);
  }
}

TEST(HazelModule, ADamagedOrMissingPackEndsTheStartWithItsNameAndTheStickStaysAsItWas) {
  struct Case {
    const char* what;
    const char* file;
    void (*damage)(const std::string& path);
    const char* reason;
  };
  const Case cases[] = {
      {"a directory entry past the file's end", "PACKPSU.BIN",
       [](const std::string& p) {
         std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
         uint8_t entry[8];
         pf::PutLe32(entry, uint32_t(fs::file_size(p)) - 16);
         pf::PutLe32(entry + 4, 64);
         f.seekp(8 * 9);
         f.write(reinterpret_cast<const char*>(entry), 8);
       },
       "PACKPSU.BIN: directory entry 9"},
      {"a file larger than the pack buffer", "PACKPS2.BIN",
       [](const std::string& p) { fs::resize_file(p, 527161); }, "PACKPS2.BIN is 527161 bytes, larger than"},
      {"a missing pack", "PACKPS2.BIN", [](const std::string& p) { fs::remove(p); }, "PACKPS2.BIN cannot be opened"},
  };
  for (const Case& c : cases) {
    Scratch s;
    testsupport::LinkDisc(kDisc, s.dir + "/disc");
    const std::string path = testsupport::OwnDiscFile(kDisc, s.dir + "/disc", std::string(kPacks) + c.file);
    c.damage(path);
    const auto r = RunModule(s, kBin + "/hazel", s.dir + "/disc", "--frames 200");
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.what << ": " << r.err;
    EXPECT_TRUE(fs::is_empty(s.dir + "/ms")) << c.what;
  }
}

}  // namespace
