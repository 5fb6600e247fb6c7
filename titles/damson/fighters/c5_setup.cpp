/*
 * Turns a button, its strength, the distance and the held directions into a C5Choice, which the
 * caller has to put into effect; no state is kept between calls. Weak attacks go through
 * Repeating, which fills the repeat fields. The rest leave writes_repeat false, and throws and
 * direction kicks also carry a swing of -1.
 */
#include "titles/damson/fighters/c5_setup.h"

namespace {

constexpr uint16_t kDirectionsHeld = 0xb000;  // up, +x or -x
constexpr uint16_t kWeakPunch = 0x80, kWeakKick = 0x40;
constexpr int16_t kWeakPunchNear = 21, kWeakKickNear = 36, kCrouchNear = 51;
constexpr int16_t kThrowBelow = 35, kMediumPunchFar = 35, kStrongPunchFar = 40, kKickReach = 40;
enum : uint8_t { kMediumThrowSeq = 6, kStrongThrowSeq = 7, kHopKickSeq = 3, kCrossKickSeq = 6 };

C5Choice Strike(uint8_t seq, uint8_t strength) { return {seq, int8_t(strength), false, 0, 0, 0, 0, 0}; }
C5Choice Repeating(uint8_t seq, uint8_t ok, int16_t distance, uint8_t near_seq, uint8_t far_seq, uint16_t button) {
  return {seq, 0, true, ok, uint16_t(distance), near_seq, far_seq, button};
}

}  // namespace

C5Choice c5_stand_choice(bool kick, uint8_t strength, int16_t d, uint16_t held, bool normal, bool (*throw_test)()) {
  const bool direction = (held & kDirectionsHeld) != 0;
  if (!kick) {
    if (strength == 0) return Repeating(d < kWeakPunchNear ? 0 : 1, 1, kWeakPunchNear, 0, 1, kWeakPunch);
    if (direction && d < kThrowBelow && throw_test != nullptr && throw_test())
      return {strength == 1 ? kMediumThrowSeq : kStrongThrowSeq, -1, false, 0, 0, 0, 0, 0};
    if (strength == 1) return Strike(d > kMediumPunchFar ? 3 : 2, 1);
    return Strike(d > kStrongPunchFar ? 5 : 4, 2);
  }
  // NORMAL allows the weak kick's repeat; ASPEN and DAMSON write its fields
  // but do not allow it.
  if (strength == 0) return Repeating(d < kWeakKickNear ? 0 : 1, normal ? 1 : 0, kWeakKickNear, 0, 1, kWeakKick);
  // At 40 a medium kick is near and gives sequence 2, or 3 with a direction held outside NORMAL;
  // at 41 it gives 4.
  const bool near = d <= kKickReach;
  if (!normal && near && direction)
    return {strength == 1 ? kHopKickSeq : kCrossKickSeq, -1, false, 0, 0, 0, 0, 0};
  if (strength == 1) return Strike(near ? 2 : 4, 1);
  return Strike(near ? 5 : 7, 2);
}

C5Choice c5_crouch_choice(bool kick, uint8_t strength, bool normal) {
  if (strength != 0) return {strength, int8_t(strength), false, 0, 0, 0, 0, 0};
  // Near and far are both 0, so a repeat keeps the same sequence at any distance.
  return Repeating(0, normal ? 1 : 0, kCrouchNear, 0, 0, kick ? kWeakKick : kWeakPunch);
}
