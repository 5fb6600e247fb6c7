// Character 10 in the three versions. ASPEN and DAMSON share one body of
// code over a constants record each (the charge times and one crouching
// kick): normals with close and far variants, two held throws, a punch and
// a kick rush after a charge of away (8 pixels a frame, a trail behind),
// the power punch of three buttons held and let go (its level by the hold's
// length) and a victory that throws two pieces which land and lie. NORMAL
// has no fighting code: its table's routines do nothing (its round-won pose
// only ends at once), its data is its own.
#pragma once

#include <cstddef>
#include <cstdint>

struct CharacterTable;
struct PlayerWork;
struct WorkRecord;

// One rush recogniser's fields (the punch rush's, then the kick rush's).
struct C10Rush {
  uint8_t step;           // 0-4
  uint8_t charge;         // frames of away still needed
  uint8_t window;         // frames left to push toward
  uint8_t strength_timer; // frames until the allowed strengths shrink
  int8_t strengths;       // strength s is allowed while this is at least s + 1
  uint8_t strength_new;   // the strength the recogniser decoded
  uint8_t strength;       // the running rush's
};

// The character area of ASPEN and DAMSON.
struct C10Area {
  uint8_t c10_victory_pose;
  uint8_t c10_victory_step;
  C10Rush c10_prush;
  uint8_t c10_command;  // 0 punch rush, 1 kick rush, 2 power punch
  C10Rush c10_krush;
  uint8_t c10_chain;
  int16_t c10_rush_limit;
  int16_t c10_rush_start_x;
  int16_t c10_hold_timer;
  uint16_t c10_chain_group;
  uint16_t c10_chain_button;
  int16_t c10_phold_count, c10_khold_count;
  uint8_t c10_phold_step, c10_khold_step;
  uint8_t c10_phold_wait, c10_khold_wait;
  uint8_t c10_pulse_timer;  // the computer module's rush steps clear it too
  uint8_t c10_phold_level, c10_khold_level;
  uint8_t c10_power_level;
};
static_assert(sizeof(C10Area) == 40);
C10Area& c10_area(PlayerWork& p);

// What differs between ASPEN and DAMSON.
struct C10Version {
  uint8_t punch_charge[4];  // by charge_level
  uint8_t kick_charge[4];
  uint8_t crouch_medium_kick;  // the crouching medium kick's sequence
};
const C10Version& c10_version(int32_t version);
inline constexpr uint8_t kC10PunchLetGo = 70, kC10KickLetGo = 40;
// The power level of a hold count (0-7).
uint8_t c10_power_level_of(int32_t count);

// The slot routines (ASPEN's and DAMSON's; the letters a and d name the
// same code).
uint8_t fgt_c10_stand_attack_check();
uint8_t fgt_c10_crouch_attack_check();
int8_t fgt_c10_air_attack_check();
uint8_t fgt_c10_command_check();
void fgt_c10_frame_hook();
void fgt_c10_command_move_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c10_attack_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_a10_victory_run();
void fgt_d10_victory_run();
// NORMAL's routine of every routine slot.
uint8_t fgt_n10_nothing();

// The trail pulse (a trail effect on the player every 4 frames of a
// travelling move) and the victory piece (effect routine 58's fighter
// part), by version.
void fgt_a10_effect_pulse();
void fgt_d10_effect_pulse();
void fgt_a10_eff_state_run();
void fgt_d10_eff_state_run();
// The dispatchers: the computer module's victory slot (NORMAL: the pose
// ends at once, so the round can end), the pulse its rushes call, and the
// piece's run by its owner's version (nothing for NORMAL).
void fgt_c10_victory_run_v();
void fgt_c10_effect_pulse_v();
void fgt_c10_eff_state_run_v();

// What the computer module of character 10 takes of the fighter: the
// victory through its dispatcher.
struct CpuFighterMoves;
extern const CpuFighterMoves kFighterMoves10;

// The inits and the tables (NORMAL 18 words, ASPEN and DAMSON 17).
void fgt_n10_init();
void fgt_a10_init();
void fgt_d10_init();
const CharacterTable& fgt_c10_table(int32_t version);

// The character's data (c10_data.cpp).
struct HoldOffsetTable;
struct CharacterRecord;
struct LinkedFrame;
struct C10Tables {
  const void* anim_table;
  const HoldOffsetTable* holds;
  const CharacterRecord* body;
  const LinkedFrame* pieces[2];  // the victory pieces' frame lists by type
};
const C10Tables& c10_tables(int32_t version);
extern const int8_t kC10ThrowBoxes[1][4];
inline constexpr uint16_t kC10PiecePattern[2] = {104, 108};
enum : uint8_t {
  kC10StandPunch = 32, kC10StandKick, kC10Crouch, kC10Air, kC10PowerPunch, kC10PunchRush, kC10KickRush,
  kC10Victory, kC10Groups
};
inline constexpr uint8_t kC10PieceRoutine = 58;
