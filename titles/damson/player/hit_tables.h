// The tables the hit checks look strengths, damage, random damage, guards
// and defence up in, in their own layouts; their bytes are placeholder
// values of ours that tools/damson_data writes as a source the module
// compiles in (hit_tables.cpp).
#pragma once

#include <cstdint>

// The fighters' shared tables.
inline constexpr int kPointsEntries = 42;   // 17 normal, 17 knock-out, 4 special, 4 special knock-out
inline constexpr int kNormalStrengths = 17;
inline constexpr int kSpecialStrengths = 4;
inline constexpr int kSpecialRows = 4;
inline constexpr int kDamageRows = 32, kDamageColumns = 32;
inline constexpr int kRandomRows = 30, kRandomColumns = 32;
inline constexpr int kGuardTypes = 4, kGuardClasses = 4;
struct FighterTables {
  uint8_t points[kPointsEntries];          // score-table entries by strength
  uint8_t special[kSpecialRows][8];        // shift, threshold 1, damage 1, threshold 2, damage 2
  uint8_t damage[kDamageRows][kDamageColumns];
  uint8_t damage_damson[kDamageRows][kDamageColumns];  // DAMSON's fighters'
  uint8_t random[kRandomRows][kRandomColumns];
  uint8_t guard[kGuardTypes][kGuardClasses * 3];  // by class, then body box: 0 none, bit 7 chip, else guarded
};
extern const FighterTables kFighterTables;
// The tables the hit checks read (tests put fixtures of their own).
extern const FighterTables* fighter_tables;

// Defence bytes by damage column, one row a character.
inline constexpr int kFighterCharacters = 12;
extern const uint8_t kDefenceBytes[kFighterCharacters][kDamageColumns];
