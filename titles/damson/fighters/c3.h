// Character 3 in the three versions: one body of code over the side's
// version. ASPEN and DAMSON are the same but for the two commands' charge
// times; NORMAL branches in the shared routines (its distances, throw boxes,
// attack-frame count, victory sound) and has its own command start test,
// punch switch and random command. The repertoire: normals by distance with
// repeatable weak attacks, the hop kick, two ground and two air throws, the
// punch command (charge away, then toward and a punch) that throws the shot,
// the kick command (charge down, then up and a kick) that starts the rising
// kick, the victory poses and the ending sequence's walk to the opponent.
#pragma once

#include <cstdint>

#include "titles/damson/fighters/c3_charge.h"

struct CharacterTable;
struct PlayerWork;
struct WorkRecord;

// The character area of a character 3 side.
struct C3Area {
  C3Reader c3_punch;  // the punch command's reader
  uint8_t c3_ending_step;
  C3Reader c3_kick;   // the kick command's reader
  uint8_t c3_command_move;  // 0 shot move, 1 rising kick, 2 NORMAL's punch switch
  uint8_t c3_air_throw_punch, c3_air_throw_kick;
  uint8_t c3_shot_strength, c3_rising_strength;
  uint8_t c3_punch_cmd_strength;
  uint8_t c3_kick_cmd_strength;  // ASPEN and DAMSON; NORMAL's is the ending byte below
  uint8_t c3_attack_frames;      // NORMAL: frames of the attack so far
  uint8_t c3_throw_charge;       // NORMAL: the medium-punch throw's charge count
};
C3Area& c3_area(PlayerWork& p);
// The byte the ending's arrivals wait on (set by the arrival that enters
// first). NORMAL keeps its kick command's strength in the same byte, so a
// strength of 1 or 2 left from the round lets the second arrival in at once.
uint8_t& c3_ending_flag(PlayerWork& p);
uint8_t& c3_kick_cmd_strength(PlayerWork& p);

// The camera's two hold bytes: the ending sequence stops the camera
// following the fighters.
extern uint8_t camera_hold[2];

// The slot routines.
uint8_t fgt_c3_stand_attack_check();
uint8_t fgt_c3_crouch_attack_check();
int8_t fgt_c3_air_attack_check();
uint8_t fgt_c3_command_check();
void fgt_c3_frame_hook();
void fgt_c3_command_move_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c3_attack_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c3_victory_run();
// The shot move's recovery time into `timer` (ASPEN's and DAMSON's tables).
void fgt_a3_timer_set();
void fgt_d3_timer_set();

// What computer module 3 calls (DAMSON's victory and shot), and the DAMSON
// tables its side's slots 11 and 17 take.
struct CpuFighterMoves;
extern const CpuFighterMoves kFighterMoves3;
void fgt_c3_cpu_tables_set();

// The three inits and shot callbacks, and the init by the side's version
// (the still table when none is bound).
void fgt_n3_init();
void fgt_a3_init();
void fgt_d3_init();
void fgt_n3_shot_dispatch();
void fgt_a3_shot_dispatch();
void fgt_d3_shot_dispatch();
void fgt_c3_own_init_v();

const CharacterTable& fgt_c3_table(int32_t version);

// Character 3's data (c3_data.cpp): the animation table, the shot's
// animations, box record and speeds, the throw boxes.
struct CharacterRecord;
struct HoldOffsetTable;
struct C3Data {
  const void* anim_table;
  const void* effect_anims;
  const int8_t* throw_boxes;  // four entries of four
  const CharacterRecord* body;
  const CharacterRecord* shot_boxes;
  const int16_t* shot_steps;  // by strength: (x, y) facing +x, then facing -x
  const HoldOffsetTable* holds;  // a list of kC3HoldEntries a victim
};
const C3Data& c3_data(int32_t version);
inline constexpr int kC3HoldEntries = 18;

// The animation groups of the character's own moves.
enum : uint8_t {
  kC3StandPunch = 32, kC3StandKick, kC3CrouchPunch, kC3CrouchKick, kC3AirPunch, kC3AirKick, kC3ShotMove,
  kC3RisingKick, kC3Victory, kC3AirThrow, kC3PunchThrowLanding, kC3KickThrowLanding, kC3EndingPose, kC3Groups
};
// Sequences of each own group.
inline constexpr uint8_t kC3Sequences[kC3Groups - 32] = {8, 7, 3, 3, 6, 6, 3, 3, 2, 2, 1, 1, 1};
