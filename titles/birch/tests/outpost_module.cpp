// birch_outpost: a test module, BIRCH with a watcher that stands enemy
// types 11, 12 and 13 in the first stage of a credited game (the stages
// bring them only in the seventh), with the tower's blows scripted. At
// each vertical blank, before any thread runs:
// - once player 1 stands idle in play, a watchtower (type 12) 110 px to
//   his right and 8 px deeper, a hawk (type 11, style 6) perched on its
//   side at height 44, near enough to him to take off, and an acrobat
//   (type 13, style 3) waiting 70 px to his left on his lane; the console
//   prints "outpost: placed at N" (N the blank);
// - while the tower stands, the screen-hold flag that it waits for is
//   kept set;
// - 120 blanks later a blow takes the tower from 400 to 240 (its first
//   threshold), "outpost: tower hit at N"; 180 blanks after that one
//   takes the rest, "outpost: tower down at N";
// - when the tower has sunk and left pool A, "outpost: tower gone at N";
// - the first time the hawk leaves its perch, "outpost: hawk up at N".
#include "platform/module.h"
#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/objects/object_library.h"
#include "titles/birch/tests/watched_module.h"

namespace {

using namespace birch;
using namespace birch::obj;

int g_blanks = 0, g_placed = -1;
uint32_t g_tower = 0, g_hawk = 0;
bool g_gone = false, g_hawk_up = false;

// A blow of player 1 that leaves the tower at `vitality`.
void Strike(uint32_t tower, uint32_t vitality) {
  wr16(tower + kVitality, vitality);
  wr16(tower + kPartner, BirchHandleOf(birchtest::FirstPlayer()));
  wr8(tower + kPlayerRef, 0);
  wr8(tower + kHitKind, 1);
}

int32_t OnVblank(int32_t, void*) {
  ++g_blanks;
  const uint32_t p = birchtest::FirstPlayer();
  if (g_placed < 0) {
    if (!birchtest::IdleOnFoot(p)) return 0;
    const int x = sx16(rd16(p + kXi)), z = rd16(p + kZi);
    g_tower = birchtest::MakeFoe({12, 0, 0}, x + 110, z - 8);
    // Style 6 perches 26 px left of where it is placed.
    g_hawk = birchtest::MakeFoe({11, 0, 6}, x + 110 + 26, z - 8);
    birchtest::MakeFoe({13, 0, 3}, x - 70, z);
    g_placed = g_blanks;
    DebugPrint("outpost: placed at %d\n", g_blanks);
    return 0;
  }
  if (!g_gone) {
    const bool standing = rd8(g_tower + kType) == 12 && rd8(g_tower + kStatus) != 0;
    if (!standing) {
      g_gone = true;
      DebugPrint("outpost: tower gone at %d\n", g_blanks);
    } else {
      wr8(BirchA5() + kScreenLock, 1);
      if (g_blanks == g_placed + 120) {
        Strike(g_tower, 240);
        DebugPrint("outpost: tower hit at %d\n", g_blanks);
      } else if (g_blanks == g_placed + 300) {
        Strike(g_tower, 0);
        DebugPrint("outpost: tower down at %d\n", g_blanks);
      }
    }
  }
  if (!g_hawk_up && rd8(g_hawk + kType) == 11 && rd8(g_hawk + kStatus) != 0 && rd8(g_hawk + kWork4) >= 4) {
    g_hawk_up = true;
    DebugPrint("outpost: hawk up at %d\n", g_blanks);
  }
  return 0;
}

int OutpostMain(int argc, char* argv[]) { return birchtest::RunWatched(argc, argv, OnVblank); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_outpost", OutpostMain};
