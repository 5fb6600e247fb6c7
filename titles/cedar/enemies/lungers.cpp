// The lunger waves (lungers.h).
#include "titles/cedar/enemies/lungers.h"

#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cp = cedar_placed;
using cs::Sub;

// A stage event releases waves of objects from fixed points, and each object then runs its own
// cycle of waits and moves. The event record carries the phase from one wave to the next. An
// object's state selects Init, Step or Free; inside Step, the sub-state and the single timer at
// +70 lead it from one stage to the next.
constexpr uint32_t kDelay = 9, kRoutine = 12, kPhase = 30, kTimer = 70;

void Init() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr8(o + kObjHitBox, 98);
  wr8(o + kObjBox, 107);
  wr32(o + kObjFrames, Addr(cp::cedar_lunger_gfx));
}

// The timer is tested before the move, so the call on which it runs out still moves the object
// once. The 30 loaded here is the wait of sub-state 6.
void Move(uint32_t o, uint8_t next) {
  if (cs::CountDown(o + kTimer)) {
    cs::SetSub(o, next);
    wr8(o + kTimer, 30);
  }
  cedar_cpu.a1 = o;
  cedar_obj_add_offset();
  cs::TickFrames(o);
}

void Step() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  switch (Sub(o)) {
    case 0:
      cs::SetSub(o, 2);
      wr32(o + kObjScript, Addr(cp::cedar_lunger_pairs));
      wr8(o + kTimer, 20);
      cs::LoadFrames(o, cp::cedar_lunger_out_frames);
      break;
    case 2:
      if (cs::CountDown(o + kTimer)) {
        cs::SetSub(o, 4);
        wr8(o + kTimer, 28);
        cedar_snd_req_33();
      }
      break;
    case 4:
      Move(o, 6);
      break;
    case 6:
      if (cs::CountDown(o + kTimer)) {
        cs::SetSub(o, 8);
        // Side 0 or 1 on the way out becomes 2 or 3 on the way back; the low bit still tells the
        // starting wall.
        wr8(o + kObjSide, rd8(o + kObjSide) + 2u);
        wr8(o + kTimer, 20);
        cs::LoadFrames(o, cp::cedar_lunger_back_frames);
      }
      break;
    case 8:
      Move(o, 10);
      break;
    case 10:
      // The object is still drawn on this call; Free takes it on the next.
      cs::SetState(o, 4);
      break;
    default:
      break;
  }
  cs::Draw(o);
  // d7 shifts the beat, so objects with different d7 can test collisions on different frames of
  // the four.
  if (!cs::Beat(d7, 3)) return;
  cedar_cpu.a1 = o;
  cedar_obj_hit_by_shots();
  cedar_cpu.a1 = o;
  cedar_obj_touch_player();
}

void Free() { cedar_obj_free_c(); }

}  // namespace

// The phase is not set here, so the first wave is the one +30 already selects.
void cedar_event_lunger_start() {
  const uint32_t e = cedar_cpu.a1;
  wr8(e + kDelay, 90);
  wr32(e + kRoutine, cedar_routine_addr(cedar_event_lunger_wave));
  cedar_event_lunger_wave();
}

void cedar_event_lunger_wave() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t e = c.a1;
  const uint16_t phase = rd16(e + kPhase);
  const uint8_t* wave = cp::cedar_lunger_waves[(phase / 6) % cp::kLungerWaves];
  // The first byte is the count less one: 2 releases three objects, from the points in bytes 1 to
  // 3.
  for (int i = 0; i <= wave[0]; ++i) {
    cedar_obj_alloc_c();
    c.a1 = e;
    // An empty pool drops the rest of the wave; the phase still moves on.
    if ((c.d0 & 0xffff) == 0) break;
    const uint32_t o = c.a0;
    const uint8_t point = wave[1 + i];
    const CedarDirVector& at = cp::cedar_lunger_points[(point / 4) % cp::kLungerPoints];
    wr16(o + kObjX + 2, cs::U16(at[0]));
    wr16(o + kObjY + 2, cs::U16(at[1]));
    // Points are stored times 4, so 20 is entry 5, the last on the left, and 24 is entry 6, the
    // first on the right.
    const bool right = point > 20;
    wr8(o + kObjSide, right ? 1 : 0);
    wr8(o + kObjFlags, right ? 96 : 160);
    cs::CommonStart(o, cedar_obj_lunger_run);
    wr8(o + kObjKind, 'A');
    wr8(o + kObjSize, 17);
    wr8(o + kObjCollide, 132);
    wr8(o + kObjType, 34);
  }
  const uint16_t next = uint16_t(phase + 6);
  wr16(e + kPhase, next > 42 ? 0 : next);
}

void cedar_obj_lunger_run() { cs::Dispatch(cedar_cpu.a1, {Init, Step, Free, Free}); }
