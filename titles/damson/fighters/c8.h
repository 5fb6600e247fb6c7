// Character 8 in ASPEN and DAMSON: one body of code over a constants record
// of each version (the first charges, the skimming kick's speeds, throw box
// 4). A charge fighter: normals with a repeatable weak punch and a slide,
// two throws, the flying punch, the skimming kick and the head stomp (with
// its bounce or rebound and the dive punch), all three entered by the
// shared charge detectors (fighters/charge_detector.h), a victory with two
// poses and two overlay works the player is drawn with. NORMAL's table does
// nothing but end its won pose, over NORMAL's own data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/damson/fighters/charge_detector.h"

struct CharacterTable;
struct PlayerWork;
struct WorkRecord;

// The character area of an ASPEN or DAMSON side.
struct C8Area {
  ChargeDetector c8_cmd0;  // away, then toward + punch
  int8_t c8_fly_strength;
  ChargeDetector c8_cmd1;  // away, then toward + kick
  int8_t c8_skim_strength;
  ChargeDetector c8_cmd2;  // down, then up + kick
  int8_t c8_stomp_strength;
  int8_t c8_move;          // 0 flying punch, 1 skimming kick, 2 head stomp
  uint16_t c8_fly_group;
  int8_t c8_rebound;       // 0 bounce off, 1 rebound (the dive punch may follow)
  int8_t c8_lift_phase;    // 0 the stomp's lift rises, 1 it falls
  uint8_t c8_contact_facing;
  uint8_t spare27;
  int16_t c8_fly_time;
};
static_assert(offsetof(C8Area, c8_fly_group) == 22 && sizeof(C8Area) == 30);
C8Area& c8_area(PlayerWork& p);

// What ASPEN and DAMSON differ in.
struct C8Constants {
  bool damson;               // the first charges are DAMSON's fixed ones
  int16_t skim_speed[3];     // by strength
  const int8_t* throw_boxes; // six entries of four (entry 4 differs)
};
const C8Constants& fgt_c8_constants(const PlayerWork& p);

// The slot routines of ASPEN and DAMSON.
uint8_t fgt_c8_stand_attack_check();
uint8_t fgt_c8_crouch_attack_check();
int8_t fgt_c8_air_attack_check();
uint8_t fgt_c8_command_check();
void fgt_c8_frame_hook();
void fgt_c8_command_move_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c8_attack_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c8_victory_run();
// NORMAL's every routine slot but the won pose's.
uint8_t fgt_n8_nothing();

// The inits and the tables (version 0-2), the victory dispatcher the
// computer module 8 poses with (NORMAL: the pose is over at once, so the
// round ends) and the module's fighter routines.
void fgt_n8_init();
void fgt_a8_init();
void fgt_d8_init();
const CharacterTable& fgt_c8_table(int32_t version);
void fgt_c8_victory_run_v();
struct CpuFighterMoves;
extern const CpuFighterMoves kFighterMoves8;

// The character's data (c8_data.cpp).
struct CharacterRecord;
struct C8Data {
  const void* anim_table;
  const CharacterRecord* body;
};
const C8Data& c8_data(int32_t version);
extern const int8_t kC8AspenThrowBoxes[6][4], kC8DamsonThrowBoxes[6][4], kC8NormalThrowBox[1][4];

// The stomp's aim heights above the opponent by its character: standing,
// crouching, airborne.
extern const uint8_t kC8AimHeights[3][12];

// Animation groups of the character's own moves.
enum : uint8_t {
  kC8Victory = 32, kC8Spare33, kC8StandPunch, kC8StandKick, kC8CrouchPunch, kC8CrouchKick, kC8AirPunch, kC8AirKick,
  kC8FlyWeak, kC8FlyMedium, kC8FlyStrong, kC8Stomp, kC8Skim, kC8Groups
};
