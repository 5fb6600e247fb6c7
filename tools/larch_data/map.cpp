// LARCH's map: 2048 rows of eight cells over the data area's first 64 KB,
// one row per 32 pixels of scroll position. The ten stage pictures of the
// introductions (0x0100-0x0AFF, bank 0 alone, as the attract shows them
// under another stage's bank), the lead to stage 1, the ten stages' ground
// from their start positions in their own banks, the stage 2 interlude's
// canyon at the top, plain ground between; the sound file's header rows laid
// over it as plain ground. The wall map follows the cells' walls.
#include <cstring>

#include "tools/larch_data/larch_data.h"
#include "tools/pixelart/pixelart.h"

namespace larchdata {

namespace {

using pixelart::Hash;

constexpr int kRows = 2048;

// A design cell: bank 0's cell c (bank 0), or stage bank b's cell cb.
struct DesignCell {
  int bank = 0, cell = 0;
};

// ---- The stage pictures -------------------------------------------------------------------

// Top line first; each character a bank-0 cell.
constexpr const char* kPictures[10][8] = {
    {"RR.||.RR", "EE.||.EE", "DF.||.FD", "u..||..w", "RR.||.RR", "ES.||.SE", "FD.||.DF", "..:||:.."},
    {"X]....[X", "X]r..r[X", "]rr..rr[", "r.o..o.r", "X]....[X", "X]rYYr[X", "]r.,,.r[", "r..::..r"},
    {".H...H..", "eH.Y.H.o", ".H...H..", "=+===+==", ".H.o.H..", "YH...Hc.", ".H...H..", ".H.:.H.."},
    {"oK.YY.Ko", ".K....K.", "Y.K..K.Y", ".Ko..oK.", "oK.xx.K.", ".K....Ko", "..K..K..", "K..::..K"},
    {"XXMXXMXX", "]t.tt.t[", ".t.cc.t.", "o..||..o", "..o||o..", "u..||..u", "...||...", "..:||:.."},
    {"kk.||.kk", "EE.||.Wk", "DF.||.DF", "x..||..x", "k..||..k", "Wk.||.kE", "FD.||.DF", "..,||,.."},
    {"ffbbbbff", "bf\"\"\"\"fb", "\"\"\"*\"\"\"\"", "\"b\"||\"b\"", "\"\"*||*\"\"", "T\"\"||\"\"T", "\"\"\"||\"\"\"", "..:||:.."},
    {"nnssssnn", "npsssspn", "nss||ssn", "ps.||.sp", "ns.||.sn", "nps||spn", "........", "..:||:.."},
    {"~~~BB~~~", "~~~BB~~~", "<~~BB~~>", ".<~BB~>.", "..<BB>..", "l..||..l", "...||...", "..:||:.."},
    {"PPPAPPPP", "PAPPPPAP", "PPPGGPPP", "l..||..l", "e..||..e", "u..||..u", "........", "..:||:.."},
};

int PictureCell(char ch) {
  switch (ch) {
    case ',': return 1;
    case ':': return 2;
    case '|': return 3;
    case 'Y': return 4;
    case 'o': return 5;
    case 'O': return 6;
    case '*': return 7;
    case 'T': return 8;
    case '"': return 9;
    case 'W': return 10;
    case 'R': return 11;
    case 'E': return 12;
    case 'D': return 13;
    case 'F': return 14;
    case 'S': return 15;
    case '#': return 17;
    case '=': return 18;
    case '~': return 19;
    case '<': return 20;
    case '>': return 21;
    case '[': return 22;
    case ']': return 23;
    case 'X': return 24;
    case 'r': return 25;
    case 'H': return 26;
    case '+': return 27;
    case 'B': return 28;
    case 'P': return 29;
    case 'A': return 30;
    case 'G': return 31;
    case 'f': return 49;
    case 'b': return 50;
    case 's': return 51;
    case 'n': return 52;
    case 'M': return 53;
    case 't': return 54;
    case 'u': return 55;
    case 'w': return 56;
    case 'e': return 57;
    case 'x': return 58;
    case 'k': return 59;
    case 'c': return 60;
    case 'l': return 61;
    case 'K': return 62;
    case 'p': return 63;
    default: return 0;
  }
}

// ---- The stages ----------------------------------------------------------------------------

// Sections of a stage, top line first: '.' its ground, 'a'-'o' its
// features 1-15 (art.cpp's catalogue), '0' bank 0's plain ground.
struct Section {
  const char* lines[4];
  int count;
};
constexpr Section kStageSections[10][5] = {
    {{{"cc.aa.cc", "dd.aa.dd", "ef.aa.ge"}, 3}, {{"h..aa.nh", "hn.aa..h"}, 2}, {{"j..aa.kl", "...aa..."}, 2},
     {{"cc.aa.o.", "dd.aa...", "fe.aa.mj"}, 3}, {{"..oaa...", "n..aa..o"}, 2}},
    {{{"ca....bc", "ca.d..bc", "cca..bcc"}, 3}, {{"ka....bk", "a..e...b"}, 2}, {{"a.g..h.b", "a..ll..b"}, 2},
     {{"ca.i.i.b", "c.a..b.c"}, 2}, {{"a.mm.n.b", "a.....ob"}, 2}},
    {{{".a..c.a.", "da..c.ae"}, 2}, {{".a.nc.a.", "bbbbbbbb"}, 2}, {{".a..c.al", "ga.jc.a."}, 2},
     {{"ha..c.ai", "ha..c.a."}, 2}, {{".a.mc.ak", "oa..c.a."}, 2}},
    {{{"a.b..c.a", ".a....a."}, 2}, {{"..deed..", "g.dggd.h"}, 2}, {{"m..ij..n", "m..ii..n"}, 2},
     {{"a.f..l.a", ".k.ll.k."}, 2}, {{"b..oo..c", ".a.ii.a."}, 2}},
    {{{"aabaabaa", "lcjccjck"}, 2}, {{"k..je..l", "kg.je.hl"}, 2}, {{".fdje.f.", "k..je..l"}, 2},
     {{"mm.je.mm", "i..je..o"}, 2}, {{"k.nje.nl", "kh.je.gl"}, 2}},
    {{{"aa.ff.aa", "cc.ff.bc"}, 2}, {{"dl.ff.ld", "e..ff..e"}, 2}, {{"g..ff.hg", "g.ifj..g"}, 2},
     {{"ab.ff.ba", "dc.ff.cd"}, 2}, {{"m..ff.on", "k..ff..m"}, 2}},
    {{{"aaagbaaa", "adagaeaa"}, 2}, {{"bcbgcbcb", "ccigccic"}, 2}, {{"fa.g.afh", "a.hgh.a."}, 2},
     {{"llllglll", "aa.g.jaa"}, 2}, {{"e.kg.m.e", "naagaadn"}, 2}},
    {{{"aa.ff.aa", "gbbffbbh"}, 2}, {{"ic.ff.ci", "g..ff..h"}, 2}, {{"gd.ff.eh", "gk.ff.lh"}, 2},
     {{"ii.jj.ii", "g..jj..h"}, 2}, {{"gm.ff.oh", "a..ff..a"}, 2}},
    {{{"aaaddaaa", "aaaddaaa"}, 2}, {{"baaddaac", "b.adda.c"}, 2}, {{"..bddc..", "k.bjjc.k"}, 2},
     {{"fa.dd.af", "aaaddaaa"}, 2}, {{"hm.jj.mi", "n..jj..g"}, 2}},
    {{{"aabaabaa", "daaccaad"}, 2}, {{"e..ii..e", "g..ii..h"}, 2}, {{"f.hii.kf", "..jii..."}, 2},
     {{"mm.ii.nn", "mo.ii.om"}, 2}, {{"dd.ii.dd", "l..ii..l"}, 2}},
};

// The groups of a stage bank whose fifteen features all lie on its pages.
int FeatureGroups(int bank) {
  const int images = larchdisc::kBankTable[bank].images;
  return images == 1 ? 3 : (images == 2 ? 7 : 10);
}

DesignCell StageDesignCell(int stage, char ch, int group) {
  if (ch == '0') return DesignCell{0, 0};
  if (ch >= 'a' && ch <= 'o') return DesignCell{stage, 16 * group + (ch - 'a' + 1)};
  return DesignCell{stage, 16 * group};
}

// The rows [first, first + n) of stage `stage`'s ground.
void LayStage(std::vector<DesignCell>& design, int stage, int first, int n) {
  const int groups = FeatureGroups(stage);
  int row = first;
  for (uint32_t k = 0; row < first + n; ++k) {
    const Section& s = kStageSections[stage - 1][Hash(uint32_t(stage), k) % 5];
    const int group = int(Hash(k, uint32_t(stage) + 99) % uint32_t(groups));
    // A gap of the stage's ground between sections.
    const int gap = 1 + int(Hash(uint32_t(stage), k, 7) % 3);
    for (int g = 0; g < gap && row < first + n; ++g, ++row) {
      for (int c = 0; c < 8; ++c) design[size_t(row * 8 + c)] = StageDesignCell(stage, '.', int(Hash(row, c) % groups));
    }
    for (int line = s.count - 1; line >= 0 && row < first + n; --line, ++row) {
      for (int c = 0; c < 8; ++c) design[size_t(row * 8 + c)] = StageDesignCell(stage, s.lines[line][c], group);
    }
  }
}

// The rows of bank 0's road over plain ground.
void LayRoad(std::vector<DesignCell>& design, int first, int n) {
  for (int row = first; row < first + n; ++row) {
    for (int c = 0; c < 8; ++c) {
      int cell = 32 + int(Hash(row, c, 3) % 16);
      if (c == 3 || c == 4) cell = 3;
      design[size_t(row * 8 + c)] = DesignCell{0, cell};
    }
  }
}

constexpr int kStageStarts[10] = {0x0F00, 0x1F00, 0x2F00, 0x3F00, 0x4F00, 0xAF00, 0x6F00, 0x7F00, 0x8F00, 0x9F00};

// The rows the sound file's header holds: row 0 (its tag, counts and
// volume) and each program's tone 0.
bool HeaderRow(int row) {
  if (row == 0) return true;
  const int at = row * 32 - 2080;
  return at >= 0 && at % 512 == 0 && at / 512 < larchdisc::kPrograms;
}

std::vector<DesignCell> Design() {
  std::vector<DesignCell> d(size_t(kRows * 8));
  LayRoad(d, 0, 8);
  for (int p = 0; p < 10; ++p) {
    for (int line = 0; line < 8; ++line) {
      const int row = 8 * (p + 1) + (7 - line);
      for (int c = 0; c < 8; ++c) d[size_t(row * 8 + c)] = DesignCell{0, PictureCell(kPictures[p][line][c])};
    }
  }
  LayRoad(d, 88, 120 - 88);
  for (int s = 0; s < 10; ++s) LayStage(d, s + 1, kStageStarts[s] / 32, 128);
  LayStage(d, 5, 0x5F00 / 32, 128);
  LayRoad(d, 0xBF00 / 32, 0xF200 / 32 - 0xBF00 / 32);
  LayStage(d, 2, 0xF200 / 32, kRows - 0xF200 / 32);
  // The header rows are plain ground.
  for (int row = 0; row < kRows; ++row) {
    if (!HeaderRow(row)) continue;
    for (int c = 0; c < 8; ++c) d[size_t(row * 8 + c)] = DesignCell{0, 36};
  }
  return d;
}

int DesignIndex(const DesignCell& c) { return c.bank == 0 ? c.cell : 80 + c.cell; }
int DesignPalette(const DesignCell& c) {
  return c.bank == 0 ? BankZeroPalette(c.cell) : StagePalette(c.bank, c.cell);
}
int DesignWalls(const DesignCell& c) { return c.bank == 0 ? BankZeroWalls(c.cell) : StageWalls(c.bank, c.cell); }

}  // namespace

uint32_t CellWord(int cell, int palette, int flip) {
  return uint32_t(flip & 3) << 6 | uint32_t(palette & 15) << 8 | uint32_t((cell >> 4) & 0xFF) << 16 |
         uint32_t(cell & 15) << 28;
}

std::vector<uint32_t> MapWords() {
  const std::vector<DesignCell> d = Design();
  std::vector<uint32_t> words(d.size());
  for (size_t i = 0; i < d.size(); ++i) words[i] = CellWord(DesignIndex(d[i]), DesignPalette(d[i]));
  return words;
}

std::vector<uint8_t> WallMap(const std::vector<uint32_t>&) {
  const std::vector<DesignCell> d = Design();
  std::vector<uint8_t> walls(4096 * 2, 0);
  for (int row = 0; row < kRows; ++row) {
    if (HeaderRow(row)) continue;
    for (int c = 0; c < 8; ++c) {
      const int w = DesignWalls(d[size_t(row * 8 + c)]);
      // Quarters: 0 lower left, 1 upper left, 2 lower right, 3 upper right.
      for (int q = 0; q < 4; ++q) {
        if (!(w & (1 << q))) continue;
        const int wall_row = 2 * row + (q & 1), column = 2 * c + (q >> 1);
        walls[size_t(wall_row * 2 + column / 8)] |= uint8_t(0x80 >> (column & 7));
      }
    }
  }
  return walls;
}

}  // namespace larchdata
