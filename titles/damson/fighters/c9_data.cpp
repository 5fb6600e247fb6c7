// Character 9's data: the throw box, the shot's steps, and placeholders of
// ours in the fighters' layouts: the animation table (the common states'
// groups the plain fighter's, groups 32-40 its own moves with the marks
// the moves wait on: the throw's hit frame, the shot move's closing frame
// it fires on and holds through the recovery, the rising punch's and the
// leaping kick's marked crouch before they lift off and the marked frames
// held till they land), the computer side's table, the shot's six
// animations with their box record. Each own group is drawn by the fighter
// bank's picture of its number.
#include <vector>

#include "titles/damson/fighters/c9.h"
#include "titles/damson/fighters/c8_c9_pictures.h"
#include "titles/damson/fighters/frame_cells.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"

const int8_t kC9ThrowBox[1][4] = {{-24, 53, 24, 16}};

namespace {

constexpr int16_t kEnd = kCellEnd;

Cells Blow(uint8_t box, bool low = false) { return {{3, 0, 0, low}, {5, 0, 0, low, box}, {6, 0, 0, low}, {1, kEnd, 0, low}}; }
Cells Throw() { return {{4, 0}, {4, 1}, {12, 0}, {6, kEnd}}; }
Cells Air(uint8_t box) { return {{3, 0}, {8, 0, 0, false, box}, {8, kEnd, 0, false, box}}; }
Cells Pose() { return {{10, 0}, {40, 0}, {30, kEnd}}; }
// The shot move: the wind-up, the closing frame it fires on and holds.
Cells Cast() { return {{6, 0}, {6, 0}, {40, kEnd}}; }
// The rising punch: the marked crouch, the rise, the marked fall held till
// the landing, the landing crouch.
Cells Uppercut() { return {{4, 1, 0, true}, {40, 0, 0, false, 4, kC9PicRise}, {4, 1}, {6, 0, 0, true}, {4, kEnd, 0, true}}; }
// The leaping kick: the marked crouch and the leap; its fall (sequence 3),
// the marked frame held till the landing, the landing crouch.
Cells LeapUp() { return {{4, 1, 0, true}, {40, 0, 0, false, 7, kC9PicLeap}}; }
Cells LeapFall() { return {{30, 0, 0, false, 7, kC9PicLeap}, {2, 1}, {6, 0, 0, true}, {4, kEnd, 0, true}}; }

std::vector<Cells> GroupCells(int g) {
  switch (g) {
    case kC9Victory: return {Pose(), Pose()};
    case kC9StandPunch: return {Blow(1), Blow(3), Blow(4), Throw(), Throw()};
    case kC9StandKick: return {Blow(2), Blow(5), Blow(5)};
    case kC9CrouchPunch: return {Blow(1, true), Blow(3, true), Blow(6, true)};
    case kC9Air: return std::vector<Cells>(6, Air(8));
    case kC9ShotMove: return {Cast(), Cast()};
    case kC9Rise: return std::vector<Cells>(3, Uppercut());
    case kC9CrouchKick: return {Blow(7, true), Blow(7, true), Blow(7, true)};
    case kC9Leap: return {LeapUp(), LeapUp(), LeapUp(), LeapFall()};
    default: return {{{16, 0}, {16, kEnd, -1}}};
  }
}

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
  CellGroup own[kC9Groups - 32];
  CellGroup shot;
  Groups groups[kStandinGroups];
  Groups cpu[kStandinGroups];
  Groups shot_groups[1];
  C9Data data;
  Tables() : data{groups, cpu, shot_groups, &kStandinCharacter, &kShotRecord, kShotSteps} {
    const auto* plain = static_cast<const Groups*>(standin_animation_table());
    const auto* computer = static_cast<const Groups*>(standin_cpu_animation_table(9));
    for (int g = 0; g < kStandinGroups; ++g) groups[g] = plain[g], cpu[g] = computer[g];
    for (int g = 32; g < kC9Groups; ++g) {
      own[g - 32].Build(GroupCells(g), uint16_t(kStandinGroupPictures + g));
      groups[g] = own[g - 32].sequences;
    }
    // A computer side keeps its own groups but for the victory pose.
    cpu[kC9Victory] = groups[kC9Victory];
    // Sequences 0-2 the upper shot by strength, 3-5 the lower, each looping.
    std::vector<Cells> shots;
    for (int i = 0; i < 6; ++i) shots.push_back({{4, 0, 0, false, 1, kC9PicShot}, {4, kEnd, -1, false, 1, kC9PicShot}});
    shot.Build(shots, uint16_t(kStandinGroupPictures + kC9ShotMove), [](FighterFrame& f) {
      for (int i : {0, 1, 2, 3}) f.rest[i] = 0;  // no body
      f.rest[kFramePush - 8] = 1;
    });
    shot_groups[0] = shot.sequences;
  }
};

}  // namespace

const C9Data& c9_data(int32_t version) {
  // Each version its own tables; ours are alike in every version.
  static const Tables tables[3];
  return tables[uint32_t(version) < 3u ? uint32_t(version) : 2u].data;
}
