// The guardians' numbers (guardian_data.h), as the game has them.
#include "titles/cedar/data/guardian_data.h"

namespace cedar_guardian {

const uint8_t cedar_launch_wait[16] = {32, 32, 32, 96, 64, 64, 64, 64, 64, 64, 64, 64, 96, 96, 96, 96};
// Not longer throughout: entries 0-11 exceed their cedar_launch_wait counterparts, but 12-15 drop
// to 9 against 96.
const uint8_t cedar_launch_wait_long[16] = {48, 48, 48, 144, 80, 80, 80, 80, 80, 80, 80, 80, 9, 9, 9, 9};
const int8_t cedar_launch_rank_add[16] = {8, 8, 8, 8, 8, 0, 0, 0, 0, -5, -5, -5, -8, -8, -10, -15};
// Differs from cedar_launch_rank_add only in the last two entries, -8 and -10 against -10 and -15.
const int8_t cedar_launch_rank_add_b[16] = {8, 8, 8, 8, 8, 0, 0, 0, 0, -5, -5, -5, -8, -8, -8, -10};
// Rows beyond kCoreOffsets fail to compile, while missing ones silently become {0, 0}.
const int16_t cedar_core_offsets[kCoreOffsets][2] = {
    {-24, -40}, {-24, -40}, {0, -32},   {0, 0},     {8, 24},    {8, 24},    {-76, 30},  {-66, 21},
    {-57, 18},  {-47, 12},  {-42, 5},   {-37, 2},   {-37, -3},  {-41, -12}, {-42, -23}, {-43, -31},
    {-38, -39}, {-40, -56}, {-34, -58}, {-35, -59}, {-56, -63}, {-56, -70}};

const uint8_t cedar_piece_row_time[5] = {10, 6, 4, 5, 255};
// The rows flatten from a 45-degree diagonal to horizontal at nearly constant total speed: about
// 1.99, 2.12 and 2.125.
const int32_t cedar_gd_piece_speed[3][2] = {
    {Fix(-1.41015625), Fix(-1.41015625)}, {Fix(-1.9609375), Fix(-0.80859375)}, {Fix(-2.125), 0}};
// The same three directions, roughly a quarter faster.
const int32_t cedar_g4_piece_speed[3][2] = {
    {Fix(-1.765625), Fix(-1.765625)}, {Fix(-2.421875), Fix(-1.0)}, {Fix(-2.625), 0}};

const uint8_t cedar_turret_aim_pattern[4] = {6, 11, 19, 21};

// Needs 16 bits, as 275 overflows a uint8_t.
const uint16_t cedar_gd_leg_time[16] = {64, 275, 158, 212, 158, 158, 212, 158, 212, 212, 212, 158, 158, 212, 64, 275};
const uint8_t cedar_gd_pause_time[8] = {192, 128, 64, 224, 128, 64, 128, 192};
// Bit 0 of the index flips the sign, bit 1 picks the slower pair.
const int32_t cedar_gd_walk_speed[4] = {Fix(-1.37109375), Fix(1.37109375), Fix(-0.3984375), Fix(0.3984375)};
// Zero covers entries 5-9, one entry more than in the launch rank tables.
const int32_t cedar_gd_walk_rank_speed[16] = {
    Fix(-0.19921875), Fix(-0.19921875), Fix(-0.19921875), Fix(-0.19921875), Fix(-0.19921875), 0, 0, 0, 0, 0,
    Fix(0.19921875),  Fix(0.19921875),  Fix(0.3984375),   Fix(0.3984375),   Fix(0.59765625),  Fix(1.0)};
const int16_t cedar_gd_mount_offsets[kMountOffsets][2] = {{0, 40}, {0, 36}, {0, 40}, {0, 36}, {0, 40}, {0, 40}};
const int16_t cedar_gd_mount_part_offsets[kMountPartOffsets][2] = {{13, 2}, {-8, 8}, {13, 2}, {24, 0}};

}  // namespace cedar_guardian
