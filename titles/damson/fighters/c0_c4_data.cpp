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
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"

namespace {

struct AnimationSet {
  MoveGroup own[kC0Groups - 32];  // groups 32 on
  MoveGroup shot;
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> groups[kCommonGroups];
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> shot_groups[1];
  explicit AnimationSet(int character) {
    const MoveFrames rows = move_frames(character);
    const auto* plain = static_cast<const pf::Ptr32<const pf::Ptr32<const FighterFrame>>*>(common_animation_table());
    for (int g = 0; g < kCommonGroups; ++g) groups[g] = plain[g];
    for (int g = 0; g < kC0Groups - 32; ++g) {
      move_group_build(own[g], rows, uint8_t(32 + g), uint16_t(kCommonGroupPictures + 32 + g));
      groups[32 + g] = own[g].sequences;
    }
    move_group_build(shot, rows, kMoveShotGroup, 0);
    shot_groups[0] = shot.sequences;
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
        data{animations.groups, animations.shot_groups, kThrowBoxes[0], &kCommonHoldOffsets, &kCommonCharacter,
             &kShotBoxes,       kShotSteps} {}
};

}  // namespace

const C0Data& c0_data(int32_t character, int32_t version) {
  // Each version its own tables; ours are alike in every version.
  static const CharacterData sets[2][3] = {{CharacterData(0), CharacterData(0), CharacterData(0)},
                                           {CharacterData(4), CharacterData(4), CharacterData(4)}};
  const uint32_t v = uint32_t(version) < 3u ? uint32_t(version) : 2u;
  return sets[character == 4 ? 1 : 0][v].data;
}
