// The player on solid objects: the object's routine runs it each frame
// with itself as a1. A falling player landing on its top rides it with
// his background contact off (+8 bit 4) and the object's +68 set; meeting
// its side pushes him to its edge; leaving it ends the ride that frame
// unless the mode-0 column holds him (its flag keeps the contact off).
#include "shell/system/debug_print.h"
#include "titles/cedar/enemies/solid_blocks.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"

namespace cedar_players {

const SolidBox cedar_solid_boxes[kSolidBoxKinds] = {{0, 20, 0, 6}, {0, 20, 0, 6}};

}  // namespace cedar_players

void cedar_obj_carry_player() {
  using namespace cedar_players;
  const uint32_t o = cedar_cpu.a1, p = cedar_player();
  uint8_t kind = rd8(o + obj_variant);
  if (kind >= kSolidBoxKinds) {
    static bool said = false;
    if (!said) {
      said = true;
      DebugPrint("cedar_obj_carry_player: solid box kind %u has no entry; kind 0's is taken\n", unsigned(kind));
    }
    kind = 0;
  }
  const SolidBox& box = cedar_solid_boxes[kind];
  const cedar_solid::Block b{uint16_t(rd16(o + obj_x + 2) + box.x), uint16_t(rd16(o + obj_y + 2) + box.y),
                             uint16_t(box.half_w), uint16_t(box.half_h), 4, o + 68};
  if (cedar_solid::Test(b) == cedar_solid::Meet::kOver) return;
  if (rd8(o + 68) == 0) return;
  wr8(o + 68, 0);
  if (cedar_m0_column_flag == 0) wr8(p + kPlrState, rd8(p + kPlrState) & ~0x10u);
}
