// ILEX's leaper, type 9: it lies hidden under its mound until the player
// comes within 32 on both axes, rises out of it, hops twice (towards the
// player once he is more than 64 away) and then leaps at him on an arc 80
// high whose length is the distance to him, and hops again.
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/enemies/enemy_steps.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexenemy;

namespace {

// The vertical speed (16.16, y upwards, bytes 26-29), the hop and pause
// counts, the arc's angle, amplitude, base y and x speed (24-bit signed,
// 8 bits of fraction).
constexpr uint32_t kSpeed = 26, kHops = 22, kPause = 23, kAngle = 38, kAmplitude = 39, kBaseY = 40, kArcSpeed = 42;
constexpr uint32_t kRise = 0x2985, kFall = 0x2A16;
constexpr uint8_t kHopSound = 32, kNear = 32, kArcHeight = 80, kArcDivisor = 21, kPauseFrames = 5;

uint32_t Speed(uint32_t handle) {
  const uint32_t r = R(handle) + kSpeed;
  return uint32_t(ilex_rd16(r)) << 16 | ilex_rd16(r + 2);
}
void SetSpeed(uint32_t handle, uint32_t speed) {
  const uint32_t r = R(handle) + kSpeed;
  ilex_wr16(r, uint16_t(speed >> 16));
  ilex_wr16(r + 2, uint16_t(speed));
}
// The shift turns 16 bits of fraction into 8. It is unsigned: -0.5, 0xFFFF8000, becomes
// 0x00FFFF80, which is right only within 24 bits.
void AddSpeedToY(uint32_t handle) { SetY24(handle, Y24(handle) + (Speed(handle) >> 8)); }

// The floor under it, y corrected by the depth; false when none.
bool Landed(uint32_t handle) {
  int32_t depth = 0;
  if (ilex_probe_floor(handle, &depth) == 0) return false;
  ilex_wr16(R(handle) + kY, uint16_t(ilex_rd16(R(handle) + kY) + depth));
  return true;
}

// The pause of 5 frames after a landing, its first sub-step `first`;
// true when it is over (the leaper turned to the player).
bool Paused(uint32_t handle, uint8_t first) {
  // The pause takes two sub-steps, `first` and the one after it, and callers leave both to their
  // default case: 4 and 5 for the hop, 3 and 4 for the arc.
  if (Get(handle, kSub) == first) {
    Set(handle, kPause, kPauseFrames);
    NextSub(handle);
  } else if (CountDown(handle, kPause)) {
    Type9FaceCheck(handle);
    return true;
  }
  ilex_anim_step(handle);
  return false;
}

}  // namespace

void Type9Rise(uint32_t handle) {
  AddSpeedToY(handle);
  SetSpeed(handle, Speed(handle) - kRise);
  ilex_anim_step(handle);
}

void Type9Gravity(uint32_t handle) {
  // The fall stops gaining speed once the whole part is -4. From -3.0, 0xFFFD0000, one more step
  // gives 0xFFFCD5EA, so it stays just over 3 a frame.
  if (int16_t(ilex_rd16(R(handle) + kSpeed)) >= -3) SetSpeed(handle, Speed(handle) - kFall);
}

void Type9FaceCheck(uint32_t handle) {
  // One unsigned test covers differences of -64 to 63. That close, the leaper keeps the facing it
  // has, which is still 4 after it has emerged.
  if (uint16_t(EnemyX(handle) - PlayerX() + 64) < 128) return;
  Set(handle, kFacing, PlayerX() < EnemyX(handle) ? 3 : 1);
}

void Type9Move(uint32_t handle) {
  // A facing takes 4 bytes of the table and its first word is the x speed, signed with 8 bits of
  // fraction; facing 3 reads at offset 12.
  const uint32_t entry = ilex_rd16(R(handle) + kMoveTable) + 4u * Get(handle, kFacing);
  AddX24(handle, uint32_t(int32_t(int16_t(ilex_rd16(entry)))));
  AddSpeedToY(handle);
  ilex_anim_step(handle);
}

void Type9ArcX(uint32_t handle) {
  const uint32_t r = R(handle) + kArcSpeed;
  const uint32_t speed = uint32_t(ilex_rd8(r)) << 16 | ilex_rd16(r + 1);
  // Bit 23 is the sign and has to be spread upwards: 0xFFFE80 becomes 0xFFFFFE80, which is -1.5 a
  // step.
  AddX24(handle, speed & 0x800000u ? speed | 0xFF000000u : speed);
}

void SineOffsetY(uint8_t angle, uint32_t handle) {
  // At amplitude 80 a table byte of 64 lifts by 40. The lift is added to the base y, not to the
  // last y, so rounding does not build up along the arc.
  const uint32_t lift = uint32_t(ilex_rd8(ilexrom::kSine + angle)) * Get(handle, kAmplitude) / 128;
  ilex_wr16(R(handle) + kY, uint16_t(ilex_rd16(R(handle) + kBaseY) + lift));
}

void ilex_type9_emerge(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      ilex_wr16(R(handle) + kMoveTable, ilexrom::kLeaperMoves);
      Set(handle, kFacing, 4);
      Set(handle, kKind, 2);
      ilex_anim_set(ilexrom::kLeaperEmerge, handle);
      ilex_anim_step(handle);
      SetSpeed(handle, 0x00038000u);
      ilex_wr16(R(handle) + kX, uint16_t(EnemyX(handle) - 8));
      NextSub(handle);
      break;
    case 1:
      Type9Rise(handle);
      // This sub-step and the next each last until the animation timer is 0, and the leaper goes
      // on rising through both.
      if (Get(handle, kAnimTimer) == 0) NextSub(handle);
      break;
    default:
      Type9Rise(handle);
      if (Get(handle, kAnimTimer) != 0) break;
      ilex_wr16(R(handle) + kY, uint16_t(EnemyY(handle) - 16));
      Set(handle, kKind, 3);
      ilex_anim_step(handle);
      ToStep(handle, 1);
      break;
  }
}

void ilex_type9_hop(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      ilex_sound_code(kHopSound);
      ilex_wr16(R(handle) + kMoveTable, ilexrom::kLeaperMoves);
      Set(handle, kHops, 2);
      NextSub(handle);
      break;
    case 1:
      ilex_anim_set(ilexrom::kLeaperHop, handle);
      ilex_anim_step(handle);
      SetSpeed(handle, 0x00030000u);
      NextSub(handle);
      [[fallthrough]];
    case 2:
      Type9Move(handle);
      SetSpeed(handle, Speed(handle) - kFall);
      // The floor is not tested on the way up, where the ground just left could end the hop. From
      // 3.0 the speed's whole part is 0 after 13 moves, and sub-step 3 tests the floor from then
      // on.
      if (ilex_rd16(R(handle) + kSpeed) == 0) NextSub(handle);
      break;
    case 3:
      Type9Move(handle);
      Type9Gravity(handle);
      if (Landed(handle)) NextSub(handle);
      break;
    default:
      if (!Paused(handle, 4)) break;
      // Back to sub-step 1 and not 0, so that the hop count is not filled again. ToStep has to
      // come after this, as the arc begins at its own sub-step 0.
      Set(handle, kSub, 1);
      if (CountDown(handle, kHops)) ToStep(handle, 2);
      break;
  }
}

void ilex_type9_arc(uint32_t handle) {
  const uint8_t angle = Get(handle, kAngle);
  switch (Get(handle, kSub)) {
    case 0: {
      ilex_anim_set(ilexrom::kLeaperArc, handle);
      ilex_anim_step(handle);
      ilex_wr16(R(handle) + kBaseY, ilex_rd16(R(handle) + kY));
      Set(handle, kAngle, 0);
      Set(handle, kAmplitude, kArcHeight);
      // Only the low byte of the distance is used: 0 to 127 means the player is to the right, 128
      // to 255 to the left.
      const uint8_t diff = uint8_t(PlayerX() - EnemyX(handle));
      const bool left = diff > 127;
      int32_t g = left ? uint8_t(-diff) : diff, divisor = kArcDivisor;
      // Half the distance over 21 is the distance over 42, about the number of steps of 6 in a
      // turn of 256. DivideInt leaves the remainder in `divisor`, which picks the fraction. With
      // the player 100 to the left, 50 / 21 is 2, remainder 8: the speed is 2 plus fraction entry
      // 8, negated.
      g >>= 1;
      DivideInt(&g, &divisor);
      uint32_t speed = uint32_t(g) * 256 + ilex_rd8(ilexrom::kLeaperArcFractions + uint32_t(divisor));
      if (left) speed = 0u - speed;
      ilex_wr8(R(handle) + kArcSpeed, uint8_t(speed >> 16));
      ilex_wr16(R(handle) + kArcSpeed + 1, uint16_t(speed));
      NextSub(handle);
      break;
    }
    case 1:
      Set(handle, kAngle, angle + 6u);
      // The test uses the angle from before the step: at 126 the sub-step changes and nothing
      // moves in that frame.
      if (angle > 121) {
        NextSub(handle);
        break;
      }
      SineOffsetY(uint8_t(angle + 6), handle);
      Type9ArcX(handle);
      break;
    case 2:
      Set(handle, kAngle, angle + 6u);
      // The floor is probed only once the new angle is 224 or more, and landing there keeps the
      // corrected y. With no floor met, the arc ends at angle 252 on its base y.
      if (angle > 249) {
        ilex_wr16(R(handle) + kY, ilex_rd16(R(handle) + kBaseY));
        NextSub(handle);
      } else if (uint8_t(angle + 6) >= 224 && Landed(handle)) {
        NextSub(handle);
      } else {
        SineOffsetY(uint8_t(angle + 6), handle);
        Type9ArcX(handle);
      }
      break;
    default:
      if (Paused(handle, 3)) ToStep(handle, 1);
      break;
  }
}

void ilex_enemy_type_9(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0:
      if (Get(handle, kStep) == 0) {
        Set(handle, kKind, 0);
        ilex_anim_set(ilexrom::kLeaperHidden, handle);
        ilex_anim_step(handle);
        Set(handle, kStep, 1);
      } else if (Get(handle, kVisible) != 0 && uint16_t(PlayerX() - EnemyX(handle) + kNear) <= 2 * kNear &&
                 uint16_t(PlayerY() - EnemyY(handle) + kNear) <= 2 * kNear) {
        // Adding 32 and comparing unsigned checks both ends at once: a difference of -32 gives 0
        // and 32 gives 64, while -33 wraps to 65535 and fails.
        ilex_enter_state(handle, 1);
      }
      break;
    case 1:
      switch (Get(handle, kStep)) {
        case 0: ilex_type9_emerge(handle); break;
        case 1: ilex_type9_hop(handle); break;
        default: ilex_type9_arc(handle); break;
      }
      ilex_obj_remove_far(handle);
      break;
    case 2: ilex_enemy_dying(handle); break;
    default: ilex_enemy_release(handle); break;
  }
}
