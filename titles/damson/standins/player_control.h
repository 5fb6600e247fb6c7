// Stand-in until DAMSON's player control and computer opponent replace it and
// player_control.cpp: the computer side's frame and entries, the message
// window's reset and the title flow's entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"

// The computer side's frame (the stand-in fighter walking up to the
// player, a punch and a kick in the demonstration fights; a hit takes the
// vitality, a knock-out falls, and once the round is decided it takes its
// pose, setting pose_done when it has run).
void cpu_state_run();
// The computer's side of the player control's entries: its neutral return
// and its continuations of a move that ends standing, crouched, landing or
// guarding (each enters that state with its steps from 0); its decision in
// the neutral state (nothing).
enum class CpuContinuation { kStand, kCrouch, kMove, kGuard };
void cpu_neutral_return();
void cpu_continue(CpuContinuation next);
void cpu_neutral_decide();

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
// The linked match's pause by START: a side's START pauses the fight, the
// pausing side's START goes on with it.
void link_pause_toggle();
// Game task 0's entry of the title menu. A start the start confirmation
// chose (StartModeRequest) is taken without the menu: a new game or the
// checkpoint's starts the one-player task (with game task 2's side entry),
// its return the attract's
// demonstration. Otherwise a menu of ours whose one-player game starts the
// one-player task (the other modes are refused); after its time the
// attract's demonstration.
[[noreturn]] void title_flow_task();
