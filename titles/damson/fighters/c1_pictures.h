// Character 1's pictures of its own moves, which the data builder draws into
// its fighter bank after the plain fighter's group pictures and its
// animation table names, and the aura's patterns further on in the same
// bank (the bank the aura's effect draws from is its owner side's).
#pragma once

#include "titles/damson/fighters/common_data.h"

inline constexpr int kC1PictureFirst = kCommonGroupPictures + kCommonGroups;
enum C1Picture : int {
  kC1PicDash,       // the charge rush: the body flat out, a fist ahead
  kC1PicFistHigh,   // the rapid punches: fists high, then low
  kC1PicFistLow,
  kC1PicRiseKick,   // the rising kick: a leg swung up along the arc
  kC1PicVictory,    // an arm raised
  kC1Pictures
};
// The aura: two patterns each in ASPEN (140, 141) and DAMSON (144, 145).
inline constexpr int kC1AuraAspen = 140, kC1AuraDamson = 144, kC1BankFrames = 146;
static_assert(kC1PictureFirst + kC1Pictures <= kC1AuraAspen);
