// The data files found by base name through the name table.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "portlayer/psx_files.h"
#include "shell/tests/support.h"

namespace {

const std::string kRoot = "PSP_GAME/USRDIR/KVX/PSX_DATA/";
const std::vector<uint8_t> kGameT = {'g', 'a', 'm', 'e', 't', '!', 0, 9};

// Both files are on the temporary disc before the name table is bound. The binding is not held by
// the fixture object, so the destructor takes it back, or a later test would still find names
// through it.
class PsxFilesTest : public ::testing::Test {
 protected:
  PsxFilesTest() {
    disc_.Write(kRoot + "DAMSON/MAIN/GAMET.BIN", kGameT);
    disc_.Write(kRoot + "DAMSON/ENDING/MOJIROWAN.PSR", {1, 2, 3});
    psx_files_bind(&kPsxDataNameTable);
  }
  ~PsxFilesTest() override { psx_files_bind(nullptr); }
  // What opening `name` reads: the file's bytes, or "-" when it finds none.
  static std::string Opened(const std::string& name, int32_t no_open = 0) {
    // A failed open gives "-" and not an empty string, so it can't be mistaken for a file of no
    // bytes.
    std::string got;
    shelltest::RunInKernel([&] {
      const int32_t h = psx_file_open(name.c_str(), no_open);
      if (h < 0) {
        got = "-";
        return;
      }
      // Whence 2 counts from the end, so this seek answers the file's length. It leaves the
      // position there, and without the seek back to 0 the read would find nothing left.
      const int32_t length = psx_file_seek(h, 0, 2);
      psx_file_seek(h, 0, 0);
      got.resize(size_t(length));
      psx_file_read(h, got.data(), length);
      psx_file_close(h);
    });
    return got;
  }
  shelltest::TempDisc disc_;
};

TEST_F(PsxFilesTest, OnlyTheBaseNameCountsWhateverItsCaseAndPath) {
  const std::string gamet(kGameT.begin(), kGameT.end());
  const std::string long_folder = "host0:" + std::string(300, 'x') + "\\GAMET.BIN";
  const struct {
    std::string name;
    std::string reads;
  } cases[] = {
      {"gamet.bin", gamet},
      {"GAMET.BIN", gamet},
      {"host0:damson\\prog\\bin\\GameT.bin", gamet},
      {"host0:damson/prog/bin/gamet.bin", gamet},
      {"..\\..\\..\\GAMET.BIN", gamet},  // never leaves the data root
      {long_folder, gamet},              // the folders are not kept
      {"mojirowan.psr", std::string{1, 2, 3}},
      {"GAMET", "-"},
      {"host0:damson\\main\\", "-"},
      {"", "-"},
      {"..", "-"},
      {std::string(300, 'A') + ".BIN", "-"},  // does not fit the buffers
      {"NOT_THERE.BIN", "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(Opened(c.name), c.reads) << c.name;
}

// GAMET.BIN is on the disc and opens with the flag at 0, so the "-" here comes from the flag
// alone.
TEST_F(PsxFilesTest, TheNoOpenFlagFindsButOpensNothing) { EXPECT_EQ(Opened("GAMET.BIN", 1), "-"); }

TEST_F(PsxFilesTest, SeekReadAndCloseAnswerAsTheLoadersExpect) {
  shelltest::RunInKernel([] {
    const int32_t h = psx_file_open("gamet.bin", 0);
    ASSERT_GE(h, 0);
    EXPECT_EQ(psx_file_seek(h, 0, 2), int32_t(kGameT.size()));
    EXPECT_EQ(psx_file_seek(h, 3, 3), 0);  // no such whence
    // Whence 1 counts from the current position. The answer 6 is 8 - 2, so the refused whence 3
    // before it left the position at the end of the 8 bytes.
    EXPECT_EQ(psx_file_seek(h, -2, 1), int32_t(kGameT.size()) - 2);
    uint8_t b[8] = {};
    // Two bytes remain from position 6, so a read of 8 is cut to 2, and b[1] is the file's last
    // byte.
    EXPECT_EQ(psx_file_read(h, b, 8), 2);
    EXPECT_EQ(b[1], 9);
    EXPECT_EQ(psx_file_read(-1, b, 8), -1);
    EXPECT_EQ(psx_file_close(h), 0);
    EXPECT_EQ(psx_file_close(-1), 0);
  });
}

TEST_F(PsxFilesTest, AFileOfTheTableMissingFromTheDiscIsReportedWithItsPath) {
  shelltest::Diagnostics diag;
  // The name table knows this file but the fixture never wrote it, so the lookup succeeds and the
  // open is what fails. The message gives the table's folder and upper-case spelling, not the name
  // asked for.
  EXPECT_EQ(Opened("ui_2211.tim"), "-");
  EXPECT_TRUE(diag.Contains("disc0:/PSP_GAME/USRDIR/KVX/PSX_DATA/TIMU2/UI_2211.TIM: cannot be opened")) << diag.text();
}

TEST(PsxDataNameTable, HoldsTheDiscsFilesInTheirFolders) {
  ASSERT_EQ(kPsxDataNameTable.count, 863);
  // The comparison is exact in case, so bases must be spelled as the table has them. The empty
  // string means no entry matched.
  auto path_of = [](const char* base) -> std::string {
    for (int32_t i = 0; i < kPsxDataNameTable.count; ++i) {
      if (std::strcmp(psx_base_name(kPsxDataNameTable.paths[i]), base) == 0) return kPsxDataNameTable.paths[i];
    }
    return "";
  };
  EXPECT_EQ(path_of("VELDRA30.STR"), "VELDRA30.STR");
  EXPECT_EQ(path_of("MOJIROWAN.PSR"), "DAMSON\\ENDING\\MOJIROWAN.PSR");
  EXPECT_EQ(path_of("PL0B2D.BIN"), "ASPEN\\PLAYBIN\\PL0B2D.BIN");
  EXPECT_EQ(path_of("SCRSTB2S.DAT"), "ROWAN\\STGBIN\\SCRSTB2S.DAT");
  EXPECT_EQ(path_of("UI_0014.TIM"), "TIMU5\\UI_0014.TIM");
  EXPECT_EQ(path_of("UI_0015.TIM"), "");
}

TEST(PsxBaseName, IsWhatFollowsTheLastSeparator) {
  EXPECT_STREQ(psx_base_name("host0:a\\b/c.bin"), "c.bin");
  EXPECT_STREQ(psx_base_name("c.bin"), "c.bin");
  EXPECT_STREQ(psx_base_name("a\\"), "");
}

}  // namespace
