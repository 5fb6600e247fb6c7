// List B kind 13, the armoured boss of scene 3: what its body, armour,
// guns and closing sequence share.
#pragma once

#include "titles/alder/large_enemies/large_enemies.h"

namespace armoured_boss {

// Fields of the body and its parts.
inline constexpr uint32_t kStepTimer8 = 0x50, kStageBits = 0x51, kOffsetX = 0x52, kOffsetY = 0x54, kTarget = 0x56,
                          kEvents = 0x5f, kPlayersMask = 0x64, kSilent = 0x65;
// Event bits of the body: part 9 destroyed, part 3 (the gun) destroyed,
// the retreat has begun.
inline constexpr uint32_t kPart9Down = 1, kGunDown = 2, kRetreat = 4;

// The per-frame hit step of every damageable part: the hit check, the
// flash started by a hit, the palette word.
void alder_b13_hit_flash();
// The target link (+0x56) from the players in play.
void alder_b13_pick_target();
// The whole-pixel position of the target link's record.
int32_t TargetX();
int32_t TargetY();
// Position: the parent's plus the offsets.
void FollowWithOffsets(uint32_t parent);
// Points unless the silent flag is set.
void Points(uint32_t bcd);

// The armoured boss's own parts: the gun (3), part 12, the auxiliary
// objects (13) and the turrets (14).
void alder_b13_gun();
void alder_b13_closer();
void alder_b13_aux();
void alder_b13_turret();

}  // namespace armoured_boss
