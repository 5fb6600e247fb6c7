// Character 9 in ASPEN and DAMSON: one body of code and data, DAMSON giving
// every step of a command input 3 frames more. Normals with a throw, one
// sequence recogniser over four commands (the upper and lower shot, the
// rising punch in 16.16 steps of its own, the leaping kick), a victory with
// two poses, and its shot (callback word 4). NORMAL's table does nothing but
// end its won pose, over NORMAL's own data, and sets no shot.
#pragma once

#include <cstddef>
#include <cstdint>

struct CharacterTable;
struct PlayerWork;
struct WorkRecord;

// One command's recogniser record.
struct C9Recogniser {
  uint8_t step;      // 0, 1 or 2
  int8_t window;     // frames left for the next input
  uint8_t done;
  uint8_t position;  // the sequence's next entry
  uint8_t no_shot;   // 1: ignored while the player's shot flies
};
static_assert(sizeof(C9Recogniser) == 5);

// The character area of an ASPEN or DAMSON side. The rising punch's speeds
// are kept as 8.8 (its 16.16 values have no fraction below 1/256), so the
// area holds them.
struct C9Area {
  uint16_t c9_attack_group;
  int16_t c9_rise_sound;
  C9Recogniser c9_cmd[4];  // commands 0 upper shot, 1 rising punch, 2 lower shot, 3 leaping kick
  uint8_t c9_command;
  uint8_t c9_victory_wait;
  uint8_t c9_cmd0_strength, c9_cmd2_strength, c9_cmd1_strength, c9_cmd3_strength;
  int16_t c9_rise_vx, c9_rise_ax, c9_rise_vy, c9_rise_ay;
};
static_assert(offsetof(C9Area, c9_command) == 24 && sizeof(C9Area) == 38);
C9Area& c9_area(PlayerWork& p);

// What ASPEN and DAMSON differ in: frames added to every drawn window.
struct C9Constants {
  int8_t window_extra;
};
const C9Constants& fgt_c9_constants(const PlayerWork& p);

// The commands' sequences (three directions of the facing word, then the
// buttons), in the order they are tried.
struct C9Command {
  uint8_t command;
  uint16_t entries[3];
  uint8_t buttons;
  bool no_shot;
};
extern const C9Command kC9Commands[4];
extern const int8_t kC9Windows[32];

// The slot routines of ASPEN and DAMSON.
uint8_t fgt_c9_stand_attack_check();
uint8_t fgt_c9_crouch_attack_check();
int8_t fgt_c9_air_attack_check();
uint8_t fgt_c9_command_check();
void fgt_c9_frame_hook();
void fgt_c9_command_move_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c9_attack_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c9_victory_run();
// The shot routines of callback word 4.
void fgt_a9_shot_dispatch();
void fgt_d9_shot_dispatch();

// The inits and the tables (version 0-2), the victory dispatcher the
// computer module 9 poses with (NORMAL: the pose is over at once, so the
// round ends) and the module's fighter routines.
void fgt_n9_init();
void fgt_a9_init();
void fgt_d9_init();
const CharacterTable& fgt_c9_table(int32_t version);
void fgt_c9_victory_run_v();
struct CpuFighterMoves;
extern const CpuFighterMoves kFighterMoves9;
// The computer side's slot 17: the shot's animations.
void fgt_c9_cpu_tables_set();

// The character's data (c9_data.cpp).
struct CharacterRecord;
struct C9Data {
  const void* anim_table;
  const void* shot_anims;  // slot 17: group 0, sequences 0-2 upper by strength, 3-5 lower
  const CharacterRecord* body;
  const CharacterRecord* shot_boxes;
  const int16_t* shot_steps;  // by strength: (x, y) facing +x, then facing -x
};
const C9Data& c9_data(int32_t version);
extern const int8_t kC9ThrowBox[1][4];

enum : uint8_t {
  kC9Victory = 32, kC9StandPunch, kC9StandKick, kC9CrouchPunch, kC9Air, kC9ShotMove, kC9Rise, kC9CrouchKick,
  kC9Leap, kC9Groups
};
