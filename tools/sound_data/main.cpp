// sound_data: makes the sound files of a title and the tables its module
// compiles in.
//   sound_data music LIST OUTPUT [--table FILE]     a music container (BGM.DAT)
//   sound_data effects LIST OUTPUT [--table FILE]   an effect bank (SE.DAT)
//   sound_data common-effects OUTPUT [--table FILE] the common bank (COMMON_SE.DAT)
// A music LIST has one track a line: INPUT LOOP VOLUME FOLLOW [FIRST LAST];
// an effect LIST one effect a line: INPUT LOOP VOLUME PITCH FOLLOW [SIZE].
// INPUT is a 16-bit WAV file or tone:FREQUENCY:SECONDS[:RATE[:CHANNELS]].
// The table (initialiser rows of the module's records) goes to FILE, or to
// standard output. A container of one track is a single music file.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/sound_data/effect_bank.h"
#include "tools/sound_data/list_file.h"
#include "tools/sound_data/music_container.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: sound_data music LIST OUTPUT [--table FILE]\n"
               "       sound_data effects LIST OUTPUT [--table FILE]\n"
               "       sound_data common-effects OUTPUT [--table FILE]\n");
  return 1;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "sound_data: %s\n", what.c_str());
  return 1;
}

// Builds the file and its table from the list text; false with `error`.
bool Build(const std::string& kind, const std::string& text, std::vector<uint8_t>& file, std::string& table,
           std::string& error) {
  using namespace tools::sound;
  if (kind == "music") {
    std::vector<TrackEntry> tracks;
    std::vector<TrackRow> rows;
    if (!ParseTrackList(text, tracks, error) || !BuildMusicContainer(tracks, file, rows, error)) return false;
    table = TableSource(rows);
    return true;
  }
  std::vector<EffectEntry> effects = CommonBankEffects();
  std::vector<EffectRow> rows;
  if (kind == "effects" && !ParseEffectList(text, effects, error)) return false;
  if (!BuildEffectBank(effects, file, rows, error)) return false;
  table = TableSource(rows);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string kind = argv[1];
  if (kind != "music" && kind != "effects" && kind != "common-effects") return Usage();
  std::vector<std::string> args;
  std::string table_path;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--table" && i + 1 < argc) {
      table_path = argv[++i];
    } else {
      args.push_back(a);
    }
  }
  const size_t want = kind == "common-effects" ? 1 : 2;
  if (args.size() != want) return Usage();
  std::string text;
  if (want == 2) {
    std::ifstream in(args[0]);
    if (!in) return Fail("cannot open " + args[0]);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string& output = args.back();
  std::vector<uint8_t> file;
  std::string table, error;
  if (!Build(kind, text, file, table, error)) return Fail(error);
  if (!tools::sound::WriteFile(output, file.data(), file.size())) return Fail("cannot write " + output);
  if (table_path.empty()) {
    std::fputs(table.c_str(), stdout);
  } else if (!tools::sound::WriteFile(table_path, table.data(), table.size())) {
    return Fail("cannot write " + table_path);
  }
  return 0;
}
