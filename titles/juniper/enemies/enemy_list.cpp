// The nine enemy slots' walk, the kinds' behaviours and the steering they
// share.
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/enemies/large_and_group.h"
#include "titles/juniper/objects/motion.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"

using namespace jz;
using namespace jram;

namespace {

// The high bits of +5 are flags and must be masked off: 0x80 flies a path, 0x40 stops the script,
// 0x20 makes kinds 5-9 steer.
uint8_t Kind() { return Ix(5) & 15; }

// The object's P and Q with their fractions.
void MoveBy(uint16_t p_step, uint16_t q_step) {
  Move(Z80Indexed(z80.iy, 2), Z80Indexed(z80.ix, 3), p_step);
  Move(Z80Indexed(z80.iy, 3), Z80Indexed(z80.ix, 4), q_step);
}

uint16_t Word(int high, int low) { return uint16_t(Ix(high) << 8 | Ix(low)); }

// Kinds 1-3 and 11/13: re-aim on the timer, turn and move.
void Steer() {
  juniper_reaim_periodic();
  juniper_enemy_turn();
}

void Kind0() {
  juniper_enemy_script_step();
  juniper_reaim_half_plane();
  juniper_enemy_turn();
  juniper_move_by_direction();
  juniper_animate_by_kind();
}

void Kind1And2() {
  juniper_enemy_script_step();
  Steer();
  juniper_move_by_direction();
  juniper_animate_by_kind();
}

void Kind3() {
  juniper_enemy_script_step();
  Steer();
  juniper_speed_adjust();
  juniper_move_by_direction();
  juniper_animate_by_kind();
}

// The script step runs first, as it may move the cycle on; the low bits of +12 then pick this
// frame's flight, and steps 1 and 3 keep their heading.
void Kind4() {
  juniper_enemy_script_step();
  switch (Ix(12) & 3) {
    case 0:
      juniper_enemy_turn();
      juniper_move_by_direction();
      break;
    case 2:
      if ((Rd(kFrameCounter) & 7) == 0) {
        juniper_aim_at_point();
        SetIx(2, z80.a);
      }
      juniper_enemy_turn();
      juniper_drift();
      break;
    default: juniper_move_by_direction(); break;
  }
  juniper_animate_by_kind();
}

// Kinds 5-9: the stored velocity, or with bit 5 of +5 steering.
void Kind5() {
  // This bit also decides what +6 to +9 mean: steering takes +6 as the turn rate and +9 as the
  // heading's fraction, the plain move takes them as two velocity words.
  if (Ix(5) & 0x20) {
    Steer();
    juniper_move_by_direction();
  } else {
    juniper_enemy_move();
  }
  juniper_animate_by_kind();
}

void Kind11() {
  juniper_enemy_script_step();
  Steer();
  juniper_move_by_direction();
  juniper_enemy_animate();
  // A second try, after the one in juniper_enemy_alive_step, now with the turned heading. If the
  // first one fired, the countdown it loaded stops this one unless the cooldown is 0.
  juniper_enemy_fire();
}

void Kind14() {}

// The bonus carrier.
void Kind15() {
  juniper_enemy_move();
  juniper_ground_animate();
  SetIy(1, 6);
}

}  // namespace

void juniper_enemies_step() {
  Wr(kLiveEnemies, 0);
  for (int k = 0; k < 9; ++k) {
    z80.ix = uint16_t(kEnemies + kObjectBytes * k);
    z80.iy = uint16_t(kEnemySprites + 4 * k);
    const uint8_t state = Ix(0);
    if (state == kEnemyFree) continue;
    Wr(kLiveEnemies, uint8_t(Rd(kLiveEnemies) + 1));
    if (state == kEnemyActive) {
      juniper_enemy_alive_step();
    } else if (state == kEnemyAppearing) {
      SetIx(13, uint8_t(Ix(13) - 1));
      // It first runs as active on the next frame. A +13 of 1 ends the wait at once; 0 wraps to
      // 255 and waits 256 frames.
      if (Ix(13) == 0) SetIx(0, kEnemyActive);
    } else {
      juniper_enemy_state_step();
    }
  }
}

void juniper_step_slots(uint16_t slots, uint16_t sprites, int sprite_step, int count, Z80Routine active,
                        Z80Routine other) {
  for (int k = 0; k < count; ++k) {
    z80.ix = uint16_t(slots + kObjectBytes * k);
    z80.iy = uint16_t(sprites + sprite_step * k);
    const uint8_t state = Ix(0);
    if (state == 0) continue;
    if (state == 0xFF) {
      active();
    } else {
      other();
    }
  }
}

void juniper_enemy_alive_step() {
  // Kinds 10 and 12 share a routine, as do 11 and 13, because a first hit adds 2 to +5 and the
  // enemy must fly on as before.
  static const Z80Routine kKinds[16] = {Kind0, Kind1And2, Kind1And2, Kind3, Kind4, Kind5, Kind5, Kind5,
                                        Kind5, Kind5, juniper_orbiter_step, Kind11, juniper_orbiter_step, Kind11,
                                        Kind14, Kind15};
  juniper_enemy_in_field();
  if (z80.cf) {
    juniper_free_object();
    return;
  }
  juniper_enemy_fire();
  if (Ix(5) & 0x80) {
    juniper_enemy_path_step();
    return;
  }
  kKinds[Kind()]();
}

void juniper_enemy_in_field() {
  z80.a = uint8_t(Iy(2) + 3);
  z80_cp_n(7);
  // Return while C is set, as the second compare would overwrite it. P 254 gives 1, below 7, so it
  // is off the field; P 4 gives 7 and is on it.
  if (z80.cf) return;
  z80.a = uint8_t(Iy(3) + 16);
  z80_cp_n(3);
}

void juniper_enemy_move() {
  MoveBy(uint16_t(Word(6, 7) + z80mem.rd16(kScrollVelocityX)), Word(8, 9));
}

void juniper_enemy_turn() {
  const uint8_t target = Ix(2), direction = Ix(1);
  // As a signed byte the difference picks the shorter way: from 0xF0 to 0x10 it is +32, up through
  // 0. For exact opposites it is -128 and the heading goes down.
  const int8_t difference = int8_t(target - direction);
  if (uint8_t(difference + 2) < 5) {
    SetIx(1, target);
    return;
  }
  // In 256ths of a heading unit: a +6 of 96 makes 384, or 1.5 units a frame. Even 255 stays under
  // 4 units, so the heading cannot leap over the five differences that snap to the target.
  const uint16_t step = uint16_t(Ix(6) * 4);
  const uint16_t heading = uint16_t(direction << 8 | Ix(9));
  const uint16_t turned = difference > 0 ? uint16_t(heading + step) : uint16_t(heading - step);
  SetIx(1, uint8_t(turned >> 8));
  SetIx(9, uint8_t(turned));
}

void juniper_enemy_aim_now() {
  juniper_aim_at_point();
  SetIx(1, z80.a);
  SetIx(10, 8);
  juniper_store_velocity();
}

void juniper_enemy_speed_fast() {
  SetIx(6, 96);
  SetIx(8, 0);
  SetIx(10, 6);
  SetIx(14, 24);
  SetIx(15, 0);
}

void juniper_enemy_speed_turn() {
  SetIx(2, uint8_t(Ix(1) + 128));
  SetIx(6, 80);
  SetIx(8, 0xFF);
  SetIx(10, 3);
  SetIx(14, 0xFF);
  SetIx(15, 0);
}

void juniper_enemy_path_step() {
  if (Ix(13) == 0) {
    juniper_path_step();
    // The frame in which the path ends passes without a move; a new segment makes its first move
    // at once.
    if (z80.zf) return;
  }
  SetIx(13, uint8_t(Ix(13) - 1));
  juniper_enemy_move();
  juniper_animate_by_kind();
}

void juniper_enemy_script_step() {
  if (Ix(5) & 0x40) return;
  if (Ix(13) != 0) {
    SetIx(13, uint8_t(Ix(13) - 1));
    return;
  }
  if (Kind() == 4) {
    juniper_kind4_cycle();
  } else {
    juniper_aim_script_step();
  }
}

void juniper_enemy_animate() {
  SetIy(0, Rd(uint16_t(jrom::kEnemyAnimation + ((Rd(kFrameCounter) >> 2) & 7))));
  if (Kind() >= 12) SetIy(1, 9);
}
