// List B kind 21: the three guns list B kind 3 carries. A gun cannot be
// hit; it keeps its place on its carrier, flashes with it, fires two
// four-way volleys each time the carrier enters its firing phase and
// explodes shortly after the carrier is destroyed.
#include "titles/alder/large_enemies/large_enemies.h"

using namespace kit;

namespace {

constexpr uint32_t kFirstDelay = 0x50, kSecondDelay = 0x51, kPattern = 0x68, kOffsetX = 0x2a, kOffsetY = 0x28;
// The carrier's fields.
constexpr uint32_t kCarrierPhase = 0x59, kCarrierPattern = 0x68;

// The delays of a gun (first in the low byte, second in the high) by the
// carrier's pattern value and the gun's sub-kind.
constexpr uint16_t D(uint32_t first, uint32_t second) { return uint16_t(second << 8 | first); }
constexpr uint16_t kDelayRows[8][4] = {
    {D(72, 48), D(72, 72), D(72, 24), D(0, 0)},  {D(72, 48), D(72, 24), D(72, 72), D(0, 0)},
    {D(72, 48), D(24, 72), D(120, 24), D(0, 0)}, {D(72, 48), D(120, 24), D(24, 72), D(0, 0)},
    {D(48, 32), D(48, 40), D(48, 24), D(0, 0)},  {D(48, 32), D(48, 24), D(48, 40), D(0, 0)},
    {D(40, 32), D(8, 40), D(72, 24), D(0, 0)},   {D(40, 32), D(72, 24), D(8, 40), D(0, 0)},
};
struct DelayTable {
  uint16_t entry[20 * 4];
  constexpr DelayTable() : entry{} {
    for (uint32_t row = 0; row < 20; ++row)
      for (uint32_t sub_kind = 0; sub_kind < 4; ++sub_kind)
        entry[row * 4 + sub_kind] = kDelayRows[row < 16 ? row & 3 : row - 12][sub_kind];
  }
};
constexpr DelayTable alder_b21_delay_table;

// The entry of a pattern value and sub-kind; values past the table take
// its last row.
uint32_t Delays(uint32_t pattern, uint32_t sub_kind) {
  return alder_b21_delay_table.entry[(pattern < 20 ? pattern : 19) * 4 + (sub_kind & 3)];
}

void FollowCarrier(uint32_t carrier) {
  if (carrier != 0) Place(cpu.a6, Px(carrier) + SW(kOffsetX), Py(carrier) + SW(kOffsetY));
}

void alder_b21_fire(uint32_t start_direction) {
  const uint32_t table = alder_step_table32(0x400);
  for (uint32_t k = 0; k < 4; ++k) {
    if (!NewShot(0x81, 11, 0, -13)) break;
    wr8(cpu.a4 + kObjDirection, (start_direction + 8 * k) & 31);
    SetTable(cpu.a4, table);
  }
  Call(alder_se_55_alt);
  SetB(kObjTimer, 8);
  LargeScript(kScGunFiring);
}

// A countdown of the firing cycle: at 0 the next step.
bool Counted(uint32_t at, uint32_t next) {
  if (!CountDown(at)) return false;
  SetSub(next);
  return true;
}

void FiringCycle(uint32_t carrier) {
  switch (Sub()) {
    case 0:
      if (B(carrier, kCarrierPhase) != 2) return;
      SetSub(2);
      SetB(kPattern, B(carrier, kCarrierPattern));
      SetW(kFirstDelay, Delays(B(kPattern), B(kObjSubKind)));
      return;
    case 2:
    case 10:
      if (Counted(Sub() == 2 ? kFirstDelay : kSecondDelay, Sub() + 2)) {
        SetB(kObjTimer, 8);
        LargeScript(kScGunReady);
      }
      return;
    case 4:
    case 12: {
      const uint32_t start = Sub() == 4 ? 4 : 0;
      if (Counted(kObjTimer, Sub() + 2)) alder_b21_fire(start);
      return;
    }
    case 6:
    case 14:
      if (Counted(kObjTimer, Sub() + 2)) {
        SetB(kObjTimer, 8);
        LargeScript(kScGunAfter);
      }
      return;
    case 8:
    case 16:
      if (Counted(kObjTimer, Sub() + 2)) LargeScript(kScGunIdle);
      return;
    default:
      if (B(carrier, kCarrierPhase) != 3) return;
      SetSub(0);
      SetB(kObjTimer, 8);
  }
}

void Active() {
  const uint32_t carrier = Parent();
  if (ParentState(carrier) >= 4) return SetStateLong(4);
  SetW(kObjPalette, W(carrier, kObjPalette));
  FollowCarrier(carrier);
  FiringCycle(carrier);
  Anim();
  Call(alder_obj_visible_32);
}

void Exploding() {
  FollowCarrier(Parent());
  if (Sub() == 0) {
    SetSub(2);
    SetB(kObjTimer, B(kObjSubKind) * 8 + 2);
    return Anim();
  }
  if (!CountDown(kObjTimer)) return Anim();
  SetState(6);
  if (!Blast(5, 0, 0, 2)) return FreeB();
  Anim();
}

}  // namespace

void alder_kind_b21() {
  switch (State()) {
    case 0:
      SetB(kObjActive, 2);
      SetState(2);
      SetW(kObjPalette, 0);
      return LargeScript(kScGunIdle);
    case 2:
      return Active();
    case 4:
      return Exploding();
    default:
      return FreeB();
  }
}
