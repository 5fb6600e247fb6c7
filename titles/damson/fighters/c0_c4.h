// Characters 0 and 4: one body of fighting code in the three versions, run
// over a constants record of each character and version. Character 4
// differs in three places (its kick throw leaps back, its medium and strong
// lunges are faster in ASPEN and DAMSON, and it has a pose of its own after
// winning the match) and fires shots of kind 5 where character 0's are kind
// 0. ASPEN and DAMSON differ only in a command's completion (DAMSON starts
// a rush in the air); NORMAL has no command buffer, a window of its own for
// commands and a random command on about one attack press in 512.
#pragma once

#include <cstdint>

#include "platform/ptr32.h"

struct CharacterTable;
struct PlayerWork;
struct WorkRecord;

// The character area of a character 0 or 4 side.
struct C0Tracker {
  int8_t step, window, done;
};
struct C0Area {
  C0Tracker c0_tracker0;  // the shot: down, down-forward, forward + punch
  C0Tracker c0_tracker1;  // the rush: down, down-back, back + kick
  C0Tracker c0_tracker2;  // the lunge: forward, down, down-forward + punch
  int8_t c0_command;      // the command move being run: 0 shot, 1 rush, 2 lunge
  int8_t c0_rush_count;   // spin loops left
  int8_t c0_cmd_window;   // NORMAL: a completed command may start while nonzero
  int8_t c0_victory_wait;
  uint8_t spare[3];
  pf::Ptr32<WorkRecord> c0_victory_effect;  // character 4's match pose's arrival
  int8_t c0_air_rush;     // DAMSON: the rush was entered in the air
  int8_t c0_tracker1_strength, c0_tracker2_strength, c0_tracker0_strength;
  int32_t c0_vx, c0_ax, c0_vy, c0_ay;  // 16.16, vy positive upward
};
C0Area& c0_area(PlayerWork& p);

// What the ending flow and the victory arrivals share: the ending's phase
// (2 when the arrivals act; nothing sets it yet) and a block no routine sets.
extern uint8_t ending_phase;
extern uint8_t arrival_block;

// The slot routines.
uint8_t fgt_c0_stand_check();
uint8_t fgt_c0_crouch_check();
int8_t fgt_c0_air_check();   // ASPEN's and DAMSON's; NORMAL character 0's as well
int8_t fgt_n4_air_check();   // NORMAL character 4's: it closes the command window
uint8_t fgt_c0_command_check();
void fgt_c0_frame_hook();
void fgt_c0_command_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c0_attack_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c0_victory_run();
// A rush may not start in the air: a computer side, falling faster than 5.0
// a frame, or unable to act.
bool fgt_c0_air_blocked();

// The moves the computer modules call directly (their caller sets
// attack_strength and, for the rush, c0_air_rush first).
int32_t fgt_c0_accum_add();
void fgt_c0_move38_start();
void fgt_c0_shot_spawn();
int32_t fgt_c0_hold_tick();
void fgt_c0_lunge_move();
void fgt_c0_lunge_steps();
void fgt_c0_rush_move();
void fgt_c0_rush_steps();

// The six inits and the shot callbacks of each version and character.
void fgt_n0_init();
void fgt_a0_init();
void fgt_d0_init();
void fgt_n4_init();
void fgt_a4_init();
void fgt_d4_init();
void fgt_n0_shot_dispatch();
void fgt_a0_shot_dispatch();
void fgt_d0_shot_dispatch();
void fgt_n4_shot_dispatch();
void fgt_a4_shot_dispatch();
void fgt_d4_shot_dispatch();

// What the computer modules 0 and 4 call (DAMSON's moves, shot and
// victory), and the DAMSON tables their side's slots 11 and 17 take for them.
struct CpuFighterMoves;
extern const CpuFighterMoves kFighterMoves0, kFighterMoves4;
void fgt_c0_cpu_tables_set(int32_t character);

// The character table of character 0 or 4 in a version (0-2).
const CharacterTable& fgt_c0_table(int32_t character, int32_t version);

// The two characters' data (c0_c4_data.cpp): animation tables, the shots'
// animations, box records and speeds, throw boxes and hold offsets.
struct HoldOffsetTable;
struct CharacterRecord;
struct C0Data {
  const void* anim_table;  // DAMSON's also a computer module's
  const void* effect_anims;
  const int8_t* throw_boxes;  // two entries of four: the punch throw, the kick throw
  const HoldOffsetTable* holds;
  const CharacterRecord* body;
  const CharacterRecord* shot_boxes;
  const int16_t* shot_steps;  // by strength: (x, y) facing +x, then facing -x
};
const C0Data& c0_data(int32_t character, int32_t version);
// Animation groups of the two characters' own moves.
enum : uint8_t {
  kC0StandPunch = 32, kC0StandKick, kC0CrouchPunch, kC0CrouchKick, kC0AirPunch, kC0AirKick, kC0Shot, kC0Lunge,
  kC0Rush, kC0Victory, kC0Throw, kC4MatchPose, kC0Groups
};
