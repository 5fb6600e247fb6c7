// Stage 5's boss arena's numbers (arena_data.h), as the game has them.
#include "titles/cedar/data/arena_data.h"

namespace cedar_arena {

// Splits a value into two bytes, low byte first, so byte tables can hold 16-bit words: 3624
// (0x0E28) becomes 40, 14. The argument is expanded twice, so it must have no side effects.
#define CEDAR_W(v) uint8_t(uint16_t(v) & 255), uint8_t(uint16_t(v) >> 8)
#define CEDAR_XY(x, y) CEDAR_W(x), CEDAR_W(y)

const Spot cedar_arena_target_spots[kTargets] = {{3624, 72}, {3704, 80}, {3784, 88}, {3880, 80}, {3960, 72}};

// Five words of byte offsets from the table's start lead to five 16-byte plans: plan 2 starts at
// 10 + 2 * 16 = 42. A plan is eight byte pairs. Their second bytes run 0, 2, 0, 2, 0, 2, 2, 2 in
// every plan, so plans differ only in the first bytes. Another plan would lengthen the head and
// move every offset by two.
alignas(2) const uint8_t cedar_arena_target_plans[10 + kTargets * 16] = {
    CEDAR_W(10), CEDAR_W(26), CEDAR_W(42), CEDAR_W(58), CEDAR_W(74),
    0,  0, 90, 2, 150, 0, 90, 2, 90, 0, 45, 2, 45, 2, 1, 2,
    90, 0, 90, 2, 90, 0, 90, 2, 90, 0, 45, 2, 45, 2, 1, 2,
    30, 0, 90, 2, 120, 0, 90, 2, 150, 0, 45, 2, 45, 2, 1, 2,
    90, 0, 90, 2, 120, 0, 90, 2, 90, 0, 60, 2, 60, 2, 1, 2,
    60, 0, 90, 2, 90, 0, 90, 2, 120, 0, 45, 2, 45, 2, 1, 2,
};

// The same layout with sixteen head words and rows of four spots, four bytes each. Row 5 starts at
// 32 + 5 * 16 = 112 with the spot (3744, 76). The last two offsets, 256 and 272, no longer fit a
// byte, so the head needs words.
alignas(2) const uint8_t cedar_arena_spark_spots[32 + kSparks * 16] = {
    CEDAR_W(32), CEDAR_W(48), CEDAR_W(64), CEDAR_W(80), CEDAR_W(96), CEDAR_W(112), CEDAR_W(128), CEDAR_W(144),
    CEDAR_W(160), CEDAR_W(176), CEDAR_W(192), CEDAR_W(208), CEDAR_W(224), CEDAR_W(240), CEDAR_W(256), CEDAR_W(272),
    CEDAR_XY(3560, 76), CEDAR_XY(3808, 88), CEDAR_XY(3740, 116), CEDAR_XY(3604, 92),
    CEDAR_XY(3632, 96), CEDAR_XY(3760, 144), CEDAR_XY(3756, 72), CEDAR_XY(3640, 112),
    CEDAR_XY(3668, 116), CEDAR_XY(3772, 104), CEDAR_XY(3800, 140), CEDAR_XY(3660, 80),
    CEDAR_XY(3692, 84), CEDAR_XY(3720, 136), CEDAR_XY(3828, 120), CEDAR_XY(3676, 100),
    CEDAR_XY(3736, 108), CEDAR_XY(3728, 88), CEDAR_XY(3848, 80), CEDAR_XY(3692, 136),
    CEDAR_XY(3744, 76), CEDAR_XY(3688, 76), CEDAR_XY(3868, 96), CEDAR_XY(3704, 88),
    CEDAR_XY(3776, 108), CEDAR_XY(3696, 104), CEDAR_XY(3852, 144), CEDAR_XY(3712, 120),
    CEDAR_XY(3788, 140), CEDAR_XY(3672, 120), CEDAR_XY(3900, 124), CEDAR_XY(3736, 144),
    CEDAR_XY(3800, 88), CEDAR_XY(3644, 92), CEDAR_XY(3928, 108), CEDAR_XY(3824, 144),
    CEDAR_XY(3828, 136), CEDAR_XY(3624, 64), CEDAR_XY(3912, 80), CEDAR_XY(3836, 100),
    CEDAR_XY(3872, 84), CEDAR_XY(3608, 108), CEDAR_XY(3956, 92), CEDAR_XY(3824, 76),
    CEDAR_XY(3892, 136), CEDAR_XY(3568, 80), CEDAR_XY(3976, 108), CEDAR_XY(3864, 116),
    CEDAR_XY(3916, 100), CEDAR_XY(3996, 72), CEDAR_XY(3748, 100), CEDAR_XY(3892, 108),
    CEDAR_XY(3928, 76), CEDAR_XY(3864, 108), CEDAR_XY(3776, 128), CEDAR_XY(3936, 92),
    CEDAR_XY(3960, 100), CEDAR_XY(3748, 132), CEDAR_XY(3784, 80), CEDAR_XY(3976, 88),
    CEDAR_XY(3992, 100), CEDAR_XY(3712, 100), CEDAR_XY(3800, 112), CEDAR_XY(4020, 88),
};

// The places follow an arc: y climbs from 80 to 148 at x 3776, then falls back to 96. Inner
// neighbours are 32 apart, but the first gap is 64 and the last 24.
const Spot cedar_launcher_spots[kLaunchers] = {{3552, 80},  {3616, 112}, {3648, 120}, {3680, 128}, {3712, 136},
                                               {3744, 144}, {3776, 148}, {3808, 146}, {3840, 144}, {3872, 136},
                                               {3904, 128}, {3936, 120}, {3968, 112}, {3992, 96}};
// The second number of a pair is its first plus 30. Rows 0-6 hold the longest pair, 7-10 the
// middle one and 11-15 the shortest.
const uint8_t cedar_chain_pick_waits[16][2] = {{60, 90}, {60, 90}, {60, 90}, {60, 90}, {60, 90}, {60, 90},
                                               {60, 90}, {30, 60}, {30, 60}, {30, 60}, {30, 60}, {10, 40},
                                               {10, 40}, {10, 40}, {10, 40}, {10, 40}};
// The values 0 and 2 are the byte offsets of the two int16_t entries in cedar_chain_pick_offsets.
// Row 0 holds 2 throughout; row 1 holds 0 in twelve of its sixteen places.
const uint8_t cedar_chain_pick_rows[2][16] = {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
                                              {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2}};
const int16_t cedar_chain_pick_offsets[2] = {-192, 32};
const uint8_t cedar_launch_waits[8] = {10, 20, 30, 40, 50, 60, 70, 80};

const uint8_t cedar_riser_waits[2] = {30, 60};
// Here 0, 2 and 4 match the byte offsets of the three entries in cedar_riser_pick_offsets, so a
// new value must stay even and at most 4. Row 3 is constant; row 2 is split evenly between 2 and
// 4.
const uint8_t cedar_riser_pick_rows[4][16] = {{0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
                                              {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4},
                                              {2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4},
                                              {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}};
const int16_t cedar_riser_pick_offsets[3] = {-192, -32, 32};
// Ten different spots fill sixteen entries: 10-15 repeat 0-5, so an even draw over the table lands
// on those six twice as often.
const Spot cedar_riser_spots[kRiserSpots] = {{3568, 72}, {3616, 88}, {3696, 96}, {3728, 80}, {3776, 104}, {3808, 72},
                                             {3864, 96}, {3904, 80}, {3952, 88}, {4000, 64}, {3568, 72}, {3616, 88},
                                             {3696, 96}, {3728, 80}, {3776, 104}, {3808, 72}};
// Four byte offsets into cedar_riser_scripts for each spot. Spot 3 has 54, 68, 78, 68: the fourth
// always equals the second, and mostly the third equals the first. Spots 10-15 repeat the offsets
// of 0-5 just as their places do, so a change to one copy belongs in both.
const uint16_t cedar_riser_script_starts[kRiserSpots * 4] = {
    0,   6,   0,   6,   16,  24,  16,  24,  34,  44,  34,  44,  54,  68,  78,  68,  92,  100, 92,  100, 108, 118,
    108, 118, 130, 142, 152, 142, 164, 178, 164, 178, 192, 202, 212, 202, 222, 232, 222, 232,
    0,   6,   0,   6,   16,  24,  16,  24,  34,  44,  34,  44,  54,  68,  78,  68,  92,  100, 92,  100, 108, 118,
    108, 118};

// Every script ends in the entry that sets state 2, sub-state 4 (the jump).
#define CEDAR_RISE_END 0x80, 1, 2, 4
// Byte pairs up to an end entry that opens with 0x80. The pairs' first bytes stay within 0-6 and
// 26-31, so none can be taken for that mark. The number beside each row is its start: row 6 has
// six bytes and a four-byte end, so the next begins at 16. Changing a row's length moves all later
// starts in cedar_riser_script_starts.
alignas(2) const uint8_t cedar_riser_scripts[kRiserScriptBytes] = {
    30, 60, CEDAR_RISE_END,                                                    // 0
    2, 34, 0, 32, 2, 20, CEDAR_RISE_END,                                       // 6
    28, 40, 31, 36, CEDAR_RISE_END,                                            // 16
    4, 40, 2, 16, 0, 48, CEDAR_RISE_END,                                       // 24
    26, 32, 28, 40, 31, 48, CEDAR_RISE_END,                                    // 34
    1, 32, 0, 32, 31, 48, CEDAR_RISE_END,                                      // 44
    31, 32, 30, 36, 26, 16, 29, 26, 31, 48, CEDAR_RISE_END,                    // 54
    0, 48, 1, 32, 0, 76, CEDAR_RISE_END,                                       // 68
    1, 32, 2, 36, 4, 42, 1, 50, 0, 20, CEDAR_RISE_END,                         // 78
    30, 68, 0, 52, CEDAR_RISE_END,                                             // 92
    2, 68, 0, 56, CEDAR_RISE_END,                                              // 100
    31, 66, 30, 34, 0, 88, CEDAR_RISE_END,                                     // 108
    1, 66, 2, 24, 1, 32, 0, 52, CEDAR_RISE_END,                                // 118
    30, 36, 28, 40, 30, 48, 0, 24, CEDAR_RISE_END,                             // 130
    30, 36, 0, 64, 1, 28, CEDAR_RISE_END,                                      // 142
    4, 40, 3, 32, 0, 32, 31, 16, CEDAR_RISE_END,                               // 152
    31, 32, 30, 36, 31, 32, 0, 32, 31, 16, CEDAR_RISE_END,                     // 164
    0, 32, 2, 36, 4, 20, 0, 32, 31, 16, CEDAR_RISE_END,                        // 178
    28, 82, 0, 32, 31, 16, CEDAR_RISE_END,                                     // 192
    31, 32, 0, 32, 31, 36, CEDAR_RISE_END,                                     // 202
    6, 30, 4, 40, 3, 20, CEDAR_RISE_END,                                       // 212
    2, 36, 0, 32, 30, 48, CEDAR_RISE_END,                                      // 222
    4, 40, 30, 36, 0, 16, CEDAR_RISE_END,                                      // 232
};
#undef CEDAR_RISE_END

// Each list climbs a quarter sine in nine steps from 0 to its peak; in the last, the middle step
// is 108, about 153 * 0.707.
const std::array<Circle32, 5> cedar_riser_speeds = {
    CircleByT({0, 4, 9, 13, 17, 20, 23, 24, 25}), CircleByT({0, 9, 19, 28, 36, 42, 47, 49, 51}),
    CircleByT({0, 14, 29, 42, 53, 63, 70, 74, 76}), CircleByT({0, 19, 38, 56, 72, 84, 94, 99, 102}),
    CircleByT({0, 29, 58, 84, 108, 127, 141, 149, 153})};
// Divided by 128 the entries give 0-4, one value for each of the five tables above, and they never
// fall as the index grows.
const uint16_t cedar_riser_speed_select[16] = {0,   0,   0,   0,   128, 128, 128, 256,
                                               256, 256, 256, 384, 384, 384, 512, 512};

// Climbs by 4 up to 128, by 2 up to 152 and by 1 up to 160, holds 160 over entries 32-36, then
// mirrors the climb down to entry 68. Three more 80s fill the table.
const uint8_t cedar_arch_heights[kArchHeights] = {
    80,  84,  88,  92,  96,  100, 104, 108, 112, 116, 120, 124, 128, 130, 132, 134, 136, 138,
    140, 142, 144, 146, 148, 150, 152, 153, 154, 155, 156, 157, 158, 159, 160, 160, 160, 160,
    160, 159, 158, 157, 156, 155, 154, 153, 152, 150, 148, 146, 144, 142, 140, 138, 136, 134,
    132, 130, 128, 124, 120, 116, 112, 108, 104, 100, 96,  92,  88,  84,  80,  80,  80,  80};
// Eleven groups of eight and one more make 89 entries. They are written out because entries left
// off an initializer would become 0, not 64.
const uint8_t cedar_flat_heights[kFlatHeights] = {
#define CEDAR_F8 64, 64, 64, 64, 64, 64, 64, 64
    CEDAR_F8, CEDAR_F8, CEDAR_F8, CEDAR_F8, CEDAR_F8, CEDAR_F8, CEDAR_F8, CEDAR_F8, CEDAR_F8, CEDAR_F8, CEDAR_F8, 64,
#undef CEDAR_F8
};
const uint16_t cedar_bridge_palette[16] = {0xF111, 0xF078, 0xF09A, 0xF0BC, 0xF0DE, 0xFBEF, 0xFFFF, 0xF553,
                                           0xF664, 0xF775, 0xF886, 0xF997, 0xFAA8, 0xFBB9, 0xFDDB, 0x0000};
// Every start is 192 more than the stop at the same index, so all blocks travel equally far and
// keep their spacing of 64.
const uint16_t cedar_bridge_start_x[kBridgeBlocks] = {192, 256, 320, 384, 448, 512, 576, 640, 704, 768, 832};
const uint16_t cedar_bridge_stop_x[kBridgeBlocks] = {0, 64, 128, 192, 256, 320, 384, 448, 512, 576, 640};

#undef CEDAR_XY
#undef CEDAR_W

}  // namespace cedar_arena
