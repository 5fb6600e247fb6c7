// Stage 5's chain creature: its spawn, the trail, the body segments and
// the group controller (chain93.h).
#include "titles/cedar/enemies/chain93.h"

#include "titles/cedar/data/chain93_data.h"
#include "titles/cedar/enemies/address_sort.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/arena_common.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/machine/objects.h"

namespace cedar_chain93 {

// Hands motion down a line of linked objects: a segment reads its leader's trail at a lag, takes
// over the direction and circle found there, and pushes them into its own trail for the next one.
// The spawn sets up kChainLink so that each segment finds its leader and the controller finds the
// last member. A stop mark travels the same way as a direction, so members sink one after another
// and the controller can wait on the last alone. The trail, facing, animation and speed helpers at
// the top serve the head as well.
void TrailClear(uint32_t o) {
  for (uint32_t k = 0; k < 16; ++k) wr16(o + kChainTrail + 2 * k, 0);
}

void TrailFill(uint32_t o) {
  for (uint32_t k = 0; k < 8; ++k) {
    wr8(o + kChainTrail + 2 * k, 255);
    wr8(o + kChainTrail + 2 * k + 1, 0);
  }
}

void TrailPush(uint32_t o) {
  // Runs from the oldest word down, so each is copied before it is overwritten; word 15 drops out.
  for (uint32_t k = 15; k > 0; --k) wr16(o + kChainTrail + 2 * k, rd16(o + kChainTrail + 2 * (k - 1)));
  wr8(o + kChainTrail, rd8(o + kChainDir));
  wr8(o + kChainTrail + 1, rd8(o + kChainCircle));
}

void TurnFacing(uint32_t o) {
  const uint8_t facing = rd8(o + kChainFacing);
  // The difference is taken modulo 32. Facing 30 with direction 2 gives 4, so the facing steps up
  // to 31 and then to 0; a difference of 16 or more steps down.
  const uint8_t t = uint8_t(rd8(o + kChainDir) - facing) & 31;
  if (t == 0) return;
  wr8(o + kChainFacing, uint8_t(facing + (t < 16 ? 1 : -1)) & 31);
}

void AnimLoad(uint32_t o, uint32_t e) {
  // Bit 7 marks a jump, whose 32-bit displacement counts from the jump entry itself. One jump is
  // followed, so its target has to be a plain entry.
  if (rd8(e) & 0x80) e += rd32(e + 2);
  wr8(o + obj_frame_timer, rd8(e));
  wr8(o + obj_pattern, rd8(e + 1));
  wr8(o + obj_motion, rd8(e + 2));
  wr32(o + obj_script, e + 4);
}

void SetChainSpeed(uint32_t o, uint8_t d, uint8_t c) {
  // The circle offset lands in bit 5 of the index: d 5 with c 128 gives (20 + 128) >> 2 = 37,
  // which is circle 1, entry 5.
  const uint32_t entry = (uint32_t(d) * 4 + c) >> 2;
  const CedarDirVector& v = cedar_chain_speeds[(entry >> 5) & 1][entry & 31];
  wr16(o + obj_speed_x, uint16_t(v[0]));
  wr16(o + obj_speed_y, uint16_t(v[1]));
}

void MemberInit(uint32_t o) {
  wr8(o + obj_family, kChainType);
  cedar_enemy::CountUp(kChainType);
  wr8(o + obj_kind, 'A');
  wr8(o + obj_motion, 96);
  wr8(o + obj_hit_flags, 10);
  wr16(o + obj_x, 0);
  wr16(o + obj_y, 0);
  wr16(o + obj_speed_x, 0);
  wr16(o + obj_speed_y, 0);
  wr8(o + kChainFacing, 0);
  cedar_arena::SetSub(o, 0);
  cedar_arena::SetStep(o, 0);
}

}  // namespace cedar_chain93

namespace {

using namespace cedar_arena;
namespace cc = cedar_chain93;

constexpr CedarRoutine kCodes[cc::kMembers] = {cedar_chain_head,    cedar_chain_segment, cedar_chain_segment,
                                               cedar_chain_segment, cedar_chain_segment, cedar_chain_segment,
                                               cedar_chain_segment, cedar_chain_segment, cedar_chain_segment,
                                               cedar_chain_segment};

void LinkFields(uint32_t o, uint32_t launcher, uint32_t link) {
  wr8(o + obj_family, cc::kChainType);
  wr8(o + obj_plain, 1);
  wr8(o + obj_variant, rd8(launcher + obj_variant));
  wr16(o + obj_x + 2, rd16(launcher + obj_x + 2));
  wr16(o + obj_y + 2, rd16(launcher + obj_y + 2));
  wr16(o + obj_state_offset, 0);
  SetSt(o, 0);
  SetSub(o, 0);
  wr32(o + kChainLink, link);
}

// ---- The segments ------------------------------------------------------------------------------

void SegmentTurn(uint32_t o) {
  cc::TurnFacing(o);
  wr8(o + kChainCounter, 4);
  if (rd8(o + kChainKind) != 3) return;
  const uint8_t d = cc::cedar_chain_anim_dir[(rd8(o + kChainFacing) >> 1) & 15];
  if (d == rd8(o + kChainAnim)) return;
  wr8(o + obj_frame_timer, 0);
  wr8(o + kChainAnim, d);
  cc::AnimLoad(o, Addr(cc::cedar_chain_tail_anims[d & 7]));
}

// The leader's trail at the kind's lag: false when it says stopped.
bool Follow(uint32_t o) {
  const uint32_t leader = rd32(o + kChainLink);
  // The lag is a byte offset, two per trail word, so a lag of 16 would mean word 8. It must be
  // even, or direction and circle would be read the wrong way round.
  const uint32_t lag = cc::cedar_chain_lag_by_kind[rd8(o + kChainKind) & 3];
  const uint8_t d = rd8(leader + kChainTrail + lag), c = rd8(leader + kChainTrail + lag + 1);
  // Directions end at 31, so bit 7 can only be the stop mark. Taking 255 as its own direction lets
  // this segment's later pushes carry the stop on to its follower.
  if (d & 0x80) {
    wr16(o + obj_speed_x, 0);
    wr16(o + obj_speed_y, 0);
    wr8(o + kChainDir, 255);
    return false;
  }
  wr8(o + kChainCircle, c);
  if (d == rd8(o + kChainDir)) return true;
  wr8(o + kChainDir, d);
  cc::SetChainSpeed(o, d, c);
  SegmentTurn(o);
  return true;
}

// Pushes the stop once in step 0 and fifteen times in step 2, which fills all sixteen trail words.
// The follower therefore meets it at whatever lag its kind uses, even after this segment has gone
// to state 6 and pushes no more.
void Sink(uint32_t o) {
  switch (Step(o)) {
    case 0:
      wr8(o + obj_pattern, 0);
      wr8(o + kChainCounter, 15);
      SetStep(o, 2);
      cc::TrailPush(o);
      return;
    case 2:
      if (rd8(o + kChainCounter) != 0) {
        wr8(o + kChainCounter, rd8(o + kChainCounter) - 1u);
        cc::TrailPush(o);
        return;
      }
      SetStep(o, 4);
      return;
    default: SetSt(o, 6); return;
  }
}

void SegmentLive(uint32_t o) {
  if (cedar_plain::CollisionFrame()) cedar_plain::On(o, cedar_obj_collide);
  switch (Sub(o)) {
    case 0:
      if (Step(o) == 0) {
        // No real direction equals 255, so the first one read from the leader counts as a change
        // and loads the speeds.
        wr8(o + kChainDir, 255);
        cc::TrailClear(o);
        SetStep(o, 2);
      } else if (rd8(o + kChainCounter) != 0) {
        wr8(o + kChainCounter, rd8(o + kChainCounter) - 1u);
      } else {
        wr8(o + obj_pattern, 1);
        SetStep(o, 0);
        SetSub(o, 2);
      }
      return;
    case 2:
      if (Step(o) == 0) {
        wr8(o + kChainAnim, 255);
        cc::TrailClear(o);
        SetStep(o, 2);
      }
      if (Step(o) == 2) {
        if (!Follow(o)) {
          SetStep(o, 4);
          return;
        }
        cc::TrailPush(o);
        // The test for zero comes before the decrement, so the counter cannot wrap. SegmentTurn
        // sets 4 and the line below makes it 3, giving one turn step every four runs while the
        // direction holds.
        if (rd8(o + kChainCounter) == 0) SegmentTurn(o);
        wr8(o + kChainCounter, rd8(o + kChainCounter) - 1u);
        cedar_plain::On(o, cedar_obj_move);
        return;
      }
      wr8(o + obj_hit_flags, 0);
      SetStep(o, 0);
      SetSub(o, 4);
      Sink(o);
      return;
    case 4: Sink(o); return;
    default: return;
  }
}

// ---- The controller ----------------------------------------------------------------------------

uint32_t Member(uint32_t g, uint32_t k) { return rd32(g + kGroupMembers + 4 * k); }

// The controller goes last because its fields hold the members' addresses. The eleven count-downs
// match the count-up in each member's MemberInit and the one in the controller's state 0.
void GroupFree(uint32_t g) {
  for (int k = cc::kMembers - 1; k >= 0; --k) {
    cedar_cpu.a1 = Member(g, uint32_t(k));
    cedar_obj_free_a();
    cedar_enemy::CountDown(cc::kChainType);
  }
  cedar_enemy::CountDown(cc::kChainType);
  cedar_cpu.a1 = g;
  cedar_obj_free_a();
}

}  // namespace

void cedar_chain_spawn() {
  const uint32_t launcher = cedar_cpu.a1;
  int32_t sorted[cc::kGroup];
  for (uint32_t k = 0; k < uint32_t(cc::kGroup); ++k) {
    const uint32_t o = Take(launcher, cedar_obj_alloc_a);
    if (o == 0) {
      // Short of eleven: those taken go back to pool A, none left marked
      // active without a routine.
      for (uint32_t j = 0; j < k; ++j) {
        cedar_cpu.a1 = rd32(cedar_wram(kWrGroupTaken + 4 * j));
        cedar_obj_free_a();
      }
      cedar_cpu.a1 = launcher;
      return set_w(cedar_cpu.d0, 0);
    }
    wr8(o + obj_state, kObjActive);
    wr32(cedar_wram(kWrGroupTaken + 4 * k), o);
    sorted[k] = int32_t(o);
  }
  cedar_sort_by_address(sorted, cc::kGroup);
  for (uint32_t k = 0; k < uint32_t(cc::kGroup); ++k) wr32(cedar_wram(kWrGroupSorted + 4 * k), uint32_t(sorted[k]));
  const uint32_t head = uint32_t(sorted[0]), group = uint32_t(sorted[cc::kMembers]);
  // The link moves along with the loop: the head gets the launcher, each segment the member before
  // it, and the controller, after the loop, the last member.
  uint32_t link = launcher;
  for (uint32_t k = 0; k < uint32_t(cc::kMembers); ++k) {
    const uint32_t o = uint32_t(sorted[k]);
    wr32(o + obj_code, cedar_routine_addr(kCodes[k]));
    wr8(o + kChainCounter, cc::cedar_chain_member_table[k].delay);
    wr8(o + kChainKind, cc::cedar_chain_member_table[k].kind);
    // The head gets its own address here too, but Travel replaces it with the path pointer before
    // reading it.
    wr32(o + kChainPath, head);
    LinkFields(o, launcher, link);
    wr32(group + kGroupMembers + 4 * k, o);
    link = o;
  }
  wr32(group + obj_code, cedar_routine_addr(cedar_chain_group));
  LinkFields(group, launcher, link);
  cedar_cpu.a1 = launcher;
  set_w(cedar_cpu.d0, 1);
}

void cedar_chain_segment() {
  const uint32_t o = cedar_cpu.a1;
  switch (St(o)) {
    case 0: {
      cc::MemberInit(o);
      wr8(o + obj_pattern, 0);
      const uint8_t kind = rd8(o + kChainKind) & 3;
      wr32(o + obj_frames, Addr(cc::cedar_chain_frames_by_kind[kind]));
      wr8(o + obj_hitbox_kind, cc::cedar_chain_box_by_kind[kind][0]);
      wr8(o + obj_box2_kind, cc::cedar_chain_box_by_kind[kind][1]);
      SetSt(o, 2);
      break;
    }
    case 2: SegmentLive(o); break;
    default: break;
  }
  cedar_cpu.a1 = o;
}

void cedar_chain_group() {
  const uint32_t g = cedar_cpu.a1;
  const uint8_t st = St(g);
  if (st == 0) {
    wr8(g + obj_family, cc::kChainType);
    cedar_enemy::CountUp(cc::kChainType);
    wr8(g + obj_control, 0);
    wr8(g + obj_hit_flags, 0);
    SetSt(g, 2);
  } else if (st >= 4 && st <= 7) {
    GroupFree(g);
  } else if (St(rd32(g + kChainLink)) == 6) {
    // A member stops only after reading its leader's stop mark, so the last one reaching state 6
    // means the rest are done. The controller frees the group on its next run, through the branch
    // above.
    SetSt(g, 6);
  } else {
    // Tail first; the first member done and those nearer the head are not
    // drawn.
    for (int k = cc::kMembers - 1; k >= 0; --k) {
      const uint32_t m = Member(g, uint32_t(k));
      if (St(m) == 6) break;
      Draw(m);
    }
  }
  cedar_cpu.a1 = g;
}
