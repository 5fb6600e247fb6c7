// Stand-in until DAMSON's player control and the fighters replace it: the
// computer side's frame where the engine does not drive (its body in
// player_fighters.cpp), the checkpoint's player-control words, the match
// fields' reset, the version-mix bit and the linked match's pause
// (player_control.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"

// The computer side's frame where the engine does not drive (a figure
// walking up to the player, knocked back by a hit, falling when knocked
// out, then its round-over pose), and its continuation of a move's end (the
// state entered with its steps from 0).
void cpu_standin_state_run();
void cpu_standin_continue(int32_t state);

// What a checkpoint of the one-player game keeps of the player control: the
// next opponent, the round mode and the computer-level word.
struct MatchWords {
  int16_t next_opponent;
  uint8_t round_mode;
  int16_t cpu_level_word;
};
extern MatchWords match_words;

// Zeroes the per-match fields of both records (and side 0's tally).
void plr_match_fields_clear();

// Bit 1 of the game options byte.
bool version_mix();

// The linked match's pause by START: a side's START pauses the fight, the
// pausing side's START goes on with it.
void link_pause_toggle();
