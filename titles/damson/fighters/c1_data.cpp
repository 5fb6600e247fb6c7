// Character 1's data, placeholders of ours in the fighters' own layouts: the
// animation table (the common states' groups 0-31 the plain fighter's,
// groups 32-41 its own moves with the marks and closing frames the moves
// wait on), the aura's frame lists and the throw boxes.
#include <initializer_list>
#include <vector>

#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c1_pictures.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/work_record.h"

const int8_t kC1ThrowBoxes[3][4] = {{-32, 53, 32, 16}, {-32, 53, 32, 16}, {-32, 53, 32, 16}};

namespace {

constexpr int kSequences = 16, kOwnGroups = kC1Groups - 32;
constexpr int16_t kClose = int16_t(0x8000);
// The rapid punches' frames carry 0x7000 and their own index in the
// sequence, which a switch of strength continues at.
constexpr int16_t kRapid = 0x7000;

// A frame of ours: time, attribute, jump, crouching body, attack box (of
// kStandinAttackBoxes), the kind it shows a computer opponent, its end
// (a computer's guard may drop) and its picture (-1 the group's).
struct C1Frame {
  uint16_t time;
  int16_t attr;
  int16_t jump = 0;
  bool low = false;
  uint8_t box = 0;
  uint8_t kind = 0;
  uint8_t over = 0;
  int8_t picture = -1;
};
using Sequence = std::vector<C1Frame>;
constexpr uint8_t kKindPunch = 3, kKindKick = 4, kKindLowPunch = 5, kKindAir = 6, kKindLowKick = 7;

FighterFrame Record(uint16_t group_picture, const C1Frame& s) {
  // Body boxes 1-3, weak point, attack, push, the spark's layer, then the
  // crouching mark and the shadow (bytes 8-23).
  static constexpr uint8_t kStand[16] = {1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  static constexpr uint8_t kLow[16] = {4, 4, 3, 4, 0, 1, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  FighterFrame f{};
  f.timer = s.time;
  f.attribute = s.attr;
  f.jump = s.jump;
  f.pattern = s.picture >= 0 ? uint16_t(kC1PictureFirst + s.picture) : group_picture;
  for (int i = 0; i < 16; ++i) f.rest[i] = s.low ? kLow[i] : kStand[i];
  f.rest[kFrameAttack - 8] = s.box;
  f.rest[22 - 8] = s.over;
  f.rest[23 - 8] = s.kind;
  return f;
}

Sequence Strike(uint8_t box, bool low, uint8_t kind) {
  return {{3, 0, 0, low}, {4, 0, 0, low, box, kind}, {6, kClose, 0, low, 0, 0, 1}};
}
std::vector<Sequence> Strikes(std::initializer_list<uint8_t> boxes, bool low, uint8_t kind) {
  std::vector<Sequence> q;
  for (uint8_t b : boxes) q.push_back(Strike(b, low, kind));
  return q;
}
// The toss: the grip, the marked frame that throws, the lift, and the
// closing frame exactly 0x8000 on which it lands.
Sequence Toss() { return {{4, 0, 0, false, 0, 0, 0, kC1PicFistLow}, {1, 1}, {12, 0}, {6, kClose}}; }
// The hold: the grip, a blow marked 1, a blow marked 2 (the spark higher
// and nearer), round and round until it lets go.
Sequence Hold() {
  return {{6, 0, 0, false, 0, 0, 0, kC1PicFistLow}, {1, 1, 0, false, 0, 0, 0, kC1PicFistHigh}, {10, 0, 0, false, 0, 0, 0, kC1PicFistLow},
          {1, 2, 0, false, 0, 0, 0, kC1PicFistHigh}, {10, kClose, -4, false, 0, 0, 0, kC1PicFistLow}};
}
std::vector<Sequence> Air(uint8_t box) {
  const Sequence s = {{3, 0, 0, false, 0, kKindAir}, {8, 1, 0, false, box, kKindAir}, {8, kClose, 0, false, box, kKindAir}};
  return std::vector<Sequence>(6, s);
}
std::vector<Sequence> Victories() {
  return {{{10, 0}, {1, 1, 0, false, 0, 0, 0, kC1PicVictory}, {40, kClose, 0, false, 0, 0, 0, kC1PicVictory}},
          {{10, 0}, {1, 74, 0, false, 0, 0, 0, kC1PicFistHigh}, {40, kClose, 0, false, 0, 0, 0, kC1PicVictory}}};
}
// 0-2 the fists by strength (looping on 1-3), 3-5 their end.
std::vector<Sequence> Rapids() {
  std::vector<Sequence> q;
  for (uint8_t box : {1, 3, 4}) {
    q.push_back({{3, 0},
                 {3, kRapid | 1, 0, false, box, kKindPunch, 0, kC1PicFistHigh},
                 {3, kRapid | 2, 0, false, box, kKindPunch, 0, kC1PicFistLow},
                 {1, int16_t(kClose | kRapid | 3), -2, false, box, kKindPunch, 0, kC1PicFistHigh}});
  }
  for (int i = 0; i < 3; ++i) q.push_back({{6, 0, 0, false, 0, 0, 1, kC1PicFistLow}, {4, kClose}});
  return q;
}
// The rush: the crouch, the dash (marked 1; held while it travels), the
// tumble back, the landing marked 2, the closing frame.
std::vector<Sequence> Rushes() {
  std::vector<Sequence> q;
  for (uint8_t box : {3, 4, 4}) {
    q.push_back({{4, 0, 0, true}, {6, 1, 0, false, box, kKindPunch, 0, kC1PicDash}, {8, 0}, {1, 2, 0, true}, {6, kClose, 0, false, 0, 0, 1}});
  }
  return q;
}
// The rising kick: the crouch (marked), the spring, the kick up held along
// the arc (marked), the turn over (0x80 held), the fall held (marked), the
// landing and the closing frame.
std::vector<Sequence> Rises() {
  const Sequence s = {{4, 1, 0, true},
                      {2, 0, 0, false, 0, 0, 0, kC1PicRiseKick},
                      {1, 3, 0, false, 5, kKindKick, 0, kC1PicRiseKick},
                      {4, 0x80, 0, false, 0, 0, 0, kC1PicRiseKick},
                      {2, 0},
                      {1, 5},
                      {4, 0, 0, true},
                      {4, kClose, 0, false, 0, 0, 1}};
  return std::vector<Sequence>(3, s);
}

using Sequences = pf::Ptr32<const FighterFrame>;
using Groups = pf::Ptr32<const Sequences>;

struct AnimationSet {
  std::vector<FighterFrame> frames[kOwnGroups];
  Sequences sequences[kOwnGroups][kSequences];
  Groups groups[kStandinGroups];
  Groups cpu_groups[kStandinGroups];
  AnimationSet() {
    std::vector<Sequence> stand_punch = Strikes({1, 3, 4}, false, kKindPunch);
    stand_punch.push_back(Toss());
    stand_punch.push_back(Hold());
    std::vector<Sequence> stand_kick = Strikes({2, 5, 5, 2, 5, 5, 5}, false, kKindKick);
    stand_kick.push_back(Hold());
    const std::vector<Sequence> lists[kOwnGroups] = {
        stand_punch, stand_kick, Strikes({1, 3, 6}, true, kKindLowPunch), Strikes({7, 7, 7}, true, kKindLowKick),
        Air(8),      Air(8),     Victories(), Rapids(), Rushes(), Rises(),
    };
    for (int g = 0; g < kOwnGroups; ++g) {
      std::vector<size_t> starts;
      for (const Sequence& q : lists[g]) {
        starts.push_back(frames[g].size());
        for (const C1Frame& s : q) frames[g].push_back(Record(uint16_t(kStandinGroupPictures + 32 + g), s));
      }
      frames[g].push_back(FighterFrame{});  // what a look past the last frame reads
      for (int s = 0; s < kSequences; ++s) sequences[g][s] = &frames[g][starts[size_t(s) < starts.size() ? size_t(s) : starts.size() - 1]];
    }
    const auto* plain = static_cast<const Groups*>(standin_animation_table());
    const auto* cpu = static_cast<const Groups*>(standin_cpu_animation_table(1));
    for (int g = 0; g < kStandinGroups; ++g) {
      groups[g] = g >= 32 && g < kC1Groups ? Groups(sequences[g - 32]) : plain[g];
      // A computer module keeps its own groups but for the victory pose.
      cpu_groups[g] = g == kC1Victory ? groups[g] : cpu[g];
    }
  }
};
const AnimationSet& Animations() {
  static const AnimationSet set;
  return set;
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

const void* c1_anim_table(int32_t) { return Animations().groups; }
const void* c1_cpu_anim_table() { return Animations().cpu_groups; }

const LinkedFrame* c1_aura_list(int32_t version, int list) {
  static const AuraLists lists;
  return &lists.frames[version == int32_t(kVersionDamson) ? 1 : 0][list != 0 ? 1 : 0][0];
}
