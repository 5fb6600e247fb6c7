// The bursts of large enemies (burst.h).
#include "titles/cedar/enemies/burst.h"

#include "titles/cedar/data/burst_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/plain_family.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

using namespace cedar_plain;
namespace cb = cedar_burst;

// Makes and runs two kinds of pool-A explosion objects: fragments that keep their place, and burst
// effects that follow their owner. For the second kind, Step counts the owner's delay down,
// ReadEntry takes an object and moves the list pointer on, and cedar_burst_setup fills the object
// from a5. Arguments and results travel in the shared registers, so a0, a1 and d1 are saved or set
// again around calls. An owner must call LetGo before it is freed, as its effects read its
// position on each call.
constexpr uint8_t kGuardFamily = 14;

uint8_t CountDownByte(uint32_t at) {
  // The new value is returned, so a byte holding 0 wraps to 255 and counts 256 calls.
  const uint8_t v = uint8_t(rd8(at) - 1u);
  wr8(at, v);
  return v;
}

}  // namespace

void cedar_spawn_kind84() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t owner = c.a1, d1 = c.d1;
  cedar_obj_alloc_a();
  c.a1 = owner;
  c.d1 = d1;
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t f = c.a0;
  const size_t i = d1 & 15;  // the callers step 0-15
  cedar_enemy::CountUp(cb::kFragmentType);
  Own(f, cedar_burst_fragment_run, cb::kFragmentType);
  wr16(f + kObjX + 2, uint16_t(rd16(owner + kObjX + 2) + cb::cedar_burst_offset[i]));
  // x and y overlap in one table: index 3 takes entries 3 and 4, and index 15 needs a seventeenth
  // entry.
  wr16(f + kObjY + 2, uint16_t(rd16(owner + kObjY + 2) + cb::cedar_burst_offset[i + 1]));
  wr8(f + kObjCountdown, uint8_t(cb::cedar_burst_delay[i]));
  cedar_spawn_mark_new();
  c.a0 = f;
  c.a1 = owner;
  c.d1 = d1;
  set_w(c.d0, 1);
}

void cedar_burst_fragment_run() {
  const uint32_t f = cedar_cpu.a1;
  switch (rd8(f + kObjStep)) {
    case 0:
      if (CountDownByte(f + kObjCountdown) != 0) return;
      wr8(f + kObjStep, 2);
      wr8(f + kObjKind, 'A');
      wr8(f + kObjSize, 15);
      wr32(f + kObjFrames, Addr(cb::cedar_frames_t81));
      wr8(f + kObjCountdown, 30);
      wr32(f + kObjScript, Addr(cb::cedar_script_burst));
      On(f, cedar_anim2_restart);
      cedar_snd_req_87();
      cedar_cpu.a1 = f;
      return;
    case 2:
      // The thirtieth call changes the step without drawing, so the script is drawn 29 times.
      if (CountDownByte(f + kObjCountdown) == 0) return wr8(f + kObjStep, 4);
      On(f, cedar_anim2_step);
      On(f, cedar_obj_draw);
      return;
    case 4: return wr8(f + kObjStep, 6);
    case 6: return Remove(f, cb::kFragmentType, cedar_obj_free_a);
    default: return;
  }
}

void cedar_burst_setup() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t b = c.a0, owner = c.a1;
  wr32(b + kBurstOwner, owner);
  // The speed fields hold the offset from the owner here; cedar_burst_run adds it to the owner's
  // place and does not accumulate it.
  wr16(b + kObjSpeedX, rd16(c.a5));
  wr16(b + kObjSpeedY, rd16(c.a5 + 2));
  c.a5 += 4;
  wr8(b + kObjFlags, 98);
  wr8(b + kObjSize, 0);
  wr8(b + kObjState, kObjActive);
  wr8(b + kObjCollide, 0);
  wr8(b + kObjTimer, 0);
  wr8(b + kObjBoxKind, 8);
  wr8(b + kObjHitBox, 0);
  wr8(b + kObjKind, 'A');
  wr8(b + kObjPool, 'A');
  wr8(b + kObjHits, 4);
  wr32(b + kObjScript, Addr(cb::cedar_script_guard_burst));
  const bool stage7 = rd8(cedar_player() + kPlayerStage) == 7;
  wr32(b + kObjFrames, Addr(stage7 ? cb::cedar_frames_guard_death7 : cb::cedar_frames_guard_death));
  Own(b, cedar_burst_run, kGuardFamily);
}

void cedar_burst_run() {
  const uint32_t b = cedar_cpu.a1;
  switch (rd8(b + kObjStep)) {
    case 0:
      wr8(b + kBurstLife, 40);
      wr8(b + kObjStep, 2);
      if ((rd8(cedar_wram(kWrFrameCounter)) & 7) == 0) {
        cedar_snd_req_87();
        cedar_cpu.a1 = b;
      }
      return;
    case 2: {
      // This call still places and draws the effect, so a life of 40 gives 40 drawn frames.
      if (CountDownByte(b + kBurstLife) == 0) wr8(b + kObjStep, 4);
      // Let go by its owner (cedar_burst::LetGo), it stays where it is.
      if (const uint32_t owner = rd32(b + kBurstOwner); owner != 0) {
        wr16(b + kObjX + 2, uint16_t(rd16(owner + kObjX + 2) + rd16(b + kObjSpeedX)));
        wr16(b + kObjY + 2, uint16_t(rd16(owner + kObjY + 2) + rd16(b + kObjSpeedY)));
      }
      On(b, cedar_anim_script_step);
      On(b, cedar_obj_draw);
      return;
    }
    case 4: return wr8(b + kObjStep, 6);
    case 6: return (void)On(b, cedar_obj_free_a);
    default: return;
  }
}

namespace cedar_burst {

int16_t ReadEntry(uint32_t owner, uint32_t list_at, Form form, CedarRoutine setup) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t entry = rd32(owner + list_at);
  const int16_t first = int16_t(rd16(entry));
  cedar_obj_alloc_a();
  c.a1 = owner;
  // The first word is returned even without an object, so Step waits that delay again before it
  // retries the same entry.
  if ((c.d0 & 0xffff) == 0) return first;
  c.a5 = entry + 2;
  set_w(c.d0, uint16_t(first));
  setup();
  c.a1 = owner;
  uint32_t next = entry + 6;
  // The displacement counts from the -1 word: with that word at 106 and a displacement of -12,
  // reading goes on at 94. A one-shot list's pointer is left on its negative word for Ended to
  // find.
  if (form == Form::kCyclic && int16_t(rd16(next)) < 0) next += rd32(next + 2);
  wr32(owner + list_at, next);
  return first;
}

void LetGo(uint32_t owner) {
  for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
    const uint32_t b = cedar_pool_object(kPoolA, k);
    // All three tests are needed, because +80 holds other data in objects that run other routines.
    if (rd8(b + kObjState) != 0 && rd32(b + kObjRoutine) == cedar_routine_addr(cedar_burst_run) &&
        rd32(b + kBurstOwner) == owner)
      wr32(b + kBurstOwner, 0);
  }
}

bool Ended(uint32_t owner, uint32_t list_at) { return int16_t(rd16(rd32(owner + list_at))) < 0; }

bool Step(uint32_t owner, uint32_t count_at, uint32_t list_at, Form form) {
  if (CountDownByte(owner + count_at) != 0) return false;
  wr8(owner + count_at, uint8_t(ReadEntry(owner, list_at, form, cedar_burst_setup)));
  // True comes back on the call that reads the last entry. The caller must then stop, or the end
  // word would be read as a delay.
  return form == Form::kOneShot && Ended(owner, list_at);
}

}  // namespace cedar_burst
