// What the forms of scene 5's boss share: the sway of the view, the hit
// flash that keeps the hit flag, the nearer-player pick, the riding
// explosions and the twin-gun cycle of kinds 23 and 24.
#include "titles/alder/large_enemies/scene5_boss.h"

#include "titles/alder/tables/step_tables.h"

using namespace kit;

namespace scene5_boss {

// Neighbouring directions share an entry, so the muzzle moves every second step: directions 4 and
// 5 both give (10, 11).
const int8_t kTwinMuzzle[32][2] = {
    {1, 12},   {1, 12},   {7, 11},   {7, 11},   {10, 11},  {10, 11},  {13, 10}, {13, 10}, {16, 8},  {16, 8},  {13, 10},
    {13, 10},  {10, 11},  {10, 11},  {7, 11},   {7, 11},   {1, 12},   {1, 12},  {-3, 12}, {-3, 12}, {-7, 11}, {-7, 11},
    {-11, 11}, {-11, 11}, {-13, 8},  {-13, 8},  {-11, 11}, {-11, 11}, {-7, 11}, {-7, 11}, {-3, 12}, {-3, 12},
};
// Shots leave only in directions 0-8 and 24-30. Past 8 the table folds back, so gun direction 10
// fires in direction 6.
const uint8_t kTwinShotDirection[32] = {0,  0,  2,  2,  4,  4,  6,  6,  8,  8,  6,  6,  4,  4,  2,  2,
                                        0,  0,  30, 30, 28, 28, 26, 26, 24, 24, 26, 26, 28, 28, 30, 30};

uint32_t PlayersBits() { return (Playing(Record(0)) ? 1 : 0) | (Playing(Record(1)) ? 2 : 0); }

uint32_t Group7() {
  static constexpr uint8_t kGroup[16] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 6};
  return kGroup[Level()];
}

// The offsets are read as signed, so a part may sit left of or above its parent.
void Follow(uint32_t parent) { Place(cpu.a6, Px(parent) + SW(kOffsetX), Py(parent) + SW(kOffsetY)); }

void Sway() {
  if (CountDownW(kSwayCount)) {
    SetB(kSwayToggle, B(kSwayToggle) ^ 1);
    SetW(kSwayCount, 80);
    // With the toggle set the speed starts at 0x3000 and loses 461 a frame, turning negative after
    // 27 steps. The other half is its mirror image, so the two shifts cancel out.
    SetL(kSwaySpeed, B(kSwayToggle) != 0 ? 0x3000 : uint32_t(-0x3000));
  }
  alder_boss_scroll_vy = int32_t(L(kSwaySpeed));
  SetL(kSwaySpeed, L(kSwaySpeed) + (B(kSwayToggle) != 0 ? uint32_t(-461) : 461u));
}

uint32_t NearerInX() {
  const uint32_t p1 = Record(0), p2 = Record(1);
  switch (PlayersBits()) {
    case 2:
      return p2;
    case 3:
      return Gap(Px(p1), Px()) < Gap(Px(p2), Px()) ? p1 : p2;
    default:
      return p1;
  }
}

void Points(uint32_t bcd) {
  // The hull's EndSilently sets this flag, so parts that go down with the core or the time limit
  // give nothing.
  if (B(kSilent) == 0) Score(bcd);
}

bool Debris(uint32_t sub_kind, int32_t dx, int32_t dy) {
  // A full list returns before the sound, so a dropped explosion is silent too.
  if (!Take(alder_spawn_a73_here)) return false;
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  wr16(cpu.a4 + 0x2a, uint32_t(dx));
  wr16(cpu.a4 + 0x28, uint32_t(dy));
  Call(alder_se_84);
  return true;
}

bool NewOffsetPart(uint32_t active, uint32_t kind, uint32_t part, uint32_t sub_kind, uint32_t priority, int32_t dx,
                   int32_t dy) {
  if (!NewPart(active, kind, part, priority)) return false;
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  // Only the offsets are stored here; Follow turns them into a position once the part runs.
  wr16(cpu.a4 + kOffsetX, uint32_t(dx));
  wr16(cpu.a4 + kOffsetY, uint32_t(dy));
  return true;
}

bool NextForm(uint32_t kind, int32_t dx, int32_t dy, uint32_t link) {
  const uint32_t self = cpu.a6;
  if (!Take(alder_obj_alloc_b)) return false;
  wr8(cpu.a4 + kObjActive, 0x83);
  wr8(cpu.a4 + kObjKind, kind);
  // Positions are 16.16, so a pixel is 0x10000. A negative dx works through unsigned wrap-around,
  // and the fraction is kept.
  SetL(cpu.a4, kObjX, L(self, kObjX) + uint32_t(dx) * 0x10000);
  SetL(cpu.a4, kObjY, L(self, kObjY) + uint32_t(dy) * 0x10000);
  wr16(cpu.a4 + kObjLink, link);
  return true;
}

// For base 0x200 and unit 0x20, level 9 gives 0x200 + 4 x 0x20 = 0x280.
uint32_t LevelShotTable(uint32_t base, uint32_t unit) { return alder_step_table32(base + unit * (Level() / 2)); }

void TwinGunShot() {
  const uint32_t gun = cpu.a6;
  const uint32_t d = B(kObjDirection) & 31;
  if (!NewShot(0x81, 31, kTwinMuzzle[d][0], kTwinMuzzle[d][1])) return;
  wr8(cpu.a4 + kObjSubKind, 1);
  wr16(cpu.a4 + kObjLink, alder_link_of(gun));
  wr8(cpu.a4 + kObjDirection, kTwinShotDirection[d]);
  SetTable(cpu.a4, LevelShotTable(0x200, 0x20));
}

// ---- The twin-gun cycle ----------------------------------------------------------------------------

namespace {

// Each gun's bit comes from its sub-kind (2 gives 4), so guns on one body need different sub-kinds
// to be told apart in the done mask.
uint32_t Bit() { return 1u << (B(kObjSubKind) & 7); }

void FireScript(const GunCycle& g) { LargeScript(g.fire_script + B(kObjDirection) / 2); }

void PickTarget(const GunCycle& g) { SetW(g.target, alder_link_of(NearerInX())); }
uint32_t Target(const GunCycle& g) {
  const uint32_t record = Link(g.target);
  // A link that yields no record falls back to the first player, so there is always something to
  // aim at.
  return record != 0 ? record : Record(0);
}

// One step the short way round towards d; above the gun (9-23) it holds.
void Turn(const GunCycle& g) {
  PickTarget(g);
  const uint32_t d = AimAt(Target(g));
  const uint32_t dir = B(kObjDirection) & 31;
  if ((d >= 9 && d <= 23) || d == dir) return;
  // The distance going upwards round the 32 directions. From 30 to 2 it is 4, so the gun steps to
  // 31; from 2 to 30 it is 28, so it steps down to 1. At exactly 16 the larger number decides.
  const uint32_t ahead = (d - dir) & 31;
  const int32_t step = ahead < 16 ? 1 : ahead > 16 ? -1 : (d > dir ? 1 : -1);
  SetB(kObjDirection, uint32_t(int32_t(dir) + step) & 31);
  LargeScript(g.aim_script + B(kObjDirection) / 2);
}

void Finished(const GunCycle& g, uint32_t body) {
  SetB(body, g.done, B(body, g.done) | Bit());
}

void Aimed(const GunCycle& g, uint32_t body) {
  if (Sub() == 0) {
    SetSub(2);
    SetB(g.hold, 0);
    SetB(g.release, 0);
    SetB(g.turn, 10);
    SetB(g.shots, g.aimed_shots[Level()]);
    SetB(g.wait, g.aimed_interval[Level()]);
  }
  // The setup frame runs on into the timers, so it already counts. While the hold lasts the gun
  // can't turn.
  if (B(g.hold) != 0) {
    SetB(g.hold, B(g.hold) - 1);
  } else if (CountDown(g.turn)) {
    SetB(g.turn, 10);
    Turn(g);
  }
  bool fire;
  if (g.reload_at_zero) {
    fire = CountDown(g.wait);
  } else {
    // A count of 10 fires on the tenth call in the other branch and on the eleventh here.
    fire = B(g.wait) == 0;
    if (!fire) SetB(g.wait, B(g.wait) - 1);
  }
  if (fire) {
    SetB(g.wait, g.aimed_interval[Level()]);
    // The hold outlasts the release, so the shot leaves in the direction its firing script shows.
    SetB(g.hold, 20);
    SetB(g.release, 15);
    FireScript(g);
  }
  if (B(g.release) == 0) return;
  if (!CountDown(g.release)) return;
  Call(g.shot);
  if (!CountDown(g.shots)) return;
  Finished(g, body);
  // Lost guns count as finished, otherwise the body would wait for them for ever. The done mask is
  // left as it is, unlike at the end of the sweeps.
  if ((B(body, g.lost) | B(body, g.done)) == g.all_guns) SetB(body, g.busy, 0);
  SetSub(0);
}

void SweepShot(const GunCycle& g, uint32_t body) {
  // The hold runs on after the shot with the release at 0; without this test the spent counter
  // would be counted down again.
  if (B(g.release) == 0 || !CountDown(g.release)) return;
  Call(g.shot);
  if (!CountDown(g.volley)) return;
  if (!CountDown(g.volleys)) return SetSub(2);
  Finished(g, body);
  // The last gun to finish clears both mode and mask, so that every gun can take part in the next
  // attack.
  if ((B(body, g.lost) | B(body, g.done)) == g.all_guns) {
    SetB(body, g.mode, 0);
    SetB(body, g.done, 0);
  }
  SetSub(0);
}

void Sweep(const GunCycle& g, uint32_t body) {
  switch (Sub()) {
    case 0:
      SetB(g.volleys, 3);
      return SetSub(2);
    case 2: {
      SetSub(4);
      SetB(g.wait, 80);
      SetB(g.volley, 4);
      SetB(g.turn, g.sweep_interval[Level()]);
      const uint32_t dir = B(kObjDirection);
      uint32_t sense;
      if (dir == 0) {
        PickTarget(g);
        sense = Px(Target(g)) >= Px() ? 1 : 0;
      } else {
        // A gun at 0 sweeps towards its target's side: 2, 4, 6, 8. From 8 the sense is 0 and it
        // returns through 6, 4, 2 to 0; from 24 it is 1 and it returns through 26, 28, 30.
        sense = dir > 8 ? 1 : 0;
      }
      return SetB(g.sense, sense);
    }
    default:
      if (B(g.wait) != 0) return SetB(g.wait, B(g.wait) - 1);
      if (B(g.hold) != 0) {
        SetB(g.hold, B(g.hold) - 1);
        return SweepShot(g, body);
      }
      if (!CountDown(g.turn)) return;
      SetB(g.turn, g.sweep_interval[Level()]);
      SetB(g.release, 15);
      // Must not be shorter than the release, because the release is counted only while the hold
      // lasts.
      SetB(g.hold, 20);
      // The mask wraps both ways, so 0 less 2 is 30 and 30 plus 2 is 0.
      SetB(kObjDirection, (B(kObjDirection) + (B(g.sense) != 0 ? 2 : uint32_t(-2))) & 31);
      return FireScript(g);
  }
}

}  // namespace

void GunAttack(const GunCycle& g, uint32_t body) {
  switch (B(body, g.mode)) {
    case 0:
      if ((B(body, g.done) & Bit()) == 0) Aimed(g, body);
      return;
    case 1:
      // Mode 1 spends one call going back to 0, with no attack from the gun that sees it.
      return SetB(body, g.mode, 0);
    default:
      // A finished gun idles until its bit is cleared, which keeps the guns in step.
      if ((B(body, g.done) & Bit()) == 0) Sweep(g, body);
      return;
  }
}

}  // namespace scene5_boss
