// DAMSON's loaders on a disc of small files: file lists and their banks, a
// file longer than its destination refused by name, the per-version set-up
// with its program-data entries, a fighter without a file, the strips, the
// fighters' banks and palettes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "portlayer/damson_build.h"
#include "portlayer/psx_files.h"
#include "shell/tests/support.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

using shelltest::Diagnostics;
using shelltest::RunInKernel;

const std::string& kRoot = damsontest::kDataRoot;

class DamsonLoaders : public damsontest::DiscFixture {};

// Bit 7 of a record's flags makes it the list's last, and bit 1 sends its file 0x70000 further on
// unless bank_mode is 1. So 0x82 puts the first file at 0x70000 and stops there, while 0x02 puts
// it in the same place and goes on to the second record.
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
    // Both possible destinations are cleared for each case, since the bytes an earlier case loaded
    // would otherwise satisfy the checks below.
    std::fill_n(bank, 16, 0);
    std::fill_n(bank + 0x70000, 16, 0);
    game_state.bank_mode = c.bank_mode;
    // The first file is four bytes long, so the second one's destination at bank + 8 never
    // overlaps it, whichever bank the first goes to.
    const FileListRecord list[2] = {record("host0:damson\\char\\t_kyotuu.psr", bank, c.first_flags),
                                    record("host0:damson\\char\\t_kyotu.pat", bank + 8, 0x81)};
    RunInKernel([&] { load_file_list(list); });
    // The first file's last byte is the one compared, so a read that stopped short would show as
    // well as one that went to the wrong bank.
    EXPECT_EQ(bank[c.offset + 3], 4) << std::hex << int(c.first_flags) << " mode " << int(c.bank_mode);
    EXPECT_EQ(bank[8] == 5, c.second_read) << std::hex << int(c.first_flags);
  }
}

TEST_F(DamsonLoaders, AFileLongerThanItsDestinationIsRefusedByName) {
  disc_.Write(kRoot + "DAMSON/MAIN/PLXXT.COL", std::vector<uint8_t>(kFighterPaletteBytes + 2, 7));
  Diagnostics diag;
  // A marker in the destination: the file's bytes are all 7, so even a partial copy would turn it
  // into 0x0707. The refusal has to come before anything is written.
  fighter_palette_buffer[0] = 0x1234;
  int32_t got = 0;
  RunInKernel([&] {
    // The call passes no size, so the limit of 4096 bytes comes from the loader's side. The file
    // is one 16-bit colour over it.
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
  // For indices 0 to 2 the version is 2 - index, and each load number is the first case's plus the
  // index: index 1 gives 6+1, 3+1, 13+1 and version 1. The order of the loads is compared too.
  // Indices on either side of that range load nothing and leave the versions as they were.
  const Case cases[] = {{0, {6, 3, 13}, 2}, {1, {7, 4, 14}, 1}, {2, {8, 5, 15}, 0}, {3, {}, 9}, {-1, {}, 9}};
  for (const Case& c : cases) {
    // The record of loads accumulates over calls, so it is emptied before each case.
    Loaded().clear();
    demo_version.index = c.index;
    // 9 is none of the versions the set-up writes. Starting from 0 would hide a missing write for
    // index 2, whose version is 0.
    version_selection[0] = version_selection[1] = game_settings.effect_version = 9;
    RunInKernel([] { version_demo_load(); });
    EXPECT_EQ(Loaded(), c.loads) << int(c.index);
    EXPECT_EQ(version_selection[0], c.version) << int(c.index);
    EXPECT_EQ(version_selection[1], c.version) << int(c.index);
    EXPECT_EQ(game_settings.effect_version, c.version) << int(c.index);
  }
  // A program file that cannot be opened is reported by its disc path, yet the set-up still
  // finishes: the versions checked above are set all the same.
  EXPECT_TRUE(diag.Contains("ROWAN/MAIN/GAME2S.BIN: cannot be opened")) << diag.text();
}

TEST_F(DamsonLoaders, AFighterOfAnUnknownVersionLoadsNothingAndIsReportedOnce) {
  Diagnostics diag;
  game_state.game_options = 2;  // the versions mixed
  version_selection[0] = 5;
  player_works[0].character = 1;
  fighter_load.loaded_chr[0] = 0x80;
  // A marker at the start of the bank, which must survive both calls.
  data_banks.bank[0][0] = 0xAB;
  RunInKernel([] {
    load_fighter_chr(0, data_banks.bank[0], 1);
    load_fighter_chr(0, data_banks.bank[0], 1);
  });
  EXPECT_EQ(data_banks.bank[0][0], 0xAB);
  const std::string text = diag.text();
  const std::string line = "fighter of side 0: version 5, character 1 has no file";
  ASSERT_NE(text.find(line), std::string::npos) << text;
  // The second search starts one character past the first hit, so it finds only a repeat of the
  // line made by the second call.
  EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "reported once";
  game_state.game_options = 0;
}

// Strips of 64 pixels: whole strips down to the page's foot, then the rest.
TEST_F(DamsonLoaders, StripsFillThePageFromTheirLineThenGoOnToTheRight) {
  struct Rect {
    int16_t x, y, h;
  };
  struct Case {
    int32_t line, bytes;
    std::vector<Rect> strips;
  };
  const Case cases[] = {
      {0, 30720, {{640, 0, 240}}},
      {0, 49152, {{640, 0, 256}, {704, 0, 128}}},
      {128, 16384, {{640, 128, 128}}},
  };
  static uint16_t pixels[49152 / 2];
  // Never written to: static storage starts as zeros, and that is what clears the video memory
  // below.
  static uint16_t zeros[64 * 256];
  static uint16_t back[64 * 256];
  // There are 24576 pixels, fewer than 0x7FFF, so each gets a value of its own, i + 1, and none is
  // 0. A pixel from the wrong place and one left cleared can both be told from the right one.
  for (size_t i = 0; i < std::size(pixels); ++i) pixels[i] = uint16_t(i % 0x7FFF + 1);
  for (const Case& c : cases) {
    for (int16_t x : {640, 704}) {
      const VramRect r = {x, 0, 64, 256};
      vram_load_image_x64(&r, zeros);
    }
    vram_load_strips(10, c.line, c.bytes, reinterpret_cast<const uint8_t*>(pixels));
    const uint16_t* from = pixels;
    for (const Rect& strip : c.strips) {
      const VramRect r = {strip.x, 0, 64, 256};
      vram_store_image_x64(&r, back);
      for (int y = 0; y < 256; ++y) {
        const bool inside = y >= strip.y && y < strip.y + strip.h;
        // Lines outside the strip must still hold the cleared 0, so writing above the start line
        // or below the strip's end fails here too. The first pixel of each line stands for the
        // line.
        const uint16_t want = inside ? from[(y - strip.y) * 64] : 0;
        ASSERT_EQ(back[y * 64], want) << c.bytes << " from line " << c.line << ": x " << strip.x << ", y " << y;
      }
      // The source runs on unbroken from strip to strip: after 256 lines the second strip begins
      // at pixel 16384.
      from += strip.h * 64;
    }
  }
}

// Fighters: the same character and version on both sides is loaded once and
// its bank copied (the pointers moved with it), a character in two versions
// twice, and mode 0 loads nothing for an unchanged character but sets the
// side's palette.
TEST_F(DamsonLoaders, FightersLoadOnceForBothSidesOnlyWhenCharacterAndVersionMatch) {
  disc_.Write(kRoot + "DAMSON/PLAYCHR/HX01.CHR", std::vector<uint8_t>(64, 0xD1));
  disc_.Write(kRoot + "ASPEN/PLAYCHR/JX01.CHR", std::vector<uint8_t>(64, 0xA1));
  struct Case {
    const char* what;
    uint8_t options, bank_mode, version1;
    uint8_t first0, first1;  // the banks' first bytes after
  };
  const Case cases[] = {
      {"one version, bank mode 0", 0, 0, 2, 0xD1, 0xD1},
      {"one version, bank mode 1", 0, 1, 2, 0xD1, 0xD1},
      {"DAMSON against ASPEN", 2, 0, 1, 0xD1, 0xA1},
  };
  for (const Case& c : cases) {
    uint8_t* const banks[2] = {data_banks.bank[0], data_banks.bank[1]};
    // 0xEE differs from the first byte of both fighter files, so a bank that was neither loaded
    // nor copied into is noticed.
    std::fill_n(banks[0], kDataBankBytes, uint8_t(0xEE));
    std::fill_n(banks[1], kDataBankBytes, uint8_t(0xEE));
    damsontest::ResetGameRecords();
    game_state.game_options = c.options;
    game_state.bank_mode = c.bank_mode;
    version_selection[0] = 2;
    version_selection[1] = c.version1;
    // 0 is not the character chosen below, so both sides count as changed and neither load is
    // passed over.
    fighter_load.loaded_chr[0] = fighter_load.loaded_chr[1] = 0;
    player_works[0].character = player_works[1].character = 1;
    fighter_chr_pointers = FighterChrPointers{};
    RunInKernel([] { fighter_gfx_setup(); });
    EXPECT_EQ(banks[0][0], c.first0) << c.what;
    EXPECT_EQ(banks[1][0], c.first1) << c.what;
    if (c.version1 == 2) {
      // The mirror: the whole bank, 458752 bytes, and the pointers 0x70000 on.
      EXPECT_EQ(std::memcmp(banks[0], banks[1], 458752), 0) << c.what;
      // Bank mode 1 takes side 1 as the source and side 0 as the copy, so the pointers move down
      // by 0x70000 (458752, the size of the bank compared above). Otherwise side 0 is the source
      // and they move up by as much.
      const int from = c.bank_mode == 1 ? 1 : 0, to = 1 - from;
      const intptr_t shift = to == 1 ? 0x70000 : -0x70000;
      for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(fighter_chr_pointers.block13[to][i].get(), fighter_chr_pointers.block13[from][i].get() + shift)
            << c.what;
        // The two sides' entries in file_block2 are at 1 and 2, one further on than in block13.
        EXPECT_EQ(fighter_chr_pointers.file_block2[1 + to][i].get(),
                  fighter_chr_pointers.file_block2[1 + from][i].get() + shift)
            << c.what;
      }
    } else {
      // With its own file loaded, side 1 points at the start of its own bank and not at a shifted
      // copy of side 0's pointer.
      EXPECT_EQ(fighter_chr_pointers.file_block2[2][0].get(), banks[1]) << c.what;
    }
  }
  // Mode 0, the character unchanged: no load, the palette all the same.
  std::fill_n(data_banks.bank[1], 16, uint8_t(0xEE));
  std::fill_n(fighter_palette_buffer, kFighterPaletteBytes / 2, uint16_t(0x2345));
  // Bank 7 is where side 1's palette goes. It is cleared so that the 0x2345 found afterwards can
  // only have come from this call.
  std::fill_n(palettes.source.bank(7), 16, uint16_t(0));
  game_state.game_options = 0;
  player_works[1].character = 1;
  // The same number as the character above, which makes the character unchanged for mode 0.
  fighter_load.loaded_chr[1] = 1;
  RunInKernel([] { load_fighter_chr(1, data_banks.bank[1], 0); });
  EXPECT_EQ(data_banks.bank[1][0], 0xEE);
  EXPECT_EQ(palettes.source.bank(7)[0], 0x2345);
}

// A side's palette takes 128 colours for character 8, 48 for 9 and 16 for
// the others.
TEST_F(DamsonLoaders, CharacterEightTakes128ColoursNine48TheOthers16) {
  // The whole buffer holds one value, so the count below does not depend on which part of it a
  // character's colours are taken from.
  std::fill_n(fighter_palette_buffer, kFighterPaletteBytes / 2, uint16_t(0x1111));
  damsontest::ResetGameRecords();
  for (const auto& [chr, count] : {std::pair<uint8_t, int>{8, 128}, {9, 48}, {0, 16}, {11, 16}}) {
    player_works[1] = PlayerWork{};
    player_works[1].character = chr;
    // 256 colours are cleared, twice the largest count, so that colours written past a character's
    // own number are counted as well.
    std::fill_n(palettes.source.bank(7), 256, uint16_t(0));
    fighter_pal_setup(1, 0);
    const uint16_t* side = palettes.source.bank(7);
    EXPECT_EQ(std::count(side, side + 256, uint16_t(0x1111)), count) << int(chr);
    EXPECT_EQ(side[count - 1], 0x1111) << int(chr);
  }
}

}  // namespace
