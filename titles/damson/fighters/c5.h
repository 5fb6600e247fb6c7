// Character 5 in the three versions: one body of code over the side's
// version, the routines the versions share alike, NORMAL's differences as
// branches of them. Normals by distance with repeats, two ground throws and
// an air throw, the backward hop kick, the cross-over kick that lands behind
// the opponent, the dive kick that bounces off a hit, the victory poses; the
// command moves (c5_commands.cpp): the spin and the rapid kick in every
// version, DAMSON's shot throw and aerial spin, NORMAL's rare kick special.
// DAMSON's side carries an overlay work the player drawer draws with it.
#pragma once

#include <cstdint>

struct CharacterTable;
struct PlayerWork;
struct WorkRecord;

// The character area of a character 5 side. The repeat fields come first:
// the computer module's near/far restart reads and writes the same ones.
struct C5Area {
  uint8_t c5_chain_distance;  // the repeat takes the near sequence below it
  uint8_t c5_chain_near_seq, c5_chain_far_seq;
  uint8_t c5_chain_ok;        // the attack may be repeated by its button
  uint16_t c5_spin_delay, c5_spin_delay_max;  // 8.8 frames an image
  uint8_t c5_spin_step, c5_charge_timer, c5_up_window, c5_kick_tick;
  uint8_t c5_spin_strength;
  uint8_t c5_command;         // 0 spin, 1 rapid kick, 2 shot throw
  uint8_t c5_kick_window;     // 6, 4, 2; NORMAL keeps its command window here
  uint8_t c5_spin_image_timer, c5_spin_image;
  uint8_t c5_spin_hold, c5_spin_delay_step;
  uint8_t c5_attack_continues, c5_hit_landed;
  uint8_t c5_new_rel;         // kicks newly pressed (facing-relative)
  uint8_t c5_rush_step, c5_rush_time, c5_rush_button;
  uint8_t c5_rush_gap[3], c5_rush_count[3];  // by kick: weak, medium, strong
  uint8_t c5_chain_button;
  uint8_t c5_spin_strength_in;
  // DAMSON's.
  uint8_t c5_arc_step, c5_arc_timer, c5_arc_punch_window;
  uint8_t c5_shot_strength_in, c5_shot_strength;
  uint8_t c5_spin_aerial, c5_air_charge_timer;
};
C5Area& c5_area(PlayerWork& p);
// NORMAL's command window: a command move may start while it is nonzero.
uint8_t& c5_command_window(PlayerWork& p);

// The slot routines.
uint8_t fgt_c5_stand_attack_check();
uint8_t fgt_c5_crouch_attack_check();
int8_t fgt_c5_air_attack_check();
uint8_t fgt_c5_command_check();
void fgt_c5_frame_hook();
void fgt_c5_command_move_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c5_attack_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c5_victory_run();

// The hop and cross-over kicks' steps (the computer module binds them too):
// on a computer side they swing and restart by near/far themselves.
void fgt_c5_hop_kick_start();
void fgt_c5_hop_kick_launch();
void fgt_c5_hop_kick_flight();
void fgt_c5_cross_kick_launch();
void fgt_c5_cross_kick_flight();
// The dive kick's edge test: 1 closer than 96 to the view's left; beyond
// 288 the speeds are turned back and 1; else 0.
int32_t fgt_a5_near_edge();
int32_t fgt_n5_near_edge();
// The attack's animation: group by kind and button, sequence attack_seq.
int32_t fgt_n5_attack_anim_start();
int32_t fgt_a5_attack_anim_start();

// What computer module 5 calls: the attack's animation by the side's
// version (NORMAL's routine serves DAMSON), DAMSON's height and edge tests,
// victory and shot, and the DAMSON tables its slots 11 and 17 take.
int32_t fgt_c5_attack_anim_v();
int32_t fgt_d5_high_check();  // 1 above 87
int32_t fgt_d5_near_edge();
struct CpuFighterMoves;
extern const CpuFighterMoves kFighterMoves5;
void fgt_c5_cpu_tables_set();

// The three inits, DAMSON's shot callback, and the init by the side's
// version (the still table when none is bound).
void fgt_n5_init();
void fgt_a5_init();
void fgt_d5_init();
void fgt_d5_shot_dispatch();
void fgt_c5_own_init_v();
const CharacterTable& fgt_c5_table(int32_t version);

// The command moves (c5_commands.cpp).
void c5_readers_run(PlayerWork& p);
void c5_command_move(PlayerWork& p);
// NORMAL's rare kick special on a kick press the one-in-512 chose.
void c5_rare_kick_special(PlayerWork& p);
// DAMSON's aerial spin may start: not unable to act, moving forward.
int32_t fgt_d5_air_spin_test();

// Character 5's data (c5_data.cpp).
struct CharacterRecord;
struct C5Data {
  const void* anim_table;
  const void* shot_cell;      // slot 17: a cell pointing at the shot's three animations
  const int8_t* throw_boxes;  // two entries of four: ground, air
  const CharacterRecord* body;
  const CharacterRecord* shot_boxes;  // by strength
  const int16_t* shot_steps;  // by strength: (x, y) facing +x, then facing -x
};
const C5Data& c5_data(int32_t version);

enum : uint8_t {
  kC5StandPunch = 32, kC5StandKick, kC5CrouchPunch, kC5CrouchKick, kC5AirPunch, kC5AirKick,
  kC5Victory = 40, kC5SpinWindUp, kC5SpinWeak, kC5SpinLanding, kC5RapidKick, kC5SpinMedium, kC5SpinStrong,
  kC5ShotThrow, kC5AirSpinWeak, kC5AirSpinMedium, kC5AirSpinStrong, kC5Groups
};
