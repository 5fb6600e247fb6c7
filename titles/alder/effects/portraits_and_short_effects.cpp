// List A kinds 30-32, 34-37 and 39: the speakers' portrait panels of the
// stage presentation (each lives until the object it watches reaches a
// phase), scenery on the x scroll, short fixed-length effects, a sprite that
// rises swaying, a timed scenery sprite, and the weak-point overlays of the
// large enemies, which flash when hit and turn damaged when the enemy is
// worn down.
#include "titles/alder/effects/effects.h"

using namespace kit;

// ---- Kind 30: portrait panel --------------------------------------------------------------------------

namespace {

// Each kind steps one object by its State: 0 sets it up, 2 runs it, some kinds play an ending in
// 4, and other values free it. Counts and links lie in the object's own fields, and one offset can
// mean different things in different kinds. Panels and overlays resolve their links anew as they
// run, so they notice when the object they depend on has gone; the rest go by timers, position or
// scroll.
constexpr uint32_t kPanelKind = 30;
constexpr uint32_t kCount = 0x20, kPhase = 0x3c;
constexpr uint32_t kEndOfPresentation = 0xf0, kLastMessage = 0xff;
// A phase byte is 0-255 and cannot equal -1, so the watch tests never end a panel that has no
// link.
constexpr int32_t kNoWatch = -1;

// The watched object's phase: none for a panel without a link; a watched
// object that has gone counts as ended.
int32_t Watched() {
  const uint32_t link = W(kObjLink);
  if (link == 0) return kNoWatch;
  const uint32_t watched = alder_link_resolve(link);
  return watched != 0 ? int32_t(B(watched, kPhase)) : int32_t(kEndOfPresentation);
}

// Scripts by role: the sub-kinds' own (0-4), their ends, and sub-kind 8's
// three.
void PanelScript(uint32_t variant) { Script(alder_effect_script(kPanelKind, variant)); }
uint32_t EndScript(uint32_t sub_kind) { return sub_kind == 6 ? 6 : 5; }

void StartEnd() {
  SetState(4);
  SetSub(0);
  // 21 is a marker as well as a count: PanelEnds looks for it on its first step, lets sub-kinds 0
  // and 2 in scene 7 play on, and frees the others at once.
  SetW(kCount, 21);
  PanelScript(EndScript(B(kObjSubKind)));
}

void PanelSetUp(uint32_t sub_kind) {
  SetState(2);
  SetB(kObjVisible, 1);
  switch (sub_kind) {
    case 0:
    case 2:
      // For these two sub-kinds the count matters in scene 9 alone, where PanelRun ends them by
      // time instead of by the watched phase.
      SetW(kCount, sub_kind == 2 && sx16(rd16(cpu.a5 + kGameState)) > 5 ? 620 : 400);
      SetB(kObjPriority, 61);
      return PanelScript(sub_kind);
    case 4:
      SetW(kCount, 220);
      SetB(kObjPriority, 61);
      return PanelScript(4);
    default:
      SetW(kCount, 20);
      SetB(kObjPriority, 60);
      return PanelScript(sub_kind == 6 ? 3 : 7);
  }
}

// Sub-kind 8: three scripts in turn, the middle one 250 frames in scene 6,
// else 640.
void LatePanel() {
  const bool done = CountDownW(kCount);
  if (!done) return Anim();
  switch (Sub()) {
    case 0:
      // With the 20 counts before and after, the panel lasts 680 counts, or 290 in scene 6.
      SetW(kCount, Scene() == 6 ? 250 : 640);
      SetSub(2);
      SetB(kObjPriority, 60);
      return PanelScript(1);
    case 2:
      SetSub(4);
      SetW(kCount, 20);
      return PanelScript(6);
    default:
      return alder_obj_free_a();
  }
}

void PanelRun(uint32_t sub_kind) {
  const int32_t w = Watched();
  switch (sub_kind) {
    case 0:
    case 2:
      if (Scene() == 9) {
        if (CountDownW(kCount)) return StartEnd();
        return Anim();
      }
      if (Scene() == 7 && w == int32_t(kLastMessage)) return StartEnd();
      if (w == int32_t(kEndOfPresentation)) return StartEnd();
      return Anim();
    case 4:
      if (w == int32_t(kEndOfPresentation)) return alder_obj_free_a();
      return Anim();
    case 6:
      if (Scene() == 9) {
        if (CountDownW(kCount)) return StartEnd();
        return Anim();
      }
      if (w == int32_t(kEndOfPresentation)) {
        SetState(4);
        SetSub(0);
        // 20 rather than 21 keeps PanelEnds from freeing the panel on its first step, so script 6
        // has its full count to play.
        SetW(kCount, 20);
        return PanelScript(6);
      }
      return Anim();
    default:
      return LatePanel();
  }
}

// In scene 7 the first portraits hand over to a decoration with a voice.
void PanelEnds(uint32_t sub_kind) {
  const bool scene7 = sub_kind < 4 && Scene() == 7;
  // Read before CountDownW lowers it, so 21 is seen on the first ending step alone and the sound
  // below plays once.
  const uint32_t before = W(kCount);
  if (CountDownW(kCount)) {
    if (scene7) {
      cpu.d0 = 28;
      Call(alder_sound_play);
      if (Take(alder_obj_alloc_a)) {
        wr8(cpu.a4 + kObjActive, 1);
        wr8(cpu.a4 + kObjKind, 63);
        Place(cpu.a4, 48, 144);
        wr16(cpu.a4 + kObjLink, W(kObjLink));
      }
    }
    return alder_obj_free_a();
  }
  if (before == 21) {
    if (!scene7) return alder_obj_free_a();
    Sound(126, 0x1000, 0);
  }
  Anim();
}

}  // namespace

void alder_kind_a30() {
  // Odd sub-kinds run as the even one below and values above 8 as 8: 5 becomes 4 and 200 becomes
  // 8. The switches on sub_kind rely on this.
  const uint32_t sub_kind = B(kObjSubKind) <= 8 ? B(kObjSubKind) & ~1u : 8;
  switch (State()) {
    case 0:
      return PanelSetUp(sub_kind);
    case 2:
      return PanelRun(sub_kind);
    case 4:
      return PanelEnds(sub_kind);
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 31: scenery sprite on the x scroll -----------------------------------------------------------

void alder_kind_a31() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 16);
      return Script(alder_effect_script(31, B(kObjSubKind)));
    case 2:
      Call(alder_obj_scroll_x);
      Call(alder_obj_cull_64);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kinds 32, 34 and 36: short effects ---------------------------------------------------------------

namespace {

constexpr uint32_t kFrames = 0x52;

void ShortEffect(uint32_t priority, uint32_t frames, uint32_t script) {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, priority);
      SetW(kFrames, frames);
      return Script(script);
    case 2:
      // The count is tested as a signed word, so a start of 0 goes to -1 and ends on the first
      // running step. A count of 6 gives six animated steps, and the object is freed on the one
      // after.
      SetW(kFrames, W(kFrames) - 1);
      if (SW(kFrames) <= 0) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

void alder_kind_a32() { ShortEffect(46, 6, alder_effect_script(32, 0)); }
void alder_kind_a34() { ShortEffect(63, 40, alder_effect_script(34, 0)); }
void alder_kind_a36() { ShortEffect(16, 16, alder_direction_script(B(kObjDirection))); }

// ShortEffect picks the script from the direction on the new object's first step, so the direction
// has to be set here. If no object can be taken, nothing is spawned.
void alder_spawn_a36_here() {
  const uint32_t direction = B(kObjDirection);
  if (!Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, 1);
  wr8(cpu.a4 + kObjKind, 36);
  CopyPos(cpu.a4, cpu.a6);
  wr8(cpu.a4 + kObjDirection, direction);
}

// ---- Kind 35: rising, swaying sprite ------------------------------------------------------------------

namespace {

constexpr uint32_t kRiserKind = 35;
constexpr uint32_t kStep = 0x52, kSway = 0x53, kChance = 0x54, kMovement = 0x06;

constexpr uint8_t kSwayDirections[6] = {10, 12, 14, 22, 20, 18};
constexpr int8_t kJitter[32] = {0, 0, 0, 0, 0, 0, 0,  0,  0,  0,  2, 2, 1, 1,  1,  0,
                                0, 0, 0, 0, -1, -1, -1, 0, -2, -2, 0, 3, -3, 0, 0, 0};

uint32_t RiserVariant() { return B(kObjSubKind) == 0 ? 0 : 1; }

void Rise() {
  if (sx16(W(kObjYInt)) <= 96) SetState(4);
  Anim();
  // While kMovement is 0 the sprite animates in place for the 20 counts from set-up. After that
  // kStep times the changes of direction.
  if (B(kMovement) == 0) {
    if (CountDown(kStep)) {
      SetB(kMovement, 2);
      SetB(kStep, 4);
    }
    return;
  }
  if (CountDown(kChance)) {
    SetB(kChance, 10);
    // One random value in 32, drawn every 10 counts, ends the climb early; otherwise it ends at y
    // 96.
    if ((Random() & 0x1f) == 20) SetState(4);
  }
  MoveDir();
  if (CountDown(kStep)) {
    // The base directions lean to one side of 16, then the other, with a jitter of -3 to 3. Sway 3
    // with jitter entry 27 gives 22 + 3 = 25.
    SetB(kObjDirection, (kSwayDirections[B(kSway) % 6] + kJitter[Random() & 0x1f]) & 31);
    SetB(kStep, 8);
    SetB(kSway, B(kSway) >= 5 ? 0 : B(kSway) + 1);
  }
}

}  // namespace

void alder_kind_a35() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 16);
      SetB(kSway, 0);
      SetB(kStep, 20);
      SetB(kChance, 10);
      SetTable(alder_step_table32(384));
      SetB(kObjDirection, 20);
      return Script(alder_effect_script(kRiserKind, RiserVariant()));
    case 2:
      return Rise();
    case 4:
      if (Sub() == 0) {
        SetSub(2);
        SetB(kStep, 28);
        return Script(alder_effect_script(kRiserKind, 2 + RiserVariant()));
      }
      Anim();
      if (CountDown(kStep)) SetState(6);
      return;
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 37: timed scenery sprite --------------------------------------------------------------------

void alder_kind_a37() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, B(kObjVisible) + 1);
      return Script(alder_effect_script(37, B(kObjSubKind) / 2));
    case 2:
      // Set-up leaves kCount alone, so the creator has to supply the lifetime.
      if (CountDownW(kCount)) return alder_obj_free_a();
      Call(alder_obj_scroll_xy);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 39: weak-point overlay ----------------------------------------------------------------------

namespace {

constexpr uint32_t kOverlayKind = 39;
constexpr uint32_t kCore = 0x34, kOffsetY = 0x28, kOffsetX = 0x2a, kFlash = 0x21, kLastHp = 0x50, kThreshold = 0x64;
constexpr uint32_t kFullHp = 3840;

uint32_t Enemy() { return Link(kObjLink); }
// The part whose hit points set the threshold: the second link, or the
// enemy itself when the creator gave none.
uint32_t Core() { return W(kCore) != 0 ? Link(kCore) : Enemy(); }

// Rides its enemy while both links live; else it goes.
bool Follow() {
  const uint32_t enemy = Enemy(), core = Core();
  // A second link that no longer resolves removes the overlay; it does not fall back to the enemy.
  // On false the object is already freed, so callers must leave it alone.
  if (enemy == 0 || core == 0 || State(enemy) >= 4 || State(core) >= 4) {
    alder_obj_free_a();
    return false;
  }
  Place(cpu.a6, Px(enemy) + SW(kOffsetX), Py(enemy) + SW(kOffsetY));
  return true;
}

void OverlayScript() { Script(alder_effect_script(kOverlayKind, B(kObjSubKind))); }
void FullHp() {
  SetW(kObjHitPoints, kFullHp);
  SetW(kLastHp, kFullHp);
}

void Watch() {
  if (!Follow()) return;
  Call(alder_hit_check_small_entry);
  if (W(kObjHitPoints) == W(kLastHp)) return;
  const uint32_t enemy = Enemy(), core = Core();
  // The threshold is an eighth of the core's hit points at set-up, so 4000 gives 500. A hit with
  // the core at 501 and the enemy at 2001 flashes; with the core at 500 or the enemy at 2000 it
  // brings the lasting damaged look.
  if (W(core, kObjHitPoints) > W(kThreshold) && W(enemy, kObjHitPoints) > 2000) {
    SetSub(2);
  } else {
    // Set-up sends sub-kinds 4 and up straight to sub 4, so only 0-3 get here and the result, 4-7,
    // stays below the separate branch for 8 and up.
    SetB(kObjSubKind, B(kObjSubKind) + 4);
    SetSub(4);
  }
  SetB(kObjPriority, 15);
  SetB(kFlash, 72);
  OverlayScript();
}

}  // namespace

void alder_kind_a39() {
  switch (State()) {
    case 0:
      SetState(2);
      if (const uint32_t core = Core()) SetW(kThreshold, W(core, kObjHitPoints) >> 3);
      if (B(kObjSubKind) >= 4) {
        SetSub(4);
        SetB(kObjVisible, B(kObjVisible) + 1);
      }
      SetB(kFlash, 72);
      FullHp();
      return OverlayScript();
    case 2:
      break;
    default:
      return alder_obj_free_a();
  }
  if (B(kObjSubKind) >= 8) {
    if (B(kObjSubKind) == 8 && CountDown(kFlash)) return alder_obj_free_a();
    if (Follow()) Anim();
    return;
  }
  switch (Sub()) {
    case 0:
      return Watch();
    case 2:
      if (CountDown(kFlash)) {
        SetSub(0);
        SetB(kObjPriority, 0);
        // No hits are checked during the flash. Setting both values back to 3840 makes them equal,
        // so Watch waits for a fresh hit.
        return FullHp();
      }
      if (Follow()) Anim();
      return;
    default:
      if (Follow()) Anim();
  }
}
