// The boss of scene 5 in its five forms (list B kinds 22, 24, 25, 26 and
// 19) and the gun blocks two of them carry (kinds 23 and 27): what the
// forms share. Each form leads the scroll through the boss scroll speeds,
// sways the view while it fights and hands over to the next form.
#pragma once

#include "titles/alder/large_enemies/large_enemies.h"

namespace scene5_boss {

// Fields most forms and parts use the same way.
inline constexpr uint32_t kOffsetX = 0x50, kOffsetY = 0x52, kSilent = 0x5c, kPlayers = 0x60;
inline constexpr uint32_t kSwayCount = 0x20, kSwaySpeed = 0x28, kSwayToggle = 0x5d;

// The players in play now: bit 0 the first, bit 1 the second.
uint32_t PlayersBits();
// The column of a by-level table of seven (levels 0-3, 4-6, 7-9, 10-11,
// 12-13, 14, 15).
uint32_t Group7();
// Whole-pixel position: the object's plus the current object's offsets.
void Follow(uint32_t parent);
// The view sways up and down in 80-frame halves (the body's +0x20, +0x28,
// +0x5d).
void Sway();
// The player record nearer in x to the current object (the second on a
// tie); with one player in play that one, with none the first.
uint32_t NearerInX();
// Points unless the silent flag (+0x5c) is set.
void Points(uint32_t bcd);
// An explosion of list A kind 73 riding on the current object at (dx, dy)
// (its +0x2a and +0x28), with the blast sound. False when list A is full.
bool Debris(uint32_t sub_kind, int32_t dx, int32_t dy);
// A part of the current object: list B, kind, part byte, sub-kind, active
// byte, draw priority and offsets; false when the list is full.
bool NewOffsetPart(uint32_t active, uint32_t kind, uint32_t part, uint32_t sub_kind, uint32_t priority, int32_t dx,
                   int32_t dy);
// The next form at the current object's position moved by (dx, dy),
// active 0x83 and linked to `link`; false when the list is full.
bool NextForm(uint32_t kind, int32_t dx, int32_t dy, uint32_t link);
// The step table of a shot speed step by level: base + unit x (level / 2).
uint32_t LevelShotTable(uint32_t base, uint32_t unit);

// The twin-gun cycle of kinds 23 and 24: an aimed attack (turn towards the
// target outside directions 9-23, fire a counted row of shots), or three
// sweeps of four shots with the direction stepping by two. The fields of
// the gun and the bytes of the body that coordinate the guns differ by kind.
struct GunCycle {
  uint32_t target, hold, turn, wait, release, volley, volleys, sense, shots;  // gun fields
  uint32_t mode, busy, done, lost;                                            // body fields
  uint32_t all_guns;                    // the done mask when every gun has finished
  bool reload_at_zero;                  // the shot timer acts on the frame it reaches 0 (else one frame later)
  const uint8_t* aimed_shots;           // by level
  const uint8_t* aimed_interval;        // by level
  const uint8_t* sweep_interval;        // by level
  uint32_t aim_script, fire_script;     // first script ids, + direction / 2
  Routine shot;                         // fires one shot from the gun
};
void GunAttack(const GunCycle& g, uint32_t body);

// One list-D kind-31 shot of a twin gun (kinds 23, 24) from its muzzle, on
// the table (level / 2) of the family from speed 0x200, 0x20 apart.
void TwinGunShot();

// The whole-pixel step of the shot muzzles and shot directions of the
// twin guns by gun direction.
extern const int8_t kTwinMuzzle[32][2];
extern const uint8_t kTwinShotDirection[32];

}  // namespace scene5_boss
