// Character 2 in ASPEN and DAMSON: one body of code over a constants record
// of each version (DAMSON adds the rising rush, keeps the charge at 60 and
// plays only its own victory sound). Its recognisers with the command
// buffer, the normals, the hold throw that clings to the opponent, the
// charge rush, the rapid punches, DAMSON's rising rush and the victory with
// its arrival in the final battle (c2.cpp); its placeholder frames and hold
// lists (c2_data.cpp).
#pragma once

#include <cstdint>

#include "platform/ptr32.h"

struct CharacterTable;
struct PlayerWork;
struct WorkRecord;

// The character area of an ASPEN or DAMSON character 2 side.
struct C2Area {
  pf::Ptr32<WorkRecord> c2_arrival_effect;  // the victory's arrival
  uint16_t c2_strengths;    // 6, 4, 2, 0: strength s allowed while at least 2s + 2
  uint16_t c2_new_buttons;
  uint8_t c2_charge_step, c2_charge_timer, c2_charge_window, c2_strength_timer;
  uint8_t c2_command;       // 0 charge rush, 1 rapid punches, 2 rising rush
  uint8_t c2_rush_strength, c2_rush_strength_new;
  uint8_t c2_mash_step, c2_mash_timer, c2_mash_strength;
  uint8_t c2_lp_window, c2_lp_count, c2_mp_window, c2_mp_count, c2_hp_window, c2_hp_count;
  uint8_t c2_rush_timer, c2_pulse_timer, c2_contact, c2_start_delay;
  uint8_t c2_hold_victim;   // whose hold list places the player (the opponent's character)
  // DAMSON's rising recogniser and rush.
  uint8_t c2_rise_step, c2_rise_strength_new, c2_rise_strength, c2_rise_charge, c2_rise_window,
      c2_rise_press_window;
};
C2Area& c2_area(PlayerWork& p);

// The slot routines of ASPEN and DAMSON.
uint8_t fgt_c2_stand_check();
uint8_t fgt_c2_crouch_check();
int8_t fgt_c2_air_check();
uint8_t fgt_c2_command_check();
void fgt_c2_frame_hook();
void fgt_c2_attack_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c2_command_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_a2_victory_run();
// The victory's arrival (routine 37, type 10, layer 6) spawned for the
// player once ending_phase is 2; null before, or while no effect work is free.
WorkRecord* fgt_c2_arrival_spawn(WorkRecord& w);
void fgt_d2_victory_run();
// The hold throw's step by routine3 (the attack state's and the computer
// module's).
void fgt_a2_substate_run(PlayerWork& p);
// Places the holding player by entry i of the victim's hold list, i its own
// frame's hold index (an index past the list takes entry 0, reported once).
void fgt_c2_hold_place(PlayerWork& p, uint8_t victim);
// One held frame of the hold throw, both versions' (the player placed by
// the victim's list): true once it ends, on the time running out or the
// victim's mash (the victim knocked down), or on the bite's throw.
bool fgt_c2_hold_frame(PlayerWork& p, uint8_t victim);
void fgt_d2_substate_run(PlayerWork& p);

void fgt_a2_init();
void fgt_d2_init();
const CharacterTable& fgt_c2_table(int32_t version);
// The init of the side's version (the still table when none is bound).
void fgt_c2_own_init_v();
// The computer module's animation table: the character's DAMSON table,
// whose groups hold the module's moves too.
void fgt_c2_cpu_tables_set();

// The character's data (c2_data.cpp).
const void* c2_anim_table(int32_t version);
struct HoldOffset;
struct HoldOffsetTable;
// The hold list (five entries) of a victim character.
const HoldOffset* c2_hold_list(int32_t victim);
inline constexpr int kC2HoldEntries = 5;
// Slot 10's table: entry 0 and entry 3 of every victim's list where the
// held side's placement looks them up (character + 4 x the hold index).
extern const HoldOffsetTable kC2HoldOffsets;
extern const int8_t kC2ThrowBox[4];
enum : uint8_t {
  kC2StandPunch = 32, kC2StandKick, kC2CrouchPunch, kC2CrouchKick, kC2AirPunch, kC2AirKick, kC2Victory, kC2Hold,
  kC2Rush, kC2Rapid, kC2Arrival, kC2Rise, kC2Groups
};
