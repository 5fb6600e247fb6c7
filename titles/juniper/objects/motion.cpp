// Object motion, aiming, animation and random numbers.
#include "titles/juniper/objects/motion.h"

#include <initializer_list>

#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/enemies/large_and_group.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_helpers.h"

using namespace jz;

namespace {

// The object's P and Q, 8.8 (the sprite's bytes and the slot's fractions).
uint16_t P() { return uint16_t(Iy(2) << 8 | Ix(3)); }
uint16_t Q() { return uint16_t(Iy(3) << 8 | Ix(4)); }
void SetP(uint16_t v) {
  SetIy(2, uint8_t(v >> 8));
  SetIx(3, uint8_t(v));
}
void SetQ(uint16_t v) {
  SetIy(3, uint8_t(v >> 8));
  SetIx(4, uint8_t(v));
}

// The script is over: no more aiming.
bool Finished() { return (Ix(5) & 0x40) != 0; }

// A = the direction from the sprite to reference point `point`.
void Aim(uint8_t point) {
  const uint16_t at = uint16_t(jram::kAimPoints + 2 * point);
  const uint8_t rp = Rd(at), rq = Rd(uint16_t(at + 1));
  // The difference wraps, and its bit 7 serves as the sign, so the aim takes the shorter way
  // round: from P 250 to 10 is +16, not -240.
  const uint8_t dp = uint8_t(rp - Iy(2));
  if (dp == 0) {
    z80.a = Rd(jram::kShipSprite + 3) >= rq ? 0x40 : 0xC0;
    return;
  }
  const int sp = (dp & 0x80) ? 1 : 0;
  const int ap = sp ? 256 - dp : dp;
  const uint8_t dq = uint8_t(rq - Iy(3));
  if (dq == 0) {
    z80.a = sp ? 0x80 : 0x00;
    return;
  }
  const int sq = (dq & 0x80) ? 1 : 0;
  const int aq = sq ? 256 - dq : dq;
  // Equal distances need their own table: the ratio below would be 256, which an 8-bit value cuts
  // to 0.
  if (aq == ap) {
    static constexpr uint8_t kDiagonals[2][2] = {{0x20, 0x60}, {0xE0, 0xA0}};
    z80.a = kDiagonals[sq][sp];
    return;
  }
  const int m = aq < ap ? 1 : 0;
  const int lo = m ? aq : ap, hi = m ? ap : aq;
  // The smaller distance over the larger gives 0 to 31, the steps of one eighth of a turn. This
  // plain ratio stands in for an arc tangent, so directions between the axes and diagonals are
  // approximate.
  const uint8_t r = uint8_t(uint8_t(lo * 256 / hi) / 8);
  struct Octant {
    uint8_t base;
    bool add;
  };
  static constexpr Octant kOctants[8] = {{0x40, false}, {0x40, true},  {0xC0, true},  {0xC0, false},
                                         {0x00, true},  {0x80, false}, {0x00, false}, {0x80, true}};
  // For dp 40 and dq 10, r is 8 and the entry is 4, giving 0x00 + 8 = 0x08, just off +P. For dp
  // -10 and dq 40, r is again 8 but the entry is 1, giving 0x48, just past +Q.
  const Octant& o = kOctants[m * 4 + sq * 2 + sp];
  z80.a = uint8_t(o.add ? o.base + r : o.base - r);
}

}  // namespace

void juniper_velocity_of_direction() {
  const uint8_t d = Ix(1);
  const uint16_t table = z80mem.rd16(uint16_t(jrom::kSpeedTables + 2 * Ix(10)));
  auto word = [table](int k) { return z80mem.rd16(uint16_t(table + 2 * k)); };
  // Bit 0 of the direction is dropped, leaving 32 steps to a quarter turn.
  const int k = (d >> 1) & 31;
  uint16_t p = 0, q = 0;
  // The axis directions are handled apart because one part must be exactly 0, while the mirrored
  // index would fetch word 31 for it.
  if (k == 0) {
    const uint16_t v = word(0);
    switch (d >> 6) {
      case 0: p = v; break;
      case 1: q = v; break;
      case 2: p = uint16_t(-v); break;
      default: q = uint16_t(-v); break;
    }
  } else {
    // The larger part goes along the axis the direction lies nearer: from
    // +P in the first half of each half-turn, from +Q in the second.
    const uint16_t nearer = word(k), other = word((~k) & 31);
    if ((d & 0x40) == 0) {
      p = nearer, q = other;
    } else {
      p = other, q = nearer;
    }
    // The table holds sizes for one quarter, and the signs come from the direction. 0x90 gives k =
    // 8, so P takes word 8 and Q word 23; its bit 7 negates Q, and 0x90 + 0x40 = 0xD0 negates P
    // too.
    if (d & 0x80) q = uint16_t(-q);
    if (uint8_t(d + 0x40) & 0x80) p = uint16_t(-p);
  }
  z80.de = p;
  z80.bc = q;
}

void juniper_move_by_direction() {
  juniper_velocity_of_direction();
  SetP(uint16_t(P() + z80.de + z80mem.rd16(jram::kScrollVelocityX)));
  SetQ(uint16_t(Q() + z80.bc));
}

// Bytes +7 and +8 are also the half-turn mark and the timer of the re-aim routines, so an object
// cannot keep a stored velocity and run those timers at once.
void juniper_store_velocity() {
  juniper_velocity_of_direction();
  SetIx(6, z80.d());
  SetIx(7, z80.e());
  SetIx(8, z80.b());
  SetIx(9, z80.c());
}

void juniper_stop_velocity() {
  for (int d = 6; d <= 9; ++d) SetIx(d, 0);
}

void juniper_path_pair() {
  const uint16_t path = z80mem.rd16(uint16_t(z80.hl + 2 * Ix(11)));
  const uint8_t step = Ix(12);
  // Only the step advances here, with no test for a path's end; that is left to the caller.
  SetIx(12, uint8_t(step + 1));
  const uint16_t pair = uint16_t(path + 2 * step);
  z80.set_d(Rd(pair));
  z80.set_e(Rd(uint16_t(pair + 1)));
}

void juniper_drift() {
  SetP(uint16_t(P() + z80mem.rd16(jram::kScrollVelocityX)));
  // 0xFF80 is -0.5 in 8.8, so Q 0x5000 becomes 0x4F80.
  SetQ(uint16_t(Q() + 0xFF80));
}

void juniper_drift_special() {
  SetQ(uint16_t(Q() + 0xFF80));
  SetP(uint16_t(P() - z80mem.rd16(jram::kScrollVelocityY)));
}

void juniper_free_object() {
  SetIx(0, 0);
  SetIy(2, 0);
}

void juniper_update_aim_points() {
  if ((Rd(jram::kFrameCounter) & 15) != 0) return;
  const uint8_t p = Rd(jram::kShipSprite + 2), q = Rd(jram::kShipSprite + 3);
  auto point = [](int n, uint8_t pp, uint8_t qq) {
    Wr(uint16_t(jram::kAimPoints + 2 * n), pp);
    Wr(uint16_t(jram::kAimPoints + 2 * n + 1), qq);
  };
  point(0, p, q);
  // Points 1, 3 and 5 lie towards -P, 2, 4 and 6 towards +P, 7 to 9 towards +Q and 10 to 12
  // towards -Q, at 16, 32 and 48 pixels. The sums wrap: with the ship at P 20, point 3 lands at
  // 244.
  for (int k = 1; k <= 3; ++k) {
    point(2 * k - 1, uint8_t(p - 16 * k), q);
    point(2 * k, uint8_t(p + 16 * k), q);
    point(6 + k, p, uint8_t(q + 16 * k));
    point(9 + k, p, uint8_t(q - 16 * k));
  }
}

void juniper_aim_at_point() { Aim(Ix(15)); }

void juniper_aim_at_player() { Aim(0); }

void juniper_aim_script_step() {
  const uint16_t script = z80mem.rd16(uint16_t(jrom::kAimScripts + 2 * Ix(11)));
  const uint8_t step = Rd(uint16_t(script + Ix(12)));
  SetIx(12, uint8_t(Ix(12) + 1));
  if (step == 0xFF || step == 0xFE) {
    SetIx(5, uint8_t(Ix(5) | 0x40));
    SetIx(13, 0xFF);
    return;
  }
  // The low nibble is the time in units of 16 frames and the high nibble the point: 0x93 means 48
  // frames aimed at point 9.
  SetIx(13, uint8_t((step & 15) * 16));
  SetIx(15, uint8_t(step >> 4));
}

void juniper_kind4_cycle() {
  const uint8_t old = Ix(12);
  SetIx(12, uint8_t(old + 1));
  SetIx(13, 0x30);
  // The count before its increment selects the phase. Phase 2 goes for the ship itself at speed
  // 12; phase 3 aims at once at point 9, 48 pixels to its +Q side, at speed 4. Phases 0 and 1 set
  // only the time.
  switch (old & 3) {
    case 1: SetIx(13, 0x20); break;
    case 2:
      SetIx(15, 0);
      SetIx(10, 12);
      break;
    case 3:
      SetIx(15, 9);
      juniper_aim_at_point();
      SetIx(2, z80.a);
      SetIx(10, 4);
      break;
    default: break;
  }
}

void juniper_reaim_periodic() {
  if (Finished()) return;
  if (Ix(8) != 0) {
    SetIx(8, uint8_t(Ix(8) - 1));
    return;
  }
  // The reload is counted down to 0 before the next aim, so a +14 of 10 aims on every eleventh
  // call.
  SetIx(8, Ix(14));
  juniper_aim_at_point();
  SetIx(2, z80.a);
}

void juniper_reaim_half_plane() {
  if (Finished()) return;
  if (Ix(8) == 0) {
    juniper_aim_at_point();
    SetIx(2, z80.a);
    SetIx(7, uint8_t((z80.a ^ Ix(1)) & 0x80));
    // A target in the other half-turn gets 64 frames, which is just what juniper_animate_by_kind
    // needs to run through its eight turn codes at 8 frames each. The decrement below follows in
    // the same call, so +14 must be at least 1 or the timer wraps to 255.
    SetIx(8, Ix(7) == 0 ? Ix(14) : 0x40);
  }
  SetIx(8, uint8_t(Ix(8) - 1));
}

void juniper_reaim_every_8() {
  if (Finished() || (Rd(jram::kFrameCounter) & 7) != 0) return;
  juniper_aim_at_point();
  SetIx(2, z80.a);
}

void juniper_speed_adjust() {
  if ((Rd(jram::kFrameCounter) & 7) != 0) return;
  const uint8_t e = uint8_t(Ix(2) - Ix(1));
  // The added offset turns a signed range into one unsigned test: the speed rises for differences
  // of -6 to 6. It falls outside -12 to 35, and in between, as at 20, it holds.
  if (uint8_t(e + 6) < 13) {
    if (Ix(10) < 12) SetIx(10, uint8_t(Ix(10) + 1));
  } else if (uint8_t(e + 12) >= 48 && Ix(10) >= 6) {
    SetIx(10, uint8_t(Ix(10) - 2));
  }
}

void juniper_animate_by_kind() {
  const uint8_t kind = Ix(5) & 15;
  uint8_t attribute = 0;
  if (kind == 0) {
    // Bit 7 of +7 is the mark left by juniper_reaim_half_plane, and +8 is its timer, so the turn
    // is drawn in step with the countdown.
    if ((Ix(7) & 0x80) == 0) {
      const uint16_t row = z80mem.rd16(uint16_t(jrom::kTurnRowPointers + 2 * ((uint8_t(Ix(2) + 16) / 16) & 15)));
      SetIy(0, Rd(uint16_t(row + ((Ix(8) / 4) & 7))));
    } else {
      const uint16_t table = (Ix(2) & 0x80) ? jrom::kTurnCodesFar : jrom::kTurnCodesNear;
      SetIy(0, Rd(uint16_t(table + ((Ix(8) / 8) & 7))));
    }
  } else if (kind <= 4) {
    // Adding half a step rounds to the nearest of 16 directions; 0xF8 wraps round to code 0.
    SetIy(0, Rd(uint16_t(jrom::kDirectionCodes[kind - 1] + ((uint8_t(Ix(1) + 8) / 16) & 15))));
  } else if (kind <= 8) {
    // Four codes cover half a turn and then repeat, so directions 0x00 and 0x80 share one.
    SetIy(0, Rd(uint16_t(jrom::kQuarterCodes[kind - 5] + ((uint8_t(Ix(1) + 16) / 32) & 3))));
    attribute = Rd(uint16_t(jrom::kQuarterAttributes + (Rd(jram::kFrameCounter) & 7)));
  } else if (kind == 9) {
    juniper_ground_animate();
    attribute = 6;
  } else {
    return;  // kinds 10-15 have no animation of their own
  }
  SetIy(1, attribute);
}

void juniper_random() {
  // The frame counter and the ship's sprite code enter the sum, so the bytes drawn depend on play
  // as well as on the seed. The result is also appended to the state, whose oldest byte drops out.
  z80.a = uint8_t(Rd(jram::kRandomState) + Rd(jram::kFrameCounter) + Rd(jram::kShipSprite));
  for (int i = 0; i < jrom::kRandomBytes - 1; ++i) {
    Wr(uint16_t(jram::kRandomState + i), Rd(uint16_t(jram::kRandomState + i + 1)));
  }
  Wr(uint16_t(jram::kRandomState + jrom::kRandomBytes - 1), z80.a);
}

void juniper_seed_random() {
  for (int i = 0; i < jrom::kRandomBytes; ++i) {
    Wr(uint16_t(jram::kRandomState + i), Rd(uint16_t(jrom::kRandomSeed + i)));
  }
}

void juniper_load_object_list() {
  uint16_t at = z80.hl;
  uint8_t n = Rd(at++);
  // More records than slots would run past the nine slots and their
  // sprites: the rest of the list is left.
  if (n > jrom::kObjectListMost) n = jrom::kObjectListMost;
  Wr(jram::kObjectListCount, n);
  for (int i = 0; i < n; ++i, at = uint16_t(at + jrom::kObjectRecordBytes)) {
    const uint16_t slot = uint16_t(jram::kEnemies + jram::kObjectBytes * i);
    const uint16_t sprite = uint16_t(jram::kEnemySprites + 4 * i);
    Wr(uint16_t(slot + 11), Rd(at));
    Wr(uint16_t(slot + 5), uint8_t(Rd(uint16_t(at + 1)) + 5));
    Wr(uint16_t(slot + 13), Rd(uint16_t(at + 2)));
    Wr(uint16_t(sprite + 2), Rd(uint16_t(at + 3)));
    Wr(uint16_t(sprite + 3), Rd(uint16_t(at + 4)));
    Wr(sprite, 0xFF);
    Wr(uint16_t(sprite + 1), 0);
    // 0xFE is not the active state 0xFF, so the collision tests pass over a loaded object while it
    // holds this value.
    Wr(slot, 0xFE);
    // This clears the script step, the target direction and the fractions; the direction at +1 and
    // the bytes +6 to +9 and +14 keep what the slot held before.
    for (int f : {12, 2, 3, 4}) Wr(uint16_t(slot + f), 0);
    Wr(uint16_t(slot + 15), 8);
    Wr(uint16_t(slot + 10), 5);
  }
}
