// List B kind 11: the flame fortress of scene 2, its body. It flies in from
// the right, stops the scroll, then bobs and sweeps over the right half of
// the screen while it runs its attacks (flame gun, shot volleys, spray) and
// passes its damage stages; when its time limit runs out it drifts away to
// the left. The parts it carries are in flame_fortress_parts.cpp.
#include "titles/alder/large_enemies/flame_fortress.h"

using namespace kit;
using namespace fortress;

// Set to 1 by the flame gun part when it is destroyed, and cleared in alder_b11_body_init.
// FlameGunAttack reads it and fires volleys instead once the gun is gone.
uint8_t alder_b11_gun_lost;
// Raised by ReleasePod for each pod it manages to create. Release stops adding pods once the count
// reaches 15.
uint8_t alder_b11_pod_count;

namespace {

// Pattern, attack and step bytes hold even values (0, 2, 4 ...). The fields used with SetW are
// words and take two bytes: kStartY covers 0x52-0x53, kDelay 0x5e-0x5f and kTimeLimit 0x62-0x63,
// so a new field must not start on a second byte.
constexpr uint32_t kPattern = 0x05, kAttack = 0x07, kPause = 0x21, kSpeed = 0x28, kAccel = 0x2c, kBobCycles = 0x51,
                   kStartY = 0x52, kToggle = 0x54, kAttackStep = 0x57, kSeries = 0x58, kVolleys = 0x59,
                   kVolleyPause = 0x5a, kDelay = 0x5e, kLeaveStep = 0x61, kTimeLimit = 0x62;

// ---- Tables ------------------------------------------------------------------------------------

constexpr uint8_t alder_b11_child_table[8][2] = {{2, 1}, {4, 2}, {8, 4}, {16, 6}, {20, 10}, {22, 11}, {24, 12}, {30, 13}};
constexpr uint16_t alder_b11_body_hp_table[2][5] = {{4000, 6000, 7000, 8000, 10000}, {6000, 9000, 10600, 12000, 13800}};
// Each step is one eighth of the hit points in the same cell above (4000 / 8 = 500). The damage
// stages therefore fall at 6/8, 4/8 and 2/8 of the full value; change both tables together.
constexpr uint16_t alder_b11_body_stage_table[2][5] = {{500, 750, 875, 1000, 1250}, {750, 1125, 1325, 1500, 1725}};
constexpr uint16_t alder_b11_attack_delay_table[16] = {180, 180, 180, 180, 170, 170, 170, 170,
                                                       160, 160, 150, 150, 140, 140, 130, 120};
// The attack of a level and a random nibble: rows 0-7 hold 4, 8, 4 of the
// attacks 2, 4, 6; rows 8-15 hold 5, 6, 5.
uint32_t AttackChoice(uint32_t level, uint32_t nibble) {
  // The two counts are laid end to end over the nibble. At level 10, for example, 0-4 gives 2,
  // 5-10 gives 4 and 11-15 gives 6.
  const uint32_t twos = level < 8 ? 4 : 5, fours = level < 8 ? 8 : 6;
  return nibble < twos ? 2 : nibble < twos + fours ? 4 : 6;
}
// The sweep a bob cycle ends in: five of 4, six of 6, five of 8.
uint32_t MoveChoice(uint32_t nibble) { return nibble < 5 ? 4 : nibble < 11 ? 6 : 8; }
constexpr uint8_t alder_b11_volley_table[16] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};
constexpr uint16_t alder_b11_volley_speed_table[16] = {0x200, 0x200, 0x200, 0x200, 0x260, 0x260, 0x260, 0x2c0,
                                                       0x2c0, 0x2c0, 0x320, 0x320, 0x380, 0x380, 0x400, 0x400};

void NextAttackStep() { SetB(kAttackStep, B(kAttackStep) + 2); }
void Pattern(uint32_t pattern, uint32_t step) {
  SetB(kPattern, pattern);
  SetStep(step);
}

// ---- Attacks -----------------------------------------------------------------------------------

void EndAttack() {
  // The step must return to 0 along with the attack, because the next attack chosen starts at
  // whatever step is stored here.
  SetB(kAttack, 0);
  SetB(kAttackStep, 0);
}

// Runs only while no attack is active, so the delay counts from the end of one attack to the start
// of the next. It is rearmed at the moment of choosing and then stands still until EndAttack.
void WaitAndChoose() {
  if (!CountDownW(kDelay)) return;
  SetW(kDelay, alder_b11_attack_delay_table[Level()]);
  SetB(kAttack, AttackChoice(Level(), Random() & 15));
}

void FlameGunAttack() {
  switch (B(kAttackStep)) {
    case 0:
      // kAttackStep is still 0 here, so the volley attack starts from its beginning on the next
      // frame.
      if (alder_b11_gun_lost != 0) return SetB(kAttack, 4);
      NextAttackStep();
      // The body stands still for up to 240 frames while the gun fires. The gun clears
      // kFlameRequest after its last burst or when it is destroyed, and whichever comes first,
      // that or the end of the pause, ends the attack.
      alder_b11_move_pause = 240;
      SetB(kFlameRequest, 1);
      [[fallthrough]];
    case 2:
      if (B(kFlameRequest) == 0 || alder_b11_move_pause == 0) SetB(kAttackStep, 4);
      return;
    default:
      alder_b11_move_pause = 0;
      SetB(kFlameRequest, 0);
      EndAttack();
  }
}

// A volley: three shots on odd counts, four on even ones; the sound only
// when every shot was had.
void Volley() {
  // The even directions lie between and around the odd ones, so successive volleys fill each
  // other's gaps.
  static constexpr uint8_t kOdd[3] = {0x16, 0x18, 0x1a}, kEven[4] = {0x15, 0x17, 0x19, 0x1b};
  const bool odd = (B(kVolleys) & 1) != 0;
  const uint8_t* directions = odd ? kOdd : kEven;
  const uint32_t count = odd ? 3 : 4, table = alder_step_table32(alder_b11_volley_speed_table[Level()]);
  for (uint32_t i = 0; i < count; ++i) {
    // A failed allocation drops the rest of this volley and its sound, but VolleyAttack still
    // counts the volley as fired.
    if (!NewShot(0x81, 11, -76, 16)) return;
    wr8(cpu.a4 + kObjSubKind, 1);
    wr8(cpu.a4 + kObjDirection, directions[i]);
    SetTable(cpu.a4, table);
  }
  PannedRequest(101, 0x40020, 0xc0);
}

void VolleyAttack() {
  switch (B(kAttackStep)) {
    case 0:
      NextAttackStep();
      SetB(kSeries, alder_b11_volley_table[Level()]);
      [[fallthrough]];
    case 2:
      NextAttackStep();
      // The count runs 3, 2, 1, and Volley picks its fan from it, so one series fires 3, 4 and 3
      // shots, 20 frames apart. From level 12 on there are three series, 30 shots in all.
      SetB(kVolleys, 3);
      [[fallthrough]];
    case 4:
      Volley();
      NextAttackStep();
      SetB(kVolleyPause, 20);
      return;
    default:
      if (!CountDown(kVolleyPause)) return;
      if (!CountDown(kVolleys)) return SetB(kAttackStep, 4);
      if (CountDown(kSeries)) return EndAttack();
      SetB(kAttackStep, 2);
  }
}

void SprayAttack() {
  switch (B(kAttackStep)) {
    case 0:
      // kSprayAllowed is set only at init. The first damage stage of the body, hatch, gun or block
      // clears it, as does the loss of the plate or lid, and from then on a chosen spray becomes a
      // volley attack.
      if (B(kSprayAllowed) == 0) return SetB(kAttack, 4);
      NextAttackStep();
      SetB(kObjActive, 0x83);
      alder_b11_move_pause = 144;
      [[fallthrough]];
    case 2:
      NextAttackStep();
      // The timer has to keep its full value until the body's next turn, because the parts put
      // their armour on only when they read exactly kArmourOn. Counting down in this same frame
      // would hide that value from them.
      SetB(kSprayTimer, kArmourOn);
      // The emitter's link is cleared, so it is not tied to the body and runs on its own timers.
      if (NewPart(2, 11, 26, 14)) wr16(cpu.a4 + kObjLink, 0);
      return;
    case 4:
      if (CountDown(kSprayTimer)) NextAttackStep();
      return;
    default:
      SetB(kObjActive, 0x81);
      alder_b11_move_pause = 0;
      EndAttack();
      StopVoice(15);
  }
}

void alder_b11_attack_step() {
  switch (B(kAttack)) {
    case 0:
      return WaitAndChoose();
    case 2:
      return FlameGunAttack();
    case 4:
      return VolleyAttack();
    default:
      return SprayAttack();
  }
}

// ---- Movement ----------------------------------------------------------------------------------------

void Entrance() {
  switch (Step()) {
    case 0:
      // Entrance flag for the parts: 1 while the body flies in, 2 for one turn when it is in
      // place, then 0. On 1 they hold their hit points at 32000, on 2 they load the real ones.
      SetB(kEntrance, 1);
      SetStep(2);
      [[fallthrough]];
    case 2:
      AddX(-0x20000);
      if (Px() <= 160) SetStep(4);
      return;
    case 4:
      AddX(0x20000);
      if (Px() >= 352) {
        // The flag stays at 2 until the body moves again on the next frame, which gives the parts
        // one turn to see it. Setting up the fight already in this step would clear the flag
        // before they could.
        SetB(kEntrance, 2);
        SetStep(6);
      }
      return;
    default: {
      Pattern(2, 0);
      // The fight opens with the spray attack; the random choice starts only after it ends.
      SetB(kAttack, 6);
      SetB(kAttackStep, 0);
      SetB(kEntrance, 0);
      SetW(kDelay, 180);
      const uint32_t two = BothPlayers() ? 1 : 0;
      const uint32_t hp = alder_b11_body_hp_table[two][Group5()], step = alder_b11_body_stage_table[two][Group5()];
      SetW(kObjHitPoints, hp);
      SetW(kStageStep, step);
      SetW(kThreshold, hp - 2 * step);
    }
  }
}

// One cycle rises to 144, sinks to 216 and rises back to 176, one pixel a frame. Cycles are
// counted at step 0, and init sets the count to 1, so the first call goes straight to a sweep.
// After that the count of 4 allows three full cycles before the next sweep.
void Bobbing() {
  switch (Step()) {
    case 0:
      SetStep(2);
      if (CountDown(kBobCycles)) {
        SetB(kBobCycles, 4);
        return Pattern(MoveChoice(Random() & 15), 0);
      }
      [[fallthrough]];
    case 2:
      AddY(-0x10000);
      if (Py() <= 144) SetStep(4);
      return;
    case 4:
      AddY(0x10000);
      if (Py() >= 216) SetStep(6);
      return;
    default:
      AddY(-0x10000);
      if (Py() <= 176) SetStep(0);
  }
}

// Saves the present height as the middle of the swing. SweepLeft compares against it, so it has to
// be stored before the first move.
void SweepStart(int32_t speed, int32_t accel) {
  SetW(kSpeed, uint32_t(speed));
  SetW(kAccel, uint32_t(accel));
  SetW(kStartY, uint32_t(Py()));
  SetB(kToggle, 0);
  StopVoice(13);
  SetStep(2);
}

// The sweep to the left edge with the rising and sinking swing.
void SweepLeft() {
  AddX(-0x10000);
  if (Px() <= 96) {
    SetStep(4);
    SetB(kPause, 10);
  }
  Call(alder_obj_accel_y_sub);
  // The acceleration changes sign on a frame where the whole-pixel height equals the start height:
  // -16 the first time, 16 the next, and so on. Sweep4 thus begins with 32 but swings with 16
  // either way afterwards.
  if (Py() != SW(kStartY)) return;
  const bool was_set = B(kToggle) != 0;
  SetW(kAccel, uint32_t(-16));
  SetB(kToggle, was_set ? 0 : 1);
  if (was_set) SetW(kAccel, 16);
}

void Sweep4() {
  switch (Step()) {
    case 0:
      SweepStart(512, 32);
      [[fallthrough]];
    case 2:
      return SweepLeft();
    case 4:
      if (CountDown(kPause)) SetStep(6);
      return;
    default:
      AddX(0x20000);
      if (Px() >= 352) Pattern(2, 0);
  }
}

void Sweep6() {
  switch (Step()) {
    case 0:
      SweepStart(512, 16);
      [[fallthrough]];
    case 2:
      return SweepLeft();
    case 4:
      if (CountDown(kPause)) {
        SetStep(6);
        SetW(kAccel, uint32_t(-16));
        SetW(kSpeed, uint32_t(-832));
      }
      return;
    default:
      AddX(0x28000);
      Call(alder_obj_accel_y_sub);
      // Goes back into the bob at its last step, the rise to 176, so this part of a cycle is
      // finished before the next one is counted.
      if (Px() >= 352) Pattern(2, 6);
  }
}

void Sweep8() {
  switch (Step()) {
    case 0:
      SetW(kAccel, uint32_t(-16));
      SetW(kSpeed, uint32_t(-832));
      StopVoice(13);
      SetStep(2);
      [[fallthrough]];
    case 2:
      AddX(-0x30000);
      Call(alder_obj_accel_y_sub);
      if (Px() <= 128) {
        SetStep(4);
        SetB(kPause, 15);
      }
      return;
    case 4:
      if (CountDown(kPause)) SetStep(6);
      return;
    default:
      AddX(0x30000);
      AddY(-0x10000);
      // The way back has climbed a pixel a frame, so the bob resumes at step 4, its descent to
      // 216.
      if (Px() >= 352) Pattern(2, 4);
  }
}

void LeaveSequence() {
  // The scroll and the voices are dealt with once, on a frame without movement; every later call
  // only drifts one pixel to the left.
  if (B(kLeaveStep) == 0) {
    SetB(kLeaveStep, 2);
    Call(alder_scroll_deltas_resume);
    wr16(cpu.a5 + kVideoControl, rd16(cpu.a5 + kVideoControl) | 1);
    StopVoice(13);
    StopVoice(15);
    return;
  }
  AddX(-0x10000);
}

void alder_b11_body_move() {
  // A pause set by an attack holds back all movement, the leaving included. It also skips the time
  // limit count below, so the limit falls by two on a moving frame and by one on a paused one.
  if (alder_b11_move_pause != 0) {
    --alder_b11_move_pause;
    return;
  }
  if (W(kTimeLimit) == 0) return LeaveSequence();
  SetW(kTimeLimit, W(kTimeLimit) - 1);
  switch (B(kPattern)) {
    case 0:
      return Entrance();
    case 2:
      return Bobbing();
    case 4:
      return Sweep4();
    case 6:
      return Sweep6();
    case 8:
      return Sweep8();
    default:
      return LeaveSequence();
  }
}

// ---- Damage stages ---------------------------------------------------------------------------------

void StageBlast() {
  Blast(5, -48, 0);
  Call(alder_se_75);
}

// Passes at most one stage a frame. With 4000 hit points and a step of 500 the threshold starts at
// 3000, then becomes 2000 and 1000; it stays there after the third stage, and stage 6 ends the
// test.
void alder_b11_damage_stage_step() {
  const uint32_t stage = B(kDamageStage);
  if (stage >= 6 || W(kObjHitPoints) >= W(kThreshold)) return;
  SetB(kDamageStage, stage + 2);
  if (stage == 0) SetB(kSprayAllowed, 0);
  if (stage < 4) SetW(kThreshold, W(kThreshold) - 2 * W(kStageStep));
  StageBlast();
  LargeScript(kScFortBody + stage / 2 + 1);
}

// ---- States ------------------------------------------------------------------------------------------

void alder_b11_body_init() {
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetW(0x20, 300);
  SetB(kObjFlash, 0);
  // A placeholder for the flight in; Entrance loads the real hit points when the fight starts.
  SetW(kObjHitPoints, 32000);
  SetB(kObjTargetPriority, 12);
  SetB(kSprayAllowed, 1);
  SetB(kBobCycles, 1);
  for (uint32_t at : {kDamageStage, kAttackStep, kSeries, kVolleys, kVolleyPause, kFlameRequest, kEntrance, kLeaveStep})
    SetB(at, 0);
  // The damage stages watch the threshold from the first frame; none passes
  // before the fight sets it.
  SetW(kThreshold, 0);
  // These globals outlive a single fortress, so they are reset here, before the parts that use
  // them are created.
  alder_b11_gun_lost = 0;
  alder_b11_move_pause = 0;
  alder_b11_pod_count = 0;
  SetW(kTimeLimit, 7200);
  SetW(kDelay, 360);
  LargeScript(kScFortBody);
  Call(alder_scroll_deltas_stop);
  wr16(cpu.a5 + kVideoControl, rd16(cpu.a5 + kVideoControl) & 0xffce);
  // Only parts 1, 2, 4, 8, 10, 11, 12 and 15 are made here; the table holds twice the part number.
  // The hatch, plate, gun and height part create their own followers, and the spray attack creates
  // the emitter. The first failed allocation ends the list.
  for (const auto& child : alder_b11_child_table) {
    if (!NewPart(0x81, 11, child[0], child[1])) break;
  }
}

void alder_b11_body_active() {
  // At zero no attack is started or continued, and alder_b11_body_move turns to LeaveSequence.
  if (W(kTimeLimit) != 0) {
    SetW(kTimeLimit, W(kTimeLimit) - 1);
    alder_b11_attack_step();
  }
  alder_b11_body_move();
  alder_b11_damage_stage_step();
  HitLarge();
  Flash();
  Call(alder_obj_cull_128);
  Anim();
}

void alder_b11_body_destroyed() {
  if (Sub() == 0) {
    SetSub(2);
    SetW(kObjPalette, 0);
    Score(0x3000);
    DropItem(5);
    Call(alder_scroll_deltas_resume);
    wr16(cpu.a5 + kVideoControl, rd16(cpu.a5 + kVideoControl) | 1);
    Call(alder_se_75);
    ExplosionGenerator(120);
    return LargeScript(kScFortWreck);
  }
  // The wreck drifts a quarter of a pixel to the left and half a pixel down each frame.
  AddX(-0x4000);
  AddY(0x8000);
  Call(alder_obj_cull_64);
  Anim();
}

void alder_b11_body_remove() {
  // The body can be removed in the middle of an attack, before the attack's own StopVoice is
  // reached.
  StopVoice(13);
  StopVoice(15);
  FreeB();
}

}  // namespace

void alder_kind_b11() {
  if (Part() != 0) return alder_b11_parts();
  RunStatesB(alder_b11_body_init, alder_b11_body_active, alder_b11_body_destroyed, alder_b11_body_remove);
}
