// Character 5's data, placeholders of ours in the fighters' layouts: the
// animation table (the common states' groups the plain fighter's, groups
// 32-50 the character's own, 47-50 DAMSON's only, with the marks and closing
// frames its code waits on), the shot's animation cell, hit records and
// speeds, and the throw boxes. Each own group is drawn by the fighter bank's
// picture of its number (the aerial spin by the spin's).
#include "titles/damson/fighters/c3_c5_pictures.h"
#include "titles/damson/fighters/c5.h"
#include "titles/damson/fighters/fighter_common.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"

namespace {

constexpr int16_t kClose = kFrameClose, kThrowFrame = 0x80;
// The rapid kick's flurry frames: 256 and above, with their own record
// index in the low bits (bit 8 clear).
constexpr int16_t Flurry(int index) { return int16_t(0x200 | index); }

using Cells = FrameCells;

Cells Blow(uint8_t box, bool low = false) { return {{3, 0, 0, 0, low}, {5, 1, 0, box, low}, {6, kClose, 0, 0, low}}; }
// A throw: the grip, the frame that throws (bit 0x80), the toss.
Cells Throw() { return {{4, 0}, {4, kThrowFrame}, {12, 0}, {6, kClose}}; }
// The hop and cross-over kicks: marked crouch frames, then the flight held.
Cells Leap(int8_t picture) { return {{3, 1}, {3, 1}, {8, kClose, 0, 5, false, picture}}; }
// An air attack holds its blow till the landing; the air throw's grip
// turns to the throw on its 0x80 frame.
Cells AirBlow(uint8_t box) { return {{3, 0}, {8, 0, 0, box}, {8, kClose, 0, box}}; }
Cells AirThrow() { return {{6, 0}, {4, kThrowFrame}, {8, kClose}}; }
// A spin image; the first's frame is the closing one (its turn's sound).
std::vector<Cells> SpinImages() {
  std::vector<Cells> q;
  for (int i = 0; i < 8; ++i) {
    q.push_back({{1, i == 0 ? kClose : int16_t(0), 0, 3, false, int8_t((i & 1) != 0 ? kC5PicSpinBack : kC5PicSpinFront)}});
  }
  return q;
}
// The rapid kick: the wind-up, the flurry looping back (its closing frame
// kicks with sound 72), the finishes ending on a frame of 256 after the
// closing one the computer's charged strike ends on.
std::vector<Cells> RapidKicks() {
  constexpr int8_t kFeet = kC5PicFlurry;
  const Cells kick = {{3, 0}, {2, Flurry(1), 0, 2, false, kFeet}, {2, Flurry(2), 0, 5}, {2, Flurry(3), 0, 2, false, kFeet},
                      {2, int16_t(kClose | Flurry(4)), -3, 5}};
  const Cells finish = {{6, 0}, {6, 0}, {1, kClose, 1}, {1, Flurry(0)}};
  return {kick, kick, kick, finish, finish, finish};
}

std::vector<Cells> Groups(int g) {
  switch (g) {
    case kC5StandPunch: return {Blow(1), Blow(1), Blow(3), Blow(3), Blow(4), Blow(4), Throw(), Throw()};
    case kC5StandKick: return {Blow(2), Blow(2), Blow(5), Leap(kC5PicHop), Blow(5), Blow(5), Leap(kC5PicCross), Blow(5)};
    case kC5CrouchPunch: return {Blow(1, true), Blow(3, true), Blow(6, true)};
    case kC5CrouchKick: return {Blow(7, true), Blow(7, true), Blow(7, true)};
    case kC5AirPunch: {
      std::vector<Cells> q(6, AirBlow(8));
      q.push_back(AirThrow());
      q.push_back(AirThrow());
      q.push_back({{10, 0}, {8, kClose}});  // the slam
      return q;
    }
    case kC5AirKick: {
      std::vector<Cells> q(9, AirBlow(8));
      for (const int dive : {1, 8}) q[size_t(dive)] = {{3, 0}, {8, 0, 0, 8, false, kC5PicDive}, {8, kClose, 0, 8, false, kC5PicDive}};
      return q;
    }
    // The poses: a mark ends the pose's start, the next is its sound.
    case kC5Victory: {
      // The overlay work glows in the held pose.
      constexpr uint16_t o = kC5OverlayParts;
      return std::vector<Cells>(2, {{10, 0}, {1, 38}, {40, 0, 0, 0, false, -1, o}, {30, kClose, 0, 0, false, -1, o}});
    }
    case kC5SpinWindUp:
    case kC5SpinLanding: return std::vector<Cells>(2, {{5, 0}, {4, kClose}});
    case kC5RapidKick: return RapidKicks();
    case kC5ShotThrow: {
      // The throw's frames carry the overlay work's glowing piece.
      constexpr uint16_t o = kC5OverlayParts;
      return {{{6, 0}, {4, 0, 0, 0, false, kC5PicThrow, o}, {40, kClose, 0, 0, false, kC5PicThrow, o}}};
    }
    case kC5SpinWeak:
    case kC5SpinMedium:
    case kC5SpinStrong:
    case kC5AirSpinWeak:
    case kC5AirSpinMedium:
    case kC5AirSpinStrong: return SpinImages();
    default: return {};
  }
}
// The picture of a group: the aerial spins take the spins'.
uint16_t Picture(int g) {
  if (g >= kC5AirSpinWeak) g = kC5SpinWeak;
  return uint16_t(kStandinGroupPictures + g);
}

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
struct ShotSet {
  FighterFrame frames[2];
  pf::Ptr32<const FighterFrame> sequences[3];
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> cell[1];
  ShotSet() {
    const uint16_t picture = uint16_t(kStandinGroupPictures + kC5ShotThrow);
    frames[0] = fgt_frame_make(picture, {3, 0, 0, 1, false, kC5PicShot});
    frames[1] = fgt_frame_make(picture, {3, kClose, -1, 1, false, kC5PicShot});
    for (FighterFrame& f : frames) {
      for (int i : {0, 1, 2, 3}) f.rest[i] = 0;  // no body
      f.rest[kFramePush - 8] = 1;
    }
    for (auto& s : sequences) s = frames;
    cell[0] = sequences;
  }
};
// By strength, 8.8 steps a frame: (x, y) facing +x, then facing -x.
constexpr int16_t kShotSteps[3 * 4] = {768, 0, -768, 0, 1024, 0, -1024, 0, 1280, 0, -1280, 0};
constexpr int8_t kThrowBoxes[2][4] = {{-32, 53, 32, 16}, {-30, 56, 32, 30}};

struct CharacterData {
  FighterAnimations animations{kC5Groups, Groups, Picture};
  ShotSet shot;
  C5Data data;
  CharacterData() : data{animations.table(), shot.cell, kThrowBoxes[0], &kStandinCharacter, kShotRecords, kShotSteps} {}
};

}  // namespace

const C5Data& c5_data(int32_t version) {
  // Each version its own tables; ours are alike in every version.
  static const CharacterData sets[3];
  return sets[uint32_t(version) < 3u ? uint32_t(version) : 2u].data;
}
