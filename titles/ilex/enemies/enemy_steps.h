// What the enemy types' step routines share: the record's fields by
// handle, the frame count's low byte and the walk's slot (which stagger
// work between records), the sides of the player, and the moves from one
// sub-step or step to the next.
#pragma once

#include <cstdint>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/enemies/enemies.h"

namespace ilexenemy {

constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;

inline uint8_t FrameLow() { return ilex_rd8(ilexmap::kFrameCount + 1); }
inline uint8_t LoopSlot() { return ilex_rd8(ilexmap::kLoopSlot); }
inline int16_t EnemyX(uint32_t handle) { return int16_t(ilex_rd16(R(handle) + kX)); }
inline int16_t EnemyY(uint32_t handle) { return int16_t(ilex_rd16(R(handle) + kY)); }
inline int16_t PlayerX() { return int16_t(ilex_rd16(ilexmap::kPlayerX)); }
inline int16_t PlayerY() { return int16_t(ilex_rd16(ilexmap::kPlayerY)); }
// Right of the player: x >= the player's, as signed 16-bit values.
inline bool RightOfPlayer(uint32_t handle) { return EnemyX(handle) >= PlayerX(); }
inline void NextSub(uint32_t handle) { Set(handle, kSub, Get(handle, kSub) + 1u); }
inline void ToStep(uint32_t handle, uint8_t step) {
  Set(handle, kStep, step);
  Set(handle, kSub, 0);
}
// y:y_frac and x:x_frac as 24-bit values (8 bits of fraction).
inline uint32_t Y24(uint32_t handle) { return uint32_t(ilex_rd16(R(handle) + kY)) << 8 | ilex_rd8(R(handle) + kY + 2); }
inline void SetY24(uint32_t handle, uint32_t y) {
  ilex_wr16(R(handle) + kY, uint16_t(y >> 8));
  ilex_wr8(R(handle) + kY + 2, uint8_t(y));
}
inline void AddX24(uint32_t handle, uint32_t dx) {
  const uint32_t moved = (uint32_t(ilex_rd16(R(handle) + kX)) << 8 | ilex_rd8(R(handle) + kX + 2)) + dx;
  ilex_wr16(R(handle) + kX, uint16_t(moved >> 8));
  ilex_wr8(R(handle) + kX + 2, uint8_t(moved));
}
// A byte counter of the record run down by one; true when it reaches 0.
inline bool CountDown(uint32_t handle, uint32_t field) {
  const uint8_t n = uint8_t(Get(handle, field) - 1u);
  Set(handle, field, n);
  return n == 0;
}

}  // namespace ilexenemy
