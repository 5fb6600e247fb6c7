// Stand-in for the sequences the character modules hand over to until
// they are built: the ending's player and riding (shown where they stand);
// and the stage's background collision, which keeps objects where they
// are.
#include "titles/birch/players/character.h"

namespace birch::chr {

using namespace birch::obj;

void EndingRun(const Pl& x) { Show(x.p); }
void Ride(const Pl& x) { Show(x.p); }

}  // namespace birch::chr

// The players are kept on the screen and in the field's depth.
__attribute__((weak)) void birch_bg_collide() {
  using namespace birch;
  const uint32_t o = cpu.a0, first = BirchA5() + kPlayers;
  cpu.d0 = 0;  // d0 = 1 when the object was pushed
  if (o < first || o >= first + 3 * kPlayerBytes) return;
  const int32_t left = sx16(rd16(BirchA5() + kCameraX)) + 16;
  const int32_t x = sx16(rd16(o + kObjX)), z = sx16(rd16(o + kObjZ));
  if (x < left || x > left + 352) wr32(o + obj::kX, uint32_t(x < left ? left : left + 352) << 16), cpu.d0 = 1;
  if (z < 20 || z > 90) wr32(o + obj::kZ, uint32_t(z < 20 ? 20 : 90) << 16), cpu.d0 = 1;
}
