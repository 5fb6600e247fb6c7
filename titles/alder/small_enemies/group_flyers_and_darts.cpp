// List C kinds 3, 5 and 6: the group flyer whose group's last member drops
// an item, the invisible controller of a scenery column, and the homing
// darts.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

// ---- Kind 3: group flyer ------------------------------------------------------------------------

namespace {

constexpr uint32_t kGroup = 0x4e;

void GroupSetUp() {
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 32);
  SetW(kObjHitPoints, 0);
  SetW(kObjPathMode, 0);
  const uint32_t group = W(kGroup);
  // The high byte is the group's size and the low byte its number: 0x0503 sets counter 3 to 5.
  // Members with a zero high byte leave the counter alone, so one carrying the size must be set up
  // before any member is destroyed.
  if ((group >> 8) != 0) alder_group_counter(group & 0xff) = uint8_t(group >> 8);
  Script(alder_kind_script(3, 0));
  SetState(2);
}

void GroupFly() {
  PathStep();
  // Poses 1-6 have scripts; any other command keeps the pose shown.
  const uint32_t pose = PathCommand();
  if (pose >= 1 && pose <= 6) Script(alder_kind_script(3, pose));
  HitSmall();
  Cull32();
  Anim();
}

void GroupDown() {
  if (Sub() != 0) return ExplodeTick(0x21);
  SetSub(2);
  SetB(kObjActive, 2);
  Score(0x0100);
  CountKill();
  Call(alder_se_75);
  const uint32_t group = W(kGroup);
  // A word of 0 means no group. The counter drops only on destruction in this kind's code, and the
  // member that brings it to 0 drops the item.
  if (group != 0) {
    uint8_t& counter = alder_group_counter(group & 0xff);
    counter = uint8_t(counter - 1);
    if (counter == 0) DropItem(0);
  }
  Explode(0x21, 49);
}

}  // namespace

void alder_kind_c3() {
  RunStates(GroupSetUp, GroupFly, GroupDown);
}

// ---- Kind 5: column controller ------------------------------------------------------------------

namespace {

constexpr uint8_t kColumnSubKinds[5] = {2, 1, 1, 1, 1};
constexpr int32_t kColumnOffsets[5] = {0, 64, 128, 192, 256};
constexpr uint16_t kStreamX[16] = {80, 176, 272, 368, 128, 224, 320, 416, 160, 256, 352, 448, 96, 192, 288, 384};
constexpr uint32_t kStreamAt = 0x20, kCycle = 0x21, kEnded = 0x50;

void ColumnSetUp() {
  SetState(2);
  SetB(kObjActive, 2);
  SetB(kEnded, 0);
  for (uint32_t i = 0; i < 5; ++i) {
    // When no record is free the column simply gets fewer pieces.
    if (!Take(alder_obj_alloc_a)) break;
    const uint32_t a = cpu.a4;
    wr8(a + kObjActive, 1);
    wr8(a + kObjKind, 8);
    wr8(a + kObjSubKind, kColumnSubKinds[i]);
    wr8(a + kObjPriority, 63);
    wr16(a + kObjLink, alder_link_of(cpu.a6));
    SetPx(a, 64);
    // The long write also clears the fraction. With the 256 added next, the pieces stand at y 256,
    // 320, 384, 448 and 512.
    wr32(a + kObjY, uint32_t(kColumnOffsets[i]) << 16);
    SetPy(a, Py(a) + 256);
  }
  SetPy(248);
  SetB(kCycle, 128);
  SetB(kStreamAt, 0);
}

void ColumnRun() {
  if (CountDown(kCycle)) {
    SetB(kCycle, 128);
    SetB(kStreamAt, 0);
  }
  // The count is tested first so that a record is taken only on every eighth count. A cycle of 128
  // has sixteen of those, matching the sixteen x values. If no record is free, kStreamAt stays put
  // and the same x is tried next time.
  if ((B(kCycle) & 7) == 0 && Take(alder_obj_alloc_a)) {
    const uint32_t a = cpu.a4;
    wr8(a + kObjActive, 1);
    wr8(a + kObjKind, 8);
    wr8(a + kObjSubKind, 3);
    Place(a, kStreamX[(B(kStreamAt) / 2) & 15], Py());
    SetB(kStreamAt, B(kStreamAt) + 2);
  }
  // Five is also the number of pieces the set-up tries to make. From here kCycle is reused as the
  // delay before state 6.
  if (B(kEnded) == 5) {
    SetState(4);
    SetB(kCycle, 180);
    Sound(216, 0x1000, 0);
  }
  Call(alder_obj_scroll_y);
}

void ColumnEnd() {
  cpu.d0 = 0xfff02;
  Call(alder_sound_play);
  wr16(cpu.a5 + 0xa218, 0);
  alder_obj_free_c();
}

}  // namespace

void alder_kind_c5() {
  switch (State()) {
    case 0:
      return ColumnSetUp();
    case 2:
      return ColumnRun();
    case 4:
      if (CountDown(kCycle)) SetState(6);
      return;
    case 6:
      return ColumnEnd();
  }
}

// ---- Kind 6: homing darts -------------------------------------------------------------------------

namespace {

constexpr uint32_t kEntry = 0x21, kTurns = 0x50, kTurnCount = 0x51, kSpeedAt = 0x52, kSpeedCount = 0x54,
                   kSpeedChanges = 0x55, kLastX = 0x56;

struct DartVariant {
  uint8_t active, priority, entry;  // entry 0: no entry phase
  uint8_t turn_interval, speed_changes, speed_interval;
  uint8_t turns[5];  // levels 0-4, 5-9, 10-12, 13-14, 15
  uint16_t first_speed;
  uint16_t speeds[12];  // one a speed change
  bool vertical_picker;  // alder_pick_player_c's a2, else alder_pick_player_a1's a1
};
constexpr DartVariant kDarts[3] = {
    {0x83, 45, 12, 4, 6, 20, {20, 22, 24, 28, 32}, 0x200, {0x2c0, 0x300, 0x320, 0x340, 0x360, 0x380}, false},
    {0x81, 1, 16, 3, 6, 15, {28, 30, 32, 36, 44}, 0x200, {0x240, 0x280, 0x2c0, 0x300, 0x340, 0x380}, false},
    {0x81, 29, 0, 6, 12, 6, {24, 26, 28, 30, 32}, 0x300,
     {0x300, 0x320, 0x340, 0x360, 0x380, 0x3c0, 0x400, 0x430, 0x440, 0x460, 0x480, 0x4c0}, true},
};

// Holding the index below speed_changes keeps the zero-filled tail of the shorter speed lists from
// being used.
uint32_t SpeedTable(const DartVariant& v, uint32_t change) {
  return alder_step_table32(v.speeds[change < v.speed_changes ? change : v.speed_changes - 1]);
}

const DartVariant& Dart() {
  // Sub-kinds 0, 2 and 4 select the three variants, and anything higher uses the last.
  const uint32_t v = B(kObjSubKind) / 2;
  return kDarts[v < 3 ? v : 2];
}

uint32_t LevelColumn() {
  const uint32_t level = Level();
  return level <= 4 ? 0 : level <= 9 ? 1 : level <= 12 ? 2 : level <= 14 ? 3 : 4;
}

void DartSetUp() {
  const DartVariant& v = Dart();
  SetB(kObjActive, v.active);
  SetB(kObjPriority, v.priority);
  if (v.entry != 0) SetB(kEntry, v.entry);
  SetB(kTurnCount, v.turn_interval);
  SetB(kSpeedChanges, v.speed_changes);
  SetB(kSpeedCount, v.speed_interval);
  SetState(2);
  SetB(kObjVisible, 1);
  SetW(kObjHitPoints, 0);
  SetW(kSpeedAt, 0);
  SetB(kTurns, v.turns[LevelColumn()]);
  SetTable(alder_step_table32(v.first_speed));
  // The direction must be set before this set-up runs; it is brought into 0 to 31 before the
  // velocity and script are derived from it.
  SetB(kObjDirection, B(kObjDirection) & 31);
  Velocity();
  Script(alder_direction_script(B(kObjDirection)));
  const bool trailing = B(kObjSubKind) == 2;
  if (trailing) {
    SetW(kLastX, uint32_t(Px()));
    // The link first points at the dart itself and moves to the spawned trail only if the spawn
    // succeeds.
    SetW(kObjLink, alder_link_of(cpu.a6));
  }
  Call(alder_spawn_a23_4_prio32);
  if (trailing && cpu.result != 0) {
    SetW(kObjLink, alder_link_of(cpu.a4));
    wr8(cpu.a4 + kObjPriority, 1);
  }
}

void DartEntry() {
  if (CountBelow(kEntry)) {
    SetSub(2);
    // The first variant starts with 0x83 here and changes to 0x81 once the entry phase is over.
    if (B(kObjSubKind) == 0) SetB(kObjActive, 0x81);
    if (B(kObjSubKind) == 2) {
      SetB(kObjPriority, 45);
      if (const uint32_t trail = Link(kObjLink)) wr8(trail + kObjPriority, 44);
    }
  }
  if (B(kObjSubKind) == 2) {
    // A trail gone is as no trail: the dart keeps its x.
    const uint32_t trail = Link(kObjLink);
    const int32_t x = trail != 0 ? Px(trail) : Px();
    if (x != SW(kLastX)) {
      // The dart shifts against the trail's movement: if the trail goes from x 100 to 103, the
      // dart moves 3 to the left, on top of its own velocity.
      SetPx(Px() - (x - SW(kLastX)));
      SetW(kLastX, uint32_t(x));
    }
  }
  MoveVelocity();
  HitSmall();
  Cull32();
}

void DartHome() {
  const DartVariant& v = Dart();
  // The count is signed and 0 still allows a turn, so a start value of 20 gives 21 chances before
  // it reaches -1 and the dart flies straight on. A chance is used up even when the dart already
  // points at its target.
  if (SB(kTurns) >= 0 && CountBelow(kTurnCount)) {
    SetB(kTurns, B(kTurns) - 1);
    SetB(kTurnCount, v.turn_interval);
    Call(v.vertical_picker ? alder_pick_player_c : alder_pick_player_a1);
    const uint32_t target = AimAt(v.vertical_picker ? cpu.a2 : cpu.a1);
    const uint32_t direction = B(kObjDirection);
    if (target != direction) {
      SetB(kObjDirection, TurnToward(direction, target));
      Script(alder_direction_script(B(kObjDirection)));
      Velocity();
    }
  }
  // Speed changes run independently of the turns. The first variant goes from 0x200 to 0x2c0 and
  // ends at 0x380 after six changes.
  if (B(kSpeedChanges) != 0 && CountBelow(kSpeedCount)) {
    SetTable(SpeedTable(v, W(kSpeedAt) / 4));
    Velocity();
    SetB(kSpeedCount, v.speed_interval);
    SetW(kSpeedAt, W(kSpeedAt) + 4);
    SetB(kSpeedChanges, B(kSpeedChanges) - 1);
  }
  MoveVelocity();
  HitSmall();
  Cull32();
}

void DartDown() {
  if (Sub() != 0) return ExplodeTick(0x21);
  SetSub(2);
  // Darts destroyed while the wipe flag is set give no score.
  if (alder_kind2_state.wipe == 0) Score(0x0100);
  Explode(0x21, 25);
}

}  // namespace

void alder_kind_c6() {
  switch (State()) {
    case 0:
      return DartSetUp();
    case 2:
      // A variant without an entry phase stays in sub-state 0, so the entry value has to be tested
      // as well to send it straight to homing.
      return Sub() == 0 && Dart().entry != 0 ? DartEntry() : DartHome();
    case 4:
      return DartDown();
    case 6:
      return alder_obj_free_c();
  }
}
