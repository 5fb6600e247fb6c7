// Stand-in for the three characters' animation data (and the special
// attack's ground effect and the level-up flashes): until the characters'
// own frames come, every role is a short animation over the scene's figure
// frames of the character (standing, looking, walking) in the library's
// frame-record form, carrying the tags and poses the states wait for:
// standing and walking loop, the turn leads into the walk, and every other
// role is an opening, a strike (with the attack box), a recovery and a last
// frame that holds.
#include <cstring>

#include "titles/birch/data/program_data.h"
#include "titles/birch/players/character.h"
#include "titles/birch/standins/object_library.h"

namespace {

using namespace birch;
using namespace birch::chr;

constexpr uint32_t kRecordBytes = 14 + 2 * 4 + 4;  // at most: fields, four tiles, a last frame's jump
constexpr uint32_t kMaxFrames = 3 * kAnimCount * 4 + 8;
alignas(4) uint8_t g_frames[kMaxFrames * kRecordBytes];
alignas(4) uint32_t g_tables[3 * kAnimCount + 3][5];  // the roles' tables and the weapons' sets
uint32_t g_next_frame, g_next_table;  // bytes of g_frames used, tables used

struct Shape {
  uint8_t pose;     // attack id of every frame
  uint8_t figure;   // kFrameStand, kFrameLook or kFrameWalk
  uint8_t kind;     // 0 a loop (tags 1, 0x80), 1 an action, 2 a lead into the walk
};

Shape ShapeOf(uint32_t role, uint32_t c) {
  switch (role) {
    case kAnimStand:
    case kAnimDemoStand: return {kPoseStand, kFrameStand, 0};
    case kAnimWalk: return {kPoseWalk, kFrameWalk, 0};
    case kAnimTurn: return {kPoseTurn, kFrameWalk, 2};
    case kAnimAttack1: return {0, kFrameLook, 1};
    case kAnimAttack2: return {1, kFrameLook, 1};
    case kAnimAttack3: return {2, kFrameLook, 1};
    case kAnimGuard: return {kPoseGuard, kFrameLook, 1};
    case kAnimJumpAttack: return {uint8_t(c == 0 ? 7 : 6), kFrameLook, 1};
    case kAnimSprint: return {25, kFrameWalk, 0};
    case kAnimFall:
    case kAnimLying:
    case kAnimKnockOutLying: return {30, kFrameStand, 1};
    default: return {uint8_t(3 + role % 8), kFrameLook, 1};
  }
}

// Records follow each other: a frame's successor starts right after its
// piece words, and a last frame carries its jump there instead.
uint32_t Record(uint32_t c, uint32_t figure, uint32_t pose, uint32_t tag, bool strike, uint32_t time, bool last,
                uint32_t parts_wanted = 4) {
  const uint32_t at = Addr(g_frames) + g_next_frame;
  const FrameRecord& f = kBirchFrames[figure + c];
  wr16(at, uint32_t(f.part_list));
  wr16(at + 2, 4);
  wr16(at + 4, strike ? 4 : 0);
  wr8(at + 6, tag);
  // The frame number tells the weapon which of its frames to show: its
  // striking one on a strike.
  wr8(at + 7, strike ? 1 : 0);
  wr8(at + 8, pose);
  const uint32_t parts = f.parts < parts_wanted ? f.parts : parts_wanted;
  wr8(at + 9, parts);
  wr16(at + 10, f.attribute & ~0x3Fu);
  wr16(at + 12, last ? 0x8000 | time : time);
  for (uint32_t i = 0; i < parts; ++i) wr16(at + 14 + 2 * i, f.tiles[i]);
  const uint32_t words = (f.attribute & 0xFF00) != 0 ? 1 : parts;
  g_next_frame += 14 + 2 * words + (last ? 4 : 0);
  return at;
}

void SetNext(uint32_t record, uint32_t next) {
  // After one piece word for a block of the board's, else one a piece.
  const uint32_t skip = (rd16(record + 10) & 0xFF00) != 0 ? 2 : 2 * rd8(record + 9);
  wr32(record + 14 + skip, next);
}

uint32_t Table(uint32_t first) {
  uint32_t* t = g_tables[g_next_table++];
  for (uint32_t look = 0; look < 5; ++look) t[look] = first;
  return Addr(t);
}

uint32_t Build(uint32_t c, uint32_t role, uint32_t walk_first) {
  const Shape s = ShapeOf(role, c);
  if (s.kind == 0) {
    const uint32_t a = Record(c, s.figure, s.pose, 1, false, 8, false);
    const uint32_t b = Record(c, s.figure, s.pose, 0x80, false, 8, true);
    SetNext(b, a);
    return a;
  }
  if (s.kind == 2) {
    const uint32_t a = Record(c, s.figure, s.pose, 0x80, false, 4, true);
    SetNext(a, walk_first);
    return a;
  }
  const uint32_t a = Record(c, s.figure, s.pose, 0, false, 4, false);
  Record(c, s.figure, s.pose, 1, true, 4, false);
  Record(c, s.figure, s.pose, 2, false, 4, false);
  const uint32_t d = Record(c, s.figure, s.pose, 0x80, false, 4, true);
  SetNext(d, d);
  return a;
}

// The weapon's two frames, drawn with the body: none and the strike
// (the attack box that the hit check reads from the weapon).
uint32_t WeaponSet(uint32_t c) {
  uint32_t* t = g_tables[g_next_table++];
  for (uint32_t i = 0; i < 2; ++i) {
    const uint32_t r = Record(c, kFrameLook, 0, 0x80, i == 1, 1, true, 0);
    SetNext(r, r);
    t[i] = r;
  }
  return Addr(t);
}

}  // namespace

AnimTables BirchCharAnimTables[3];
uint32_t BirchWeaponAnimTable[3][5][4];
uint32_t BirchSpecialFxAnim;
uint32_t BirchFlashAnimTable[4];

// Built once before the game program runs.
[[maybe_unused]] const bool kBirchStandInAnimsBuilt = [] {
  for (uint32_t c = 0; c < 3; ++c) {
    const uint32_t walk = Build(c, kAnimWalk, 0);
    for (uint32_t role = 0; role < kAnimCount; ++role) {
      const uint32_t first = role == kAnimWalk ? walk : Build(c, role, walk);
      BirchCharAnimTables[c][role] = Table(first);
    }
    const uint32_t weapon = WeaponSet(c);
    for (auto& power : BirchWeaponAnimTable[c])
      for (uint32_t i = 0; i < 3; ++i) power[i] = weapon;
  }
  return true;
}();
