// LARCH's files: the sound file's bank header over the map's first rows,
// the character file with its packed entries each in its slot, and the
// module's constant data as C++ source.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/kauri_data/kauri_data.h"
#include "tools/larch_data/larch_data.h"
#include "tools/timwrite/timwrite.h"
#include "tools/vabwrite/vabwrite.h"

namespace larchdata {

namespace {

using namespace larchdisc;

// Each keyed code's effect (titles/larch/data/effects.txt): a family of
// codes shares one.
struct CodeEffect {
  int code, effect;
};
constexpr CodeEffect kCodeEffects[kPrograms] = {
    {1, 1},   {2, 0},   {3, 2},   {4, 5},   {5, 2},   {6, 3},   {7, 6},   {9, 7},   {10, 9},  {11, 10},
    {12, 10}, {13, 10}, {14, 10}, {15, 10}, {16, 11}, {18, 12}, {19, 6},  {20, 8},  {21, 8},  {23, 9},
    {24, 13}, {25, 13}, {26, 13}, {27, 4},  {28, 7},  {29, 7},  {30, 14}, {31, 14}, {32, 14}, {33, 14},
};

// The highest sample the tone row of program j may name: its row shows the
// tiles 64 x sample of bank 0 (samples 1-4) or of the bank in force there
// (the stage banks' plain ground at 16-cell steps), so a row under the
// stage pictures takes bank 0's, a stage's row what its bank's pages hold.
int MaxSample(int j) {
  if (j <= 1) return 4;    // 0x0820, 0x0A20: the stage pictures
  if (j <= 3) return 15;   // 0x0C20, 0x0E20: the lead to stage 1
  if (j <= 11) return 11;  // stage 1, bank 1 of two pages
  if (j <= 19) return 15;  // stage 2, bank 2 of three
  if (j <= 27) return 11;  // stage 3, bank 3 of two
  return 8;                // stage 4, bank 4 of one
}

// The free bytes of a tone row: plain ground (bank 0's cell 36, palette 0).
constexpr uint8_t kGroundWord[4] = {0x00, 0x00, 0x02, 0x40};
// The tone's volume and pan, which also make its first word name bank
// 0's plain ground: cell 111 x 16 + 4 reaches bank 0's tiles 145-148 by the
// pages' wrap.
constexpr uint8_t kToneVolume = 111, kTonePan = 65;

void PutLe16(Bytes& b, size_t at, int v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

std::vector<uint16_t> Texels(const Page& p) {
  std::vector<uint16_t> words(size_t(p.w / 4) * size_t(p.h));
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; x += 4) {
      uint16_t w = 0;
      for (int k = 0; k < 4; ++k) w = uint16_t(w | (p.px[size_t(y) * size_t(p.w) + size_t(x + k)] & 15) << (4 * k));
      words[size_t(y) * size_t(p.w / 4) + size_t(x / 4)] = w;
    }
  }
  return words;
}

Bytes Run(const std::vector<Page>& pages) {
  std::vector<timwrite::Image> images;
  for (const Page& p : pages) {
    timwrite::Image im;
    im.mode = 0;
    im.has_clut = false;
    im.rect = {0, 0, int16_t(p.w / 4), int16_t(p.h)};
    im.pixels = Texels(p);
    images.push_back(im);
  }
  return timwrite::EncodeChain(images);
}

// The bytes an SLD stream unpacks to, and where its last group starts with
// how many items it holds.
struct StreamShape {
  size_t unpacked = 0, last_flag = 0;
  int last_items = 8;
};
StreamShape Shape(const Bytes& s) {
  StreamShape shape;
  size_t at = 0;
  while (at < s.size()) {
    const uint8_t flags = s[at];
    shape.last_flag = at++;
    shape.last_items = 0;
    for (int bit = 7; bit >= 0 && at < s.size(); --bit, ++shape.last_items) {
      if (flags & (1 << bit)) {
        ++at, ++shape.unpacked;
      } else {
        shape.unpacked += size_t((s[at] & 15) + 3);
        at += 2;
      }
    }
  }
  return shape;
}

// An array's initialiser, `per_line` values a line; with `inner`, every
// `inner` values in braces of their own (a table of rows).
template <typename T>
void Array(std::string& out, const char* decl, const T* v, size_t n, int per_line = 16, size_t inner = 0) {
  out += decl;
  out += " = {";
  for (size_t i = 0; i < n; ++i) {
    if (inner != 0 && i % inner == 0) out += "\n    {";
    if (i % size_t(per_line) == 0) out += "\n   ";
    char number[16];
    std::snprintf(number, sizeof number, " %d,", int(v[i]));
    out += number;
    if (inner != 0 && i % inner == inner - 1) out += "},";
  }
  out += "\n};\n";
}

// The plane's cell-map patterns: a frame of characters 1-3 round a field
// of 4 with stars (5) or dust (6).
std::vector<uint16_t> Pattern(int w, int h, int field, uint32_t seed) {
  std::vector<uint16_t> cells(size_t(w * h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool edge_x = x == 0 || x == w - 1, edge_y = y == 0 || y == h - 1;
      int code = 4;
      if (edge_x && edge_y) {
        code = 1;
      } else if (edge_y) {
        code = 2;
      } else if (edge_x) {
        code = 3;
      } else if ((x * 7 + y * 13 + int(seed)) % 23 == 0) {
        code = field;
      }
      cells[size_t(y * w + x)] = uint16_t(code * 2);
    }
  }
  return cells;
}

}  // namespace

std::vector<Program> Programs() {
  std::vector<int> order(kPrograms);
  for (int j = 0; j < kPrograms; ++j) order[size_t(j)] = j;
  std::stable_sort(order.begin(), order.end(), [](int a, int b) { return MaxSample(a) < MaxSample(b); });
  std::vector<Program> programs(kPrograms, Program{0, 0});
  std::vector<bool> taken(kPrograms, false);
  for (int j : order) {
    int best = -1;
    for (int k = 0; k < kPrograms; ++k) {
      const int sample = kCodeEffects[k].effect + 1;
      if (taken[size_t(k)] || sample > MaxSample(j)) continue;
      if (best < 0 || sample > kCodeEffects[best].effect + 1) best = k;
    }
    if (best < 0) return {};  // no assignment: the builder reports it
    taken[size_t(best)] = true;
    programs[size_t(j)] = Program{kCodeEffects[best].code, kCodeEffects[best].effect + 1};
  }
  return programs;
}

Bytes SoundFile() {
  const std::vector<uint32_t> map = MapWords();
  Bytes b(kSoundBytes, 0);
  for (size_t i = 0; i < kSoundBytes / 4; ++i) {
    for (int k = 0; k < 4; ++k) b[4 * i + size_t(k)] = uint8_t(map[i] >> (8 * k));
  }
  // The header as the port layer reads it: the tag, the counts, the bank's
  // volume and each program's tone 0 (the bank writer's layout).
  vabwrite::Vab vab;
  vab.volume = 127;
  vab.samples = 15;
  for (const Program& p : Programs()) {
    vabwrite::VabTone tone;
    tone.volume = kToneVolume;
    tone.pan = kTonePan;
    tone.program = uint16_t(p.code);
    tone.sample = uint16_t(p.sample);
    vab.programs.push_back(vabwrite::VabProgram{{tone}});
  }
  const Bytes header = vabwrite::WriteVab(vab);
  std::memcpy(b.data(), header.data(), 4);
  PutLe16(b, 18, header[18] | header[19] << 8);
  PutLe16(b, 22, header[22] | header[23] << 8);
  b[24] = header[24];
  for (int j = 0; j < kPrograms; ++j) {
    const size_t at = 2080 + 512 * size_t(j);
    for (int w = 0; w < 8; ++w) std::memcpy(&b[at + 4 * size_t(w)], kGroundWord, 4);
    b[at + 2] = header[at + 2];  // volume
    b[at + 3] = header[at + 3];  // pan
    std::memcpy(&b[at + 20], &header[at + 20], 4);  // program and sample
  }
  return b;
}

Bytes PackInto(const Bytes& raw, uint32_t length) {
  Bytes s = kauridata::SldPack(raw);
  const StreamShape shape = Shape(s);
  if (!s.empty() && shape.last_items < 8) {
    // The last group's unused items become literal zeros.
    for (int item = shape.last_items; item < 8; ++item) {
      s[shape.last_flag] = uint8_t(s[shape.last_flag] | 0x80 >> item);
      s.push_back(0);
    }
  }
  if (s.size() > length) return {};
  while (s.size() < length) {
    s.push_back(0xFF);
    for (int k = 0; k < 8 && s.size() < length; ++k) s.push_back(0);
  }
  return s;
}

Bytes BankRun(int bank) { return Run(BankPages(bank)); }

Bytes BlockRun(char block) {
  if (block == 'A') return Run(SpritePages());
  if (block == 'B') return Run(CharacterPages());
  return Run({PlanePage()});
}

Bytes CharsFile(std::string& error) {
  Bytes b(kCharsBytes, 0);
  const std::vector<uint32_t> map = MapWords();
  for (size_t i = kCharsAt / 4; i < kMapBytes / 4; ++i) {
    for (int k = 0; k < 4; ++k) b[4 * i - kCharsAt + size_t(k)] = uint8_t(map[i] >> (8 * k));
  }
  struct Entry {
    PackedEntry at;
    Bytes raw;
    std::string name;
  };
  std::vector<Entry> entries;
  for (int k = 0; k < kBanks; ++k) entries.push_back({kBankTable[k], BankRun(k), "bank " + std::to_string(k)});
  entries.push_back({kBlockA, BlockRun('A'), "block A"});
  entries.push_back({kBlockB, BlockRun('B'), "block B"});
  entries.push_back({kBlockC, BlockRun('C'), "block C"});
  for (const Entry& e : entries) {
    const Bytes packed = PackInto(e.raw, e.at.length);
    if (packed.empty()) {
      error = e.name + ": its packed images pass the slot's " + std::to_string(e.at.length) + " bytes";
      return {};
    }
    if (Shape(packed).unpacked > kWorkBytes) {
      error = e.name + ": it unpacks past the work buffer's " + std::to_string(kWorkBytes) + " bytes";
      return {};
    }
    std::memcpy(&b[e.at.offset], packed.data(), packed.size());
  }
  return b;
}

std::string TablesSource() {
  std::string out = "// Made by tools/larch_data: LARCH's constant data.\n";
  const std::vector<uint16_t> sprites = SpriteColours(), row1 = Row1Colours(), background = BackgroundColours();
  const std::vector<uint16_t> chars = CharacterColours(), plane = PlaneColours();
  Array(out, "const uint16_t kLarchSpriteColours[256]", sprites.data(), 256);
  Array(out, "const uint16_t kLarchRow1Colours[16]", row1.data(), 16);
  Array(out, "const uint16_t kLarchBackgroundColours[256]", background.data(), 256);
  Array(out, "const uint16_t kLarchCharColours[3][256]", chars.data(), 768, 16, 256);
  Array(out, "const uint16_t kLarchPlaneColours[6][256]", plane.data(), 1536, 16, 256);
  // Patterns 1-7: {w, h, field, palette}.
  struct Shape {
    int w, h, field, palette;
  };
  constexpr Shape kPatterns[8] = {{0, 0, 0, 0},   {40, 30, 5, 0}, {40, 30, 5, 0}, {56, 48, 6, 1},
                                  {54, 46, 6, 1}, {40, 30, 5, 2}, {40, 30, 6, 2}, {48, 30, 5, 3}};
  for (int n = 1; n < 8; ++n) {
    const std::vector<uint16_t> cells = Pattern(kPatterns[n].w, kPatterns[n].h, kPatterns[n].field, uint32_t(n));
    const std::string decl = "static const uint16_t kPattern" + std::to_string(n) + "[" + std::to_string(cells.size()) + "]";
    Array(out, decl.c_str(), cells.data(), cells.size(), 20);
  }
  out += "const LarchCellPattern kLarchCellPatterns[8] = {\n    {0, 0, 0, 0, nullptr, 0},\n";
  for (int n = 1; n < 8; ++n) {
    out += "    {0, 0, " + std::to_string(kPatterns[n].w) + ", " + std::to_string(kPatterns[n].h) + ", kPattern" +
           std::to_string(n) + ", " + std::to_string(kPatterns[n].palette) + "},\n";
  }
  out += "};\n";
  // The text-row sets: set 1 (mode 0) shows row i at line 8 i squeezed
  // across; set 2 (the ending in mode 1) row i at line 12 i; a line of no
  // row holds -8.
  std::vector<int16_t> rows;
  for (int set = 1; set <= 2; ++set) {
    for (int line = 0; line < 240; ++line) {
      int16_t position = -8, flag = 0;
      if (set == 1) {
        position = int16_t(line / 8 * 8), flag = -1;
      } else if (line % 12 == 0) {
        position = int16_t(line / 12 * 8);
      }
      rows.insert(rows.end(), {0, position, flag});
    }
  }
  rows.insert(rows.end(), {0, -8, 0});
  Array(out, "const int16_t kLarchRowSetRecords[(kLarchRowSets * 240 + 1) * 3]", rows.data(), rows.size(), 18);
  uint8_t codes[7][28], colours[7][28];
  LogoCells(codes, colours);
  Array(out, "const uint8_t kLarchLogoCodes[kLarchLogoLines][kLarchLogoCells]", &codes[0][0], 196, 28, 28);
  Array(out, "const uint8_t kLarchLogoColours[kLarchLogoLines][kLarchLogoCells]", &colours[0][0], 196, 28, 28);
  const std::vector<uint8_t> walls = WallMap(MapWords());
  Array(out, "const uint8_t kLarchWallMap[4096][2]", walls.data(), walls.size(), 32, 2);
  return out;
}

}  // namespace larchdata
