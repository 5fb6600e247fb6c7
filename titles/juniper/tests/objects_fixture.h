// The object sets of JUNIPER's play field as the enemy tests reach them:
// a set's slot k and its sprite, IX and IY at it, and an object placed
// with its state, kind and sprite position.
#pragma once

#include <cstdint>

#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

namespace junipertest {

struct Objects {
  uint16_t slots, sprites;
  int sprite_step;
  uint16_t Slot(int k) const { return uint16_t(slots + 16 * k); }
  uint16_t Sprite(int k) const { return uint16_t(sprites + sprite_step * k); }
  uint8_t Get(int k, int d) const { return z80mem.rd8(uint16_t(Slot(k) + d)); }
  void Set(int k, int d, uint8_t v) const { z80mem.wr8(uint16_t(Slot(k) + d), v); }
  uint8_t SpriteGet(int k, int d) const { return z80mem.rd8(uint16_t(Sprite(k) + d)); }
  void SpriteSet(int k, int d, uint8_t v) const { z80mem.wr8(uint16_t(Sprite(k) + d), v); }
  // IX, IY at object k.
  void Select(int k) const {
    z80.ix = Slot(k);
    z80.iy = Sprite(k);
  }
  // Object k with its state, kind (+5) and sprite place; IX, IY at it.
  void Place(int k, uint8_t state, uint8_t kind, uint8_t p, uint8_t q) const {
    for (int d = 0; d < 16; ++d) Set(k, d, 0);
    Set(k, 0, state);
    Set(k, 5, kind);
    SpriteSet(k, 2, p);
    SpriteSet(k, 3, q);
    Select(k);
  }
};

inline constexpr Objects kEnemyObjects{jram::kEnemies, jram::kEnemySprites, 4};
inline constexpr Objects kBulletObjects{jram::kBullets, jram::kBulletSprites, 4};
inline constexpr Objects kLargeObjects{jram::kLargeEnemies, jram::kLargeSprites, 8};
inline constexpr Objects kGroupObjects{jram::kGroup, jram::kGroupSprites, 4};
inline constexpr Objects kShotObjects{jram::kShots, jram::kShotSprites, 4};
inline constexpr Objects kItemObjects{jram::kItemObject, jram::kItemSprite, 4};

}  // namespace junipertest
