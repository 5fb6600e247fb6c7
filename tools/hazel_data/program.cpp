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
      const char c = k < int(line.size()) ? line[size_t(k)] : ' ';
      uint8_t code = 0x24;
      if (c >= '0' && c <= '9') code = uint8_t(c - '0');
      if (c >= 'A' && c <= 'Z') code = uint8_t(10 + c - 'A');
      if (c == '-') code = 38;
      b.push_back(code);
    }
  }
  return b;
}

constexpr uint16_t Cell(int r, int c) { return uint16_t(0xD000 + 32 * r + c); }

}  // namespace

Bytes ProgramData() {
  Image image;
  for (int i = 0; i < 16; ++i) image.Put(kStageScripts[i], StageScript(i), "stage script " + std::to_string(i + 1));
  image.Put(kDemoScript, StageScript(16), "the demo's script");
  for (int r = 87; r < 136; ++r) {
    Bytes e;
    Word(e, Row(r));
    e.insert(e.end(), {0, 0, 0});
    image.Put(kRowEntriesB + kRoutineEntryBytes * (r - 87), e, "the routine entry of row " + std::to_string(r));
  }
  for (int r = 136; r < 155; ++r) {
    Bytes e;
    Word(e, Row(r));
    e.insert(e.end(), {0, 0, 0});
    image.Put(kRowEntriesC + kRoutineEntryBytes * (r - 136), e, "the routine entry of row " + std::to_string(r));
  }
  // The front end's boxes.
  image.Put(kTitleBox, TextBox(Cell(11, 20), 9, {"H A Z E L", "", "DEMO DISC"}, 1), "the title box");
  // The panel's boxes lie where the score strips are gathered from (columns
  // 31 and 30 of rows 3 and 12).
  image.Put(kPlayBox, TextBox(Cell(3, 31), 8, {"PLAYER 1", "00000000"}, 2), "the play box");
  image.Put(kScoreBox, TextBox(Cell(12, 31), 8, {"HI SCORE", "00000500"}, 1), "the high-score box");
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
