#include "tools/damson_data/kvx_tree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "platform/byte_order.h"
#include "titles/damson/effects/select_works.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/demo_layout.h"
#include "tools/damson_data/banks.h"
#include "tools/damson_data/colours.h"
#include "tools/damson_data/ending_art.h"
#include "tools/damson_data/ending_files.h"
#include "tools/damson_data/font.h"
#include "tools/damson_data/opening_art.h"
#include "tools/damson_data/picture.h"
#include "tools/damson_data/stages.h"
#include "tools/vabwrite/vabwrite.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"
#include "tools/timwrite/timwrite.h"

namespace damson_data {
namespace {

using namespace damson_layout;
using vabwrite::Vab;
using vabwrite::VabProgram;
using vabwrite::VabTone;
using vabwrite::WriteVab;
using pixelart::Picture;

// The grid set's cell codes follow its items and mask words.
constexpr size_t kGridSetCellsAt = 0x7B0;

constexpr const char* kNames[] = {
#include "psx_data_names.inc"
};

void Append16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

void AppendText(std::vector<uint8_t>& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

std::string Upper(std::string s) {
  for (char& c : s) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---- Pictures of 4-bit texels ---------------------------------------------------------

// DAMSON's build draws no 8-bit textures, and the pictures use 15 colours.
template <typename F>
std::vector<uint16_t> Texels4Of(int words_wide, int rows, F f);

}  // namespace

void BigText(Picture& p, const char* text, int x, int y, int scale, uint8_t colour, uint8_t outline) {
  Picture t(p.w, p.h);
  for (int i = 0; text[i] != '\0'; ++i) {
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(text[i], r);
      for (int c = 0; c < 5; ++c) {
        if (bits & (16 >> c)) pixelart::FillRect(t, x + 6 * scale * i + scale * c, y + scale * r, scale, scale, colour);
      }
    }
  }
  pixelart::Outline(t, outline);
  pixelart::Outline(t, outline);
  pixelart::Blit(p, t, 0, 0);
}

int TextWidth(const char* text, int scale) { return int(std::strlen(text)) * 6 * scale - scale; }

namespace {

// Indices of the still pictures: 1-6 a sky from dusk blue to gold, 7-8
// far and near hills, 9 the ground, 10 the letters' outline, 11-13 the three
// versions' colours, 14 white.
enum : uint8_t { kSky = 1, kFarHills = 7, kNearHills = 8, kGround = 9, kOutline = 10, kVersionColour = 11, kWhite = 14 };
constexpr const char* kVersionNames[3] = {"NORMAL", "ASPEN", "DAMSON"};
constexpr int kVersionHues[3] = {120, 220, 0};

std::vector<uint16_t> StillColours() {
  std::vector<uint16_t> c(16, 0);
  const uint16_t sky[6] = {Rgb(3, 4, 12), Rgb(5, 6, 16), Rgb(9, 8, 19), Rgb(17, 10, 17), Rgb(26, 14, 12),
                           Rgb(30, 22, 9)};
  for (int i = 0; i < 6; ++i) c[size_t(kSky + i)] = sky[i];
  c[kFarHills] = Rgb(8, 7, 14);
  c[kNearHills] = Rgb(4, 6, 9);
  c[kGround] = Rgb(3, 7, 4);
  c[kOutline] = Rgb(1, 1, 3);
  for (int v = 0; v < 3; ++v) c[size_t(kVersionColour + v)] = Hue(kVersionHues[v], 30, 0.7f);
  c[kWhite] = Rgb(31, 31, 31);
  return c;
}

void Backdrop(Picture& p) {
  const int band = p.h / 8;
  for (int i = 0; i < 6; ++i) pixelart::FillRect(p, 0, i * band, p.w, band, uint8_t(kSky + i));
  pixelart::FillRect(p, 0, 6 * band, p.w, p.h, kSky + 5);
  const float h = float(p.h), w = float(p.w);
  pixelart::FillPolygon(p, {{0, h * 0.62f}, {w * 0.2f, h * 0.45f}, {w * 0.42f, h * 0.6f}, {w * 0.65f, h * 0.42f},
                            {w, h * 0.58f}, {w, h}, {0, h}},
                        kFarHills);
  pixelart::FillPolygon(p, {{0, h * 0.78f}, {w * 0.3f, h * 0.66f}, {w * 0.55f, h * 0.76f}, {w * 0.8f, h * 0.64f},
                            {w, h * 0.72f}, {w, h}, {0, h}},
                        kNearHills);
  pixelart::FillRect(p, 0, int(h * 0.88f), p.w, p.h, kGround);
}

std::vector<uint8_t> StillTim(const Picture& p, int16_t x, int16_t y, int16_t clut_y) {
  timwrite::Image t;
  t.mode = 0;
  t.has_clut = true;
  t.clut_rect = {0, clut_y, 16, 1};
  t.colours = StillColours();
  t.rect = {x, y, int16_t(p.w / 4), int16_t(p.h)};
  t.pixels = Texels4Of(p.w / 4, p.h, [&](int tx, int ty) {
    const uint8_t i = p.Get(tx, ty);
    return uint8_t(i == pixelart::kClear ? 0 : i);
  });
  return timwrite::Encode(t);
}

// Four 4-bit texels a word; f(texel x, row) gives each.
template <typename F>
std::vector<uint16_t> Texels4Of(int words_wide, int rows, F f) {
  std::vector<uint16_t> words;
  for (int y = 0; y < rows; ++y) {
    for (int wx = 0; wx < words_wide; ++wx) {
      uint16_t w = 0;
      for (int k = 0; k < 4; ++k) w |= uint16_t((f(wx * 4 + k, y) & 15) << (4 * k));
      words.push_back(w);
    }
  }
  return words;
}

// Stage pixels, a strip of 64 words a line: the sky's bands over a tiled
// floor from line 160 on.
uint8_t StageTexel(int x, int y, int stage) {
  if (y < 160) return uint8_t(1 + std::min(3, y / 40));
  const int tile = ((x / 16) + (y / 16) + stage) & 1;
  return uint8_t(5 + tile + ((y / 8) & 1) * 2);
}

// Eight programs of one tone each, playing samples 1-8 from the left to the
// right.
std::vector<uint8_t> SelectBank() {
  Vab v;
  v.samples = 8;
  for (uint16_t p = 0; p < 8; ++p) {
    VabTone t;
    t.program = p;
    t.sample = uint16_t(p + 1);
    t.pan = uint8_t(33 + 9 * p);
    v.programs.push_back({{t}});
  }
  return WriteVab(v);
}

}  // namespace

// A game bank file: block 0 the command records (bank-slot override 0,
// program 0, tone, 0), block 1 a header of three programs alike (the
// combat banks' second slot plays programs 0-2 as 2-4), whose tone t plays
// sample t + 1. `samples[n]` is command n's sample.
std::vector<uint8_t> GameBankFile(const std::vector<uint8_t>& samples) {
  Vab v;
  v.samples = 8;
  for (uint16_t p = 0; p < 3; ++p) {
    VabProgram program;
    for (uint16_t t = 0; t < 8; ++t) {
      VabTone tone;
      tone.program = p;
      tone.sample = uint16_t(t + 1);
      program.tones.push_back(tone);
    }
    v.programs.push_back(program);
  }
  const std::vector<uint8_t> header = WriteVab(v);
  std::vector<uint8_t> file(12, 0);
  pf::PutLe32(&file[0], uint32_t(samples.size() * 4));
  pf::PutLe32(&file[4], uint32_t(header.size()));
  for (uint8_t sample : samples) {
    const uint8_t record[4] = {0, 0, uint8_t(sample - 1), 0};
    file.insert(file.end(), record, record + 4);
  }
  file.insert(file.end(), header.begin(), header.end());
  return file;
}

// The samples of each command: the combat banks' first slot (swing 1, hit
// 2, guard 3, landing 4, voice 5; commands 0-31), their second (hit 1,
// guard 2, voice 3; commands 32-72), the select bank (cursor 1, confirm 2).
std::vector<uint8_t> CombatBank1() {
  std::vector<uint8_t> s(32, 2);
  for (int n = 0; n <= 4; ++n) s[n] = 1;
  for (int n : {5, 14, 15, 19}) s[n] = 5;
  for (int n = 10; n <= 13; ++n) s[n] = 3;
  for (int n = 16; n <= 18; ++n) s[n] = 4;
  return GameBankFile(s);
}
std::vector<uint8_t> CombatBank2() {
  std::vector<uint8_t> s(41, 1);
  for (int n : {32, 33, 64}) s[n - 32] = 3;
  for (int n = 34; n <= 39; ++n) s[n - 32] = 2;
  return GameBankFile(s);
}
std::vector<uint8_t> SelectGameBank() {
  std::vector<uint8_t> s(16, 2);
  for (int n : {0, 1, 2, 3, 4, 15}) s[n] = 1;
  return GameBankFile(s);
}

std::vector<uint8_t> Tagged(const std::string& name) {
  std::vector<uint8_t> b;
  AppendText(b, "KVX placeholder: " + name + "\n");
  return b;
}

std::vector<uint8_t> ProgramImage(const std::string& name, uint32_t bytes) {
  std::vector<uint8_t> b;
  AppendText(b, "KVXPROG " + name + "\n");
  b.resize(std::max<size_t>(bytes, b.size()), 0);
  return b;
}

std::vector<uint8_t> FighterFile(int version, int character) {
  const int i = version * 12 + character;
  std::vector<uint8_t> b(size_t(kBlock3[i]) + 64, 0);
  const std::string head = "KVXCHR " + std::string(kVersionNames[version]) + " " + std::to_string(character) + "\n";
  std::copy(head.begin(), head.end(), b.begin());
  PutFighterBank(b, character);
  // Each block begins with its number, where the file's offsets say.
  for (const auto& [offset, tag] : {std::pair{kBlock1[i], "BLOCK1"}, {kBlock2[i], "BLOCK2"}, {kBlock3[i], "BLOCK3"}}) {
    std::memcpy(b.data() + offset, tag, 6);
  }
  return b;
}

std::vector<uint8_t> FighterPalettes(bool mixed, int hue_shift, bool own_layout) {
  std::vector<uint16_t> colours(size_t(kFighterPaletteColours), 0);
  // Choice k of character c: a character's own hue, its second choice the
  // opposite one; colour 0 of every 16 clear. Only into colours still unset
  // when `keep` (the own layout's, which overlaps the first).
  const auto fill = [&](int c, int k, int first, int count, bool keep) {
    const int hue = c * 30 + hue_shift + k * 180;
    for (int i = 0; i < count; ++i) {
      const int in16 = i % 16;
      uint16_t& at = colours[size_t(first + i)];
      if (keep && at != 0) continue;
      at = in16 == 0 ? 0 : Hue(hue + 8 * (i / 16), 6 + in16 * 25 / 15, 0.75f);
    }
  };
  for (int c = 0; c < kCharacters; ++c) {
    for (int k = 0; k < 2; ++k) {
      const ColourChoice choice = FighterColours(c, k, mixed);
      fill(c, k, FighterBlock(c, mixed) + choice.offset, choice.count, false);
    }
  }
  for (int c = 0; own_layout && c < kCharacters; ++c) {
    for (int k = 0; k < 2; ++k) {
      const ColourChoice choice = OwnFighterColours(c, k);
      fill(c, k, choice.offset, choice.count, true);
    }
  }
  std::vector<uint8_t> b;
  for (uint16_t c : colours) Append16(b, c);
  return b;
}

std::vector<uint8_t> StagePatternFile(int stage) {
  const StagePattern& p = kStagePatterns[stage];
  const int rows = p.bytes / 128;
  std::vector<uint8_t> b;
  for (uint16_t w : Texels4Of(64, rows, [stage](int x, int y) { return StageTexel(x, y % 256, stage); })) {
    Append16(b, w);
  }
  for (int i = 0; i < kStageAttributeBytes; ++i) b.push_back(uint8_t(i * 7 + stage));
  return b;
}

std::vector<uint8_t> StageRomFile(int stage) {
  const StageRom& r = kStageRoms[stage];
  const int rows = (r.count_a + r.count_b) / 128;
  std::vector<uint8_t> b;
  // Clouds over the same sky.
  const auto texel = [stage](int x, int y) {
    y %= 256;
    const bool cloud = ((x + 3 * stage) / 24 + y / 20) % 5 == 0 && y < 120;
    return cloud ? uint8_t(9) : StageTexel(x, y, stage);
  };
  for (uint16_t w : Texels4Of(64, rows, texel)) Append16(b, w);
  return b;
}

// Three 256 x 256 pages of 4-bit texels, raw: the font's.
std::vector<uint8_t> FontPagesFile() {
  std::vector<uint8_t> b;
  for (const int page : kFontPages) {
    for (uint16_t w : pixelart::Texels4(FontPage(page))) Append16(b, w);
  }
  return b;
}

std::vector<uint8_t> CommonPages() {
  std::vector<uint8_t> b = FontPagesFile();
  // The grid set after the pages: 41 empty items, their mask words and one
  // cell (grid bank 0 draws nothing of ours).
  b.resize(b.size() + kGridSetCellsAt, 0);
  b.resize(b.size() + 2, 0);
  return b;
}

std::vector<uint8_t> LetterPages() { return FontPagesFile(); }

std::vector<uint8_t> GalleryPieces() {
  std::vector<uint8_t> b;
  // The blocks are as wide as their places in video memory (words of four
  // texels): a framed band of 68 x 32, then a column of stars of 64 x 256.
  for (uint16_t w : Texels4Of(68, 32, [](int x, int y) {
         return uint8_t(y == 0 || y == 31 || x == 0 || x == 68 * 4 - 1 ? 14 : ((x + y) % 16 == 0 ? 12 : 0));
       })) {
    Append16(b, w);
  }
  // The 64 x 256 block is also the versus result screen's record panels:
  // one 160 x 80 panel a version, its name in big letters (index 1,
  // outlined in 2) on a field (6) inside a border (4); the stars fill the
  // rest.
  Picture column(256, 256);
  static constexpr int kPanelV[3] = {6, 88, 172};
  static constexpr const char* kPanelNames[3] = {"DAMSON", "ASPEN", "NORMAL"};
  for (int k = 0; k < 3; ++k) {
    pixelart::FillRect(column, 5, kPanelV[k], 160, 80, 4);
    pixelart::FillRect(column, 9, kPanelV[k] + 4, 152, 72, 6);
    BigText(column, kPanelNames[k], 5 + (160 - TextWidth(kPanelNames[k], 4)) / 2, kPanelV[k] + 26, 4, 1, 2);
  }
  for (uint16_t w : Texels4Of(64, 256, [&](int x, int y) {
         const uint8_t i = column.Get(x, y);
         if (i != pixelart::kClear) return i;
         return uint8_t(std::abs(x % 32 - 16) + std::abs(y % 32 - 16) < 4 ? 13 : 0);
       })) {
    Append16(b, w);
  }
  // A band of dots under the title, 64 x 16.
  for (uint16_t w : Texels4Of(64, 16, [](int x, int y) { return uint8_t(x % 8 == 3 && y % 8 == 3 ? 14 : 0); })) {
    Append16(b, w);
  }
  return b;
}

// The main menu's item strips: each name in letters twice the font's size,
// outlined, from x 8; the disabled link item in the shade colour.
std::vector<uint8_t> MenuStrip(const char* name, uint8_t letter) {
  Picture p(256, 16);
  BigText(p, name, 8, 1, 2, letter, 2);
  std::vector<uint8_t> b;
  for (uint16_t w : Texels4Of(64, 16, [&](int x, int y) {
         const uint8_t i = p.Get(x, y);
         return uint8_t(i == pixelart::kClear ? 0 : i);
       })) {
    Append16(b, w);
  }
  return b;
}

std::vector<uint8_t> MenuStrips() {
  static constexpr const char* kItems[kMenuItems] = {"START GAME", "OPTIONS", "SOUND", "SCREEN ADJUST"};
  std::vector<uint8_t> b(size_t(kMenuStripsFileBytes), 0);
  const auto put = [&](int32_t at, const std::vector<uint8_t>& strip) { std::copy(strip.begin(), strip.end(), b.begin() + at); };
  for (int k = 0; k < kMenuItems; ++k) put(kMenuStripBytes * k, MenuStrip(kItems[k], 1));
  // The first item again after the last, with and without the link item.
  put(kMenuStripBytes * kMenuItems, MenuStrip(kItems[0], 1));
  put(kMenuStripBytes * (kMenuItems + 1), MenuStrip(kItems[0], 1));
  put(kMenuSoundStrips, MenuStrip("SOUND  STEREO", 1));
  put(kMenuSoundStrips + kMenuStripBytes, MenuStrip("SOUND  MONO", 1));
  put(kMenuLinkOn, MenuStrip("TWO PAD LINK", 1));
  put(kMenuLinkOff, MenuStrip("TWO PAD LINK", 3));
  return b;
}

std::vector<uint8_t> TitlePicture() {
  Picture p(384, 190);
  Backdrop(p);
  const char* kLine = "THREE VERSIONS";
  BigText(p, kLine, (p.w - TextWidth(kLine, 2)) / 2, 12, 2, kWhite, kOutline);
  for (int v = 0; v < 3; ++v) {
    const char* name = kVersionNames[2 - v];
    BigText(p, name, (p.w - TextWidth(name, 4)) / 2, 42 + 44 * v, 4, uint8_t(kVersionColour + 2 - v), kOutline);
  }
  return StillTim(p, 384, 256, 491);
}

std::vector<uint8_t> VersionPicture(int version) {
  Picture p(384, 256);
  Backdrop(p);
  const char* name = kVersionNames[version];
  BigText(p, name, (p.w - TextWidth(name, 6)) / 2, 70, 6, uint8_t(kVersionColour + version), kOutline);
  BigText(p, "VERSION", (p.w - TextWidth("VERSION", 2)) / 2, 140, 2, kWhite, kOutline);
  static constexpr int16_t kX[3] = {384, 576, 768};
  return StillTim(p, kX[version], 0, 490);
}

// The extras pictures (640 x 480): one scene for each page and entry, the
// same for every picture of the entry but for the small caption of its
// number. Entries: 0 a fighter, 2 the version's emblem (on page 2 a
// sketch), 5 a stage, 7 the secret art.
std::vector<uint8_t> ExtrasPicture(int page, int entry, int index) {
  Picture p(640, 480);
  Backdrop(p);
  const uint8_t colour = uint8_t(kVersionColour + page);
  const char* kScenes[4] = {"FIGHTER", page == 2 ? "SKETCH" : "EMBLEM", "STAGE", "SECRET ART"};
  const int scene = entry == 0 ? 0 : entry == 2 ? 1 : entry == 5 ? 2 : 3;
  const float cx = 320.0f;
  switch (scene) {
    case 0:  // a fighter on guard, the version's colour on its belt
      pixelart::FillEllipse(p, cx, 150.0f, 26.0f, 30.0f, kOutline);
      pixelart::FillPolygon(p, {{cx - 50, 190}, {cx + 50, 190}, {cx + 36, 320}, {cx - 36, 320}}, kOutline);
      pixelart::FillPolygon(p, {{cx - 50, 195}, {cx - 110, 250}, {cx - 96, 264}, {cx - 40, 220}}, kOutline);
      pixelart::FillPolygon(p, {{cx + 50, 195}, {cx + 120, 170}, {cx + 124, 188}, {cx + 44, 226}}, kOutline);
      pixelart::FillPolygon(p, {{cx - 36, 320}, {cx - 80, 420}, {cx - 58, 424}, {cx - 6, 330}}, kOutline);
      pixelart::FillPolygon(p, {{cx + 36, 320}, {cx + 84, 420}, {cx + 62, 424}, {cx + 6, 330}}, kOutline);
      pixelart::FillRect(p, int(cx) - 40, 300, 80, 14, colour);
      break;
    case 1:
      if (page == 2) {  // a sketch: pencil lines on paper
        pixelart::FillRect(p, 120, 90, 400, 300, kWhite);
        for (int y = 110; y < 390; y += 20) pixelart::Line(p, 120, y, 519, y, kSky + 1);
        pixelart::FillEllipse(p, cx, 190.0f, 40.0f, 46.0f, kOutline);
        pixelart::FillEllipse(p, cx, 190.0f, 36.0f, 42.0f, kWhite);
        pixelart::Line(p, int(cx), 236, int(cx), 340, kOutline);
        pixelart::Line(p, int(cx) - 70, 260, int(cx) + 70, 280, kOutline);
        pixelart::Line(p, int(cx), 340, int(cx) - 50, 380, kOutline);
        pixelart::Line(p, int(cx), 340, int(cx) + 50, 380, kOutline);
      } else {  // the version's emblem: a shield with its initial
        pixelart::FillPolygon(p, {{cx - 120, 110}, {cx + 120, 110}, {cx + 100, 300}, {cx, 380}, {cx - 100, 300}}, kOutline);
        pixelart::FillPolygon(p, {{cx - 108, 120}, {cx + 108, 120}, {cx + 90, 294}, {cx, 366}, {cx - 90, 294}}, colour);
        const char initial[2] = {kVersionNames[page][0], 0};
        BigText(p, initial, int(cx) - TextWidth(initial, 16) / 2, 150, 16, kWhite, kOutline);
      }
      break;
    case 2:  // a stage: a floor of stones between two pillars
      pixelart::FillPolygon(p, {{60, 420}, {580, 420}, {640, 480}, {0, 480}}, kOutline);
      for (int x = 0; x < 640; x += 64) pixelart::Line(p, x, 420, x - 20, 479, kGround);
      for (const int x : {110, 490}) {
        pixelart::FillRect(p, x, 140, 40, 280, kOutline);
        pixelart::FillRect(p, x + 6, 146, 28, 274, colour);
        pixelart::FillRect(p, x - 10, 130, 60, 16, kOutline);
      }
      break;
    default:  // the secret art: a great star
      pixelart::FillPolygon(p, {{cx, 100}, {cx + 40, 210}, {cx + 150, 220}, {cx + 62, 290}, {cx + 96, 400},
                                {cx, 336}, {cx - 96, 400}, {cx - 62, 290}, {cx - 150, 220}, {cx - 40, 210}},
                            colour);
      break;
  }
  const std::string heading = std::string(kVersionNames[page]) + " " + kScenes[scene];
  BigText(p, heading.c_str(), (p.w - TextWidth(heading.c_str(), 4)) / 2, 28, 4, kWhite, kOutline);
  const std::string caption = "NO. " + std::to_string(index + 1);
  BigText(p, caption.c_str(), p.w - 16 - TextWidth(caption.c_str(), 2), p.h - 30, 2, kWhite, kOutline);
  return StillTim(p, 640, 0, 490);
}

// ---- The select screens' and the title's data ------------------------------------------------

namespace {

// A picture's texels (the clear index 15 transparent) into its bytes.
void AppendPicture(std::vector<uint8_t>& b, const Picture& p) {
  for (uint16_t w : Texels4Of(p.w / 4, p.h, [&](int x, int y) {
         const uint8_t i = p.Get(x, y);
         return uint8_t(i == pixelart::kClear ? 0 : i);
       })) {
    Append16(b, w);
  }
}

void AppendColours(std::vector<uint8_t>& b, const uint16_t* colours, int n) {
  for (int i = 0; i < n; ++i) Append16(b, colours[i]);
}

// The select backdrop's palette 0: the map's colours (below) and 14 the
// heading band; palettes 1 and 2 the two sides' cursor frames (1 bright,
// 2 dark, 3 white).
enum : uint8_t { kMapOutline = 12, kMapBand = 14 };
std::vector<uint16_t> MapColours();
std::vector<uint16_t> BackdropColours() {
  std::vector<uint16_t> c = MapColours();
  c[kMapBand] = Rgb(14, 9, 2);
  for (int side = 0; side < 2; ++side) {
    const int hue = side == 0 ? 210 : 0;
    uint16_t* f = c.data() + 16 * (1 + side);
    f[1] = Hue(hue, 30, 0.75f), f[2] = Hue(hue, 14, 0.8f), f[3] = Rgb(31, 31, 31);
  }
  return c;
}

Picture SelectMap();

// The backdrop of the select and the map screens: the world map under a
// heading band (the map's colours, palette 0 of the backdrop's bank).
Picture SelectBackdrop() {
  Picture p(kSelectBackdropW, kSelectBackdropH, 1);
  pixelart::Blit(p, SelectMap(), 0, kSelectMapTop);
  pixelart::FillRect(p, 0, kSelectMapTop + kSelectMapH, p.w, p.h - kSelectMapTop - kSelectMapH, 1);
  pixelart::FillRect(p, 0, 16, p.w, 26, kMapOutline);
  pixelart::FillRect(p, 0, 18, p.w, 22, kMapBand);
  return p;
}

// A side's cursor frame: a ring with notched corners around a face's panel.
Picture CursorFrame() {
  Picture p(kFrameSize, kFrameSize);
  pixelart::FillRect(p, 0, 0, kFrameSize, kFrameSize, 2);
  pixelart::FillRect(p, 1, 1, kFrameSize - 2, kFrameSize - 2, 1);
  pixelart::FillRect(p, 4, 4, kFrameSize - 8, kFrameSize - 8, 2);
  pixelart::FillRect(p, 5, 5, kFrameSize - 10, kFrameSize - 10, pixelart::kClear);
  for (const int x : {0, kFrameSize - 10}) {
    for (const int y : {0, kFrameSize - 10}) pixelart::FillRect(p, x + 3, y + 3, 4, 4, 3);
  }
  return p;
}

// A face's palette: 1 outline, 2-3 skin, 4-5 hair, 6 eye white, 7 pupil,
// 8-9 clothes, 10-11 background, 12 mouth, 13 headband.
std::vector<uint16_t> FaceColours(int c) {
  static constexpr int kHairHue[kCharacters] = {25, 0, 280, 30, 320, 40, 50, 200, 0, 350, 220, 100};
  static constexpr int kClothesHue[kCharacters] = {0, 210, 160, 30, 300, 60, 190, 120, 270, 340, 20, 240};
  static constexpr uint16_t kSkin[3][2] = {{Rgb(30, 24, 18), Rgb(24, 17, 12)},
                                           {Rgb(26, 19, 13), Rgb(19, 13, 8)},
                                           {Rgb(18, 12, 8), Rgb(13, 8, 5)}};
  std::vector<uint16_t> p(16, 0);
  p[1] = Rgb(2, 2, 3);
  p[2] = kSkin[c % 3][0], p[3] = kSkin[c % 3][1];
  const bool grey = c == 8;  // the old master's hair
  p[4] = grey ? Rgb(25, 25, 26) : Hue(kHairHue[c], 18, 0.8f);
  p[5] = grey ? Rgb(16, 16, 18) : Hue(kHairHue[c], 10, 0.8f);
  p[6] = Rgb(31, 31, 31), p[7] = Rgb(3, 3, 6);
  p[8] = Hue(kClothesHue[c], 26, 0.7f), p[9] = Hue(kClothesHue[c], 15, 0.75f);
  p[10] = Hue(kClothesHue[c] + 180, 9, 0.5f), p[11] = Hue(kClothesHue[c] + 180, 6, 0.5f);
  p[12] = Rgb(20, 6, 6), p[13] = Hue(kClothesHue[c] + 150, 28, 0.8f);
  return p;
}

// A character's face on its panel: shoulders in its clothes, a head, its
// hair in one of four styles, a headband on every third.
Picture Face(int c) {
  Picture bg(kFaceSize, kFaceSize, 10);
  for (int y = kFaceSize / 2; y < kFaceSize; ++y) pixelart::FillRect(bg, 0, y, kFaceSize, 1, (y / 2) % 2 ? 11 : 10);
  Picture f(kFaceSize, kFaceSize);
  pixelart::FillEllipse(f, 24.0f, 50.0f, 22.0f, 13.0f, 8);
  pixelart::FillPolygon(f, {{14, 40}, {24, 48}, {34, 40}, {34, 48}, {14, 48}}, 9);
  pixelart::FillRect(f, 20, 32, 8, 8, 3);
  const int style = c % 4;
  if (style == 1) pixelart::FillEllipse(f, 24.0f, 26.0f, 15.0f, 17.0f, 5);  // long hair behind
  pixelart::FillEllipse(f, 24.0f, 22.0f, 11.0f, 13.0f, 2);
  pixelart::FillEllipse(f, 30.0f, 24.0f, 5.0f, 9.0f, 3);
  pixelart::FillEllipse(f, 24.0f, 21.0f, 9.0f, 11.0f, 2);
  switch (style) {
    case 0:  // short and spiky
      pixelart::FillEllipse(f, 24.0f, 12.0f, 12.0f, 6.0f, 4);
      for (int i = 0; i < 5; ++i) pixelart::FillPolygon(f, {{12.0f + 5 * i, 12}, {15.0f + 5 * i, 2}, {18.0f + 5 * i, 12}}, 4);
      break;
    case 1:  // long
      pixelart::FillEllipse(f, 24.0f, 12.0f, 13.0f, 7.0f, 4);
      pixelart::FillRect(f, 11, 12, 4, 20, 4);
      pixelart::FillRect(f, 33, 12, 4, 20, 5);
      break;
    case 2:  // tied back
      pixelart::FillEllipse(f, 24.0f, 11.0f, 11.0f, 6.0f, 4);
      pixelart::FillEllipse(f, 38.0f, 10.0f, 5.0f, 4.0f, 5);
      break;
    default:  // shaven, with a beard
      pixelart::FillEllipse(f, 24.0f, 33.0f, 8.0f, 5.0f, 4);
      pixelart::FillRect(f, 16, 26, 16, 5, 2);
      break;
  }
  if (c % 3 == 0) pixelart::FillRect(f, 13, 14, 22, 3, 13);
  pixelart::FillRect(f, 17, 21, 5, 3, 6);
  pixelart::FillRect(f, 26, 21, 5, 3, 6);
  pixelart::FillRect(f, 19, 21, 2, 3, 7);
  pixelart::FillRect(f, 28, 21, 2, 3, 7);
  pixelart::FillRect(f, 17, 19, 5, 1, 7);
  pixelart::FillRect(f, 26, 19, 5, 1, 7);
  pixelart::FillRect(f, 21, 29, 6, 1, 12);
  pixelart::Outline(f, 1);
  pixelart::Blit(bg, f, 0, 0);
  return bg;
}

// The map's palette 0: 1-3 the sea, 4-5 the land, 6 the shore, 7-8 the
// mountains, 9 the roads, 10-11 the towns' walls and roofs, 12 outlines,
// 13 the woods.
std::vector<uint16_t> MapColours() {
  std::vector<uint16_t> c(size_t(kSelectMapColours), 0);
  const uint16_t p0[14] = {0,             Rgb(2, 5, 14),  Rgb(3, 8, 19),  Rgb(8, 14, 24), Rgb(9, 18, 7),
                           Rgb(6, 13, 5), Rgb(26, 23, 14), Rgb(16, 11, 7), Rgb(28, 28, 30), Rgb(27, 21, 12),
                           Rgb(29, 28, 24), Rgb(25, 6, 5), Rgb(2, 2, 3), Rgb(3, 9, 3)};
  std::copy(std::begin(p0), std::end(p0), c.begin());
  return c;
}

// The map: a land of twelve towns across the screen's upper half, each at
// its stage's place of the world map (where the plane flies between them),
// joined by roads, with mountains and woods; the sea below it.
Picture SelectMap() {
  Picture p(kSelectMapW, kSelectMapH, 1);
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      const uint32_t h = pixelart::Hash(uint32_t(x / 6), uint32_t(y / 4));
      if (h % 23 == 0) p.px[size_t(y) * size_t(p.w) + size_t(x)] = 3;
      else if ((x / 16 + y / 16) % 2 == 0) p.px[size_t(y) * size_t(p.w) + size_t(x)] = 2;
    }
  }
  // A town's place in the picture.
  const auto town = [](int t) {
    return std::pair<float, float>{float(kWorldMap[t].x), float(256 - kWorldMap[t].y - kSelectMapTop)};
  };
  const auto land = [&](uint8_t c, float grow) {
    pixelart::FillPolygon(p, {{40 - grow, 40 - grow}, {120, 22 - grow}, {220, 30 - grow}, {330 + grow, 20 - grow},
                              {350 + grow, 70}, {330 + grow, 118 + grow}, {240, 108 + grow}, {150, 120 + grow},
                              {60, 112 + grow}, {34 - grow, 76}},
                          c);
  };
  land(6, 3.0f);
  land(4, 0.0f);
  for (int i = 0; i < 40; ++i) {
    const uint32_t h = pixelart::Hash(uint32_t(i), 7);
    const float x = 60.0f + float(h % 260), y = 34.0f + float((h >> 9) % 70);
    pixelart::FillEllipse(p, x, y, 5.0f, 3.0f, (h >> 20) % 3 == 0 ? 13 : 5);
  }
  // The roads: each stage's town to the next one's.
  for (int t = 0; t + 1 < kWorldLocations; ++t) {
    const auto [x0, y0] = town(t);
    const auto [x1, y1] = town(t + 1);
    pixelart::Stroke(p, x0, y0, x1, y1, 2.0f, 9);
  }
  for (const auto& [x, y] : {std::pair<float, float>{110, 70}, {230, 84}, {320, 60}, {215, 40}}) {
    pixelart::FillPolygon(p, {{x - 12, y + 9}, {x, y - 10}, {x + 12, y + 9}}, 7);
    pixelart::FillPolygon(p, {{x - 4, y - 3}, {x, y - 10}, {x + 4, y - 3}}, 8);
  }
  Picture towns(p.w, p.h);
  for (int t = 0; t < kWorldLocations; ++t) {
    const auto [x, y] = town(t);
    pixelart::FillRect(towns, int(x) - 4, int(y) - 2, 8, 6, 10);
    pixelart::FillPolygon(towns, {{x - 5, y - 2}, {x, y - 7}, {x + 5, y - 2}}, 11);
    pixelart::FillRect(towns, int(x) - 1, int(y) + 1, 2, 3, 12);
  }
  pixelart::Outline(towns, 12);
  pixelart::Blit(p, towns, 0, 0);
  return p;
}

// The title's layers: 7-8 clouds, 9-10 the moon, 11 stars (layer 0's
// palette); 1-2 far and near hills, 3 the temple, 4 its lit windows, 5 the
// ground (layer 2's).
std::vector<uint16_t> TitleLayerColours() {
  std::vector<uint16_t> c(32, 0);
  const uint16_t sky[12] = {0,               Rgb(1, 1, 6),    Rgb(2, 2, 9),    Rgb(4, 3, 12), Rgb(7, 4, 14),
                            Rgb(12, 6, 15),  Rgb(18, 9, 14),  Rgb(9, 8, 17),   Rgb(14, 12, 21), Rgb(30, 29, 22),
                            Rgb(24, 23, 17), Rgb(31, 31, 28)};
  const uint16_t ground[6] = {0, Rgb(9, 5, 15), Rgb(5, 3, 9), Rgb(2, 1, 3), Rgb(30, 22, 8), Rgb(2, 3, 3)};
  std::copy(std::begin(sky), std::end(sky), c.begin());
  std::copy(std::begin(ground), std::end(ground), c.begin() + 16);
  return c;
}

// The night sky: stars, the moon and clouds on the black of the screen
// (the layer moves sideways past its end).
Picture TitleSky() {
  Picture p(kTitleLayerW, kTitleLayerH);
  for (int i = 0; i < 70; ++i) {
    const uint32_t h = pixelart::Hash(uint32_t(i), 3);
    pixelart::FillRect(p, int(h % uint32_t(p.w)), int((h >> 10) % 150), 1 + int((h >> 20) % 2), 1, 11);
  }
  pixelart::FillEllipse(p, 300.0f, 56.0f, 26.0f, 26.0f, 10);
  pixelart::FillEllipse(p, 296.0f, 52.0f, 24.0f, 24.0f, 9);
  for (int i = 0; i < 5; ++i) {
    const float x = 40.0f + 78.0f * float(i), y = 90.0f + float(i % 3) * 24.0f;
    pixelart::FillEllipse(p, x, y, 34.0f, 7.0f, 7);
    pixelart::FillEllipse(p, x + 12.0f, y - 5.0f, 18.0f, 6.0f, 8);
  }
  return p;
}

Picture TitleGround() {
  Picture p(kTitleLayerW, kTitleLayerH);
  const float w = float(p.w);
  pixelart::FillPolygon(p, {{0, 170}, {60, 130}, {120, 160}, {200, 120}, {270, 150}, {330, 126}, {w, 158}, {w, 256}, {0, 256}}, 1);
  pixelart::FillPolygon(p, {{0, 200}, {90, 178}, {170, 196}, {250, 174}, {w, 192}, {w, 256}, {0, 256}}, 2);
  // A temple of three roofs on the near hill.
  const float cx = 96.0f;
  for (int i = 0; i < 3; ++i) {
    const float y = 120.0f + 22.0f * float(i), half = 18.0f + 8.0f * float(i);
    pixelart::FillPolygon(p, {{cx - half, y + 8}, {cx, y - 8}, {cx + half, y + 8}}, 3);
    pixelart::FillRect(p, int(cx - half * 0.6f), int(y + 8), int(half * 1.2f), 14, 3);
    pixelart::FillRect(p, int(cx) - 3, int(y + 12), 6, 5, 4);
  }
  pixelart::FillRect(p, 0, 220, p.w, 36, 5);
  return p;
}

// The title's screen colours: banks 6 and 7 the text layer's palettes (the
// letter, its outline, shade and highlight; palette 2 gold, 3 blue and 13
// rose), the rest clear.
std::vector<uint16_t> TitleScreenColours() {
  std::vector<uint16_t> c(size_t(kTitleColourBytes / 2), 0);
  // The layers' colours in banks 2 and 4 already (DAMSON's title copies
  // them there again; ASPEN's takes them as they are), and the 16 colours
  // ASPEN's title fills colours 32-47 from: a ramp of lilac.
  const std::vector<uint16_t> layers = TitleLayerColours();
  std::copy(layers.begin(), layers.begin() + 16, c.begin() + 512);
  std::copy(layers.begin() + 16, layers.end(), c.begin() + 1024);
  for (int i = 1; i < 16; ++i) c[size_t(128 + i)] = Rgb(8 + i * 23 / 15, 6 + i * 20 / 15, 12 + i * 19 / 15);
  TextPalettes(c.data() + 256 * 6);
  return c;
}

}  // namespace

// A screen file's block as its bytes from kStageDataAt on.
void AppendBlock(std::vector<uint8_t>& b, const StageBlock& block) {
  b.resize(size_t(kStageDataAt), 0);
  const std::vector<uint8_t> bytes = block.Bytes();
  b.insert(b.end(), bytes.begin(), bytes.end());
}

// A picture's bytes at `at` of a file.
std::vector<uint8_t> PictureBytesOf(const Picture& p) {
  std::vector<uint8_t> b;
  AppendPicture(b, p);
  return b;
}

constexpr uint32_t Body(int32_t file_offset) { return uint32_t(file_offset - kStageDataAt - kStageHeaderBytes); }

std::vector<uint8_t> SelectData() {
  std::vector<uint8_t> b;
  const std::vector<uint16_t> backdrop = BackdropColours(), map = MapColours();
  AppendColours(b, backdrop.data(), kSelectBackdropColours);
  AppendColours(b, map.data(), kSelectMapColours);
  for (int c = 0; c < kCharacters; ++c) AppendColours(b, FaceColours(c).data(), 16);
  StageBlock block;
  block.Write(Body(kSelectMap), PictureBytesOf(SelectMap()));
  for (int c = 0; c < kCharacters; ++c) block.Write(Body(kSelectFaces + c * kFaceBytes), PictureBytesOf(Face(c)));
  // The backdrop on layer 2's first twelve columns.
  Picture layer(768, 256);
  pixelart::Blit(layer, SelectBackdrop(), 0, 0);
  const TileSet tiles = CutTiles(layer, 32, 24, 8, false, 0);
  if (int(tiles.tiles.size()) > kSelectTilePageCount * 64) throw std::runtime_error("the select backdrop has too many tiles");
  block.Extend(Body(kSelectLayerMap));
  PutTileLayerInPlace(block, 2, tiles, kSelectTileDepth, Body(kSelectTilePages));
  block.EmptyLayer(0);
  AppendBlock(b, block);
  if (int(b.size()) != kSelectQuoteColours) throw std::runtime_error("the select data's colours are out of place");
  // The win-quote screen's: the letters' palettes readable on black, the
  // rest clear (its portraits and frames take their own palettes).
  std::vector<uint16_t> quote(size_t(kSelectQuoteColourCount), 0);
  TextPalettes(quote.data());
  AppendColours(b, quote.data(), kSelectQuoteColourCount);
  return b;
}

std::vector<uint8_t> KanjiData() {
  std::vector<uint8_t> b;
  AppendPicture(b, CursorFrame());
  AppendPicture(b, CursorFrame());
  return b;
}

std::vector<uint8_t> RankingData() {
  std::vector<uint8_t> b;
  const std::vector<uint16_t> screen = TitleScreenColours();
  AppendColours(b, screen.data(), int(screen.size()));
  return b;
}

std::vector<uint8_t> TitleData() {
  std::vector<uint8_t> b;
  const std::vector<uint16_t> screen = TitleScreenColours(), layers = TitleLayerColours();
  AppendColours(b, screen.data(), int(screen.size()));
  StageBlock block;
  // The title's first table: ASPEN's copy ends at byte 1407, DAMSON's at
  // the block's end; each part says whose it is.
  const std::string blocks = "KVX title table (ASPEN's and DAMSON's)\n";
  const std::string rest = "KVX title table (DAMSON's alone)\n";
  block.Write(Body(kTitleBlockA), std::vector<uint8_t>(blocks.begin(), blocks.end()));
  block.Write(Body(kTitleBlockA + 1407), std::vector<uint8_t>(rest.begin(), rest.end()));
  std::vector<uint8_t> colours;
  AppendColours(colours, layers.data(), 32);
  block.Write(Body(kTitleLayerColours), colours);
  // Layer 0: the sky on the lower screen's 24 columns; layer 2: its first
  // twelve columns the lower screen (clear), the next twelve the upper one
  // (the ground), laid out a screen above.
  Picture sky(768, 256), ground(768, 256);
  pixelart::Blit(sky, TitleSky(), 0, 0);
  pixelart::Blit(ground, TitleGround(), 384, 0);
  const TileSet tiles16 = CutTiles(sky, 16, 48, 16, false, 0), tiles32 = CutTiles(ground, 32, 24, 8, false, 0);
  if (int(tiles16.tiles.size()) > kTitlePages16 * 256 || int(tiles32.tiles.size()) > kTitlePages32 * 64) {
    throw std::runtime_error("the title's layers have too many tiles");
  }
  block.Extend(Body(kTitleLayerMaps));
  PutTileLayerInPlace(block, 0, tiles16, kTitleDepth16, Body(kTitleTilePages));
  PutTileLayerInPlace(block, 2, tiles32, kTitleDepth32, Body(kTitleTilePages + kTitlePages16 * kTilePageBytes));
  AppendBlock(b, block);
  return b;
}

// ASPEN's ending, cast-roll and ending-stage files (D_END*, D_E??OBJ.DAT,
// D_ESTG*, D_ESRCOL.PSC, DURAOBJ.*) hold what DAMSON's of the same names
// after the first letter do; any other name is itself.
std::string EndingTwin(const std::string& base) {
  for (const char* head : {"D_END", "D_E0", "D_ESTG", "D_ESRCOL", "DURAOBJ"}) {
    if (base.rfind(head, 0) != 0) continue;
    std::string twin = base;
    twin[0] = 'T';
    return twin;
  }
  return base;
}

std::vector<TreeFile> KvxTree() {
  std::vector<TreeFile> files;
  for (const char* entry : kNames) {
    std::string path = entry;
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::string base = EndingTwin(Upper(BaseName(path)));
    std::vector<uint8_t> bytes;
    const auto ends = [&](const char* tail) {
      const size_t n = std::strlen(tail);
      return base.size() >= n && base.compare(base.size() - n, n, tail) == 0;
    };
    const auto starts = [&](const char* head) { return base.rfind(head, 0) == 0; };
    if (base == "BGM.DAT" || base == "SE.DAT") continue;  // the sound step's
    static constexpr const char* kPrograms[] = {"GAMET.BIN",   "GAMED.BIN",   "GAMES.BIN",   "DEMOT.BIN",
                                                "DEMOD.BIN",   "DEMOS.BIN",   "BACKUPT.BIN", "BACKUPD.BIN",
                                                "BACKUPS.BIN", "GAME2T.BIN",  "GAME2D.BIN",  "GAME2S.BIN"};
    int stage = -1;
    for (int s = 0; s < kStages; ++s) {
      if (base == std::string(kStagePatternNames[s]) + "T.PAT") stage = s;
    }
    int rom = -1;
    for (int s = 0; s < kStages; ++s) {
      const StageRom& r = kStageRoms[s];
      if (r.count_a + r.count_b != 0 && base == std::string(kStageRomNames[s]) + "T.ROM") rom = s;
    }
    if (std::find(std::begin(kPrograms), std::end(kPrograms), base) != std::end(kPrograms)) {
      bytes = ProgramImage(base, 8192);
    } else if (base == "PLXXC.COL") {
      bytes = FighterPalettes(true, 0);
    } else if (base == "PLXXT.COL" || base == "PLXXD.COL" || base == "PLXXS.COL") {
      bytes = FighterPalettes(false, base == "PLXXT.COL" ? 0 : base == "PLXXD.COL" ? 10 : 20, base == "PLXXD.COL");
    } else if (base.size() == 8 && ends(".CHR") && (starts("HX0") || starts("JX0") || starts("NX0"))) {
      const int version = starts("NX") ? 0 : starts("JX") ? 1 : 2;
      const int character = std::stoi(base.substr(3, 1), nullptr, 16);
      bytes = FighterFile(version, character);
    } else if (base == "HXFI.CHR") {
      bytes = ProgramImage(base, uint32_t(kExtraBlock2) + 256);
    } else if (base == "K_SHADOW.ROM") {
      bytes = ProgramImage(base, 64 * 48 * 2);
    } else if (stage >= 0) {
      bytes = StagePatternFile(stage);
    } else if (rom >= 0) {
      bytes = StageRomFile(rom);
    } else if (starts("SCRST") && ends("T.DAT")) {
      const std::string id = base.substr(5, 2);
      const int s = id[0] == 'B' ? 12 + (id[1] - '0') : std::stoi(id, nullptr, 16);
      bytes = StageScreenFile(s);
    } else if (starts("STG") && ends("T.BIN")) {
      int program = -1;
      for (int s = 0; s < kStages; ++s) {
        if (base == std::string(kStageProgramNames[s]) + "T.BIN") program = s;
      }
      bytes = program >= 0 ? StageProgramFile(program, base) : ProgramImage(base, 4096);
    } else if (base == "T_KYOTUU.PSR") {
      bytes = CommonPages();
    } else if (base == "T_KYOTU.PAT") {
      bytes = CommonPatternFile();
    } else if (base == "TURAOBJ.PAT") {
      bytes = CastPatternFile();
    } else if (base == "NEWMOJIU.PSR") {
      bytes = LetterPages();
    } else if (base == "USAFONTP.PSR") {
      bytes = MenuFontFile();
    } else if (base == "MIRTOBJ2.PSR") {
      bytes = GalleryPieces();
    } else if (base == "MIRT.BIN") {
      bytes = MenuStrips();
    } else if (base == "GRENVAL2.TIM") {
      bytes = TitlePicture();
    } else if (base == "MIRTSABE.TIM" || base == "MIRTDABE.TIM" || base == "MIRTTABE.TIM") {
      bytes = VersionPicture(base == "MIRTSABE.TIM" ? 0 : base == "MIRTDABE.TIM" ? 1 : 2);
    } else if (starts("UI_") && ends(".TIM") && base.size() == 11) {
      const int code = std::stoi(base.substr(3, 4), nullptr, 16);
      bytes = ExtrasPicture(code >> 12, (code >> 8) & 15, code & 255);
    } else if (base == "LOADT.TIM") {
      bytes = PictureTim();
    } else if (base == "OPENOBJ.ROM") {
      bytes = OpeningObjectFile();
    } else if (base == "OPSCR1.DAT") {
      bytes = OpeningScrollFile();
    } else if (base == "OPENSCR.PSC") {
      bytes = OpeningScreenFile();
    } else if (base == "OP00.PSR" || base == "OP03.PSR") {
      const int file = base == "OP00.PSR" ? 0 : 1;
      bytes = OpeningStillsFile(kOpeningStillsFirst[file], kOpeningStillsIn[file]);
    } else if (starts("T_ESTG") && ends(".DAT")) {
      // The closing fight's ending stages: the stages' screens of ours.
      bytes = StageScreenFile(base[6] - '0');
    } else if (base == "T_END11.PSC" || base == "T_END12.PSC" || base == "T_END13.PSC") {
      // The endings' palette sets: four 1 KB quarters, a stage screen's
      // colours of ours (its text and effect palettes where the game keeps
      // them).
      const std::vector<uint8_t> screen = StageScreenFile(base == "T_END12.PSC" ? 1 : 9);
      bytes.assign(screen.begin(), screen.begin() + 4096);
      // Characters 0-3's set: character 0's wave in palette 2 of the layers'
      // banks.
      if (base == "T_END12.PSC") {
        const std::vector<uint16_t> wave = EndingWaveColours();
        for (const size_t bank : {0, 2, 4}) {
          for (size_t i = 0; i < wave.size(); ++i) pf::PutLe16(&bytes[2 * (256 * bank + 32 + i)], wave[i]);
        }
      }
    } else if (base == "T_ESRCOL.PSC") {
      // Each page's 1024 colours from entry 520 of its stage's screen.
      for (const int page_stage : {6, 8, 7, 5}) {
        const std::vector<uint8_t> screen = StageScreenFile(page_stage);
        bytes.insert(bytes.end(), screen.begin() + 2 * 520, screen.begin() + 2 * (520 + 1024));
      }
    } else if (starts("T_END") && ends("0.DAT") && base.size() == 11 && base[5] >= '0' && base[5] <= '7') {
      // A character's ending file: its scenes' pictures and blocks.
      bytes = EndingFile(base[5] - '0');
    } else if (base == "T_END08.DAT" || base == "T_END09.DAT" || base == "T_END0A.DAT" || base == "T_END0B.DAT") {
      bytes = FinalScreenFile();
    } else if (base == "HXEN.PAC") {
      bytes = EndingBackdropFile();
    } else if (base == "MOJIROWAN.PSR") {
      bytes = StaffRollFile();
    } else if (base == "T_SEL.DAT") {
      bytes = SelectData();
    } else if (base == "K_KANJI.PAT") {
      bytes = KanjiData();
    } else if (base == "T_TITLEU.ROM") {
      bytes = TitleData();
    } else if (base == "T_RANK.DAT") {
      bytes = RankingData();
    } else if (base == "O_COM_1.S00" || base == "A_COM_1.S00") {
      bytes = CombatBank1();
    } else if (base == "O_COM_2.S00" || base == "A_COM_2.S00") {
      bytes = CombatBank2();
    } else if (base == "O_SEL.S00" || base == "A_SEL.S00") {
      bytes = SelectGameBank();
    } else if (base == "A_SEL.VB") {
      bytes = SelectBank();
    } else {
      bytes = Tagged(base);
    }
    files.push_back(TreeFile{path, std::move(bytes)});
  }
  return files;
}

Picture VsPortrait(int c) {
  const Picture face = Face(c);
  Picture p(kVsPortraitSize, kVsPortraitSize);
  for (int y = 0; y < kVsPortraitSize; ++y) {
    for (int x = 0; x < kVsPortraitSize; ++x) p.Set(x, y, face.Get(x * kFaceSize / kVsPortraitSize, y * kFaceSize / kVsPortraitSize));
  }
  return p;
}

}  // namespace damson_data
