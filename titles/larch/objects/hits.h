// LARCH's hits, contact, items and score: a ship shot against the steppers'
// current object, the object against the ship, an object out of hits, the
// items the ship picks up, and the award of an object's score with the top
// score, the progress mark and the extra ships.
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"
#include "titles/larch/data/programs.h"

// The 16 score entries (8 digits each), by score_index / 8.
extern const uint8_t kLarchScores[16][8];
// Three bursts of 4, 4 and 5 frames, then the end: a small object that
// rammed the ship.
inline const MotionProgram& kLarchCrashProgram = kLarchPrograms[kProgCrash];

void larch_shot_hits_small(LarchObject& shot);
void larch_shot_hits_group(LarchObject& shot);
void larch_touch_small();
void larch_touch_group();
void larch_destroy_small();
void larch_destroy_group();
void larch_group_start_death();
// From the game's task: the ship touched the current small object, an item.
void larch_collect_item();
void larch_add_score(const LarchObject& obj);
// The pick-up sound of the stage's music set: 26 for 'N' and 'n', 25 for
// 'i', 24 otherwise.
void larch_sound_crash();

// Every non-free small object and scripted one outside the items' class
// starts its death program next frame; every group of 32-67 is marked.
void larch_clear_playfield();
