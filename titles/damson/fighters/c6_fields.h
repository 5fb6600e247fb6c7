// Character 6's fields as its code reads them, whichever version's order
// the side's area has (c6.h): one body of code over both orders.
#pragma once

#include <cstdint>

#include "titles/damson/fighters/c6.h"

struct C6Fields {
  uint8_t& cmd_step;
  int8_t& cmd_dir;
  int16_t& cmd_timer;
  int8_t& cmd_strength;
  int8_t& slam_stop;
  int8_t& throw_dir;
  int16_t& hold_timer;
  int16_t& hold_kind;
  int8_t& chain_on;
  uint16_t& chain_buttons;
  int16_t& chain_dist;
  int8_t& chain_near;
  int8_t& chain_far;
  int8_t* fx_countdown;  // ASPEN and DAMSON only
  int8_t* special_kind;  // ASPEN and DAMSON only
  int8_t* cancel_timer;  // NORMAL only
};
// The player's fields in its version's order.
C6Fields c6_fields(PlayerWork& p);
bool c6_normal(const PlayerWork& p);
bool c6_damson(const PlayerWork& p);
// NORMAL writes a throw box entry's values itself before each throw test;
// ASPEN and DAMSON take it from the table in slot 9.
int32_t c6_throw_check(int32_t entry);
// Back to neutral: crouching when the current frame has the crouch mark.
void c6_neutral();
// NORMAL's surprise move on a set bit of its mask: the command throw try
// with the punch's strength as the circle's punch test takes it (0, and
// nothing tried, without one).
uint8_t fgt_n6_surprise_throw();
