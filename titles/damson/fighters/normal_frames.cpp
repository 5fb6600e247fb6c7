/*
 * Builds the frame sequences of strikes, air attacks and rapid punches, and sorts a character's
 * moves into groups of 16.
 */
#include "titles/damson/fighters/normal_frames.h"

OwnSequence fgt_n_strike(uint8_t box, bool low, uint8_t kind, int16_t mark) {
  return {{3, 0, 0, low}, {4, mark, 0, low, box, kind}, {6, kOwnClose, 0, low, 0, 0, 1}};
}

OwnSequence fgt_n_air(uint8_t box) { return {{3, 0}, {4, 0, 0, false, box, kOwnAir}, {30, kOwnClose}}; }

OwnSequence fgt_n_rapid(uint8_t box, int16_t a, int16_t b) {
  return {{3, 0},
          {3, 1, 0, false, box, kOwnPunch, 0, a},
          {3, 2, 0, false, box, kOwnPunch, 0, b},
          {3, 3, 0, false, box, kOwnPunch, 0, a},
          {3, 4, 0, false, box, kOwnPunch, 0, b},
          {1, int16_t(0x8000 | 5), -4, false, box, kOwnPunch, 0, a}};
}

std::vector<std::vector<OwnSequence>> fgt_n_move_lists(int moves, OwnSequence (*move)(uint8_t)) {
  // 40 moves give three groups, the last holding 8; 32 also give three, the last empty.
  std::vector<std::vector<OwnSequence>> groups(size_t(moves / 16 + 1));
  for (int m = 0; m < moves; ++m) groups[size_t(m / 16)].push_back(move(uint8_t(m)));
  return groups;
}
