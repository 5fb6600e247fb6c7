/*
 * Defines the constant data behind the first enemy families: speeds by direction, values picked by
 * rank or by a random number, tile strips and animation scripts. The direction tables are worked
 * out at compile time from a quarter circle, then spelled out into plain arrays by macros. Scripts
 * are byte strings of eight-byte frames and six-byte jumps or calls, so a jump's operand counts
 * bytes back from the jump entry itself. The header has to come first, because its extern
 * declarations give these const objects external linkage.
 */
#include <array>
#include <cstddef>

#include "titles/cedar/data/enemy_data.h"

namespace {

// A speed table of n directions from its first quarter (entries 0 to
// n / 4): each later entry is the one a quarter turn before it, turned
// right: x := the earlier y, y := -(the earlier x).
template <std::size_t N>
constexpr std::array<std::array<int16_t, 2>, N> Turned(const std::array<std::array<int16_t, 2>, N / 4 + 1>& first) {
  std::array<std::array<int16_t, 2>, N> t{};
  // The order must be ascending, since later entries read ones already filled. With N = 16, entry
  // 5 comes from entry 1, {128, 310} giving {310, -128}, and entry 12 from entry 8, itself made
  // from entry 4.
  for (std::size_t d = 0; d < N; ++d) {
    if (d <= N / 4) {
      t[d] = first[d];
    } else {
      // The cast is required: negation promotes to int, and a braced list refuses the narrowing
      // back to int16_t.
      t[d] = {t[d - N / 4][1], int16_t(-t[d - N / 4][0])};
    }
  }
  return t;
}

// Direction 0 points along +y and direction 4 along +x. The pairs keep one length, about 336 here
// (237, 237 gives 335), so a turn changes the heading but not the pace.
constexpr auto kFlyer = Turned<16>({{{0, 336}, {128, 310}, {237, 237}, {310, 128}, {336, 0}}});
constexpr auto kFlyerFast = Turned<16>({{{0, 384}, {146, 354}, {271, 271}, {354, 146}, {384, 0}}});
constexpr auto kFlyer7 = Turned<16>({{{0, 435}, {166, 401}, {307, 307}, {401, 166}, {435, 0}}});
constexpr auto kShot0 = Turned<32>(
    {{{0, 563}, {109, 551}, {214, 519}, {312, 467}, {397, 397}, {467, 312}, {519, 214}, {551, 109}, {563, 0}}});
constexpr auto kShot1 = Turned<32>(
    {{{0, 612}, {119, 599}, {233, 564}, {339, 508}, {432, 432}, {508, 339}, {564, 233}, {599, 119}, {612, 0}}});
constexpr auto kShot2 = Turned<32>(
    {{{0, 665}, {129, 651}, {253, 613}, {369, 552}, {470, 470}, {552, 369}, {613, 253}, {651, 129}, {665, 0}}});
constexpr auto kShot3 = Turned<32>(
    {{{0, 790}, {153, 774}, {301, 729}, {438, 656}, {558, 558}, {656, 438}, {729, 301}, {774, 153}, {790, 0}}});

}  // namespace

// A plain array cannot be initialised from a std::array, so these macros write out each pair by
// index. E16 covers 16 entries from i; a 32-direction table needs it twice, at 0 and 16.
#define E2(t, i) {t[i][0], t[i][1]}
#define E4(t, i) E2(t, i), E2(t, i + 1), E2(t, i + 2), E2(t, i + 3)
#define E16(t, i) E4(t, i), E4(t, i + 4), E4(t, i + 8), E4(t, i + 12)

// ---- Fan projectiles ---------------------------------------------------------------------------

const int16_t cedar_fan15_speed_x[2][kCedarFanEntries] = {
    {0, 491, -491, 491, -491, 491, -491, 491, -491},
    {0, 655, -655, 655, -655, 655, -655, 655, -655},
};
// The sign is opposite to the speed's in each entry, so the sideways motion is braked. Both rows
// have nearly the same ratio (491 / 3 and 655 / 4, about 164), so keep speed and acceleration in
// step when changing either.
const int16_t cedar_fan15_accel_x[2][kCedarFanEntries] = {
    {0, -3, 3, -3, 3, -3, 3, -3, 3},
    {0, -4, 4, -4, 4, -4, 4, -4, 4},
};
const int16_t cedar_fan15_speed_y[kCedarFanEntries] = {640, 640, 640, 640, 640, 640, 640, 640, 640};
const int16_t cedar_fan15_accel_y[kCedarFanEntries] = {-25, -25, -25, -25, -25, -25, -25, -25, -25};
// Ours: a blade turning through three patterns.
alignas(2) const uint8_t cedar_fan15_script[] = {
    CEDAR_FRAME(4, 0, 0, 136, 0, 15), CEDAR_FRAME(4, 1, 0, 136, 0, 15), CEDAR_FRAME(4, 2, 0, 136, 0, 15),
    CEDAR_JUMP(-24),
};

// ---- Type-38 flyers ----------------------------------------------------------------------------

const int8_t cedar_flyer38_limits[16] = {-1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2};
// Rank 20 gives index 2 and 5; rank 127 gives index 15 and -10.
const int8_t cedar_flyer38_delay_by_rank[16] = {8, 8, 5, 5, 0, 0, 0, 0, 0, 0, -5, -5, -5, -5, -5, -10};
const int16_t cedar_flyer38_speed_by_rank[16] = {-76, 76, 76, -51, -51, 0, 0, 0, 0, 51, 51, 51, 76, 76, 102, 153};
// 0xFFFF puts the flyer on the right whatever the random bit, 0x0000 never does, and 0xC4B8 does
// for 7 of the 16 bits.
const uint16_t cedar_flyer38_side_masks[4] = {0xFFFF, 0xC4B8, 0xFFFF, 0x0000};
// The values are doubled indices, so halve them before use: random 4 selects 4, which is height
// entry 2, -40. Of the 16 draws, six give 56, six give 0 and four give -40.
const uint8_t cedar_flyer38_height_select[16] = {0, 2, 0, 2, 4, 2, 0, 2, 2, 2, 4, 4, 4, 0, 0, 0};
const int16_t cedar_flyer38_heights[3] = {56, 0, -40};
// Directions 3, 4, 5 have y speeds 128, 0, -128 in the normal table, so the course bends one way
// and then back, and the six y speeds sum to zero.
const uint8_t cedar_flyer38_course_left[6] = {3, 4, 5, 5, 4, 3};
// The mirror of the left course: each step is 16 minus its partner, which negates x and keeps y.
const uint8_t cedar_flyer38_course_right[6] = {13, 12, 11, 11, 12, 13};
const int16_t cedar_flyer38_speeds[16][2] = {E16(kFlyer, 0)};
const int16_t cedar_flyer38_speeds_fast[16][2] = {E16(kFlyerFast, 0)};
const int16_t cedar_flyer38_speeds_stage7[16][2] = {E16(kFlyer7, 0)};
// Ours: wings up and down (patterns 0, 1; stage 7's look 2, 3), the two
// deaths (4-6 a burst, 7-9 a fall).
alignas(2) const uint8_t cedar_flyer38_script[] = {
    CEDAR_FRAME(6, 0, 0, 123, 0, 17), CEDAR_FRAME(6, 1, 0, 123, 0, 17), CEDAR_JUMP(-16),
};
alignas(2) const uint8_t cedar_flyer38_script_stage7[] = {
    CEDAR_FRAME(5, 2, 0, 123, 0, 17), CEDAR_FRAME(5, 3, 0, 123, 0, 17), CEDAR_JUMP(-16),
};
// The jump of -8 goes back one frame only, so the burst plays once and then stays on its last
// pattern.
alignas(2) const uint8_t cedar_flyer38_death_script_a[] = {
    CEDAR_FRAME(6, 4, 0, 0, 0, 17), CEDAR_FRAME(6, 5, 0, 0, 0, 17), CEDAR_FRAME(6, 6, 0, 0, 0, 17), CEDAR_JUMP(-8),
};
alignas(2) const uint8_t cedar_flyer38_death_script_b[] = {
    CEDAR_FRAME(6, 7, 0, 0, 0, 17), CEDAR_FRAME(6, 8, 0, 0, 0, 17), CEDAR_FRAME(6, 9, 0, 0, 0, 17), CEDAR_JUMP(-8),
};

// ---- The gunner and its shots, the drifter, the strip object -----------------------------------

const int8_t cedar_gunner61_wait_by_rank[16] = {0, 24, 0, 24, 0, 12, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0};
// Classes are even because the speed table is indexed by class / 2: rank 70 gives index 8, class
// 2, and the second speed row.
const int8_t cedar_gunner_shot62_class[16] = {0, 0, 0, 0, 2, 2, 2, 2, 2, 4, 4, 4, 6, 6, 6, 6};
const int16_t cedar_gunner_shot62_speeds[4][32][2] = {
    {E16(kShot0, 0), E16(kShot0, 16)},
    {E16(kShot1, 0), E16(kShot1, 16)},
    {E16(kShot2, 0), E16(kShot2, 16)},
    {E16(kShot3, 0), E16(kShot3, 16)},
};
// Ours: the gunner standing (0, 1), firing (4), dying (5-7); its shot (8, 9).
alignas(2) const uint8_t cedar_gunner61_script[] = {
    CEDAR_FRAME(16, 0, 0, 34, 0, 15), CEDAR_FRAME(16, 1, 0, 34, 0, 15), CEDAR_JUMP(-16),
};
// The jump of -16 lands on the second frame, so the firing pattern shows once and the two standing
// patterns repeat.
alignas(2) const uint8_t cedar_gunner61_fire_script[] = {
    CEDAR_FRAME(12, 4, 0, 34, 0, 15), CEDAR_FRAME(16, 0, 0, 34, 0, 15), CEDAR_FRAME(16, 1, 0, 34, 0, 15),
    CEDAR_JUMP(-16),
};
alignas(2) const uint8_t cedar_gunner61_death_script[] = {
    CEDAR_FRAME(6, 5, 0, 0, 0, 15), CEDAR_FRAME(6, 6, 0, 0, 0, 15), CEDAR_FRAME(0, 7, 0, 0, 0, 15), CEDAR_JUMP(-8),
};
alignas(2) const uint8_t cedar_gunner_shot62_script[] = {
    CEDAR_FRAME(3, 8, 0, 136, 0, 15), CEDAR_FRAME(3, 9, 0, 136, 0, 15), CEDAR_JUMP(-16),
};
const int16_t cedar_drifter108_steps[2] = {-358, 0};
// Four pairs with the pattern second, running 0, 1, 2, 1, then an entry at byte 8 whose -8 leads
// back to the first pair.
const uint8_t cedar_drifter108_frames[14] = {8, 0, 8, 1, 8, 2, 8, 1, 255, 0, CEDAR_LE32(uint32_t(-8))};
const uint16_t cedar_strip101_data_a[1 + 2 * 7] = {
    0, 0xD20, 0xD28, 0, 0xD1F, 0, 0xD1E, 0, 0xD1F, 0, 0xD1E, 0, 0xD1F, 0, 0xD1F,
};
// The same columns as the first strip without its leading frame column, hence six instead of
// seven.
const uint16_t cedar_strip101_data_b[1 + 2 * 6] = {
    0, 0, 0xD1F, 0, 0xD1E, 0, 0xD1F, 0, 0xD1E, 0, 0xD1F, 0, 0xD1F,
};

// ---- Soldiers ----------------------------------------------------------------------------------

const char cedar_hopper_variants[17] = "AABABABAABBAAABB";
const uint8_t cedar_hopper_delays_first[16] = {105, 75, 45, 95, 15, 45, 75, 15, 95, 15, 45, 45, 15, 45, 75, 45};
// Counter 16 starts at entry 0 again, and the eight values then repeat: counter 20 gives entry 4,
// 30.
const uint8_t cedar_hopper_delays_later[8] = {120, 120, 90, 120, 30, 120, 60, 90};
const uint8_t cedar_hopper_extra_leaps[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
const uint8_t cedar_walker_walk_in[16] = {120, 120, 120, 120, 120, 120, 120, 120, 150, 150, 150, 150, 150, 150, 150, 150};
const uint8_t cedar_hopper_throw_flag[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
const uint8_t cedar_soldier_phase_time[16] = {60, 60, 60, 60, 60, 120, 120, 120, 120, 120, 120, 180, 180, 180, 180, 180};
// Of the 16 values of R, two give 60, seven give 120 and seven give 180.
const uint8_t cedar_walker_halt[16] = {60, 60, 120, 120, 120, 120, 120, 120, 120, 180, 180, 180, 180, 180, 180, 180};
const uint8_t cedar_hopper_extra_distance[2][4] = {{0, 96, 64, 32}, {0, 120, 80, 40}};
const uint8_t cedar_hopper_delay_reduction[2][4] = {{0, 40, 28, 14}, {0, 54, 36, 18}};
// Rank 70 has rank / 8 = 8, so it uses the second row, where R = 2 gives 60. The last row holds
// only 0 and 1 because it doubles as a yes or no; 11 of its 16 entries are 1.
const uint8_t cedar_hopper_halt[4][16] = {
    {60, 120, 180, 120, 180, 120, 180, 60, 180, 60, 120, 120, 120, 180, 120, 180},
    {120, 180, 60, 120, 180, 120, 120, 60, 180, 120, 120, 180, 120, 180, 180, 120},
    {60, 120, 180, 120, 120, 180, 120, 120, 120, 120, 180, 120, 180, 120, 120, 60},
    {1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0},
};
const int16_t cedar_soldier_pace_speed[8] = {102, 102, 102, 102, 102, 102, 102, 102};
// Being subtracted, a negative entry raises y: -10 adds 10.
const int8_t cedar_soldier_shot_y_offset[3] = {-3, -2, -10};
const int16_t cedar_soldier_shot_speed_adjust[16] = {-51, -51, -51, -51, -51, 0, 0, 0, 0, 51, 51, 51, 102, 102, 102, 102};

// Each name stands for a frame's last four values. It works only through CEDAR_FRAME, which
// expands its arguments before CEDAR_FRAME_6 counts them; passed straight to CEDAR_FRAME_6, the
// name would count as one argument.
#define BODY 63, 34, 61, 7
#define LOW 63, 34, 2, 7
#define POSE 63, 86, 2, 7
#define GONE 64, 136, 0, 0
alignas(2) const uint8_t cedar_soldier_hold0_script[] = {CEDAR_FRAME(0, 0, BODY), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_soldier_run_script[] = {
    CEDAR_FRAME(2, 1, 63, 34, 61, 6), CEDAR_FRAME(2, 2, 63, 34, 61, 6), CEDAR_FRAME(2, 1, 63, 34, 61, 6),
    CEDAR_FRAME(2, 3, 63, 34, 61, 6), CEDAR_JUMP(-32),
};
alignas(2) const uint8_t cedar_soldier_hold1_script[] = {CEDAR_FRAME(0, 1, 63, 34, 61, 6), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_soldier_rider_script[] = {CEDAR_FRAME(0, 40, 63, 34, 61, 6), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_soldier_end_script[] = {CEDAR_FRAME(0, 0, GONE), CEDAR_END};
// Nothing follows the call entry, so reading must not run on past it. The same holds for the other
// scripts that end in a call.
alignas(2) const uint8_t cedar_soldier_stop_act_script[] = {
    CEDAR_FRAME(30, 40, BODY), CEDAR_FRAME(12, 4, BODY), CEDAR_FRAME(12, 5, LOW), CEDAR_FRAME(12, 6, POSE), CEDAR_CALL(5),
};
// The rising patterns in reverse, ending in the same crouch and the same call as the hide script.
alignas(2) const uint8_t cedar_soldier_crouch_script[] = {
    CEDAR_FRAME(30, 6, POSE), CEDAR_FRAME(12, 5, LOW), CEDAR_FRAME(12, 4, BODY), CEDAR_FRAME(0, 40, BODY), CEDAR_CALL(6),
};
alignas(2) const uint8_t cedar_soldier_hide_script[] = {CEDAR_FRAME(0, 40, BODY), CEDAR_CALL(6)};
// Pattern 38 is skipped because it is the fizzle's picture.
alignas(2) const uint8_t cedar_soldier_shot_spin_script[] = {
    CEDAR_FRAME(4, 36, GONE), CEDAR_FRAME(4, 37, GONE), CEDAR_FRAME(4, 39, GONE), CEDAR_JUMP(-24),
};
alignas(2) const uint8_t cedar_soldier_shot_fizzle_script[] = {
    CEDAR_FRAME(5, 37, GONE), CEDAR_FRAME(5, 38, GONE), CEDAR_FRAME(8, 39, GONE), CEDAR_END,
};
#define DEATH 63, 35, 60, 7
// The lying patterns 41 to 43 run twice, and 42 uses the flash palette, so the body blinks twice
// before the puff.
alignas(2) const uint8_t cedar_soldier_death_script[] = {
    CEDAR_FRAME(4, 30, DEATH), CEDAR_FRAME(4, 31, DEATH), CEDAR_FRAME(3, 41, DEATH), CEDAR_FRAME(3, 42, DEATH),
    CEDAR_FRAME(3, 43, DEATH), CEDAR_FRAME(3, 41, DEATH), CEDAR_FRAME(3, 42, DEATH), CEDAR_FRAME(3, 43, DEATH),
    CEDAR_FRAME(6, 44, DEATH), CEDAR_FRAME(6, 45, DEATH), CEDAR_FRAME(6, 46, DEATH), CEDAR_END,
};

namespace {

// The scripts that differ by stance t, one form each.
#define ACT(t) {CEDAR_FRAME(12, 40, BODY), CEDAR_FRAME(12, 4, BODY), CEDAR_FRAME(12, 5, LOW), \
                CEDAR_FRAME(12, 6 + 3 * (t), POSE), CEDAR_CALL(4)}
#define WALK(t) {CEDAR_FRAME(9, 6 + 3 * (t), POSE), CEDAR_FRAME(9, 7 + 3 * (t), POSE), \
                 CEDAR_FRAME(9, 8 + 3 * (t), POSE), CEDAR_JUMP(-24)}
#define STAND(t) {CEDAR_FRAME(0, 6 + 3 * (t), POSE), CEDAR_JUMP(-8)}
#define THROW(t) {CEDAR_FRAME(8, 15 + 5 * (t), POSE), CEDAR_FRAME(20, 16 + 5 * (t), POSE), CEDAR_CALL(7)}
// Stance 2 with aim 1 gives 17 + 10 + 1 = pattern 28; the step of 5 per stance leaves room for two
// throwing and three aiming patterns.
#define AIM(t, a) {CEDAR_FRAME(16, 17 + 5 * (t) + (a), POSE), CEDAR_JUMP(-8)}
// The row length is four frames and a call, 4 * 8 + 6 = 38. Change it with the macro: too small
// fails to compile, too large pads silently with zeros. It must also stay even, since alignas(2)
// aligns only the array's start and later rows rely on the length.
alignas(2) const uint8_t kAct[3][38] = {ACT(0), ACT(1), ACT(2)};
alignas(2) const uint8_t kWalk[3][30] = {WALK(0), WALK(1), WALK(2)};
alignas(2) const uint8_t kStand[3][14] = {STAND(0), STAND(1), STAND(2)};
alignas(2) const uint8_t kThrow[3][22] = {THROW(0), THROW(1), THROW(2)};
alignas(2) const uint8_t kAim[3][3][14] = {{AIM(0, 0), AIM(0, 1), AIM(0, 2)},
                                           {AIM(1, 0), AIM(1, 1), AIM(1, 2)},
                                           {AIM(2, 0), AIM(2, 1), AIM(2, 2)}};
#undef ACT
#undef WALK
#undef STAND
#undef THROW
#undef AIM

}  // namespace

// The script arrays above are local to this unit, so other code reaches them through these
// pointers, indexed by stance.
const uint8_t* const cedar_soldier_act_scripts[3] = {kAct[0], kAct[1], kAct[2]};
const uint8_t* const cedar_soldier_walk_scripts[3] = {kWalk[0], kWalk[1], kWalk[2]};
const uint8_t* const cedar_soldier_stand_scripts[3] = {kStand[0], kStand[1], kStand[2]};
const uint8_t* const cedar_soldier_throw_scripts[3] = {kThrow[0], kThrow[1], kThrow[2]};
const uint8_t* const cedar_soldier_aim_scripts[3][3] = {
    {kAim[0][0], kAim[0][1], kAim[0][2]}, {kAim[1][0], kAim[1][1], kAim[1][2]}, {kAim[2][0], kAim[2][1], kAim[2][2]}};
