/*
 * Builds frame records from short descriptions and lays a character's groups over an existing
 * group table. Groups it doesn't replace keep pointing into the table beneath, which must
 * therefore outlive the OwnGroups object.
 */
#include "titles/damson/fighters/frame_specs.h"

#include "titles/damson/standins/fighter_data.h"

FighterFrame fgt_own_frame(uint16_t group_picture, const OwnFrame& s) {
  // Body boxes 1-3, weak point, attack, push, the spark's layer, then the
  // hold index, the crouching mark and the shadow (bytes 8-23).
  static constexpr uint8_t kStand[16] = {1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  static constexpr uint8_t kLow[16] = {4, 4, 3, 4, 0, 1, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  FighterFrame f{};
  f.timer = s.time;
  f.attribute = s.attr;
  f.jump = s.jump;
  // A picture of the frame's own is used as the pattern unchanged, with no base added.
  f.pattern = s.picture >= 0 ? uint16_t(s.picture) : group_picture;
  for (int i = 0; i < 16; ++i) f.rest[i] = s.low ? kLow[i] : kStand[i];
  // These four follow the template copy because they overwrite bytes of it: 16, 22 and 23 and the
  // attack box.
  f.rest[kFrameAttack - 8] = s.box;
  f.rest[16 - 8] = s.hold;
  f.rest[22 - 8] = s.over;
  f.rest[23 - 8] = s.kind;
  return f;
}

OwnGroups::OwnGroups(const std::vector<std::vector<OwnSequence>>& own, const void* under)
    : frames(own.size()), sequences(own.size(), std::vector<Sequences>(kSequences)) {
  // own[0] describes group 32, so index g here stands for group 32 + g.
  for (size_t g = 0; g < own.size(); ++g) {
    std::vector<size_t> starts;
    for (const OwnSequence& q : own[g]) {
      starts.push_back(frames[g].size());
      for (const OwnFrame& s : q) frames[g].push_back(fgt_own_frame(uint16_t(kStandinGroupPictures + 32 + g), s));
    }
    frames[g].push_back(FighterFrame{});  // what a look past the last frame reads
    for (size_t s = 0; s < size_t(kSequences); ++s) sequences[g][s] = &frames[g][starts[s < starts.size() ? s : starts.size() - 1]];
  }
  const auto* base = static_cast<const Groups*>(under != nullptr ? under : standin_animation_table());
  for (int g = 0; g < kGroups; ++g) {
    // With three groups in `own`, 32 to 34 are taken from it, while 0 to 31 and 35 to 47 come from
    // `base`.
    groups[g] = g >= 32 && size_t(g - 32) < own.size() ? Groups(sequences[size_t(g - 32)].data()) : base[g];
  }
}
