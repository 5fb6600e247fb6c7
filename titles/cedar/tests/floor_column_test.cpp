// The rising floor and the sinking block column on the fixture of
// placed_fixture.h: the floor's pieces in their slots, its carry and what
// it holds, its end at the risen scroll, a short pool; the column's start
// table, its landing and carry rules, a whole descent with the player.
#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace {

using namespace placedtest;
namespace cp = cedar_placed;
namespace cs = cedar_stage;

// Runs the floor through its controller c_ alone; the pieces are moved by that one routine and
// read back through it. Start has to come first, as c_ is 0 until then.
class Floor : public Placed {
 protected:
  // The floor placed in pool E and started; one frame at the scroll.
  uint32_t Start(int16_t scroll_x = 0, int16_t scroll_y = 100) {
    // The scroll has to be set before the first frame, which takes the floor's height from it: 100
    // + 48 = 148.
    Camera(scroll_x, scroll_y);
    c_ = Place(kPoolE, cedar_floor_start, 192, 64);
    Run(20);
    return c_;
  }
  // Returns d7 as the routine leaves it. The floor subtracts the pieces it holds, so 20 comes back
  // as 8 with twelve pieces and as 19 with one.
  uint32_t Run(uint32_t d7 = 20) {
    Frame(cedar_floor_run, c_, d7);
    return cedar_cpu.d7;
  }
  // The controller keeps its pieces' addresses as twelve 32-bit values from byte 80, so k runs
  // from 0 to 11. An entry of 0 means the pool gave no piece.
  uint32_t Piece(int k) const { return rd32(c_ + 80 + 4 * uint32_t(k)); }
  uint32_t c_ = 0;
};

TEST_F(Floor, ItsTwelvePiecesKeepToTheSlotsOfTheScrollsBand) {
  Start();
  EXPECT_EQ(X(c_), 1920);
  EXPECT_EQ(Y(c_), 148) << "scroll y + 48";
  EXPECT_EQ(W8(cp::kWrFloorCount), 13u);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(X(Piece(k)), 24 + 48 * k) << k;
    EXPECT_EQ(rd8(Piece(k) + kObjFrame), uint32_t(k & 1)) << k;
  }
  EXPECT_EQ(Run(20), 8u) << "the runner's count lowered by the twelve";
  // Twelve slots of 48 make a band of 576. At scroll x 128 the pieces at 24 and 72 go on to 600
  // and 648, while the one at 120 stays.
  Camera(128, 140);
  for (int f = 0; f < 8; ++f) Run(20);
  EXPECT_EQ(X(Piece(0)), 600);
  EXPECT_EQ(X(Piece(1)), 648);
  EXPECT_EQ(X(Piece(2)), 120);
  EXPECT_EQ(Y(Piece(5)), 188);
  // The look adds 2 to the frame, so neighbouring pieces still differ: piece 3 goes from 1 to 3.
  Set16(cp::kWrAltLook, 1);
  Run();
  EXPECT_EQ(rd8(Piece(3) + kObjFrame), 3u) << "the alternate look";
}

TEST_F(Floor, ItCarriesThePlayerBelowItsXAndHoldsTheBodyAndTheType3ObjectsOnItsTop) {
  Start();
  // The last argument is his motion: 0 on the ground, 1 rising, 2 falling. He boards while falling
  // and is then carried with motion 0.
  Player(500, 180, 2);
  Run();
  EXPECT_EQ(Y(p_), 187) << "the controller's y + 39";
  EXPECT_EQ(W8(cp::kWrPlayerOnFloor), 1u);
  // Scroll y 110 puts the controller at 158, so he stands at 158 + 39 = 197, or at 189 when
  // crouched.
  Camera(0, 110);
  Player(500, 187, 0);
  Run();
  EXPECT_EQ(Y(p_), 197) << "carried up with the view";
  wr8(p_ + kObjHits, cp::kCrouched);
  Player(500, 180, 0);
  Run();
  EXPECT_EQ(Y(p_), 189) << "crouched, 8 lower";
  wr8(p_ + kObjHits, 0);
  Player(500, 189, 1);
  Run();
  EXPECT_EQ(W8(cp::kWrPlayerOnFloor), 0u) << "let go when he leaves the ground";
  Player(1920, 150, 2);
  Run();
  EXPECT_EQ(Y(p_), 150) << "at x 1920 he is not boarded";
  // The thrown body at + 36, pool F's type-3 objects at + 16 by subtype.
  Take(kPoolB);
  // Take leaves the object in a0, so it is copied before a later call can replace it.
  const uint32_t body = cedar_cpu.a0;
  wr8(body + kObjState, kObjActive);
  wr16(body + kObjX + 2, 700);
  wr16(body + kObjY + 2, 150);
  wr8(body + 75, 1);
  wr32(cedar_wram(cs::kWrRider2), body);
  Set8(cs::kWrRider2Flag, 1);
  // With the controller at y 158 the first three go to 158 + 16 = 174. The fourth stands at the
  // controller's own x, 1920, and is left alone as the player was there.
  const uint32_t a = PoolF(0, 0, 800, 160), b = PoolF(1, 1, 900, 160), c = PoolF(2, 2, 1000, 160),
                 far = PoolF(3, 0, 1920, 160);
  Run();
  EXPECT_EQ(Y(body), 194);
  EXPECT_EQ(rd8(body + 75), 0u);
  for (uint32_t f : {a, b, c}) EXPECT_EQ(Y(f), 174);
  EXPECT_EQ(Y(far), 160);
  // Three objects are held but each of these runs once, so at least one subtype is held without
  // either.
  EXPECT_EQ(CallsTo("cedar_spawn_init_state"), 1);
  EXPECT_EQ(CallsTo("cedar_spawn_init_kind_b"), 1);
}

TEST_F(Floor, AtScroll1536TheSecondSectionBeginsOnceAndTheFloorEndsBehindTheView) {
  Start();
  // Several frames are run at this scroll to show that the calls counted below are not repeated.
  Camera(0, 1536);
  for (int f = 0; f < 5; ++f) Run();
  EXPECT_EQ(rd8(c_ + kObjStep), 4u);
  EXPECT_EQ(rd8(p_ + kPlArea), 1u);
  EXPECT_EQ(CallsTo("cedar_player_state_apply"), 1);
  EXPECT_EQ(CallsTo("cedar_timer_reset"), 1);
  Player(500, 1580, 0);
  Run();
  EXPECT_EQ(Y(p_), 1623) << "it keeps carrying (he boarded as it rose)";
  // 2177 is 257 past the controller's x of 1920. The 13 freed objects are the twelve pieces and
  // the controller.
  Camera(2177, 1536);
  Run();
  Run();
  EXPECT_TRUE(Freed(c_));
  EXPECT_EQ(freed_.size(), 13u);
  EXPECT_EQ(W8(cp::kWrFloorCount), 0u);
}

TEST_F(Floor, WithAShortPoolItRunsThePiecesItHoldsAndRefreshesTheirCells) {
  limit_[kPoolE] = 2;  // the controller and one piece
  Start();
  EXPECT_EQ(W8(cp::kWrFloorCount), 2u);
  EXPECT_NE(Piece(0), 0u);
  EXPECT_EQ(Piece(1), 0u);
  EXPECT_EQ(Run(20), 19u) << "lowered by the one it holds";
  // Every attribute of the second plane with bits 7-8 set: the visible
  // piece brings six cells a frame to the front, a row further each frame.
  const uint32_t plane = cedar_image_addr(kCedarPlane2);
  // A cell takes four bytes with its attribute in the second word. Bringing it to the front adds
  // bits 5-6, turning 0x180 into 0x1e0, the value `fronted` counts.
  for (uint32_t at = 0; at < 0x4000; at += 4) wr16(plane + at + 2, 0x180);
  const auto fronted = [plane] {
    int n = 0;
    for (uint32_t at = 0; at < 0x4000; at += 4) n += rd16(plane + at + 2) == 0x1e0;
    return n;
  };
  // Offsets are read before each frame. They step by 16 and go from 64 back to 0; the two frames
  // already run account for the first 32. Five rows of six cells make 30, and the sixth frame
  // meets row 32 again, so the count stays there.
  std::vector<int> offsets, counts;
  for (int f = 0; f < 6; ++f) {
    offsets.push_back(rd16(Piece(0) + 70));
    Run();
    counts.push_back(fronted());
  }
  EXPECT_EQ(offsets, (std::vector<int>{32, 48, 64, 0, 16, 32}));
  EXPECT_EQ(counts, (std::vector<int>{6, 12, 18, 24, 30, 30})) << "five rows, then the same again";
  // The draw comes before the cell refresh within a frame, so hiding the piece here already counts
  // in that frame and the offset stays at the 48 the loop left.
  Hook("cedar_obj_draw", [] { wr8(cedar_cpu.a1 + kObjVisible, 0); });
  Run();
  Run();
  EXPECT_EQ(rd16(Piece(0) + 70), 48u) << "an invisible piece keeps its offset";
  Camera(2177, 1536);
  for (int f = 0; f < 3; ++f) Run();
  EXPECT_EQ(freed_.size(), 2u);
  EXPECT_EQ(W8(cp::kWrFloorCount), 0u);
}

// ---- The column ---------------------------------------------------------------------------------------

class Column : public Placed {
 protected:
  void SetUp() override {
    Placed::SetUp();
    // The start checks this count before it takes any block, so it must cover the longest column
    // used here, 13 blocks.
    Set8(kCedarPools[kPoolE].free_count, 60);
  }
  // The blocks of the column, top first.
  static std::vector<uint32_t> Blocks() {
    // Blocks are known by type 68 alone and listed in slot order, which is top first because the
    // start fills the slots from the top block.
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolE].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolE, k);
      if (rd8(o + kObjType) == 68) out.push_back(o);
    }
    return out;
  }
  // A frame of the head and every block, the runner's way.
  void All(uint32_t head) {
    Frame(cedar_column_run, head, 5);
    // The list is built once, after the head's run, so it shows the pool as the head left it. d7
    // is set anew for each block, so one block's change to it does not reach the next.
    for (uint32_t b : Blocks()) {
      cedar_cpu.a1 = b;
      cedar_cpu.d7 = 3;
      if (const CedarRoutine r = cedar_obj_routine(kObjRoutineOffset)) r();
    }
  }
};

TEST_F(Column, ItsSubtypeGivesItsBlocksHeightAndSpeedAndAShortPoolOrABadSubtypeEndsIt) {
  struct Case {
    uint8_t sub;
    size_t blocks;
    int16_t top;
    uint16_t speed, accel;
  };
  for (const Case& c : {Case{0, 13, 832, 256, 8}, Case{6, 6, 304, 576, 64}, Case{14, 2, 64, 256, 8}}) {
    // Each case needs empty pools and a column count of 0 again, or the blocks of the case before
    // would be counted too.
    SetUp();
    const uint32_t h = Place(kPoolA, cedar_column_start, 300, 0, c.sub);
    const std::vector<uint32_t> b = Blocks();
    ASSERT_EQ(b.size(), c.blocks) << int(c.sub);
    EXPECT_EQ(Y(b[0]), c.top);
    EXPECT_EQ(Y(b[1]), c.top - 24);
    // The second block is 24 above the top one's y value in the list and the rest follow by 16:
    // subtype 0 ends at 832 - 24 - 16 * 11 = 632.
    EXPECT_EQ(Y(b.back()), c.top - 24 - 16 * int(c.blocks - 2));
    EXPECT_EQ(rd16(h + 120), c.speed);
    EXPECT_EQ(rd16(h + 114), c.accel);
    EXPECT_EQ(W8(cp::kWrColumnCount), 1u);
  }
  SetUp();
  // One short of the 13 that subtype 0 needs: no block is taken at all, and the head is freed by
  // its first frame.
  Set8(kCedarPools[kPoolE].free_count, 12);
  const uint32_t h = Place(kPoolA, cedar_column_start, 300, 0, 0);
  EXPECT_TRUE(Blocks().empty());
  Frame(cedar_column_run, h);
  EXPECT_TRUE(Freed(h));
  EXPECT_EQ(W8(cp::kWrColumnCount), 0u);
  // 1 is odd and 16 is past 14; both are refused in the start itself, so no frame is needed before
  // the check.
  for (uint8_t sub : {1, 16}) {
    SetUp();
    const uint32_t bad = Place(kPoolA, cedar_column_start, 300, 0, sub);
    EXPECT_TRUE(Freed(bad)) << int(sub);
    EXPECT_EQ(W8(cp::kWrColumnCount), 0u);
  }
}

TEST_F(Column, ThePlayerLandsFallingAndIsCarriedDownToTheHeadWhichPullsHimInAndReleasesHim) {
  const uint32_t h = Place(kPoolA, cedar_column_start, 300, 16, 14);
  const uint32_t top = Blocks()[0];
  All(h);
  // Rising, he does not land; falling onto it, he does.
  Player(310, 100, 1);
  All(h);
  EXPECT_EQ(rd8(top + 66), 0u);
  Player(310, 100, 2);
  All(h);
  EXPECT_EQ(Y(p_), 103) << "the top block's y + 39";
  int16_t last = Y(p_);
  bool carried_down = false, pulled = false, resumed = false;
  int pull_frames = -1, release_frame = -1;
  for (int f = 0; f < 400 && release_frame < 0; ++f) {
    // Motion 0 is set again each frame because any other would make the block let him go. His x
    // and y are passed back unchanged, so his movement comes from the column.
    Player(X(p_), Y(p_), 0);
    All(h);
    if (Y(p_) < last) carried_down = true;
    last = Y(p_);
    // He starts at 310 with the head at 300. Meeting 309 exactly shows a step of one pixel, as a
    // longer one would pass over it.
    if (X(p_) == 309 && !pulled) pulled = true;
    if (rd32(cedar_wram(cp::kWrPlayerRoutine2)) == RoutineAt(cedar_players::cedar_input_hands_off)) resumed = true;
    if (rd8(h + kObjStep + 1) == 8 && pull_frames < 0) pull_frames = f;
    if (PlayerRoutine() == RoutineAt(cedar_players::cedar_player_die)) release_frame = f;
  }
  EXPECT_TRUE(carried_down);
  EXPECT_TRUE(resumed);
  EXPECT_TRUE(pulled) << "a pixel a frame toward the head's x";
  // If the pull was never seen, pull_frames is still -1 and the difference below would mean
  // nothing.
  ASSERT_GE(pull_frames, 0);
  EXPECT_EQ(release_frame - pull_frames, 70);
  EXPECT_EQ(X(p_), 300);
  EXPECT_EQ(rd8(h + kObjKind), uint32_t('C'));
  EXPECT_TRUE(Blocks().empty()) << "the blocks are gone; the head stays";
  EXPECT_EQ(W8(cp::kWrColumnCount), 1u);
}

TEST_F(Column, TheFreezeHoldsTheColumnButTheTopBlockStillCarries) {
  const uint32_t h = Place(kPoolA, cedar_column_start, 300, 16, 12);
  All(h);
  Player(300, 130, 2);
  All(h);
  All(h);
  for (int f = 0; f < 10; ++f) {
    Player(X(p_), Y(p_), 0);
    All(h);
  }
  const std::vector<uint32_t> before = Blocks();
  std::vector<int16_t> ys;
  for (uint32_t b : before) ys.push_back(Y(b));
  // The freeze stays on to the end of the test, so the letting go and the blocks' removal below
  // happen under it too.
  Set8(cp::kWrFreeze, 1);
  for (int f = 0; f < 10; ++f) {
    Player(X(p_), Y(p_), 0);
    All(h);
  }
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Y(before[i]), ys[i]) << i;
  EXPECT_EQ(Y(p_), ys[0] + 39) << "still carried";
  // A motion other than 0 lets him go at once.
  Player(X(p_), Y(p_), 2);
  All(h);
  EXPECT_EQ(rd8(before[0] + 66), 0u);
  // Every block goes once it is more than 288 above the camera.
  Camera(0, int16_t(-288));
  // With the camera at -288 the limit lies at y 0, so blocks with a y above 0 are past it.
  All(h);
  All(h);
  EXPECT_TRUE(Blocks().empty());
}

}  // namespace
