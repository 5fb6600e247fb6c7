// The items of pool D (items/carried.h): the carried item's ride, release,
// throw and fall, the popped item's rise and fall, the ground states, the
// kind choice, kind 6's countdown with its blinking, the taken animation.
#include "titles/cedar/items/carried.h"

#include "titles/cedar/data/item_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/effects/effects.h"
#include "titles/cedar/items/drops.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/items.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

namespace ci = cedar_items;
CedarCpuState& C() { return cedar_cpu; }
uint8_t B(uint32_t at) { return uint8_t(rd8(at)); }
void Add8(uint32_t at, int v) { wr8(at, rd8(at) + uint32_t(v)); }
int16_t S16(uint32_t at) { return int16_t(rd16(at)); }
// True when the frame counter's bits under the mask are all 0: one value in eight for mask 7, one
// in four for mask 3.
bool Beat(uint8_t mask) { return (rd8(cedar_wram(kWrFrameCounter)) & mask) == 0; }
uint8_t PlayerStage() { return B(cedar_player() + kPlStage); }
// In this stage an item is not thrown and lands without a contact test: Release, Fall and PopFall
// each branch on it.
constexpr uint8_t kStageNoThrow = 3;

// Runs `r` with a1 = the item and gives a1 back.
void On(uint32_t o, void (*r)()) {
  // The object routines find their object in a1 and may change it, so it is set again afterwards.
  // Other registers are left alone, which is how Contact can read its result from d0.
  C().a1 = o;
  r();
  C().a1 = o;
}

void SetScript(uint32_t o, const uint8_t* script) {
  wr32(o + obj_script, Addr(script));
  On(o, cedar_anim_restart);
}

// The carrier: a record of pools A-E, or 0 (none, or a stale pointer
// that a placed item carries).
uint32_t Carrier(uint32_t o) {
  const uint32_t a = rd32(o + kItemCarrier);
  for (int p = 0; p < kCedarPoolsAE; ++p) {
    const uint32_t first = cedar_pool_object(p, 0);
    const uint32_t end = first + kCedarObjectBytes * uint32_t(kCedarPools[p].count);
    // The address must lie in a pool and on a record boundary; one that points into the middle of
    // a record is turned down.
    if (a >= first && a < end && (a - first) % kCedarObjectBytes == 0) return a;
  }
  return 0;
}

// Chooses by the carrier's family whether the carried item is drawn this frame. Families 3, 19 and
// 22 depend on a byte of the carrier as well; families not listed hide the item.
bool DrawnWithCarrier(uint32_t carrier) {
  switch (B(carrier + obj_family)) {
    case 0: case 7: case 36: case 38: return true;
    case 3: return (B(carrier + obj_hit_flags) & 4) != 0;
    case 19: case 22: return B(carrier + 81) != 0;
    default: return false;
  }
}

void Release(uint32_t o, uint32_t carrier) {
  if (PlayerStage() == kStageNoThrow) {
    // Straight to the ground state, where obj_delay is the wait before the kind is picked.
    wr8(o + obj_delay, kItemSettle);
    wr8(o + obj_substate, 4);
    return;
  }
  // Bit 0x80 of the carrier's motion turns the throw towards lower x. Without a carrier the item
  // goes towards higher x.
  const bool back = carrier != 0 && (B(carrier + obj_motion) & 0x80) != 0;
  wr16(o + obj_speed_x, uint32_t(back ? -kItemThrowX : kItemThrowX));
  wr8(o + obj_substate, 2);
  wr8(o + obj_delay, kItemSettle);
  wr16(o + obj_accel_y, uint32_t(kItemGravity));
  wr16(o + obj_speed_y, uint32_t(kItemThrowY));
}

// Keeps the item at its carrier's side and watches for the end of the ride. The place is copied
// before the release test, so a throw starts from where the carrier is now. An item whose carrier
// goes away while still holding it is not dropped but moves to routine 6, which frees it.
void Carried(uint32_t o) {
  const uint32_t a3 = Carrier(o);
  C().a3 = a3;
  // A carrier that is no object of pools A-E counts as let go.
  if (a3 == 0) return Release(o, 0);
  const uint8_t type = B(a3 + obj_family);
  int x = type < ci::kCarrierTypes ? ci::cedar_item_offsets[type][0] : 0;
  const int y = type < ci::kCarrierTypes ? ci::cedar_item_offsets[type][1] : 0;
  // The offsets are stored for one direction; the motion bit mirrors them.
  if (B(a3 + obj_motion) & 0x80) x = -x;
  wr16(o + obj_x + 2, rd16(a3 + obj_x + 2) + uint32_t(x));
  wr16(o + obj_y + 2, rd16(a3 + obj_y + 2) + uint32_t(y));
  if (B(a3 + kCarrierHolds) == 0) return Release(o, a3);
  // How a carrier shows that it is going depends on obj_plain: a state bit when it is 0, else its
  // own routine 6.
  const bool gone = B(a3 + obj_plain) == 0 ? (B(a3 + obj_state) & kObjRetiring) != 0 : B(a3 + obj_routine) == 6;
  if (gone) {
    wr8(o + obj_routine, 6);
    return;
  }
  if (B(a3 + obj_visible) != 0 && DrawnWithCarrier(a3)) On(o, cedar_obj_draw);
}

// The contact step; true on a landing.
bool Contact(uint32_t o) {
  On(o, cedar_obj_jump_by_word);
  return (C().d0 & 0xffff) != 0;
}

void Landed(uint32_t o) {
  // From Fall this takes substate 2 to 4, Ground. Clearing obj_substate2 makes Ground begin with
  // its wait, and obj_delay is that wait's length.
  Add8(o + obj_substate, 2);
  wr8(o + obj_substate2, 0);
  wr8(o + obj_delay, kItemLanded);
}

void Near(uint32_t o) {
  if (Beat(7)) On(o, cedar_obj_near_player);
}

// The fall's speeds: gravity down to the limit.
void Gravity(uint32_t o) {
  // Upward speeds are positive, so the limit is a lowest value. The sum is made in int and cannot
  // wrap before it is compared.
  const int v = S16(o + obj_speed_y) + S16(o + obj_accel_y);
  wr16(o + obj_speed_y, uint32_t(v < kItemFallLimit ? kItemFallLimit : v));
}

// The thrown item's flight. It first flies for a delay with no contact test, then for a second
// delay in which it may land, then loses its x speed and drops until it touches something. The
// movement below the switch runs in every state, including the frame of the landing.
void Fall(uint32_t o) {
  const uint32_t sub2 = o + obj_substate2;
  switch (B(sub2)) {
    case 0:
      Add8(o + obj_delay, -1);
      if (B(o + obj_delay) == 0) {
        wr8(sub2, 2);
        wr8(o + obj_delay, kItemSettle);
      }
      break;
    case 2:
      Add8(o + obj_delay, -1);
      if (B(o + obj_delay) != 0) {
        if (Contact(o)) Landed(o);
        break;
      }
      wr8(sub2, 4);
      wr16(o + obj_speed_x, 0);
      // State 6 lands on the next frame, whatever is below.
      if (PlayerStage() == kStageNoThrow) wr8(sub2, 6);
      break;
    case 4:
      if (Contact(o)) Landed(o);
      break;
    case 6:
      Landed(o);
      break;
    default:
      break;
  }
  Gravity(o);
  wr16(o + obj_speed_x, rd16(o + obj_speed_x) + rd16(o + obj_accel_x));
  On(o, cedar_obj_move);
  On(o, cedar_obj_draw);
  Near(o);
}

// The mode kind: from a random place in the list of the player's stage
// block and mode, the first entry that is 6 or not the kind chosen last.
uint8_t ModeKind() {
  const uint32_t p = cedar_player();
  const uint8_t stage = B(p + kPlStage), mode = B(p + kPlMode);
  // Stage bytes past 8 take the last block; mode 7 (and any past the
  // lists) takes mode 0's list.
  const int block = stage < ci::kKindStages ? ci::cedar_item_kind_block[stage] : ci::kKindBlocks - 1;
  const uint8_t* list = ci::cedar_item_kind_lists[block][mode < ci::kKindModes ? mode : 0];
  cedar_rand_chan0();
  // The 16 entries are searched as a ring: from 14 the order is 14, 15, 0, 1. The ring keeps a
  // kind from coming twice running, except kind 6.
  const uint32_t start = C().d0 & 15, last = rd8(cedar_wram(kWrItemLastKind));
  for (uint32_t k = 0; k < 16; ++k) {
    const uint8_t kind = list[(start + k) & 15];
    if (kind == 6 || kind != last) return kind;
  }
  // Reached only when the whole list holds the last kind; the repeat is then accepted.
  return list[start];
}

void FrameListLoad(uint32_t o, uint32_t entry) {
  const uint32_t list = Addr(ci::cedar_item_k6_frames);
  // An entry is a time and a pattern byte. A time with bit 0x80 is a jump instead, its target a
  // 32-bit offset from the list's start. At most four jumps are followed, so a circle of jumps
  // cannot hang the frame.
  for (int jumps = 0; (rd8(entry) & 0x80) && jumps < 4; ++jumps) entry = list + rd32(entry + 2);
  wr32(o + kItemFrameList, entry);
  wr8(o + obj_frame_timer, rd8(entry));
  wr8(o + obj_pattern, rd8(entry + 1));
}

void TimedSetup(uint32_t o) {
  wr16(o + obj_accel_y, uint32_t(kItemGravity));
  wr16(o + obj_speed_x, 0);
  wr16(o + obj_speed_y, 0);
  wr16(o + obj_accel_x, 0);
  wr8(o + obj_variant, 6);
  wr8(o + kItemAfter, 0);
  // Serves both state machines, and relies on PickKind having added 2 already. From Ground the
  // value is 4 and becomes 6, its Timed state. From PopMain it is 2, is set to 6 and becomes 8,
  // the fall before Timed. kItemAfter remembers which one it was, for the state to go to when the
  // countdown ends.
  if (B(o + obj_substate2) != 4) {
    wr8(o + obj_substate2, 6);
    wr8(o + kItemAfter, 2);
  }
  Add8(o + obj_substate2, 2);
  wr8(o + kItemBlinkOn, 0);
  wr8(o + kItemBlinkIndex, 0);
  wr16(o + kItemCountdown, kItemK6Frames);
  wr8(o + kItemBlinkWait, kItemK6FirstBlink);
  wr8(o + kItemBlinkLength, kItemK6BlinkLength);
  FrameListLoad(o, Addr(ci::cedar_item_k6_frames));
}

// Settles what the item is and starts its script. Kinds 7 and up keep their number, and those past
// 10 keep their script too; kind 6 goes to the countdown; lower ones are replaced by a kind drawn
// from the mode's list.
void PickKind(uint32_t o) {
  wr8(o + obj_kind, 'A');
  // Must come before the call of TimedSetup, which reads this state.
  Add8(o + obj_substate2, 2);
  const uint8_t kind = B(o + obj_variant);
  if (kind >= 7) {
    const uint8_t stage = B(cedar_wram(kWrStage));
    const int row = stage < ci::kPointStages ? stage : ci::kPointStages - 1;
    if (kind <= 8) wr32(o + obj_script, Addr(ci::cedar_item_point_scripts[row][kind - 7]));
    if (kind == 9 || kind == 10) wr32(o + obj_script, Addr(ci::cedar_item_high_scripts[kind - 9]));
    On(o, cedar_anim_restart);
    return;
  }
  if (kind == 6) return TimedSetup(o);
  const uint8_t mode = ModeKind();
  wr8(o + obj_variant, mode);
  wr8(cedar_wram(kWrItemLastKind), mode);
  SetScript(o, ci::cedar_item_mode_scripts[mode]);
}

void Idle(uint32_t o) {
  On(o, cedar_anim2_step);
  if (Beat(3)) On(o, cedar_item_pickup_test);
}

void Timed(uint32_t o) {
  wr8(o + obj_motion, S16(cedar_wram(kWrPlayerX)) >= S16(o + obj_x + 2) ? 160 : 96);
  wr16(o + kItemCountdown, rd16(o + kItemCountdown) - 1u);
  const uint16_t left = rd16(o + kItemCountdown);
  if (left == 0) {
    // Back to the Idle state of the machine the item came from: 6 in PopMain, 4 in Ground.
    wr8(o + obj_substate2, B(o + kItemAfter) != 0 ? 6 : 4);
    SetScript(o, ci::cedar_script_item_k6_end);
    return;
  }
  // The countdown passes this value once, so the spawn happens once.
  if (left == kItemK6Companion) On(o, cedar_spawn_b96_103);
  Add8(o + obj_frame_timer, -1);
  const uint32_t entry = rd32(o + kItemFrameList);
  if (B(o + obj_frame_timer) != 0) {
    // Written again each frame because a blink overwrites the pattern; this brings the right one
    // back afterwards.
    wr8(o + obj_pattern, rd8(entry + 1));
  } else {
    FrameListLoad(o, entry + 2);
  }
  if (B(o + kItemBlinkOn) == 0) {
    Add8(o + kItemBlinkWait, -1);
    if (B(o + kItemBlinkWait) != 0) return;
    wr8(o + kItemBlinkOn, 1);
    const uint8_t index = B(o + kItemBlinkIndex);
    // The next wait is loaded as the blink begins but only counts once it is over. The index stops
    // at 15, so the last wait repeats.
    wr8(o + kItemBlinkWait, ci::cedar_item_blink_waits[index]);
    wr8(o + kItemBlinkIndex, index < 15 ? index + 1 : 15);
    return;
  }
  wr8(o + obj_pattern, kItemK6BlinkPattern);
  Add8(o + kItemBlinkLength, -1);
  if (B(o + kItemBlinkLength) == 0) {
    wr8(o + kItemBlinkOn, 0);
    wr8(o + kItemBlinkLength, kItemK6BlinkLength);
  }
}

// The landed item: a wait, the choice of kind, then Idle or the countdown. Drawing and the
// distance test follow in every state.
void Ground(uint32_t o) {
  switch (B(o + obj_substate2)) {
    case 0:
      Add8(o + obj_delay, -1);
      if (B(o + obj_delay) != 0) {
        On(o, cedar_anim2_step);
      } else {
        wr8(o + obj_substate2, 2);
      }
      break;
    case 2: PickKind(o); break;
    case 4: Idle(o); break;
    case 6: Timed(o); break;
    default: break;
  }
  On(o, cedar_obj_draw);
  Near(o);
}

// Kinds below 7 go on to routine 6 at once and are freed on the next run. The others first play a
// taken animation for kItemTakenFrames; past kind 10 the current script plays on.
void Collected(uint32_t o) {
  if (B(o + obj_substate) == 0) {
    wr8(o + obj_substate, 2);
    const uint8_t kind = B(o + obj_variant);
    if (kind < 7) {
      Add8(o + obj_routine, 2);
    } else {
      wr8(o + obj_delay, ci::kItemTakenFrames);
      if (kind <= 10) SetScript(o, ci::cedar_item_taken_scripts[kind - 7]);
    }
  } else {
    On(o, cedar_anim2_step);
    Add8(o + obj_delay, -1);
    if (B(o + obj_delay) == 0) Add8(o + obj_routine, 2);
  }
  On(o, cedar_obj_draw);
}

void Init(uint32_t o, char kind) {
  wr8(o + obj_routine, 2);
  wr8(o + obj_hit_flags, 1);
  wr8(o + obj_box_kind, ci::kItemBoxKind);
  wr16(o + obj_contact_mode, kCedarContactFall);
  wr8(o + obj_kind, uint8_t(kind));
  wr32(o + obj_frames, Addr(cedar_frames_item));
}

// The popped item's fall (kind 6's form plays sound 59 on landing).
void PopFall(uint32_t o, uint8_t next, bool chime) {
  Gravity(o);
  // Stage 3 skips both the move and the contact test, so the item rests where its rise ended.
  bool down = PlayerStage() == kStageNoThrow;
  if (!down) {
    On(o, cedar_obj_move);
    down = Contact(o);
  }
  if (!down) return;
  wr8(o + obj_substate2, next);
  if (chime) cedar_snd_req_59();
}

void PopMain(uint32_t o) {
  switch (B(o + obj_substate2)) {
    case 0: PickKind(o); break;
    case 2: {
      const int v = S16(o + obj_speed_y) + S16(o + obj_accel_y);
      // Still rising while the new speed is not negative. At the top all speeds are cleared, so
      // the fall starts from rest and straight down.
      if (v >= 0) {
        wr16(o + obj_speed_y, uint32_t(v));
        On(o, cedar_obj_move);
        break;
      }
      wr8(o + obj_substate2, 4);
      wr16(o + obj_accel_y, uint32_t(kItemGravity));
      wr16(o + obj_speed_x, 0);
      wr16(o + obj_speed_y, 0);
      wr16(o + obj_accel_x, 0);
      break;
    }
    case 4: PopFall(o, 6, false); break;
    case 6: Idle(o); break;
    case 8: PopFall(o, 10, true); break;
    case 10: Timed(o); break;
    default: break;
  }
  On(o, cedar_obj_draw);
  Near(o);
}

}  // namespace

void cedar_obj_near_player() {
  const uint32_t o = C().a1;
  // Adding 896 lets one unsigned compare test both sides: distances -896 to 896 become 0 to 1792.
  // A player 1000 to the left gives -104, which wraps to 65432 and is out of range. The y test
  // does the same with 256.
  const uint32_t dx = (rd16(cedar_wram(kWrPlayerX)) - rd16(o + obj_x + 2) + 896) & 0xffff;
  const uint32_t dy = (rd16(cedar_wram(kWrPlayerY)) - rd16(o + obj_y + 2) + 256) & 0xffff;
  if (dx > 1792 || dy > 512) wr8(o + obj_routine, 6);
}

// One step of a carried item by its routine: 0 sets up, 2 is the item's life, 4 its collection, 6
// its end. Setup returns at once, so the ride starts on the next run.
void cedar_item_run() {
  const uint32_t o = C().a1;
  switch (B(o + obj_routine)) {
    case 0:
      Init(o, 'B');
      SetScript(o, ci::cedar_script_item_carried);
      return;
    case 2:
      switch (B(o + obj_substate)) {
        case 0: return Carried(o);
        case 2: return Fall(o);
        case 4: return Ground(o);
        default: return;
      }
    case 4:
      return Collected(o);
    case 6:
      // Cleared only for this form; the popped item's end leaves the word as it is.
      wr8(cedar_wram(kWrDropOut), 0);
      On(o, cedar_obj_free_d);
      return;
    default:
      return;
  }
}

// The popped item uses obj_substate2 for its whole life. Setup does not write that byte, so the
// record must come with 0 there for the kind to be picked first.
void cedar_item_pop_run() {
  const uint32_t o = C().a1;
  switch (B(o + obj_routine)) {
    case 0:
      Init(o, 'A');
      wr16(o + obj_accel_y, uint32_t(kItemGravity));
      wr16(o + obj_speed_y, uint32_t(kItemPopY));
      wr16(o + obj_speed_x, 0);
      wr16(o + obj_accel_x, 0);
      return;
    case 2:
      return PopMain(o);
    case 4:
      return Collected(o);
    case 6:
      On(o, cedar_obj_free_d);
      return;
    default:
      return;
  }
}
