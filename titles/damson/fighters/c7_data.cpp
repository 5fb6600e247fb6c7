// Character 7's data, placeholders of ours in the fighters' layouts: its
// animation table (the common groups 0-31 the plain fighter's, groups 32-42
// its own, with the marks its moves wait on: mark 1 on the firing frames,
// the burst move's marks 0-3 that place the burst, 0x85 on the hold throw's
// skipped frame, the slide's glide mark, the standing pose's turns and the
// floating pose's held frame), its two shots' animations, box records and
// steps, the hold offsets and the body. Each group is drawn by the fighter
// bank's picture of its number.
#include <vector>

#include "titles/damson/fighters/c6_c7_pictures.h"
#include "titles/damson/fighters/c7.h"
#include "titles/damson/fighters/frame_cells.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"

namespace {

constexpr int16_t kEnd = kCellEnd;

Cells Hit(uint8_t box, bool low = false) { return {{3, 0, 0, low}, {4, 0, 0, low, box}, {6, kEnd, 0, low}}; }
// The slide: the crouch, the marked frame it glides on, the rise.
Cells Slide() {
  return {{3, 0, 0, true}, {4, 1, 0, true, 7, kC7PicSlide}, {6, 0, 0, true, 0, kC7PicSlide}, {4, kEnd, 0, true}};
}
Cells Air(uint8_t box) { return {{3, 0}, {8, 0, 0, false, box}, {8, kEnd, 0, false, box}}; }
Cells Dive() { return {{4, 0, 0, false, 8, kC7PicDive}, {4, kEnd, -1, false, 8, kC7PicDive}}; }
// The shot move fires on mark 1 and holds; the burst move fires on mark 1
// and then walks the burst's places 2 and 3.
Cells ShotMove() { return {{6, 0}, {4, 1}, {8, 0}, {8, kEnd, -1}}; }
Cells BurstMove() { return {{6, 0}, {4, 1}, {4, 2}, {4, 3}, {4, int16_t(kEnd | 2), -2}}; }
// The standing pose turns on its marked frame; the floating pose floats
// while its second frame holds.
Cells StandPose() { return {{30, 0}, {10, 1}, {30, kEnd, -2}}; }
Cells FloatPose() { return {{10, 0}, {60, 1, 0, false, 0, kC7PicFloat}}; }
Cells HoldThrow() { return {{12, 0}, {12, 1}, {12, 0x85}, {12, kEnd, -3}}; }
Cells Toss() { return {{6, 0}, {6, 1}, {12, 0}, {6, kEnd}}; }
Cells Vanish() { return {{8, 0, 0, false, 0, kC7PicVanish}, {8, 1, 0, false, 0, kC7PicVanish}}; }
Cells Reappear() { return {{8, 0}, {8, kEnd}}; }

std::vector<Cells> GroupCells(int g, int version) {
  switch (g) {
    case kC7StandPunch: return {Hit(1), Hit(1), Hit(3), Hit(3), Hit(4), Hit(4)};
    case kC7StandKick: return std::vector<Cells>(12, Hit(5));
    case kC7CrouchPunch: return {Hit(1, true), Hit(1, true), Hit(3, true), Hit(3, true), Hit(6, true), Hit(6, true)};
    case kC7CrouchKick: return {Hit(7, true), Slide(), Hit(7, true), Slide(), Slide(), Slide()};
    case kC7AirPunch:
    case kC7AirKick: {
      std::vector<Cells> q(6, Air(8));
      // The dive: sequence 6 (NORMAL 5).
      q.resize(7, Air(8));
      q[version == 0 ? 5 : 6] = Dive();
      return q;
    }
    case kC7ShotMoves: return {ShotMove(), ShotMove(), ShotMove(), BurstMove(), BurstMove(), BurstMove()};
    case kC7Victory: return {StandPose(), FloatPose()};
    case kC7Throws: return {HoldThrow(), Toss()};
    case kC7Teleport: return {Vanish(), Reappear(), Reappear()};
    default: return {{{16, 0}, {16, kEnd, -1}}};
  }
}

using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
using Group = CellGroup;

// A shot's frame: no body, its attack box and push box 1, the kind of
// thing a computer opponent sees (a shot).
void ShotFrame(FighterFrame& f) {
  for (int i : {0, 1, 2, 3}) f.rest[i] = 0;
  f.rest[kFramePush - 8] = 1;
  f.rest[16 - 8] = 1;
}

// The first shot: a bolt by strength; the burst: a flare by strength that
// closes, and its impact.
std::vector<Cells> Bolts() {
  std::vector<Cells> q;
  for (uint8_t s = 0; s < 3; ++s) {
    const uint8_t box = uint8_t(1 + s);
    q.push_back({{4, 0, 0, false, box, kC7PicBolt}, {4, kEnd, -1, false, box, kC7PicBolt}});
  }
  return q;
}
std::vector<Cells> Flares() {
  std::vector<Cells> q;
  for (uint8_t s = 0; s < 3; ++s) {
    const uint8_t box = uint8_t(1 + s);
    q.push_back({{6, 0, 0, false, box, kC7PicFlare},
                 {6, 0, 0, false, box, kC7PicFlare},
                 {6, 0, 0, false, box, kC7PicFlare},
                 {4, kEnd, 0, false, 0, kC7PicFlare}});
  }
  q.push_back({{4, 0, 0, false, 4, kC7PicImpact}, {4, 0, 0, false, 5, kC7PicImpact}, {4, kEnd, 0, false, 0, kC7PicImpact}});
  return q;
}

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
  Group own[kC7Groups - 32];
  Groups groups[kStandinGroups];
  Group bolts, flares;
  Groups effect_groups[2];
  ShotData shots;
  C7Tables tables;
  explicit Set(int version)
      : shots(version),
        tables{groups, effect_groups, &kStandinHoldOffsets, &kStandinCharacter, &shots.shot_boxes, &shots.burst_boxes,
               kShotSteps} {
    const auto* plain = static_cast<const Groups*>(standin_animation_table());
    for (int g = 0; g < kStandinGroups; ++g) groups[g] = plain[g];
    for (int g = 32; g < kC7Groups; ++g) {
      own[g - 32].Build(GroupCells(g, version), uint16_t(kStandinGroupPictures + g), nullptr);
      groups[g] = own[g - 32].sequences;
    }
    bolts.Build(Bolts(), uint16_t(kStandinGroupPictures + kC7ShotMoves), ShotFrame);
    flares.Build(Flares(), uint16_t(kStandinGroupPictures + kC7Throws), ShotFrame);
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
