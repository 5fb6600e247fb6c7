// The mode actions' table and what every action shares.
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/player_neighbours.h"

// A mode's action is started through a table indexed by mode, and the small helpers below carry
// its work on objects, graphics banks and timers. Modes 1 and 6 share an entry that ends at once
// through EndUntaken, which drops the active flag, hands the mode routine back to movement and
// restores the bank. The wrappers pass objects in the shared register a1.
const CedarRoutine cedar_player_mode_actions[kCedarModeActions] = {
    cedar_m0_start, cedar_double_start, cedar_m2_start, cedar_m3_start, cedar_m4_start, cedar_m5_start,
    cedar_double_start,
};

namespace cedar_players {

uint32_t Player() { return cedar_player(); }
int16_t X(uint32_t o) { return int16_t(rd16(o + kObjX + 2)); }
int16_t Y(uint32_t o) { return int16_t(rd16(o + kObjY + 2)); }
void SetX(uint32_t o, int32_t x) { wr16(o + kObjX + 2, uint32_t(x)); }
void SetY(uint32_t o, int32_t y) { wr16(o + kObjY + 2, uint32_t(y)); }
uint8_t W8(uint32_t at) { return uint8_t(rd8(cedar_wram(at))); }
void Set8(uint32_t at, uint32_t v) { wr8(cedar_wram(at), v); }

void Release() {
  wr32(cedar_wram(kWrModeRoutine), cedar_routine_addr(cedar_player_resume_move));
  Set8(kWrModeHold, 0);
}

void BankRequest(int32_t set) { cedar_gfx_bank2_request = set; }

// Mode 6 goes back to set 6 and the other modes to 0, whatever BankRequest asked for before.
void BankRestore() { cedar_gfx_bank2_request = rd8(Player() + kPlMode) == 6 ? 6 : 0; }

void EndUntaken() {
  Set8(kWrActionActive, 0);
  Release();
  BankRestore();
}

namespace {
// Puts a1 back after the allocator and turns a zero d0.w into address 0, so callers must test for
// 0 before writing.
uint32_t Take(CedarRoutine take) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t a1 = c.a1;
  take();
  c.a1 = a1;
  return (c.d0 & 0xffff) != 0 ? c.a0 : 0;
}
}  // namespace

uint32_t TakeF() { return Take(cedar_obj_alloc_f); }
uint32_t TakeG() { return Take(cedar_obj_alloc_g); }
uint32_t Take96() { return Take(cedar_obj_alloc_96); }

void FreeF(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_obj_free_f();
}

void OwnRoutine(uint32_t o, CedarRoutine r) {
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjOwnRoutine, 1);
  wr32(o + kObjRoutine, cedar_routine_addr(r));
  wr16(o + kObjRoutineOffset, 0);
}

// Leaves a1 at o even if r moved it; the value a1 held before the call is lost.
void With(uint32_t o, CedarRoutine r) {
  cedar_cpu.a1 = o;
  r();
  cedar_cpu.a1 = o;
}

// Decrements before testing: a byte of 1 answers true at once, while 0 wraps to 255 and needs 256
// calls.
bool CountDown(uint32_t at) {
  wr8(at, rd8(at) - 1u);
  return rd8(at) == 0;
}

void Restart3(uint32_t o) { With(o, cedar_anim3_restart); }
void Step3(uint32_t o) { With(o, cedar_anim3_step); }
void DrawF(uint32_t o) { With(o, cedar_obj_draw_f); }

// True for one in four successive counter values, shifted by d7: with d7 = 1 that is when the
// counter's low two bits are 3.
bool Staggered() { return ((rd8(cedar_wram(kWrFrameCounter)) + cedar_cpu.d7) & 3) == 0; }

}  // namespace cedar_players
