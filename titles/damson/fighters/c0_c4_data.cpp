// Characters 0 and 4's data, placeholders of ours in the fighters' own
// layouts: the animation tables (the common states' groups 0-31 the plain
// fighter's, groups 32-43 their own moves with the marks and closing frames
// the moves wait on), the shots' animations, box records and speeds, the
// throw boxes and the hold offsets. Each group is drawn by the fighter
// bank's picture of its number, or by one of the two characters' own
// pictures of their moves (fighters/c0_c4_pictures.h).
#include <vector>

#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c0_c4_pictures.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"

namespace {

constexpr int kSequences = 16;
constexpr int16_t kClose = int16_t(0x8000);

// A frame of ours: time, attribute (mark, closing), jump, crouching body,
// attack box (of kStandinAttackBoxes; a shot's of kShotAttack), the kind of
// attack it shows a computer opponent (byte 23) and the attack's end
// (byte 22: a computer's guard may drop).
struct FrameSpec {
  uint16_t time;
  int16_t attr;
  int16_t jump = 0;
  bool crouching = false;
  uint8_t attack = 0;
  uint8_t kind = 0;
  uint8_t over = 0;
  int8_t picture = -1;  // one of the moves' own pictures; -1 the group's
};
// The kinds the attacks show: punch, kick, low punch, from the air, low kick.
constexpr uint8_t kKindPunch = 3, kKindKick = 4, kKindLowPunch = 5, kKindAir = 6, kKindLowKick = 7;
using Sequence = std::vector<FrameSpec>;

FighterFrame Frame(uint16_t pattern, const FrameSpec& s) {
  FighterFrame f{};
  f.timer = s.time;
  f.attribute = s.attr;
  f.pattern = s.picture >= 0 ? uint16_t(kC0PictureFirst + s.picture) : pattern;
  f.jump = s.jump;
  // Body boxes 1-3, weak point, attack, push, the spark's layer, then the
  // crouching mark (bytes 8-23).
  constexpr uint8_t kStand[16] = {1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  constexpr uint8_t kCrouch[16] = {4, 4, 3, 4, 0, 1, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  for (int i = 0; i < 16; ++i) f.rest[i] = s.crouching ? kCrouch[i] : kStand[i];
  f.rest[kFrameAttack - 8] = s.attack;
  f.rest[22 - 8] = s.over;
  f.rest[23 - 8] = s.kind;
  return f;
}

// The moves' sequences.
Sequence Strike(uint8_t box, bool crouching, uint8_t kind) {
  return {{3, 0, 0, crouching, 0, kind}, {4, 1, 0, crouching, box, kind}, {6, kClose, 0, crouching, 0, 0, 1}};
}
std::vector<Sequence> Normals(const uint8_t (&boxes)[3], bool crouching, bool pairs, uint8_t kind) {
  std::vector<Sequence> q;
  for (uint8_t box : boxes) {
    q.push_back(Strike(box, crouching, kind));
    if (pairs) q.push_back(Strike(box, crouching, kind));
  }
  return q;
}
// An air attack holds its last frame until the landing.
std::vector<Sequence> AirNormals(uint8_t box) {
  const Sequence s = {{3, 0, 0, false, 0, kKindAir}, {8, 1, 0, false, box, kKindAir}, {8, kClose, 0, false, box, kKindAir}};
  return std::vector<Sequence>(6, s);
}
// The shot: the wind-up, the push (closing: the shot leaves), the recovery.
std::vector<Sequence> ShotMoves() {
  return std::vector<Sequence>(3, {{8, 0, 0, false, 0, kKindPunch}, {4, kClose, 1}, {40, kClose, 0, false, 0, 0, 1}});
}
// The lunge: the crouch (marked), the rising fist, the fist held out while
// falling (marked), the landing, the closing frame.
std::vector<Sequence> Lunges() {
  return std::vector<Sequence>(3, {{3, 1, 0, true, 0, kKindPunch},
                                   {24, 0, 0, false, 4, kKindPunch, 0, kC0PicLunge},
                                   {2, 2, 0, false, 4, kKindPunch, 0, kC0PicLunge},
                                   {6, 0},
                                   {4, kClose, 0, false, 0, 0, 1}});
}
// The rush: 0 the hop, 1 the landing, 2-4 the spins on the ground by
// strength, 5-7 in the air, 8 the fall after an air rush.
std::vector<Sequence> Rushes() {
  const Sequence spin = {{3, 0, 0, false, 3, kKindKick, 0, kC0PicSpinFront},
                         {3, kClose, -1, false, 3, kKindKick, 0, kC0PicSpinBack}};
  return {{{16, kClose}}, {{8, kClose}}, spin, spin, spin, spin, spin, spin, {{8, kClose}}};
}
std::vector<Sequence> Victories() {
  return {{{10, 0, 0, false, 0, 0, 0, kC0PicVictoryArms}, {30, kClose, 0, false, 0, 0, 0, kC0PicVictoryArms}},
          {{20, 0, 0, false, 0, 0, 0, kC0PicVictoryFist}, {20, kClose, 0, false, 0, 0, 0, kC0PicVictoryFist}}};
}
// The throws: the grip, the marked frame that throws, the toss; character
// 4's kick throw leaps first (a marked crouch, the leap, the throw, the
// flight held till the landing, the turn).
std::vector<Sequence> Throws(bool four) {
  constexpr int8_t kGrip = kC0PicGrip;
  const Sequence punch = {{4, 0, 0, false, 0, 0, 0, kGrip}, {4, 1, 0, false, 0, 0, 0, kGrip}, {12, 0}, {6, kClose}};
  if (!four) return {punch, punch};
  return {punch, {{3, 1, 0, true}, {6, 0}, {4, 1, 0, false, 0, 0, 0, kGrip}, {2, 0}, {8, kClose}}};
}

struct Group {
  std::vector<FighterFrame> frames;
  std::vector<size_t> starts;
};

struct AnimationSet {
  std::vector<Group> own;  // groups 32 on
  pf::Ptr32<const FighterFrame> sequences[kC0Groups - 32][kSequences];
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> groups[kStandinGroups];
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> cpu_groups[kStandinGroups];
  explicit AnimationSet(bool four) {
    constexpr uint8_t kPunches[3] = {1, 3, 4}, kKicks[3] = {2, 5, 5}, kLowPunches[3] = {1, 3, 6},
                      kLowKicks[3] = {7, 7, 7};
    const std::vector<Sequence> lists[kC0Groups - 32] = {
        Normals(kPunches, false, true, kKindPunch), Normals(kKicks, false, true, kKindKick),
        Normals(kLowPunches, true, false, kKindLowPunch), Normals(kLowKicks, true, false, kKindLowKick),
        AirNormals(8), AirNormals(8), ShotMoves(), Lunges(), Rushes(),
        Victories(), Throws(four),
        {{{20, 0, 0, false, 0, 0, 0, kC0PicMatchPose}, {10, kClose, 0, false, 0, 0, 0, kC0PicMatchPose}}},
    };
    own.resize(kC0Groups - 32);
    for (int g = 0; g < kC0Groups - 32; ++g) {
      for (const Sequence& q : lists[g]) {
        own[size_t(g)].starts.push_back(own[size_t(g)].frames.size());
        for (const FrameSpec& s : q) own[size_t(g)].frames.push_back(Frame(uint16_t(kStandinGroupPictures + 32 + g), s));
      }
      own[size_t(g)].frames.push_back(FighterFrame{});  // what a look past the last frame reads
    }
    const auto* plain = static_cast<const pf::Ptr32<const pf::Ptr32<const FighterFrame>>*>(standin_animation_table());
    for (int g = 0; g < kStandinGroups; ++g) groups[g] = plain[g];
    for (int g = 0; g < kC0Groups - 32; ++g) {
      const Group& group = own[size_t(g)];
      for (int s = 0; s < kSequences; ++s) {
        const size_t at = group.starts[size_t(s) < group.starts.size() ? size_t(s) : group.starts.size() - 1];
        sequences[g][s] = &group.frames[at];
      }
      groups[32 + g] = sequences[g];
    }
    const auto* cpu =
        static_cast<const pf::Ptr32<const pf::Ptr32<const FighterFrame>>*>(standin_cpu_animation_table(four ? 4 : 0));
    for (int g = 0; g < kStandinGroups; ++g) cpu_groups[g] = g >= kC0Shot && g < kC0Groups ? groups[g] : cpu[g];
  }
};

// The shots: a ball of each strength, its attack and push boxes.
constexpr uint8_t kShotAttack[4][12] = {
    {},
    {0, 0, 10, 8, 4, 10, 41, 0, 1, 1, 2, 0},
    {0, 0, 12, 10, 5, 11, 41, 0, 1, 1, 2, 0},
    {0, 0, 14, 12, 6, 12, 42, 0, 2, 2, 3, 0},
};
constexpr uint8_t kShotPush[2][4] = {{}, {0, 0, 12, 12}};
constexpr uint8_t kNoBox[1][4] = {{}};
constexpr uint8_t kShotKind = 1;
struct ShotSet {
  FighterFrame frames[3][2];
  FighterFrame end{};
  pf::Ptr32<const FighterFrame> sequences[kSequences];
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> groups[1];
  ShotSet() {
    for (int s = 0; s < 3; ++s) {
      const int8_t ball = int8_t(kC0PicBallWeak + s);
      frames[s][0] = Frame(0, {4, 0, 0, false, uint8_t(1 + s), 0, 0, ball});
      frames[s][1] = Frame(0, {4, kClose, -1, false, uint8_t(1 + s), 0, 0, ball});
      for (FighterFrame& f : frames[s]) {
        for (int i : {0, 1, 2, 3}) f.rest[i] = 0;  // no body
        f.rest[kFramePush - 8] = 1;
        f.rest[16 - 8] = kShotKind;  // the kind the shot shows a computer opponent
      }
    }
    for (int s = 0; s < kSequences; ++s) sequences[s] = frames[s < 3 ? s : 2];
    groups[0] = sequences;
  }
};
const CharacterRecord kShotBoxes = {{kNoBox[0], kNoBox[0], kNoBox[0], kNoBox[0], kShotAttack[0], kShotPush[0]}};
// By strength, 8.8 steps a frame: (x, y) facing +x, then facing -x.
constexpr int16_t kShotSteps[3 * 4] = {0x300, 0, -0x300, 0, 0x400, 0, -0x400, 0, 0x500, 0, -0x500, 0};
// Both throws reach the same box in front.
constexpr int8_t kThrowBoxes[2][4] = {{-24, 53, 24, 16}, {-24, 53, 24, 16}};

struct CharacterData {
  AnimationSet animations;
  ShotSet shots;
  C0Data data;
  explicit CharacterData(bool four)
      : animations(four),
        shots(),
        data{animations.groups, animations.cpu_groups, shots.groups, kThrowBoxes[0], &kStandinHoldOffsets, &kStandinCharacter, &kShotBoxes,
             kShotSteps} {}
};

}  // namespace

const C0Data& c0_data(int32_t character, int32_t version) {
  // Each version its own tables; ours are alike in every version.
  static const CharacterData sets[2][3] = {{CharacterData(false), CharacterData(false), CharacterData(false)},
                                           {CharacterData(true), CharacterData(true), CharacterData(true)}};
  const uint32_t v = uint32_t(version) < 3u ? uint32_t(version) : 2u;
  return sets[character == 4 ? 1 : 0][v].data;
}
