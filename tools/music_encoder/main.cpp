// music_encode: makes stand-in music files, and music containers of them
// (`music_encode --help`). --pack puts music files end to end and prints
// each one's offset and size, the values of a track table.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/audio_input/audio_input.h"
#include "tools/music_encoder/music_encoder.h"

namespace {

// Also reports a file that could not be opened, because the write then leaves the stream failed.
bool Write(const std::string& path, const std::vector<uint8_t>& b) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  if (!f) std::fprintf(stderr, "music_encode: cannot write %s\n", path.c_str());
  return bool(f);
}

// Reads all the inputs before writing, so one that can't be opened leaves the container untouched.
// Returns the program's exit code.
int Pack(const std::string& out, const std::vector<std::string>& names) {
  std::vector<std::vector<uint8_t>> files;
  for (const std::string& name : names) {
    std::ifstream f(name, std::ios::binary);
    if (!f) {
      std::fprintf(stderr, "music_encode: cannot open %s\n", name.c_str());
      return 1;
    }
    // These iterators take the raw bytes and skip no white space, which binary data needs.
    files.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  std::vector<tools::music::Placed> table;
  if (!Write(out, tools::music::Pack(files, &table))) return 1;
  // Row i is printed with names[i], so the table must keep the order of the files.
  for (size_t i = 0; i < table.size(); ++i) {
    std::printf("%zu %u %u %s\n", i, table[i].offset, table[i].size, names[i].c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  tools::music::TrackOptions opt;
  std::string in, out;
  std::vector<std::string> files;
  pf::cli::Parser cli("music_encode", "Makes a stand-in music file, or a music container of such files.");
  cli.Arg("INPUT", in, tools::kInputHelp + ", at 44,100 Hz");
  cli.Arg("OUTPUT", out, "the music file");
  cli.Option("--loop", "FIRST LAST", "the loop's first and last sample (default: the whole track)",
             [&opt](const std::vector<std::string>& v, std::string& error) {
               // Read as 64-bit numbers so that a value too large for 32 bits is refused, not
               // wrapped: 4294967295 passes as the last sample and 4294967296 does not. First and
               // last may be equal.
               uint64_t first = 0, last = 0;
               if (!pf::cli::ParseUnsigned(v[0], first) || !pf::cli::ParseUnsigned(v[1], last) || first > last ||
                   last > UINT32_MAX) {
                 error = "needs two sample numbers, the first not after the last";
                 return false;
               }
               opt.whole_loop = false;
               opt.loop_start = uint32_t(first);
               opt.loop_end = uint32_t(last);
               return true;
             });
  bool no_loop_info = false;
  cli.Flag("--no-loop-info", no_loop_info, "no loop information in the file");
  // Shares `out` with the plain form; Chosen() tells below which of the two was asked for.
  pf::cli::Parser& pack = cli.Command("--pack", "a music container: the FILEs end to end, each one's number, "
                                                "offset, size and name printed (the values of a track table)");
  pack.Arg("OUTPUT", out, "the container");
  pack.Rest("FILE", files, "music files");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  // Must come before the input is loaded, as this form fills `files` and leaves `in` empty.
  if (cli.Chosen() == "--pack") return Pack(out, files);
  // Tested after parsing, so the order of the two options on the command line does not matter.
  if (no_loop_info && cli.Seen("--loop")) return cli.Refuse("--loop and --no-loop-info do not go together");
  opt.loop_info = !no_loop_info;
  tools::Pcm pcm;
  if (!tools::LoadInput("music_encode", in, pcm)) return 1;
  // Nothing here converts the rate, so other input is turned away before encoding.
  if (pcm.rate != 44100) {
    std::fprintf(stderr, "music_encode: %s is at %u Hz; music plays at 44100 Hz\n", in.c_str(), pcm.rate);
    return 1;
  }
  std::vector<uint8_t> file = tools::music::EncodeTrack(pcm.samples.data(), pcm.frames(), pcm.channels, opt);
  return Write(out, file) ? 0 : 1;
}
