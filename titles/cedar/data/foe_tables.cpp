// The single enemies' tables (foe_data.h): the pod's speeds, the frame
// lists (the game's durations, ours where the game gives only the role)
// and, ours, the frame tables made of the sprite bank's cells
// (family_art.h), each family in a look of its own.
#include <utility>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/data/frame_cells.h"

namespace cedar_foes {

const CedarDirVector cedar_pod_speeds[12] = {{153, 0}, {-153, 0}, {179, 0}, {-179, 0}, {204, 0}, {-204, 0},
                                             {230, 0}, {-230, 0}, {281, 0}, {-281, 0}, {332, 0}, {-332, 0}};

namespace {
template <size_t... I>
constexpr std::array<uint8_t, sizeof...(I)> DropRows(std::index_sequence<I...>) {
  return {DropRow(int(I))...};
}
constexpr auto kDropRowsArray = DropRows(std::make_index_sequence<kDropRows>());
}  // namespace
const uint8_t cedar_drop_rows[kDropRows] = {
#define R(i) kDropRowsArray[i]
#define R16(i) R(i), R(i + 1), R(i + 2), R(i + 3), R(i + 4), R(i + 5), R(i + 6), R(i + 7), R(i + 8), R(i + 9), \
               R(i + 10), R(i + 11), R(i + 12), R(i + 13), R(i + 14), R(i + 15)
    R16(0), R16(16), R16(32), R16(48), R16(64), R16(80), R16(96), R16(112), R16(128), R16(144),
#undef R16
#undef R
};
// Entries are 4 x the drop routine's index.
const uint8_t cedar_drop_table[80] = {
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // 0
    4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,   // 16
    0,  0,  0,  0,  0,  0,  0,  0,  8,  8,  8,  8,  12, 12, 12, 12,  // 32
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // 48
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,  // 64
};

// ---- Frame lists ----------------------------------------------------------------------------

#define CEDAR_BACK(n) CEDAR_JUMP(-2 * (n))
#define CEDAR_STAY CEDAR_BACK(1)

alignas(2) const uint8_t cedar_desc_normal_frames[] = {5, 0, 5, 1, 5, 2, 5, 1, CEDAR_BACK(4)};
alignas(2) const uint8_t cedar_desc_firing_frames[] = {8, 3, 8, 4, 8, 5, 8, 6, 8, 4, CEDAR_STAY};
alignas(2) const uint8_t kDescDeathA[] = {4, 23, 4, 24, 4, 25, 4, 26, 4, 27, CEDAR_STAY};
alignas(2) const uint8_t kDescDeathB[] = {3, 17, 3, 18, 3, 19, 3, 20, 4, 21, 4, 22, CEDAR_STAY};
const uint8_t* const cedar_desc_death_frames[2] = {kDescDeathA, kDescDeathB};
alignas(2) const uint8_t cedar_circler_frames[] = {15, 0, 15, 1, 8, 0, 8, 1, 8, 0, 8, 1, 20, 0, 20, 1, 20, 0, 25, 1,
                                                   CEDAR_BACK(10)};
alignas(2) const uint8_t cedar_circler_flash_frames[] = {2, 2, 2, 0, 2, 2, 2, 1, 2, 2, CEDAR_BACK(5)};
alignas(2) const uint8_t cedar_circler_death_frames[] = {3, 3, 3, 4, 3, 5, 3, 6, 3, 7, 3, 8, CEDAR_STAY};
alignas(2) const uint8_t cedar_hazard52_frames[] = {8, 0, 8, 1, 8, 2, CEDAR_BACK(3)};
alignas(2) const uint8_t cedar_pod_open_frames[] = {6, 4, 6, 5, 6, 6, 6, 7, 6, 8, 6, 9, 6, 10, CEDAR_STAY};
alignas(2) const uint8_t cedar_pod_walk_frames[] = {10, 0, 10, 1, 10, 2, 10, 3, CEDAR_BACK(4)};
alignas(2) const uint8_t cedar_pod_launch_frames[] = {5, 10, 5, 12, 10, 13, 5, 14, CEDAR_STAY};
alignas(2) const uint8_t cedar_pod_idle_frames[] = {10, 10, 10, 11, CEDAR_BACK(2)};
alignas(2) const uint8_t cedar_pod_burst_frames[] = {5, 15, 5, 16, 5, 17, 5, 18, 5, 19, 5, 20, CEDAR_STAY};
alignas(2) const uint8_t cedar_b96_frames[] = {2, 0, 2, 1, 2, 2, CEDAR_BACK(3)};
alignas(2) const uint8_t cedar_a97_frames[] = {5, 0, 5, 1, 5, 2, CEDAR_BACK(3)};

// The leaper: standing (0, 1), leaning (2-5), posing (6-8), flying
// (9, 10), walking (11, 12), flashing (13), bursting (14-16); its seven
// fragments (17-23).
alignas(2) const uint8_t cedar_leaper_start_frames[] = {12, 0, 12, 1, CEDAR_BACK(2)};
alignas(2) const uint8_t cedar_leaper_fly_frames[] = {6, 9, 6, 10, CEDAR_BACK(2)};
alignas(2) const uint8_t cedar_leaper_turn_frames[] = {8, 3, 8, 2, CEDAR_BACK(2)};
alignas(2) const uint8_t cedar_leaper_walk_frames[] = {8, 11, 8, 12, CEDAR_BACK(2)};
alignas(2) const uint8_t cedar_leaper_swoop_frames[] = {4, 9, 4, 10, CEDAR_BACK(2)};
alignas(2) const uint8_t cedar_leaper_turn_a_frames[] = {8, 4, 8, 5, CEDAR_BACK(2)};
alignas(2) const uint8_t cedar_leaper_turn_b_frames[] = {8, 5, 8, 4, CEDAR_BACK(2)};
alignas(2) const uint8_t cedar_leaper_flash_frames[] = {2, 13, 2, 0, CEDAR_BACK(2)};
alignas(2) const uint8_t cedar_leaper_burst_frames[] = {7, 14, 7, 15, 7, 16, CEDAR_STAY};
alignas(2) const uint8_t kFragment0[] = {6, 17, 6, 18, CEDAR_BACK(2)};
alignas(2) const uint8_t kFragment1[] = {6, 19, 6, 20, CEDAR_BACK(2)};
alignas(2) const uint8_t kFragment2[] = {6, 21, 6, 22, CEDAR_BACK(2)};
alignas(2) const uint8_t kFragment3[] = {6, 23, 6, 17, CEDAR_BACK(2)};
const uint8_t* const cedar_fragment_frames[7] = {kFragment0, kFragment1, kFragment2, kFragment3,
                                                 kFragment0, kFragment1, kFragment2};

#undef CEDAR_STAY
#undef CEDAR_BACK

// ---- Scripts -----------------------------------------------------------------------------------

namespace {
// A scenery script of subtype k: its two pictures in turn, 12 frames each.
#define CEDAR_SCENERY(k) CEDAR_FRAME(12, 2 * (k), 0, 0, 0, 17), CEDAR_FRAME(12, 2 * (k) + 1, 0, 0, 0, 17), CEDAR_JUMP(-16)
constexpr uint16_t kSceneryFirst = 2 * kSceneryScripts, kSceneryBytes = 22;
#define CEDAR_SCENERY_AT(k) uint8_t(kSceneryFirst + kSceneryBytes * (k)), 0
}  // namespace
alignas(2) const uint8_t cedar_scenery_scripts[] = {
    CEDAR_SCENERY_AT(0), CEDAR_SCENERY_AT(1), CEDAR_SCENERY_AT(2), CEDAR_SCENERY_AT(3), CEDAR_SCENERY_AT(4),
    CEDAR_SCENERY_AT(5), CEDAR_SCENERY_AT(6), CEDAR_SCENERY(0),    CEDAR_SCENERY(1),    CEDAR_SCENERY(2),
    CEDAR_SCENERY(3),    CEDAR_SCENERY(4),    CEDAR_SCENERY(5),    CEDAR_SCENERY(6)};
#undef CEDAR_SCENERY_AT
#undef CEDAR_SCENERY
// The creature: crouched (0), rising (1, 2), hopping (3, 4), spitting (5),
// fading (6, 7). The walk hops 2 pixels a frame.
alignas(2) const uint8_t cedar_creature_start_script[] = {CEDAR_FRAME(20, 0, 93, 103, 0, 10),
                                                          CEDAR_FRAME(10, 1, 93, 103, 0, 10), CEDAR_CALL(9)};
// Its turn: call 30 (ours) takes the spawn form before the turn's end, so
// that the main routine's next pass starts the spawn script, the ring
// flying off by the direction the turn took.
alignas(2) const uint8_t cedar_creature_turn_script[] = {CEDAR_FRAME(8, 1, 93, 103, 0, 10),
                                                         CEDAR_FRAME(8, 2, 93, 103, 0, 10), CEDAR_CALL(30), CEDAR_CALL(9)};
alignas(2) const uint8_t cedar_creature_walk_script[] = {3, 3, 0, 2, 93, 103, 0, 10, 3, 4, 0, 2, 93, 103, 0, 10,
                                                         CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_creature_spawn_script[] = {CEDAR_FRAME(10, 5, 93, 103, 0, 10), CEDAR_CALL(10),
                                                          3, 3, 0, 2, 93, 103, 0, 10, 3, 4, 0, 2, 93, 103, 0, 10,
                                                          CEDAR_JUMP(-16)};
const uint8_t* const cedar_creature_after_spawn = cedar_creature_spawn_script + 14;
alignas(2) const uint8_t cedar_creature_end_script[] = {CEDAR_FRAME(6, 6, 0, 0, 0, 10), CEDAR_FRAME(6, 7, 0, 0, 0, 10),
                                                        CEDAR_END};

// The container: settling (0, 1), then call 2 and its idle picture (2);
// when broken, its pieces (6-9), then the end.
alignas(2) const uint8_t cedar_container_script[] = {CEDAR_FRAME(6, 0, 100, 103, 0, 11),
                                                     CEDAR_FRAME(6, 1, 100, 103, 0, 11), CEDAR_CALL(2)};
alignas(2) const uint8_t cedar_container_idle_script[] = {CEDAR_FRAME(30, 2, 100, 103, 0, 11),
                                                          CEDAR_FRAME(6, 3, 100, 103, 0, 11), CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_container_break_script[] = {CEDAR_FRAME(5, 6, 0, 0, 0, 11), CEDAR_FRAME(5, 7, 0, 0, 0, 11),
                                                           CEDAR_FRAME(5, 8, 0, 0, 0, 11), CEDAR_FRAME(5, 9, 0, 0, 0, 11),
                                                           CEDAR_END};

// The guards: six looks by the ring's angle (ours), each held; the shot
// spinning for 64 frames, then its end.
#define CEDAR_GUARD(k) alignas(2) const uint8_t kGuard##k[] = {CEDAR_FRAME(16, k, 0, 76, 0, 3), CEDAR_JUMP(-8)}
namespace {
CEDAR_GUARD(0);
CEDAR_GUARD(1);
CEDAR_GUARD(2);
CEDAR_GUARD(3);
CEDAR_GUARD(4);
CEDAR_GUARD(5);
}  // namespace
#undef CEDAR_GUARD
const uint8_t* const cedar_guard_scripts[6] = {kGuard0, kGuard1, kGuard2, kGuard3, kGuard4, kGuard5};
alignas(2) const uint8_t cedar_guard_shot_script[] = {
    CEDAR_FRAME(8, 6, 0, 76, 0, 3), CEDAR_FRAME(8, 7, 0, 76, 0, 3), CEDAR_FRAME(8, 6, 0, 76, 0, 3),
    CEDAR_FRAME(8, 7, 0, 76, 0, 3), CEDAR_FRAME(8, 6, 0, 76, 0, 3), CEDAR_FRAME(8, 7, 0, 76, 0, 3),
    CEDAR_FRAME(8, 6, 0, 76, 0, 3), CEDAR_FRAME(8, 7, 0, 76, 0, 3), CEDAR_END};

// The type-22 flyers (ours): wings up and down (0, 1), falling (2), the
// nest (13); the companion's two pictures.
#define CEDAR_WINGS(d) CEDAR_FRAME(d, 0, 80, 76, 0, 17), CEDAR_FRAME(d, 1, 80, 76, 0, 17)
alignas(2) const uint8_t cedar_flyer_rise_script[] = {CEDAR_WINGS(6), CEDAR_WINGS(6), CEDAR_CALL(8)};
alignas(2) const uint8_t cedar_flyer_release_script[] = {CEDAR_WINGS(6), CEDAR_WINGS(6), CEDAR_CALL(19)};
alignas(2) const uint8_t cedar_flyer_release2_script[] = {CEDAR_WINGS(6), CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_flyer_fall_script[] = {CEDAR_FRAME(4, 2, 80, 0, 0, 17), CEDAR_FRAME(4, 2, 80, 0, 0, 17),
                                                      CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_side_first_script[] = {CEDAR_WINGS(4), CEDAR_CALL(21)};
alignas(2) const uint8_t cedar_side_child_script[] = {CEDAR_WINGS(4), CEDAR_CALL(20)};
alignas(2) const uint8_t cedar_side_flight_script[] = {CEDAR_WINGS(4), CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_side_fall_script[] = {CEDAR_FRAME(4, 2, 80, 0, 0, 17), CEDAR_FRAME(4, 3, 80, 0, 0, 17),
                                                     CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_side_mark_script[] = {CEDAR_WINGS(4), CEDAR_JUMP(-16)};
#undef CEDAR_WINGS

// ---- Frame tables of ours ---------------------------------------------------------------------

namespace {

namespace fa = cedar_family_art;
using cedar_frames::Of;
using cedar_frames::Pattern;
constexpr auto T = cedar_frames::CellAt;
constexpr auto One = cedar_frames::OneCell;
constexpr auto Wide = cedar_frames::TwoCells;
constexpr auto Poof = cedar_frames::PoofCell;

// A descender: a pair of wings (0-2), its firing looks (3-6), by
// direction a body tilted from the upright (7-11) and firing (12-16), its
// death as a burst (17-22) or a puff (23-27).
constexpr std::array<Pattern, 28> DescP(uint8_t palette) {
  std::array<Pattern, 28> p{};
  const fa::Cell w0 = fa::kFlyer[0], w1 = fa::kFlyer[1];
  p[0] = Wide(w0, w0, -16, palette);
  p[1] = Wide(w1, w1, -16, palette);
  p[2] = Wide(w0, w1, -16, palette);
  for (int k = 0; k < 4; ++k) p[size_t(3 + k)] = Of({T(w0, -16, -16, palette), T(w1, 0, -16, palette),
                                                     T(fa::kShot[k % 3], -8, -4, palette)});
  for (int k = 0; k < 5; ++k) {
    p[size_t(7 + k)] = Wide(w0, w1, -16 + k, palette);
    p[size_t(12 + k)] = Of({T(w0, -16, -16 + k, palette), T(w1, 0, -16 + k, palette), T(fa::kShot[1], -8, -2, palette)});
  }
  for (int k = 0; k < 6; ++k) p[size_t(17 + k)] = One(fa::kBurst[k % 3], -16, palette);
  for (int k = 0; k < 5; ++k) p[size_t(23 + k)] = One(k < 3 ? Poof(k) : fa::kFizzle, -16, palette);
  return p;
}
constexpr auto kDescP = DescP(fa::kPalGunner), kDesc7P = DescP(fa::kPalFlyer7);
// The set of the other sections: the same figures a little higher in the
// picture, so that they read as further off.
constexpr std::array<Pattern, 28> Raised(std::array<Pattern, 28> p) {
  for (Pattern& q : p)
    for (int i = 0; i < q.count; ++i) q.tiles[i].dy = int8_t(q.tiles[i].dy - 4);
  return p;
}
constexpr auto kDescHighP = Raised(kDescP), kDesc7HighP = Raised(kDesc7P);

// The circler: a seed turning (0, 1), flashing (2), bursting (3-8).
constexpr std::array<Pattern, 9> kCirclerP = {
    One(fa::kDrifter[0], -16, fa::kPalSoldierFlash), One(fa::kDrifter[1], -16, fa::kPalSoldierFlash),
    One(fa::kFizzle, -16, fa::kPalSoldierFlash),     One(fa::kBurst[0], -16, fa::kPalSoldierFlash),
    One(fa::kBurst[1], -16, fa::kPalSoldierFlash),   One(fa::kBurst[2], -16, fa::kPalSoldierFlash),
    One(Poof(0), -16, fa::kPalSoldierFlash),         One(Poof(1), -16, fa::kPalSoldierFlash),
    One(Poof(2), -16, fa::kPalSoldierFlash)};
// The hazard: a column of two blades spinning (0-2).
constexpr std::array<Pattern, 3> HazardP() {
  std::array<Pattern, 3> p{};
  for (int k = 0; k < 3; ++k)
    p[size_t(k)] = Of({T(fa::kFan[k], -8, -32, fa::kPalThrower), T(fa::kFan[(k + 1) % 3], -8, -16, fa::kPalThrower)});
  return p;
}
constexpr auto kHazardP = HazardP();
// The pod: a mound walking (0-3), opening (4-10), its mouth (11-14), its
// burst (15-20).
constexpr std::array<Pattern, 21> PodP() {
  std::array<Pattern, 21> p{};
  const uint8_t pal = fa::kPalDrifter;
  for (int k = 0; k < 4; ++k) p[size_t(k)] = Wide(fa::kThrowerBase, fa::kThrowerBase, -16 - (k & 1), pal);
  for (int k = 0; k < 7; ++k)
    p[size_t(4 + k)] = Of({T(fa::kThrowerBase, -16, -16, pal), T(fa::kThrowerBase, 0, -16, pal),
                           T(fa::kThrowerTop, -8, -18 - 2 * k, pal)});
  for (int k = 0; k < 4; ++k)
    p[size_t(11 + k)] = Of({T(fa::kThrowerBase, -16, -16, pal), T(fa::kThrowerBase, 0, -16, pal),
                            T(k & 1 ? fa::kThrowerThrow : fa::kThrowerTop, -8, -30, pal)});
  for (int k = 0; k < 6; ++k) p[size_t(15 + k)] = One(k < 3 ? fa::kBurst[k] : Poof(k - 3), -16, pal);
  return p;
}
constexpr auto kPodP = PodP();
// The bomber: wide wings beating (0-2); a bomb spinning (0-2).
constexpr std::array<Pattern, 3> kBomberP = {Wide(fa::kFlyer7[0], fa::kFlyer7[1], -16, fa::kPalThrower),
                                             Wide(fa::kFlyer7[1], fa::kFlyer7[0], -16, fa::kPalThrower),
                                             Wide(fa::kFlyer7[1], fa::kFlyer7[1], -16, fa::kPalThrower)};
constexpr std::array<Pattern, 3> kBombP = {One(fa::kGunnerShot[0], -8, fa::kPalThrower),
                                           One(fa::kGunnerShot[1], -8, fa::kPalThrower),
                                           One(fa::kShot[2], -8, fa::kPalThrower)};

// The standable block: a crate of four slab cells, plain (0) and banded
// (1), in the items' palette, its top where its box's top is (5 over its
// y, where a player lands) and about its box's middle across.
constexpr std::array<Pattern, 2> kStandBlockP = {
    Of({T(fa::kStepSlab, -18, -5, fa::kPalItem), T(fa::kStepSlab, -2, -5, fa::kPalItem),
        T(fa::kBridgeLink, -18, 11, fa::kPalItem), T(fa::kBridgeLink, -2, 11, fa::kPalItem)}),
    Of({T(fa::kBridgeLeader, -18, -5, fa::kPalItem), T(fa::kBridgeLeader, -2, -5, fa::kPalItem),
        T(fa::kStepSlab, -18, 11, fa::kPalItem), T(fa::kStepSlab, -2, 11, fa::kPalItem)})};

// The swinging object: a weight on a rope, hanging straight (0) and
// swung further out (1-3); the cycle's form (4) the weight alone.
constexpr std::array<Pattern, 5> SwingP() {
  std::array<Pattern, 5> p{};
  for (int k = 0; k < 4; ++k)
    p[size_t(k)] = Of({T(fa::kBannerPole, -8 + 4 * k, -48, fa::kPalGunner), T(fa::kBannerPole, -8 + 8 * k, -32, fa::kPalGunner),
                       T(fa::kBossCoreLeft, -16 + 10 * k, -16, fa::kPalGunner),
                       T(fa::kBossCoreRight, 10 * k, -16, fa::kPalGunner)});
  p[4] = Wide(fa::kBossCoreLeft, fa::kBossCoreRight, -16, fa::kPalGunner);
  return p;
}
constexpr auto kSwingP = SwingP();

// The leaper: a soldier's figure in the gunner's colours, its poses from
// the soldiers' cells, its fragments small debris.
constexpr std::array<Pattern, 24> LeaperP() {
  std::array<Pattern, 24> p{};
  constexpr uint8_t pal = fa::kPalFlyer;
  auto fig = [](fa::Cell top, fa::Cell legs, int lean) {
    return Of({T(top, -8 - lean, -32, pal), T(legs, -8, -16, pal)});
  };
  p[0] = fig(fa::kTopStand, fa::kLegsStand, 0);
  p[1] = fig(fa::kTopHold, fa::kLegsStand, 0);
  for (int k = 0; k < 4; ++k) p[size_t(2 + k)] = fig(fa::kTopAim[k % 3], fa::kLegsHalf, 2 * k - 3);
  p[6] = fig(fa::kTopDuck, fa::kLegsKneel, 0);
  p[7] = fig(fa::kTopThrowBack, fa::kLegsKneel, 0);
  p[8] = fig(fa::kTopThrowUp, fa::kLegsKneel, 0);
  p[9] = fig(fa::kTopLeap, fa::kLegsRun1, 0);
  p[10] = fig(fa::kTopLeap, fa::kLegsRun2, 0);
  p[11] = fig(fa::kTopStand, fa::kLegsWalk1, 0);
  p[12] = fig(fa::kTopStand, fa::kLegsWalk2, 0);
  p[13] = fig(fa::kTopReel, fa::kLegsStand, 0);
  for (int k = 0; k < 3; ++k) p[size_t(14 + k)] = One(fa::kBurst[k], -24, pal);
  for (int k = 0; k < 7; ++k) p[size_t(17 + k)] = One(k & 1 ? fa::kDebrisSmall : fa::kDebrisLarge, -8 - (k & 2), pal);
  return p;
}
constexpr auto kLeaperP = LeaperP();

// The scenery: seven things that sway (two pictures each): lanterns,
// banners, flowers, orbs, coins, hearts and slabs in the gunner's colours.
constexpr std::array<Pattern, 14> SceneryP() {
  const fa::Cell cells[7] = {{0, cedar_walk::kLanternRow}, fa::kBannerTop, fa::kFlower, fa::kOrb,
                             fa::kCoin[2],                  fa::kHeart,     fa::kStepSlab};
  std::array<Pattern, 14> p{};
  for (int k = 0; k < 7; ++k) {
    p[size_t(2 * k)] = One(cells[k], -16, fa::kPalGunner);
    p[size_t(2 * k + 1)] = One(cells[k], -17, fa::kPalGunner);
  }
  return p;
}
constexpr auto kSceneryP = SceneryP();
// The creature: a slime of the walk's look in the drifter's colours.
constexpr std::array<Pattern, 8> CreatureP() {
  std::array<Pattern, 8> p{};
  const uint8_t pal = fa::kPalDrifter;
  for (int k = 0; k < 5; ++k) p[size_t(k)] = One(fa::kFall[k % 3], -16 - (k & 1), pal);
  p[5] = Of({T(fa::kFall[2], -8, -16, pal), T(fa::kShot[0], -8, -30, pal)});
  p[6] = One(Poof(0), -16, pal);
  p[7] = One(Poof(1), -16, pal);
  return p;
}
constexpr auto kCreatureP = CreatureP();

// The container: a crate of the machine's cell, shaking (1), its lid
// glinting (3), its pieces flying apart (6-9); the items: item A an orb
// (its second look a coin), item B a heart.
constexpr std::array<Pattern, 10> ContainerP() {
  std::array<Pattern, 10> p{};
  const uint8_t pal = fa::kPalThrower;
  for (int k = 0; k < 4; ++k) p[size_t(k)] = Wide(fa::kMachine, fa::kMachine, -16 - (k == 1 || k == 3), pal);
  for (int k = 0; k < 4; ++k)
    p[size_t(6 + k)] = Of({T(fa::kDebrisLarge, -16 - 4 * k, -16 - 4 * k, pal), T(fa::kDebrisSmall, 4 * k, -16 - 6 * k, pal)});
  return p;
}
constexpr auto kContainerP = ContainerP();
constexpr std::array<Pattern, 2> kItemAP = {One(fa::kOrb, -16, fa::kPalItem), One(fa::kOrb, -17, fa::kPalItem)};
constexpr std::array<Pattern, 2> kItemA2P = {One(fa::kCoin[1], -16, fa::kPalItem), One(fa::kCoin[1], -17, fa::kPalItem)};
constexpr std::array<Pattern, 2> kItemBP = {One(fa::kHeart, -16, fa::kPalItem), One(fa::kHeart, -17, fa::kPalItem)};

// The looper: a bird of the flyers' cells, rising (0), level (1),
// diving (2).
constexpr std::array<Pattern, 3> kLooperP = {One(fa::kFlyer[0], -20, fa::kPalSoldierFlash),
                                             One(fa::kFlyer[1], -16, fa::kPalSoldierFlash),
                                             One(fa::kFlyer7[0], -12, fa::kPalSoldierFlash)};

// The guards: an armoured head turned six ways (0-5) in the boss's
// colours; their shot a spinning stone (6, 7).
constexpr std::array<Pattern, 8> GuardP() {
  std::array<Pattern, 8> p{};
  const fa::Cell looks[6] = {fa::kGunnerTop[0], fa::kGunnerTop[1], fa::kGunnerFire,
                             fa::kGunnerReel,   fa::kTopAim[0],    fa::kTopAim[2]};
  for (int k = 0; k < 6; ++k) p[size_t(k)] = One(looks[k], -8, fa::kPalFlyer7);
  p[6] = One(fa::kShot[0], -8, fa::kPalFlyer7);
  p[7] = One(fa::kShot[2], -8, fa::kPalFlyer7);
  return p;
}
constexpr auto kGuardP = GuardP();

// The type-22 flyers: a hornet of the stage-7 flyers' cells in the
// soldiers' colours, wings up and down (0, 1), falling (2, 3); their nest
// a mound of debris (13).
constexpr std::array<Pattern, 14> Flyer22P() {
  std::array<Pattern, 14> p{};
  const uint8_t pal = fa::kPalSoldier;
  p[0] = One(fa::kFlyer7[0], -16, pal);
  p[1] = One(fa::kFlyer7[1], -16, pal);
  p[2] = One(fa::kFall[0], -16, pal);
  p[3] = One(fa::kFall[1], -16, pal);
  p[13] = Wide(fa::kDebrisLarge, fa::kDebrisLarge, -16, pal);
  return p;
}
constexpr auto kFlyer22P = Flyer22P();

CEDAR_FRAME_TABLE(kDesc, kDescP);
CEDAR_FRAME_TABLE(kFlyer22, kFlyer22P);
CEDAR_FRAME_TABLE(kGuard, kGuardP);
CEDAR_FRAME_TABLE(kLooper, kLooperP);
CEDAR_FRAME_TABLE(kContainer, kContainerP);
CEDAR_FRAME_TABLE(kItemA, kItemAP);
CEDAR_FRAME_TABLE(kItemA2, kItemA2P);
CEDAR_FRAME_TABLE(kItemB, kItemBP);
CEDAR_FRAME_TABLE(kScenery, kSceneryP);
CEDAR_FRAME_TABLE(kCreature, kCreatureP);
CEDAR_FRAME_TABLE(kLeaper, kLeaperP);
CEDAR_FRAME_TABLE(kSwing, kSwingP);
CEDAR_FRAME_TABLE(kStandBlock, kStandBlockP);
CEDAR_FRAME_TABLE(kDesc7, kDesc7P);
CEDAR_FRAME_TABLE(kDescHigh, kDescHighP);
CEDAR_FRAME_TABLE(kDesc7High, kDesc7HighP);
CEDAR_FRAME_TABLE(kCircler, kCirclerP);
CEDAR_FRAME_TABLE(kHazard, kHazardP);
CEDAR_FRAME_TABLE(kPod, kPodP);
CEDAR_FRAME_TABLE(kBomber, kBomberP);
CEDAR_FRAME_TABLE(kBomb, kBombP);

}  // namespace

const uint8_t* const cedar_desc_gfx[2][2] = {{kDesc.data(), kDescHigh.data()}, {kDesc7.data(), kDesc7High.data()}};
const uint8_t* const cedar_circler_gfx = kCircler.data();
const uint8_t* const cedar_hazard52_sprites = kHazard.data();
const uint8_t* const cedar_pod_sprites = kPod.data();
const uint8_t* const cedar_b96_gfx = kBomber.data();
const uint8_t* const cedar_a97_gfx = kBomb.data();
const uint8_t* const cedar_stand_block_gfx = kStandBlock.data();
const uint8_t* const cedar_swing_gfx = kSwing.data();
const uint8_t* const cedar_leaper_gfx = kLeaper.data();
const uint8_t* const cedar_scenery_gfx = kScenery.data();
const uint8_t* const cedar_creature_gfx = kCreature.data();
const uint8_t* const cedar_looper_gfx = kLooper.data();
const uint8_t* const cedar_guard_gfx = kGuard.data();
const uint8_t* const cedar_flyer22_gfx = kFlyer22.data();
const uint8_t* const cedar_container_gfx = kContainer.data();
const uint8_t* const cedar_item_gfx[3] = {kItemA.data(), kItemA2.data(), kItemB.data()};

}  // namespace cedar_foes
