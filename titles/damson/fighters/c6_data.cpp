// Character 6's data, placeholders of ours in the fighters' layouts: its
// animation table (the common states' groups 0-31 the plain fighter's,
// groups 32-40 its own moves from the move frames of data/fighters/c6.txt,
// which the data builder checked against the marks the moves wait on), the
// hold offsets and the body.
#include "titles/damson/fighters/c6.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"

namespace {

struct Set {
  C6Data data{move_plain_animations(6), &kCommonHoldOffsets, &kCommonCharacter};
};

}  // namespace

const C6Data& c6_data(int32_t version) {
  // Each version its own tables; ours are alike in every version.
  static const Set sets[3];
  return sets[uint32_t(version) < 3u ? uint32_t(version) : 2u].data;
}
