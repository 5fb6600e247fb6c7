// List A kind 63, the stage decorations: the speakers' portraits the stage
// presentation and its portrait panels bring in, the sprites the scene
// sequencer places (the ending's descending structure with its parts among
// them), parts that follow a leading sprite at an offset, and a few scripted
// movers. None is hit or hurts.
#include "titles/alder/effects/effects.h"

using namespace kit;

namespace {

constexpr uint32_t kDecorationKind = 63;
// Some fields overlap, so a sub-kind can use only one meaning at a time: kShort is the second byte
// of the kCount word, and Structure keeps its speeds at 0x28 and 0x2a, where the following parts
// keep their offsets.
constexpr uint32_t kCount = 0x20, kShort = 0x21, kOffsetY = 0x28, kOffsetX = 0x2a, kDecel = 0x2c, kAccelX = 0x2e,
                   kVariant = 0x3b;
constexpr uint32_t kPhase = 0x3c;  // the presentation's message counter
constexpr uint32_t kPresentationEnds = 0xf0;

void Show() { SetB(kObjVisible, B(kObjVisible) + 1); }
void DecorationScript(uint32_t variant) { Script(alder_effect_script(kDecorationKind, variant)); }
void End() { alder_obj_free_a(); }

uint32_t Leader() { return alder_link_resolve_or_scene(W(kObjLink)); }
// The leader's state; a leader that is gone counts as ended.
uint32_t LeaderState(uint32_t leader) { return leader != 0 ? State(leader) : 6; }
// The position is rebuilt from the leader on each call, so no error builds up. The offsets are
// read as signed words: -48 is stored as 0xffd0 and comes back as -48.
void Follow(uint32_t leader) { Place(cpu.a6, Px(leader) + SW(kOffsetX), Py(leader) + SW(kOffsetY)); }

// A decoration of this kind in a4, linked to the current object.
bool TakeDecoration(uint32_t sub_kind, uint32_t priority, uint32_t variant, uint32_t count, int32_t dx, int32_t dy) {
  // On false nothing has been set up and a4 must not be used; the callers answer by ending
  // themselves.
  if (!Take(alder_obj_alloc_a)) return false;
  wr8(cpu.a4 + kObjActive, 1);
  wr8(cpu.a4 + kObjKind, kDecorationKind);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  wr8(cpu.a4 + kObjPriority, priority);
  wr8(cpu.a4 + kVariant, variant);
  wr16(cpu.a4 + kCount, count);
  wr16(cpu.a4 + kOffsetX, uint32_t(dx));
  wr16(cpu.a4 + kOffsetY, uint32_t(dy));
  wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  // This is only a starting place. The following parts move to leader plus offset in their own
  // state 0, while a Mover's partner keeps it.
  CopyPos(cpu.a4, cpu.a6);
  return true;
}

// ---- Sub-kinds 0 and 2: a two-part portrait of the presentation ----------------------------------

// It ends with the presentation (or when the presentation is gone).
void PortraitRun() {
  const uint32_t link = W(kObjLink);
  // With a link of zero there is nothing to watch, and this test never ends the portrait.
  if (link != 0) {
    const uint32_t leader = alder_link_resolve(link);
    if (leader == 0 || B(leader, kPhase) == kPresentationEnds) return SetState(4);
  }
  Anim();
  Call(alder_obj_visible_32);
}

void Portrait() {
  switch (State()) {
    case 0: {
      SetB(kObjPriority, 61);
      const uint32_t variant = B(kVariant);
      // The second part is taken before anything is shown, so when the list is full the portrait
      // ends whole rather than appearing as one half.
      if (!Take(alder_obj_alloc_a)) return End();
      wr8(cpu.a4 + kObjActive, 1);
      wr8(cpu.a4 + kObjKind, kDecorationKind);
      wr8(cpu.a4 + kObjSubKind, 2);
      wr8(cpu.a4 + kVariant, variant);
      // The part gets the portrait's own link, not a link to the portrait, so both halves watch
      // the same leader and end independently by the same test.
      wr16(cpu.a4 + kObjLink, W(kObjLink));
      CopyPos(cpu.a4, cpu.a6);
      SetState(2);
      return DecorationScript(variant != 0 ? 1 : 0);
    }
    case 2:
      return PortraitRun();
    default:
      return End();
  }
}

void PortraitPart() {
  switch (State()) {
    case 0:
      SetB(kObjPriority, 62);
      SetState(2);
      return DecorationScript(B(kVariant) != 0 ? 3 : 2);
    case 2:
      return PortraitRun();
    default:
      return End();
  }
}

// ---- Sub-kind 4: the right portrait, which hands over to a panel -------------------------------

void RightPortrait() {
  switch (State()) {
    case 0:
      SetW(kCount, 320);
      SetB(kObjPriority, 61);
      SetState(2);
      return DecorationScript(4);
    case 2:
      if (CountDownW(kCount)) return SetState(4);
      Anim();
      return Call(alder_obj_visible_32);
    case 4:
      // The panel takes over this place and link. If no object is free the portrait still ends,
      // just without a panel.
      if (Take(alder_obj_alloc_a)) {
        wr8(cpu.a4 + kObjActive, 1);
        wr8(cpu.a4 + kObjKind, 30);
        wr8(cpu.a4 + kObjSubKind, 4);
        CopyPos(cpu.a4, cpu.a6);
        wr16(cpu.a4 + kObjLink, W(kObjLink));
      }
      return End();
    default:
      return End();
  }
}

// ---- Sub-kinds 6 and 8: sprites of the scene sequencer ----------------------------------------------

void Drifter() {
  if (State() == 0) {
    Show();
    SetState(2);
    return DecorationScript(5);
  }
  // State 0 sets no count, so whoever places this sprite must fill kCount first. Climber's first
  // step relies on the same.
  if (State() != 2 || CountDownW(kCount)) return End();
  Call(alder_obj_scroll_x);
  Anim();
}

// The offsets are signed bytes, so a part can sit at most 127 pixels right of or below its leader.
struct Follower {
  uint8_t sub_kind, priority;
  int8_t dx, dy;
};
constexpr Follower kFollowers[3] = {{10, 9, 0, 0}, {12, 5, 48, 32}, {20, 6, 48, 32}};

void Climber() {
  if (State() == 0) {
    Show();
    SetState(2);
    return DecorationScript(6);
  }
  if (State() != 2) return End();
  switch (Sub()) {
    case 0:
      if (CountDownW(kCount)) {
        SetSub(2);
        SetW(kCount, 640);
        DecorationScript(7);
      }
      break;
    case 2:
      if (CountDownW(kCount)) return End();
      // The count was loaded with 640, so the parts appear after 200 frames and the climb starts
      // with 440 left. The 400 passed to them counts only for sub-kind 10; with variant 0,
      // LatePart replaces it with its own 40.
      if (W(kCount) <= 440) {
        SetSub(4);
        for (const Follower& f : kFollowers)
          if (!TakeDecoration(f.sub_kind, f.priority, 0, 400, f.dx, f.dy)) return End();
      }
      break;
    default:
      if (CountDownW(kCount)) return End();
      SetPy(Py() - 1);
  }
  Call(alder_obj_scroll_x);
  Anim();
}

// ---- Sub-kinds 10, 12 and 20: parts that follow their leader ---------------------------------------

void TiedRun() {
  const uint32_t leader = Leader();
  // A missing leader reads as state 6 and ends the part here, so the lines below never use a zero
  // leader.
  if (LeaderState(leader) >= 4) return End();
  // This overrides the part's own Show: the parts vanish and return with their leader, as when
  // Structure hides itself for 100 frames.
  SetB(kObjVisible, B(leader, kObjVisible) != 0 ? 1 : 0);
  if (CountDownW(kCount)) return End();
  Follow(leader);
  Anim();
}

void Tied() {
  if (State() == 0) {
    Show();
    // Without a leader the part keeps the position copied when it was taken.
    if (const uint32_t leader = Leader()) Follow(leader);
    SetState(2);
    return DecorationScript(B(kVariant) != 0 ? 1 : 0);
  }
  if (State() != 2) return End();
  TiedRun();
}

// Hidden for 40 frames, then shown until its leader ends; with the variant
// flag set it is a tied part.
void LatePart(uint32_t first_script) {
  if (State() == 0) {
    if (const uint32_t leader = Leader()) Follow(leader);
    SetState(2);
    if (B(kVariant) != 0) {
      Show();
      return DecorationScript(first_script + 1);
    }
    SetW(kCount, 40);
    return DecorationScript(first_script);
  }
  if (State() != 2) return End();
  if (B(kVariant) != 0) return TiedRun();
  const uint32_t leader = Leader();
  if (LeaderState(leader) >= 4) return End();
  // Nothing clears the flag again, so unlike a tied part this one stays visible even while its
  // leader is hidden.
  if (CountDownW(kCount)) SetB(kObjVisible, 1);
  Follow(leader);
  Anim();
}

// ---- Sub-kind 14: the ending's descending structure --------------------------------------------------

bool Take14Part(uint32_t kind, uint32_t sub_kind, uint32_t priority) {
  // Unlike TakeDecoration this copies no position; the caller sets what it needs through a4.
  if (!TakeA(1, kind, sub_kind)) return false;
  wr8(cpu.a4 + kObjPriority, priority);
  wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  return true;
}

bool StructureParts() {
  struct Part {
    uint8_t sub_kind, priority;
    int8_t dx, dy;
  };
  static constexpr Part kParts[3] = {{10, 14, 0, 0}, {12, 10, -48, 32}, {20, 11, -48, 32}};
  // Variant 1 makes all three tied parts, so LatePart leaves their count of 1500 alone.
  for (const Part& p : kParts)
    if (!TakeDecoration(p.sub_kind, p.priority, 1, 1500, p.dx, p.dy)) return false;
  if (!Take14Part(60, 6, 2)) return false;
  wr16(cpu.a4 + kCount, 1499);
  wr16(cpu.a4 + kOffsetX, 0);
  SetPy(cpu.a4, 976);
  if (!Take14Part(70, 0, 1)) return false;
  Place(cpu.a4, 288, 912);
  wr16(cpu.a4 + kOffsetX, 0);
  return true;
}

void Structure() {
  constexpr uint32_t kSpeedY = 0x28, kSpeedX = 0x2a;
  if (State() == 0) {
    Show();
    if (!StructureParts()) return End();
    SetB(kObjPriority, 12);
    SetState(2);
    return DecorationScript(0);
  }
  if (State() != 2) return End();
  switch (Sub()) {
    case 0: {
      // y is read before the step: at 63 it moves to 64 and stays in this step, at 64 it moves to
      // 65 and goes on. The word is compared unsigned, so the start must not be negative.
      const uint32_t y = W(kObjYInt);
      SetPy(Py() + 1);
      if (y >= 64) {
        SetSub(2);
        SetW(kCount, 360);
      }
      return;
    }
    case 2: {
      const uint32_t record = Leader();
      // It hangs still until the leader's sub-state is exactly 10, and also while there is no
      // leader.
      if (record == 0 || B(record, kObjSubState) != 10) return;
      SetSub(4);
      SetW(kSpeedY, 256);
      SetW(kDecel, 4);
      if (!Take(alder_obj_alloc_a)) return End();
      wr8(cpu.a4 + kObjActive, 1);
      wr8(cpu.a4 + kObjKind, 60);
      wr8(cpu.a4 + kObjSubKind, 4);
      wr16(cpu.a4 + kCount, 8);
      Place(cpu.a4, 384, 96);
      wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
      return;
    }
    case 4:
      // Speed is in 1/256 pixel, hence the factor 256 for the 16.16 position. It runs 252, 248 and
      // so on to 0 in 64 frames, about 31.5 pixels down. The end test is for exactly zero, so the
      // start speed must be a multiple of the deceleration.
      SetW(kSpeedY, W(kSpeedY) - W(kDecel));
      AddY(SW(kSpeedY) * 256);
      if (W(kSpeedY) == 0) {
        SetSub(6);
        SetW(kCount, 100);
        SetB(kObjVisible, 0);
      }
      return;
    case 6:
      if (CountDownW(kCount)) {
        SetSub(8);
        SetW(kSpeedX, 128);
        SetW(kAccelX, 16);
        SetW(kCount, 480);
        SetB(kObjVisible, 1);
      }
      return;
    default:
      // State 4 first: the ending's flow waits to see it.
      if (CountDownW(kCount)) SetState(4);
      Call(alder_obj_accel_x_add);
      Call(alder_obj_cull_160);
  }
}

// ---- Sub-kinds 16 and 18: a pair that moves right ----------------------------------------------------

void Mover(bool lead) {
  if (State() == 0) {
    Show();
    if (lead) {
      SetW(kCount, 100);
      // The partner starts at the same place with the same count and then moves by itself; it
      // never reads the lead's position. At 2 pixels a frame both cover about 200 pixels.
      if (!TakeDecoration(18, 9, 0, 100, 0, 0)) return End();
    }
    SetState(2);
    return DecorationScript(lead ? 2 : 3);
  }
  if (State() != 2 || CountDownW(kCount)) return End();
  SetPx(Px() + 2);
  Anim();
}

// ---- Sub-kinds 22 and 24: sprites that end with a step of their leader ------------------------------

bool LeaderPassed14() {
  const uint32_t leader = Leader();
  // A missing leader gives false, so these sprites stay on, where the tied parts would end.
  return leader != 0 && B(leader, kObjSubState) >= 14;
}

void Centred(bool two_scripts) {
  if (State() == 0) {
    Show();
    Place(cpu.a6, 192, 128);
    SetState(2);
    return DecorationScript(4);
  }
  if (State() != 2) return End();
  if (!two_scripts) {
    // The sprite is still animated in this call; the next one finds state 4 and frees it.
    if (LeaderPassed14()) SetState(4);
    return Anim();
  }
  if (Sub() == 0) {
    if (LeaderPassed14()) {
      SetSub(2);
      // The closing script gets 32 frames, counted in a byte, before the sprite ends.
      SetB(kShort, 32);
      return DecorationScript(5);
    }
    return Anim();
  }
  if (CountDown(kShort)) SetState(4);
  Anim();
}

}  // namespace

void alder_kind_a63() {
  // Sub-kinds are even numbers, so half of one picks the case: 12 gives 6 and 20 gives 10, both
  // LatePart with different first scripts. From 24 up everything takes the default.
  switch (B(kObjSubKind) / 2) {
    case 0:
      return Portrait();
    case 1:
      return PortraitPart();
    case 2:
      return RightPortrait();
    case 3:
      return Drifter();
    case 4:
      return Climber();
    case 5:
      return Tied();
    case 6:
      return LatePart(0);
    case 7:
      return Structure();
    case 8:
      return Mover(true);
    case 9:
      return Mover(false);
    case 10:
      return LatePart(2);
    case 11:
      return Centred(true);
    default:
      return Centred(false);
  }
}
