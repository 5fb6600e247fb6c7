// List A kinds 3 and 4: what a destroyed large enemy leaves (a hidden chain
// that sets off explosions 30 frames apart, the explosions and three kinds
// of blinking debris), and a scenery sprite that drifts with the scroll.
#include "titles/alder/effects/effects.h"

using namespace kit;

namespace {

constexpr uint32_t kFrames = 0x21;
constexpr uint32_t kOffsetX = 0x2a, kOffsetY = 0x28;  // whole pixels
constexpr uint32_t kSpeedY = 0x28, kAccelY = 0x2c;    // of alder_obj_accel_y_sub

// ---- Kind 3 sub-kind 0: the chain ------------------------------------------------------------

constexpr uint32_t kNextIn = 0x20, kTableAt = 0x50;
// The explosions' offsets in turn; the table holds 16 pairs (the first
// eight twice), so a chain sets off at most 16 explosions.
constexpr int16_t kChainOffsets[16][2] = {{0, 0},  {-8, -8}, {-8, 8}, {-8, 8}, {0, -24}, {-24, 0}, {16, 16}, {-16, 16},
                                          {0, 0},  {-8, -8}, {-8, 8}, {-8, 8}, {0, -24}, {-24, 0}, {16, 16}, {-16, 16}};
constexpr uint32_t kMaxChain = 16;

void ChainRun() {
  if (!CountDown(kNextIn)) return;
  SetB(kNextIn, 30);
  if (!Take(alder_obj_alloc_a)) return SetState(4);
  const int16_t* offset = kChainOffsets[(W(kTableAt) / 4) % kMaxChain];
  wr8(cpu.a4 + kObjActive, 1);
  wr8(cpu.a4 + kObjKind, 3);
  wr8(cpu.a4 + kObjSubKind, 1);
  CopyPos(cpu.a4, cpu.a6);
  SetW(cpu.a4, kOffsetX, uint32_t(SW(kOffsetX) + offset[0]));
  SetW(cpu.a4, kOffsetY, uint32_t(SW(kOffsetY) + offset[1]));
  SetW(kTableAt, W(kTableAt) + 4);
  if (CountDown(kFrames)) SetState(4);
}

void Chain() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kNextIn, 1);
      SetW(kTableAt, 0);
      // A count of 0 sets off one explosion; more than the table holds,
      // only as many as it holds.
      if (B(kFrames) == 0) SetB(kFrames, 1);
      if (B(kFrames) > kMaxChain) SetB(kFrames, kMaxChain);
      return ChainRun();
    case 2:
      return ChainRun();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 3 sub-kind 1: an explosion --------------------------------------------------------

void Explosion() {
  switch (State()) {
    case 0:
      Call(alder_se_75);
      Show();
      SetB(kObjPriority, 32);
      SetB(kFrames, 49);
      SetPx(Px() + SW(kOffsetX));
      SetPy(Py() + SW(kOffsetY));
      return StartEffect(3, kEffectBurst);
    case 2:
      if (CountDown(kFrames)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 3 sub-kinds 2, 3 and 4: debris --------------------------------------------------------

// Shown on frames whose count (before it is counted down) is odd.
void Blink() {
  SetB(kObjVisible, B(kFrames) & 1);
  if (CountDown(kFrames)) SetState(4);
}

void Debris() {
  const uint32_t sub_kind = B(kObjSubKind);
  switch (State()) {
    case 0:
      SetState(2);
      if (sub_kind == 2) {
        SetW(kAccelY, 16);
        SetW(kSpeedY, 512);
        SetB(kFrames, 40);
      } else {
        SetB(kFrames, 60);
        if (sub_kind == 4) {
          SetW(kAccelY, 32);
          SetW(kSpeedY, 0);
        }
      }
      return StartEffect(3, 3);
    case 2:
      if (sub_kind == 2) {
        Call(alder_obj_accel_y_sub);
        SetPx(Px() + 1);
      } else if (sub_kind == 3) {
        SetPy(Py() + 1);
      } else {
        SetPx(Px() - 1);
        Call(alder_obj_accel_y_sub);
      }
      return Blink();
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

void alder_kind_a3() {
  static constexpr Routine kSubKinds[] = {Chain, Explosion, Debris, Debris, Debris};
  const uint32_t sub_kind = B(kObjSubKind);
  // No spawner writes another sub-kind; such an object is let go.
  if (sub_kind >= sizeof kSubKinds / sizeof kSubKinds[0]) return alder_obj_free_a();
  kSubKinds[sub_kind]();
}

void alder_spawn_a3_here() { TakeA(2, 3, 0); }

// ---- Kind 4: scrolling scenery sprite ----------------------------------------------------------

void alder_kind_a4() {
  switch (State()) {
    case 0:
      Show();
      SetB(kObjPriority, 63);
      return StartEffect(4, B(kObjSubKind) & 3);
    case 2:
      // Only within x -320..832 does it follow the scroll.
      if (((W(kObjXInt) + 320) & 0xffff) <= 1152) return Call(alder_obj_scroll_xy);
      SetState(6);
      return alder_obj_free_a();
    default:
      return alder_obj_free_a();
  }
}
