// List A kind 15, the water family: rising bubbles that pop (two sizes), a
// jet generator that stays with its object and sends up jets from below
// the screen, the jets, which burst into four droplets at the top of their
// rise, and the droplets.
#include "titles/alder/effects/effects.h"

using namespace kit;

namespace {

constexpr uint32_t kCount = 0x20;  // word
// kPopFrames is a byte inside the kCount word, so the pop may load it only once the rise has
// finished counting.
constexpr uint32_t kPopFrames = 0x21, kDrift = 0x2a, kRise = 0x28;
// The droplets' direction step table.
constexpr uint32_t kDropletSpeed = 0x100;

enum Look : uint32_t { kBubbleLook = 0, kBigBubbleLook = 1, kJetLook = 2, kDropletLook = 3 };
void Pop() { StartEffect(17, kEffectGrow); }

// ---- Sub-kinds 0 and 2: bubbles ----------------------------------------------------------------

constexpr int16_t kSmallDrift[4] = {0, 1, 0, -1};
constexpr int16_t kBigDrift[4] = {1, 0, 0, -1};

// One frame of rising. State 4 pops the bubble and state 6 frees it. The surface test comes
// second, so a small bubble that runs out of time above the surface line vanishes without a pop.
// Big bubbles ignore the surface.
void BubbleRise(bool big) {
  if (CountOutW(kCount)) SetState(4);
  if (!big && sx16(SurfaceLine()) > Py()) SetState(6);
  const uint32_t count = W(kCount);
  // A small bubble picks a new drift at every even count, a big one only at multiples of 16, and
  // the drift holds in between.
  if (big ? (count & 15) == 0 : (count & 1) == 0) {
    const int16_t* drifts = big ? kBigDrift : kSmallDrift;
    // Bits 1 and 2 give the index 0-3: a masked value of 6 picks entry 3, which is -1. The word is
    // read back signed.
    SetW(kDrift, uint32_t(drifts[(Random() & 6) / 2]));
  }
  AddY(-0x8000);
  SetPx(Px() + SW(kDrift));
  Anim();
}

void Bubble() {
  const bool big = B(kObjSubKind) == 2;
  switch (State()) {
    case 0:
      Show();
      SetB(kObjPriority, 33);
      // Needed because the first frames may pick no drift: a big bubble starts at 42 and goes
      // straight up until its count reaches 32.
      SetW(kDrift, 0);
      SetW(kCount, big ? 42 : (Random() & 0xf) + 20);
      StartEffect(15, big ? kBigBubbleLook : kBubbleLook);
      return BubbleRise(big);
    case 2:
      return BubbleRise(big);
    case 4:
      // Sub-state 0 starts the pop once; later frames only count it down.
      if (Sub() == 0) {
        SetSub(2);
        SetB(kPopFrames, big ? 5 : 8);
        return Pop();
      }
      if (CountDown(kPopFrames)) SetState(6);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Sub-kind 4: jet generator -------------------------------------------------------------------

void Generator() {
  switch (State()) {
    case 0:
      SetState(2);
      SetW(kCount, (Random() & 0x1f) + 48);
      return;
    case 2: {
      if (Sub() == 0) {
        SetSub(2);
        SetW(kCount, (Random() & 0x1f) + 48);
      }
      if (CountBelowW(kCount)) {
        SetSub(0);
        // The result is ignored: with no free slot this jet is skipped and a new wait begins.
        TakeA(0x83, 15, 6);
      }
      const uint32_t obj = Link(kObjLink);
      if (obj == 0 || State(obj) >= 4) SetState(4);
      return;
    }
    default:
      return alder_obj_free_a();
  }
}

// ---- Sub-kind 6: water jet -----------------------------------------------------------------------

constexpr uint16_t kJetSpeeds[8] = {2, 3, 2, 3, 2, 3, 3, 3};
constexpr uint16_t kJetX[8] = {32, 96, 160, 224, 288, 352, 160, 224};

struct Droplet {
  int8_t dx, dy;
  uint8_t direction;
};
constexpr Droplet kDroplets[4] = {{-12, 10, 4}, {12, -10, 12}, {-12, -10, 20}, {12, 10, 28}};

void Droplets() {
  for (const Droplet& d : kDroplets) {
    // Without a free slot the burst goes on with fewer droplets.
    if (!TakeA(2, 15, 8)) return;
    Place(cpu.a4, Px() + d.dx, Py() + d.dy);
    wr8(cpu.a4 + kObjDirection, d.direction);
    SetTable(cpu.a4, alder_step_table32(kDropletSpeed));
  }
}

void Jet() {
  switch (State()) {
    case 0: {
      SetW(kObjPalette, 22);
      Call(alder_se_51);
      Show();
      SetB(kObjPriority, 0);
      const uint32_t r = Random();
      SetW(kCount, (r & 0x1f) + 30);
      // Speed and rise time share one random number: r = 4 gives a count of 34 and entry 1, 3
      // pixels a frame.
      SetW(kRise, kJetSpeeds[(r & 0x1c) / 4]);
      SetPx(kJetX[(Random() & 0x1c) / 4] + 64);
      SetPy(288);
      return StartEffect(15, kJetLook);
    }
    case 2:
      if (Sub() == 0) {
        // Returns while rising; the burst below therefore runs once, and sub-state 2 then reuses
        // kCount for its own wait.
        if (!CountBelowW(kCount)) return SetPy(Py() - SW(kRise));
        Call(alder_se_86);
        Droplets();
        SetSub(2);
        SetW(kCount, 1);
        return StartEffect(16, kEffectFlicker);
      }
      if (CountBelowW(kCount)) return SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Sub-kind 8: droplet -----------------------------------------------------------------------

void DropletRun() {
  switch (State()) {
    case 0:
      SetW(kObjPalette, (Random() & 1) != 0 ? 16 : 1);
      Show();
      SetW(kCount, 47);
      SetB(kObjPriority, 0);
      return StartEffect(15, kDropletLook);
    case 2:
      if (CountDownW(kCount)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

void alder_kind_a15() {
  // Indexed by half the sub-kind, so 0 and 2 share Bubble, which tells them apart itself, and 8
  // gives DropletRun.
  static constexpr Routine kSubKinds[5] = {Bubble, Bubble, Generator, Jet, DropletRun};
  const uint32_t sub_kind = B(kObjSubKind);
  // The sub-kinds are even; no spawner writes another.
  if ((sub_kind & 1) != 0 || sub_kind / 2 >= 5) return alder_obj_free_a();
  kSubKinds[sub_kind / 2]();
}
