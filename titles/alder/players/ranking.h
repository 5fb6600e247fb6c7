// ALDER's ranking insertion and name entry (a6 = a player record), and the
// join machine's routines they run in.
#pragma once

#include <cstdint>

#include "titles/alder/alder.h"
#include "titles/alder/players/join_machine.h"

// RankingTable: ten entries of 16 bytes, best first (rank number, three
// letter codes, the score in big-endian BCD, the stage reached), then a
// 16-byte swap buffer.
inline constexpr uint32_t kRankingEntries = 10;
inline constexpr uint32_t kRankingSwap = 0x83da;
// Letter codes: 0-31 characters (0 "A", 31 blank), 32 END, 33 back.
inline constexpr uint32_t kBlankLetter = 31, kEndMark32 = 32, kBackMark = 33;

// The player's ranking entry during the entry (work-RAM offset), by player.
extern uint32_t alder_rank_entry[2];
extern const uint8_t alder_default_names[10][4];

void alder_rank_insert();
void alder_name_entry_start();
void alder_name_entry_step();
void alder_name_entry_resume();
void alder_name_entry_finish();
void alder_name_change_letter();
void alder_rank_draw();
void alder_name_store();
void alder_name_check();  // a0 = a ranking entry
