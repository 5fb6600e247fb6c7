// HAZEL's program data (ours): the records the module reads, each placed at
// its address apart from the others. The stage scripts of region A carry
// routine operands at the places linking pass A reads them: each script is
// a header of three routine addresses, scroll-section headers (the control
// sequences the pass steps over whole, whose count turns the pass's step
// from odd to even addresses and back, so that every script begins where
// the pass reads a word), a call entry and the script's end. Regions B and
// C hold one routine entry a row of their parts.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/data/routine_addresses.h"
#include "tools/hazel_data/hazel_data.h"

namespace hazel_data {

namespace {

using namespace hazel_program;

class Image {
 public:
  Image() : bytes_(kProgramBytes, 0) {}
  // Refuses a record that overlaps one placed before, or leaves the image.
  void Put(uint32_t at, const Bytes& b, const std::string& what) {
    const uint32_t end = at + uint32_t(b.size());
    if (end > kProgramBytes) Fail(what + " leaves the program data");
    for (const Used& u : used_) {
      if (at < u.end && u.at < end) Fail(what + " overlaps " + u.what);
    }
    used_.push_back(Used{at, end, what});
    for (size_t i = 0; i < b.size(); ++i) bytes_[at + i] = b[i];
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  struct Used {
    uint32_t at, end;
    std::string what;
  };
  [[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "hazel_data: program data: %s\n", why.c_str());
    std::exit(1);
  }
  Bytes bytes_;
  std::vector<Used> used_;
};

void Word(Bytes& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

uint16_t Row(int r) { return hazel_rows::AddressOf(r); }

// A routine entry the linking passes find: the address, three zero bytes.
Bytes RoutineEntry(uint16_t address) { return Bytes{uint8_t(address), uint8_t(address >> 8), 0, 0, 0}; }

// A scroll section's header: 64, then its second scroll value (a multiple
// of 128 below 0x800, so the pass reads the three bytes as one control
// sequence).
void Section(Bytes& b, uint16_t second_scroll) {
  b.push_back(0x40);
  Word(b, second_scroll);
}

// Stage script i: its task (rows 25-32), its end (row 0 or 1) and its set-up
// (rows 41-53), a scroll section (two in the fifteenth, whose next script
// begins on the same parity), a call of an item-carrier setting (rows
// 54-56), the section's end and the script's end.
Bytes StageScript(int i) {
  Bytes b;
  Word(b, Row(25 + i % 8));
  Word(b, Row(i % 2));
  Word(b, Row(41 + i % 13));
  const int sections = i == 14 ? 2 : 1;
  for (int s = 0; s < sections; ++s) {
    Section(b, uint16_t(128 * ((i + s) % 16)));
    b.push_back(252);
    b.push_back(0x10);
    Word(b, Row(54 + i % 3));
    b.push_back(251);
    b.push_back(0);
  }
  b.push_back(255);
  return b;
}

// A text box: its first cell, cells a line, lines, colour, the codes.
Bytes TextBox(uint16_t tile, int across, const std::vector<std::string>& lines, uint8_t colour) {
  Bytes b;
  Word(b, tile);
  b.push_back(uint8_t(across));
  b.push_back(uint8_t(lines.size()));
  b.push_back(colour);
  for (const std::string& line : lines) {
    for (int k = 0; k < across; ++k) {
      b.push_back(hazel_art::TileOf(k < int(line.size()) ? line[size_t(k)] : ' '));
    }
  }
  return b;
}

constexpr uint16_t Cell(int r, int c) { return uint16_t(0xD000 + 32 * r + c); }

// "HAZEL" in letters of 4 x 7 blocks, a column between them; each column
// of the map is its 8 cells from the top.
Bytes LogoMap() {
  static const char* const kRows[8] = {
      "#..#..##..####.####.#...", "#..#.#..#....#.#....#...", "#..#.#..#...#..#....#...",
      "####.####..#...###..#...", "#..#.#..#.#....#....#...", "#..#.#..#.#....#....#...",
      "#..#.#..#.####.####.####", "........................",
  };
  Bytes b;
  for (int x = 0; x < kLogoColumns; ++x) {
    for (int y = 0; y < kLogoCells; ++y) b.push_back(kRows[y][x] == '#' ? hazel_art::kLogoBlock : hazel_art::kBlank);
  }
  return b;
}

// Eight octants of four directions (0-31), as the aim reads them by
// octant and steepness.
Bytes DirectionTable() {
  static constexpr uint8_t kOctants[8][4] = {{8, 7, 6, 6},     {8, 9, 10, 10},   {24, 25, 26, 26}, {24, 23, 22, 22},
                                             {8, 9, 10, 10},   {8, 7, 6, 6},     {24, 23, 22, 22}, {24, 25, 26, 26}};
  Bytes b;
  for (const auto& o : kOctants) b.insert(b.end(), o, o + 4);
  return b;
}

// The four extend lists the switches choose among, each three thresholds
// and a row no score reaches before the counter stop.
Bytes ExtendThresholds() {
  static const char* const kRows[kExtendLists][kExtendRowsPerList] = {
      {"00000500", "00002000", "00005000", "00990000"},
      {"00001000", "00003000", "00006000", "00990000"},
      {"00002000", "00005000", "00010000", "00990000"},
      {"00003000", "00008000", "00015000", "00990000"},
  };
  Bytes b;
  for (const auto& list : kRows) {
    for (const char* row : list) {
      for (int d = 0; d < 8; ++d) b.push_back(uint8_t(row[d] - '0'));
    }
  }
  return b;
}

Bytes ExtendPointers() {
  Bytes b;
  for (int k = 0; k < kExtendLists; ++k) Word(b, uint16_t(kExtendThresholds + 8 * kExtendRowsPerList * k));
  return b;
}

// Seven debris a lost ship throws, spread over the directions.
Bytes Debris(int player) {
  Bytes b;
  for (int i = 0; i < kDebrisRecords; ++i) {
    b.push_back(uint8_t((4 * i + 2 * player) & 31));
    b.push_back(uint8_t((4 * i + 16) & 31));
    Word(b, 0x24F2);
    Word(b, 0);
  }
  return b;
}

}  // namespace

Bytes ProgramData() {
  Image image;
  for (int i = 0; i < 16; ++i) image.Put(kStageScripts[i], StageScript(i), "stage script " + std::to_string(i + 1));
  image.Put(kDemoScript, StageScript(16), "the demo's script");
  for (int r = 87; r < 136; ++r) {
    const Bytes e = RoutineEntry(Row(r));
    image.Put(kRowEntriesB + kRoutineEntryBytes * (r - 87), e, "the routine entry of row " + std::to_string(r));
  }
  for (int r = 136; r < 155; ++r) {
    const Bytes e = RoutineEntry(Row(r));
    image.Put(kRowEntriesC + kRoutineEntryBytes * (r - 136), e, "the routine entry of row " + std::to_string(r));
  }
  // The title's boxes and the logo.
  image.Put(kTitleBox, TextBox(Cell(11, 19), 9, {"DEMO DISC"}, 2), "the title box");
  image.Put(kRankingBox, TextBox(Cell(kRankingScoreRow, kRankingLine + 2), 14, {"TOP 5     NAME"}, 1),
            "the ranking's heading");
  image.Put(kCreditBox, TextBox(Cell(16, 3), 8, {"CREDIT 0"}, 0), "the credit box");
  image.Put(kLogoMap, LogoMap(), "the logo map");
  // The high-score and panel boxes lie where the score strips are gathered
  // from (columns 31 and 30 of rows 3, 12 and 21); the panels' first cell
  // is written by the play code.
  image.Put(kScoreBox, TextBox(Cell(12, 31), 8, {"HI SCORE"}, 1), "the high-score box");
  image.Put(kPanelBox1, TextBox(Cell(3, 31), 8, {"PLAYER 1"}, 2), "player 1's panel");
  image.Put(kPanelBox2, TextBox(Cell(21, 31), 8, {"PLAYER 2"}, 3), "player 2's panel");
  // The bomb row and the reserve rows along the bottom line, which the play
  // code blanks before it writes the icons.
  image.Put(kBombBox, TextBox(Cell(12, 0), 10, {""}, 1), "the bomb row");
  image.Put(kLivesBox1, TextBox(Cell(3, 0), 5, {""}, 2), "player 1's reserve row");
  image.Put(kLivesBox2, TextBox(Cell(24, 0), 5, {""}, 3), "player 2's reserve row");
  Bytes icons;
  for (int i = 0; i < 10; ++i) Word(icons, Cell(12 + i, 0));
  image.Put(kBombIconTable, icons, "the bomb icons' cells");
  image.Put(kDirectionTable, DirectionTable(), "the direction table");
  image.Put(kExtendPointers, ExtendPointers(), "the extend pointers");
  image.Put(kExtendThresholds, ExtendThresholds(), "the extend thresholds");
  // The players' start, loss and continue records.
  image.Put(kStartBox, TextBox(Cell(11, 16), 10, {"GET READY!"}, 1), "the start's box");
  image.Put(kBossBox, TextBox(Cell(12, 16), 7, {"WARNING"}, 3), "the boss's box");
  image.Put(kEntryRecord1, {88, 48, 0}, "player 1's entry record");
  image.Put(kEntryRecord2, {152, 48, 1}, "player 2's entry record");
  image.Put(kContinueBox1, TextBox(Cell(4, 16), 9, {"CONTINUE?"}, 1), "player 1's continue box");
  image.Put(kContinueBox2, TextBox(Cell(18, 16), 9, {"CONTINUE?"}, 1), "player 2's continue box");
  image.Put(kCountdownBox1, TextBox(Cell(8, 14), 2, {"10"}, 4), "player 1's countdown");
  image.Put(kCountdownBox2, TextBox(Cell(22, 14), 2, {"10"}, 4), "player 2's countdown");
  image.Put(kGameOverBox1, TextBox(Cell(4, 16), 9, {"GAME OVER"}, 3), "player 1's game-over box");
  image.Put(kGameOverBox2, TextBox(Cell(18, 16), 9, {"GAME OVER"}, 3), "player 2's game-over box");
  image.Put(kExplosionTable1, Debris(0), "player 1's debris");
  image.Put(kExplosionTable2, Debris(1), "player 2's debris");
  // The counter-stop box, whose codes the game start blanks.
  image.Put(kCounterStopBox, TextBox(Cell(9, 18), 13, {"COUNTER STOP", "", "-- CONGRATS", "-"}, 3),
            "the counter-stop box");
  // The stage-clear table: nine types of {clear box, bonus boxes, bonus};
  // the game start points three of them at the box at 0x26EA.
  Bytes table;
  for (int t = 0; t < 9; ++t) {
    Word(table, 0x26D0);
    Word(table, 0x26D0);
    Word(table, 0x26D0);
    Word(table, 0);
  }
  image.Put(kStageClearTable, table, "the stage-clear table");
  image.Put(0x26D0, TextBox(Cell(12, 16), 10, {"STAGE OVER"}, 5), "the first clear box");
  image.Put(kPatchedValue, TextBox(Cell(12, 16), 11, {"STAGE CLEAR"}, 1), "the clear box");
  return image.bytes();
}

}  // namespace hazel_data
