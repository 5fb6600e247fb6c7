// Character 3's data, placeholders of ours in the fighters' layouts: the
// animation table (the common states' groups the plain fighter's, groups
// 32-44 and the shot's three frame lists the character's own, from the move
// frames of data/fighters/c3.txt, which the data builder checked against
// the marks and closing frames its code waits on), the shot's box record
// and speeds, the throw boxes and the hold lists. Each own group is drawn by
// the fighter bank's picture of its number or one of its moves' own.
#include "titles/damson/fighters/c3.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"

namespace {

// The shot: a spinning blade of each strength, small then wide.
constexpr uint8_t kShotBox[2][4] = {{}, {0, 0, 41, 17}};
struct ShotSet {
  uint8_t attacks[7][12] = {};
  CharacterRecord boxes{};
  MoveGroup frames;
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> groups[1];
  explicit ShotSet(bool normal) {
    for (int s = 0; s < 3; ++s) {
      const uint8_t code = normal ? 0x0B : uint8_t(0x87 + s);
      const uint8_t near[12] = {0, 0, 13, 8, code, uint8_t(20 + s), 41, 0, 1, 1, 2, 0};
      const uint8_t wide[12] = {16, 0, 35, 8, code, uint8_t(20 + s), 41, 0, 1, 1, 2, 0};
      for (int i = 0; i < 12; ++i) attacks[1 + s][i] = near[i], attacks[4 + s][i] = wide[i];
    }
    for (int i = 0; i < 4; ++i) boxes.tables[i] = kShotBox[0];
    boxes.tables[kBoxAttack] = attacks[0];
    boxes.tables[kBoxPush] = kShotBox[0];
    move_group_build(frames, move_frames(3), kMoveShotGroup, 0);
    groups[0] = frames.sequences;
  }
  ShotSet(const ShotSet&) = delete;
  ShotSet& operator=(const ShotSet&) = delete;
};
// By strength, 8.8 steps a frame: (x, y) facing +x, then facing -x.
constexpr int16_t kShotSteps[3 * 4] = {0x300, 0, -0x300, 0, 0x400, 0, -0x400, 0, 0x500, 0, -0x500, 0};
constexpr int8_t kThrowBoxes[4][4] = {{-24, 53, 24, 16}, {-24, 53, 24, 16}, {-32, 72, 22, 16}, {-32, 40, 22, 16}};

// The hold lists by victim, 0 and 4 sharing one: entry 0 the grip in front,
// then the victim swung up over the thrower's head and down behind it (drawn
// behind and turned from the top of the swing on), each victim's list a
// pixel further out than the one before.
struct HoldLists {
  HoldOffset lists[11][kC3HoldEntries];
  constexpr HoldLists() : lists() {
    for (int l = 0; l < 11; ++l) {
      lists[l][0] = {48, 0, 0, 0};
      for (int i = 1; i < kC3HoldEntries; ++i) {
        const bool behind = i > kC3HoldEntries / 2;
        lists[l][i] = {int16_t(48 - 6 * i + (behind ? -l : l)), int16_t(i * (kC3HoldEntries - 1 - i) / 2),
                       int16_t(behind ? 0x81 : 0), 0};
      }
    }
  }
};
constexpr HoldLists kHoldLists;
static_assert(kMoveHoldEntries[3] == kC3HoldEntries, "the builder checks the frames against these lists");
constexpr uint8_t kHoldListOf[kHoldVictims] = {0, 1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10};
const HoldOffsetTable kHolds = hold_table_make(kHoldLists.lists[0], kC3HoldEntries, kHoldListOf);

struct CharacterData {
  ShotSet shot;
  C3Data data;
  explicit CharacterData(bool normal)
      : shot(normal),
        data{move_plain_animations(3), shot.groups, kThrowBoxes[0], &kCommonCharacter, &shot.boxes, kShotSteps, &kHolds} {}
};

}  // namespace

const C3Data& c3_data(int32_t version) {
  static const CharacterData sets[3] = {CharacterData(true), CharacterData(false), CharacterData(false)};
  return sets[uint32_t(version) < 3u ? uint32_t(version) : 2u].data;
}
