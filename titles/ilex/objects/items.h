// ILEX's items: the two records of pool D (handles 0x15E2 and 0x1612), the
// item an enemy carries (record 0, started by the generators) and the item
// a block leaves. Each is of an item kind (its `variant`): 0 the armour,
// 1-5 the weapons 0-4, 6-12 bonus items, 13-19 score items. It waits
// unseen for its carrier, follows it, falls when the carrier dies, shows
// itself on the ground and is taken within 8 pixels of the player.
#pragma once

#include <cstdint>

namespace ilexitem {

inline constexpr uint32_t kItems = 2, kFirstHandle = 0x15E2, kRecordBytes = 48;
// A record's bytes: the offset from the carrier, the show delay, the fall
// speed (16.16, y upwards), the carrier's handle (also the closing pause).
inline constexpr uint32_t kOffsetX = 22, kOffsetY = 23, kShowDelay = 24, kFallSpeed = 26, kCarrier = 30;
constexpr uint32_t Handle(uint32_t k) { return kFirstHandle + kRecordBytes * k; }

}  // namespace ilexitem

void ItemPoolFrame();
void ItemWait(uint32_t handle);
void ItemStep(uint32_t step, uint32_t handle);
void ItemShow(uint32_t handle);
void ilex_item_follow(uint32_t handle);
void ilex_item_fall(uint32_t handle);
void ilex_item_pickup(uint32_t handle);
