// The sprite patterns' compressed form and its decoder.
//
// A stream of 16-bit little-endian words: a flag word for every 16 items
// (bit 15 first), a clear bit a literal word, a set bit a back-reference:
// one word w with w & 0xf800 nonzero (length w >> 11, offset w & 0x7ff), or
// a word below 0x800 (the offset) and a length word. Offset 0 writes
// `length` zero words; another offset copies `length` words one at a time
// from that many words behind, so an overlap repeats. Offset 0 with length
// 0 (two zero words) ends the stream; nothing else does.
//
// Mirrored (mode bit 0; bit 1 changes nothing) every output word lands at
// its address XOR 6 and a literal's four nibbles are reversed, which mirrors
// a 4-bit pattern whose rows are 16 pixels wide; references copy words
// already mirrored, their offsets counted in the unmirrored order, so one
// stream serves both ways.
#pragma once

#include <cstdint>

// Decodes the stream of the `extent` bytes at `source` into the `capacity`
// bytes at `out` in `mode` (0-3). Null when it ended at its end mark; else
// the reason it stopped: the stream ran past its extent, the output past its
// capacity (mirrored, a part group at its end is not written), a reference
// reached before the output's start, a reference of no length, or a mode
// above 3 (nothing decoded). `words` (when given) receives the words written.
const char* pattern_lz_expand(const uint8_t* source, uint32_t extent, uint8_t* out, uint32_t capacity,
                              uint32_t mode, uint32_t* words = nullptr);

// The decode queue's call: the stream from `source` (up to `source_end`)
// into `destination` (up to `destination_end`) in the scratch work's decode
// mode. Null when decoded whole, else the reason.
const char* pattern_lz_decode(const uint8_t* source, const uint8_t* source_end, uint8_t* destination,
                              uint8_t* destination_end);
