// The small pool-B shots other objects fire: the dropping shot, the shot
// aimed at the player in one of 16 directions, and the ring of four
// sparks that drift from their parent while following it. Each can be
// shot down and tests the player and his shots every fourth frame; each
// keeps its family counter (the type count of its type byte).
#pragma once

// In: a1 = the creator; d0.w = 0 when pool B is empty.
void cedar_spawn_b_drop_shot();
void cedar_obj_dshot_run();
// In: a1 = the creator (its +69 kept in the shot).
void cedar_spawn_b_aimed_shot();
void cedar_obj_ashot_run();
// In: a1 = the parent; up to four sparks, an empty pool ending the ring.
void cedar_spawn_b_sparks();
void cedar_obj_spark_run();
