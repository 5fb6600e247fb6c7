// The player on solid objects: the object's routine runs it each frame
// with itself as a1. A falling player landing on its top rides it with
// his background contact off (+8 bit 4) and the object's +68 set; meeting
// its side pushes him to its edge; leaving it ends the ride that frame
// unless the mode-0 column holds him (its flag keeps the contact off).
#include "shell/system/debug_print.h"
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
  const auto s8 = [p](uint32_t f) { return int32_t(int8_t(rd8(p + f))); };
  const uint16_t px = uint16_t(rd16(cedar_wram(kWrPlayerX)) + s8(kPlrBoxDx));
  const uint16_t py = uint16_t(rd16(cedar_wram(kWrPlayerY)) + s8(kPlrBoxDy));
  const uint16_t ox = uint16_t(rd16(o + obj_x + 2) + box.x), oy = uint16_t(rd16(o + obj_y + 2) + box.y);
  const uint16_t w = uint16_t(rd8(p + kPlrBoxW) + box.half_w), h = uint16_t(rd8(p + kPlrBoxH) + box.half_h);
  const bool overlap = uint16_t(px - ox + w) <= uint16_t(2 * w) && uint16_t(py - oy + h) <= uint16_t(2 * h);
  if (overlap) {
    const uint16_t inner = uint16_t(w - 4);
    if (uint16_t(ox - inner) < px && px <= uint16_t(ox + inner)) {
      // Over its top: a falling player not yet carried lands there when he
      // is above its top margin; a rising or riding one is left alone.
      if (rd8(cedar_wram(kWrPlayerMotion)) != 2 || rd8(o + 68) != 0) return;
      if (py <= uint16_t(oy + h - 6)) return;
      wr16(p + kPlrY + 2, uint16_t(rd16(p + kPlrY + 2) + uint16_t(oy + h) - py));
      for (uint32_t f : {kPlrSpeedY, kPlrAccelY, kPlrSpeedX, kPlrAccelX}) wr16(p + f, 0);
      wr8(p + kPlrState, (rd8(p + kPlrState) | 0x10u) & ~1u);
      wr8(o + 68, 1);
      return;
    }
    const uint16_t edge = px <= uint16_t(ox - inner) ? uint16_t(ox - w) : uint16_t(ox + w);
    wr16(p + kPlrX + 2, uint16_t(rd16(p + kPlrX + 2) + uint16_t(edge - px)));
    wr16(p + kPlrAccelX, 0);
  }
  if (rd8(o + 68) == 0) return;
  wr8(o + 68, 0);
  if (cedar_m0_column_flag == 0) wr8(p + kPlrState, rd8(p + kPlrState) & ~0x10u);
}
