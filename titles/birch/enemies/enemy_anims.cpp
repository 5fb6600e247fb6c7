// The enemies' frame records (see the header).
#include "titles/birch/enemies/enemy_anims.h"

#include <array>

#include "titles/birch/birch.h"
#include "titles/birch/data/char_sprites.h"

namespace birch::enemy {

namespace {

namespace sp = birch::sprites;

constexpr uint32_t kBody = 4, kAttack = 4;  // entries of the box tables
constexpr uint16_t kFigureBlock = (3 - 1) << 8 | (4 - 1) << 12;

// Room for every type's chains; filled while the data is made.
std::array<uint8_t, 0x4000> g_area;
uint32_t g_used = 0;

void Put16(uint32_t at, uint32_t v) {
  g_area[at] = uint8_t(v);
  g_area[at + 1] = uint8_t(v >> 8);
}

uint32_t Record(const AnimLook& look, AnimStep s, bool last) {
  const uint32_t at = g_used;
  if (last) (look.mark == EndMark::kB38 ? s.b38 : s.b39) |= 0x80;
  Put16(at, 4 * sp::kPartListFigure);
  Put16(at + 2, kBody);
  Put16(at + 4, s.hits ? kAttack : 0);
  g_area[at + 6] = s.b38;
  g_area[at + 7] = s.b39;
  g_area[at + 8] = s.code;
  g_area[at + 9] = 1;
  Put16(at + 10, kFigureBlock | look.palette);
  Put16(at + 12, last ? (0x8000 | s.ticks) : s.ticks);
  Put16(at + 14, sp::CharTile(look.figure % 3, s.pose));
  g_used = at + 16 + (last ? 4 : 0);
  return Addr(g_area.data()) + at;
}

}  // namespace

uint32_t EnemyChain(const AnimLook& look, std::initializer_list<AnimStep> steps, bool loop) {
  const uint32_t first = Addr(g_area.data()) + g_used;
  uint32_t last_record = first;
  size_t i = 0;
  for (const AnimStep& s : steps) last_record = Record(look, s, ++i == steps.size());
  const uint32_t jump = loop ? first : last_record;
  Put16(g_used - 4, jump & 0xFFFF);
  Put16(g_used - 2, jump >> 16);
  return first;
}

}  // namespace birch::enemy
