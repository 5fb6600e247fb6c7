// The fighters' frame: once a fight frame both fighters run, in an order
// drawn at random each frame (a fighter that starts or suffers a hold runs
// again at once and keeps the pair's order while the hold lasts); then the
// frame's common bookkeeping: the front side, the facings, the moves, the
// body push and the distances the fighters and the computer read. Beside it
// the per-frame counters a fighter's step calls and the computer side's
// caution and dice.
#pragma once

#include <cstdint>

#include "platform/ptr32.h"

struct PlayerWork;

// The order drawn this frame and the order kept while a hold runs.
struct FrameRunState {
  pf::Ptr32<PlayerWork> run_first, run_second;
  pf::Ptr32<PlayerWork> hold_first, hold_second;
  int16_t push_shift;
};
extern FrameRunState frame_run;

extern const uint8_t kIdleIntervals[16];
// The computer's caution by vitality 0-144.
uint8_t vitality_level(int32_t vitality);

void plr_run_both();
void plr_run(PlayerWork& p);
void plr_dir_sign(const PlayerWork& mover, PlayerWork& receiver);
void plr_timers_update(PlayerWork& p);
void plr_frozen_step();
void vitality_lock(PlayerWork& p);
void cpu_level_by_vitality();
void cpu_caution_update();
void cpu_dice_fill();
void front_side_update();
void plr_moves_update();
void plr_distances_update();
void distance_bonus12(PlayerWork& p);
void distance_plain(PlayerWork& fighter, const PlayerWork& other);
void distance_bonus13();
