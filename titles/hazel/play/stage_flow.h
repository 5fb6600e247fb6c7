// The spine of HAZEL's play: the stage flow's start and the stage
// sequencer, which once a frame reads the stage script of the program
// data, scrolls the stage, places what the script places at its scroll
// positions, runs the boss sections along their paths and starts the next
// stage when a section or the script ends. It is the first of the four
// steps of the logic pass in task slot 0, each handing over to the next:
// the sequencer, the players' step, the players' shots and the object walk.
//
// The stage ends, the rank settings and the item-carrier settings are rows
// of the routine table, which the stage scripts and the stage tasks call by
// number.
#pragma once

#include <cstdint>

// Slot 0 after the stage start: the player-loss tasks, the script chosen
// (the demo's outside a game; in a game the first stage's, or the resumed
// stage's), then the sequencer.
void hazel_stage_flow_task();
// The script a resumed game plays for the stage counter's value: above 15
// the stages 8-16 again.
uint16_t hazel_resume_script(uint32_t counter);
// One step a frame; hands over to hazel_player_step.
void hazel_stage_sequencer();

// Rows 0 and 1: the stage cleared (the game cleared after stage 16, the
// bonus, the next stage's number) and the bonus alone; each then calls the
// routine of the stage-end index at 0xE038.
void hazel_stage_end();
void hazel_stage_end_bonus();
// The clear message and each player's bonus, while the bonus flag is set.
void hazel_stage_clear_bonus();
// The tile addresses of the result boxes for the display mode.
void hazel_stage_box_layout();
// The value of the 8-digit string at `address`.
uint32_t hazel_digits_value(uint16_t address);

// Rows 41-53: the rank of level C (low byte of BC): with two players level +
// level / 2, at most 16, into 0xE012 and 0xE013.
void hazel_rank_set();
// The level of rank row 41 + n (0-12).
uint8_t hazel_rank_level(int32_t n);
// Rows 54-56: the item-carrier countdown (0xE027): 1, 1 + bit 0 of 0xE008,
// 1 + its low two bits.
void hazel_item_next_1();
void hazel_item_next_2();
void hazel_item_next_4();
