// Characters 0 and 4's data, placeholders of ours in the fighters' own
// layouts: the animation tables (the common states' groups 0-31 the plain
// fighter's, groups 32-43 their own moves and the shots' animations built
// from the move frames of data/fighters/c0.txt and c4.txt, which the data
// builder checked), the shots' box records and speeds, the throw boxes and
// the hold offsets. Each group is drawn by the fighter
// bank's picture of its number, or by one of the two characters' own
// pictures of their moves (fighters/c0_c4_pictures.h).
#include <vector>

#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c0_c4_pictures.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"

namespace {

constexpr int kSequences = kMoveSequences;

// A described frame in the fighters' layout: its picture the group's (or
// one of the moves' own), the body boxes of a stance or crouch, its attack
// box, the attack's end (byte 22) and the kind it shows a computer (23).
FighterFrame Frame(uint16_t pattern, const MoveFrame& m) {
  FighterFrame f{};
  f.timer = m.time;
  f.attribute = m.attribute;
  f.pattern = m.picture >= 0 ? uint16_t(kC0PictureFirst + m.picture) : pattern;
  f.jump = m.jump;
  // Body boxes 1-3, weak point, attack, push, the spark's layer, then the
  // crouching mark (bytes 8-23).
  constexpr uint8_t kStand[16] = {1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  constexpr uint8_t kCrouch[16] = {4, 4, 3, 4, 0, 1, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  for (int i = 0; i < 16; ++i) f.rest[i] = m.crouching != 0 ? kCrouch[i] : kStand[i];
  f.rest[kFrameAttack - 8] = m.attack;
  f.rest[22 - 8] = m.over;
  f.rest[23 - 8] = m.kind;
  return f;
}

// A group's frames in sequence order, each sequence's first frame, and a
// blank record after the last (what a look past it reads).
struct Group {
  std::vector<FighterFrame> frames;
  std::vector<size_t> starts;
  pf::Ptr32<const FighterFrame> sequences[kSequences];
  // Every sequence past the described ones shows the last.
  void Link() {
    frames.push_back(FighterFrame{});
    for (int s = 0; s < kSequences; ++s) {
      const size_t at = starts.empty() ? frames.size() - 1 : starts[size_t(s) < starts.size() ? size_t(s) : starts.size() - 1];
      sequences[s] = &frames[at];
    }
  }
};
// The described rows of `group`, in order (a shot's with its own body).
void Gather(Group& g, const MoveFrames& rows, uint8_t group, uint16_t pattern) {
  int sequence = -1;
  for (int i = 0; i < rows.count; ++i) {
    const MoveFrame& m = rows.rows[i];
    if (m.group != group) continue;
    if (m.sequence != sequence) g.starts.push_back(g.frames.size()), sequence = m.sequence;
    g.frames.push_back(Frame(pattern, m));
    if (group != kMoveShotGroup) continue;
    FighterFrame& f = g.frames.back();
    for (int b : {0, 1, 2, 3}) f.rest[b] = 0;  // no body
    f.rest[kFramePush - 8] = 1;
    f.rest[16 - 8] = m.kind;  // the kind the shot shows a computer opponent
    f.rest[23 - 8] = 0;
  }
  g.Link();
}

struct AnimationSet {
  Group own[kC0Groups - 32];  // groups 32 on
  Group shot;
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> groups[kStandinGroups];
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> cpu_groups[kStandinGroups];
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> shot_groups[1];
  explicit AnimationSet(int character) {
    const MoveFrames rows = move_frames(character);
    const auto* plain = static_cast<const pf::Ptr32<const pf::Ptr32<const FighterFrame>>*>(standin_animation_table());
    for (int g = 0; g < kStandinGroups; ++g) groups[g] = plain[g];
    for (int g = 0; g < kC0Groups - 32; ++g) {
      Gather(own[g], rows, uint8_t(32 + g), uint16_t(kStandinGroupPictures + 32 + g));
      groups[32 + g] = own[g].sequences;
    }
    Gather(shot, rows, kMoveShotGroup, 0);
    shot_groups[0] = shot.sequences;
    const auto* cpu =
        static_cast<const pf::Ptr32<const pf::Ptr32<const FighterFrame>>*>(standin_cpu_animation_table(character));
    for (int g = 0; g < kStandinGroups; ++g) cpu_groups[g] = g >= kC0Shot && g < kC0Groups ? groups[g] : cpu[g];
  }
  AnimationSet(const AnimationSet&) = delete;
  AnimationSet& operator=(const AnimationSet&) = delete;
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
const CharacterRecord kShotBoxes = {{kNoBox[0], kNoBox[0], kNoBox[0], kNoBox[0], kShotAttack[0], kShotPush[0]}};
// By strength, 8.8 steps a frame: (x, y) facing +x, then facing -x.
constexpr int16_t kShotSteps[3 * 4] = {0x300, 0, -0x300, 0, 0x400, 0, -0x400, 0, 0x500, 0, -0x500, 0};
// Both throws reach the same box in front.
constexpr int8_t kThrowBoxes[2][4] = {{-24, 53, 24, 16}, {-24, 53, 24, 16}};

struct CharacterData {
  AnimationSet animations;
  C0Data data;
  explicit CharacterData(int character)
      : animations(character),
        data{animations.groups,   animations.cpu_groups, animations.shot_groups, kThrowBoxes[0], &kStandinHoldOffsets,
             &kStandinCharacter,  &kShotBoxes,           kShotSteps} {}
};

}  // namespace

const C0Data& c0_data(int32_t character, int32_t version) {
  // Each version its own tables; ours are alike in every version.
  static const CharacterData sets[2][3] = {{CharacterData(0), CharacterData(0), CharacterData(0)},
                                           {CharacterData(4), CharacterData(4), CharacterData(4)}};
  const uint32_t v = uint32_t(version) < 3u ? uint32_t(version) : 2u;
  return sets[character == 4 ? 1 : 0][v].data;
}
