// The type-81 crawler (crawler81.cpp) and its arms and limb chains
// (crawler81_arms.cpp). A placed plain enemy of an arena: it waits for the
// player to come far enough, blinks into view, raises the arena's
// background event (written, not ORed in) and fights: it walks to and fro
// within its arena, stopping short of the player, keeps him out of its
// middle, and lashes with two arms (type 86, pool A) that take turns to
// unroll a chain of limbs (type 85, pool B) that hurts the player and
// cannot be hurt. 11 hits (8 for the second crawler, that variant 1 calls
// up) burst it into 16 fragments; it blinks 90 frames and is freed, its
// arms and limbs with it. Off screen it is never hit, and goes only once
// its stretch is passed.
#pragma once

#include <cstdint>

enum : uint32_t {
  // The crawler.
  kT81WalkRow = 80,     // 0-3, stepped after every pick
  kT81PauseRow = 81,    // 0-1, stepped after every walk
  kT81TowardPlayer = 82,  // the first walk heads toward the player
  kT81LastX = 88,       // 16-bit: x before the walk step
  kT81Walking = 89,     // 1 walking, 0 pausing (the limbs bob while 1)
  kT81Arm2Lashing = 91,
  kT81Count = 96,       // 16-bit: the entry's countdown
  kT81Arm1 = 102,       // 32-bit
  kT81Arm2 = 106,       // 32-bit
  kT81Arm1Lashing = 114,
  kT81Reverse = 126,    // the next pick reverses the x speed
  // An arm.
  kT86Crawler = 98,     // 32-bit
  kT86FirstPick = 82,   // arm 1: the first wait is 120
  kT86WaitRow = 80,     // arm 2's rows
  kT86HoldRow = 81,
  kT86Hold = 92,        // frames the chain is held out
  kT86Chain = 93,       // chain variant 0, 2 or 4
  kT86LimbRoutine = 110,  // 32-bit
  kT86Limbs = 124,      // 16-bit: limbs - 1
  kT86SoundCount = 126,
  // A limb.
  kT85Number = 11,
  kT85ExtendWait = 31,
  kT85BobDelay = 80,
  kT85BobPhase = 81,
  kT85BobCount = 82,
  kT85Chain = 93,
  kT85Arm = 102,        // 32-bit; an arm-2 limb's also at +106
  kT85Arm2 = 106,
  kT85Pose = 110,       // 32-bit: the script it ends on
  kT85OffsetX = 116,    // 16.16, whole part +118
  kT85OffsetY = 120,    // 16.16, whole part +122
};
// Work RAM: the background event the crawler raises (1 variant 0, 4
// variant 1, 2 variant 2), and the scratch lists a new chain is numbered
// through (up to 15 limb addresses each).
inline constexpr uint32_t kWrBgEventBits = 0xc6f2, kWrChainList = 0xd612, kWrChainSorted = 0xd652;

void cedar_t81_init();
void cedar_t81_run();
// a1 = the first crawler: the second (variant 2) at (1952, 1240), or none
// with pool A empty.
void cedar_t81_spawn_second();
// a1 = the crawler: arm 1, then arm 2 (each none with pool A empty).
void cedar_t81_spawn_arms();
void cedar_t86_spawn_arm1();
void cedar_t86_spawn_arm2();
void cedar_t86_arm1_run();
void cedar_t86_arm2_run();
// a1 = an arm, d2.b 0 for arm 1, 2 for arm 2: +124 + 1 limbs; d0 = 1, or 0
// once pool B ran out; a4 = the crawler.
void cedar_t85_spawn_chain();
void cedar_t85_limb1_run();
void cedar_t85_limb2_run();
// a1 = a limb: its offsets on by its speeds.
void cedar_t85_extend_step();
