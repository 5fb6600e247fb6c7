// The type-21 lift's table and its frame table of ours (stage/lift.h).
#include <array>

#include "titles/cedar/data/family_art.h"
#include "titles/cedar/data/frame_cells.h"
#include "titles/cedar/stage/lift.h"

namespace cedar_lift {

const Row cedar_t21_table[kRows] = {
    {4128, -192, 1, 128, true, {40, 80, 52, 104}, {32, 64, 28, 80}},
    {4352, -320, 1, 128, true, {40, 80, 68, 136}, {32, 64, 44, 112}},
    {4352, -192, 31, 40, false, {40, 80, 60, 120}, {32, 64, 36, 96}},
    {4352, -240, 47, 128, true, {40, 80, 60, 120}, {32, 64, 36, 96}},
    {4552, 112, 1, 82, false, {28, 56, 84, 168}, {12, 24, 60, 144}},
    {4552, 112, 1, 155, false, {40, 80, 84, 168}, {32, 64, 60, 144}},
    {3968, 192, 1, 144, false, {40, 80, 84, 168}, {32, 64, 60, 144}},
};

namespace {
namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::Pattern;

// A row of slabs whose top is where the rider stands (the player box's y
// margin above the place): four (three for the narrow lift), in the
// thrower's colours for sub-types 0-3 (speed below 0), the drifter's for
// the others.
constexpr std::array<Pattern, kRows> Lifts() {
  constexpr int kTop[kRows] = {52, 68, 60, 60, 84, 84, 84};
  std::array<Pattern, kRows> p{};
  for (int k = 0; k < kRows; ++k) {
    const uint8_t pal = k < 4 ? fa::kPalThrower : fa::kPalDrifter;
    const int top = -kTop[k];
    if (k == 4) {
      p[size_t(k)] = Of({CellAt(fa::kStepSlab, -24, top, pal), CellAt(fa::kStepSlab, -8, top, pal),
                         CellAt(fa::kStepSlab, 8, top, pal)});
    } else {
      p[size_t(k)] = Of({CellAt(fa::kStepSlab, -32, top, pal), CellAt(fa::kStepSlab, -16, top, pal),
                         CellAt(fa::kStepSlab, 0, top, pal), CellAt(fa::kStepSlab, 16, top, pal)});
    }
  }
  return p;
}
constexpr auto kLiftP = Lifts();
CEDAR_FRAME_TABLE(kLiftTable, kLiftP);
}  // namespace

const uint8_t* const cedar_t21_frames = kLiftTable.data();

}  // namespace cedar_lift
