// The command queue and the display commands, read back from the text layer
// as a player would read the screen (line 31 at the top).
#include <gtest/gtest.h>

#include "titles/juniper/data/rom_image.h"
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/system/commands.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/juniper_test_support.h"

namespace {

using namespace jram;
using junipertest::Colour;
using junipertest::GetScore;
using junipertest::Post;
using junipertest::PutScore;
using junipertest::StartProgram;
using junipertest::TextLine;

// Columns lie 32 bytes apart and the row counts upwards within one, so Cell(4, 31) is 4 * 32 + 31
// = 159 bytes into the codes. TextLine's character n is column n + 2.
uint16_t Cell(int column, int row) { return uint16_t(kTextCodes + column * 32 + row); }

// One step runs all that is queued, including what a command itself posts, so the screen can be
// read as soon as this returns.
void RunCommand(uint8_t d, uint8_t e) {
  Post(d, e);
  juniper_command_step();
}

TEST(JuniperCommands, TheTopLineWithTheCutLabels) {
  StartProgram();
  // The first element fixes the list's type as pairs of int, which lets the others go without a
  // type and makes the casts necessary.
  for (const auto& [d, e] : {std::pair{0, 0}, {0, 2}, {2, 2}, {3, 2}, {6, 2}}) Post(uint8_t(d), uint8_t(e));
  juniper_command_step();
  EXPECT_EQ(TextLine(31), "  1P      HI-SCORE          ");
  EXPECT_EQ(TextLine(30), "      0          0          ");  // no points yet: the trailing zeros
  EXPECT_EQ(Colour(Cell(4, 31)), 8);
  EXPECT_EQ(Colour(Cell(2, 30)), 9);  // a leading zero colours its cell
  EXPECT_EQ(Colour(Cell(8, 30)), 9);
  EXPECT_EQ(Colour(Cell(19, 30)), 1);
  RunCommand(0, 1);
  EXPECT_EQ(TextLine(31), "  1P      HI-SCORE      2P  ");
  RunCommand(1, 0);
  EXPECT_EQ(TextLine(31), "          HI-SCORE      2P  ");
  EXPECT_EQ(Colour(Cell(4, 31)), 0);
}

TEST(JuniperCommands, TheQueue) {
  StartProgram();  // empty: back at once
  juniper_command_step();
  EXPECT_EQ(z80mem.rd16(kCommandRead), 0xED00);

  RunCommand(4, 0);  // the ranking queues its heading, drawn in the same call
  EXPECT_EQ(TextLine(17), "   SCORE RANKING TABLE      ");
  EXPECT_EQ(z80mem.rd8(0xED00), 0xFF);  // read entries are freed
  // Two entries of two bytes were read, the ranking command and the heading it queued, hence
  // 0xED00 + 4.
  EXPECT_EQ(z80mem.rd16(kCommandRead), 0xED04);

  // 33 pending: the 33rd overwrites the oldest, and runs first. Commands
  // of 16 and above do nothing. (Texts 24 and 25 share their place: the
  // later one shows.)
  StartProgram();
  // This post and the 31 after it fill the 64 bytes of the ring, so the write pointer is back at
  // 0xED00 for the last post, which moves it to 0xED02.
  Post(0, jrom::kTextGameOver);
  for (int i = 0; i < 30; ++i) Post(uint8_t(16 + i), 0);
  Post(0, jrom::kTextPlayer2);
  Post(0, jrom::kTextPlayer1);
  EXPECT_EQ(z80mem.rd16(kCommandWrite), 0xED02);
  juniper_command_step();
  // PLAYER 1, posted last, sits at 0xED00 and is drawn first; PLAYER 2 at 0xED3E is drawn last and
  // covers it. Running in the order of posting would leave PLAYER 1 on the screen.
  EXPECT_EQ(TextLine(16), "        PLAYER 2            ");
  EXPECT_EQ(TextLine(14), std::string(28, ' '));  // the overwritten "GAME  OVER "
  EXPECT_EQ(z80mem.rd16(kCommandRead), 0xED00);
  for (uint16_t a = 0xED00; a < 0xED40; ++a) ASSERT_EQ(z80mem.rd8(a), 0xFF) << std::hex << a;
}

// A score is six BCD digits and the screen adds a fixed zero, so 0x001234 shows as 12340.
TEST(JuniperCommands, ScoresShowFromTheirFirstDigitWithATrailingZero) {
  struct Case {
    uint8_t player;
    uint32_t score;
    const char* shown;  // the seven cells from the score's first
  };
  const Case cases[] = {
      {0, 0x000000, "XXXXXX0"}, {0, 0x001234, "XX12340"}, {0, 0x123456, "1234560"},
      {0, 0x100000, "1000000"}, {0, 0x000005, "XXXXX50"}, {1, 0x000705, "XXX7050"},
  };
  for (const Case& c : cases) {
    StartProgram();
    const int first = c.player ? 23 : 2;
    // The X marks tell a cell that was left alone from one that was blanked: leading zeros must
    // leave them standing, though their cells still take the colour. The seventh cell needs no
    // mark, as the trailing zero is written there for every score.
    for (int i = 0; i < 6; ++i) z80mem.wr8(Cell(first + i, 30), 'X');
    PutScore(c.player ? kScorePlayer2 : kScorePlayer1, c.score);
    // The command's argument is 0 for both players; the player in turn decides which score is
    // drawn and whether it starts at column 2 or 23.
    z80mem.wr8(kPlayerInTurn, c.player);
    RunCommand(2, 0);
    EXPECT_EQ(TextLine(30).substr(size_t(first - 2), 7), c.shown) << std::hex << c.score;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Colour(Cell(first + i, 30)), 9) << i;
  }
  StartProgram();
  PutScore(kTopScore, 0x012345);
  RunCommand(3, 0);
  // Character 11 is column 13, the first of the top score's seven cells. Nothing was put there
  // beforehand, so the leading zero's cell reads as a space.
  EXPECT_EQ(TextLine(30).substr(11, 7), " 123450");
  EXPECT_EQ(Colour(Cell(13, 30)), 1);
}

// In a game: index 5 is 0050, 19 is 5000, and from 20 the value of index -
// 20 comes twice.
TEST(JuniperCommands, ScoreCommandDoublesFromTwenty) {
  // The scores are BCD written in hex. Argument 20 adds the value of index 0 twice, 5 + 5 = 0x10,
  // and 25 adds that of index 5 twice, 0x50 + 0x50 = 0x100.
  const std::pair<uint8_t, uint32_t> cases[] = {{5, 0x000050}, {19, 0x005000}, {20, 0x000010}, {25, 0x000100}};
  for (const auto& [argument, score] : cases) {
    // A fresh start for each case keeps the earlier gains out of the score compared.
    StartProgram();
    z80mem.wr8(kMainState, kStatePlay);
    RunCommand(8, argument);
    EXPECT_EQ(GetScore(kScorePlayer1), score) << int(argument);
  }
}

TEST(JuniperCommands, TextsByNumberAndThePortsTitleTexts) {
  StartProgram();
  RunCommand(0, jrom::kTextGameOver);
  RunCommand(0, jrom::kTextPlayer1);
  EXPECT_EQ(TextLine(16), "        PLAYER 1            ");
  EXPECT_EQ(TextLine(14), "        GAME  OVER          ");
  RunCommand(1, jrom::kTextGameOver);
  EXPECT_EQ(TextLine(14), std::string(28, ' '));
  // Bit 7: entry 3 of the pointer table at 0xA000.
  z80mem.wr16(0xA006, 0xA160);
  const uint8_t record[] = {0x4F, 0xD1, 7, 'A', 'B', 'C', '@'};
  for (int i = 0; i < 7; ++i) z80mem.wr8(uint16_t(0xA160 + i), record[i]);
  RunCommand(0, 0x83);
  EXPECT_EQ(TextLine(15), "        ABC                 ");
  EXPECT_EQ(Colour(Cell(10, 15)), 7);
  RunCommand(1, 0x83);
  EXPECT_EQ(TextLine(15), std::string(28, ' '));
  EXPECT_EQ(Colour(Cell(10, 15)), 0);
  // The credit text, erased by commands 5 and 6.
  for (uint8_t erase : {5, 6}) {
    // The text is drawn anew in each round, so that each of the two commands has something to
    // erase.
    RunCommand(0, jrom::kTextCredit);
    EXPECT_EQ(TextLine(1), "             CREDIT         ");
    RunCommand(erase, 0);
    EXPECT_EQ(TextLine(1), std::string(28, ' '));
  }
}

TEST(JuniperCommands, TheRankingTable) {
  StartProgram();
  const uint32_t scores[5] = {0x005000, 0x004890, 0x004370, 0x003800, 0x003250};
  for (int i = 0; i < 5; ++i) {
    // An entry is 13 bytes: three of BCD score, then ten of name.
    const uint16_t entry = uint16_t(kRanking + 13 * i);
    PutScore(entry, scores[i]);
    for (int k = 0; k < 10; ++k) z80mem.wr8(uint16_t(entry + 3 + k), uint8_t(k < 3 ? 'A' + i : '.'));
  }
  RunCommand(4, 0);
  EXPECT_EQ(TextLine(17), "   SCORE RANKING TABLE      ");
  EXPECT_EQ(TextLine(13), "   1ST   50000 AAA.......   ");
  EXPECT_EQ(TextLine(11), "   2ND   48900 BBB.......   ");
  EXPECT_EQ(TextLine(9), "   3RD   43700 CCC.......   ");
  EXPECT_EQ(TextLine(7), "   4TH   38000 DDD.......   ");
  EXPECT_EQ(TextLine(5), "   5TH   32500 EEE.......   ");
  EXPECT_EQ(TextLine(12), std::string(28, ' '));
  EXPECT_EQ(Colour(0xD0AD), 8);
  EXPECT_EQ(Colour(0xD12D), 9);
  EXPECT_EQ(Colour(0xD1ED), 9);  // the trailing zero
  EXPECT_EQ(Colour(0xD22D), 5);  // the name, where the name entry writes it
  EXPECT_EQ(Colour(0xD0A5), 8);
  EXPECT_EQ(Colour(0xD345), 5);
  EXPECT_EQ(z80mem.rd8(kLineStart), 0);
}

TEST(JuniperCommands, LivesShowUpToFourShips) {
  // The icons number one less than the lives, with none for 0 lives and no more than four.
  const std::pair<uint8_t, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 4}, {9, 4}};
  for (const auto& [lives, icons] : cases) {
    StartProgram();
    for (int c = 2; c < 12; ++c) z80mem.wr8(Cell(c, 0), 'L');  // the lives area, erased first
    z80mem.wr8(kLives, lives);
    RunCommand(9, 0);
    // The fifth place is looked at too: with 9 lives it must be blank, and the L marks put there
    // must be gone.
    for (int k = 0; k < 5; ++k) {
      const uint16_t x = uint16_t(0xD041 + 0x40 * k);
      const bool shown = k < icons;
      EXPECT_EQ(z80mem.rd8(x), shown ? 0x00 : 0x20) << int(lives) << " icon " << k;
      EXPECT_EQ(z80mem.rd8(uint16_t(x + 32)), shown ? 0x01 : 0x20);
      EXPECT_EQ(z80mem.rd8(uint16_t(x - 1)), shown ? 0x10 : 0x20);
      EXPECT_EQ(z80mem.rd8(uint16_t(x + 31)), shown ? 0x11 : 0x20);
      EXPECT_EQ(Colour(x), shown ? 0x97 : 0);
      EXPECT_EQ(Colour(uint16_t(x + 31)), shown ? 0x98 : 0);
    }
  }
}

TEST(JuniperCommands, ClearAndWipeOfThePlayArea) {
  auto fill = [] {
    for (int c = 0; c < 32; ++c) {
      for (int r = 0; r < 32; ++r) {
        // Code and colour both name the column they were put in, so a copied cell shows where it
        // came from.
        z80mem.wr8(Cell(c, r), uint8_t(0x40 + c));
        z80mem.wr8(uint16_t(Cell(c, r) + kAttributeOffset), uint8_t(c));
      }
    }
  };
  StartProgram();
  fill();
  RunCommand(7, 0);
  for (int c = 0; c < 32; ++c) {
    for (int r = 0; r < 32; ++r) {
      const bool cleared = r >= 2 && r <= 29;
      ASSERT_EQ(z80mem.rd8(Cell(c, r)), cleared ? 0x20 : 0x40 + c) << c << "," << r;
      ASSERT_EQ(Colour(Cell(c, r)), cleared ? 0 : c) << c << "," << r;
    }
  }
  // 28 passes: columns 1-28 of lines 2-19 take column 29's, whose first
  // two lines each pass blanks.
  for (uint8_t command : {10, 11}) {
    StartProgram();
    fill();
    RunCommand(command, 0);
    for (int c = 0; c < 32; ++c) {
      for (int r = 0; r < 32; ++r) {
        const bool wiped = c >= 1 && c <= 29 && r >= 2 && r <= 19;
        const int from = wiped && c <= 28 ? 29 : c;
        const uint8_t code = wiped && r < 4 ? 0x20 : uint8_t(0x40 + from);
        ASSERT_EQ(z80mem.rd8(Cell(c, r)), code) << int(command) << ": " << c << "," << r;
        ASSERT_EQ(Colour(Cell(c, r)), from) << int(command) << ": " << c << "," << r;
      }
    }
    EXPECT_EQ(z80mem.rd8(kWipePasses), 0);
  }
}

TEST(JuniperCommands, TheLogoBlockIsDrawnAndErased) {
  StartProgram();
  RunCommand(12, 0);
  for (int row = 0; row < jrom::kLogoRows; ++row) {
    for (int i = 0; i < jrom::kLogoColumns; ++i) {
      const uint16_t cell = uint16_t(0xD0B9 - row + 32 * i);
      const int k = row * jrom::kLogoColumns + i;
      ASSERT_EQ(z80mem.rd8(cell), uint8_t(kJuniperRomImage[jrom::kLogoCodes + k] + 0x80)) << row << "," << i;
      ASSERT_EQ(Colour(cell), kJuniperRomImage[jrom::kLogoColours + k]) << row << "," << i;
    }
  }
  EXPECT_EQ(z80mem.rd8(0xD0BA), 0x20);  // the line above
  EXPECT_EQ(z80mem.rd8(0xD0B3), 0x20);  // the line below the last row
  RunCommand(12, 1);
  for (int row = 0; row < jrom::kLogoRows; ++row) {
    for (int i = 0; i < jrom::kLogoColumns; ++i) {
      const uint16_t cell = uint16_t(0xD0B9 - row + 32 * i);
      ASSERT_EQ(z80mem.rd8(cell), 0x20);
      ASSERT_EQ(Colour(cell), 0);
    }
  }
}

TEST(JuniperCommands, BombStockIcons) {
  // Only the low four bits count: 0x23 shows three icons and 0x10 none.
  const std::pair<uint8_t, int> cases[] = {{0x23, 3}, {0x10, 0}, {0x0F, 15}, {0x01, 1}};
  for (const auto& [stock, icons] : cases) {
    StartProgram();
    z80mem.wr8(kBombStock, stock);
    RunCommand(13, 0);
    for (int k = 0; k < 15; ++k) {
      const uint16_t cell = uint16_t(0xD3A0 - 32 * k);
      EXPECT_EQ(z80mem.rd8(cell), k < icons ? 2 : 0x20) << int(stock) << " " << k;
      EXPECT_EQ(Colour(cell), k < icons ? 0x96 : 0) << int(stock) << " " << k;
    }
  }
}

TEST(JuniperCommands, BonusTextsCarryTheSwitchesValues) {
  StartProgram();
  // The value is two BCD digits of ten thousands and thousands, so 0x10 reads 10000.
  z80mem.wr8(kFirstBonus, 0x10);
  z80mem.wr8(kSecondBonus, 0x50);
  RunCommand(14, 0);
  EXPECT_EQ(TextLine(10), "      1ST BONUS 10000PTS    ");
  EXPECT_EQ(TextLine(8), "      2ND BONUS 50000PTS    ");
  EXPECT_EQ(Colour(0xD24A), 2);
  StartProgram();
  // Only the first value is set to zero here, yet the second bonus's line must be empty as well.
  z80mem.wr8(kFirstBonus, 0);  // no bonus: nothing shown
  RunCommand(14, 0);
  EXPECT_EQ(TextLine(10), std::string(28, ' '));
  EXPECT_EQ(TextLine(8), std::string(28, ' '));
}

TEST(JuniperCommands, TheBackgroundBlockAndItsScroll) {
  StartProgram();
  RunCommand(15, 0);
  for (int r = 0; r < jrom::kBlockRows; ++r) {
    for (int c = 0; c < jrom::kBlockColumns; ++c) {
      // Unlike the text, tiles side by side are neighbouring bytes here and lines are 0x20 apart,
      // the later rows of the data at lower addresses.
      const uint16_t at = uint16_t(0xD944 - 0x20 * r + c);
      EXPECT_EQ(z80mem.rd8(at), uint8_t(kJuniperRomImage[jrom::kBlockCodes + r * 11 + c] + 0xE0)) << r << "," << c;
      // One attribute byte from the ROM serves for the whole block.
      EXPECT_EQ(z80mem.rd8(uint16_t(at + 0x400)), kJuniperRomImage[jrom::kBlockAttribute]);
    }
  }
  // The block is eleven tiles wide, so 0xD944 + 11 is the first address past its row and must stay
  // untouched.
  EXPECT_EQ(z80mem.rd8(0xD94F), 0);  // the twelfth tile of the first row
  EXPECT_EQ(z80mem.rd16(kScrollX), 0x0018);
  EXPECT_EQ(z80mem.rd16(kScrollY), 0x01E0);
  EXPECT_EQ(z80mem.rd8(kPaletteShadow), 3);
}

}  // namespace
