// Character 10's data, placeholders of ours in the fighters' layouts: its
// animation table (the common groups 0-31 the plain fighter's, groups 32-39
// its own, with the marks its moves wait on: the weak attacks' repeat frame,
// the held throws' hit frames in a loop, the power punch's held frame, the
// rushes' travelling frame, the victory's throwing frame), a computer
// side's table, the victory pieces' frame lists, the throw box, the hold
// offsets and the body. Each group is drawn by the fighter bank's picture of
// its number; the pieces by patterns 104-111 of the side's fighter bank.
#include <vector>

#include "titles/damson/fighters/c10.h"
#include "titles/damson/fighters/frame_cells.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"

const int8_t kC10ThrowBoxes[1][4] = {{-32, 53, 32, 16}};

namespace {

constexpr int16_t kEnd = kCellEnd;

// A strike whose active frame is marked (a weak attack repeats on it).
Cells Hit(uint8_t box, bool low = false) { return {{3, 0, 0, low}, {4, 1, 0, low, box}, {6, kEnd, 0, low}}; }
Cells Air(uint8_t box) { return {{3, 0}, {8, 0, 0, false, box}, {8, kEnd, 0, false, box}}; }
// A held throw: the grip, then a hit on every marked frame, round and round.
Cells Held() { return {{6, 0}, {10, 1}, {10, kEnd, -1}}; }
// The power punch: the wind-up, the frame it holds (its attribute nonzero),
// the lunge with the fist out, the end.
Cells Power() { return {{4, 0}, {4, 0}, {6, 1}, {12, 0, 0, false, 4}, {12, 0, 0, false, 4}, {8, kEnd}}; }
// A rush: the travelling frame it holds, the braking frames, the end held
// until the brake is done.
Cells RushCells(uint8_t box) { return {{4, 0, 0, false, box}, {6, 0, 0, false, box}, {6, 0}, {6, kEnd}}; }
// The pose that throws the pieces on its marked frame, and the plain one.
Cells Throwing() { return {{12, 0}, {6, 1}, {30, 0}, {30, kEnd, -1}}; }
Cells Standing() { return {{20, 0}, {30, kEnd, -1}}; }

std::vector<Cells> GroupCells(int g) {
  switch (g) {
    case kC10StandPunch: return {Hit(1), Hit(4), Hit(3), Hit(4), Hit(3), Held(), Held()};
    case kC10StandKick: return {Hit(2), Hit(5), Hit(5), Hit(5), Hit(5)};
    case kC10Crouch: return {Hit(1, true), Hit(3, true), Hit(6, true), Hit(7, true), Hit(7, true)};
    case kC10Air: return std::vector<Cells>(6, Air(8));
    case kC10PowerPunch: return std::vector<Cells>(8, Power());
    case kC10PunchRush: return {RushCells(3), RushCells(3), RushCells(4)};
    case kC10KickRush: return {RushCells(5), RushCells(5), RushCells(5)};
    default: return {Throwing(), Standing()};
  }
}

using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;

// A piece: 22 frames of its first pattern (marked), 6 each of the next two,
// then the last, which loops on itself.
struct Piece {
  LinkedFrame frames[4];
  explicit Piece(uint16_t p) : frames() {
    frames[0] = LinkedFrame{22, 1, p, 0, &frames[1]};
    frames[1] = LinkedFrame{6, 0, uint16_t(p + 1), 0, &frames[2]};
    frames[2] = LinkedFrame{6, 0, uint16_t(p + 2), 0, &frames[3]};
    frames[3] = LinkedFrame{6, 0x8000, uint16_t(p + 3), 0, &frames[3]};
  }
  Piece(const Piece&) = delete;
};

struct Set {
  CellGroup own[kC10Groups - 32];
  Groups groups[kStandinGroups];
  Groups cpu_groups[kStandinGroups];
  Piece left{kC10PiecePattern[0]}, right{kC10PiecePattern[1]};
  C10Tables tables{groups, cpu_groups, &kStandinHoldOffsets, &kStandinCharacter, {left.frames, right.frames}};
  Set() {
    const auto* plain = static_cast<const Groups*>(standin_animation_table());
    for (int g = 0; g < kStandinGroups; ++g) groups[g] = plain[g];
    for (int g = 32; g < kC10Groups; ++g) {
      own[g - 32].Build(GroupCells(g), uint16_t(kStandinGroupPictures + g));
      groups[g] = own[g - 32].sequences;
    }
    // A computer side keeps its own groups but for the victory, whose
    // throwing frame the fighter's pose waits on.
    const auto* cpu = static_cast<const Groups*>(standin_cpu_animation_table(10));
    for (int g = 0; g < kStandinGroups; ++g) cpu_groups[g] = g == kC10Victory ? groups[g] : cpu[g];
  }
  Set(const Set&) = delete;
};

}  // namespace

const C10Tables& c10_tables(int32_t version) {
  // Each version its own tables; ours are alike in the three.
  static const Set sets[3];
  return sets[uint32_t(version) < 3u ? uint32_t(version) : 2u].tables;
}
