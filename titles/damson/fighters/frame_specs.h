// Our placeholder fighter frames in the fighters' 24-byte records: a frame
// described by its time, attribute, jump, crouching body, attack box (of
// kStandinAttackBoxes), the kind it shows a computer opponent, its end (a
// computer's guard may drop), its hold index and its picture.
#pragma once

#include <cstdint>
#include <vector>

#include "titles/damson/work/animation.h"

struct OwnFrame {
  uint16_t time;
  int16_t attr;
  int16_t jump = 0;
  bool low = false;
  uint8_t box = 0;
  uint8_t kind = 0;
  uint8_t over = 0;
  int16_t picture = -1;  // a bank frame of its own; -1 the group's picture
  uint8_t hold = 0;
};
using OwnSequence = std::vector<OwnFrame>;
// The kinds the attacks show: punch, kick, low punch, from the air, low kick.
inline constexpr uint8_t kOwnPunch = 3, kOwnKick = 4, kOwnLowPunch = 5, kOwnAir = 6, kOwnLowKick = 7;
inline constexpr int16_t kOwnClose = int16_t(0x8000);

FighterFrame fgt_own_frame(uint16_t group_picture, const OwnFrame& s);

// A group table of our own groups over the plain fighter's: the groups
// from 32 on built from their sequences, every other group the plain
// fighter's (or the table `under`'s), 16 sequences a group (the last
// repeated).
struct OwnGroups {
  using Sequences = pf::Ptr32<const FighterFrame>;
  using Groups = pf::Ptr32<const Sequences>;
  static constexpr int kSequences = 16, kGroups = 48;
  std::vector<std::vector<FighterFrame>> frames;
  std::vector<std::vector<Sequences>> sequences;
  Groups groups[kGroups];
  OwnGroups(const std::vector<std::vector<OwnSequence>>& own, const void* under);
};
