// The shots of list D that live in relation to another object or come in
// groups: a large enemy's beam (kinds 13 and 14), shots held by their firer
// until it dies (kinds 16 and 21), lobbed and spread shots (kinds 17 and
// 18), the formation pieces of the bosses (kinds 20 and 22) and the counted
// shot (kind 24), with their spawn routines. A holder that is gone (its
// link names no live object) counts as one that has left its normal
// states: what it held ends.
#include "titles/alder/enemy_shots/enemy_shots.h"
#include "titles/alder/objects/list_b_services.h"
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

void Contact() { Call(alder_hit_check_players); }
void Free() { alder_obj_free_d(); }

// A list-D object in a4 at the current object's whole-pixel position,
// linked to it.
bool TakeD(uint32_t active, uint32_t kind, uint32_t sub_kind, uint32_t priority) {
  if (!Take(alder_obj_alloc_d)) return false;
  wr8(cpu.a4 + kObjActive, active);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  wr8(cpu.a4 + kObjPriority, priority);
  CopyPos(cpu.a4, cpu.a6);
  wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  return true;
}

}  // namespace

// ---- Kind 13: beam segment ----------------------------------------------------------------------

namespace {

constexpr uint32_t kCountdown = 0x20, kLife = 0x52, kPhase = 0x54, kDriftStage = 0x55;

// The life count at which each drift stage passes to the next, and the
// offset of each stage; the beam dies before the life count reaches the
// last threshold, so stage 10 keeps the last offset.
constexpr uint8_t kDriftThresholds[10] = {180, 160, 140, 120, 100, 80, 60, 40, 20, 0};
// Pixel offsets from the holder, x then y. The first three entries are equal, so the first visible
// shift comes when the life count has fallen from 200 to 140: the stage turns 3 and x goes from
// -32 to -34.
constexpr int8_t kDrift[10][2] = {{-32, -4}, {-32, -4}, {-32, -4}, {-34, -4}, {-40, -4},
                                  {-56, -4}, {-56, -4}, {-56, -4}, {-56, -4}, {-56, -4}};

// The branches a segment of each phase puts out, and their offsets.
constexpr uint32_t kBranches[4] = {1, 3, 2, 2};
constexpr int8_t kBranchOffsets[4][3][2] = {{{-64, -38}},
                                            {{-8, 41}, {-16, 16}, {-60, -32}},
                                            {{-28, -20}, {-42, -26}},
                                            {{-32, 8}, {-38, 36}}};

// Scripts come in pairs per stage: stage 1 gives script 2 to the segment with sub-kind 0 and
// script 3 to the others.
void SegmentScript(uint32_t stage) { Script(alder_shot_script(13, 2 * stage + (B(kObjSubKind) == 0 ? 0 : 1))); }

// A full ring has phases 0, 1, 2, 3 and 0, so it asks list D for 1 + 3 + 2 + 2 + 1 = 9 branches on
// top of its 5 segments. The branch index becomes the sub-kind.
void PutOutBranches() {
  const uint32_t phase = B(kPhase) & 3;
  for (uint32_t i = 0; i < kBranches[phase]; ++i) {
    if (!TakeD(0x83, 14, i, 57)) return;
    wr8(cpu.a4 + 0x50, phase);
  }
}

void SegmentRun() {
  Contact();
  Anim();
  if (W(kLife) != 0) {
    SetW(kLife, W(kLife) - 1);
    const uint32_t stage = B(kDriftStage);
    // The test is for equality with the current stage's threshold, so it relies on the life count
    // falling by exactly one per frame.
    if (stage < 10 && W(kLife) == kDriftThresholds[stage]) SetB(kDriftStage, stage + 1);
  }
  const uint32_t holder = Link(kObjLink);
  if (MainGone(holder)) {
    SetState(State() + 2);
  } else {
    const uint32_t stage = B(kDriftStage) < 10 ? B(kDriftStage) : 9;
    // Segments are placed from the holder, not from their neighbour, 64 pixels further left per
    // sub-kind. In stage 0 the one with sub-kind 2 stands at x - 128 - 32 = x - 160 and y - 4.
    Place(cpu.a6, Px(holder) - 64 * int32_t(B(kObjSubKind)) + kDrift[stage][0], Py(holder) + kDrift[stage][1]);
  }
  if (!CountDownW(kCountdown)) return;
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetW(kCountdown, 123);
      PutOutBranches();
      return SegmentScript(1);
    case 2:
      // Sub-state 4 doubles as a signal: the branches read it from their segment and end
      // themselves while the segment plays out its last 19 counts.
      SetSub(4);
      SetW(kCountdown, 19);
      return SegmentScript(2);
    default:
      return SetState(State() + 2);
  }
}

}  // namespace

void alder_kind_d13() {
  switch (State()) {
    case 0:
      Show();
      SetW(0x50, 0);
      SetB(kDriftStage, 0);
      // The sub-state counts 57, 123 and 19 add up to 199, just inside the life count of 200.
      // Changing one shifts the beam's end against the drift thresholds.
      SetW(kCountdown, 57);
      SetW(kLife, 200);
      if (B(kObjSubKind) == 0) Sound(49, 0x62004, 0x1800018);
      return SegmentScript(0);
    case 2:
      return SegmentRun();
    case 4:
      cpu.d0 = 0xeff02;
      Call(alder_sound_play);
      return Free();
    default:
      return Free();
  }
}

void alder_spawn_d13_ring() {
  static constexpr uint8_t kPhases[5] = {0, 1, 2, 3, 0};
  for (uint32_t i = 0; i < 5; ++i) {
    if (!TakeD(0x83, 13, i, 56)) return;
    wr8(cpu.a4 + kPhase, kPhases[i]);
  }
}

// ---- Kind 14: beam branch -----------------------------------------------------------------------

void alder_kind_d14() {
  switch (State()) {
    case 0:
      Show();
      return Script(alder_shot_script(14, B(kObjSubKind)));
    case 2: {
      const uint32_t segment = Link(kObjLink);
      // MainGone comes first, so the sub-state is read from a segment that still exists.
      if (MainGone(segment) || B(segment, kObjSubState) >= 4) return SetState(State() + 2);
      const uint32_t phase = B(0x50) & 3;
      // Keeps the lookup on the filled part of the row, as the unused entries are zeros. A
      // sub-kind of 2 with phase 0 uses entry 0.
      const uint32_t branch = B(kObjSubKind) < kBranches[phase] ? B(kObjSubKind) : kBranches[phase] - 1;
      const int8_t* offset = kBranchOffsets[phase][branch];
      Place(cpu.a6, Px(segment) + offset[0], Py(segment) + offset[1]);
      return Anim();
    }
    default:
      return Free();
  }
}

// ---- Kind 16: held shot, released when its holder dies -------------------------------------------

void alder_kind_d16() {
  // The handler reads these three and writes none of them, so they have to be filled before state
  // 0 runs.
  constexpr uint32_t kOffsetX = 0x50, kOffsetY = 0x52, kReleaseSpeed = 0x2c;
  switch (State()) {
    case 0:
      Call(alder_se_48);
      Show();
      SetB(kObjPriority, 60);
      // The x offset is added once, to the spawn position, while the y offset is applied again in
      // each held frame. The shot thus follows its holder up and down but not sideways.
      SetPx(Px() + SW(kOffsetX));
      return Script(alder_shot_script(16, B(kObjSubKind) == 0 ? 0 : 1));
    case 2: {
      const uint32_t holder = Link(kObjLink);
      // The new state takes effect on the next frame; this one still finishes as a held frame. The
      // test for 0 below skips a link that names nothing.
      if (MainGone(holder)) SetState(4);
      if (holder != 0) SetPy(Py(holder) + SW(kOffsetY));
      Contact();
      return Anim();
    }
    case 4:
      Contact();
      AddX(int32_t(L(kReleaseSpeed)));
      Cull32();
      return Anim();
    default:
      return Free();
  }
}

// ---- Kind 17: lobbed contact-proof shot ----------------------------------------------------------

void alder_kind_d17() {
  switch (State()) {
    case 0:
      Show();
      SetB(kObjActive, 0x83);
      SetW(0x2a, 1024);
      SetW(0x2e, 4);
      SetW(0x28, 1056);
      SetW(0x2c, 50);
      return Script(alder_shot_script(17, 0));
    case 2:
      Contact();
      Anim();
      Call(alder_obj_accel_x_sub);
      Call(alder_obj_accel_y_sub);
      return Cull32();
    default:
      return Free();
  }
}

// Writes neither position nor link, so the caller has to place the shot through a4.
void alder_spawn_d17() {
  if (!Take(alder_obj_alloc_d)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 17);
  wr8(cpu.a4 + kObjPriority, 48);
}

// ---- Kind 18: piece of a five-way spread --------------------------------------------------------

void alder_kind_d18() {
  static constexpr int8_t kStart[5][2] = {{-8, -10}, {-10, -16}, {-16, -18}, {-22, -16}, {-24, -10}};
  switch (State()) {
    case 0: {
      Show();
      SetW(kObjHitPoints, 0);
      Velocity();
      const int8_t* start = kStart[B(kObjSubKind) < 5 ? B(kObjSubKind) : 4];
      Place(cpu.a6, Px() + start[0], Py() + start[1]);
      return Script(alder_shot_script(18, 0));
    }
    case 2:
      Contact();
      MoveVelocity();
      Anim();
      return Cull32();
    default:
      return Free();
  }
}

// Speed rises in bands with the level: level 10 gives 832 and level 15 gives 1024. The pieces
// share one step table and take directions 4, 6, 8, 10 and 12, two steps apart around 8.
void alder_spawn_d18_spread() {
  const uint32_t level = Level();
  const uint32_t speed = level <= 3    ? 592
                         : level <= 6  ? 704
                         : level <= 9  ? 768
                         : level <= 11 ? 832
                         : level <= 13 ? 864
                         : level == 14 ? 896
                                       : 1024;
  const uint32_t table = alder_step_table16(speed);
  for (uint32_t i = 0; i < 5; ++i) {
    if (!TakeD(0x81, 18, i, 48)) return;
    // TakeD linked the piece to its firer; kind 18 reads no link and flies on by itself.
    wr16(cpu.a4 + kObjLink, 0);
    wr8(cpu.a4 + kObjDirection, 4 + 2 * i);
    SetTable(cpu.a4, table);
  }
}

// ---- Kind 20: formation piece -------------------------------------------------------------------

namespace {

constexpr uint32_t kWait = 0x21, kScriptPick = 0x3b, kSlideOffset = 0x2a, kLaunchSpeed = 0x2c, kSlideSpeed = 0x2e;
constexpr uint32_t kTarget = 0x50, kLaunched = 0x52;

void FormationScript() { Script(alder_shot_script(20, B(kScriptPick) + 4 * (B(kObjSubKind) & 1))); }

// Waiting pieces count down to their launch; launched ones fly.
void WaitOrFly(int32_t flight) {
  if (B(kLaunched) == 0) {
    // The frame that ends the wait just sets the flag. Movement and culling begin on the next one,
    // so a waiting piece is not culled here.
    if (CountDown(kWait)) SetB(kLaunched, 1);
    return;
  }
  SetPx(Px() + flight);
  Cull32();
}

// Sub-kind 0 leads and can be touched; sub-kinds 1 and 2 first slide to
// their place in the row.
void FormationPiece() {
  const uint32_t sub_kind = B(kObjSubKind);
  switch (State()) {
    case 0:
      Show();
      SetB(kLaunched, 0);
      if (sub_kind == 0) {
        SetB(kObjActive, 0x83);
        SetB(kObjPriority, 59);
      } else {
        SetB(kObjPriority, sub_kind == 1 ? 58 : 59);
        SetPx(Px() - (sub_kind == 1 ? 8 : 16));
        // The target is read back as a signed word, so a place left of x 0 works. With x 200,
        // sub-kind 2 and an offset of -32 the piece starts at 184 and heads for 152.
        SetW(kTarget, uint32_t(Px() + SW(kSlideOffset)));
      }
      return FormationScript();
    case 2:
      if (sub_kind == 0) {
        Contact();
      } else if (B(kLaunched) == 0 && Px() > SW(kTarget)) {
        // The speed has to be negative to close the gap. The step is not cut at the target: from
        // 155 towards 152 at -4 the piece stops at 151.
        SetPx(Px() + SW(kSlideSpeed));
      }
      WaitOrFly(SW(kLaunchSpeed));
      return Anim();
    case 4:
      return alder_d_standard_burst(16, alder_burst_script());
    default:
      return Free();
  }
}

void FormationDrifter() {
  switch (State()) {
    case 0:
      Show();
      SetB(kObjPriority, 58);
      return FormationScript();
    case 2:
      SetPx(Px() + SW(kSlideSpeed));
      Cull32();
      return Anim();
    default:
      return Free();
  }
}

}  // namespace

void alder_kind_d20() {
  static constexpr Routine kSubKinds[4] = {FormationPiece, FormationPiece, FormationPiece, FormationDrifter};
  // No firer writes another sub-kind; such a piece is let go.
  if (B(kObjSubKind) >= 4) return Free();
  kSubKinds[B(kObjSubKind)]();
}

// ---- Kind 21: held hazard -----------------------------------------------------------------------

void alder_kind_d21() {
  // The handler does not set kLifetime or kWatched, so they must be filled beforehand. The holder
  // gives the position, while the watched object and the lifetime decide when the hazard ends.
  constexpr uint32_t kLifetime = 0x20, kDelay = 0x50, kOffsetX = 0x2a, kOffsetY = 0x28, kWatched = 0x34;
  static constexpr int16_t kOffsets[5][2] = {{0, 16}, {-80, 16}, {-128, 16}, {79, 16}, {127, 16}};
  const uint32_t holder = Link(kObjLink);
  const auto keep_to_holder = [&] {
    if (holder != 0) Place(cpu.a6, Px(holder) + SW(kOffsetX), Py(holder) + SW(kOffsetY));
  };
  switch (State()) {
    case 0:
      if (Sub() == 0) {
        const int16_t* offset = kOffsets[B(kObjSubKind) < 5 ? B(kObjSubKind) : 4];
        SetSub(2);
        SetB(kDelay, 30);
        SetB(kObjPriority, 9);
        SetW(kOffsetX, uint32_t(offset[0]));
        SetW(kOffsetY, uint32_t(offset[1]));
        Place(cpu.a6, Px() + offset[0], Py() + offset[1]);
        return Script(alder_shot_script(21, B(kObjSubKind)));
      }
      // During the 30 counts the hazard stays at its starting point and makes no contact test.
      // When they run out it becomes visible and snaps to its holder.
      if (!CountDown(kDelay)) return;
      SetState(2);
      SetSub(0);
      SetB(kObjVisible, 1);
      keep_to_holder();
      if (B(kObjSubKind) == 0) {
        Call(alder_sound_pan_from_x);
        Sound(222, cpu.d2, 0);
      }
      return;
    case 2: {
      Contact();
      const uint32_t watched = Link(kWatched);
      // The order matters: the state is read after the link is known to name an object, and the
      // lifetime counts down only in frames where that object is in state 2 or below.
      if (watched == 0 || State(watched) > 2 || CountDownW(kLifetime)) return Free();
      keep_to_holder();
      Call(alder_obj_cull_64);
      return Anim();
    }
    default:
      return Free();
  }
}

// ---- Kind 22: member of a ten-piece group -------------------------------------------------------

namespace {

constexpr uint32_t kFollowY = 0x5c, kGroupPhase = 0x54;

void FollowHolderY() {
  if (const uint32_t holder = Link(kObjLink)) SetPy(Py(holder) + SW(kFollowY));
}

void GroupLead() {
  switch (State()) {
    case 0:
      Show();
      SetB(kObjPriority, 59);
      // 119 equals the members' 40 + 79, so lead and members are timed to leave together, at 16
      // pixels a frame each.
      SetB(kWait, 119);
      SetB(kLaunched, 0);
      return Script(alder_shot_script(22, 0));
    case 2:
      Contact();
      if (B(kLaunched) == 0) FollowHolderY();
      WaitOrFly(-16);
      return Anim();
    default:
      return Free();
  }
}

void GroupMember() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 0);
      SetB(kObjPriority, B(kObjSubKind) == 1 ? 57 : 59);
      SetB(kWait, 40);
      SetB(kLaunched, 0);
      SetPx(Px() - 160);
      SetW(kTarget, uint32_t(Px() + SW(kSlideOffset)));
      // Sub-kind 1 picks scripts 0 to 3 by phase; the last piece, with sub-kind 2 and phase 2,
      // gets 4 + 2 = 6.
      return Script(alder_shot_script(22, 4 * (B(kObjSubKind) - 1) + (W(kGroupPhase) & 3)));
    case 2:
      switch (Sub()) {
        case 0:
          if (CountDown(kWait)) {
            SetB(kObjVisible, 1);
            SetSub(2);
            SetB(kWait, 79);
          }
          FollowHolderY();
          Anim();
          break;
        case 2:
          // Slides toward its place in the row and stops there.
          if (Px() > SW(kTarget)) SetPx(Px() + SW(kSlideSpeed) > SW(kTarget) ? Px() + SW(kSlideSpeed) : SW(kTarget));
          if (CountDown(kWait)) SetSub(4);
          Cull32();
          FollowHolderY();
          Anim();
          break;
        default:
          SetPx(Px() - 16);
          Cull32();
          Anim();
          break;
      }
      return Contact();
    default:
      return Free();
  }
}

}  // namespace

// The wipe test runs after the piece's own step and skips a slot whose active byte is 0 by then.
// State 6 leads to the freeing branch on the next frame.
void alder_kind_d22() {
  const uint32_t sub_kind = B(kObjSubKind);
  if (sub_kind == 0) {
    GroupLead();
  } else if (sub_kind <= 2) {
    GroupMember();
  } else {
    return Free();  // no spawner writes another sub-kind
  }
  // List B kind 2's wipe ends the whole group.
  if (B(kObjActive) != 0 && alder_kind2_state.wipe != 0) SetState(6);
}

void alder_spawn_d22_group() {
  static constexpr uint8_t kSubKinds[10] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const uint32_t holder = cpu.a6;
  for (uint32_t i = 0; i < 10; ++i) {
    if (!TakeD(0x83, 22, kSubKinds[i], 0)) {
      // Pieces already placed stay in the list and run on; the zero result tells the caller that
      // the group is short.
      cpu.result = 0;
      return;
    }
    const uint32_t piece = cpu.a4;
    wr8(piece + kScriptPick, B(kObjSubKind));
    wr16(piece + kSlideOffset, uint32_t(-16 * int32_t(i > 0 ? i - 1 : 0)));
    // Pieces with further to go slide faster. The fourth, with offset -32 and speed -3, takes ten
    // full steps and a last one of 2; the longest slide lasts 15 frames, well inside the 79 counts
    // before launch.
    wr16(piece + kSlideSpeed, uint32_t(-int32_t(i)));
    wr16(piece + kGroupPhase, (3 + i) & 3);
    // The 9 has to match kFollowY below, or the pieces would jump in y on their first follow.
    Place(piece, Px(holder) - 66, Py(holder) + 9);
    wr16(piece + kFollowY, 9);
    if (i == 9) {
      wr16(piece + kGroupPhase, 2);
      wr8(piece + kObjSubKind, 2);
    }
  }
  cpu.result = 1;
}

// ---- Kind 24: counted shot ----------------------------------------------------------------------

void alder_kind_d24() {
  switch (State()) {
    case 0:
      Show();
      SetB(kObjPriority, 60);
      Velocity();
      return Script(alder_shot_script(24, 0));
    case 2:
      Contact();
      MoveVelocity();
      Call(alder_obj_cull_0);
      return Anim();
    case 4:
      return alder_d_standard_burst(9, alder_burst_script());
    default:
      // Every shot counts once, burst or culled.
      ++alder_b15_budget;
      // The count is raised in this branch alone, so freeing a kind 24 shot by another way would
      // leave the budget one short.
      return Free();
  }
}
