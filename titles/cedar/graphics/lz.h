// CEDAR's two LZ forms. A packed block is a size and a stream:
//
// - the byte form: a 32-bit little-endian output size in bytes, then flag
//   bytes (8 flags each, lowest first; 1 a literal byte, 0 a two-byte
//   reference b0, b1: length (b0 & 31) + 3, distance (b0 | b1 << 8) >> 5);
// - the word form: the size in bytes as two 16-bit words (low first), then
//   16-bit words: flags from the low byte of a word, a literal word, or a
//   reference word w: distance w >> 5 words, count (w & 31) + 2 words.
//
// References copy forward one unit at a time, so an overlap repeats; a
// unit before the output's start reads as 0. Both unpackers are told how
// many bytes of the block may be read and how many of the output written:
// a block whose size does not fit its buffer is refused before anything is
// written, and one whose stream ends early stops there.
#pragma once

#include <cstdint>

// Null when the block unpacked whole; else the reason.
const char* cedar_lz_unpack(const uint8_t* block, uint32_t extent, uint8_t* out, uint32_t capacity);
const char* cedar_lz16_unpack(const uint8_t* block, uint32_t extent, uint8_t* out, uint32_t capacity);

// The size word of a byte-form block (0 when fewer than 4 bytes are there),
// and the bytes the word form writes (its size rounded up to whole words).
uint32_t cedar_lz_size(const uint8_t* block, uint32_t extent);
uint32_t cedar_lz16_written(const uint8_t* block, uint32_t extent);

// The chunk files of the streamed stage graphics: a 16-bit word (not
// read), a 16-bit count c, 32-bit chunk offsets counted from byte 4 + 4 x
// (c & 255), then the chunks, each a word-form block. Unpacks chunk
// `chunk` of the `bytes` bytes at `file` into `out`: null, or the reason
// (the header, the offset or the chunk outside those bytes, or a chunk
// that does not unpack into `capacity`).
const char* cedar_chunk_unpack(const uint8_t* file, uint32_t bytes, int32_t chunk, uint8_t* out, uint32_t capacity);
// The (i + 1)-th 32-bit word of a chunk file: chunk i's offset.
uint32_t cedar_chunk_offset(const uint8_t* file, int32_t i);
