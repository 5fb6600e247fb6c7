// The column pieces, the attached parts, the item container and the ring
// on foe_fixture.h: the spawner with its newest piece (a stale one not
// taken), the group's shared counter, the range's bounds, the fall of a
// destroyed group, the hit that never destroys; the parts' anchors and
// poses; the container's removal and drops; the ring's satellites, spread
// and the player's change.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/data/part_data.h"
#include "titles/cedar/enemies/parts.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace pd = cedar_part_data;
namespace cf = cedar_foes;

// Goes through a1 because cedar_obj_routine reads the record there. The call therefore overwrites
// a1, and a test must set it again before it runs a routine on another record.
uint32_t Routine(uint32_t o, uint32_t field) {
  cedar_cpu.a1 = o;
  return cedar_routine_addr(cedar_obj_routine(field));
}
// A record counts while its state is not 0, so one that is retiring but not yet freed is still
// included.
int Live(int pool, uint8_t type) {
  int n = 0;
  for (int k = 0; k < kCedarPools[pool].count; ++k) {
    const uint32_t o = cedar_pool_object(pool, k);
    n += rd8(o + kObjState) != 0 && rd8(o + kObjType) == type;
  }
  return n;
}

// ---- Column pieces ----------------------------------------------------------------------

class CedarPieces : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    gen_ = Place(kPoolA, nullptr, 1000, 500);
    wr8(gen_ + kObjState, kObjActive);
    wr8(gen_ + kObjType, 22);
    wr8(gen_ + kPieceGroup, 2);
    wr8(gen_ + 67, 3);
    // With the generator at y 500, a range of 40 lets pieces live from 460 to 540.
    wr16(gen_ + kPieceRange, 40);
  }
  // Returns the new piece, or 0 when the low word of d0 says that none was made. The generator's
  // +72 alone would not do, because after a failure it still names the piece before.
  uint32_t Spawn() {
    cedar_cpu.a1 = gen_;
    cedar_spawn_pair_b_keep();
    EXPECT_EQ(cedar_cpu.a1, gen_);
    return (cedar_cpu.d0 & 0xffff) ? rd32(gen_ + kPieceNewest) : 0;
  }
  // resume is cleared first, so a value found there afterwards was set by this step and not left
  // by an earlier call.
  static void Step(uint32_t o) {
    cedar_cpu.a1 = o;
    cedar_cpu.resume = 0;
    cedar_piece_step();
  }
  // A group's bytes are the shared pattern counter at +0, the mark of a destroyed group at +1 and
  // the busy byte at +2.
  static uint32_t Group(uint8_t g) { return cedar_wram(cedar_piece_group(g)); }
  uint32_t gen_ = 0;
};

TEST_F(CedarPieces, TheSpawnerSetsAPieceUpBehindTheNewest) {
  const uint32_t first = Spawn();
  ASSERT_NE(first, 0u);
  EXPECT_EQ(rd8(first + kObjType), kPieceType);
  EXPECT_EQ(rd8(first + kObjPool), 'B');
  EXPECT_EQ(rd8(first + kObjKind), 'B');
  EXPECT_EQ(rd8(first + kObjHits), 3u);
  EXPECT_EQ(rd8(first + kObjControl), kCtlMain);
  EXPECT_EQ(rd8(first + kObjCollide), 0x8au);
  EXPECT_EQ(rd8(first + 29), 84u);
  EXPECT_EQ(rd8(first + 30), 76u);
  EXPECT_EQ(rd8(first + kPieceCount), 3u);
  EXPECT_EQ(rd8(first + kPieceGroup), 2u);
  EXPECT_EQ(rd16(first + kPieceBirthY), 500u);
  EXPECT_EQ(rd16(first + kPieceRange), 40u);
  EXPECT_EQ(rd32(first + kObjFrames), Addr(pd::cedar_piece_frames[1]));
  EXPECT_EQ(Routine(first, kObjRoutineOffset), cedar_routine_addr(cedar_piece_step));
  EXPECT_EQ(Routine(first, kObjHitRoutine), cedar_routine_addr(cedar_piece_hit));
  // Without a predecessor: x and the speeds 0, y 14; the generator places it.
  EXPECT_EQ(rd32(first + kObjX), 0u);
  // The 14 is the spacing added to a predecessor's y, here added to 0.
  EXPECT_EQ(Y(first), 14);
  // The flyer's own placing of its first piece.
  wr32(first + kObjX, 1000u << 16);
  wr16(first + kObjY + 2, 520);
  wr16(first + kObjSpeedY, 384);
  wr16(first + kObjAccelY, 10);
  // The second piece takes its x, speed and acceleration from the first and stands 14 further up:
  // 520 + 14 = 534.
  const uint32_t second = Spawn();
  EXPECT_EQ(rd32(gen_ + kPieceNewest), second);
  EXPECT_EQ(X(second), 1000);
  EXPECT_EQ(Y(second), 534);
  EXPECT_EQ(rd16(second + kObjSpeedY), 384u);
  EXPECT_EQ(rd16(second + kObjAccelY), 10u);
  // Going down (+9 bit 4) the next one comes 14 below; a special
  // generator's pieces take table 2 and +66 255.
  wr8(gen_ + kObjFlags, 0x10);
  wr8(gen_ + kPieceSpecial, 1);
  // The predecessor is now the second piece at 534, so going down gives 534 - 14 = 520, the y of
  // the first one again.
  const uint32_t third = Spawn();
  EXPECT_EQ(Y(third), 520);
  EXPECT_EQ(rd8(third + kObjFlags), 0x10u);
  EXPECT_EQ(rd32(third + kObjFrames), Addr(pd::cedar_piece_frames[2]));
  EXPECT_EQ(rd8(third + kPieceSpecial), 255u);
}

TEST_F(CedarPieces, AFullPoolBLeavesTheGeneratorItsNewestAfterTwoTries) {
  const uint32_t first = Spawn();
  // The first piece is still live and fills the limit of 1, so neither try can find a record.
  limit_[kPoolB] = 1;
  const int takes = CallsTo("cedar_obj_alloc_b");
  EXPECT_EQ(Spawn(), 0u);
  // The failed spawn must not touch the link, or the next piece would lose its place behind the
  // first.
  EXPECT_EQ(rd32(gen_ + kPieceNewest), first);
  EXPECT_EQ(CallsTo("cedar_obj_alloc_b") - takes, 2);
}

// +72 is never cleared: a record that left, or was taken by another
// object, is no predecessor.
TEST_F(CedarPieces, AStaleNewestPieceIsNoPredecessor) {
  struct Case {
    const char* what;
    uint8_t state, type, group;
    bool pool_a;
  };
  // Each row spoils one property and keeps the others right, so each check has to hold by itself.
  const Case cases[] = {{"retired", 0, kPieceType, 2, false},
                        {"taken by a shot", kObjActive, 49, 2, false},
                        {"of another group", kObjActive, kPieceType, 3, false},
                        {"not of pool B", kObjActive, kPieceType, 2, true}};
  for (const Case& k : cases) {
    uint32_t old = Spawn();
    if (k.pool_a) {
      old = Place(kPoolA, nullptr, 0, 0);
      // This record has the piece type, the group, an active state and even the pool letter B.
      // Only its address shows that it does not lie in pool B.
      wr8(old + kObjPool, 'B');
      wr32(gen_ + kPieceNewest, old);
    }
    // If the old record were taken as predecessor, the next piece would come out at 1000, 534
    // instead of 0, 14.
    wr32(old + kObjX, 1000u << 16);
    wr16(old + kObjY + 2, 520);
    wr8(old + kObjState, k.state);
    wr8(old + kObjType, k.type);
    wr8(old + kPieceGroup, k.group);
    const uint32_t next = Spawn();
    EXPECT_EQ(X(next), 0) << k.what;
    EXPECT_EQ(Y(next), 14) << k.what;
  }
}

TEST_F(CedarPieces, AGroupsPiecesShareItsCounterAdvancedEveryFourthFrame) {
  const uint32_t a = Spawn(), b = Spawn();
  // The pieces are spawned at y 14 and 28, far below the bound of 460, and would leave on their
  // first step. At 500 they stay.
  wr16(a + kObjY + 2, 500);
  wr16(b + kObjY + 2, 500);
  std::vector<int> shown;
  for (int f = 1; f <= 24; ++f) {
    Set8(kWrFrameCounter, uint8_t(f));
    Step(a);
    Step(b);
    EXPECT_EQ(cedar_cpu.resume, cedar_resume_script);
    // On a fourth frame a has run after one step of the counter and b after two, so their patterns
    // may differ; on the other frames nothing steps and both show the same value.
    if (f & 3) {
      EXPECT_EQ(rd8(a + kObjFrame), rd8(b + kObjFrame)) << f;
    }
    shown.push_back(rd8(b + kObjFrame));
  }
  // Each piece's call on a fourth frame steps the counter: two pieces step
  // it by two, and it wraps at 6.
  EXPECT_EQ(shown[3], 2);
  // shown[f - 1] belongs to frame f. The count goes 2 at frame 4, 4 at frame 8, and 6 at frame 12,
  // which wraps to 0 and holds until frame 16.
  EXPECT_EQ(shown[7], 4);
  EXPECT_EQ(shown[11], 0);
  EXPECT_EQ(shown[12], 0);
  EXPECT_EQ(shown[15], 2);
  // 24 frames hold six fourth frames, and two pieces make twelve steps of them: two full turns of
  // 6.
  EXPECT_EQ(rd8(Group(2)), 0u);
}

TEST_F(CedarPieces, APieceExactlyItsRangeAwayStaysOnePixelFurtherItLeaves) {
  struct Case {
    int16_t y;
    uint8_t count;
    bool leaves, flyer;
  };
  // Both bounds belong to the range: 500 + 40 and 500 - 40 stay, 541 and 459 leave. The last row
  // combines count 0 with leaving, which is what lets a flyer out; count 0 alone, as in the first
  // two rows, does not.
  const Case cases[] = {{540, 0, false, false}, {460, 0, false, false}, {541, 3, true, false},
                        {459, 0, true, true}};
  for (const Case& k : cases) {
    const uint32_t o = Spawn();
    wr16(o + kObjY + 2, uint16_t(k.y));
    wr8(o + kPieceCount, k.count);
    // The generator is itself of type 22 and live in pool A, so the test compares counts before
    // and after.
    const int flyers = Live(kPoolA, 22);
    Step(o);
    EXPECT_EQ((rd8(o + kObjState) & kObjRetiring) != 0, k.leaves) << k.y;
    if (k.leaves) {
      EXPECT_EQ(rd32(o + kObjFrames), Addr(pd::cedar_piece_frames[3])) << k.y;
      EXPECT_EQ(rd8(o + kObjFrame), 2u) << k.y;
    }
    // The group's first piece lets a side flyer out beside it.
    EXPECT_EQ(Live(kPoolA, 22) - flyers, k.flyer ? 1 : 0) << k.y;
  }
  // No record for the flyer: the group's busy byte is cleared.
  wr8(Group(2) + 2, 17);
  limit_[kPoolA] = 0;
  // This piece is 100 below its birth and has count 0, so it leaves and asks for a flyer that pool
  // A cannot give. The 17 put in the busy byte beforehand makes the clearing visible.
  const uint32_t o = Spawn();
  wr16(o + kObjY + 2, 400);
  wr8(o + kPieceCount, 0);
  Step(o);
  EXPECT_EQ(rd8(Group(2) + 2), 0u);
}

TEST_F(CedarPieces, ADestroyedGroupsPiecesFallAwayAndNoShotDestroysOne) {
  const uint32_t o = Spawn();
  wr16(o + kObjY + 2, 100);  // far out of its range: the fall comes first
  // The mark in the group's second byte is how the pieces learn that their group was destroyed;
  // nothing is written to the piece itself.
  wr8(Group(2) + 1, cf::kChildSubtype);
  Step(o);
  // Out of range, the piece would be retiring with pattern 2. Not retiring and pattern 0 prove
  // that the mark is looked at before the range.
  EXPECT_EQ(rd8(o + kObjState) & kObjRetiring, 0u);
  EXPECT_EQ(rd8(o + kObjFrame), 0u);
  // y grows upwards, so a falling piece needs a negative acceleration; the word holds 0xfff0 and
  // is read as signed.
  EXPECT_EQ(int16_t(rd16(o + kObjAccelY)), -16);
  EXPECT_EQ(rd32(o + kObjScript), Addr(pd::cedar_piece_fall_script));
  EXPECT_EQ(rd32(o + kObjFrames), Addr(pd::cedar_piece_frames[3]));
  EXPECT_EQ(rd8(o + kObjControl), kCtlRetireParked | kCtlScript);
  EXPECT_EQ(rd8(o + kObjCollide), 0x80u);
  // The fall's frames: patterns 0, 2, 1, 2, one frame each, looping.
  const uint8_t* s = pd::cedar_piece_fall_script;
  // A frame of the script takes 8 bytes with its pattern in the second, hence 1, 9, 17 and 25. The
  // byte after the four frames, at 32, is the loop mark.
  EXPECT_EQ(s[1], 0);
  EXPECT_EQ(s[9], 2);
  EXPECT_EQ(s[17], 1);
  EXPECT_EQ(s[25], 2);
  EXPECT_EQ(s[32], 254);

  wr8(o + kObjHits, 0);
  wr8(o + kObjCollide, 0x3a);
  cedar_cpu.a1 = o;
  cedar_piece_hit();
  // The hit routine puts the hits back to 1, so a piece brought to 0 by a shot lives on.
  EXPECT_EQ(rd8(o + kObjHits), 1u);
  // The hit bits 0x30 are taken out and the low half is kept: 0x3a becomes 0x0a.
  EXPECT_EQ(rd8(o + kObjCollide), 0x0au);
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script);
}

// The group table is the flyers' slot records; our groups' three bytes
// stay below the container count at +0xD6EE.
TEST_F(CedarPieces, TheGroupTableKeepsItsPlace) {
  // Pieces and flyers reach the same bytes under two names; if one address moved alone, a flyer's
  // slot would no longer be its group's record.
  static_assert(uint32_t(kWrPieceGroups) == uint32_t(cf::kWrFlyerSlots));
  EXPECT_EQ(cedar_piece_group(0), 0xd6c2u);
  // Groups are 8 bytes apart: 0xd6c2 + 3 * 8 = 0xd6da.
  EXPECT_EQ(cedar_piece_group(3), 0xd6dau);
  EXPECT_EQ(cedar_piece_group(32), 0xd6c2u) << "(+65 x 8) modulo 256";
  // Group 5 ends at 0xd6c2 + 40 + 2 = 0xd6ec, just below the count. A group 6 would start at
  // 0xd6f2, beyond it.
  for (uint8_t g = 0; g <= 5; ++g) EXPECT_LT(cedar_piece_group(g) + 2, uint32_t(kWrContainerCount)) << int(g);
}

// ---- Attached parts and the item container ---------------------------------------------------

class CedarParts : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    // The anchor exists, but its address is not stored for the parts. A test that wants a working
    // part writes kWrPart20AnchorC or kWrPart20AnchorB before it places one.
    anchor_ = Place(kPoolA, nullptr, 1000, 500);
    wr8(anchor_ + kObjState, kObjActive);
    wr8(anchor_ + kObjType, cf::kSwingType);
  }
  uint32_t anchor_ = 0;
};

TEST_F(CedarParts, WithoutItsAnchorAPartsStartOnlyWaits) {
  for (CedarRoutine start : {cedar_part20_c_start, cedar_part20_b_start}) {
    cedar_cpu.resume = 0;
    const uint32_t o = Place(kPoolA, start, 400, 120, 'A');
    // The record stays in its set-up state without a type, so the start can be run again once
    // there is an anchor.
    EXPECT_EQ(rd8(o + kObjState), kObjSetupPending);
    EXPECT_EQ(rd8(o + kObjType), 0u);
    EXPECT_EQ(cedar_cpu.resume, cedar_resume_draw);
  }
  // The B part was placed with byte A, which makes guards, but it must not make them before its
  // anchor is there.
  EXPECT_EQ(Live(kPoolC, cf::kGuardType), 0);
}

TEST_F(CedarParts, APartCopiesItsAnchorsPoseAndNeverDies) {
  // This has to come before Place, which already runs the start routine.
  wr32(cedar_wram(kWrPart20AnchorC), anchor_);
  const uint32_t o = Place(kPoolA, cedar_part20_c_start, 400, 120, 'B');
  EXPECT_EQ(rd8(o + kObjState), kObjActive);
  EXPECT_EQ(rd8(o + kObjType), kPart20Type);
  // The kind comes from the start routine and not from the placement byte, which is B here.
  EXPECT_EQ(rd8(o + kObjKind), 'C');
  EXPECT_EQ(rd8(o + kObjHits), 255u);
  EXPECT_EQ(rd8(o + 29), 78u);
  EXPECT_EQ(rd32(o + 68), anchor_);
  EXPECT_EQ(rd32(o + kObjFrames), Addr(pd::cedar_part20_frames[1]));
  for (uint8_t step : {0, 5, 11, 31}) {
    // The C part takes its pose from the anchor's +69, and the step is the index into the pose
    // table. The B part reads +68 instead.
    wr8(anchor_ + 69, step);
    cedar_cpu.a1 = o;
    cedar_part20_c_follow();
    EXPECT_EQ(rd8(o + kObjFlags), pd::part20_pose_table[step].motion) << int(step);
    EXPECT_EQ(rd8(o + kObjFrame), pd::part20_pose_table[step].pattern) << int(step);
  }
  // Repeated hits show that the 255 is restored on each of them, not merely large enough to last.
  for (int hit = 0; hit < 3; ++hit) {
    wr8(o + kObjHits, 0);
    wr8(o + kObjCollide, 0x30);
    cedar_cpu.a1 = o;
    cedar_part20_hit();
    EXPECT_EQ(rd8(o + kObjHits), 255u);
    EXPECT_EQ(rd8(o + kObjCollide), 0u);
  }
}

TEST_F(CedarParts, TheBPartWithByteAMakesTheRingGuards) {
  wr32(cedar_wram(kWrPart20AnchorB), anchor_);
  const uint32_t a = Place(kPoolA, cedar_part20_b_start, 400, 120, 'A');
  EXPECT_EQ(rd8(a + kObjKind), 'B');
  EXPECT_EQ(rd8(a + kObjFlags), 0x60u);
  EXPECT_EQ(rd32(a + kObjFrames), Addr(pd::cedar_part20_frames[0]));
  EXPECT_EQ(Live(kPoolC, cf::kGuardType), 4);
  // A second part with another byte leaves the guards at four, and it gets its own flags and frame
  // table.
  const uint32_t other = Place(kPoolA, cedar_part20_b_start, 400, 120, 'C');
  EXPECT_EQ(rd8(other + kObjFlags), 0x50u);
  EXPECT_EQ(rd32(other + kObjFrames), Addr(pd::cedar_part20_frames[1]));
  EXPECT_EQ(Live(kPoolC, cf::kGuardType), 4);
  wr8(anchor_ + 68, 13);
  cedar_cpu.a1 = other;
  cedar_part20_b_follow();
  EXPECT_EQ(rd8(other + kObjFrame), 5u);
}

TEST_F(CedarParts, AContainerDropsItsItemAtItsOffsetAndGoesWithoutOneFarOut) {
  Camera(900, 0);
  // The 7 is there to be overwritten: a container's start sets the count to 0.
  wr16(cedar_wram(kWrContainerCount), 7);
  const uint32_t o = Place(kPoolC, cedar_container28_start, 1000, 200, 0x80);
  EXPECT_EQ(rd16(cedar_wram(kWrContainerCount)), 0u);
  EXPECT_EQ(rd8(o + kObjType), kContainer28Type);
  EXPECT_EQ(rd8(o + 29), 77u) << "a placement byte below 0";
  EXPECT_EQ(rd8(o + kObjOwnRoutine), 1u);
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_draw);
  EXPECT_EQ(rd8(Place(kPoolC, cedar_container28_start, 1000, 200, 3) + 29), 116u);

  struct Case {
    uint8_t place;
    int16_t x, y;
    uint8_t form;  // the container set-up: A 0, B 1
  };
  // Bit 0x40 of the placement byte picks form B, and the rest picks the offset: 3 keeps x at 1000,
  // while 8 moves it 64 left to 936.
  const Case cases[] = {{3, 1000, 192, 0}, {0x40 | 3, 1000, 192, 1}, {8, 936, 128, 0}, {0x40 | 8, 936, 200, 1}};
  for (const Case& k : cases) {
    const uint32_t c = Place(kPoolC, cedar_container28_start, 1000, 200, k.place);
    // The hit bit alone sets the drop off; no shot object is needed.
    wr8(c + kObjCollide, 0x20);
    const int before = Live(kPoolC, cf::kContainerType);
    Frame(cedar_container28_step, c);
    EXPECT_EQ(rd8(c + kObjStep), 6u);
    ASSERT_EQ(Live(kPoolC, cf::kContainerType), before + 1) << int(k.place);
    uint32_t drop = 0;
    for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
      // The containers this test placed are still in the pool. They are ruled out by c and by
      // their start routine, which leaves the record that the drop set up.
      const uint32_t d = cedar_pool_object(kPoolC, i);
      if (rd8(d + kObjType) == cf::kContainerType && rd8(d + kObjOwnRoutine) == 1 && d != c &&
          rd32(d + kObjRoutine) != cedar_routine_addr(cedar_container28_start))
        drop = d;
    }
    ASSERT_NE(drop, 0u);
    EXPECT_EQ(X(drop), k.x) << int(k.place);
    // The y is compared for form B alone, so the y values in the rows of form A are not checked.
    if (k.form == 1) {
      EXPECT_EQ(Y(drop), k.y) << int(k.place);
    }
    EXPECT_EQ(rd8(drop + 72), k.form) << int(k.place);
    // The drop is taken out by hand, or the next case's search could find it instead of its own.
    wr8(drop + kObjType, 0);
    wr8(drop + kObjState, 0);
    // Step 6, set in the frame of the hit, is carried out in the next one: the container is freed
    // one frame after its drop.
    Frame(cedar_container28_step, c);
    EXPECT_TRUE(Freed(c));
  }
  // Four drops leave 1 and not 4, since each new container's start put the count back to 0 before
  // its own drop.
  EXPECT_EQ(rd16(cedar_wram(kWrContainerCount)), 1u) << "every start clears the count";
  // 608 and more outside the view (the far-view test's removal): removed,
  // nothing dropped.
  Hook("cedar_obj_far_view", [] {
    // The container at 1900 gives 1900 - 900 + 608 = 1608, over 1600, and goes to step 6; the ones
    // at 1000 give 708 and would stay.
    if (X(cedar_cpu.a1) - 900 + 608 > 1600) wr8(cedar_cpu.a1 + kObjStep, 6);
  });
  const int before = Live(kPoolC, cf::kContainerType);
  const uint32_t far = Place(kPoolC, cedar_container28_start, 900 + 1000, 200, 3);
  Frame(cedar_container28_step, far);
  EXPECT_EQ(rd8(far + kObjStep), 6u);
  Frame(cedar_container28_step, far);
  EXPECT_TRUE(Freed(far));
  EXPECT_EQ(Live(kPoolC, cf::kContainerType), before);
  EXPECT_EQ(rd16(cedar_wram(kWrContainerCount)), 0u);
}

// ---- The ring ---------------------------------------------------------------------------

class CedarRing31 : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    parent_ = Place(kPoolA, nullptr, 1000, 300);
    wr8(parent_ + kObjState, kObjActive);
    wr8(parent_ + kObjType, 29);
    wr8(parent_ + kObjFlags, 0x61);
  }
  // Runs the spawner with the parent in a1 and looks the centre up in pool E. Type alone is not
  // enough for that, so the routine field is compared too. Returns 0 if no centre was made.
  uint32_t Make() {
    cedar_cpu.a1 = parent_;
    cedar_spawn_e_setup();
    EXPECT_EQ(cedar_cpu.a1, parent_);
    for (int k = 0; k < kCedarPools[kPoolE].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolE, k);
      if (rd8(o + kObjType) == kRingType && rd32(o + kObjRoutine) == cedar_routine_addr(cedar_spawn_e_setup)) return o;
    }
    return 0;
  }
  static std::vector<uint32_t> Satellites(uint32_t centre) {
    std::vector<uint32_t> v;
    // The centre holds six satellite addresses from +76 on; a slot of 0 means that the pool had no
    // record for that one.
    for (uint32_t i = 0; i < 6; ++i)
      if (rd32(centre + 76 + 4 * i) != 0) v.push_back(rd32(centre + 76 + 4 * i));
    return v;
  }
  uint32_t parent_ = 0;
};

TEST_F(CedarRing31, TheTablesAsGiven) {
  // Entries are x, y pairs for 32 angles, clockwise from the top: 0 up, 8 right, 16 down, 24 left.
  // The circle is flattened, 256 wide and 213 high.
  EXPECT_EQ(pd::ring_circle[0][0], 0);
  EXPECT_EQ(pd::ring_circle[0][1], 213);
  EXPECT_EQ(pd::ring_circle[8][0], 256);
  EXPECT_EQ(pd::ring_circle[8][1], 0);
  EXPECT_EQ(pd::ring_circle[16][1], -213);
  EXPECT_EQ(pd::ring_circle[24][0], -256);
  EXPECT_EQ(pd::ring_circle[4][0], 181) << "256 sin 45 degrees, truncated";
  // Six satellites share 32 angles, 5.33 apart, rounded to whole steps: 10.67 becomes 11 and 26.67
  // becomes 27.
  const uint8_t offsets[6] = {0, 5, 11, 16, 21, 27};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pd::ring_angle_offsets[i], offsets[i]);
  const int16_t spread[3][2] = {{0, 21}, {4, 20}, {9, 19}}, speeds[3][2] = {{0, 486}, {113, 476}, {222, 448}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pd::ring_spread[size_t(i)][0], spread[i][0]);
    EXPECT_EQ(pd::ring_spread[size_t(i)][1], spread[i][1]);
    EXPECT_EQ(pd::ring_centre_speeds[size_t(i)][0], speeds[i][0]);
    EXPECT_EQ(pd::ring_centre_speeds[size_t(i)][1], speeds[i][1]);
  }
}

TEST_F(CedarRing31, PoolENearlyEmptyGivesFewerSatellitesOrNoCentre) {
  struct Case {
    int room;
    bool centre;
    std::vector<uint8_t> indexes;
  };
  // The centre takes the first record and the satellites follow from index 5 down, so room for 4
  // gives the centre with 5, 4 and 3.
  const Case cases[] = {{7, true, {5, 4, 3, 2, 1, 0}}, {4, true, {5, 4, 3}}, {1, true, {}}, {0, false, {}}};
  for (const Case& k : cases) {
    // The ring of the case before is wiped, or its records would count against the room set below.
    // The comma joins both writes into one loop body.
    for (int i = 0; i < kCedarPools[kPoolE].count; ++i) wr8(cedar_pool_object(kPoolE, i) + kObjType, 0),
                                                          wr8(cedar_pool_object(kPoolE, i) + kObjState, 0);
    limit_[kPoolE] = k.room;
    const uint32_t centre = Make();
    ASSERT_EQ(centre != 0, k.centre) << k.room;
    if (!k.centre) continue;
    std::vector<uint8_t> got;
    for (uint32_t s : Satellites(centre)) got.push_back(rd8(s + 64));
    // Sorting through reverse iterators gives descending order, so the comparison does not depend
    // on which slot holds which satellite.
    std::sort(got.rbegin(), got.rend());
    EXPECT_EQ(got, k.indexes) << k.room;
  }
}

TEST_F(CedarRing31, TheCentreFliesByItsParentsDirectionAndTheSatellitesTurnAndSpread) {
  // The parent's +65 is the direction; 1 picks the speeds 113, 476 from the second row of
  // ring_centre_speeds.
  wr8(parent_ + 65, 1);
  const uint32_t centre = Make();
  ASSERT_NE(centre, 0u);
  EXPECT_EQ(X(centre), 1000);
  EXPECT_EQ(Y(centre), 300);
  EXPECT_EQ(rd8(centre + kObjFlags), 0x64u);
  EXPECT_EQ(rd8(centre + kObjCollide), 0x42u);
  EXPECT_EQ(rd8(centre + kObjControl), 3u);
  EXPECT_EQ(rd16(centre + kObjSpeedX), 113u);
  EXPECT_EQ(rd16(centre + kObjSpeedY), 476u);
  EXPECT_EQ(rd8(parent_ + 66), 1u);
  EXPECT_EQ(Routine(centre, kObjOffRoutine), cedar_routine_addr(cedar_ring31_centre_end));
  const std::vector<uint32_t> sats = Satellites(centre);
  ASSERT_EQ(sats.size(), 6u);
  const uint32_t s1 = rd32(centre + 76 + 4);
  EXPECT_EQ(rd8(s1 + 64), 1u);
  EXPECT_EQ(rd8(s1 + 72), 5u);
  // 300 frames go past the 255 where the spread stops and through nine full turns of 32 steps.
  for (int f = 1; f <= 300; ++f) {
    // The centre must run first: the satellite works from the angle at +72 and the spread at +73
    // that the centre has just stepped.
    Frame(cedar_ring31_centre_step, centre);
    Frame(cedar_ring31_sat_step, s1);
    const uint8_t angle = (5 + f) & 31, g = uint8_t(std::min(f, 255));
    EXPECT_EQ(rd8(centre + 72), uint8_t(f & 31));
    EXPECT_EQ(rd8(s1 + 72), angle);
    const auto& c = pd::ring_circle[angle];
    const auto& sp = pd::ring_spread[angle];
    // In 16.16 fixed point the circle counts in sixteenths of a pixel and the spread in 256ths: at
    // frame 3 the angle is 5 + 3 = 8, whose 256 makes 16 pixels. The centre's speed is not applied
    // here, so its x stays 1000.
    const int32_t want_x = (1000 << 16) + (c[0] << 12) + ((sp[0] * g) << 8);
    EXPECT_EQ(int32_t(rd32(s1 + kObjX)), want_x) << f;
  }
  EXPECT_EQ(rd8(centre + 73), 255u) << "the spread counter stops at 255";
  // At angle 0 the widest ring: 16 pixels of circle, 21 of spread.
  wr8(centre + 72, 27);
  // Only the satellite runs, so the centre's 27 is not stepped on; 27 + 5 = 32 wraps to angle 0.
  Frame(cedar_ring31_sat_step, s1);
  EXPECT_EQ(rd8(s1 + 72), 0u);
  // 3408 + 5355 = 8763, and 8763 / 256 is 34 whole pixels.
  EXPECT_EQ(Y(s1) - Y(centre), (213 * 16 + 21 * 255) / 256);
}

TEST_F(CedarRing31, HittingTheCentreMorphsOrWeakensThePlayer) {
  const uint32_t hook = cedar_game_record(kGrPlayerRoutine);
  struct Case {
    const char* what;
    uint8_t untouchable, timer, form;
    CedarRoutine installed;  // null: the player routine unchanged
  };
  // A timer that is not 0 leads to the morph unless the form is already 4; a timer of 0 leads to
  // weakening unless the form is 0. Untouchable comes before both.
  const Case cases[] = {
      {"morphs", 0, 1, 0, cedar_players::cedar_player_morph_start},
      {"already morphed", 0, 1, 4, nullptr},
      {"weakens", 0, 0, 1, cedar_players::cedar_player_weaken_start},
      {"form 0: nothing to weaken", 0, 0, 0, nullptr},
      {"untouchable", 1, 1, 0, nullptr},
  };
  for (const Case& k : cases) {
    for (int i = 0; i < kCedarPools[kPoolE].count; ++i) wr8(cedar_pool_object(kPoolE, i) + kObjType, 0),
                                                          wr8(cedar_pool_object(kPoolE, i) + kObjState, 0);
    // The parent is not of type 29 here, because the end of a ring resets +66 for that type and
    // would hide the 255 checked below.
    wr8(parent_ + kObjType, 18);
    wr8(parent_ + 66, 0);
    const uint32_t centre = Make();
    // With the hook at 0, any routine installed by the hit shows, and 0 afterwards means that the
    // player was left alone.
    wr32(hook, 0);
    Set8(0x0931, k.untouchable);
    // Both bytes start at 5 because the hit has to clear them in each case, even for an
    // untouchable player.
    Set8(0xc052, 5);
    Set8(0x0962, 5);
    wr8(p_ + 16, k.timer);
    wr8(p_ + 17, k.form);
    wr8(centre + kObjCollide, 0x62);
    cedar_cpu.a1 = centre;
    cedar_ring31_centre_hit();
    EXPECT_EQ(cedar_cpu.resume, cedar_resume_script) << k.what;
    EXPECT_EQ(W8(0xc052), 0u) << k.what;
    EXPECT_EQ(W8(0x0962), 0u) << k.what;
    EXPECT_EQ(rd32(hook), k.installed ? cedar_routine_addr(k.installed) : 0u) << k.what;
    const bool struck = k.untouchable == 0;
    // An untouchable player costs the centre just its hit bit, 0x62 to 0x42, and the ring flies
    // on. Otherwise its collision is switched off, even where the player's form did not change.
    EXPECT_EQ(rd8(centre + kObjCollide), struck ? 0u : 0x42u) << k.what;
    EXPECT_EQ(rd8(centre + kObjControl), struck ? 41u : 3u) << k.what;
    EXPECT_EQ(rd8(parent_ + 66), struck ? 255u : 1u) << k.what;
    for (uint32_t s : Satellites(centre))
      EXPECT_EQ((rd8(s + kObjState) & kObjRetiring) != 0, struck) << k.what;
  }
}

TEST_F(CedarRing31, TheEndRetiresTheRingAndFreesItsCreature) {
  const uint32_t centre = Make();
  cedar_cpu.a1 = centre;
  cedar_ring31_centre_end();
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_park);
  EXPECT_TRUE(rd8(centre + kObjState) & kObjRetiring);
  // The spawner had set this byte to 1, which marks the parent's ring as out.
  EXPECT_EQ(rd8(parent_ + 66), 0u) << "a type-29 parent spawns again";
  for (uint32_t s : Satellites(centre)) EXPECT_TRUE(rd8(s + kObjState) & kObjRetiring);
}

}  // namespace
