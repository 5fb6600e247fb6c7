// The play task's player phase: the 18 player shot records flown and burst,
// each player's fire button through the fire routine of the weapon, the
// special button's loop (a unit of the shared roll stock) and special
// attack with its sequences on task 1, and the weapon timer.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// 240 while a special attack's sequence runs, else 0; the player number + 1
// whose attack (or entry blast) destroys what it hits.
extern uint8_t sequoia_special_active;
extern uint8_t sequoia_special_killer;

// The phase as a task entry: its step, then the input phase.
void sequoia_players_phase();
// The phase without its chain.
void sequoia_players_phase_step();
void sequoia_player_shots_step();
// Player 0 or 1's fire and special buttons.
void sequoia_player_buttons(int32_t player);

// Frees the player's shot records (both blocks, by owner); burst and shots
// 0.
void sequoia_player_shots_clear(int32_t player);
// The player's live shot records among its nine, into `shots` too.
int32_t sequoia_player_shot_count(int32_t player);
void sequoia_weapon_timer(SequoiaPlayer& p);
// The player's weapon name and weapon time cleared from the text layer.
void sequoia_weapon_display_clear(SequoiaPlayer& p);

// The screen-wide damage of the player's special attack, its result in
// `special_result` (0 the evasive kind, 1, 2).
void sequoia_special_attack(SequoiaPlayer& p);
// Every live small enemy (general and second-pool records, no items) loses
// a hit point, credited to sequoia_special_killer.
void sequoia_special_hit_small();
// The groups of the first (0) or the second (1) family lose two hit points.
void sequoia_special_hit_groups(int32_t family);
// Every enemy shot record cleared: code 0, free, x 240.
void sequoia_enemy_shots_clear();
// The special attack's sequences, task 1's bodies by result 0, 2 and 1.
void sequoia_special_sequence_one();
void sequoia_special_sequence_two();
void sequoia_special_sequence_three();

// The weapon's family: 0 for 0, 1 for 1, 2 for 2 and 3, 3 for 4, 4 for 8,
// 5 for 16, 48 and 80.
int32_t sequoia_weapon_family(uint8_t weapon);
// The fire table's row of a weapon code: its family, the rows of weapon 16
// by bits 0x20 and 0x40 (SEQUOIA's; a module's own may fire nothing: -1).
int32_t sequoia_fire_row(uint8_t weapon);
// The fire routine of the player's weapon family: its step on the fire
// timer (or every cycle), its limits on the shots in flight and the burst,
// its pattern without and with the wings, its firing pose and sound.
void sequoia_fire(SequoiaPlayer& p);
