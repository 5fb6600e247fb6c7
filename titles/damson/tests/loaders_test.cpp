// DAMSON's loaders on a disc of small files: file lists and their banks, a
// file longer than its destination refused by name, the per-version set-up
// with its program-data entries, and a fighter without a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portlayer/psx_files.h"
#include "shell/tests/support.h"
#include "titles/damson/loaders.h"
#include "titles/damson/main_loop.h"
#include "titles/damson/program_data.h"
#include "titles/damson/one_player.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/standins/round_flow.h"

namespace {

using shelltest::Diagnostics;
using shelltest::RunInKernel;

const std::string kRoot = "PSP_GAME/USRDIR/KVX/PSX_DATA/";

class DamsonLoaders : public ::testing::Test {
 protected:
  DamsonLoaders() {
    psx_files_bind(&kPsxDataNameTable);
    RunInKernel([] { program_memory_register(); });
    SetProgramDataObserver([](int32_t n) { Loaded().push_back(n); });
    Loaded().clear();
    game_record = GameRecord{};
  }
  ~DamsonLoaders() override {
    SetProgramDataObserver(nullptr);
    psx_files_bind(nullptr);
  }
  static std::vector<int32_t>& Loaded() {
    static std::vector<int32_t> v;
    return v;
  }
  shelltest::TempDisc disc_;
};

TEST_F(DamsonLoaders, ListsEndAtBit7AndTheSecondBankIsTakenUnlessBankMode1) {
  disc_.Write(kRoot + "DAMSON/MAIN/T_KYOTUU.PSR", {1, 2, 3, 4});
  disc_.Write(kRoot + "DAMSON/MAIN/T_KYOTU.PAT", {5, 6});
  uint8_t* bank = data_banks.bank[0];
  auto record = [](const char* path, uint8_t* to, uint8_t flags) {
    FileListRecord r{};
    std::snprintf(r.path, sizeof r.path, "%s", path);
    r.destination = to;
    r.flags = flags;
    return r;
  };
  struct Case {
    uint8_t first_flags;
    uint8_t bank_mode;
    int32_t offset;  // where the first file went
    bool second_read;
  };
  const Case cases[] = {{0x81, 0, 0, false}, {0x82, 0, 0x70000, false}, {0x82, 1, 0, false},
                        {0x02, 0, 0x70000, true}, {0x01, 0, 0, true}};
  for (const Case& c : cases) {
    std::fill_n(bank, 16, 0);
    std::fill_n(bank + 0x70000, 16, 0);
    game_record.bank_mode = c.bank_mode;
    const FileListRecord list[2] = {record("host0:damson\\char\\t_kyotuu.psr", bank, c.first_flags),
                                    record("host0:damson\\char\\t_kyotu.pat", bank + 8, 0x81)};
    RunInKernel([&] { load_file_list(list); });
    EXPECT_EQ(bank[c.offset + 3], 4) << std::hex << int(c.first_flags) << " mode " << int(c.bank_mode);
    EXPECT_EQ(bank[8] == 5, c.second_read) << std::hex << int(c.first_flags);
  }
}

TEST_F(DamsonLoaders, AFileLongerThanItsDestinationIsRefusedByName) {
  disc_.Write(kRoot + "DAMSON/MAIN/PLXXT.COL", std::vector<uint8_t>(kFighterPaletteBytes + 2, 7));
  Diagnostics diag;
  fighter_palette_buffer[0] = 0x1234;
  int32_t got = 0;
  RunInKernel([&] {
    got = load_file_into("host0:damson\\char\\plxxt.col", reinterpret_cast<uint8_t*>(fighter_palette_buffer));
  });
  EXPECT_EQ(got, -1);
  EXPECT_EQ(fighter_palette_buffer[0], 0x1234);
  EXPECT_TRUE(diag.Contains("plxxt.col: 4098 bytes do not fit its destination of 4096 bytes")) << diag.text();
}

TEST_F(DamsonLoaders, TheVersionSetUpsLoadTheirEntries) {
  struct Case {
    int8_t index;
    std::vector<int32_t> loads;
    uint8_t version;
  };
  Diagnostics diag;  // the program files are not on this disc: each is reported
  for (const char* f : {"DAMSON/MAIN/PLXXT.COL", "ASPEN/MAIN/PLXXD.COL", "ROWAN/MAIN/PLXXS.COL"}) {
    disc_.Write(kRoot + f, {1, 2});
  }
  const Case cases[] = {{0, {6, 3, 13}, 2}, {1, {7, 4, 14}, 1}, {2, {8, 5, 15}, 0}, {3, {}, 9}, {-1, {}, 9}};
  for (const Case& c : cases) {
    Loaded().clear();
    demo_version.index = c.index;
    version_bytes = VersionBytes{{9, 9}, 9};
    RunInKernel([] { version_demo_load(); });
    EXPECT_EQ(Loaded(), c.loads) << int(c.index);
    EXPECT_EQ(version_bytes.selection[0], c.version) << int(c.index);
    EXPECT_EQ(version_bytes.selection[1], c.version) << int(c.index);
    EXPECT_EQ(version_bytes.effect, c.version) << int(c.index);
  }
  EXPECT_TRUE(diag.Contains("ROWAN/MAIN/GAME2S.BIN: cannot be opened")) << diag.text();
}

TEST_F(DamsonLoaders, AFighterOfAnUnknownVersionLoadsNothingAndIsReportedOnce) {
  Diagnostics diag;
  game_record.game_options = 2;  // the versions mixed
  version_bytes.selection[0] = 5;
  player_works[0].chr = 1;
  fighter_load.loaded_chr[0] = 0x80;
  data_banks.bank[0][0] = 0xAB;
  RunInKernel([] {
    load_fighter_chr(0, data_banks.bank[0], 1);
    load_fighter_chr(0, data_banks.bank[0], 1);
  });
  EXPECT_EQ(data_banks.bank[0][0], 0xAB);
  const std::string text = diag.text();
  const std::string line = "fighter of side 0: version 5, character 1 has no file";
  ASSERT_NE(text.find(line), std::string::npos) << text;
  EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "reported once";
  game_record.game_options = 0;
}

}  // namespace
