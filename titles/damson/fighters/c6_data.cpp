// Character 6's data, placeholders of ours in the fighters' layouts: its
// animation table (the common states' groups 0-31 the plain fighter's,
// groups 32-40 its own moves, with the marks the moves wait on: the
// repeats' frames, the throws' grips, the slam's mark 2, the holds' hit
// frames, the command throw's take-off and spins, the victory's sound and
// its closing frame the arrival waits on), the hold offsets and the body.
// Each group is drawn by the fighter bank's picture of its number.
#include <vector>

#include "titles/damson/fighters/c6.h"
#include "titles/damson/fighters/c6_c7_pictures.h"
#include "titles/damson/fighters/frame_cells.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"

namespace {

constexpr int16_t kEnd = kCellEnd;

// An attack whose active frame may be repeated (mark 1).
Cells Hit(uint8_t box, bool low) { return {{3, 0, 0, low, 0}, {4, 1, 0, low, box}, {6, kEnd, 0, low, 0}}; }
// A grip and a marked throwing frame, then the toss held to its end.
Cells Grip(bool low) { return {{4, 0, 0, low, 0}, {4, 1, 0, low, 0}, {12, 0, 0, low, 0}, {6, kEnd, 0, low, 0}}; }
// The slam: the lift (marked), the leap, the frame marked 2 it holds till
// the landing, the slam's end.
Cells Slam() {
  return {{6, 0, 0, false, 0, kC6PicLift},  {4, 1, 0, false, 0, kC6PicLift},   {6, 0, 0, false, 0, kC6PicLift},
          {6, 2, 0, false, 0, kC6PicLift},  {12, 0, 0, false, 0, kC6PicSlam},  {8, kEnd, 0, false, 0, kC6PicSlam}};
}
// A hold: a bite on every other frame, looping.
Cells Hold(bool low) { return {{12, 0, 0, low, 0, kC6PicBite}, {12, int16_t(kEnd | 1), -1, low, 0, kC6PicBite}}; }
Cells Drift(uint16_t time) { return {{time, 0, 0, false, 0, kC6PicDrift}, {time, kEnd, -1, false, 0, kC6PicDrift}}; }
Cells Air(uint8_t box) { return {{3, 0, 0, false, 0}, {8, 1, 0, false, box}, {8, kEnd, 0, false, box}}; }
// The command throw: 0 the take-off (marked) and the spin whose marked
// frames whirr, 1 the landing.
Cells TakeOff() {
  return {{6, 0, 0, false, 0}, {4, 1, 0, false, 0}, {5, 0, 0, false, 4, kC6PicSpin},
          {5, int16_t(kEnd | 1), -1, false, 4, kC6PicSpin}};
}
// A victory pose: its sound (the low byte) and the closing frame it stays on.
Cells Pose(int16_t sound) { return {{20, 0, 0, false, 0}, {30, sound, 0, false, 0}, {20, kEnd, 0, false, 0}}; }

std::vector<Cells> Repeat(size_t n, const Cells& c) { return std::vector<Cells>(n, c); }

std::vector<Cells> GroupCells(int g) {
  switch (g) {
    case kC6StandPunch:
      return {Hit(1, false), Hit(1, false), Hit(3, false), Hit(4, false), Slam(), Hold(false), Grip(false),
              Hold(false),   Drift(6),      Drift(5)};
    case kC6StandKick:
      return {Hit(2, false), Hit(2, false), Hit(5, false), Hit(5, false), Hit(5, false), Hit(5, false),
              Grip(false),   Grip(false)};
    case kC6CrouchPunch:
      return {Hit(1, true), Hit(3, true), Hit(6, true), Grip(true), Grip(true), Hold(true), Hold(true)};
    case kC6CrouchKick: return Repeat(3, Hit(7, true));
    case kC6AirPunch: return Repeat(9, Air(8));
    case kC6AirKick: return Repeat(7, Air(8));
    case kC6CommandThrow: return {TakeOff(), {{8, 0, 0, false, 0}, {8, kEnd, 0, false, 0}}};
    case kC6Victory: return {Pose(60), Pose(0)};
    default: return {{{16, 0, 0, false, 0, kC6PicWave}, {16, kEnd, -1, false, 0, kC6PicWave}}};
  }
}

struct Animations {
  CellGroup own[kC6Groups - 32];
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> groups[kStandinGroups];
  Animations() {
    const auto* plain = static_cast<const pf::Ptr32<const pf::Ptr32<const FighterFrame>>*>(standin_animation_table());
    for (int g = 0; g < kStandinGroups; ++g) groups[g] = plain[g];
    for (int g = 32; g < kC6Groups; ++g) {
      own[g - 32].Build(GroupCells(g), uint16_t(kStandinGroupPictures + g));
      groups[g] = own[g - 32].sequences;
    }
  }
};

struct Set {
  Animations animations;
  C6Data data{animations.groups, &kStandinHoldOffsets, &kStandinCharacter};
};

}  // namespace

const C6Data& c6_data(int32_t version) {
  // Each version its own tables; ours are alike in every version.
  static const Set sets[3];
  return sets[uint32_t(version) < 3u ? uint32_t(version) : 2u].data;
}
