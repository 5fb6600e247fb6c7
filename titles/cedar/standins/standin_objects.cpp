// Stand-in of the object pools of CEDAR's game program, as far as the
// native layer's set-up and retire routines use them: the pools' build and
// a take from one, the pool-F link step, the pool-E release, the object
// step's set-up call, the animation-script step, and type 39's script and
// frame table. The program's pieces build these for real; the stand-in
// program's own objects (standin_stage.cpp) run on them.
#include <cstring>

#include "shell/system/debug_print.h"
#include "titles/cedar/machine/objects.h"

namespace {

// Pools A-D's objects and stacks lie below pool E's, in letter order.
void PoolBuild(const CedarObjPool& p) {
  std::memset(cedar_image() + kCedarWorkRam + p.objects, 0, kCedarObjectBytes * uint32_t(p.count));
  for (int k = 0; k < p.count; ++k) {
    const uint32_t o = cedar_wram(p.objects + kCedarObjectBytes * uint32_t(k));
    wr8(o + kObjPool, uint32_t(p.letter));
    wr32(cedar_wram(p.stack_low + 4 * uint32_t(k)), o);
  }
  wr32(cedar_wram(p.pointer), cedar_wram(p.stack_low));
  wr8(cedar_wram(p.free_count), uint32_t(p.count));
  wr8(cedar_wram(p.used_count), 0);
}

constexpr std::array<uint8_t, 184> MakeFrames() {
  // Eight offsets to tile lists {count, 0, then per tile: dx, dy (signed
  // bytes), code, attribute (16-bit)}. Frames 0-3: the A banks' 48 x 48
  // cells (A0, A1, A0 turned, A1 turned) in palette 5; 4-7 the same.
  constexpr uint16_t kOffsets[8] = {16, 38, 56, 74, 82, 104, 132, 158};
  constexpr uint16_t kCodes[4] = {0x1000, 0x1003, 0x1000, 0x1003};
  constexpr uint16_t kAttrs[4] = {0x2205, 0x2205, 0x2225, 0x2225};
  std::array<uint8_t, 184> f{};
  for (int i = 0; i < 8; ++i) {
    f[size_t(2 * i)] = uint8_t(kOffsets[i]);
    f[size_t(2 * i + 1)] = uint8_t(kOffsets[i] >> 8);
    const size_t at = kOffsets[i];
    const uint16_t code = kCodes[i % 4], attr = kAttrs[i % 4];
    f[at] = 1;
    f[at + 2] = uint8_t(-24);
    f[at + 3] = uint8_t(-24);
    f[at + 4] = uint8_t(code);
    f[at + 5] = uint8_t(code >> 8);
    f[at + 6] = uint8_t(attr);
    f[at + 7] = uint8_t(attr >> 8);
  }
  return f;
}

}  // namespace

// Four 8-byte frame entries {timer 4, frame f, dy 0, dx 0, boxes 0, 0, 11,
// size 0} with f = 0, 1, 0, 2, then a jump of -32 back to the first.
const std::array<uint8_t, 38> cedar_anim_obj39 = {4, 0, 0, 0, 0, 0, 11, 0, 4, 1, 0, 0, 0, 0, 11, 0, 4, 0, 0, 0, 0,
                                                  0, 11, 0, 4, 2, 0, 0, 0, 0, 11, 0, 254, 0, 0xe0, 0xff, 0xff, 0xff};
const std::array<uint8_t, 184> cedar_frames_obj39 = MakeFrames();

void cedar_obj_pools_build() {
  for (const CedarObjPool& p : kCedarPools) PoolBuild(p);
  std::memset(cedar_image() + kCedarWorkRam + kCedarPoolF, 0, kCedarPoolFObjectBytes * kCedarPoolFCount);
  wr8(cedar_wram(kCedarPoolFFree), kCedarPoolFCount);
  wr8(cedar_wram(kCedarPoolFUsed), 0);
}

void cedar_obj_take(int p) {
  const CedarObjPool& pool = kCedarPools[p];
  cedar_cpu.a0 = 0;
  if (rd8(cedar_wram(pool.free_count)) == 0) return;
  const uint32_t pointer = rd32(cedar_wram(pool.pointer));
  cedar_cpu.a0 = rd32(pointer);
  wr32(cedar_wram(pool.pointer), pointer + 4);
  wr8(cedar_wram(pool.free_count), rd8(cedar_wram(pool.free_count)) - 1u);
  wr8(cedar_wram(pool.used_count), rd8(cedar_wram(pool.used_count)) + 1u);
}

void cedar_obj_give_back(int p) {
  const CedarObjPool& pool = kCedarPools[p];
  const uint32_t pointer = rd32(cedar_wram(pool.pointer)) - 4;
  // What the next set-up relies on: free, no routine, its first step.
  wr8(cedar_cpu.a1 + kObjState, 0);
  wr8(cedar_cpu.a1 + kObjOwnRoutine, 0);
  for (uint32_t b = 0; b < 3; ++b) wr8(cedar_cpu.a1 + kObjStep + b, 0);
  wr32(pointer, cedar_cpu.a1);
  wr32(cedar_wram(pool.pointer), pointer);
  wr8(cedar_wram(pool.used_count), rd8(cedar_wram(pool.used_count)) - 1u);
  wr8(cedar_wram(pool.free_count), rd8(cedar_wram(pool.free_count)) + 1u);
}

void cedar_obj_step() {
  const uint32_t o = cedar_cpu.a1;
  if (!(rd8(o + kObjState) & kObjSetupPending)) return;
  if (rd8(cedar_wram(kWrSetupAnywhere)) == 0) {
    // Both view windows as one: the object's middle within 48 pixels of
    // the screen (layer 2's scroll shows map x + 64 at column 0).
    const int32_t x = int16_t(rd16(o + kObjX + 2)) - int16_t(rd16(cedar_wram(kWrScroll2X))) - 64;
    if (x < -48 || x >= 384 + 48) return;
  }
  wr8(o + kObjState, rd8(o + kObjState) & ~uint32_t(kObjSetupPending));
  cedar_cpu.resume = 0;
  const uint32_t routine = rd32(o + kObjScript);
  for (CedarRoutine r : cedar_setup_routines) {
    if (r != nullptr && cedar_routine_addr(r) == routine) {
      r();
      return;
    }
  }
  DebugPrint("cedar_obj_step: 0x%08x is no set-up routine; the object is not set up\n", unsigned(routine));
}

void cedar_anim_script_step() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t timer = rd8(o + kObjTimer);
  if (timer != 0) {
    wr8(o + kObjTimer, timer - 1u);
    return;
  }
  // A jump leads to a frame entry; a script of jumps alone stops after a few.
  for (int hops = 0; hops < 4; ++hops) {
    const uint32_t at = rd32(o + kObjScript);
    const uint8_t control = rd8(at);
    if (control == 254) {
      wr32(o + kObjScript, at + uint32_t(int32_t(rd32(at + 2))));
      continue;
    }
    if (control >= 240) return;
    wr8(o + kObjTimer, control);
    wr8(o + kObjFrame, rd8(at + 1));
    wr16(o + kObjY + 2, rd16(o + kObjY + 2) + uint32_t(int8_t(rd8(at + 2))));
    wr16(o + kObjX + 2, rd16(o + kObjX + 2) + uint32_t(int8_t(rd8(at + 3))));
    wr8(o + 28, rd8(at + 4));
    wr8(o + 29, rd8(at + 5));
    wr8(o + kObjBox, rd8(at + 6));
    wr8(o + kObjSize, rd8(at + 7));
    wr32(o + kObjScript, at + 8);
    return;
  }
}

void cedar_obj_link_notify() {
  CedarCpuState& c = cedar_cpu;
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

void cedar_obj_free_e() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  if (rd8(o + kObjPool) != 'E') return;
  c.d0 = 0;
  for (uint32_t w : {64u, 66u, 20u, 22u, 24u, 26u, 32u, 34u, 18u, 8u, 10u, 28u, 30u, 14u}) wr16(o + w, 0);
  wr8(o + kObjKind, 0);
  wr16(o + 36, 0);
  wr16(o + kObjOwnRoutine, 0);
  const CedarObjPool& e = kCedarPools[kPoolE];
  const uint32_t pointer = rd32(cedar_wram(e.pointer)) - 4;
  wr32(pointer, o);
  wr32(cedar_wram(e.pointer), pointer);
  wr8(cedar_wram(e.used_count), rd8(cedar_wram(e.used_count)) - 1u);
  wr8(cedar_wram(e.free_count), rd8(cedar_wram(e.free_count)) + 1u);
}

void cedar_spawn_set_72() { wr8(cedar_cpu.a0 + kObjMotion, 6); }
