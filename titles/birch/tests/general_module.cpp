// birch_general: a test module, BIRCH played by our player (birch_bot's),
// with a watcher that takes the credited game to the seventh stage's last
// round, whose event brings the general (enemy type 14) in the saddle. At
// each vertical blank, before any thread runs, the console prints:
// - "general test: spawned at N, scroll S" (N the blank) once the round's
//   event has made it: type 14, variant 1, mount selector 7, at X 1984,
//   Z 56;
// - "general test: shown at N, scroll S", the first blank it is drawn;
// - "general test: rears at N, scroll S", when its entrance rears;
// - "general test: fights at N", when it is open to blows;
// - "general test: blow at N": 400 blanks later, if the player has not
//   brought it below 240 by then, one heavy blow of the first player's
//   brings it to 239;
// - "general test: dismounts at N", "general test: on foot at N";
// - then, the free mount brought under its next jump, "general test:
//   climbs back at N, new props P" (P the props it spawned again);
// - from then on a heavy blow every 150 blanks takes 90 more vitality
//   (the player's own blows count too) until "general test: defeated at
//   N", then "general test: round won at N" and "general test: round ends
//   at N" (the round counted, the flow past the round).
#include "platform/module.h"
#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/enemies/type14.h"
#include "titles/birch/enemies/type5.h"
#include "titles/birch/tests/bot_player.h"
#include "titles/birch/tests/stage_three.h"
#include "titles/birch/tests/watched_module.h"
#include "translate68k/runtime/cpu_state.h"

namespace {

using namespace birch;
using namespace birch::obj;

int g_blanks = 0, g_fights_at = 0;
uint32_t g_round = 0;
// The round-won byte the general's defeat sets.
constexpr uint32_t kRoundWonByte = 4296;
uint32_t g_general = 0, g_mount = 0;
uint16_t g_first_props[2] = {0, 0};
enum class Step { kStage, kWait, kSpawned, kShown, kRears, kFights, kDismounts, kOnFoot, kBeaten, kDefeated,
                  kWon, kDone };
Step g_step = Step::kStage;

// The general as the round's event has made it, once it has.
void Find() {
  for (uint32_t i = 0; i < 16; ++i) {
    const uint32_t o = BirchA5() + kPoolA + i * kObjectBytes;
    if (rd8(o + kStatus) != 0 && rd8(o + kType) == 14 && rd8(o + kVariant) == 1 && rd8(o + kDirection) == 7 &&
        rd16(o + kXi) == 1984 && rd16(o + kZi) == 56)
      g_general = o;
  }
}

// The first player's heavy blow, as the hit pass writes it.
void Blow(uint32_t o, uint32_t vitality) {
  const uint32_t p = birchtest::FirstPlayer();
  wr16(o + kVitality, vitality);
  wr16(o + 110, BirchHandleOf(p));
  wr8(o + kPlayerRef, 0);
  wr8(o + 125, 1);
  wr8(o + 126, 3);
  wr8(o + kInReaction, 1);
  wr8(o + kWork5, 0);
  wr8(o + kReaction, 0);
}

bool Live(uint32_t o) { return o != 0 && rd8(o + kStatus) != 0 && rd8(o + kType) == 14; }

uint32_t NewProps() {
  uint32_t n = 0;
  for (uint16_t h : birch_rider14_props) {
    if (h == 0 || h == g_first_props[0] || h == g_first_props[1]) continue;
    const uint32_t r = BirchHandleAddr(h);
    n += rd8(r + kStatus) != 0 && rd8(r + kType) == 8;
  }
  return n;
}

void Watch() {
  ++g_blanks;
  const uint32_t a5 = BirchA5(), o = g_general;
  // A first prop whose record has been freed is gone: a new prop may take
  // its record, and its handle, again.
  for (uint16_t& h : g_first_props) {
    if (h == 0) continue;
    const uint32_t r = BirchHandleAddr(h);
    if (rd8(r + kStatus) == 0 || rd8(r + kType) != 8) h = 0;
  }
  switch (g_step) {
    case Step::kStage:
      // The stage start of the credited game: the seventh stage's sixth
      // round, whose field runs to scroll X 1664.
      if (rd8(a5 + kGameKind) == 2 && rd16(a5 + kFlowState) == 6 && rd8(a5 + kStage) == 0) {
        wr8(a5 + kStage, 6);
        wr8(a5 + kRound, 5);
        g_step = Step::kWait;
      }
      return;
    case Step::kWait:
      if (!birchtest::InPlay()) return;
      Find();
      if (g_general == 0) return;
      DebugPrint("general test: spawned at %d, scroll %d\n", g_blanks, birchtest::ScrollX());
      g_step = Step::kSpawned;
      return;
    case Step::kSpawned:
      if (!Live(o) || rd8(o + kVisible) == 0) return;
      DebugPrint("general test: shown at %d, scroll %d\n", g_blanks, birchtest::ScrollX());
      g_step = Step::kShown;
      return;
    case Step::kShown:
      if (!Live(o) || rd8(o + kSubroutine) != 0 || rd8(o + kWork4) < 4) return;
      DebugPrint("general test: rears at %d, scroll %d\n", g_blanks, birchtest::ScrollX());
      g_first_props[0] = birch_rider14_props[0];
      g_first_props[1] = birch_rider14_props[1];
      g_step = Step::kRears;
      return;
    case Step::kRears:
      if (!Live(o) || rd8(o + kSubroutine) == 0 || rd8(o + kStatus) != 1) return;
      DebugPrint("general test: fights at %d\n", g_blanks);
      g_fights_at = g_blanks;
      g_mount = en::Enemy5Mount(o);
      g_step = Step::kFights;
      return;
    case Step::kFights:
      if (!Live(o)) return;
      if (rd8(o + kSubroutine) == 18) {
        DebugPrint("general test: dismounts at %d\n", g_blanks);
        g_step = Step::kDismounts;
        return;
      }
      if (g_blanks == g_fights_at + 400 && rd16(o + kVitality) >= 240 &&
          rd16(o + kVitality) == rd16(o + kVitalityShown)) {
        Blow(o, 239);
        DebugPrint("general test: blow at %d\n", g_blanks);
      }
      return;
    case Step::kDismounts:
      if (!Live(o) || rd8(o + kCarrier) != 0 || rd8(o + kRoutine) != 2) return;
      DebugPrint("general test: on foot at %d\n", g_blanks);
      g_step = Step::kOnFoot;
      return;
    case Step::kOnFoot:
      if (!Live(o)) return;
      if (rd8(o + kCarrier) == 1) {
        DebugPrint("general test: climbs back at %d, new props %u\n", g_blanks, NewProps());
        g_fights_at = g_blanks;
        g_step = Step::kBeaten;
        return;
      }
      // The free mount it left is brought under the general's next jump.
      if (g_mount != 0 && birch_t14_jumping_off == 0 && rd8(o + 97) != 0 && rd8(o + kWork4) == 4 &&
          rd8(g_mount + kStatus) != 0 && rd16(g_mount + kLink) == 0) {
        wr16(g_mount + kXi, rd16(o + kXi));
        wr16(g_mount + kZi, rd16(o + kZi));
      }
      return;
    case Step::kBeaten:
      if (Live(o) && rd8(o + kRoutine) == 4) {
        DebugPrint("general test: defeated at %d\n", g_blanks);
        g_round = rd8(a5 + kRound);
        g_step = Step::kDefeated;
        return;
      }
      if (Live(o) && rd8(o + kRoutine) == 2 && (g_blanks - g_fights_at) % 150 == 0 &&
          rd16(o + kVitality) == rd16(o + kVitalityShown))
        Blow(o, rd16(o + kVitality) > 90 ? rd16(o + kVitality) - 90 : 0);
      return;
    case Step::kDefeated:
      if (rd8(a5 + kRoundWonByte) == 0) return;
      DebugPrint("general test: round won at %d\n", g_blanks);
      g_step = Step::kWon;
      return;
    case Step::kWon:
      if (rd8(a5 + kRound) == g_round && rd16(a5 + kFlowState) == 12) return;
      DebugPrint("general test: round ends at %d\n", g_blanks);
      g_step = Step::kDone;
      return;
    case Step::kDone: return;
  }
}

int GeneralMain(int argc, char* argv[]) { return birchtest::RunPlayed(argc, argv, Watch); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_general", GeneralMain};
