// The effect family's placeholder animations: each of the shapes' loops of
// two frames (effects/effect_shapes.h), linked once.
#include <array>

#include "titles/damson/effects/effect_common.h"

namespace {

struct Frames {
  std::array<LinkedFrame, eff::kShapes> frames;
  Frames() {
    for (size_t i = 0; i < eff::kAnims; ++i) {
      LinkedFrame& a = frames[2 * i];
      LinkedFrame& b = frames[2 * i + 1];
      const eff::AnimDef& d = eff::kAnimDefs[i];
      a = {uint16_t(d.a.time), 0, uint16_t(2 * i), 0, &b};
      b = {uint16_t(d.b.time), 0xFFFF, uint16_t(2 * i + 1), 0, &a};
    }
  }
};
const Frames g_frames;

}  // namespace

namespace eff {

const LinkedFrame* AnimOf(Anim a) { return &g_frames.frames[2 * size_t(a)]; }

}  // namespace eff
