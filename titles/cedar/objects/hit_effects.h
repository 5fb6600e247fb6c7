// The hit effects a player shot leaves on what it strikes, and a shot's
// own burst where it ends against a wall or a target.
#pragma once

#include <cstdint>

// a0 = the shot, a4 = the target's hit-box entry, d3 = the shot's contact
// point and d4 = the target's hit-box centre (x high, y low): a pool-B
// effect (type 98) just inside the target's box edge the shot came
// through, by the shot's direction code +37 (0 up, 1 down, 2 right, 3
// left; other codes leave it unplaced). Nothing when pool B is empty. a0
// and a4 come back as they were. The _dmg form plays the damaging hit's
// script.
void cedar_hit_effect_spawn();
void cedar_hit_effect_spawn_dmg();
// The effect's routine by +64: set-up, play the script and draw, free.
void cedar_hit_effect_step();
// a1 = the shot: it stops and shows the effect's first frame at the front
// edge of its own hit box, its script going on behind it; d0.w := 0.
void cedar_obj_hit_reset();
// d6 := whole-pixel x << 16 | whole-pixel y of a1.
void cedar_obj_pos_to_d6();

inline constexpr uint8_t kCedarHitEffectType = 98;
