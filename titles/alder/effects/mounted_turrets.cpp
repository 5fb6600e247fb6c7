// List A kinds 57 and 59: the gun turrets a large enemy carries (they wait,
// then turn toward a player a step at a time and fire bursts of counted
// shots; two of them can be shot down), and a prop with a large hit-point
// reserve that takes its hit look after 200 points of damage.
#include <array>

#include "titles/alder/effects/effects.h"
#include "titles/alder/objects/list_b_services.h"

using namespace kit;

namespace {

// Each turret steps through State: 0 sets up and waits, 2 follows the owner and fires, 4 explodes,
// and any other value frees the object. It keeps a link to its owner and rereads the owner's
// position, look and bits as it runs, so the owner steers it through shared fields. Firing is a
// second state machine in kPhase, one version for sub-kind 0 and one for the rest. The prop uses
// the same State scheme but has no owner.
constexpr uint32_t kTurretKind = 57;
constexpr uint32_t kSlotOffset = 0x3b, kOffsetX = 0x60, kOffsetY = 0x62, kLook = 0x50, kTableLo = 0x52,
                   kTableHi = 0x54, kShotOffsets = 0x6c, kBasePalette = 0x5a, kDesired = 0x51, kPhase = 0x56,
                   kAimTimer = 0x65, kFireTimer2 = 0x57, kWait = 0x20, kOwnerEnded = 0x58, kExplosion = 0x21;
// The owner's fields.
constexpr uint32_t kOwnerLook = 0x50, kOwnerBits = 0x58, kOwnerTableLo = 0x66, kOwnerTableHi = 0x68;

constexpr uint16_t kHitPoints[2][16] = {
    {440, 440, 440, 440, 500, 500, 500, 560, 560, 560, 630, 630, 690, 690, 760, 830},
    {560, 560, 560, 560, 650, 650, 650, 740, 740, 740, 840, 840, 940, 940, 1040, 1150}};
constexpr uint8_t kPauses[2][16] = {{100, 100, 100, 100, 90, 90, 90, 80, 80, 80, 70, 70, 60, 60, 50, 40},
                                    {130, 130, 130, 130, 120, 120, 120, 110, 110, 110, 100, 100, 90, 90, 80, 70}};
constexpr uint8_t kLook1Directions[32] = {0,  1,  2,  3,  4,  5,  6,  7,  7,  7,  8,  9,  10, 11, 12, 14,
                                          15, 16, 17, 18, 20, 21, 22, 22, 23, 23, 26, 27, 28, 29, 30, 31};
constexpr uint16_t kShotSpeeds[16] = {512, 512, 512, 512, 544, 544, 544, 576, 576, 576, 608, 608, 640, 640, 768, 768};

struct Offset {
  int8_t x, y;
};
// The muzzle by turret direction, look 0 (given for directions 8-24) and
// look 1 (a placeholder of ours: the same muzzle, 2 pixels further out).
constexpr Offset kShotOffsets0[32] = {{0, 0},     {0, 0},     {0, 0},    {0, 0},    {0, 0},     {0, 0},     {0, 0},
                                      {0, 0},     {10, -6},   {10, -6},  {10, -8},  {10, -10},  {8, -12},   {6, -14},
                                      {4, -16},   {0, -18},   {0, -18},  {-4, -16}, {-6, -14},  {-8, -12},  {-10, -10},
                                      {-10, -8},  {-10, -6},  {-10, -4}, {-10, -4}, {0, 0},     {0, 0},     {0, 0},
                                      {0, 0},     {0, 0},     {0, 0},    {0, 0}};
// A non-zero x moves 2 further from zero and a negative y 2 further up, so direction 8 goes from
// 10, -6 to 12, -8; zero entries stay zero.
constexpr auto kShotOffsets1 = [] {
  std::array<Offset, 32> t{};
  for (uint32_t d = 0; d < 32; ++d) {
    const Offset o = kShotOffsets0[d];
    t[d] = Offset{int8_t(o.x + (o.x > 0 ? 2 : o.x < 0 ? -2 : 0)), int8_t(o.y + (o.y < 0 ? -2 : 0))};
  }
  return t;
}();

uint32_t Owner() { return Link(kObjLink); }
// The slot offset goes in steps of 4 because it also indexes the 4-byte entries of the owner's
// offset table: slot offset 8 is entry 2, so the mask is 4.
uint32_t Bit() { return 1u << ((B(kSlotOffset) / 4) & 7); }
uint32_t Level16() { return Level(); }

// The script table in use and the shot offsets in use, each held as its
// look (0 or 1).
uint32_t ScriptTable() { return W(kTableLo) | W(kTableHi) << 16; }
void SetScriptTable(uint32_t look) {
  SetW(kTableLo, look);
  SetW(kTableHi, 0);
}
const Offset* ShotOffsets() { return L(kShotOffsets) != 0 ? kShotOffsets1.data() : kShotOffsets0; }
void DirectionScript() {
  const uint32_t direction = B(kObjDirection) & 31;
  Script(ScriptTable() == 0 ? alder_direction_script(direction) : alder_effect_script(kTurretKind, direction / 8));
}

void AtOwner(uint32_t owner) { Place(cpu.a6, Px(owner) + SW(kOffsetX), Py(owner) + SW(kOffsetY)); }
void OwnerPalette(uint32_t owner) { SetW(kObjPalette, W(owner, kObjPalette) != 0 ? 8 : W(kBasePalette)); }

void TurretStart() {
  SetSub(2);
  // This reads and rewrites the same field, so it must run once, which SetSub(2) ensures. The
  // creator's 0, 1 and 2 become 3, 5 and 7, keeping their order.
  SetB(kObjPriority, B(kObjPriority) * 2 + 3);
  SetW(kWait, 512);
  SetB(kObjActive, 0x81);
  SetW(kObjPalette, 27);
  SetW(kBasePalette, 27);
  SetB(kObjFlash, 0);
  SetB(kLook, 0);
  SetB(kOwnerEnded, 0);
  SetW(kObjHitPoints, kHitPoints[rd8(cpu.a5 + kPlayersStarted) == 3 ? 1 : 0][Level16()]);
  SetB(kPhase, 0);
  SetB(kFireTimer2, 70);
  SetB(kAimTimer, 10);
  SetScriptTable(0);
  SetL(kShotOffsets, 0);
  SetB(kObjDirection, 8);
  DirectionScript();
}

void TurretWaits() {
  const uint32_t owner = Owner();
  if (owner == 0) return SetState(6);
  AtOwner(owner);
  Call(alder_obj_visible_448x256);
  OwnerPalette(owner);
  if (CountDownW(kWait)) {
    SetState(2);
    SetSub(0);
  }
  // This test comes last so that it overrides the change to state 2: with all the owner's bits
  // zero, the turret is freed even if its wait has just ended.
  if (B(owner, kOwnerBits) == 0) SetState(6);
}

// Player 1 unless player 1 is out, or player 2 plays higher on the screen.
uint32_t Target() {
  const uint32_t p1 = Record(0), p2 = Record(1);
  if (B(p1, 0) < 14) return p2;
  if (B(p2, 0) >= 14 && Py(p2) < Py(p1)) return p2;
  return p1;
}

// Turns at most one of the 32 directions per 10 counts and stays within 8-24. The comparison does
// not wrap at 32: from 20, a desired 30 climbs to 24 and a desired 2 goes down to 8. kDesired
// keeps the unclamped aim, which FireStep0 tests.
void AimStep() {
  if (!CountDown(kAimTimer)) return;
  SetB(kAimTimer, 10);
  const uint32_t target = Target();
  const uint32_t desired = Aim(Px(target), Py(target));
  SetB(kDesired, desired);
  const uint32_t direction = B(kObjDirection);
  if (desired == direction) return;
  SetB(kObjDirection, desired < direction ? (direction > 8 ? direction - 1 : 8) : (direction < 24 ? direction + 1 : 24));
  DirectionScript();
}

void Fire() {
  if (!Take(alder_obj_alloc_d)) return;
  const uint32_t direction = B(kObjDirection) & 31;
  const Offset o = ShotOffsets()[direction];
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 24);
  Place(cpu.a4, Px() + o.x, Py() + o.y);
  wr8(cpu.a4 + kObjPriority, 48);
  wr8(cpu.a4 + kObjDirection, B(kLook) != 0 ? kLook1Directions[direction] : direction);
  SetTable(cpu.a4, alder_step_table32(kShotSpeeds[Level16()]));
}

// Sub-kind 0 fires on its aiming timer.
void FireStep0() {
  // kAimTimer times both turning and firing here, so the direction holds from phase 2 until phase
  // 0 returns. Once the aim is good, a shot at level 0 takes 40 + 4 + 11 + 100 counts.
  switch (B(kPhase)) {
    case 0:
      AimStep();
      // True within one step of the aim: a desired 12 accepts 11, 12 and 13 (differences 0, 1 and
      // 2), while 10 gives -1, which the mask turns into 255.
      if (((B(kObjDirection) - ((B(kDesired) - 1) & 31)) & 0xff) <= 2) {
        SetB(kPhase, 2);
        SetB(kAimTimer, 40);
      }
      return;
    case 2:
      if (!CountDown(kAimTimer)) return;
      if (alder_b15_budget != 0) {
        SetB(kPhase, 4);
        SetB(kAimTimer, 4);
      } else {
        SetB(kPhase, 0);
        SetB(kAimTimer, 1);
      }
      return;
    case 4:
      if (CountDown(kAimTimer)) {
        SetB(kPhase, 6);
        SetB(kAimTimer, 11);
        Fire();
      }
      return Anim();
    case 6:
      if (CountDown(kAimTimer)) {
        SetB(kPhase, 8);
        SetB(kAimTimer, kPauses[0][Level16()]);
      }
      return Anim();
    default:
      if (CountDown(kAimTimer)) {
        SetB(kPhase, 0);
        SetB(kAimTimer, 1);
      }
  }
}

// Firing has its own timer here, so the shot comes when time is up, whether or not the turret has
// reached its aim. A cycle at level 0 is 130 + 40 + 4 + 11 = 185 counts; the first starts from the
// 70 set in TurretStart.
void FireStep2() {
  const uint32_t pause = kPauses[1][Level16()];
  switch (B(kPhase)) {
    case 0:
      AimStep();
      if (CountDown(kFireTimer2)) {
        SetB(kPhase, 2);
        SetB(kFireTimer2, 40);
      }
      return;
    case 2:
      if (!CountDown(kFireTimer2)) return;
      if (alder_b15_budget != 0) {
        SetB(kPhase, 4);
        SetB(kFireTimer2, 4);
      } else {
        SetB(kPhase, 0);
        SetB(kFireTimer2, pause);
      }
      return;
    case 4:
      if (CountDown(kFireTimer2)) {
        SetB(kPhase, 6);
        SetB(kFireTimer2, 11);
        Fire();
      }
      return Anim();
    default:
      if (CountDown(kFireTimer2)) {
        SetB(kPhase, 0);
        SetB(kFireTimer2, pause);
      }
      return Anim();
  }
}

void HitStep() {
  Call(alder_hit_check_small_entry);
  if (HitFlags() != 0 && B(kObjFlash) == 0) SetB(kObjFlash, 8);
  const uint32_t count = B(kObjFlash);
  if (count == 0) return;
  SetB(kObjFlash, count - 1);
  // From 8, the flash shows palette 8 for two steps, the base for two, then both again, and its
  // last step leaves the base palette. A new hit does not restart a running flash.
  SetW(kObjPalette, count != 1 && ((count - 1) & 2) != 0 ? 8 : W(kBasePalette));
}

void LookChange(uint32_t owner) {
  const uint32_t look = B(owner, kOwnerLook);
  if (look == B(kLook)) return;
  const uint32_t table = W(owner, kOwnerTableLo) | W(owner, kOwnerTableHi) << 16;
  // The owner's table is its picture data: high byte first.
  if (table != 0) {
    // An entry is two words, x then y: slot offset 8 reads x at table + 8 and y at table + 10. A
    // zero table keeps the present offsets.
    SetW(kOffsetX, rd16be(table + B(kSlotOffset)));
    SetW(kOffsetY, rd16be(table + B(kSlotOffset) + 2));
  }
  if (sx8(look) > SB(kLook)) {
    SetScriptTable(1);
    SetL(kShotOffsets, 1);
    SetW(kBasePalette, 0);
    SetW(kObjPalette, 0);
  } else {
    SetScriptTable(0);
  }
  SetB(kLook, look);
  DirectionScript();
}

// The owner cleared this turret's bit: it explodes, without points.
void BitCleared() {
  SetB(kOwnerEnded, 1);
  SetState(4);
  SetSub(0);
}

void TurretRuns() {
  const uint32_t owner = Owner();
  const uint32_t owner_state = owner != 0 ? State(owner) : 6;
  if (owner_state >= 4) {
    // A missing owner counts as state 6, so the turret is freed without exploding. An owner in
    // state 4 or 5 sends it through the explosion, where kOwnerEnded withholds the points.
    SetState(owner_state >= 6 ? 6 : 4);
    SetSub(0);
    return SetB(kOwnerEnded, 1);
  }
  SetB(kObjVisible, B(owner, kObjVisible));
  if (B(kObjVisible) == 0) return;
  AtOwner(owner);
  const int32_t x = Px();
  // Outside 56-456 a look change or cleared bit waits until the turret is back inside. Firing
  // needs the narrower 80-432, so between the two limits sub-kind 0 can be hit but does not fire.
  if (x < 56 || x > 456) return;
  LookChange(owner);
  const bool in_range = x >= 80 && x <= 432;
  if ((B(owner, kOwnerBits) & Bit()) == 0) return BitCleared();
  if (B(kObjSubKind) == 0) {
    if (in_range) FireStep0();
    return HitStep();
  }
  if (!in_range) return;
  OwnerPalette(owner);
  FireStep2();
}

void TurretExplodes() {
  if (Sub() == 0) {
    Call(alder_se_75);
    SetSub(2);
    // Both owner-driven endings set kOwnerEnded, so zero means state 4 was reached another way,
    // and only then is there a score.
    if (B(kOwnerEnded) == 0) {
      if (const uint32_t owner = Owner()) SetB(kObjOwner, B(owner, kObjOwner));
      Score(0x0500);
    }
    SetW(kObjPalette, 0);
    SetB(kExplosion, 49);
    return Script(alder_effect_script(kTurretKind, 4));
  }
  if (CountDown(kExplosion)) SetState(6);
  Anim();
}

}  // namespace

void alder_kind_a57() {
  switch (State()) {
    case 0:
      return Sub() == 0 ? TurretStart() : TurretWaits();
    case 2:
      return TurretRuns();
    case 4:
      return TurretExplodes();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 59: hit-reacting prop ----------------------------------------------------------------------

void alder_kind_a59() {
  constexpr uint32_t kThreshold = 0x34, kReaction = 0x21;
  switch (State()) {
    case 0:
      SetState(2);
      SetW(kObjHitPoints, 30000);
      SetW(kThreshold, 29800);
      SetB(kObjVisible, B(kObjVisible) + 1);
      SetB(kObjPriority, 1);
      return Script(alder_effect_script(59, B(kObjSubKind) & 1));
    case 2:
      Call(alder_obj_scroll_xy);
      Anim();
      Call(alder_obj_cull_160);
      if (Sub() != 0) return;
      Call(alder_hit_check_all);
      // Exactly 29800 already counts as worn down. Sub 2 then stops the hit checks, so the
      // reaction script starts once.
      if (W(kObjHitPoints) > W(kThreshold)) return;
      SetSub(2);
      SetB(kReaction, 125);
      return Script(alder_effect_script(59, 2 + (B(kObjSubKind) & 1)));
    default:
      return alder_obj_free_a();
  }
}
