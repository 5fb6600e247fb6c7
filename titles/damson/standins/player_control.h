// Stand-in until DAMSON's player control and computer opponent replace it and
// player_control.cpp: the sides' routine slots, the message window's reset
// and the title flow's entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/work/game_state.h"

// Each side's routine and data slots (18 words), filled by its character's
// init: slot 11 the animation table, slot 15 the character record; the
// stand-in fighters fill slot 11 with their animations.
inline constexpr int kSideSlots = 18, kSlotAnimationTable = 11, kSlotCharacter = 15;
struct SideRoutineSlots {
  pf::Ptr32<const void> slots[kSideSlots];
};
extern SideRoutineSlots side_routine_slots[2];

// What a checkpoint of the one-player game keeps of the player control: the
// next opponent, the round mode and the computer-level word.
struct MatchWords {
  int16_t next_opponent;
  uint8_t round_mode;
  int16_t cpu_level_word;
};
extern MatchWords match_words;

// The effect routines of the player control: the per-fighter effect of row
// 79 by its owner's version, the cast roll's rows 80-84 and the ending's own
// effect numbers (36, 37, 42, 45, 75, 78, 87, 88, 114, 115), which do nothing
// here.
void eff_routine79_fighter_v();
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
// checkpoint's starts the one-player task, its return the attract's
// demonstration. Otherwise a menu of ours whose one-player game starts the
// one-player task (the other modes are refused); after its time the
// attract's demonstration.
[[noreturn]] void title_flow_task();
// Once a task step of a one-player game: joins by START on the other pad,
// the continue question's answer and time, the game-over effect's end.
void plr_side_service();
// A game event of a work (a fighter's head or a stage object) as a
// vibration code 0-9 for the work's side.
void hud_banner_event(const WorkRecord* work, int32_t event, int32_t type);
