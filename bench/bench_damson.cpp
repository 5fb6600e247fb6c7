// DAMSON benchmark: the whole module headless (start-up, the wireless entry
// screen over the port's display, the game cycle's frame loop and task
// threads, the linked match's stand-in with its pause menu) in three rounds
// of a fresh process each, on a copy of the demo disc without the version
// modules, so that leaving the entry screen comes back into the linked
// match. Prints the entry screen and the match against real time.
#include <filesystem>
#include <string>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "tests/support/temp_dir.h"
#include "titles/damson/main_loop.h"

namespace {

// Links to every file of `from` under `to`.
void LinkDisc(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
    const fs::path rel = fs::relative(e.path(), from);
    if (e.is_directory()) fs::create_directories(to / rel);
    else fs::create_symlink(fs::canonical(e.path()), to / rel);
  }
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the DAMSON module headless on a copy of the demo disc without the version modules, in rounds of a "
      "fresh process each, and says how much faster than real time its entry screen and linked match run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_damson", kSummary, status)) return status;
  const std::string disc = testsupport::MakeTempDir("bench_damson_disc_");
  if (disc.empty()) return 1;
  LinkDisc(std::string(AC_BIN_DIR) + "/../disc", disc + "/disc");
  std::filesystem::remove(disc + "/disc/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX");
  // BACK on the entry screen at 200; the match from about frame 310, paused
  // and its menu opened at 2000, continued at 2300.
  const std::string pads = "@200\n2 circle\n@2000\n2 start\n@2030\n2 select\n@2300\n2 cross\n";
  const std::vector<modulebench::Window> windows = {
      {60, 190, "the wireless entry screen"},
      {400, 3400, "the linked match's stand-in, with its pause menu"},
  };
  const bool ok = modulebench::Run("damson", damson_main, "PSP_GAME/USRDIR/KVX/PSX_DATA/BGM.DAT", windows, pads,
                                   disc + "/disc");
  std::filesystem::remove_all(disc);
  return ok ? 0 : 1;
}
