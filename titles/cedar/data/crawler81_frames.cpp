// The type-81 crawler's, its arms' and its limbs' scripts and frame tables
// (crawler81_data.h), ours: the crawler an armoured shell with a maw on
// two pairs of legs that step in turn, rearing to lash and flashing when
// hit, its fragments' explosion in the same table; the arms a jointed arm
// (arm 1) and a cannon-like arm (arm 2) with a claw that winds back; the
// limbs a claw at the chain's tip and small links behind it, spinning
// while the chain unrolls.
#include "titles/cedar/data/burst_data.h"
#include "titles/cedar/data/crawler81_data.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"

namespace cedar_crawler81 {

#define CEDAR_T81(d, p) CEDAR_FRAME(d, p, 0, kBodyBox, 0, 40)
namespace {
// Hit (on into the walk), attack (the same), walk.
alignas(2) const uint8_t kBody[] = {CEDAR_T81(8, 4), CEDAR_JUMP(20),  CEDAR_T81(4, 3), CEDAR_JUMP(6),
                                    CEDAR_T81(9, 0), CEDAR_T81(9, 1), CEDAR_T81(9, 0), CEDAR_T81(9, 2),
                                    CEDAR_JUMP(-32)};
static_assert(sizeof kBody == 66);
alignas(2) const uint8_t kEnter[] = {CEDAR_T81(2, 0), CEDAR_T81(2, kBlankPattern), CEDAR_JUMP(-16)};
alignas(2) const uint8_t kDeath[] = {CEDAR_T81(2, 4), CEDAR_T81(2, kBlankPattern), CEDAR_JUMP(-16)};
}  // namespace
#undef CEDAR_T81
const uint8_t* const cedar_script_t81_hit = kBody;
const uint8_t* const cedar_script_t81_attack = kBody + 14;
const uint8_t* const cedar_script_t81_walk = kBody + 28;
const uint8_t* const cedar_script_t81_enter = kEnter;
const uint8_t* const cedar_script_t81_death = kDeath;

#define CEDAR_T86(p) CEDAR_FRAME(8, p, 0, kLimbBox, 0, 15)
#define CEDAR_T85(p) CEDAR_FRAME(3, p, 0, kLimbBox, 0, 15)
namespace {
// An arm's own look (three frames of its wind-up), then its poses P1-P3.
alignas(2) const uint8_t kArm[] = {CEDAR_T86(0), CEDAR_T86(1), CEDAR_T86(2), CEDAR_JUMP(-24),
                                   CEDAR_T86(3), CEDAR_JUMP(-8),  CEDAR_T86(4), CEDAR_JUMP(-8),
                                   CEDAR_T86(5), CEDAR_JUMP(-8)};
static_assert(kPoseOffsets[0] == 30 && kPoseOffsets[1] == 44 && kPoseOffsets[2] == 58 && sizeof kArm == 72);
alignas(2) const uint8_t kMoving[] = {
    CEDAR_T85(9), CEDAR_T85(10), CEDAR_T85(11), CEDAR_T85(6),  CEDAR_T85(7),  CEDAR_T85(8),  CEDAR_T85(9),
    CEDAR_T85(10), CEDAR_T85(11), CEDAR_T85(6), CEDAR_T85(7),  CEDAR_T85(8),  CEDAR_T85(9),  CEDAR_T85(10),
    CEDAR_T85(11), CEDAR_T85(6), CEDAR_T85(7),  CEDAR_T85(3),  CEDAR_T85(4),  CEDAR_T85(5),  CEDAR_JUMP(-24)};
}  // namespace
#undef CEDAR_T85
#undef CEDAR_T86
const uint8_t* const cedar_script_t86a = kArm;
const uint8_t* const cedar_script_t86b = kArm;
const uint8_t* const cedar_script_t85_moving = kMoving;

namespace {

namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::OneCell;
using cedar_frames::Pattern;
using cedar_frames::PoofCell;

// The shell (the core's two halves, its maw) over two legs, about the
// crawler's place; `rear` lifts the shell.
constexpr Pattern Body(fa::Cell left_leg, fa::Cell right_leg, int rear, uint8_t pal) {
  return Of({CellAt(fa::kBossCoreLeft, -16, -16 - rear, pal), CellAt(fa::kBossCoreRight, 0, -16 - rear, pal),
             CellAt(left_leg, -16, 0, pal), CellAt(right_leg, 0, 0, pal)});
}

constexpr std::array<Pattern, 24> CrawlerP() {
  constexpr uint8_t kPal = fa::kPalItem;
  std::array<Pattern, 24> p{};
  p[0] = Body(fa::kDebrisLarge, fa::kDebrisLarge, 0, kPal);
  p[1] = Body(fa::kDebrisSmall, fa::kDebrisLarge, 1, kPal);
  p[2] = Body(fa::kDebrisLarge, fa::kDebrisSmall, 1, kPal);
  p[3] = Body(fa::kDebrisLarge, fa::kDebrisLarge, 4, kPal);
  p[4] = Body(fa::kDebrisLarge, fa::kDebrisLarge, 0, fa::kPalSoldierFlash);
  // The fragments' explosion, a burst that grows and fades in puffs.
  constexpr uint8_t kFx = fa::kPalGunner;
  const auto e = cedar_frames::Explosion(kFx);
  for (size_t k = 0; k < 4; ++k) p[5 + k] = e[k];
  p[9] = OneCell(PoofCell(2), -8, kFx);
  return p;  // 10-23 show nothing (23 the blink's)
}
constexpr auto kCrawlerP = CrawlerP();
CEDAR_FRAME_TABLE(kCrawler, kCrawlerP);

// An arm (`arm` its limb cell) winding its claw back over patterns 0-2,
// then the limbs: the claw (3), two links (4, 5), the links spinning
// (6-8 and 9-11).
constexpr std::array<Pattern, 12> ArmP(fa::Cell arm) {
  constexpr uint8_t kPal = fa::kPalItem;
  std::array<Pattern, 12> p{};
  for (int k = 0; k < 3; ++k)
    p[size_t(k)] = Of({CellAt(arm, -8 + 2 * k, -8, kPal), CellAt(fa::kBossHand, -22 + 4 * k, -8, kPal)});
  p[3] = OneCell(fa::kBossHand, -8, kPal);
  p[4] = OneCell(fa::kGunnerShot[0], -8, fa::kPalGunner);
  p[5] = OneCell(fa::kGunnerShot[1], -8, fa::kPalGunner);
  for (int k = 0; k < 3; ++k) {
    p[size_t(6 + k)] = OneCell(fa::kShot[k], -8, fa::kPalSoldier);
    p[size_t(9 + k)] = OneCell(fa::kFan[k], -8, fa::kPalThrower);
  }
  return p;
}
constexpr auto kArmAP = ArmP(fa::kBossArm);
constexpr auto kArmBP = ArmP(fa::kBossCannon);
CEDAR_FRAME_TABLE(kArmA, kArmAP);
CEDAR_FRAME_TABLE(kArmB, kArmBP);

}  // namespace

const uint8_t* const cedar_frames_t86a = kArmA.data();
const uint8_t* const cedar_frames_t86b = kArmB.data();

}  // namespace cedar_crawler81

const uint8_t* const cedar_burst::cedar_frames_t81 = cedar_crawler81::kCrawler.data();
