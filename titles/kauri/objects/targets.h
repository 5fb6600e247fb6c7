// KAURI's ground targets: fixed pieces of the course (trees, bunkers,
// huts, sandbags, logs, crates) placed from a position list as the screen
// scrolls, 16-byte records from 0xE800. They scroll with the background,
// block walkers and shots, and fall only to grenade blasts, which pay
// points. The step draws them from a budget of 18 sprite pairs.
#pragma once

#include <cstdint>

// Places at most one entry a call: the next of the list within 256 pixels
// ahead, in the first free record of the nine the step walks (none free:
// tried again next frame, until it falls behind the scroll).
void kauri_spawn_targets();
// Scrolls, draws, counts down and frees the first nine records.
void kauri_step_targets();
// Whether the current object's candidate position (+7, +9), or for shots
// its position (+3, +5), lies in the blocking box of one of the first
// eight standing records.
bool kauri_target_blocks();
bool kauri_target_blocks_shot();
// The tiles of the 12 records' sprite groups at 0xFEAC rewritten to the
// next step of their animation.
void kauri_animate_targets();
// The list pointer past the entries below `position`.
void kauri_targets_seek(uint16_t position);

// The next placement not yet taken (an index into the list).
extern int32_t kauri_target_list;
