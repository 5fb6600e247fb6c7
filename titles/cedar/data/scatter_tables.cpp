// The scatter's tables (scatter_data.h): the game's numbers; the pieces'
// pictures ours, the boss's parts in its colours.
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"
#include "titles/cedar/data/scatter_data.h"

namespace cedar_scatter {

const uint8_t cedar_t106_facing[kPieces] = {96, 96, 96, 160, 160, 160};
// Pieces 0-2 and 3-5 start as mirror images about x = 384: 352 pairs with 416, and 368 with 400.
const int16_t cedar_t106_start_pos[kPieces][2] = {{352, 144}, {352, 160}, {368, 176},
                                                  {416, 144}, {416, 160}, {400, 176}};

// Each look one frame of 4 (size class 15) and the end, 10 bytes apart.
#define CEDAR_LOOK(p) CEDAR_FRAME(4, p, 0, 0, 0, 15), CEDAR_END, 0
// The offsets are low byte first and count from the table's start, so 14 skips the seven two-byte
// offsets. Looks 3-5 reuse the scripts of looks 0-2; only look 6, at 44, shows the core.
alignas(2) const uint8_t cedar_t106_looks[] = {14, 0, 24, 0, 34, 0, 14, 0, 24, 0, 34, 0, 44, 0,
                                               CEDAR_LOOK(0), CEDAR_LOOK(1), CEDAR_LOOK(2), CEDAR_LOOK(3)};
#undef CEDAR_LOOK

// Piece 0 reaches its 255 entry after 4 + 5 + 6 + 7 + 8 = 30 frames, piece 2 after 13.
const uint8_t cedar_t106_step_time[kPieces * kPathSteps] = {
    4, 5, 6, 7, 8, 255, 0, 0, 4, 5, 6, 7, 255, 255, 0, 0, 4, 4, 5, 255, 255, 255, 0, 0,
    4, 5, 6, 7, 8, 255, 0, 0, 4, 5, 6, 7, 255, 255, 0, 0, 4, 4, 5, 255, 255, 255, 0, 0};
// Pieces 3 and 4 mirror 0 and 1 (d against 32 - d), but piece 5 ends on 3 where piece 2 ends on
// 30, so neither half can be derived from the other.
const uint8_t cedar_t106_step_dir[kPieces * kPathSteps] = {
    30, 29, 28, 27, 26, 25, 0, 0, 31, 30, 29, 28, 27, 27, 0, 0, 0, 31, 30, 30, 30, 30, 0, 0,
    2,  3,  4,  5,  6,  7,  0, 0, 1,  2,  3,  4,  5,  5,  0, 0, 0, 1,  3,  3,  3,  3,  0, 0};

namespace {
namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::OneCell;
using cedar_frames::Pattern;
// The order is fixed by the pattern numbers in the look scripts.
constexpr std::array<Pattern, 4> kPiecesP = {
    OneCell(fa::kBossHand, -8, fa::kPalItem), OneCell(fa::kBossArm, -8, fa::kPalItem),
    OneCell(fa::kBossTurret, -8, fa::kPalItem),
    Of({CellAt(fa::kBossCoreLeft, -16, -8, fa::kPalItem), CellAt(fa::kBossCoreRight, 0, -8, fa::kPalItem)})};
CEDAR_FRAME_TABLE(kPiecesT, kPiecesP);
}  // namespace

const uint8_t* const cedar_frames_t106 = kPiecesT.data();

}  // namespace cedar_scatter
