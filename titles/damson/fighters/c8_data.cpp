// Character 8's data: the throw boxes, the stomp's aim heights, and
// placeholders of ours in the fighters' layouts: the animation table (the
// common states' groups the plain fighter's, groups 32-44 its own moves
// with the marks the moves wait on: the weak punch's repeat frame, the
// throws' grip and turn (mark 2), the slide's launch, the flying punch's
// wind-up, rise and level flight, the skimming kick's crouch and held
// flight, the stomp's take-off, contact frame and after-contact flights),
// the computer side's table and the box record, whose attack list adds the
// stomp's (guard class 4, reaction 18: the hit checks mark its contact).
// Each own group is drawn by the fighter bank's picture of its number.
#include <cstring>
#include <vector>

#include "titles/damson/fighters/c8.h"
#include "titles/damson/fighters/c8_c9_pictures.h"
#include "titles/damson/fighters/frame_cells.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"

const int8_t kC8AspenThrowBoxes[6][4] = {{-26, 53, 26, 16}, {-24, 53, 24, 16}, {-32, 53, 32, 16},
                                         {-24, 53, 24, 16}, {-30, 91, 32, 16}, {0, 49, 53, 48}};
const int8_t kC8DamsonThrowBoxes[6][4] = {{-26, 53, 26, 16}, {-24, 53, 24, 16}, {-32, 53, 32, 16},
                                          {-24, 53, 24, 16}, {-29, 52, 29, 30}, {0, 49, 53, 48}};
const int8_t kC8NormalThrowBox[1][4] = {{-26, 53, 26, 16}};

const uint8_t kC8AimHeights[3][12] = {
    {81, 76, 71, 82, 81, 74, 97, 85, 78, 105, 94, 97},
    {60, 54, 48, 53, 60, 57, 58, 56, 48, 53, 62, 10},
    {53, 64, 65, 66, 53, 73, 87, 70, 91, 109, 69, 104},
};

namespace {

constexpr int16_t kEnd = kCellEnd;
constexpr uint8_t kStompBox = 9;  // the attack list's entry past the plain fighter's

Cells Blow(uint8_t box, bool low = false) { return {{3, 0, 0, low}, {5, 0, 0, low, box}, {6, 0, 0, low}, {1, kEnd, 0, low}}; }
// The weak punch: its marked frame takes a fresh press as a repeat.
Cells Jab(bool low) { return {{2, 0, 0, low}, {4, 1, 0, low, 1}, {4, 1, 0, low}, {4, kEnd, 0, low}}; }
// A throw: the grip, the marked throwing frame, the turn (mark 2), the end.
Cells Throw() { return {{4, 0}, {4, 1}, {10, 0}, {6, 2}, {8, 0}, {4, kEnd}}; }
Cells Slide() { return {{3, 0, 0, true}, {4, 1, 0, true, 7}, {6, 0, 0, true, 7}, {6, kEnd, 0, true}}; }
Cells Air(uint8_t box) { return {{3, 0}, {8, 0, 0, false, box}, {8, kEnd, 0, false, box}}; }
Cells Pose() { return {{10, 0}, {40, 0}, {30, kEnd}}; }
// The flying punch: the wind-up, the rise and fall, the level flight.
std::vector<Cells> Flight() {
  constexpr int8_t kFlat = kC8PicFly;
  return {{{4, 0}, {4, 0}, {2, kEnd}},
          {{8, 0, 0, false, 4}, {8, kEnd, -1, false, 4}},
          {{4, 0, 0, false, 4, kFlat}, {4, kEnd, -1, false, 4, kFlat}}};
}
// The skimming kick: marked crouch frames, the launch, the marked frame
// held till the landing, the landing crouch.
Cells SkimKick() {
  constexpr int8_t kLow = kC8PicSkim;
  return {{3, 1, 0, true}, {3, 1, 0, true}, {4, 0, 0, false, 7, kLow}, {6, 1, 0, false, 7, kLow}, {4, 0, 0, true}, {6, kEnd, 0, true}};
}
// The head stomp: by strength the marked crouch, the take-off, the marked
// contact frame held till it touches, the contact's end; by strength the
// rebound's marked start and its looping leap; the dive punches; the bounce.
std::vector<Cells> Stomp() {
  constexpr int8_t kFeet = kC8PicStomp;
  const Cells start = {{4, 1, 0, true}, {3, 0}, {6, 0, 0, false, 0, kFeet}, {4, 1, 0, false, kStompBox, kFeet}, {6, 0}, {4, kEnd}};
  const Cells rebound = {{4, 1}, {6, 0}, {8, 0}, {8, kEnd, -1}};
  const Cells dive = {{3, 0}, {20, 0, 0, false, 3}, {20, kEnd, 0, false, 3}};
  const Cells bounce = {{8, 0}, {8, kEnd, -1}};
  return {start, start, start, rebound, rebound, rebound, dive, dive, dive, bounce, bounce, bounce, bounce};
}

std::vector<Cells> GroupCells(int g) {
  switch (g) {
    case kC8Victory: return {Pose(), Pose()};
    case kC8StandPunch: return {Jab(false), Blow(3), Blow(4), Throw(), Throw()};
    case kC8StandKick: return {Blow(2), Blow(5), Blow(5)};
    case kC8CrouchPunch: return {Jab(true), Blow(3, true), Blow(6, true)};
    case kC8CrouchKick: return {Blow(7, true), Blow(7, true), Slide()};
    case kC8AirPunch:
    case kC8AirKick: return std::vector<Cells>(6, Air(8));
    case kC8FlyWeak:
    case kC8FlyMedium:
    case kC8FlyStrong: return Flight();
    case kC8Stomp: return Stomp();
    case kC8Skim: return std::vector<Cells>(3, SkimKick());
    default: return {{{16, 0}, {16, kEnd, -1}}};
  }
}

using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;

struct Tables {
  CellGroup own[kC8Groups - 32];
  Groups groups[kStandinGroups];
  Groups cpu[kStandinGroups];
  uint8_t attacks[kStompBox + 1][12];
  CharacterRecord body;
  C8Data data;
  Tables() : attacks(), body(kStandinCharacter), data{groups, cpu, &body} {
    const auto* plain = static_cast<const Groups*>(standin_animation_table());
    const auto* computer = static_cast<const Groups*>(standin_cpu_animation_table(8));
    for (int g = 0; g < kStandinGroups; ++g) groups[g] = plain[g], cpu[g] = computer[g];
    for (int g = 32; g < kC8Groups; ++g) {
      own[g - 32].Build(GroupCells(g), uint16_t(kStandinGroupPictures + g));
      groups[g] = own[g - 32].sequences;
    }
    // A computer side keeps its own groups but for the victory pose.
    cpu[kC8Victory] = groups[kC8Victory];
    std::memcpy(attacks, kStandinAttackBoxes, sizeof kStandinAttackBoxes);
    constexpr uint8_t kStomp[12] = {20, 30, 20, 16, 5, 10, 41, 4, 2, 2, 3, 18};
    std::memcpy(attacks[kStompBox], kStomp, sizeof kStomp);
    body.tables[kBoxAttack] = attacks[0];
  }
};

}  // namespace

const C8Data& c8_data(int32_t version) {
  // Each version its own tables; ours are alike in every version.
  static const Tables tables[3];
  return tables[uint32_t(version) < 3u ? uint32_t(version) : 2u].data;
}
