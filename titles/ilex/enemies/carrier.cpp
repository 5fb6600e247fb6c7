// ILEX's carrier, type 0: a flier that enters from the side (or emerges
// in place), cruises on its direction and, once it has been close to the
// player for a while, steers round a circle of 16 directions on a script
// of turn delays. Above a player at its side it takes a missile record as
// the object it carries (while fewer than its rank's limit are in use),
// swoops and lets it go. Shot, its carried object goes with it.
#include <initializer_list>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/enemies/enemy_steps.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexenemy;

namespace {

// Its attacks left, closeness, level count, turn delay, turn step (1 or
// 255), turns left, turn script (16-bit); the carry flag, the hold, the
// emerge list's read position (16-bit).
constexpr uint32_t kAttacksLeft = 22, kCloseness = 24, kLevelAcc = 26, kTurnDelay = 27, kTurnStep = 28, kTurnsLeft = 29,
                   kTurnScript = 30, kCarryFlag = 32, kCarrierHold = 33, kEmergeAt = 34;
// Eight turns on a circle of 16 make a half circle, so a carrier that starts steering at direction
// 1 ends at 9 and the reverse.
constexpr uint8_t kTurns = 8, kDropHold = 10;

bool PlayerLeft(uint32_t handle) { return PlayerX() < EnemyX(handle); }

}  // namespace

void ilex_enemy_spawn_init(uint32_t handle) {
  const uint32_t r = R(handle);
  Set(handle, kActive, 2);
  // Bytes 32 to 35 are the carry flag, the hold and the 16-bit emerge position; 24 and 26 are the
  // two running sums, closeness and level count.
  for (uint32_t b : {32u, 33u, 34u, 35u, 46u, 47u, 24u, 26u}) ilex_wr8(r + b, 0);
  // Gives 0 to 7 attacks. With 0, the closeness check returns at once and this carrier does not go
  // on to steer.
  Set(handle, kAttacksLeft, (FrameLow() + LoopSlot()) & 7);
  Set(handle, kKind, 2);
  Set(handle, kFacing, RightOfPlayer(handle) ? 9 : 1);
  ilex_anim_show(handle, ilexrom::kEmptyFrame);
  // Rank bits 4 and 5 pick a pair of 16-bit table addresses, and the slot and frame sum picks one
  // of the pair, the second when it is a multiple of 4. Rank 0x25 gives offset 8, and a sum of 12
  // adds 2, so the address is read at offset 10.
  const uint32_t entry =
      ilexrom::kCarrierMoves + ((ilex_rd8(ilexmap::kRank) & 0x30u) >> 2) + (((LoopSlot() + FrameLow()) & 3) == 0 ? 2u : 0u);
  ilex_wr16(r + kMoveTable, ilex_rd16(entry));
  // Variant 0 gives step 1, flying in; a higher variant lands in the dispatcher's default step,
  // emerging in place.
  Set(handle, kStep, Get(handle, kVariant) + 1u);
  Set(handle, kSub, 0);
}

void ilex_enemy_enter(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    ilex_anim_start_facing(handle, ilexrom::kCarrierFlight);
    Set(handle, kSub, 1);
  }
  // The subtraction is cut to unsigned 16 bits, so one compare covers both sides: an X 10 left of
  // the scroll gives 65526 and fails just as 300 does.
  if (uint16_t(ilex_rd16(R(handle) + kX) - ilex_rd16(ilexmap::kScrollX)) < 241) {
    ilex_enter_state(handle, 1);
    return;
  }
  ilex_anim_step(handle);
  // Moved twice per frame, so it comes in at double the speed the same move table gives while
  // cruising.
  ilex_obj_move_by_own_table(handle);
  ilex_obj_move_by_own_table(handle);
}

// Every 16th frame, staggered by slot, a gain chosen by distance in bands of 32 is added to a
// byte. Overflow starts the steering and spends one attack, and the rest is kept: 230 plus a gain
// of 40 is 270, which stores 14. A distance of 256 or more adds nothing, which also keeps the
// index within 0 to 7.
void ilex_enemy_closeness(uint32_t handle) {
  if (Get(handle, kAttacksLeft) == 0 || ((FrameLow() + LoopSlot()) & 15) != 0) return;
  const int32_t dx = int32_t(EnemyX(handle)) - int16_t(ilex_rd16(ilexmap::kPlayerX));
  const uint32_t d = uint32_t(dx < 0 ? -dx : dx) & 0xFFFF;
  if (d >= 256) return;
  const uint32_t sum = Get(handle, kCloseness) + ilex_rd8(ilexrom::kCarrierGains + d / 32);
  Set(handle, kCloseness, sum & 0xFF);
  if (sum <= 255) return;
  ToStep(handle, 1);
  Set(handle, kAttacksLeft, Get(handle, kAttacksLeft) - 1u);
}

// Works in two calls: one sets the carry flag, a later one takes the missile. If none is free or
// the pop fails, the flag stays set and the take is tried again on the next cruising frame.
void ilex_type0_carry(uint32_t handle) {
  const uint32_t r = R(handle);
  if (Get(handle, kCarryFlag) != 0) {
    if (ilex_rd8(kMissileFree) == 0) return;
    uint32_t m = 0;
    if (ilex_pool_pop_missile(&m) != 0) return;
    ilex_wr16(R(m) + kX, ilex_rd16(r + kX));
    ilex_wr16(R(m) + kY, ilex_rd16(r + kY));
    // The record is set back to state 0, step 0 before it is made active, so nothing from its last
    // use decides how it starts.
    for (uint32_t field : {kVisible, kState, kStep, kSub}) ilex_wr8(R(m) + field, 0);
    ilex_wr8(R(m) + kActive, 1);
    ilex_wr8(R(m) + kType, 4);
    ilex_wr16(r + kLinked, m);
    Set(handle, kCarryFlag, 0);
    ToStep(handle, 2);
    return;
  }
  if (((FrameLow() + LoopSlot() + 1u) & 15) != 0) return;
  const int32_t dx = int32_t(EnemyX(handle)) - int16_t(ilex_rd16(ilexmap::kPlayerX));
  const bool aside = dx > 16 || dx < -16;
  // Y grows upwards here, so a smaller Y means the player is lower.
  const bool player_lower = int16_t(ilex_rd16(ilexmap::kPlayerY)) < int16_t(ilex_rd16(r + kY));
  // Counts the used records from the free ones in a pool of six; a count equal to the limit
  // already refuses.
  const int in_use = 6 - int(ilex_rd8(kMissileFree));
  if (aside && player_lower && in_use < int(ilex_rd8(ilexrom::kCarrierLimits + ilex_rd8(ilexmap::kRank) / 16)))
    Set(handle, kCarryFlag, 1);
}

void ilex_enemy_cruise(uint32_t handle) {
  if (((LoopSlot() + FrameLow()) & 127) == 0) ilex_sound_code(25);
  if (Get(handle, kSub) == 0) {
    Set(handle, kActive, 1);
    ilex_anim_start_facing(handle, ilexrom::kCarrierFlight);
    Set(handle, kSub, 1);
  } else {
    ilex_obj_move_by_own_table(handle);
    ilex_anim_step(handle);
    ilex_enemy_closeness(handle);
    ilex_obj_remove_far(handle);
  }
  // Runs after the closeness check, so when both change the step in one frame, the attack replaces
  // the steering.
  ilex_type0_carry(handle);
}

// Keeps directions within 1 to 16. A step of 255 is minus one in a byte: 1 + 255 wraps to 0 and
// becomes 16, while 16 + 1 is 17 and becomes 1.
uint8_t ilex_type0_turn(uint8_t dir, uint8_t step) {
  const uint8_t d = uint8_t(dir + step);
  return d == 0 ? 16 : d == 17 ? 1 : d;
}

void ilex_enemy_steer(uint32_t handle) {
  const uint32_t r = R(handle);
  const uint8_t dir = Get(handle, kFacing);
  switch (Get(handle, kSub)) {
    case 0:
    case 4:
      ilex_anim_start_facing(handle, ilexrom::kCarrierCruise);
      ilex_wr16(r + kTurnScript, (LoopSlot() & 1) != 0 ? ilexrom::kCarrierTurnsOdd : ilexrom::kCarrierTurnsEven);
      NextSub(handle);
      break;
    case 1:
    case 5: {
      // With the player at Y 100 the limits are 132 and 164. Below 132 turn_down is set, from 132
      // to 163 it is not, and from 164 up it is set only when the level count overflows: from 0,
      // adding 38 each time, that is the seventh try (266, leaving 10).
      const int32_t b = int16_t(ilex_rd16(ilexmap::kPlayerY)) + 32;
      const int32_t y = int16_t(ilex_rd16(r + kY));
      bool turn_down = y < b;
      if (!turn_down && y >= b + 32) {
        const uint32_t acc = Get(handle, kLevelAcc) + 38u;
        Set(handle, kLevelAcc, acc & 0xFF);
        turn_down = acc > 255;
      }
      // The two choices take opposite halves of the circle. From 1, step 255 runs through 16 down
      // to 9, and from 9, step 1 runs through 16 to 1; the other choice passes through 2 to 8.
      if (turn_down)
        Set(handle, kTurnStep, dir < 5 ? 255 : 1);
      else
        Set(handle, kTurnStep, dir > 4 ? 255 : 1);
      Set(handle, kTurnsLeft, kTurns);
      Set(handle, kTurnDelay, ilex_rd8(ilex_rd16(r + kTurnScript)));
      NextSub(handle);
      break;
    }
    case 2:
    case 6: {
      ilex_obj_move_by_own_table(handle);
      ilex_anim_step(handle);
      // A delay of n turns it on the nth call; a script byte of 0 would wrap and wait 256 calls.
      const uint8_t delay = uint8_t(Get(handle, kTurnDelay) - 1u);
      Set(handle, kTurnDelay, delay);
      if (delay != 0) break;
      // The first delay was read without moving on, so eight turns read nine script bytes. The
      // ninth is stored but not used, yet it must be readable.
      const uint32_t script = ilex_rd16(r + kTurnScript) + 1u;
      ilex_wr16(r + kTurnScript, script);
      Set(handle, kTurnDelay, ilex_rd8(script));
      const uint8_t left = uint8_t(Get(handle, kTurnsLeft) - 1u);
      Set(handle, kTurnsLeft, left);
      if (left == 0) NextSub(handle);
      Set(handle, kFacing, ilex_type0_turn(dir, Get(handle, kTurnStep)));
      break;
    }
    case 3: {
      // Direction 1 past the middle, or 9 before it, makes another half turn, started in this same
      // call and without spending an attack. Otherwise it goes back to cruising.
      const uint16_t d = uint16_t(ilex_rd16(r + kX) - ilex_rd16(ilexmap::kScrollX));
      if ((d > 128 && dir == 1) || (d <= 128 && dir == 9)) {
        Set(handle, kSub, 0);
        ilex_enemy_steer(handle);
      } else {
        ToStep(handle, 0);
      }
      break;
    }
    case 7: ToStep(handle, 0); break;
    default: break;
  }
}

// Plays a list of byte pairs, a kind and how long to hold it, chosen by facing. A kind with bit 7
// set ends the list and starts cruising. The hold starts at 1 so that the first pair is read at
// once.
void ilex_type0_emerge(uint32_t handle) {
  const uint32_t r = R(handle);
  if (Get(handle, kSub) == 0) {
    ilex_wr16(r + kEmergeAt, ilex_rd16(ilexrom::kCarrierEmerge + 2u * Get(handle, kFacing)));
    Set(handle, kSub, 1);
    Set(handle, kCarrierHold, 1);
  }
  if (!CountDown(handle, kCarrierHold)) return;
  const uint32_t at = ilex_rd16(r + kEmergeAt);
  const uint8_t kind = ilex_rd8(at);
  if ((kind & 0x80) != 0) {
    ilex_enter_state(handle, 1);
    return;
  }
  Set(handle, kKind, kind);
  Set(handle, kCarrierHold, ilex_rd8(at + 1));
  ilex_wr16(r + kEmergeAt, at + 2);
}

void ilex_type0_attack(uint32_t handle) {
  const uint32_t r = R(handle);
  switch (Get(handle, kSub)) {
    case 0:
      ilex_anim_set(PlayerLeft(handle) ? ilexrom::kCarrierAttackLeft : ilexrom::kCarrierAttackRight, handle);
      Set(handle, kCarrierHold, ilex_rd8(ilexrom::kCarrierHolds + ilex_rd8(ilexmap::kRank) / 8));
      NextSub(handle);
      break;
    case 1:
      ilex_anim_step(handle);
      if (!CountDown(handle, kCarrierHold)) break;
      // The side is looked up again here, so the drop frame follows a player who crossed under it
      // during the hold.
      ilex_anim_set(PlayerLeft(handle) ? ilexrom::kCarrierDropLeft : ilexrom::kCarrierDropRight, handle);
      Set(handle, kCarrierHold, kDropHold);
      NextSub(handle);
      break;
    case 2: {
      if (!CountDown(handle, kCarrierHold)) break;
      // The carried object may be gone by now; the link is cleared either way, so a later death
      // does not reach a missile already let go.
      const uint32_t child = ilex_enemy_carried(handle);
      if (child != 0) ilex_enter_state(child, 1);
      ilex_wr16(r + kLinked, 0);
      Set(handle, kCarrierHold, kDropHold);
      NextSub(handle);
      break;
    }
    case 3:
      if (CountDown(handle, kCarrierHold)) ToStep(handle, 0);
      break;
    default: break;
  }
}

// The carried object is looked up before the link is cleared, as the link is what ties the two
// together. Moving to step 1 makes this run once per death.
void ilex_enemy_die(uint32_t handle) {
  const uint32_t child = ilex_enemy_carried(handle);
  if (child != 0) {
    ilex_set_field(child, kState, 3);
    ilex_set_field(child, kStep, 0);
    ilex_wr16(R(handle) + kLinked, 0);
  }
  ToStep(handle, 1);
  PushSoundCodeSpaced(27);
}

void ilex_enemy_remove(uint32_t handle) { ilex_enter_state(handle, 3); }

// State 0 brings it in, 1 is its active life, 2 its death; any other state releases the record.
// Removal only sets state 3, so the release itself comes on a later call.
void ilex_enemy_type_0(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0:
      switch (Get(handle, kStep)) {
        case 0: ilex_enemy_spawn_init(handle); break;
        case 1: ilex_enemy_enter(handle); break;
        default: ilex_type0_emerge(handle); break;
      }
      break;
    case 1:
      switch (Get(handle, kStep)) {
        case 0: ilex_enemy_cruise(handle); break;
        case 1: ilex_enemy_steer(handle); break;
        case 2: ilex_type0_attack(handle); break;
        default: break;
      }
      break;
    case 2:
      switch (Get(handle, kStep)) {
        case 0: ilex_enemy_die(handle); break;
        case 1: ExplodeCentred(handle); break;
        default: ilex_enemy_remove(handle); break;
      }
      break;
    default: ilex_enemy_release(handle); break;
  }
}
