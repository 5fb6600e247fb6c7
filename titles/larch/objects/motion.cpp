/*
 * Runs the objects' motion programs. A stepper makes its object current, counts down step_timer
 * and at zero fetches the next step, which sets pattern, dx, dy and a new timer or ends, chains or
 * calls a routine. It then moves the object, removes it if it left the playfield, and on even
 * frames runs the hit tests of hits.cpp. Moving a group and removing either sort act on the
 * current object, so they belong inside a step.
 */
#include "titles/larch/objects/motion.h"

#include <utility>

#include "shell/system/debug_print.h"
#include "titles/larch/data/tables.h"
#include "titles/larch/flow/flow.h"
#include "titles/larch/objects/hits.h"
#include "titles/larch/tasks/scheduler.h"


namespace {

LarchWork& W() { return larch_work; }

// Set by the steppers and null before the first step. Outside a step they still name the last
// object stepped, not necessarily the one a caller has in mind.
LarchObject* g_small = nullptr;
LarchObject* g_group = nullptr;

// A group's four records from its lead.
LarchObject* Rec(LarchObject& lead, int32_t k) { return &lead + k; }

bool ChainsOrCalls(uint8_t d) { return d == 0 || d == 255; }

void PlainSmall(LarchObject& o, const MotionStep& s) {
  o.pattern = s.pattern;
  // Bit 0x20 says that the object is in the band; it belongs to the position, so a new step must
  // not clear it.
  o.attr = uint8_t((o.attr & 0x20) | s.attr);
  o.dx = s.dx;
  o.dy = s.dy;
  o.step_timer = s.duration;
}

// Fills the 2 x 2 block from one pattern number: 40 gives 40, 41 over 48, 49. With flag 0x10 the
// columns swap to 41, 40 over 49, 48, and attr 0x10 is set.
void PlainGroup(LarchObject& o, const MotionStep& s) {
  const uint8_t p = s.pattern;
  uint8_t patterns[4] = {p, uint8_t(p + 1), uint8_t(p + 8), uint8_t(p + 9)};
  uint8_t attr = uint8_t((o.attr & 0x20) | s.attr);
  if (o.flags & 0x10) {
    std::swap(patterns[0], patterns[1]);
    std::swap(patterns[2], patterns[3]);
    attr |= 0x10;
  }
  for (int32_t k = 0; k < 4; ++k) {
    Rec(o, k)->pattern = patterns[k];
    Rec(o, k)->attr = attr;
  }
  o.dx = s.dx;
  o.dy = s.dy;
  o.step_timer = s.duration;
}

enum class Fetched { kPlain, kFrameEnds };

// Reads the next step of the object's program: a plain step is applied, an
// end step removes the object, a chain step applies the next program's
// first step as a plain one, a call step runs its routine (whose goto
// starts over with the new program's first step).
Fetched Fetch(LarchObject& o, bool group) {
  for (;;) {
    const MotionProgram* prog = o.program;
    if (prog == nullptr || prog->steps == nullptr) {
      FaultPrint("LARCH: object %d has no motion program; it is removed\n", int(&o - W().objects));
      group ? larch_remove_group() : larch_remove_small();
      return Fetched::kFrameEnds;
    }
    // No length is checked, so a program must reach a 0, 254 or 255 step before its steps run out.
    const MotionStep* step = o.step != nullptr ? o.step + 1 : prog->steps.get();
    o.step = step;
    const uint8_t d = step->duration;
    if (!ChainsOrCalls(d) && d != 254) {
      group ? PlainGroup(o, *step) : PlainSmall(o, *step);
      return Fetched::kPlain;
    }
    if (d == 254) {
      group ? larch_remove_group() : larch_remove_small();
      return Fetched::kFrameEnds;
    }
    if (d == 255) {
      const MotionProgram* next = larch_program_at(prog->link);
      if (next == nullptr || next->steps == nullptr) {
        group ? larch_remove_group() : larch_remove_small();
        return Fetched::kFrameEnds;
      }
      o.program = next;
      o.step = next->steps.get();
      // This first step's duration isn't examined, so a program that is chained to must open with
      // a plain step.
      group ? PlainGroup(o, *next->steps) : PlainSmall(o, *next->steps);
      return Fetched::kPlain;
    }
    const LarchProgramTables& t = larch_program_tables;
    if (prog->link >= t.routine_count || t.routines[prog->link] == nullptr) {
      FaultPrint("LARCH: no routine %u; the object's frame ends\n", unsigned(prog->link));
      return Fetched::kFrameEnds;
    }
    // After kLarchRoutineReturned, step_timer is still 0 unless the routine set it; the next count
    // wraps to 255, and the following fetch comes 256 steps later.
    if (t.routines[prog->link](o) != kLarchRoutineGoto) return Fetched::kFrameEnds;
  }
}

void ShotTests(LarchObject& o, void (*test)(LarchObject& shot)) {
  for (int32_t s = kShotFirst; s < kShotFirst + 2 * kShotPairs; ++s) {
    if (o.flags & 1) break;
    test(W().objects[s]);
  }
}

uint8_t Diff(uint8_t a, uint8_t b) { return uint8_t(a > b ? a - b : b - a); }

// The bounce off another group (kind class 0x2); false when the group left.
bool BounceScan(LarchObject& o) {
  // Hides the group from its own scan, which skips state 0; otherwise it would bounce off itself.
  o.state = 0;
  for (int32_t g = kGroupFirst; g < kBossGroup; g += 4) {
    LarchObject& other = W().objects[g];
    if (other.state == 0 || Diff(other.x, o.x) >= 24 || Diff(other.y, o.y) >= 32) continue;
    o.state = kStateActive;
    if (other.x != 0 && other.x != 232 && other.y != 255) {
      // Moving again with the signs turned undoes this frame's motion: x 100 with dx 3 went to 103
      // and returns to 100. While the mark is nonzero, larch_step_group moves the group by
      // scroll_step alone.
      o.dx = int8_t(-o.dx);
      o.dy = int8_t(-o.dy);
      o.bounce_mark = 68;
      if (larch_move_group() == 0) {
        larch_remove_group();
        return false;
      }
    } else {
      // It has just come in at an edge: it goes, and this group flies on.
      other.flags |= 0x40;
      other.x = 240;
    }
    return true;
  }
  o.state = kStateActive;
  return true;
}

// The background's wall under the lower row, 6 pixels higher, at the right
// column; false when the turn took the group out.
bool WallTest(LarchObject& o) {
  const LarchObject& low = *Rec(o, 2);
  const int32_t y = low.y - (larch_in_band(low) ? 256 : 0);
  const int32_t row = ((W().scroll_pos + y + 6) & 0xFFFF) / 16;
  const uint8_t x = Rec(o, 1)->x;
  // Cells are 16 pixels wide, highest bit leftmost: x 180 takes the second byte, and 52 / 16 = 3
  // gives bit 4.
  const uint8_t byte = kLarchWallMap[row][x >= 128 ? 1 : 0];
  const int32_t bit = 7 - ((x & 0x7F) / 16);
  if (((byte >> bit) & 1) == 0) return true;
  o.dx = int8_t(-o.dx);
  // This frame's two moves add up to dx 0 and dy scroll_step, so the group keeps its place against
  // the background: with scroll_step -1 and dy -3, it fell 3 and now rises 2.
  o.dy = int8_t(uint8_t(W().scroll_step - uint8_t(o.dy)));
  o.wall_mark = 170;
  if (larch_move_group() != 0) return true;
  larch_remove_group();
  return false;
}

}  // namespace

const MotionProgram* larch_program_at(uint32_t index) {
  const LarchProgramTables& t = larch_program_tables;
  if (index < t.program_count) return &t.programs[index];
  FaultPrint("LARCH: no motion program %u; the object is removed\n", unsigned(index));
  return nullptr;
}

LarchObject* larch_current_small() { return g_small; }
LarchObject* larch_current_group() { return g_group; }

int32_t larch_small_goto(LarchObject& obj, const MotionProgram* program) {
  obj.program = program;
  obj.step = nullptr;
  return kLarchRoutineGoto;
}

int32_t larch_group_goto(LarchObject& obj, const MotionProgram* program) { return larch_small_goto(obj, program); }

void larch_step_small(LarchObject& o) {
  LarchWork& w = W();
  g_small = &o;
  o.step_timer = uint8_t(o.step_timer - 1);
  if (o.step_timer == 0 && Fetch(o, false) == Fetched::kFrameEnds) return;
  if (o.flags & 0x20) {
    o.dx = 0;
    o.dy = int8_t(w.scroll_step);
  }
  o.x = uint8_t(o.x + o.dx);
  // x has 8 bits, so leaving on the left wraps high: 2 with dx -5 becomes 253 and is removed, like
  // 242 on the right.
  if (o.x >= 241) {
    larch_remove_small();
    return;
  }
  const int32_t y = o.y + o.dy;
  // Crossing either end flips the band bit. From 3 with dy -5, y becomes 254 in the band and the
  // object lives on; from 250 with dy 10, it becomes 4 in the band and is removed.
  if (y > 255 || y < 0) o.attr ^= 0x20;
  o.y = uint8_t(y);
  if (larch_in_band(o) && o.y < 240) {
    larch_remove_small();
    return;
  }
  if (o.flags & 0x10) o.attr |= 0x10;
  if (w.frame_phase & 1) return;
  ShotTests(o, larch_shot_hits_small);
  // Last in the step, since collecting an item can run ShieldCall, which steps other small
  // objects.
  if ((o.flags & 2) == 0 && w.invulnerable == 0) larch_touch_small();
}

void larch_step_group(LarchObject& o) {
  LarchWork& w = W();
  g_group = &o;
  if (o.flags & 0x40) {
    larch_group_start_death();
    return;
  }
  o.step_timer = uint8_t(o.step_timer - 1);
  if (o.step_timer == 0 && Fetch(o, true) == Fetched::kFrameEnds) return;
  const bool rides = (o.flags & 0x20) != 0;
  if (rides || o.bounce_mark != 0 || o.wall_mark != 0) {
    o.dx = 0;
    o.dy = int8_t(w.scroll_step);
  }
  if (larch_move_group() == 0) {
    larch_remove_group();
    return;
  }
  if (!rides) {
    if (larch_kind_class(o.kind) == 0x2 && !BounceScan(o)) return;
    if ((o.flags & 4) == 0 && !WallTest(o)) return;
  }
  if (w.frame_phase & 1) return;
  ShotTests(o, larch_shot_hits_group);
  if ((o.flags & 2) == 0 && w.invulnerable == 0) larch_touch_group();
}

int32_t larch_move_group() {
  LarchObject& o = *g_group;
  const bool boss = larch_kind_class(o.kind) == 0x6;
  auto leaves = [](uint8_t x) { return x >= 233 && x <= 251; };
  uint8_t x = uint8_t(o.x + o.dx);
  if (boss && leaves(x)) x = o.x;
  for (int32_t k = 0; k < 4; ++k) Rec(o, k)->x = uint8_t(x + 16 * (k & 1));
  if (leaves(x)) return 0;
  int32_t y = o.y + o.dy;
  if (y > 255 || y < 0) {
    if (boss) {
      y = y < 0 ? 0 : 255;
    } else {
      Rec(o, 0)->attr ^= 0x20;
      Rec(o, 1)->attr ^= 0x20;
    }
  }
  const uint8_t top = uint8_t(y), low = uint8_t(top - 16);
  for (int32_t k = 0; k < 4; ++k) {
    LarchObject& r = *Rec(o, k);
    if (k < 2) {
      r.y = top;
      continue;
    }
    r.attr = o.attr;
    r.y = low;
    // The lower row has crossed the bottom edge by itself.
    if (low >= 240) r.attr ^= 0x20;
  }
  const LarchObject& r2 = *Rec(o, 2);
  // A lower row at 224 in the band puts the upper one at 240, 16 pixels under the edge; below that
  // the block is gone.
  return !larch_in_band(r2) || r2.y >= 224 ? 1 : 0;
}

void larch_remove_small() {
  LarchWork& w = W();
  LarchObject& o = *g_small;
  w.live_counts[o.kind] = uint8_t(w.live_counts[o.kind] - 1);
  if (o.kind == 116 && w.live_counts[o.kind] == 0) larch_sound_play(8);
  o.x = 0;
  o.state = 0;
}

void larch_remove_group() {
  LarchWork& w = W();
  LarchObject& o = *g_group;
  w.live_counts[o.kind] = uint8_t(w.live_counts[o.kind] - 1);
  if (larch_kind_class(o.kind) == 0x6) {
    // Saved before the loop below blanks the lead's record.
    larch_copy_object(o, w.saved_boss);
    co_task_start(1, larch_stage_clear_task);
  }
  for (int32_t k = 0; k < 4; ++k) {
    LarchObject& r = *Rec(o, k);
    r.x = 240;
    r.state = 0;
    r.pattern = 0;
    r.attr = 0;
  }
}
