// Stage 5's boss arena's scripts and frame tables (arena_data.h), ours:
// a target is a shell of two halves, shut tight or parted round a glowing
// eye, a heap of debris once wrecked; a launcher is a hatch on its base
// whose lid lifts off the hole; a riser a small round creature coming up
// out of its hole in a puff, tilting and running on the arch; the arch's
// marker a post at its end; a bridge block four links of deck, drawn in
// the palette the bridge loads.
#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"

namespace cedar_arena {

// ---- Scripts ---------------------------------------------------------------------------------

#define CEDAR_ARENA(d, p, hit) CEDAR_FRAME(d, p, 0, hit, 0, 41)
alignas(2) const uint8_t cedar_script_target_shut[] = {CEDAR_ARENA(15, 0, 0), CEDAR_ARENA(15, 1, 0), CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_script_target_open[] = {CEDAR_ARENA(15, 2, 179), CEDAR_ARENA(15, 3, 179),
                                                       CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_script_arena_burst[] = {CEDAR_ARENA(4, 3, 0), CEDAR_ARENA(4, 4, 0),
                                                       CEDAR_ARENA(4, 5, 0), CEDAR_ARENA(4, 6, 0),
                                                       CEDAR_ARENA(4, 7, 0), CEDAR_ARENA(4, 8, 0),
                                                       CEDAR_JUMP(-48)};
alignas(2) const uint8_t cedar_script_target_wreck[] = {CEDAR_ARENA(15, 4, 0), CEDAR_JUMP(-8)};

namespace {
// The open script (flash, shut, lifting, open, closing, shut, again), then
// the close (open, closing, shut), which goes on into the open's start.
alignas(2) const uint8_t kLauncher[] = {
    CEDAR_ARENA(5, 3, 179),  CEDAR_ARENA(15, 0, 179), CEDAR_ARENA(15, 1, 179), CEDAR_ARENA(60, 2, 179),
    CEDAR_ARENA(15, 1, 179), CEDAR_ARENA(10, 0, 179), CEDAR_JUMP(-48),
    CEDAR_ARENA(60, 2, 179), CEDAR_ARENA(15, 1, 179), CEDAR_ARENA(10, 0, 179), CEDAR_JUMP(-78)};

#define CEDAR_RISER(d, p) CEDAR_FRAME(d, p, 0, 186, 0, 41)
#define CEDAR_RISER_UP(d, p) CEDAR_FRAME(d, p, 0, 224, 0, 41)
alignas(2) const uint8_t kRiserUp[] = {CEDAR_RISER_UP(3, 6), CEDAR_RISER_UP(3, 7), CEDAR_RISER_UP(3, 8),
                                       CEDAR_JUMP(-24)};
// Tilted, held (the game goes on through its table jump; ours holds it).
alignas(2) const uint8_t kRiserTiltRight[] = {CEDAR_RISER(3, 15), CEDAR_JUMP(-8)};
alignas(2) const uint8_t kRiserTiltLeft[] = {CEDAR_RISER(3, 16), CEDAR_JUMP(-8)};
alignas(2) const uint8_t kRiserRunRight[] = {CEDAR_RISER(3, 15), CEDAR_RISER(3, 9), CEDAR_RISER(3, 10),
                                             CEDAR_RISER(3, 11), CEDAR_JUMP(-24)};
alignas(2) const uint8_t kRiserRunLeft[] = {CEDAR_RISER(3, 16), CEDAR_RISER(3, 12), CEDAR_RISER(3, 13),
                                            CEDAR_RISER(3, 14), CEDAR_JUMP(-24)};
}  // namespace
const uint8_t* const cedar_script_launcher_open = kLauncher;
const uint8_t* const cedar_script_launcher_close = kLauncher + 54;

// 69 ticks, its last frame then held.
alignas(2) const uint8_t cedar_script_riser_emerge[] = {
    CEDAR_RISER(30, 0), CEDAR_RISER(3, 1), CEDAR_RISER(3, 2), CEDAR_RISER(3, 1), CEDAR_RISER(3, 2),
    CEDAR_RISER(3, 3),  CEDAR_RISER(3, 4), CEDAR_RISER(3, 3), CEDAR_RISER(3, 4), CEDAR_RISER(15, 5),
    CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_riser_burst[] = {CEDAR_RISER(4, 3), CEDAR_RISER(4, 4),  CEDAR_RISER(4, 5),
                                                       CEDAR_RISER(4, 6), CEDAR_RISER(4, 7),  CEDAR_RISER(12, 8),
                                                       CEDAR_JUMP(-48)};
#undef CEDAR_RISER_UP
#undef CEDAR_RISER

const uint8_t* const cedar_riser_anims[32] = {
    kRiserUp,        kRiserUp,        kRiserTiltRight, kRiserTiltRight, kRiserTiltRight, kRiserTiltRight,
    kRiserTiltRight, kRiserTiltRight, kRiserRunRight,  cedar_script_riser_emerge, cedar_script_riser_emerge,
    cedar_script_riser_emerge, cedar_script_riser_emerge, cedar_script_riser_emerge, cedar_script_riser_emerge,
    cedar_script_riser_emerge, cedar_script_riser_emerge, cedar_script_riser_emerge, cedar_script_riser_emerge,
    cedar_script_riser_emerge, cedar_script_riser_emerge, cedar_script_riser_emerge, cedar_script_riser_emerge,
    cedar_script_riser_emerge, kRiserRunLeft,  kRiserTiltLeft,  kRiserTiltLeft,  kRiserTiltLeft,
    kRiserTiltLeft,  kRiserTiltLeft,  kRiserTiltLeft,  kRiserUp};

alignas(2) const uint8_t cedar_script_arch[] = {CEDAR_ARENA(100, 0, 0), CEDAR_JUMP(-8)};
alignas(2) const uint8_t cedar_script_bridge_block[] = {CEDAR_ARENA(100, 0, 0), CEDAR_JUMP(-8)};
#undef CEDAR_ARENA

// ---- Frame tables ------------------------------------------------------------------------------

namespace {

namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::OneCell;
using cedar_frames::Pattern;
using cedar_frames::PoofCell;
using cedar_frames::TwoCells;

constexpr uint8_t kShell = fa::kPalGunner, kEye = fa::kPalItem, kHatch = fa::kPalThrower, kRiser = fa::kPalDrifter;

// The burst's patterns 3-8: three flashes, then the puff's three.
template <size_t N>
constexpr void Bursts(std::array<Pattern, N>& p, uint8_t palette) {
  for (int k = 0; k < 6; ++k) p[size_t(3 + k)] = OneCell(k < 3 ? fa::kBurst[k] : PoofCell(k - 3), -8, palette);
}

// 0, 1 shut (the halves together, breathing), 2, 3 open (parted about the
// eye, which flickers), 4 the wreck.
constexpr std::array<Pattern, 5> TargetP() {
  std::array<Pattern, 5> p{};
  p[0] = TwoCells(fa::kBossCoreLeft, fa::kBossCoreRight, -8, kShell);
  p[1] = TwoCells(fa::kBossCoreLeft, fa::kBossCoreRight, -9, kShell);
  for (int k = 0; k < 2; ++k) {
    p[size_t(2 + k)] = Of({CellAt(fa::kBossCoreLeft, -26, -8, kShell), CellAt(fa::kBossCoreRight, 10, -8, kShell),
                           CellAt(k == 0 ? fa::kBossShot : fa::kBossMuzzle, -8, -8, kEye)});
  }
  p[4] = Of({CellAt(fa::kDebrisLarge, -12, -4, kShell), CellAt(fa::kDebrisSmall, 0, -2, kShell)});
  return p;
}
constexpr std::array<Pattern, 9> BurstP() {
  std::array<Pattern, 9> p{};
  Bursts(p, kEye);
  return p;
}
// The hatch's base with its lid shut, lifting, off, and off with a flash
// in the hole.
constexpr std::array<Pattern, 4> LauncherP() {
  std::array<Pattern, 4> p{};
  const int lid[3] = {-12, -18, -26};
  for (int k = 0; k < 3; ++k) {
    p[size_t(k)] = Of({CellAt(fa::kMachine, -8, -4, kHatch), CellAt(fa::kStepSlab, -8, lid[k], kHatch)});
  }
  p[3] = Of({CellAt(fa::kMachine, -8, -4, kHatch), CellAt(fa::kBossMuzzle, -8, -12, kEye),
             CellAt(fa::kStepSlab, -8, -26, kHatch)});
  return p;
}
// 0-2 the hole stirring, 3-5 coming up, 6-8 rising, 9-11 running right,
// 12-14 left, 15 and 16 tilted right and left.
constexpr std::array<Pattern, 17> RiserP() {
  std::array<Pattern, 17> p{};
  for (int k = 0; k < 3; ++k) p[size_t(k)] = OneCell(PoofCell(k), -4, kRiser);
  p[3] = Of({CellAt(fa::kDrifter[0], -8, 0, kRiser), CellAt(PoofCell(2), -8, 4, kRiser)});
  p[4] = Of({CellAt(fa::kDrifter[1], -8, -4, kRiser), CellAt(PoofCell(2), -8, 4, kRiser)});
  p[5] = OneCell(fa::kDrifter[2], -8, kRiser);
  for (int k = 0; k < 3; ++k) p[size_t(6 + k)] = OneCell(fa::kDrifter[k], -8, kRiser);
  for (int k = 0; k < 3; ++k) {
    p[size_t(9 + k)] = Of({{-8, -12, cedar_walk::SpriteCode(fa::kDrifter[k].col, fa::kDrifter[k].row),
                            uint16_t(cedar_frames::Attr(kRiser) | cedar_frames::kTurned)}});
    p[size_t(12 + k)] = OneCell(fa::kDrifter[k], -12, kRiser);
  }
  p[15] = Of({{-8, -10, cedar_walk::SpriteCode(fa::kDrifter[1].col, fa::kDrifter[1].row),
               uint16_t(cedar_frames::Attr(kRiser) | cedar_frames::kTurned)}});
  p[16] = OneCell(fa::kDrifter[1], -10, kRiser);
  return p;
}
constexpr std::array<Pattern, 9> RiserBurstP() {
  std::array<Pattern, 9> p{};
  Bursts(p, kRiser);
  return p;
}
constexpr std::array<Pattern, 1> ArchP() {
  return {Of({CellAt(fa::kBridgeLeader, -8, -16, kHatch), CellAt(fa::kBannerPole, -8, 0, kHatch)})};
}
// Four links of deck from the block's x, their top where the hero stands
// on the flat floor (88: its height 64 and his 24 over it; the block at
// 50), as the arch's deck is drawn where he stands on the arch.
constexpr int kDeckTop = -38;
constexpr std::array<Pattern, 1> BlockP() {
  return {Of({CellAt(fa::kBridgeLink, 0, kDeckTop, kBridgePalette), CellAt(fa::kBridgeLink, 16, kDeckTop, kBridgePalette),
              CellAt(fa::kBridgeLink, 32, kDeckTop, kBridgePalette),
              CellAt(fa::kBridgeLink, 48, kDeckTop, kBridgePalette)})};
}

constexpr auto kTargetP = TargetP();
constexpr auto kBurstP = BurstP();
constexpr auto kLauncherP = LauncherP();
constexpr auto kRiserP = RiserP();
constexpr auto kRiserBurstP = RiserBurstP();
constexpr auto kArchP = ArchP();
constexpr auto kBlockP = BlockP();
CEDAR_FRAME_TABLE(kTarget, kTargetP);
CEDAR_FRAME_TABLE(kBurst, kBurstP);
CEDAR_FRAME_TABLE(kLauncherT, kLauncherP);
CEDAR_FRAME_TABLE(kRiserT, kRiserP);
CEDAR_FRAME_TABLE(kRiserBurst, kRiserBurstP);
CEDAR_FRAME_TABLE(kArch, kArchP);
CEDAR_FRAME_TABLE(kBlock, kBlockP);

}  // namespace

const uint8_t* const cedar_frames_target = kTarget.data();
const uint8_t* const cedar_frames_arena_burst = kBurst.data();
const uint8_t* const cedar_frames_launcher = kLauncherT.data();
const uint8_t* const cedar_frames_riser = kRiserT.data();
const uint8_t* const cedar_frames_riser_burst = kRiserBurst.data();
const uint8_t* const cedar_frames_arch = kArch.data();
const uint8_t* const cedar_frames_bridge_block = kBlock.data();

}  // namespace cedar_arena
