// Stand-in until the later pieces of CEDAR program I replace this file:
// the suction catcher's routine with the release of a
// type-47 step (a floater of the walk that hovers and dives at the hero's
// jump, and the lantern a taken gem's group lights).
#include "titles/cedar/cedar.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/sound/sound_requests.h"

namespace w = cedar_walk;

namespace {

CedarCpuState& C() { return cedar_cpu; }

}  // namespace


// The floater: hovers, bobbing, and dives at the hero when his jump turns
// to falling near it; stomped, it goes back to pool A for 500 points, and
// touched it strikes him.
void cedar_obj39_main() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  constexpr uint32_t kHoverY = 76;
  const auto y = [o] { return int32_t(int16_t(rd16(o + kObjY + 2))); };
  const uint8_t air = rd8(cedar_wram(kWrPlayerMotion));
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      wr8(o + kObjStep, 2);
      wr16(o + kHoverY, uint32_t(y()));
      return;
    case 1: {
      cedar_obj_move();
      const uint8_t count = rd8(o + kObjCountdown) - 1u;
      wr8(o + kObjCountdown, count == 0 ? 32 : count);
      if (count == 0) wr16(o + kObjSpeedY, uint32_t(-int16_t(rd16(o + kObjSpeedY))));
      const int32_t near = int16_t(rd16(cedar_wram(kWrPlayerX))) - int16_t(rd16(o + kObjX + 2));
      if (air == 2 && rd8(o + kObjMotion) != 2 && near > -80 && near < 80) {
        wr8(o + kObjStep, 4);
        wr16(o + kObjSpeedY, uint32_t(-640));
      }
      break;
    }
    case 2:
      cedar_obj_move();
      if (y() <= w::kGroundWorldY + 24) wr16(o + kObjSpeedY, 384);
      if (int16_t(rd16(o + kObjSpeedY)) > 0 && y() >= int16_t(rd16(o + kHoverY))) {
        wr8(o + kObjStep, 2);
        wr16(o + kObjSpeedY, 128);
        wr8(o + kObjCountdown, 16);
      }
      break;
    default:
      cedar_obj_retire();
      return;
  }
  wr8(o + kObjMotion, air);
  cedar_anim_script_step();
  c.a1 = o;
  wr8(o + kObjHitBox, 3);
  wr8(o + kObjSize, 15);
  cedar_obj_on_screen();
  cedar_obj_collide();
  if (rd8(o + kObjFlags) & 8) {
    wr8(o + kObjFlags, rd8(o + kObjFlags) & ~8u);
    if (rd8(o + kObjCollide) & 0x10) {
      cedar_snd_req_50();
      wr8(cedar_wram(w::kWrStomps), rd8(cedar_wram(w::kWrStomps)) + 1u);
      set_w(c.d0, kScoreStomp);
      cedar_score_add();
      wr8(o + kObjStep, 6);
    } else {
      wr32(cedar_game_record(kGrPlayerRoutine), cedar_routine_addr(cedar_player_struck));
    }
    wr8(o + kObjCollide, rd8(o + kObjCollide) & ~0x30u);
  }
  cedar_obj_draw();
}

// The release of a type-47 step: pool F's active objects of type 3,
// variant 1, linked (+81) to its variant get +72 = 6.
void cedar_obj_link_notify() {
  CedarCpuState& c = C();
  const uint32_t used = rd8(cedar_wram(kCedarPoolFUsed));
  c.d5 = used;
  if (used == 0) return;
  const uint8_t variant = rd8(c.a1 + kObjVariant);
  uint32_t seen = 0;
  for (uint32_t k = 0; k < kCedarPoolFCount && seen < used; ++k) {
    const uint32_t f = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * k);
    const uint8_t state = rd8(f + kObjState);
    if (!(state & (kObjActive | kObjRetiring | kObjNextPass))) continue;
    ++seen;
    if ((state & kObjActive) && rd8(f + kObjType) == 3 && rd8(f + kObjVariant) == 1 && rd8(f + kObjLink) == variant) {
      c.a0 = f;
      cedar_spawn_set_72();
    }
  }
}
