// Pieces of the game flow: the stage order and its lookup, the tables the
// stage start reads (the level-to-switch bytes, the button bits of the
// assignment slots) and the two deferred copies of plane cells that run
// every frame once their counters allow them.
#pragma once

#include <cstdint>

// A count word 5, then six stage bytes: 0, 1, 3, 5, 7 and 128 (bit 7: a
// lap is complete, its stage 0 again).
extern const uint8_t cedar_stage_order[2 + 6];
// d0 = a stage: d0 := the stage byte after it in the order, a1 just behind
// the matched byte. A stage the order does not hold leaves d0 as it was.
void cedar_next_stage_lookup();

// The setting-switch byte by the active player's game level (0-3), and the
// pad bits of player 1's eight button-assignment slots.
extern const uint8_t cedar_level_switch_bytes[4];
extern const uint16_t cedar_slot_button_bits[8];

// The deferred copies' counters: A and B (the second plane's copy), C and
// D (the third plane's). Effect routines count A and C up.
extern uint8_t cedar_copy_counters[4];
inline constexpr uint32_t kCedarCopyDestA = 0x1EF380, kCedarCopyDestB = 0x1F0000 + 0x3800;
inline constexpr uint32_t kCedarCopyBytesA = 1856, kCedarCopyBytesB = 2048;
// A copy record: its destination (written when it runs), its byte count
// (16-bit, low byte first) and the bytes.
template <uint32_t N>
struct CedarCopyRecord {
  uint8_t destination[4];
  uint8_t count[2];
  uint8_t bytes[N];
};
extern CedarCopyRecord<kCedarCopyBytesA> cedar_copy_record_a;
extern CedarCopyRecord<kCedarCopyBytesB> cedar_copy_record_b;
// Once a frame: when counter A is 6 or more (copy B: C non-zero), the
// other counter counts; on the sixth such frame the record's bytes go to
// its destination and both counters are cleared.
void cedar_deferred_copy_a();
void cedar_deferred_copy_b();

// The stage's end: after the hold-off count, the hold state 255 and the
// player's position and variant cleared; the final stage cleared gives 2
// (the score recorded, the game marked cleared); a stage of the lap gives
// 1 with the next stage in +46 (the saved progress byte raised to the
// finished stage's set + 1, below 4, in the first lap or before any lap
// was cleared); a lap's end gives 0 with stage 0 of the second lap, or
// after it the final stage in mode 6 (progress 5, at once) or the last
// stage again (+92 counted up to 2), the lap-cleared rules applied and the
// lap-end sequence run unless a checkpoint resume is pending.
int32_t cedar_stage_end();
// Stops the stream player when it plays and waits, a frame at a time and
// without limit, until it is idle.
void cedar_stream_wait_idle();

// The stage opening's set-up: the display set-up word (kWrLayerControl)
// 4800, the sprite tables cleared, a frame's sleep, the opening's stage
// (10, section 0) and its scroll words, the stage begun, then 4806.
inline constexpr uint8_t kCedarOpeningStage = 10;
void cedar_stage_opening_setup();

// The stage opening: the effect blocks with the stage marker's (effect 5),
// the opening's set-up, the player's message (11, or 12 for player 2)
// blinked by task 6, sound 10; then the view scrolls on 1.5 pixels a
// frame for 203 frames and 30 more, or until a newly pressed button of
// 0x30 once ten frames have passed; the music pushed off, the blocks
// cleared, task 6 killed.
void cedar_stage_opening();

// A whole game on task 1 (its two arguments unused): the play flag, the
// players set up, a checkpoint resume taken up (its stage ended at once);
// then each turn the start screen of a new game or the stage opening, the
// stage loaded and prepared, and play frames until the stage is cleared
// (the next stage, the laps, the final stage), the player is down (a
// life less, the other player's turn) or the game is over (the game-over
// task, a continue, the other player alone). 0 once the game is over.
int32_t cedar_stage_start(int32_t, int32_t);

// The stage start's module variables: the mode-allowed flag (cleared
// before every play frame, set by the player's control), the applied mode
// beside the selected one (cedar_cheat_selection, which the cheat cycles),
// and the mode-0 column flag (cleared at each turn's start, read by the
// player's push-out).
extern uint8_t cedar_mode_allowed;
extern int32_t cedar_mode_applied;
extern uint32_t cedar_m0_column_flag;
// A play frame's mode step: the selection follows the player's mode +44;
// while nothing blocks it and player 1 plays, a newly pressed button of a
// slot of player 1's assigned function 3 cycles the selection; a selection
// other than the applied mode is applied (sound 101, the mode change).
void cedar_stage_mode_step();
// The other player's turn: the active index +0x6d0 flipped (d0), a0 and
// the active record pointer at that player's record.
void cedar_players_switch();
// A turn's display control word (kWrSecondDisplay): its picture-flip bit
// 15 from the active player's flip byte +57 (none while bit 7 of setting
// switch 0 is set) against the game record's flip base +0x60, bit 14 set;
// game record +0xa4 cleared.
void cedar_stage_display_set();
