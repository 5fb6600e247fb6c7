// List B kind 12: the armoured crawler of scene 5, its body. It arrives at
// the bottom of the screen with the scroll, stops it and runs a cycle of
// attacks (drop, sweep, rush, sweep) until sixteen attacks are through or
// its weapons are gone; then the scroll carries it away. The parts are in
// armoured_crawler_parts.cpp.
#include "titles/alder/large_enemies/armoured_crawler.h"

using namespace kit;

uint8_t alder_b12_phase_timer;
uint16_t alder_b12_beam_reach;
// The sender of a request writes 1 and the part that acts on it writes 0 when it is done.
// alder_b12_pod_go and alder_b12_beam_fire pass between parts: first door to pod, and hatch to
// beam gun.
uint8_t alder_b12_doors_open, alder_b12_pod_go, alder_b12_hatch_fire, alder_b12_sweep_gun_fire,
    alder_b12_top_gun_fire, alder_b12_beam_fire, alder_b12_launch;
uint8_t alder_b12_hatch_timer, alder_b12_sweep_gun_timer, alder_b12_top_gun_timer, alder_b12_launch_timer,
    alder_b12_launch_index;
uint8_t alder_b12_armour_a_lost, alder_b12_armour_b_lost, alder_b12_hatch_lost, alder_b12_beam_gun_lost,
    alder_b12_sweep_gun_lost, alder_b12_pod_lost, alder_b12_door_a_off, alder_b12_door_b_off,
    alder_b12_top_gun_lost, alder_b12_launcher_lost, alder_b12_body_lost;
uint8_t alder_b12_shaking;

namespace {

constexpr uint32_t kLimitStep = 0x07, kBounce = 0x20, kAttackIndex = 0x56, kSweepDirection = 0x57, kLimit = 0x58,
                   kLimitTable = 0x5a, kAttacksLeft = 0x5c, kSweepLength = 0x70, kSweepLow = 0x72,
                   kSweepHigh = 0x74, kRowToggle = 0x76;

// ---- Tables ------------------------------------------------------------------------------------

constexpr uint8_t alder_b12_child_table[5][2] = {{2, 8}, {4, 6}, {8, 0}, {16, 10}, {18, 11}};
constexpr uint16_t alder_b12_body_hp_table[2][5] = {{7600, 8400, 9200, 10000, 10800},
                                                    {11200, 12400, 13600, 14800, 16000}};
// Each limit is a sixteenth of the hit points in the same cell, such as 475 of 7600, so the two
// tables change together.
constexpr uint16_t alder_b12_body_limit_table[2][5] = {{475, 525, 575, 625, 675}, {700, 775, 850, 925, 1000}};
constexpr uint8_t alder_b12_attack_table[4] = {6, 2, 4, 2};
constexpr uint16_t alder_b12_phase_time_table[4][16] = {
    {300, 300, 300, 300, 360, 360, 360, 420, 420, 420, 420, 480, 480, 480, 540, 540},
    {420, 420, 420, 420, 360, 360, 360, 300, 300, 300, 240, 240, 240, 180, 180, 180},
    {360, 360, 360, 360, 300, 300, 300, 250, 250, 250, 210, 210, 210, 180, 180, 180},
    {420, 420, 420, 420, 360, 360, 360, 300, 300, 300, 240, 240, 240, 180, 180, 180},
};
// The rows are used in overlapping pairs: hatch 0 and 1, sweep gun 2 and 3, top gun 3 and 4. An
// edit to row 3 changes both guns.
constexpr uint8_t alder_b12_fire_interval_table[5][16] = {
    {250, 250, 250, 200, 200, 200, 150, 150, 150, 100, 100, 100, 60, 60, 60, 60},
    {180, 180, 180, 150, 150, 150, 120, 120, 120, 100, 100, 100, 80, 80, 80, 80},
    {200, 200, 200, 180, 180, 180, 130, 130, 130, 100, 100, 100, 80, 80, 80, 80},
    {120, 120, 120, 80, 80, 80, 60, 60, 60, 50, 50, 50, 40, 40, 40, 40},
    {80, 80, 80, 70, 70, 70, 60, 60, 60, 50, 50, 50, 50, 50, 50, 50},
};
uint32_t alder_b12_sweep_length_table(uint32_t nibble) { return nibble <= 5 ? 96 : nibble <= 10 ? 128 : 256; }
constexpr uint8_t alder_b12_launch_interval_table[16] = {60, 60, 60, 60, 50, 50, 50, 40,
                                                         40, 40, 30, 30, 30, 20, 20, 20};

// ---- Sound and scripts ----------------------------------------------------------------------------

void DriveSound(bool right) {
  // Drive leaves this word alone because it already holds 65 by then. BackToChoice needs the write
  // when a pod wrecked in mid-drop has left 60 here.
  wr16(cpu.a5 + kLoopSound, 65);
  PannedRequest(65, right ? 0x30020 : 0x40020, 0x20);
}
void Drive(bool right) {
  PannedRequest(65, right ? 0x30020 : 0x40020, 0x20);
  LargeScript(right ? kScCrawlerDriveRight : kScCrawlerDriveLeft);
}
void BackToChoice(bool right) {
  SetSub(0);
  SetStep(0);
  DriveSound(right);
  LargeScript(right ? kScCrawlerDriveRight : kScCrawlerDriveLeft);
}

// ---- Attacks -----------------------------------------------------------------------------------------

void alder_b12_pick_attack() {
  uint32_t sub_state = 0;
  // An attack whose weapon is lost is skipped and the index moves on. The loop ends because the
  // sweep, sub 2, is at entries 1 and 3 and is never refused.
  do {
    // Set-up stores 255, so the first pick computes 256, which is over 3, and begins at entry 0,
    // the drop.
    const uint32_t index = B(kAttackIndex) + 1 > 3 ? 0 : B(kAttackIndex) + 1;
    SetB(kAttackIndex, index);
    // The timer takes the low byte of the entry: 300 is counted as 44 and 540 as 28.
    alder_b12_phase_timer = uint8_t(alder_b12_phase_time_table[index][Level()]);
    sub_state = alder_b12_attack_table[index];
  } while ((sub_state == 4 && alder_b12_launcher_lost) || (sub_state == 6 && alder_b12_pod_lost));
  SetSub(sub_state);
  // This counts after the pick, so the pick that uses up the count is replaced by sub 10 and its
  // attack does not run.
  if (CountDown(kAttacksLeft)) {
    SetSub(10);
    StopVoice(15);
  }
  SetStep(0);
}

void alder_b12_new_sweep_length() { SetW(kSweepLength, alder_b12_sweep_length_table(Random() & 15)); }

// A fire timer: at 0 its request and a new interval from one of two rows.
void FireTimer(uint8_t& timer, uint8_t& request, uint32_t row) {
  // The attack must load a value other than 0 first, as a timer at 0 would wrap to 255 and fire on
  // the 256th call.
  if (--timer != 0) return;
  request = 1;
  timer = alder_b12_fire_interval_table[row + (B(kRowToggle) != 0 ? 1 : 0)][Level()];
}

void alder_b12_sweep() {
  // The two words form one 16.16 counter that grows by 1.0 a call, so its high word goes up by one
  // for each pixel moved.
  const uint32_t counter = (W(kSweepHigh) << 16 | W(kSweepLow)) + 0x10000;
  SetW(kSweepLow, counter & 0xffff);
  SetW(kSweepHigh, counter >> 16);
  if (B(kSweepDirection) == 0) {
    SetPx(Px() - 1);
    // A leg ends at its random length or at x 96, whichever comes first. From x 200 with the
    // counter at 0 and length 128, the edge wins after 104 pixels.
    if (W(kSweepHigh) >= W(kSweepLength) || Px() <= 96) {
      SetB(kSweepDirection, 1);
      SetW(kSweepLow, 0);
      SetW(kSweepHigh, 0);
      alder_b12_new_sweep_length();
      Drive(true);
    }
    return;
  }
  SetPx(Px() + 1);
  if (W(kSweepHigh) >= W(kSweepLength) || Px() >= 384) {
    SetB(kSweepDirection, 0);
    alder_b12_new_sweep_length();
    Drive(false);
  }
}

void SweepAttack() {
  switch (Step()) {
    case 0:
      alder_b12_hatch_timer = 30;
      alder_b12_sweep_gun_timer = 40;
      alder_b12_top_gun_timer = 1;
      alder_b12_new_sweep_length();
      SetStep(2);
      [[fallthrough]];
    case 2:
      FireTimer(alder_b12_hatch_timer, alder_b12_hatch_fire, 0);
      FireTimer(alder_b12_sweep_gun_timer, alder_b12_sweep_gun_fire, 2);
      FireTimer(alder_b12_top_gun_timer, alder_b12_top_gun_fire, 3);
      // The flip comes after the three timers, so they see the same value within a pass. Which row
      // gives the next interval depends on the pass a timer runs out on: at level 0 the hatch gets
      // 250 or 180.
      SetB(kRowToggle, B(kRowToggle) ^ 0xff);
      alder_b12_sweep();
      if (--alder_b12_phase_timer == 0) SetStep(4);
      return;
    default:
      SetSub(0);
      SetStep(0);
  }
}

void RushAttack() {
  switch (Step()) {
    case 0:
      Drive(true);
      return SetStep(2);
    case 2:
      // 0x18000 is 1.5 pixels in 16.16, so a rush from x 96 needs 192 passes to reach 384. The
      // phase timer does not run on the way.
      AddX(0x18000);
      if (Px() >= 384) {
        StopVoice(15);
        alder_b12_launch_timer = 1;
        LargeScript(kScCrawlerHalt);
        SetStep(4);
      }
      return;
    case 4:
      // The 1 loaded at the halt gives a launch on the first pass here. At level 0 the phase timer
      // holds 104 and the interval is 60, so requests come on passes 1 and 61.
      if (--alder_b12_launch_timer == 0) {
        alder_b12_launch = 1;
        alder_b12_launch_timer = alder_b12_launch_interval_table[Level()];
      }
      if (--alder_b12_phase_timer == 0) SetStep(6);
      return;
    default:
      return BackToChoice(false);
  }
}

void DropAttack() {
  switch (Step()) {
    case 0:
      // Both doors start from this flag. The first door releases the pod, the pod counts the phase
      // timer down, and the flag returns to 0 once the doors have closed or the pod is wrecked.
      alder_b12_doors_open = 1;
      StopVoice(15);
      LargeScript(kScCrawlerHalt);
      return SetStep(2);
    case 2:
      if (alder_b12_doors_open == 0) SetStep(4);
      return;
    default:
      // The drop leaves the sweep direction as it was, so the drive script has to match the way
      // the next sweep will go.
      return BackToChoice(B(kSweepDirection) == 1);
  }
}

void Entrance() {
  switch (Step()) {
    case 0:
      SetStep(2);
      [[fallthrough]];
    case 2:
      if (Px() > 336) return;
      SetB(kObjTimer, 90);
      SetB(kBounce, 10);
      StopVoice(15);
      LargeScript(kScCrawlerHalt);
      Call(alder_scroll_deltas_stop);
      return SetStep(4);
    case 4: {
      // The count runs from 10 to 0 and wraps to 0xff. At 0 the body's y drops by 2, and on the
      // next pass it is restored and 10 reloaded, a cycle of eleven passes.
      const uint32_t bounce = (B(kBounce) - 1) & 0xff;
      SetB(kBounce, bounce);
      if (bounce == 0) SetPy(Py() - 2);
      if (bounce == 0xff) {
        SetPy(Py() + 2);
        SetB(kBounce, 10);
      }
      if (CountDown(kObjTimer)) SetStep(6);
      return;
    }
    default:
      return BackToChoice(false);
  }
}

void Leave() {
  if (Step() == 0) {
    Call(alder_scroll_deltas_resume);
    return SetStep(2);
  }
  Call(alder_obj_cull_96);
}

void alder_b12_limit_check() {
  // kLimitStep makes this happen once. Hit points equal to the limit are not enough: with a limit
  // of 475 it takes 474.
  if (B(kLimitStep) != 0 || W(kObjHitPoints) >= W(kLimit)) return;
  SetB(kLimitStep, 2);
  // The cluster's parts find these set in Conventions and go to their wrecks, which then give no
  // points.
  alder_b12_armour_a_lost = alder_b12_armour_b_lost = alder_b12_hatch_lost = 1;
  alder_b12_beam_gun_lost = alder_b12_sweep_gun_lost = 1;
}

// With every weapon gone the body leaves (once: the leave runs from there).
void alder_b12_escape_check() {
  // Without this test the step would return to 0 on each pass and Leave would never reach its
  // cull.
  if (Sub() == 10) return;
  if (!(alder_b12_pod_lost && alder_b12_launcher_lost && alder_b12_hatch_lost && alder_b12_sweep_gun_lost &&
        alder_b12_top_gun_lost))
    return;
  SetSub(10);
  SetStep(0);
  StopVoice(15);
}

// ---- States -------------------------------------------------------------------------------------------

void alder_b12_body_setup() {
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 9);
  SetB(kSweepDirection, 0);
  SetB(kAttackIndex, 255);
  SetW(kSweepLow, 0);
  SetW(kSweepHigh, 0);
  SetB(kAttacksLeft, 16);
  // Flags left by an earlier crawler would wreck new parts or start actions at once. The fire
  // timers are not in the list because the attacks load them.
  for (uint8_t* v : {&alder_b12_phase_timer, &alder_b12_doors_open, &alder_b12_pod_go, &alder_b12_hatch_fire,
                     &alder_b12_sweep_gun_fire, &alder_b12_top_gun_fire, &alder_b12_beam_fire, &alder_b12_launch,
                     &alder_b12_armour_a_lost, &alder_b12_armour_b_lost, &alder_b12_hatch_lost,
                     &alder_b12_beam_gun_lost, &alder_b12_sweep_gun_lost, &alder_b12_pod_lost,
                     &alder_b12_door_a_off, &alder_b12_door_b_off, &alder_b12_top_gun_lost,
                     &alder_b12_launcher_lost, &alder_b12_body_lost})
    *v = 0;
  SetSub(8);
  SetStep(0);
  DriveSound(false);
  LargeScript(kScCrawlerDriveLeft);
  SetB(kObjFlash, 0);
  const uint32_t two = BothPlayers() ? 1 : 0;
  SetW(kObjHitPoints, alder_b12_body_hp_table[two][Group5()]);
  SetW(kLimitTable, alder_b12_body_limit_table[two][Group5()]);
  SetW(kLimit, W(kLimitTable));
  Call(alder_pattern_data);
  const uint32_t data = cpu.a0;
  if (NewPart(0x81, 12, 24, 12)) {
    wr16(cpu.a4 + crawler::kTopGunDx, rd16be(data));
    wr16(cpu.a4 + crawler::kTopGunDy, rd16be(data + 2));
  }
  // The pod is made by the first door, and parts 10, 12, 14, 20 and 22 by the cluster. Once a part
  // cannot be made, the rest of the list is dropped.
  for (const auto& child : alder_b12_child_table) {
    if (!NewPart(0x81, 12, child[0], child[1])) break;
  }
}

void alder_b12_active_step() {
  switch (Sub()) {
    case 0:
      alder_b12_pick_attack();
      break;
    case 2:
      SweepAttack();
      break;
    case 4:
      RushAttack();
      break;
    case 6:
      DropAttack();
      break;
    case 8:
      Entrance();
      break;
    default:
      Leave();
  }
  // The limit check comes first so that the weapons it takes count for the escape in the same
  // pass. Hits taken in HitLarge below are seen by both on the next pass.
  alder_b12_limit_check();
  alder_b12_escape_check();
  Call(alder_obj_scroll_xy);
  HitLarge();
  Flash();
  Anim();
}

void alder_b12_body_destroyed() {
  if (Sub() == 0) {
    SetSub(2);
    SetB(kObjActive, 2);
    SetW(kObjPalette, 0);
    SetB(kObjTargetPriority, 0);
    Score(0x8000);
    CountKill();
    Call(alder_scroll_deltas_resume);
    alder_b12_body_lost = 1;
    alder_b12_launcher_lost = 1;
    SetB(kObjTimer, 1);
    LargeScript(kScCrawlerWreck);
    return StopVoice(15);
  }
  if (CountDown(kObjTimer)) {
    SetB(kObjTimer, 60);
    ExplosionGenerator(60, -48, -48);
  }
  Call(alder_obj_scroll_xy);
  Call(alder_obj_cull_96);
}

void alder_b12_body_remove() {
  wr16(cpu.a5 + kLoopSound, 0);
  // This covers a body removed without passing through its wreck or Leave, which would otherwise
  // leave the scroll stopped.
  Call(alder_scroll_deltas_resume);
  FreeB();
}

}  // namespace

void alder_kind_b12() {
  if (Part() != 0) return crawler::alder_b12_part();
  RunStatesB(alder_b12_body_setup, alder_b12_active_step, alder_b12_body_destroyed, alder_b12_body_remove);
}
