// Stand-in until DAMSON's player control and computer opponent replace it and
// player_control.cpp: the sides' routine slots, the message window's reset
// and the title flow's entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"

// The fighters' frame of a human side and of a computer side (the stand-in
// fighters': walking, guarding, a punch and a kick by the mapped pads, the
// computer walking up; a hit takes the vitality, a knock-out falls, and once
// the round is decided each takes its pose, setting pose_done when it has
// run); the return to standing neutral and to crouching.
void plr_state_run();
void cpu_state_run();
void plr_frame();
void plr_frame_crouch();

// What a checkpoint of the one-player game keeps of the player control: the
// next opponent, the round mode and the computer-level word.
struct MatchWords {
  int16_t next_opponent;
  uint8_t round_mode;
  int16_t cpu_level_word;
};
extern MatchWords match_words;

// The effect routines of the player control: the cast roll's rows 80-84 and the ending's own
// effect numbers (36, 37, 42, 45, 75, 78, 87, 88, 114, 115), which do nothing
// here.
void eff_routine80_run();
void eff_routine81_run();
void eff_routine82_run();
void eff_routine83_run();
void eff_routine84_run();
void eff_ending_standin();

// Zeroes the per-match fields of both records (and side 0's tally).
void plr_match_fields_clear();

// Bit 1 of the game options byte.
bool version_mix();


void msg_reset();
// Game task 0's entry of the title menu. A start the start confirmation
// chose (StartModeRequest) is taken without the menu: a new game or the
// checkpoint's starts the one-player task (with game task 2's side entry),
// its return the attract's
// demonstration. Otherwise a menu of ours whose one-player game starts the
// one-player task (the other modes are refused); after its time the
// attract's demonstration.
[[noreturn]] void title_flow_task();
// A game event of a work (a fighter's head or a stage object) as a
// vibration code 0-9 for the work's side.
void hud_banner_event(const WorkRecord* work, int32_t event, int32_t type);
