// Stand-in until DAMSON's player control and computer opponent replace it and
// pattern_decode.cpp (the sprite pattern decompressor): the contract of
// pattern_lz_decode (a stream of 16-bit words from `source`, a flag word for
// every 16 items, written to `destination`; the mode byte of the scratch work,
// bit 0 mirrored output, the address key {0, 6, 0, 6} by mode), decoding only
// literal groups and the end mark (a back-reference ends the decode here),
// and never reading past `source_end` or writing past `destination_end`.
#pragma once

#include <cstdint>

void pattern_lz_decode(const uint8_t* source, const uint8_t* source_end, uint8_t* destination,
                       uint8_t* destination_end);
