// Character 9's data: the throw box, the shot's steps, and placeholders of
// ours in the fighters' layouts: the animation table (the common states'
// groups the plain fighter's, groups 32-40 its own moves, and the shot's six
// animations, from the move frames of data/fighters/c9.txt, which the data
// builder checked against the marks and closing frames the moves wait on),
// the computer side's table, the shot's box record.
#include "titles/damson/fighters/c9.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"

const int8_t kC9ThrowBox[1][4] = {{-24, 53, 24, 16}};

namespace {

using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;

// The shot's record: an attack box of its own and a box that meets the
// opponent's shot; its frames carry no body.
constexpr uint8_t kShotAttacks[2][12] = {{}, {0, 0, 14, 12, 5, 31, 41, 0, 1, 1, 2, 0}};
constexpr uint8_t kShotClash[2][4] = {{}, {0, 0, 16, 16}};
constexpr uint8_t kNoBox[1][4] = {{}};
const CharacterRecord kShotRecord = {{kNoBox[0], kNoBox[0], kNoBox[0], kNoBox[0], kShotAttacks[0], kShotClash[0]}};
// By strength, 8.8 steps a frame: (x, y) facing +x, then facing -x.
constexpr int16_t kShotSteps[3 * 4] = {0x300, 0, -0x300, 0, 0x500, 0, -0x500, 0, 0x700, 0, -0x700, 0};

struct Tables {
  MoveGroup shot;
  Groups shot_groups[1];
  C9Data data;
  Tables() : data{move_plain_animations(9), shot_groups, &kCommonCharacter, &kShotRecord, kShotSteps} {
    // Sequences 0-2 the upper shot by strength, 3-5 the lower, each looping.
    move_group_build(shot, move_frames(9), kMoveShotGroup, 0);
    shot_groups[0] = shot.sequences;
  }
};

}  // namespace

const C9Data& c9_data(int32_t version) {
  // Each version its own tables; ours are alike in every version.
  static const Tables tables[3];
  return tables[uint32_t(version) < 3u ? uint32_t(version) : 2u].data;
}
