// adpcm_encode: makes a voice-mixer sample from a WAV file or a sound made
// on the spot (`adpcm_encode --help`). With --vag the 48-byte VAG header that
// the sample banks use comes first. Banks are such files end to end.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/command_line.h"
#include "tools/adpcm_encoder/adpcm_encoder.h"
#include "tools/audio_input/audio_input.h"

int main(int argc, char** argv) {
  tools::adpcm::Options opt;
  std::string name, in, out;
  pf::cli::Parser cli("adpcm_encode", "Makes a voice-mixer sample from a WAV file or a sound made on the spot.");
  cli.Arg("INPUT", in, tools::kInputHelp + " (stereo is mixed down)");
  cli.Arg("OUTPUT", out, "the sample");
  cli.Flag("--loop", opt.loop, "the sample loops, from its start unless --loop-start says");
  cli.Number("--loop-start", "SAMPLE", opt.loop_start, "the loop starts at the block that holds SAMPLE (implies --loop)");
  cli.Value("--vag", "NAME", name, "the 48-byte VAG header of the sample banks first, with NAME in it");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  opt.loop = opt.loop || cli.Seen("--loop-start");
  tools::Pcm pcm;
  if (!tools::LoadInput("adpcm_encode", in, pcm)) return 1;
  std::vector<int16_t> mono = tools::Mono(pcm);
  std::vector<uint8_t> data = tools::adpcm::Encode(mono.data(), mono.size(), opt);
  std::ofstream f(out, std::ios::binary);
  if (cli.Seen("--vag")) {
    std::vector<uint8_t> h = tools::adpcm::VagHeader(uint32_t(data.size()), pcm.rate, name);
    f.write(reinterpret_cast<const char*>(h.data()), std::streamsize(h.size()));
  }
  f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  if (!f) {
    std::fprintf(stderr, "adpcm_encode: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
