// The guardians' launched pieces on guardian_fixture.h, each on a core
// set by the test: the speeds of pose 2 by form and mirroring, the rows
// on the core, the fade when the core dies early, the break when shot,
// and the end of a piece gone from view.
#include "titles/cedar/data/guardian_data.h"
#include "titles/cedar/tests/guardian_fixture.h"

namespace {

using namespace guardtest;
namespace cg = cedar_guardian;

class GuardianPiece : public Guardian {
 protected:
  // A fighting core of the form at (1000, 200) in `pose`; a piece launched from it.
  uint32_t Launch(bool g4, uint8_t pose, uint8_t variant = 0) {
    core_ = Place(kPoolA, nullptr, 1000, 200, variant);
    wr8(core_ + kObjType, kGuardType);
    wr8(core_ + kObjStep, 2);
    wr8(core_ + kCorePose, pose);
    wr32(cedar_wram(kWrGdCore), core_);
    Take(kPoolB);
    const uint32_t p = cedar_cpu.a0;
    cedar_cpu.a1 = core_;
    (g4 ? cedar_g4_piece_setup : cedar_gd_piece_setup)();
    EXPECT_EQ(cedar_cpu.a1, core_);
    run_ = g4 ? cedar_g4_piece_run : cedar_gd_piece_run;
    return p;
  }
  void Frames(uint32_t p, int n) {
    for (int i = 0; i < n; ++i) Frame(run_, p);
  }
  static int32_t X32(uint32_t o) { return int32_t(rd32(o + kObjX)); }
  static int32_t Y32(uint32_t o) { return int32_t(rd32(o + kObjY)); }

  uint32_t core_ = 0;
  CedarRoutine run_ = nullptr;
};

TEST_F(GuardianPiece, PoseTwoFliesLevelAtItsFormsSpeedMirroredTowardLargerX) {
  struct Case {
    bool g4;
    uint8_t variant;
    int32_t speed_x;
  };
  for (Case c : {Case{false, 0, cg::Fix(-2.125)}, Case{true, 0, cg::Fix(-2.625)}, Case{true, 1, cg::Fix(2.625)}}) {
    SCOPED_TRACE(c.speed_x);
    coretest::Reset();
    SetUp();
    const uint32_t p = Launch(c.g4, 2, c.variant);
    EXPECT_EQ(rd8(p + kObjFlags), c.variant ? 162 : 98);
    Frames(p, 1);
    // On the core, 8 below it, through row 0 (10 frames) and row 1 (6).
    EXPECT_EQ(X(p), 1000);
    EXPECT_EQ(Y(p), 192);
    Frames(p, 16);
    EXPECT_EQ(Sub(p), 32);
    const int32_t x = X32(p), y = Y32(p);
    Frames(p, 4);
    EXPECT_EQ(X32(p) - x, 4 * c.speed_x);
    EXPECT_EQ(Y32(p), y);
  }
}

TEST_F(GuardianPiece, PoseZeroAndOneFlyDownTowardSmallerX) {
  for (uint8_t pose : {0, 1}) {
    coretest::Reset();
    SetUp();
    const uint32_t p = Launch(false, pose);
    Frames(p, 17);
    const int32_t x = X32(p), y = Y32(p);
    Frames(p, 1);
    EXPECT_EQ(X32(p) - x, cg::cedar_gd_piece_speed[pose][0]);
    EXPECT_EQ(Y32(p) - y, cg::cedar_gd_piece_speed[pose][1]);
  }
}

TEST_F(GuardianPiece, ACoreDyingInRowsZeroOrOneFadesItsPieceAPieceFurtherOnFliesOn) {
  struct Case {
    int frames;       // of the piece before its core dies
    uint8_t routine;  // the piece's a frame later
  };
  for (Case c : {Case{3, 4}, Case{14, 4}, Case{20, 2}}) {
    SCOPED_TRACE(c.frames);
    coretest::Reset();
    SetUp();
    const uint32_t p = Launch(false, 2);
    Frames(p, c.frames);
    wr8(core_ + kObjStep, 4);
    Frames(p, 1);
    EXPECT_EQ(St(p), c.routine);
    if (c.routine == 4) {
      // The rest of its row's time, then back to pool B.
      const int n = RunUntil(run_, p, [&] { return St(p) == 6; });
      EXPECT_LE(n, 10);
      Frames(p, 1);
      EXPECT_TRUE(Freed(p));
    } else {
      EXPECT_EQ(CallsTo("cedar_obj_collide_shots_player"), c.frames - 1);
    }
  }
}

TEST_F(GuardianPiece, AShotPieceBreaksAtOnceByThePoseItTook) {
  for (uint8_t pose : {0, 1, 2}) {
    coretest::Reset();
    SetUp();
    const uint32_t p = Launch(true, pose);
    Frames(p, 1);
    wr8(core_ + kCorePose, 2);
    wr8(p + kObjHits, 0);
    Frames(p, 1);
    EXPECT_EQ(St(p), 4);
    EXPECT_EQ(rd32(p + kObjScript), Addr(cg::cedar_g4_piece_scripts.brk[pose]));
    EXPECT_EQ(rd8(p + kPieceRowTime), 12);
    Frames(p, 12);
    EXPECT_EQ(St(p), 6);
  }
}

// The first stage's flight left a piece out of view neither moved nor
// released; it goes as the stage-group-4 piece goes.
TEST_F(GuardianPiece, APieceOutOfViewIsReleasedInEitherForm) {
  for (bool g4 : {false, true}) {
    coretest::Reset();
    SetUp();
    const uint32_t p = Launch(g4, 2);
    Frames(p, 20);
    wr8(p + kObjVisible, 0);
    Frames(p, 2);
    EXPECT_TRUE(Freed(p)) << g4;
  }
}

}  // namespace
