/*
 * Runs each pool's objects for a frame. A pass walks its pool's array and gives an object either
 * to the shared step or to the object's own routine. The step is a loop over points: each point
 * does its work and names the next, and a called routine may redirect it through the resume word.
 * Flags in the object's state, control and collide bytes choose the path, and d7 holds the objects
 * the pass has left to visit. The end of the code returns objects to their pools and fills the
 * scene's effect blocks.
 */
#include "titles/cedar/objects/object_step.h"

#include "platform/kern.h"
#include "shell/system/debug_print.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/objects/script.h"

namespace {

// The points of the step an object routine's resume code names, and the
// step's own.
enum class Point { kEnd, kOnScreen, kOffScreen, kPark, kTimers, kSecond, kScript, kScriptContinue, kInterpret, kMotion, kVisible, kDraw, kDrawStep };

uint8_t Get8(uint32_t o, uint32_t field) { return uint8_t(rd8(o + field)); }
void Set(uint32_t o, uint32_t field, uint32_t bits) { wr8(o + field, rd8(o + field) | bits); }
void Clear(uint32_t o, uint32_t field, uint32_t bits) { wr8(o + field, rd8(o + field) & ~bits); }

// Calls `r` for the object `o` with the resume word cleared, and the point
// its resume code names.
Point Call(uint32_t o, CedarRoutine r) {
  // The resume word is cleared first, so a routine that leaves it alone ends the object's frame.
  // Codes outside the switch, pool F's included, stop the program. a1 is put back because the
  // routine may have moved on to another object.
  CedarCpuState& c = cedar_cpu;
  if (r == nullptr) return Point::kEnd;
  c.a1 = o;
  c.resume = 0;
  r();
  c.a1 = o;
  switch (c.resume) {
    case 0: return Point::kEnd;
    case cedar_resume_park: return Point::kPark;
    case cedar_resume_timers: return Point::kTimers;
    case cedar_resume_script: return Point::kScript;
    case cedar_resume_script_continue: return Point::kScriptContinue;
    case cedar_resume_visible: return Point::kVisible;
    case cedar_resume_draw: return Point::kDraw;
    default:
      pf::kern::Fatal("CEDAR: the routine 0x%08x of the object at 0x%08x left the unknown resume code 0x%x",
                      unsigned(cedar_routine_addr(r)), unsigned(o), unsigned(c.resume));
  }
}

Point CallField(uint32_t o, uint32_t field) {
  // cedar_obj_routine is given only the field, so the object has to be in a1 before it is asked.
  cedar_cpu.a1 = o;
  return Call(o, cedar_obj_routine(field));
}

const CedarScriptRules kStepRules = {false, true};

// Step 9: the script from a0, across the calls its entries make.
Point Interpret(uint32_t o, CedarScriptWalk& walk) {
  // The walk belongs to the caller and lives for the whole step, so reading can go on after a
  // called routine answers with the script-continue code.
  CedarCpuState& c = cedar_cpu;
  uint32_t call = 0;
  c.a1 = o;
  switch (cedar_script_read(kStepRules, walk, &call)) {
    case CedarScriptStop::kFrame:
      return Point::kMotion;
    case CedarScriptStop::kEnd:
      // The whole state byte becomes the retiring mark, and the next step gives the object back.
      // Without this control bit the object is still drawn this frame and is made active again by
      // the next step that finds it on screen.
      if (Get8(o, kObjControl) & kCtlRetireAtEnd) {
        wr8(o + kObjState, kObjRetiring);
        return Point::kEnd;
      }
      Clear(o, kObjState, kObjActive);
      Set(o, kObjState, kObjNextPass);
      return Point::kVisible;
    case CedarScriptStop::kCall:
      // The called routine's resume code decides what follows; leaving it 0 ends the frame without
      // motion or draw.
      return Call(o, cedar_script_call(call));
    default:
      return Point::kEnd;
  }
}

// The pool of an object's letter, or null with a diagnostic when it has
// none.
const CedarObjPool* PoolOf(uint32_t o) {
  const uint8_t letter = Get8(o, kObjPool);
  if (letter < 'A' || letter > 'E') {
    DebugPrint("cedar object at 0x%08x: pool letter %u is not 'A'-'E'; it is not returned\n", unsigned(o), unsigned(letter));
    return nullptr;
  }
  // The letters index the pool table in order: 'A' is 0, 'C' is 2, 'E' is 4.
  return &kCedarPools[letter - 'A'];
}

// Whether the object's entry routine is there to call.
CedarRoutine EntryRoutine(uint32_t o) {
  // The field serves twice: while set-up is pending it holds the entry routine's address, later
  // the script pointer that the script point loads into a0.
  const uint32_t entry = rd32(o + kObjScript);
  if (entry == 0) DebugPrint("cedar object at 0x%08x: no entry routine at +44\n", unsigned(o));
  return entry != 0 ? cedar_routine_at(entry) : nullptr;
}

}  // namespace

bool cedar_obj_retire() {
  const uint32_t o = cedar_cpu.a1;
  const CedarObjPool* p = PoolOf(o);
  if (p == nullptr) return false;
  // Read before the return, which clears the record. The family count drops only once the pool has
  // accepted the object, so a refused return changes no count.
  const uint8_t type = Get8(o, kObjType);
  if (!cedar_pool_return(*p, o)) return false;
  if (type < kCedarTypeCountBytes) wr8(cedar_type_count(type), rd8(cedar_type_count(type)) - 1u);
  return true;
}

// The hit and retiring flags are looked at once, ahead of the loop. After that the usual route is
// on screen, timers, second, script, motion, visible, draw, and each call can leave it early or
// jump along it.
void cedar_obj_step() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  // While this word is not 0, both screen tests are skipped and objects count as visible wherever
  // they are.
  const bool titles = rd16(cedar_wram(kWrSetupAnywhere)) != 0;
  CedarScriptWalk walk;
  Point p = Point::kOnScreen;
  // A hit comes before retiring, so an object with both runs its hit routine now and is returned
  // by a later step. The flag is cleared before the call, which lets the routine raise it again.
  if (Get8(o, kObjFlags) & 8) {
    Clear(o, kObjFlags, 8);
    p = CallField(o, kObjHitRoutine);
  } else if (Get8(o, kObjState) & kObjRetiring) {
    cedar_obj_retire();
    return;
  }
  for (;;) {
    c.a1 = o;
    switch (p) {
      case Point::kEnd:
        return;
      case Point::kOnScreen: {
        bool inside = true;
        if (!titles) {
          cedar_obj_on_screen2();
          inside = (c.d0 & 0xffff) != 0;
        }
        const uint8_t run = Get8(o, kObjState);
        if (!inside) {
          p = Point::kOffScreen;
        } else if (run & kObjActive) {
          p = Point::kTimers;
        } else if (run & kObjNextPass) {
          wr8(o + kObjState, (run | kObjActive) & ~uint32_t(kObjNextPass));
          p = Point::kTimers;
        } else {
          // An object still waiting for set-up goes straight to the visibility test, past timers,
          // script and motion, since its entry routine has not run.
          p = (run & kObjSetupPending) ? Point::kVisible : Point::kTimers;
        }
        break;
      }
      case Point::kOffScreen:
        // An object not yet set up simply waits off screen, unchanged.
        if (Get8(o, kObjState) & kObjSetupPending) return;
        if (!(Get8(o, kObjCollide) & 0x40)) {
          p = Point::kPark;
        } else {
          // The request is used up before the call, so the off-screen routine runs once for each
          // time the bit is set.
          Clear(o, kObjCollide, 0x40);
          p = CallField(o, kObjOffRoutine);
        }
        break;
      case Point::kPark:
        if (Get8(o, kObjControl) & kCtlRetireParked) {
          wr8(o + kObjState, kObjRetiring);
          return;
        }
        // Bit 7 keeps the object running off screen. Without it the object is parked: no longer
        // active, but marked so that the on-screen point wakes it. Its state stays nonzero, so the
        // pass still visits it.
        if (Get8(o, kObjCollide) & 0x80) {
          p = Point::kTimers;
          break;
        }
        Clear(o, kObjState, kObjActive | kObjDrawn);
        Set(o, kObjState, kObjNextPass);
        return;
      case Point::kTimers: {
        const uint8_t control = Get8(o, kObjControl);
        p = Point::kSecond;
        if (control & (kCtlMain | kCtlRestart)) {
          // The routine runs on the step that finds the countdown already 0: a value of 3 is
          // counted down on three steps and the call comes on the fourth. A restart uses the same
          // countdown and goes first, so a main call also pending waits for the next step.
          if (const uint8_t delay = Get8(o, kObjCountdown); delay != 0) {
            wr8(o + kObjCountdown, delay - 1u);
          } else if (control & kCtlRestart) {
            Clear(o, kObjState, kObjHeld);
            Set(o, kObjState, kObjActive);
            Clear(o, kObjControl, kCtlRestart);
          } else {
            // Cleared before the call, so the routine has to set the bit again to be called again.
            Clear(o, kObjControl, kCtlMain);
            p = CallField(o, kObjRoutineOffset);
          }
        }
        break;
      }
      // No resume code names this point. After a main routine call it is reached only if the step
      // passes the timers point again.
      case Point::kSecond:
        p = Point::kScript;
        if (Get8(o, kObjControl) & kCtlSecond) {
          if (const uint8_t delay = Get8(o, kObjDelay2); delay != 0) {
            wr8(o + kObjDelay2, delay - 1u);
          } else {
            Clear(o, kObjControl, kCtlSecond);
            p = CallField(o, kObjSecondRoutine);
          }
        }
        break;
      case Point::kScript:
        // A held object skips both script and motion, but can still be drawn.
        if (Get8(o, kObjState) & kObjHeld) {
          p = Point::kVisible;
        } else if (!(Get8(o, kObjControl) & kCtlScript)) {
          // Without the script bit, or while the frame timer runs, the object still moves; only
          // the reading of the script is put off.
          p = Point::kMotion;
        } else if (const uint8_t timer = Get8(o, kObjTimer); timer != 0) {
          wr8(o + kObjTimer, timer - 1u);
          p = Point::kMotion;
        } else {
          c.a0 = rd32(o + kObjScript);
          p = Point::kInterpret;
        }
        break;
      case Point::kScriptContinue:
        // The bit is tested again because the routine the script called may have switched the
        // script off. a0 stays as that routine left it.
        p = (Get8(o, kObjControl) & kCtlScript) ? Point::kInterpret : Point::kMotion;
        break;
      case Point::kInterpret:
        p = Interpret(o, walk);
        break;
      case Point::kMotion:
        cedar_obj_accel_move();
        c.a1 = o;
        if (Get8(o, kObjCollide) & 1) cedar_obj_jump_by_word();
        p = Point::kVisible;
        break;
      case Point::kVisible:
        // Cleared ahead of the test, so an object that turns out not to be visible does not keep
        // the mark of an earlier draw.
        Clear(o, kObjState, kObjDrawn);
        if (!titles) {
          cedar_obj_on_screen();
          if (Get8(o, kObjVisible) == 0) return;
        }
        if (!(Get8(o, kObjState) & kObjSetupPending)) {
          p = Point::kDrawStep;
        } else {
          // The entry routine runs the first time the object is visible. The flag goes down before
          // the call, as the draw point refuses an object whose set-up is still pending; the
          // routine answers with the draw code to be shown in this same frame.
          Clear(o, kObjState, kObjSetupPending);
          p = Call(o, EntryRoutine(o));
        }
        break;
      case Point::kDraw:
        // An object that asked for set-up again, or became a direct object in its entry routine,
        // is not drawn by the step.
        if ((Get8(o, kObjState) & kObjSetupPending) || Get8(o, kObjOwnRoutine) != 0) return;
        Set(o, kObjState, kObjActive);
        p = Point::kDrawStep;
        break;
      case Point::kDrawStep:
        Set(o, kObjState, kObjDrawn);
        // Collisions are tested after the move and before the draw, at the position that is drawn.
        cedar_obj_collide();
        c.a1 = o;
        cedar_obj_draw();
        return;
    }
  }
}

// ---- The passes ------------------------------------------------------------------------

namespace {

void DirectD(uint32_t o) {
  const uint8_t type = Get8(o, kObjType);
  if (type >= kCedarDirectRoutinesD) {
    DebugPrint("cedar_obj_run_d: the object at 0x%08x has type %u, outside the direct table; it is not run\n",
               unsigned(o), unsigned(type));
    return;
  }
  cedar_obj_direct_table_d[type]();
}

// One pass over pool `pool`; the counter is d7's low word.
void Pass(int pool) {
  CedarCpuState& c = cedar_cpu;
  const CedarObjPool& p = kCedarPools[pool];
  // The count limits the walk: with 3 objects out in slots 0, 2 and 5 the pass ends after slot 5.
  // It stays in the register, not a local, so a routine that takes an object ahead of the walk can
  // raise it.
  set_w(c.d7, rd8(cedar_wram(p.used_count)));
  if ((c.d7 & 0xffff) == 0) return;
  const uint32_t first = cedar_wram(p.objects), end = first + kCedarObjectBytes * uint32_t(p.count);
  for (uint32_t o = first; o < end; o += kCedarObjectBytes) {
    c.a1 = o;
    const uint8_t run = Get8(o, kObjState);
    // State 0 is a free slot and uses up none of the count.
    if (run == 0) continue;
    if (Get8(o, kObjOwnRoutine) == 0) {
      cedar_obj_step();
    } else if (pool == kPoolD) {
      DirectD(o);
    } else if (run & kObjActive) {
      // The word is cleared for the routine but not read afterwards; a direct object has no step
      // to go on with.
      c.resume = 0;
      if (const CedarRoutine r = cedar_obj_routine(kObjRoutineOffset)) r();
    } else if (run & kObjNextPass) {
      // A direct object marked for the next pass only becomes active here, and its routine first
      // runs a pass later. The visit still counts.
      wr8(o + kObjState, kObjActive);
    } else {
      // Passed over without using up the count, so the end of the array may be what stops the
      // walk.
      continue;
    }
    set_w(c.d7, c.d7 - 1);
    if ((c.d7 & 0xffff) == 0) return;
  }
}

}  // namespace

void cedar_obj_run_a() { Pass(kPoolA); }
void cedar_obj_run_b() { Pass(kPoolB); }
void cedar_obj_run_c() { Pass(kPoolC); }
void cedar_obj_run_d() { Pass(kPoolD); }
void cedar_obj_run_e() { Pass(kPoolE); }

void cedar_obj_run_abcd() {
  cedar_obj_run_a();
  cedar_obj_run_b();
  cedar_obj_run_c();
  cedar_obj_run_d();
}

// ---- The scene block list --------------------------------------------------------------

void cedar_scene_blocks_spawn() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t table = Addr(cedar_scene_block_list);
  const uint32_t list = table + rd16(table);
  // The list's first word is its entry count less one: 11 means 12 entries, and 0xffff,
  // sign-extended to -1, means none.
  const uint32_t n = uint32_t(int16_t(rd16(list))) + 1;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t e = list + 2 + 8 * i;
    cedar_block_alloc();
    // A nonzero d0.w means no block was left, the reverse of cedar_obj_alloc_b. Blocks already
    // filled stay.
    if ((c.d0 & 0xffff) != 0) return;
    const uint32_t b = c.a4;
    // Byte 2 of the 8-byte entry is not read; its words at 4 and 6 go to the block's +8 and +12.
    wr8(b + 0, 1);
    wr8(b + 30, rd8(e));
    wr8(b + 31, rd8(e + 1));
    wr8(b + 29, rd8(e + 3));
    wr16(b + 8, rd16(e + 4));
    wr16(b + 12, rd16(e + 6));
  }
}
