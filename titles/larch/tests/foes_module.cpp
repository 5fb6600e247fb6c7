// larch_foes: LARCH standing one enemy family or a stage's boss before the
// ship, for the contact sheets. ms0:/FOE.TXT names it in one line:
//   family N [X Y]  family N (driver.cpp's foe step), its first group at
//                   (X, Y) when given
//   boss N          stage N's boss
// A game started from the pad by frame 1200 has its ship kept alive from
// then on and the field cleared for the foe at frame kPlaced.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/module.h"
#include "titles/larch/tests/driver.h"

namespace {

constexpr int kAlive = 1200, kPlaced = 1300, kLast = 2000;

std::vector<moduledriver::Step> FoeSteps() {
  std::vector<moduledriver::Step> steps;
  std::string text;
  char word[16] = {};
  moduledriver::Step foe;
  foe.frame = kPlaced;
  if (!moduledriver::ReadStickFile("ms0:/FOE.TXT", text) ||
      std::sscanf(text.c_str(), "%15s %i %i %i", word, &foe.args[0], &foe.args[1], &foe.args[2]) < 2) {
    std::printf("larch_foes: no foe in ms0:/FOE.TXT\n");
    return steps;
  }
  foe.command = std::string(word) == "boss" ? "foeboss" : "foe";
  for (int f = kAlive; f <= kLast; ++f) {
    moduledriver::Step alive;
    alive.frame = f;
    alive.command = "alive";
    steps.push_back(alive);
  }
  steps.push_back(foe);
  return steps;
}

int FoesMain(int argc, char* argv[]) { return larch_drive(FoeSteps(), argc, argv); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"larch_foes", FoesMain};
