// List B kind 9: the second form of scene 7's boss. The body flies in,
// waits for the core cover to settle into the core and roars; then it
// hovers at nine positions, ordering its parts through a command and a done
// byte each (the core's missile bursts and spreads, the arm's launches, shot
// groups and sweeps, the hatch's launches, the side gun's volleys), charges
// across the screen or roars again. Only the core takes damage; its fall or
// the time limit ends the fight, the body breaks up and sinks, and the
// stage is cleared. The parts ride on the body (the arm on its mount, the
// flame on the side gun).
#include "titles/alder/large_enemies/scene7_boss.h"

#include "titles/alder/large_enemies/large_enemy_looks.h"
#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/players/players.h"
#include "titles/alder/small_enemies/small_enemies.h"
#include "titles/alder/tables/step_tables.h"

using namespace kit;
using namespace scene7_boss;

namespace {

// Body fields of the body alone.
constexpr uint32_t kTurnDelay = 0x21, kBaseX = 0x28, kBaseY = 0x2c, kLastX = 0x50, kRoarStep = 0x58, kRoarSub = 0x59,
                   kTimeLimit = 0x5a, kPartsMade = 0x5e, kBobPhase = 0x69, kBob = 0x6a, kBobCycles = 0x6e,
                   kPatternIndex = 0x6f, kPairs = 0x70, kTargetX = 0x78, kTargetY = 0x7a, kSwingSpeed = 0x78,
                   kLastY = 0x7c;

struct Child {
  uint8_t part, priority;
};
// The order of creation, indexed by the count of parts already made; MakeChildren relies on it to
// resume at the right entry.
constexpr Child alder_b9_child_table[5] = {{2, 3}, {4, 5}, {8, 5}, {10, 2}, {12, 5}};
constexpr int16_t alder_b9_position_table[9][2] = {{288, 128}, {288, 168}, {328, 160}, {336, 128}, {328, 96},
                                                   {288, 88},  {248, 96},  {240, 128}, {248, 160}};
// Sixteen stops over the nine positions, indexed by the same counter as the pattern table, so each
// pattern has its fixed place to fly to afterwards.
constexpr uint8_t alder_b9_position_order_table[16] = {0, 3, 5, 1, 0, 4, 6, 2, 0, 7, 5, 8, 0, 1, 7, 3};

struct CycleRows {
  uint8_t v[16][16];
  // Writes runs of 1, 2 and 3 without a bound on i, so each row of counts must total exactly 16.
  // Level 0 gives six 1s, six 2s and four 3s; level 15 gives fourteen 1s, which shortens the
  // hovering.
  constexpr CycleRows(const uint8_t (&counts)[16][3]) : v{} {
    for (int l = 0; l < 16; ++l) {
      int i = 0;
      for (int k = 0; k < 3; ++k)
        for (int n = 0; n < counts[l][k]; ++n) v[l][i++] = uint8_t(k + 1);
    }
  }
};
constexpr uint8_t kCycleCounts[16][3] = {{6, 6, 4},  {6, 6, 4},  {6, 6, 4},  {6, 6, 4}, {7, 6, 3},  {7, 6, 3},
                                         {7, 6, 3},  {9, 5, 2},  {9, 5, 2},  {9, 5, 2}, {10, 5, 1}, {10, 5, 1},
                                         {12, 3, 1}, {12, 3, 1}, {13, 2, 1}, {14, 1, 1}};
constexpr CycleRows alder_b9_bob_cycles_table(kCycleCounts);

// Per row: (command, delay) for the arm, hatch, core and side gun, then the
// next sub-state.
constexpr uint8_t kNever = 0xff;
struct Pattern {
  uint8_t pairs[8], next;
};
// The arm gets command 4 on the first pass and the core gets 2 on the forty-first, as a delay of n
// is sent when it drops below zero. The hatch and side gun have no command and count as done from
// the start.
constexpr Pattern kGuns0 = {{4, 0, 0, kNever, 2, 40, 0, kNever}, 12};
constexpr Pattern kCharge = {{0, 0, 0, 0, 0, 0, 0, 0}, 4};
constexpr Pattern kGuns2 = {{8, 30, 2, 0, 2, 30, 2, 40}, 10};
constexpr Pattern kRoarRow = {{0, 0, 0, 0, 0, 0, 0, 0}, 6};
constexpr Pattern kGuns5 = {{2, 60, 2, 0, 2, 30, 2, 30}, 10};
constexpr Pattern kGuns6 = {{4, 0, 0, kNever, 2, 30, 0, kNever}, 12};
// Indexed by the low four bits of the pattern counter. The last value of each row is the sub-state
// to enter, so the zero commands of a charge or roar row are not sent to the parts.
constexpr Pattern alder_b9_pattern_table[16] = {kGuns0, kCharge, kGuns2, kRoarRow, kCharge, kGuns5, kGuns6, kCharge,
                                                kGuns2, kCharge, kGuns5, kGuns5, kGuns6, kCharge, kCharge, kCharge};

// The command bytes and done bytes of the pairs (arm, hatch, core, side gun).
constexpr uint32_t kPairCmd[4] = {kArmCmd, kHatchCmd, kCoreCmd, kGunCmd};
constexpr uint32_t kPairDone[4] = {kArmDone, kHatchDone, kCoreDone, kGunDone};
constexpr uint8_t kDebrisSizes[16] = {2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 5};
constexpr int8_t kDebrisX[16] = {0, 0, 8, -8, 16, -16, 32, -32, 48, -48, 64, -64, 80, -80, 96, -96};
constexpr int8_t kDebrisY[16] = {0, 80, 8, -8, 16, -16, 24, -24, 32, -32, 40, 88, 56, 48, 72, 64};

// ---- Body -----------------------------------------------------------------------------------------------

// The five parts, from where the last refused slot stopped: a refused slot
// is tried again next frame, so the boss is always complete.
void MakeChildren() {
  while (B(kPartsMade) < 5) {
    const Child& c = alder_b9_child_table[B(kPartsMade)];
    if (!NewPart(0x81, 9, c.part, c.priority)) return;
    wr16(cpu.a4 + kRoot, alder_link_of(cpu.a6));
    SetB(kPartsMade, B(kPartsMade) + 1);
  }
}

void alder_b9_spawn_ring() {
  const uint32_t table = alder_step_table16(Speed(3.5));
  for (uint32_t d = 0; d < 16; ++d) {
    // The sixteen shots cover the full circle of the 16-direction table. A refused slot ends the
    // ring early, leaving the directions made so far.
    if (!NewShot(0x81, 29, 8, -80)) return;
    wr8(cpu.a4 + kObjSubKind, 2);
    SetTable(cpu.a4, table);
    wr8(cpu.a4 + kObjDirection, d);
  }
}

// Shared by the entry and the fight. It takes one call to set up, then runs three timed stages and
// rests at sub-step 6, where it does nothing more than take hits; the caller must notice the 6 and
// call EndRoar.
void alder_b9_roar_step() {
  if (B(kRoarStep) == 0) {
    alder_status_mode = 0x8001;
    SetW(kStepTimer, 80);
    SetB(kRoarStep, 2);
    return LargeScript(kScS7BodyRoar);
  }
  switch (B(kRoarSub)) {
    case 0:
      if (CountDownW(kStepTimer)) {
        SetB(kRoarSub, 2);
        SetW(kStepTimer, 119);
        Call(alder_spawn_a81_group);
        Request(72, 0x21d08, 0xc0);
      }
      Anim();
      break;
    case 2:
      if (CountDownW(kStepTimer)) {
        SetB(kRoarSub, 4);
        alder_status_mode = 0x8000;
        // Reloading with 79 keeps the tests for 80 and 40 below from matching in this same call,
        // so the ring and the burst go off once per roar.
        SetW(kStepTimer, 79);
      }
      if (W(kStepTimer) == 80) {
        Request(176, 0x21d08, 0xc0);
        alder_b9_spawn_ring();
      } else if (W(kStepTimer) == 40) {
        Request(72, 0x21d08, 0xc0);
        Call(alder_spawn_a81_burst);
      }
      Anim();
      break;
    case 4:
      if (CountDownW(kStepTimer)) SetB(kRoarSub, 6);
      Anim();
      break;
    default:
      break;
  }
  HitLarge();
}

// Both roar counters must return to 0, or the next roar would skip its set-up and end at once.
void EndRoar() {
  SetB(kRoarStep, 0);
  SetB(kRoarSub, 0);
  SetB(kRoar, 0);
  LargeScript(kScS7BodyMain);
}

void alder_b9_body_entry() {
  switch (Sub()) {
    case 0: {
      alder_boss_active = 1;
      Play(15);
      Place(cpu.a6, 640, 128);
      SetSub(2);
      SetB(kObjActive, 0x83);
      SetB(kDestroyed, 0);
      SetTable(alder_step_table32(Speed(1.25)));
      SetW(kTimeLimit, 14400);
      SetB(kMotion, 0);
      SetL(kLastX, 640);
      SetL(kLastY, 128);
      // Clears the command and done bytes in one sweep; it depends on these fields lying next to
      // each other, from the core's command to the side gun's done byte.
      for (uint32_t f = kCoreCmd; f <= kGunDone; ++f) SetB(f, 0);
      for (uint32_t f : {kRoarStep, kRoarSub, kRoar, kPatternIndex, kPartsMade}) SetB(f, 0);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 4);
      SetW(kObjHitPoints, 60);
      LargeScript(kScS7BodyMain);
      MakeChildren();
      break;
    }
    case 2:
      MakeChildren();
      // One pixel a frame, so the flight from x 640 to 320 takes 320 frames. Parts refused earlier
      // are still being added during this time.
      AddX(-0x10000);
      if (Px() <= 320) {
        SetSub(4);
        SetB(kCoreCmd, 1);
      }
      break;
    case 4:
      MakeChildren();
      // The core answers this order by clearing the command byte, not by raising its done byte.
      // The roar waits for that.
      if (B(kCoreCmd) == 0) {
        SetSub(6);
        SetB(kRoar, 1);
      }
      break;
    default:
      alder_b9_roar_step();
      if (B(kRoarSub) == 6) {
        SetState(2);
        alder_boss_fight_frames = 0;
        // The fight derives the position from a base plus a bobbing offset, so the base starts at
        // the current place and the offset at 0 to avoid a jump.
        SetL(kBaseX, L(kObjX));
        SetL(kBaseY, L(kObjY));
        SetB(kBobPhase, 0);
        SetL(kBob, 0);
        SetSub(0);
        EndRoar();
      }
      return;
  }
  HitLarge();
}

void alder_b9_bob_step() {
  switch (B(kBobPhase)) {
    case 0:
      SetL(kBob, L(kBob) - 0x14000);
      // The offset moves 1.25 pixels a call and the test reads its whole-pixel word, which rounds
      // down. After 25 calls it is -31.25, whose upper word is already -32, so the turn comes
      // then.
      if (SW(kBob + 2) <= -32) SetB(kBobPhase, 2);
      return;
    case 2:
      SetL(kBob, L(kBob) + 0x14000);
      if (SW(kBob + 2) >= 32) SetB(kBobPhase, 4);
      return;
    default:
      SetL(kBob, L(kBob) - 0x14000);
      if (SW(kBob + 2) >= 0) {
        SetB(kBobPhase, 0);
        SetB(kBobCycles, B(kBobCycles) - 1);
      }
      return;
  }
}

// Moves the base, not the object, so flight and bobbing add up without disturbing each other. A
// table entry is two words, x then y, in 1/256 pixel.
void alder_b9_base_step() {
  const uint32_t table = L(kObjStepTable);
  const uint32_t d = B(kObjDirection) & alder_step_table_mask(table);
  SetL(kBaseX, L(kBaseX) + uint32_t(int32_t(sx16(rd16(table + 4 * d))) * 256));
  SetL(kBaseY, L(kBaseY) + uint32_t(int32_t(sx16(rd16(table + 4 * d + 2))) * 256));
}

uint32_t alder_b9_aim_from_base(int32_t x, int32_t y) {
  const int32_t px = Px(), py = Py();
  // Aim works from the object's own position, which includes the bob. The object is put on the
  // base for the call and then set back, so the bob does not sway the course.
  Place(cpu.a6, SW(kBaseX + 2), SW(kBaseY + 2));
  const uint32_t d = Aim(x, y);
  Place(cpu.a6, px, py);
  return d;
}

// The target shares its bytes with the swing speed of the charge, so it has to be set again after
// the swings and just before flying.
void SetTarget() {
  const int16_t* p = alder_b9_position_table[alder_b9_position_order_table[B(kPatternIndex) & 15]];
  SetW(kTargetX, uint32_t(p[0] + 64));
  SetW(kTargetY, uint32_t(p[1]));
}

// One flight step toward the target; true when within `near` pixels.
bool Fly(int32_t near) {
  SetB(kObjDirection, alder_b9_aim_from_base(SW(kTargetX), SW(kTargetY)));
  alder_b9_base_step();
  return Gap(SW(kTargetX), SW(kBaseX + 2)) <= near && Gap(SW(kTargetY), SW(kBaseY + 2)) <= near;
}

void alder_b9_track_player_y() {
  Call(alder_pick_player_a1);
  const int32_t diff = (Py(cpu.a1) - SW(kBaseY + 2)) - 32;
  if (diff == -1 || diff == 0) return;
  // Drifts by 0.75 pixel a call toward a height 32 pixels above the chosen player.
  SetL(kBaseY, L(kBaseY) + uint32_t(diff >= 2 ? 0xc000 : -0xc000));
}

// Works in two stages: step 2 counts the delays down and hands out the commands, step 4 waits
// until all four done bytes are set. The sub-state is read first because finishing changes it,
// while the movement at the end still belongs to the old one.
void PartCommands() {
  const uint32_t sub = Sub();
  if (Step() == 0) {
    SetStep(2);
    for (uint32_t i = 0; i < 4; ++i) SetB(kPairDone[i], 0);
    for (uint32_t i = 0; i < 4; ++i)
      if (B(kPairs + 2 * i) == 0) SetB(kPairDone[i], 1);
  }
  if (Step() == 2) {
    bool all = true;
    for (uint32_t i = 0; i < 4; ++i) {
      const uint32_t delay_at = kPairs + 2 * i + 1;
      // The top bit means already sent or not wanted. A delay of 0 wraps to 0xff on the first pass
      // and sends its command at once.
      if (B(delay_at) & 0x80) continue;
      SetB(delay_at, B(delay_at) - 1);
      if (B(delay_at) & 0x80) {
        SetB(kPairCmd[i], B(kPairs + 2 * i));
      } else {
        all = false;
      }
    }
    if (all) SetStep(4);
  } else {
    bool done = true;
    for (uint32_t i = 0; i < 4; ++i) done = done && B(kPairDone[i]) != 0;
    if (done) {
      SetSub(8);
      SetStep(0);
      for (uint32_t i = 0; i < 4; ++i) SetB(kPairDone[i], 0);
    }
  }
  if (sub == 12) return alder_b9_track_player_y();
  if (sub != 10) alder_b9_bob_step();
}

// The bottom lane turns every 16 frames; a turn that does not reach `end`
// orders a burst and counts once more.
bool Turn(uint32_t end) {
  if (!Below(kStepTimer)) return false;
  SetB(kStepTimer, 16);
  SetB(kObjDirection, (B(kObjDirection) - 1) & 31);
  if (B(kObjDirection) == end) return true;
  SetB(kCoreCmd, 2);
  // The extra countdown takes one off the fresh 16, which gives turns exactly 16 frames apart
  // although a count of n lasts n + 1.
  Below(kStepTimer);
  return false;
}

// The two routes that order bursts end here, and clearing the done byte makes the last step of the
// charge wait for the core.
void EndRush() {
  SetStep(36);
  SetB(kObjStep2, 0);
  SetB(kCoreDone, 0);
}

void Rush() {
  switch (B(kObjStep2)) {
    case 0: {
      SetTable(alder_step_table32(Speed(1.25)));
      // Marked as done in advance for the route that gives the core no orders; it keeps this value
      // to the end of the charge.
      SetB(kCoreDone, 1);
      SetB(kHatchDone, 1);
      Call(alder_pick_player_a1);
      const int32_t y = Py(cpu.a1);
      // The player's height picks one of three routes: 97 to 160 flies straight on, lower down the
      // screen turns from direction 0 through 31 down to 24, and higher up turns from 16 up to 24.
      // The choice is made once and not revised.
      if (y > 96 && y <= 160) {
        SetB(kObjStep2, 2);
        SetB(kStepTimer, 60);
        SetB(kObjDirection, 24);
      } else if (y > 160) {
        SetB(kObjStep2, 6);
        SetB(kTurnDelay, 30);
        SetB(kObjDirection, 0);
        SetB(kStepTimer, 16);
      } else {
        SetB(kObjStep2, 14);
        SetB(kObjDirection, 16);
        SetB(kStepTimer, 16);
      }
      return;
    }
    case 2:
      if (Below(kStepTimer)) {
        SetB(kObjStep2, 4);
        SetB(kStepTimer, 30);
      }
      return alder_b9_base_step();
    case 4:
      SetB(kCoreCmd, 2);
      if (!Below(kStepTimer)) return alder_b9_base_step();
      return EndRush();
    case 6:
      if (!Below(kTurnDelay)) {
        if (Turn(24)) {
          SetB(kObjStep2, 8);
          SetB(kStepTimer, 63);
        }
        return alder_b9_base_step();
      }
      SetB(kObjStep2, 8);
      [[fallthrough]];
    case 8:
      SetB(kCoreCmd, 2);
      if (Turn(24)) {
        SetB(kObjStep2, 10);
        SetB(kStepTimer, 63);
      }
      return alder_b9_base_step();
    case 10:
      SetB(kCoreCmd, 2);
      if (Below(kStepTimer)) {
        SetB(kObjStep2, 12);
        SetB(kStepTimer, 16);
      }
      return alder_b9_base_step();
    case 12:
      SetB(kCoreCmd, 2);
      if (!Below(kStepTimer)) return alder_b9_base_step();
      SetB(kStepTimer, 16);
      SetB(kObjDirection, (B(kObjDirection) - 1) & 31);
      if (B(kObjDirection) == 20) return EndRush();
      SetB(kCoreCmd, 2);
      Below(kStepTimer);
      return alder_b9_base_step();
    case 14:
      if (Below(kStepTimer)) {
        SetB(kStepTimer, 16);
        SetB(kObjDirection, (B(kObjDirection) + 1) & 31);
        if (B(kObjDirection) == 24) {
          SetB(kObjStep2, 16);
          SetB(kStepTimer, 63);
        }
      }
      return alder_b9_base_step();
    case 16:
      if (Below(kStepTimer)) {
        SetB(kObjStep2, 18);
        SetB(kStepTimer, 16);
      }
      return alder_b9_base_step();
    default:
      if (!Below(kStepTimer)) return alder_b9_base_step();
      SetB(kStepTimer, 16);
      SetB(kObjDirection, (B(kObjDirection) + 1) & 31);
      if (B(kObjDirection) == 28) {
        // This route bypasses EndRush so that the core's done byte stays set: no burst was
        // ordered, and nothing would set it again.
        SetStep(36);
        return SetB(kObjStep2, 0);
      }
      return alder_b9_base_step();
  }
}

void ChargeState() {
  const uint32_t step = Step();
  if (step == 0) {
    SetB(kArmCmd, 10);
    SetB(kArmDone, 0);
    SetStep(2);
  }
  if (Step() == 2) {
    if (B(kArmDone) == 0) return;
    SetL(kSwingSpeed, 0x20000);
    SetW(kTimer20, uint32_t(-32));
    return SetStep(4);
  }
  if (Step() >= 4 && Step() <= 32) {
    // Steps 4 to 32 are fifteen legs, or five swings of three. The limit grows from 32 to 48
    // pixels by 4 a swing and the speed from 2 to 2.5 pixels a frame by an eighth, after which
    // step 34 starts the rush.
    const uint32_t leg = (Step() - 4) / 2 % 3;
    const int32_t offset = int32_t(L(kBob)), limit = SW(kTimer20) * 0x10000;
    if (leg == 0) {
      SetL(kBob, uint32_t(offset - int32_t(L(kSwingSpeed))));
      if (int32_t(L(kBob)) - limit <= 0) {
        SetW(kTimer20, uint32_t(-SW(kTimer20)));
        SetStep(Step() + 2);
      }
    } else if (leg == 1) {
      SetL(kBob, uint32_t(offset + int32_t(L(kSwingSpeed))));
      if (int32_t(L(kBob)) - limit >= 0) {
        SetW(kTimer20, uint32_t(-SW(kTimer20)));
        SetStep(Step() + 2);
      }
    } else {
      SetL(kBob, uint32_t(offset - int32_t(L(kSwingSpeed))));
      if (SW(kBob + 2) > 0) {
        SetL(kSwingSpeed, L(kSwingSpeed) + 0x2000);
        SetW(kTimer20, uint32_t(SW(kTimer20) - 4));
        SetStep(Step() + 2);
      }
    }
    return;
  }
  switch (Step()) {
    case 34:
      return Rush();
    case 36:
      SetStep(38);
      SetW(kStepTimer, 20);
      SetB(kArmDone, 0);
      SetTable(alder_step_table32(Speed(2)));
      // The swing speed has overwritten the target fields, so the target is worked out anew. The
      // pattern index has not moved, so it is the place this pattern leads to anyway.
      return SetTarget();
    case 38:
      if (BelowW(kStepTimer)) {
        SetStep(40);
        SetW(kStepTimer, 30);
      }
      return;
    case 40:
    case 42: {
      if (Step() == 40 && BelowW(kStepTimer)) SetStep(42);
      if (Step() == 42) SetB(kHatchCmd, 2);
      if (Fly(2)) {
        // Arriving during step 40 leads to 42, not past it, so the hatch gets its order at least
        // once before the final wait on its done byte.
        SetStep(Step() + 2);
        SetB(kHatchDone, 0);
      }
      return;
    }
    default:
      if (B(kArmDone) == 0 || B(kHatchDone) == 0 || B(kCoreDone) == 0) return;
      // A finished charge goes straight into the roar, and only the roar leads on to the flight
      // that advances the pattern.
      SetSub(6);
      SetStep(0);
      SetB(kObjStep2, 0);
      SetB(kArmDone, 0);
      SetB(kHatchDone, 0);
      SetB(kCoreDone, 0);
      return;
  }
}

void RoarState() {
  switch (Step()) {
    case 0:
      for (uint32_t cmd : {kCoreCmd, kArmCmd, kTailCmd, kHatchCmd, kGunCmd}) {
        SetB(cmd, 6);
        // Each part's done byte directly follows its command byte, so the pair is reset together.
        // The roar starts once all five parts, the tail included, have reported.
        SetB(cmd + 1, 0);
      }
      return SetStep(2);
    case 2:
      for (uint32_t done : {kArmDone, kHatchDone, kCoreDone, kTailDone, kGunDone})
        if (B(done) == 0) return;
      SetStep(4);
      for (uint32_t done : {kArmDone, kHatchDone, kCoreDone, kTailDone, kGunDone}) SetB(done, 0);
      return SetB(kRoar, 1);
    default:
      alder_b9_roar_step();
      if (B(kRoarSub) != 6) return;
      SetSub(8);
      SetStep(0);
      return EndRoar();
  }
}

void alder_b9_fight_step() {
  switch (Sub()) {
    case 0:
      if (Step() == 0) {
        SetStep(2);
        // One less than the number of cycles, because the wait ends when the byte drops below
        // zero: a pick of 1 stores 0 and ends after a single cycle.
        SetB(kBobCycles, alder_b9_bob_cycles_table.v[Level()][Random() & 15] - 1);
        return;
      }
      alder_b9_bob_step();
      if ((B(kBobCycles) & 0x80) == 0) return;
      {
        const Pattern& p = alder_b9_pattern_table[B(kPatternIndex) & 15];
        // Copied into the body because PartCommands counts the delays down in place.
        for (uint32_t i = 0; i < 8; ++i) SetB(kPairs + i, p.pairs[i]);
        SetSub(p.next);
        SetStep(0);
        SetB(kObjStep2, 0);
      }
      return;
    case 2:
    case 10:
    case 12:
      return PartCommands();
    case 4:
      return ChargeState();
    case 6:
      return RoarState();
    default:
      if (Step() == 0) {
        SetStep(2);
        SetTable(alder_step_table32(Speed(1.25)));
        return SetTarget();
      }
      if (Fly(1)) {
        SetSub(0);
        SetStep(0);
        // Advances on arrival only, so the target and the pattern just finished share one index,
        // and the next hover picks the following row.
        SetB(kPatternIndex, (B(kPatternIndex) + 1) & 15);
      }
      return;
  }
}

// Compares this frame's position with the last one: 1 for a falling coordinate, 2 for a rising
// one, 0 for no movement. The horizontal test comes second and overrides the vertical.
void alder_b9_motion_flag() {
  SetB(kMotion, 0);
  if (L(kObjY) != L(kLastY)) {
    SetB(kMotion, int32_t(L(kObjY)) < int32_t(L(kLastY)) ? 1 : 2);
    SetL(kLastY, L(kObjY));
  }
  if (L(kObjX) != L(kLastX)) {
    SetB(kMotion, int32_t(L(kObjX)) < int32_t(L(kLastX)) ? 1 : 2);
    SetL(kLastX, L(kObjX));
  }
}

void alder_b9_body_fight() {
  if (B(kDestroyed) != 0) {
    SetState(4);
    SetSub(0);
    alder_boss_over = 1;
    return;
  }
  if (BelowW(kTimeLimit)) {
    SetState(4);
    SetSub(0);
    // Marks the timeout. A running limit starts at 14400 and stays below 0x8000, so the top bit
    // alone tells alder_b9_body_clear later that no score or credit is due.
    SetW(kTimeLimit, 0xffff);
    alder_boss_over = 1;
    return;
  }
  // The position is taken from the base and bob as the previous step left them; what
  // alder_b9_fight_step changes now shows on the next frame.
  SetL(kObjX, L(kBaseX));
  SetL(kObjY, L(kBaseY) + L(kBob));
  alder_b9_fight_step();
  alder_b9_motion_flag();
  HitLarge();
}

void alder_b9_debris_step() {
  if (!BelowW(kStepTimer)) return;
  // The new wait of 1 to 8 frames is set before a slot is requested, so a refused piece is skipped
  // and the rhythm stays.
  SetW(kStepTimer, Random() & 7);
  const uint32_t self = cpu.a6;
  if (!Take(alder_obj_alloc_a)) return;
  const uint32_t o = cpu.a4;
  wr8(o + kObjActive, 0x81);
  wr8(o + kObjKind, 24);
  wr8(o + kObjSubKind, 2);
  wr16(o + kObjLink, alder_link_of(self));
  wr8(o + kObjPart, kDebrisSizes[Random() & 15]);
  const int32_t x = Px(self) + kDebrisX[(Random() & 0x1e) / 2];
  Place(o, x, Py(self) + kDebrisY[(Random() & 0x1e) / 2]);
}

void alder_b9_body_defeat() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      wr8(cpu.a5 + 0x7acb, 1);
      wr8(cpu.a5 + 0x7acc, 1);
      for (uint32_t p = 0; p < 2; ++p) wr8(Record(p) + 0x78, 120);
      alder_boss_over = 1;
      wr8(cpu.a5 + kEntryFlag, 1);  // the entry sweep: what is on screen takes the entry damage
      SetW(kTimer20, 180);
      SetW(kStepTimer, 0);
      return PannedRequest(218, 0, 0);
    case 2:
      if (BelowW(kTimer20)) {
        SetSub(4);
        SetW(kTimer20, 180);
      }
      return alder_b9_debris_step();
    default:
      // The body sinks one pixel a frame and keeps shedding debris until y reaches 288, where it
      // is hidden.
      if (Py() >= 288) {
        SetState(6);
        SetSub(0);
        SetB(kObjVisible, 0);
        PannedRequest(219, 0, 0);
      }
      alder_b9_debris_step();
      return SetPy(Py() + 1);
  }
}

void alder_b9_body_clear() {
  switch (Sub()) {
    case 0:
      alder_boss_active = 0;
      for (uint32_t p = 0; p < 2; ++p) wr8(Record(p) + 0x6f, 1);
      StopVoice(11);
      StopVoice(9);
      SetSub(2);
      SetW(kTimer20, 180);
      return Call(alder_sound_fade_short);
    case 2:
      if (!BelowW(kTimer20)) return;
      SetSub(4);
      return Call(alder_spawn_a6_child);
    case 4: {
      const uint32_t child = Link(kObjLink);
      // Goes on when the spawned object has reached state 6 or its link is empty, so a vanished
      // child cannot hold up the end of the stage.
      if (child == 0 || State(child) >= 6) SetSub(6);
      return;
    }
    default:
      // The value 2 stands for a timeout and is replaced by the last hitter when the time limit's
      // top bit is clear.
      alder_boss_killer = 2;
      if ((W(kTimeLimit) & 0x8000) == 0) {
        alder_boss_killer = B(kObjOwner);
        Score(0x50000);
      }
      for (uint32_t p = 0; p < 2; ++p)
        if (Playing(Record(p))) wr8(Record(p), 18);
      return FreeB();
  }
}

}  // namespace

namespace scene7_boss {

void alder_b9_body() {
  switch (State()) {
    case 0:
      return alder_b9_body_entry();
    case 2:
      return alder_b9_body_fight();
    case 4:
      return alder_b9_body_defeat();
    default:
      return alder_b9_body_clear();
  }
}

}  // namespace scene7_boss
