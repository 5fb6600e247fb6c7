// Character 2's data: its hold lists as given, and placeholders of ours in
// the fighters' own layouts: the animation table (the common states'
// groups 0-31 the plain fighter's, groups 32-43 its own moves from the move
// frames of data/fighters/c2.txt, which the data builder checked against
// the marks the moves read and the hold lists' length), slot 10's hold
// table and the throw box.
#include "titles/damson/fighters/c2.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/fighters/common_data.h"

const int8_t kC2ThrowBox[4] = {-32, 53, 32, 16};

namespace {

// By victim character: x, y, flags, the held side's sequence of group 31.
// Victims 0 and 4 share one list.
constexpr HoldOffset kLists[11][kC2HoldEntries] = {
    {{-49, 0, 1, 4}, {-49, 0, 1, 4}, {-49, 0, 1, 4}, {-49, 0, 1, 5}, {-49, 0, 1, 4}},           // 0, 4
    {{-67, 0, 1, 0}, {-54, -10, 1, 0}, {-56, -8, 1, 0}, {-23, 3, 1, 1}, {-23, 3, 1, 2}},         // 1
    {{-87, 0, 1, 0}, {-67, 0, 1, 1}, {-83, 0, 1, 4}, {-55, 10, 1, 6}, {-60, 0, 1, 8}},           // 2
    {{-64, 0, 1, 0}, {-64, 0, 1, 0}, {-64, 0, 1, 0}, {-64, 0, 1, 5}, {-64, 0, 1, 4}},            // 3
    {{-59, 0, 1, 0}, {-59, 0, 1, 0}, {-59, 0, 1, 0}, {-44, 3, 1, 5}, {-44, 3, 1, 4}},            // 5
    {{-70, 0, 1, 4}, {-70, 0, 1, 4}, {-70, 0, 1, 4}, {-72, -15, 1, 6}, {-72, -18, 1, 5}},        // 6
    {{-59, 0, 1, 0}, {-65, -11, 129, 0}, {-67, -7, 1, 0}, {-51, -17, 1, 0}, {-51, -17, 1, 1}},   // 7
    {{-67, 0, 1, 0}, {-68, -10, 1, 0}, {-74, -7, 1, 5}, {-56, -11, 1, 6}, {-56, -11, 1, 5}},     // 8
    {{-57, 0, 1, 0}, {-54, -33, 1, 0}, {-54, -32, 1, 0}, {-36, -29, 1, 1}, {-36, -29, 1, 2}},    // 9
    {{-55, 0, 1, 0}, {-62, -25, 129, 0}, {-63, -19, 1, 0}, {-39, -27, 1, 1}, {-39, -27, 1, 2}},  // 10
    {{-56, 0, 1, 3}, {-65, -13, 129, 3}, {-65, -13, 1, 3}, {-40, -12, 1, 4}, {-43, -12, 1, 3}},  // 11
};
static_assert(kMoveHoldEntries[2] == kC2HoldEntries, "the builder checks the frames against these lists");
constexpr uint8_t kListOf[kHoldVictims] = {0, 1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10};

}  // namespace

const HoldOffsetTable kC2HoldOffsets = hold_table_make(kLists[0], kC2HoldEntries, kListOf);

const HoldOffset* c2_hold_list(int32_t victim) { return kC2HoldOffsets.lists[uint32_t(victim) < 12u ? victim : 0]; }
const void* c2_anim_table(int32_t) { return move_plain_animations(2); }
