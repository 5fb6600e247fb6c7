// HAZEL's program data (ours): the records the module reads, each placed at
// its address apart from the others: the front end's and the players'
// records here, the play's in play_records.cpp and stages.cpp. Once
// placed, the whole is linked as a game start links it: every routine
// operand must turn into its row's number and nothing else may change, and
// each stage script must read as the sequencer reads it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/data/link_passes.h"
#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/data/routine_addresses.h"
#include "tools/hazel_data/hazel_data.h"
#include "tools/hazel_data/program_image.h"

namespace hazel_data {

namespace {

using namespace hazel_program;

// The debris' scripts: the re-entry countdowns (where rows 134 and 135
// leave them) and their end, and the others' falls.
constexpr const uint16_t (&kDebrisEntry)[2] = hazel_layout::kEntryLoop;
constexpr uint16_t kDebrisDone = hazel_layout::kEntryDone, kDebrisFall = 0x3200;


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

// Eight octants of four steepnesses, as the aim reads them: the 16
// directions (0 down, 4 towards +x, 8 up, 12 towards -x) of the octant's
// axis, a step off it and the diagonal.
Bytes DirectionTable() {
  static constexpr uint8_t kOctants[8][4] = {{8, 7, 6, 6},    {4, 5, 6, 6},     {4, 3, 2, 2},  {0, 1, 2, 2},
                                             {8, 9, 10, 10},  {12, 11, 10, 10}, {12, 13, 14, 14}, {0, 15, 14, 14}};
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

// Seven debris a lost ship throws {direction, aim, animation, motion}: the
// first counts the player's re-entry down (unseen), the others fall apart.
Bytes Debris(int player) {
  Bytes b;
  for (int i = 0; i < kDebrisRecords; ++i) {
    b.push_back(uint8_t((2 * i + player) & 15));
    b.push_back(uint8_t((2 * i + 8) & 15));
    Word(b, 0x24F2);
    Word(b, i == 0 ? uint16_t(kDebrisEntry[player] - 5) : uint16_t(kDebrisFall + 10 * (i - 1) - 5));
  }
  return b;
}


void PutFrontRecords(Image& image) {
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
  // The stage number's box covers it.
  image.Put(kStartBox, TextBox(Cell(12, 16), 9, {"GET READY"}, 1), "the start's box");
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
  // The debris' scripts: the re-entry countdowns of rows 134 and 135 (an
  // unseen entry and the routine each frame) and their end; the others'
  // fall, a frame entry and the way off to the side.
  for (int p = 0; p < 2; ++p) {
    Script s(kDebrisEntry[p]);
    s.Frame(hazel_art::kBlankSprite, 0, 0, 0, 1).Call(134 + p);
    s.Place(image, "player " + std::to_string(p + 1) + "'s re-entry countdown");
  }
  Script end(kDebrisDone);
  end.Frame(hazel_art::kBlankSprite, 0, 8, 0, 40);
  end.Place(image, "the re-entry countdown's end");
  for (int i = 1; i < kDebrisRecords; ++i) {
    Script s(uint16_t(kDebrisFall + 10 * (i - 1)));
    s.Frame(hazel_art::kDebrisSprite, 10, i % 2 == 0 ? 1 : -1, -3, 60).Frame(hazel_art::kDebrisSprite, 10, i % 2 == 0 ? 6 : -6, -3, 60);
    s.Place(image, "a debris' fall");
  }
}

}  // namespace

namespace {

struct ProgramBuild {
  Bytes bytes;
  std::vector<ProgramOperand> operands;
};

uint16_t g_alloc_b = 0, g_alloc_low = 0;

struct Memory {
  Bytes& b;
  uint8_t Read8(uint16_t a) const { return a < b.size() ? b[a] : 0; }
  uint16_t Read16(uint16_t a) const { return uint16_t(Read8(a) | Read8(uint16_t(a + 1)) << 8); }
  void Write8(uint16_t a, uint8_t v) {
    if (a < b.size()) b[a] = v;
  }
};

// The row of `value` among the part's rows, or -1.
int32_t FindRow(int32_t part, uint16_t value) {
  static const std::vector<uint16_t> addresses = [] {
    std::vector<uint16_t> a;
    for (int r = 0; r < kHazelRoutineRows; ++r) a.push_back(Row(r));
    return a;
  }();
  for (int32_t i = 0; i < kHazelPartRows[part]; ++i) {
    if (addresses[size_t(kHazelPartFirst[part] + i)] == value) return i;
  }
  return -1;
}

std::string Hex(uint32_t v) {
  char s[16];
  std::snprintf(s, sizeof s, "0x%04X", unsigned(v));
  return s;
}

// A scroll section (or a boss section from its first position) read as
// the sequencer reads it, from p; the position after it (the next header's
// or the approach's end) into p. False with `why` when it does not read.
bool ReadSection(const Bytes& b, uint16_t& p, bool boss, uint16_t start, std::string& why) {
  for (uint32_t position = uint32_t(start) + 1; position < uint32_t(start) + 0x900; ++position) {
    for (int guard = 0; guard < 64 && b[uint16_t(p + 1)] == (position & 0xFF); ++guard) {
      const uint8_t op = b[p];
      if (op < 250 || op == 252 || op == 253 || op == 254) {
        p = uint16_t(p + 4);
      } else if (op == 251) {
        p = uint16_t(p + 2);
        if (((position >> 8) & 0xFF) == 7) {
          if (boss) {
            why = "a boss section's entry ends it at " + Hex(p);
            return false;
          }
          return true;
        }
        break;
      } else if (op == 250) {
        if (!boss) {
          why = "a boss approach in a scroll section at " + Hex(p);
          return false;
        }
        p = uint16_t(p + 2);
        return true;
      } else {
        why = "an entry " + std::to_string(op) + " at " + Hex(p);
        return false;
      }
    }
  }
  why = "a section that never ends, before " + Hex(p);
  return false;
}

// Stage script i (16: the demo) read through: its header's operands, its
// sections, and where it leads.
void ReadScript(const Bytes& linked, int i) {
  const bool demo = i == 16;
  uint16_t p = demo ? kDemoScript : kStageScripts[i];
  const std::string name = demo ? "the demo's script" : "stage script " + std::to_string(i + 1);
  std::string why;
  for (int headers = 0; headers < 2; ++headers) {
    for (int w = 0; w < 3; ++w) {
      if (linked[uint16_t(p + 2 * w + 1)] != 0 || linked[uint16_t(p + 2 * w)] >= kHazelPartRows[0])
        Image::Fail(name + ": a header word at " + Hex(p + 2 * w) + " does not read as a row");
    }
    p = uint16_t(p + 6);
    for (;;) {
      const uint8_t kind = linked[p];
      if (kind == 64) {
        p = uint16_t(p + 3);
        if (!ReadSection(linked, p, false, 0, why)) Image::Fail(name + ": " + why);
      } else if (kind == 32) {
        const uint8_t type = linked[uint16_t(p + 1)];
        if (type > 8) Image::Fail(name + ": boss type " + std::to_string(type));
        const uint16_t start = uint16_t(linked[uint16_t(hazel_layout::kBossTable + 8 * type)] << 8);
        p = uint16_t(p + 2);
        if (!ReadSection(linked, p, true, start, why)) Image::Fail(name + ": " + why);
        break;
      } else if (kind == 255) {
        if (i != 15 && !demo) Image::Fail(name + " ends without its boss");
        return;
      } else {
        Image::Fail(name + ": a section header " + std::to_string(kind) + " at " + Hex(p));
      }
    }
    // After the boss the next stage's header follows.
    if (i < 15) {
      if (p != kStageScripts[i + 1]) Image::Fail(name + " ends at " + Hex(p) + ", not at the next script's start");
      return;
    }
  }
  Image::Fail(name + " does not end");
}

void Check(const Image& image) {
  Bytes linked = image.bytes();
  Memory m{linked};
  std::vector<bool> written(linked.size(), false);
  hazel_link::LinkAll(m, FindRow, [&](uint16_t at) { written[at] = written[uint16_t(at + 1)] = true; });
  const Bytes& raw = image.bytes();
  std::vector<bool> operand(linked.size(), false);
  for (const ProgramOperand& o : image.operands()) {
    const int32_t index = FindRow(o.part, uint16_t(raw[o.at] | raw[o.at + 1u] << 8));
    if (index < 0) Image::Fail("an operand at " + Hex(o.at) + " names no routine of its part");
    if (linked[o.at] != index || linked[o.at + 1u] != 0)
      Image::Fail("the operand at " + Hex(o.at) + " is not linked (the passes step past it)");
    operand[o.at] = operand[o.at + 1u] = true;
  }
  for (size_t a = 0; a < linked.size(); ++a) {
    if (!operand[a] && linked[a] != raw[a]) {
      Image::Fail("linking changes the byte at " + Hex(uint32_t(a)) + " (the word there was " +
                  Hex(uint32_t(raw[a] | raw[a + 1] << 8)) + ")");
    }
  }
  for (int i = 0; i <= 16; ++i) ReadScript(linked, i);
}

}  // namespace

uint16_t AllocB(int bytes) {
  const uint16_t at = g_alloc_b;
  g_alloc_b = uint16_t(g_alloc_b + bytes);
  if (g_alloc_b > hazel_layout::kHunterX) Image::Fail("region B's room of ours is full");
  return at;
}

uint16_t AllocLow(int bytes) {
  const uint16_t at = g_alloc_low;
  g_alloc_low = uint16_t(g_alloc_low + bytes);
  if (g_alloc_low > hazel_layout::kBonusTemplates) Image::Fail("the room of ours below the regions is full");
  return at;
}

Image::Image() : bytes_(kProgramBytes, 0) {}

void Image::Put(uint32_t at, const Bytes& b, const std::string& what) {
  const uint32_t end = at + uint32_t(b.size());
  if (end > kProgramBytes) Fail(what + " leaves the program data");
  for (const Used& u : used_) {
    if (at < u.end && u.at < end) Fail(what + " overlaps " + u.what);
  }
  used_.push_back(Used{at, end, what});
  for (size_t i = 0; i < b.size(); ++i) bytes_[at + i] = b[i];
}

void Image::Fail(const std::string& why) {
  std::fprintf(stderr, "hazel_data: program data: %s\n", why.c_str());
  std::exit(1);
}

Script& Script::Frame(uint8_t code, uint8_t attr, int dx, int dy, int frames) {
  if (frames < 1 || frames > 254) Image::Fail("a frame entry of " + std::to_string(frames) + " frames");
  b_.insert(b_.end(), {code, attr, uint8_t(int8_t(dx)), uint8_t(int8_t(dy)), uint8_t(frames)});
  return *this;
}

Script& Script::Call(int row) {
  calls_.push_back({uint32_t(Here()), HazelPartOf(row)});
  Word(b_, Row(row));
  b_.insert(b_.end(), {0, 0, 0});
  return *this;
}

Script& Script::Jump(uint16_t to) {
  Word(b_, to);
  b_.insert(b_.end(), {0, 0, 255});
  return *this;
}

void Script::Place(Image& image, const std::string& what) const {
  image.Put(at_, b_, what);
  for (const auto& c : calls_) {
    // A routine entry is linked only in its part's region.
    const bool b = c.first >= kRegionBStart && c.first < kRegionBEnd, cc = c.first >= kRegionCStart && c.first < kRegionCEnd;
    if ((c.second == 1 && !b) || (c.second == 2 && !cc) || c.second == 0) Image::Fail(what + ": a routine entry outside its region");
    image.Operand(c.first, c.second);
  }
}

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

Bytes TemplateBytes(const Template& t) {
  Bytes b(32, 0);
  b[0] = t.code, b[1] = t.attr, b[2] = t.x, b[3] = t.y, b[4] = 1, b[5] = t.dx, b[6] = t.dy, b[7] = t.kind;
  b[8] = 0x80, b[9] = t.flags, b[10] = t.item, b[12] = t.hits, b[13] = t.explosion, b[14] = t.score;
  b[15] = t.wave_bonus;
  b[16] = t.item_template != 0 ? uint8_t(t.item_template) : t.b16;
  b[17] = t.item_template != 0 ? uint8_t(t.item_template >> 8) : t.b17;
  b[18] = t.b18, b[19] = t.b19, b[20] = t.b20, b[24] = t.b24, b[25] = t.b25;
  b[30] = uint8_t(t.motion - 5), b[31] = uint8_t((t.motion - 5) >> 8);
  return b;
}

namespace {

ProgramBuild Build() {
  g_alloc_b = 0x7240;
  g_alloc_low = 0x1A00;
  Image image;
  PutFrontRecords(image);
  PutPlayRecords(image);
  PutStages(image);
  Check(image);
  return ProgramBuild{image.bytes(), image.operands()};
}

const ProgramBuild& Built() {
  static const ProgramBuild b = Build();
  return b;
}

}  // namespace

Bytes ProgramData() { return Built().bytes; }
std::vector<ProgramOperand> ProgramOperands() { return Built().operands; }

}  // namespace hazel_data
