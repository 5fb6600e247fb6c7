// Character 7's data, placeholders of ours in the fighters' layouts: its
// animation table (the common groups 0-31 the plain fighter's, groups 32-42
// its own, with group 41 the flight of down kind 5, and its two shots'
// animations, from the move frames of data/fighters/c7.txt, which the data
// builder checked against the marks its moves wait on), the shots' box
// records and steps, the hold offsets and the body.
#include "titles/damson/fighters/c7.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"

namespace {

using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;

// Box lists: 4-byte boxes (x, y, half width, half height), attack records
// of 12 bytes (the box, then its hit values).
constexpr uint8_t kShotBox[2][4] = {{}, {2, 17, 24, 16}};
constexpr uint8_t kBurstBox[3][4] = {{}, {uint8_t(-34), 32, 40, 24}, {uint8_t(-29), 21, 28, 16}};
struct ShotData {
  uint8_t shot_attack[4][12];
  uint8_t burst_attack[7][12];
  CharacterRecord shot_boxes, burst_boxes;
  explicit ShotData(int version) : shot_attack{}, burst_attack{}, shot_boxes{}, burst_boxes{} {
    // The hit values differ by version; NORMAL's bolt is taller.
    const uint8_t damage = uint8_t(version == 0 ? 9 : version == 1 ? 10 : 11);
    for (uint8_t s = 1; s <= 3; ++s) {
      const uint8_t box[4] = {3, uint8_t(version == 0 ? 17 : 13), 4, uint8_t(version == 0 ? 11 : 7)};
      const uint8_t hit[8] = {uint8_t(3 + s), damage, 41, 0, 1, 1, 2, 0};
      for (int i = 0; i < 4; ++i) shot_attack[s][i] = box[i];
      for (int i = 0; i < 8; ++i) shot_attack[s][4 + i] = hit[i];
    }
    for (uint8_t e = 1; e <= 6; ++e) {
      const uint8_t box[4] = {uint8_t(-30), 28, 34, 22};
      const uint8_t hit[8] = {uint8_t(3 + (e - 1) % 3), uint8_t(damage + 2), 42, 0, 2, 2, 3, 0};
      for (int i = 0; i < 4; ++i) burst_attack[e][i] = box[i];
      for (int i = 0; i < 8; ++i) burst_attack[e][4 + i] = hit[i];
    }
    for (int i : {0, 1, 2, 3, 5}) shot_boxes.tables[i] = kShotBox[0], burst_boxes.tables[i] = kBurstBox[0];
    shot_boxes.tables[4] = shot_attack[0];
    burst_boxes.tables[4] = burst_attack[0];
  }
};
// By strength, 8.8 steps a frame: (x, y) facing +x, then facing -x.
constexpr int16_t kShotSteps[3 * 4] = {0x300, 0, -0x300, 0, 0x400, 0, -0x400, 0, 0x500, 0, -0x500, 0};

struct Set {
  MoveGroup bolts, flares;
  Groups effect_groups[2];
  ShotData shots;
  C7Tables tables;
  explicit Set(int version)
      : shots(version),
        tables{move_plain_animations(7, version), effect_groups, &kCommonHoldOffsets, &kCommonCharacter,
               &shots.shot_boxes, &shots.burst_boxes, kShotSteps} {
    const MoveFrames rows = move_frames(7);
    move_group_build(bolts, rows, kMoveShotGroup, 0);
    move_group_build(flares, rows, kMoveSecondShotGroup, 0);
    effect_groups[0] = bolts.sequences;
    effect_groups[1] = flares.sequences;
  }
  Set(const Set&) = delete;
};

}  // namespace

const C7Tables& c7_tables(int32_t version) {
  // Each version its own tables; ours differ only in the shots' hit values.
  static const Set sets[3] = {Set(0), Set(1), Set(2)};
  return sets[uint32_t(version) < 3u ? uint32_t(version) : 2u].tables;
}
