// ILEX's map events and spawn generators: the stage scripts' frame, the
// event record's steps, the generator walk and the generator's steps (arm,
// release from its list, at a block or from the side, wait, rest, stop),
// the release's bookkeeping with the item carrier, and the item cycle's
// choice of kind.
#include "titles/ilex/map/generators.h"

#include <initializer_list>

#include "shell/system/debug_print.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/flow/stage_checks.h"
#include "titles/ilex/flow/stage_start.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexgen;
using namespace ilexobj;

namespace {

// Advances enemy release by at most one step per generator per frame, driven by state and step
// bytes in work-RAM records. StageScriptsFrame first moves the event record on; that record starts
// one generator a frame, and the walk then takes each active generator through choosing its rest
// script, arming, releasing, waiting and resting. A handler that can't proceed returns without
// changing the step, so it is tried again on the next walk. Generators share the free enemies, the
// per-type quotas and the spawn budget, which decides when a release also sets up the item
// carrier.
constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;

uint8_t Type(uint32_t g) { return Get(g, kType); }
uint8_t Quota(uint8_t type) { return ilex_rd8(ilexmap::kTypeQuota + type); }
bool Large(uint8_t type) { return ilex_rd8(ilexenemy::kBigAlive) != 0 && ilex_rd8(ilexrom::kLargeTypes + type) != 0; }
// Compares the event that started the generator with the byte at the handle's own address, so a
// newer event ends the older event's generators.
bool StillCurrent(uint32_t g) { return Get(g, kStartedBy) == ilex_rd8(kEventHandle); }

// The next entry of the spawn list {x, y, variant, delay}; the read
// pointer moves on and the delay is the generator's.
struct Entry {
  uint16_t x, y;
  uint8_t variant;
};
// Consumes six bytes per call, so callers take an enemy from the pool first; otherwise a failed
// pop would lose the entry.
Entry NextEntry(uint32_t g) {
  const uint32_t at = ilex_rd16(R(g) + kListPointer);
  ilex_wr16(R(g) + kListPointer, at + 6);
  Set(g, kDelay, ilex_rd8(at + 5));
  return {ilex_rd16(at), ilex_rd16(at + 2), ilex_rd8(at + 4)};
}

// The next count of the rest script: a 0 is followed by the address where
// the script goes on. A chain of more than 16 jumps reads as 1.
uint8_t NextRestCount(uint32_t g) {
  static bool said = false;
  return ilex_jump_list_next(R(g) + kRestScript, 1, said, "a generator's rest script");
}

// Turns the pool's nonzero failure result into handle 0, which callers treat as "try again next
// frame".
uint32_t PopEnemy() {
  uint32_t h = 0;
  return ilex_pool_pop_enemy(&h) == 0 ? h : 0;
}

void EndWave(uint32_t g) {
  Set(g, kState, 2);
  Set(g, kStep, 0);
}

}  // namespace

// ---- The stage scripts and the event record ---------------------------------------------------

void StageScriptsFrame() {
  SelectRomBank(2);
  const uint32_t e = kEventHandle;
  if (Get(e, kActive) != 0) {
    if (Get(e, kState) == 0) {
      if (Get(e, kStep) == 0) StartMapEvent(e);
      else if (Get(e, kStep) == 1) StartEventGenerators(e);
    } else if (Get(e, kState) == 1) {
      if (Get(e, kStep) == 0) {
        // The chain call below runs in this same frame, so 10 becomes 9 at once and the event is
        // chained on the tenth frame.
        Set(e, kEventCountdown, 10);
        Set(e, kStep, 1);
      }
      ChainMapEvent(e);
    }
  }
  // Runs after the event record, so a generator started this frame already gets its rest script in
  // this walk.
  ilex_generator_walk();
  SelectRomBank(4);
  StageClockFrame();
  CheckExtend();
  RaiseRank();
  ilex_stage_palette_anim();
  FollowScrollFloor();
}

// A byte of 0x3A gives high 3 and low 10; the pointer moves on one byte and wraps at 16 bits.
void ReadNibblePair(uint8_t* high, uint8_t* low, uint32_t* pointer) {
  const uint8_t b = ilex_rd8(*pointer);
  *high = uint8_t(b >> 4);
  *low = uint8_t(b & 15);
  *pointer = (*pointer + 1) & 0xFFFF;
}

// A list is a count byte followed by two-byte entries. An empty list frees the event record at
// once; otherwise step 1 starts one generator per frame, so three entries finish on the fourth
// frame.
void StartMapEvent(uint32_t handle) {
  const uint32_t list = ilex_rd16(ilexrom::kEventTable + 2u * Get(handle, kEventId));
  const uint8_t n = ilex_rd8(list);
  if (n == 0) {
    for (uint32_t field : {kActive, kVisible, kState, kStep}) Set(handle, field, 0);
    return;
  }
  Set(handle, kEventLeft, n);
  ilex_wr16(R(handle) + kEventPointer, list + 1);
  Set(handle, kStep, 1);
}

// The entry's bytes 0x21 0x4C mean generator 2, flags 4 and list index 0x1C. A generator that is
// still running is simply restarted with the new values.
void StartEventGenerators(uint32_t handle) {
  uint32_t at = ilex_rd16(R(handle) + kEventPointer);
  uint8_t index = 0, list_high = 0, flags = 0, list_low = 0;
  ReadNibblePair(&index, &list_high, &at);
  ReadNibblePair(&flags, &list_low, &at);
  ilex_wr16(R(handle) + kEventPointer, at);
  const uint32_t g = GeneratorHandle(index);
  Set(g, kFlags, flags);
  Set(g, kListIndex, uint32_t(list_high) << 4 | list_low);
  Set(g, kStartedBy, Get(handle, kEventId));
  const uint8_t argument = Get(handle, kEventArgument);
  // The sign is spread into the high byte, which is stored first; ReleaseFromSide tests bit 7 of
  // that byte to pick the side. 0x80 becomes 0xFF80, 1 stays 0x0001.
  ilex_wr16(R(g) + kArgument, (argument & 0x80) != 0 ? 0xFF00u | argument : argument);
  Set(g, kState, 0);
  Set(g, kStep, 0);
  Set(g, kActive, 1);
  const uint8_t left = uint8_t(Get(handle, kEventLeft) - 1u);
  Set(handle, kEventLeft, left);
  // While entries remain the record stays in step 1, and the next frame reads on from the saved
  // pointer.
  if (left != 0) return;
  if (Get(handle, kEventId) != 0) {
    for (uint32_t field : {kActive, kVisible, kState, kStep}) Set(handle, field, 0);
  } else {
    // Event 0 reads the map again after a while.
    Set(handle, kState, 1);
    Set(handle, kStep, 0);
  }
}

// When the countdown ends, takes the event id from the map cell after the cursor's: cursor 5 reads
// byte 3 of cell 6. The record stays active and goes back to state 0, so StartMapEvent picks the
// id up next frame; another 0 repeats the cycle.
void ChainMapEvent(uint32_t handle) {
  const uint8_t n = uint8_t(Get(handle, kEventCountdown) - 1u);
  Set(handle, kEventCountdown, n);
  if (n != 0) return;
  SelectRomBank(2);
  const uint32_t cell = ilexcam::kMapEvents + 4u * ((ilex_rd16(ilexcam::kMapCursor) + 1u) & 0xFFFF);
  Set(handle, kEventId, ilex_rd8(cell + 3));
  Set(handle, kEventArgument, 1);
  Set(handle, kState, 0);
  Set(handle, kStep, 0);
  SelectRomBank(4);
}

// ---- The generators -------------------------------------------------------------------------

void ilex_generator_walk() {
  for (uint32_t k = 0; k < kGenerators; ++k) {
    const uint32_t g = GeneratorHandle(k);
    if (Get(g, kActive) == 0) continue;
    const uint8_t step = Get(g, kStep);
    switch (Get(g, kState)) {
      case 0: {
        // Bits 4 and 5 of the rank pick one of four script pointers, eight bytes per type: rank
        // 0x25 takes the third. The choice holds across waves, because EndRest returns to state 1,
        // not 0.
        const uint32_t quarter = (ilex_rd8(ilexmap::kRank) >> 4) & 3;
        ilex_wr16(R(g) + kRestScript, ilex_rd16(ilexrom::kRestScripts + 8u * Type(g) + 2u * quarter));
        Set(g, kState, 1);
        break;
      }
      case 1:
        if (step == 0) ArmGenerator(g);
        else if (step == 1) ReleaseFromGenerator(g);
        else if (step == 2) WaitNextRelease(g);
        break;
      case 2:
        if (step == 0) StartRest(g);
        else if (step == 1) RestCountdown(g);
        else if (step == 2) EndRest(g);
        break;
      default: break;
    }
  }
}

// Also runs after every rest, resetting the list pointer so that the wave replays from its first
// entry. A large type stays in step 0 until it is no longer held back.
void ArmGenerator(uint32_t handle) {
  const uint8_t type = Type(handle);
  if (Large(type)) return;
  const uint32_t lists = ilex_rd16(ilexrom::kSpawnLists + 2u * type);
  const uint32_t list = ilex_rd16(lists + 2u * Get(handle, kListIndex));
  Set(handle, kLeft, ilex_rd8(list));
  // Keeps the wave's full size while kLeft counts down; ReleaseFromSide needs the difference.
  Set(handle, kInWave, ilex_rd8(list));
  ilex_wr16(R(handle) + kListPointer, list + 1);
  // Set before the marking, since MarkOnceOnly may stop the generator and the step it clears must
  // stay 0.
  Set(handle, kStep, 1);
  for (uint8_t once : {5, 6, 8, 10, 12, 13}) {
    if (type == once) MarkOnceOnly(handle);
  }
}

// The once-only bits keep 32 events from the stage's first; one further
// on is not marked (it runs each time), where its bit would lie past the
// record's four bytes.
void MarkOnceOnly(uint32_t handle) {
  if ((Get(handle, kFlags) & kOnceOnly) == 0) return;
  // The subtraction wraps in eight bits, so an event below the stage's first also comes out large
  // and fails the range test. With first event 40, event 51 gives 11: byte 1, bit 0x08.
  const uint8_t a = uint8_t(Get(handle, kStartedBy) - ilex_rd8(ilexrom::kFirstEvents + ilex_rd8(ilexmap::kStage)));
  if (a > 31) {
    static bool said = false;
    if (!said) {
      FaultPrint("ILEX: event %u is %u past its stage's first; its generator is not marked once-only\n",
                 unsigned(Get(handle, kStartedBy)), unsigned(a));
      said = true;
    }
    return;
  }
  const uint32_t at = R(handle) + kOnceBits + (a >> 3u);
  const uint8_t bit = uint8_t(1u << (a & 7u));
  // The bit was set by an earlier start of this event on this generator. A once-only wave can't
  // meet its own bit, as StartRest stops it before it arms again.
  if ((ilex_rd8(at) & bit) != 0) {
    StopGenerator(handle);
    return;
  }
  ilex_wr8(at, ilex_rd8(at) | bit);
}

// With no free enemy or no quota left the generator waits in step 1. Types 14 and 15 release
// nothing and end here.
void ReleaseFromGenerator(uint32_t handle) {
  const uint8_t type = Type(handle);
  if (ilex_rd8(kEnemyFree) == 0 || Quota(type) == 0) return;
  if (type == 7) ReleaseAtGenerator(handle);
  else if (type == 11) ReleaseFromSide(handle);
  else if (type == 14 || type == 15) StopGenerator(handle);
  else if (type < 16) ReleaseFromList(handle);
}

void ReleaseFromList(uint32_t handle) {
  const uint32_t enemy = PopEnemy();
  if (enemy == 0) return;
  const Entry e = NextEntry(handle);
  const bool absolute = (Get(handle, kFlags) & kAbsolute) != 0;
  // Without the absolute flag the entry is an offset from the scroll, wrapping at 16 bits: scroll
  // 0x0120 plus 0xFFF0 gives 0x0110, 16 to the left.
  ilex_wr16(R(enemy) + kX, absolute ? e.x : ilex_rd16(ilexmap::kScrollX) + e.x);
  ilex_wr16(R(enemy) + kY, absolute ? e.y : ilex_rd16(ilexmap::kScrollY) + e.y);
  SpawnGeneratorEnemy(e.variant, handle, enemy);
  Set(handle, kStep, 2);
}

void WaitNextRelease(uint32_t handle) {
  const uint8_t type = Type(handle);
  if (!StillCurrent(handle) || Large(type)) {
    StopGenerator(handle);
    return;
  }
  // An exhausted quota freezes the delay instead of letting it run out.
  if (Quota(type) == 0) return;
  // The byte wraps, so a listed delay of 0 lasts 256 counts, while 1 ends on the first.
  const uint8_t delay = uint8_t(Get(handle, kDelay) - 1u);
  Set(handle, kDelay, delay);
  if (delay != 0) return;
  const uint8_t left = uint8_t(Get(handle, kLeft) - 1u);
  Set(handle, kLeft, left);
  if (left != 0) Set(handle, kStep, 1);
  else EndWave(handle);
}

// Where a block's hit count ran out: one enemy of type 7, outside the
// item count.
void ReleaseAtGenerator(uint32_t handle) {
  const uint32_t enemy = PopEnemy();
  if (enemy == 0) return;
  // Covers the record from its start through kType, so the type must be written afterwards.
  ilex_fill(R(enemy), kType + 1, 0);
  ilex_wr16(R(enemy) + kX, ilex_rd16(R(handle) + kBlockX));
  ilex_wr16(R(enemy) + kY, ilex_rd16(R(handle) + kBlockY) + 16u);
  Set(enemy, kActive, 1);
  Set(enemy, kType, 7);
  ilex_wr8(ilexmap::kTypeQuota + 7, Quota(7) - 1u);
  StopGenerator(handle);
}

void ReleaseFromSide(uint32_t handle) {
  const uint32_t enemy = PopEnemy();
  if (enemy == 0) return;
  const Entry e = NextEntry(handle);
  const bool left = (Get(handle, kArgument) & 0x80) != 0;
  const uint16_t middle = uint16_t(ilex_rd16(ilexmap::kScrollX) + 128);
  // The entry's x is a distance from the screen's middle: with scroll 512 and x 144, the right
  // side gives 784 and the left 496. The entry's y is not used; the player's is.
  ilex_wr16(R(enemy) + kX, left ? middle - e.x : middle + e.x);
  ilex_wr16(R(enemy) + kY, ilex_rd16(ilexmap::kPlayerY));
  // Taken before kLeft drops, so the first enemy of a wave gets 0.
  ilex_wr8(R(enemy) + 27, Get(handle, kInWave) - Get(handle, kLeft));
  SpawnGeneratorEnemy(e.variant, handle, enemy);
  const uint8_t n = uint8_t(Get(handle, kLeft) - 1u);
  Set(handle, kLeft, n);
  if (n != 0) Set(handle, kStep, 2);
  else EndWave(handle);
}

void StartRest(uint32_t handle) {
  if ((Get(handle, kFlags) & kOnceOnly) != 0) {
    StopGenerator(handle);
    return;
  }
  Set(handle, kRest, NextRestCount(handle));
  // Must come before the countdown call, which adds 1 to the step when the count ends; a count of
  // 1 therefore reaches step 2 in this same frame.
  Set(handle, kStep, 1);
  RestCountdown(handle);
}

void RestCountdown(uint32_t handle) {
  const uint8_t n = uint8_t(Get(handle, kRest) - 1u);
  Set(handle, kRest, n);
  if (n != 0) return;
  Set(handle, kRest, NextRestCount(handle));
  Set(handle, kStep, Get(handle, kStep) + 1u);
}

void EndRest(uint32_t handle) {
  if (!StillCurrent(handle)) {
    StopGenerator(handle);
    return;
  }
  Set(handle, kState, 1);
  Set(handle, kStep, 0);
}

// The once-only bits are left alone, so they still block the event when it starts this generator
// again.
void StopGenerator(uint32_t handle) {
  for (uint32_t field : {kActive, kVisible, kState, kStep}) Set(handle, field, 0);
}

void SpawnGeneratorEnemy(uint8_t variant, uint32_t generator, uint32_t enemy) {
  const uint8_t type = Type(generator);
  Set(enemy, kVariant, variant);
  for (uint32_t field : {kState, kStep, kSub, kVisible}) Set(enemy, field, 0);
  Set(enemy, kActive, 1);
  Set(enemy, kType, type);
  ilex_wr8(ilexmap::kTypeQuota + type, Quota(type) - 1u);
  const uint8_t budget = uint8_t(ilex_rd8(kSpawnBudget) - 1u);
  ilex_wr8(kSpawnBudget, budget);
  if (budget != 0) return;
  // Refilled before the carrier is checked: if the carrier is busy, this turn is lost and the next
  // comes six releases later, with the item cycle not moved on.
  ilex_wr8(kSpawnBudget, 6);
  const uint32_t c = kCarrier + 16;
  if (Get(c, kActive) != 0) return;
  for (uint32_t field : {kState, kStep, kSub, kVisible, kType}) Set(c, field, 0);
  Set(c, kActive, 1);
  ilex_wr16(kCarrier + kCarrierLink, enemy);
  const uint8_t cycle = uint8_t((ilex_rd8(kItemCycle) + 1u) & 7u);
  ilex_wr8(kItemCycle, cycle);
  uint8_t kind = 0;
  switch (cycle) {
    case 1:
    case 3:
    case 5: NextBonusKind(&kind); break;
    case 2:
    case 6: RandomWeaponKind(&kind); break;
    case 4: kind = uint8_t(ilex_rd8(ilexmap::kStage) + 13); break;
    case 7: kind = 7; break;
    default: return;  // the cycle's 0 leaves the kind as it was
  }
  Set(c, kVariant, kind);
}

// ---- The item cycle's kinds ---------------------------------------------------------------------

void NextBonusKind(uint8_t* kind) {
  const uint8_t before = ilex_rd8(kBonusStep);
  // The bonus falls due when this addition wraps, that is from 235 up. Starting at 0, the
  // thirteenth call finds 252, gives kind 12 and leaves 17.
  ilex_wr8(kBonusStep, before + 21u);
  *kind = before > 234 ? 12 : uint8_t(ilex_rd8(ilexmap::kStage) + 6);
}

// A weapon other than the one held. A stir that never shares a bit with
// the mask (its sums never carry) gives up after 256 tries: the first
// weapon the mask allows.
void RandomWeaponKind(uint8_t* kind) {
  // Clears the held weapon's bit, so a stir that hits only that bit is tried again.
  const uint8_t mask = uint8_t(~ilex_rd8(ilexrom::kBitMasks + ilex_rd8(ilexmap::kWeaponNow)));
  auto first_weapon = [](uint8_t bits) {
    uint8_t k = 1;
    // Bits 0x80 down to 0x08 stand for kinds 1 to 5, highest first: 0x28 gives 3.
    for (uint8_t bit = 0x80; bit >= 0x08 && (bits & bit) == 0; bit >>= 1) ++k;
    return k > 5 ? uint8_t(1) : k;
  };
  // Each try adds the same table bytes again, and 256 equal additions bring a byte back to its
  // start, so more tries would only repeat.
  for (int tries = 0; tries < 256; ++tries) {
    const uint8_t stirred = StirItemRandom();
    if ((stirred & mask) != 0) {
      *kind = first_weapon(uint8_t(stirred & mask));
      return;
    }
  }
  static bool said = false;
  if (!said) {
    FaultPrint("ILEX: the item stir of stage %u never carries; the weapon is the first one allowed\n",
               unsigned(ilex_rd8(ilexmap::kStage)));
    said = true;
  }
  *kind = first_weapon(mask);
}

// Adds five table bytes, read backwards from just below the pointer, to five persistent bytes. The
// carries don't pass between bytes but are shifted into the result from the top: the first ends at
// 0x08, the fifth at 0x80, and the low three bits stay 0.
uint8_t StirItemRandom() {
  const uint32_t table = ilex_rd16(ilexrom::kStirTables + 2u * ilex_rd8(ilexmap::kStage));
  uint8_t result = 0;
  for (uint32_t i = 1; i <= 5; ++i) {
    const uint32_t at = kItemRandom + 5 - i;
    const uint32_t sum = uint32_t(ilex_rd8(at)) + ilex_rd8((table - i) & 0xFFFF);
    ilex_wr8(at, sum);
    result = uint8_t(result >> 1 | (sum > 0xFF ? 0x80 : 0));
  }
  return result;
}
