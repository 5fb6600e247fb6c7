// The players' round-end walks: when a round ends every player in play
// leaves normal control and, by the stage and round, strikes a pose where it
// stands, walks to a point and poses, walks or climbs off the right edge, or
// waits and poses; the one who dealt the final blow poses at once. The flow
// waits until every player in play has marked its walk done.
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/sequences.h"

// Row is the stage, column the round. The value is the form that RoundEndStart writes to +kStep
// and RoundEndStep switches on, so entries must be even and match a case there. Stage 2, round 1
// gives 6, the stair exit. Form 10 is not in the table because RoundEndStart picks it itself, and
// form 12 is reached through LevelUpOrEvent alone.
const uint8_t BirchRoundEndScriptTable[64] = {
    2,  14, 0, 0,  0, 0,  0, 0,  //
    0,  14, 0, 0,  0, 0,  0, 0,  //
    4,  6,  6, 14, 8, 0,  0, 0,  //
    0,  14, 0, 0,  0, 0,  0, 0,  //
    14, 0,  0, 0,  0, 0,  0, 0,  //
    0,  14, 0, 0,  0, 0,  0, 0,  //
    4,  4,  4, 2,  2, 14, 0, 0,  //
    0,  0,  0, 0,  0, 0,  0, 0,
};

// {X, Z} by stage, round and slot; the fourth pair of each row is zeros.
const int16_t BirchRoundEndPointTable[8][8][4][2] = {
    {{{968, 36}, {992, 60}, {1016, 84}}},
    {},
    {{{1072, 56}, {1072, 72}, {1072, 88}},
     {{2476, 84}, {2476, 84}, {2476, 84}},
     {{940, 84}, {940, 84}, {940, 84}},
     {},
     {{124, 38}, {188, 60}, {268, 38}}},
    {},
    {},
    {},
    {{{1056, 40}, {1056, 56}, {1056, 72}},
     {{1056, 40}, {1056, 56}, {1056, 72}},
     {{1568, 40}, {1568, 56}, {1568, 72}},
     {{832, 40}, {776, 56}, {720, 72}},
     {{1344, 40}, {1288, 56}, {1232, 72}},
     {{0, 40}, {0, 56}, {0, 72}}},
    {{{0, 40}, {0, 56}, {0, 72}}},
};

// {X, Y} added per pass. The twelve real pairs move a player 20 right and 8 in Y per cycle. The
// last pair is a marker: its negative X sends Stair back to the start and is never added.
const int16_t BirchStairPath[13][2] = {{0, 2}, {1, 2}, {0, 2}, {3, 2}, {2, 0}, {2, 0}, {2, 0},
                                       {2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {-1, 0}};
// By character, how far past the camera's X a player on the stairs must be to count as gone.
const uint16_t BirchStairExit[3] = {424, 432, 424};

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::chr;

// The path cursor is a long at 68 to 71, so it lies between the two target words without touching
// either.
constexpr uint32_t kTargetX = 66, kPathCursor = 68, kTargetZ = 74;
constexpr uint32_t kSpecialEvent = 21562;

uint32_t A5() { return BirchA5(); }
uint32_t ScrollX() { return rd16(A5() + kCameraX); }
int32_t Word(uint32_t at) { return sx16(rd16(at)); }
bool Ended(uint32_t p) { return ActionEnds(p); }
void Step2(uint32_t p, uint32_t v) { wr8(p + kStep2, v); }

// Waits until every player in play has started its walk.
bool AllStarted() {
  // The call leaves zero in d0 once no player is still to start. RoundEndStart raises +220 before
  // its first step, so a player already counts itself here.
  birch_all_players_flag220();
  return cpu.d0 == 0;
}

void Pose(const Pl& x) {
  birch_sound(32);
  SelectAnim(x, kAnimPose);
  Show(x.p);
}

void Done(uint32_t p) { wr8(p + pl::kRoundEndDone, 1); }

void StandAnim(const Pl& x, uint32_t next) {
  Step2(x.p, next);
  SelectAnim(x, kAnimStand);
  Show(x.p);
}

void Step(uint32_t p) {
  cpu.a0 = p;
  birch_obj_step_dir();
}

// The test does more than answer: on success it also snaps the coordinate to the target. Callers
// step first and test after, so the snapped place is the one shown.
bool Reached(uint32_t p, Routine test) {
  cpu.a0 = p;
  test();
  return cpu.d0 == 0;
}

// Off the screen's edge: one tick, no ground.
void ExitShow(uint32_t p) {
  cpu.a0 = p;
  birch_anim_tick();
  cpu.a0 = p;
  birch_obj_link_display3();
}

void SetOut(const Pl& x) {
  const uint32_t p = x.p;
  wr32(p + kStepTable, Addr(BirchWalkStepTable.data()));
  // The order matters, since the aim compares the player's place with the target the first routine
  // has just stored.
  for (Routine r : {birch_walk_load_target, birch_walk_aim_diagonal}) {
    cpu.a0 = p;
    r();
  }
  // Facing the point: turn toward it, or walk.
  const bool right = Word(p + kXi) < Word(p + kTargetX);
  const bool left_facing = rd8(p + kFacing) != 0;
  // With the point to the right (X 900, target 968), a player facing right has right true and
  // left_facing false and walks at once. Facing left, both are true, so the facing is cleared and
  // the turn plays.
  if (right == left_facing) {
    wr8(p + kFacing, right ? 0 : 0x20);
    SelectAnim(x, kAnimTurn);
  } else {
    SelectAnim(x, kAnimWalk);
  }
  Show(p);
}

// The stair path: the next pair (a negative X step starts it again).
void Stair(uint32_t p) {
  uint32_t at = rd32(p + kPathCursor);
  const uint32_t first = Addr(&BirchStairPath[0][0]);
  // A cursor outside the table restarts at the first pair, so a leftover value in the field is
  // never read through.
  if (at < first || at >= first + sizeof BirchStairPath) at = first;
  if (int16_t(rd16(at)) < 0) at = first;
  wr16(p + kXi, rd16(p + kXi) + rd16(at));
  wr16(p + kYi, rd16(p + kYi) + rd16(at + 2));
  wr32(p + kPathCursor, at + 4);
}

// A walk that ends with a level-up request or the special event.
bool LevelUpOrEvent(const Pl& x, bool spawn) {
  const uint32_t p = x.p;
  if (rd8(p + kLevelUpPending) != 0) {
    LevelUpStart(x);
    return true;
  }
  if (rd8(A5() + kSpecialEvent) == 0) return false;
  if (spawn) {
    cpu.a0 = p;
    birch_spawn_type21();
  }
  // Form 12 begins at its own step 0 in this same pass. The player's walk is already marked done
  // by the form that led here, which is why Form12 never calls Done.
  wr8(p + kStep, 12);
  Step2(p, 0);
  RoundEndRun(x);
  return true;
}

void Form0(const Pl& x) {
  const uint32_t p = x.p;
  switch (rd8(p + kStep2)) {
    case 0: return StandAnim(x, 2);
    case 2:
      if (!AllStarted()) return TickShow(p);
      Step2(p, 4);
      return Pose(x);
    case 4:
      if (Ended(p)) {
        Step2(p, 6);
        Done(p);
      }
      return TickShow(p);
    default:
      if (!LevelUpOrEvent(x, false)) TickShow(p);
  }
}

// Diagonally until Z is reached, then straight along X, then the pose. The second aim is needed
// because the diagonal may have carried the player past the point's X on either side.
void Form2(const Pl& x) {
  const uint32_t p = x.p;
  switch (rd8(p + kStep2)) {
    case 0: return StandAnim(x, 2);
    case 2:
      if (!AllStarted()) return TickShow(p);
      Step2(p, 4);
      return SetOut(x);
    case 4:
      Step(p);
      if (Reached(p, birch_walk_reach_z)) {
        Step2(p, 6);
        cpu.a0 = p;
        birch_walk_aim_x();
      }
      return TickShow(p);
    case 6:
      Step(p);
      if (!Reached(p, birch_walk_reach_x)) return TickShow(p);
      Step2(p, 8);
      return Pose(x);
    case 8:
      if (Ended(p)) {
        Step2(p, 10);
        Done(p);
      }
      return TickShow(p);
    default: return TickShow(p);
  }
}

// Forms 4 and 6: off the right edge, walking or up the stair path.
void FormExit(const Pl& x, bool stairs) {
  const uint32_t p = x.p;
  switch (rd8(p + kStep2)) {
    case 0: return StandAnim(x, 2);
    case 2:
      if (!AllStarted()) return TickShow(p);
      if (stairs) {
        Step2(p, 4);
        return SetOut(x);
      }
      Step2(p, 4);
      // Set here and first lowered on the next pass, so the walker sets out on the 120th countdown
      // pass.
      wr8(p + kTimer, 120);
      return TickShow(p);
    case 4:
      if (!stairs) {
        wr8(p + kTimer, rd8(p + kTimer) - 1);
        if (rd8(p + kTimer) != 0) return TickShow(p);
        Step2(p, 6);
        return SetOut(x);
      }
      Step(p);
      if (Reached(p, birch_walk_reach_z)) {
        Step2(p, 6);
        cpu.a0 = p;
        birch_walk_aim_x();
      }
      return TickShow(p);
    case 6:
      Step(p);
      if (!stairs) {
        if (Reached(p, birch_walk_reach_z)) {
          Step2(p, 8);
          // Off the right edge whichever side of the point it stands: a
          // player turned back from beyond it would never get there.
          wr8(p + kDirection, 8);
          wr8(p + kFacing, 0);
        }
        return TickShow(p);
      }
      if (Reached(p, birch_walk_reach_x)) {
        Step2(p, 8);
        wr32(p + kPathCursor, Addr(&BirchStairPath[0][0]));
        // The first pair is applied in the pass that reaches the foot of the stairs, so the climb
        // starts without a pause.
        Stair(p);
      }
      return TickShow(p);
    case 8: {
      if (stairs) Stair(p);
      else Step(p);
      const uint32_t exit = stairs ? BirchStairExit[x.c.character % 3] : 424;
      // The limit moves with the camera and wraps at 16 bits: with the camera at 1056 and an exit
      // of 424, X must exceed 1480.
      if (rd16(p + kXi) > ((ScrollX() + exit) & 0xFFFF)) {
        Step2(p, 10);
        Done(p);
      }
      return ExitShow(p);
    }
    default: return ExitShow(p);
  }
}

void Form8(const Pl& x) {
  const uint32_t p = x.p;
  switch (rd8(p + kStep2)) {
    case 0: return StandAnim(x, 2);
    case 2:
      if (!AllStarted()) return TickShow(p);
      Step2(p, 4);
      wr8(p + kTimer, 180);
      return TickShow(p);
    case 4:
      wr8(p + kTimer, rd8(p + kTimer) - 1);
      if (rd8(p + kTimer) != 0) return TickShow(p);
      Step2(p, 6);
      return Pose(x);
    case 6:
      if (Ended(p)) {
        Step2(p, 8);
        Done(p);
      }
      return TickShow(p);
    default: return TickShow(p);
  }
}

// Unlike the other starting forms this one does not wait for AllStarted, so the pose begins at
// once. Its walk is marked done when the pose ends, and only then are a level-up or the event
// looked at.
void Form10(const Pl& x) {
  const uint32_t p = x.p;
  switch (rd8(p + kStep2)) {
    case 0:
      Step2(p, 2);
      birch_sound(32);
      SelectAnim(x, kAnimVictory);
      return Show(p);
    case 2:
      if (Ended(p)) {
        Step2(p, 4);
        Done(p);
      }
      return TickShow(p);
    default:
      if (!LevelUpOrEvent(x, true)) TickShow(p);
  }
}

void Form12(const Pl& x) {
  const uint32_t p = x.p;
  if (rd8(p + kLevelUpPending) != 0) return LevelUpStart(x);
  switch (rd8(p + kStep2)) {
    case 0: return StandAnim(x, 2);
    // Both steps hold the stand animation until its frame tag is 1, then move on by two: 2 to 4
    // before the attack, 8 to the final 10 after it.
    case 2:
    case 8:
      if (rd8(p + kFrameB38) != 1) return TickShow(p);
      Step2(p, rd8(p + kStep2) + 2);
      return Show(p);
    case 4:
      // The player holds here until +kBossSlayer becomes 2, and then the single attack plays.
      if (rd8(p + kBossSlayer) != 2) return Show(p);
      Step2(p, 6);
      birch_sound(66);
      SelectAnim(x, kAnimAttack1);
      return Show(p);
    case 6:
      if (!Ended(p)) return TickShow(p);
      return StandAnim(x, 8);
    default: return Show(p);
  }
}

void Form14(const Pl& x) {
  const uint32_t p = x.p;
  switch (rd8(p + kStep2)) {
    case 0: return StandAnim(x, 2);
    case 2:
      if (!AllStarted()) return TickShow(p);
      if (rd8(p + kBossSlayer) != 0) {
        Step2(p, 4);
        return Pose(x);
      }
      // Players without the final blow are marked done before they pose, so the round's end does
      // not wait for them. They pose later, when the scene cue is raised, by joining step 4.
      Step2(p, 8);
      Done(p);
      return TickShow(p);
    case 4:
      if (Ended(p)) {
        Step2(p, 6);
        Done(p);
      }
      return TickShow(p);
    case 8:
      if (birch_scene_cue == 0) return TickShow(p);
      Step2(p, 4);
      return Pose(x);
    default: return TickShow(p);
  }
}

void RoundEndStep(const Pl& x) {
  switch (rd8(x.p + kStep)) {
    case 0: return Form0(x);
    case 2: return Form2(x);
    case 4: return FormExit(x, false);
    case 6: return FormExit(x, true);
    case 8: return Form8(x);
    case 10: return Form10(x);
    case 12: return Form12(x);
    default: return Form14(x);
  }
}

}  // namespace

void birch_walk_load_target() {
  const uint32_t p = cpu.a0, a5 = A5();
  // The masks and the remainder keep the indexes inside the table. Stage 0, round 0, slot 1 gives
  // X 992, Z 60; a row left empty gives 0, 0.
  const int16_t* point = BirchRoundEndPointTable[rd8(a5 + kStage) & 7][rd8(a5 + kRound) & 7][rd8(p + kType) % 3];
  wr16(p + kTargetX, uint32_t(point[0]));
  wr16(p + kTargetZ, uint32_t(point[1]));
}

void birch_walk_aim_diagonal() {
  const uint32_t p = cpu.a0;
  const bool left = Word(p + kXi) < Word(p + kTargetX), up = Word(p + kZi) < Word(p + kTargetZ);
  // Here left means the player stands left of the point and up that its Z is the smaller. From
  // (900, 40) toward (968, 36) that is true and false, giving 12. An equal coordinate counts as
  // not smaller.
  wr8(p + kDirection, left ? (up ? 4 : 12) : (up ? 28 : 20));
}

void birch_walk_aim_x() {
  const uint32_t p = cpu.a0;
  wr8(p + kDirection, Word(p + kXi) < Word(p + kTargetX) ? 8 : 24);
}

void birch_walk_reach_z() {
  const uint32_t p = cpu.a0;
  // Within 2 either way counts as there: Z 58 against 60 is snapped to 60. A step of more than 5
  // could jump over this window and miss the point.
  const int32_t d = Word(p + kZi) - Word(p + kTargetZ);
  cpu.d0 = d >= -2 && d <= 2 ? 0 : 1;
  if (cpu.d0 == 0) wr16(p + kZi, rd16(p + kTargetZ));
}

void birch_walk_reach_x() {
  const uint32_t p = cpu.a0;
  const int32_t d = Word(p + kXi) - Word(p + kTargetX);
  cpu.d0 = d >= -3 && d <= 3 ? 0 : 1;
  if (cpu.d0 == 0) wr16(p + kXi, rd16(p + kTargetX));
}

void birch_player_round_end_step() { RoundEndStep(PlayerOf(cpu.a0)); }

namespace birch::chr {

// Form 1 asks for the final-blow pose, but it is given only to a player whose +kBossSlayer is set;
// otherwise the script decides. Step2 must be zero before the first step, as each form sets itself
// up in its case 0.
void RoundEndStart(const Pl& x, uint32_t form) {
  const uint32_t p = x.p, a5 = A5();
  wr8(p + kStatus, 3);
  wr8(p + kStep2, 0);
  wr8(p + pl::kRoundEndDone, 0);
  wr8(p + kFlashTimer, 0);
  wr8(p + pl::kHeld, 0);
  wr8(p + pl::kRoundEndActive, 1);
  const uint32_t script = BirchRoundEndScriptTable[(rd8(a5 + kStage) & 7) * 8 + (rd8(a5 + kRound) & 7)];
  wr8(p + kStep, form == 1 && rd8(p + kBossSlayer) != 0 ? 10 : script);
  RoundEndStep(x);
}

void RoundEndRun(const Pl& x) { RoundEndStep(x); }

}  // namespace birch::chr
