// Stand-in until DAMSON's fighters replace it (their data).
#include "titles/damson/standins/fighter_data.h"

namespace {

constexpr FighterTables MakeTables() {
  FighterTables t{};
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
  return t;
}

}  // namespace

const FighterTables kFighterTables = MakeTables();
const FighterTables* fighter_tables = &kFighterTables;

// A little defence for the heavier characters (every fourth column).
const uint8_t kDefenceBytes[kFighterCharacters][kDamageColumns] = {
    {0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2},
    {}, {}, {0, 0, 0, 4}, {}, {}, {0, 0, 0, 4}, {}, {}, {}, {}, {},
};

// The punch is a middle attack (class 0), the kick a low one (class 2).
// Holding back guards: standing guard type 1, crouching 2.
const uint8_t kStandinFrameData[kStandinFrames + 1][kFrameBytes] = {
    // time  attr  frame jump   body 1-3 weak atk push layer  guard crouch  tiles factor
    {1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // stand
    {1, 0, 0, 0, 1, 0, 0, 0, 4, 4, 3, 4, 0, 1, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0},  // crouch
    {1, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3, 1, 0, 1, 5, 0, 0, 1, 0, 0, 1, 0, 0, 0},  // standing guard
    {1, 0, 0, 0, 3, 0, 0, 0, 4, 4, 3, 4, 0, 1, 5, 0, 0, 2, 1, 0, 1, 0, 0, 0},  // crouching guard
    {1, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 2, 0, 0},  // punch: out
    {1, 0, 0, 0, 5, 0, 0, 0, 1, 2, 3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 1, 2, 0, 0},  // struck
    {1, 0, 0, 0, 6, 0, 0, 0, 1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 1, 0, 0},  // back
    {1, 0, 0, 0, 7, 0, 0, 0, 1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 2, 0, 0},  // kick: out
    {1, 0, 0, 0, 8, 0, 0, 0, 1, 2, 3, 1, 2, 1, 5, 0, 0, 0, 0, 0, 1, 2, 0, 0},  // struck
    {1, 0, 0, 0, 9, 0, 0, 0, 1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 1, 0, 0},  // back
    {},
};

const uint8_t kStandinBodyBoxes[5][4] = {
    {0, 0, 0, 0},
    {0, 84, 8, 12},   // head
    {0, 56, 14, 18},  // body
    {0, 20, 12, 20},  // legs
    {0, 36, 14, 28},  // crouching
};

// x, y, half-width, half-height, strength, hit id, sound, guard class, hit
// level, random rows (healthy, weak), kind.
const uint8_t kStandinAttackBoxes[3][12] = {
    {},
    {30, 70, 14, 6, 3, 2, 40, 0, 1, 1, 2, 0},  // punch
    {32, 14, 16, 8, 5, 3, 41, 2, 2, 2, 3, 0},  // kick
};

const uint8_t kStandinPushBoxes[2][4] = {{0, 0, 0, 0}, {0, 48, 16, 48}};
