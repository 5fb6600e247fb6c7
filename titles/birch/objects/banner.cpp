// The enemy vitality banner across the bottom of the text layer (icon,
// name, one or two rows of bar of 320 units), and the enemies' name
// records that it and the players' panels look up.
#include <array>

#include "titles/birch/objects/object_library.h"

namespace {

using namespace birch;
using namespace birch::obj;

constexpr uint32_t kColumn = 128, kRow = 4;
constexpr uint32_t kBarLeft = 0x8880, kBarEmpty = 0x8881, kBarFull = 0x8889, kBarRight = 0x888B;
constexpr uint32_t kRowUnits = 320;                 // a row of 40 cells, columns 13-54
constexpr uint32_t kFlickerIcon = 0x913C;

// ---- Name records: {icon A, icon B, attribute, name ended by '/'} --------------------

struct NameRecord {
  uint8_t bytes[24];
};
constexpr NameRecord Name(uint16_t a, uint16_t b, uint16_t attribute, const char* text) {
  NameRecord r{};
  const uint16_t words[3] = {a, b, attribute};
  for (uint32_t w = 0; w < 3; ++w) {
    r.bytes[2 * w] = uint8_t(words[w]);
    r.bytes[2 * w + 1] = uint8_t(words[w] >> 8);
  }
  uint32_t i = 0;
  for (; text[i] != 0 && i < 17; ++i) r.bytes[6 + i] = uint8_t(text[i]);
  r.bytes[6 + i] = '/';
  return r;
}

// The enemies' names are ours; several types share one.
constexpr NameRecord kNames[] = {
    Name(0x8A68, 0x8A68, 20, ""),  // no entry
    Name(0x90C0, 0x90C2, 21, "SOLDIER"),   Name(0x90C4, 0x90C6, 21, "SPEARMAN"), Name(0x90C8, 0x90CA, 21, "ARCHER"),
    Name(0x90CC, 0x90CE, 21, "BRUTE"),     Name(0x90E0, 0x90E2, 21, "RIDER"),    Name(0x90E4, 0x90E8, 21, "KNIFEMAN"),
    Name(0x90EA, 0x90EC, 21, "GOLEM"),     Name(0x9100, 0x9102, 21, "WARLORD"),  Name(0x9104, 0x9106, 21, "DRAGON"),
    Name(0x9108, 0x910A, 21, "BARREL"),    Name(0x910C, 0x910E, 21, "CRATE"),    Name(0x90E4, 0x90E8, 21, "MASK MAN"),
    Name(0x90E0, 0x90E2, 21, "CAPTAIN"),
    // The hawk, the watchtower and the acrobat (types 11-13), the fifth
    // stage's lord and the bird man (types 15, 16), the drop-in fighter
    // (type 25), the shadow rusher (22), the carrier (23), the bystanders
    // (17) and the general (14).
    Name(0x9104, 0x9106, 21, "HAWK"),      Name(0x9100, 0x9102, 21, "WATCHTOWER"), Name(0x90E4, 0x90E8, 21, "ACROBAT"),
    Name(0x9100, 0x9102, 21, "IRON BARON"), Name(0x90E4, 0x90E8, 21, "BIRD MAN"),
    // The brawler and its chief (type 3 in pool A and as a boss).
    Name(0x90C8, 0x90CA, 21, "BRAWLER"),   Name(0x90CC, 0x90CE, 21, "CHIEFTAIN"),
    // The drop-in fighter (type 25), the shadow rusher (22), the carrier
    // (23), the bystanders (17) and the general (14).
    Name(0x90E0, 0x90E2, 21, "RAIDER"),    Name(0x90E4, 0x90E8, 21, "SHADOW"),   Name(0x90C0, 0x90C2, 21, "PEDLAR"),
    Name(0x90C0, 0x90C2, 21, "VILLAGER"),  Name(0x9100, 0x9102, 21, "GENERAL"),
    // The knife fighters' boss (type 9 as a boss).
    Name(0x90E4, 0x90E8, 21, "BLADEMASTER"),
    // The lancer on foot (type 6); the patrol rider (21) is a RIDER.
    Name(0x90C4, 0x90C6, 21, "LANCER"),
};
constexpr uint32_t kNone = 0;
// Pool A types 0-25, the banner's types 0-29, and the table of two.
constexpr uint8_t kPoolANames[26] = {1, 1, 2, 19, 4, 13, 27, 8, 4, 6, 7, 14, 15, 16, 25, 17, 18, 24, 12, 12, 12, 5, 22, 23, 5, 21};
constexpr uint8_t kBannerNames[30] = {1, 1, 2, 20, 4, 13, 5, 8, 4, 26, 7, 14, 15, 16, 25,
                                      17, 18, 24, 12, 12, 12, 8, 22, 23, 5, 21, 8, kNone, kNone, kNone};
constexpr uint8_t kPairNames[2] = {10, 11};

struct NameTable {
  const uint8_t* entries;
  uint32_t count;
};
// By pool id: 0 and 1 the pool A table, 6 the banner's, the others the pair.
constexpr NameTable kNameTables[8] = {
    {kPoolANames, 26}, {kPoolANames, 26}, {kPairNames, 2}, {kPairNames, 2},
    {kPairNames, 2},   {kPairNames, 2},   {kBannerNames, 30}, {kPairNames, 2},
};

uint32_t A5() { return BirchA5(); }
uint32_t MapAt(uint32_t column, uint32_t row) { return BirchImageAddr(kScroll1Map) + column * kColumn + row * kRow; }
void Cell(uint32_t at, uint32_t code, uint32_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}

uint32_t BannerRecord(uint32_t o) { return Addr(birch_enemy_name_record(6, rd8(o + kType))); }

void IconBlock(uint32_t code, uint32_t attribute) {
  for (uint32_t col = 0; col < 4; ++col)
    for (uint32_t row = 0; row < 3; ++row) Cell(MapAt(9 + col, 27 + row), code + col + 16 * row, attribute);
}

void Row(uint32_t row, uint32_t shown, uint32_t length) {
  cpu.a2 = MapAt(13, row);
  cpu.d0 = shown;
  cpu.d2 = length;
  birch_enemy_bar_row();
}

// Rewrites a row from its left end after a hit: v units stay, empty cells
// up to the units shown before.
void Erase(uint32_t row, uint32_t v, uint32_t shown) {
  if (v > kRowUnits) v = kRowUnits;
  uint32_t at = MapAt(14, row);
  const uint32_t cells = v / 8;
  uint32_t written = cells;
  at += cells * kColumn;
  if (v % 8 != 0) {
    Cell(at, kBarEmpty + v % 8, 26);
    at += kColumn;
    ++written;
  }
  uint32_t end = (shown + 7) / 8;
  if (end > kRowUnits / 8) end = kRowUnits / 8;
  for (; written < end; ++written, at += kColumn) Cell(at, kBarEmpty, 26);
}

}  // namespace

const uint8_t* birch_enemy_name_record(uint32_t pool_id, uint32_t type) {
  // An id without an entry (the floor barrier posts itself) shows no name.
  uint32_t n = kNone;
  if (pool_id < 8 && type < kNameTables[pool_id].count) n = kNameTables[pool_id].entries[type];
  return kNames[n].bytes;
}

void birch_enemy_bar_clear() {
  for (uint32_t col = 9; col <= 54; ++col)
    for (uint32_t row = 27; row <= 30; ++row) Cell(MapAt(col, row), kPanelBlank, 0);
}

void birch_enemy_bar_row2_clear() {
  for (uint32_t col = 13; col <= 54; ++col) Cell(MapAt(col, 29), kPanelBlank, 0);
}

void birch_enemy_bar_row() {
  // A row holds 320 units between its ends, whatever the enemy's maximum.
  uint32_t length = cpu.d2 & 0xFFFF, shown = cpu.d0 & 0xFFFF;
  if (length > kRowUnits) length = kRowUnits;
  if (shown > length) shown = length;
  uint32_t at = cpu.a2;
  auto put = [&](uint32_t code) {
    Cell(at, code, 26);
    at += kColumn;
  };
  put(kBarLeft);
  uint32_t cells = 0;
  for (; cells < shown / 8; ++cells) put(kBarFull);
  if (shown % 8 != 0) {
    put(kBarEmpty + shown % 8);
    ++cells;
  }
  for (; cells < length / 8; ++cells) put(kBarEmpty);
  put(kBarRight);
}

void birch_enemy_icon_a() { IconBlock(rd16(BannerRecord(cpu.a0)), 20); }
void birch_enemy_icon_b() { IconBlock(rd16(BannerRecord(cpu.a0) + 2), 20); }

void birch_enemy_bar_show() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kRoutine) == 4) return;
  wr8(A5() + kBanner, 1);
  birch_enemy_bar_clear();
  const uint32_t record = BannerRecord(o);
  const uint32_t attribute = rd16(record + 4);
  uint32_t at = MapAt(14, 27);
  for (uint32_t i = 0; i < 17; ++i, at += kColumn) {
    const uint32_t ch = rd8(record + 6 + i);
    if (ch == '/' || ch == 0) break;
    Cell(at, 0x8800 + ch, attribute);
  }
  birch_enemy_icon_a();
  const uint32_t v = rd16(o + kVitality), m = rd16(o + kVitalityMax);
  if (v <= kRowUnits) {
    Row(28, v, m < kRowUnits ? m : kRowUnits);
  } else {
    Row(29, v - kRowUnits, m > kRowUnits ? m - kRowUnits : 0);
    Row(28, kRowUnits, kRowUnits);
  }
  cpu.a0 = o;
}

void birch_enemy_bar_refresh() {
  const uint32_t o = cpu.a0;
  wr8(o + kBannerTime, 30);
  wr8(o + kBannerBlink, 1);
  wr8(o + kBannerRoutine, 0);
  const uint32_t v = rd16(o + kVitality);
  uint32_t s = rd16(o + kVitalityShown);
  if (v <= kRowUnits) {
    if (s > kRowUnits) {
      s = kRowUnits;
      birch_enemy_bar_row2_clear();
    }
    Erase(28, v, s);
  } else {
    Erase(29, v - kRowUnits, s > kRowUnits ? s - kRowUnits : 0);
  }
}

void birch_enemy_bar_tick() {
  const uint32_t o = cpu.a0;
  const uint32_t time = rd8(o + kBannerTime);
  if (time == 0) return;
  wr8(o + kBannerTime, time - 1);
  if (rd8(o + kRoutine) == 4) {
    if (time - 1 == 0) birch_enemy_bar_clear();
    else if (rd8(A5() + kGameFrameCounter) & 2) IconBlock(kFlickerIcon, 23);
    else birch_enemy_icon_b();
    return;
  }
  if (time - 1 == 0) return birch_enemy_icon_a();
  const uint32_t blink = (rd8(o + kBannerBlink) - 1) & 0xFF;
  wr8(o + kBannerBlink, blink);
  if (blink != 0) return;
  wr8(o + kBannerBlink, 3);
  if (rd8(o + kBannerRoutine) == 0) {
    wr8(o + kBannerRoutine, 2);
    birch_enemy_icon_b();
  } else {
    wr8(o + kBannerRoutine, 0);
    birch_enemy_icon_a();
  }
}
