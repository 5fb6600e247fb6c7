// The sequences of the players' modules built over the skeleton: the
// level-up and the hold, the round-end walks with their movement tests, and
// the scene mode's puppets; their per-character tables.
#pragma once

#include <array>
#include <cstdint>

// The pose of each new level (0, 2, 4), by character.
extern const uint8_t BirchLevelUpPoseTable[3][16];

// Where a held player goes: {X, Y, Z offsets, facing} from the holder by
// its frame byte, a row set per holder type (18 types) and character.
struct BirchHoldRow {
  int16_t x, y, z;
  uint8_t facing;
};
struct BirchHoldSet {
  const BirchHoldRow* rows;
  uint32_t count;
};
extern const std::array<BirchHoldSet, 18> BirchHoldOffsetTable[3];
// The row for a holder's type and frame byte; a type or frame past the
// table is read as its last (with a diagnostic).
const BirchHoldRow& birch_hold_row(uint32_t character, uint32_t type, uint32_t frame);
void birch_player_held_place();  // a0 = player, a1 = holder

// The round-end walks: the form of each stage and round, the target points
// by stage, round and slot, and the stair path.
extern const uint8_t BirchRoundEndScriptTable[64];
extern const int16_t BirchRoundEndPointTable[8][8][4][2];
extern const int16_t BirchStairPath[13][2];
// The stair walk's exit past the scroll position, by character.
extern const uint16_t BirchStairExit[3];
void birch_walk_load_target();  // a0 = player
void birch_walk_aim_diagonal();
void birch_walk_aim_x();
void birch_walk_reach_z();  // d0 = 0 when reached
void birch_walk_reach_x();
void birch_player_round_end_step();  // a0 = player

// Scene mode: the player records as puppets, one routine per character.
void birch_scene_players();
void birch_scene_player();  // a0 = record
void birch_scene_player_run_c0();
void birch_scene_player_run_c1();
void birch_scene_player_run_c2();
