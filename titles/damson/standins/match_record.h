// Stand-in until DAMSON's round flow, objects and effects replace it and
// match_record.cpp: the round flow's variables (the computer level's among
// them) that a checkpoint of the one-player game keeps, each with the width the
// checkpoint gives it, where the checkpoint state reaches it.
#pragma once

#include <cstdint>

struct MatchRecord {
  int16_t opponent_position;  // the one-player game's place in its opponent list
  int16_t next_opponent;
  int16_t cpu_level;          // the computer opponent's level
  uint8_t opponent_order[16]; // 12 characters, then four 16s
  uint8_t game_bytes[20];     // the game-record byte array (16: the one-player flag)
  uint8_t bonus_stage;        // 1 while the bonus stage runs
  uint8_t continue_count;
  int16_t game_word;
  uint8_t round_state[128];
  uint8_t round_flags[2];
  uint8_t game_byte;
  uint8_t round_mode;
  int16_t cpu_points;         // the computer level's point counter
  int16_t cpu_level_word;
};
extern MatchRecord match_record;
