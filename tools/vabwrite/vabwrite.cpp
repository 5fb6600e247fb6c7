/*
 * Lays out a bank header in one zero-filled buffer at fixed offsets: the bank fields, a 16-byte
 * entry per program from byte 32, then 512 bytes of tones per program from byte 2080. Bytes that
 * are not set stay zero.
 */
#include "tools/vabwrite/vabwrite.h"

#include <cstring>

#include "platform/byte_order.h"

namespace vabwrite {
std::vector<uint8_t> WriteVab(const Vab& vab) {
  constexpr size_t kTones = 2080, kProgram = 512, kTone = 32;
  std::vector<uint8_t> out(kTones + vab.programs.size() * kProgram, 0);
  std::memcpy(out.data(), "pBAV", 4);
  pf::PutLe16(&out[4], 7);  // format version
  pf::PutLe16(&out[18], uint16_t(vab.programs.size()));
  pf::PutLe16(&out[22], vab.samples);
  out[24] = uint8_t(vab.volume);
  out[25] = 64;  // bank pan: centre
  for (size_t j = 0; j < vab.programs.size(); ++j) {
    const VabProgram& p = vab.programs[j];
    // (2080 - 32) / 16 = 128 entries fit before the tones begin, so a bank can hold at most 128
    // programs.
    uint8_t* entry = &out[32 + 16 * j];
    entry[0] = uint8_t(p.tones.size());  // tones used
    entry[1] = 127;                      // program volume
    for (size_t t = 0; t < p.tones.size() && t < 16; ++t) {
      const VabTone& tone = p.tones[t];
      // Program 1, tone 2 lies at 2080 + 512 + 64 = 2656.
      uint8_t* e = &out[kTones + j * kProgram + t * kTone];
      e[2] = tone.volume;
      e[3] = tone.pan;
      e[4] = tone.centre;
      e[5] = tone.shift;
      pf::PutLe16(e + 16, tone.envelope1);
      pf::PutLe16(e + 18, tone.envelope2);
      pf::PutLe16(e + 20, tone.program);
      pf::PutLe16(e + 22, tone.sample);
    }
  }
  return out;
}

}  // namespace vabwrite
