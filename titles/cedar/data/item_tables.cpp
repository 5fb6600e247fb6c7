// The items' tables (data/item_data.h).
#include "titles/cedar/data/item_data.h"

#include <array>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"

namespace cedar_items {

namespace {
// Holds the constant data that item and flyer code reads: offsets per carrier type, lists of item
// kinds, animation scripts, flyer targets and one frame table. The offsets start as sparse rows
// that a constexpr constructor spreads into a dense table, which is then copied out row by row.
// Scripts are byte arrays of timed frames closed by a backward jump, and the exported pointer
// tables choose among them. Several slots share one script, so editing a script changes each slot
// that points to it.
constexpr int8_t kOffsets[][3] = {{0, 6, 10}, {3, 5, 10}, {7, 0, 32}, {19, 0, -10}, {22, 0, -10}, {36, 0, 24},
                                  {38, -12, -16}};
// Turns the {type, first, second} rows into a table indexed by type: {38, -12, -16} becomes v[38]
// = {-12, -16}.
struct Offsets {
  // The zero fill gives types without a row the offset {0, 0}.
  int8_t v[kCarrierTypes][2] = {};
  constexpr Offsets() {
    for (const auto& o : kOffsets) {
      // A type listed twice would keep its later row. As the table is built at compile time, a
      // type outside 0 to kCarrierTypes - 1 fails the build.
      v[o[0]][0] = o[1];
      v[o[0]][1] = o[2];
    }
  }
};
constexpr Offsets kOffsetTable;

// Each frame takes 8 bytes, so a closing jump must go back 8 times the number of frames it
// repeats.
#define ITEM_FRAME(d, p) CEDAR_FRAME(d, p, kItemBoxKind, 0, 0, kItemSizeClass)
// A looping one-picture script.
#define ITEM_LOOP(p) ITEM_FRAME(8, p), CEDAR_JUMP(-8)
alignas(2) const uint8_t kMode0[] = {ITEM_LOOP(0)};
alignas(2) const uint8_t kMode1[] = {ITEM_LOOP(1)};
alignas(2) const uint8_t kMode2[] = {ITEM_LOOP(2)};
alignas(2) const uint8_t kMode3[] = {ITEM_LOOP(3)};
alignas(2) const uint8_t kMode4[] = {ITEM_LOOP(4)};
alignas(2) const uint8_t kMode5[] = {ITEM_LOOP(5)};
alignas(2) const uint8_t kMode6[] = {ITEM_LOOP(6)};
alignas(2) const uint8_t k200[] = {ITEM_LOOP(7)};
alignas(2) const uint8_t k500[] = {ITEM_LOOP(8)};
alignas(2) const uint8_t k10000[] = {ITEM_LOOP(9)};
// Picture 10 stays for 10 and picture 16 for 4, a cycle of 14; the jump of -16 covers both frames.
alignas(2) const uint8_t kCounter[] = {ITEM_FRAME(10, 10), ITEM_FRAME(4, 16), CEDAR_JUMP(-16)};
// The taken puff, over and over for the 120 frames.
alignas(2) const uint8_t kTaken[] = {ITEM_FRAME(4, 13), ITEM_FRAME(4, 14), ITEM_FRAME(4, 15), CEDAR_JUMP(-24)};
}  // namespace

// Nine groups of five write out types 0 to 44. If kCarrierTypes grows, add groups here too, or the
// new types stay zero whatever kOffsets says.
const int8_t cedar_item_offsets[kCarrierTypes][2] = {
#define O(t) {kOffsetTable.v[t][0], kOffsetTable.v[t][1]}
#define O5(t) O(t), O(t + 1), O(t + 2), O(t + 3), O(t + 4)
    O5(0), O5(5), O5(10), O5(15), O5(20), O5(25), O5(30), O5(35), O5(40),
#undef O5
#undef O
};

// Block 0 mode 0 is the game's; the rest ours, at least two kinds each.
const uint8_t cedar_item_kind_lists[kKindBlocks][kKindModes][kKindListLength] = {
    {{2, 2, 4, 1, 3, 2, 3, 3, 4, 3, 5, 2, 2, 2, 3, 3},
     {0, 2, 3, 2, 4, 3, 0, 2, 3, 4, 2, 5, 3, 2, 0, 4},
     {1, 3, 4, 1, 0, 3, 4, 5, 1, 3, 0, 4, 1, 3, 5, 4},
     {2, 1, 4, 2, 0, 5, 1, 4, 2, 0, 1, 5, 4, 2, 1, 0},
     {3, 2, 1, 5, 3, 0, 2, 1, 3, 5, 2, 0, 1, 3, 2, 5},
     {1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 2},
     {2, 3, 1, 2, 4, 3, 1, 5, 2, 3, 4, 1, 0, 2, 3, 4}},
    {{1, 2, 3, 1, 4, 2, 3, 5, 1, 2, 4, 3, 1, 5, 2, 3},
     {2, 3, 4, 2, 1, 3, 5, 2, 4, 3, 1, 2, 3, 4, 5, 1},
     {0, 2, 3, 4, 0, 2, 5, 3, 4, 2, 0, 3, 4, 5, 2, 3},
     {1, 0, 2, 4, 5, 1, 0, 4, 2, 1, 5, 0, 4, 1, 2, 5},
     {3, 1, 2, 0, 5, 3, 1, 2, 0, 3, 5, 1, 2, 3, 0, 1},
     {4, 3, 2, 1, 0, 4, 3, 2, 1, 0, 4, 3, 2, 1, 0, 5},
     {1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4}},
    {{3, 4, 2, 5, 3, 1, 4, 2, 3, 5, 1, 4, 2, 3, 4, 5},
     {2, 4, 3, 5, 2, 4, 1, 3, 5, 2, 4, 3, 1, 5, 4, 2},
     {1, 3, 5, 0, 4, 3, 1, 5, 0, 3, 4, 1, 5, 3, 0, 4},
     {2, 5, 0, 1, 4, 2, 5, 0, 1, 4, 2, 5, 1, 0, 4, 2},
     {0, 1, 2, 3, 5, 0, 1, 2, 3, 5, 0, 1, 2, 3, 5, 1},
     {5, 4, 3, 2, 1, 0, 5, 4, 3, 2, 1, 0, 5, 4, 3, 2},
     {3, 1, 4, 2, 5, 3, 1, 4, 2, 5, 3, 1, 4, 2, 5, 0}},
    {{4, 2, 5, 3, 1, 4, 2, 5, 3, 1, 4, 2, 5, 3, 1, 2},
     {3, 5, 2, 4, 1, 3, 5, 2, 4, 1, 3, 5, 2, 4, 1, 0},
     {2, 0, 4, 5, 3, 2, 0, 4, 5, 3, 2, 0, 4, 5, 3, 1},
     {1, 4, 0, 2, 5, 1, 4, 0, 2, 5, 1, 4, 0, 2, 5, 3},
     {0, 3, 5, 1, 2, 0, 3, 5, 1, 2, 0, 3, 5, 1, 2, 4},
     {5, 1, 3, 0, 4, 5, 1, 3, 0, 4, 5, 1, 3, 0, 4, 2},
     {4, 0, 1, 3, 2, 4, 0, 1, 3, 2, 4, 0, 1, 3, 2, 5}},
    {{5, 3, 1, 4, 2, 5, 3, 1, 4, 2, 5, 3, 1, 4, 2, 0},
     {4, 1, 5, 2, 3, 4, 1, 5, 2, 3, 4, 1, 5, 2, 3, 0},
     {3, 2, 0, 1, 4, 3, 2, 0, 1, 4, 3, 2, 0, 1, 4, 5},
     {2, 0, 3, 5, 1, 2, 0, 3, 5, 1, 2, 0, 3, 5, 1, 4},
     {1, 5, 4, 0, 3, 1, 5, 4, 0, 3, 1, 5, 4, 0, 3, 2},
     {0, 4, 2, 3, 5, 0, 4, 2, 3, 5, 0, 4, 2, 3, 5, 1},
     {5, 2, 4, 1, 0, 5, 2, 4, 1, 0, 5, 2, 4, 1, 0, 3}},
};
// Maps a stage to its first index in cedar_item_kind_lists; entries 3 and 4, for example, both use
// block 2. Values must stay below kKindBlocks.
const uint8_t cedar_item_kind_block[kKindStages] = {0, 1, 1, 2, 2, 3, 3, 4, 4};

const uint8_t cedar_item_blink_waits[16] = {4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2};

// One round lasts 4 + 4 x 3 = 16, and the jump of -40 passes back over five 8-byte frames.
alignas(2) const uint8_t cedar_script_item_carried[] = {ITEM_FRAME(4, 0), ITEM_FRAME(3, 1), ITEM_FRAME(3, 2),
                                                        ITEM_FRAME(3, 3), ITEM_FRAME(3, 4), CEDAR_JUMP(-40)};
// The index equals the picture shown: entry 4 loops picture 4.
const uint8_t* const cedar_item_mode_scripts[7] = {kMode0, kMode1, kMode2, kMode3, kMode4, kMode5, kMode6};
// The rows are all the same pair, so a stage that needs its own look gets new scripts in its row
// rather than an edit to k200 or k500.
const uint8_t* const cedar_item_point_scripts[kPointStages][2] = {{k200, k500}, {k200, k500}, {k200, k500},
                                                                  {k200, k500}, {k200, k500}, {k200, k500},
                                                                  {k200, k500}, {k200, k500}};
const uint8_t* const cedar_item_high_scripts[2] = {k10000, kCounter};
const uint8_t* const cedar_item_taken_scripts[4] = {kTaken, kTaken, kTaken, kTaken};

const uint8_t cedar_item_k6_frames[] = {45, 63, 9, 64, 0x80, 0, CEDAR_LE32(0u)};
// Shows picture 6 as kMode6 does, but from its own array, so either can change alone.
alignas(2) const uint8_t cedar_script_item_k6_end[] = {ITEM_LOOP(6)};

// Entries are found by position, so the zero rows must stay: without the one at index 2, {4440,
// 1656, 0} would slide from 3 to 2.
const FlyerTarget cedar_flyer_targets[kFlyerTargets] = {
    {5216, 64, 0}, {6360, 320, 0}, {0, 0, 0}, {4440, 1656, 0}, {0, 0, 0},   {4072, 72, 1},
    {0, 0, 0},     {3464, 1624, 0}, {0, 0, 0}, {384, 88, 1},    {3480, 1624, 0}};
// Differs from the item scripts in its box kind but keeps their size class. Its pictures 0 and 1
// index kFlyerP, so a new picture number needs a pattern there.
alignas(2) const uint8_t cedar_script_flyer[] = {CEDAR_FRAME(6, 0, kFlyerBoxKind, 0, 0, kItemSizeClass),
                                                 CEDAR_FRAME(6, 1, kFlyerBoxKind, 0, 0, kItemSizeClass),
                                                 CEDAR_JUMP(-16)};
namespace {
namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
// The second pattern moves only the top cell, one pixel right and one up, while the pole stays
// put; alternating the two makes the banner wave.
constexpr std::array<cedar_frames::Pattern, 2> kFlyerP = {
    Of({CellAt(fa::kBannerTop, -8, -32, fa::kPalItem), CellAt(fa::kBannerPole, -8, -16, fa::kPalItem)}),
    Of({CellAt(fa::kBannerTop, -7, -33, fa::kPalItem), CellAt(fa::kBannerPole, -8, -16, fa::kPalItem)})};
CEDAR_FRAME_TABLE(kFlyer, kFlyerP);
}  // namespace
const uint8_t* const cedar_frames_flyer = kFlyer.data();

#undef ITEM_LOOP
#undef ITEM_FRAME

}  // namespace cedar_items
