// The one-player game: game task 0's loop over a tree of step tables, the
// position record every screen shares (FlowState), the fight step and the
// fight frame at the game's speed, the input latch with the button map, the
// fast-forward check and the challenger interrupt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "titles/damson/work/animation.h"

struct PlayerWork;

struct FlowState {
  uint16_t step0, step1, step2, step3, step4, step5;
  uint16_t spare0;
  uint16_t timer0, timer1, timer2, timer3, timer4, timer5;
  uint16_t spare1;
  uint32_t frame_count;
  uint32_t reserved;
};
static_assert(sizeof(FlowState) == 36);
static_assert(offsetof(FlowState, frame_count) == 28);

extern FlowState flow_state;

// The game values of the button map's entries: three punches, all three,
// three kicks, all three.
inline constexpr std::array<uint16_t, 8> kSideButtonValues = {0x80, 0x10, 0x04, 0x94, 0x40, 0x20, 0x08, 0x68};
inline constexpr uint16_t kAttackButtons = 0xfc;
// Row k: the frames of ten that run a second game step.
extern const uint8_t kGameSpeedTable[11][10];
// The speed pattern's column (0-9), kept across rounds and games.
extern uint8_t game_speed_column;

// Zero as shipped: per side a flag copied into the side's debug byte, and
// a refill request that, when 1, sets its vitality to 144.
struct FightDebugWords {
  uint8_t flags[2];
  uint8_t refill[2];
};
extern FightDebugWords fight_debug;

[[noreturn]] void one_player_task();
void input_latch_both();
void input_map_side(const uint16_t* table, PlayerWork& player);
void screen_skip_check();
int32_t screen_skip_apply();
int32_t screen_skip_apply_b();
void fight_step();
void fight_frame();
// The fight frame with the attack checks, or under slow motion only every
// reload-th frame (the others redraw the stage and take the frame count
// back).
void slowmo_fight_frame();
// The practice recorder's name of pad_swap_lr.
inline uint16_t pad_mirror(uint16_t w) { return pad_swap_lr(w); }
void practice_side_keep();
// The speed routine: writes the speed level (always 3).
void game_speed_set();
// One run of the task loop's step (count, latch, facing, the step0 entry).
void one_player_step();
// Row `row` (0-9) of the one-player game's round steps, which the versus
// and mode tasks' fight tables share: the round's set-up, the opponent map,
// the versus screen with the stage load, the round start, the round call,
// the fight, the round-over sequence, the round's result, the next round
// and the match's end.
void round_flow_row(int32_t row);
