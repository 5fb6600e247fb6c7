// ILEX's bobber, type 1, in six variants: one that flies in from the side
// (0) or blinks into view (1), bobs on a wave of changing height and speed,
// turns back once past the player and may fly on level; a leaper (2) that
// waits, drops from its perch in an arc and glides away; two that wander
// in place facing the player until their launch wait ends, then fly at him
// (3) or on a wave (5); and one that crosses in fast and then waves (4).
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/enemies/enemy_steps.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexenemy;

namespace {

// Its base y (16-bit), half waves, phase (16-bit: the leap's angle and its
// fraction), blink timer, amplitude (the leap's height), speed index,
// wander time, cruise timer (the launch wait), fixed-speed flag, and its
// launch waits' list (16-bit).
constexpr uint32_t kBaseY = 22, kHalfWaves = 24, kPhase = 25, kBlinkTimer = 27, kAmplitude = 28,
                   kSpeedIndex = 29, kWanderTime = 30, kCruiseTimer = 31, kFixedSpeed = 32, kWaitList = 44;
// kSetUpHold goes into the amplitude byte, so it is the height of the first wave. kReverseAbove is
// compared with a random number from 0 to 15, which 13, 14 and 15 exceed: three chances in
// sixteen.
constexpr uint8_t kSetUpHold = 16, kGlideAmplitude = 16, kBlinkFrames = 30, kReverseAbove = 12, kWanderSound = 36;
// From 0x8000 in steps of 0x0300 the 16-bit angle passes 0xFFFF on the 43rd step, and that
// overflow is what ends the leap.
constexpr uint16_t kLeapStep = 0x0300, kLeapStart = 0x8000;

// The wave comes after the move because it writes y outright from the base level, replacing
// whatever the move table did to y. The far check comes last and so judges this frame's position.
void MoveAnimateRemove(uint32_t handle, bool wave) {
  ilex_obj_move_by_own_table(handle);
  if (wave) ilex_type1_wave(handle);
  ilex_anim_step(handle);
  ilex_obj_remove_far(handle);
}

}  // namespace

void ilex_type1_wave(uint32_t handle) {
  const uint32_t r = R(handle);
  // With the fixed-speed flag set, the speed index is still updated below but ignored here, and
  // entry 0 of the speeds is used.
  const uint32_t index = Get(handle, kFixedSpeed) != 0 ? 0u : Get(handle, kSpeedIndex);
  // The sum is kept in 32 bits so that the carry out of the 16-bit phase can be tested below; the
  // stored phase wraps.
  const uint32_t phase = ilex_rd16(r + kPhase) + ilex_rd16(ilexrom::kBobberSpeeds + 2 * index);
  ilex_wr16(r + kPhase, phase);
  if (phase > 0xFFFF) {
    Set(handle, kHalfWaves, Get(handle, kHalfWaves) + 1u);
    // The slot number shifts the place in both lists, so bobbers in neighbouring slots differ at
    // the same count. Count 9 in slot 4 gives 13: amplitude entry 13 and speed entry 13 & 7 = 5.
    // The amplitude acts from this frame, the speed from the next.
    const uint8_t n = (Get(handle, kHalfWaves) + LoopSlot()) & 15;
    Set(handle, kAmplitude, ilex_rd8(ilexrom::kBobberAmplitudes + n));
    Set(handle, kSpeedIndex, n & 7);
  }
  const int v = ilex_sine(Get(handle, kPhase));
  // Dropping the sine's sign keeps the bobbing on one side of the base. A sine of 64 with
  // amplitude 16 gives 2 * 64 * 16 / 256 = 8, so a base of 200 puts y at 192.
  const uint8_t f = uint8_t((2 * (v < 0 ? -v : v) * Get(handle, kAmplitude)) / 256);
  ilex_wr8(0x00E4, 0);
  ilex_wr8(0x00E5, f);
  const uint16_t base = ilex_rd16(r + kBaseY);
  // Subtracting from a base of 0 would wrap y to a huge value, so f itself is used there.
  ilex_wr16(r + kY, base == 0 ? f : uint16_t(base - f));
}

// ---- Variants 0 and 1 --------------------------------------------------------------------------

void ilex_enemy_fly_in(uint32_t handle) {
  // One unsigned comparison covers both sides: a screen x from 16 to 240 ends the entry. At 240
  // the difference is 224 and the step ends; at 10 it wraps to 65530 and the flight goes on.
  if (uint16_t(ilex_rd16(R(handle) + kX) - ilex_rd16(ilexmap::kScrollX) - 16) > 224) {
    ilex_anim_step(handle);
    ilex_obj_move_by_own_table(handle);
    // The second move doubles the speed of the entry while the animation keeps its pace.
    ilex_obj_move_by_own_table(handle);
  } else {
    ilex_next_step(handle);
  }
}

// It waves until level with the player or past him, chooses whether to turn at all, loads the
// cruise timer, waves on until that ends, turns round and flies back. Sub-steps 1 and 2 do not
// move it, so it stands still for a frame in each.
void ilex_enemy_bob(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0: {
      MoveAnimateRemove(handle, true);
      const bool right = Get(handle, kFacing) == 1;
      if ((right && EnemyX(handle) >= PlayerX()) || (!right && PlayerX() >= EnemyX(handle))) NextSub(handle);
      break;
    }
    case 1:
      NextSub(handle);
      // An even sum leaves for step 2, where ilex_enemy_bob_move waves on in the same direction
      // without turning; an odd one keeps the sub-step just set.
      if (((ArcadeRandom() + LoopSlot()) & 1) == 0) ToStep(handle, 2);
      break;
    case 2:
      Set(handle, kCruiseTimer, ilex_rd8(ilexrom::kBobberCruise + ((LoopSlot() + FrameLow()) & 7)));
      NextSub(handle);
      break;
    case 3: {
      MoveAnimateRemove(handle, true);
      // A loaded value of 1 ends on the first frame, while 0 would wrap to 255 and last 256
      // frames.
      const uint8_t t = uint8_t(Get(handle, kCruiseTimer) - 1u);
      Set(handle, kCruiseTimer, t);
      if (t != 0) break;
      // Facing is flipped before the animation starts, because the script is picked by it.
      Set(handle, kFacing, Get(handle, kFacing) ^ 1u);
      ilex_anim_start_facing(handle, ilexrom::kBobberScripts);
      ilex_wr16(R(handle) + kMoveTable, ilexrom::kBobberReturn);
      NextSub(handle);
      break;
    }
    case 4: MoveAnimateRemove(handle, false); break;
    default: break;
  }
}

void ilex_enemy_bob_move(uint32_t handle) { MoveAnimateRemove(handle, true); }

// Variant 1 enters by this: it stays in place for 30 frames, showing the empty frame on odd frame
// numbers and its own on even ones.
void ilex_enemy_blink_out(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    Set(handle, kBlinkTimer, kBlinkFrames);
    Set(handle, kSub, 1);
  }
  ilex_anim_show(handle, (FrameLow() & 1) != 0 ? ilexrom::kEmptyFrame : ilex_rd16(R(handle) + kAnimPtr));
  const uint8_t t = uint8_t(Get(handle, kBlinkTimer) - 1u);
  Set(handle, kBlinkTimer, t);
  if (t != 0) return;
  // ilex_enemy_bob switches on this same byte and has to begin at sub-step 0.
  Set(handle, kSub, 0);
  ilex_next_step(handle);
}

// ---- Variant 2, the leaper ----------------------------------------------------------------------

void Type1PickWait(uint32_t handle) {
  // Picks one of eight waits from the list chosen by rank in ilex_type1_setup, which must have run
  // first.
  Set(handle, kCruiseTimer, ilex_rd8(ilex_rd16(R(handle) + kWaitList) + (ArcadeRandom() & 7)));
}

void Type1WaitLaunch(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    Type1PickWait(handle);
    Set(handle, kSub, 1);
  }
  // The countdown stands still while the object is out of view, though its wait has been picked
  // already.
  if (Get(handle, kVisible) == 0) return;
  const uint8_t t = uint8_t(Get(handle, kCruiseTimer) - 1u);
  Set(handle, kCruiseTimer, t);
  if (t == 0) ToStep(handle, 1);
}

void Type1SetScript(uint32_t script, uint32_t handle) { ilex_anim_set(script, handle); }

void Type1StartHop(uint32_t handle) {
  // The script is entered four bytes past the address listed for this facing.
  const uint32_t second = ilex_rd16(ilexrom::kBobberScripts + 2u * Get(handle, kFacing)) + 4u;
  Type1SetScript(second & 0xFFFF, handle);
  ilex_next_step(handle);
  Set(handle, kSub, 0);
}

// The first call prepares the arc and returns. Later calls move by the table and then overwrite y
// from base, angle and height. The animation is not stepped here, so the script set by
// Type1StartHop does not advance.
void Type1Leap(uint32_t handle) {
  const uint32_t r = R(handle);
  if (Get(handle, kSub) == 0) {
    const uint8_t height = ilex_rd8(ilexrom::kBobberHeights + (ArcadeRandom() & 15));
    Set(handle, kAmplitude, height);
    if ((ArcadeRandom() & 15) > kReverseAbove) Set(handle, kFacing, Get(handle, kFacing) ^ 1u);
    ilex_wr16(r + kPhase, kLeapStart);
    Set(handle, kHalfWaves, 0);
    // y grows upwards, so the base lies below the perch by the drawn height: y 100 with height 40
    // gives 60. It stays in place as the level of the glide.
    ilex_wr16(r + kBaseY, uint16_t(ilex_rd16(r + kY) - height));
    Set(handle, kSub, 1);
    return;
  }
  ilex_obj_move_by_own_table(handle);
  const uint32_t angle = ilex_rd16(r + kPhase) + kLeapStep;
  ilex_wr16(r + kPhase, angle);
  if (angle > 0xFFFF) {
    ToStep(handle, 3);
  } else {
    // The mask limits the offset to 0 to 255, so it is added above the base. A sine of 64 with
    // height 40 gives 5120 >> 8 = 20, and a base of 60 then puts y at 80.
    const uint32_t rise = (2 * ilex_sine(Get(handle, kPhase)) * int32_t(Get(handle, kAmplitude))) >> 8;
    ilex_wr16(r + kY, uint16_t(ilex_rd16(r + kBaseY) + (rise & 0xFF)));
  }
  ilex_obj_remove_far(handle);
}

void Type1Glide(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    ilex_wr16(R(handle) + kMoveTable, ilexrom::kBobberFlight);
    // This replaces the leap's height until the phase wraps; from then on ilex_type1_wave takes
    // amplitudes from its list.
    Set(handle, kAmplitude, kGlideAmplitude);
    Set(handle, kSub, 1);
    return;
  }
  MoveAnimateRemove(handle, true);
}

// ---- Variants 3 to 5 ----------------------------------------------------------------------------

bool Type1AimDirection(uint32_t handle) {
  const uint8_t d = ilex_aim_at_player(handle);
  // Directions 0 to 3 and those above 12 count as facing 1, and 4 to 12 as facing 0.
  return d < 4 || d > 12;
}

void Type1ScriptByDirection(uint32_t direction, uint32_t handle) {
  const uint32_t base = Get(handle, kVariant) == 3 ? ilexrom::kBobberWander + 4u : ilexrom::kBobberWander;
  // The table has two addresses by facing for variants 4 and 5, then two for variant 3. Each leads
  // to a list of scripts, whose fourth, at offset 6, is used for the flight.
  const uint32_t entry = ilex_rd16(base + 2 * (direction & 1));
  Type1SetScript(ilex_rd16(entry + 6), handle);
}

void Type1WaveScript(uint32_t handle) { Type1ScriptByDirection(Get(handle, kFacing), handle); }

void Type1ApproachFast(uint32_t handle) {
  const int16_t a = int16_t(ilex_rd16(R(handle) + kX) - ilex_rd16(ilexmap::kScrollX));
  // The fast flight lasts while screen x is 16 to 272 or -32 to -17. At 15 or at 273 it ends and
  // the wave is next.
  const bool across = a >= 0 ? a >= 16 && a <= 272 : a >= -32 && a <= -17;
  if (!across) {
    ilex_next_step(handle);
    return;
  }
  ilex_anim_step(handle);
  ilex_obj_move_by_own_table(handle);
  ilex_obj_move_by_own_table(handle);
}

void Type1StartAimed(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    // Facing now holds the full direction, not 0 or 1. The script lookup tests the lowest bit,
    // which for direction 2 would pick the other side, so the direction is reduced by
    // Type1AimDirection first.
    Set(handle, kFacing, ilex_aim_at_player(handle));
    Type1ScriptByDirection(Type1AimDirection(handle) ? 1 : 0, handle);
    ilex_wr16(R(handle) + kMoveTable, ilexrom::kBobberAimed);
    Set(handle, kSub, 1);
    return;
  }
  MoveAnimateRemove(handle, false);
}

void Type1StartWave(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    Type1WaveScript(handle);
    ilex_wr16(R(handle) + kMoveTable, ilexrom::kBobberWave);
    Set(handle, kSub, 1);
    return;
  }
  MoveAnimateRemove(handle, true);
}

void ilex_type1_wander(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      if (Get(handle, kVisible) == 0) break;
      Type1PickWait(handle);
      NextSub(handle);
      break;
    case 1: {
      const uint32_t base = ilexrom::kBobberWander + 2u * Get(handle, kFacing) + (Get(handle, kVariant) == 3 ? 4u : 0u);
      const uint32_t scripts = ilex_rd16(base);
      const uint8_t pick = ilex_rd8(ilexrom::kBobberWanderScripts + (ArcadeRandom() & 7));
      Type1SetScript(ilex_rd16(scripts + 2u * pick), handle);
      Set(handle, kWanderTime, ilex_rd8(ilexrom::kBobberWanderTimes + (ArcadeRandom() & 7)));
      NextSub(handle);
      break;
    }
    case 2: {
      const uint8_t t = uint8_t(Get(handle, kWanderTime) - 1u);
      Set(handle, kWanderTime, t);
      if (t == 0) {
        Set(handle, kSub, 1);
        break;
      }
      // A change of side returns to sub-step 1 at once, so that the new script suits the new
      // facing. Such frames, and those that pick a script, skip the launch countdown, so the wait
      // lasts longer than its count.
      const uint8_t toward = Type1AimDirection(handle) ? 1 : 0;
      if (toward != Get(handle, kFacing)) {
        Set(handle, kFacing, toward);
        Set(handle, kSub, 1);
        break;
      }
      if ((FrameLow() & 63) == 0) ilex_sound_code(kWanderSound);
      const uint8_t wait = uint8_t(Get(handle, kCruiseTimer) - 1u);
      Set(handle, kCruiseTimer, wait);
      ilex_anim_step(handle);
      if (wait == 0) ToStep(handle, 1);
      break;
    }
    default: break;
  }
}

// ---- The type routine ---------------------------------------------------------------------------

void ilex_type1_setup(uint32_t handle) {
  const uint32_t r = R(handle);
  // Sixteen ranks share a list: rank 37 gives 37 / 16 = 2, the third address.
  ilex_wr16(r + kWaitList, ilex_rd16(ilexrom::kBobberWaits + 2u * (ilex_rd8(ilexmap::kRank) / 16)));
  ilex_wr16(r + kBaseY, ilex_rd16(r + kY));
  Set(handle, kAmplitude, kSetUpHold);
  Set(handle, kFacing, EnemyX(handle) < PlayerX() ? 1 : 0);
  Set(handle, kKind, 2);
  const uint8_t variant = Get(handle, kVariant);
  uint32_t scripts = ilexrom::kBobberScripts;
  if (variant >= 3) {
    Set(handle, kKind, 0);
    Set(handle, kFixedSpeed, 1);
    scripts = ilexrom::kBobberLowScripts;
    ilex_wr16(r + kMoveTable, ilexrom::kBobberWave);
    if (variant == 4) {
      // Variant 4 will wave from 16 above the player's y at set-up; the base does not follow him
      // afterwards.
      ilex_wr16(r + kBaseY, uint16_t(ilex_rd16(ilexmap::kPlayerY) + 16));
      scripts = ilexrom::kBobberFastScripts;
    }
  } else {
    Set(handle, kFixedSpeed, 0);
    ilex_wr16(r + kMoveTable, ilexrom::kBobberFlight);
  }
  ilex_anim_start_facing(handle, scripts);
  ilex_enter_state(handle, 1);
}

void ilex_enemy_type_1(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0: ilex_type1_setup(handle); break;
    case 1: {
      const uint8_t step = Get(handle, kStep);
      switch (Get(handle, kVariant)) {
        case 0:
        case 1:
          if (step == 0) {
            if (Get(handle, kVariant) == 0) ilex_enemy_fly_in(handle);
            else ilex_enemy_blink_out(handle);
          } else if (step == 1) {
            ilex_enemy_bob(handle);
          } else if (step == 2) {
            ilex_enemy_bob_move(handle);
          }
          break;
        case 2:
          if (step == 0) Type1WaitLaunch(handle);
          else if (step == 1) Type1StartHop(handle);
          else if (step == 2) Type1Leap(handle);
          else if (step == 3) Type1Glide(handle);
          break;
        case 3:
          // The wander moves to step 1 when its launch wait ends, and the flight then stays in
          // that step, using sub-step 0 to prepare itself.
          if (step == 0) ilex_type1_wander(handle);
          else Type1StartAimed(handle);
          break;
        case 4:
          if (step == 0) Type1ApproachFast(handle);
          else Type1StartWave(handle);
          break;
        case 5:
          if (step == 0) ilex_type1_wander(handle);
          else Type1StartWave(handle);
          break;
        default: break;
      }
      break;
    }
    case 2: ilex_enemy_dying(handle); break;
    default: ilex_enemy_release(handle); break;
  }
}
