// The command queue and the display commands: routines queue {command,
// argument} with juniper_post_command, and the main loop's step runs them
// (texts, numbers, the ranking, the lives and bombs, the logo, the wipes).
#pragma once

// Runs every pending command in queue order, those the commands queue
// themselves included, and returns when the ring is empty.
void juniper_command_step();

// The text record at HL: drawn in its colour, or erased (character 0x20,
// colour 0), from its address on, 32 apart.
void juniper_text_draw();
void juniper_text_erase();
// A BCD byte in A, two digits through the ROM's digit codes at HL (32
// apart), colour C.
void juniper_draw_two_digits();
// The 3-byte BCD score at DE at HL (six cells 32 apart), colour C: digits
// as 0x30 + digit, a leading zero only colours its cell. HL ends at the
// cell after the sixth.
void juniper_draw_score();
// Command 2: the score of the player in turn, with its trailing zero.
void juniper_draw_player_score();
// Command 3: the top score, with its trailing zero.
void juniper_draw_top_score();
