// Character 1 in ASPEN and DAMSON: one body of code over a constants record
// of each version. Its command recognisers (the away-charge, the rapid
// punches and DAMSON's down-charge rising kick) with the command buffer
// (c1.cpp); its attacks, throws, command moves, victory pose and aura
// (c1_moves.cpp); its inits, tables and dispatchers (c1_tables.cpp) and its
// placeholder frames (c1_data.cpp).
#pragma once

#include <cstdint>

struct CharacterTable;
struct PlayerWork;
struct WorkRecord;

// The character area of an ASPEN or DAMSON character 1 side.
struct C1Area {
  uint8_t c1_charge_step, c1_charge_timer, c1_charge_window, c1_strength_timer;
  uint16_t c1_strengths;  // 3 all, 2 weak and medium, 1 weak only
  uint8_t c1_command;     // 0 charge rush, 1 rapid punches, 2 rising kick
  uint8_t c1_rush_strength, c1_rush_strength_new;
  uint8_t c1_mash_step;
  uint16_t c1_new_buttons;
  uint8_t c1_mash_timer, c1_mash_strength;
  uint8_t c1_lp_window, c1_lp_count, c1_mp_window, c1_mp_count, c1_hp_window, c1_hp_count;
  uint8_t c1_rush_timer, c1_contact, c1_command_started;
  // DAMSON's rising-kick recogniser.
  uint8_t c1_rise_step, c1_rise_timer, c1_rise_window, c1_rise_strength_timer;
  uint8_t c1_rise_strengths, c1_rise_strength_new, c1_rise_strength;
};
C1Area& c1_area(PlayerWork& p);

// What ASPEN and DAMSON differ in.
struct C1Constants {
  uint8_t charge_time[4];  // by charge_level
  bool rising_kick;
  uint8_t weak_rush_travel;  // the rush's second travel count, weak
  uint16_t aura_pattern;     // the aura's first pattern (the second follows)
};
// The player's version's (NORMAL reads ASPEN's).
const C1Constants& fgt_c1_constants(const PlayerWork& p);

// The round's charge level (0-3; 0 gives every charge its longest time).
// Nothing sets it yet.
extern uint8_t charge_level;

// One frame of each recogniser, for the current player. ASPEN's or DAMSON's
// constants by the player's version.
void fgt_c1_charge_step();
void fgt_c1_mash_step();
void fgt_c1_rise_step();
// The frame hook's recognisers in their order (the rising kick in DAMSON).
void fgt_c1_recognisers_run();
// Starts a buffered command once the player is free; 1 when started.
uint8_t fgt_c1_command_check();
// Clears the recognisers' steps as the inits do.
void fgt_c1_area_init();

// The slot routines of ASPEN and DAMSON.
uint8_t fgt_c1_stand_check();
uint8_t fgt_c1_crouch_check();
int8_t fgt_c1_air_check();
void fgt_c1_frame_hook();
void fgt_c1_attack_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c1_command_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c1_victory_run();
// The aura (effect routine 79's fighter part), on the current effect.
void fgt_c1_eff_state_run();

// The charge rush after its launch, shared with NORMAL: the dash (step
// `first_step`), the two travels, the rebound and the end, over the fields
// of the character's area. NORMAL also sets its charge timer at the dash.
struct C1RushView {
  uint8_t& contact;
  uint8_t& charge_step;
  uint8_t& rush_timer;
  uint8_t* charge_timer;
  uint8_t travel;  // the second travel's frames
  uint8_t first_step;
};
void fgt_c1_rush_steps(PlayerWork& p, const C1RushView& v);
// The toss throw's steps (the turn unless away is held, the throw on the
// marked frame with this damage index, the landing 40 pixels on), without
// ASPEN's animation start.
void fgt_c1_toss_steps(PlayerWork& p, uint8_t damage);

// The inits and the character tables (version 1 or 2).
void fgt_a1_init();
void fgt_d1_init();
const CharacterTable& fgt_c1_table(int32_t version);
// The dispatchers: the init of the side's version (the still table when
// none is bound), the victory of the side's version (what the computer
// module of character 1 poses with) and the aura of the effect owner's
// version (nothing for NORMAL).
void fgt_c1_own_init_v();
int32_t fgt_c1_victory_run_v();
void fgt_c1_eff_state_run_v();
// The computer module's animation table: the character's DAMSON table,
// whose groups hold the module's moves too.
void fgt_c1_cpu_tables_set();

// The character's data (c1_data.cpp): the animation table, the aura's two
// frame lists of a version, the throw boxes.
const void* c1_anim_table(int32_t version);
struct LinkedFrame;
const LinkedFrame* c1_aura_list(int32_t version, int list);
extern const int8_t kC1ThrowBoxes[3][4];
// Animation groups of the character's own moves.
enum : uint8_t {
  kC1StandPunch = 32, kC1StandKick, kC1CrouchPunch, kC1CrouchKick, kC1AirPunch, kC1AirKick, kC1Victory,
  kC1Rapid, kC1Rush, kC1Rise, kC1Groups
};
