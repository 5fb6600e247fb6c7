// Character 6's numbers in the three versions and its start checks' choice
// of a standing or crouching attack, throw or hold: which sequence a button
// takes at a distance, which throw boxes it tries and in what order, and
// the repeat a weak punch sets up. The state routines that run these on a
// bound fighter are not built yet; until then character 6 fights as the
// plain fighter.
#pragma once

#include <cstdint>

extern const int8_t kC6ThrowBoxes[12][4];  // x, y, half width, half height
extern const int8_t kC6CommandTimes[32];
constexpr int8_t kC6DamsonTimerExtra = 3;

struct C6Hold {
  uint8_t opp_base, own_base, first_damage;
  uint8_t time;
  uint8_t later_damage, spark;
  uint8_t spark_dx, spark_dy;
  uint8_t sound;
  bool follow_effect;  // kind 1 spawns an effect on the player at each hit
};
extern const C6Hold kC6Holds[4];

// What a start check chose.
struct C6Choice {
  int8_t seq;
  int8_t hold_kind;  // -1 when not a hold
  bool thrown;       // a throw or hold connected (no swing sound)
  // The weak punch's repeat: on, and its near sequence below chain_dist.
  bool chain_on;
  int16_t chain_dist;
  int8_t chain_near, chain_far;
};
// The start checks; throw_check tries a throw box entry (plr_throw_check),
// only where the rules reach it and in their order.
C6Choice c6_stand_choice(bool kick, int32_t strength, int16_t distance, uint16_t buttons,
                         int32_t (*throw_check)(int32_t entry));
C6Choice c6_crouch_choice(bool kick, int32_t strength, int16_t distance, int32_t (*throw_check)(int32_t entry));
// The sequence a repeat takes.
int8_t c6_chain_seq(const C6Choice& c, int16_t distance);
