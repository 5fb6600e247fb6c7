// The play field's background collision: the collision class rides in the
// top six bits of each SCROLL 2 cell's attribute word; a walking object is
// pushed out of the cell it stands in, class by class, until it stands
// clear.
#include "titles/birch/objects/stages.h"

namespace {

using namespace birch;

// The in-cell thresholds: h, g or e from x (or z) as each class computes it.
enum class Push : uint8_t { None, Far, Near, Left, Right, SolidFar, SolidNear, SolidLeft, SolidRight, Special };

struct ClassRule {
  Push push;
  int8_t base;   // threshold = base + sign * (x >> shift)
  int8_t sign;
  uint8_t shift;
};

constexpr ClassRule R(Push p, int8_t base, int8_t sign, uint8_t shift) { return {p, base, sign, shift}; }

// Classes 0-38; 39-63 touch nothing.
constexpr ClassRule kClasses[39] = {
    R(Push::None, 0, 0, 0),
    R(Push::SolidFar, 0, 0, 0),
    R(Push::Far, 0, 1, 0), R(Push::Far, 0, 1, 1), R(Push::Far, 8, 1, 1), R(Push::Far, 0, 1, 2),
    R(Push::Far, 4, 1, 2), R(Push::Far, 8, 1, 2), R(Push::Far, 12, 1, 2), R(Push::Far, 15, -1, 0),
    R(Push::Far, 15, -1, 1), R(Push::Far, 7, -1, 1), R(Push::Far, 15, -1, 2), R(Push::Far, 11, -1, 2),
    R(Push::Far, 7, -1, 2), R(Push::Far, 3, -1, 2),
    R(Push::SolidNear, 0, 0, 0),
    R(Push::Near, 0, 1, 0), R(Push::Near, 0, 1, 1), R(Push::Near, 8, 1, 1), R(Push::Near, 0, 1, 2),
    R(Push::Near, 4, 1, 2), R(Push::Near, 8, 1, 2), R(Push::Near, 12, 1, 2), R(Push::Near, 15, -1, 0),
    R(Push::Near, 15, -1, 1), R(Push::Near, 7, -1, 1), R(Push::Near, 15, -1, 2), R(Push::Near, 11, -1, 2),
    R(Push::Near, 7, -1, 2), R(Push::Near, 3, -1, 2),
    R(Push::None, 0, 0, 0),
    R(Push::SolidLeft, 0, 0, 0),
    R(Push::Special, 33, 0, 0), R(Push::Special, 34, 0, 0),
    R(Push::SolidRight, 0, 0, 0),
    R(Push::Special, 36, 0, 0), R(Push::Special, 37, 0, 0), R(Push::Special, 38, 0, 0),
};

void AddX(uint32_t o, int32_t d) { wr16(o + kObjX, uint16_t(rd16(o + kObjX) + uint32_t(d))); }
void AddZ(uint32_t o, int32_t d) { wr16(o + kObjZ, uint16_t(rd16(o + kObjZ) + uint32_t(d))); }

bool PushFar(uint32_t o, int32_t z, int32_t h) {
  if (z > h) return false;
  AddZ(o, h - z + 1);
  return true;
}
bool PushNear(uint32_t o, int32_t z, int32_t g) {
  if (z < g) return false;
  AddZ(o, -(z - g + 1));
  return true;
}
bool PushLeft(uint32_t o, int32_t x, int32_t e) {
  if (x < e) return false;
  AddX(o, -(x - e + 1));
  return true;
}
bool PushRight(uint32_t o, int32_t x, int32_t e) {
  if (x > e) return false;
  AddX(o, e - x + 1);
  return true;
}

bool Special(uint32_t o, uint32_t cls, int32_t x, int32_t z) {
  switch (cls) {
    case 33: return z >= 8 && PushLeft(o, x, 2 * (15 - z));
    case 34:
      if (z >= 8) {
        AddX(o, -(x + 1));
        return true;
      }
      return PushLeft(o, x, 2 * (7 - z));
    case 36: return z >= 8 && PushRight(o, x, 2 * (z - 8) + 1);
    case 37:
      if (z >= 8) {
        AddX(o, 16 - x);
        return true;
      }
      return PushRight(o, x, 2 * z + 1);
    default:  // 38: a half-cell ledge
      if (z >= 8) return false;
      AddZ(o, 8 - z);
      return true;
  }
}

bool ClassPush(uint32_t o, uint32_t cls, int32_t x, int32_t z) {
  if (cls >= 39) return false;
  const ClassRule& r = kClasses[cls];
  const int32_t t = r.base + r.sign * (x >> r.shift);
  switch (r.push) {
    case Push::None: return false;
    case Push::Far: return PushFar(o, z, t);
    case Push::Near: return PushNear(o, z, t);
    case Push::Left: return PushLeft(o, x, t);
    case Push::Right: return PushRight(o, x, t);
    case Push::SolidFar: AddZ(o, 16 - z); return true;
    case Push::SolidNear: AddZ(o, -(z + 1)); return true;
    case Push::SolidLeft: AddX(o, -(x + 1)); return true;
    case Push::SolidRight: AddX(o, 16 - x); return true;
    case Push::Special: return Special(o, cls, x, z);
  }
  return false;
}

}  // namespace

void birch_bg_attr_check() {
  const uint32_t o = cpu.a0;
  const uint32_t X = rd16(o + kObjX), Z = rd16(o + kObjZ);
  const uint32_t band = ((Z << 4) & 0x3000) ^ 0x3000;
  const uint32_t cell = band + ((X & 0x3F0) << 2) + (((Z & 0xF0) ^ 0xF0) >> 2);
  const uint32_t map = BirchImageAddr(kScroll2Map);
  const uint32_t cls = rd16(map + cell + 2) >> 10;
  cpu.a4 = map;
  cpu.d1 = band;
  cpu.d2 = cell;
  cpu.d5 = X & 15;
  cpu.d6 = Z & 15;
  cpu.d0 = ClassPush(o, cls, int32_t(X & 15), int32_t(Z & 15)) ? 1 : 0;
  cpu.result = int32_t(cpu.d0);
}

void birch_bg_collide() {
  // Two facing classes could hand an object back and forth for ever: after
  // a bounded number of pushes it counts as pushed and stays where it is.
  for (uint32_t i = 0; i < kBirchBgCollideChecks; ++i) {
    birch_bg_attr_check();
    if (cpu.d0 == 0) {
      cpu.d0 = i == 0 ? 0 : 1;
      cpu.result = int32_t(cpu.d0);
      return;
    }
  }
  cpu.d0 = 1;
  cpu.result = 1;
}
