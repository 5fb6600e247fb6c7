// The player records' update: each slot's buttons through its assignment,
// then its character's module; the level system (look and power class by
// level, with their palettes, hit thresholds, weapon animations and the
// damage and impact rows), the damage and impact of a player's blow, and
// the tests of the round-end walks.
#include "titles/birch/players/players.h"

#include "translate68k/board/board_input.h"

namespace {

using namespace birch;
using namespace birch::pl;
using birch::obj::kDamage;
using birch::obj::kImpact;

// Damage and impact rows: the first character's ids 0-5 at classes 0 and 4,
// the rest ours, growing with the class alike for every character.
constexpr uint8_t kDamage0[6] = {4, 6, 8, 12, 12, 18}, kDamage4[6] = {4, 10, 12, 24, 20, 28};
constexpr uint8_t kImpact0[6] = {1, 1, 20, 14, 3, 10}, kImpact4[6] = {6, 6, 28, 22, 12, 20};

constexpr DamageRows MakeRows(const uint8_t* class0, const uint8_t* class4) {
  DamageRows t{};
  for (uint32_t c = 0; c < 3; ++c)
    for (uint32_t k = 0; k < 5; ++k)
      for (uint32_t i = 0; i < 32; ++i) {
        const uint32_t a = class0[i % 6], b = class4[i % 6];
        t[c][k][i] = uint8_t(a + (b - a) * k / 4);
      }
  return t;
}

// Palettes: the first character's first colours of look 0 and power 0, the
// rest ours, in the colour indices of the heroes' pictures (1-3 skin, 4
// hair, 5-6 cloth, 7-8 metal, 9 leather, 10 white, 11 gold, 12-13 trim,
// 14 outline). Each hero has a colour of its own (red, green, blue); each
// look makes the cloth richer and the metal and trim brighter. The weapon
// rows (the weapon and the third hero's bird) grow brighter with each class.
constexpr uint16_t Channel(uint32_t v) { return uint16_t(v > 15 ? 15 : v); }
constexpr uint16_t Colour(uint32_t r, uint32_t g, uint32_t b) { return uint16_t(Channel(r) << 8 | Channel(g) << 4 | Channel(b)); }

constexpr PaletteRows MakePalettes(bool power) {
  // Per hero: skin (r, g, b), hair, cloth, trim.
  constexpr uint16_t kSkin[3][3] = {{0x0FEB, 0x0FDA, 0x0EB8}, {0x0FEC, 0x0FDB, 0x0DB9}, {0x0FDB, 0x0EC9, 0x0CA8}};
  constexpr uint32_t kHair[3][3] = {{7, 4, 1}, {14, 12, 5}, {2, 2, 2}};
  constexpr uint32_t kCloth[3][3] = {{11, 1, 1}, {2, 9, 2}, {2, 4, 12}};
  constexpr uint32_t kTrim[3][3] = {{10, 8, 2}, {8, 6, 3}, {3, 6, 13}};
  PaletteRows t{};
  for (uint32_t c = 0; c < 3; ++c)
    for (uint32_t k = 0; k < 5; ++k) {
      std::array<uint16_t, 16>& row = t[c][k];
      if (power) {
        row = {0, 0x0FFF, 0x0DFF, 0x0CDF, Colour(6 + k, 6 + k, 7 + k), Colour(4 + k, 4 + k, 6 + k),
               Colour(3, 3, 4),  0x0CCD, 0x0889, Colour(7, 4, 2), 0x0FFF, Colour(14, 11 + k / 2, 2 + k),
               Colour(8 + k, 10 + k, 15), Colour(5 + k, 6 + k, 12), 0x0111, 0};
        if (c != 0) row[1] = Colour(15 - c, 14, 12 + c);  // the other heroes' first colour ours
        continue;
      }
      const uint32_t* cl = kCloth[c];
      const uint32_t* tr = kTrim[c];
      const uint32_t* hr = kHair[c];
      row = {0,
             kSkin[c][0],
             kSkin[c][1],
             kSkin[c][2],
             Colour(hr[0], hr[1], hr[2]),
             Colour(cl[0] + k, cl[1] + k / 2, cl[2] + k / 2),
             Colour((cl[0] + k) * 2 / 3, (cl[1] + k / 2) * 2 / 3, (cl[2] + k / 2) * 2 / 3),
             Colour(10 + k, 10 + k, 11 + k),
             Colour(6 + k, 6 + k, 7 + k),
             Colour(7, 4, 2),
             0x0FFF,
             Colour(13 + k / 2, 11 + k / 2, 2 + k),
             Colour(tr[0] + k, tr[1] + k, tr[2] + k / 2),
             Colour((tr[0] + k) * 2 / 3, (tr[1] + k) * 2 / 3, (tr[2] + k / 2) * 2 / 3),
             0x0111,
             0};
    }
  return t;
}

uint32_t A5() { return BirchA5(); }

uint32_t Character(uint32_t p) {
  const uint32_t c = rd8(p + kCharacter);
  return c < 3 ? c : 0;
}

void LoadPalette(uint32_t number, const std::array<uint16_t, 16>& row) { birch_palette_row_load(number, row.data()); }

void PowerLoad(uint32_t c) {
  const uint32_t p = cpu.a0, power = cpu.d0 & 0xFF;
  if (power >= 5) return;
  wr32(p + kHitThresholds, Addr(BirchHitThresholdTable[c][power].data()));
  for (uint32_t i = 0; i < 3; ++i) wr32(p + kWeaponAnims + 4 * i, BirchWeaponAnimTable[c][power][i]);
}

void LevelUpdate(uint32_t c) {
  const uint32_t p = cpu.a0, level = rd8(p + kPlLevel) & 15;
  const uint32_t look = BirchLevelLookTable[c][level];
  if (look != rd8(p + kLook)) {
    wr8(p + kLook, look);
    birch_player_palette_load();
  }
  const uint32_t power = BirchLevelPowerTable[c][level];
  if (power != rd8(p + kPower)) {
    wr8(p + kPower, power);
    cpu.d0 = power;
    PowerLoad(c);
    birch_player_palette2_load();
  }
  wr32(p + kDamageRow, Addr(BirchAttackDamageTable[c][power].data()));
  wr32(p + kImpactRow, Addr(BirchAttackImpactTable[c][power].data()));
}

// Entry i of a player's damage or impact row; 0 for a record whose row was
// never set up.
uint32_t RowEntry(uint32_t row, const DamageRows& table, uint32_t i) {
  const uint32_t first = Addr(table.data()), end = first + sizeof table;
  if (row < first || row + 32 > end) return 0;
  return rd8(row + i);
}

uint32_t ApplyAttack(uint32_t attacker, uint32_t hit, uint32_t i, uint32_t damage_to) {
  wr8(hit + kImpact, rd8(hit + kImpact) + RowEntry(rd32(attacker + kImpactRow), BirchAttackImpactTable, i));
  const uint32_t damage = RowEntry(rd32(attacker + kDamageRow), BirchAttackDamageTable, i);
  wr8(damage_to + kDamage, damage);
  cpu.d0 = damage;
  cpu.result = int32_t(damage);
  return damage;
}

// The button assignment of a slot: the action bits of its input word from
// its raw buttons, now and before.
void AssignButtons(uint32_t p, uint32_t word_at) {
  const uint32_t slot = rd8(p + kObjType) % 3;
  uint32_t masks[3] = {};
  for (uint32_t i = 0; i < 8; ++i) {
    const uint32_t f = BirchButtonAssignTable[slot][i];
    if (f >= 1 && f <= 3) masks[f - 1] |= 1u << i;
  }
  uint32_t word = rd16(word_at) & 0x8F8F;
  for (uint32_t f = 0; f < 3; ++f)
    if (birch_player_raw_prev[slot] & masks[f]) word |= (0x10u << f) << 8;
  cpu.d0 = slot;
  birch_board_raw_pad();
  const uint32_t raw = ~cpu.d0 & 0xFFFF;
  birch_player_raw_prev[slot] = uint16_t(raw);
  for (uint32_t f = 0; f < 3; ++f)
    if (raw & 0xFF & masks[f]) word |= 0x10u << f;
  wr16(word_at, word);
}

void AllPlayersFlag(uint32_t field) {
  bool any = false, all = true;
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = A5() + kPlayers + i * kPlayerBytes;
    if ((rd8(p) & 1) == 0) continue;
    any = true;
    if (rd8(p + field) == 0) all = false;
  }
  cpu.d0 = any && all ? 0 : 1;
  cpu.result = int32_t(cpu.d0);
}

}  // namespace

const uint8_t BirchLevelLookTable[3][16] = {
    {0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4},
    {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4},
    {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4},
};
const uint8_t BirchLevelPowerTable[3][16] = {
    {0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4},
    {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4, 4},
    {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4},
};
const ThresholdRows BirchHitThresholdTable = {{
    {{{7, 9, 12, 0}, {11, 15, 18, 0}, {18, 22, 25, 0}, {26, 30, 33, 0}, {35, 39, 42, 0}}},
    {{{11, 13, 15, 0}, {13, 16, 20, 0}, {18, 19, 25, 0}, {26, 30, 33, 0}, {35, 39, 42, 0}}},
    {{{16, 18, 20, 0}, {20, 22, 24, 0}, {25, 27, 29, 0}, {31, 33, 35, 0}, {38, 40, 42, 0}}},
}};
const DamageRows BirchAttackDamageTable = MakeRows(kDamage0, kDamage4);
const DamageRows BirchAttackImpactTable = MakeRows(kImpact0, kImpact4);
const PaletteRows BirchLookPaletteTable = MakePalettes(false);
const PaletteRows BirchPowerPaletteTable = MakePalettes(true);
uint8_t BirchButtonAssignTable[3][8] = {{0, 0, 0, 0, 0, 0, 2, 1}, {0, 0, 0, 0, 0, 0, 2, 1}, {0, 0, 0, 0, 0, 0, 2, 1}};
uint16_t birch_player_raw_prev[3];

void birch_palette_row_load(uint32_t number, const uint16_t* row) {
  const uint32_t at = BirchImageAddr(kPalette) + 32 * (number & 31);
  // The brightness nibble stays as the fades left it.
  for (uint32_t i = 0; i < 16; ++i) wr16(at + 2 * i, (rd16(at + 2 * i) & 0xF000) | (row[i] & 0x0FFF));
}

void birch_players_update() {
  for (uint32_t slot = 0; slot < 3; ++slot) {
    cpu.a0 = A5() + kPlayers + slot * kPlayerBytes;
    cpu.a1 = A5() + kPlayerInputs + 2 * slot;
    birch_player_run();
  }
}

void birch_player_run() {
  const uint32_t p = cpu.a0, a5 = A5();
  if (rd8(p + kObjActive) == 0) return;
  // A game is played while the game kind is 1 (resumed) or 2 (credited);
  // the attract demonstration (0) and the credit wait (3) keep the pad's own
  // action bits.
  const uint8_t kind = rd8(a5 + kGameKind);
  if ((kind == 1 || kind == 2) && rd8(p + kPlSlotState) == 4 && rd8(a5 + kGameCleared) == 0) AssignButtons(p, cpu.a1);
  const uint32_t character = rd8(p + kCharacter);
  if (character >= 3) return;
  cpu.a0 = p;
  cpu.a1 = a5 + kPlayerInputs + 2 * (rd8(p + kObjType) % 3);
  BirchPlayerModuleTable[character]();
}

void birch_board_raw_pad() {
  // The pad word as the board reads it: L and R in bits 0 and 1 of the low
  // byte, the face buttons in bits 4-7, active low.
  const uint32_t w = board_get_input_word(int32_t(cpu.d0 % 3));
  cpu.d0 = (w & 0xFFF0) | ((w >> 2) & 3) | 0x0C;
}

void birch_player_by_character() {
  static constexpr Routine kUpdates[3] = {birch_char_level_update_0, birch_char_level_update_1,
                                          birch_char_level_update_2};
  kUpdates[Character(cpu.a0)]();
}

void birch_player_restart() {
  // Look and power loaded again whatever the level.
  wr8(cpu.a0 + kLook, 255);
  wr8(cpu.a0 + kPower, 255);
  birch_player_by_character();
}

void birch_char_level_update_0() { LevelUpdate(0); }
void birch_char_level_update_1() { LevelUpdate(1); }
void birch_char_level_update_2() { LevelUpdate(2); }
void birch_char_power_load_0() { PowerLoad(0); }
void birch_char_power_load_1() { PowerLoad(1); }
void birch_char_power_load_2() { PowerLoad(2); }

void birch_hit_apply_attack() {
  const uint32_t a0 = cpu.a0;
  ApplyAttack(a0, cpu.a2, rd8(a0 + kPlAction) & 31, cpu.a2);
}

void birch_hit_apply_attack16() {
  const uint32_t a4 = cpu.a4;
  const uint32_t i = (rd8(a4 + kPlAction) & 15) + (rd8(a4 + 92) != 0 ? 16 : 0);
  ApplyAttack(a4, cpu.a0, i, a4);
}

void birch_all_players_flag220() { AllPlayersFlag(kRoundEndActive); }
void birch_all_players_flag() { AllPlayersFlag(kRoundEndDone); }

void birch_player_palette_load() {
  const uint32_t p = cpu.a0;
  const uint32_t look = rd8(p + kLook);
  if (look < 5) LoadPalette(rd8(p + kBodyPalette), BirchLookPaletteTable[Character(p)][look]);
}

void birch_player_palette2_load() {
  const uint32_t p = cpu.a0;
  const uint32_t power = rd8(p + kPower);
  if (power < 5) LoadPalette(rd8(p + kPalette2), BirchPowerPaletteTable[Character(p)][power]);
}
