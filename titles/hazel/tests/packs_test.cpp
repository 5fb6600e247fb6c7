// HAZEL's packs and program data: the checks a pack passes before it is
// used, the uploads' rectangles and cells, the routine table, the three
// linking passes (on small fixtures and on the builder's whole program
// data) and the checked dispatch.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "portlayer/hazel_build.h"
#include "platform/byte_order.h"
#include "shell/tests/support.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/packs/linking.h"
#include "titles/hazel/packs/packs.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/system/work_memory.h"
#include "tools/hazel_data/hazel_data.h"

namespace {

using hazel_data::Bytes;
using namespace hazel_program;

std::string Check(int which, const Bytes& pack) {
  char reason[160];
  const char* r = hazel_pack_check(which, pack.data(), uint32_t(pack.size()), reason, sizeof reason);
  return r == nullptr ? "" : r;
}

void SetEntry(Bytes& pack, int n, uint32_t offset, uint32_t length) {
  pf::PutLe32(&pack[8 * n], offset);
  pf::PutLe32(&pack[8 * n + 4], length);
}

TEST(HazelPacks, TheBuildersPacksPassAndEachDamageIsRefusedWithItsReason) {
  const Bytes psu = hazel_data::PackPsu(), ps2 = hazel_data::PackPs2();
  ASSERT_LE(psu.size(), kHazelPackBufferBytes);
  ASSERT_LE(ps2.size(), kHazelPackBufferBytes);
  EXPECT_EQ(Check(0, psu), "");
  EXPECT_EQ(Check(1, ps2), "");
  struct Case {
    const char* what;
    int which;
    void (*damage)(Bytes&);
    const char* reason;
  };
  const Case cases[] = {
      {"shorter than its directory", 0, [](Bytes& p) { p.resize(100); }, "shorter than its 128-byte directory"},
      {"an entry past the end", 0, [](Bytes& p) { SetEntry(p, 9, uint32_t(p.size()) - 4, 8); },
       "directory entry 9"},
      {"an entry's length wrapping round", 1, [](Bytes& p) { SetEntry(p, 5, 200, 0xFFFFFFF0u); },
       "directory entry 5"},
      {"program data longer than the program's", 1,
       [](Bytes& p) {
         p.resize(p.size() + 0xC001);
         SetEntry(p, 2, uint32_t(p.size()) - 0xC001, 0xC001);
       },
       "entry 2 (the program data) is 49153 bytes"},
      {"an image shorter than its rectangle", 0,
       [](Bytes& p) { SetEntry(p, 11, hazel_pack_entry_offset(p.data(), 11), 36 * 94 * 2 - 2); },
       "image entry 11 is shorter than its 36 x 94 rectangle"},
      {"a bank shorter than its cells", 0,
       [](Bytes& p) { SetEntry(p, 15, hazel_pack_entry_offset(p.data(), 15), 191 * 128); },
       "bank entry 15 is shorter than its 192 cells"},
  };
  for (const Case& c : cases) {
    Bytes p = c.which == 0 ? psu : ps2;
    c.damage(p);
    EXPECT_NE(Check(c.which, p).find(c.reason), std::string::npos) << c.what << ": " << Check(c.which, p);
  }
}

TEST(HazelPacks, ThePatchBlocksMustLieInsideTheTextBank) {
  // A text bank (entry 2) of its cells but shorter than the patch's reach
  // is not possible with 1024 cells of 32 bytes: a checker of the rule on
  // its own numbers.
  EXPECT_GE(1024u * 32u, kHazelPatchOffsets[1] + kHazelPatchBytes);
  EXPECT_EQ(kHazelPatchOffsets[0], 10240u);
  EXPECT_EQ(kHazelPatchOffsets[1], 10304u);
}

TEST(HazelPacks, ImagesAndBanksGoWhereTheirTablesSay) {
  const HazelImageUpload images[9] = {{6, 576, 256, 44, 224}, {7, 640, 256, 44, 224}, {8, 704, 256, 40, 224},
                                      {9, 768, 256, 40, 224}, {11, 768, 128, 36, 94}, {10, 448, 256, 56, 80},
                                      {12, 320, 256, 40, 240}, {13, 384, 256, 40, 240}, {14, 384, 128, 28, 80}};
  for (int i = 0; i < 9; ++i) {
    const HazelImageUpload& a = kHazelImageOrder[i];
    EXPECT_EQ((std::vector<int>{a.entry, a.x, a.y, a.w, a.h}),
              (std::vector<int>{images[i].entry, images[i].x, images[i].y, images[i].w, images[i].h}));
    EXPECT_EQ(hazel_data::ImageWords(a.entry).size(), size_t(a.w * a.h * 2)) << a.entry;
  }
  // Entries 0, 1, 2, 3, 5, 15, 4: kind, position, count, directory.
  const int banks[7][6] = {{0, 0, 320, 0, 256, 0},   {1, 1, 448, 0, 64, 1},  {2, 2, 576, 0, 1024, 2},
                           {3, 3, 704, 0, 256, 3},   {5, 3, 832, 0, 192, 5}, {15, 3, 960, 0, 192, 6},
                           {4, 3, 832, 256, 128, 4}};
  for (int i = 0; i < 7; ++i) {
    const HazelBankDescription& b = kHazelBankOrder[i];
    EXPECT_EQ((std::vector<int>{b.entry, b.kind, b.x, b.y, b.count, b.directory}),
              (std::vector<int>(banks[i], banks[i] + 6)));
    EXPECT_EQ(b.word_a + b.word_b, 8);
    EXPECT_EQ(hazel_data::BankCells(b.entry).size(), size_t(b.count) * hazel_cell_geometry(b.kind).bytes);
  }
}

TEST(HazelPacks, ABanksCellsGoDownTheColumnsOfItsPages) {
  ASSERT_EQ(shelltest::RunInKernel([] {
              UsePortBuild(kHazelBuild);
              ResetX320BuildForTests();
              // A text bank whose every cell's words hold its number.
              std::memset(hazel_pack.bytes, 0, kHazelPackDirectoryBytes);
              for (uint32_t c = 0; c < 1024; ++c) {
                for (int k = 0; k < 16; ++k) pf::PutLe16(&hazel_pack.bytes[128 + 32 * c + 2 * k], uint16_t(c));
              }
              pf::PutLe32(&hazel_pack.bytes[16], 128);
              pf::PutLe32(&hazel_pack.bytes[20], 1024 * 32);
              hazel_tile_bank_upload(kHazelBankOrder[2]);
              struct Cell {
                int n, page_x, u, v, vram_x, vram_y;
              };
              // 8 x 8 cells of 2 words: 32 a column, 32 columns a page.
              for (const Cell& c : {Cell{0, 9, 0, 0, 576, 0}, Cell{31, 9, 0, 248, 576, 248},
                                    Cell{32, 9, 8, 0, 578, 0}, Cell{1023, 9, 248, 248, 638, 248}}) {
                const HazelCharEntry& e = hazel_directories.text[c.n];
                EXPECT_EQ(e.tpage_flags, c.page_x) << c.n;
                EXPECT_EQ(e.u, c.u) << c.n;
                EXPECT_EQ(e.v, c.v) << c.n;
                uint16_t word = 0;
                const VramRect r{int16_t(c.vram_x + 1), int16_t(c.vram_y + 7), 1, 1};
                vram_store_image(&r, &word);
                EXPECT_EQ(word, c.n);
              }
              // Bank 4 at row 256: its pages' second row.
              std::memset(hazel_pack.bytes, 0, 256);
              pf::PutLe32(&hazel_pack.bytes[32], 128);
              pf::PutLe32(&hazel_pack.bytes[36], 128 * 128);
              hazel_tile_bank_upload(kHazelBankOrder[6]);
              EXPECT_EQ(hazel_directories.glyphs[17].tpage_flags, 13 | 0x10);
              EXPECT_EQ(hazel_directories.glyphs[17].u, 16);
              EXPECT_EQ(hazel_directories.glyphs[17].v, 16);
            }),
            0);
}

TEST(HazelRoutineTable, RowsPartsAndAddresses) {
  EXPECT_EQ(sizeof(HazelRoutineRow), 8u);
  EXPECT_EQ(kHazelRoutineTable[155].routine.raw(), 0xFFFFFFFFu);
  EXPECT_EQ(kHazelRoutineTable[155].address, 0);
  EXPECT_EQ(kHazelPartFirst[1], 87);
  EXPECT_EQ(kHazelPartFirst[2], 136);
  struct Row {
    int row;
    uint16_t address;
  };
  for (const Row& r : {Row{62, 0x86B7}, Row{64, 0x9DE8}, Row{85, 0xB642}, Row{92, 0x81C1}, Row{100, 0x873B},
                       Row{134, 0x2FA6}, Row{135, 0x2FBB}, Row{136, 0x9E24}, Row{137, 0xA1BE}, Row{148, 0xA221},
                       Row{149, 0xA227}, Row{154, 0xB682}}) {
    EXPECT_EQ(kHazelRoutineTable[r.row].address, r.address) << r.row;
  }
  // Every address once within its part; rows 88 and 89 change nothing.
  for (int a = 0; a < 155; ++a) {
    EXPECT_EQ(kHazelRoutineTable[a].zero, 0);
    for (int b = a + 1; b < 155; ++b) {
      if (HazelPartOf(a) == HazelPartOf(b)) {
        EXPECT_NE(kHazelRoutineTable[a].address, kHazelRoutineTable[b].address);
      }
    }
  }
  EXPECT_TRUE(kHazelRoutineTable[88].routine == hazel_routine_nothing);
  EXPECT_TRUE(kHazelRoutineTable[89].routine == hazel_routine_nothing);
}

TEST(HazelRoutineTable, ANumberOutsideItsPartIsNeverCalledAndReportedOnce) {
  shelltest::Diagnostics diag;
  const uint32_t before = hazel_refused_routine_calls();
  EXPECT_TRUE(hazel_call_routine(1, 1));  // row 88
  EXPECT_FALSE(hazel_call_routine(1, 49));
  EXPECT_FALSE(hazel_call_routine(1, 0xFFFF));
  EXPECT_FALSE(hazel_call_routine(2, 19));
  EXPECT_FALSE(hazel_call_routine(3, 0));
  EXPECT_EQ(hazel_refused_routine_calls() - before, 3u);
  EXPECT_EQ(diag.text().find("part B"), diag.text().rfind("part B")) << diag.text();
  EXPECT_NE(diag.text().find("routine 19 of part C, which has 19"), std::string::npos) << diag.text();
}

class HazelLinking : public ::testing::Test {
 protected:
  void SetUp() override { hazel_work.Fill(0, 0xC000, 0); }
  static void Put16(uint16_t at, uint16_t v) { hazel_work.Write16(at, v); }
  static uint16_t At(uint16_t at) { return hazel_work.Read16(at); }
  static uint16_t Address(int row) { return kHazelRoutineTable[row].address; }
};

TEST_F(HazelLinking, RegionATakesWordsTwoBytesAStepOverControlSequences) {
  Put16(0x4041, Address(5));
  // A control sequence: the pass steps over it whole, onto even addresses.
  hazel_work.Write8(0x4043, 0x40);
  hazel_work.Write8(0x4044, 0x80);
  hazel_work.Write8(0x4045, 0x07);
  Put16(0x4046, Address(86));
  // Not read: at an odd address now.
  Put16(0x4049, Address(7));
  // 0x6232 alone puts the step on odd addresses for the rest.
  Put16(0x6230, Address(9));
  Put16(0x6233, Address(10));
  Put16(0x6236, Address(11));
  Put16(0x62A5, Address(12));  // the region's last word
  Put16(0x62A7, Address(13));  // past it
  // A routine of part B is nothing to pass A.
  Put16(0x404A, Address(90));
  hazel_link_routines_a();
  EXPECT_EQ(At(0x4041), 5);
  EXPECT_EQ(At(0x4046), 86);
  EXPECT_EQ(At(0x4049), Address(7));
  EXPECT_EQ(At(0x404A), Address(90));
  EXPECT_EQ(At(0x6230), 9);
  EXPECT_EQ(At(0x6233), 10);
  EXPECT_EQ(At(0x6236), Address(11));
  EXPECT_EQ(At(0x62A5), 12);
  EXPECT_EQ(At(0x62A7), Address(13));
}

TEST_F(HazelLinking, RegionsBAndCTakeAValueFollowedByThreeZeros) {
  Put16(0x7000, Address(90));  // followed by zeros: row 90 is 3 in part B
  Put16(0x7010, Address(95));
  hazel_work.Write8(0x7013, 1);  // not followed by three zeros
  Put16(0x7020, Address(140));  // a part C routine in region B: no match there
  Put16(0x7030, 0x1234);  // three zeros, but no routine's address
  Put16(0x9DE8, Address(64));  // region C's first byte; row 64 is part A's
  Put16(0x9DF0, Address(154));
  hazel_link_routines_b();
  hazel_link_routines_c();
  EXPECT_EQ(At(0x7000), 3);
  EXPECT_EQ(At(0x7010), Address(95));
  EXPECT_EQ(At(0x7020), Address(140));
  EXPECT_EQ(At(0x7030), 0x1234);
  EXPECT_EQ(At(0x9DE8), Address(64));
  EXPECT_EQ(At(0x9DF0), 18);
}

TEST_F(HazelLinking, TheBuildersProgramDataLinksWhole) {
  const Bytes data = hazel_data::ProgramData();
  ASSERT_EQ(data.size(), kProgramBytes);
  hazel_work.CopyIn(0, data.data(), uint32_t(data.size()));
  hazel_link_routines_a();
  hazel_link_routines_b();
  hazel_link_routines_c();
  // Every place the builder wrote a routine (the stage scripts' headers,
  // calls and tasks, the motion scripts' routine entries) holds its row's
  // number in its part; nothing else changed.
  std::vector<bool> operand(kProgramBytes, false);
  const std::vector<hazel_data::ProgramOperand> operands = hazel_data::ProgramOperands();
  int parts[3] = {0, 0, 0};
  for (const hazel_data::ProgramOperand& o : operands) {
    const uint16_t index = At(o.at);
    ASSERT_LT(index, kHazelPartRows[o.part]) << std::hex << o.at;
    EXPECT_EQ(Address(kHazelPartFirst[o.part] + index), pf::Le16(&data[o.at])) << std::hex << o.at;
    operand[o.at] = operand[o.at + 1u] = true;
    ++parts[o.part];
  }
  for (int n : parts) EXPECT_GT(n, 10);
  int changed = 0;
  for (uint32_t a = 0; a < kProgramBytes; ++a) {
    if (!operand[a] && hazel_work.Read8(uint16_t(a)) != data[a]) ++changed;
  }
  EXPECT_EQ(changed, 0);
}

TEST_F(HazelLinking, AGameStartLinksAFreshCopyEveryTime) {
  // The pack buffer holds the program data as PACKPS2.BIN carries it.
  const Bytes ps2 = hazel_data::PackPs2();
  std::memcpy(hazel_pack.bytes, ps2.data(), ps2.size());
  hazel_program_prepare();
  std::vector<uint8_t> once(hazel_work.bytes, hazel_work.bytes + kProgramBytes);
  hazel_program_prepare();
  EXPECT_TRUE(std::memcmp(once.data(), hazel_work.bytes, kProgramBytes) == 0);
  for (uint16_t at : kPatchedWords) EXPECT_EQ(At(at), 0x26EA);
  for (uint16_t i = 0; i < 52; ++i) EXPECT_EQ(hazel_work.Read8(uint16_t(0x2375 + i)), 0x24);
  EXPECT_NE(hazel_work.Read8(0x2375 + 52), 0x24);
}

}  // namespace
