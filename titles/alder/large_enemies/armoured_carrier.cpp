// List B kind 26: the fourth form of scene 5's boss, an armoured carrier.
// It scrolls the stage on to its place and sways the view while its core,
// cover and side targets are fought; two kind-25 pods carry out its attack
// orders and a kind-27 gun core rides on it. When the core falls or its
// time runs out it removes the leader (the first form's hull), makes the
// final form (kind 19) and breaks up in thirteen explosions.
#include "titles/alder/large_enemies/scene5_boss.h"

using namespace kit;
using namespace scene5_boss;

namespace {

// Body fields.
constexpr uint32_t kBlastsLeft = 0x20, kBlastTimer = 0x54, kEndFlag = 0x5e, kFightTime = 0x62, kOrder = 0x64,
                   kOrderIndex = 0x65, kBusy = 0x66, kDone = 0x67, kLost = 0x6a, kHitRelay = 0x6b;
// Part fields.
constexpr uint32_t kTimer = 0x54, kCoverFlash = 0x70;

constexpr uint8_t alder_b26_order_table[8] = {1, 3, 3, 1, 2, 3, 1, 2};
constexpr uint16_t alder_b26_side_hp_table[2][7] = {{600, 640, 720, 800, 880, 1000, 1200},
                                                    {800, 840, 920, 1000, 1080, 1200, 1400}};
constexpr uint16_t alder_b26_core_hp_table[2][7] = {{3800, 4400, 5000, 5600, 6200, 6800, 7400},
                                                    {4800, 5400, 6000, 6600, 7200, 7800, 8400}};
// Written as the explosion's words +0x28 and +0x2a, by the explosions left.
constexpr int8_t alder_b26_debris_table[14][2] = {{-16, 96},  {-32, -48}, {-32, -44}, {-28, 104}, {-18, 60},
                                                  {-16, -32}, {0, 48},    {20, 80},   {-28, -48}, {-28, 32},
                                                  {-16, 96},  {0, 16},    {-32, 80},  {-22, 98}};

struct PartRecord {
  uint8_t active, kind, sub_kind, part, priority;
  int16_t dx, dy;
};
constexpr PartRecord kParts[7] = {
    {0x83, 27, 0, 0, 6, 144, -16}, {0x81, 26, 0, 2, 15, 36, -11},  {0x81, 26, 1, 2, 4, -26, -11},
    {0x83, 26, 0, 4, 68, 53, -15}, {0x81, 26, 0, 6, 68, 53, -15},  {0x81, 25, 0, 12, 13, -53, -11},
    {0x81, 25, 1, 12, 13, -6, -11},
};

uint32_t Two(uint32_t body) { return body != 0 && B(body, kPlayers) == 3 ? 1 : 0; }
void ScrollFollow() { Call(alder_obj_scroll_xy); }

// ---- Body ----------------------------------------------------------------------------------------

void alder_b26_body_init() {
  SetSub(2);
  SetB(kObjActive, 0x83);
  SetB(kObjPriority, 5);
  SetB(kObjVisible, 1);
  for (uint32_t f : {0x3du, 0x5au, kSwayToggle, kEndFlag, kOrder, kOrderIndex, kDone, kLost, kHitRelay}) SetB(f, 0);
  SetB(kBusy, 1);
  alder_boss_scroll_speeds(0, 0);
  SetW(kFightTime, 5400);
  SetW(kSwayCount, 80);
  SetL(kSwaySpeed, 0x3000);
  SetB(kPlayers, PlayersBits());
  LargeScript(kScS5CarrierBody);
  for (const PartRecord& r : kParts) {
    if (!NewOffsetPart(r.active, r.kind, r.part, r.sub_kind, r.priority, r.dx, r.dy)) return;
  }
}

void BodyEntry() {
  switch (Sub()) {
    case 0:
      return alder_b26_body_init();
    case 2:
      alder_boss_scroll_vx = 0x10000;
      if (rd16(cpu.a5 + 0x8030) >= 6144) {
        SetSub(4);
        alder_boss_scroll_speeds(0, -0x8000);
      }
      break;
    default:
      if (rd16(cpu.a5 + 0x8032) <= 5216) {
        SetState(2);
        SetSub(0);
        alder_boss_scroll_vy = 0;
      }
      break;
  }
  ScrollFollow();
  HitLarge();
}

void alder_b26_issue_order() {
  if (B(kOrder) != 0 || B(kBusy) != 0) return;
  SetB(kOrder, alder_b26_order_table[B(kOrderIndex) & 7]);
  SetB(kOrderIndex, (B(kOrderIndex) + 1) & 7);
  SetB(kDone, 0);
  SetB(kBusy, 1);
}

void BodyFight() {
  alder_boss_scroll_speeds(0, 0);
  if (CountDownW(kFightTime) || B(kEndFlag) != 0) {
    SetState(4);
    return ScrollFollow();
  }
  alder_b26_issue_order();
  Sway();
  ScrollFollow();
  HitLarge();
}

void BodyEnd() {
  switch (B(kObjStep2)) {
    case 0: {
      SetB(kObjStep2, 2);
      alder_boss_phase_flag = 1;
      wr16(cpu.a5 + kLoopSound, 0);
      const uint32_t leader = Parent();
      if (leader != 0) SetB(leader, kObjState, 6);
      alder_status_request = 0x81;
      StopVoice(15);
      alder_boss_scroll_vy = -0x6400;
      break;
    }
    case 2:
      // The final form keeps to the screen (no link). A full list is tried
      // again next frame: the boss must go on.
      if (NextForm(19, 53, -15, 0)) {
        SetB(kObjStep2, 4);
        SetB(kBlastTimer, 22);
        SetW(kBlastsLeft, 13);
      }
      break;
    default:
      if (CountDown(kBlastTimer)) {
        SetB(kBlastTimer, 22);
        if (CountDownW(kBlastsLeft)) {
          alder_boss_scroll_vy = 0;
          SetState(6);
        }
        const uint32_t i = W(kBlastsLeft) % 14;
        if (Take(alder_spawn_a73_here)) {
          wr8(cpu.a4 + kObjSubKind, 1);
          wr16(cpu.a4 + 0x28, uint32_t(alder_b26_debris_table[i][0]));
          wr16(cpu.a4 + 0x2a, uint32_t(alder_b26_debris_table[i][1]));
          Call(alder_se_84);
        }
      }
      break;
  }
  ScrollFollow();
}

// ---- Side targets, cover and core -----------------------------------------------------------------

void SideSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 10);
  SetB(kSilent, 0);
  SetW(kObjHitPoints, alder_b26_side_hp_table[Two(Parent())][Group7()]);
  LargeScript(kScS5CarrierSide + (B(kObjSubKind) & 1));
}

void SideActive() {
  const uint32_t body = Parent();
  if (body == 0 || B(body, kEndFlag) != 0) {
    SetB(kSilent, 1);
    return SetState(4);
  }
  Follow(body);
  Anim();
  HitAndFlash();
}

void SideDestroyed() {
  if (B(kObjStep2) == 0) {
    SetB(kObjStep2, 2);
    SetW(kObjPalette, 0);
    SetB(kTimer, 50);
    Points(0x800);
    AddY(-16 * 0x10000);
    Call(alder_se_84);
    LargeScript(kScExplosion);
    return;
  }
  Anim();
  if (CountDown(kTimer)) SetState(6);
}

void CoverSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 4);
  SetB(kCoverFlash, 0);
  LargeScript(kScS5CarrierCover);
}

// The cover flashes when the core under it is hit.
void CoverActive() {
  const uint32_t body = Parent();
  if (body == 0 || B(body, kEndFlag) != 0) return SetState(4);
  Follow(body);
  HitLarge();
  if (B(body, kHitRelay) == 1 && B(kCoverFlash) == 0) SetB(kCoverFlash, 8);
  if (B(kCoverFlash) == 0) return;
  const uint32_t count = B(kCoverFlash) - 1;
  SetB(kCoverFlash, count);
  SetW(kObjPalette, count != 0 && (count & 2) ? 8 : 0);
}

void CoreSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  alder_status_mode = (alder_status_mode & 0xff00) | 1;
  SetB(kObjTargetPriority, 5);
  SetB(kSilent, 0);
  SetW(kObjHitPoints, alder_b26_core_hp_table[Two(Parent())][Group7()]);
  LargeScript(kScS5CarrierCore);
}

void CoreActive() {
  const uint32_t body = Parent();
  if (body == 0 || State(body) >= 4) {
    SetB(kSilent, 1);
    return SetState(4);
  }
  Follow(body);
  HitAndFlash();
  SetB(body, kHitRelay, HitFlags() != 0 ? 1 : 0);
}

void CoreDestroyed() {
  SetState(6);
  Points(0x4000);
  const uint32_t body = Parent();
  if (body != 0) SetB(body, kEndFlag, 1);
}

void Body() { RunStatesB(BodyEntry, BodyFight, BodyEnd); }
void Side() { RunStatesB(SideSetUp, SideActive, SideDestroyed); }
void Cover() { RunStatesB(CoverSetUp, CoverActive, [] { SetState(6); }); }
void Core() { RunStatesB(CoreSetUp, CoreActive, CoreDestroyed); }

constexpr Routine kPartTable[4] = {Body, Side, Cover, Core};

}  // namespace

void alder_kind_b26() { kPartTable[(Part() / 2) & 3](); }
