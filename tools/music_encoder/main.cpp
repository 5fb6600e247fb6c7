// music_encode: makes stand-in music files and music containers.
//   music_encode [--loop FIRST LAST | --no-loop-info] INPUT OUTPUT
//   music_encode --pack OUTPUT FILE...
// INPUT is a 16-bit PCM WAV file at 44,100 Hz or tone:FREQUENCY:SECONDS[:RATE[:CHANNELS]].
// Without --loop the loop is the whole track. --pack puts music files end to
// end and prints each one's offset and size, the values of a track table.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/audio_input/audio_input.h"
#include "tools/music_encoder/music_encoder.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: music_encode [--loop FIRST LAST | --no-loop-info] INPUT OUTPUT\n"
               "       music_encode --pack OUTPUT FILE...\n");
  return 1;
}

bool Write(const std::string& path, const std::vector<uint8_t>& b) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  if (!f) std::fprintf(stderr, "music_encode: cannot write %s\n", path.c_str());
  return bool(f);
}

int PackMain(int argc, char** argv) {
  if (argc < 4) return Usage();
  std::vector<std::vector<uint8_t>> files;
  for (int i = 3; i < argc; ++i) {
    std::ifstream f(argv[i], std::ios::binary);
    if (!f) {
      std::fprintf(stderr, "music_encode: cannot open %s\n", argv[i]);
      return 1;
    }
    files.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  std::vector<tools::music::Placed> table;
  if (!Write(argv[2], tools::music::Pack(files, &table))) return 1;
  for (size_t i = 0; i < table.size(); ++i) {
    std::printf("%zu %u %u %s\n", i, table[i].offset, table[i].size, argv[3 + i]);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--pack") return PackMain(argc, argv);
  tools::music::TrackOptions opt;
  tools::InputOutput io;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--loop" && i + 2 < argc) {
      opt.whole_loop = false;
      opt.loop_start = uint32_t(std::strtoul(argv[++i], nullptr, 10));
      opt.loop_end = uint32_t(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--no-loop-info") {
      opt.loop_info = false;
    } else if (!io.Take(a)) {
      return Usage();
    }
  }
  if (!io.Complete()) return Usage();
  tools::Pcm pcm;
  if (!tools::LoadInput("music_encode", io.in, pcm)) return 1;
  if (pcm.rate != 44100) {
    std::fprintf(stderr, "music_encode: %s is at %u Hz; music plays at 44100 Hz\n", io.in.c_str(), pcm.rate);
    return 1;
  }
  std::vector<uint8_t> file = tools::music::EncodeTrack(pcm.samples.data(), pcm.frames(), pcm.channels, opt);
  return Write(io.out, file) ? 0 : 1;
}
