// A golden contact sheet of the later families' pictures of ours, for
// a person to tell them apart: each row one frame table's patterns drawn
// from the sprite bank's cells in their palettes, the object's place
// marked (tests/goldens/cedar_families_xxi.png; CEDAR_GOLDEN_UPDATE=1
// writes it). Rows: the type-23 flyers (stage 7's look, the others'), the
// volley, straight shot and lob (stage 7's), the thrower pair with its
// shot, the segmented creature's body, joint and tip (normal, hit, third),
// its explosions and landing dust, the type-79 gunner with its body,
// debris and shot, the type-76 rider with its guard and deaths.
#include <gtest/gtest.h>

#include <vector>

#include "titles/cedar/data/creature11_data.h"
#include "titles/cedar/data/flyer23_data.h"
#include "titles/cedar/data/gunner79_data.h"
#include "titles/cedar/data/rider76_data.h"
#include "titles/cedar/data/thrower_data.h"
#include "titles/cedar/tests/frames_sheet.h"

namespace {

TEST(CedarFamiliesSheet, EveryFamilysPatternsFromTheSpriteBankInTheirPalettes) {
  namespace ck = cedar_creature11;
  const std::vector<const uint8_t*> rows = {
      cedar_flyer23::cedar_t23_gfx[0], cedar_flyer23::cedar_t23_gfx[1], cedar_flyer23::cedar_t49_gfx[0],
      cedar_flyer23::cedar_t48_gfx[0], cedar_flyer23::cedar_t47_gfx[0], cedar_thrower74::cedar_t74_gfx,
      ck::cedar_t11_frames[0][0],      ck::cedar_t11_frames[0][2],      ck::cedar_t11_tip_frames,
      ck::cedar_t11_frames[1][2],      ck::cedar_t11_frames[2][2],      ck::cedar_t10_frames[0],
      ck::cedar_t10_frames[1],         ck::cedar_t12_frames[0],         cedar_gunner79::cedar_frames_t79,
      cedar_rider76::cedar_frames_t76};
  cedartest::CheckFramesSheet(rows, "cedar_families_xxi.png");
}

}  // namespace
