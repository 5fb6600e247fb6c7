// The breakable container and its drops (items.h): two hits break it open
// and it drops one item chosen from the player's state, its drop index and
// a random draw: the creature, item A (the player's level), item B (a
// score or a reset), or one of two pop items.
#include "titles/cedar/items/items.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/flow/services.h"
#include "titles/cedar/objects/channels.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;
using cedar_enemy::ClearBits;
using cedar_enemy::SetBits;

// Runs a breakable container from spawn to break and sets up what falls out of it. Calls pass
// their object in a1, and an allocator answers with a zero low word in d0 when its pool is empty,
// so code here puts a1 back after calls that may change it. The container moves through states 0
// (delay, then script), 2 (breakable), 4 (break script) and 6 (free), while the item it leaves
// behind works through its take and land routines. kForm, set by the container's set-up, decides
// whether that item is thrown or simply appears.
constexpr uint32_t kDelay = kObjCountdown, kStanding = 68, kDropIndex = 70, kForm = 72, kLevelLook = 64;
// The player's bytes the drops read: his hit state, level, second rank
// and mode.
constexpr uint32_t kPlHurt = 16, kPlBits = 17, kPlLevel = 18, kPlSecond = 59;

const CedarRoutine kContainerFamily[] = {cedar_container_group, cedar_container_run};
CEDAR_FAMILY(kContainerFamily);
const CedarRoutine kItemFamily[] = {cedar_item_run_group, cedar_item_a_take, cedar_item_b_take, cedar_item_land};
CEDAR_FAMILY(kItemFamily);

// Indexed by a drop-table entry divided by 4, so the order here is part of the table's format:
// entries 8 to 11 give item C, and an entry must stay below 20.
const CedarRoutine kDropRoutines[5] = {cedar_drop_creature, cedar_drop_item_a, cedar_drop_item_b, cedar_drop_item_c,
                                       cedar_drop_item_d};

uint8_t PlayerByte(uint32_t field) { return rd8(cedar_player() + field); }

void Show(uint32_t o) {
  cs::On(o, cedar_obj_far_view);
  cs::Draw(o);
}

// The row of the drop table, or -1 for no drop.
int DropRow(uint32_t o) {
  const uint16_t n = rd16(o + kDropIndex);
  if (n > 11) return -1;
  // Each area has 8 rows but the index runs to 11, so 8-11 read on into the next area's rows.
  // Stage 2, area 1, index 3 gives 32 + 8 + 3 = 43. The mask covers the stage and area part only,
  // before the index is added.
  const uint32_t at = n + ((16u * PlayerByte(kPlStage) + 8u * PlayerByte(kPlArea)) & 0xff);
  // Stage 9's second area reaches past the table with indexes 8-11.
  if (at >= uint32_t(cf::kDropRows)) {
    DebugPrint("cedar: the container at 0x%08x reads row %u of its 160-byte drop rows; it drops nothing\n",
               unsigned(o), unsigned(at));
    return -1;
  }
  int row = cf::cedar_drop_rows[at];
  // Index 5 (5 % 4 = 1) with level 3 and bits 2 passes both early returns and takes row 48, then
  // row 64 if the second rank is nonzero and the mode is not 6. Multiples of 4 keep the table's
  // row whatever the player's state.
  switch (n % 4) {
    case 1:
      if (PlayerByte(kPlLevel) == 1) return 0;
      [[fallthrough]];
    case 3:
      if (PlayerByte(kPlBits) == 1) return row;
      row = 48;
      [[fallthrough]];
    case 2:
      if (PlayerByte(kPlLevel) == 3 && PlayerByte(kPlSecond) != 0 && PlayerByte(kPlMode) != 6) row = 64;
      return row;
    default:
      return row;
  }
}

void Drop(uint32_t o) {
  const int row = DropRow(o);
  if (row < 0) return;
  // Drawn only once a row is known, so a container that drops nothing does not use up a random
  // number.
  cedar_rand_chan7();
  // The row is an offset to 16 entries, and the low four bits of the draw pick one: row 48 with d0
  // = 0x35 reads entry 53.
  const uint8_t entry = cf::cedar_drop_table[row + (cedar_cpu.d0 & 15)];
  cedar_cpu.a1 = o;
  kDropRoutines[entry / 4]();
  cedar_cpu.a1 = o;
}

void Break(uint32_t o) {
  if (cs::Sub(o) < 2) {
    ClearBits(o + kObjCollide, 0x10);
    // A hit that leaves the count above zero only clears its marker and redraws. At zero the
    // substate becomes 2, and the drop waits for the next call.
    if (rd8(o + kObjHits) != 0) return Show(o);
    wr8(o + kObjHits, 1);
    wr8(o + kObjFrame, 6);
    cs::SetSub(o, 2);
    return;
  }
  if (cs::Sub(o) >= 4) return;
  Drop(o);
  ClearBits(o + kObjCollide, 4);
  SetBits(o + kObjControl, kCtlRetireParked | kCtlScript | kCtlRetireAtEnd);
  wr32(o + kObjScript, Addr(cf::cedar_container_break_script));
  // State 4 sends later calls to the break script instead of back here, so the drop happens once.
  cs::SetState(o, 4);
  // Clear the standing flag along with letting go, because the container stops carrying the player
  // from now on.
  if (rd8(o + kStanding) != 0) {
    wr8(o + kStanding, 0);
    cs::LetGo();
  }
}

void StepAndDraw(uint32_t o) {
  cs::On(o, cedar_anim_script_step);
  cs::Draw(o);
}

// The item's common set-up: a1 the item, a2 the container.
void ItemSetup(CedarRoutine take, const uint8_t* gfx, bool keep_pattern) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1, container = c.a2;
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjType, cf::kItemType);
  wr8(o + kObjFlags, 98);
  wr8(o + kObjKind, 'A');
  // Bit 1 goes on landing, while bit 2 stays until the item is taken.
  wr8(o + kObjCollide, 3);
  wr8(o + kObjControl, kCtlLanding);
  wr8(o + kObjBoxKind, 14);
  wr8(o + kObjHitBox, 103);
  wr8(o + kObjSize, 10);
  wr8(o + 37, 128);
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_item_run_group));
  cedar_obj_set_routine(kObjHitRoutine, take);
  cedar_obj_set_routine(kObjLandRoutine, cedar_item_land);
  wr32(o + kObjFrames, Addr(gfx));
  wr16(o + kObjMotionWord, kMotionFall);
  wr32(o + kObjX, rd32(container + kObjX));
  wr32(o + kObjY, rd32(container + kObjY));
  // A nonzero form leaves the item at the container's spot, already in the frame that landing
  // would give it unless the pattern is kept.
  if (rd8(container + kForm) != 0) {
    if (!keep_pattern) wr8(o + kObjFrame, 1);
    return;
  }
  // Positions are 16.16 fixed point with the whole part at +2, so this adds 8 whole units and
  // keeps the fraction. The speed of 1280, less 128 a step, reaches zero after ten steps.
  wr16(o + kObjY + 2, uint16_t(cs::Y(o) + 8));
  wr16(o + kObjSpeedY, 1280);
  wr16(o + kObjAccelY, uint16_t(-128));
}

void ItemA() {
  ItemSetup(cedar_item_a_take, cf::cedar_item_gfx[0], false);
  // Must follow the set-up, which always stores the first look's frames; this swaps them for a
  // player of level 2 or more.
  cedar_item_a_frames();
}
void ItemB() { ItemSetup(cedar_item_b_take, cf::cedar_item_gfx[2], true); }

void PopItem(uint8_t subtype) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t container = c.a1;
  cedar_obj_alloc_d();
  c.a1 = container;
  // With no free object a0 is not used, and only the sound request below remains.
  if ((c.d0 & 0xffff) != 0) {
    const uint32_t o = c.a0;
    wr8(o + kObjState, kObjActive);
    wr8(o + kObjOwnRoutine, 1);
    wr8(o + kObjType, 5);
    wr8(o + kObjVariant, subtype);
    wr32(o + kObjX, rd32(container + kObjX));
    wr32(o + kObjY, rd32(container + kObjY));
    wr16(o + kObjY + 2, uint16_t(cs::Y(o) + 16));
  }
  // Requested with the pool empty too.
  cedar_snd_req_101();
  c.a1 = container;
}

void Give(uint32_t o) {
  // Clearing bit 2 and marking the item as retiring go together; the script still runs on through
  // resume.
  ClearBits(o + kObjCollide, 2);
  SetBits(o + kObjState, kObjRetiring);
  cedar_cpu.resume = cedar_resume_script;
}

}  // namespace

void cedar_spawn_c_at() { cedar_spawn_c_place(cedar_container_setup_a); }
void cedar_spawn_c_at2() { cedar_spawn_c_place(cedar_container_setup_b); }

void cedar_spawn_c_place(CedarRoutine setup) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t spawner = c.a1;
  cedar_obj_alloc_c();
  c.a1 = spawner;
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t o = c.a0;
  // The low word of d5 becomes the whole part with a zero fraction: 0x0120 is stored as
  // 0x01200000.
  wr32(o + kObjX, uint32_t(uint16_t(c.d5)) << 16);
  wr32(o + kObjY, uint32_t(uint16_t(c.d6)) << 16);
  // The set-up routines work on a1, so the new object stands in for the spawner until they return.
  c.a1 = o;
  setup();
  c.a1 = spawner;
}

void cedar_container_setup_b() {
  const uint32_t o = cedar_cpu.a1;
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjFlags, 100);
  wr8(o + kObjType, cf::kContainerType);
  wr8(o + kObjVariant, 0);
  wr8(o + kObjKind, 'B');
  wr8(o + kObjHits, 2);
  wr8(o + kObjCollide, 4);
  wr8(o + kDelay, 10);
  wr8(o + kObjBoxKind, 100);
  wr8(o + kObjHitBox, 103);
  wr8(o + kObjSize, 11);
  wr8(o + kObjOwnRoutine, 1);
  wr32(o + kObjFrames, Addr(cf::cedar_container_gfx));
  wr32(o + kObjScript, Addr(cf::cedar_container_script));
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_container_group));
  cedar_obj_set_routine(kObjRoutineOffset, cedar_container_run);
  // The drop index is copied at set-up, so the work RAM word must be in place before the spawn,
  // and later changes to it do not reach this container.
  wr16(o + kDropIndex, rd16(cedar_wram(cf::kWrDropIndex)));
  wr8(o + kForm, 1);
}

void cedar_container_setup_a() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  // Set-up B goes first because the writes below replace its flags, collision bits and form.
  cedar_container_setup_b();
  wr8(o + kObjFlags, 97);
  wr8(o + kObjCollide, 5);
  wr8(o + kForm, 0);
  wr16(o + kObjMotionWord, kMotionFall);
  cedar_obj_bg_push_out();
  c.a1 = o;
  // A zero low byte from the push-out puts the container in state 6, so its next run frees it.
  if ((c.d0 & 0xff) == 0) cs::SetState(o, 6);
}

void cedar_container_group() {
  // Repeats the whole set-up, so the hits return to 2, the delay to 10 and the drop index is read
  // afresh.
  cedar_container_setup_a();
  cedar_cpu.resume = cedar_resume_draw;
}

void cedar_container_run() {
  const uint32_t o = cedar_cpu.a1;
  switch (cs::State(o) >> 1) {
    case 0:
      // The first ten calls only count down, with no drawing; the eleventh starts the script,
      // whose wake call moves the container to state 2.
      if (rd8(o + kDelay) != 0) {
        wr8(o + kDelay, rd8(o + kDelay) - 1u);
        return;
      }
      return StepAndDraw(o);
    case 1:
      // Once broken (+65 2) the drop follows on the next frame, marker or not.
      if ((rd8(o + kObjCollide) & 0x10) || cs::Sub(o) >= 2) return Break(o);
      cs::On(o, cedar_obj_collide);
      cs::On(o, cedar_obj_carry_player);
      return Show(o);
    case 2:
      return StepAndDraw(o);
    case 3:
      cedar_obj_free_c();
      return;
    default:
      return;
  }
}

void cedar_acall_wake() {
  cs::SetState(cedar_cpu.a1, 2);
  cedar_cpu.a0 = Addr(cf::cedar_container_idle_script);
  cedar_cpu.resume = cedar_resume_script_continue;
}

void cedar_drop_item_a() { cedar_enemy::DropFrom(cedar_obj_alloc_d, ItemA); }
void cedar_drop_item_b() { cedar_enemy::DropFrom(cedar_obj_alloc_d, ItemB); }
void cedar_drop_item_c() { PopItem(0); }
void cedar_drop_item_d() { PopItem(6); }

void cedar_item_a_frames() {
  const uint32_t o = cedar_cpu.a1;
  // The look is stored on the item because the take tests it later, when the player's level may
  // have changed. The work RAM flag is only ever set here, not cleared for the low look.
  wr8(o + kLevelLook, 0);
  wr32(o + kObjFrames, Addr(cf::cedar_item_gfx[0]));
  if (PlayerByte(kPlLevel) < 2) return;
  wr8(o + kLevelLook, 1);
  wr8(cedar_wram(cf::kWrItemLevelLook), 1);
  wr32(o + kObjFrames, Addr(cf::cedar_item_gfx[1]));
}

void cedar_item_run_group() { cedar_cpu.resume = cedar_resume_script; }

void cedar_item_a_take() {
  const uint32_t o = cedar_cpu.a1, p = cedar_player();
  ClearBits(o + kObjCollide, 0x20);
  if (PlayerByte(kPlLevel) == 3) return Give(o);
  const uint8_t bits = PlayerByte(kPlBits);
  // The item is not used up in these cases: bit 2 of its collision byte stays set and its script
  // goes on.
  if (bits == 0 || (bits & 4) || (rd8(p + kObjState) & 4)) {
    cedar_cpu.resume = cedar_resume_script;
    return;
  }
  // The step to level 3 needs both a nonzero hit state and an item made with the second look.
  // Otherwise level 2 gains nothing, and other levels get the form-up routine.
  if (PlayerByte(kPlHurt) != 0 && rd8(o + kLevelLook) != 0) {
    if (PlayerByte(kPlLevel) != 3) cedar_player_level3_set();
    cedar_cpu.a1 = o;
    return Give(o);
  }
  if (PlayerByte(kPlLevel) != 2)
    wr32(cedar_game_record(kGrPlayerRoutine), cedar_routine_addr(cedar_players::cedar_player_form_up));
  Give(o);
}

void cedar_item_b_take() {
  const uint32_t o = cedar_cpu.a1;
  // Cleared before the player's bits are looked at, since this item is used up even when they are
  // 0 and it gives nothing.
  ClearBits(o + kObjCollide, 0x22);
  const uint8_t bits = PlayerByte(kPlBits);
  if (bits != 0) {
    if (bits & 4) {
      set_w(cedar_cpu.d0, 20);
      cedar_score_add();
      cedar_cpu.a1 = o;
    } else {
      wr16(cedar_wram(cf::kWrItemWord), 0);
    }
  }
  SetBits(o + kObjState, kObjRetiring);
  cedar_snd_req_101();
  cedar_cpu.resume = cedar_resume_script;
}

void cedar_item_land() {
  const uint32_t o = cedar_cpu.a1;
  wr8(o + kObjFrame, 1);
  // Only bit 1 goes, so an item on the ground can still be taken.
  ClearBits(o + kObjCollide, 1);
  ClearBits(o + kObjControl, kCtlLanding);
  cedar_enemy::Stop(o);
  set_w(cedar_cpu.d0, 0);
}
