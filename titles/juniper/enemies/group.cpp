// The four-slot group: its starts by the section's selector, its kinds'
// flights and its hits.
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/enemies/large_and_group.h"
#include "titles/juniper/objects/motion.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"

using namespace jz;
using namespace jram;

namespace {

constexpr uint8_t kHiddenCode = 0xFF, kSliderCode = 0xD8, kExplosionCode = 0x20;
constexpr uint8_t kShrugs = 2;  // the step of kind 0 that shots do not hurt
constexpr uint8_t kStraightSpeed = 13;

void GroupSlot(int i) {
  z80.ix = uint16_t(kGroup + kObjectBytes * i);
  z80.iy = uint16_t(kGroupSprites + 4 * i);
}

void SetWord(int high, uint16_t v) {
  SetIx(high, uint8_t(v >> 8));
  SetIx(high + 1, uint8_t(v));
}
uint16_t Word(int high) { return uint16_t(Ix(high) << 8 | Ix(high + 1)); }

// Velocity +6/+7 (P), +8/+9 (Q); acceleration +10/+11, +12/+13.
void Motion(uint16_t vp, uint16_t vq, uint16_t ap, uint16_t aq) {
  SetWord(6, vp);
  SetWord(8, vq);
  SetWord(10, ap);
  SetWord(12, aq);
}

void Begin(uint8_t kind) {
  SetIx(0, 0xFF);
  SetIy(1, 0);
  SetIx(5, kind);
  SetIx(1, 0);
}

void Start0() {
  Begin(0);
  juniper_random();
  const uint8_t r = z80.a;
  const uint16_t place = uint16_t(jrom::kGroupStarts + (r & 0x1E));
  SetIy(2, Rd(place));
  SetIy(3, Rd(uint16_t(place + 1)));
  SetWord(8, 0xFE30);
  SetWord(6, Iy(2) >= 0x80 ? 0xFDC0 : 0x0240);
  // The same random byte that picked one of the 16 places sets the frames until kind 0's next
  // step; 0 counts as 256.
  SetIx(13, r);
}

void Start1() {
  Begin(1);
  SetIy(3, 0xE0);
  juniper_random();
  SetIy(2, z80.a);
  Motion(0, 0xFD50, 0, 0x0007);
}

// Kinds 2 and 7 come in from either side low across the field.
void SidePlace(uint8_t r) {
  SetIy(3, uint8_t((r & 0x3F) + 0xA0));
  // The signed shift gives P 8 to 23 for r below 0x80 and 0 to 7 from 0xC0; 0x80 to 0xBF wrap to
  // 248 to 255, at the other side. The callers' test of P against 0x80 then sends each one
  // inwards.
  SetIy(2, uint8_t(8 + (int8_t(r) >> 3)));
}

void Start2() {
  Begin(2);
  juniper_random();
  SidePlace(z80.a);
  SetIy(0, kSliderCode);
  Motion(Iy(2) >= 0x80 ? 0xFE80 : 0x0180, 0xFD30, 0, 0x0006);
}

void Start3() {
  SetIx(14, 0);
  if (!(Rd(kLargeEnemies) == 0xFF && Rd(kLargeEnemies + 5) >= 3)) {
    // With no large enemy to circle, another start is drawn and dispatched through A. The table
    // must not hold 3, which would lead straight back here without end.
    z80.a = Rd(uint16_t(jrom::kGroupStartKinds + ((Rd(kFrameCounter) >> 2) & 7)));
    juniper_group_start_routine();
    return;
  }
  Begin(3);
  SetIx(14, 1);
  // juniper_group_orbit takes 2 off the angle each frame, and this value falls at the same rate as
  // the frame counter rises. Orbiters begun at different times thus stay 0x40, a quarter circle,
  // apart from slot to slot.
  SetIx(1, uint8_t(2 * ((0 - Rd(kFrameCounter)) & 0x7F) + 4 * (z80.ix & 0x30)));
  SetIy(2, Rd(kOrbitCentreP));
  SetIy(3, Rd(kOrbitCentreQ));
  SetIy(0, kHiddenCode);
  juniper_random();
  SetIx(13, z80.a);
  SetIx(10, 0);
}

void Start4() {
  Begin(7);
  juniper_random();
  const uint8_t r = z80.a;
  SidePlace(r);
  Motion(uint16_t((Iy(2) >= 0x80 ? 0xFE : 0x01) << 8 | r), 0xFD30, 0, 0x0006);
}

// 0 means a Q velocity from 0 to just under 1 pixel a frame, so the climb has ended. Accelerations
// of 6 or 7 are too small to jump past that range.
uint8_t HighVelocityQ() { return Ix(8); }

// The orbit's and the straight flight's code.
void OrbitCode() { SetIy(0, Rd(uint16_t(jrom::kGroupOrbitCodes + ((Rd(kFrameCounter) >> 2) & 7)))); }

void Destroyed() {
  juniper_sound_destroyed();
  SetIx(0, kEnemyExploding);
  SetIy(0, kExplosionCode);
  SetIy(1, Ix(5) >= 3 ? 5 : 0x0E);
  juniper_post_points(1);
}

}  // namespace

void juniper_group_spawner() {
  if (Rd(kGroupSelector) == 0) return;
  const int slots = Rd(kStage) == 0 ? 3 : 4;
  for (int i = 0; i < slots; ++i) {
    GroupSlot(i);
    if (Ix(0) == 0) {
      juniper_group_spawn();
      return;
    }
  }
}

void juniper_group_spawn() {
  z80.a = Rd(kGroupStart);
  juniper_group_start_routine();
}

void juniper_group_start_routine() {
  static const Z80Routine kStarts[5] = {Start0, Start1, Start2, Start3, Start4};
  if (z80.a < 5) kStarts[z80.a]();
}

void juniper_group_step() { juniper_step_slots(kGroup, kGroupSprites, 4, 4, juniper_group_active, juniper_group_hit); }

void juniper_group_active() {
  // Indexed by the whole of +5. The orbit kinds 3 and 5 stand just before the straight kinds 4 and
  // 6, as leaving the orbit adds 1.
  static const Z80Routine kKinds[8] = {juniper_group_kind0, juniper_group_kind1,    juniper_group_kind2,
                                       juniper_group_orbit, juniper_group_straight, juniper_group_orbit,
                                       juniper_group_straight, juniper_group_kind7};
  juniper_enemy_in_field();
  if (z80.cf) {
    juniper_free_object();
    return;
  }
  if (Ix(5) < 8) kKinds[Ix(5)]();
}

void juniper_group_hit() {
  const uint8_t state = Ix(0);
  if (state >= kEnemyHit) {
    if (state < kEnemyBombed && Ix(1) == kShrugs) {
      SetIx(0, 0xFF);
      juniper_sound_enemy_hit();
    } else {
      Destroyed();
    }
    return;
  }
  juniper_enemy_in_field();
  if (z80.cf) {
    juniper_free_object();
    return;
  }
  // From 0x24 the explosion lasts 36 frames; the code goes up at 32, 28 and so on down to 4, from
  // 0x20 to 0x28.
  SetIx(0, uint8_t(state - 1));
  if (Ix(0) == 0) {
    juniper_free_object();
  } else if ((Ix(0) & 3) == 0) {
    SetIy(0, uint8_t(Iy(0) + 1));
  }
}

void juniper_accelerated_move() {
  SetWord(6, uint16_t(Word(6) + Word(10)));
  // The scroll is added for this move only; kept in +6/+7 it would pile up frame by frame.
  Move(Z80Indexed(z80.iy, 2), Z80Indexed(z80.ix, 3), uint16_t(Word(6) + z80mem.rd16(kScrollVelocityX)));
  SetWord(8, uint16_t(Word(8) + Word(12)));
  Move(Z80Indexed(z80.iy, 3), Z80Indexed(z80.ix, 4), Word(8));
}

void juniper_group_kind0() {
  juniper_enemy_move();
  switch (Ix(1)) {
    case 0:
      SetIy(0, uint8_t(0xD4 + ((Rd(kFrameCounter) >> 1) & 3)));
      SetIx(13, uint8_t(Ix(13) - 1));
      if (Ix(13) == 0) {
        SetIx(1, 1);
        // The signed shift quarters the speed and keeps its direction: 0xFDC0 (-576) becomes
        // 0xFF70 (-144).
        SetWord(6, uint16_t(int16_t(Word(6)) >> 2));
        SetIx(2, 0);
      }
      break;
    case 1: {
      if ((Rd(kFrameCounter) & 3) != 0) break;
      const uint8_t n = Ix(2);
      SetIx(2, uint8_t(n + 1));
      if (n < jrom::kGroupKind0Steps) {
        SetIy(0, Rd(uint16_t(jrom::kGroupKind0Codes + n)));
      } else if (n == jrom::kGroupKind0Steps) {
        SetIx(1, kShrugs);
        SetWord(6, 0);
        SetWord(8, 0xFF48);
      }
      break;
    }
    default: break;
  }
}

void juniper_group_kind1() {
  // From -688, at 7 a frame, the velocity reaches +5 after 99 moves, so the dive starts on the
  // 100th step. Setting +1 makes sure the aim is taken once.
  if (Ix(1) == 0 && HighVelocityQ() == 0) {
    // A dive at where the player is: a thirty-second of the distance a
    // frame.
    SetIx(1, 1);
    SetWord(6, uint16_t(int8_t(Rd(kShipSprite + 2) - Iy(2)) * 8));
    SetWord(8, uint16_t(int8_t(Rd(kShipSprite + 3) - Iy(3)) * 8));
    SetWord(10, 0);
    SetWord(12, 0);
  }
  juniper_accelerated_move();
  const uint8_t frame = Rd(kFrameCounter);
  const uint8_t step = Ix(1) == 0 ? (frame >> 2) & 3 : frame & 3;
  SetIy(0, Rd(uint16_t(jrom::kGroupKind1Codes + step)));
}

void juniper_group_kind2() {
  juniper_accelerated_move();
  // From -720, at 6 a frame, the climb ends after 120 moves and the sideways slide remains. +1
  // stays 0, so the same zeros are written again each frame.
  if (Ix(1) == 0 && HighVelocityQ() == 0) {
    SetWord(8, 0);
    SetWord(12, 0);
  }
  const uint8_t code = Iy(0);
  // One code a frame: 0xD8, then 0xCC to 0xCF, and round again. It relies on Start2 having set
  // 0xD8.
  SetIy(0, code == kSliderCode ? 0xCC : code == 0xCF ? kSliderCode : uint8_t(code + 1));
}

void juniper_group_orbit() {
  if (Rd(kLargeEnemies) == 0xFF) {
    SetIx(11, Rd(kOrbitCentreP));
    SetIx(12, Rd(kOrbitCentreQ));
    SetIx(13, uint8_t(Ix(13) - 1));
    if (Ix(13) != 0) {
      SetIx(1, uint8_t(Ix(1) - 2));
      juniper_store_velocity();
      juniper_orbit_place();
      OrbitCode();
      return;
    }
  }
  // Reached when the timer runs out or the large enemy is gone. The aim is taken once, and the
  // first straight move follows in the same frame.
  SetIx(5, uint8_t(Ix(5) + 1));
  juniper_aim_at_player();
  SetIx(1, z80.a);
  SetIx(10, kStraightSpeed);
  juniper_store_velocity();
  juniper_group_straight();
}

void juniper_group_straight() {
  juniper_enemy_move();
  OrbitCode();
}

void juniper_group_kind7() {
  juniper_accelerated_move();
  if (Ix(1) == 0 && HighVelocityQ() == 0) {
    SetWord(6, 0);
    // The high byte is now 3, so the test above fails from the next frame on and the fall keeps
    // its 3 pixels a frame.
    SetWord(8, 0x0300);
    SetWord(12, 0);
  }
  juniper_ground_animate();
}

void juniper_ground_animate() {
  SetIy(0, Rd(uint16_t(jrom::kGroundCodes + ((Rd(kFrameCounter) >> 2) & 7))));
}
