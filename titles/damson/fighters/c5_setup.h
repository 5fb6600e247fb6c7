// Character 5's standing and crouching attack choice by distance, in the
// three versions: which sequence a button gives, its swing sound, and the
// repeat fields (the near and far sequences, threshold and button a repeat
// press chooses again by). The repeat fields are the same bytes the
// computer module's near/far restart reads.
#pragma once

#include <cstdint>

struct C5Choice {
  uint8_t seq;
  int8_t swing;        // swing sound strength, -1 for none
  bool writes_repeat;  // the repeat fields below are written
  uint8_t chain_ok;    // 1: the attack may be repeated by its button
  uint16_t chain_distance;
  uint8_t chain_near_seq, chain_far_seq;
  uint16_t chain_button;
};

// Standing: `held` is the held direction bits (0x1000 up, 0x2000 +x,
// 0x8000 -x); `throw_test` answers the ground throw's box test and is asked
// only when a direction is held and the opponent is closer than 35.
C5Choice c5_stand_choice(bool kick, uint8_t strength, int16_t distance, uint16_t held, bool normal,
                         bool (*throw_test)());
// Crouching: the sequence is the strength. Every crouching attack clears
// the repeat permission first (a medium or strong one would otherwise
// repeat with the attack before it's fields).
C5Choice c5_crouch_choice(bool kick, uint8_t strength, bool normal);
