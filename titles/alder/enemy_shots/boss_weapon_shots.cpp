// List D kinds 26, 28, 29 and 30, the pieces of the large enemies' weapons:
// the boss weapon family (emitters, flashes, glows, drifters, streams and
// sprays held at an offset from their holder), the swooping missile, the
// short-lived directional shot and the lobbed shot.
#include "titles/alder/enemy_shots/enemy_shots.h"

using namespace kit;

namespace {

void Contact() { Call(alder_hit_check_players); }
void Free() { alder_obj_free_d(); }

constexpr uint32_t kWeaponKind = 26;
constexpr uint32_t kOffsetY = 0x28, kOffsetX = 0x2a, kCount = 0x50, kSprayWait = 0x21, kSecondLink = 0x34;
constexpr uint32_t kSoundVoice = 0x3b;

// The whole-pixel position at the holder plus the offsets.
void AtHolder() {
  const uint32_t holder = Link(kObjLink);
  // Without a holder the piece keeps its last position and goes on running.
  if (holder == 0) return;
  Place(cpu.a6, Px(holder) + SW(kOffsetX), Py(holder) + SW(kOffsetY));
}
// Adds to the offsets already in the object, so the creator's values still count, where SetOffsets
// replaces them.
void AddOffsets(int32_t x, int32_t y) {
  SetW(kOffsetX, uint32_t(SW(kOffsetX) + x));
  SetW(kOffsetY, uint32_t(SW(kOffsetY) + y));
}
void SetOffsets(int32_t x, int32_t y) {
  SetW(kOffsetX, uint32_t(x));
  SetW(kOffsetY, uint32_t(y));
}
// The word count down by one; whether it went below 0.
bool CountBelowW(uint32_t at) {
  // The test is for below 0, so a count of n takes n + 1 calls: 14 is true on the 15th call, and 0
  // on the first.
  SetW(at, W(at) - 1);
  return SW(at) < 0;
}
void Show(uint32_t priority) {
  SetB(kObjVisible, 1);
  SetW(kObjPalette, 0);
  SetB(kObjPriority, priority);
}
void WeaponScript(uint32_t variant) { Script(alder_shot_script(kWeaponKind, variant)); }

// A piece of this kind in a4 at the current object's whole-pixel position.
bool TakePiece(uint32_t active, uint32_t sub_kind) {
  if (!Take(alder_obj_alloc_d)) return false;
  wr8(cpu.a4 + kObjActive, active);
  wr8(cpu.a4 + kObjKind, kWeaponKind);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  CopyPos(cpu.a4, cpu.a6);
  return true;
}

// The weapon's end: its sound stops (the voice its sound took) and it goes.
void StopAndFree() {
  // The sound player takes its command in d0, so this has to be set right before the call.
  cpu.d0 = B(kSoundVoice) != 0 ? 0xe0002 : 0xeff02;
  Call(alder_sound_play);
  Free();
}

// Sub-kind 0: the emitter, with its glow; it lets its flash go after 16
// frames and ends 41 frames later.
void Emitter() {
  if (State() == 0) {
    Show(11);
    AddOffsets(-20, -60);
    // Fifteen runs use up this count and the next one takes sub-state 2, which lets the flash go
    // on the 16th.
    SetW(kCount, 14);
    if (TakePiece(2, 4)) {
      wr8(cpu.a4 + kObjPriority, B(kObjPriority));
      wr16(cpu.a4 + kSecondLink, W(kSecondLink));
      // The glow's holder is the emitter itself, not the emitter's own holder, so it follows the
      // emitter's position.
      wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
    }
    SetState(2);
    Call(alder_se_129);
    return WeaponScript(0);
  }
  AtHolder();
  switch (Sub()) {
    case 0:
      if (CountBelowW(kCount)) {
        SetSub(2);
        SetW(kCount, 0);
      }
      break;
    case 2:
      SetW(kCount, 40);
      SetSub(4);
      // With no free slot the flash is left out, but the count and sub-state are already set, so
      // the emitter still ends on time.
      if (TakePiece(0x83, 2)) {
        Place(cpu.a4, Px() - 32, Py() + 1);
        wr8(cpu.a4 + kObjPriority, B(kObjPriority));
        wr16(cpu.a4 + kCount, 40);
      }
      break;
    default:
      if (CountBelowW(kCount)) SetState(4);
  }
  Anim();
}

// Sub-kind 2: the flash, where the emitter left it.
void FlashPiece() {
  switch (State()) {
    case 0:
      // Keeps the priority that the emitter wrote into the slot.
      Show(B(kObjPriority));
      AddOffsets(-16, -58);
      SetW(kCount, 32);
      SetState(2);
      return WeaponScript(1);
    case 2:
      if (CountBelowW(kCount)) {
        // State 4 is a second phase here, 11 more frames with another script and contact still
        // checked, and not the end as in the other sub-kinds.
        SetState(4);
        SetW(kCount, 10);
        return WeaponScript(2);
      }
      Anim();
      return Contact();
    case 4:
      if (CountBelowW(kCount)) SetState(6);
      Anim();
      return Contact();
    default:
      return Free();
  }
}

// Sub-kind 4: the emitter's glow.
void Glow() {
  if (State() == 0) {
    Show(11);
    SetW(kCount, 60);
    SetState(2);
    SetOffsets(1, 1);
    return WeaponScript(3);
  }
  AtHolder();
  // State 6 frees the glow silently. State 4 would stop the weapon's sound while the emitter may
  // still need it.
  if (CountBelowW(kCount)) SetState(6);
  Anim();
}

// Sub-kind 8: a slow drifter to the left.
void Drifter() {
  if (State() == 0) {
    Show(7);
    SetOffsets(0, -84);
    WeaponScript(4);
    // The piece moves on 57 runs, 57 pixels in all, and the 58th only sets the end state.
    SetW(kCount, 57);
    return SetState(2);
  }
  if (CountBelowW(kCount)) return SetState(6);
  SetPx(Px() - 1);
  Contact();
  Anim();
}

// Sub-kinds 10 and 14 start alike at their holder.
void HeldStart() {
  SetB(kObjVisible, 1);
  WeaponScript(5);
  SetOffsets(-4, -39);
  SetW(kCount, 32);
  SetState(2);
  // The direction byte starts at 0 because both users step it themselves: Stream flips it between
  // 0 and 1, and Spray counts with it through its table.
  SetB(kObjDirection, 0);
  AtHolder();
}

// Sub-kind 10: leaves a stream piece every 4 frames, up and down in turn.
void Stream() {
  if (State() == 0) return HeldStart();
  AtHolder();
  // Tested before the count goes down, so 32, 28 and so on to 0 all match: nine pieces in 33 runs.
  if ((W(kCount) & 3) == 0) {
    if (TakePiece(0x83, 12)) wr8(cpu.a4 + kObjDirection, B(kObjDirection));
    // Flips even when no slot was free, so the turns keep their rhythm.
    SetB(kObjDirection, B(kObjDirection) == 0 ? 1 : 0);
    Call(alder_sound_pan_from_x);
    // Uses the d2 left by the pan call just above, so nothing that changes d2 may come between
    // them.
    Sound(130, cpu.d2 + 0x40020, 0x600);
  }
  if (CountBelowW(kCount)) SetState(6);
  Anim();
}

// Sub-kind 12: a stream piece, 16 pixels a frame to the left.
void StreamPiece() {
  if (State() == 0) {
    Show(7);
    WeaponScript(6);
    return SetState(2);
  }
  SetPx(Px() - 16);
  SetPy(Py() + (B(kObjDirection) == 0 ? 1 : -1));
  if (W(kObjXInt) > rd16(cpu.a5 + kStageProgress)) SetState(6);
  Contact();
  Anim();
}

// Sub-kind 14: a bullet every second frame, its direction stepping on.
void Spray() {
  static constexpr uint8_t kSprayDirections[32] = {28, 24, 20, 26, 22, 28, 26, 23, 27, 25, 22, 28, 21, 26, 28, 24,
                                                   29, 26, 23, 25, 30, 24, 20, 26, 22, 28, 29, 23, 27, 25, 0,  0};
  if (State() == 0) {
    HeldStart();
    return SetB(kSprayWait, 2);
  }
  AtHolder();
  if (CountDown(kSprayWait)) {
    SetB(kSprayWait, 2);
    if (Take(alder_obj_alloc_d)) {
      wr8(cpu.a4 + kObjActive, 0x81);
      wr8(cpu.a4 + kObjKind, 11);
      wr8(cpu.a4 + kObjSubKind, 13);
      CopyPos(cpu.a4, cpu.a6);
      // The emitter's direction byte is an index here, not a direction. The bullet gets the
      // table's direction together with a step table, since a velocity is looked up from both.
      wr8(cpu.a4 + kObjDirection, kSprayDirections[B(kObjDirection) & 31]);
      SetTable(cpu.a4, alder_step_table32(1216));
    }
    SetB(kObjDirection, (B(kObjDirection) + 1) & 31);
    Call(alder_se_106);
  }
  if (CountBelowW(kCount)) SetState(6);
  Anim();
}

}  // namespace

void alder_kind_d26() {
  static constexpr Routine kSets[8] = {Emitter, FlashPiece, Glow, Free, Drifter, Stream, StreamPiece, Spray};
  const uint32_t set = B(kObjSubKind) / 2;
  // Sub-kinds are halved, so an odd one runs as the even one below it, 11 as 10. Set 3 goes before
  // the state check, so it can never stop a sound.
  if (set >= 8 || set == 3) return Free();
  // The flash is left out because it uses states 4 and 6 itself. For the others state 4 ends with
  // the sound stopped and state 6 without.
  if (set != 1) {
    if (State() == 4) return StopAndFree();
    if (State() >= 6) return Free();
  }
  kSets[set]();
}

// ---- Kind 28: swooping missile -------------------------------------------------------------------

namespace {

// The byte at 0x21 serves twice: first the frames on the launcher, then the frames of straight
// flight after release.
constexpr uint32_t kHeldFor = 0x21, kSteerWait = 0x50, kSteers = 0x51, kSpeedAt = 0x52, kTurn = 0x53, kHeldY = 0x54;
constexpr uint32_t kTargetLink = 0x34;

// Without a target this gives the missile's own x, which is never more than 32 to the right of
// itself, so Run goes on to the swoop at once.
int32_t TargetX(uint32_t target) { return target != 0 ? Px(target) : Px(); }

// The mask wraps the direction both ways, 31 + 1 to 0 and 0 - 1 to 31. The velocity is looked up
// again, or the missile would keep its old course.
void TurnBy(int32_t turn) {
  SetB(kObjDirection, (B(kObjDirection) + uint32_t(turn)) & 31);
  Velocity();
}

void Held() {
  const uint32_t launcher = Link(kObjLink);
  if (launcher != 0) Place(cpu.a6, Px(launcher) - 24, Py(launcher) + SW(kHeldY));
  if (CountDown(kHeldFor)) {
    SetSub(4);
    SetB(kHeldFor, 20);
  }
  // Also checked on the frame of release, so a missile whose launcher is gone or in state 4 or
  // later never gets away.
  if (launcher == 0 || State(launcher) >= 4) Destroy(cpu.a6);
}

void Run() {
  if (B(kHeldFor) != 0) {
    SetB(kHeldFor, B(kHeldFor) - 1);
    return MoveVelocity();
  }
  const uint32_t target = Link(kTargetLink);
  // Flies straight while both hold. With the target at x 200 it goes on at 233 and turns at 232,
  // and left of 160 it turns in any case.
  if (Px() >= 160 && Px() > TargetX(target) + 32) return MoveVelocity();
  SetSub(6);
  SetB(kSteers, 16);
  SetB(kSteerWait, 1);
  const uint32_t aim = target != 0 ? AimAt(target) : B(kObjDirection);
  // The difference is taken round the 32 directions: from 28 to an aim of 2 it is 6, so turn by
  // +1, and to an aim of 20 it is 24, so by -1.
  SetB(kTurn, ((aim - B(kObjDirection)) & 31) < 16 ? 1 : 0xff);
  MoveVelocity();
}

void Swoop() {
  static constexpr uint16_t kSpeeds[16] = {1024, 1024, 768, 768, 512, 512, 256, 256,
                                           256,  256,  512, 512, 768, 768, 1024, 1024};
  if (CountDown(kSteerWait)) {
    SetB(kSteerWait, 4);
    // The table is changed before TurnBy, which looks the velocity up in it. Sixteen turns slow
    // the missile from 1024 to 256 and bring it back, through half a circle.
    SetTable(alder_step_table32(kSpeeds[(B(kSpeedAt) / 4) & 15]));
    SetB(kSpeedAt, B(kSpeedAt) + 4);
    TurnBy(SB(kTurn));
    if (CountDown(kSteers)) {
      SetSub(8);
      SetB(kSteerWait, 1);
      SetB(kSteers, 16);
    }
  }
  MoveVelocity();
}

// Turns only toward its committed side: a target on the other side is let go.
void Homing() {
  if (B(kSteers) != 0 && CountDown(kSteerWait)) {
    SetB(kSteerWait, 4);
    // Each chance to steer is used up even when no turn follows, so after 16 of them the missile
    // flies straight for good.
    SetB(kSteers, B(kSteers) - 1);
    const uint32_t target = Link(kTargetLink);
    const uint32_t direction = B(kObjDirection);
    const uint32_t aim = target != 0 ? AimAt(target) : direction;
    const bool right_side = ((aim - direction) & 31) < 16;
    // With a turn of +1 and direction 10, an aim of 12 turns it, while an aim of 8 gives 30 and
    // does not. An equal aim is left alone, or the missile would swing past it.
    if (aim != direction && right_side == (SB(kTurn) > 0)) TurnBy(SB(kTurn));
  }
  MoveVelocity();
}

}  // namespace

void alder_kind_d28() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 60);
      SetTable(alder_step_table32(1024));
      Velocity();
      SetB(kSpeedAt, 0);
      return Script(alder_shot_script(28, 0));
    case 2:
      switch (Sub()) {
        case 0:
          SetSub(2);
          // The first run is already a held one, so the missile sits at its launcher from the
          // start.
          [[fallthrough]];
        case 2:
          Held();
          break;
        case 4:
          Run();
          break;
        case 6:
          Swoop();
          break;
        default:
          Homing();
      }
      Contact();
      Call(alder_obj_cull_0);
      return Anim();
    case 4:
      return alder_d_standard_burst(9, alder_burst_script());
    default:
      return Free();
  }
}

// ---- Kind 29: short-lived directional shot --------------------------------------------------------

void alder_kind_d29() {
  constexpr uint32_t kLife = 0x20;
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjActive, 0x83);
      SetW(kLife, 59);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 60);
      // Masked before use because the direction also picks the script. No step table is set here,
      // so the object must already have one.
      SetB(kObjDirection, B(kObjDirection) & 31);
      Velocity();
      return Script(alder_direction_script(B(kObjDirection)));
    case 2:
      // The last run still moves and checks contact, and the slot is freed on the next.
      if (CountDownW(kLife)) SetState(4);
      MoveVelocity();
      Anim();
      return Contact();
    default:
      return Free();
  }
}

// ---- Kind 30: lobbed shot ------------------------------------------------------------------------

void alder_spawn_d30() {
  // Position is not set here and is left to the caller, who finds the new slot in a4. The priority
  // is set only here, not by the kind's own code.
  if (!Take(alder_obj_alloc_d)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 30);
  wr8(cpu.a4 + kObjPriority, 34);
}

void alder_kind_d30() {
  constexpr uint32_t kBurstStep = 0x07, kBurst = 0x50;
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjActive, 0x81);
      SetB(kObjVisible, 1);
      SetW(kObjHitPoints, 0);
      SetW(0x2a, 1024);
      SetW(0x2e, 4);
      SetW(0x28, 1024);
      SetW(0x2c, 20);
      return Script(alder_shot_script(30, 0));
    case 2:
      Contact();
      Anim();
      // This kind moves by the two acceleration routines instead of a looked-up velocity, so it
      // needs neither a direction nor a step table.
      Call(alder_obj_accel_x_sub);
      Call(alder_obj_accel_y_sub);
      return Cull32();
    case 4:
      // A step of 0 marks the first run of the burst, which loads the script and the count once.
      // Without it each run would start the burst over and never reach state 6.
      if (B(kBurstStep) == 0) {
        SetB(kBurstStep, 2);
        SetB(kObjActive, 2);
        SetB(kBurst, 10);
        return Script(alder_burst_script());
      }
      if (CountDown(kBurst)) return SetState(6);
      return Anim();
    default:
      return Free();
  }
}
