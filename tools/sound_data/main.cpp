// sound_data: makes the sound files of a title (music containers, effect
// banks) and the tables its module compiles in (`sound_data --help`).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/audio_input/audio_input.h"
#include "tools/sound_data/effect_bank.h"
#include "tools/sound_data/list_file.h"
#include "tools/sound_data/music_container.h"

namespace {

// Returns the exit status, so that main can report and leave in one statement.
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
    // The || stops at the first step that fails, so error holds that step's message and nothing is
    // built from a half-read list.
    if (!ParseTrackList(text, tracks, error) || !BuildMusicContainer(tracks, file, rows, error)) return false;
    table = TableSource(rows);
    return true;
  }
  // Starts from the common bank for both remaining kinds. For "effects" the parser clears these
  // entries before it reads the list; for "common-effects" they stay and text is ignored.
  std::vector<EffectEntry> effects = CommonBankEffects();
  std::vector<EffectRow> rows;
  if (kind == "effects" && !ParseEffectList(text, effects, error)) return false;
  if (!BuildEffectBank(effects, file, rows, error)) return false;
  table = TableSource(rows);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The three commands below bind these same variables, so the code after parsing need not know
  // which command filled them.
  std::string list_path, output, table_path;
  pf::cli::Parser cli("sound_data", "Makes the sound files of a title and the tables its module compiles in.");
  const std::string table_help = "where the table goes (rows of the module's records; default: standard output)";
  pf::cli::Parser& music = cli.Command("music", "a music container (BGM.DAT); a container of one track is a single music file");
  music.Arg("LIST", list_path, "one track a line: INPUT LOOP VOLUME FOLLOW [FIRST LAST]");
  music.Arg("OUTPUT", output, "the container");
  music.Value("--table", "FILE", table_path, table_help);
  pf::cli::Parser& effects = cli.Command("effects", "an effect bank (SE.DAT)");
  effects.Arg("LIST", list_path, "one effect a line: INPUT LOOP VOLUME PITCH FOLLOW [SIZE]");
  effects.Arg("OUTPUT", output, "the bank");
  effects.Value("--table", "FILE", table_path, table_help);
  pf::cli::Parser& common = cli.Command("common-effects", "the common bank (COMMON_SE.DAT)");
  common.Arg("OUTPUT", output, "the bank");
  common.Value("--table", "FILE", table_path, table_help);
  cli.Notes("An INPUT is " + tools::kInputHelp + ".\n");
  // A false result ends the run with the status the parser set.
  if (int status; !cli.Parse(argc, argv, status)) return status;
  const std::string& kind = cli.Chosen();
  std::string text;
  // The common bank takes no LIST argument, so there is no file to open and text stays empty.
  if (kind != "common-effects") {
    std::ifstream in(list_path);
    if (!in) return Fail("cannot open " + list_path);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<uint8_t> file;
  std::string table, error;
  if (!Build(kind, text, file, table, error)) return Fail(error);
  // Written only after the whole build has succeeded, so a bad list leaves an existing output file
  // as it was.
  if (!tools::sound::WriteFile(output, file.data(), file.size())) return Fail("cannot write " + output);
  // The table goes to standard output while errors go to standard error, so a redirected table
  // holds rows alone. A failure to write the table file comes after the container or bank is
  // already on disk.
  if (table_path.empty()) {
    std::fputs(table.c_str(), stdout);
  } else if (!tools::sound::WriteFile(table_path, table.data(), table.size())) {
    return Fail("cannot write " + table_path);
  }
  return 0;
}
