// Character 10's data, placeholders of ours in the fighters' layouts: its
// animation table (the common groups 0-31 the plain fighter's, groups 32-39
// its own from the move frames of data/fighters/c10.txt, which the data
// builder checked against the marks and closing frames its moves wait on),
// a computer side's table, the victory pieces' frame lists, the throw box,
// the hold offsets and the body. The pieces are drawn by patterns 104-111
// of the side's fighter bank.
#include "titles/damson/fighters/c10.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"

const int8_t kC10ThrowBoxes[1][4] = {{-32, 53, 32, 16}};

namespace {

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
  Piece left{kC10PiecePattern[0]}, right{kC10PiecePattern[1]};
  C10Tables tables{move_plain_animations(10), &kCommonHoldOffsets, &kCommonCharacter,
                   {left.frames, right.frames}};
  Set() = default;
  Set(const Set&) = delete;
};

}  // namespace

const C10Tables& c10_tables(int32_t version) {
  // Each version its own tables; ours are alike in the three.
  static const Set sets[3];
  return sets[uint32_t(version) < 3u ? uint32_t(version) : 2u].tables;
}
