// The collisions of a play frame (and of the attract's scenes): box tests
// on the sprite positions that only mark what was hit by its state byte
// (the ship 0x3F, an enemy or group object 0x3F or 0x6F, a shot 0x3F, the
// bomb 0x6F, a large enemy 0x6F with its hit counted); the objects' own
// routines carry the hits out. Shots meet the enemies and the group on
// even frames; the bomb, the shots against the large enemies and, while
// the ship lives, the ship against everything on odd frames.
#pragma once

void juniper_collisions();

void juniper_shot_tests();
void juniper_shots_vs_enemies();
void juniper_shots_vs_group();
void juniper_bomb_vs_enemies();
void juniper_bomb_vs_large();
void juniper_bomb_vs_group();
void juniper_shots_vs_large();
void juniper_player_vs_enemies();
void juniper_player_vs_bullets();
void juniper_player_vs_large();
void juniper_player_vs_group();
// IX at the first active enemy whose sprite touches the ship's; Z set when
// there is one.
void juniper_find_touching_enemy();
