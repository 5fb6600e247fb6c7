// Character 11's data, placeholders of ours in the fighters' layouts: its
// animation table (the common groups the plain fighter's, groups 32-42 its
// own and the wall jump's leap from the move frames of data/fighters/c11.txt,
// which the data builder checked against the marks its moves wait on; its
// ASPEN and DAMSON frames carry the overlay's index in byte 21, the common
// states' too), the three throw boxes of each version, the hold offsets and
// the two box records (the second without the overlay, whose attack list
// strikes a little harder).
#include <vector>

#include "titles/damson/fighters/c11.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/fighters/overlay.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"

namespace {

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
      for (int j = 0; j < 12; ++j) boxes[i][j] = kCommonAttackBoxes[i][j];
      if (i != 0) ++boxes[i][4];
    }
  }
};
const AltAttacks kAltAttacks;
const CharacterRecord kWithoutOverlay = {{kCommonBodyBoxes[0], kCommonBodyBoxes[0], kCommonBodyBoxes[0],
                                          kCommonBodyBoxes[0], kAltAttacks.boxes[0], kCommonPushBoxes[0]}};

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
  IndexedGroup common[32];
  Groups groups[kCommonGroups];
  C11Tables tables;
  explicit Set(int version)
      : tables{groups, &kCommonHoldOffsets, &kCommonCharacter, &kWithoutOverlay, &kThrowBoxes[version == 2][0][0]} {
    const auto* base = static_cast<const Groups*>(move_plain_animations(11, version));
    for (int g = 0; g < kCommonGroups; ++g) groups[g] = base[g];
    // The common states' frames carry the overlay too (standing, walking,
    // jumping, guarding, hit).
    for (int g = 0; g < 32 && version != 0; ++g) {
      if (common[g].Copy(base[g], 1)) groups[g] = common[g].sequences.data();
    }
  }
  Set(const Set&) = delete;
};

}  // namespace

const C11Tables& c11_tables(int32_t version) {
  static const Set sets[3] = {Set(0), Set(1), Set(2)};
  return sets[uint32_t(version) < 3u ? uint32_t(version) : 2u].tables;
}
