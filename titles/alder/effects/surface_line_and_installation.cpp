// List A kinds 51-56: scene 2's water (the object that keeps the surface
// line's height, and the splashes, followers and wakes that appear on it),
// four small scenery sprites, and the shootable installation that keeps a
// hidden companion in the slot before its own.
#include "titles/alder/effects/effects.h"

using namespace kit;

uint8_t alder_splash_voice;

namespace {

constexpr uint32_t kSplashKind = 51;
constexpr uint32_t kWait = 0x21, kLate = 0x50;
constexpr uint32_t kFollowFlag = 0x5c, kWakeStep = 0x5d;
constexpr uint32_t kSurface = 0xa210;  // 16.16; its whole pixels are kSurfaceLine
constexpr uint32_t kScrollY = 0x83f8;

// Script variants: the splash's early and late looks, the followers' and
// their ends.
constexpr uint32_t kSplashEarly = 0, kSplashLate = 1, kFollowEarly = 2, kFollowLate = 3, kEndEarly = 4, kEndLate = 5;

bool LateLook() { return sx16(rd16(cpu.a5 + kStageProgress)) > 1120; }

void SplashSound() {
  uint32_t code;
  if (alder_splash_voice != 0) {
    code = 70;
    alder_splash_voice = 0;
  } else {
    code = 203;
    alder_splash_voice = 1;
  }
  Call(alder_sound_pan_from_x);
  Sound(code, (cpu.d2 << 8) | 0x40005, 24);
}

void SplashScript(uint32_t variant) { Script(alder_effect_script(kSplashKind, variant)); }

void ShowSplash(uint32_t variant) {
  SplashSound();
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 52);
  SplashScript(variant);
}

// Sub-kind 0: a splash of 13 frames.
void Splash() {
  switch (State()) {
    case 0:
      ShowSplash(LateLook() ? kSplashLate : kSplashEarly);
      return SetB(kWait, 13);
    case 2:
      if (CountDown(kWait)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// The end of a follower or wake: 11 frames of its end script.
void EndScript(uint32_t variant) {
  SetState(4);
  SetSub(0);
  SetB(kWait, 11);
  SplashScript(variant);
}
void EndTick() {
  if (CountDown(kWait)) SetState(6);
  Anim();
}

// Sub-kind 1: follows a player shot along the surface while the shot keeps
// its follow flag; the shot is ended when its owner is.
void Follower() {
  const uint32_t shot = Link(kObjLink);
  switch (State()) {
    case 0:
      ShowSplash(LateLook() ? kFollowLate : kFollowEarly);
      SetB(kLate, 0);
      if (shot == 0 || State(shot) >= 4) SetState(6);
      return;
    case 2: {
      if (B(kLate) == 0 && LateLook()) {
        SetB(kLate, 1);
        SplashScript(kFollowLate);
      }
      if (shot == 0) return EndScript(LateLook() ? kEndLate : kEndEarly);
      SetPx(Px(shot));
      SetPy(sx16(SurfaceLine()));
      const uint32_t owner = Link(shot, kObjLink);
      if (owner != 0 && State(owner) >= 4) {
        wr8(shot + kFollowFlag, 0);
        wr32(shot + kObjState, kRemovalState);
      }
      if (B(shot, kFollowFlag) != 0) return Anim();
      return EndScript(LateLook() ? kEndLate : kEndEarly);
    }
    case 4:
      return EndTick();
    default:
      return alder_obj_free_a();
  }
}

// Sub-kind 2: the surface line, from y 96, moved with the vertical scroll.
void SurfaceKeeper() {
  switch (State()) {
    case 0:
      SetState(2);
      wr32(cpu.a5 + kSurface, 0x600000);
      [[fallthrough]];
    case 2:
      wr32(cpu.a5 + kSurface, rd32(cpu.a5 + kSurface) - rd32(cpu.a5 + kScrollY));
      if (Scene() != 2) SetState(4);
      return;
    default:
      return alder_obj_free_a();
  }
}

// Sub-kind 3: the wake of a large enemy, at y 96 beside it, sounding every
// 30 frames while the enemy keeps its follow flag.
void Wake() {
  static constexpr int16_t kWakeOffsets[12] = {0, 0, 4, 8, 12, 16, 16, 16, 16, 20, 20, 24};
  const uint32_t enemy = Link(kObjLink);
  switch (State()) {
    case 0:
      ShowSplash(kFollowLate);
      SetB(kLate, 0);
      SetB(kWait, 30);
      if (enemy == 0 || State(enemy) >= 4) SetState(6);
      return;
    case 2: {
      if (enemy == 0) return EndScript(kEndLate);
      const uint32_t step = B(enemy, kWakeStep) >> 2;
      SetPx(Px(enemy) + kWakeOffsets[step < 12 ? step : 11]);
      SetPy(96);
      if (CountDown(kWait)) {
        SetB(kWait, 30);
        SplashSound();
      }
      if (State(enemy) >= 6) {
        wr8(enemy + kFollowFlag, 0);
        SetState(4);
        SetSub(0);
      }
      if (B(enemy, kFollowFlag) != 0) return Anim();
      return EndScript(kEndLate);
    }
    case 4:
      return EndTick();
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

void alder_kind_a51() {
  switch (B(kObjSubKind)) {
    case 0:
      return Splash();
    case 1:
      return Follower();
    case 2:
      return SurfaceKeeper();
    default:
      return Wake();
  }
}

// ---- Kinds 52-55: scenery sprites -------------------------------------------------------------------

namespace {

// State 0 of the four: state 2, visible and the script.
bool SceneryStart(uint32_t kind, uint32_t variant, uint32_t visible = 1) {
  if (State() != 0) return false;
  SetState(2);
  SetB(kObjVisible, visible);
  Script(alder_effect_script(kind, variant));
  return true;
}

}  // namespace

void alder_kind_a52() {
  if (SceneryStart(52, 0)) return;
  if (State() != 2) return alder_obj_free_a();
  AddX(0x12000);
  Anim();
  Cull32();
}

void alder_kind_a53() {
  if (SceneryStart(53, B(kObjSubKind) == 0 ? 0 : 1)) return;
  if (State() != 2) return alder_obj_free_a();
  Anim();
  Call(alder_obj_scroll_xy);
  Cull32();
}

void alder_kind_a54() {
  constexpr uint32_t kFrames = 0x52;
  if (State() == 0) {
    SetB(kFrames, 5);
    SceneryStart(54, 0);
    return;
  }
  if (State() != 2) return alder_obj_free_a();
  if (CountDown(kFrames)) return SetState(4);
  Anim();
  Cull32();
}

void alder_kind_a55() {
  if (State() == 0) {
    SetB(kObjPriority, 0);
    const bool first = B(kObjSubKind) == 0;
    SceneryStart(55, first ? 0 : 1, first ? 1 : 2);
    return;
  }
  if (State() != 2) return alder_obj_free_a();
  if (Scene() != 1) SetState(4);
  Call(alder_obj_scroll_x);
  Call(alder_obj_cull_128);
}

// ---- Kind 56: installation and companion ---------------------------------------------------------------

namespace {

constexpr uint32_t kInstallationKind = 56;
constexpr uint32_t kShown = 0x05;
constexpr uint32_t kIntact = 0, kDestroyed = 1, kCompanionLook = 2;

void Companion(uint32_t slot, int32_t x, int32_t y, uint32_t link) {
  wr8(slot + kObjActive, 2);
  wr8(slot + kObjVisible, 0);
  wr8(slot + kObjKind, kInstallationKind);
  wr8(slot + kObjSubKind, 4);
  wr8(slot + kObjState, 0);
  Place(slot, x, y);
  wr8(slot + kObjPriority, 60);
  wr16(slot + kObjLink, link);
}

void InstallationTail() {
  Call(alder_hit_check_all_active);
  Anim();
  Call(alder_obj_cull_128);
}

void Intact() {
  SetW(kObjPalette, 0);
  SetB(kObjFlash, 0);
  SetW(kObjHitPoints, 300);
  Script(alder_effect_script(kInstallationKind, kIntact));
}

// The installation takes the later of its slot and a new one, the companion
// the earlier; the list walk goes on after the installation's slot. Without
// a slot it goes on alone, intact.
void InstallationSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 1);
  const int32_t x = Px(), y = Py();
  if (!Take(alder_obj_alloc_a)) {
    Intact();
    return InstallationTail();
  }
  uint32_t companion = cpu.a4;
  if (cpu.a4 > cpu.a6) {
    companion = cpu.a6;
    cpu.a6 = cpu.a4;
    SetB(kObjActive, 0x81);
    SetB(kObjKind, kInstallationKind);
    SetB(kObjSubKind, 0);
    SetState(2);
    SetB(kObjVisible, 1);
    SetB(kObjPriority, 1);
    Place(cpu.a6, x, y);
  }
  Companion(companion, Px() - 1, Py(), alder_link_of(cpu.a6));
  Intact();
}

void Installation() {
  switch (State()) {
    case 0:
      return InstallationSetUp();
    case 2:
      Call(alder_hit_check_all);
      Call(alder_obj_scroll_x);
      Anim();
      return Call(alder_obj_cull_128);
    case 4:
      Call(alder_obj_scroll_x);
      if (Sub() == 0) {
        SetSub(2);
        SetB(kObjPriority, 1);
        SetW(kObjPalette, 0);
        return Script(alder_effect_script(kInstallationKind, kDestroyed));
      }
      return InstallationTail();
    default:
      return alder_obj_free_a();
  }
}

// Sub-kind 2: placed already destroyed, with an unlinked companion.
void DestroyedInstallation() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      if (!Take(alder_obj_alloc_a)) return;
      Companion(cpu.a4, Px(), Py(), 0);
      SetB(kObjPriority, 1);
      return Script(alder_effect_script(kInstallationKind, kDestroyed));
    case 2:
      SetB(kObjActive, 0x82);
      Call(alder_obj_scroll_x);
      Anim();
      Call(alder_hit_check_all);
      return Call(alder_obj_cull_128);
    default:
      return alder_obj_free_a();
  }
}

// Sub-kind 4: shows once its installation is destroyed; without one it
// stays hidden.
void InstallationCompanion() {
  switch (State()) {
    case 0:
      SetState(2);
      return Script(alder_effect_script(kInstallationKind, kCompanionLook));
    case 2: {
      if (B(kShown) == 0) {
        const uint32_t installation = Link(kObjLink);
        if (installation != 0 && State(installation) >= 4) {
          SetB(kShown, 1);
          SetB(kObjVisible, 1);
        }
        Call(alder_obj_scroll_x);
        Anim();
        Call(alder_hit_check_all);
      } else {
        Call(alder_obj_scroll_x);
        Anim();
        Call(alder_hit_check_all_active);
      }
      return Call(alder_obj_cull_128);
    }
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

void alder_kind_a56() {
  switch (B(kObjSubKind)) {
    case 0:
      return Installation();
    case 2:
      return DestroyedInstallation();
    default:
      return InstallationCompanion();
  }
}
