// List A kinds 1 and 2: a spark that trails its owner along a short fixed
// path, and the markers at the four corners of another object's box (the
// box the object carries, or one of the program's box table).
#include "titles/alder/effects/effects.h"
#include "titles/alder/board/image_layout.h"

using namespace kit;

// ---- Kind 1: trail spark -------------------------------------------------------------------------

namespace {

constexpr uint32_t kOwner = 0x34, kStep = 0x50;

// The path by step / 4 (step 76 first, down to step 4; the pair of step 0
// is never used).
constexpr int8_t kTrail[20][2] = {{28, -17}, {27, -17}, {26, -16}, {25, -16}, {24, -15}, {23, -15}, {22, -14},
                                  {21, -14}, {20, -13}, {19, -13}, {18, -12}, {16, -12}, {15, -11}, {14, -11},
                                  {13, -10}, {12, -10}, {11, -9},  {10, -9},  {9, -8},   {8, -8}};

// The owner's address is a native one of work RAM; anything else is no
// owner to follow.
uint32_t SparkOwner() {
  const uint32_t owner = L(kOwner);
  return owner >= cpu.a5 && owner < cpu.a5 + 0x10000 - kListA.slot_bytes ? owner : 0;
}

void SparkSetUp() {
  SetState(2);
  SetB(kStep, 76);
  Call(alder_obj_visible_32);
  StartEffect(1, kEffectLoopFast);
}

void SparkFollow() {
  const uint32_t owner = SparkOwner();
  if (owner == 0) return alder_obj_free_a();
  const int8_t* step = kTrail[(B(kStep) / 4) % 20];
  Place(cpu.a6, Px(owner) + step[0] + 48, Py(owner) + step[1] + 28);
  SetB(kStep, B(kStep) - 4);
  if (B(kStep) == 0) return alder_obj_free_a();
  Call(alder_obj_visible_32);
  if (B(kObjVisible) == 0) return alder_obj_free_a();
  Anim();
}

void SparkRest() {}

// Kind 1's own state table: set-up, follow, and two states that do nothing.
constexpr Routine kSparkStates[4] = {SparkSetUp, SparkFollow, SparkRest, SparkRest};

}  // namespace

void alder_kind_a1() { kSparkStates[(State() >> 1) & 3](); }

// ---- Kind 2: hit-box corner markers --------------------------------------------------------------

namespace {

constexpr uint32_t kBoxState = 0x3a, kBoxPick = 0x58;
constexpr uint32_t kDipSwitches = 0x8090, kMarkerSwitch = 0x40;

enum Group { kOwnBox, kSwitchedBox, kTableBox };

struct Box {
  int32_t x, y, w, h;
};

Box OwnBox(uint32_t obj) { return {SW(obj, 0x12), SW(obj, 0x14), SW(obj, 0x16), SW(obj, 0x18)}; }

// The table box of an object's pick; false when the pick or its box number
// lies outside the program's tables (the marker then stays where it is).
bool TableBox(uint32_t obj, Box& box) {
  const uint32_t pick = W(obj, kBoxPick);
  if (pick >= alder::kPatternCount) return false;
  const uint32_t number = rd8(Addr(alder_program_image) + image32(alder::kBoxNumberTable) - alder::kImageBase + pick);
  if (number >= alder::kBoxCount) return false;
  const uint32_t at = image32(alder::kBoxTable) - alder::kImageBase + number * alder::kBoxBytes;
  box = {sx16(image16(at)), sx16(image16(at + 4)), sx16(image16(at + 2)), sx16(image16(at + 6))};
  return true;
}

void ToCorner(uint32_t obj, Group group) {
  const uint32_t corner = B(kObjSubKind) & 3;
  const bool right = corner & 1, low = corner & 2;
  const int32_t lx = Px(obj), ly = Py(obj);
  if (group != kTableBox) {
    const Box b = OwnBox(obj);
    return Place(cpu.a6, lx + b.x + (right ? b.w : 0), ly + b.y + (low ? b.h : 0));
  }
  // The table's box mirrored through the object's position.
  Box b;
  if (!TableBox(obj, b)) return;
  Place(cpu.a6, lx - b.x - (right ? 0 : b.w), ly - b.y - (low ? 0 : b.h));
}

void MarkerSetUp(Group group) {
  static constexpr int32_t kPalettes[4] = {64, 96, -1, 32};
  const uint32_t corner = B(kObjSubKind) & 3;
  SetState(2);
  SetB(kObjPriority, 63);
  if (group != kSwitchedBox) SetB(kObjVisible, 1);
  if (kPalettes[corner] >= 0) SetW(kObjPalette, uint32_t(kPalettes[corner]));
  StartEffect(2, corner);
  if (group == kTableBox) SetW(kObjPalette, W(kObjPalette) + 4);
}

void MarkerRun(Group group) {
  const uint32_t obj = Link(kObjLink);
  if (group == kSwitchedBox) {
    if (obj == 0 || (rd8(cpu.a5 + kDipSwitches) & kMarkerSwitch) == 0) return alder_obj_free_a();
    ToCorner(obj, group);
    return Call(alder_obj_visible_32);
  }
  if (obj == 0 || B(obj, kBoxState) == 0 || W(obj, 0x5a) != W(obj, kBoxPick) || W(obj, 0x5c) != W(obj, 0x5e)) {
    return alder_obj_free_a();
  }
  if (B(obj, kBoxState) >= 2) ToCorner(obj, group);
  Call(alder_obj_visible_32);
}

}  // namespace

void alder_kind_a2() {
  // Only sub-kinds 0-11 have corners; no spawner writes another, and such
  // a marker is let go.
  const uint32_t sub_kind = B(kObjSubKind);
  if (sub_kind >= 12) return alder_obj_free_a();
  const Group group = Group(sub_kind / 4);
  switch (State()) {
    case 0:
      return MarkerSetUp(group);
    case 2:
      return MarkerRun(group);
    default:
      return alder_obj_free_a();
  }
}
