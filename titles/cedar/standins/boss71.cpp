// Stand-in until CEDAR program IV replaces this file: the type-71 boss's
// master, part 0's attack start and move, its later states and its death,
// the six other parts, cedar_obj_next_phase and cedar_spawn_d3, each
// keeping the contract part 0 relies on (boss71.h). The master takes its
// seven objects all at once, its placement pending until pool A has them;
// the parts' places, paths, times and pictures are ours.
#include <array>

#include "shell/system/debug_print.h"
#include "titles/cedar/data/boss71_data.h"
#include "titles/cedar/enemies/address_sort.h"
#include "titles/cedar/enemies/boss71.h"
#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/enemies/chain93.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/plain_family.h"
#include "titles/cedar/items/flyer.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

const CedarRoutine cedar_t71_codes[cedar_t71::kParts] = {cedar_t71_part0, cedar_t71_part, cedar_t71_part,
                                                         cedar_t71_part,  cedar_t71_part, cedar_t71_part,
                                                         cedar_t71_part};

namespace {

using namespace cedar_t71;
using cedar_plain::On;

// The other parts' places about part 0.
constexpr std::array<std::array<int16_t, 2>, kParts - 1> kOffsets{
    {{-32, 8}, {32, 8}, {-20, 32}, {20, 32}, {-20, -16}, {20, -16}}};
// The attack move's frames and speed (pixels a frame) toward the player;
// each later state's frames and its rise (states 4 and 8) or sink; the
// burst's frames before the item.
constexpr uint8_t kMoveFrames = 48, kLaterFrames = 40, kBurstFrames = 40, kBurstPieces = 16;
constexpr int16_t kMoveStep = 1, kLaterStep = 1;
// The stand-in parts' +66: the attack step only animates and draws them.
constexpr uint8_t kFollow = 6;

uint8_t W(uint32_t at) { return rd8(cedar_wram(at)); }
void SetW(uint32_t at, uint8_t v) { wr8(cedar_wram(at), v); }
void Shift(uint32_t o, uint32_t field, int16_t d) { wr16(o + field + 2, uint16_t(rd16(o + field + 2) + d)); }
bool Down(uint32_t o) {
  wr8(o + kPartTimer, rd8(o + kPartTimer) - 1u);
  return rd8(o + kPartTimer) == 0;
}

}  // namespace

void cedar_t71_master_setup() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t m = c.a1;
  if (rd8(cedar_wram(kCedarPools[kPoolA].free_count)) < kParts) {
    wr8(m + obj_state, rd8(m + obj_state) | kObjSetupPending);
    return;
  }
  int32_t sorted[kParts];
  for (int k = 0; k < kParts; ++k) {
    const uint32_t o = cedar_plain::TakeFor(m, cedar_obj_alloc_a);
    if (o == 0) {
      DebugPrint("cedar: the type-71 master took %d of its %d parts; they go back to pool A\n", k, kParts);
      for (int j = 0; j < k; ++j) On(uint32_t(sorted[j]), cedar_obj_free_a);
      c.a1 = m;
      wr8(m + obj_state, rd8(m + obj_state) | kObjSetupPending);
      return;
    }
    sorted[k] = int32_t(o);
  }
  cedar_sort_by_address(sorted, kParts);
  const int16_t x = int16_t(rd16(m + obj_x + 2)), y = int16_t(rd16(m + obj_y + 2));
  const uint32_t zero = uint32_t(sorted[0]);
  for (int k = 0; k < kParts; ++k) {
    const uint32_t o = uint32_t(sorted[k]);
    wr32(cedar_wram(kWrGroupSorted + 4 * uint32_t(k)), o);
    wr32(o + obj_code, cedar_routine_addr(cedar_t71_codes[k]));
    wr8(o + obj_family, kType);
    wr8(o + obj_plain, 1);
    wr16(o + obj_state_offset, 0);
    wr8(o + obj_routine, kInit);
    wr8(o + obj_state, kObjActive);
    const int16_t dx = k == 0 ? 0 : kOffsets[size_t(k - 1)][0], dy = k == 0 ? 0 : kOffsets[size_t(k - 1)][1];
    wr16(o + obj_x + 2, uint16_t(x + dx));
    wr16(o + obj_y + 2, uint16_t(y + dy));
    wr32(o + kPartLeader, zero);
    wr16(o + kPartDx, uint16_t(dx));
    wr16(o + kPartDy, uint16_t(dy));
  }
  // Its work done, the master goes.
  On(m, cedar_obj_free_a);
  c.resume = 0;
}

void cedar_t71_attack_start() {
  const uint32_t o = cedar_cpu.a1;
  SetW(kWrMoved, 1);
  SetW(kWrBusy, 255);
  wr8(o + kPartTimer, kMoveFrames);
  wr8(o + obj_substate2, 2);
}

void cedar_t71_attack_move() {
  const uint32_t o = cedar_cpu.a1;
  Shift(o, obj_x, (rd8(o + obj_motion) & 0x80) ? kMoveStep : int16_t(-kMoveStep));
  if (Down(o)) wr8(o + obj_substate2, 4);
}

void cedar_obj_next_phase() {
  const uint32_t o = cedar_cpu.a1;
  SetW(kWrBusy, 0);
  wr8(o + obj_substate, rd8(o + obj_substate) + 2u);
  wr8(o + obj_substate2, 0);
}

void cedar_t71_part0_later() {
  const uint32_t o = cedar_cpu.a1;
  if (W(kWrLife) == 0) {
    wr8(o + obj_routine, kDeath);
    wr8(o + obj_substate, 0);
    return;
  }
  const uint8_t state = rd8(o + obj_substate);
  if (rd8(o + obj_substate2) == 0) {
    wr8(o + kPartTimer, kLaterFrames);
    wr8(o + obj_substate2, 2);
  }
  Shift(o, obj_y, (state & 2) == 0 ? kLaterStep : int16_t(-kLaterStep));
  if (Down(o)) {
    On(o, cedar_obj_next_phase);
    if (state == kLastState) wr8(o + obj_substate, kGuard);
  }
  On(o, cedar_anim2_step);
  On(o, cedar_obj_draw);
}

void cedar_t71_part0_death() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  if (rd8(o + obj_substate) == 0) {
    for (uint32_t i = 0; i < kBurstPieces; ++i) {
      c.a1 = o;
      c.d1 = i;
      cedar_spawn_kind84();
    }
    c.a1 = o;
    wr8(o + obj_hit_flags, 0);
    wr32(o + obj_script, Addr(cedar_script_t71_hurt));
    wr8(o + obj_frame_timer, 0);
    wr8(o + kPartTimer, kBurstFrames);
    wr8(o + obj_substate, 2);
  }
  if (Down(o)) return wr8(o + obj_routine, kDrop);
  On(o, cedar_anim2_step);
  On(o, cedar_obj_draw);
}

void cedar_spawn_d3() {
  const uint32_t o = cedar_cpu.a1;
  const uint32_t d = cedar_plain::TakeFor(o, cedar_obj_alloc_d);
  if (d == 0) return set_w(cedar_cpu.d0, 0);
  cedar_flyer_make(d, int16_t(rd16(o + obj_x + 2)), int16_t(rd16(o + obj_y + 2) + 16));
  cedar_enemy::CountDown(kType);
  On(o, cedar_obj_free_a);
  set_w(cedar_cpu.d0, 1);
}

void cedar_t71_part() {
  const uint32_t o = cedar_cpu.a1;
  const uint32_t zero = rd32(o + kPartLeader);
  if (rd8(o + obj_routine) == kInit) {
    wr32(o + obj_frames, Addr(cedar_frames_t71));
    wr8(o + obj_kind, 'B');
    wr8(o + obj_hp, kHp);
    wr8(o + obj_hit_flags, kHitFlags);
    wr8(o + obj_size_class, 51);
    wr8(o + obj_substate2, kFollow);
    cedar_plain::Restart(o, cedar_script_t71_piece);
    wr8(o + obj_routine, kLive);
  }
  // Gone with the boss's defeat or with part 0, without an item.
  if (rd8(o + obj_routine) != kLive || W(kWrLife) == 0 || rd8(zero + obj_family) != kType) {
    return On(o, cedar_obj_free_a), void();
  }
  wr16(o + obj_x + 2, uint16_t(rd16(zero + obj_x + 2) + rd16(o + kPartDx)));
  wr16(o + obj_y + 2, uint16_t(rd16(zero + obj_y + 2) + rd16(o + kPartDy)));
  wr8(o + obj_motion, rd8(zero + obj_motion) & uint8_t(~8));
  // Hit only once part 0 has come in, through part 0's handling.
  if (rd8(zero + obj_substate) != kAppear && cedar_plain::CollisionFrame()) {
    On(o, cedar_obj_collide);
    if (rd8(o + obj_motion) & 8) return cedar_t71_part0_hit();
  }
  cedar_t71_part0_attack();
}
