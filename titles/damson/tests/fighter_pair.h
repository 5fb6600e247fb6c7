// Two bound fighters of one character for its tests: the round's state and
// both sides' slots kept and put back, faults collected, each side bound as
// the round start binds it (side 0 at x 100 facing +x, side 1 at 160 facing
// -x) by the character's own init of the side's version.
#pragma once

#include "titles/damson/tests/fighter_sides.h"
#include "titles/damson/work/random.h"

namespace fightertest {

template <uint8_t Character, void (*Init)()>
struct FighterPair : FighterSides {
  FighterPair() {
    Bind(b, 1, kVersionAspen);
    Bind(a, 0, kVersionAspen);
  }
  void Bind(PlayerWork& p, uint8_t side, int8_t version) { BindSide(p, side, Character, version, Init); }
  static const FighterFrame* FrameOf(const PlayerWork& p) {
    return reinterpret_cast<const FighterFrame*>(p.work.frame_ptr.get());
  }
  // A random state whose next rand8 & 15 is r.
  static void NextLowBits(uint8_t r) {
    for (uint32_t s = 0; s < 65536; ++s) {
      game_state.rand_state = uint16_t(s);
      const bool hit = (rand8() & 15) == r;
      game_state.rand_state = uint16_t(s);
      if (hit) return;
    }
  }
};

}  // namespace fightertest
