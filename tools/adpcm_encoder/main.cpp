// adpcm_encode: makes a voice-mixer sample from a WAV file or a tone.
//   adpcm_encode [--loop] [--loop-start SAMPLE] [--vag NAME] INPUT OUTPUT
// INPUT is a 16-bit PCM WAV file (stereo is mixed down) or
// tone:FREQUENCY:SECONDS[:RATE]. With --vag the 48-byte VAG header that the
// sample banks use comes first. Banks are such files end to end.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/adpcm_encoder/adpcm_encoder.h"
#include "tools/audio_input/audio_input.h"

namespace {
int Usage() {
  std::fprintf(stderr, "usage: adpcm_encode [--loop] [--loop-start SAMPLE] [--vag NAME] INPUT OUTPUT\n");
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  tools::adpcm::Options opt;
  bool vag = false;
  std::string name;
  tools::InputOutput io;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--loop") {
      opt.loop = true;
    } else if (a == "--loop-start" && i + 1 < argc) {
      opt.loop = true;
      opt.loop_start = uint32_t(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--vag" && i + 1 < argc) {
      vag = true;
      name = argv[++i];
    } else if (!io.Take(a)) {
      return Usage();
    }
  }
  if (!io.Complete()) return Usage();
  tools::Pcm pcm;
  if (!tools::LoadInput("adpcm_encode", io.in, pcm)) return 1;
  std::vector<int16_t> mono = tools::Mono(pcm);
  std::vector<uint8_t> data = tools::adpcm::Encode(mono.data(), mono.size(), opt);
  std::ofstream f(io.out, std::ios::binary);
  if (vag) {
    std::vector<uint8_t> h = tools::adpcm::VagHeader(uint32_t(data.size()), pcm.rate, name);
    f.write(reinterpret_cast<const char*>(h.data()), std::streamsize(h.size()));
  }
  f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  if (!f) {
    std::fprintf(stderr, "adpcm_encode: cannot write %s\n", io.out.c_str());
    return 1;
  }
  return 0;
}
