// List B kind 13: the armoured boss of scene 3, its body and armour. The
// body flies to its station, bobs there and charges, leaps or rams at a
// player; its hit points fall through five damage stages, each blowing off
// the armour bound to it. Destroyed or out of time it climbs, lets the
// scroll run and leaves to the right. The gun, the turrets and the closing
// sequence are in armoured_boss_guns.cpp.
#include "titles/alder/large_enemies/armoured_boss.h"

using namespace kit;
using namespace armoured_boss;

namespace {

// Body fields.
constexpr uint32_t kTimeLimit = 0x20, kIdle = 0x58, kBob = 0x5c, kRamSpeed = 0x5d, kStagesPassed = 0x5e,
                   kThresholds = 0x60;
// Armour fields.
constexpr uint32_t kCount = 0x20, kWobble = 0x6a, kWobbleTimer = 0x20;

// ---- Tables ------------------------------------------------------------------------------------

struct SpawnRecord {
  Routine alloc;
  // part holds twice the index into kParts, which alder_kind_b13 halves again: 24 selects entry
  // 12, the closing part, and 28 selects entry 14, a turret.
  uint8_t active, kind, sub_kind, reserved, part, priority;
  int16_t dx, dy;
};
// The order is a ranking. alder_b13_spawn_parts stops at the first allocation that fails, so the
// parts at the end go missing first and the closing part, at the head, last.
constexpr SpawnRecord alder_b13_part_records[14] = {
    {alder_obj_alloc_b, 0x83, 13, 0, 0, 24, 1, 0, 0},     {alder_obj_alloc_b, 0x83, 13, 0, 0, 22, 0, 0, 0},
    {alder_obj_alloc_b, 0x81, 13, 0, 0, 14, 2, 0, 0},     {alder_obj_alloc_b, 0x81, 13, 0, 0, 16, 7, 0, 0},
    {alder_obj_alloc_b, 0x81, 13, 0, 0, 6, 8, -104, -21}, {alder_obj_alloc_b, 0x81, 13, 0, 0, 18, 9, 0, 0},
    {alder_obj_alloc_b, 0x83, 13, 0, 0, 20, 4, 0, 0},     {alder_obj_alloc_b, 0x81, 13, 0, 0, 2, 10, -110, -61},
    {alder_obj_alloc_b, 0x81, 13, 0, 0, 4, 5, -50, 26},   {alder_obj_alloc_b, 0x81, 13, 0, 0, 8, 11, 0, 0},
    {alder_obj_alloc_b, 0x81, 13, 0, 0, 10, 12, 0, 0},   {alder_obj_alloc_b, 0x81, 13, 0, 0, 12, 6, -50, -22},
    {alder_obj_alloc_b, 0x81, 13, 1, 0, 28, 13, -74, -31}, {alder_obj_alloc_b, 0x81, 13, 2, 0, 28, 13, 5, 6},
};

constexpr uint16_t alder_b13_body_hp[2][5] = {{4800, 5600, 6000, 7200, 8800}, {6000, 7200, 8800, 10400, 12000}};
// Arrival picks the row with Group5() plus 2 for two players, which matches the hit points above:
// two players in group 0 have 6000 and use row 2. A row starts at five eighths of the full hit
// points and falls by an eighth, so 4800 gives 3000, 2400, 1800, 1200 and 600.
constexpr int16_t alder_b13_stage_thresholds[7][6] = {
    {3000, 2400, 1800, 1200, 600, 0},  {3500, 2800, 2100, 1400, 700, 0},  {3750, 3000, 2250, 1500, 750, 0},
    {4500, 3600, 2700, 1800, 900, 0},  {5500, 4400, 3300, 2200, 1100, 0}, {6500, 5200, 3900, 2600, 1300, 0},
    {7500, 6000, 4500, 3000, 1500, 0},
};
constexpr uint16_t alder_b13_idle_time[16] = {320, 320, 320, 320, 310, 310, 310, 310,
                                              300, 300, 290, 290, 280, 280, 270, 270};
// Charges, leaps and rams a row holds, by level.
constexpr uint8_t kChoiceCounts[16][2] = {{5, 6}, {5, 6}, {5, 6}, {5, 6}, {5, 5}, {5, 5}, {5, 5}, {5, 5},
                                          {5, 4}, {5, 4}, {5, 3}, {5, 3}, {5, 2}, {5, 2}, {4, 2}, {4, 2}};
// Turns a random nibble into the next sub-state of Fight: 2 charge, 4 leap, 6 ram. At level 0
// nibbles 0 to 4 charge, 5 to 10 leap and 11 to 15 ram; at level 15 only 0 to 3 charge and 4 to 5
// leap, which leaves ten of sixteen for the ram.
uint32_t AttackChoice(uint32_t level, uint32_t nibble) {
  const uint32_t charges = kChoiceCounts[level][0], leaps = kChoiceCounts[level][1];
  return nibble < charges ? 2 : nibble < charges + leaps ? 4 : 6;
}
// The ram's six speeds: rows of the 64-direction velocity table.
uint32_t alder_b13_ram_steps(uint32_t i) {
  // Ram passes kRamSpeed / 4, which runs from 0 to 5; a larger index would stay on the last, row
  // 15.
  static constexpr uint8_t kRows[6] = {0, 3, 6, 9, 12, 15};
  return Addr(&alder_velocity_table.step[kRows[i < 6 ? i : 5]]);
}

// The armour parts: homing priority, hit points by level group, the body's
// stage bit that ends them silently, points.
struct Armour {
  uint8_t homing;
  uint16_t hp[5];
  // Compared with the body's kStageBits, where bit 0 is the first threshold passed. A zero mask
  // never matches, so part 11 is not ended by a damage stage.
  uint8_t watch;
  uint16_t points;
};
// Indexed by part number. Entries 0 and 3 are empty because the body and the gun have handlers of
// their own and do not read this table.
constexpr Armour kArmour[12] = {
    {},
    {7, {280, 320, 380, 480, 580}, 0x01, 0x300},
    {9, {800, 1000, 1300, 1600, 2000}, 0x04, 0x1000},
    {},
    {6, {800, 900, 1000, 1200, 1400}, 0x10, 0x500},
    {6, {800, 900, 1000, 1200, 1400}, 0x10, 0x500},
    {10, {1000, 1200, 1400, 1600, 1800}, 0x02, 0x500},
    {5, {800, 1000, 1200, 1400, 1600}, 0x08, 0x1500},
    {8, {280, 320, 380, 480, 580}, 0x04, 0x200},
    {4, {700, 800, 1000, 1200, 1400}, 0x08, 0x500},
    {2, {1200, 1400, 1600, 2000, 2400}, 0x10, 0x1000},
    {0, {0, 0, 0, 0, 0}, 0, 0},
};
using Offsets = int16_t[7][2];
// The first number of a pair goes to +0x2a of the explosion and the second to +0x28. CountedBlasts
// reads from the higher index down to 0, so the first pair is the last explosion. Tables with six
// pairs get a zero seventh.
constexpr Offsets kBlastPart2 = {{-60, -6}, {-64, 0}, {-56, -18}, {-66, -12}, {-54, -10}, {-64, 0}, {-50, -22}};
constexpr Offsets kBlastPart4 = {{-40, 0}, {-44, 18}, {-36, 24}, {-42, 32}, {-44, 18}, {-40, 0}};
constexpr Offsets kBlastPart5 = {{40, 0}, {44, 18}, {36, 24}, {42, 32}, {44, 18}, {40, 0}};
constexpr Offsets kBlastPart6 = {{-56, -64}, {-60, -72}, {-70, -56}, {-64, -80}, {-58, -76}, {-64, -64}};
constexpr Offsets kBlastPart7 = {{80, 0}, {84, -8}, {70, -16}, {80, 4}, {72, -6}, {80, -8}};
constexpr Offsets kBlastPart10 = {{-80, -32}, {-72, -36}, {-86, -34}, {-88, -28}, {-76, -32}, {-90, -40}};

uint32_t PartNumber() { return Part() / 2; }
uint32_t Body() { return Parent(); }

// ---- Body --------------------------------------------------------------------------------------

// The damage stage's threshold from the stage record.
uint32_t Threshold(uint32_t stage) { return rd16(L(kThresholds) + 2 * stage); }

// Makes the parts around the current object. They are linked to it, and that link is how they
// later read its stage bits, events and position through Parent().
void alder_b13_spawn_parts() {
  const uint32_t self = cpu.a6;
  for (const SpawnRecord& r : alder_b13_part_records) {
    Call(r.alloc);
    if (cpu.result == 0) return;
    const uint32_t o = cpu.a4;
    wr8(o + kObjActive, r.active);
    wr8(o + kObjKind, r.kind);
    wr8(o + kObjSubKind, r.sub_kind);
    wr8(o + kObjPart, r.part);
    wr8(o + kObjPriority, r.priority);
    wr16(o + kOffsetX, uint32_t(r.dx));
    wr16(o + kOffsetY, uint32_t(r.dy));
    CopyPos(o, self);
    wr16(o + kObjLink, alder_link_of(self));
  }
}

// One step toward a point on the current step table.
void StepToward(int32_t x, int32_t y) {
  // Aims afresh on every call, so the path corrects itself while the body moves. The step table in
  // force sets the speed and must be one that fits the directions Aim returns.
  SetB(kObjDirection, Aim(x, y));
  MoveDir();
}

// The first frame sets up the body and makes its parts; the later ones fly it to (336, 176) and
// hand over to Fight. The fields that the parts read from the body are set before the parts are
// made.
void Arrival() {
  if (Sub() == 0) {
    SetSub(2);
    SetB(kObjActive, 0x83);
    SetB(kObjPriority, 3);
    SetB(kObjTargetPriority, 1);
    SetW(kTimeLimit, 10800);
    Request(213, 0x1000, 0);
    wr16(cpu.a5 + kLoopSound, 68);
    const uint32_t mask = (Playing(Record(0)) ? 1 : 0) | (Playing(Record(1)) ? 2 : 0);
    // The gun and the turrets read this mask from their parent; 3, both players in play, gives
    // them the higher row of hit points. It is taken once, so a player who joins later changes
    // nothing here.
    SetB(kPlayersMask, mask);
    const uint32_t two = mask == 3 ? 1 : 0;
    SetW(kObjHitPoints, alder_b13_body_hp[two][Group5()]);
    SetL(kThresholds, Addr(alder_b13_stage_thresholds[Group5() + 2 * two]));
    SetB(kStageBits, 0);
    SetB(kEvents, 0);
    SetB(kStagesPassed, 0);
    SetB(kSilent, 0);
    // The target a ram aims at before any player was chosen.
    SetW(kTarget, alder_link_of(Record(0)));
    SetTable(alder_step_table32(0x140));
    SetW(kIdle, alder_b13_idle_time[Level()]);
    LargeScript(kScBossBody);
    return alder_b13_spawn_parts();
  }
  SetB(kObjVisible, 1);
  // The mask makes both tests one-sided: x must be 336 to 339 and y 173 to 176. At x 335 the
  // difference wraps to 0xffff and the flight goes on.
  if (((Px() - 336) & 0xffff) <= 3 && ((176 - Py()) & 0xffff) <= 3) {
    SetState(2);
    SetB(kObjActive, 0x81);
    SetSub(0);
  } else {
    StepToward(336, 176);
  }
  HitLarge();
}

// Bobs between y 160 and 192 by an eighth of a pixel a frame until the idle time runs out. The
// time is reloaded as the attack is chosen, so it is ready when the attack returns here.
void Idle() {
  if (Step() == 0) {
    SetB(kBob, 0);
    SetStep(2);
  }
  if (CountDownW(kIdle)) {
    SetW(kIdle, alder_b13_idle_time[Level()]);
    SetSub(AttackChoice(Level(), Random() & 15));
    SetStep(0);
  }
  if (B(kBob) == 0) {
    AddY(-0x2000);
    if (Py() <= 160) SetB(kBob, 1);
  } else {
    AddY(0x2000);
    if (Py() >= 192) SetB(kBob, 0);
  }
}

void Wait(uint32_t next) {
  if (CountDown(kStepTimer8)) SetStep(next);
}
// The last step of all three attacks. The step before it must load kStepTimer8, which sets the
// pause before the bobbing resumes.
void BackToIdle() {
  if (!CountDown(kStepTimer8)) return;
  SetSub(0);
  SetStep(0);
}

// Backs off to x 344, rushes left to x 232, waits 40 frames and returns to x 336 at half a pixel a
// frame.
void Charge() {
  switch (Step()) {
    case 0:
      SetL(kObjVelX, 0x8000);
      return SetStep(2);
    case 2:
      AddX(0x8000);
      if (Px() >= 344) SetStep(4);
      return;
    case 4:
      // kObjVelX holds the leftward speed as a positive number, hence the minus. It starts at half
      // a pixel a frame and gains 1/256 each frame, so it passes one pixel a frame after 128
      // frames.
      AddX(-int32_t(L(kObjVelX)));
      SetL(kObjVelX, L(kObjVelX) + 256);
      if (Px() <= 232) {
        SetB(kStepTimer8, 40);
        SetStep(6);
      }
      return;
    case 6:
      return Wait(8);
    case 8:
      AddX(0x8000);
      if (Px() >= 336) {
        SetB(kStepTimer8, 30);
        SetStep(10);
      }
      return;
    default:
      return BackToIdle();
  }
}

// Dips for 5 frames, rises one pixel a frame for 16, coasts upward while slowing, then sinks back
// to y 176 at half a pixel a frame.
void Leap() {
  switch (Step()) {
    case 0:
      SetB(kStepTimer8, 5);
      return SetStep(2);
    case 2:
      AddY(0x8000);
      if (CountDown(kStepTimer8)) {
        SetB(kStepTimer8, 16);
        SetStep(4);
      }
      return;
    case 4:
      SetPy(Py() - 1);
      if (CountDown(kStepTimer8)) {
        SetL(kObjVelX, 0x10000);
        SetStep(6);
      }
      return;
    case 6:
      // kObjVelX serves as the upward speed here. From 0x10000 it loses 512 a frame and turns
      // negative after 129 frames, by which time the body has risen about 64 pixels.
      AddY(-int32_t(L(kObjVelX)));
      SetL(kObjVelX, L(kObjVelX) - 512);
      if (int32_t(L(kObjVelX)) < 0) SetStep(8);
      return;
    case 8:
      AddY(0x8000);
      if (Py() >= 176) {
        SetB(kStepTimer8, 30);
        SetStep(10);
      }
      return;
    default:
      return BackToIdle();
  }
}

// Backs off for 20 frames, picks a player, then runs left on a fixed course with rising speed
// until x 232, waits and flies home.
void Ram() {
  switch (Step()) {
    case 0:
      SetB(kStepTimer8, 20);
      return SetStep(2);
    case 2:
      AddX(0x8000);
      if (CountDown(kStepTimer8)) {
        SetStep(4);
        alder_b13_pick_target();
      }
      return;
    case 4: {
      const uint32_t d = Aim(TargetX(), TargetY());
      // The aim is reduced to three courses in the 64-direction numbering of the ram tables: 23 to
      // 25 give 48, higher values 51 and lower ones 45. The course is not corrected during the
      // run.
      SetB(kObjDirection, d >= 26 ? 51 : d <= 22 ? 45 : 48);
      SetB(kRamSpeed, 0);
      SetTable(alder_b13_ram_steps(0));
      SetB(kStepTimer8, 20);
      return SetStep(6);
    }
    case 6:
      if (CountDown(kStepTimer8)) {
        SetB(kStepTimer8, 20);
        // kRamSpeed climbs in fours, 0, 4, 8 up to 20, one step every 20 frames, and is divided by
        // 4 to pick the table.
        SetB(kRamSpeed, B(kRamSpeed) < 20 ? B(kRamSpeed) + 4 : 20);
        SetTable(alder_b13_ram_steps(B(kRamSpeed) / 4));
      }
      MoveDir();
      if (Px() <= 232) {
        SetB(kStepTimer8, 40);
        SetStep(8);
      }
      return;
    case 8:
      if (CountDown(kStepTimer8)) {
        // The ram's table must be replaced before step 10, because StepToward writes directions
        // from Aim, which use a different numbering from the ram's.
        SetTable(alder_step_table32(0x80));
        SetStep(10);
      }
      return;
    case 10:
      if (Gap(Px(), 336) <= 3 && Gap(Py(), 176) <= 3) {
        SetB(kStepTimer8, 30);
        return SetStep(12);
      }
      return StepToward(336, 176);
    default:
      return BackToIdle();
  }
}

// One frame of the fight: hits, damage stages, scroll stop, time limit, then the current attack.
// The stages are checked after the hit step so that they see this frame's damage.
void Fight() {
  alder_b13_hit_flash();
  // A loop, because one frame's damage can pass several thresholds. With thresholds 3000 and 2400,
  // a drop from 3100 to 2300 sets bits 0 and 1 together, and the armour bound to both goes.
  while (B(kStagesPassed) < 5 && Threshold(B(kStagesPassed)) >= W(kObjHitPoints)) {
    SetB(kStageBits, B(kStageBits) | 1u << B(kStagesPassed));
    SetB(kStagesPassed, B(kStagesPassed) + 1);
  }
  if (rd16(cpu.a5 + kPosY2) >= 2952) Call(alder_scroll_deltas_stop);
  if (CountDownW(kTimeLimit)) {
    // Out of time: kSilent withholds the body's points, and setting all the stage bits ends the
    // armour and the gun, also without points.
    SetB(kSilent, 1);
    SetStateLong(4);
    SetB(kStageBits, B(kStageBits) | 0x3f);
    SetB(kEvents, B(kEvents) | kPart9Down | kGunDown);
    return;
  }
  switch (Sub()) {
    case 0:
      return Idle();
    case 2:
      return Charge();
    case 4:
      return Leap();
    default:
      return Ram();
  }
}

// Reached both by a kill and by the time limit; CountKill runs either way, while Points adds
// nothing when kSilent is set.
void Destroyed() {
  switch (B(kObjStep2)) {
    case 0:
      SetW(kObjPalette, 0);
      wr16(cpu.a5 + kLoopSound, 0);
      SetTable(alder_step_table32(0x80));
      CountKill();
      Points(0x5000);
      return SetB(kObjStep2, 2);
    case 2:
      if (Gap(Px(), 336) <= 2 && Gap(Py(), 96) <= 2) {
        Request(214, 0x1000, 0);
        return SetB(kObjStep2, 4);
      }
      return StepToward(336, 96);
    case 4:
      // The closing part waits for this bit. It stops following the body and starts its own
      // sequence, while the body waits 40 frames and leaves to the right.
      SetB(kEvents, B(kEvents) | kRetreat);
      SetB(kStepTimer8, 40);
      Call(alder_scroll_deltas_resume);
      return SetB(kObjStep2, 6);
    case 6:
      if (CountDown(kStepTimer8)) SetB(kObjStep2, 8);
      return;
    default:
      AddX(0x10000);
      Call(alder_obj_cull_256);
  }
}

void BodyHandler() { RunStatesB(Arrival, Fight, Destroyed); }

// ---- Armour ------------------------------------------------------------------------------------------

void ArmourSetUp() {
  const Armour& a = kArmour[PartNumber()];
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, a.homing);
  SetB(kSilent, 0);
  SetW(kObjHitPoints, a.hp[Group5()]);
  // Only these two parts wobble. The wobble timer shares offset 0x20 with the explosion count, so
  // the two must not run together: part 7 stops wobbling once destroyed, and part 8 wobbles on but
  // has no count.
  if (PartNumber() == 7 || PartNumber() == 8) {
    SetB(kWobble, 0);
    SetW(kWobbleTimer, 5);
  }
  LargeScript(kScBossArmour + PartNumber() - 1);
}

void Wobble(uint32_t body) {
  if (CountDownW(kWobbleTimer)) {
    SetW(kWobbleTimer, 5);
    SetB(kWobble, B(kWobble) ^ 1);
  }
  // Sets y from the body's rather than adding to the part's own, so the shift of one or two pixels
  // does not build up. The caller must copy the body's position first; that gives the other half
  // of the wobble.
  if (B(kWobble) == 0) SetPy(Py(body) - (PartNumber() == 7 ? 1 : 2));
}

// Follows the body: the offset parts at the body plus their offsets, the
// others at the body itself.
void FollowBody(uint32_t body) {
  switch (PartNumber()) {
    case 7:
    case 8:
    case 9:
      return CopyPos(cpu.a6, body);
    default:
      return FollowWithOffsets(body);
  }
}

// The stage test comes before the movement, so a part whose stage has passed goes straight to its
// destruction with kSilent set. Part 11 takes no hits and just follows the body until that is
// removed.
void ArmourAlive() {
  const uint32_t n = PartNumber();
  if (n != 11) alder_b13_hit_flash();
  const uint32_t body = Body();
  if (body == 0) return SetState(6);
  if ((B(body, kStageBits) & kArmour[n].watch) != 0) {
    SetB(kSilent, 1);
    return SetStateLong(4);
  }
  if (n == 11) {
    if (State(body) <= 5) return CopyPos(cpu.a6, body);
    return SetState(6);
  }
  FollowBody(body);
  if (n == 7 || n == 8) Wobble(body);
  // Part 10 switches from 0x83 to 0x81 once part 9 and the gun are both down. The test is for
  // exactly 3, before the retreat bit joins in.
  if (n == 10 && B(body, kEvents) == (kPart9Down | kGunDown)) SetB(kObjActive, 0x81);
  if (n == 1 || n == 4 || n == 5) Anim();
}

// One of the counted explosions: `count` explosions `interval` frames
// apart, taken from the table from its end; true on the frame the last
// one went.
bool CountedBlasts(const Offsets& table, uint32_t interval, bool sound) {
  // Callers check that kCount is not zero, since one less than zero would wrap to 65535. With a
  // count of 5 the pairs used are 4, 3, 2, 1 and 0. If no explosion can be made the count still
  // falls, so the destruction ends on time.
  if (!CountDown(kStepTimer8)) return false;
  SetB(kStepTimer8, interval);
  const uint32_t left = (W(kCount) - 1) & 0xffff;
  SetW(kCount, left);
  if (Take(alder_spawn_a73_here)) {
    wr16(cpu.a4 + 0x2a, uint32_t(table[left % 7][0]));
    wr16(cpu.a4 + 0x28, uint32_t(table[left % 7][1]));
  }
  if (sound) Call(alder_se_84);
  return left == 0;
}

// The steps of a destruction: the first frame, then the explosions and the
// wreck until the body is removed or the explosions are through.
void ArmourDestroyed() {
  const uint32_t n = PartNumber();
  // Part 1 keeps its destruction step in kObjSubState, the others in kObjStep2.
  const uint32_t step_at = n == 1 ? kObjSubState : kObjStep2;
  const uint32_t body = Body();
  const bool body_gone = ParentState(body) > 5;
  if (n == 11) return SetState(6);
  if (B(step_at) == 0) {
    SetB(step_at, 2);
    SetW(kObjPalette, 0);
    Points(kArmour[n].points);
    switch (n) {
      case 1:
        SetB(kObjActive, 2);
        if (Take(alder_spawn_a73_here)) {
          wr16(cpu.a4 + 0x2a, 0);
          wr16(cpu.a4 + 0x28, 0);
        }
        Call(alder_se_84);
        return LargeScript(kScBossWreck);
      case 2:
        SetW(kCount, 6);
        SetB(kStepTimer8, 18);
        return;
      case 7:
        SetB(kObjActive, 2);
        LargeScript(kScBossWreck + 6);
        if (Take(alder_spawn_a19_linked)) {
          wr16(cpu.a4 + 0x2a, 80);
          wr16(cpu.a4 + 0x28, uint32_t(-16));
        }
        SetW(kCount, 5);
        SetB(kStepTimer8, 16);
        return;
      case 8:
        SetB(kObjActive, 2);
        return LargeScript(kScBossWreck + 7);
      case 9:
        if (body != 0) SetB(body, kEvents, B(body, kEvents) | kPart9Down);
        // Part 9 sits at the body's own position, so the explosion is shifted to where the part
        // appears. It no longer follows the body afterwards, or the shift would be lost.
        AddX(-96 * 0x10000);
        AddY(-32 * 0x10000);
        LargeScript(kScExplosion);
        Call(alder_se_84);
        SetB(kStepTimer8, 50);
        return;
      default:  // 4, 5, 6, 10
        if (n == 4 || n == 5) {
          SetB(kObjActive, 2);
          LargeScript(kScBossWreck + n - 1);
        }
        SetW(kCount, 5);
        SetB(kStepTimer8, 16);
        return;
    }
  }
  // Parts 2, 6 and 10 vanish with their last explosion and part 9 when its timer ends. Parts 1, 4,
  // 5, 7 and 8 stay as wrecks until the body is gone, so their explosion results are ignored.
  switch (n) {
    case 1:
      if (body != 0) FollowWithOffsets(body);
      Anim();
      if (body_gone) SetState(6);
      return;
    case 2:
      if (body != 0) FollowWithOffsets(body);
      if (W(kCount) != 0 && CountedBlasts(kBlastPart2, 18, true)) SetState(6);
      return;
    case 4:
    case 5:
      if (body != 0) FollowWithOffsets(body);
      if (W(kCount) != 0) CountedBlasts(n == 4 ? kBlastPart4 : kBlastPart5, 16, true);
      Anim();
      if (body_gone) SetState(6);
      return;
    case 6:
    case 10:
      if (body != 0) FollowWithOffsets(body);
      if (W(kCount) != 0 && CountedBlasts(n == 6 ? kBlastPart6 : kBlastPart10, 16, n == 10)) SetState(6);
      return;
    case 7:
      if (body != 0) CopyPos(cpu.a6, body);
      if (W(kCount) != 0) CountedBlasts(kBlastPart7, 16, true);
      if (body_gone) SetState(6);
      return;
    case 8:
      if (body != 0) {
        CopyPos(cpu.a6, body);
        Wobble(body);
      }
      Anim();
      if (body_gone) SetState(6);
      return;
    default:  // 9
      Anim();
      if (CountDown(kStepTimer8)) SetState(6);
      return;
  }
}

void ArmourHandler() { RunStatesB(ArmourSetUp, ArmourAlive, ArmourDestroyed); }

// Indexed by half the part field; the order must agree with the part values in
// alder_b13_part_records and with 26 and 28, which the closing part writes.
constexpr Routine kParts[15] = {BodyHandler,   ArmourHandler, ArmourHandler,     alder_b13_gun,    ArmourHandler,
                                ArmourHandler, ArmourHandler, ArmourHandler,     ArmourHandler,    ArmourHandler,
                                ArmourHandler, ArmourHandler, alder_b13_closer, alder_b13_aux,    alder_b13_turret};

}  // namespace

// ---- What the parts share ----------------------------------------------------------------------------

void armoured_boss::alder_b13_hit_flash() { HitAndFlash(); }

// With both players in play it takes the one farther from the caller in height, the first player
// on a tie: from y 176, players at 180 and 120 give the second. With nobody in play the old link
// stays.
void armoured_boss::alder_b13_pick_target() {
  const uint32_t p1 = Record(0), p2 = Record(1);
  const bool in1 = Playing(p1), in2 = Playing(p2);
  if (!in1 && !in2) return;
  uint32_t target = in1 ? p1 : p2;
  if (in1 && in2 && Gap(Py(p2), Py()) > Gap(Py(p1), Py())) target = p2;
  SetW(kTarget, alder_link_of(target));
}

// A target link that names no record falls back on the first player's.
int32_t armoured_boss::TargetX() {
  const uint32_t record = Link(kTarget);
  return Px(record != 0 ? record : Record(0));
}
int32_t armoured_boss::TargetY() {
  const uint32_t record = Link(kTarget);
  return Py(record != 0 ? record : Record(0));
}

void armoured_boss::FollowWithOffsets(uint32_t parent) {
  // The offsets are signed words of the current object, not the parent. The gun's (-104, -21) puts
  // it at (232, 155) when the body is at (336, 176).
  Place(cpu.a6, Px(parent) + SW(kOffsetX), Py(parent) + SW(kOffsetY));
}

void armoured_boss::Points(uint32_t bcd) {
  if (B(kSilent) == 0) Score(bcd);
}

void alder_kind_b13() { kParts[(Part() / 2) % 15](); }
