// The test modules' main: BIRCH's own, with a watcher called at each
// vertical blank before any thread runs.
#pragma once

#include "console/kernel.h"
#include "platform/kern.h"
#include "titles/birch/birch.h"
#include "titles/birch/objects/object_library.h"
#include "titles/birch/players/character.h"
#include "translate68k/runtime/cpu_state.h"

namespace birchtest {

// The first player's record.
inline uint32_t FirstPlayer() { return BirchA5() + birch::kPlayers; }

// Player record p of a credited game is in play on foot, outside a stage's
// transition.
inline bool InPlayOnFoot(uint32_t p) {
  using namespace birch;
  using namespace birch::obj;
  return rd8(BirchA5() + kGameKind) == 2 && rd8(p + kStatus) == 1 && rd8(p + chr::kTopState) == 2 &&
         rd8(p + kCarrier) == 0 && rd16(BirchA5() + chr::kStageTransition) == 0;
}

// ... and stands idle there, not blinking.
inline bool IdleOnFoot(uint32_t p) {
  using namespace birch;
  using namespace birch::obj;
  return InPlayOnFoot(p) && rd8(p + chr::kSubstate) == 0 && rd8(p + chr::kFlashTimer) == 0 &&
         rd8(p + kInReaction) == 0;
}

// What a stage event gives an enemy of pool A: its type, variant, entry
// mode and direction byte.
struct Foe {
  uint8_t type, variant, mode;
  uint8_t direction = 24;
};

// The enemy in a free record of pool A as a stage event leaves it: active,
// its routine bytes cleared, facing left, at X (whole pixels, its fraction
// as the record had it); 0 when the pool is empty. The registers stay
// those of the task the blank interrupted.
inline uint32_t MakeFoeAt(const Foe& f, int32_t x) {
  using namespace birch::obj;
  const CpuState saved = cpu;
  birch_obj_alloc_a();
  const uint32_t o = cpu.d0 == 0 ? cpu.a1 : 0;
  cpu = saved;
  if (o == 0) return 0;
  wr8(o + kStatus, 1);
  wr16(o + kRoutine, 0);
  wr16(o + kWork4, 0);
  wr8(o + kType, f.type);
  wr8(o + kVariant, f.variant);
  wr8(o + kSubvariant, f.mode);
  wr8(o + kDirection, f.direction);
  wr8(o + kFacing, 0x20);
  wr16(o + kXi, uint32_t(x));
  return o;
}

// ... at Z in whole pixels.
inline uint32_t MakeFoe(const Foe& f, int32_t x, int32_t z) {
  const uint32_t o = MakeFoeAt(f, x);
  if (o != 0) wr16(o + birch::obj::kZi, uint32_t(z));
  return o;
}

// ... on the lane of record p (its Z to the fraction).
inline uint32_t MakeFoeOnLane(const Foe& f, int32_t x, uint32_t p) {
  const uint32_t o = MakeFoeAt(f, x);
  if (o != 0) wr32(o + birch::obj::kZ, rd32(p + birch::obj::kZ));
  return o;
}

// The scroll position of the play field's objects.
inline int32_t ScrollX() { return sx16(rd16(BirchA5() + birch::kCameraX)); }

inline int RunWatched(int argc, char* argv[], int32_t (*on_vblank)(int32_t, void*)) {
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(on_vblank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
  const int r = BirchMain(argc, argv);
  if (r < 0) pf::kern::StopRun(pf::kern::kExitFatal);
  return r;
}

}  // namespace birchtest
