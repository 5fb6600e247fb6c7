// The object walk, the last step of the logic pass: every enemy, bullet
// and item moves along its motion script, meets the players' shots and
// ships, and a destroyed one runs its explosion, its award, its score
// pop-up and the wave bonus until its record is free again. Large objects
// (four records) have their own walk. The walk ends the pass with the
// frame's wait.
#pragma once

#include <cstdint>

// Step 4: the tracked owners restored, the walk over the stage objects,
// the bullets and the special and small objects, the frame's pacing; hands
// over to hazel_stage_sequencer.
void hazel_objects_step();
// The object (large object) at IX for one frame.
void hazel_object_update();
void hazel_large_update();
// Object (large object) at IX against the shot at IY.
void hazel_shot_hit();
void hazel_shot_hit_large();
// The object at IX, hit by IY: an item carrier becomes its item; any other
// explodes.
void hazel_object_destroyed();
// The large object at IX bursts with the animation at HL (the default's
// animation: 0x252A).
void hazel_object_burst();
void hazel_object_burst_default();
// The award of the object's score index (of A) to the player in +22; HL
// ends at the award's last digit.
void hazel_award_points();
void hazel_award_points_by();
// A pop-up for a score index of 80 or more (true), else false.
bool hazel_popup_check();
// The pop-up of the award whose last digit is at HL for the object at IX.
bool hazel_score_popup();
// B records from IX: each on-screen live object (not bomb-proof) becomes
// the template at HL, a large one the template at 0xB911; x, y and kind
// stay.
void hazel_bomb_convert();

// The large object at IX taken off (its kind's counter, its four records;
// with no large enemy left, sound 24).
void hazel_large_delete();

// The pop-up owners the walk keeps: their state and countdown, written
// back when other code changed the owner's record.
void hazel_tracked_add(uint16_t object);
void hazel_tracked_refresh(uint16_t object);
void hazel_tracked_forget(uint16_t object);
void hazel_tracked_restore();

// Reads the motion script of the object at IX at the pointer (+30/+31):
// jumps, routine entries (rows of `part`: 1 small, 2 large) and the first
// frame entry, which `apply` takes (its address).
void hazel_motion_read(int32_t part, void (*apply)(uint16_t entry));
