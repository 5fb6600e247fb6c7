// Character 7 in the three versions: one body of code over each version's
// constants (fighters/c7_rules.h) and field order. A ranged fighter: normals
// by distance, a slide on the crouching kicks, a dive from a jump, a hold
// throw and a toss, the shot move and the burst move that fire its two
// shots (fighters/c7_shots.cpp), DAMSON's teleport, and a victory whose
// second pose floats.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/damson/fighters/c7_binding.h"
#include "titles/damson/fighters/c7_rules.h"

struct CharacterTable;
struct PlayerWork;
struct WorkRecord;

// The character areas, each version in its own order.
struct C7Area {  // ASPEN
  int8_t c7_dive_dir;
  C7CommandRecord c7_cmd0, c7_cmd1;
  int8_t c7_move;  // 0 shot move, 1 burst move (2 DAMSON's teleport)
  int16_t c7_sound_delay;
  int8_t c7_cmd0_strength, c7_cmd1_strength;
  int8_t c7_dive_landed;
  uint8_t spare15;
  int32_t c7_slide_speed, c7_slide_decel;  // 16.16
};
struct C7dArea {  // DAMSON
  int8_t c7_dive_dir;
  C7CommandRecord c7_cmd0, c7_cmd1;
  int8_t c7_move;
  int8_t c7_tele_variant, c7_tele_delay;
  int8_t c7_cmd2_step, c7_cmd2_timer;
  uint8_t c7_cmd2_back;
  uint8_t spare15;
  int16_t c7_tele_origin_x;
  int16_t c7_sound_delay;
  uint16_t c7_cmd2_dir;
  int8_t c7_cmd0_strength, c7_cmd1_strength;
  int8_t c7_dive_landed;
  uint8_t spare25[3];
  int32_t c7_slide_speed, c7_slide_decel;
};
struct C7nArea {  // NORMAL
  int8_t c7_dive_dir;
  C7CommandRecord c7_cmd0, c7_cmd1;
  int8_t c7_move;
  int16_t c7_sound_delay;
  int8_t c7_cmd_window;  // a completed command may start its move while nonzero
  uint8_t spare13[3];
  int32_t c7_slide_speed, c7_slide_decel;
};
// The computer module sets c7_move before it calls the shot moves' steps.
static_assert(offsetof(C7Area, c7_move) == kC7MoveByte && offsetof(C7dArea, c7_move) == kC7MoveByte &&
              offsetof(C7nArea, c7_move) == kC7MoveByte);
C7Area& c7_area(PlayerWork& p);
C7dArea& c7d_area(PlayerWork& p);
C7nArea& c7n_area(PlayerWork& p);

// The slot routines, one body for the three versions.
uint8_t fgt_c7_stand_attack_check();
uint8_t fgt_c7_crouch_attack_check();
int8_t fgt_c7_air_attack_check();
uint8_t fgt_c7_command_check();
void fgt_c7_frame_hook();
void fgt_c7_command_move_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c7_attack_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c7_victory_run();

// The shot moves' steps the computer module calls through the dispatchers.
void fgt_c7_move38_start();
void fgt_c7_shot1_spawn();
int32_t fgt_c7_hold_tick();
void fgt_c7_shot2_spawn();
int32_t fgt_c7_charge_tick();

// The inits (the version's table and its two shot routines), the init
// dispatcher's form that binds them, and the tables.
void fgt_n7_init();
void fgt_a7_init();
void fgt_d7_init();
void fgt_c7_own_init_v();
const CharacterTable& fgt_c7_table(int32_t version);

// The shots (fighters/c7_shots.cpp): each version's pair, the same code
// over its own data.
void fgt_n7_shot1_run();
void fgt_n7_shot2_run();
void fgt_a7_shot1_run();
void fgt_a7_shot2_run();
void fgt_d7_shot1_run();
void fgt_d7_shot2_run();
// The burst's place by its owner's frame mark: (x, y) offsets.
extern const int16_t kC7BurstPoses[4][2];

// The character's data (fighters/c7_data.cpp).
struct HoldOffsetTable;
struct CharacterRecord;
struct C7Tables {
  const void* anim_table;  // DAMSON's also a computer module's
  const void* effect_anims;
  const HoldOffsetTable* holds;
  const CharacterRecord* body;
  const CharacterRecord* shot_boxes;   // the first shot's
  const CharacterRecord* burst_boxes;  // the burst's
  const int16_t* shot_steps;           // by strength: (x, y) facing +x, then facing -x
};
const C7Tables& c7_tables(int32_t version);
enum : uint8_t {
  kC7StandPunch = 32, kC7StandKick, kC7CrouchPunch, kC7CrouchKick, kC7AirPunch, kC7AirKick, kC7ShotMoves,
  kC7Victory, kC7Throws, kC7Spare41, kC7Teleport, kC7Groups
};
