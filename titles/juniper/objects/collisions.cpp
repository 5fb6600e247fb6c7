// The collisions: each test a box on the sprite positions in 8-bit
// wrapping arithmetic. A pair meets when the difference of their P lies in
// the test's P window and that of their Q in its Q window.
#include "titles/juniper/objects/collisions.h"

#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"

using namespace jz;
using namespace jram;

namespace {

constexpr uint8_t kActive = 0xFF, kHit = 0x3F, kStopped = 0x6F;
constexpr uint16_t kBombSprite = kSecondSprite;
constexpr uint16_t kBombChain = 0xE154;
constexpr uint8_t kChainValueFrames = 60;

struct Window {
  int p_min, p_max, q_min, q_max;
};

constexpr Window kShotEnemy{-6, 19, -6, 19};
constexpr Window kBombEnemy{-10, 10, -8, 7};
constexpr Window kBombLarge{-24, 7, -8, 7};
constexpr Window kBombGroup{-9, 9, -9, 9};
constexpr Window kShotLarge{-19, 24, -6, 6};  // the shot's place less the large enemy's
constexpr Window kShipEnemy{-11, 11, -11, 11};
constexpr Window kShipBullet{-5, 5, -5, 5};
constexpr Window kShipLarge{-27, 10, -28, 12};
constexpr Window kShipGroup{-6, 6, -6, 6};

bool Inside(uint8_t d, int min, int max) { return uint8_t(d - min) <= max - min; }

// The object at (bp, bq) less the one at (ap, aq) lies in the window.
bool Meet(uint8_t ap, uint8_t aq, uint8_t bp, uint8_t bq, const Window& w) {
  return Inside(uint8_t(bp - ap), w.p_min, w.p_max) && Inside(uint8_t(bq - aq), w.q_min, w.q_max);
}

struct Set {
  uint16_t slots, sprites;
  int count, sprite_step;
  uint16_t Slot(int i) const { return uint16_t(slots + kObjectBytes * i); }
  uint16_t Sprite(int i) const { return uint16_t(sprites + sprite_step * i); }
};
constexpr Set kEnemySet{kEnemies, kEnemySprites, 9, 4};
constexpr Set kGroupSet{kGroup, kGroupSprites, 4, 4};
constexpr Set kLargeSet{kLargeEnemies, kLargeSprites, 3, 8};
constexpr Set kBulletSet{kBullets, kBulletSprites, 6, 4};

// The first active object of `set` that meets (p, q) by `w` (the object's
// place less (p, q)); -1 when none does.
int FirstMeeting(const Set& set, uint8_t p, uint8_t q, const Window& w) {
  for (int i = 0; i < set.count; ++i) {
    if (Rd(set.Slot(i)) != kActive) continue;
    const uint16_t s = set.Sprite(i);
    if (Meet(p, q, Rd(uint16_t(s + 2)), Rd(uint16_t(s + 3)), w)) return i;
  }
  return -1;
}

bool ShipAlive() { return Rd(kPlayerObject) == kActive; }
uint8_t ShipP() { return Rd(kShipSprite + 2); }
uint8_t ShipQ() { return Rd(kShipSprite + 3); }
bool BombFlying() { return Rd(kBombObject) == kActive; }
uint8_t BombP() { return Rd(kBombSprite + 2); }
uint8_t BombQ() { return Rd(kBombSprite + 3); }

uint16_t Shot(int k) { return uint16_t(kShots + kObjectBytes * k); }

// Each flying shot against `set`; a shot that meets one ends and marks it.
void ShotsAgainst(const Set& set) {
  for (int k = 0; k < 4; ++k) {
    const uint16_t shot = Shot(k);
    if (Rd(shot) != kActive) continue;
    const int i = FirstMeeting(set, Rd(uint16_t(shot + 1)), Rd(uint16_t(shot + 3)), kShotEnemy);
    if (i < 0) continue;
    Wr(set.Slot(i), kHit);
    Wr(shot, kHit);
  }
}

// The ship against `set`: the ship is hit, the object marked with `mark`.
int ShipAgainst(const Set& set, const Window& w, uint8_t mark) {
  if (!ShipAlive()) return -1;
  const int i = FirstMeeting(set, ShipP(), ShipQ(), w);
  if (i < 0) return -1;
  Wr(kPlayerObject, kHit);
  Wr(set.Slot(i), mark);
  juniper_vibrate_damage();
  return i;
}

}  // namespace

void juniper_collisions() {
  if ((Rd(kFrameCounter) & 1) == 0) {
    juniper_shot_tests();
    return;
  }
  juniper_bomb_vs_enemies();
  juniper_bomb_vs_group();
  juniper_shots_vs_large();
  juniper_player_vs_enemies();
  juniper_player_vs_bullets();
  juniper_player_vs_large();
  juniper_player_vs_group();
}

void juniper_shot_tests() {
  juniper_shots_vs_enemies();
  juniper_shots_vs_group();
}

void juniper_shots_vs_enemies() { ShotsAgainst(kEnemySet); }
void juniper_shots_vs_group() { ShotsAgainst(kGroupSet); }

void juniper_bomb_vs_enemies() {
  if (!BombFlying()) return;
  juniper_bomb_vs_large();
  if (!BombFlying()) return;
  // The bomb goes on through the enemies, marking each it meets in order.
  for (int i = 0; i < kEnemySet.count; ++i) {
    const uint16_t slot = kEnemySet.Slot(i), sprite = kEnemySet.Sprite(i);
    if (Rd(slot) != kActive) continue;
    if (!Meet(BombP(), BombQ(), Rd(uint16_t(sprite + 2)), Rd(uint16_t(sprite + 3)), kBombEnemy)) continue;
    Wr(slot, kHit);
    Wr(uint16_t(slot + 1), Rd(kBombChain));
    Wr(kBombChain, uint8_t(Rd(kBombChain) + 1));
    Wr(uint16_t(slot + 2), kChainValueFrames);
    Wr(uint16_t(slot + 10), 0xFF);
    juniper_vibrate_burst();
  }
}

void juniper_bomb_vs_large() {
  if (!BombFlying()) return;
  const int i = FirstMeeting(kLargeSet, BombP(), BombQ(), kBombLarge);
  if (i < 0) return;
  Wr(kBombObject, kStopped);
  Wr(kLargeSet.Slot(i), kStopped);
  Wr(uint16_t(kLargeSet.Slot(i) + 2), kStopped);
  juniper_vibrate_burst();
}

void juniper_bomb_vs_group() {
  if (!BombFlying()) return;
  const int i = FirstMeeting(kGroupSet, BombP(), BombQ(), kBombGroup);
  if (i < 0) return;
  Wr(kGroupSet.Slot(i), kStopped);
  juniper_vibrate_burst();
}

void juniper_shots_vs_large() {
  for (int k = 0; k < 4; ++k) {
    const uint16_t shot = Shot(k);
    if (Rd(shot) != kActive) continue;
    const uint8_t p = Rd(uint16_t(shot + 1)), q = Rd(uint16_t(shot + 3));
    for (int i = 0; i < kLargeSet.count; ++i) {
      const uint16_t slot = kLargeSet.Slot(i), sprite = kLargeSet.Sprite(i);
      if (Rd(slot) != kActive) continue;
      // Here the window holds the shot's place less the large enemy's.
      if (!Meet(Rd(uint16_t(sprite + 2)), Rd(uint16_t(sprite + 3)), p, q, kShotLarge)) continue;
      Wr(shot, kHit);
      Wr(slot, kStopped);
      Wr(uint16_t(slot + 2), uint8_t(Rd(uint16_t(slot + 2)) + 1));
      return;
    }
  }
}

void juniper_find_touching_enemy() {
  const int i = FirstMeeting(kEnemySet, ShipP(), ShipQ(), kShipEnemy);
  if (i >= 0) z80.ix = kEnemySet.Slot(i);
  ReportZero(i >= 0 ? 0 : 1);
}

void juniper_player_vs_enemies() {
  if (!ShipAlive()) return;
  juniper_find_touching_enemy();
  if (!z80.zf) return;
  Wr(kPlayerObject, kHit);
  Wr(z80.ix, kHit);
  juniper_vibrate_damage();
}

void juniper_player_vs_bullets() { ShipAgainst(kBulletSet, kShipBullet, kHit); }

void juniper_player_vs_large() {
  const int i = ShipAgainst(kLargeSet, kShipLarge, kStopped);
  if (i >= 0) Wr(uint16_t(kLargeSet.Slot(i) + 2), kStopped);
}

void juniper_player_vs_group() { ShipAgainst(kGroupSet, kShipGroup, kStopped); }
