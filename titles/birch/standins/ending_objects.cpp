// Stand-in for the ending's objects of BIRCH VI and X and its backgrounds
// of BIRCH IV: the scene's keeper (pool C type 35), which after a while
// marks every player in play for the name entry and lets the ending go on;
// the figure at its centre (33), the parade (34), the staff (47) and the
// closing picture's figure (46), each shown as a marker; the backgrounds
// of stage numbers 7 and 10 as the stage stand-in sets them.
#include "titles/birch/birch.h"
#include "titles/birch/standins/object_library.h"

namespace {

using namespace birch;

constexpr uint32_t kAge = 64;  // 16-bit frames since the object was placed
constexpr uint32_t kSceneFrames = 240, kStaffFrames = 470;

uint32_t Age(uint32_t o) {
  const uint32_t age = rd16(o + kAge) + 1u;
  wr16(o + kAge, age);
  return age;
}

void Show(uint32_t o, uint32_t frame, uint32_t x, uint32_t z) {
  if (rd8(o + kObjStarted) == 0) {
    wr8(o + kObjStarted, 1);
    wr16(o + kObjX, x);
    wr16(o + kObjZ, z);
  }
  birch_standin_set_frame(o, frame);
  cpu.a0 = o;
  birch_obj_draw3();
}

void Free(uint32_t o) {
  wr8(o + kObjActive, 0);
  cpu.a0 = o;
  birch_obj_free_c();
}

}  // namespace

void birch_standin_ending_keeper() {
  const uint32_t o = cpu.a0;
  if (Age(o) < kSceneFrames) return;
  uint8_t players = 0;
  for (uint32_t n = 0; n < 3; ++n)
    if ((rd8(BirchA5() + kPlayers + n * kPlayerBytes) & 1) != 0) players = uint8_t(players | (1u << n));
  birch_sys.entry_players = players;
  birch_sys.ending_scene_done = 1;
  Free(o);
}

void birch_standin_ending_figure() {
  const uint32_t o = cpu.a0;
  Show(o, kFrameStand + 1, rd16(o + kObjX), rd16(o + kObjZ));
}

void birch_standin_parade() {
  const uint32_t o = cpu.a0, v = rd8(o + kObjVariant) & 7;
  Show(o, (Age(o) / 16) % 2 != 0 ? kFrameSoldierWalk : kFrameSoldier, 40 + 40 * v, rd16(o + kObjZ));
}

void birch_standin_staff() {
  const uint32_t o = cpu.a0, v = rd8(o + kObjVariant);
  if (Age(o) >= kStaffFrames) return Free(o);
  Show(o, kFrameItems + v % 6, 48 + 44 * (v % 7), 40 + 16 * (v % 3));
}

void birch_standin_closing_figure() { Show(cpu.a0, kFrameLook, 192, 64); }

void birch_ending_bg_setup() { birch_scroll_regs_set(); }
void birch_closing_bg_setup() { birch_scroll_regs_set(); }
