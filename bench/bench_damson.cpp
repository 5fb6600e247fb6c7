// DAMSON benchmark: the whole module headless (start-up, the wireless entry
// screen over the port's display, the game cycle's frame loop and task
// threads, the linked match's stand-in with its pause menu, the attract and
// a one-player round; then the extras menu and its picture viewer) in five
// rounds of a fresh process each, on a copy of
// the demo disc without the version modules, so that leaving the entry
// screen comes back into the linked match and on to the title side; then,
// with the tests' round module, a fight on the bonus stage with the effect
// pool kept full of particles while the car breaks. Prints each part
// against real time.
#include <filesystem>
#include <string>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "tests/support/temp_dir.h"
#include "titles/damson/system/main_loop.h"
#if AC_BENCH_BONUS
#include "titles/damson/tests/bonus_round.h"
#endif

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
  // BACK on the entry screen at 200; the link select, the match from about
  // frame 640, quit from its pause menu at 1060; the title until START at
  // 1500; a whole attract (title, demonstration, ranking) from about 1560;
  // START on the next title at 6600, the one-player game's select, its
  // first round from about 7500.
  const std::string to_the_menu =
      "@200\n2 circle\n@420\n2 cross\n@520\n2 cross\n@800\n2 start\n@830\n2 select\n@850\n2 down\n@870\n2 cross\n"
      "@960\n2 start\n@1000\n2 down\n@1020\n2 cross\n@1040\n2 up\n@1060\n2 cross\n@1500\n2 start\n";
  const std::string pads = to_the_menu +
                           "@6600\n2 start\n@6660\n2 cross\n@6850\n2 cross\n@7300\n2 right\n@7330\n2 cross\n"
                           "@7800\n300 right\n";
  const std::vector<modulebench::Window> windows = {
      {60, 190, "the wireless entry screen"},
      {300, 1000, "the linked match's stand-in: its select, the match with its pause menu"},
      {1600, 5600, "the attract: title, demonstration fight, ranking"},
      {7700, 10700, "a one-player round (stand-in fighters)"},
  };
  // The same start to the title; then the main menu's third item opens the
  // extras at 1580 (a page shown from about 1670), a picture opens in the
  // viewer at 2800 (its 640 x 480 picture from about 2880) and goes back
  // at 4000.
  const std::string extras_pads =
      to_the_menu + "@1520\n2 down\n@1550\n2 down\n@1580\n2 cross\n@2800\n2 cross\n@4000\n2 triangle\n";
  const std::vector<modulebench::Window> extras = {
      {1700, 2700, "the extras menu, a page shown"},
      {2900, 3900, "the extras' picture viewer (640 x 480)"},
  };
  const char* kNeeded = "PSP_GAME/USRDIR/KVX/PSX_DATA/BGM.DAT";
  const bool ok = modulebench::Run("damson", damson_main, kNeeded, windows, pads, disc + "/disc") &&
                  modulebench::Run("damson", damson_main, kNeeded, extras, extras_pads, disc + "/disc");
#if AC_BENCH_BONUS
  // The fight from frame 128: the car's three boxes struck and broken, the
  // pool topped up with particles every frame.
  const std::string strikes =
      "@140\n2 square\n@165\n2 cross\n@190\n2 square\n@215\n2 cross\n@240\n30 right\n@275\n2 square\n"
      "@300\n2 cross\n@325\n2 square\n@350\n16 right\n@370\n2 square\n@395\n2 cross\n@420\n2 square\n"
      "@445\n2 cross\n";
  const std::vector<modulebench::Window> bonus = {{140, 720, "a bonus-stage fight, the effect pool full of particles"}};
  damson_bonus_fill_effects(true);
  const bool bonus_ok = modulebench::Run("damson_bonus", damson_bonus_main, "PSP_GAME/USRDIR/KVX/PSX_DATA/BGM.DAT",
                                         bonus, strikes, disc + "/disc");
#else
  const bool bonus_ok = true;
#endif
  std::filesystem::remove_all(disc);
  modulebench::PrintBusiest("damson");
  return ok && bonus_ok ? 0 : 1;
}
