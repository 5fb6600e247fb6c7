// The circler and the animated contact hazard (foes.h). The circler turns
// one of sixteen directions at its interval while drifting right by the
// rank, flashes after its first hit and dies at its second; the hazard
// loops three pictures, strikes only by touch and goes once the view is
// far past it.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;
using cs::Sub;

constexpr uint32_t kTurn = 68, kTimer = 70, kInterval = 71, kSeenHits = 80, kFlash = 81, kDrift = 84;

using cs::LoadFrames;
using cs::TickFrames;

void CirclerInit() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  cs::SetState(o, 2);
  wr8(o + kObjHits, 2);
  wr8(o + kSeenHits, 2);
  // Its place in the runner's pass gives the first direction.
  wr8(o + kObjSide, c.d7 & 15);
  cedar_rand_next();
  wr8(o + kTurn, (c.d0 & 1) ? 0xff : 1);
  wr8(o + kObjHitBox, 124);
  wr32(o + kObjFrames, Addr(cf::cedar_circler_gfx));
  const int level = int16_t(rd16(cedar_game_record(kGrRank))) >> 4;
  wr32(o + kDrift, cf::cedar_circler_drift[level < 0 ? 0 : level > 7 ? 7 : level]);
  const bool fast = rd8(o + kObjVariant) != 0;
  wr8(o + kTimer, fast ? 5 : 6);
  wr8(o + kInterval, fast ? 5 : 6);
  wr32(o + kObjScript, Addr(fast ? cf::cedar_dir16_320.data() : cf::cedar_dir16_256.data()));
  LoadFrames(o, cf::cedar_circler_frames);
}

void CirclerRun() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1, d7 = c.d7;
  if (Sub(o) == 0) {
    if (cs::CountDown(o + kTimer)) {
      wr8(o + kTimer, rd8(o + kInterval));
      wr8(o + kObjSide, (rd8(o + kObjSide) + rd8(o + kTurn)) & 15);
    }
    wr32(o + kObjX, rd32(o + kObjX) + rd32(o + kDrift));
    c.a1 = o;
    cedar_obj_add_offset();
    TickFrames(o);
    if (rd8(o + kObjHits) != rd8(o + kSeenHits)) {
      wr8(o + kSeenHits, rd8(o + kObjHits));
      cs::SetSub(o, 2);
      wr8(o + kFlash, 15);
      LoadFrames(o, cf::cedar_circler_flash_frames);
    }
  } else if (!cs::CountDown(o + kFlash)) {
    TickFrames(o);
  } else {
    cs::SetSub(o, 0);
    LoadFrames(o, cf::cedar_circler_frames);
  }
  cs::Draw(o);
  if (!cs::Beat(d7, 3)) return;
  if (uint16_t(cs::Y(o) + 16) < cs::ScrollY()) return cs::SetState(o, 6);
  if (rd8(o + kObjVisible) == 0) return;
  c.a1 = o;
  cedar_obj_damage_by_shots();
  c.a1 = o;
  if ((c.d0 & 0xffff) != 0) {
    cedar_obj_touch_player();
  } else if (rd8(o + kObjHits) == 0) {
    cs::SetState(o, 4);
    cs::SetSub(o, 0);
  }
}

void CirclerDying() {
  const uint32_t o = cedar_cpu.a1;
  if (Sub(o) == 0) {
    cs::SetSub(o, 2);
    wr8(o + kTimer, 10);
    LoadFrames(o, cf::cedar_circler_death_frames);
    cedar_snd_req_106();
  } else if (!cs::CountDown(o + kTimer)) {
    TickFrames(o);
  } else {
    cs::SetState(o, 6);
    cedar_enemy::AwardKill(4);
  }
  cs::Draw(o);
}

void CirclerEnd() {
  cedar_enemy::CountDown(cf::kCirclerType);
  cedar_obj_free_a();
}

void HazardInit() {
  const uint32_t o = cedar_cpu.a1;
  cs::Next(o);
  wr32(o + kObjFrames, Addr(cf::cedar_hazard52_sprites));
  cedar_cpu.a0 = Addr(cf::cedar_hazard52_frames);
  cedar_obj_frame_set();
}

void HazardRun() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  cedar_obj_frame_tick();
  cs::Draw(o);
  if (!cs::Beat(d7, 3)) return;
  if (rd8(o + kObjVisible) != 0) {
    cedar_cpu.a1 = o;
    cedar_obj_touch_player();
  }
  if (uint16_t(cs::X(o) + cf::kHazardBehind) < cs::ScrollX()) cs::SetState(o, 6);
}

void HazardEnd() {
  // The family counter of type 39 goes down though the start never raised
  // it (the byte wraps; the stage reset clears it).
  cedar_enemy::CountDown(cf::kCirclerType);
  cedar_obj_free_c();
}

}  // namespace

void cedar_circler_start() {
  const uint32_t o = cedar_cpu.a1;
  cedar_enemy::CountUp(cf::kCirclerType);
  cs::CommonStart(o, cedar_circler_run);
  wr8(o + kObjKind, 'C');
  wr8(o + kObjSize, 17);
  wr8(o + kObjCollide, 0x84);
  wr8(o + kObjType, cf::kCirclerType);
}

void cedar_circler_run() { cs::Dispatch(cedar_cpu.a1, {CirclerInit, CirclerRun, CirclerDying, CirclerEnd}); }

void cedar_hazard52_start() {
  const uint32_t o = cedar_cpu.a1;
  cs::CommonStart(o, cedar_hazard52_step);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjSize, 17);
  wr8(o + kObjHitBox, 128);
  wr8(o + kObjCollide, 128);
  wr8(o + kObjType, cf::kHazardType);
}

void cedar_hazard52_step() { cs::Dispatch(cedar_cpu.a1, {HazardInit, HazardRun, HazardEnd, HazardEnd}); }
