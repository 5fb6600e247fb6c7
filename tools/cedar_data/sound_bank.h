// Builders of CEDAR's sound-bank headers ("SNTp", little-endian): the tag,
// the total size, the tone count, a byte of 32, the bank volume, four zero
// bytes, 16-byte tone entries and the 16-bit sample offset table (each
// offset x 8 from the bank's sound address).
#pragma once

#include <cstdint>
#include <vector>

namespace cedardata {

struct Tone {
  uint8_t sample = 0;   // index into the offset table
  uint8_t volume = 127;
  uint8_t pan = 64;     // 64 centre
  uint16_t pitch = 0x4800;
  uint8_t kind = 0;     // 4: the note uses reverb
  uint16_t envelope1 = 0x80FF, envelope2 = 0x5FC0;
};

// The header with its tables; the total size is the header's own length
// plus `extra` bytes.
std::vector<uint8_t> SoundBank(const std::vector<Tone>& tones, const std::vector<uint16_t>& sample_offsets,
                               uint8_t bank_volume = 127, uint32_t extra = 0);

}  // namespace cedardata
