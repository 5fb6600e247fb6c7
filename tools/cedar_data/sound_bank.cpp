/*
 * Builds a sound-bank header in one growing byte vector, its fields appended in file order, so the
 * total size is filled in last.
 */
#include "tools/cedar_data/sound_bank.h"

namespace cedardata {
namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

}  // namespace

std::vector<uint8_t> SoundBank(const std::vector<Tone>& tones, const std::vector<uint16_t>& sample_offsets,
                               uint8_t bank_volume, uint32_t extra) {
  std::vector<uint8_t> out = {'S', 'N', 'T', 'p', 0, 0, 0, 0};
  Put16(out, uint16_t(tones.size()));
  out.push_back(32);
  out.push_back(bank_volume);
  out.insert(out.end(), 4, 0);
  for (const Tone& t : tones) {
    out.push_back(0);
    out.push_back(t.sample);
    out.push_back(t.volume);
    out.push_back(t.pan);
    Put16(out, t.pitch);
    out.push_back(0);  // bend ranges
    out.push_back(0);
    Put16(out, t.envelope1);
    Put16(out, t.envelope2);
    out.push_back(0);
    out.push_back(120);
    out.push_back(t.kind);
    out.push_back(0);
  }
  for (uint16_t o : sample_offsets) Put16(out, o);
  // These zeros are really appended, and before the total is taken, so it counts them.
  out.insert(out.end(), extra, 0);
  const uint32_t total = uint32_t(out.size());
  // Overwrites the four zero bytes after the tag: one tone, two offsets and no extra give 16 + 16
  // + 4 = 36.
  for (int i = 0; i < 4; ++i) out[4 + i] = uint8_t(total >> (8 * i));
  return out;
}

}  // namespace cedardata
