// The animations of the three characters, their riding and the mounts, and
// the weapon sets (placeholder data of ours): frame records of the object
// library's form over the pictures of data/char_sprites.h, carrying the
// frame tags, frame indices and attack ids the states wait for.
//
// A character's animation table (`BirchCharAnimTables`, by the roles of
// chr::Anim) has five links, one a look (+179); a
// frame's tag (+38) is 0 where a chain may go on early, 1 on the blow, 2
// on the recovery, bit 7 on the last frame; its attack id (+40) names the
// move: 0, 1, 2 the chain, 3 the finisher, 4 the forward attack, 5 the turn
// attack, 6 and 7 the jump attacks, 14 the guard, 23 standing, 24 walking,
// 26 the turn, 34 the special and, for the second character, 35 its
// rising attack; riding, 21 the forward attack's start, 23 standing, 24
// and 25 the gaits. A mount's run shows code 33 and its strike pose 31.
#pragma once

#include <cstdint>

namespace birch::pl {

enum RiderAnim : uint32_t {
  kRideStand, kRideForward, kRideBackward, kRideLeap, kRideLanding, kRideAttack1, kRideAttack2,
  kRideForwardStart, kRideForwardA, kRideForwardB, kRideClose, kRideTurn, kRideLevel1, kRideLevel2,
  kRiderAnims
};

enum MountAnim : uint32_t {
  kMountStandAnim, kMountWalkForward, kMountWalkBackward, kMountTurn, kMountRear, kMountRearCry, kMountRearEnd,
  kMountStrike, kMountLeapAnim, kMountLanding, kMountRun,
  kMountAnims
};

// Frame codes the states test.
inline constexpr uint32_t kCodeStand = 23, kCodeWalk = 24, kCodeTurn = 26, kCodeSpecial = 34;
inline constexpr uint32_t kCodeRideForwardStart = 21, kCodeRideStand = 23, kCodeGait1 = 24, kCodeGait2 = 25;
inline constexpr uint32_t kCodeMountRun = 33, kCodeMountBlow = 31;
// Frame indices (+39) of the riding frames, and how many a weapon set holds.
inline constexpr uint32_t kFrameIndices = 52;

}  // namespace birch::pl

// The address of a character's five-link animation table of a role of
// chr::Anim (a4 for `birch_anim_select` with d0 = the look).
uint32_t BirchCharAnimTable(uint32_t character, uint32_t role);
// The rider's tables, one a role, of the same form.
uint32_t BirchRiderAnimTable(uint32_t character, uint32_t role);
// The rider's five stun-frame tables (five links each, by look).
uint32_t BirchRiderStunTable(uint32_t character, uint32_t entry);
// The first frame record of a mount species' animation.
uint32_t BirchMountAnim(uint32_t species, uint32_t role);
// The third character's companion: its on-foot, riding and riding-in-a-
// reaction frame tables (52 links each, by the owner's frame index).
uint32_t BirchCompanionTable(uint32_t which);
