// The round's events that players see and hear outside the fighters: the
// round and fight call (row 34), the winner's notice (72), the end-of-round
// tally lines (59), the continue digit (164), the switch to the stage's
// low-vitality music (33), the slow motion after a decisive hit (56), the
// vertical screen shake (54) and the fighter-version effect's entry (58);
// and the fighters' own effects: the hit spark (32), the effects that stay
// with a fighter (35: heavy-hit effects, dizzy stars, the follow spark, a
// hit extra) and the path effect (53). They follow the effect manager's
// state convention; their per-routine bytes are below.
#pragma once

#include <cstdint>

#include "titles/damson/work/work_record.h"

struct PlayerWork;

inline constexpr uint8_t kRoundCallRoutine = 34, kNoticeRoutine = 72, kTallyLineRoutine = 59,
                         kContinueDigitRoutine = 164, kPinchRoutine = 33, kSlowMotionRoutine = 56,
                         kScreenShakeRoutine = 54, kVersionEffectRoutine = 58, kHitSparkRow = 32,
                         kFighterEffectRow = 35, kPathEffectRow = 53;

void eff_routine32_run();
void eff_routine33_run();
void eff_routine34_run();
void eff_routine35_run();
void eff_routine53_run();
void eff_routine54_run();
void eff_routine56_run();
void eff_routine58_run();
void eff_routine59_run();
void eff_routine72_run();
void eff_routine164_run();

// The low-vitality effect once a round (the status display's frame spawns
// it), and the stage's low-vitality music.
void eff_pinch_spawn();
void eff_pinch_music();
// The music number of a stage's low-vitality music (0 for a stage without).
int32_t pinch_music(int32_t stage);
// Whether round_count is the match's final round.
bool final_round_now();

// Spawners of the fighter effects: a heavy-hit effect of a reaction of kind
// 0 or 1 (a kind-1 reaction's variant drawn from its table, whose 0 spawns
// nothing), the three dizzy stars of a fighter whose dizziness lasts
// `dizzy_time`, and a path effect of `type` on the owner (type 0 at its
// place, type 1 after `delay` frames).
WorkRecord* eff_heavy_hit_spawn(PlayerWork& owner, int32_t reaction_kind);
void eff_dizzy_stars_spawn(PlayerWork& owner, int32_t dizzy_time);
WorkRecord* eff_path_spawn(PlayerWork& owner, int32_t type, int32_t delay);
extern const uint8_t kHeavyVariants[32];
extern const int8_t kHeavyOffsets[12][3][2];
