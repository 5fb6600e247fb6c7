// List B kind 19: the final form of scene 5's boss and its attached parts.
// The body rises and flies onto the right half of the screen, then runs
// its attack patterns (bob, lunge with the aimer's lock, fan volleys, ring
// volleys, firing bob, charge) until it is destroyed or its 14400 frames
// run out; it sinks in eight explosions and moves the players on to the
// stage's end. The aimer, two orbiters, three overlay pieces, the armour
// and the flare ride on it. It keeps to screen coordinates.
#include "titles/alder/large_enemies/scene5_boss.h"

#include "titles/alder/tables/step_tables.h"

using namespace kit;
using namespace scene5_boss;

namespace {

// Body fields.
constexpr uint32_t kCounter = 0x20, kTimer = 0x50, kAttackIndex = 0x51, kPattern = 0x52, kModeFrame = 0x53,
                   kBobStep = 0x54, kMode = 0x55, kAimAngle = 0x56, kLeg = 0x57, kLegIndex = 0x58, kCycles = 0x59,
                   kTarget = 0x5a, kAimerMode = 0x5c, kLockPhase = 0x5d, kLockFlag = 0x5e, kVolley = 0x5f,
                   kRuns = 0x60, kReAims = 0x61, kRingTimer = 0x62, kTimedOut = 0x63, kTimeLimit = 0x64,
                   kChargeX = 0x66, kChargeY = 0x68, kLastMode = 0x6a, kModeTimer = 0x6b;
// Part fields.
constexpr uint32_t kHum = 0x20, kLockPending = 0x70, kLaunchFrames = 0x70, kLaunchLeg = 0x71, kFlareTimer = 0x50;

// Fixed point with 8 fraction bits, the form alder_step_table32 is given: 2.375 becomes 608. The
// speeds used here are multiples of 1/16, so nothing is lost in the cast.
constexpr uint32_t Speed(double v) { return uint32_t(v * 256); }

constexpr uint16_t alder_b19_hp_table[2][7] = {{13600, 14800, 15600, 17200, 18000, 20000, 24000},
                                               {15000, 16400, 18000, 20000, 22000, 24000, 28000}};
constexpr uint16_t alder_b19_advance_speed_table[8] = {Speed(2),    Speed(2.125), Speed(2.25),  Speed(2.375),
                                                       Speed(2.5),  Speed(2.625), Speed(2.75),  Speed(2.875)};
constexpr uint16_t alder_b19_bob_speed_table[6] = {Speed(2), Speed(2.375), Speed(2.75), Speed(2.375), Speed(2),
                                                   Speed(0.75)};
constexpr uint16_t alder_b19_long_bob_speed_table[14] = {
    Speed(2),    Speed(2.375), Speed(2.75), Speed(2.75), Speed(2.75), Speed(2.75),  Speed(2.75),
    Speed(2.75), Speed(2.75),  Speed(2.75), Speed(2.75), Speed(2.375), Speed(2), Speed(0.75)};
// Legs by index: 0 rises and 1 sinks, so a cycle goes up, down, down, up and ends near the height
// it began at.
constexpr uint8_t alder_b19_bob_leg_table[4] = {0, 1, 1, 0};
// Read after the index is advanced, so the first attack is entry 1, pattern 4, and entry 0 comes
// up after the wrap. A number that alder_b19_fight has no case for runs the charge, as 10 does.
constexpr uint8_t alder_b19_attack_table[16] = {2, 4, 8, 6, 2, 2, 8, 6, 8, 2, 4, 6, 4, 8, 10, 6};

// Rows of 16 by level, sorted: `ones` ones, `twos` twos, the rest threes.
struct CountRows {
  // A random column turns a row into weighted odds. Bob row 0 holds 3 ones, 5 twos and 8 threes,
  // so 8 of its 16 columns give 3.
  uint8_t v[16][16];
  constexpr CountRows(const uint8_t (&ones)[16], const uint8_t (&twos)[16]) : v{} {
    for (int l = 0; l < 16; ++l)
      for (int i = 0; i < 16; ++i) v[l][i] = uint8_t(i < ones[l] ? 1 : i < ones[l] + twos[l] ? 2 : 3);
  }
};
constexpr uint8_t kBobOnes[16] = {3, 3, 3, 3, 5, 5, 5, 8, 8, 8, 11, 11, 14, 14, 14, 14};
constexpr uint8_t kBobTwos[16] = {5, 5, 5, 5, 5, 5, 5, 4, 4, 4, 3, 3, 1, 1, 1, 1};
constexpr CountRows alder_b19_bob_cycle_table(kBobOnes, kBobTwos);
constexpr uint8_t kRingOnes[16] = {10, 10, 10, 10, 8, 8, 8, 6, 6, 6, 4, 4, 3, 3, 2, 1};
constexpr uint8_t kRingTwos[16] = {5, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 7, 7, 6, 5};
constexpr CountRows alder_b19_ring_run_table(kRingOnes, kRingTwos);

struct Fan {
  uint8_t wait, count, dirs[7];
  uint16_t speed;
};
constexpr Fan kFans[18] = {
    {10, 2, {22, 26}, Speed(4.75)},
    {30, 2, {23, 25}, Speed(4.75)},
    {28, 3, {22, 24, 26}, Speed(5)},
    {28, 3, {23, 24, 25}, Speed(5)},
    {28, 3, {22, 24, 25}, Speed(5)},
    {26, 5, {22, 23, 24, 25, 26}, Speed(5.1875)},
    {24, 5, {22, 23, 24, 25, 26}, Speed(5.1875)},
    {24, 5, {22, 23, 24, 25, 26}, Speed(5.1875)},
    {24, 5, {22, 23, 24, 25, 26}, Speed(5.1875)},
    {22, 7, {17, 19, 21, 24, 27, 29, 31}, Speed(5.375)},
    {22, 7, {18, 20, 22, 24, 26, 28, 30}, Speed(5.375)},
    {22, 7, {20, 21, 22, 24, 26, 27, 28}, Speed(5.375)},
    {22, 7, {20, 22, 23, 24, 25, 26, 28}, Speed(5.375)},
    {22, 7, {21, 22, 23, 24, 25, 26, 27}, Speed(5.375)},
    {22, 7, {21, 22, 23, 24, 25, 26, 27}, Speed(5.375)},
    {22, 7, {20, 21, 22, 24, 26, 27, 28}, Speed(5.375)},
    {22, 7, {20, 22, 23, 24, 25, 26, 28}, Speed(5.375)},
    {22, 7, {21, 22, 23, 24, 25, 26, 27}, Speed(5.375)},
};
// The second ring is turned by 2 of 32 directions, half the gap between shots, so it fills the
// gaps of the first.
constexpr uint8_t alder_b19_ring_dir_table[2][8] = {{2, 6, 10, 14, 18, 22, 26, 30}, {0, 4, 8, 12, 16, 20, 24, 28}};

// Frame durations by mode; 0xff holds the frame.
constexpr uint8_t kHold = 0xff;
// Zeros after kHold are padding and must not be reached, which is why frames are clamped by
// kModeFrames. Mode 1 shows frames 0 and 1 for 6 ticks each, then stays on frame 2.
constexpr uint8_t alder_b19_mode_time_table[8][15] = {
    {kHold},
    {6, 6, kHold},
    {8, 8, kHold},
    {4, 4, 4, 4, 4, 4, 6, 10, 4, kHold},
    {8, 8, 8, kHold},
    {4, 4, 4, 4, 4, 4, 6, 10, 4, 4, 4, 4, 4, 4, kHold},
    {4, 4, 4, 4, 4, 4, kHold},
    {6, 6, 6, 6, 6, 6, kHold},
};
constexpr uint8_t kModeFrames[8] = {1, 3, 3, 10, 4, 15, 7, 7};
constexpr int8_t alder_b19_debris_offset_table[9][2] = {{0, 0},  {-16, 0}, {16, 24}, {0, -40}, {8, 38},
                                                        {-16, 0}, {0, 0},   {-8, 32}, {0, -40}};

// The overlay pieces' offsets by piece, mode and mode frame; x 255 hides
// the piece.
constexpr int8_t kHidden = 127;
struct Offset {
  int8_t x, y;
};
constexpr Offset H = {kHidden, 0};
// Entries past a mode's frame count are zero, which would show the piece right on the body. Pieces
// 1 and 2 take over while piece 0 is hidden: in mode 3, from frame 4 on.
constexpr Offset alder_b19_piece_offset_table[3][8][15] = {
    {{{0, 0}},
     {{0, 0}, {-3, 0}, {-6, 0}},
     {{-6, 0}, {-3, 0}, {0, 0}},
     {{0, 0}, {0, 0}, {0, 0}, {-2, 0}, H, H, H, H, H, H},
     {H, {-2, 0}, {0, 0}, {0, 0}},
     {{0, 0}, {0, 0}, {0, 0}, {-2, 0}, H, H, H, H, H, H, H, {-2, 0}, {0, 0}, {0, 0}, {0, 0}},
     {{0, 0}, {0, 0}, {0, 0}, {-2, 0}, H, H, H},
     {H, H, H, {-2, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {{H},
     {H, H, H},
     {H, H, H},
     {H, H, H, H, {-12, 1}, {-21, 2}, {-29, 2}, {-29, 2}, {-21, 2}, {-21, 2}},
     {{-12, 1}, H, H, H},
     {H, H, H, H, {-12, 1}, {-21, 2}, {-29, 2}, {-29, 2}, {-29, 2}, {-21, 2}, {-12, 1}, H, H, H, H},
     {H, H, H, H, {-12, 1}, {-21, 2}, {-29, 2}},
     {{-29, 2}, {-21, 2}, {-12, 1}, H, H, H, H}},
    {{H},
     {H, H, H},
     {H, H, H},
     {H, H, H, H, {-3, 1}, {-6, 0}, {-12, 2}, {-12, 2}, {-6, 0}, {-6, 0}},
     {{-3, 1}, H, H, H},
     {H, H, H, H, {-3, 1}, {-6, 0}, {-12, 2}, {-12, 2}, {-12, 2}, {-6, 0}, {-3, 1}, H, H, H, H},
     {H, H, H, H, {-3, 1}, {-6, 0}, {-12, 2}},
     {{-12, 2}, {-6, 0}, {-3, 1}, H, H, H, H}},
};

void SetSpeed(uint32_t speed) { SetTable(alder_step_table32(speed)); }
// Setting the mode already running sets its script again but doesn't restart its frame count,
// because alder_b19_mode_step looks for a change of number.
void SetMode(uint32_t mode) {
  SetB(kMode, mode);
  LargeScript(kScFinalMode + mode);
}
// Attack patterns finish here. Sub 0 makes the bob run its init next frame, and the bob then picks
// the following attack.
void PatternEnd() {
  SetB(kPattern, 0);
  SetSub(0);
}
int32_t TargetX() { return Px(Link(kTarget) != 0 ? Link(kTarget) : Record(0)); }
int32_t TargetY() { return Py(Link(kTarget) != 0 ? Link(kTarget) : Record(0)); }
void Heading(int32_t x, int32_t y) { SetB(kObjDirection, Aim(x, y)); }
void Panned(uint32_t code, uint32_t d2_bits, uint32_t d3) { PannedRequest(code, d2_bits, d3); }

// A list-D object at the body moved by (dx, dy): active byte, kind,
// sub-kind and direction.
bool Shot(uint32_t active, uint32_t kind, uint32_t sub_kind, uint32_t direction, int32_t dx, int32_t dy) {
  if (!NewShot(active, kind, dx, dy)) return false;
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  wr8(cpu.a4 + kObjDirection, direction);
  return true;
}

// ---- Target choice ----------------------------------------------------------------------------------

void alder_b19_pick_target_x() { SetW(kTarget, alder_link_of(NearerInX())); }

void alder_b19_pick_target_y() {
  const uint32_t p1 = Record(0), p2 = Record(1);
  uint32_t target = p1;
  switch (PlayersBits()) {
    case 2:
      target = p2;
      break;
    case 3:
      target = Gap(Py(p2), Py()) > Gap(Py(p1), Py()) ? p2 : p1;
      break;
    default:
      break;
  }
  SetW(kTarget, alder_link_of(target));
}

// ---- Entry -------------------------------------------------------------------------------------------

struct PartRecord {
  uint8_t active, sub_kind, priority, part;
};
constexpr PartRecord kSetUpParts[4] = {{2, 0, 96, 8}, {2, 1, 103, 8}, {2, 2, 102, 8}, {0x81, 0, 100, 10}};
constexpr PartRecord kRingParts[3] = {{2, 0, 97, 2}, {2, 0, 98, 4}, {0x83, 0, 99, 6}};

// Stops at the first part that can't be made, so the parts after it are missing too. The part
// number, halved, is the index into kPartTable: 8 gives a piece, 10 the armour.
void SpawnParts(const PartRecord* parts, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    if (!NewPart(parts[i].active, 19, parts[i].part, parts[i].priority)) return;
    wr8(cpu.a4 + kObjSubKind, parts[i].sub_kind);
  }
}

void alder_b19_body_init() {
  SetSub(2);
  SetB(kObjActive, 0x83);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 101);
  alder_boss_active = 1;
  SetB(kObjTargetPriority, 8);
  alder_boss_fight_frames = 0;
  SetW(kTimeLimit, 14400);
  for (uint32_t f : {kAttackIndex, kPattern, kModeFrame, kBobStep, kAimAngle, kAimerMode, kLockPhase, kLockFlag,
                     kTimedOut})
    SetB(f, 0);
  SetW(kObjHitPoints, alder_b19_hp_table[PlayersBits() == 3 ? 1 : 0][Group7()]);
  SetB(kTimer, 15);
  SetB(kObjDirection, 16);
  SetSpeed(Speed(2));
  // No mode has this number, so the first alder_b19_mode_step sees a change and loads frame 0.
  SetB(kLastMode, 0xff);
  SetMode(0);
  SpawnParts(kSetUpParts, 4);
}

// Directions go 32 to a circle: 0 down, 8 right, 16 up, 24 left. The heading starts at 16 and
// drops by one every 15 frames, curving the climb to the right until y is 144 or less. The height
// isn't tested on a frame that turns.
void alder_b19_rise() {
  if (CountDown(kTimer)) {
    SetB(kTimer, 15);
    SetB(kObjDirection, (B(kObjDirection) - 1) & 31);
  } else if (Py() <= 144) {
    SetSub(4);
    SetB(kObjDirection, 8);
    SetB(kTimer, 30);
  }
  MoveDir();
}

// The speed steps up from 2 in 30-frame stretches, reaching 2.875 before it would wrap; x 408 ends
// the flight. The aimer and orbiters are made here rather than at init, so they appear when the
// fight starts.
void alder_b19_advance() {
  if (CountDown(kTimer)) {
    SetB(kTimer, 30);
    SetB(kBobStep, (B(kBobStep) + 1) & 7);
    SetSpeed(alder_b19_advance_speed_table[B(kBobStep)]);
    return MoveDir();
  }
  if (Px() < 408) return MoveDir();
  SetState(2);
  SetB(kObjActive, 0x81);
  SetSub(0);
  SetB(kBobStep, 0);
  SpawnParts(kRingParts, 3);
}

void Entry() {
  switch (Sub()) {
    case 0:
      return alder_b19_body_init();
    case 2:
      return alder_b19_rise();
    default:
      return alder_b19_advance();
  }
}

// ---- Pattern 0 and 8: the bob ---------------------------------------------------------------------

void BobInit(bool firing) {
  SetSub(2);
  SetB(kLeg, 0);
  SetB(kBobStep, 0);
  SetB(kLegIndex, 0);
  SetB(kObjDirection, 16);
  // In the bob kCounter holds the y at which the next step ends, not a frame count, so patterns
  // that count frames with it must load it first.
  SetW(kCounter, uint32_t(Py() - 8));
  SetB(kCycles, alder_b19_bob_cycle_table.v[Level()][Random() & 15]);
  SetSpeed(alder_b19_bob_speed_table[0]);
  if (firing) SetB(kTimer, 30);
}

// A leg is 6 steps, or 14 when firing, of about 8 pixels, with a new speed per step. A plain bob
// from y 144 goes up to about 96, down to 144, on to 184 and up to 144 again. The third and fourth
// legs lose their first step, so they cover about 40 pixels instead of 48.
void Bob(bool firing) {
  if (Sub() == 0) return BobInit(firing);
  const uint32_t steps = firing ? 14 : 6;
  const uint16_t* speeds = firing ? alder_b19_long_bob_speed_table : alder_b19_bob_speed_table;
  if (firing && CountDown(kTimer)) {
    SetB(kTimer, 30);
    if (Shot(0x83, 6, 1, 22, -24, -8)) Shot(0x83, 6, 1, 26, -24, -8);
  }
  const int32_t target = SW(kCounter);
  if (B(kLeg) == 0) {
    if (Py() > target) return MoveDir();
    SetW(kCounter, uint32_t(Py() - 8));
    SetB(kBobStep, B(kBobStep) + 1);
    if (B(kBobStep) == steps) {
      SetB(kBobStep, 0);
      SetB(kLegIndex, B(kLegIndex) + 1);
      if (B(kLegIndex) == 4) {
        // A cycle is four legs. The plain bob moves the attack index on; the firing bob is itself
        // an attack, so it ends like the others and leaves the index alone.
        if (CountDown(kCycles)) {
          if (firing) return PatternEnd();
          SetB(kAttackIndex, (B(kAttackIndex) + 1) & 15);
          SetB(kPattern, alder_b19_attack_table[B(kAttackIndex)]);
          return SetSub(0);
        }
        SetB(kLegIndex, B(kLegIndex) & 3);
      }
      SetB(kLeg, alder_b19_bob_leg_table[B(kLegIndex) & 3]);
      if (B(kLeg) == 1) {
        SetB(kObjDirection, 0);
        SetW(kCounter, uint32_t(Py() + 8));
      }
    }
    SetSpeed(speeds[B(kBobStep)]);
    return MoveDir();
  }
  if (Py() < target) return MoveDir();
  SetB(kBobStep, B(kBobStep) + 1 == steps ? 0 : B(kBobStep) + 1);
  SetSpeed(speeds[B(kBobStep)]);
  if (B(kBobStep) != 0) {
    SetW(kCounter, uint32_t(Py() + 8));
    return MoveDir();
  }
  SetB(kLegIndex, B(kLegIndex) + 1);
  SetB(kLeg, alder_b19_bob_leg_table[B(kLegIndex) & 3]);
  // The target lies behind: the new leg's first step ends at once.
  if (B(kLeg) == 1) {
    SetB(kObjDirection, 0);
    SetW(kCounter, uint32_t(Py() - 8));
  } else {
    SetB(kObjDirection, 16);
    SetW(kCounter, uint32_t(Py() + 8));
  }
}

// ---- Pattern 2: the lunge and the lock --------------------------------------------------------------

void StartLock() {
  // Hands over to the parts: the aimer turns until it points at the target and raises kLockFlag,
  // the outer orbiter flies out and back and clears the flag, and the aimer then sets kAimerMode
  // to 0. alder_b19_lock_wait watches for that 0.
  SetB(kLockPhase, 1);
  SetB(kAimerMode, 1);
  SetMode(1);
}

// Step 0 waits for the aimer, step 2 holds mode 2 for 24 frames, then phase 2 lets the lunge go
// on. The body doesn't move meanwhile, so the orbiter comes back to where it left.
void alder_b19_lock_wait() {
  if (Step() == 0) {
    if (B(kAimerMode) != 0) return;
    SetStep(2);
    SetW(kCounter, 24);
    return SetMode(2);
  }
  if (!CountDownW(kCounter)) return;
  SetStep(0);
  SetB(kLockPhase, 2);
  SetMode(0);
}

void Lunge() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kLockPhase, 0);
      SetB(kLockFlag, 0);
      SetB(kAimerMode, 0);
      SetB(kTimer, 10);
      SetSpeed(Speed(2.75));
      alder_b19_pick_target_x();
      // Leg 0 curves up and left, from 17 to 24; leg 1 curves down and left, from 31 to 24. Both
      // take seven turns of 10 frames. A target at the same height takes leg 0.
      if (TargetY() <= Py()) {
        SetB(kLeg, 0);
        SetB(kObjDirection, 17);
      } else {
        SetB(kLeg, 1);
        SetB(kObjDirection, 31);
      }
      return;
    case 2:
      if (B(kLockPhase) == 1) return alder_b19_lock_wait();
      if (CountDown(kTimer)) {
        SetB(kTimer, 10);
        SetB(kObjDirection, (B(kObjDirection) + (B(kLeg) == 1 ? uint32_t(-1) : 1u)) & 31);
        // Straight left is the end of the curve and locks whatever the phase, so a lunge that
        // locked on the way locks again here.
        if (B(kObjDirection) == 24) {
          SetSub(4);
          return StartLock();
        }
      }
      // Phase 2 keeps the body, still within 16 pixels of the target's height, from locking over
      // and over.
      if (B(kLockPhase) != 2 && Gap(TargetY(), Py()) <= 16) return StartLock();
      return MoveDir();
    case 4:
      if (B(kLockPhase) != 2) return alder_b19_lock_wait();
      SetSub(6);
      SetB(kTimer, 11);
      // Reverses the last heading of the curve: 23 turned by 16 is 7, and 25 gives 9. The headings
      // then run backwards, 7 down to 1 or 9 up to 15, which brings the body back roughly along
      // its path.
      return SetB(kObjDirection, B(kLeg) == 1 ? 9 : 7);
    default:
      if (CountDown(kTimer)) {
        SetB(kTimer, 10);
        SetB(kObjDirection, (B(kObjDirection) + (B(kLeg) == 1 ? 1u : uint32_t(-1))) & 31);
        if (B(kObjDirection) == 16 || B(kObjDirection) == 0) return PatternEnd();
      }
      return MoveDir();
  }
}

// ---- Pattern 4: fan volleys ----------------------------------------------------------------------------

void alder_b19_patrol_y() {
  if (B(kLeg) == 0) {
    // The turn takes hold on the next frame: at y 48 the leg flips, but the body still goes up to
    // 46.
    if (Py() <= 48) SetB(kLeg, 1);
    SetPy(Py() - 2);
  } else {
    if (Py() >= 208) SetB(kLeg, 0);
    SetPy(Py() + 2);
  }
}

// The shots of a fan share one step table. A shot without a slot ends the fan and drops the sound;
// the shots already out stay. From volley 9 two extra shots are tried at 19 and 29, five
// directions either side of straight left.
void alder_b19_fan_volley() {
  const uint32_t n = B(kVolley);
  const Fan& fan = kFans[n < 18 ? n : 17];
  const uint32_t table = alder_step_table32(fan.speed);
  bool complete = true;
  for (uint32_t i = 0; i < fan.count; ++i) {
    if (!Take(alder_spawn_d11_here)) {
      complete = false;
      break;
    }
    wr8(cpu.a4 + kObjSubKind, 22);
    Place(cpu.a4, Px() - 24, Py() - 8);
    wr8(cpu.a4 + kObjDirection, fan.dirs[i]);
    SetTable(cpu.a4, table);
  }
  if (complete) Call(alder_se_106);
  if (n >= 9 && Shot(0x81, 6, 0, 19, -24, -8)) Shot(0x81, 6, 0, 29, -24, -8);
}

void ReturnHome() {
  Heading(408, 144);
  MoveDir();
}

void FanVolleys() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kVolley, 0);
      SetB(kLeg, 0);
      // Mode 2 hides the aimer and both orbiters until it is put back to 0.
      SetB(kAimerMode, 2);
      // Mode 5 plays for 64 frames before it holds, so 68 lets it finish before the first wait
      // starts.
      SetB(kTimer, 68);
      return SetMode(5);
    case 2:
      if (!CountDown(kTimer)) return;
      SetSub(4);
      return SetB(kTimer, kFans[0].wait);
    case 4:
      alder_b19_patrol_y();
      if (!CountDown(kTimer)) return;
      alder_b19_fan_volley();
      SetB(kVolley, B(kVolley) + 1);
      if (B(kVolley) == 18) {
        SetSub(6);
        return SetMode(0);
      }
      return SetB(kTimer, kFans[B(kVolley)].wait);
    default:
      // The patrol moved y alone, so height is the test for being home. This pattern sets no
      // speed: the way back uses the 0.75 left from the bob's last step.
      if (Gap(Py(), 144) <= 3) {
        PatternEnd();
        return SetB(kAimerMode, 0);
      }
      return ReturnHome();
  }
}

// ---- Patterns 6 and 10: ring volleys and the charge ---------------------------------------------------

void HomeInit(bool ring) {
  SetSub(2);
  SetB(kVolley, 0);
  SetSpeed(Speed(2.375));
  SetB(kTimer, 2);
  SetB(kReAims, 20);
  alder_b19_pick_target_y();
  Heading(TargetX() + 48, TargetY());
  if (ring) SetB(kRuns, alder_b19_ring_run_table.v[Level()][Random() & 15]);
}

// Re-aims every 2 frames at a point 48 pixels right of the target, 20 times, about 40 frames in
// all. kReAims is reloaded on leaving because the ring volleys come back to step 2 without passing
// HomeInit.
void alder_b19_home_on_target() {
  if (CountDown(kTimer)) {
    SetB(kTimer, 2);
    Heading(TargetX() + 48, TargetY());
    if (CountDown(kReAims)) {
      SetSub(4);
      SetB(kReAims, 20);
      SetB(kAimerMode, 2);
      SetW(kCounter, 48);
      return SetMode(3);
    }
  }
  MoveDir();
}

void alder_b19_return_home() {
  ReturnHome();
  if (Gap(Px(), 408) <= 3 && Gap(Py(), 144) <= 3) PatternEnd();
}

// The rings go out 4 and 24 frames into a 35-frame window. Then the body either homes in again for
// another run or, with kRuns used up, waits 32 frames and goes home.
void alder_b19_ring_volleys() {
  if (CountDownW(kCounter)) {
    if (CountDown(kRuns)) {
      SetSub(8);
    } else {
      SetB(kVolley, 0);
      SetSub(2);
    }
    SetB(kAimerMode, 0);
    SetW(kCounter, 32);
    return SetMode(4);
  }
  if (B(kVolley) >= 2 || !CountDown(kRingTimer)) return;
  SetB(kRingTimer, 20);
  const uint32_t v = B(kVolley);
  const uint32_t body = cpu.a6, table = alder_step_table32(Speed(2.5));
  for (uint32_t i = 0; i < 8; ++i) {
    const bool eleven = (i & 1) == v;
    // Leaving here keeps kVolley, so a ring cut short is fired again from its first shot when the
    // timer next runs out, if the window is still open.
    if (!Shot(0x81, eleven ? 11 : 31, eleven ? 0 : 1, alder_b19_ring_dir_table[v][i], -56, -14)) return;
    SetTable(cpu.a4, table);
    wr16(cpu.a4 + kObjLink, alder_link_of(body));
  }
  SetB(kVolley, v + 1);
}

void RingVolleys() {
  switch (Sub()) {
    case 0:
      return HomeInit(true);
    case 2:
      return alder_b19_home_on_target();
    case 4:
      if (!CountDownW(kCounter)) return;
      SetSub(6);
      SetW(kCounter, 35);
      SetB(kRingTimer, 4);
      Shot(0x83, 5, 0, B(kObjDirection), -38, -18);
      return;
    case 6:
      return alder_b19_ring_volleys();
    case 8:
      if (!CountDownW(kCounter)) return;
      SetSub(10);
      // kMode stays 4. Its held frame shows piece 0 at offset 0 and hides the other two, the same
      // as mode 0, so the pieces need no change.
      return LargeScript(kScFinalMode);
    default:
      return alder_b19_return_home();
  }
}

// Counts the frame counter down; at 0 the next step with its count.
bool After(uint32_t next, uint32_t count) {
  if (!CountDownW(kCounter)) return false;
  SetSub(next);
  SetW(kCounter, count);
  return true;
}

void Charge() {
  switch (Sub()) {
    case 0:
      return HomeInit(false);
    case 2:
      return alder_b19_home_on_target();
    case 4:
      // After comes first, so the step moves on even if the flare can't be made. The flare gets no
      // link to the body and stays at the point where it is placed.
      if (After(6, 50) && NewPart(2, 19, 12, 102)) {
        wr16(cpu.a4 + kObjLink, 0);
        Place(cpu.a4, Px() - 38, Py() - 8);
      }
      return;
    case 6:
      if (After(8, 32)) SetMode(4);
      return;
    case 8:
      if (After(10, 28)) SetMode(6);
      return;
    case 10:
      if (!CountDownW(kCounter)) return;
      SetSub(12);
      SetSpeed(Speed(6));
      alder_b19_pick_target_y();
      // The point is fixed now, so the charge goes to where the target was, not to where it moves
      // afterwards.
      SetW(kChargeX, uint32_t(TargetX()));
      SetW(kChargeY, uint32_t(TargetY()));
      return;
    case 12:
      Heading(SW(kChargeX), SW(kChargeY));
      MoveDir();
      if (Gap(Px(), SW(kChargeX)) <= 8 && Gap(Py(), SW(kChargeY)) <= 8) {
        SetSub(14);
        SetW(kCounter, 42);
        SetMode(7);
      }
      return;
    case 14:
      if (!CountDownW(kCounter)) return;
      SetSub(16);
      SetSpeed(Speed(2.375));
      SetB(kAimerMode, 0);
      return SetMode(0);
    default:
      return alder_b19_return_home();
  }
}

// ---- Fight, end and stage clear --------------------------------------------------------------------------

void alder_b19_mode_step() {
  const uint32_t mode = B(kMode) & 7;
  if (mode != B(kLastMode)) {
    SetB(kModeFrame, 0);
    SetB(kLastMode, mode);
  } else {
    if (B(kModeTimer) & 0x80) return;
    if (!CountDown(kModeTimer)) return;
    SetB(kModeFrame, B(kModeFrame) + 1);
  }
  const uint32_t frame = B(kModeFrame) < kModeFrames[mode] ? B(kModeFrame) : kModeFrames[mode] - 1;
  SetB(kModeTimer, alder_b19_mode_time_table[mode][frame]);
}

void alder_b19_fight() {
  // Running out of time leads to the same state as being destroyed; kTimedOut tells them apart,
  // and a timeout gives no score.
  if (CountDownW(kTimeLimit)) {
    SetB(kTimedOut, 1);
    return SetState(4);
  }
  Anim();
  switch (B(kPattern)) {
    case 0:
      Bob(false);
      break;
    case 2:
      Lunge();
      break;
    case 4:
      FanVolleys();
      break;
    case 6:
      RingVolleys();
      break;
    case 8:
      Bob(true);
      break;
    default:
      Charge();
      break;
  }
  alder_b19_mode_step();
  HitAndFlash();
}

void alder_b19_destroyed() {
  SetB(kObjStep2, 2);
  SetW(kObjPalette, 0);
  SetB(kTimer, 18);
  SetW(kCounter, 8);
  if (B(kTimedOut) != 0) {
    alder_boss_killer = 2;
  } else {
    alder_boss_killer = B(kObjOwner);
    Score(0x30000);
  }
  Panned(218, 0, 0);
  Call(alder_sound_fade_short);
}

void alder_b19_debris() {
  AddY(0xa000);
  if (!CountDown(kTimer)) return;
  SetB(kTimer, 18);
  // The counter goes from 7 down to 0 at 18-frame intervals and also picks the row of the offset
  // table. At 0 the body is hidden and a 120-frame wait begins.
  const bool last = CountDownW(kCounter);
  if (last) {
    SetB(kObjVisible, 0);
    SetB(kTimer, 120);
    SetState(6);
    Panned(219, 0, 0);
  }
  const uint32_t i = W(kCounter) % 9;
  if (Take(alder_spawn_a73_here)) {
    wr8(cpu.a4 + kObjSubKind, last ? 1 : 3);
    wr16(cpu.a4 + 0x2a, uint32_t(alder_b19_debris_offset_table[i][0]));
    wr16(cpu.a4 + 0x28, uint32_t(alder_b19_debris_offset_table[i][1]));
  }
}

void Destroyed() { B(kObjStep2) == 0 ? alder_b19_destroyed() : alder_b19_debris(); }

void alder_b19_stage_clear() {
  if (!CountDown(kTimer)) return;
  for (uint32_t p = 0; p < 2; ++p) {
    if (Playing(Record(p))) wr8(Record(p), 18);
  }
  FreeB();
}

void alder_b19_body() { RunStatesB(Entry, alder_b19_fight, Destroyed, alder_b19_stage_clear); }

// ---- The attached parts --------------------------------------------------------------------------------

uint32_t Body() { return Parent(); }
// The null test must come first. State 4 and up covers the destruction and the wait after it, so
// the parts go while the body is still sinking.
bool BodyGone(uint32_t body) { return body == 0 || State(body) >= 4; }

// Both orbiters ride a circle at the body's aim angle.
void alder_b19_place_on_circle(uint32_t body) {
  const CircleTable& circle = Part() == 4 ? alder_circle_tables.radius32 : alder_circle_tables.radius40;
  const int16_t* offset = circle.step[B(body, kAimAngle)];
  SetPx(Px(body));
  SetPy(Py(body));
  AddX(int32_t(offset[0]) * 256);
  AddY(int32_t(offset[1]) * 256);
}

void AimerScript() { LargeScript(kScFinalAimer + B(kObjDirection) / 16); }

void AimerSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetW(kHum, 8);
  SetB(kObjDirection, 192);
  const uint32_t body = Body();
  if (body != 0) SetB(body, kAimAngle, 192);
  AimerScript();
}

void Spin() {
  SetB(kObjDirection, (B(kObjDirection) + 8) & 0xff);
  AimerScript();
}

void alder_b19_aimer_run() {
  const uint32_t body = Body();
  SetB(kObjVisible, 1);
  if (BodyGone(body)) return SetState(4);
  if (B(body, kAimerMode) != 2 && B(body, kLockFlag) == 0 && CountDownW(kHum)) {
    SetW(kHum, 32);
    Panned(127, 0x20008, 416);
  }
  CopyPos(cpu.a6, body);
  Anim();
  SetB(body, kAimAngle, B(kObjDirection));
  switch (B(body, kAimerMode)) {
    case 0:
      return Spin();
    case 1: {
      if (B(kLockPending) != 0) {
        if (B(body, kLockFlag) == 0) {
          SetB(kLockPending, 0);
          SetB(body, kAimerMode, 0);
        }
        return;
      }
      Spin();
      const uint32_t record = Link(body, kTarget) != 0 ? Link(body, kTarget) : Record(0);
      // AimAt's 32 directions are scaled to 256. The spin starts at 192 and moves by 8, so both
      // angles are multiples of 8 and the test below passes on an exact match. The mask keeps the
      // difference right across the wrap from 255 to 0.
      const uint32_t angle = AimAt(record) * 8;
      const uint32_t apart = (angle - B(kObjDirection)) & 0xff;
      if (apart <= 2 || apart >= 254) {
        Panned(125, 0x20008, 416);
        SetB(kLockPending, 1);
        SetB(body, kLockFlag, 1);
      }
      return;
    }
    default:
      return SetB(kObjVisible, 0);
  }
}

void InnerSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  LargeScript(kScFinalInner);
  const uint32_t body = Body();
  if (body != 0) alder_b19_place_on_circle(body);
}

void InnerRun() {
  const uint32_t body = Body();
  SetB(kObjVisible, 1);
  if (body != 0) SetB(kObjDirection, B(body, kAimAngle));
  if (BodyGone(body)) return SetState(4);
  if (B(body, kAimerMode) == 2) SetB(kObjVisible, 0);
  alder_b19_place_on_circle(body);
  Anim();
}

void OuterSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kLaunchFrames, 35);
  SetB(kLaunchLeg, 0);
  // The circle table serves as the step table, so MoveDir takes this part's direction in 256ths of
  // a turn, not 32nds.
  SetTable(Addr(&alder_circle_tables.radius6));
  SetB(kObjDirection, 192);
  LargeScript(kScFinalOuter);
  const uint32_t body = Body();
  if (body != 0) alder_b19_place_on_circle(body);
}

void alder_b19_outer_orbiter_run() {
  HitLarge();
  const uint32_t body = Body();
  SetB(kObjVisible, 1);
  if (body != 0) SetB(kObjDirection, B(body, kAimAngle));
  if (BodyGone(body)) return SetState(4);
  if (B(body, kAimerMode) == 2) SetB(kObjVisible, 0);
  // The frame that first sees the flag still places the orbiter on the circle, and the flight
  // starts on the next.
  if (B(body, kLockFlag) == 0 || Sub() == 0) {
    if (B(body, kLockFlag) != 0) SetSub(2);
    alder_b19_place_on_circle(body);
    return LargeScript(kScFinalOuter);
  }
  if (B(kLaunchFrames) != 0) {
    // The direction is read from the body afresh above, so the half turn has to be applied on each
    // frame of the way back.
    if (B(kLaunchLeg) != 0) SetB(kObjDirection, (B(kObjDirection) - 128) & 0xff);
    SetB(kLaunchFrames, B(kLaunchFrames) - 1);
    return MoveDir();
  }
  if (B(kLaunchLeg) != 0) {
    SetSub(0);
    SetB(body, kLockFlag, 0);
    Panned(128, 0, 0);
  }
  SetB(kLaunchLeg, B(kLaunchLeg) ^ 1);
  SetB(kLaunchFrames, 35);
}

void PieceSetUp() {
  SetState(2);
  if (B(kObjSubKind) == 0) SetB(kObjVisible, 1);
  LargeScript(kScFinalPiece + B(kObjSubKind) % 3);
}

void alder_b19_piece_place() {
  const uint32_t body = Body();
  Anim();
  SetB(kObjVisible, 1);
  if (BodyGone(body)) return SetState(4);
  CopyPos(cpu.a6, body);
  const uint32_t mode = B(body, kMode) & 7;
  const uint32_t frame = B(body, kModeFrame) < kModeFrames[mode] ? B(body, kModeFrame) : kModeFrames[mode] - 1;
  const Offset o = alder_b19_piece_offset_table[B(kObjSubKind) % 3][mode][frame];
  if (o.x == kHidden) return SetB(kObjVisible, 0);
  Place(cpu.a6, Px() + o.x, Py() + o.y);
}

void ArmourSetUp() {
  SetState(2);
  SetB(kObjActive, 0x83);
  SetB(kObjVisible, 1);
  LargeScript(kScFinalArmour);
}

void ArmourRun() {
  HitLarge();
  const uint32_t body = Body();
  if (BodyGone(body)) return SetState(4);
  CopyPos(cpu.a6, body);
  Anim();
}

void FlareSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kFlareTimer, 48);
  LargeScript(kScFinalFlare);
}

void FlareRun() {
  if (CountDown(kFlareTimer)) SetState(6);
  Anim();
}

void Free() { FreeB(); }
void Aimer() { RunStatesB(AimerSetUp, alder_b19_aimer_run, Free); }
void Inner() { RunStatesB(InnerSetUp, InnerRun, Free); }
void Outer() { RunStatesB(OuterSetUp, alder_b19_outer_orbiter_run, Free); }
void Piece() { RunStatesB(PieceSetUp, alder_b19_piece_place, Free); }
void Armour() { RunStatesB(ArmourSetUp, ArmourRun, Free); }
void Flare() { RunStatesB(FlareSetUp, FlareRun, Free); }

// The order follows the part numbers, which go up by 2: 2 is the aimer, 12 the flare. A new part
// means changing the 7 here and in alder_kind_b19 too.
constexpr Routine kPartTable[7] = {alder_b19_body, Aimer, Inner, Outer, Piece, Armour, Flare};

}  // namespace

void alder_kind_b19() { kPartTable[(Part() / 2) % 7](); }
