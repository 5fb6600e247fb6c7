// A move that switches to another sequence at the point it had reached: the
// new sequence's record `k` on, k taken from the old frame's attribute.
#pragma once

#include <cstdint>

// The number of records of a sequence: up to and including its first
// closing record (attribute negative).
uint32_t fgt_sequence_length(const void* first);
// Starts `sequence` of `group` on the current player and moves to its record
// `k` (its timer, attribute and picture loaded). A `k` past the sequence
// keeps its first record, reported once.
void fgt_anim_set_at(uint8_t group, uint8_t sequence, uint32_t k);
// The same for a frame list of the character's own (a move table's), named
// by `move` in the report.
void fgt_frames_load_at(const void* first, uint32_t k, unsigned move);
