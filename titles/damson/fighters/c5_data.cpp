// Character 5's data, placeholders of ours in the fighters' layouts: the
// animation table (the common states' groups the plain fighter's but the
// wall jump, groups 32-50 the character's own, 47-50 DAMSON's only, and the
// shot's animation from the move frames of data/fighters/c5.txt, which the
// data builder checked against the marks and closing frames its code waits
// on), the shot's hit records and speeds, and the throw boxes. Each own
// group is drawn by the fighter bank's picture of its number or one of its
// moves' own (the aerial spins by the spin's).
#include "titles/damson/fighters/c5.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"

namespace {

// The shot: a glowing piece of the overlay, thrown; its hit records differ
// in the attack box by strength.
constexpr uint8_t kShotClash[2][4] = {{}, {0, 0, 16, 16}};
constexpr uint8_t kNoBox[1][4] = {{}};
constexpr uint8_t kShotAttacks[3][2][12] = {
    {{}, {0, 0, 10, 10, 4, 30, 41, 0, 1, 1, 2, 0}},
    {{}, {0, 0, 12, 12, 5, 31, 41, 0, 1, 1, 2, 0}},
    {{}, {0, 0, 14, 14, 6, 32, 42, 0, 2, 2, 3, 0}},
};
const CharacterRecord kShotRecords[3] = {
    {{kNoBox[0], kNoBox[0], kNoBox[0], kNoBox[0], kShotAttacks[0][0], kShotClash[0]}},
    {{kNoBox[0], kNoBox[0], kNoBox[0], kNoBox[0], kShotAttacks[1][0], kShotClash[0]}},
    {{kNoBox[0], kNoBox[0], kNoBox[0], kNoBox[0], kShotAttacks[2][0], kShotClash[0]}},
};
// The shot's animation cell: the three strengths' entries all the one
// described sequence.
struct ShotSet {
  MoveGroup frames;
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> cell[1];
  ShotSet() {
    move_group_build(frames, move_frames(5), kMoveShotGroup, 0);
    cell[0] = frames.sequences;
  }
  ShotSet(const ShotSet&) = delete;
  ShotSet& operator=(const ShotSet&) = delete;
};
// By strength, 8.8 steps a frame: (x, y) facing +x, then facing -x.
constexpr int16_t kShotSteps[3 * 4] = {768, 0, -768, 0, 1024, 0, -1024, 0, 1280, 0, -1280, 0};
constexpr int8_t kThrowBoxes[2][4] = {{-32, 53, 32, 16}, {-30, 56, 32, 30}};

struct CharacterData {
  ShotSet shot;
  C5Data data;
  CharacterData()
      : data{move_plain_animations(5), shot.cell, kThrowBoxes[0], &kCommonCharacter, kShotRecords, kShotSteps} {}
};

}  // namespace

const C5Data& c5_data(int32_t version) {
  // Each version its own tables; ours are alike in every version.
  static const CharacterData sets[3];
  return sets[uint32_t(version) < 3u ? uint32_t(version) : 2u].data;
}
