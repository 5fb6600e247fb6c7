// Character 11's data, placeholders of ours in the fighters' layouts: its
// animation table (the common groups the plain fighter's with its wall
// jump's groups, groups 32-42 its own with the marks its moves wait on: the
// throws' hit frames, the slide's glide, the rush's take-offs and landings,
// the dive attack's take-offs, glide, dive and slam, the back hop's frames,
// the victory's sounds; its ASPEN and DAMSON frames carry the overlay's
// index in byte 21), the three throw boxes of each version, the hold
// offsets and the two box records (the second without the overlay, whose
// attack list strikes a little harder). Each group is drawn by the fighter
// bank's picture of its number.
#include <vector>

#include "titles/damson/fighters/c11.h"
#include "titles/damson/fighters/frame_cells.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/fighters/overlay.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"

namespace {

constexpr int16_t kEnd = kCellEnd;
constexpr int16_t kHigh = 0x100;  // a frame whose second mark is set

Cells Hit(uint8_t box, bool low = false) { return {{3, 0, 0, low}, {4, 0, 0, low, box}, {6, kEnd, 0, low}}; }
Cells Air(uint8_t box) { return {{3, 0}, {8, 0, 0, false, box}, {8, kEnd, 0, false, box}}; }
// The standing throw: the grip, the slam on the marked frame, the high frame.
Cells StandThrow() { return {{6, 0}, {6, 1}, {16, 0}, {8, int16_t(kEnd | kHigh)}}; }
// The slide: the crouch, the marked frame it glides on, the high frame.
Cells Slide() { return {{3, 0, 0, true}, {6, 1, 0, true, 7}, {6, kHigh, 0, true}, {6, kEnd, 0, true}}; }
// The air throw: its start (marked), the flight, the grip's marked frame, the hold.
Cells AirThrowFlight() { return {{3, 1}, {24, 0}, {4, 1}, {30, kEnd, -1}}; }
Cells AirThrowLanded() { return {{4, 0}, {30, kEnd, -1}}; }
// The bounding rush: the crouch (marked), then a hop and its landing frame
// for each hop, the last a high closing frame. The strong rush's last hop
// is cut short by its marked frame.
Cells RushCells(int hops) {
  Cells c = {{4, 1}};
  for (int i = 0; i < hops; ++i) {
    c.push_back({uint16_t(i == 2 ? 10 : 24), 0, 0, false, 3});
    c.push_back({4, 1});
  }
  c.push_back({8, int16_t(kEnd | kHigh)});
  return c;
}
Cells GlideHop() { return {{4, 0}, {2, 1}, {8, 0}, {8, kHigh}, {6, 0}, {6, kHigh}}; }
Cells Loop(uint8_t box = 0) { return {{8, 0, 0, false, box}, {8, kEnd, -1, false, box}}; }
Cells GlideEnd() { return {{6, 0}, {6, kHigh}, {8, kEnd, -1}}; }
// The slam: the grab, the marked frame it drops after, the landing, the high end.
Cells Slam() { return {{6, 0}, {6, 0}, {4, 1}, {30, 0}, {8, int16_t(kEnd | kHigh)}}; }
Cells EdgeLeap() { return {{6, 0}, {2, 1}, {8, 0}, {8, kEnd, -1}}; }
Cells Cling() { return {{4, 0}, {8, kEnd, -1}}; }
// The back hop: the crouch (marked), the rise, the fall (marked), the
// landing, the bounce (mark 2), the second fall (marked), the end.
Cells BackHop() { return {{4, 1}, {10, 0}, {40, 1}, {6, 0}, {4, 2}, {40, 1}, {6, kEnd}}; }
// A victory pose whose marked frames are sounds: 77 and 117 (every
// version's), 60 (ASPEN's only).
Cells Pose(bool second) {
  if (second) return {{20, 0}, {1, 117}, {30, 0}, {30, kEnd, -1}};
  return {{20, 0}, {1, 77}, {20, 0}, {1, 60}, {30, kEnd, -1}};
}

std::vector<Cells> GroupCells(int g) {
  switch (g) {
    case kC11Victory: return {Pose(false), Pose(true)};
    case kC11BackHop: return {BackHop()};
    case kC11Stand: return {Hit(1), Hit(3), Hit(4), StandThrow(), StandThrow()};
    case kC11CrouchPunch: return {Hit(1, true), Hit(3, true), Hit(6, true)};
    case kC11CrouchKick: return {Hit(7, true), Hit(7, true), Slide()};
    case kC11Air: return std::vector<Cells>(6, Air(8));
    case kC11Cling: return {Cling()};
    case kC11AirThrow: return {AirThrowFlight(), AirThrowLanded()};
    case kC11Rush: return {RushCells(1), RushCells(2), RushCells(3)};
    case kC11Dive: {
      std::vector<Cells> q(13, Loop());
      q[kC11GlideHop] = GlideHop();
      q[kC11GlideEnd] = GlideEnd();
      q[kC11DiveDown] = Loop(8);
      q[kC11Slam] = Slam();
      for (int s = 0; s < 3; ++s) q[size_t(kC11DiveKick + s)] = Loop(uint8_t(5));
      q[kC11EdgeLeap] = EdgeLeap();
      return q;
    }
    default: return {};
  }
}

using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;

// Entries 0 (standing throw) and 2 (air grab) are every version's; entry 1
// (air throw) DAMSON's own.
constexpr int8_t kThrowBoxes[2][3][4] = {{{-24, 53, 24, 16}, {-30, 91, 32, 16}, {0, 49, 53, 48}},
                                         {{-24, 53, 24, 16}, {-29, 52, 29, 30}, {0, 49, 53, 48}}};

// Without the overlay its blows land a little harder.
struct AltAttacks {
  uint8_t boxes[9][12];
  AltAttacks() : boxes() {
    for (int i = 0; i < 9; ++i) {
      for (int j = 0; j < 12; ++j) boxes[i][j] = kStandinAttackBoxes[i][j];
      if (i != 0) ++boxes[i][4];
    }
  }
};
const AltAttacks kAltAttacks;
const CharacterRecord kWithoutOverlay = {{kStandinBodyBoxes[0], kStandinBodyBoxes[0], kStandinBodyBoxes[0],
                                          kStandinBodyBoxes[0], kAltAttacks.boxes[0], kStandinPushBoxes[0]}};

// A common group of the base table with the overlay's index in each frame,
// sequence by sequence up to its closing frame; a group whose closing frame
// jumps out of its own sequence (or runs long) keeps the base's frames.
struct IndexedGroup {
  std::vector<FighterFrame> frames;
  std::vector<pf::Ptr32<const FighterFrame>> sequences;
  bool Copy(Groups base, uint8_t index) {
    constexpr int kSequences = 8, kLongest = 64;
    std::vector<size_t> starts;
    for (int s = 0; s < kSequences; ++s) {
      const FighterFrame* f = base.get()[s].get();
      if (f == nullptr) return false;
      starts.push_back(frames.size());
      int n = 0;
      for (; f[n].attribute >= 0; ++n) {
        if (n == kLongest) return false;
      }
      if (n + f[n].jump < 0 || f[n].jump > 0) return false;
      for (int i = 0; i <= n; ++i) frames.push_back(f[i]);
      frames.push_back(FighterFrame{});  // what a look past the closing frame reads
    }
    for (FighterFrame& f : frames) {
      if (f.timer != 0) f.rest[kFrameOverlay - 8] = index;
    }
    for (int s = 0; s < kSequenceSlots; ++s) sequences.push_back(&frames[starts[size_t(s < kSequences ? s : kSequences - 1)]]);
    return true;
  }
  static constexpr int kSequenceSlots = 16;  // a sequence past the group's last plays its last
};

struct Set {
  CellGroup own[kC11Groups - 32];
  IndexedGroup common[32];
  Groups groups[kStandinGroups];
  C11Tables tables;
  explicit Set(int version)
      : tables{groups, &kStandinHoldOffsets, &kStandinCharacter, &kWithoutOverlay, &kThrowBoxes[version == 2][0][0]} {
    const auto* base = static_cast<const Groups*>(move_plain_animations(11));
    for (int g = 0; g < kStandinGroups; ++g) groups[g] = base[g];
    // The common states' frames carry the overlay too (standing, walking,
    // jumping, guarding, hit).
    for (int g = 0; g < 32 && version != 0; ++g) {
      if (common[g].Copy(base[g], 1)) groups[g] = common[g].sequences.data();
    }
    for (int g = 32; g < kC11Groups; ++g) {
      const std::vector<Cells> cells = GroupCells(g);
      if (cells.empty()) continue;
      CellGroup& group = own[g - 32];
      group.Build(cells, uint16_t(kStandinGroupPictures + g));
      // The overlay sits by the pose: an index a group (NORMAL draws none).
      const uint8_t index = version == 0 ? 0 : uint8_t(1 + (g - 32) % 15);
      for (FighterFrame& f : group.frames) f.rest[kFrameOverlay - 8] = f.timer != 0 ? index : 0;
      groups[g] = group.sequences;
    }
  }
  Set(const Set&) = delete;
};

}  // namespace

const C11Tables& c11_tables(int32_t version) {
  static const Set sets[3] = {Set(0), Set(1), Set(2)};
  return sets[uint32_t(version) < 3u ? uint32_t(version) : 2u].tables;
}
