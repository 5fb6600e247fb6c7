// The bursts of large enemies (burst.cpp). The type-84 fragments: a dying
// enemy makes fragment d1 (0-15, or 0-7 for a half burst) at its place
// plus the index's offset; it waits its index's delay unseen, explodes 30
// frames with sound 87 and is freed two frames later (counted in entry 84).
// The guardians' burst effect (pool A, family 14, not counted): 40 frames
// of explosion at its owner plus (dx, dy). The burst list that every dying
// guardian member reads, and the turret's effect list in the same form:
// entries of three words {delay or kind, dx, dy}; a one-shot list ends with
// a negative word, a cyclic one with -1 and a 32-bit displacement (low
// half first) in bytes from the -1 word to where the reading goes on.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/objects.h"

enum : uint32_t {
  kBurstOwner = 80,  // the burst effect's owner (32-bit); its offset in +20/+22
  kBurstLife = 84,
};

// a1 = the enemy, d1.w = the index: d0 = 0 with pool A empty, else a0 =
// the fragment; d1 kept.
void cedar_spawn_kind84();
void cedar_burst_fragment_run();
// a0 = a pool-A object just taken, a1 = its owner, a5 = an entry's
// {dx, dy} (a5 moves on by 4).
void cedar_burst_setup();
void cedar_burst_run();

namespace cedar_burst {

enum class Form : uint8_t { kOneShot, kCyclic };

// The entry at the owner's list pointer (its 32-bit field `list_at`): a
// pool-A object taken and, when one is free, `setup` run on it (a0 = it,
// a1 = the owner, a5 = the entry's {dx, dy}, d0.w = its first word), the
// pointer moved past the entry and, on a cyclic list's end, on by its
// displacement. With pool A empty the pointer stays: the same entry comes
// again. The entry's first word comes back; a1 is kept.
int16_t ReadEntry(uint32_t owner, uint32_t list_at, Form form, CedarRoutine setup);
// A one-shot list has ended: the word at the pointer is negative.
bool Ended(uint32_t owner, uint32_t list_at);
// A dying member's burst step: the countdown byte at `count_at` down by
// one; at 0 the entry's delay into it and the entry's burst effect. True
// once a one-shot list has ended.
bool Step(uint32_t owner, uint32_t count_at, uint32_t list_at, Form form);
// An owner about to go back to pool A: its burst effects still alive stay
// where it last put them (its owner word 0), rather than go on reading a
// freed record, which pool A hands to the next taker (the core goes the
// frame after its sixth burst starts, whose life is 40 frames).
void LetGo(uint32_t owner);

}  // namespace cedar_burst
