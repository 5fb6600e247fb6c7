// The run loops of pool F, pool G and the 96-byte list, and the third
// script stepper with its loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/anim3.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/objects/run_loops.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

// Takes objects from the real pools, gives them small routines that only log their calls, runs a
// whole pass or a single script step, then checks the log, the object bytes and the counters. The
// routines choose how a pass goes on through these globals: g_resume becomes the CPU's resume code
// and g_a0 its a0. Both are zeroed by SetUp, and since cases share the globals and the pools,
// tests that loop over cases call SetUp again for each.
std::vector<std::string> g_log;
uint32_t g_resume = 0, g_a0 = 0;
bool g_spawn = false;
void Leave(const char* what) {
  // The number logged is the object's slot: its distance from the start of pool F over the 96-byte
  // object size, so an object at base + 96 logs "base1".
  g_log.push_back(what + std::to_string((cedar_cpu.a1 - cedar_wram(kCedarPoolF)) / 96));
  // A resume of 0 is the plain return; an animation or script code tells the loop where to go on
  // with this object.
  cedar_cpu.resume = g_resume;
  if (g_a0 != 0) cedar_cpu.a0 = g_a0;
}
// The plain form's base routine may take another pool-F object.
void Base() {
  Leave("base");
  if (!g_spawn) return;
  // Cleared before the new object exists, because that object gets Base as its routine too and
  // would otherwise take another one on its own first call.
  g_spawn = false;
  // The allocator answers in cedar_cpu.a0; a1 is kept across it and put back so that
  // cedar_spawn_mark_new sees the running object there.
  const uint32_t a1 = cedar_cpu.a1;
  cedar_obj_alloc_f();
  const uint32_t n = cedar_cpu.a0;
  cedar_cpu.a1 = a1;
  wr8(n + obj_plain, 1);
  wr32(n + obj_code, cedar_routine_addr(Base));
  cedar_spawn_mark_new();
}
void Once() { Leave("once"); }
void State() { Leave("state"); }
void Timed() { Leave("timed"); }
// The pool-G and 96-byte state routine: it asks to retire when +11 is 1.
void Own() {
  g_log.push_back("own");
  if (rd8(cedar_cpu.a1 + obj_variant) == 1) wr8(cedar_cpu.a1 + obj_state, rd8(cedar_cpu.a1 + obj_state) | 8u);
}
const CedarRoutine kFamily[] = {Base, Once, State, Timed, Own};
CEDAR_FAMILY(kFamily);
// Indices into kFamily, as stored in an object's offset words: 1 reaches Once, 2 State, 3 Timed
// and 4 Own. Reordering the table means changing these as well.
constexpr uint16_t kOnce = 1, kState = 2, kTimed = 3, kOwn = 4;

#define LE32(v) uint8_t((v) & 255), uint8_t(((v) >> 8) & 255), uint8_t(((v) >> 16) & 255), uint8_t(((v) >> 24) & 255)
// One eight-byte frame entry. A first byte d holds the frame for d + 1 steps, then come the
// pattern and the signed displacements; 3, 136 and 5 are the kinds of box, hit box and second box
// that the tests look for.
#define FRAME(d, p, dy, dx) d, p, uint8_t(dy), uint8_t(dx), 3, 136, 5, 77

class CedarRunLoops : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    g_log.clear();
    g_resume = g_a0 = 0;
    g_spawn = false;
    wr32(cedar_wram(kWrPlayerRecord), cedar_wram(0x8000));
  }
  // A pool-F object taken, at (100, 100), kind 'A', on screen.
  static uint32_t TakeF(bool plain = false) {
    cedar_obj_alloc_f();
    const uint32_t o = cedar_cpu.a0;
    wr8(o + obj_state, 1);
    wr8(o + obj_plain, plain ? 1 : 0);
    wr8(o + obj_kind, 'A');
    // Whole pixels are the word at +2 of the position. Speeds count 256 to the pixel, so a speed
    // of 0x200 moves this word from 100 to 102 in one pass.
    wr16(o + obj_x + 2, 100);
    wr16(o + obj_y + 2, 100);
    wr32(o + obj_code, cedar_routine_addr(Base));
    return o;
  }
  // The count grows by one per object drawn and is not reset between passes: two objects drawn in
  // one pass, or one object in two passes, both give 2.
  static uint8_t Listed() { return uint8_t(rd8(cedar_wram(cedar_draw_lists_f[0].count))); }
};

TEST_F(CedarRunLoops, APlainReturnEndsTheWholePoolFPass) {
  const uint32_t a = TakeF(), b = TakeF();
  wr8(a + obj_motion, 8);
  wr16(a + obj_once_offset, kOnce);
  // A marker no pass would leave: it stays 0xee only if the loop never came to b, and turns to 1
  // once b is drawn.
  wr8(b + obj_visible, 0xee);
  cedar_obj_run_f();
  EXPECT_EQ(g_log, (std::vector<std::string>{"once0"}));
  EXPECT_EQ(Listed(), 0u);
  EXPECT_EQ(rd8(b + obj_visible), 0xeeu);
  // With the animation code the first goes on and both are drawn.
  g_resume = cedar_resume_f_anim2;
  wr8(a + obj_motion, 8);
  cedar_obj_run_f();
  EXPECT_EQ(Listed(), 2u);
  EXPECT_EQ(rd8(b + obj_visible), 1u);
}

TEST_F(CedarRunLoops, TheResumeCodesGoOnWithTheAnimationStepOrTheScript) {
  alignas(2) static const uint8_t kAnim[] = {FRAME(3, 11, 0, 0), 240};
  // Ten bytes are read here, two for the 252 entry that sets the kind and eight for the frame,
  // hence the + 10 below. a0 points here under all three codes, but only the script code follows
  // it; the other two step the object's own script by 8.
  alignas(2) static const uint8_t kThere[] = {252, 'B', FRAME(3, 22, 0, 0), 240};
  for (uint32_t code : {cedar_resume_f_anim, cedar_resume_f_anim2, cedar_resume_f_script}) {
    SCOPED_TRACE(code);
    SetUp();
    const uint32_t o = TakeF();
    wr8(o + obj_control, kCtlScript);
    wr32(o + obj_script, Addr(kAnim));
    wr8(o + obj_motion, 8);
    wr16(o + obj_once_offset, kOnce);
    g_resume = code;
    g_a0 = Addr(kThere);
    cedar_obj_run_f();
    const bool script = code == cedar_resume_f_script;
    EXPECT_EQ(rd8(o + obj_pattern), script ? 22u : 11u);
    EXPECT_EQ(rd8(o + obj_kind), script ? 'B' : 'A');
    EXPECT_EQ(rd32(o + obj_script), script ? Addr(kThere) + 10 : Addr(kAnim) + 8);
    // The size class stays; the hit box came with the frame.
    EXPECT_EQ(rd8(o + obj_size_class), 0u);
    EXPECT_EQ(rd16(o + 70), uint8_t(cedar_hit_boxes[136][3]));
  }
}

TEST_F(CedarRunLoops, APlainPoolFObjectIsOnlyCalled) {
  const uint32_t o = TakeF(true);
  wr16(o + obj_speed_x, 0x400);
  // Each of these settings would make an ordinary object move, retire or call another routine; the
  // plain flag must win over all of them.
  wr8(o + obj_state, 1 | 8);
  wr8(o + obj_control, 1);
  wr16(o + obj_x + 2, 5000);  // far off screen
  wr16(o + obj_state_offset, kState);
  cedar_obj_run_f();
  EXPECT_EQ(g_log, (std::vector<std::string>{"base0"}));
  EXPECT_EQ(rd16(o + obj_x + 2), 5000u);
  EXPECT_EQ(rd8(o + obj_state), 9u);
  EXPECT_EQ(rd8(o + obj_visible), 0u);
  EXPECT_EQ(rd8(cedar_wram(kCedarPools[kPoolF].used_count)), 1u);
}

TEST_F(CedarRunLoops, TheEndCommandHoldsTheLastFrameOrRetires) {
  // The frame lasts one pass, so the first call of the loop shows and moves it and the second
  // reaches entry 240.
  alignas(2) static const uint8_t kScript[] = {FRAME(0, 5, 0, 0), 240};
  for (bool retire : {false, true}) {
    SCOPED_TRACE(retire);
    SetUp();
    const uint32_t o = TakeF();
    wr8(o + obj_family, 3);
    // The live count of a family is the byte at 0x992 + family - 1: family 3 is counted at 0x994,
    // and family 7 at 0x998, which the slot 2 test reads.
    wr8(cedar_wram(0x992 + 2), 1);
    wr8(o + obj_control, kCtlScript | (retire ? kCtlRetireAtEnd : 0));
    wr32(o + obj_script, Addr(kScript));
    wr16(o + obj_speed_x, 0x200);
    cedar_obj_run_f();  // the frame, and its motion
    EXPECT_EQ(rd16(o + obj_x + 2), 102u);
    cedar_obj_run_f();  // the end
    if (retire) {
      EXPECT_EQ(rd8(o + obj_state), 0u);
      EXPECT_EQ(rd8(cedar_wram(0x992 + 2)), 0u);
      continue;
    }
    // Not moved, still drawn, waiting, on its last frame.
    EXPECT_EQ(rd16(o + obj_x + 2), 102u);
    EXPECT_EQ(rd8(o + obj_state), 16u);
    EXPECT_EQ(rd8(o + obj_pattern), 5u);
    EXPECT_EQ(Listed(), 2u);
  }
}

TEST_F(CedarRunLoops, Command241AndTheSlotTwoRelease) {
  alignas(2) static const uint8_t kScript[] = {241, 0, 249, 0, 0x01, 0x40, FRAME(9, 1, 0, 0), 240};
  const struct {
    uint8_t family7, mode;
    int32_t users;
    bool released;
  } cases[] = {{0, 0, 1, true}, {1, 0, 1, false}, {0, 6, 1, false}, {0, 0, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.family7) << int(c.mode) << c.users);
    SetUp();
    const uint32_t o = TakeF();
    wr8(o + obj_hit_flags, 0x03);
    wr8(o + obj_control, kCtlScript);
    wr32(o + obj_script, Addr(kScript));
    wr8(cedar_wram(0x998), c.family7);
    wr8(cedar_player() + kPlMode, c.mode);
    gfx_slot2_users = c.users;
    cedar_gfx_bank2_request = 6;
    wr8(cedar_wram(0x962), 1);
    cedar_obj_run_f();
    EXPECT_EQ(gfx_slot2_users, c.users - 1);
    EXPECT_EQ(cedar_gfx_bank2_request, c.released ? 0 : 6);
    EXPECT_EQ(rd8(cedar_wram(0x962)), c.released ? 0u : 1u);
    // 249 is a flag entry for pool F: bit 0 off, bit 6 on.
    EXPECT_EQ(rd8(o + obj_hit_flags), 0x42u);
  }
  // A retiring family-7 object makes the same test.
  SetUp();
  const uint32_t o = TakeF();
  wr8(o + obj_family, 7);
  // The count must fall from 1 to 0 before the release test reads it; with a 1 still there, the
  // request would stay at 6 as in the second case above.
  wr8(cedar_wram(0x998), 1);
  wr8(o + obj_state, 1 | 8);
  cedar_gfx_bank2_request = 6;
  cedar_obj_run_f();
  EXPECT_EQ(rd8(cedar_wram(0x998)), 0u);
  EXPECT_EQ(cedar_gfx_bank2_request, 0);
}

TEST_F(CedarRunLoops, TheDelayedCallTheReleaseAndTheTimedCall) {
  const uint32_t o = TakeF();
  wr16(o + obj_state_offset, kState);
  wr16(o + obj_call_offset, kTimed);
  wr8(o + obj_control, kCtlMain | kCtlSecond);
  // Both calls fire once: four passes log one of each, the state call with its delay of 1 ahead of
  // the timed call with its wait of 2.
  wr8(o + obj_delay, 1);
  wr8(o + obj_call_wait, 2);
  g_resume = cedar_resume_f_anim;
  for (int k = 0; k < 4; ++k) cedar_obj_run_f();
  EXPECT_EQ(g_log, (std::vector<std::string>{"state0", "timed0"}));
  // The delayed release wakes a frozen object, which is run no further
  // while frozen.
  wr8(o + obj_state, 2);
  wr8(o + obj_control, kCtlRestart);
  wr8(o + obj_delay, 1);
  wr16(o + obj_speed_x, 0x100);
  // The first pass only uses up the delay, so x stays at 100. The second wakes the object and
  // moves it in the same pass, 0x100 being one pixel, to 101.
  cedar_obj_run_f();
  EXPECT_EQ(rd16(o + obj_x + 2), 100u);
  cedar_obj_run_f();
  EXPECT_EQ(rd8(o + obj_state), 1u);
  EXPECT_EQ(rd8(o + obj_control), 0u);
  EXPECT_EQ(rd16(o + obj_x + 2), 101u);
}

TEST_F(CedarRunLoops, AnObjectTakenAtAHigherAddressRunsFromTheNextPass) {
  TakeF(true);
  g_spawn = true;
  cedar_obj_run_f();
  EXPECT_EQ(g_log, (std::vector<std::string>{"base0"}));
  EXPECT_EQ(rd8(cedar_pool_object(kPoolF, 1) + obj_state), 1u);
  // The resume code is 0 here and slot 1 still runs after slot 0: a plain return ends the pass for
  // ordinary objects, not after a plain-form one.
  cedar_obj_run_f();
  EXPECT_EQ(g_log, (std::vector<std::string>{"base0", "base0", "base1"}));
}

TEST_F(CedarRunLoops, PoolGRetiresBeforeItsRoutineTheListOf96AfterIt) {
  for (bool g : {true, false}) {
    SCOPED_TRACE(g);
    SetUp();
    const int pool = g ? kPoolG : kPool96;
    for (int k = 0; k < 2; ++k) {
      // Written by address rather than through a0, so this relies on a fresh pool handing out its
      // slots in address order.
      const uint32_t o = cedar_pool_object(pool, 0) + 96u * uint32_t(k);
      if (g) {
        cedar_obj_alloc_g();
      } else {
        cedar_obj_alloc_96();
      }
      // In pool G the first object already carries the retire bit and goes without a call, leaving
      // one log entry. In the other list its own routine sets the bit, so both objects log before
      // it goes.
      wr8(o + obj_state, uint8_t(k == 0 && g ? 1 | 8 : 1));
      wr8(o + obj_variant, uint8_t(k == 0 ? 1 : 0));
      wr8(o + obj_kind, 'A');
      wr16(o + obj_x + 2, 50);
      wr32(o + obj_code, cedar_routine_addr(Base));
      wr16(o + obj_state_offset, kOwn);
    }
    if (g) cedar_obj_run_g(); else cedar_obj_run_96();
    EXPECT_EQ(g_log.size(), g ? 1u : 2u);
    EXPECT_EQ(rd8(cedar_pool_object(pool, 0) + obj_state), 0u);
    EXPECT_EQ(rd8(cedar_pool_object(pool, 1) + obj_state), 1u);
    EXPECT_EQ(rd8(cedar_wram(kCedarPools[pool].used_count)), 1u);
  }
  // An unseen 96-byte object with +18 bit 0 goes too.
  const uint32_t o = cedar_pool_object(kPool96, 1);
  wr8(o + obj_control, 1);
  wr16(o + obj_x + 2, 3000);
  cedar_obj_run_96();
  EXPECT_EQ(rd8(o + obj_state), 0u);
}

TEST_F(CedarRunLoops, ATooLargeUsedCountEndsAtTheStoresEnd) {
  TakeF(true);
  // One object is in use but the count claims 200, so the count alone would not stop the loop
  // before the end of the pool.
  wr8(cedar_wram(kCedarPools[kPoolF].used_count), 200);
  cedar_obj_run_f();
  EXPECT_EQ(g_log, (std::vector<std::string>{"base0"}));
}

// Calls the stepper directly on slot 0, without allocating it or running a pass, so what changes
// is the stepper's work alone.
class CedarAnim3 : public CedarRunLoops {
 protected:
  uint32_t Object(const uint8_t* script) {
    const uint32_t o = cedar_pool_object(kPoolF, 0);
    cedar_cpu.a1 = o;
    wr32(o + obj_script, Addr(script));
    wr8(o + obj_control, kCtlScript);
    wr16(o + obj_x + 2, 100);
    wr16(o + obj_y + 2, 100);
    return o;
  }
  uint32_t Step(uint32_t o) {
    cedar_cpu.a1 = o;
    cedar_anim3_step();
    return cedar_cpu.d0;
  }
};

TEST_F(CedarAnim3, TheEndAnswersOneOnEveryStepAndKeepsTheLastFrame) {
  alignas(2) static const uint8_t kScript[] = {FRAME(1, 4, 0, 0), 240};
  const uint32_t o = Object(kScript);
  std::vector<uint32_t> d0;
  for (int k = 0; k < 5; ++k) d0.push_back(Step(o));
  // A first byte of 1 gives two steps of 0. After that the script pointer rests on the 240 entry,
  // so each further step meets the end again and answers 1.
  EXPECT_EQ(d0, (std::vector<uint32_t>{0, 0, 1, 1, 1}));
  EXPECT_EQ(rd8(o + obj_pattern), 4u);
  EXPECT_EQ(rd32(o + obj_script), Addr(kScript) + 8);
}

TEST_F(CedarAnim3, Entries241To249StallIt) {
  // Scripts live in the module's 32-bit space: one static block.
  alignas(2) static uint8_t scripts[9][16];
  for (uint8_t b = 241; b <= 249; ++b) {
    SCOPED_TRACE(int(b));
    uint8_t* script = scripts[b - 241];
    // The tested byte is padded to offset 8, where a frame waits. Pattern 0 afterwards shows that
    // the frame was not reached, and the unmoved pointer that each step starts over from the 252
    // entry.
    const uint8_t bytes[16] = {252, 'C', b, 0, 0, 0, 0, 0, FRAME(1, 4, 0, 0)};
    std::copy(bytes, bytes + 16, script);
    const uint32_t o = Object(script);
    wr8(o + obj_hit_flags, 0x11);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Step(o), 0u);
    EXPECT_EQ(rd32(o + obj_script), Addr(script));
    EXPECT_EQ(rd8(o + obj_pattern), 0u);
    EXPECT_EQ(rd8(o + obj_hit_flags), 0x11u);
  }
}

TEST_F(CedarAnim3, ALoopRunsItsBodyNPlusOneTimesAnd253EditsTheFlags) {
  // The jump of 250 counts from its own first byte: it sits at offset 14, and 14 - 12 = 2 is the
  // 253 entry just after the loop's start. A count of 2 shows pattern 7 three times.
  alignas(2) static const uint8_t kScript[] = {251, 2, 253, 0, 0x10, 0x01, FRAME(0, 7, 0, 0), 250, 0, LE32(uint32_t(-12)),
                                               FRAME(0, 8, 0, 0), 240};
  const uint32_t o = Object(kScript);
  std::vector<int> patterns;
  for (int k = 0; k < 5; ++k) {
    Step(o);
    patterns.push_back(rd8(o + obj_pattern));
  }
  EXPECT_EQ(patterns, (std::vector<int>{7, 7, 7, 8, 8}));
  EXPECT_EQ(rd8(o + obj_hit_flags), 0x01u);
}

TEST_F(CedarAnim3, DisplacementsAreMirroredByTheFacingBitsAndTheHitBoxFollows) {
  alignas(2) static const uint8_t kScript[] = {FRAME(0, 1, 3, -5), 240};
  const int8_t* box = cedar_hit_boxes[136];
  for (uint8_t motion : {0x00, 0x20, 0x40, 0x60}) {
    SCOPED_TRACE(int(motion));
    const uint32_t o = Object(kScript);
    wr8(o + obj_motion, motion);
    // Filled with ones so that a store of only the low byte of an extent would leave 0xff above it
    // and fail the comparison.
    for (uint32_t w : {64u, 66u, 68u, 70u}) wr16(o + w, 0xffff);
    Step(o);
    // A set bit keeps the sign and a clear one negates it: with motion 0x20, the displacement (y
    // 3, x -5) takes the object from (100, 100) to y 103 and x 105.
    const bool y_kept = motion & 0x20, x_kept = motion & 0x40;
    EXPECT_EQ(int16_t(rd16(o + obj_y + 2)), 100 + (y_kept ? 3 : -3));
    EXPECT_EQ(int16_t(rd16(o + obj_x + 2)), 100 + (x_kept ? -5 : 5));
    EXPECT_EQ(rd8(o + obj_box_kind), 3u);
    EXPECT_EQ(rd8(o + obj_hitbox_kind), 136u);
    EXPECT_EQ(rd8(o + obj_box2_kind), 5u);
    EXPECT_EQ(int16_t(rd16(o + 64)), y_kept ? box[0] : -box[0]);
    EXPECT_EQ(int16_t(rd16(o + 66)), x_kept ? box[1] : -box[1]);
    // The extents replace the whole words.
    EXPECT_EQ(rd16(o + 68), uint8_t(box[2]));
    EXPECT_EQ(rd16(o + 70), uint8_t(box[3]));
  }
  // The second loader leaves the hit box alone.
  const uint32_t o = Object(kScript);
  wr16(o + 68, 0x1234);
  cedar_cpu.a0 = Addr(kScript);
  cedar_anim3_load_frame_b();
  EXPECT_EQ(rd16(o + 68), 0x1234u);
  EXPECT_EQ(rd8(o + obj_pattern), 1u);
  EXPECT_EQ(cedar_cpu.a0, Addr(kScript) + 8);
}

TEST_F(CedarAnim3, ACallOutsideTheTableOrAnEndlessRunOfCommandsEndsTheStep) {
  // Past the table's thirty and our call 30.
  alignas(2) static const uint8_t kCall[] = {255, 0, LE32(uint32_t(kCedarScriptCalls + kCedarScriptCallsOurs)),
                                             FRAME(0, 1, 0, 0)};
  // The jump goes from offset 2 back to 0 with no frame between, so the stepper itself has to give
  // up: one message, an answer of 0 and the pointer still at the script's start.
  alignas(2) static const uint8_t kEndless[] = {252, 'A', 254, 0, LE32(uint32_t(-2))};
  for (const uint8_t* s : {kCall, kEndless}) {
    said_.Clear();
    const uint32_t o = Object(s);
    EXPECT_EQ(Step(o), 0u);
    EXPECT_EQ(Said(), 1u);
    EXPECT_EQ(rd32(o + obj_script), Addr(s));
  }
}

}  // namespace
