// List B kind 25: the third form of scene 5's boss, a gun platform with a
// frame, a block, a core, two aimed guns, two plates and two mode guns. It
// brings the view down and sways it while it fights; the core takes damage
// only once both mode guns are down, and its fall (or the time limit) makes
// the fourth form (kind 26). The mode guns (part 12) also serve kind 26 as
// its pods, taking its orders the same way.
#include "titles/alder/large_enemies/scene5_boss.h"

using namespace kit;
using namespace scene5_boss;

namespace {

// Body fields (kind 26 keeps its orders in the same bytes).
constexpr uint32_t kEndFlag = 0x5e, kTimeLimit = 0x62, kMode = 0x64, kModeIndex = 0x65, kBusy = 0x66, kDone = 0x67,
                   kLost = 0x6a, kBlastTimer = 0x54, kBlastsLeft = 0x20;
// Gun fields.
constexpr uint32_t kTarget = 0x68, kPause = 0x70, kTurn = 0x71, kFire = 0x72, kRelease = 0x73, kPassShots = 0x74,
                   kPasses = 0x75, kSense = 0x76, kBurstShots = 0x77;

constexpr uint16_t alder_b25_block_hp_table[2][7] = {{1800, 2000, 2200, 2400, 2600, 2800, 3200},
                                                     {2400, 2600, 2800, 3000, 3200, 3400, 3800}};
// A reference, not a copy: the core has the block's hit points, and a change to the block's table
// changes both.
constexpr const uint16_t (&alder_b25_core_hp_table)[2][7] = alder_b25_block_hp_table;
constexpr uint16_t alder_b25_mode_gun_hp_table[2][7] = {{1500, 1600, 1700, 1800, 2000, 2200, 2500},
                                                        {2000, 2100, 2200, 2300, 2500, 2700, 3000}};
constexpr uint16_t alder_b25_aimed_gun_hp_table[2][7] = {{900, 940, 1020, 1100, 1180, 1300, 1500},
                                                         {1100, 1140, 1220, 1300, 1380, 1500, 1700}};
constexpr uint16_t alder_b25_plate_hp_table[2][7] = {{600, 640, 720, 800, 880, 1000, 1200},
                                                     {800, 840, 920, 1000, 1080, 1200, 1400}};
// By level: 0-4, 5-8, 9-11, 12-13, 14, 15.
constexpr uint8_t kGroup6[16] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5};
// Higher groups fire shorter bursts at a quicker pace: group 0 fires 10 shots at an interval of
// 168, group 5 fires 4 at 78. The burst count is for the mode guns.
constexpr uint8_t alder_b25_burst_count_table[6] = {10, 8, 7, 6, 5, 4};
constexpr uint8_t alder_b25_burst_interval_table[6] = {168, 148, 128, 108, 88, 78};
constexpr uint8_t alder_b25_aimed_gun_interval_table[6] = {65, 60, 55, 50, 45, 35};
// Frames between two steps of a sweep, by level directly and not by kGroup6.
constexpr uint8_t alder_b25_sweep_interval_table[16] = {24, 24, 24, 24, 18, 18, 18, 18, 12, 12, 12, 12, 6, 6, 6, 6};
// Mode 1 is dropped at once by the mode guns, which leaves a plain burst. Modes 2 and 3 both lead
// to the sweep, followed by a burst before the next pick.
constexpr uint8_t alder_b25_gun_mode_table[8] = {1, 2, 2, 3, 2, 2, 3, 2};
// Muzzles of directions 8, 9-10, ... 23-24.
constexpr int8_t alder_b25_mode_gun_muzzle_table[9][2] = {{16, -7},  {10, -13}, {13, -12}, {8, -12}, {1, -13},
                                                          {-3, -13}, {-7, -10}, {-10, -11}, {-13, -8}};
constexpr int8_t alder_b25_aimed_gun_muzzle_table[9][2] = {{10, -8}, {11, -11}, {8, -13},  {5, -14}, {0, -15},
                                                           {-5, -14}, {-9, -13}, {-12, -11}, {-11, -8}};
constexpr int16_t alder_b25_body_debris_table[4][2] = {{-160, -16}, {-108, -16}, {-240, -16}, {-272, -24}};
constexpr int8_t alder_b25_part_debris_table[5][2] = {{-96, -16}, {-32, 4}, {-102, -32}, {-64, 4}, {-80, 0}};

// Directions 0-8 shoot along 8, 24-31 along 24, an odd one along the next
// even one; the muzzle entry follows the same rule.
uint32_t alder_b25_shot_dir(uint32_t d) {
  d &= 31;
  if (d <= 8) return 8;
  if (d >= 24) return 24;
  // Rounds an odd direction up: 9 becomes 10 and 23 becomes 24, while 10 stays. Shots therefore
  // leave along even directions.
  return (d + 1) & ~1u;
}
// The shot direction lies within 8-24 and is even, so the row is 0-8: direction 9 shoots along 10
// and takes row (10 - 8) / 2 = 1.
uint32_t MuzzleRow(uint32_t d) { return (alder_b25_shot_dir(d) - 8) / 2; }

// The offsets are 16-bit here because parts sit as far as 335 pixels to the left of the body.
struct PartRecord {
  uint8_t part, sub_kind, active, priority;
  int16_t dx, dy;
};
constexpr PartRecord kParts[9] = {
    {2, 0, 2, 13, -118, 0},      {4, 0, 0x81, 9, -158, -30},   {6, 0, 0x83, 9, -62, -30},
    {8, 0, 0x81, 13, -310, -17}, {8, 1, 0x81, 13, -335, -5},   {10, 0, 0x81, 15, -101, -47},
    {10, 1, 0x81, 4, -164, -46}, {12, 0, 0x81, 13, -151, -55}, {12, 1, 0x81, 13, -116, -55},
};

// The parts take the player count from the body's byte, so a part without a body gets the
// one-player row.
uint32_t Two(uint32_t body) { return body != 0 && B(body, kPlayers) == 3 ? 1 : 0; }
uint32_t SubKind() { return B(kObjSubKind) & 1; }
void ScrollFollow() { Call(alder_obj_scroll_xy); }
void EndSilently() {
  SetB(kSilent, 1);
  SetState(4);
}

// ---- Body ----------------------------------------------------------------------------------------

void alder_b25_body_init() {
  SetSub(2);
  SetB(kObjActive, 0x83);
  SetB(kObjPriority, 5);
  SetB(kObjTargetPriority, 0);
  SetB(kObjVisible, 1);
  // The lost and done bytes hold one bit for each mode gun and must start at 0, or a gun would
  // count as finished before it has fired.
  for (uint32_t f : {0x5au, kSwayToggle, kEndFlag, kMode, kModeIndex, kDone, kLost}) SetB(f, 0);
  // Mode 0 with the busy byte set makes the mode guns open with a burst. The first entry of the
  // mode table is picked after that burst.
  SetB(kBusy, 1);
  alder_boss_scroll_speeds(0, 0);
  // The approach doesn't count this down, so the 3600 frames begin with the fight itself.
  SetW(kTimeLimit, 3600);
  SetW(kSwayCount, 80);
  SetL(kSwaySpeed, 0x3000);
  SetB(kPlayers, PlayersBits());
  LargeScript(kScS5PlatformBody);
  for (const PartRecord& r : kParts) {
    if (!NewOffsetPart(r.active, 25, r.part, r.sub_kind, r.priority, r.dx, r.dy)) return;
  }
}

// State 0 has two parts: the sub-state selects the set-up first and then this routine, which runs
// until the scroll position word has fallen to 5280.
void alder_b25_approach() {
  alder_boss_scroll_vy = -0xc000;
  if (rd16(cpu.a5 + 0x8032) <= 5280) {
    SetState(2);
    alder_boss_scroll_vy = 0;
    SetSub(0);
    // The extra object is optional. If no slot is free, it is left out and the fight starts all
    // the same.
    if (Take(alder_obj_alloc_a)) {
      wr8(cpu.a4 + kObjActive, 2);
      wr8(cpu.a4 + kObjKind, 74);
      wr8(cpu.a4 + kObjSubKind, 7);
      wr8(cpu.a4 + kObjTargetPriority, 1);
    }
  }
  ScrollFollow();
  HitLarge();
}

void BodyEntry() { Sub() == 0 ? alder_b25_body_init() : alder_b25_approach(); }

// Waits until the guns have cleared both bytes. A finished burst clears the busy byte; a finished
// sweep clears the mode but leaves busy set, so another burst comes before the next pick. The done
// bits are reset here to let both guns start again.
void alder_b25_gun_mode_pick() {
  if (B(kMode) != 0 || B(kBusy) != 0) return;
  SetB(kMode, alder_b25_gun_mode_table[B(kModeIndex) & 7]);
  SetB(kModeIndex, (B(kModeIndex) + 1) & 7);
  SetB(kDone, 0);
  SetB(kBusy, 1);
}

void alder_b25_fight() {
  // The speeds are put back to zero before Sway() runs, so no speed from an earlier frame stays in
  // force.
  alder_boss_scroll_speeds(0, 0);
  // The count is on the left of the test, so it runs on each fight frame whatever the end byte
  // holds. The time limit and the fall of the core lead to the same ending.
  if (CountDownW(kTimeLimit) || B(kEndFlag) != 0) {
    SetState(4);
    return ScrollFollow();
  }
  alder_b25_gun_mode_pick();
  Sway();
  ScrollFollow();
  HitLarge();
}

void alder_b25_body_debris() {
  if (CountDown(kBlastTimer)) {
    SetB(kBlastTimer, 22);
    // The second step moves on to 6 with the last explosion, which is still thrown below. Starting
    // from 3, the count leaves 2, 1 and 0, and these select the table entries.
    if (CountDownW(kBlastsLeft)) SetB(kObjStep2, 6);
    const uint32_t i = W(kBlastsLeft) & 3;
    Debris(1, alder_b25_body_debris_table[i][0], alder_b25_body_debris_table[i][1]);
  }
}

// Step 0 stops the scroll, 2 makes the next form, 4 throws the explosions 22 frames apart, and 6
// waits. In the last step the body stays until its own parent has gone or has passed state 5.
void alder_b25_end() {
  switch (B(kObjStep2)) {
    case 0:
      SetB(kObjStep2, 2);
      alder_boss_scroll_vy = 0;
      break;
    case 2:
      // A full list is tried again next frame: the boss must go on.
      if (NextForm(26, 1, -31, W(kObjLink))) {
        SetB(kObjStep2, 4);
        SetB(kBlastTimer, 22);
        SetW(kBlastsLeft, 3);
        alder_b25_body_debris();
      }
      break;
    case 4:
      alder_b25_body_debris();
      break;
    default: {
      const uint32_t ancestor = Parent();
      if (ancestor == 0 || State(ancestor) > 5) return SetState(6);
      break;
    }
  }
  ScrollFollow();
  HitLarge();
}

// ---- Frame, block, core and plates --------------------------------------------------------------

void FrameSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 0);
  LargeScript(kScS5PlatformFrame);
}

void FrameActive() {
  const uint32_t body = Parent();
  if (body == 0 || B(body, kEndFlag) != 0) return SetState(4);
  Follow(body);
  Anim();
  HitAndFlash();
}

// The block (part 4) and the core (part 6) share their routines. This test picks what differs: the
// hit points, the script, the end condition and the order sent to the body.
bool IsCore() { return Part() == 6; }

void BlockSetUp() {
  const uint32_t two = Two(Parent());
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, IsCore() ? 4 : 7);
  SetB(kSilent, 0);
  const auto* hp = IsCore() ? alder_b25_core_hp_table : alder_b25_block_hp_table;
  SetW(kObjHitPoints, hp[two][Group7()]);
  LargeScript(IsCore() ? kScS5PlatformCore : kScS5PlatformBlock);
}

void BlockActive() {
  const uint32_t body = Parent();
  // The core watches the body's state, so it also ends when the time limit runs out. The block
  // watches the end byte, which the fight routine doesn't set on a timeout.
  if (body == 0 || (IsCore() ? State(body) >= 4 : B(body, kEndFlag) != 0)) return EndSilently();
  Follow(body);
  // Both lost bits, 1 and 2, must be set. The core was created with 0x83, and this write is what
  // opens it to damage.
  if (IsCore() && (B(body, kLost) & 3) == 3) SetB(kObjActive, 0x81);
  HitAndFlash();
}

// The wreck keeps following the body while it explodes, one explosion each 20 frames. The block
// starts from 4 and uses entries 3 to 0; the core starts from 5 and uses entries 4 to 0.
void alder_b25_part_debris() {
  const uint32_t body = Parent();
  if (body != 0) Follow(body);
  if (!CountDown(kBlastTimer)) return;
  SetB(kBlastTimer, 20);
  if (CountDownW(kBlastsLeft)) SetState(6);
  const uint32_t i = W(kBlastsLeft) % 5;
  Debris(3, alder_b25_part_debris_table[i][0], alder_b25_part_debris_table[i][1]);
}

void BlockDestroyed() {
  if (B(kObjStep2) != 0) return alder_b25_part_debris();
  SetB(kObjStep2, 2);
  SetW(kObjPalette, 0);
  SetB(kBlastTimer, 20);
  SetW(kBlastsLeft, IsCore() ? 5 : 4);
  Points(0x3000);
  const uint32_t body = Parent();
  // This ends the whole platform: the fight routine sees the byte and goes to state 4, and the
  // parts that test it end silently.
  if (IsCore() && body != 0) SetB(body, kEndFlag, 1);
}

// The wreck of a gun or a plate: 50 frames where it is.
void Wreck() {
  if (B(kObjStep2) == 0) {
    SetB(kObjStep2, 2);
    SetW(kObjPalette, 0);
    SetB(kBlastTimer, 50);
    Points(Part() == 10 ? 0x800 : 0x1000);
    Call(alder_se_84);
    LargeScript(kScS5Wreck);
    if (Part() == 10) AddY(-16 * 0x10000);
    const uint32_t body = Parent();
    // The bit stands in for the done bit of the fallen gun, so the other gun can complete a burst
    // or sweep alone. Two such bits open the core.
    if (Part() == 12 && body != 0) SetB(body, kLost, B(body, kLost) | (1u << SubKind()));
  }
  Anim();
  if (CountDown(kBlastTimer)) SetState(6);
}

void PlateSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 6);
  SetB(kSilent, 0);
  SetW(kObjHitPoints, alder_b25_plate_hp_table[Two(Parent())][Group7()]);
  LargeScript(kScS5PlatformPlate + SubKind());
}

void PlateActive() {
  const uint32_t body = Parent();
  if (body == 0 || B(body, kEndFlag) != 0) return EndSilently();
  Follow(body);
  Anim();
  HitAndFlash();
}

// ---- Guns --------------------------------------------------------------------------------------------

uint32_t Target() {
  SetW(kTarget, alder_link_of(NearerInX()));
  return Link(kTarget);
}

// The platform's guns turn within directions 8-24.
void Turn() {
  SetB(kTurn, 10);
  const uint32_t target = Target();
  const uint32_t aim = Aim(Px(target), Py(target));
  const uint32_t dir = B(kObjDirection);
  if (aim == dir) return;
  if (aim < dir) {
    SetB(kObjDirection, dir > 8 ? dir - 1 : 8);
  } else {
    SetB(kObjDirection, dir < 24 ? dir + 1 : 24);
  }
  // One script serves two directions, so 22 and 23 both show script 11. Direction 24 is script 12,
  // which is the one the set-up routines load.
  LargeScript(kScS5GunAim + B(kObjDirection) / 2);
}

// The muzzle row and the shot's direction come from the same rounding, so the shot starts where
// its direction says. NewShot() takes offsets from the current object, so the gun passed in has to
// be the current one.
void Shot(uint32_t gun, bool mode_gun) {
  const uint32_t d = B(gun, kObjDirection);
  const auto* muzzles = mode_gun ? alder_b25_mode_gun_muzzle_table : alder_b25_aimed_gun_muzzle_table;
  const int8_t* muzzle = muzzles[MuzzleRow(d)];
  if (mode_gun) {
    if (!NewShot(0x81, 31, muzzle[0], muzzle[1])) return;
    wr8(cpu.a4 + kObjSubKind, 1);
    wr16(cpu.a4 + kObjLink, alder_link_of(gun));
  } else {
    if (!Take(alder_spawn_d11_here)) return;
    wr8(cpu.a4 + kObjSubKind, 0);
    Place(cpu.a4, Px(gun) + muzzle[0], Py(gun) + muzzle[1]);
  }
  wr8(cpu.a4 + kObjDirection, alder_b25_shot_dir(d));
  SetTable(cpu.a4, LevelShotTable(0x200, 0x20));
}

// The aimed step of both gun kinds; true on the frame a shot left.
bool AimedStep(bool mode_gun) {
  if (B(kPause) != 0) {
    SetB(kPause, B(kPause) - 1);
  } else if (CountDown(kTurn)) {
    Turn();
  }
  const uint32_t group = kGroup6[Level()];
  if (B(kFire) != 0) {
    SetB(kFire, B(kFire) - 1);
  } else {
    SetB(kFire, mode_gun ? alder_b25_burst_interval_table[group] : alder_b25_aimed_gun_interval_table[group]);
    SetB(kPause, mode_gun ? 28 : 20);
    SetB(kRelease, mode_gun ? 24 : 10);
    LargeScript(kScS5GunFire + B(kObjDirection) / 2);
  }
  // The zero test comes first so that an idle release timer isn't counted down.
  if (B(kRelease) == 0 || !CountDown(kRelease)) return false;
  Shot(cpu.a6, mode_gun);
  return true;
}

void AimedGunSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 8);
  SetB(kSilent, 0);
  SetB(kObjDirection, 24);
  SetB(kPause, 0);
  SetB(kRelease, 0);
  SetB(kTurn, 10);
  SetB(kFire, alder_b25_aimed_gun_interval_table[kGroup6[Level()]]);
  SetW(kObjHitPoints, alder_b25_aimed_gun_hp_table[Two(Parent())][Group7()]);
  LargeScript(kScS5GunAim + 12);
}

void AimedGunActive() {
  const uint32_t body = Parent();
  if (body == 0 || B(body, kEndFlag) != 0) return EndSilently();
  Follow(body);
  AimedStep(false);
  Anim();
  HitAndFlash();
}

uint32_t Bit() { return 1u << SubKind(); }

// Sub-state 0 loads the timers once for a burst. The mode gun calls this again while the mode is 0
// and its done bit is clear.
void alder_b25_burst(uint32_t body) {
  if (Sub() == 0) {
    SetSub(2);
    SetB(kPause, 0);
    SetB(kRelease, 0);
    SetB(kTurn, 10);
    SetB(kBurstShots, alder_b25_burst_count_table[kGroup6[Level()]]);
    SetB(kFire, alder_b25_burst_interval_table[kGroup6[Level()]]);
  }
  // The shot count is reached only on frames when AimedStep() let a shot go, so it counts shots,
  // not frames.
  if (!AimedStep(true) || !CountDown(kBurstShots)) return;
  SetB(body, kDone, B(body, kDone) | Bit());
  // A lost gun counts as done: with gun 1 down (2) and gun 0 finished (1) the result is 3.
  // Clearing busy lets the body pick the next mode.
  if ((B(body, kLost) | B(body, kDone)) == 3) SetB(body, kBusy, 0);
  SetSub(0);
}

// Three passes of four shots. Sub-state 0 sets the passes, 2 sets up one pass and its sense, and 4
// waits 80 frames and then steps and fires.
void alder_b25_sweep(uint32_t body) {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kPasses, 3);
      return;
    case 2: {
      SetSub(4);
      SetB(kFire, 80);
      SetB(kPassShots, 4);
      SetB(kTurn, alder_b25_sweep_interval_table[Level()]);
      const uint32_t d = B(kObjDirection);
      // A pass moves 4 * 2 = 8 directions, so it must head for the far side: from 24 it runs 22,
      // 20, 18, 16. From 16 either way fits, and the player's side decides, sense 0 turning toward
      // 8. This keeps the gun within 8-24.
      uint32_t sense = d < 16 ? 1 : 0;
      if (d == 16) sense = Px(Target()) > Px() ? 0 : 1;
      return SetB(kSense, sense);
    }
    default:
      if (B(kFire) != 0) return SetB(kFire, B(kFire) - 1);
      if (B(kPause) != 0) {
        SetB(kPause, B(kPause) - 1);
        // After the shot has left, the release is zero and the rest of the pause just runs out
        // before the next step.
        if (B(kRelease) == 0 || !CountDown(kRelease)) return;
        Shot(cpu.a6, true);
        if (!CountDown(kPassShots)) return;
        if (!CountDown(kPasses)) return SetSub(2);
        SetB(body, kDone, B(body, kDone) | Bit());
        // Busy is left set on purpose of the flow here: mode 0 with clear done bits sends both
        // guns into a burst. A gun that finishes first waits with its bit set.
        if ((B(body, kLost) | B(body, kDone)) == 3) {
          SetB(body, kMode, 0);
          SetB(body, kDone, 0);
        }
        return SetSub(0);
      }
      if (!CountDown(kTurn)) return;
      SetB(kTurn, alder_b25_sweep_interval_table[Level()]);
      SetB(kRelease, 24);
      SetB(kPause, 28);
      SetB(kObjDirection, (B(kObjDirection) + (B(kSense) != 0 ? 2 : uint32_t(-2))) & 31);
      return LargeScript(kScS5GunFire + B(kObjDirection) / 2);
  }
}

void ModeGunSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 5);
  SetB(kSilent, 0);
  SetB(kObjDirection, 24);
  SetW(kObjHitPoints, alder_b25_mode_gun_hp_table[Two(Parent())][Group7()]);
  LargeScript(kScS5GunAim + 12);
}

void ModeGunActive() {
  const uint32_t body = Parent();
  if (body == 0 || B(body, kEndFlag) != 0) return EndSilently();
  Follow(body);
  switch (B(body, kMode)) {
    case 0:
      if ((B(body, kDone) & Bit()) == 0) alder_b25_burst(body);
      break;
    // The first gun to see mode 1 turns it into 0. Since busy is still set, the body doesn't pick
    // again, and a burst follows.
    case 1:
      SetB(body, kMode, 0);
      break;
    default:
      if ((B(body, kDone) & Bit()) == 0) alder_b25_sweep(body);
      break;
  }
  Anim();
  HitAndFlash();
}

void Body() { RunStatesB(BodyEntry, alder_b25_fight, alder_b25_end); }
void Frame() { RunStatesB(FrameSetUp, FrameActive, [] { SetState(6); }); }
void Block() { RunStatesB(BlockSetUp, BlockActive, BlockDestroyed); }
void AimedGun() { RunStatesB(AimedGunSetUp, AimedGunActive, Wreck); }
void Plate() { RunStatesB(PlateSetUp, PlateActive, Wreck); }
void ModeGun() { RunStatesB(ModeGunSetUp, ModeGunActive, Wreck); }

// Indexed by half the part byte; parts 4 and 6 both lead to Block(). The remainder at the call
// keeps the index in range.
constexpr Routine kPartTable[7] = {Body, Frame, Block, Block, AimedGun, Plate, ModeGun};

}  // namespace

void alder_kind_b25() { kPartTable[(Part() / 2) % 7](); }
