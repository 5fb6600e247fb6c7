// What JUNIPER's tests share: the Z80 image as the port starts it (the ROM
// with its two labels cut, the switches at 0xFF, the power-up run), the
// shell's start choice cleared, the text layer read back as text, and posts.
#pragma once

#include <cstdint>
#include <string>

#include "translatez80/z80_helpers.h"

namespace junipertest {

// A fresh machine: registers 0, the image from the ROM, the labels "1P" and
// "2P" cut as the port's start-up does, both switch ports 0xFF, the
// power-up run; the port's values, the render's pools and cells, the sound
// glue and the shell's start choice cleared.
void StartProgram();

// Line `row` (0 at the bottom, 31 at the top) of the text layer's visible
// columns 2-29, as characters ('.' for a code outside 0x20-0x7E).
std::string TextLine(int row);
// The colour of the text cell at `cell`.
uint8_t Colour(uint16_t cell);

// Queues command d with argument e.
void Post(uint8_t d, uint8_t e);
// The commands queued and not yet run, "d,e" with a space between them
// ("8,20 9,0"), taken off the ring.
std::string TakePosts();

// The sound facade's music and effect calls while it lives, as "Name(a,
// b)".
class SoundCalls {
 public:
  SoundCalls();
  ~SoundCalls();
  SoundCalls(const SoundCalls&) = delete;
  SoundCalls& operator=(const SoundCalls&) = delete;
  // The calls since the last take, "; " between them.
  std::string Take();
};

// A 3-byte BCD score at `at` (0x123456 is 12 34 56).
void PutScore(uint16_t at, uint32_t bcd);
uint32_t GetScore(uint16_t at);

}  // namespace junipertest
