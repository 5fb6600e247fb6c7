// Attached parts (type 20) and the item container (type 28)
// (enemies/parts.h).
#include "titles/cedar/data/part_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/enemies/parts.h"
#include "titles/cedar/enemies/walker_common.h"
#include "titles/cedar/flow/services.h"
#include "titles/cedar/items/items.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"

namespace pd = cedar_part_data;
using namespace cedar_walkers;

namespace {

// Two kinds of object share this code. An attached part takes its anchor's address from a global
// once, at its start, and from then on its follow routine reads the anchor's step and turns it
// into its own pose, while its hit routine undoes damage. The container runs its own code each
// frame: it collides and draws until a hit is flagged, drops its item once, and is freed on the
// following call. The attached parts' routines hand control back through the resume field, which
// is set last because the calls before it may change it.
CedarCpuState& C() { return cedar_cpu; }
// The address is copied here from the global, so a later change of the global does not move a part
// that is already attached.
constexpr uint32_t kAnchor = 68;  // 32-bit

const CedarRoutine kPart20Family[] = {cedar_part20_c_start, cedar_part20_b_start, cedar_part20_c_follow,
                                      cedar_part20_b_follow, cedar_part20_hit};
CEDAR_FAMILY(kPart20Family);
const CedarRoutine kContainerFamily[] = {cedar_container28_start, cedar_container28_step};
CEDAR_FAMILY(kContainerFamily);

// The start's common part: false (obj_state 4 alone) without an anchor.
bool Start(uint32_t anchor_at) {
  // Without an anchor the object is left in the setup-pending state with none of its other fields
  // filled in. Past this test the anchor is non-zero, which the follow routines count on, as they
  // do not test it again.
  const uint32_t o = C().a1, anchor = rd32(cedar_wram(anchor_at));
  wr8(o + obj_state, kObjSetupPending);
  C().resume = cedar_resume_draw;
  if (anchor == 0) return false;
  cedar_part20_setup();
  wr32(o + kAnchor, anchor);
  C().a1 = o;
  C().resume = cedar_resume_draw;
  return true;
}

}  // namespace

// These are the values of a 'C' part. The 'B' start runs this too and then replaces the kind, the
// motion and the state routine, but keeps obj_code and the hit routine.
void cedar_part20_setup() {
  const uint32_t o = C().a1;
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_family, kPart20Type);
  wr8(o + obj_kind, 'C');
  wr8(o + obj_hp, 255);
  wr8(o + obj_control, kCtlMain);
  wr8(o + obj_hitbox_kind, 78);
  wr32(o + obj_code, cedar_routine_addr(cedar_part20_c_start));
  NameRoutine(obj_once_offset, cedar_part20_hit);
  wr8(o + obj_hit_flags, 0);
  wr8(o + obj_pattern, 0);
  cedar_enemy::Stop(o);
}

void cedar_part20_c_start() {
  const uint32_t o = C().a1;
  if (!Start(kWrPart20AnchorC)) return;
  wr32(o + obj_frames, Addr(pd::cedar_part20_frames[rd8(o + obj_variant) == 'A' ? 0 : 1]));
  NameRoutine(obj_state_offset, cedar_part20_c_follow);
}

void cedar_part20_b_start() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  if (!Start(kWrPart20AnchorB)) return;
  wr8(o + obj_kind, 'B');
  NameRoutine(obj_state_offset, cedar_part20_b_follow);
  if (rd8(o + obj_variant) == 'A') {
    wr8(o + obj_motion, 0x60);
    wr32(o + obj_frames, Addr(pd::cedar_part20_frames[0]));
    // The spawner takes the anchor in a2, not this part. It may also change a1 and resume, so both
    // are set again at the end.
    c.a2 = rd32(o + kAnchor);
    cedar_spawn_c_x4();
  } else {
    wr8(o + obj_motion, 0x50);
    wr32(o + obj_frames, Addr(pd::cedar_part20_frames[1]));
  }
  c.a1 = o;
  c.resume = cedar_resume_draw;
}

void cedar_part20_c_follow() {
  const uint32_t o = C().a1;
  Bits(o, obj_control, kCtlMain);
  // The swinging object's step reaches 31 in its cycle: the table's 32
  // entries hold it.
  const pd::Pose& e = pd::part20_pose_table[rd8(rd32(o + kAnchor) + 69) & (pd::kPoses - 1)];
  wr8(o + obj_motion, e.motion);
  wr8(o + obj_pattern, e.pattern);
  C().resume = cedar_resume_script;
}

void cedar_part20_b_follow() {
  const uint32_t o = C().a1;
  Bits(o, obj_control, kCtlMain);
  // Only the low three bits of the anchor's +68 count: 9 gives pattern 1. The motion stays as the
  // start set it.
  wr8(o + obj_pattern, rd8(rd32(o + kAnchor) + 68) & 7);
  C().resume = cedar_resume_script;
}

void cedar_part20_hit() {
  const uint32_t o = C().a1;
  // Refilling the hit points on each hit keeps the part from ever running out of them, and
  // clearing both hit bits lets the next hit be noticed.
  wr8(o + obj_hp, 255);
  ClearBits(o, obj_hit_flags, 0x30);
  C().resume = cedar_resume_script;
}

// Every container that starts here zeroes the shared count and byte, also for those already
// running; calling the setup alone leaves them as they are.
void cedar_container28_start() {
  wr16(cedar_wram(kWrContainerCount), 0);
  Set8(kWrContainerByte, 0);
  cedar_container28_setup();
}

void cedar_container28_setup() {
  const uint32_t o = C().a1;
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_motion, 97);
  wr8(o + obj_family, kContainer28Type);
  wr8(o + obj_kind, 'B');
  wr8(o + obj_hp, 1);
  wr8(o + obj_hit_flags, 2);
  wr8(o + obj_box_kind, 100);
  wr8(o + obj_size_class, 11);
  wr32(o + obj_frames, Addr(pd::cedar_container28_frames));
  wr32(o + obj_code, cedar_routine_addr(cedar_container28_start));
  NameRoutine(obj_state_offset, cedar_container28_step);
  wr8(o + obj_plain, 1);
  wr8(o + obj_dir, 128);
  // The top bit of the placement byte selects the hit box: 0x05 gives 116, 0x85 gives 77. The drop
  // code masks that bit off.
  wr8(o + obj_hitbox_kind, int8_t(rd8(o + obj_variant)) >= 0 ? 116 : 77);
  C().resume = cedar_resume_draw;
}

// Routine values below 6 are live, 6 and 7 free the object, and from 8 on nothing happens.
void cedar_container28_step() {
  if (rd8(C().a1 + obj_routine) < 6) return cedar_container28_live();
  if (rd8(C().a1 + obj_routine) < 8) return cedar_container28_free();
}

void cedar_container28_live() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  if ((rd8(o + obj_hit_flags) & 0x20) == 0) {
    cedar_obj_collide();
    c.a1 = o;
    cedar_obj_far_view();
    c.a1 = o;
    // A plain object draws itself.
    cedar_obj_draw();
    c.a1 = o;
    return;
  }
  // Set before the drop, this sends the next call to the free routine, so the item is dropped only
  // once. The container is not drawn on this call.
  wr8(o + obj_routine, 6);
  set_w(c.d0, 0);
  const uint8_t place = rd8(o + obj_variant);
  // The low six bits pick the offset and bit 0x40 picks the spawner: 0x45 uses entry 5 with
  // cedar_spawn_c_at2, 0x05 the same entry with cedar_spawn_c_at.
  const int16_t* off = pd::container_drop_offsets[place & 0x3f];
  set_w(c.d5, uint16_t(X(o) + off[0]));
  if (place & 0x40) {
    set_w(c.d6, uint16_t(Y(o) + off[1]));
    cedar_spawn_c_at2();
  } else {
    // A zero vertical offset stands for a fixed height in the view, 128 below the scroll position,
    // instead of the container's own height.
    set_w(c.d6, uint16_t(off[1] == 0 ? ScrollY() + 128 : Y(o) + off[1]));
    cedar_spawn_c_at();
  }
  c.a1 = o;
  // The count goes up whether or not the spawner found room for the item.
  wr16(cedar_wram(kWrContainerCount), rd16(cedar_wram(kWrContainerCount)) + 1u);
}

void cedar_container28_free() { cedar_obj_free_c(); }
