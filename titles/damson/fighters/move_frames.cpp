#include "titles/damson/fighters/move_frames.h"

#include <memory>

#include "titles/damson/fighters/c0_c4_pictures.h"
#include "titles/damson/fighters/common_data.h"

namespace {
#include "move_frames.inc"

// A described frame in the fighters' layout: the body boxes of a stance, a
// crouch or a fall, its attack box, the attack's end (byte 22) and the kind
// it shows a computer (23), or in their place the attached parts' word.
FighterFrame Frame(uint16_t pattern, const MoveFrame& m) {
  FighterFrame f{};
  f.timer = m.time;
  f.attribute = m.attribute;
  f.pattern = m.picture >= 0                  ? uint16_t(kC0PictureFirst + m.picture)
              : m.shows != kMoveOwnPicture ? uint16_t(kCommonGroupPictures + m.shows)
                                           : pattern;
  f.jump = m.jump;
  // Body boxes 1-3, weak point, attack, push, the spark's layer, then the
  // crouching mark (bytes 8-23).
  constexpr uint8_t kBodies[3][16] = {{1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0},
                                      {4, 4, 3, 4, 0, 1, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0},
                                      {0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0}};
  for (int i = 0; i < 16; ++i) f.rest[i] = kBodies[m.body < 3 ? m.body : 0][i];
  f.rest[kFrameAttack - 8] = m.attack;
  f.rest[16 - 8] = m.hold;
  f.rest[21 - 8] = m.overlay;
  f.rest[22 - 8] = m.over;
  f.rest[23 - 8] = m.kind;
  if (m.parts != 0) {
    f.rest[22 - 8] = uint8_t(m.parts);
    f.rest[23 - 8] = uint8_t(m.parts >> 8);
  }
  return f;
}

using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;

// The plain table with a character's described groups in place.
struct PlainAnimations {
  MoveGroup own[kMoveGroups];
  Groups groups[kMoveGroups];
  // `only_normal`: the groups with a NORMAL form alone (a move engine's).
  PlainAnimations(const MoveFrames& rows, bool normal, bool only_normal = false) {
    const auto* plain = static_cast<const Groups*>(common_animation_table());
    for (int g = 0; g < kMoveGroups; ++g) {
      bool own_form = false;
      for (int i = 0; i < rows.count; ++i) own_form |= rows.rows[i].group == g && rows.rows[i].normal != 0;
      const bool built = (!only_normal || own_form) &&
                         move_group_build(own[g], rows, uint8_t(g), uint16_t(kCommonGroupPictures + g), normal);
      groups[g] = built ? own[g].sequences
                  : g < kCommonGroups                                                           ? plain[g]
                                                                                                 : plain[0];
    }
  }
};

}  // namespace

MoveFrames move_frames(int32_t character) {
  for (const MoveFrameSource& s : kMoveFrameSources) {
    if (s.character == character) return s.frames;
  }
  return {nullptr, 0};
}

bool move_group_build(MoveGroup& g, const MoveFrames& rows, uint8_t group, uint16_t pattern, bool normal) {
  int sequence = -1;
  bool own_form = false;  // the group has a NORMAL form of its own
  for (int i = 0; i < rows.count && normal; ++i) own_form |= rows.rows[i].group == group && rows.rows[i].normal != 0;
  for (int i = 0; i < rows.count; ++i) {
    const MoveFrame& m = rows.rows[i];
    if (m.group != group || (m.normal != 0) != own_form) continue;
    if (m.sequence != sequence) g.starts.push_back(g.frames.size()), sequence = m.sequence;
    g.frames.push_back(Frame(pattern, m));
    if (group != kMoveShotGroup && group != kMoveSecondShotGroup) continue;
    FighterFrame& f = g.frames.back();
    for (int b : {0, 1, 2, 3}) f.rest[b] = 0;  // no body
    f.rest[kFramePush - 8] = 1;
    f.rest[16 - 8] = m.kind;  // the kind the shot shows a computer opponent
    f.rest[23 - 8] = 0;
  }
  g.frames.push_back(FighterFrame{});
  for (int s = 0; s < kMoveSequences; ++s) {
    const size_t at =
        g.starts.empty() ? g.frames.size() - 1 : g.starts[size_t(s) < g.starts.size() ? size_t(s) : g.starts.size() - 1];
    g.sequences[s] = &g.frames[at];
  }
  return !g.starts.empty();
}

const uint8_t* move_special_flight(int32_t pose) {
  static const MoveGroup flight = [] {
    MoveGroup g;
    move_group_build(g, move_frames(kMoveShared), kMoveFlightGroup, 0);
    return g;
  }();
  if (pose != 1 && pose != 2) return nullptr;
  return reinterpret_cast<const uint8_t*>(flight.sequences[pose - 1].get());
}

const void* move_normal_moves(int32_t character) {
  static std::unique_ptr<PlainAnimations> tables[kFighterCharacters];
  if (uint32_t(character) >= uint32_t(kFighterCharacters)) return common_animation_table();
  std::unique_ptr<PlainAnimations>& t = tables[character];
  if (!t) t = std::make_unique<PlainAnimations>(move_frames(character), true, true);
  return t->groups;
}

const void* move_plain_animations(int32_t character, int32_t version) {
  static std::unique_ptr<PlainAnimations> tables[kFighterCharacters][2];
  if (uint32_t(character) >= uint32_t(kFighterCharacters)) return common_animation_table();
  const MoveFrames rows = move_frames(character);
  if (rows.count == 0) return common_animation_table();
  const bool normal = version == 0;
  std::unique_ptr<PlainAnimations>& t = tables[character][normal ? 1 : 0];
  if (!t) t = std::make_unique<PlainAnimations>(rows, normal);
  return t->groups;
}
