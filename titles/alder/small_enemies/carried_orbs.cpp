// List C kind 67: the orbs a large enemy (list B kind 38) carries and lets
// go one at a time: the burster that chases a player and bursts into
// sixteen fragments (sub-kind 0), the splitter that splits twice into four
// (1), the drifter (2) and the burster's fragments (3). None gives points;
// the orbs mark their carrier (+0x70) when they end, so it can start its
// next cycle.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

constexpr uint32_t kCarrierDone = 0x70;  // in the carrier

void MarkCarrier() {
  if (const uint32_t carrier = Link(kObjLink)) SetB(carrier, kCarrierDone, 1);
}

}  // namespace

void alder_spawn_c67_linked() {
  const uint32_t sub_kind = cpu.d0 & 0xff;
  if (!Make(alder_obj_alloc_c, 0x83, 67, sub_kind, Px(), Py())) return SetB(kCarrierDone, 1);
  wr8(cpu.a4 + kObjPriority, 56);
  LinkNew();
}

namespace {

constexpr uint32_t kCount = 0x20, kSteps = 0x52, kTarget = 0x54, kWait = 0x57, kPiece = 0x6a, kGeneration = 0x6b,
                   kSpeedIndex = 0x6c, kSpeedSteps = 0x6d, kSpeedWait = 0x6e, kChanged = 0x6f, kPhase = 0x07;
// Scripts: burster, splitter, drifter, fragment, the pieces of generations
// 1 and 2.
constexpr uint32_t kBursterLook = 0, kSplitterLook = 1, kDrifterLook = 2, kFragmentLook = 3, kPieceLook = 4;

void Script67(uint32_t variant) { Script(alder_kind_script(67, variant)); }

// Every orb that rides on its carrier ends (state 6) once the carrier is
// down or gone. Whether it goes on this frame.
bool WithCarrier() {
  if (!MainGone(Link(kObjLink))) return true;
  SetState(6);
  return false;
}

// Rides at an offset from the carrier until its countdown ends.
bool Ride(int32_t dx) {
  const uint32_t carrier = Link(kObjLink);
  Place(cpu.a6, Px(carrier) + dx, Py(carrier) - 4);
  return CountDownW(kCount);
}

// Of two players in play, the nearer across (the second on a tie).
uint32_t OrbTarget() {
  const uint32_t target = ChoosePlaying([] { return Apart(Px(Record(1)), Px()) <= Apart(Px(Record(0)), Px()); });
  SetW(kTarget, alder_link_of(target));
  return target;
}
uint32_t Target() {
  const uint32_t target = alder_link_resolve(W(kTarget));
  return target != 0 ? target : Record(0);
}

void BurstSound() {
  Call(alder_sound_pan_from_x);
  Sound(119, (cpu.d2 << 8) | 0x70020, 336);
}

// The quiet explosion of the drifter, the fragments and the last pieces.
void Explosion(uint32_t phase_at) {
  if (B(phase_at) == 0) {
    SetB(phase_at, 2);
    SetB(kObjActive, 0x02);
    SetB(kWait, 10);
    SetPx(Px() - 8);
    return Script(alder_explosion_script());
  }
  if (CountDown(kWait)) return SetState(6);
  Anim();
}

// ---- Sub-kind 0: burster ----

uint32_t ReaimFrames() {
  static constexpr uint8_t kFrames[4] = {12, 8, 6, 4};
  return kFrames[LevelBand({4, 9, 13, 15})];
}

void Burster() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetW(kObjHitPoints, 400);
      SetW(kCount, 128);
      return Script67(kBursterLook);
    case 2:
      if (!WithCarrier()) return;
      switch (Sub()) {
        case 0:
          if (Ride(-8)) {
            SetSub(2);
            SetB(kObjActive, 0x81);
            SetW(kSteps, 20);
          }
          break;
        case 2:
          if (CountDownW(kSteps)) {
            SetSub(4);
            SetW(kCount, 120);
            SetTable(alder_step_table32(192));
            OrbTarget();
            SetB(kObjDirection, 24);
            SetB(kWait, ReaimFrames());
          }
          AddX(-0xc000);
          break;
        default:
          if (CountDownW(kCount)) {
            SetState(4);
            break;
          }
          if (CountDown(kWait)) {
            SetB(kWait, ReaimFrames());
            SetB(kObjDirection, AimAt(Target()));
          }
          MoveDir();
          break;
      }
      Anim();
      return HitSmall();
    case 4: {
      // The burst: sixteen fragments as far as list C has room.
      MarkCarrier();
      BurstSound();
      for (uint32_t d = 0; d < 32; d += 2) {
        if (!Make(alder_obj_alloc_c, 0x02, 67, 3, Px() - 40, Py())) break;
        wr8(cpu.a4 + kObjPriority, 56);
        wr8(cpu.a4 + kObjDirection, d);
      }
      return alder_obj_free_c();
    }
    default:
      return alder_obj_free_c();
  }
}

// ---- Sub-kind 1: splitter ----

constexpr uint16_t kPieceSpeeds[2][4] = {{128, 256, 320, 384}, {448, 512, 608, 768}};

uint32_t PieceSpeed() { return kPieceSpeeds[B(kGeneration) >= 2][B(kSpeedIndex) & 3]; }

void Split(uint32_t hp, uint32_t generation) {
  SetState(2);
  SetSub(4);
  SetB(kGeneration, generation);
  SetW(kObjHitPoints, hp);
  if (generation == 2) SetB(kPiece, 0);
  for (uint32_t piece = 1; piece <= 3; ++piece) {
    if (!Make(alder_obj_alloc_c, 0x81, 67, 1, Px(), Py())) return;
    wr8(cpu.a4 + kPiece, piece);
    wr8(cpu.a4 + kObjPriority, 56);
    wr8(cpu.a4 + kObjState, 2);
    wr8(cpu.a4 + kObjSubState, 4);
    wr8(cpu.a4 + kGeneration, generation);
    wr16(cpu.a4 + kObjHitPoints, hp);
    wr16(cpu.a4 + kObjLink, W(kObjLink));
  }
}

void PieceFlight() {
  const bool timed = B(kGeneration) < 2;
  if (timed && CountDownW(kCount)) return SetState(4);
  static constexpr int8_t kSteer[4] = {1, 1, -1, -1};
  SetB(kChanged, 0);
  if (W(kSteps) != 0 && CountDown(kWait)) {
    SetB(kChanged, 1);
    SetB(kWait, 6);
    SetW(kSteps, W(kSteps) - 1);
    SetB(kObjDirection, (B(kObjDirection) + kSteer[B(kPiece) & 3]) & 31);
  }
  if (B(kSpeedSteps) != 0 && CountDown(kSpeedWait)) {
    SetB(kSpeedWait, 16);
    SetB(kSpeedIndex, B(kSpeedIndex) + 1);
    SetB(kSpeedSteps, B(kSpeedSteps) - 1);
    SetTable(alder_step_table32(PieceSpeed()));
    Velocity();
  } else if (B(kChanged) != 0) {
    Velocity();
  }
  MoveVelocity();
}

void Splitter() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetW(kObjPalette, 6);
      SetB(kPiece, 0);
      SetB(kGeneration, 0);
      SetW(kObjHitPoints, 320);
      SetW(kCount, 128);
      return Script67(kSplitterLook);
    case 2:
      if (!WithCarrier()) return;
      switch (Sub()) {
        case 0:
          if (Ride(-16)) {
            SetSub(2);
            SetW(kCount, 120);
            SetB(kObjActive, 0x81);
          }
          break;
        case 2:
          if (CountDownW(kCount)) SetState(4);
          AddX(-0xc000);
          break;
        case 4:
          SetSub(6);
          SetB(kObjVisible, 1);
          SetW(kObjPalette, 6);
          SetB(kSpeedIndex, 0);
          SetW(kCount, 120);
          SetB(kSpeedSteps, 3);
          SetB(kSpeedWait, 16);
          SetB(kWait, 6);
          SetW(kSteps, 8);
          Script67(kPieceLook + (B(kGeneration) >= 2));
          break;
        case 6: {
          // Jumps away from the split, aimed off the target by its piece.
          static constexpr int8_t kAimOffset[4] = {-4, -8, 4, 8};
          SetSub(8);
          SetTable(alder_step_table32(PieceSpeed()));
          const uint32_t d = (AimAt(OrbTarget()) + kAimOffset[B(kPiece) & 3]) & 31;
          SetB(kObjDirection, d);
          // 32 pixels for the first pieces, 8 for the last.
          const uint32_t jump = alder_step_table32(0x800) + 4 * d;
          const int32_t scale = B(kGeneration) >= 2 ? 1 : 4;
          AddX(sx16(rd16(jump)) * 256 * scale);
          AddY(sx16(rd16(jump + 2)) * 256 * scale);
          Velocity();
          break;
        }
        default:
          PieceFlight();
          break;
      }
      if (State() != 2) return;
      Anim();
      HitSmall();
      return Call(alder_obj_cull_0);
    case 4:
      BurstSound();
      switch (B(kGeneration)) {
        case 0:
          return Split(160, 1);
        case 1:
          return Split(130, 2);
        case 2:
          SetB(kGeneration, 3);
          SetB(kObjActive, 0x02);
          SetB(kWait, 10);
          SetPx(Px() - 8);
          return Script(alder_explosion_script());
        default:
          if (CountDown(kWait)) return SetState(6);
          return Anim();
      }
    default:
      MarkCarrier();
      return alder_obj_free_c();
  }
}

// ---- Sub-kind 2: drifter ----

void Drifter() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetW(kCount, 134);
      return Script67(kDrifterLook);
    case 2:
      if (!WithCarrier()) return;
      if (Sub() == 0) {
        if (Ride(-12)) {
          SetSub(2);
          SetB(kObjActive, 0x81);
          SetW(kObjHitPoints, 180);
        }
      } else {
        SetPx(Px() - 2);
      }
      Anim();
      HitSmall();
      return Cull32();
    case 4:
      return Explosion(kPhase);
    default:
      MarkCarrier();
      return alder_obj_free_c();
  }
}

// ---- Sub-kind 3: the burster's fragments ----

constexpr uint32_t kLiveWait = 0x50, kFragmentSpeed = 0x60, kFragmentChanged = 0x61, kTurns = 0x62,
                   kTurnWait = 0x21;
constexpr uint16_t kFragmentSpeeds[7] = {128, 192, 512, 544, 608, 704, 768};

void Fragment() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetW(kObjHitPoints, 130);
      SetB(kFragmentSpeed, 0);
      SetW(kLiveWait, 22);
      SetB(kWait, 8);
      SetB(kTurnWait, 4);
      SetB(kTurns, 8);
      SetTable(alder_step_table32(kFragmentSpeeds[0]));
      Velocity();
      return Script67(kFragmentLook);
    case 2:
      // It becomes a target after a moment, turns a quarter turn and speeds
      // up.
      if (W(kLiveWait) != 0 && CountDownW(kLiveWait)) SetB(kObjActive, 0x81);
      SetB(kFragmentChanged, 0);
      if (B(kTurns) != 0 && CountDown(kTurnWait)) {
        SetB(kTurnWait, 4);
        SetB(kFragmentChanged, 1);
        SetB(kTurns, B(kTurns) - 1);
        SetB(kObjDirection, (B(kObjDirection) + 1) & 31);
      }
      if (B(kFragmentSpeed) < 6 && CountDown(kWait)) {
        SetB(kFragmentChanged, 1);
        SetB(kWait, 8);
        SetB(kFragmentSpeed, B(kFragmentSpeed) + 1);
      }
      if (B(kFragmentChanged) != 0) {
        SetTable(alder_step_table32(kFragmentSpeeds[B(kFragmentSpeed) < 7 ? B(kFragmentSpeed) : 6]));
        Velocity();
      }
      MoveVelocity();
      HitSmall();
      return Cull32();
    case 4:
      return Explosion(kPhase);
    default:
      return alder_obj_free_c();
  }
}

}  // namespace

void alder_kind_c67() {
  static constexpr Routine kSubKinds[4] = {Burster, Splitter, Drifter, Fragment};
  kSubKinds[B(kObjSubKind) < 4 ? B(kObjSubKind) : 3]();
}
