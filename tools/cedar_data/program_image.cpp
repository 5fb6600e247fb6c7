// CEDAR's program data image: the seven tables of the graphics banks'
// items at their fixed offsets, each {unused word, entry count, entry
// offsets, items}, an item {unused 32-bit word, byte-LZ block}.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/data/hero_frames.h"
#include "titles/cedar/data/walk_data.h"
#include "tools/cedar_data/cedar_data.h"
#include "tools/cedar_data/lz_pack.h"

namespace cedardata {
namespace {

using pixelart::Picture;
namespace sd = cedar_walk;

constexpr uint32_t kNoItem = 0xFFFFFFFFu;

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) out[at + size_t(k)] = uint8_t(v >> (8 * k));
}

// One table: its entries, each an item's packed bytes or none; equal items
// are stored once.
struct Table {
  std::vector<int> entries;  // index into items, -1 none
  std::vector<std::vector<uint8_t>> items;
  void Add(const std::vector<uint8_t>& raw) {
    const std::vector<uint8_t> packed = PackBytes(raw);
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i] == packed) {
        entries.push_back(int(i));
        return;
      }
    }
    items.push_back(packed);
    entries.push_back(int(items.size() - 1));
  }
  void None() { entries.push_back(-1); }
};

// Writes table t into the image; a table whose items run into the next
// stops the build.
void Write(std::vector<uint8_t>& image, int t, const Table& table) {
  const size_t start = kCedarRomTableOffsets[t] - kCedarProgramData;
  const size_t limit = t + 1 < kCedarRomTables ? kCedarRomTableOffsets[t + 1] - kCedarProgramData : image.size();
  const size_t n = table.entries.size();
  image[start + 2] = uint8_t(n);
  image[start + 3] = uint8_t(n >> 8);
  std::vector<uint32_t> offsets;
  size_t at = 4 * n;  // from the end of the offsets
  for (const std::vector<uint8_t>& item : table.items) {
    offsets.push_back(uint32_t(at));
    at += 4 + item.size();
  }
  if (start + 4 + at > limit) {
    std::fprintf(stderr, "cedar_data: the items of program data table %d (at 0x%06x) take %zu bytes; %zu fit\n", t,
                 unsigned(kCedarRomTableOffsets[t]), at, limit - start - 4);
    std::exit(1);
  }
  for (size_t k = 0; k < n; ++k) {
    const int item = table.entries[k];
    Put32(image, start + 4 + 4 * k, item < 0 ? kNoItem : offsets[size_t(item)] - uint32_t(4 * n));
  }
  size_t p = start + 4 + 4 * n;
  for (const std::vector<uint8_t>& item : table.items) {
    p += 4;
    std::copy(item.begin(), item.end(), image.begin() + long(p));
    p += item.size();
  }
}

// The coordinate-coded form of a w x h item: 16 x 16 cells showing the
// table and the entry (high nibble) and cell (low nibble).
Picture Coded(int w, int h, int table, int entry) {
  Picture p(w, h);
  for (int y = 0; y < h; y += 16)
    for (int x = 0; x < w; x += 16) pixelart::Blit(p, CodedCell(16, 16, table, (entry & 15) << 4 | ((y / 16) * (w / 16) + x / 16)), x, y);
  return p;
}

}  // namespace

std::vector<uint8_t> ProgramDataFile(Look look) {
  const bool coded = look == Look::kCoordinates;
  auto pick = [coded](int w, int h, int table, int entry, const Picture& game) {
    return Packed4(coded ? Coded(w, h, table, entry) : game);
  };
  Table tables[kCedarRomTables];
  // Slot 5: the two font sets (the same in both looks: text must read).
  for (int k = 0; k < 2; ++k) tables[kRomFonts].Add(Packed4(FontSet(k)));
  // The wide patterns: entry 0 the sign (first kind) and the arch (second
  // kind, entry 1 its turned copy); the other entries repeat them.
  for (int e = 0; e < 11; ++e) tables[kRomWide1].Add(pick(48, 48, kRomWide1, 0, HalfWaySign()));
  for (int e = 0; e < 29; ++e) {
    tables[kRomWide2].Add(pick(48, 48, kRomWide2, e == 1 ? 1 : 0, e == 1 ? pixelart::Mirror(GoalArch()) : GoalArch()));
  }
  // The dynamic patterns, four variants a pattern (n = m + 1): the gems of
  // n 3-5 unturned, the ruby turned too; no others.
  for (int m = 0; m < 12; ++m)
    for (int v = 0; v < 4; ++v) {
      const int gem = m + 1 - sd::kPatternRuby;
      if (gem < 0 || gem > 2 || (v != 0 && !(gem == 0 && v == 1))) {
        tables[kRomPatterns].None();
        continue;
      }
      const Picture g = v == 1 ? pixelart::Mirror(Gem(gem)) : Gem(gem);
      tables[kRomPatterns].Add(pick(32, 32, kRomPatterns, 4 * m + v, g));
    }
  // Slot 4: the sprite bank.
  tables[kRomSlot4].Add(Packed4(SpriteBank(look)));
  // B: the stones, each turned about 21 entries on.
  for (int turned = 0; turned < 2; ++turned)
    for (int e = 0; e < 21; ++e) {
      const int k = e <= sd::kMilestones ? e : sd::kBankStone;
      const Picture stone = turned ? pixelart::Mirror(Stone(k)) : Stone(k);
      tables[kRomBanksB].Add(pick(48, 32, kRomBanksB, 21 * turned + k, stone));
    }
  // A: the floater's poses; the sets 2-20 the overlays ask for by their
  // patterns (mod 21) repeat them.
  for (int set = 0; set < 21; ++set) tables[kRomBanksA].Add(pick(48, 48, kRomBanksA, set, Floater(set % 2)));
  // Then the hero's poses, slot 0's.
  for (int set = cedar_players::kHeroSetBase; set < cedar_players::kHeroSetBase + cedar_players::kHeroSets; ++set)
    tables[kRomBanksA].Add(pick(48, 48, kRomBanksA, set, HeroPicture(set)));
  std::vector<uint8_t> image(kCedarProgramDataBytes, 0);
  for (int t = 0; t < kCedarRomTables; ++t) Write(image, t, tables[t]);
  return image;
}

}  // namespace cedardata
