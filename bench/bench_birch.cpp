// BIRCH benchmark: the whole module headless on the demo disc for two
// minutes of frames, in five rounds of a fresh process each: start-up,
// the attract's title scroll-in, logo and profile, then a one-player game
// started from the start menu on its stages with a scripted pad that walks
// right and strikes: stage 1's rounds with their waves out, the field
// scrolling and streaming. Prints the frames after start-up against real
// time, the title's scroll-in alone (every frame draws the title's scenery
// anew) and the play alone; then the attract alone to its ranking scene,
// which the scene's window times; and, with the tests' player, the last
// round's fight against the general and the ending, and the busiest round
// (the knife fighters' boss in the seventh stage); and, with the tests'
// contact sheet scene, stage 3's first round with pools B and C kept full
// of shots, items and effects every frame; and, with the tests' foes
// module, a one-player game whose pool A is kept full of the foot-fighting
// enemy types, the fights against the bosses of types 5, 7 and 8; and,
// with the tests' knives module, the knife fighters' boss fought by the
// tests' player through its phases, reinforcement waves and after-images.
#include <string>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "titles/birch/birch.h"
#if AC_BENCH_BUSY
#include "titles/birch/tests/sheet_scene.h"
#endif
#if AC_BENCH_FOES
#include "titles/birch/tests/foes.h"
#endif
#if AC_BENCH_KNIVES
#include "titles/birch/tests/knives.h"
#endif
#if AC_BENCH_BOT
#include "titles/birch/tests/bot_player.h"
#endif

namespace {

// START on the logo, the confirmation's first item, then steps right and
// strikes, and now and then a jump (which also answers the save questions
// between stages).
std::string GameScript(int cycles) {
  std::string s = "@800\n3 start\n@880\n3 cross\n@1000\n";
  for (int i = 0; i < cycles; ++i) s += "8 right\n2 square\n12\n8 right\n2 square\n12\n8 right\n2 square\n12\n2 cross\n24\n";
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the BIRCH module headless on the demo disc, in rounds of a fresh process each, and says how"
      " much faster than real time its attract's title scroll-in and a one-player game's play with its waves run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_birch", kSummary, status)) return status;
  const std::vector<modulebench::Window> windows = {
      {60, 7200, "birch headless, the frames after start-up"},
      {220, 530, "the title's scroll-in"},
      {1100, 4800, "a one-player game: stage 1's rounds with their waves out"},
  };
  const char* graphics = "PSP_GAME/USRDIR/BIRCH/PSX_DATA/XV0_BIN.GZ";
  if (!modulebench::Run("birch", BirchMain, graphics, windows, GameScript(110))) return 1;
  // The attract alone, up to its ranking scene: the list's lines drawn as
  // it scrolls.
  const std::vector<modulebench::Window> ranking = {{3400, 3850, "the attract's ranking scene"}};
  if (!modulebench::Run("birch", BirchMain, graphics, ranking)) return 1;
#if AC_BENCH_BOT
  // The seventh stage's last round, played from its start by the tests'
  // player (his vitality kept): the general's fight, mounted and on foot,
  // then the ending (its narration, parade, crawl and closing picture).
  birchtest::BotDefaultSettings("start_at_stage 7 6\nkeep_vitality_from 1 1\n");
  const std::vector<modulebench::Window> last = {{3600, 16000, "the general's fight, mounted and on foot"},
                                                 {17700, 29000, "the ending"}};
  if (!modulebench::Run("birch_bot", birchtest::BotPlayedMain, graphics, last)) return 1;
  // The busiest placeholder round: the seventh stage's fourth, where the
  // knife fighters' boss calls its soldiers in and the round's clock runs
  // out into the hurry-up's drop-in fighters, played from its start by the
  // tests' player (his vitality kept).
  birchtest::BotDefaultSettings("start_at_stage 7 4\nkeep_vitality_from 1 1\n");
  const std::vector<modulebench::Window> busiest = {{3300, 9300, "the busiest round: the knife fighters' boss in the seventh stage"}};
  if (!modulebench::Run("birch_bot", birchtest::BotPlayedMain, graphics, busiest)) return 1;
  birchtest::BotDefaultSettings("");
#endif
#if AC_BENCH_BUSY
  // A credited game taken to stage 3's first round (play from about frame
  // 1435), its player standing while every free record of pools B and C is
  // filled each frame.
  const std::vector<modulebench::Window> busy = {{1500, 5100, "stage 3 with pools B and C kept full"}};
  birch_sheet_keep_busy(true);
  if (!modulebench::Run("birch_busy", birch_sheet_main, graphics, busy, "@800\n3 start\n@880\n3 cross\n@960\n3 square\n"))
    return 1;
#endif
#if AC_BENCH_FOES
  // Pool A full: every free record refilled at each blank of play.
  const std::vector<modulebench::Window> crowd = {{1500, 5100, "a one-player game with pool A full of enemies"}};
  birch_foes_fill(true);
  if (!modulebench::Run("birch_foes", birch_foes_main, graphics, crowd, GameScript(110))) return 1;
  birch_foes_fill(false);
  // The bosses: the captain riding in (type 5), the warlord (type 7) and
  // the brute leaping in among its props (type 8), each fighting player 1
  // (his vitality kept) with its reinforcement calls as its own passes
  // with their thresholds.
  struct Boss {
    unsigned char foe[4];
    int bytes;
    const char* what;
  };
  const Boss bosses[] = {{{5, 0, 2, 2}, 4, "a boss fight: the captain in the saddle (type 5)"},
                         {{7, 0, 0, 0}, 3, "a boss fight: the warlord (type 7)"},
                         {{8, 0, 0, 0}, 3, "a boss fight: the brute among its props (type 8)"}};
  for (const Boss& b : bosses) {
    birch_foes_fight(b.foe, b.bytes);
    const std::vector<modulebench::Window> fight = {{1800, 5400, b.what}};
    if (!modulebench::Run("birch_foes", birch_foes_main, graphics, fight, GameScript(110))) return 1;
  }
#endif
#if AC_BENCH_KNIVES
  // The knife fighters come at about frame 2400; the boss runs its three
  // phases and calls its waves before it falls.
  const std::vector<modulebench::Window> boss = {{2500, 9500, "the knife fighters' boss fight"}};
  if (!modulebench::Run("birch_knives", birch_knives_main, graphics, boss)) return 1;
#endif
  modulebench::PrintBusiest("birch");
  return 0;
}
