// BIRCH's players: the 288-byte player record's fields beyond the object
// record, the update that runs the three records with the slots' button
// assignment, the character modules' table, the level system and its
// per-character tables, the hit routines' damage and impact, and the
// all-players tests of the round-end walks.
#pragma once

#include <array>
#include <cstdint>

#include "titles/birch/birch.h"

namespace birch::pl {

inline constexpr uint32_t kDamageRow = 112, kImpactRow = 116, kHitThresholds = 120, kHeld = 124;
inline constexpr uint32_t kWeaponAnims = 160;  // three longs
inline constexpr uint32_t kCharacter = 176, kFace = 177, kLevel = 178, kLook = 179, kPower = 180;
inline constexpr uint32_t kBodyPalette = 44, kPalette2 = 181, kInput = 182, kInputPrev = 183;
inline constexpr uint32_t kRoundEndActive = 220, kRoundEndDone = 221;

// Per character and power class (or look): the rows of the tables.
using DamageRows = std::array<std::array<std::array<uint8_t, 32>, 5>, 3>;
using ThresholdRows = std::array<std::array<std::array<uint8_t, 4>, 5>, 3>;
using PaletteRows = std::array<std::array<std::array<uint16_t, 16>, 5>, 3>;

}  // namespace birch::pl

extern const uint8_t BirchLevelLookTable[3][16];
extern const uint8_t BirchLevelPowerTable[3][16];
extern const birch::pl::ThresholdRows BirchHitThresholdTable;
extern const birch::pl::DamageRows BirchAttackDamageTable;
extern const birch::pl::DamageRows BirchAttackImpactTable;
extern const birch::pl::PaletteRows BirchLookPaletteTable;
extern const birch::pl::PaletteRows BirchPowerPaletteTable;
// Three animation-table addresses (and a zero word) per character and power
// class: each set a table of frame-record addresses by the owner's frame
// number (part of the characters' animation data, players/char_anims.cpp).
extern uint32_t BirchWeaponAnimTable[3][5][4];
// Per slot, the function of each bit of the raw button byte: 0 none, 1
// attack, 2 jump, 3 special. The option page rewrites a slot's row.
extern uint8_t BirchButtonAssignTable[3][8];
// The character modules' entries (a0 = record, a1 = its input word).
extern const Routine BirchPlayerModuleTable[3];
// The slots' previous raw buttons, kept by the assignment.
extern uint16_t birch_player_raw_prev[3];

void birch_players_update();
void birch_player_run();          // a0 = record, a1 = input word
void birch_board_raw_pad();       // d0 = slot: its raw pad word, active low
void birch_player_by_character();  // a0 = player
void birch_player_restart();       // a0 = player
void birch_char_level_update_0();
void birch_char_level_update_1();
void birch_char_level_update_2();
void birch_char_power_load_0();  // d0 = power class
void birch_char_power_load_1();
void birch_char_power_load_2();
void birch_hit_apply_attack();    // a0 attacker, a2 the object hit; d0 := damage
void birch_hit_apply_attack16();  // a4 attacker, a0 the object hit; d0 := damage
void birch_all_players_flag220();
void birch_all_players_flag();
// The body and weapon palettes of a player (a0) from its look and power
// rows.
void birch_player_palette_load();
// The low twelve bits of an object palette's 16 colours from a row, the
// brightness nibbles kept.
void birch_palette_row_load(uint32_t number, const uint16_t* row);
void birch_player_palette2_load();
