// The common states' animation table, placeholders of ours: every group the
// player's states start, a short frame list with the markers they test
// (each group drawn by its own picture, which shows the group's number),
// and the stance in the groups a character's own moves take.
#include <algorithm>
#include <vector>

#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"

namespace {


constexpr int kSequences = 16;
constexpr int16_t kLast = int16_t(0x8000);

// The frames' box bytes (record bytes 8-23): body boxes, weak point,
// attack, push, layer, guard type, crouching.
enum Body : uint8_t { kStanding, kCrouching, kLying };
struct FrameSpec {
  uint16_t time;
  int16_t attribute;
  int16_t jump;
  Body body;
  uint8_t guard;   // guard type 0-2
  uint8_t attack;  // attack box 0-9
  uint8_t kind = 0;  // byte 23: the reaction kind the attack offers the computer
  uint8_t mark = 0;  // byte 22: the attack is over (a computer's guard may drop)
};

FighterFrame MakeFrame(int group, const FrameSpec& s) {
  FighterFrame f{};
  f.timer = s.time;
  f.attribute = s.attribute;
  f.pattern = uint16_t(kCommonGroupPictures + group);
  f.jump = s.jump;
  const uint8_t stand[16] = {1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  const uint8_t crouch[16] = {4, 4, 3, 4, 0, 1, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  const uint8_t lying[16] = {0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  const uint8_t* b = s.body == kStanding ? stand : s.body == kCrouching ? crouch : lying;
  for (int i = 0; i < 16; ++i) f.rest[i] = b[i];
  f.rest[kFrameAttack - 8] = s.attack;
  f.rest[kFrameGuardType - 8] = s.guard;
  f.rest[22 - 8] = s.mark;
  f.rest[23 - 8] = s.kind;
  return f;
}

// A group: its frames, and the frame each sequence starts at.
struct GroupSpec {
  std::vector<FrameSpec> frames;
  std::vector<int> starts;  // by sequence; past the list: the last entry
};

// One standing frame that runs on into itself.
GroupSpec Still(Body body = kStanding, uint8_t guard = 0, uint16_t time = 8) {
  return {{{time, kLast, 0, body, guard, 0}}, {0}};
}
// An attack: wind-up, the strike (marker 1) with its box, the way back;
// with `pairs`, each strength's two sequences (near and far, or still and
// moving) the same frames. The wind-up and strike offer the computer the
// reaction kind, the way back marks the attack over.
GroupSpec Attack(Body body, const uint8_t (&boxes)[3], uint8_t kind, bool pairs = false) {
  GroupSpec g;
  for (int s = 0; s < 3; ++s) {
    g.frames.push_back({3, 0, 0, body, 0, 0, kind});
    g.frames.push_back({4, 1, 0, body, 0, boxes[s], kind});
    g.frames.push_back({6, kLast, 0, body, 0, 0, 0, 1});
    g.starts.push_back(3 * s);
    if (pairs) g.starts.push_back(3 * s);
  }
  return g;
}
// A flight: in the air, landed, the bounce, the slide.
GroupSpec Flight() {
  return {{{8, kLast, 0, kLying, 0, 0}, {8, kLast, 0, kLying, 0, 0}, {8, kLast, 0, kLying, 0, 0},
           {8, kLast, 0, kLying, 0, 0}},
          {0, 1, 2, 3}};
}

// Attack boxes of kCommonAttackBoxes by strength.
// The reaction kinds the attacks offer a computer opponent (ours).
constexpr uint8_t kKindPunch = 3, kKindKick = 4, kKindLowPunch = 5, kKindJump = 6, kKindLowKick = 7;
constexpr uint8_t kPunchBoxes[3] = {1, 3, 4}, kKickBoxes[3] = {2, 5, 0}, kLowPunchBoxes[3] = {1, 3, 6},
                  kLowKickBoxes[3] = {7, 7, 7}, kJumpBoxes[3] = {8, 8, 8};

std::vector<GroupSpec> Groups() {
  std::vector<GroupSpec> g(kCommonGroups, Still());
  // 0: walking forward and back (two frames), standing.
  g[0] = {{{6, 0, 0, kStanding, 0, 0}, {6, kLast, -1, kStanding, 0, 0}, {8, kLast, 0, kStanding, 0, 0}},
          {0, 0, 2, 2}};
  // 2: going down, then the settled crouch, whose first frame (marker 2)
  // keeps a released crouch down until the next.
  g[2] = {{{3, 1, 0, kCrouching, 0, 0}, {6, 2, 0, kCrouching, 0, 0}, {6, int16_t(kLast | 1), -1, kCrouching, 0, 0}},
          {0, 0, 1}};
  g[3] = {{{3, 1, 0, kStanding, 0, 0}, {3, kLast, 0, kStanding, 0, 0}}, {0}};
  // 4: the jump's crouch, then the take-off (marker 0) and the flight.
  g[4] = {{{3, 1, 0, kStanding, 0, 0}, {8, kLast, 0, kStanding, 0, 0}}, {0}};
  g[5] = Still(kCrouching, 0, 4);
  g[6] = {{{4, 0, 0, kStanding, 0, 0}, {4, kLast, 0, kStanding, 0, 0}}, {0}};
  g[7] = {{{4, 0, 0, kCrouching, 0, 0}, {4, kLast, 0, kCrouching, 0, 0}}, {0}};
  // 9 and 11: the guards held, a first frame before the held one.
  g[9] = {{{2, 0, 0, kStanding, 1, 0}, {8, kLast, 0, kStanding, 1, 0}}, {0}};
  g[10] = {{{4, kLast, 0, kStanding, 1, 0}}, {0}};
  g[11] = {{{2, 0, 0, kCrouching, 2, 0}, {8, kLast, 0, kCrouching, 2, 0}}, {0}};
  g[12] = {{{4, kLast, 0, kCrouching, 2, 0}}, {0}};
  g[15] = Still(kStanding, 1);
  g[16] = Still(kCrouching, 2);
  g[17] = Still(kCrouching);
  g[18] = {{{8, kLast, 0, kLying, 0, 0}, {8, kLast, 0, kLying, 0, 0}}, {0, 1}};
  for (int f : {19, 24, 25, 26, 27, 41}) g[f] = Flight();
  // 20: lying, then rising (a nonzero marker ends the get-up).
  g[20] = {{{10, 0, 0, kLying, 0, 0}, {6, int16_t(kLast | 1), 0, kStanding, 0, 0}}, {0}};
  g[21] = {{{10, 0, 0, kStanding, 0, 0}, {10, kLast, -1, kStanding, 0, 0}}, {0}};
  g[22] = Still(kLying);
  g[23] = Still(kCrouching);
  // 28: the win pose (ours), 30 the lose pose.
  g[28] = {{{10, 0, 0, kStanding, 0, 0}, {30, kLast, 0, kStanding, 0, 0}}, {0}};
  g[30] = Still(kCrouching);
  g[32] = Attack(kStanding, kPunchBoxes, kKindPunch, true);
  // Its sequences 6 and on: a throw's grip (marker 0x81, bit 7 the grip's
  // point) with the heavy punch's box.
  g[32].frames.push_back({3, 0, 0, kStanding, 0, 0, kKindPunch});
  g[32].frames.push_back({4, 0x81, 0, kStanding, 0, kPunchBoxes[2], kKindPunch});
  g[32].frames.push_back({6, kLast, 0, kStanding, 0, 0, 0, 1});
  g[32].starts.push_back(9);
  g[33] = Attack(kStanding, kKickBoxes, kKindKick, true);
  g[34] = Attack(kCrouching, kLowPunchBoxes, kKindLowPunch);
  g[35] = Attack(kCrouching, kLowKickBoxes, kKindLowKick);
  g[36] = Attack(kStanding, kJumpBoxes, kKindJump, true);
  g[37] = Attack(kStanding, kJumpBoxes, kKindJump, true);
  // 38: the projectile's wind-up (its last frame spawns it), 39 the lunge,
  // 40 the rush (each strength the same), 42 the throw (marker 1 its grip).
  // The wind-up's first frame is marked (a projectile may leave on it).
  g[38] = {{{6, 1, 0, kStanding, 0, 0, kKindPunch}, {6, kLast, 0, kStanding, 0, 0, 0, 1}}, {0}};
  g[39] = {{{4, 0, 0, kStanding, 0, 0, kKindPunch}, {10, 1, 0, kStanding, 0, 4, kKindPunch},
            {8, kLast, 0, kStanding, 0, 0, 0, 1}},
           {0}};
  g[40] = {{{3, 0, 0, kStanding, 0, 3, kKindPunch}, {3, 1, -1, kStanding, 0, 3, kKindPunch}}, {0}};
  g[42] = {{{4, 0, 0, kStanding, 0, 0}, {4, 1, 0, kStanding, 0, 0}, {12, kLast, 0, kStanding, 0, 0}}, {0}};
  // 43: a jumping special (each strength the jump attack's frames), 44 a
  // charged strike.
  g[43] = Attack(kStanding, kJumpBoxes, kKindJump);
  g[44] = Attack(kStanding, kPunchBoxes, kKindPunch);
  return g;
}

struct AnimationTable {
  std::vector<FighterFrame> frames;
  pf::Ptr32<const FighterFrame> sequences[kCommonGroups][kSequences];
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> groups[kCommonGroups];
  explicit AnimationTable(const std::vector<GroupSpec>& specs) {
    std::vector<size_t> first;
    for (int g = 0; g < kCommonGroups; ++g) {
      first.push_back(frames.size());
      for (const FrameSpec& s : specs[g].frames) frames.push_back(MakeFrame(g, s));
    }
    frames.push_back(FighterFrame{});  // what a look past the last frame reads
    for (int g = 0; g < kCommonGroups; ++g) {
      const std::vector<int>& starts = specs[g].starts;
      for (int s = 0; s < kSequences; ++s) {
        const int at = starts[std::min<size_t>(size_t(s), starts.size() - 1)];
        sequences[g][s] = &frames[first[g] + size_t(at)];
      }
      groups[g] = sequences[g];
    }
  }
};

const AnimationTable& Table() {
  static const AnimationTable t(Groups());
  return t;
}

}  // namespace

const void* common_animation_table() { return Table().groups; }
