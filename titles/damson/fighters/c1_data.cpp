// Character 1's data, placeholders of ours in the fighters' own layouts: the
// animation table (the common states' groups 0-31 the plain fighter's,
// groups 32-41 its own moves from the move frames of data/fighters/c1.txt,
// which the data builder checked against the marks and closing frames the
// moves wait on), the aura's frame lists and the throw boxes.
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c1_pictures.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/work_record.h"

const int8_t kC1ThrowBoxes[3][4] = {{-32, 53, 32, 16}, {-32, 53, 32, 16}, {-32, 53, 32, 16}};

namespace {

// The aura's lists: 16 frames of P then 4 of P + 1 (list 0), 4 then 16
// (list 1), each round and round.
struct AuraLists {
  LinkedFrame frames[2][2][2];
  AuraLists() : frames() {
    for (int v = 0; v < 2; ++v) {
      const uint16_t p = uint16_t(v == 0 ? kC1AuraAspen : kC1AuraDamson);
      for (int l = 0; l < 2; ++l) {
        LinkedFrame* f = frames[v][l];
        f[0] = LinkedFrame{uint16_t(l == 0 ? 16 : 4), 0, p, 0, &f[1]};
        f[1] = LinkedFrame{uint16_t(l == 0 ? 4 : 16), 0x8001, uint16_t(p + 1), 0, &f[0]};
      }
    }
  }
};

}  // namespace

const void* c1_anim_table(int32_t) { return move_plain_animations(1); }

const LinkedFrame* c1_aura_list(int32_t version, int list) {
  static const AuraLists lists;
  return &lists.frames[version == int32_t(kVersionDamson) ? 1 : 0][list != 0 ? 1 : 0][0];
}
