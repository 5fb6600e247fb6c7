// List A kinds 16-20, the small short-lived effects: a flash and a spark
// that flies along its direction (16), a puff (17), a shot impact with its
// sound (18), a glow that stays with another object (19) and blinking
// sparks that fly along a direction or are thrown up and fall back (20).
#include "titles/alder/effects/effects.h"

using namespace kit;

namespace {

constexpr uint32_t kFrames = 0x21;
// The sparks of kind 16 fly on this table.
constexpr uint32_t kSparkSpeed = 0x300;

}  // namespace

// ---- Kind 16: flash and flying spark -------------------------------------------------------------

void alder_kind_a16() {
  constexpr uint32_t kFlashFrames = 0x20;
  const uint32_t sub_kind = B(kObjSubKind);
  if (sub_kind > 1) return alder_obj_free_a();  // no spawner writes another sub-kind
  switch (State()) {
    case 0:
      Show();
      if (sub_kind == 0) {
        SetW(kFlashFrames, 32);
        return StartEffect(16, kEffectGrow);
      }
      SetB(kObjPriority, 16);
      SetB(kFrames, 40);
      SetTable(alder_step_table32(kSparkSpeed));
      Velocity();
      return StartEffect(16, 2);
    case 2:
      if (sub_kind == 0) {
        if (CountDownW(kFlashFrames)) SetState(4);
        return Anim();
      }
      SetW(kObjPalette, 0);
      MoveVelocity();
      if (CountDown(kFrames)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 17: puff -----------------------------------------------------------------------------

void alder_kind_a17() {
  constexpr uint32_t kPuffFrames = 0x52;
  switch (State()) {
    case 0:
      Show();
      SetW(kPuffFrames, 32);
      return StartEffect(17, kEffectGrow);
    case 2:
      if (CountOutW(kPuffFrames)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 18: shot impact ----------------------------------------------------------------------

void alder_kind_a18() {
  switch (State()) {
    case 0:
      Show();
      SetB(kObjPriority, 47);
      SetB(kFrames, 15);
      Call(alder_sound_pan_from_x);
      Sound(B(kObjOwner) != 0 ? 164 : 44, (cpu.d2 & 0xffff) << 8 | 0x40004, 0x30);
      return StartEffect(18, kEffectLoopFast);
    case 2:
      if (CountDown(kFrames)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

void alder_spawn_a18_owned() {
  if (TakeA(1, 18, 0)) wr8(cpu.a4 + kObjOwner, B(kObjOwner));
}

// ---- Kind 19: attached glow ----------------------------------------------------------------------

void alder_kind_a19() {
  constexpr uint32_t kOffsetX = 0x2a, kOffsetY = 0x28;
  switch (State()) {
    case 0:
      Show();
      SetB(kObjPriority, 16);
      return StartEffect(19, kEffectLoopFast);
    case 2: {
      const uint32_t obj = Link(kObjLink);
      if (obj == 0 || State(obj) >= 6) SetState(6);
      if (obj != 0) Place(cpu.a6, Px(obj) + SW(kOffsetX), Py(obj) + SW(kOffsetY));
      return Anim();
    }
    default:
      return alder_obj_free_a();
  }
}

void alder_spawn_a19_linked() {
  if (!Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, 1);
  wr8(cpu.a4 + kObjKind, 19);
  wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
}

// ---- Kind 20: blinking sparks --------------------------------------------------------------------

namespace {

constexpr uint32_t kSpeedY = 0x28, kSlowY = 0x2c, kDriftX = 0x2e;

// Thrown sparks: each picked by its own random value.
constexpr uint16_t kThrowSpeeds[16] = {2048, 1920, 1792, 1664, 1536, 1408, 1280, 1152,
                                       1024, 896,  768,  640,  512,  384,  256,  128};
constexpr uint16_t kThrowSlowing[16] = {128, 120, 112, 104, 96, 88, 80, 72, 64, 56, 48, 40, 32, 24, 16, 8};
constexpr int8_t kThrowDrift[16] = {7, 6, 5, 4, 3, 2, 1, 0, -7, -6, -5, -4, -3, -2, -1, 0};

void FlyingSpark() {
  switch (State()) {
    case 0:
      Show();
      SetB(kObjPriority, 16);
      SetB(kFrames, 60);
      return StartEffect(20, kEffectFlicker);
    case 2:
      SetB(kObjVisible, (FrameByte() & 1) != 0 ? 0 : 1);
      MoveDir();
      if (CountDown(kFrames)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

void ThrownSpark() {
  switch (State()) {
    case 0:
      Show();
      SetB(kObjPriority, 16);
      SetW(kSpeedY, kThrowSpeeds[(Random() & 0x1e) / 2]);
      SetW(kSlowY, kThrowSlowing[(Random() & 0x1e) / 2]);
      SetW(kDriftX, uint32_t(kThrowDrift[(Random() & 0x1e) / 2]));
      // Sixteen scripts by a fourth random value: the four patterns held
      // and the four runs, each twice.
      return StartEffect(20, ((Random() & 0x3c) >> 2) & 7);
    case 2:
      SetB(kObjVisible, (FrameByte() & 3) == 0 ? 1 : 0);
      SetPx(Px() + SW(kDriftX));
      Call(alder_obj_accel_y_sub);
      Anim();
      return Cull32();
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

void alder_kind_a20() {
  switch (B(kObjSubKind)) {
    case 0:
    case 2:
      return FlyingSpark();
    case 1:
      return ThrownSpark();
    default:
      return alder_obj_free_a();  // no spawner writes another sub-kind
  }
}
