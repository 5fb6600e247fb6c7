// The small picture effects other objects drop: the puff, the flickering
// type-90 flash, the burst (type 103) and the debris (type 104). None
// takes part in a collision test.
#pragma once

// In: d1 = x, d2 = y, a1 = the spawning object; out: d0.w = 0 when pool C
// is empty.
void cedar_spawn_c_puff();
void cedar_obj_puff_run();

// In: a1 = the creator, d6 = the variant (0, 2, 4, 6); nothing with pool
// B empty. Variants 0 and 2 on a ring of 24 about the creator, 4 and 6 on
// one of 16; 2 and 6 drift.
void cedar_spawn_b90();
void cedar_spawn_b90_v0();
void cedar_spawn_b90_v2();
void cedar_spawn_b90_v4();
void cedar_spawn_b90_v6();
void cedar_obj_b90_run();

// In: a1 = the creator.
void cedar_spawn_b96_103();
void cedar_obj_b103_run();
// One piece on a ring of 16 about a1 (d5 := 0).
void cedar_spawn_b_debris();
// 22 pieces, two about each of eleven points near (1672, 1192).
void cedar_spawn_b_debris_burst();
// In: d5 = a point (x offset in the low half, y offset in the high half).
void cedar_spawn_b_debris_pair();
void cedar_spawn_b_debris_at();
void cedar_obj_debris_run();
