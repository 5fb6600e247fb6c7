// List B kind 22: the first form of scene 5's boss, an armoured hull with
// a core, a plate, a fitting and a guard, carrying kind 23's gun block. It
// fades the music, takes over the scroll, comes down into view and sways
// the view while it is fought; when its core falls or its time runs out
// it makes the second form (kind 24) and stays on as a hull, leading the
// later forms, until the fourth form removes it.
#include "titles/alder/large_enemies/scene5_boss.h"

using namespace kit;
using namespace scene5_boss;

namespace {

// Body fields.
constexpr uint32_t kDamageMask = 0x5a, kShieldGone = 0x5e, kCoreGone = 0x61, kTimeLimit = 0x62, kBlinkTimer = 0x64,
                   kBlinkToggle = 0x65;
// Part fields.
constexpr uint32_t kBlastsLeft = 0x20, kBlastTimer = 0x54, kThresholds = 0x56, kOwnStages = 0x5b;

enum PartId : uint32_t { kBody, kCore, kPlate, kFitting, kGuard };

// Hit points by level group (seven columns), one player then two.
constexpr uint16_t alder_b22_core_hp_table[2][7] = {{1800, 2000, 2200, 2400, 2600, 2800, 3200},
                                                    {2200, 2400, 2600, 2800, 3000, 3200, 3600}};
constexpr uint16_t alder_b22_plate_hp_table[2][7] = {{3000, 3200, 3400, 3600, 3800, 4000, 4400},
                                                     {4000, 4200, 4400, 4600, 4800, 5000, 5400}};
constexpr uint16_t alder_b22_fitting_hp_table[7] = {800, 840, 880, 920, 960, 1000, 1040};
constexpr uint16_t alder_b22_guard_hp_table[7] = {600, 640, 680, 720, 760, 800, 840};
// The plate's damage stages: 3/8, 2/8 and 1/8 of its row's hit points.
struct StageRows {
  uint16_t v[2][7][3];
  constexpr StageRows() : v{} {
    for (int two = 0; two < 2; ++two)
      for (int g = 0; g < 7; ++g)
        for (int k = 0; k < 3; ++k) v[two][g][k] = uint16_t(alder_b22_plate_hp_table[two][g] * (3 - k) / 8);
  }
};
constexpr StageRows alder_b22_plate_stage_table;

struct PartRecord {
  uint8_t kind, part, priority;
  int16_t dx, dy;
};
constexpr PartRecord kParts[5] = {
    {22, 2, 9, 81, 30}, {22, 4, 9, 113, -2}, {22, 6, 25, 177, 62}, {22, 8, 5, 48, 62}, {23, 0, 5, 48, 94},
};

struct Wreck {
  uint16_t points;
  uint8_t blasts, interval, sub_kind;
  int8_t offsets[3][2];  // by the explosions left after the count
};
constexpr Wreck kWrecks[5] = {
    {},
    {0x1000, 2, 22, 3, {{-32, 28}, {-48, 44}}},
    {0x3000, 3, 20, 1, {{64, 56}, {18, 46}, {40, 32}}},
    {0x1000, 3, 16, 3, {{32, 24}, {56, 0}, {64, 32}}},
    {0x200, 2, 16, 3, {{8, 32}, {0, 16}}},
};

uint32_t Body() { return Parent(); }
uint32_t Two(uint32_t body) { return B(body, kPlayers) == 3 ? 1 : 0; }

// The status display's boss entries blink every 44 frames.
void alder_b22_blink() {
  if (B(kBlinkTimer) != 0) return SetB(kBlinkTimer, B(kBlinkTimer) - 1);
  SetB(kBlinkToggle, B(kBlinkToggle) ^ 1);
  SetB(kBlinkTimer, 43);
  alder_status_request = B(kBlinkToggle) != 0 ? 0x81 : 0x80;
}

void ScrollFollow() { Call(alder_obj_scroll_xy); }

void SpawnParts() {
  for (const PartRecord& r : kParts) {
    if (!NewOffsetPart(0x81, r.kind, r.part, 0, r.priority, r.dx, r.dy)) return;
  }
}

void BodyArrival() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetW(0x20, 300);
      return Call(alder_sound_fade_long);
    case 2:
      if (!CountDownW(0x20)) return;
      SetSub(4);
      SetB(kObjActive, 0x83);
      SetB(kObjPriority, 5);
      SetB(kObjVisible, 1);
      alder_boss_active = 1;
      SetB(kObjTargetPriority, 0);
      for (uint32_t f : {kDamageMask, kSwayToggle, kShieldGone, kCoreGone, kBlinkTimer}) SetB(f, 0);
      Play(11);
      Request(220, 0x1000, 0);
      wr16(cpu.a5 + kLoopSound, 117);
      SetW(kTimeLimit, 5400);
      SetW(kSwayCount, 80);
      SetL(kSwaySpeed, 0x3000);
      alder_boss_scroll_vx = int32_t(0xff08ffff);
      Place(cpu.a6, -144, -143);
      SetB(kPlayers, PlayersBits());
      LargeScript(kScS5HullBody);
      SpawnParts();
      alder_b22_blink();
      return ScrollFollow();
    default:
      alder_boss_scroll_speeds(0, -0xc000);
      if (rd16(cpu.a5 + 0x8032) <= 5440) {
        SetState(2);
        SetSub(0);
        if (Take(alder_obj_alloc_a)) {
          wr8(cpu.a4 + kObjActive, 2);
          wr8(cpu.a4 + kObjKind, 74);
          wr8(cpu.a4 + kObjSubKind, 5);
          wr8(cpu.a4 + kObjTargetPriority, 1);
        }
      }
      alder_b22_blink();
      HitLarge();
      return ScrollFollow();
  }
}

void alder_b22_body_fight() {
  alder_boss_scroll_speeds(0, 0);
  if (CountDownW(kTimeLimit) || B(kCoreGone) != 0) {
    SetState(4);
    return ScrollFollow();
  }
  alder_b22_blink();
  Sway();
  ScrollFollow();
  HitLarge();
}

void alder_b22_body_handover() {
  if (B(kObjStep2) == 0) {
    alder_boss_phase_flag = 1;
    // A full list is tried again next frame: the boss must go on.
    if (NextForm(24, -47, 0, alder_link_of(cpu.a6))) SetB(kObjStep2, 2);
  }
  alder_b22_blink();
  ScrollFollow();
  HitLarge();
}

void BodyHandler() { RunStatesB(BodyArrival, alder_b22_body_fight, alder_b22_body_handover); }

// ---- Parts -----------------------------------------------------------------------------------------

PartId Which() { return PartId(Part() / 2 % 5); }

void PartSetUp() {
  const uint32_t body = Body();
  const uint32_t two = body != 0 ? Two(body) : 0, g = Group7();
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kSilent, 0);
  switch (Which()) {
    case kCore:
      SetB(kObjActive, 0x83);
      SetB(kObjTargetPriority, 3);
      SetW(kObjHitPoints, alder_b22_core_hp_table[two][g]);
      return LargeScript(kScS5HullCore);
    case kPlate:
      SetB(kObjTargetPriority, 4);
      SetW(kObjHitPoints, alder_b22_plate_hp_table[two][g]);
      SetL(kThresholds, Addr(alder_b22_plate_stage_table.v[two][g]));
      return LargeScript(kScS5HullPlate);
    case kFitting:
      SetB(kObjTargetPriority, 6);
      SetW(kObjHitPoints, alder_b22_fitting_hp_table[g]);
      return LargeScript(kScS5HullFitting);
    default:
      SetB(kObjActive, 0x83);
      SetB(kObjTargetPriority, 5);
      SetW(kObjHitPoints, alder_b22_guard_hp_table[g]);
      return LargeScript(kScS5HullGuard);
  }
}

void EndSilently() {
  SetB(kSilent, 1);
  SetState(4);
}

// The plate's stages: every threshold the hit points are down to counts,
// several in one frame when a hit was large.
void PlateStages(uint32_t body) {
  for (uint32_t s = Sub(); s <= 2; ++s) {
    if (SW(kObjHitPoints) > int32_t(rd16(L(kThresholds) + 2 * s))) return;
    SetB(body, kDamageMask, B(body, kDamageMask) | (1u << s));
    SetB(kOwnStages, B(kOwnStages) | (1u << s));
    LargeScript(kScS5HullPlate + s);
    if (s == 2) return;
    SetSub(s + 1);
  }
}

void PartActive() {
  const uint32_t body = Body();
  const PartId part = Which();
  if (body == 0) return EndSilently();
  const bool gone = part == kCore ? State(body) >= 4 : B(body, kCoreGone) != 0;
  if (gone) return EndSilently();
  Follow(body);
  switch (part) {
    case kCore:
      if (B(body, kShieldGone) != 0) SetB(kObjActive, 0x81);
      break;
    case kPlate:
      PlateStages(body);
      break;
    case kFitting:
      if (B(body, kDamageMask) & 1) return EndSilently();
      Anim();
      break;
    default:
      if (B(body, kShieldGone) != 0) SetB(kObjActive, 0x81);
      Anim();
      break;
  }
  HitAndFlash();
}

void PartWreck() {
  const PartId part = Which();
  const Wreck& w = kWrecks[part];
  const uint32_t body = Body();
  if (B(kObjStep2) == 0) {
    SetB(kObjStep2, 2);
    SetW(kObjPalette, 0);
    SetB(kBlastTimer, w.interval);
    SetW(kBlastsLeft, w.blasts);
    Points(w.points);
    if (part == kCore && body != 0) SetB(body, kCoreGone, 1);
    return;
  }
  if (part == kPlate || body == 0) {
    ScrollFollow();
  } else {
    Follow(body);
  }
  if (!CountDown(kBlastTimer)) return;
  SetB(kBlastTimer, w.interval);
  if (CountDownW(kBlastsLeft)) SetState(6);
  const uint32_t left = W(kBlastsLeft);
  Debris(w.sub_kind, w.offsets[left][0], w.offsets[left][1]);
}

void PartHandler() { RunStatesB(PartSetUp, PartActive, PartWreck); }

}  // namespace

void alder_kind_b22() {
  if (Part() == 0) return BodyHandler();
  PartHandler();
}
