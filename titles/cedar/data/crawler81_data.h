// The type-81 crawler's numbers: the frames of a walk by row (stepped
// after every pick) and a channel's nibble, the frames of a pause by row
// (stepped after every walk), and the keep-off by the rank / 8, to which
// 112 is added for the distance it stops short of the player. Its arms'
// (type 86) waits, holds and chain picks, and the limb chains (type 85):
// one table of chains by arm and chain variant, each limb's start delay,
// extension time and pose by its number, and the bob constant. The numbers
// are the game's (crawler81_tables.cpp); the scripts and frame tables are
// ours (crawler81_frames.cpp), the crawler's shared with its burst's
// fragments (burst_data.h).
#pragma once

#include <cstdint>

namespace cedar_crawler81 {

inline constexpr uint8_t kCrawlerType = 81, kArmType = 86, kLimbType = 85;
inline constexpr int16_t kKeepOffBase = 112;

extern const uint8_t cedar_t81_walk_time[4][16];
extern const uint8_t cedar_t81_pause_time[2][16];
extern const int16_t cedar_t81_keep_off[16];

// The crawler's scripts on cedar_frames_t81: the blink (patterns 0 and 23),
// the walk (0, 1, 0, 2 looping), the hit (4) and the attack (3) on into
// the walk, the death's blink (4 and 23).
extern const uint8_t* const cedar_script_t81_enter;
extern const uint8_t* const cedar_script_t81_walk;
extern const uint8_t* const cedar_script_t81_hit;
extern const uint8_t* const cedar_script_t81_attack;
extern const uint8_t* const cedar_script_t81_death;
inline constexpr uint8_t kBlankPattern = 23;
// The hit boxes of the crawler's and its limbs' script frames.
inline constexpr uint8_t kBodyBox = 81, kLimbBox = 85;

// Arm 1's hold by a nibble; arm 2's wait and hold by row and nibble, and
// its chain's variant and limb count by one nibble.
extern const uint8_t cedar_t86_reach[16];
extern const uint8_t cedar_t86_wait2[2][16];
extern const uint8_t cedar_t86_reach2[2][16];
extern const uint8_t cedar_t86_variant2[16];
extern const uint8_t cedar_t86_count2[16];
// Arm 1's chain pick: a set bit at the nibble makes the 10-limb chain.
inline constexpr uint16_t kShortChainMask = 0x7575;

// A chain: its limbs, and by limb number the start delay, the extension
// time and the pose (an offset from its arm's script, whose own look is
// pose 4); the bob constant c (the limb's bob delay (c - number) x 4), or
// -1 for a chain whose limbs' delay is not set.
struct LimbChain {
  uint8_t limbs;
  uint8_t start[15], extend[15];
  int8_t bob;
  int16_t pose[15];
};
inline constexpr int kChains = 5;
// Arm 1 variants 0 and 2, arm 2 variants 0, 2 and 4.
extern const LimbChain cedar_t85_chains[kChains];
// The chain of an arm (0 or 1) and variant (0, 2 or 4).
constexpr int ChainIndex(int arm, int variant) {
  return arm == 0 ? (variant == 2 ? 1 : 0) : (variant == 0 ? 2 : variant == 2 ? 3 : 4);
}
inline constexpr int16_t kLimbSpeedX = 551, kLimbSpeedY1 = -109;

// The arms' frame tables and scripts (each arm's own look, then its poses
// P1-P3), and the limbs' moving script (patterns 9-11, 6-8, then 3-5).
extern const uint8_t* const cedar_frames_t86a;
extern const uint8_t* const cedar_frames_t86b;
extern const uint8_t* const cedar_script_t86a;
extern const uint8_t* const cedar_script_t86b;
extern const uint8_t* const cedar_script_t85_moving;
// The offsets of poses P1, P2, P3 and P4 from an arm's script: its own
// look (three frames and the jump back), then P1-P3 (a frame and a jump
// each).
inline constexpr int16_t kPoseOffsets[4] = {30, 44, 58, 0};

}  // namespace cedar_crawler81
