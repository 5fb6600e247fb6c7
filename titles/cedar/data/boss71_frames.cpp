// The type-71 boss's scripts and frame tables (boss71_data.h): the core
// a shell of two halves in the stage-7 boss's colours, flashing when hurt
// and dim as it comes in; the other parts plates of armour about it.
#include "titles/cedar/data/boss71_data.h"

#include <array>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"
#include "titles/cedar/data/frame_table.h"

namespace cedar_t71 {

#define CEDAR_T71(d, p) CEDAR_FRAME(d, p, 0, 150, 0, 51)
// 251 n sets the loop count; 250 goes back by its operand while the count,
// lowered each time, was not 0.
#define CEDAR_T71_LOOPS(n) 251, n
#define CEDAR_T71_AGAIN(back) 250, 0, CEDAR_LE32(uint32_t(back))
alignas(2) const uint8_t cedar_script_t71_appear[] = {CEDAR_T71(20, 4), CEDAR_T71_LOOPS(5), CEDAR_T71(3, 2),
                                                      CEDAR_T71(3, 4), CEDAR_T71_AGAIN(-16), CEDAR_END};
alignas(2) const uint8_t cedar_script_t71_hurt[] = {CEDAR_T71_LOOPS(3), CEDAR_T71(3, 3), CEDAR_T71(3, 2),
                                                    CEDAR_T71_AGAIN(-16), CEDAR_END};
alignas(2) const uint8_t cedar_script_t71_piece[] = {CEDAR_T71(30, 1), CEDAR_JUMP(-8)};
static_assert(sizeof(cedar_script_t71_appear) == kAppearScriptBytes);
static_assert(sizeof(cedar_script_t71_hurt) == kHurtScriptBytes);
#undef CEDAR_T71_AGAIN
#undef CEDAR_T71_LOOPS
#undef CEDAR_T71

namespace {

namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::OneCell;
using cedar_frames::Pattern;
using cedar_frames::PoofCell;
using cedar_frames::TwoCells;

constexpr uint8_t kShell = fa::kPalThrower, kFlash = fa::kPalItem, kDim = fa::kPalDrifter;

constexpr std::array<Pattern, 5> BossP() {
  std::array<Pattern, 5> p{};
  p[0] = OneCell(PoofCell(1), -8, kShell);
  p[1] = Of({CellAt(fa::kDebrisLarge, -8, -8, kShell), CellAt(fa::kStepSlab, -8, 4, kShell)});
  p[2] = Of({CellAt(fa::kBossCoreLeft, -16, -8, kShell), CellAt(fa::kBossCoreRight, 0, -8, kShell),
             CellAt(fa::kBossShot, -8, -12, kFlash)});
  p[3] = TwoCells(fa::kBossCoreLeft, fa::kBossCoreRight, -8, kFlash);
  p[4] = TwoCells(fa::kBossCoreLeft, fa::kBossCoreRight, -8, kDim);
  return p;
}
constexpr auto kBossP = BossP();
CEDAR_FRAME_TABLE(kBoss, kBossP);

}  // namespace

const uint8_t* const cedar_frames_t71 = kBoss.data();

}  // namespace cedar_t71
