// List A kinds 8-11. Kind 8 is scene 3's set piece: a hidden controller
// that lines up five scenery pieces below the screen and lets a stream of
// falling particles cross the screen until the pieces have scrolled away.
// Kinds 9-11 are small floating targets that drift across the stage on a
// timed path and can be shot down for 100 points, like small enemies.
#include "titles/alder/effects/effects.h"

using namespace kit;

// ---- Kind 8: scene-3 set piece -------------------------------------------------------------------

namespace {

constexpr uint32_t kParticleAt = 0x20, kFrames = 0x21, kGone = 0x50;  // controller
constexpr uint32_t kPassed = 0x50;                                     // pieces
constexpr uint32_t kSetPieceHold = 0xa218;  // word, cleared when the set piece ends
constexpr uint32_t kPiecesFrom = 3456;

constexpr uint8_t kPieceSubKinds[5] = {2, 1, 1, 1, 1};
constexpr int16_t kPieceY[5] = {0, 64, 128, 192, 256};
constexpr int16_t kParticleX[16] = {80, 176, 272, 368, 128, 224, 320, 416, 160, 256, 352, 448, 96, 192, 288, 384};

void ControllerSetUp() {
  SetState(2);
  SetB(kGone, 0);
  for (uint32_t i = 0; i < 5; ++i) {
    if (!TakeA(1, 8, kPieceSubKinds[i])) break;
    wr8(cpu.a4 + kObjPriority, 63);
    wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
    Place(cpu.a4, 64, kPieceY[i] + 256);
  }
  SetPy(248);
  SetB(kFrames, 128);
  SetB(kParticleAt, 0);
}

void ControllerRun() {
  if (CountDown(kFrames)) {
    SetB(kFrames, 128);
    SetB(kParticleAt, 0);
  }
  if ((B(kFrames) & 7) == 0) {
    if (TakeA(1, 8, 3)) SetPx(cpu.a4, kParticleX[(B(kParticleAt) / 2) & 15]);
    SetB(kParticleAt, B(kParticleAt) + 2);
  }
  if (B(kGone) >= 5) {
    SetState(4);
    SetB(kFrames, 180);
    Sound(216, 0x1000, 0);
  }
  Call(alder_obj_scroll_y);
}

void Controller() {
  switch (State()) {
    case 0:
      return ControllerSetUp();
    case 2:
      return ControllerRun();
    case 4:
      if (CountDown(kFrames)) SetState(6);
      return;
    default:
      cpu.d0 = 0xfff02;
      Call(alder_sound_play);
      wr16(cpu.a5 + kSetPieceHold, 0);
      return alder_obj_free_a();
  }
}

void Piece() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kPassed, 0);
      return StartEffect(8, B(kObjSubKind) == 2 ? 1 : 0);
    case 2:
      if (Scene() != 3) SetState(6);
      Anim();
      Call(alder_obj_scroll_y);
      if (B(kPassed) != 0) return Cull32();
      if (rd16(cpu.a5 + kStageProgress) >= kPiecesFrom) SetB(kPassed, 1);
      return Call(alder_obj_visible_64);
    default:
      // Each piece counts for its controller as it goes.
      if (const uint32_t controller = Link(kObjLink)) SetB(controller, kGone, B(controller, kGone) + 1);
      return alder_obj_free_a();
  }
}

void Particle() {
  switch (State()) {
    case 0:
      Show();
      SetB(kObjPriority, 63);
      return StartEffect(8, 2);
    case 2:
      SetPx(Px() - 4);
      SetPy(Py() + 4);
      return Cull32();
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

void alder_kind_a8() {
  static constexpr Routine kSubKinds[4] = {Controller, Piece, Piece, Particle};
  if (B(kObjSubKind) >= 4) return alder_obj_free_a();  // no spawner writes another sub-kind
  kSubKinds[B(kObjSubKind)]();
}

// ---- Kinds 9, 10 and 11: floating targets ---------------------------------------------------------

namespace {

constexpr uint32_t kLegFrames = 0x21;

// A leg of the path by sub-state: the x step a frame (16.16), then, when
// its count runs out, the next sub-state with its script and count (a count
// of 0 leaves the count as it is; a leg with no next sub-state never ends).
struct Leg {
  int32_t dx;
  int8_t next;  // -1: never ends
  uint8_t script, frames;
};
struct TargetKind {
  uint32_t kind;
  uint8_t first_frames, fast_leg;
  const Leg* legs;
  uint32_t leg_count;
};

constexpr Leg kLegs9[10] = {{-0x4000, 2, 1, 210}, {0, 4, 0, 160},       {-0x4000, 6, 1, 120}, {0, 8, 0, 120},
                            {0x6000, 10, 1, 180}, {0, 12, 0, 180},      {-0x10000, 14, 1, 140}, {0, 16, 0, 240},
                            {-0x8000, 0, 0, 120}, {-0x60000, -1, 0, 0}};
constexpr Leg kLegs10[5] = {{-0x4000, 2, 1, 210}, {0, 4, 2, 120}, {0x4000, 6, 1, 210}, {0, 0, 0, 120},
                            {-0x60000, -1, 0, 0}};
constexpr Leg kLegs11[4] = {{-0x8000, 2, 1, 120}, {0, 4, 0, 0}, {-0x1000, -1, 0, 0}, {-0x60000, -1, 0, 0}};
constexpr TargetKind kTargets[3] = {{9, 120, 18, kLegs9, 10}, {10, 120, 8, kLegs10, 5}, {11, 60, 6, kLegs11, 4}};

void RunLeg(const TargetKind& t) {
  const uint32_t leg_at = Sub() / 2;
  if ((Sub() & 1) != 0 || leg_at >= t.leg_count) return;
  const Leg& leg = t.legs[leg_at];
  AddX(leg.dx);
  if (leg.next < 0 || !CountDown(kLegFrames)) return;
  SetSub(uint32_t(leg.next));
  StartEffect(t.kind, leg.script);
  if (leg.frames != 0) SetB(kLegFrames, leg.frames);
}

void Target(const TargetKind& t) {
  switch (State()) {
    case 0:
      Show();
      SetW(kObjHitPoints, 100);
      SetB(kObjPriority, 8);
      SetB(kLegFrames, t.first_frames);
      StartEffect(t.kind, 0);
      if (Scene() == 3) SetSub(t.fast_leg);
      return;
    case 2:
      Anim();
      if (t.kind == 9) {
        Call(alder_obj_scroll_xy);
        RunLeg(t);
        Call(alder_hit_check_small_entry);
        Flash();
        return Cull32();
      }
      Cull32();
      Call(alder_obj_scroll_xy);
      RunLeg(t);
      Call(alder_hit_check_small_entry);
      return Flash();
    case 4:
      if (Sub() == 0) {
        CountKill();
        Call(alder_se_75);
        SetSub(2);
        Score(0x0100);
        if (t.kind != 9) SetPy(Py() - 8);
        SetB(kLegFrames, 49);
        SetW(kObjPalette, 0);
        return StartEffect(3, kEffectBurst);
      }
      if (CountDown(kLegFrames)) SetState(6);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

void alder_kind_a9() { Target(kTargets[0]); }
void alder_kind_a10() { Target(kTargets[1]); }
void alder_kind_a11() { Target(kTargets[2]); }
