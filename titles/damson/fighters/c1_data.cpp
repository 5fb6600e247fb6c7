// Character 1's data, placeholders of ours in the fighters' own layouts: the
// animation table (the common states' groups 0-31 the plain fighter's,
// groups 32-41 its own moves with the marks and closing frames the moves
// wait on), the aura's frame lists and the throw boxes.
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c1_pictures.h"
#include "titles/damson/fighters/frame_specs.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/work_record.h"

const int8_t kC1ThrowBoxes[3][4] = {{-32, 53, 32, 16}, {-32, 53, 32, 16}, {-32, 53, 32, 16}};

namespace {

// The rapid punches' frames carry 0x7000 and their own index in the
// sequence, which a switch of strength continues at.
constexpr int16_t kRapid = 0x7000, kClose = kOwnClose;
constexpr int16_t P(int picture) { return int16_t(kC1PictureFirst + picture); }

// The toss: the grip, the marked frame that throws, the lift, and the
// closing frame exactly 0x8000 on which it lands.
OwnSequence Toss() { return {{4, 0, 0, false, 0, 0, 0, P(kC1PicFistLow)}, {1, 1}, {12, 0}, {6, kClose}}; }
// The hold: the grip, a blow marked 1, a blow marked 2 (the spark higher
// and nearer), round and round until it lets go.
OwnSequence Hold() {
  return {{6, 0, 0, false, 0, 0, 0, P(kC1PicFistLow)},
          {1, 1, 0, false, 0, 0, 0, P(kC1PicFistHigh)},
          {10, 0, 0, false, 0, 0, 0, P(kC1PicFistLow)},
          {1, 2, 0, false, 0, 0, 0, P(kC1PicFistHigh)},
          {10, kClose, -4, false, 0, 0, 0, P(kC1PicFistLow)}};
}
std::vector<OwnSequence> Victories() {
  return {{{10, 0}, {1, 1, 0, false, 0, 0, 0, P(kC1PicVictory)}, {40, kClose, 0, false, 0, 0, 0, P(kC1PicVictory)}},
          {{10, 0}, {1, 74, 0, false, 0, 0, 0, P(kC1PicFistHigh)}, {40, kClose, 0, false, 0, 0, 0, P(kC1PicVictory)}}};
}
// 0-2 the fists by strength (looping on 1-3), 3-5 their end.
std::vector<OwnSequence> Rapids() {
  std::vector<OwnSequence> q;
  for (uint8_t box : {1, 3, 4}) {
    q.push_back({{3, 0},
                 {3, kRapid | 1, 0, false, box, kOwnPunch, 0, P(kC1PicFistHigh)},
                 {3, kRapid | 2, 0, false, box, kOwnPunch, 0, P(kC1PicFistLow)},
                 {1, int16_t(kClose | kRapid | 3), -2, false, box, kOwnPunch, 0, P(kC1PicFistHigh)}});
  }
  for (int i = 0; i < 3; ++i) q.push_back({{6, 0, 0, false, 0, 0, 1, P(kC1PicFistLow)}, {4, kClose}});
  return q;
}
// The rush: the crouch, the dash (marked 1; held while it travels), the
// tumble back, the landing marked 2, the closing frame.
std::vector<OwnSequence> Rushes() {
  std::vector<OwnSequence> q;
  for (uint8_t box : {3, 4, 4}) {
    q.push_back({{4, 0, 0, true},
                 {6, 1, 0, false, box, kOwnPunch, 0, P(kC1PicDash)},
                 {8, 0},
                 {1, 2, 0, true},
                 {6, kClose, 0, false, 0, 0, 1}});
  }
  return q;
}
// The rising kick: the crouch (marked), the spring, the kick up held along
// the arc (marked), the turn over (0x80 held), the fall held (marked), the
// landing and the closing frame.
std::vector<OwnSequence> Rises() {
  const OwnSequence s = {{4, 1, 0, true},
                         {2, 0, 0, false, 0, 0, 0, P(kC1PicRiseKick)},
                         {1, 3, 0, false, 5, kOwnKick, 0, P(kC1PicRiseKick)},
                         {4, 0x80, 0, false, 0, 0, 0, P(kC1PicRiseKick)},
                         {2, 0},
                         {1, 5},
                         {4, 0, 0, true},
                         {4, kClose, 0, false, 0, 0, 1}};
  return std::vector<OwnSequence>(3, s);
}

std::vector<std::vector<OwnSequence>> Lists() {
  std::vector<OwnSequence> stand_punch = fgt_own_strikes({1, 3, 4}, false, kOwnPunch);
  stand_punch.push_back(Toss());
  stand_punch.push_back(Hold());
  std::vector<OwnSequence> stand_kick = fgt_own_strikes({2, 5, 5, 2, 5, 5, 5}, false, kOwnKick);
  stand_kick.push_back(Hold());
  return {stand_punch, stand_kick, fgt_own_strikes({1, 3, 6}, true, kOwnLowPunch),
          fgt_own_strikes({7, 7, 7}, true, kOwnLowKick), fgt_own_air(8), fgt_own_air(8), Victories(), Rapids(),
          Rushes(), Rises()};
}

struct Tables {
  OwnGroups own{Lists(), nullptr};
};
const Tables& T() {
  static const Tables tables;
  return tables;
}

// The aura's lists: 16 frames of P then 4 of P + 1 (list 0), 4 then 16
// (list 1), each round and round.
struct AuraLists {
  LinkedFrame frames[2][2][2];
  AuraLists() : frames() {
    for (int v = 0; v < 2; ++v) {
      const uint16_t p = uint16_t(v == 0 ? kC1AuraAspen : kC1AuraDamson);
      for (int l = 0; l < 2; ++l) {
        LinkedFrame* f = frames[v][l];
        f[0] = LinkedFrame{uint16_t(l == 0 ? 16 : 4), 0, p, 0, &f[1]};
        f[1] = LinkedFrame{uint16_t(l == 0 ? 4 : 16), 0x8001, uint16_t(p + 1), 0, &f[0]};
      }
    }
  }
};

}  // namespace

OwnSequence c1_toss_frames() { return Toss(); }
OwnSequence c1_hold_frames() { return Hold(); }

const void* c1_anim_table(int32_t) { return T().own.groups; }

const LinkedFrame* c1_aura_list(int32_t version, int list) {
  static const AuraLists lists;
  return &lists.frames[version == int32_t(kVersionDamson) ? 1 : 0][list != 0 ? 1 : 0][0];
}
