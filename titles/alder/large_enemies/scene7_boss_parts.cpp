// List B kind 9, the second form of scene 7's boss: its parts. The core
// fires missile bursts and spreads under its cover, the arm on its mount
// launches, fires shot groups and sweeps, the hatch launches, the side gun
// fires volleys with its flame, and the tail follows the body. Each takes its
// command from the body and reports it done (scene7_boss_body.cpp).
#include "titles/alder/large_enemies/scene7_boss.h"

#include "titles/alder/large_enemies/large_enemy_looks.h"
#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/players/players.h"
#include "titles/alder/small_enemies/small_enemies.h"
#include "titles/alder/tables/step_tables.h"

using namespace kit;
using namespace scene7_boss;

namespace {

// Part fields.
constexpr uint32_t kOffsetX = 0x50, kOffsetY = 0x52, kMade = 0x56, kHandshake = 0x5c, kMissiles = 0x54,
                   kMissileDir = 0x55, kMissileTimer = 0x21, kPose = 0x5c, kShots = 0x54, kPartPose = 0x68,
                   kPoseTimer = 0x21, kCounter = 0x54;

// Level() indexes this and the other 16-entry tables directly, so it has to stay within 0 to 15.
// The count leaves out the burst's opening missile: an entry of 4 gives five missiles. An entry of
// 0 would wrap the byte counter, so each has to be at least 1.
constexpr uint8_t alder_b9_core_burst_count_table[16] = {4, 4, 4, 4, 4, 8, 8, 8, 8, 8, 12, 12, 12, 12, 16, 16};
constexpr uint8_t alder_b9_core_burst_interval_table[16] = {12, 12, 12, 12, 12, 10, 10, 10, 10, 10, 8, 8, 8, 8, 6, 6};
// A burst steps through these in turn and wraps, so five missiles leave in directions 16, 14, 18,
// 16, 14.
constexpr uint8_t alder_b9_core_missile_dir_table[3] = {16, 14, 18};
// One shot of a spread. w2a and w2e go unchanged into the shot's words at 0x2a and 0x2e; the other
// values a spread writes are the same for all its shots.
struct SpreadRow {
  uint8_t sub_kind;
  int16_t w2a, w2e;
};
constexpr SpreadRow alder_b9_core_spread_table[8] = {{0, 0, 0},  {1, 8, -1},  {1, 24, -2}, {1, 40, -3},
                                                     {1, 56, -4}, {1, 72, -5}, {1, 88, -6}, {2, 96, -6}};
// The arm's x and y from the mount, one row for each of the mount's four poses.
constexpr int16_t alder_b9_arm_offset_table[4][2] = {{1, 25}, {9, 24}, {20, 20}, {33, 14}};
// Interval and count are paired by level so that a counted sweep lasts about the same at all of
// them: 6 x 30, 5 x 36, 4 x 45 and 3 x 60 all come to 180 frames. Change the two tables together.
constexpr uint8_t alder_b9_arm_sweep_interval_table[16] = {6, 6, 6, 6, 6, 6, 6, 5, 5, 5, 5, 5, 5, 5, 4, 3};
constexpr uint8_t alder_b9_arm_sweep_count_table[16] = {30, 30, 30, 30, 30, 30, 30, 36, 36, 36, 36, 36, 36, 36, 45, 60};
constexpr uint16_t alder_b9_shot_speed_table[16] = {Speed(4),     Speed(4),     Speed(4),     Speed(4),
                                                    Speed(4.125), Speed(4.125), Speed(4.125), Speed(4.25),
                                                    Speed(4.25),  Speed(4.25),  Speed(4.375), Speed(4.375),
                                                    Speed(4.375), Speed(4.5),   Speed(4.5),   Speed(4.5)};
constexpr uint8_t alder_b9_side_volley_pause_table[16] = {40, 40, 40, 40, 40, 36, 36, 36,
                                                          36, 36, 32, 32, 32, 32, 28, 28};
constexpr SpreadRow alder_b9_side_spread_table[7] = {{0, 0, 0},     {1, 0, 0},     {1, -16, -1}, {1, -32, -2},
                                                     {1, -48, -3}, {1, -64, -4}, {2, -64, -4}};

// The tables the parts index by a pattern on show hold these many entries;
// a pattern outside them takes the last one.
uint32_t InRange(int32_t index, uint32_t entries) {
  // A negative index gives entry 0 and one past the end gives the last entry: with 4 entries, -1
  // gives 0, 2 gives 2 and 9 gives 3. The caller casts the difference of two pattern numbers to
  // signed, so a pattern below the first one shows up here as negative. Entries must not be 0.
  return index < 0 ? 0 : uint32_t(index) < entries ? uint32_t(index) : entries - 1;
}

uint32_t Shown(uint32_t obj) { return W(obj, kObjPatternNumber); }
// A missing body counts as not roaring.
bool Roaring(uint32_t body) { return body != 0 && B(body, kRoar) != 0; }

// ---- Shared part helpers ------------------------------------------------------------------------------

uint32_t alder_b9_follow_parent() {
  // The offset words are read as signed, so a part can sit left of or above its parent. With no
  // parent the part stays where it is and 0 is returned.
  const uint32_t parent = Parent();
  if (parent != 0) Place(cpu.a6, Px(parent) + SW(kOffsetX), Py(parent) + SW(kOffsetY));
  return parent;
}
void alder_b9_sync_state(uint32_t parent) {
  // A missing parent counts as state 6, so a part whose parent is gone removes itself. Parent
  // states 4 and 5 bring a part still in the fight to 4, but never pull one back from a later
  // state: parent 4 takes a part from 2 to 4 and leaves one in 6 alone.
  const uint32_t s = parent != 0 ? State(parent) : 6;
  if (s >= 6) return SetState(6);
  if (s >= 4 && State() < 4) SetState(4);
}
void alder_b9_sync_removal(uint32_t parent) {
  // Used once a part is in state 4 or later: it waits there until its parent reaches removal or is
  // gone.
  if (parent == 0 || State(parent) >= 6) SetState(6);
}
// Stores the offset as 16-bit words, so -48 is kept as 0xffd0 and read back signed, and moves the
// part there at once rather than a frame later.
void SetOffset(int32_t dx, int32_t dy) {
  SetW(kOffsetX, uint32_t(dx));
  SetW(kOffsetY, uint32_t(dy));
  alder_b9_follow_parent();
}
// A part of the current object in list B, linked to it, the root passed on.
bool MakePart(uint32_t part, uint32_t priority) {
  const uint32_t self = cpu.a6;
  if (!NewPart(0x83, 9, part, priority)) return false;
  // Part 0 is the body, so what it makes gets a link to the body itself. Any other maker hands on
  // its own root, so the arm made by the mount and the flame made by the side gun still carry the
  // body's link. The new object is left in cpu.a4 for the caller.
  wr16(cpu.a4 + kRoot, B(self, kObjPart) == 0 ? alder_link_of(self) : W(self, kRoot));
  return true;
}
// The done flag tells the body the command has ended, and clearing the command keeps the part from
// running it again on the next frame.
void Done(uint32_t body, uint32_t done_at, uint32_t cmd_at) {
  if (body == 0) return;
  SetB(body, done_at, 1);
  SetB(body, cmd_at, 0);
}

// ---- Core and cover --------------------------------------------------------------------------------------

void MakeCover() {
  // kMade is set only after the part was really made, so a failed try is repeated by the next call
  // and a successful one never is.
  if (B(kMade) != 0) return;
  if (!MakePart(16, 6)) return;  // tried again next frame
  SetB(kMade, 1);
}

// The core's entry is a handshake with the cover through the core's kHandshake byte. The core sets
// 1 when it opens, the cover clears it once it has sunk to the core's height, and the core then
// sets 255 to let the cover go.
void CoreEntry(uint32_t body) {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kObjTargetPriority, 3);
      SetB(kObjActive, 0x83);
      SetB(kObjVisible, 1);
      SetOffset(16, -48);
      LargeScript(kScS7CoreEntry);
      SetB(kMade, 0);
      MakeCover();
      break;
    case 2:
      MakeCover();
      if (B(body, kCoreCmd) != 0) {
        SetSub(4);
        // Both 39-frame waits of the entry are loaded one sub-state ahead. The one set in
        // sub-state 4 is left untouched through sub-state 6, which only waits for the cover, and
        // starts to count in sub-state 8.
        SetW(kTimer20, 39);
      }
      alder_b9_follow_parent();
      break;
    case 4:
      MakeCover();
      if (CountDownW(kTimer20)) {
        SetSub(6);
        SetW(kTimer20, 39);
        SetB(kHandshake, 1);
        LargeScript(kScS7CoreOpen);
      } else {
        alder_b9_follow_parent();
        Anim();
      }
      break;
    case 6:
      MakeCover();
      // Neither the timer nor the script runs here, so the open pose is held for as long as the
      // cover takes to come down.
      if (B(kHandshake) == 0) SetSub(8);
      alder_b9_follow_parent();
      break;
    case 8:
      if (CountDownW(kTimer20)) {
        SetSub(10);
        SetB(body, kCoreCmd, 0);
        // The top bit is what the cover tests before it removes itself, so this must not be a
        // plain 1.
        SetB(kHandshake, 255);
        SetB(kObjVisible, 0);
        LargeScript(kScS7CoreIdle);
      } else {
        alder_b9_follow_parent();
        Anim();
      }
      break;
    default:
      // This does not wait for a roar to begin, only for one to end. kRoar has to be set already
      // when the core next runs, or the fight starts right away.
      if (B(body, kRoar) != 0) break;
      SetState(2);
      SetSub(0);
      SetB(kObjVisible, 1);
      SetB(kObjActive, 0x81);
      // Hit points are set only now, at the start of the fight: 24000 with three players in play,
      // 21000 otherwise.
      SetW(kObjHitPoints, PlayersInPlay() == 3 ? 24000 : 21000);
      break;
  }
  HitLarge();
}

void alder_b9_core_missile() {
  const uint32_t self = cpu.a6;
  // With no free object the missile is dropped, yet the burst still counts it, so a full object
  // list shortens a burst and does not stall it.
  if (!Take(alder_obj_alloc_c)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 6);
  wr8(cpu.a4 + kObjSubKind, 2);
  CopyPos(cpu.a4, self);
  wr8(cpu.a4 + kObjDirection, alder_b9_core_missile_dir_table[B(kMissileDir) % 3]);
  wr16(cpu.a4 + kObjLink, alder_link_of(self));
  Call(alder_se_56);
}

void alder_b9_core_spread() {
  for (const SpreadRow& r : alder_b9_core_spread_table) {
    // The first shot that can't be made ends the spread, so the rows are lost from the end of the
    // table, the outermost values first.
    if (!NewShot(0x83, 20, -56, -34)) return;
    wr8(cpu.a4 + kObjPart, 0);
    wr8(cpu.a4 + kObjSubKind, r.sub_kind);
    wr16(cpu.a4 + 0x2a, uint32_t(r.w2a));
    wr16(cpu.a4 + 0x2e, uint32_t(r.w2e));
    wr8(cpu.a4 + 0x21, 24);
    wr16(cpu.a4 + 0x2c, uint32_t(-10));
  }
}

void alder_b9_core_command(uint32_t body) {
  switch (B(body, kCoreCmd)) {
    case 2:
      switch (Sub()) {
        case 0:
          Anim();
          // The script already running plays on until the pattern shown is the idle one or lower,
          // so the fire script does not cut into a pose still changing.
          if (Shown(cpu.a6) <= alder_large::kS7CoreIdle) {
            SetSub(2);
            SetW(kTimer20, 59);
            LargeScript(kScS7CoreFire);
          }
          return;
        case 2:
          if (BelowW(kTimer20)) {
            SetSub(4);
            SetW(kTimer20, 10);
          }
          return Anim();
        case 4:
          if (!BelowW(kTimer20)) return;
          SetSub(6);
          SetB(kMissileDir, 0);
          alder_b9_core_missile();
          // The counter is loaded after the opening missile has left, so it holds only the
          // missiles still to come.
          SetB(kMissiles, alder_b9_core_burst_count_table[Level()]);
          return SetB(kMissileTimer, alder_b9_core_burst_interval_table[Level()]);
        case 6:
          if (!Below(kMissileTimer)) return;
          SetB(kMissileDir, B(kMissileDir) >= 2 ? 0 : B(kMissileDir) + 1);
          alder_b9_core_missile();
          // Tested after the missile was fired: at 1 that was the last one, and the core goes on
          // to close. From 4 the counter runs 4, 3, 2, 1 with a missile at each value.
          if (B(kMissiles) == 1) {
            SetB(kMissiles, 0);
            SetSub(8);
            SetW(kTimer20, 38);
            return LargeScript(kScS7CoreOpen);
          }
          SetB(kMissiles, B(kMissiles) - 1);
          return SetB(kMissileTimer, alder_b9_core_burst_interval_table[Level()]);
        default:
          if (!BelowW(kTimer20)) return Anim();
          SetSub(0);
          Done(body, kCoreDone, kCoreCmd);
          return LargeScript(kScS7CoreIdle);
      }
    case 4:
      // The command ends in the frame it is taken, so one command gives exactly one spread.
      Done(body, kCoreDone, kCoreCmd);
      return alder_b9_core_spread();
    case 6:
      switch (Sub()) {
        case 0:
          Anim();
          if (Shown(cpu.a6) != alder_large::kS7CoreIdle) return;
          SetSub(2);
          // Done is reported but the command is left standing, which keeps the core in this case
          // until the roar has come and gone. The fall-through catches a roar that is already
          // running in the same frame.
          SetB(body, kCoreDone, 1);
          [[fallthrough]];
        case 2:
          if (B(body, kRoar) != 0) {
            SetSub(4);
            SetB(kObjVisible, 0);
          }
          return;
        default:
          if (B(body, kRoar) != 0) return;
          SetSub(0);
          SetB(kObjVisible, 1);
          SetB(kObjActive, 0x81);
          return SetB(body, kCoreCmd, 0);
      }
    default:
      return Anim();
  }
}

void alder_b9_core() {
  const uint32_t body = Body();
  if (body == 0) return FreeB();
  switch (State()) {
    case 0:
      return CoreEntry(body);
    case 2:
      alder_b9_follow_parent();
      alder_b9_sync_state(body);
      // If the body's state has just taken the core out of the fight, no command step and no hit
      // test run in this frame.
      if (State() != 2) return;
      alder_b9_core_command(body);
      HitLarge();
      return Flash();
    case 4:
      if (Sub() == 0) {
        // The sub-state moves on at once so that the body is told of the loss, and the kill
        // counted, a single time. After that the core only follows the body until the body is
        // removed.
        SetSub(2);
        SetW(kObjPalette, 0);
        SetB(body, kDestroyed, 1);
        SetB(body, kObjOwner, B(kObjOwner));
        SetB(body, kObjActive, 2);
        CountKill();
      }
      alder_b9_follow_parent();
      return alder_b9_sync_removal(body);
    default:
      return FreeB();
  }
}

// The cover waits, drifts left to x 352, heads for the column above the core, lands and then sinks
// onto it. The core's entry can't go past its sub-state 6 before this is done.
void alder_b9_cover() {
  const uint32_t core = Parent();
  switch (State()) {
    case 0:
      SetB(kObjActive, 2);
      SetState(2);
      SetB(kObjPriority, 2);
      SetB(kObjVisible, 1);
      SetB(kObjFlash, 0);
      SetPy(Py() - 48);
      SetW(kObjPalette, 0);
      SetW(kTimer20, 180);
      return LargeScript(kScS7Cover);
    case 2:
      break;
    default:
      return FreeB();
  }
  if (core == 0) return SetState(6);
  switch (Sub()) {
    case 0:
      if (BelowW(kTimer20)) SetSub(2);
      break;
    case 2:
      SetPx(Px() - 1);
      if (Px() <= 352) SetSub(4);
      break;
    case 4:
    case 6:
      // Sub-state 4 only sets the step table and runs on into the move in the same frame.
      if (Sub() == 4) {
        SetB(kObjDirection, 0);
        SetTable(alder_step_table32(Speed(0.875)));
        SetSub(6);
      }
      // The move ends only on the exact column, core x + 4. The step of 0.875 must stay small
      // enough not to jump over it, or the cover would keep turning back and forth. Aiming at its
      // own y keeps the path level.
      if (Px() != Px(core) + 4) {
        SetB(kObjDirection, Aim(Px(core) + 4, Py()));
        MoveDir();
      } else {
        SetSub(8);
        SetW(kTimer20, 23);
        LargeScript(kScS7CoverLand);
      }
      break;
    case 8:
      if (CountDownW(kTimer20)) {
        SetSub(10);
        LargeScript(kScS7CoverSink);
      }
      break;
    case 10:
      SetPy(Py() + 1);
      if (Py() >= Py(core)) {
        SetSub(12);
        // Releases the core from its sub-state 6. The cover stays in place until the core answers
        // with the top bit set.
        SetB(core, kHandshake, 0);
      }
      break;
    default:
      if (B(core, kHandshake) & 0x80) {
        SetB(core, kHandshake, 0);
        SetState(6);
      }
      break;
  }
  Anim();
  HitLarge();
}

// ---- Arm mount and arm ------------------------------------------------------------------------------------

void MakeArm() {
  if (B(kMade) != 0) return;
  if (!MakePart(6, 6)) return;  // tried again next frame
  SetB(kMade, 1);
}

// The mount follows the body, and the arm takes its place and its state from the mount, so changes
// of state pass from body to mount to arm.
void alder_b9_mount() {
  const uint32_t body = Body();
  if (body == 0) return FreeB();
  switch (State()) {
    case 0:
      if (Sub() == 0) {
        SetB(kObjActive, 0x83);
        SetSub(2);
        SetB(kObjVisible, 1);
        SetOffset(32, -32);
        LargeScript(kScS7Mount);
        SetB(kMade, 0);
        MakeArm();
      } else if (Sub() == 2) {
        MakeArm();
        alder_b9_follow_parent();
        if (Roaring(body)) {
          SetSub(4);
          SetB(kObjVisible, 0);
        }
      } else {
        alder_b9_follow_parent();
        if (!Roaring(body)) {
          SetState(2);
          SetSub(0);
          SetB(kObjVisible, 1);
        }
      }
      return HitLarge();
    case 2:
      MakeArm();
      SetB(kObjVisible, 1);
      // During a roar the mount is only hidden: it neither moves, takes hits nor follows the
      // body's state until the roar is over.
      if (Roaring(body)) return SetB(kObjVisible, 0);
      // The body's pattern, counted from its first one, picks one of four mount scripts.
      // ArmPlacement then picks the arm's offset from the mount's pattern in the same way, so the
      // arm keeps to the body's sway.
      LargeScript(kScS7Mount + InRange(int32_t(Shown(body)) - int32_t(alder_large::kS7Body), 4));
      alder_b9_follow_parent();
      alder_b9_sync_state(body);
      return HitLarge();
    case 4:
      alder_b9_follow_parent();
      return alder_b9_sync_removal(body);
    default:
      return FreeB();
  }
}

void ArmPlacement(uint32_t mount) {
  if (mount == 0) return;
  const int16_t* o = alder_b9_arm_offset_table[InRange(int32_t(Shown(mount)) - int32_t(alder_large::kS7Mount), 4)];
  // The offset is stored as well as used, because alder_b9_arm moves by it through
  // alder_b9_follow_parent while hidden in its entry. A mount showing its third pattern gives (20,
  // 20).
  SetW(kOffsetX, uint32_t(o[0]));
  SetW(kOffsetY, uint32_t(o[1]));
  Place(cpu.a6, Px(mount) + o[0], Py(mount) + o[1]);
}

void ArmScript(uint32_t n) { LargeScript(kScS7Arm + n); }
// The arm's next step: its sub-state, the frames it holds and its script.
void ArmStep(uint32_t sub, uint32_t frames, uint32_t script) {
  SetSub(sub);
  SetW(kStepTimer, frames);
  ArmScript(script);
}
// The done value is raised by one, not set to 1, since a command can raise it once at its start
// and again at its end.
void Report(uint32_t body) {
  SetB(body, kArmDone, B(body, kArmDone) + 1);
  SetB(body, kArmCmd, 0);
}

void alder_b9_arm_shot() {
  if (!NewShot(0x83, 11, -40, 8)) return;
  wr8(cpu.a4 + kObjSubKind, 20);
  wr8(cpu.a4 + kObjPriority, 48);
  SetTable(cpu.a4, alder_step_table32(alder_b9_shot_speed_table[Level()]));
  // The arm's own direction field serves as its aim. The sweeps step it before each next shot.
  wr8(cpu.a4 + kObjDirection, B(kObjDirection));
  Call(alder_se_51);
}

// The move into the first pose of a command: by the pose the arm is in,
// its transition scripts and where the command goes on.
void ToLow(uint32_t wait_sub, uint32_t at_low_sub) {
  SetSub(wait_sub);
  // Pose 1 is where the arm begins and where command 6 leaves it, pose 2 follows a shot group or a
  // double sweep, and pose 0 follows a launch or a single sweep. From pose 0 no transition is
  // needed, so the timer is left for the caller to load.
  switch (B(kPose)) {
    case 1:
      SetW(kStepTimer, 94);
      return ArmScript(1);
    case 2:
      SetW(kStepTimer, 94);
      return ArmScript(4);
    default:
      SetSub(at_low_sub);
      return;
  }
}

void SweepStart(uint32_t body, bool counted) {
  SetSub(4);
  SetB(kObjDirection, 20);
  SetB(kMissileTimer, alder_b9_arm_sweep_interval_table[Level()]);
  if (counted) {
    SetW(kShots, alder_b9_arm_sweep_count_table[Level()]);
  } else {
    // A held sweep has no shot count. It raises the done value here to tell the body it has begun,
    // and goes on until the body sets that value back to 0.
    SetB(body, kArmDone, B(body, kArmDone) + 1);
  }
}

// A shot every interval, the direction swinging between 20 and 28.
void SweepStep(uint32_t body, bool counted, uint32_t interval) {
  if (!CountDown(kMissileTimer)) return;
  if (!counted) SetB(kMissileTimer, interval);
  alder_b9_arm_shot();
  if (counted) {
    // Only a counted sweep ends here, by its shot counter; sub-state 8 reports it.
    if (BelowW(kShots)) return SetSub(8);
    SetB(kMissileTimer, interval);
  }
  (void)body;
  // At an end only the sub-state turns and the direction stays, so 20 and 28 are each fired twice
  // in a row. One pass from 20 to 28 is nine shots and a full swing eighteen.
  const uint32_t d = B(kObjDirection);
  if (Sub() == 4) {
    if (d < 28) SetB(kObjDirection, d + 1);
    else SetSub(6);
  } else {
    if (d > 20) SetB(kObjDirection, d - 1);
    else SetSub(4);
  }
}

void ArmCommand(uint32_t body) {
  const uint32_t interval = alder_b9_arm_sweep_interval_table[Level()];
  const uint32_t command = B(body, kArmCmd);
  switch (command) {
    case 2:  // launch
      switch (Sub()) {
        case 0:
          ToLow(2, 4);
          if (Sub() == 4) SetW(kStepTimer, 20);
          return;
        case 2:
          if (!BelowW(kStepTimer)) return Anim();
          SetSub(4);
          return SetW(kStepTimer, 20);
        case 4:
          if (!BelowW(kStepTimer)) return;
          return ArmStep(6, 94, 5);
        case 6:
          if (BelowW(kStepTimer)) {
            SetSub(8);
            SetW(kStepTimer, 10);
          }
          return Anim();
        default: {
          if (!BelowW(kStepTimer)) return;
          const uint32_t arm = cpu.a6;
          // If no object is free the launch is skipped, but the command is still reported, so the
          // body is not left waiting.
          if (Take(alder_obj_alloc_c)) {
            wr8(cpu.a4 + kObjActive, 0x81);
            wr8(cpu.a4 + kObjKind, 14);
            Place(cpu.a4, Px(arm) - 56, Py(arm));
            wr16(cpu.a4 + kObjLink, alder_link_of(arm));
            PannedRequest(121, 0x60005, 0x900040);
          }
          SetSub(0);
          Report(body);
          SetB(kPose, 0);
          return ArmScript(2);
        }
      }
    case 4:  // shot group
      switch (Sub()) {
        case 0:
          // Each pose enters the same chain at its own point: pose 1 plays scripts 1, 2 and 3,
          // pose 0 starts at script 2 and pose 2 goes straight to script 3. ArmStep replaces the
          // sub-state set here.
          SetSub(2);
          if (B(kPose) == 1) {
            SetW(kStepTimer, 94);
            return ArmScript(1);
          }
          if (B(kPose) == 0) {
            return ArmStep(4, 94, 2);
          }
          return ArmStep(6, 60, 3);
        case 2:
          if (!BelowW(kStepTimer)) return Anim();
          return ArmStep(4, 94, 2);
        case 4:
          if (!BelowW(kStepTimer)) return Anim();
          return ArmStep(6, 60, 3);
        case 6:
          if (!BelowW(kStepTimer)) return Anim();
          SetSub(8);
          SetW(kStepTimer, 142);
          Call(alder_spawn_d22_group);
          // The sound plays only if the group's call gave a non-zero result.
          if (cpu.result != 0) PannedRequest(120, 0x60005, 0x500030);
          return ArmScript(3);
        default:
          if (BelowW(kStepTimer)) {
            SetB(kPose, 2);
            SetSub(0);
            Report(body);
          }
          return Anim();
      }
    case 6: {  // rest and hide
      // Moves one sub-state on, and a second one if the roar is already running, so the arm is
      // hidden in the same frame. The command stays set until the roar is over.
      const auto report = [body] {
        SetSub(Sub() + 2);
        SetB(body, kArmDone, 1);
        if (Roaring(body)) {
          SetSub(Sub() + 2);
          SetB(kObjVisible, 0);
        }
      };
      switch (Sub()) {
        case 0:
          SetSub(2);
          if (B(kPose) == 1) return report();
          if (B(kPose) == 2) {
            SetW(kStepTimer, 94);
            return ArmScript(4);
          }
          return ArmStep(4, 94, 5);
        case 2:
          if (!BelowW(kStepTimer)) return Anim();
          return ArmStep(4, 94, 5);
        case 4:
          // A step timer with its top bit set counts as run out and reports at once. Pose 1 can
          // come here from sub-state 0 without having loaded the timer.
          if (W(kStepTimer) & 0x8000) return report();
          if (!BelowW(kStepTimer)) return Anim();
          return report();
        case 6:
          if (Roaring(body)) {
            SetSub(8);
            SetB(kObjVisible, 0);
          }
          return;
        default:
          if (Roaring(body)) return;
          // The arm comes back from the roar in pose 1, whatever pose it went in with.
          SetB(kPose, 1);
          SetSub(0);
          SetB(kObjVisible, 1);
          return SetB(body, kArmCmd, 0);
      }
    }
    case 8:   // sweep
    case 10:  // held sweep
      switch (Sub()) {
        case 0:
          ToLow(2, 2);
          // ToLow leaves the pose byte alone, so pose 0 here means no transition was started and
          // the sweep can begin in this frame.
          if (B(kPose) == 0) SweepStart(body, command == 8);
          return;
        case 2:
          if (!BelowW(kStepTimer)) return Anim();
          return SweepStart(body, command == 8);
        case 4:
        case 6:
          // The body ends a held sweep by clearing the done value that SweepStart raised.
          if (command == 10 && B(body, kArmDone) == 0) return SetSub(8);
          return SweepStep(body, command == 8, interval);
        default:
          SetB(kPose, 0);
          SetSub(0);
          return Report(body);
      }
    case 12:  // double sweep
      switch (Sub()) {
        case 0:
          SetSub(2);
          if (B(kPose) == 1) {
            SetW(kStepTimer, 94);
            return ArmScript(1);
          }
          if (B(kPose) == 0) {
            return ArmStep(4, 94, 2);
          }
          SetSub(4);
          // From pose 2 the arm is already in place: the top bit marks the wait as over, and the
          // case below goes straight on to the sweep.
          SetW(kStepTimer, 0xffff);
          [[fallthrough]];
        case 4:
          if ((W(kStepTimer) & 0x8000) == 0 && !BelowW(kStepTimer)) return Anim();
          SetSub(6);
          SetB(kObjDirection, 20);
          SetB(kMissileTimer, 4);
          SetB(body, kArmDone, B(body, kArmDone) + 1);
          return ArmScript(3);
        case 2:
          if (!BelowW(kStepTimer)) return Anim();
          return ArmStep(4, 94, 2);
        case 6:
        case 8:
        case 10:
        case 12: {
          Anim();
          if (!CountDown(kMissileTimer)) return;
          SetB(kMissileTimer, 4);
          alder_b9_arm_shot();
          const uint32_t d = B(kObjDirection);
          // Sub-states 6 and 10 rise from 20 to 28, and 8 and 12 fall back. With nine shots to a
          // pass the four passes make 36 tries, one every 4 frames at any level.
          const bool rising = Sub() == 6 || Sub() == 10;
          if (rising && d < 28) return SetB(kObjDirection, d + 1);
          if (!rising && d > 20) return SetB(kObjDirection, d - 1);
          return SetSub(Sub() + 2);
        }
        default:
          SetB(kPose, 2);
          SetSub(0);
          return Report(body);
      }
    default:
      return;
  }
}

void alder_b9_arm() {
  const uint32_t mount = Parent(), body = Body();
  // The arm needs both links, the mount for its place and the body for its commands, and goes when
  // either is missing.
  if (mount == 0 || body == 0) return FreeB();
  switch (State()) {
    case 0:
      if (Sub() == 0) {
        SetB(kObjActive, 0x83);
        SetSub(2);
        SetB(kObjVisible, 1);
        SetB(kPose, 1);
        ArmScript(0);
      }
      if (Sub() == 2) {
        ArmPlacement(mount);
        if (Roaring(body)) {
          SetSub(4);
          SetB(kObjVisible, 0);
        }
      } else {
        alder_b9_follow_parent();
        if (!Roaring(body)) {
          SetState(2);
          SetSub(0);
          SetB(kObjVisible, 1);
        }
      }
      return HitLarge();
    case 2:
      HitLarge();
      ArmPlacement(mount);
      alder_b9_sync_state(mount);
      // A state just taken over from the mount ends the command at once, with no report to the
      // body.
      if (State() != 2) return;
      return ArmCommand(body);
    case 4:
      ArmPlacement(mount);
      return alder_b9_sync_removal(mount);
    default:
      return FreeB();
  }
}

// ---- Tail, side gun, flame and hatch -------------------------------------------------------------------

// The entry of the parts the body makes: set-up, then hidden while the
// roar runs, then the fight.
bool PartEntry(uint32_t body, void (*set_up)()) {
  // True means the entry has used up this frame and the caller must return. That includes the
  // frame that sets state 2, so the first command is read one frame later.
  if (State() != 0) return false;
  if (Sub() == 0) {
    set_up();
    SetSub(2);
  }
  alder_b9_follow_parent();
  if (Sub() == 2) {
    if (Roaring(body)) {
      SetSub(4);
      SetB(kObjVisible, 0);
    }
  } else if (!Roaring(body)) {
    SetState(2);
    SetSub(0);
    SetB(kObjVisible, 1);
  }
  HitLarge();
  return true;
}

// Command 6's last two sub-states: hidden while the roar runs.
void HideForRoar(uint32_t body, uint32_t cmd_at) {
  // The caller has already reported done. The part waits for the roar to begin, hides, and when
  // the roar ends shows itself and clears the command, which is what lets it take a new one.
  if (Sub() == 2 || Sub() == 0) {
    if (Roaring(body)) {
      SetSub(4);
      SetB(kObjVisible, 0);
    }
    return;
  }
  if (Roaring(body)) return;
  SetSub(0);
  SetB(kObjVisible, 1);
  SetB(body, cmd_at, 0);
}

void ActiveTail(uint32_t body) {
  alder_b9_follow_parent();
  alder_b9_sync_state(body);
  HitLarge();
}

void TailSetUp() {
  SetB(kObjActive, 0x83);
  SetB(kPoseTimer, 10);
  SetB(kObjVisible, 1);
  SetOffset(0, 32);
  SetB(kPartPose, 1);
  LargeScript(kScS7Tail);
}

void alder_b9_tail() {
  const uint32_t body = Body();
  if (body == 0) return FreeB();
  if (PartEntry(body, TailSetUp)) return;
  if (State() >= 4) {
    alder_b9_follow_parent();
    if (State() == 6 || State(body) >= 6) return FreeB();
    return alder_b9_sync_state(body);
  }
  if (B(body, kTailCmd) == 6) {
    // HideForRoar leaves sub-state 0 as it is until the roar begins, so the flag, pose and script
    // are set again on each frame of that wait.
    if (Sub() == 0) {
      SetB(body, kTailDone, 1);
      SetB(kPartPose, 1);
      LargeScript(kScS7Tail);
    }
    HideForRoar(body, kTailCmd);
  } else if (Below(kPoseTimer)) {
    SetB(kPoseTimer, 10);
    const uint32_t pose = B(kPartPose);
    // One step at each run-out of the pose timer: with no motion the tail goes straight to its
    // middle pose 1, motion 1 steps it up to 2 and any other motion down to 0.
    switch (B(body, kMotion)) {
      case 0:
        SetB(kPartPose, 1);
        break;
      case 1:
        if (pose < 2) SetB(kPartPose, pose + 1);
        break;
      default:
        if (pose > 0) SetB(kPartPose, pose - 1);
        break;
    }
    LargeScript(kScS7Tail + B(kPartPose) % 3);
  }
  ActiveTail(body);
}

void SideGunSetUp() {
  SetB(kPartPose, 3);
  SetB(kObjActive, 0x83);
  SetB(kObjVisible, 1);
  SetOffset(48, -16);
  LargeScript(kScS7SideGun);
  if (MakePart(14, 3)) wr16(cpu.a4 + kRoot, W(kRoot));
}

// Not for a gun already in pose 3, which this would move to 2; both callers test for that first.
void PoseTowardThree() {
  const uint32_t pose = B(kPartPose);
  SetB(kPartPose, pose < 3 ? pose + 1 : pose - 1);
  LargeScript(kScS7SideGun + B(kPartPose) % 8);
}

void alder_b9_side_spread() {
  for (const SpreadRow& r : alder_b9_side_spread_table) {
    // A shot that can't be made ends the volley, and the sound after the loop is left out too.
    if (!NewShot(0x83, 20, -56, -34)) return;
    wr8(cpu.a4 + kObjPart, 0);
    wr8(cpu.a4 + kObjSubKind, r.sub_kind);
    wr16(cpu.a4 + 0x2a, uint32_t(r.w2a));
    wr16(cpu.a4 + 0x2e, uint32_t(r.w2e));
    wr8(cpu.a4 + 0x21, 16);
    wr16(cpu.a4 + 0x2c, uint32_t(-10));
  }
  Call(alder_se_48);
}

void alder_b9_side_gun() {
  const uint32_t body = Body();
  if (body == 0) return FreeB();
  if (PartEntry(body, SideGunSetUp)) return;
  if (State() >= 4) {
    alder_b9_follow_parent();
    if (State() == 6 || State(body) >= 6) return FreeB();
    return alder_b9_sync_removal(body);
  }
  switch (B(body, kGunCmd)) {
    case 2:
      switch (Sub()) {
        case 0:
        case 4:
        case 8:
          alder_b9_side_spread();
          SetW(kCounter, alder_b9_side_volley_pause_table[Level()]);
          // Volleys leave in sub-states 0, 4 and 8 with a pause in 2 and 6. The third volley leads
          // to sub-state 10, which reports without using up the pause just loaded.
          SetSub(Sub() + 2);
          break;
        case 2:
        case 6:
          if (BelowW(kCounter)) SetSub(Sub() + 2);
          break;
        default:
          SetSub(0);
          Done(body, kGunDone, kGunCmd);
          break;
      }
      break;
    case 6:
      if (Sub() == 0) {
        // The gun turns one pose per frame here, without the pose timer: from 7 it takes four
        // frames to reach 3, and the next frame reports done.
        if (B(kPartPose) != 3) {
          PoseTowardThree();
        } else {
          SetSub(2);
          SetB(body, kGunDone, 1);
        }
      }
      if (Sub() != 0) HideForRoar(body, kGunCmd);
      break;
    default:
      if (!Below(kPoseTimer)) break;
      SetB(kPoseTimer, 5);
      switch (B(body, kMotion)) {
        case 0:
          if (B(kPartPose) != 3) PoseTowardThree();
          break;
        case 1:
          if (B(kPartPose) < 7) SetB(kPartPose, B(kPartPose) + 1);
          LargeScript(kScS7SideGun + B(kPartPose) % 8);
          break;
        default:
          if (B(kPartPose) > 0) SetB(kPartPose, B(kPartPose) - 1);
          LargeScript(kScS7SideGun + B(kPartPose) % 8);
          break;
      }
      break;
  }
  ActiveTail(body);
}

// The flame takes each of its script's four entries for four frames, by
// the side gun's pose on show.
void FlameFrame(uint32_t gun) {
  // The counter runs 0 to 15, and clearing its low two bits gives byte offsets 0, 4, 8 and 12 into
  // the script: counts 4 to 7 all give the entry at 4.
  SetW(kCounter, (W(kCounter) + 1) & 15);
  Place(cpu.a6, Px(gun), Py(gun));
  // Every pose's entry holds the offset (16, 31) and a four-frame script;
  // ours are one script for all.
  SetW(kOffsetX, 16);
  // The offset takes effect when the caller runs alder_b9_follow_parent, so FlameFrame has to come
  // first.
  SetW(kOffsetY, 31);
  SetL(kObjScript, alder_large_script(kScS7Flame) + (W(kCounter) & ~3u));
}

void alder_b9_flame() {
  const uint32_t gun = Parent(), body = Body();
  if (gun == 0 || body == 0) return FreeB();
  switch (State()) {
    case 0:
      if (Sub() == 0) {
        SetB(kObjActive, 0x83);
        SetB(kObjVisible, 1);
        SetSub(2);
        SetW(kCounter, 0);
        LargeScript(kScS7Flame);
      }
      if (Sub() == 2) {
        FlameFrame(gun);
        if (Roaring(body)) {
          SetSub(4);
          SetB(kObjVisible, 0);
        }
        alder_b9_follow_parent();
        return Anim();
      }
      alder_b9_follow_parent();
      if (!Roaring(body)) {
        SetState(2);
        SetSub(0);
        SetB(kObjVisible, 1);
      }
      return;
    case 2:
      SetB(kObjVisible, 1);
      if (Roaring(body)) return SetB(kObjVisible, 0);
      FlameFrame(gun);
      alder_b9_follow_parent();
      alder_b9_sync_state(gun);
      return Anim();
    // The flame does not linger: once the gun's state has brought it to 4, it is freed on its next
    // run.
    default:
      return FreeB();
  }
}

void HatchSetUp() {
  SetB(kObjActive, 0x83);
  SetB(kObjVisible, 1);
  SetOffset(-32, -16);
  LargeScript(kScS7HatchClosed);
}

void alder_b9_hatch() {
  const uint32_t body = Body();
  if (body == 0) return FreeB();
  if (PartEntry(body, HatchSetUp)) return;
  if (State() >= 4) {
    alder_b9_follow_parent();
    if (State() == 6 || State(body) >= 6) return FreeB();
    return alder_b9_sync_state(body);
  }
  switch (B(body, kHatchCmd)) {
    case 2:
      switch (Sub()) {
        case 0:
          SetSub(2);
          SetW(kStepTimer, 39);
          LargeScript(kScS7HatchOpening);
          break;
        case 2:
          if (BelowW(kStepTimer)) {
            SetSub(4);
            // The step timer word is split from here on: its first byte counts the launches and
            // its second the 30 frames between them. The closing step loads it as a whole word
            // again.
            SetB(kStepTimer, 3);
            SetB(kStepTimer + 1, 30);
          }
          Anim();
          break;
        case 4: {
          if (!Below(kStepTimer + 1)) break;
          SetB(kStepTimer + 1, 30);
          const uint32_t hatch = cpu.a6;
          if (Take(alder_obj_alloc_c)) {
            wr8(cpu.a4 + kObjActive, 0x81);
            wr8(cpu.a4 + kObjKind, 15);
            Place(cpu.a4, Px(hatch), Py(hatch) + 6);
            wr16(cpu.a4 + kObjLink, alder_link_of(hatch));
            PannedRequest(121, 0x40020, 80);
          }
          // The launch counter goes down even when no object was free, so the hatch always gets to
          // close.
          if (Below(kStepTimer)) {
            SetSub(6);
            SetW(kStepTimer, 39);
            LargeScript(kScS7HatchClosing);
          }
          break;
        }
        default:
          if (BelowW(kStepTimer)) {
            SetB(body, kHatchCmd, 0);
            SetB(body, kHatchDone, B(body, kHatchDone) + 1);
            SetSub(0);
            LargeScript(kScS7HatchClosed);
          } else {
            Anim();
          }
          break;
      }
      break;
    case 6:
      if (Sub() == 0) {
        Anim();
        // The hatch plays its script on until the closed pattern shows, and only then reports that
        // it is ready for the roar.
        if (Shown(cpu.a6) == alder_large::kS7Hatch) {
          SetSub(2);
          SetB(body, kHatchDone, 1);
        }
      }
      if (Sub() != 0) HideForRoar(body, kHatchCmd);
      break;
    default:
      break;
  }
  ActiveTail(body);
}

constexpr Routine alder_b9_part_table[9] = {alder_b9_body, alder_b9_core,     alder_b9_mount,
                                            alder_b9_arm,  alder_b9_tail,     alder_b9_side_gun,
                                            alder_b9_hatch, alder_b9_flame,   alder_b9_cover};

}  // namespace

// Part numbers go up in twos, so half of one is the table index: 6 gives entry 3, the arm, and 16
// gives entry 8, the cover. The remainder keeps any other number inside the table.
void alder_kind_b9() { alder_b9_part_table[(Part() / 2) % 9](); }
