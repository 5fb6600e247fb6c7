// The program image: the header longs, the palette blocks and the sprite
// pattern table with its records (format 0: one shared attribute word).
#include <sstream>

#include "titles/alder/image_layout.h"
#include "tools/alder_data/alder_data.h"

namespace alder_data {
namespace {

constexpr uint32_t kEntryBlocks = 0x100;  // five blocks of 0x800 bytes, then block 5
constexpr uint32_t kEntryBlockBytes = 0x800;
constexpr uint32_t kLoadBlockBytes = 0x3800;  // read from 12800 bytes in
constexpr uint32_t kAnimBlocks = 0x6100;      // three blocks of 0x800 bytes
constexpr uint32_t kPatternTable = 0x8000;
constexpr int kMaxPatterns = 256;
constexpr uint32_t kRecords = kPatternTable + 4 * kMaxPatterns;

void Put16(std::vector<uint8_t>& im, uint32_t at, uint32_t v) {
  im[at] = uint8_t(v >> 8);
  im[at + 1] = uint8_t(v);
}
void Put32(std::vector<uint8_t>& im, uint32_t at, uint32_t v) {
  Put16(im, at, v >> 16);
  Put16(im, at + 2, v & 0xffff);
}

// Numbers as C writes them (0x.. hex, else decimal); false on anything else.
bool Number(const std::string& s, long& v) {
  try {
    size_t n = 0;
    v = std::stol(s, &n, 0);
    return n == s.size();
  } catch (...) {
    return false;
  }
}

std::string Strip(const std::string& line) { return line.substr(0, line.find('#')); }

}  // namespace

bool BuildProgramImage(const std::string& palettes_text, const std::string& patterns_text,
                       std::vector<uint8_t>& image, std::string& error) {
  image.assign(alder::kImageBytes, 0);
  // Palettes: "BLOCK PALETTE" and 15 colours (12-bit RGB, hex).
  std::vector<std::vector<uint16_t>> palettes;  // by block * 16 + palette
  palettes.assign(alder::kEntryPaletteBlocks * 16, std::vector<uint16_t>(16, 0));
  std::istringstream pin(palettes_text);
  std::string line;
  int line_no = 0, count = 0;
  while (std::getline(pin, line)) {
    ++line_no;
    std::istringstream f(Strip(line));
    std::string a, b;
    if (!(f >> a)) continue;
    long block = 0, pal = 0;
    if (!(f >> b) || !Number(a, block) || !Number(b, pal) || block < 0 || block >= alder::kEntryPaletteBlocks ||
        pal < 0 || pal > 15) {
      error = "palettes line " + std::to_string(line_no) + ": want BLOCK (0-5) PALETTE (0-15)";
      return false;
    }
    for (int c = 0; c < 15; ++c) {
      std::string w;
      long v = 0;
      if (!(f >> w) || !Number("0x" + w, v) || v < 0 || v > 0xfff) {
        error = "palettes line " + std::to_string(line_no) + ": want 15 colours of 3 hex digits";
        return false;
      }
      palettes[size_t(block) * 16 + pal][c] = uint16_t(v);
    }
    ++count;
  }
  if (count == 0) {
    error = "palettes: no palettes";
    return false;
  }
  // A block's first 16 palettes are its own; later ones repeat all the
  // source palettes in turn.
  auto fill = [&](uint32_t at, uint32_t bytes, int own_block) {
    for (uint32_t p = 0; p < bytes / 32; ++p) {
      const std::vector<uint16_t>& src =
          own_block >= 0 && p < 16 ? palettes[size_t(own_block) * 16 + p] : palettes[p % palettes.size()];
      for (int c = 0; c < 16; ++c) Put16(image, at + p * 32 + c * 2, src[size_t(c)]);
    }
  };
  for (int b = 0; b < alder::kEntryPaletteBlocks; ++b) {
    const uint32_t at = kEntryBlocks + uint32_t(b) * kEntryBlockBytes;
    fill(at, b == 5 ? kLoadBlockBytes : kEntryBlockBytes, b);
    Put32(image, alder::kEntryPaletteTable + 4 * b, alder::kImageBase + at);
  }
  for (int i = 0; i < 3; ++i) fill(kAnimBlocks + uint32_t(i) * kEntryBlockBytes, kEntryBlockBytes, -1);
  Put32(image, alder::kPaletteAnimBank0, alder::kImageBase + kAnimBlocks);
  Put32(image, alder::kPaletteAnimBank2, alder::kImageBase + kAnimBlocks + kEntryBlockBytes);
  Put32(image, alder::kPaletteAnimBank3, alder::kImageBase + kAnimBlocks + 2 * kEntryBlockBytes);
  for (uint32_t unused : {0x18u, 0x1cu, 0x24u}) Put32(image, unused, alder::kImageBase + kEntryBlocks);

  // Patterns: "NUMBER ATTRIBUTE HX HY HW HH" and pieces "TILE DX DY".
  Put32(image, alder::kPatternTableLong, alder::kImageBase + kPatternTable);
  uint32_t at = kRecords;
  const uint32_t empty = at;  // count 0: draws nothing
  at += 20;
  for (int n = 0; n < kMaxPatterns; ++n) Put32(image, kPatternTable + 4 * n, alder::kImageBase + empty);
  std::istringstream tin(patterns_text);
  line_no = 0;
  while (std::getline(tin, line)) {
    ++line_no;
    std::istringstream f(Strip(line));
    std::vector<long> v;
    std::string w;
    bool ok = true;
    while (f >> w) {
      long x = 0;
      ok = ok && Number(w, x);
      v.push_back(x);
    }
    if (v.empty()) continue;
    const std::string where = "patterns line " + std::to_string(line_no);
    if (!ok || v.size() < 6 || (v.size() - 6) % 3 != 0 || v[0] < 0 || v[0] >= kMaxPatterns) {
      error = where + ": want NUMBER ATTRIBUTE HX HY HW HH and pieces TILE DX DY";
      return false;
    }
    const uint32_t pieces = uint32_t(v.size() - 6) / 3;
    const uint32_t record = at, offsets = record + 20 + 2 * pieces;
    if (offsets + 4 * pieces > alder::kImageBytes) {
      error = where + ": the image is full";
      return false;
    }
    Put32(image, kPatternTable + 4 * uint32_t(v[0]), alder::kImageBase + record);
    Put16(image, record, pieces);
    Put16(image, record + 2, 0);  // format 0: plain, shared attribute
    Put16(image, record + 4, uint32_t(v[1]) & 0xffff);
    Put32(image, record + 6, alder::kImageBase + offsets);
    for (int k = 0; k < 4; ++k) Put16(image, record + 10 + 2 * k, uint32_t(v[2 + k]) & 0xffff);
    Put16(image, record + 18, 0);  // nothing skipped
    for (uint32_t k = 0; k < pieces; ++k) {
      Put16(image, record + 20 + 2 * k, uint32_t(v[6 + 3 * k]) & 0xffff);
      Put16(image, offsets + 4 * k, uint32_t(v[7 + 3 * k]) & 0xffff);
      Put16(image, offsets + 4 * k + 2, uint32_t(v[8 + 3 * k]) & 0xffff);
    }
    at = offsets + 4 * pieces;
  }
  return true;
}

std::vector<uint8_t> RomFile(const std::vector<uint8_t>& image) {
  std::vector<uint8_t> rom(image);
  for (size_t i = 0; i + 1 < rom.size(); i += 2) std::swap(rom[i], rom[i + 1]);
  return rom;
}

std::vector<uint32_t> WallpaperTile(int set, int& width, int& height) {
  width = height = 64;
  // Diagonal bands with a thin grid: blue and teal (set 1), wine and ochre.
  const uint32_t a = set == 1 ? 0xff603010u : 0xff202070u;
  const uint32_t b = set == 1 ? 0xff806020u : 0xff205080u;
  const uint32_t line = set == 1 ? 0xffc0a040u : 0xff60a0d0u;
  std::vector<uint32_t> rgba(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t c = ((x + y) / 16) % 2 ? a : b;
      if (x % 32 == 0 || y % 32 == 0) c = line;
      rgba[size_t(y) * width + x] = c;
    }
  return rgba;
}

}  // namespace alder_data
