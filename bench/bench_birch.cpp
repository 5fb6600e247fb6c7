// BIRCH benchmark: the whole module headless on the demo disc for two
// minutes of frames, in three rounds of a fresh process each: start-up,
// the attract's title scroll-in, logo and profile, then a one-player game
// started from the start menu on its stages (rounds, tallies, the extra
// scene) with a scripted pad that walks and strikes. Prints the frames
// after start-up against real time, the title's scroll-in alone (every
// frame draws the title's scenery anew) and the game alone; then the
// attract alone to its ranking scene, which the scene's window times; and a
// whole game, whose ending its window times.
#include <string>

#include "bench/module_rounds.h"
#include "titles/birch/birch.h"

namespace {

// START on the logo, the confirmation's first item, then strikes, steps
// and jumps (which also answer the save questions between stages).
std::string GameScript() {
  std::string s = "@800\n3 start\n@880\n3 cross\n@1000\n";
  for (int i = 0; i < 250; ++i) s += "3 square\n5\n3 right\n3 square\n5\n3 cross\n5\n3 left\n";
  return s;
}

}  // namespace

int main() {
  const std::vector<modulebench::Window> windows = {
      {60, 7200, "birch headless, the frames after start-up"},
      {220, 530, "the title's scroll-in"},
      {1000, 7200, "a one-player game: three stages with their tallies"},
  };
  const char* graphics = "PSP_GAME/USRDIR/BIRCH/PSX_DATA/XV0_BIN.GZ";
  if (!modulebench::Run("birch", BirchMain, graphics, windows, GameScript())) return 1;
  // The attract alone, up to its ranking scene: the list's lines drawn as
  // it scrolls.
  const std::vector<modulebench::Window> ranking = {{3400, 3850, "the attract's ranking scene"}};
  if (!modulebench::Run("birch", BirchMain, graphics, ranking)) return 1;
  // A whole game through the seven stages into the ending (its narration,
  // parade, crawl and closing picture), timed by itself.
  std::string whole = "@800\n3 start\n@880\n3 cross\n@1000\n";
  for (int i = 0; i < 1200; ++i) whole += "3 square\n5\n3 right\n3 square\n5\n3 cross\n5\n3 left\n";
  const std::vector<modulebench::Window> ending = {{15000, 21600, "the ending"}};
  return modulebench::Run("birch", BirchMain, graphics, ending, whole) ? 0 : 1;
}
