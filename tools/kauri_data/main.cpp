// kauri_data: writes KAURI's placeholder graphics files (`kauri_data --help`):
// ZENBU3.SLD in the game's look or, with --coordinates, the tests' look in
// which every character, tile and sprite shows its page and number, and the
// small ZENBU1.SLD; the sound bank KAURI.PCM; and the module's program
// data.
#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "tools/kauri_data/kauri_data.h"
#include "tools/kauri_data/play_art.h"
#include "tools/tool_files/tool_files.h"

// Each output has its own path, and an empty path skips that output. The outputs are made in a
// fixed order and the first failure returns 1, so files written before it stay on disk and later
// ones are not attempted.
int main(int argc, char** argv) {
  std::string zenbu3, zenbu1, pcm, program, play, enemies;
  bool coordinates = false;
  pf::cli::Parser cli("kauri_data", "Writes KAURI's placeholder graphics files, packed as SLD, and its sound bank.");
  cli.Value("--zenbu3", "FILE", zenbu3, "write ZENBU3.SLD (the 18 pictures of the graphics set-up) there");
  cli.Value("--zenbu1", "FILE", zenbu1, "write ZENBU1.SLD there");
  cli.Value("--pcm", "FILE", pcm, "write the sound bank KAURI.PCM there");
  cli.Value("--program", "FILE", program, "write the module's program data (its tables, a C++ include) there");
  cli.Value("--play", "FILE", play, "write the module's play data (the course and the play's tables) there");
  cli.Value("--enemies", "FILE", enemies, "write the module's enemies' data (schedule, waves, scripts, patterns) there");
  cli.Flag("--coordinates", coordinates, "the tests' look: pictures that show their page and number");
  // status starts without a value and is read only when Parse returns false, so Parse has to set
  // it on that path.
  if (int status; !cli.Parse(argc, argv, status)) return status;
  // The look reaches Zenbu3 alone; --coordinates without --zenbu3 changes no output.
  const auto look = coordinates ? kauridata::Look::kCoordinates : kauridata::Look::kGame;
  // The path is tested first, so the pictures are built and packed only when they are asked for.
  if (!zenbu3.empty() && !toolfiles::WriteIfChanged(zenbu3, kauridata::Zenbu3(look))) {
    std::fprintf(stderr, "kauri_data: cannot write %s\n", zenbu3.c_str());
    return 1;
  }
  if (!zenbu1.empty() && !toolfiles::WriteIfChanged(zenbu1, kauridata::Zenbu1())) {
    std::fprintf(stderr, "kauri_data: cannot write %s\n", zenbu1.c_str());
    return 1;
  }
  if (!pcm.empty() && !toolfiles::WriteIfChanged(pcm, kauridata::SoundBank())) {
    std::fprintf(stderr, "kauri_data: cannot write %s\n", pcm.c_str());
    return 1;
  }
  // ProgramDataInc has no error result, unlike the two generators below, so only the write can
  // fail here.
  if (!program.empty()) {
    if (!toolfiles::WriteIfChanged(program, kauridata::ProgramDataInc())) {
      std::fprintf(stderr, "kauri_data: cannot write %s\n", program.c_str());
      return 1;
    }
  }
  if (!play.empty()) {
    std::string error;
    const std::string inc = kauridata::PlayDataInc(error);
    // The error is checked before the write, so a course that breaks its rules leaves an earlier
    // include in place.
    if (!error.empty()) {
      std::fprintf(stderr, "kauri_data: the course breaks its layout: %s\n", error.c_str());
      return 1;
    }
    if (!toolfiles::WriteIfChanged(play, inc)) {
      std::fprintf(stderr, "kauri_data: cannot write %s\n", play.c_str());
      return 1;
    }
  }
  if (!enemies.empty()) {
    std::string error;
    const std::string inc = kauridata::EnemyDataInc(error);
    // With --play and --enemies both given, an error here returns 1 after the play include has
    // already been handled.
    if (!error.empty()) {
      std::fprintf(stderr, "kauri_data: the enemies' data breaks its rules: %s\n", error.c_str());
      return 1;
    }
    if (!toolfiles::WriteIfChanged(enemies, inc)) {
      std::fprintf(stderr, "kauri_data: cannot write %s\n", enemies.c_str());
      return 1;
    }
  }
  // If parsing succeeds with no path given, each block above is skipped and the run still returns
  // 0.
  return 0;
}
