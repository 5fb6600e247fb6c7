#include "tools/damson_data/hit_tables.h"

namespace damson_data {

HitTables MakeHitTables() {
  HitTables h{};
  FighterTables& t = h.tables;
  // Score entries: light hits 1, heavier ones 2 and 3, knock-outs 5.
  for (int c = 0; c < kNormalStrengths; ++c) {
    t.points[c] = uint8_t(1 + c / 6);
    t.points[17 + c] = 5;
  }
  for (int c = 0; c < kSpecialStrengths; ++c) {
    t.points[34 + c] = 3;
    t.points[38 + c] = 6;
  }
  // Special strengths: a fixed blow while the attacker is healthy, a share
  // of what the defender has left when the attacker is nearly out.
  for (int r = 0; r < kSpecialRows; ++r) {
    const uint8_t row[8] = {uint8_t(2 + r), 20, uint8_t(20 + 4 * r), 10, uint8_t(16 + 4 * r), 0, 0, 0};
    for (int i = 0; i < 8; ++i) t.special[r][i] = row[i];
  }
  // Damage grows with the strength; the columns are the fighters' weights.
  for (int s = 0; s < kDamageRows; ++s) {
    for (int c = 0; c < kDamageColumns; ++c) {
      t.damage[s][c] = uint8_t(6 + s + c % 4);
      t.damage_damson[s][c] = uint8_t(7 + s + c % 4);
    }
  }
  // Row 0 adds nothing; the others up to the row's number.
  for (int r = 0; r < kRandomRows; ++r) {
    for (int c = 0; c < kRandomColumns; ++c) t.random[r][c] = uint8_t(r == 0 ? 0 : c % (r + 1));
  }
  // Guard type 0 guards nothing. Type 1 is the standing guard: high and
  // middle attacks (classes 0, 1) guarded, low ones (class 2) not, class 3
  // a chip hit. Type 2 the crouching guard: middle and low guarded,
  // class 1 (from above) not.
  const uint8_t stand[12] = {1, 1, 1, 1, 1, 1, 0, 0, 0, 0x80, 0x80, 0x80};
  const uint8_t crouch[12] = {1, 1, 1, 0, 0, 0, 1, 1, 1, 0x80, 0x80, 0x80};
  for (int i = 0; i < 12; ++i) {
    t.guard[1][i] = stand[i];
    t.guard[2][i] = crouch[i];
  }
  // A little defence for the heavier characters: character 0 every fourth
  // column, 3 and 6 the fourth.
  for (int c = 3; c < kDamageColumns; c += 4) h.defence[0][c] = 2;
  h.defence[3][3] = h.defence[6][3] = 4;
  return h;
}

namespace {

template <size_t N>
std::string Row(const uint8_t (&bytes)[N]) {
  std::string s = "{";
  for (size_t i = 0; i < N; ++i) s += (i ? ", " : "") + std::to_string(bytes[i]);
  return s + "}";
}
template <size_t R, size_t N>
std::string Rows(const uint8_t (&rows)[R][N]) {
  std::string s = "{\n";
  for (size_t r = 0; r < R; ++r) s += "        " + Row(rows[r]) + ",\n";
  return s + "    }";
}

}  // namespace

std::string HitTablesSource(const HitTables& h) {
  const FighterTables& t = h.tables;
  std::string s = "// Written by tools/damson_data (hit_tables.cpp): do not edit.\n";
  s += "const FighterTables kFighterTables = {\n    " + Row(t.points) + ",\n    " + Rows(t.special) + ",\n    " +
       Rows(t.damage) + ",\n    " + Rows(t.damage_damson) + ",\n    " + Rows(t.random) + ",\n    " + Rows(t.guard) +
       ",\n};\n";
  s += "const uint8_t kDefenceBytes[kFighterCharacters][kDamageColumns] = " + Rows(h.defence) + ";\n";
  return s;
}

}  // namespace damson_data
