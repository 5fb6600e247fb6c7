// The screens between two fights of the one-player game: the opponent map,
// the pre-round step with the stage load, the round start, the next round,
// the post-match win screen, the ending, the end of the game, the
// challenger sequence and the link result; and the local continue screen.
// Each is a step routine of the flow's levels, run once a task step.
#pragma once

#include <cstdint>

void flow_wait_step();
void flow_round_end();
void round_start_run();
void next_round_run();
void flow_substep_run();
void flow_substep_run_b();
void ending_step();
void game_end_run();
void challenger_run();
void link_result_run();
void continue_step_run();
void win_quote_pick();
// The screen record's quote typed on (a number that names no message types
// nothing and counts as finished), or shown whole.
void quote_type_out();
void quote_show_whole();
// The opponent map's marks: the base, the playing sides' frames and
// characters, the fixed list, the beaten opponents (and character 8 with
// position 10).
void map_marks_spawn();
// The round-start effect list and the character-8 side palettes.
void round_start_palettes();
// The loser's continue quote: a slot of the loser's row not among the last
// two drawn, into the screen record's quote; the typewriter restarts.
void continue_quote_pick();
// The link result's continue face: five text entries from entry 36.
void continue_face_draw();
extern const uint16_t kFaceAttributeOffsets[12][2];

// The bonus stages' timer values (stages 12-15): round timer, its frames.
extern const uint8_t kBonusTimers[4][2];
// The continue face's codes and the continue voices, by character.
extern const uint8_t kFaceCodes[12];
extern const uint8_t kContinueVoices[12];
// The settings' copy of the three clear masks.
extern uint16_t settings_clear_masks[3];
// The ending's two pictures for a side that does not play (the playing
// sides' come with their fighters); nothing draws from them yet.
inline constexpr uint32_t kEndingPictureBytes = 0x4000;
extern uint8_t ending_shared_pictures[2][kEndingPictureBytes];
