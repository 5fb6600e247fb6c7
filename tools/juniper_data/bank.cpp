// JUNIPER's sound-bank header: 5 programs and 12 tones over 11 samples.
// Program 0 carries the effect triggers' tones 0-7 (tone k plays sample
// k + 1, the effect bank's effect k); programs 1-4 one tone each.
#include <cstdio>

#include "platform/byte_order.h"
#include "tools/damson_data/vab.h"
#include "tools/juniper_data/juniper_data.h"

namespace juniper_data {

std::vector<uint8_t> BankHeader() {
  damson_data::Vab vab;
  vab.volume = 127;
  vab.samples = kBankSamples;
  damson_data::VabProgram effects;
  for (uint16_t t = 0; t < 8; ++t) {
    damson_data::VabTone tone;
    tone.pan = 64;
    tone.sample = uint16_t(t + 1);
    effects.tones.push_back(tone);
  }
  vab.programs.push_back(effects);
  for (uint16_t p = 1; p < kBankPrograms; ++p) {
    damson_data::VabTone tone;
    tone.pan = 64;
    tone.program = p;
    tone.sample = uint16_t(p + 8 > kBankSamples ? kBankSamples : p + 8);
    vab.programs.push_back(damson_data::VabProgram{{tone}});
  }
  std::vector<uint8_t> header = damson_data::WriteVab(vab);
  pf::PutLe32(&header[4], 7);  // version
  pf::PutLe32(&header[8], 0);  // bank id
  pf::PutLe32(&header[12], kBankTotalBytes);
  pf::PutLe16(&header[20], kBankTones);
  return header;
}

std::string BytesSource(const std::vector<uint8_t>& bytes, const std::string& what) {
  std::string out = "// " + what + ", made by tools/juniper_data.\n";
  char byte[8];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(byte, sizeof byte, "0x%02X,", bytes[i]);
    out += byte;
    out += (i % 16 == 15) ? "\n" : " ";
  }
  return out + "\n";
}

}  // namespace juniper_data
