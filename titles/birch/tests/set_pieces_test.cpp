// Pool C's set pieces, scenery and enemy parts, and the scene mode's props:
// their timings and tables, and the stage-3 wagon's boarding and hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "titles/birch/board/board_memory.h"
#include "titles/birch/objects/pool_c_types.h"
#include "titles/birch/objects/prop_anims.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birchtest;

// Runs object routines by hand on a board set up afresh and reads the outcome back from its
// memory. Each case calls Pools() first, directly or through WagonBoard, because the board and the
// cpu registers are global and would otherwise carry over records from the case before. MakeC() or
// an allocator then provides an object, the case writes the fields it depends on, and Frames()
// plays the game loop's part by calling one routine per frame. Nothing else runs in between, so
// flags another part of the game would set or clear are written by the case itself.
void Pools() {
  FreshBoard();
  birch_obj_diag = {};
  birch_obj_pools_init();
}

// The routine takes its object's address in a0 and may change that register, so a0 is loaded again
// before each call. One call is one frame, and an object's first call is often spent on its start,
// which the frame counts below allow for.
void Frames(uint32_t o, Routine r, int frames = 1) {
  for (int i = 0; i < frames; ++i) {
    cpu.a0 = o;
    r();
  }
}

// The allocator answers in registers: d0 is 0 when it found a record, and a1 is its address. A
// status other than 0 marks the record as in use, so a record whose status stays 0 is passed over
// by CountType().
uint32_t MakeC(uint32_t type, uint32_t variant, uint32_t subvariant, int x, int z) {
  birch_obj_alloc_c();
  EXPECT_EQ(cpu.d0, 0u);
  const uint32_t o = cpu.a1;
  wr8(o + kStatus, 1);
  wr8(o + kType, type);
  wr8(o + kVariant, variant);
  wr8(o + kSubvariant, subvariant);
  wr16(o + kXi, uint32_t(x));
  wr16(o + kZi, uint32_t(z));
  return o;
}

uint32_t Draws() { return rd8(A5(kDrawCount)); }
uint32_t FreeC() { return rd8(A5(kPools[2].count)); }
void SetScroll(int x) { wr16(A5(kCameraX), uint32_t(x)); }
uint32_t CountType(uint32_t type) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < 30; ++i) {
    const uint32_t o = A5(kPoolC + i * kObjectBytes);
    // The status has to be checked along with the type, since 0 is a real type (the embers) and an
    // empty record could match it.
    if (rd8(o + kStatus) != 0 && rd8(o + kType) == type) ++n;
  }
  return n;
}
// Takes pool C records until only `left` are free.
void FillC(uint32_t left) {
  while (FreeC() > left) birch_obj_alloc_c();
}

// ---- The sign ------------------------------------------------------------------------------

TEST(BirchSign, A255SignCyclesForeverAndTheSecondPoseShowsWhileBit4IsClear) {
  Pools();
  const uint32_t s = MakeC(19, 255, 1, 300, 40);
  Frames(s, birch_pc_prompt_sign);
  std::vector<uint32_t> counts;
  // Seventy frames cover two full turns of the 32-frame cycle: the count goes from 255 down to 224
  // and then back to 255, which falls at index 31 and again at 63.
  for (int i = 0; i < 70; ++i) {
    Frames(s, birch_pc_prompt_sign);
    const uint32_t c = rd8(s + 176);
    counts.push_back(c);
    // Counts 255 to 240 have bit 4 set and show the first pose at X 300. Counts 239 to 224 have it
    // clear and show the second, 6 pixels to the left with a Y of -16. Each pose therefore lasts
    // 16 frames.
    const bool second = (c & 0x10) == 0;
    EXPECT_EQ(rd16(s + kXi), second ? 294u : 300u) << c;
    EXPECT_EQ(int16_t(rd16(s + kYi)), second ? -16 : 0) << c;
  }
  EXPECT_EQ(counts[0], 254u);
  EXPECT_EQ(counts[29], 225u);
  EXPECT_EQ(counts[30], 224u);
  EXPECT_EQ(counts[31], 255u);
  EXPECT_EQ(rd8(s + kStatus), 3);
  // An ordinary count ends the sign on its last frame.
  const uint32_t t = MakeC(19, 3, 0, 100, 40);
  // The first call only starts the sign, so a count of 3 survives three calls and ends on the
  // fourth.
  Frames(t, birch_pc_prompt_sign, 3);
  EXPECT_NE(rd8(t + kStatus), 0);
  Frames(t, birch_pc_prompt_sign);
  EXPECT_EQ(rd8(t + kStatus), 0);
}

// ---- The stage-3 wagon ---------------------------------------------------------------------

struct WagonBoard {
  uint32_t wagon = 0;
  // Leaves the wagon in subroutine 2, waiting to be boarded, which is where the cases using this
  // struct begin. The one call is enough only because pool C still has room for the wagon's other
  // parts.
  WagonBoard() {
    Pools();
    SetScroll(512);
    wagon = MakeC(20, 96, 1, 912, 64);
    wr8(wagon + kFacing, 0x20);
    Frames(wagon, birch_pc_exit_vehicle);  // start and set-up
    EXPECT_EQ(rd8(wagon + kSubroutine), 2);
  }
  static uint32_t Player(uint32_t i) { return PlayerRecord(i); }
  void Step(int frames = 1) { Frames(wagon, birch_pc_exit_vehicle, frames); }
  // The wagon keeps its sign as a 16-bit handle at +184, which must be turned into an address
  // before the record can be read.
  uint32_t Sign() const { return BirchHandleAddr(rd16(wagon + 184)); }
};

TEST(BirchWagon, IsBoardedOnTheGroundOnItsSpotOnly) {
  struct Case {
    int x, z, height;
    bool boards;
  };
  // With the wagon at 912, 64 the spot runs from X 897 to 928 and from Z 57 to 72, both ends
  // included. The refused cases lie one pixel outside each side. A height of 1 is refused, while 0
  // and -3 both count as on the ground.
  const Case cases[] = {{897, 57, 0, true},   {928, 72, 0, true},   {912, 64, 0, true},  {896, 64, 0, false},
                        {929, 64, 0, false},  {912, 56, 0, false},  {912, 73, 0, false}, {912, 64, 1, false},
                        {912, 64, -3, true}};
  for (const Case& c : cases) {
    WagonBoard b;
    const uint32_t p = WagonBoard::Player(1);
    wr8(p + kStatus, 1);
    wr16(p + kXi, uint32_t(c.x));
    wr16(p + kZi, uint32_t(c.z));
    wr16(p + kYi, uint32_t(c.height));
    b.Step();
    EXPECT_EQ(rd8(b.wagon + kSubroutine) == 6, c.boards) << c.x << "," << c.z << "," << c.height;
    // Comparing with c.boards checks both directions: boarding ends the round and stops the clock
    // in the same frame, and a refused player must cause neither.
    EXPECT_EQ(rd8(A5(kRoundEnded)) == 1, c.boards);
    EXPECT_EQ(rd8(A5(kClockStop)) == 1, c.boards);
    EXPECT_EQ(rd8(p + 225) == 1, c.boards);
    if (c.boards) {
      EXPECT_EQ(rd16(b.wagon + 182), BirchHandleOf(p));
    }
  }
}

// Three players on the ground away from the spot; the blow of one of them
// (the hit pass's reaction to an attack on an item) boards that player,
// whichever slot he plays in.
TEST(BirchWagon, ABlowBoardsThePlayerWhoStruckIt) {
  for (uint32_t striker = 0; striker < 3; ++striker) {
    WagonBoard b;
    for (uint32_t i = 0; i < 3; ++i) {
      const uint32_t p = WagonBoard::Player(i);
      wr8(p + kStatus, 1);
      wr8(p + birch::kPlSlot, i);
      // The players stand at X 700, 720 and 740, all short of the spot's left end at 897, so
      // position alone can board none of them.
      wr16(p + kXi, 700 + 20 * i);
      wr16(p + kZi, 64);
    }
    const uint32_t p = WagonBoard::Player(striker);
    // The reaction expects the striker in a4 and the struck item in a1. It is called directly
    // here, and the wagon acts on the blow at its next step.
    cpu.a4 = p;
    cpu.a1 = b.wagon;
    birch_react_attack_hits_item();
    b.Step();
    ASSERT_EQ(rd8(b.wagon + kSubroutine), 6) << "player " << striker;
    EXPECT_EQ(rd16(b.wagon + 182), BirchHandleOf(p)) << "player " << striker;
    EXPECT_EQ(rd8(b.wagon + 186), striker);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(rd8(WagonBoard::Player(i) + 225), i == striker ? 1 : 0) << i;
  }
}

TEST(BirchWagon, NobodyAboardItLeavesLeftEndsTheRoundAndHandsOver64FramesLater) {
  WagonBoard b;
  // An empty wagon waits 640 frames: after 639 it is still in subroutine 2, and one more starts it
  // off.
  b.Step(639);
  EXPECT_EQ(rd8(b.wagon + kSubroutine), 2);
  b.Step();
  EXPECT_EQ(rd8(b.wagon + kSubroutine), 4);
  EXPECT_EQ(rd8(b.wagon + kFacing), 0x20);
  EXPECT_EQ(rd8(b.Sign() + kRoutine), 6);
  // 912 to the left edge at 512, four pixels a frame.
  b.Step(99);
  // The 400 pixels take 100 frames at four a frame, so the round must still be open after 99 and
  // over after one more.
  EXPECT_EQ(rd8(A5(kRoundEnded)), 0);
  b.Step();
  EXPECT_EQ(rd8(A5(kRoundEnded)), 1);
  EXPECT_EQ(rd8(A5(kClockStop)), 1);
  EXPECT_EQ(rd8(b.wagon + 187), 1);
  // The hand-over object appears on the 64th frame after the round's end, not before, and the
  // wagon gives up its own record in that same frame.
  b.Step(63);
  EXPECT_EQ(rd8(A5(kSmallObjects) + kStatus), 0);
  b.Step();
  const uint32_t s = A5(kSmallObjects);
  EXPECT_EQ(rd8(s + kStatus), 1);
  EXPECT_EQ(rd8(s + kType), 6);
  EXPECT_EQ(rd8(s + kVariant), 1);
  EXPECT_EQ(rd8(s + kSubvariant), 1);
  EXPECT_EQ(rd8(b.wagon + kStatus), 0);
}

TEST(BirchWagon, WaitsForAFree64ByteObjectSoThatTheRoundEnds) {
  WagonBoard b;
  // Marking all ten small objects as in use makes the hand-over's allocation fail.
  for (uint32_t i = 0; i < 10; ++i) wr8(A5(kSmallObjects + i * kSmallObjectBytes), 1);
  // Puts the wagon straight into its last wait with 2 left on the count at +180, so the 30 steps
  // run well past the point of hand-over. The wagon must stay alive and keep trying: if it went
  // away after a failed allocation, nothing would be left to make the object.
  wr8(b.wagon + kRoutine, 6);
  wr16(b.wagon + 180, 2);
  b.Step(30);
  EXPECT_EQ(rd8(b.wagon + kStatus), 1);
  const uint32_t last = A5(kSmallObjects + 9 * kSmallObjectBytes);
  wr8(last, 0);
  b.Step();
  EXPECT_EQ(rd8(last + kType), 6);
  EXPECT_EQ(rd8(b.wagon + kStatus), 0);
}

TEST(BirchWagon, ShortOfPoolCItKeepsItsSignAndTakesOnlyTheMissingPart) {
  Pools();
  const uint32_t w = MakeC(20, 96, 1, 912, 64);
  // With a single free record the set-up can make the sign but not the horse. The wagon stays in
  // subroutine 0 and tries again each frame, and the 20 tries must not make a second sign.
  FillC(1);
  Frames(w, birch_pc_exit_vehicle, 20);
  EXPECT_EQ(rd8(w + kSubroutine), 0);
  EXPECT_EQ(CountType(19), 1u);
  EXPECT_EQ(CountType(21), 0u);
  // A record comes free: the horse is made, no second sign.
  cpu.a0 = A5(kPoolC + kObjectBytes);  // taken by the filling, unused
  birch_obj_free_c();
  Frames(w, birch_pc_exit_vehicle);
  EXPECT_EQ(rd8(w + kSubroutine), 2);
  EXPECT_EQ(CountType(19), 1u);
  EXPECT_EQ(CountType(21), 1u);
}

// ---- Leaper and pacer ----------------------------------------------------------------------

// Stage 3's first round: the stage events place the wagon that drives off
// and its sign at the start and the waiting wagon at scroll 512, and no
// round-end controller: the waiting wagon ends the round.
TEST(BirchWagon, StageThreesFirstRoundPlacesTheWagonsAndEndsWithoutAController) {
  Pools();
  birch_event_reader_clear();
  // Stage and round have to be in place before the first event step, which picks the list by them.
  wr8(A5(kStage), 3);
  wr8(A5(kRound), 0);
  wr8(A5(kGameKind), 2);
  SetScroll(0);
  birch_stage_event_step();  // takes the round's list
  // What pool C holds: type, variant, subvariant, facing, X, Z, in type and
  // variant order.
  auto placed = [] {
    std::vector<std::vector<uint32_t>> v;
    for (uint32_t i = 0; i < 30; ++i) {
      const uint32_t o = A5(kPoolC + i * kObjectBytes);
      if (rd8(o + kStatus) != 0)
        v.push_back({rd8(o + kType), rd8(o + kVariant), rd8(o + kSubvariant), rd8(o + kFacing), rd16(o + kXi),
                     rd16(o + kZi)});
    }
    // Sorting makes the comparison independent of which pool records the allocator happened to
    // hand out.
    std::sort(v.begin(), v.end());
    return v;
  };
  const std::vector<std::vector<uint32_t>> at_start = {{19, 96, 1, 0, 208, 172}, {20, 96, 0, 0, 272, 64}};
  std::vector<std::vector<uint32_t>> at_end = at_start;
  at_end.push_back({20, 176, 1, 0x20, 912, 64});
  // 511 and 512 lie on either side of the waiting wagon's trigger, and 640 shows that going
  // further does not place it a second time.
  for (int scroll : {0, 511, 512, 640}) {
    SetScroll(scroll);
    birch_stage_events();
    EXPECT_EQ(placed(), scroll < 512 ? at_start : at_end) << scroll;
    for (uint32_t i = 0; i < 10; ++i) {
      const uint32_t o = A5(kSmallObjects + i * kSmallObjectBytes);
      EXPECT_FALSE(rd8(o + kStatus) != 0 && rd8(o + kType) == 3) << "a round-end controller at " << scroll;
    }
  }
}

TEST(BirchLeaper, Variant0FallsFasterAndTravels8PixelsAFrame) {
  struct Case {
    uint32_t variant;
    int32_t gravity;
    int step;
  };
  // The start frame already moves the leaper, so variant 0 goes from 600 to 592 on its first call
  // and to 584 on its second.
  const Case cases[] = {{0, -0x5000, 8}, {1, -0x3000, 6}, {3, -0x3000, 6}};
  for (const Case& c : cases) {
    Pools();
    const uint32_t l = MakeC(22, c.variant, 0, 600, 40);
    Frames(l, birch_pc_leaper);
    EXPECT_EQ(int32_t(rd32(l + kGravity)), c.gravity);
    EXPECT_EQ(rd16(l + kXi), uint32_t(600 - c.step));
    Frames(l, birch_pc_leaper);
    EXPECT_EQ(rd16(l + kXi), uint32_t(600 - 2 * c.step));
  }
}

TEST(BirchLeaper, LandingSignalsTheFigureOfItsVariantAndNoneWithoutAnAnchor) {
  for (bool anchored : {true, false}) {
    Pools();
    const uint32_t s = A5(kSmallObjects);
    const uint32_t figures[2] = {A5(kPoolA), A5(kPoolA + kObjectBytes)};
    wr8(figures[0] + 186, 2);
    wr8(figures[1] + 186, 3);
    // Two neighbouring words of the anchor's handles are filled. A leaper of variant 3 must signal
    // the one at +8, and the figure at +6 must keep its 2, which would show up an index one entry
    // too low.
    wr16(s + 48 + 6, BirchHandleOf(figures[0]));
    wr16(s + 48 + 8, BirchHandleOf(figures[1]));
    const uint32_t l = MakeC(22, 3, 0, 600, 40);
    Frames(l, birch_pc_leaper);
    // A zero at +188 means there is no anchor, and landing must then leave both figures as they
    // were.
    wr16(l + 188, anchored ? BirchHandleOf(s) + 48 : 0);
    // The limit of 100 frames makes a leaper that never lands fail the next check instead of
    // looping forever.
    for (int i = 0; i < 100 && rd8(l + kRoutine) != 6; ++i) Frames(l, birch_pc_leaper);
    EXPECT_EQ(rd8(l + kRoutine), 6);
    EXPECT_EQ(rd8(figures[0] + 186), 2);
    EXPECT_EQ(rd8(figures[1] + 186), anchored ? 9 : 3);
    EXPECT_EQ(rd8(figures[1] + kSubroutine), anchored ? 4 : 0);
    Frames(l, birch_pc_leaper, 16);
    EXPECT_EQ(rd8(l + kStatus), 0);
  }
}

TEST(BirchPacer, PausesOnceAndIsGone400PixelsRightOfTheScroll) {
  Pools();
  SetScroll(100);
  const uint32_t p = MakeC(25, 0, 0, 68, 32);
  // The first call moves too, so 39 frames at 4 pixels take it from 68 to 224. It then stands for
  // 40 frames and walks on with the next one.
  Frames(p, birch_pc_pacer, 39);
  EXPECT_EQ(rd16(p + kXi), 68u + 4 * 39);
  Frames(p, birch_pc_pacer, 40);
  EXPECT_EQ(rd16(p + kXi), 68u + 4 * 39);
  Frames(p, birch_pc_pacer);
  EXPECT_EQ(rd16(p + kXi), 68u + 4 * 40);
  // 224 to reach X 496 and beyond.
  while (rd8(p + kStatus) != 0 && rd16(p + kXi) < 600) Frames(p, birch_pc_pacer);
  EXPECT_EQ(rd8(p + kStatus), 0);
  // From 224, 69 steps of 4 lead to 500, which is the scroll of 100 plus 400. Stopping exactly
  // there shows that it was still alive at 496.
  EXPECT_EQ(rd16(p + kXi), 500u);
}

// ---- Scenery and enemy parts ---------------------------------------------------------------

TEST(BirchScenery, PastItsPointABlastPieceCountsDownAtOnce) {
  struct Case {
    int scroll;
    uint32_t subvariant, after_first_run;
  };
  // The point is scroll 1824 for subvariant 0 and 1568 for subvariant 1. At or past it the second
  // frame already takes the count from 60 to 59, while one pixel short the count stays at 60.
  const Case cases[] = {{2000, 0, 59}, {1824, 0, 59}, {1823, 0, 60}, {1568, 1, 59}, {1567, 1, 60}};
  for (const Case& c : cases) {
    Pools();
    SetScroll(c.scroll);
    const uint32_t o = MakeC(30, 1, c.subvariant, 2100, 40);
    Frames(o, birch_pc_blast_scenery, 2);
    EXPECT_EQ(rd16(o + 176), c.after_first_run) << c.scroll;
  }
}

TEST(BirchScenery, AOneShotOfTimer1LivesOneRunFrameUndrawn) {
  Pools();
  const uint32_t o = MakeC(39, 0, 0, 200, 40);
  wr8(o + kStatus, 3);
  wr8(o + kTimer, 1);
  wr32(o + kWork80, BirchPropAnim(birch::props::kAnimPuff));
  Frames(o, birch_pc_oneshot_anim);
  // Taken after the start frame, so the comparison covers only the run frame, in which the timer
  // runs out and the object must go without being drawn.
  const uint32_t drawn = Draws();
  Frames(o, birch_pc_oneshot_anim);
  EXPECT_EQ(rd8(o + kStatus), 0);
  EXPECT_EQ(Draws(), drawn);
}

TEST(BirchWeakPoint, CostsFiveNeverBelowZeroAndIgnoresHitsFor10Frames) {
  struct Case {
    int16_t vitality;
    int16_t after_first;
  };
  // 20 drops to 15, 5 lands exactly on 0, and 3 would fall to -2 but stops at 0.
  for (const Case& c : {Case{20, 15}, Case{3, 0}, Case{5, 0}}) {
    Pools();
    const uint32_t master = A5(kPoolA);
    wr16(master + kVitality, uint32_t(c.vitality));
    const uint32_t w = MakeC(38, 0, 0, 0, 0);
    // The weak point has no vitality of its own at stake: the handle at +58 names the master that
    // pays for each hit.
    wr16(w + 58, BirchHandleOf(master));
    Frames(w, birch_pc_weak_point);
    wr8(w + kHitTaken, 1);
    Frames(w, birch_pc_weak_point);
    EXPECT_EQ(int16_t(rd16(master + kVitality)), c.after_first);
    // The hit is raised again before every frame, so ten in a row are ignored and the eleventh
    // counts, taking 20 by way of 15 down to 10.
    for (int i = 0; i < 10; ++i) {
      wr8(w + kHitTaken, 1);
      Frames(w, birch_pc_weak_point);
      EXPECT_EQ(int16_t(rd16(master + kVitality)), c.after_first) << i;
    }
    wr8(w + kHitTaken, 1);
    Frames(w, birch_pc_weak_point);
    const int16_t second = c.after_first - 5 < 0 ? 0 : int16_t(c.after_first - 5);
    EXPECT_EQ(int16_t(rd16(master + kVitality)), second);
  }
}

TEST(BirchThrownFood, VanishesMoreThan16PixelsLeftOrAt400Right) {
  struct Case {
    int offset;
    bool stays;
  };
  for (const Case& c : {Case{-16, true}, Case{-17, false}, Case{399, true}, Case{400, false}}) {
    Pools();
    SetScroll(1000);
    const uint32_t f = MakeC(45, 0, 0, 1000 + c.offset, 40);
    wr8(f + kFacing, c.offset < 0 ? 0x20 : 0);
    Frames(f, birch_pc_thrown_food);
    // Back to the offset after the start's first draw.
    wr16(f + kXi, uint32_t(1000 + c.offset));
    // With no speed left, the second call judges the exact offset set above, so -16 and 399 stay
    // while -17 and 400 go.
    wr32(f + kVx, 0);
    Frames(f, birch_pc_thrown_food);
    EXPECT_EQ(rd8(f + kStatus) != 0, c.stays) << c.offset;
  }
}

// A player who takes the food is healed by 60, up to full; one already at
// full gets the score figure and its points instead.
TEST(BirchThrownFood, TakenItHealsOrAtFullVitalityGivesTheScorePopup) {
  struct Case {
    uint32_t vitality, after;
    bool popup;
  };
  // Full vitality is 80: 10 rises to 70, and 50 would reach 110 but is held at 80. Only the player
  // already at 80 gets the popup.
  for (const Case& c : {Case{80, 80, true}, Case{10, 70, false}, Case{50, 80, false}}) {
    Pools();
    const uint32_t player = A5(kPlayers);
    wr8(player + kStatus, 1);
    wr16(player + kPlVitality, c.vitality);
    wr16(player + kPlVitalityShown, c.vitality);
    wr32(player + kPlPanel, BirchImageAddr(kScroll1Map));  // where its vitality bar is drawn
    const uint32_t f = MakeC(45, 0, 0, 200, 40);
    Frames(f, birch_pc_thrown_food);
    wr8(f + kSubroutine, 2);  // lying on the ground
    wr16(f + 46, 100);
    wr8(f + kHitTaken, 1);
    wr8(f + kHitKind, 0);
    wr16(f + kPartner, BirchHandleOf(player));
    // Only the change in the write index matters: one queued command moves it on by 2, and a heal
    // leaves it where it was.
    const uint32_t write = rd16(A5(kCmdWrite));
    Frames(f, birch_pc_thrown_food);
    EXPECT_EQ(rd16(player + kPlVitality), c.after) << c.vitality;
    EXPECT_EQ(rd16(player + kPlVitalityShown), c.after) << c.vitality;
    EXPECT_EQ(CountType(15), c.popup ? 1u : 0u) << c.vitality;
    // The points go to the player the food names (+28) through the command queue.
    EXPECT_EQ(rd16(A5(kCmdWrite)), write + (c.popup ? 2 : 0)) << c.vitality;
    if (c.popup) {
      EXPECT_EQ(rd16(A5(kCmdQueue + write)), (7u << 8) + 84) << c.vitality;
    }
    EXPECT_EQ(rd8(f + kHitTaken), 0);
    EXPECT_EQ(rd8(f + kRoutine), 6) << "the food is gone at the next pass";
  }
}

// ---- Scene mode ----------------------------------------------------------------------------

TEST(BirchScene, TheEmitterMakesFourEmbersEvery8FramesWhilePoolCHasRoom) {
  Pools();
  const uint32_t e = A5(kPoolA);
  wr8(e + kStatus, 1);
  wr8(e + kType, 1);
  Frames(e, birch_scene_ember_emitter);
  Frames(e, birch_scene_ember_emitter, 7);
  EXPECT_EQ(CountType(0), 0u);
  Frames(e, birch_scene_ember_emitter);
  EXPECT_EQ(CountType(0), 4u);
  // The list's order: 4, 2, 6, 1.
  std::vector<uint32_t> subs;
  // Reads records 29 down to 26, the order in which the embers took them.
  for (uint32_t i = 30; i-- > 26;) subs.push_back(rd8(A5(kPoolC + i * kObjectBytes) + kSubvariant));
  EXPECT_EQ(subs, (std::vector<uint32_t>{4, 2, 6, 1}));
  // Only two of the next four embers find a record. The count must stop at 0, as a byte taken
  // below that would read 255.
  FillC(2);
  Frames(e, birch_scene_ember_emitter, 8);
  EXPECT_EQ(FreeC(), 0u);
  // At 288 the emitter ends.
  wr16(A5(kScroll2Y), 288);
  Frames(e, birch_scene_ember_emitter);
  EXPECT_EQ(rd8(e + kStatus), 0);
}

// A palette line is 16 colours of two bytes, hence 32 bytes, and the top four bits of a colour are
// its brightness. The line's first colour stands for the whole line.
uint32_t Brightness(uint32_t line) { return rd16(BirchImageAddr(kPalette) + 32 * line) >> 12; }

TEST(BirchScene, FlasherAPlaysTwiceWithADarkPaletteBetweenAndItsSetsBrightnesses) {
  Pools();
  const uint32_t pal = BirchImageAddr(kPalette);
  // Every colour starts at brightness 15 with 0x123 below it, so a flash that disturbs the colour
  // bits as well as the brightness is noticed.
  for (uint32_t i = 0; i < 128 * 16; ++i) wr16(pal + 2 * i, 0xF123);
  const uint32_t f = A5(kMiscObjects);
  wr8(f + kStatus, 1);
  Frames(f, birch_scene_flash_a);
  // Each pair's set is applied when the frames before it run out.
  uint32_t at = 2, frame = 0, changes = 0;
  // The sequence is pairs of a set and its length in frames, and a set with bit 7 on is not
  // applied. Since due adds up the lengths, each later set is expected on the frame when all those
  // before it have run out.
  uint32_t due = BirchFlashSequenceA[1];
  while (rd8(f + kSubroutine) == 0) {
    Frames(f, birch_scene_flash_a);
    ++frame;
    if (frame == due && (BirchFlashSequenceA[at] & 0x80) == 0) {
      const uint32_t set = BirchFlashSequenceA[at];
      EXPECT_EQ(Brightness(0), BirchFlashBrightness[set] >> 28) << frame;
      EXPECT_EQ(Brightness(31), BirchFlashBrightness[set] >> 28);
      EXPECT_EQ(rd16(pal + 2) & 0xFFF, 0x123u);
      due += BirchFlashSequenceA[at + 1];
      at += 2;
      ++changes;
    }
  }
  EXPECT_EQ(changes, 16u);
  EXPECT_EQ(frame, 360u);
  // Dark between the runs (set 0 on lines 0-31), the actors cued.
  EXPECT_EQ(rd8(A5(kFadeBusy)), 1);
  EXPECT_EQ(Brightness(32), 0u);
  EXPECT_EQ(Brightness(100), 0u);
  EXPECT_EQ(Brightness(0), 7u);
  EXPECT_EQ(rd8(A5(kPlayers) + kSubroutine), 2);
  EXPECT_EQ(rd8(A5(kPoolA) + kSubroutine), 2);
  Frames(f, birch_scene_flash_a, 50);
  EXPECT_EQ(rd8(f + kSubroutine), 2);
  // Nothing here runs the fade that would clear this flag, so the flasher holds in subroutine 2
  // for all 50 frames until it is cleared by hand. The second run then takes 360 frames like the
  // first.
  wr8(A5(kFadeBusy), 0);
  Frames(f, birch_scene_flash_a);
  EXPECT_EQ(rd8(f + kSubroutine), 4);
  Frames(f, birch_scene_flash_a, 360);
  EXPECT_EQ(rd8(f + kSubroutine), 6);
  EXPECT_EQ(Brightness(0), 7u);
  Frames(f, birch_scene_flash_a);
  EXPECT_EQ(rd8(f + kStatus), 0);
}

TEST(BirchScene, TheRisingFigureEndsByItsStatusAloneAndComesBackAtTheNextSetUp) {
  Pools();
  birch_obj_alloc_a();
  const uint32_t r = cpu.a1;
  wr8(r + kStatus, 3);
  wr8(r + kType, 6);
  // Taken after the allocation, so it already leaves out the figure's record. The figure ends by
  // clearing its status without giving the record back, so the count must not change until the
  // pools are set up again and all 16 are free.
  const uint32_t free_a = rd8(A5(kPools[0].count));
  Frames(r, birch_scene_rising_figure);
  Frames(r, birch_scene_rising_figure, 20);
  EXPECT_EQ(rd8(r + kSubroutine), 2);
  Frames(r, birch_scene_rising_figure, 90 + 18);
  EXPECT_EQ(rd8(r + kRoutine), 4);
  Frames(r, birch_scene_rising_figure);
  EXPECT_EQ(rd8(r + kStatus), 0);
  EXPECT_EQ(rd8(r + kRoutine), 4);
  EXPECT_EQ(rd8(A5(kPools[0].count)), free_a);
  birch_obj_pools_init();
  EXPECT_EQ(rd8(A5(kPools[0].count)), 16);
}

}  // namespace
