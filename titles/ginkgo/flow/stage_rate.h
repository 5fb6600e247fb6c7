// GINKGO's destruction rate at a stage's end (the record's stage_rate).
#pragma once

#include <cstdint>

// The digit of each nibble of the 8-bit fraction.
extern const uint8_t ginkgo_rate_digits[16];

// 100 once the ship is beaten; 0 with nothing destroyed; 100 when the
// destroyed weight equals the spawned; otherwise the 8-bit fraction f =
// destroyed x 256 / spawned of the shift-and-subtract division (on the
// wrapped 8-bit tallies, whatever their values), its high nibble's digit
// the tens and its low nibble's the units.
uint8_t ginkgo_stage_rate();
