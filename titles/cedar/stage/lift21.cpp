// The type-21 lift (stage/lift.h). Its table's rows come from the
// placement's sub-type; one past them makes no lift, with one report.
// The second rider's state (+72) is cleared at the end of every call, so
// its carry never runs: the rider is caught (its +75 cleared) and goes on
// by its own speeds.
#include "shell/system/debug_print.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/stage/lift.h"
#include "titles/cedar/stage/surface.h"

namespace cs = cedar_stage;
using namespace cedar_lift;

namespace cedar_lift {

// The unsigned compares test both edges at once, edges included. With margin 40 and span 80, an
// object 40 to the right gives 0 and one 40 to the left gives 80, both inside; 41 to the right
// wraps to 65535 and is outside.
bool Inside(uint32_t l, uint32_t o, const Box& b) {
  return uint16_t(cs::X(l) - cs::X(o) + b.x_margin) <= b.x_span &&
         uint16_t(cs::Y(l) - cs::Y(o) + b.y_margin) <= b.y_span;
}

}  // namespace cedar_lift

namespace {

constexpr uint8_t kLiftType = 21, kOnSurface = 0x10;
// Pool F's records counted by the walk: active, or with bit 3 or 4.
constexpr uint8_t kCounted = kObjActive | kObjRetiring | kObjNextPass;

// The remainder keeps the index inside the table for whatever the sub-type byte holds; for a lift
// that passed the init's check it changes nothing.
const Row& RowOf(uint32_t l) { return cedar_t21_table[rd8(l + kObjVariant) % kRows]; }
void Release(uint32_t l) {
  wr8(l + kRiding, 0);
  const uint32_t p = cedar_player();
  wr8(p + kObjState, rd8(p + kObjState) & ~uint32_t(kOnSurface));
}
void Passes(uint32_t l, bool items_first) {
  if (items_first) cs::On(l, cedar_t21_carry_items);
  cs::On(l, cedar_t21_carry_player);
  cs::On(l, cedar_t21_second_rider);
  if (!items_first) cs::On(l, cedar_t21_carry_items);
  cs::Draw(l);
}

}  // namespace

void cedar_t21_init() {
  const uint32_t l = cedar_cpu.a1;
  const uint8_t sub = rd8(l + kObjVariant);
  if (sub >= kRows) {
    static bool said = false;
    if (!said) DebugPrint("cedar lift: sub-type %u is past its table's 7 rows; it is not made\n", unsigned(sub));
    said = true;
    cs::FreeByLetter(l);
    return;
  }
  const Row& r = cedar_t21_table[sub];
  cs::CommonStart(l, cedar_t21_run);
  wr8(l + kObjFlags, 98);
  wr8(l + kObjType, kLiftType);
  // Counted only after the sub-type check, so a refused lift does not add to the count.
  cedar_enemy::CountUp(kLiftType);
  wr8(l + kObjPool, 'C');
  wr8(l + kObjKind, 'C');
  wr8(l + kObjFrame, sub);
  // One countdown byte serves twice: the delay now, and the moving time once cedar_t21_move has
  // used the delay up.
  wr8(l + kObjCountdown, r.delay);
  wr8(l + kObjCollide, 8);
  wr16(l + kObjSpeedX, 0);
  wr16(l + kObjSpeedY, uint16_t(r.speed_y));
  wr8(l + kObjBox, 31);
  wr32(l + kObjFrames, Addr(cedar_t21_frames));
  wr16(l + kTrigger, r.trigger_x);
  wr8(l + kRiding, 0);
  wr8(l + kRider2, 0);
  cs::SetState(l, 0);
  cs::SetSub(l, 0);
}

void cedar_t21_run() {
  const uint32_t l = cedar_cpu.a1;
  const uint8_t state = cs::State(l);
  if (state < 2) return cedar_t21_wait();
  if (state < 4) return cedar_t21_move();
  if (state < 8) return cedar_t21_remove();
}

void cedar_t21_wait() {
  const uint32_t l = cedar_cpu.a1;
  // The new state takes effect on the next call; this one still finishes with the waiting order of
  // the passes.
  if (uint16_t(cs::PlayerCopyX()) >= rd16(l + kTrigger)) cs::SetState(l, 2);
  Passes(l, false);
}

void cedar_t21_move() {
  const uint32_t l = cedar_cpu.a1;
  const uint8_t sub = cs::Sub(l);
  if (sub == 0) {
    if (cs::CountDown(l + kObjCountdown)) {
      wr8(l + kObjCountdown, RowOf(l).move_time);
      cs::SetSub(l, 2);
    }
  } else if (sub < 4) {
    // The call in which the time runs out does not move the lift, so a move time of 3 gives two
    // moves.
    if (!cs::CountDown(l + kObjCountdown)) {
      cs::On(l, cedar_obj_move);
    } else {
      // Sub-state 4 matches neither branch above, so a lift that stays keeps carrying and drawing
      // at its last place; one whose row ends is removed on the next call.
      cs::SetSub(l, 4);
      if (RowOf(l).ends) cs::SetState(l, 6);
    }
  }
  Passes(l, true);
}

void cedar_t21_remove() {
  const uint32_t l = cedar_cpu.a1;
  // The player must be let go before the lift is freed, or he would keep the surface bit with
  // nothing left to clear it.
  if (rd8(l + kRiding) != 0) Release(l);
  cs::On(l, cedar_obj_free_c);
}

void cedar_t21_carry_player() {
  const uint32_t l = cedar_cpu.a1, p = cedar_player();
  const Box& b = RowOf(l).player;
  if (rd8(l + kRiding) == 0) {
    if (!Inside(l, p, b)) return;
    const uint16_t dx = uint16_t(cs::X(l) - cs::X(p) + b.x_margin);
    int32_t d3 = dx, push = dx;
    // Picks the nearer side: d3 is the signed shift to that edge and push its size. With margin 40
    // and span 80, dx 5 shifts him 5 right, and dx 75 gives d3 -5 and push 5, a shift of 5 left.
    if (dx > b.x_margin) {
      d3 = int32_t(dx) - b.x_span;
      push = b.x_span - int32_t(dx);
    }
    int32_t dy = uint16_t(cs::Y(l) - cs::Y(p) + b.y_margin);
    if (dy > b.y_margin) dy -= b.y_span;
    // Less than 9 in from a side counts as walking into the lift: he is set back to the edge and
    // does not board.
    if (push < 9) {
      wr16(p + kObjX + 2, uint16_t(cs::X(p) + d3));
      return;
    }
    wr16(p + kObjY + 2, uint16_t(cs::Y(p) + dy));
    for (uint32_t f : {kObjSpeedY, kObjAccelX, kObjSpeedX, kObjAccelY}) wr16(p + f, 0);
    wr8(p + kObjState, (rd8(p + kObjState) | kOnSurface) & ~uint32_t(kObjActive));
    wr8(l + kRiding, 1);
    return;
  }
  // A rider is tested only for air state and x; his height needs no test, as the next line sets it
  // from the lift in each call.
  if (cs::AirState() != 0 || uint16_t(cs::X(l) - cs::X(p) + b.x_margin) > b.x_span) return Release(l);
  wr16(p + kObjY + 2, uint16_t(cs::Y(l) + b.y_margin));
}

void cedar_t21_second_rider() {
  const uint32_t l = cedar_cpu.a1;
  if (const uint32_t r = cs::Linked(false); r != 0) {
    if (rd8(l + kRider2) == 0) {
      if (rd8(r + 75) != 0 && Inside(l, r, RowOf(l).player)) {
        wr8(l + kRider2, 2);
        wr8(r + 75, 0);
      }
    } else if (rd8(l + kRider2) == 2) {
      const bool moving = cs::Sub(l) == 2;
      wr16(r + kObjSpeedX, moving ? rd16(l + kObjSpeedX) : 0);
      wr16(r + kObjSpeedY, moving ? rd16(l + kObjSpeedY) : 0);
    }
  }
  wr8(l + kRider2, 0);
}

void cedar_t21_item_box() {
  set_w(cedar_cpu.d0, Inside(cedar_cpu.a1, cedar_cpu.a0, RowOf(cedar_cpu.a1).item) ? 0 : 1);
}

void cedar_t21_carry_items() {
  const uint32_t l = cedar_cpu.a1;
  const uint8_t sub = rd8(l + kObjVariant);
  const Box& b = RowOf(l).item;
  const uint32_t used = rd8(cedar_wram(kCedarPoolFUsed));
  uint32_t seen = 0;
  bool releasing = false;
  for (uint32_t k = 0; k < kCedarPoolFCount && seen < used; ++k) {
    const uint32_t f = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * k);
    const uint8_t state = rd8(f + kObjState);
    // Only counted records add to seen, so the walk can stop as soon as it has met as many as the
    // pool has in use, without reading the remaining slots.
    if (!(state & kCounted)) continue;
    ++seen;
    if (!(state & kObjActive)) {
      // From the first counted but inactive record on, the rest of the walk only lets items go and
      // catches none, so the order of the records in the pool matters.
      releasing = true;
      continue;
    }
    if (rd8(f + kObjType) != 3) continue;
    const uint8_t kind = rd8(f + kObjVariant);
    if (releasing) {
      // The byte at +81 names the holder by its sub-type, so a lift lets go only of items marked
      // with its own.
      if (kind == 1 && rd8(f + 81) == sub) {
        cedar_cpu.a0 = f;
        cedar_spawn_set_72();
      }
      continue;
    }
    // A kind above 2 ends the whole walk, not just this record's turn; kind 2 passes through
    // untouched.
    if (kind > 2) break;
    if (kind == 0 && Inside(l, f, b)) {
      cedar_cpu.a0 = f;
      cedar_spawn_init_state();
    } else if (kind == 1) {
      // Kind 1 is taken once: +80 becomes 2 on the catch and bars a second one, while +81 records
      // the sub-type for the carry and the release.
      if (rd8(f + 80) != 2 && Inside(l, f, b) && rd16(f + kObjMotion) != 0) {
        cedar_cpu.a0 = f;
        cedar_spawn_init_kind_b();
        wr16(f + kObjY + 2, uint16_t(cs::Y(l) + b.y_margin));
        wr8(f + 81, sub);
        wr8(f + 80, 2);
      }
      // Tested after the catch, so an item taken in this call already moves with the lift if it is
      // under way.
      if (rd8(f + 80) == 2 && rd8(f + 81) == sub && cs::Sub(l) == 2)
        cs::MoveObject(f, cs::I16(l + kObjSpeedX), cs::I16(l + kObjSpeedY));
    }
    // The spawn routines may change a1, and callers expect the lift there. The assignment after
    // the loop covers the paths that leave or skip ahead before reaching this one.
    cedar_cpu.a1 = l;
  }
  cedar_cpu.a1 = l;
}
