/*
 * Picks victory poses for characters 3 and 5, and tests character 3's air-throw height, from the
 * arguments alone. Bout and rounds won choose a 16-bit mask, and a random number chooses the bit
 * that decides the pose.
 */
#include "titles/damson/fighters/c3_c5_rules.h"

namespace {
// 0x1110 has 3 bits set and 0xeeef, its complement, 13: pose 0 comes 3 times in 16 on a match win,
// 13 in 16 otherwise.
constexpr uint16_t kC3BoutPoses = 0x5555, kC3MatchPoses = 0x1110, kC3RoundPoses = 0xeeef;
constexpr uint16_t kC5BoutPoses = 0xaaaa, kC5FirstRoundPoses = 0x1044, kC5RoundPoses = 0xefbb;
constexpr uint16_t kAirThrowGround = 40, kAirThrowFalling = 48, kAirThrowRising = 32;
constexpr uint8_t kMatchRounds = 2;
bool Bit(uint16_t mask, uint8_t r) { return ((mask >> (r & 15)) & 1) != 0; }
}  // namespace

uint16_t c3_victory_mask(bool special_bout, uint8_t rounds_won) {
  return special_bout ? kC3BoutPoses : rounds_won == kMatchRounds ? kC3MatchPoses : kC3RoundPoses;
}
uint16_t c5_victory_mask(bool special_bout, uint8_t rounds_won) {
  return special_bout ? kC5BoutPoses : rounds_won == 1 ? kC5FirstRoundPoses : kC5RoundPoses;
}
uint8_t c3_victory_pose(uint16_t mask, uint8_t r) { return Bit(mask, r) ? 0 : 1; }
uint8_t c5_victory_pose(uint16_t mask, uint8_t r) { return Bit(mask, r) ? 1 : 0; }

bool c3_victory_skips_pose(bool normal, uint8_t rounds_won, bool final_battle, bool opp_cpu_character8) {
  return rounds_won == kMatchRounds && final_battle && (normal || opp_cpu_character8);
}

bool c3_air_throw_high_enough(int16_t y_px, bool falling) {
  // Falling passes from y_px 88, rising from 72.
  const uint16_t h = uint16_t(uint16_t(y_px) - kAirThrowGround);
  return h >= (falling ? kAirThrowFalling : kAirThrowRising);
}
