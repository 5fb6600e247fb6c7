// Character 3's data, placeholders of ours in the fighters' layouts: the
// animation table (the common states' groups the plain fighter's, groups
// 32-44 the character's own moves with the marks and closing frames its
// code waits on), the shot's three frame lists, box record and speeds, the
// throw boxes and the hold lists. Each own group is drawn by the fighter bank's picture of
// its number.
#include "titles/damson/fighters/c3.h"
#include "titles/damson/fighters/c3_c5_pictures.h"
#include "titles/damson/fighters/fighter_common.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"

namespace {

constexpr int16_t kClose = kFrameClose;
// A release frame: marked, and 1 in the high byte (NORMAL's release).
constexpr int16_t kRelease = 0x0101;
using Cells = FrameCells;

// A strike: wind-up, the marked blow (a repeat may come on it), the return.
Cells Blow(uint8_t box, bool low = false) { return {{3, 0, 0, 0, low}, {5, 1, 0, box, low}, {6, kClose, 0, 0, low}}; }
// The crouching medium and strong kicks swing on marks 1 and 2.
Cells SwingKick(uint8_t box, int16_t mark) { return {{3, mark, 0, 0, true}, {5, 0, 0, box, true}, {6, kClose, 0, 0, true}}; }
// A throw: the grip, the marked frame that throws, the toss.
Cells Throw() { return {{4, 0}, {4, 1}, {12, 0}, {6, kClose}}; }
// An air attack holds its blow till the landing.
Cells AirBlow(uint8_t box) { return {{3, 0}, {8, 0, 0, box}, {8, kClose, 0, box}}; }
// The hop kick's flight, held till it lands.
Cells Hop() { return {{4, 0}, {8, kClose, 0, 5}}; }

std::vector<Cells> Groups(int g) {
  if (g >= kC3Groups) return {};
  switch (g) {
    case kC3StandPunch: return {Blow(1), Blow(1), Blow(3), Blow(3), Blow(4), Blow(4), Throw(), Throw()};
    case kC3StandKick: return {Blow(2), Blow(5), Blow(5), Blow(5), Blow(5), Hop(), Blow(5)};
    case kC3CrouchPunch: return {Blow(1, true), Blow(3, true), Blow(6, true)};
    case kC3CrouchKick: return {Blow(7, true), SwingKick(7, 1), SwingKick(7, 2)};
    case kC3AirPunch:
    case kC3AirKick: return std::vector<Cells>(6, AirBlow(8));
    // The shot move: wind-up, the release, the follow-through.
    case kC3ShotMove: return std::vector<Cells>(3, {{8, 0}, {4, kRelease}, {12, kClose}});
    // The rising kick: the crouch, the launch (NORMAL hovers on it), the
    // kick held up through the climb and the fall, the landing.
    case kC3RisingKick:
      return std::vector<Cells>(3, {{3, 0}, {4, kRelease, 0, 5, false, kC3PicRisingKick}, {30, 1, 0, 5, false, kC3PicRisingKick},
                                    {6, 0}, {4, kClose}});
    // The victory poses: the cheer (its mark the victory sound), then held.
    case kC3Victory: return std::vector<Cells>(2, {{10, 0}, {2, 38}, {30, kClose}});
    // The air throws: the grip, the release (closing) held till the landing.
    case kC3AirThrow: return std::vector<Cells>(2, {{6, 0, 0, 0, false, kC3PicSlam}, {8, kClose, 0, 0, false, kC3PicSlam}});
    case kC3PunchThrowLanding:
    case kC3KickThrowLanding: return {{{8, 0, 0, 0, false, kC3PicSlam}, {6, kClose}}};
    default: return {{{60, 0, 0, 0, false, kC3PicEnding}, {30, kClose, 0, 0, false, kC3PicEnding}}};  // the ending's last pose
  }
}

uint16_t Picture(int g) { return uint16_t(kStandinGroupPictures + g); }

// The shot: a spinning blade of each strength, small then wide.
constexpr uint8_t kShotBox[2][4] = {{}, {0, 0, 41, 17}};
struct ShotSet {
  uint8_t attacks[7][12] = {};
  CharacterRecord boxes{};
  FighterFrame frames[3][3];
  pf::Ptr32<const FighterFrame> sequences[FighterAnimations::kSequences];
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> groups[1];
  explicit ShotSet(bool normal) {
    for (int s = 0; s < 3; ++s) {
      const uint8_t code = normal ? 0x0B : uint8_t(0x87 + s);
      const uint8_t near[12] = {0, 0, 13, 8, code, uint8_t(20 + s), 41, 0, 1, 1, 2, 0};
      const uint8_t wide[12] = {16, 0, 35, 8, code, uint8_t(20 + s), 41, 0, 1, 1, 2, 0};
      for (int i = 0; i < 12; ++i) attacks[1 + s][i] = near[i], attacks[4 + s][i] = wide[i];
      const uint16_t picture = uint16_t(kStandinGroupPictures + kC3ShotMove);
      frames[s][0] = fgt_frame_make(picture, {3, 0, 0, uint8_t(1 + s), false, kC3PicBlade});
      frames[s][1] = fgt_frame_make(picture, {3, 0, 0, uint8_t(4 + s), false, kC3PicBladeWide});
      frames[s][2] = fgt_frame_make(picture, {3, kClose, -2, uint8_t(4 + s), false, kC3PicBladeWide});
      for (FighterFrame& f : frames[s]) {
        for (int i : {0, 1, 2, 3}) f.rest[i] = 0;  // no body
        f.rest[kFramePush - 8] = 1;
      }
    }
    for (int i = 0; i < 4; ++i) boxes.tables[i] = kShotBox[0];
    boxes.tables[kBoxAttack] = attacks[0];
    boxes.tables[kBoxPush] = kShotBox[0];
    for (int s = 0; s < FighterAnimations::kSequences; ++s) sequences[s] = frames[s < 3 ? s : 2];
    groups[0] = sequences;
  }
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
constexpr uint8_t kHoldListOf[kHoldVictims] = {0, 1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10};
const HoldOffsetTable kHolds = hold_table_make(kHoldLists.lists[0], kC3HoldEntries, kHoldListOf);

struct CharacterData {
  FighterAnimations animations{kStandinGroups, Groups, Picture};
  ShotSet shot;
  C3Data data;
  explicit CharacterData(bool normal)
      : shot(normal),
        data{animations.table(), shot.groups, kThrowBoxes[0], &kStandinCharacter, &shot.boxes, kShotSteps, &kHolds} {}
};

}  // namespace

const C3Data& c3_data(int32_t version) {
  static const CharacterData sets[3] = {CharacterData(true), CharacterData(false), CharacterData(false)};
  return sets[uint32_t(version) < 3u ? uint32_t(version) : 2u].data;
}
