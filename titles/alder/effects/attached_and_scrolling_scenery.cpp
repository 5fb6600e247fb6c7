// List A kinds 67-73 and the spawn routines other parts call: effects that
// enemies and items attach to an object (an attachment, a pickup glow, an
// explosion flash), a wreck that blinks out, and three kinds of scenery (a
// left-drifting sprite, looping scene scenery, and a group of nine sprites
// on the ending's structure); and the spawn of a stage presentation.
#include "titles/alder/effects/effects.h"

using namespace kit;

namespace {

constexpr uint32_t kOffsetY = 0x28, kOffsetX = 0x2a, kCount = 0x20, kShort = 0x21;

void Show(uint32_t kind, uint32_t variant, uint32_t priority) {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, priority);
  Script(alder_effect_script(kind, variant));
}

// A list-A object in a4 at the current object's position, linked to it.
bool TakeLinked(uint32_t active, uint32_t kind) {
  if (!TakeA(active, kind, 0)) return false;
  wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  return true;
}

}  // namespace

// ---- Spawn routines -----------------------------------------------------------------------------------

void alder_spawn_a68_linked() {
  if (!Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, 1);
  wr8(cpu.a4 + kObjKind, 68);
  wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  wr16(cpu.a4 + 0x50, 72);
  wr16(cpu.a4 + 0x52, 8);
}

void alder_spawn_a72_here() { TakeLinked(2, 72); }

// The caller may set the flash's offsets; they are 0 when it sets none.
void alder_spawn_a73_here() {
  if (!TakeLinked(1, 73)) return;
  wr16(cpu.a4 + kOffsetX, 0);
  wr16(cpu.a4 + kOffsetY, 0);
}

void alder_spawn_a6_child() {
  if (!Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, 2);
  wr8(cpu.a4 + kObjKind, 6);
  SetW(kObjLink, alder_link_of(cpu.a4));
  const bool scene6 = Scene() == 6;
  uint32_t first = scene6 ? 16 : 17;
  const uint32_t mode = rd8(cpu.a5 + kTextSet);
  if (mode != 0) first += mode == 3 ? 84 : 44;
  wr8(cpu.a4 + 0x4e, scene6 ? 0 : 1);
  wr8(cpu.a4 + 0x4f, first);
}

// ---- Kind 67: left-drifting sprite ---------------------------------------------------------------------

void alder_kind_a67() {
  switch (State()) {
    case 0:
      SetB(kObjActive, 2);
      return Show(67, B(kObjSubKind), 63);
    case 2:
      AddX(-0x30000);
      return Cull32();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 68: attachment of a small enemy ---------------------------------------------------------------

void alder_kind_a68() {
  if (State() == 0) {
    SetState(2);
    SetB(kObjVisible, 2);
    SetB(kObjPriority, 16);
    Script(alder_effect_script(68, 0));
  } else if (State() != 2) {
    return alder_obj_free_a();
  }
  Call(alder_obj_follow_parent);
  const uint32_t leader = Link(kObjLink);
  if (leader == 0) return alder_obj_free_a();
  Place(cpu.a6, Px(leader) + SW(0x50), Py(leader) + SW(0x52));
  if (W(leader, kObjHitPoints) == 0) return alder_obj_free_a();
  Anim();
}

// ---- Kind 69: looping scene scenery ---------------------------------------------------------------------

namespace {

// Drift A: across the screen and round again from the right, lower.
void DriftA() {
  AddX(-0x38000);
  Call(alder_obj_visible_32);
  if (B(kObjVisible) == 0) {
    SetB(kObjVisible, 1);
    SetPx(448);
    SetPy(Py() + 12);
    if (Py() >= 240) SetPy(16);
  }
  Anim();
}

// Drift B: a long strip that winds back by 1024 pixels.
void DriftB() {
  AddX(-0x24000);
  if (Px() <= -1536) SetPx(-512);
  Script(alder_effect_script(69, B(kObjSubKind) == 4 ? 4 : 5));
}

}  // namespace

void alder_kind_a69() {
  const uint32_t sub_kind = B(kObjSubKind);
  switch (State()) {
    case 0:
      if (sub_kind == 4) SetPy(0);
      return Show(69, sub_kind, 63);
    case 2:
      switch (sub_kind) {
        case 0:
        case 1:
          return Scene() == 7 ? DriftA() : SetState(4);
        case 2:
        case 3:
          return Scene() == 6 ? DriftA() : SetState(4);
        case 4:
          return Scene() == 6 ? DriftB() : SetState(4);
        case 5:
          return Scene() == 7 ? DriftB() : SetState(4);
        default:
          return SetState(4);
      }
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 70: scenery group of nine sprites ------------------------------------------------------------

namespace {

constexpr uint32_t kGroupKind = 70;
constexpr uint8_t kGroupPriorities[9] = {0, 8, 7, 6, 4, 5, 2, 1, 3};

void GroupLeader() {
  switch (State()) {
    case 0: {
      if (Sub() == 0) {
        Script(alder_part_offsets_script(kLeaderSceneryGroup, 0));
        return SetSub(2);
      }
      SetState(2);
      SetW(kCount, 1200);
      Call(alder_pattern_data_a1);
      uint32_t data = cpu.a1;
      for (uint32_t part = 1; part <= 8; ++part, data += 4) {
        if (!Take(alder_obj_alloc_a)) return;
        wr8(cpu.a4 + kObjActive, 1);
        wr8(cpu.a4 + kObjKind, kGroupKind);
        wr8(cpu.a4 + kObjSubKind, part);
        CopyPos(cpu.a4, cpu.a6);
        wr16(cpu.a4 + kObjLink, W(kObjLink));
        wr16(cpu.a4 + kOffsetX, rd16be(data));
        wr16(cpu.a4 + kOffsetY, rd16be(data + 2));
      }
      return;
    }
    case 2:
      if (CountDownW(kCount)) return alder_obj_free_a();
      Call(alder_obj_scroll_xy);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// The parts ride their group's leader (the ending's structure) and linger
// for three seconds when it ends.
void GroupPart() {
  switch (State()) {
    case 0: {
      SetState(2);
      SetW(kCount, 1200);
      SetB(kObjVisible, B(kObjVisible) + 1);
      SetPx(Px() + SW(kOffsetX));
      SetPy(Py() + SW(kOffsetY));
      const uint32_t part = B(kObjSubKind);
      SetB(kObjPriority, kGroupPriorities[part < 9 ? part : 8]);
      return Script(alder_effect_script(kGroupKind, part - 1));
    }
    case 2: {
      if (CountDownW(kCount)) return alder_obj_free_a();
      const uint32_t leader = Link(kObjLink);
      if (leader != 0 && State(leader) < 4) {
        SetB(kObjVisible, B(leader, kObjVisible) != 0 ? 1 : 0);
        Call(alder_obj_scroll_xy);
        return Anim();
      }
      SetW(kCount, 180);
      SetState(4);
      return SetB(kObjVisible, 1);
    }
    case 4:
      if (CountDownW(kCount)) SetState(6);
      return Call(alder_obj_scroll_xy);
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

void alder_kind_a70() { B(kObjSubKind) == 0 ? GroupLeader() : GroupPart(); }

// ---- Kind 71: pickup glow -----------------------------------------------------------------------------

void alder_kind_a71() {
  const uint32_t ship = Link(kObjLink);
  switch (State()) {
    case 0:
      SetB(kShort, 90);
      return Show(71, 0, ship != 0 && B(ship, kObjOwner) != 0 ? 51 : 45);
    case 2:
      if (ship != 0) CopyPos(cpu.a6, ship);
      if (CountDown(kShort)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 72: blinking wreck ----------------------------------------------------------------------------

namespace {

constexpr uint32_t kPeriod = 0x20, kBlink = 0x21, kMask = 0x50;

void Blink() {
  if (Sub() == 0) {
    if (!CountDownW(kCount)) return;
    SetSub(2);
    SetB(kBlink, 99);
    SetB(kPeriod, 33);
    SetB(kMask, 7);
    return;
  }
  if (CountDown(kPeriod)) {
    SetB(kPeriod, 33);
    SetB(kMask, B(kMask) >> 1);
  }
  SetB(kObjVisible, (B(kBlink) & B(kMask)) != 0 ? 1 : 0);
  if (CountDown(kBlink)) {
    SetState(6);
    SetSub(0);
  }
}

}  // namespace

void alder_kind_a72() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetW(kCount, 30);
      return Script(alder_effect_script(72, B(kObjSubKind)));
    case 2:
      if (SB(kObjSubKind) <= 1) Blink();
      Call(alder_obj_scroll_xy);
      Cull32();
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 73: attached explosion flash ---------------------------------------------------------------

void alder_kind_a73() {
  constexpr uint32_t kStay = 0x60;
  switch (State()) {
    case 0:
      SetB(kStay, 0);
      SetB(kShort, 50);
      return Show(73, B(kObjSubKind) & 3, 39);
    case 2: {
      if (CountDown(kShort)) return SetState(4);
      if (B(kStay) == 0) {
        const uint32_t leader = Link(kObjLink);
        if (leader == 0) {
          SetB(kStay, 1);
        } else {
          if (State(leader) == 6) SetB(kStay, 1);
          Place(cpu.a6, Px(leader) + SW(kOffsetX), Py(leader) + SW(kOffsetY));
        }
      }
      return Anim();
    }
    default:
      return alder_obj_free_a();
  }
}
