// The guardians' scripts and frame tables (guardian_data.h), ours, drawn
// from the sprite bank's cells (family_art.h) so each member reads apart:
// the base a slab on striding legs, the mount a machine block, the turret
// a dome whose cannon swings from low left (pattern 6) to high left (21),
// the core the boss's two core halves with a lamp by its pose, the pieces
// the boss's shot, the attached parts a claw on the mount and the feet
// under the base. The stage-7 versions are in the flyers' stage-7
// colours. Every script loops (the first stepper ends a script by
// releasing its object).
#include <array>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"
#include "titles/cedar/data/guardian_data.h"

namespace cedar_guardian {

namespace {

namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::Pattern;

struct Boxes {
  uint8_t box, hit, box2, size;
};
// The pieces' frames carry the shots' harmful hit box (136); the core's
// and the base's hit boxes are 107 and 32 (walk_tables.cpp).
constexpr Boxes kCoreBoxes{8, 107, 80, 2}, kG4CoreBoxes{8, 107, 80, 42}, kTurretBoxes{0, 0, 0, 0},
    kG4TurretBoxes{0, 0, 0, 2}, kPieceBoxes{8, 136, 0, 0}, kBaseBoxes{55, 32, 0, 2}, kPartBoxes{0, 0, 0, 2},
    kFxBoxes{0, 0, 0, 0};

// The patterns P, `ticks` each; the last held (a jump back to it) or the
// whole looped.
template <uint8_t... P>
constexpr auto Seq(uint8_t ticks, Boxes b, bool hold_last) {
  constexpr size_t n = sizeof...(P);
  std::array<uint8_t, 8 * n + 6> s{};
  const uint8_t p[n] = {P...};
  for (size_t i = 0; i < n; ++i) {
    const uint8_t e[8] = {CEDAR_FRAME(ticks, p[i], b.box, b.hit, b.box2, b.size)};
    for (size_t k = 0; k < 8; ++k) s[8 * i + k] = e[k];
  }
  const uint8_t j[6] = {CEDAR_JUMP(hold_last ? -8 : -int32_t(8 * n))};
  for (size_t k = 0; k < 6; ++k) s[8 * n + k] = j[k];
  return s;
}

// ---- Cores: 0 start, 1 wake, 2 ready, 3 + 3p pose p, 4 + 3p its flash, 5 + 3p launching; 6 + 3p
// ... up to 11; the death's table is the burst's.
#define CORE_SCRIPTS(pre, b)                                                                               \
  alignas(2) constexpr auto pre##Start = Seq<0>(8, b, true);                                             \
  alignas(2) constexpr auto pre##Ready = Seq<2>(8, b, true);                                             \
  alignas(2) constexpr auto pre##Death = Seq<0, 1, 2, 3>(4, b, false);                                   \
  alignas(2) constexpr auto pre##P0 = Seq<3>(8, b, true);                                                \
  alignas(2) constexpr auto pre##F0 = Seq<4, 3>(2, b, false);                                            \
  alignas(2) constexpr auto pre##L0 = Seq<5, 3>(4, b, false);                                            \
  alignas(2) constexpr auto pre##P1 = Seq<6>(8, b, true);                                                \
  alignas(2) constexpr auto pre##F1 = Seq<7, 6>(2, b, false);                                            \
  alignas(2) constexpr auto pre##L1 = Seq<8, 6>(4, b, false);                                            \
  alignas(2) constexpr auto pre##P2 = Seq<9>(8, b, true);                                                \
  alignas(2) constexpr auto pre##F2 = Seq<10, 9>(2, b, false);                                           \
  alignas(2) constexpr auto pre##L2 = Seq<11, 9>(4, b, false);
CORE_SCRIPTS(kGdCore, kCoreBoxes)
CORE_SCRIPTS(kG4Core, kG4CoreBoxes)
#undef CORE_SCRIPTS
alignas(2) constexpr auto kGdCoreWake = Seq<0, 1>(6, kCoreBoxes, false);

// ---- Pieces: patterns 0-2 the shot by pose, 3-5 its break --------------------------------------
#define PIECE_SCRIPTS(pre)                                                                                 \
  alignas(2) constexpr auto pre##0 = Seq<0>(8, kPieceBoxes, true);                                       \
  alignas(2) constexpr auto pre##1 = Seq<1>(8, kPieceBoxes, true);                                       \
  alignas(2) constexpr auto pre##2 = Seq<2>(8, kPieceBoxes, true);                                       \
  alignas(2) constexpr auto pre##B0 = Seq<3, 4, 5>(4, kPieceBoxes, true);                                \
  alignas(2) constexpr auto pre##B1 = Seq<4, 3, 5>(4, kPieceBoxes, true);                                \
  alignas(2) constexpr auto pre##B2 = Seq<5, 4, 3>(4, kPieceBoxes, true);
PIECE_SCRIPTS(kGdPiece)
PIECE_SCRIPTS(kG4Piece)
#undef PIECE_SCRIPTS

// ---- Turrets: 0 shut, 1-5 the opening's fire (5 the cannon raised and flashing), 6-21 the cannon
// from low left to high left; each turn runs on to the far end and is held there.
#define TURRET_SCRIPTS(pre, b)                                                                             \
  alignas(2) constexpr auto pre##Start = Seq<0>(8, b, true);                                             \
  alignas(2) constexpr auto pre##Up = Seq<6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21>(3, b, true); \
  alignas(2) constexpr auto pre##Up1 = Seq<11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21>(3, b, true);      \
  alignas(2) constexpr auto pre##Down1 = Seq<11, 10, 9, 8, 7, 6>(3, b, true);                            \
  alignas(2) constexpr auto pre##Down = Seq<21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6>(3, b, true);
TURRET_SCRIPTS(kGdTurret, kTurretBoxes)
TURRET_SCRIPTS(kG4Turret, kG4TurretBoxes)
#undef TURRET_SCRIPTS
// The first stage's opening and its turns from aim 2.
alignas(2) constexpr auto kGdTurretFire1 = Seq<1, 2, 3, 4>(4, kTurretBoxes, false);
alignas(2) constexpr auto kGdTurretFire2 = Seq<4, 5>(3, kTurretBoxes, false);
alignas(2) constexpr auto kGdTurretSettle = Seq<5, 6, 7, 8, 9, 10, 11>(6, kTurretBoxes, true);
alignas(2) constexpr auto kGdTurretUp2 = Seq<19, 20, 21>(3, kTurretBoxes, true);
alignas(2) constexpr auto kGdTurretDown2 = Seq<19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6>(3, kTurretBoxes, true);

// ---- The turret's effects: falling debris (four looks), its small trail, a still flash ---------
alignas(2) constexpr auto kDrop0 = Seq<0, 1>(4, kFxBoxes, false);
alignas(2) constexpr auto kDrop1 = Seq<1, 2>(4, kFxBoxes, false);
alignas(2) constexpr auto kDrop2 = Seq<2, 3>(4, kFxBoxes, false);
alignas(2) constexpr auto kDrop3 = Seq<3, 0>(4, kFxBoxes, false);
alignas(2) constexpr auto kSmall = Seq<0, 1>(6, kFxBoxes, false);
alignas(2) constexpr auto kStill = Seq<0, 1, 2>(6, kFxBoxes, true);

// ---- Base, mount and attached parts -------------------------------------------------------------
// Base: 0 stand, 1-2 striding toward smaller x, 3-4 toward larger x, 5 start.
alignas(2) constexpr auto kBaseStart = Seq<5>(8, kBaseBoxes, true);
alignas(2) constexpr auto kBaseStand = Seq<0>(8, kBaseBoxes, true);
alignas(2) constexpr auto kBaseWalkL = Seq<1, 2>(8, kBaseBoxes, false);
alignas(2) constexpr auto kBaseWalkR = Seq<3, 4>(8, kBaseBoxes, false);
// Mount: 0-1 normal stance, 2-3 halt stance (3 the claw swung out).
alignas(2) constexpr auto kMountStart = Seq<0>(8, kPartBoxes, true);
alignas(2) constexpr auto kMountNormal = Seq<0, 1>(10, kPartBoxes, false);
alignas(2) constexpr auto kMountHalt = Seq<2, 3>(10, kPartBoxes, false);
// Mount part: 0 stand, 1-2 walking. Base part: 0 stand, 1-2 walking, 3-4 broken.
alignas(2) constexpr auto kMPartStart = Seq<0>(8, kPartBoxes, true);
alignas(2) constexpr auto kMPartStand = Seq<0>(8, kPartBoxes, true);
alignas(2) constexpr auto kMPartWalk = Seq<1, 2>(8, kPartBoxes, false);
alignas(2) constexpr auto kBPartStart = Seq<0>(8, kPartBoxes, true);
alignas(2) constexpr auto kBPartStand = Seq<0>(8, kPartBoxes, true);
alignas(2) constexpr auto kBPartWalk = Seq<1, 2>(8, kPartBoxes, false);
alignas(2) constexpr auto kBPartDeath = Seq<3, 4>(6, kPartBoxes, false);

// ---- Pictures ---------------------------------------------------------------------------------------

constexpr uint8_t kPal7 = fa::kPalFlyer7;

constexpr Pattern Core(int k, uint8_t pal, uint8_t flash) {
  // The lamp over the core shows its pose: an orb low (0), level (1), high (2).
  const int pose = k < 3 ? -1 : (k - 3) / 3, look = k < 3 ? k : (k - 3) % 3;
  const uint8_t p = look == 1 ? flash : pal;
  if (pose < 0)
    return k == 0 ? Of({CellAt(fa::kBossCoreLeft, -16, -16, p), CellAt(fa::kBossCoreRight, 0, -16, p)})
                  : Of({CellAt(fa::kBossCoreLeft, -16, -16, p), CellAt(fa::kBossCoreRight, 0, -16, p),
                        CellAt(fa::kOrb, -8, -32, p)});
  const fa::Cell lamp = look == 2 ? fa::kBossMuzzle : fa::kOrb;
  return Of({CellAt(fa::kBossCoreLeft, -16, -16, p), CellAt(fa::kBossCoreRight, 0, -16, p),
             CellAt(lamp, -24, -8 - 12 * pose, p)});
}
constexpr std::array<Pattern, 12> CoreP(uint8_t pal) {
  std::array<Pattern, 12> t{};
  for (int k = 0; k < 12; ++k) t[size_t(k)] = Core(k, pal, fa::kPalSoldierFlash);
  return t;
}
constexpr std::array<Pattern, 6> PieceP(uint8_t pal) {
  return {Of({CellAt(fa::kBossShot, -8, -8, pal)}),        Of({CellAt(fa::kBossShot, -8, -8, pal)}),
          Of({CellAt(fa::kBossShot, -8, -8, pal)}),        Of({CellAt(fa::kBurst[0], -8, -8, pal)}),
          Of({CellAt(fa::kBurst[1], -8, -8, pal)}),        Of({CellAt(fa::kBurst[2], -8, -8, pal)})};
}
constexpr std::array<Pattern, 22> TurretP(uint8_t pal) {
  std::array<Pattern, 22> t{};
  t[0] = Of({CellAt(fa::kBossTurret, -8, -16, pal)});
  for (int k = 1; k <= 5; ++k)
    t[size_t(k)] = Of({CellAt(fa::kBossTurret, -8, -16, pal), CellAt(fa::kBossCannon, -8, -16 - 4 * k, pal),
                       CellAt(k >= 3 ? fa::kBossMuzzle : fa::kBossCannon, -8, -24 - 6 * k, pal)});
  for (int k = 6; k <= 21; ++k) {
    // The cannon's two cells on a line from the dome, low left to high left.
    const int dy = 8 - (k - 6) * 40 / 15;
    t[size_t(k)] = Of({CellAt(fa::kBossTurret, -8, -16, pal), CellAt(fa::kBossCannon, -24, -16 + dy / 2, pal),
                       CellAt(fa::kBossCannon, -40, -16 + dy, pal)});
  }
  return t;
}
constexpr std::array<Pattern, 4> DropP() {
  constexpr uint8_t p = fa::kPalItem;
  return {Of({CellAt(fa::kDebrisLarge, -8, -8, p)}), Of({CellAt(fa::kDebrisSmall, -8, -8, p)}),
          Of({CellAt(fa::kFizzle, -8, -8, p)}), Of({CellAt(fa::kBossShot, -8, -8, p)})};
}
constexpr std::array<Pattern, 2> SmallP() {
  return {Of({CellAt(fa::kDebrisSmall, -8, -8, fa::kPalItem)}), Of({CellAt(fa::kFizzle, -8, -8, fa::kPalItem)})};
}
constexpr std::array<Pattern, 3> StillP() {
  return {Of({CellAt(fa::kBurst[0], -8, -8, fa::kPalItem)}), Of({CellAt(fa::kBurst[1], -8, -8, fa::kPalItem)}),
          Of({CellAt(fa::kBurst[2], -8, -8, fa::kPalItem)})};
}
// The base stands on long legs: its place is 72 above the walk's ground
// (the game's ground there lies higher than ours), its legs reach down to
// ours; a stride shifts them.
constexpr std::array<Pattern, 6> BaseP() {
  constexpr uint8_t p = fa::kPalGunner;
  const int stride[6] = {0, -3, 3, 3, -3, 0};
  std::array<Pattern, 6> t{};
  for (size_t k = 0; k < 6; ++k) {
    Pattern& q = t[k];
    for (const cedar_frames::Tile& tile : {CellAt(fa::kStepSlab, -16, -24, p), CellAt(fa::kStepSlab, 0, -24, p),
                                           CellAt(fa::kMachine, -16, -8, p), CellAt(fa::kMachine, 0, -8, p)})
      q.tiles[q.count++] = tile;
    for (int row = 0; row < 4; ++row) {
      const int shift = row >= 2 ? stride[k] : 0;
      q.tiles[q.count++] = CellAt(fa::kBossArm, -20 + shift, 8 + 16 * row, p);
      q.tiles[q.count++] = CellAt(fa::kBossArm, 4 - shift, 8 + 16 * row, p);
    }
  }
  return t;
}
constexpr std::array<Pattern, 4> MountP() {
  constexpr uint8_t p = fa::kPalThrower;
  return {Of({CellAt(fa::kMachine, -16, -16, p), CellAt(fa::kMachine, 0, -16, p)}),
          Of({CellAt(fa::kMachine, -16, -14, p), CellAt(fa::kMachine, 0, -14, p)}),
          Of({CellAt(fa::kMachine, -16, -16, p), CellAt(fa::kMachine, 0, -16, p), CellAt(fa::kBossArm, 16, -16, p)}),
          Of({CellAt(fa::kMachine, -16, -16, p), CellAt(fa::kMachine, 0, -16, p), CellAt(fa::kBossArm, 16, -20, p)})};
}
constexpr std::array<Pattern, 3> MountPartP() {
  constexpr uint8_t p = fa::kPalSoldier;
  return {Of({CellAt(fa::kBossHand, -8, -16, p)}), Of({CellAt(fa::kBossHand, -8, -18, p)}),
          Of({CellAt(fa::kBossArm, -8, -16, p)})};
}
// The base part: the feet under the base's legs, on the walk's ground.
constexpr std::array<Pattern, 5> BasePartP() {
  constexpr uint8_t p = fa::kPalSoldier;
  constexpr int dy = 56;
  return {Of({CellAt(fa::kLegsStand, -20, dy, p), CellAt(fa::kLegsStand, 4, dy, p)}),
          Of({CellAt(fa::kLegsWalk1, -23, dy, p), CellAt(fa::kLegsWalk2, 7, dy, p)}),
          Of({CellAt(fa::kLegsWalk2, -17, dy, p), CellAt(fa::kLegsWalk1, 1, dy, p)}),
          Of({CellAt(fa::kDebrisLarge, -20, dy, p), CellAt(fa::kDebrisSmall, 4, dy, p)}),
          Of({CellAt(fa::kDebrisSmall, -20, dy, p), CellAt(fa::kDebrisLarge, 4, dy, p)})};
}

constexpr auto kGdCoreP = CoreP(fa::kPalDrifter), kGdCore7P = CoreP(kPal7), kG4CoreP = CoreP(fa::kPalItem),
               kG4Core7P = CoreP(kPal7);
constexpr auto kPieceP = PieceP(fa::kPalItem), kPiece7P = PieceP(kPal7);
constexpr auto kGdTurretP = TurretP(fa::kPalItem), kGdTurret7P = TurretP(kPal7), kG4TurretP = TurretP(fa::kPalGunner),
               kG4Turret7P = TurretP(kPal7);
constexpr auto kDropP = DropP();
constexpr auto kSmallP = SmallP();
constexpr auto kStillP = StillP();
constexpr auto kBaseP = BaseP();
constexpr auto kMountP = MountP();
constexpr auto kMountPartP = MountPartP();
constexpr auto kBasePartP = BasePartP();
CEDAR_FRAME_TABLE(kGdCoreT, kGdCoreP);
CEDAR_FRAME_TABLE(kGdCore7T, kGdCore7P);
CEDAR_FRAME_TABLE(kG4CoreT, kG4CoreP);
CEDAR_FRAME_TABLE(kG4Core7T, kG4Core7P);
CEDAR_FRAME_TABLE(kPieceT, kPieceP);
CEDAR_FRAME_TABLE(kPiece7T, kPiece7P);
CEDAR_FRAME_TABLE(kGdTurretT, kGdTurretP);
CEDAR_FRAME_TABLE(kGdTurret7T, kGdTurret7P);
CEDAR_FRAME_TABLE(kG4TurretT, kG4TurretP);
CEDAR_FRAME_TABLE(kG4Turret7T, kG4Turret7P);
CEDAR_FRAME_TABLE(kDropT, kDropP);
CEDAR_FRAME_TABLE(kSmallT, kSmallP);
CEDAR_FRAME_TABLE(kStillT, kStillP);
CEDAR_FRAME_TABLE(kBaseT, kBaseP);
CEDAR_FRAME_TABLE(kMountT, kMountP);
CEDAR_FRAME_TABLE(kMountPartT, kMountPartP);
CEDAR_FRAME_TABLE(kBasePartT, kBasePartP);

}  // namespace

const CoreScripts cedar_gd_core_scripts = {kGdCoreStart.data(), kGdCoreWake.data(), kGdCoreReady.data(),
                                           kGdCoreDeath.data(),
                                           {{kGdCoreP0.data(), kGdCoreF0.data(), kGdCoreL0.data()},
                                            {kGdCoreP1.data(), kGdCoreF1.data(), kGdCoreL1.data()},
                                            {kGdCoreP2.data(), kGdCoreF2.data(), kGdCoreL2.data()}}};
const CoreScripts cedar_g4_core_scripts = {kG4CoreStart.data(), kG4CoreStart.data(), kG4CoreReady.data(),
                                           kG4CoreDeath.data(),
                                           {{kG4CoreP0.data(), kG4CoreF0.data(), kG4CoreL0.data()},
                                            {kG4CoreP1.data(), kG4CoreF1.data(), kG4CoreL1.data()},
                                            {kG4CoreP2.data(), kG4CoreF2.data(), kG4CoreL2.data()}}};

// Every row of a form shows the pose's shot.
constexpr PieceScripts Pieces(const uint8_t* p0, const uint8_t* p1, const uint8_t* p2, const uint8_t* b0,
                              const uint8_t* b1, const uint8_t* b2) {
  PieceScripts t{};
  for (int row = 0; row < 5; ++row) {
    t.row[row * 4] = p0;
    t.row[row * 4 + 1] = p1;
    t.row[row * 4 + 2] = t.row[row * 4 + 3] = p2;
  }
  t.brk[0] = b0;
  t.brk[1] = b1;
  t.brk[2] = b2;
  return t;
}
const PieceScripts cedar_gd_piece_scripts =
    Pieces(kGdPiece0.data(), kGdPiece1.data(), kGdPiece2.data(), kGdPieceB0.data(), kGdPieceB1.data(), kGdPieceB2.data());
const PieceScripts cedar_g4_piece_scripts =
    Pieces(kG4Piece0.data(), kG4Piece1.data(), kG4Piece2.data(), kG4PieceB0.data(), kG4PieceB1.data(), kG4PieceB2.data());

const TurretScripts cedar_gd_turret_scripts = {
    kGdTurretStart.data(), kGdTurretFire1.data(), kGdTurretFire2.data(), kGdTurretSettle.data(),
    kGdTurretUp.data(),    kGdTurretUp1.data(),   kGdTurretDown1.data(), kGdTurretUp2.data(),
    kGdTurretDown2.data(), kGdTurretDown.data()};
// The stage-group-4 turret has no opening and one turn for aims 2 and 3.
const TurretScripts cedar_g4_turret_scripts = {
    kG4TurretStart.data(), kG4TurretStart.data(), kG4TurretStart.data(), kG4TurretStart.data(),
    kG4TurretUp.data(),    kG4TurretUp1.data(),   kG4TurretDown1.data(), kG4TurretDown.data(),
    kG4TurretDown.data(),  kG4TurretDown.data()};
const uint8_t* const cedar_gd_fx_drop_scripts[4] = {kDrop0.data(), kDrop1.data(), kDrop2.data(), kDrop3.data()};
const uint8_t* const cedar_gd_fx_small_script = kSmall.data();
const uint8_t* const cedar_gd_fx_still_script = kStill.data();

const uint8_t* const cedar_gd_base_scripts[4] = {kBaseStart.data(), kBaseStand.data(), kBaseWalkL.data(),
                                                 kBaseWalkR.data()};
const uint8_t* const cedar_gd_mount_scripts[3] = {kMountStart.data(), kMountNormal.data(), kMountHalt.data()};
const uint8_t* const cedar_gd_mount_part_scripts[3] = {kMPartStart.data(), kMPartStand.data(), kMPartWalk.data()};
const uint8_t* const cedar_gd_base_part_scripts[4] = {kBPartStart.data(), kBPartStand.data(), kBPartWalk.data(),
                                                      kBPartDeath.data()};

const uint8_t* const cedar_frames_gd_core[2] = {kGdCoreT.data(), kGdCore7T.data()};
const uint8_t* const cedar_frames_g4_core[2] = {kG4CoreT.data(), kG4Core7T.data()};
const uint8_t* const cedar_frames_gd_piece[2] = {kPieceT.data(), kPiece7T.data()};
const uint8_t* const cedar_frames_g4_piece[2] = {kPieceT.data(), kPiece7T.data()};
const uint8_t* const cedar_frames_gd_turret[2] = {kGdTurretT.data(), kGdTurret7T.data()};
const uint8_t* const cedar_frames_g4_turret[2] = {kG4TurretT.data(), kG4Turret7T.data()};
const uint8_t* const cedar_frames_gd_fx_drop = kDropT.data();
const uint8_t* const cedar_frames_gd_fx_small = kSmallT.data();
const uint8_t* const cedar_frames_gd_fx_still = kStillT.data();
const uint8_t* const cedar_frames_gd_base = kBaseT.data();
const uint8_t* const cedar_frames_gd_mount = kMountT.data();
const uint8_t* const cedar_frames_gd_mount_part = kMountPartT.data();
const uint8_t* const cedar_frames_gd_base_part = kBasePartT.data();

}  // namespace cedar_guardian
