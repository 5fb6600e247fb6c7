// Character 6 in the three versions: one body of code over each version's
// data. A grappler: ten throws on the normal buttons (four of them holds in
// which both players mash), a command throw after a full circle of the four
// directions, and two-button moves in which it drifts under control while a
// path effect trails it. ASPEN is the base; DAMSON adds a kick-pair move,
// one jump kick, three frames for each step of the circle and a victory
// pose that stands still while its companion arrives; NORMAL starts its
// command throw and punch-pair move its own way.
#pragma once

#include <cstddef>
#include <cstdint>

struct CharacterTable;
struct PlayerWork;
struct WorkRecord;

// The character area, ASPEN's and DAMSON's order. c6_fx_countdown sits where
// the computer module of character 6 keeps the same countdown.
struct C6Area {
  uint8_t c6_cmd_step;
  int8_t c6_cmd_dir;
  int16_t c6_cmd_timer;
  int8_t c6_cmd_strength;
  int8_t c6_slam_stop;
  int8_t c6_throw_dir;
  uint8_t spare7;
  int16_t c6_hold_timer;
  int16_t c6_hold_kind;
  int8_t c6_fx_countdown;
  int8_t c6_chain_on;
  uint16_t c6_chain_buttons;
  int16_t c6_chain_dist;
  int8_t c6_chain_near;
  int8_t c6_chain_far;
  int8_t c6_victory_step;
  int8_t c6_special_kind;
};
// NORMAL's order; it leaves the bytes of ASPEN's c6_victory_step free (the
// DAMSON victory its table installs keeps its step there).
struct C6nArea {
  uint8_t c6_cmd_step;
  int8_t c6_cmd_dir;
  int16_t c6_cmd_timer;
  int8_t c6_cmd_strength;
  int8_t c6_cancel_timer;
  int8_t c6_slam_stop;
  int8_t c6_throw_dir;
  int16_t c6_hold_timer;
  int8_t c6_chain_on;
  uint8_t spare11;
  uint16_t c6_chain_buttons;
  int16_t c6_chain_dist;
  int8_t c6_chain_near;
  int8_t c6_chain_far;
  int16_t c6_hold_kind;
  uint8_t spare20[2];
  int8_t c6n_victory_step;
};
static_assert(offsetof(C6Area, c6_fx_countdown) == 12 && offsetof(C6Area, c6_victory_step) == 20);
static_assert(offsetof(C6nArea, spare20) == offsetof(C6Area, c6_victory_step));
C6Area& c6_area(PlayerWork& p);
C6nArea& c6n_area(PlayerWork& p);

// The slot routines (version letter n, a, d where a version has its own).
uint8_t fgt_c6_stand_attack_check();   // ASPEN's and DAMSON's
uint8_t fgt_n6_stand_attack_check();
uint8_t fgt_c6_crouch_attack_check();  // every version's
int8_t fgt_c6_air_attack_check();      // every version's (DAMSON's one more kick)
void fgt_c6_attack_run(int32_t side, int32_t one, WorkRecord* work);
uint8_t fgt_c6_command_check();        // ASPEN's and DAMSON's
void fgt_c6_frame_hook();
void fgt_c6_command_move_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_a6_victory_run();
void fgt_d6_victory_run();
void fgt_n6_victory_run();
void fgt_c6_victory_run_v();
// The path effect the two-button moves leave (routine 53, type 2); null
// when no effect work is free.
WorkRecord* fgt_a6_eff53_spawn();
WorkRecord* fgt_d6_eff53_spawn();
WorkRecord* fgt_c6_eff53_spawn_v();
// NORMAL's command throw try, nonzero when it started (or the blocked
// test's answer).
int32_t fgt_n6_command_throw_try();

// Parts the attack state and the hook share (c6.cpp, c6_command.cpp).
void fgt_c6_hold_run();
void fgt_c6_attack_step();
void fgt_c6_command_read();
void fgt_c6_punch_pair_start();
void fgt_c6_kick_pair_start();

// What the computer module of character 6 calls: DAMSON's victory (its
// two-button moves call fgt_d6_eff53_spawn themselves).
struct CpuFighterMoves;
extern const CpuFighterMoves kFighterMoves6;

// The inits, the init dispatcher's form that binds them, and the tables.
void fgt_n6_init();
void fgt_a6_init();
void fgt_d6_init();
void fgt_c6_own_init_v();
const CharacterTable& fgt_c6_table(int32_t version);

// The character's data (c6_data.cpp): animation table and hold offsets.
struct HoldOffsetTable;
struct CharacterRecord;
struct C6Data {
  const void* anim_table;
  const HoldOffsetTable* holds;
  const CharacterRecord* body;
};
const C6Data& c6_data(int32_t version);
// Its own animation groups.
enum : uint8_t {
  kC6StandPunch = 32, kC6StandKick, kC6CrouchPunch, kC6CrouchKick, kC6AirPunch, kC6AirKick, kC6CommandThrow,
  kC6Victory, kC6Arrival, kC6Groups
};
