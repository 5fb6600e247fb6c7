// The pictures of the screens between fights: the loser's picture of the
// countdown screen in three layers with its companions (rows 29 and 161),
// the countdown number (27), the flashes of a continue and of a game over
// (49), the spark and the extra picture after a continue (163, 162), and the
// portraits and pieces of the result and win-quote screens (158-160, 74).
// The flows spawn them from spawn lists; they follow the effect manager's
// state convention, and a state or kind byte outside its table frees the
// work with one diagnostic.
#pragma once

#include <cstdint>

#include "titles/damson/work/work_record.h"

inline constexpr uint8_t kCountdownNumberRoutine = 27, kLoserPictureRoutine = 29, kFlashRoutine = 49,
                         kQuotePieceRoutine = 74, kQuotePortraitRoutine = 158, kResultPortraitRoutine = 159,
                         kResultPieceRoutine = 160, kCompanionRoutine = 161, kExtraPictureRoutine = 162,
                         kContinueSparkRoutine = 163;

void eff_routine27_run();
void eff_routine29_run();
void eff_routine49_run();
void eff_routine74_run();
void eff_routine158_run();
void eff_routine159_run();
void eff_routine160_run();
void eff_routine161_run();
void eff_routine162_run();
void eff_routine163_run();

// A loser's picture's per-routine words: the character word (the picture's
// kind; the spawner sets it to the loser), the idle counter, and the
// spawned-once mark of the game-over flash in the private words.
inline constexpr int kPictureCharacterWord = 0, kPictureIdleWord = 1;
inline constexpr int kPictureSpawnedOnce = 0;  // private_words offset

// One step of the greying: each 15-bit colour's weakest channel lifted by
// one and the other two pulled towards it; a colour whose channels are
// equal is kept.
uint16_t colour_grey_shift(uint16_t colour);
void colour_grey_shift(uint16_t* colours, int32_t count);
// The greying of the loser's picture palettes (6-8 of bank 6) on every
// eighth frame, committed to the display palette.
void game_over_grey_step();
