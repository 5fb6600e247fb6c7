// The enemy bullets, the enemies' and the large enemy's fire, and what a
// hit enemy of the slots 0xE200 does: its explosion and points, the
// formations' and the bomb chain's bonuses, the extra ships.
#include "shell/title/title_settings.h"
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/objects/motion.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"

using namespace jz;
using namespace jram;

namespace {

constexpr uint8_t kBulletCode = 0x5F;
constexpr uint8_t kExplosionCode = 0x20;
constexpr uint8_t kFormationAttribute = 5;
constexpr uint8_t kValueFrames = 60;
constexpr uint8_t kMarked = 0xFF;  // +10 of an enemy the bomb marked (and of a value shown)
constexpr uint8_t kLargeBulletSpeed = 13;
constexpr uint8_t kCarrierKind = 15, kGroundKind = 9;
constexpr uint8_t kBonusIndexMost = 9;

uint8_t Kind() { return Ix(5) & 15; }

// A bullet at IX/IY starts at (p, q) heading `direction` at `speed`.
void StartBullet(uint8_t p, uint8_t q, uint8_t direction, uint8_t speed) {
  SetIy(0, kBulletCode);
  SetIy(2, p);
  SetIy(3, q);
  SetIx(1, direction);
  SetIx(5, 0);
  SetIx(10, speed);
  juniper_store_velocity();
  SetIx(0, 0xFF);
}

// Runs `fire` with IX, IY at bullet slot k, then puts the enemy's back.
template <typename Fire>
void AtBullet(int k, Fire&& fire) {
  const uint16_t ix = z80.ix, iy = z80.iy;
  z80.ix = uint16_t(kBullets + kObjectBytes * k);
  z80.iy = uint16_t(kBulletSprites + 4 * k);
  fire();
  z80.ix = ix;
  z80.iy = iy;
}

void StartExplosion(uint8_t attribute) {
  SetIx(0, kEnemyExploding);
  SetIy(0, kExplosionCode);
  SetIy(1, attribute);
}

// The value shown for 60 frames once the explosion is over.
void ShowValue(uint8_t picture) {
  SetIx(1, picture);
  SetIx(2, kValueFrames);
  SetIx(10, kMarked);
}

void ValueStep() {
  if (Ix(10) != kMarked) {
    juniper_free_object();
    return;
  }
  if (Ix(2) == kValueFrames) {
    SetIy(0, Rd(uint16_t(jrom::kValuePictures + Ix(1))));
    SetIy(1, 0);
    SetIx(2, uint8_t(Ix(2) - 1));
    return;
  }
  SetIx(2, uint8_t(Ix(2) - 1));
  if (Ix(2) == 0) {
    juniper_free_object();
  } else {
    juniper_drift();
  }
}

void ExplosionStep() {
  const uint8_t state = Ix(0);
  SetIx(0, uint8_t(state - 1));
  if (((state - 1) & 3) == 0) SetIy(0, uint8_t(Iy(0) + 1));
  juniper_drift();
}

// Kinds 0-9 hit by a shot, the ship or the bomb.
void Destroyed() {
  const uint8_t kind = Kind();
  StartExplosion(0);
  juniper_sound_destroyed();
  if (Ix(10) == kMarked) {
    if (kind >= 5) juniper_wave_count();
    const uint16_t pair = uint16_t(jrom::kChainBonus + 2 * Ix(1));
    juniper_post_points(Rd(pair));
    SetIx(1, Rd(uint16_t(pair + 1)));
    return;
  }
  if (kind < 5) {
    juniper_post_points(0);
    return;
  }
  juniper_wave_count();
  if (z80.zf) {
    ShowValue(z80.a);
  } else if (Rd(kObjectListCount) != 0) {
    juniper_post_points(0);
  }
}

// A flying bullet: off the field it is freed, else counted, moved and
// flickered.
void BulletFlies() {
  juniper_enemy_in_field();
  if (z80.cf) {
    juniper_free_object();
    return;
  }
  Wr(kLiveBullets, uint8_t(Rd(kLiveBullets) + 1));
  juniper_enemy_move();
  SetIy(1, uint8_t(3 + (Rd(kFrameCounter) & 3)));
}

// The bonus carrier hit: a ship, and its picture shown.
void CarrierHit() {
  ShowValue(15);
  SetIx(0, kEnemyShowsValue);
  Wr(kLives, uint8_t(Rd(kLives) + 1));
  juniper_sound_extra_ship();
  Post(9, 0);
}

}  // namespace

void juniper_post_points(uint8_t index) { Post(8, uint8_t(index + (IsUnlockableOn(0) ? 20 : 0))); }

void juniper_enemy_bullets_step() {
  Wr(kLiveBullets, 0);
  juniper_step_slots(kBullets, kBulletSprites, 4, 6, BulletFlies, juniper_free_object);
}

void juniper_enemy_fire() {
  if (Rd(kFireCountdown) != 0) return;
  const uint8_t limit = Rd(kBulletLimit);
  if (limit == 0 || Rd(kLiveBullets) >= limit) return;
  if (Rd(kPlayerObject) != 0xFF) return;
  if ((z80.ix & 31) != (Rd(kFrameCounter) & 31)) return;
  const uint8_t w = Rd(kFireWindow);
  if (uint8_t(Rd(kShipSprite + 2) - Iy(2) + w) < uint8_t(2 * w + 1)) return;  // the player is within w across
  juniper_aim_at_player();
  const uint8_t aim = z80.a;
  if (uint8_t(aim - Ix(1) + 0x20) >= 0x29) return;  // not ahead: from 0x20 below to 8 above the heading
  for (int k = 0; k < 6; ++k) {
    if (Rd(uint16_t(kBullets + kObjectBytes * k)) != 0) continue;
    const uint8_t p = Iy(2), q = Iy(3);
    AtBullet(k, [&] {
      StartBullet(p, q, aim, Rd(kBulletSpeed));
      SetIx(15, 0);
    });
    Wr(kFireCountdown, Rd(kFireCooldown));
    return;
  }
}

void juniper_large_enemy_fire() {
  if ((Rd(kFrameCounter) & 31) != 0) return;
  const uint8_t allowed = Rd(kLargeBullets);
  if (Iy(3) < 88 || Rd(kPlayerObject) != 0xFF || allowed == 0 || allowed > 5) return;
  for (int k = 5; k > 5 - allowed; --k) {
    if (Rd(uint16_t(kBullets + kObjectBytes * k)) != 0) continue;
    juniper_aim_at_player();
    const uint8_t aim = z80.a, p = uint8_t(Iy(2) + 8), q = uint8_t(Iy(3) + 8);
    AtBullet(k, [&] { StartBullet(p, q, aim, kLargeBulletSpeed); });
    return;
  }
}

void juniper_enemy_state_step() {
  const uint8_t state = Ix(0);
  if (state == kEnemyShowsValue) {
    ValueStep();
    return;
  }
  if (state < kEnemyHit) {
    ExplosionStep();
    return;
  }
  const uint8_t kind = Kind();
  if (kind == kCarrierKind) {
    CarrierHit();
  } else if (kind >= 10) {
    juniper_enemy_hit();
  } else {
    Destroyed();
  }
}

void juniper_wave_count() {
  const uint8_t left = uint8_t(Rd(kObjectListCount) - 1);
  Wr(kObjectListCount, left);
  SetIy(1, kFormationAttribute);
  if (left != 0) {
    ReportZero(1);
    return;
  }
  if (Kind() == kGroundKind) {
    juniper_extra_ship();
    ReportZero(1);
    return;
  }
  uint8_t n = Rd(kFormationsBeaten);
  Wr(kFormationsBeaten, uint8_t(n + 1));
  if (n > kBonusIndexMost) n = kBonusIndexMost;
  const uint16_t pair = uint16_t(jrom::kFormationBonus + 2 * n);
  juniper_post_points(Rd(pair));
  ReportZero(0);
  z80.a = Rd(uint16_t(pair + 1));
}

void juniper_enemy_hit() {
  if (Ix(10) == kMarked) Wr(kBombObject, 63);
  if (Kind() >= 12) {
    juniper_enemy_destroy();
    return;
  }
  SetIx(5, uint8_t(Ix(5) + 2));
  SetIx(0, kEnemyActive);
  juniper_sound_enemy_hit();
  juniper_post_points(0);
}

void juniper_enemy_destroy() {
  SetIx(0, kEnemyExploding);
  SetIx(10, 0);
  SetIy(0, kExplosionCode);
  SetIy(1, 0);
  juniper_sound_destroyed();
  juniper_post_points(0);
}

void juniper_extra_ship() {
  SetIx(10, 0);
  Wr(kLives, uint8_t(Rd(kLives) + 1));
  juniper_sound_extra_ship();
  Post(9, 0);
}
