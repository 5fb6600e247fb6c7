// Placeholder sprite patterns of ours for ALDER's small enemies, their
// directions and the enemy shots, as pattern lines of the program image's
// source (see BuildProgramImage). Each shows a tile of its own, so a
// contact sheet tells the kinds apart; the hit boxes are centred on the
// position, a little inside the sprite.
#include <sstream>

#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/alder_data.h"

namespace alder_data {
namespace {

using alder::kPatternDirection;
using alder::kPatternShot;
using alder::kPatternSmallEnemy;
using alder::kShotKinds;
using alder::kSmallEnemyKinds;

// The kinds drawn 32 x 32 (the large ones); the rest are 16 x 16.
bool Large(uint32_t kind) { return kind == 7 || kind == 11 || kind == 14 || kind == 20 || kind == 30; }

void Line(std::ostringstream& out, uint32_t number, uint32_t palette, bool large, uint32_t page, uint32_t cell,
          uint32_t half) {
  const uint32_t attribute = (large ? 0x1100 : 0) | (palette & 15);
  const int32_t offset = large ? -16 : -8;
  const int32_t h = int32_t(half);
  out << number << " 0x" << std::hex << attribute << std::dec << ' ' << -h << ' ' << -h << ' ' << 2 * h << ' ' << 2 * h
      << " 0x" << std::hex << (page << 8 | cell) << std::dec << ' ' << offset << ' ' << offset << '\n';
}

}  // namespace

std::string EnemyPatternsText() {
  std::ostringstream out;
  out << "# Small enemies: four patterns a kind.\n";
  for (uint32_t kind = 0; kind < kSmallEnemyKinds; ++kind) {
    for (uint32_t v = 0; v < 4; ++v) {
      const bool large = Large(kind);
      Line(out, kPatternSmallEnemy + 4 * kind + v, kind + v, large, alder::kSmallEnemyPage + kind / 4, (kind % 4) * 4 + v,
           large ? 14 : 7);
    }
  }
  out << "# The directions.\n";
  for (uint32_t d = 0; d < 32; ++d) Line(out, kPatternDirection + d, d / 2, false, 0x38, d, 5);
  out << "# Enemy shots.\n";
  for (uint32_t kind = 0; kind < kShotKinds; ++kind) Line(out, kPatternShot + kind, kind, false, 0x39, kind, 3);
  return out.str();
}

}  // namespace alder_data
