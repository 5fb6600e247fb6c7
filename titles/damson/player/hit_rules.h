// The rules by which one fighter's code affects the other: landing and
// facing tests, the attack buttons' decoding, whether a player may act, the
// throw tests and throw damage, knock-down hits with their damage, score and
// stun, the struggle counters of holds, each round's placement and spawn of
// the players and the screen-edge clamp. The routines act on the current
// player (cur_work, the attacker) and reach the victim as its opponent.
#pragma once

#include <cstdint>

#include "titles/damson/work/work_record.h"

struct PlayerWork;

// The strength tables (DAMSON's fighters' first, NORMAL's and ASPEN's
// second): 17 codes of 32 levels.
inline constexpr int kStrengthCodes = 17, kLevels = 32;
extern const uint8_t kStrengthTables[2][kStrengthCodes][kLevels];
extern const uint8_t kHitScoreIndex[kStrengthCodes];
extern const uint8_t kFinishScoreIndex[kStrengthCodes];
// The vitality-fraction codes 32-35: shift, low, low damage, high, high
// damage.
struct FractionRecord {
  uint8_t shift, low, low_damage, high, high_damage;
};
inline constexpr int kFractionCodes = 4;
extern const FractionRecord kFractionRecords[kFractionCodes];
extern const uint8_t kFractionScoreIndex[kFractionCodes];
// In 32nds, by the victim's vitality 0-30.
extern const uint8_t kLowVitalityFactors[31];
extern const uint16_t kHalfWidths[2][12];  // [stages 12 and 14][character]
extern const int16_t kBodyWidths[2][12];   // [NORMAL, ASPEN and DAMSON][character]
extern const int8_t kStunTable[32];
extern const int8_t kStruggleOwn[32], kStruggleOpponent[32];
extern const uint8_t kMashAmounts[2][12];  // [reducing the opponent's counter, its own][character]
extern const uint32_t kMashChances[2][kLevels];
inline constexpr int16_t kGroundY = 40;

int32_t rand_one_in_512();
int32_t plr_land_check();
int32_t plr_in_air();
// A slide's test in every fourth frame (the frame count plus the side): a
// landing on a stage object that is no longer under the player is cleared
// and the result is true (the player falls).
bool plr_slid_off_object(PlayerWork& p);
void obj_move_by_anim_table();
int32_t obj_decel_x();
void plr_screen_clamp();
int32_t plr_attack_pressed();
int32_t plr_attack_decode(uint16_t buttons);
int32_t plr_input_blocked();
int32_t plr_cannot_act();
int32_t plr_throw_check(int32_t index);
int32_t plr_throw_check_any(int32_t index);
void plr_throw_box_set(int32_t index);
int32_t plr_throw_try(int32_t flag);
int32_t plr_throw_range();
int32_t plr_hit_throw(int32_t code, int32_t kind, int32_t dx, int32_t dy, int32_t sound);
void plr_hit_apply(int32_t down_kind, int32_t from, int32_t code, int32_t kind, int32_t dx, int32_t dy, int32_t sound);
void plr_hit_apply_set(int32_t down_kind, int32_t from, int32_t code);
void plr_damage_pending_set(int32_t code);
void plr_knockdown_opp();
void plr_stun_add();
void plr_throw_end();
void plr_ko_effect();
int32_t dmg_scale_low_vit(int32_t damage);
int32_t plr_damage_value(int32_t code, int32_t normal_bit7 = 0);
void plr_mash_set(int32_t amount, int32_t code);
void plr_mash_set_opp(int32_t amount);
int32_t plr_mash_opp();
int32_t plr_mash_self();
void plr_frame_select();
void plr_facing_update();
void plr_round_start_place();
void plr_held_position();
WorkRecord* plr_spawn();
void round_once_banner();
WorkRecord* eff_spawn_on_target(PlayerWork& owner, WorkRecord& target);
WorkRecord* eff_spawn_follow(WorkRecord& work);
// The object animations of 24-byte frame records (the fighters' own size):
// time, attribute, pattern, jump, then the box bytes.
void anim_set_at(WorkRecord* work, const uint8_t* record);
void anim_step_at(WorkRecord* work);
inline constexpr int kObjectFrameBytes = 24;
