// birch_watch: a test module, BIRCH with a watcher that says what the
// players' records and the game flow do, so that a whole-module run can
// tell a game's course from its lines. At each vertical blank, before any
// thread runs, it prints (N the blank):
// - in a credited game after its character select, of player 1: "watch: top T at N, x X" when his top
//   state changes; "watch: action S at N" when his action state changes in
//   play on foot; "watch: ridden at N" and "watch: on foot at N" as he
//   mounts and leaves a mount; "watch: level L at N, score S" (the BCD
//   score in hex) and "watch: lives L at N, score S" as they change; "watch:
//   round-end walk at N, stage S round R, score S" as a round-end walk
//   begins;
// - "watch: continue D at N" as the continue countdown shows a digit;
// - "watch: game over at N" as the game over hands over to the attract;
// - "watch: attract A at N" as the attract's state changes;
// - in the attract's story and profile, of each figure (a player record in
//   status 3): "watch: puppet C phase P pose A at N, x X" as its phase (the
//   walk's stop, or the stance's step) or its pose changes.
#include "platform/module.h"
#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/players.h"
#include "titles/birch/tests/bot_player.h"
#include "titles/birch/tests/watched_module.h"
#include "translate68k/runtime/cpu_state.h"

namespace {

using namespace birch;
using namespace birch::obj;

int g_blanks = 0;

// What was last seen, to print changes only; -1 before the first look.
struct Seen {
  int top = -1, action = -1, carrier = -1, level = -1, lives = -1, walk = -1;
  int digit = -1, attract = -1, show_ranking = -1;
  int puppet[3] = {-1, -1, -1};
} g_seen;

// Sets `seen` to `now` and says whether it changed (the first look counts
// as none).
bool Changed(int& seen, int now) {
  const bool changed = seen != -1 && seen != now;
  seen = now;
  return changed;
}

void WatchPlayer(uint32_t a5) {
  const uint32_t p = a5 + kPlayers;
  const int top = rd8(p + chr::kTopState), carrier = rd8(p + kCarrier);
  if (Changed(g_seen.top, top)) DebugPrint("watch: top %d at %d, x %d\n", top, g_blanks, sx16(rd16(p + kXi)));
  if (Changed(g_seen.carrier, carrier)) {
    if (carrier == 1) DebugPrint("watch: ridden at %d\n", g_blanks);
    if (carrier == 0) DebugPrint("watch: on foot at %d\n", g_blanks);
  }
  const int action = top == 2 && carrier == 0 ? rd8(p + chr::kSubstate) : 255;
  if (Changed(g_seen.action, action) && action != 255) DebugPrint("watch: action %d at %d\n", action, g_blanks);
  const int level = rd8(p + pl::kLevel);
  if (Changed(g_seen.level, level))
    DebugPrint("watch: level %d at %d, score %x\n", level, g_blanks, unsigned(rd32(p + kPlScore)));
  if (Changed(g_seen.lives, rd8(p + kPlLives)))
    DebugPrint("watch: lives %d at %d, score %x\n", g_seen.lives, g_blanks, unsigned(rd32(p + kPlScore)));
  const int walk = rd8(p + pl::kRoundEndActive);
  if (Changed(g_seen.walk, walk) && walk != 0)
    DebugPrint("watch: round-end walk at %d, stage %d round %d, score %x\n", g_blanks, rd8(a5 + kStage),
               rd8(a5 + kRound), unsigned(rd32(p + kPlScore)));
}

// The attract's figures are player records in status 3.
void WatchPuppets(uint32_t a5) {
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = a5 + kPlayers + i * kPlayerBytes;
    const bool puppet = rd8(p + kStatus) == 3 && rd8(p + chr::kTopState) == 2;
    const int phase = puppet ? rd8(p + chr::kSubstate) << 8 | rd8(p + kAttackId) : -2;
    if (Changed(g_seen.puppet[i], phase) && puppet)
      DebugPrint("watch: puppet %d phase %d pose %d at %d, x %d\n", rd8(p + pl::kCharacter), phase >> 8, phase & 255,
                 g_blanks, sx16(rd16(p + kXi)));
  }
}

void Watch() {
  ++g_blanks;
  const uint32_t a5 = BirchA5();
  // In the character select the player records are its cursors.
  if (rd8(a5 + kGameKind) == 2 && rd16(a5 + kFlowState) > 2) WatchPlayer(a5);
  if (Changed(g_seen.digit, birch_sys.continue_digit) && rd8(a5 + kGameKind) == 2)
    DebugPrint("watch: continue %d at %d\n", g_seen.digit, g_blanks);
  if (Changed(g_seen.show_ranking, rd8(a5 + kShowRanking)) && g_seen.show_ranking == 1)
    DebugPrint("watch: game over at %d\n", g_blanks);
  const int attract = rd16(a5 + kAttractState);
  if (Changed(g_seen.attract, attract)) DebugPrint("watch: attract %d at %d\n", attract, g_blanks);
  // The story (6) and the profile (10); the demo plays' players are
  // status 3 too.
  if (rd8(a5 + kGameKind) == 0 && (attract == 6 || attract == 10)) WatchPuppets(a5);
}

int WatchMain(int argc, char* argv[]) { return birchtest::RunPlayed(argc, argv, Watch, false); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_watch", WatchMain};
