// The hit effects' tables (data/hit_fx_data.h).
#include <array>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"
#include "titles/cedar/data/hit_fx_data.h"

namespace cedar_hit_fx {

namespace {
namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::Pattern;

constexpr std::array<Pattern, kPatterns> HitP() {
  std::array<Pattern, kPatterns> p{};
  // A spark in the items' colours: the fizzle, then two of the burst's
  // cells, each centred on the point of impact.
  p[0] = Of({CellAt(fa::kFizzle, -8, -8, fa::kPalItem)});
  p[1] = Of({CellAt(fa::kBurst[0], -8, -8, fa::kPalItem)});
  p[2] = Of({CellAt(fa::kFizzle, -8, -8, fa::kPalItem)});
  // The damaging hit: the flyers' burst, larger every frame.
  for (int k = 0; k < 3; ++k) p[size_t(3 + k)] = Of({CellAt(fa::kBurst[k], -8, -8, fa::kPalFlyer)});
  return p;
}
constexpr auto kHitP = HitP();
CEDAR_FRAME_TABLE(kHit, kHitP);
}  // namespace

const uint8_t* const cedar_frames_hit_effect = kHit.data();
alignas(2) const uint8_t hit_effect_script[] = {CEDAR_FRAME(kFrameTime, 0, 0, 0, 0, 11),
                                                CEDAR_FRAME(kFrameTime, 1, 0, 0, 0, 11),
                                                CEDAR_FRAME(kFrameTime, 2, 0, 0, 0, 11), CEDAR_END};
alignas(2) const uint8_t hit_damage_script[] = {CEDAR_FRAME(kFrameTime, 3, 0, 0, 0, 11),
                                                CEDAR_FRAME(kFrameTime, 4, 0, 0, 0, 11),
                                                CEDAR_FRAME(kFrameTime, 5, 0, 0, 0, 11), CEDAR_END};

}  // namespace cedar_hit_fx
