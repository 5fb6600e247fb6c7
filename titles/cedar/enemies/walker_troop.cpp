// The walker troop's generators, spawn, set-ups, step-list runner and the
// helpers its steps share (enemies/walkers.h).
#include "shell/system/debug_print.h"
#include "titles/cedar/data/walker_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/walker_common.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/objects/contact.h"

namespace wd = cedar_walker_data;
using namespace cedar_walkers;

// Generators, spawner posts and placements each make walker records, and cedar_walker_run then
// drives each record one step at a time. The table holds every step list end to end; a record
// keeps the address of its list's first entry and a step index counted from there. Callers and
// callees pass records in the machine registers a0 and a1, which called routines may change, so
// they are restored after most calls. Adding or removing an entry moves the offsets in
// cedar_walker_lists and the three kWalker...Steps constants.
const CedarRoutine cedar_walker_step_table[kWalkerSteps30] = {
    cedar_walker_step_shadow,    cedar_walker_step_drop_near, cedar_walker_step_emerge,   cedar_walker_step_hold,
    cedar_walker_step_march_a,   cedar_walker_step_hop_watch, cedar_walker_step_shadow,   cedar_walker_step_enter_edge,
    cedar_walker_step_emerge,    cedar_walker_step_hop_watch, cedar_walker_post_wait,     cedar_walker_post_spawn,
    cedar_walker_step_post_drop, cedar_walker_step_wait,      cedar_walker_step_appear,   cedar_walker_step_hold,
    cedar_walker_step_decide,    cedar_walker_step_floor_wait, cedar_walker_step_hold,    cedar_walker_step_leap,
    cedar_walker_step_hold,      cedar_walker_step_approach,  cedar_walker_step_hop_watch, cedar_walker_step_wait,
    cedar_walker_step_appear_f,  cedar_walker_step_hold,      cedar_walker_step_look,     cedar_walker_step_hold,
    cedar_walker_step_march_f,   cedar_walker_step_hop_watch,
};
// Kinds 'C', 'D' and 'E' share entry 12. Entries 10 and 11 belong to no kind: they are the spawner
// post's own two steps, reached through kWalkerPostSteps.
const uint8_t cedar_walker_lists[kWalkerKinds] = {0, 6, 12, 12, 12, 23};

namespace cedar_walkers {

// The static flag is shared by all records, so a bad kind is reported once per run of the program,
// however many placements have one. The set-ups free the record when this returns false.
bool KindKnown(uint32_t o) {
  const uint8_t k = rd8(o + kWalkerKind);
  if (k >= 'A' && k <= 'F') return true;
  static bool said = false;
  if (!said) DebugPrint("cedar walker: kind 0x%02x is none of 'A'-'F'; the placement makes no walker\n", unsigned(k));
  said = true;
  return false;
}

void Steps(uint32_t o, uint8_t entry) { wr32(o + kWalkerSteps, Addr(&cedar_walker_step_table[entry])); }

// Clearing the saved x speed matters: cedar_walker_set_speed takes any non-zero value there in
// place of the rank's speed. Callers write their own speeds and kind letter after this call, since
// it would overwrite them.
void NewWalkerFields(uint32_t o) {
  wr8(o + obj_family, 0);
  wr8(o + obj_kind, 'C');
  set_w(cedar_cpu.d0, 0);
  for (uint32_t f : {obj_speed_x, obj_speed_y, obj_accel_x, obj_accel_y, obj_saved_speed_x}) wr16(o + f, 0);
  wr32(o + obj_frames, Addr(wd::cedar_frames_walker));
  wr32(o + obj_code, cedar_routine_addr(cedar_walker_run));
  wr16(o + obj_state_offset, 0);
}

}  // namespace cedar_walkers

namespace {

CedarCpuState& C() { return cedar_cpu; }

// The first generator sets its flag, arms and ticks in the same call, so a walker can appear at
// once. While the flag is set, another generator starting under it just frees its own record.
void GenStart(uint32_t on, CedarRoutine arm, CedarRoutine tick) {
  const uint32_t g = C().a1;
  if (W8(on) != 0) {
    cedar_obj_free_h();
    C().a1 = g;
    return;
  }
  Set8(on, 1);
  arm();
  C().a1 = g;
  tick();
  C().a1 = g;
}

void ArmA() {
  const uint32_t g = C().a1;
  wr32(cedar_wram(kWrWalkerGenObj), g);
  wr32(g + kTrigValue, cedar_routine_addr(cedar_walker_gen_a_tick));
}

// Makes at most one walker per call. Both bytes are compared as signed, so a live count of 0xFF
// reads as -1 and counts as below a limit of 0 or more.
void Tick(const uint8_t* limits) {
  if (int8_t(W8(kWrWalkerLive)) < int8_t(limits[cedar_enemy::RankIndex()])) cedar_walker_spawn();
}

// Ledge check of stage 5's walkers.
constexpr int16_t kLedgeY = 1838, kLedgeRows = 48, kLedgeFrom = 2016, kLedgeTo = 2224, kLedgeReach = 9;
constexpr uint8_t kLedgeStage = 5;

// Acts only on an odd motion byte, with y from 1838 to 1886 and x from 2016 to 2224. A ledge
// matches on equal motion and a distance of 8 or less: one at x 2100 would take walkers from 2092
// to 2108. The first match hops and ends the search.
void LedgeCheck(uint32_t o) {
  if (W8(kWrStage) != kLedgeStage || !(rd8(o + obj_motion) & 1)) return;
  const int32_t dy = Y(o) - kLedgeY;
  if (dy < 0 || dy > kLedgeRows || X(o) < kLedgeFrom || X(o) > kLedgeTo) return;
  for (const wd::Ledge& l : wd::cedar_walker_ledges) {
    const int32_t dx = X(o) - l.x;
    if (l.motion == rd8(o + obj_motion) && dx > -kLedgeReach && dx < kLedgeReach) {
      cedar_walker_ledge_hop();
      C().a1 = o;
      return;
    }
  }
}

}  // namespace

// ---- Generators and the spawn ----------------------------------------------------------------

void cedar_walker_gen_a_start() { GenStart(kWrWalkerGenAOn, ArmA, cedar_walker_gen_a_tick); }
void cedar_walker_gen_b_start() { GenStart(kWrWalkerGenBOn, cedar_walker_gen_b_arm, cedar_walker_gen_b_tick); }
// Both generators write the same kWrWalkerGenObj, so it names whichever was armed last.
void cedar_walker_gen_b_arm() {
  const uint32_t g = C().a1;
  wr32(cedar_wram(kWrWalkerGenObj), g);
  wr32(g + kTrigValue, cedar_routine_addr(cedar_walker_gen_b_tick));
}
void cedar_walker_gen_a_tick() { Tick(wd::cedar_walker_gen_a_max); }
void cedar_walker_gen_b_tick() { Tick(wd::cedar_walker_gen_b_max); }

void cedar_walker_spawn() {
  CedarCpuState& c = C();
  const uint32_t g = c.a1;
  cedar_obj_alloc_a();
  c.a1 = g;
  // A zero low word in d0 means the pool gave no record. Leaving here keeps the live count
  // unchanged, so the next tick can try again.
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t o = c.a0;
  wr8(o + obj_plain, 0);
  // The kind must be in place before cedar_walker_list_init, which picks the step list from it.
  wr8(o + kWalkerKind, uint8_t(wd::cedar_walker_kind_cycle[W8(kWrWalkerCount) % 24]));
  wr8(o + obj_state, kObjNextPass);
  SetX(o, ScrollX() + 192);
  SetY(o, ScrollY() + 192);
  NewWalkerFields(o);
  // Replaces the 'C' that NewWalkerFields has just written, so this line has to stay after that
  // call.
  wr8(o + obj_kind, 'A');
  wr8(o + obj_hp, 1);
  wr8(o + obj_control, kCtlMain);
  wr8(o + obj_frame_timer, 0);
  c.a1 = o;
  NameRoutine(obj_once_offset, cedar_walker_hit);
  wr8(o + obj_pattern, 34);
  for (uint32_t f : {obj_box_kind, obj_hitbox_kind, obj_box2_kind}) wr8(o + f, 1);
  wr8(o + obj_size_class, 4);
  c.a0 = o;
  cedar_walker_list_init();
  cedar_enemy::CountUp(kWalkerType);
  Set8(kWrWalkerLive, W8(kWrWalkerLive) + 1u);
  c.a0 = o;
  c.a1 = g;
}

// Takes its record in a0, where the set-ups and steps use a1.
void cedar_walker_list_init() {
  const uint32_t o = C().a0;
  wr16(o + obj_state_offset, 0);
  wr8(o + obj_control, rd8(o + obj_control) | kCtlMain);
  set_w(C().d0, 0);
  wr16(o + kWalkerPause, 0);
  wr16(o + kWalkerWait, 0);
  wr8(o + kWalkerStep, 0);
  const uint8_t kind = rd8(o + kWalkerKind);
  Steps(o, cedar_walker_lists[kind >= 'A' && kind <= 'F' ? kind - 'A' : 0]);
  // Each pending quick start is used up by one walker, which keeps the wait of 0 set above. With
  // the byte at 2, the next two walkers start without delay and the third takes its wait from the
  // table.
  if (const uint8_t quick = W8(kWrWalkerQuick); quick != 0) {
    Set8(kWrWalkerQuick, quick - 1u);
    return;
  }
  wr16(o + kWalkerWait, wd::cedar_walker_delays_ab[cedar_enemy::RankIndex()][W8(kWrWalkerCount) & 7]);
}

// ---- Posts and placed walkers ---------------------------------------------------------------

void cedar_walker_post_setup() {
  const uint32_t o = C().a1;
  C().resume = cedar_resume_draw;
  if (!KindKnown(o)) {
    // The record is gone after this, so resume goes back to 0 instead of asking for a draw of it.
    cedar_obj_free_a();
    C().a1 = o;
    C().resume = 0;
    return;
  }
  // The post enters the type count but not kWrWalkerLive; only the walkers it makes use up the
  // troop's limit.
  cedar_enemy::CountUp(kWalkerType);
  NewWalkerFields(o);
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_motion, 98);
  wr8(o + obj_hit_flags, 0);
  wr8(o + obj_frame_timer, 0);
  wr16(o + kWalkerWait, 0);
  wr8(o + obj_control, kCtlMain);
  wr8(o + obj_pattern, 34);
  Steps(o, kWalkerPostSteps);
  wr8(o + kWalkerStep, 0);
}

void cedar_walker_post_spawn() {
  CedarCpuState& c = C();
  const uint32_t post = c.a1;
  // The post makes a walker only while visible and with fewer than three live. The limit is fixed
  // here, not taken from the rank.
  if (rd8(post + obj_visible) != 0 && int8_t(W8(kWrWalkerLive)) < 3) {
    cedar_obj_alloc_a();
    c.a1 = post;
    if ((c.d0 & 0xffff) != 0) {
      const uint32_t o = c.a0;
      cedar_enemy::CountUp(kWalkerType);
      Set8(kWrWalkerLive, W8(kWrWalkerLive) + 1u);
      wr8(o + obj_family, 0);
      cedar_spawn_mark_new();
      c.a1 = post;
      NewWalkerFields(o);
      wr8(o + obj_motion, 98);
      wr8(o + obj_hit_flags, 0);
      wr8(o + obj_plain, 0);
      wr8(o + obj_pattern, 34);
      wr8(o + obj_control, kCtlMain);
      wr8(o + kWalkerKind, rd8(post + kWalkerKind));
      SetX(o, X(post));
      SetY(o, Y(post));
      Steps(o, kWalkerPostWalkerSteps);
      wr8(o + kWalkerStep, 0);
    }
  }
  // Reached whether or not a walker was made, so a full troop or an empty pool costs the post
  // another whole wait of 240. Step 0 returns it to cedar_walker_post_wait.
  wr16(post + kWalkerWait, 240);
  wr8(post + kWalkerStep, 0);
}

void cedar_walker_placed_setup() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  c.resume = cedar_resume_draw;
  if (!KindKnown(o)) {
    cedar_obj_free_a();
    c.a1 = o;
    c.resume = 0;
    return;
  }
  // Tested before any counting, so a placement held back with kObjSetupPending takes no place
  // among the live walkers.
  if (int8_t(W8(kWrWalkerLive)) >= 3) {
    wr8(o + obj_state, rd8(o + obj_state) | kObjSetupPending);
    return;
  }
  cedar_enemy::CountUp(kWalkerType);
  Set8(kWrWalkerLive, W8(kWrWalkerLive) + 1u);
  // Has to come before cedar_walker_fall_init, whose y speed it would otherwise clear.
  NewWalkerFields(o);
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_hit_flags, 128);
  wr8(o + obj_pattern, 35);
  for (uint32_t f : {obj_box_kind, obj_hitbox_kind, obj_box2_kind}) wr8(o + f, 2);
  wr8(o + kWalkerHop, 0);
  wr8(o + kWalkerHopped, 0);
  cedar_walker_delay_cde();
  cedar_walker_fall_init();
  c.a1 = o;
  Steps(o, kWalkerPlacedSteps);
  wr8(o + kWalkerStep, 0);
  c.resume = cedar_resume_draw;
}

// ---- The runner ---------------------------------------------------------------------------

void cedar_walker_run() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  // A pause holds back the step and the ledge check, but the control bit and the second routine
  // below still get their turn. A pause of 3 skips three runs and the step goes on at the fourth.
  if (const uint16_t pause = rd16(o + kWalkerPause); pause != 0) {
    wr16(o + kWalkerPause, pause - 1u);
  } else {
    const auto* steps = reinterpret_cast<const CedarRoutine*>(Mem(rd32(o + kWalkerSteps)));
    c.resume = 0;
    // No bound is checked here. The step routines must keep the index inside their own list, or
    // the walker runs on into the next kind's entries.
    steps[rd8(o + kWalkerStep)]();
    c.a1 = o;
    // A step that sets resume has chosen how the frame goes on, so the ledge check and the second
    // routine are left out.
    if (c.resume != 0) return;
    LedgeCheck(o);
  }
  wr8(o + obj_control, rd8(o + obj_control) | kCtlMain);
  cedar_obj_call_alt();
}

void cedar_obj_call_alt() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  // With the bit set, the named routine runs and resume stays 0 unless that routine sets it.
  // Without it the frame goes on to the script.
  if (rd8(o + obj_control) & kCtlSecond) {
    c.resume = 0;
    if (const CedarRoutine r = cedar_obj_routine(obj_call_offset)) r();
    c.a1 = o;
    return;
  }
  c.resume = cedar_resume_script;
}

// ---- The helpers of the steps -----------------------------------------------------------------

void cedar_walker_pick_side() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  const uint32_t rec = rd8(o + kWalkerKind) == 'A' ? kWrWalkerSideA : kWrWalkerSideB;
  // Walkers pick before they emerge and count, so the count can pass 5:
  // from 5 on it starts again as at 5.
  if (W8(rec) >= wd::kSideRows) {
    Set8(rec, 0);
    Set8(rec + 1, 0x40);
  }
  // Once the table has given a left (0x80), each later pick is right (0x40) until the count
  // reaches kSideRows and the record starts again.
  if (W8(rec + 1) == 0x80) {
    set_b(c.d0, 0x40);
    return;
  }
  // The row is the record's count and the column the low four bits of a random byte.
  const uint8_t side = wd::cedar_walker_side_table[W8(rec)][W8(kWrRandom + 1) & 15];
  if (side == 0x80) Set8(rec + 1, 0x80);
  set_b(c.d0, side);
}

void cedar_walker_set_speed() {
  const uint32_t o = C().a1;
  for (uint32_t f : {obj_speed_y, obj_accel_x, obj_accel_y}) wr16(o + f, 0);
  // The saved speed is used with its own sign, so the motion byte is not consulted and the speed
  // cycle does not advance.
  if (const uint16_t saved = rd16(o + obj_saved_speed_x); saved != 0) {
    wr16(o + obj_speed_x, saved);
    return;
  }
  const int rank = cedar_enemy::RankIndex();
  int16_t speed = wd::cedar_walker_speed[rank];
  const uint8_t kind = rd8(o + kWalkerKind);
  if (kind < 'C') {
    uint8_t d = W8(kWrWalkerSideB);
    if (kind == 'A') {
      d = W8(kWrWalkerSpeedCycle);
      // The cycle runs 0, 1, 2, 3, 4 and back to 0, so one in five of the kind 'A' walkers that
      // get here takes the fast speed. Kind 'B' reads its side record's count and leaves it alone.
      Set8(kWrWalkerSpeedCycle, d >= 4 ? 0 : d + 1u);
    }
    if (d == 4) speed = wd::cedar_walker_speed_fast[rank];
  }
  // The table speeds are for motion with bit 0x40 set; without the bit the sign is turned.
  if (!(rd8(o + obj_motion) & 0x40)) speed = int16_t(-speed);
  wr16(o + obj_speed_x, uint16_t(speed));
}

void cedar_walker_march_init() {
  const uint32_t o = C().a1;
  // The call slot holds one routine, so this replaces the off-screen tick named when the walker
  // dropped or fell.
  NameRoutine(obj_call_offset, cedar_walker_march_tick);
  wr8(o + obj_control, rd8(o + obj_control) | kCtlSecond);
  wr8(o + obj_call_wait, 0);
  // Bits 4 to 6 of the rank word choose the entry: 0x35 gives entry 3.
  wr16(o + kWalkerMarch, wd::cedar_walker_march[(RankWord() >> 4) & 7]);
}

// Word 0 of the rank's row for every kind (the column worked out for the
// kind is not applied).
void cedar_walker_delay_cde() {
  wr16(C().a1 + kWalkerWait, wd::cedar_walker_delays_cde[cedar_enemy::RankIndex()][0]);
}

void cedar_walker_drop_init() {
  const uint32_t o = C().a1;
  // Copies bit 0x80 of the player's state to the walker when it is set, and never clears it.
  if (rd8(cedar_player() + obj_state) & 0x80) wr8(o + obj_state, rd8(o + obj_state) | 0x80);
  wr16(o + obj_contact_mode, kCedarContactLandB);
  NameRoutine(obj_call_offset, cedar_walker_offscreen_tick_q);
  cedar_walker_air_common();
}

void cedar_walker_fall_init() {
  const uint32_t o = C().a1;
  wr16(o + obj_contact_mode, kCedarContactFall);
  NameRoutine(obj_call_offset, cedar_walker_offscreen_tick);
  cedar_walker_air_common();
}

// The shared half of the drop and the fall, which differ in contact mode and off-screen tick. The
// control and hit flag bytes are assigned whole, so bits set earlier are lost.
void cedar_walker_air_common() {
  const uint32_t o = C().a1;
  NameRoutine(obj_contact_offset, cedar_walker_drop_land);
  wr8(o + obj_control, 0x50);
  wr8(o + obj_hit_flags, 0x81);
  wr16(o + obj_speed_y, uint16_t(-1920));
}
