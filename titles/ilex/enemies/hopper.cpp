// ILEX's hopper, type 4: a ground enemy that walks the floor, hops up,
// runs and leaps down again, turns to a hop or a leap when a shot comes at
// it, and after a while changes into a brute (type 5). Variants 1 and 2
// break out of the background first (a 2 x 2 block of tiles animated in
// the layer) or emerge in place, then fall to the floor. ShotNearby, the
// shot watch it shares with type 5, is here.
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/enemies/enemy_steps.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"

using namespace ilexenemy;

namespace {

// The hop's base y (16-bit), the hop's angle word (angle, fraction; 24
// cleared with it), its amplitude, the walk or run time, the fall phase
// (the side, or 2 above the player), the turn counter and its reload, the
// emerge countdown, the fall index (the near flag), the tile block's
// frames, its list position (16-bit) and its cell (16-bit), the countdown
// to the change into type 5 (16-bit).
constexpr uint32_t kBaseY = 22, kCleared = 24, kAngle = 25, kAmplitude = 28, kTime = 29, kFallPhase = 31,
                   kTurnCount = 32, kTurnReload = 33, kEmergeCount = 34, kFallIndex = 36, kBlockFrames = 37,
                   kBlockList = 38, kBlockCell = 40, kChangeCount = 46;
// The sine takes the angle word's high byte, so this step turns it by 4 a frame: a hop from 0
// passes 0x7FFF on its 32nd step.
constexpr uint16_t kHopStep = 0x0400;
constexpr uint8_t kTileAttribute = 0x87, kGrabSound = 18, kEmergeHold = 10, kBrute = 5;
// The layer holds 32 rows of 32 tiles at 0x2800 to 0x2BFF, and a tile's attribute byte lies 0x400
// after the tile itself.
constexpr uint32_t kLayer = 0x2800, kLayerBytes = 0x400, kAttributes = 0x400;

void StartScript(uint32_t handle, uint32_t table) { ilex_anim_start_facing(handle, table); }

// Stands on a floor the probe finds (y by its depth); false when none.
bool OnFloor(uint32_t handle) {
  int32_t depth = 0;
  if (ilex_probe_floor(handle, &depth) == 0) return false;
  ilex_wr16(R(handle) + kY, uint16_t(ilex_rd16(R(handle) + kY) + depth));
  return true;
}

// Bits 4 and 5 of the rank pick one of four words: a rank of 0x25 gives 0x20 >> 3 = 4, the byte
// offset of the third word.
void ChangeCountFromRank(uint32_t handle) {
  ilex_wr16(R(handle) + kChangeCount, ilex_rd16(ilexrom::kHopperChanges + ((ilex_rd8(ilexmap::kRank) & 0x30u) >> 3)));
}

}  // namespace

// ---- ShotNearby -------------------------------------------------------------------------------

bool ShotNearby(uint32_t handle, uint32_t entry) {
  // The entry holds an offset and a limit, both signed. With 64 and 128, for example, a dx of 64
  // ends the test and 65 goes on to the shots.
  const int32_t dx = int32_t(EnemyX(handle)) - PlayerX();
  if (dx + int16_t(ilex_rd16(entry)) <= int16_t(ilex_rd16(entry + 2))) return false;
  for (uint32_t n = 0; n < ilexplayer::kShots; ++n) {
    const uint32_t shot = ilexplayer::ShotRecord(n);
    if (ilex_rd8(shot + kVisible) == 0) continue;
    const int32_t sx = int32_t(int16_t(ilex_rd16(shot + kX))) - PlayerX();
    if (sx >= -8 && sx <= 8) continue;
    // One unsigned compare covers both ends of the height window: the enemy may be from 28 below
    // the shot to 15 above it. At 29 below, the sum wraps to 65535 and fails.
    const uint16_t dy = uint16_t(ilex_rd16(R(handle) + kY) - ilex_rd16(shot + kY) + 28);
    // The shot must be on the same side of the player as the enemy.
    if (dy < 44 && (sx < 0) == (dx < 0)) {
      // Byte 31 is this type's fall phase; it is cleared only when a shot is found.
      Set(handle, 31, 0);
      return true;
    }
  }
  return false;
}

// ---- Type 4's steps -----------------------------------------------------------------------------

void FacePlayerSide(uint32_t handle) { Set(handle, kFacing, RightOfPlayer(handle) ? 1 : 0); }

// Setup and the end of a fall both come here. The step advance at the end matters for variant 0's
// setup, which starts the walk only in step 0; the other callers choose their own step right
// afterwards, so their ToStep must follow this call.
void Type4StartWalk(uint32_t handle) {
  const uint32_t r = R(handle);
  ilex_wr16(r + kBaseY, ilex_rd16(r + kY));
  Set(handle, kAmplitude, 16);
  for (uint32_t b = kCleared; b < kCleared + 3; ++b) Set(handle, b, 0);
  Set(handle, kKind, 0);
  FacePlayerSide(handle);
  StartScript(handle, ilexrom::kHopperWalkScripts);
  ilex_wr16(r + kMoveTable, ilexrom::kHopperWalk);
  ilex_next_step(handle);
}

// The same record is handed over to the new type, with its setup state. The count is lowered
// before the test, so 1 changes it in this frame, while 0 would wrap to 65535 and run on.
void Type4ChangeTimer(uint32_t handle) {
  const uint32_t r = R(handle);
  const uint16_t n = uint16_t(ilex_rd16(r + kChangeCount) - 1);
  ilex_wr16(r + kChangeCount, n);
  if (n != 0) return;
  Set(handle, kType, kBrute);
  Set(handle, kVariant, 2);
  ilex_enter_state(handle, 0);
}

// Uses the same two rank bits as the change countdown, here for 4-byte entries: a rank of 0x25
// gives entry 2, at offset 8.
bool Type4ShotComing(uint32_t handle) {
  return ShotNearby(handle, ilexrom::kHopperRanges + 4u * ((ilex_rd8(ilexmap::kRank) >> 4) & 3));
}

// y grows upwards, so the hopper is pressed down by 1 before the probe and lifted again by the
// depth found. Where there is no floor, it hops. With the caller's own call, the script advances
// twice in such a frame.
void Type4WalkFloor(uint32_t handle) {
  ilex_anim_step(handle);
  ilex_obj_move_by_own_table(handle);
  ilex_wr16(R(handle) + kY, uint16_t(ilex_rd16(R(handle) + kY) - 1));
  if (!OnFloor(handle)) ToStep(handle, 2);
}

void Type4Walk(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    FacePlayerSide(handle);
    Set(handle, kKind, 0);
    StartScript(handle, ilexrom::kHopperWalkScripts);
    Set(handle, kTime, ilex_rd8(ilexrom::kHopperWalkTimes + (ArcadeRandom() & 3)));
    Set(handle, kSub, 1);
    return;
  }
  ilex_anim_step(handle);
  if (CountDown(handle, kTime)) ToStep(handle, 2);
  else Type4WalkFloor(handle);
  // The timer, a missing floor and a shot all lead to the hop, so a second ToStep in the same
  // frame picks the same step.
  if (Type4ShotComing(handle)) ToStep(handle, 2);
}

// Unlike the walk, the run neither turns to the player again nor probes the floor. It leaves the
// angle word alone, because the leap goes on from the value the hop left there.
void Type4Run(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    StartScript(handle, ilexrom::kHopperLeapScripts);
    Set(handle, kTime, ilex_rd8(ilexrom::kHopperRunTimes + (ArcadeRandom() & 3)));
    Set(handle, kSub, 1);
    return;
  }
  ilex_anim_step(handle);
  if (CountDown(handle, kTime)) ToStep(handle, 3);
  else ilex_obj_move_by_own_table(handle);
  if (Type4ShotComing(handle)) ToStep(handle, 3);
}

// The sine's sign is dropped, so the height is never below the base. A sine of 64 with amplitude
// 16 gives 64 * 16 / 128 = 8 above it. y is set from the base, not added to, which overrides what
// the move table did to it in this frame.
void Type4HopHeight(uint32_t angle, uint32_t handle) {
  int32_t s = ilex_sine(uint8_t(angle >> 8));
  if (s < 0) s = -s;
  ilex_wr16(R(handle) + kY, uint16_t(ilex_rd16(R(handle) + kBaseY) + s * Get(handle, kAmplitude) / 128));
}

void Type4Hop(uint32_t handle) {
  const uint32_t r = R(handle);
  if (Get(handle, kSub) == 0) {
    Set(handle, kKind, 2);
    StartScript(handle, ilexrom::kHopperLeapScripts);
    ilex_wr16(r + kBaseY, ilex_rd16(r + kY));
    ilex_wr16(r + kAngle, 0);
    Set(handle, kCleared, 0);
    Set(handle, kAmplitude, ilex_rd8(ilexrom::kHopperAmplitudes + (ArcadeRandom() & 1)));
    Set(handle, kSub, 1);
    return;
  }
  ilex_obj_move_by_own_table(handle);
  ilex_anim_step(handle);
  const uint32_t angle = (ilex_rd16(r + kAngle) + kHopStep) & 0xFFFF;
  ilex_wr16(r + kAngle, angle);
  // Angles 0x0400 to 0x7C00 set a height. The next one, 0x8000, ends the hop and stays in the
  // record as the leap's starting angle.
  if (angle <= 0x7FFF) Type4HopHeight(angle, handle);
  else ToStep(handle, 1);
}

void Type4TileBlock(uint32_t handle) {
  const uint32_t r = R(handle);
  // A list entry is five bytes: four tiles and a frame count whose bit 7 marks the last entry. A
  // count of 0x88 shows its tiles for 8 frames, this one included, and then ends the list.
  if (Get(handle, kBlockFrames) == 0) {
    const uint32_t entry = ilex_rd16(r + kBlockList);
    const uint32_t cell = ilex_rd16(r + kBlockCell);
    // Each cell wraps within the layer's 1 KB, as the floor probe's second
    // tile does: the block of a cell in column 0 or 31 stays in the layer.
    const uint32_t offsets[4] = {0, 1, 32, 33};
    for (uint32_t k = 0; k < 4; ++k) {
      const uint32_t at = kLayer + ((cell - kLayer + offsets[k]) & (kLayerBytes - 1));
      ilex_wr8(at, ilex_rd8(entry + k));
      ilex_wr8(at + kAttributes, kTileAttribute);
    }
    Set(handle, kBlockFrames, ilex_rd8(entry + 4) & 0x7F);
    ilex_wr16(r + kBlockList, entry + 5);
  }
  const uint8_t was = Get(handle, kBlockFrames);
  Set(handle, kBlockFrames, was - 1u);
  // The list position is already past the entry, so the byte before it is the count just used,
  // still with its end mark.
  if (was == 1 && (ilex_rd8(ilex_rd16(r + kBlockList) - 1) & 0x80) != 0) NextSub(handle);
}

void Type4Emerge(uint32_t handle) {
  if (CountDown(handle, kEmergeCount)) {
    // Undoes the doubling that setup did for variants 1 and 2.
    Set(handle, kActive, Get(handle, kActive) / 2u);
    Set(handle, kKind, 2);
    ilex_anim_set(ilexrom::kHopperEmerge, handle);
    FacePlayerSide(handle);
    // The facing, 1 when right of the player, becomes the fall's side and is then cleared, because
    // the fall counts its turns in the same byte. At 40 to the right the phase is 1 with index 0;
    // at 5 it is 2, a straight drop.
    Set(handle, kFallPhase, Get(handle, kFacing));
    Set(handle, kFacing, 0);
    const int32_t d = int32_t(EnemyX(handle)) - PlayerX();
    if (d >= -10 && d <= 10) Set(handle, kFallPhase, 2);
    Set(handle, kFallIndex, d >= -64 && d <= 64 ? 0 : 1);
    NextSub(handle);
  }
  ilex_anim_step(handle);
}

// ---- Type 4's type routine ------------------------------------------------------------------------

void ilex_type4_fall(uint32_t handle) {
  int32_t depth = 0;
  if (ilex_probe_floor(handle, &depth) != 0) {
    Type4StartWalk(handle);
    // This must follow Type4StartWalk, which moves the step on by itself.
    ToStep(handle, 0);
    return;
  }
  const uint8_t phase = Get(handle, kFallPhase);
  if (phase < 2) {
    // Each time the counter runs out, the facing goes up by one until it stays at 5. With a reload
    // of 10 that takes 50 frames.
    const uint8_t was = Get(handle, kTurnCount);
    Set(handle, kTurnCount, was - 1u);
    if (was == 1) {
      if (Get(handle, kFacing) != 5) Set(handle, kFacing, Get(handle, kFacing) + 1u);
      Set(handle, kTurnCount, Get(handle, kTurnReload));
    }
    const uint32_t base = phase == 0 ? ilexrom::kHopperFallsRight : ilexrom::kHopperFallsLeft;
    ilex_wr16(R(handle) + kMoveTable, ilex_rd16(base + 2u * Get(handle, kFallIndex)));
  } else {
    Set(handle, kFacing, 0);
    ilex_wr16(R(handle) + kMoveTable, ilexrom::kHopperDrop);
  }
  ilex_obj_move_by_own_table(handle);
  ilex_anim_step(handle);
  ilex_obj_remove_far(handle);
}

void ilex_type4_leap(uint32_t handle) {
  const uint32_t r = R(handle);
  switch (Get(handle, kSub)) {
    case 0:
      StartScript(handle, ilexrom::kHopperLeapScripts);
      NextSub(handle);
      [[fallthrough]];
    case 1: {
      ilex_obj_move_by_own_table(handle);
      ilex_anim_step(handle);
      // The sum is kept wider than 16 bits to show the carry: from 0x8000 the 32nd step gives
      // 0x10000, which ends the arc, and the stored word wraps to 0.
      const uint32_t rise = ilex_rd16(r + kAngle) + kHopStep;
      ilex_wr16(r + kAngle, rise);
      if (rise > 0xFFFF) {
        NextSub(handle);
        break;
      }
      Type4HopHeight(rise, handle);
      int32_t depth = 0;
      // A floor met during the arc only lifts the hopper; landing is left to the next sub-step,
      // which sinks by 2 a frame until it finds a floor.
      if (ilex_probe_floor(handle, &depth) != 0) ilex_wr16(r + kY, uint16_t(ilex_rd16(r + kY) + depth));
      break;
    }
    case 2:
      ilex_obj_move_by_own_table(handle);
      ilex_anim_step(handle);
      ilex_wr16(r + kY, uint16_t(ilex_rd16(r + kY) - 2));
      if (OnFloor(handle)) ToStep(handle, 0);
      break;
    default: break;
  }
}

void ilex_type4_grab(uint32_t handle) {
  const uint32_t r = R(handle);
  switch (Get(handle, kSub)) {
    case 0: {
      if (Get(handle, kVisible) == 0) break;
      ilex_wr16(r + kBlockList, ilexrom::kHopperBreakOut);
      // Zero frames left makes Type4TileBlock load the list's first entry on its next call.
      Set(handle, kBlockFrames, 0);
      ilex_wr16(ilexhelp::kProbeX, ilex_rd16(r + kX));
      ilex_wr16(ilexhelp::kProbeY, ilex_rd16(r + kY));
      // The block starts one row of 32 cells before the located tile. A cell before the layer's
      // start, such as 0x27E5, wraps to 0x2BE5 when it is drawn.
      ilex_wr16(r + kBlockCell, uint16_t(ilex_tile_locate().tile - 32));
      ilex_sound_code(kGrabSound);
      NextSub(handle);
      break;
    }
    case 1: Type4TileBlock(handle); break;
    case 2: Type4Emerge(handle); break;
    case 3:
      // The closing list is drawn at the same cell while the hopper already falls.
      Set(handle, kBlockFrames, 0);
      ilex_wr16(r + kBlockList, ilexrom::kHopperBreakOutEnd);
      NextSub(handle);
      [[fallthrough]];
    case 4:
      Type4TileBlock(handle);
      ilex_type4_fall(handle);
      break;
    case 5: ilex_type4_fall(handle); break;
    default: break;
  }
}

void ilex_type4_setup(uint32_t handle) {
  const uint8_t variant = Get(handle, kVariant);
  if (variant == 0) {
    if (Get(handle, kStep) == 0) {
      Type4StartWalk(handle);
      return;
    }
    // Goes on once the hopper is 16 to 240 from the scroll position; at 15 the difference wraps to
    // 65535 and it keeps waiting.
    if (uint16_t(ilex_rd16(R(handle) + kX) - ilex_rd16(ilexmap::kScrollX) - 16) > 224) {
      ilex_anim_step(handle);
      return;
    }
    ChangeCountFromRank(handle);
    ilex_enter_state(handle, 1);
    return;
  }
  Set(handle, kActive, Get(handle, kActive) * 2u);
  ilex_obj_test_visible(handle);
  ChangeCountFromRank(handle);
  ilex_enter_state(handle, 1);
  // Called for the base height, amplitude and cleared angle; the script and step it sets are
  // replaced below.
  Type4StartWalk(handle);
  // The height above the player, as a byte, divided by 8: 80 above gives 10 frames a turn.
  const uint8_t counters = uint8_t(uint8_t(ilex_rd16(R(handle) + kY)) - uint8_t(ilex_rd16(ilexmap::kPlayerY))) / 8;
  Set(handle, kTurnCount, counters);
  Set(handle, kTurnReload, counters);
  Set(handle, kEmergeCount, kEmergeHold);
  ilex_anim_set(ilexrom::kHopperHidden, handle);
  ToStep(handle, variant == 2 ? 5 : 4);
}

void ilex_enemy_type_4(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0: ilex_type4_setup(handle); break;
    case 1:
      switch (Get(handle, kStep)) {
        case 0: Type4Walk(handle); break;
        case 1: Type4Run(handle); break;
        case 2: Type4Hop(handle); break;
        case 3: ilex_type4_leap(handle); break;
        case 4: ilex_type4_grab(handle); break;
        case 5:
          if (Get(handle, kSub) == 0) Type4Emerge(handle);
          else ilex_type4_fall(handle);
          break;
        default: break;
      }
      // What the step left alive is released out of view, changed into a
      // brute when its countdown ends, or removed far off.
      if (Get(handle, kState) == 1) ReleaseWhenHidden(handle);
      // The state is tested again before each call, since the one before may have left state 1: a
      // hopper just changed into a brute is in state 0 and skips the removal.
      if (Get(handle, kState) == 1) Type4ChangeTimer(handle);
      if (Get(handle, kState) == 1) ilex_obj_remove_far(handle);
      break;
    case 2: ilex_enemy_dying(handle); break;
    default: ilex_enemy_release(handle); break;
  }
}
