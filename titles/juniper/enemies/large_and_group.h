// The three large enemies 0xE160-0xE18F (two sprites each, the first at
// 0xEF08 + 8i, the second 16 further along Q at 0xEF0C + 8i; kind 3 is the
// boss, whose second form is kind 4), the four-slot group 0xE300-0xE33F
// (sprites 0xEF10 + 4i, which large slots 1 and 2 share) and the item
// object 0xE190 (sprite 0xEF5C). Each routine on the slot IX with its
// (first) sprite IY unless said.
#pragma once

#include <cstdint>

// ---- Large enemies ----

// A large enemy into the first free slot (past an occupied slot 0 only in
// a section without a group), while the section has some to come.
void juniper_large_spawner();
// The three slots, once a play or demo frame.
void juniper_large_step();
void juniper_large_active();
// The next step of its path or of its points when +13 runs out, then a
// frame of the stored velocity.
void juniper_large_path_step();
void juniper_large_path_next();
// The second sprite on the first; the orbit centre at them.
void juniper_large_follow();
// Both sprites' codes and attributes by kind.
void juniper_large_animate();
// The exploding large enemy drifts with the scroll and down.
void juniper_large_drift();
void juniper_large_free();
// Every state but free and active: a hit counted (the sixth beats it), or
// a frame of the explosion.
void juniper_large_hit();

// ---- The four-slot group ----

// A group object into a free slot (of the first three in stage 0) every
// frame, while the section has a group.
void juniper_group_spawner();
// The start of selector 0xE0C9 on the slot IX.
void juniper_group_spawn();
// The start of selector A (0-4); another selector starts nothing.
void juniper_group_start_routine();
void juniper_group_step();
void juniper_group_active();
void juniper_group_hit();
void juniper_group_kind0();
void juniper_group_kind1();
void juniper_group_kind2();
void juniper_group_orbit();
void juniper_group_straight();
void juniper_group_kind7();
// Velocity += acceleration, then the position by the velocity (P also by
// the scroll 0xE109).
void juniper_accelerated_move();
// The ground objects' frame animation (group kind 7, the formations' kind
// 9, the bonus carrier).
void juniper_ground_animate();

// ---- The item ----

// The item object once a play or demo frame: it drifts, is missed or
// picked; when none is out the next one comes after its wait, in the even
// areas only.
void juniper_item_step();
void juniper_item_active();
// Z set when the ship's sprite is within 8 of the item in P and in Q.
void juniper_item_picked();
