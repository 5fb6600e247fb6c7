// List A kinds 22-29: sprites that enemies hang on themselves (overlays
// that follow their owner, kinds 22, 23, 27 and 29), explosion clusters
// that scatter over an owner for a while (kind 24), debris thrown up when a
// gun fires (kind 28), a blinking scenery light (kind 25) and a two-stage
// flash at a ship (kind 26), with their spawn routines. The owner is the
// object in the link +0x36; an owner that is gone counts as one that has
// passed every state threshold.
#include "titles/alder/effects/effects.h"

using namespace kit;

namespace {

constexpr uint32_t kOffsetX = 0x2a, kOffsetY = 0x28;  // whole pixels from the owner
constexpr uint32_t kFrames = 0x21;

// At the owner plus the offsets (where it is while the owner is gone).
void FollowOwner(uint32_t owner) {
  if (owner != 0) Place(cpu.a6, Px(owner) + SW(kOffsetX), Py(owner) + SW(kOffsetY));
}
bool OwnerPast(uint32_t owner, uint32_t state) { return owner == 0 || State(owner) >= state; }

// A list-A object in a4 linked to the current object; `placed` copies the
// current object's whole-pixel position.
bool TakeLinked(uint32_t active, uint32_t kind, uint32_t sub_kind, bool placed) {
  if (!Take(alder_obj_alloc_a)) return false;
  wr8(cpu.a4 + kObjActive, active);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  if (placed) CopyPos(cpu.a4, cpu.a6);
  return true;
}

}  // namespace

// ---- Kind 22: overlay that follows its owner for a limited time ---------------------------------

namespace {

constexpr uint32_t kLife22 = 0x20, kMirror22 = 0x52;
// A video-memory word the program writes when the overlay comes.
constexpr uint32_t kOverlayVideoWord = 0x4f00a;

void Overlay22Run() {
  const uint32_t owner = Link(kObjLink);
  if (owner == 0 || B(owner, kObjSubState) >= 4) {
    SetState(6);
  } else if (CountDownW(kLife22)) {
    SetState(6);
  }
  FollowOwner(owner);
  Cull32();
  Anim();
}

}  // namespace

void alder_kind_a22() {
  switch (State()) {
    case 0: {
      wr16(WorkRamAddr(kOverlayVideoWord), 0x1230);
      Show();
      const uint32_t entry = (B(kObjSubKind) < 2 ? B(kObjSubKind) : 2) + (B(kMirror22) != 0 ? 3 : 0);
      StartEffect(22, entry);
      return Overlay22Run();
    }
    case 2:
      return Overlay22Run();
    default:
      return alder_obj_free_a();
  }
}

void alder_spawn_a22_linked() {
  if (!TakeLinked(0x81, 22, 0, true)) return;
  wr8(cpu.a4 + kObjPriority, 40);
  wr32(cpu.a4 + kOffsetY, 0);
  wr8(cpu.a4 + kMirror22, cpu.d0);
}

// ---- Kind 23: overlays on an owner --------------------------------------------------------------

namespace {

constexpr uint32_t kMirror23 = 0x50, kOwnerFlag = 0x3b;

// The sprite of a direction (0-31): the overlay turns with its owner.
void DirectionScript(uint32_t direction) { StartEffect(23, ((direction + 4) >> 3) & 3); }

void Overlay0() {
  if (State() == 0) {
    Show();
    StartEffect(23, B(kMirror23) != 0 ? kEffectFlicker : kEffectLoopFast);
    if (B(kMirror23) != 0) SetW(kOffsetX, uint32_t(-SW(kOffsetX)));
  } else if (State() != 2) {
    return alder_obj_free_a();
  }
  const uint32_t owner = Link(kObjLink);
  FollowOwner(owner);
  if (owner == 0 || B(owner, kOwnerFlag) == 0 || State(owner) >= 4) SetState(State() + 2);
  Anim();
}

void Overlay2() {
  switch (State()) {
    case 0:
      Show();
      SetB(kObjPriority, 28);
      return StartEffect(23, kEffectFlicker);
    case 2: {
      const uint32_t owner = Link(kObjLink);
      if (owner != 0) CopyPos(cpu.a6, owner);
      if (OwnerPast(owner, 4)) SetState(State() + 2);
      return Anim();
    }
    default:
      return alder_obj_free_a();
  }
}

// Sub-kinds 4, 6 and 8 show their owner's direction.
void OverlayTurning() {
  const uint32_t owner = Link(kObjLink);
  switch (State()) {
    case 0:
      Show();
      if (B(kObjSubKind) != 4) SetB(kObjPriority, 32);
      if (owner != 0) {
        SetB(owner, kObjDirection, B(owner, kObjDirection) & 0x1f);
        SetB(kObjDirection, B(owner, kObjDirection));
      }
      return DirectionScript(B(kObjDirection));
    case 2:
      if (owner != 0) CopyPos(cpu.a6, owner);
      if (OwnerPast(owner, 4)) SetState(State() + 2);
      if (owner != 0 && B(owner, kObjDirection) != B(kObjDirection)) {
        SetB(kObjDirection, B(owner, kObjDirection));
        return DirectionScript(B(kObjDirection));
      }
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

void alder_kind_a23() {
  switch (B(kObjSubKind)) {
    case 0:
      return Overlay0();
    case 2:
      return Overlay2();
    case 4:
    case 6:
    case 8:
      return OverlayTurning();
    default:
      return alder_obj_free_a();  // no creator writes another sub-kind
  }
}

void alder_spawn_a23_linked() { TakeLinked(1, 23, 0, false); }
void alder_spawn_a23_2_here() { TakeLinked(1, 23, 2, true); }
void alder_spawn_a23_4_here() {
  if (TakeLinked(1, 23, 4, true)) wr8(cpu.a4 + kObjPriority, cpu.d0);
}
void alder_spawn_a23_4_prio32() {
  cpu.d0 = 32;
  alder_spawn_a23_4_here();
}
void alder_spawn_a23_6_here() { TakeLinked(1, 23, 6, true); }
void alder_spawn_a23_8_here() { TakeLinked(1, 23, 8, true); }

// ---- Kind 24: explosion clusters --------------------------------------------------------------

namespace {

constexpr uint32_t kNextIn = 0x20, kLeft = 0x54, kSpread = 0x56, kRumble = 0x58, kType = 0x3b;
constexpr uint32_t kRumbleSound = 218, kRumbleStop = 219;

struct ExplosionType {
  uint8_t life, priority;
};
constexpr ExplosionType kTypes[9] = {{44, 34}, {44, 35}, {50, 36}, {50, 37}, {50, 38},
                                     {50, 39}, {40, 32}, {40, 34}, {40, 36}};
constexpr uint32_t kLastType = 8;
constexpr uint8_t kRandomTypes[16] = {2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5};

void PannedSound(uint32_t code) {
  Call(alder_sound_pan_from_x);
  Sound(code, (cpu.d2 & 0xffff) << 8, 0);
}

// r from the spread mask, odd values to the other side.
int32_t Spread(uint32_t mask) {
  const int32_t r = int32_t(Random() & mask);
  return (r & 1) ? -r : r;
}

// One explosion of `type` near the cluster; false when list A is full.
bool SetOff(uint32_t type) {
  const uint32_t cluster = cpu.a6;
  if (!Take(alder_obj_alloc_a)) return false;
  const uint32_t e = cpu.a4;
  wr8(e + kObjActive, 0x81);
  wr8(e + kObjKind, 24);
  wr8(e + kObjSubKind, 2);
  wr16(e + kObjLink, alder_link_of(cluster));
  wr8(e + kType, type);
  const int32_t x = Px() + SW(kOffsetX) + Spread(W(kSpread));
  const int32_t y = Py() + SW(kOffsetY) + Spread(W(kSpread) >> 1);
  Place(e, x, y);
  return true;
}

// The count to the next explosion ran out; false when the cluster is done.
bool Expired() {
  if (!CountBelowW(kNextIn)) return false;
  if (CountBelowW(kLeft)) {
    SetState(4);
    return false;
  }
  return true;
}

void Scatter() {
  if (!Expired()) return;
  SetW(kNextIn, Random() & 0xf);
  if (SetOff(kRandomTypes[Random() & 15]) && Sub() > 2) Call(alder_se_84);
}

void FixedScatter() {
  if (!Expired()) return;
  SetW(kNextIn, 8);
  if (SetOff(5)) Call(alder_se_75);
}

// While its owner lives the cluster stays on it.
bool Follow() {
  const uint32_t owner = Link(kObjLink);
  if (OwnerPast(owner, 6)) return false;
  CopyPos(cpu.a6, owner);
  return true;
}

void ClusterRun() {
  switch (Sub()) {
    case 0:
    case 8:
      if (!Follow()) SetSub(Sub() + 2);
      return Scatter();
    case 4:
      if (Follow()) return FixedScatter();
      SetSub(6);
      return Scatter();
    case 6:
      return FixedScatter();
    default:
      return Scatter();
  }
}

void Cluster() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(0x51, 3);
      SetB(0x50, 5);
      SetB(0x52, 1);
      SetW(kNextIn, Random() & 0x1f);
      SetB(kRumble, 0);
      if (Sub() <= 2) {
        PannedSound(kRumbleSound);
        SetB(kRumble, 1);
      }
      return;
    case 2:
      return ClusterRun();
    case 4:
      SetState(6);
      if (B(kRumble) != 0) PannedSound(kRumbleStop);
      return alder_obj_free_a();
    default:
      return alder_obj_free_a();
  }
}

// A cluster of ten over the object itself, from creators that give only a
// kind and sub-kind.
void StartForm() {
  const bool fixed = B(kObjSubKind) == 6;
  SetB(kObjSubKind, 0);
  SetW(kObjLink, alder_link_of(cpu.a6));
  SetB(kObjKind, 24);
  SetL(kOffsetY, 0);
  SetW(kLeft, 10);
  SetW(kSpread, 31);
  SetSub(fixed ? 6 : 2);
  if (fixed) SetB(kObjActive, 0x81);
}

// A type past the table is taken as its last.
void SingleExplosion() {
  switch (State()) {
    case 0: {
      const uint32_t type = B(kType) <= kLastType ? B(kType) : kLastType;
      Show();
      StartEffect(24, type <= 5 ? kEffectBurst : kEffectGrow);
      SetB(kFrames, kTypes[type].life);
      return SetB(kObjPriority, kTypes[type].priority);
    }
    case 2:
      if (CountDown(kFrames)) SetState(State() + 2);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

void alder_kind_a24() {
  switch (B(kObjSubKind)) {
    case 0:
      return Cluster();
    case 2:
      return SingleExplosion();
    case 4:
    case 6:
      return StartForm();
    default:
      return alder_obj_free_a();  // no creator writes another sub-kind
  }
}

// ---- Kind 25: blinking light ---------------------------------------------------------------------

void alder_kind_a25() {
  constexpr uint32_t kLit = 0x50, kDark = 0x20;
  static constexpr uint16_t kDarkTimes[16] = {120, 120, 120, 90, 90, 90, 90, 80, 80, 80, 60, 60, 60, 40, 40, 40};
  switch (State()) {
    case 0:
      Show();
      SetB(kLit, 8);
      SetW(kDark, 40);
      SetB(kObjPriority, 0);
      return StartEffect(25, B(kObjSubKind) & 3);
    case 2:
      if (B(kLit) != 0) {
        SetB(kLit, B(kLit) - 1);
        SetB(kObjVisible, 1);
        Anim();
        Cull32();
      } else {
        SetB(kObjVisible, 0);
        if (CountDownW(kDark)) {
          SetW(kDark, kDarkTimes[(Random() & 0x1e) / 2]);
          SetB(kLit, 8);
        }
      }
      return Call(B(kObjSubKind) <= 1 ? alder_obj_scroll_xy : alder_obj_scroll_xy2);
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 26: two-stage flash --------------------------------------------------------------------

void alder_kind_a26() {
  const bool first = B(kObjSubKind) == 0;
  if (!first && B(kObjSubKind) != 2) return alder_obj_free_a();  // no creator writes another
  switch (State()) {
    case 0:
      Show();
      SetB(kFrames, first ? 15 : 25);
      return StartEffect(26, first ? kEffectFlicker : kEffectLoopFast);
    case 2:
      if (CountDown(kFrames)) SetState(4);
      return Anim();
    case 4:
      if (first && Take(alder_obj_alloc_a)) {
        wr8(cpu.a4 + kObjActive, 1);
        wr8(cpu.a4 + kObjKind, 26);
        wr8(cpu.a4 + kObjSubKind, 2);
        wr8(cpu.a4 + kObjPriority, 57);
        Place(cpu.a4, Px(), Py() - 8);
      }
      return alder_obj_free_a();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 27: owner part that ends with its owner ------------------------------------------------

void alder_kind_a27() {
  switch (State()) {
    case 0:
      SetState(2);
      return StartEffect(27, B(kObjSubKind) == 0 ? 0 : 2);
    case 2: {
      const uint32_t owner = Link(kObjLink);
      if (OwnerPast(owner, 5)) return alder_obj_free_a();
      FollowOwner(owner);
      Anim();
      return Call(alder_obj_visible_32);
    }
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 28: thrown debris ------------------------------------------------------------------

void alder_kind_a28() {
  constexpr uint32_t kSpeedY = 0x28, kSlowY = 0x2c, kVelocityX = 0x50, kBlinkMask = 0x54, kThrow = 0x60;
  static constexpr int32_t kVelocities[8] = {0x8000, 0x10000, 0x18000, 0x20000, 0x28000, 0x30000, -0x28000, -0x30000};
  switch (State()) {
    case 0: {
      Show();
      SetB(kObjPriority, 32);
      SetW(kSlowY, 64);
      SetW(kSpeedY, 0x400);
      SetB(kFrames, 20);
      SetB(kBlinkMask, 3);
      // The owner's throw byte picks the way; past the table's eight it is
      // taken as the last.
      const uint32_t owner = Link(kObjLink);
      const uint32_t e = owner != 0 ? (B(owner, kThrow) <= 7 ? B(owner, kThrow) : 7) : 0;
      SetL(kVelocityX, uint32_t(kVelocities[e]));
      return StartEffect(28, e & 3);
    }
    case 2:
      AddX(int32_t(L(kVelocityX)));
      Call(alder_obj_accel_y_sub);
      if (CountDown(kFrames)) {
        SetB(kFrames, 20);
        SetB(kBlinkMask, B(kBlinkMask) >> 1);
      }
      SetB(kObjVisible, (B(kBlinkMask) & FrameByte()) != 0 ? 1 : 0);
      return Cull32();
    default:
      return alder_obj_free_a();
  }
}

void alder_spawn_a28_here() { TakeLinked(0x81, 28, 0, true); }

// ---- Kind 29: short overlay ----------------------------------------------------------------------

void alder_kind_a29() {
  switch (State()) {
    case 0:
      Show();
      SetB(kFrames, 11);
      SetB(kObjPriority, 60);
      return StartEffect(29, kEffectLoopFast);
    case 2:
      FollowOwner(Link(kObjLink));
      if (CountDown(kFrames)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

void alder_spawn_a29_linked() { TakeLinked(1, 29, 0, true); }
