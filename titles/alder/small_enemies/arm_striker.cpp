// List C kind 44: the armoured striker that takes up a position, shoots out
// its arm (a list-D kind 16 object) to the side, holds it while following a
// player's height, pulls it back, strikes once more from another place and
// leaves. Sub-kinds 0-1 strike to the left from the right of the screen
// (variant A), 2-3 come in from the left and strike to the right (B).
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

// Two pairs of fields overlap. kStrikeCount is the second byte of the word at kCount, so a write
// to either disturbs the other, and Strike uses the byte only once its word wait has run out.
// kLeaveSpeed and kBlast share 0x60: Leave uses it as a long, and StrikerDown then takes its first
// byte.
constexpr uint32_t kStep6 = 0x06, kCount = 0x20, kStrikeCount = 0x21, kStrikes = 0x51, kAccelAt = 0x52,
                   kRepositionAt = 0x54, kTargetX = 0x5a, kBasePalette = 0x5e, kLeaveSpeed = 0x60, kBlast = 0x60;
// Scripts: entry, landing, standing, wind-up, striking, pull-back.
constexpr uint32_t kEntryPose = 0, kLanding = 1, kStanding = 2, kWindUp = 3, kStriking = 4, kPullBack = 5;

bool VariantB() { return B(kObjSubKind) / 2 != 0; }
void Script44(uint32_t variant) { Script(alder_kind_script(44, variant)); }

// Entry and reposition targets by the random value's bits 2-3: pairs of
// words, the entry's first.
constexpr uint16_t kTargets[8] = {288, 336, 336, 384, 384, 288, 384, 336};

void HitStep() {
  HitSmall();
  HitFlash(W(kBasePalette));
}

void Common() {
  SetSub(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 0x26);
  SetB(kObjFlash, 0);
  // A 1 here gives two strikes, because Arrived lets the count run below zero before it sends the
  // striker away.
  SetB(kStrikes, 1);
  SetW(kBasePalette, 11);
  SetW(kObjPalette, 11);
  static constexpr int16_t kHp[5] = {1400, 1450, 1500, 1600, 1800};
  SetW(kObjHitPoints, uint32_t(kHp[LevelBand({3, 6, 9, 12, 15})]));
}

void Entry() {
  if (!VariantB()) {
    switch (Sub()) {
      case 0: {
        Common();
        SetTable(alder_step_table32(0x10));
        SetW(kAccelAt, 0);
        SetW(kCount, 3);
        SetB(kObjDirection, Py() <= 128 ? 25 : 23);
        Velocity();
        const uint32_t r = Random() & 0x0c;
        // The random value is 0, 4, 8 or 12. With 8, the entry target is kTargets[4] = 384, and
        // the 10 stored below later picks kTargets[5] = 288 for the reposition.
        SetW(kTargetX, kTargets[r / 2]);
        SetW(kRepositionAt, r + 2);
        Script44(kEntryPose);
        break;
      }
      case 2:
        MoveVelocity();
        if (CountBelowW(kCount)) {
          SetW(kCount, 3);
          // kAccelAt steps through 4, 8 and 12, so the speeds become 0x80, 0x200 and 0x240 and
          // then hold. Entry 0 repeats the starting speed.
          if (W(kAccelAt) < 12) {
            static constexpr uint16_t kSpeeds[4] = {0x10, 0x80, 0x200, 0x240};
            SetW(kAccelAt, W(kAccelAt) + 4);
            SetTable(alder_step_table32(kSpeeds[W(kAccelAt) / 4]));
            Velocity();
          }
        }
        if (Px() <= SW(kTargetX)) {
          SetSub(4);
          SetW(kCount, 10);
          Script44(kLanding);
        }
        break;
      case 4:
        if (CountBelowW(kCount)) {
          SetState(2);
          SetSub(0);
        }
        break;
    }
  } else if (Sub() == 0) {
    Common();
    Script44(kEntryPose);
  } else {
    SetPx(Px() + 1);
    if (Px() >= 88) {
      SetState(2);
      SetSub(0);
    }
  }
  HitStep();
}

// The arm the striker holds out, when its link still names one.
uint32_t Arm() {
  // The link may be empty or name another object, so the kind and list D's address range are both
  // checked before Strike writes through it.
  const uint32_t arm = Link(kObjLink);
  return arm != 0 && B(arm, kObjKind) == 16 && arm - cpu.a5 >= kListD.first_slot &&
                 arm - cpu.a5 < kListD.first_slot + kListD.slots * kListD.slot_bytes
             ? arm
             : 0;
}

// Returns false with nothing written when list D has no free slot. On success the striker's own
// link names the arm, which is how Arm() finds it later.
bool MakeArm() {
  if (!Take(alder_obj_alloc_d)) return false;
  const bool b = VariantB();
  wr8(cpu.a4 + kObjActive, 0x83);
  wr8(cpu.a4 + kObjKind, 16);
  wr8(cpu.a4 + kObjSubKind, B(kObjSubKind));
  CopyPos(cpu.a4, cpu.a6);
  wr16(cpu.a4 + 0x50, b ? 15 : uint32_t(-31));
  wr16(cpu.a4 + 0x52, uint32_t(-8));
  wr32(cpu.a4 + kObjVelY, b ? 0xc0000 : uint32_t(-0xc0000));
  LinkNew();
  SetW(kObjLink, alder_link_of(cpu.a4));
  return true;
}

// Higher levels lower the thresholds and so lengthen the hold. In the first row only 40 or 50 can
// come out, since a 16 is never reached; in the last row a random 9 passes 4 and 8 and gives 60.
uint32_t HoldTime() {
  static constexpr uint8_t kFrom[4][3] = {{10, 16, 16}, {8, 14, 16}, {6, 12, 14}, {4, 8, 12}};
  const uint8_t* from = kFrom[Level() / 4];
  const uint32_t r = Random() & 15;
  return 40 + 10 * ((r >= from[0]) + (r >= from[1]) + (r >= from[2]));
}

void PullBack() {
  SetB(kStep6, 8);
  SetB(kStrikeCount, 10);
  Script44(kPullBack);
}

void Strike() {
  switch (B(kStep6)) {
    case 0:
      SetB(kStep6, 2);
      SetW(kCount, 36);
      return Script44(kWindUp);
    case 2:
      if (!CountBelowW(kCount)) return Anim();
      // With no slot for the arm the strike is not retried: it goes straight to the pull-back and
      // still counts as one.
      if (!MakeArm()) return PullBack();
      static constexpr uint8_t kExtension[4] = {80, 60, 40, 20};
      SetB(kStep6, 4);
      SetB(kStrikeCount, kExtension[Level() / 4]);
      return Script44(kStriking);
    case 4:
      if (CountBelow(kStrikeCount)) {
        SetB(kStep6, 6);
        SetB(kStrikeCount, HoldTime());
      }
      return;
    case 6: {
      if (CountBelow(kStrikeCount)) {
        if (const uint32_t arm = Arm()) SetB(arm, kObjState, 4);
        return PullBack();
      }
      Call(alder_pick_player_a1);
      // Differences from -16 to 15 leave the striker still. Each step is about 1.44 pixels, far
      // less than that band, so it settles instead of trembling about the player's height.
      const int32_t dy = Py(cpu.a1) - Py();
      if (dy >= 16) AddY(0x17000);
      if (dy <= -17) AddY(-0x17000);
      return;
    }
    case 8:
      if (!CountBelow(kStrikeCount)) return Anim();
      // Both values lead to Reposition, as StrikerRun adds 2 to variant B's sub-state.
      SetSub(VariantB() ? 2 : 4);
      SetB(kStep6, 0);
      return Script44(VariantB() ? kEntryPose : kStanding);
  }
}

// After its second strike the striker leaves.
void Arrived(uint32_t leave_sub_state) {
  // Sub-state 0 means another strike: variant A first stands for its wait, while B winds up at
  // once.
  SetSub(0);
  SetB(kStep6, 0);
  if (CountBelow(kStrikes)) SetSub(leave_sub_state);
}

void Reposition() {
  if (!VariantB()) {
    if (B(kStep6) == 0) {
      SetB(kStep6, 2);
      SetTable(alder_step_table32(0x180));
      SetW(kTargetX, kTargets[(W(kRepositionAt) & 0x0e) / 2]);
      SetB(kObjDirection, Aim(SW(kTargetX), Py()));
      return Velocity();
    }
    // The window is five pixels wide, so a much faster step table could jump over it and never
    // arrive.
    const int32_t d = Px() - SW(kTargetX);
    if (d >= -2 && d <= 2) Arrived(6);
    return MoveVelocity();
  }
  // This has to come before Arrived, which clears the step. Set afterwards, it would make the next
  // Strike skip its wind-up.
  SetB(kStep6, 2);
  AddX(0x17000);
  if (Px() >= 136) Arrived(4);
}

void Leave() {
  const bool b = VariantB();
  if (B(kStep6) == 0) {
    SetB(kStep6, 2);
    SetL(kLeaveSpeed, b ? uint32_t(-0x17000) : 0x17000);
    return Script44(b ? kEntryPose : kStanding);
  }
  // The speed grows by 1/16 pixel a frame, away from the side being struck, so the first move is
  // 1.5 pixels.
  SetL(kLeaveSpeed, L(kLeaveSpeed) + (b ? uint32_t(-0x1000) : 0x1000));
  AddX(int32_t(L(kLeaveSpeed)));
}

void StrikerRun() {
  // Variant B has no standing wait, so its sub-states 0, 2 and 4 map to strike, reposition and
  // leave.
  const uint32_t step = VariantB() ? Sub() + 2 : Sub();
  switch (step) {
    case 0:
      if (B(kStep6) == 0) {
        SetB(kStep6, 2);
        SetW(kCount, 40);
        Script44(kStanding);
      } else if (CountBelowW(kCount)) {
        SetSub(2);
        SetB(kStep6, 0);
      }
      break;
    case 2:
      Strike();
      break;
    case 4:
      Reposition();
      break;
    case 6:
      Leave();
      break;
  }
  HitStep();
  Cull32();
}

// The striker leaves its arm to the arm's own end.
void StrikerDown() {
  if (Sub() == 0) {
    SetSub(2);
    SetB(kBlast, 64);
    SetW(kObjPalette, W(kBasePalette));
    Score(0x10000);
    Call(alder_se_80);
    CountKill();
    if (W(0x4e) == 0) DropItem(3);
    Script(alder_explosion_script());
  }
  if (CountDown(kBlast)) SetState(6);
  // The base palette stays on for the first part of the blast, until the count from 64 reaches 49.
  if (B(kBlast) == 49) SetW(kObjPalette, 0);
  Anim();
}

}  // namespace

void alder_kind_c44() { RunStates(Entry, StrikerRun, StrikerDown); }
