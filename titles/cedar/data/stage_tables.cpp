// The step stage's machinery tables (stage_data.h): the game's numbers,
// and the scripts and frame tables of ours for the steps, the bridge's
// links and the catcher's reach.
#include <cmath>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/family_art.h"
#include "titles/cedar/data/frame_table.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/data/walk_data.h"

namespace cedar_stage {

// The first five rows stand in the order of kStepMembers_ (56, 58, 60, 54, 47); type 43, the
// bridge, has a row here only. That last row gives 0 where the others name a kWrRide place, and
// has 80 and 81 the other way round. carrier_of picks rows by fixed index, so a row moved here
// must be moved there too.
const CarrierKind kCarriers[kCarrierKinds] = {
    {56, kWrRide56, {8, 8}, 28, 22, LeadRule::kEndPastRight, {8, 8}, 0x01, 0x02, 8, 81, 80, 2, {0, 16}},
    {58, kWrRide58, {16, 16}, 28, 15, LeadRule::kEndPastLeft, {16, 16}, 0x01, 0x02, 10, 81, 80, 8, {8, 24}},
    {60, kWrRide60, {16, 16}, 28, 9, LeadRule::kBlock, {16, 16}, 0xC3, 0x0C, 12, 81, 80, 2, {8, 24}},
    {54, kWrRide54, {16, 16}, 28, 20, LeadRule::kBlockTimed, {16, 16}, 0xF9, 0x02, 6, 81, 80, 6, {8, 24}},
    {47, kWrRide47, {16, 16}, 28, 15, LeadRule::kEndPastLeft, {16, 16}, 0xF9, 0x02, 10, 81, 80, 8, {8, 24}},
    {43, 0, {0, 0}, 0, 0, LeadRule::kEndPastRight, {16, 16}, 0xF9, 0x02, 4, 80, 81, 2, {0, 16}},
};

// An emitter and its step share one row: 46 and 47 both give row 4, which is listed under 47.
// Types 54 and 43 stand alone, and an unlisted type gives null, which the caller has to expect.
const CarrierKind* carrier_of(uint8_t type) {
  switch (type) {
    case 55: case 56: return &kCarriers[0];
    case 57: case 58: return &kCarriers[1];
    case 59: case 60: return &kCarriers[2];
    case 54: return &kCarriers[3];
    case 46: case 47: return &kCarriers[4];
    case 43: return &kCarriers[5];
    default: return nullptr;
  }
}

namespace {

// The time tables fall by a fixed spacing, here 8, and end at 1 where the next value would be 0.
// Only kTimes60 reaches 1 by its full spacing: 151 - 6 x 25 = 1.
constexpr uint16_t kTimes56[9] = {64, 56, 48, 40, 32, 24, 16, 8, 1};
constexpr uint16_t kOut58[11] = {200, 180, 160, 140, 120, 100, 80, 60, 40, 20, 1};
// Shorter than kOut58 because this row's second speed is higher: 200 x 409 = 81800 out against 160
// x 512 = 81920 back, nearly the same way in x.
constexpr uint16_t kBack58[11] = {160, 144, 128, 112, 96, 80, 64, 48, 32, 16, 1};
constexpr uint16_t kTimes60[7] = {151, 126, 101, 76, 51, 26, 1};
constexpr uint16_t kTimes54[10] = {288, 256, 224, 192, 160, 128, 96, 64, 32, 1};
constexpr uint16_t kOut47[10] = {180, 160, 140, 120, 100, 80, 60, 40, 20, 1};
constexpr uint16_t kBack47[10] = {180, 160, 140, 120, 100, 80, 60, 40, 20, 1};

}  // namespace

// In each row the number after the second flag is the length of its time tables and the next one
// the spacing of the first: 11 and 20 for type 58, whose kOut58 has eleven entries 20 apart.
// Change a table and these numbers together.
const StepMember kStepMembers_[kStepMembers] = {
    {55, 56, false, {2680, 1704}, {0, 0}, false, 9, 8, StartRule::kAtOnce, 0, false,
     {{120, false, 1}, {30, false, 0}}, CycleEnd::kNext, 1, false, kWrStop55, kWrCycle55,
     {512, -256}, {-512, 256}, kTimes56, kTimes56, 30, 73, false, 96, false, CarrierOrder::kRideFirst,
     kWrPhaseTimer56, kWrPhase56, 83},
    {57, 58, false, {3736, 1720}, {0, 0}, false, 11, 20, StartRule::kPlayerLeftOf, 3392, false,
     {{200, false, 1}, {30, false, 0}}, CycleEnd::kNext, 0, true, kWrStop57, kWrCycle57,
     {-409, -94}, {512, 112}, kOut58, kBack58, 30, 73, false, 96, false, CarrierOrder::kRideFirst,
     kWrPhaseTimer58, kWrPhase58, 82},
    {59, 60, false, {3640, 1608}, {3616, 1608}, true, 7, 25, StartRule::kAtOnce, 0, false,
     {{170, false, -1}, {30, false, -1}}, CycleEnd::kRetire, 0, true, 0, 0,
     {307, 33}, {-307, -33}, kTimes60, kTimes60, 30, 73, false, 144, true, CarrierOrder::kRideLast,
     kWrPhaseTimer60, kWrPhase60, 82},
    {54, 54, true, {0, 0}, {0, 0}, false, 10, 32, StartRule::kPlayerFrom, 2208, false,
     {{408, true, 1}, {120, false, -1}}, CycleEnd::kRetire, 0, false, kWrStop54, kWrCycle54,
     {254, 25}, {-254, -25}, kTimes54, kTimes54, 120, 82, true, 0, true, CarrierOrder::kRideLast, 0, 0, 0},
    {46, 47, false, {3116, 1722}, {0, 0}, false, 10, 20, StartRule::kAtOnce, 0, true,
     {{300, true, -1}, {0, false, -1}}, CycleEnd::kNext, 200, true, kWrStop46, kWrCycle46,
     {-409, -94}, {409, 94}, kOut47, kBack47, 0, 84, true, 96, false, CarrierOrder::kRideFirst,
     kWrPhaseTimer47, kWrPhase47, 82},
};

// Finds the row by either of its types; no type occurs in two rows, so the first match is the only
// one. Type 43 has a carrier but no row here and gives null. The loop takes m by reference, so
// that the address returned is that of the table's row and not of a local copy.
const StepMember* step_member_of(uint8_t type) {
  for (const StepMember& m : kStepMembers_) {
    if (m.emitter_type == type || m.step_type == type) return &m;
  }
  return nullptr;
}

namespace {

// Entry i of a table of 64 directions on a circle of radius 256: 0 down
// the y axis, 16 along x; the truncation keeps the given entries.
constexpr Speed Dir(int i) {
  // A quarter wave in steps of 90/16 degrees. It has 17 entries, not 16, because the cosine is
  // read backwards from kSin[16 - r], which is entry 16 for r = 0.
  constexpr double kSin[17] = {0.0,       0.0980171, 0.1950903, 0.2902847, 0.3826834, 0.4713967,
                               0.5555702, 0.6343933, 0.7071068, 0.7730105, 0.8314696, 0.8819213,
                               0.9238795, 0.9569403, 0.9807853, 0.9951847, 1.0};
  const int q = i / 16, r = i % 16;
  const double s = kSin[r], c = kSin[16 - r];
  double x = 0, y = 0;
  // Each quarter turns the one before it by (x, y) to (y, -x). For i = 20, q is 1 and r is 4, so x
  // = 0.9239 and y = -0.3827, giving {236, -97}.
  switch (q) {
    case 0: x = s, y = c; break;
    case 1: x = c, y = -s; break;
    case 2: x = -s, y = -c; break;
    default: x = -c, y = s; break;
  }
  // The cast cuts towards zero: 256 x 0.3826834 = 97.97 becomes 97, and its opposite -97, so that
  // entries 32 apart cancel exactly. Rounding would change the entries.
  return {int16_t(256 * x), int16_t(256 * y)};
}
// Expands the indices into one Dir call per entry, in order, at compile time. A sequence shorter
// than 64 would leave zero speeds at the end; a longer one does not compile.
template <size_t... I>
constexpr std::array<Speed, 64> Dirs(std::index_sequence<I...>) {
  return {Dir(int(I))...};
}
constexpr auto kDirs = Dirs(std::make_index_sequence<64>{});

}  // namespace

// A plain array cannot be initialised from a std::array, so the entries are spelled out, eight for
// each use: D8(8) gives entries 8 to 15.
#define D8(i) kDirs[i], kDirs[i + 1], kDirs[i + 2], kDirs[i + 3], kDirs[i + 4], kDirs[i + 5], kDirs[i + 6], kDirs[i + 7]
const Speed cedar_step54_dirs_out[64] = {D8(0), D8(8), D8(16), D8(24), D8(32), D8(40), D8(48), D8(56)};
// The same 64 entries as the way out, in a table of its own.
const Speed cedar_step54_dirs_back[64] = {D8(0), D8(8), D8(16), D8(24), D8(32), D8(40), D8(48), D8(56)};
#undef D8

// ---- The suction catcher -------------------------------------------------------------------

const CatcherStretch kCatcherStretches[2] = {
    {1530, 2185, 2031, 240, 305, 128, -224},
    {2203, 2682, 2575, 289, 321, 224, -224},
};
const Point cedar_catcher39_reach[2] = {{192, 112}, {96, 96}};
// All four are about 260 long, so that they differ in direction and hardly in pace.
const Speed cedar_catcher39_reach_speed[4] = {{86, -244}, {117, 231}, {109, -236}, {113, 236}};
// Entry k points the way of Dir(4k), at three times the length. The numbers are not exactly three
// times Dir's: entry 1 is {293, 708}, where Dir(4) gives {97, 236}, so they cannot be generated
// from it.
const Speed cedar_catcher39_pull[16] = {
    {0, 768},    {293, 708},   {542, 542},   {708, 293},  {768, 0},   {708, -293}, {542, -542}, {293, -708},
    {0, -768},   {-293, -708}, {-542, -542}, {-708, -293}, {-768, 0}, {-708, 293}, {-542, 542}, {-293, 708},
};
// In both rows the second value is negative and the third positive; the larger one, 512, has the
// sign of the row's first value.
const int16_t cedar_catcher39_jump_x[2][3] = {{256, -288, 512}, {-256, -512, 288}};

// ---- Scripts and frame tables of ours --------------------------------------------------------

namespace {

namespace fa = cedar_family_art;
namespace w = cedar_walk;
using cedar_frames::Attr;
using cedar_frames::Of;
using cedar_frames::Pattern;

// The offsets are cut to signed bytes, so they must lie within -128 to 127.
constexpr cedar_frames::Tile At(int col, int row, int dx, int dy, int palette) {
  return {int8_t(dx), int8_t(dy), w::SpriteCode(col, row), Attr(palette)};
}

// A step: a stone slab two cells wide, its top at the object's y, a pixel
// lower in phase 1; 4 and 5 a type-45 machine, at rest and working.
constexpr std::array<Pattern, 6> StepPatterns() {
  const fa::Cell c = fa::kStepSlab, m = fa::kMachine;
  const auto slab = [c](int dy) {
    return Of({At(c.col, c.row, -16, dy, fa::kPalItem), At(c.col, c.row, 0, dy, fa::kPalItem)});
  };
  // The leader's pair (0, 1) and the followers' (2, 3) look alike but keep indices of their own,
  // which the scripts below name.
  return {slab(0), slab(1), slab(0), slab(1), Of({At(m.col, m.row, -8, -16, fa::kPalItem)}),
          Of({At(m.col, m.row, -8, -17, fa::kPalItem)})};
}
constexpr auto kStepFramesP = StepPatterns();
CEDAR_FRAME_TABLE(kStepFrames, kStepFramesP);
// The bridge: 0 the head (nothing), 1 the leader, 2 and 3 the two links;
// 4 the step stage's small pool-F objects, 5 its second rider.
constexpr std::array<Pattern, 6> kBridgeFramesP = {
    Of({}), Of({At(fa::kBridgeLeader.col, fa::kBridgeLeader.row, -8, -8, fa::kPalItem)}),
    Of({At(fa::kBridgeLink.col, fa::kBridgeLink.row, -8, -8, fa::kPalItem)}),
    Of({At(fa::kBridgeLink.col, fa::kBridgeLink.row, -8, -9, fa::kPalItem)}),
    Of({At(fa::kCoin[0].col, fa::kCoin[0].row, -8, -16, fa::kPalItem)}),
    Of({At(fa::kOrb.col, fa::kOrb.row, -8, -16, fa::kPalItem)})};
CEDAR_FRAME_TABLE(kBridgeFrames, kBridgeFramesP);

// One picture held for good: a frame takes 8 bytes, so the jump of -8 lands on the frame just
// before it.
#define STEP_SCRIPT(name, p) const uint8_t name[] = {CEDAR_FRAME(8, p, 0, 0, 0, 15), CEDAR_JUMP(-8)}
STEP_SCRIPT(kLead0, 0);
STEP_SCRIPT(kLead1, 1);
STEP_SCRIPT(kFollow0, 2);
STEP_SCRIPT(kFollow1, 3);
// The two even scripts swap the followers' pictures, so that these slabs are down while the others
// are up.
STEP_SCRIPT(kFollowEven0, 3);
STEP_SCRIPT(kFollowEven1, 2);
#undef STEP_SCRIPT

}  // namespace

// Only the first row uses the even scripts, so its neighbouring followers move against each other.
// The fourth repeats one script for both phases: its slabs never shift. A missing row would
// compile and be left zeroed.
const StepLooks kStepLooks[kStepMembers] = {
    {{kLead0, kLead1}, {kFollow0, kFollow1}, {kFollowEven0, kFollowEven1}, kStepFrames.data()},
    {{kLead0, kLead1}, {kFollow0, kFollow1}, {kFollow0, kFollow1}, kStepFrames.data()},
    {{kLead0, kLead1}, {kFollow0, kFollow1}, {kFollow0, kFollow1}, kStepFrames.data()},
    {{kLead1, kLead1}, {kFollow0, kFollow0}, {kFollow0, kFollow0}, kStepFrames.data()},
    {{kLead0, kLead1}, {kFollow0, kFollow1}, {kFollow0, kFollow1}, kStepFrames.data()},
};
const uint8_t* const cedar_bridge43_frames = kBridgeFrames.data();
// Neither link moves by its script; b's picture merely sits a pixel higher than a's.
const uint8_t cedar_bridge43_link_a[] = {CEDAR_FRAME(16, 2, 0, 0, 0, 21), CEDAR_JUMP(-8)};
const uint8_t cedar_bridge43_link_b[] = {CEDAR_FRAME(16, 3, 0, 0, 0, 21), CEDAR_JUMP(-8)};
const uint8_t cedar_bridge43_leader[] = {CEDAR_FRAME(16, 1, 0, 0, 0, 21), CEDAR_JUMP(-8)};
// The reach: the catcher's three poses held; its end a still pose.
const uint8_t cedar_catcher39_reach_script[] = {CEDAR_FRAME(4, 1, 0, 0, 11, 15), CEDAR_FRAME(4, 2, 0, 0, 11, 15),
                                                CEDAR_JUMP(-8)};
// The jump goes back one frame, not two, so the first frame plays once and the second repeats.
const uint8_t cedar_catcher39_reach_end[] = {CEDAR_FRAME(12, 0, 0, 0, 11, 15), CEDAR_FRAME(200, 0, 0, 0, 11, 15),
                                             CEDAR_JUMP(-8)};

}  // namespace cedar_stage
