// The program image: the header longs, the palette blocks and the sprite
// pattern table with its record sequences; the screen data comes from
// screen_data.cpp.
#include <sstream>

#include "platform/byte_order.h"
#include "platform/text_lines.h"
#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/alder_data.h"
#include "tools/alder_data/image_parts.h"

namespace alder_data {
namespace {

constexpr uint32_t kEntryBlocks = 0x100;  // five blocks of 0x800 bytes, then block 5
constexpr uint32_t kEntryBlockBytes = 0x800;
constexpr uint32_t kLoadBlockBytes = 0x3800;  // read from 12800 bytes in
constexpr uint32_t kAnimBlocks = 0x6100;      // two blocks of 0x800 bytes
constexpr uint32_t kPatternTable = 0x8000;
constexpr uint32_t kRecords = kPatternTable + 4 * alder::kPatternCount;
constexpr uint32_t kProgramLists = 0x60000;  // aim table, spawn and demo lists
constexpr uint32_t kOffsetLists = 0x80000;   // piece offsets, apart from the records
constexpr uint32_t kOffsetListsEnd = kScreenData;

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

// The aim table, the spawn directory with its lists and the demo tables
// with theirs, from kProgramLists on.
bool PutProgramLists(std::vector<uint8_t>& image, std::string& error) {
  uint32_t at = kProgramLists;
  const std::vector<uint8_t> aim = AimTable();
  std::copy(aim.begin(), aim.end(), image.begin() + at);
  pf::PutBe32(&image[alder::kAimTableLong], alder::kImageBase + at);
  at += uint32_t(aim.size());
  const uint32_t directory = at;
  at += 4 * alder::kSpawnLists;
  pf::PutBe32(&image[alder::kSpawnDirectoryLong], alder::kImageBase + directory);
  const std::vector<std::vector<SpawnEntry>> spawn = SpawnLists();
  std::vector<uint32_t> list_at(spawn.size());
  for (size_t n = 0; n < spawn.size(); ++n) {
    list_at[n] = at;
    for (const SpawnEntry& e : spawn[n]) {
      for (uint32_t w = 0; w < 7; ++w) pf::PutBe16(&image[at + 2 * w], e.words[w]);
      at += alder::kSpawnEntryBytes;
    }
    pf::PutBe16(&image[at], 0xffff);
    at += 2;
  }
  for (uint32_t scene = 0; scene < alder::kSpawnLists; ++scene) {
    const uint32_t list = scene < spawn.size() ? list_at[scene] : list_at[0];
    pf::PutBe32(&image[directory + 4 * scene], alder::kImageBase + list);
  }
  const std::vector<std::vector<uint8_t>> demo = DemoLists();
  const uint32_t tables = at;
  at += 4 * uint32_t(demo.size());
  pf::PutBe32(&image[alder::kDemoTablesLong], alder::kImageBase + tables);
  for (size_t n = 0; n < demo.size(); ++n) {
    pf::PutBe32(&image[tables + 4 * uint32_t(n)], demo[n].empty() ? 0 : alder::kImageBase + at);
    if (at + demo[n].size() > kEffectData) break;
    std::copy(demo[n].begin(), demo[n].end(), image.begin() + at);
    at += uint32_t(demo[n].size());
  }
  if (at > kEffectData) {
    error = "the program's lists do not fit the image";
    return false;
  }
  return true;
}

}  // namespace

bool BuildProgramImage(const std::string& palettes_text, const std::string& patterns_text,
                       std::vector<uint8_t>& image, std::string& error, const ScreenArt& art) {
  image.assign(alder::kImageBytes, 0);
  PutScreenData(image, art);
  // Palettes: "BLOCK PALETTE" and 15 colours (12-bit RGB, hex).
  std::vector<std::vector<uint16_t>> palettes;  // by block * 16 + palette
  palettes.assign(alder::kEntryPaletteBlocks * 16, std::vector<uint16_t>(16, 0));
  int count = 0;
  const bool palettes_ok = pf::ForEachTextLine(palettes_text, [&](int line_no, std::istringstream& f) {
    std::string a, b;
    f >> a;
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
    return true;
  });
  if (!palettes_ok) return false;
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
      for (int c = 0; c < 16; ++c) pf::PutBe16(&image[at + p * 32 + c * 2], src[size_t(c)]);
    }
  };
  for (int b = 0; b < alder::kEntryPaletteBlocks; ++b) {
    const uint32_t at = kEntryBlocks + uint32_t(b) * kEntryBlockBytes;
    fill(at, b == 5 ? kLoadBlockBytes : kEntryBlockBytes, b);
    pf::PutBe32(&image[alder::kEntryPaletteTable + 4 * b], alder::kImageBase + at);
  }
  pf::PutBe32(&image[alder::kPaletteLoadBlock], alder::kImageBase + kEntryBlocks + 5 * kEntryBlockBytes);
  for (int i = 0; i < 2; ++i) fill(kAnimBlocks + uint32_t(i) * kEntryBlockBytes, kEntryBlockBytes, -1);
  pf::PutBe32(&image[alder::kPaletteAnimBank2], alder::kImageBase + kAnimBlocks);
  pf::PutBe32(&image[alder::kPaletteAnimBank3], alder::kImageBase + kAnimBlocks + kEntryBlockBytes);
  pf::PutBe32(&image[0x24], alder::kImageBase + kEntryBlocks);  // not read

  if (!PutProgramLists(image, error)) return false;

  // Patterns: records of "NUMBER [fFORMAT] ATTRIBUTE HX HY HW HH" with
  // pieces "TILE DX DY", or with an odd format "NUMBER fFORMAT HX HY HW HH"
  // with pieces "TILE ATTRIBUTE DX DY"; a line starting "+" adds a record
  // to the pattern above (its sequence).
  pf::PutBe32(&image[alder::kPatternTableLong], alder::kImageBase + kPatternTable);
  uint32_t at = kRecords, offsets_at = kOffsetLists;
  const uint32_t empty = at;  // count 0: draws nothing
  at += 20;
  for (uint32_t n = 0; n < alder::kPatternCount; ++n) pf::PutBe32(&image[kPatternTable + 4 * n], alder::kImageBase + empty);
  bool open_sequence = false;  // the last record may lead on to the next
  auto close_sequence = [&] {
    if (open_sequence) at += 20;  // an empty record ends it
    open_sequence = false;
  };
  const bool patterns_ok = pf::ForEachTextLine(patterns_text, [&](int line_no, std::istringstream& f) {
    std::vector<std::string> words;
    for (std::string w; f >> w;) words.push_back(w);
    const std::string where = "patterns line " + std::to_string(line_no);
    const bool more = words[0] == "+";
    long number = 0, last = 0, format = 0;
    size_t w = 1;
    const size_t range = words[0].find("..");
    const bool numbers_ok = range == std::string::npos
                                ? Number(words[0], number) && (last = number, true)
                                : Number(words[0].substr(0, range), number) && Number(words[0].substr(range + 2), last);
    if (!more && (!numbers_ok || number < 0 || last < number || last >= long(alder::kPatternCount))) {
      error = where + ": want a pattern number (or FIRST..LAST) below " + std::to_string(alder::kPatternCount) +
              " or +";
      return false;
    }
    if (more && at == kRecords + 20) {
      error = where + ": + continues no pattern";
      return false;
    }
    if (w < words.size() && words[w][0] == 'f') {
      if (!Number(words[w].substr(1), format) || format < 0 || format > 255) {
        error = where + ": want a format of 0-255";
        return false;
      }
      ++w;
    }
    const bool odd = (format & 1) != 0;
    std::vector<long> v, data;
    for (; w < words.size(); ++w) {
      long x = 0;
      if (words[w][0] == '@') {
        // A data pair "@X,Y" behind the record's header.
        const size_t comma = words[w].find(',');
        long y = 0;
        if (comma == std::string::npos || !Number(words[w].substr(1, comma - 1), x) ||
            !Number(words[w].substr(comma + 1), y)) {
          error = where + ": want a data pair @X,Y, not " + words[w];
          return false;
        }
        data.push_back(x);
        data.push_back(y);
        continue;
      }
      if (!Number(words[w], x)) {
        error = where + ": " + words[w] + " is not a number";
        return false;
      }
      v.push_back(x);
    }
    const size_t head = odd ? 4 : 5, per_piece = odd ? 4 : 3;
    if (v.size() < head || (v.size() - head) % per_piece != 0) {
      error = where + (odd ? ": want HX HY HW HH and pieces TILE ATTRIBUTE DX DY"
                           : ": want ATTRIBUTE HX HY HW HH and pieces TILE DX DY");
      return false;
    }
    const uint32_t pieces = uint32_t(v.size() - head) / uint32_t(per_piece);
    // Formats 2 and 3 go on to the record 18 + 4n bytes on when they are
    // out of sight; a format-2 record is padded to that length.
    if (!data.empty() && (format == 2 || format == 3)) {
      error = where + ": a record of a sequence format carries no data pairs";
      return false;
    }
    const uint32_t header = odd ? 18 : 20, pairs = uint32_t(data.size() / 2);
    uint32_t length = header + 4 * pairs + pieces * (odd ? 4 : 2);
    if (format == 2 && pieces > 0) length = 18 + 4 * pieces;
    if (at + length + 20 > kProgramLists || offsets_at + 4 * pieces > kOffsetListsEnd) {
      error = where + ": the image is full";
      return false;
    }
    if (!more) {
      close_sequence();
      for (long n = number; n <= last; ++n) pf::PutBe32(&image[kPatternTable + 4 * uint32_t(n)], alder::kImageBase + at);
    }
    const uint32_t record = at;
    pf::PutBe16(&image[record], pieces);
    image[record + 3] = uint8_t(format);
    const long* box = odd ? &v[0] : &v[1];
    if (odd) {
      pf::PutBe32(&image[record + 4], alder::kImageBase + offsets_at);
      for (int k = 0; k < 4; ++k) pf::PutBe16(&image[record + 8 + 2 * k], uint32_t(box[k]) & 0xffff);
    } else {
      pf::PutBe16(&image[record + 4], uint32_t(v[0]) & 0xffff);
      pf::PutBe32(&image[record + 6], alder::kImageBase + offsets_at);
      for (int k = 0; k < 4; ++k) pf::PutBe16(&image[record + 10 + 2 * k], uint32_t(box[k]) & 0xffff);
    }
    // The data pairs: their count (in longs) in the header's last word, the
    // pairs behind the header, the pieces behind them.
    pf::PutBe16(&image[record + header - 2], pairs);
    for (uint32_t k = 0; k < 2 * pairs; ++k) pf::PutBe16(&image[record + header + 2 * k], uint32_t(data[k]) & 0xffff);
    const uint32_t first_piece = record + header + 4 * pairs;
    for (uint32_t k = 0; k < pieces; ++k) {
      const long* piece = &v[head + per_piece * k];
      if (odd) {
        pf::PutBe16(&image[first_piece + 4 * k], uint32_t(piece[0]) & 0xffff);
        pf::PutBe16(&image[first_piece + 4 * k + 2], uint32_t(piece[1]) & 0xffff);
      } else {
        pf::PutBe16(&image[first_piece + 2 * k], uint32_t(piece[0]) & 0xffff);
      }
      pf::PutBe16(&image[offsets_at + 4 * k], uint32_t(piece[per_piece - 2]) & 0xffff);
      pf::PutBe16(&image[offsets_at + 4 * k + 2], uint32_t(piece[per_piece - 1]) & 0xffff);
    }
    at += length;
    offsets_at += 4 * pieces;
    open_sequence = format == 2 || format == 3 || (odd && format >= 3);
    return true;
  });
  if (!patterns_ok) return false;
  close_sequence();
  PutEndingData(image);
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
