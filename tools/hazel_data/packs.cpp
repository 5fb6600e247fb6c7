// HAZEL's two pack files.
#include <cstring>

#include "platform/byte_order.h"
#include "tools/hazel_data/hazel_data.h"
#include "tools/vabwrite/vabwrite.h"

namespace hazel_data {

// The directory takes 16 * 8 = 128 bytes, so entry 0 starts at offset 128. Slots past the given
// entries get length 0 and the offset of the pack's end; entries past the sixteenth are not
// written.
Bytes WritePack(const std::vector<Bytes>& entries) {
  Bytes out(16 * 8, 0);
  for (size_t n = 0; n < 16; ++n) {
    const Bytes none;
    const Bytes& e = n < entries.size() ? entries[n] : none;
    // The offset must be stored before the append, while the size still marks where this entry
    // starts. The slot is indexed afresh each time because the insert can move the buffer.
    pf::PutLe32(&out[8 * n], uint32_t(out.size()));
    pf::PutLe32(&out[8 * n + 4], uint32_t(e.size()));
    out.insert(out.end(), e.begin(), e.end());
  }
  return out;
}

std::vector<Bytes> PsuEntries() {
  std::vector<Bytes> e(16);
  for (int bank : {0, 1, 2, 3, 4, 5, 15}) e[size_t(bank)] = BankCells(bank);
  for (int image = 6; image <= 14; ++image) e[size_t(image)] = ImageWords(image);
  return e;
}

std::vector<Bytes> Ps2Entries() {
  // The bank: program 0's sixteen tones play samples 1-16, program 1's
  // eight samples 17-24.
  vabwrite::Vab v;
  v.samples = 24;
  for (uint16_t p = 0; p < 2; ++p) {
    vabwrite::VabProgram program;
    for (uint16_t t = 0; t < (p == 0 ? 16 : 8); ++t) {
      vabwrite::VabTone tone;
      tone.program = p;
      // Sample numbers count from 1: program 1's last tone gives 1 * 16 + 7 + 1 = 24, which must
      // agree with v.samples.
      tone.sample = uint16_t(p * 16 + t + 1);
      program.tones.push_back(tone);
    }
    v.programs.push_back(program);
  }
  std::vector<Bytes> e(3);
  e[0] = vabwrite::WriteVab(v);
  e[1] = Bytes(16, 0);  // the body the port does not transfer
  e[2] = ProgramData();
  return e;
}

Bytes PackPsu() { return WritePack(PsuEntries()); }
Bytes PackPs2() { return WritePack(Ps2Entries()); }

}  // namespace hazel_data
