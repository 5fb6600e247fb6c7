// What a hit does to the player on its own frame: the damage check that
// notices a lowered vitality and starts the reaction or the knock-out, the
// stun it adds, the reactions by hit kind (the standard shake and push-back,
// the trip, the hop, the launches and the crumple with their flights), the
// knocked-down state, the get-up and the dizziness that follows a stun.
#pragma once

#include <cstdint>

void plr_damage_check();
void plr_knockout_start();
void plr_reaction_start(int32_t vitality);
void plr_stun_accumulate();
void plr_stun_set();
void plr_dizzy_start();
// Action state 7 (by hit_kind) and action state 10.
void plr_hit_run();
void plr_down_run();
// The knock-down flight of routine3 (shared with the knock-out falls).
void plr_flight_run();

// The tables, for fighters facing left or pushed right.
inline constexpr int kHitKinds = 20, kDownKinds = 8;
extern const uint8_t kReactionGroups[kHitKinds];
extern const int8_t kShakeSequence[15];
extern const int8_t* const kPushBack[3];
extern const uint8_t kSparkTimers[3];
extern const uint8_t kDizzyTimes[32];
extern const uint8_t kThrowImmuneFrames[32];
extern const uint8_t kExtraStun[32];
// The routine1 of the finished state by hit_kind_in; kind 19 falls as the
// standard kinds do.
extern const uint8_t kKnockOutFalls[kHitKinds];
// Ours: the computer's dizzy-mash chance words by level (bit n: a draw of
// n counts), and the amount by character.
extern const uint32_t kDizzyMashChances[32];
extern const uint8_t kDizzyMashAmounts[12];
