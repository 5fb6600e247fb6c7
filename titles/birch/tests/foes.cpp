// At each vertical blank, before any thread runs:
// - with ms0:/FOE.BIN (bytes: type, variant, entry mode), once player 1
//   stands idle in play, one enemy of that type stands 170 px to his right
//   on his lane, and the console prints "foes: type T at N, x X" (N the
//   blank); a fourth byte alone is its direction byte (for types 5, 6 and
//   21 the mount selector, 0 on foot; 24 without it); three more bytes
//   stand a companion of that type 40 px behind
//   it, each linked to the other (+58); type 8, which waits unseen for
//   its stage's scroll position, leaps in at once;
// - when filling (birch_foes_fill), every blank of play puts an enemy of
//   types 0-4 and 10 in turn into each free record of pool A, at the
//   screen's edges on the four lanes, and gives player 1 back the vitality
//   he had when the first came.
#include "titles/birch/tests/foes.h"

#include <algorithm>
#include <iterator>

#include "console/io.h"
#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/board/board_memory.h"
#include "titles/birch/objects/object_library.h"
#include "titles/birch/tests/watched_module.h"

namespace {

using namespace birch;
using namespace birch::obj;
using birchtest::Foe;

int g_blanks = 0;
bool g_fill = false, g_keep = false;
bool g_placed = false;
uint32_t g_leaper = 0;  // a type 8 to bring in once its first pass has run
uint8_t g_foe[6] = {0, 0, 0, 0, 0, 0};
int g_foe_bytes = 0;
int g_vitality = -1;
uint32_t g_next = 0;

// Entry mode 3 walks or runs in; type 3 has no mode 3 and walks in with 0.
constexpr Foe kCrowd[] = {{0, 0, 3}, {1, 0, 3}, {2, 0, 3}, {3, 0, 0}, {4, 0, 3}, {10, 0, 3}};
constexpr uint8_t kLanes[4] = {40, 56, 72, 88};

// Player 1's vitality as it was when he first stood in play; false before.
bool KeepVitality(uint32_t p) {
  if (rd8(BirchA5() + kGameKind) != 2 || rd8(p + kStatus) != 1 || rd8(p + chr::kTopState) != 2) return false;
  if (g_vitality < 0) g_vitality = rd16(p + kVitality);
  wr16(p + kVitality, uint32_t(g_vitality));
  return true;
}

void Fill(uint32_t p) {
  if (!KeepVitality(p)) return;
  const int camera = birchtest::ScrollX();
  for (;;) {
    const Foe& f = kCrowd[g_next % std::size(kCrowd)];
    if (birchtest::MakeFoe(f, camera + (g_next % 2 ? 360 : 24), kLanes[g_next % 4]) == 0) return;
    ++g_next;
  }
}

int32_t OnVblank(int32_t, void*) {
  ++g_blanks;
  const uint32_t p = birchtest::FirstPlayer();
  if (g_fill) Fill(p);
  if (g_keep) KeepVitality(p);
  // The step of type 8's entry after its two waits for the scroll.
  if (g_leaper != 0 && rd8(g_leaper + kStatus) == 3) {
    wr8(g_leaper + 4, 4);
    g_leaper = 0;
  }
  if (g_foe_bytes >= 3 && !g_placed && birchtest::IdleOnFoot(p)) {
    g_placed = true;
    const int x = sx16(rd16(p + kXi)) + 170, z = rd16(p + kZi);
    const uint32_t o = birchtest::MakeFoe({g_foe[0], g_foe[1], g_foe[2], uint8_t(g_foe_bytes == 4 ? g_foe[3] : 24)}, x, z);
    if (o == 0) return 0;
    if (g_foe[0] == 8) g_leaper = o;
    DebugPrint("foes: type %d at %d, x %d\n", g_foe[0], g_blanks, x);
    if (g_foe_bytes < 6) return 0;
    const uint32_t c = birchtest::MakeFoe({g_foe[3], g_foe[4], g_foe[5]}, x - 40, z);
    if (c == 0) return 0;
    wr16(c + kWork58, BirchHandleOf(o));
    wr16(o + kWork58, BirchHandleOf(c));
    DebugPrint("foes: type %d at %d, x %d\n", g_foe[3], g_blanks, x - 40);
  }
  return 0;
}

}  // namespace

void birch_foes_fill(bool fill) { g_fill = fill; }

void birch_foes_fight(const unsigned char* foe, int bytes) {
  g_foe_bytes = std::min(bytes, int(sizeof g_foe));
  std::copy_n(foe, g_foe_bytes, g_foe);
  g_keep = true;
}

int birch_foes_main(int argc, char* argv[]) {
  const SceUID fd = sceIoOpen("ms0:/FOE.BIN", PSP_O_RDONLY, 0);
  if (fd >= 0) {
    g_keep = false;
    g_foe_bytes = sceIoRead(fd, g_foe, sizeof g_foe);
    sceIoClose(fd);
  }
  return birchtest::RunWatched(argc, argv, OnVblank);
}
