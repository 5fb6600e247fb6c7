// What a checkpoint of the one-player game keeps of the player control
// besides the round flow's own values: the next opponent, the round mode
// and the computer-level word. The game keeps them for the checkpoint
// only; a restore puts them back as they were saved.
#pragma once

#include <cstdint>

struct MatchWords {
  int16_t next_opponent;
  uint8_t round_mode;
  int16_t cpu_level_word;
};
inline MatchWords match_words;
