// Character 6's numbers and start checks (see c6_rules.h).
#include "titles/damson/fighters/c6_rules.h"

// Turns a button's strength, the distance to the opponent and the held directions into a C6Choice,
// trying throw boxes first and falling back to a plain attack sequence. The two choosers keep no
// state: the answer depends on their arguments and on what throw_check returns. A weak punch also
// fills the chain fields, which c6_chain_seq reads later to pick the sequence of the repeat.
const int8_t kC6ThrowBoxes[12][4] = {
    {-37, 53, 37, 16}, {-37, 53, 37, 16}, {-37, 53, 37, 16}, {-37, 53, 37, 16},
    {-37, 53, 37, 16}, {-37, 53, 37, 16}, {-37, 53, 37, 16}, {-37, 53, 37, 16},
    {-37, 53, 37, 16}, {-37, 53, 37, 16}, {-37, 53, 37, 16}, {-47, 56, 64, 63},
};
const int8_t kC6CommandTimes[32] = {8, 8, 9, 8, 8, 10, 13, 8, 9, 9, 8, 8, 11, 8, 10, 14,
                                    8, 12, 10, 8, 8, 12, 11, 11, 9, 8, 8, 8, 8, 10, 8, 15};
const C6Hold kC6Holds[4] = {
    {35, 12, 5, 180, 10, 1, 85, 85, 70, false},
    {35, 12, 5, 150, 10, 2, 42, 82, 44, true},
    {35, 12, 5, 180, 10, 1, 79, 72, 71, false},
    {35, 12, 5, 180, 10, 2, 79, 72, 71, false},
};

namespace {

// Bit 0x4000 is left out, so holding that direction alone does not open the standing throws.
constexpr uint16_t kDirectionHeld = 0xb000;  // -x, +x or up
constexpr int16_t kClose = 40, kMid = 57, kKickClose = 48;

C6Choice Plain(int8_t seq) { return {seq, -1, false, false, 0, 0, 0}; }
C6Choice Thrown(int8_t seq, int8_t hold_kind = -1) { return {seq, hold_kind, true, false, 0, 0, 0}; }

}  // namespace

C6Choice c6_stand_choice(bool kick, int32_t strength, int16_t distance, uint16_t buttons,
                         int32_t (*throw_check)(int32_t entry)) {
  const bool held = (buttons & kDirectionHeld) != 0;
  if (!kick) {
    switch (strength) {
      case 0: {
        C6Choice c = Plain(distance <= kClose ? 0 : 1);
        c.chain_on = true;
        c.chain_dist = kClose;
        c.chain_near = 0;
        c.chain_far = 1;
        return c;
      }
      case 1:
        // Both throw tests can pass within 40, so entry 0 is tried first and entry 1 follows if it
        // fails. At 50 entry 1 alone is tried, and at 57 neither is, because kClose is inclusive
        // and kMid exclusive.
        if (held && distance <= kClose && throw_check(0) != 0) return Thrown(4);
        if (held && distance < kMid && throw_check(1) != 0) return Thrown(5, 0);
        return Plain(2);
      default:
        if (held && distance <= kClose && throw_check(2) != 0) return Thrown(6);
        if (held && distance < kMid && throw_check(3) != 0) return Thrown(7, 1);
        return Plain(3);
    }
  }
  switch (strength) {
    case 0:
      return Plain(distance <= 32 ? 1 : 0);
    case 1:
      if (held && distance <= kKickClose && throw_check(4) != 0) return Thrown(6);
      return Plain(distance < kMid ? 2 : 3);
    default:
      if (held && distance <= kKickClose && throw_check(5) != 0) return Thrown(7);
      return Plain(distance < kMid ? 5 : 4);
  }
}

C6Choice c6_crouch_choice(bool kick, int32_t strength, int16_t distance, int32_t (*throw_check)(int32_t entry)) {
  if (kick) return Plain(int8_t(strength));
  switch (strength) {
    case 0: {
      // Every repeat of a crouching weak punch is sequence 0.
      C6Choice c = Plain(0);
      // The chain distance and sequences stay 0 from Plain, so c6_chain_seq answers 0 at whatever
      // distance.
      c.chain_on = true;
      return c;
    }
    case 1:
      // Crouching throws need no held direction, unlike the standing ones.
      if (distance <= kClose && throw_check(6) != 0) return Thrown(3);
      if (distance < kMid && throw_check(8) != 0) return Thrown(5, 2);
      return Plain(1);
    default:
      if (distance <= kClose && throw_check(9) != 0) return Thrown(4);
      if (distance < kMid && throw_check(10) != 0) return Thrown(6, 3);
      return Plain(2);
  }
}

// The test is strict: after a standing weak punch a repeat at 39 takes sequence 0 and one at 40
// takes sequence 1.
int8_t c6_chain_seq(const C6Choice& c, int16_t distance) { return distance < c.chain_dist ? c.chain_near : c.chain_far; }
