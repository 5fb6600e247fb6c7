// Character 2's data: its hold lists as given, and placeholders of ours in
// the fighters' own layouts: the animation table (the common states'
// groups 0-31 the plain fighter's, groups 32-43 its own moves with the
// marks the moves read), slot 10's hold table and the throw box.
#include "titles/damson/fighters/c2.h"
#include "titles/damson/fighters/c2_pictures.h"
#include "titles/damson/fighters/frame_specs.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/standins/fighter_data.h"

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
constexpr int kListOf[12] = {0, 1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10};

// The hold's frames use hold indexes 0 and 3 alone, so that the held
// side's flat look-up (character + 4 x index) finds each victim's entry.
constexpr uint8_t kHoldIndexes[2] = {0, 3};

constexpr int16_t kClose = kOwnClose;
constexpr int16_t P(int picture) { return int16_t(kC2PictureFirst + picture); }

// 0 the cling (index 0), the bite marked (index 3), round and round; 1 the
// spring off.
std::vector<OwnSequence> Holds() {
  return {{{6, 0, 0, false, 0, 0, 0, P(kC2PicCling), kHoldIndexes[0]},
           {1, 1, 0, false, 0, 0, 0, P(kC2PicBite), kHoldIndexes[1]},
           {10, 0, 0, false, 0, 0, 0, P(kC2PicBite), kHoldIndexes[1]},
           {10, kClose, -3, false, 0, 0, 0, P(kC2PicCling), kHoldIndexes[0]}},
          {{8, 0, 0, false, 0, 0, 0, P(kC2PicRise)}, {4, kClose}}};
}
// The victory poses with the sound mark 109, closing (high byte set) on
// their held last frame.
std::vector<OwnSequence> Victories() {
  const OwnSequence s = {{10, 0}, {1, 109}, {40, kClose}};
  return {s, s};
}
// The rush: a marked frame the swing sounds on, looping while it travels.
std::vector<OwnSequence> Rushes() {
  std::vector<OwnSequence> q;
  for (uint8_t box : {3, 4, 4}) {
    q.push_back({{3, 0, 0, false, box, kOwnPunch, 0, P(kC2PicRush)},
                 {3, 1, 0, false, box, kOwnPunch, 0, P(kC2PicRush)},
                 {3, kClose, -1, false, box, kOwnPunch, 0, P(kC2PicRush)}});
  }
  return q;
}
// The rapid punches: each record's low 9 bits 24 times its index, the
// record the other strengths continue at.
std::vector<OwnSequence> Rapids() {
  std::vector<OwnSequence> q;
  for (uint8_t box : {1, 3, 4}) {
    q.push_back({{3, 0},
                 {3, 0x7000 | 24, 0, false, box, kOwnPunch, 0, P(kC2PicFists)},
                 {3, 0x7000 | 48, 0, false, box, kOwnPunch},
                 {1, int16_t(kClose | 0x7000 | 72), -2, false, box, kOwnPunch, 0, P(kC2PicFists)}});
  }
  return q;
}
// The rising rush: 0-2 the rise, each record 16 times the index of the
// falling record that matches it (its last held); 3-5 the fall (the swing
// on bit 0 of its mark); 6 the landing.
std::vector<OwnSequence> Rises() {
  std::vector<OwnSequence> q;
  const int16_t rise = P(kC2PicRise);
  for (int i = 0; i < 3; ++i) {
    q.push_back({{4, 0, 0, true},
                 {4, 16, 0, false, 5, kOwnKick, 0, rise},
                 {4, 32, 0, false, 5, kOwnKick, 0, rise},
                 {255, 48, 0, false, 5, kOwnKick, 0, rise}});
  }
  for (int i = 0; i < 3; ++i) q.push_back({{4, 0}, {4, 1, 0, false, 5, kOwnKick}, {4, 0}, {255, kClose}});
  q.push_back({{7, 0, 0, true}, {4, kClose}});
  return q;
}

std::vector<std::vector<OwnSequence>> Lists() {
  return {fgt_own_strikes({1, 3, 4, 1, 3, 4, 3}, false, kOwnPunch),
          fgt_own_strikes({2, 5, 5, 2, 5, 5}, false, kOwnKick),
          fgt_own_strikes({1, 3, 6}, true, kOwnLowPunch),
          fgt_own_strikes({7, 7, 7}, true, kOwnLowKick),
          fgt_own_air(8),
          fgt_own_air(8),
          Victories(),
          Holds(),
          Rushes(),
          Rapids(),
          {{{20, 0, 0, false, 0, 0, 0, P(kC2PicArrival)}, {40, kClose, 0, false, 0, 0, 0, P(kC2PicArrival)}}},  // the arrival's pose
          Rises()};
}

struct Tables {
  OwnGroups own{Lists(), nullptr};
};
const Tables& T() {
  static const Tables tables;
  return tables;
}

}  // namespace

const HoldOffsetTable kC2HoldOffsets = [] {
  HoldOffsetTable t{};
  t.count = 24;
  for (int c = 0; c < 12; ++c) {
    for (int k = 0; k < 2; ++k) t.entries[c + 4 * kHoldIndexes[k]] = kLists[kListOf[c]][kHoldIndexes[k]];
  }
  return t;
}();

const HoldOffset* c2_hold_list(int32_t victim) { return kLists[kListOf[uint32_t(victim) < 12u ? victim : 0]]; }
const void* c2_anim_table(int32_t) { return T().own.groups; }
